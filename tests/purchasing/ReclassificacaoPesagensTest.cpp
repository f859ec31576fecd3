#include "OrdemCompraDetalheTest.h"

#include "purchasing/ReclassificacaoPesagens.h"

#include <stdexcept>

namespace {

// Lot 73 of order 900: three carcasses (200, 280 and 500 kg) with slaughter
// records; classes of species 1 up to 250 and 250-400, of species 2 up to
// 600; typifications 61 (dead in transit) and 62 (sequestration) for the
// dead counts; pens with 5 live and 1 dead head.
const char* const Pesagens = R"sql(
INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial, peso_final,
  codigo_empresa, id_especie_gado, ativo) VALUES
  (21, 'LEVE', 0, 250, 1, 1, 1), (22, 'PESADO', 250.001, 400, 1, 1, 1), (23, 'INATIVA', 0, 1000, 1, 1, 0),
  (24, 'VACA', 0, 600, 1, 2, 1), (25, 'OUTRA EMPRESA', 0, 1000, 2, 1, 1);
INSERT INTO vorta_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao) VALUES
  (60, 'A', 'NORMAL'), (61, 'MV', 'MORTO VIAGEM'), (62, 'MS', 'MORTO SEQUESTRO');
INSERT INTO vorta_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (70, 'BOA'), (71, 'RUIM');
UPDATE vorta_pec.parametros SET tipificacao_mortos = 61, tipificacao_sequestro = 62 WHERE codigo_empresa = 1;
INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data)
  VALUES (73, 900, 1, 1, current_date);
INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, peso2,
  id_classificacao_pesagem, id_tipificacao_gado, id_tipificacao_gado_b, id_qualidade_carcaca_b, origem) VALUES
  (31, 73, 1, 100, 100, 21, 60, 60, 70, 'B'), (32, 73, 1, 140, 140, 21, 61, 60, 70, 'B'),
  (33, 73, 1, 250, 250, 22, 62, 60, 70, 'B');
INSERT INTO vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, sequencia_abate, id_lote_abate)
  VALUES (41, 31, 1, 73), (42, 32, 2, 73), (43, 33, 3, 73);
INSERT INTO vorta_pec.lote_abate_curral (id_lote_abate, curral, quantidade, quantidade_morto)
  VALUES (73, 'C1', 3, 1), (73, 'C2', 2, 0);
)sql";

class ReclassificacaoTest : public OrdemCompraDetalheTest {
protected:
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        testDb.sql(Pesagens);
    }
    std::string carcaca(int id) {
        return sql(
            "SELECT concat_ws('/', c.id_especie_gado, c.id_classificacao_pesagem, c.id_tipificacao_gado, "
            "c.id_qualidade_carcaca, coalesce(c.id_tipificacao_gado_b::text, '-'), "
            "coalesce(c.id_qualidade_carcaca_b::text, '-'), c.modificado, r.id_especie, r.id_tipificacao, "
            "r.id_qualidade, coalesce(r.id_tipificacao_b::text, '-'), coalesce(r.id_qualidade_b::text, '-')) "
            "FROM vorta_pec.carcaca_pesagem c JOIN vorta_pec.registro_abate r USING (id_carcaca_pesagem) "
            "WHERE c.id_carcaca_pesagem = " +
            std::to_string(id));
    }
};

using reclassificacao::Carcaca;

