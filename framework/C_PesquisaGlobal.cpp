/*
 * Builds the search panel of a lookup that has one text box and a choice of contains, starts with
 * or ends with. The search itself, pesquisa(), stays with the descendant, which reads the radio
 * buttons and Word_Search.
 */
#include "C_PesquisaGlobal.h"

#include "platform/ui/Controls.h"

#include <QHBoxLayout>
#include <QRadioButton>

// searchButton() and searchItem() can be read here because the base constructor has already made
// both.
TCF_PesquisaGlobal::TCF_PesquisaGlobal(QWidget* owner)
    : TF_PesquisaBase(owner, QStringLiteral("F_PesquisaGlobal"), Busca::Pesquisar),
      B_Pesquisa(searchButton()), Pesquisar1(searchItem()),
      Label1(new ui::Label(QStringLiteral("Modo de Pesquisa:"), Panel_Pesquisa)),
      RadioButton1(new QRadioButton(QStringLiteral("Conteúdo"), Panel_Pesquisa)),
      RadioButton2(new QRadioButton(QStringLiteral("Iniciado por"), Panel_Pesquisa)),
      RadioButton3(new QRadioButton(QStringLiteral("Finalizado por"), Panel_Pesquisa)),
      Word_Search(new ui::Edit(Panel_Pesquisa)) {
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    // Contains is the starting choice; as the buttons share a parent, checking another one
    // unchecks it.
    RadioButton1->setChecked(true);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    Word_Search->setObjectName(QStringLiteral("Word_Search"));

    auto* layout = new QHBoxLayout(Panel_Pesquisa);
    layout->addWidget(Label1);
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    layout->addWidget(RadioButton3);
    // The stretch gives the text box all the width left over.
    layout->addWidget(Word_Search, 1);
}
