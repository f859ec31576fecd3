/*
 * Tests the receipts printed for payable titles: which titles a receipt covers, its amounts and
 * their words, the texts of layouts A to F, and the messages when no receipt can be made. The
 * fixture stores three titles and puts the list on screen, so that rows can be selected in its
 * grid. A typical test sets the layout in config_vorta, stores payments by SQL, selects rows,
 * queues modal callbacks in the order the forms will open, and then calls B_ReciboClick. Layouts C
 * and D ask for a date before the preview. Many checks generate the report inside the preview's
 * callback.
 */
#include "PayablesTest.h"
#include "fixtures/Screenshot.h"
#include "payables/Extenso.h"
#include "payables/U_Titulo_Pagar_DataPagamento.h"
#include "platform/report/Render.h"
#include "platform/ui/DBGrid.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QImage>

#include <QItemSelectionModel>
#include <set>

namespace {

// Three open titles of two suppliers: R-1 of 1200 and R-2 of 300 belong to 501, R-3 of 50.25 to
// 502. The receipts come by supplier name, so 502 (CASA DO PECUARISTA) is met before 501
// (TRANSPORTADORA BOIADEIRA), which decides the first message, record and page in the tests below.
class ReciboTest : public PayablesTest {
protected:
    void SetUp() override {
        PayablesTest::SetUp();
        titulo({.chave = 1, .fornecedor = 501, .numero = "R-1", .valor = 1200});
        titulo({.chave = 2, .fornecedor = 501, .numero = "R-2", .valor = 300});
        titulo({.chave = 3, .fornecedor = 502, .numero = "R-3", .valor = 50.25});
        // The list on screen, where its rows are selected.
        grade();
        // The search comes after the titles are stored, so that locate can find them in the query.
        lista->B_PesquisaClick();
    }
    // Selects the titles' rows with the list on the title atual (the last selected one when 0).
    void seleciona(std::initializer_list<int> chavesSelecionadas, int atual = 0) {
        ui::DBGrid& grid = grade();
        std::vector<int> linhas;
        int ultima = 0;
        for (int chave : chavesSelecionadas) {
            ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}));
            // recNo() is used directly as the row of the grid's model, so the rows are collected
            // while the cursor visits each title.
            linhas.push_back(titulos().recNo());
            ultima = chave;
        }
        // With no titles and no atual the cursor is left where it was, which is how the test of an
        // empty selection calls it.
        if (!atual)
            atual = ultima;
        if (atual) {
            ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {atual}));
        }
        // The selection is rebuilt after the last locate, with the cursor already on atual.
        // Clearing drops rows left by an earlier call, and Select without Clear adds each row to
        // those already chosen.
        QItemSelectionModel& sel = *grid.selectionModel();
        sel.clearSelection();
        for (int linha : linhas)
            sel.select(grid.model()->index(linha, 0),
                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Stores the layout's name for the next receipt; a null pointer writes SQL null, which the
    // tests use for layout A. The UPDATE has no WHERE, so it sets the column in each row of the
    // table.
    void layout(const char* nome) {
        sql(std::string("UPDATE vorta.config_vorta SET imprime_recibo_pagar = ") +
            (nome ? "'" + std::string(nome) + "'" : "null"));
    }
    // Records a payment of type 1 made dias days from today, so -3 means three days ago. It stores
    // no document or bank; tests that print those insert their own rows.
    void pago(int chave, double valor, int dias = 0) {
        sql("INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, "
            "data_pagamento,"
            " valor_liquido) VALUES (" +
            std::to_string(chave) + ", 1, current_date + " + std::to_string(dias) + ", " +
            std::to_string(valor) + ")");
    }
    TF_Titulo_Pagar_DataPagamento& recibo() { return *lista->F_Titulo_Pagar_DataPagamento; }
};

// Two refusals with one message: first nothing is selected, then title 1 is selected while the
// cursor stands on title 2. Neither may open a form.
TEST_F(ReciboTest, TheTitlesMustBeSelectedIncludingTheCurrentOne) {
    seleciona({});
    lista->B_ReciboClick();
    seleciona({1}, 2);
    // Shows that one row is selected, so the second message can only come from the current title
    // being left out.
    ASSERT_EQ(lista->LinhasSelecionadas().size(), 1);
    lista->B_ReciboClick();
    EXPECT_EQ(mensagens(), (std::vector<QString>{"ATENÇÃO: É necessário selecionar o(s) Título(s) !",
                                                 "ATENÇÃO: É necessário selecionar o(s) Título(s) !"}));
    EXPECT_TRUE(screen.seam->modalForms().empty());
}

// The layouts are laid out the first time a receipt is asked for, once.
TEST_F(ReciboTest, TheReceiptsAreLaidOutAtTheFirstReceiptAndKept) {
    // Adds up the elements in the bands of the four reports: zero until a receipt is asked for,
    // then a count that must stay the same when other titles are printed.
    const auto elementos = [this] {
        std::size_t n = 0;
        for (report::Report* r : {recibo().ppReport4.get(), recibo().ppReport1.get(),
                                  recibo().ppReport3.get(), recibo().ppRLayout_F.get()})
            for (report::Band* b : r->bands())
                n += b->elements().size();
        return n;
    };
    EXPECT_EQ(elementos(), 0U);
    layout(nullptr);
    seleciona({1});
    lista->B_ReciboClick();
    const std::size_t feitos = elementos();
    EXPECT_GT(feitos, 0U);
    seleciona({1, 3});
    lista->B_ReciboClick();
    EXPECT_EQ(elementos(), feitos);
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_Preview", "F_Preview"}));
}

// Every layout prints the same receipt the second time as the first: what
// was laid out at the first receipt serves them all.
TEST_F(ReciboTest, EveryLayoutPrintsTheSameReceiptTheSecondTime) {
    pago(1, 1200);
    for (const char* nome :
         {static_cast<const char*>(nullptr), "LAYOUT_B", "LAYOUT_C", "LAYOUT_D", "LAYOUT_E", "LAYOUT_F"}) {
        const std::string qual = nome ? nome : "A";
        // Layouts C and D show the date prompt before the preview, so they need one more callback,
        // queued first because the callbacks are used in order.
        const bool comData = qual == "LAYOUT_C" || qual == "LAYOUT_D";
        layout(nome);
        std::vector<QStringList> vezes;
        for (int vez = 0; vez < 2; ++vez) {
            seleciona({1});
            if (comData)
                screen.seam->whileModal([](QDialog&) { return int(QDialog::Accepted); });
            screen.seam->whileModal([&](QDialog&) {
                QStringList textos;
                for (const auto& pagina : recibo().Relatorio().generate().pages)
                    textos += pagina.texts();
                vezes.push_back(textos);
                return int(ui::mrCancel);
            });
            lista->B_ReciboClick();
        }
        ASSERT_EQ(vezes.size(), 2U) << qual;
        // Guards the comparison below, which two empty receipts would also pass.
        EXPECT_TRUE(vezes[0].join(u' ').contains(QStringLiteral("R-1"))) << qual;
        EXPECT_EQ(vezes[0], vezes[1]) << qual;
    }
}

