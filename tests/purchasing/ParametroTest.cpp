/*
 * Drives the purchase-order parameter list and its modal detail dialog against a real database,
 * checking what the forms show, what lands in the tables and which messages come up. A test seeds
 * rows with parametro() or plain SQL, then opens the dialog through novo() for a new row or
 * altera() for an existing one and acts inside the callback while the dialog is open. The stored
 * result is mostly read back with sql() or coluna() once the dialog has closed. Messages pile up
 * in the screen's seam, so checks look at the last one or compare counts. Answers and modal
 * handlers must be given to the seam before the action that needs them.
 */
#include "PurchasingTest.h"
#include "fixtures/ColunaGrade.h"
#include "fixtures/Screenshot.h"

#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "runtime/U_Erro.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

using Detalhe = TF_ParametroDetalhe;

// Goes to the dataset behind the dialog instead of a widget, so a test can set a field whose
// control is locked or hidden.
db::Field& campo(Detalhe& d, const char16_t* nome) {
    return d.MainTable->field(nome);
}

} // namespace

using ParametroTest = PurchasingTest;

// The row from parametro() belongs to company 2 and shows "@", while the one inserted here belongs
// to company 1 and shows KG.
TEST_F(ParametroTest, ListShowsTheRowsOfTheUsersCompaniesWithTheUnitAsTheUserKnowsIt) {
    parametro();
    // Inserted second but expected first, so the assertions below rest on the list's own order and
    // not on insertion order.
    sql("INSERT INTO vorta_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) VALUES (1, "
        "'KG')");
    lista->show();
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Parâmetros para Ordem de Compra"));
    ASSERT_EQ(parametros().recordCount(), 2);
    parametros().first();
    EXPECT_EQ(parametros().field(u"Código").asInteger(), 1);
    EXPECT_EQ(parametros().field(u"Empresa").asText(), QStringLiteral("Frigorífico Vale do Araguaia Ltda"));
    EXPECT_EQ(parametros().field(u"UNIDADE_COMPRA").asText(), QStringLiteral("KG"));
    parametros().next();
    EXPECT_EQ(parametros().field(u"UNIDADE_COMPRA").asText(), QStringLiteral("@"));
    EXPECT_EQ(parametros().field(u"INFORMAR_GUIA_RECOLHIMENTO").asInteger(), 0);
    EXPECT_EQ(parametros().field(u"UTILIZA_NOTIFICACAO_PROP_BLOQ").asInteger(), 0);
    EXPECT_EQ(lista->DBGrid1->titleOf(0), QStringLiteral("Código"));
    EXPECT_EQ(lista->DBGrid1->titleOf(1), QStringLiteral("Empresa"));
}

