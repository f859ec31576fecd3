/*
 * Types a value that does not fit its column into an open payable title and checks the refusal,
 * the way out and the stored row. The click on B_Altera opens the dialog, and the code given to
 * whileModal beforehand does the typing and leaving while it is open. It passes the row as first
 * seen and whether the dialog closed to the checks after the click.
 */
#include "payables/PayablesTest.h"

#include "platform/ui/DataControls.h"
#include "platform/ui/Menus.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTest>
#include <ostream>

namespace {

// A value typed into a payable title that its column cannot hold.
struct ExcessoTitulo {
    const char* nome;
    const char* control;
    const char* texto;
    const char* mensagem;
};
std::ostream& operator<<(std::ostream& os, const ExcessoTitulo& c) {
    return os << c.nome;
}

class LimitesCampoTituloTest : public PayablesTest, public ::testing::WithParamInterface<ExcessoTitulo> {
protected:
    // The whole row as text, so a change in any column shows up when two readings are compared.
    std::string armazenado() {
        return sql(
            "SELECT row_to_json(t)::text FROM vorta_fin.titulo_pagar t WHERE sequencial_titulo_pagar = 1");
    }
};

// Refused at the field, the focus kept there; Sair tells it again and asks,
// and "Não" closes the title with nothing stored.
TEST_P(LimitesCampoTituloTest, IsRefusedAtTheFieldAndTheTitleStillCloses) {
    const ExcessoTitulo& c = GetParam();
    titulo({.chave = 1});
    lista->CB_Abertos->setChecked(true);
    lista->B_PesquisaClick();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {1}));
    std::string antes;
    bool fechou = false;
    screen.seam->whileModal([&](QDialog& janela) {
        antes = armazenado(); // as the title is once opened
        QApplication::setActiveWindow(&janela);
        auto* campo = janela.findChild<ui::DBLineEdit*>(QString::fromLatin1(c.control));
        // Not an ASSERT, which returns no value and so cannot be used in a lambda that must return
        // a result.
        EXPECT_NE(campo, nullptr);
        if (!campo)
            return ui::mrCancel;
        // Climbs from the field to the window and turns each stacked widget on the way to the page
        // holding the field, since a field on a hidden page cannot take the focus.
        for (QWidget* p = campo; p && p->parentWidget(); p = p->parentWidget())
            if (auto* paginas = qobject_cast<QStackedWidget*>(p->parentWidget()))
                paginas->setCurrentWidget(p);
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, QString::fromUtf8(c.texto));
        QTest::keyClick(campo, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), campo) << "the focus stays on the field";
        EXPECT_EQ(screen.seam->messages().back().text, QString::fromUtf8(c.mensagem));
        // Queued before the click, in the order the messages come: OK for the repeated refusal,
        // then No for the question about saving.
        screen.seam->answer(ui::mrOk);
        screen.seam->answer(ui::mrNo);
        detalhe().B_Sair->click();
        fechou = !janela.isVisible();
        EXPECT_EQ(screen.seam->messages().back().text,
                  QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        return ui::mrCancel;
    });
    lista->B_Altera->click();
    EXPECT_TRUE(fechou) << "\"Não\" leaves";
    EXPECT_EQ(armazenado(), antes);
}

// The number has 32 characters against a limit of 30. The amount 1500,005 has few enough integer
// digits, 4 of 13, and is refused for its third decimal.
INSTANTIATE_TEST_SUITE_P(
    Casos, LimitesCampoTituloTest,
    ::testing::Values(
        ExcessoTitulo{"NumeroLongoDemais", "DBEdit1", "NF-1234567890-1234567890-1234567",
                      "Texto maior que o tamanho permitido para o campo \"Número\" (máximo de 30 "
                      "caracteres): \"NF-1234567890-1234567890-1234567\"."},
        ExcessoTitulo{
            "ValorComDecimaisDemais", "DBEdit7", "1500,005",
            "Valor numérico fora do limite permitido para o campo \"Valor\": \"1500,005\". Limite: 13 "
            "dígitos inteiros e 2 decimais."}),
    [](const auto& i) { return std::string(i.param.nome); });

} // namespace
