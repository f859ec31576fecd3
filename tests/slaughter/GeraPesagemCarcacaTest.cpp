/*
 * Drives the dialog that generates carcass weighings for a lot, against a real test database.
 * SetUp stores order 500 and lot 700 and hands the connection to the library; noGerador then opens
 * the dialog and runs a test's action inside it. Answers to the questions and scripted draws must
 * be in place before a button is clicked, because the click runs the whole process. Afterwards the
 * tests compare the messages shown with the rows stored. Undo, refusals and database errors go the
 * same way, mostly to show that nothing was written.
 */
#include "GeradorTeste.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/NumEdit.h"
#include "framework/Startup.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "runtime/Modulo.h"
#include "runtime/U_VORTA.h"
#include "slaughter/U_GeraPesagemCarcaca.h"

#include <QDateTimeEdit>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The trailing blank belongs to the text; concluido appends the number of rows right after it.
const char* const Concluido = "Processamento Concluído com Sucesso! ";
// What a run tells: success with the rows it made.
std::string concluido(int pesagens, const char* feito = "gerada") {
    return Concluido + std::to_string(pesagens) + (pesagens == 1 ? " pesagem " : " pesagens ") + feito +
           (pesagens == 1 ? "." : "s.");
}
const char* const Gerar = "Deseja Gerar Pesagens para o Lote selecionado?";
const char* const Substituir = "Já existem Pesagens para o Lote selecionado, deseja substituí-las?";
const char* const Excede = "Valor ultrapassa a Quantidade de Cabeças existente no Lote!";
// The weight comes in as finished text with a decimal comma, such as "420,0", and is the sum of
// both halves, not the average typed in.
std::string SemClasse(const std::string& peso, int especie = 1) {
    return "Não há Classificação de Pesagem ativa da Espécie " + std::to_string(especie) +
           " para uma carcaça de " + peso +
           " Kg (as duas meias carcaças). Ajuste a Média ou cadastre a classificação desse peso.";
}

