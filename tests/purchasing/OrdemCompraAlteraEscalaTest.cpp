/*
 * Tests the slaughter schedule dialog that opens from the lots tab of an order: what it lists, how
 * it adds, deletes and reorders lots, and when it locks the moves. Each test writes lots for
 * orders 901, 902 or 900 straight into the database, then naEscala opens order 900, clicks through
 * to the dialog and runs the test's checks inside it. Results are read either from the dialog's
 * MainTable or, after it has closed, from the database through dia(). Data has to be in place
 * before naEscala, since the checks read what the dialog loaded on opening.
 */
#include "OrdemCompraDetalheTest.h"

#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "purchasing/U_OrdemCompraAlteraEscalaAbate.h"

#include <array>

namespace {

using Escala = TF_OrdemCompraAlteraEscalaAbate;

// Line 7 of company 1; order 901 of the same line and day, and order 902 of
// line 8, each with lots today.
const char* const Linhas = R"sql(
INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao) VALUES
  (7, 1, 'ABATE BOVINOS'), (8, 1, 'ABATE OVINOS');
INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate,
  situacao) VALUES (901, 1, 7, current_date, 'AP'), (902, 1, 8, current_date, 'AP');
)sql";

class AlteraEscalaTest : public OrdemCompraDetalheTest {
protected:
    // The production lines and the orders 901 and 902 come on top of the base data, which brings
    // order 900 that the dialog is opened from.
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        testDb.sql(Linhas);
    }
    // The id doubles as the lot number, and the date is the database's current day, so that the
    // lot belongs to the day the dialog shows.
    void lote(int id, int ordem, int sequencia) {
        sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, "
            "data) "
            "VALUES (" +
            std::to_string(id) + ", " + std::to_string(ordem) + ", " + std::to_string(id) + ", " +
            std::to_string(sequencia) + ", current_date)");
    }
    // Runs the action on the schedule dialog opened from order 900's lots tab.
    void naEscala(const std::function<void(Escala&)>& action) {
        // The dialog is reached the way a user does it: open the order, bring the lots tab to the
        // front, press its button.
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet12);
            // Registered before the click, because the click does not return until the modal
            // dialog has closed; the action therefore runs inside the click on line's end, while
            // the dialog is open.
            screen.seam->whileModal([&](QDialog& dialogo) {
                // The cast is unchecked, so the next modal dialog to open must be the schedule and
                // not some message or question in front of it.
                action(static_cast<Escala&>(dialogo));
                return ui::mrCancel;
            });
            d.lotes().SpeedButton39->click();
            // Ends the edit of order 900 without saving, so what remains in the database
            // afterwards is what the schedule dialog itself wrote.
            ordens().cancel();
        });
    }
    // The day's lots of line 7 by sequence: "id:sequence".
    std::string dia() {
        // Reads the database and not the dialog, so it shows what was really stored. It filters by
        // line alone and not by date, which is enough as the tests' lots are all dated today. With
        // no lots string_agg gives NULL, which coalesce turns into an empty text.
        return sql(
            "SELECT coalesce(string_agg(l.id_lote_abate || ':' || l.sequencia, ' ' ORDER BY l.sequencia, "
            "l.id_lote_abate), '') FROM vorta_pec.lote_abate l JOIN vorta_pec.ordem_compra_gado c USING "
            "(id_ordem_compra_gado) WHERE c.id_linha_producao = 7");
    }
    // Walks the dialog's own query from first to last and leaves the cursor at the end, so a
    // caller must locate a lot again before pressing a button that acts on the current one.
    static std::vector<std::int64_t> listados(Escala& e) {
        std::vector<std::int64_t> ids;
        for (e.MainTable->first(); !e.MainTable->eof(); e.MainTable->next())
            ids.push_back(e.MainTable->field(u"ID_LOTE_ABATE").asInteger());
        return ids;
    }
};

TEST_F(AlteraEscalaTest, ListsTheDaysLotsOfTheOrdersLineAndLocksLineAndDate) {
    lote(11, 901, 2);
    lote(12, 901, 1);
    lote(13, 902, 1);
    // Shows that the action ran at all: if the dialog never opened, none of the checks inside it
    // would be made and the test would pass for nothing.
    bool visto = false;
    naEscala([&](Escala& e) {
        visto = true;
        EXPECT_EQ(listados(e), (std::vector<std::int64_t>{12, 11}));
        EXPECT_EQ(e.DBLookupComboBox1->keyValue().asInteger(), 7);
        EXPECT_EQ(e.VuviveDateTimeEdit1->date(), DataHoraServidor().date());
        EXPECT_FALSE(e.DBLookupComboBox1->isEnabled());
        EXPECT_FALSE(e.VuviveDateTimeEdit1->isEnabled());
    });
    EXPECT_TRUE(visto);
}

