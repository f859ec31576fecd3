/*
 * Drives the list of a title's payment modalities and its dialog on the demonstration database, to
 * check what stored modalities show and to save pictures of the screens. A base fixture takes over
 * a buyer's session, builds the title list, and can open a title for change with its modality list
 * and dialog. A visit to the dialog has a fixed order: queue a callback with enquanto, queue an
 * mrNo answer, then call AlteraRegistro, which shows the dialog. Rows a test adds must be stored
 * before the modality list is opened, or the list is opened again.
 */
#include "fixtures/ModuleSession.h"
#include "fixtures/Screenshot.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/NumEdit.h"
#include "framework/Startup.h"
#include "payables/CodigoBarras.h"
#include "payables/U_Banco.h"
#include "payables/U_BancoConfigBoleto.h"
#include "payables/U_BancoCopiaConfigBoleto.h"
#include "payables/U_BancoDetalhe.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titulo/Titulo_Modalidades.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "runtime/Modulo.h"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The payable-title list on the demonstration data, and the modality list and
// dialog of a title open for change.
class ModalidadesDemo : public ::testing::Test {
protected:
    void SetUp() override {
        // The titles are given to the buyer before the session starts, with the name in upper case
        // as the database stores it.
        testDb.sql("UPDATE vorta_fin.titulo_pagar SET usuario_criacao = upper('" + fixtures::buyer().name +
                   "')");
        host = testDb.connect(fixtures::buyer());
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        // TearDown runs even when SetUp ends early, so it releases the session only once this flag
        // tells that one was taken.
        ligada = true;
        F_Titulo_Pagar = new TF_Titulo_Pagar(runtime::Application());
        lista.reset(F_Titulo_Pagar);
    }
    // The dialog goes first, as it was built on the list and on modalidades, which is a child of
    // aba and is deleted with it; the list and then the session follow.
    void TearDown() override {
        dialogo.reset();
        aba.reset();
        lista.reset();
        if (ligada)
            fixtures::releaseSession();
    }
    // Repeats a user's steps to open a title: search the list, stand on the title, put its query
    // in edit mode and open the modality list on it. The dialog is created last, because its
    // constructor takes both the list and the modality list.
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
    // Queues the action for the next modal dialog, so call it before the code that opens one.
    // Whatever the action captures by reference must still exist then. The dialog is made the
    // active window because Qt gives keyboard focus only inside the active window.
    void enquanto(std::function<void(QDialog&)> action) {
        screen.seam->whileModal([action = std::move(action)](QDialog& f) {
            QApplication::setActiveWindow(&f);
            action(f);
            return ui::mrCancel;
        });
    }

    // Members are destroyed from last to first, so the database declared here outlives the
    // connection and the forms that use it.
    fixtures::TestDatabase testDb{fixtures::Template::demo};
    fixtures::Connection host;
    bool ligada = false;
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_Titulo_Pagar> lista;
    std::unique_ptr<QWidget> aba;
    TTitulo_Modalidades* modalidades = nullptr;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Modalidade> dialogo;
};

