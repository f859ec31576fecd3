/*
 * Exercises the rules that accept, complete or refuse a payable title, by driving the browser and
 * its detail form and then reading the stored row back with SQL. The helpers leave the browser's
 * query on a row being inserted or changed and hand that same query to the detail form. A test
 * then alters fields or tables and calls Grava, which either stores the row or shows a message and
 * throws db::Abort. Deletion and view-only opening go through the browser's own buttons. The last
 * two tests pin the order of the checks and run some of them singly, without a save.
 */
#include "PayablesTest.h"
#include "payables/titulo/PaginaDistribuicao.h"
#include "payables/titulo/PaginaNotaEntrada.h"
#include "platform/ui/DataControls.h"

#include <functional>

namespace {

// The record rules of a title, run by the detail form's save on the
// browser's current row.
class TituloPagarRegrasTest : public PayablesTest {
protected:
    // Inserts a row through the browser's query and fills what the detail form would.
    void novo(int fornecedor = 501) {
        db::Query& q = titulos();
        // Searches only while the query is closed, so a test that calls this several times keeps
        // working on the same open result.
        if (!q.isOpen())
            lista->B_PesquisaClick();
        // The form and the browser share one query, so what is typed into q here is what Grava
        // saves.
        detalhe().MainTable = &q;
        q.insert();
        q.field(u"CODIGO_FORNECEDOR").setInteger(fornecedor);
        // The name is looked up and filled in because a save is refused when it is empty, even
        // with a valid supplier code; the "no supplier" case below relies on that.
        q.field(u"RAZAO_SOCIAL_FORNECEDOR")
            .setText(QString::fromStdString(
                sql("SELECT razao_social FROM vorta_mat.fornecedor WHERE codigo_fornecedor = " +
                    std::to_string(fornecedor))));
        q.field(u"NUMERO_TITULO").setText(QStringLiteral("NF-900"));
        q.field(u"VALOR").setInteger(2500);
        // Twenty days ahead keeps both due dates after the emission date, which defaults to today.
        // Tests that need another due date overwrite it after this call.
        q.field(u"DATA_VENCIMENTO").setDateTime(QDateTime(QDate::currentDate().addDays(20), QTime(0, 0)));
        q.field(u"DATA_VENCIMENTO_ORIGINAL")
            .setDateTime(QDateTime(QDate::currentDate().addDays(20), QTime(0, 0)));
    }
    // Opens the stored title for change in the browser's query.
    void altera(int chave) {
        // Both boxes must be ticked before the search, so that its filter does not leave out the
        // title to be located.
        lista->CB_Liquidados->setChecked(true);
        lista->CB_Vencidos->setChecked(true);
        lista->B_PesquisaClick();
        // The ASSERT macros of GoogleTest return from the function they stand in, which is why
        // this helper returns void and hands nothing back.
        ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}));
        detalhe().MainTable = &titulos();
        titulos().edit();
    }
    // The first argument may be any SQL expression over the row, not just a column. With count(*)
    // it gives "0" for a title that was never stored, which is how tests prove that nothing was
    // saved.
    std::string coluna(const std::string& col, std::int64_t chave) {
        return sql("SELECT " + col +
                   " FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar = " + std::to_string(chave));
    }
    // The key is on the row as soon as it is inserted, before any save. It follows the query's
    // current row, so read it before cancelling or moving on.
    std::int64_t chaveAtual() { return titulos().field(u"SEQUENCIAL_TITULO_PAGAR").asInteger(); }
};

