/*
 * Checks how rows of a company's discount table are linked to a purchase order and how the percent
 * copied to the order is changed afterwards. The first tests call the tabeladesconto functions
 * directly against the test database; later ones reach the same work through the order form's tab
 * and its two dialogs, and a last one uses the demonstration data. The usual path is to insert
 * rows by SQL, open order 900 with altera(), drive a dialog, and compare the stored rows
 * afterwards. Dialogs are modal, so the code that drives them and the answers to their questions
 * must be registered before the click that opens them.
 */
#include "OrdemCompraItensTest.h"
#include "fixtures/LayoutCheck.h"
#include "fixtures/Screenshot.h"

#include "framework/NumEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "purchasing/TabelaDescontoOrdem.h"
#include "purchasing/U_OrdemCompraDetalheInsereTabelaDesconto.h"
#include "purchasing/U_TabelaDescontoDetalhe.h"
#include "purchasing/ordem/AbaTabelaDesconto.h"

#include <QDir>
#include <QProgressBar>
#include <QTest>
#include <ostream>

namespace {

// Company 1's rows with typification and quality beside the item fixture's
// 21, 22 (species 1), 24 (species 4) and 25; row 34 is company 2's.
const char* const Tabelas = R"sql(
INSERT INTO vorta_pec.tabela_desconto (id_tabela_desconto, id_classificacao_pesagem, codigo_empresa,
  percentual_desconto, id_tipificacao_gado, id_qualidade_carcaca) VALUES
  (31, 11, 1, 1.5, 54, 24), (32, 11, 1, 2.5, 54, 25), (33, 13, 1, 3, 54, 24), (34, 11, 2, 9, 54, 24);
)sql";

class TabelaDescontoOrdemTest : public OrdemCompraItensTest {
protected:
    // The base loads first, so these rows are added to a company table that already holds 21, 22,
    // 24 and 25. Company 1 then has seven rows, the number an unfiltered generation is expected to
    // find.
    void carrega() override {
        OrdemCompraItensTest::carrega();
        testDb.sql(Tabelas);
    }
    // Gives the company row ids linked to order 900, in numeric order, as one comma-separated
    // text. string_agg over no rows gives null, so coalesce turns an order without links into an
    // empty text that can be compared directly.
    std::string vinculadas() {
        return sql(
            "SELECT coalesce(string_agg(id_tabela_desconto::text, ',' ORDER BY id_tabela_desconto), '')"
            " FROM vorta_pec.ordem_compra_tabela_desconto WHERE id_ordem_compra_gado = 900");
    }
    // Company 1 and order 900 are fixed; a 0 in one of the four arguments leaves that filter out.
    // filtro(1, 0, 0, 0) therefore asks for the whole of species 1.
    static tabeladesconto::Filtro filtro(std::int64_t especie, std::int64_t classificacao,
                                         std::int64_t tipificacao, std::int64_t qualidade) {
        return {1, 900, especie, classificacao, tipificacao, qualidade};
    }
    // Per order row: key, percent, creation stamps, and whether it was changed
    // today by the session user.
    std::string carimbos() {
        // Joining text with a null gives null, and string_agg skips nulls, so a row never changed
        // would vanish from the result. The two coalesce calls prevent that: such a row ends in
        // ":-:false". The creation stamps have no such guard, so rows compared here must be
        // inserted with them.
        return sql("SELECT string_agg(id_oc_tabela_desconto || ':' || percentual_desconto::float8 || ':' ||"
                   " data_criacao || ':' || usuario_criacao || ':' || coalesce((data_alteracao::date = "
                   "current_date)::text, '-')"
                   " || ':' || coalesce(usuario_alteracao = upper('" +
                   fixtures::buyer().name +
                   "'), false), ',' ORDER BY id_oc_tabela_desconto)"
                   " FROM vorta_pec.ordem_compra_tabela_desconto");
    }
    // The server refuses to link this company row to an order.
    void recusaVinculo(int tabela) {
        // A BEFORE INSERT trigger raises an error for the given id and returns the new row for the
        // others, which lets their insert go on. Both objects are made with a plain CREATE, so a
        // second call in the same database would fail on the existing names.
        sql("CREATE FUNCTION public.recusa_tabela_teste() RETURNS trigger LANGUAGE plpgsql AS $$"
            " BEGIN IF new.id_tabela_desconto = " +
            std::to_string(tabela) +
            " THEN RAISE EXCEPTION 'recusada'; END IF; RETURN new; END $$;"
            "CREATE TRIGGER recusa BEFORE INSERT ON vorta_pec.ordem_compra_tabela_desconto"
            " FOR EACH ROW EXECUTE FUNCTION public.recusa_tabela_teste()");
    }
};

