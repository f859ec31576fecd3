/*
 * Lays out a frameless message window: a background picture with the icon, a read-only text and
 * the OK button on top, plus a menu with a copy and a close action. The constructor only builds
 * and names these parts and connects no signal, so the code that shows the form must connect the
 * button, the actions and the text's menu request, and fill in the text.
 */
#include "C_Erro.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TCF_Erro::TCF_Erro(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), Image1(new QLabel(this)),
      Image2(new QLabel(this)), Memo1(new QPlainTextEdit(this)),
      SpeedButton1(new QPushButton(QStringLiteral("&OK"), this)), PopupMenu1(new QMenu(this)),
      Copiarinformaestcnicas1(new QAction(QStringLiteral("Copiar informações técnicas"), this)),
      Fechar1(new QAction(QStringLiteral("Fechar"), this)) {
    setObjectName(QStringLiteral("F_Erro"));
    // A frameless window draws no title, but the desktop's window list still shows it.
    setWindowTitle(QStringLiteral("Mensagem"));
    resize(460, 200);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAutoFillBackground(true);
    Image1->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfdfd, "
                       "stop:1 #dfe6ee); border: 1px solid #8a99aa;"));
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image2->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // A right click now emits customContextMenuRequested instead of opening the edit's standard
    // menu.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The viewport paints its own background unless told not to, which would hide the picture
    // behind the text.
    Memo1->viewport()->setAutoFillBackground(false);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setDefault(true);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Qt has separate codes for the main Return key and the keypad's Enter, so both are listed.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    PopupMenu1->addAction(Copiarinformaestcnicas1);
    PopupMenu1->addAction(Fechar1);
    addAction(Fechar1); // its short cut works without the menu open

    // The picture fills the window; icon, message and button lie on it.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Image1);
    // The layout is set on the picture itself, which makes it the parent of the icon, text and
    // button and draws them above it.
    auto* content = new QHBoxLayout(Image1);
    content->addWidget(Image2);
    auto* right = new QVBoxLayout;
    right->addWidget(Memo1, 1);
    right->addWidget(SpeedButton1, 0, Qt::AlignRight);
    content->addLayout(right, 1);
}
