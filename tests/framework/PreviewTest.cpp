#include "fixtures/ScriptedSeam.h"
#include "framework/NumEdit.h"
#include "framework/U_Preview.h"
#include "platform/report/PageViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Zoom = report::PageViewer::ZoomMode;

// A report of nine pages, one band filling each, that counts its
// generations.
class PreviewTest : public ::testing::Test {
protected:
    PreviewTest() {
        relatorio.detail().height = 250;
        relatorio.beforePrint = [this](report::Report&) { ++geracoes; };
        for (int i = 0; i < 8; ++i)
            relatorio.addSection().detail().height = 250;
    }

    // Shows the preview and runs the checks while it is modal.
    void preview(std::function<void(TF_Preview&)> checks) {
        screen.seam->whileModal([&](QDialog& form) {
            auto& p = dynamic_cast<TF_Preview&>(form);
            QApplication::setActiveWindow(&p);
            checks(p);
            return int(ui::mrOk);
        });
        F_Preview = new TF_Preview(nullptr);
        F_Preview->Execute(relatorio);
        delete F_Preview;
    }

    static void type(TNumEdit* box, const QString& text) {
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    report::Report relatorio;
    int geracoes = 0;
    fixtures::SeamGuard screen;
};

TEST_F(PreviewTest, ShowingGeneratesThePagesOnceWhereverTheFocusGoes) {
    preview([&](TF_Preview& p) {
        EXPECT_TRUE(p.Executed);
        EXPECT_EQ(geracoes, 1);
        EXPECT_EQ(p.ppViewer1->pageCount(), 9);
        EXPECT_EQ(p.NumEdit1->Value(), 1);
        EXPECT_EQ(p.L_Status->caption(), "Página 1 de 9");
        p.VuviveComboBox1->setFocus();
        p.NumEdit1->setFocus();
        p.NumEdit1Enter();
        EXPECT_EQ(geracoes, 1);
    });
    EXPECT_EQ(F_Preview, nullptr);
    preview([&](TF_Preview&) { EXPECT_EQ(geracoes, 2) << "once per showing"; });
}

TEST_F(PreviewTest, ButtonsAndThePageBoxMoveBetweenPages) {
    preview([&](TF_Preview& p) {
        const auto at = [&](int page) {
            EXPECT_EQ(p.ppViewer1->absolutePageNo(), page);
            EXPECT_EQ(p.NumEdit1->Value(), page);
        };
        p.SpeedButton5->click();
        at(2);
        p.SpeedButton6->click();
        at(9);
        EXPECT_EQ(p.L_Status->caption(), "Página 9 de 9");
        p.SpeedButton4->click();
        at(8);
        p.SpeedButton3->click();
        at(1);
        type(p.NumEdit1, QStringLiteral("7"));
        at(7);
        type(p.NumEdit1, QStringLiteral("99"));
        at(9);
        type(p.NumEdit1, QStringLiteral("0"));
        at(1);
    });
}

TEST_F(PreviewTest, PageKeysTurnPagesAtTheEndsOfThePage) {
    preview([&](TF_Preview& p) {
        QScrollBar* v = p.ppViewer1->verticalScrollBar();
        ASSERT_GT(v->maximum(), 0) << "the page is taller than the window at page width";
        p.ppViewer1->gotoPage(3);
        v->setValue(v->maximum());
        QTest::keyClick(p.NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 4);
        EXPECT_EQ(v->value(), 0);
        QTest::keyClick(p.NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 4);
        EXPECT_EQ(v->value(), std::min(v->maximum(), 10 * v->singleStep()));
        v->setValue(0);
        QTest::keyClick(p.NumEdit1, Qt::Key_PageUp);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 3);
        EXPECT_EQ(v->value(), v->maximum());
        QTest::keyClick(p.NumEdit1, Qt::Key_Up);
        EXPECT_EQ(v->value(), v->maximum() - v->singleStep());
        QTest::keyClick(p.NumEdit1, Qt::Key_Home);
        EXPECT_EQ(v->value(), 0);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 3);
        QTest::keyClick(p.NumEdit1, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 3);
        EXPECT_EQ(v->value(), v->maximum());
        QTest::keyClick(p.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 9);
        QTest::keyClick(p.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
    });
}

