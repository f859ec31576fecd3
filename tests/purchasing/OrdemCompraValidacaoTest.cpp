/*
 * Drives a purchase order through the rules that run when it is posted, mostly by changing order
 * 900 and comparing the refusal message word for word. Most tests post through the posta helper,
 * which hands back the refusal text; those about writes to other tables save through the record
 * dialog, because those writes have to roll back with the save. Two parameterised suites hold the
 * tables of cases: one posts the whole order, the other calls a single check on a row in edit.
 * Rows are read when the order is positioned, so a test that alters the order's own row by SQL
 * closes the dataset first, unless a stale row is what it needs. Each edit is cancelled or its
 * updates are dropped before the next step, so steps do not inherit pending values.
 */
#include "OrdemCompraDetalheTest.h"

#include "connectors/U_SEFAZ.h"
#include "fixtures/FakeHttpServer.h"
#include "framework/C_DetailGrid5.h"
#include "framework/Verificacoes.h"
#include "platform/db/Error.h"
#include "platform/ui/DataControls.h"

#include <QApplication>
#include <QDate>

namespace {

using Detalhe = TF_OrdemCompraDetalhe;

class OrdemCompraValidacaoTest : public OrdemCompraDetalheTest {
protected:
    // Edits order 900, changes it and posts; the text of the refusal, empty
    // when it posted.
    QString posta(const std::function<void(db::Query&)>& muda) {
        posiciona(900);
        // Counted before the edit, so a message raised anywhere from edit to post is seen. Without
        // the count, a refusal that says nothing would return the text of an older message; here
        // it returns "(silent)", which matches no expected text.
        const std::size_t antes = mensagens().size();
        ordens().edit();
        muda(ordens());
        try {
            // Posts without applyUpdates, so an accepted change stays in the dataset. A refusal
            // arrives as db::Abort; other exceptions pass through and fail the test.
            ordens().post();
        } catch (const db::Abort&) {
            // A refused post leaves the dataset in the Edit state, so the edit has to be cancelled
            // before the row can be used again.
            ordens().cancel();
            return mensagens().size() > antes ? ultimaMensagem() : QStringLiteral("(silent)");
        }
        ordens().cancel();
        return {};
    }
    // Saves the current edit as the record dialog does; false when refused.
    bool grava() {
        // The dialog needs no parent, just the table to save. The caller must already have put
        // ordens() in edit and set its fields.
        TF_DetailGrid5 dialogo(nullptr);
        dialogo.MainTable = &ordens();
        try {
            dialogo.Grava();
        } catch (const db::Abort&) {
            // Drops the refused values but stays on the order, which lets callers go straight to
            // edit() again without positioning.
            ordens().cancel();
            return false;
        }
        return true;
    }
    // Today shifted by a number of days, in the format the messages print. With a limit of 5 days,
    // dia(-5) and dia(5) are the two ends quoted by the slaughter-day message.
    static QString dia(int dias) {
        return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
    }
};

} // namespace

TEST_F(OrdemCompraValidacaoTest, AStateRefreshPostsAnyRow) {
    Detalhe detalhe(nullptr, *regras);
    F_OrdemCompraDetalhe = &detalhe;
    // The same invalid change is posted twice, with only this flag differing. A missing producer
    // that posts with the flag up and is refused with it down shows that the flag suspends the
    // rules.
    detalhe.v_atualizando_situacao = true;
    EXPECT_EQ(posta([](db::Query& o) { o.field(u"Código Pecuarista").clear(); }), QString());
    detalhe.v_atualizando_situacao = false;
    EXPECT_EQ(posta([](db::Query& o) { o.field(u"Código Pecuarista").clear(); }),
              QStringLiteral("ATENÇÃO! É necessário informar o Pecuarista!"));
}

// --- one rule at a time -------------------------------------------------------------

namespace {

// One row of the rule table. The SQL runs first, then muda alters the order in edit, then the
// whole chain of checks runs on the post.
struct RegraCase {
    // Also used as the test's name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    // An empty string means there is nothing to run; it must not be null, because the test reads
    // its first character.
    const char* setup;
    std::function<void(db::Query&)> muda;
    const char* mensagem; // null: posts
    // Compared only when a refusal is expected, so cases that post leave it at its default.
    ui::MsgType tipo = ui::MsgType::Warning;
    // Makes GoogleTest print the case name in a failure instead of the raw bytes of the struct.
    friend std::ostream& operator<<(std::ostream& o, const RegraCase& c) { return o << c.name; }
};

class RegraTest : public OrdemCompraValidacaoTest, public ::testing::WithParamInterface<RegraCase> {};

// For cases where the setup alone breaks the rule: the row is edited and posted unchanged, and the
// checks still run.
void nada(db::Query&) {}

} // namespace