TEST_F(ReciboTest, WithoutALayoutEachSelectedTitleGetsItsOwnReceipt) {
    layout(nullptr);
    seleciona({1, 3});
    screen.seam->whileModal([this](QDialog& form) {
        EXPECT_EQ(form.objectName(), "F_Preview");
        // Titles 1 and 3 give two records on a single page, so without a layout the receipts share
        // the paper.
        db::Query& q = *recibo().Q_Recibo_layoutA;
        EXPECT_EQ(q.recordCount(), 2);
        EXPECT_EQ(recibo().ppReport4->generate().pageCount(), 1);
        return ui::mrCancel;
    });
    lista->B_ReciboClick();
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_Preview"}));
}

TEST_F(ReciboTest, LayoutBPrintsOneReceiptPerSupplierWithWhatWasPaid) {
    layout("LAYOUT_B");
    seleciona({1, 2, 3});
    // No title is paid yet: the message names R-3, the title of the supplier that comes first by
    // name, and no preview opens.
    lista->B_ReciboClick();
    EXPECT_EQ(mensagens(), (std::vector<QString>{"Não existe pagamento para o título R-3!"}));

    // R-2 is worth 300 but only 100 is paid, so supplier 501 must show 1200 + 100 = 1300, the sum
    // paid and not the 1500 of the titles.
    pago(1, 1200);
    pago(2, 100);
    pago(3, 50.25);
    screen.seam->whileModal([this](QDialog&) {
        db::Query& q = *recibo().Q_Recibo;
        EXPECT_EQ(q.recordCount(), 2);
        q.first();
        EXPECT_EQ(q.field(u"NUMERO_TITULO").asText(), "R-3");
        EXPECT_EQ(recibo().ValorPago(q.field(u"CODIGO_FORNECEDOR").value()), db::Decimal::parse(u"50.25"));
        q.next();
        EXPECT_EQ(q.field(u"NUMERO_TITULO").asText(), "R-1, R-2");
        EXPECT_EQ(recibo().ValorPago(q.field(u"CODIGO_FORNECEDOR").value()), db::Decimal::parse(u"1300"));
        return ui::mrCancel;
    });
    // seleciona is not called again: the rows chosen before the refused click still hold.
    lista->B_ReciboClick();
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_Preview"}));
}

TEST_F(ReciboTest, EverySupplierNeedsAPaymentAndTheWordsAreOfWhatWasPaid) {
    layout("LAYOUT_B");
    // Title 1 is current and paid, but the check covers each supplier in the selection, so R-3
    // still stops the receipt.
    pago(1, 1000);
    seleciona({1, 2, 3}, 1);
    lista->B_ReciboClick();
    EXPECT_EQ(mensagens(), (std::vector<QString>{"Não existe pagamento para o título R-3!"}))
        << "the first supplier was paid, the second not";

    // What counts as paid: invoice payments and settled occurrence amounts; a reversal nets to nothing.
    sql("INSERT INTO vorta_fin.pagamento_fatura (sequencial_titulo_pagar, codigo_tipo_baixa, data, "
        "valor_bruto,"
        " valor_liquido) VALUES (3, 1, current_date, 20, 20)");
    // Defines the occurrence that adds to what was paid for R-3. The complement stored next is
    // text with a decimal comma, and 20 + 5,25 gives the 25.25 expected in the preview.
    sql("INSERT INTO vorta_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, "
        "tipo_complemento,"
        " campo_modificacao, atualiza_titulo) VALUES (1, 'ABATIMENTO', 1, 'N', 'A', 1)");
    sql("INSERT INTO vorta_fin.historico_ocorrencia (sequencial_titulo_pagar, id_ocorrencia_pagar, "
        "complemento)"
        " VALUES (3, 1, '5,25')");
    // Movement 71 pays 300 and movement 72 takes it back. Tied to title 2 as reversed and
    // generated, they cancel out, and supplier 501 stays at the 1000 paid for title 1.
    sql("INSERT INTO vorta_fin.movimento_bancario (sequencial_movimento_bancario, data, especie, documento,"
        " valor, situacao) VALUES (71, current_date, 'TED', '1', 300, 'C'), (72, current_date, 'EST', '1', "
        "300, 'C')");
    sql("INSERT INTO vorta_fin.estorno_pagamento (id_estorno_pagamento, data) VALUES (1, current_date)");
    sql("INSERT INTO vorta_fin.estorno_pagamento_titulo (id_estorno_pagamento, sequencial_titulo_pagar,"
        " id_movimento_estornado, id_movimento_gerado, valor_bruto, valor_liquido) VALUES (1, 2, 71, 72, "
        "300, 300)");
    screen.seam->whileModal([this](QDialog&) -> int {
        db::Query& q = *recibo().Q_Recibo;
        EXPECT_EQ(q.recordCount(), 2);
        // EXPECT lets the callback go on, so it leaves here when the rows are missing; the reads
        // below count on two records.
        if (q.recordCount() != 2)
            return int(ui::mrCancel);
        q.first();
        EXPECT_EQ(recibo().ValorPago(q.field(u"CODIGO_FORNECEDOR").value()), db::Decimal::parse(u"25.25"));
        q.next();
        EXPECT_EQ(recibo().ValorPago(q.field(u"CODIGO_FORNECEDOR").value()), db::Decimal::parse(u"1000"));
        const report::Document doc = recibo().ppReport1->generate();
        // Wrapped lines read as one text; one supplier a page.
        EXPECT_EQ(doc.pageCount(), 2);
        if (doc.pageCount() != 2)
            return int(ui::mrCancel);
        const QString textos =
            doc.pages.at(0).texts().join(u' ') + QStringLiteral(" ") + doc.pages.at(1).texts().join(u' ');
        EXPECT_TRUE(textos.contains(QStringLiteral("R$25,25 (vinte e cinco reais e vinte e cinco centavos)")))
            << textos.toStdString();
        EXPECT_TRUE(textos.contains(QStringLiteral("R$1.000,00 (mil reais)"))) << textos.toStdString();
        // Two copies of each receipt on its page.
        EXPECT_EQ(textos.count(QStringLiteral("(vinte e cinco reais e vinte e cinco centavos)")), 2);
        EXPECT_EQ(doc.pages.at(0).texts().count(QStringLiteral("1ª Via")), 1);
        EXPECT_EQ(doc.pages.at(0).texts().count(QStringLiteral("2ª Via")), 1);
        return ui::mrCancel;
    });
    lista->B_ReciboClick();
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_Preview"}));
}

