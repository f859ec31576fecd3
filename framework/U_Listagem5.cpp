/*
 * Builds listings from three kinds of grid, with one CriaRelatorio overload for each. They all
 * bind the report to the grid's dataset, gather a list of ColunaListagem and end in
 * framework::criaColunas on the bands the constructor shaped. The overloads differ in which
 * columns they take and in which field types go to the right; here caption and data of a column
 * share one alignment, derived from the field type and not from the grid.
 */
#include "U_Listagem5.h"

#include "platform/db/Query.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"

#include <numeric>

namespace {

using framework::ColunaListagem;

Qt::Alignment alinhamento(bool direita) {
    return direita ? Qt::AlignRight : Qt::AlignLeft;
}

// Numbers to the right in the data grid's listing.
bool direitaNaGrade(db::DataType t) {
    return t == db::DataType::Integer || t == db::DataType::Decimal || t == db::DataType::Float;
}

// The views' listings also put texts and dates to the right.
bool direitaNaVisao(db::DataType t) {
    // A Text field is thus left-aligned when listed from a DBGrid and right-aligned when listed
    // from a view.
    return direitaNaGrade(t) || t == db::DataType::Text || t == db::DataType::DateTime;
}

// The indices are column positions in the view, and the listing keeps their order. The caller
// decides through them which columns appear, since visibility is not checked here.
std::vector<ColunaListagem> colunasDaVisao(ui::CxCustomGridTableView& visao,
                                           const std::vector<int>& indices) {
    std::vector<ColunaListagem> colunas;
    for (const int i : indices) {
        const ui::CxGridColumn& c = visao.column(i);
        const db::DataType tipo = framework::tipoDoCampo(visao.dataSet(), c.fieldName);
        const QString titulo = visao.captionOf(i);
        const Qt::Alignment a = alinhamento(direitaNaVisao(tipo));
        colunas.push_back({titulo, c.fieldName, c.displayFormat,
                           framework::larguraDaColuna(visao.table(), i, c.width, titulo, tipo), a, a});
    }
    return colunas;
}

} // namespace

TF_Listagem5::TF_Listagem5(QObject* owner) : TF_Relatorio_Default5(owner) {
    setObjectName(QStringLiteral("F_Listagem5"));
    framework::moldaListagem(*this, ColumnHeaderBand1, DetailBand1, 66, 20, 17);
    QRLabel1->geometry.moveTop(framework::unidades(40));
    QRImage1->geometry.setHeight(framework::unidades(61));
}

void TF_Listagem5::CriaRelatorio(ui::DBGrid* Grid) {
    db::Query* dados = Grid ? Grid->dataSet() : nullptr;
    // A null dataset is passed on too, so the report does not keep the one of an earlier call.
    report_.setDataSet(dados);
    if (!dados)
        return;
    std::vector<ColunaListagem> colunas;
    for (int i = 0; i < Grid->columnCount(); ++i) {
        const ui::GridColumn& c = Grid->column(i);
        const db::DataType tipo = framework::tipoDoCampo(dados, c.fieldName);
        const QString titulo = Grid->titleOf(i);
        const Qt::Alignment a = alinhamento(direitaNaGrade(tipo));
        // The alignment is given twice, once for the caption and once for the data.
        colunas.push_back({titulo, c.fieldName, c.displayFormat,
                           framework::larguraDaColuna(*Grid, i, c.width, titulo, tipo), a, a});
    }
    framework::criaColunas(*this, *ColumnHeaderBand1, *DetailBand1, colunas);
}

void TF_Listagem5::CriaRelatorio(ui::CxGridTableView* cxGridTV) {
    db::Query* dados = cxGridTV ? cxGridTV->dataSet() : nullptr;
    report_.setDataSet(dados);
    if (!dados)
        return;
    std::vector<int> todas(static_cast<std::size_t>(cxGridTV->columnCount()));
    // Lists every position in order: a view of three columns gives 0, 1, 2, hidden ones included.
    std::iota(todas.begin(), todas.end(), 0);
    framework::criaColunas(*this, *ColumnHeaderBand1, *DetailBand1, colunasDaVisao(*cxGridTV, todas));
}

void TF_Listagem5::CriaRelatorio(ui::CxGridBandedTableView* cxGridBDTV) {
    db::Query* dados = cxGridBDTV ? cxGridBDTV->dataSet() : nullptr;
    report_.setDataSet(dados);
    if (!dados)
        return;
    framework::criaColunas(*this, *ColumnHeaderBand1, *DetailBand1,
                           colunasDaVisao(*cxGridBDTV, cxGridBDTV->shownColumns()));
}