// The row is saved untouched, so whatever the table holds afterwards came from the defaults.
TEST_F(ParametroTest, ANewRowGetsTheDefaultsAndTheWorkingCompany) {
    novo([](Detalhe& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhe dos Parâmetros para Ordem de Compra"));
        EXPECT_TRUE(d.DBLookupComboBoxEmpresa->isEnabled());
        EXPECT_EQ(d.DBLookupComboBoxEmpresa->keyValue().asInteger(), 1);
        EXPECT_EQ(d.DBLookupComboBoxEspecieTitulo->keyValue().asInteger(), 1);
        EXPECT_EQ(d.DBComboBoxUnidadeCompra->currentText(), QStringLiteral("@"));
        d.B_Grava->click();
    });
    // The key is not known beforehand, so the row is found by its company, which relies on no
    // other row for company 1 existing.
    const std::string id =
        sql("SELECT id_parametro_ordem_compra_gado FROM vorta_pec.parametro_ordem_compra_gado"
            " WHERE codigo_empresa = 1");
    // Must stop the test here, because std::stoi throws on an empty string.
    ASSERT_FALSE(id.empty());
    const int chave = std::stoi(id);
    // concat_ws skips nulls, so a default that was not set shortens the text: without the third
    // one it would read "A|R|1". The "@" seen in the dialog is the "A" stored here.
    EXPECT_EQ(coluna("concat_ws('|', unidade_compra, exibicao_assessor_recebimento, validar_cota_metodo, "
                     "sequencial_especie_titulo)",
                     chave),
              "A|R|G|1");
    // These switches must be stored as an explicit 0, not left null. The column name is streamed
    // so a failure in the loop tells which one it was.
    for (const char* c :
         {"visualiza_compra_transferencia", "utiliza_liberacao_preco", "programa_bonus",
          "valida_cadast_ambiental_rural", "informar_comprador_oc", "controle_desconto",
          "conta_bancaria_favorecido", "utiliza_fechamento_previsao", "utiliza_integracao_niceplanet",
          "visualiza_negociacao_peso_vivo", "acerto_por_idade_animal", "validar_cota_oc",
          "cota_abate_data_digitacao", "aprovacao_preco_acima_wf", "workflow_tabela_preco",
          "aceite_negociacao_futura", "informar_guia_recolhimento", "informar_preco_tabela_oc"})
        EXPECT_EQ(coluna(c, chave), "0") << c;
    // Folds five null checks into one number: the filtered count over this single row is 1 when
    // all five columns are null and 0 as soon as one holds a value.
    EXPECT_EQ(
        coluna("count(*) FILTER (WHERE negociacao_peso_vivo_lote IS NULL AND segmentar_acerto_vivo_destino "
               "IS NULL AND natureza_operacao_ct IS NULL AND categoria_entrada_ct IS NULL AND "
               "termo_de_aceite IS NULL)",
               chave),
        "1");
    // The dialog's close reloaded the list, which now holds the new row.
    EXPECT_TRUE(parametros().locate(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"), {chave}));
}

// The unit as the user sees it, paired with the text expected in the table.
struct UnidadeCase {
    const char* escolhida;
    const char* gravada;
};

// Checks both directions for each unit: "@" must become "A" in the table and turn back into "@" in
// the list, while KG passes through unchanged.
TEST_F(ParametroTest, TheArrobaIsStoredAsAAndReadBackAsTheSign) {
    for (const UnidadeCase c : {UnidadeCase{"@", "A"}, UnidadeCase{"KG", "KG"}}) {
        SCOPED_TRACE(c.escolhida);
        // parametro() puts in row 50 anew for each case, so the row of the case before has to go
        // first.
        sql("DELETE FROM vorta_pec.parametro_ordem_compra_gado");
        parametro();
        // The unit is on the upper panel, locked while the row is changed:
        // the choice is written as the dialog would.
        altera([&](Detalhe& d) {
            campo(d, u"UNIDADE_COMPRA").setText(QString::fromLatin1(c.escolhida));
            d.B_Grava->click();
        });
        EXPECT_EQ(coluna("unidade_compra"), c.gravada);
        // The list is not reloaded by the test, so finding the row with the chosen unit also shows
        // that the list is current after the dialog closes.
        ASSERT_TRUE(parametros().locate(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"), {50}));
        EXPECT_EQ(parametros().field(u"UNIDADE_COMPRA").asText(), QString::fromLatin1(c.escolhida));
    }
}

// Company, species, category, the split grid and its insert button are locked for an existing row;
// forecast closing, collection guide and Nice Planet stay open to change.
TEST_F(ParametroTest, ChangingARowLocksTheUpperPanelButTheThreeSwitches) {
    parametro();
    altera([](Detalhe& d) {
        EXPECT_FALSE(d.DBLookupComboBoxEmpresa->isEnabled());
        EXPECT_EQ(d.DBLookupComboBoxEmpresa->keyValue().asInteger(), 2);
        EXPECT_FALSE(d.DBLookupComboBoxEspecieTitulo->isEnabled());
        EXPECT_FALSE(d.DBLookupComboBoxCategoria->isEnabled());
        EXPECT_FALSE(d.DBGrid1->isEnabled());
        EXPECT_FALSE(d.SpeedButton4->isEnabled());
        EXPECT_FALSE(d.chkProgramaBonus->isEnabled());
        EXPECT_TRUE(d.chkUtilizaFechamentoPrevisao->isEnabled());
        EXPECT_TRUE(d.chkInformarGuiaRecolhimento->isEnabled());
        EXPECT_TRUE(d.chkUtilizaNicePlanet->isEnabled());
        EXPECT_EQ(d.PageControl1->currentIndex(), 0);
    });
}

// Walks the radio group through 2, 1 and 0. Mode 2 offers per-order pricing and automatic approval
// in place of the quota method, mode 1 brings the quota method back, and mode 0 leaves it visible
// but disabled, together with the quota date.
TEST_F(ParametroTest, PriceValidationModeDrivesItsControlsAndThePerOrderPricing) {
    novo([](Detalhe& d) {
        d.cxDBRadioGroupValidacaoPreco->setItemIndex(2);
        // isHidden() looks at the widget's own flag. isVisible() would also be false for a control
        // on a tab page that is not showing.
        EXPECT_FALSE(d.chkPrecificacaoOrdemCompra->isHidden());
        EXPECT_FALSE(d.chkAprovacaoAutomatica->isHidden());
        EXPECT_TRUE(d.rgMetodoValidacaoCota->isHidden());
        EXPECT_FALSE(d.rgMetodoValidacaoCota->isEnabled());
        EXPECT_FALSE(d.lblNoFechamento->isHidden());
        // The label stands where the hidden quota method group was, 10 pixels in from its left
        // edge.
        EXPECT_EQ(d.lblNoFechamento->x(), d.rgMetodoValidacaoCota->x() + 10);
        EXPECT_TRUE(d.rgDataValidacaoCota->isEnabled());
        // Both flags are raised so that leaving mode 2 has something to clear; starting from 0,
        // the checks below would pass without any clearing.
        campo(d, u"APROVACAO_PRECO_ACIMA_WF").setInteger(1);
        campo(d, u"INFORMAR_PRECO_TABELA_OC").setInteger(1);

        d.cxDBRadioGroupValidacaoPreco->setItemIndex(1);
        EXPECT_EQ(campo(d, u"APROVACAO_PRECO_ACIMA_WF").asInteger(), 0);
        EXPECT_TRUE(d.chkAprovacaoAutomatica->isHidden());
        EXPECT_TRUE(d.chkPrecificacaoOrdemCompra->isHidden());
        EXPECT_FALSE(d.rgMetodoValidacaoCota->isHidden());
        EXPECT_TRUE(d.rgMetodoValidacaoCota->isEnabled());
        EXPECT_TRUE(d.lblNoFechamento->isHidden());

        d.cxDBRadioGroupValidacaoPreco->setItemIndex(0);
        EXPECT_FALSE(d.rgDataValidacaoCota->isEnabled());
        EXPECT_FALSE(d.rgMetodoValidacaoCota->isEnabled());
        EXPECT_FALSE(d.rgMetodoValidacaoCota->isHidden());
        d.B_Grava->click();
    });
    // The first 0 is the chosen mode. The other two were set to 1 under mode 2, so their zeros
    // show that the reset reached the table.
    EXPECT_EQ(sql("SELECT concat_ws('|', validar_cota_oc, informar_preco_tabela_oc, aprovacao_preco_acima_wf)"
                  "  FROM vorta_pec.parametro_ordem_compra_gado WHERE codigo_empresa = 1"),
              "0|0|0");
}

TEST_F(ParametroTest, UntickingTheBlockedPropertyNotificationClearsItsTextAndRecipients) {
    // The two arguments carry extra column names and their values, each starting with a comma
    // because they continue the lists of the INSERT.
    parametro(", id_auto_texto_propriedade, email_dest_bloq_propriedade", ", 2, 'compras@frigovale.com.br'");
    altera([](Detalhe& d) {
        // The box is ticked though the test seeds just a text and recipients; a plain parametro()
        // row reads 0 for this notification in the list test.
        EXPECT_TRUE(d.chkNotificacaoPropriedadeBloqueada->isChecked());
        EXPECT_EQ(campo(d, u"DESCRICAO_AUTO_TEXTO_PROP").asText(), QStringLiteral("Propriedade Bloqueada"));
        EXPECT_FALSE(d.edtAutoTextoPropriedadeBloqueada->isReadOnly());
        d.chkNotificacaoPropriedadeBloqueada->click();
        EXPECT_TRUE(campo(d, u"ID_AUTO_TEXTO_PROPRIEDADE").isNull());
        EXPECT_TRUE(campo(d, u"DESCRICAO_AUTO_TEXTO_PROP").isNull());
        EXPECT_TRUE(campo(d, u"EMAIL_DEST_BLOQ_PROPRIEDADE").isNull());
        EXPECT_TRUE(d.edtAutoTextoPropriedadeBloqueada->isReadOnly());
        EXPECT_FALSE(d.btnAutoTextoPropriedadeBloqueada->isEnabled());
        d.B_Grava->click();
    });
    // concat turns nulls into empty text, so the result is empty only if neither column kept
    // anything.
    EXPECT_EQ(coluna("concat(id_auto_texto_propriedade, email_dest_bloq_propriedade)"), "");
}

// One recipients text as typed, with the message its save should bring. A text that is accepted
// must be stored exactly as typed, with empty entries and a trailing separator kept.
struct EmailCase {
    const char* destinatarios;
    const char* mensagem; // null: saved
};

// The text is taken apart at the semicolons and empty entries are passed over, so a doubled or
// trailing separator is accepted. A malformed entry is named in the message, as "x" is here, and a
// text with no entry left counts as no recipients at all.
TEST_F(ParametroTest, TheRecipientsAreCheckedOneByOneOnSave) {
    const EmailCase casos[] = {
        {"compras@frigovale.com.br;;gerencia@frigovale.com.br", nullptr},
        {"compras@frigovale.com.br; gerencia@frigovale.com.br;", nullptr},
        {"compras@frigovale.com.br;x", "O E-mail (x) está com formato incorreto. Por favor verifique"},
        {"", "Por favor informe o(s) Destinatário(s) referênte a Notificação Propriedade Bloqueada"},
        // Separators alone name nobody.
        {";", "Por favor informe o(s) Destinatário(s) referênte a Notificação Propriedade Bloqueada"},
        {" ; ", "Por favor informe o(s) Destinatário(s) referênte a Notificação Propriedade Bloqueada"},
        {"a@x.com;;b@y.com", nullptr},
    };
    for (const EmailCase& c : casos) {
        SCOPED_TRACE(c.destinatarios);
        sql("DELETE FROM vorta_pec.parametro_ordem_compra_gado");
        // The seeded text switches the notification on and satisfies its own check, which leaves
        // the recipients as the one thing that can be refused.
        parametro(", id_auto_texto_propriedade", ", 2");
        // Messages are kept from case to case, so success is told by an unchanged count and
        // refusal by exactly one more.
        const std::size_t antes = mensagens().size();
        altera([&](Detalhe& d) {
            campo(d, u"EMAIL_DEST_BLOQ_PROPRIEDADE").setText(QString::fromUtf8(c.destinatarios));
            d.B_Grava->click();
            // A refusal leaves the dialog open with what was typed.
            if (c.mensagem) {
                EXPECT_TRUE(d.isVisible());
            }
        });
        if (c.mensagem) {
            ASSERT_EQ(mensagens().size(), antes + 1);
            EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Error);
            // The "-" proves that a row was read: an empty address gives "-", which a missing row
            // could not.
            EXPECT_EQ(coluna("concat(email_dest_bloq_propriedade, '-')"), "-");
        } else {
            EXPECT_EQ(mensagens().size(), antes);
            EXPECT_EQ(coluna("email_dest_bloq_propriedade"), c.destinatarios);
        }
    }
}

// The same rule is enforced in two places, on leaving the field and on save, and each is reached
// here without the help of the other.
TEST_F(ParametroTest, AnAutoTextOfAnotherProcessIsRefusedOnLeavingItsFieldAndOnSave) {
    parametro(", id_auto_texto_propriedade, email_dest_bloq_propriedade", ", 2, 'compras@frigovale.com.br'");
    altera([this](Detalhe& d) {
        // Text 1 belongs to the future-market acceptance.
        d.edtAutoTextoPropriedadeBloqueada->setText(QStringLiteral("1"));
        // The handler is called directly so that the db::Abort which stops the user from moving on
        // reaches the test.
        EXPECT_THROW(d.edtAutoTextoPropriedadeBloqueadaExit(), db::Abort);
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Atenção! Auto Texto não localizado. Por favor verifique."));
        EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Confirmation);

        // Writing the id straight into the field bypasses the exit handler, so the save has to
        // find the mismatch itself.
        campo(d, u"ID_AUTO_TEXTO_PROPRIEDADE").setInteger(1);
        // The text expected next is already the last message, so only a growing count shows that
        // the save raised it again.
        const std::size_t antes = mensagens().size();
        d.B_Grava->click();
        ASSERT_EQ(mensagens().size(), antes + 1);
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Atenção! Auto Texto não localizado. Por favor verifique."));
    });
    // The seeded text 2 is still there, so the refused save wrote nothing of text 1.
    EXPECT_EQ(coluna("id_auto_texto_propriedade"), "2");
}

// The save stops at the first missing item, in the order encryption URL, web application URL, auto
// text. Filling one in and saving again therefore uncovers the next message.
TEST_F(ParametroTest, TheAcceptanceNeedsItsAddressesAndText) {
    parametro(", aceite_negociacao_futura", ", 1");
    const char* const esperadas[] = {
        "Por favor informe a URL Criptografia referênte a Notificação Mercado Futuro",
        "Por favor informe a URL Aplicação WEB referênte a Notificação Mercado Futuro",
        "Por favor informe o Auto Texto referênte a Notificação Mercado Futuro",
    };
    altera([&](Detalhe& d) {
        // The seeded acceptance flag is what opens the address field for typing; the second half
        // sees it read-only again.
        EXPECT_FALSE(d.DBEditUrlCriptografia->isReadOnly());
        d.B_Grava->click();
        EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(esperadas[0]));
        campo(d, u"URL_CRIPTOGRAFIA_ACEITE_OC").setText(QStringLiteral("https://cripto.frigovale.com.br"));
        d.B_Grava->click();
        EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(esperadas[1]));
        campo(d, u"URL_PROCESSO_WEB_ACEITE_OC").setText(QStringLiteral("https://aceite.frigovale.com.br"));
        d.B_Grava->click();
        EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(esperadas[2]));
        // Text 1 is accepted here, though the blocked property notification refuses it, because a
        // text is valid only for its own process.
        d.edtAutoTextoAceiteFornecedor->setText(QStringLiteral("1"));
        d.edtAutoTextoAceiteFornecedorExit();
        campo(d, u"ID_AUTO_TEXTO_ACEITE_OC").setInteger(1);
        EXPECT_EQ(campo(d, u"NOME_AUTO_TEXTO_ACEITE_OC").asText(),
                  QStringLiteral("Aceite de Negociação Futura"));
        d.B_Grava->click();
    });
    EXPECT_EQ(coluna("concat_ws('|', id_auto_texto_aceite_oc, url_criptografia_aceite_oc)"),
              "1|https://cripto.frigovale.com.br");

    // Switched off, the acceptance keeps nothing of it.
    altera([](Detalhe& d) {
        // This is the row saved above, opened again, so there are three stored values for the
        // switch to clear.
        d.chkAceiteNegociacaoFutura->click();
        EXPECT_TRUE(campo(d, u"URL_CRIPTOGRAFIA_ACEITE_OC").isNull());
        EXPECT_TRUE(d.DBEditUrlCriptografia->isReadOnly());
        d.B_Grava->click();
    });
    // The dialog was asked about one field, while the table is checked for all three; any leftover
    // would make the text non-empty.
    EXPECT_EQ(
        coluna("concat(id_auto_texto_aceite_oc, url_criptografia_aceite_oc, url_processo_web_aceite_oc)"),
        "");
}

