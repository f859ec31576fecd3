/*
 * Tests how the weighed carcasses of a lot are reclassified and how the lot is closed, first by
 * calling the library functions directly and then through the dialogs. Each fixture layer extends
 * carrega() with more rows, and helpers such as carcaca() and encerramento() fold the stored state
 * into one string to compare. Dialog tests pass their action to naReclassificacao(), which opens
 * the order, focuses lot 73 and runs the action while the dialog is up. Tests that loop over cases
 * share one data load, so they reset the columns a previous case may have changed.
 */
#include "OrdemCompraDetalheTest.h"

#include "platform/db/Error.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/LookupColumn.h"
#include "purchasing/ReclassificacaoPesagens.h"
#include "purchasing/U_LoteAbateQuantidadeMortos.h"
#include "purchasing/U_ReclassificacaoPesagens.h"

#include <QApplication>
#include <QComboBox>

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

// Adds the weighed lot to the order data of the base fixture. Carcass 32 starts in class 21
// although its 280 kg belong to class 22, so a correct run has to move it. Classes 23 (inactive)
// and 25 (company 2) span 0 to 1000 and would accept all three weights if the active or company
// condition were lost.
class ReclassificacaoTest : public OrdemCompraDetalheTest {
protected:
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        testDb.sql(Pesagens);
    }
    std::string carcaca(int id) {
        // Joins twelve values: species, class, typification, quality, band B typification and
        // quality and the modified flag of the carcass, then species, typification, quality and
        // the two band B values of its slaughter record. concat_ws skips nulls, so the band B
        // columns become '-' to keep their positions. "1/21/60/71/-/-/1/1/60/71/-/-" reads as
        // species 1, class 21, typification 60, quality 71, no band B, modified, and the same
        // choices in the slaughter record.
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
    // The items passed below carry no class, so the second value of each string is derived: 200 kg
    // falls in 21 (0 to 250), 280 kg in 22 (250.001 to 400), and 500 kg as species 2 in 24 (0 to
    // 600). The order of the cases matters: the first pass stores 61/71 in band B, so the dashes
    // of the second prove that stored values are erased.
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
        // Each item is the carcass, its species, typification and quality, then the band B pair.
        // Both passes send the same band B pair, so only the flag decides whether it is kept.
        reclassificacao::GravaReclassificacao(
            {{31, 1, 60, 70, 61, 71}, {32, 1, 60, 70, 61, 71}, {33, 2, 60, 70, 61, 71}}, caso.bandaB, 1);
        EXPECT_EQ(carcaca(31), caso.esperado[0]);
        EXPECT_EQ(carcaca(32), caso.esperado[1]);
        EXPECT_EQ(carcaca(33), caso.esperado[2]);
    }
}

TEST_F(ReclassificacaoTest, ACarcassOutsideEveryClassStopsThereAndTheOnesBeforeKeepTheirChange) {
    // Taken before the call, so that the failing carcass can be compared with its complete earlier
    // state.
    const std::string antes = carcaca(33);
    try {
        // carcass 33 weighs 500 kg: no active class of species 1 holds it
        reclassificacao::GravaReclassificacao(
            {{31, 1, 60, 71, {}, {}}, {33, 1, 60, 71, {}, {}}, {32, 1, 60, 71, {}, {}}}, false, 1);
        FAIL() << "no class for 500 kg";
    } catch (const std::exception& e) {
        // The text is compared whole, including the weight with its three decimals and the species
        // as number and name.
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral(
                      "Atenção! Classificação Pesagem não localizada! Espécie: 1-Boi Gordo Peso: 500.000 "
                      "Empresa: 1"));
    }
    EXPECT_EQ(carcaca(31), "1/21/60/71/-/-/1/1/60/71/-/-");
    EXPECT_EQ(carcaca(33), antes);
    // Carcass 32 has a fitting class for its 280 kg, so a flag still at 0 can only mean that it
    // was not reached.
    EXPECT_EQ(sql("SELECT modificado FROM vorta_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 32"), "0");
}

