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

} // namespace