TEST_F(TituloPagarRegrasTest, ANewTitleGetsItsDefaultsAndIsStoredAsTyped) {
    // Fixes the next key, so the test can name 7001 both on the unsaved row and in the table.
    sql("ALTER SEQUENCE vorta_fin.sq_titulo_pagar RESTART WITH 7001");
    // The default collection place is read from this parameter. Using 2 keeps it distinct from
    // company 1, so swapping the two fields would show up. It has to be set before the insert,
    // which is when the defaults are filled.
    sql("UPDATE vorta_fin.parametros SET codigo_empresa_local_tit_pagar = 2 WHERE codigo_empresa = 1");
    novo();
    db::Query& q = titulos();
    // Everything from here to the call of Grava is checked on the unsaved row, so these defaults
    // come from the insert and not from the save.
    EXPECT_EQ(chaveAtual(), 7001);
    EXPECT_EQ(q.field(u"CODIGO_EMPRESA").asInteger(), 1);
    EXPECT_EQ(q.field(u"CODIGO_EMPRESA_LOCAL").asInteger(), 2);
    EXPECT_EQ(
        q.field(u"RAZAO_SOCIAL_LOCAL").asText(),
        QString::fromStdString(sql("SELECT razao_social FROM vorta_fis.empresa WHERE codigo_empresa = 2")));
    EXPECT_EQ(q.field(u"ORIGEM").asText(), "D");
    EXPECT_EQ(q.field(u"USUARIO_CRIACAO").asText(), UsuarioAtual());
    EXPECT_EQ(q.field(u"MODALIDADE_PAGAMENTO").asText(), "00");
    EXPECT_EQ(q.field(u"CODIGO_ESPECIE").asText(), "DUP");
    EXPECT_EQ(q.field(u"TIPO_DESCONTO").asText(), "P");
    EXPECT_EQ(q.field(u"DESC_TIPO_DESCONTO").asText(), "%");
    EXPECT_EQ(q.field(u"CODIGO_INDICE").asInteger(), 1);
    EXPECT_EQ(q.field(u"DESCRICAO_INDICE").asText(), "Real");
    EXPECT_EQ(q.field(u"DATA_EMISSAO").asDateTime().date(), QDate::currentDate());
    detalhe().Grava();
    EXPECT_TRUE(mensagens().empty());
    // Covers values nobody typed, such as the bank number "." and the fine 0.00. PostgreSQL's
    // concat_ws skips nulls, so a column left null would shorten the text and fail the comparison.
    EXPECT_EQ(coluna("concat_ws('|', codigo_fornecedor, valor, numero_titulo_banco, multa, origem, "
                     "modalidade_pagamento, sequencial_especie_titulo, data_emissao = current_date)",
                     7001),
              "501|2500.00|.|0.00|D|00|1|t");
}

TEST_F(TituloPagarRegrasTest, TheSpeciesOfANewTitleIsTheFirstTheUserMayUse) {
    const struct {
        const char* permitidas;
        // The code expected as default: with species 2 and 3 allowed it is TIT, the first of them.
        // The list "0" matches no species, so the user has no permission and the field stays
        // empty.
        const char* esperada;
    } casos[] = {{"1, 2, 3", "DUP"}, {"2, 3", "TIT"}, {"3, 4", "NF"}, {"0", ""}};
    for (const auto& c : casos) {
        // Replaces the permissions of the previous case, and must happen before novo because the
        // species is chosen during the insert.
        sql("DELETE FROM vorta_fin.especie_titulo_usuario WHERE usuario = " + usuario());
        sql("INSERT INTO vorta_fin.especie_titulo_usuario (id_especie_titulo, usuario) SELECT"
            " sequencial_especie_titulo, " +
            usuario() +
            " FROM vorta_fin.especie_titulo"
            " WHERE sequencial_especie_titulo IN (" +
            c.permitidas + ")");
        novo();
        EXPECT_EQ(titulos().field(u"CODIGO_ESPECIE").asText(), c.esperada) << c.permitidas;
        titulos().cancel();
    }
}

struct Regra {
    // One broken rule: prepara runs between novo and Grava and may spoil the tables through the
    // fixture or the row through the query. The message is compared in full, including spaces and
    // line breaks.
    const char* nome;
    std::function<void(TituloPagarRegrasTest&, db::Query&)> prepara;
    QString mensagem;
};

