/*
 * Checks the payables list and the title detail against the demonstration data. The tests search
 * with the open, settled and overdue boxes checked, find a title by key and then look either at
 * the list's fields or at the detail opened from it. The detail and its dialogs are modal, so
 * whatever has to happen inside one is queued on screen.seam before the click that opens it, and
 * callbacks nest as the dialogs do. One test recomputes the list's amounts in SQL, and the last
 * takes pictures of the detail's pages.
 */
#include "PayablesTest.h"
#include "TituloDemoTest.h"
#include "fixtures/Screenshot.h"
#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/titulo/PaginaAnexos.h"
#include "payables/titulo/PaginaDistribuicao.h"
#include "payables/titulo/PaginaDocumento.h"
#include "payables/titulo/PaginaNotaEntrada.h"
#include "payables/titulo/PaginaOcorrencias.h"
#include "platform/db/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QList>

#include <iterator>

namespace {

// The demonstration data's advance of order 5005, reached as the purchase
// order reaches it: its cost rows, occurrences and attachments. Pictures of
// the tabs and their dialogs go to VORTA_SCREENSHOTS when it is set
// (tests/fixtures/Screenshot.h).
class TituloAbasDemoTest : public TituloDemoTest {
protected:
    // A failed picture is reported without ending the test, so the remaining tabs are still
    // checked.
    void foto(QWidget& tela, const char* nome) {
        EXPECT_TRUE(fixtures::screenshot(tela, QString::fromLatin1(nome)));
    }
    // Queues the action for the next modal dialog, so it must be called before the click that
    // opens it. The dialog ends with mrCancel once the action returns.
    void enquanto(std::function<void(QDialog&)> acao) {
        screen.seam->whileModal([acao = std::move(acao)](QDialog& f) {
            // Qt gives keyboard focus only inside the active window, so the dialog is made active
            // before the action touches its controls.
            QApplication::setActiveWindow(&f);
            acao(f);
            return ui::mrCancel;
        });
    }
    // Opens the detail of one title and runs the action while it is on screen. The three boxes
    // keep the title in the list whether it is open, settled or overdue, and B_Altera works on the
    // record that locate has made current.
    void abre(int chave, const std::function<void()>& acao) {
        lista->CB_Abertos->setChecked(true);
        lista->CB_Liquidados->setChecked(true);
        lista->CB_Vencidos->setChecked(true);
        lista->B_PesquisaClick();
        // A failed ASSERT leaves only this helper: the action does not run, but the calling test
        // goes on to its next statement.
        ASSERT_TRUE(lista->Q_TituloPagar->locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}));
        // Capturing acao by reference holds because click() below returns only after the modal
        // detail has closed.
        enquanto([&](QDialog&) { acao(); });
        lista->B_Altera->click();
    }
};

