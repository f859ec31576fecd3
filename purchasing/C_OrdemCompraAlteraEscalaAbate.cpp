/*
 * Builds the screen that lists one day's slaughter lots of a production line, with the head counts
 * per lot and for the day. The constructor creates the controls and queries, criaConsultas writes
 * the SQL text, montaGrade ties the grid to the main query, and the layouts are filled last.
 * MainTable and Q_Total filter by the same day, company and line parameters, so both need the same
 * values before they are opened or the totals will not belong to the lots shown. Changing a column
 * alias in the SQL also means changing the field name used by the grid or the line list.
 */
#include "C_OrdemCompraAlteraEscalaAbate.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QHBoxLayout>

namespace {

// Names the query and adds its text line by line. It adds without clearing, so it suits a query
// whose text is still empty; a second call on the same query would append a second statement to
// the first.
void sql(db::Query* q, const char* nome, std::initializer_list<const char*> linhas) {
    q->setObjectName(QString::fromLatin1(nome));
    // A block comment, so the statement's result does not depend on it. It comes ahead of the
    // lines passed in.
    q->sql().add(QStringLiteral("/*PRG# 3356*/"));
    // Adjacent literals are joined by the compiler before they get here, so a line broken in the
    // source arrives whole, and any space between its words must be inside the quotes. UTF-8 is
    // needed for accented text such as 'Não'.
    for (const char* l : linhas)
        q->sql().add(QString::fromUtf8(l));
}

} // namespace

// The base class is constructed first, which is why the initialisers can already use ClientArea
// and addToolButton. DS_Linha receives Q_Linha, so the query has to be initialised before its data
// source.
TCF_AlteraEscalaAbate::TCF_AlteraEscalaAbate(QWidget* owner)
    : TF_EntryGrid5(owner),
      SpeedButton3(addToolButton(QStringLiteral("SpeedButton3"), QStringLiteral("&Adianta"),
                                 QStringLiteral("Adianta Ordem de Abate do Lote Selecinado"))),
      SpeedButton1(addToolButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Retarda"),
                                 QStringLiteral("Retarda a Sequência de Abate do Lote Selecionado"))),
      Label1(new ui::Label(QStringLiteral("Linha Produção"), ClientArea)),
      DBLookupComboBox1(new ui::DBLookupComboBox(ClientArea)),
      Label2(new ui::Label(QStringLiteral("Data Abate"), ClientArea)),
      VuviveDateTimeEdit1(new ui::DateEdit(ClientArea)), DBGrid1(new ui::DBGrid(ClientArea)),
      LabelBois(new ui::Label(ClientArea)), LabelVacas(new ui::Label(ClientArea)),
      LabelTotal(new ui::Label(ClientArea)), LabelPrevisto(new ui::Label(ClientArea)),
      Q_Linha(new db::Query(this)), DS_Linha(new db::DataSource(Q_Linha, this)), Q_Total(new db::Query(this)),
      Q_Parametros(new db::Query(this)) {
    setObjectName(QStringLiteral("F_OrdemCompraAlteraEscalaAbate"));
    setWindowTitle(QStringLiteral("Altera Escala de Abate"));
    resize(980, 520);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    VuviveDateTimeEdit1->setObjectName(QStringLiteral("VuviveDateTimeEdit1"));
    VuviveDateTimeEdit1->setFixedWidth(120);
    // The queries count males in two ways. MainTable splits them by description, trimmed and in
    // upper case: TOURO and OVINOS have their own sums and quantidade_boi takes the other males.
    // Q_Total puts all males in total_boi. With 30 males of which 2 are TOURO, MainTable adds up
    // to 28 in quantidade_boi and Q_Total gives 30.
    LabelBois->setObjectName(QStringLiteral("LabelBois"));
    LabelVacas->setObjectName(QStringLiteral("LabelVacas"));
    LabelTotal->setObjectName(QStringLiteral("LabelTotal"));
    LabelPrevisto->setObjectName(QStringLiteral("LabelPrevisto"));

    // Only the SQL text is set here; the parameters still need values before the queries are
    // opened. The lot's date is cut to its day and compared with :DATA_ABATE as it comes, so that
    // value must be a day at midnight: the same day at 14:00 would match no lot.
    criaConsultas();
    montaGrade();

    auto* topo = new QHBoxLayout;
    topo->addWidget(Label1);
    // The same stretch as the blank at the row's end, so the combo and the blank share the spare
    // width equally.
    topo->addWidget(DBLookupComboBox1, 1);
    topo->addSpacing(16);
    topo->addWidget(Label2);
    topo->addWidget(VuviveDateTimeEdit1);
    topo->addStretch(1);
    ClientLayout->addLayout(topo);
    ClientLayout->addWidget(DBGrid1, 1);
    auto* totais = new QHBoxLayout;
    // The minimum width holds each total's place while its text is short or empty, so the ones to
    // its right do not shift.
    for (ui::Label* l : {LabelBois, LabelVacas, LabelTotal, LabelPrevisto}) {
        l->setMinimumWidth(150);
        totais->addWidget(l);
        totais->addSpacing(24);
    }
    totais->addStretch(1);
    ClientLayout->addLayout(totais);
}