TEST_F(TituloPagarRegrasTest, AFailedRuleShowsItsMessageAndStoresNothing) {
    const Regra regras[] = {
        {"no supplier",
         [](auto&, db::Query& q) { q.field(u"RAZAO_SOCIAL_FORNECEDOR").setValue(db::Value()); },
         "Fornecedor inexistente ou inativo!"},
        {"inactive supplier", [](auto&, db::Query& q) { q.field(u"CODIGO_FORNECEDOR").setInteger(503); },
         "ATENÇÃO: Este fornecedor está inativo !"},
        {"inactive entity",
         [](TituloPagarRegrasTest& t, db::Query&) {
             // The row stays as novo filled it; only the tables behind supplier 501 change. The
             // check therefore has to read the entity at save time.
             t.sql("INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES (9, 9, "
                   "'X', 0)");
             t.sql("UPDATE vorta_mat.fornecedor SET id_entidade = 9 WHERE codigo_fornecedor = 501");
         },
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"discount without date", [](auto&, db::Query& q) { q.field(u"DESCONTO").setInteger(5); },
         "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por "
         "favor, "
         "verifique!"},
        {"species not allowed",
         [](TituloPagarRegrasTest& t, db::Query&) {
             // The new row already carries species 1 as its default, so taking the permission away
             // now leaves a title whose species is no longer allowed.
             t.sql("DELETE FROM vorta_fin.especie_titulo_usuario WHERE id_especie_titulo = 1");
         },
         "Espécie de título não permitida para o usuário! Por favor, verifique!"},
        {"company not permitted",
         [](TituloPagarRegrasTest& t, db::Query& q) {
             t.sql("DELETE FROM vorta.usuario_empresa WHERE codigo_empresa = 2 AND usuario = " + t.usuario());
             q.field(u"CODIGO_EMPRESA").setInteger(2);
         },
         "Empresa não permitida para este usuário! "},
        {"collection place not permitted",
         [](TituloPagarRegrasTest& t, db::Query& q) {
             t.sql("DELETE FROM vorta.usuario_empresa WHERE codigo_empresa = 2 AND usuario = " + t.usuario());
             // Only the collection place moves to company 2. The title's own company stays 1, so
             // the check on the company passes and this one is reached.
             q.field(u"CODIGO_EMPRESA_LOCAL").setInteger(2);
         },
         "Local de Cobrança não permitido para este usuário! "},
        {"contract missing", [](auto&, db::Query& q) { q.field(u"ORIGEM").setText(QStringLiteral("T")); },
         "É necessário informar o contrato !"},
        {"contract of another supplier",
         [](TituloPagarRegrasTest& t, db::Query& q) {
             // The contract belongs to supplier 502, while novo fills the title with 501.
             t.sql("INSERT INTO vorta_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor)"
                   " VALUES (1, 1, 502)");
             q.field(u"ORIGEM").setText(QStringLiteral("T"));
             q.field(u"ID_CONTRATO").setInteger(1);
         },
         "Este contrato não pertence a este fornecedor !"},
        {"enrolment of another company",
         [](TituloPagarRegrasTest& t, db::Query& q) {
             t.sql("INSERT INTO vorta_acad.curso VALUES (1, 'Zootecnia', 2);"
                   "INSERT INTO vorta_acad.serie VALUES (1, 1, '1º ano');"
                   "INSERT INTO vorta_acad.matricula VALUES (4410, 1, 'Aluno')");
             // With origin C the document field carries the enrolment number as text. Enrolment
             // 4410 leads through its series to a course of company 2, while the title belongs to
             // company 1.
             q.field(u"ORIGEM").setText(QStringLiteral("C"));
             q.field(u"DOCUMENTO").setText(QStringLiteral("4410"));
         },
         "A matrícula informada não pertence a mesma empresa do título!"},
    };
    // The cases share one database, so a case that changes permissions or the supplier needs its
    // undo at the end of the loop. The WHERE NOT EXISTS conditions let that undo run after every
    // case without adding a permission twice.
    for (const Regra& r : regras) {
        SCOPED_TRACE(r.nome);
        novo();
        r.prepara(*this, titulos());
        // Taken before the save, while the refused row is still current; after cancel the query
        // would no longer stand on it.
        const std::int64_t chave = chaveAtual();
        // Messages pile up over the cases, so the test compares counts: exactly one more means the
        // save stopped at the first failed rule.
        const auto antes = screen.seam->messages().size();
        EXPECT_THROW(detalhe().Grava(), db::Abort);
        ASSERT_EQ(screen.seam->messages().size(), antes + 1);
        EXPECT_EQ(screen.seam->messages().back().text, r.mensagem);
        EXPECT_EQ(coluna("count(*)", chave), "0");
        // A refused save leaves the row open for correction, so the user does not lose what was
        // typed.
        EXPECT_NE(titulos().state(), db::Query::State::Browse);
        // Gives up the open row and then whatever the query still holds, so the next novo starts
        // without the refused title.
        titulos().cancel();
        titulos().cancelUpdates();
        // Undo what the case changed.
        sql("UPDATE vorta_mat.fornecedor SET id_entidade = null;"
            "INSERT INTO vorta.usuario_empresa (usuario, codigo_empresa) SELECT " +
            usuario() +
            ", 2"
            " WHERE NOT EXISTS (SELECT 1 FROM vorta.usuario_empresa WHERE codigo_empresa = 2 AND usuario = " +
            usuario() +
            ");"
            "INSERT INTO vorta_fin.especie_titulo_usuario SELECT 1, " +
            usuario() +
            " WHERE NOT EXISTS (SELECT 1 FROM vorta_fin.especie_titulo_usuario WHERE id_especie_titulo = 1"
            " AND usuario = " +
            usuario() + ")");
    }
}

