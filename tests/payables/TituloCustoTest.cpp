/*
 * Drives the cost distribution tab of a payable title against a test database, from adding and
 * deleting rows to the refusals that guard them. Tests set up settings and rows in SQL, mostly
 * before opening the title with abre, and do the window's work inside its callback, because the
 * tab's query and dialogs are reached through the open detail. Rows go in either through the
 * button and the row dialog (adiciona) or by posting straight to the query (posta). Results are
 * then read from three sides: the labels on screen, the list of messages shown, and the stored
 * rows.
 */
#include "TituloAbasTest.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/titulo/PaginaDistribuicao.h"
#include "platform/db/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QApplication>
#include <QTest>

namespace {

class TituloCustoTest : public TituloAbasTest {
protected:
    // Dereferences a global pointer unchecked, so call it only while a detail is open: the dialog
    // is made together with the detail.
    TF_Titulo_Pagar_Detalhe_Custo& dialogo() { return *F_Titulo_Pagar_Detalhe_Custo; }
    // This is the same query the row dialog edits, so a field set here is what the dialog's save
    // button stores.
    db::Query& custo() { return *detalhe().Distribuicao->Q_Custo_Titulo_Pagar; }

    // Adds a row through the tab's button: checks what the dialog proposes,
    // fills it and saves it.
    void adiciona(const char* proposto, const char* valor, int empenho, std::optional<int> objeto) {
        // The handler must be registered before the click below, which opens the dialog. It
        // captures the text arguments as pointers, so they have to outlive it; the callers pass
        // literals.
        noDialogo([=, this](QDialog&) {
            db::Query& c = custo();
            // The proposal has to be read before the next line overwrites it. With 600 of 1000
            // already distributed, for example, it is 400.
            EXPECT_EQ(c.field(u"VALOR").asDecimal(), db::Decimal::parse(QString::fromLatin1(proposto)));
            c.field(u"VALOR").setDecimal(db::Decimal::parse(QString::fromLatin1(valor)));
            c.field(u"CODIGO_EMPENHO").setInteger(empenho);
            if (objeto)
                c.field(u"CODIGO_OBJETO_CUSTO").setInteger(*objeto);
            dialogo().B_Grava->click();
        });
        detalhe().Distribuicao->b_adiciona->click();
    }
    // Posts a new row directly; the message of the refusal, or empty.
    QString posta(int empenho, std::optional<int> objeto) {
        // The message list keeps growing through a test, so the count taken here is what tells a
        // new refusal from an older message.
        const std::size_t antes = mensagens().size();
        detalhe().Distribuicao->Q_Custo_Titulo_Pagar->insert();
        custo().field(u"CODIGO_EMPENHO").setInteger(empenho);
        if (objeto)
            custo().field(u"CODIGO_OBJETO_CUSTO").setInteger(*objeto);
        // An accepted row exists only in the query's cache and cancelUpdates throws it away, so
        // nothing reaches the database and the next call starts clean. A refused row is still
        // being inserted and needs cancel instead. An exception other than Abort goes on to the
        // test.
        try {
            custo().post();
            custo().cancelUpdates();
        } catch (const db::Abort&) {
            custo().cancel();
        }
        return mensagens().size() > antes ? mensagens().back() : QString();
    }
};

TEST_F(TituloCustoTest, RowsProposeWhatIsLeftAndDeletingTheLastWarnsOfTheWholeValue) {
    titulo({.chave = 1, .valor = 1000});
    abre(1, [&] {
        EXPECT_EQ(detalhe().Distribuicao->L_A_Distribuir->text(), "1.000,00");
        // Nothing is distributed yet, so the whole 1000 is proposed. Storing 600 leaves 400, which
        // the next row must propose.
        adiciona("1000", "600", 3101, 10);
        EXPECT_EQ(detalhe().Distribuicao->L_Distribuido->text(), "600,00");
        EXPECT_EQ(detalhe().Distribuicao->L_A_Distribuir->text(), "400,00");
        adiciona("400", "400", 3102, 10);
        // The sum comes back with a decimal point and no thousands separator, unlike the labels,
        // which show 1.000,00.
        EXPECT_EQ(soma(1), "1000.00");
        EXPECT_EQ(custo().recordCount(), 2);
        EXPECT_EQ(custo().field(u"DESCRICAO_OBJETO_CUSTO").asText(), "(10) ABATE");

        // The answer to the delete question is queued before the click, because the question is
        // asked and answered while the click runs.
        screen.seam->answer(ui::mrYes);
        detalhe().Distribuicao->b_exclui->click();
        // Only the start is compared here, since the amount depends on which of the two rows was
        // deleted. After the second deletion it can only be the whole 1000.
        EXPECT_TRUE(mensagens().back().startsWith("Atenção! Faltam ")) << mensagens().back().toStdString();
        screen.seam->answer(ui::mrYes);
        detalhe().Distribuicao->b_exclui->click();
        EXPECT_EQ(mensagens().back(), "Atenção! Faltam 1000 a serem distribuídos na apuração dos custos!!!");
        EXPECT_EQ(soma(1), "0.00");
        EXPECT_EQ(detalhe().Distribuicao->L_A_Distribuir->text(), "1.000,00");
    });
}

// The focusable controls of a dialog's client area, in the order Tab takes them.
std::vector<QString> tabulacao(TF_Global_Form5& f) {
    // Qt's focus chain is a ring that includes the dialog itself, so the walk ends when it comes
    // back to it. Only the focus policy is tested, so hidden or disabled controls are listed too.
    std::vector<QString> nomes;
    for (QWidget* w = f.nextInFocusChain(); w != &f; w = w->nextInFocusChain())
        if (f.ClientArea->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
            nomes.push_back(w->objectName());
    return nomes;
}

// The tab's three dialogs are made with the detail; their controls, the
// first time each opens, wired and in their Tab order.
TEST_F(TituloCustoTest, TheTabsDialogsAreMadeWithTheDetailAndTheirControlsWhenTheyFirstOpen) {
    titulo({.chave = 1, .valor = 1000});
    abre(1, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        for (TF_Global_Form5* f : std::initializer_list<TF_Global_Form5*>{F_Titulo_Pagar_Detalhe_Custo,
                                                                          F_Titulo_Pagar_Detalhe_Ocorrencia,
                                                                          F_Titulo_Pagar_Detalhe_Anexos}) {
            // A fatal assertion returns from this callback only, which is enough to keep the lines
            // below from using a null pointer.
            ASSERT_NE(f, nullptr);
            // Being children of the detail, the dialogs are deleted by Qt along with it.
            EXPECT_EQ(f->parent(), &d) << f->objectName().toStdString();
            EXPECT_TRUE(f->ClientArea->findChildren<QWidget*>().isEmpty()) << f->objectName().toStdString();
        }
        // The control pointers stay null until the first opening, so code that can run earlier
        // must not use them.
        EXPECT_EQ(dialogo().DBEdit1, nullptr);
        // The tab's own totals are right although no row dialog has been opened yet.
        EXPECT_EQ(d.Distribuicao->L_A_Distribuir->text(), "1.000,00");

        // Kept outside the handler so that the second opening can compare its control with the
        // first one by address.
        QWidget* primeiro = nullptr;
        noDialogo([&](QDialog&) {
            TF_Titulo_Pagar_Detalhe_Custo& c = dialogo();
            ASSERT_NE(c.DBEdit1, nullptr);
            primeiro = c.DBEdit1;
            EXPECT_TRUE(c.DBEdit1->isVisible());
            // This asks the dialog for its own focus widget, which does not depend on the dialog
            // being the active window.
            EXPECT_EQ(c.focusWidget(), c.DBEdit1);
            EXPECT_EQ(c.L_Distribuido->text(), "0,00");
            EXPECT_EQ(c.L_A_Distribuir->text(), "1.000,00");
            EXPECT_EQ(tabulacao(c),
                      (std::vector<QString>{"DBEdit1", "DBEdit2", "DBEdit3", "DBMemo1", "DBEdit4"}));
            // Each handler is only tested for being set and is not run here.
            for (ui::DBEdit* e : {c.DBEdit2, c.DBEdit3, c.DBEdit4}) {
                EXPECT_TRUE(e->onExit) << e->objectName().toStdString();
                EXPECT_TRUE(e->onSearch) << e->objectName().toStdString();
            }
            custo().field(u"VALOR").setDecimal(db::Decimal::parse(QStringLiteral("600")));
            custo().field(u"CODIGO_EMPENHO").setInteger(3101);
            custo().field(u"CODIGO_OBJETO_CUSTO").setInteger(10);
            c.B_Grava->click();
        });
        d.Distribuicao->b_adiciona->click();
        EXPECT_EQ(soma(1), "600.00");
        EXPECT_EQ(d.Distribuicao->L_A_Distribuir->text(), "400,00");

        noDialogo([&](QDialog&) {
            TF_Titulo_Pagar_Detalhe_Custo& c = dialogo();
            EXPECT_EQ(c.DBEdit1, primeiro) << "made once";
            EXPECT_EQ(c.L_A_Distribuir->text(), "400,00");
            // The four edits share a naming pattern, but the first is not a ui::DBEdit, so three
            // are found. Building the controls again at this opening would give six.
            EXPECT_EQ(c.ClientArea->findChildren<ui::DBEdit*>().size(), 3);
        });
        d.Distribuicao->b_adiciona->click();
        // Two openings of the row dialog have passed by now, and the occurrence dialog, never
        // opened, must still be empty.
        EXPECT_TRUE(F_Titulo_Pagar_Detalhe_Ocorrencia->ClientArea->findChildren<QWidget*>().isEmpty())
            << "the other dialogs are not made by this one";
    });
}

// The row dialog's first opening, with the keys: Enter moves on from the
// value, Ctrl+S of a refused row keeps the dialog open with the refusal,
// Escape asks and "Não" drops the row; the next opening stores one.
TEST_F(TituloCustoTest, AtItsFirstOpeningTheRowDialogTakesTheKeysAndARefusalAsEver) {
    titulo({.chave = 1, .valor = 1000});
    abre(1, [&] {
        std::size_t antes = 0;
        noDialogo([&](QDialog& d) {
            TF_Titulo_Pagar_Detalhe_Custo& c = dialogo();
            // QApplication::focusWidget reports the focus of the active window, so without this
            // the focus checks below would have nothing to look at.
            QApplication::setActiveWindow(&d);
            ASSERT_EQ(QApplication::focusWidget(), c.DBEdit1);
            QTest::keyClick(c.DBEdit1, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), c.DBEdit2) << "Enter moves on";
            // The object is left blank and the commitment is one that fails the link check, so the
            // save is refused before anything is stored.
            custo().field(u"CODIGO_EMPENHO").setInteger(3199);
            antes = mensagens().size();
            // The key goes to whatever control has the focus, as a user's key would, and not to a
            // fixed one.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            // Fatal, because the next line reads the last message and there has to be a new one.
            ASSERT_GT(mensagens().size(), antes) << "refused";
            EXPECT_EQ(mensagens().back(), "Empenho não cadastrado ou não permitido para o objeto de custo!");
            EXPECT_TRUE(c.isVisible());
            // Queued ahead of Escape, since keyClick returns only after the key, and the question
            // it raises, have been handled.
            screen.seam->answer(ui::mrNo);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(c.isVisible()) << "Escape closed it";
            // Zero answers left proves that the question was really asked. A dialog that closed
            // silently would leave the "Não" in the queue.
            EXPECT_EQ(screen.seam->unusedAnswers(), 0u) << "asked about the row";
        });
        detalhe().Distribuicao->b_adiciona->click();
        // If the dialog failed to ask, the leftover answer would otherwise be given to the next
        // question and confuse the rest of the test.
        screen.seam->dropUnusedAnswers();
        EXPECT_EQ(soma(1), "0.00");
        // The full 1000 is proposed again, which shows that the dropped row is not counted as
        // distributed.
        adiciona("1000", "1000", 3101, 10);
        EXPECT_EQ(soma(1), "1000.00");
        EXPECT_EQ(detalhe().Distribuicao->L_A_Distribuir->text(), "0,00");
    });
}