TEST_P(RegraTest, TheRuleRefusesWithItsMessage) {
    const RegraCase& c = GetParam();
    // Runs before posta positions the order, so the setup is already in the database when the row
    // is read.
    if (*c.setup)
        sql(c.setup);
    const QString texto = posta(c.muda);
    // A case that posts ends here. The lines below look at the last message, and an accepted post
    // may have left none.
    if (!c.mensagem) {
        EXPECT_EQ(texto, QString());
        return;
    }
    EXPECT_EQ(texto, QString::fromUtf8(c.mensagem));
    // The kind of message box is part of the rule too: the same text shown as a warning instead of
    // an error fails the case.
    EXPECT_EQ(screen.seam->messages().back().type, c.tipo);
    // Nothing reached the database.
    EXPECT_EQ(coluna("concat_ws('|', id_entidade_proprietario, id_propriedade_rural)"), "501|601");
}

// Texts are compared whole, with their line breaks and trailing spaces. Many refusals stand beside
// a close variant that must post, which marks the edge of the rule: a closed schedule refuses a
// move to property 602 but accepts a change of CABECA to 41, and an order with lot 70 released is
// refused until a second lot, 71, without a release date joins the settlement.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegraTest,
    ::testing::Values(
        RegraCase{"Unchanged", "", nada, nullptr},
        RegraCase{"ClosedSchedule",
                  "INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_fechamento)"
                  " VALUES (70, 900, current_date)",
                  [](db::Query& o) { o.field(u"ID_PROPRIEDADE_RURAL").setInteger(602); },
                  "ATENÇÃO! Operação não Permitida!. Escala de Abate já fechada para essa Ordem de Compra, "
                  "não será "
                  "possivel alterar Pecuarista e Propriedade Rural."},
        RegraCase{"ClosedScheduleOtherChange",
                  "INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_fechamento)"
                  " VALUES (70, 900, current_date)",
                  [](db::Query& o) { o.field(u"CABECA").setInteger(41); }, nullptr},
        RegraCase{"NoProperty", "", [](db::Query& o) { o.field(u"ID_PROPRIEDADE_RURAL").clear(); },
                  "ATENÇÃO! É necessário informar a Propriedade Rural!"},
        RegraCase{"ReceiptFromTheMainProducer",
                  "INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
                  " pecuarista_principal, id_entidade_proprietario, id_propriedade_rural) VALUES (1, 900, 1, "
                  "501, 601)",
                  nada,
                  "Já existe Recebimento para essa Ordem de Compra !\r\nPara alterar o Pecuarista e/ou "
                  "Propriedade da "
                  "Ordem de Compra, desmarque primeiro o flag de Fornecedor diferente no Recebimento!"},
        RegraCase{"PropertyOfAnotherProducer", "",
                  [](db::Query& o) { o.field(u"ID_PROPRIEDADE_RURAL").setInteger(604); },
                  "ATENÇÃO! A proriedade rural informada não pertence a este produtor."},
        RegraCase{"EveryLotInvoiced",
                  "INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_liberacao_fat)"
                  " VALUES (70, 900, current_date);"
                  "INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado) VALUES (1, 900);"
                  "INSERT INTO vorta_pec.acerto_lote VALUES (1, 70)",
                  nada, "Operação não Permitida!\r\nOrdem de Compra Faturada!"},
        RegraCase{"OneLotOfTwoInvoiced",
                  "INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_liberacao_fat)"
                  " VALUES (70, 900, current_date), (71, 900, NULL);"
                  "INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado) VALUES (1, 900);"
                  "INSERT INTO vorta_pec.acerto_lote VALUES (1, 70), (1, 71)",
                  nada, nullptr},
        RegraCase{
            "InvoicedLotOfACancelledSettlement",
            "INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_liberacao_fat)"
            " VALUES (70, 900, current_date);"
            "INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado) VALUES (1, 900, 1);"
            "INSERT INTO vorta_pec.acerto_lote VALUES (1, 70)",
            nada, nullptr},
        RegraCase{
            "BlockedProperty",
            "INSERT INTO vorta_pec.historico_bloqueio_propriedade (id_propriedade_rural, data, tipo, motivo)"
            " VALUES (601, current_date - 1, 'D', NULL), (601, current_date, 'B', 'EMBARGO AMBIENTAL')",
            nada, "Atenção! Propriedade Rural Bloqueada!\rMotivo: EMBARGO AMBIENTAL"},
        RegraCase{"ApprovedBlock",
                  "INSERT INTO vorta_pec.historico_bloqueio_propriedade (id_propriedade_rural, data, tipo,"
                  " situacao_aprovacao, motivo) VALUES (601, current_date, 'B', 'A', 'EMBARGO')",
                  nada, nullptr},
        RegraCase{
            "BlockedReceivingProperty",
            "INSERT INTO vorta_pec.historico_bloqueio_propriedade (id_propriedade_rural, data, tipo, motivo)"
            " VALUES (602, current_date, 'B', 'DOCUMENTAÇÃO')",
            [](db::Query& o) { o.field(u"ID_PROPRIEDADE_RURAL_RECEB").setInteger(602); },
            "Atenção! Propriedade Rural Bloqueada!\rMotivo: DOCUMENTAÇÃO"},
        RegraCase{
            "NoEnvironmentalRegistry",
            "UPDATE vorta_pec.parametro_ordem_compra_gado SET valida_cadast_ambiental_rural = 1;"
            "UPDATE vorta_pec.propriedade_rural SET numero_car = NULL WHERE id_propriedade_rural = 601",
            nada,
            "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não possui o "
            "Cadastro Ambiental."},
        RegraCase{
            "NoBuyer", "UPDATE vorta_pec.parametro_ordem_compra_gado SET informar_comprador_oc = 1",
            [](db::Query& o) { o.field(u"Código Funcionário").clear(); },
            "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não possui o "
            "Comprador Informado."},
        RegraCase{"NoPurchaseOrderParameters", "DELETE FROM vorta_pec.parametro_ordem_compra_gado", nada,
                  "Não existe parametros de Ordem de Compra de Gado configurado para a empresa 1."},
        RegraCase{
            "ThirdPartySlaughterWithoutWarehouse", "",
            [](db::Query& o) { o.field(u"TIPO_ABATE").setText(QStringLiteral("T")); },
            "É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o Pecuarista 1501 - "
            "ANTÔNIO PECUARISTA"},
        RegraCase{"ThirdPartySlaughterWithWarehouse",
                  "INSERT INTO vorta_mat.almoxarifado VALUES (3, 'ESTOQUE DO ANTÔNIO', 2);"
                  "INSERT INTO vorta_mat.endereco_almoxarifado VALUES (3, 501)",
                  [](db::Query& o) { o.field(u"TIPO_ABATE").setText(QStringLiteral("T")); }, nullptr},
        RegraCase{
            "TracedWithoutProcedence", "", [](db::Query& o) { o.field(u"RASTREADO").setInteger(1); },
            "Atenção! O sistema está configurado para \"Utilizar Rastreabilidade\", portanto é obrigatório "
            "informar a procedência para todas as compras efetuadas, mesmo não sendo animais Rastreados!"},
        RegraCase{
            "TraceabilityConfigured", "UPDATE vorta.config_vorta SET utiliza_rastreabilidade = 1", nada,
            "Atenção! O sistema está configurado para \"Utilizar Rastreabilidade\", portanto é obrigatório "
            "informar a procedência para todas as compras efetuadas, mesmo não sendo animais Rastreados!"},
        RegraCase{
            "EuropeanUnionWithoutProcedence", "UPDATE vorta_pec.parametros SET habilitado_ue = 1", nada,
            "A empresa da Ordem de Compra está com o parâmetro \"Habilitado Exportação para União Européia\" "
            "marcado.\rÉ obrigatório informar a PROCEDÊNCIA neste caso."},
        RegraCase{"InactiveAssessor", "UPDATE vorta_ven.entidade SET ativa = 0 WHERE id_entidade = 502", nada,
                  "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de "
                  "Entidades! ",
                  ui::MsgType::Error},
        RegraCase{
            "InactiveProducer", "UPDATE vorta_ven.entidade SET ativa = 0 WHERE id_entidade = 501", nada,
            "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
            ui::MsgType::Error},
        RegraCase{"ProcedenceWithUncheckedSignatures",
                  "INSERT INTO vorta_pec.destino_abate (id_destino_abate, descricao, sigla,"
                  " exige_conferencia_assinatura) VALUES (4, 'MERCADO INTERNO', 'MI', 1);"
                  "INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES "
                  "(1, 900)",
                  [](db::Query& o) {
                      // Id and SIGLA are set together because both describe destination 4. That
                      // destination demands a signature check and receipt 1 has no signature
                      // record, so the order is refused with MI quoted in the text.
                      o.field(u"ID_DESTINO_ABATE").setInteger(4);
                      o.field(u"SIGLA").setText(QStringLiteral("MI"));
                  },
                  "Atenção! Não é permitido informar a Procedência MI pois a Ordem de Compra 900 possui "
                  "Recebimento "
                  "sem Conferência de Assinatura ou com a Documentação Recusada."},
        RegraCase{"ProcedenceWithAcceptedSignatures",
                  "INSERT INTO vorta_pec.destino_abate (id_destino_abate, descricao, sigla,"
                  " exige_conferencia_assinatura) VALUES (4, 'MERCADO INTERNO', 'MI', 1);"
                  "INSERT INTO vorta_pec.recebimento_gado_assinatura VALUES (8, 1);"
                  "INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
                  " id_recebimento_gado_assinatura) VALUES (1, 900, 8)",
                  [](db::Query& o) {
                      // Same destination as in the case before; the receipt's link to signature
                      // record 8 is what turns the refusal into a post.
                      o.field(u"ID_DESTINO_ABATE").setInteger(4);
                      o.field(u"SIGLA").setText(QStringLiteral("MI"));
                  },
                  nullptr},
        RegraCase{"ReceivingPropertyIsTheProperty", "",
                  [](db::Query& o) { o.field(u"ID_PROPRIEDADE_RURAL_RECEB").setInteger(601); },
                  "Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por favor "
                  "verifique!",
                  ui::MsgType::Error},
        RegraCase{"BothPropertiesChangedToTheSame", "",
                  [](db::Query& o) {
                      // Both fields leave their stored values for 602, so a check that compared
                      // the new receiving property with the stored 601 would miss the clash.
                      // Property 602 belongs to the same producer, which keeps the ownership rule
                      // from refusing first.
                      o.field(u"ID_PROPRIEDADE_RURAL").setInteger(602);
                      o.field(u"ID_PROPRIEDADE_RURAL_RECEB").setInteger(602);
                  },
                  "Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por favor "
                  "verifique!",
                  ui::MsgType::Error}),
    [](const ::testing::TestParamInfo<RegraCase>& caso) { return std::string(caso.param.name); });

