/*
 * Drives the purchase order detail form through its real dataset and a test database, and checks
 * what the user sees, what is stored and which messages appear. A test prepares rows with plain
 * SQL, then opens the form through detalhe or altera, whose lambda runs while the form is open;
 * what is checked after the lambda is the state left by closing. The lambda and the form share the
 * dataset ordens(), so a field set there counts as typed into the form. Rows changed by SQL reach
 * that dataset only when it is read again, which is why some tests close it or reposition it
 * first. Answers to questions are queued on screen.seam before the click or call that asks them.
 */
#include "OrdemCompraDetalheTest.h"

#include "platform/db/Error.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "purchasing/ordem/AbaFormaPagamento.h"
#include "purchasing/ordem/AbaItens.h"
#include "purchasing/ordem/AbaTabelaDesconto.h"
#include "runtime/U_Erro.h"
#include "runtime/U_VORTA_Controles.h"

#include <QGroupBox>
#include <string_view>

namespace {

using Detalhe = TF_OrdemCompraDetalhe;

// Counts the updates of the orders table.
void contaGravacoes(const fixtures::TestDatabase& db) {
    // The trigger fires once for each updated row, also when the update leaves the values as they
    // were, so a needless save shows up as a row in gravacoes. An update that matches no row adds
    // nothing. SECURITY DEFINER makes the insert run with the rights of the function's owner,
    // whoever updates the order.
    db.sql("CREATE TABLE public.gravacoes (n int);"
           "GRANT INSERT ON public.gravacoes TO vorta_user;"
           "CREATE FUNCTION public.conta_gravacao() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS"
           " $$ BEGIN INSERT INTO public.gravacoes VALUES (1); RETURN NEW; END $$;"
           "CREATE TRIGGER conta AFTER UPDATE ON vorta_pec.ordem_compra_gado FOR EACH ROW"
           " EXECUTE FUNCTION public.conta_gravacao()");
}

} // namespace

// --- opening, saving at show, closing ----------------------------------------------

TEST_F(OrdemCompraDetalheTest, ANewOrderIsNotSavedAtShow) {
    // The new order lives only in the dataset, in Insert state, while the table keeps the single
    // order it had before. Closing must drop that insert and bring the dataset back to Browse.
    abre();
    detalhe(TOperacaoDetalhe::Novo, [this](Detalhe& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhe das Ordens de Compra de Matéria Prima"));
        EXPECT_EQ(F_OrdemCompraDetalhe, &d);
        EXPECT_EQ(ordens().state(), db::Query::State::Insert);
        // The one row counted is the order already stored; a save during the show would make it 2.
        EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.ordem_compra_gado"), "1");
        EXPECT_EQ(gerarRegistros(), QStringLiteral("1"));
    });
    // The global pointer names the form only while it is open, so code that uses it must expect
    // null after the close.
    EXPECT_EQ(F_OrdemCompraDetalhe, nullptr);
    EXPECT_EQ(ordens().state(), db::Query::State::Browse);
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.ordem_compra_gado"), "1");
    EXPECT_EQ(erros(), 0);
}

// The employee is found through the username of the session, and both the code and the name are
// filled into the new order. The bound edit is checked as well, since a field can be right while
// the control still shows an older value.
TEST_F(OrdemCompraDetalheTest, ANewOrderTakesTheSessionUsersEmployeeAsItsBuyer) {
    abre();
    detalhe(TOperacaoDetalhe::Novo, [this](Detalhe& d) {
        EXPECT_EQ(ordens().field(u"Código Funcionário").asInteger(), 15);
        EXPECT_EQ(ordens().field(u"Comprador Ordem Compra").asText(), QStringLiteral("JOSÉ COMPRADOR"));
        EXPECT_EQ(d.DBEdit7->text(), QStringLiteral("15"));
    });
    // A user without an employee row gets no buyer.
    sql("UPDATE vorta_rh.funcionario SET username = 'OUTRO'");
    // No employee row now carries the session's username, so the code has to stay null rather than
    // keep 15 from the opening before.
    detalhe(TOperacaoDetalhe::Novo,
            [this](Detalhe&) { EXPECT_TRUE(ordens().field(u"Código Funcionário").isNull()); });
    EXPECT_EQ(erros(), 0);
}

