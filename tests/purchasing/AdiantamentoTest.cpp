/*
 * Covers the advances of a cattle purchase order: the list and its totals, the checks made on
 * saving, the payee's account, the payable title made from an advance, and the receipt. Stored
 * rows come from adiantamento() and titulo(), which insert by SQL and so skip the dialog's checks,
 * while novo() opens the dialog, lets the test type and clicks save. The dialog edits the tab's
 * own dataset, Q_Adiantamento, so tests type into that. Answers to questions are queued before the
 * click that asks them, and messages are compared by their position in one growing list.
 */
#include "OrdemCompraDetalheTest.h"
#include "framework/U_Preview.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/titulo/PaginaCabecalho.h"
#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "purchasing/U_OrdemCompraAdiantamento.h"
#include "purchasing/U_RAdiantamentoRecibo.h"
#include "purchasing/ordem/AbaFinanceiro.h"
#include "runtime/U_Erro.h"

#include <QApplication>
#include <QTest>
#include <string_view>

namespace {

// Order 900 has 40 steers priced 10 @ of 300.00 (ICMS rate 12 %), a
// commitment for the ICMS advance and producer 501 is supplier 9501.
class AdiantamentoTest : public OrdemCompraDetalheTest {
protected:
    // The item is worth 40 x 10 x 300.00 = 120,000.00, and 12 % of that gives the 14,400.00
    // expected for the ICMS advance. The supplier is tied to the producer by id_entidade 501, the
    // key under which accounts are registered too.
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        sql(R"sql(
INSERT INTO vorta_ger.empenho (codigo_empenho, descricao) VALUES (3101, 'COMPRA DE BOVINOS'), (3105, 'ICMS SOBRE COMPRAS');
UPDATE vorta_pec.parametros SET empenho_adiantamento_icms = 3105, aliquota_icms_adiantamento = 12;
INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
  quantidade, peso_medio, valor_arroba) VALUES (1, 900, 1, 40, 10, 300);
INSERT INTO vorta_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, id_entidade)
  VALUES (9501, 'ANTÔNIO PECUARISTA', 'F', '12345678909', 501);
)sql");
    }
    // An advance of the order as stored.
    void adiantamento(int id, double valor, int deduz, const char* titulo = "NULL",
                      const char* tipo = "COMPRA") {
        // titulo is pasted into the statement without quotes, so it takes either a key such as
        // "70" or the word NULL; tipo is put in quotes. The bank, branch and account are the ones
        // conta() types.
        sql("INSERT INTO vorta_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, "
            "id_ordem_compra_gado,"
            " data_pagamento, valor, tipo, favorecido, codigo_banco, agencia, conta_corrente, "
            "deduz_acerto_final,"
            " sequencial_especie_titulo, codigo_empresa_local, tipo_conta, tipo_pessoa_favorecido,"
            " sequencial_titulo_pagar) VALUES (" +
            std::to_string(id) + ", 900, current_date, " + std::to_string(valor) + ", '" + tipo +
            "', 'ANTÔNIO PECUARISTA', 1, '10', '111', " + std::to_string(deduz) + ", 4, 1, 1, 'F', " +
            titulo + ")");
    }
    void titulo(int chave, bool baixado) {
        // Only data_baixa tells a settled title from an open one here; a settled title blocks the
        // deletion of its advance.
        sql("INSERT INTO vorta_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, "
            "codigo_empresa_local,"
            " codigo_fornecedor, sequencial_especie_titulo, codigo_indice, origem, valor, data_emissao,"
            " data_vencimento, data_baixa) VALUES (" +
            std::to_string(chave) + ", 1, 1, 9501, 4, 1, 'A', 100, current_date, current_date, " +
            (baixado ? "current_date" : "NULL") + ")");
    }
    // Types an advance in the dialog opened by "Incluir" and saves it.
    void novo(std::function<void(db::Query&, TF_OrdemCompraAdiantamento&)> digita) {
        // The save is clicked inside the dialog's callback, after the test has typed, so when this
        // returns the advance is either stored or refused and both dialogs are done.
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet5);
            screen.seam->whileModal([&](QDialog& f) {
                auto& a = static_cast<TF_OrdemCompraAdiantamento&>(f);
                digita(*d.financeiro().Q_Adiantamento, a);
                a.B_Grava->click();
                return ui::mrCancel;
            });
            d.financeiro().SpeedButton18->click();
        });
    }
    // Fills what an ordinary advance needs to pass the checks, so a case can spoil one field
    // afterwards. Bank "1" exists, while "0" and "999" are used as banks that do not. The payee's
    // name is not typed here, yet a case that clears it is refused, so the dialog proposes one.
    static void conta(db::Query& q, const char* banco = "1") {
        q.field(u"Valor").setText(QStringLiteral("100"));
        q.field(u"Tipo").setText(QStringLiteral("COMPRA"));
        q.field(u"SEQUENCIAL_ESPECIE_TITULO").setInteger(4);
        q.field(u"Banco").setText(QString::fromLatin1(banco));
        q.field(u"Agência").setText(QStringLiteral("10"));
        q.field(u"Conta Corrente").setText(QStringLiteral("111"));
    }
};