// --- each check alone ----------------------------------------------------------------

TEST_F(OrdemCompraValidacaoTest, ThePostRunsItsChecksInOrder) {
    // The order is part of the behaviour: the first check that refuses ends the post, so it
    // decides which message appears when several rules are broken. An order with neither producer
    // nor property reports the producer. It also matters for rollback, since
    // RecebimentosSeguemPecuarista has already updated other tables when
    // PropriedadeRecebimentoDistinta, the last check, refuses.
    EXPECT_EQ(framework::nomes(TOrdemCompraRegras::Verificacoes()),
              (QStringList{"ValoresNaoNegativos",
                           "EscalaFechadaMantemPartes",
                           "SituacaoNaoMudouPorOutroProcesso",
                           "PecuaristaInformado",
                           "PropriedadeInformada",
                           "RecebimentoDoPecuaristaPrincipal",
                           "CnpjDoPecuaristaAtivo",
                           "RecebimentosSeguemPecuarista",
                           "PropriedadeDoPecuarista",
                           "OrdemNaoFaturada",
                           "AbateDentroDaValidade",
                           "PropriedadeDesbloqueada",
                           "PropriedadeRecebimentoDesbloqueada",
                           "DataAbateNaJanela",
                           "EmbarqueNaJanela",
                           "VagaNoDia",
                           "TextoDoCalendario",
                           "CadastroAmbientalExigido",
                           "CompradorExigido",
                           "ParametrosDaEmpresa",
                           "AlmoxarifadoDeTerceiro",
                           "ProcedenciaPorRastreabilidade",
                           "ProcedenciaPorExportacaoUE",
                           "AssessorAtivo",
                           "PecuaristaAtivo",
                           "ProcedenciaContraAssinaturas",
                           "TabelaDePrecoVigente",
                           "PropriedadeRecebimentoDistinta"}));
}

