// Every demo order of both companies as a buyer walks it: each tab brought to
// the front, the focus through every enabled field in tab order without
// typing, saved twice where the screen offers a save, closed with Esc.
// Nothing is asked or refused, and no stored row changes.
#include "OrdemCompraDetalheTest.h"
#include "fixtures/LinhasGravadas.h"
#include "fixtures/PercorreCampos.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "purchasing/U_OrdemCompraAdiantamento.h"
#include "purchasing/ordem/AbaFinanceiro.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Detalhe = TF_OrdemCompraDetalhe;

class OrdemCompraInvarianciaTest : public OrdemCompraDetalheDemoTest {
protected:
    // Every row of the orders, their items, lots, advances, the producers'
    // accounts and whatever hangs on them.
    std::set<std::string> linhas() {
        return fixtures::linhasGravadas(
            testDb, {"id_ordem_compra_gado", "id_item_ordem_compra_gado", "id_lote_abate",
                     "id_lote_abate_preco", "id_adiantamento_compra_gado", "id_conta_corrente_entidade"});
    }
    // Brings every page that holds the widget to the front, outermost first.
    static void traz(QWidget* w) {
        std::vector<std::pair<QTabWidget*, QWidget*>> paginas;
        for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget()) {
            auto* pilha = qobject_cast<QStackedWidget*>(p->parentWidget());
            auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
            if (abas && abas->indexOf(p) >= 0)
                paginas.emplace_back(abas, p);
        }
        for (auto it = paginas.rbegin(); it != paginas.rend(); ++it)
            it->first->setCurrentWidget(it->second);
    }
    // The focus through every enabled field in view, in tab order; how many.
    static int percorre(QWidget& tela) { return fixtures::percorreCampos(tela); }
    // Every page of every page control in turn, walked.
    static int percorreAbas(Detalhe& d) {
        QApplication::setActiveWindow(&d);
        int campos = percorre(d);
        for (QTabWidget* abas : d.findChildren<QTabWidget*>()) {
            for (int i = 0; i < abas->count(); ++i) {
                if (!abas->isTabVisible(i) || !abas->isTabEnabled(i))
                    continue;
                traz(abas);
                if (!abas->isVisible())
                    break;
                abas->setCurrentIndex(i);
                campos += percorre(d);
            }
        }
        return campos;
    }
    // What the action did on the open form: the saves it clicked, and whether
    // closing must ask (what it typed was refused).
    struct Feito {
        int gravacoes = 0;
        bool pergunta = false;
    };
    // Every demo order of both companies: the action on its open form, then
    // Esc; nothing may be asked or told but what the action expects. Then the
    // check of what the stored rows show changed.
    void cadaOrdem(const std::function<Feito(int, Detalhe&)>& acao,
                   const std::function<void(int, const std::string&)>& confere);
    std::vector<int> ordensDaLinha() {
        const QDate hoje = QDate::currentDate();
        registro->FiltroPadrao(empresa, linha, hoje.addDays(-400), hoje.addDays(400));
        ordens().open();
        std::vector<int> ids;
        for (ordens().first(); !ordens().eof(); ordens().next())
            ids.push_back(static_cast<int>(ordens().field(u"Número Ordem Compra").asInteger()));
        return ids;
    }
};

// Orders whose save the rules refuse whatever is typed, with the start of
// what each save tells: the producer of 6101 is inactive, the property of
// 6102 and 6105 blocked. Looking and passing through tell nothing.
const std::map<int, QString> Recusadas = {
    {6101, QStringLiteral("Atenção! Esse Pecuarista encontra-se inativado no Sistema.")},
    {6102, QStringLiteral("Atenção! Propriedade Rural Bloqueada!\rMotivo: ")},
    {6105, QStringLiteral("Atenção! Propriedade Rural Bloqueada!\rMotivo: ")}};

const QString Pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");