TEST_F(ParametroTest, AnInactiveCategoryIsRefused) {
    parametro(", categoria_entrada_ct", ", 3");
    // The inactive category was seeded by SQL, past the dialog, and nothing is edited, so the
    // refusal shows that a save checks the stored category and not just changes to it.
    altera([](Detalhe& d) { d.B_Grava->click(); });
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Categoria de Entrada não está ativa!"));
}

// Three codes take three paths: 1352 gets its name, 0 brings an error message on leaving the
// field, and 9999 is saved as it stands.
TEST_F(ParametroTest, TheNatureOfOperationIsNamedOrReportedButNeverRefused) {
    novo([this](Detalhe& d) {
        campo(d, u"NATUREZA_OPERACAO_CT").setInteger(1352);
        d.DBEdit3Exit();
        EXPECT_EQ(campo(d, u"Natureza Operacao").asText(),
                  QStringLiteral("Aquisição de Serviço de Transporte"));
        // On a new row leaving the field saves it and starts a split row.
        EXPECT_EQ(d.Q_Pagamento->state(), db::Query::State::Insert);
        // The split row was started by the exit handler, not by the test, and is dropped so it
        // does not hang over the steps that follow.
        d.Q_Pagamento->cancel();
        campo(d, u"NATUREZA_OPERACAO_CT").setInteger(0);
        d.DBEdit3Exit();
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Esta Natureza não existe!"));
        EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Error);
        // The exit handler is not run for this code, so the save alone decides, and it lets the
        // code through.
        campo(d, u"NATUREZA_OPERACAO_CT").setInteger(9999);
        d.B_Grava->click();
    });
    EXPECT_EQ(sql("SELECT natureza_operacao_ct FROM vorta_pec.parametro_ordem_compra_gado WHERE "
                  "codigo_empresa = 1"),
              "9999");
}