// Heads received into each lot's pens per kind (bulls, sheep, other males,
// females) and the day's totals of each.
TEST_F(AlteraEscalaTest, ListsTheHeadsPerKindOfEachLotAndTheDaysTotals) {
    lote(11, 901, 1);
    lote(12, 901, 2);
    // Species 91 is to be counted as sheep although its sex is M, and species 92 has no sex, so
    // its heads belong to none of the four kinds.
    sql("INSERT INTO vorta_pec.especie_gado (id_especie_gado, descricao, pesagem, ativo, sexo)"
        " VALUES (91, 'Ovinos', 'U', 1, 'M'), (92, 'Sem Sexo', 'U', 1, NULL)");
    sql("INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado)"
        " VALUES (950, 901)");
    sql("INSERT INTO vorta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
        " id_especie_gado, quantidade) VALUES (9501, 950, 4, 2), (9502, 950, 91, 5), (9503, 950, 1, 10),"
        " (9504, 950, 2, 7), (9505, 950, 1, 3), (9506, 950, 92, 1)");
    // Items are tied to lots through the pens. Lot 11 gets 2 + 5 + 10 + 7 = 24 heads; lot 12 gets
    // 3 of species 1 and 1 of species 92.
    sql("INSERT INTO vorta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, curral) VALUES"
        " (11, 9501, 'C01'), (11, 9502, 'C02'), (11, 9503, 'C01'), (11, 9504, 'C03'), (12, 9505, 'C04'),"
        " (12, 9506, 'C04')");
    // Lot 12 shows 4 heads in all but only 3 under a kind: the head without a sex counts in the
    // lot's quantity and nowhere else.
    const struct {
        std::int64_t lote;
        const char* porTipo; // touro ovinos boi vaca quantidade
    } casos[] = {{11, "2 5 10 7 24"}, {12, "0 0 3 0 4"}};
    naEscala([&](Escala& e) {
        db::Query& q = *e.MainTable;
        for (const auto& c : casos) {
            SCOPED_TRACE(c.lote);
            ASSERT_TRUE(q.locate(QStringLiteral("ID_LOTE_ABATE"), {c.lote}));
            QStringList valores;
            for (const char16_t* campo : {u"QUANTIDADE_TOURO", u"QUANTIDADE_OVINOS", u"QUANTIDADE_BOI",
                                          u"QUANTIDADE_VACA", u"QUANTIDADE"})
                valores << QString::number(q.field(campo).asInteger());
            EXPECT_EQ(valores.join(QLatin1Char(' ')), QString::fromLatin1(c.porTipo));
            // The day's totals are repeated on each lot's row, so both cases expect the same text;
            // the third figure is 10 from lot 11 plus 3 from lot 12.
            QStringList totais;
            for (const char16_t* campo : {u"QUANTIDADE_TOURO_TOTAL", u"QUANTIDADE_OVINOS_TOTAL",
                                          u"QUANTIDADE_BOI_TOTAL", u"QUANTIDADE_VACA_TOTAL"})
                totais << QString::number(q.field(campo).asInteger());
            EXPECT_EQ(totais.join(QLatin1Char(' ')), QStringLiteral("2 5 13 7"));
        }
    });
}

// The order's receiving note, else the notes of the lot's pens (70
// characters); the producer of the lot, else of the order, else the assessor
// for an order without owner.
TEST_F(AlteraEscalaTest, TheNoteFallsBackToThePensNotesAndTheProducerToTheAssessor) {
    lote(11, 901, 1);
    const std::string assessor =
        sql("INSERT INTO vorta_ven.entidade (codigo_entidade, nome) VALUES (7301, 'CARLOS ASSESSOR')"
            " RETURNING id_entidade");
    // Without an owner on the order, and with none given to the lot, the assessor is the last name
    // left for the producer column.
    sql("UPDATE vorta_pec.ordem_compra_gado SET id_entidade_acessor = " + assessor +
        ", id_entidade_proprietario = NULL WHERE id_ordem_compra_gado = 901");
    // The note of pen C01 is a single blank and must be left out together with its pen; the 80
    // characters of C03 make the joined text longer than the column takes.
    sql("INSERT INTO vorta_pec.lote_abate_curral (id_lote_abate, curral, observacao) VALUES"
        " (11, 'C02', 'UM ANIMAL MANCO'), (11, 'C01', ' '), (11, 'C03', '" +
        std::string(80, 'X') + "')");
    const struct {
        const char* recebimento;
        const char* esperado;
    } casos[] = {
        {"NULL", nullptr}, // the pens' notes
        {"''", nullptr},
        {"'CHEGOU ÀS 5H, GADO CANSADO'", "CHEGOU ÀS 5H, GADO CANSADO"},
    };
    // "C02: UM ANIMAL MANCO; C03: " is 27 characters long, so 43 of the 80 X remain within the
    // limit of 70.
    const QString currais =
        (QStringLiteral("C02: UM ANIMAL MANCO; C03: ") + QString(80, QLatin1Char('X'))).left(70);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.recebimento);
        // Each case changes the order and then opens the dialog anew, as an open dialog would
        // still hold the note it had loaded. NULL and an empty text must both count as no note.
        sql(std::string("UPDATE vorta_pec.ordem_compra_gado SET observacao_recebimento = ") + c.recebimento +
            " WHERE id_ordem_compra_gado = 901");
        naEscala([&](Escala& e) {
            ASSERT_TRUE(e.MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), {11}));
            EXPECT_EQ(e.MainTable->field(u"OBSERVACAO_RECEBIMENTO").asText(),
                      c.esperado ? QString::fromUtf8(c.esperado) : currais);
            EXPECT_EQ(e.MainTable->field(u"PECUARISTA").asText(), QStringLiteral("CARLOS ASSESSOR"));
        });
    }
}