// The dataset is positioned on the order first and the row changed behind it afterwards, so it
// holds an outdated copy when the form opens. The form must show the stored values, and must get
// them without any update of its own.
TEST_F(OrdemCompraDetalheTest, AnOpenedOrderShowsWhatAnotherSessionStoredAndWritesNothing) {
    // The trigger has to exist before the form opens, or updates made during the show would go
    // uncounted.
    contaGravacoes(testDb);
    abre();
    // This loads the order before the other session's update. That update also fires the trigger,
    // so its own row is deleted from gravacoes in the same command and the count starts at 0.
    posiciona(900);
    // Another session stores a note and closes the order after the calendar read it.
    sql("UPDATE vorta_pec.ordem_compra_gado SET observacao = 'NOTA DA OUTRA SESSÃO', situacao = 'FE'"
        " WHERE id_ordem_compra_gado = 900; DELETE FROM public.gravacoes");
    detalhe(TOperacaoDetalhe::Altera, [this](Detalhe& d) {
        EXPECT_EQ(sql("SELECT count(*) FROM public.gravacoes"), "0") << "nothing to write";
        EXPECT_EQ(ordens().field(u"Situação").asText(), QStringLiteral("FE"));
        EXPECT_EQ(ordens().field(u"Observação").asText(), QStringLiteral("NOTA DA OUTRA SESSÃO"));
        // The state text is the form's, shown only.
        EXPECT_EQ(d.DBTextSituacao->text(), QStringLiteral("Fechado"));
        // Edit state alone does not mean a change: the form puts the order into Edit on opening,
        // and the question at closing depends on altered values.
        EXPECT_FALSE(RegistroAlterado(&ordens()));
        EXPECT_EQ(ordens().state(), db::Query::State::Edit);
        EXPECT_EQ(gerarRegistros(), QStringLiteral("1"));
        d.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(mensagens().empty()) << "no question after no edit";
    // Counted again after the close, because leaving the form could write as well as opening it.
    EXPECT_EQ(sql("SELECT count(*) FROM public.gravacoes"), "0");
    EXPECT_EQ(coluna("concat_ws('|', observacao, situacao)"), "NOTA DA OUTRA SESSÃO|FE");
    // The value is 1 while the form is open and goes back to 0 once it has closed.
    EXPECT_EQ(gerarRegistros(), QStringLiteral("0"));
    // The calendar lists the order as stored, still on it.
    EXPECT_EQ(ordens().field(u"Número Ordem Compra").asInteger(), 900);
    EXPECT_EQ(ordens().field(u"Observação").asText(), QStringLiteral("NOTA DA OUTRA SESSÃO"));
    EXPECT_EQ(erros(), 0);
}

TEST_F(OrdemCompraDetalheTest, OpeningAndLeavingAnUntouchedOrderOfEveryStateChangesNothing) {
    // The producer pays the freight: the show's freight rule finds no carrier to clear.
    sql("UPDATE vorta_pec.ordem_compra_gado SET tipo_frete = 'P' WHERE id_ordem_compra_gado = 900");
    // Each state takes its own way through the locks and buttons of the show, and none of them may
    // leave a changed field behind, or leaving would ask about changes the user never made.
    for (const char* situacao : {"PE", "FE", "AP", "RE", "AC", "CA"}) {
        SCOPED_TRACE(situacao);
        sql(std::string("UPDATE vorta_pec.ordem_compra_gado SET situacao = '") + situacao +
            "' WHERE id_ordem_compra_gado = 900");
        // The state was written by SQL, past the dataset. Closing it makes the next opening read
        // the row anew instead of going on with the state of the pass before.
        ordens().close();
        abreEDeixaSemMudar(900);
    }
    EXPECT_EQ(erros(), 0);
}

// A calculated order is past its pricing: saving an edit of it keeps its
// stored total; a pending order's total follows its items.
TEST_F(OrdemCompraDetalheTest, SavingACalculatedOrderKeepsItsStoredTotal) {
    sql("UPDATE vorta_pec.ordem_compra_gado SET valor_total = 1234.56 WHERE id_ordem_compra_gado = 900");
    // The order of the cases matters: AC must find 1234.56 still stored, and only then may PE
    // replace it with 0.00. The other way round, the total would be gone before the calculated
    // order was tried.
    for (const auto& [situacao, total] : {std::pair{"AC", "1234.56"}, {"PE", "0.00"}}) {
        SCOPED_TRACE(situacao);
        sql(std::string("UPDATE vorta_pec.ordem_compra_gado SET situacao = '") + situacao +
            "' WHERE id_ordem_compra_gado = 900");
        ordens().close();
        altera(900, [this](Detalhe& d) {
            ordens().field(u"Observação").setText(QStringLiteral("ANOTADO"));
            d.B_Grava->click();
            EXPECT_FALSE(d.isVisible());
        });
        // The FM format drops the padding blanks and keeps at least one digit before the point, so
        // a zero total reads as 0.00.
        EXPECT_EQ(coluna("concat_ws('|', observacao, situacao, to_char(valor_total, 'FM9999990.00'))"),
                  std::string("ANOTADO|") + situacao + "|" + total);
        // Clearing the note makes the same text a real change in the next pass, and proves that
        // the ANOTADO read there came from that pass's save.
        sql("UPDATE vorta_pec.ordem_compra_gado SET observacao = NULL WHERE id_ordem_compra_gado = 900");
    }
    EXPECT_EQ(erros(), 0);
}

TEST_F(OrdemCompraDetalheTest, DeletingAsksFirst) {
    // No comes first because the order has to survive to be deleted by the Yes. After No the count
    // stays 1, after Yes it is 0.
    for (const int resposta : {ui::mrNo, ui::mrYes}) {
        posiciona(900);
        // The question is asked inside the next call, so the answer has to be waiting before it
        // starts.
        screen.seam->answer(resposta);
        AbreOrdemCompraDetalhe(*regras, TOperacaoDetalhe::Exclui);
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.ordem_compra_gado"), resposta == ui::mrYes ? "0" : "1");
    }
    // Deleting must leave no form behind, whichever answer was given.
    EXPECT_EQ(F_OrdemCompraDetalhe, nullptr);
}

// --- buttons by state ----------------------------------------------------------------

namespace {

// One row of the button table. The digit strings are read by position, in the order in which the
// test hands the controls to bits: "1101" in estados means close and cancel enabled, approve
// disabled, modify enabled. A control added to the test needs a digit at the same place in each
// row. The test reads dicas[0] to dicas[2] without checking the size, so a row must give three
// hints.
struct BotoesCase {
    const char* situacao;
    const char* modifica; // ID_MODIFICA_OC, "NULL" for none
    bool direitos;        // cancel, approve and discount rights
    const char* estados;  // close, cancel, approve, modify: 1 enabled
    const char* glifos;   // close, cancel, approve: F Fechar, R Retorna, C Cancelar, A Aprovar
    std::vector<const char*> dicas;
    const char* itens;     // add, change, delete, change price, price column editable
    const char* pagamento; // add, delete, grid editable
    const char* descontos; // add, change
    bool mercadoFuturo;
    // GoogleTest prints a parameter through this operator, so a failing row is named by its state,
    // modification and rights, for example FE/5/1.
    friend std::ostream& operator<<(std::ostream& o, const BotoesCase& c) {
        return o << c.situacao << "/" << c.modifica << "/" << c.direitos;
    }
};

// These are the hints of buttons that offer the plain action. Rows use them by name, so a hint
// written out in full marks a button that now undoes something.
const char* const Fecha = "Fecha Ordem Compra";
const char* const CancelaAprovacao = "Cancela Aprovação";
const char* const Aprova = "Aprova Ordem Compra";

class BotoesTest : public OrdemCompraDetalheTest, public ::testing::WithParamInterface<BotoesCase> {};

// Turns flags into a string that can be compared in one go: {true, false, true} gives "101", and a
// failure shows at which positions the controls differ.
QString bits(std::initializer_list<bool> valores) {
    QString s;
    for (bool v : valores)
        s += v ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

// Every control starts enabled; the order's company approves orders, so
// the states under approval also get the buttons' approval lock.
TEST_P(BotoesTest, TheStateSetsTheButtons) {
    const BotoesCase& c = GetParam();
    // The rights are stored in different ways. Approval is a row naming the user, which has to be
    // added, while cancelling and changing discounts are flags of the employee, which have to be
    // cleared. Each branch therefore touches only what must differ from the starting data.
    if (c.direitos)
        sql("INSERT INTO vorta_pec.permissao_aprovacao VALUES (1, 'COMPRADOR')");
    else
        sql("UPDATE vorta_rh.funcionario SET cancelar_ordem_compra_gado = 0, altera_tab_desconto_gado = 0");
    altera(900, [&](Detalhe& d) {
        const std::pair<const QIcon*, char> glifos[] = {{&regras->ImageFechar, 'F'},
                                                        {&regras->ImageRetorna, 'R'},
                                                        {&regras->ImageCancelar, 'C'},
                                                        {&regras->ImageAprovar, 'A'}};
        // Icons are compared by cache key, which copies of one QIcon share. A button passes only
        // if its icon was copied from the one in regras; the same picture loaded separately has
        // another key and gives '?'.
        const auto glifo = [&](ui::SpeedButton* b) {
            for (const auto& [icone, letra] : glifos)
                if (icone->cacheKey() == b->icon().cacheKey())
                    return letra;
            // No row expects '?', so an unknown icon fails the comparison and shows which button
            // has it.
            return '?';
        };
        // With the controls switched on beforehand, a 0 in the result is the work of AtivaBotoes
        // and not of the show. A 1 says less: the control was either switched on or left alone.
        HabilitaControles(&d, true);
        d.btnModificar->setEnabled(true);
        d.formaPagamento().grd_FormaPagamento->setReadOnly(false);
        // The state is set in the dataset only, since AtivaBotoes takes the dataset as its
        // argument. The stored order keeps its own state.
        ordens().field(u"Situação").setText(QString::fromLatin1(c.situacao));
        if (std::string(c.modifica) != "NULL")
            ordens().field(u"ID_MODIFICA_OC").setText(QString::fromLatin1(c.modifica));

        d.AtivaBotoes(ordens());

        EXPECT_EQ(bits({d.SpeedButton25->isEnabled(), d.SpeedButton28->isEnabled(),
                        d.SpeedButton38->isEnabled(), d.btnModificar->isEnabled()}),
                  QString::fromLatin1(c.estados));
        // The outer parentheses are needed: braces do not protect commas from the preprocessor,
        // which would split the list into several macro arguments.
        EXPECT_EQ((std::string{glifo(d.SpeedButton25), glifo(d.SpeedButton28), glifo(d.SpeedButton38)}),
                  std::string(c.glifos));
        EXPECT_EQ(d.SpeedButton25->hint(), QString::fromUtf8(c.dicas[0]));
        EXPECT_EQ(d.SpeedButton28->hint(), QString::fromUtf8(c.dicas[1]));
        EXPECT_EQ(d.SpeedButton38->hint(), QString::fromUtf8(c.dicas[2]));
        EXPECT_EQ(bits({d.itens().SpeedButton6->isEnabled(), d.itens().SpeedButton11->isEnabled(),
                        d.itens().SpeedButton13->isEnabled(),
                        d.itens().cxButtonAlteraPrecoNegociado->isEnabled(), d.ValorNegociadoEditavel()}),
                  QString::fromLatin1(c.itens));
        // The grid's flag is negated so that 1 means editable here as it means enabled for the
        // buttons.
        EXPECT_EQ(bits({d.formaPagamento().SpeedButton15->isEnabled(),
                        d.formaPagamento().SpeedButton16->isEnabled(),
                        !d.formaPagamento().grd_FormaPagamento->isReadOnly()}),
                  QString::fromLatin1(c.pagamento));
        EXPECT_EQ(bits({d.tabelaDesconto().btnIncluirTabelaDesconto->isEnabled(),
                        d.tabelaDesconto().btnAlterarTabelaDesconto->isEnabled()}),
                  QString::fromLatin1(c.descontos));
        EXPECT_EQ(d.ckbNegociacaoMercadoFuturo->isEnabled(), c.mercadoFuturo);
        // Drops the state and modification set above, so that nothing of this case is left to save
        // when the form closes.
        ordens().cancel();
    });
    EXPECT_EQ(erros(), 0);
}

// The rows differ in few places. Item buttons are on for PE, AC and CA and off for FE, AP and RE.
// Missing rights turn the discount buttons off for FE and AP, but a cancelled order keeps them on.
// The future market box is enabled for PE alone. Glyphs and hints are separate expectations: a
// closed order with modification 5 shows FCR instead of RCA, yet its hints stay the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, BotoesTest,
    ::testing::Values(
        BotoesCase{
            "PE", "NULL", true, "1101", "FCA", {Fecha, CancelaAprovacao, Aprova}, "11111", "111", "11", true},
        BotoesCase{"FE",
                   "NULL",
                   true,
                   "1110",
                   "RCA",
                   {"Desfazer fechamento", CancelaAprovacao, Aprova},
                   "00000",
                   "111",
                   "11",
                   false},
        BotoesCase{"FE",
                   "NULL",
                   false,
                   "1000",
                   "RCA",
                   {"Desfazer fechamento", CancelaAprovacao, Aprova},
                   "00000",
                   "111",
                   "00",
                   false},
        BotoesCase{"FE",
                   "5",
                   true,
                   "0110",
                   "FCR",
                   {"Desfazer fechamento", CancelaAprovacao, Aprova},
                   "00000",
                   "111",
                   "11",
                   false},
        BotoesCase{"FE",
                   "5",
                   false,
                   "0000",
                   "FCR",
                   {"Desfazer fechamento", CancelaAprovacao, Aprova},
                   "00000",
                   "111",
                   "00",
                   false},
        BotoesCase{"AP",
                   "NULL",
                   true,
                   "0111",
                   "FCR",
                   {Fecha, CancelaAprovacao, "Desfazer aprovação"},
                   "00000",
                   "111",
                   "11",
                   false},
        BotoesCase{"AP",
                   "NULL",
                   false,
                   "0001",
                   "FCR",
                   {Fecha, CancelaAprovacao, "Desfazer aprovação"},
                   "00000",
                   "111",
                   "00",
                   false},
        BotoesCase{"RE",
                   "NULL",
                   true,
                   "0001",
                   "FCA",
                   {Fecha, CancelaAprovacao, Aprova},
                   "00000",
                   "111",
                   "11",
                   false},
        BotoesCase{"AC",
                   "NULL",
                   true,
                   "0000",
                   "FCA",
                   {Fecha, CancelaAprovacao, Aprova},
                   "11111",
                   "111",
                   "11",
                   false},
        BotoesCase{"CA",
                   "NULL",
                   false,
                   "0100",
                   "FRA",
                   {Fecha, "Desfazer cancelamento", Aprova},
                   "11111",
                   "111",
                   "11",
                   false}));

// The parameter swaps two groups of controls on an approved order. With 0 the negotiation controls
// are enabled and the two date controls disabled; with 1 it is the reverse. One flag, negociacao,
// therefore states both expectations.
TEST_F(OrdemCompraDetalheTest, TheApprovalLockKeepsEitherTheDatesOrTheNegotiationEditable) {
    sql("UPDATE vorta_pec.ordem_compra_gado SET situacao = 'AP' WHERE id_ordem_compra_gado = 900");
    for (const int bloqueio : {0, 1}) {
        SCOPED_TRACE(bloqueio);
        sql("UPDATE vorta_pec.parametros SET bloq_negociacao_oc_aprovada = " + std::to_string(bloqueio));
        altera(900, [&](Detalhe& d) {
            const bool negociacao = bloqueio == 0;
            EXPECT_EQ(d.VuviveDBDateTimeEdit1->isEnabled(), !negociacao);
            EXPECT_EQ(d.VuviveDBDateTimeEdit2->isEnabled(), !negociacao);
            // The list's type is written out because the controls are of different classes, and a
            // bare braced list of mixed pointer types has no type to deduce.
            for (QWidget* w : std::initializer_list<QWidget*>{
                     d.cxDBRadioGroup1, d.DBCheckBox2, d.cxDBRadioGroupNegociacao, d.DBEdit4, d.b_moeda})
                EXPECT_EQ(w->isEnabled(), negociacao) << w->objectName().toStdString();
            // The parties are locked either way.
            for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit1, d.DBEdit2, d.DBEdit3, d.SpeedButton9,
                                                              d.VuviveDBRadioGroup1, d.b_transportadora})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            // This edit is locked through its read-only flag and not by disabling it, so isEnabled
            // would not show the lock.
            EXPECT_TRUE(d.DBEdit6->isReadOnly());
            ordens().cancel();
        });
    }
    EXPECT_EQ(erros(), 0);
}

TEST_F(OrdemCompraDetalheTest, ACancelledOrderIsLockedByTheShowNotByTheButtons) {
    sql("UPDATE vorta_pec.ordem_compra_gado SET situacao = 'CA' WHERE id_ordem_compra_gado = 900");
    altera(900, [&](Detalhe& d) {
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        // In the button table a cancelled order keeps its item buttons after AtivaBotoes, so that
        // method does not lock this state. The lock seen before this call comes from the show, and
        // a later refresh of the buttons must not lift it.
        d.AtivaBotoes(ordens());
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        ordens().cancel();
    });
}

TEST_F(OrdemCompraDetalheTest, TheLotsTabFollowsTheEmployeesPermission) {
    // The order matters: both updates need the employee row that the last command deletes. Without
    // the row there is no permission to read, and the tab is expected to be visible.
    const std::pair<const char*, bool> casos[] = {
        {"UPDATE vorta_rh.funcionario SET permissao_ordem_compra_gado = 0", false},
        {"UPDATE vorta_rh.funcionario SET permissao_ordem_compra_gado = 1", true},
        // Without an employee row the tab stays as it is.
        {"DELETE FROM vorta_rh.funcionario", true},
    };
    for (const auto& [comando, visivel] : casos) {
        SCOPED_TRACE(comando);
        sql(comando);
        altera(900, [&](Detalhe& d) {
            EXPECT_EQ(AbaVisivel(d.TabSheet12), visivel);
            ordens().cancel();
        });
    }
}

// A closed order under approval: the approval lock does not open what the
// settlement closed.
TEST_F(OrdemCompraDetalheTest, AnOrderWhoseLotHasAClosedSettlementOpensReadOnly) {
    // The settlement reaches the order through its lot: acerto_lote ties settlement 1 to lot 70,
    // and lot 70 belongs to order 900. The settlement is closed and not cancelled, and both flags
    // matter for the lock.
    sql("UPDATE vorta_pec.ordem_compra_gado SET situacao = 'FE';"
        "INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote) VALUES (70, "
        "900, 1);"
        "INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) VALUES (1, "
        "900, 1, 0);"
        "INSERT INTO vorta_pec.acerto_lote VALUES (1, 70)");
    altera(900, [&](Detalhe& d) {
        EXPECT_TRUE(d.DBEdit1->isReadOnly());
        EXPECT_TRUE(d.DBEdit2->isReadOnly());
        // The form locks in two ways, and both are checked: these controls are disabled, while the
        // edits below stay enabled or not but must be read-only.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 d.SpeedButton25, d.SpeedButton28, d.B_Grava, d.B_Novo, d.itens().SpeedButton6, d.DBCheckBox2,
                 d.cxDBRadioGroupNegociacao, d.lotes().SpeedButton3, d.VuviveDBDateTimeEdit2, d.b_moeda,
                 d.cxDBRadioGroup1, d.VuviveDBRadioGroup1})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (ui::DBEdit* e : {d.DBEdit4, d.DBEdt_Procedencia, d.itens().DBEdit5, d.DBEdit6})
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
        // Leaving has to stay possible, or a locked order could not be closed from its own button.
        EXPECT_TRUE(d.B_Sair->isEnabled());
        EXPECT_FALSE(d.Adiciona1->isEnabled());
        EXPECT_TRUE(d.formaPagamento().grd_FormaPagamento->isReadOnly());
        ordens().cancel();
    });
    // A cancelled settlement does not count.
    sql("UPDATE vorta_pec.acerto SET cancelado = 1");
    // The settlement is still closed and still tied to the lot; only its cancelled flag has
    // changed, so that flag alone must bring back editing and saving.
    altera(900, [&](Detalhe& d) {
        EXPECT_FALSE(d.DBEdit1->isReadOnly());
        EXPECT_TRUE(d.B_Grava->isEnabled());
        ordens().cancel();
    });
}