TEST_F(AdiantamentoTest, TheTabListsTheAdvancesWithTheirTotals) {
    adiantamento(1, 100, 1);
    adiantamento(2, 50, 0);
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        EXPECT_EQ(d.financeiro().Q_Adiantamento->recordCount(), 2);
        // 100 + 50 make the total, but only the first advance has deduz_acerto_final set, so the
        // deduction is 100.
        EXPECT_EQ(d.financeiro().DBTextValorTotal->text(), "150,00");
        EXPECT_EQ(d.financeiro().DBTextDeducao->text(), "100,00");
        EXPECT_TRUE(d.financeiro().SpeedButton7->isEnabled());
        // The tooltip follows the current advance: this one has no title, so the button creates
        // one; with a linked title it reads "Modifica Título".
        EXPECT_EQ(d.financeiro().SpeedButton7->toolTip(), "Gera Título");
    });
}

TEST_F(AdiantamentoTest, AnOrderWithoutAdvancesOffersOnlyTheAddButton) {
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        EXPECT_TRUE(d.financeiro().SpeedButton18->isEnabled());
        EXPECT_FALSE(d.financeiro().SpeedButton7->isEnabled());
        EXPECT_FALSE(d.financeiro().SpeedButton8->isEnabled());
        // Without advances the total is blank, not "0,00".
        EXPECT_TRUE(d.financeiro().DBTextValorTotal->text().isEmpty());
    });
}

// An empty list opens no blank advance to change and asks nothing about
// deleting one; leaving asks nothing and stores nothing.
TEST_F(AdiantamentoTest, AnEmptyListOpensNoBlankAdvanceAndAsksNothing) {
    const std::string antes = colunasGravadas(900);
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        ASSERT_TRUE(d.financeiro().Q_Adiantamento->isEmpty());
        // Both counts are taken with the order's dialog already open, so they include it and
        // whatever it showed; only later additions count against the buttons.
        const std::size_t formularios = screen.seam->modalForms().size();
        const std::size_t vistas = mensagens().size();
        d.financeiro().SpeedButton19->click();
        d.financeiro().SpeedButton20->click();
        // The grid's double click is a second way into the change dialog and needs the same check
        // for an empty list.
        d.financeiro().DBGrid15->onDblClick();
        EXPECT_EQ(screen.seam->modalForms().size(), formularios);
        // Leaving right after the three attempts shows that none of them put the dataset into a
        // state that counts as unsaved work.
        d.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(mensagens().size(), vistas) << "nothing asked";
    });
    EXPECT_EQ(colunasGravadas(900), antes);
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.adiantamento_compra_gado"), "0");
}

TEST_F(AdiantamentoTest, APostIsRefusedInOrder) {
    // Several cases break two rules at once to fix which one is told first. Bank "0" with a
    // settlement reports the settlement; bank "999" with a bad commitment reports the commitment;
    // an ICMS advance without an account gets the ICMS text, not the one about the missing
    // account.
    const struct {
        std::function<void()> prepara;
        std::function<void(db::Query&)> digita;
        const char* mensagem;
    } casos[] = {
        {[this] {
             // The settlement already uses 10 of advances and is not cancelled, which is what
             // locks the order's advances.
             sql("INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, valor_adiantamento, "
                 "cancelado)"
                 " VALUES (1, 900, 10, 0)");
         },
         [](db::Query& q) { conta(q, "0"); },
         "ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para incluir ou "
         "modificar "
         "Adiantamento(s)! "},
        {[] {}, [](db::Query& q) { conta(q, "999"); }, "ATENÇÃO: Banco Inexistente ou não informado! "},
        {[] {},
         [](db::Query& q) {
             conta(q);
             q.field(u"Tipo").setText(QStringLiteral("ICMS COMPRA"));
             q.field(u"Conta Corrente").clear();
         },
         "Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos corretamente! "},
        // With the unified chart a commitment must be a leaf account of the company: 3101 is not one.
        {[this] { sql("UPDATE vorta.config_vorta SET plano_contas_unificado = 1"); },
         [](db::Query& q) {
             // The unknown bank is left in on purpose: the account message must come before the
             // one about the bank.
             conta(q, "999");
             q.field(u"codigo_empenho").setInteger(3101);
         },
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
         "necessário "
         "configurá-la no cadastro de Plano de Contas! "},
        {[] {},
         [](db::Query& q) {
             conta(q);
             q.field(u"Favorecido").clear();
         },
         "ATENÇÃO: Nome do Favorecido não informado! "},
        {[] {},
         [](db::Query& q) {
             conta(q);
             q.field(u"Agência").clear();
         },
         "ATENÇÃO: Agência do Favorecido não informada! "},
        {[] {},
         [](db::Query& q) {
             conta(q);
             q.field(u"Conta Corrente").clear();
         },
         "ATENÇÃO: Conta Corrente do Favorecido não informada! "},
    };
    for (const auto& c : casos) {
        // Undoes what the settlement and unified-chart cases set up; otherwise their refusals
        // would hide the ones that follow.
        sql("DELETE FROM vorta_pec.acerto; UPDATE vorta.config_vorta SET plano_contas_unificado = 0");
        c.prepara();
        const std::size_t antes = mensagens().size();
        novo([&](db::Query& q, TF_OrdemCompraAdiantamento&) { c.digita(q); });
        // Stops here when nothing was said, since the next line reads the message at position
        // antes.
        ASSERT_GT(mensagens().size(), antes);
        // Compares the first message the save produced, which is the one that shows the order of
        // the checks; later ones are not looked at.
        EXPECT_EQ(mensagens()[antes].toStdString(), c.mensagem);
        EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.adiantamento_compra_gado"), "0");
    }
}

