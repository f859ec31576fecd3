#include "fixtures/ModuleSession.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/NumEdit.h"
#include "framework/Startup.h"
#include "payables/Titulo_Modalidades.h"
#include "payables/U_Banco.h"
#include "payables/U_BancoConfigBoleto.h"
#include "payables/U_BancoCopiaConfigBoleto.h"
#include "payables/U_BancoDetalhe.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "runtime/Modulo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Pictures of the modality screens on the demonstration data, for a person
// to look at: set VORTA_SCREENSHOT_DIR to where the PNG files should go.
class TelasModalidade : public ::testing::Test {
protected:
    void SetUp() override {
        destino = qEnvironmentVariable("VORTA_SCREENSHOT_DIR");
        if (destino.isEmpty())
            GTEST_SKIP() << "VORTA_SCREENSHOT_DIR is not set";
        QFile demo(QStringLiteral(VORTA_ERPDB_DIR "/demo.sql"));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        testDb.sql(demo.readAll().toStdString());
        testDb.sql("UPDATE vorta_fin.titulo_pagar SET usuario_criacao = upper('" + fixtures::buyer().name +
                   "')");
        host = testDb.connect(fixtures::buyer());
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        F_Titulo_Pagar = new TF_Titulo_Pagar(runtime::Application());
        lista.reset(F_Titulo_Pagar);
    }
    void TearDown() override {
        dialogo.reset();
        aba.reset();
        lista.reset();
        if (!destino.isEmpty())
            fixtures::releaseSession();
    }
    void grava(QWidget& tela, const QString& nome) {
        QDir().mkpath(destino);
        QCoreApplication::processEvents(); // the rows of hidden panels close up
        EXPECT_TRUE(tela.grab().save(QDir(destino).filePath(nome + QStringLiteral(".png"))));
    }
    void enquanto(std::function<void(QDialog&)> action) {
        screen.seam->whileModal([action = std::move(action)](QDialog& f) {
            QApplication::setActiveWindow(&f);
            action(f);
            return ui::mrCancel;
        });
    }

    QString destino;
    fixtures::TestDatabase testDb;
    fixtures::Connection host;
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_Titulo_Pagar> lista;
    std::unique_ptr<QWidget> aba;
    TTitulo_Modalidades* modalidades = nullptr;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Modalidade> dialogo;
};

TEST_F(TelasModalidade, TabDialogAndMap) {
    lista->CB_Liquidados->setChecked(true);
    lista->CB_Vencidos->setChecked(true);
    lista->B_PesquisaClick();
    db::Query& titulos = *lista->Q_TituloPagar;
    ASSERT_TRUE(titulos.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {1006}));
    F_Titulo_Pagar_Detalhe->MainTable = &titulos;
    titulos.edit();

    aba = std::make_unique<QWidget>();
    aba->setWindowTitle(QStringLiteral("Modalidade Pagamento"));
    auto* layout = new QVBoxLayout(aba.get());
    modalidades = new TTitulo_Modalidades(aba.get(), &titulos);
    layout->addWidget(modalidades);
    aba->resize(900, 260);
    modalidades->Abre();
    aba->show();
    grava(*aba, QStringLiteral("modalidade_aba"));

    F_Titulo_Pagar_Detalhe_Modalidade =
        new TF_Titulo_Pagar_Detalhe_Modalidade(runtime::Application(), lista.get(), modalidades);
    dialogo.reset(F_Titulo_Pagar_Detalhe_Modalidade);
    db::Query& linhas = *modalidades->Q_Titulo_Modalidade;
    for (const auto& [id, nome] : {std::pair{102, "modalidade_pix"}, std::pair{101, "modalidade_credito"},
                                   std::pair{103, "modalidade_boleto"}}) {
        ASSERT_TRUE(linhas.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), {id}));
        enquanto([&, nome = nome](QDialog& d) {
            auto& m = dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(d);
            if (id == 102) {
                auto* pc = m.paginas(QStringLiteral("pgFormaLancBradesco"));
                pc->setTabVisible(pc->indexOf(m.TabPix), true);
                pc->setCurrentWidget(m.TabPix);
            } else if (id == 103) {
                auto* pc = m.paginas(QStringLiteral("pgFormaLancBradesco"));
                pc->setCurrentWidget(m.pagina(QStringLiteral("TabDupBancariaBradesco")));
                m.CarregaGridCamposBoleto();
            } else {
                m.paginas(QStringLiteral("pgFormaLancItau"))
                    ->setCurrentWidget(m.pagina(QStringLiteral("TabCreditoCCItau")));
            }
            grava(d, QString::fromLatin1(nome));
        });
        screen.seam->answer(ui::mrNo);
        dialogo->AlteraRegistro(linhas);
    }

    std::unique_ptr<TF_Banco> bancos(new TF_Banco(runtime::Application()));
    F_Banco = bancos.get();
    bancos->show();
    ASSERT_TRUE(bancos->MainTable->locate(QStringLiteral("CODIGO_BANCO"), {237}));
    enquanto([this](QDialog& d) {
        grava(d, QStringLiteral("banco_mapa"));
        enquanto([this](QDialog& e) { grava(e, QStringLiteral("banco_mapa_editor")); });
        F_BancoDetalhe->SpeedButton3->click();
        enquanto([this](QDialog& c) {
            auto& copia = dynamic_cast<TF_BancoCopiaConfigBoleto&>(c);
            copia.NumEdit1->setFocus();
            copia.CheckBox2->setFocus();
            grava(c, QStringLiteral("banco_mapa_copia"));
        });
        F_BancoDetalhe->SpeedButton6->click();
    });
    bancos->B_Altera->click();
}

// The advance of order 5005: one modality per newer bank and tax modalities of the older ones.
TEST_F(TelasModalidade, FormsOfPaymentPerBank) {
    lista->CB_Liquidados->setChecked(true);
    lista->CB_Vencidos->setChecked(true);
    lista->B_PesquisaClick();
    db::Query& titulos = *lista->Q_TituloPagar;
    ASSERT_TRUE(titulos.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {1101}));
    F_Titulo_Pagar_Detalhe->MainTable = &titulos;
    titulos.edit();
    aba = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(aba.get());
    modalidades = new TTitulo_Modalidades(aba.get(), &titulos);
    layout->addWidget(modalidades);
    modalidades->Abre();
    F_Titulo_Pagar_Detalhe_Modalidade =
        new TF_Titulo_Pagar_Detalhe_Modalidade(runtime::Application(), lista.get(), modalidades);
    dialogo.reset(F_Titulo_Pagar_Detalhe_Modalidade);
    db::Query& linhas = *modalidades->Q_Titulo_Modalidade;
    std::vector<std::int64_t> ids;
    for (linhas.first(); !linhas.eof(); linhas.next())
        ids.push_back(linhas.field(u"ID_TITULO_PAGAR_MODALIDADE").asInteger());
    ASSERT_GE(ids.size(), 7u);
    for (std::int64_t id : ids) {
        ASSERT_TRUE(linhas.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), {id}));
        const QString nome = QStringLiteral("forma_%1_%2")
                                 .arg(linhas.field(u"CODIGO_BANCO_MODALIDADE").asInteger())
                                 .arg(linhas.field(u"MODALIDADE_PAGAMENTO").asText());
        enquanto([&](QDialog& d) { grava(d, nome); });
        screen.seam->answer(ui::mrNo);
        dialogo->AlteraRegistro(linhas);
    }
}

} // namespace