// The show is its steps in order; the producer re-check, run alone on the
// shown order, refreshes a producer's name and tells of a code that names none.
TEST_F(OrdemCompraDetalheTest, TheShowRunsItsStepsInOrderAndEachAlone) {
    // The list fixes both the names and the order of the steps. A step added, renamed, dropped or
    // moved fails here even if the form ends up looking the same, so a deliberate change to the
    // show has to be made in this list too.
    EXPECT_EQ(framework::nomes(Detalhe::PassosMostra()), (QStringList{"AtualizaSituacaoGravada",
                                                                      "ReiniciaValoresDaMostra",
                                                                      "AbreParametros",
                                                                      "GuardaAssessorAnterior",
                                                                      "MostraValidadeERecebimento",
                                                                      "LeGeracaoFaturamento",
                                                                      "MostraNegociacaoPesoVivo",
                                                                      "AbreDireitosDoUsuario",
                                                                      "AbreEntidadesPagamentosEItens",
                                                                      "DefineAtalhoEAbreContratos",
                                                                      "MostraDescontoEDespesas",
                                                                      "AtivaBotoesDaOrdem",
                                                                      "AbreLotes",
                                                                      "MostraDescricaoSituacao",
                                                                      "LigaGeracaoPrecosLote",
                                                                      "TravaPorEscalaOuAcerto",
                                                                      "LeDigitaFunrural",
                                                                      "AplicaBloqueioAprovacaoDaMostra",
                                                                      "MostraBonusEFunrural",
                                                                      "MostraCompradorEFoca",
                                                                      "ConferePecuarista",
                                                                      "MostraTabelaDesconto",
                                                                      "HabilitaDesconsideraDespesa",
                                                                      "LeComissaoDigitada",
                                                                      "MostraContasBancarias",
                                                                      "AbrePropriedadeEMonitoramento",
                                                                      "MostraIntegracaoEMercadoFuturo",
                                                                      "HabilitaLotesETipoAbate",
                                                                      "SelecionaAbasIniciais",
                                                                      "AbreNegociacaoPorLote",
                                                                      "MostraGuiasRecolhimento",
                                                                      "AplicaLimitesCompra",
                                                                      "MostraPrecosNegociados",
                                                                      "MantemSomenteLeitura"}));
    // Finds a step by name and returns its pointer to member function, to be called on a form that
    // is already open. Comparing through string_view compares the text; two plain char pointers
    // would be compared by address.
    const auto passo = [](const char* nome) {
        for (const Detalhe::Passo& p : Detalhe::PassosMostra())
            if (std::string_view(p.nome) == nome)
                return p.executa;
        ADD_FAILURE() << nome;
        // ADD_FAILURE records the failure but does not stop, so an empty pointer of the same type
        // is returned. The ASSERT_TRUE after the lookup then ends the test before a null member
        // pointer could be called.
        return decltype(Detalhe::Passo::executa){};
    };
    const auto conferePecuarista = passo("ConferePecuarista");
    ASSERT_TRUE(conferePecuarista);
    altera(900, [&](Detalhe& d) {
        db::Query& o = ordens();
        // Opening the form may already have given messages, so the silent case is checked against
        // this count and not against zero.
        const std::size_t mensagensAntes = mensagens().size();
        // First case: the code is right and only the name is wrong. The step must put back the
        // name that belongs to the code, without a message.
        o.field(u"Pecuarista").setText(QStringLiteral("OUTRO NOME"));
        (d.*conferePecuarista)();
        EXPECT_EQ(o.field(u"Pecuarista").asText(), QStringLiteral("ANTÔNIO PECUARISTA"));
        EXPECT_EQ(mensagens().size(), mensagensAntes);
        // The assessor's code names no producer.
        o.field(u"Código Pecuarista").setInteger(1502);
        (d.*conferePecuarista)();
        // The blank at the end belongs to the message and is part of the comparison.
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("O Código selecionado não é um pecuarista válido! "));
        EXPECT_TRUE(o.field(u"Pecuarista").isNull());
        o.cancel();
    });
    EXPECT_EQ(erros(), 0);
}