TEST_F(TituloPagarRegrasTest, TheRebateIsRecomputedFromTheOccurrencesOnEveryPost) {
    titulo({.chave = 1});
    // The two occurrence types differ, besides their description, only in the last flag,
    // atualiza_titulo. Only type 1 may count towards the rebate.
    sql("INSERT INTO vorta_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, "
        "tipo_complemento,"
        " campo_modificacao, tipo_modificacao, atualiza_titulo) VALUES"
        " (1, 'Abatimento', 1, 'N', 'A', 'A', 1), (2, 'Outra', 1, 'N', 'A', 'A', 0)");
    altera(1);
    titulos().field(u"ABATIMENTO").setInteger(10);
    detalhe().Grava();
    // The typed 10 is overwritten, not added to: with no occurrences the sum is zero.
    EXPECT_EQ(coluna("abatimento", 1), "0.00") << "typed by hand, no occurrences";

    sql("INSERT INTO vorta_fin.historico_ocorrencia (sequencial_titulo_pagar, id_ocorrencia_pagar, "
        "complemento)"
        " VALUES (1, 1, '7.5'), (1, 1, '2'), (1, 2, '100')");
    // No field is changed here, yet the save must still recompute the rebate: 7.5 + 2 = 9.50, with
    // the 100 of type 2 left out.
    titulos().edit();
    detalhe().Grava();
    EXPECT_EQ(coluna("abatimento", 1), "9.50");
}

TEST_F(TituloPagarRegrasTest, TheDueDateHorizonAppliesOnlyWhileTheTitleHasCostRows) {
    sql("UPDATE vorta_fin.parametros SET dias_vencimento_futuro_pagar = 30 WHERE codigo_empresa = 1");
    // Opens a fresh title due the given number of days from today and leaves it unsaved, so the
    // caller decides whether Grava should pass.
    const auto vence = [this](int dias) {
        novo();
        titulos()
            .field(u"DATA_VENCIMENTO")
            .setDateTime(QDateTime(QDate::currentDate().addDays(dias), QTime(0, 0)));
    };
    // One day beyond the limit of 30, but accepted because the detail shows no cost rows.
    vence(31);
    detalhe().Grava();
    EXPECT_TRUE(mensagens().empty()) << "no cost rows";

    // The detail shows the cost rows of the title saved before.
    sql("INSERT INTO vorta_ger.empenho (codigo_empenho, descricao) VALUES (10, 'FRETE')");
    // After the save the query still stands on the stored title, so chaveAtual gives the key the
    // cost row must refer to.
    sql("INSERT INTO vorta_fin.custo_titulo_pagar (sequencial_titulo_pagar, codigo_empenho, valor) VALUES (" +
        std::to_string(chaveAtual()) + ", 10, 2500)");
    // Reopened with the new parameter so that the inserted cost row is loaded. The query stays
    // open on that title while the next ones are typed, and the rule looks at these rows.
    detalhe().Distribuicao->Q_Custo_Titulo_Pagar->close();
    detalhe().Distribuicao->Q_Custo_Titulo_Pagar->param(u"sequencial_titulo_pagar").setInteger(chaveAtual());
    detalhe().Distribuicao->Q_Custo_Titulo_Pagar->open();
    ASSERT_FALSE(detalhe().Distribuicao->Q_Custo_Titulo_Pagar->isEmpty());
    // The limit itself is allowed: 30 days passes and 31 is refused. The single message expected
    // below also proves that the save at 30 days was silent.
    vence(30);
    detalhe().Grava();
    vence(31);
    EXPECT_THROW(detalhe().Grava(), db::Abort);
    EXPECT_EQ(mensagens(), (std::vector<QString>{"Data vencimento maior que 30 dias!"}));
    titulos().cancel();
}