TEST_F(ReciboTest, LayoutACountsTheFineOnceAndTheDiscountByItsType) {
    struct Caso {
        const char* nome;
        const char* ajuste;
        const char* acrescimos;
        const char* descontos;
    };
    // Worked on the 1200 of title 1: ten days at 0.5 plus the fine of 20 make 25.00; type 'P'
    // takes 10% of 1200, which is 120.00; type 'V' takes the 15 as it stands; and a discount whose
    // date was yesterday gives nothing.
    const Caso casos[] = {
        {"ten days late", "data_vencimento_original = current_date - 10, multa = 20, mora_diaria = 0.5",
         "25.00", "0.00"},
        {"a percentage discount", "desconto = 10, tipo_desconto = 'P', data_desconto = current_date + 1",
         "0.00", "120.00"},
        {"an amount of discount", "desconto = 15, tipo_desconto = 'V'", "0.00", "15.00"},
        {"a discount past its date", "desconto = 15, tipo_desconto = 'V', data_desconto = current_date - 1",
         "0.00", "0.00"},
    };
    layout(nullptr);
    for (const Caso& c : casos) {
        // Clears what the previous case set and moves the due date ahead, so a discount case has
        // no late charges.
        sql("UPDATE vorta_fin.titulo_pagar SET multa = NULL, mora_diaria = NULL, desconto = NULL,"
            " tipo_desconto = NULL, data_desconto = NULL, desconto_diario = NULL,"
            " data_vencimento_original = current_date + 10 WHERE sequencial_titulo_pagar = 1");
        sql(std::string("UPDATE vorta_fin.titulo_pagar SET ") + c.ajuste +
            " WHERE sequencial_titulo_pagar = 1");
        // Puts title 1 alone in list 0 and reopens the query, which tests the amounts without
        // selecting rows or opening a preview.
        LimpaClausulaIn(0);
        InsereClausulaIn(0, db::Value(std::int64_t{1}));
        db::Query& q = *recibo().Q_Recibo_layoutA;
        q.close();
        q.open();
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.field(u"ACRESCIMOS").asDecimal(), db::Decimal::parse(QString::fromLatin1(c.acrescimos)))
            << c.nome;
        EXPECT_EQ(q.field(u"DESCONTOS").asDecimal(), db::Decimal::parse(QString::fromLatin1(c.descontos)))
            << c.nome;
    }
}

TEST_F(ReciboTest, ReceiptsTellHowTheTitlesWerePaid) {
    // Type 1 prints as "Pagamento" and type 3 as "Depósito". Title 1 is paid twice, 700 and 500,
    // so the cases can tell the amount of one payment from a total.
    sql("INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento,"
        " valor_liquido, documento, codigo_banco) VALUES (1, 1, current_date, 700, '4417', 756),"
        " (1, 1, current_date, 500, '4418', 756), (2, 3, current_date, 300, '4419', 756)");
    // A payment of title 2 taken back: the movement it reversed and its own.
    sql("INSERT INTO vorta_fin.movimento_bancario (sequencial_movimento_bancario, data, especie, documento,"
        " valor, situacao) VALUES (71, current_date - 2, 'TED', '4401', 80, 'C'), (72, current_date - 1,"
        " 'EST', '4402', 80, 'C')");
    sql("INSERT INTO vorta_fin.estorno_pagamento (id_estorno_pagamento, data) VALUES (1, current_date - 1)");
    sql("INSERT INTO vorta_fin.estorno_pagamento_titulo (id_estorno_pagamento, sequencial_titulo_pagar,"
        " codigo_tipo_baixa, id_movimento_estornado, id_movimento_gerado, valor_bruto, valor_liquido)"
        " VALUES (1, 2, 3, 71, 72, 80, 80)");
    struct Caso {
        const char* layout;
        bool comData;
        std::vector<const char*> textos;
    };
    // Layout F spells out each payment, and a reversal as two entries: 80,00 under document 4401
    // and -80,00 under 4402.
    const Caso casos[] = {
        {"LAYOUT_C",
         true,
         {"Através das formas de pagamento:", "Pagamento Nº 4417 do Banco 756 - ", "no valor de R$500,00",
          "Depósito Nº 4419 do Banco 756 - "}},
        {"LAYOUT_D",
         true,
         {"Através das formas de pagamento:", "Pagamento Nº 4417 do Banco 756 - ", "no valor de R$700,00",
          "Depósito Nº 4419 do Banco 756 - "}},
        {"LAYOUT_F",
         false,
         {"Através das formas de Pagamento:", "Tipo: Pagamento", "Documento: 4418", "Valor : 500,00",
          "Documento: 4401", "Valor : 80,00", "Tipo: Estorno", "Documento: 4402", "Valor : -80,00"}},
    };
    for (const Caso& c : casos) {
        layout(c.layout);
        seleciona({1, 2}, 1);
        if (c.comData)
            screen.seam->whileModal([](QDialog&) { return int(QDialog::Accepted); });
        screen.seam->whileModal([&](QDialog&) {
            const report::Document doc = recibo().Relatorio().generate();
            QString textos;
            for (const auto& pagina : doc.pages)
                textos += pagina.texts().join(u' ') + QStringLiteral(" ");
            // Wrapped texts hold line breaks; turned into blanks, a phrase split over two lines
            // can still be found.
            textos.replace(u'\n', u' ');
            for (const char* t : c.textos)
                EXPECT_TRUE(textos.contains(QString::fromUtf8(t)))
                    << c.layout << ": " << t << " in " << textos.toStdString();
            return int(ui::mrCancel);
        });
        lista->B_ReciboClick();
    }
}

