#include "ModalidadeTest.h"

#include <QTest>

namespace {

using ModalidadeFormaTest = ModalidadeTest;

bool abaVisivel(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* nome) {
    QWidget* p = d.pagina(QString::fromLatin1(nome));
    for (QWidget* w = p->parentWidget(); w; w = w->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(w))
            return t->isTabVisible(t->indexOf(p));
    return false;
}

QWidget* ativa(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* controle) {
    return d.paginas(QString::fromLatin1(controle))->currentWidget();
}

TEST_F(ModalidadeFormaTest, AStoredBancoDoBrasilSlipWithoutFgtsHidesTheTaxTabAndWritesThePurpose) {
    abre({.chave = 9101});
    modalidade(61, 9101, "250", "11", 1);
    sql("UPDATE vorta_fin.titulo_pagar_modalidade SET pagamento_fgts = 0, finalidade_doc = '20'"
        " WHERE id_titulo_pagar_modalidade = 61");
    modalidades->Abre();
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        EXPECT_EQ(campo("FINALIDADE_DOC").asText(), "98");
        EXPECT_TRUE(abaVisivel(d, "TabBrasil"));
        EXPECT_TRUE(abaVisivel(d, "TabDupBancariaBB"));
        EXPECT_FALSE(abaVisivel(d, "TabTributoBB"));
        EXPECT_FALSE(abaVisivel(d, "TabCreditoCCBB"));
        EXPECT_EQ(ativa(d, "pgFormaLancBB"), d.pagina(QStringLiteral("TabDupBancariaBB")));
        // The slip's FGTS box shows; ticking it brings the tax tab back.
        campo("PAGAMENTO_FGTS").setInteger(1);
        campo("FINALIDADE_DOC").setText(QStringLiteral("20"));
        d.PagamentoFGTSAlterado();
        EXPECT_TRUE(abaVisivel(d, "TabTributoBB"));
        EXPECT_EQ(campo("FINALIDADE_DOC").asText(), "20");
    });
    screen.seam->answer(ui::mrNo);
    dialogo->AlteraRegistro(linhas());
}

TEST_F(ModalidadeFormaTest, ANewTaxModalityOfBancoDoBrasilSendsNoPayee) {
    abre({.chave = 9102});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        EXPECT_EQ(campo("RAZAO_SOCIAL_FAVORECIDO").asText(), "TRANSPORTADORA BOIADEIRA CERRADO LTDA");
        campo("MODALIDADE_PAGAMENTO").setText(QStringLiteral("16"));
        QTest::keyClicks(d.DBEdit2, "1");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        EXPECT_TRUE(abaVisivel(d, "TabTributoBB"));
        EXPECT_FALSE(abaVisivel(d, "TabCreditoCCBB"));
        EXPECT_TRUE(campo("RAZAO_SOCIAL_FAVORECIDO").isNull());
        EXPECT_TRUE(campo("CNPJ_CPF_FAVORECIDO").isNull());
        // The payer is the title's company.
        EXPECT_FALSE(campo("RAZAO_SOCIAL_PAGADOR").isNull());
        // A credit form shows the payee again, with its name typed anew.
        campo("MODALIDADE_PAGAMENTO").setText(QStringLiteral("01"));
        d.DBEdit2->setFocus();
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        EXPECT_TRUE(abaVisivel(d, "TabCreditoCCBB"));
        EXPECT_FALSE(d.controle<QWidget>(QStringLiteral("pnlDadosFavorecidoBB"))->isHidden());
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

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
        EXPECT_TRUE(abaVisivel(d, "TabCreditoCCSantander"));
        EXPECT_EQ(d.pagina(QStringLiteral("TabCreditoCCSantander"))->parentWidget()->parentWidget(),
                  d.paginas(QStringLiteral("pgFormaLancSantander")));
        const auto antes = mensagens().size();
        // Chosen again with bank 33 it says nothing more.
        escolhe(d, "dbFormaLancamentoSantander", QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(mensagens().size(), antes);
        // A tax form: the sub-page is titled with the item.
        escolhe(d, "dbFormaLancamentoSantander", QStringLiteral("Tributo - DARF Normal"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "16");
        auto* sub = d.paginas(QStringLiteral("pgFormaLancSantander"));
        EXPECT_EQ(sub->tabText(sub->indexOf(d.pagina(QStringLiteral("TabTributoSantander")))),
                  "Tributos e Impostos SEM código de barras - Tributo - DARF Normal");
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
        EXPECT_TRUE(abaVisivel(d, "TabPix"));
        EXPECT_FALSE(abaVisivel(d, "TabCreditoCCBradesco"));
        EXPECT_TRUE(d.DBM_chave_pix->isEnabled());
        EXPECT_FALSE(d.DBM_pix_qrcode->isEnabled());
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
        // A new TED: clearing house, purposes and indicator.
        escolheLista(d, "cmbBanrisulModalidade", QStringLiteral("TED - Outra Titularidade"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "41");
        EXPECT_EQ(campo("DESCRICAO_MODALIDADE").asText(), "TED - Outra Titularidade");
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").asText(), "018");
        EXPECT_FALSE(d.rgpBanrisulCamaraCompensacao->isEnabled());
        EXPECT_EQ(campo("FINALIDADE_TED").asText(), "5");
        EXPECT_EQ(campo("INDICATIVO_FORMA_PAGAMENTO").asText(), "01");
        EXPECT_TRUE(abaVisivel(d, "tabBanrisulContaCorrente"));
        // A credit in account: the clearing house is the user's, but PIX only for the PIX form.
        escolheLista(d, "cmbBanrisulModalidade", QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "01");
        ASSERT_TRUE(d.rgpBanrisulCamaraCompensacao->isEnabled());
        d.rgpBanrisulCamaraCompensacao->button(2)->click();
        EXPECT_EQ(ultima(),
                  "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
        EXPECT_FALSE(d.pnlBanrisulPix->isEnabled() && !d.rgpBanrisulCamaraCompensacao->isEnabled());
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

} // namespace
