#include "ModalidadeTest.h"

#include "payables/Modalidade_FormaLancamento.h"
#include <QTest>
#include <set>

namespace {

using ModalidadeFormaTest = ModalidadeTest;

void escolhe(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* combo, const QString& texto) {
    auto* c = d.controle<ui::DBComboBox>(QString::fromLatin1(combo));
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

TEST_F(ModalidadeFormaTest, SantanderCreditNeedsASantanderAccount) {
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
        " VALUES (33, 'BANCO SANTANDER', 1, 'PADRAO') ON CONFLICT (codigo_banco) DO UPDATE"
        " SET remessa_pagamento_eletronico = 1, leiaute_pagfor = 'PADRAO'");
    abre({.chave = 9103});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "33");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        ASSERT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 341);
        escolhe(d, "dbFormaLancamentoSantander", QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(ultima(),
                  "Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander "
                  "para efetuar o pagamento!!");
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "01");
        EXPECT_EQ(campo("DESCRICAO_MODALIDADE").asText(), "Crédito em Conta Corrente");
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").asText(), "000");
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 33);
        const auto antes = mensagens().size();
        // Chosen again with bank 33 it says nothing more.
        escolhe(d, "dbFormaLancamentoSantander", QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(mensagens().size(), antes);
        // A tax form writes its code.
        escolhe(d, "dbFormaLancamentoSantander", QStringLiteral("Tributo - DARF Normal"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "16");
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

TEST_F(ModalidadeFormaTest, BradescoCnab240PixTransferCopiesTheSupplierKey) {
    abre({.chave = 9104});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "237");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        escolhe(d, "DBCBFormaLancamentoBradesco", QStringLiteral("Pix Transferência"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "45");
        EXPECT_EQ(campo("CHAVE_PIX").asText(), "PIX@BOIADEIRA.COM.BR");
        EXPECT_EQ(campo("TIPO_CHAVE").asText(), "02");
        EXPECT_TRUE(campo("CODIGO_BANCO_FORNECEDOR").isNull());
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

void escolheLista(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* combo, const QString& texto) {
    auto* c = d.controle<ui::DBLookupComboBox>(QString::fromLatin1(combo));
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

TEST_F(ModalidadeFormaTest, TheNewerBanksListsFollowThePayingBank) {
    abre({.chave = 9105});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "41");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        // Each list holds exactly the paying bank's rows of its view (the views hold other banks too).
        const std::pair<const char*, const char*> listas[] = {
            {"Q_ModalidadePagFor", "v_descricao_modalidade_pagto"},
            {"Q_FinalidadeDocPagto", "v_finalidade_doc_pagto"},
            {"Q_CompTipoServicoPagto", "v_comp_tipo_servico_pagto"},
            {"Q_FinalidadeTedPagto", "v_finalidade_ted_pagto"}};
        for (const auto& [nome, visao] : listas) {
            auto* q = d.findChild<db::Query*>(QString::fromLatin1(nome));
            ASSERT_TRUE(q->isOpen()) << nome;
            const std::string deste =
                sql(std::string("SELECT count(*) FROM vorta_fin.") + visao + " WHERE codigo_banco = 41");
            EXPECT_NE(deste, "0") << nome;
            EXPECT_NE(
                sql(std::string("SELECT count(*) FROM vorta_fin.") + visao + " WHERE codigo_banco <> 41"),
                "0")
                << nome;
            EXPECT_EQ(std::to_string(q->recordCount()), deste) << nome;
        }
        // PIX on the clearing house only for the PIX form.
        escolheLista(d, "cmbBanrisulModalidade", QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "01");
        EXPECT_EQ(campo("DESCRICAO_MODALIDADE").asText(), "Crédito em Conta Corrente");
        d.rgpBanrisulCamaraCompensacao->setEnabled(true);
        d.rgpBanrisulCamaraCompensacao->button(2)->click();
        EXPECT_EQ(ultima(),
                  "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

} // namespace

namespace {

// Every page, panel, control and radio item the display state of any bank and
// form of payment names is one of the dialog's, so no rule falls on nothing.
TEST_F(ModalidadeFormaTest, EveryControlTheDisplayNamesIsInTheDialog) {
    using namespace formalancamento;
    QStringList codigos = {QString(),
                           QStringLiteral("071"),
                           QStringLiteral("072"),
                           QStringLiteral("073"),
                           QStringLiteral("081"),
                           QStringLiteral("083")};
    for (int i = 1; i < 100; ++i)
        codigos << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    for (const char* c : {"CC", "DOC", "TED", "CHQ", "CAB", "COB"})
        codigos << QString::fromLatin1(c);
    std::set<QString> faltam;
    const auto existe = [&](const QString& nome) {
        if (!dialogo->findChild<QObject*>(nome))
            faltam.insert(nome);
    };
    for (std::int64_t banco : {1, 33, 41, 237, 341, 356, 399, 409, 422, 637, 745, 756})
        for (const QString& codigo : codigos)
            for (int variante = 0; variante < 8; ++variante) {
                Entrada e;
                e.banco = banco;
                e.codigo = codigo;
                e.inserindo = variante & 1;
                e.pagamentoFgts = (variante >> 1) & 1;
                e.leiaute = (variante & 4) ? QStringLiteral("CNAB 240") : QStringLiteral("PADRAO");
                e.coluna = [](const QString& c) {
                    return c == u"CODIGO_BANCO_FORNECEDOR" ? QStringLiteral("1") : QString();
                };
                for (const Estado& st : {paginasBanco(e), formaLancamento(e)}) {
                    for (const auto& m : {st.abas, st.visiveis, st.habilitados, st.editaveis})
                        for (const auto& [nome, v] : m)
                            existe(nome);
                    for (const QString& nome : st.ativas)
                        existe(nome);
                    for (const auto& [nome, v] : st.legendas)
                        existe(nome);
                    for (const auto& [nome, v] : st.maximos)
                        existe(nome);
                    for (const auto& [nome, v] : st.selecoes) {
                        auto* g = dialogo->findChild<ui::ButtonGroupBox*>(nome);
                        if (!g || !g->button(v))
                            faltam.insert(nome + QStringLiteral("[%1]").arg(v));
                    }
                    for (const auto& [chave, v] : st.itens) {
                        auto* g = dialogo->findChild<ui::ButtonGroupBox*>(chave.first);
                        if (!g || !g->button(chave.second))
                            faltam.insert(chave.first + QStringLiteral("[%1]").arg(chave.second));
                    }
                    for (const Passo& p : st.passos)
                        if (!p.alvo.isEmpty())
                            existe(p.alvo);
                }
            }
    EXPECT_TRUE(faltam.empty()) << QStringList(faltam.begin(), faltam.end()).join(u' ').toStdString();
}

} // namespace