TEST_F(AdiantamentoTest, AnUnknownAccountIsRegisteredWithItsKindAndAccountTypeOnRequest) {
    // Accepts the offer to register the account, which is made because conta_corrente_entidade has
    // no such account for the producer.
    screen.seam->answer(ui::mrYes);
    novo([](db::Query& q, TF_OrdemCompraAdiantamento&) {
        conta(q);
        q.field(u"tipo_conta").setInteger(2);
    });
    EXPECT_EQ(mensagens().back(), "Deseja incluir no cadastro de contas correntes?");
    // The account goes under entity 501, not supplier code 9501, and takes the advance's kind and
    // its account type 2.
    EXPECT_EQ(sql("SELECT concat_ws('|', id_entidade, codigo_banco, agencia, conta, tipo, tipo_conta, ativa)"
                  "  FROM vorta_fin.conta_corrente_entidade"),
              "501|1|10|111|COMPRA|2|1");
    // deduz_acerto_final and codigo_empresa_local are typed nowhere in the test, so both 1s are
    // values the new advance starts with.
    EXPECT_EQ(sql("SELECT concat_ws('|', valor, deduz_acerto_final, tipo_conta, codigo_empresa_local)"
                  "  FROM vorta_pec.adiantamento_compra_gado"),
              "100.00|1|2|1");
}

TEST_F(AdiantamentoTest, AnInactiveRegisterAccountRefusesTheSave) {
    // Same entity, bank, branch and account as conta() types, so the save finds this row; with
    // ativa 0 it must refuse instead of offering to register the account.
    sql("INSERT INTO vorta_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, "
        "codigo_banco,"
        " agencia, conta, ativa) VALUES (1, 501, 1, '10', '111', 0)");
    novo([](db::Query& q, TF_OrdemCompraAdiantamento&) { conta(q); });
    EXPECT_EQ(mensagens().back(),
              "Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! "
              "Não pode ser utilizada, por favor verifique.");
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.adiantamento_compra_gado"), "0");
}

TEST_F(AdiantamentoTest, IcmsOfThePurchaseFillsAnEmptyAmountAndItsCommitment) {
    // An empty amount becomes 40 x 10 x 300.00 x 12 % = 14,400.00 and brings commitment 3105 with
    // it. A typed 250 stays, and then the commitment stays empty as well.
    const struct {
        const char* valor;
        const char* esperado;
        const char* empenho;
    } casos[] = {{nullptr, "14400.00", "3105"}, {"250", "250.00", ""}};
    for (const auto& c : casos) {
        // Declines registering the account, which would otherwise be on file for the second case.
        screen.seam->answer(ui::mrNo);
        novo([&](db::Query& q, TF_OrdemCompraAdiantamento& a) {
            conta(q);
            if (c.valor)
                q.field(u"Valor").setText(QString::fromLatin1(c.valor));
            else
                q.field(u"Valor").clear();
            // Set after conta(), which writes COMPRA into the same field. The exit handler is then
            // called by hand, as no focus moves.
            q.field(u"Tipo").setText(QStringLiteral("ICMS COMPRA"));
            a.DBComboBox1Exit();
        });
        // concat_ws leaves out nulls together with their separator, so the coalesce is needed to
        // get "250.00|" for an advance without a commitment.
        EXPECT_EQ(sql("SELECT concat_ws('|', valor, coalesce(CAST(codigo_empenho AS varchar), ''))"
                      "  FROM vorta_pec.adiantamento_compra_gado"),
                  std::string(c.esperado) + "|" + c.empenho);
        // Clears the stored advance, because the query above expects a single row.
        sql("DELETE FROM vorta_pec.adiantamento_compra_gado");
    }
}

TEST_F(AdiantamentoTest, AnAdvanceWithASettledTitleCannotBeDeleted) {
    titulo(70, true);
    titulo(71, false);
    adiantamento(1, 100, 1, "70");
    adiantamento(2, 100, 1, "71");
    // The first turn tries advance 1, whose title is settled, and the second advance 2, whose
    // title is open. Both confirmations are answered Yes, so only the title makes the difference.
    for (int i = 0; i < 2; ++i) {
        screen.seam->answer(ui::mrYes);
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet5);
            // The delete button works on the current record, so the advance has to be located
            // first.
            d.financeiro().Q_Adiantamento->locate(QStringLiteral("id_adiantamento_compra_gado"), {i + 1});
            d.financeiro().SpeedButton20->click();
        });
    }
    // Position 0 holds the confirmation for advance 1 and position 1 the refusal that follows it.
    EXPECT_EQ(mensagens()[1],
              "Este adiantamento não pode ser excluído, pois está vinculado a um Título a Pagar "
              "Baixado(Liquidado).\rTitulo a Pagar Chave: 70");
    EXPECT_EQ(sql("SELECT string_agg(CAST(id_adiantamento_compra_gado AS varchar), ',')"
                  "  FROM vorta_pec.adiantamento_compra_gado"),
              "1");
    // Deleting advance 2 removes the advance alone; its title 71 remains, so both titles are still
    // there.
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_fin.titulo_pagar"), "2");
}

