/*
 * Pins down which filter conditions framework::ValidaCriterio lets through for a fixed list of
 * fields. One value list holds texts that must pass without an exception, the other holds texts
 * that must raise db::Error with an exact message. Each list feeds a single parameterised test, so
 * a further rule needs a further entry and no new test body. The criteria are only checked as text
 * and no database is involved.
 */
#include "framework/ValidaCriterio.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace {

const QStringList Campos{"id_lote", "descricao", "cabecas", "data_abate"};

class CriterioAceitoTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CriterioAceitoTest, APlainConditionOverTheFieldsPasses) {
    EXPECT_NO_THROW(framework::ValidaCriterio(QString::fromUtf8(GetParam()), Campos));
}

// Empty and blank criteria pass. In the last entry the semicolon and comment marks stand between
// quotes and count as text, while outside quotes they are refused. "CABECAS" matches the field
// cabecas despite its capitals.
INSTANTIATE_TEST_SUITE_P(
    Criterios, CriterioAceitoTest,
    ::testing::Values("", "  ", " \"descricao\" = 'D''Avila'", "cabecas >= 10 AND cabecas <= 50",
                      "(descricao like '%Nelore%' OR \"CABECAS\" <> 3) and not id_lote in (1, 2)",
                      "cabecas BETWEEN -5 AND 1.5e3", "descricao IS NOT NULL and data_abate is null",
                      " \"data_abate\" = TO_DATE('16/12/2026', 'DD-MM-YYYY')",
                      "upper(trim(descricao)) like 'LOTE%' and nvl(cabecas, 0) != 0",
                      "round(abs(cabecas), 2) > .5 and length(substr(descricao, 1, 3)) = 3",
                      "descricao = 'x; drop table y -- /* */'"));

struct CriterioRecusadoCase {
    const char* criterio;
    const char* motivo;
    // GoogleTest prints a failing parameter through this operator; without it the output would be
    // the raw bytes of the struct.
    friend std::ostream& operator<<(std::ostream& o, const CriterioRecusadoCase& c) {
        return o << c.criterio;
    }
};

class CriterioRecusadoTest : public ::testing::TestWithParam<CriterioRecusadoCase> {};

TEST_P(CriterioRecusadoTest, AnythingElseIsRefusedWithTheReason) {
    // FAIL returns from the test, so an accepted criterion never reaches the comparison. An
    // exception of another type is not caught here and GoogleTest reports it as a failure.
    try {
        framework::ValidaCriterio(QString::fromUtf8(GetParam().criterio), Campos);
        FAIL() << "accepted";
    } catch (const db::Error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().motivo);
    }
}

// In "1 = 1) OR (1 = 1" the totals match, one bracket of each kind, but the depth falls to -1 at
// the first one, so comparing totals would not be enough. In "cabecas =-1" the two signs are
// reported as one operator, =-, whereas the accepted list has -5 after a space.
INSTANTIATE_TEST_SUITE_P(
    Criterios, CriterioRecusadoTest,
    ::testing::Values(
        CriterioRecusadoCase{"1 = 1; DELETE FROM vorta_pec.teste_lote",
                             "Símbolo não permitido no critério: ;"},
        CriterioRecusadoCase{"1 = 1 -- resto", "Comentário não permitido no critério."},
        CriterioRecusadoCase{"1 = 1 /* resto */", "Comentário não permitido no critério."},
        CriterioRecusadoCase{"id_lote IN (SELECT id_lote FROM x)",
                             "Palavra não permitida no critério: SELECT"},
        CriterioRecusadoCase{"1 = 1 UNION SELECT 1", "Palavra não permitida no critério: UNION"},
        CriterioRecusadoCase{"senha = 'x'", "Palavra não permitida no critério: senha"},
        CriterioRecusadoCase{"\"senha\" = 'x'", "Campo desconhecido no critério: senha"},
        CriterioRecusadoCase{"pg_sleep(10) IS NULL", "Função não permitida no critério: pg_sleep"},
        CriterioRecusadoCase{"1 = 1) OR (1 = 1", "Parênteses não balanceados no critério."},
        CriterioRecusadoCase{"(1 = 1", "Parênteses não balanceados no critério."},
        CriterioRecusadoCase{"id_lote = :chave", "Símbolo não permitido no critério: :"},
        CriterioRecusadoCase{"cabecas::text = '1'", "Símbolo não permitido no critério: :"},
        CriterioRecusadoCase{"descricao = E'\\'' or 1 = 1", "Palavra não permitida no critério: E"},
        CriterioRecusadoCase{"descricao = cabecas'x'", "Símbolo não permitido no critério: '"},
        CriterioRecusadoCase{"descricao = $$x$$", "Símbolo não permitido no critério: $"},
        CriterioRecusadoCase{"cabecas = 1 + 1", "Operador não permitido no critério: +"},
        CriterioRecusadoCase{"descricao || 'x' = 'y'", "Operador não permitido no critério: ||"},
        CriterioRecusadoCase{"cabecas =-1", "Operador não permitido no critério: =-"},
        CriterioRecusadoCase{"descricao = 'aberto", "Texto sem aspas de fechamento no critério."},
        CriterioRecusadoCase{"vorta_pec.teste_lote.cabecas = 1",
                             "Palavra não permitida no critério: vorta_pec"},
        CriterioRecusadoCase{"cabecas = 12abc", "Número inválido no critério: 12a"},
        CriterioRecusadoCase{"cabecas = 1, 2", "Símbolo não permitido no critério: ,"}));

} // namespace
