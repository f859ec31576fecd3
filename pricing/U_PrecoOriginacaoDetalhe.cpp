/*
 * Edits one price table: its header is the current row of the list's MainTable, its items come
 * from Q_ItemPreco by the header's key. The situation text of the header decides whether anything
 * may be edited, and the band count with its check box decides which term prices the grid shows,
 * which ones an item needs and what the PDF prints. Items are written as they are posted, so the
 * header is saved before an item is added. Closing and ending save the header, call the database
 * and then reopen the list's query through reabreLista, which finds the row again and refreshes
 * the dialog.
 */
#include "U_PrecoOriginacaoDetalhe.h"

#include "RelatorioOriginacao.h"
#include "U_PrecoOriginacao.h"
#include "framework/AnexoWorkflow.h"
#include "framework/RelatorioPadrao.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/db/ApplyNow.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBSpinEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/TempFiles.h"
#include "runtime/U_VORTA.h"
#include "runtime/U_VORTA_Controles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QScopeGuard>

ui::FormPointer<TF_PrecoOriginacaoDetalhe> F_PrecoOriginacaoDetalhe;

namespace {

// A field that cannot be typed into is grey, one that can is white; a
// disabled one keeps the style's disabled look.
void pintaSomenteLeitura(QWidget* w) {
    QPalette cores = w->palette();
    const QColor fundo = QColor::fromRgb(ui::isReadOnly(w) ? ui::clMenu : ui::clWhite);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        cores.setColor(g, QPalette::Base, fundo);
    w->setPalette(cores);
}

// A price of 0.00 counts as not given, both when an item is checked before posting and when Enter
// fills the band prices from the base.
bool zeroOuVazio(const db::Field& f) {
    return f.isNull() || f.asDecimal().isZero();
}

// The colours of the situations, as the original's palette had them.
const QColor CorDesenho(125, 206, 111);
const QColor CorIncompleta(152, 154, 252);

} // namespace

// The dialog works on the list's own data source, so moving or reopening MainTable here also moves
// or reopens the list.
TF_PrecoOriginacaoDetalhe::TF_PrecoOriginacaoDetalhe(TF_PrecoOriginacao* lista)
    : TCF_PrecoOriginacaoDetalhe(lista, lista->DS_MainTable), lista_(lista) {
    b_Fechar->onClick = [this] { b_FecharClick(); };
    b_Encerrar->onClick = [this] { b_EncerrarClick(); };
    SpeedButton4->onClick = [this] { SpeedButton4Click(); };
    SpeedButton6->onClick = [this] { SpeedButton6Click(); };
    // Everything that feeds the band layout ends in ConfiguraFaixasPrazo: the count, the check box
    // and the five limits, whose texts become column captions.
    DBAdvSpinEdit1->onChange = [this] { ConfiguraFaixasPrazo(); };
    DBAdvSpinEdit1->onExit = [this] { ConfiguraFaixasPrazo(); };
    DBCheckBoxPrecosFaixaVencimento->onClick = [this] { ConfiguraFaixasPrazo(); };
    for (int n = 1; n <= 5; ++n)
        editPrazo(n)->onExit = [this] { ConfiguraFaixasPrazo(); };
    Q_ItemPreco->afterInsert = [this](db::Query&) { Q_ItemPrecoAfterInsert(); };
    Q_ItemPreco->beforePost = [this](db::Query&) { Q_ItemPrecoBeforePost(); };
    Q_ItemPreco->afterPost = [this](db::Query&) { Q_ItemPrecoAfterPost(); };
    Q_ItemPreco->afterDelete = [this](db::Query&) { Q_ItemPrecoAfterDelete(); };
    Q_ItemPreco->afterOpen = [this](db::Query&) { Q_ItemPrecoAfterOpen(); };
    pnlSituacao->setPalette(QPalette(CorDesenho));
    // Both layouts share the two handlers, which fill the logo and the user in both whichever one
    // is printed.
    for (report::Report* r : {ppRelatorio, ppRelatorioPrazo}) {
        r->pageHeader().beforePrint = [this](report::Band&) { ppHeaderBand2BeforePrint(); };
        r->pageFooter().beforePrint = [this](report::Band&) { ppFooterBand2BeforePrint(); };
    }
}