TEST_F(TituloCustoTest, ARowIsCheckedAgainstGrantsLinksAndGroups) {
    // A null metodo stores NULL in the setting, an absent objeto leaves the field blank, and an
    // empty mensagem means the row must be accepted.
    struct Caso {
        const char* nome;
        const char* metodo;
        int empenho;
        std::optional<int> objeto;
        const char* mensagem;
    };
    // 3103: taken without a cost object, or with one the buyer was not granted.
    sql("INSERT INTO vorta_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) VALUES"
        " (3103, 'MANUTENCAO', 1)");
    // The link with object 0 is the one that serves a row without an object, so 3103 alone can
    // pass the link check. The link with 30 leads to an object the user was not granted.
    sql("INSERT INTO vorta_ger.empenho_conta (codigo_empenho, codigo_empresa, codigo_objeto_custo) VALUES"
        " (3103, 1, 0), (3103, 1, 30)");
    // The same rows are judged with and without METODO_C. 3103 alone is refused at first and
    // passes under it, while 3101 with object 30 is refused both times, but by different checks
    // with different texts.
    const Caso casos[] = {
        {"granted commitment and object", nullptr, 3101, 10, ""},
        {"object not granted", nullptr, 3101, 30,
         "Objeto Custo Inexistente ou não permitido para o usuário!"},
        {"commitment not linked to a granted object", nullptr, 3103, std::nullopt,
         "Empenho Inexistente ou não permitido para o usuário!"},
        {"method C: an ungranted commitment passes", "METODO_C", 3103, std::nullopt, ""},
        {"method C: the link to the object stays required", "METODO_C", 3101, std::nullopt,
         "Empenho não cadastrado ou não permitido para o objeto de custo!"},
        {"method C: the object's grant stays required", "METODO_C", 3101, 30,
         "Objeto Custo não cadastrado ou não permitido para o usuário!"},
        {"method C: the group must be expenses or non-operating", "METODO_C", 3199, 10,
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"},
    };
    titulo({.chave = 1});
    abre(1, [&] {
        for (const Caso& c : casos) {
            // The setting changes while the detail stays open, so each post has to read it afresh.
            // A value remembered from the opening would fail the later cases.
            sql(std::string("UPDATE vorta.config_vorta SET calculo_faturamento = ") +
                (c.metodo ? "'" + std::string(c.metodo) + "'" : "NULL"));
            // posta leaves no row behind whether it is accepted or refused, so the cases do not
            // influence one another.
            EXPECT_EQ(posta(c.empenho, c.objeto), QString::fromUtf8(c.mensagem)) << c.nome;
        }
    });
}

TEST_F(TituloCustoTest, ThePostRunsItsChecksInOrder) {
    // The order is part of the behaviour: the first check to refuse aborts the post, so it decides
    // which message is shown for a row with several faults. A check that is added or moved must be
    // added or moved here too.
    EXPECT_EQ(framework::nomes(TF_Titulo_Pagar_Detalhe_Custo::Verificacoes()),
              (QStringList{"EmpenhoPermitidoAoUsuario", "EmpenhoDoObjetoCusto",
                           "ObjetoCustoPermitidoAoUsuario", "EmpenhoDeDespesa", "PrazoMinimoDeVencimento",
                           "ContaContabilDoPlanoUnificado", "DistribuicaoDaNota", "ChaveDoHistorico"}));
}

// A check run alone on a new row, where a whole save stops at the grants
// first (with a near-identical text for the object).
TEST_F(TituloCustoTest, EachCheckRunsAloneOnTheRow) {
    // Each case names one check by member pointer and calls it without a post. The row 3199 with
    // object 30 would fail on the grants as well, but EmpenhoDeDespesa alone must speak only of
    // the group.
    const struct {
        const char* nome;
        int empenho;
        int objeto;
        void (TF_Titulo_Pagar_Detalhe_Custo::*verificacao)();
        const char* mensagem; // empty: passes
    } casos[] = {
        {"an ungranted object behind the grants", 3101, 30,
         &TF_Titulo_Pagar_Detalhe_Custo::ObjetoCustoPermitidoAoUsuario,
         "Objeto Custo não cadastrado ou não permitido para o usuário!"},
        {"a granted object", 3101, 10, &TF_Titulo_Pagar_Detalhe_Custo::ObjetoCustoPermitidoAoUsuario, ""},
        {"a revenue commitment behind the grants", 3199, 30, &TF_Titulo_Pagar_Detalhe_Custo::EmpenhoDeDespesa,
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"},
        {"the link to the object", 3102, 20, &TF_Titulo_Pagar_Detalhe_Custo::EmpenhoDoObjetoCusto,
         "Empenho não cadastrado ou não permitido para o objeto de custo!"},
    };
    titulo({.chave = 1});
    abre(1, [&] {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            custo().insert();
            custo().field(u"CODIGO_EMPENHO").setInteger(c.empenho);
            custo().field(u"CODIGO_OBJETO_CUSTO").setInteger(c.objeto);
            const std::size_t antes = mensagens().size();
            QString texto;
            try {
                (dialogo().*c.verificacao)();
            } catch (const db::Abort&) {
                // An abort without a message becomes "(silent)", so it cannot be mistaken for a
                // pass, which is expected as empty text.
                texto = mensagens().size() > antes ? mensagens().back() : QStringLiteral("(silent)");
            }
            EXPECT_EQ(texto, QString::fromUtf8(c.mensagem));
            // The row was never posted, so it has to be cancelled after a pass as well as after a
            // refusal, before the next insert.
            custo().cancel();
        }
    });
}

TEST_F(TituloCustoTest, TheDueDateMinimumHoldsUnlessReleased) {
    titulo({.chave = 1});
    // The title falls due 2 days after issue and the minimum set below is 5, so 2 < 5 is refused.
    // The 5 in the message comes from that parameter.
    sql("UPDATE vorta_fin.titulo_pagar SET data_vencimento = data_emissao + interval '2 days' WHERE "
        "sequencial_titulo_pagar = 1");
    sql("UPDATE vorta_fin.parametros SET dias_minimo_vencimento = 5 WHERE codigo_empresa = 1");
    abre(1, [&] {
        EXPECT_EQ(posta(3101, 10), "O prazo de vencimento deve ser de no mínimo 5 dias!");
        // The release is copied from the title itself so that company, supplier, number and due
        // date all match. It is added while the detail is open and must count at the very next
        // post.
        sql("INSERT INTO vorta_fin.liberacao_vencimento (codigo_empresa, codigo_fornecedor, numero_titulo,"
            " data_vencimento) SELECT codigo_empresa, codigo_fornecedor, numero_titulo, data_vencimento"
            "   FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar = 1");
        EXPECT_EQ(posta(3101, 10), "");
    });
}

TEST_F(TituloCustoTest, UnderTheUnifiedChartTheAccountGovernsTheCostObject) {
    sql("UPDATE vorta.config_vorta SET plano_contas_unificado = 1");
    // The account numbers equal the commitment codes used below: 3101 has a cost centre and 3102
    // has none.
    sql("INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao,"
        " possui_centro_custo) VALUES (1, 1, 3101, 'COMPRA DE BOVINOS', 1), (2, 1, 3102, 'FRETES', 0)");
    // Account 1, number 3101, is linked to object 20 alone, which is why 20 can be filled in
    // without asking.
    sql("INSERT INTO vorta_fis.conta_contabil_objeto_custo VALUES (1, 20)");
    titulo({.chave = 1});
    abre(1, [&] {
        noDialogo([&](QDialog&) {
            db::Query& c = custo();
            c.field(u"CODIGO_EMPENHO").setInteger(3101);
            // Called directly, in place of leaving the field. It fills in the object and also
            // locks its button and edit, so the user cannot choose another.
            dialogo().verifica_conta_contabil(3101);
            EXPECT_EQ(c.field(u"CODIGO_OBJETO_CUSTO").asInteger(), 20);
            EXPECT_FALSE(dialogo().b_objeto->isEnabled());
            EXPECT_TRUE(dialogo().DBEdit2->isReadOnly());
            EXPECT_EQ(dialogo().Label3->text(), "Conta Contábil");

            c.field(u"CODIGO_EMPENHO").setInteger(3102);
            // An object is put in first, so that the null below proves the call clears the field.
            c.field(u"CODIGO_OBJETO_CUSTO").setInteger(10);
            dialogo().verifica_conta_contabil(3102);
            EXPECT_TRUE(c.field(u"CODIGO_OBJETO_CUSTO").isNull()) << "no cost centre";
            // The dialog's new row is dropped here so that no half-filled row is left when it
            // closes.
            c.cancel();
        });
        detalhe().Distribuicao->b_adiciona->click();
    });
}

TEST_F(TituloCustoTest, AnEntryInvoiceTitleChangesOnlyAmountsOfItsRows) {
    // The configured date lies 60 days back and the invoice is 30 days old, so the invoice falls
    // after it.
    sql("UPDATE vorta.config_vorta SET data_sistema_custo_ne = current_date - 60");
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, origem, data_entrada, valor_total)"
        " VALUES (900, 'M', current_date - 30, 1000)");
    titulo({.chave = 1, .origem = "M"});
    sql("UPDATE vorta_fin.titulo_pagar SET sequencial_nota_entrada = 900 WHERE sequencial_titulo_pagar = 1");
    // The row is inserted by SQL and before the opening, because the tab itself refuses new rows
    // for such a title, as checked further down.
    sql("INSERT INTO vorta_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar,"
        " codigo_empenho, codigo_objeto_custo, valor) VALUES (1, 1, 3101, 10, 1000)");
    abre(1, [&] {
        ASSERT_EQ(custo().recordCount(), 1);
        // Only the amount changes, 1000 to 900, so the post passes. The post alone stays in the
        // query's cache; applyUpdates writes it and commitUpdates then clears the pending change.
        custo().edit();
        custo().field(u"VALOR").setInteger(900);
        custo().post();
        custo().applyUpdates();
        custo().commitUpdates();
        EXPECT_EQ(soma(1), "900.00");

        const QString travado =
            "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos "
            "originados de Notas de Entrada, é necessário ajustar a Distribuição Financeira "
            "da Nota!";
        custo().edit();
        custo().field(u"CODIGO_EMPENHO").setInteger(3102);
        EXPECT_THROW(custo().post(), db::Abort);
        // A refused post leaves the row in edit, so it must be cancelled before the insert and the
        // deletion are tried.
        custo().cancel();
        EXPECT_EQ(mensagens().back(), travado);
        EXPECT_EQ(posta(3101, 20), travado);
        EXPECT_THROW(custo().deleteRecord(), db::Abort);
        EXPECT_EQ(mensagens().back(), travado);
        // Neither the refused insert nor the refused deletion may have changed the number of rows.
        EXPECT_EQ(sql("SELECT count(*) FROM vorta_fin.custo_titulo_pagar"), "1");
    });
}

