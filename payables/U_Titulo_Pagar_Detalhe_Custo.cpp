/*
 * Manages how a payable title's value is distributed over commitments and cost objects: the
 * buttons of the detail's cost tab, the dialog that edits one row, and the checks a row must pass
 * before it is stored. The rows live in the query owned by the detail's distribution page, and the
 * constructor hooks that query's events, so inserting, posting, scrolling and deleting lead to
 * defaults, checks, generation from an entry invoice and fresh totals. Typed codes and lookups
 * share the same SQL filters and the same exit handlers. Before a row is added or changed, a title
 * with an unsaved value is saved first, because totals and stored procedures work from the
 * database. Q_ContaContabil is shared state: verifica_conta_contabil opens it, and later steps
 * read the account's cost object count from it.
 */
#include "U_Titulo_Pagar_Detalhe_Custo.h"

#include "Consulta.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/Verificacoes.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Menus.h"
#include "runtime/U_VORTA.h"
#include "titulo/PaginaDistribuicao.h"
#include "titulo/PaginaDocumento.h"

#include <QScopeGuard>

ui::FormPointer<TF_Titulo_Pagar_Detalhe_Custo> F_Titulo_Pagar_Detalhe_Custo;

namespace {

using payables::consulta;
using payables::vazio;

// NULL counts as zero, so an empty total or an unfilled title value can be shown and compared
// without a test at the call.
db::Decimal decimal(const db::Field& f) {
    return f.isNull() ? db::Decimal() : f.asDecimal();
}

// An amount as plain text, the way the warnings write it: no thousands
// separator, only the decimals it has.
QString textoSimples(const db::Decimal& valor) {
    return db::formatNumber(QString(), valor);
}

// Pattern of the total labels written by AbreTotais; Verifica_Rateio has a wider one of its own
// for its comparison.
const QString formatoTotal = QStringLiteral("##,###,##0.00");

// The commitments a title of the company may take: under the unified chart the
// leaf ledger accounts of the company (or of a company it is a branch of),
// otherwise those linked in the company to a cost object granted to the user;
// always active, financial and of an expense or non-operating group.
QString filtroEmpenho(bool unificado) {
    // Holds the last join and the WHERE together, so the joins of either branch must stand before
    // it, and whatever a branch or caller appends must begin with AND. Callers rely on the alias p
    // for the commitment.
    const QString comum =
        QStringLiteral("  JOIN vorta_ger.grupo_empenho g ON g.codigo_grupo_empenho = p.codigo_grupo_empenho\n"
                       " WHERE g.tipo IN ('D', 'I') AND p.ativo = 1 AND p.tipo_empenho_financeiro = 1\n");
    // Here a commitment's code is the ledger account number itself, hence the join on c.conta. The
    // account may belong to the title's company or to a company that lists it in vorta_fis.filial.
    // Accounts with children are dropped, leaving those that can be booked to.
    if (unificado)
        return QStringLiteral(
                   "  FROM vorta_ger.empenho p\n"
                   "  JOIN vorta_fis.conta_contabil c ON c.conta = p.codigo_empenho\n"
                   "       AND (c.codigo_empresa = CAST(:empresa AS numeric)\n"
                   "            OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM vorta_fis.filial f\n"
                   "                                     WHERE f.codigo_empresa_filial = CAST(:empresa AS "
                   "numeric)))\n") +
               comum +
               QStringLiteral(
                   "   AND vorta_fis_pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0\n");
    // The user is the database login, compared in upper case with funcionario.username. A
    // commitment reached through several granted cost objects comes back once for each of them,
    // which is why the lookup selects DISTINCT.
    return QStringLiteral("  FROM vorta_ger.empenho_conta e\n"
                          "  JOIN vorta_ger.empenho p ON p.codigo_empenho = e.codigo_empenho\n"
                          "  JOIN vorta_ger.objeto_custo_funcionario ocf ON ocf.codigo_objeto_custo = "
                          "e.codigo_objeto_custo\n"
                          "  JOIN vorta_rh.funcionario fu ON fu.codigo_funcionario = ocf.codigo_funcionario\n"
                          "       AND fu.username = upper(session_user)\n") +
           comum + QStringLiteral("   AND e.codigo_empresa = CAST(:empresa AS numeric)\n");
}

// The cost objects granted to the user: under the unified chart the active
// ones (those of the account when it has several), otherwise those linked to
// the commitment in the company.
QString filtroObjeto(bool unificado, bool daConta) {
    // Gives FROM and WHERE without a select list, so the lookup and the exit check can put their
    // own columns in front and append further AND conditions. Both count on the aliases c for the
    // grant and o for the cost object.
    QString s =
        QStringLiteral("  FROM vorta_ger.objeto_custo_funcionario c\n"
                       "  JOIN vorta_ger.objeto_custo o ON o.codigo_objeto_custo = c.codigo_objeto_custo\n"
                       "  JOIN vorta_rh.funcionario fu ON fu.codigo_funcionario = c.codigo_funcionario\n"
                       " WHERE fu.username = upper(session_user)\n");
    if (unificado) {
        s += QStringLiteral("   AND o.ativo = 1\n");
        // The :conta parameter is in the text only when daConta is true; a caller that binds
        // values must follow the same condition.
        if (daConta)
            s += QStringLiteral("   AND c.codigo_objeto_custo IN (SELECT x.codigo_objeto_custo\n"
                                "         FROM vorta_fis.conta_contabil_objeto_custo x\n"
                                "        WHERE x.codigo_conta_contabil = CAST(:conta AS numeric))\n");
    } else {
        // EXISTS keeps one row per grant even when the link table matches more than once. This
        // branch needs :empenho and :empresa, which the unified branch does not have.
        s += QStringLiteral("   AND EXISTS (SELECT 1 FROM vorta_ger.empenho_conta e\n"
                            "                WHERE e.codigo_objeto_custo = c.codigo_objeto_custo\n"
                            "                  AND e.codigo_empenho = CAST(:empenho AS numeric)\n"
                            "                  AND e.codigo_empresa = CAST(:empresa AS numeric))\n");
    }
    return s;
}

// A lookup's SQL takes program values (keys read from the rows) as literals.
QString comValores(QString sql, std::initializer_list<std::pair<const char*, db::Value>> valores) {
    // Replaces just the exact text CAST(:nome AS numeric), so a filter written with other spacing
    // would keep its parameter. With empresa = 12 the cast becomes 12; a null becomes NULL, which
    // equals nothing and gives an empty list. A name that is not in the SQL is ignored, so a
    // caller may pass values for both branches. Values go through asInteger, so only whole numbers
    // enter the text.
    for (const auto& [nome, valor] : valores)
        sql.replace(QStringLiteral("CAST(:%1 AS numeric)").arg(QString::fromLatin1(nome)),
                    valor.isNull() ? QStringLiteral("NULL") : QString::number(valor.asInteger()));
    return sql;
}

} // namespace

