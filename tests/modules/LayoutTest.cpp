// Every form and dialog of the libraries, opened on the demonstration data at
// its default size and at a big screen's: captions whole, nothing overlapping,
// nothing outside its parent. The forms come from the libraries' own registry,
// so a form added later is checked as soon as it is registered where it is
// defined (and the registration check below finds one that is not).
#include "fixtures/LayoutCheck.h"
#include "fixtures/ModuleSession.h"
#include "fixtures/Screenshot.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/Startup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace ui {
// Names the form in the test's output.
void PrintTo(const RegisteredForm& form, std::ostream* out) {
    *out << form.className.toStdString();
}
} // namespace ui

namespace {

// Forms the check does not open yet, each with its reason. Whoever lays one
// out (or makes its opener reach it) removes its line here.
const std::map<QString, const char*> notYetLaidOut = {
    // Laid out; its opener has no open table to show, so it is checked on an
    // order's rows in TabelaDescontoOrdemTest instead.
    {QStringLiteral("TF_TabelaDescontoDetalhe"), "checked on an order's rows in TabelaDescontoOrdemTest"},
};

// Findings the design asks for: a size the form's description fixes that
// cannot hold its text. Form class, the widget's path, why.
struct Noted {
    const char* form;
    const char* widget;
    const char* why;
};
const std::vector<Noted> noted = {};

bool isNoted(const QString& form, const QString& finding) {
    for (const Noted& n : noted)
        if (form == QLatin1String(n.form) && finding.startsWith(QLatin1String(n.widget) + u' '))
            return true;
    return false;
}

// The findings of a shown window, less the noted ones.
QStringList problems(const QString& form, QWidget* window) {
    QStringList found;
    for (const QString& p : fixtures::layoutProblems(window))
        if (!isNoted(form, p))
            found << p;
    return found;
}

// The check itself, on small windows built to be right or wrong.
struct Case {
    const char* name;
    std::function<void(QDialog&)> build;
    const char* finding; // empty: no finding
};

class LayoutCheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutCheckTest, FindsWhatIsWrong) {
    QDialog window;
    window.resize(400, 300);
    GetParam().build(window);
    window.show();
    QApplication::processEvents();
    const QStringList found = fixtures::layoutProblems(&window);
    if (*GetParam().finding) {
        ASSERT_EQ(found.size(), 1) << found.join(u'\n').toStdString();
        EXPECT_TRUE(found.front().contains(QLatin1String(GetParam().finding))) << found.front().toStdString();
    } else {
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    }
}

QLabel* labelAt(QWidget* parent, const char* name, const QString& text, QRect where) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(where);
    return l;
}

