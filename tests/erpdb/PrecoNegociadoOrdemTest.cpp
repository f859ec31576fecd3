#include "fixtures/TestDatabase.h"

#include <gtest/gtest.h>

using fixtures::exec;

namespace {

// Company 1 negotiates per order, company 2 does not. Table 10: Boi Gordo
// (1) 300.00 and Novilha (3) 290.00; table 20: Boi Gordo 305.00 and Touro
// (4) 270.00.
const char* const Tabelas = R"sql(
INSERT INTO vorta_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, codigo_empresa,
  validar_cota_oc, informar_preco_tabela_oc) VALUES (1, 1, 2, 1), (2, 2, 2, 0);
INSERT INTO vorta_pec.preco_originacao (id_preco_originacao, codigo_empresa, descricao, situacao) VALUES
  (10, 1, 'QUINZENA 1', 'A'), (20, 1, 'QUINZENA 2', 'A');
INSERT INTO vorta_pec.preco_originacao_item (id_preco_originacao_item, id_preco_originacao, id_especie_gado,
  valor_base, valor_margem_negociacao) VALUES
  (11, 10, 1, 300.00, 5), (13, 10, 3, 290.00, 4), (21, 20, 1, 305.00, 5), (24, 20, 4, 270.00, 6);
)sql";

// The order's copy of its price table, as the negotiated-prices tab lists it:
// species:table value:negotiated value:origin table.
const char* const Copia =
    "SELECT coalesce(string_agg(concat_ws(':', i.id_especie_gado, c.valor_tabela, c.valor_negociado,"
    " i.id_preco_originacao), ',' ORDER BY i.id_especie_gado), '-')"
    "  FROM vorta_pec.preco_originacao_item_oc c"
    "  JOIN vorta_pec.preco_originacao_item i ON i.id_preco_originacao_item = c.id_preco_originacao_item"
    " WHERE c.id_ordem_compra_gado = ";

class PrecoNegociadoOrdemTest : public ::testing::Test {
protected:
    void SetUp() override {
        testDb.sql(Tabelas);
        exec(buyer.get(), "SET ROLE vorta_user");
    }
    std::string sql(const std::string& statement) { return exec(buyer.get(), statement); }
    void ordem(int id, int empresa, const char* tabela) {
        sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao,"
            " id_preco_originacao) VALUES (" +
            std::to_string(id) + ", " + std::to_string(empresa) + ", 'PE', " + tabela + ")");
    }
    std::string copia(int id) { return sql(Copia + std::to_string(id)); }
    void trocaTabela(int id, const char* tabela) {
        sql(std::string("UPDATE vorta_pec.ordem_compra_gado SET id_preco_originacao = ") + tabela +
            " WHERE id_ordem_compra_gado = " + std::to_string(id));
    }
    // What the negotiated-prices tab writes.
    void negocia(int id, int especie, const char* valor) {
        sql(std::string("UPDATE vorta_pec.preco_originacao_item_oc c SET valor_negociado = ") + valor +
            " FROM vorta_pec.preco_originacao_item i"
            " WHERE i.id_preco_originacao_item = c.id_preco_originacao_item AND c.id_ordem_compra_gado = " +
            std::to_string(id) + " AND i.id_especie_gado = " + std::to_string(especie));
    }

    fixtures::TestDatabase testDb;
    fixtures::Connection buyer = testDb.connect(fixtures::buyer());
};

TEST_F(PrecoNegociadoOrdemTest, AnOrderGetsItsTablesRowsOnlyWhereTheCompanyNegotiatesPerOrder) {
    ordem(1, 1, "10");
    ordem(2, 2, "10");
    ordem(3, 1, "NULL");
    EXPECT_EQ(copia(1), "1:300.00:300.00:10,3:290.00:290.00:10");
    EXPECT_EQ(copia(2), "-");
    EXPECT_EQ(copia(3), "-");
    trocaTabela(3, "20");
    EXPECT_EQ(copia(3), "1:305.00:305.00:20,4:270.00:270.00:20") << "gets a table later";
    // Saving the order with the same table changes nothing.
    const std::string chaves = "SELECT string_agg(CAST(id_preco_originacao_item_oc AS text), ',' ORDER BY 1)"
                               "  FROM vorta_pec.preco_originacao_item_oc WHERE id_ordem_compra_gado = 1";
    const std::string antes = sql(chaves);
    trocaTabela(1, "10");
    EXPECT_EQ(sql(chaves), antes);
}

// Another table replaces the rows that are still at their table value; a
// negotiated row stays, and no species has two rows. Once the order has
// items its negotiation is settled: only missing species are added.
TEST_F(PrecoNegociadoOrdemTest, AnotherTableKeepsTheNegotiatedRowsAndNeverDoublesASpecies) {
    const struct {
        const char* nome;
        const char* negociado; // Novilha's negotiated value, NULL: left at the table value
        bool itens;
        const char* depois;
    } casos[] = {
        {"nothing negotiated", "NULL", false, "1:305.00:305.00:20,4:270.00:270.00:20"},
        {"Novilha negotiated", "292.50", false, "1:305.00:305.00:20,3:290.00:292.50:10,4:270.00:270.00:20"},
        {"with items", "NULL", true, "1:300.00:300.00:10,3:290.00:290.00:10,4:270.00:270.00:20"},
    };
    int id = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        ordem(id, 1, "10");
        if (std::string(c.negociado) != "NULL")
            negocia(id, 3, c.negociado);
        if (c.itens)
            sql("INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
                "id_ordem_compra_gado,"
                " id_especie_gado, quantidade, peso_medio, valor_arroba) VALUES (" +
                std::to_string(id) + ", " + std::to_string(id) + ", 1, 10, 18, 300)");
        trocaTabela(id, "20");
        EXPECT_EQ(copia(id), c.depois);
        // And back: the rows at table value follow again, the negotiated one stays.
        trocaTabela(id, "10");
        EXPECT_EQ(sql("SELECT count(*) - count(DISTINCT i.id_especie_gado) FROM "
                      "vorta_pec.preco_originacao_item_oc c"
                      " JOIN vorta_pec.preco_originacao_item i USING (id_preco_originacao_item)"
                      " WHERE c.id_ordem_compra_gado = " +
                      std::to_string(id)),
                  "0");
    }
    EXPECT_EQ(copia(102), "1:300.00:300.00:10,3:290.00:292.50:10") << "back on the first table";
}

} // namespace