// Built with the detail, whose distribution page must already exist: its data source, query and
// buttons are used here. The dialog's own widgets are wired later, by ligaComponentes.
TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe* detalhe,
                                                             TF_Titulo_Pagar* titulos)
    : TCF_Titulo_Pagar_Detalhe_Custo(detalhe, detalhe->Distribuicao->DS_Custo_Titulo_Pagar),
      detalhe_(detalhe), titulos_(titulos) {
    MainTable = detalhe->Distribuicao->Q_Custo_Titulo_Pagar;
    ui::buildOnFirstOpen(*this, [this] { ligaComponentes(); });

    db::Query& q = custo();
    q.afterInsert = [this](db::Query&) { Q_Custo_Titulo_PagarAfterInsert(); };
    q.beforePost = [this](db::Query&) { Q_Custo_Titulo_PagarBeforePost(); };
    q.beforeDelete = [this](db::Query&) { Q_Custo_Titulo_PagarBeforeDelete(); };
    // A posted row asks for a generation too; geraCusto leaves at once when the title has no
    // invoice, or when rows exist and the value is unchanged, so an ordinary edit is not
    // overwritten.
    q.afterPost = [this](db::Query&) { GeraCustoTituloPagar(); };
    q.afterOpen = [this](db::Query&) { AbreTotais(); };
    // Limited to browsing, so that moving into a row being inserted or edited does not reopen the
    // totals; the insert handler calls AbreTotais itself when it needs them.
    q.afterScroll = [this](db::Query& c) {
        if (c.state() == db::Query::State::Browse)
            AbreTotais();
    };
    q.afterDelete = [this](db::Query&) { AbreTotais(); };

    // The detail's cost tab.
    detalhe->Distribuicao->b_adiciona->onClick = [this] { b_adicionaClick(); };
    detalhe->Distribuicao->b_modifica->onClick = [this] { b_modificaClick(); };
    detalhe->Distribuicao->b_exclui->onClick = [this] { b_excluiClick(); };
    // The menu item does not follow the button's state by itself, so the button's permission is
    // tested here. Modifica1 and the grid's double click need no such test, since b_modificaClick
    // makes it.
    detalhe->Adiciona1->onClick = [this] {
        if (detalhe_->Distribuicao->b_adiciona->isEnabled())
            b_adicionaClick();
    };
    detalhe->Modifica1->onClick = [this] { b_modificaClick(); };
    detalhe->Exclui1->onClick = [this] {
        if (detalhe_->Distribuicao->b_exclui->isEnabled())
            b_excluiClick();
    };
    detalhe->Distribuicao->AoMontarGrade(
        [this](ui::DBGrid& grade) { grade.onDblClick = [this] { b_modificaClick(); }; });
    detalhe->Distribuicao->SpeedButton5->onClick = [this] { SpeedButton5Click(); };
    // Handed over as callbacks, so that code holding the distribution page can ask for a
    // generation or for the check of the totals without knowing this class.
    detalhe->Distribuicao->GeraCustoTituloPagar = [this] { GeraCustoTituloPagar(); };
    detalhe->Distribuicao->Verifica_Rateio = [this] { Verifica_Rateio(); };
}

TF_Titulo_Pagar_Detalhe_Custo::~TF_Titulo_Pagar_Detalhe_Custo() = default;

// Runs when the dialog is first opened, because the widgets it wires belong to the dialog. Until
// then the constructor's hooks may already fire, so they must not assume these widgets.
void TF_Titulo_Pagar_Detalhe_Custo::ligaComponentes() {
    FirstTabField = DBEdit1;
    // The field's search goes through the button's click, so a cost object locked by disabling the
    // button cannot be changed by searching from the field either.
    DBEdit2->onSearch = [this] {
        if (b_objeto->isEnabled())
            b_objeto->click();
    };
    DBEdit3->onSearch = [this] { b_empenho->click(); };
    DBEdit4->onSearch = [this] {
        if (btn_historico->isEnabled())
            btn_historico->click();
    };
    // Leaving a code field is where a typed code is checked or its description filled in; the
    // lookups call these same handlers after a choice.
    DBEdit2->onExit = [this] { DBEdit2Exit(); };
    DBEdit3->onExit = [this] { DBEdit3Exit(); };
    DBEdit4->onExit = [this] { DBEdit4Exit(); };
    b_objeto->onClick = [this] { b_objetoClick(); };
    b_empenho->onClick = [this] { b_empenhoClick(); };
    btn_historico->onClick = [this] { btn_historicoClick(); };
    // The totals the tab shows, as the list's last opening left them.
    L_Distribuido->setText(detalhe_->Distribuicao->L_Distribuido->text());
    L_A_Distribuir->setText(detalhe_->Distribuicao->L_A_Distribuir->text());
    // Made while the detail's view-only lock may hold: locked with its others.
    detalhe_->travaComoOsOutros(ClientArea);
}

// The titles form owns this query. A change made through it here is the same change its other tabs
// see, and saving it saves the whole title.
db::Query& TF_Titulo_Pagar_Detalhe_Custo::titulo() const {
    return *titulos_->Q_TituloPagar;
}

db::Query& TF_Titulo_Pagar_Detalhe_Custo::custo() const {
    return *detalhe_->Distribuicao->Q_Custo_Titulo_Pagar;
}

// Reads the setting as the distribution page holds it, so it does not depend on FormShow, which is
// what fills the dialog's own plano_contas_unificado.
bool TF_Titulo_Pagar_Detalhe_Custo::unificadoDetalhe() const {
    return detalhe_->Distribuicao->plano_contas_unificado == 1;
}

