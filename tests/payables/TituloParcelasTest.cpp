/*
 * Checks how further instalments are generated from a title: their numbers, due dates, amounts and
 * cost rows, and what remains when a generation is refused or fails. The fixture opens the source
 * title in the detail with abre, drives the generator's dialog with gera and reads the stored
 * result with parcelas. The dialog's body is registered first and runs when b_parcelaClick opens
 * the dialog. Tests that loop over cases reuse key 1, so they empty the tables after each case.
 */
#include "TituloAbasTest.h"
#include "payables/U_GerarParcelasContasPagar.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListBox.h"

namespace {

// LeNumeroParcela splits the text into a prefix, a counter and an optional total, and primeira is
// the counter plus one. "NF500/1-6" gives NF500, 1 and 6, so the next is NF500-2/6. Without a
// separator the whole text is taken as the counter: "500" continues as -501 with an empty prefix.
// A counter that is no number, as in "ABC", "77- " or "A-B-C", counts as 0, so numbering starts at
// 1.
TEST(NumeroParcelaTest, InstalmentsAreNumberedFromTheTitlesNumber) {
    struct Caso {
        const char* numero;
        const char* primeira;
        const char* segunda;
    };
    const Caso casos[] = {
        {"123-1", "123-2", "123-3"},
        {"NF500/1-6", "NF500-2/6", "NF500-3/6"},
        {"500", "-501", "-502"},
        {"ABC", "-1", "-2"},
        {"77- ", "77-1", "77-2"},
        {"A-B-C", "A-1/C", "A-2/C"},
        {"2024/10/12", "2024-11/12", "2024-12/12"},
    };
    for (const Caso& c : casos) {
        const payables::NumeroParcela n = payables::LeNumeroParcela(QString::fromLatin1(c.numero));
        EXPECT_EQ(n.numero(n.primeira), c.primeira) << c.numero;
        EXPECT_EQ(n.numero(n.primeira + 1), c.segunda) << c.numero;
    }
}

class TituloParcelasTest : public TituloAbasTest {
protected:
    void SetUp() override {
        // With the sequences at 100 the next generated key is 101. The queries below count on this
        // when they tell generated titles from the hand-written keys 1, 2 and 9.
        TituloAbasTest::SetUp();
        // New titles take keys above the ones the tests write.
        sql("SELECT setval('vorta_fin.sq_titulo_pagar', 100), setval('vorta_fin.sq_custo_titulo_pagar', "
            "100)");
    }
    TF_GerarParcelasContasPagar& gerador() { return detalhe().GeradorParcelas(); }
    // Issued on 01/12/2024: the instalments of the dates below fall within
    // the ten years a title may be due in after its emission.
    void titulo(const Titulo& t) {
        // The qualified call reaches the base version; a plain titulo(t) would call this method
        // again without end.
        PayablesTest::titulo(t);
        sql("UPDATE vorta_fin.titulo_pagar SET data_emissao = DATE '2024-12-01' WHERE "
            "sequencial_titulo_pagar = " +
            std::to_string(t.chave));
    }