// The search window is replaced by a stub that returns a key at once. The test then follows that
// key into the field, the name shown beside it and the stored row.
TEST_F(ParametroTest, TheLookupsWriteTheirFieldAndRunItsExitRule) {
    parametro(", utiliza_integracao_niceplanet", ", 1");
    // Key 7 has to match what the stub returns, because the name shown in the dialog is read from
    // this row.
    sql("INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome) VALUES (7, 'SMGEO')");
    // Declared outside the callback because the requests are examined after the dialog is gone.
    std::vector<std::pair<QString, pgStyle>> pedidos;
    altera([&](Detalhe& d) {
        // Both buttons go through this one hook, so the stub tells them apart by the table in the
        // query: 7 for the API lookup, 2 for the auto text.
        d.PesquisaGlobal5 = [&](const PedidoPesquisa& pedido) {
            pedidos.emplace_back(pedido.sql, pedido.estilo);
            return pedido.sql.contains(QStringLiteral("integracao_api")) ? db::Value(std::int64_t{7})
                                                                         : db::Value(std::int64_t{2});
        };
        EXPECT_TRUE(d.bNicePlanetApi->isEnabled());
        d.bNicePlanetApi->click();
        EXPECT_EQ(campo(d, u"NICEPLANET_NOME_API").asText(), QStringLiteral("SMGEO"));
        // The lookup button is disabled while its box is unticked, so the box has to be ticked
        // first.
        d.chkNotificacaoPropriedadeBloqueada->click();
        d.btnAutoTextoPropriedadeBloqueada->click();
        EXPECT_EQ(campo(d, u"DESCRICAO_AUTO_TEXTO_PROP").asText(), QStringLiteral("Propriedade Bloqueada"));
        // With the notification on, the save would be refused without a recipient.
        campo(d, u"EMAIL_DEST_BLOQ_PROPRIEDADE").setText(QStringLiteral("compras@frigovale.com.br"));
        d.B_Grava->click();
    });
    ASSERT_EQ(pedidos.size(), 2u);
    // Requests are kept in click order, so index 1 is the auto text. Its query is limited to one
    // process, which keeps texts of other processes out of the choice.
    EXPECT_TRUE(pedidos[1].first.contains(QStringLiteral("id_processo_notificacao = 8")));
    EXPECT_EQ(pedidos[0].second, pgWordSearch);
    EXPECT_EQ(coluna("concat_ws('|', niceplanet_id_api, id_auto_texto_propriedade)"), "7|2");
}