// A buyer's session taken over by the library, with order 500 and its lot 700
// of 10 planned heads; weight classes of species 1 by 100 kg up to 400 kg.
class GeraPesagemCarcacaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The weighings below take their keys by hand, under the sequence's values.
        sql("ALTER SEQUENCE vorta_pec.sq_carcaca_pesagem RESTART WITH 1001");
        sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate)"
            " VALUES (500, 1, timestamp '2026-12-10 00:00:00')");
        sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, quantidade_prevista)"
            " VALUES (700, 500, 10)");
        // The classes meet without overlapping, 200 in the first and 200.001 in the second. Class
        // 14 covers the weights above 400 but is inactive, so a carcass of 420 kg finds no class.
        sql("INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial,"
            " peso_final, codigo_empresa, id_especie_gado, ativo) VALUES"
            " (11, 'ATE 200', 0, 200, 1, 1, 1), (12, '200 A 300', 200.001, 300, 1, 1, 1),"
            " (13, '300 A 400', 300.001, 400, 1, 1, 1), (14, 'INATIVA', 400.001, 999, 1, 1, 0)");
        // The role and the company are set on the dialog's own connection, after the data above
        // has gone in through testDb. The library takes that connection over last, once its module
        // is initialised.
        fixtures::exec(host.get(), "SET ROLE vorta_user");
        fixtures::exec(host.get(), "CALL vorta_pkg_vorta.set_empresa(1)");
        runtime::InicializaModulo(framework::startupForms(false));
        runtime::DBSync(nullptr, host.get(), nullptr);
    }
    // Runs before the members are destroyed, so the library lets go while the connection and the
    // database still exist.
    void TearDown() override { runtime::finalizeModule(); }

    std::string sql(const std::string& statement) { return testDb.sql(statement); }
    // A weighing already in the lot: from the scale ('B') or generated ('M').
    void pesagem(int id, int carcaca1, double peso2, int especie = 1, const std::string& origem = "B") {
        sql("INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado,"
            " carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem, id_qualidade_carcaca,"
            " id_tipificacao_gado, origem, modificado) VALUES (" +
            std::to_string(id) + ", 700, " + std::to_string(especie) + ", " + std::to_string(carcaca1) +
            ", 90, " + std::to_string(carcaca1 + 1) + ", " + std::to_string(peso2) + ", 11, 24, 54, '" +
            origem + "', 1)");
    }
    // The lot's weighings in key order, one text per row.
    std::vector<std::string> pesagens(const std::string& columns) {
        std::vector<std::string> rows;
        const std::string all = sql("SELECT string_agg(concat_ws('|', " + columns +
                                    "), ';' ORDER BY id_carcaca_pesagem) FROM vorta_pec.carcaca_pesagem"
                                    " WHERE id_lote_abate = 700");
        std::size_t start = 0;
        while (!all.empty()) {
            const std::size_t end = all.find(';', start);
            // When no further ';' is found, npos as the length takes the rest of the text.
            rows.push_back(all.substr(start, end == std::string::npos ? end : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return rows;
    }
    void noGerador(std::function<void(TF_GeraPesagemCarcaca&)> action, std::int64_t empresa = 1) {
        // The qualified name is needed; without it the member would call itself.
        romaneio_teste::noGerador(*screen.seam, std::move(action), empresa);
    }
    // Fills the parameters and runs Executa with the answers to its questions.
    static void executa(TF_GeraPesagemCarcaca& f, double cabecas, double media, double especie) {
        f.NumEdit1->setValue(db::Decimal::fromDouble(cabecas));
        f.NumEdit2->setValue(db::Decimal::fromDouble(media));
        f.NumEdit3->setValue(db::Decimal::fromDouble(especie));
        f.B_Sair->click();
    }
    // Every draw returns the next of the values, the last repeating; the
    // ranges asked for are kept.
    void sorteios(TF_GeraPesagemCarcaca& f, std::vector<int> valores) {
        f.Random = [this, valores = std::move(valores)](int n) {
            faixas.push_back(n);
            const std::size_t i = std::min(faixas.size() - 1, valores.size() - 1);
            return valores[i];
        };
    }
    std::vector<std::string> mensagens() const {
        std::vector<std::string> texts;
        for (const ui::Message& m : screen.seam->messages())
            texts.push_back(m.text.toStdString());
        return texts;
    }
    void answer(int r) { screen.seam->answer(r); }

    // Members are destroyed in reverse order, so the connection is gone before the database it
    // came from.
    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::vector<int> faixas;
};

TEST(ArredondaMeioQuilo, RoundsUpToTheNextHalfKilogram) {
    // Whole and half kilograms stay as they are, and anything above moves up: 80.01 becomes 80.5
    // and 80.51 becomes 81. The sum 98.76 + 0.24 is there because binary fractions can miss 99 by
    // a hair, which must not turn it into 99.5.
    const std::pair<double, double> casos[] = {{80.3, 80.5},  {80.5, 80.5}, {80.7, 81},        {81, 81},
                                               {80.01, 80.5}, {80.51, 81},  {98.76 + 0.24, 99}};
    for (const auto& [peso, esperado] : casos)
        EXPECT_EQ(TF_GeraPesagemCarcaca::ArredondaMeioQuilo(peso), esperado) << peso;
}

TEST_F(GeraPesagemCarcacaTest, ShowsTheLotAndItsOrderAndProposesThePlannedHeads) {
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Gera Pesagem das Carcaças"));
        EXPECT_EQ(f.B_Sair->text(), QStringLiteral("&Executa"));
        EXPECT_EQ(f.DBText2->text(), QStringLiteral("500"));
        EXPECT_EQ(f.DBText4->text(), QStringLiteral("700"));
        EXPECT_EQ(f.NumEdit1->Value(), 10);
        EXPECT_TRUE(f.SpeedButton2->isEnabled());
        f.NumEdit3->setValue(2);
        // The exit handler is called directly, so the test does not depend on focus moving. An
        // unknown code such as 99 must clear the name left by the species before it.
        f.NumEdit3Exit();
        EXPECT_EQ(f.Label9->text(), QStringLiteral("Vaca Gorda"));
        f.NumEdit3->setValue(99);
        f.NumEdit3Exit();
        EXPECT_EQ(f.Label9->text(), QString());
    });
}

TEST_F(GeraPesagemCarcacaTest, F3OpensTheSpeciesLookupAndCancellingKeepsTheCode) {
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        f.NumEdit3->setValue(2);
        // The reply has to be set before the key, because the lookup is modal and returns only
        // once it is closed.
        screen.seam->whileModal([](QDialog&) { return ui::mrCancel; });
        int key = Qt::Key_F3;
        f.NumEdit3KeyDown(key);
        EXPECT_EQ(f.NumEdit3->Value(), 2);
    });
    // The dialog itself is the first modal form and the lookup the second.
    ASSERT_EQ(screen.seam->modalForms().size(), 2u);
    EXPECT_EQ(screen.seam->modalForms()[1], QStringLiteral("F_PesquisaGlobal5"));
}