namespace {

// A check run alone on order 900, in states where a whole save stops at an
// earlier check, often with the same text: a check reading the wrong field
// would go unnoticed there.
struct VerificacaoCase {
    const char* name;
    // Runs after the order is positioned, unlike the setup of a RegraCase, so it acts on the
    // tables a check queries and not on the row already read.
    const char* setup;
    std::function<void(db::Query&)> muda;
    // Returns nothing, so the sole sign of a refusal is the db::Abort it throws.
    void (TOrdemCompraRegras::*verificacao)();
    const char* mensagem; // null: passes
    friend std::ostream& operator<<(std::ostream& o, const VerificacaoCase& c) { return o << c.name; }
};

class VerificacaoTest : public OrdemCompraValidacaoTest,
                        public ::testing::WithParamInterface<VerificacaoCase> {};

// Blocks both properties with different reasons, so the text tells which one a check looked at:
// EMBARGO for 601, DOCUMENTAÇÃO for 602.
constexpr const char* bloqueios =
    "INSERT INTO vorta_pec.historico_bloqueio_propriedade (id_propriedade_rural, data, tipo, motivo)"
    " VALUES (601, current_date, 'B', 'EMBARGO'), (602, current_date, 'B', 'DOCUMENTAÇÃO')";

// Leaves the main property at 601, so the order then points at two different properties.
void recebeNa602(db::Query& o) {
    o.field(u"ID_PROPRIEDADE_RURAL_RECEB").setInteger(602);
}

} // namespace

TEST_P(VerificacaoTest, TheCheckAloneRefusesOrPasses) {
    const VerificacaoCase& c = GetParam();
    posiciona(900);
    if (*c.setup)
        sql(c.setup);
    ordens().edit();
    c.muda(ordens());
    // Taken after the change to the row, so only messages raised by the check itself count.
    const std::size_t antes = mensagens().size();
    QString texto;
    TOrdemCompraRegras& r = *regras;
    // Calls the one check through its member pointer with no post around it, so no earlier check
    // can refuse in its place.
    try {
        (r.*c.verificacao)();
    } catch (const db::Abort&) {
        texto = mensagens().size() > antes ? ultimaMensagem() : QStringLiteral("(silent)");
    }
    // Needed on both outcomes, since the row was put in edit and not posted.
    ordens().cancel();
    // An empty text means the check passed. A refusal without a message yields "(silent)" and so
    // fails both kinds of case.
    EXPECT_EQ(texto, c.mensagem ? QString::fromUtf8(c.mensagem) : QString());
}

