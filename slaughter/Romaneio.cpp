/*
 * Turns the layout setting into a concrete run: the order detail's print of one lot, or the text
 * file for the settlement e-mail. Both entry points read the same setting but resolve it
 * differently, since fewer layouts have a text-file form. Except for LAYOUT_H, printing rereads
 * the lot's weighings, then passes to a layout that runs its own report, to a routine drawn inside
 * emiteRomaneio, or back to the caller with a result naming the form to show.
 */
#include "Romaneio.h"

#include "DadosRomaneio.h"
#include "RomaneioLayoutG.h"
#include "RomaneioLayoutIJ.h"
#include "RomaneioLayoutL.h"
#include "RomaneioPadrao.h"
#include "U_OrdemCompraDetalheRomaneioAbate.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Dialogs.h"
#include "runtime/TempFiles.h"
#include "runtime/U_VORTA.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace slaughter {

namespace {

// A null setting becomes an empty string, which equals none of the layout names, so it ends up as
// the default layout without a check of its own.
QString texto(const db::Value& v) {
    return v.isNull() ? QString() : v.asText();
}

} // namespace

LayoutRomaneio layoutImpressao(const db::Value& configuracao) {
    // Only the case is levelled: "layout_g" gives G, while "LAYOUT_G " with a trailing blank
    // matches nothing and gives Padrao.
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
    // Goes through layoutImpressao so that both choices read a value alike; K, L, M and N then
    // fall to Padrao. With LAYOUT_K the order detail prints K while the e-mail carries the default
    // text.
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
    // The component's own font; LAYOUT_I and LAYOUT_J set theirs for their run.
    impressora.charactersPerInch = 10;
    impressora.transliterate = true;
    impressora.title = QStringLiteral("Gerado por RDprint");
}

void emiteRomaneio(textprint::TextPrinter& impressora, bool imprime, const QString& arquivo, int colunas,
                   const std::function<void()>& desenha) {
    configuraPagina(impressora, colunas);
    impressora.open();
    // The save error below is thrown inside the try, so it takes the same path as a drawing
    // failure: close, remove the file, rethrow.
    try {
        desenha();
        if (imprime)
            impressora.setup();
        else if (!impressora.saveText(arquivo))
            throw db::Error("Não foi possível gravar o arquivo " + arquivo.toStdString());
    } catch (...) {
        impressora.close();
        // A half-written file must not reach the settlement e-mail.
        if (!imprime && !arquivo.isEmpty())
            QFile::remove(arquivo);
        throw;
    }
    impressora.close();
}

namespace {

const QString ConfiguracaoLayout = QStringLiteral("LAYOUT_ROMANEIO_ORDEM_COMPRA");

// Never returns, which lets ImprimeRomaneioLote end on this call without a result. It catches a
// layout that the early returns, the switch and the table all pass over, such as a new
// LayoutRomaneio value not yet added to them.
[[noreturn]] void layoutIndisponivel(const db::Value& valor) {
    throw db::Error("Layout de romaneio " + valor.asText().toUpper().toStdString() + " não disponível.");
}

} // namespace

ResultadoImpressao ImprimeRomaneioLote(OrigemRomaneio& origem) {
    const db::Value valor = LeConfiguracao(ConfiguracaoLayout);
    const LayoutRomaneio layout = layoutImpressao(valor);
    // LAYOUT_H leaves before Q_Principal is touched, so its caller gets neither a reread query nor
    // a new ultima_cabeca.
    if (layout == LayoutRomaneio::H)
        return ResultadoImpressao::LayoutH;
    db::Query& principal = *origem.dadosRomaneio().Q_Principal;
    // Closing first makes open run the query again, so that the rows include the lot edits just
    // posted.
    principal.close();
    principal.open();
    if (principal.isEmpty()) {
        ui::messageDlg(QStringLiteral("Não há dados para impressão do relatório!"), ui::MsgType::Information,
                       ui::Ok);
        return ResultadoImpressao::SemDados;
    }
    // The cursor stays on the last row from here on: the key, the lot number below and the lot
    // read by the LAYOUT_G entry all come from it.
    principal.last();
    origem.ultima_cabeca() = principal.field(u"ID_CARCACA_PESAGEM").asInteger();
    if (layout == LayoutRomaneio::M)
        return ResultadoImpressao::LayoutM;
    // The layouts that open and close their report themselves, or are a
    // report form of their own.
    const std::int64_t lote = principal.field(u"ID_LOTE_ABATE").asInteger();
    switch (layout) {
    case LayoutRomaneio::I:
        EmiteRomaneioLayoutI(origem.RDprint1(), true, QString(), lote);
        return ResultadoImpressao::Impresso;
    case LayoutRomaneio::J:
        EmiteRomaneioLayoutJ(origem.RDprint1(), true, QString(), lote);
        return ResultadoImpressao::Impresso;
    case LayoutRomaneio::N: {
        TF_OrdemCompraDetalheRomaneioAbate romaneio(QApplication::activeWindow());
        romaneio.visualizarRomaneio(lote);
        return ResultadoImpressao::Impresso;
    }
    default:
        break;
    }
    // The layouts drawn on the order detail's text printer, by the page width
    // they need.
    struct Rotina {
        LayoutRomaneio layout;
        int colunas;
        void (*desenha)(OrigemRomaneio&);
    };
    // The lambda for G captures nothing, so it converts to the plain function pointer; it adapts a
    // routine that takes the printer and the lot instead of an OrigemRomaneio.
    static const Rotina rotinas[] = {
        {LayoutRomaneio::K, 90, ImprimeRomaneioLayoutK},
        {LayoutRomaneio::L, 90, ImprimeRomaneioLayoutL},
        {LayoutRomaneio::G, 80,
         [](OrigemRomaneio& o) {
             ImprimeRomaneioLayoutG(o.RDprint1(),
                                    o.dadosRomaneio().Q_Principal->field(u"ID_LOTE_ABATE").asInteger());
         }},
        {LayoutRomaneio::Padrao, 90, ImprimeRomaneioPadrao},
    };
    for (const Rotina& r : rotinas)
        if (r.layout == layout) {
            // The empty file name goes with imprime = true: nothing is saved, and a failure has no
            // file to remove.
            emiteRomaneio(origem.RDprint1(), true, QString(), r.colunas, [&] { r.desenha(origem); });
            return ResultadoImpressao::Impresso;
        }
    layoutIndisponivel(valor);
}

QString GeraArquivoRomaneioAcerto(textprint::TextPrinter& RDprint1, const db::Value& codigo_empresa,
                                  std::int64_t id_ordem_compra_gado, std::int64_t id_lote_abate) {
    const db::Value valor = LeConfiguracao(ConfiguracaoLayout);
    const LayoutRomaneio layout = layoutArquivo(valor);
    if (layout == LayoutRomaneio::H)
        return {};
    const QString arquivo =
        QDir(runtime::privateTempDir()).filePath(nomeArquivoRomaneio(id_ordem_compra_gado, id_lote_abate));
    switch (layout) {
    case LayoutRomaneio::G:
        GeraArquivoRomaneioLayoutG(RDprint1, false, arquivo, id_lote_abate);
        break;
    case LayoutRomaneio::I:
        EmiteRomaneioLayoutI(RDprint1, false, arquivo, id_lote_abate);
        break;
    case LayoutRomaneio::J:
        EmiteRomaneioLayoutJ(RDprint1, false, arquivo, id_lote_abate);
        break;
    default:
        GeraArquivoRomaneioPadrao(RDprint1, false, arquivo, codigo_empresa, id_lote_abate);
        break;
    }
    return arquivo;
}

} // namespace slaughter