// --- closing -------------------------------------------------------------------------

TEST_F(OrdemCompraDetalheTest, DivergentNetWeightsAreCorrectedForTheFirstLotOnRequest) {
    // Three price rows on two lots, with stored values that disagree with what their weights give.
    // Row 1 holds 900 where 970 is due, row 2 holds 1 where 500 is due, and row 3, on lot 72,
    // holds 700 where 760 is due. Rows 1 and 2 also have a settled quantity below their quantity,
    // 18 against 20 and 9 against 10.
    sql("INSERT INTO vorta_pec.tipificacao_gado (id_tipificacao_gado, descricao, percentual_aproveitamento)"
        " VALUES (1, 'NORMAL', 100);"
        "INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote) VALUES"
        " (71, 900, 1), (72, 900, 2);"
        "INSERT INTO vorta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_tipificacao_gado, "
        "peso,"
        " desconto_peso, desconto, quantidade, quantidade_acerto, peso_liquido) VALUES"
        " (1, 71, 1, 1000, 10, 2, 20, 18, 900),"
        " (2, 71, 1, 500, 0, NULL, 10, 9, 1),"
        " (3, 72, 1, 800, 0, 5, 15, 15, 700)");
    // Puts the net weight and settled quantity of the three rows into one string, ordered by id so
    // that the result does not depend on the order in which the rows are read.
    const auto pesos = [this] {
        return sql(
            "SELECT string_agg(concat(id_lote_abate_preco, ':', peso_liquido, '/', quantidade_acerto), ' '"
            " ORDER BY id_lote_abate_preco) FROM vorta_pec.lote_abate_preco");
    };
    const std::string antes = pesos();
    // The passes build on one another. No leaves the rows alone, and each Yes corrects one lot,
    // the first that still diverges: rows 1 and 2 of lot 71 at first, then row 3 of lot 72, where
    // 800 - 800 × 5% = 760. A null text means that the rows must equal those read before the loop.
    const std::pair<int, const char*> respostas[] = {
        {ui::mrNo, nullptr},
        // 1000 - 10 - 1000 × 2% = 970; a null discount counts as none.
        {ui::mrYes, "1:970.000/20 2:500.000/10 3:700.000/15"},
        {ui::mrYes, "1:970.000/20 2:500.000/10 3:760.000/15"},
    };
    for (const auto& [resposta, depois] : respostas) {
        altera(900, [&](Detalhe& d) {
            screen.seam->answer(resposta);
            d.B_Sair->click();
        });
        EXPECT_EQ(
            ultimaMensagem(),
            QStringLiteral(
                "Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja Atualizar?"));
        EXPECT_EQ(pesos(), depois ? std::string(depois) : antes);
    }
    // Nothing left to correct: no question.
    const std::size_t perguntas = mensagens().size();
    altera(900, [&](Detalhe& d) { d.B_Sair->click(); });
    EXPECT_EQ(mensagens().size(), perguntas);
    EXPECT_EQ(erros(), 0);
}

