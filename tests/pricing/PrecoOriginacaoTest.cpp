/*
 * Drives the price table list and its detail and copy dialogs, and checks both what they show and
 * what the database holds. A test seeds tables first and shows the list afterwards, because
 * showing it runs the search. Dialogs are modal, so what happens inside one is written as a
 * handler that is registered before the click that opens it and runs while it is on screen. The
 * same seam answers questions and records messages, which lets the tests compare their text,
 * number and order.
 */
#include "PricingTest.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Menus.h"

#include <QTest>
#include <functional>

namespace {

using PrecoOriginacaoTest = PricingTest;

// Reads the rows by index in the order the query holds them, so a comparison with the result also
// checks the sorting.
std::vector<std::pair<int, QString>> linhas(db::Query& q) {
    std::vector<std::pair<int, QString>> out;
    for (int r = 0; r < q.recordCount(); ++r)
        out.emplace_back(static_cast<int>(q.valueAt(r, q.field(u"ID_PRECO_ORIGINACAO").index()).asInteger()),
                         q.valueAt(r, q.field(u"DESCRICAO_SITUACAO").index()).asText());
    return out;
}

TEST_F(PrecoOriginacaoTest, ListsTheCompanysTablesStartingInTheLastSixtyDaysNewestFirst) {
    // Approved and closed at once: the closed flag wins, and the list shows "Encerrada".
    tabela({.id = 1, .situacao = "A", .encerrada = 1, .inicio = -50, .fim = -31});
    tabela({.id = 2, .situacao = "R", .inicio = -30, .fim = -16});
    tabela({.id = 3, .situacao = "A", .inicio = -15, .fim = -1});
    tabela({.id = 4, .situacao = "P", .inicio = 0, .fim = 14});
    // Starts exactly 60 days ago, the first day of the period, and is listed; table 6 starts one
    // day earlier and isn't.
    tabela({.id = 5, .situacao = "I", .inicio = -60, .fim = -55});
    // Still in force, but it started before the period; another company's; a future one.
    tabela({.id = 6, .situacao = "A", .inicio = -61, .fim = 30});
    tabela({.id = 7, .empresa = 2, .situacao = "A", .inicio = -5, .fim = 5});
    tabela({.id = 8, .situacao = "I", .inicio = 1, .fim = 20});
    abreLista();

    EXPECT_EQ(lista->DBLookupComboBox1->keyValue().asInteger(), 1);
    EXPECT_EQ(lista->cxDateEditInicio->date(), QDate::currentDate().addDays(-60));
    EXPECT_EQ(lista->cxDateEditFim->date(), QDate::currentDate());
    const std::vector<std::pair<int, QString>> esperado = {
        {4, "Ag. Aprovação"}, {3, "Aprovada"}, {2, "Reprovada"}, {1, "Encerrada"}, {5, "Incompleta"}};
    EXPECT_EQ(linhas(tabelas()), esperado);
    EXPECT_TRUE(lista->B_Print->isHidden());
    EXPECT_TRUE(lista->B_Altera->isEnabled());
    EXPECT_TRUE(lista->cxGridCotaDBTV->isReadOnly());
    std::vector<QString> titulos;
    for (int i : lista->cxGridCotaDBTV->shownColumns())
        titulos.push_back(lista->cxGridCotaDBTV->captionOf(i));
    EXPECT_EQ(titulos, (std::vector<QString>{"Código", "Descrição", "Vigência Inicial", "Vigência Final",
                                             "Situação"}));
}

TEST_F(PrecoOriginacaoTest, TheCompanyListHoldsOnlyTheCompaniesTheUserMayWorkIn) {
    const auto empresas = [this] {
        std::vector<QString> out;
        db::Query& q = *lista->Q_Empresa;
        for (q.first(); !q.eof(); q.next())
            out.push_back(q.field(u"RAZAO_SOCIAL").asText());
        return out;
    };
    abreLista();
    EXPECT_EQ(empresas(), (std::vector<QString>{"(01) Frigorífico Vale do Araguaia Ltda",
                                                "(02) Frigorífico Serra Azul Alimentos Ltda"}));
    sql("DELETE FROM vorta.usuario_empresa WHERE usuario = upper('" + fixtures::buyer().name +
        "') AND codigo_empresa = 2");
    // The company list is read again when the window is shown, so hiding and showing it brings in
    // the withdrawn right.
    lista->hide();
    lista->show();
    EXPECT_EQ(empresas(), std::vector<QString>{"(01) Frigorífico Vale do Araguaia Ltda"});
}

TEST_F(PrecoOriginacaoTest, ChoosingAnotherCompanyListsItsTables) {
    tabela({.id = 7, .empresa = 2, .situacao = "A", .inicio = -5, .fim = 5});
    abreLista();
    EXPECT_TRUE(tabelas().isEmpty());
    EXPECT_FALSE(lista->B_Altera->isEnabled()) << "an empty list has nothing to change";
    EXPECT_FALSE(lista->B_Exclui->isEnabled());
    lista->DBLookupComboBox1->setKeyValue(2);
    lista->B_Localiza->click();
    EXPECT_EQ(linhas(tabelas()), (std::vector<std::pair<int, QString>>{{7, "Aprovada"}}));
    EXPECT_TRUE(lista->B_Altera->isEnabled());
}

TEST_F(PrecoOriginacaoTest, ANewTableStartsIncompleteWithoutBandsAndIsStoredWithItsKey) {
    abreLista();
    // Works out the next key without drawing it, which nextval would do. After the fixture's
    // restart is_called is false and last_value, 1001, is itself the next key; once a key has been
    // drawn the next one is last_value + 1.
    const std::string proxima = sql("SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END"
                                    " FROM vorta_pec.sq_preco_originacao");
    // The handler must be set before the click on B_Novo below, which opens the dialog and returns
    // only when it closes.
    screen.seam->whileModal([&](QDialog&) {
        db::Query& t = tabelas();
        EXPECT_EQ(t.state(), db::Query::State::Insert);
        EXPECT_EQ(std::to_string(t.field(u"ID_PRECO_ORIGINACAO").asInteger()), proxima);
        EXPECT_EQ(t.field(u"CODIGO_EMPRESA").asInteger(), 1);
        EXPECT_EQ(t.field(u"SITUACAO").asText(), "I");
        EXPECT_EQ(t.field(u"DESCRICAO_SITUACAO").asText(), "Incompleta");
        EXPECT_EQ(t.field(u"ENCERRADA").asInteger(), 0);
        EXPECT_EQ(t.field(u"UTILIZA_PRECO_DIAS_PRAZO").asInteger(), 0);
        EXPECT_TRUE(t.field(u"QUANTIDADE_FAIXAS_PRECO").isNull());
        EXPECT_EQ(detalhe().txtSituacao->text(), "Incompleta");
        EXPECT_EQ(detalhe().b_Fechar->caption(), "&Fechar");
        t.field(u"DESCRICAO").setText(QStringLiteral("Tabela de teste"));
        t.field(u"VIGENCIA_INICIAL").setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        t.field(u"VIGENCIA_FINAL").setDateTime(QDateTime(QDate::currentDate().addDays(90), QTime(0, 0)));
        detalhe().B_Grava->click();
        return ui::mrOk;
    });
    lista->B_Novo->click();
    EXPECT_EQ(coluna("descricao", std::stoi(proxima)), "Tabela de teste");
    EXPECT_EQ(coluna("situacao", std::stoi(proxima)), "I");
    EXPECT_EQ(lista->cxDateEditFim->date(), QDate::currentDate().addDays(90))
        << "the period end follows a final validity after it";
    EXPECT_TRUE(mensagens().empty());
}

// Novo and Grava with nothing typed store no empty table: each field a table
// needs is asked for in turn, and the dialog stays open on it.
TEST_F(PrecoOriginacaoTest, ANewTableNeedsItsDescriptionAndValidity) {
    abreLista();
    const std::string antes = sql("SELECT count(*) FROM vorta_pec.preco_originacao");
    screen.seam->whileModal([&](QDialog&) {
        db::Query& t = tabelas();
        // Each step fills one more field and names the message for the next empty one. Fields
        // filled in earlier steps stay filled, so the order of the steps is the order in which the
        // dialog asks.
        const std::pair<std::function<void()>, const char*> passos[] = {
            {[] {}, "Atenção! Informe o campo \"Descrição\""},
            {[&] { t.field(u"DESCRICAO").setText(QStringLiteral("Tabela nova")); },
             "Atenção! Informe o campo \"Vigência Inicial\""},
            {[&] { t.field(u"VIGENCIA_INICIAL").setDateTime(QDate::currentDate().startOfDay()); },
             "Atenção! Informe o campo \"Vigência Final\""},
        };
        for (const auto& [digita, mensagem] : passos) {
            digita();
            detalhe().B_Grava->click();
            EXPECT_EQ(mensagens().back(), QString::fromUtf8(mensagem));
            EXPECT_TRUE(detalhe().isVisible());
            // The refused row is still being inserted, and nothing has reached the database.
            EXPECT_EQ(t.state(), db::Query::State::Insert);
            EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.preco_originacao"), antes);
        }
        // With the last field filled the fourth save goes through, so the test ends with three
        // messages, one for each refusal.
        t.field(u"VIGENCIA_FINAL").setDateTime(QDate::currentDate().addDays(30).startOfDay());
        detalhe().B_Grava->click();
        return ui::mrOk;
    });
    lista->B_Novo->click();
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.preco_originacao WHERE descricao = 'Tabela nova'"), "1");
    EXPECT_EQ(mensagens().size(), 3u);
}

struct VigenciaCase {
    const char* name;
    int inicio; // days from today; 999: empty
    int fim;
    bool aceita;
    // Lets a failing test print the case by its name.
    friend std::ostream& operator<<(std::ostream& o, const VigenciaCase& c) { return o << c.name; }
};

class VigenciaTest : public PricingTest, public ::testing::WithParamInterface<VigenciaCase> {};

TEST_P(VigenciaTest, TheFinalValidityMayNotComeBeforeTheInitialOne) {
    const VigenciaCase& c = GetParam();
    tabela({.id = 1, .inicio = -5, .fim = 5});
    abreLista(1);
    // 999 becomes a null value, not a date 999 days ahead; other offsets become midnight of that
    // day.
    const auto dia = [](int d) {
        return d == 999 ? db::Value() : db::Value(QDateTime(QDate::currentDate().addDays(d), QTime(0, 0)));
    };
    noDetalhe([&] {
        tabelas().field(u"VIGENCIA_INICIAL").setValue(dia(c.inicio));
        tabelas().field(u"VIGENCIA_FINAL").setValue(dia(c.fim));
        tabelas().field(u"DESCRICAO").setText(QStringLiteral("Alterada"));
        detalhe().B_Grava->click();
        // An accepted save closes the dialog and a refused one leaves it open, so its visibility
        // tells the outcome.
        EXPECT_EQ(detalhe().isVisible(), !c.aceita);
        if (!c.aceita) {
            EXPECT_EQ(tabelas().state(), db::Query::State::Edit) << "the row stays in edit";
            // The refusal must not leave a transaction open behind it.
            EXPECT_FALSE(tabelas().database().inTransaction());
        }
    });
    // "Tabela 1" is the description the fixture stored, so finding it shows that the refused edit
    // wrote nothing.
    EXPECT_EQ(coluna("descricao", 1), c.aceita ? "Alterada" : "Tabela 1");
    if (c.aceita)
        EXPECT_TRUE(mensagens().empty());
    else
        EXPECT_EQ(mensagens().front(), "Atenção! Vigência Final não pode ser menor que a Vigência Inicial");
}

// Equal dates pass. An empty end against a given start is refused with the same message as an end
// before it, while an empty start passes with or without an end.
INSTANTIATE_TEST_SUITE_P(Cases, VigenciaTest,
                         ::testing::Values(VigenciaCase{"SameDay", 0, 0, true},
                                           VigenciaCase{"EndBeforeStart", 1, 0, false},
                                           VigenciaCase{"NoEnd", 0, 999, false},
                                           VigenciaCase{"NoStart", 999, 5, true},
                                           VigenciaCase{"NeitherDate", 999, 999, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PrecoOriginacaoTest, DeletingAsksAndTakesTheItemsAlong) {
    tabela({.id = 1});
    tabela({.id = 2, .inicio = -20, .fim = -11});
    abreLista(1);
    // Both answers are needed: the first click must leave the table in place, the second remove it
    // with its items. Table 2 is the one row left in the list.
    screen.seam->answer(ui::mrNo);
    lista->B_Exclui->click();
    EXPECT_EQ(coluna("count(*)", 1), "1");
    screen.seam->answer(ui::mrYes);
    lista->B_Exclui->click();
    EXPECT_EQ(mensagens(), (std::vector<QString>{"Deseja excluir registro?", "Deseja excluir registro?"}));
    EXPECT_EQ(coluna("count(*)", 1), "0");
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.preco_originacao_item WHERE id_preco_originacao = 1"), "0");
    EXPECT_EQ(linhas(tabelas()).size(), 1u);
}

TEST_F(PrecoOriginacaoTest, ADoubleClickOnATableOpensItsDetail) {
    tabela({.id = 1});
    abreLista(1);
    int aberto = 0;
    screen.seam->whileModal([&](QDialog& form) {
        EXPECT_EQ(form.objectName(), "F_PrecoOriginacaoDetalhe");
        aberto = static_cast<int>(detalhe().DBTextCodigo->text().toInt());
        return ui::mrCancel;
    });
    // The grid's handler is called directly. aberto starts at 0, so the check also fails if no
    // dialog opens.
    lista->cxGridCotaDBTV->onCellDblClick();
    EXPECT_EQ(aberto, 1);
}

TEST_F(PrecoOriginacaoTest, CancellingTheCopyStillMovesThePeriodEndToTheProposalAndSearches) {
    tabela({.id = 1, .situacao = "A", .inicio = -10, .fim = 9});
    abreLista(1);
    // Stored after the list was searched, as another user would do, so the list doesn't know it
    // yet. Table 2 runs 10 days, from 0 to 9, and table 1 20 days, from -10 to 9. A proposal that
    // starts on day 10 with the length of table 2 ends on day 19; the length of table 1 would give
    // day 29.
    sql("INSERT INTO vorta_pec.preco_originacao (id_preco_originacao, codigo_empresa, descricao, "
        "vigencia_inicial,"
        " vigencia_final, situacao) VALUES (2, 1, 'Criada por outro', current_date, current_date + 9, 'I')");
    screen.seam->whileModal([&](QDialog&) {
        // The list hands the copy dialog the chosen company and its current table.
        EXPECT_EQ(copia().vcodigoEmpresa, 1);
        EXPECT_EQ(copia().vid_preco_copiar, 1);
        copia().bCancelar->click();
        return ui::mrCancel;
    });
    lista->bCopiar->click();
    EXPECT_EQ(lista->cxDateEditFim->date(), QDate::currentDate().addDays(19))
        << "the proposal follows the latest table, not the one copied";
    EXPECT_EQ(linhas(tabelas()).size(), 2u) << "the list was searched again";
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.preco_originacao"), "2");
}

} // namespace
