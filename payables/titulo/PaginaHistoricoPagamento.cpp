/*
 * Shows how one title payable was settled: a grid of payments and reversals, a summary by currency
 * below it, and a printout of both. CarregaBaixas runs the list query and sets the open balance;
 * AbreResumo finds the title's foreign payment currencies and passes them to the query of the
 * totals; LegendasMoeda reads the currency symbols and decides which summary rows show. The
 * methods share the open queries and the labels, which the printout reads back.
 * SomaBaixasSemModalidade reuses the list query under a filter, so it changes what the list holds.
 */
#include "PaginaHistoricoPagamento.h"
#include "Montagem.h"
#include "TituloAtual.h"

#include "framework/RelatorioPadrao.h"
#include "framework/U_Preview.h"
#include "framework/U_Relatorio_Default.h"
#include "payables/Consulta.h"
#include "platform/db/DataSource.h"
#include "platform/db/Format.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "runtime/U_VORTA.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>
#include <utility>
#include <vector>

namespace {

using titulo::consulta;
using titulo::negrito;

// The title's payment currencies other than the national one, in the order
// they were first paid (by bank movement).
const char* const moedasPagamento =
    "  LEFT JOIN LATERAL (SELECT count(*) conta_moeda_internacional,\n"
    "                            max(CASE WHEN m.n = 1 THEN m.moeda_pagamento END) moeda_internacional1,\n"
    "                            max(CASE WHEN m.n = 2 THEN m.moeda_pagamento END) moeda_internacional2\n"
    "                       FROM (SELECT p.moeda_pagamento,\n"
    "                                    row_number() OVER (ORDER BY min(p.sequencial_movimento_bancario),\n"
    "                                                                min(p.id_pagamento_titulo)) n\n"
    "                               FROM vorta_fin.pagamento_titulo p\n"
    "                              WHERE p.sequencial_titulo_pagar = :sequencial_titulo_pagar\n"
    "                                AND p.moeda_pagamento <> c.moeda_nacional\n"
    "                              GROUP BY p.moeda_pagamento) m) q ON TRUE\n";

QString config(const char* coluna) {
    return LeConfiguracao(QString::fromLatin1(coluna)).asText();
}

// A foreign title: its index is not the configuration's national currency.
bool estrangeiro(const db::Value& indice) {
    // A title without an index counts as national. Both sides are compared as text, so the
    // configuration's column and the title's index have to render the same code alike.
    return !indice.isNull() && indice.asText() != config("MOEDA_NACIONAL");
}

} // namespace

TPaginaHistoricoPagamento::TPaginaHistoricoPagamento(QWidget* aba, TituloAtual& atual, db::DataSource* fonte)
    : QObject(aba), aba_(aba), atual_(atual) {
    // The queries come first because montaResumo binds its texts to DS_Resumo and montaGrade the
    // grid to DSQ_Baixa. liga comes last because it hooks the button and menu item that monta
    // makes, and saves the text of Q_Baixa.
    consultas();
    monta(fonte);
    liga();
}