TEST_F(TituloCustoTest, TheDistributionMustMatchTheValueToTheCent) {
    sql("UPDATE vorta_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 1 WHERE codigo_especie = "
        "'TIT'");
    struct Caso {
        const char* soma;
        bool confere;
    };
    // The totals are compared after rounding to cents: 999.996 becomes 1000.00 and passes, while
    // 999.99 and 1000.01 are each one cent off and are refused.
    const Caso casos[] = {{"999.99", false}, {"999.996", true}, {"1000", true}, {"1000.01", false}};
    titulo({.chave = 1, .valor = 1000});
    abre(1, [&] {
        for (const Caso& c : casos) {
            // The rows are swapped by SQL under the open detail, so the check must work from what
            // is stored now and not from rows loaded earlier.
            sql("DELETE FROM vorta_fin.custo_titulo_pagar");
            sql(std::string(
                    "INSERT INTO vorta_fin.custo_titulo_pagar (sequencial_titulo_pagar, codigo_empenho,"
                    " valor) VALUES (1, 3101, ") +
                c.soma + ")");
            const std::size_t antes = mensagens().size();
            if (c.confere) {
                EXPECT_NO_THROW(detalhe().Distribuicao->Verifica_Rateio()) << c.soma;
                EXPECT_EQ(mensagens().size(), antes) << c.soma;
            } else {
                EXPECT_THROW(detalhe().Distribuicao->Verifica_Rateio(), db::Abort) << c.soma;
                EXPECT_EQ(mensagens().back(),
                          "O total do rateio custo ( " +
                              db::formatNumber(QStringLiteral("##,###,###,##0.00"),
                                               db::Decimal::parse(QString::fromLatin1(c.soma))) +
                              " ) não confere com o \nvalor do título ( 1.000,00 ) !\nAjuste a aba "
                              "\"Distribuição Financeira\" até o total distribuído ser igual ao valor do "
                              "título.")
                    << c.soma;
            }
        }
    });
}

