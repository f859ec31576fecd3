/*
 * Opens each demonstration title the browser shows, saves its modalities and then the title
 * without touching a field, and demands that the database end exactly as it began. The check
 * compares two snapshots from linhas(), one taken before the click on B_Altera and one after. The
 * clicks inside the dialogs run through enquanto, which has to be called before the button that
 * opens the dialog.
 */
#include "PayablesTest.h"
#include "fixtures/LinhasGravadas.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListBox.h"

#include <QApplication>
#include <cstdint>
#include <set>
#include <string>

namespace {

// The demonstration data's titles, opened as the purchase order opens them.
class TituloInvarianciaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The buyer sees every title.
        testDb.sql("UPDATE vorta_rh.funcionario SET username = upper('" + fixtures::buyer().name +
                   "'), visualizar_titulo_pagar = 1 WHERE codigo_funcionario = 15");
        host = testDb.connect(fixtures::buyer());
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        F_Titulo_Pagar = new TF_Titulo_Pagar(runtime::Application());
        lista.reset(F_Titulo_Pagar);
    }
    void TearDown() override {
        lista.reset();
        fixtures::releaseSession();
    }

    // Every row of the title tables and of every table that hangs on a title
    // or on a modality.
    std::set<std::string> linhas() {
        return fixtures::linhasGravadas(testDb, {"sequencial_titulo_pagar", "id_titulo_pagar_modalidade"});
    }
    void enquanto(const std::function<void()>& acao) {
        // acao is copied into the callback, because it runs after this function has returned; a
        // reference to the parameter would dangle by then.
        screen.seam->whileModal([acao](QDialog& f) {
            QApplication::setActiveWindow(&f);
            acao();
            return ui::mrCancel;
        });
    }

    fixtures::TestDatabase testDb{fixtures::Template::demo};
    fixtures::Connection host;
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_Titulo_Pagar> lista;
};

TEST_F(TituloInvarianciaTest, OpeningAndSavingEveryTitleAndModalityWithoutAChangeWritesNothing) {
    // Every title the buyer may see, one by one.
    const std::string chaves = testDb.sql(
        "SELECT string_agg(CAST(sequencial_titulo_pagar AS text), ',' ORDER BY sequencial_titulo_pagar)"
        "  FROM vorta_fin.titulo_pagar");
    ASSERT_FALSE(chaves.empty());
    int abertos = 0, modalidades = 0;
    for (const QString& texto : QString::fromStdString(chaves).split(QLatin1Char(','))) {
        const std::int64_t chave = texto.toLongLong();
        lista->CB_Abertos->setChecked(true);
        lista->CB_Liquidados->setChecked(true);
        lista->CB_Vencidos->setChecked(true);
        lista->B_PesquisaClick();
        // A title the browser does not list cannot be opened, so it is passed over; the counts at
        // the end keep the test from passing on skips alone.
        if (!lista->Q_TituloPagar->locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}))
            continue;
        ++abertos;
        const std::set<std::string> antes = linhas();
        enquanto([&] {
            TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
            db::Query& m = *d.Q_Titulo_Modalidade;
            const int n = m.recordCount();
            for (int r = 0; r < n; ++r) {
                d.PageControl1->setCurrentWidget(d.TabSheet4);
                // The walk starts again at the first row for each modality, so it does not depend
                // on where the dialog left the cursor: for r = 2 it steps twice to reach the third
                // row.
                m.first();
                for (int i = 0; i < r; ++i)
                    m.next();
                ++modalidades;
                // Registered while the title's own callback is still running: this one serves the
                // modality dialog that the next click opens.
                enquanto([&] { F_Titulo_Pagar_Detalhe_Modalidade->B_Grava->click(); });
                d.SpeedButton2->click();
            }
            d.PageControl1->setCurrentWidget(d.TabSheet1);
            if (d.B_Grava->isEnabled())
                d.B_Grava->click();
        });
        lista->B_Altera->click();
        EXPECT_EQ(fixtures::diferencas(antes, linhas()), "") << "title " << chave;
    }
    EXPECT_GE(abertos, 10);
    EXPECT_GE(modalidades, 6);
    // Rows the checks refuse stay as they are; nothing asks whether to save.
    for (const QString& m : screen.seam->messageTexts())
        EXPECT_FALSE(m.contains(QStringLiteral("Deseja"))) << m.toStdString();
}

} // namespace