TF_PrecoOriginacaoDetalhe::~TF_PrecoOriginacaoDetalhe() = default;

// A query that does not exist counts as not being edited, so callers need no test of their own.
bool TF_PrecoOriginacaoDetalhe::itemEmEdicao() const {
    return Q_ItemPreco && Q_ItemPreco->isEditing();
}

bool TF_PrecoOriginacaoDetalhe::cabecalhoEmEdicao() const {
    return MainTable && MainTable->isEditing();
}

void TF_PrecoOriginacaoDetalhe::FormShow() {
    TCF_PrecoOriginacaoDetalhe::FormShow();
    // The header row must already be the current one, as its key selects the items and its company
    // the purchasing parameters, from which new items take their unit.
    Q_ItemPreco->close();
    Q_ItemPreco->param(u"id_preco_originacao").setValue(MainTable->field(u"ID_PRECO_ORIGINACAO").value());
    Q_ItemPreco->open();
    Q_ParametroOrdemCompra->close();
    Q_ParametroOrdemCompra->param(u"codigo_empresa").setValue(MainTable->field(u"CODIGO_EMPRESA").value());
    Q_ParametroOrdemCompra->open();
    // HabilitaEdicao comes last because it settles what may be edited, and it applies the band
    // rule once more after switching the panels.
    ConfiguraFaixasPrazo();
    ExibeSituacao();
    HabilitaEdicao();
}

void TF_PrecoOriginacaoDetalhe::B_NovoClick() {
    TCF_PrecoOriginacaoDetalhe::B_NovoClick();
    if (DBEditDescricao->isVisible() && DBEditDescricao->isEnabled())
        DBEditDescricao->setFocus();
}

// --- situation and editing ---------------------------------------------------------

void TF_PrecoOriginacaoDetalhe::ExibeSituacao() {
    // The defaults suit most situations and each branch changes only what differs. The first
    // button therefore reads "Reabrir" unless the table is incomplete, and the box for a refusal
    // is hidden again when the situation moves on. A text that matches no branch keeps white
    // letters on the default green.
    grbReprovado->hide();
    b_Fechar->setCaption(QStringLiteral("&Reabrir"));
    b_Encerrar->setCaption(QStringLiteral("&Encerrar"));
    QColor texto = Qt::white;
    QColor fundo = CorDesenho;
    const QString situacao = MainTable ? MainTable->field(u"DESCRICAO_SITUACAO").asText() : QString();
    if (situacao == QStringLiteral("Encerrada")) {
        fundo = Qt::gray;
        b_Encerrar->setCaption(QStringLiteral("&Desfazer Encerramento"));
    } else if (situacao == QStringLiteral("Incompleta")) {
        fundo = CorIncompleta;
        b_Fechar->setCaption(QStringLiteral("&Fechar"));
    } else if (situacao == QStringLiteral("Ag. Aprovação")) {
        fundo = Qt::yellow;
        texto = Qt::black;
    } else if (situacao == QStringLiteral("Aprovada")) {
        fundo = QColor(0, 128, 0);
    } else if (situacao == QStringLiteral("Reprovada")) {
        fundo = Qt::red;
        grbReprovado->show();
    }
    QPalette cores = pnlSituacao->palette();
    cores.setColor(QPalette::Window, fundo);
    pnlSituacao->setPalette(cores);
    QPalette letra = txtSituacao->palette();
    letra.setColor(QPalette::WindowText, texto);
    txtSituacao->setPalette(letra);
}

bool TF_PrecoOriginacaoDetalhe::editavel() const {
    // A list being reopened has no row to edit.
    return MainTable && MainTable->isOpen() &&
           MainTable->field(u"DESCRICAO_SITUACAO").asText() == QStringLiteral("Incompleta");
}