TEST_F(TituloAbasDemoTest, TheAdvanceOfOrder5005ShowsItsCostsOccurrencesAndAttachments) {
    abre(1101, [&] {
        TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
        d.resize(1100, 640);
        d.PageControl1->setCurrentWidget(d.TabSheet2);
        EXPECT_EQ(d.Distribuicao->Q_Custo_Titulo_Pagar->recordCount(), 2);
        // The two cost rows together cover the whole 40.000,00, so the amount still to distribute
        // is 0,00.
        EXPECT_EQ(d.Distribuicao->L_Distribuido->text(), "40.000,00");
        EXPECT_EQ(d.Distribuicao->L_A_Distribuir->text(), "0,00");
        foto(d, "AbaDistribuicaoFinanceira");
        enquanto([&](QDialog& f) {
            EXPECT_EQ(F_Titulo_Pagar_Detalhe_Custo->DBText2->text(), "(2310) ABATE - PLANTA 1");
            foto(f, "DialogoDistribuicaoFinanceira");
        });
        d.Distribuicao->b_modifica->click();

        d.PageControl1->setCurrentWidget(d.TabSheet5);
        EXPECT_EQ(d.Ocorrencias->Q_HistoricoOcorrencia->recordCount(), 3);
        EXPECT_EQ(d.Ocorrencias->Q_HistoricoOcorrencia->field(u"DESCRICAO_OCORRENCIA").asText(),
                  "OBSERVAÇÃO AO BANCO");
        EXPECT_EQ(lista->Q_TituloPagar->field(u"NUMERO_TITULO_BANCO").asText(), "000123456-7");
        foto(d, "AbaOcorrencias");
        enquanto([&](QDialog& f) {
            // This is the dataset behind the occurrences tab; writing to its fields fills in the
            // dialog without typing.
            db::Query& q = *d.Ocorrencias->Q_HistoricoOcorrencia;
            q.field(u"ID_OCORRENCIA_PAGAR").setInteger(2301);
            // Setting the field from code moves no focus, so the exit handler of the edit is
            // called by hand to make the dialog react to the code 2301.
            F_Titulo_Pagar_Detalhe_Ocorrencia->DBEdit1Exit();
            F_Titulo_Pagar_Detalhe_Ocorrencia->VuviveMaskEdit1->setText(QStringLiteral("15/08/2026"));
            q.field(u"OBSERVACAO").setText(QStringLiteral("Embarque adiado pela chuva."));
            foto(f, "DialogoOcorrencia");
            // The occurrence was filled in only for its picture; cancelling drops it before the
            // dialog closes.
            q.cancel();
        });
        d.b_add_ocorrencia->click();

        d.PageControl1->setCurrentWidget(d.tabAnexos);
        EXPECT_EQ(d.Anexos->Q_TituloPagarAnexos->recordCount(), 2);
        EXPECT_TRUE(d.Anexos->B_ModificaAnexos->isEnabled());
        foto(d, "AbaAnexos");
        enquanto([&](QDialog& f) { foto(f, "DialogoAnexo"); });
        d.Anexos->B_ModificaAnexos->click();
        // The title has two attachments, and the content check below holds for this one, so it is
        // made current by name.
        ASSERT_TRUE(d.Anexos->Q_TituloPagarAnexos->locate(
            QStringLiteral("NOME_ARQUIVO"), {db::Value(QStringLiteral("contrato_ordem_5005.pdf"))}));
        // AbreAnexo returns the path of the file it wrote, which is then read back from disk to
        // show that the stored bytes arrived.
        const QString aberto = payables::AbreAnexo(
            d.Anexos->Q_TituloPagarAnexos->field(u"ID_TITULO_PAGAR_ANEXOS").value(), false);
        QFile pdf(aberto);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.readAll().startsWith("%PDF-1.4"));

        // The instalment generator as it opens for the title.
        TF_GerarParcelasContasPagar& g = d.GeradorParcelas();
        g.Edit1->setText(QStringLiteral("3"));
        g.Label7->setText(QStringLiteral("40.000,00"));
        g.cxDateEdit1->setDate(lista->Q_TituloPagar->field(u"DATA_VENCIMENTO_ORIGINAL").asDateTime().date());
        g.VuviveRadioGroup1->setItemIndex(2);
        enquanto([&](QDialog& f) {
            // The item was chosen before the form was shown; the handler runs once it is on
            // screen, so the picture shows the form as that choice leaves it.
            g.VuviveRadioGroup1Click();
            g.cxRadioGroup1->setItemIndex(1);
            g.cxRadioGroup1Click();
            EXPECT_EQ(g.EditEmpresaLocal->text(), "1");
            foto(f, "DialogoParcelas");
        });
        // The generator is run directly, without a button of the detail, so it shows the values
        // set above. The callback queued just before closes it again.
        ui::execModal(g);
    });
    // The producer's invoice of the settled advance: its DANFE and the title's receipt.
    abre(1102, [&] {
        TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
        d.PageControl1->setCurrentWidget(d.TabSheet6);
        enquanto([&](QDialog& f) {
            // A cast to a reference throws std::bad_cast when another form has opened, so the
            // wrong dialog cannot pass for this one.
            auto& form = dynamic_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(f);
            EXPECT_EQ(form.Q_NotaEntradaAnexos->recordCount(), 2);
            f.resize(700, 260);
            foto(f, "AnexosNotaEntrada");
        });
        d.NotaEntrada->B_AnexosNotaEntrada->click();
        EXPECT_EQ(screen.seam->modalForms().back(), "F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada");
    });
}