TEST_F(ReciboTest, ATitlePaidByAnInvoicePaymentHasItsReceipt) {
    // Title 1 has no row in pagamento_titulo here, so its date and amount have to come from
    // pagamento_fatura.
    sql("INSERT INTO vorta_fin.pagamento_fatura (sequencial_titulo_pagar, codigo_tipo_baixa, data, "
        "valor_bruto,"
        " valor_liquido) VALUES (1, 1, current_date - 2, 1200, 1200)");
    for (const char* l : {"LAYOUT_C", "LAYOUT_D"}) {
        layout(l);
        seleciona({1});
        // Kept outside the callbacks: the prompt's callback reads the date it proposes, and the
        // check runs after the click returns.
        QDate proposta;
        screen.seam->whileModal([&](QDialog&) {
            proposta = recibo().DataPagamento->date();
            return int(QDialog::Accepted);
        });
        screen.seam->whileModal([&](QDialog&) {
            const report::Document doc = recibo().Relatorio().generate();
            QString textos;
            for (const auto& pagina : doc.pages)
                textos += pagina.texts().join(u' ') + QStringLiteral(" ");
            EXPECT_TRUE(textos.contains(QStringLiteral("1.200,00"))) << l << ": " << textos.toStdString();
            // Partial although the 1200 paid equals the title's value, because the title has no
            // liquidation date.
            EXPECT_TRUE(textos.contains(QStringLiteral("referente ao pagamento parcial do(s):"))) << l;
            return int(ui::mrCancel);
        });
        lista->B_ReciboClick();
        EXPECT_EQ(proposta, QDate::currentDate().addDays(-2)) << l;
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(mensagens().empty()) << mensagens().front().toStdString();
}

TEST_F(ReciboTest, ReceiptsPrintTheCompanysDocumentsFormattedAndTheSuppliersAddress) {
    // Documents stored as bare digits, as they often come from registrations.
    sql("UPDATE vorta_fis.empresa SET cgc = '07341852000191', inscricao_estadual = '134125580'"
        " WHERE codigo_empresa = 1");
    sql("UPDATE vorta_mat.fornecedor SET cgc = '11444777000161', endereco = 'Rua dos Boiadeiros, 410',"
        " cidade = 'Barra do Garças', uf = 'MT', telefone = '(66) 3401-7700' WHERE codigo_fornecedor = 501");
    pago(1, 1200);
    struct Caso {
        const char* layout;
        std::vector<const char*> textos;
    };
    // contains() on the list compares whole texts. Layouts B and E print city and state as one
    // text, "Barra do Garças/MT", while layout A prints them as two.
    const Caso casos[] = {
        {"LAYOUT_B",
         {"07.341.852/0001-91", "13.412.558-0", "Rua dos Boiadeiros, 410", "Barra do Garças/MT",
          "11.444.777/0001-61"}},
        {"LAYOUT_E", {"07.341.852/0001-91", "13.412.558-0", "Rua dos Boiadeiros, 410", "Barra do Garças/MT"}},
        {nullptr,
         {"Rua dos Boiadeiros, 410", "Barra do Garças", "MT", "(66) 3401-7700", "11.444.777/0001-61"}},
    };
    for (const Caso& c : casos) {
        layout(c.layout);
        seleciona({1});
        screen.seam->whileModal([&](QDialog&) {
            // Layout A is made by ppReport4, and layouts B and E by ppReport1.
            report::Report& r = c.layout ? *recibo().ppReport1 : *recibo().ppReport4;
            const report::Document doc = r.generate();
            EXPECT_EQ(doc.pageCount(), 1);
            const QStringList textos = doc.pageCount() ? doc.pages.at(0).texts() : QStringList();
            for (const char* t : c.textos)
                EXPECT_TRUE(textos.contains(QString::fromUtf8(t)))
                    << (c.layout ? c.layout : "A") << ": " << t << " in " << textos.join(u'|').toStdString();
            if (c.layout) {
                // Both copies carry the signature block.
                EXPECT_EQ(textos.count(QStringLiteral("Rua dos Boiadeiros, 410")), 2) << c.layout;
            }
            return int(ui::mrCancel);
        });
        lista->B_ReciboClick();
    }
}

TEST_F(ReciboTest, LayoutCListsUpToFourObservationsWithTheTitleBesideTheFirstOfEach) {
    layout("LAYOUT_C");
    sql("UPDATE vorta_fin.titulo_pagar SET observacao = 'Frete de outubro' WHERE sequencial_titulo_pagar = "
        "1");
    sql("UPDATE vorta_fin.titulo_pagar SET observacao = 'Pedágio' WHERE sequencial_titulo_pagar = 2");
    struct Caso {
        const char* nome;
        std::vector<int> pagamentos; // titles paid today, in order
        int linhasR1, linhasR2;      // observation lines of each title in one copy
        int numerosR1, numerosR2;    // times its number is printed in one copy
    };
    // A copy holds four observation lines at most. Payments {1, 1, 1, 2, 2} give three lines to
    // R-1 and leave one to R-2, so its second payment is not listed; each title's number still
    // appears once.
    const Caso casos[] = {
        {"one payment each", {1, 2}, 1, 1, 1, 1},
        {"a title paid twice: its number once", {1, 1, 2}, 2, 1, 1, 1},
        {"five payments: four lines", {1, 1, 1, 2, 2}, 3, 1, 1, 1},
    };
    for (const Caso& c : casos) {
        // Each case counts its own payments, so those of the case before are removed.
        sql("DELETE FROM vorta_fin.pagamento_titulo");
        for (int chave : c.pagamentos)
            pago(chave, 10);
        seleciona({1, 2}, 1);
        screen.seam->whileModal([](QDialog&) { return int(QDialog::Accepted); });
        screen.seam->whileModal([&](QDialog&) {
            const report::Document doc = recibo().ppReport1->generate();
            EXPECT_EQ(doc.pageCount(), 1) << c.nome;
            const QStringList textos = doc.pageCount() ? doc.pages.at(0).texts() : QStringList();
            EXPECT_EQ(textos.count(QStringLiteral("Observações:")), 2) << c.nome;
            // The page carries two copies, so the counts per copy are doubled: three lines of R-1
            // are six texts.
            EXPECT_EQ(textos.count(QStringLiteral("Frete de outubro")), 2 * c.linhasR1) << c.nome;
            EXPECT_EQ(textos.count(QStringLiteral("Pedágio")), 2 * c.linhasR2) << c.nome;
            EXPECT_EQ(textos.count(QStringLiteral("Título No. R-1: ")), 2 * c.numerosR1) << c.nome;
            EXPECT_EQ(textos.count(QStringLiteral("Título No. R-2: ")), 2 * c.numerosR2) << c.nome;
            return int(ui::mrCancel);
        });
        lista->B_ReciboClick();
    }

    // Other layouts have no observations.
    layout("LAYOUT_B");
    // The payments of the last case are still stored, so layout B has something to print.
    seleciona({1, 2}, 1);
    screen.seam->whileModal([&](QDialog&) {
        const QStringList textos = recibo().ppReport1->generate().pages.at(0).texts();
        EXPECT_FALSE(textos.contains(QStringLiteral("Observações:")));
        EXPECT_FALSE(textos.contains(QStringLiteral("Frete de outubro")));
        return int(ui::mrCancel);
    });
    lista->B_ReciboClick();
}

TEST_F(ReciboTest, LayoutDPrintsOneCopyASupplierBetweenItsHeaderAndFooter) {
    layout("LAYOUT_D");
    sql("INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento,"
        " valor_liquido, documento, codigo_banco) VALUES (1, 1, current_date, 700, '4417', 756),"
        " (2, 1, current_date, 300, '4419', 756), (3, 1, current_date, 50.25, '4420', 756)");
    // R-1 liquidated, R-2 open: two rows of one supplier, one receipt.
    sql("UPDATE vorta_fin.titulo_pagar SET data_baixa = current_date WHERE sequencial_titulo_pagar = 1");
    seleciona({1, 2, 3}, 1);
    screen.seam->whileModal([](QDialog&) { return int(QDialog::Accepted); });
    screen.seam->whileModal([&](QDialog&) {
        const report::Document doc = recibo().Relatorio().generate();
        EXPECT_EQ(doc.pageCount(), 2) << "one page a supplier";
        // Counts expected on each page: a first copy, no second one, and one signature. The count
        // compares whole texts, so the blank at the end of the closing phrase matters.
        const struct {
            const char* texto;
            int vezes;
        } porPagina[] = {
            {"1ª Via", 1},
            {"2ª Via", 0},
            {"Assinatura", 1},
            {"Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada "
             "mais tendo a receber. ",
             1}};
        for (int p = 0; p < doc.pageCount(); ++p) {
            const QStringList textos = doc.pages.at(p).texts();
            for (const auto& c : porPagina)
                EXPECT_EQ(textos.count(QString::fromUtf8(c.texto)), c.vezes)
                    << "page " << p << ": " << c.texto;
            // filter() matches part of a text, needed here because the payments may follow the
            // heading in the same text.
            EXPECT_EQ(textos.filter(QStringLiteral("Através das formas de pagamento:")).size(), 1)
                << "page " << p;
        }
        if (doc.pageCount() == 2) {
            // The second page is supplier 501's, and one receipt covers its liquidated and its
            // open title: 700 + 300 make the 1.000,00 in figures and words.
            const QString pagina2 = doc.pages.at(1).texts().join(u'|');
            EXPECT_TRUE(pagina2.contains(QStringLiteral("Pagamento Nº 4417"))) << pagina2.toStdString();
            EXPECT_TRUE(pagina2.contains(QStringLiteral("Pagamento Nº 4419"))) << pagina2.toStdString();
            EXPECT_TRUE(pagina2.contains(QStringLiteral("R$1.000,00 (mil reais)"))) << pagina2.toStdString();
            EXPECT_FALSE(pagina2.contains(QStringLiteral("4420"))) << "the other supplier's payment";
        }
        return int(ui::mrCancel);
    });
    lista->B_ReciboClick();
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_Titulo_Pagar_DataPagamento", "F_Preview"}));
}

// The page's texts in drawing order, one text.
QString textoDe(const report::Page& pagina) {
    return pagina.texts().join(u' ').replace(u'\n', u' ');
}

TEST_F(ReciboTest, TwoCopyLayoutsPrintThePaidAmountAndItsWordsInBothCopies) {
    // A payment of 100 on a title of 1200 tells the two amounts apart: the receipt must say "cem
    // reais" and not "mil e duzentos".
    pago(1, 100);
    for (const char* nome : {"LAYOUT_B", "LAYOUT_E", "LAYOUT_F"}) {
        layout(nome);
        seleciona({1});
        screen.seam->whileModal([&](QDialog&) {
            const report::Document doc = recibo().Relatorio().generate();
            EXPECT_EQ(doc.pageCount(), 1) << nome;
            if (doc.pageCount() != 1)
                return int(ui::mrCancel);
            const QStringList textos = doc.pages.at(0).texts();
            const QString texto = textoDe(doc.pages.at(0));
            EXPECT_EQ(textos.count(QStringLiteral("1ª Via")), 1) << nome;
            EXPECT_EQ(textos.count(QStringLiteral("2ª Via")), 1) << nome;
            // As a whole text the amount appears once per copy; the phrase with the same figures
            // is a longer text and is not counted here.
            EXPECT_EQ(textos.count(QStringLiteral("100,00")), 2) << nome << ": the amount paid";
            EXPECT_EQ(texto.count(QStringLiteral("a importância líquida de R$100,00 (cem reais)")), 2)
                << nome << ": " << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("mil e duzentos")))
                << nome << ": not the title's value";
            EXPECT_EQ(textos.count(QStringLiteral("Vencimento(s):")), std::string(nome) == "LAYOUT_E" ? 2 : 0)
                << nome;
            return int(ui::mrCancel);
        });
        lista->B_ReciboClick();
        // modalForms() keeps the forms of the earlier layouts too, so only the last one is looked
        // at.
        EXPECT_EQ(screen.seam->modalForms().back(), "F_Preview") << nome;
    }
}