TEST_F(TituloPagarRegrasTest, TheEmissionDateOfAHandTypedTitleMustFallInTheWindow) {
    sql("INSERT INTO vorta_fis.parametro_contabil (nome, valor_n) VALUES ('p$dias_emissao_titulo_avulso', "
        "5)");
    // With a parameter of 5 the window runs from five days ago to today, both ends included. The
    // values -5 and 0 sit on its edges; -6 and 1 lie just outside.
    for (int dias : {-5, 0, -6, 1}) {
        novo();
        // A new title has origin D, for which the emission date is open to the user and the window
        // applies.
        EXPECT_TRUE(lista->habilitarDataEmissao(titulos()));
        titulos()
            .field(u"DATA_EMISSAO")
            .setDateTime(QDateTime(QDate::currentDate().addDays(dias), QTime(0, 0)));
        if (dias <= 0 && dias >= -5) {
            detalhe().Grava();
            continue;
        }
        EXPECT_THROW(detalhe().Grava(), db::Abort) << dias;
        const ui::Message& m = screen.seam->messages().back();
        EXPECT_EQ(m.caption, "Atenção");
        EXPECT_EQ(m.type, ui::MsgType::Warning);
        EXPECT_EQ(m.text, QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre ") +
                              QDate::currentDate().addDays(-5).toString(QStringLiteral("dd/MM/yyyy")) +
                              QStringLiteral(" e ") +
                              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        titulos().cancel();
    }
    // Two refusals, one message each; the two accepted dates added none.
    EXPECT_EQ(screen.seam->messages().size(), 2u);
    // Another origin, or a change, is not checked.
    novo();
    titulos().field(u"ORIGEM").setText(QStringLiteral("M"));
    EXPECT_FALSE(lista->habilitarDataEmissao(titulos()));
    titulos().cancel();
}

TEST_F(TituloPagarRegrasTest, ThePayeeOfAnApprovedTitleCannotChangeButMayBeCleared) {
    // Links supplier 501 to entity 11 and 502 to entity 12, with account 1 held by entity 11 in
    // favour of entity 12. Choosing payee 502 on a title of supplier 501 must therefore find
    // account 1.
    sql("INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (11, 11, 'A'), (12, 12, "
        "'B');"
        "UPDATE vorta_mat.fornecedor SET id_entidade = 11 WHERE codigo_fornecedor = 501;"
        "UPDATE vorta_mat.fornecedor SET id_entidade = 12 WHERE codigo_fornecedor = 502;"
        "INSERT INTO vorta_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade,"
        " id_entidade_favorecido, codigo_banco) VALUES (1, 11, 12, 237)");
    titulo({.chave = 1});
    altera(1);
    titulos().field(u"CODIGO_FAVORECIDO").setInteger(502);
    detalhe().Grava();
    EXPECT_EQ(coluna("concat_ws('|', codigo_favorecido, id_conta_corrente_entidade)", 1), "502|1");

    // The stored payee also moves to 503, so that entering 502 afterwards is a real change and not
    // the value already there.
    sql("UPDATE vorta_fin.titulo_pagar SET situacao_aprovacao = 'A', codigo_favorecido = 503"
        " WHERE sequencial_titulo_pagar = 1");
    // Approved elsewhere: the title is read again before it is changed.
    altera(1);
    titulos().field(u"CODIGO_FAVORECIDO").setInteger(502);
    EXPECT_THROW(detalhe().Grava(), db::Abort);
    EXPECT_EQ(mensagens().back(), "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso "
                                  "necessário desfaça o processo de aprovação!");
    // The refused save left the row in edit, so the payee can be cleared and saved at once,
    // without opening the title again.
    titulos().field(u"CODIGO_FAVORECIDO").setValue(db::Value());
    detalhe().Grava();
    // Nulls are turned into 0 because concat_ws would drop them. The account must go together with
    // the payee.
    EXPECT_EQ(
        coluna("concat_ws('|', coalesce(codigo_favorecido, 0), coalesce(id_conta_corrente_entidade, 0))", 1),
        "0|0");
}

TEST_F(TituloPagarRegrasTest, DeletionFollowsTheOriginAndTheApprovals) {
    titulo({.chave = 1, .origem = "A"});
    titulo({.chave = 2});
    titulo({.chave = 3});
    // Title 2 gets an approval of type A and title 3 one of type R, which lead to different
    // refusals below.
    sql("INSERT INTO vorta_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario) VALUES"
        " (2, 'A', 'X'), (3, 'R', 'X')");
    const auto exclui = [this](int chave, int resposta) {
        ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}));
        // The answer has to be queued before the click, because the deletion asks for confirmation
        // while it runs.
        screen.seam->answer(resposta);
        lista->B_ExcluiClick();
    };
    lista->B_PesquisaClick();
    // Created but not shown, as the purchase order does: an advance may be deleted.
    exclui(1, ui::mrYes);
    EXPECT_EQ(coluna("count(*)", 1), "0");
    // The deleted title's number opens the log text; the prefix "Número: NF-1; " is exactly 14
    // characters long.
    EXPECT_EQ(lista->textoLog().left(14), "Número: NF-1; ");

    titulo({.chave = 4, .origem = "A"});
    // The same kind of title as the one just deleted is now refused, because the browser works for
    // origin T. The origin is set before the search that loads the title.
    lista->v_origem = QStringLiteral("T");
    lista->B_PesquisaClick();
    EXPECT_THROW(exclui(4, ui::mrYes), db::Abort);
    EXPECT_EQ(mensagens().back(),
              "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
              "Adiantamentos e Conversão por suas respectivas Telas!");
    EXPECT_EQ(coluna("count(*)", 4), "1");

    // Without the approval workflow an approved title goes; with it, approvals keep titles.
    sql("UPDATE vorta.config_vorta SET aprovacao_pagamento = 1");
    lista->B_PesquisaClick();
    EXPECT_THROW(exclui(2, ui::mrYes), db::Abort);
    EXPECT_EQ(mensagens().back(), "Atenção! Não é permitido excluir um título já aprovado!");
    lista->B_PesquisaClick();
    EXPECT_THROW(exclui(3, ui::mrYes), db::Abort);
    EXPECT_EQ(mensagens().back(), "Atenção! Não é permitido excluir um título reprovado!");
    // Without the workflow the rules let it go, but its approval is history: the server refuses.
    sql("UPDATE vorta.config_vorta SET aprovacao_pagamento = 0");
    lista->B_PesquisaClick();
    EXPECT_THROW(exclui(2, ui::mrYes), db::Error);
    // The failed deletion must leave both the title and its approval in place.
    EXPECT_EQ(coluna("count(*)", 2), "1");
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_fin.titulo_pagar_aprovacao WHERE sequencial_titulo_pagar = 2"),
              "1");
}