TEST_F(TituloAbasDemoTest, TheListTellsWhereEachTitleWasPaidFromAndWhoIsItsPayee) {
    // A second payment of the dollar title, from the same account with another document.
    testDb.sql(
        "INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento,"
        " valor_liquido, sequencial_movimento_bancario) VALUES (1103, 1, current_date - 1, 100, 1)");
    // This row accounts for the 1 expected in CONTRATO_CAMBIO for title 1103; the other titles
    // expect 0.
    testDb.sql(
        "INSERT INTO vorta_fin.contrato_cambio (id_contrato_cambio, sequencial_titulo_pagar, valor_cambio)"
        " VALUES (1, 1103, 5.31)");
    testDb.sql("INSERT INTO vorta_fin.cliente (codigo_cliente, nome, cgc, tipo_pessoa) VALUES"
               " (88, 'FRIGORIFICO CLIENTE LTDA', '11222333000181', 'J')");
    // With a customer set on title 1005, the supplier columns of the list are expected to carry
    // the customer's name, cgc and code.
    testDb.sql("UPDATE vorta_fin.titulo_pagar SET codigo_cliente = 88 WHERE sequencial_titulo_pagar = 1005");
    // What the list should show for each title. Where no payment is expected the payment columns
    // hold "0", not null. Title 1102 shows the document of its payment, while 1103 has two
    // payments from one account: bank, branch and account stay, and the differing documents become
    // DIVERSOS. A null favorecido or cgc means that the column is not compared for that title.
    struct Caso {
        int chave;
        const char* banco;
        const char* agencia;
        const char* conta;
        const char* documento;
        int contratos;
        const char* favorecido;
        const char* cgc;
    } casos[] = {
        {1001, "0", "0", "0", "0", 0, nullptr, nullptr},
        {1003, "0", "0", "0", "0", 0, nullptr, nullptr},
        {1102, "237", "0456", "55001", "(TED) 0004452", 0, nullptr, nullptr},
        {1103, "1", "1234", "10203", "DIVERSOS", 1, nullptr, nullptr},
        {1005, "0", "0", "0", "0", 0, "FRIGORIFICO CLIENTE LTDA", "11222333000181"},
    };
    lista->CB_Abertos->setChecked(true);
    lista->CB_Liquidados->setChecked(true);
    lista->CB_Vencidos->setChecked(true);
    lista->B_PesquisaClick();
    db::Query& q = *lista->Q_TituloPagar;
    for (const Caso& c : casos) {
        // locate makes the title current, and the field checks below read that record. The key is
        // added to each message because the same lines serve every case.
        ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {c.chave})) << c.chave;
        EXPECT_EQ(q.field(u"CODIGO_BANCO_PAGAMENTO").asText(), c.banco) << c.chave;
        EXPECT_EQ(q.field(u"CODIGO_AGENCIA_PAGAMENTO").asText(), c.agencia) << c.chave;
        EXPECT_EQ(q.field(u"NUMERO_CONTA_PAGAMENTO").asText(), c.conta) << c.chave;
        EXPECT_EQ(q.field(u"DOCUMENTO_PAGAMENTO").asText(), c.documento) << c.chave;
        EXPECT_EQ(q.field(u"CONTRATO_CAMBIO").asInteger(), c.contratos) << c.chave;
        if (c.favorecido) {
            EXPECT_EQ(q.field(u"RAZAO_SOCIAL_FORNECEDOR").asText(), QString::fromUtf8(c.favorecido))
                << c.chave;
        }
        if (c.cgc) {
            EXPECT_EQ(q.field(u"CGC_FORNECEDOR").asText(), c.cgc) << c.chave;
        }
    }
    // The cursor still stands on the last case, title 1005, so this reads its customer code. A
    // case added after it would change the title being checked.
    EXPECT_EQ(q.field(u"CODIGO_CLIENTE_FORNECEDOR").asInteger(), 88);

    // The sales orders behind three search fields are not in this database.
    lista->ComboBox1->setItemIndex(11);
    lista->ComboBox1Change();
    lista->Word_Search->setText(QStringLiteral("OV-1"));
    // The search is given up with db::Abort after its message was shown, so the reason is looked
    // up among the messages and not in the exception.
    EXPECT_THROW(lista->B_PesquisaClick(), db::Abort);
    EXPECT_EQ(screen.seam->messageTexts().back(),
              "Não há dados de ordens de venda para pesquisar por este campo!");
}

