/*
 * Opens stored modalities of the demonstration data in the modality dialog, closes them again and
 * checks that the stored rows did not change. SetUp builds the modality list on the title
 * browser's query and the dialog on both; the test then walks from the title to its modality list,
 * to the modality and to the dialog. The callback that closes the dialog has to be registered
 * before AlteraRegistro, because the call shows the dialog.
 */
#include "TituloDemoTest.h"
#include "fixtures/Screenshot.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titulo/Titulo_Modalidades.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "runtime/Modulo.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The demonstration data's modalities, reached through the title browser,
// its modality list and the modality dialog.
class ModalidadeDemoTest : public TituloDemoTest {
protected:
    void SetUp() override {
        TituloDemoTest::SetUp();
        modalidades = std::make_unique<TTitulo_Modalidades>(nullptr, lista->Q_TituloPagar);
        // The global and the unique_ptr hold the same dialog. The unique_ptr deletes it, so the
        // global must not be used after TearDown.
        F_Titulo_Pagar_Detalhe_Modalidade =
            new TF_Titulo_Pagar_Detalhe_Modalidade(runtime::Application(), lista.get(), modalidades.get());
        dialogo.reset(F_Titulo_Pagar_Detalhe_Modalidade);
    }
    void TearDown() override {
        // The dialog goes first because it was built with raw pointers to the modality list and to
        // the title browser.
        dialogo.reset();
        modalidades.reset();
        TituloDemoTest::TearDown();
    }

    std::unique_ptr<TTitulo_Modalidades> modalidades;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Modalidade> dialogo;
};

// Looking changes nothing: each modality of the banks whose forms of payment
// run change rules, opened and closed, asks nothing and is stored as it was.
TEST_F(ModalidadeDemoTest, OpeningAModalityOfTheNewerBanksChangesNoColumn) {
    // The answer is one text of "modality:title" pairs separated by spaces, split again below.
    const std::string ids = testDb.sql(
        "SELECT string_agg(id_titulo_pagar_modalidade::text || ':' || sequencial_titulo_pagar::text, ' '"
        " ORDER BY id_titulo_pagar_modalidade) FROM vorta_fin.titulo_pagar_modalidade"
        " WHERE codigo_banco_modalidade IN (41, 637, 756)");
    const QStringList pares = QString::fromStdString(ids).split(u' ', Qt::SkipEmptyParts);
    // Without this check a query that found nothing would leave the loop empty and the test would
    // pass.
    ASSERT_EQ(pares.size(), 3) << ids;
    lista->CB_Abertos->setChecked(true);
    lista->CB_Liquidados->setChecked(true);
    lista->CB_Vencidos->setChecked(true);
    lista->B_PesquisaClick();
    db::Query& titulos = *lista->Q_TituloPagar;
    for (const QString& par : pares) {
        const std::string id = par.section(u':', 0, 0).toStdString();
        const std::int64_t titulo = par.section(u':', 1, 1).toLongLong();
        const std::string linha = "SELECT row_to_json(m)::text FROM vorta_fin.titulo_pagar_modalidade m"
                                  " WHERE id_titulo_pagar_modalidade = " +
                                  id;
        // The row is compared as JSON text, so a change in a column this test does not name still
        // shows.
        const std::string antes = testDb.sql(linha);
        ASSERT_TRUE(titulos.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {titulo})) << titulo;
        F_Titulo_Pagar_Detalhe->MainTable = &titulos;
        modalidades->Abre();
        db::Query& q = *modalidades->Q_Titulo_Modalidade;
        ASSERT_TRUE(q.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"),
                             {static_cast<std::int64_t>(std::stoll(id))}))
            << id;
        screen.seam->whileModal([&id](QDialog& f) {
            QApplication::setActiveWindow(&f);
            // For a person to look at, where the screenshots go.
            if (!fixtures::screenshotFolder().isEmpty()) {
                // Pending events are processed after the resize so that the layout has settled
                // before the picture is taken.
                for (const QSize tamanho : {QSize(1366, 768), QSize(1920, 1080)}) {
                    f.resize(tamanho);
                    QApplication::processEvents();
                    EXPECT_TRUE(fixtures::screenshot(f, QStringLiteral("modalidade-%1-%2x%3")
                                                            .arg(QString::fromStdString(id))
                                                            .arg(tamanho.width())
                                                            .arg(tamanho.height())));
                }
            }
            return ui::mrCancel;
        });
        // Closing a modality the showing changed would ask whether to save it.
        dialogo->AlteraRegistro(q);
        // The text after the expectation is evaluated only when it fails, so back() is not called
        // on an empty list.
        EXPECT_TRUE(screen.seam->messages().empty())
            << "modality " << id << ": " << screen.seam->messageTexts().back().toStdString();
        EXPECT_EQ(testDb.sql(linha), antes) << "modality " << id;
    }
}

} // namespace