// The title's value differs from the stored one.
bool TF_Titulo_Pagar_Detalhe_Custo::valorAlterado() const {
    // Compares what is on screen with the row in the database, not with the query's old value, so
    // a value already written by another statement counts as unchanged.
    db::Query& t = titulo();
    const db::Value gravado = BuscaValor(QStringLiteral("vorta_fin.titulo_pagar"), QStringLiteral("valor"),
                                         QStringLiteral("sequencial_titulo_pagar"), QString(),
                                         t.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    // With a null on either side the two differ only if the other is filled: stored null against
    // 100 is a change, null against null is not. This also keeps asDecimal away from a null.
    if (gravado.isNull() || t.field(u"VALOR").isNull())
        return gravado.isNull() != t.field(u"VALOR").isNull();
    return gravado.asDecimal() != t.field(u"VALOR").asDecimal();
}

// Speaks of the account last opened by verifica_conta_contabil, not necessarily of the current
// row, and gives 0 when none is open or none was found. Call that method first where the row's own
// account matters.
qint64 TF_Titulo_Pagar_Detalhe_Custo::possuiObjetoCusto() const {
    return Q_ContaContabil->isOpen() && !Q_ContaContabil->isEmpty()
               ? Q_ContaContabil->field(u"possui_objeto_custo").asInteger()
               : 0;
}

// Titles of an entry invoice entered since the invoice carries the
// distribution take it from the invoice.
bool TF_Titulo_Pagar_Detalhe_Custo::travadoPelaNota() const {
    // The title's own fields are tested first, which spares the query for titles without an
    // invoice or with an origin other than M.
    db::Query& t = titulo();
    if (t.field(u"SEQUENCIAL_NOTA_ENTRADA").isNull() || t.field(u"ORIGEM").asText() != u"M")
        return false;
    // The start date is inclusive: with a start of 1 March, an invoice entered on 1 March locks
    // the title and one entered on 28 February does not. A missing start or entry date means no
    // lock.
    auto n = consulta(QStringLiteral(
        "SELECT /*PRG #4044*/ 1 FROM vorta_mat.nota_entrada n, vorta.config_vorta c"
        " WHERE n.sequencial_nota_entrada = :nota AND n.origem = 'M' AND c.data_sistema_custo_ne IS NOT NULL"
        "   AND n.data_entrada IS NOT NULL AND c.data_sistema_custo_ne <= n.data_entrada"));
    n->param(u"nota").setValue(t.field(u"SEQUENCIAL_NOTA_ENTRADA").value());
    n->open();
    return !n->isEmpty();
}

// The cost tab ------------------------------------------------------------------------------

// The list again, on the row it was on.
void TF_Titulo_Pagar_Detalhe_Custo::reabre() {
    db::Query& c = custo();
    // The key has to be read before the close, which drops the current row. It stays null for a
    // closed or empty list, and then no row is looked for.
    const db::Value atual =
        c.isOpen() && !c.isEmpty() ? c.field(u"ID_CUSTO_TITULO_PAGAR").value() : db::Value();
    c.close();
    c.param(u"sequencial_titulo_pagar").setValue(titulo().field(u"SEQUENCIAL_TITULO_PAGAR").value());
    // Opening fires afterOpen, so the totals are refreshed here without a separate call.
    c.open();
    if (!atual.isNull())
        c.locate(QStringLiteral("ID_CUSTO_TITULO_PAGAR"), {atual});
}

// Refreshes the totals query and the labels on both the tab and the dialog. Callers also use it
// just to bring Q_Total_Custo up to date before reading A_DISTRIBUIR.
void TF_Titulo_Pagar_Detalhe_Custo::AbreTotais() {
    db::Query& t = titulo();
    db::Query& totais = *detalhe_->Distribuicao->Q_Total_Custo;
    // Closed before the test, so with no title at hand the query stays closed and nobody reads the
    // totals of the previous title. The labels then keep their last text.
    totais.close();
    if (!t.isOpen() || t.isEmpty())
        return;
    totais.param(u"sequencial_titulo_pagar").setValue(t.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    totais.open();
    const db::Decimal valor = decimal(t.field(u"VALOR"));
    // No totals row means nothing was distributed: a title of 500 shows 0 distributed and 500
    // still to distribute.
    const db::Decimal distribuido =
        totais.isEmpty() ? db::Decimal() : decimal(totais.field(u"VALOR_DISTRIBUIDO"));
    const db::Decimal falta = totais.isEmpty() ? valor : decimal(totais.field(u"A_DISTRIBUIR"));
    detalhe_->Distribuicao->L_ValorTituloCusto->setText(db::formatNumber(formatoTotal, valor));
    // The dialog's own totals once it was made: opening it runs this again.
    for (ui::Label* l : {detalhe_->Distribuicao->L_Distribuido, L_Distribuido})
        if (l)
            l->setText(db::formatNumber(formatoTotal, distribuido));
    for (ui::Label* l : {detalhe_->Distribuicao->L_A_Distribuir, L_A_Distribuir})
        if (l)
            l->setText(db::formatNumber(formatoTotal, falta));
}

void TF_Titulo_Pagar_Detalhe_Custo::b_adicionaClick() {
    // The three buttons pass 0 for adding, 1 for changing and 2 for deleting. The test comes
    // first, before the title is saved or any row is touched.
    detalhe_->Distribuicao->VerificaPermissaoDistribuicao(0);
    db::Query& t = titulo();
    // The new row takes the title's key and proposes a value from the totals, so pending changes
    // of the title are stored before the dialog opens. Any title in edit is saved here, even with
    // its value unchanged.
    if (t.isEditing() || valorAlterado())
        detalhe_->Gravar(t);
    NovoRegistro(custo());
    // Saving may have ended the title's edit; it is put back so the user can go on changing the
    // title after the dialog closes.
    if (!t.isEditing())
        t.edit();
    detalhe_->desabilita_origem_avulso();
    reabre();
}

void TF_Titulo_Pagar_Detalhe_Custo::b_modificaClick() {
    // The menu item and the grid's double click come here directly, so the button's state and the
    // presence of a row are tested in this method.
    if (!detalhe_->Distribuicao->b_modifica->isEnabled() || !custo().isOpen() || custo().isEmpty())
        return;
    detalhe_->Distribuicao->VerificaPermissaoDistribuicao(1);
    db::Query& t = titulo();
    // Narrower than when adding: a title merely being edited, with its value as stored, is not
    // saved before the row opens.
    if (t.state() == db::Query::State::Insert || valorAlterado()) {
        detalhe_->Gravar(t);
        custo().edit();
    }
    AlteraRegistro(custo());
    reabre();
}

void TF_Titulo_Pagar_Detalhe_Custo::b_excluiClick() {
    detalhe_->Distribuicao->VerificaPermissaoDistribuicao(2);
    // A failed deletion must still refresh the totals, so the error is kept, AbreTotais runs, and
    // only then is it thrown again. An Abort goes straight on without the refresh.
    std::exception_ptr falhou;
    try {
        if (custo().isOpen() && !custo().isEmpty())
            ExcluiRegistro(custo());
    } catch (const db::Abort&) {
        throw;
    } catch (...) {
        falhou = std::current_exception();
    }
    AbreTotais();
    if (falhou)
        std::rethrow_exception(falhou);
    db::Query& totais = *detalhe_->Distribuicao->Q_Total_Custo;
    // With no totals row the whole title value is still missing. For a title of 1000 with rows of
    // 600 and 400, deleting the second leaves 400 and gives the warning. A remainder of zero or
    // below gives none as long as a totals row exists.
    const db::Decimal falta =
        totais.isEmpty() ? decimal(titulo().field(u"VALOR")) : decimal(totais.field(u"A_DISTRIBUIR"));
    if (totais.isEmpty() || falta > db::Decimal())
        ui::messageDlg(QStringLiteral("Atenção! Faltam ") + textoSimples(falta) +
                           QStringLiteral(" a serem distribuídos na apuração dos custos!!!"),
                       ui::MsgType::Warning, ui::Ok);
}

// Applies the apportionment table to what the title still has to distribute.
void TF_Titulo_Pagar_Detalhe_Custo::SpeedButton5Click() {
    db::Query& t = titulo();
    // The procedure called below receives just the title's key, so the title must be stored with
    // its current value first. A title in edit that is already settled, with its value unchanged,
    // is left as it is.
    if (t.state() == db::Query::State::Insert || valorAlterado() ||
        (t.isEditing() && t.field(u"DATA_BAIXA").isNull())) {
        detalhe_->Grava();
        if (!t.isEditing())
            t.edit();
    }
    // A blank table number ends quietly, while text such as 12a raises an error. Both come after
    // the title's save above, which is not undone.
    const QString tabela = detalhe_->Distribuicao->Edit2->text().trimmed();
    if (tabela.isEmpty())
        return;
    bool ok = false;
    const qint64 numero = tabela.toLongLong(&ok);
    if (!ok)
        throw db::Error(QStringLiteral("'%1' is not a valid integer value").arg(tabela).toStdString());
    if (ui::messageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") +
                           detalhe_->Distribuicao->Label44->text() + QStringLiteral("?"),
                       ui::MsgType::Confirmation, ui::Yes | ui::No) != ui::mrYes)
        return;
    {
        // The block ends the transaction before the list is read again; commit is reached only if
        // the call went through.
        db::Transaction transacao(custo().database());
        auto c = consulta(QStringLiteral("CALL vorta_ger_pkg_tabela_rateio_item.incluir_custo_titulo_pagar("
                                         "p_id_tabela_rateio => CAST(:tabela AS numeric), "
                                         "p_sequencial_titulo_pagar => CAST(:chave AS numeric))"));
        c->param(u"tabela").setInteger(numero);
        c->param(u"chave").setValue(t.field(u"SEQUENCIAL_TITULO_PAGAR").value());
        c->exec();
        transacao.commit();
    }
    reabre();
}

// A title of an entry invoice takes its distribution from the invoice, again
// whenever its value changes. The value, the title and the generated rows are
// stored together.
void TF_Titulo_Pagar_Detalhe_Custo::GeraCustoTituloPagar() {
    // Generating saves the title, whose post asks for a generation again.
    if (gerando_)
        return;
    gerando_ = true;
    // Also runs when the generation throws. Without it one failure would leave gerando_ set, and
    // every later request on this form would return without doing anything.
    const auto fim = qScopeGuard([this] { gerando_ = false; });
    geraCusto();
}

// Does the work for GeraCustoTituloPagar, which guards it against re-entry; it must not be called
// directly. It decides whether the title takes its rows from the invoice, then stores value, title
// and rows in one transaction.
void TF_Titulo_Pagar_Detalhe_Custo::geraCusto() {
    // Moving the focus away makes the field run its exit handling before the title's values are
    // read below.
    if (detalhe_->Documento->DBEdit7->hasFocus())
        detalhe_->Documento->dbMultaPerc->setFocus();
    db::Query& t = titulo();
    if (!t.isOpen() || t.isEmpty() || t.field(u"SEQUENCIAL_NOTA_ENTRADA").isNull())
        return;
    // Rows that exist for an unchanged value are left alone. An empty list or a changed value goes
    // on to the generation.
    if (custo().isOpen() && !custo().isEmpty() && !valorAlterado())
        return;
    // The start date is held against the title's emission date here, while travadoPelaNota uses
    // the invoice's entry date. It is inclusive: a start of 1 March takes in a title issued on 1
    // March and leaves out one of 28 February. A missing date on either side means no generation.
    const db::Value inicio = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    if (inicio.isNull() || t.field(u"DATA_EMISSAO").isNull() ||
        inicio.asDateTime() > t.field(u"DATA_EMISSAO").asDateTime())
        return;
    const db::Value nota = t.field(u"SEQUENCIAL_NOTA_ENTRADA").value();
    const db::Value chave = t.field(u"SEQUENCIAL_TITULO_PAGAR").value();
    // One closure for both paths below: called directly when the title is not being edited, or
    // from within the title's save when it is. The due date is read when the closure runs, so it
    // is the one the title holds at that moment.
    const auto gera = [&] {
        auto c = consulta(QStringLiteral("CALL vorta_mat_pkg_nota_entrada_custo.gera_custo_titulo_pagar("
                                         "p_sequencial_nota_entrada => CAST(:nota AS numeric),"
                                         " p_sequencial_titulo_pagar => CAST(:chave AS numeric),"
                                         " p_data_vencimento => CAST(:vencimento AS timestamp))"));
        c->param(u"nota").setValue(nota);
        c->param(u"chave").setValue(chave);
        c->param(u"vencimento").setValue(t.field(u"DATA_VENCIMENTO").value());
        c->exec();
    };
    // The title's save runs its checks after the value was written: what
    // they tell waits for the end of this unit.
    ui::NoticesAfterTransaction avisos(custo().database());
    try {
        db::Transaction transacao(custo().database());
        // A title being edited has a stored row whose value can be updated ahead of its save. In
        // the other states there is no such pending change to write, and only the procedure runs.
        if (t.isEditing() && t.state() != db::Query::State::Insert) {
            auto u = consulta(QStringLiteral("UPDATE /*PRG #4044*/ vorta_fin.titulo_pagar SET valor = :valor"
                                             " WHERE sequencial_titulo_pagar = :chave"));
            u->param(u"valor").setValue(t.field(u"VALOR").value());
            u->param(u"chave").setValue(chave);
            u->exec();
            // The title's save commits: the rows are generated inside it.
            auto anterior = detalhe_->OnCommit;
            // The handler set below refers to locals of this method, so it must be gone before the
            // method returns, by an exception too. The previous handler is put back in its place.
            const auto restaura = qScopeGuard([&] { detalhe_->OnCommit = anterior; });
            detalhe_->OnCommit = [&](int acao) {
                // The earlier handler keeps its turn and runs first; the rows are generated only
                // when acao is 0.
                if (anterior)
                    anterior(acao);
                if (acao == 0)
                    gera();
            };
            detalhe_->Gravar(t);
        } else {
            gera();
        }
        transacao.commit();
    } catch (...) {
        // By the time this handler runs, unwinding has already destroyed transacao, so the held
        // notices are shown outside the transaction and before the error goes on to the caller.
        avisos.release();
        throw;
    }
    avisos.release();
    // Read again only after the commit, so the list shows the rows the procedure stored.
    reabre();
}

// Refuses a title whose stored rows do not add up to its value, where the title's kind demands the
// distribution. It leaves early when the detail's AtivaOuDesativa is off, when there is no title,
// or when the value is null or zero.
void TF_Titulo_Pagar_Detalhe_Custo::Verifica_Rateio() {
    db::Query& t = titulo();
    if (!detalhe_->AtivaOuDesativa || !t.isOpen() || t.isEmpty() || t.field(u"VALOR").isNull() ||
        t.field(u"VALOR").asDecimal().isZero())
        return;
    auto e = consulta(
        QStringLiteral("SELECT /*PRG #4044*/ obrigatorio_rateio_custo_pagar FROM vorta_fin.especie_titulo"
                       " WHERE codigo_especie = :especie"));
    e->param(u"especie").setValue(t.field(u"CODIGO_ESPECIE").value());
    e->open();
    // The demand holds for the value 1 alone; an unknown kind, a null or another number means the
    // distribution is optional.
    if (e->isEmpty() || e->field(u"obrigatorio_rateio_custo_pagar").isNull() ||
        e->field(u"obrigatorio_rateio_custo_pagar").asInteger() != 1)
        return;
    // The sum is taken from the table, not from the list on screen. The coalesce makes a title
    // without rows give 0, so the field can be read without a null test.
    auto s = consulta(
        QStringLiteral("SELECT /*PRG #4044*/ coalesce(sum(valor), 0) total"
                       "  FROM vorta_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = :chave"));
    s->param(u"chave").setValue(t.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    s->open();
    // The amounts are compared as formatted text, so what the two decimals hide does not count:
    // 100.001 and 100 both come out as 100 with two zeros and are accepted, while 99.99 is
    // refused.
    const QString formato = QStringLiteral("##,###,###,##0.00");
    const QString soma = db::formatNumber(formato, s->field(u"total").asDecimal());
    const QString valor = db::formatNumber(formato, t.field(u"VALOR").asDecimal());
    if (soma == valor)
        return;
    // An optional hook, run before the message so that its effect is already in place when the
    // user reads it. It may be unset.
    if (RateioNaoConfere)
        RateioNaoConfere();
    // The title goes back into edit so the user can correct the value or the distribution that the
    // message speaks of.
    if (!t.isEditing())
        t.edit();
    ui::recusa(QStringLiteral("O total do rateio custo ( ") + soma +
                   QStringLiteral(" ) não confere com o \n") + QStringLiteral("valor do título ( ") + valor +
                   QStringLiteral(" ) !\nAjuste a aba \"Distribuição Financeira\" até o total distribuído "
                                  "ser igual ao valor do título."),
               ui::MsgType::Error);
}

// The row dialog ------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Custo::FormShow() {
    // Prepares the dialog for the row at hand: what is locked, how the commitment is labelled and
    // which account is shown. The setting and the locks are worked out again at every opening,
    // since the same dialog serves different rows.
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
    B_Grava->setEnabled(true);
    Grava1->setEnabled(true);
    B_Novo->setEnabled(true);
    // A missing setting counts as 0, the chart that is not unified. The lookups, exit handlers and
    // the unified account check read this copy, so it has to be set before the steps below.
    plano_contas_unificado =
        static_cast<int>(LeConfiguracao(QStringLiteral("plano_contas_unificado")).isNull()
                             ? 0
                             : LeConfiguracao(QStringLiteral("plano_contas_unificado")).asInteger());
    db::Query& c = custo();
    // Rows of origin A keep their commitment and cost object; the four widgets are also enabled
    // again for other rows, because an earlier row may have left them locked.
    const bool adiantamento = c.field(u"ORIGEM").asText() == u"A";
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, b_objeto, DBEdit3, b_empenho})
        w->setEnabled(!adiantamento);
    // Drops the account of the row shown before, so possuiObjetoCusto() gives 0 until an account
    // is checked for this one.
    Q_ContaContabil->close();
    if (c.state() == db::Query::State::Insert)
        L_Conta_Contabil->clear();
    else
        mostraContaContabil(!DBEdit2->isEnabled());
    // Not done while inserting, when no commitment is chosen yet, nor while browsing:
    // verifica_conta_contabil puts the row into edit and may rewrite its cost object.
    if (c.state() == db::Query::State::Edit && plano_contas_unificado == 1 &&
        !c.field(u"CODIGO_EMPENHO").isNull())
        verifica_conta_contabil(c.field(u"CODIGO_EMPENHO").asInteger());
    Label3->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil")
                                                : QStringLiteral("Empenho"));
    // Under the unified chart the commitment already is the ledger account, so a second label
    // naming the account would say the same thing.
    L_Conta_Contabil->setVisible(plano_contas_unificado != 1);
    auto p = consulta(QStringLiteral("SELECT /*PRG #6101*/ valor_n FROM vorta_fis.parametro_contabil"
                                     " WHERE nome = 'p$_visualiza_historico_titulo_pagar'"));
    p->open();
    // The history panel appears only for a stored value of 1; a missing parameter or a null hides
    // it.
    Panelhistorico->setVisible(!p->isEmpty() && !p->field(u"valor_n").isNull() &&
                               p->field(u"valor_n").asInteger() == 1);
    AbreTotais();
}

