/*
 * Checks what the user reads, and what technical text is kept, when a handler fails. Exceptions
 * enter through ui::handleException or through handlers connected with ui::on, and surface as the
 * modal F_Erro, with the displayed text in Memo1 and the raw text in sMensagemTecnica. A scripted
 * seam answers the modal form, so its callback has to be in place before the failure is raised.
 * The second fixture adds scratch tables, provokes PostgreSQL errors through the library's queries
 * and compares runtime::mensagemServidor with the sentence expected for each SQLSTATE.
 */
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/ExceptionGuard.h"
#include "runtime/MensagemServidor.h"
#include "runtime/Modulo.h"
#include "runtime/U_DataModule_Library.h"
#include "runtime/U_Erro.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using fixtures::exec;

namespace {

class ErroTest : public ::testing::Test {
protected:
    // The role and company are set on the host's session first, because DBSync then gives that
    // same session to the library and its queries run with those rights. No startup forms are
    // passed in, yet F_Erro is there for the tests to use.
    void SetUp() override {
        exec(host.get(), "SET ROLE vorta_user");
        exec(host.get(), "CALL vorta_pkg_vorta.set_empresa(1)");
        runtime::InicializaModulo({});
        runtime::DBSync(nullptr, host.get(), nullptr);
    }
    void TearDown() override { runtime::finalizeModule(); }

    // What the user read in the error form for a failure of a handler.
    template <class Failure> QString shown(const Failure& failure) {
        // The callback stands in for the user: it reads the memo while the form is up and returns
        // mrOk as the modal result. It is installed before handleException, which opens the form,
        // and the text is complete by the time that call returns.
        QString text;
        screen.seam->whileModal([&text](QDialog& form) {
            text = form.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
            return int(ui::mrOk);
        });
        QObject sender;
        ui::handleException(&sender, std::make_exception_ptr(failure));
        return text;
    }

    // Declaration order matters: host is opened from testDb, so the database has to be built first
    // and, members being destroyed in reverse, outlives the connection. TearDown has already
    // finalised the module by then.
    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
};

// The raw constraint message is replaced on screen but kept unchanged in sMensagemTecnica. The
// displayed wording itself is not pinned, only that it is neither empty nor the raw text.
TEST_F(ErroTest, ShowsTheDatabasesWordsForTheMessageAndKeepsTheRawOne) {
    const std::string raw = "duplicate key value violates unique constraint \"empresa_pkey\"";
    const QString text = shown(db::Error(raw));
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"F_Erro"});
    EXPECT_NE(text, QString::fromStdString(raw));
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(F_Erro->sMensagemTecnica, QString::fromStdString(raw));
    EXPECT_EQ(F_Erro->windowTitle(), "Mensagem");
}

TEST_F(ErroTest, WhenTheLookupFailsTheRawMessageIsShown) {
    // Without this function the database cannot supply a message, so the form has to fall back on
    // the exception's own text instead of failing a second time inside the error handling.
    testDb.sql("DROP FUNCTION vorta_pkg_erro.mensagem_erro(text)");
    EXPECT_EQ(shown(std::runtime_error("Falhou a conexão")), "Falhou a conexão");
}

TEST_F(ErroTest, AnAbortShowsNothingAndTheApplicationGoesOn) {
    QPushButton button;
    ui::on(&button, &QPushButton::clicked, &button, [] { throw db::Abort(); });
    button.click();
    ui::on(&button, &QPushButton::clicked, &button, [] { throw std::runtime_error("no botão"); });
    // The modal answer is scripted only now, since the first click must not open a form. The
    // single F_Erro expected below therefore belongs to the runtime_error, not to the Abort.
    screen.seam->whileModal([](QDialog&) { return int(ui::mrOk); });
    button.click();
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"F_Erro"}) << "only the real failure";
    EXPECT_EQ(F_Erro->sMensagemTecnica, "no botão");
}

TEST_F(ErroTest, TechnicalInformationGoesToTheClipboardInFiveParts) {
    shown(std::runtime_error("mensagem crua"));
    // The memo is changed after the failure to show that the copy takes the text as it stands in
    // the form at that moment, while the technical section still comes from the stored raw
    // message.
    F_Erro->Memo1->setPlainText("linha 1\nlinha 2");
    F_Erro->Copiarinformaestcnicas1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "****** Mensagem Exibida ******\nlinha 1\nlinha 2\n\n"
                                                    "****** Mensagem Técnica ******\nmensagem crua\n");
}

