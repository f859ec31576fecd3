/*
 * Lists how a title's value is split over cost objects and accounts, and decides who may change
 * that split. Row edits are held as cached updates and written by the statements of an update
 * object, because the list itself joins several tables. The buttons, the apportionment table field
 * and the totals are built at once, but the grid may come later, so code that touches the grid has
 * to cope with its absence. The account column's caption and the apportionment panel both follow
 * plano_contas_unificado.
 */
#include "PaginaDistribuicao.h"
#include "Montagem.h"
#include "TituloAtual.h"

#include "framework/U_PesquisaGlobal5.h"
#include "payables/Consulta.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "runtime/U_VORTA.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

namespace {

using payables::consulta;
using titulo::config;

} // namespace

TPaginaDistribuicao::TPaginaDistribuicao(QWidget* aba, TituloAtual& atual, ui::PopupMenu* menu)
    : QObject(aba), atual_(atual) {
    // The inner join on empenho leaves out rows without a matching one, while cost object and
    // history are optional. The CASE gives null instead of empty parentheses when there is no cost
    // object; with one, the text reads like "(12) description".
    Q_Custo_Titulo_Pagar = titulo::consulta(
        this, "Q_Custo_Titulo_Pagar",
        {"SELECT /*PRG #4044*/ c.id_custo_titulo_pagar, c.sequencial_titulo_pagar, c.codigo_objeto_custo,",
         "       c.codigo_empenho, c.valor, c.origem, c.observacao, c.id_historico,",
         "       CASE WHEN c.codigo_objeto_custo IS NULL THEN CAST(NULL AS varchar)",
         "            ELSE concat('(', trim(CAST(c.codigo_objeto_custo AS varchar)), ') ', "
         "trim(o.descricao))",
         "       END descricao_objeto_custo,",
         "       concat('(', trim(CAST(c.codigo_empenho AS varchar)), ') ', trim(e.descricao)) "
         "descricao_empenho,",
         "       h.codigo_historico, h.descricao descricao_historico",
         "  FROM vorta_fin.custo_titulo_pagar c",
         "  JOIN vorta_ger.empenho e ON e.codigo_empenho = c.codigo_empenho",
         "  LEFT JOIN vorta_ger.objeto_custo o ON o.codigo_objeto_custo = c.codigo_objeto_custo",
         "  LEFT JOIN vorta_fis.historico h ON h.id_historico = c.id_historico",
         " WHERE c.sequencial_titulo_pagar = :sequencial_titulo_pagar",
         " ORDER BY c.codigo_objeto_custo, c.id_custo_titulo_pagar"});
    // Edits stay in the query until they are applied, so the database and Q_Total_Custo don't see
    // them before that.
    Q_Custo_Titulo_Pagar->setCachedUpdates(true);
    Upd_Custo_Titulo_Pagar = new db::UpdateSql(this);
    Upd_Custo_Titulo_Pagar->setObjectName(QStringLiteral("Upd_Custo_Titulo_Pagar"));
    // The key comes from the row itself, so id_custo_titulo_pagar must be filled before the insert
    // is applied. A null value is stored as 0. The origem column is read by the list but written
    // by neither this statement nor the update.
    Upd_Custo_Titulo_Pagar->insertSql()
        << QStringLiteral("INSERT /*PRG #4044*/ INTO vorta_fin.custo_titulo_pagar (sequencial_titulo_pagar, "
                          "codigo_objeto_custo,"
                          " codigo_empenho, valor, id_custo_titulo_pagar, observacao, id_historico) VALUES"
                          " (:sequencial_titulo_pagar, :codigo_objeto_custo, :codigo_empenho, "
                          "coalesce(CAST(:valor AS numeric), 0),"
                          " :id_custo_titulo_pagar, :observacao, :id_historico)");
    // OLD_ refers to the key as it was read, so the row is found whatever was edited since. The
    // joined descriptions are not written; only the codes are.
    Upd_Custo_Titulo_Pagar->modifySql()
        << QStringLiteral("UPDATE /*PRG #4044*/ vorta_fin.custo_titulo_pagar SET sequencial_titulo_pagar = "
                          ":sequencial_titulo_pagar,"
                          " codigo_objeto_custo = :codigo_objeto_custo, codigo_empenho = :codigo_empenho,"
                          " valor = coalesce(CAST(:valor AS numeric), 0), observacao = :observacao, "
                          "id_historico = :id_historico"
                          " WHERE id_custo_titulo_pagar = CAST(:OLD_id_custo_titulo_pagar AS numeric)");
    Upd_Custo_Titulo_Pagar->deleteSql()
        << QStringLiteral("DELETE /*PRG #4044*/ FROM vorta_fin.custo_titulo_pagar"
                          " WHERE id_custo_titulo_pagar = CAST(:OLD_id_custo_titulo_pagar AS numeric)");
    Q_Custo_Titulo_Pagar->setUpdateObject(Upd_Custo_Titulo_Pagar);
    Q_Custo_Titulo_Pagar->fieldOptions(u"VALOR").displayFormat = QStringLiteral("##,###,##0.00");
    DS_Custo_Titulo_Pagar = new db::DataSource(Q_Custo_Titulo_Pagar, this);
    // For a title of 1000 with rows of 300 and 450 this gives 750 distributed and 250 left. A
    // title without rows returns no record at all rather than zeros, because the join starts from
    // the cost rows.
    Q_Total_Custo = titulo::consulta(
        this, "Q_Total_Custo",
        {"SELECT /*PRG #4044*/ sum(c.valor) valor_distribuido, t.valor - sum(c.valor) a_distribuir",
         "  FROM vorta_fin.custo_titulo_pagar c",
         "  JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = c.sequencial_titulo_pagar",
         " WHERE c.sequencial_titulo_pagar = :sequencial_titulo_pagar", " GROUP BY t.valor"});
    // The widgets must exist before the handlers below are set on them.
    monta(aba, menu);
    // Searching from the field goes through the button's click, so both ways run the same handler.
    Edit2->onSearch = [this] { SpeedButton4->click(); };
    SpeedButton4->onClick = [this] { SpeedButton4Click(); };
    Edit2->onExit = [this] { Edit2Exit(); };
}

