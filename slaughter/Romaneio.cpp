#include "Romaneio.h"

#include "platform/db/Error.h"
#include "platform/db/Value.h"
#include "platform/textprint/TextPrinter.h"

namespace slaughter {

namespace {

QString texto(const db::Value& v) {
    return v.isNull() ? QString() : v.asText();
}

} // namespace

LayoutRomaneio layoutImpressao(const db::Value& configuracao) {
    const QString valor = texto(configuracao).toUpper();
    const std::pair<const char*, LayoutRomaneio> layouts[] = {
        {"LAYOUT_G", LayoutRomaneio::G}, {"LAYOUT_H", LayoutRomaneio::H}, {"LAYOUT_I", LayoutRomaneio::I},
        {"LAYOUT_J", LayoutRomaneio::J}, {"LAYOUT_K", LayoutRomaneio::K}, {"LAYOUT_L", LayoutRomaneio::L},
        {"LAYOUT_M", LayoutRomaneio::M}, {"LAYOUT_N", LayoutRomaneio::N}};
    for (const auto& [nome, layout] : layouts)
        if (valor == QLatin1String(nome))
            return layout;
    return LayoutRomaneio::Padrao;
}

LayoutRomaneio layoutArquivo(const db::Value& configuracao) {
    switch (const LayoutRomaneio layout = layoutImpressao(configuracao)) {
    case LayoutRomaneio::G:
    case LayoutRomaneio::H:
    case LayoutRomaneio::I:
    case LayoutRomaneio::J:
        return layout;
    default:
        return LayoutRomaneio::Padrao;
    }
}

bool subLayout(const db::Value& configuracao, const QString& nome) {
    return texto(configuracao) == nome;
}

QString nomeArquivoRomaneio(std::int64_t ordem, std::int64_t lote) {
    return QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC%1LOTE_%2.txt").arg(ordem).arg(lote);
}

void configuraPagina(textprint::TextPrinter& impressora, int colunas) {
    impressora.lineCount = 66;
    impressora.columnCount = colunas;
    impressora.useSpooler = true;
    impressora.linesPerInch = textprint::LinesPerInch::Six;
}

void emiteRomaneio(textprint::TextPrinter& impressora, bool imprime, const QString& arquivo, int colunas,
                   const std::function<void()>& desenha) {
    configuraPagina(impressora, colunas);
    impressora.open();
    try {
        desenha();
        if (imprime)
            impressora.setup();
        else if (!impressora.saveText(arquivo))
            throw db::Error("Não foi possível gravar o arquivo " + arquivo.toStdString());
    } catch (...) {
        impressora.close();
        throw;
    }
    impressora.close();
}

} // namespace slaughter
