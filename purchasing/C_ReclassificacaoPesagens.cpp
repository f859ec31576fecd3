/*
 * Builds a form that shows the weighed carcasses of one slaughter lot in a grid and lets the user
 * change their species, typification, quality and classification. One query brings the carcasses
 * along with lot totals repeated on each row, and a data source feeds them to the grid. Five
 * further queries supply the choices, which the look-up columns tie to the stored ids. The weights
 * and the sequence are locked against editing.
 */
#include "C_ReclassificacaoPesagens.h"

#include "framework/Consulta.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/LookupColumn.h"

#include <QVBoxLayout>

using framework::consulta;

namespace {

// Each band picks from a list of its own.
const std::initializer_list<const char*> TipificacoesAtivas = {
    "SELECT id_tipificacao_gado, descricao FROM vorta_pec.tipificacao_gado",
    " WHERE coalesce(ativo, 1) = 1 ORDER BY descricao"};
// Both statement lists live at namespace scope, so the arrays behind them last as long as the
// program and can serve two queries each. The leading space in the later pieces keeps the SQL
// words apart when they are joined.
const std::initializer_list<const char*> Qualidades = {
    "SELECT id_qualidade_carcaca, descricao FROM vorta_pec.qualidade_carcaca", " ORDER BY descricao"};

} // namespace