struct ParametroCase {
    const char* name;
    double cabecas, media, especie;
};

class ParametrosTest : public GeraPesagemCarcacaTest, public ::testing::WithParamInterface<ParametroCase> {};

// Zero stands for a missing value. The error is the only message, so the check comes before the
// question whether to generate, and the lot keeps its empty start date.
TEST_P(ParametrosTest, AMissingParameterStopsBeforeAnythingIsWritten) {
    const ParametroCase& c = GetParam();
    noGerador([&](TF_GeraPesagemCarcaca& f) { executa(f, c.cabecas, c.media, c.especie); });
    EXPECT_EQ(mensagens(), std::vector<std::string>{"É necessário informar os parâmetros!"});
    EXPECT_EQ(screen.seam->messages()[0].type, ui::MsgType::Error);
    EXPECT_TRUE(pesagens("id_carcaca_pesagem").empty());
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.lote_abate WHERE data_inicio IS NULL"), "1");
}

INSTANTIATE_TEST_SUITE_P(Faltando, ParametrosTest,
                         ::testing::Values(ParametroCase{"cabecas", 0, 100, 1},
                                           ParametroCase{"media", 5, 0, 1},
                                           ParametroCase{"especie", 5, 100, 0}),
                         [](const auto& caso) { return std::string(caso.param.name); });

TEST_F(GeraPesagemCarcacaTest, OneHeadWeighsTheAverageOnBothSidesAndStartsTheLot) {
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        // The script is set only so that an unexpected draw would show up in faixas.
        sorteios(f, {0});
        f.VuviveDateTimeEdit1->setDateTime(QDateTime(QDate(2026, 12, 11), QTime(6, 30)));
        answer(ui::mrYes);
        executa(f, 1, 125.25, 1);
    });
    EXPECT_TRUE(faixas.empty()) << "nothing is drawn for one head";
    EXPECT_EQ(mensagens(), (std::vector<std::string>{Gerar, concluido(1)}));
    // The average is stored as typed: 125.250 is not raised to 125.5 as a drawn weight would be.
    // The sum of 250.5 kg falls in class 12.
    EXPECT_EQ(pesagens("carcaca1, carcaca2, peso1, peso2, id_classificacao_pesagem, id_qualidade_carcaca,"
                       " id_tipificacao_gado, id_especie_gado, origem, modificado"),
              std::vector<std::string>{"1|2|125.250|125.250|12|24|54|1|M|0"});
    // The start of the lot is the time entered in the dialog, not the time of the run.
    EXPECT_EQ(sql("SELECT data_inicio FROM vorta_pec.lote_abate"), "2026-12-11 06:30:00");
}

TEST_F(GeraPesagemCarcacaTest, HalvesAreDrawnAroundTheAverageAndRoundedUpToHalfKilograms) {
    // Average 100: the first half is 80 + draw / 10, the second that plus
    // draw / 100 of its whole part.
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        // The second head draws 5 and 20: 80.5, then 80.5 + 0.20 = 80.7, stored as 81. The fifth
        // draws 359 and 50: 115.9, stored as 116, then 115.9 + 0.50 = 116.4, stored as 116.5.
        // Rounding comes last, since the second half starts from 115.9 and its range is 115, not
        // 116.
        sorteios(f, {3, 0, 5, 20, 7, 30, 10, 0, 359, 50});
        answer(ui::mrYes);
        executa(f, 5, 100, 1);
    });
    EXPECT_EQ(faixas, (std::vector<int>{360, 80, 360, 80, 360, 80, 360, 81, 360, 115}));
    EXPECT_EQ(
        pesagens("carcaca1, carcaca2, peso1, peso2, id_classificacao_pesagem"),
        (std::vector<std::string>{"1|2|80.500|80.500|11", "3|4|80.500|81.000|11", "5|6|81.000|81.000|11",
                                  "7|8|81.000|81.000|11", "9|10|116.000|116.500|12"}));
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.carcaca_pesagem WHERE id_qualidade_carcaca = 24"), "4")
        << "a share of 30 % of 5 heads is one carcass";
}

