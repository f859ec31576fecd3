/*
 * Runs a browse list whose query and grid come from the descendant. Toolbar buttons call virtual
 * handlers, and the menu items click those same buttons, so both routes end in one place. FormShow
 * takes the query's unfiltered statement into SQL_INICIAL_Filtro before it opens the list; filtra
 * and AtualizaValueFields both build on that text, so the query has to be set before the form is
 * shown. Criterion, extra condition and ordering are kept in the form between filter runs and
 * handed to a new filter builder each time.
 */
#include "C_EntryGrid2.h"

#include "Direitos.h"
#include "OrdenaTitulo.h"
#include "U_FiltroGlobal.h"
#include "U_Listagem.h"
#include "U_Listagem5.h"
#include "platform/db/Identifier.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/WaitCursor.h"
#include "runtime/Modulo.h"
#include "runtime/U_VORTA.h"

#include <QApplication>
#include <QKeyEvent>
#include <memory>

TF_EntryGrid2::TF_EntryGrid2(QWidget* owner)
    : TF_Global_Form5(owner), B_Novo(addToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                                                   QStringLiteral("Cria um novo registro"))),
      B_Altera(addToolButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                             QStringLiteral("Altera o registro corrente"))),
      B_Exclui(addToolButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                             QStringLiteral("Exclui o registro corrente"))),
      B_Filtro(addToolButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"),
                             QStringLiteral("Filtra os dados"))),
      B_Print(addToolButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprime relatório de conferência"))),
      B_Sair(
          addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"))),
      PopupMenu1(new ui::PopupMenu(this)) {
    setKeyPreview(true);
    // Printing is for the descendant that has a grid to print.
    B_Print->setEnabled(false);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The item clicks the button instead of calling the handler, so whatever onClick holds runs
    // for both. The click does not look at the button's enabled state, which is why FormShow
    // copies that state to the item.
    Novo1 = PopupMenu1->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("Insert"),
                                [this] { B_Novo->click(); });
    Altera1 = PopupMenu1->addItem(QStringLiteral("Altera1"), QStringLiteral("&Altera"),
                                  QStringLiteral("Alt+Enter"), [this] { B_Altera->click(); });
    Exclui1 = PopupMenu1->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                  QStringLiteral("Ctrl+Delete"), [this] { B_Exclui->click(); });
    Filtro1 = PopupMenu1->addItem(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"),
                                  QStringLiteral("Ctrl+F"), [this] { B_Filtro->click(); });
    // A button clicked from code runs even while disabled: the short cut
    // must not print before the descendant enables printing.
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                                   QStringLiteral("Ctrl+P"), [this] {
                                       if (B_Print->isEnabled())
                                           B_Print->click();
                                   });
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Alt+F4"),
                                [this] { B_Sair->click(); });
    Permisses1 = PopupMenu1->addItem(QStringLiteral("Permisses1"), QStringLiteral("Permissões"));

    // B_NovoClick is virtual and looked up at the moment of the click, so a descendant's override
    // runs although the link is made here in the base constructor.
    B_Novo->onClick = [this] { B_NovoClick(); };
    B_Altera->onClick = [this] { B_AlteraClick(); };
    B_Exclui->onClick = [this] { B_ExcluiClick(); };
    B_Filtro->onClick = [this] { B_FiltroClick(); };
    B_Print->onClick = [this] { B_PrintClick(); };
    B_Sair->onClick = [this] { B_SairClick(); };
    FormCreate();
}

TF_EntryGrid2::~TF_EntryGrid2() {
    // In a destructor the call reaches this class's FormDestroy, when the descendant's own members
    // are already gone.
    FormDestroy();
}

void TF_EntryGrid2::FormCreate() {
    LogAuditoriaAtivo = true;
}

void TF_EntryGrid2::FormShow() {
    // The fallback must come before the statement is read below, or a form that sets only
    // MainTable would have no base text to filter.
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = framework::textoSql(*MainTableFiltro);
    // Lets waiting events, painting among them, be handled before the rights are read and the
    // query opens.
    QCoreApplication::processEvents();
    framework::LeDireitos(*this);
    B_Novo->setEnabled(!NO_Insert);
    // Without the update right the button stays enabled and only its caption changes, since the
    // row may still be viewed. The descendant's B_AlteraClick has to check NO_Update itself.
    B_Altera->setCaption(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    if (MainTable)
        MainTable->open();
}

void TF_EntryGrid2::FormDestroy() {
    // MainTable is a QPointer: if the descendant has already destroyed its query, it reads as null
    // here and the close is skipped.
    if (MainTable)
        MainTable->close();
}

// Returning false leaves every key but the two Enter keys to its usual handling.
bool TF_EntryGrid2::FormKeyPress(QKeyEvent& event) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    // Enter moves on from every control, grids and memos included.
    QWidget* active = QApplication::focusWidget();
    // The application's focus may be nowhere or in another window; then the step starts from the
    // control this form remembers as focused.
    if (!active || active->window() != window())
        active = focusWidget();
    framework::focusNextControl(this, active);
    return true;
}

void TF_EntryGrid2::B_SairClick() {
    close();
}

void TF_EntryGrid2::B_FiltroClick() {
    // The empty condition is not used: with oculto false, filtra takes the kept
    // ULTIMA_CONDICAO_EXTRA.
    filtra(false, {});
}

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) {
    filtra(true, Condicao);
}