void TPaginaHistoricoPagamento::consultas() {
    // Four sources make up the list: the title's direct payments, invoice payments, pending
    // workflow payments, and reversals. The union matches them by position, so a column added to
    // one branch must be added to the others at the same place; the first branch names them. A
    // reversal yields two rows through VALUES (0), (1): the reversed movement with estorno 0 and
    // the generated one with estorno 1. In valor_liquidado a reversal of 100.00 thus adds 100.00
    // and takes it away again, and pending rows count as zero.
    Q_Baixa = consulta(
        this, "Q_Baixa",
        {"SELECT /*PRG #4044*/ x.*,",
         "       sum(CASE WHEN x.situacao = 'Aprovado'",
         "                THEN CASE WHEN x.estorno = 1 THEN -x.valor_liquido ELSE x.valor_liquido END",
         "                ELSE 0 END) OVER () valor_liquidado,",
         "       CASE WHEN t.codigo_indice <> c.moeda_nacional",
         "            THEN (t.valor - "
         "round(vorta_fin_pkg_titulo_pagar.valor_liquidado(t.sequencial_titulo_pagar,",
         "                  CAST(:HOJE AS timestamp), t.codigo_indice), 2))",
         "                 * vorta_fin.valor_indice(t.codigo_indice, CAST(:HOJE AS timestamp))",
         "            ELSE vorta_fin_pkg_titulo_pagar.valor_aberto(CAST(:sequencial AS numeric)) END "
         "valor_aberto",
         "  FROM (SELECT 0 estorno, 'Aprovado' situacao, p.data_pagamento data, p.codigo_tipo_baixa,",
         "               p.usuario, p.data_criacao, coalesce(ag.codigo_banco, p.codigo_banco) codigo_banco,",
         "               ag.numero_agencia codigo_agencia, coalesce(cc.numero_conta, '0') numero_conta,",
         "               concat('(', coalesce(m.especie, e.codigo_especie), ') ',",
         "                      coalesce(p.documento, m.documento, t.numero_titulo)) documento,",
         "               coalesce(p.acrescimo1, 0) + coalesce(p.acrescimo2, 0) acrescimos,",
         "               coalesce(p.desconto1, 0) + coalesce(p.desconto2, 0) descontos,",
         "               p.valor_liquido, coalesce(p.valor_bruto, p.valor_liquido) valor_bruto,",
         "               t.desconto_diario, CASE WHEN m.situacao = 'C' THEN '*' END conciliado, i.cifra,",
         "               coalesce(p.valor_cotacao, 0) valor_cotacao, p.observacao",
         "          FROM vorta_fin.pagamento_titulo p",
         "          JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar",
         "          JOIN vorta_fin.especie_titulo e ON e.sequencial_especie_titulo = "
         "t.sequencial_especie_titulo",
         "          CROSS JOIN vorta.config_vorta cf",
         "          LEFT JOIN vorta_fin.movimento_bancario m",
         "                 ON m.sequencial_movimento_bancario = p.sequencial_movimento_bancario",
         "          LEFT JOIN vorta_fin.conta_corrente cc ON cc.sequencial_conta_corrente = "
         "m.sequencial_conta_corrente",
         "          LEFT JOIN vorta_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia",
         "          LEFT JOIN vorta_fin.indice i ON i.codigo_indice = coalesce(p.moeda_pagamento, "
         "cf.moeda_nacional)",
         "         WHERE p.sequencial_titulo_pagar = :sequencial",
         "/*FILTRO*/",
         "        UNION ALL",
         "        SELECT 0, 'Aprovado', f.data, f.codigo_tipo_baixa, f.usuario, f.data_criacao, NULL, NULL, "
         "NULL,",
         "               CASE WHEN d.numero_nota_saida IS NOT NULL THEN concat('(DEV-NF: ', "
         "d.numero_nota_saida, ')')",
         "                    ELSE concat('(', e.codigo_especie, ') ', t.numero_titulo) END,",
         "               coalesce(f.acrescimo, 0), coalesce(f.desconto, 0), f.valor_liquido, f.valor_bruto,",
         "               t.desconto_diario, NULL, i.cifra, 0, NULL",
         "          FROM vorta_fin.pagamento_fatura f",
         "          JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = f.sequencial_titulo_pagar",
         "          JOIN vorta_fin.especie_titulo e ON e.sequencial_especie_titulo = "
         "t.sequencial_especie_titulo",
         "          CROSS JOIN vorta.config_vorta cf",
         "          LEFT JOIN vorta_fin.pagamento_fatura_devolucao d ON d.id_pagamento_fatura = "
         "f.id_pagamento_fatura",
         "          LEFT JOIN vorta_fin.indice i ON i.codigo_indice = CASE WHEN t.codigo_indice = "
         "cf.moeda_estrangeira1",
         "                                                  THEN t.codigo_indice ELSE cf.moeda_nacional END",
         "         WHERE f.sequencial_titulo_pagar = :sequencial",
         "        UNION ALL",
         "        SELECT 0, 'Aguardando Aprovação', w.data, w.codigo_tipo_baixa, w.usuario, w.data_criacao,",
         "               NULL, NULL, NULL, concat('(', e.codigo_especie, ') ', t.numero_titulo),",
         "               coalesce(w.acrescimo, 0), coalesce(w.desconto, 0), w.valor_liquido, w.valor_bruto,",
         "               t.desconto_diario, NULL, i.cifra, 0, NULL",
         "          FROM vorta_ger.pagamento_fatura_wf w",
         "          JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = w.sequencial_titulo_pagar",
         "          JOIN vorta_fin.especie_titulo e ON e.sequencial_especie_titulo = "
         "t.sequencial_especie_titulo",
         "          LEFT JOIN vorta_fin.indice i ON i.codigo_indice = t.codigo_indice",
         "         WHERE w.sequencial_titulo_pagar = :sequencial AND w.situacao = 'P'",
         "        UNION ALL",
         "        SELECT s.estorno, 'Aprovado', m.data, r.codigo_tipo_baixa, ep.usuario, ep.data_criacao,",
         "               ag.codigo_banco, ag.numero_agencia, coalesce(cc.numero_conta, '0'),",
         "               concat('(', coalesce(m.especie, e.codigo_especie), ') ', coalesce(m.documento, "
         "t.numero_titulo)),",
         "               coalesce(r.acrescimos, 0), coalesce(r.descontos, 0), r.valor_liquido, "
         "r.valor_bruto,",
         "               t.desconto_diario, CASE WHEN m.situacao = 'C' THEN '*' END, i.cifra, 0, NULL",
         "          FROM vorta_fin.estorno_pagamento_titulo r",
         "          JOIN vorta_fin.estorno_pagamento ep ON ep.id_estorno_pagamento = r.id_estorno_pagamento",
         "          JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = r.sequencial_titulo_pagar",
         "          JOIN vorta_fin.especie_titulo e ON e.sequencial_especie_titulo = "
         "t.sequencial_especie_titulo",
         "          CROSS JOIN vorta.config_vorta cf",
         "          CROSS JOIN (VALUES (0), (1)) s (estorno)",
         "          JOIN vorta_fin.movimento_bancario m ON m.sequencial_movimento_bancario =",
         "               CASE s.estorno WHEN 0 THEN r.id_movimento_estornado ELSE r.id_movimento_gerado END",
         "          LEFT JOIN vorta_fin.conta_corrente cc ON cc.sequencial_conta_corrente = "
         "m.sequencial_conta_corrente",
         "          LEFT JOIN vorta_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia",
         "          LEFT JOIN vorta_fin.indice i ON i.codigo_indice = coalesce(r.moeda_pagamento, "
         "cf.moeda_nacional)",
         "         WHERE r.sequencial_titulo_pagar = :sequencial) x",
         "  JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = :sequencial",
         "  CROSS JOIN vorta.config_vorta c",
         " ORDER BY x.data, x.data_criacao, x.estorno"});
    DSQ_Baixa = new db::DataSource(Q_Baixa, this);
    // moedasPagamento refers to the configuration by the alias c, so a statement that includes it
    // must use that alias and supply :sequencial_titulo_pagar. It ranks the foreign currencies by
    // their lowest bank movement: with currency 3 first paid on movement 10 and currency 2 on
    // movement 15, moeda_internacional1 is 3 and moeda_internacional2 is 2. A third currency
    // raises the count but has no column. Payments without a currency drop out, since a null
    // doesn't satisfy the comparison.
    Q_ConfigVorta = consulta(this, "Q_ConfigVorta",
                             {"SELECT /*PRG #4044*/ coalesce(q.conta_moeda_internacional, 0) "
                              "conta_moeda_internacional,",
                              "       q.moeda_internacional1, q.moeda_internacional2",
                              "  FROM vorta.config_vorta c", moedasPagamento});
    // Splits the settled amounts by currency, a payment without a currency counting as national.
    // When the first currency parameter is null, valor_liquidado1_e falls back to
    // moeda_estrangeira1; when the second is null, nothing matches it and the total is zero. The
    // left join ON TRUE keeps the configuration's row when the title has no payments, so the sums
    // come out as 0 instead of an empty result.
    Q_Resumo = consulta(
        this, "Q_Resumo",
        {"SELECT /*PRG #4044*/ coalesce(sum(CASE WHEN x.moeda = c.moeda_nacional THEN x.valor END), 0) "
         "valor_liquidado_n,",
         "       coalesce(sum(CASE WHEN x.moeda = coalesce(CAST(:moeda_internacional1 AS numeric), "
         "c.moeda_estrangeira1)",
         "                         THEN x.valor END), 0) valor_liquidado1_e,",
         "       coalesce(sum(CASE WHEN x.moeda = CAST(:moeda_internacional2 AS numeric) THEN x.valor END), "
         "0)",
         "         valor_liquidado2_e", "  FROM vorta.config_vorta c",
         "  LEFT JOIN (SELECT coalesce(p.moeda_pagamento, cf.moeda_nacional) moeda, p.valor_liquido valor",
         "               FROM vorta_fin.pagamento_titulo p CROSS JOIN vorta.config_vorta cf",
         "              WHERE p.sequencial_titulo_pagar = :sequencial", "             UNION ALL",
         "             SELECT CASE WHEN t.codigo_indice = cf.moeda_estrangeira1 THEN t.codigo_indice",
         "                         ELSE cf.moeda_nacional END, f.valor_liquido",
         "               FROM vorta_fin.pagamento_fatura f",
         "               JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = "
         "f.sequencial_titulo_pagar",
         "               CROSS JOIN vorta.config_vorta cf",
         "              WHERE f.sequencial_titulo_pagar = :sequencial) x ON TRUE"});
    DS_Resumo = new db::DataSource(Q_Resumo, this);
    // The left joins let a missing index leave its symbol null without losing the row.
    // LegendasMoeda tests those nulls to choose which foreign rows to show.
    Q_Cifras = consulta(
        this, "Q_Cifras",
        {"SELECT /*PRG #4044*/ n.cifra cifra_nacional, e1.cifra cifra_estrangeira1,",
         "       coalesce(q.conta_moeda_internacional, 0) conta_moeda_internacional,",
         "       i1.cifra cifra_internacional1, i2.cifra cifra_internacional2", "  FROM vorta.config_vorta c",
         "  LEFT JOIN vorta_fin.indice n ON n.codigo_indice = c.moeda_nacional",
         "  LEFT JOIN vorta_fin.indice e1 ON e1.codigo_indice = c.moeda_estrangeira1", moedasPagamento,
         "  LEFT JOIN vorta_fin.indice i1 ON i1.codigo_indice = q.moeda_internacional1",
         "  LEFT JOIN vorta_fin.indice i2 ON i2.codigo_indice = q.moeda_internacional2"});
}