TEST_F(OrdemCompraDetalheTest, AModificationStartedWhileOpenGoesToApprovalOnceWhenTheFormCloses) {
    const auto aprovacoes = [this] { return sql("SELECT count(*) FROM vorta_pec.aprovacao_modificacao_oc"); };
    // Plays a modification that begins while the form is open. The pending edit is dropped, the id
    // is written straight to the table, the row is read again so that the dataset knows it, and
    // Edit state is restored because the open form works in it.
    const auto modifica = [this] {
        ordens().cancel();
        sql("UPDATE vorta_pec.ordem_compra_gado SET id_modifica_oc = 5 WHERE id_ordem_compra_gado = 900");
        registro->AtualizaRegistro();
        ordens().edit();
    };
    // A close the user cancels generates nothing.
    altera(900, [&](Detalhe& d) {
        modifica();
        // The typed note is what makes the close ask at all; without a change there would be no
        // question to cancel.
        ordens().field(u"Observação").setText(QStringLiteral("ALTERADA"));
        screen.seam->answer(ui::mrCancel);
        d.B_Sair->click();
        EXPECT_EQ(aprovacoes(), "0");
        // Still 1, so the cancelled close has left the form open and its closing work undone.
        EXPECT_EQ(gerarRegistros(), QStringLiteral("1"));
    });
    EXPECT_EQ(aprovacoes(), "0");
    // Takes the modification away and reads the row again, so that the next opening starts without
    // one and the id appears only while the form is open.
    sql("UPDATE vorta_pec.ordem_compra_gado SET id_modifica_oc = NULL");
    posiciona(900);
    registro->AtualizaRegistro();
    altera(900, [&](Detalhe& d) {
        modifica();
        // Nothing was typed this time, so no answer is queued and the close runs to its end, where
        // the approval row is created.
        d.B_Sair->click();
    });
    EXPECT_EQ(aprovacoes(), "1");
    EXPECT_EQ(sql("SELECT id_modifica_oc FROM vorta_pec.aprovacao_modificacao_oc"), "5");
    // Opened again with the same modification: nothing new.
    altera(900, [&](Detalhe& d) { d.B_Sair->click(); });
    EXPECT_EQ(aprovacoes(), "1");
    EXPECT_EQ(erros(), 0);
}