// The dead counts typed at the close (in transit, in sequestration, weighed)
// against lot 73's weighings (one of each dead typification) and its six
// received heads: the checks in their order, and the counts that pass.
struct CasoMortos {
    // SQL run before the check to alter the parameters; an empty string means none is needed.
    const char* preparo;
    // The rows are filled by position: dead in transit, dead in sequestration, then heads weighed.
    std::int64_t viagem, sequestro, pesadas;
    // The exact refusal expected; an empty string means that the counts pass.
    QString mensagem;
};
// Several rows break two rules at once, which fixes the order of the checks. With both parameters
// at 0 the transit message comes first; with counts 0 and 0 against one weighing of each kind, the
// sequestration message wins. The received heads are 3 + 2 live plus 1 dead, so 7 weighed is
// refused and 6 is the highest that passes. That 6 also passes with just three weighings stored,
// so the weighed count is held against the received heads, not the weighings.
const std::vector<CasoMortos> CasosMortos{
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

TEST_F(ReclassificacaoTest, TheDeadCountsAreCheckedInOrder) {
    for (const CasoMortos& caso : CasosMortos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        // Restores both typifications, since the first two cases overwrite them and would
        // otherwise decide the outcome of the later ones.
        sql("UPDATE vorta_pec.parametros SET tipificacao_mortos = 61, tipificacao_sequestro = 62");
        // Tests the first character, which is the terminator when there is no statement to run.
        if (*caso.preparo)
            sql(caso.preparo);
        // A refusal comes back as the returned text, not as an exception, so one comparison covers
        // the refused and the accepted cases.
        EXPECT_EQ(reclassificacao::ValidaMortos(73, 1, caso.viagem, caso.sequestro, caso.pesadas),
                  caso.mensagem);
    }
}

TEST_F(ReclassificacaoTest, TheCloseStampsTheLotOnceAndIsCommitted) {
    reclassificacao::EncerraLote(73, 1);
    EXPECT_EQ(sql("SELECT data_encerramento IS NOT NULL AND usuario_encerramento IS NOT NULL FROM "
                  "vorta_pec.lote_abate WHERE id_lote_abate = 73"),
              "t");
    // Read between the two calls: if the second close stamped the lot again before failing, the
    // value would differ from this one.
    const std::string data =
        sql("SELECT data_encerramento FROM vorta_pec.lote_abate WHERE id_lote_abate = 73");
    // A lot that is already closed is refused with an exception, unlike the counts above, which
    // are refused with a returned message.
    EXPECT_THROW(reclassificacao::EncerraLote(73, 1), std::exception);
    EXPECT_EQ(sql("SELECT data_encerramento FROM vorta_pec.lote_abate WHERE id_lote_abate = 73"), data);
}

// --- the dialogs ---------------------------------------------------------------------------

using Reclassificacao = TF_ReclassificacaoPesagens;
using Mortos = TF_LoteAbateQuantidadeMortos;

// Adds the helpers that operate the dialogs as a user would. Grid rows are numbered from 0 in
// slaughter order, so with the seeded sequence rows 0, 1 and 2 are carcasses 31, 32 and 33.
class ReclassificacaoDialogoTest : public ReclassificacaoTest {
protected:
    // Every carcass of good quality.
    void carrega() override {
        ReclassificacaoTest::carrega();
        // The seed fills the quality of band B only. Quality A is a required cell in the grid, so
        // both tables get 70 as a valid starting value.
        testDb.sql("UPDATE vorta_pec.carcaca_pesagem SET id_qualidade_carcaca = 70; "
                   "UPDATE vorta_pec.registro_abate SET id_qualidade = 70");
    }
    // Runs the action on the reclassification of lot 73, opened from order
    // 900's lots tab by "Alterar Classificação".
    void naReclassificacao(const std::function<void(Reclassificacao&)>& action) {
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet12);
            // The dialog works on the focused lot, so the row is located before the button is
            // used. A failed assertion here returns from the lambda alone: the action is then
            // never run and the edit of the order is not cancelled.
            ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {73}));
            ASSERT_TRUE(d.lotes().SpeedButton4->isEnabled());
            // Registered ahead of the click, because the click does not return until the modal
            // dialog has ended.
            screen.seam->whileModal([&](QDialog& dialogo) {
                EXPECT_EQ(F_ReclassificacaoPesagens.data(), &dialogo);
                action(static_cast<Reclassificacao&>(dialogo));
                return ui::mrCancel;
            });
            d.lotes().SpeedButton4->click();
            ordens().cancel();
        });
        // The global pointer must be cleared once the dialog is gone, so a later opening cannot
        // meet a stale form.
        EXPECT_EQ(F_ReclassificacaoPesagens.data(), nullptr) << "freed after use";
    }
    static std::vector<std::int64_t> carcacas(Reclassificacao& r) {
        std::vector<std::int64_t> ids;
        // Walks the dataset itself and leaves it past the last row, so a caller that reads fields
        // afterwards must call first() or locate a row.
        for (r.Q_Pesagens->first(); !r.Q_Pesagens->eof(); r.Q_Pesagens->next())
            ids.push_back(r.Q_Pesagens->field(u"ID_CARCACA_PESAGEM").asInteger());
        return ids;
    }
    // Picks the value in the grid's cell as the user would: through the
    // column's list.
    static void escolhe(Reclassificacao& r, int linha, int coluna, const QString& texto) {
        ui::DataTable& t = r.CXG_PesagensDBTableView1->table();
        const QModelIndex i = t.model()->index(linha, coluna);
        t.setCurrentIndex(i);
        // Opening the cell's editor creates the combo box as a child of the viewport, which is
        // where the next line looks for it.
        t.edit(i);
        auto* combo = t.viewport()->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        const int item = combo->findText(texto);
        // findText gives -1 for a text not in the list, so a wrong label fails here and does not
        // clear the selection.
        ASSERT_GE(item, 0) << texto.toStdString();
        combo->setCurrentIndex(item);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is raised by hand.
        emit combo->activated(item);
        // Item views dispose of a closed editor with deleteLater. Flushing those deletions now
        // keeps the next call from finding the old combo box.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QString celula(Reclassificacao& r, int linha, int coluna) {
        ui::DataTable& t = r.CXG_PesagensDBTableView1->table();
        // The cast is unchecked, so this may be asked only for columns that have a lookup list.
        auto* lista = static_cast<ui::LookupColumnDelegate*>(t.itemDelegateForColumn(coluna));
        // Takes the stored value by row number and turns it into the text that the column shows,
        // for example 62 into "MORTO SEQUESTRO".
        return lista->textOf(
            r.Q_Pesagens->valueAt(linha, r.CXG_PesagensDBTableView1->fieldOf(coluna)->index()));
    }
    std::string encerramento() {
        // Gives closing year, dead in transit and dead in sequestration, as in "-/-/-" for an open
        // lot without counts. Joining with || turns the whole result null if one part is null,
        // hence a coalesce on each.
        return sql(
            "SELECT coalesce(to_char(data_encerramento, 'YYYY'), '-') || '/' || "
            "coalesce(qtde_mortos_viagem::text, '-') || '/' || coalesce(qtde_mortos_sequestro::text, '-') "
            "FROM vorta_pec.lote_abate WHERE id_lote_abate = 73");
    }
    // Asks the database for the year, so the expected value does not depend on the clock of the
    // test process.
    std::string ano() { return sql("SELECT to_char(current_date, 'YYYY')"); }
};

