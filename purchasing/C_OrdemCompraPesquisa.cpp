/*
 * Builds the search form for purchase orders, with three tabs of criteria: codes, period and
 * situation. The constructor creates the controls, hands each tab to its own layout method and
 * then prepares three queries: the species list behind the combo box, the keys of two entity
 * types, and one entity by its code. The form only gathers criteria here; the query that lists the
 * orders is not built in it, and no signal is connected.
 */
#include "C_OrdemCompraPesquisa.h"

#include "framework/NumEdit.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// An SQL comment that marks the statements. It replaces %1 in the first line of each query below,
// and the database ignores it when running them.
const QString Programa = QStringLiteral("/*PRG# 3356*/");

// Makes a field for whole-number codes: without decimals or separator, 12345 is shown as plain
// digits and not as an amount. It starts at 0.
TNumEdit* codigo(QWidget* parent, const QString& name) {
    auto* edit = new TNumEdit(parent);
    edit->setObjectName(name);
    edit->setDecimals(0);
    edit->setShowSeparator(false);
    edit->setAlignment(TNumEdit::taRightJustify);
    edit->setValue(0);
    edit->setFixedWidth(90);
    return edit;
}

ui::Label* rotulo(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new ui::Label(caption, parent);
    label->setObjectName(name);
    return label;
}

ui::SpeedButton* botaoPesquisa(QWidget* parent, const QString& name, const QString& hint) {
    auto* botao = new ui::SpeedButton(QStringLiteral("..."), hint, parent);
    botao->setObjectName(name);
    botao->setFixedWidth(26);
    return botao;
}

// The ticked argument is the state the form opens with, so the default filter is chosen where each
// box is created.
ui::CheckBox* marca(QWidget* parent, const QString& name, const QString& caption, bool ticked) {
    auto* box = new ui::CheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(ticked);
    return box;
}

} // namespace

// Members are initialised in the order the header declares them, not in the order written here.
// PageControl1 must therefore be declared before its sheets, each sheet before the controls that
// take it as parent, and Q_EspecieGado before the data source that wraps it. A control declared
// ahead of its sheet would receive an uninitialised pointer as its parent.
TCF_OrdemCompraPesquisa::TCF_OrdemCompraPesquisa(QWidget* owner)
    : TF_Pesquisa5(owner),
      SpeedButton1(addToolButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Localizar"),
                                 QStringLiteral("Localizar as ordens de compra (F9)"))),
      PageControl1(new ui::PageControl(ClientArea)),
      TabSheet1(new ui::TabSheet(PageControl1, QStringLiteral("Detalhes"))),
      Label1(rotulo(TabSheet1, QStringLiteral("Label1"), QStringLiteral("Número OC"))),
      NumEdit6(codigo(TabSheet1, QStringLiteral("NumEdit6"))),
      Label2(rotulo(TabSheet1, QStringLiteral("Label2"), QStringLiteral("Assessor"))),
      NumEdit4(codigo(TabSheet1, QStringLiteral("NumEdit4"))),
      SpeedButton2(
          botaoPesquisa(TabSheet1, QStringLiteral("SpeedButton2"), QStringLiteral("Pesquisa assessores"))),
      Label6(rotulo(TabSheet1, QStringLiteral("Label6"), {})),
      Label3(rotulo(TabSheet1, QStringLiteral("Label3"), QStringLiteral("Espécie"))),
      DBLookupComboBox1(new ui::DBLookupComboBox(TabSheet1)),
      Label4(rotulo(TabSheet1, QStringLiteral("Label4"), QStringLiteral("Pecuarista OC"))),
      NumEdit5(codigo(TabSheet1, QStringLiteral("NumEdit5"))),
      SpeedButton3(
          botaoPesquisa(TabSheet1, QStringLiteral("SpeedButton3"), QStringLiteral("Pesquisa proprietários"))),
      Label7(rotulo(TabSheet1, QStringLiteral("Label7"), {})),
      Label5(rotulo(TabSheet1, QStringLiteral("Label5"), QStringLiteral("Pecuarista Nota"))),
      NumEdit1(codigo(TabSheet1, QStringLiteral("NumEdit1"))),
      SpeedButton4(
          botaoPesquisa(TabSheet1, QStringLiteral("SpeedButton4"), QStringLiteral("Pesquisa proprietários"))),
      Label8(rotulo(TabSheet1, QStringLiteral("Label8"), {})),
      TabSheet2(new ui::TabSheet(PageControl1, QStringLiteral("Período"))),
      Label9(rotulo(TabSheet2, QStringLiteral("Label9"), QStringLiteral("Data Inicial"))),
      DataInicial(new ui::DateEdit(TabSheet2)),
      Label10(rotulo(TabSheet2, QStringLiteral("Label10"), QStringLiteral("Data Final"))),
      DataFinal(new ui::DateEdit(TabSheet2)),
      CheckBox7(marca(TabSheet2, QStringLiteral("CheckBox7"), QStringLiteral("Selecionar Data"), false)),
      RadioGroup1(new ui::RadioGroup(TabSheet2)),
      TabSheet3(new ui::TabSheet(PageControl1, QStringLiteral("Situação"))),
      CheckBox1(marca(TabSheet3, QStringLiteral("CheckBox1"), QStringLiteral("Pendentes"), true)),
      CheckBox2(marca(TabSheet3, QStringLiteral("CheckBox2"), QStringLiteral("Fechadas"), true)),
      CheckBox3(marca(TabSheet3, QStringLiteral("CheckBox3"), QStringLiteral("Recebidas"), true)),
      CheckBox4(marca(TabSheet3, QStringLiteral("CheckBox4"), QStringLiteral("Calculadas"), false)),
      CheckBox5(marca(TabSheet3, QStringLiteral("CheckBox5"), QStringLiteral("Aprovadas"), false)),
      CheckBox6(marca(TabSheet3, QStringLiteral("CheckBox6"), QStringLiteral("Canceladas"), false)),
      Q_EspecieGado(new db::Query(this)), DS_EspecieGado(new db::DataSource(Q_EspecieGado, this)),
      Q_Tipo_Entidade(new db::Query(this)), Q_Entidade(new db::Query(this)) {
    setObjectName(QStringLiteral("F_OrdemCompraPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa Ordem de Compra"));
    setFixedSize(480, 270);

    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    ClientLayout->addWidget(PageControl1, 1);

    // These three only place controls that already exist, so they depend on the initialiser list
    // but not on one another.
    montaDetalhes();
    montaPeriodo();
    montaSituacao();

    // Chains the code fields and the species combo directly, without naming the "..." buttons
    // between them. The period tab has a separate chain, and the two are not joined.
    setTabOrder(NumEdit6, NumEdit4);
    setTabOrder(NumEdit4, DBLookupComboBox1);
    setTabOrder(DBLookupComboBox1, NumEdit5);
    setTabOrder(NumEdit5, NumEdit1);
    setTabOrder(DataInicial, DataFinal);
    setTabOrder(DataFinal, CheckBox7);
    setTabOrder(CheckBox7, RadioGroup1);
    criaConsultas();
}

