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
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        testDb.sql(Linhas);
    }
    void lote(int id, int ordem, int sequencia) {
        sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, "
            "data) "
            "VALUES (" +
            std::to_string(id) + ", " + std::to_string(ordem) + ", " + std::to_string(id) + ", " +
            std::to_string(sequencia) + ", current_date)");
    }
    // Runs the action on the schedule dialog opened from order 900's lots tab.
    void naEscala(const std::function<void(Escala&)>& action) {
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet12);
            screen.seam->whileModal([&](QDialog& dialogo) {
                action(static_cast<Escala&>(dialogo));
                return ui::mrCancel;
            });
            d.SpeedButton39->click();
            ordens().cancel();
        });
    }
    // The day's lots of line 7 by sequence: "id:sequence".
    std::string dia() {
        return sql(
            "SELECT coalesce(string_agg(l.id_lote_abate || ':' || l.sequencia, ' ' ORDER BY l.sequencia, "
            "l.id_lote_abate), '') FROM vorta_pec.lote_abate l JOIN vorta_pec.ordem_compra_gado c USING "
            "(id_ordem_compra_gado) WHERE c.id_linha_producao = 7");
    }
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
        sql("DELETE FROM vorta_pec.lote_abate");
        for (const auto& l : c.lotes)
            lote(l[0], l[1], l[2]);
        naEscala([&](Escala& e) { e.B_Novo->click(); });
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

TEST_F(AlteraEscalaTest, ALotWithPensCannotBeDeletedOneWithoutIsDeletedWithoutAQuestion) {
    lote(11, 901, 1);
    lote(12, 901, 2);
    sql("INSERT INTO vorta_pec.lote_abate_curral (id_lote_abate, curral) VALUES (11, 'C01')");
    naEscala([&](Escala& e) {
        ASSERT_TRUE(e.MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), {11}));
        e.B_Exclui->click();
        EXPECT_EQ(ultimaMensagem(),
                  "O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais");
        const std::size_t antes = screen.seam->messages().size();
        ASSERT_TRUE(e.MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), {12}));
        e.B_Exclui->click();
        EXPECT_EQ(screen.seam->messages().size(), antes);
        EXPECT_EQ(listados(e), (std::vector<std::int64_t>{11}));
    });
    EXPECT_EQ(dia(), "11:1");
}

TEST_F(AlteraEscalaTest, MovesALotEarlierOrLaterAndLocksTheMovesOnceTheDayIsWeighed) {
    lote(11, 901, 1);
    lote(12, 901, 2);
    lote(13, 901, 3);
    naEscala([&](Escala& e) {
        EXPECT_TRUE(e.SpeedButton1->isEnabled());
        EXPECT_TRUE(e.SpeedButton3->isEnabled());
        ASSERT_TRUE(e.MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), {13}));
        e.SpeedButton3->click();
        EXPECT_EQ(e.MainTable->field(u"ID_LOTE_ABATE").asInteger(), 13);
        EXPECT_EQ(listados(e), (std::vector<std::int64_t>{11, 13, 12}));
        ASSERT_TRUE(e.MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), {11}));
        e.SpeedButton1->click();
        EXPECT_EQ(listados(e), (std::vector<std::int64_t>{13, 11, 12}));
        // At the end of the day nothing moves.
        ASSERT_TRUE(e.MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), {13}));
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
