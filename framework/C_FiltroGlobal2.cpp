/*
 * Builds a dialog that edits filter criteria as rows of a table held in memory. preparaCriterios
 * gives the query its columns, and the combo boxes and edits reach those columns through
 * DS_Criterio, so the grid, the navigator and the fields work on the same current row. The
 * constructor binds no handler to the OK and cancel buttons and leaves the list of DBComboBox1
 * unfilled.
 */
#include "C_FiltroGlobal2.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataControls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace framework {

// The query is handed the address of atualizacao, so that object has to live as long as the query
// uses it. Call this once for a pair, because the columns and statements are added to what is
// there.
void preparaCriterios(db::Query& criterios, db::UpdateSql& atualizacao) {
    criterios.setDatabaseName(QStringLiteral("Data_base"));
    criterios.setInMemory(true);
    criterios.setCachedUpdates(true);
    criterios.setUpdateObject(&atualizacao);
    // The controls of the dialog find these columns by name, so a renamed column must be renamed
    // in the combos and edits tables below as well. Text type lets a criterion hold a value for a
    // field of any type.
    for (const char* column : {"conector", "campo", "operador", "valor1", "valor2"})
        criterios.addFieldDef(QString::fromLatin1(column), db::DataType::Text);
    // The name is set here whatever the caller named the object before.
    atualizacao.setObjectName(QStringLiteral("Upd_Criterio"));
    atualizacao.insertSql() << QStringLiteral("/* inserido para permitir inserir */");
    atualizacao.modifySql() << QStringLiteral("/* inserido para permitir alterar */");
    atualizacao.deleteSql() << QStringLiteral("/* inserido para permitir excluir */");
}

} // namespace framework

// The header declares Q_Criterio before DS_Criterio and DBCtrlGrid1 before the five row controls.
// The initialisers depend on this, since they use the query and the grid's panel.
TCF_FiltroGlobal2::TCF_FiltroGlobal2(QWidget* owner)
    : TF_Global_Form5(owner), B_OK(addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {})),
      B_Cancela(addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {})),
      Q_Criterio(new db::Query(this)), Upd_Criterio(new db::UpdateSql(this)),
      DS_Criterio(new db::DataSource(Q_Criterio, this)), QryTeste(new db::Query(this)),
      Label1(new ui::Label(QStringLiteral("Critério de Seleção"), ClientArea)),
      Label2(new ui::Label(QStringLiteral("Campo"), ClientArea)),
      Label3(new ui::Label(QStringLiteral("Operador"), ClientArea)),
      Label4(new ui::Label(QStringLiteral("Valor"), ClientArea)), DBCtrlGrid1(new ui::DBCtrlGrid(ClientArea)),
      DBComboBox3(new ui::DBComboBox(DBCtrlGrid1->panel())),
      DBComboBox1(new ui::DBComboBox(DBCtrlGrid1->panel())),
      DBComboBox2(new ui::DBComboBox(DBCtrlGrid1->panel())), DBEdit1(new ui::DBEdit(DBCtrlGrid1->panel())),
      DBEdit2(new ui::DBEdit(DBCtrlGrid1->panel())), DBNavigator1(new ui::DBNavigator(ClientArea)) {
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));

    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    framework::preparaCriterios(*Q_Criterio, *Upd_Criterio);
    DS_Criterio->setObjectName(QStringLiteral("DS_Criterio"));
    QryTeste->setObjectName(QStringLiteral("QryTeste"));

    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));

    // One criteria row: connector, field, operator, value, second value.
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setRowCount(8);
    // The controls are 22 high and start at 1, which leaves one pixel free above and below them in
    // a row of 24.
    DBCtrlGrid1->setPanelHeight(24);
    // Left edges and widths leave 4 pixels between neighbours: 2 + 52 + 4 = 58, 58 + 170 + 4 =
    // 232, 232 + 112 + 4 = 348, where the first edit begins.
    const struct {
        ui::DBComboBox* box;
        const char* name;
        const char* field;
        int left, width;
    } combos[] = {{DBComboBox3, "DBComboBox3", "conector", 2, 52},
                  {DBComboBox1, "DBComboBox1", "campo", 58, 170},
                  {DBComboBox2, "DBComboBox2", "operador", 232, 112}};
    for (const auto& c : combos) {
        c.box->setObjectName(QString::fromLatin1(c.name));
        c.box->setDataSource(DS_Criterio);
        c.box->setDataField(QString::fromLatin1(c.field));
        c.box->setGeometry(c.left, 1, c.width, 22);
    }
    DBComboBox3->setItems({QStringLiteral("E"), QStringLiteral("OU")});
    // These words are data as well as labels: code that reads the operador column has to compare
    // with exactly these strings, including the space in MAIOR IGUAL.
    DBComboBox2->setItems({QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"), QStringLiteral("DIFERENTE"),
                           QStringLiteral("ENTRE"), QStringLiteral("FINALIZADO"), QStringLiteral("IGUAL"),
                           QStringLiteral("INICIADO"), QStringLiteral("MAIOR"), QStringLiteral("MAIOR IGUAL"),
                           QStringLiteral("MENOR"), QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")});
    const struct {
        ui::DBEdit* edit;
        const char* name;
        const char* field;
        int left, width;
    } edits[] = {{DBEdit1, "DBEdit1", "valor1", 348, 112}, {DBEdit2, "DBEdit2", "valor2", 464, 108}};
    for (const auto& e : edits) {
        e.edit->setObjectName(QString::fromLatin1(e.name));
        e.edit->setDataSource(DS_Criterio);
        e.edit->setDataField(QString::fromLatin1(e.field));
        // The columns are defined without a length, so the limit of 40 characters on a value comes
        // from the edits.
        e.edit->setMaxLength(40);
        e.edit->setGeometry(e.left, 1, e.width, 22);
    }
    DBCtrlGrid1->setDataSource(DS_Criterio);

    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(DS_Criterio);
    DBNavigator1->setVisibleButtons({ui::DBNavigator::Action::Insert, ui::DBNavigator::Action::Delete});

    // Headings over the columns of the grid.
    auto* headings = new QHBoxLayout;
    // Margin and fixed widths put the headings at 60, 60 + 174 = 234 and 234 + 116 = 350, each 2
    // pixels right of its column at 58, 232 and 348. Moving a column means changing these numbers
    // too.
    headings->setContentsMargins(60, 0, 0, 0);
    headings->setSpacing(0);
    Label2->setFixedWidth(174);
    Label3->setFixedWidth(116);
    headings->addWidget(Label2);
    headings->addWidget(Label3);
    headings->addWidget(Label4, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DBNavigator1);
    bottom->addStretch(1);
    ClientLayout->addWidget(Label1);
    ClientLayout->addLayout(headings);
    ClientLayout->addWidget(DBCtrlGrid1, 1);
    ClientLayout->addLayout(bottom);

    // Fixed border, client area of 602 by 309.
    ClientLayout->setSpacing(2);
    setFixedSize(602, 309);
}