// The procedence is where the lot's animals came from, else the order's
// property; the property is the first one that sent animals into the lot's
// pens, else the order's.
TEST_F(AlteraEscalaTest, ListsTheProcedenceAndThePropertyOfEachLot) {
    lote(11, 901, 1);
    lote(12, 901, 2);
    const std::string dono =
        sql("INSERT INTO vorta_ven.entidade (codigo_entidade, nome) VALUES (7302, 'ANA PECUARISTA')"
            " RETURNING id_entidade");
    sql("INSERT INTO vorta_fin.cidade (id_cidade, descricao, uf) VALUES (9301, 'CACERES', 'MT')");
    sql("INSERT INTO vorta_fin.cep (cep, logradouro, codigo_cidade) VALUES ('78200000', 'ZONA RURAL', 9301)");
    // The order's own property 931 has no postal code, while 932 has one that leads to a city;
    // this decides whether a place follows the name.
    sql("INSERT INTO vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep) VALUES"
        " (931, " +
        dono + ", 'FAZENDA DA ORDEM', NULL), (932, " + dono + ", 'SITIO BOA VISTA', '78200000')");
    sql("UPDATE vorta_pec.ordem_compra_gado SET id_propriedade_rural = 931 WHERE id_ordem_compra_gado = 901");
    sql("INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
        "id_propriedade_rural)"
        " VALUES (951, 901, 932)");
    sql("INSERT INTO vorta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
        " id_especie_gado, quantidade) VALUES (9511, 951, 1, 4)");
    sql("INSERT INTO vorta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, curral) VALUES"
        " (11, 9511, 'C05')");
    // Lot 11 has animals received from property 932, so both columns name that one, with city and
    // state in the procedence. Lot 12 has no pens and falls back to the order's property 931,
    // whose missing postal code leaves the name alone.
    const struct {
        std::int64_t lote;
        const char* procedencia;
        const char* propriedade;
    } casos[] = {{11, "SITIO BOA VISTA - CACERES/MT", "SITIO BOA VISTA"},
                 {12, "FAZENDA DA ORDEM", "FAZENDA DA ORDEM"}};
    naEscala([&](Escala& e) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.lote);
            ASSERT_TRUE(e.MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), {c.lote}));
            EXPECT_EQ(e.MainTable->field(u"PROCEDENCIA").asText(), QString::fromLatin1(c.procedencia));
            EXPECT_EQ(e.MainTable->field(u"PROPRIEDADE_RURAL").asText(), QString::fromLatin1(c.propriedade));
        }
    });
}