// The filters narrow each other: species 1 with quality 25 leaves only 32, and species 3 with
// classification 11, which belongs to species 1, leaves nothing. Row 34 appears in no expected
// list because it belongs to company 2.
TEST_F(TabelaDescontoOrdemTest, FiltersLinkOnlyTheirUnlinkedRowsOnce) {
    struct Caso {
        const char* nome;
        std::int64_t especie, classificacao, tipificacao, qualidade;
        // Expected ids in the format of vinculadas(). The expected count is derived from this text
        // too, so the two cannot disagree.
        const char* linhas;
    } casos[] = {
        {"all filters empty", 0, 0, 0, 0, "21,22,24,25,31,32,33"},
        {"species alone: all its classifications", 1, 0, 0, 0, "21,22,31,32"},
        {"classification alone: only its rows", 0, 12, 0, 0, "22"},
        {"classification with three rows", 0, 11, 0, 0, "21,31,32"},
        {"species and quality", 1, 0, 0, 25, "32"},
        {"typification alone", 0, 0, 54, 0, "31,32,33"},
        {"classification of another species", 3, 11, 0, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case has to start with no links, since linked rows are left out of the search.
        // After the first case has linked all seven, the second would otherwise find 0 instead of
        // 4.
        sql("DELETE FROM vorta_pec.ordem_compra_tabela_desconto");
        const auto f = filtro(c.especie, c.classificacao, c.tipificacao, c.qualidade);
        // "21,31,32" gives 3. Splitting an empty text would yield one empty part, so without
        // SkipEmptyParts the last case would expect 1 row instead of 0.
        const int esperadas =
            static_cast<int>(QString::fromLatin1(c.linhas).split(',', Qt::SkipEmptyParts).size());
        // The count comes before the generation, which must still find the same number: counting
        // links nothing.
        EXPECT_EQ(tabeladesconto::Conta(f), esperadas);
        EXPECT_EQ(tabeladesconto::Gera(f), esperadas);
        EXPECT_EQ(vinculadas(), c.linhas);
        // A second run finds nothing and links nothing twice.
        EXPECT_EQ(tabeladesconto::Conta(f), 0);
        EXPECT_EQ(tabeladesconto::Gera(f), 0);
        EXPECT_EQ(vinculadas(), c.linhas);
    }
}

TEST_F(TabelaDescontoOrdemTest, GeneratedRowsCopyThePercentWithCreationStamps) {
    // Row 31 is linked in advance at 7, while the company table says 1.5. The different value
    // shows later whether the generation overwrote it.
    sql("INSERT INTO vorta_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,"
        " id_ordem_compra_gado, percentual_desconto) VALUES (5000, 31, 900, 7)");
    // The answer is queued first because the question is asked, and must be answered, inside the
    // call that follows.
    screen.seam->answer(ui::mrYes);
    // Seven rows belong to company 1 and 31 is already linked, so 6 are found, asked about and
    // linked.
    EXPECT_EQ(tabeladesconto::ConfirmaGeracao(filtro(0, 0, 0, 0)), 6);
    EXPECT_EQ(mensagens().back(),
              QStringLiteral("Existem 6 registro(s) a ser(em) gerados. Deseja continuar?"));
    EXPECT_EQ(vinculadas(), "21,22,24,25,31,32,33");
    // The percents are those of the company rows, such as 2.5 for 32. Row 31 was inserted above
    // without creation stamps, so the conditions on date and user leave it out. The user name is
    // compared in upper case, as it is stored.
    EXPECT_EQ(sql("SELECT string_agg(id_tabela_desconto || '=' || percentual_desconto::float8, ','"
                  " ORDER BY id_tabela_desconto) FROM vorta_pec.ordem_compra_tabela_desconto"
                  " WHERE data_criacao::date = current_date AND usuario_criacao = upper('" +
                  fixtures::buyer().name +
                  "')"
                  "   AND data_alteracao IS NULL"),
              "21=2,22=3,24=4,25=5,32=2.5,33=3");
    // The row linked before keeps its own negotiated percent.
    EXPECT_EQ(sql("SELECT percentual_desconto::float8 FROM vorta_pec.ordem_compra_tabela_desconto"
                  " WHERE id_oc_tabela_desconto = 5000"),
              "7");

    // Nothing left: the warning, and no question.
    EXPECT_EQ(tabeladesconto::ConfirmaGeracao(filtro(0, 0, 0, 0)), 0);
    EXPECT_EQ(mensagens().back(), QStringLiteral("Não existem registros a serem gerado(s)."));
}

TEST_F(TabelaDescontoOrdemTest, NoToTheQuestionLinksNothing) {
    screen.seam->answer(ui::mrNo);
    // The result is the number of rows linked, not of rows found: species 1 has four rows to
    // offer, yet a refusal gives 0.
    EXPECT_EQ(tabeladesconto::ConfirmaGeracao(filtro(1, 0, 0, 0)), 0);
    EXPECT_EQ(vinculadas(), "");
}

TEST_F(TabelaDescontoOrdemTest, AFailureOnOneRowKeepsTheRowsBeforeIt) {
    // Within classification 11 the rows without typification come last.
    recusaVinculo(21);
    // The rows of species 1 are taken in the order 31, 32, 21, 22. The refused 21 ends the run
    // with an exception, and the two links made before it are not undone, so a later run would
    // have only the rest to do.
    EXPECT_THROW(tabeladesconto::Gera(filtro(1, 0, 0, 0)), db::Error);
    EXPECT_EQ(vinculadas(), "31,32");
}

TEST_F(TabelaDescontoOrdemTest, APercentChangeIsStampedAndKeepsTheCreationStamps) {
    sql("INSERT INTO vorta_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,"
        " id_ordem_compra_gado, percentual_desconto, data_criacao, usuario_criacao)"
        " VALUES (5000, 31, 900, 1.5, '2026-01-02 03:04:05', 'CRIADOR'),"
        " (5001, 32, 900, 2.5, '2026-01-02 03:04:05', 'CRIADOR')");
    // The key is that of the order's row, 5000, not that of company row 31. The percent is passed
    // as text with a decimal point.
    tabeladesconto::AlteraPercentual(5000, QStringLiteral("4.25"));
    // Row 5001 is there to catch an update that reaches too far: it must keep its percent and show
    // no change stamp.
    EXPECT_EQ(carimbos(),
              "5000:4.25:2026-01-02 03:04:05:CRIADOR:true:true,5001:2.5:2026-01-02 03:04:05:CRIADOR:-:false");
}

} // namespace

