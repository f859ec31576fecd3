/*
 * Turns the visible columns of a data grid into a printed listing. The constructor shapes the
 * header and detail bands first; CriaRelatorio then collects one ColunaListagem per visible column
 * and hands the list to framework::criaColunas, which works on those two bands. The report is
 * bound to the grid's own dataset, so a print run reads the same query the grid shows.
 */
#include "U_Listagem.h"

#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

TF_Listagem::TF_Listagem(QObject* owner) : TF_Relatorio_Default(owner) {
    setObjectName(QStringLiteral("F_Listagem"));
    framework::moldaListagem(*this, ColumnHeaderBand1, DetailBand1, 49, 18, 14);
    QRLabel1->geometry.moveTop(framework::unidades(24));
    QRImage1->geometry.setHeight(framework::unidades(45));
    QRSysData2->alignToBand = report::BandAlign::None;
}

// Only the shown columns; captions and data aligned as the grid aligns them.
void TF_Listagem::CriaRelatorio(ui::DBGrid* Grid) {
    db::Query* dados = Grid ? Grid->dataSet() : nullptr;
    // Set before the null check, so a call without a grid or dataset also drops the dataset of an
    // earlier call.
    report_.setDataSet(dados);
    if (!dados)
        return;
    std::vector<framework::ColunaListagem> colunas;
    for (int i = 0; i < Grid->columnCount(); ++i) {
        const ui::GridColumn& c = Grid->column(i);
        if (!c.visible)
            continue;
        const QString titulo = Grid->titleOf(i);
        // An alignment with no horizontal part, such as AlignVCenter alone, masks to 0 and falls
        // back to left.
        const Qt::Alignment doTitulo = c.titleAlignment & Qt::AlignHorizontal_Mask
                                           ? c.titleAlignment & Qt::AlignHorizontal_Mask
                                           : Qt::AlignLeft;
        colunas.push_back({titulo, c.fieldName, c.displayFormat,
                           framework::larguraDaColuna(*Grid, i, c.width, titulo,
                                                      framework::tipoDoCampo(dados, c.fieldName)),
                           doTitulo, Grid->alignmentOf(i) & Qt::AlignHorizontal_Mask});
    }
    framework::criaColunas(*this, *ColumnHeaderBand1, *DetailBand1, colunas);
}