// Receipts of layout F, which opens the preview without a date prompt, so printing needs a single
// callback. Title 1 gets an observation and the company a state registration, since the tests look
// for both on the page.
class ReciboLayoutFTest : public ReciboTest {
protected:
    void SetUp() override {
        ReciboTest::SetUp();
        layout("LAYOUT_F");
        sql("UPDATE vorta_fis.empresa SET inscricao_estadual = '134125580' WHERE codigo_empresa = 1");
        sql("UPDATE vorta_fin.titulo_pagar SET observacao = 'Frete de outubro' WHERE sequencial_titulo_pagar "
            "= 1");
    }
    // Runs the receipt of the selected titles; the pages it printed.
    report::Document imprime(std::initializer_list<int> chavesSelecionadas) {
        // Stays an empty document if no preview opens, so callers check pageCount() before they
        // read a page.
        report::Document doc;
        // The first title becomes the current one, as the receipt needs the current title among
        // those selected. The list must not be empty, because its first element is read.
        seleciona(chavesSelecionadas, *chavesSelecionadas.begin());
        screen.seam->whileModal([&](QDialog&) {
            doc = recibo().Relatorio().generate();
            return int(ui::mrCancel);
        });
        lista->B_ReciboClick();
        return doc;
    }
    // Unlike pago it stores a document number, the mark by which the tests follow a payment line,
    // and takes the type: 1 by default, while 3 prints as "Depósito".
    void pagamento(int chave, double valor, const char* documento, int tipo = 1) {
        sql("INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, "
            "data_pagamento,"
            " valor_liquido, documento) VALUES (" +
            std::to_string(chave) + ", " + std::to_string(tipo) + ", current_date, " + std::to_string(valor) +
            ", '" + documento + "')");
    }
};

