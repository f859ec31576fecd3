/*
 * Lays out the instalment generator: the number of instalments, the rule for their due dates, the
 * origin of the new titles, and a panel with the collection place and issue date. It creates the
 * controls and their starting state but calculates and stores nothing. The controls are created
 * first and arranged in grids afterwards, and they stay reachable through public members.
 */
#include "C_GerarParcelasContasPagar.h"

#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QHBoxLayout>

// Qt's default tab order follows the order in which widgets are created, not their place in the
// grid, so moving a creation line also moves that control in the keyboard order.
TCF_GerarParcelasContasPagar::TCF_GerarParcelasContasPagar(QWidget* owner) : TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_GerarParcelasContasPagar"));
    setWindowTitle(QStringLiteral("Gerar Parcelas Contas Pagar"));
    resize(520, 360);
    B_OK =
        addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Grava e fecha a tela"));
    const auto edit = [this](const char* nome, int largura) {
        auto* e = new ui::Edit(ClientArea);
        e->setObjectName(QString::fromLatin1(nome));
        e->setFixedWidth(largura);
        return e;
    };
    // The object name is optional: fixed captions such as "Parcelas" go without one, while labels
    // kept in a member receive theirs.
    const auto rotulo = [this](const QString& texto, const char* nome = nullptr) {
        auto* l = new ui::Label(texto, ClientArea);
        if (nome)
            l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Edit1 = edit("Edit1", 60);
    VuviveRadioGroup1 = new ui::CxRadioGroup(ClientArea);
    VuviveRadioGroup1->setObjectName(QStringLiteral("VuviveRadioGroup1"));
    VuviveRadioGroup1->setTitle(QStringLiteral("Vencimentos"));
    // An item's position is its index, so a change in this order changes what code that tests the
    // index sees. No choice is made here, unlike in cxRadioGroup1.
    VuviveRadioGroup1->setItems(
        {QStringLiteral("Data Fixa"), QStringLiteral("Dia Fixo"), QStringLiteral("Projeção Dias")});
    cxDateEdit1 = new ui::DateEdit(ClientArea);
    cxDateEdit1->setObjectName(QStringLiteral("cxDateEdit1"));
    cxDateEdit1->setFixedWidth(118);
    Label_Prazo = rotulo(QStringLiteral("Prazo"), "Label_Prazo");
    Edit2 = edit("Edit2", 60);
    // The term starts at 30; the other edits start empty.
    Edit2->setText(QStringLiteral("30"));
    Label_DiaFixo = rotulo(QStringLiteral("Dia"), "Label_DiaFixo");
    edtDiaFixo = edit("edtDiaFixo", 40);
    // The user cannot type the day; its text can be changed only by code.
    edtDiaFixo->setReadOnly(true);
    Label7 = rotulo(QString(), "Label7");
    // The font is copied, changed and set again, because altering the copy alone has no effect on
    // the label.
    QFont f = Label7->font();
    f.setBold(true);
    Label7->setFont(f);
    cxRadioGroup1 = new ui::CxRadioGroup(ClientArea);
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    cxRadioGroup1->setTitle(QStringLiteral("Origem"));
    cxRadioGroup1->setItems({QStringLiteral("Manter  Origem"), QStringLiteral("Previsão")});
    // "Manter  Origem" is preselected, so "Previsão" has to be a deliberate choice.
    cxRadioGroup1->setItemIndex(0);
    // These controls are children of the panel and not of ClientArea, so hiding or disabling
    // Panel2 acts on the whole group.
    Panel2 = new ui::Panel(ClientArea);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    EditEmpresaLocal = new ui::Edit(Panel2);
    EditEmpresaLocal->setObjectName(QStringLiteral("EditEmpresaLocal"));
    EditEmpresaLocal->setFixedWidth(50);
    B_Local =
        new ui::SpeedButton(QStringLiteral("..."), QStringLiteral("Pesquisa Local de Cobrança"), Panel2);
    B_Local->setObjectName(QStringLiteral("B_Local"));
    Label10 = new ui::Label(QString(), Panel2);
    Label10->setObjectName(QStringLiteral("Label10"));
    cxDateEdit2 = new ui::DateEdit(Panel2);
    cxDateEdit2->setObjectName(QStringLiteral("cxDateEdit2"));
    cxDateEdit2->setFixedWidth(118);
    auto* p = new QGridLayout(Panel2);
    p->addWidget(new ui::Label(QStringLiteral("Local Cobrança"), Panel2), 0, 0);
    p->addWidget(EditEmpresaLocal, 0, 1);
    p->addWidget(B_Local, 0, 2);
    p->addWidget(Label10, 0, 3);
    p->addWidget(new ui::Label(QStringLiteral("Emissão"), Panel2), 1, 0);
    // The date spans columns 1 to 3, so its width of 118 does not widen column 1, which holds the
    // edit of 50.
    p->addWidget(cxDateEdit2, 1, 1, 1, 3, Qt::AlignLeft);
    p->setColumnStretch(3, 1);
    Label5 = rotulo(QStringLiteral("Valor Contrato"), "Label5");
    Label6 = rotulo(QString(), "Label6");
    Label8 = rotulo(QString(), "Label8");
    DBText1 = rotulo(QString(), "DBText1");

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Parcelas")), 0, 0);
    g->addWidget(Edit1, 0, 1, Qt::AlignLeft);
    g->addWidget(rotulo(QStringLiteral("Valor")), 0, 2);
    g->addWidget(Label7, 0, 3);
    g->addWidget(VuviveRadioGroup1, 1, 0, 1, 2);
    // The dates have a grid of their own in one cell beside the radio group, so their three rows
    // do not set row heights in the outer grid.
    auto* datas = new QGridLayout;
    datas->addWidget(rotulo(QStringLiteral("Data Base")), 0, 0);
    datas->addWidget(cxDateEdit1, 0, 1);
    datas->addWidget(Label_Prazo, 1, 0);
    datas->addWidget(Edit2, 1, 1, Qt::AlignLeft);
    datas->addWidget(Label_DiaFixo, 2, 0);
    datas->addWidget(edtDiaFixo, 2, 1, Qt::AlignLeft);
    g->addLayout(datas, 1, 2, 1, 2);
    g->addWidget(cxRadioGroup1, 2, 0, 1, 4);
    g->setColumnStretch(3, 1);
    ClientLayout->addLayout(g);
    ClientLayout->addWidget(Panel2);
    auto* contrato = new QHBoxLayout;
    // The contract's value: never shown for a payable title.
    for (ui::Label* l : {Label5, Label6, Label8, DBText1}) {
        contrato->addWidget(l);
        // A hidden widget takes no room in the layout, so the row closes up. An explicit hide also
        // survives showing the form: a label returns only through its own setVisible(true).
        l->setVisible(false);
    }
    contrato->addStretch(1);
    ClientLayout->addLayout(contrato);
    ClientLayout->addStretch(1);
}