TEST_F(TituloPagarRegrasTest, ASeenTitleOpensViewOnlyWhenTheCompanyLocksChanges) {
    titulo({.chave = 1});
    sql("INSERT INTO vorta_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario) VALUES (1, "
        "'V', 'X')");
    lista->B_PesquisaClick();
    // The handler runs while the detail dialog is open and its result closes it, so it must be
    // installed before the click. The form's state can only be examined from inside it.
    screen.seam->whileModal([this](QDialog&) {
        EXPECT_TRUE(detalhe().AtivaOuDesativa);
        EXPECT_EQ(titulos().state(), db::Query::State::Edit);
        return ui::mrCancel;
    });
    lista->B_Altera->click();
    EXPECT_TRUE(lista->textoLog().startsWith(u"Chave: 1; Emissao: "));
    // Opening the title also loads the entry note page, with the title's key as parameter.
    EXPECT_TRUE(detalhe().NotaEntrada->Q_Total->isOpen());
    EXPECT_EQ(detalhe().NotaEntrada->Q_Total->param(u"CHAVE").value().asInteger(), 1);

    // With changes locked, the seen title still opens, but its fields are disabled and the query
    // stays in Browse.
    sql("UPDATE vorta_fin.parametros SET altera_titulo_pagar = 0");
    screen.seam->whileModal([this](QDialog&) {
        EXPECT_FALSE(detalhe().AtivaOuDesativa);
        EXPECT_EQ(titulos().state(), db::Query::State::Browse);
        return ui::mrCancel;
    });
    lista->B_Altera->click();
}

} // namespace