TEST_F(ErroTest, OpensCentredOnTheWindowTheFailureCameFrom) {
    QWidget window;
    window.setGeometry(0, 0, 520, 400);
    auto* button = new QPushButton(QStringLiteral("Gravar"), &window);
    window.show();
    ui::on(button, &QPushButton::clicked, button, [] { throw std::runtime_error("no botão"); });
    QRect shownAt;
    // The seam does not leave the form on screen by itself, so the callback shows it briefly to
    // obtain a real frame position and hides it again. The same callback serves both clicks and
    // overwrites shownAt each time.
    const auto where = [&shownAt](QDialog& form) {
        form.show();
        shownAt = form.frameGeometry();
        form.hide();
        return int(ui::mrOk);
    };
    screen.seam->whileModal(where);
    button->click();
    // Compares the two frame centres by the sum of their horizontal and vertical distances. Two
    // pixels of slack absorb the rounding of integer centres.
    EXPECT_LE((shownAt.center() - window.frameGeometry().center()).manhattanLength(), 2)
        << shownAt.x() << "," << shownAt.y();

    // A window at the screen's edge: the form stays whole on the screen.
    const QRect free = window.screen()->availableGeometry();
    // Only about 100 pixels of the 520 by 400 window remain on the screen in each direction. Its
    // centre lies roughly 160 pixels past the right edge and 100 past the bottom, so plain
    // centring would put the form partly outside and its position has to be clamped.
    window.move(free.right() - 100, free.bottom() - 100);
    screen.seam->whileModal(where);
    button->click();
    EXPECT_TRUE(free.contains(shownAt)) << shownAt.x() << "," << shownAt.y();
}

