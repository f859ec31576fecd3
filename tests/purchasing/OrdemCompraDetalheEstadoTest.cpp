/*
 * Drives the purchase order detail form through the state changes of one order, 900, by calling or
 * clicking its button handlers and then reading the result from the database row, the approval
 * history and the form's open data set. State codes are written with SQL before or during a test.
 * The re-login, the confirmation answers and the modal callbacks are queued on the screen seam
 * before the click that consumes them. A second fixture builds on the first and starts from an
 * approved order, to cover modification and the future-market flag.
 */
#include "OrdemCompraDetalheTest.h"

#include "EstadoOrdemCompraTest.h"

#include "framework/U_LoginOrdemCompra.h"
#include "platform/db/Error.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "purchasing/U_JustificativaOrdemCompraGado.h"
#include "purchasing/ordem/AbaFormaPagamento.h"
#include "purchasing/ordem/AbaItens.h"

namespace {

// Order 900 with its terms at 100% and the buyer as approver of company 1.
class OrdemCompraDetalheEstadoTest : public OrdemCompraDetalheTest {
protected:
    // The base load goes first because the rows added here refer to order 900. The payment term
    // falls 30 days after the server's current date, so the data does not age, and its 100% leaves
    // no part of the order without terms.
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        sql("INSERT INTO vorta_pec.permissao_aprovacao (codigo_empresa, usuario) VALUES (1, 'COMPRADOR')");
        sql("INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, "
            "codigo_forma_pagamento,"
            " data, porcentagem) VALUES (900, 1, current_date + 30, 100)");
    }
    // Writes the row directly, behind the form's back, so an already open data set keeps its old
    // values. The second argument is spliced in as SQL text: "5" stores 5 and the default "NULL"
    // clears the column, so a call with one argument also detaches the order from a modification.
    void situacao(const std::string& s, const std::string& modifica = "NULL") {
        sql("UPDATE vorta_pec.ordem_compra_gado SET situacao = '" + s + "', id_modifica_oc = " + modifica +
            " WHERE id_ordem_compra_gado = 900");
    }
    // Joins the history codes in id order, so the result shows sequence as well as content: an
    // approval followed by its undo reads "AP,CA". The coalesce turns the NULL that string_agg
    // gives for no rows into an empty string.
    std::string historico() {
        return sql("SELECT coalesce(string_agg(tipo, ',' ORDER BY id_historico_aprovacao_compra), '')"
                   " FROM vorta_pec.historico_aprovacao_compra WHERE id_ordem_compra_gado = 900");
    }
    // Queues the buyer's credentials for the next re-login dialog, so it has to be called before
    // the click that opens it, and again for each further click that asks for a login.
    void reloginComprador() { estadoteste::reloginComprador(*screen.seam); }
    // Returns an empty string when the handler comes back normally and "abort" when it was
    // aborted. Empty does not mean success: a wrong password or a declined question also gives it,
    // so the tests check the message or the stored state next to it.
    static std::string clica(const std::function<void()>& clique) { return estadoteste::falhaDe(clique); }
};