void TPaginaHistoricoPagamento::monta(db::DataSource* fonte) {
    QWidget* p = aba_;
    PopupMenu5 = titulo::menu(p, "PopupMenu5");
    MenuItem6 =
        PopupMenu5->addItem(QStringLiteral("MenuItem6"), QStringLiteral("Imprime"), QStringLiteral("Ctrl+P"));
    // The grid comes first in the focus order.
    titulo::montaAoMostrar(p, [this] { montaGrade(); });
    b_imprimir = titulo::botao(p, "b_imprimir", QStringLiteral("Im&prime"),
                               QStringLiteral("Imprime Histórico Pagamento"));

    // Panel3 has to exist before montaResumo, which makes the four currency panels as its
    // children. The height of 110 is only the start; LegendasMoeda sets it again by the number of
    // foreign rows.
    Panel3 = new ui::Panel(p);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(110);
    montaResumo(fonte);

    titulo::botoesSobre(p, {b_imprimir}, DBGrid1)->addWidget(Panel3);
}

// The list of settlements, between the print button and the summary; a
// reversal reads red.
void TPaginaHistoricoPagamento::montaGrade() {
    DBGrid1 = titulo::grade(aba_, "DBGrid1", DSQ_Baixa,
                            {{"CONCILIADO", "Conc."},
                             {"DATA", "Data"},
                             {"CODIGO_TIPO_BAIXA", "Tipo"},
                             {"CIFRA", "Moeda"},
                             {"VALOR_BRUTO", "Bruto"},
                             {"ACRESCIMOS", "Acréscimos"},
                             {"DESCONTOS", "Descontos"},
                             {"VALOR_LIQUIDO", "Líquido"},
                             {"VALOR_COTACAO", "Cotação"},
                             {"CODIGO_BANCO", "Banco"},
                             {"CODIGO_AGENCIA", "Agência"},
                             {"NUMERO_CONTA", "Conta"},
                             {"SITUACAO", "Situação"},
                             {"DOCUMENTO", "Documento"},
                             {"OBSERVACAO", "Observações"},
                             {"USUARIO", "Usuário"},
                             {"DATA_CRIACAO", "Data Criação"}});
    ui::setPopupMenu(DBGrid1, PopupMenu5);
    // Answers only for the text colour and returns an empty variant for the other roles, which
    // leaves them as they are. The query is checked because reabreBaixas closes it while the grid
    // stays bound.
    DBGrid1->dataModel().cellStyle = [this](int row, int, int role) -> QVariant {
        if (role != Qt::ForegroundRole || !Q_Baixa->isOpen())
            return {};
        const db::Value estorno = Q_Baixa->valueAt(row, Q_Baixa->field(u"ESTORNO").index());
        return !estorno.isNull() && estorno.asInteger() == 1 ? QVariant(QColor(Qt::red)) : QVariant();
    };
    // Made while the page is laid, the page's layout takes it.
    if (auto* v = qobject_cast<QVBoxLayout*>(aba_->layout()))
        v->insertWidget(1, DBGrid1, 1);
}

