/*
 * Builds the controls of a user name and password dialog and puts it over the window that asked
 * for it. The constructor makes, names and lays out the controls but gives the buttons no action,
 * so OK and Cancel do nothing until the class's user connects them. Placing waits for showEvent,
 * because the active window is looked up at that moment.
 */
#include "C_Login.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

// The buttons are added to ToolBar1 while the members are initialised, so ToolBar1 must stay
// declared before them in the class.
TCF_Login::TCF_Login(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Label1(new ui::Label(QStringLiteral("Digite o nome e a Senha do Usuário"), this)),
      Label2(new ui::Label(QStringLiteral("Usuário"), this)),
      Label3(new ui::Label(QStringLiteral("Senha"), this)), Edit1(new ui::Edit(this)),
      Edit2(new ui::Edit(this)), ToolBar1(new ui::ToolBar(this)),
      B_Ok(ToolBar1->add(new ui::SpeedButton(QStringLiteral("&OK"), {}, ToolBar1))),
      B_Cancel(ToolBar1->add(new ui::SpeedButton(QStringLiteral("&Cancelar"), {}, ToolBar1))),
      Image1(new QLabel(this)) {
    setObjectName(QStringLiteral("CF_Login"));
    resize(383, 143);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setText(QStringLiteral("Edit1"));
    // The password box has no design text: a hidden dialog would otherwise
    // offer a built-in password to whoever presses Enter.
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk, drawn in place of each letter typed.
    Edit2->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, 1, 2);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Edit1, 1, 1);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(Edit2, 2, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(Image1);
    body->addLayout(fields, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(ToolBar1, 0, Qt::AlignRight);
}

void TCF_Login::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored;
    // placing again then would undo a move by the user.
    if (event->spontaneous())
        return;
    // Over the window that asked, on its screen.
    ui::placeOver(*this, ui::activeWindow());
}