TEST_F(AdiantamentoTest, ATitleKindTheUserMayNotUseIsRefusedBeforeAnyForm) {
    adiantamento(1, 100, 1);
    // Kind 4 is the one adiantamento() stores, so this takes away the user's right to the very
    // kind the title would have.
    sql("DELETE FROM vorta_fin.especie_titulo_usuario WHERE id_especie_titulo = 4");
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        d.financeiro().SpeedButton7->click();
    });
    EXPECT_EQ(ultimaMensagem(), "Espécie de Título não permitida para o usuário! Por favor, verifique!");
    // The one form is the order itself, so the check came before the title dialog was opened.
    EXPECT_EQ(screen.seam->modalForms().size(), 1u);
}

TEST_F(AdiantamentoTest, TheGeneratedTitleIsFilledAndLinkedOnlyOnceSaved) {
    titulo(1, false); // a title that must never be linked by mistake
    // Moves the key sequence well past title 1, so the new title's key cannot be mistaken for that
    // of the existing one.
    sql("SELECT setval('vorta_fin.sq_titulo_pagar', 500)");
    adiantamento(5, 1234.5, 1);
    std::string chave;
    // The first pass leaves the title unsaved and the second stores it. Both run on the same
    // advance, so the second also shows that the abandoned attempt left no link.
    for (bool salva : {false, true}) {
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet5);
            screen.seam->whileModal([&](QDialog& f) {
                EXPECT_EQ(f.objectName(), "F_Titulo_Pagar_Detalhe");
                // The title dialog edits the dataset of F_Titulo_Pagar. It holds a single record,
                // the new title, so title 1 is not among the rows that could be linked.
                db::Query& t = *F_Titulo_Pagar->Q_TituloPagar;
                EXPECT_EQ(t.recordCount(), 1);
                EXPECT_EQ(t.field(u"ORIGEM").asText(), "A");
                EXPECT_EQ(t.field(u"COMPRA_GADO_APROVADA").asInteger(), 0);
                // The title is numbered after the order, 900, and made out to supplier 9501, found
                // through the order's producer.
                EXPECT_EQ(t.field(u"NUMERO_TITULO").asText(), "900");
                EXPECT_EQ(t.field(u"CODIGO_FORNECEDOR").asInteger(), 9501);
                EXPECT_EQ(t.field(u"DATA_VENCIMENTO").asDateTime().date(), QDate::currentDate());
                EXPECT_EQ(t.field(u"VALOR").asFloat(), 1234.5);
                EXPECT_FALSE(F_Titulo_Pagar_Detalhe->Cabecalho->RG_Origem->isEnabled());
                // The row is written by SQL under the key the pending title already has, in place
                // of a click on save. The dialog returns mrCancel in both passes, so the link has
                // to depend on the title being in the database and not on the dialog's result.
                if (salva)
                    sql("INSERT INTO vorta_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa,"
                        " codigo_empresa_local, sequencial_especie_titulo, codigo_indice, origem, valor)"
                        " VALUES (" +
                        t.field(u"SEQUENCIAL_TITULO_PAGAR").asText().toStdString() +
                        ", 1, 1, 4, 1, 'A', 1234.5)");
                chave = t.field(u"SEQUENCIAL_TITULO_PAGAR").asText().toStdString();
                return ui::mrCancel;
            });
            d.financeiro().SpeedButton7->click();
            // Checked before the order is closed: the button has to change as soon as the link is
            // made, without reopening the order.
            EXPECT_EQ(d.financeiro().SpeedButton7->toolTip(), salva ? "Modifica Título" : "Gera Título");
        });
        EXPECT_EQ(sql("SELECT coalesce(CAST(sequencial_titulo_pagar AS varchar), '-')"
                      "  FROM vorta_pec.adiantamento_compra_gado"),
                  salva ? chave : "-");
    }
}

