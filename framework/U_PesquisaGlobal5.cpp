/*
 * Adds to the shared lookup what happens around a search: ROWID stays out of the grid and out of
 * the searchable columns, and a search that finds exactly one row presses OK by itself. Open
 * delegates to abre; preparaPesquisa records the mode in Tag, which FormShow reads to place the
 * focus.
 */
#include "U_PesquisaGlobal5.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormRegistry.h"

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner) : TCF_PesquisaGlobal5(owner) {
    // Kept by name across opens: every ROWID column stays out of the grid.
    Query->fieldOptions(u"ROWID").visible = false;
    DBGrid1->onTitleClick = [this](ui::GridColumn& c) { DBGrid1TitleClick(c); };
}

db::Value TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const QString& OrderField,
                                   const ParametrosPesquisa& Parametros) {
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField, Parametros);
}

void TF_PesquisaGlobal5::preparaPesquisa(bool palavra) {
    if (palavra) {
        // MatchFixedString ignores case, so "rowid" is found as well.
        const int rowid = ComboBox1->findText(QStringLiteral("ROWID"), Qt::MatchFixedString);
        if (rowid >= 0)
            ComboBox1->removeItem(rowid);
    }
    Tag = palavra ? 1 : 0;
}

void TF_PesquisaGlobal5::FormShow() {
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    // One row is chosen at once and several put the cursor on the first; any other result leaves
    // the dialog as it is.
    const int rows = localiza();
    if (rows == 1)
        B_OK->click();
    else if (rows > 1)
        Query->first();
}

VORTA_FORM(TF_PesquisaGlobal5) {
    return new TF_PesquisaGlobal5(owner);
}