TEST_F(ReclassificacaoTest, EachCarcassTakesItsSpeciesActiveClassForItsTotalWeight) {
    struct Caso {
        bool bandaB;
        std::vector<std::string> esperado;
    };
    const std::vector<Caso> casos{
        // band B kept as chosen when the company classifies bands on their own
        {true,
         {"1/21/60/70/61/71/1/1/60/70/61/71", "1/22/60/70/61/71/1/1/60/70/61/71",
          "2/24/60/70/61/71/1/2/60/70/61/71"}},
        // band B cleared otherwise
        {false,
         {"1/21/60/70/-/-/1/1/60/70/-/-", "1/22/60/70/-/-/1/1/60/70/-/-", "2/24/60/70/-/-/1/2/60/70/-/-"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.bandaB);
        reclassificacao::GravaReclassificacao(
            {{31, 1, 60, 70, 61, 71}, {32, 1, 60, 70, 61, 71}, {33, 2, 60, 70, 61, 71}}, caso.bandaB, 1);
        EXPECT_EQ(carcaca(31), caso.esperado[0]);
        EXPECT_EQ(carcaca(32), caso.esperado[1]);
        EXPECT_EQ(carcaca(33), caso.esperado[2]);
    }
}

TEST_F(ReclassificacaoTest, ACarcassOutsideEveryClassStopsThereAndTheOnesBeforeKeepTheirChange) {
    const std::string antes = carcaca(33);
    try {
        // carcass 33 weighs 500 kg: no active class of species 1 holds it
        reclassificacao::GravaReclassificacao(
            {{31, 1, 60, 71, {}, {}}, {33, 1, 60, 71, {}, {}}, {32, 1, 60, 71, {}, {}}}, false, 1);
        FAIL() << "no class for 500 kg";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral(
                      "Atenção! Classificação Pesagem não localizada! Espécie: 1-Boi Gordo Peso: 500.000 "
                      "Empresa: 1"));
    }
    EXPECT_EQ(carcaca(31), "1/21/60/71/-/-/1/1/60/71/-/-");
    EXPECT_EQ(carcaca(33), antes);
    EXPECT_EQ(sql("SELECT modificado FROM vorta_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 32"), "0");
}

TEST_F(ReclassificacaoTest, TheDeadCountsAreCheckedInOrder) {
    struct Caso {
        const char* preparo;
        std::int64_t viagem, sequestro, pesadas;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {"UPDATE vorta_pec.parametros SET tipificacao_mortos = 0, tipificacao_sequestro = 0", 1, 1, 3,
         QStringLiteral(
             "Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros de "
             "Compra Gado! Verifique!")},
        {"UPDATE vorta_pec.parametros SET tipificacao_sequestro = NULL", 1, 1, 3,
         QStringLiteral(
             "Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos Parametros "
             "de Compra Gado! Verifique!")},
        {"", 0, 0, 3,
         QStringLiteral("\"Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens "
                        "cadastradas para este Lote! Verifique!")},
        {"", 2, 1, 3,
         QStringLiteral("\"Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens "
                        "cadastradas para este Lote! Verifique!")},
        {"", 1, 1, 7,
         QStringLiteral("\"Operação não permitida! Quantidade de animais Pesadas(7) ultrapassou a quantidade "
                        "Recebida(6)!")},
        {"", 1, 1, 6, QString()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        sql("UPDATE vorta_pec.parametros SET tipificacao_mortos = 61, tipificacao_sequestro = 62");
        if (*caso.preparo)
            sql(caso.preparo);
        EXPECT_EQ(reclassificacao::ValidaMortos(73, 1, caso.viagem, caso.sequestro, caso.pesadas),
                  caso.mensagem);
    }
}

TEST_F(ReclassificacaoTest, TheCloseStampsTheLotOnceAndIsCommitted) {
    reclassificacao::EncerraLote(73, 1);
    EXPECT_EQ(sql("SELECT data_encerramento IS NOT NULL AND usuario_encerramento IS NOT NULL FROM "
                  "vorta_pec.lote_abate WHERE id_lote_abate = 73"),
              "t");
    const std::string data =
        sql("SELECT data_encerramento FROM vorta_pec.lote_abate WHERE id_lote_abate = 73");
    EXPECT_THROW(reclassificacao::EncerraLote(73, 1), std::exception);
    EXPECT_EQ(sql("SELECT data_encerramento FROM vorta_pec.lote_abate WHERE id_lote_abate = 73"), data);
}

} // namespace