void OrdemCompraInvarianciaTest::cadaOrdem(const std::function<Feito(int, Detalhe&)>& acao,
                                           const std::function<void(int, const std::string&)>& confere) {
    for (const auto& [e, l] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 3}}) {
        empresa = e;
        linha = l;
        for (const int id : ordensDaLinha()) {
            SCOPED_TRACE(id);
            const std::set<std::string> antes = linhas();
            const std::size_t vistas = mensagens().size();
            Feito feito;
            altera(id, [&](Detalhe& d) {
                feito = acao(id, d);
                if (feito.pergunta)
                    screen.seam->answer(ui::mrNo);
                QApplication::setActiveWindow(&d);
                QTest::keyClick(&d, Qt::Key_Escape);
                if (d.isVisible())
                    d.close();
                EXPECT_FALSE(d.isVisible());
            });
            // Each refused save tells its rule once; closing asks only when told to.
            std::vector<QString> esperadas;
            const auto recusa = Recusadas.find(id);
            if (recusa != Recusadas.end())
                esperadas.assign(static_cast<std::size_t>(feito.gravacoes), recusa->second);
            if (feito.pergunta)
                esperadas.push_back(Pergunta);
            const std::vector<QString> todas = mensagens();
            std::vector<QString> vistasAgora(todas.begin() + static_cast<std::ptrdiff_t>(vistas),
                                             todas.end());
            EXPECT_EQ(vistasAgora.size(), esperadas.size());
            for (std::size_t i = 0; i < vistasAgora.size(); ++i)
                EXPECT_TRUE(i < esperadas.size() && vistasAgora[i].startsWith(esperadas[i]))
                    << "message: " << vistasAgora[i].toStdString();
            confere(id, fixtures::diferencas(antes, linhas()));
        }
    }
}

TEST_F(OrdemCompraInvarianciaTest, WalkingSavingTwiceAndClosingAnyDemoOrderWritesNothing) {
    int abertas = 0, campos = 0;
    cadaOrdem(
        [&](int, Detalhe& d) {
            ++abertas;
            campos += percorreAbas(d);
            Feito feito;
            for (; feito.gravacoes < 2 && d.B_Grava->isEnabled(); ++feito.gravacoes)
                d.B_Grava->click();
            return feito;
        },
        [](int, const std::string& mudou) { EXPECT_EQ(mudou, ""); });
    EXPECT_GE(abertas, 20);
    EXPECT_GE(campos, 200);
    EXPECT_EQ(erros(), 0);
}

// The same walk with a note typed into the general observation: the note is
// all that is stored, and the second save is not refused.
TEST_F(OrdemCompraInvarianciaTest, ANoteTypedIntoAnyDemoOrderIsAllThatIsWritten) {
    int escritas = 0;
    bool escreve = false;
    const auto nota = [](int id) { return QStringLiteral(" nota %1").arg(id); };
    cadaOrdem(
        [&](int id, Detalhe& d) {
            percorreAbas(d);
            traz(d.edtObsGeral);
            escreve = d.B_Grava->isEnabled() && d.edtObsGeral->isVisible() && d.edtObsGeral->isEnabled() &&
                      !d.edtObsGeral->isReadOnly();
            Feito feito;
            if (!escreve)
                return feito;
            d.edtObsGeral->setFocus(Qt::TabFocusReason);
            d.edtObsGeral->moveCursor(QTextCursor::End);
            QTest::keyClicks(d.edtObsGeral, nota(id));
            percorre(d);
            for (; feito.gravacoes < 2; ++feito.gravacoes)
                d.B_Grava->click();
            // A refused note is still there to be dropped on closing.
            feito.pergunta = Recusadas.count(id) > 0;
            return feito;
        },
        [&](int id, const std::string& mudou) {
            if (!escreve || Recusadas.count(id)) {
                EXPECT_EQ(mudou, "");
                return;
            }
            ++escritas;
            EXPECT_TRUE(QString::fromStdString(coluna("observacao", id)).endsWith(nota(id)));
            for (const QString& m :
                 QString::fromStdString(mudou).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                EXPECT_TRUE(m.startsWith(QLatin1String("ordem_compra_gado.observacao: "))) << m.toStdString();
        });
    EXPECT_GE(escritas, 10);
    EXPECT_EQ(erros(), 0);
}

// After the re-login of "Altera Preços", every price row of every lot that
// offers it, each editable cell opened and left with Tab without typing; then
// two saves and Esc: nothing asked, told or stored.
TEST_F(OrdemCompraInvarianciaTest, PassingThroughEveryLotPriceInThePriceChangeModeWritesNothing) {
    int modos = 0, celulas = 0;
    cadaOrdem(
        [&](int, Detalhe& d) {
            Feito feito;
            if (!d.TabSheet12->isEnabled() ||
                !d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.TabSheet12)))
                return feito;
            d.PageControl2->setCurrentWidget(d.TabSheet12);
            db::Query& lotes = *d.lotes().Q_LoteAbate;
            db::Query& precos = *d.lotes().Q_LoteAbatePreco;
            ui::DataTable& t = d.lotes().cxGrid1DBBandedTableView1->table();
            std::vector<db::Value> ids;
            for (lotes.first(); !lotes.eof(); lotes.next())
                ids.push_back(lotes.field(u"ID_LOTE_ABATE").value());
            for (const db::Value& lote : ids) {
                if (!lotes.locate(QStringLiteral("ID_LOTE_ABATE"), {lote}))
                    continue;
                if (!d.lotes().SpeedButton1->isEnabled() || precos.recordCount() == 0)
                    continue;
                alteraPrecos(d);
                ++modos;
                for (int r = 0; r < precos.recordCount(); ++r) {
                    for (int col = 0; col < t.model()->columnCount(); ++col) {
                        const QModelIndex i = t.model()->index(r, col);
                        if (t.isColumnHidden(col) || !(i.flags() & Qt::ItemIsEditable))
                            continue;
                        t.setCurrentIndex(i);
                        t.edit(i);
                        QApplication::processEvents();
                        if (QWidget* editor = t.indexWidget(i)) {
                            QTest::keyClick(editor, Qt::Key_Tab);
                            ++celulas;
                        }
                        QApplication::processEvents();
                    }
                }
            }
            for (; feito.gravacoes < 2 && d.B_Grava->isEnabled(); ++feito.gravacoes)
                d.B_Grava->click();
            return feito;
        },
        [](int, const std::string& mudou) { EXPECT_EQ(mudou, ""); });
    EXPECT_GE(modos, 1);
    EXPECT_GE(celulas, 10);
    EXPECT_EQ(erros(), 0);
}