void TF_Titulo_Pagar_Detalhe_Custo::FormClose(bool& accept) {
    TF_DetailGrid2::FormClose(accept);
    AbreTotais();
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick() {
    // Tests the text in the field, so blanks alone count as no commitment. The base save must not
    // be reached in that case; recusa is expected not to return.
    if (DBEdit3->text().trimmed().isEmpty()) {
        ui::recusa(QStringLiteral("Cadastre um empenho válido!"), ui::MsgType::Information, {}, DBEdit3);
    }
    TF_DetailGrid2::B_GravaClick();
}

// Opens the account of the commitment in the title's company and settles the row's cost object
// from it: filled and locked, left to the user, or cleared and locked. It puts the row into edit,
// so calling it is more than a query. Q_ContaContabil stays open for possuiObjetoCusto() and the
// callers.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(std::int64_t codigo_empenho) {
    db::Query& c = custo();
    Q_ContaContabil->close();
    Q_ContaContabil->param(u"codigo_empenho").setInteger(codigo_empenho);
    Q_ContaContabil->param(u"codigo_empresa").setValue(titulo().field(u"CODIGO_EMPRESA").value());
    Q_ContaContabil->open();
    if (!c.isEditing())
        c.edit();
    const qint64 centro =
        Q_ContaContabil->isEmpty() ? 0 : Q_ContaContabil->field(u"possui_centro_custo").asInteger();
    const qint64 objetos = possuiObjetoCusto();
    // With a cost centre and exactly one cost object there is nothing to choose: the object is
    // copied into the row and the field is locked. With three objects this is skipped and the user
    // picks one.
    if (centro == 1 && objetos == 1) {
        c.field(u"CODIGO_OBJETO_CUSTO").setValue(Q_ContaContabil->field(u"codigo_objeto_custo").value());
        c.field(u"DESCRICAO_OBJETO_CUSTO").setValue(Q_ContaContabil->field(u"descricao").value());
        b_objeto->setEnabled(false);
        DBEdit2->setReadOnly(true);
        return;
    }
    // The account needs a cost object but does not determine it, so the field is opened for typing
    // and searching. Rows of origin A stay locked, as FormShow left them.
    if (centro != 0) {
        if (c.field(u"ORIGEM").asText() != u"A") {
            b_objeto->setEnabled(true);
            DBEdit2->setReadOnly(false);
        }
        return;
    }
    // No cost centre, or no account found: a cost object left from a previous commitment would not
    // belong here, so code and description are both cleared.
    c.field(u"CODIGO_OBJETO_CUSTO").clear();
    c.field(u"DESCRICAO_OBJETO_CUSTO").clear();
    b_objeto->setEnabled(false);
    DBEdit2->setReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick() {
    DBEdit3->setFocus();
    const bool unificado = plano_contas_unificado != 0;
    // The selected code comes from e or p depending on the chart, matching the aliases
    // filtroEmpenho gives. The lookup takes the finished SQL text, so the company is written into
    // it instead of bound.
    const QString sql =
        comValores((unificado ? QStringLiteral("SELECT DISTINCT p.descricao \"Descrição\", p.codigo_empenho "
                                               "\"Conta Contábil\"\n")
                              : QStringLiteral("SELECT DISTINCT p.descricao \"Descrição\", e.codigo_empenho "
                                               "\"Código Empenho\"\n")) +
                       filtroEmpenho(unificado),
                   {{"empresa", titulo().field(u"CODIGO_EMPRESA").value()}});
    const db::Value escolhido = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    // A cancelled lookup leaves before the row is put into edit, so nothing changes.
    if (escolhido.isNull())
        return;
    if (!custo().isEditing())
        custo().edit();
    custo().field(u"CODIGO_EMPENHO").setValue(escolhido);
    // The chosen code passes through the same check as a typed one, which also fills in the
    // description and, under the unified chart, the cost object.
    DBEdit3Exit();
}

// Checks the commitment in the row and fills its description. It does nothing for a locked field
// or an empty code, so leaving the field blank is accepted here and refused later by B_GravaClick.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit() {
    db::Query& c = custo();
    if (!DBEdit3->isEnabled() || c.field(u"CODIGO_EMPENHO").isNull())
        return;
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(c.field(u"CODIGO_EMPENHO").asInteger());
    const bool unificado = plano_contas_unificado != 0;
    // Built on the same filter as the lookup, so a typed code is accepted exactly when the
    // lookup's conditions admit it; a change to the filter reaches both.
    auto q = consulta(QStringLiteral("SELECT 1\n") + filtroEmpenho(unificado) +
                      QStringLiteral("   AND p.codigo_empenho = :codigo"));
    q->param(u"empresa").setValue(titulo().field(u"CODIGO_EMPRESA").value());
    q->param(u"codigo").setValue(c.field(u"CODIGO_EMPENHO").value());
    q->open();
    if (q->isEmpty()) {
        ui::recusa(
            unificado
                ? QStringLiteral(
                      "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar "
                      "marcada como visível para o módulo financeiro! Verifique o cadastro de Conta "
                      "Contábil!")
                : QStringLiteral(
                      "Este empenho pode não estar cadastrado ou então não permitido para o usuário, "
                      "pode não estar ativo ou não ser um empenho financeiro! Verifique no cadastro de "
                      "empenho!"),
            ui::MsgType::Warning, {}, DBEdit3);
    }
    // Shows code and name together: commitment 12 named Energia becomes (12) Energia. Both parts
    // are trimmed, so padded names leave no gaps.
    c.field(u"DESCRICAO_EMPENHO")
        .setValue(BuscaValor(
            QStringLiteral("vorta_ger.empenho"),
            QStringLiteral("concat('(', trim(CAST(codigo_empenho AS varchar)), ') ', trim(descricao))"),
            QStringLiteral("codigo_empenho"), QString(), c.field(u"CODIGO_EMPENHO").value()));
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick() {
    DBEdit2->setFocus();
    db::Query& c = custo();
    const bool unificado = plano_contas_unificado == 1;
    // Opens the row's account again, because the choice of filter just below depends on how many
    // cost objects that account has.
    if (unificado && !c.field(u"CODIGO_EMPENHO").isNull())
        verifica_conta_contabil(c.field(u"CODIGO_EMPENHO").asInteger());
    // The account's own list narrows the lookup only when it has more than one object. The
    // account's key is read in that case alone, when the query is known to have a row.
    const bool daConta = unificado && possuiObjetoCusto() > 1;
    // The values for both charts are passed together; comValores leaves aside those whose
    // parameter the chosen filter does not contain.
    const QString sql = comValores(
        QStringLiteral("SELECT DISTINCT o.descricao \"Descrição\", c.codigo_objeto_custo \"Código\"\n") +
            filtroObjeto(unificado, daConta),
        {{"empresa", titulo().field(u"CODIGO_EMPRESA").value()},
         {"empenho", c.field(u"CODIGO_EMPENHO").value()},
         {"conta", daConta ? Q_ContaContabil->field(u"codigo_conta_contabil").value() : db::Value()}});
    const db::Value escolhido = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    if (!c.isEditing())
        c.edit();
    c.field(u"CODIGO_OBJETO_CUSTO").setValue(escolhido);
    // Runs the check of a typed code, which also writes the description and refreshes the ledger
    // account label.
    DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit() {
    db::Query& c = custo();
    // A locked cost object is not checked again; the account shown then has to come through the
    // link between commitment and object.
    if (!DBEdit2->isEnabled()) {
        mostraContaContabil(true);
        return;
    }
    if (c.field(u"CODIGO_OBJETO_CUSTO").isNull())
        return;
    const bool unificado = plano_contas_unificado == 1;
    if (unificado && !c.field(u"CODIGO_EMPENHO").isNull())
        verifica_conta_contabil(c.field(u"CODIGO_EMPENHO").asInteger());
    const bool daConta = unificado && possuiObjetoCusto() > 1;
    // The lookup's filter once more, here with bound parameters. The conditions around the
    // bindings mirror those in filtroObjeto: :conta for daConta, :empenho and :empresa for the
    // chart that is not unified.
    auto q = consulta(QStringLiteral("SELECT o.descricao\n") + filtroObjeto(unificado, daConta) +
                      QStringLiteral("   AND c.codigo_objeto_custo = :objeto"));
    if (daConta)
        q->param(u"conta").setValue(Q_ContaContabil->field(u"codigo_conta_contabil").value());
    if (!unificado) {
        q->param(u"empenho").setValue(c.field(u"CODIGO_EMPENHO").value());
        q->param(u"empresa").setValue(titulo().field(u"CODIGO_EMPRESA").value());
    }
    q->param(u"objeto").setValue(c.field(u"CODIGO_OBJETO_CUSTO").value());
    q->open();
    if (q->isEmpty()) {
        ui::recusa(unificado
                       ? QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não "
                                        "permitido para o usuário, pode não estar ativo ou não pertencer "
                                        "a esta conta contábil! Verifique no cadastro de Conta Contábil!")
                       : QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não "
                                        "permitido para o usuário, pode não estar ativo ou não pertencer "
                                        "a este empenho! Verifique no cadastro de empenho!"),
                   ui::MsgType::Warning, {}, DBEdit2);
    }
    // Written as the commitment's description is: object 7 named Obras becomes (7) Obras.
    c.field(u"DESCRICAO_OBJETO_CUSTO")
        .setText(QStringLiteral("(") + c.field(u"CODIGO_OBJETO_CUSTO").asText() + QStringLiteral(") ") +
                 q->field(u"descricao").asText().trimmed());
    mostraContaContabil(false);
}