void TPaginaDistribuicao::monta(QWidget* aba, ui::PopupMenu* menu) {
    QWidget* p = aba;
    b_adiciona = new ui::SpeedButton(QStringLiteral("A&diciona"), QString(), p);
    b_adiciona->setObjectName(QStringLiteral("b_adiciona"));
    b_modifica = new ui::SpeedButton(QStringLiteral("M&odifica"), QString(), p);
    b_modifica->setObjectName(QStringLiteral("b_modifica"));
    b_exclui = new ui::SpeedButton(QStringLiteral("E&xclui"), QString(), p);
    b_exclui->setObjectName(QStringLiteral("b_exclui"));
    // The grid comes here in the focus order, before the apportionment table.
    titulo::montaAoMostrar(p, [this, p, menu] { montaGrade(p, menu); });
    Panel12 = new ui::Panel(p);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    Edit2 = new ui::Edit(Panel12);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setFixedWidth(60);
    SpeedButton4 =
        titulo::botaoPesquisa(Panel12, "SpeedButton4", QStringLiteral("Pesquisa Tabela de Rateio"));
    SpeedButton5 =
        new ui::SpeedButton(QStringLiteral("Aplica"), QStringLiteral("Aplica a Tabela de Rateio"), Panel12);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    Label44 = titulo::rotulo(Panel12, QString(), "Label44");
    titulo::negrito(Label44);
    auto* r = new QHBoxLayout(Panel12);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(titulo::rotulo(Panel12, QStringLiteral("Tabela")));
    r->addWidget(Edit2);
    r->addWidget(SpeedButton4);
    r->addWidget(SpeedButton5);
    r->addWidget(Label44, 1);
    auto* bs = new QHBoxLayout;
    bs->addWidget(b_adiciona);
    bs->addWidget(b_modifica);
    bs->addWidget(b_exclui);
    bs->addWidget(Panel12, 1);
    bs->addStretch(0);
    L_ValorTituloCusto = titulo::rotulo(p, QString(), "L_ValorTituloCusto");
    L_Distribuido = titulo::rotulo(p, QString(), "L_Distribuido");
    L_A_Distribuir = titulo::rotulo(p, QString(), "L_A_Distribuir");
    auto* totais = new QHBoxLayout;
    // The binding named titulo does not hide the namespace: a name before :: is looked up only
    // among namespaces and types. The captions carry accents, hence fromUtf8.
    for (auto [titulo, valor] :
         {std::pair{"Valor Título", L_ValorTituloCusto}, std::pair{"Distribuído", L_Distribuido},
          std::pair{"A Distribuir", L_A_Distribuir}}) {
        totais->addWidget(titulo::rotulo(p, QString::fromUtf8(titulo)));
        titulo::negrito(valor);
        totais->addWidget(valor);
        totais->addSpacing(24);
    }
    totais->addStretch(1);
    auto* v = new QVBoxLayout(p);
    v->addLayout(bs);
    // Set here only if the grid was already made during this call; otherwise montaGrade inserts it
    // into the finished layout.
    if (DBGrid2)
        v->addWidget(DBGrid2, 1);
    v->addLayout(totais);
}