const Case cases[] = {
    {"cut_caption",
     [](QDialog& w) { labelAt(&w, "Label7", QStringLiteral("Data Pagamento"), QRect(10, 10, 40, 20)); },
     "Label7 \"QLabel\""},
    {"whole_caption",
     [](QDialog& w) { labelAt(&w, "Label7", QStringLiteral("Data Pagamento"), QRect(10, 10, 200, 20)); }, ""},
    {"caption_cut_below",
     [](QDialog& w) { labelAt(&w, "Label7", QStringLiteral("Data Pagamento"), QRect(10, 10, 200, 5)); },
     "text \"Data Pagamento\" needs"},
    {"accelerator_takes_no_room",
     [](QDialog& w) {
         auto* l = labelAt(&w, "Label7", QStringLiteral("&Data"), QRect(10, 10, 10, 20));
         l->resize(l->fontMetrics().horizontalAdvance(QStringLiteral("Data")), l->sizeHint().height());
     },
     ""},
    {"caption_under_edit",
     [](QDialog& w) {
         labelAt(&w, "Label3", QStringLiteral("Embarque"), QRect(10, 10, 100, 20));
         auto* e = new QLabel(&w);
         e->setObjectName(QStringLiteral("DBEdit9"));
         e->setGeometry(60, 10, 100, 20);
     },
     "Label3 \"QLabel\" (10,10 100x20) overlaps DBEdit9"},
    {"beyond_the_window",
     [](QDialog& w) { labelAt(&w, "Label9", QStringLiteral("Valor Líquido"), QRect(350, 290, 100, 20)); },
     "Label9 \"QLabel\" (350,290 100x20) lies outside its parent"},
    {"cut_button",
     [](QDialog& w) {
         auto* b = new QPushButton(QStringLiteral("Confirmar"), &w);
         b->setObjectName(QStringLiteral("B_Confirmar"));
         b->setGeometry(10, 10, 30, 25);
     },
     "B_Confirmar"},
    {"cut_check_box",
     [](QDialog& w) {
         auto* b = new QCheckBox(QStringLiteral("Desconsidera despesa acessória"), &w);
         b->setObjectName(QStringLiteral("CB_Despesa"));
         b->setGeometry(10, 10, 80, 25);
     },
     "CB_Despesa"},
    {"cut_group_title",
     [](QDialog& w) {
         auto* b = new QGroupBox(QStringLiteral("Nº Monitoramento TAC"), &w);
         b->setObjectName(QStringLiteral("GB_TAC"));
         b->setGeometry(10, 10, 40, 60);
     },
     "GB_TAC"},
    {"laid_out",
     [](QDialog& w) {
         auto* row = new QHBoxLayout(&w);
         row->addWidget(new QLabel(QStringLiteral("Procedência"), &w));
         row->addWidget(new QLabel(QStringLiteral("Transportadora"), &w));
         row->addWidget(new QPushButton(QStringLiteral("Confirmar"), &w));
     },
     ""},
    {"cut_heading",
     [](QDialog& w) {
         auto* model = new QStandardItemModel(1, 1, &w);
         model->setHorizontalHeaderLabels({QStringLiteral("Vencimento Previsto")});
         auto* grid = new QTableView(&w);
         grid->setObjectName(QStringLiteral("Grid"));
         grid->setModel(model);
         grid->setGeometry(0, 0, 400, 300);
         grid->horizontalHeader()->resizeSection(0, 30);
     },
     "column heading \"Vencimento Previsto\""},
    {"heading_in_its_tip",
     [](QDialog& w) {
         auto* model = new QStandardItemModel(1, 1, &w);
         model->setHorizontalHeaderLabels({QStringLiteral("Vencimento Previsto")});
         model->setHeaderData(0, Qt::Horizontal, QStringLiteral("Vencimento Previsto"), Qt::ToolTipRole);
         auto* grid = new QTableView(&w);
         grid->setModel(model);
         grid->setGeometry(0, 0, 400, 300);
         grid->horizontalHeader()->resizeSection(0, 30);
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, LayoutCheckTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

// Every registered form on the demonstration data.
class FormLayoutTest : public ::testing::TestWithParam<ui::RegisteredForm> {
protected:
    void SetUp() override {
        host = testDb.connect(fixtures::buyer());
        fixtures::takeOverSession(host.get(), framework::startupForms(true));
    }
    void TearDown() override {
        owner.reset();
        fixtures::releaseSession();
    }

    // Opens the form as its opener does and lets `olha` look at it on
    // screen: a dialog the opener shows modally while it is shown, a form it
    // returns shown here (placed as the library places the forms it shows).
    // False when it was neither shown nor returned.
    bool abre(const std::function<void(QWidget&)>& olha, bool posiciona = false);

    fixtures::TestDatabase testDb{fixtures::Template::demo};
    fixtures::Connection host;
    fixtures::SeamGuard screen;
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
};

// For a person to look at: each form at each size checked, where the
// screenshots go.
void shoot(const QString& name, QWidget* form, const QString& size) {
    EXPECT_TRUE(fixtures::screenshot(*form, name + u'-' + size));
}

// What a desktop's title bar takes above a window. The offscreen desktop
// draws none, so the checks keep room for it themselves: a window whose
// title bar lies off the screen cannot be dragged.
constexpr int BarraTitulo = 32;

// The findings at the size the form opens with, at a small screen's and at a
// big screen's.
QStringList check(const QString& name, QWidget* form) {
    QApplication::processEvents();
    QStringList found;
    const QSize byDefault = form->size();
    if (byDefault.width() > 1366 || byDefault.height() + BarraTitulo > 768)
        found << QStringLiteral("opens at %1x%2, more than a 1366x768 screen with its title bar")
                     .arg(byDefault.width())
                     .arg(byDefault.height());
    found << problems(name, form);
    shoot(name, form, QStringLiteral("default"));
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        form->resize(size);
        QApplication::processEvents();
        const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        for (const QString& p : problems(name, form))
            found << QStringLiteral("at ") + at + QStringLiteral(": ") + p;
        shoot(name, form, at);
    }
    return found;
}

bool ownedBy(const QObject* object, const QObject* owner) {
    for (; object; object = object->parent())
        if (object == owner)
            return true;
    return false;
}

bool FormLayoutTest::abre(const std::function<void(QWidget&)>& olha, bool posiciona) {
    bool visto = false;
    screen.seam->whileModal([&](QDialog& d) {
        olha(d);
        visto = true;
        return ui::mrCancel;
    });
    QWidget* form = GetParam().open(owner.get());
    std::unique_ptr<QWidget> own;
    if (form) {
        if (!ownedBy(form, owner.get()))
            own.reset(form);
        if (posiciona)
            ui::prepareToOpen(*form);
        form->show();
        olha(*form);
        form->hide();
        visto = true;
    }
    return visto;
}

TEST_P(FormLayoutTest, FitsItsDefaultSizeAndABigScreen) {
    const QString name = GetParam().className;
    if (const auto later = notYetLaidOut.find(name); later != notYetLaidOut.end())
        GTEST_SKIP() << later->second;
    QStringList found;
    ASSERT_TRUE(abre([&](QWidget& form) { found = check(name, &form); }))
        << name.toStdString() << " was neither shown nor returned";
    EXPECT_TRUE(found.isEmpty()) << name.toStdString() << ":\n" << found.join(u'\n').toStdString();
}

// Opened from a window on a 1366x768 screen, every form opens centred on it
// (to within the desktop frame's few pixels) and wholly on that screen, its
// title bar too.
TEST_P(FormLayoutTest, OpensCentredOnItsCallerInsideASmallScreen) {
    const QString name = GetParam().className;
    if (const auto later = notYetLaidOut.find(name); later != notYetLaidOut.end())
        GTEST_SKIP() << later->second;
    const QList<QScreen*> telas = QGuiApplication::screens();
    ASSERT_GE(telas.size(), 2);
    const QRect pequena = telas.at(1)->availableGeometry();
    ASSERT_EQ(pequena.size(), QSize(1366, 768));
    QWidget chamador(nullptr, Qt::Window);
    chamador.setObjectName(QStringLiteral("chamador"));
    chamador.setGeometry(QRect(QPoint(0, 0), QSize(900, 500)));
    chamador.move(pequena.center() - QPoint(450, 250));
    chamador.show();
    QApplication::setActiveWindow(&chamador);
    QRect aberto;
    ASSERT_TRUE(abre(
        [&](QWidget& form) {
            QApplication::processEvents();
            aberto = form.frameGeometry();
        },
        true))
        << name.toStdString() << " was neither shown nor returned";
    EXPECT_TRUE(pequena.contains(aberto.adjusted(0, -BarraTitulo, 0, 0)))
        << name.toStdString() << " at " << aberto.x() << "," << aberto.y() << " " << aberto.width() << "x"
        << aberto.height();
    EXPECT_LE((aberto.center() - chamador.frameGeometry().center()).manhattanLength(), 6)
        << name.toStdString() << " at " << aberto.x() << "," << aberto.y();
}

INSTANTIATE_TEST_SUITE_P(Forms, FormLayoutTest, ::testing::ValuesIn(ui::registeredForms()),
                         [](const ::testing::TestParamInfo<ui::RegisteredForm>& f) {
                             return f.param.className.toStdString();
                         });

} // namespace