TEST_F(ReciboLayoutFTest, TheSecondCopyListsThePaymentLinesBelowItsOwnHeading) {
    pagamento(1, 700, "4417");
    pagamento(1, 500, "4418", 3);
    const report::Document doc = imprime({1});
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList textos = doc.pages.at(0).texts();
    // The texts come in drawing order, so the first "2ª Via" splits the page into its two copies.
    // indexOf gives -1 when it is absent, and 0 would leave no first copy.
    const qsizetype segunda = textos.indexOf(QStringLiteral("2ª Via"));
    ASSERT_GT(segunda, 0) << textos.join(u'|').toStdString();
    const QString primeiraVia = textos.mid(0, segunda).join(u'|');
    const QString segundaVia = textos.mid(segunda).join(u'|');
    // Counting exactly one in each half shows that a line is neither missing from one copy nor
    // drawn twice in the other.
    for (const QString& via : {primeiraVia, segundaVia}) {
        for (const char* t : {"Através das formas de Pagamento:", "Tipo: Pagamento", "Documento: 4417",
                              "Tipo: Depósito", "Documento: 4418", "Valor : 700,00", "Valor : 500,00",
                              "Data de Emissão:", "Observação:", "Frete de outubro", "Inscrição Estadual",
                              "13.412.558-0", "Assinatura", "CPF/CNPJ:"})
            EXPECT_EQ(via.count(QString::fromUtf8(t)), 1) << t << " in " << via.toStdString();
        EXPECT_TRUE(via.contains(QStringLiteral("Data: ") + QDate::currentDate().toString(u"dd/MM/yyyy")));
        EXPECT_TRUE(via.contains(QStringLiteral("ter recebido da empresa "))) << via.toStdString();
    }
    EXPECT_LT(segundaVia.indexOf(QStringLiteral("Documento: 4417")),
              segundaVia.indexOf(QStringLiteral("Documento: 4418")))
        << "oldest first";
    // The company's city and state, and the day.
    db::Query& empresa = *recibo().Q_Empresa_Report;
    EXPECT_EQ(textos.count(empresa.field(u"CIDADE_UF").asText() + QStringLiteral(", ") +
                           recibo().Q_Recibo->field(u"ATUAL_EMISSAO").asText()),
              2);
}

TEST_F(ReciboLayoutFTest, TheClosingFollowsTheLiquidationAndEachReceiptHasItsPage) {
    pagamento(1, 1200, "4417");
    pagamento(2, 100, "4419");
    pagamento(3, 50.25, "4420");
    sql("UPDATE vorta_fin.titulo_pagar SET data_baixa = current_date WHERE sequencial_titulo_pagar = 1");
    // The plain phrase ends in "recibo." and the long one goes on with "recibo, dando", so neither
    // count includes the other.
    const QString quitacao = QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e "
                                            "irrevogável quitação, nada mais tendo "
                                            "a receber.");
    const QString simples = QStringLiteral("Por ser verdade, firmo o presente recibo.");
    // R-1 liquidated and R-2 open of one supplier: a receipt each; R-3 of another supplier, open.
    const report::Document doc = imprime({1, 2, 3});
    // Layout F makes a receipt for the liquidated title and another for the open one, even of one
    // supplier: two pages for 501 and one for 502.
    ASSERT_EQ(doc.pageCount(), 3);
    // Holds for each page how often the long and the plain closing appear. A multiset leaves the
    // page order open: one page with {2, 0} and two with {0, 2}, where 2 stands for the two copies
    // on a page.
    std::multiset<std::pair<int, int>> fechos;
    for (const report::Page& p : doc.pages) {
        // simplified() also turns repeated blanks into one, so the closing is found whichever way
        // its lines were wrapped.
        const QString texto = textoDe(p).simplified();
        EXPECT_EQ(p.texts().count(QStringLiteral("2ª Via")), 1);
        fechos.emplace(static_cast<int>(texto.count(quitacao)), static_cast<int>(texto.count(simples)));
        if (texto.contains(QStringLiteral("R-3"))) {
            EXPECT_EQ(texto.count(QStringLiteral("Documento: 4420")), 2) << "its own lines";
            EXPECT_FALSE(texto.contains(QStringLiteral("4417"))) << "not the other supplier's";
            EXPECT_EQ(texto.count(QStringLiteral("(cinquenta reais e vinte e cinco centavos)")), 2)
                << texto.toStdString();
        }
    }
    EXPECT_EQ(fechos, (std::multiset<std::pair<int, int>>{{2, 0}, {0, 2}, {0, 2}}));
}

