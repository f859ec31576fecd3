/*
 * Exercises the payee bank accounts of a purchase order through the order detail form and its
 * account dialog, then checks the stored rows and the messages shown. Most tests go through
 * inclui, which opens order 900, fills the query the form and the dialog share, saves and records
 * how many lines remain. Three tables have to agree: the order's links in acerto_conta_bancaria,
 * the register in conta_corrente_entidade and the supplier's own account in fornecedor. Dialog
 * handlers and message answers are set on the screen seam before the click that needs them, since
 * the click runs them. The last test leaves the dialog aside and saves the query in its own
 * transactions against a second session.
 */
#include "OrdemCompraDetalheTest.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "purchasing/U_OrdemCompraContaFavorecido.h"
#include "purchasing/ordem/AbaFinanceiro.h"

namespace {

// Producer 501 is a supplier too (supplier 9501 with an old account); order
// 900 shows its payee accounts.
class ContaFavorecidoTest : public OrdemCompraDetalheTest {
protected:
    // The base load runs first because an UPDATE changes only rows that already exist.
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET conta_bancaria_favorecido = 1");
        // The supplier is tied to the producer by id_entidade 501. Its starting account, 1 / 100 /
        // 999, is one no test types, so any overwrite of it shows.
        sql("INSERT INTO vorta_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, "
            "id_entidade,"
            " codigo_banco, codigo_agencia, conta_corrente_fornecedor) VALUES (9501, 'ANTÔNIO PECUARISTA', "
            "'F',"
            " '12345678909', 501, 1, 100, '999')");
    }
    // The arguments ativa and cnpj go into the statement as raw SQL so that a caller can pass
    // NULL; a text value must therefore bring its own quotes, as "'OLD'" does. The branch and the
    // account are quoted here.
    void registro(int id, int entidade, int banco, const char* agencia, const char* conta, const char* ativa,
                  const char* cnpj = "NULL") {
        sql("INSERT INTO vorta_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, "
            "codigo_banco,"
            " agencia, conta, ativa, cnpj_cpf_favorecido) VALUES (" +
            std::to_string(id) + ", " + std::to_string(entidade) + ", " + std::to_string(banco) + ", '" +
            agencia + "', '" + conta + "', " + ativa + ", " + cnpj + ")");
    }
    // Adds a line through the dialog, typing the account, then saving.
    void inclui(const QString& banco, const QString& agencia, const QString& conta, const QString& cnpj,
                std::function<void(TF_OrdemCompraContaFavorecido&)> depois = {}) {
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            // Set before the click on the new-account button, because that click opens the dialog
            // and returns only once this handler has ended.
            screen.seam->whileModal([&](QDialog& f) {
                auto& c = static_cast<TF_OrdemCompraContaFavorecido&>(f);
                // The values go straight into the dataset, without moving focus between controls,
                // so a test of a control's exit handler has to call it itself.
                db::Query& q = *d.financeiro().Q_AcertoContasBancarias;
                q.field(u"CODIGO_BANCO").setText(banco);
                q.field(u"agencia").setText(agencia);
                q.field(u"conta").setText(conta);
                // The digit 7 and the account type 2 are the same for every caller; checks on the
                // register and the supplier expect them back.
                q.field(u"digito_conta").setText(QStringLiteral("7"));
                q.field(u"TIPO_CONTA").setInteger(2);
                q.field(u"CNPJ_CPF_FAVORECIDO").setText(cnpj);
                c.B_Grava->click();
                // Runs after the save click but before the dialog closes, so a test can look at
                // what a refused save left on screen.
                if (depois)
                    depois(c);
                // Cancel is returned whether or not the save went through. An accepted line has
                // already been written and survives it, leaving a count of 1; a refused one is
                // dropped, leaving 0.
                return ui::mrCancel;
            });
            d.financeiro().btn_NovoContaBancaria->click();
            // Counted once the dialog has closed and while the detail form still has its query
            // open.
            linhas = d.financeiro().Q_AcertoContasBancarias->recordCount();
        });
    }
    // No record count is negative, so -1 shows that inclui never reached its count.
    int linhas = -1;
};