// The summary below the list: the legend, the national column, the quotation
// and the foreign column.
void TPaginaHistoricoPagamento::montaResumo(db::DataSource* fonte) {
    const auto painel = [&](const char* nome) {
        auto* x = new ui::Panel(Panel3);
        x->setObjectName(QString::fromLatin1(nome));
        return x;
    };
    const auto texto = [](QWidget* pai, const char* nome, db::DataSource* origem, const char* campo) {
        auto* t = new ui::DBText(pai);
        t->setObjectName(QString::fromLatin1(nome));
        t->setDataSource(origem);
        t->setDataField(QString::fromLatin1(campo));
        return t;
    };
    pnlLegenda = painel("pnlLegenda");
    pnlNacional = painel("pnlNacional");
    pnlCotacao = painel("pnlCotacao");
    pnlEstrangeira = painel("pnlEstrangeira");
    // The legend column carries the row captions.
    auto* lg = new QGridLayout(pnlLegenda);
    lg->setContentsMargins(4, 2, 4, 2);
    lg->setVerticalSpacing(1);
    auto* legenda = titulo::rotulo(pnlLegenda, QStringLiteral("Legenda"));
    negrito(legenda, Qt::black);
    auto* liquidacao = titulo::rotulo(pnlLegenda, QStringLiteral("Liquidação"));
    auto* estorno = titulo::rotulo(pnlLegenda, QStringLiteral("Estorno"));
    // The red matches the colour montaGrade gives to rows with estorno 1, so the two have to
    // change together.
    negrito(estorno, Qt::red);
    lg->addWidget(legenda, 0, 0);
    lg->addWidget(liquidacao, 1, 0);
    lg->addWidget(estorno, 2, 0);
    lg->setRowStretch(3, 1);

    lbMoedaNacional = titulo::rotulo(pnlNacional, QStringLiteral("Moeda Nacional"), "lbMoedaNacional");
    negrito(lbMoedaNacional, Qt::black);
    Label_Original = titulo::rotulo(pnlNacional, QStringLiteral("Original"), "Label_Original");
    Label_Atualizado = titulo::rotulo(pnlNacional, QStringLiteral("Atualizado"), "Label_Atualizado");
    LbNacional = titulo::rotulo(pnlNacional, QStringLiteral("Liquidado"), "LbNacional");
    LbEstrangeira1 = titulo::rotulo(pnlNacional, QStringLiteral("Liquidado"), "LbEstrangeira1");
    LbEstrangeira2 = titulo::rotulo(pnlNacional, QStringLiteral("Liquidado"), "LbEstrangeira2");
    Label42 = titulo::rotulo(pnlNacional, QStringLiteral("Em Aberto"), "Label42");
    negrito(Label42, Qt::black);
    txtOriginalN = texto(pnlNacional, "txtOriginalN", fonte, "VALOR_TITULO");
    txtAtualizadoN = texto(pnlNacional, "txtAtualizadoN", fonte, "VALOR_ATUALIZADO");
    txtLiquidadoN = texto(pnlNacional, "txtLiquidadoN", DS_Resumo, "valor_liquidado_n");
    txtLiquidado1N = texto(pnlNacional, "txtLiquidado1N", DS_Resumo, "valor_liquidado1_e");
    txtLiquidado2N = texto(pnlNacional, "txtLiquidado2N", DS_Resumo, "valor_liquidado2_e");
    // A plain label, since CarregaBaixas picks the open balance from one of two queries and
    // formats it itself.
    txtAbertoN = titulo::rotulo(pnlNacional, QString(), "txtAbertoN");
    negrito(txtAbertoN, Qt::black);
    auto* ng = new QGridLayout(pnlNacional);
    ng->setContentsMargins(4, 2, 4, 2);
    ng->setVerticalSpacing(1);
    ng->addWidget(lbMoedaNacional, 0, 0, 1, 2);
    // Caption and value share a row, so hiding both lets the grid layout close the gap. The six
    // pairs fill rows 1 to 6, below the heading in row 0 that spans both columns.
    const std::pair<ui::Label*, QWidget*> nacionais[] = {
        {Label_Original, txtOriginalN},   {Label_Atualizado, txtAtualizadoN}, {LbNacional, txtLiquidadoN},
        {LbEstrangeira1, txtLiquidado1N}, {LbEstrangeira2, txtLiquidado2N},   {Label42, txtAbertoN}};
    int nr = 1;
    for (const auto& [l, v] : nacionais) {
        ng->addWidget(l, nr, 0);
        ng->addWidget(v, nr, 1, Qt::AlignRight);
        ++nr;
    }

    lbCotacao = titulo::rotulo(pnlCotacao, QStringLiteral("Cotação"), "lbCotacao");
    negrito(lbCotacao, Qt::black);
    txtOriginalC = texto(pnlCotacao, "txtOriginalC", fonte, "VALOR_CAMBIO");
    txtAtualizadoC = texto(pnlCotacao, "txtAtualizadoC", fonte, "COTACAO_HOJE");
    txtAbertoC = texto(pnlCotacao, "txtAbertoC", fonte, "COTACAO_HOJE");
    auto* cg = new QVBoxLayout(pnlCotacao);
    cg->setContentsMargins(4, 2, 4, 2);
    cg->setSpacing(1);
    for (QWidget* w : std::initializer_list<QWidget*>{lbCotacao, txtOriginalC, txtAtualizadoC})
        cg->addWidget(w, 0, Qt::AlignRight);
    cg->addStretch(1);
    cg->addWidget(txtAbertoC, 0, Qt::AlignRight);

    lbMoedaEstrangeira = titulo::rotulo(pnlEstrangeira, QStringLiteral("U$"), "lbMoedaEstrangeira");
    negrito(lbMoedaEstrangeira, Qt::black);
    txtOriginalE = texto(pnlEstrangeira, "txtOriginalE", fonte, "VALOR_TOTAL");
    txtAtualizadoE = texto(pnlEstrangeira, "txtAtualizadoE", fonte, "VALOR_ATUALIZADO_DOLAR");
    txtLiquidadoE = texto(pnlEstrangeira, "txtLiquidadoE", fonte, "VALOR_LIQUIDO_DOLAR");
    txtLiquidado1E = texto(pnlEstrangeira, "txtLiquidado1E", fonte, "VALOR_LIQUIDO_DOLAR");
    txtLiquidado2E = texto(pnlEstrangeira, "txtLiquidado2E", fonte, "VALOR_LIQUIDO_DOLAR");
    txtAbertoE = texto(pnlEstrangeira, "txtAbertoE", fonte, "VALOR_ATUALIZADO_DOLAR");
    auto* eg = new QVBoxLayout(pnlEstrangeira);
    eg->setContentsMargins(4, 2, 4, 2);
    eg->setSpacing(1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lbMoedaEstrangeira, txtOriginalE, txtAtualizadoE, txtLiquidadoE,
                                         txtLiquidado1E, txtLiquidado2E, txtAbertoE})
        eg->addWidget(w, 0, Qt::AlignRight);

    auto* resumo = new QHBoxLayout(Panel3);
    resumo->setContentsMargins(0, 0, 0, 0);
    resumo->addWidget(pnlLegenda);
    // The stretches 3, 1 and 1 share the width left by the legend; on a national title the last
    // two panels are hidden and this one takes the whole of it.
    resumo->addWidget(pnlNacional, 3);
    resumo->addWidget(pnlCotacao, 1);
    resumo->addWidget(pnlEstrangeira, 1);
}