// The new lot is added to order 900, the one the dialog was opened from. Its sequence is the
// highest of the line's day plus one and not the number of lots plus one: after sequences 1 and 4
// it must be 5, not 3. An order that already has a lot is refused and the day stays as it was.
TEST_F(AlteraEscalaTest, ANewLotTakesTheNextSequenceOfTheDayOrOne) {
    const struct Caso {
        const char* nome;
        std::vector<std::array<int, 3>> lotes; // id, order, sequence
        std::string depois;                    // line 7's day after "Novo"; the new lot as "N"
        const char* recusa;
    } casos[] = {
        {"empty day", {}, "N:1", nullptr},
        {"after the day's last", {{11, 901, 1}, {12, 901, 4}}, "11:1 12:4 N:5", nullptr},
        {"other lines do not count", {{13, 902, 9}}, "N:1", nullptr},
        {"the order has a lot already", {{14, 900, 2}}, "14:2", "Já existe um Lote Abate lançado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the lot that the previous case added as well, without which order 900 would be
        // refused a new one from the second case on.
        sql("DELETE FROM vorta_pec.lote_abate");
        for (const auto& l : c.lotes)
            lote(l[0], l[1], l[2]);
        naEscala([&](Escala& e) { e.B_Novo->click(); });
        // The tests' lots have ids from 11 up, so a lower id marks the lot that the dialog
        // inserted and is printed as N. This holds only while the generated ids stay below 11,
        // which matters when cases are added.
        std::string depois =
            sql("SELECT coalesce(string_agg(CASE WHEN l.id_lote_abate < 11 THEN 'N' ELSE "
                "l.id_lote_abate::text END || ':' || l.sequencia, ' ' ORDER BY l.sequencia), '') "
                "FROM vorta_pec.lote_abate l JOIN vorta_pec.ordem_compra_gado c USING "
                "(id_ordem_compra_gado) WHERE c.id_linha_producao = 7");
        EXPECT_EQ(depois, c.depois);
        if (c.recusa)
            EXPECT_TRUE(ultimaMensagem().contains(QString::fromUtf8(c.recusa)))
                << ultimaMensagem().toStdString();
        else
            EXPECT_EQ(
                sql("SELECT rastreado || ' ' || to_char(data, 'YYYY-MM-DD') FROM vorta_pec.lote_abate WHERE "
                    "id_ordem_compra_gado = 900"),
                "0 " + sql("SELECT to_char(current_date, 'YYYY-MM-DD')"));
    }
}

// The pen row alone makes the difference between the two lots: lot 11 is refused with a message,
// lot 12 goes at once.
TEST_F(AlteraEscalaTest, ALotWithPensCannotBeDeletedOneWithoutIsDeletedWithoutAQuestion) {
    lote(11, 901, 1);
    lote(12, 901, 2);
    sql("INSERT INTO vorta_pec.lote_abate_curral (id_lote_abate, curral) VALUES (11, 'C01')");
    naEscala([&](Escala& e) {
        ASSERT_TRUE(e.MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), {11}));
        e.B_Exclui->click();
        EXPECT_EQ(ultimaMensagem(),
                  "O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais");
        // Counted after the refusal's message, so that an unchanged count after the second delete
        // proves that no question was asked.
        const std::size_t antes = screen.seam->messages().size();
        ASSERT_TRUE(e.MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), {12}));
        e.B_Exclui->click();
        EXPECT_EQ(screen.seam->messages().size(), antes);
        EXPECT_EQ(listados(e), (std::vector<std::int64_t>{11}));
    });
    EXPECT_EQ(dia(), "11:1");
}

// SpeedButton3 moves the current lot one place earlier and SpeedButton1 one place later. From 11,
// 12, 13 the first click takes 13 up to give 11, 13, 12; moving 11 later then gives 13, 11, 12.
TEST_F(AlteraEscalaTest, MovesALotEarlierOrLaterAndLocksTheMovesOnceTheDayIsWeighed) {
    lote(11, 901, 1);
    lote(12, 901, 2);
    lote(13, 901, 3);
    naEscala([&](Escala& e) {
        EXPECT_TRUE(e.SpeedButton1->isEnabled());
        EXPECT_TRUE(e.SpeedButton3->isEnabled());
        ASSERT_TRUE(e.MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), {13}));
        e.SpeedButton3->click();
        // The cursor must still be on the moved lot, so that a user can press the button again to
        // move it further. This is checked before listados, which moves the cursor away.
        EXPECT_EQ(e.MainTable->field(u"ID_LOTE_ABATE").asInteger(), 13);
        EXPECT_EQ(listados(e), (std::vector<std::int64_t>{11, 13, 12}));
        ASSERT_TRUE(e.MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), {11}));
        e.SpeedButton1->click();
        EXPECT_EQ(listados(e), (std::vector<std::int64_t>{13, 11, 12}));
        // At the end of the day nothing moves.
        ASSERT_TRUE(e.MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), {13}));
        // Lot 13 already has the first sequence, so this click must change nothing, as the stored
        // order below confirms.
        e.SpeedButton3->click();
    });
    EXPECT_EQ(dia(), "13:1 11:2 12:3");

    // With the schedule closing, a weighed carcass of the day locks the moves.
    const struct {
        int fechamento;
        bool pesado, livre;
    } casos[] = {{0, true, true}, {1, false, true}, {1, true, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.fechamento) + (c.pesado ? " weighed" : ""));
        // The weighings are cleared for each case, so the one of an earlier case cannot lock the
        // next. The parameter alone, or a weighing alone, leaves the buttons enabled; only both
        // together lock them.
        sql("UPDATE vorta_pec.parametros SET fechamento_escala_abate = " + std::to_string(c.fechamento) +
            "; DELETE FROM vorta_pec.carcaca_pesagem");
        if (c.pesado)
            sql("INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate) VALUES (1, 12)");
        naEscala([&](Escala& e) {
            EXPECT_EQ(e.SpeedButton1->isEnabled(), c.livre);
            EXPECT_EQ(e.SpeedButton3->isEnabled(), c.livre);
        });
    }
}

} // namespace