// The order of the steps counts. Switching a whole panel on would also free limits that the band
// count keeps shut, so the band rule runs after it, and the painting comes last to read each
// field's final read-only state.
void TF_PrecoOriginacaoDetalhe::HabilitaEdicao() {
    // Only an incomplete table is edited; the tool bar stays, the package
    // decides which action is allowed.
    HabilitaControles(pnlTopo, false);
    HabilitaControles(pnlClient, false);
    if (editavel()) {
        HabilitaControles(pnlTopo, true);
        HabilitaControles(pnlClient, true);
    }
    // The bands' own rule within what may be edited at all.
    ConfiguraFaixasPrazo();
    // What cannot be typed into looks so.
    for (ui::DBEdit* e : pnlTopo->findChildren<ui::DBEdit*>())
        pintaSomenteLeitura(e);
    pintaSomenteLeitura(DBMemo1);
}

// Lays out the limits and the price columns from the check box and the band count. With the box
// checked, three bands and limits of 30 and 60, the first two limits take input, the third is
// shown but disabled, and the columns read "Até 30 dias", "Até 60 dias" and "Acima de 60 dias". It
// runs after many small events, so it must give the same result when repeated.
void TF_PrecoOriginacaoDetalhe::ConfiguraFaixasPrazo() {
    // While the dialog is hidden neither the controls nor the limit fields of the header are
    // touched.
    if (!isVisible())
        return;
    const bool usa = DBCheckBoxPrecosFaixaVencimento->isChecked();
    // An empty count is taken as zero bands, which hides all five limits and their columns.
    const int faixas = DBAdvSpinEdit1->isEmpty() ? 0 : DBAdvSpinEdit1->value();
    // A table past "Incompleta" keeps its bands: whatever road the focus
    // takes, nothing here turns its controls back on nor marks its limits.
    const bool edita = editavel();
    // True for a band that has another one after it, so its limit is typed by the user. With four
    // bands it holds for 1 to 3, and the test further down that combines it with the count picks
    // band 4 alone for the 9999. That value is written only while the header row is being edited.
    const auto aberta = [&](int n) { return usa && faixas >= n + 1; };
    DBAdvSpinEdit1->setEnabled(usa && edita);
    for (int n = 1; n <= 5; ++n) {
        editPrazo(n)->setEnabled(aberta(n));
        editPrazo(n)->setVisible(faixas >= n);
    }
    // The last band is open: its limit holds 9999.
    if (edita && cabecalhoEmEdicao())
        for (int n = 2; n <= 5; ++n)
            if (faixas >= n && !aberta(n) && usa)
                MainTable->field(QStringLiteral("DIAS_PRAZO_%1").arg(n)).setInteger(9999);

    ui::CxGridBandedTableView* v = cxGrid1DBBandedTableView2;
    // The changes are made on a copy of the columns, which is compared with the grid's own at the
    // end.
    std::vector<ui::CxGridColumn> colunas = v->columns();
    const auto coluna = [&](int n) -> ui::CxGridColumn& {
        return colunas[static_cast<std::size_t>(colunaPrazo(n))];
    };
    // The test is isHidden and not isVisible: it tells whether the limit itself was hidden above,
    // while isVisible would also be false when just a parent of it is not showing.
    for (int n = 1; n <= 5; ++n)
        coluna(n).visible = !editPrazo(n)->isHidden() && usa;
    coluna(1).caption = QStringLiteral("Até ") + DBEditPrazo1->text() + QStringLiteral(" dias");
    // The last band has no limit of its own to show, so its caption names the limit before it and
    // the column is widened from 63 to 90 for the longer text. Columns beyond the count get a
    // caption as well, but stay invisible.
    for (int n = 2; n <= 5; ++n) {
        coluna(n).width = 63;
        if (aberta(n)) {
            coluna(n).caption = QStringLiteral("Até ") + editPrazo(n)->text() + QStringLiteral(" dias");
        } else {
            coluna(n).caption =
                QStringLiteral("Acima de ") + editPrazo(n - 1)->text() + QStringLiteral(" dias");
            coluna(n).width = 90;
        }
    }
    // The sum only tells whether a price column is left: with none visible it is 0 and the band
    // above them is hidden too.
    int largura = 0;
    for (int n = 1; n <= 5; ++n)
        if (coluna(n).visible)
            largura += coluna(n).width;
    // The grid is set only when something differs, as this method runs each time the focus leaves
    // a limit.
    if (colunas != v->columns())
        v->setColumns(std::move(colunas));
    ui::CxGridBand banda = v->band(BandaPrazos);
    banda.visible = largura > 0;
    if (!(banda == v->band(BandaPrazos)))
        v->setBand(BandaPrazos, banda);
}