// The data is picked so that reading the neighbouring field gives a different result. With both
// properties blocked, the receiving check must report DOCUMENTAÇÃO, although a whole save would
// stop at 601 with EMBARGO; with just 602 blocked, the main check must pass; and deactivating
// assessor 502 must not trip the producer check.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerificacaoTest,
    ::testing::Values(
        VerificacaoCase{"ReceivingBlockBehindTheMainOne", bloqueios, recebeNa602,
                        &TOrdemCompraRegras::PropriedadeRecebimentoDesbloqueada,
                        "Atenção! Propriedade Rural Bloqueada!\rMotivo: DOCUMENTAÇÃO"},
        VerificacaoCase{
            "MainBlockIsNotTheReceivingOne",
            "INSERT INTO vorta_pec.historico_bloqueio_propriedade (id_propriedade_rural, data, tipo,"
            " motivo) VALUES (602, current_date, 'B', 'DOCUMENTAÇÃO')",
            recebeNa602, &TOrdemCompraRegras::PropriedadeDesbloqueada, nullptr},
        VerificacaoCase{"ProducerIsNotTheAssessor",
                        "UPDATE vorta_ven.entidade SET ativa = 0 WHERE id_entidade = 502", nada,
                        &TOrdemCompraRegras::PecuaristaAtivo, nullptr},
        VerificacaoCase{"InactiveProducerWithoutProperty",
                        "UPDATE vorta_ven.entidade SET ativa = 0 WHERE id_entidade = 501",
                        [](db::Query& o) { o.field(u"ID_PROPRIEDADE_RURAL").clear(); },
                        &TOrdemCompraRegras::PecuaristaAtivo,
                        "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
                        "Entidades! "},
        VerificacaoCase{"ThirdPartyWithoutProducer", "",
                        [](db::Query& o) {
                            // Type T is refused for producer 1501 when no warehouse exists for
                            // him. With the producer cleared the check has nobody to look up and
                            // must pass, leaving the refusal to PecuaristaInformado, which runs
                            // earlier in a whole save.
                            o.field(u"TIPO_ABATE").setText(QStringLiteral("T"));
                            o.field(u"Código Pecuarista").clear();
                        },
                        &TOrdemCompraRegras::AlmoxarifadoDeTerceiro, nullptr},
        // A whole save stops at the slaughter-day window first.
        VerificacaoCase{"NoPurchaseParameters", "DELETE FROM vorta_pec.parametros", nada,
                        &TOrdemCompraRegras::ParametrosDaEmpresa,
                        "Não existe parametros de Compra de Gado configurado para a empresa 1."}),
    [](const ::testing::TestParamInfo<VerificacaoCase>& caso) { return std::string(caso.param.name); });

TEST_F(OrdemCompraValidacaoTest, AStateChangedByAnotherSessionIsNotOverwritten) {
    // Reads the order before the update below, so the row in memory still holds the old state. The
    // posiciona inside posta does not read it again while the dataset is open, and that gap is
    // what the check must notice.
    posiciona(900);
    sql("UPDATE vorta_pec.ordem_compra_gado SET situacao = 'FE'");
    EXPECT_EQ(posta(nada), QStringLiteral("ATENÇÃO! Operação Cancelada, a situação desta Ordem de Compra foi "
                                          "atualizada por Outro processo!"));
    // The other session's value survives, so the refused save did not put the old state back.
    EXPECT_EQ(coluna("situacao"), "FE");
}

TEST_F(OrdemCompraValidacaoTest, ThePostBuildsTheCalendarItemText) {
    posiciona(900);
    ordens().edit();
    // Changed before the post, so the text has to be built from the edited value and not from the
    // one read from the database.
    ordens().field(u"CABECA").setInteger(42);
    ordens().post();
    EXPECT_EQ(
        ordens().field(u"NUMERO_DESCRICAO_OC").asText(),
        QStringLiteral("O.C: Nº 900\r\nPec: ANTÔNIO PECUARISTA\r\nAss: ASSESSORIA RURAL LTD\r\nCabeças: 42"));
    // The row was posted but not applied; this drops it, so the changed head count is not sent to
    // the database.
    ordens().cancelUpdates();
}

