#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace db {
class Value;
}
namespace textprint {
class TextPrinter;
}

// What every packing-list layout shares: the choice of the layout, the page
// of the text printer, the run of a text-printer routine and the name of the
// text file the settlement report attaches.
namespace slaughter {

enum class LayoutRomaneio { Padrao, G, H, I, J, K, L, M, N };

// The print action's layout for LAYOUT_ROMANEIO_ORDEM_COMPRA, compared
// upper-cased; null or an unknown value is the default.
LayoutRomaneio layoutImpressao(const db::Value& configuracao);
// The settlement report's text-file layout: only H, I, J and G have their
// own; every other value writes the default.
LayoutRomaneio layoutArquivo(const db::Value& configuracao);
// layout_pesagem_carcaca is compared exactly as stored.
bool subLayout(const db::Value& configuracao, const QString& nome);

// "ROMANEIO_DE_ABATE_ACERTO_OC" + order + "LOTE_" + lot + ".txt".
QString nomeArquivoRomaneio(std::int64_t ordem, std::int64_t lote);

// 66 lines by colunas columns (90; 80 for LAYOUT_G), through the spooler, 6
// lines per inch.
void configuraPagina(textprint::TextPrinter& impressora, int colunas);

// A routine that takes the text printer: sets the page, opens the report,
// draws it, then shows the print dialog (imprime) or writes the text file,
// and closes the report in every case, also when drawing fails. A file that
// cannot be written is an error, never a silent success.
void emiteRomaneio(textprint::TextPrinter& impressora, bool imprime, const QString& arquivo, int colunas,
                   const std::function<void()>& desenha);

} // namespace slaughter