// The list's amounts as the per-title functions computed them before they
// were made set-based: kept here, verbatim, as the reference.
const char* const funcoesDeReferencia = R"(
create schema referencia;
create function referencia.valor_indice_dia(p_indice numeric, p_data timestamp) returns numeric
  language sql stable as $$
    select coalesce((select v.valor from vorta_fin.valor_indice v
                      where v.codigo_indice = p_indice and v.data <= p_data
                      order by v.data desc limit 1), 1) $$;
create function referencia.valor_liquidado(p_chave numeric, p_data timestamp, p_indice numeric) returns numeric
  language sql stable as $$
    select coalesce((select case when t.data_baixa is null or t.data_baixa <= p_data
                                 then coalesce(t.valor_pago, 0) else 0 end
                       from vorta_fin.titulo_pagar t where t.sequencial_titulo_pagar = p_chave), 0) $$;
create function referencia.valor_aberto(p_chave numeric, p_data timestamp) returns numeric
  language sql stable as $$
    select coalesce((select case when t.data_baixa is not null then 0
                                 else greatest(t.valor - coalesce(t.abatimento, 0) - coalesce(t.valor_pago, 0), 0) end
                       from vorta_fin.titulo_pagar t where t.sequencial_titulo_pagar = p_chave), 0) $$;
create function referencia.valor_atualizado(p_chave numeric, p_data timestamp) returns numeric
  language sql stable as $$
    select coalesce((
      select case when t.data_baixa is not null then 0
                  else round(referencia.valor_aberto(p_chave, p_data) + coalesce(t.despesas, 0)
                             + case when date_trunc('day', t.data_vencimento) < date_trunc('day', p_data)
                                    then coalesce(t.multa, 0) + coalesce(t.valor_juros, 0)
                                         + coalesce(t.mora_diaria, 0)
                                           * (date_trunc('day', p_data)::date - date_trunc('day', t.data_vencimento)::date)
                                    else 0 end, 2) end
        from vorta_fin.titulo_pagar t where t.sequencial_titulo_pagar = p_chave), 0) $$;
)";