// Runs either while monta is still at work, when the page has no layout yet, or after it. Only the
// second case places the grid from here.
void TPaginaDistribuicao::montaGrade(QWidget* aba, ui::PopupMenu* menu) {
    DBGrid2 = titulo::grade(aba, "DBGrid2", DS_Custo_Titulo_Pagar,
                            {{"VALOR", "Valor", 110},
                             {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 330},
                             {"DESCRICAO_EMPENHO", "Empenho", 380}});
    ui::setPopupMenu(DBGrid2, menu);
    // Made while the page is laid, the page's layout adds it.
    if (auto* v = qobject_cast<QVBoxLayout*>(aba->layout())) {
        // Position 1 falls between the button row at 0 and the totals, the same place monta would
        // give it.
        v->insertWidget(1, DBGrid2, 1);
        // MostraPlanoContas may have run before the grid existed and skipped the caption, so it is
        // set again now.
        legendaConta();
    }
    // Comes last, so that callbacks waiting for the grid receive it with its columns and menu in
    // place.
    aoMontar_.montou(*DBGrid2);
}

// Lets other code set up the grid without knowing whether it has been built; the pointer passed
// along is the grid as it stands now.
void TPaginaDistribuicao::AoMontarGrade(std::function<void(ui::DBGrid&)> liga) {
    aoMontar_.liga(DBGrid2, std::move(liga));
}

void TPaginaDistribuicao::SpeedButton4Click() {
    Edit2->setFocus();
    const db::Value tabela = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM VORTA_GER.TABELA_RATEIO"),
        1, 2, 1, pgWordSearch, QString());
    // Nothing chosen: the code and description already there are kept.
    if (tabela.isNull())
        return;
    Edit2->setText(tabela.asText());
    // Setting the text does not count as leaving the field, so the description is looked up
    // explicitly.
    Edit2Exit();
}

// Only refreshes the description beside the code. An unknown code blanks the label but stays in
// the field, and the user can still leave it.
void TPaginaDistribuicao::Edit2Exit() {
    const db::Value d =
        BuscaValor(QStringLiteral("vorta_ger.tabela_rateio"), QStringLiteral("descricao"),
                   QStringLiteral("id_tabela_rateio"), QString(), db::Value(Edit2->text().trimmed()));
    Label44->setText(d.isNull() ? QString() : d.asText());
}

// A refusal is made through ui::recusa, not through the result, which is 1 whenever the function
// returns. The tipo value (0 add, 1 change, anything else delete) only picks the verb in the
// message; the tests are the same for all three.
int TPaginaDistribuicao::VerificaPermissaoDistribuicao(int tipo) {
    const QString palavra = tipo == 0   ? QStringLiteral("adicionar")
                            : tipo == 1 ? QStringLiteral("alterar")
                                        : QStringLiteral("excluir");
    // Finds the employee by the database login in upper case, so a username stored in mixed case
    // would not match.
    auto f = consulta(QStringLiteral(
        "SELECT /*PRG #4050*/ permite_excluir_distrib_fin, alterar_distribuicao FROM vorta_rh.funcionario"
        " WHERE username = upper(session_user)"));
    f->open();
    // Without an employee row nobody may touch the distribution.
    if (f->isEmpty() || f->field(u"permite_excluir_distrib_fin").asInteger() == 0)
        ui::recusa(QStringLiteral("Usuário não possui permissão para ") + palavra +
                       QStringLiteral(" a Distribuição Financeira !"),
                   ui::MsgType::Information);
    db::Query& q = atual_.titulo();
    const QString situacao = q.field(u"SITUACAO_APROVACAO").asText();
    // A second barrier for titles with status A or V, used only when the configuration turns
    // payment approval on. With status V, an origin other than P and alterar_distribuicao at 0,
    // the change is refused; with origin P or the flag at 1 it passes.
    if (config("APROVACAO_PAGAMENTO") == u"1" && (situacao == u"A" || situacao == u"V") &&
        q.field(u"ORIGEM").asText() != u"P" && f->field(u"alterar_distribuicao").asInteger() == 0)
        ui::recusa(QStringLiteral("Usuário não possui permissão para ") + palavra +
                       QStringLiteral(" a Distribuição Financeira de Títulos Aprovados ou Vistados !"),
                   ui::MsgType::Information);
    return 1;
}

// The panel exists from construction and can be switched directly, while the caption has to wait
// if the grid is not there yet.
void TPaginaDistribuicao::MostraPlanoContas() {
    Panel12->setVisible(plano_contas_unificado == 1);
    legendaConta();
}

void TPaginaDistribuicao::legendaConta() {
    if (!DBGrid2)
        return;
    // Index 2 counts from zero and is the DESCRICAO_EMPENHO column, so reordering the columns in
    // montaGrade means changing it here. The column is edited as a copy and has to be put back.
    ui::GridColumn c = DBGrid2->column(2);
    c.caption = plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
    DBGrid2->setColumn(2, c);
}