// Pictures of the modality screens on the demonstration data, for a person
// to look at.
class ScreenshotsModalidade : public ModalidadesDemo {
protected:
    void SetUp() override {
        VORTA_SCREENSHOT_TEST();
        ModalidadesDemo::SetUp();
    }
    void grava(QWidget& tela, const QString& nome) { EXPECT_TRUE(fixtures::screenshot(tela, nome)); }
    // Pictures the open title's modality of this paying bank and form of
    // payment; the dialog closes without saving.
    void mostra(std::int64_t banco, const char* forma, const QString& nome) {
        // Bank and form of payment are matched together, since one bank can have several
        // modalities on the title: a test below stores both '16' and '30' for bank 237. The form
        // is compared as text, so '01' keeps its zero. The break leaves the query on the matching
        // row, and AlteraRegistro then opens that row.
        db::Query& linhas = *modalidades->Q_Titulo_Modalidade;
        bool achou = false;
        for (linhas.first(); !linhas.eof(); linhas.next())
            if (linhas.field(u"CODIGO_BANCO_MODALIDADE").asInteger() == banco &&
                linhas.field(u"MODALIDADE_PAGAMENTO").asText() == QLatin1String(forma)) {
                achou = true;
                break;
            }
        ASSERT_TRUE(achou) << banco;
        enquanto([&](QDialog& d) {
            // The stored PIX modality opens on the credit sub-page beside its PIX tab.
            if (banco == 341)
                dialogo->findChild<ui::PageControl*>(QStringLiteral("pgFormaLancItau"))
                    ->setCurrentWidget(dialogo->TabItau->tbPIX);
            grava(d, nome);
        });
        // The answer must wait in the seam before AlteraRegistro opens the dialog, because that
        // call comes back only after the dialog has closed.
        screen.seam->answer(ui::mrNo);
        dialogo->AlteraRegistro(linhas);
    }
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
        // The row found here stays current while the dialog is open, so the action can compare the
        // controls with linhas directly.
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
        // An empty text from the decoder is expected, meaning it found no error. The decoded
        // amount, due date and four blocks are then compared with the stored columns, so the bar
        // code and the modality's row must agree.
        EXPECT_EQ(DecodificaCodBarArrecadacao(codigo, QDate(), lido), QString());
        EXPECT_EQ(lido.Valor, linhas.field(u"VALOR").asDecimal());
        EXPECT_EQ(lido.DataVencimento, linhas.field(u"DATA_VENCIMENTO_BOLETO").asDateTime().date());
        const QStringList blocos{lido.linhaDigitavelBloco1, lido.linhaDigitavelBloco2,
                                 lido.linhaDigitavelBloco3, lido.linhaDigitavelBloco4};
        EXPECT_EQ(blocos.join(QString()), linhas.field(u"LINHA_DIGITAVEL_BOLETO").asText());
        // The edits are numbered from 1 and the list from 0: edit 1 is compared with blocos.at(0),
        // and edit 4 with blocos.at(3).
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
    // Checked after the three dialogs have closed, so a message from any of them would fail the
    // test.
    EXPECT_TRUE(screen.seam->messages().empty()) << "no reader settings: silent";
}

// Takes the steps of abreTitulo by hand, because here aba is given a title and a size and is
// pictured before the dialog is created.
TEST_F(ScreenshotsModalidade, TabDialogAndMap) {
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
                auto* pc = m.findChild<ui::PageControl*>(QStringLiteral("pgFormaLancBradesco"));
                // The tab is made visible before it is made current, so that the picture shows the
                // page together with its tab.
                pc->setTabVisible(pc->indexOf(m.TabBradescoCNAB240->TabPix), true);
                pc->setCurrentWidget(m.TabBradescoCNAB240->TabPix);
            } else if (id == 103) {
                auto* pc = m.findChild<ui::PageControl*>(QStringLiteral("pgFormaLancBradesco"));
                pc->setCurrentWidget(m.pagina(QStringLiteral("TabDupBancariaBradesco")));
                m.CarregaGridCamposBoleto();
            } else {
                m.findChild<ui::PageControl*>(QStringLiteral("pgFormaLancItau"))
                    ->setCurrentWidget(m.pagina(QStringLiteral("TabCreditoCCItau")));
            }
            grava(d, QString::fromLatin1(nome));
        });
        screen.seam->answer(ui::mrNo);
        dialogo->AlteraRegistro(linhas);
    }

    // Local to the test, so the bank screens are gone before TearDown deletes the list and
    // releases the session.
    std::unique_ptr<TF_Banco> bancos(new TF_Banco(runtime::Application()));
    F_Banco = bancos.get();
    bancos->show();
    ASSERT_TRUE(bancos->MainTable->locate(QStringLiteral("CODIGO_BANCO"), {237}));
    // The dialogs open inside one another: B_Altera opens the detail, and the two buttons clicked
    // within its callback open the editor and the copy dialog. Each callback is queued just before
    // the click that needs it, so it meets the right dialog.
    enquanto([this](QDialog& d) {
        grava(d, QStringLiteral("banco_mapa"));
        enquanto([this](QDialog& e) { grava(e, QStringLiteral("banco_mapa_editor")); });
        F_BancoDetalhe->SpeedButton3->click();
        enquanto([this](QDialog& c) {
            auto& copia = dynamic_cast<TF_BancoCopiaConfigBoleto&>(c);
            // Focus enters NumEdit1 and leaves it again, so the picture shows that field after an
            // exit and not while it is being edited.
            copia.NumEdit1->setFocus();
            copia.CheckBox2->setFocus();
            grava(c, QStringLiteral("banco_mapa_copia"));
        });
        F_BancoDetalhe->SpeedButton6->click();
    });
    bancos->B_Altera->click();
}