namespace {

// The same two linked rows exist under both settings, so a missing tab can only come from the
// parameter and not from an empty list.
TEST_F(TabelaDescontoOrdemTest, TheTabListsTheOrderRowsOnlyUnderDiscountControl) {
    sql("INSERT INTO vorta_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,"
        " id_ordem_compra_gado, percentual_desconto) VALUES (5000, 32, 900, 6), (5001, 31, 900, 1.5)");
    for (const int controle : {0, 1}) {
        SCOPED_TRACE(controle);
        // The parameter is set before altera() opens the form, because the form decides on the tab
        // and its query from it.
        parametros("controle_desconto = " + std::to_string(controle));
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            const int aba = d.pageControlItens->indexOf(d.tabTabelaDesconto);
            EXPECT_EQ(d.pageControlItens->isTabVisible(aba), controle == 1);
            auto* lista = d.findChild<db::Query*>(QStringLiteral("Q_TabelaDesconto"));
            // A fatal assertion leaves only this lambda, not the test. With the control off, the
            // query must not exist at all, so the check on the next line ends the pass before
            // anything uses the null pointer.
            ASSERT_EQ(lista != nullptr, controle == 1);
            if (!lista)
                return;
            auto* grade = d.findChild<ui::DBGrid*>(QStringLiteral("tbvTabelaDesconto"));
            ASSERT_NE(grade, nullptr);
            EXPECT_EQ(grade->titleOf(0), QStringLiteral("Espécie"));
            EXPECT_EQ(grade->columnCount(), 12);
            // Each row becomes quality=percent@company, with the company text cut to its first
            // four characters, the code " 01 ". Row 5001 is expected before 5000, so the list does
            // not follow the key of the order's rows.
            QStringList linhas;
            for (lista->first(); !lista->eof(); lista->next())
                linhas << lista->field(u"desc_qualidade_carcaca").asText() + '=' +
                              lista->field(u"percentual_desconto").asText() + '@' +
                              lista->field(u"desc_empresa").asText().left(4);
            EXPECT_EQ(linhas.join(','), QStringLiteral("NORMAL=1.5000@ 01 ,REGULAR=6.0000@ 01 "));
        });
    }
}

} // namespace