// Members are initialised in the order the class declares them, so the grid must be declared
// before its view and Q_Pesagens before DS_Pesagens. In Q_Pesagens a carcass without a slaughter
// record takes its row number by id as sequence, and id_carcaca_pesagem settles ties. Its joins
// must find at most one slaughter record and one parameter row per carcass, or the carcass is
// repeated and counted twice. This constructor binds neither :ID_LOTE_ABATE nor :CODIGO_EMPRESA;
// each is needed before its query can run.
TCF_ReclassificacaoPesagens::TCF_ReclassificacaoPesagens(QWidget* owner)
    : TF_Single_Form5(owner),
      B_Confirma(addToolButton(QStringLiteral("B_Confirma"), QStringLiteral("&Confirmar Alterações"),
                               QStringLiteral("Grava a classificação das carcaças"))),
      btnEncerrarLote(addToolButton(QStringLiteral("btnEncerrarLote"), QStringLiteral("&Encerrar Lote"),
                                    QStringLiteral("Encerra a pesagem do lote"))),
      CXG_Pesagens(new ui::CxGrid(ClientArea)),
      CXG_PesagensDBTableView1(CXG_Pesagens->createTableView(QStringLiteral("CXG_PesagensDBTableView1"))),
      // The lot's carcasses by slaughter sequence, with the lot's weighed
      // heads, its dead in transit and in sequestration (count and weight),
      // the dead heads of its pens, the order's company and the lot's close.
      Q_Pesagens(consulta(
          this, "Q_Pesagens",
          {"SELECT t.*, count(*) OVER () pesadas,",
           "       sum(CASE WHEN t.id_tipificacao_gado = t.tipificacao_mortos THEN 1 ELSE 0 END) OVER ()",
           "         quantidade_mortos_viagem,",
           "       coalesce(sum(CASE WHEN t.id_tipificacao_gado = t.tipificacao_mortos THEN t.peso_total "
           "END)",
           "         OVER (), 0) peso_mortos_viagem,",
           "       sum(CASE WHEN t.id_tipificacao_gado = t.tipificacao_sequestro THEN 1 ELSE 0 END) OVER ()",
           "         quantidade_mortos_sequestro,",
           "       coalesce(sum(CASE WHEN t.id_tipificacao_gado = t.tipificacao_sequestro THEN t.peso_total "
           "END)",
           "         OVER (), 0) peso_mortos_sequestro",
           "  FROM (SELECT coalesce(r.sequencia_abate,",
           "                        row_number() OVER (ORDER BY c.id_carcaca_pesagem)) seq,",
           "               c.id_carcaca_pesagem, c.id_especie_gado especie_a,",
           "               concat(e.id_especie_gado, '-', e.descricao) descricao_especie,",
           "               c.id_tipificacao_gado tipificacao_a, c.id_qualidade_carcaca qualidade_a,",
           "               c.peso1 peso_a, c.id_tipificacao_gado_b tipificacao_b,",
           "               c.id_qualidade_carcaca_b qualidade_b, c.peso2 peso_b,",
           "               coalesce(c.peso1, 0) + coalesce(c.peso2, 0) peso_total,",
           "               c.id_classificacao_pesagem classificacao,",
           "               c.id_especie_gado, c.id_tipificacao_gado, c.id_qualidade_carcaca,",
           "               c.id_tipificacao_gado_b, c.id_qualidade_carcaca_b, c.id_classificacao_pesagem,",
           "               p.tipificacao_mortos, p.tipificacao_sequestro,",
           "               (SELECT coalesce(sum(lc.quantidade_morto), 0) FROM vorta_pec.lote_abate_curral lc",
           "                 WHERE lc.id_lote_abate = l.id_lote_abate) quantidade_morto,",
           "               o.codigo_empresa, l.data_encerramento",
           "          FROM vorta_pec.carcaca_pesagem c",
           "          JOIN vorta_pec.lote_abate l ON l.id_lote_abate = c.id_lote_abate",
           "          JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado",
           "          LEFT JOIN vorta_pec.registro_abate r ON r.id_carcaca_pesagem = c.id_carcaca_pesagem",
           "          LEFT JOIN vorta_pec.especie_gado e ON e.id_especie_gado = c.id_especie_gado",
           "          LEFT JOIN vorta_pec.parametros p ON p.codigo_empresa = o.codigo_empresa",
           "         WHERE c.id_lote_abate = :ID_LOTE_ABATE) t",
           " ORDER BY t.seq, t.id_carcaca_pesagem"})),
      DS_Pesagens(new db::DataSource(Q_Pesagens, this)),
      Q_Especie(consulta(this, "Q_Especie",
                         {"SELECT id_especie_gado, descricao FROM vorta_pec.especie_gado WHERE ativo = 1",
                          " ORDER BY id_especie_gado"})),
      Q_TipificacaoA(consulta(this, "Q_TipificacaoA", TipificacoesAtivas)),
      Q_TipificacaoB(consulta(this, "Q_TipificacaoB", TipificacoesAtivas)),
      Q_QualidadeA(consulta(this, "Q_QualidadeA", Qualidades)),
      Q_QualidadeB(consulta(this, "Q_QualidadeB", Qualidades)),
      Q_Classificacao(
          consulta(this, "Q_Classificacao",
                   {"SELECT id_classificacao_pesagem, descricao", "  FROM vorta_pec.classificacao_pesagem",
                    " WHERE ativo = 1 AND codigo_empresa = :CODIGO_EMPRESA",
                    " ORDER BY id_especie_gado, peso_inicial"})),
      Q_Bandas(consulta(this, "Q_Bandas",
                        {"SELECT coalesce(utiliza_desclassificacao_banda, 0) utiliza_desclassificacao_banda",
                         "  FROM vorta_pec.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"})) {
    setObjectName(QStringLiteral("F_ReclassificacaoPesagens"));
    setWindowTitle(QStringLiteral("Reclassificação Pesagens"));
    resize(1100, 560);
    CXG_Pesagens->setObjectName(QStringLiteral("CXG_Pesagens"));
    // The stretch factor of 1 lets the grid take the spare height of the layout.
    ClientLayout->addWidget(CXG_Pesagens, 1);

    // Edited in memory only: nothing is written until the confirmation.
    Q_Pesagens->setCachedUpdates(true);
    // Groups the thousands and forces two decimals, so 0.5 reads 0.50 and an empty integer part
    // still shows a zero.
    const QString peso = QStringLiteral("##,###,##0.00");
    ui::CxGridTableView* v = CXG_PesagensDBTableView1;
    // Each fieldName is an alias of Q_Pesagens in capitals, so renaming one in the SQL needs the
    // same change here. The editable columns use aliases such as tipificacao_a, while the query
    // also returns the same value as id_tipificacao_gado, which no column here edits. PESO_TOTAL
    // counts a missing band as zero: 120.5 and null give 120.5.
    v->setColumns({
        {.name = QStringLiteral("CXG_PesagensSEQ"),
         .fieldName = QStringLiteral("SEQ"),
         .caption = QStringLiteral("Seq."),
         .width = 50,
         .editable = false},
        {.name = QStringLiteral("CXG_PesagensESPECIE_A"),
         .fieldName = QStringLiteral("ESPECIE_A"),
         .caption = QStringLiteral("Espécie"),
         .width = 150},
        {.name = QStringLiteral("CXG_PesagensTIPIFICACAO_A"),
         .fieldName = QStringLiteral("TIPIFICACAO_A"),
         .caption = QStringLiteral("Tipificação"),
         .width = 160},
        {.name = QStringLiteral("CXG_PesagensQUALIDADE_A"),
         .fieldName = QStringLiteral("QUALIDADE_A"),
         .caption = QStringLiteral("Qualidade"),
         .width = 100},
        {.name = QStringLiteral("CXG_PesagensPESO_A"),
         .fieldName = QStringLiteral("PESO_A"),
         .caption = QStringLiteral("Peso Banda A"),
         .width = 110,
         .displayFormat = peso,
         .editable = false},
        {.name = QStringLiteral("CXG_PesagensTIPIFICACAO_B"),
         .fieldName = QStringLiteral("TIPIFICACAO_B"),
         .caption = QStringLiteral("Tipificação"),
         .width = 160},
        {.name = QStringLiteral("CXG_PesagensQUALIDADE_B"),
         .fieldName = QStringLiteral("QUALIDADE_B"),
         .caption = QStringLiteral("Qualidade"),
         .width = 100},
        {.name = QStringLiteral("CXG_PesagensPESO_B"),
         .fieldName = QStringLiteral("PESO_B"),
         .caption = QStringLiteral("Peso Banda B"),
         .width = 110,
         .displayFormat = peso,
         .editable = false},
        {.name = QStringLiteral("CXG_PesagensPESO_TOTAL"),
         .fieldName = QStringLiteral("PESO_TOTAL"),
         .caption = QStringLiteral("Peso Total"),
         .width = 110,
         .displayFormat = peso,
         .editable = false},
        {.name = QStringLiteral("CXG_PesagensCLASSIFICACAO"),
         .fieldName = QStringLiteral("CLASSIFICACAO"),
         .caption = QStringLiteral("Classificação Pesagem"),
         .width = 170},
    });
    // The widths above add up to 1220 while the form opens 1100 wide, so fixed widths would push
    // the last column partly out of view.
    v->setColumnAutoWidth(true);
    v->setDataSource(DS_Pesagens);
    // Opens the view as a whole for editing; the sequence and the three weight columns stay locked
    // by their own editable flag.
    v->setReadOnly(false);
    // The look-ups refer to columns of this table, so they come after setColumns. Moving a column
    // above means checking the constants passed below.
    ui::DataTable& t = v->table();
    // The cell keeps the species id and the list offers its description. Only species with ativo =
    // 1 are listed, so one with a null there is left out.
    ui::setLookupColumn(t, Especie, *Q_Especie, QStringLiteral("ID_ESPECIE_GADO"),
                        QStringLiteral("DESCRICAO"));
    // Here a null ativo counts as active, unlike in the species list. The dead and sequestration
    // totals test this first band's typification alone. With carcasses of 200, 210 and 190, the
    // second typed as dead in transit, the query gives 3 weighed, 1 dead and 210 of dead weight.
    // They are worked out in the SQL, so a change made in the grid does not alter them until the
    // query runs again.
    ui::setLookupColumn(t, TipificacaoA, *Q_TipificacaoA, QStringLiteral("ID_TIPIFICACAO_GADO"),
                        QStringLiteral("DESCRICAO"));
    ui::setLookupColumn(t, QualidadeA, *Q_QualidadeA, QStringLiteral("ID_QUALIDADE_CARCACA"),
                        QStringLiteral("DESCRICAO"));
    // Typification and quality exist once per band, while species and classification exist once
    // per carcass. This column holds id_tipificacao_gado_b, which plays no part in the lot totals.
    ui::setLookupColumn(t, TipificacaoB, *Q_TipificacaoB, QStringLiteral("ID_TIPIFICACAO_GADO"),
                        QStringLiteral("DESCRICAO"));
    ui::setLookupColumn(t, QualidadeB, *Q_QualidadeB, QStringLiteral("ID_QUALIDADE_CARCACA"),
                        QStringLiteral("DESCRICAO"));
    // The choices depend on the company, which Q_Pesagens returns as codigo_empresa, and are
    // sorted by species and then starting weight. The list is not narrowed to the carcass's
    // species, so classifications of other species appear too.
    ui::setLookupColumn(t, Classificacao, *Q_Classificacao, QStringLiteral("ID_CLASSIFICACAO_PESAGEM"),
                        QStringLiteral("DESCRICAO"));
}