// A distribution that does not add up refuses the user's save, with what to
// do, and never the close: looking leaves without a word, "Não" discards what
// was typed, "Sim" is refused as "Grava" is. Nothing is stored until the
// distribution adds up; then the typed number is.
TEST_F(TituloCustoTest, ADistributionThatDoesNotAddUpRefusesTheSaveNotTheClose) {
    sql("UPDATE vorta_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 1 WHERE codigo_especie = "
        "'TIT'");
    titulo({.chave = 1, .valor = 1000});
    // One cent short of 1000. The row itself is stored without complaint, since the total is not
    // checked when a row is added.
    abre(1, [&] { adiciona("1000", "999.99", 3101, 10); });
    // Takes every column of the title and of its rows as text, so any stored change shows up.
    // Ordering by id keeps two snapshots comparable.
    const auto gravado = [this] {
        return sql("SELECT row_to_json(t)::text FROM vorta_fin.titulo_pagar t") + "\n" +
               sql("SELECT string_agg(row_to_json(c)::text, '|' ORDER BY id_custo_titulo_pagar)"
                   "  FROM vorta_fin.custo_titulo_pagar c");
    };
    const std::string antes = gravado();
    const QString naoConfere =
        "O total do rateio custo ( 999,99 ) não confere com o \nvalor do título ( 1.000,00 ) !\nAjuste a aba "
        "\"Distribuição Financeira\" até o total distribuído ser igual ao valor do título.";
    const QString pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    // Fecha is the window's own close (Alt+F4).
    enum class Saida { Sair, Esc, Fecha, Grava };
    // ajusta is false only for "Cancelar": the window stays open there without a refusal, so it
    // has no reason to turn to the distribution page.
    const struct {
        const char* nome;
        bool digita;
        Saida saida;
        std::vector<int> respostas;     // to the close's question, in turn
        std::vector<QString> mensagens; // what the leaving shows
        bool fecha;
        bool ajusta = true; // a refusal shows the distribution to adjust
    } casos[] = {
        {"looking, Sair", false, Saida::Sair, {}, {}, true},
        {"looking, Esc", false, Saida::Esc, {}, {}, true},
        {"looking, Alt+F4", false, Saida::Fecha, {}, {}, true},
        {"looking, Grava", false, Saida::Grava, {}, {naoConfere}, false},
        {"typed, Sair, Não", true, Saida::Sair, {ui::mrNo}, {pergunta}, true},
        {"typed, Alt+F4, Não", true, Saida::Fecha, {ui::mrNo}, {pergunta}, true},
        {"typed, Esc, Sim", true, Saida::Esc, {ui::mrYes}, {pergunta, naoConfere}, false},
        {"typed, Alt+F4, Sim", true, Saida::Fecha, {ui::mrYes}, {pergunta, naoConfere}, false},
        {"typed, Sair, Cancelar", true, Saida::Sair, {ui::mrCancel}, {pergunta}, false, false},
        {"typed, Grava", true, Saida::Grava, {}, {naoConfere}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(1, [&] {
            TF_Titulo_Pagar_Detalhe& d = detalhe();
            if (c.digita)
                titulos().field(u"NUMERO_TITULO").setText(QStringLiteral("NF-77"));
            // Counted after the typing and before the leaving, so that only messages caused by the
            // leaving are compared.
            const std::size_t vistas = mensagens().size();
            for (int r : c.respostas)
                screen.seam->answer(r);
            if (c.saida == Saida::Sair)
                d.B_Sair->click();
            else if (c.saida == Saida::Esc)
                QTest::keyClick(&d, Qt::Key_Escape);
            else if (c.saida == Saida::Fecha)
                d.close();
            else
                d.B_Grava->click();
            // Together with the exact list below, this shows that the question came as many times
            // as expected: a missing one leaves an answer over, an extra one adds a message.
            EXPECT_EQ(screen.seam->unusedAnswers(), 0u);
            const std::vector<QString> todas = mensagens();
            EXPECT_EQ(std::vector<QString>(todas.begin() + static_cast<std::ptrdiff_t>(vistas), todas.end()),
                      c.mensagens);
            EXPECT_EQ(d.isVisible(), !c.fecha);
            if (!c.fecha) {
                if (c.ajusta) {
                    EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet2) << "the page to adjust";
                }
                if (c.digita) {
                    EXPECT_EQ(titulos().field(u"NUMERO_TITULO").asText(), "NF-77") << "the typing stays";
                }
                // It still leaves: "Não" drops what was typed.
                if (c.digita)
                    screen.seam->answer(ui::mrNo);
                // With nothing typed no question is asked, which is why an answer is queued only
                // for the typed cases.
                d.B_Sair->click();
                EXPECT_FALSE(d.isVisible());
            }
        });
        // Compared after the window has closed, so a write made on the way out would be caught
        // too.
        EXPECT_EQ(gravado(), antes);
    }
    // Once the distribution adds up, the typed number is stored.
    abre(1, [&] {
        // The proposal is 1000 - 999.99 = 0.01, and taking it brings the total to exactly 1000.00.
        adiciona("0.01", "0.01", 3101, 20);
        titulos().field(u"NUMERO_TITULO").setText(QStringLiteral("NF-77"));
        detalhe().B_Grava->click();
        EXPECT_FALSE(detalhe().isVisible());
    });
    EXPECT_EQ(sql("SELECT numero_titulo FROM vorta_fin.titulo_pagar"), "NF-77");
    EXPECT_EQ(soma(1), "1000.00");
}

