/*
 * Tests closing and reopening a day's slaughter forecast, and moving an order with its instalments
 * to a new day. Each test writes its rows with SQL, queues the answers to the coming questions,
 * clicks the dialog's button, and then compares both the messages shown and the rows stored.
 * EscalaTest supplies the production line and the orders; ReprogramarTest adds order 700's
 * instalments and the daily cash limit. Answers have to be queued before the click, since the
 * click runs the whole dialogue. A refusal is proved twice, by its message and by unchanged rows.
 */
#include "PurchasingTest.h"

#include "purchasing/U_OrdemCompraFecharPrevisaoEscala.h"
#include "purchasing/U_OrdemCompraReprogramar.h"

#include <QDate>

namespace {

// Orders of production line 5 (company 1) on one slaughter day.
class EscalaTest : public PurchasingTest {
protected:
    void SetUp() override {
        PurchasingTest::SetUp();
        // Has to be the same day as current_date in the SQL rows, because the tests compare dates
        // built from both.
        hoje = DataHoraServidor().date();
        sql("INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao) "
            "VALUES (5, 1, 'ABATE BOVINOS')");
    }
    // The parameter dia is a piece of SQL, not a date value, and goes into the statement as it
    // stands. It fills both the slaughter and the shipment day, so by default both are three days
    // ahead, the day previsao() reads.
    void ordem(int id, const std::string& situacao, const std::string& dia = "current_date + 3") {
        sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, "
            "data_abate, "
            "data_embarque, id_linha_producao) VALUES (" +
            std::to_string(id) + ", 1, '" + situacao + "', " + dia + ", " + dia + ", 5)");
    }
    std::string previsao() {
        return sql("SELECT coalesce((SELECT situacao FROM vorta_pec.previsao_escala_abate WHERE "
                   "id_linha_producao = 5 AND data_abate = current_date + 3), '-')");
    }
    QDate hoje;
};

using FecharPrevisaoTest = EscalaTest;

// Every case is asked for confirmation first and answered with yes; the orders and the lots are
// looked at after that. The caption alone separates closing from reopening, as the dialog gets the
// same fields in both. Closing needs at least one order and none pending, while a cancelled one
// does not hinder it. Reopening also needs an order, and no lot with its schedule closed.
TEST_F(FecharPrevisaoTest, ClosesOrReopensTheDayByTheButtonsCaption) {
    const QString fechar = QStringLiteral("&Fechar Previsão Abate");
    const QString reabrir = QStringLiteral("&Reabrir Previsão Abate");
    const struct Caso {
        const char* nome;
        std::vector<std::string> situacoes;
        const char* antes; // forecast row before: "-" none
        bool loteFechado;  // a lot of the day has its schedule closed
        QString botao;
        QString mensagem; // the refusal, empty on success
        const char* depois;
    } casos[] = {
        {"no order",
         {},
         "-",
         false,
         fechar,
         QStringLiteral("Não possui ordem de compra para esta data informada!"),
         "-"},
        {"a pending order",
         {"AP", "PE"},
         "-",
         false,
         fechar,
         QStringLiteral(
             "É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas! "),
         "-"},
        {"all closed", {"AP", "FE", "RE", "CA"}, "-", false, fechar, {}, "F"},
        {"reopen", {"AP"}, "F", false, reabrir, {}, "P"},
        {"reopen with a closed schedule",
         {"AP"},
         "F",
         true,
         reabrir,
         QStringLiteral("Não é permitido reabrir a previsão de abate, pois a escala já está fechada! "),
         "F"},
        {"reopen without orders",
         {},
         "F",
         false,
         reabrir,
         QStringLiteral("Não possui ordem de compra para esta data informada!"),
         "F"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so each starts by clearing the last one's rows. Lots go
        // before orders because they carry an order's number.
        sql("DELETE FROM vorta_pec.lote_abate; DELETE FROM vorta_pec.ordem_compra_gado;"
            "DELETE FROM vorta_pec.previsao_escala_abate");
        // Orders are numbered from 700 in the order of the list: "all closed" creates 700 to 703.
        // Number 799 is kept for the other line's order below.
        int id = 700;
        for (const std::string& s : c.situacoes)
            ordem(id++, s);
        // An order of another line on that day never counts.
        sql("INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao) "
            "VALUES (6, 1, 'OUTRA') ON CONFLICT DO NOTHING");
        // This order is pending on purpose. If it counted, "all closed" would be refused for a
        // pending order, and "no order" would no longer report an empty day.
        sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, "
            "data_abate, "
            "id_linha_producao) VALUES (799, 1, 'PE', current_date + 3, 6)");
        // The values are given by position, so this depends on the table's columns being line, day
        // and state in that order.
        if (std::string(c.antes) != "-")
            sql(std::string("INSERT INTO vorta_pec.previsao_escala_abate VALUES (5, current_date + 3, '") +
                c.antes + "')");
        // The lot belongs to order 700, so a case that sets loteFechado must list at least one
        // order state.
        if (c.loteFechado)
            sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, data, "
                "data_fechamento) VALUES (1, 700, 1, current_date + 3, current_date)");
        // The message list keeps growing from case to case; this count marks where the present
        // case begins.
        const std::size_t antes = screen.seam->messages().size();
        TF_OrdemCompraFecharPrevisaoEscala dialogo(nullptr);
        dialogo.vDataAbate = hoje.addDays(3);
        dialogo.vIdLinhaProducao = 5;
        dialogo.btnFechar->setCaption(c.botao);
        dialogo.show();
        EXPECT_EQ(dialogo.edtDataAbate->date(), hoje.addDays(3));
        screen.seam->answer(ui::mrYes);
        dialogo.btnFechar->click();
        const auto& ms = screen.seam->messages();
        // Stops the test if nothing was shown, so that the index on the next line stays within the
        // list.
        ASSERT_GE(ms.size(), antes + 1);
        EXPECT_EQ(ms[antes].type, ui::MsgType::Confirmation);
        if (c.mensagem.isEmpty()) {
            // Success shows nothing beyond the question, and the dialog closes itself.
            EXPECT_EQ(ms.size(), antes + 1);
            EXPECT_FALSE(dialogo.isVisible());
        } else {
            // A refusal is the second message, after the question, and leaves the dialog open for
            // another try.
            ASSERT_EQ(ms.size(), antes + 2);
            EXPECT_EQ(ms.back().text, c.mensagem);
            EXPECT_TRUE(dialogo.isVisible());
        }
        // A refusal leaves the row as it was, or still absent. Reopening keeps the row and turns
        // its F into P instead of deleting it.
        EXPECT_EQ(previsao(), c.depois);
    }
}

