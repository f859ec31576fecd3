#include "ModalidadeTest.h"
#include "payables/Modalidade_Bancos.h"
#include "payables/Modalidade_FormaLancamento.h"
#include "payables/modalidade/PaginaBanco.h"

#include <QTest>

namespace {

// A bank the dialog does not know: its page, with a credit sub-page where
// the payee's name is typed into the row, and nothing else of its own.
class TPaginaCerrado : public TPaginaBanco {
public:
    explicit TPaginaCerrado(ui::PageControl* paginas)
        : TPaginaBanco(paginas, QStringLiteral("Cerrado"), QStringLiteral("tabCerrado"),
                       QStringLiteral("pgcCerradoTipoDocumentos")),
          Credito(subpagina(QStringLiteral("tabCerradoContaCorrente"),
                            QStringLiteral("Crédito em Conta Corrente"))),
          Favorecido(new ui::Edit(Credito)) {
        Favorecido->setObjectName(QStringLiteral("edtCerradoFavorecido"));
    }
    void liga(ModalidadeAtual& d) override {
        TPaginaBanco::liga(d);
        Favorecido->onExit = [this] {
            if (dialogo().editando())
                dialogo().modalidade().field(u"RAZAO_SOCIAL_FAVORECIDO").setText(Favorecido->text());
        };
    }

    ui::TabSheet* const Credito;
    ui::Edit* const Favorecido;
};

// The dialog made with the bank added: one row of the banks' table and its page.
class ModalidadeBancoNovoTest : public ModalidadeTest {
protected:
    BancoAcrescentado cerrado{{901, "tabCerrado", criaPagina<TPaginaCerrado>, false}};

    void SetUp() override {
        ModalidadeTest::SetUp();
        sql("INSERT INTO vorta_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
            " VALUES (901, 'BANCO DO CERRADO', 1, 'PADRAO')");
    }
};

std::vector<QString> abasVisiveis(TF_Titulo_Pagar_Detalhe_Modalidade& d) {
    std::vector<QString> out;
    for (int i = 0; i < d.PageControl1->count(); ++i)
        if (d.PageControl1->isTabVisible(i))
            out.push_back(d.PageControl1->widget(i)->objectName());
    return out;
}

TEST_F(ModalidadeBancoNovoTest, ABankAddedByItsRowAndPageIsShownForItsCodeAndStored) {
    // The rules without widgets show its page for its code alone.
    formalancamento::Entrada e;
    e.banco = 901;
    const formalancamento::Estado paginas = formalancamento::paginasBanco(e);
    for (const QString& p : paginasBancos())
        EXPECT_EQ(paginas.aba(p), std::optional<bool>(p == u"tabCerrado")) << p.toStdString();

    abre({.chave = 9190, .valor = 250});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        ASSERT_EQ(d.bancos().size(), bancosModalidade().size());
        EXPECT_EQ(d.bancos().back()->objectName(), "tabCerrado");
        EXPECT_EQ(d.PageControl1->tabText(d.PageControl1->indexOf(d.bancos().back())), "Cerrado");
        QTest::keyClicks(d.DBEdit2, "901");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        EXPECT_EQ(campo("BANCO_MODALIDADE").asText(), "BANCO DO CERRADO");
        EXPECT_EQ(abasVisiveis(d), std::vector<QString>{"tabCerrado"});
        // The bank before it keeps its page.
        d.DBEdit2->setFocus();
        d.DBEdit2->clear();
        QTest::keyClicks(d.DBEdit2, "341");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        EXPECT_EQ(abasVisiveis(d), std::vector<QString>{"TabItau"});
        d.DBEdit2->setFocus();
        d.DBEdit2->clear();
        QTest::keyClicks(d.DBEdit2, "901");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        ASSERT_EQ(abasVisiveis(d), std::vector<QString>{"tabCerrado"});

        auto* favorecido = d.controle<ui::Edit>(QStringLiteral("edtCerradoFavorecido"));
        ASSERT_TRUE(favorecido);
        favorecido->setFocus();
        favorecido->clear();
        QTest::keyClicks(favorecido, "FAZENDA DO CERRADO");
        d.DBEdit2->setFocus();
        campo("MODALIDADE_PAGAMENTO").setText(QStringLiteral("01"));
        campo("VALOR").setInteger(250);
        d.B_Grava->click();
        EXPECT_TRUE(d.isHidden()) << ultima().toStdString();
    });
    dialogo->NovoRegistro(linhas());
    EXPECT_EQ(sql("SELECT concat_ws('|', codigo_banco_modalidade, modalidade_pagamento, valor,"
                  " razao_social_favorecido) FROM vorta_fin.titulo_pagar_modalidade"
                  " WHERE sequencial_titulo_pagar = 9190"),
              "901|01|250.00|FAZENDA DO CERRADO");

    // Reopened, the stored row shows its page again.
    modalidades->Abre();
    ASSERT_EQ(linhas().recordCount(), 1);
    enquanto([](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        EXPECT_EQ(abasVisiveis(d), std::vector<QString>{"tabCerrado"});
    });
    screen.seam->answer(ui::mrNo);
    dialogo->AlteraRegistro(linhas());
}

} // namespace