TEST_F(PreviewTest, TheZoomListSetsTheViewer) {
    preview([&](TF_Preview& p) {
        EXPECT_EQ(p.VuviveComboBox1->items(),
                  QStringList({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%",
                               "75%", "100%", "150%"}));
        EXPECT_EQ(p.VuviveComboBox1->itemIndex(), 0);
        EXPECT_EQ(p.ppViewer1->zoomMode(), Zoom::PageWidth);
        const auto choose = [&](const QString& entry) {
            p.VuviveComboBox1->setItemIndex(static_cast<int>(p.VuviveComboBox1->items().indexOf(entry)));
            p.VuviveComboBox1Change();
            return p.ppViewer1->scale();
        };
        const double normal = choose(QStringLiteral("Tamanho Normal"));
        EXPECT_EQ(choose(QStringLiteral("100%")), normal);
        EXPECT_DOUBLE_EQ(choose(QStringLiteral("50%")), normal / 2);
        EXPECT_DOUBLE_EQ(choose(QStringLiteral("150%")), normal * 1.5);
        choose(QStringLiteral("Página Inteira"));
        EXPECT_EQ(p.ppViewer1->zoomMode(), Zoom::WholePage);
        EXPECT_EQ(p.ppViewer1->verticalScrollBar()->maximum(), 0) << "the whole page fits";
        choose(QStringLiteral("Largura da Página"));
        EXPECT_EQ(p.ppViewer1->zoomMode(), Zoom::PageWidth);
        EXPECT_EQ(QApplication::focusWidget(), p.NumEdit1) << "the page box takes the focus back";
    });
}

TEST_F(PreviewTest, ComponentsAndMenuAreThoseOfThePreview) {
    preview([&](TF_Preview& p) {
        EXPECT_EQ(p.windowTitle(), "Visualização");
        EXPECT_EQ(p.B_Sair->caption(), "&Sair");
        EXPECT_EQ(p.B_Sair->hint(), "Fechar a janela");
        EXPECT_EQ(p.B_Imprime->hint(), "Imprimir o relatório");
        EXPECT_EQ(p.SpeedButton3->hint(), "Primeira página");
        EXPECT_EQ(p.SpeedButton6->hint(), "Última página");
        EXPECT_EQ(p.NumEdit1->toolTip(), "Ir para a página ...");
        EXPECT_EQ(p.NumEdit1->Decimals(), 0);
        EXPECT_EQ(p.ppViewer1->deadSpace(), 30);
        QStringList menu;
        for (ui::MenuItem* item : p.PopupMenu1->items())
            menu << (item->isSeparator() ? QStringLiteral("-") : item->caption() + " " + item->shortCut());
        EXPECT_EQ(menu, QStringList({"Imprime Ctrl+P", "-", "Ir para página ... Ctrl+G", "Zoom Ctrl+Z", "-",
                                     "Sair Escape"}));
        p.Zoom1->click();
        EXPECT_EQ(QApplication::focusWidget(), p.VuviveComboBox1);
        p.Irparapgina1->click();
        EXPECT_EQ(QApplication::focusWidget(), p.NumEdit1);
        screen.seam->whileModal([](QDialog& d) {
            EXPECT_EQ(d.objectName(), "PrintDialog");
            return int(QDialog::Rejected);
        });
        p.Imprime1->click();
        EXPECT_EQ(screen.seam->modalForms().back(), "PrintDialog");
        p.Sair1->click();
        EXPECT_FALSE(p.isVisible());
    });
}

} // namespace
