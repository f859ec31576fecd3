/*
 * Drives the occurrences tab of a stored title: adding, refusing and deleting occurrences, and
 * what each does to the title itself. The fixture stores six kinds of occurrence, and adiciona
 * plays the user in the dialog, so a test compares what was proposed, what complementos reads back
 * from the table and which message came last. Answers to questions and handlers for dialogs have
 * to be given before the click that raises them. lista() is the tab's own query, so an insert left
 * open by a refusal must be cancelled before the next step.
 */
#include "TituloAbasTest.h"
#include "framework/U_PesquisaGlobal.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/titulo/PaginaOcorrencias.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

namespace {

class TituloOcorrenciaTest : public TituloAbasTest {
protected:
    void SetUp() override {
        TituloAbasTest::SetUp();
        // The kinds differ in what they ask for. Kind 1 takes no complement, 2 takes a date, 3 and
        // 4 start from the title's number and its bank number, and 6 is the one the next insert
        // forbids to the test's user.
        sql("INSERT INTO vorta_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, "
            "tipo_complemento,"
            " campo_modificacao, atualiza_titulo) VALUES"
            " (1, 'PROTESTO', 0, NULL, NULL, 0),"
            " (2, 'PRORROGACAO', 1, 'D', NULL, 0),"
            " (3, 'ALTERA NUMERO', 1, 'C', 'U', 1),"
            " (4, 'ALTERA NOSSO NUMERO', 1, 'C', 'R', 1),"
            " (5, 'BAIXA NO BANCO', 1, 'V', NULL, 0),"
            " (6, 'INSTRUCAO RESTRITA', 1, NULL, NULL, 0)");
        sql("INSERT INTO vorta_fin.ocorrencia_pagar_usuario (id_ocorrencia_pagar, usuario, permitido)"
            " VALUES (6, " +
            usuario() + ", 0)");
    }
    TF_Titulo_Pagar_Detalhe_Ocorrencia& dialogo() { return *F_Titulo_Pagar_Detalhe_Ocorrencia; }
    db::Query& lista() { return *detalhe().Ocorrencias->Q_HistoricoOcorrencia; }

    // Adds an occurrence of the kind through the tab, typing the complement
    // when given; what the dialog proposed is returned.
    QString adiciona(int tipo, const char* complemento = nullptr) {
        QString proposto;
        noDialogo([&, tipo, complemento](QDialog&) {
            lista().field(u"ID_OCORRENCIA_PAGAR").setInteger(tipo);
            try {
                // Called by hand in place of leaving the edit: the handler checks the kind and
                // proposes the complement. An Abort means the kind was refused, and then the
                // result stays empty.
                dialogo().DBEdit1Exit();
            } catch (const db::Abort&) {
                lista().cancel();
                return;
            }
            proposto = dialogo().VuviveMaskEdit1->text();
            // A null complement keeps the proposal, as a user who types nothing would.
            if (complemento)
                dialogo().VuviveMaskEdit1->setText(QString::fromUtf8(complemento));
            dialogo().B_Grava->click();
            // Still in Insert after the click means the save was refused; the row is dropped so
            // that the next call does not start on it.
            if (lista().state() == db::Query::State::Insert)
                lista().cancel();
        });
        detalhe().b_add_ocorrencia->click();
        return proposto;
    }
    std::string complementos() {
        return sql("SELECT coalesce(string_agg(complemento, ' ' ORDER BY id_historico_ocorrencia), '')"
                   "  FROM vorta_fin.historico_ocorrencia");
    }
    bool posiciona(int id) {
        return lista().locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), {db::Value(std::int64_t{id})});
    }
};

TEST_F(TituloOcorrenciaTest, TheKindDecidesTheComplement) {
    struct Caso {
        int tipo;
        const char* digitado;
        const char* proposto;
        const char* gravado; // empty: refused
        const char* mensagem;
    };
    // For kind 2, 01/02/2024 is stored without its separators as 01022024, while 31/02/2024 is no
    // date and is refused. Kind 3 saves its proposal, the title's own number NF-1, untouched.
    const Caso casos[] = {
        {1, nullptr, ".", ".", ""},
        {5, nullptr, ".", ".", ""},
        {2, "01/02/2024", "//", "01022024", ""},
        {2, "31/02/2024", "//", "", "Por Favor informe uma data válida no Complemento!"},
        {3, nullptr, "NF-1", "NF-1", ""},
        {4, "", "BANCO-77", "", "Por Favor informe o Complemento!"},
    };
    titulo({.chave = 1, .numero = "NF-1"});
    sql("UPDATE vorta_fin.titulo_pagar SET numero_titulo_banco = 'BANCO-77'");
    abre(1, [&] {
        for (const Caso& c : casos) {
            // Emptied per case, so that complementos and the count below speak of this case's row
            // alone.
            sql("DELETE FROM vorta_fin.historico_ocorrencia");
            const std::size_t antes = mensagens().size();
            EXPECT_EQ(adiciona(c.tipo, c.digitado), QString::fromUtf8(c.proposto)) << c.tipo;
            EXPECT_EQ(complementos(), c.gravado) << c.tipo;
            // A case without a message must add none: the count is compared, since back() could
            // still return the message of an earlier case.
            if (*c.mensagem)
                EXPECT_EQ(mensagens().back(), QString::fromUtf8(c.mensagem)) << c.tipo;
            else
                EXPECT_EQ(mensagens().size(), antes) << c.tipo;
            if (*c.gravado) {
                EXPECT_EQ(sql("SELECT count(*) FROM vorta_fin.historico_ocorrencia WHERE usuario = " +
                              usuario() + " AND data = current_date AND data_criacao IS NOT NULL"),
                          "1")
                    << c.tipo;
            }
        }
    });
}