// Every advance of every demo order that offers changing it, opened from the
// advances tab: the focus through every enabled field without typing and
// "Grava", twice, then opened once more and left: nothing asked, told or stored.
// Order 6005 is approved and keeps its advances as they are.
TEST_F(OrdemCompraInvarianciaTest, WalkingAndSavingEveryDemoAdvanceTwiceWritesNothing) {
    std::set<std::int64_t> vistos;
    int gravados = 0, campos = 0;
    cadaOrdem(
        [&](int, Detalhe& d) {
            Feito feito;
            TAbaFinanceiro& f = d.financeiro();
            d.PageControl2->setCurrentWidget(d.TabSheet5);
            db::Query& q = *f.Q_Adiantamento;
            if (!d.TabSheet5->isVisible() || !f.SpeedButton19->isEnabled() || !q.isOpen())
                return feito;
            std::vector<db::Value> ids;
            for (q.first(); !q.eof(); q.next())
                ids.push_back(q.field(u"id_adiantamento_compra_gado").value());
            for (const db::Value& id : ids) {
                SCOPED_TRACE(id.asText().toStdString());
                for (int vez = 0; vez < 3; ++vez) {
                    if (!f.Q_Adiantamento->locate(QStringLiteral("id_adiantamento_compra_gado"), {id}))
                        break;
                    bool aberto = false;
                    screen.seam->whileModal([&](QDialog& dialogo) {
                        auto& a = static_cast<TF_OrdemCompraAdiantamento&>(dialogo);
                        aberto = true;
                        QApplication::setActiveWindow(&a);
                        campos += percorre(a);
                        if (vez < 2 && a.B_Grava->isEnabled()) {
                            a.B_Grava->click();
                            ++gravados;
                        } else {
                            a.B_Sair->click();
                        }
                        EXPECT_FALSE(a.isVisible());
                        return ui::mrCancel;
                    });
                    f.SpeedButton19->click();
                    EXPECT_TRUE(aberto);
                    if (aberto)
                        vistos.insert(id.asInteger());
                }
            }
            return feito;
        },
        [](int, const std::string& mudou) { EXPECT_EQ(mudou, ""); });
    EXPECT_EQ(vistos, (std::set<std::int64_t>{17001, 17002, 17003, 17004, 26001, 30003, 30004}));
    EXPECT_EQ(gravados, 2 * static_cast<int>(vistos.size()));
    EXPECT_GE(campos, 100);
    EXPECT_EQ(erros(), 0);
}

} // namespace
