/*
 * Builds the window of the registration lookup: the state and document on top with a progress
 * text, and below them Panel1 with the name and two addresses to choose from. The constructor only
 * creates widgets and sets their starting state. It connects no signal, so the code using the form
 * has to react to cxButton1 and b_confirmar and fill the empty labels.
 */
#include "C_SEFAZ.h"

#include "Componentes.h"
#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using connectors::named;

TCF_SEFAZ::TCF_SEFAZ(QWidget* owner) : TF_Global_Form5(owner) {
    setObjectName(QStringLiteral("F_SEFAZ"));
    setWindowTitle(QStringLiteral("Consulta Cadastro"));
    Panel_ToolBar->hide();

    auto* top = new QWidget(ClientArea);
    auto* grid = new QGridLayout(top);
    LUF = named<ui::Label>(top, "LUF");
    LUF->setCaption(QStringLiteral("UF"));
    cmbUF = named<ui::ComboBox>(top, "cmbUF");
    // Without free typing, the choice stays within the 27 codes listed below.
    cmbUF->setEditable(false);
    cmbUF->addItems({"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                     "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"});
    LTipoDocumento = named<ui::Label>(top, "LTipoDocumento");
    EDocumento = named<ui::Edit>(top, "EDocumento");
    // The user can't type here; code can still set the text.
    EDocumento->setReadOnly(true);
    LProgressoTitulo = named<ui::Label>(top, "LProgressoTitulo");
    LProgressoTitulo->setCaption(QStringLiteral("Progresso da Consulta:"));
    LProgresso = named<ui::Label>(top, "LProgresso");
    LProgresso->setCaption(
        QStringLiteral("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\"."));
    LProgresso->setWordWrap(true);
    cxButton1 = named<ui::PushButton>(top, "cxButton1");
    cxButton1->setText(QStringLiteral("&Prosseguir"));
    grid->addWidget(LUF, 0, 0);
    grid->addWidget(cmbUF, 1, 0);
    grid->addWidget(LTipoDocumento, 0, 1);
    grid->addWidget(EDocumento, 1, 1);
    grid->addWidget(cxButton1, 1, 2);
    // Both progress labels span the three columns, since the button above occupies the third.
    grid->addWidget(LProgressoTitulo, 2, 0, 1, 3);
    grid->addWidget(LProgresso, 3, 0, 1, 3);
    ClientLayout->addWidget(top);

    Panel1 = named<ui::Panel>(ClientArea, "Panel1");
    auto* bottom = new QGridLayout(Panel1);
    LNome = named<ui::Label>(Panel1, "LNome");
    LNome->setCaption(QStringLiteral("Nome:"));
    L_nome = named<ui::Label>(Panel1, "L_nome");
    LEndereco = named<ui::Label>(Panel1, "LEndereco");
    LEndereco->setCaption(QStringLiteral("Endereço:"));
    R_endereco1 = named<QRadioButton>(Panel1, "R_endereco1");
    // Radio buttons with the same parent exclude each other, so R_endereco1 and R_endereco2 must
    // both stay directly in Panel1. Checking one at the start means a choice exists from the
    // beginning.
    R_endereco1->setChecked(true);
    LEnderecoCep = named<ui::Label>(Panel1, "LEnderecoCep");
    LEnderecoCep->setCaption(QStringLiteral("Endereço referente ao CEP:"));
    R_endereco2 = named<QRadioButton>(Panel1, "R_endereco2");
    L_cep = named<ui::Label>(Panel1, "L_cep");
    b_confirmar = named<ui::PushButton>(Panel1, "b_confirmar");
    b_confirmar->setText(QStringLiteral("C&onfirmar"));
    // Starts disabled, so nothing can be confirmed until other code enables it.
    b_confirmar->setEnabled(false);
    bottom->addWidget(LNome, 0, 0);
    bottom->addWidget(L_nome, 0, 1);
    bottom->addWidget(LEndereco, 1, 0);
    bottom->addWidget(R_endereco1, 1, 1);
    bottom->addWidget(LEnderecoCep, 2, 0);
    bottom->addWidget(R_endereco2, 2, 1);
    bottom->addWidget(L_cep, 3, 1);
    bottom->addWidget(b_confirmar, 4, 1, Qt::AlignRight);
    ClientLayout->addWidget(Panel1);
    resize(560, 330);
}
