#include "purchasing/OrdemCompraItensTest.h"

#include "fixtures/DigitaCampo.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Menus.h"
#include "purchasing/U_OrdemCompraItens.h"
#include "purchasing/ordem/AbaItens.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTest>
#include <ostream>

namespace {

const char* const DadosAlterados = "Dados alterados. Deseja gravar o registro?";

using fixtures::digitaESai;

// A value a buyer types into the order or into one of its items that its
// column cannot hold.
struct Excesso {
    const char* nome;
    bool item;           // in the item dialog, else in the order detail
    const char* control; // the edit's name
    const char* texto;
    const char* mensagem;
};
std::ostream& operator<<(std::ostream& os, const Excesso& c) {
    return os << c.nome;
}

class LimitesCampoOrdemTest : public OrdemCompraItensTest, public ::testing::WithParamInterface<Excesso> {};

// Refused at the field with its name and limit, the focus kept there; Sair
// still asks and its "Não" closes; nothing stored changes.
TEST_P(LimitesCampoOrdemTest, IsRefusedAtTheFieldAndTheFormStillCloses) {
    const Excesso& c = GetParam();
    std::string antes = colunasGravadas(900);
    const auto confere = [&](TF_DetailGrid5& janela) {
        auto* campo = janela.findChild<ui::DBEdit*>(QString::fromLatin1(c.control));
        ASSERT_NE(campo, nullptr);
        EXPECT_TRUE(digitaESai(janela, campo, QString::fromUtf8(c.texto))) << "the focus stays on the field";
        ASSERT_FALSE(mensagens().empty());
        EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(campo->text(), QString::fromUtf8(c.texto)) << "what was typed stays to be corrected";
        // Leaving tells the refusal again, then asks.
        screen.seam->answer(ui::mrOk);
        screen.seam->answer(ui::mrNo);
        janela.Sair1->trigger(); // what Escape does
        EXPECT_FALSE(janela.isVisible()) << "\"Não\" leaves";
        EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(DadosAlterados));
    };
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        if (!c.item) {
            confere(d);
            return;
        }
        screen.seam->whileModal([&](QDialog& dialogo) {
            // "Incluir" saved the order first, as it always does.
            antes = colunasGravadas(900);
            confere(static_cast<TF_OrdemCompraItens&>(dialogo));
            return ui::mrCancel;
        });
        d.itens().SpeedButton6->click();
        EXPECT_EQ(erros(), 0);
        screen.seam->answer(ui::mrNo); // the totals shown changed
        d.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(erros(), 0) << "no save failed";
    EXPECT_EQ(colunasGravadas(900), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LimitesCampoOrdemTest,
    ::testing::Values(
        Excesso{"MoedaDeQuinzeDigitos", false, "DBEdit4", "123456789012345",
                "Valor numérico fora do limite permitido para o campo \"Moeda\": \"123456789012345\". "
                "Limite: 6 dígitos inteiros."},
        Excesso{"CabecasDemais", true, "DBEdit2", "1234567",
                "Valor numérico fora do limite permitido para o campo \"Quantidade\": \"1234567\". Limite: 6 "
                "dígitos inteiros."},
        Excesso{
            "PesoComDecimaisDemais", true, "DBEdit3", "18,1234",
            "Valor numérico fora do limite permitido para o campo \"Média de Peso\": \"18,1234\". Limite: 9 "
            "dígitos inteiros e 3 decimais."},
        Excesso{
            "PesoComDigitosDemais", true, "DBEdit3", "9999999999",
            "Valor numérico fora do limite permitido para o campo \"Média de Peso\": \"9999999999\". Limite: "
            "9 dígitos inteiros e 3 decimais."},
        Excesso{
            "PrecoComDecimaisDemais", true, "DBEditValorUnitario", "300,005",
            "Valor numérico fora do limite permitido para o campo \"Valor Arroba\": \"300,005\". Limite: 13 "
            "dígitos inteiros e 2 decimais."}),
    [](const auto& i) { return std::string(i.param.nome); });

// A species without a negotiated price is refused at its code; the dialog
// can still be left, dropping the item.
TEST_F(OrdemCompraItensTest, TheItemDialogOfASpeciesWithoutANegotiatedPriceCanBeLeft) {
    parametros("validar_cota_oc = 2, informar_preco_tabela_oc = 1");
    sql("INSERT INTO vorta_pec.preco_originacao_item_oc (id_preco_originacao_item_oc, "
        "id_preco_originacao_item,"
        " id_ordem_compra_gado, valor_tabela, valor_negociado) VALUES (41, 31, 900, 10.00, 10.20)");
    std::string antes;
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        screen.seam->whileModal([&](QDialog& dialogo) {
            antes = colunasGravadas(900); // "Incluir" saved the order first
            auto& itens = static_cast<TF_OrdemCompraItens&>(dialogo);
            EXPECT_TRUE(digitaESai(itens, itens.DBEdit1, QStringLiteral("3")));
            EXPECT_EQ(ultimaMensagem(),
                      QStringLiteral("Atenção! Espécie não informada em \"Preços Negociados\""));
            // Each try to leave tells the refusal again, then asks.
            screen.seam->answer(ui::mrOk);
            screen.seam->answer(ui::mrCancel);
            itens.B_Sair->click();
            EXPECT_TRUE(itens.isVisible()) << "\"Cancelar\" stays";
            EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(DadosAlterados));
            screen.seam->answer(ui::mrOk);
            screen.seam->answer(ui::mrYes);
            itens.B_Sair->click();
            EXPECT_TRUE(itens.isVisible()) << "it cannot be saved as it is";
            screen.seam->answer(ui::mrOk);
            screen.seam->answer(ui::mrNo);
            itens.Sair1->trigger();
            EXPECT_FALSE(itens.isVisible());
            return ui::mrCancel;
        });
        d.itens().SpeedButton6->click();
        EXPECT_EQ(d.itens().Q_Item_Ordem_Compra_Gado->recordCount(), 0);
        screen.seam->answer(ui::mrNo); // the totals shown changed
        d.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(erros(), 0);
    EXPECT_EQ(colunasGravadas(900), antes);
}

} // namespace