// Runs the same button handler twice: the first click takes the order from FE to AP, the second
// takes it back to FE. Each click needs its own login and its own Yes.
TEST_F(OrdemCompraDetalheEstadoTest, ApprovingFromTheDetailLocksTheNegotiation) {
    situacao("FE");
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        EXPECT_TRUE(f.SpeedButton38->isEnabled());
        reloginComprador();
        screen.seam->answer(ui::mrYes);
        EXPECT_EQ(clica([&] { f.SpeedButton38Click(); }), "");
        EXPECT_EQ(coluna("situacao"), "AP");
        EXPECT_EQ(historico(), "AP");
        // The open data set must follow the database without the form being reopened, in both the
        // code and its description.
        EXPECT_EQ(ordens().field(u"Situação").asText(), QStringLiteral("AP"));
        EXPECT_EQ(ordens().field(u"Descrição Situação").asText(), QStringLiteral("Aprovada"));
        // The locked controls are spread over the form itself and its items and payment tabs, so
        // the check reaches into the tab objects too. The object name in the failure output tells
        // which one stayed enabled.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 f.DBEdit1, f.DBEdit2, f.DBEdit3, f.itens().SpeedButton11, f.formaPagamento().SpeedButton15,
                 f.formaPagamento().SpeedButton16, f.VuviveDBDateTimeEdit1, f.VuviveDBDateTimeEdit2})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(f.ValorNegociadoEditavel());

        // Undone: closed again, with the server's day and the session user.
        reloginComprador();
        screen.seam->answer(ui::mrYes);
        EXPECT_EQ(clica([&] { f.SpeedButton38Click(); }), "");
        EXPECT_EQ(coluna("situacao"), "FE");
        EXPECT_EQ(historico(), "AP,CA");
        EXPECT_EQ(ordens().field(u"Descrição Situação").asText(), QStringLiteral("Fechada"));
        EXPECT_EQ(ordens().field(u"USUARIO_FECHAMENTO").asText(), QStringLiteral("COMPRADOR"));
    });
}

// The approval's own post checks nothing: what the user typed is saved
// through the save rules first, or nothing is written.
TEST_F(OrdemCompraDetalheEstadoTest, ApprovingFromTheDetailSavesThePendingEditsThroughTheRulesFirst) {
    situacao("FE");
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        // The receiving property typed equal to the negotiation's.
        ordens().field(u"ID_PROPRIEDADE_RURAL_RECEB").setInteger(601);
        // 601 is the negotiation's own property, so the save rules refuse it. No login or answer
        // is queued here, because the handler must stop before asking for either.
        EXPECT_EQ(clica([&] { f.SpeedButton38Click(); }), "abort");
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Atenção! A Propriedade Rural do Recebimento não pode ser "
                                                   "igual a da Negociação. Por favor verifique!"));
        EXPECT_EQ(std::count(screen.seam->modalForms().begin(), screen.seam->modalForms().end(),
                             QStringLiteral("F_LoginOrdemCompra")),
                  0)
            << "refused before the re-login";
        // The coalesce matters: concat_ws skips NULL arguments, so an order without a receiving
        // property would read "FE" instead of "FE|0".
        EXPECT_EQ(coluna("concat_ws('|', situacao, coalesce(id_propriedade_rural_receb, 0))"), "FE|0");
        EXPECT_EQ(historico(), "");
        // A refusal must not leave a transaction open, or the corrected attempt below would start
        // inside it.
        EXPECT_FALSE(ordens().database().inTransaction());
        EXPECT_EQ(ordens().state(), db::Query::State::Edit) << "what was typed stays";

        // Corrected, the edit is stored and the order approved.
        ordens().field(u"ID_PROPRIEDADE_RURAL_RECEB").setInteger(602);
        reloginComprador();
        screen.seam->answer(ui::mrYes);
        EXPECT_EQ(clica([&] { f.SpeedButton38Click(); }), "");
        EXPECT_EQ(coluna("concat_ws('|', situacao, id_propriedade_rural_receb)"), "AP|602");
        EXPECT_EQ(historico(), "AP");

        // The undo saves first as well.
        ordens().field(u"ID_PROPRIEDADE_RURAL_RECEB").setInteger(601);
        // The order is now approved, so this click is an undo. The invalid 601 stops it in the
        // same way, leaving the stored 602, the AP state and the single history row as they were.
        EXPECT_EQ(clica([&] { f.SpeedButton38Click(); }), "abort");
        EXPECT_EQ(coluna("concat_ws('|', situacao, id_propriedade_rural_receb)"), "AP|602");
        EXPECT_EQ(historico(), "AP");
        // Drops the refused 601, so the form does not close with a pending edit.
        ordens().cancel();
    });
}