TEST_F(TituloAbasDemoTest, TheListShowsTheAmountsThePerTitleFunctionsComputed) {
    // The reference functions get a schema of their own, so they can be called beside the
    // functions under test. Their rate is the latest one dated on or before the day, or 1 when
    // there is none. A settled title has an open and an updated amount of 0, and late charges
    // count only when the due day is before the given day: a title due today has none.
    testDb.sql(funcoesDeReferencia);
    // Amounts the demo leaves alone: a partial payment with rebate and
    // expenses on the overdue title, interest on another.
    testDb.sql("UPDATE vorta_fin.titulo_pagar SET valor_pago = 1000, abatimento = 120.5, despesas = 33.3,"
               " valor_juros = 12.25 WHERE sequencial_titulo_pagar = 1002");
    lista->CB_Abertos->setChecked(true);
    lista->CB_Liquidados->setChecked(true);
    lista->CB_Vencidos->setChecked(true);
    lista->B_PesquisaClick();
    db::Query& q = *lista->Q_TituloPagar;
    // Without a minimum the loop below could run over an empty list and compare nothing.
    ASSERT_GE(q.recordCount(), 10);

    // Each column of the list against the same expressions over the
    // reference functions, title by title.
    const char* const colunas[] = {"valor_titulo",           "valor_liquido",       "valor_atualizado",
                                   "valor_atualizado_dolar", "valor_liquido_dolar", "valor_aberto",
                                   "valor_cambio",           "cotacao_hoje"};
    // The expressions stand in the order of colunas, because the loop pairs them by position. A
    // title whose index is not the national currency is converted at the day's rate: a valor of
    // 100 with 40 liquidated at a rate of 5 gives valor_titulo 500, valor_atualizado 300 and
    // valor_atualizado_dolar 60. For other titles the dollar column divides the updated amount by
    // the rate. If the configuration row is absent, the comparison is null and the ELSE branch
    // applies.
    const std::string referencia =
        "SELECT CASE WHEN t.codigo_indice <> c.moeda_nacional THEN round(t.valor * d.cotacao, 2)"
        "            ELSE t.valor END,"
        "       d.atualizado,"
        "       CASE WHEN t.codigo_indice <> c.moeda_nacional"
        "            THEN round((t.valor - round(d.liquidado, 2)) * d.cotacao, 2) ELSE d.atualizado END,"
        "       CASE WHEN t.codigo_indice <> c.moeda_nacional THEN t.valor - round(d.liquidado, 2)"
        "            ELSE round(d.atualizado / d.cotacao, 2) END,"
        "       round(d.liquidado, 2), referencia.valor_aberto(t.sequencial_titulo_pagar, current_date),"
        "       CASE WHEN t.codigo_indice <> c.moeda_nacional THEN d.cotacao END, d.cotacao"
        "  FROM vorta_fin.titulo_pagar t LEFT JOIN vorta.config_vorta c ON c.id_config_vorta = 1"
        " CROSS JOIN LATERAL (SELECT referencia.valor_indice_dia(t.codigo_indice, current_date) cotacao,"
        "        referencia.valor_atualizado(t.sequencial_titulo_pagar, current_date) atualizado,"
        "        referencia.valor_liquidado(t.sequencial_titulo_pagar, current_date, t.codigo_indice) "
        "liquidado) d"
        " WHERE t.sequencial_titulo_pagar = ";
    // The reference is read over its own libpq connection, so it does not pass through the
    // db::Query whose columns are being checked.
    fixtures::Connection c = testDb.connect();
    for (int linha = 0; linha < q.recordCount(); ++linha) {
        // The cell is addressed by row number and column index, so the loop does not depend on the
        // current record.
        const std::int64_t chave = q.valueAt(linha, q.field(u"SEQUENCIAL_TITULO_PAGAR").index()).asInteger();
        PGresult* r = PQexec(c.get(), (referencia + std::to_string(chave)).c_str());
        ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
        // The LEFT JOIN keeps the title even without a configuration row, and the LATERAL select
        // has no FROM and yields one row, so a single result is expected.
        ASSERT_EQ(PQntuples(r), 1);
        for (int i = 0; i < static_cast<int>(std::size(colunas)); ++i) {
            const db::Value v = q.valueAt(linha, q.field(QString::fromLatin1(colunas[i])).index());
            SCOPED_TRACE(std::string(colunas[i]) + " of title " + std::to_string(chave));
            // Null has to match null: valor_cambio, for one, has no ELSE branch and is null for a
            // title in the national currency. The value is compared only when there is one.
            ASSERT_EQ(v.isNull(), PQgetisnull(r, 0, i) == 1);
            if (!v.isNull()) {
                // The server's text is parsed straight into a Decimal, so no binary rounding
                // enters on the reference side.
                EXPECT_EQ(v.asDecimal(), db::Decimal::parse(QString::fromLatin1(PQgetvalue(r, 0, i))));
            }
        }
        // libpq leaves the freeing of each result to the caller.
        PQclear(r);
    }
    // The overdue title worked out by hand: 7,320.50 - 120.50 rebate - 1,000
    // paid + 33.30 expenses + 146.41 penalty + 12.25 interest + 5 days of
    // 2.44.
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {std::int64_t{1002}}));
    EXPECT_EQ(q.field(u"VALOR_ATUALIZADO").asDecimal(), db::Decimal::parse(u"6404.16"));
    // The open amount is the same sum before expenses and late charges: 7,320.50 - 120.50 - 1,000
    // = 6,200.
    EXPECT_EQ(q.field(u"VALOR_ABERTO").asDecimal(), db::Decimal::parse(u"6200"));

    // Called by key, as the detail and the invoice lists call them, the
    // functions agree with the reference on every title, on days before,
    // at and after the due dates and the liquidations.
    EXPECT_EQ(
        testDb.sql(
            "SELECT count(*) FROM vorta_fin.titulo_pagar t,"
            " generate_series(CAST(current_date - 40 AS timestamp), CAST(current_date + 40 AS timestamp),"
            "                 interval '5 days') g(dia)"
            " WHERE (vorta_fin_pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar, g.dia),"
            "        vorta_fin_pkg_titulo_pagar.valor_atualizado(t.sequencial_titulo_pagar, g.dia),"
            "        vorta_fin_pkg_titulo_pagar.valor_liquidado(t.sequencial_titulo_pagar, g.dia, 1),"
            "        vorta_fin.valor_indice_dia(t.codigo_indice, g.dia))"
            " IS DISTINCT FROM (referencia.valor_aberto(t.sequencial_titulo_pagar, g.dia),"
            "        referencia.valor_atualizado(t.sequencial_titulo_pagar, g.dia),"
            "        referencia.valor_liquidado(t.sequencial_titulo_pagar, g.dia, 1),"
            "        referencia.valor_indice_dia(t.codigo_indice, g.dia))"),
        "0");
}