void TPaginaHistoricoPagamento::liga() {
    // Keeps the statement with its filter marker still in it, before anything replaces the marker.
    // reabreBaixas starts from this copy on each run.
    sql_baixa = Q_Baixa->sql().text();
    b_imprimir->onClick = [this] { b_imprimirClick(); };
    // The menu item and its Ctrl+P go through the button, so they do nothing while CarregaBaixas
    // has it disabled for an empty list.
    MenuItem6->onClick = [this] {
        if (b_imprimir->isEnabled())
            b_imprimir->click();
    };
    // The formats are set in afterOpen, so they are in place when AbreResumo calls
    // titulo::mostraFormatos after opening the query.
    Q_Resumo->afterOpen = [](db::Query& q) {
        for (const char* c : {"valor_liquidado_n", "valor_liquidado1_e", "valor_liquidado2_e"})
            q.fieldOptions(QString::fromLatin1(c)).displayFormat = QStringLiteral(",0.00");
    };
    Q_Baixa->afterOpen = [](db::Query& q) {
        for (const char* c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO",
                              "VALOR_ABERTO", "VALOR_COTACAO", "VALOR_LIQUIDADO"})
            q.fieldOptions(QString::fromLatin1(c)).displayFormat = QStringLiteral("##,###,##0.00");
    };
}

// Reading ------------------------------------------------------------------------------------

void TPaginaHistoricoPagamento::reabreBaixas(const QString& filtro) {
    // Runs the list query from its saved text, with an optional condition on the title's direct
    // payments. The condition must start with AND, as it is put in after an existing WHERE, and it
    // uses that branch's alias p for pagamento_titulo. Without a filter the marker stays and is
    // just an SQL comment.
    Q_Baixa->close();
    // Going back to the saved text drops the condition of an earlier call; otherwise the marker
    // would already be gone and the old filter would still apply.
    Q_Baixa->sql().setText(sql_baixa);
    if (!filtro.isEmpty())
        SubstituiTextoSQL(*Q_Baixa, QStringLiteral("/*FILTRO*/"), filtro);
    Q_Baixa->param(u"sequencial").setValue(atual_.titulo().field(u"SEQUENCIAL_TITULO_PAGAR").value());
    // Only the date counts: 14:35 becomes 00:00 of the same day, so runs on one day work out the
    // quotation and the settled amount as of the same moment.
    Q_Baixa->param(u"HOJE").setDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    Q_Baixa->open();
}