// --- items ---------------------------------------------------------------------------

void TF_PrecoOriginacaoDetalhe::Q_ItemPrecoAfterOpen() {
    for (const char16_t* campo : {u"VALOR_BASE", u"VALOR_MARGEM_NEGOCIACAO", u"VALOR_PRAZO_01",
                                  u"VALOR_PRAZO_02", u"VALOR_PRAZO_03", u"VALOR_PRAZO_04", u"VALOR_PRAZO_05"})
        Q_ItemPreco->fieldOptions(campo).displayFormat = QStringLiteral("##,###,##0.00");
}

void TF_PrecoOriginacaoDetalhe::Q_ItemPrecoAfterInsert() {
    // The key and the link to the header are filled as the row is appended; the species follows in
    // SpeedButton4Click, which does the appending.
    Q_ItemPreco->field(u"id_preco_originacao_item")
        .setInteger(ProximoSequencial(QStringLiteral("vorta_pec.sq_preco_originacao_item")));
    Q_ItemPreco->field(u"id_preco_originacao").setValue(MainTable->field(u"ID_PRECO_ORIGINACAO").value());
    // A company without purchasing parameters leaves the unit empty.
    if (Q_ParametroOrdemCompra->isOpen() && !Q_ParametroOrdemCompra->isEmpty())
        Q_ItemPreco->field(u"unidade_compra")
            .setValue(Q_ParametroOrdemCompra->field(u"unidade_compra").value());
    else
        Q_ItemPreco->field(u"unidade_compra").clear();
}

// The checks stop at the first missing value. The base value and the tolerance may be zero, as
// only null is refused, but a band price of zero is refused like an empty one. The bands are
// counted by the limits and not by the grid's columns, so with a count of three and the check box
// off the three prices are still required.
void TF_PrecoOriginacaoDetalhe::Q_ItemPrecoBeforePost() {
    if (Q_ItemPreco->field(u"ID_ESPECIE_GADO").isNull())
        ui::recusa(QStringLiteral("Atenção! Informe o campo \"Espécie\""));
    if (Q_ItemPreco->field(u"VALOR_BASE").isNull())
        ui::recusa(QStringLiteral("Atenção! Informe o campo \"Valor\""));
    if (Q_ItemPreco->field(u"VALOR_MARGEM_NEGOCIACAO").isNull())
        ui::recusa(QStringLiteral("Atenção! Informe o campo \"Valor Tolerância\""));
    // Every band the header counts needs its price, shown or not.
    for (int n = 1; n <= 5; ++n)
        if (!editPrazo(n)->isHidden() &&
            zeroOuVazio(Q_ItemPreco->field(QStringLiteral("VALOR_PRAZO_0%1").arg(n))))
            ui::recusa(QStringLiteral("Atenção! Informe o campo ") +
                       cxGrid1DBBandedTableView2->column(colunaPrazo(n)).caption);
}

// An item is stored as soon as it is posted or deleted, apart from the
// header's save.
void TF_PrecoOriginacaoDetalhe::Q_ItemPrecoAfterPost() {
    // The order matters: commitUpdates is reached only once applyNow has returned without an
    // error.
    db::applyNow(*Q_ItemPreco);
    Q_ItemPreco->commitUpdates();
}

void TF_PrecoOriginacaoDetalhe::Q_ItemPrecoAfterDelete() {
    db::applyNow(*Q_ItemPreco);
    Q_ItemPreco->commitUpdates();
}