// --- payment split -----------------------------------------------------------

namespace {

// Types a split row and posts it; false when it was refused.
bool parcela(Detalhe& d, int forma, const char* porcentagem) {
    // The dialog may already have started a row, after SpeedButton4 for instance; a new one is
    // begun only when none is open.
    if (d.Q_Pagamento->state() == db::Query::State::Browse)
        d.Q_Pagamento->insert();
    d.Q_Pagamento->field(u"CODIGO_FORMA_PAGAMENTO").setInteger(forma);
    // No real focus moves here, so the column's exit rule, which names the payment form, is called
    // by hand before the share is typed.
    d.DBGrid1ColExit(TCF_ParametroDetalhe::ColCodigo);
    d.Q_Pagamento->field(u"PORCENTAGEM").setText(QString::fromLatin1(porcentagem));
    try {
        d.Q_Pagamento->post();
    } catch (const db::Abort&) {
        // Drops the refused row, returning the query to browsing so that the next call starts a
        // fresh row instead of continuing this one.
        d.Q_Pagamento->cancel();
        return false;
    }
    return true;
}

} // namespace

// 60 + 40 reaches exactly 100 and is accepted; one more would make 101 and is refused. A single
// share of 0 or 101 fails earlier, on its own range, with another message of another type.
TEST_F(ParametroTest, TheSplitAddsUpToAtMostOneHundred) {
    novo([this](Detalhe& d) {
        // Entering the empty grid starts a split row.
        d.DBGrid1Enter();
        EXPECT_EQ(d.Q_Pagamento->state(), db::Query::State::Insert);
        d.Q_Pagamento->cancel();

        // Split rows refer to the parameter row by its key, so that row has to exist in the table
        // before a split row can be added.
        d.SpeedButton4->click();
        // The new parameter row was saved first.
        EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.parametro_ordem_compra_gado WHERE codigo_empresa = 1"),
                  "1");
        EXPECT_EQ(d.MainTable->state(), db::Query::State::Edit);
        EXPECT_TRUE(parcela(d, 1, "60"));
        EXPECT_EQ(d.Q_Pagamento->field(u"DESCRICAO").asText(), QStringLiteral("À Vista"));
        EXPECT_EQ(db::formatNumber(d.Q_Pagamento->fieldOptions(u"PORCENTAGEM").displayFormat,
                                   d.Q_Pagamento->field(u"PORCENTAGEM").asDecimal()),
                  QStringLiteral("60,00%"));
        EXPECT_TRUE(parcela(d, 3, "40"));
        EXPECT_FALSE(parcela(d, 2, "1"));
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Soma da Porcentagem não deve ultrapassar 100%"));
        EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Error);
        for (const char* p : {"0", "101"}) {
            EXPECT_FALSE(parcela(d, 2, p)) << p;
            EXPECT_EQ(ultimaMensagem(), QStringLiteral("Atenção, Porcentagem é um campo necessário"));
            EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Confirmation);
        }
        // A changed share counts instead of the one it had.
        ASSERT_TRUE(d.Q_Pagamento->locate(QStringLiteral("CODIGO_FORMA_PAGAMENTO"), {3}));
        // Lowering 40 to 35 must give 60 + 35 = 95. If the old share were still counted, the sum
        // would be 135 and the post would be refused.
        d.Q_Pagamento->edit();
        d.Q_Pagamento->field(u"PORCENTAGEM").setText(QStringLiteral("35"));
        d.Q_Pagamento->post();
        d.B_Grava->click();
    });
    // The ORDER BY inside string_agg fixes the sequence; without it the rows could be joined in
    // any order.
    EXPECT_EQ(sql("SELECT string_agg(concat(codigo_forma_pagamento, ':', porcentagem), ',' ORDER BY "
                  "codigo_forma_pagamento) FROM vorta_pec.parametro_forma_pagamento"),
              "1:60.00,3:35.00");
}