// Reloads the list for the current title, without a filter, and sets the print button and the open
// balance from it. It also brings the full list back after SomaBaixasSemModalidade.
void TPaginaHistoricoPagamento::CarregaBaixas() {
    db::Query& titulo = atual_.titulo();
    reabreBaixas(QString());
    titulo::mostraFormatos(*Q_Baixa);
    b_imprimir->setEnabled(!Q_Baixa->isEmpty());
    // VALOR_ABERTO depends on the title alone, so each row carries the same figure and the current
    // one will do. For a foreign title of 1,000.00 with 400.00 settled and a quotation of 5 today,
    // it is (1,000 - 400) * 5 = 3,000.00. With no rows there is nowhere to read it, and the
    // title's updated value is shown as the open balance.
    const db::Field& aberto =
        Q_Baixa->isEmpty() ? titulo.field(u"VALOR_ATUALIZADO") : Q_Baixa->field(u"VALOR_ABERTO");
    txtAbertoN->setText(
        aberto.isNull() ? QString() : db::formatNumber(QStringLiteral("##,###,##0.00"), aberto.asDecimal()));
}

// Adds the gross amounts, with reversals subtracted. The filter narrows only the title's direct
// payments to those without a modality; invoice, pending and reversal rows come in as before. Rows
// of 100.00 and 50.00 and a reversal pair of 30.00 give 100 + 50 + 30 - 30 = 150.00. Q_Baixa stays
// open on the filtered rows, so CarregaBaixas has to run afterwards to show the whole list again.
db::Decimal TPaginaHistoricoPagamento::SomaBaixasSemModalidade() {
    reabreBaixas(QStringLiteral("AND p.id_titulo_pagar_modalidade is null"));
    db::Decimal soma;
    const int estorno = Q_Baixa->field(u"ESTORNO").index();
    const int bruto = Q_Baixa->field(u"VALOR_BRUTO").index();
    for (int r = 0; r < Q_Baixa->recordCount(); ++r) {
        const db::Value v = Q_Baixa->valueAt(r, bruto);
        const db::Decimal d = v.isNull() ? db::Decimal() : v.asDecimal();
        soma = Q_Baixa->valueAt(r, estorno).asInteger() == 0 ? soma + d : soma - d;
    }
    return soma;
}

void TPaginaHistoricoPagamento::AbreResumo(const db::Value& chave) {
    // Q_ConfigVorta has to be opened first, as its two currencies are parameters of Q_Resumo. For
    // a title paid only in the national currency both are null, and Q_Resumo then applies its own
    // fallbacks.
    titulo::abre(Q_ConfigVorta, "sequencial_titulo_pagar", chave);
    Q_Resumo->close();
    Q_Resumo->param(u"sequencial").setValue(chave);
    Q_Resumo->param(u"moeda_internacional1").setValue(Q_ConfigVorta->field(u"moeda_internacional1").value());
    Q_Resumo->param(u"moeda_internacional2").setValue(Q_ConfigVorta->field(u"moeda_internacional2").value());
    Q_Resumo->open();
    titulo::mostraFormatos(*Q_Resumo);
}

// Returns an empty text when no index has the code. A new query is run on each call, so
// LegendasMoeda and Mostra ask only for foreign titles.
QString TPaginaHistoricoPagamento::BuscaCifraMoeda(const db::Value& indice) {
    auto c = payables::consulta(QStringLiteral(
        "SELECT CIFRA FROM VORTA_FIN.INDICE WHERE CODIGO_INDICE = CAST(:CODIGO_MOEDA AS numeric)"));
    c->param(u"CODIGO_MOEDA").setValue(indice);
    c->open();
    return c->isEmpty() ? QString() : c->fieldAt(0).asText();
}

// Captions and columns -----------------------------------------------------------------------

void TPaginaHistoricoPagamento::PaineisMoeda() {
    const bool estrangeira = estrangeiro(atual_.titulo().field(u"CODIGO_INDICE").value());
    pnlLegenda->setVisible(true);
    pnlNacional->setVisible(true);
    pnlCotacao->setVisible(estrangeira);
    pnlEstrangeira->setVisible(estrangeira);
}