namespace {

using Insere = TF_OrdemCompraDetalheInsereTabelaDesconto;

// The tab's dialogs, opened from the order's detail form under discount control.
class TabelaDescontoDialogosTest : public TabelaDescontoOrdemTest {
protected:
    // The parameter is written once the base has set up the database and before a test opens the
    // order, since the tab exists only under discount control.
    void SetUp() override {
        TabelaDescontoOrdemTest::SetUp();
        parametros("controle_desconto = 1");
    }
    // Runs the action on the generation dialog opened by the tab's button;
    // false when no dialog opened.
    bool gera(TF_OrdemCompraDetalhe& d, const std::function<void(Insere&)>& action) {
        bool aberto = false;
        // The handler is registered first because the click below does not return until the dialog
        // has ended. The cast relies on the tab's button opening no other kind of dialog.
        // Returning mrCancel ends the dialog when the action has not already closed it.
        screen.seam->whileModal([&](QDialog& f) {
            aberto = true;
            action(static_cast<Insere&>(f));
            return ui::mrCancel;
        });
        d.tabelaDesconto().btnIncluirTabelaDescontoClick();
        return aberto;
    }
    // Reads the ids from the tab's own query, not from the database, so it shows what the user
    // would see. It moves the query's cursor to the end and sorts the ids as text. The query
    // exists only under discount control, which SetUp turns on.
    static QStringList lista(TF_OrdemCompraDetalhe& d) {
        auto* q = d.findChild<db::Query*>(QStringLiteral("Q_TabelaDesconto"));
        QStringList linhas;
        for (q->first(); !q->eof(); q->next())
            linhas << q->field(u"id_tabela_desconto").asText();
        linhas.sort();
        return linhas;
    }
};

// The cases share one open order form and build on each other: links made by one are still there
// for the next, so their order matters. After species 1 has taken four of the seven rows, and 21
// has been dropped and linked again, the unfiltered case finds the remaining 24, 25 and 33.
TEST_F(TabelaDescontoDialogosTest, TheGenerationDialogAsksLinksWithProgressAndClosesThenTheListRefreshes) {
    struct Caso {
        const char* nome;
        std::int64_t especie, classificacao, tipificacao, qualidade;
        int resposta; // to the question; 0: no question expected
        const char* mensagem;
        const char* linhas;
        // Whether the dialog closed by itself after the confirm button.
        bool fechou;
        int barra; // value and maximum of the progress bar
    } casos[] = {
        {"No keeps the dialog open and links nothing", 0, 0, 0, 0, ui::mrNo,
         "Existem 7 registro(s) a ser(em) gerados. Deseja continuar?", "", false, 0},
        {"species alone: all its classifications", 1, 0, 0, 0, ui::mrYes,
         "Existem 4 registro(s) a ser(em) gerados. Deseja continuar?", "21,22,31,32", true, 4},
        {"classification alone: only its rows, the linked ones left out", 0, 11, 0, 0, ui::mrYes,
         "Existem 1 registro(s) a ser(em) gerados. Deseja continuar?", "21,22,31,32", true, 1},
        {"all filters empty: the rest", 0, 0, 0, 0, ui::mrYes,
         "Existem 3 registro(s) a ser(em) gerados. Deseja continuar?", "21,22,24,25,31,32,33", true, 3},
        {"a second run: nothing to generate, no question", 0, 0, 0, 0, 0,
         "Não existem registros a serem gerado(s).", "21,22,24,25,31,32,33", false, 0},
    };
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // Removes one link so that classification 11, with rows 21, 31 and 32, has exactly one
            // left to generate. The test is on the start of the case's name, so renaming the case
            // would silently skip this step.
            if (std::string(c.nome).starts_with("classification alone"))
                sql("DELETE FROM vorta_pec.ordem_compra_tabela_desconto WHERE id_tabela_desconto = 21");
            bool fechou = false;
            // No case expects -1, so a value that was never read from the bar cannot pass for a
            // result.
            int valor = -1, maximo = -1;
            ASSERT_TRUE(gera(d, [&](Insere& g) {
                EXPECT_EQ(g.windowTitle(), QStringLiteral("Ordem Compra Inserir Tabela Desconto"));
                EXPECT_EQ(g.txtEmpresa->text().left(5), QStringLiteral(" 01 -"));
                EXPECT_EQ(g.barraDeProgresso->value(), 0);
                g.nedtEspecie->setValue(c.especie);
                g.nedtClassificacao->setValue(c.classificacao);
                g.nedtTipificacao->setValue(c.tipificacao);
                g.nedtQualidade->setValue(c.qualidade);
                // The case with nothing to generate queues no answer, since no question would
                // consume it.
                if (c.resposta)
                    screen.seam->answer(c.resposta);
                g.btnConfirma->click();
                // Must be read inside the handler: once it returns, mrCancel ends the dialog
                // anyway and its visibility no longer tells who closed it.
                fechou = !g.isVisible();
                valor = g.barraDeProgresso->value();
                maximo = g.barraDeProgresso->maximum();
            }));
            EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(fechou, c.fechou);
            // The bar is compared only after a completed run, where value and maximum both equal
            // the number of rows linked, such as 4 and 4 for species 1.
            if (c.fechou) {
                EXPECT_EQ(valor, c.barra);
                EXPECT_EQ(maximo, c.barra);
            }
            EXPECT_EQ(vinculadas(), c.linhas);
            // The tab's list shows what the order holds once the dialog is gone
            // (the rows with a typification and a quality).
            EXPECT_EQ(lista(d).join(','), QString::fromStdString(sql(
                                              "SELECT coalesce(string_agg(o.id_tabela_desconto::text, ','"
                                              " ORDER BY o.id_tabela_desconto::text), '')"
                                              " FROM vorta_pec.ordem_compra_tabela_desconto o"
                                              " JOIN vorta_pec.tabela_desconto t USING (id_tabela_desconto)"
                                              " WHERE t.id_qualidade_carcaca IS NOT NULL")));
        }
        ordens().cancel();
    });
    EXPECT_EQ(erros(), 0);
}

TEST_F(TabelaDescontoDialogosTest, AFailureOnOneRowKeepsTheRowsBeforeItAndTheDialogOpen) {
    recusaVinculo(21);
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        bool aberto = false;
        int valor = -1;
        gera(d, [&](Insere& g) {
            g.nedtEspecie->setValue(1);
            screen.seam->answer(ui::mrYes);
            g.btnConfirma->click();
            // An error must leave the dialog open, unlike a completed run, which closes it.
            aberto = g.isVisible();
            valor = g.barraDeProgresso->value();
        });
        EXPECT_TRUE(aberto);
        // 31 and 32 went in, 21 failed and 22 was not tried.
        EXPECT_EQ(valor, 2);
        EXPECT_EQ(lista(d).join(','), QStringLiteral("31,32"));
        // Cancelling the edit of the order does not take the links back: they are already stored,
        // as the check after the form has gone shows.
        ordens().cancel();
    });
    EXPECT_EQ(vinculadas(), "31,32");
    // Behind the button the failure is reported once as an error on screen; called directly, Gera
    // throws it.
    EXPECT_EQ(erros(), 1);
}

