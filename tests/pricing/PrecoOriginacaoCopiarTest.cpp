/*
 * Tests the dialog that copies a price table: the period it proposes, the checks on its input, the
 * rows a copy writes, and the ways it ends without copying. Each test stores tables with tabela,
 * opens the list with abreLista and then hands naCopia an action to run on the open dialog. The
 * list has to be open first, because naCopia clicks its copy button. Once the dialog has closed,
 * the tests compare the list, the messages and the database.
 */
#include "PricingTest.h"
#include "platform/ui/Controls.h"

#include <QTest>

namespace {

class PrecoOriginacaoCopiarTest : public PricingTest {
protected:
    // Opens the copy of the list's current table and runs the action while
    // the dialog is on screen.
    void naCopia(std::function<void()> action) {
        // The action is registered before the click, because the click returns only when the modal
        // dialog has ended. The lambda takes over the action by move, and mrCancel is the dialog's
        // result.
        screen.seam->whileModal([action = std::move(action)](QDialog&) {
            action();
            return ui::mrCancel;
        });
        lista->bCopiar->click();
    }
    // Dates are counted from today, with negative values in the past, so the tests do not age.
    static QDate hoje(int dias = 0) { return QDate::currentDate().addDays(dias); }
    // Counts the rows of the whole table, whatever their company, and returns the number as text.
    std::string tabelasDaEmpresa() { return sql("SELECT count(*) FROM vorta_pec.preco_originacao"); }
};

TEST_F(PrecoOriginacaoCopiarTest, ProposesThePeriodAfterTheCompanysLatestTableThatIsNotEnded) {
    tabela({.id = 1, .situacao = "A", .inicio = -40, .fim = -21});
    tabela({.id = 2, .situacao = "A", .inicio = -20, .fim = -1});
    // Later ones that do not count: ended, or another company's.
    tabela({.id = 3, .situacao = "A", .encerrada = 1, .inicio = 0, .fim = 9});
    tabela({.id = 4, .empresa = 2, .situacao = "A", .inicio = 5, .fim = 30});
    abreLista(1);
    naCopia([&] {
        EXPECT_EQ(copia().vid_preco_copiar, 1) << "the table copied is the list's current one";
        EXPECT_EQ(copia().cxDateVigenciaInicial->date(), hoje());
        // Table 2 runs from day -20 to day -1, which is 20 days with both ends counted. The next
        // period of that length is day 0 to day 19.
        EXPECT_EQ(copia().cxDateVigenciaFinal->date(), hoje(19)) << "as long as table 2";
        EXPECT_TRUE(copia().edtDescricao->text().isEmpty());
    });
    EXPECT_EQ(lista->cxDateEditFim->date(), hoje(19));
}

TEST_F(PrecoOriginacaoCopiarTest, ACompanyWhoseTablesAreAllEndedGetsTheServersDate) {
    tabela({.id = 1, .situacao = "A", .encerrada = 1, .inicio = -40, .fim = -21});
    abreLista();
    // The list's period is moved back to day -45 so that it takes in the table starting at day
    // -40; the copy needs a current table.
    lista->cxDateEditInicio->setDate(hoje(-45));
    lista->B_Localiza->click();
    naCopia([&] {
        // The expected date comes from the server's clock, not from the local one that hoje uses.
        EXPECT_EQ(copia().cxDateVigenciaInicial->date(), DataHoraServidor().date());
        EXPECT_EQ(copia().cxDateVigenciaFinal->date(), DataHoraServidor().date());
    });
}

// One input and its expected outcome. mensagem decides which half of the test runs: the refusal or
// the checks on the new row.
struct ChecagemCase {
    const char* name;
    int inicio; // days from today; 999 empty
    int fim;
    const char* descricao;
    const char* mensagem; // null: copied
    friend std::ostream& operator<<(std::ostream& o, const ChecagemCase& c) { return o << c.name; }
};

class ChecagemTest : public PrecoOriginacaoCopiarTest, public ::testing::WithParamInterface<ChecagemCase> {};

TEST_P(ChecagemTest, TheInputIsCheckedInOrderBeforeThePackageCopies) {
    const ChecagemCase& c = GetParam();
    // Three bands and three species, so the copy is expected to show 3 both in its band count and
    // in its number of items.
    tabela({.id = 1, .situacao = "A", .faixas = 3, .especies = {1, 2, 6}});
    abreLista(1);
    // Turns 999 into a null date, which empties the field; other values are offsets from today.
    const auto dia = [](int d) { return d == 999 ? QDate() : hoje(d); };
    naCopia([&] {
        copia().cxDateVigenciaInicial->setDate(dia(c.inicio));
        copia().cxDateVigenciaFinal->setDate(dia(c.fim));
        copia().edtDescricao->setText(QString::fromUtf8(c.descricao));
        // B_Sair is the button that runs the checks and starts the copy.
        copia().B_Sair->click();
        EXPECT_EQ(copia().isVisible(), c.mensagem != nullptr);
    });
    if (c.mensagem) {
        // Exactly one message is expected, which proves the order: with both dates and the
        // description missing, only the start date is reported.
        EXPECT_EQ(mensagens(), std::vector<QString>{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(tabelasDaEmpresa(), "1");
        return;
    }
    EXPECT_EQ(mensagens(), std::vector<QString>{"Cópia realizada com sucesso!"}) << erro().toStdString();
    // Only the source and the copy exist, so the higher id is the copy's.
    const std::string nova = sql("SELECT max(id_preco_originacao) FROM vorta_pec.preco_originacao");
    EXPECT_EQ(
        sql("SELECT concat_ws('|', descricao, situacao, encerrada, to_char(vigencia_inicial, 'YYYY-MM-DD'),"
            " to_char(vigencia_final, 'YYYY-MM-DD'), quantidade_faixas_preco, dias_prazo_3)"
            " FROM vorta_pec.preco_originacao WHERE id_preco_originacao = " +
            nova),
        std::string(c.descricao) + "|I|0|" + hoje(c.inicio).toString(Qt::ISODate).toStdString() + "|" +
            hoje(c.fim).toString(Qt::ISODate).toStdString() + "|3|9999");
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.preco_originacao_item WHERE id_preco_originacao = " + nova),
              "3");
    EXPECT_EQ(lista->cxDateEditFim->date(), hoje(c.fim));
    EXPECT_EQ(tabelas().recordCount(), 2) << "the copy starts in the period and is listed";
    EXPECT_EQ(erros(), 0);
}

// A start equal to the end is accepted, since only a later start is refused. A description of
// blanks counts as missing, yet leading blanks before real text are stored unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChecagemTest,
    ::testing::Values(ChecagemCase{"NoStart", 999, 30, "Nova", "Atenção! Vigência Inicial não informada!"},
                      ChecagemCase{"NoEnd", 11, 999, "Nova", "Atenção! Vigência Final não informada!"},
                      ChecagemCase{"NoDatesAtAll", 999, 999, "", "Atenção! Vigência Inicial não informada!"},
                      ChecagemCase{"EndBeforeStart", 12, 11, "Nova",
                                   "Atenção! Vigência Inicial não pode ser maior que Vigência Final!"},
                      ChecagemCase{"BlankDescription", 11, 30, "   ", "Atenção! Descrição não informada!"},
                      ChecagemCase{"StartEqualsEnd", 11, 11, "Um dia só", nullptr},
                      ChecagemCase{"LeadingBlanksKept", 11, 40, "  Tabela de dezembro", nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PrecoOriginacaoCopiarTest, ARefusedCopyShowsTheErrorAndKeepsTheInput) {
    tabela({.id = 1, .situacao = "A", .inicio = -10, .fim = 10});
    abreLista(1);
    naCopia([&] {
        // Days 5 to 20 overlap the stored table, which runs to day 10. The input passes the
        // dialog's own checks and is then refused as an error, not as a message.
        copia().cxDateVigenciaInicial->setDate(hoje(5));
        copia().cxDateVigenciaFinal->setDate(hoje(20));
        copia().edtDescricao->setText(QStringLiteral("Sobreposta"));
        copia().B_Sair->click();
        EXPECT_TRUE(copia().isVisible());
        EXPECT_EQ(copia().edtDescricao->text(), "Sobreposta");
        EXPECT_EQ(copia().cxDateVigenciaInicial->date(), hoje(5));
    });
    EXPECT_EQ(erros(), 1);
    EXPECT_TRUE(erro().startsWith("Atenção! Não é possível copiar a tabela: a vigência de"))
        << erro().toStdString();
    EXPECT_EQ(tabelasDaEmpresa(), "1");
    // The failed copy must not leave its transaction open on the connection.
    EXPECT_FALSE(tabelas().database().inTransaction());
}

TEST_F(PrecoOriginacaoCopiarTest, EscapeClosesTheDialogWithoutCopying) {
    tabela({.id = 1, .situacao = "A", .inicio = -10, .fim = 10});
    abreLista(1);
    naCopia([&] {
        copia().edtDescricao->setText(QStringLiteral("Não copiar"));
        // The dialog is made the active window first, so that setFocus really gives the edit the
        // focus before Escape is sent.
        QApplication::setActiveWindow(&copia());
        copia().edtDescricao->setFocus();
        QTest::keyClick(copia().edtDescricao, Qt::Key_Escape);
        EXPECT_FALSE(copia().isVisible());
    });
    EXPECT_TRUE(mensagens().empty());
    EXPECT_EQ(tabelasDaEmpresa(), "1");
}

} // namespace
