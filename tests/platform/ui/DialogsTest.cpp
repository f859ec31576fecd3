#include "platform/ui/Dialogs.h"
#include "fixtures/ScriptedSeam.h"
#include "platform/ui/InputBox.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

QRect livre() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A window of the library the user works in.
std::unique_ptr<QDialog> janela(Qt::WindowFlags flags, const QRect& onde) {
    auto w = std::make_unique<QDialog>(nullptr, flags);
    w->setObjectName(QStringLiteral("janela"));
    w->setGeometry(onde);
    w->show();
    QApplication::setActiveWindow(w.get());
    return w;
}

} // namespace

TEST(DialogsTest, AMessageBelongsToTheActiveWindowAndStaysAboveAStayOnTopOne) {
    const auto topo = janela(Qt::Tool | Qt::WindowStaysOnTopHint, {100, 100, 300, 200});
    ASSERT_EQ(ui::activeWindow(), topo.get());
    const auto box =
        ui::createMessageBox({QStringLiteral("x"), ui::MsgType::Information, ui::Ok, {}}, ui::activeWindow());
    EXPECT_EQ(box->parentWidget(), topo.get());
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);

    const auto comum = janela(Qt::Window, {100, 100, 300, 200});
    const auto outra =
        ui::createMessageBox({QStringLiteral("x"), ui::MsgType::Information, ui::Ok, {}}, ui::activeWindow());
    EXPECT_EQ(outra->parentWidget(), comum.get());
    EXPECT_FALSE(outra->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(DialogsTest, AModalFormOpensCentredOnItsCallerAndAboveAStayOnTopOne) {
    fixtures::SeamGuard screen;
    const auto topo = janela(Qt::Tool | Qt::WindowStaysOnTopHint, {200, 150, 400, 300});
    QDialog form;
    form.resize(200, 100);
    QRect aberto;
    bool acima = false;
    screen.seam->whileModal([&](QDialog& f) {
        aberto = f.frameGeometry();
        acima = f.windowFlags() & Qt::WindowStaysOnTopHint;
        return ui::mrOk;
    });
    ui::execModal(form);
    // Centred to within the desktop frame's few pixels.
    EXPECT_LE((aberto.center() - topo->frameGeometry().center()).manhattanLength(), 6)
        << aberto.x() << "," << aberto.y() << " " << aberto.width() << "x" << aberto.height() << " over "
        << topo->frameGeometry().x() << "," << topo->frameGeometry().y() << " "
        << topo->frameGeometry().width() << "x" << topo->frameGeometry().height();
    EXPECT_TRUE(acima);
}

// Wholly inside the screen's free area, made smaller when bigger than it.
TEST(DialogsTest, AFormOpensInsideTheScreen) {
    const QRect tela = livre();
    struct Caso {
        QRect chamador;
        QSize tamanho;
    };
    const Caso casos[] = {
        {QRect(tela.right() - 150, tela.bottom() - 100, 140, 90), {600, 400}},
        {QRect(tela.left(), tela.top(), 50, 50), {600, 400}},
        {QRect(tela.left() + 10, tela.top() + 10, 300, 200), tela.size() + QSize(300, 200)},
    };
    for (const Caso& c : casos) {
        const auto chamador = janela(Qt::Window, c.chamador);
        QDialog form;
        form.resize(c.tamanho);
        ui::placeOver(form, chamador.get());
        EXPECT_TRUE(tela.contains(form.frameGeometry()))
            << form.x() << "," << form.y() << " " << form.width() << "x" << form.height();
    }
    // Without a caller: the screen's centre.
    QDialog form;
    form.resize(300, 200);
    ui::placeOver(form, nullptr);
    EXPECT_LE((form.frameGeometry().center() - tela.center()).manhattanLength(), 6);
}

namespace {

// The desktop's frame is known only once a window shows: a form as big as
// the free area, placed before, is placed again inside it, its frame and
// title bar on the screen.
TEST(DialogsTest, AFormTheFrameWouldPushOffTheScreenIsPlacedAgainOnceShown) {
    const QRect tela = livre();
    QDialog form;
    form.setSizeGripEnabled(true);
    form.resize(tela.size());
    ui::prepareToOpen(form);
    form.show();
    QApplication::processEvents();
    ASSERT_NE(form.frameGeometry(), form.geometry()) << "the desktop frames its windows";
    EXPECT_TRUE(tela.contains(form.frameGeometry()))
        << form.frameGeometry().x() << "," << form.frameGeometry().y() << " " << form.frameGeometry().width()
        << "x" << form.frameGeometry().height();
}

} // namespace

// The prompt for a value speaks as the message boxes do, and Cancel keeps the
// value it was given.
TEST(DialogsTest, AValuePromptSpeaksPortuguese) {
    fixtures::SeamGuard screen;
    QStringList botoes;
    screen.seam->whileModal([&](QDialog& f) {
        for (const QPushButton* b : f.findChildren<QPushButton*>())
            botoes << b->text();
        return ui::mrCancel;
    });
    EXPECT_EQ(ui::inputBox(QStringLiteral("Valor Inicial"), {}, QStringLiteral("10")), QStringLiteral("10"));
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("OK"), QStringLiteral("&Cancelar")}));
}

// What a window leaves for its first opening is made before it is placed,
// in the order given, once: the window opens at the size its controls need.
TEST(DialogsTest, AWindowsControlsLeftForItsFirstOpeningAreMadeBeforeItIsPlacedAndOnlyOnce) {
    fixtures::SeamGuard screen;
    QDialog form;
    auto* layout = new QVBoxLayout(&form);
    form.resize(100, 80);
    std::vector<int> feitos;
    QWidget* grande = nullptr;
    ui::buildOnFirstOpen(form, [&] {
        feitos.push_back(1);
        grande = new QWidget(&form);
        grande->setMinimumSize(420, 300);
        layout->addWidget(grande);
    });
    ui::buildOnFirstOpen(form, [&] { feitos.push_back(2); });
    EXPECT_TRUE(feitos.empty()) << "nothing is made before it opens";

    QSize aberto;
    bool visivel = false;
    screen.seam->whileModal([&](QDialog& f) {
        aberto = f.size();
        visivel = grande && grande->isVisible();
        return ui::mrOk;
    });
    ui::execModal(form);
    EXPECT_EQ(feitos, (std::vector<int>{1, 2}));
    EXPECT_GE(aberto.width(), 420);
    EXPECT_GE(aberto.height(), 300);
    EXPECT_TRUE(visivel);

    ui::execModal(form);
    ui::buildForOpening(form);
    ui::placeOver(form, nullptr);
    EXPECT_EQ(feitos, (std::vector<int>{1, 2}));
    EXPECT_EQ(form.findChildren<QWidget*>().size(), 1);
}
