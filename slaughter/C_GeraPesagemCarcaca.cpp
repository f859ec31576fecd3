/*
 * Builds the window that takes the parameters of generated carcass weighings (heads, species,
 * average weight, date) and prepares the SQL that goes with it. Most statements work on
 * vorta_pec.carcaca_pesagem: they summarise a lot's rows, read a range of them, insert or
 * overwrite a row, change its quality, or delete it. Inserted rows carry origem 'M', and
 * Q_PesagensEspecie selects by that mark, so the two texts must agree. The others look up a weight
 * class, list the qualities and set data_inicio on the lot.
 */
#include "C_GeraPesagemCarcaca.h"

#include "framework/Consulta.h"
#include "framework/NumEdit.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"

#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>

namespace {

// The frame is added to the bar at the moment of the call, so its place in the constructor's
// initialiser sequence decides which buttons it stands between.
QFrame* divisor(ui::ToolBar* bar) {
    auto* linha = new QFrame;
    linha->setObjectName(QStringLiteral("ToolButton1"));
    linha->setFrameShape(QFrame::VLine);
    linha->setFrameShadow(QFrame::Sunken);
    // A VLine frame draws its line in the middle of its width, so 8 leaves some room on both
    // sides.
    linha->setFixedWidth(8);
    return bar->add(linha);
}

} // namespace

using framework::consulta;