TEST_F(OrdemCompraDetalheEstadoTest, ApprovingFromTheDetailNeedsTheCredentialsAndAPermission) {
    situacao("FE");
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        // First refusal: the name is right and the password wrong. The handler returns normally,
        // so the message is what tells this from an approval.
        estadoteste::relogin(*screen.seam, fixtures::buyer().name, "senha errada");
        EXPECT_EQ(clica([&] { f.SpeedButton38Click(); }), "");
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Usuário e Senha não conferem!"));
        // Second refusal: with no approval permission left, the correct credentials get past the
        // login and the handler stops at the permission instead.
        sql("DELETE FROM vorta_pec.permissao_aprovacao");
        reloginComprador();
        EXPECT_EQ(clica([&] { f.SpeedButton38Click(); }), "");
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Usuário sem permissão para esta operação!"));
        // Checked once after both attempts, since neither may change the state or write history.
        EXPECT_EQ(coluna("situacao"), "FE");
        EXPECT_EQ(historico(), "");
    });
}

TEST_F(OrdemCompraDetalheEstadoTest, CalculationAndItsUndoFollowTheDatabase) {
    situacao("RE");
    posiciona(900);
    registro->AtualizaRegistro();
    // The form is built but not shown, since Calcular is called on it directly. The global pointer
    // refers to this local object for the duration of the test.
    TF_OrdemCompraDetalhe oculto(calendario.get(), *regras);
    F_OrdemCompraDetalhe = &oculto;
    // The steps build on each other, so their order matters: No leaves RE, Yes calculates to AC,
    // and a second Yes undoes it back to RE. The return value tells only whether the question was
    // accepted, so it is true for the undo as well.
    for (const auto& [resposta, depois] : {std::pair{ui::mrNo, "RE"}, {ui::mrYes, "AC"}, {ui::mrYes, "RE"}}) {
        SCOPED_TRACE(depois);
        screen.seam->answer(resposta);
        EXPECT_EQ(oculto.Calcular(ordens()), resposta == ui::mrYes);
        EXPECT_EQ(coluna("situacao"), depois);
        EXPECT_EQ(ordens().field(u"Situação").asText(), QString::fromLatin1(depois));
    }
    EXPECT_FALSE(oculto.isVisible());
    // Cleared before the local form is destroyed, so the global is not left dangling for later
    // tests.
    F_OrdemCompraDetalhe = nullptr;
}

TEST_F(OrdemCompraDetalheEstadoTest, TheMonitoringIntegrationShowsItsPanelsAndAsksForTheNumberOnClosing) {
    // Gives the order a receiving property different from the negotiation's, which is why two rows
    // are expected under the key further down.
    sql("UPDATE vorta_pec.ordem_compra_gado SET id_propriedade_rural_receb = 602 WHERE id_ordem_compra_gado "
        "= 900");
    // The parameter is stored before the form opens, and the form is opened anew for each value,
    // so both layouts are checked on the same order.
    for (const int integracao : {0, 1}) {
        SCOPED_TRACE(integracao);
        sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET utiliza_integracao_niceplanet = " +
            std::to_string(integracao));
        altera(900, [&](TF_OrdemCompraDetalhe& f) {
            // isVisibleTo asks whether the panel would show if the form did, so the result does
            // not depend on the form being on screen.
            EXPECT_EQ(f.pnlNumeroMonitoramentoTac->isVisibleTo(&f), integracao == 1);
            EXPECT_EQ(AbaVisivel(f.tbPropriedadeRecebimento), integracao == 1);
            EXPECT_EQ(AbaVisivel(f.tabMonitoramento), integracao == 1);
            EXPECT_TRUE(f.DBEdtNumeroTAC->isEnabled()) << "a pending order";
            if (integracao == 1) {
                // Both properties under the monitoring's IN-list key.
                EXPECT_EQ(
                    fixtures::exec(host.get(), "SELECT count(*) FROM vorta.clausula_in WHERE chave = 25"),
                    "2");
                // The Yes confirms the closing, yet the empty monitoring number still aborts it
                // and the order stays PE.
                screen.seam->answer(ui::mrYes);
                EXPECT_EQ(clica([&] { f.SpeedButton25Click(); }), "abort");
                EXPECT_EQ(
                    ultimaMensagem(),
                    QStringLiteral("Atenção! É necessário informar o campo \"Nº. Monitoramento TAC\" "));
                EXPECT_EQ(coluna("situacao"), "PE");
            }
            ordens().cancel();
        });
    }
}