void TF_PrecoOriginacaoDetalhe::SpeedButton4Click() {
    // The header row must exist before its items.
    if (cabecalhoEmEdicao()) {
        // Nothing here reopens the list, so Altera follows the save; the close and end buttons
        // call Grava alone, because reabreLista puts the row back into editing for them.
        Grava();
        Altera();
    }
    // The key is a whole number of ours: the lookup takes a statement text.
    const QString sql = QStringLiteral("SELECT e.id_especie_gado \"Código\", e.descricao \"Descrição\"\n"
                                       "  FROM vorta_pec.especie_gado e\n"
                                       " WHERE e.ativo = 1\n"
                                       "   AND NOT EXISTS (SELECT 1 FROM vorta_pec.preco_originacao_item i\n"
                                       "                    WHERE i.id_especie_gado = e.id_especie_gado\n"
                                       "                      AND i.id_preco_originacao = %1)")
                            .arg(MainTable->field(u"ID_PRECO_ORIGINACAO").asInteger());
    // The statement offers active species that this table does not have yet, so the same species
    // cannot be picked twice. A null result means that nothing was chosen, and no row is appended.
    const db::Value especie = PesquisaGlobal5({.sql = sql,
                                               .campoPadrao = PesquisaColunaDescricao,
                                               .operadorPadrao = PesquisaOperadorContendo,
                                               .campoOrdem = QStringLiteral("Descrição")});
    if (especie.isNull())
        return;
    // Appending fires Q_ItemPrecoAfterInsert, so the keys and the unit are in place before the
    // species is set. The row is not posted here; that happens once the prices have been entered.
    Q_ItemPreco->append();
    Q_ItemPreco->field(u"id_especie_gado").setValue(especie);
    // The species' name is fetched for display, since the lookup returned just its key.
    Q_ItemPreco->field(u"descricao_especie")
        .setValue(BuscaValor(QStringLiteral("vorta_pec.especie_gado"), QStringLiteral("descricao"),
                             QStringLiteral("id_especie_gado"), QString(), especie));
    // The focus goes to the base value inside the grid, where the Enter sequence of FormKeyPress
    // starts.
    cxGrid1DBBandedTableView2->table().setFocus();
    cxGrid1DBBandedTableView2->setFocusedColumn(ColValor);
}

void TF_PrecoOriginacaoDetalhe::SpeedButton6Click() {
    if (!Q_ItemPreco->isOpen() || Q_ItemPreco->isEmpty())
        return;
    // Confirming is final: Q_ItemPrecoAfterDelete writes the deletion at once, whatever becomes of
    // the header.
    if (ui::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgType::Confirmation,
                       ui::Yes | ui::No) == ui::mrYes)
        Q_ItemPreco->deleteRecord();
}

bool TF_PrecoOriginacaoDetalhe::FormKeyPress(QKeyEvent& event) {
    // The key is handled here only while an item is being edited and the focus lies within the
    // grid; otherwise the base class gets it.
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    QWidget* foco = QApplication::focusWidget();
    if (!enter || !itemEmEdicao() || !foco || !cxGrid1->isAncestorOf(foco))
        return TCF_PrecoOriginacaoDetalhe::FormKeyPress(event);
    // Enter walks the prices: base, the bands shown, the tolerance, and back
    // to the base storing the item.
    ui::CxGridBandedTableView* v = cxGrid1DBBandedTableView2;
    const int coluna = v->focusedColumn();
    // Gives the column of band n, or the tolerance when that band is not shown or n has passed 5.
    // With two bands shown the walk is base, band 1, band 2, tolerance; with none it goes from the
    // base straight to the tolerance.
    const auto proximaPrazo = [&](int n) {
        return n <= 5 && v->isColumnShown(colunaPrazo(n)) ? colunaPrazo(n) : int(ColTolerancia);
    };
    if (coluna == ColValor) {
        v->setFocusedColumn(proximaPrazo(1));
        // On a new item a positive base is proposed as the price of all five bands, including
        // those not shown. A base of 150 fills the empty and zero prices with 150 and leaves a
        // price already entered alone. An existing item is never filled this way.
        const db::Decimal base = Q_ItemPreco->field(u"VALOR_BASE").asDecimal();
        if (Q_ItemPreco->state() == db::Query::State::Insert && base > db::Decimal(0))
            for (int n = 1; n <= 5; ++n) {
                db::Field& preco = Q_ItemPreco->field(QStringLiteral("VALOR_PRAZO_0%1").arg(n));
                if (zeroOuVazio(preco))
                    preco.setDecimal(base);
            }
        return true;
    }
    for (int n = 1; n <= 5; ++n)
        if (coluna == colunaPrazo(n)) {
            v->setFocusedColumn(proximaPrazo(n + 1));
            return true;
        }
    // The focus returns to the base before the post, so when Q_ItemPrecoBeforePost refuses the
    // item the user is already at the start of the walk. A post that passes is written by
    // Q_ItemPrecoAfterPost.
    if (coluna == ColTolerancia) {
        v->setFocusedColumn(ColValor);
        Q_ItemPreco->post();
        return true;
    }
    return TCF_PrecoOriginacaoDetalhe::FormKeyPress(event);
}