TEST_F(GeraPesagemCarcacaTest, ASumWithoutAnActiveClassIsRefusedAtTheAverage) {
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        answer(ui::mrYes);
        // Both halves weigh 210, and the sum of 420 is covered by the inactive class only. The
        // weight is known after the question has been answered, so the refusal follows Gerar in
        // the messages.
        executa(f, 1, 210, 1);
        EXPECT_EQ(f.focusWidget(), f.NumEdit2);
    });
    EXPECT_EQ(mensagens(), (std::vector<std::string>{Gerar, SemClasse("420,0")}));
    EXPECT_TRUE(pesagens("id_carcaca_pesagem").empty());
}

TEST_F(GeraPesagemCarcacaTest, TheLightestThirtyPercentGetTheOtherQualitiesTheLastRepeating) {
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        // Draws 0..9 for the first halves: heads get lighter in order.
        std::vector<int> v;
        // The first halves come out as 89, 88 and so on down to 80, so the last three heads are
        // the lightest 30 % of ten. The lightest, carcass 19, gets quality 25 and the next 26,
        // which then repeats for the third.
        for (int i = 9; i >= 0; --i) {
            v.push_back(i * 10);
            v.push_back(0);
        }
        sorteios(f, v);
        answer(ui::mrYes);
        executa(f, 10, 100, 1);
    });
    EXPECT_EQ(pesagens("carcaca1, id_qualidade_carcaca, id_tipificacao_gado"),
              (std::vector<std::string>{"1|24|54", "3|24|54", "5|24|54", "7|24|54", "9|24|54", "11|24|54",
                                        "13|24|54", "15|26|54", "17|26|54", "19|25|54"}));
}

TEST_F(GeraPesagemCarcacaTest, ThreeHeadsSpreadNoQuality) {
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        sorteios(f, {0});
        answer(ui::mrYes);
        executa(f, 3, 100, 1);
    });
    // 30 % of three heads is 0.9, which is cut down to none.
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.carcaca_pesagem WHERE id_qualidade_carcaca = 24"), "3");
}

TEST_F(GeraPesagemCarcacaTest, AddingContinuesAfterTheHighestCarcassNumber) {
    // SetUp has classes for species 1 only, so species 2 needs one of its own before a run can
    // succeed.
    sql("INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial,"
        " peso_final, codigo_empresa, id_especie_gado, ativo) VALUES (15, 'VACA', 0, 999, 1, 2, 1)");
    // The existing weighing uses the numbers 40 and 41, so the run must go on at 42, even though
    // it is for another species.
    pesagem(1, 40, 90);
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        sorteios(f, {0});
        answer(ui::mrYes);
        // No to the replace question means adding to the rows already there; it does not stop the
        // run.
        answer(ui::mrNo);
        executa(f, 2, 100, 2);
        EXPECT_TRUE(f.SpeedButton2->isEnabled());
    });
    EXPECT_EQ(mensagens(), (std::vector<std::string>{Gerar, Substituir, concluido(2)}));
    EXPECT_EQ(pesagens("id_carcaca_pesagem > 1000, carcaca1, carcaca2, id_especie_gado"),
              (std::vector<std::string>{"f|40|41|1", "t|42|43|2", "t|44|45|2"}));
}

TEST_F(GeraPesagemCarcacaTest, ReplacingOverwritesTheRowsFromTheFirstAndAddsWhatIsMissing) {
    pesagem(5, 7, 90);
    pesagem(6, 9, 95);
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        sorteios(f, {0});
        answer(ui::mrYes);
        answer(ui::mrYes);
        executa(f, 3, 100, 1);
    });
    EXPECT_EQ(mensagens(), (std::vector<std::string>{Gerar, Substituir, concluido(3)}));
    // Replaced rows keep their key, their carcass numbers and their origin 'B'; the weights change
    // and modificado goes back to 0. Only the third head is a new row, marked 'M' and numbered on
    // from 10.
    EXPECT_EQ(pesagens("id_carcaca_pesagem > 1000, carcaca1, carcaca2, peso1, peso2, origem, modificado"),
              (std::vector<std::string>{"f|7|8|80.000|80.000|B|0", "f|9|10|80.000|80.000|B|0",
                                        "t|11|12|80.000|80.000|M|0"}));
}

struct ExcedeCase {
    const char* name;
    int existentes;
    int cabecas;
    int substitui; // answer to the replace question; 0 none asked
};