TEST_F(ReclassificacaoDialogoTest, ListsTheLotsCarcassesBySlaughterSequenceWithBandBByParameter) {
    // Turns the sequences 1, 2, 3 into 3, 2, 1. The expected order 33, 32, 31 is then the reverse
    // of the key order, and a list sorted by key would fail.
    sql("UPDATE vorta_pec.registro_abate SET sequencia_abate = 4 - sequencia_abate");
    for (const int bandas : {0, 1}) {
        SCOPED_TRACE(bandas);
        // Set before the dialog is opened, and each pass opens a new one, so the band B columns
        // are checked against the current parameter.
        sql("UPDATE vorta_pec.parametros SET utiliza_desclassificacao_banda = " + std::to_string(bandas));
        naReclassificacao([&](Reclassificacao& r) {
            EXPECT_EQ(r.windowTitle(), "Reclassificação Pesagens");
            EXPECT_EQ(carcacas(r), (std::vector<std::int64_t>{33, 32, 31}));
            ui::CxGridTableView& v = *r.CXG_PesagensDBTableView1;
            EXPECT_EQ(v.isColumnShown(Reclassificacao::TipificacaoB), bandas == 1);
            EXPECT_EQ(v.isColumnShown(Reclassificacao::QualidadeB), bandas == 1);
            EXPECT_TRUE(v.isColumnShown(Reclassificacao::TipificacaoA));
            EXPECT_EQ(celula(r, 0, Reclassificacao::Especie), "Boi Gordo");
            EXPECT_EQ(celula(r, 0, Reclassificacao::TipificacaoA), "MORTO SEQUESTRO");
            EXPECT_EQ(celula(r, 0, Reclassificacao::Classificacao), "PESADO");
            // carcacas() left the dataset at its end, so it is brought back to a row before the
            // fields are read.
            r.Q_Pesagens->first();
            // These are totals of the lot carried on the row, not values of one carcass: three
            // weighed, one dead in transit (carcass 32), and 250 + 250 = 500 kg dead in
            // sequestration (carcass 33).
            EXPECT_EQ(r.Q_Pesagens->field(u"PESADAS").asInteger(), 3);
            EXPECT_EQ(r.Q_Pesagens->field(u"QUANTIDADE_MORTOS_VIAGEM").asInteger(), 1);
            EXPECT_EQ(r.Q_Pesagens->field(u"PESO_MORTOS_SEQUESTRO").asDecimal().toString(), "500.000");
            EXPECT_TRUE(r.btnEncerrarLote->isEnabled());
        });
    }
}