// The advance of order 5005: one modality per newer bank and tax modalities of the older ones.
TEST_F(ScreenshotsModalidade, FormsOfPaymentPerBank) {
    abreTitulo(1101);
    db::Query& linhas = *modalidades->Q_Titulo_Modalidade;
    // The ids are gathered before a dialog opens, because AlteraRegistro works on the same query
    // and could move the cursor this loop would be walking.
    std::vector<std::int64_t> ids;
    for (linhas.first(); !linhas.eof(); linhas.next())
        ids.push_back(linhas.field(u"ID_TITULO_PAGAR_MODALIDADE").asInteger());
    ASSERT_GE(ids.size(), 7u);
    for (std::int64_t id : ids) {
        ASSERT_TRUE(linhas.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), {id}));
        // Bank and form make the picture's name, as in forma_341_45 for bank 341 and form '45'.
        const QString nome = QStringLiteral("forma_%1_%2")
                                 .arg(linhas.field(u"CODIGO_BANCO_MODALIDADE").asInteger())
                                 .arg(linhas.field(u"MODALIDADE_PAGAMENTO").asText());
        enquanto([&](QDialog& d) { grava(d, nome); });
        screen.seam->answer(ui::mrNo);
        dialogo->AlteraRegistro(linhas);
    }
}

// The other bank pages, on modalities added here to the same advance; the
// Bradesco page of the other layouts last, with the bank's layout changed.
TEST_F(ScreenshotsModalidade, TheOtherBankPages) {
    // The insert leaves banks that already exist as they are, so the separate UPDATE is what turns
    // electronic payment on for old and new alike. These rows have to be stored before abreTitulo
    // reads the title's modalities. The trailing tab in the description of bank 237 is part of the
    // stored text.
    testDb.sql(
        "INSERT INTO vorta_fin.banco (codigo_banco, nome) VALUES (356, 'BANCO REAL S.A.'),"
        " (409, 'UNIBANCO S.A.'), (745, 'BANCO CITIBANK S.A.'), (399, 'HSBC BANK BRASIL S.A.')"
        " ON CONFLICT (codigo_banco) DO NOTHING;"
        "UPDATE vorta_fin.banco SET remessa_pagamento_eletronico = 1 WHERE codigo_banco IN (356, 409, 745, "
        "399);"
        "INSERT INTO vorta_fin.titulo_pagar_modalidade (sequencial_titulo_pagar, codigo_banco_modalidade,"
        " modalidade_pagamento, descricao_modalidade, valor, razao_social_favorecido, tipo_pessoa_favorecido,"
        " cnpj_cpf_favorecido, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor,"
        " conta_corrente_fornecedor, digito_conta_fornecedor, finalidade_doc, tipo_chave, chave_pix,"
        " codigo_compensacao, codigo_filial) VALUES"
        " (1101, 341, '45', 'PIX TRANSFERÊNCIA', 1000, 'AGROPECUARIA BOA ESPERANCA LTDA', 'J',"
        "  '12345678000195', null, null, null, null, null, '20', '03', '12345678000195', null, null),"
        " (1101, 356, '01', 'Crédito em Conta Corrente', 1000, 'AGROPECUARIA BOA ESPERANCA LTDA', 'J',"
        "  '12345678000195', 356, 1234, '5', '000123456', '7', '20', null, null, null, null),"
        " (1101, 409, '02', 'Crédito em Conta Corrente do Unibanco', 1000, 'AGROPECUARIA BOA ESPERANCA LTDA',"
        "  'J', '12345678000195', 409, 310, '1', '0045678', '2', '2', null, null, '5', null),"
        " (1101, 745, '073', 'Cheque administrativo', 1000, 'AGROPECUARIA BOA ESPERANCA LTDA', 'J',"
        "  '12345678000195', 745, null, null, null, null, null, null, null, null, '010'),"
        " (1101, 399, '01', 'Crédito Conta Corrente', 1000, 'AGROPECUARIA BOA ESPERANCA LTDA', 'J',"
        "  '12345678000195', 399, 501, '0', '0012345', '6', '20', null, null, null, null),"
        " (1101, 1, '01', 'Crédito em Conta Corrente', 1000, 'AGROPECUARIA BOA ESPERANCA LTDA', 'J',"
        "  '12345678000195', 1, 3321, '0', '0018544', '2', '20', null, null, null, null),"
        " (1101, 33, '03', 'Transferências para outros bancos (DOC, TED CIP e TED STR)', 1000,"
        "  'AGROPECUARIA BOA ESPERANCA LTDA', 'J', '12345678000195', 237, 2345, '6', '0067890', '1', '20', "
        "null,"
        "  null, '018', null),"
        " (1101, 237, '01', 'Crédito em Conta Corrente\t', 1000, 'AGROPECUARIA BOA ESPERANCA LTDA', 'J',"
        "  '12345678000195', 237, 2345, '6', '0067890', '1', '07', null, null, null, null)");
    abreTitulo(1101);
    // Each pair has to match a modality of the title, or mostra fails. The bank alone names the
    // picture, as in pagina_356, so a bank appears once here.
    for (const auto& [banco, forma] :
         {std::pair{1, "01"}, std::pair{33, "03"}, std::pair{341, "45"}, std::pair{356, "01"},
          std::pair{409, "02"}, std::pair{745, "073"}, std::pair{399, "01"}, std::pair{237, "01"}})
        mostra(banco, forma, QStringLiteral("pagina_%1").arg(banco));
    // Form '01' of bank 237 is stored under another description for PAGFOR, so the modality's text
    // changes together with the bank's layout.
    testDb.sql("UPDATE vorta_fin.banco SET leiaute_pagfor = 'PAGFOR' WHERE codigo_banco = 237;"
               "UPDATE vorta_fin.titulo_pagar_modalidade SET descricao_modalidade = 'Crédito Conta Corrente'"
               " WHERE sequencial_titulo_pagar = 1101 AND codigo_banco_modalidade = 237");
    // Reads the modalities again, since the rows were changed behind the open query.
    modalidades->Abre();
    mostra(237, "01", QStringLiteral("pagina_237_pagfor"));
}