// "Gera Título" for a kind whose titles must be distributed: "Grava" tells
// what to do and keeps the title on screen, unsaved; "Sair" with "Não"
// leaves, nothing stored, the advance without a title.
TEST_F(AdiantamentoTest, GeneratingATitleThatMustBeDistributedEndsWithAMessageNeverATrap) {
    // Makes a cost distribution compulsory for this kind, so a title whose distribution is still
    // 0,00 cannot be saved.
    sql("UPDATE vorta_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 1 WHERE codigo_especie = "
        "'ADT'");
    adiantamento(5, 1234.5, 1);
    const auto titulos = [this] { return sql("SELECT count(*) FROM vorta_fin.titulo_pagar"); };
    const std::string antes = titulos();
    // Proves that the callback ran; if the title dialog never opened, the checks inside it would
    // be skipped without a failure.
    bool mostrou = false;
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        screen.seam->whileModal([&](QDialog& f) {
            mostrou = true;
            TF_Titulo_Pagar_Detalhe& t = *F_Titulo_Pagar_Detalhe;
            t.B_Grava->click();
            EXPECT_EQ(
                ultimaMensagem(),
                "O total do rateio custo ( 0,00 ) não confere com o \nvalor do título ( 1.234,50 ) !\n"
                "Ajuste a aba \"Distribuição Financeira\" até o total distribuído ser igual ao valor do "
                "título.");
            EXPECT_TRUE(f.isVisible()) << "the title stays to be distributed";
            // Checked while the dialog is still open, so the refused save has to have written
            // nothing at all, not merely been undone on leaving.
            EXPECT_EQ(titulos(), antes);
            screen.seam->answer(ui::mrNo);
            t.B_Sair->click();
            EXPECT_FALSE(f.isVisible()) << "the dialog could not be left";
            // The queued No was used up, which shows that leaving did ask its question.
            EXPECT_EQ(screen.seam->unusedAnswers(), 0u);
            return ui::mrCancel;
        });
        d.financeiro().SpeedButton7->click();
        EXPECT_EQ(d.financeiro().SpeedButton7->toolTip(), "Gera Título");
    });
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(titulos(), antes);
    EXPECT_EQ(sql("SELECT coalesce(CAST(sequencial_titulo_pagar AS varchar), '-')"
                  "  FROM vorta_pec.adiantamento_compra_gado"),
              "-");
}

