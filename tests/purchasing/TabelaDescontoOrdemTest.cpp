#include "OrdemCompraItensTest.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/ListBox.h"
#include "purchasing/TabelaDescontoOrdem.h"

namespace {

// Company 1's rows with typification and quality beside the item fixture's
// 21, 22 (species 1), 24 (species 4) and 25; row 34 is company 2's.
const char* const Tabelas = R"sql(
INSERT INTO vorta_pec.tabela_desconto (id_tabela_desconto, id_classificacao_pesagem, codigo_empresa,
  percentual_desconto, id_tipificacao_gado, id_qualidade_carcaca) VALUES
  (31, 11, 1, 1.5, 54, 24), (32, 11, 1, 2.5, 54, 25), (33, 13, 1, 3, 54, 24), (34, 11, 2, 9, 54, 24);
)sql";

class TabelaDescontoOrdemTest : public OrdemCompraItensTest {
protected:
    void carrega() override {
        OrdemCompraItensTest::carrega();
        testDb.sql(Tabelas);
    }
    std::string vinculadas() {
        return sql(
            "SELECT coalesce(string_agg(id_tabela_desconto::text, ',' ORDER BY id_tabela_desconto), '')"
            " FROM vorta_pec.ordem_compra_tabela_desconto WHERE id_ordem_compra_gado = 900");
    }
    static tabeladesconto::Filtro filtro(double especie, double classificacao, double tipificacao,
                                         double qualidade) {
        return {1, 900, especie, classificacao, tipificacao, qualidade};
    }
};

TEST_F(TabelaDescontoOrdemTest, FiltersLinkOnlyTheirUnlinkedRowsOnce) {
    struct Caso {
        const char* nome;
        double especie, classificacao, tipificacao, qualidade;
        const char* linhas;
    } casos[] = {
        {"all filters empty", 0, 0, 0, 0, "21,22,24,25,31,32,33"},
        {"species alone: all its classifications", 1, 0, 0, 0, "21,22,31,32"},
        {"classification alone: only its rows", 0, 12, 0, 0, "22"},
        {"classification with three rows", 0, 11, 0, 0, "21,31,32"},
        {"species and quality", 1, 0, 0, 25, "32"},
        {"typification alone", 0, 0, 54, 0, "31,32,33"},
        {"classification of another species", 3, 11, 0, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM vorta_pec.ordem_compra_tabela_desconto");
        const auto f = filtro(c.especie, c.classificacao, c.tipificacao, c.qualidade);
        const int esperadas =
            static_cast<int>(QString::fromLatin1(c.linhas).split(',', Qt::SkipEmptyParts).size());
        EXPECT_EQ(tabeladesconto::Conta(f), esperadas);
        EXPECT_EQ(tabeladesconto::Gera(f), esperadas);
        EXPECT_EQ(vinculadas(), c.linhas);
        // A second run finds nothing and links nothing twice.
        EXPECT_EQ(tabeladesconto::Conta(f), 0);
        EXPECT_EQ(tabeladesconto::Gera(f), 0);
        EXPECT_EQ(vinculadas(), c.linhas);
    }
}

TEST_F(TabelaDescontoOrdemTest, GeneratedRowsCopyThePercentWithCreationStamps) {
    sql("INSERT INTO vorta_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,"
        " id_ordem_compra_gado, percentual_desconto) VALUES (5000, 31, 900, 7)");
    screen.seam->answer(ui::mrYes);
    EXPECT_EQ(tabeladesconto::ConfirmaGeracao(filtro(0, 0, 0, 0)), 6);
    EXPECT_EQ(mensagens().back(),
              QStringLiteral("Existem 6 registro(s) a ser(em) gerados. Deseja continuar?"));
    EXPECT_EQ(vinculadas(), "21,22,24,25,31,32,33");
    EXPECT_EQ(sql("SELECT string_agg(id_tabela_desconto || '=' || percentual_desconto::float8, ','"
                  " ORDER BY id_tabela_desconto) FROM vorta_pec.ordem_compra_tabela_desconto"
                  " WHERE data_criacao::date = current_date AND usuario_criacao = upper('" +
                  fixtures::buyer().name +
                  "')"
                  "   AND data_alteracao IS NULL"),
              "21=2,22=3,24=4,25=5,32=2.5,33=3");
    // The row linked before keeps its own negotiated percent.
    EXPECT_EQ(sql("SELECT percentual_desconto::float8 FROM vorta_pec.ordem_compra_tabela_desconto"
                  " WHERE id_oc_tabela_desconto = 5000"),
              "7");

    // Nothing left: the warning, and no question.
    EXPECT_EQ(tabeladesconto::ConfirmaGeracao(filtro(0, 0, 0, 0)), 0);
    EXPECT_EQ(mensagens().back(), QStringLiteral("Não existem registros a serem gerado(s)."));
}

TEST_F(TabelaDescontoOrdemTest, NoToTheQuestionLinksNothing) {
    screen.seam->answer(ui::mrNo);
    EXPECT_EQ(tabeladesconto::ConfirmaGeracao(filtro(1, 0, 0, 0)), 0);
    EXPECT_EQ(vinculadas(), "");
}

TEST_F(TabelaDescontoOrdemTest, AFailureOnOneRowKeepsTheRowsBeforeIt) {
    // Within classification 11 the rows without typification come last.
    sql("CREATE FUNCTION public.recusa_tabela_teste() RETURNS trigger LANGUAGE plpgsql AS $$"
        " BEGIN IF new.id_tabela_desconto = 21 THEN RAISE EXCEPTION 'recusada'; END IF; RETURN new; END $$;"
        "CREATE TRIGGER recusa BEFORE INSERT ON vorta_pec.ordem_compra_tabela_desconto"
        " FOR EACH ROW EXECUTE FUNCTION public.recusa_tabela_teste()");
    EXPECT_THROW(tabeladesconto::Gera(filtro(1, 0, 0, 0)), db::Error);
    EXPECT_EQ(vinculadas(), "31,32");
}

TEST_F(TabelaDescontoOrdemTest, APercentChangeIsStampedAndKeepsTheCreationStamps) {
    sql("INSERT INTO vorta_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,"
        " id_ordem_compra_gado, percentual_desconto, data_criacao, usuario_criacao)"
        " VALUES (5000, 31, 900, 1.5, '2026-01-02 03:04:05', 'CRIADOR'),"
        " (5001, 32, 900, 2.5, '2026-01-02 03:04:05', 'CRIADOR')");
    tabeladesconto::AlteraPercentual(5000, QStringLiteral("4.25"));
    EXPECT_EQ(sql("SELECT string_agg(id_oc_tabela_desconto || ':' || percentual_desconto::float8 || ':' ||"
                  " data_criacao || ':' || usuario_criacao || ':' || coalesce((data_alteracao::date = "
                  "current_date)::text, '-')"
                  " || ':' || coalesce(usuario_alteracao = upper('" +
                  fixtures::buyer().name +
                  "'), false), ',' ORDER BY id_oc_tabela_desconto)"
                  " FROM vorta_pec.ordem_compra_tabela_desconto"),
              "5000:4.25:2026-01-02 03:04:05:CRIADOR:true:true,5001:2.5:2026-01-02 03:04:05:CRIADOR:-:false");
}

} // namespace

