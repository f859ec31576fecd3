/*
 * Each case opens a list of either generation, ends their database session from the server side
 * and runs one action through ui::guard. The outcome is read from the scripted seam, which records
 * the modal forms and messages: exactly one F_Erro with the NaoGravado text and nothing else.
 * Actions that open a filter form queue a handler on the seam beforehand, and that handler plays
 * the user while the form is modal. Both lists must end up hidden, and LibExit must still run
 * without throwing.
 */
#include "Falhas.h"
#include "framework/FrameworkTest.h"
#include "framework/OrdenaPorColuna.h"
#include "framework/U_FiltroGlobal.h"
#include "framework/U_FiltroGlobal2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "runtime/U_Erro.h"

#include <QPlainTextEdit>
#include <algorithm>

namespace {

// Lists of both generations stay on screen after the server ended the
// session: refreshing, filtering, ordering or drawing a number says the
// connection was lost, once, never blames the user's criterion, and the
// library's forms close.
struct AcaoLista {
    // Doubles as the test name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Takes both lists and the seam so that all cases share one signature; each action uses only
    // what it needs.
    std::function<void(TF_TesteBrowse& atual, TF_TesteBrowse2& anterior, fixtures::ScriptedSeam& seam)> faz;
    // GoogleTest prints the parameter with this when a case fails.
    friend std::ostream& operator<<(std::ostream& o, const AcaoLista& a) { return o << a.name; }
};

class ConexaoPerdidaListaTest : public FrameworkTest, public ::testing::WithParamInterface<AcaoLista> {
protected:
    // Counts by form name, so a repeated report gives 2 and a missing one 0; both fail the test.
    int erros() const {
        const auto& f = screen.seam->modalForms();
        return static_cast<int>(std::count(f.begin(), f.end(), QStringLiteral("F_Erro")));
    }
    // Base class members are built first, so testDb and host already exist here. The session ends
    // only when the test calls agora().
    faults::EncerraSessao encerra{testDb, host.get()};
};

TEST_P(ConexaoPerdidaListaTest, TheActionSaysOnceThatTheConnectionWasLostAndTheListsClose) {
    // Owned by the library's application object, as the exports' forms are:
    // LibExit frees them.
    auto& atual = *new TF_TesteBrowse(runtime::Application());
    auto& anterior = *new TF_TesteBrowse2(runtime::Application());
    atual.show();
    anterior.show();
    // The lists must load while the session is alive; stopping here keeps a bad start from looking
    // like a lost connection.
    ASSERT_EQ(atual.MainTable->recordCount(), 3);
    encerra.agora();

    atual.MainTable->last(); // the rows already read stay browsable
    EXPECT_EQ(atual.MainTable->field(u"id_lote").asInteger(), 3);

    ui::guard(nullptr, [&] { GetParam().faz(atual, anterior, *screen.seam); });
    EXPECT_EQ(erros(), 1);
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), QString::fromUtf8(faults::NaoGravado));
    EXPECT_TRUE(screen.seam->messages().empty()) << "no other message";
    // Visibility has to be read before LibExit, which frees both forms and leaves these references
    // dangling.
    EXPECT_FALSE(atual.isVisible());
    EXPECT_FALSE(anterior.isVisible());

    EXPECT_NO_THROW(runtime::LibExit());
}

INSTANTIATE_TEST_SUITE_P(
    Acoes, ConexaoPerdidaListaTest,
    ::testing::Values(AcaoLista{"CriteriaFilter",
                                [](TF_TesteBrowse& atual, TF_TesteBrowse2&, fixtures::ScriptedSeam& seam) {
                                    // Queued before the click, since the click does not return
                                    // until the form is done. The cast to a reference throws if
                                    // any other form turns up.
                                    seam.whileModal([](QDialog& d) {
                                        auto& filtro = dynamic_cast<TF_FiltroGlobal2&>(d);
                                        db::Query& q = *filtro.Q_Criterio;
                                        q.append();
                                        q.field(u"conector").setText(QStringLiteral("E"));
                                        q.field(u"campo").setText(QStringLiteral("descricao"));
                                        q.field(u"operador").setText(QStringLiteral("CONTENDO"));
                                        q.field(u"valor1").setText(QStringLiteral("Nelore"));
                                        // The criterion row is posted before OK is clicked, so the
                                        // form finds a complete row and not one still being
                                        // edited.
                                        q.post();
                                        filtro.B_OK->click();
                                        return filtro.result();
                                    });
                                    atual.B_Filtro->click();
                                }},
                      AcaoLista{"Refresh",
                                [](TF_TesteBrowse& atual, TF_TesteBrowse2&, fixtures::ScriptedSeam&) {
                                    // Reopening makes the query run again on the dead session;
                                    // merely moving through the rows would not, as the test shows
                                    // with last().
                                    atual.MainTable->close();
                                    atual.MainTable->open();
                                }},
                      AcaoLista{"FilterBuilder",
                                [](TF_TesteBrowse&, TF_TesteBrowse2& anterior, fixtures::ScriptedSeam& seam) {
                                    seam.whileModal([](QDialog& d) {
                                        auto& filtro = static_cast<TF_FiltroGlobal&>(d);
                                        // Here the criterion is set as one piece of text, unlike
                                        // the row of fields in CriteriaFilter.
                                        filtro.setCriterio(QStringLiteral("cabecas > 20"));
                                        filtro.B_OK->click();
                                        return ui::mrCancel;
                                    });
                                    anterior.B_Filtro->click();
                                }},
                      AcaoLista{"ColumnOrdering",
                                [](TF_TesteBrowse&, TF_TesteBrowse2& anterior, fixtures::ScriptedSeam&) {
                                    // Ordering is called directly with a column built here, so no
                                    // header click is simulated.
                                    ui::GridColumn coluna{"descricao"};
                                    OrdenaPorColuna(*anterior.DBGrid1, coluna);
                                }},
                      AcaoLista{"NextNumber",
                                [](TF_TesteBrowse&, TF_TesteBrowse2&, fixtures::ScriptedSeam&) {
                                    // Touches neither list, yet both must close: the loss counts
                                    // for every open list, not just the one that ran into it.
                                    ProximoSequencial(QStringLiteral("vorta_pec.sq_ordem_compra_gado"));
                                }}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