// The advance's payee as a payment modality's payee takes it: check digits,
// branch and account as banks write them, a document of the person type
// chosen, a digit too long for its column named by its caption. Each is
// refused at its field with the value kept; "Não" leaves and nothing is
// stored.
TEST_F(AdiantamentoTest, ThePayeeIsCheckedAsTheModalitysPayeeIs) {
    // controle is the object name of the edit box to type into and pessoa the person type to
    // choose first. A document is judged by its number of digits: 11 belong to a natural person
    // (F) and 14 to a legal entity (J), so each document case pairs one with the other type.
    const struct {
        const char* nome;
        const char* controle;
        const char* valor;
        const char* pessoa; // "" keeps the default
        QString mensagem;
    } casos[] = {
        {"account check digit with a quote", "DBEdit8", "';", "",
         QStringLiteral(
             "Atenção! O campo \"Dígito\" da Conta aceita só algarismos ou a letra do dígito verificador "
             "(como X): informe \"';\" sem pontos, traço ou espaços.")},
        {"account check digit of dashes", "DBEdit8", "--", "",
         QStringLiteral(
             "Atenção! O campo \"Dígito\" da Conta aceita só algarismos ou a letra do dígito verificador "
             "(como X): informe \"--\" sem pontos, traço ou espaços.")},
        {"branch check digit with a quote", "DBEdit6", "';", "",
         QStringLiteral("Atenção! O campo \"Dígito\" da Agência aceita só algarismos ou a letra do dígito "
                        "verificador (como X): informe \"';\" sem pontos, traço ou espaços.")},
        {"account with letters", "DBEdit7", "12a-4", "",
         QStringLiteral(
             "Atenção! O campo \"Conta\" aceita só algarismos: informe \"12a-4\" sem letras, pontos ou "
             "traço, e o dígito verificador no campo \"Dígito\".")},
        {"CPF of a legal entity", "DBEdit10", "529.982.247-25", "J",
         QStringLiteral(
             "Atenção! O campo \"CNPJ/CPF\" do favorecido tem 11 algarismos, de pessoa física, e o Tipo "
             "Favorecido é Jurídica: corrija o documento ou escolha Física.")},
        {"CNPJ of a natural person", "DBEdit10", "04.252.011/0001-10", "F",
         QStringLiteral(
             "Atenção! O campo \"CNPJ/CPF\" do favorecido tem 14 algarismos, de pessoa jurídica, e o "
             "Tipo Favorecido é Física: corrija o documento ou escolha Jurídica.")},
        {"account check digit too long", "DBEdit8", "123", "",
         QStringLiteral("Texto maior que o tamanho permitido para o campo \"Dígito da Conta\" (máximo de 2 "
                        "caracteres): \"123\".")},
    };
    // Takes whole rows of the three tables a save can touch: advances, registered accounts and
    // suppliers. Comparing this text before and after catches a change in any column; an empty
    // table gives an empty string instead of null.
    const auto gravado = [this] {
        return sql("SELECT coalesce(string_agg(row_to_json(a)::text, '|'), '') FROM "
                   "vorta_pec.adiantamento_compra_gado a") +
               sql("SELECT coalesce(string_agg(row_to_json(c)::text, '|'), '') FROM "
                   "vorta_fin.conta_corrente_entidade c") +
               sql("SELECT coalesce(string_agg(row_to_json(f)::text, '|'), '') FROM vorta_mat.fornecedor f");
    };
    const std::string antes = gravado();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        bool fechou = false;
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet5);
            screen.seam->whileModal([&](QDialog& f) {
                // Qt reports a focus widget only for the active window, and the focus check below
                // depends on it.
                QApplication::setActiveWindow(&f);
                auto& a = static_cast<TF_OrdemCompraAdiantamento&>(f);
                conta(*d.financeiro().Q_Adiantamento);
                // The person type is chosen before the document is typed, so the two already
                // disagree when the document is checked. Button 0 is the legal entity and button 1
                // the natural person.
                if (*c.pessoa)
                    a.rdgTipoFavorecido->button(std::string_view(c.pessoa) == "J" ? 0 : 1)->click();
                auto* campo = a.findChild<ui::DBEdit*>(QString::fromLatin1(c.controle));
                EXPECT_TRUE(campo);
                // ASSERT_TRUE cannot be used here because it returns without a value and this
                // callback must return one, so the null case is left by hand.
                if (!campo)
                    return ui::mrCancel;
                const std::size_t vistas = mensagens().size();
                campo->setFocus();
                campo->selectAll();
                // Sent as key presses and not set on the field, so that leaving the box runs its
                // own checks. The old text is selected first and is replaced.
                QTest::keyClicks(campo, QString::fromUtf8(c.valor));
                QTest::keyClick(campo, Qt::Key_Tab);
                // Some values are refused as soon as Tab leaves the box, others only on saving.
                // Save is clicked only if nothing was said yet, so the first new message is the
                // one under test either way.
                if (mensagens().size() == vistas)
                    a.B_Grava->click();
                const std::vector<QString> todas = mensagens();
                EXPECT_GT(todas.size(), vistas);
                if (todas.size() > vistas) {
                    EXPECT_EQ(todas[vistas], c.mensagem);
                }
                // The focus has to return to the offending box although Tab had moved it on, with
                // the text as typed, so the user can correct it.
                EXPECT_EQ(QApplication::focusWidget(), campo);
                EXPECT_EQ(campo->text(), QString::fromUtf8(c.valor)) << "the value stays";
                EXPECT_TRUE(a.isVisible());
                EXPECT_EQ(gravado(), antes);
                // Clears leftovers so that the answers queued next meet the questions asked on
                // leaving, in that order.
                screen.seam->dropUnusedAnswers();
                // A value refused at its field is told again as the dialog is left.
                if (mensagens().size() > vistas && todas[vistas].startsWith(u"Texto maior"))
                    screen.seam->answer(ui::mrOk);
                screen.seam->answer(ui::mrNo);
                a.B_Sair->click();
                screen.seam->dropUnusedAnswers();
                // Noted inside the callback, before its mrCancel ends the dialog, so only a dialog
                // that B_Sair itself closed counts.
                fechou = !a.isVisible();
                return ui::mrCancel;
            });
            d.financeiro().SpeedButton18->click();
        });
        EXPECT_TRUE(fechou) << "\"Não\" leaves";
        // Checked again after both dialogs have closed, because leaving the order could store the
        // row as well.
        EXPECT_EQ(gravado(), antes) << "nothing is stored";
    }
    // As a bank writes them, the advance is stored.
    screen.seam->answer(ui::mrNo); // not in the register of accounts
    // The counterpart of the refusals: a letter as the branch digit, a number as the account digit
    // and an 11-digit document for a natural person pass together.
    novo([](db::Query& q, TF_OrdemCompraAdiantamento&) {
        conta(q);
        q.field(u"digito_agencia").setText(QStringLiteral("X"));
        q.field(u"digito_conta_corrente").setText(QStringLiteral("7"));
        q.field(u"tipo_pessoa_favorecido").setText(QStringLiteral("F"));
        q.field(u"cnpj_cpf_favorecido").setText(QStringLiteral("529.982.247-25"));
    });
    // The document is stored with its dots and dash, exactly as typed.
    EXPECT_EQ(sql("SELECT concat_ws('|', digito_agencia, digito_conta_corrente, tipo_pessoa_favorecido,"
                  " cnpj_cpf_favorecido) FROM vorta_pec.adiantamento_compra_gado"),
              "X|7|F|529.982.247-25");
}

TEST_F(AdiantamentoTest, ATitleTheUserMayNotSeeCannotBeModified) {
    // The title is open, so the refusal below can come only from the missing right to its kind and
    // not from a settlement.
    titulo(70, false);
    adiantamento(1, 100, 1, "70");
    sql("DELETE FROM vorta_fin.especie_titulo_usuario WHERE id_especie_titulo = 4");
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        EXPECT_EQ(d.financeiro().SpeedButton7->toolTip(), "Modifica Título");
        // With a title already linked the button takes the modify path, which has its own message,
        // different from the one given when a title is to be created.
        d.financeiro().SpeedButton7->click();
    });
    EXPECT_EQ(ultimaMensagem(), "Usuário não possui direitos para alterar este vencimento !");
}