namespace {

TEST_F(TabelaDescontoOrdemTest, TheTabListsTheOrderRowsOnlyUnderDiscountControl) {
    sql("INSERT INTO vorta_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,"
        " id_ordem_compra_gado, percentual_desconto) VALUES (5000, 32, 900, 6), (5001, 31, 900, 1.5)");
    for (const int controle : {0, 1}) {
        SCOPED_TRACE(controle);
        parametros("controle_desconto = " + std::to_string(controle));
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            const int aba = d.pageControlItens->indexOf(d.tabTabelaDesconto);
            EXPECT_EQ(d.pageControlItens->isTabVisible(aba), controle == 1);
            auto* lista = d.findChild<db::Query*>(QStringLiteral("Q_TabelaDesconto"));
            ASSERT_EQ(lista != nullptr, controle == 1);
            if (!lista)
                return;
            auto* grade = d.findChild<ui::DBGrid*>(QStringLiteral("tbvTabelaDesconto"));
            ASSERT_NE(grade, nullptr);
            EXPECT_EQ(grade->titleOf(0), QStringLiteral("Espécie"));
            EXPECT_EQ(grade->columnCount(), 12);
            QStringList linhas;
            for (lista->first(); !lista->eof(); lista->next())
                linhas << lista->field(u"desc_qualidade_carcaca").asText() + '=' +
                              lista->field(u"percentual_desconto").asText() + '@' +
                              lista->field(u"desc_empresa").asText().left(4);
            EXPECT_EQ(linhas.join(','), QStringLiteral("NORMAL=1.5000@ 01 ,REGULAR=6.0000@ 01 "));
        });
    }
}

} // namespace