TEST_F(ReclassificacaoDialogoTest, ChangesStayInMemoryUntilConfirmedThenTheClassFollowsSpeciesAndWeight) {
    // With separate band classification off, confirming also erases the seeded band B values,
    // which is why the strings at the end show dashes.
    sql("UPDATE vorta_pec.parametros SET utiliza_desclassificacao_banda = 0");
    const std::string antes = carcaca(31);
    naReclassificacao([&](Reclassificacao& r) {
        escolhe(r, 0, Reclassificacao::QualidadeA, QStringLiteral("RUIM"));
        // The class picked in the grid is not what is written.
        escolhe(r, 0, Reclassificacao::Classificacao, QStringLiteral("PESADO"));
        escolhe(r, 1, Reclassificacao::TipificacaoA, QStringLiteral("MORTO SEQUESTRO"));
        EXPECT_EQ(carcaca(31), antes) << "nothing written before the confirmation";
        // Carcass 33 (500 kg) has no class of species 1: it is a cow.
        escolhe(r, 2, Reclassificacao::Especie, QStringLiteral("Vaca Gorda"));
        r.B_Confirma->click();
        EXPECT_EQ(erros(), 0);
        // After a successful confirmation no edits may remain pending, or leaving the dialog would
        // ask about them again.
        EXPECT_FALSE(r.Q_Pesagens->updatesPending());
        EXPECT_EQ(celula(r, 2, Reclassificacao::Classificacao), "VACA") << "the list shows what was written";
    });
    // Class 21 although PESADO was picked: 200 kg belongs to LEVE. Carcass 32 moves to 22 for its
    // 280 kg, with only its typification edited, and 33 gets 24 because its species became 2.
    EXPECT_EQ(carcaca(31), "1/21/60/71/-/-/1/1/60/71/-/-");
    EXPECT_EQ(carcaca(32), "1/22/62/70/-/-/1/1/62/70/-/-");
    EXPECT_EQ(carcaca(33), "2/24/62/70/-/-/1/2/62/70/-/-");
}

TEST_F(ReclassificacaoDialogoTest, ACarcassOutsideEveryClassStopsTheConfirmationWithTheErrorForm) {
    naReclassificacao([&](Reclassificacao& r) {
        escolhe(r, 0, Reclassificacao::QualidadeA, QStringLiteral("RUIM"));
        // Carcass 33 stays species 1, whose active classes end at 400 kg, so its 500 kg make the
        // confirmation fail on the last row.
        escolhe(r, 2, Reclassificacao::QualidadeA, QStringLiteral("RUIM"));
        r.B_Confirma->click();
        EXPECT_EQ(erros(), 1);
        EXPECT_EQ(r.Q_Pesagens->recordCount(), 3) << "the list is read again";
        EXPECT_FALSE(r.Q_Pesagens->updatesPending());
    });
    // Carcass 32 is flagged as modified although nobody edited it, which shows that confirming
    // writes the rows of the list in order and not just the changed ones. The edit of 33 is lost:
    // its quality is still 70.
    EXPECT_EQ(
        sql("SELECT string_agg(id_carcaca_pesagem || ':' || modificado || ':' || id_qualidade_carcaca, ' ' "
            "ORDER BY id_carcaca_pesagem) FROM vorta_pec.carcaca_pesagem"),
        "31:1:71 32:1:70 33:0:70");
}