TEST_F(AdiantamentoTest, TheReceiptPrintsTwoCopiesWithTheAmountInWords) {
    adiantamento(1, 1200.5, 1);
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        screen.seam->whileModal([&](QDialog& f) {
            EXPECT_EQ(f.objectName(), "F_Preview");
            return ui::mrCancel;
        });
        // The click only proves that the preview opens; the report is built again below, where its
        // text can be read.
        d.financeiro().SpeedButton8->click();
        TF_RAdiantamentoRecibo recibo(d);
        // The company query needs its parameter before it is opened, and Prepara() runs on the
        // open data.
        recibo.Q_Empresa->param(u"CODIGO_EMPRESA").setInteger(1);
        recibo.Q_Empresa->open();
        recibo.Prepara();
        const QStringList textos = recibo.ppReport1->generate().pages.at(0).texts();
        EXPECT_EQ(recibo.ppReport1->generate().pageCount(), 1);
        EXPECT_TRUE(textos.contains(QStringLiteral("1ª Via")));
        EXPECT_TRUE(textos.contains(QStringLiteral("2ª Via")));
        EXPECT_TRUE(textos.contains(QStringLiteral("Cópia")));
        const QString todos = textos.join(QLatin1Char(' '));
        // 1,200.50 is written out in words once on each copy. A count of 2 on the first page, with
        // a page count of 1, shows both copies share a single sheet.
        EXPECT_EQ(todos.count(QStringLiteral("(MIL E DUZENTOS REAIS E CINQUENTA CENTAVOS)")), 2)
            << todos.toStdString();
    });
}

} // namespace

namespace {

TEST_F(AdiantamentoTest, TheSuppliersAccountChangesOnlyWithTheSavedAdvance) {
    // The refused save runs first, while the supplier still has no bank or branch, so "|" shows
    // that nothing reached it. The second save, the same but without a settlement in the way, must
    // bring in both values.
    const struct {
        bool refusada;
        const char* esperado;
    } casos[] = {{true, "|"}, {false, "237|3310"}};
    for (const auto& c : casos) {
        // Removes the settlement of the refused case, which would refuse the second one too.
        sql("DELETE FROM vorta_pec.acerto");
        if (c.refusada)
            sql("INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, valor_adiantamento, "
                "cancelado)"
                " VALUES (1, 900, 10, 0)");
        // Declines registering the account, which is a separate matter from updating the supplier.
        screen.seam->answer(ui::mrNo);
        novo([](db::Query& q, TF_OrdemCompraAdiantamento& a) {
            conta(q, "237");
            q.field(u"Agência").setText(QStringLiteral("3310"));
            // Ticking the box is what asks for the supplier's bank details to be updated; it must
            // take effect only together with the stored advance.
            a.chkAtualizaFornecedor->setChecked(true);
        });
        // The coalesce keeps both places, so a supplier without bank details reads "|" and not an
        // empty string.
        EXPECT_EQ(sql("SELECT concat_ws('|', coalesce(CAST(codigo_banco AS varchar), ''),"
                      " coalesce(CAST(codigo_agencia AS varchar), '')) FROM vorta_mat.fornecedor"
                      " WHERE codigo_fornecedor = 9501"),
                  c.esperado);
    }
}

} // namespace

namespace {

// Two buyers change advance 1 of order 900: the other one stores a new
// amount first. This one's payee change would put the old amount back: it
// is refused with the rows-changed message, the dialog keeps the typed payee
// and nothing is written; reopened, the same change saves over the amount.
TEST_F(AdiantamentoTest, AnAdvanceSaveOverAnotherBuyersSavedChangeIsRefusedAndKeepsWhatWasTyped) {
    adiantamento(1, 100, 1);
    // A second connection plays the other buyer, so the change comes from outside the session the
    // dialogs work in.
    const auto outra = testDb.connect();
    const auto gravado = [this] {
        // The cast drops the decimals, so 150.00 reads as 150.
        return sql("SELECT concat_ws('|', valor::numeric(10,0), favorecido)"
                   " FROM vorta_pec.adiantamento_compra_gado WHERE id_adiantamento_compra_gado = 1");
    };
    // Opens advance 1 in the change dialog and hands over both the order and the advance. It does
    // not save, so each use decides when B_Grava is clicked.
    const auto altera1 =
        [&](const std::function<void(TF_OrdemCompraDetalhe&, TF_OrdemCompraAdiantamento&)>& f) {
            altera(900, [&](TF_OrdemCompraDetalhe& d) {
                d.PageControl2->setCurrentWidget(d.TabSheet5);
                ASSERT_TRUE(d.financeiro().Q_Adiantamento->locate(
                    QStringLiteral("id_adiantamento_compra_gado"), {1}));
                screen.seam->whileModal([&](QDialog& dialogo) {
                    f(d, static_cast<TF_OrdemCompraAdiantamento&>(dialogo));
                    return ui::mrCancel;
                });
                d.financeiro().SpeedButton19->click();
            });
        };
    screen.seam->answer(ui::mrNo);
    altera1([&](TF_OrdemCompraDetalhe& d, TF_OrdemCompraAdiantamento& a) {
        // Runs after the dialog has read the row with 100, so what it holds is out of date by the
        // time it saves. Done before opening, the dialog would simply have read 150 and no
        // conflict would arise.
        fixtures::exec(outra.get(), "UPDATE vorta_pec.adiantamento_compra_gado SET valor = 150"
                                    " WHERE id_adiantamento_compra_gado = 1");
        d.financeiro().Q_Adiantamento->field(u"Favorecido").setText(QStringLiteral("JOÃO PECUARISTA"));
        a.B_Grava->click();
        EXPECT_EQ(erros(), 1);
        // Stops the callback when the error form was not created, since its text is read next.
        ASSERT_NE(F_Erro, nullptr);
        EXPECT_EQ(F_Erro->sMensagemTecnica.toStdString(),
                  "Falha na gravação: o registro não foi encontrado ou foi alterado por outro usuário.");
        EXPECT_TRUE(a.isVisible());
        // The typed payee is still in the dataset although the row in the database, checked below,
        // has the old one.
        EXPECT_EQ(d.financeiro().Q_Adiantamento->field(u"Favorecido").asText(),
                  QStringLiteral("JOÃO PECUARISTA"));
        EXPECT_EQ(gravado(), "150|ANTÔNIO PECUARISTA");
    });
    // Checked again with the dialogs gone: leaving must not write the refused change either.
    EXPECT_EQ(gravado(), "150|ANTÔNIO PECUARISTA");
    // Closes the orders' dataset so the next opening reads from the database instead of going on
    // with the old rows.
    ordens().close();
    screen.seam->answer(ui::mrNo);
    altera1([&](TF_OrdemCompraDetalhe& d, TF_OrdemCompraAdiantamento& a) {
        // The reopened dialog starts from the other buyer's amount, so saving the payee now leaves
        // 150 in place.
        EXPECT_EQ(d.financeiro().Q_Adiantamento->field(u"Valor").asDecimal(), db::Decimal(150));
        d.financeiro().Q_Adiantamento->field(u"Favorecido").setText(QStringLiteral("JOÃO PECUARISTA"));
        a.B_Grava->click();
    });
    EXPECT_EQ(gravado(), "150|JOÃO PECUARISTA");
    // Still the one error of the first attempt, so the second save went through without a
    // conflict.
    EXPECT_EQ(erros(), 1);
}

} // namespace

