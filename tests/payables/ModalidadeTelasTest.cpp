#include "fixtures/ModuleSession.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/NumEdit.h"
#include "framework/Startup.h"
#include "payables/CodigoBarras.h"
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

// The payable-title list on the demonstration data, and the modality list and
// dialog of a title open for change.
class ModalidadesDemo : public ::testing::Test {
protected:
    void SetUp() override {
        QFile demo(QStringLiteral(VORTA_ERPDB_DIR "/demo.sql"));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        testDb.sql(demo.readAll().toStdString());
        testDb.sql("UPDATE vorta_fin.titulo_pagar SET usuario_criacao = upper('" + fixtures::buyer().name +
                   "')");
        host = testDb.connect(fixtures::buyer());
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        ligada = true;
        F_Titulo_Pagar = new TF_Titulo_Pagar(runtime::Application());
        lista.reset(F_Titulo_Pagar);
    }
    void TearDown() override {
        dialogo.reset();
        aba.reset();
        lista.reset();
        if (ligada)
            fixtures::releaseSession();
    }
    void abreTitulo(int chave) {
        lista->CB_Liquidados->setChecked(true);
        lista->CB_Vencidos->setChecked(true);
        lista->B_PesquisaClick();
        db::Query& titulos = *lista->Q_TituloPagar;
        ASSERT_TRUE(titulos.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}));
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
    }
    void enquanto(std::function<void(QDialog&)> action) {
        screen.seam->whileModal([action = std::move(action)](QDialog& f) {
            QApplication::setActiveWindow(&f);
            action(f);
            return ui::mrCancel;
        });
    }

    fixtures::TestDatabase testDb;
    fixtures::Connection host;
    bool ligada = false;
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_Titulo_Pagar> lista;
    std::unique_ptr<QWidget> aba;
    TTitulo_Modalidades* modalidades = nullptr;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Modalidade> dialogo;
};

// Pictures of the modality screens on the demonstration data, for a person
// to look at: set VORTA_SCREENSHOT_DIR to where the PNG files should go.
class TelasModalidade : public ModalidadesDemo {
protected:
    void SetUp() override {
        destino = qEnvironmentVariable("VORTA_SCREENSHOT_DIR");
        if (destino.isEmpty())
            GTEST_SKIP() << "VORTA_SCREENSHOT_DIR is not set";
        ModalidadesDemo::SetUp();
    }
    void grava(QWidget& tela, const QString& nome) {
        QDir().mkpath(destino);
        EXPECT_TRUE(tela.grab().save(QDir(destino).filePath(nome + QStringLiteral(".png"))));
    }

    QString destino;
};

// The demonstration data's advance paid by bar codes: a utility bill at
// Bradesco (CNAB 240), a Banco do Brasil slip and a social-security tax at Itau.
class ModalidadesCodBarrasDemo : public ModalidadesDemo {
protected:
    void SetUp() override {
        ModalidadesDemo::SetUp();
        abreTitulo(1007);
    }
    // Shows the dialog on the modality and runs the action; it closes without saving.
    void abre(int id, const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)>& action) {
        db::Query& linhas = *modalidades->Q_Titulo_Modalidade;
        ASSERT_TRUE(linhas.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), {id}));
        enquanto([&](QDialog& f) { action(dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f)); });
        screen.seam->answer(ui::mrNo);
        dialogo->AlteraRegistro(linhas);
    }
};

TEST_F(ModalidadesCodBarrasDemo, TheUtilityBillSlipAndTaxShowTheirData) {
    db::Query& linhas = *modalidades->Q_Titulo_Modalidade;
    abre(104, [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        // A valid collection code of its amount and due date, shown as its four blocks.
        const QString codigo = linhas.field(u"CODIGO_BARRA_BOLETO").asText();
        TCodBarFEBRABAN lido;
        EXPECT_EQ(DecodificaCodBarArrecadacao(codigo, QDate(), lido), QString());
        EXPECT_EQ(lido.Valor, linhas.field(u"VALOR").asDecimal());
        EXPECT_EQ(lido.DataVencimento, linhas.field(u"DATA_VENCIMENTO_BOLETO").asDateTime().date());
        const QStringList blocos{lido.linhaDigitavelBloco1, lido.linhaDigitavelBloco2,
                                 lido.linhaDigitavelBloco3, lido.linhaDigitavelBloco4};
        EXPECT_EQ(blocos.join(QString()), linhas.field(u"LINHA_DIGITAVEL_BOLETO").asText());
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(d.controle<ui::DBEdit>(QStringLiteral("edtLinDig%1BradescoCtaTriComCodigoBarra").arg(i))
                          ->text(),
                      blocos.at(i - 1));
    });
    abre(105, [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        // Banco do Brasil's slip: its map of the bar-code layout in the grid.
        d.CarregaGridCamposBoleto();
        ASSERT_TRUE(d.Q_Grid->isOpen());
        EXPECT_EQ(d.Q_Grid->recordCount(), 5);
        EXPECT_EQ(linhas.field(u"CODIGO_BANCO_FORNECEDOR").asInteger(), 1);
    });
    abre(106, [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        EXPECT_EQ(d.controle<ui::DBEdit>(QStringLiteral("dbtCodigoPagamentoItau"))->text(), "2100");
        EXPECT_EQ(linhas.field(u"DESCRICAO_PARAMETRO_PAG_INSS").asText(), "EMPRESAS EM GERAL - CNPJ");
    });
    EXPECT_TRUE(screen.seam->messages().empty()) << "no reader settings: silent";
}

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
    abreTitulo(1101);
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