TEST_F(OrdemCompraDetalheEstadoTest, ClosingAndReopeningFromTheDetail) {
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        screen.seam->answer(ui::mrYes);
        // This handler is a toggle as well: it closes a pending order and reopens a closed one,
        // each after a confirmation.
        EXPECT_EQ(clica([&] { f.SpeedButton25Click(); }), "");
        EXPECT_EQ(coluna("situacao"), "FE");
        EXPECT_EQ(coluna("usuario_fechamento"), "COMPRADOR");
        // The parties lock with the approval of orders.
        EXPECT_FALSE(f.DBEdit2->isEnabled());
        // Approval becomes available once the order is closed.
        EXPECT_TRUE(f.SpeedButton38->isEnabled());

        screen.seam->answer(ui::mrYes);
        EXPECT_EQ(clica([&] { f.SpeedButton25Click(); }), "");
        EXPECT_EQ(coluna("situacao"), "PE");
        EXPECT_EQ(ordens().field(u"Descrição Situação").asText(), QStringLiteral("Pendente"));
        // Reopening has to clear the closing date, not just change the state code.
        EXPECT_TRUE(ordens().field(u"DATA_FECHAMENTO").isNull());
        EXPECT_TRUE(f.DBEdit2->isEnabled());

        // Declined: nothing changes.
        screen.seam->answer(ui::mrNo);
        // A declined question returns normally, so the unchanged state is the real check here.
        EXPECT_EQ(clica([&] { f.SpeedButton25Click(); }), "");
        EXPECT_EQ(coluna("situacao"), "PE");
    });
}

TEST_F(OrdemCompraDetalheEstadoTest, CancellingFromTheDetail) {
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        // The dialog's position is compared with this form below, so the form is made the active
        // window before the dialog opens.
        QApplication::setActiveWindow(&f);
        screen.seam->answer(ui::mrYes);
        // The callback runs while the justification dialog is open, so it must be registered
        // before the click. The static_cast is unchecked and relies on that dialog being the next
        // modal one.
        screen.seam->whileModal([&f](QDialog& d) {
            auto& j = static_cast<TF_JustificativaOrdemCompraGado&>(d);
            EXPECT_EQ(j.windowTitle(), QStringLiteral("Justificativa Ordem de Compra Gado"));
            EXPECT_EQ(j.LabelInstrucao->text(),
                      QStringLiteral("Informe o motivo do cancelamento da ordem de compra:"));
            // The distance is horizontal plus vertical pixels, so a centre that is 3 off in each
            // direction still passes, which leaves room for rounding and window frames.
            EXPECT_LE((j.frameGeometry().center() - f.frameGeometry().center()).manhattanLength(), 6)
                << "centred on the order";
            EXPECT_EQ(j.B_Sair->caption(), QStringLiteral("&Gravar"));
            j.DBMemo1->setPlainText(QStringLiteral("Preço não aceito"));
            j.B_Sair->click();
            return ui::mrOk;
        });
        EXPECT_EQ(clica([&] { f.SpeedButton28Click(); }), "");
        EXPECT_EQ(coluna("situacao"), "CA");
        EXPECT_EQ(coluna("justificativa_cancelamento"), "Preço não aceito");
        // A cancelled order cannot be closed or reopened, while the cancel button stays enabled
        // because it also reverses the cancellation.
        EXPECT_FALSE(f.SpeedButton25->isEnabled());
        EXPECT_TRUE(f.SpeedButton28->isEnabled()) << "its undo";
    });
}