class ExcedeTest : public GeraPesagemCarcacaTest, public ::testing::WithParamInterface<ExcedeCase> {};

TEST_P(ExcedeTest, MoreHeadsThanTheLotPlansAreRefusedAndTheLotIsNotStarted) {
    const ExcedeCase& c = GetParam();
    // Carcass numbers go up in pairs, 1 and 2, 3 and 4, so the rows do not share one.
    for (int i = 0; i < c.existentes; ++i)
        pesagem(i + 1, 2 * i + 1, 90);
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        answer(ui::mrYes);
        // An answer is queued only where the question is expected, so that none is left over.
        if (c.substitui)
            answer(c.substitui);
        executa(f, c.cabecas, 100, 1);
        EXPECT_EQ(f.NumEdit1->Value(), c.cabecas);
    });
    std::vector<std::string> esperadas{Gerar};
    if (c.substitui)
        esperadas.push_back(Substituir);
    esperadas.push_back(Excede);
    EXPECT_EQ(mensagens(), esperadas);
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.carcaca_pesagem"), std::to_string(c.existentes));
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.lote_abate WHERE data_inicio IS NOT NULL"), "0");
}

// The lot plans 10 heads: 11 in an empty lot is one too many, and so is adding 7 to the 4 already
// there.
INSTANTIATE_TEST_SUITE_P(Cabecas, ExcedeTest,
                         ::testing::Values(ExcedeCase{"novo", 0, 11, 0},
                                           ExcedeCase{"somando", 4, 7, ui::mrNo},
                                           ExcedeCase{"substituindo", 4, 8, ui::mrYes}),
                         [](const auto& caso) { return std::string(caso.param.name); });

TEST_F(GeraPesagemCarcacaTest, ADatabaseErrorReachesTheErrorFormAndWritesNothingOfTheRun) {
    // The trigger fails on carcass 3, the second head, so the first has already been inserted when
    // the error comes. Finding no rows and no start date afterwards shows that the whole run is
    // rolled back together.
    sql("CREATE FUNCTION vorta_pec.recusa_pesagem() RETURNS trigger LANGUAGE plpgsql AS $$"
        " BEGIN IF NEW.carcaca1 = 3 THEN RAISE EXCEPTION 'balanca fora'; END IF; RETURN NEW; END $$");
    sql("CREATE TRIGGER recusa BEFORE INSERT ON vorta_pec.carcaca_pesagem"
        " FOR EACH ROW EXECUTE FUNCTION vorta_pec.recusa_pesagem()");
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        sorteios(f, {0});
        answer(ui::mrYes);
        executa(f, 3, 100, 1);
    });
    EXPECT_TRUE(pesagens("carcaca1").empty());
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.lote_abate WHERE data_inicio IS NULL"), "1");
    EXPECT_EQ(mensagens(), std::vector<std::string>{Gerar}) << "never reported as done";
    const auto& formas = screen.seam->modalForms();
    EXPECT_EQ(std::count(formas.begin(), formas.end(), QStringLiteral("F_Erro")), 1);
}

TEST_F(GeraPesagemCarcacaTest, NoToTheFirstQuestionWritesNothing) {
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        answer(ui::mrNo);
        executa(f, 2, 100, 1);
    });
    EXPECT_EQ(mensagens(), std::vector<std::string>{Gerar});
    EXPECT_TRUE(pesagens("id_carcaca_pesagem").empty());
}

// Undo takes back generated rows only: a scale's weighing of the species stays.
TEST_F(GeraPesagemCarcacaTest, UndoDeletesTheNewestGeneratedRowsOfTheSpeciesOnly) {
    // Rows 1, 3 and 4 are generated and of species 1. Row 2 belongs to another species and row 5,
    // the newest, comes from the scale. Undoing two heads therefore removes 4 and 3.
    pesagem(1, 1, 90, 1, "M");
    pesagem(2, 3, 90, 2, "M");
    pesagem(3, 5, 90, 1, "M");
    pesagem(4, 7, 90, 1, "M");
    pesagem(5, 9, 90, 1);
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        f.NumEdit3->setValue(1);
        f.NumEdit1->setValue(2);
        // Refusing the question leaves the button enabled for a second try; only the undo that
        // goes through disables it.
        answer(ui::mrNo);
        f.SpeedButton2->click();
        EXPECT_TRUE(f.SpeedButton2->isEnabled());
        answer(ui::mrYes);
        f.SpeedButton2->click();
        EXPECT_FALSE(f.SpeedButton2->isEnabled());
    });
    EXPECT_EQ(pesagens("id_carcaca_pesagem"), (std::vector<std::string>{"1", "2", "5"}));
    EXPECT_EQ(mensagens(),
              (std::vector<std::string>{"Deseja Desfazer o Processo? ", "Deseja Desfazer o Processo? ",
                                        concluido(2, "excluída")}));
}