// Only 111 is refused: it is inactive and belongs to entity 501. Account 333 is inactive too but
// belongs to 504, 222 has a NULL flag, which does not count as inactive, and 555 is not in the
// register at all.
TEST_F(ContaFavorecidoTest, AnInactiveAccountIsRefusedOnlyForItsOwnEntity) {
    registro(1, 501, 1, "10", "111", "0");
    registro(2, 501, 1, "10", "222", "NULL");
    registro(3, 504, 1, "10", "333", "0");
    registro(4, 501, 1, "10", "444", "1");
    const struct {
        const char* conta;
        bool valida;
    } casos[] = {{"111", false}, {"222", true}, {"333", true}, {"444", true}, {"555", true}};
    // The check is called directly on the open form, so no dialog or message takes part.
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        for (const auto& c : casos)
            EXPECT_EQ(d.financeiro().ValidaContaFavorecido({501}, {1}, QStringLiteral("10"),
                                                           QString::fromLatin1(c.conta)),
                      c.valida)
                << c.conta;
    });
}

TEST_F(ContaFavorecidoTest, ANewAccountIsRegisteredLinkedAndBecomesTheSuppliersAccount) {
    inclui("237", "3310", "118832", "");
    EXPECT_EQ(linhas, 1);
    // The join starts at the order's link, so it proves that the order points at the very row
    // registered. concat_ws skips NULLs, so an unset tipo is turned into '-' to keep its place in
    // the string. The name is never typed by inclui.
    EXPECT_EQ(sql("SELECT concat_ws('|', c.id_entidade, c.codigo_banco, c.agencia, c.conta, c.digito_conta,"
                  " c.ativa, coalesce(c.tipo, '-'), c.tipo_conta, c.nome, c.tipo_pessoa_favorecido)"
                  "  FROM vorta_pec.acerto_conta_bancaria a JOIN vorta_fin.conta_corrente_entidade c"
                  "    ON c.id_conta_corrente_entidade = a.id_conta_corrente_entidade"
                  " WHERE a.id_ordem_compra_gado = 900"),
              "501|237|3310|118832|7|1|-|2|ANTÔNIO PECUARISTA|J");
    // The supplier held 1 / 100 / 999 before, so all of these values come from the dialog's save.
    EXPECT_EQ(
        sql("SELECT concat_ws('|', codigo_banco, codigo_agencia, conta_corrente_fornecedor,"
            " digito_conta_corrente, tipo_conta) FROM vorta_mat.fornecedor WHERE codigo_fornecedor = 9501"),
        "237|3310|118832|7|2");
}

TEST_F(ContaFavorecidoTest, AnExistingAccountIsLinkedAndItsDocumentOverwrittenOnlyWhenGiven) {
    const struct {
        const char* cnpj;
        const char* esperado;
    } casos[] = {{"", "OLD"}, {"99.888.777/0001-66", "99.888.777/0001-66"}};
    for (const auto& c : casos) {
        // The links are removed before the register rows they point at, so each case starts with
        // account 7 alone.
        sql("DELETE FROM vorta_pec.acerto_conta_bancaria");
        sql("DELETE FROM vorta_fin.conta_corrente_entidade");
        registro(7, 501, 341, "55", "8080", "1", "'OLD'");
        inclui("341", "55", "8080", QString::fromUtf8(c.cnpj));
        // The result 7|1 says that the order is linked to the existing account 7 and the register
        // still has a single row. An empty document leaves 'OLD' in place; a given one replaces it
        // as typed.
        EXPECT_EQ(sql("SELECT concat_ws('|', id_conta_corrente_entidade, (SELECT count(*) FROM"
                      " vorta_fin.conta_corrente_entidade), cnpj_cpf_favorecido) FROM "
                      "vorta_pec.acerto_conta_bancaria a"
                      " JOIN vorta_fin.conta_corrente_entidade USING (id_conta_corrente_entidade)"),
                  std::string("7|1|") + c.esperado);
    }
}

TEST_F(ContaFavorecidoTest, AnInactiveOwnAccountIsRefusedAndTheDialogKeepsTheLine) {
    registro(1, 501, 1, "10", "111", "0");
    bool aberta = false;
    inclui("1", "10", "111", "", [&](TF_OrdemCompraContaFavorecido& c) {
        // Read right after the refused save: the form's global pointer still names this dialog, so
        // the refusal did not close it.
        aberta = c.findChild<QWidget*>() && F_OrdemCompraContaFavorecido == &c;
    });
    EXPECT_TRUE(aberta);
    EXPECT_EQ(ultimaMensagem(),
              "Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! "
              "Não pode ser utilizada, por favor verifique.");
    // The refused line is gone after the handler's cancel, and nothing had been linked.
    EXPECT_EQ(linhas, 0);
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.acerto_conta_bancaria"), "0");
}