// The order decides which message a user sees when several rules fail, since the first failing
// check ends the save. A check that is added, removed or moved must be changed here too.
TEST_F(TituloPagarRegrasTest, ThePostRunsItsChecksInOrder) {
    EXPECT_EQ(framework::nomes(TF_Titulo_Pagar::Verificacoes()),
              (QStringList{"ModalidadePadrao", "FornecedorInformado", "ValidaValores", "ValorDoAdiantamento",
                           "VencimentoOriginalAposEmissao", "ChaveDaEspecie", "DescricaoDoFavorecido",
                           "MatriculaDaEmpresa", "VencimentoFuturoLimitado", "FornecedorAtivo",
                           "ContratoDoFornecedor", "AbatimentoDasOcorrencias", "EmpresaPermitida",
                           "LocalCobrancaPermitido", "DataLimiteDoDesconto", "EspeciePermitidaAoUsuario",
                           "TipoDoDesconto", "ValidaDataEmissao", "ContaDoFavorecido"}));
}

// A check run alone on a new title, in states where a whole save stops at an
// earlier check first: a check reading the wrong field would go unnoticed there.
TEST_F(TituloPagarRegrasTest, EachCheckRunsAloneOnTheRow) {
    // Holds for the whole test, so company 2 is forbidden in each case that uses it.
    sql("DELETE FROM vorta.usuario_empresa WHERE codigo_empresa = 2 AND usuario = " + usuario());
    const struct {
        const char* nome;
        std::function<void(db::Query&)> prepara;
        // Called directly on the browser object, so no other check runs before it.
        void (TF_Titulo_Pagar::*verificacao)(db::Query&);
        QString mensagem; // empty: passes
    } casos[] = {
        {"an inactive supplier without its name",
         [](db::Query& q) {
             // In a save the empty name would stop at FornecedorInformado, well before
             // FornecedorAtivo. Run alone, the check must find supplier 503 inactive by its code.
             q.field(u"CODIGO_FORNECEDOR").setInteger(503);
             q.field(u"RAZAO_SOCIAL_FORNECEDOR").setValue(db::Value());
         },
         &TF_Titulo_Pagar::FornecedorAtivo, "ATENÇÃO: Este fornecedor está inativo !"},
        {"a collection place behind the company",
         [](db::Query& q) {
             // Company 2 is forbidden in both fields, so a save would already stop at
             // EmpresaPermitida, which comes just before this check.
             q.field(u"CODIGO_EMPRESA").setInteger(2);
             q.field(u"CODIGO_EMPRESA_LOCAL").setInteger(2);
         },
         &TF_Titulo_Pagar::LocalCobrancaPermitido, "Local de Cobrança não permitido para este usuário! "},
        {"the company is not the collection place",
         [](db::Query& q) { q.field(u"CODIGO_EMPRESA_LOCAL").setInteger(2); },
         &TF_Titulo_Pagar::EmpresaPermitida, ""},
        {"a species not allowed behind a discount without its date",
         [this](db::Query& q) {
             // This permission is not restored, so a case added after this one would start without
             // species 1. In a save the discount without its date would be refused first.
             sql("DELETE FROM vorta_fin.especie_titulo_usuario WHERE id_especie_titulo = 1");
             q.field(u"DESCONTO").setInteger(5);
         },
         &TF_Titulo_Pagar::EspeciePermitidaAoUsuario,
         "Espécie de título não permitida para o usuário! Por favor, verifique!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        novo();
        c.prepara(titulos());
        const auto antes = screen.seam->messages().size();
        // Stays empty when the check returns normally, which matches the empty message of a case
        // that should pass.
        QString texto;
        try {
            ((*lista).*c.verificacao)(titulos());
        } catch (const db::Abort&) {
            // A check that aborts without a message yields "(silent)", so it is not mistaken for
            // one that passed or credited with the message of an earlier case.
            texto = screen.seam->messages().size() > antes ? screen.seam->messages().back().text
                                                           : QStringLiteral("(silent)");
        }
        EXPECT_EQ(texto, c.mensagem);
        titulos().cancel();
    }
}