// Puts the currency symbols into the captions and chooses the foreign rows. The base captions are
// written first because the code below appends to them: without that, a second call would show the
// symbol twice, as in "Liquidado (U$)  (U$) ".
void TPaginaHistoricoPagamento::LegendasMoeda() {
    db::Query& q = atual_.titulo();
    lbMoedaNacional->setText(QStringLiteral("Moeda Nacional"));
    LbNacional->setText(QStringLiteral("Liquidado"));
    LbEstrangeira1->setText(QStringLiteral("Liquidado"));
    LbEstrangeira2->setText(QStringLiteral("Liquidado"));
    titulo::abre(Q_Cifras, "sequencial_titulo_pagar", q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    const auto linha = [this](int n, bool visivel) {
        const std::pair<ui::Label*, std::pair<QWidget*, QWidget*>> linhas[] = {
            {LbEstrangeira1, {txtLiquidado1N, txtLiquidado1E}},
            {LbEstrangeira2, {txtLiquidado2N, txtLiquidado2E}}};
        const auto& [l, vs] = linhas[n];
        l->setVisible(visivel);
        vs.first->setVisible(visivel);
        vs.second->setVisible(visivel);
    };
    // This is empty only if config_vorta has no row, since the left joins can't remove one. No
    // symbol is known then, so both foreign rows go and the panel shrinks to the height for none.
    if (Q_Cifras->isEmpty()) {
        linha(0, false);
        linha(1, false);
        Panel3->setFixedHeight(83);
        return;
    }
    lbMoedaNacional->setText(lbMoedaNacional->text() + QStringLiteral(" (") +
                             Q_Cifras->field(u"cifra_nacional").asText() + QStringLiteral(") "));
    lbMoedaEstrangeira->setText(q.field(u"CIFRA").asText());
    PaineisMoeda();
    const db::Value indice = q.field(u"CODIGO_INDICE").value();
    if (estrangeiro(indice))
        lbMoedaEstrangeira->setText(BuscaCifraMoeda(indice));
    const db::Field& e1 = Q_Cifras->field(u"cifra_estrangeira1");
    const db::Field& i1 = Q_Cifras->field(u"cifra_internacional1");
    const db::Field& i2 = Q_Cifras->field(u"cifra_internacional2");
    const qint64 conta = Q_Cifras->field(u"conta_moeda_internacional").asInteger();
    // With no payment in a foreign currency and no symbol for moeda_estrangeira1 there is nothing
    // to name a foreign row by, so both are hidden.
    if (e1.isNull() && conta == 0 && i1.isNull() && i2.isNull()) {
        linha(0, false);
        linha(1, false);
        Panel3->setFixedHeight(83);
    } else if (conta != 1 && i1.isNull() && i2.isNull()) {
        // Covers a title without foreign payments: the first row bears the symbol of
        // moeda_estrangeira1, the same currency Q_Resumo falls back to. With the symbol U$ the
        // caption reads "Liquidado (U$) ".
        LbEstrangeira1->setText(LbEstrangeira1->text() + QStringLiteral(" (") + e1.asText() +
                                QStringLiteral(") "));
        linha(0, true);
        linha(1, false);
        // One foreign row: room for "Em Aberto" below it.
        Panel3->setFixedHeight(110);
    } else {
        lbMoedaEstrangeira->setText(lbMoedaEstrangeira->text() + QStringLiteral(" (") + i1.asText() +
                                    QStringLiteral(") "));
        if (!i1.isNull())
            LbEstrangeira1->setText(LbEstrangeira1->text() + QStringLiteral(" (") + i1.asText() +
                                    QStringLiteral(") "));
        // Whether a row shows depends on its symbol, not on its amount, so a total of zero still
        // appears.
        linha(0, !i1.isNull());
        if (!i2.isNull())
            LbEstrangeira2->setText(LbEstrangeira2->text() + QStringLiteral(" (") + i2.asText() +
                                    QStringLiteral(") "));
        linha(1, !i2.isNull());
        // 83 leaves room for no foreign row, 110 for one and 130 for two. A title whose only
        // foreign payments are in U$ has i1 set and i2 null, which gives 110.
        Panel3->setFixedHeight(i1.isNull() && i2.isNull() ? 83 : (i2.isNull() ? 110 : 130));
    }
}

// Refreshes the panels and the foreign heading for the title now shown; the rows, their captions
// and the panel's height stay as LegendasMoeda left them.
void TPaginaHistoricoPagamento::Mostra() {
    db::Query& q = atual_.titulo();
    PaineisMoeda();
    const db::Value indice = q.field(u"CODIGO_INDICE").value();
    if (estrangeiro(indice))
        lbMoedaEstrangeira->setText(BuscaCifraMoeda(indice));
    // The field is written only while the title's record is being edited. Once nothing is open,
    // the quotation becomes zero in both texts bound to COTACAO_HOJE; a null balance doesn't count
    // as zero.
    if (q.isEditing() && !q.field(u"VALOR_ABERTO").isNull() && q.field(u"VALOR_ABERTO").asDecimal().isZero())
        q.field(u"COTACAO_HOJE").setInteger(0);
}

// Takes the symbols off these three captions without touching which rows show. LegendasMoeda
// doesn't depend on it, as it rewrites the captions itself.
void TPaginaHistoricoPagamento::RestauraLegendas() {
    LbNacional->setText(QStringLiteral("Liquidado"));
    LbEstrangeira1->setText(QStringLiteral("Liquidado"));
    lbMoedaNacional->setText(QStringLiteral("Moeda Nacional"));
}

// Printout -----------------------------------------------------------------------------------

void TPaginaHistoricoPagamento::b_imprimirClick() {
    // The rest needs an open list with rows: the report runs over Q_Baixa, and the open balance is
    // read from its current row.
    if (!Q_Baixa->isOpen() || Q_Baixa->isEmpty())
        ui::recusa(QStringLiteral("Não há Dados para Imprimir! "), ui::MsgType::Information);
    db::Query& q = atual_.titulo();
    const QString valor = QStringLiteral("#,0.00;-#,0.00");
    // The report form lives on the stack, so the bands, the labels and r taken from it below are
    // valid only until this method returns.
    TF_Relatorio_Default rb(aba_->window());
    rb.setObjectName(QStringLiteral("RB_Relatorio"));
    report::Band* cabecalho = nullptr;
    report::Band* detalhe = nullptr;
    framework::moldaListagem(rb, cabecalho, detalhe, 128, 18, 14);
    rb.QRLabel1->caption = QStringLiteral("Histórico Pagamento");
    report::Band& topo = *rb.QRBand2;
    const auto fmt = [&](const db::Field& f) {
        return f.isNull() ? QString() : db::formatNumber(valor, f.asDecimal());
    };
    const auto dataTexto = [](const db::Field& f) {
        return f.isNull() ? QString() : f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    const std::pair<QString, QString> cab[] = {
        {QStringLiteral("Empresa:"), q.field(u"RAZAO_SOCIAL_EMPRESA").asText()},
        {QStringLiteral("N° Título:"), q.field(u"NUMERO_TITULO").asText()},
        {QStringLiteral("Fornecedor:"), q.field(u"RAZAO_SOCIAL_FORNECEDOR").asText()},
        {QStringLiteral("Vencimento:"), dataTexto(q.field(u"DATA_VENCIMENTO"))},
        {QStringLiteral("Valor:"), fmt(q.field(u"VALOR"))}};
    double y = framework::unidades(40);
    for (const auto& [rotulo, texto] : cab) {
        auto* l = topo.add<report::Label>(QStringLiteral("ppCab_") + rotulo, {0, y, 22, 4});
        l->caption = rotulo;
        l->font.setBold(true);
        auto* v = topo.add<report::Label>(QStringLiteral("ppVal_") + rotulo, {23, y, 150, 4});
        v->caption = texto;
        y += 4.2;
    }
    const Qt::Alignment esq = Qt::AlignLeft, dir = Qt::AlignRight;
    // Prints fewer columns than the grid: SITUACAO, VALOR_COTACAO, OBSERVACAO and DATA_CRIACAO are
    // left out. The field names must be those of Q_Baixa, and the amounts share one format whose
    // second part prints negatives with a minus sign.
    framework::criaColunas(
        rb, *cabecalho, *detalhe,
        {{QStringLiteral("Conc."), QStringLiteral("CONCILIADO"), {}, 30, esq, esq},
         {QStringLiteral("Data"), QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy"), 62, esq, esq},
         {QStringLiteral("Tipo"), QStringLiteral("CODIGO_TIPO_BAIXA"), {}, 28, esq, esq},
         {QStringLiteral("Moeda"), QStringLiteral("CIFRA"), {}, 38, esq, esq},
         {QStringLiteral("Bruto"), QStringLiteral("VALOR_BRUTO"), valor, 55, dir, dir},
         {QStringLiteral("Acréscimos"), QStringLiteral("ACRESCIMOS"), valor, 62, dir, dir},
         {QStringLiteral("Descontos"), QStringLiteral("DESCONTOS"), valor, 60, dir, dir},
         {QStringLiteral("Líquido"), QStringLiteral("VALOR_LIQUIDO"), valor, 55, dir, dir},
         {QStringLiteral("Banco"), QStringLiteral("CODIGO_BANCO"), {}, 38, esq, esq},
         {QStringLiteral("Agência"), QStringLiteral("CODIGO_AGENCIA"), {}, 46, esq, esq},
         {QStringLiteral("Conta"), QStringLiteral("NUMERO_CONTA"), {}, 45, esq, esq},
         {QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), {}, 100, esq, esq},
         {QStringLiteral("Usuário"), QStringLiteral("USUARIO"), {}, 56, esq, esq}});
    report::Report& r = rb.relatorio();
    r.setDataSet(Q_Baixa);
    report::Band& total = r.summary();
    // Room for the five rows the summary can have: starting at 2 and 5 apart, the last begins at
    // 22 and ends at 26. A sixth would end at 31 and pass the band's height of 30.
    total.height = 30;
    // The same rows as the screen's summary: a hidden foreign row is left out.
    std::vector<std::pair<QString, QString>> resumo = {
        {QStringLiteral("Original"), fmt(q.field(u"VALOR"))},
        {QStringLiteral("Atualizado"), fmt(q.field(u"VALOR_LIQUIDO"))},
        {LbNacional->text(), Q_Resumo->isOpen() ? fmt(Q_Resumo->field(u"valor_liquidado_n")) : QString()}};
    // isHidden tells whether LegendasMoeda hid the label itself; isVisible would also be false
    // while the page isn't on screen, and the row would then be lost.
    if (!LbEstrangeira1->isHidden())
        resumo.emplace_back(LbEstrangeira1->text(),
                            Q_Resumo->isOpen() ? fmt(Q_Resumo->field(u"valor_liquidado1_e")) : QString());
    resumo.emplace_back(QStringLiteral("Em Aberto"), fmt(Q_Baixa->field(u"VALOR_ABERTO")));
    double ry = 2;
    for (const auto& [rotulo, texto] : resumo) {
        auto* l = total.add<report::Label>(QStringLiteral("ppResumo_") + rotulo, {110, ry, 35, 4});
        l->caption = rotulo;
        l->font.setBold(true);
        auto* v = total.add<report::Label>(QStringLiteral("ppResumoValor_") + rotulo, {150, ry, 40, 4});
        v->caption = texto;
        v->alignment = Qt::AlignRight | Qt::AlignTop;
        ry += 5;
    }
    rb.F_Relatorio_DefaultBeforePrint();
    // The report walks the same Q_Baixa that feeds the grid, so the bound controls are detached to
    // keep them from following each row. Each path out of the block below must call enableControls
    // once.
    Q_Baixa->disableControls();
    try {
        // The preview is destroyed when the block ends, also when Execute throws, rather than
        // staying with its parent window.
        const auto preview = std::make_unique<TF_Preview>(aba_->window());
        preview->Execute(r);
    } catch (...) {
        // Without this the grid would stay detached from the query after a failed preview; the
        // error still goes on to the caller.
        Q_Baixa->enableControls();
        throw;
    }
    Q_Baixa->enableControls();
}