namespace {

// A payment date left empty or a negative amount is refused at its field,
// whose caption the message names; the dialog still closes and the stored
// advance is as it was.
TEST_F(AdiantamentoTest, AnEmptyPaymentDateOrANegativeAmountIsRefusedAtItsField) {
    adiantamento(1, 100, 1);
    const auto guardado = [this] {
        // Whole rows as text, so a change in any column shows; advance 1 is present throughout, so
        // there is no empty result to cover.
        return sql("SELECT string_agg(row_to_json(a)::text, '|') FROM vorta_pec.adiantamento_compra_gado a");
    };
    const std::string antes = guardado();
    // campo is the object name of the control that must hold the focus after the refusal.
    const struct {
        const char* nome;
        std::function<void(db::Query&)> digita;
        QString mensagem;
        const char* campo;
    } casos[] = {
        {"empty payment date", [](db::Query& q) { q.field(u"Data Pagamento").clear(); },
         QStringLiteral("Atenção! O campo \"Data Pagamento\" não foi informado."), "cxDBDateEdit1"},
        {"negative amount", [](db::Query& q) { q.field(u"Valor").setText(QStringLiteral("-5")); },
         QStringLiteral("Atenção! O campo \"Valor\" não aceita valor negativo."), "DBEdit1"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Starts every case from freshly read data, not from what the previous one typed.
        ordens().close();
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet5);
            ASSERT_TRUE(
                d.financeiro().Q_Adiantamento->locate(QStringLiteral("id_adiantamento_compra_gado"), {1}));
            screen.seam->whileModal([&](QDialog& dialogo) {
                auto& a = static_cast<TF_OrdemCompraAdiantamento&>(dialogo);
                // Written straight to the dataset, so no control is left and the refusal comes
                // from the save itself.
                caso.digita(*d.financeiro().Q_Adiantamento);
                const std::size_t mostradas = mensagens().size();
                a.B_Grava->click();
                // Exactly one message: the save stops at the first refusal and does not go on to
                // other checks or to the question about the account.
                EXPECT_EQ(mensagens().size(), mostradas + 1);
                EXPECT_EQ(ultimaMensagem(), caso.mensagem);
                EXPECT_TRUE(a.isVisible());
                // Asks the dialog, not the application, for its focus widget, which works without
                // making the window active; with none, the empty name fails the comparison.
                EXPECT_EQ(a.focusWidget() ? a.focusWidget()->objectName().toStdString() : "", caso.campo);
                EXPECT_EQ(guardado(), antes);
                // Leaving drops what was typed.
                screen.seam->answer(ui::mrNo);
                a.B_Sair->click();
                EXPECT_FALSE(a.isVisible());
                screen.seam->dropUnusedAnswers();
                return ui::mrCancel;
            });
            d.financeiro().SpeedButton19->click();
        });
        // Compared once more after the order has closed, so a late write of the abandoned values
        // would be noticed.
        EXPECT_EQ(guardado(), antes);
    }
    // Both refusals are ordinary messages to the user; the error form must not have appeared.
    EXPECT_EQ(erros(), 0);
}

} // namespace