TEST_F(OrdemCompraDetalheEstadoTest, VerificaSituacaoReadsTheStoredState) {
    // Each row holds the stored state, the modification id as SQL text, the argument passed to
    // VerificaSituacao, the expected result and the expected message, where null means no message.
    // Two pairs show what decides: CA is refused unless it carries a modification, and RE is
    // refused only when the argument is true.
    const struct {
        const char* situacao;
        const char* modifica;
        bool recebimentoBloqueia;
        bool permitido;
        const char* mensagem;
    } casos[] = {
        {"PE", "NULL", true, true, nullptr},
        {"FE", "NULL", true, true, nullptr},
        {"CA", "5", true, true, nullptr},
        {"CA", "NULL", true, false, "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Cancelada!"},
        {"AC", "NULL", false, false, "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Calculada!"},
        {"AP", "NULL", false, false, "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Aprovada!"},
        {"RE", "NULL", false, true, nullptr},
        {"RE", "NULL", true, false,
         "ATENÇÃO! Operação não permitida! Esta Ordem de Compra não pode ser alterada pois já foi recebida!"},
    };
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.situacao) + " " + c.modifica);
            // Another session changed the order meanwhile.
            sql("INSERT INTO vorta_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado) VALUES (5, 900)"
                " ON CONFLICT DO NOTHING");
            // The form was opened before this update, so a check that relied on its loaded record
            // would miss the new state.
            situacao(c.situacao, c.modifica);
            // Messages accumulate over the loop, so the count taken before the call separates a
            // new one from those of earlier rows.
            const std::size_t antes = screen.seam->messages().size();
            EXPECT_EQ(f.VerificaSituacao(c.recebimentoBloqueia), c.permitido);
            if (c.mensagem) {
                // An assertion rather than an expectation, because the checks below read the last
                // message and would otherwise look at an older one or at an empty list.
                ASSERT_EQ(screen.seam->messages().size(), antes + 1);
                EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
                EXPECT_EQ(screen.seam->messages().back().caption, QStringLiteral("Atenção"));
            } else {
                EXPECT_EQ(screen.seam->messages().size(), antes);
            }
        }
        // Puts the row back to pending with no modification before the form closes.
        situacao("PE");
    });
}

} // namespace

namespace {

// Order 900 approved by company 1, whose purchase parameters accept
// future-market negotiations; the buyer may change negotiated values.
class OrdemCompraModificacaoTest : public OrdemCompraDetalheEstadoTest {
protected:
    // AP is set by SQL rather than through the form, so the history starts empty. That is why the
    // modification test expects "CA" alone and not "AP,CA".
    void carrega() override {
        OrdemCompraDetalheEstadoTest::carrega();
        sql("UPDATE vorta_rh.funcionario SET alterar_valor_negociado = 1 WHERE username = 'COMPRADOR'");
        sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET aceite_negociacao_futura = 1");
        situacao("AP");
    }
    // Counts modifications of all orders, as text, so "0" proves that a refused attempt left no
    // row anywhere.
    std::string modificacoes() { return sql("SELECT count(*) FROM vorta_pec.modifica_oc"); }
};

TEST_F(OrdemCompraModificacaoTest, ModifyingAnApprovedOrderClosesItAgainUnderAModification) {
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        EXPECT_TRUE(f.btnModificar->isEnabled());
        reloginComprador();
        EXPECT_EQ(clica([&] { f.btnModificar->click(); }), "");
        // The id is assigned during the click, so it is read back and compared with both the
        // order's column and the open data set. The query has no filter and relies on this being
        // the only modification.
        const std::string modifica = sql("SELECT id_modifica_oc FROM vorta_pec.modifica_oc");
        EXPECT_EQ(coluna("id_modifica_oc"), modifica);
        EXPECT_EQ(ordens().field(u"ID_MODIFICA_OC").asInteger(), std::stoll(modifica));
        EXPECT_EQ(ordens().field(u"Situação").asText(), QStringLiteral("FE"));
        // The expected day comes from the server's current_date rather than the local clock, so
        // the two may differ without failing the test.
        EXPECT_EQ(ordens().field(u"DATA_FECHAMENTO").asDateTime().date(),
                  QDate::fromString(QString::fromStdString(sql("SELECT current_date")), Qt::ISODate));
        // Modifying an approved order withdraws its approval, and the history records that as CA.
        EXPECT_EQ(historico(), "CA");
        EXPECT_FALSE(f.SpeedButton25->isEnabled()) << "closed under a modification";
        EXPECT_EQ(coluna("situacao"), "FE");
        // The other changes are discarded; the modification stands.
        ordens().field(u"Observação").setText(QStringLiteral("descartada"));
        // The No answers the question raised by leaving with an unsaved edit. It discards the
        // typed text but must not take back the modification already stored.
        screen.seam->answer(ui::mrNo);
        f.B_Sair->click();
    });
    EXPECT_EQ(coluna("situacao"), "FE");
    // Closing the form generates the modification's approval once.
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.aprovacao_modificacao_oc"), "1");
}