TEST_F(FecharPrevisaoTest, AnEmptyDateOrANoAnswerChangesNothing) {
    // An approved order alone does not stop a day from closing, so the missing row at the end is
    // due to the answer no.
    ordem(700, "AP");
    TF_OrdemCompraFecharPrevisaoEscala dialogo(nullptr);
    dialogo.vIdLinhaProducao = 5;
    dialogo.show();
    // vDataAbate was left unset, so the date field is empty. No answer is queued because the
    // refusal comes before the question.
    dialogo.btnFechar->click();
    EXPECT_EQ(ultimaMensagem(), "É Necessário informar a Data do Abate!");
    dialogo.edtDataAbate->setDate(hoje.addDays(3));
    screen.seam->answer(ui::mrNo);
    dialogo.btnFechar->click();
    // This test sets no caption, so the question also shows that the dialog closes a day by
    // default.
    EXPECT_EQ(ultimaMensagem(), "Deseja Fechar a Previsão da Escala de Abate?");
    EXPECT_EQ(previsao(), "-");
}

// --- reprogramming -------------------------------------------------------------------------

// Order 700 (company 1, slaughter in 3 days) pays 1000 on the slaughter day
// (cash) and 2000 30 days later; the company controls its daily limit.
class ReprogramarTest : public EscalaTest {
protected:
    void SetUp() override {
        EscalaTest::SetUp();
        ordem(700, "AP");
        // The upsert turns the limit on whether or not company 1 already has a parameter row. The
        // two instalments need different values, because datas() sorts them by value.
        sql("INSERT INTO vorta_pec.parametros (codigo_empresa, ativa_alcada_compra) VALUES (1, 1) "
            "ON CONFLICT (codigo_empresa) DO UPDATE SET ativa_alcada_compra = 1;"
            "INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, "
            "codigo_forma_pagamento, data, "
            "valor_parcela) VALUES (700, 1, current_date + 3, 1000), (700, 3, current_date + 33, 2000)");
    }
    // The business day of company 1 that is `dias` days after day `base`.
    std::string diaUtil(const std::string& base, int dias) {
        // The parameter base is SQL text too: diaUtil("current_date + 10", 30) asks for the
        // business day of current_date + 10 + 30. The expected dates thus come from the database's
        // own calendar and hold on whatever weekday the tests run.
        return sql("SELECT to_char(vorta_fin_pkg_financeiro.dia_util(1, " + base + " + " +
                   std::to_string(dias) + "), 'YYYY-MM-DD')");
    }
    // A limit row with this much cash on the day.
    void caixa(const std::string& dia, int valor) {
        // The day is pasted in as SQL, so a literal date needs its own quotes: without them
        // 2030-01-10 would be a subtraction giving 2019. Nothing is bought or invoiced yet, so the
        // available cash equals the planned cash.
        sql("INSERT INTO vorta_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, "
            "valor_comprado, "
            "valor_faturado, caixa_disponivel) VALUES (1, " +
            dia + ", " + std::to_string(valor) + ", 0, 0, " + std::to_string(valor) + ")");
    }
    // Puts all that a move changes on the order into one string: slaughter day, shipment day, then
    // the instalment days separated by a comma. Sorting by value puts the 1000 instalment before
    // the 2000 one, whatever their dates.
    std::string datas() {
        return sql("SELECT to_char(data_abate, 'YYYY-MM-DD') || ' ' || to_char(data_embarque, 'YYYY-MM-DD') "
                   "|| ' ' || "
                   "(SELECT string_agg(to_char(data, 'YYYY-MM-DD'), ',' ORDER BY valor_parcela) FROM "
                   "vorta_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado = 700) FROM "
                   "vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 700");
    }
    // What datas() gives for the rows as SetUp wrote them: three days ahead for slaughter,
    // shipment and first instalment, 33 for the second. These days were inserted directly and are
    // not shifted to business days.
    std::string datasIniciais() {
        return sql("SELECT to_char(current_date + 3, 'YYYY-MM-DD') || ' ' || to_char(current_date + 3, "
                   "'YYYY-MM-DD') || ' ' || to_char(current_date + 3, 'YYYY-MM-DD') || ',' || "
                   "to_char(current_date + 33, 'YYYY-MM-DD')");
    }
    // Runs the button with the dates; the answers go to the questions asked.
    int reprograma(const QDate& abate, const QDate& embarque,
                   std::initializer_list<int> respostas = {ui::mrYes}) {
        // An empty list queues nothing, which suits a refusal that comes before the question.
        for (int r : respostas)
            screen.seam->answer(r);
        TF_OrdemCompraReprogramar dialogo(nullptr, 700);
        dialogo.show();
        // An invalid QDate leaves the field empty; the cases with a missing date rely on this.
        dialogo.edtDataAbate->setDate(abate);
        dialogo.edtDataEmbarque->setDate(embarque);
        dialogo.btnReprogramar->click();
        return dialogo.result();
    }
};