TEST_F(ReciboLayoutFTest, ManyPaymentLinesMoveTheSecondCopyToTheNextPage) {
    // Fourteen payments, D100 to D113, are too many lines for both copies of R-1 to fit one page.
    for (int i = 0; i < 14; ++i)
        pagamento(1, 10 + i, ("D" + std::to_string(100 + i)).c_str());
    pagamento(3, 5, "D900");
    const report::Document doc = imprime({1, 3});
    ASSERT_EQ(doc.pageCount(), 3) << "R-1's copies on two pages, R-3's on its own";
    // The receipts come by supplier name: find R-1's pages.
    int r1 = 0;
    // The loop stops at 3 when no page has D100. R-1 needs the page found and the one after it, so
    // it may start at page 0 or 1, and R-3 has the page left over: 2 or 0.
    while (r1 < 3 && !textoDe(doc.pages.at(static_cast<std::size_t>(r1))).contains(QStringLiteral("D100")))
        ++r1;
    ASSERT_LT(r1, 2);
    const int r3 = r1 == 0 ? 2 : 0;
    const QStringList primeira = doc.pages.at(static_cast<std::size_t>(r1)).texts(),
                      segunda = doc.pages.at(static_cast<std::size_t>(r1 + 1)).texts(),
                      outra = doc.pages.at(static_cast<std::size_t>(r3)).texts();
    EXPECT_EQ(primeira.count(QStringLiteral("1ª Via")), 1);
    EXPECT_EQ(primeira.count(QStringLiteral("2ª Via")), 0);
    EXPECT_EQ(segunda.first(), QStringLiteral("  Recibo")) << "the whole copy on the new page";
    EXPECT_EQ(segunda.count(QStringLiteral("2ª Via")), 1);
    // "D1" matches D100 to D113 but not R-3's D900, so fourteen means the whole list is on this
    // page.
    EXPECT_EQ(segunda.filter(QStringLiteral("Documento: D1")).size(), 14);
    EXPECT_EQ(outra.count(QStringLiteral("1ª Via")), 1);
    EXPECT_EQ(outra.count(QStringLiteral("2ª Via")), 1);
    EXPECT_EQ(outra.filter(QStringLiteral("Documento: D900")).size(), 2);
}

// The pictures drawn on a page.
int imagens(const report::Page& pagina) {
    // An op counts when it is an image and that image is not null, so a logo that gave no picture
    // adds nothing.
    int n = 0;
    for (const report::Op& op : pagina.ops)
        if (const auto* i = std::get_if<report::ImageOp>(&op); i && !i->image.isNull())
            ++n;
    return n;
}

TEST_F(ReciboTest, ReceiptsCarryTheCompanysLogo) {
    // A small picture is made in memory, so the test needs no image file. It goes into the
    // statement as hex, which decode() turns back into bytes.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(logo.save(&buffer, "PNG"));
    sql("UPDATE vorta_fis.empresa SET logotipo = decode('" + png.toHex().toStdString() + "', 'hex')");
    pago(1, 1200);
    // Where a page holds two copies, as in B, E and F, each copy has its logo; A and D have one on
    // the page.
    const struct {
        const char* layout;
        int logos; // on the first page
    } casos[] = {{nullptr, 1}, {"LAYOUT_B", 2}, {"LAYOUT_E", 2}, {"LAYOUT_D", 1}, {"LAYOUT_F", 2}};
    for (const auto& c : casos) {
        layout(c.layout);
        seleciona({1});
        // The null pointer of layout A is tested first, since a std::string cannot be made from
        // it.
        if (c.layout && std::string(c.layout) == "LAYOUT_D")
            screen.seam->whileModal([](QDialog&) { return int(QDialog::Accepted); });
        screen.seam->whileModal([&](QDialog&) {
            const report::Document doc = recibo().Relatorio().generate();
            EXPECT_EQ(doc.pageCount(), 1);
            if (doc.pageCount()) {
                EXPECT_EQ(imagens(doc.pages.at(0)), c.logos) << (c.layout ? c.layout : "A");
            }
            return int(ui::mrCancel);
        });
        lista->B_ReciboClick();
    }
}

TEST_F(ReciboTest, AnUnreadableLogoLeavesTheReceiptWithoutIt) {
    // These bytes are no picture, yet the receipt has to open with its page and texts and zero
    // images.
    sql("UPDATE vorta_fis.empresa SET logotipo = decode('00ff00ff', 'hex')");
    layout("LAYOUT_B");
    pago(1, 1200);
    seleciona({1});
    screen.seam->whileModal([&](QDialog&) {
        const report::Document doc = recibo().Relatorio().generate();
        EXPECT_EQ(doc.pageCount(), 1);
        if (doc.pageCount()) {
            EXPECT_EQ(imagens(doc.pages.at(0)), 0);
            EXPECT_TRUE(doc.pages.at(0).texts().contains(QStringLiteral("1ª Via")));
        }
        return int(ui::mrCancel);
    });
    lista->B_ReciboClick();
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_Preview"}));
}