TEST_F(TabelaDescontoDialogosTest, CodesShowTheirDescriptionsAndTheClassificationLookupNeedsASpecies) {
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        std::vector<QStringList> listas;
        // Runs the request with its parameters, records the codes found in the first column and
        // picks the last one. For species 1 it records 11 and 12 and returns 12. A search without
        // results returns an empty value, as if nothing had been chosen.
        d.Pesquisa = [&](const PedidoPesquisa& pedido) {
            db::Query q;
            q.sql().setText(pedido.sql);
            for (const auto& [nome, valor] : pedido.parametros)
                q.param(nome).setValue(valor);
            q.open();
            QStringList codigos;
            for (q.first(); !q.eof(); q.next())
                codigos << q.fieldAt(0).asText();
            // Recorded even when the search finds nothing, so an empty listas proves that no
            // search was requested at all.
            listas.push_back(codigos);
            return codigos.isEmpty() ? db::Value()
                                     : db::Value(static_cast<std::int64_t>(codigos.back().toLongLong()));
        };
        gera(d, [&](Insere& g) {
            // Without a species the lookup is not offered.
            g.nedtEspecie->clear();
            // A cleared species is not the same as 0: the empty field brings the warning, while 0
            // is accepted below and widens the search.
            g.btnClassificacao->click();
            EXPECT_EQ(ultimaMensagem(), QStringLiteral("É necessário informar a Espécie Gado!"));
            EXPECT_TRUE(listas.empty());

            // A species of 0 means any species of the order's company.
            g.nedtEspecie->setValue(0);
            // Setting the value from code does not leave the field, so the exit handler that fills
            // the description is called by hand.
            g.nedtEspecieExit();
            EXPECT_EQ(g.txtEspecie->text(), QStringLiteral("< Todas > "));
            g.btnClassificacao->click();
            // Fatal on purpose: back() on an empty vector is undefined, so the lambda must stop
            // here if the search was not requested.
            ASSERT_EQ(listas.size(), 1u);
            EXPECT_EQ(listas.back().join(','), QStringLiteral("11,12,13,14"));

            // The species' classes by description; the choice is described.
            g.nedtEspecie->setValue(1);
            g.nedtEspecieExit();
            EXPECT_EQ(g.txtEspecie->text(), QStringLiteral("Boi Gordo"));
            g.btnClassificacao->click();
            EXPECT_EQ(listas.back().join(','), QStringLiteral("11,12"));
            // 12 is the last code of the list, the one the search returned. Its description
            // follows without a call to the field's exit handler.
            EXPECT_EQ(g.nedtClassificacao->Value(), 12);
            EXPECT_EQ(g.txtClassificacao->text(), QStringLiteral("BOI PESADO"));

            // The other lookups fill their codes.
            g.btnQualidade->click();
            // The expected text is read from the table by the code just picked, so the check does
            // not depend on which quality comes last.
            EXPECT_EQ(g.txtQualidade->text(),
                      QString::fromStdString(sql("SELECT descricao FROM vorta_pec.qualidade_carcaca WHERE"
                                                 " id_qualidade_carcaca = " +
                                                 listas.back().back().toStdString())));
            g.btnTipificacao->click();
            EXPECT_EQ(g.txtTipificacao->text(), QStringLiteral("NORMAL"));

            // A code that does not exist leaves its description empty.
            g.nedtTipificacao->setValue(999);
            g.nedtTipificacaoExit();
            EXPECT_EQ(g.txtTipificacao->text(), QString());
        });
        ordens().cancel();
    });
    EXPECT_EQ(erros(), 0);
}

TEST_F(TabelaDescontoDialogosTest, APercentChangeThroughTheRecordDialogIsStampedAndTheListComesBackOnTheRow) {
    sql("INSERT INTO vorta_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,"
        " id_ordem_compra_gado, percentual_desconto, data_criacao, usuario_criacao)"
        " VALUES (5000, 31, 900, 1.5, '2026-01-02 03:04:05', 'CRIADOR'),"
        " (5001, 32, 900, 2.5, '2026-01-02 03:04:05', 'CRIADOR')");
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        auto* lista = d.findChild<db::Query*>(QStringLiteral("Q_TabelaDesconto"));
        // Starts on 5001, which holds row 32 and is listed after row 31. A refresh that fell back
        // to the first row would therefore be noticed.
        ASSERT_TRUE(lista->locate(QStringLiteral("id_oc_tabela_desconto"), {5001}));
        screen.seam->whileModal([&](QDialog& f) {
            auto& t = static_cast<TF_TabelaDescontoDetalhe&>(f);
            EXPECT_EQ(t.windowTitle(), QStringLiteral("Tabela Desconto Detalhe"));
            EXPECT_EQ(t.vCodigoEmpresa, 1);
            EXPECT_EQ(t.txtClassificacao->text(), QStringLiteral("BOI LEVE"));
            EXPECT_EQ(t.txtPesoFinal->text(), QStringLiteral("270,000"));
            EXPECT_EQ(t.txtQualidade->text(), QStringLiteral("REGULAR"));
            // The screen shows the decimal comma, while the field below is given its text with a
            // decimal point.
            EXPECT_EQ(t.edtPercentualDesconto->text(), QStringLiteral("2,5"));
            // Only the percent is edited, and no new row can be started.
            for (QWidget* w : std::initializer_list<QWidget*>{
                     t.edtEspecie, t.btnEspecie, t.edtClassificacao, t.btnClassificacao, t.edtTipificacao,
                     t.btnTipificacao, t.edtQualidade, t.btnQualidade})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_FALSE(t.B_Novo->isVisible());
            EXPECT_FALSE(t.B_Novo->isEnabled());
            EXPECT_FALSE(t.Novo1->isEnabled());
            EXPECT_FALSE(t.Grava1->isVisible());
            t.MainTable->field(u"PERCENTUAL_DESCONTO").setText(QStringLiteral("4.25"));
            t.B_Grava->click();
            // A successful save closes the dialog by itself, before the handler returns its
            // result.
            EXPECT_FALSE(t.isVisible());
            return ui::mrOk;
        });
        d.tabelaDesconto().tbvTabelaDescontoDblClick();
        EXPECT_EQ(screen.seam->modalForms().back(), QStringLiteral("F_TabelaDescontoDetalhe"));
        // The list has been read again by now, shown by the new percent and the change stamp, yet
        // the cursor is still on the row that was edited.
        EXPECT_EQ(lista->field(u"id_oc_tabela_desconto").asInteger(), 5001);
        EXPECT_EQ(lista->field(u"percentual_desconto").asText(), QStringLiteral("4.2500"));
        EXPECT_FALSE(lista->field(u"data_alteracao").isNull());
        ordens().cancel();
    });
    // The database confirms it: 5001 has the new percent with its creation stamps intact, and 5000
    // was not touched.
    EXPECT_EQ(carimbos(),
              "5000:1.5:2026-01-02 03:04:05:CRIADOR:-:false,5001:4.25:2026-01-02 03:04:05:CRIADOR:true:true");
    EXPECT_EQ(erros(), 0);
}