TEST_F(OrdemCompraDetalheTest, NewFromTheFormSavesTheOrderAndStartsAnother) {
    altera(900, [&](Detalhe& d) {
        ordens().field(u"Observação").setText(QStringLiteral("EMBARQUE CEDO"));
        // Locks the form first. Without this the checks below would pass on controls that had
        // never been off, and would say nothing about the new order switching them on.
        d.SomenteLeitura();
        // Called directly, since a click on a disabled button does nothing in Qt and the form has
        // just been locked.
        d.B_NovoClick();
        // The edit must be stored before the insert begins, because the same dataset then moves on
        // to the new order.
        EXPECT_EQ(coluna("observacao"), "EMBARQUE CEDO");
        EXPECT_EQ(ordens().state(), db::Query::State::Insert);
        // Everything is switched on again for the new order.
        for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit1, d.DBEdit2, d.DBEdit3, d.B_Grava,
                                                          d.itens().SpeedButton6})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(d.DBEdit2->isReadOnly());
        EXPECT_EQ(d.PageControl2->currentWidget(), d.TabSheet2);
        // Not stored yet: no state to change, nothing linked, and the
        // currency named with its code.
        for (QWidget* w : std::initializer_list<QWidget*>{d.SpeedButton25, d.SpeedButton28, d.SpeedButton38})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(ordens().field(u"Descrição Moeda").asText().toStdString(),
                  sql("SELECT descricao FROM vorta_fin.indice WHERE codigo_indice = 1"));
    });
    // The new order was never saved, so closing the form drops it and only the saved one remains.
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.ordem_compra_gado"), "1");
    EXPECT_EQ(erros(), 0);
}

