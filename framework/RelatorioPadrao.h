#pragma once

#include "platform/report/Report.h"

#include <QObject>

class QTableView;
#include <vector>

namespace framework {

// What the two generations of the run-time report base share: an A4 page
// with 10 mm margins, a page header with the company logo and the title, a
// page footer with the system's name, the issue date and time and the page
// number. Sizes are the designer's units (report::fromDesignUnits): 718 of
// them are the width between the margins of a portrait page.
class RelatorioPadrao : public QObject {
    Q_OBJECT
public:
    ~RelatorioPadrao() override;

    report::Report& relatorio() { return report_; }

    report::Band* QRBand2; // page header
    report::Image* QRImage1;
    report::Label* QRLabel1;
    report::Line* LinhaCabecalho;
    report::Band* QRBand4; // page footer
    report::Line* ShapeRodape;
    report::Label* QRLabel4;
    report::Label* QRLabel5;
    report::SystemField* QRSysData1;
    report::Label* QRLabel6;
    report::SystemField* QRSysData2;

    // The engine's own preview of the report, modal, through the screens' seam.
    void Preview();

protected:
    struct Desenho {
        QString rodape;        // the system's name in the footer
        double larguraEmissao; // the issue date-time field
    };
    RelatorioPadrao(QObject* owner, const Desenho& desenho);

    // Loads the company logo into QRImage1 once per report object (its tag
    // marks it); a logo that cannot be read leaves the header without it.
    void PassoLogotipo();

    report::Report report_;
};

// Units of the designer to millimetres and back, rounded to whole units.
double unidades(double designUnits);
int emUnidades(double millimetres);

// One grid column as the listings print it.
struct ColunaListagem {
    QString titulo;
    QString campo;
    QString formato; // empty: the field's own
    int largura = 0; // designer units: the grid's pixels
    Qt::Alignment alinhamentoTitulo;
    Qt::Alignment alinhamentoDado;
};

// Places the columns on a listing's column header and detail bands: each 10
// units right of the rightmost element already on the header band; the first
// that passes the portrait width turns the page to landscape and moves the
// footer's issue date and page number 328 units right; one that does not fit
// even then is left out and the next takes its place.
void criaColunas(RelatorioPadrao& listagem, report::Band& cabecalho, report::Band& detalhe,
                 const std::vector<ColunaListagem>& colunas);

// The shape both generations give their listings over the report base: a
// taller header with the title low, no rules, the footer texts higher, and
// the column header (silver) and detail bands. Heights in designer units.
void moldaListagem(RelatorioPadrao& listagem, report::Band*& cabecalho, report::Band*& detalhe,
                   double alturaCabecalho, double alturaTitulos, double alturaDetalhe);
// The type of a field of the open data set; Null when it cannot be known.
db::DataType tipoDoCampo(db::Query* dados, const QString& campo);
// The column's width in the grid: as set, else as the grid shows it, else
// what the grid would give it.
int larguraDaColuna(const QTableView& tabela, int indice, int definida, const QString& titulo,
                    db::DataType tipo);

// Loads the company logo into the image once (its tag marks it loaded); a
// failure leaves the image empty and the report prints without it.
void carregaLogotipo(report::Image& imagem);

// A text of a designed report in its font size.
report::Label* rotulo(report::Band& banda, const QRectF& caixa, const QString& texto, double pontos,
                      Qt::Alignment alinhamento = Qt::AlignLeft, bool negrito = false);
// A field of the band's data set in its font size.
report::DataField* campo(report::Band& banda, const QString& nome, const QRectF& caixa, double pontos,
                         Qt::Alignment alinhamento = Qt::AlignLeft, const QString& formato = {});

} // namespace framework