// The layout test cannot open the record dialog without an order's rows: it
// is checked here, on a row, at its default size and at a big screen's.
TEST_F(TabelaDescontoDialogosTest, TheRecordDialogFitsItsWindowAndABigScreen) {
    sql("INSERT INTO vorta_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,"
        " id_ordem_compra_gado, percentual_desconto) VALUES (5001, 32, 900, 2.5)");
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        bool aberto = false;
        screen.seam->whileModal([&](QDialog& f) {
            aberto = true;
            // The default size must fit a screen of 1366 by 768.
            EXPECT_LE(f.width(), 1366);
            EXPECT_LE(f.height(), 768);
            // The list is built before the first resize, so f.size() is still the default size on
            // the first pass; the second pass stretches the dialog to the big screen.
            for (const QSize tamanho : {f.size(), QSize(1920, 1080)}) {
                f.resize(tamanho);
                // Lets the pending resize and layout events run, so that the check sees the final
                // positions of the controls.
                QApplication::processEvents();
                EXPECT_EQ(fixtures::layoutProblems(&f), QStringList()) << tamanho.width();
            }
            return ui::mrCancel;
        });
        d.tabelaDesconto().tbvTabelaDescontoDblClick();
        // All the checks above live in the handler; without this one, a dialog that never opened
        // would let the test pass.
        EXPECT_TRUE(aberto);
        ordens().cancel();
    });
}

TEST_F(TabelaDescontoDialogosTest, ARefusedPercentIsNotSavedAndTheDialogStaysInEdit) {
    sql("INSERT INTO vorta_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,"
        " id_ordem_compra_gado, percentual_desconto) VALUES (5000, 31, 900, 1.5)");
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        screen.seam->whileModal([&](QDialog& f) {
            auto& t = static_cast<TF_TabelaDescontoDetalhe&>(f);
            // Beyond the column's precision: the server refuses it.
            t.MainTable->field(u"PERCENTUAL_DESCONTO").setText(QStringLiteral("123456"));
            t.B_Grava->click();
            EXPECT_TRUE(t.isVisible());
            // The refused value stays in the open edit, so the user can correct it without typing
            // the rest again.
            EXPECT_EQ(t.MainTable->state(), db::Query::State::Edit);
            // Drops the refused percent so that no change is pending when the dialog ends.
            t.MainTable->cancel();
            return ui::mrCancel;
        });
        d.tabelaDesconto().btnAlterarTabelaDescontoClick();
        ordens().cancel();
    });
    // concat_ws leaves out nulls, so a plain "1.5" proves two things: the percent is the old one
    // and no change date was written. A stamped row would read "1.5:" followed by the date.
    EXPECT_EQ(sql("SELECT concat_ws(':', percentual_desconto::float8, data_alteracao)"
                  " FROM vorta_pec.ordem_compra_tabela_desconto"),
              "1.5");
    EXPECT_EQ(erros(), 1);
}

// A percent being typed in the record dialog is a change: leaving it by Esc
// or Sair asks, and stores it, drops it or stays as answered; a percent the
// server refuses keeps the dialog open on it.
struct SaidaComDesconto {
    const char* nome;
    // True leaves with the Escape key, false with the Sair button.
    bool esc;
    int resposta;
    const char* percentual;
    // The percent the database must hold afterwards; the row starts at 1.5.
    const char* gravado;
    bool fecha;
    // Lets the test library print a failing case by its name instead of its raw bytes.
    friend std::ostream& operator<<(std::ostream& o, const SaidaComDesconto& c) { return o << c.nome; }
};

// Adds the case parameter to the dialog fixture, so each case runs as a test of its own on freshly
// loaded data.
class SaidaComDescontoTest : public TabelaDescontoDialogosTest,
                             public ::testing::WithParamInterface<SaidaComDesconto> {};