TEST_F(OrdemCompraDetalheTest, TheSlaughterDayMayNotPassTheValidityWhileTheFormShows) {
    // The validity is two days ahead and the parameter turns its use on. Day 3 must be refused and
    // day 2 accepted, so the last valid day itself is still allowed.
    sql("UPDATE vorta_pec.parametros SET utiliza_validade_oc = 1;"
        "UPDATE vorta_pec.ordem_compra_gado SET data_validade = current_date + 2");
    altera(900, [&](Detalhe& d) {
        // isHidden tells whether the label itself was hidden, whereas isVisible would also depend
        // on the windows around it.
        EXPECT_FALSE(d.DBTextValidade->isHidden());
        ordens().field(u"Data Abate").setDateTime(QDate::currentDate().addDays(3).startOfDay());
        // The refusal is an exception, so nothing after the check in Grava runs. The dataset keeps
        // its edit, and the date can be corrected and saved in the same opening.
        EXPECT_THROW(d.Grava(), db::Abort);
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Operação não Permitida!\r\nA Data do Abate não poderá ser maior "
                                 "que a Data de Validade da Ordem de Compra!"));
        ordens().field(u"Data Abate").setDateTime(QDate::currentDate().addDays(2).startOfDay());
        d.Grava();
        ordens().cancel();
    });
    // PostgreSQL gives a true boolean as the text t.
    EXPECT_EQ(coluna("data_abate = current_date + 2"), "t");
}