TEST_F(ContaFavorecidoTest, BankZeroIsRefusedOnLeavingAndOnSaving) {
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        screen.seam->whileModal([&](QDialog& f) {
            auto& c = static_cast<TF_OrdemCompraContaFavorecido&>(f);
            d.financeiro().Q_AcertoContasBancarias->field(u"CODIGO_BANCO").setInteger(0);
            // Called by hand, since setting the field does not leave the control. It gives the
            // first of the two expected messages; the save click gives the second.
            c.DBEdit3Exit();
            // Branch and account are filled so that the bank is what the save has left to refuse.
            d.financeiro().Q_AcertoContasBancarias->field(u"agencia").setText(QStringLiteral("1"));
            d.financeiro().Q_AcertoContasBancarias->field(u"conta").setText(QStringLiteral("2"));
            c.B_Grava->click();
            return ui::mrCancel;
        });
        d.financeiro().btn_NovoContaBancaria->click();
    });
    EXPECT_EQ(mensagens(), (std::vector<QString>{"Este Banco não existe!",
                                                 "ATENÇÃO: Banco Inexistente ou não informado! "}));
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_fin.conta_corrente_entidade"), "0");
}

TEST_F(ContaFavorecidoTest, DeletingALineKeepsTheRegisterAccount) {
    registro(7, 501, 341, "55", "8080", "1");
    // Links order 900 to register account 7 without going through the dialog.
    sql("INSERT INTO vorta_pec.acerto_conta_bancaria VALUES (1, 900, 7)");
    // Answers the confirmation that the delete button asks for.
    screen.seam->answer(ui::mrYes);
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_EQ(d.financeiro().Q_AcertoContasBancarias->recordCount(), 1);
        // The link row stores no name; the payee's name is reached through the account's entity.
        EXPECT_EQ(d.financeiro().Q_AcertoContasBancarias->field(u"favorecido").asText(),
                  "ANTÔNIO PECUARISTA");
        d.financeiro().btn_ExcluiContaBancaria->click();
    });
    EXPECT_EQ(mensagens().front(), "Deseja reamlmente excluir a conta bancária do favorecido selecionada?");
    EXPECT_EQ(sql("SELECT concat_ws('|', (SELECT count(*) FROM vorta_pec.acerto_conta_bancaria),"
                  " (SELECT count(*) FROM vorta_fin.conta_corrente_entidade))"),
              "0|1");
}

// The supplier keeps the branch as a number: a branch it cannot hold is
// refused with a message before anything is written.
TEST_F(ContaFavorecidoTest, TheBranchIsDigitsUpToSixOrRefused) {
    // Six digits is the limit: 123456 is saved and 1234567 refused. 33A0 and 33-1 are short enough
    // but hold a character that is not a digit.
    const struct {
        const char* agencia;
        bool grava;
    } casos[] = {{"3310", true}, {"123456", true}, {"33A0", false}, {"1234567", false}, {"33-1", false}};
    for (const auto& c : casos) {
        sql("DELETE FROM vorta_pec.acerto_conta_bancaria");
        sql("DELETE FROM vorta_fin.conta_corrente_entidade");
        // An accepted case overwrites the supplier's branch. Without this reset, 33A0 would find
        // 123456 left by the case before it instead of 100.
        sql("UPDATE vorta_mat.fornecedor SET codigo_agencia = 100 WHERE codigo_fornecedor = 9501");
        // The messages pile up over the whole test, so each case remembers the count and compares
        // only those added after it.
        const std::size_t antes = mensagens().size();
        inclui("237", QString::fromLatin1(c.agencia), "118832", "");
        // An accepted branch gives one link, one register row and the new branch, such as
        // 1|1|3310; a refused one must leave 0|0|100.
        EXPECT_EQ(sql("SELECT concat_ws('|', (SELECT count(*) FROM vorta_pec.acerto_conta_bancaria),"
                      " (SELECT count(*) FROM vorta_fin.conta_corrente_entidade),"
                      " (SELECT codigo_agencia FROM vorta_mat.fornecedor WHERE codigo_fornecedor = 9501))"),
                  c.grava ? std::string("1|1|") + c.agencia : std::string("0|0|100"))
            << c.agencia;
        const std::vector<QString> todas = mensagens();
        const std::vector<QString> novas(todas.begin() + static_cast<std::ptrdiff_t>(antes), todas.end());
        if (c.grava)
            EXPECT_TRUE(novas.empty()) << c.agencia;
        else
            EXPECT_EQ(novas, std::vector<QString>{QStringLiteral(
                                 "ATENÇÃO: Agência do Favorecido inválida! Informe somente números, até 6 "
                                 "dígitos. ")})
                << c.agencia;
    }
}

