/*
 * Builds the window of a filter builder with two tabs, one for the selection criterion and one for
 * the sort order. The widgets are created and named in the constructor's initialiser list, and the
 * body only sets their properties and arranges them in layouts. No click handler is bound here,
 * and Query1 gets nothing but its name and owner.
 */
#include "C_FiltroGlobal.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The parent passed here is the tab or group box whose layout later places the button, and Qt
// deletes the button together with it.
ui::SpeedButton* botao(QWidget* parent, const char* name, const QString& caption, const QString& hint = {}) {
    auto* b = new ui::SpeedButton(caption, hint, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Hands the control back with its own pointer type, so an object can be created and named in one
// expression inside the initialiser list.
template <class Control> Control* nomeado(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

// Members are initialised in the order the header declares them, not in the order written here.
// That order has to keep PageControl1 before the tabs, the tabs before their controls and
// GroupBox1 before the operator buttons, because each is the parent of the next.
TCF_FiltroGlobal::TCF_FiltroGlobal(QWidget* owner)
    : TF_Global_Form5(owner), B_OK(addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {})),
      B_Cancela(addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {})),
      PageControl1(nomeado(new ui::PageControl(ClientArea), "PageControl1")),
      TabSheet1(nomeado(new ui::TabSheet(PageControl1, QStringLiteral("Critério de Seleção")), "TabSheet1")),
      TabSheet2(nomeado(new ui::TabSheet(PageControl1, QStringLiteral("Classificação")), "TabSheet2")),
      Label1(nomeado(new ui::Label(QStringLiteral("Campos disponíveis"), TabSheet1), "Label1")),
      ListFieldWhere(nomeado(new ui::ListBox(TabSheet1), "ListFieldWhere")),
      Label2(nomeado(new ui::Label(QStringLiteral("Critério"), TabSheet1), "Label2")),
      MemoWhere(nomeado(new ui::Memo(TabSheet1), "MemoWhere")),
      SpeedButton1(botao(TabSheet1, "SpeedButton1", QStringLiteral("&Limpar"))),
      SpeedButton2(botao(TabSheet1, "SpeedButton2", QStringLiteral("&Restaurar"))),
      GroupBox1(nomeado(new QGroupBox(QStringLiteral("Operadores"), TabSheet1), "GroupBox1")),
      SpeedButton3(botao(GroupBox1, "SpeedButton3", QStringLiteral("="), QStringLiteral("Igual"))),
      SpeedButton6(botao(GroupBox1, "SpeedButton6", QStringLiteral("<>"), QStringLiteral("Diferente"))),
      SpeedButton14(botao(GroupBox1, "SpeedButton14", QStringLiteral("<"), QStringLiteral("Menor"))),
      SpeedButton16(botao(GroupBox1, "SpeedButton16", QStringLiteral(">"), QStringLiteral("Maior"))),
      SpeedButton13(
          botao(GroupBox1, "SpeedButton13", QStringLiteral("<="), QStringLiteral("Menor ou Igual"))),
      SpeedButton15(
          botao(GroupBox1, "SpeedButton15", QStringLiteral(">="), QStringLiteral("Maior ou Igual"))),
      SpeedButton7(botao(GroupBox1, "SpeedButton7", QStringLiteral("Iniciado por"))),
      SpeedButton11(botao(GroupBox1, "SpeedButton11", QStringLiteral("Contendo"))),
      SpeedButton10(botao(GroupBox1, "SpeedButton10", QStringLiteral("Finalizado por"))),
      SpeedButton12(botao(GroupBox1, "SpeedButton12", QStringLiteral("Período"))),
      SpeedButton9(botao(GroupBox1, "SpeedButton9", QStringLiteral("E"))),
      SpeedButton8(botao(GroupBox1, "SpeedButton8", QStringLiteral("OU"))),
      SpeedButton4(botao(GroupBox1, "SpeedButton4", QStringLiteral("("), QStringLiteral("Abre Parênteses"))),
      SpeedButton5(botao(GroupBox1, "SpeedButton5", QStringLiteral(")"), QStringLiteral("Fecha Parênteses"))),
      Label3(nomeado(new ui::Label(QStringLiteral("Campos disponíveis"), TabSheet2), "Label3")),
      ListFieldOrder(nomeado(new ui::ListBox(TabSheet2), "ListFieldOrder")),
      Label4(nomeado(new ui::Label(QStringLiteral("Classificar por"), TabSheet2), "Label4")),
      ListFieldOrderSelect(nomeado(new ui::ListBox(TabSheet2), "ListFieldOrderSelect")),
      B_adiciona(nomeado(new ui::PushButton(QStringLiteral("&Adiciona >>"), TabSheet2), "B_adiciona")),
      B_Remove(nomeado(new ui::PushButton(QStringLiteral("<< &Remove"), TabSheet2), "B_Remove")),
      ckDesc(nomeado(new ui::CheckBox(QStringLiteral("Decrescente"), TabSheet2), "ckDesc")),
      Query1(nomeado(new db::Query(this), "Query1")) {
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setWindowTitle(QStringLiteral("Filtro"));
    // Replaces the whole set of flags given by the base constructor instead of adding to it. It
    // belongs before the first show, since Qt hides a visible window when its flags change.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(477, 348);
    // Only the two lists of available fields are sorted. ListFieldOrderSelect is left out because
    // in a list of sort fields the position itself has a meaning.
    ListFieldWhere->setSorted(true);
    ListFieldOrder->setSorted(true);
    ClientLayout->addWidget(PageControl1);

    auto* criterio = new QGridLayout(TabSheet1);
    criterio->addWidget(Label1, 0, 0);
    // The list spans rows 1 and 2, so it stands beside both the memo and the operator box.
    criterio->addWidget(ListFieldWhere, 1, 0, 2, 1);
    auto* topoMemo = new QHBoxLayout;
    topoMemo->addWidget(Label2);
    topoMemo->addStretch();
    topoMemo->addWidget(SpeedButton1);
    topoMemo->addWidget(SpeedButton2);
    criterio->addLayout(topoMemo, 0, 1);
    criterio->addWidget(MemoWhere, 1, 1);
    criterio->addWidget(GroupBox1, 2, 1);
    // Column 0 keeps the default stretch of 0, so the spare width goes to the memo's column.
    criterio->setColumnStretch(1, 2);
    auto* operadores = new QGridLayout(GroupBox1);
    // This array alone decides the order on screen; the numbers in the button names do not follow
    // it.
    ui::SpeedButton* const ordem[] = {SpeedButton3,  SpeedButton6,  SpeedButton14, SpeedButton16,
                                      SpeedButton13, SpeedButton15, SpeedButton7,  SpeedButton11,
                                      SpeedButton10, SpeedButton12, SpeedButton9,  SpeedButton8,
                                      SpeedButton4,  SpeedButton5};
    int posicao = 0;
    for (ui::SpeedButton* w : ordem) {
        w->setToolButtonStyle(Qt::ToolButtonTextOnly);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Five buttons to a row: index 9 (SpeedButton12) lands in row 1, column 4, and the last,
        // index 13 (SpeedButton5), in row 2, column 3. A button added to the array needs no other
        // change here.
        operadores->addWidget(w, posicao / 5, posicao % 5);
        ++posicao;
    }

    auto* classificacao = new QGridLayout(TabSheet2);
    classificacao->addWidget(Label3, 0, 0);
    classificacao->addWidget(ListFieldOrder, 1, 0);
    auto* meio = new QVBoxLayout;
    // The stretches above and below keep the two buttons and the check box centred between the
    // lists.
    meio->addStretch();
    meio->addWidget(B_adiciona);
    meio->addWidget(B_Remove);
    meio->addWidget(ckDesc);
    meio->addStretch();
    classificacao->addLayout(meio, 1, 1);
    classificacao->addWidget(Label4, 0, 2);
    classificacao->addWidget(ListFieldOrderSelect, 1, 2);
}