TEST_F(OrdemCompraDetalheTest, ASalesContractsValueShowsInItsCurrencysMask) {
    // The quoted part of the mask is literal text. The comma and point in #,##0.00 only mark where
    // separators go; the result uses the Brazilian ones, so 1234567.5 becomes R$ 1.234.567,50. The
    // second contract has no currency and so no mask, and is expected with two decimals and no
    // prefix.
    sql("UPDATE vorta_fin.indice SET mascara = '\"R$ \"#,##0.00' WHERE codigo_indice = 1;"
        "INSERT INTO vorta_pcp.contrato (id_contrato, numero_contrato, codigo_indice, valor) VALUES"
        " (1, 'CT-1', 1, 1234567.5), (2, 'CT-2', NULL, 98765.4);"
        "INSERT INTO vorta_pec.ordem_compra_gado_contrato VALUES (900, 1), (900, 2)");
    altera(900, [&](Detalhe& d) {
        ASSERT_EQ(d.Q_ContratoVenda->recordCount(), 2);
        d.Q_ContratoVenda->first();
        EXPECT_EQ(d.FormataValorContrato(), QStringLiteral("R$ 1.234.567,50"));
        // The value is formatted for the row the query stands on, so moving the cursor is what
        // selects the contract.
        d.Q_ContratoVenda->next();
        EXPECT_EQ(d.FormataValorContrato(), QStringLiteral("98.765,40"));
        ordens().cancel();
    });
}

// --- two users on one order ----------------------------------------------------------

// Both buyers have order 900 open; the other one moves the boarding date and
// saves first. This one's save of a note would put the old date back: it is
// refused, the note stays typed and nothing is written; the form read again
// saves the note over the other's date.
TEST_F(OrdemCompraDetalheTest, ASaveOverAnotherBuyersSavedChangeIsRefusedAndKeepsWhatWasTyped) {
    // A connection of its own makes this a second session. Its update bypasses the form's dataset,
    // which goes on holding the old boarding date.
    const auto outra = testDb.connect();
    altera(900, [&](Detalhe& d) {
        fixtures::exec(outra.get(), "UPDATE vorta_pec.ordem_compra_gado SET data_embarque = current_date + 1"
                                    " WHERE id_ordem_compra_gado = 900");
        // Taken after the other buyer's save, so any difference found later can only come from
        // this form's refused save.
        const std::string gravadas = colunasGravadas(900);
        ordens().field(u"Observação").setText(QStringLiteral("EMBARQUE CEDO"));
        d.B_Grava->click();
        EXPECT_EQ(erros(), 1);
        EXPECT_EQ(colunasGravadas(900), gravadas) << "nothing of the order or its items is written";
        // The error form is read on the next line, so a missing one must stop here. Inside the
        // lambda this ends only the lambda, not the whole test.
        ASSERT_NE(F_Erro, nullptr);
        EXPECT_EQ(F_Erro->sMensagemTecnica.toStdString(),
                  "Falha na gravação: o registro não foi encontrado ou foi alterado por outro usuário.");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(ordens().field(u"Observação").asText(), QStringLiteral("EMBARQUE CEDO"));
        // concat_ws skips nulls, so the missing note is turned into a dash to keep its place.
        // Subtracting two dates gives days: "-|1" means no note and boarding tomorrow.
        EXPECT_EQ(coluna("concat_ws('|', coalesce(observacao, '-'), data_embarque::date - current_date)"),
                  "-|1");
        screen.seam->answer(ui::mrNo); // "Dados alterados": leaves without saving
        d.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(coluna("concat_ws('|', coalesce(observacao, '-'), data_embarque::date - current_date)"), "-|1");
    // Closing the dataset makes the next opening read the other buyer's date. The save then starts
    // from the row as stored and is accepted.
    ordens().close();
    altera(900, [&](Detalhe& d) {
        ordens().field(u"Observação").setText(QStringLiteral("EMBARQUE CEDO"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(coluna("concat_ws('|', coalesce(observacao, '-'), data_embarque::date - current_date)"),
              "EMBARQUE CEDO|1");
    // The count runs through the whole test: the 1 is the refused save, and the second save has
    // added none.
    EXPECT_EQ(erros(), 1);
}
