/*
 * Runs the caller's statement in a modal lookup and returns one column of the chosen row, keeping
 * the whole row in Results. The caller sets the statement, ResultField and WordSearch before Open;
 * while the dialog is up, B_PesquisaClick rebinds the pattern and reopens the query.
 */
#include "U_PesquisaGlobal.h"

#include "OrdenaPorColuna.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormRegistry.h"

#include <QRadioButton>

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner) : TCF_PesquisaGlobal(owner) {
    DBGrid1->onTitleClick = [this](ui::GridColumn& c) { DBGrid1TitleClick(c); };
}

db::Value TF_PesquisaGlobal::Open() {
    // Emptied first, so a cancelled lookup leaves no row of an earlier one behind.
    Results.clear();
    const auto closer = closesAtEnd(Query);
    // What the original did as the form showed: done first, so that a failing
    // statement reaches the caller.
    mostraPesquisa(WordSearch);
    Word_Search->clear();
    Query->close();
    // The parameter needs a value before the first open. The box was just cleared, so the pattern
    // holds only wildcards.
    if (WordSearch)
        atribuiParametro();
    Query->open();
    if (!executa())
        return {};
    // OK over a search that failed (the query is closed then) or found no
    // row chooses nothing.
    if (!Query->isOpen() || Query->isEmpty())
        return {};
    // The values are copied while the query is still open; GetResults can then serve them after
    // the lookup has ended.
    for (int i = 0; i < Query->fieldCount(); ++i)
        Results.push_back(Query->fieldAt(i).value());
    // ResultField counts from 1 and fieldAt from 0, so 1 reads field 0.
    return Query->fieldAt(ResultField - 1).value();
}

db::Value TF_PesquisaGlobal::GetResults(int index) const {
    if (index < 1 || index > static_cast<int>(Results.size()))
        throw db::Error("Result index out of range");
    return Results[static_cast<std::size_t>(index - 1)];
}

void TF_PesquisaGlobal::FormShow() {
    if (WordSearch)
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal::atribuiParametro() {
    // Typing " ana " gives %ANA% by default, ANA% with RadioButton2 and %ANA with RadioButton3.
    const QString texto = Word_Search->text().toUpper().trimmed();
    QString padrao = QStringLiteral("%") + texto + QStringLiteral("%");
    if (RadioButton2->isChecked())
        padrao = texto + QStringLiteral("%");
    else if (RadioButton3->isChecked())
        padrao = QStringLiteral("%") + texto;
    Query->param(u"WordSearch").setText(padrao);
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    atribuiParametro();
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(const ui::GridColumn& Column) {
    OrdenaPorColuna(*DBGrid1, Column);
}

VORTA_FORM(TF_PesquisaGlobal) {
    return new TF_PesquisaGlobal(owner);
}