// The code edits with their lookups and the names beside them.
void TCF_OrdemCompraPesquisa::montaDetalhes() {
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(220);
    auto* detalhes = new QGridLayout(TabSheet1);
    detalhes->setContentsMargins(10, 12, 10, 10);
    detalhes->setHorizontalSpacing(6);
    detalhes->setVerticalSpacing(8);
    // Lays out one row: the title in column 0, then edit, optional button and optional name
    // together in column 1. Passing null leaves out the button or the name. Without a name a
    // stretch fills the row instead, so the edit stays at the left.
    const auto linhaCodigo = [&](int linha, ui::Label* titulo, TNumEdit* edit, ui::SpeedButton* botao,
                                 ui::Label* nome) {
        detalhes->addWidget(titulo, linha, 0);
        auto* campos = new QHBoxLayout;
        campos->setSpacing(4);
        campos->addWidget(edit);
        if (botao)
            campos->addWidget(botao);
        if (nome) {
            // The name labels are created empty; the minimum width reserves their room before
            // there is a text to show.
            nome->setMinimumWidth(200);
            campos->addWidget(nome, 1);
        } else {
            campos->addStretch(1);
        }
        detalhes->addLayout(campos, linha, 1);
    };
    // The order number is typed directly, so its row has neither a lookup button nor a name.
    linhaCodigo(0, Label1, NumEdit6, nullptr, nullptr);
    linhaCodigo(1, Label2, NumEdit4, SpeedButton2, Label6);
    detalhes->addWidget(Label3, 2, 0);
    // Built by hand because linhaCodigo takes a TNumEdit and this row holds a combo box.
    auto* especie = new QHBoxLayout;
    especie->addWidget(DBLookupComboBox1);
    especie->addStretch(1);
    detalhes->addLayout(especie, 2, 1);
    linhaCodigo(3, Label4, NumEdit5, SpeedButton3, Label7);
    linhaCodigo(4, Label5, NumEdit1, SpeedButton4, Label8);
    detalhes->setColumnStretch(1, 1);
    // Row 5 is empty and takes the spare height, which keeps the rows above together at the top.
    detalhes->setRowStretch(5, 1);
}