// Builds the dialog's out-of-range message, with both ends of the range written as day/month/year.
QString entre(const char* rotulo, const QDate& inicio, const QDate& fim) {
    return QStringLiteral("Atenção! O campo \"%1\" deve estar entre %2 e %3. Informe uma data nesse período.")
        .arg(QString::fromUtf8(rotulo), inicio.toString(QStringLiteral("dd/MM/yyyy")),
             fim.toString(QStringLiteral("dd/MM/yyyy")));
}

// Two cases break more than one rule and so fix the order of the checks. With slaughter yesterday
// and shipment today, the past slaughter day is reported, not the shipment after it. With
// slaughter in 9999, the company's window is reported, not the shipment that is far too early. The
// shipment range runs from 30 days before the slaughter up to that day: slaughter in 3 days gives
// 27 days ago to 3 days ahead.
TEST_F(ReprogramarTest, TheValidationRefusesInItsOrder) {
    // Switches off the cash limit that SetUp turned on, so no case here depends on cash rows.
    sql("UPDATE vorta_pec.parametros SET ativa_alcada_compra = 0");
    const QDate ontem = hoje.addDays(-1);
    const struct Caso {
        const char* nome;
        QDate abate, embarque;
        const char* preparo;
        QString mensagem;
    } casos[] = {
        {"no slaughter date", {}, hoje, "", QStringLiteral("É obrigatório informar a Nova Data de Abate!")},
        {"yesterday", ontem, hoje, "", QStringLiteral("A Nova Data de Abate não pode ser menor que HOJE!")},
        {"no shipment date", hoje, {}, "", QStringLiteral("É obrigatório informar a Data Embarque!")},
        {"shipment yesterday", hoje, ontem, "",
         QStringLiteral("A Data Embarque não pode ser menor que HOJE!")},
        {"slaughter started", hoje, hoje,
         "INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote) VALUES (1, "
         "700, 1);"
         "INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate) VALUES (1, 1);"
         "INSERT INTO vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, sequencia_abate, "
         "id_lote_abate) VALUES (1, 1, 1, 1)",
         QStringLiteral("Operação não permitida! O Abate da Ordem de Compra já foi iniciado!")},
        {"future market accepted", hoje, hoje,
         "INSERT INTO vorta_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, codigo_empresa, "
         "unidade_compra, aceite_negociacao_futura) VALUES (51, 1, 'A', 1);"
         "UPDATE vorta_pec.ordem_compra_gado SET negociacao_mercado_futuro = 1, situacao_negociacao_m_futuro "
         "= 'A'",
         QStringLiteral("Operação não permitida! A Negociação Mercado Futuro já foi aceita pelo produtor!")},
        // Pending (also empty) or refused negotiations, or a company that does
        // not accept them, go on to the question.
        {"future market pending", hoje, hoje,
         "INSERT INTO vorta_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, codigo_empresa, "
         "unidade_compra, aceite_negociacao_futura) VALUES (51, 1, 'A', 1);"
         "UPDATE vorta_pec.ordem_compra_gado SET negociacao_mercado_futuro = 1, situacao_negociacao_m_futuro "
         "= NULL",
         QStringLiteral("Deseja mover a ordem de compra para nova data informada?")},
        {"accepted, company does not use it", hoje, hoje,
         "INSERT INTO vorta_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, codigo_empresa, "
         "unidade_compra, aceite_negociacao_futura) VALUES (51, 1, 'A', 0);"
         "UPDATE vorta_pec.ordem_compra_gado SET negociacao_mercado_futuro = 1, situacao_negociacao_m_futuro "
         "= 'A'",
         QStringLiteral("Deseja mover a ordem de compra para nova data informada?")},
        // The days the order itself takes: boarding within the month before
        // the new slaughter, the slaughter within the company's days.
        {"shipment after the slaughter", hoje.addDays(3), hoje.addDays(4), "",
         entre("Data Embarque", hoje.addDays(-27), hoje.addDays(3))},
        {"slaughter in 9999", QDate(9999, 12, 31), hoje,
         "UPDATE vorta_pec.parametros SET dias_limite_abate = 60",
         entre("Nova Data de Abate", hoje.addDays(-60), hoje.addDays(60))},
        {"today", hoje, hoje, "", QStringLiteral("Deseja mover a ordem de compra para nova data informada?")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes the previous case's preparation, deleting the rows that point to others first.
        // The parameter row must go because several cases insert it again under number 51. The
        // 60-day window set by the 9999 case is not reset, so it also applies to the cases listed
        // after it.
        sql("DELETE FROM vorta_pec.registro_abate; DELETE FROM vorta_pec.carcaca_pesagem; DELETE FROM "
            "vorta_pec.lote_abate; DELETE FROM vorta_pec.parametro_ordem_compra_gado WHERE "
            "codigo_empresa = 1; UPDATE vorta_pec.ordem_compra_gado SET negociacao_mercado_futuro = NULL, "
            "situacao_negociacao_m_futuro = NULL");
        // The pointer is read directly, so a case without preparation needs an empty string, not a
        // null pointer.
        if (*c.preparo)
            sql(c.preparo);
        // A case expected to end at the question has passed all the checks. It gets the answer no,
        // so that it too moves nothing and the next case finds order 700 on its first dates.
        const bool pergunta = c.mensagem.startsWith(QStringLiteral("Deseja"));
        EXPECT_NE(reprograma(c.abate, c.embarque,
                             pergunta ? std::initializer_list<int>{ui::mrNo} : std::initializer_list<int>{}),
                  ui::mrOk);
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        EXPECT_EQ(screen.seam->messages().back().type,
                  pergunta ? ui::MsgType::Confirmation : ui::MsgType::Error);
        EXPECT_EQ(datas(), datasIniciais());
    }
}

TEST_F(ReprogramarTest, WithoutCashOnANewPaymentDayNothingMoves) {
    const std::string abate = "current_date + 10";
    // The offsets 0 and 30 are those of the order's instalments from its slaughter day, now
    // counted from the new one.
    const std::string novo1 = diaUtil(abate, 0), novo2 = diaUtil(abate, 30);
    // The database gives the day as year-month-day, while the message writes it as day/month/year.
    const QString dia2 =
        QDate::fromString(QString::fromStdString(novo2), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
    const QString falta =
        "Não foi possível realizar a repromagração porque não há \"Caixa Disponível\" em " + dia2 + "!";
    // The cash instalment's new day has the cash, the term's day no row.
    caixa("'" + novo1 + "'", 5000);
    // The helper answers yes by default, so the refusal comes from the cash and not from the user.
    EXPECT_NE(reprograma(hoje.addDays(10), hoje.addDays(9)), ui::mrOk);
    EXPECT_EQ(ultimaMensagem(), falta);
    EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Warning);
    EXPECT_EQ(datas(), datasIniciais());
    // A row below the instalment refuses too.
    caixa("'" + novo2 + "'", 1999);
    // 1999 is one short of the 2000 instalment, so having a row for the day is not enough: it must
    // cover the whole value. The first instalment's day still has its 5000, which is why the
    // message names the second day again.
    EXPECT_NE(reprograma(hoje.addDays(10), hoje.addDays(9)), ui::mrOk);
    EXPECT_EQ(ultimaMensagem(), falta);
    EXPECT_EQ(datas(), datasIniciais());
}

TEST_F(ReprogramarTest, MovesTheOrderAndItsTermsAndAdjustsEveryOldAndNewDay) {
    const std::string abate = "current_date + 10";
    const std::string novo1 = diaUtil(abate, 0), novo2 = diaUtil(abate, 30);
    caixa("'" + novo1 + "'", 5000);
    caixa("'" + novo2 + "'", 5000);
    caixa("current_date + 3", 8000); // old day: 1000 of order 700 booked
    // Makes the old day look as it does with order 700 booked: 8000 planned, 1000 bought, 7000
    // left.
    sql("UPDATE vorta_pec.alcada_compra_diaria SET valor_comprado = 1000, caixa_disponivel = 7000 "
        "WHERE data = current_date + 3");
    EXPECT_EQ(reprograma(hoje.addDays(10), hoje.addDays(9)), ui::mrOk);
    const std::string embarque = sql("SELECT to_char(current_date + 9, 'YYYY-MM-DD')");
    const std::string dia10 = sql("SELECT to_char(current_date + 10, 'YYYY-MM-DD')");
    // Slaughter and shipment are stored on the days typed, while the instalments go to business
    // days counted from the new slaughter.
    EXPECT_EQ(datas(), dia10 + " " + embarque + " " + novo1 + "," + novo2);
    // The old day gets its 1000 back: bought 1000 - 1000 = 0, available 7000 + 1000 = 8000. The
    // new days are charged: 5000 - 1000 = 4000 and 5000 - 2000 = 3000. The old second day, 33 days
    // ahead, had no limit row, and the list shows that none is created for it.
    EXPECT_EQ(sql("SELECT string_agg(to_char(data, 'YYYY-MM-DD') || '=' || valor_comprado || '/' || "
                  "caixa_disponivel, ' ' ORDER BY data) FROM vorta_pec.alcada_compra_diaria"),
              sql("SELECT to_char(current_date + 3, 'YYYY-MM-DD')") + "=0.00/8000.00 " + novo1 +
                  "=1000.00/4000.00 " + novo2 + "=2000.00/3000.00");
    // Replication mode is off again.
    EXPECT_EQ(sql("SELECT coalesce(current_setting('vorta.pkg_rpl', true), '0')"), "0");
}

TEST_F(ReprogramarTest, AFailingAdjustmentLeavesTheOldDates) {
    const std::string abate = "current_date + 10";
    // Both new days have enough cash, so the move gets past the cash check and reaches the
    // adjustment that is made to fail.
    caixa("'" + diaUtil(abate, 0) + "'", 5000);
    caixa("'" + diaUtil(abate, 30) + "'", 5000);
    // The trigger raises an error for each limit row being updated. It reacts to updates only, so
    // it stands in for a failure in the middle of the move.
    sql("CREATE FUNCTION public.falha_saldo() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE EXCEPTION 'saldo bloqueado'; END $$;"
        "CREATE TRIGGER falha BEFORE UPDATE ON vorta_pec.alcada_compra_diaria FOR EACH ROW EXECUTE FUNCTION "
        "public.falha_saldo()");
    // Built here and not through reprograma(), because the dialog must still exist after the click
    // to show that it stayed open.
    TF_OrdemCompraReprogramar dialogo(nullptr, 700);
    dialogo.show();
    dialogo.edtDataAbate->setDate(hoje.addDays(10));
    dialogo.edtDataEmbarque->setDate(hoje.addDays(9));
    screen.seam->answer(ui::mrYes);
    dialogo.btnReprogramar->click();
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_TRUE(ultimaMensagem().startsWith("Falha ao Reprogramar a Ordem de Compra!\rErro: "));
    // The database's own text must reach the user behind the fixed opening; only the part raised
    // by the trigger is compared.
    EXPECT_TRUE(ultimaMensagem().contains("saldo bloqueado"));
    // The order and its instalments must keep their old days when the limit rows cannot be
    // adjusted; otherwise dates and booked cash would disagree.
    EXPECT_EQ(datas(), datasIniciais());
}

} // namespace
