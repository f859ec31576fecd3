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

class OrigemRomaneio;

// What the order detail's packing-list print action leaves to itself: its
// own report forms (LAYOUT_H before anything is read, LAYOUT_M once the lot
// is known to have weighings).
enum class ResultadoImpressao { Impresso, SemDados, LayoutH, LayoutM };

// The order detail's packing-list print action, after it has posted its
// pending lot edits: by LAYOUT_ROMANEIO_ORDEM_COMPRA, reopens Q_Principal
// (none: "Não há dados para impressão do relatório!"), sets ultima_cabeca to
// its last key, then sets the page, opens the report, draws the layout,
// shows the print dialog and closes the report, also when drawing fails.
ResultadoImpressao ImprimeRomaneioLote(OrigemRomaneio& origem);

// The settlement report's text file of one lot for its e-mail, written with
// the settlement form's text printer and company: the full path, in the
// process's private temporary directory; empty for LAYOUT_H, whose settlement
// attachment is a report of its own. Raises when the file cannot be written,
// leaving none behind.
QString GeraArquivoRomaneioAcerto(textprint::TextPrinter& RDprint1, const db::Value& codigo_empresa,
                                  std::int64_t id_ordem_compra_gado, std::int64_t id_lote_abate);

} // namespace slaughter