// A save refused for a missing producer or property puts the focus on the
// form's control for it, not on a control of the same name in a dialog the
// form holds (the advance dialog has a DBEdit2 as well).
TEST_F(OrdemCompraValidacaoTest, ARefusedSaveFocusesTheFormsControlForTheMissingValue) {
    const struct {
        const char16_t* campo;
        // A function and not a pointer, because the form is handed over only inside the altera
        // callback.
        std::function<QWidget*(Detalhe&)> controle;
        const char* mensagem;
    } casos[] = {
        {u"Código Pecuarista", [](Detalhe& d) -> QWidget* { return d.DBEdit2; },
         "ATENÇÃO! É necessário informar o Pecuarista!"},
        {u"ID_PROPRIEDADE_RURAL", [](Detalhe& d) -> QWidget* { return d.DBEdit3; },
         "ATENÇÃO! É necessário informar a Propriedade Rural!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Set at the end of the callback. If altera did not run it, the expectations inside would
        // be skipped and the test would pass without checking anything.
        bool viu = false;
        altera(900, [&](Detalhe& d) {
            // Qt reports a focus widget only for an active window, so without this the result
            // could be null whatever the form did.
            QApplication::setActiveWindow(&d);
            // Guards the premise of the test: findChildren searches nested dialogs too, and with a
            // single DBEdit2 a lookup by name could not pick the wrong one.
            EXPECT_GT(d.findChildren<QWidget*>(QStringLiteral("DBEdit2")).size(), 1);
            // Starts the focus on a third control, so an expected control that already had the
            // focus cannot pass for one that received it.
            d.DBEdit1->setFocus();
            ordens().field(c.campo).clear();
            d.B_Grava->click();
            EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
            QWidget* foco = QApplication::focusWidget();
            EXPECT_EQ(foco, c.controle(d)) << (foco ? foco->objectName().toStdString() : "no focus");
            // The refused edit is still open; dropping it before the form closes leaves nothing
            // pending for the second case.
            ordens().cancel();
            d.close();
            viu = true;
        });
        EXPECT_TRUE(viu);
        EXPECT_EQ(coluna("concat_ws('|', id_entidade_proprietario, id_propriedade_rural)"), "501|601");
    }
}

// --- the slaughter-day window -------------------------------------------------------

TEST_F(OrdemCompraValidacaoTest, TheSlaughterDayLiesWithinTheCompanysWindow) {
    sql("UPDATE vorta_pec.parametros SET dias_limite_abate = 5");
    // Both ends of the window count as inside, so 5 and -5 post while 6 and -6 are one day out on
    // either side.
    for (const int dias : {-5, 5, 6, -6}) {
        SCOPED_TRACE(dias);
        const QString texto = posta([&](db::Query& o) {
            // Midnight at the start of the day, so the hour at which the test runs plays no part
            // at the edges.
            o.field(u"Data Abate").setDateTime(QDate::currentDate().addDays(dias).startOfDay());
            // The cattle board on the slaughter day, never after it.
            o.field(u"Data Embarque").setDateTime(QDate::currentDate().addDays(dias).startOfDay());
        });
        // For 6 the absolute value exceeds 5, and the text must quote the whole window, today
        // minus 5 to today plus 5, rather than the date that was refused.
        EXPECT_EQ(texto, std::abs(dias) <= 5 ? QString()
                                             : QStringLiteral("A Data do Abate deve estar entre: ") +
                                                   dia(-5) + QStringLiteral(" A ") + dia(5));
    }
    // A drag on the calendar posts and applies the row: refused, nothing written.
    posiciona(900);
    ordens().edit();
    ordens().field(u"Data Abate").setDateTime(QDate::currentDate().addDays(6).startOfDay());
    // The post throws first, so applyUpdates is not reached; this is what keeps a refused drag out
    // of the database.
    EXPECT_THROW(
        {
            ordens().post();
            ordens().applyUpdates();
        },
        db::Abort);
    // The refused row stays open with its new date, so the caller has to cancel it to get the old
    // one back.
    EXPECT_EQ(ordens().state(), db::Query::State::Edit);
    ordens().cancel();
    EXPECT_EQ(coluna("data_abate = current_date"), "t");
    // A company without a limit accepts no day.
    sql("UPDATE vorta_pec.parametros SET dias_limite_abate = NULL");
    // With no limit both ends come out as 30/12/1899, day zero of Delphi date values, so even an
    // unchanged order for today falls outside.
    EXPECT_EQ(posta(nada), QStringLiteral("A Data do Abate deve estar entre: 30/12/1899 A 30/12/1899"));
}

// --- the price table in force ---------------------------------------------------------

TEST_F(OrdemCompraValidacaoTest, ANewOrderTakesThePriceTableInForce) {
    sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET validar_cota_oc = 2");
    // Inserts a minimal order and tells whether it posted. On success the new row is left posted
    // but not applied, so the caller can read what the checks filled in and must then call
    // cancelUpdates.
    const auto nova = [this] {
        abre();
        ordens().insert();
        // The producer goes by two numbers: 1501 is his code, 501 the id of his entity. Both have
        // to be given here.
        ordens().field(u"Código Pecuarista").setInteger(1501);
        ordens().field(u"ID_ENTIDADE_PROPRIETARIO").setInteger(501);
        ordens().field(u"ID_PECUARISTA").setInteger(501);
        ordens().field(u"ID_PROPRIEDADE_RURAL").setInteger(602);
        try {
            ordens().post();
        } catch (const db::Abort&) {
            ordens().cancel();
            return false;
        }
        return true;
    };
    EXPECT_FALSE(nova());
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Atenção! Não existe tabela de Preço vigente na data ") +
                                    dia(0) + QStringLiteral(". Por favor verifique!"));
    EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Error);

    // Both tables cover today and differ in situacao, A for 31 and R for 32, so dates alone cannot
    // explain the choice of 31.
    sql("INSERT INTO vorta_pec.preco_originacao (id_preco_originacao, codigo_empresa, descricao, "
        "vigencia_inicial,"
        " vigencia_final, situacao) VALUES"
        " (31, 1, 'EM VIGOR', current_date - 10, current_date + 10, 'A'),"
        " (32, 1, 'REPROVADA', current_date - 10, current_date + 10, 'R');"
        "INSERT INTO vorta_pec.preco_originacao_item (id_preco_originacao_item, id_preco_originacao,"
        " id_especie_gado, valor_base) VALUES (1, 31, 1, 300), (2, 32, 1, 280)");
    // Fatal on failure, because the next line reads a field of the row that this post leaves
    // behind.
    ASSERT_TRUE(nova());
    EXPECT_EQ(ordens().field(u"id_preco_originacao").asInteger(), 31);
    ordens().cancelUpdates();

    // An edit keeps its table, in force or not.
    sql("UPDATE vorta_pec.ordem_compra_gado SET id_preco_originacao = 32");
    // Makes the next posiciona read the order again; otherwise the row in memory would still have
    // the price table it had before the update.
    ordens().close();
    EXPECT_EQ(posta(nada), QString());
    // posta returns only the text, so the edit is repeated here to read the field while the posted
    // row is still held.
    posiciona(900);
    ordens().edit();
    ordens().post();
    EXPECT_EQ(ordens().field(u"id_preco_originacao").asInteger(), 32);
    ordens().cancelUpdates();
}