    // Generates from the title on screen: count, mode (0 fixed date, 1 fixed
    // day, 2 days apart), base date; the messages of the generation.
    void gera(const char* quantidade, int modo, const QDate& base, const std::function<void()>& ajusta = {}) {
        // The order inside the body matters. The mode's click handler runs before the date is set,
        // ajusta comes last so that it can overrule any field, and the answer to the confirmation
        // is queued before B_OKClick asks for it.
        noDialogo([=, this](QDialog&) {
            gerador().Edit1->setText(QString::fromLatin1(quantidade));
            gerador().VuviveRadioGroup1->setItemIndex(modo);
            gerador().VuviveRadioGroup1Click();
            gerador().cxDateEdit1->setDate(base);
            if (ajusta)
                ajusta();
            screen.seam->answer(ui::mrYes);
            try {
                // An Abort is how a refusal ends, and callers check its message through
                // mensagens(). Any other standard exception is recorded as a failure here instead
                // of travelling out through the open dialog.
                gerador().B_OKClick();
            } catch (const db::Abort&) {
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        });
        gerador().b_parcelaClick();
    }
    std::string parcelas() {
        // Leaves out just the source title, key 1, so any other hand-written title appears as
        // well. coalesce turns "no rows" into an empty string that can be compared.
        return sql("SELECT coalesce(string_agg(numero_titulo || ' ' || to_char(data_vencimento, "
                   "'DD/MM/YYYY') || ' ' ||"
                   " valor::text, ', ' ORDER BY sequencial_titulo_pagar), '') FROM vorta_fin.titulo_pagar"
                   " WHERE sequencial_titulo_pagar <> 1");
    }
};

TEST_F(TituloParcelasTest, DueDatesFollowTheModeAndTheTitleIsCopied) {
    struct Caso {
        const char* nome;
        const char* numero;
        int modo;
        QDate base;
        const char* esperado;
    };
    // Dates are counted from the base, not from the previous instalment. From 31/01 a fixed day
    // gives 28/02 and then 31/03 again, where counting on from 28/02 would stay at 28. With 30
    // days apart, 10/01 leads to 09/02, 11/03 and 10/04. Each instalment carries the full 1000.00;
    // the amount is not split.
    const Caso casos[] = {
        {"30 days apart", "123-1", 2, QDate(2025, 1, 10),
         "123-2 09/02/2025 1000.00, 123-3 11/03/2025 1000.00, 123-4 10/04/2025 1000.00"},
        {"fixed day from the 31st", "123-1", 1, QDate(2025, 1, 31),
         "123-2 28/02/2025 1000.00, 123-3 31/03/2025 1000.00, 123-4 30/04/2025 1000.00"},
        {"fixed date", "NF500/1-6", 0, QDate(2025, 5, 5),
         "NF500-2/6 05/05/2025 1000.00, NF500-3/6 05/05/2025 1000.00, NF500-4/6 05/05/2025 1000.00"},
    };
    for (const Caso& c : casos) {
        titulo({.chave = 1, .numero = c.numero});
        sql("UPDATE vorta_fin.titulo_pagar SET observacao = 'Frete de gado', numero_titulo_banco = '777'");
        abre(1, [&] {
            gera("3", c.modo, c.base);
            EXPECT_EQ(mensagens().back(), "Parcelas geradas com sucesso !") << c.nome;
            EXPECT_EQ(titulos().field(u"SEQUENCIAL_TITULO_PAGAR").asInteger(),
                      std::stoll(sql("SELECT max(sequencial_titulo_pagar) FROM vorta_fin.titulo_pagar")))
                << "the detail shows the last instalment";
        });
        EXPECT_EQ(parcelas(), c.esperado) << c.nome;
        // Four rows: the source title and its three copies, which must carry over the note, bank
        // number, supplier and origin.
        EXPECT_EQ(sql("SELECT count(*) FROM vorta_fin.titulo_pagar WHERE observacao = 'Frete de gado'"
                      " AND numero_titulo_banco = '777' AND codigo_fornecedor = 501 AND origem = 'D'"
                      " AND usuario_criacao = " +
                      usuario()),
                  "4")
            << c.nome;
        sql("DELETE FROM vorta_fin.titulo_pagar");
    }
}

// An instalment is stored as its first opening would store it: opening one
// afterwards changes nothing.
TEST_F(TituloParcelasTest, AnInstalmentIsStoredWithItsPortfolioAmount) {
    titulo({.chave = 1, .numero = "123-1", .valor = 1000});
    // A daily discount before the due date lowers the net value.
    sql("UPDATE vorta_fin.titulo_pagar SET desconto_diario = 2 WHERE sequencial_titulo_pagar = 1");
    // The discount depends on the days left until the due date, so the base is relative to today
    // and not a fixed date.
    const QDate base = QDate::currentDate().addDays(10);
    abre(1, [&] { gera("2", 2, base); });
    EXPECT_EQ(sql("SELECT string_agg(numero_titulo || ' ' || valor_carteira, ', ' ORDER BY "
                  "sequencial_titulo_pagar) FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar > 1"),
              "123-2 920.00, 123-3 860.00")
        << "1000 less 2 a day for the 40 and 70 days before each due date";
    // The cast turns the whole row into one text, so a change in any column during the opening
    // below would show.
    const std::string linha =
        "SELECT CAST(t AS text) FROM vorta_fin.titulo_pagar t WHERE sequencial_titulo_pagar = "
        "(SELECT min(sequencial_titulo_pagar) FROM vorta_fin.titulo_pagar WHERE "
        "sequencial_titulo_pagar > 1)";
    const std::string antes = sql(linha);
    abre(std::stoi(sql("SELECT min(sequencial_titulo_pagar) FROM vorta_fin.titulo_pagar WHERE "
                       "sequencial_titulo_pagar > 1")),
         [&] { detalhe().PageControl1->setCurrentWidget(detalhe().TabSheet4); });
    EXPECT_EQ(sql(linha), antes);
}

TEST_F(TituloParcelasTest, AnInvoicesLastInstalmentTakesWhatIsLeftAndTheCostRowsFollow) {
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, valor_total) VALUES (900, 1000)");
    titulo({.chave = 1, .origem = "M", .numero = "NF-1", .valor = 100});
    titulo({.chave = 2, .origem = "M", .numero = "NF-X", .valor = 810});
    sql("UPDATE vorta_fin.titulo_pagar SET sequencial_nota_entrada = 900");
    sql("INSERT INTO vorta_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, "
        "codigo_empenho,"
        " codigo_objeto_custo, valor) VALUES (1, 1, 3101, 10, 60), (2, 1, 3102, 10, 40)");
    // The invoice is worth 1000 and its titles already take 100 + 810 = 910, so the new instalment
    // gets the remaining 90 and not the source title's 100.
    abre(1, [&] { gera("1", 2, QDate(2025, 1, 10)); });
    EXPECT_EQ(sql("SELECT numero_titulo || ' ' || valor FROM vorta_fin.titulo_pagar WHERE "
                  "sequencial_titulo_pagar > 2"),
              "NF-2 90.00");
    // The cost rows sum to 100 but must fit 90. The last row gives up the missing 10, from 40 to
    // 30, and the first stays at 60; the cut is not shared in proportion.
    EXPECT_EQ(
        sql("SELECT string_agg(codigo_empenho || ':' || valor::numeric(15,2), ' ' ORDER BY codigo_empenho)"
            "  FROM vorta_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar > 2"),
        "3101:60.00 3102:30.00");
}

TEST_F(TituloParcelasTest, AGenerationStopsCleanly) {
    struct Caso {
        const char* nome;
        const char* quantidade;
        // prepara changes the database before the title is opened, while ajusta changes the dialog
        // just before OK is pressed.
        std::function<void(TituloParcelasTest&)> prepara;
        std::function<void(TF_GerarParcelasContasPagar&)> ajusta;
        const char* mensagem;
        const char* criadas;
    };
    const Caso casos[] = {
        {"a count of none", "0", {}, {}, "Digite a quantidade de parcelas !", ""},
        {"a duplicate at the second instalment keeps the first",
         "3",
         [](TituloParcelasTest& t) {
             // This row takes 123-3, the number of the second new instalment, with the same
             // supplier, species and company as the source. 123-2 is stored before the clash and
             // stays.
             t.sql(
                 "INSERT INTO vorta_fin.titulo_pagar (sequencial_titulo_pagar, codigo_fornecedor, "
                 "data_emissao,"
                 " data_vencimento, valor, numero_titulo, sequencial_especie_titulo, origem, codigo_empresa,"
                 " codigo_indice, codigo_empresa_local) VALUES (9, 501, current_date, current_date, 10, "
                 "'123-3',"
                 " 2, 'D', 1, 1, 1)");
         },
         {},
         "Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e "
         "empresa!",
         "123-2"},
        {"cost rows the amount cannot hold",
         "2",
         [](TituloParcelasTest& t) {
             // The invoice's 1050 less the title's 1000 leaves 50. Cost rows of 900 and 100 would
             // have to shrink by 950, more than the last row holds, so no instalment may remain.
             t.sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, valor_total) VALUES (900, "
                   "1050)");
             t.sql("UPDATE vorta_fin.titulo_pagar SET sequencial_nota_entrada = 900, origem = 'M'");
             t.sql("INSERT INTO vorta_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar,"
                   " codigo_empenho, valor) VALUES (1, 1, 3101, 900), (2, 1, 3102, 100)");
         },
         {},
         "Operação não permitida! A distribuição financeira do título não cabe no valor da parcela (50,00).",
         ""},
        {"a forecast for a collection place the user may not use",
         "2",
         {},
         [](TF_GerarParcelasContasPagar& g) {
             g.cxRadioGroup1->setItemIndex(1);
             g.cxRadioGroup1Click();
             g.EditEmpresaLocal->setText(QStringLiteral("99"));
         },
         "Local de Cobrança não permitido para este usuário! ",
         ""},
    };
    for (const Caso& c : casos) {
        titulo({.chave = 1, .numero = "123-1"});
        if (c.prepara)
            c.prepara(*this);
        abre(1, [&] {
            // Wrapping an empty c.ajusta in a lambda would give gera a function that looks set and
            // throws when called. An empty std::function is passed instead, which gera skips.
            gera(c.quantidade, 2, QDate(2025, 1, 10),
                 c.ajusta ? [&] { c.ajusta(gerador()); } : std::function<void()>());
            EXPECT_EQ(mensagens().back(), QString::fromUtf8(c.mensagem)) << c.nome;
            // This holds even in the duplicate case, where one instalment was stored before the
            // stop.
            EXPECT_EQ(titulos().field(u"SEQUENCIAL_TITULO_PAGAR").asInteger(), 1)
                << "back on the source title";
        });
        EXPECT_EQ(sql("SELECT coalesce(string_agg(numero_titulo, ' ' ORDER BY sequencial_titulo_pagar), '')"
                      "  FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar NOT IN (1, 9)"),
                  c.criadas)
            << c.nome;
        // Cost rows go before the titles they name, and titles before their invoice, so no row is
        // left pointing at a deleted one. The next case inserts the same keys again.
        sql("DELETE FROM vorta_fin.custo_titulo_pagar");
        sql("DELETE FROM vorta_fin.titulo_pagar");
        sql("DELETE FROM vorta_mat.nota_entrada");
    }
}