// The ledger account the row books to: through the commitment's own account,
// or, for a locked destination, through its link to the cost object.
void TF_Titulo_Pagar_Detalhe_Custo::mostraContaContabil(bool porEmpenhoConta) {
    db::Query& c = custo();
    // The database function picks the account number from commitment, company and object. With
    // porEmpenhoConta false the NOT makes the second condition true and the link is not required;
    // with true a link row must exist. A null object is looked up there as 0.
    auto q = consulta(QStringLiteral(
        "SELECT /*PRG #4046*/ concat(cc.conta, ' - ', cc.descricao) texto FROM vorta_fis.conta_contabil cc"
        " WHERE cc.conta = vorta_fin.procura_conta_empenho(CAST(:empenho AS numeric), CAST(:empresa AS "
        "numeric),"
        "       CAST(:objeto AS numeric))"
        "   AND (NOT CAST(:por_empenho_conta AS boolean) OR EXISTS (SELECT 1 FROM vorta_ger.empenho_conta e"
        "        WHERE e.codigo_empenho = CAST(:empenho AS numeric) AND e.codigo_empresa = CAST(:empresa AS "
        "numeric)"
        "          AND e.codigo_objeto_custo = coalesce(CAST(:objeto AS numeric), 0)))"
        " ORDER BY cc.codigo_conta_contabil LIMIT 1"));
    q->param(u"empenho").setValue(c.field(u"CODIGO_EMPENHO").value());
    q->param(u"empresa").setValue(titulo().field(u"CODIGO_EMPRESA").value());
    q->param(u"objeto").setValue(c.field(u"CODIGO_OBJETO_CUSTO").value());
    // Passed as text and turned into a boolean by the cast in the SQL, which uses the parameter in
    // a condition.
    q->param(u"por_empenho_conta")
        .setText(porEmpenhoConta ? QStringLiteral("true") : QStringLiteral("false"));
    q->open();
    // Finding no account clears the label instead of refusing, so the previous row's account does
    // not stay on screen.
    L_Conta_Contabil->setText(q->isEmpty() ? QString() : q->field(u"texto").asText());
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick() {
    const db::Value escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #6101*/ codigo_historico \"Código\", descricao \"Descrição\""
                       "  FROM vorta_fis.historico ORDER BY descricao"),
        1, 3, 2, pgWordSearch);
    if (escolhido.isNull())
        return;
    db::Query& c = custo();
    if (!c.isEditing())
        c.edit();
    // The user sees and types the code, while the row also keeps the history's key; the lookup
    // sets both, and ChaveDoHistorico derives the key again from the code when the row is posted.
    c.field(u"CODIGO_HISTORICO").setValue(escolhido);
    c.field(u"ID_HISTORICO")
        .setValue(BuscaValor(QStringLiteral("vorta_fis.historico"), QStringLiteral("id_historico"),
                             QStringLiteral("codigo_historico"), QString(), escolhido));
    DBEdit4Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit() {
    db::Query& c = custo();
    // Simply passing through the field while browsing must not write to the row. During an edit,
    // an emptied code also empties the description.
    if (!c.isEditing())
        return;
    c.field(u"DESCRICAO_HISTORICO")
        .setValue(c.field(u"CODIGO_HISTORICO").isNull()
                      ? db::Value()
                      : BuscaValor(QStringLiteral("vorta_fis.historico"), QStringLiteral("descricao"),
                                   QStringLiteral("codigo_historico"), QString(),
                                   c.field(u"CODIGO_HISTORICO").value()));
}

