/*
 * Builds the e-mail password prompt: a display-only address, a masked password box, a check box
 * for remembering the password, and the confirm and cancel buttons. The constructor only creates
 * and arranges these controls; it neither checks nor stores a password.
 */
#include "C_AutenticaSenha.h"

#include "platform/ui/Controls.h"

#include <QGridLayout>

TCF_AutenticaSenha::TCF_AutenticaSenha(QWidget* owner)
    : TF_Single_Form5(owner), lblEmail(new ui::Label(QStringLiteral("Email"), ClientArea)),
      edtEmail(new ui::Edit(ClientArea)), Label2(new ui::Label(QStringLiteral("Senha"), ClientArea)),
      edtSenha(new ui::Edit(ClientArea)),
      cbGravaSenha(new ui::CheckBox(QStringLiteral("Lembrar Senha"), ClientArea)),
      B_Confirma(addToolButton(QStringLiteral("B_Confirma"), QStringLiteral("&Confirmar"),
                               QStringLiteral("Confirmar a Senha"))) {
    setObjectName(QStringLiteral("F_AutenticaSenha"));
    setWindowTitle(QStringLiteral("Autenticação da Senha de Email"));
    resize(380, 150);
    // "&Confirmar" already takes Alt+C, so the shortcut letter here is the "a".
    B_Sair->setCaption(QStringLiteral("C&ancelar"));
    B_Sair->setHint(QStringLiteral("Fechar a tela cancelando o processo"));
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    // The address is shown to tell the user whose password is asked for. With the focus policy
    // below, typing goes to the password box instead.
    edtEmail->setEnabled(false);
    edtEmail->setFocusPolicy(Qt::NoFocus);
    Label2->setObjectName(QStringLiteral("Label2"));
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    // The value is a character code: 42 is the asterisk, shown for each character typed.
    edtSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    cbGravaSenha->setObjectName(QStringLiteral("cbGravaSenha"));
    setTabOrder(edtSenha, cbGravaSenha);

    auto* grid = new QGridLayout;
    grid->addWidget(lblEmail, 0, 0);
    grid->addWidget(edtEmail, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(edtSenha, 1, 1);
    grid->addWidget(cbGravaSenha, 2, 1);
    ClientLayout->addLayout(grid);
    ClientLayout->addStretch(1);
}