// The lines, the day's lots and their totals, and the parameters.
void TCF_AlteraEscalaAbate::criaConsultas() {
    // Lists the active lines of process type 'M' in the companies permissao_empresa allows. The
    // fourth column is 1 for the company returned by get_empresa and 2 for the others, so that
    // company's lines come first, each group by description. ORDER BY 4 counts positions: a column
    // inserted before it would change the sorting.
    sql(Q_Linha, "Q_Linha",
        {"SELECT l.id_linha_producao, l.codigo_empresa, l.descricao,",
         "       CASE WHEN l.codigo_empresa = vorta_pkg_vorta.get_empresa() THEN 1 ELSE 2 END ordem",
         "  FROM vorta_pcp.linha_producao l", " WHERE l.ativa = 1 AND l.tipo_processo = 'M'",
         "   AND vorta.permissao_empresa(l.codigo_empresa) = 1", " ORDER BY 4, l.descricao"});
    // The list shows the description but is keyed by the line's id, the value that MainTable and
    // Q_Total compare with the order's id_linha_producao.
    DBLookupComboBox1->setListSource(DS_Linha);
    DBLookupComboBox1->setKeyField(QStringLiteral("ID_LINHA_PRODUCAO"));
    DBLookupComboBox1->setListField(QStringLiteral("DESCRICAO"));

    // The day's lots of the company's orders of the line (0: every line), with
    // the heads received into each lot's pens per kind and the day's totals.
    sql(MainTable, "MainTable",
        {"SELECT t.*, sum(t.quantidade_prevista) OVER () quantidade_prevista_total,",
         "       sum(t.quantidade_touro) OVER () quantidade_touro_total,",
         "       sum(t.quantidade_ovinos) OVER () quantidade_ovinos_total,",
         "       sum(t.quantidade_boi) OVER () quantidade_boi_total,",
         "       sum(t.quantidade_vaca) OVER () quantidade_vaca_total",
         "  FROM (SELECT l.id_lote_abate, l.sequencia, l.numero_lote, l.data, l.id_ordem_compra_gado,",
         "               substr(vorta_pec_pkg_lote_abate.currais(l.id_lote_abate), 1, 40) curral,",
         "               coalesce(coalesce(vorta_pec_pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate),",
         "                                 CASE WHEN c.id_entidade_proprietario IS NULL THEN ass.nome END),",
         "                        coalesce(vorta_pec_pkg_lote_abate.nome_pecuarista(c.id_ordem_compra_gado),",
         "                                 CASE WHEN c.id_entidade_proprietario IS NULL THEN ass.nome END),",
         "                        pro.nome) pecuarista,",
         "               coalesce(substr(nullif(trim(c.observacao_recebimento), ''), 1, 250),",
         "                        substr(vorta_pec_pkg_lote_abate.observacao_currais(l.id_lote_abate), 1, "
         "70)) "
         "observacao_recebimento,",
         "               (SELECT string_agg(DISTINCT e.descricao, ', ') FROM "
         "vorta_pec.item_ordem_compra_gado i",
         "                  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado",
         "                 WHERE i.id_ordem_compra_gado = c.id_ordem_compra_gado) especie,",
         "               q.quantidade,", "               coalesce(nullif(q.quantidade, 0),",
         "                        (SELECT sum(i.quantidade) FROM vorta_pec.item_ordem_compra_gado i",
         "                          WHERE i.id_ordem_compra_gado = c.id_ordem_compra_gado)) "
         "quantidade_prevista,",
         "               coalesce(substr(vorta_pec_pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate), "
         "1, "
         "200),",
         "                        substr(vorta_pec_pkg_lote_abate.propriedade_rural(c.id_ordem_compra_gado), "
         "1, "
         "200)) procedencia,",
         "               coalesce(rec.descricao, pr.descricao) propriedade_rural,",
         "               coalesce(l.rastreado, 0) rastreado,",
         "               CASE WHEN coalesce(l.rastreado, 0) = 1 THEN 'Sim' ELSE 'Não' END rastreado_texto,",
         "               q.quantidade_touro, q.quantidade_ovinos, q.quantidade_boi, q.quantidade_vaca",
         "          FROM vorta_pec.lote_abate l",
         "          JOIN vorta_pec.ordem_compra_gado c ON c.id_ordem_compra_gado = l.id_ordem_compra_gado",
         "          LEFT JOIN vorta_ven.entidade ass ON ass.id_entidade = c.id_entidade_acessor",
         "          LEFT JOIN vorta_ven.entidade pro ON pro.id_entidade = c.id_entidade_proprietario",
         "          LEFT JOIN vorta_pec.propriedade_rural pr ON pr.id_propriedade_rural = "
         "c.id_propriedade_rural",
         // The first property that sent animals into the lot's pens.
         "          LEFT JOIN LATERAL (SELECT p.descricao FROM vorta_pec.lote_abate_curral lc",
         "                               JOIN vorta_pec.item_recebimento_gado ir",
         "                                 ON ir.id_item_recebimento_gado = lc.id_item_recebimento_gado",
         "                               JOIN vorta_pec.recebimento_gado rg ON rg.id_recebimento_gado = "
         "ir.id_recebimento_gado",
         "                               JOIN vorta_pec.propriedade_rural p ON p.id_propriedade_rural = "
         "rg.id_propriedade_rural",
         "                              WHERE lc.id_lote_abate = l.id_lote_abate",
         "                              ORDER BY rg.id_recebimento_gado LIMIT 1) rec ON true",
         "          LEFT JOIN LATERAL (SELECT coalesce(sum(ir.quantidade), 0) quantidade,",
         "                                    coalesce(sum(CASE WHEN k.tipo = 'TOURO' THEN ir.quantidade "
         "END), 0)"
         " quantidade_touro,",
         "                                    coalesce(sum(CASE WHEN k.tipo = 'OVINOS' THEN ir.quantidade "
         "END), 0)"
         " quantidade_ovinos,",
         "                                    coalesce(sum(CASE WHEN k.tipo = 'BOI' THEN ir.quantidade END), "
         "0)"
         " quantidade_boi,",
         "                                    coalesce(sum(CASE WHEN k.tipo = 'VACA' THEN ir.quantidade "
         "END), 0)"
         " quantidade_vaca",
         "                               FROM vorta_pec.item_recebimento_gado ir",
         "                               LEFT JOIN vorta_pec.especie_gado e ON e.id_especie_gado = "
         "ir.id_especie_gado",
         "                               CROSS JOIN LATERAL (SELECT CASE",
         "                                   WHEN e.sexo = 'F' THEN 'VACA'",
         "                                   WHEN e.sexo = 'M' AND upper(trim(e.descricao)) IN ('TOURO', "
         "'OVINOS')",
         "                                     THEN upper(trim(e.descricao))",
         "                                   WHEN e.sexo = 'M' THEN 'BOI' END tipo) k",
         "                              WHERE ir.id_item_recebimento_gado IN",
         "                                    (SELECT lc.id_item_recebimento_gado FROM "
         "vorta_pec.lote_abate_curral lc",
         "                                      WHERE lc.id_lote_abate = l.id_lote_abate)) q ON true",
         "         WHERE date_trunc('day', l.data) = :DATA_ABATE",
         "           AND c.codigo_empresa = :CODIGO_EMPRESA",
         "           AND (:ID_LINHA_PRODUCAO = 0 OR c.id_linha_producao = :ID_LINHA_PRODUCAO)) t",
         " ORDER BY t.sequencia, t.numero_lote"});

    // Heads in the day's pens by sex.
    sql(Q_Total, "Q_Total",
        {"SELECT coalesce(sum(CASE WHEN e.sexo = 'M' THEN ir.quantidade END), 0) total_boi,",
         "       coalesce(sum(CASE WHEN e.sexo = 'F' THEN ir.quantidade END), 0) total_vaca,",
         "       coalesce(sum(ir.quantidade), 0) total_geral", "  FROM vorta_pec.item_recebimento_gado ir",
         "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = ir.id_especie_gado",
         " WHERE ir.id_item_recebimento_gado IN",
         "       (SELECT lc.id_item_recebimento_gado FROM vorta_pec.lote_abate_curral lc",
         "          JOIN vorta_pec.lote_abate l ON l.id_lote_abate = lc.id_lote_abate",
         "          JOIN vorta_pec.ordem_compra_gado c ON c.id_ordem_compra_gado = l.id_ordem_compra_gado",
         "         WHERE date_trunc('day', l.data) = :DATA_ABATE",
         "           AND c.codigo_empresa = :CODIGO_EMPRESA",
         "           AND (:ID_LINHA_PRODUCAO = 0 OR c.id_linha_producao = :ID_LINHA_PRODUCAO))"});
    // A null setting reads as 0, but a company with no row in parametros gives an empty result, so
    // a reader has to handle both cases.
    sql(Q_Parametros, "Q_Parametros",
        {"SELECT coalesce(p.fechamento_escala_abate, 0) fechamento_escala_abate",
         "  FROM vorta_pec.parametros p WHERE p.codigo_empresa = :CODIGO_EMPRESA"});
}

