/*
 * Checks how the bank detail dialog links a default account by its number, and which names are
 * accepted for a slip procedure. The dialog tests first queue with enquanto what happens while a
 * dialog is open, then click B_Altera, which brings the dialog up. Once that click has returned
 * they read the stored row with coluna. The name rule is also checked alone, without a dialog.
 */
#include "BancoTest.h"

#include "payables/U_BancoNomeProcedureBoleto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

#include <QTest>
#include <ostream>

namespace {

// Bank 1 and bank 237 both hold an account numbered 12345.
class BancoContaTest : public BancoTest {
protected:
    // The two accounts differ in agency (1 and 3), so a lookup by number alone would find both.
    void SetUp() override {
        BancoTest::SetUp();
        sql("INSERT INTO vorta_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, "
            "codigo_empresa,"
            " numero_conta, nome) VALUES (11, 1, 1, '12345', 'PAGAMENTOS BB'),"
            " (12, 3, 1, '12345', 'PAGAMENTOS BRADESCO')");
    }
    // The Delete key empties the field even when numero is "", for which keyClicks sends nothing.
    // Moving the focus to DBEdit2 makes DBEdit4 lose it, so the number counts as entered before
    // the caller reads the name.
    void digitaConta(const char* numero) {
        detalhe().DBEdit4->setFocus();
        detalhe().DBEdit4->selectAll();
        QTest::keyClick(detalhe().DBEdit4, Qt::Key_Delete);
        QTest::keyClicks(detalhe().DBEdit4, numero);
        detalhe().DBEdit2->setFocus();
    }
};

TEST_F(BancoContaTest, EachBankLinksItsOwnAccountOfTheSameNumber) {
    for (const auto& [banco, nome, chave] :
         {std::tuple{237, "PAGAMENTOS BRADESCO", "12"}, std::tuple{1, "PAGAMENTOS BB", "11"}}) {
        abre(banco);
        enquanto([&](QDialog&) {
            digitaConta("12345");
            EXPECT_EQ(detalhe().DBText3->text(), nome) << banco;
            // Saving opens the cheque layout, so an empty handler is queued for it before the
            // click.
            enquanto([](QDialog&) {});
            detalhe().B_Grava->click();
        });
        registro->B_Altera->click();
        EXPECT_EQ(coluna("sequencial_conta_corrente", banco), chave) << banco;
    }
}

TEST_F(BancoContaTest, AnEmptiedNumberUnlinksTheAccount) {
    abre(1);
    enquanto([this](QDialog&) {
        digitaConta("");
        enquanto([](QDialog&) {});
        detalhe().B_Grava->click();
    });
    registro->B_Altera->click();
    EXPECT_EQ(coluna("coalesce(CAST(sequencial_conta_corrente AS varchar), 'nenhuma')", 1), "nenhuma");
}

struct Procedimento {
    const char* nome;
    bool valido;
    // The quotes keep an empty name or a leading blank visible in a failure message.
    friend std::ostream& operator<<(std::ostream& o, const Procedimento& p) {
        return o << '"' << p.nome << '"';
    }
};

class NomeDoProcedimento : public ::testing::TestWithParam<Procedimento> {};

TEST_P(NomeDoProcedimento, IsEmptyOrAnIdentifierOfUpToThreeParts) {
    EXPECT_EQ(ValidaNomeProcedimento(QString::fromLatin1(GetParam().nome)), GetParam().valido)
        << GetParam().nome;
}

// Three parts pass, with $ and # inside a part; a.b.c.d has four. In "a..b" and "vorta_fin." one
// part is empty, and "1boleto" starts with a digit.
INSTANTIATE_TEST_SUITE_P(Banco, NomeDoProcedimento,
                         ::testing::Values(Procedimento{"", true}, Procedimento{"imprime_boleto", true},
                                           Procedimento{"vorta_fin.imprime_boleto", true},
                                           Procedimento{"VORTA_FIN.PKG_BOLETO.IMPRIME$2#", true},
                                           Procedimento{"_p", true}, Procedimento{"a.b.c.d", false},
                                           Procedimento{"1boleto", false}, Procedimento{"a..b", false},
                                           Procedimento{"boleto;drop table x", false},
                                           Procedimento{"boleto()", false}, Procedimento{" boleto", false},
                                           Procedimento{"vorta_fin.", false}));

TEST_F(BancoContaTest, AProcedureNameThatIsNoIdentifierIsNeitherPostedNorSaved) {
    abre(341);
    enquanto([this](QDialog&) {
        enquanto([this](QDialog& d) {
            auto& boleto = dynamic_cast<TF_BancoNomeProcedureBoleto&>(d);
            QTest::keyClicks(boleto.DBEdit1, "x; drop table y");
            boleto.B_Ok->click();
            EXPECT_EQ(mensagens().back(), MensagemNomeProcedimento);
            EXPECT_FALSE(d.isHidden()) << "the dialog stays for correction";
        });
        detalhe().B_Boleto->click();
        // Typed straight into the row, the post refuses it too.
        bancos().field(u"PROCEDURE_IMPRIME_BOLETO").setText(QStringLiteral("a b"));
        detalhe().B_Grava->click();
        EXPECT_EQ(mensagens().back(), MensagemNomeProcedimento);
        // The edit in progress and the updates already held are both dropped, so the refused name
        // cannot reach the table when the dialog closes.
        bancos().cancel();
        bancos().cancelUpdates();
    });
    registro->B_Altera->click();
    EXPECT_EQ(coluna("coalesce(procedure_imprime_boleto, 'nenhum')", 341), "nenhum");
}

} // namespace
