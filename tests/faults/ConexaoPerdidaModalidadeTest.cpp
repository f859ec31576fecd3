#include "Falhas.h"
#include "payables/ModalidadeTest.h"
#include "runtime/U_Erro.h"

#include <QPlainTextEdit>
#include <algorithm>

namespace {

// The payment-modality dialog of a title whose session the server ends
// while the buyer types a modality: the save says the connection is gone,
// Sair closes the dialog saying nothing was saved, and nothing is stored.
class ConexaoPerdidaModalidadeTest : public ModalidadeTest {
protected:
    int erros() const {
        const auto& f = screen.seam->modalForms();
        return static_cast<int>(std::count(f.begin(), f.end(), QStringLiteral("F_Erro")));
    }
    faults::EncerraSessao encerra{testDb, host.get()};
};

TEST_F(ConexaoPerdidaModalidadeTest, TheDialogClosesWhenAskedAndNothingIsStored) {
    abre({.chave = 9040});
    bool fechou = false;
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        campo("CODIGO_BANCO_MODALIDADE").setInteger(341);
        campo("VALOR").setInteger(10);
        encerra.agora();
        d.B_Grava->click();
        EXPECT_EQ(erros(), 1);
        EXPECT_EQ(F_Erro->Memo1->toPlainText(), QString::fromUtf8(faults::ConexaoPerdida));
        EXPECT_FALSE(d.isHidden()) << "what was typed is still there to be seen";
        EXPECT_EQ(campo("VALOR").asInteger(), 10);

        const std::size_t ditas = screen.seam->messages().size();
        d.B_Sair->click();
        fechou = d.isHidden();
        ASSERT_EQ(screen.seam->messages().size(), ditas + 1);
        EXPECT_EQ(screen.seam->messages().back().text, QString::fromUtf8(faults::NaoGravado));
        EXPECT_EQ(erros(), 1) << "closing failed on nothing";
    });
    dialogo->NovoRegistro(linhas());
    EXPECT_TRUE(fechou);
    EXPECT_EQ(
        sql("SELECT count(*) FROM vorta_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 9040"),
        "0");
}

} // namespace