// The day's lots, in their order of slaughter.
void TCF_AlteraEscalaAbate::montaGrade() {
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_MainTable);
    // Several columns are sums or text put together in the SELECT, with no stored column a typed
    // value could go to.
    DBGrid1->setReadOnly(true);
    // The planned quantity is the heads received into the lot's pens or, when that is zero, the
    // heads on the order's items. With nothing received and items of 30 and 20, a lot shows 50
    // planned and 0 in quantity; once 48 are received, both show 48. The SELECT also returns
    // fields without a column here, such as the origin and the day's totals, so a field missing
    // from the grid may still be in the row.
    DBGrid1->setColumns({
        {.fieldName = QStringLiteral("SEQUENCIA"), .caption = QStringLiteral("Sequência"), .width = 70},
        {.fieldName = QStringLiteral("NUMERO_LOTE"), .caption = QStringLiteral("Lote"), .width = 50},
        {.fieldName = QStringLiteral("CURRAL"), .caption = QStringLiteral("Curral"), .width = 110},
        {.fieldName = QStringLiteral("ID_ORDEM_COMPRA_GADO"),
         .caption = QStringLiteral("O. Compra"),
         .width = 75},
        {.fieldName = QStringLiteral("PECUARISTA"), .caption = QStringLiteral("Pecuarista"), .width = 200},
        {.fieldName = QStringLiteral("OBSERVACAO_RECEBIMENTO"),
         .caption = QStringLiteral("Observação"),
         .width = 170},
        {.fieldName = QStringLiteral("ESPECIE"), .caption = QStringLiteral("Espécie"), .width = 110},
        {.fieldName = QStringLiteral("QUANTIDADE_PREVISTA"),
         .caption = QStringLiteral("Qtd. Prevista"),
         .width = 85},
        {.fieldName = QStringLiteral("QUANTIDADE"), .caption = QStringLiteral("Quantidade"), .width = 80},
    });
    // Grid is inherited; assigning it makes this the grid that the base class works with.
    Grid = DBGrid1;
}