TEST_F(ReclassificacaoDialogoTest, AnEmptyRequiredCellIsRefusedWithItsMessage) {
    struct Caso {
        // Value of the company parameter that turns on separate band classification; only then are
        // the band B cells required.
        int bandas;
        const char16_t* campo;
        const char* mensagem; // null: accepted
    };
    const Caso casos[] = {
        {0, u"ESPECIE_A", "Espécie é um campo obrigatório. Por favor, verifique!"},
        {0, u"TIPIFICACAO_A", "Tipificação é um campo obrigatório. Por favor, verifique!"},
        {0, u"QUALIDADE_A", "Qualidade é um campo obrigatório. Por favor, verifique!"},
        {0, u"CLASSIFICACAO", "Classificação da Pesagem é um campo obrigatório. Por favor, verifique!"},
        {1, u"TIPIFICACAO_B", "Tipificação é campo obrigatório. Por favor, verifique!"},
        {1, u"QUALIDADE_B", "Qualidade é um campo obrigatório. Por favor, verifique!"},
        {0, u"TIPIFICACAO_B", nullptr},
        {0, u"QUALIDADE_B", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.campo).toStdString() + " " + std::to_string(c.bandas));
        sql("UPDATE vorta_pec.parametros SET utiliza_desclassificacao_banda = " + std::to_string(c.bandas));
        naReclassificacao([&](Reclassificacao& r) {
            db::Field& f = r.Q_Pesagens->field(c.campo);
            const db::Value valor = f.value();
            // Messages accumulate over the whole test, so a new one is recognised by the
            // difference in count.
            const std::size_t antes = mensagens().size();
            bool aceito = false;
            try {
                // A refused change shows its message and then throws db::Abort, so reaching the
                // next line means that the empty value was accepted.
                f.clear();
                aceito = true;
            } catch (const db::Abort&) {
            }
            EXPECT_EQ(aceito, c.mensagem == nullptr);
            EXPECT_EQ(mensagens().size(), antes + (aceito ? 0 : 1));
            // The seed and the fixture leave these cells filled, so a null here comes from the
            // clearing. After a refusal the cell must hold its earlier value again.
            EXPECT_EQ(f.isNull(), aceito);
            if (!aceito) {
                EXPECT_EQ(f.value().asText(), valor.asText());
            }
            // Drops the clearing that was accepted, so it is not carried along when the dialog
            // ends.
            r.Q_Pesagens->cancel();
        });
        if (c.mensagem) {
            // Checked after the dialog and the order are closed, so it also shows that closing
            // them added no further message.
            EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST_F(ReclassificacaoDialogoTest, LeavingWithUnconfirmedChangesAsks) {
    naReclassificacao([&](Reclassificacao& r) {
        escolhe(r, 1, Reclassificacao::QualidadeA, QStringLiteral("RUIM"));
        // The answer is queued before the click, because the question is put while the click is
        // still running.
        screen.seam->answer(ui::mrNo);
        r.B_Sair->click();
        EXPECT_TRUE(r.isVisible()) << "No keeps the dialog";
        EXPECT_EQ(ultimaMensagem(), "As alterações realizadas não serão salvas. Deseja realmente sair?");
        screen.seam->answer(ui::mrYes);
        r.B_Sair->click();
        EXPECT_FALSE(r.isVisible());
    });
    // Row 1 is carcass 32; the quality picked for it was never confirmed, so the stored 70
    // remains.
    EXPECT_EQ(sql("SELECT id_qualidade_carcaca FROM vorta_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 32"),
              "70");
}

// The close: the question, a lot closed meanwhile, and the dead counts when
// the company confirms them at the close.
TEST_F(ReclassificacaoDialogoTest, TheCloseFollowsTheQuestionAndTheDeadCounts) {
    struct Caso {
        const char* nome;
        // Value of the company parameter that makes the close ask for the dead counts.
        int informar;
        // Whether the lot gets closed behind the dialog's back, after it was opened and before the
        // button is pressed.
        bool encerradoAntes;
        int resposta;
        // The dead-count dialog: counts typed (-1 as offered), saved or left.
        std::int64_t viagem, sequestro;
        bool grava;
        std::string depois; // closing year / dead in transit / in sequestration
        const char* mensagem;
    };
    const std::string a = ano();
    // "Closed already" has the counts turned on and a Yes queued, yet expects neither stored
    // counts nor a count dialog: the check for a closed lot comes first. In the last two cases the
    // user said Yes, but without saved counts the lot stays open.
    const std::vector<Caso> casos{
        {"No to the question", 0, false, ui::mrNo, -1, -1, false, "-/-/-", "Deseja Encerrar o Lote?"},
        {"closed without the counts", 0, false, ui::mrYes, -1, -1, false, a + "/-/-",
         "Deseja Encerrar o Lote?"},
        {"closed already", 1, true, ui::mrYes, -1, -1, false, a + "/-/-",
         "Atenção!\rEste Lote já foi encerrado."},
        {"counts as offered", 1, false, ui::mrYes, -1, -1, true, a + "/1/1", "Deseja Encerrar o Lote?"},
        {"counts that do not match", 1, false, ui::mrYes, 2, -1, true, "-/-/-",
         "\"Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens cadastradas para "
         "este "
         "Lote! Verifique!"},
        {"counts left unsaved", 1, false, ui::mrYes, -1, -1, false, "-/-/-",
         "Dados alterados. Deseja gravar o registro?"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Reopens the lot and removes its counts, since the earlier cases may have closed it and a
        // closed lot is refused.
        sql("UPDATE vorta_pec.lote_abate SET data_encerramento = NULL, usuario_encerramento = NULL, "
            "qtde_mortos_viagem = NULL, qtde_mortos_sequestro = NULL");
        sql("UPDATE vorta_pec.parametros SET informar_animais_mortos = " + std::to_string(c.informar));
        bool contou = false;
        // The count dialog is expected only when the company wants the counts, the question was
        // answered Yes and the lot was still open.
        const bool conta = c.informar == 1 && c.resposta == ui::mrYes && !c.encerradoAntes;
        naReclassificacao([&](Reclassificacao& r) {
            // Done while the dialog is already on screen, so the close has to look at the stored
            // lot and cannot rely on what was loaded at opening.
            if (c.encerradoAntes)
                sql("UPDATE vorta_pec.lote_abate SET data_encerramento = localtimestamp WHERE id_lote_abate "
                    "= 73");
            screen.seam->answer(c.resposta);
            if (conta)
                screen.seam->whileModal([&](QDialog& dialogo) {
                    contou = true;
                    auto& m = static_cast<Mortos&>(dialogo);
                    EXPECT_EQ(m.windowTitle(), "Quantidade Animais Mortos Lote");
                    // The offered figures come from the weighings: carcass 32 is the one dead in
                    // transit with 280 kg, carcass 33 the one in sequestration with 500 kg,
                    // together 2 heads and 780 kg.
                    EXPECT_EQ(m.edtMortosViagem->text(), "1");
                    EXPECT_EQ(m.edtMortosSequestro->text(), "1");
                    EXPECT_EQ(m.edtTotalMortos->text(), "2");
                    EXPECT_EQ(m.edtPesoMortosViagem->text(), "280,00");
                    EXPECT_EQ(m.edtPesoMortosSequestro->text(), "500,00");
                    EXPECT_EQ(m.edtPesoTotalMortos->text(), "780,00");
                    // A negative count keeps what was offered. Typing 2 contradicts the single
                    // weighing, so the save is refused.
                    if (c.viagem >= 0)
                        m.MainTable->field(u"QTDE_MORTOS_VIAGEM").setInteger(c.viagem);
                    if (c.grava) {
                        m.B_Grava->click();
                    } else {
                        // The record dialog asks whether to save what was offered.
                        screen.seam->answer(ui::mrNo);
                        m.B_Sair->click();
                    }
                    return ui::mrCancel;
                });
            r.btnEncerrarLote->click();
            // The dialog goes away only if this press closed the lot. The lot closed beforehand
            // also has a year in the expected string, but there the dialog stays open.
            const bool fechou = c.depois != "-/-/-" && !c.encerradoAntes;
            EXPECT_EQ(r.isVisible(), !fechou);
        });
        // Guards against a handler that never ran, in which case its expectations would have been
        // skipped unnoticed.
        EXPECT_EQ(contou, conta);
        EXPECT_EQ(encerramento(), c.depois);
        EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(erros(), 0);
    }
}

// The dead-count dialog on its own, its five checks in order.
TEST_F(ReclassificacaoDialogoTest, TheDeadCountDialogSavesOnlyCountsThatMatch) {
    for (const CasoMortos& c : CasosMortos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        sql("UPDATE vorta_pec.parametros SET tipificacao_mortos = 61, tipificacao_sequestro = 62");
        // Removes saved counts so that a refused case can be recognised by empty columns.
        sql("UPDATE vorta_pec.lote_abate SET qtde_mortos_viagem = NULL, qtde_mortos_sequestro = NULL");
        if (*c.preparo)
            sql(c.preparo);
        Mortos m(nullptr);
        m.AbreLote(73);
        m.MainTable->edit();
        // The test supplies the company and the weighed count itself, because here the count
        // dialog is opened without the reclassification dialog.
        m.MainTable->field(u"CODIGO_EMPRESA").setInteger(1);
        m.MainTable->field(u"QTDE_PESADAS").setInteger(c.pesadas);
        m.MainTable->field(u"QTDE_MORTOS_VIAGEM").setInteger(c.viagem);
        m.MainTable->field(u"QTDE_MORTOS_SEQUESTRO").setInteger(c.sequestro);
        // The total follows the two counts as soon as they are set, before anything is saved.
        EXPECT_EQ(m.MainTable->field(u"TOTAL_MORTOS").asInteger(), c.viagem + c.sequestro);
        bool confirmado = false;
        // AlteraRegistro shows the dialog modally, so the press on save has to be queued before
        // that call.
        screen.seam->whileModal([&](QDialog&) {
            m.B_Grava->click();
            // Copied right after the press, before the dialog ends, so it reflects the outcome of
            // the save alone.
            confirmado = m.vConfirmado;
            return ui::mrCancel;
        });
        m.AlteraRegistro(*m.MainTable);
        EXPECT_EQ(confirmado, c.mensagem.isEmpty());
        // concat_ws leaves nulls out without a trace, so two unsaved counts give an empty string,
        // while the accepted case gives "1/1".
        EXPECT_EQ(
            sql("SELECT concat_ws('/', qtde_mortos_viagem, qtde_mortos_sequestro) FROM vorta_pec.lote_abate "
                "WHERE id_lote_abate = 73"),
            c.mensagem.isEmpty() ? std::to_string(c.viagem) + "/" + std::to_string(c.sequestro) : "");
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
        }
    }
}

TEST_F(ReclassificacaoDialogoTest, ALotWithoutWeighingsHasNothingToConfirmOrClose) {
    // Slaughter records refer to weighings, so they are deleted first. The lot itself stays and
    // can still be opened.
    sql("DELETE FROM vorta_pec.registro_abate; DELETE FROM vorta_pec.carcaca_pesagem");
    naReclassificacao([&](Reclassificacao& r) {
        EXPECT_TRUE(r.Q_Pesagens->isEmpty());
        EXPECT_FALSE(r.btnEncerrarLote->isEnabled());
        // Confirming an empty list has to pass quietly, without the error form.
        r.B_Confirma->click();
        EXPECT_EQ(erros(), 0);
    });
    EXPECT_EQ(encerramento(), "-/-/-");
}

TEST_F(ReclassificacaoDialogoTest, WithoutAFocusedLotTheReclassificationIsRefused) {
    // Deletes from the dependent tables up to the lot, leaving order 900 with an empty lot list.
    sql("DELETE FROM vorta_pec.registro_abate; DELETE FROM vorta_pec.carcaca_pesagem; "
        "DELETE FROM vorta_pec.lote_abate_curral; DELETE FROM vorta_pec.lote_abate");
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        ASSERT_TRUE(d.lotes().Q_LoteAbate->isEmpty());
        // The handler is called directly and not through click(), so that db::Abort reaches this
        // expectation.
        EXPECT_THROW(d.lotes().SpeedButton4Click(), db::Abort);
        ordens().cancel();
    });
    EXPECT_EQ(ultimaMensagem(), "Selecione o Lote Abate a ser reclassificado.");
    // The refusal must come before the form is shown, so its name may not appear among the modal
    // forms.
    EXPECT_EQ(std::count(screen.seam->modalForms().begin(), screen.seam->modalForms().end(),
                         QStringLiteral("F_ReclassificacaoPesagens")),
              0);
}