// The typed bank, branch and account match register row 7, which the order already holds, so the
// second link is refused and the count stays at 1.
TEST_F(ContaFavorecidoTest, TheSameAccountTwiceOnAnOrderIsRefused) {
    registro(7, 501, 341, "55", "8080", "1");
    sql("INSERT INTO vorta_pec.acerto_conta_bancaria VALUES (1, 900, 7)");
    inclui("341", "55", "8080", "");
    EXPECT_EQ(ultimaMensagem().toStdString(),
              "ATENÇÃO: Esta Conta Corrente já está vinculada a esta Ordem de Compra! ");
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.acerto_conta_bancaria"), "1");
}

// A branch or an account with leading zeros is the same one the supplier
// keeps as a number: typed once, the account is listed once by the lookup,
// and picking it again links that register row, registering nothing more.
TEST_F(ContaFavorecidoTest, AnAccountWithLeadingZerosIsOneAccount) {
    // The supplier's branch loses its leading zeros but its account does not: 0123 is kept as 123,
    // while account 0350 stays 0350.
    const struct {
        const char* agencia;
        const char* conta;
        const char* fornecedor; // the supplier's branch and account as it keeps them
    } casos[] = {{"0123", "118832", "123|118832"}, {"0350", "0350", "350|0350"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.agencia);
        sql("DELETE FROM vorta_pec.acerto_conta_bancaria");
        sql("DELETE FROM vorta_fin.conta_corrente_entidade");
        inclui("237", QString::fromLatin1(c.agencia), QString::fromLatin1(c.conta), "");
        ASSERT_EQ(linhas, 1);
        EXPECT_EQ(
            sql("SELECT concat_ws('|', codigo_agencia, conta_corrente_fornecedor) FROM vorta_mat.fornecedor"
                " WHERE codigo_fornecedor = 9501"),
            c.fornecedor);
        // The line goes; the register account stays.
        screen.seam->answer(ui::mrYes);
        // Deletes the link only, so the next lookup meets both the register's account and the
        // supplier's copy of it.
        altera(900, [&](TF_OrdemCompraDetalhe& d) { d.financeiro().btn_ExcluiContaBancaria->click(); });
        ASSERT_EQ(sql("SELECT count(*) FROM vorta_pec.acerto_conta_bancaria"), "0");

        // Stays -1 if the lookup is never run, which fails the check for one account listed.
        int listadas = -1;
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            // Takes the place of the lookup window: it runs the SQL the form asks for, counts the
            // rows and returns the Seq of the chosen one.
            d.Pesquisa = [&](const PedidoPesquisa& pedido) {
                db::Query contas;
                contas.sql().add(pedido.sql);
                contas.open();
                listadas = contas.recordCount();
                // The last one listed: the supplier's own, were it listed again.
                contas.last();
                return contas.field(u"Seq").value();
            };
            screen.seam->whileModal([&](QDialog& f) {
                auto& dialogo = static_cast<TF_OrdemCompraContaFavorecido&>(f);
                // The lookup button fills the line from the row picked above, and the save then
                // has to find that same register account.
                dialogo.SpeedButton3->click();
                dialogo.B_Grava->click();
                return ui::mrCancel;
            });
            d.financeiro().btn_NovoContaBancaria->click();
        });
        EXPECT_EQ(listadas, 1) << "the supplier's own account is the register's";
        // Still one register row, written as it was first typed, for example 0123/118832, and one
        // link to it.
        EXPECT_EQ(
            sql("SELECT concat_ws('|', (SELECT count(*) FROM vorta_fin.conta_corrente_entidade),"
                " (SELECT count(*) FROM vorta_pec.acerto_conta_bancaria),"
                " (SELECT string_agg(agencia || '/' || conta, ',') FROM vorta_fin.conta_corrente_entidade))"),
            std::string("1|1|") + c.agencia + "/" + c.conta);
        // The register's account is inactive whichever way its numbers are written.
        sql("UPDATE vorta_fin.conta_corrente_entidade SET ativa = 0");
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            // The numbers are passed without their zeros: for the second case 350 and 350 must
            // still match the register's 0350 and 0350, now inactive.
            EXPECT_FALSE(d.financeiro().ValidaContaFavorecido(
                {501}, {237}, QString::number(QString::fromLatin1(c.agencia).toInt()),
                QString::number(QString::fromLatin1(c.conta).toInt())));
        });
    }
}