// The ban holds at three points: the search list leaves kind 6 out, leaving the kind's edit with a
// typed 6 aborts, and so does posting the row directly, which covers a user who gets past the
// edit.
TEST_F(TituloOcorrenciaTest, AForbiddenKindIsNeitherOfferedNorAccepted) {
    titulo({.chave = 1});
    abre(1, [&] {
        noDialogo([&](QDialog&) {
            // This inner handler is for the search window that b_ocorrencia opens from within the
            // occurrence dialog.
            noDialogo([&](QDialog&) {
                std::vector<std::int64_t> oferecidos;
                db::Query& q = *F_PesquisaGlobal->Query;
                for (q.first(); !q.eof(); q.next())
                    oferecidos.push_back(q.fieldAt(1).asInteger());
                std::sort(oferecidos.begin(), oferecidos.end());
                EXPECT_EQ(oferecidos, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
            });
            dialogo().b_ocorrencia->click();
            lista().field(u"ID_OCORRENCIA_PAGAR").setInteger(6);
            EXPECT_THROW(dialogo().DBEdit1Exit(), db::Abort);
            const QString recusa =
                "Operação não permitida! Usuário: \"" + UsuarioAtual() +
                "\", não tem permissão na oocorrencia a pagar: \"INSTRUCAO RESTRITA\".  Por "
                "favor, verifique!";
            EXPECT_EQ(mensagens().back(), recusa);
            dialogo().VuviveMaskEdit1->setText(QStringLiteral("X"));
            EXPECT_THROW(lista().post(), db::Abort);
            EXPECT_EQ(mensagens().back(), recusa);
            lista().cancel();
        });
        detalhe().b_add_ocorrencia->click();
        EXPECT_EQ(complementos(), "");
    });
}

// The title's number follows its occurrences: NF-1 becomes NF-1A, then NF-1B; deleting the newest
// gives back NF-1A, and deleting the first gives back NF-1. While a newer one exists the older one
// is refused, so the numbers are undone in the reverse of the order they were made.
TEST_F(TituloOcorrenciaTest, TitleUpdatingOccurrencesChangeTheTitleAndGoNewestFirst) {
    titulo({.chave = 1, .numero = "NF-1"});
    abre(1, [&] {
        adiciona(3, "NF-1A");
        EXPECT_EQ(titulos().field(u"NUMERO_TITULO").asText(), "NF-1A") << "the form shows the stored number";
        adiciona(3, "NF-1B");
        EXPECT_EQ(titulos().field(u"NUMERO_TITULO").asText(), "NF-1B");
        const int antiga =
            std::stoi(sql("SELECT min(id_historico_ocorrencia) FROM vorta_fin.historico_ocorrencia"));
        const int nova =
            std::stoi(sql("SELECT max(id_historico_ocorrencia) FROM vorta_fin.historico_ocorrencia"));
        // Same second: the key tells which is newer.
        sql("UPDATE vorta_fin.historico_ocorrencia SET data_criacao = date_trunc('minute', sysdate())");
        // The dates were changed past the form, so it has to read them again before the deletes
        // are judged.
        detalhe().RecarregaTitulo();

        ASSERT_TRUE(posiciona(antiga));
        screen.seam->answer(ui::mrYes);
        detalhe().b_del_ocorrencia->click();
        EXPECT_TRUE(mensagens().back().startsWith("Exclusão Não Permitida!"));
        EXPECT_EQ(complementos(), "NF-1A NF-1B");

        ASSERT_TRUE(posiciona(nova));
        screen.seam->answer(ui::mrYes);
        detalhe().b_del_ocorrencia->click();
        EXPECT_EQ(complementos(), "NF-1A");
        EXPECT_EQ(titulos().field(u"NUMERO_TITULO").asText(), "NF-1A");

        ASSERT_TRUE(posiciona(antiga));
        screen.seam->answer(ui::mrYes);
        detalhe().b_del_ocorrencia->click();
        EXPECT_EQ(complementos(), "");
        EXPECT_EQ(sql("SELECT numero_titulo FROM vorta_fin.titulo_pagar"), "NF-1");
        EXPECT_EQ(titulos().field(u"NUMERO_TITULO").asText(), "NF-1");
    });
}

TEST_F(TituloOcorrenciaTest, SomeOccurrencesCannotBeDeletedHere) {
    struct Caso {
        const char* nome;
        std::function<void(TituloOcorrenciaTest&)> prepara;
        const char* mensagem;
    };
    // prepara runs after the title and its occurrence are stored and before the form opens, so the
    // form reads the changed rows.
    const Caso casos[] = {
        {"no employee row",
         [](TituloOcorrenciaTest& t) {
             t.sql("DELETE FROM vorta_ger.objeto_custo_funcionario");
             t.sql("DELETE FROM vorta_rh.funcionario");
         },
         "Usuário não possui permissão para excluir a Ocorrência !"},
        {"no delete right",
         [](TituloOcorrenciaTest& t) {
             t.sql("UPDATE vorta_rh.funcionario SET permite_excluir_ocorrencia = 0");
         },
         "Usuário não possui permissão para excluir a Ocorrência !"},
        {"created by logistics",
         [](TituloOcorrenciaTest& t) {
             t.sql("INSERT INTO vorta_fin.ocorrencia_logistica (id_ocorrencia_logistica, "
                   "id_historico_ocorrencia)"
                   " SELECT 55, id_historico_ocorrencia FROM vorta_fin.historico_ocorrencia");
         },
         "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (55). Por favor, efetue a "
         "exclusão pela tela de Ocorrência de Logística."},
        {"fixed-day due-date rule",
         [](TituloOcorrenciaTest& t) {
             t.sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada) VALUES (900)");
             t.sql("UPDATE vorta_fin.historico_ocorrencia SET sequencial_nota_entrada = 900, origem = 'A',"
                   " observacao = '(CVF) vencimento em dia fixo'");
         },
         "Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em "
         "dias "
         "Fixo. Por favor verifique."},
    };
    for (const Caso& c : casos) {
        titulo({.chave = 1});
        sql("INSERT INTO vorta_fin.historico_ocorrencia (sequencial_titulo_pagar, id_ocorrencia_pagar,"
            " complemento) VALUES (1, 1, '.')");
        c.prepara(*this);
        abre(1, [&] {
            ASSERT_EQ(lista().recordCount(), 1);
            // Only this case is given an answer to a question before the click; the other three
            // expect their refusal without one.
            if (std::string(c.nome) == "fixed-day due-date rule")
                screen.seam->answer(ui::mrYes);
            detalhe().b_del_ocorrencia->click();
            EXPECT_EQ(mensagens().back(), QString::fromUtf8(c.mensagem)) << c.nome;
            EXPECT_EQ(sql("SELECT count(*) FROM vorta_fin.historico_ocorrencia"), "1") << c.nome;
        });
        // Undoes the case for the next one. After the first case no employee is left, so the
        // insert creates 77 with the right to delete; after the second, 77 exists with the right
        // taken away, and the conflict branch gives it back.
        sql("DELETE FROM vorta_fin.ocorrencia_logistica");
        sql("INSERT INTO vorta_rh.funcionario (codigo_funcionario, nome, username, "
            "permite_excluir_ocorrencia)"
            " VALUES (77, 'COMPRADOR DE GADO', " +
            usuario() +
            ", 1)"
            " ON CONFLICT (codigo_funcionario) DO UPDATE SET permite_excluir_ocorrencia = 1");
        sql("DELETE FROM vorta_fin.historico_ocorrencia");
        sql("DELETE FROM vorta_fin.titulo_pagar");
    }
}

TEST_F(TituloOcorrenciaTest, ALongNoteShowsCutTo250Characters) {
    titulo({.chave = 1});
    // 300 characters are stored and the memo must hold 250, so the cut happens on the way to the
    // screen.
    sql("INSERT INTO vorta_fin.historico_ocorrencia (sequencial_titulo_pagar, id_ocorrencia_pagar, "
        "complemento,"
        " observacao) VALUES (1, 1, '.', repeat('x', 300))");
    abre(1, [&] {
        noDialogo([&](QDialog& d) {
            EXPECT_EQ(d.findChild<ui::Memo*>(QStringLiteral("mObservacao"))->toPlainText(),
                      QString(250, 'x'));
        });
        dialogo().MostraObservacao(4);
        EXPECT_EQ(screen.seam->modalForms().back(), "F_Titulo_Pagar_Ocorrencia");
    });
}

} // namespace