TEST_P(SaidaComDescontoTest, AsksAboutTheTypedPercent) {
    const SaidaComDesconto& c = GetParam();
    sql("INSERT INTO vorta_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,"
        " id_ordem_compra_gado, percentual_desconto) VALUES (5000, 31, 900, 1.5)");
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        bool aberto = false;
        screen.seam->whileModal([&](QDialog& f) {
            aberto = true;
            // A widget receives keyboard focus only in the active window, so the dialog is
            // activated before the percent field is focused.
            QApplication::setActiveWindow(&f);
            auto& t = static_cast<TF_TabelaDescontoDetalhe&>(f);
            t.edtPercentualDesconto->setFocus();
            t.MainTable->field(u"PERCENTUAL_DESCONTO").setText(QString::fromLatin1(c.percentual));
            screen.seam->answer(c.resposta);
            if (c.esc)
                QTest::keyClick(t.edtPercentualDesconto, Qt::Key_Escape);
            else
                t.B_Sair->click();
            // The queued answer must have been used, which proves that leaving the dialog did ask.
            EXPECT_EQ(screen.seam->unusedAnswers(), 0u);
            EXPECT_EQ(t.isVisible(), !c.fecha);
            // When the dialog stays open the row is still being edited. The edit is cancelled
            // after the check so that the dialog can end with nothing pending.
            if (!c.fecha) {
                EXPECT_EQ(t.MainTable->state(), db::Query::State::Edit) << "the percent stays as typed";
                t.MainTable->cancel();
            }
            return ui::mrCancel;
        });
        d.tabelaDesconto().btnAlterarTabelaDescontoClick();
        EXPECT_TRUE(aberto);
        ordens().cancel();
    });
    // Looks at the first message, so whatever may be shown after the question does not matter.
    EXPECT_EQ(mensagens().front(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(sql("SELECT percentual_desconto::float8 FROM vorta_pec.ordem_compra_tabela_desconto"),
              c.gravado);
}

// "No" and "Cancel" both leave 1.5 stored and differ in whether the dialog closes. The names
// become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Casos, SaidaComDescontoTest,
    ::testing::Values(SaidaComDesconto{"EscYesStores", true, ui::mrYes, "4.25", "4.25", true},
                      SaidaComDesconto{"SairYesStores", false, ui::mrYes, "4.25", "4.25", true},
                      SaidaComDesconto{"EscNoDrops", true, ui::mrNo, "4.25", "1.5", true},
                      SaidaComDesconto{"EscCancelStays", true, ui::mrCancel, "4.25", "1.5", false},
                      SaidaComDesconto{"RefusedPercentKeepsTheDialog", true, ui::mrYes, "123456", "1.5",
                                       false}),
    [](const ::testing::TestParamInfo<SaidaComDesconto>& caso) { return std::string(caso.param.nome); });

TEST_F(TabelaDescontoDialogosTest, ANewOrderIsSavedBeforeItsFirstLinks) {
    abre();
    detalhe(TOperacaoDetalhe::Novo, [&](TF_OrdemCompraDetalhe& d) {
        // Without a producer the order's save refuses, and nothing opens.
        d.tabelaDesconto().btnIncluirTabelaDesconto->click();
        // The one form recorded is the order's own: the refused save stopped the generation dialog
        // from opening.
        EXPECT_EQ(screen.seam->modalForms().size(), 1u);
        EXPECT_FALSE(ultimaMensagem().isEmpty());
        db::Query& o = ordens();
        digitaCabecalho(d, o, 1502, 1501, 601);
        // The number is already in the field before the order is saved, so the count inside the
        // dialog can look for it.
        const std::string ordem = o.field(u"Número Ordem Compra").asText().toStdString();
        bool gravada = false;
        gera(d, [&](Insere& g) {
            // Counted while the dialog is open and before anything is confirmed: the order must
            // already be stored by then, because the links will refer to it.
            gravada = sql("SELECT count(*) FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = " +
                          ordem) == "1";
            g.nedtEspecie->setValue(4);
            screen.seam->answer(ui::mrYes);
            g.btnConfirma->click();
        });
        EXPECT_TRUE(gravada) << ultimaMensagem().toStdString();
        // Saving for the sake of the links does not end the user's work: the order is back in
        // edit.
        EXPECT_EQ(o.state(), db::Query::State::Edit);
        // Species 4 has the single company row 24, so that is the only link expected on the new
        // order.
        EXPECT_EQ(sql("SELECT string_agg(id_tabela_desconto::text, ',') FROM"
                      " vorta_pec.ordem_compra_tabela_desconto WHERE id_ordem_compra_gado = " +
                      ordem),
                  "24");
        o.cancel();
    });
    EXPECT_EQ(erros(), 0);
}

