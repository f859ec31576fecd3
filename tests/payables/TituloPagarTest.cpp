/*
 * Drives the list of payable titles against a database and checks which titles it lists, what
 * their fields hold, and how rows are coloured, shown and printed. A typical test writes titles
 * and related rows, sets the search controls, runs the search and compares the listed keys. The
 * search fills the dataset that titulos() returns, so parameters and fields can be read there
 * afterwards. Code meant to run while a window is modal is registered before the window opens,
 * because opening it blocks until that code has returned a result.
 */
#include "PayablesTest.h"
#include "fixtures/ColunaGrade.h"
#include "framework/U_Preview.h"
#include "platform/report/PageViewer.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QPixmap>
#include <map>

namespace {

using TituloPagarTest = PayablesTest;

// Open due later, open overdue, liquidated overdue, liquidated due later, open due today.
void titulosEmTodosOsEstados(PayablesTest& t, const std::function<void(const Titulo&)>& insere) {
    (void)t;
    // vencimento and baixa are days counted from today, negative in the past; a title without
    // baixa is open. Key 5, due today, does not count as overdue, so it is listed beside key 1
    // when CB_Abertos is the one box checked.
    insere({.chave = 1, .vencimento = 10});
    insere({.chave = 2, .vencimento = -5});
    insere({.chave = 3, .vencimento = -15, .baixa = -15});
    insere({.chave = 4, .vencimento = 5, .baixa = -1});
    insere({.chave = 5, .vencimento = 0});
}

struct Estado {
    bool abertos, liquidados, vencidos;
    std::vector<int> esperado;
};

TEST_F(TituloPagarTest, TheStateBoxesChooseWhichTitlesAreListed) {
    titulosEmTodosOsEstados(*this, [this](const Titulo& t) { titulo(t); });
    // The boxes do not simply add up. Liquidated with overdue gives {2, 3}: key 4 is liquidated
    // but due later and drops out, while key 2 is open but overdue and comes in. Open with
    // liquidated leaves out key 2, yet keeps key 3, which is both liquidated and overdue. With no
    // box checked nothing is filtered, so the list equals that of all three.
    const Estado casos[] = {
        {true, false, false, {1, 5}},        {true, true, false, {1, 3, 4, 5}},
        {true, false, true, {1, 2, 5}},      {false, true, false, {3, 4}},
        {false, true, true, {2, 3}},         {false, false, true, {2}},
        {true, true, true, {1, 2, 3, 4, 5}}, {false, false, false, {1, 2, 3, 4, 5}},
    };
    for (const Estado& c : casos) {
        lista->CB_Abertos->setChecked(c.abertos);
        lista->CB_Liquidados->setChecked(c.liquidados);
        lista->CB_Vencidos->setChecked(c.vencidos);
        lista->B_Pesquisa->click();
        EXPECT_EQ(chaves(), c.esperado) << c.abertos << c.liquidados << c.vencidos;
    }
    // This covers the whole loop: even a search with no box checked must raise no message.
    EXPECT_TRUE(mensagens().empty());
}

TEST_F(TituloPagarTest, AnEmployeeWithoutTheRightSeesOnlyOwnTitlesAndOnlyAllowedSpecies) {
    // Key 2 differs from the others by its user and key 3 by its species. Until the right is
    // granted, the user filter is what removes key 2.
    titulo({.chave = 1});
    titulo({.chave = 2, .usuario = "OUTRO"});
    titulo({.chave = 3, .especie = "3"});
    lista->B_Pesquisa->click();
    EXPECT_EQ(chaves(), (std::vector<int>{1, 3})) << "no employee row";

    // usuario() is spliced in without quotes, so it has to yield a complete SQL expression. A
    // right of 0 must give the same list as having no employee row at all.
    sql("INSERT INTO vorta_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_pagar) "
        "VALUES "
        "(1, "
        "'Comprador', " +
        usuario() + ", 0)");
    lista->B_Pesquisa->click();
    EXPECT_EQ(chaves(), (std::vector<int>{1, 3})) << "right 0";

    // The two changes pull in opposite directions before a single search: the right brings in key
    // 2, which belongs to another user, and the lost species permission removes key 3, although it
    // is the user's own.
    sql("UPDATE vorta_rh.funcionario SET visualizar_titulo_pagar = 1");
    sql("DELETE FROM vorta_fin.especie_titulo_usuario WHERE id_especie_titulo = 3 AND usuario = " +
        usuario());
    lista->B_Pesquisa->click();
    EXPECT_EQ(chaves(), (std::vector<int>{1, 2})) << "right 1, species 3 no longer allowed";
}

TEST_F(TituloPagarTest, TheListShowsTheTitlesOfThePermittedCompaniesWithTheirDerivedValues) {
    titulo({.chave = 1, .vencimento = -2, .valor = 500});
    titulo({.chave = 2, .empresa = 2});
    // 500 + 10 + 2 x 1.5 = 513 is what VALOR_ATUALIZADO must show below. VALOR_ABERTO stays at
    // 500, so penalty and interest must not leak into the open amount.
    sql("UPDATE vorta_fin.titulo_pagar SET multa = 10, mora_diaria = 1.5 WHERE sequencial_titulo_pagar = 1");
    // An approval row of type 'V' must set EXISTE_VISTO and leave EXISTE_APROVACAO at 0.
    sql("INSERT INTO vorta_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario) VALUES (1, "
        "'V', 'X')");
    // Title 1 is two days overdue and open, so it would be missing without this box.
    lista->CB_Vencidos->setChecked(true);
    lista->B_Pesquisa->click();
    ASSERT_EQ(chaves(), (std::vector<int>{1, 2}));
    // Losing company 2 leaves title 1 as the sole row, so the field checks below read title 1
    // whatever the sort order.
    sql("DELETE FROM vorta.usuario_empresa WHERE codigo_empresa = 2 AND usuario = " + usuario());
    lista->B_Pesquisa->click();
    ASSERT_EQ(chaves(), (std::vector<int>{1}));
    db::Query& q = titulos();
    EXPECT_EQ(q.field(u"RAZAO_SOCIAL_FORNECEDOR").asText(), "TRANSPORTADORA BOIADEIRA CERRADO LTDA");
    EXPECT_EQ(q.field(u"CODIGO_ESPECIE").asText(), "TIT");
    EXPECT_EQ(q.field(u"CIFRA").asText(), "R$");
    EXPECT_EQ(q.field(u"SITUACAO").asText(), "Pendente");
    EXPECT_EQ(q.field(u"EXISTE_VISTO").asInteger(), 1);
    EXPECT_EQ(q.field(u"EXISTE_APROVACAO").asInteger(), 0);
    // Two days late: the penalty and two days of interest.
    EXPECT_DOUBLE_EQ(q.field(u"VALOR_ATUALIZADO").asFloat(), 513.0);
    EXPECT_DOUBLE_EQ(q.field(u"VALOR_ABERTO").asFloat(), 500.0);
    EXPECT_EQ(q.fieldOptions(u"VALOR").displayFormat, ",0.00");
    EXPECT_EQ(q.fieldOptions(u"COTACAO_HOJE").displayFormat, ",0.0000");
}

TEST_F(TituloPagarTest, SearchingByTextUsesTheOperatorAndTheChosenCase) {
    titulo({.chave = 1, .fornecedor = 501, .numero = "CTE-100"});
    titulo({.chave = 2, .fornecedor = 502, .numero = "CTE-200"});
    lista->ComboBox1->setItemIndex(4); // Favorecido
    // The handler that refills ComboBox2 is called by hand once the index is set. Three text
    // operators come before the comparisons here, so <= has index 5, whereas in the list for a key
    // it has index 2.
    lista->ComboBox1Change();
    EXPECT_EQ(lista->ComboBox2->items(),
              (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    // The search trims the blanks, puts the word in upper case and wraps it in wildcards, giving
    // %BOIADEIRA%. That matches the name of supplier 501 but not of 502.
    lista->Word_Search->setText(QStringLiteral("  boiadeira "));
    lista->B_Pesquisa->click();
    EXPECT_EQ(chaves(), (std::vector<int>{1}));
    EXPECT_EQ(titulos().param(u"FAVORECIDO").value().asText(), "%BOIADEIRA%");
    EXPECT_TRUE(titulos().sql().text().contains(u"razao_social_fornecedor LIKE :FAVORECIDO"));

    // Identical case finds nothing: the names are stored in upper case.
    lista->RG_Caixa->setItemIndex(2);
    lista->B_Pesquisa->click();
    EXPECT_EQ(chaves(), (std::vector<int>{}));

    lista->RG_Caixa->setItemIndex(0);
    lista->ComboBox1->setItemIndex(0); // Numero_Titulo
    lista->ComboBox1Change();
    lista->ComboBox2->setItemIndex(5); // <=
    // Compared as text in upper case: CTE-100 sorts before CTE-150 and CTE-200 after it. RG_Caixa
    // had to go back to 0 first, since index 2 keeps the case as typed.
    lista->Word_Search->setText(QStringLiteral("cte-150"));
    lista->B_Pesquisa->click();
    EXPECT_EQ(chaves(), (std::vector<int>{1}));
}

TEST_F(TituloPagarTest, SearchingByKeyStillAppliesTheStateBoxes) {
    titulo({.chave = 1, .vencimento = 10});
    titulo({.chave = 2, .vencimento = -5});
    lista->ComboBox1->setItemIndex(1); // Sequencial_Titulo_Pagar
    lista->ComboBox1Change();
    EXPECT_EQ(lista->ComboBox2->items(), (QStringList{"=", "<", "<=", ">", ">=", "<>"}));
    lista->Word_Search->setText(QStringLiteral("2"));
    lista->B_Pesquisa->click();
    EXPECT_EQ(chaves(), (std::vector<int>{})) << "open titles not yet due only";
    lista->CB_Vencidos->setChecked(true);
    lista->B_Pesquisa->click();
    EXPECT_EQ(chaves(), (std::vector<int>{2}));
}

TEST_F(TituloPagarTest, ASearchValueThatIsNoNumberOrDateLeavesTheListClosed) {
    titulo({.chave = 1});
    // The order matters: after the loop the chosen field is still Data_Vencimento, which the valid
    // date below relies on.
    for (int campo : {9, 7}) { // Valor, Data_Vencimento
        lista->ComboBox1->setItemIndex(campo);
        lista->ComboBox1Change();
        lista->Word_Search->setText(QStringLiteral("abc"));
        // The handler is called directly instead of through click(), so the exception reaches
        // EXPECT_THROW without crossing the button's signal.
        EXPECT_THROW(lista->B_PesquisaClick(), db::ConversionError) << campo;
        EXPECT_FALSE(titulos().isOpen());
    }
    // A title written without vencimento falls due ten days from today, so this date finds title 1
    // and shows that the list still works after two failed searches.
    lista->Word_Search->setText(QDate::currentDate().addDays(10).toString(QStringLiteral("dd/MM/yyyy")));
    lista->B_PesquisaClick();
    EXPECT_EQ(chaves(), (std::vector<int>{1}));
}

TEST_F(TituloPagarTest, PagForForcesOpenAndOverdueAndListsTitlesAwaitingTheBanksReturn) {
    titulo({.chave = 1});
    titulo({.chave = 2, .vencimento = -3});
    titulo({.chave = 3});
    sql("INSERT INTO vorta_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, "
        "sequencial_titulo_pagar,"
        " retorno) VALUES (1, 1, null), (2, 2, null), (3, 3, 'OK')");
    // Both boxes start opposite to what CB_PagFor forces, otherwise the checks below could pass
    // without any change. CB_PagFor therefore has to be checked last.
    lista->CB_Liquidados->setChecked(true);
    lista->CB_Vencidos->setChecked(false);
    lista->CB_PagFor->setChecked(true);
    EXPECT_TRUE(lista->CB_Abertos->isChecked());
    EXPECT_TRUE(lista->CB_Vencidos->isChecked());
    EXPECT_FALSE(lista->CB_Liquidados->isChecked());
    lista->B_Pesquisa->click();
    // Title 3 is open too, but its item already has a return, so it is left out; a null retorno is
    // what marks an item as waiting.
    EXPECT_EQ(chaves(), (std::vector<int>{1, 2}));
    EXPECT_EQ(titulos().field(u"RETORNO").asInteger(), 1);
    lista->CB_Liquidados->setChecked(true);
    EXPECT_FALSE(lista->CB_PagFor->isChecked());
}

TEST_F(TituloPagarTest, ThePurchaseOrderPathOpensTheListOnOneKeyWithoutShowingIt) {
    titulo({.chave = 1, .vencimento = -40, .baixa = -40});
    titulo({.chave = 2});
    // This path fills the parameters and opens the dataset directly, with no search click. Title 1
    // was liquidated 40 days ago, so the initial boxes alone would hide it.
    db::Query& q = titulos();
    q.param(u"chave").setInteger(1);
    q.param(u"empresa").setInteger(0);
    q.param(u"Usuario").setText(UsuarioAtual());
    q.open();
    EXPECT_EQ(chaves(), (std::vector<int>{1})) << "the key ignores the state boxes";
    EXPECT_EQ(lista->v_origem, "O");
    EXPECT_FALSE(lista->isVisible());
}

TEST_F(TituloPagarTest, ShowingTheListResetsItsStateAndOffersTheReceiptOnlyWhenConfigured) {
    titulo({.chave = 1});
    // Set beforehand so that the reset on showing can be seen; a value already false would prove
    // nothing.
    lista->titulo = true;
    screen.seam->whileModal([this](QDialog&) {
        EXPECT_EQ(lista->Combo_Empresa->keyValue().asInteger(), 0);
        EXPECT_EQ(chaves(), (std::vector<int>{1}));
        EXPECT_FALSE(lista->titulo);
        EXPECT_EQ(lista->v_origem, "T");
        EXPECT_FALSE(lista->B_Recibo->isVisible());
        EXPECT_FALSE(lista->b_solicitacao->isVisible());
        return ui::mrCancel;
    });
    ui::execModal(*lista);

    // The setting changes between two shows of the same window, so it has to be read on each show
    // and not just once when the window is built.
    sql("UPDATE vorta.config_vorta SET recibo_titulo_pagar = 1");
    screen.seam->whileModal([this](QDialog&) {
        EXPECT_TRUE(lista->B_Recibo->isVisible());
        return ui::mrCancel;
    });
    ui::execModal(*lista);
}

TEST_F(TituloPagarTest, ChoosingACompanyListsOnlyItsTitles) {
    titulo({.chave = 1});
    titulo({.chave = 2, .empresa = 2});
    screen.seam->whileModal([this](QDialog&) {
        EXPECT_EQ(chaves(), (std::vector<int>{1, 2}));
        lista->Combo_Empresa->setKeyValue(db::Value(2));
        // The close-up handler is called by hand and searches again by itself, with no click on
        // B_Pesquisa. Key 0, the value on showing, lists the titles of both companies.
        lista->Combo_EmpresaCloseUp();
        EXPECT_EQ(chaves(), (std::vector<int>{2}));
        return ui::mrCancel;
    });
    ui::execModal(*lista);
}

TEST_F(TituloPagarTest, RowsAreColouredByDueDateAndLiquidation) {
    // CorLinha receives today as an argument, so a fixed day keeps this test independent of the
    // clock. An invalid QColor means that the row keeps its normal colour.
    const QDate hoje(2026, 12, 17);
    const auto d = [&](int dias) { return db::Value(QDateTime(hoje.addDays(dias), QTime(0, 0))); };
    EXPECT_EQ(TF_Titulo_Pagar::CorLinha(d(-1), db::Value(), hoje), QColor(Qt::red));
    EXPECT_EQ(TF_Titulo_Pagar::CorLinha(d(0), db::Value(), hoje), QColor(Qt::blue));
    EXPECT_FALSE(TF_Titulo_Pagar::CorLinha(d(-10), d(-1), hoje).isValid());
}

TEST_F(TituloPagarTest, TheGridDrawsEachRowInItsColourAndThePagForPicture) {
    titulo({.chave = 1, .vencimento = 0});
    titulo({.chave = 2, .vencimento = -1});
    // A baixa of 0 means liquidated today, not open: the row needs CB_Liquidados to be listed and
    // is drawn without a colour although it is overdue.
    titulo({.chave = 3, .vencimento = -1, .baixa = 0});
    sql("INSERT INTO vorta_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, "
        "sequencial_titulo_pagar)"
        " VALUES (1, 2)");
    ui::DBGrid& grid = grade();
    lista->CB_Liquidados->setChecked(true);
    lista->CB_Vencidos->setChecked(true);
    lista->B_PesquisaClick();
    ASSERT_EQ(chaves(), (std::vector<int>{1, 2, 3}));
    QAbstractItemModel& m = *grid.model();
    const int chave = fixtures::posicaoColuna(grid, u"SEQUENCIAL_TITULO_PAGAR");
    const int numero = fixtures::posicaoColuna(grid, u"NUMERO_TITULO");
    const int pagfor = fixtures::posicaoColuna(grid, u"RETORNO");
    // Maps each key to its row, so the checks do not depend on the order in which the grid sorts
    // the titles.
    std::map<int, int> linha;
    for (int r = 0; r < m.rowCount(); ++r)
        linha[m.index(r, chave).data().toString().toInt()] = r;
    EXPECT_EQ(m.index(linha[1], numero).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(m.index(linha[2], numero).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m.index(linha[3], numero).data(Qt::ForegroundRole).isValid());
    // Title 2 has an item without a return and gets Image2; title 1 has no item and gets Image1.
    // The pictures are compared as QImage because QPixmap has no equality operator.
    EXPECT_EQ(m.index(linha[2], pagfor).data(Qt::DecorationRole).value<QPixmap>().toImage(),
              lista->Image2.toImage());
    EXPECT_EQ(m.index(linha[1], pagfor).data(Qt::DecorationRole).value<QPixmap>().toImage(),
              lista->Image1.toImage());
    EXPECT_EQ(m.index(linha[1], pagfor).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter,
              Qt::AlignHCenter);
}

// The purchase order drives the browser without showing it: the list
// searches, nothing is selected and no grid is made. The first show makes
// it, with its columns, its row colours, its double click and its place
// after the search boxes in the Tab order; showing again keeps it.
TEST_F(TituloPagarTest, TheGridIsMadeOnTheListsFirstShowWithWhatTheListGivesIt) {
    titulo({.chave = 1, .vencimento = 0});
    titulo({.chave = 2, .vencimento = -1});
    lista->CB_Vencidos->setChecked(true);
    lista->B_PesquisaClick();
    ASSERT_EQ(chaves(), (std::vector<int>{1, 2}));
    EXPECT_EQ(lista->DBGrid1, nullptr);
    EXPECT_TRUE(lista->ChavesSelecionadas().empty());
    lista->B_ReciboClick();
    EXPECT_EQ(mensagens(), (std::vector<QString>{"ATENÇÃO: É necessário selecionar o(s) Título(s) !"}))
        << "nothing is selected on a list never shown";

    // grade() brings about the first show: DBGrid1 is null before this call and points to the grid
    // after it.
    ui::DBGrid& grid = grade();
    EXPECT_EQ(lista->DBGrid1, &grid);
    EXPECT_EQ(grid.objectName(), u"DBGrid1");
    EXPECT_EQ(grid.parentWidget(), lista->ClientArea);
    EXPECT_EQ(lista->ClientLayout->indexOf(&grid), lista->ClientLayout->count() - 1) << "below the search";
    ASSERT_EQ(grid.model()->columnCount(), 25);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), u"Empresa");
    EXPECT_EQ(grid.model()->headerData(24, Qt::Horizontal).toString(), u"No. Frigorífico Cliente");
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    const int numero = fixtures::posicaoColuna(grid, u"NUMERO_TITULO");
    const int chave = fixtures::posicaoColuna(grid, u"SEQUENCIAL_TITULO_PAGAR");
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(grid.model()->index(r, numero).data(Qt::ForegroundRole).value<QColor>(),
                  grid.model()->index(r, chave).data().toInt() == 1 ? QColor(Qt::blue) : QColor(Qt::red));

    // Tab from the last search box lands on the grid.
    QWidget* proximo = lista->CB_PagFor->nextInFocusChain();
    // Skips widgets that take no focus. The focus chain is a ring, so stopping at the list itself
    // keeps the loop from running forever when the grid is not in it.
    while (proximo != lista.get() && proximo->focusPolicy() == Qt::NoFocus)
        proximo = proximo->nextInFocusChain();
    EXPECT_EQ(proximo, &grid);

    // The double click is the change path: the title opens in the detail.
    std::vector<int> abertos;
    screen.seam->whileModal([&](QDialog&) {
        abertos.push_back(
            static_cast<int>(detalhe().MainTable->field(u"SEQUENCIAL_TITULO_PAGAR").asInteger()));
        return int(ui::mrCancel);
    });
    // The double click opens the dataset's current record, so the cursor is put on title 2 first.
    // An empty onDblClick would throw when called, hence the assertion before it.
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {2}));
    ASSERT_TRUE(grid.onDblClick);
    grid.onDblClick();
    EXPECT_EQ(abertos, (std::vector<int>{2}));

