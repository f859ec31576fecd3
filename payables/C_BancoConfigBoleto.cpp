/*
 * Builds the form that edits one slice of a bank's slip field map. Its controls bind to the data
 * source the caller passes, so the form edits the current row of the caller's list and holds no
 * data of its own. The constructor creates the controls, binds them to their columns, lays them
 * out, and then registers captions and tab order.
 */
#include "C_BancoConfigBoleto.h"

#include "MaiusculasValidator.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>

TCF_BancoConfigBoleto::TCF_BancoConfigBoleto(QWidget* owner, db::DataSource* source)
    : TF_DetailGrid5(owner), Label1(new ui::Label(QStringLiteral("Ordem"), ClientArea)),
      DBEdit1(new ui::DBEdit(ClientArea)), Label2(new ui::Label(QStringLiteral("Campo"), ClientArea)),
      DBEdit2(new ui::DBEdit(ClientArea)), B_Campo(new ui::SpeedButton(ClientArea)),
      Label3(new ui::Label(QStringLiteral("Descrição"), ClientArea)), DBEdit3(new ui::DBEdit(ClientArea)),
      Label4(new ui::Label(QStringLiteral("Posição"), ClientArea)), DBEdit4(new ui::DBEdit(ClientArea)),
      Label5(new ui::Label(QStringLiteral("Tamanho"), ClientArea)), DBEdit5(new ui::DBEdit(ClientArea)),
      DBRadioGroup1(new ui::DBRadioGroup(ClientArea)) {
    setObjectName(QStringLiteral("F_BancoConfigBoleto"));
    setWindowTitle(QStringLiteral("Detalhes Pagamento Eletrônico"));
    resize(520, 260);
    // Pairs each edit with its column. The order matters as well, because the loop below derives
    // the object names from it.
    const std::pair<ui::DBEdit*, const char*> edits[] = {{DBEdit1, "ORDEM"},
                                                         {DBEdit2, "NOME_CAMPO"},
                                                         {DBEdit3, "DESCRICAO"},
                                                         {DBEdit4, "POSICAO"},
                                                         {DBEdit5, "TAMANHO"}};
    // Counts along with the array: the third entry, DESCRICAO, is named DBEdit3. An entry inserted
    // in the middle would shift the names after it away from their members.
    int n = 1;
    for (const auto& [edit, campo] : edits) {
        edit->setObjectName(QStringLiteral("DBEdit%1").arg(n++));
        edit->setDataSource(source);
        edit->setDataField(QString::fromLatin1(campo));
    }
    // The description is saved as typed, whereas the bank detail's statements apply upper() to the
    // field name, so the validator sits here and not on DBEdit2. The edit is its parent and frees
    // it.
    DBEdit3->setValidator(new MaiusculasValidator(DBEdit3));
    for (ui::DBEdit* e : {DBEdit1, DBEdit4, DBEdit5})
        e->setMaximumWidth(80);
    B_Campo->setObjectName(QStringLiteral("B_Campo"));
    B_Campo->setText(QStringLiteral("..."));
    B_Campo->setToolTip(QStringLiteral("Pesquisa Campo"));
    // Keeps the focus in the edit when the button is clicked, and leaves the button out of the tab
    // sequence.
    B_Campo->setFocusPolicy(Qt::NoFocus);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    DBRadioGroup1->setTitle(QStringLiteral(" Tipo "));
    DBRadioGroup1->setItems({QStringLiteral("Código Barra"), QStringLiteral("Linha Digitável")});
    // Values pair with the items by position: choosing "Linha Digitável" stores 1 in TIPO. The
    // bank detail's DESCRICAO_TIPO reads the same codes, so both must change together.
    DBRadioGroup1->setValues({QStringLiteral("0"), QStringLiteral("1")});
    DBRadioGroup1->setColumns(2);
    DBRadioGroup1->setDataSource(source);
    DBRadioGroup1->setDataField(QStringLiteral("TIPO"));

    auto* g = new QGridLayout;
    g->addWidget(Label1, 0, 0);
    g->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    g->addWidget(Label2, 1, 0);
    auto* campo = new QHBoxLayout;
    campo->addWidget(DBEdit2, 1);
    campo->addWidget(B_Campo);
    g->addLayout(campo, 1, 1);
    g->addWidget(Label3, 2, 0);
    g->addWidget(DBEdit3, 2, 1);
    g->addWidget(Label4, 3, 0);
    g->addWidget(DBEdit4, 3, 1, Qt::AlignLeft);
    g->addWidget(Label5, 4, 0);
    g->addWidget(DBEdit5, 4, 1, Qt::AlignLeft);
    g->addWidget(DBRadioGroup1, 5, 0, 1, 2);
    g->setColumnStretch(1, 1);
    ClientLayout->addLayout(g);
    // What a field refuses names it by its caption.
    ui::captionFields(QString(),
                      {Label1, DBEdit1, Label2, DBEdit2, Label3, DBEdit3, Label4, DBEdit4, Label5, DBEdit5});
    // The radio group has no label beside it, so its caption is given as text.
    ui::captionFields(QStringLiteral("Tipo"), {DBRadioGroup1});
    ClientLayout->addStretch(1);
    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, DBEdit3);
    setTabOrder(DBEdit3, DBEdit4);
    setTabOrder(DBEdit4, DBEdit5);
    // Entry starts at the field name, although DBEdit1 comes before it in the tab chain.
    FirstTabField = DBEdit2;
}