TEST_F(TabelaDescontoDialogosTest, DisabledButtonsAndAnEmptyListOpenNoDialog) {
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        // Nothing linked yet: there is no row to change.
        d.tabelaDesconto().btnAlterarTabelaDescontoClick();
        d.tabelaDesconto().tbvTabelaDescontoDblClick();
        sql("INSERT INTO vorta_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,"
            " id_ordem_compra_gado, percentual_desconto) VALUES (5000, 31, 900, 1.5)");
        // The row was inserted behind the form's back, so the list is read again. From here on a
        // dialog that stays closed is due to the disabled buttons and not to an empty list.
        d.tabelaDesconto().AbreTabelaDesconto();
        d.tabelaDesconto().btnIncluirTabelaDesconto->setEnabled(false);
        d.tabelaDesconto().btnAlterarTabelaDesconto->setEnabled(false);
        // Calling the handlers directly bypasses the disabled buttons, so the handlers must check
        // the state themselves. The double click on the list has to respect it too.
        d.tabelaDesconto().btnIncluirTabelaDescontoClick();
        d.tabelaDesconto().btnAlterarTabelaDescontoClick();
        d.tabelaDesconto().tbvTabelaDescontoDblClick();
        ordens().cancel();
    });
    // The order's own form is the only one allowed among the modal forms; each other name would be
    // a dialog that should not have opened.
    EXPECT_EQ(std::count_if(screen.seam->modalForms().begin(), screen.seam->modalForms().end(),
                            [](const QString& f) { return f != QLatin1String("F_OrdemCompraDetalhe"); }),
              0);
}

} // namespace

namespace {

// The demonstration data set, as the buyer opens Serra Azul's calendar.
class TabelaDescontoDemoTest : public OrdemCompraDetalheDemoTest {
protected:
    // Saved as PNG under VORTA_SCREENSHOTS, when set, for a person to look at.
    static void retrato(QWidget& tela, const char* nome) {
        // Without a screenshot folder nothing is saved and nothing is checked, so the pictures do
        // not affect an ordinary run.
        if (fixtures::screenshotFolder().isEmpty())
            return;
        EXPECT_TRUE(fixtures::screenshot(tela, QString::fromLatin1(nome)));
    }
};

TEST_F(TabelaDescontoDemoTest, TheOrdersDiscountTabAddsTheCowRowsAndChangesAPercent) {
    empresa = 2;
    linha = 3;
    abre();
    altera(6035, [&](TF_OrdemCompraDetalhe& d) {
        // Brings the discount tab to the front, so that the picture taken below shows it.
        d.PageControl2->setCurrentWidget(d.TabSheet2);
        d.pageControlItens->setCurrentWidget(d.tabTabelaDesconto);
        EXPECT_TRUE(d.pageControlItens->isTabVisible(d.pageControlItens->indexOf(d.tabTabelaDesconto)));
        EXPECT_TRUE(d.tabelaDesconto().btnIncluirTabelaDesconto->isEnabled());
        EXPECT_TRUE(d.tabelaDesconto().btnAlterarTabelaDesconto->isEnabled());
        auto* lista = d.findChild<db::Query*>(QStringLiteral("Q_TabelaDesconto"));
        EXPECT_EQ(lista->recordCount(), 6);
        retrato(d, "tabela-descontos");

        screen.seam->whileModal([&](QDialog& f) {
            auto& g = static_cast<TF_OrdemCompraDetalheInsereTabelaDesconto&>(f);
            g.nedtEspecie->setValue(2);
            g.nedtEspecieExit();
            EXPECT_EQ(g.txtEspecie->text(), QStringLiteral("Vaca Gorda"));
            retrato(g, "tabela-descontos-inclui");
            screen.seam->answer(ui::mrYes);
            g.btnConfirma->click();
            // The question is still the last message after the confirm button: a completed
            // generation shows no message of its own.
            EXPECT_EQ(ultimaMensagem(),
                      QStringLiteral("Existem 4 registro(s) a ser(em) gerados. Deseja continuar?"));
            retrato(g, "tabela-descontos-inclui-fim");
            return ui::mrOk;
        });
        d.tabelaDesconto().btnIncluirTabelaDesconto->click();
        // The six rows the order had plus the four just linked; the open list was refreshed
        // without being asked to.
        EXPECT_EQ(lista->recordCount(), 10);

        ASSERT_TRUE(lista->locate(QStringLiteral("id_tabela_desconto"), {16005}));
        // The demonstration data already holds a changed row; nothing in this test has touched it
        // so far.
        EXPECT_EQ(lista->field(u"usuario_alteracao").asText(), QStringLiteral("GERENTE.COMPRAS"));
        // The dialog is opened for its picture and then cancelled.
        screen.seam->whileModal([&](QDialog& f) {
            retrato(f, "tabela-descontos-altera");
            return ui::mrCancel;
        });
        d.tabelaDesconto().btnAlterarTabelaDesconto->click();
        retrato(d, "tabela-descontos-depois");
        ordens().cancel();
    });
    EXPECT_EQ(erros(), 0);
    // Counts the links by species: the six of species 1 were there before, and the four added
    // belong to species 2, the one entered in the dialog.
    EXPECT_EQ(testDb.sql("SELECT string_agg(t.id_especie_gado::text || ':' || count, ',' ORDER BY"
                         " t.id_especie_gado) FROM (SELECT t.id_especie_gado, count(*)"
                         " FROM vorta_pec.ordem_compra_tabela_desconto o JOIN vorta_pec.tabela_desconto t"
                         " USING (id_tabela_desconto) WHERE o.id_ordem_compra_gado = 6035"
                         " GROUP BY t.id_especie_gado) t"),
              "1:6,2:4");
}

} // namespace