TEST_F(GeraPesagemCarcacaTest, UndoWithMoreHeadsThanRowsDeletesThemAll) {
    pesagem(1, 1, 90, 1, "M");
    pesagem(2, 3, 90, 2, "M");
    pesagem(3, 5, 90, 1);
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        f.NumEdit3->setValue(1);
        // Nine heads are asked for and one row qualifies. The surplus is no error, and it does not
        // spill over to the other species or to the scale's row.
        f.NumEdit1->setValue(9);
        answer(ui::mrYes);
        f.SpeedButton2->click();
    });
    EXPECT_EQ(pesagens("id_carcaca_pesagem"), (std::vector<std::string>{"2", "3"}));
}

// The quality spread of a run changes only the weighings that run wrote:
// lighter scale weighings of the lot keep their quality.
TEST_F(GeraPesagemCarcacaTest, TheQualitySpreadTouchesOnlyThisRunsWeighings) {
    // Three weighings and ten new heads make 13, more than the 10 planned in SetUp.
    sql("UPDATE vorta_pec.lote_abate SET quantidade_prevista = 20");
    // At 130 to 132 kg these are lighter than anything the run can draw, which starts at 80 for
    // each half. A spread over the whole lot would pick exactly these three.
    pesagem(1, 1, 40);
    pesagem(2, 3, 41);
    pesagem(3, 5, 42);
    // The draws are not scripted here, so the checks count rows and do not name them.
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        answer(ui::mrYes);
        answer(ui::mrNo);
        executa(f, 10, 100, 1);
    });
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.carcaca_pesagem WHERE id_qualidade_carcaca <> 24"), "3");
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.carcaca_pesagem WHERE id_qualidade_carcaca <> 24"
                  " AND origem = 'M'"),
              "3");
    EXPECT_EQ(sql("SELECT string_agg(id_qualidade_carcaca::text, ',' ORDER BY id_carcaca_pesagem)"
                  " FROM vorta_pec.carcaca_pesagem WHERE origem = 'B'"),
              "24,24,24");
}

// Overlapping classes of two companies: the order's company's class, the
// lowest first; none of that company fits: refused, nothing written.
TEST_F(GeraPesagemCarcacaTest, TheWeightClassIsTheOrdersCompanys) {
    // A carcass of 125 + 125 = 250 kg fits both classes of company 2. Class 21 begins at 100 and
    // class 22 at 240, so 21 is taken although 22 is the closer fit.
    sql("INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial,"
        " peso_final, codigo_empresa, id_especie_gado, ativo) VALUES"
        " (21, 'EMPRESA 2 LARGA', 100, 500, 2, 1, 1),"
        " (22, 'EMPRESA 2 ESTREITA', 240, 260, 2, 1, 1)");
    const std::pair<std::int64_t, const char*> casos[] = {{1, "12"}, {2, "21"}, {3, ""}};
    for (const auto& [empresa, classe] : casos) {
        SCOPED_TRACE(empresa);
        // Without this the second pass would find a weighing in the lot and ask whether to replace
        // it.
        sql("DELETE FROM vorta_pec.carcaca_pesagem");
        noGerador(
            [&](TF_GeraPesagemCarcaca& f) {
                answer(ui::mrYes);
                executa(f, 1, 125, 1);
            },
            empresa);
        EXPECT_EQ(pesagens("id_classificacao_pesagem"),
                  *classe ? std::vector<std::string>{classe} : std::vector<std::string>{});
    }
}

