/*
 * Drives the price-table detail dialog through its real controls and checks three things after
 * each step: what the widgets show, what the datasets hold and what the database stores. Tests
 * share one fixture: they insert a table with tabela(), adjust it with plain SQL, open the list,
 * then run their steps in a lambda passed to noDetalhe(), and read collected messages and errors
 * once it has returned. Rows must be in place before abreLista(), because the dialog works on the
 * record the list has loaded. The parameterized suites cover the due-day bands, the situation
 * display and the refusals by the database package; the single tests cover items, leaving the
 * dialog, state changes and layout.
 */
#include "PricingTest.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBSpinEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FocusHandling.h"
#include "runtime/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QTest>

namespace {

using Detalhe = TF_PrecoOriginacaoDetalhe;

// Base of the suites here. Its helpers look up the dialog's item query and banded grid on each
// call, so no test keeps its own pointer to them.
class PrecoOriginacaoDetalheTest : public PricingTest {
protected:
    db::Query& itens() { return *detalhe().Q_ItemPreco; }
    ui::CxGridBandedTableView& grade() { return *detalhe().cxGrid1DBBandedTableView2; }
    // The lookup chooses this species and keeps the statement it was given.
    void escolhe(int especie) {
        // Replaces the dialog's lookup callback, so SpeedButton4 gets its answer without a modal
        // search window. Species 0 becomes a null Value, which stands for a lookup left without a
        // choice. The statement is copied into pesquisa, so it can still be run after the dialog
        // has closed.
        detalhe().PesquisaGlobal5 = [this, especie](const PedidoPesquisa& pedido) {
            pesquisa = pedido.sql;
            return especie ? db::Value(especie) : db::Value();
        };
    }
    // Counts in the database rather than in the item query, so a row that is only being typed is
    // not included. The result is text, which is why callers compare with "0" or "1".
    std::string itensGravados(int id) {
        return sql("SELECT count(*) FROM vorta_pec.preco_originacao_item WHERE id_preco_originacao = " +
                   std::to_string(id));
    }
    void enter() {
        // The window is made active first because a widget can only take keyboard focus inside the
        // active window. The key goes to the grid's inner table, and what Enter does then depends
        // on the focused column, so callers set or check that column around this call.
        QApplication::setActiveWindow(&detalhe());
        grade().table().setFocus();
        QTest::keyClick(&grade().table(), Qt::Key_Return);
    }
    // Renders each shown band column as caption plus width, for example "Até 10 dias (63)", so one
    // comparison covers visibility, heading, width and order. An empty result means that no band
    // column is shown.
    std::vector<QString> titulosPrazos() {
        std::vector<QString> out;
        for (int n = 1; n <= 5; ++n)
            if (grade().isColumnShown(Detalhe::colunaPrazo(n)))
                out.push_back(grade().column(Detalhe::colunaPrazo(n)).caption + " (" +
                              QString::number(grade().column(Detalhe::colunaPrazo(n)).width) + ")");
        return out;
    }
    // Holds the latest lookup statement only; each new lookup through escolhe() overwrites it.
    QString pesquisa;
};

// --- due-day bands -----------------------------------------------------------------

struct FaixasCase {
    const char* name;
    int usa;
    // Text rather than a number because it is pasted into the UPDATE, where "null" has to be
    // possible too.
    const char* quantidade;
    const char* limites;  // dias_prazo_1 .. 5
    const char* visiveis; // band edits shown, "1" is edit 1
    // Shorter than visiveis by one digit when bands are in use: the last band is open-ended, so
    // its edit is shown but cannot be typed in. Three bands give "123" shown and "12" enabled.
    const char* habilitados;
    std::vector<QString> colunas; // shown band columns: caption (width)
    // Equals the band count while bands are in use, since the last band is the open one.
    int aberta;                   // the band whose limit becomes 9999; 0 none
    int diasAposEdit;             // lblDias where this edit would be; 0: after the fifth
    friend std::ostream& operator<<(std::ostream& o, const FaixasCase& c) { return o << c.name; }
};

class FaixasTest : public PrecoOriginacaoDetalheTest, public ::testing::WithParamInterface<FaixasCase> {};

TEST_P(FaixasTest, TheBandSettingsShapeTheEditsAndTheGridColumns) {
    const FaixasCase& c = GetParam();
    // There is just this one table, so the UPDATE below needs no WHERE clause.
    tabela({.id = 1});
    sql(std::string("UPDATE vorta_pec.preco_originacao SET utiliza_preco_dias_prazo = ") +
        std::to_string(c.usa) + ", quantidade_faixas_preco = " + c.quantidade +
        ", (dias_prazo_1, dias_prazo_2, dias_prazo_3, dias_prazo_4,"
        " dias_prazo_5) = (" +
        c.limites + ")");
    abreLista(1);
    noDetalhe([&] {
        QString visiveis, habilitados;
        for (int n = 1; n <= 5; ++n) {
            // isHidden() looks at the edit's own hidden flag, not at whether its parents are on
            // screen. The digits are collected in order, so edits 1 to 3 give "123".
            if (!detalhe().editPrazo(n)->isHidden())
                visiveis += QString::number(n);
            if (detalhe().editPrazo(n)->isEnabled())
                habilitados += QString::number(n);
        }
        EXPECT_EQ(visiveis, c.visiveis);
        EXPECT_EQ(habilitados, c.habilitados);
        EXPECT_EQ(titulosPrazos(), c.colunas);
        EXPECT_EQ(grade().band(Detalhe::BandaPrazos).visible, !c.colunas.empty());
        EXPECT_EQ(grade().band(Detalhe::BandaPrazos).caption, "Preços por dia de Vencimento");
        // Reads the dataset, where the dialog puts 9999 into the open band's limit. The comparison
        // works both ways: the open band must hold 9999 and bands 2 to 5 otherwise must not. With
        // aberta 0 none of them may hold it.
        for (int n = 2; n <= 5; ++n)
            EXPECT_EQ(tabelas().field(QStringLiteral("DIAS_PRAZO_%1").arg(n)).asInteger() == 9999,
                      n == c.aberta)
                << "band " << n;
        // "dias" right after the last edit shown, one spacing away.
        detalhe().pnlFaixas->layout()->activate();
        if (QString::fromLatin1(c.visiveis).isEmpty()) {
            EXPECT_EQ(detalhe().lblDias->x(), detalhe().DBAdvSpinEdit1->x());
        } else {
            // diasAposEdit names the slot after the last shown edit, so 4 means the label follows
            // edit 3, and 0 means it follows edit 5. The 4 added below is the spacing in pixels.
            const ui::DBEdit* ultimo = detalhe().editPrazo(c.diasAposEdit ? c.diasAposEdit - 1 : 5);
            EXPECT_EQ(detalhe().lblDias->x(), ultimo->x() + ultimo->width() + 4);
        }
    });
}

// The last caption takes its number from the band before it: limits 10 and 20 with three bands end
// in "Acima de 20 dias", which also gets the wider 90. BandsSwitchedOff still shows the three
// counted edits, but disabled, with no columns and no 9999 written. In NoBandCount the final 3 is
// never read, because an empty visiveis takes the other branch of the label check.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaixasTest,
    ::testing::Values(FaixasCase{"ThreeBands",
                                 1,
                                 "3",
                                 "10, 20, null, null, null",
                                 "123",
                                 "12",
                                 {"Até 10 dias (63)", "Até 20 dias (63)", "Acima de 20 dias (90)"},
                                 3,
                                 4},
                      FaixasCase{"FiveBands",
                                 1,
                                 "5",
                                 "10, 20, 30, 60, null",
                                 "12345",
                                 "1234",
                                 {"Até 10 dias (63)", "Até 20 dias (63)", "Até 30 dias (63)",
                                  "Até 60 dias (63)", "Acima de 60 dias (90)"},
                                 5,
                                 0},
                      FaixasCase{"TwoBands",
                                 1,
                                 "2",
                                 "30, null, null, null, null",
                                 "12",
                                 "1",
                                 {"Até 30 dias (63)", "Acima de 30 dias (90)"},
                                 2,
                                 3},
                      FaixasCase{"BandsSwitchedOff", 0, "3", "10, 20, null, null, null", "123", "", {}, 0, 4},
                      FaixasCase{"NoBandCount", 1, "null", "null, null, null, null, null", "", "", {}, 0, 3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PrecoOriginacaoDetalheTest, SwitchingTheBandsOnAndChangingTheirNumberReshapesTheGrid) {
    tabela({.id = 1});
    sql("UPDATE vorta_pec.preco_originacao SET quantidade_faixas_preco = 2, dias_prazo_1 = 30");
    abreLista(1);
    noDetalhe([&] {
        EXPECT_TRUE(titulosPrazos().empty());
        // The count of 2 and the limit of 30 are already stored, so the click alone must be enough
        // to bring up both columns.
        detalhe().DBCheckBoxPrecosFaixaVencimento->click();
        EXPECT_EQ(tabelas().field(u"UTILIZA_PRECO_DIAS_PRAZO").asInteger(), 1);
        EXPECT_EQ(titulosPrazos(), (std::vector<QString>{"Até 30 dias (63)", "Acima de 30 dias (90)"}));
        // Going from 2 to 3 bands makes band 3 the open one, but band 2 keeps the 9999 it got
        // while it was last. That is why both captions show 9999 until a real limit replaces it.
        detalhe().DBAdvSpinEdit1->setValue(3);
        EXPECT_EQ(tabelas().field(u"QUANTIDADE_FAIXAS_PRECO").asInteger(), 3);
        EXPECT_EQ(titulosPrazos(),
                  (std::vector<QString>{"Até 30 dias (63)", "Até 9999 dias (63)", "Acima de 9999 dias (90)"}))
            << "band 2's open limit stays until it is typed over";
        EXPECT_EQ(tabelas().field(u"DIAS_PRAZO_3").asInteger(), 9999);
        // Edit text, field and band setup are each driven directly, so the result does not depend
        // on a focus change. Band 2's new limit of 60 must reach two captions: its own "Até 60
        // dias" and band 3's "Acima de 60 dias".
        detalhe().DBEditPrazo2->setText(QStringLiteral("60"));
        tabelas().field(u"DIAS_PRAZO_2").setInteger(60);
        detalhe().ConfiguraFaixasPrazo();
        EXPECT_EQ(titulosPrazos(),
                  (std::vector<QString>{"Até 30 dias (63)", "Até 60 dias (63)", "Acima de 60 dias (90)"}));
    });
}

// --- situation -----------------------------------------------------------------------

struct SituacaoCase {
    const char* situacao;
    // Takes precedence over situacao in the display: an approved table with this flag reads
    // "Encerrada", not "Aprovada".
    int encerrada;
    const char* texto;
    QColor fundo;
    QColor letra;
    const char* fechar;
    const char* encerrar;
    // Whether the box with the rejection reason is shown.
    bool reprovado;
    bool editavel;
    friend std::ostream& operator<<(std::ostream& o, const SituacaoCase& c) { return o << c.texto; }
};

class SituacaoTest : public PrecoOriginacaoDetalheTest, public ::testing::WithParamInterface<SituacaoCase> {};

TEST_P(SituacaoTest, TheSituationSetsThePanelTheButtonsAndWhatCanBeEdited) {
    const SituacaoCase& c = GetParam();
    tabela({.id = 1, .situacao = c.situacao, .encerrada = c.encerrada});
    // Reason and approval data are written for every case, including the incomplete one. The
    // rejection box must therefore follow the situation and not the mere presence of a reason.
    sql("UPDATE vorta_pec.preco_originacao SET motivo_reprovacao = 'Tolerância alta', usuario_aprovacao = "
        "'GERENTE',"
        " data_aprovacao = timestamp '2026-12-10 09:30:00'");
    abreLista(1);
    noDetalhe([&] {
        EXPECT_EQ(detalhe().txtSituacao->text(), c.texto);
        EXPECT_EQ(detalhe().pnlSituacao->palette().color(QPalette::Window), c.fundo);
        EXPECT_EQ(detalhe().txtSituacao->palette().color(QPalette::WindowText), c.letra);
        EXPECT_EQ(detalhe().b_Fechar->caption(), c.fechar);
        EXPECT_EQ(detalhe().b_Encerrar->caption(), c.encerrar);
        EXPECT_EQ(detalhe().grbReprovado->isHidden(), !c.reprovado);
        EXPECT_EQ(detalhe().DBTextUsuarioAprovacao->text(), "GERENTE - 10/12/2026 09:30:00");
        EXPECT_EQ(detalhe().DBEditDescricao->isReadOnly(), !c.editavel);
        EXPECT_EQ(detalhe().cxGrid1->isEnabled(), c.editavel);
        EXPECT_EQ(detalhe().SpeedButton4->isEnabled(), c.editavel);
        EXPECT_EQ(detalhe().cxDBDateEdit1->isEnabled(), c.editavel);
        // Both buttons stay enabled in every situation. A transition that is not allowed is
        // refused by the database package when clicked, which RecusaTest covers.
        EXPECT_TRUE(detalhe().b_Fechar->isEnabled()) << "the package decides";
        EXPECT_TRUE(detalhe().b_Encerrar->isEnabled());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SituacaoTest,
    ::testing::Values(
        SituacaoCase{"I", 0, "Incompleta", QColor(152, 154, 252), Qt::white, "&Fechar", "&Encerrar", false,
                     true},
        SituacaoCase{"P", 0, "Ag. Aprovação", Qt::yellow, Qt::black, "&Reabrir", "&Encerrar", false, false},
        SituacaoCase{"A", 0, "Aprovada", QColor(0, 128, 0), Qt::white, "&Reabrir", "&Encerrar", false, false},
        SituacaoCase{"R", 0, "Reprovada", Qt::red, Qt::white, "&Reabrir", "&Encerrar", true, false},
        SituacaoCase{"A", 1, "Encerrada", Qt::gray, Qt::white, "&Reabrir", "&Desfazer Encerramento", false,
                     false}),
    [](const auto& p) {
        // Test names may only hold ASCII letters, digits and underscores, so everything but
        // letters is removed. In the C locale the bytes of accented letters go too: "Ag.
        // Aprovação" becomes "AgAprovao". The cast matters because isalpha() is undefined for
        // negative char values.
        std::string n = p.param.texto;
        std::erase_if(n, [](char ch) { return !std::isalpha(static_cast<unsigned char>(ch)); });
        return n;
    });

// --- items ---------------------------------------------------------------------------

TEST_F(PrecoOriginacaoDetalheTest, TheSpeciesLookupSearchesTheDescriptionAndReturnsTheCode) {
    tabela({.id = 1, .especies = {1, 2}});
    abreLista(1);
    noDetalhe([&] {
        // escolhe() is not called here, so the real lookup dialog opens. The handler is registered
        // while the detail dialog is already open, so it serves the lookup that the click brings
        // up.
        screen.seam->whileModal([](QDialog& d) {
            auto& dialogo = dynamic_cast<TF_PesquisaGlobal5&>(d);
            EXPECT_EQ(dialogo.ComboBox1->text(), "Descrição");
            EXPECT_EQ(dialogo.ComboBox2->text(), "Contendo");
            // Species 1 and 2 are already in the table, so 3 is a row the lookup can still offer.
            // Accepting with the cursor on it must bring that code back into the new item.
            EXPECT_TRUE(dialogo.Query->locate(QStringLiteral("Código"), {3}));
            return ui::mrOk;
        });
        detalhe().SpeedButton4->click();
        EXPECT_EQ(itens().state(), db::Query::State::Insert);
        EXPECT_EQ(itens().field(u"ID_ESPECIE_GADO").asInteger(), 3);
        // An item left in Insert would make the dialog ask about saving when it closes, so it is
        // dropped first.
        itens().cancel();
    });
    // The detail dialog and the lookup it opened.
    EXPECT_EQ(screen.seam->modalForms().size(), 2u);
}

TEST_F(PrecoOriginacaoDetalheTest, AddingAnItemSavesANewHeaderFirstAndOffersOnlySpeciesNotInTheTable) {
    tabela({.id = 1, .especies = {1, 2}});
    abreLista();
    escolhe(3);
    int novo = 0;
    // This handler runs inside the dialog that B_Novo opens further down, so everything in it
    // happens before that click returns.
    screen.seam->whileModal([&](QDialog&) {
        // The new header already has its id before it is saved. The id is kept so the stored row
        // and the lookup statement can be checked against it later.
        novo = static_cast<int>(tabelas().field(u"ID_PRECO_ORIGINACAO").asInteger());
        tabelas().field(u"DESCRICAO").setText(QStringLiteral("Nova"));
        tabelas().field(u"VIGENCIA_INICIAL").setDateTime(QDate::currentDate().startOfDay());
        tabelas().field(u"VIGENCIA_FINAL").setDateTime(QDate::currentDate().addDays(30).startOfDay());
        // One click has to save the header, return it to Edit, ask for the species and start the
        // item, in that order, since the item refers to the header's id.
        detalhe().SpeedButton4->click();
        EXPECT_EQ(coluna("descricao", novo), "Nova") << "the header exists before its items";
        EXPECT_EQ(tabelas().state(), db::Query::State::Edit);
        EXPECT_EQ(itens().state(), db::Query::State::Insert);
        EXPECT_EQ(itens().field(u"ID_ESPECIE_GADO").asInteger(), 3);
        EXPECT_EQ(itens().field(u"DESCRICAO_ESPECIE").asText(), "Novilha Precoce");
        EXPECT_EQ(itens().field(u"UNIDADE_COMPRA").asText(), "@");
        EXPECT_EQ(itens().field(u"ID_PRECO_ORIGINACAO").asInteger(), novo);
        // Focus lands on the base price, which is where the Enter walk through the prices begins.
        EXPECT_EQ(grade().focusedColumn(), Detalhe::ColValor);
        itens().cancel();
        return ui::mrCancel;
    });
    lista->B_Novo->click();
    // What the lookup lists: active species without an item in the table.
    const auto oferecidas = [this] {
        return sql("SELECT string_agg(cast(x.\"Código\" AS text), ',' ORDER BY x.\"Código\") FROM (" +
                   pesquisa.toStdString() + ") x");
    };
    EXPECT_TRUE(pesquisa.contains(QString::number(novo)));
    EXPECT_EQ(oferecidas(), "1,2,3,4,5,6,7") << "inactive species are not offered";

    abreLista(1);
    noDetalhe([&] {
        // The callback still answers with species 3, which table 1 does not contain yet. Only the
        // statement it records matters here.
        detalhe().SpeedButton4->click();
        itens().cancel();
    });
    // Species 1 and 2 are items of this table, so they drop out of the seven offered to the empty
    // one.
    EXPECT_EQ(oferecidas(), "3,4,5,6,7");
}

TEST_F(PrecoOriginacaoDetalheTest, ACompanyWithoutPurchasingParametersGivesNewItemsNoUnit) {
    // The unit of a new item comes from this table, so without a row the field must stay null
    // while the item itself is still added.
    sql("DELETE FROM vorta_pec.parametro_ordem_compra_gado");
    tabela({.id = 1, .especies = {}});
    abreLista(1);
    escolhe(1);
    noDetalhe([&] {
        detalhe().SpeedButton4->click();
        EXPECT_TRUE(itens().field(u"UNIDADE_COMPRA").isNull());
        itens().cancel();
    });
}

TEST_F(PrecoOriginacaoDetalheTest, NoSpeciesChosenAddsNothing) {
    tabela({.id = 1, .especies = {}});
    abreLista(1);
    escolhe(0);
    noDetalhe([&] {
        detalhe().SpeedButton4->click();
        // A null answer must leave the query in Browse; an empty row left in Insert would trigger
        // the question on closing.
        EXPECT_TRUE(itens().isEmpty());
        EXPECT_EQ(itens().state(), db::Query::State::Browse);
    });
}

TEST_F(PrecoOriginacaoDetalheTest, AnItemIsCheckedInOrderAndStoredAsSoonAsItIsPosted) {
    tabela({.id = 1, .faixas = 3, .especies = {}});
    abreLista(1);
    noDetalhe([&] {
        // A refused post throws db::Abort and leaves the row in Insert. Swallowing the exception
        // lets the same row be completed step by step, with one message collected per attempt.
        const auto posta = [&] {
            try {
                itens().post();
            } catch (const db::Abort&) {
            }
        };
        // Appending directly skips the lookup, so the species is empty and the first check can be
        // reached.
        itens().append();
        posta();
        itens().field(u"ID_ESPECIE_GADO").setInteger(1);
        posta();
        itens().field(u"VALOR_BASE").setInteger(310);
        posta();
        itens().field(u"VALOR_MARGEM_NEGOCIACAO").setInteger(5);
        // Zero counts as missing here: the fourth attempt is refused with band 1's caption
        // although the field is not null.
        itens().field(u"VALOR_PRAZO_01").setInteger(0);
        posta();
        itens().field(u"VALOR_PRAZO_01").setInteger(310);
        itens().field(u"VALOR_PRAZO_02").setInteger(313);
        // Bands 1 and 2 are now priced, so the refusal names band 3, the open one, whose caption
        // "Acima de 30 dias" uses band 2's limit.
        posta();
        EXPECT_EQ(itensGravados(1), "0");
        itens().field(u"VALOR_PRAZO_03").setInteger(316);
        posta();
        EXPECT_EQ(itens().state(), db::Query::State::Browse);
        EXPECT_EQ(itensGravados(1), "1") << "stored before the header is saved";
    });
    // Five refusals in the order of the checks: species, base price, tolerance, then the bands
    // from left to right. Each attempt reports only the first thing missing.
    EXPECT_EQ(mensagens(), (std::vector<QString>{"Atenção! Informe o campo \"Espécie\"",
                                                 "Atenção! Informe o campo \"Valor\"",
                                                 "Atenção! Informe o campo \"Valor Tolerância\"",
                                                 "Atenção! Informe o campo Até 15 dias",
                                                 "Atenção! Informe o campo Acima de 30 dias"}));
    EXPECT_EQ(sql("SELECT valor_prazo_03 FROM vorta_pec.preco_originacao_item WHERE id_preco_originacao = 1"),
              "316.00");
}

TEST_F(PrecoOriginacaoDetalheTest, WithBandsSwitchedOffTheCountedBandsStillNeedPrices) {
    tabela({.id = 1, .especies = {}});
    // Sets a count of two bands without switching them on. The grid then hides the band columns
    // while the item check still goes by the count.
    sql("UPDATE vorta_pec.preco_originacao SET quantidade_faixas_preco = 2, dias_prazo_1 = 20, dias_prazo_2 "
        "= 9999");
    abreLista(1);
    escolhe(2);
    noDetalhe([&] {
        EXPECT_TRUE(titulosPrazos().empty());
        detalhe().SpeedButton4->click();
        itens().field(u"VALOR_BASE").setInteger(290);
        itens().field(u"VALOR_MARGEM_NEGOCIACAO").setInteger(5);
        // Base price and tolerance are filled, so the only thing left to refuse is band 1's price.
        // Its column is not shown, yet the message uses its caption.
        EXPECT_THROW(itens().post(), db::Abort);
        // The Enter walk fills the band prices of a new item from its base price.
        grade().setFocusedColumn(Detalhe::ColValor);
        enter();
        EXPECT_EQ(grade().focusedColumn(), Detalhe::ColTolerancia) << "no band column is shown";
        EXPECT_EQ(itens().field(u"VALOR_PRAZO_02").asInteger(), 290);
        // Enter on the tolerance posts the row. The check that failed above now passes because the
        // first Enter filled both counted bands with 290.
        enter();
        EXPECT_EQ(itens().state(), db::Query::State::Browse);
    });
    EXPECT_EQ(mensagens(), std::vector<QString>{"Atenção! Informe o campo Até 20 dias"});
    EXPECT_EQ(itensGravados(1), "1");
}

TEST_F(PrecoOriginacaoDetalheTest, EnterWalksThePricesFillsTheBandsOfANewItemAndStoresIt) {
    tabela({.id = 1, .faixas = 3, .especies = {}});
    abreLista(1);
    escolhe(1);
    noDetalhe([&] {
        detalhe().SpeedButton4->click();
        itens().field(u"VALOR_BASE").setInteger(312);
        // Typed before the walk starts, to show that Enter on the base price fills only the bands
        // still empty: 1 and 5 get 312, 2 keeps 315.
        itens().field(u"VALOR_PRAZO_02").setInteger(315);
        enter();
        EXPECT_EQ(grade().focusedColumn(), Detalhe::colunaPrazo(1));
        EXPECT_EQ(itens().field(u"VALOR_PRAZO_01").asInteger(), 312);
        EXPECT_EQ(itens().field(u"VALOR_PRAZO_02").asInteger(), 315) << "a price already typed stays";
        EXPECT_EQ(itens().field(u"VALOR_PRAZO_05").asInteger(), 312) << "hidden bands too";
        enter();
        EXPECT_EQ(grade().focusedColumn(), Detalhe::colunaPrazo(2));
        enter();
        EXPECT_EQ(grade().focusedColumn(), Detalhe::colunaPrazo(3));
        enter();
        EXPECT_EQ(grade().focusedColumn(), Detalhe::ColTolerancia);
        // Moving between columns stores nothing; only Enter on the last column, the tolerance,
        // posts the row.
        EXPECT_EQ(itensGravados(1), "0");
        itens().field(u"VALOR_MARGEM_NEGOCIACAO").setInteger(5);
        enter();
        // After storing, the focus returns to the base price, so the walk ends where it started.
        EXPECT_EQ(grade().focusedColumn(), Detalhe::ColValor);
        EXPECT_EQ(itens().state(), db::Query::State::Browse);
        EXPECT_EQ(itensGravados(1), "1");
    });
    EXPECT_TRUE(mensagens().empty());
}

TEST_F(PrecoOriginacaoDetalheTest, ANewItemWithBasePriceZeroKeepsItsZeroBandPrices) {
    tabela({.id = 1, .faixas = 2, .especies = {}});
    abreLista(1);
    escolhe(1);
    noDetalhe([&] {
        detalhe().SpeedButton4->click();
        itens().field(u"VALOR_BASE").setInteger(0);
        itens().field(u"VALOR_PRAZO_01").setInteger(0);
        // A base price of zero is not copied: band 1 keeps its typed zero and band 2 stays null,
        // while the focus still moves on.
        enter();
        EXPECT_EQ(grade().focusedColumn(), Detalhe::colunaPrazo(1));
        EXPECT_EQ(itens().field(u"VALOR_PRAZO_01").asInteger(), 0);
        EXPECT_TRUE(itens().field(u"VALOR_PRAZO_02").isNull());
        itens().cancel();
    });
}

// Leaving with an item being typed asks first, as about the header: "Sim"
// stores it after its checks (a refused one keeps the dialog open on it),
// "Não" drops it, "Cancelar" stays.
TEST_F(PrecoOriginacaoDetalheTest, LeavingWithAnItemBeingTypedAsksFirst) {
    tabela({.id = 1, .especies = {}});
    abreLista(1);
    escolhe(4);
    noDetalhe([&] {
        detalhe().SpeedButton4->click();
        // The answer is set before close(), because the question is asked and answered inside that
        // call.
        screen.seam->answer(ui::mrYes);
        EXPECT_FALSE(detalhe().close()) << "the item lacks its price";
        EXPECT_TRUE(detalhe().isVisible());
        EXPECT_EQ(itens().state(), db::Query::State::Insert);
        screen.seam->answer(ui::mrCancel);
        EXPECT_FALSE(detalhe().close());
        EXPECT_EQ(itens().state(), db::Query::State::Insert);
        // The lookup already set the species, so these two values complete the item and the next
        // "Sim" can store it and close.
        itens().field(u"VALOR_BASE").setInteger(270);
        itens().field(u"VALOR_MARGEM_NEGOCIACAO").setInteger(6);
        screen.seam->answer(ui::mrYes);
        EXPECT_TRUE(detalhe().close());
    });
    // Three questions for three attempts to close. The price message follows only the first,
    // because "Cancelar" runs no check and the last attempt passes them.
    EXPECT_EQ(mensagens(), (std::vector<QString>{"Dados alterados. Deseja gravar o registro?",
                                                 "Atenção! Informe o campo \"Valor\"",
                                                 "Dados alterados. Deseja gravar o registro?",
                                                 "Dados alterados. Deseja gravar o registro?"}));
    EXPECT_EQ(itensGravados(1), "1");

    // A different species from the one just stored, so the second visit types a genuinely new
    // item.
    escolhe(5);
    noDetalhe([&] {
        detalhe().SpeedButton4->click();
        screen.seam->answer(ui::mrNo);
        EXPECT_TRUE(detalhe().close());
    });
    EXPECT_EQ(itensGravados(1), "1") << "Não drops the row";
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

TEST_F(PrecoOriginacaoDetalheTest, DeletingAnItemAsksAndRemovesItAtOnce) {
    tabela({.id = 1, .especies = {1, 2}});
    abreLista(1);
    noDetalhe([&] {
        // The question runs inside the click, so the answer has to be ready beforehand. "Não" must
        // leave both rows in the database.
        screen.seam->answer(ui::mrNo);
        detalhe().SpeedButton6->click();
        EXPECT_EQ(itensGravados(1), "2");
        screen.seam->answer(ui::mrYes);
        detalhe().SpeedButton6->click();
        // The row is gone while the dialog is still open, without any save of the header.
        EXPECT_EQ(itensGravados(1), "1");
    });
    EXPECT_EQ(mensagens(), (std::vector<QString>{"Deseja excluir registro?", "Deseja excluir registro?"}));
}

// --- the table's life ---------------------------------------------------------------

TEST_F(PrecoOriginacaoDetalheTest, CloseReopenAndEndMoveTheTableThroughItsStates) {
    tabela({.id = 1, .inicio = -5, .fim = 5});
    abreLista(1);
    noDetalhe([&] {
        // The same button closes and reopens, depending on the current situation. Closing must
        // record user and time and attach a PDF of the table.
        detalhe().b_FecharClick();
        EXPECT_EQ(coluna("situacao", 1), "P");
        EXPECT_EQ(coluna("usuario_fechamento", 1), "COMPRADOR");
        EXPECT_EQ(coluna("data_fechamento IS NOT NULL", 1), "t");
        EXPECT_EQ(anexos(1), "1");
        // Reads the start of the stored attachment: "%PDF-" is the signature of a PDF file, so
        // this shows that real content was stored and not just a named row. The name ends in the
        // table's id.
        EXPECT_EQ(
            sql("SELECT nome_anexo || ' ' || usuario_criacao || ' ' || substr(encode(anexo, 'escape'), 1, 5)"
                " FROM vorta_ger.workflow_anexo"),
            "PRECO_ORIGINACAO_1 COMPRADOR %PDF-");
        EXPECT_EQ(detalhe().txtSituacao->text(), "Ag. Aprovação");
        EXPECT_EQ(detalhe().b_Fechar->caption(), "&Reabrir");
        // The dataset must return to Edit on the same record, otherwise the next click would act
        // on another row or on none.
        EXPECT_EQ(tabelas().state(), db::Query::State::Edit);
        EXPECT_EQ(tabelas().field(u"ID_PRECO_ORIGINACAO").asInteger(), 1);
        EXPECT_TRUE(detalhe().DBEditDescricao->isReadOnly());

        // Reopening clears the closing user and makes the fields editable again, but the earlier
        // attachment stays.
        detalhe().b_FecharClick();
        EXPECT_EQ(coluna("situacao", 1), "I");
        EXPECT_EQ(coluna("usuario_fechamento IS NULL", 1), "t");
        EXPECT_EQ(anexos(1), "1") << "reopening stores no PDF";
        EXPECT_EQ(detalhe().b_Fechar->caption(), "&Fechar");
        EXPECT_FALSE(detalhe().DBEditDescricao->isReadOnly());

        detalhe().b_FecharClick();
        // Each close adds its own PDF, so the second one makes two.
        EXPECT_EQ(anexos(1), "2");
        // Approved outside these screens.
        sql("UPDATE vorta_pec.preco_originacao SET situacao = 'A', usuario_aprovacao = 'GERENTE',"
            " data_aprovacao = sysdate() WHERE id_preco_originacao = 1");
        // The dialog has not reloaded since the approval above and still holds the old situation.
        // Ending saves the header first, so this step shows that the save does not write the stale
        // value back.
        detalhe().b_EncerrarClick();
        EXPECT_EQ(coluna("encerrada", 1), "1");
        EXPECT_EQ(coluna("situacao", 1), "A") << "saving the header never touches the situation";
        EXPECT_EQ(coluna("usuario_encerramento", 1), "COMPRADOR");
        EXPECT_EQ(detalhe().txtSituacao->text(), "Encerrada");
        EXPECT_EQ(detalhe().b_Encerrar->caption(), "&Desfazer Encerramento");

        // The same button undoes the end. The table returns to "Aprovada", because ending is a
        // separate flag and left the situation alone.
        detalhe().b_EncerrarClick();
        EXPECT_EQ(coluna("encerrada", 1), "0");
        EXPECT_EQ(coluna("data_encerramento IS NULL", 1), "t");
        EXPECT_EQ(detalhe().txtSituacao->text(), "Aprovada");
        EXPECT_EQ(detalhe().b_Encerrar->caption(), "&Encerrar");
    });
    EXPECT_EQ(erros(), 0) << erro().toStdString();
    EXPECT_FALSE(tabelas().database().inTransaction());
    // The PDF went through the process's own folder and did not stay there.
    EXPECT_TRUE(QDir(runtime::privateTempDir()).isEmpty());
    // The mask keeps just the read bits for group and others, so zero means that neither can read
    // the folder.
    EXPECT_EQ(QFile::permissions(runtime::privateTempDir()) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

struct RecusaCase {
    const char* name;
    Tabela tabela;
    // An id of 0 means there is no second table; the test then skips inserting it.
    Tabela outra;
    bool encerrar; // else close/reopen
    std::string mensagem;
    // Both columns joined as text: "I0" is incomplete and not ended, "A1" is approved and ended.
    // In each case this equals the starting state, since a refusal must change nothing.
    const char* situacao; // situation and end flag afterwards
    friend std::ostream& operator<<(std::ostream& o, const RecusaCase& c) { return o << c.name; }
};

class RecusaTest : public PrecoOriginacaoDetalheTest, public ::testing::WithParamInterface<RecusaCase> {};

TEST_P(RecusaTest, ThePackageRefusesAndTheDialogShowsWhatIsStored) {
    const RecusaCase& c = GetParam();
    tabela(c.tabela);
    if (c.outra.id)
        tabela(c.outra);
    abreLista(1);
    noDetalhe([&] {
        c.encerrar ? detalhe().b_Encerrar->click() : detalhe().b_Fechar->click();
        // A refused end shows the list's row again; a refused close stops
        // where it failed, after the header's save.
        EXPECT_EQ(tabelas().state(), c.encerrar ? db::Query::State::Edit : db::Query::State::Browse);
        EXPECT_EQ(tabelas().field(u"ID_PRECO_ORIGINACAO").asInteger(), 1);
    });
    // A refusal by the package arrives as an error, unlike the dialog's own checks, which show up
    // in mensagens().
    EXPECT_EQ(erros(), 1);
    EXPECT_EQ(erro(), QString::fromStdString(c.mensagem));
    EXPECT_EQ(coluna("situacao || encerrada", 1), c.situacao);
    EXPECT_EQ(anexos(1), "0") << "a refused close leaves no attachment";
    EXPECT_FALSE(tabelas().database().inTransaction());
}

// Both overlap cases share exactly one day, which shows that the limits are inclusive: in the
// first, table 2 ends today and table 1 starts today; in the last, table 1 ends and table 2 starts
// five days from now. The last also shows that a table awaiting approval blocks as an approved one
// does. The messages are built from the current date because tabela() takes its periods as day
// offsets.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecusaTest,
    ::testing::Values(
        RecusaCase{"CloseOverlappingAnApprovedTable",
                   {.id = 1, .inicio = 0, .fim = 20},
                   {.id = 2, .situacao = "A", .inicio = -10, .fim = 0},
                   false,
                   "Atenção! Não é possível fechar a tabela: a vigência de " +
                       QDate::currentDate().toString("dd/MM/yyyy").toStdString() + " a " +
                       QDate::currentDate().addDays(20).toString("dd/MM/yyyy").toStdString() +
                       " coincide com a da Tabela de Preços 2 (" +
                       QDate::currentDate().addDays(-10).toString("dd/MM/yyyy").toStdString() + " a " +
                       QDate::currentDate().toString("dd/MM/yyyy").toStdString() + ").",
                   "I0"},
        RecusaCase{"CloseWithoutItems",
                   {.id = 1, .especies = {}},
                   {.id = 0},
                   false,
                   "Atenção! A Tabela de Preços 1 não tem itens e não pode ser fechada.",
                   "I0"},
        RecusaCase{
            "ReopenAnEndedTable",
            {.id = 1, .situacao = "A", .encerrada = 1},
            {.id = 0},
            false,
            "Atenção! A Tabela de Preços 1 está encerrada: desfaça o encerramento antes de fechá-la ou "
            "reabri-la.",
            "A1"},
        RecusaCase{"EndAnIncompleteTable",
                   {.id = 1},
                   {.id = 0},
                   true,
                   "Atenção! A Tabela de Preços 1 está incompleta e não pode ser encerrada.",
                   "I0"},
        RecusaCase{"UndoTheEndOverAnotherTableInForce",
                   {.id = 1, .situacao = "A", .encerrada = 1, .inicio = -5, .fim = 5},
                   {.id = 2, .situacao = "P", .inicio = 5, .fim = 15},
                   true,
                   "Atenção! Não é possível desfazer o encerramento: a vigência de " +
                       QDate::currentDate().addDays(-5).toString("dd/MM/yyyy").toStdString() + " a " +
                       QDate::currentDate().addDays(5).toString("dd/MM/yyyy").toStdString() +
                       " coincide com a da Tabela de Preços 2 (" +
                       QDate::currentDate().addDays(5).toString("dd/MM/yyyy").toStdString() + " a " +
                       QDate::currentDate().addDays(15).toString("dd/MM/yyyy").toStdString() + ").",
                   "A1"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PrecoOriginacaoDetalheTest, EndingStopsWhenTheHeaderCannotBeSavedAndKeepsWhatWasTyped) {
    tabela({.id = 1, .situacao = "A", .inicio = -5, .fim = 5});
    abreLista(1);
    noDetalhe([&] {
        tabelas().field(u"DESCRICAO").setText(QStringLiteral("Digitada"));
        // The start lies five days back, so a final date six days back is one day too early and
        // the header's own check refuses it.
        tabelas()
            .field(u"VIGENCIA_FINAL")
            .setDateTime(QDateTime(QDate::currentDate().addDays(-6), QTime(0, 0)));
        detalhe().b_Encerrar->click();
        EXPECT_TRUE(detalhe().isVisible());
        // The failed save must leave the record in Edit with the typed text. A reload here would
        // replace "Digitada" with the stored description.
        EXPECT_EQ(tabelas().state(), db::Query::State::Edit);
        EXPECT_EQ(tabelas().field(u"DESCRICAO").asText(), "Digitada");
        EXPECT_EQ(detalhe().DBEditDescricao->text(), "Digitada");
    });
    EXPECT_EQ(mensagens(),
              std::vector<QString>{"Atenção! Vigência Final não pode ser menor que a Vigência Inicial"});
    EXPECT_EQ(erros(), 0);
    EXPECT_EQ(coluna("encerrada", 1), "0") << "the package was not called";
    EXPECT_EQ(coluna("descricao", 1), "Tabela 1");
}

TEST_F(PrecoOriginacaoDetalheTest, ClosingATableWhoseStartMovedBeforeTheListsPeriodKeepsItInTheDialog) {
    tabela({.id = 1, .inicio = -5, .fim = 5});
    abreLista(1);
    noDetalhe([&] {
        // The period is stretched from 5 to 90 days on both sides, so the record leaves the range
        // the list was opened with. Closing reloads the data, and the row has to be found again.
        tabelas()
            .field(u"VIGENCIA_INICIAL")
            .setDateTime(QDateTime(QDate::currentDate().addDays(-90), QTime(0, 0)));
        tabelas()
            .field(u"VIGENCIA_FINAL")
            .setDateTime(QDateTime(QDate::currentDate().addDays(90), QTime(0, 0)));
        detalhe().b_Fechar->click();
        EXPECT_TRUE(detalhe().isVisible());
        EXPECT_EQ(tabelas().field(u"ID_PRECO_ORIGINACAO").asInteger(), 1);
        EXPECT_EQ(tabelas().state(), db::Query::State::Edit);
        EXPECT_EQ(detalhe().txtSituacao->text(), "Ag. Aprovação");
        // The query's upper limit has moved to the new final date, 90 days ahead, so the reloaded
        // list still contains this table.
        EXPECT_EQ(tabelas().param(u"data_final").value().asDateTime().date(),
                  QDate::currentDate().addDays(90))
            << "the list's period follows the final validity";
    });
    EXPECT_EQ(erros(), 0) << erro().toStdString();
    EXPECT_EQ(coluna("situacao", 1), "P");
}

} // namespace

// A table past "Incompleta" is only looked at: no control that writes is
// enabled, the band limits and the description included, also after the
// focus has left each field (the bands' rule runs there); its fields look
// read-only. An incomplete one is edited whole.
TEST_F(PrecoOriginacaoDetalheTest, OnlyAnIncompleteTableIsEdited) {
    const struct {
        const char* situacao;
        int encerrada;
    } casos[] = {{"A", 0}, {"P", 0}, {"R", 0}, {"A", 1}, {"I", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + std::to_string(c.encerrada));
        // Each round inserts table 1 again, so the previous one has to go first. The list query is
        // closed and reopened below so that it does not keep the deleted row.
        sql("DELETE FROM vorta_pec.preco_originacao");
        tabela({.id = 1, .situacao = c.situacao, .encerrada = c.encerrada, .faixas = 4});
        const bool incompleta = QLatin1String(c.situacao) == QLatin1String("I");
        tabelas().close();
        tabelas().open();
        abreLista(1);
        noDetalhe([&] {
            // Names the data controls in the top panel that a user could write to at this moment.
            // DBText is left out because it only displays. Returning names makes a failure say
            // which control was left open.
            const auto editaveis = [&] {
                QStringList out;
                for (QWidget* w : detalhe().pnlTopo->findChildren<QWidget*>())
                    if (dynamic_cast<ui::DataControl*>(w) && !dynamic_cast<ui::DBText*>(w) &&
                        w->isVisibleTo(&detalhe()) && w->isEnabled() && !ui::isReadOnly(w))
                        out << w->objectName();
                return out;
            };
            QApplication::setActiveWindow(&detalhe());
            // Two rounds, so an edit that gets enabled by an exit handler in the first is visited
            // in the second.
            for (int vez = 0; vez < 2; ++vez)
                for (ui::DBEdit* e : detalhe().pnlTopo->findChildren<ui::DBEdit*>()) {
                    // Checked for each edit in turn, since the exit of an earlier one may have
                    // changed its state.
                    if (!e->isVisible() || !e->isEnabled())
                        continue;
                    e->setFocus();
                    // Runs the exit handling explicitly, so it takes place for each edit,
                    // including the last one visited.
                    ui::runExit(e);
                }
            // Collected only after the rounds, so anything the exit handlers enabled is included.
            const QStringList agora = editaveis();
            if (incompleta) {
                EXPECT_TRUE(agora.contains(QStringLiteral("DBEditDescricao")));
                EXPECT_TRUE(agora.contains(QStringLiteral("DBEditPrazo1")));
                EXPECT_TRUE(agora.contains(QStringLiteral("DBAdvSpinEdit1")));
            } else {
                EXPECT_TRUE(agora.isEmpty()) << agora.join(u' ').toStdString();
                EXPECT_FALSE(detalhe().SpeedButton4->isEnabled());
                EXPECT_FALSE(detalhe().DBAdvSpinEdit1->isEnabled());
            }
            // One ordinary field and one band limit: white while editable, the menu colour
            // otherwise. The two take different routes to being locked, so both are looked at.
            for (QWidget* w : {static_cast<QWidget*>(detalhe().DBEditDescricao),
                               static_cast<QWidget*>(detalhe().DBEditPrazo2)})
                EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::Base),
                          QColor::fromRgb(incompleta ? ui::clWhite : ui::clMenu))
                    << w->objectName().toStdString();
            // The open last band keeps 9999, the others their limits.
            for (int n = 1; n <= 4; ++n)
                EXPECT_EQ(tabelas().field(QStringLiteral("DIAS_PRAZO_%1").arg(n)).asInteger(),
                          n < 4 ? n * 15 : 9999);
            // Visiting and leaving the fields must not count as a change, or merely looking at a
            // table would lead to the question about saving.
            EXPECT_FALSE(RegistroAlterado(&tabelas()));
            tabelas().cancel();
        });
    }
}

// At the dialog's own size every band heading is shown whole: a column gets
// at least what its caption needs, whatever the shares in proportion give.
TEST_F(PrecoOriginacaoDetalheTest, NoHeadingIsCutAtTheDefaultSize) {
    // The band count doubles as the id, so the loop below can open each table by its count.
    for (const int faixas : {3, 4, 5})
        tabela({.id = faixas, .faixas = faixas});
    for (const int faixas : {3, 4, 5}) {
        SCOPED_TRACE(faixas);
        abreLista(faixas);
        noDetalhe([&] {
            QTableView& t = grade().table();
            QHeaderView& h = *t.horizontalHeader();
            // The header style pads the text on both sides, so the margin counts twice.
            const int margem = 2 * h.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &h);
            for (int i = 0; i < grade().columnCount(); ++i) {
                const QString titulo = grade().column(i).caption;
                // Hidden columns are skipped, as their section has no width to hold a caption.
                if (grade().isColumnShown(i)) {
                    EXPECT_GE(h.sectionSize(i), h.fontMetrics().horizontalAdvance(titulo) + margem)
                        << titulo.toStdString();
                }
            }
            // The other half of the rule: widening columns to fit their captions must not push the
            // grid beyond its visible width.
            EXPECT_LE(h.length(), t.viewport()->width()) << "the grid still fits";
        });
    }
}
