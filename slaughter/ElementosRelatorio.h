#pragma once

#include "platform/report/Report.h"

#include <QString>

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
report::Label* rodape(report::Report& r, double largura, const QString& texto);

} // namespace slaughter::elementos
