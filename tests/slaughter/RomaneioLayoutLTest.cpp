#include "slaughter/RomaneioLayoutL.h"
#include "RomaneioLoteTest.h"
#include "slaughter/Romaneio.h"

namespace {

using romaneio_teste::comparaPaginas;
using romaneio_teste::DetalheTeste;
using romaneio_teste::linha;
using romaneio_teste::paginas;
using romaneio_teste::RomaneioLoteTest;

// An order detail whose calendar works in a company that has no row.
class DetalheSemEmpresa : public DetalheTeste {
public:
    db::Value codigoEmpresa() override { return db::Value(std::int64_t{99}); }
};

// Weighing 1001 weighs 250,5 kg and 1002 241 kg; the lot prices its Boi Gordo
// class "250 A 300" (two rows, one without heads) and the Bezerro class, not
// "ATE 250".
class RomaneioLayoutLTest : public RomaneioLoteTest {
protected:
    void SetUp() override {
        RomaneioLoteTest::SetUp();
        sql("UPDATE vorta_pec.carcaca_pesagem SET peso1 = 125.25, peso2 = 125.25 WHERE id_carcaca_pesagem = "
            "1001");
        sql("UPDATE vorta_pec.carcaca_pesagem SET peso2 = 121 WHERE id_carcaca_pesagem = 1002");
        // The lot's price rows as the database builds them from the
        // weighings; 1001, reclassified and back, leaves its class a second
        // row without heads. The buyer priced the classes but "ATE 250".
        sql("SELECT set_config('vorta_pec_pkg_lote_abate_preco.g_gerar_registros', '1', false);"
            "CALL vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(700);"
            "CALL vorta_pec_pkg_carcaca_pesagem.reclassifica(1001, 12, 1, 62, 24, NULL, NULL);"
            "CALL vorta_pec_pkg_carcaca_pesagem.reclassifica(1001, 12, 1, 61, 24, NULL, NULL);"
            "DELETE FROM vorta_pec.lote_abate_preco WHERE id_classificacao_pesagem = 11;"
            "UPDATE vorta_pec.lote_abate_preco"
            "   SET valor_unitario = CASE id_classificacao_pesagem WHEN 12 THEN 310 ELSE 295.5 END");
    }
    QString imprime(std::unique_ptr<DetalheTeste> novo = std::make_unique<DetalheTeste>()) {
        detalhe = std::move(novo);
        slaughter::configuraPagina(detalhe->impressora, 90);
        detalhe->impressora.open();
        detalhe->dados.abreCabecalho(700);
        slaughter::ImprimeRomaneioLayoutL(*detalhe);
        return paginas(detalhe->impressora);
    }
    std::unique_ptr<DetalheTeste> detalhe;
};

TEST_F(RomaneioLayoutLTest, TheCarcassesCarryTheirArrobasAndTheClassesTheirPrices) {
    comparaPaginas(imprime(), QStringLiteral("layout_l"));
    const textprint::TextPrinter& p = detalhe->impressora;
    EXPECT_EQ(linha(p, 1, 1).trimmed(), "Frigorifico Vale do Araguaia Ltda");
    EXPECT_TRUE(linha(p, 1, 2).trimmed().isEmpty());
    EXPECT_TRUE(linha(p, 1, 3).startsWith("PECUARISTA:"));
    const QString segunda = linha(p, 1, 14);
    EXPECT_EQ(segunda.left(6), "2     ");
    EXPECT_EQ(segunda.mid(6, 10), "Boi Gordo ");
    EXPECT_EQ(segunda.mid(55, 6), "241,00");
    EXPECT_EQ(segunda.mid(67, 7), "16,07 @");
    EXPECT_EQ(linha(p, 1, 13).left(6), "1     ");
    const QString bezerro = linha(p, 1, 15);
    EXPECT_EQ(bezerro.left(11), "0001 095,00");
    EXPECT_EQ(bezerro.mid(52, 22), "=  095,00      06,33 @");
    EXPECT_EQ(detalhe->primeira, 1001);
    EXPECT_EQ(detalhe->ultima, 1003);
    const QString texto = paginas(p);
    // "ATE 250" has no price: not in the class table, yet in the heads;
    // "250 A 300" counts its carcass once; the sanitary-slaughter ox has its
    // line, with no price.
    EXPECT_TRUE(texto.contains("250 A 300          0001      250,50      250,50       16,70      310,00"));
    EXPECT_TRUE(texto.contains("ABATE SANITARIO    0001      200,00      200,00       13,33\n"));
    EXPECT_FALSE(texto.contains("ATE 250   "));
    EXPECT_TRUE(texto.contains("QUANT. DE ANIMAIS: 00003,0"));
}

TEST_F(RomaneioLayoutLTest, WithoutTheCompanyTheFirstLineIsBlank) {
    imprime(std::make_unique<DetalheSemEmpresa>());
    EXPECT_TRUE(linha(detalhe->impressora, 1, 1).trimmed().isEmpty());
    EXPECT_TRUE(linha(detalhe->impressora, 1, 3).startsWith("PECUARISTA:"));
}

// Without prices the class table of a species holds only its
// sanitary-slaughter animals, and a species without them has none.
TEST_F(RomaneioLayoutLTest, ASpeciesWithoutPricesHasOnlyItsSanitaryLine) {
    sql("DELETE FROM vorta_pec.lote_abate_preco");
    const QString texto = imprime();
    EXPECT_EQ(texto.count("CLASSIFICACAO"), 1);
    EXPECT_EQ(texto.count("ABATE SANITARIO"), 1);
    EXPECT_EQ(texto.count("TIPIFICACAO"), 2);
}

// A company that buys by the kilogram prices its classes per kg.
TEST_F(RomaneioLayoutLTest, TheClassPriceIsHeadedByThePurchaseUnit) {
    EXPECT_TRUE(imprime().contains("      VALOR@\n"));
    sql("INSERT INTO vorta_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) VALUES (1, "
        "'KG')");
    EXPECT_TRUE(imprime().contains("    VALOR KG\n"));
}

} // namespace
