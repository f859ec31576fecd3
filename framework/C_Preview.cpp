/*
 * Builds the report preview window: a tool bar on top, the page viewer in the middle, a status
 * line at the bottom and a popup menu. The constructor first creates the controls, then names
 * them, sets their starting values, fills the menu and lays everything out. It binds no handlers,
 * so the controls do nothing of their own accord until a user of the class connects them.
 */
#include "C_Preview.h"

#include "NumEdit.h"
#include "platform/report/PageViewer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// Qt::Window makes this a top-level window although it has an owner, and the flags add minimise
// and maximise buttons, which a plain dialog need not have.
TCF_Preview::TCF_Preview(QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      Panel1(new ui::Panel(this)),
      B_Sair(new ui::SpeedButton(QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), Panel1)),
      B_Imprime(
          new ui::SpeedButton(QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"), Panel1)),
      Label1(new ui::Label(QStringLiteral("Paginação"), Panel1)),
      SpeedButton3(new ui::SpeedButton(QStringLiteral("|<"), QStringLiteral("Primeira página"), Panel1)),
      SpeedButton4(new ui::SpeedButton(QStringLiteral("<"), QStringLiteral("Página anterior"), Panel1)),
      SpeedButton5(new ui::SpeedButton(QStringLiteral(">"), QStringLiteral("Próxima página"), Panel1)),
      SpeedButton6(new ui::SpeedButton(QStringLiteral(">|"), QStringLiteral("Última página"), Panel1)),
      NumEdit1(new TNumEdit(Panel1)), Label2(new ui::Label(QStringLiteral("Zoom"), Panel1)),
      VuviveComboBox1(new ui::ComboBox(Panel1)), ppViewer1(new report::PageViewer(this)),
      L_Status(new ui::Label(QStringLiteral("..."), this)), PopupMenu1(new ui::PopupMenu(this)) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    resize(979, 692);

    // Only controls created in the initialiser list may appear in this table. The menu item
    // pointers are still unset at this point; those items receive their names when they are added
    // to the menu further down.
    const struct {
        QObject* component;
        const char* name;
    } names[] = {{Panel1, "Panel1"},
                 {B_Sair, "B_Sair"},
                 {B_Imprime, "B_Imprime"},
                 {Label1, "Label1"},
                 {SpeedButton3, "SpeedButton3"},
                 {SpeedButton4, "SpeedButton4"},
                 {SpeedButton5, "SpeedButton5"},
                 {SpeedButton6, "SpeedButton6"},
                 {NumEdit1, "NumEdit1"},
                 {Label2, "Label2"},
                 {VuviveComboBox1, "VuviveComboBox1"},
                 {ppViewer1, "ppViewer1"},
                 {L_Status, "L_Status"},
                 {PopupMenu1, "PopupMenu1"}};
    for (const auto& n : names)
        n.component->setObjectName(QString::fromLatin1(n.name));

    NumEdit1->setAlignment(TNumEdit::taCenter);
    // Page numbers are whole, so no decimals are shown, and the box starts at page 1.
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFixedWidth(60);
    VuviveComboBox1->setItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                               QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                               QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
    VuviveComboBox1->setToolTip(QStringLiteral("Zoom"));
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);

    ppViewer1->setDeadSpace(30);
    // Page width is also the first entry of the zoom list filled above; keep the two in step when
    // changing either.
    ppViewer1->setZoomMode(report::PageViewer::ZoomMode::PageWidth);

    Imprime1 =
        PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QStringLiteral("Ctrl+P"));
    PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    Irparapgina1 = PopupMenu1->addItem(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                                       QStringLiteral("Ctrl+G"));
    Zoom1 = PopupMenu1->addItem(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QStringLiteral("Ctrl+Z"));
    PopupMenu1->addSeparatorItem(QStringLiteral("N2"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("Sair"), QStringLiteral("Escape"));

    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(B_Sair);
    bar->addWidget(B_Imprime);
    bar->addSpacing(24);
    bar->addWidget(Label1);
    // The casts give the braced list a single element type, which the loop needs to compile. The
    // order places the page number box between the previous and next buttons.
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(SpeedButton5),
                       static_cast<QWidget*>(SpeedButton6)})
        bar->addWidget(w);
    bar->addSpacing(24);
    bar->addWidget(Label2);
    bar->addWidget(VuviveComboBox1);
    // The stretch takes the spare width, so the controls stay together at the left.
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    // Only the viewer has a stretch factor, so it takes the extra height when the window grows.
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(L_Status);
}