// Goes through the refusals one after another on the same open form, removing each obstacle before
// the next so that only one can be the cause. The receipt refusal returns normally, while the
// others abort.
TEST_F(OrdemCompraModificacaoTest, ModificationRefusals) {
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        // A receipt: the refusal box, no re-login.
        sql("INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (1, "
            "900)");
        EXPECT_EQ(clica([&] { f.btnModificarClick(); }), "");
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Operação não permitida. A ordem de compra já possui "
                                                   "recebimento, exclua o recebimento para modificar!"));
        EXPECT_EQ(screen.seam->messages().back().caption, f.windowTitle());
        sql("DELETE FROM vorta_pec.recebimento_gado");
        // An open settlement.
        sql("INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado) VALUES (1, 900, 0)");
        EXPECT_EQ(clica([&] { f.btnModificarClick(); }), "abort");
        EXPECT_EQ(
            ultimaMensagem(),
            QStringLiteral("Operação não permitida! Já existe(m) acerto(s) relacionado(s) a esta Ordem de "
                           "Compra!"));
        // A cancelled settlement no longer blocks, so the next attempt gets as far as the
        // re-login.
        sql("UPDATE vorta_pec.acerto SET cancelado = 1");
        // Another valid user re-logging in does not pass.
        screen.seam->whileModal([&](QDialog& d) {
            auto& login = static_cast<TF_LoginOrdemCompra&>(d);
            login.Edit1->setText(QString::fromStdString(fixtures::noRights().name));
            login.Edit2->setText(QString::fromStdString(fixtures::noRights().password));
            login.B_Ok->click();
            // The dialog itself accepts this user, so the abort that follows comes from the
            // handler's own check after the login.
            EXPECT_TRUE(login.conectou) << "the credentials are valid";
            return login.result();
        });
        EXPECT_EQ(clica([&] { f.btnModificarClick(); }), "abort");
        // Without the right.
        sql("UPDATE vorta_rh.funcionario SET alterar_valor_negociado = 0");
        // Now the buyer logs in correctly, but the right to change negotiated values has just been
        // set to 0 for every employee.
        reloginComprador();
        EXPECT_EQ(clica([&] { f.btnModificarClick(); }), "abort");
        EXPECT_TRUE(
            ultimaMensagem().startsWith(QStringLiteral("Usuário sem permissão para alterar o Valor")));
        // Covers all four attempts above: no modification was written and the order is still
        // approved.
        EXPECT_EQ(modificacoes(), "0");
        EXPECT_EQ(coluna("situacao"), "AP");
    });
}