// --- close, reopen and end ---------------------------------------------------------

void TF_PrecoOriginacaoDetalhe::executaComCommit(db::Query& chamada, const db::Value& id) {
    // Shared by the closing and the ending call, which both take just the table's key. The commit
    // is reached only when the call raised no error, and is made only if a transaction is still
    // open.
    chamada.param(u"p_id_preco_originacao").setValue(id);
    chamada.exec();
    db::Database& base = chamada.database();
    if (base.inTransaction())
        base.commit();
}

// Callers read the key and the start date before this point, because closing the query gives up
// the current row. The reread brings in the situation that the database has just set.
void TF_PrecoOriginacaoDetalhe::reabreLista(const db::Value& id, const db::Value& vigenciaInicial) {
    db::Query& q = *MainTable;
    q.close();
    // A start moved before the list's period must not lose the table.
    db::Param& inicio = q.param(u"data_inicial");
    if (!vigenciaInicial.isNull() && !inicio.isNull() &&
        inicio.value().asDateTime() > vigenciaInicial.asDateTime())
        inicio.setValue(vigenciaInicial);
    q.open();
    if (!q.locate(QStringLiteral("ID_PRECO_ORIGINACAO"), {id})) {
        // No longer in the list (no start date, or deleted meanwhile).
        close();
        return;
    }
    // The row goes back into editing whatever its situation; HabilitaEdicao then keeps the fields
    // locked unless it is incomplete.
    q.edit();
    ExibeSituacao();
    HabilitaEdicao();
}

// One button and one call serve both closing and reopening. The pending item is posted first and
// the header saved next, so a refusal in either stops before the database is called, and the
// report is built from stored data.
void TF_PrecoOriginacaoDetalhe::b_FecharClick() {
    if (itemEmEdicao())
        Q_ItemPreco->post();
    if (cabecalhoEmEdicao())
        Grava();
    const db::Value id = MainTable->field(u"ID_PRECO_ORIGINACAO").value();
    const db::Value inicio = MainTable->field(u"VIGENCIA_INICIAL").value();
    const db::Value fim = MainTable->field(u"VIGENCIA_FINAL").value();
    // The PDF's attachment, the package's call and the commit stand or fall
    // together: a refused close leaves no attachment behind.
    {
        db::Transaction transacao(MainTable->database());
        AnexaRelatorioWorkflow();
        executaComCommit(*QFechamento, id);
        transacao.commit();
    }
    // The period's end is widened here as reabreLista widens its start, so a table that now ends
    // later than the list's period is not lost on reopening.
    db::Param& dataFinal = MainTable->param(u"data_final");
    if (!fim.isNull() && !dataFinal.isNull() && dataFinal.value().asDateTime() < fim.asDateTime())
        dataFinal.setValue(fim);
    reabreLista(id, inicio);
}

