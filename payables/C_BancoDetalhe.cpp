/*
 * Builds the bank detail form: the bank's own fields at the top, and below them a page with its
 * slip field map and a page with the cheque and slip model buttons. Two data sources are at work.
 * The header controls follow the bank row of the source the caller passes, while the map grid
 * follows Q_Config_Boleto, a query this form owns, which selects by the bank code in its
 * parameter. Changes to the map are cached in that query and written through the statements of
 * Upd_Config_Boleto.
 */
#include "C_BancoDetalhe.h"

#include "MaiusculasValidator.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Members are initialized in the order the class declares them, not in the order of this list.
// Several depend on earlier ones: the sheets need PageControl1, the buttons and the grid need
// their sheet, and DS_Config_Boleto needs Q_Config_Boleto. Moving a declaration could pass on a
// pointer that is not set yet.
TCF_BancoDetalhe::TCF_BancoDetalhe(QWidget* owner, db::DataSource* source)
    : TF_DetailGrid5(owner), DS_Banco(source), Label1(new ui::Label(QStringLiteral("Código"), ClientArea)),
      DBEdit1(new ui::DBEdit(ClientArea)), Label2(new ui::Label(QStringLiteral("Nome"), ClientArea)),
      DBEdit2(new ui::DBEdit(ClientArea)), Label3(new ui::Label(QStringLiteral("Home Page"), ClientArea)),
      DBEdit3(new ui::DBEdit(ClientArea)),
      Label4(new ui::Label(QStringLiteral("Conta Corrente Default"), ClientArea)),
      DBEdit4(new ui::DBEdit(ClientArea)), b_conta(new ui::SpeedButton(ClientArea)),
      DBText3(new ui::DBText(ClientArea)), PageControl1(new ui::PageControl(ClientArea)),
      TabSheet1(new ui::TabSheet(PageControl1, QStringLiteral("Pagamento Eletrônico"))),
      TabSheet2(new ui::TabSheet(PageControl1, QStringLiteral("Modelos"))),
      B_Cheque(new ui::PushButton(TabSheet2)), B_Boleto(new ui::PushButton(TabSheet2)),
      Q_Config_Boleto(new db::Query(this)), Upd_Config_Boleto(new db::UpdateSql(this)),
      DS_Config_Boleto(new db::DataSource(Q_Config_Boleto, this)), DBGrid1(new ui::DBGrid(TabSheet1)),
      SpeedButton2(new ui::SpeedButton(QStringLiteral("Adiciona"),
                                       QStringLiteral("Adiciona Pagamento Eletrônico"), TabSheet1)),
      SpeedButton3(new ui::SpeedButton(QStringLiteral("Modifica"),
                                       QStringLiteral("Modifica Pagamento Eletrônico"), TabSheet1)),
      SpeedButton4(new ui::SpeedButton(QStringLiteral("Exclui"),
                                       QStringLiteral("Exclui Pagamento Eletrônico"), TabSheet1)),
      SpeedButton6(new ui::SpeedButton(QStringLiteral("Cópia"), QStringLiteral("Cópia"), TabSheet1)) {
    setObjectName(QStringLiteral("F_BancoDetalhe"));
    setWindowTitle(QStringLiteral("Banco Detalhe"));
    resize(720, 480);

    // Names an edit and binds it to a column of the bank row. The source is captured by value, so
    // the four edits share the caller's current row.
    const auto liga = [source](ui::DBEdit* e, const char* nome, const char* campo) {
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataSource(source);
        e->setDataField(QString::fromLatin1(campo));
    };
    liga(DBEdit1, "DBEdit1", "CODIGO_BANCO");
    liga(DBEdit2, "DBEdit2", "NOME");
    liga(DBEdit3, "DBEdit3", "HOME_PAGE");
    // The account number is a joined column in the register's select; the bank row stores
    // SEQUENCIAL_CONTA_CORRENTE, which the register's statements write instead of this text.
    liga(DBEdit4, "DBEdit4", "NUMERO_CONTA");
    DBEdit1->setMaximumWidth(80);
    // The edit is the validator's parent and frees it; setting a validator does not transfer
    // ownership.
    DBEdit2->setValidator(new MaiusculasValidator(DBEdit2));
    DBEdit4->setMaximumWidth(140);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
    b_conta->setObjectName(QStringLiteral("b_conta"));
    b_conta->setText(QStringLiteral("..."));
    b_conta->setToolTip(QStringLiteral("Pesquisa Número das Contas"));
    DBText3->setObjectName(QStringLiteral("DBText3"));
    DBText3->setDataSource(source);
    // Shows the account's name next to its number, from the same joined row.
    DBText3->setDataField(QStringLiteral("NOME_CONTA_CORRENTE"));

    auto* cabecalho = new QGridLayout;
    cabecalho->addWidget(Label1, 0, 0);
    cabecalho->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    cabecalho->addWidget(Label2, 1, 0);
    cabecalho->addWidget(DBEdit2, 1, 1, 1, 3);
    cabecalho->addWidget(Label3, 2, 0);
    cabecalho->addWidget(DBEdit3, 2, 1, 1, 3);
    cabecalho->addWidget(Label4, 3, 0);
    auto* conta = new QHBoxLayout;
    conta->addWidget(DBEdit4);
    conta->addWidget(b_conta);
    conta->addWidget(DBText3, 1);
    cabecalho->addLayout(conta, 3, 1, 1, 3);
    // The extra width goes to the last column, which the name, home page and account rows span, so
    // the captions and the short code edit stay narrow.
    cabecalho->setColumnStretch(3, 1);
    ClientLayout->addLayout(cabecalho);
    // What a field refuses names it by its caption.
    ui::captionFields(QString(), {Label1, DBEdit1, Label2, DBEdit2, Label3, DBEdit3, Label4, DBEdit4});

    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    B_Cheque->setObjectName(QStringLiteral("B_Cheque"));
    B_Cheque->setText(QStringLiteral("C&heque"));
    B_Boleto->setObjectName(QStringLiteral("B_Boleto"));
    B_Boleto->setText(QStringLiteral("&Boleto"));
    auto* modelos = new QHBoxLayout(TabSheet2);
    modelos->addWidget(B_Cheque);
    modelos->addWidget(B_Boleto);
    modelos->addStretch(1);
    ClientLayout->addWidget(PageControl1, 1);

    // The slip field map: every slice of the bank, bar code first.
    Q_Config_Boleto->setObjectName(QStringLiteral("Q_Config_Boleto"));
    // Inserts, edits and deletions stay in the query's memory until they are applied, so changing
    // the map does not write to the database at once.
    Q_Config_Boleto->setCachedUpdates(true);
    // The rows come from a distinct select over a view, so writing them back needs explicit
    // statements against the underlying table.
    Q_Config_Boleto->setUpdateObject(Upd_Config_Boleto);
    // The view lists a slice once per bar-code type of its bank; the map shows it once.
    Q_Config_Boleto->sql().setLines(
        {QStringLiteral(
             "SELECT * FROM(SELECT DISTINCT sequencial_config_boleto, ordem, codigo_banco, nome_campo,"
             " posicao, tamanho, descricao, tipo"),
         QStringLiteral(
             "  FROM vorta_fin.v_config_boleto WHERE codigo_banco = CAST(:codigo_banco AS numeric)) x"),
         QStringLiteral(" ORDER BY tipo, ordem")});
    // This field exists in the query alone: it gives the grid a readable type and appears in none
    // of the statements below.
    Q_Config_Boleto->addCalculatedField(QStringLiteral("DESCRICAO_TIPO"), db::DataType::Text);
    Q_Config_Boleto->onCalcFields = [](db::Query& q) {
        // Just 1 reads as "Linha Digitável"; 0 and other values fall to "Código Barra". The codes
        // are those of the slice form's radio group.
        q.field(u"DESCRICAO_TIPO")
            .setText(q.field(u"TIPO").asInteger() == 1 ? QStringLiteral("Linha Digitável")
                                                       : QStringLiteral("Código Barra"));
    };
    // This list and valores below run in parallel, seven entries each, and the insert joins them
    // after the key. A column added to one needs its value at the same place in the other, and an
    // assignment in the update, which is written out separately.
    const QString colunas =
        QStringLiteral("ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo");
    // The numeric parameters are cast so that the server sees the column's type whatever type they
    // are bound with. The field name is stored in upper case; the description is stored as given.
    const QString valores = QStringLiteral(
        "CAST(:ordem AS numeric), CAST(:codigo_banco AS numeric), upper(:nome_campo),"
        " CAST(:posicao AS numeric), CAST(:tamanho AS numeric), :descricao, CAST(:tipo AS numeric)");
    Upd_Config_Boleto->setObjectName(QStringLiteral("Upd_Config_Boleto"));
    // The key is a parameter like the rest, so a new slice must already have its
    // sequencial_config_boleto when the insert runs.
    Upd_Config_Boleto->insertSql()
        << QStringLiteral("INSERT INTO Vorta_Fin.Config_Boleto (sequencial_config_boleto, ") + colunas +
               QStringLiteral(") VALUES (CAST(:sequencial_config_boleto AS numeric), ") + valores +
               QStringLiteral(")");
    // Assigns the key as well, so the row is located by its OLD_ value. If slice 7 were renumbered
    // 9, the update would still look for 7.
    Upd_Config_Boleto->modifySql() << QStringLiteral(
        "UPDATE Vorta_Fin.Config_Boleto SET sequencial_config_boleto = CAST(:sequencial_config_boleto AS "
        "numeric),"
        " ordem = CAST(:ordem AS numeric), codigo_banco = CAST(:codigo_banco AS numeric),"
        " nome_campo = upper(:nome_campo), posicao = CAST(:posicao AS numeric), tamanho = CAST(:tamanho AS "
        "numeric),"
        " descricao = :descricao, tipo = CAST(:tipo AS numeric)"
        " WHERE sequencial_config_boleto = CAST(:OLD_sequencial_config_boleto AS numeric)");
    // Deletes by the key as it was read, so one slice goes and the bank's others stay.
    Upd_Config_Boleto->deleteSql() << QStringLiteral(
        "DELETE FROM Vorta_Fin.Config_Boleto WHERE sequencial_config_boleto = "
        "CAST(:OLD_sequencial_config_boleto AS "
        "numeric)");
    DS_Config_Boleto->setObjectName(QStringLiteral("DS_Config_Boleto"));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The last column is the calculated DESCRICAO_TIPO, so the user sees the type's name and not
    // its code.
    DBGrid1->setColumns({{"ORDEM", "Ordem"},
                         {"DESCRICAO", "Descrição"},
                         {"NOME_CAMPO", "Campo"},
                         {"POSICAO", "Posição"},
                         {"TAMANHO", "Tamanho"},
                         {"DESCRICAO_TIPO", "Tipo"}});
    DBGrid1->setDataSource(DS_Config_Boleto);
    // Slices are not typed into the grid; the buttons above it are there for adding, modifying,
    // deleting and copying them.
    DBGrid1->setReadOnly(true);
    // Giving the sheet as parent installs this as its layout; the button row added to it below
    // sits above the grid, which takes the remaining height.
    auto* mapa = new QVBoxLayout(TabSheet1);
    auto* botoesMapa = new QHBoxLayout;
    for (ui::SpeedButton* b : {SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton6})
        botoesMapa->addWidget(b);
    botoesMapa->addStretch(1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    mapa->addLayout(botoesMapa);
    mapa->addWidget(DBGrid1, 1);

    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, DBEdit3);
    setTabOrder(DBEdit3, DBEdit4);
    // Entry starts at the bank code, the head of the tab chain set above.
    FirstTabField = DBEdit1;
}