// --- a producer change carried to receipts and invoices ------------------------------------

TEST_F(OrdemCompraValidacaoTest, AChangedPropertyIsCarriedToReceiptsAndInvoicesOnlyWhenTheSaveSucceeds) {
    sql("INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
        "id_entidade_proprietario,"
        " id_propriedade_rural) VALUES (1, 900, 501, 601);"
        "INSERT INTO vorta_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado,"
        " id_entidade, id_propriedade_rural) VALUES (1, 900, 501, 601)");
    // Gives both properties in one string, receipt first. Each inner SELECT must yield a single
    // row, so the test keeps exactly one receipt and one invoice.
    const auto propriedades = [this] {
        return sql("SELECT concat((SELECT id_propriedade_rural FROM vorta_pec.recebimento_gado), '/',"
                   " (SELECT id_propriedade_rural FROM vorta_pec.nota_fiscal_produtor))");
    };
    const std::string pergunta = "Será necessário atualizar o Pecuarista e/ou Propriedade em todos os "
                                 "Recebimentos e Notas Fiscais desta "
                                 "Ordem de Compra. Deseja continuar?";

    // No keeps everything.
    posiciona(900);
    ordens().edit();
    ordens().field(u"ID_PROPRIEDADE_RURAL").setInteger(602);
    // Queued before the save, because the question is asked while Grava is running.
    screen.seam->answer(ui::mrNo);
    EXPECT_FALSE(grava());
    // The last message is the question itself: answering No ends the save without a further
    // message.
    EXPECT_EQ(ultimaMensagem().toStdString(), pergunta);
    EXPECT_EQ(propriedades(), "601/601");

    // Yes, then a later rule refuses: the updates roll back with the save.
    ordens().edit();
    ordens().field(u"ID_PROPRIEDADE_RURAL").setInteger(602);
    // Equal properties break the last check in the chain, so by the time it refuses, the Yes has
    // already let the receipts and invoices be updated. Reading 601/601 afterwards therefore
    // proves a rollback and not a save that stopped early.
    ordens().field(u"ID_PROPRIEDADE_RURAL_RECEB").setInteger(602);
    screen.seam->answer(ui::mrYes);
    EXPECT_FALSE(grava());
    EXPECT_EQ(propriedades(), "601/601");
    EXPECT_EQ(coluna("id_propriedade_rural"), "601");

    // Yes and a valid order: all of it is saved.
    ordens().edit();
    ordens().field(u"ID_PROPRIEDADE_RURAL").setInteger(602);
    // The receiving property is no longer set, since the refused edit was cancelled, so 602 now
    // passes the last check.
    screen.seam->answer(ui::mrYes);
    EXPECT_TRUE(grava());
    EXPECT_EQ(propriedades(), "602/602");
    EXPECT_EQ(coluna("id_propriedade_rural"), "602");

    // Once settled, the receipts are no longer followed.
    sql("INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado) VALUES (1, 900)");
    // An unchanged count after the save shows that the question was not asked; no answer is queued
    // for it either.
    const std::size_t antes = mensagens().size();
    ordens().edit();
    // Moves the order back to 601 while receipt and invoice stay at 602, so the two sides visibly
    // part once a settlement exists.
    ordens().field(u"ID_PROPRIEDADE_RURAL").setInteger(601);
    EXPECT_TRUE(grava());
    EXPECT_EQ(mensagens().size(), antes);
    EXPECT_EQ(propriedades(), "602/602");
}

