#pragma once

#include "platform/report/Report.h"

#include <QString>
#include <initializer_list>

class QWidget;

namespace db {
class Query;
}

// Small builders of the packing-list reports' elements: fonts in points,
// geometry in millimetres, texts centred vertically in their box.
namespace slaughter::elementos {

QFont fonte(double pontos, bool negrito = false);
report::Label* rotulo(report::Band& banda, const QRectF& caixa, const QString& texto, double pontos = 7,
                      Qt::Alignment alinhamento = Qt::AlignLeft, bool negrito = false);
report::DataField* campo(report::Band& banda, db::Query* dados, const QString& nome, const QRectF& caixa,
                         double pontos = 7, Qt::Alignment alinhamento = Qt::AlignLeft,
                         const QString& formato = {}, bool negrito = false);
void regua(report::Band& banda, double y, double largura);
db::Query* consulta(QObject* owner, const char* nome, const QStringList& sql);
// "Emissão:" with date and time, the page of the page count and the user
// label, which the caller fills before printing.
// A column of a listed band: heading (null: none), field, left, width,
// right-aligned, display format.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x, largura;
    bool numero;
    const char* formato;
};
// Headings on one band at y, the values on the other.
void colunas(report::Band& titulos, double y, report::Band& linha, db::Query* dados,
             std::initializer_list<Coluna> lista, bool negrito = false);
// A captioned field: caption, field, left, top, width of the value, format.
struct Rotulado {
    const char* rotulo;
    const char* campo;
    double x, y, largura;
    const char* formato = "";
};
// Each caption right-aligned and bold in larguraRotulo, its value after it.
void rotulados(report::Band& banda, db::Query* dados, std::initializer_list<Rotulado> lista,
               double larguraRotulo, bool negrito = false);
// A packing list of the order detail: without data the message "Não há
// dados para impressão do relatório!" and a silent end of the click; else
// the report in the preview, released afterwards.
void mostraNoPreview(QWidget* owner, report::Report& relatorio, bool temDados);
report::Label* rodape(report::Report& r, double largura, const QString& texto);

} // namespace slaughter::elementos