// Bad parameters are refused at their field in the screen's words, before
// any question when they can be, with nothing stored (the lot keeps no start
// date) and the dialog still leaves.
TEST_F(GeraPesagemCarcacaTest, BadParametersAreRefusedAtTheirFieldsAndNothingIsStored) {
    // One generated row has to exist: it makes the replace question appear, and it gives undo
    // something it could wrongly delete.
    pesagem(1, 40, 90, 1, "M");
    // Whole rows are taken as JSON, so a change in any column of the lot or its weighings shows
    // up.
    const auto guardado = [this] {
        return sql("SELECT row_to_json(l)::text FROM vorta_pec.lote_abate l") + "\n" +
               sql("SELECT string_agg(row_to_json(c)::text, '|' ORDER BY id_carcaca_pesagem)"
                   " FROM vorta_pec.carcaca_pesagem c");
    };
    const std::string antes = guardado();
    struct Caso {
        const char* nome;
        double cabecas, media, especie;
        std::vector<std::string> mensagens;
        const char* campo;
        bool desfazer = false;
    };
    const std::string cabecas = "Atenção! O campo \"Quantidade Cabeças\" deve ser maior que zero.";
    const std::string especie = "Atenção! O código 99 informado no campo \"Espécie\" não está cadastrado.";
    const Caso casos[] = {
        {"negative heads", -5, 100, 1, {cabecas}, "NumEdit1"},
        {"no heads", 0, 100, 1, {"É necessário informar os parâmetros!"}, "NumEdit1"},
        {"unknown species", 2, 100, 99, {especie}, "NumEdit3"},
        {"negative average", 2, -100, 1, {"Atenção! O campo \"Média\" deve ser maior que zero."}, "NumEdit2"},
        {"average without a class", 2, 300, 1, {Gerar, Substituir, SemClasse("480,0")}, "NumEdit2"},
        {"undo with negative heads", -5, 0, 1, {cabecas}, "NumEdit1", true},
        {"undo of an unknown species", 2, 0, 99, {especie}, "NumEdit3", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Most cases are refused before a question is asked and leave their queued answers behind,
        // which the next case would otherwise use up.
        screen.seam->dropUnusedAnswers();
        // The messages pile up over the cases, so the count before the run marks where this case's
        // own begin.
        const std::size_t antesMensagens = mensagens().size();
        noGerador([&](TF_GeraPesagemCarcaca& f) {
            sorteios(f, {0});
            answer(ui::mrYes);
            answer(ui::mrNo);
            if (caso.desfazer) {
                f.NumEdit1->setValue(db::Decimal::fromDouble(caso.cabecas));
                f.NumEdit3->setValue(db::Decimal::fromDouble(caso.especie));
                f.SpeedButton2->click();
            } else {
                executa(f, caso.cabecas, caso.media, caso.especie);
            }
            // A fatal assertion leaves only the lambda; the checks after noGerador still run.
            ASSERT_NE(f.focusWidget(), nullptr);
            EXPECT_EQ(f.focusWidget()->objectName().toStdString(), caso.campo);
            f.SpeedButton1->click();
            EXPECT_FALSE(f.isVisible());
        });
        const std::vector<std::string> todas = mensagens();
        EXPECT_EQ(std::vector<std::string>(todas.begin() + static_cast<std::ptrdiff_t>(antesMensagens),
                                           todas.end()),
                  caso.mensagens);
        EXPECT_EQ(guardado(), antes);
    }
    screen.seam->dropUnusedAnswers();
}

// Success is told with the rows made, or what undo found nothing to do.
TEST_F(GeraPesagemCarcacaTest, UndoOfASpeciesWithoutRowsSaysSo) {
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        f.NumEdit3->setValue(2);
        f.NumEdit1->setValue(3);
        answer(ui::mrYes);
        f.SpeedButton2->click();
    });
    // The question comes first, and only then is it found that species 2 has no generated rows.
    EXPECT_EQ(mensagens(),
              (std::vector<std::string>{"Deseja Desfazer o Processo? ",
                                        "Nenhuma pesagem gerada da Espécie 2 neste lote: nada foi "
                                        "desfeito."}));
}

TEST_F(GeraPesagemCarcacaTest, LeavingTheHeadsAboveThePlannedOnesWarns) {
    noGerador([&](TF_GeraPesagemCarcaca& f) {
        // Ten equals the planned number and passes in silence; eleven warns, but the value stays
        // in the field. Leaving the field is not refused; the run is.
        f.NumEdit1->setValue(10);
        f.NumEdit1Exit();
        f.NumEdit1->setValue(11);
        f.NumEdit1Exit();
        EXPECT_EQ(f.NumEdit1->Value(), 11);
    });
    EXPECT_EQ(mensagens(), std::vector<std::string>{Excede});
}

} // namespace