TEST_F(ReciboTest, DocumentsAreFormattedFromTheirDigitsOnly) {
    // The functions work on the digits: a CNPJ already formatted comes back the same, and an input
    // whose digits fit no mask, such as '123', '12345' or 'ISENTO', comes back unchanged. A
    // registration of nine digits and one of twelve get different masks.
    const struct {
        const char* funcao;
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"formata_cnpj", "07341852000191", "07.341.852/0001-91"},
        {"formata_cnpj", "07.341.852/0001-91", "07.341.852/0001-91"},
        {"formata_cnpj", "123", "123"},
        {"formata_cpf", "52998224725", "529.982.247-25"},
        {"formata_rg_inscricao", "134125580", "13.412.558-0"},
        {"formata_rg_inscricao", "110042490114", "110.042.490.114"},
        {"formata_rg_inscricao", "ISENTO", "ISENTO"},
        {"formata_rg_inscricao", "12345", "12345"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(sql(std::string("SELECT vorta.") + c.funcao + "('" + c.entrada + "')"), c.saida)
            << c.funcao << "(" << c.entrada << ")";
}

// Pictures of the receipts for a person to look at.
TEST_F(ReciboTest, Screenshots) {
    VORTA_SCREENSHOT_TEST();
    pago(1, 1200);
    pago(2, 100);
    pago(3, 50.25);
    sql("UPDATE vorta_fin.titulo_pagar SET data_baixa = current_date WHERE sequencial_titulo_pagar = 1");
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    sql("UPDATE vorta_fis.empresa SET logotipo = decode('" + png.toHex().toStdString() + "', 'hex')");
    sql("UPDATE vorta_fin.titulo_pagar SET observacao = 'Frete de outubro' WHERE sequencial_titulo_pagar = "
        "1");
    sql("UPDATE vorta_mat.fornecedor SET endereco = 'Rua dos Boiadeiros, 410', cidade = 'Barra do Garças',"
        " uf = 'MT', telefone = '(66) 3401-7700' WHERE codigo_fornecedor = 501");
    // LAYOUT_A is a name for the picture alone; the database gets null for it. Layouts C and D
    // need the date prompt accepted first.
    for (const char* nome : {"LAYOUT_A", "LAYOUT_B", "LAYOUT_C", "LAYOUT_D", "LAYOUT_F"}) {
        layout(std::string(nome) == "LAYOUT_A" ? nullptr : nome);
        seleciona({1, 2}, 1);
        if (std::string(nome) == "LAYOUT_C" || std::string(nome) == "LAYOUT_D")
            screen.seam->whileModal([](QDialog&) { return int(QDialog::Accepted); });
        screen.seam->whileModal([&, nome](QDialog&) {
            report::Report& r = recibo().Relatorio();
            const report::Document doc = r.generate();
            EXPECT_TRUE(fixtures::screenshot(report::pageImage(doc, 0, 96),
                                             QStringLiteral("Recibo_%1").arg(QString::fromLatin1(nome))));
            return int(ui::mrCancel);
        });
        lista->B_ReciboClick();
    }
}

TEST_F(ReciboTest, LayoutsWithADateAskForItStartingFromTheLastPayment) {
    layout("LAYOUT_C");
    // With no payment stored, the receipt is refused before the prompt opens.
    seleciona({1});
    lista->B_ReciboClick();
    EXPECT_EQ(mensagens(), (std::vector<QString>{"Não existe Pagamento nesta data!"}));

    // The later of the two payments, one day ago, must be the date proposed.
    pago(1, 600, -3);
    pago(1, 600, -1);
    screen.seam->whileModal([this](QDialog&) {
        EXPECT_EQ(recibo().DataPagamento->date(), QDate::currentDate().addDays(-1));
        // A cleared date: the message, and the prompt stays open.
        recibo().DataPagamento->setDate(QDate());
        recibo().B_OK->click();
        EXPECT_TRUE(recibo().isVisible());
        return ui::mrCancel;
    });
    lista->B_ReciboClick();
    EXPECT_EQ(mensagens().back(), "Informe uma data válida !");
    // One prompt and no preview: the first click opened nothing, and cancelling the prompt stops
    // the receipt.
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_Titulo_Pagar_DataPagamento"}));
}

TEST_F(ReciboTest, ADatedReceiptListsOnlyTheTitlesPaidThatDayWithTheDaysTotalAndPhrase) {
    layout("LAYOUT_D");
    seleciona({1, 2}, 1);
    // The prompt proposes yesterday, the day of the last payment. On that day only 600 of R-1 was
    // paid, so R-2 drops out and the total is 600,00, not 1.200,00.
    pago(1, 600, -3);
    pago(1, 600, -1);
    pago(2, 300, -2);
    sql("UPDATE vorta_fin.titulo_pagar SET data_baixa = current_date - 1 WHERE sequencial_titulo_pagar = 1");
    screen.seam->whileModal([this](QDialog&) {
        recibo().B_OK->click();
        return int(QDialog::Accepted);
    });
    screen.seam->whileModal([this](QDialog&) {
        db::Query& q = *recibo().Q_Recibo;
        EXPECT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.field(u"NUMERO_TITULO").asText(), "R-1") << "R-2 was paid on another day";
        const report::Document doc = recibo().Relatorio().generate();
        const QStringList textos = doc.pages.at(0).texts();
        // Final because title 1 has two payments and was liquidated on the day of the receipt.
        EXPECT_TRUE(textos.contains("referente ao pagamento final do(s):"))
            << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos.contains("600,00"));
        return ui::mrCancel;
    });
    lista->B_ReciboClick();
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_Titulo_Pagar_DataPagamento", "F_Preview"}));
}

TEST(FrasePagamento, DependsOnThePaymentsAndTheLiquidationDay) {
    const QDate dia(2026, 12, 10);
    // Only when the liquidation falls on the receipt's day is the phrase total (one payment) or
    // final (two here). No date or another day gives partial, and a count of zero gives no phrase
    // even when the days match.
    const struct {
        int qtd;
        QDate baixa;
        const char* frase;
    } casos[] = {{0, dia, ""},
                 {1, dia, "referente ao pagamento total do(s):"},
                 {1, QDate(), "referente ao pagamento parcial do(s):"},
                 {2, dia, "referente ao pagamento final do(s):"},
                 {2, dia.addDays(1), "referente ao pagamento parcial do(s):"}};
    for (const auto& c : casos)
        EXPECT_EQ(TF_Titulo_Pagar_DataPagamento::FrasePagamento(c.qtd, c.baixa, dia),
                  QString::fromUtf8(c.frase))
            << c.qtd;
}

TEST(Extenso, WritesAmountsInPortugueseWords) {
    // The cases fix the joining words: "mil e duzentos" but "mil duzentos e trinta e quatro", and
    // "de reais" when nothing follows the millions. A negative amount is written without its sign,
    // and 0.995 rounds up into "um real". In cents the last amount is 9223372036854775807, the
    // largest signed 64-bit integer.
    const std::pair<const char*, const char*> casos[] = {
        {"0", "zero reais"},
        {"1", "um real"},
        {"0.01", "um centavo"},
        {"2.5", "dois reais e cinquenta centavos"},
        {"100", "cem reais"},
        {"101", "cento e um reais"},
        {"1000", "mil reais"},
        {"1200", "mil e duzentos reais"},
        {"1234.56", "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {"2000000", "dois milhões de reais"},
        {"1000001", "um milhão e um reais"},
        // To the cent as money is rounded: a half away from zero, a float's
        // 1,00499... never seen.
        {"0.005", "um centavo"},
        {"0.0049", "zero reais"},
        {"1.005", "um real e um centavo"},
        {"2.675", "dois reais e sessenta e oito centavos"},
        {"-2.675", "dois reais e sessenta e oito centavos"},
        {"0.995", "um real"},
        {"123456789.005", "cento e vinte e três milhões quatrocentos e cinquenta e seis mil setecentos e "
                          "oitenta e nove reais e um centavo"},
        // Past the billions.
        {"12345678901234.56",
         "doze trilhões trezentos e quarenta e cinco bilhões seiscentos e setenta e oito "
         "milhões novecentos e um mil duzentos e trinta e quatro reais e cinquenta e seis "
         "centavos"},
        {"2000000000000", "dois trilhões de reais"},
        {"92233720368547758.07",
         "noventa e dois quatrilhões duzentos e trinta e três trilhões setecentos e vinte "
         "bilhões trezentos e sessenta e oito milhões quinhentos e quarenta e sete mil "
         "setecentos e cinquenta e oito reais e sete centavos"},
    };
    // The amounts are parsed from text, so 2.675 arrives as written; as a double it would already
    // be slightly below the half.
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(payables::Extenso(db::Decimal::parse(QString::fromLatin1(valor))), QString::fromUtf8(texto))
            << valor;
}

} // namespace
