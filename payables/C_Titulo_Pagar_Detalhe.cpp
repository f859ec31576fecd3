#include "C_Titulo_Pagar_Detalhe.h"

#include "Titulo_Modalidades.h"
#include "titulo/Montagem.h"
#include "titulo/PaginaCabecalho.h"
#include "titulo/PaginaConversao.h"
#include "titulo/PaginaDistribuicao.h"
#include "titulo/PaginaDocumento.h"
#include "titulo/PaginaFavorecido.h"
#include "titulo/PaginaHistorico.h"
#include "titulo/PaginaTitulosAdiantamento.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using titulo::consulta;
using titulo::grade;
using titulo::negrito;

// Conditions every compensation source but the payments made with the advance
// shares; "custo" asks for a cost row with a commitment.
QString condicoesAdiantamento(bool custo) {
    QString s = QStringLiteral(
        "   AND t.origem = 'A' AND t.situacao_aprovacao <> 'R'\n"
        "   AND EXISTS (SELECT 1 FROM vorta_mat.fornecedor f WHERE f.codigo_fornecedor = "
        "t.codigo_fornecedor)\n"
        "   AND EXISTS (SELECT 1 FROM vorta_fis.empresa e WHERE e.codigo_empresa = t.codigo_empresa)\n");
    if (custo)
        s += QStringLiteral(
            "   AND EXISTS (SELECT 1 FROM vorta_fin.custo_titulo_pagar ct\n"
            "                JOIN vorta_ger.empenho em ON em.codigo_empenho = ct.codigo_empenho\n"
            "               WHERE ct.sequencial_titulo_pagar = t.sequencial_titulo_pagar)\n");
    return s;
}

const char* const semViagem =
    "   AND NOT EXISTS (SELECT 1 FROM vorta_fin.adiantamento_fornecedor av\n"
    "                    JOIN vorta_ven.adiantamento_viagem v ON v.id_adiantamento_fornecedor = "
    "av.id_adiantamento_fornecedor\n"
    "                   WHERE av.sequencial_titulo_pagar = t.sequencial_titulo_pagar)\n";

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

} // namespace