// Gives a new row its key from the database sequence, its title and a proposed value, before the
// user sees it.
void TF_Titulo_Pagar_Detalhe_Custo::Q_Custo_Titulo_PagarAfterInsert() {
    db::Query& c = custo();
    c.field(u"ID_CUSTO_TITULO_PAGAR")
        .setInteger(ProximoSequencial(QStringLiteral("VORTA_FIN.SQ_CUSTO_TITULO_PAGAR")));
    c.field(u"SEQUENCIAL_TITULO_PAGAR").setValue(titulo().field(u"SEQUENCIAL_TITULO_PAGAR").value());
    // The proposal below reads A_DISTRIBUIR, so the totals must be those of the moment, not those
    // of the last scroll.
    AbreTotais();
    db::Query& totais = *detalhe_->Distribuicao->Q_Total_Custo;
    // Proposes what is left: with 600 of 1000 already distributed the row starts at 400. Without a
    // totals row it proposes the title's whole value.
    c.field(u"VALOR").setValue(totais.isOpen() && !totais.isEmpty() ? totais.field(u"A_DISTRIBUIR").value()
                                                                    : titulo().field(u"VALOR").value());
}

// Ties a check's method to its own name as text, so the two cannot drift apart when a method is
// renamed. It is undefined again right after the table.
#define VERIFICACAO(nome)                                                                                    \
    framework::Verificacao<TF_Titulo_Pagar_Detalhe_Custo> {                                                  \
#nome, &TF_Titulo_Pagar_Detalhe_Custo::nome                                                          \
    }
// The order is part of the behaviour: when several rules are broken, the first refusal is the one
// the user reads. The first four look at commitment and cost object. ContaContabilDoPlanoUnificado
// opens the account again and may change the cost object, so DistribuicaoDaNota after it compares
// the result. ChaveDoHistorico checks nothing and fills in a field.
const framework::Verificacao<TF_Titulo_Pagar_Detalhe_Custo> TF_Titulo_Pagar_Detalhe_Custo::verificacoes_[] = {
    VERIFICACAO(EmpenhoPermitidoAoUsuario),
    VERIFICACAO(EmpenhoDoObjetoCusto),
    VERIFICACAO(ObjetoCustoPermitidoAoUsuario),
    VERIFICACAO(EmpenhoDeDespesa),
    VERIFICACAO(PrazoMinimoDeVencimento),
    VERIFICACAO(ContaContabilDoPlanoUnificado),
    VERIFICACAO(DistribuicaoDaNota),
    VERIFICACAO(ChaveDoHistorico),
};
#undef VERIFICACAO

std::span<const framework::Verificacao<TF_Titulo_Pagar_Detalhe_Custo>>
TF_Titulo_Pagar_Detalhe_Custo::Verificacoes() {
    return verificacoes_;
}