// For a person to look at, and to compare before and after a change to how
// the screen is built: every page of every demo title, on a 1366x768 screen.
TEST_F(TituloAbasDemoTest, ScreenshotOfEveryPageOfEveryDemoTitle) {
    VORTA_SCREENSHOT_TEST();
    lista->CB_Abertos->setChecked(true);
    lista->CB_Liquidados->setChecked(true);
    lista->CB_Vencidos->setChecked(true);
    lista->B_PesquisaClick();
    // The keys are gathered first because abre() repeats the search and moves the cursor for every
    // title; a walk over the live query would lose its place.
    QList<std::int64_t> chaves;
    db::Query& q = *lista->Q_TituloPagar;
    for (q.first(); !q.eof(); q.next())
        chaves << q.field(u"SEQUENCIAL_TITULO_PAGAR").asInteger();
    // An empty list would otherwise pass without a single picture.
    ASSERT_FALSE(chaves.isEmpty());
    for (const std::int64_t chave : chaves) {
        abre(static_cast<int>(chave), [&] {
            TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
            d.resize(1366, 768);
            for (int i = 0; i < d.PageControl1->count(); ++i) {
                // Hidden tabs are skipped but still counted in i, so the number in a picture's
                // name is the tab's real position.
                if (!d.PageControl1->isTabVisible(i))
                    continue;
                d.PageControl1->setCurrentIndex(i);
                // The position is padded to two digits so that names sort in tab order: title 1101
                // at index 3 gives "titulo-1101-03-" followed by the page's object name.
                const QString nome = QStringLiteral("titulo-%1-%2-%3")
                                         .arg(chave)
                                         .arg(i, 2, 10, QLatin1Char('0'))
                                         .arg(d.PageControl1->widget(i)->objectName());
                // This page has tabs of its own, so it gets one picture for each of them, told
                // apart by a final "-0", "-1" and so on.
                if (d.PageControl1->widget(i) == d.TabSheet1) {
                    for (int j = 0; j < d.Documento->pgcObservacao->count(); ++j) {
                        d.Documento->pgcObservacao->setCurrentIndex(j);
                        // The temporary byte array lives until the end of the full expression, so
                        // the pointer stays valid throughout the call to foto().
                        foto(d, (nome + QStringLiteral("-%1")).arg(j).toLatin1().constData());
                    }
                    // Puts the inner tabs back on their first page once their pictures are taken.
                    d.Documento->pgcObservacao->setCurrentIndex(0);
                } else {
                    foto(d, nome.toLatin1().constData());
                }
            }
        });
    }
}

} // namespace