TEST_F(ErroTest, EnterClosesTheForm) {
    // Starts at -1 so that the test also fails if the form is never opened. The form is made the
    // active window before the key is sent, and its result is read while it is still up.
    int result = -1;
    screen.seam->whileModal([&result](QDialog& form) {
        form.show();
        QApplication::setActiveWindow(&form);
        QTest::keyClick(&form, Qt::Key_Return);
        result = form.result();
        form.hide();
        return result;
    });
    QObject sender;
    ui::handleException(&sender, std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_EQ(result, ui::mrOk);
}

// A scratch register with every kind of rule the server enforces.
class ErroServidorTest : public ErroTest {
protected:
    void SetUp() override {
        // The tables come before the base SetUp and are created through testDb, not through the
        // host's session, which is switched to vorta_user there and so needs the grant. The seeded
        // rows give the later statements something to collide with: moeda 1 is in use and apelido
        // 'x' is taken. The function impasse raises 40P01 on demand, which spares the tests from
        // staging a deadlock between two sessions.
        testDb.sql("create table public.moeda_teste (codigo numeric(3) primary key);"
                   "create table public.ficha_teste (id numeric(4) primary key, nome varchar(6) not null,"
                   " valor numeric(6,2), moeda numeric(3) references public.moeda_teste, qtd numeric(5)"
                   " check (qtd > 0), apelido varchar(10) unique, nota numeric(2,1));"
                   "insert into public.moeda_teste values (1);"
                   "insert into public.ficha_teste values (1, 'a', 1, 1, 1, 'x');"
                   "grant all on public.moeda_teste, public.ficha_teste to vorta_user;"
                   "create function public.impasse() returns void language plpgsql as $$ begin"
                   " raise exception 'deadlock detected' using errcode = '40P01'; end $$;");
        ErroTest::SetUp();
    }

    // The failure the server reports for a statement of the library's session.
    static db::Error falhaDe(const QString& sql) {
        // The query names no connection, so it runs on the library's database, which DBSync has
        // bound to the host's session. It therefore sees any transaction or setting made there
        // with exec. A statement that unexpectedly succeeds records a test failure and yields an
        // empty error, so the caller can carry on.
        db::Query q;
        q.sql().add(sql);
        try {
            q.exec();
        } catch (const db::Error& e) {
            return e;
        }
        ADD_FAILURE() << "the server accepted " << sql.toStdString();
        return db::Error("");
    }
};

TEST_F(ErroServidorTest, EveryKindOfServerFailureSpeaksPortugueseAndNamesItsField) {
    struct Case {
        const char* sql;
        const char* state;
        const char* shown;
    };
    // Limits are derived from the column type: numeric(6,2) leaves 6 - 2 = 4 integer digits and 2
    // decimals, and numeric(2,1) leaves one of each, which also exercises the singular wording.
    // The oversized integer cast belongs to no column, so its message states no limit. Id 2 can be
    // reused in the inserts because each of them is refused.
    const Case cases[] = {
        {"insert into public.ficha_teste (id, nome, valor) values (2, 'b', 123456)", "22003",
         "Valor numérico fora do limite permitido para o campo. Limite: 4 dígitos inteiros e 2 decimais."},
        {"insert into public.ficha_teste (id, nome, qtd) values (2, 'b', 1234567)", "22003",
         "Valor numérico fora do limite permitido para o campo. Limite: 5 dígitos inteiros."},
        {"insert into public.ficha_teste (id, nome, nota) values (2, 'b', 12)", "22003",
         "Valor numérico fora do limite permitido para o campo. Limite: 1 dígito inteiro e 1 decimal."},
        {"insert into public.ficha_teste (id, nome) values (2, 'abcdefgh')", "22001",
         "Texto maior que o tamanho permitido para o campo (máximo de 6 caracteres)."},
        {"insert into public.ficha_teste (id) values (2)", "23502", "Campo obrigatório não informado: nome."},
        {"insert into public.ficha_teste (id, nome, moeda) values (2, 'b', 777)", "23503",
         "Código informado no campo \"moeda\" não está cadastrado."},
        {"delete from public.moeda_teste", "23503",
         "Este registro não pode ser alterado ou excluído porque é usado em outros cadastros."},
        {"insert into public.ficha_teste (id, nome, apelido) values (2, 'b', 'x')", "23505",
         "Registro já cadastrado: já existe um registro com este valor no campo \"apelido\"."},
        {"update public.ficha_teste set qtd = -1", "23514",
         "Valor inválido no campo \"qtd\": os dados informados não atendem às regras do cadastro."},
        {"select cast('2024-13-45' as date)", "22008", "Data inválida: \"2024-13-45\"."},
        {"select cast('amanhã' as date)", "22007", "Data inválida: \"amanhã\"."},
        {"select cast('abc' as integer)", "22P02", "Valor em formato inválido: \"abc\"."},
        {"select cast(repeat('9', 50) as integer)", "22003",
         "Valor numérico fora do limite permitido para o campo."},
        {"select 1 / 0", "22012", "Divisão por zero."},
        {"select 1 from public.ficha_teste limit -1", "2201W",
         "Valor inválido: o banco de dados não aceita o valor informado."},
        {"select public.impasse()", "40P01", "Registro em uso por outro usuário. Tente novamente."},
    };
    for (const Case& c : cases) {
        const db::Error e = falhaDe(QString::fromUtf8(c.sql));
        EXPECT_EQ(e.sqlState(), c.state) << c.sql;
        // A failure without a translation gives an empty optional. value_or turns it into an empty
        // string, so the case is reported as a mismatch and the loop goes on to the next one.
        EXPECT_EQ(runtime::mensagemServidor(e).value_or(QString()), QString::fromUtf8(c.shown)) << c.sql;
    }
}

TEST_F(ErroServidorTest, AConcurrentChangeAndACancelledStatementAreToldAsSuch) {
    // The library's session read the row before another session changed it.
    exec(host.get(), "begin isolation level repeatable read");
    // Under repeatable read the snapshot is taken by the first query, not by begin. Without this
    // select the other session's update would already be visible and the later update would
    // succeed instead of failing with 40001.
    exec(host.get(), "select * from public.ficha_teste");
    fixtures::Connection outra = testDb.connect();
    exec(outra.get(), "update public.ficha_teste set nome = 'outro'");
    const db::Error concorrente = falhaDe(QStringLiteral("update public.ficha_teste set nome = 'meu'"));
    // The failed update leaves the transaction aborted, and PostgreSQL refuses further statements
    // until it is rolled back.
    exec(host.get(), "rollback");
    EXPECT_EQ(concorrente.sqlState(), "40001");
    EXPECT_EQ(runtime::mensagemServidor(concorrente), "Registro em uso por outro usuário. Tente novamente.");

    // The limit is in milliseconds, so the five-second sleep is cancelled almost at once. It is
    // reset afterwards because the setting belongs to the session and would cut later statements
    // too.
    exec(host.get(), "set statement_timeout = 1");
    const db::Error cancelada = falhaDe(QStringLiteral("select pg_sleep(5)"));
    exec(host.get(), "reset statement_timeout");
    EXPECT_EQ(cancelada.sqlState(), "57014");
    EXPECT_EQ(runtime::mensagemServidor(cancelada),
              "Operação cancelada: o banco de dados interrompeu o comando antes do fim. Tente novamente.");
}

TEST_F(ErroServidorTest, TheFormNamesTheFieldsCaptionAndKeepsTheServersTextForTheDetails) {
    db::Query ficha;
    ficha.sql().add(QStringLiteral("select id, nome from public.ficha_teste"));
    db::UpdateSql grava;
    grava.modifySql() << QStringLiteral("update public.ficha_teste set nome = :nome where id = :OLD_id");
    ficha.setUpdateObject(&grava);
    // The same violation is reported as "nome" when no dataset is involved. Here the field's label
    // has to replace the column name, which requires the error to pass through the dataset's post.
    ficha.fieldOptions(u"nome").displayLabel = QStringLiteral("Nome do produtor");
    ficha.open();
    ficha.edit();
    ficha.field(u"nome").clear();
    std::exception_ptr falha;
    try {
        ficha.post();
    } catch (...) {
        falha = std::current_exception();
    }
    // Stops here if post succeeded, since a null exception pointer must not be handed on to the
    // handler.
    ASSERT_TRUE(falha);
    QString text;
    screen.seam->whileModal([&text](QDialog& form) {
        text = form.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        return int(ui::mrOk);
    });
    QObject sender;
    ui::handleException(&sender, falha);
    EXPECT_EQ(text, "Campo obrigatório não informado: Nome do produtor.");
    // The technical text joins the SQLSTATE, the server's own message and the statement that
    // failed, none of which reaches the displayed sentence.
    EXPECT_TRUE(F_Erro->sMensagemTecnica.startsWith("23502: null value in column \"nome\""))
        << F_Erro->sMensagemTecnica.toStdString();
    EXPECT_TRUE(F_Erro->sMensagemTecnica.contains("update public.ficha_teste set nome"));
    F_Erro->Copiarinformaestcnicas1->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("null value in column \"nome\""));
    EXPECT_EQ(testDb.sql("select nome from public.ficha_teste"), "a");
}

} // namespace
