#include "Falhas.h"
#include "payables/ModalidadeTest.h"
#include "runtime/U_Erro.h"

#include <QPlainTextEdit>
#include <algorithm>

namespace {

// The payment-modality dialog of a title whose session the server ends
// while the buyer types a modality: the save says once that the connection
// is gone, with what was typed still on screen, the dialog closes, and
// nothing is stored.
class ConexaoPerdidaModalidadeTest : public ModalidadeTest {
protected:
    int erros() const {
        const auto& f = screen.seam->modalForms();
        return static_cast<int>(std::count(f.begin(), f.end(), QStringLiteral("F_Erro")));
    }
    faults::EncerraSessao encerra{testDb, host.get()};
};

TEST_F(ConexaoPerdidaModalidadeTest, TheSaveTellsOnceTheDialogClosesAndNothingIsStored) {
    abre({.chave = 9040});
    bool fechou = false;
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        campo("CODIGO_BANCO_MODALIDADE").setInteger(341);
        campo("VALOR").setInteger(10);
        encerra.agora();
        screen.seam->whileModal([&](QDialog&) {
            EXPECT_FALSE(d.isHidden()) << "what was typed is still there to be seen";
            EXPECT_EQ(campo("VALOR").asInteger(), 10);
            return ui::mrOk;
        });
        d.B_Grava->click();
        EXPECT_EQ(erros(), 1);
        EXPECT_EQ(F_Erro->Memo1->toPlainText(), QString::fromUtf8(faults::NaoGravado));
        EXPECT_TRUE(screen.seam->messages().empty());
        fechou = d.isHidden();
    });
    dialogo->NovoRegistro(linhas());
    EXPECT_TRUE(fechou);
    EXPECT_EQ(erros(), 1) << "closing said nothing more";
    EXPECT_EQ(
        sql("SELECT count(*) FROM vorta_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 9040"),
        "0");
}

} // namespace