TCF_Titulo_Pagar_Detalhe::TCF_Titulo_Pagar_Detalhe(QWidget* owner, db::DataSource* source)
    : TF_DetailGrid2(owner), DS_TituloPagar(source),
      b_parcela(addToolButton(QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"),
                              QStringLiteral("Gera as parcelas do título"))) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe"));
    resize(1000, 660);

    const auto liga = [source](auto* c, QWidget* pai, const char* nome, const char* campo, int largura = 0) {
        (void)pai;
        c->setObjectName(QString::fromLatin1(nome));
        c->setDataSource(source);
        c->setDataField(QString::fromLatin1(campo));
        if (largura > 0)
            c->setFixedWidth(largura);
        return c;
    };
    const auto texto = [&](QWidget* pai, const char* nome, const char* campo) {
        return liga(new ui::DBText(pai), pai, nome, campo);
    };

    // Header ---------------------------------------------------------------------------
    Cabecalho = new TPaginaCabecalho(ClientLayout, *this, source);

    // Tabs -----------------------------------------------------------------------------
    PageControl1 = new ui::PageControl(ClientArea);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const auto aba = [this](const char* nome, const QString& titulo) {
        auto* t = new ui::TabSheet(PageControl1, titulo);
        t->setObjectName(QString::fromLatin1(nome));
        return t;
    };
    TabSheet1 = aba("TabSheet1", QStringLiteral("Documento"));
    TabSheet2 = aba("TabSheet2", QStringLiteral("Distribuição Financeira"));
    tbFavorecido = aba("tbFavorecido", QStringLiteral("Favorecido"));
    TabSheet4 = aba("TabSheet4", QStringLiteral("Modalidade Pagamento"));
    TabSheet3 = aba("TabSheet3", QStringLiteral("Histórico Pagamento"));
    TabSheet5 = aba("TabSheet5", QStringLiteral("Ocorrências"));
    tabAnexos = aba("tabAnexos", QStringLiteral("Anexos"));
    TabSheet6 = aba("TabSheet6", QStringLiteral("Nota Entrada"));
    TabSheet7 = aba("TabSheet7", QStringLiteral("Histórico Cancelamento PagFor"));
    tbs_Conversao = aba("tbs_Conversao", QStringLiteral("Conversão"));
    tabTitulosAdiantamento = aba("tabTitulosAdiantamento", QStringLiteral("Títulos de Adiantamento"));
    tbHistoricoCancelamentoBaixa =
        aba("tbHistoricoCancelamentoBaixa", QStringLiteral("Hist. Cancelamento Baixa"));
    tbsHistoricoAprovacao = aba("tbsHistoricoAprovacao", QStringLiteral("Histórico Aprovação"));
    ClientLayout->addWidget(PageControl1, 1);

    // Documento, Distribuição Financeira, Favorecido ----------------------------------------
    Documento = new TPaginaDocumento(TabSheet1, *this, source);
    Distribuicao = new TPaginaDistribuicao(TabSheet2, *this, PopupMenu2);
    Favorecido = new TPaginaFavorecido(tbFavorecido, *this, source);

    // Modalidade Pagamento ---------------------------------------------------------------
    // The list itself (queries, grid, portfolio panel) is the modality list's.
    Modalidades = new TTitulo_Modalidades(TabSheet4, source->dataSet());
    Modalidades->setObjectName(QStringLiteral("Modalidades"));
    Q_Titulo_Modalidade = Modalidades->Q_Titulo_Modalidade;
    DS_Titulo_Modalidade = Modalidades->DS_Titulo_Modalidade;
    Q_Total_Modalidade = Modalidades->Q_Total_Modalidade;
    DBGrid3 = Modalidades->DBGrid3;
    Panel7 = Modalidades->Panel7;
    {
        QWidget* p = TabSheet4;
        SpeedButton1 = new ui::SpeedButton(QStringLiteral("&Adiciona"), QString(), p);
        SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
        SpeedButton2 = new ui::SpeedButton(QStringLiteral("&Modifica"), QString(), p);
        SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
        SpeedButton3 = new ui::SpeedButton(QStringLiteral("E&xclui"), QString(), p);
        SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
        PopupMenu4 = new ui::PopupMenu(this);
        PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
        MenuItem1 = PopupMenu4->addItem(QStringLiteral("MenuItem1"), QStringLiteral("&Adiciona"),
                                        QStringLiteral("Insert"));
        MenuItem2 = PopupMenu4->addItem(QStringLiteral("MenuItem2"), QStringLiteral("&Modifica"),
                                        QStringLiteral("Alt+Enter"));
        MenuItem3 = PopupMenu4->addItem(QStringLiteral("MenuItem3"), QStringLiteral("E&xclui"),
                                        QStringLiteral("Ctrl+Delete"));
        ui::setPopupMenu(DBGrid3, PopupMenu4);
        auto* bs = new QHBoxLayout;
        bs->addWidget(SpeedButton1);
        bs->addWidget(SpeedButton2);
        bs->addWidget(SpeedButton3);
        bs->addStretch(1);
        auto* v = new QVBoxLayout(p);
        v->addLayout(bs);
        v->addWidget(Modalidades, 1);
    }

    // Histórico Pagamento ----------------------------------------------------------------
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
    Q_ConfigVorta = new db::Query(this);
    Q_ConfigVorta->setObjectName(QStringLiteral("Q_ConfigVorta"));
    Q_ConfigVorta->sql().add(QStringLiteral(
        "SELECT /*PRG #4044*/ coalesce(q.conta_moeda_internacional, 0) conta_moeda_internacional,"));
    Q_ConfigVorta->sql().add(QStringLiteral("       q.moeda_internacional1, q.moeda_internacional2"));
    Q_ConfigVorta->sql().add(QStringLiteral("  FROM vorta.config_vorta c"));
    Q_ConfigVorta->sql().add(QString::fromLatin1(moedasPagamento));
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
    Q_Cifras = new db::Query(this);
    Q_Cifras->setObjectName(QStringLiteral("Q_Cifras"));
    for (const char* l : {"SELECT /*PRG #4044*/ n.cifra cifra_nacional, e1.cifra cifra_estrangeira1,",
                          "       coalesce(q.conta_moeda_internacional, 0) conta_moeda_internacional,",
                          "       i1.cifra cifra_internacional1, i2.cifra cifra_internacional2",
                          "  FROM vorta.config_vorta c",
                          "  LEFT JOIN vorta_fin.indice n ON n.codigo_indice = c.moeda_nacional",
                          "  LEFT JOIN vorta_fin.indice e1 ON e1.codigo_indice = c.moeda_estrangeira1"})
        Q_Cifras->sql().add(QString::fromLatin1(l));
    Q_Cifras->sql().add(QString::fromLatin1(moedasPagamento));
    Q_Cifras->sql().add(
        QStringLiteral("  LEFT JOIN vorta_fin.indice i1 ON i1.codigo_indice = q.moeda_internacional1"));
    Q_Cifras->sql().add(
        QStringLiteral("  LEFT JOIN vorta_fin.indice i2 ON i2.codigo_indice = q.moeda_internacional2"));
    {
        QWidget* p = TabSheet3;
        DBGrid1 = grade(p, "DBGrid1", DSQ_Baixa,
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
        PopupMenu5 = new ui::PopupMenu(this);
        PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
        MenuItem6 = PopupMenu5->addItem(QStringLiteral("MenuItem6"), QStringLiteral("Imprime"),
                                        QStringLiteral("Ctrl+P"));
        ui::setPopupMenu(DBGrid1, PopupMenu5);
        b_imprimir =
            new ui::SpeedButton(QStringLiteral("Im&prime"), QStringLiteral("Imprime Histórico Pagamento"), p);
        b_imprimir->setObjectName(QStringLiteral("b_imprimir"));

        Panel3 = new ui::Panel(p);
        Panel3->setObjectName(QStringLiteral("Panel3"));
        Panel3->setFixedHeight(110);
        const auto painel = [&](const char* nome) {
            auto* x = new ui::Panel(Panel3);
            x->setObjectName(QString::fromLatin1(nome));
            return x;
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
        txtOriginalN = texto(pnlNacional, "txtOriginalN", "VALOR_TITULO");
        txtAtualizadoN = texto(pnlNacional, "txtAtualizadoN", "VALOR_ATUALIZADO");
        txtLiquidadoN = liga(new ui::DBText(pnlNacional), pnlNacional, "txtLiquidadoN", "valor_liquidado_n");
        txtLiquidado1N =
            liga(new ui::DBText(pnlNacional), pnlNacional, "txtLiquidado1N", "valor_liquidado1_e");
        txtLiquidado2N =
            liga(new ui::DBText(pnlNacional), pnlNacional, "txtLiquidado2N", "valor_liquidado2_e");
        for (ui::DBText* t : {txtLiquidadoN, txtLiquidado1N, txtLiquidado2N})
            t->setDataSource(DS_Resumo);
        txtAbertoN = titulo::rotulo(pnlNacional, QString(), "txtAbertoN");
        negrito(txtAbertoN, Qt::black);
        auto* ng = new QGridLayout(pnlNacional);
        ng->setContentsMargins(4, 2, 4, 2);
        ng->setVerticalSpacing(1);
        ng->addWidget(lbMoedaNacional, 0, 0, 1, 2);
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
        txtOriginalC = texto(pnlCotacao, "txtOriginalC", "VALOR_CAMBIO");
        txtAtualizadoC = texto(pnlCotacao, "txtAtualizadoC", "COTACAO_HOJE");
        txtAbertoC = texto(pnlCotacao, "txtAbertoC", "COTACAO_HOJE");
        auto* cg = new QVBoxLayout(pnlCotacao);
        cg->setContentsMargins(4, 2, 4, 2);
        cg->setSpacing(1);
        for (QWidget* w : std::initializer_list<QWidget*>{lbCotacao, txtOriginalC, txtAtualizadoC})
            cg->addWidget(w, 0, Qt::AlignRight);
        cg->addStretch(1);
        cg->addWidget(txtAbertoC, 0, Qt::AlignRight);

        lbMoedaEstrangeira = titulo::rotulo(pnlEstrangeira, QStringLiteral("U$"), "lbMoedaEstrangeira");
        negrito(lbMoedaEstrangeira, Qt::black);
        txtOriginalE = texto(pnlEstrangeira, "txtOriginalE", "VALOR_TOTAL");
        txtAtualizadoE = texto(pnlEstrangeira, "txtAtualizadoE", "VALOR_ATUALIZADO_DOLAR");
        txtLiquidadoE = texto(pnlEstrangeira, "txtLiquidadoE", "VALOR_LIQUIDO_DOLAR");
        txtLiquidado1E = texto(pnlEstrangeira, "txtLiquidado1E", "VALOR_LIQUIDO_DOLAR");
        txtLiquidado2E = texto(pnlEstrangeira, "txtLiquidado2E", "VALOR_LIQUIDO_DOLAR");
        txtAbertoE = texto(pnlEstrangeira, "txtAbertoE", "VALOR_ATUALIZADO_DOLAR");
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
        resumo->addWidget(pnlNacional, 3);
        resumo->addWidget(pnlCotacao, 1);
        resumo->addWidget(pnlEstrangeira, 1);

        auto* bs = new QHBoxLayout;
        bs->addWidget(b_imprimir);
        bs->addStretch(1);
        auto* v = new QVBoxLayout(p);
        v->addLayout(bs);
        v->addWidget(DBGrid1, 1);
        v->addWidget(Panel3);
    }

    // Ocorrências -------------------------------------------------------------------------
    Q_HistoricoOcorrencia = consulta(
        this, "Q_HistoricoOcorrencia",
        {"SELECT /*PRG #4044*/ h.id_historico_ocorrencia, h.id_ocorrencia_pagar, h.sequencial_titulo_pagar,",
         "       h.data, h.usuario, h.complemento, h.observacao, h.data_criacao, h.sequencial_nota_entrada,",
         "       h.origem, o.descricao descricao_ocorrencia, o.campo_modificacao,",
         "       substr(h.observacao, 1, 250) observacao_mostrar, l.id_ocorrencia_logistica",
         "  FROM vorta_fin.historico_ocorrencia h",
         "  JOIN vorta_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar",
         "  LEFT JOIN vorta_fin.ocorrencia_logistica l ON l.id_historico_ocorrencia = "
         "h.id_historico_ocorrencia",
         " WHERE h.sequencial_titulo_pagar = :sequencial_titulo_pagar",
         " ORDER BY h.data_criacao, h.sequencial_titulo_pagar"});
    Q_HistoricoOcorrencia->setCachedUpdates(true);
    Upd_HistoricoOcorrencia = new db::UpdateSql(this);
    Upd_HistoricoOcorrencia->setObjectName(QStringLiteral("Upd_HistoricoOcorrencia"));
    Upd_HistoricoOcorrencia->insertSql() << QStringLiteral(
        "INSERT /*PRG #4044*/ INTO vorta_fin.historico_ocorrencia (id_historico_ocorrencia, "
        "id_ocorrencia_pagar,"
        " sequencial_titulo_pagar, data, usuario, complemento, observacao, data_criacao) VALUES"
        " (:id_historico_ocorrencia, :id_ocorrencia_pagar, :sequencial_titulo_pagar, :data, :usuario,"
        " :complemento, :observacao, :data_criacao)");
    Upd_HistoricoOcorrencia->modifySql() << QStringLiteral(
        "UPDATE /*PRG #4044*/ vorta_fin.historico_ocorrencia SET id_ocorrencia_pagar = :id_ocorrencia_pagar,"
        " sequencial_titulo_pagar = :sequencial_titulo_pagar, data = :data, usuario = :usuario,"
        " complemento = :complemento, observacao = :observacao"
        " WHERE id_historico_ocorrencia = CAST(:OLD_id_historico_ocorrencia AS numeric)");
    Upd_HistoricoOcorrencia->deleteSql()
        << QStringLiteral("DELETE /*PRG #4044*/ FROM vorta_fin.historico_ocorrencia"
                          " WHERE id_historico_ocorrencia = CAST(:OLD_id_historico_ocorrencia AS numeric)");
    Q_HistoricoOcorrencia->setUpdateObject(Upd_HistoricoOcorrencia);
    DS_HistoricoOcorrencia = new db::DataSource(Q_HistoricoOcorrencia, this);
    {
        QWidget* p = TabSheet5;
        b_add_ocorrencia = new ui::SpeedButton(QStringLiteral("Adiciona"), QString(), p);
        b_add_ocorrencia->setObjectName(QStringLiteral("b_add_ocorrencia"));
        b_del_ocorrencia = new ui::SpeedButton(QStringLiteral("Exclui"), QString(), p);
        b_del_ocorrencia->setObjectName(QStringLiteral("b_del_ocorrencia"));
        DBGrid4 = grade(p, "DBGrid4", DS_HistoricoOcorrencia,
                        {{"ID_HISTORICO_OCORRENCIA", "Id", 60},
                         {"DATA", "Data", 90},
                         {"USUARIO", "Usuário", 100},
                         {"ID_OCORRENCIA_PAGAR", "Ocorrência", 80},
                         {"DESCRICAO_OCORRENCIA", "Descrição", 260},
                         {"COMPLEMENTO", "Complemento", 190},
                         {"OBSERVACAO_MOSTRAR", "Observação", 420}});
        PopupMenuOcorrencia = new ui::PopupMenu(this);
        PopupMenuOcorrencia->setObjectName(QStringLiteral("PopupMenuOcorrencia"));
        Adiciona2 = PopupMenuOcorrencia->addItem(QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"),
                                                 QStringLiteral("Insert"));
        Exclui2 = PopupMenuOcorrencia->addItem(QStringLiteral("Exclui2"), QStringLiteral("Exclui"),
                                               QStringLiteral("Ctrl+Delete"));
        ui::setPopupMenu(DBGrid4, PopupMenuOcorrencia);
        auto* bs = new QHBoxLayout;
        bs->addWidget(b_add_ocorrencia);
        bs->addWidget(b_del_ocorrencia);
        bs->addStretch(1);
        auto* v = new QVBoxLayout(p);
        v->addLayout(bs);
        v->addWidget(DBGrid4, 1);
    }

    // Anexos: the lists never carry the bytes ----------------------------------------------
    Q_TituloPagarAnexos = consulta(this, "Q_TituloPagarAnexos",
                                   {"SELECT /*PRG #4044*/ a.id_titulo_pagar_anexos, "
                                    "a.sequencial_titulo_pagar, a.descricao, a.nome_arquivo",
                                    "  FROM vorta_fin.titulo_pagar_anexos a",
                                    " WHERE a.sequencial_titulo_pagar = :sequencial_titulo_pagar"});
    Q_TituloPagarAnexos->setCachedUpdates(true);
    UPD_TituloPagarAnexos = new db::UpdateSql(this);
    UPD_TituloPagarAnexos->setObjectName(QStringLiteral("UPD_TituloPagarAnexos"));
    UPD_TituloPagarAnexos->insertSql() << QStringLiteral(
        "INSERT /*PRG #4044*/ INTO vorta_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, "
        "sequencial_titulo_pagar,"
        " descricao, nome_arquivo) VALUES (:id_titulo_pagar_anexos, :sequencial_titulo_pagar, :descricao,"
        " :nome_arquivo)");
    UPD_TituloPagarAnexos->modifySql()
        << QStringLiteral("UPDATE /*PRG #4044*/ vorta_fin.titulo_pagar_anexos SET id_titulo_pagar_anexos = "
                          ":id_titulo_pagar_anexos,"
                          " sequencial_titulo_pagar = :sequencial_titulo_pagar, descricao = :descricao, "
                          "nome_arquivo = :nome_arquivo"
                          " WHERE id_titulo_pagar_anexos = CAST(:OLD_id_titulo_pagar_anexos AS numeric)");
    UPD_TituloPagarAnexos->deleteSql()
        << QStringLiteral("DELETE /*PRG #4044*/ FROM vorta_fin.titulo_pagar_anexos"
                          " WHERE id_titulo_pagar_anexos = CAST(:OLD_id_titulo_pagar_anexos AS numeric)");
    Q_TituloPagarAnexos->setUpdateObject(UPD_TituloPagarAnexos);
    DS_TituloPagarAnexos = new db::DataSource(Q_TituloPagarAnexos, this);
    {
        QWidget* p = tabAnexos;
        B_AdicionaAnexos =
            new ui::SpeedButton(QStringLiteral("&Adiciona"), QStringLiteral("Adiciona Anexo"), p);
        B_AdicionaAnexos->setObjectName(QStringLiteral("B_AdicionaAnexos"));
        B_ModificaAnexos =
            new ui::SpeedButton(QStringLiteral("&Modifica"), QStringLiteral("Modifica Anexo"), p);
        B_ModificaAnexos->setObjectName(QStringLiteral("B_ModificaAnexos"));
        B_ExcluiAnexos = new ui::SpeedButton(QStringLiteral("E&xclui   "), QStringLiteral("Exclui Anexo"), p);
        B_ExcluiAnexos->setObjectName(QStringLiteral("B_ExcluiAnexos"));
        cxGridAnexosDBTV = grade(p, "cxGridAnexosDBTV", DS_TituloPagarAnexos,
                                 {{"DESCRICAO", "Descrição", 560}, {"NOME_ARQUIVO", "Arquivo", 320}});
        PopupMenu7 = new ui::PopupMenu(this);
        PopupMenu7->setObjectName(QStringLiteral("PopupMenu7"));
        MenuItem4 = PopupMenu7->addItem(QStringLiteral("MenuItem4"), QStringLiteral("&Adiciona"),
                                        QStringLiteral("Insert"));
        MenuItem5 = PopupMenu7->addItem(QStringLiteral("MenuItem5"), QStringLiteral("&Modifica"),
                                        QStringLiteral("Alt+Enter"));
        MenuItem7 = PopupMenu7->addItem(QStringLiteral("MenuItem7"), QStringLiteral("&Exclui"),
                                        QStringLiteral("Ctrl+Delete"));
        ui::setPopupMenu(cxGridAnexosDBTV, PopupMenu7);
        auto* bs = new QHBoxLayout;
        bs->addWidget(B_AdicionaAnexos);
        bs->addWidget(B_ModificaAnexos);
        bs->addWidget(B_ExcluiAnexos);
        bs->addStretch(1);
        auto* v = new QVBoxLayout(p);
        v->addLayout(bs);
        v->addWidget(cxGridAnexosDBTV, 1);
    }

    // Nota Entrada / Compensação -----------------------------------------------------------
    Q_NotaEntrada = consulta(
        this, "Q_NotaEntrada",
        {"SELECT /*PRG #4044*/ n.sequencial_nota_entrada, n.nota_entrada, n.especie, n.serie, "
         "n.data_entrada,",
         "       n.data_emissao, concat(c.sequencial_categoria_entrada, ' - ', c.descricao) desc_categoria,",
         "       n.valor_total, x.valor_pago, x.adiantamento, x.ordem_compra",
         "  FROM (SELECT t.sequencial_nota_entrada nota, n.valor_total valor_pago,",
         "               CASE WHEN t.origem = 'A' AND NOT EXISTS (SELECT 1 FROM vorta_mat.vencimentos_nota v",
         "                     WHERE v.sequencial_titulo_pagar = t.sequencial_titulo_pagar)",
         "                    THEN t.valor ELSE 0 END adiantamento,",
         "               substr(vorta_mat_pkg_ordem_compra_entregue.concatena_ordem_compra(",
         "                      coalesce(t.sequencial_nota_entrada, 0)), 1, 250) ordem_compra",
         "          FROM vorta_fin.titulo_pagar t",
         "          JOIN vorta_mat.nota_entrada n ON n.sequencial_nota_entrada = t.sequencial_nota_entrada",
         "         WHERE t.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR",
         "           AND NOT EXISTS (SELECT 1 FROM vorta_mat.vencimentos_nota v",
         "                            WHERE v.sequencial_nota_entrada = t.sequencial_nota_entrada)",
         "           AND NOT EXISTS (SELECT 1 FROM vorta_pec.acerto_forma_pagamento a",
         "                            WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar)",
         "        UNION ALL",
         "        SELECT vn.sequencial_nota_entrada, vn.valor_pago,",
         "               coalesce((SELECT sum(v2.valor_pago) FROM vorta_mat.vencimentos_nota v2",
         "                           JOIN vorta_fin.titulo_pagar t2 ON t2.sequencial_titulo_pagar = "
         "v2.sequencial_titulo_pagar",
         "                          WHERE v2.sequencial_nota_entrada = vn.sequencial_nota_entrada AND "
         "t2.origem = 'A'), 0),",
         "               substr(vorta_mat_pkg_ordem_compra_entregue.concatena_ordem_compra(",
         "                      coalesce(vn.sequencial_nota_entrada, 0)), 1, 250)",
         "          FROM vorta_mat.vencimentos_nota vn",
         "         WHERE vn.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR",
         "           AND NOT EXISTS (SELECT 1 FROM vorta_pec.acerto_forma_pagamento a",
         "                            WHERE a.sequencial_titulo_pagar = vn.sequencial_titulo_pagar)",
         "        UNION ALL",
         "        SELECT an.sequencial_nota_entrada, n.valor_total, coalesce(a.valor_adiantamento, 0),",
         "               concat(a.id_ordem_compra_gado, ' - ', to_char(a.data, 'DD/MM/YYYY'))",
         "          FROM vorta_pec.acerto_forma_pagamento fp",
         "          JOIN vorta_pec.acerto a ON a.id_acerto = fp.id_acerto",
         "          JOIN vorta_pec.acerto_nota_fiscal an ON an.id_acerto = a.id_acerto",
         "          JOIN vorta_mat.nota_entrada n ON n.sequencial_nota_entrada = an.sequencial_nota_entrada",
         "         WHERE fp.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR) x",
         "  JOIN vorta_mat.nota_entrada n ON n.sequencial_nota_entrada = x.nota",
         "  LEFT JOIN vorta_mat.categoria_nota_entrada c",
         "         ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada",
         " ORDER BY n.data_entrada, n.sequencial_nota_entrada"});
    DS_NotaEntrada = new db::DataSource(Q_NotaEntrada, this);
    Q_TipoBaixa = consulta(
        this, "Q_TipoBaixa",
        {"SELECT /*PRG #4044*/ p.sequencial_titulo_pagar, t.numero_titulo, f.razao_social, t.data_baixa,",
         "       p.valor_pago", "  FROM vorta_fin.pagamento_tit_com_adiantamento p",
         "  JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar",
         "  LEFT JOIN vorta_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor",
         " WHERE p.sequencial_titulo_adiantamento = :CHAVE",
         " ORDER BY p.id_pagamento_tit_com_adiantamento"});
    DS_TipoBaixa = new db::DataSource(Q_TipoBaixa, this);
    {
        const QString comum = condicoesAdiantamento(true) + QString::fromLatin1(semViagem);
        const QString semCusto = condicoesAdiantamento(false) + QString::fromLatin1(semViagem);
        Q_Total = new db::Query(this);
        Q_Total->setObjectName(QStringLiteral("Q_Total"));
        Q_Total->sql().setText(
            QStringLiteral(
                "SELECT /*PRG #4044*/ x.valor_adiantamento, sum(coalesce(x.compensado, 0)) t_compensado,\n"
                "       sum(coalesce(x.resarcido, 0)) t_resarcido,\n"
                "       x.valor_adiantamento - sum(coalesce(x.compensado, 0) + coalesce(x.resarcido, 0)) "
                "saldo\n"
                "  FROM (/* TITULOS RESARCIDOS */\n"
                "        SELECT af.valor_adiantamento, 0 compensado,\n"
                "               tr.valor - "
                "vorta_fin_pkg_titulo_receber.valor_aberto(tr.sequencial_titulo_receber,\n"
                "                                                                    sysdate()) resarcido\n"
                "          FROM vorta_fin.titulo_pagar t\n"
                "          JOIN vorta_fin.adiantamento_fornecedor af ON af.sequencial_titulo_pagar = "
                "t.sequencial_titulo_pagar\n"
                "          JOIN vorta_fin.adiantamento_resarcimento ar\n"
                "            ON ar.id_adiantamento_fornecedor = af.id_adiantamento_fornecedor\n"
                "          JOIN vorta_fin.titulo_receber tr ON tr.sequencial_titulo_receber = "
                "ar.sequencial_titulo_receber\n"
                "         WHERE t.sequencial_titulo_pagar = :CHAVE\n") +
            condicoesAdiantamento(true) +
            QStringLiteral("           AND NOT EXISTS (SELECT 1 FROM vorta_ven.adiantamento_viagem v\n"
                           "                            WHERE v.id_adiantamento_fornecedor = "
                           "af.id_adiantamento_fornecedor)\n"
                           "        UNION ALL /* COMPENSADOS */\n"
                           "        SELECT t.valor, vn.valor_pago, 0\n"
                           "          FROM vorta_fin.titulo_pagar t\n"
                           "          JOIN vorta_mat.vencimentos_nota vn ON vn.sequencial_titulo_pagar = "
                           "t.sequencial_titulo_pagar\n"
                           "          JOIN vorta_mat.nota_entrada n ON n.sequencial_nota_entrada = "
                           "vn.sequencial_nota_entrada\n"
                           "         WHERE t.sequencial_titulo_pagar = :CHAVE\n") +
            comum +
            QStringLiteral(
                "        UNION ALL /* COMPENSADO COM OCORRENCIA */\n"
                "        SELECT t.valor, t.valor - coalesce((SELECT sum(vn.valor_pago) FROM "
                "vorta_mat.vencimentos_nota vn\n"
                "                          WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar), "
                "0), 0\n"
                "          FROM vorta_fin.titulo_pagar t\n"
                "         WHERE t.sequencial_titulo_pagar = :CHAVE\n"
                "           AND EXISTS (SELECT 1 FROM vorta_fin.historico_ocorrencia h\n"
                "                         JOIN vorta_fin.parametros pa ON pa.codigo_empresa = "
                "t.codigo_empresa\n"
                "                        WHERE h.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
                "                          AND h.id_ocorrencia_pagar = pa.ocorrencia_adiantamento)\n") +
            semCusto +
            QStringLiteral("        UNION ALL /* COMPENSADOS COM UMA NOTA */\n"
                           "        SELECT t.valor, least(n.valor_total, t.valor), 0\n"
                           "          FROM vorta_fin.titulo_pagar t\n"
                           "          JOIN vorta_mat.nota_entrada n ON n.sequencial_nota_entrada = "
                           "t.sequencial_nota_entrada\n"
                           "         WHERE t.sequencial_titulo_pagar = :CHAVE\n"
                           "           AND NOT EXISTS (SELECT 1 FROM vorta_mat.vencimentos_nota vn\n"
                           "                            WHERE vn.sequencial_titulo_pagar = "
                           "t.sequencial_titulo_pagar)\n") +
            comum +
            QStringLiteral(
                "        UNION ALL /* COMPENSADOS TIPO BAIXA */\n"
                "        SELECT t.valor, p.valor_pago, 0\n"
                "          FROM vorta_fin.titulo_pagar t\n"
                "          JOIN vorta_fin.pagamento_tit_com_adiantamento p\n"
                "            ON p.sequencial_titulo_adiantamento = t.sequencial_titulo_pagar\n"
                "         WHERE t.sequencial_titulo_pagar = :CHAVE\n"
                "        UNION ALL\n"
                "        SELECT t.valor, NULL, NULL\n"
                "          FROM vorta_fin.titulo_pagar t\n"
                "         WHERE t.sequencial_titulo_pagar = :CHAVE AND t.sequencial_nota_entrada IS NULL\n"
                "           AND NOT EXISTS (SELECT 1 FROM vorta_mat.vencimentos_nota vn\n"
                "                            WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar)\n"
                "           AND NOT EXISTS (SELECT 1 FROM vorta_fin.adiantamento_fornecedor af\n"
                "                             JOIN vorta_fin.adiantamento_resarcimento ar\n"
                "                               ON ar.id_adiantamento_fornecedor = "
                "af.id_adiantamento_fornecedor\n"
                "                            WHERE af.sequencial_titulo_pagar = "
                "t.sequencial_titulo_pagar)\n") +
            comum + QStringLiteral(") x\n GROUP BY x.valor_adiantamento"));
    }
    DS_Total = new db::DataSource(Q_Total, this);
    {
        QWidget* p = TabSheet6;
        gbNotaEntrada = new QGroupBox(QStringLiteral("Nota Entrada"), p);
        gbNotaEntrada->setObjectName(QStringLiteral("gbNotaEntrada"));
        cxGridDBTableView2 = grade(gbNotaEntrada, "cxGridDBTableView2", DS_NotaEntrada,
                                   {{"NOTA_ENTRADA", "Nota Entrada"},
                                    {"ESPECIE", "Espécie"},
                                    {"SERIE", "Série"},
                                    {"DATA_ENTRADA", "Data Entrada"},
                                    {"DATA_EMISSAO", "Data Emissão"},
                                    {"DESC_CATEGORIA", "Categoria"},
                                    {"VALOR_TOTAL", "Valor Total"},
                                    {"VALOR_PAGO", "Valor Pago"},
                                    {"ADIANTAMENTO", "Valor Adiantamento"},
                                    {"ORDEM_COMPRA", "Ordem Compra"}});
        PopupMenu6 = new ui::PopupMenu(this);
        PopupMenu6->setObjectName(QStringLiteral("PopupMenu6"));
        Vencimentos1 = PopupMenu6->addItem(QStringLiteral("Vencimentos1"), QStringLiteral("&Vencimentos"),
                                           QStringLiteral("Alt+V"));
        ui::setPopupMenu(cxGridDBTableView2, PopupMenu6);
        SpeedButton6 = new ui::SpeedButton(QStringLiteral("&Vencimentos"), QString(), gbNotaEntrada);
        SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
        B_AnexosNotaEntrada = new ui::SpeedButton(QStringLiteral(" &Anexos"), QString(), gbNotaEntrada);
        B_AnexosNotaEntrada->setObjectName(QStringLiteral("B_AnexosNotaEntrada"));
        Label_TotalPagoNota = titulo::rotulo(gbNotaEntrada, QString(), "Label_TotalPagoNota");
        negrito(Label_TotalPagoNota, Qt::black);
        auto* nb = new QHBoxLayout;
        nb->addWidget(SpeedButton6);
        nb->addWidget(B_AnexosNotaEntrada);
        nb->addStretch(1);
        nb->addWidget(Label_TotalPagoNota);
        auto* nv = new QVBoxLayout(gbNotaEntrada);
        nv->addLayout(nb);
        nv->addWidget(cxGridDBTableView2, 1);

        gbTipoBaixa = new QGroupBox(QStringLiteral("Tipo Baixa"), p);
        gbTipoBaixa->setObjectName(QStringLiteral("gbTipoBaixa"));
        DBGrid_TipoBaixa = grade(gbTipoBaixa, "DBGrid_TipoBaixa", DS_TipoBaixa,
                                 {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                                  {"NUMERO_TITULO", "Número"},
                                  {"RAZAO_SOCIAL", "Fornecedor"},
                                  {"DATA_BAIXA", "Data Baixa"},
                                  {"VALOR_PAGO", "Valor Pago"}});
        Label_TotalTipoBaixa = titulo::rotulo(gbTipoBaixa, QString(), "Label_TotalTipoBaixa");
        negrito(Label_TotalTipoBaixa, Qt::black);
        auto* tv = new QVBoxLayout(gbTipoBaixa);
        tv->addWidget(DBGrid_TipoBaixa, 1);
        tv->addWidget(Label_TotalTipoBaixa, 0, Qt::AlignRight);

        p_Total = new ui::Panel(p);
        p_Total->setObjectName(QStringLiteral("p_Total"));
        txtValorTitulo = liga(new ui::DBText(p_Total), p_Total, "txtValorTitulo", "VALOR_ADIANTAMENTO");
        txtCompensado = liga(new ui::DBText(p_Total), p_Total, "txtCompensado", "T_COMPENSADO");
        txtRessarcido = liga(new ui::DBText(p_Total), p_Total, "txtRessarcido", "T_RESARCIDO");
        txtSaldo = liga(new ui::DBText(p_Total), p_Total, "txtSaldo", "SALDO");
        auto* tl = new QHBoxLayout(p_Total);
        const std::pair<const char*, ui::DBText*> totais[] = {{"Valor Título", txtValorTitulo},
                                                              {"Compensado", txtCompensado},
                                                              {"Ressarcido", txtRessarcido},
                                                              {"Saldo", txtSaldo}};
        for (const auto& [rotulo, t] : totais) {
            t->setDataSource(DS_Total);
            negrito(t);
            tl->addWidget(titulo::rotulo(p_Total, QString::fromUtf8(rotulo)));
            tl->addWidget(t);
            tl->addSpacing(24);
        }
        tl->addStretch(1);

        auto* v = new QVBoxLayout(p);
        v->addWidget(gbNotaEntrada);
        v->addWidget(gbTipoBaixa, 1);
        v->addWidget(p_Total);
    }

    // Histórico Cancelamento PagFor ----------------------------------------------------------
    CancelamentoPagFor = paginaCancelamentoPagFor(TabSheet7, *this);

    // Conversão ----------------------------------------------------------------------------
    Conversao = new TPaginaConversao(tbs_Conversao, *this);

    // Títulos de Adiantamento ------------------------------------------------------------
    TitulosAdiantamento = new TPaginaTitulosAdiantamento(tabTitulosAdiantamento, *this);

    // Hist. Cancelamento Baixa and Histórico Aprovação ---------------------------------------
    CancelamentoBaixa = paginaCancelamentoBaixa(tbHistoricoCancelamentoBaixa, *this);
    Aprovacao = paginaAprovacao(tbsHistoricoAprovacao, *this);

    // Queries read by the rules ----------------------------------------------------------------
    Q_Cotacao = consulta(
        this, "Q_Cotacao",
        {"SELECT /*PRG #4044*/ CASE CAST(:ORIGEM AS varchar) WHEN 'T' THEN CAST(:VALOR AS numeric)",
         "       ELSE vorta_fin.valor_indice(CAST(:CODIGO_INDICE AS numeric), CAST(:HOJE AS timestamp))",
         "       END valor_cambio,",
         "       vorta_fin.valor_indice(CAST(:CODIGO_INDICE AS numeric), CAST(:HOJE AS timestamp))",
         "       cotacao_hoje", "  FROM dual"});
    Q_Parametros = consulta(
        this, "Q_Parametros",
        {"SELECT /*PRG #4044*/ max(coalesce(p.qtde_aprovacao_financeira, 1)) qtde_aprovacao_financeira",
         "  FROM vorta_fin.parametros p",
         " WHERE coalesce(CAST(:codigo_empresa AS numeric), 0) = 0 OR p.codigo_empresa = :codigo_empresa"});
    Q_Conversao =
        consulta(this, "Q_Conversao",
                 {"SELECT /*PRG #4044*/ i.sequencial_conversao FROM vorta_fin.item_conversao_pagar i",
                  " WHERE i.sequencial_titulo_destino = :chave"});

    FirstTabField = Cabecalho->RG_Origem;
}

db::Query& TCF_Titulo_Pagar_Detalhe::titulo() const {
    return *DS_TituloPagar->dataSet();
}
