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
// session: refreshing, filtering, ordering or drawing a number each says the
// connection was lost, once, and never blames the user's criterion.
class ConexaoPerdidaListaTest : public FrameworkTest {
protected:
    int erros() const {
        const auto& f = screen.seam->modalForms();
        return static_cast<int>(std::count(f.begin(), f.end(), QStringLiteral("F_Erro")));
    }
    // The action said the clear message once and nothing else.
    void dizUmaVez(const char* acao, const std::function<void()>& f) {
        const int antes = erros();
        const std::size_t mensagens = screen.seam->messages().size();
        ui::guard(nullptr, f);
        EXPECT_EQ(erros(), antes + 1) << acao;
        EXPECT_EQ(F_Erro->Memo1->toPlainText(), QString::fromUtf8(faults::ConexaoPerdida)) << acao;
        EXPECT_EQ(screen.seam->messages().size(), mensagens) << acao << ": no other message";
    }
    faults::EncerraSessao encerra{testDb, host.get()};
};

TEST_F(ConexaoPerdidaListaTest, EveryActionOnAnOpenListSaysTheConnectionWasLost) {
    // Owned by the library's application object, as the exports' forms are:
    // LibExit frees them.
    auto& atual = *new TF_TesteBrowse(runtime::Application());
    auto& anterior = *new TF_TesteBrowse2(runtime::Application());
    atual.show();
    anterior.show();
    ASSERT_EQ(atual.MainTable->recordCount(), 3);
    encerra.agora();

    atual.MainTable->last(); // the rows already read stay browsable
    EXPECT_EQ(atual.MainTable->field(u"id_lote").asInteger(), 3);

    dizUmaVez("criteria filter", [&] {
        screen.seam->whileModal([](QDialog& d) {
            auto& filtro = dynamic_cast<TF_FiltroGlobal2&>(d);
            db::Query& q = *filtro.Q_Criterio;
            q.append();
            q.field(u"conector").setText(QStringLiteral("E"));
            q.field(u"campo").setText(QStringLiteral("descricao"));
            q.field(u"operador").setText(QStringLiteral("CONTENDO"));
            q.field(u"valor1").setText(QStringLiteral("Nelore"));
            q.post();
            filtro.B_OK->click();
            return filtro.result();
        });
        atual.B_Filtro->click();
    });
    dizUmaVez("refresh", [&] {
        atual.MainTable->close();
        atual.MainTable->open();
    });
    dizUmaVez("filter builder", [&] {
        screen.seam->whileModal([](QDialog& d) {
            auto& filtro = static_cast<TF_FiltroGlobal&>(d);
            filtro.setCriterio(QStringLiteral("cabecas > 20"));
            filtro.B_OK->click();
            return ui::mrCancel;
        });
        anterior.B_Filtro->click();
    });
    dizUmaVez("column ordering", [&] {
        ui::GridColumn coluna{"descricao"};
        OrdenaPorColuna(*anterior.DBGrid1, coluna);
    });
    dizUmaVez("next number", [] { ProximoSequencial(QStringLiteral("vorta_pec.sq_ordem_compra_gado")); });

    EXPECT_NO_THROW(runtime::LibExit());
}

} // namespace