// An instalment is due when its title could be: from the emission
// (01/12/2024) to ten years on. One out of that window is refused before
// any is created, naming the field that moved it out, which takes the focus.
TEST_F(TituloParcelasTest, InstalmentsDueOutsideTheTitlesWindowAreRefusedBeforeAnyIsCreated) {
    const struct {
        const char* nome;
        int modo;
        QDate base;
        const char* prazo;
        const char* mensagem;
        // Tells which field must be blamed and focused: Edit2 when true, cxDateEdit1 otherwise.
        // Days apart from a base inside the window blame the interval; the modes that do not use
        // the interval blame the base date.
        bool focoNoPrazo;
    } casos[] = {
        {"a fixed date in 9999", 0, QDate(9999, 12, 31), "30",
         "Atenção! A parcela 1 venceria em 31/12/9999: o vencimento de cada parcela deve estar entre "
         "01/12/2024 e "
         "01/12/2034. Corrija o campo \"Data Base\".",
         false},
        {"days apart beyond ten years at the third", 2, QDate(2025, 1, 10), "1500",
         // 10/01/2025 + 3 x 1500 days = 07/05/2037
         "Atenção! A parcela 3 venceria em 07/05/2037: o vencimento de cada parcela deve estar entre "
         "01/12/2024 e "
         "01/12/2034. Corrija o campo \"Prazo\".",
         true},
        {"days apart back before the emission", 2, QDate(2025, 1, 10), "-60",
         // 10/01/2025 - 60 days = 11/11/2024
         "Atenção! A parcela 1 venceria em 11/11/2024: o vencimento de cada parcela deve estar entre "
         "01/12/2024 e "
         "01/12/2034. Corrija o campo \"Prazo\".",
         true},
        {"a fixed day from a base before the emission", 1, QDate(2024, 1, 31), "30",
         "Atenção! A parcela 1 venceria em 29/02/2024: o vencimento de cada parcela deve estar entre "
         "01/12/2024 e "
         "01/12/2034. Corrija o campo \"Data Base\".",
         false},
    };
    for (const auto& c : casos) {
        // Names the case in failures raised inside gera as well, where c.nome is not at hand.
        SCOPED_TRACE(c.nome);
        titulo({.chave = 1, .numero = "123-1"});
        abre(1, [&] {
            gera("3", c.modo, c.base, [&] { gerador().Edit2->setText(QString::fromLatin1(c.prazo)); });
            EXPECT_EQ(mensagens().back(), QString::fromUtf8(c.mensagem));
            // focusWidget() returns the child that last took the focus, so it can be read after
            // the dialog has run. The casts give both branches of the conditional one common
            // pointer type.
            EXPECT_EQ(gerador().focusWidget(), c.focoNoPrazo ? static_cast<QWidget*>(gerador().Edit2)
                                                             : static_cast<QWidget*>(gerador().cxDateEdit1));
            EXPECT_EQ(gerador().Edit2->text(), QString::fromLatin1(c.prazo)) << "the typing kept";
        });
        EXPECT_EQ(parcelas(), "");
        sql("DELETE FROM vorta_fin.titulo_pagar");
    }
}