// The tax pages of the older banks and the slip-data panel of Bradesco's
// tracked slips, on modalities added here to the same advance.
TEST_F(ScreenshotsModalidade, TheTaxPagesAndTrackedSlips) {
    // The exercicio text is written differently from bank to bank: '31122025' for 356 and 237,
    // '20251231' for 409 and '122025' for 33. Banks 237 and 33 are neither inserted nor updated
    // here, so the test counts on the demonstration data for them.
    testDb.sql(
        "INSERT INTO vorta_fin.banco (codigo_banco, nome) VALUES (356, 'BANCO REAL S.A.'),"
        " (409, 'UNIBANCO S.A.') ON CONFLICT (codigo_banco) DO NOTHING;"
        "UPDATE vorta_fin.banco SET remessa_pagamento_eletronico = 1 WHERE codigo_banco IN (356, 409);"
        "INSERT INTO vorta_fin.titulo_pagar_modalidade (sequencial_titulo_pagar, codigo_banco_modalidade,"
        " modalidade_pagamento, descricao_modalidade, valor, tipo_contribuinte, id_contribuinte,"
        " nome_contribuinte, codigo_receita_tributo, numero_referencia_tributo, exercicio, finalidade_doc,"
        " codigo_banco_fornecedor) VALUES"
        " (1101, 356, '16', 'Tributo - DARF Normal', 1000, 1, '12345678000195', 'FRIGORIFICO MODELO LTDA',"
        "  '0220', '1234567890', '31122025', '22', null),"
        " (1101, 409, '06', 'Tributo - DARF Normal', 1000, 2, '12345678000195', 'FRIGORIFICO MODELO LTDA',"
        "  '0220', '1234567890', '20251231', '6', null),"
        " (1101, 237, '16', 'Tributo - DARF Normal\t', 1000, 1, '12345678000195', 'FRIGORIFICO MODELO LTDA',"
        "  '0220', '1234567890', '31122025', '22', null),"
        " (1101, 33, '17', 'Tributo - GPS (Guia da Previdência Social)', 1000, 2, '12345678000195',"
        "  'FRIGORIFICO MODELO LTDA', '2100', null, '122025', '22', null)");
    abreTitulo(1101);
    mostra(356, "16", QStringLiteral("tributo_356_16"));
    mostra(409, "06", QStringLiteral("tributo_409_06"));
    mostra(237, "16", QStringLiteral("tributo_237_16"));
    mostra(33, "17", QStringLiteral("tributo_33_17"));
    // Added only after the tax pictures, because the change to PAGFOR would also apply to the '16'
    // modality of bank 237 pictured above.
    testDb.sql(
        "UPDATE vorta_fin.banco SET leiaute_pagfor = 'PAGFOR' WHERE codigo_banco = 237;"
        "INSERT INTO vorta_fin.titulo_pagar_modalidade (sequencial_titulo_pagar, codigo_banco_modalidade,"
        " modalidade_pagamento, descricao_modalidade, valor, codigo_banco_fornecedor,"
        " moeda, campo_livre, digito_codigo_barra) VALUES (1101, 237, '30',"
        " 'Rastreamento de Titulo (DDA)', 1000, 341, '9',"
        " '1234567890123456789012345', '7')");
    modalidades->Abre();
    mostra(237, "30", QStringLiteral("dda_237_30"));
}

} // namespace