// Q_ResumoPesagens has no GROUP BY, so a lot without weighings still gives one row: qtde 0, the
// other columns null. In Q_ClassificacaoPesagem BETWEEN includes both limits: with bands 0 to 200
// and 200 to 250, a weight of 200 matches both, and the ordering puts the lower band first.
// Q_SobrepoePesagem keeps id_lote_abate and origem, so an overwritten row without origem 'M' stays
// out of Q_PesagensEspecie. Quality 24 is written by the insert and the overwrite and left out by
// Q_Qualidades; change the three together.
TCF_GeraPesagemCarcaca::TCF_GeraPesagemCarcaca(QWidget* owner)
    : TF_Single_Form5(owner),
      SpeedButton2(addToolButton(QStringLiteral("SpeedButton2"), QStringLiteral("&Desfazer"), QString())),
      ToolButton1(divisor(ToolBar1)),
      SpeedButton1(addToolButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Sair"),
                                 QStringLiteral("Sair do programa"))),
      Label1(new ui::Label(QStringLiteral("Empresa"), ClientArea)), Label10(new ui::Label(ClientArea)),
      Label2(new ui::Label(QStringLiteral("Ordem de Compra"), ClientArea)),
      DBText2(new ui::DBText(ClientArea)), Label3(new ui::Label(QStringLiteral("Data Abate"), ClientArea)),
      DBText3(new ui::DBText(ClientArea)), Label4(new ui::Label(QStringLiteral("Lote"), ClientArea)),
      DBText4(new ui::DBText(ClientArea)),
      Label5(new ui::Label(QStringLiteral("Quantidade Cabeças"), ClientArea)),
      NumEdit1(new TNumEdit(ClientArea)), Label6(new ui::Label(QStringLiteral("Espécie"), ClientArea)),
      NumEdit3(new TNumEdit(ClientArea)),
      SpeedButton12(new ui::SpeedButton(QString(), QStringLiteral("Pesquisa Espécie Gado"), ClientArea)),
      Label9(new ui::Label(ClientArea)), Label7(new ui::Label(QStringLiteral("Média"), ClientArea)),
      NumEdit2(new TNumEdit(ClientArea)), Label8(new ui::Label(QStringLiteral("Kg"), ClientArea)),
      Label11(new ui::Label(QStringLiteral("Data Abate"), ClientArea)),
      VuviveDateTimeEdit1(new QDateTimeEdit(ClientArea)),
      Q_ResumoPesagens(
          consulta(this, "Q_ResumoPesagens",
                   {"SELECT count(*) qtde, min(id_carcaca_pesagem) menor_id,",
                    "       max(id_carcaca_pesagem) maior_id,",
                    "       max(carcaca1) maior_carcaca1, max(carcaca2) maior_carcaca2",
                    "  FROM vorta_pec.carcaca_pesagem", " WHERE id_lote_abate = :id_lote_abate"})),
      Q_SelecionaPesagens(consulta(
          this, "Q_SelecionaPesagens",
          {"SELECT id_carcaca_pesagem, carcaca1, carcaca2", "  FROM vorta_pec.carcaca_pesagem",
           " WHERE id_lote_abate = :id_lote_abate",
           "   AND id_carcaca_pesagem BETWEEN :menor_id AND :maior_id", " ORDER BY id_carcaca_pesagem"})),
      Q_ClassificacaoPesagem(consulta(
          this, "Q_ClassificacaoPesagem",
          {"SELECT id_classificacao_pesagem, descricao, peso_inicial, peso_final, codigo_empresa,",
           "       id_especie_gado, renegociar", "  FROM vorta_pec.classificacao_pesagem",
           " WHERE :peso_total BETWEEN peso_inicial AND peso_final",
           "   AND id_especie_gado = :id_especie_gado", "   AND ativo = 1",
           "   AND codigo_empresa = :codigo_empresa", " ORDER BY peso_inicial, id_classificacao_pesagem"})),
      Q_InserePesagem(consulta(
          this, "Q_InserePesagem",
          {"INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_classificacao_pesagem, carcaca1,",
           "       carcaca2, peso1, peso2, id_qualidade_carcaca, id_tipificacao_gado, id_lote_abate,",
           "       id_especie_gado, origem, modificado)",
           "VALUES (:id_carcaca_pesagem, :id_classificacao_pesagem, :carcaca1, :carcaca2, :peso1, :peso2,",
           "       24, 54, :id_lote_abate, :id_especie_gado, 'M', 0)"})),
      Q_SobrepoePesagem(consulta(
          this, "Q_SobrepoePesagem",
          {"UPDATE vorta_pec.carcaca_pesagem", "   SET id_classificacao_pesagem = :id_classificacao_pesagem,",
           "       carcaca1 = :carcaca1, carcaca2 = :carcaca2,", "       peso1 = :peso1, peso2 = :peso2,",
           "       id_qualidade_carcaca = 24, id_tipificacao_gado = 54,",
           "       id_especie_gado = :id_especie_gado, modificado = 0",
           " WHERE id_carcaca_pesagem = :id_carcaca_pesagem"})),
      Q_PesagensPorPeso(
          consulta(this, "Q_PesagensPorPeso",
                   {"SELECT id_carcaca_pesagem", "  FROM vorta_pec.carcaca_pesagem",
                    " WHERE id_lote_abate = :id_lote_abate", " ORDER BY peso2, id_carcaca_pesagem"})),
      Q_Qualidades(consulta(this, "Q_Qualidades",
                            {"SELECT id_qualidade_carcaca", "  FROM vorta_pec.qualidade_carcaca",
                             " WHERE id_qualidade_carcaca <> 24", " ORDER BY id_qualidade_carcaca"})),
      Q_AlteraQualidade(
          consulta(this, "Q_AlteraQualidade",
                   {"UPDATE vorta_pec.carcaca_pesagem",
                    "   SET id_qualidade_carcaca = :id_qualidade_carcaca, id_tipificacao_gado = 54",
                    " WHERE id_carcaca_pesagem = :id_carcaca_pesagem"})),
      Q_PesagensEspecie(
          consulta(this, "Q_PesagensEspecie",
                   {"SELECT id_carcaca_pesagem", "  FROM vorta_pec.carcaca_pesagem",
                    " WHERE id_lote_abate = :id_lote_abate", "   AND id_especie_gado = :id_especie_gado",
                    "   AND origem = 'M'", " ORDER BY id_carcaca_pesagem DESC"})),
      Q_ExcluiPesagem(consulta(
          this, "Q_ExcluiPesagem",
          {"DELETE FROM vorta_pec.carcaca_pesagem", " WHERE id_carcaca_pesagem = :id_carcaca_pesagem"})),
      Q_DataInicio(consulta(this, "Q_DataInicio",
                            {"UPDATE vorta_pec.lote_abate", "   SET data_inicio = :data_inicio",
                             " WHERE id_lote_abate = :id_lote_abate"})) {
    setObjectName(QStringLiteral("F_GeraPesagemCarcaca"));
    setWindowTitle(QStringLiteral("Gera Pesagem das Carcaças"));
    resize(460, 260);
    // The leave button runs the generation; Sair leaves.
    B_Sair->setCaption(QStringLiteral("&Executa"));
    // Cleared so that no hint about leaving stays on a button that now executes.
    B_Sair->setHint(QString());

    // The tool buttons and the divider are not in this table because they get their names where
    // they are created. Converting the pointers to QWidget* needs the full class definitions
    // included above; the header's forward declarations would not be enough.
    const std::pair<QWidget*, const char*> names[] = {{Label1, "Label1"},
                                                      {Label10, "Label10"},
                                                      {Label2, "Label2"},
                                                      {DBText2, "DBText2"},
                                                      {Label3, "Label3"},
                                                      {DBText3, "DBText3"},
                                                      {Label4, "Label4"},
                                                      {DBText4, "DBText4"},
                                                      {Label5, "Label5"},
                                                      {NumEdit1, "NumEdit1"},
                                                      {Label6, "Label6"},
                                                      {NumEdit3, "NumEdit3"},
                                                      {SpeedButton12, "SpeedButton12"},
                                                      {Label9, "Label9"},
                                                      {Label7, "Label7"},
                                                      {NumEdit2, "NumEdit2"},
                                                      {Label8, "Label8"},
                                                      {Label11, "Label11"},
                                                      {VuviveDateTimeEdit1, "VuviveDateTimeEdit1"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));

    // These names must match the columns of the connected data set, accents and spaces included,
    // so they change only together with the query that delivers them. The constructor sets the
    // column names and no data source.
    DBText2->setDataField(QStringLiteral("Número Ordem Compra"));
    DBText3->setDataField(QStringLiteral("Data Abate"));
    DBText4->setDataField(QStringLiteral("ID_LOTE_ABATE"));

    // Heads and species code are whole numbers; the average weight below takes two decimals.
    NumEdit1->setDecimals(0);
    NumEdit3->setDecimals(0);
    // The species is a code, not an amount: 1234 has to read 1234, without a thousands separator.
    NumEdit3->setShowSeparator(false);
    NumEdit2->setDecimals(2);
    SpeedButton12->setText(QStringLiteral("..."));
    // In Qt's format MM is the month, mm the minutes and HH the 24-hour clock, so the case of the
    // letters matters.
    VuviveDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    VuviveDateTimeEdit1->setCalendarPopup(true);

    // Four columns: caption, value, then a second caption, the picker button or the unit, and a
    // wide last one. The company text spans the last three, and the date and time editor spans two
    // to have room for the full format.
    auto* grade = new QGridLayout;
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(Label10, 0, 1, 1, 3);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(DBText2, 1, 1);
    grade->addWidget(Label3, 1, 2);
    grade->addWidget(DBText3, 1, 3);
    grade->addWidget(Label4, 2, 0);
    grade->addWidget(DBText4, 2, 1);
    grade->addWidget(Label5, 3, 0);
    grade->addWidget(NumEdit1, 3, 1);
    grade->addWidget(Label6, 4, 0);
    grade->addWidget(NumEdit3, 4, 1);
    grade->addWidget(SpeedButton12, 4, 2);
    grade->addWidget(Label9, 4, 3);
    grade->addWidget(Label7, 5, 0);
    grade->addWidget(NumEdit2, 5, 1);
    grade->addWidget(Label8, 5, 2);
    grade->addWidget(Label11, 6, 0);
    grade->addWidget(VuviveDateTimeEdit1, 6, 1, 1, 2);
    // The other columns keep stretch 0, so spare width goes to the one with the slaughter date and
    // the text beside the species picker.
    grade->setColumnStretch(3, 1);
    ClientLayout->addLayout(grade);
    // Takes the spare height, so the rows stay together at the top.
    ClientLayout->addStretch(1);
    // Qt's default order is that of creation, which would put SpeedButton12 between NumEdit3 and
    // NumEdit2. The calls form a chain, each starting from the widget the previous one placed:
    // heads, species, average weight, date.
    setTabOrder(NumEdit1, NumEdit3);
    setTabOrder(NumEdit3, NumEdit2);
    setTabOrder(NumEdit2, VuviveDateTimeEdit1);
}