void TF_PrecoOriginacaoDetalhe::b_EncerrarClick() {
    // A header that cannot be saved stops here, with what was typed kept.
    if (cabecalhoEmEdicao())
        Grava();
    const db::Value id = MainTable->field(u"ID_PRECO_ORIGINACAO").value();
    const db::Value inicio = MainTable->field(u"VIGENCIA_INICIAL").value();
    // The error is held back until the list has been reread, then passed on unchanged, so the
    // dialog is up to date when the user sees the message.
    std::exception_ptr erro;
    try {
        executaComCommit(*QEncerramento, id);
    } catch (...) {
        erro = std::current_exception();
    }
    // The list shows what the package left, refused or not.
    reabreLista(id, inicio);
    if (erro)
        std::rethrow_exception(erro);
}

void TF_PrecoOriginacaoDetalhe::AnexaRelatorioWorkflow() {
    const db::Value id = MainTable->field(u"ID_PRECO_ORIGINACAO").value();
    // The report's query is opened again for this table before the PDF is made, so the items just
    // saved are in it.
    QRelatorio->close();
    QRelatorio->param(u"id_preco_originacao").setValue(id);
    QRelatorio->open();
    // No items, or a reopening: nothing to store.
    if (QRelatorio->isEmpty())
        return;
    const QString nome = QStringLiteral("PRECO_ORIGINACAO_") + QString::number(id.asInteger());
    // The callback writes the PDF to the path it is given, and the bytes come back for storing.
    // Table 57 is stored under the name PRECO_ORIGINACAO_57.
    const QByteArray pdf =
        framework::pdfTemporario(nome, [this](const QString& arquivo) { GeraPdf(arquivo); });
    framework::gravaAnexoWorkflow(TabelaBaseWorkflow, id, nome, pdf, false);
}

void TF_PrecoOriginacaoDetalhe::GeraPdf(const QString& arquivo) {
    // A null flag counts as no term prices and selects the plain layout.
    const db::Field& usaPrazos = MainTable->field(u"UTILIZA_PRECO_DIAS_PRAZO");
    const bool porPrazo = !usaPrazos.isNull() && usaPrazos.asInteger() == 1;
    report::Report& relatorio = porPrazo ? *ppRelatorioPrazo : *ppRelatorio;
    if (porPrazo) {
        // The bands as the grid shows them, under the same captions; the
        // tolerance right after the last one.
        double direita = ppLabelPrazo(1)->geometry.left();
        for (int n = 1; n <= 5; ++n) {
            const ui::CxGridColumn& coluna = cxGrid1DBBandedTableView2->column(colunaPrazo(n));
            ppLabelPrazo(n)->visible = coluna.visible;
            ppLabelPrazo(n)->caption = coluna.caption;
            ppDBTextPrazo(n)->visible = coluna.visible;
            if (coluna.visible)
                direita = ppLabelPrazo(n)->geometry.right();
        }
        for (report::Element* e : {static_cast<report::Element*>(ppLabelToleranciaPrazo),
                                   static_cast<report::Element*>(ppDBTextToleranciaPrazo)})
            e->geometry.moveLeft(direita + 1);
    }
    report::writePdf(relatorio.generate(), arquivo);
}

void TF_PrecoOriginacaoDetalhe::ppHeaderBand2BeforePrint() {
    // Read once for the dialog, whichever layout prints first.
    framework::carregaLogotipo(*ppImageLogo);
    ppImageLogoPrazo->picture = ppImageLogo->picture;
}

void TF_PrecoOriginacaoDetalhe::ppFooterBand2BeforePrint() {
    // The user is read at print time and written into both layouts, so the handler need not know
    // which one is printing.
    const QString usuario = UsuarioAtual();
    ppLabelUsuario->caption = usuario;
    ppLabelUsuarioPrazo->caption = usuario;
}

// The first price table of the list as it opens (a new one when it shows
// none), opened from the list.
VORTA_FORM(TF_PrecoOriginacaoDetalhe) {
    // The list is shown first so that its search has run; only then does the test for an empty
    // list mean anything, and a new table can take the company from the list.
    auto* lista = new TF_PrecoOriginacao(owner);
    lista->show();
    if (lista->MainTable->isEmpty())
        lista->B_NovoClick();
    else
        lista->B_AlteraClick();
    return nullptr;
}