TEST_F(TituloParcelasTest, InsideTheCallersTransactionAFailedInstalmentKeepsTheCallersWork) {
    titulo({.chave = 1, .numero = "123-1"});
    titulo({.chave = 2, .numero = "OUTRO"});
    // The second instalment cannot be stored.
    sql("ALTER TABLE vorta_fin.titulo_pagar ADD CONSTRAINT teste_parcela CHECK (numero_titulo <> '123-3')");
    db::Database& banco = titulos().database();
    abre(1, [&] {
        titulos().cancel();
        banco.startTransaction();
        // The caller's own uncommitted change, on a title the generator does not touch. It is what
        // a full rollback would lose.
        auto u = std::make_unique<db::Query>();
        u->sql().add(QStringLiteral("UPDATE vorta_fin.titulo_pagar SET observacao = 'do chamador'"
                                    " WHERE sequencial_titulo_pagar = 2"));
        u->exec();
        // gera is not used because this run has to throw, and the transaction is checked while the
        // dialog is still open. No mode is chosen, so the initial one applies: 10/01/2025 plus 30
        // days gives 09/02/2025.
        noDialogo([&](QDialog&) {
            gerador().Edit1->setText(QStringLiteral("3"));
            gerador().cxDateEdit1->setDate(QDate(2025, 1, 10));
            screen.seam->answer(ui::mrYes);
            EXPECT_THROW(gerador().B_OKClick(), db::Error);
            EXPECT_TRUE(banco.inTransaction()) << "the caller's transaction goes on";
        });
        gerador().b_parcelaClick();
        // PostgreSQL refuses further work in a transaction after a failed statement until it is
        // rolled back, wholly or to a savepoint. So the commit can keep the caller's update and
        // 123-2 only if the failed instalment alone was undone.
        ASSERT_TRUE(banco.inTransaction());
        banco.commit();
    });
    EXPECT_EQ(sql("SELECT observacao FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar = 2"),
              "do chamador");
    // Title 2 comes first because its key is below the generated ones; its due date is the default
    // of ten days from today.
    EXPECT_EQ(parcelas(), "OUTRO " + sql("SELECT to_char(current_date + 10, 'DD/MM/YYYY')") +
                              " 1000.00, 123-2 09/02/2025 1000.00")
        << "the first instalment joined the caller's work; the failed one left nothing";
}

} // namespace