// Runs before the row is written, so a refusal by one of the checks keeps it from being stored and
// leaves it open for correction.
void TF_Titulo_Pagar_Detalhe_Custo::Q_Custo_Titulo_PagarBeforePost() {
    framework::verificaEmOrdem(Verificacoes(), *this);
}

// Grants of the user that reach the row's commitment (and its cost object).
qint64 TF_Titulo_Pagar_Detalhe_Custo::concessoes(bool doObjeto) const {
    // With doObjeto false the object is bound as null, and the IS NULL test then counts the grants
    // for any cost object of the commitment. A row without an object gives that same wide count
    // even with doObjeto true, so callers test the field first.
    db::Query& c = custo();
    const bool unificado = unificadoDetalhe();
    auto q = consulta(
        unificado
            ? QStringLiteral(
                  "SELECT /*PRG #4044*/ count(*) n FROM vorta_ger.objeto_custo_funcionario ocf"
                  "  JOIN vorta_rh.funcionario fu ON fu.codigo_funcionario = ocf.codigo_funcionario"
                  "  JOIN vorta_ger.objeto_custo o ON o.codigo_objeto_custo = ocf.codigo_objeto_custo"
                  "       AND o.ativo = 1"
                  "  JOIN vorta_fis.conta_contabil_objeto_custo x ON x.codigo_objeto_custo = "
                  "ocf.codigo_objeto_custo"
                  "  JOIN vorta_fis.conta_contabil cc ON cc.codigo_conta_contabil = "
                  "x.codigo_conta_contabil"
                  " WHERE fu.username = upper(session_user) AND cc.conta = CAST(:empenho AS numeric)"
                  "   AND (CAST(:objeto AS numeric) IS NULL OR ocf.codigo_objeto_custo = CAST(:objeto AS "
                  "numeric))")
            : QStringLiteral(
                  "SELECT /*PRG #4044*/ count(*) n FROM vorta_ger.objeto_custo_funcionario ocf"
                  "  JOIN vorta_rh.funcionario fu ON fu.codigo_funcionario = ocf.codigo_funcionario"
                  "  JOIN vorta_ger.empenho_conta e ON e.codigo_objeto_custo = ocf.codigo_objeto_custo"
                  "       AND e.codigo_empenho = CAST(:empenho AS numeric)"
                  "       AND e.codigo_empresa = CAST(:empresa AS numeric)"
                  " WHERE fu.username = upper(session_user)"
                  "   AND (CAST(:objeto AS numeric) IS NULL OR ocf.codigo_objeto_custo = CAST(:objeto AS "
                  "numeric))"));
    q->param(u"empenho").setValue(c.field(u"CODIGO_EMPENHO").value());
    // The unified SQL has no :empresa, since it finds the account by its number alone.
    if (!unificado)
        q->param(u"empresa").setValue(titulo().field(u"CODIGO_EMPRESA").value());
    q->param(u"objeto").setValue(doObjeto ? c.field(u"CODIGO_OBJETO_CUSTO").value() : db::Value());
    q->open();
    // A count returns one row even when nothing matches, so the field is read without testing for
    // an empty result.
    return q->field(u"n").asInteger();
}

// The user's grants, unless billing method C.
void TF_Titulo_Pagar_Detalhe_Custo::EmpenhoPermitidoAoUsuario() {
    // Under this billing method the user's grants are not asked for in this check; the later
    // checks of the table still run.
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).asText() == u"METODO_C")
        return;
    const bool unificado = unificadoDetalhe();
    const qint64 objetosDaConta = possuiObjetoCusto();
    // Without the unified chart a missing grant is refused outright. With it, the refusal comes
    // only for an account with more than one cost object; an account with none or one passes.
    if (concessoes(false) == 0) {
        if (!unificado)
            ui::recusa(QStringLiteral("Empenho Inexistente ou não permitido para o usuário!"));
        else if (objetosDaConta > 1)
            ui::recusa(QStringLiteral("Conta Contábil Inexistente ou não permitida para o usuário!"));
    }
    // The second question is narrower: the user may hold a grant for the commitment through
    // another object and still lack one for the object chosen in this row.
    if (!custo().field(u"CODIGO_OBJETO_CUSTO").isNull() && concessoes(true) == 0) {
        if (unificado && objetosDaConta > 1)
            ui::recusa(QStringLiteral(
                "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a "
                "conta, "
                "verifique no Plano de Contas Unificado, aba Objeto Custo!"));
        else if (!unificado)
            ui::recusa(QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!"));
    }
}