// --- the demonstration data set ---------------------------------------------------------------

using ReclassificacaoDemoTest = OrdemCompraDetalheDemoTest;

// Order 6801's weighed lot: the cow weighed as an ox becomes a cow, the two
// carcasses in the lightest class by mistake take their own, and the close
// confirms the two dead in transit and the one in sequestration.
TEST_F(ReclassificacaoDemoTest, TheWeighedLotIsCorrectedAndClosedWithItsDeadCounts) {
    // Company and row are chosen before abre(), which opens the session's list for them.
    empresa = 1;
    linha = 1;
    abre();
    bool contou = false;
    altera(6801, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {7401}));
        ASSERT_TRUE(d.lotes().SpeedButton4->isEnabled());
        screen.seam->whileModal([&](QDialog& dialogo) {
            auto& r = static_cast<Reclassificacao&>(dialogo);
            db::Query& p = *r.Q_Pesagens;
            EXPECT_EQ(p.recordCount(), 20);
            EXPECT_TRUE(p.locate(QStringLiteral("ID_CARCACA_PESAGEM"), {740109}));
            // The fields are edited directly here, not through the grid's lists. The class is left
            // alone, since confirming derives it from species and weight.
            p.edit();
            p.field(u"ESPECIE_A").setInteger(2);
            p.field(u"TIPIFICACAO_A").setInteger(57);
            foto(r, QStringLiteral("reclassificacao-pesagens"));
            r.B_Confirma->click();
            // Queued after the confirmation, so that this Yes is there for the question of the
            // close.
            screen.seam->answer(ui::mrYes);
            screen.seam->whileModal([&](QDialog& m) {
                contou = true;
                auto& mortos = static_cast<Mortos&>(m);
                EXPECT_EQ(mortos.edtMortosViagem->text(), "2");
                EXPECT_EQ(mortos.edtMortosSequestro->text(), "1");
                foto(mortos, QStringLiteral("quantidade-mortos"));
                mortos.B_Grava->click();
                return ui::mrCancel;
            });
            r.btnEncerrarLote->click();
            return ui::mrCancel;
        });
        d.lotes().SpeedButton4->click();
        // Back in the order, the lot list must still stand on the same lot and already show the
        // closing date.
        EXPECT_EQ(d.lotes().Q_LoteAbate->field(u"ID_LOTE_ABATE").asInteger(), 7401);
        EXPECT_FALSE(d.lotes().Q_LoteAbate->field(u"DATA_ENCERRAMENTO").isNull());
        EXPECT_TRUE(d.lotes().b_LiberaFaturamento->isEnabled()) << "the closed lot may go to invoicing";
        ordens().cancel();
    });
    EXPECT_TRUE(contou);
    EXPECT_EQ(erros(), 0);
    // Only 740109 was edited. The other two get their classes, 503 and 504, merely because
    // confirming derives the class again for the listed rows.
    EXPECT_EQ(sql("SELECT string_agg(id_carcaca_pesagem || ':' || id_especie_gado || ':' || "
                  "id_classificacao_pesagem, ' ' ORDER BY id_carcaca_pesagem) FROM vorta_pec.carcaca_pesagem "
                  "WHERE id_carcaca_pesagem IN (740104, 740109, 740111)"),
              "740104:1:503 740109:2:507 740111:1:504");
    // Joined to text, a PostgreSQL boolean reads "true", whereas selected on its own it comes back
    // as "t", as in the close test above.
    EXPECT_EQ(sql("SELECT (data_encerramento IS NOT NULL) || '/' || qtde_mortos_viagem || '/' || "
                  "qtde_mortos_sequestro FROM vorta_pec.lote_abate WHERE id_lote_abate = 7401"),
              "true/2/1");
}

} // namespace