// The modification is logged before the approval's withdrawal is written to the history. The added
// constraint rejects that CA row, so the test shows that the earlier step is rolled back with it.
TEST_F(OrdemCompraModificacaoTest, AFailureAfterTheLogLeavesNoModification) {
    // The history row cannot be written: the step after the log fails.
    sql("ALTER TABLE vorta_pec.historico_aprovacao_compra ADD CONSTRAINT sem_ca CHECK (tipo <> 'CA')");
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        reloginComprador();
        // The database error is handled inside the click and turned into a message, so nothing
        // reaches the caller.
        EXPECT_EQ(clica([&] { f.btnModificarClick(); }), "");
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Operação Cancelada! Falha ao habilitar Ordem de Compra para modificação."));
        EXPECT_FALSE(ordens().database().inTransaction());
        // The data set has to return to its old values too, or the form would show a modification
        // that the database does not hold.
        EXPECT_EQ(ordens().field(u"Situação").asText(), QStringLiteral("AP"));
        EXPECT_TRUE(ordens().field(u"ID_MODIFICA_OC").isNull());
    });
    EXPECT_EQ(modificacoes(), "0");
    EXPECT_EQ(coluna("coalesce(id_modifica_oc, 0)"), "0");
}

TEST_F(OrdemCompraModificacaoTest, FutureMarketFlag) {
    // Replaces the approved state set by the fixture, since the flag is edited here on a pending
    // order.
    situacao("PE");
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        // An assertion because click() does nothing on a disabled check box, which would make the
        // failures below misleading.
        ASSERT_TRUE(f.ckbNegociacaoMercadoFuturo->isEnabled());
        EXPECT_FALSE(f.DBTextSituacaoMercadoFuturo->isVisibleTo(&f));
        f.ckbNegociacaoMercadoFuturo->click();
        EXPECT_EQ(ordens().field(u"NEGOCIACAO_MERCADO_FUTURO").asInteger(), 1);
        EXPECT_EQ(ordens().field(u"SITUACAO_NEGOCIACAO_M_FUTURO").asText(), QStringLiteral("P"));
        EXPECT_EQ(ordens().field(u"DESCR_SIT_NEGOCIACAO_M_FUTURO").asText(), QStringLiteral("Pendente"));
        EXPECT_TRUE(f.DBTextSituacaoMercadoFuturo->isVisibleTo(&f));
        // The colour follows the answer: this yellow for P, and the green checked at the end for
        // A.
        EXPECT_EQ(ui::color(f.DBTextSituacaoMercadoFuturo), QColor(0xFF, 0xF4, 0x93));
        EXPECT_TRUE(ui::isReadOnly(f.edtJustificativaMercadoFuturo));
        // Unticked: the answer goes.
        f.ckbNegociacaoMercadoFuturo->click();
        // Unticking must empty the code, the reply, the description and the refusal reason
        // together, so no part of an old answer remains.
        for (const char16_t* campo : {u"SITUACAO_NEGOCIACAO_M_FUTURO", u"RESPOSTA_NEGOCIACAO_M_FUTURO",
                                      u"DESCR_SIT_NEGOCIACAO_M_FUTURO", u"JUSTIFICA_RECUSA_NEGOCIACAO"})
            EXPECT_TRUE(ordens().field(campo).isNull());
        EXPECT_FALSE(f.DBTextSituacaoMercadoFuturo->isVisibleTo(&f));
        // An accepted answer stays when the box is ticked again.
        ordens().field(u"SITUACAO_NEGOCIACAO_M_FUTURO").setText(QStringLiteral("A"));
        // The A was placed while the box was unticked. Ticking fills in P only when there is no
        // accepted answer to keep, as the first click did with an empty field.
        f.ckbNegociacaoMercadoFuturo->click();
        EXPECT_EQ(ordens().field(u"SITUACAO_NEGOCIACAO_M_FUTURO").asText(), QStringLiteral("A"));
        EXPECT_EQ(ui::color(f.DBTextSituacaoMercadoFuturo), QColor(0x9E, 0xBD, 0x79));
    });
}

} // namespace