TEST_F(ParametroTest, ASplitRowWithoutPaymentFormOrShareIsDiscardedAndDeletionIsWrittenAtOnce) {
    novo([this](Detalhe& d) {
        d.SpeedButton4->click();
        // Neither payment form nor share was given, so the post quietly drops the row. A share
        // without a form is an error instead, as ASplitShareWithoutItsPaymentFormIsRefused shows.
        d.Q_Pagamento->post();
        EXPECT_TRUE(d.Q_Pagamento->isEmpty());
        EXPECT_TRUE(parcela(d, 1, "100"));
        EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.parametro_forma_pagamento"), "1");
        // The confirmation is asked inside the click, so the answer has to be waiting beforehand.
        screen.seam->answer(ui::mrYes);
        d.SpeedButton6->click();
        // Counted while the dialog is still open and before B_Grava, which shows that the deletion
        // does not wait for the save.
        EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.parametro_forma_pagamento"), "0");
        // The dialog still edits the parameter row.
        EXPECT_EQ(d.MainTable, F_Parametro->MainTable);
        d.B_Grava->click();
    });
}

TEST_F(ParametroTest, TheSpeciesOfASplitRowComesFromItsLookup) {
    novo([](Detalhe& d) {
        d.SpeedButton4->click();
        // Stands in for the search window and picks species 3; the single-choice style is checked
        // on the way.
        d.PesquisaGlobal5 = [](const PedidoPesquisa& pedido) {
            EXPECT_EQ(pedido.estilo, pgSingle);
            return db::Value(std::int64_t{3});
        };
        // Leaving the code column names the payment form.
        d.DBGrid1->setSelectedColumn(TCF_ParametroDetalhe::ColCodigo);
        d.Q_Pagamento->field(u"CODIGO_FORMA_PAGAMENTO").setInteger(3);
        // Moving the selection makes the grid run the exit rule of the code column by itself,
        // unlike parcela(), which calls it directly.
        d.DBGrid1->setSelectedColumn(TCF_ParametroDetalhe::ColEspecie);
        EXPECT_EQ(d.Q_Pagamento->field(u"DESCRICAO").asText(), QStringLiteral("Prazo 30 dias"));
        EXPECT_EQ(d.Q_Pagamento->field(u"DIAS").asInteger(), 30);
        // F3 in the species column opens its lookup.
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the results can be checked on the next
        // line, and it leaves ownership of the event on the stack with the test.
        QApplication::sendEvent(d.DBGrid1, &f3);
        EXPECT_EQ(d.Q_Pagamento->field(u"ESPECIE_TITULO").asText(), QStringLiteral("NF"));
        // After a choice the grid moves on to the share column, ready for typing.
        EXPECT_EQ(d.DBGrid1->selectedColumn(), TCF_ParametroDetalhe::ColPorcentagem);
    });
}

