#include "framework/ValidaCriterio.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace {

const QStringList Campos{"id_lote", "descricao", "cabecas", "data_abate"};

class AcceptedTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AcceptedTest, APlainConditionOverTheFieldsPasses) {
    EXPECT_NO_THROW(framework::ValidaCriterio(QString::fromUtf8(GetParam()), Campos));
}

INSTANTIATE_TEST_SUITE_P(
    Criterios, AcceptedTest,
    ::testing::Values("", "  ", " \"descricao\" = 'D''Avila'", "cabecas >= 10 AND cabecas <= 50",
                      "(descricao like '%Nelore%' OR \"CABECAS\" <> 3) and not id_lote in (1, 2)",
                      "cabecas BETWEEN -5 AND 1.5e3", "descricao IS NOT NULL and data_abate is null",
                      " \"data_abate\" = TO_DATE('16/12/2026', 'DD-MM-YYYY')",
                      "upper(trim(descricao)) like 'LOTE%' and nvl(cabecas, 0) != 0",
                      "round(abs(cabecas), 2) > .5 and length(substr(descricao, 1, 3)) = 3",
                      "descricao = 'x; drop table y -- /* */'"));

struct RefusedCase {
    const char* criterio;
    const char* motivo;
    friend std::ostream& operator<<(std::ostream& o, const RefusedCase& c) { return o << c.criterio; }
};

class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTest, AnythingElseIsRefusedWithTheReason) {
    try {
        framework::ValidaCriterio(QString::fromUtf8(GetParam().criterio), Campos);
        FAIL() << "accepted";
    } catch (const db::Error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().motivo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Criterios, RefusedTest,
    ::testing::Values(
        RefusedCase{"1 = 1; DELETE FROM vorta_pec.teste_lote", "Símbolo não permitido no critério: ;"},
        RefusedCase{"1 = 1 -- resto", "Comentário não permitido no critério."},
        RefusedCase{"1 = 1 /* resto */", "Comentário não permitido no critério."},
        RefusedCase{"id_lote IN (SELECT id_lote FROM x)", "Palavra não permitida no critério: SELECT"},
        RefusedCase{"1 = 1 UNION SELECT 1", "Palavra não permitida no critério: UNION"},
        RefusedCase{"senha = 'x'", "Palavra não permitida no critério: senha"},
        RefusedCase{"\"senha\" = 'x'", "Campo desconhecido no critério: senha"},
        RefusedCase{"pg_sleep(10) IS NULL", "Função não permitida no critério: pg_sleep"},
        RefusedCase{"1 = 1) OR (1 = 1", "Parênteses não balanceados no critério."},
        RefusedCase{"(1 = 1", "Parênteses não balanceados no critério."},
        RefusedCase{"id_lote = :chave", "Símbolo não permitido no critério: :"},
        RefusedCase{"cabecas::text = '1'", "Símbolo não permitido no critério: :"},
        RefusedCase{"descricao = E'\\'' or 1 = 1", "Palavra não permitida no critério: E"},
        RefusedCase{"descricao = cabecas'x'", "Símbolo não permitido no critério: '"},
        RefusedCase{"descricao = $$x$$", "Símbolo não permitido no critério: $"},
        RefusedCase{"cabecas = 1 + 1", "Operador não permitido no critério: +"},
        RefusedCase{"descricao || 'x' = 'y'", "Operador não permitido no critério: ||"},
        RefusedCase{"cabecas =-1", "Operador não permitido no critério: =-"},
        RefusedCase{"descricao = 'aberto", "Texto sem aspas de fechamento no critério."},
        RefusedCase{"vorta_pec.teste_lote.cabecas = 1", "Palavra não permitida no critério: vorta_pec"},
        RefusedCase{"cabecas = 12abc", "Número inválido no critério: 12a"},
        RefusedCase{"cabecas = 1, 2", "Símbolo não permitido no critério: ,"}));

} // namespace
