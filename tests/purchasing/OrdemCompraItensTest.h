/*
 * Sets up and drives the items of purchase order 900 through the order dialog. The fixture loads
 * its master data on top of the parent's, and a test may then change the buying parameters by SQL.
 * An Item holds what a user would type; digita puts it into the dialog's item query, and grava
 * goes on to save it. Results are read back from the database rather than from the dialog, so a
 * test sees what was really stored.
 */
#pragma once

#include "OrdemCompraDetalheTest.h"

#include "platform/db/Error.h"
#include "purchasing/ordem/AbaItens.h"

// Breeds, the state's ICMS and tax tables, weight classes of company 1 for
// species 1, 3 and 4 (species 5 only for company 2), an origination table
// (base 10.00, margin 0.50 for species 1) and the buying parameters.
inline const char* const CadastroItens = R"sql(
INSERT INTO vorta_pec.raca (id_raca, codigo_raca, descricao) VALUES (1, 10, 'NELORE'), (2, 20, 'ANGUS');
INSERT INTO vorta_mat.estado (uf, descricao, aliquota_icms_gado) VALUES ('MS', 'MATO GROSSO DO SUL', 12);
INSERT INTO vorta_pec.pauta_compra_gado (id_pauta_compra_gado, uf, id_especie_gado, valor, desconto_icms)
  VALUES (1, 'MS', 1, 100.00, 0), (2, 'MS', 4, 123.45, 50);
UPDATE vorta_pec.propriedade_rural SET aliquota_funrural = 1.5 WHERE id_propriedade_rural = 601;
INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial, peso_final,
  codigo_empresa, id_especie_gado) VALUES
  (11, 'BOI LEVE', 0, 270, 1, 1), (12, 'BOI PESADO', 270, 999, 1, 1), (13, 'NOVILHA', 0, 999, 1, 3),
  (14, 'TOURO', 0, 999, 1, 4), (15, 'GARROTE', 0, 999, 2, 5);
INSERT INTO vorta_pec.tabela_desconto (id_tabela_desconto, id_classificacao_pesagem, codigo_empresa,
  percentual_desconto) VALUES (21, 11, 1, 2), (22, 12, 1, 3), (24, 14, 1, 4), (25, 15, 1, 5);
INSERT INTO vorta_pec.preco_originacao (id_preco_originacao, codigo_empresa, descricao, vigencia_inicial,
  vigencia_final, situacao) VALUES (300, 1, 'TABELA DEZEMBRO', current_date - 10, current_date + 10, 'A');
INSERT INTO vorta_pec.preco_originacao_item (id_preco_originacao_item, id_preco_originacao, id_especie_gado,
  valor_base, valor_margem_negociacao, unidade_compra) VALUES (31, 300, 1, 10.00, 0.50, '@'),
  (33, 300, 3, 9.00, 0.40, '@');
UPDATE vorta_pec.ordem_compra_gado SET id_preco_originacao = 300 WHERE id_ordem_compra_gado = 900;
)sql";

class OrdemCompraItensTest : public OrdemCompraDetalheTest {
protected:
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        // Has to follow the parent's load: the script's UPDATEs change property 601 and order 900,
        // which it does not insert itself, and an UPDATE that matches no row raises no error.
        testDb.sql(CadastroItens);
    }
    void parametros(const std::string& atribuicoes) {
        // The text goes into the SET clause as it stands, so several assignments can be passed at
        // once, separated by commas.
        sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET " + atribuicoes + " WHERE codigo_empresa = 1");
    }
    // The defaults make up a full item, so a test sets just the fields it is about. Decimals take
    // a comma, and an empty string leaves the field blank.
    struct Item {
        QString raca = QStringLiteral("10");
        QString especie = QStringLiteral("1");
        QString quantidade = QStringLiteral("10");
        QString peso = QStringLiteral("18,5");
        QString valor = QStringLiteral("300");
        QString forma = QStringLiteral("VI");
    };
    // Types a new (or, with editar, the current) item as the dialog does,
    // leaving the row unsaved.
    static db::Query& digita(TF_OrdemCompraDetalhe& d, const Item& item, bool editar = false) {
        db::Query& i = *d.itens().Q_Item_Ordem_Compra_Gado;
        editar ? i.edit() : i.insert();
        const auto texto = [&](const char16_t* campo, const QString& v) {
            if (v.isEmpty())
                i.field(campo).clear();
            else
                i.field(campo).setText(v);
        };
        texto(u"CODIGO_RACA", item.raca);
        texto(u"Código", item.especie);
        texto(u"Quantidade", item.quantidade);
        // Turns "18,5" into "18.5". Leave out thousands separators: "1.234,5" would become
        // "1.234.5".
        texto(u"Média de Peso", QString(item.peso).replace(QLatin1Char(','), QLatin1Char('.')));
        texto(u"Valor Arroba", QString(item.valor).replace(QLatin1Char(','), QLatin1Char('.')));
        texto(u"FORMA_PAGAMENTO", item.forma);
        // What the species code's exit shows.
        db::Query especie;
        especie.sql().add(
            QStringLiteral("SELECT descricao FROM vorta_pec.especie_gado WHERE id_especie_gado = :e"));
        // A blank species is looked up as 0, so the parameter still gets a number. A code without
        // a row then clears the description below.
        especie.param(u"e").setText(item.especie.isEmpty() ? QStringLiteral("0") : item.especie);
        especie.open();
        i.field(u"Espécie do Gado")
            .setValue(especie.isEmpty() ? db::Value() : especie.field(u"descricao").value());
        return i;
    }
    // Adds (or, with editar, changes the current) item through the item list's
    // save as the dialog does; false when a rule refused it.
    static bool grava(TF_OrdemCompraDetalhe& d, const Item& item, bool editar = false) {
        db::Query& i = digita(d, item, editar);
        try {
            i.post();
            i.applyUpdates();
            i.commitUpdates();
        } catch (const db::Abort&) {
            // Drops the refused row so that the query is not left in insert or edit state.
            // Exceptions other than db::Abort are not taken for a refusal and reach the test.
            i.cancel();
            return false;
        }
        return true;
    }
    std::string item(const std::string& coluna, int especie = 1) {
        return sql("SELECT " + coluna +
                   " FROM vorta_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = 900"
                   " AND id_especie_gado = " +
                   std::to_string(especie));
    }
    std::string links() {
        // string_agg gives NULL over no rows, which coalesce turns into an empty string. The sort
        // makes the text predictable: links 22 and 21 read "21,22".
        return sql(
            "SELECT coalesce(string_agg(id_tabela_desconto::text, ',' ORDER BY id_tabela_desconto), '')"
            " FROM vorta_pec.ordem_compra_tabela_desconto WHERE id_ordem_compra_gado = 900");
    }
};