// With oculto true the builder works unseen and condicao becomes the extra condition; otherwise
// the user sees it and the kept condition applies. After AplicaFiltro("ATIVO = 1") has changed the
// statement, a later click on the filter button still filters with ATIVO = 1.
void TF_EntryGrid2::filtra(bool oculto, const QString& condicao) {
    if (!MainTableFiltro)
        return;
    db::Query& query = *MainTableFiltro;
    const QString anterior = framework::textoSql(query);
    auto filtro = std::make_unique<TF_FiltroGlobal>(runtime::Application());
    // Each run starts from the initial statement, not from the filtered one, so filters replace
    // one another instead of piling up.
    filtro->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    filtro->setCriterio(ULTIMO_CRITERIO_Filtro);
    filtro->CONDICAO_EXTRA = oculto ? condicao : ULTIMA_CONDICAO_EXTRA;
    filtro->setOrdenacao(ULTIMO_ORDER_BY_Filtro);
    const QString resultado = filtro->Filtro(query, oculto);
    // The results are copied out because the builder is destroyed before the query is touched.
    const std::vector<TParametroFiltro> parametros = filtro->ParametersValues;
    const QString criterio = filtro->Criterio();
    const QString ordem = filtro->Ordenacao();
    const QString extra = filtro->CONDICAO_EXTRA;
    filtro.reset();
    // Cancelled, or the same statement again.
    if (resultado.trimmed().compare(anterior.trimmed(), Qt::CaseInsensitive) == 0)
        return;
    // Stored only past the return above, so a cancelled run leaves the kept criterion and ordering
    // as they were.
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = extra;
    ui::WaitCursor hourglass;
    query.sql().setText(resultado);
    // A value whose name is not a parameter of the new statement is skipped.
    for (const TParametroFiltro& p : parametros)
        if (db::Param* param = query.params().find(p.Nome))
            param->setValue(p.Valor);
    query.open();
}

// The listing print of the grid: with Grid set a TF_Listagem built from it,
// else with cxGridTV or cxGridBandTV a TF_Listagem5, titled "Listagem "
// followed by the form's caption, previewed and freed also on failure.
void TF_EntryGrid2::B_PrintClick() {
    const QString titulo = QStringLiteral("Listagem ") + windowTitle();
    // Grid wins over the two views, and cxGridTV over cxGridBandTV. With none of them set nothing
    // is printed.
    if (Grid) {
        const auto listagem = std::make_unique<TF_Listagem>(qApp);
        listagem->CriaRelatorio(Grid);
        listagem->QRLabel1->caption = titulo;
        listagem->Preview();
    } else if (cxGridTV || cxGridBandTV) {
        const auto listagem = std::make_unique<TF_Listagem5>(qApp);
        if (cxGridTV)
            listagem->CriaRelatorio(cxGridTV);
        else
            listagem->CriaRelatorio(cxGridBandTV);
        listagem->QRLabel1->caption = titulo;
        listagem->Preview();
    }
}

void TF_EntryGrid2::OnCliqueTitulo(const ui::GridColumn& Column) {
    // The grid may show another query than the filtered one, so its own data set comes first.
    db::Query* query = Grid && Grid->dataSet() ? Grid->dataSet() : MainTableFiltro.data();
    if (query)
        OnCliqueTitulo(*query, Column.fieldName);
}

void TF_EntryGrid2::OnCliqueTitulo(db::Query& query, const QString& fieldName) {
    // The ordering is kept only for the filter's query; sorting any other query must not change
    // what the next filtra run starts with.
    const QString campo = framework::ordenaAlternando(query, fieldName);
    // The filter builder then shows it as the chosen ordering.
    if (&query == MainTableFiltro.data())
        ULTIMO_ORDER_BY_Filtro = campo;
}

// Reads one row by wrapping the base statement: with key ID it becomes SELECT * FROM ( base ) X
// WHERE ID = :pChaveUnica. As the base carries no user filter, a row that no longer meets the
// filter after an edit is still found.
void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica) {
    if (!MainTable)
        return;
    // The name is joined into the SQL text, where a parameter cannot stand, so it has to pass as a
    // plain identifier. The key's value travels as a parameter.
    db::requireIdentifier(pChaveUnica, "pChaveUnica");
    db::Query& tabela = *MainTable;
    // A row the database does not have yet cannot be read again.
    if (tabela.state() == db::Query::State::Insert || tabela.isEmpty())
        return;
    db::Query atual;
    atual.sql().add(QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" ) X"));
    atual.sql().add(QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica"));
    // The base statement can have parameters of its own; they take the values the list holds, and
    // the key is set after them.
    atual.params().assignValues(tabela.params());
    atual.param(u"pChaveUnica").setValue(tabela.field(pChaveUnica).value());
    atual.open();
    // The row is no longer there: the list keeps what it shows, and an edit in progress is not
    // cancelled.
    if (atual.isEmpty())
        return;
    // What the database holds replaces what was being typed in the row.
    tabela.cancel();
    std::vector<db::Value> valores;
    for (int i = 0; i < tabela.fieldCount(); ++i) {
        const db::Field& campo = tabela.fieldAt(i);
        // Calculated fields get no entry, so valores can be shorter than the field list: five
        // fields with one calculated give four values, in field order.
        if (campo.isCalculated())
            continue;
        // Looked up by name first, then by position, and failing both the field keeps its present
        // value.
        db::Field* lido = atual.findField(campo.name());
        if (!lido && i < atual.fieldCount())
            lido = &atual.fieldAt(i);
        valores.push_back(lido ? lido->value() : campo.value());
    }
    tabela.refreshRow(valores);
}

void TF_EntryGrid2::SetMaintableFiltro(db::Query* Query) {
    // Call it before the form is shown: FormShow reads the base statement from this query, and it
    // is not read again here. The pointer does not own the query.
    MainTableFiltro = Query;
}