TEST_F(ParametroTest, DeletingARowRemovesItAndItsSplit) {
    parametro();
    // Gives row 50 a dependent split row, so the test also covers what hangs on the deleted row.
    sql("INSERT INTO vorta_pec.parametro_forma_pagamento (id_parametro_ordem_compra_gado, "
        "codigo_forma_pagamento,"
        " porcentagem) VALUES (50, 1, 100)");
    lista->show();
    ASSERT_TRUE(parametros().locate(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"), {50}));
    screen.seam->answer(ui::mrYes);
    lista->B_Exclui->click();
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.parametro_ordem_compra_gado"), "0");
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.parametro_forma_pagamento"), "0");
    // Deleting works from the list alone and leaves no detail dialog behind.
    EXPECT_EQ(F_ParametroDetalhe, nullptr);
}

TEST_F(ParametroTest, ATitleClickOrdersTheListAndADoubleClickOpensTheRow) {
    parametro();
    sql("INSERT INTO vorta_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) VALUES (1, 'A')");
    lista->show();
    parametros().first();
    // Fixes the starting order, so that the change seen below can be put down to the title click.
    EXPECT_EQ(parametros().field(u"Código").asInteger(), 1);
    ui::GridColumn empresa = fixtures::coluna(*lista->DBGrid1, u"Empresa");
    lista->DBGrid1->onTitleClick(empresa);
    parametros().first();
    // "Frigorífico Serra Azul" comes before "Frigorífico Vale do Araguaia".
    EXPECT_EQ(parametros().field(u"Código").asInteger(), 2);

    bool aberto = false;
    // The handler runs while the dialog is up, the one moment its state can be read, and then
    // closes it with mrCancel. Testing the object name first keeps the global pointer from being
    // followed for some other form.
    screen.seam->whileModal([&](QDialog& d) {
        aberto = d.objectName() == QStringLiteral("F_ParametroDetalhe") &&
                 F_ParametroDetalhe->MainTable->state() == db::Query::State::Edit;
        return ui::mrCancel;
    });
    lista->DBGrid1->onDblClick();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(F_ParametroDetalhe, nullptr);
}

// Captures the page the dialog opens on and then page 1, each under its own name so the second
// does not replace the first.
TEST_F(ParametroTest, ScreenshotOfTheRecordDialog) {
    VORTA_SCREENSHOT_TEST();
    novo([&](Detalhe& d) {
        EXPECT_TRUE(fixtures::screenshot(d, QStringLiteral("parametro")));
        d.PageControl1->setCurrentIndex(1);
        EXPECT_TRUE(fixtures::screenshot(d, QStringLiteral("parametro-precos")));
    });
}

TEST_F(ParametroTest, ASplitShareWithoutItsPaymentFormIsRefused) {
    novo([this](Detalhe& d) {
        d.SpeedButton4->click();
        d.Q_Pagamento->field(u"PORCENTAGEM").setText(QStringLiteral("40"));
        // Posted directly and not through parcela(), which would swallow the db::Abort.
        EXPECT_THROW(d.Q_Pagamento->post(), db::Abort);
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Atenção, Forma de Pagamento é um campo necessário"));
        EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Confirmation);
        // Ends the refused row; parcela() then finds the query browsing and inserts a new one.
        d.Q_Pagamento->cancel();
        EXPECT_TRUE(parcela(d, 1, "40"));
        d.B_Grava->click();
    });
    EXPECT_EQ(sql("SELECT string_agg(concat(codigo_forma_pagamento, ':', porcentagem), ',')"
                  " FROM vorta_pec.parametro_forma_pagamento"),
              "1:40.00");
}

// Row 51 already holds company 1, which is also the company a new row proposes, so saving the
// untouched defaults is enough to collide. The user gets a readable message naming the company,
// and the dialog stays open.
TEST_F(ParametroTest, ASecondRowForACompanyIsToldNotTheConstraint) {
    sql("INSERT INTO vorta_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, codigo_empresa,"
        " unidade_compra, sequencial_especie_titulo) VALUES (51, 1, 'A', 1)");
    novo([this](Detalhe& d) {
        d.B_Grava->click();
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(
        ultimaMensagem(),
        QStringLiteral("Já existe parametros de Ordem de Compra de Gado configurado para a empresa 1."));
    EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Error);
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.parametro_ordem_compra_gado"), "1");
}

namespace {

// What the split grid does by itself (its own focus and key handling) reaches
// the database; a failure there shows the error form, never reaches Qt. The
// failure here is a lost session, which is told once and closes the forms.
struct FalhaNaGrade {
    // Used as the test's name by the generator below, so it must be unique and made of letters,
    // digits and underscores.
    const char* nome;
    // Runs while the session is still alive, for whatever the dialog must have in place
    // beforehand.
    std::function<void(Detalhe&)> prepara;
    // The action that meets the dead session.
    std::function<void(Detalhe&)> age;
};

class ParametroGradeFalha : public PurchasingTest, public ::testing::WithParamInterface<FalhaNaGrade> {};

// The session's process id is asked over the host's own connection, and that backend is then ended
// from outside, so the dialog learns of it only when the grid next needs the database.
TEST_P(ParametroGradeFalha, TheErrorFormShowsTheFailureOnceAndTheDialogCloses) {
    novo([this](Detalhe& d) {
        GetParam().prepara(d);
        // The host's session dies under the open dialog.
        sql("SELECT pg_terminate_backend(" + fixtures::exec(host.get(), "SELECT pg_backend_pid()") + ")");
        // The error form is modal and would hold up the action below, so it is answered as soon as
        // it appears.
        screen.seam->whileModal([](QDialog&) { return int(ui::mrOk); });
        GetParam().age(d);
        // The list is exact: a failure reported twice would add a third entry. It also has to hold
        // before F_Erro is used on the next line.
        ASSERT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_ParametroDetalhe", "F_Erro"}));
        EXPECT_FALSE(F_Erro->sMensagemTecnica.isEmpty());
        EXPECT_FALSE(d.isVisible());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Grade, ParametroGradeFalha,
    ::testing::Values(FalhaNaGrade{"EnteringTheEmptyGridStartsARow", [](Detalhe&) {},
                                   [](Detalhe& d) {
                                       // The event is sent straight to the grid, so the test does
                                       // not depend on the window really getting the focus.
                                       QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
                                       QApplication::sendEvent(d.DBGrid1, &entra);
                                   }},
                      FalhaNaGrade{"TheLookupKeyNamesThePaymentForm",
                                   [](Detalhe& d) {
                                       // The row and the column are set up before the session
                                       // ends, which leaves the lookup key as the first thing to
                                       // fail.
                                       d.DBGrid1Enter();
                                       d.DBGrid1->setSelectedColumn(TCF_ParametroDetalhe::ColCodigo);
                                       // The stub answers without touching the database, so the
                                       // failure comes from what the grid does with the chosen
                                       // key, not from the search.
                                       d.PesquisaGlobal5 = [](const PedidoPesquisa&) {
                                           return db::Value(std::int64_t{3});
                                       };
                                   },
                                   [](Detalhe& d) {
                                       QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
                                       QApplication::sendEvent(d.DBGrid1, &f3);
                                   }}),
    [](const ::testing::TestParamInfo<FalhaNaGrade>& caso) { return std::string(caso.param.nome); });

} // namespace