// --- the producer's tax registration ----------------------------------------------------------

namespace {

// Builds a registry reply. A null cSit leaves out the whole infCad block, so cadastro("999",
// nullptr) holds a status and a reason but no registration, while cadastro("111", "0") holds a
// registration whose cSit is 0.
std::string cadastro(const char* cStat, const char* cSit) {
    return std::string("<retConsCad><infCons><cStat>") + cStat + "</cStat><xMotivo>Consulta</xMotivo>" +
           (cSit ? std::string("<infCad><IE>123456</IE><CNPJ>12345678000199</CNPJ><UF>MT</UF><cSit>") + cSit +
                       "</cSit><xNome>Agropecuaria Boa Vista</xNome></infCad>"
                 : std::string()) +
           "</infCons></retConsCad>";
}

} // namespace

TEST_F(OrdemCompraValidacaoTest, ALegalEntityProducersRegistrationIsAskedOnInsertAndPropertyChange) {
    // Must be listening before the setup below, which writes its port into the parameters so that
    // the lookup goes to this server.
    fixtures::FakeHttpServer servico;
    sql("UPDATE vorta_fis.empresa SET cgc = '11.222.333/0001-44' WHERE codigo_empresa = 1;"
        "INSERT INTO vorta_nfe.parametros VALUES (1, '127.0.0.1', '" +
        std::to_string(servico.port()) +
        "', 'grupo 1', 'edoc', 'p@ss');"
        "INSERT INTO vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, numero_car) "
        "VALUES"
        " (605, 504, 'FAZENDA DO RIO', 'MT-790');"
        "UPDATE vorta_pec.ordem_compra_gado SET id_entidade_proprietario = 504 WHERE id_ordem_compra_gado = "
        "900");
    // The inner lambda copies the number, so it stays valid after the outer call has returned.
    const auto trocaPropriedade = [](int propriedade) {
        return [propriedade](db::Query& o) { o.field(u"ID_PROPRIEDADE_RURAL").setInteger(propriedade); };
    };
    struct Caso {
        const char* nome;
        // Owns its text, because cadastro returns a temporary and a pointer into it would dangle.
        std::string resposta;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"inactive", cadastro("111", "0"),
         "ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente novamente."},
        {"failed", cadastro("999", nullptr),
         "ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão ocorreu. Por "
         "favor, "
         "tente novamente mais tarde."},
        {"active", cadastro("111", "1"), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Forgets the registrations kept from the previous case. Otherwise a case could be
        // answered from there, without a request and with the wrong status.
        sql("DELETE FROM vorta.cache_cadastro");
        fixtures::FakeHttpServer::Reply r;
        r.body = c.resposta;
        servico.reply(r);
        const std::size_t pedidos = servico.received().size();
        EXPECT_EQ(posta(trocaPropriedade(605)), c.mensagem ? QString::fromUtf8(c.mensagem) : QString());
        // Exactly one lookup per save. It is fatal because the next line reads the last request
        // and needs it to be this one.
        ASSERT_EQ(servico.received().size(), pedidos + 1);
        // The number is the producer's and not the company's 11.222.333/0001-44; %2F is the slash
        // in its URL-encoded form.
        EXPECT_NE(servico.received().back().target.find("CNPJConsCad=12.345.678%2F0001-99&UF=MT"),
                  std::string::npos);
    }
    EXPECT_NE(F_SEFAZ, nullptr);
    // As a Qt child of the calendar, the connector is deleted together with it, so the test does
    // not free it.
    EXPECT_EQ(F_SEFAZ->parent(), calendario.get());

    // An edit that keeps the property is not looked up.
    sql("UPDATE vorta_pec.ordem_compra_gado SET id_propriedade_rural = 605");
    // The property was changed by SQL, so the row must be read again; with the old one in memory
    // the edit below would not start from 605.
    ordens().close();
    const std::size_t pedidos = servico.received().size();
    EXPECT_EQ(posta([](db::Query& o) { o.field(u"CABECA").setInteger(12); }), QString());
    // Nor is an individual producer.
    sql("UPDATE vorta_pec.ordem_compra_gado SET id_entidade_proprietario = 501, id_propriedade_rural = 601");
    // Reloads the order with producer 501. The save below does change the property, from 601 to
    // 602, so it is the kind of producer that keeps the lookup from happening.
    ordens().close();
    EXPECT_EQ(posta(trocaPropriedade(602)), QString());
    // Compared with the count taken before both saves, so neither of them sent a request.
    EXPECT_EQ(servico.received().size(), pedidos);
}