// The commitment registered for the cost object.
void TF_Titulo_Pagar_Detalhe_Custo::EmpenhoDoObjetoCusto() {
    db::Query& c = custo();
    const bool unificado = unificadoDetalhe();
    auto q = consulta(unificado
                          ? QStringLiteral("SELECT 1 FROM vorta_fis.conta_contabil_objeto_custo x"
                                           "  JOIN vorta_fis.conta_contabil cc ON cc.codigo_conta_contabil = "
                                           "x.codigo_conta_contabil"
                                           " WHERE cc.conta = CAST(:empenho AS numeric)"
                                           "   AND x.codigo_objeto_custo = CAST(:objeto AS numeric)")
                          : QStringLiteral("SELECT 1 FROM vorta_ger.empenho_conta e"
                                           "  JOIN vorta_ger.empenho p ON p.codigo_empenho = e.codigo_empenho"
                                           " WHERE e.codigo_empenho = CAST(:empenho AS numeric)"
                                           "   AND e.codigo_empresa = CAST(:empresa AS numeric)"
                                           "   AND e.codigo_objeto_custo = CAST(:objeto AS numeric)"
                                           "   AND p.ativo = 1 AND p.tipo_empenho_financeiro = 1"));
    q->param(u"empenho").setValue(c.field(u"CODIGO_EMPENHO").value());
    if (!unificado)
        q->param(u"empresa").setValue(titulo().field(u"CODIGO_EMPRESA").value());
    const db::Value objeto = c.field(u"CODIGO_OBJETO_CUSTO").value();
    // A row without a cost object is looked up as object 0, so it needs a link stored with 0; a
    // null would match no link.
    q->param(u"objeto").setValue(objeto.isNull() ? db::Value(std::int64_t{0}) : objeto);
    q->open();
    if (!q->isEmpty())
        return;
    // Under the unified chart a missing link matters only when the account has several objects;
    // with none or one the row passes here.
    if (!unificado)
        ui::recusa(QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!"));
    else if (possuiObjetoCusto() > 1)
        ui::recusa(QStringLiteral("Conta Contábil não cadastrada ou não permitida para o objeto de custo!"));
}

// The cost object granted to the user for the commitment.
void TF_Titulo_Pagar_Detalhe_Custo::ObjetoCustoPermitidoAoUsuario() {
    // Has no exemption for the billing method, unlike EmpenhoPermitidoAoUsuario. A row without a
    // cost object passes, and so does an account of the unified chart with at most one object.
    if (!custo().field(u"CODIGO_OBJETO_CUSTO").isNull() && (!unificadoDetalhe() || possuiObjetoCusto() > 1) &&
        concessoes(true) == 0)
        ui::recusa(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"));
}

// An expense or non-operating commitment.
void TF_Titulo_Pagar_Detalhe_Custo::EmpenhoDeDespesa() {
    auto q = consulta(QStringLiteral("SELECT g.tipo FROM vorta_ger.empenho p"
                                     "  JOIN vorta_ger.grupo_empenho g ON g.codigo_grupo_empenho = "
                                     "p.codigo_grupo_empenho"
                                     " WHERE p.codigo_empenho = CAST(:empenho AS numeric)"));
    q->param(u"empenho").setValue(custo().field(u"CODIGO_EMPENHO").value());
    q->open();
    // A commitment that is empty or not found gives an empty type and is refused like one of a
    // wrong group.
    const QString tipo = q->isEmpty() ? QString() : q->field(u"tipo").asText();
    if (tipo != u"D" && tipo != u"I")
        ui::recusa(
            QStringLiteral(
                "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"),
            ui::MsgType::Error);
}

// The shortest term from emission to due date.
void TF_Titulo_Pagar_Detalhe_Custo::PrazoMinimoDeVencimento() {
    db::Query& t = titulo();
    auto p = consulta(QStringLiteral("SELECT /*PRG #4044*/ coalesce(p.dias_minimo_vencimento, 0) minimo,"
                                     "       CAST(:vencimento AS date) - CAST(:emissao AS date) dias"
                                     "  FROM vorta_fin.parametros p WHERE p.codigo_empresa = :local"));
    p->param(u"vencimento").setValue(t.field(u"DATA_VENCIMENTO").value());
    p->param(u"emissao").setValue(t.field(u"DATA_EMISSAO").value());
    p->param(u"local").setValue(t.field(u"CODIGO_EMPRESA_LOCAL").value());
    p->open();
    qint64 minimo = 0;
    qint64 dias = 0;
    // Without parameters for the local company both stay 0, and then a minimum set for the
    // commitment is held against a term of 0 days. A missing date counts as 0 days as well. A
    // settled title has no general minimum.
    if (!p->isEmpty()) {
        minimo = t.field(u"DATA_BAIXA").isNull() ? p->field(u"minimo").asInteger() : 0;
        dias = p->field(u"dias").isNull() ? 0 : p->field(u"dias").asInteger();
    }
    auto e = consulta(QStringLiteral(
        "SELECT /*PRG #4044*/ count(*) n, coalesce(min(e.dias_minimo_vencimento), -1) minimo"
        "  FROM vorta_fin.parametros pa"
        "  JOIN vorta_fin.parametros_empenho e ON e.id_parametro = pa.id_parametro"
        " WHERE pa.codigo_empresa = :empresa AND e.codigo_empenho = CAST(:empenho AS numeric)"));
    e->param(u"empresa").setValue(t.field(u"CODIGO_EMPRESA").value());
    e->param(u"empenho").setValue(custo().field(u"CODIGO_EMPENHO").value());
    e->open();
    // The -1 in the SQL stands for no minimum given, so 0 remains a real setting: with 10 in
    // general and 0 for the commitment, no minimum applies. Several entries give the smallest.
    if (e->field(u"n").asInteger() > 0 && e->field(u"minimo").asInteger() >= 0)
        minimo = e->field(u"minimo").asInteger();
    // Issued on 1 June and due on 6 June is 5 days, too short for a minimum of 10. The release is
    // looked up last, so only for a term that would otherwise be refused; a result other than 0
    // lets the title through.
    if (minimo > 0 && dias < minimo &&
        VerificaLiberacaoVencimento(t.field(u"CODIGO_EMPRESA").asInteger(),
                                    t.field(u"CODIGO_FORNECEDOR").asInteger(),
                                    t.field(u"NUMERO_TITULO").asText(), UsuarioAtual().trimmed().toUpper(),
                                    t.field(u"DATA_VENCIMENTO").asDateTime()) == 0)
        ui::recusa(QStringLiteral("O prazo de vencimento deve ser de no mínimo ") + QString::number(minimo) +
                       QStringLiteral(" dias!"),
                   ui::MsgType::Information);
}

// Unified chart: the account's cost objects and its visibility.
void TF_Titulo_Pagar_Detalhe_Custo::ContaContabilDoPlanoUnificado() {
    // Uses the dialog's copy of the setting, the one FormShow reads.
    if (plano_contas_unificado != 1)
        return;
    db::Query& c = custo();
    // Makes the tests below speak of the row's own account. It may also fill in the single cost
    // object or clear one that does not apply, so the row can change while being checked.
    verifica_conta_contabil(c.field(u"CODIGO_EMPENHO").asInteger());
    // An account that has cost objects requires an active one of its own; a row left without an
    // object matches nothing and is refused.
    if (possuiObjetoCusto() >= 1) {
        auto q = consulta(QStringLiteral("SELECT /*PRG #1754*/ 1 FROM vorta_ger.objeto_custo o"
                                         "  JOIN vorta_fis.conta_contabil_objeto_custo x ON "
                                         "x.codigo_objeto_custo = o.codigo_objeto_custo"
                                         " WHERE o.ativo = 1 AND x.codigo_conta_contabil = :conta AND "
                                         "o.codigo_objeto_custo = :objeto"));
        q->param(u"conta").setValue(Q_ContaContabil->field(u"codigo_conta_contabil").value());
        q->param(u"objeto").setValue(c.field(u"CODIGO_OBJETO_CUSTO").value());
        q->open();
        if (q->isEmpty())
            ui::recusa(
                QStringLiteral(
                    "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
                ui::MsgType::Error);
    }
    if (Q_ContaContabil->isEmpty() || Q_ContaContabil->field(u"possui_centro_custo").asInteger() == 0)
        c.field(u"CODIGO_OBJETO_CUSTO").clear();
    if (!c.field(u"CODIGO_EMPENHO").isNull()) {
        // The lookup's conditions asked once more at posting, so a row whose commitment did not
        // pass through the field's exit is held to the same rule.
        auto q = consulta(QStringLiteral("SELECT 1\n") + filtroEmpenho(true) +
                          QStringLiteral("   AND p.codigo_empenho = :codigo"));
        q->param(u"empresa").setValue(titulo().field(u"CODIGO_EMPRESA").value());
        q->param(u"codigo").setValue(c.field(u"CODIGO_EMPENHO").value());
        q->open();
        if (q->isEmpty())
            ui::recusa(
                QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário "
                               "configurá-la no "
                               "cadastro de Plano de Contas! "),
                ui::MsgType::Error);
    }
}

// An entry invoice's title changes only amounts and notes here.
void TF_Titulo_Pagar_Detalhe_Custo::DistribuicaoDaNota() {
    if (!travadoPelaNota())
        return;
    db::Query& c = custo();
    // Compares the field with the value it had when the row was read, so a commitment typed over
    // with the same code is not a change.
    const auto mudou = [&](const char16_t* nome) {
        const db::Field& f = c.field(nome);
        return f.value().asText() != f.oldValue().asText();
    };
    // An inserted row would add a destination the invoice does not have, so it is refused whatever
    // it holds. Rows generated from the invoice are written by a database procedure, not posted
    // through this query, and do not meet this check.
    if (c.state() == db::Query::State::Insert || mudou(u"CODIGO_EMPENHO") || mudou(u"CODIGO_OBJETO_CUSTO"))
        ui::recusa(
            QStringLiteral(
                "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de "
                "Notas "
                "de Entrada, é necessário ajustar a Distribuição Financeira da Nota!"),
            ui::MsgType::Error);
}

// The history's key follows its code.
void TF_Titulo_Pagar_Detalhe_Custo::ChaveDoHistorico() {
    // Covers a code typed by hand, which the lookup's assignment of the key does not. An emptied
    // code empties the key, so the two do not disagree in the stored row.
    db::Query& c = custo();
    c.field(u"ID_HISTORICO")
        .setValue(c.field(u"CODIGO_HISTORICO").isNull()
                      ? db::Value()
                      : BuscaValor(QStringLiteral("vorta_fis.historico"), QStringLiteral("id_historico"),
                                   QStringLiteral("codigo_historico"), QString(),
                                   c.field(u"CODIGO_HISTORICO").value()));
}

void TF_Titulo_Pagar_Detalhe_Custo::Q_Custo_Titulo_PagarBeforeDelete() {
    // Deleting a row changes the distribution as a new destination would, so for a locked title it
    // is refused whatever the row holds.
    if (travadoPelaNota())
        ui::recusa(
            QStringLiteral(
                "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados "
                "de Notas de Entrada, é necessário ajustar a Distribuição Financeira da Nota!"),
            ui::MsgType::Error);
}

// A tab of the title detail, built with it.
VORTA_FORM(TF_Titulo_Pagar_Detalhe_Custo) {
    // Nothing is created here: opening the titles list is counted on to build the detail and this
    // form with it, after which the global pointer is returned.
    AbreListaTitulos(owner);
    return F_Titulo_Pagar_Detalhe_Custo;
}