// The dates count only when "Selecionar Data" is ticked.
void TCF_OrdemCompraPesquisa::montaPeriodo() {
    DataInicial->setObjectName(QStringLiteral("DataInicial"));
    DataFinal->setObjectName(QStringLiteral("DataFinal"));
    for (ui::DateEdit* edit : {DataInicial, DataFinal}) {
        edit->setFixedWidth(110);
        // Disabled to match CheckBox7, which starts unticked. Whoever handles that box has to
        // switch both dates and RadioGroup1 together.
        edit->setEnabled(false);
    }
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setItems({QStringLiteral("Ordem de Compra"), QStringLiteral("Abate"),
                           QStringLiteral("Fechamento"), QStringLiteral("Emissão")});
    RadioGroup1->setColumns(2);
    // The enum value is used as an item index: dpAbate is 1, the second item, "Abate". An item
    // inserted in the list above needs its enum value at the same place.
    RadioGroup1->setItemIndex(dpAbate);
    RadioGroup1->setEnabled(false);
    auto* periodo = new QGridLayout(TabSheet2);
    periodo->setContentsMargins(10, 12, 10, 10);
    periodo->setHorizontalSpacing(6);
    periodo->setVerticalSpacing(8);
    periodo->addWidget(Label9, 0, 0);
    periodo->addWidget(DataInicial, 0, 1);
    periodo->addWidget(Label10, 0, 2);
    periodo->addWidget(DataFinal, 0, 3);
    periodo->addWidget(CheckBox7, 1, 0, 1, 4);
    // Spans five columns, one more than the dates use, because column 4 is the empty one that
    // stretches.
    periodo->addWidget(RadioGroup1, 2, 0, 1, 5);
    periodo->setColumnStretch(4, 1);
    periodo->setRowStretch(3, 1);
}

// The states the list admits.
void TCF_OrdemCompraPesquisa::montaSituacao() {
    auto* situacao = new QGridLayout(TabSheet3);
    situacao->setContentsMargins(10, 12, 10, 10);
    situacao->setVerticalSpacing(8);
    situacao->setHorizontalSpacing(40);
    ui::CheckBox* const ordem[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6};
    // Fills downwards, three boxes to a column: i = 4, CheckBox5, goes to row 4 % 3 = 1 and column
    // 4 / 3 = 1, beside CheckBox2.
    for (int i = 0; i < 6; ++i)
        situacao->addWidget(ordem[i], i % 3, i / 3);
    situacao->setColumnStretch(2, 1);
    situacao->setRowStretch(3, 1);
}

// Sets the text of the queries and wires the species combo. Nothing is opened here, and parameters
// must be given their values before the queries that use them are run.
void TCF_OrdemCompraPesquisa::criaConsultas() {
    // Every species, and 0 for all of them.
    Q_EspecieGado->setObjectName(QStringLiteral("Q_EspecieGado"));
    // A union takes its column names from the first SELECT, so id_especie_gado and descricao are
    // named there, and the combo box refers to them below. ORDER BY 1 sorts by the key, which puts
    // the 0 row ahead of positive keys.
    Q_EspecieGado->sql().setLines({
        QStringLiteral("SELECT %1 0 id_especie_gado, '<Todas>' descricao").arg(Programa),
        QStringLiteral("  FROM dual"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT e.id_especie_gado, e.descricao"),
        QStringLiteral("  FROM vorta_pec.especie_gado e"),
        QStringLiteral(" ORDER BY 1"),
    });
    DS_EspecieGado->setObjectName(QStringLiteral("DS_EspecieGado"));
    DBLookupComboBox1->setListSource(DS_EspecieGado);
    DBLookupComboBox1->setKeyField(QStringLiteral("id_especie_gado"));
    DBLookupComboBox1->setListField(QStringLiteral("descricao"));

    // The keys of the assessor and producer entity types, by their codes.
    Q_Tipo_Entidade->setObjectName(QStringLiteral("Q_Tipo_Entidade"));
    // Two scalar subqueries over dual, so one row comes back even when a code is unknown; that
    // column is then null. A code found twice would make the statement fail. The quoted aliases
    // keep their capitals.
    Q_Tipo_Entidade->sql().setLines({
        QStringLiteral("SELECT %1 (SELECT t.id_tipo_entidade").arg(Programa),
        QStringLiteral("           FROM vorta_ven.tipo_entidade t"),
        QStringLiteral("          WHERE t.codigo_tipo_entidade = :CODIGO_TIPO_ASSESSOR) \"Assessor\","),
        QStringLiteral("       (SELECT t.id_tipo_entidade"),
        QStringLiteral("          FROM vorta_ven.tipo_entidade t"),
        QStringLiteral("         WHERE t.codigo_tipo_entidade = :CODIGO_TIPO_PECUARISTA) \"Pecuarista\""),
        QStringLiteral("  FROM dual"),
    });

    Q_Entidade->setObjectName(QStringLiteral("Q_Entidade"));
    // Looks the entity up by the code a user types and returns its internal key and name as well.
    // An unknown code gives no row, which is different from a row with an empty name.
    Q_Entidade->sql().setLines({
        QStringLiteral("SELECT %1 e.id_entidade, e.codigo_entidade, e.nome").arg(Programa),
        QStringLiteral("  FROM vorta_ven.entidade e"),
        QStringLiteral(" WHERE e.codigo_entidade = :ENTIDADE"),
    });
}