TEST_F(TituloCustoTest, AnEntryInvoiceTitleTakesTheInvoicesDistributionAndAFailureChangesNothing) {
    sql("UPDATE vorta.config_vorta SET data_sistema_custo_ne = current_date - 60");
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, origem, data_entrada, valor_total)"
        " VALUES (900, 'M', current_date - 30, 1000)");
    // The invoice's rows, 750 and 250, add up to its total of 1000 and must arrive on the title
    // unchanged.
    sql("INSERT INTO vorta_mat.nota_entrada_custo (sequencial_nota_entrada, codigo_empenho, "
        "codigo_objeto_custo,"
        " valor) VALUES (900, 3101, 10, 750), (900, 3102, 10, 250)");
    titulo({.chave = 1, .origem = "M"});
    sql("UPDATE vorta_fin.titulo_pagar SET sequencial_nota_entrada = 900 WHERE sequencial_titulo_pagar = 1");
    abre(1, [&] {
        detalhe().Distribuicao->GeraCustoTituloPagar();
        EXPECT_EQ(sql("SELECT string_agg(valor::numeric(15,2)::text, ' ' ORDER BY codigo_empenho)"
                      "  FROM vorta_fin.custo_titulo_pagar"),
                  "750.00 250.00");
        // The open query already shows both rows, so the call also reloads it.
        EXPECT_EQ(custo().recordCount(), 2);

        // The new value is only typed, not saved. The call has to store it first, so that the
        // distribution is made for 800 and not for 1000.
        titulos().field(u"VALOR").setInteger(800);
        detalhe().Distribuicao->GeraCustoTituloPagar();
        EXPECT_EQ(sql("SELECT valor FROM vorta_fin.titulo_pagar"), "800.00");
        EXPECT_EQ(soma(1), "800.00");

        // PostgreSQL replaces a procedure only when the argument types match; with other types
        // this would add a second one beside it and the call would not fail.
        sql("CREATE OR REPLACE PROCEDURE vorta_mat_pkg_nota_entrada_custo.gera_custo_titulo_pagar("
            "p_sequencial_nota_entrada numeric, p_sequencial_titulo_pagar numeric, p_data_vencimento "
            "timestamp)"
            " LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'nota sem custo'; END $$");
        titulos().field(u"VALOR").setInteger(500);
        EXPECT_ANY_THROW(detalhe().Distribuicao->GeraCustoTituloPagar());
        // 500 was typed, yet 800 is still stored: the title's value and the distribution are
        // undone together when the procedure fails.
        EXPECT_EQ(sql("SELECT valor FROM vorta_fin.titulo_pagar"), "800.00");
        EXPECT_EQ(soma(1), "800.00");
        // Drops the 500 still in the edited row, so that closing the detail finds no change to ask
        // about.
        titulos().cancel();
    });
}