    lista->hide();
    lista->show();
    EXPECT_EQ(lista->DBGrid1, &grid);
    // The same pointer and a single child grid together show that the second show built nothing
    // new.
    EXPECT_EQ(lista->ClientArea->findChildren<ui::DBGrid*>(QString(), Qt::FindDirectChildrenOnly).size(), 1U);
}

TEST_F(TituloPagarTest, TheListingPrintsTheListWithItsStateBoxesAndTotals) {
    titulo({.chave = 1, .numero = "L-1", .valor = 1000});
    titulo({.chave = 2, .numero = "L-2", .valor = 250.5});
    lista->CB_Vencidos->setChecked(true);
    lista->B_PesquisaClick();
    EXPECT_TRUE(lista->B_Print->isEnabled());
    screen.seam->whileModal([this](QDialog& form) {
        EXPECT_EQ(form.objectName(), "F_Preview");
        EXPECT_TRUE(titulos().controlsDisabled());
        const report::Document* doc = dynamic_cast<TF_Preview&>(form).ppViewer1->document();
        // ASSERT_NE cannot be used in a lambda that returns a value, so a null document is
        // recorded here and the if keeps it from being dereferenced.
        EXPECT_NE(doc, nullptr);
        if (doc) {
            const QStringList textos = doc->pages.at(0).texts();
            EXPECT_TRUE(textos.contains("Listagem de Títulos a Pagar"));
            EXPECT_TRUE(textos.contains("[X] Abertos"));
            EXPECT_TRUE(textos.contains("[  ] Liquidados"));
            EXPECT_TRUE(textos.contains("[X] Vencidos"));
            EXPECT_TRUE(textos.contains("L-2"));
            // The total of both titles, 1000 + 250.5, in Brazilian format.
            EXPECT_TRUE(textos.contains("1.250,50")) << textos.join(u'|').toStdString();
        }
        return ui::mrCancel;
    });
    lista->B_Print->click();
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_Preview"}));
    // The controls are disabled while the preview is open and must be released once it closes, or
    // the grid would stop following the dataset.
    EXPECT_FALSE(titulos().controlsDisabled());
}

} // namespace
