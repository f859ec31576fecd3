/*
 * Offers a lookup that returns one or several values of the caller's statement. Open runs
 * abrePesquisa, which opens the statement, checks its columns, sets up the grid and searches once
 * before showing the dialog; resultado then turns the chosen rows into texts. Ticks live in column
 * 0 of the query's rows, where the buttons and the double click write them and the cell drawing
 * and resultado read them. The state of a run is parametrosPesquisa, multipla_ and campoAtivo_,
 * and the parameters must last until resultado has read them.
 */
#include "U_PesquisaGlobal5Report.h"

#include "OrdenaTitulo.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QStyledItemDelegate>

namespace {

constexpr int ColunasDaGrade = 10;
const QString Sel = QStringLiteral("SEL");

// Draws every cell through the form's own rules.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(TF_PesquisaGlobal5Report& form, QObject* parent)
        : QStyledItemDelegate(parent), form_(form) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base fills the option from the model first; the form's rules then override its
        // colours, text and check state.
        QStyledItemDelegate::initStyleOption(option, index);
        form_.DBGrid1DrawColumnCell(*option, index.row(), index.column());
    }

private:
    TF_PesquisaGlobal5Report& form_;
};

// A flag holds 1; null and anything that is not a number do not.
bool isOne(const db::Value& v) {
    // A text that is no number makes asDecimal throw, which counts here as not flagged.
    try {
        return !v.isNull() && v.asDecimal() == db::Decimal(1);
    } catch (const db::ConversionError&) {
        return false;
    }
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner) : TCF_PesquisaGlobal5Report(owner) {
    // A view does not own its delegate; the grid is given as parent so that the delegate is
    // deleted with it.
    DBGrid1->setItemDelegate(new CellDelegate(*this, DBGrid1));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    b_SelecionarTodos->onClick = [this] { b_SelecionarTodosClick(); };
    b_DesmarcarTodos->onClick = [this] { b_DesmarcarTodosClick(); };
    b_InverterSelecao->onClick = [this] { b_InverterSelecaoClick(); };
    chkAtivos->onClick = [this] { chkSituacaoClick(); };
    chkInativos->onClick = [this] { chkSituacaoClick(); };
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open() {
    try {
        // The list is complete before the reset, because abrePesquisa and resultado still read the
        // parameters.
        std::unique_ptr<QStringList> chosen = abrePesquisa();
        LimpaParametros();
        return chosen;
    } catch (...) {
        LimpaParametros();
        throw;
    }
}

// Wraps the caller's statement as a subquery T, so that conditions can name its output columns,
// aliases included, whatever joins or grouping it has inside. The marker lines follow outside the
// subquery, on lines of their own.
QStringList TF_PesquisaGlobal5Report::sqlBase() const {
    QStringList lines{QStringLiteral("SELECT T.*  FROM (")};
    lines << parametrosPesquisa.Sql.split(QLatin1Char('\n'));
    lines << QStringLiteral(") T ") << framework::MarcadorWhere << framework::MarcadorOrderBy;
    return lines;
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::abrePesquisa() {
    // A reference, not a copy: a reset of parametrosPesquisa while the dialog runs is seen through
    // p as well.
    const TParametrosPesquisa& p = parametrosPesquisa;
    multipla_ = p.utilizaMultiplasSelecao;
    campoAtivo_.clear();
    Query->close();
    Query->sql().setLines(sqlBase());
    const auto closer = closesAtEnd(Query);
    Query->open();
    // The flag must be column 0 because marking, drawing and resultado all address it by that
    // index. The name is compared without regard to case, so "sel" passes.
    if (multipla_ &&
        (Query->fieldCount() == 0 || Query->fieldAt(0).name().compare(Sel, Qt::CaseInsensitive) != 0))
        throw db::Error(
            "With multiple selection the lookup's statement must start with the selection flag SEL");
    // The filter comes with a column of that very name, not with a statement
    // that merely mentions it.
    const QString ativo = p.nomeCampoAtivo.isEmpty() ? QStringLiteral("ATIVO") : p.nomeCampoAtivo;
    // A column the caller named must exist, or the lookup fails; a missing default ATIVO merely
    // leaves the filter off, with campoAtivo_ empty.
    if (const db::Field* f = Query->findField(ativo))
        campoAtivo_ = f->name();
    else if (!p.nomeCampoAtivo.isEmpty())
        throw db::Error("The lookup's statement has no column " + p.nomeCampoAtivo.toStdString());
    if (p.nomeCampoAtivo.isEmpty() && !campoAtivo_.isEmpty())
        parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");

    Panel_Selecao->setVisible(multipla_);
    Panel_Situacao->setVisible(!campoAtivo_.isEmpty());
    // Needs the open query and a settled campoAtivo_, as the grid's columns come from both.
    configuraGrade();
    mostraPesquisa(p.Style == pgWordSearch);
    QStringList omitidos{Sel};
    if (!campoAtivo_.isEmpty())
        omitidos << campoAtivo_;
    preencheCampos(omitidos, p.DefaultField, p.DefaultOperator);

    // The first search runs before the dialog shows: one match is chosen
    // without showing it at all (a dialog cannot end while it opens).
    ajustando_ = true;
    // While ajustando_ is set, chkSituacaoClick ignores these changes; otherwise one of them could
    // start a search before both boxes are in place.
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    ajustando_ = false;
    // Only a count of exactly 1 skips the dialog. None, several or -1 show it, so the user can
    // change the search.
    if (busca() != 1 && !executa())
        return nullptr;
    // OK over a search that failed (the query is closed then) or found no
    // row chooses nothing.
    if (!Query->isOpen() || Query->isEmpty())
        return nullptr;
    return resultado();
}

void TF_PesquisaGlobal5Report::configuraGrade() {
    std::vector<ui::GridColumn> columns;
    // A statement with 14 fields shows its first 10; one with 4 shows all 4.
    const int shown = std::min(ColunasDaGrade, Query->fieldCount());
    for (int i = 0; i < shown; ++i)
        columns.push_back(ui::GridColumn{.fieldName = Query->fieldAt(i).name()});
    // front() exists here: abrePesquisa has already refused a multiple selection without fields.
    if (multipla_)
        columns.front().caption = Sel;
    // The flag's column is appended hidden, even when it is also among the shown ones.
    if (!campoAtivo_.isEmpty())
        columns.push_back(ui::GridColumn{.fieldName = campoAtivo_, .visible = false});
    // A few columns share the grid's width; more keep widths of their own.
    DBGrid1->horizontalHeader()->setSectionResizeMode(shown > 3 ? QHeaderView::Interactive
                                                                : QHeaderView::Stretch);
    DBGrid1->setColumns(std::move(columns));
}

// Rebuilds the statement and searches it with the state boxes as an extra condition. Returning -1
// for two empty boxes keeps callers from taking it for a single match.
int TF_PesquisaGlobal5Report::busca() {
    QStringList extras;
    if (!campoAtivo_.isEmpty()) {
        const bool ativos = chkAtivos->isChecked();
        const bool inativos = chkInativos->isChecked();
        if (!ativos && !inativos) {
            ui::messageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                           ui::MsgType::Information, ui::Ok);
            return -1;
        }
        // One box alone adds a condition, such as the quoted flag column = 1 for the active rows.
        // Both boxes add none, and only then do rows with a null flag appear, since null equals
        // neither 1 nor 0.
        if (ativos != inativos)
            extras << framework::campoEntreAspas(campoAtivo_) +
                          (ativos ? QStringLiteral(" = 1") : QStringLiteral(" = 0"));
    }
    // Starts again from the bare statement, so conditions of an earlier search do not pile up.
    Query->sql().setLines(sqlBase());
    return localiza(extras);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick() {
    if (busca() == 1)
        B_OK->click();
}

void TF_PesquisaGlobal5Report::chkSituacaoClick() {
    if (!ajustando_)
        B_LocalizaClick();
}

// Applies valor to the flag of every row of the query, moving the cursor through them and
// returning it to the row where it stood. Does nothing outside multiple selection or without rows.
void TF_PesquisaGlobal5Report::marcaTodos(const std::function<std::int64_t(std::int64_t)>& valor) {
    if (!multipla_ || !Query->isOpen() || Query->isEmpty())
        return;
    const db::Bookmark atual = Query->bookmark();
    Query->disableControls();
    // The guard enables the controls again even when an edit or post throws. On the normal path it
    // runs after the bookmark is restored, so the grid does not follow the walk.
    const auto enable = qScopeGuard([this] { Query->enableControls(); });
    db::Field& sel = Query->fieldAt(0);
    for (Query->first(); !Query->eof(); Query->next()) {
        Query->edit();
        sel.setInteger(valor(sel.asInteger()));
        Query->post();
    }
    Query->gotoBookmark(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
    marcaTodos([](std::int64_t) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
    marcaTodos([](std::int64_t) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
    // Any value other than 1 counts as unticked and becomes 1.
    marcaTodos([](std::int64_t v) { return v == 1 ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick() {
    // The row is ticked before OK because resultado collects ticked rows; those ticked earlier are
    // returned along with it.
    if (multipla_ && Query->isOpen() && !Query->isEmpty()) {
        Query->edit();
        Query->fieldAt(0).setInteger(1);
        Query->post();
    }
    B_OK->click();
}

void TF_PesquisaGlobal5Report::DBGrid1DrawColumnCell(QStyleOptionViewItem& option, int row, int column) {
    // 6956042, a dark blue in the original's colour order (blue, green, red).
    option.palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
    option.palette.setColor(QPalette::HighlightedText, Qt::white);
    if (!Query->isOpen())
        return;
    const db::Field* ativo = campoAtivo_.isEmpty() ? nullptr : Query->findField(campoAtivo_);
    // A null flag counts as inactive, just like 0. Without the filter ativo is null and no row
    // turns red.
    const bool inativo = ativo && !isOne(Query->valueAt(row, ativo->index()));
    option.palette.setColor(QPalette::Text, inativo ? Qt::red : Qt::black);
    if (multipla_ && column == 0) {
        // The check box takes the place of the flag's number, so the text is emptied.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        option.checkState = isOne(Query->valueAt(row, 0)) ? Qt::Checked : Qt::Unchecked;
        option.text.clear();
    }
}

// Called only with an open query that has rows. In multiple selection a lone row is returned even
// when unticked, while several rows without a tick give an empty list, which is not the null of a
// cancelled lookup.
std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::resultado() {
    auto chosen = std::make_unique<QStringList>();
    const int result = parametrosPesquisa.ResultField;
    if (!multipla_) {
        // ResultField 1 means field 0 here, but field 1 in multiple selection, where the flag
        // takes index 0.
        chosen->append(Query->fieldAt(result - 1).asText());
        return chosen;
    }
    // Counted from 0, the flag being column 0: 1 is the first column after it.
    Query->fieldAt(result); // refuses a column that does not exist
    for (int row = 0; row < Query->recordCount(); ++row)
        if (Query->recordCount() == 1 || isOne(Query->valueAt(row, 0)))
            chosen->append(Query->valueAt(row, result).asText());
    return chosen;
}

void TF_PesquisaGlobal5Report::FormClose(bool& /*accept*/) {
    // After OK the parameters must survive the close, because resultado still needs ResultField;
    // Open resets them later.
    if (result() != ui::mrOk)
        LimpaParametros();
}

VORTA_FORM(TF_PesquisaGlobal5Report) {
    return new TF_PesquisaGlobal5Report(owner);
}