// The title's value is written before its save runs its checks; a check
// that refuses waits for the rollback, with nothing held and the value as
// stored, the typing kept.
TEST_F(TituloCustoTest, ARefusalOfTheSaveAfterTheValueWasWrittenWaitsWithNothingHeld) {
    sql("UPDATE vorta.config_vorta SET data_sistema_custo_ne = current_date - 60");
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, origem, data_entrada, valor_total)"
        " VALUES (900, 'M', current_date - 30, 1000)");
    sql("INSERT INTO vorta_mat.nota_entrada_custo (sequencial_nota_entrada, codigo_empenho, "
        "codigo_objeto_custo, valor) VALUES (900, 3101, 10, 1000)");
    titulo({.chave = 1, .origem = "M"});
    sql("UPDATE vorta_fin.titulo_pagar SET sequencial_nota_entrada = 900 WHERE sequencial_titulo_pagar = 1");
    // A second connection, because the state of the application's session has to be looked at from
    // outside while that session is waiting in a message.
    const auto outra = testDb.connect();
    abre(1, [&] {
        detalhe().Distribuicao->GeraCustoTituloPagar();
        const std::string antes =
            sql("SELECT row_to_json(t)::text FROM vorta_fin.titulo_pagar t") + "\n" + soma(1);
        titulos().field(u"VALOR").setInteger(800);
        // One day before issue is enough to make the save refuse, and it does so after the 800 has
        // been written.
        titulos()
            .field(u"DATA_VENCIMENTO_ORIGINAL")
            .setDateTime(titulos().field(u"DATA_EMISSAO").asDateTime().addDays(-1));
        // Both start empty, so if the message never appeared the comparisons below would fail.
        std::string naRecusa, valorNaRecusa;
        // The callback runs while the message is waiting for its answer. Looking only after the
        // exception would miss a transaction held open during that wait.
        screen.seam->answer(ui::mrOk, [&] {
            naRecusa = fixtures::sessionHolds(outra.get(), host.get());
            valorNaRecusa = sql("SELECT valor FROM vorta_fin.titulo_pagar");
        });
        EXPECT_THROW(detalhe().Distribuicao->GeraCustoTituloPagar(), db::Abort);
        EXPECT_EQ(mensagens().back(), QStringLiteral("Atenção! O campo \"Vencimento Original\" não pode ser "
                                                     "anterior à data de Emissão."));
        EXPECT_EQ(naRecusa, "idle/0");
        // The stored 1000.00 is seen while the message is still up, so the 800 was rolled back
        // before the user was told and not after.
        EXPECT_EQ(valorNaRecusa, "1000.00");
        EXPECT_EQ(sql("SELECT row_to_json(t)::text FROM vorta_fin.titulo_pagar t") + "\n" + soma(1), antes);
        // The rollback touches the database only: the query keeps the typed 800, ready to be
        // corrected and saved again.
        EXPECT_EQ(titulos().field(u"VALOR").asInteger(), 800) << "the typing is kept";
        titulos().cancel();
    });
}

} // namespace
