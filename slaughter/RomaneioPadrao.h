#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace db {
class Query;
class Value;
} // namespace db
namespace textprint {
class TextPrinter;
}

// The default packing list (and LAYOUT_K, a variant of it): a header, the
// carcass list, the totals per species and the summary, drawn on a 66-line
// text page.
namespace slaughter {

class OrigemRomaneio;

// The drawing state of one printout: the current line, the carcass list's
// column offset (0 or 39), whether its second column is in use, and the
// counter of whole-weighed animals. Each run has its own.
struct EstadoRomaneio {
    explicit EstadoRomaneio(textprint::TextPrinter& p) : impressora(p) {}

    textprint::TextPrinter& impressora;
    int linha = 1;
    int coluna = 0;
    bool segundaColuna = false;
    int contadorUnico = 0;

    // The page check: from line 64 on, a new page, written from line 2 on
    // with nothing repeated.
    void VerificaQuebraPagina();
    void imp(int coluna, const QString& texto) const;
    // The next line's items, each at its column and cut (cabeTexto) to the
    // room before the next one, a blank kept between them.
    void linhaItens(std::initializer_list<std::pair<int, QString>> itens);
};

// The lot header from the current row of Q_PesagemCarcaca, from the line
// after the current one: the default's (SEQUENCIA on the property's line,
// DATA and HORA on the right) or the compact one (DATA and HORA on the
// quantity's line, DESTINO only when asked), then OBS on up to two lines
// broken at words.
void CabecalhoLote(EstadoRomaneio& s, db::Query& c, bool compacto, bool comDestino);
// The company's name centred on the first 80 columns, cut at a word.
QString NomeEmpresaCentrado(const db::Value& codigo_empresa);

// The default packing list of the order detail's lot on its text printer,
// which the caller has set to 66 x 90 and opened; the caller shows the print
// dialog and closes the report. Sets the weighing range on the order detail.
void ImprimeRomaneioPadrao(OrigemRomaneio& origem);
void ImprimeRomaneioLayoutK(OrigemRomaneio& origem);

// The default packing list of a lot on the given printer with queries of its
// own (whole carcasses), then the print dialog (imprime) or the text file;
// the report is closed and the queries freed on every path. A file that
// cannot be written is an error and leaves no file behind.
void GeraArquivoRomaneioPadrao(textprint::TextPrinter& impressora, bool imprime, const QString& arquivo,
                               const db::Value& codigo_empresa, std::int64_t id_lote_abate);

} // namespace slaughter
