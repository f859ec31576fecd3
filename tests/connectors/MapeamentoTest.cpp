/*
 * Builds the global mapping lists of two units, inspects them and releases them again around each
 * test. The lists live in namespace variables rather than in the fixture, so initialization has to
 * run before a test touches them and finalization after it. The tests pin item counts, fixed
 * positions with their columns and kinds, the result of looking up a repeated key, and the
 * lifetime of the lists.
 */
#include "connectors/UMapeamentoDadosParaJSON.h"
#include "connectors/U_MapeamentoDadosPlugBoleto.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

std::string s(const QString& q) {
    return q.toStdString();
}

class Mapeamento : public ::testing::Test {
protected:
    void SetUp() override {
        U_MapeamentoDadosPlugBoleto::initialization();
        UMapeamentoDadosParaJSON::initialization();
    }
    void TearDown() override {
        U_MapeamentoDadosPlugBoleto::finalization();
        UMapeamentoDadosParaJSON::finalization();
    }
};

TEST_F(Mapeamento, ListsHaveTheirItemCounts) {
    using namespace U_MapeamentoDadosPlugBoleto;
    using namespace UMapeamentoDadosParaJSON;
    const std::pair<TListaMapeamento*, int> counts[] = {
        {ListaTitulo, 58},      {ListaTipoImpressao, 1},      {ListaCedente, 11},
        {ListaConta, 10},       {ListaConvenio, 15},          {ListaEscalaAbate, 36},
        {ListaNotaProdutor, 3}, {ListaPesagemCarcacaLote, 5}, {ListaPesagemCarcaca, 4},
        {ListaCarcacaLote, 4},  {ListaIntegracaoCarcaca, 23}, {ListaValidacaoEscala, 8},
        {ListaLadoCarcaca, 4},
    };
    for (const auto& [lista, n] : counts) {
        // The fatal assertion ends the test at a null list, because the next line dereferences it.
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->Count(), n);
    }
}

TEST_F(Mapeamento, ItemsKeepTheirOrderColumnsMembersAndKinds) {
    using namespace U_MapeamentoDadosPlugBoleto;
    // Positions are part of the contract here: an item inserted before position 57 shifts the ones
    // behind it and breaks these expectations.
    const TListaMapeamento& t = *ListaTitulo;
    // The discount members without a column sit between their neighbours.
    EXPECT_EQ(s(t.Objects(24)->NomeColunaAPI()), "TituloDocEspecie");
    EXPECT_EQ(s(t.Objects(25)->NomeColunaAPI()), "TituloCodDesconto");
    EXPECT_EQ(s(t.Strings(25)), "");
    EXPECT_EQ(s(t.Objects(28)->NomeColunaAPI()), "TituloCodDesconto2");
    EXPECT_EQ(s(t.Objects(57)->NomeColunaAPI()), "TituloTipoCobranca");
    const int valor = t.IndexOf(QStringLiteral("VALOR"));
    // The index is checked before use, since a missing key would give a negative position to
    // Objects below.
    ASSERT_GE(valor, 0);
    EXPECT_EQ(s(t.Objects(valor)->NomeColunaAPI()), "TituloValor");
    EXPECT_EQ(t.Objects(valor)->TipoDoCampoJSON(), TJSONTipoCampo::tpMoney);
    const int conta = ListaConvenio->IndexOf(QStringLiteral("Conta"));
    EXPECT_EQ(ListaConvenio->Objects(conta)->TipoDoCampoJSON(), TJSONTipoCampo::tpInteger);
    EXPECT_EQ(s(ListaConvenio->Objects(conta)->NomeColunaAPI()), "");
    EXPECT_EQ(ListaConta->Objects(9)->TipoDoCampoJSON(), TJSONTipoCampo::tpBoolean);
}

TEST_F(Mapeamento, LookingUpARepeatedKeyFindsTheFirst) {
    using namespace UMapeamentoDadosParaJSON;
    const int espaco = ListaEscalaAbate->IndexOf(QStringLiteral(" "));
    EXPECT_EQ(s(ListaEscalaAbate->Objects(espaco)->NomeColunaAPI()), "faz_num_lar_lau");
    const int vazio = U_MapeamentoDadosPlugBoleto::ListaTitulo->IndexOf(QString());
    EXPECT_EQ(s(U_MapeamentoDadosPlugBoleto::ListaTitulo->Objects(vazio)->NomeColunaAPI()),
              "TituloCodDesconto");
    const int qtde = ListaEscalaAbate->IndexOf(QStringLiteral("QUANTIDADE"));
    EXPECT_EQ(ListaEscalaAbate->Objects(qtde)->TipoDoCampoJSON(), TJSONTipoCampo::tpInteger);
    EXPECT_EQ(ListaValidacaoEscala->Objects(4)->TipoDoCampoJSON(), TJSONTipoCampo::tpString);
    EXPECT_EQ(ListaValidacaoEscala->Objects(5)->TipoDoCampoJSON(), TJSONTipoCampo::tpInteger);
}

TEST_F(Mapeamento, BuiltOnceAndFreedWithTheVariableCleared) {
    TListaMapeamento* antes = U_MapeamentoDadosPlugBoleto::ListaTitulo;
    // The fixture has already initialized the unit, so this is a second call; an unchanged pointer
    // shows that the existing list was kept.
    U_MapeamentoDadosPlugBoleto::initialization();
    EXPECT_EQ(U_MapeamentoDadosPlugBoleto::ListaTitulo, antes);
    // TearDown calls finalization once more after this, so it also has to cope with lists that are
    // already cleared.
    U_MapeamentoDadosPlugBoleto::finalization();
    EXPECT_EQ(U_MapeamentoDadosPlugBoleto::ListaTitulo, nullptr);
    TListaMapeamento* vazia = nullptr;
    LiberaListaObjetos(vazia);
    EXPECT_EQ(vazia, nullptr);
}

} // namespace