// The line's refusal comes from its checks, before anything of the line is
// written: while it waits for the user the session holds nothing.
TEST_F(ContaFavorecidoTest, TheLinesRefusalWaitsWithNothingHeld) {
    registro(7, 501, 341, "55", "8080", "1");
    sql("INSERT INTO vorta_pec.acerto_conta_bancaria VALUES (1, 900, 7)");
    const auto outra = testDb.connect();
    std::string naRecusa;
    // The callback runs while the refusal is on screen. It asks through a second connection what
    // the host session holds at that moment, which could not be told after the message had closed.
    screen.seam->answer(ui::mrOk, [&] { naRecusa = fixtures::sessionHolds(outra.get(), host.get()); });
    inclui("341", "55", "8080", "");
    EXPECT_EQ(ultimaMensagem().toStdString(),
              "ATENÇÃO: Esta Conta Corrente já está vinculada a esta Ordem de Compra! ");
    EXPECT_EQ(naRecusa, "idle/0");
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.acerto_conta_bancaria"), "1");
}

TEST_F(ContaFavorecidoTest, TheTabShowsOnlyWithTheParameter) {
    for (int valor : {1, 0}) {
        sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET conta_bancaria_favorecido = " +
            std::to_string(valor));
        // The parameters are opened again after the UPDATE, so that the form opened next goes by
        // the new value.
        regras->AbreParametroCompra(1);
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(AbaVisivel(d.tabContaBancaria), valor == 1);
            // The query is open for both values: hiding the tab does not keep its data from
            // loading.
            EXPECT_TRUE(d.financeiro().Q_AcertoContasBancarias->isOpen());
            EXPECT_EQ(d.financeiro().btn_NovoContaBancaria->toolTip(),
                      "Inclui Conta Bancária na Ordem de Compra");
            EXPECT_EQ(d.financeiro().btn_ExcluiContaBancaria->toolTip(),
                      "Exclui Conta Bancária da Ordem de Compra");
        });
    }
}

} // namespace

namespace {

// Two buyers on order 900's payee line: the other one points it at account 2
// first. This one's change of the line to account 3 is refused with the
// rows-changed message, nothing written, the change kept pending; read
// again, it saves.
TEST_F(ContaFavorecidoTest, ALineSaveOverAnotherBuyersSavedChangeIsRefused) {
    registro(1, 501, 1, "10", "111", "1");
    registro(2, 501, 1, "10", "222", "1");
    registro(3, 501, 1, "10", "333", "1");
    inclui("1", "10", "111", "");
    ASSERT_EQ(linhas, 1);
    const auto outra = testDb.connect();
    const auto conta = [this] {
        return sql(
            "SELECT string_agg(id_conta_corrente_entidade::text, ',') FROM vorta_pec.acerto_conta_bancaria");
    };
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& q = *d.financeiro().Q_AcertoContasBancarias;
        // One attempt at the save: the change is posted to the query's cache and applied inside a
        // transaction.
        const auto muda = [&] {
            q.edit();
            q.field(u"conta").setText(QStringLiteral("333")); // the line's account becomes account 3
            q.post();
            db::Database& base = q.database();
            base.startTransaction();
            try {
                q.applyUpdates();
                base.commit();
            } catch (...) {
                // Undoes the transaction and passes the error on, so the caller can check its
                // message.
                base.rollback();
                throw;
            }
            // The cache is cleared only after the database commit. A failed save never gets here,
            // which is why its change is still pending afterwards.
            q.commitUpdates();
        };
        // The other session changes the line after this form has read it, so the save below still
        // expects account 1 where the row now holds 2.
        fixtures::exec(outra.get(),
                       "UPDATE vorta_pec.acerto_conta_bancaria SET id_conta_corrente_entidade = 2");
        try {
            muda();
            ADD_FAILURE() << "the save must be refused";
        } catch (const db::Error& e) {
            EXPECT_STREQ(
                e.what(),
                "Falha na gravação: o registro não foi encontrado ou foi alterado por outro usuário.");
        }
        EXPECT_TRUE(q.updatesPending());
        // Typing account 333 had moved the line to register row 3, and the refusal leaves that in
        // the query while the table keeps the other buyer's 2.
        EXPECT_EQ(q.field(u"id_conta_corrente_entidade").asInteger(), 3);
        EXPECT_EQ(q.field(u"conta").asText(), QStringLiteral("333"));
        EXPECT_EQ(conta(), "2");
        // Dropping the pending change and reading again makes 2 the value the line starts from, so
        // the same change now finds the row as expected and saves 3.
        q.cancelUpdates();
        q.close();
        q.open();
        muda();
    });
    EXPECT_EQ(conta(), "3");
}

} // namespace
