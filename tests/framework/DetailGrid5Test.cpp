/*
 * Drives a record dialog over a browse screen's table and checks what saving, closing, viewing and
 * deleting leave in the database and in the query. A test first hands the modal part to whileOpen,
 * then calls NovoRegistro, AlteraRegistro or ConsultaRegistro, which shows the dialog and so runs
 * that part. Answers to questions are queued before the step that raises them. Committed data is
 * read back through testDb, while the query's state, its pending updates and the codes collected
 * in commits show the session's own side.
 */
#include "FrameworkTest.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

#include <QTest>

namespace {

// The browse screen with its record dialog, as a business screen pairs them.
class DetailGrid5Test : public FrameworkTest {
protected:
    // The dialog is built on the browse screen's data source, so both work on the same MainTable
    // and current row. A test that assigns its own OnCommit replaces the hook set here and has to
    // push to commits itself if it checks them.
    void SetUp() override {
        FrameworkTest::SetUp();
        browse = std::make_unique<TF_TesteBrowse>(runtime::Application());
        browse->show();
        dialog = std::make_unique<TF_TesteRegistro>(runtime::Application(), browse->DS_MainTable);
        dialog->OnCommit = [this](int what) { commits.push_back(what); };
    }
    // The dialog goes before the browse screen whose data source it was given, and the base
    // fixture is torn down once both windows are gone.
    void TearDown() override {
        dialog.reset();
        browse.reset();
        FrameworkTest::TearDown();
    }

    db::Query& table() { return *browse->MainTable; }
    db::Database& database() { return table().database(); }
    // Assigns straight to the field, with no edit box involved. Call it inside whileOpen, when the
    // opening call has already prepared the row.
    void set(const char16_t* field, const db::Value& value) { table().field(field).setValue(value); }
    // What another session sees: only committed rows.
    std::string stored(const std::string& column, int id) {
        // The column name is pasted into the SQL as it stands, so pass literals. The result is
        // compared as text whatever the column's type, as with "43" for cabecas.
        return testDb.sql("SELECT " + column +
                          " FROM vorta_pec.teste_lote WHERE id_lote = " + std::to_string(id));
    }
    std::string rowCount() { return testDb.sql("SELECT count(*) FROM vorta_pec.teste_lote"); }
    // Runs the action while the dialog is modal and closes it with Cancel.
    void whileOpen(std::function<void()> action) {
        // The action is only stored here and runs when a later call shows the dialog, so whileOpen
        // must come before that call and locals captured by reference must outlive it. The
        // mrCancel ends a dialog that the action left open.
        screen.seam->whileModal([action = std::move(action)](QDialog&) {
            action();
            return ui::mrCancel;
        });
    }

    std::unique_ptr<TF_TesteBrowse> browse;
    std::unique_ptr<TF_TesteRegistro> dialog;
    // Codes passed to OnCommit, in call order: a save gives 0 and a deletion gives 1.
    std::vector<int> commits;
};

TEST_F(DetailGrid5Test, GravaStoresTheNewRowInOneTransactionAndCallsOnCommitOnce) {
    std::string seenByOthersAtCommit;
    bool inTransactionAtCommit = false;
    // Takes the place of the fixture's hook and samples the state in the middle of the save: the
    // transaction is still open and another session counts the 3 old rows, not 4.
    dialog->OnCommit = [&](int what) {
        commits.push_back(what);
        inTransactionAtCommit = database().inTransaction();
        seenByOthersAtCommit = rowCount();
    };
    whileOpen([&] {
        set(u"id_lote", 10);
        set(u"descricao", QStringLiteral("Lote D'Avila - José"));
        set(u"cabecas", 25);
        dialog->B_Grava->click();
        EXPECT_FALSE(dialog->isVisible()) << "Grava closes the dialog";
    });
    // The lambda above runs inside this call, so the assertions on what it recorded have to come
    // after it.
    dialog->NovoRegistro(table());

    EXPECT_EQ(commits, std::vector<int>{0});
    EXPECT_TRUE(inTransactionAtCommit);
    EXPECT_EQ(seenByOthersAtCommit, "3") << "the insert is not committed before the hook";
    EXPECT_EQ(stored("descricao", 10), "Lote D'Avila - José");
    EXPECT_FALSE(database().inTransaction());
    EXPECT_FALSE(table().updatesPending());
    EXPECT_EQ(table().state(), db::Query::State::Browse);
    EXPECT_TRUE(screen.seam->messages().empty());
}

// The handler throws before the row is posted, so the save stops early: the hook is not reached
// and the query stays in Edit for the user to correct the text. Grava is called directly so that
// the exception reaches the test.
TEST_F(DetailGrid5Test, AFailingValidationBeforePostLeavesNoTransactionAndKeepsEditing) {
    table().beforePost = [](db::Query& q) {
        if (q.field(u"descricao").asText().isEmpty())
            throw db::Error("Informe a descrição do lote.");
    };
    whileOpen([&] {
        set(u"descricao", QString());
        EXPECT_THROW(dialog->Grava(), db::Error);
        EXPECT_FALSE(database().inTransaction());
        EXPECT_EQ(table().state(), db::Query::State::Edit);
        EXPECT_TRUE(commits.empty());
    });
    dialog->AlteraRegistro(table());
    EXPECT_EQ(stored("descricao", 1), "Lote Fazenda Santa Luzia - Nelore");
}

TEST_F(DetailGrid5Test, AUniqueViolationRollsBackKeepsTheChangesAndACorrectedSaveCommits) {
    whileOpen([&] {
        set(u"id_lote", 1);
        set(u"descricao", QStringLiteral("Lote repetido"));
        EXPECT_THROW(dialog->Grava(), db::Error);
        EXPECT_FALSE(database().inTransaction());
        // The refused new row comes back in Edit rather than Insert and still counts as a pending
        // update. That lets the second Grava write the same row once its key is changed from 1 to
        // 11.
        EXPECT_EQ(table().state(), db::Query::State::Edit);
        EXPECT_TRUE(table().updatesPending());
        EXPECT_EQ(table().field(u"descricao").asText(), "Lote repetido");

        set(u"id_lote", 11);
        dialog->Grava();
        EXPECT_FALSE(table().updatesPending());
    });
    dialog->NovoRegistro(table());
    EXPECT_EQ(stored("descricao", 11), "Lote repetido");
    EXPECT_EQ(rowCount(), "4");
    EXPECT_EQ(commits, std::vector<int>{0}) << "the hook ran only in the save that committed";
    EXPECT_FALSE(database().inTransaction());
}

TEST_F(DetailGrid5Test, GravaCommitsWorkTheSessionAlreadyHadPending) {
    // The transaction is opened before the dialog and carries an uncommitted change to row 3.
    // Saving row 1 has to commit both, so another session then reads 43 on row 1 and 99 on row 3.
    database().startTransaction();
    fixtures::exec(host.get(), "UPDATE vorta_pec.teste_lote SET cabecas = 99 WHERE id_lote = 3");
    whileOpen([&] {
        set(u"cabecas", 43);
        dialog->Grava();
    });
    dialog->AlteraRegistro(table());
    EXPECT_EQ(stored("cabecas", 1), "43");
    EXPECT_EQ(stored("cabecas", 3), "99");
}

// One way of closing the dialog. The member closes is the expected result of close(), stored is
// the description row 1 has in the database afterwards, and pending tells whether the query still
// holds updates once AlteraRegistro has returned.
struct CloseCase {
    const char* name;
    bool change;
    int answer; // 0: no question expected
    bool closes;
    const char* stored;
    bool pending;
    // GoogleTest prints a failing parameter through this operator, so the case shows up by name
    // instead of as raw bytes.
    friend std::ostream& operator<<(std::ostream& o, const CloseCase& c) { return o << c.name; }
};

class ClosePromptTest : public DetailGrid5Test, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosePromptTest, ClosingAsksOnlyWhenTheRowChanged) {
    const CloseCase& c = GetParam();
    // Queued before the dialog opens, to be ready when close() raises the question inside the
    // action.
    if (c.answer)
        screen.seam->answer(c.answer);
    bool closed = false;
    whileOpen([&] {
        if (c.change) {
            // Typed, not yet written to the field: the close writes it.
            activate(*dialog, dialog->EditDescricao);
            dialog->EditDescricao->selectAll();
            QTest::keyClicks(dialog->EditDescricao, "Lote alterado");
        }
        // The question and a save that follows it are over when close() returns, so its result
        // already tells the outcome: true for Yes and No, false for Cancel.
        closed = dialog->close();
        if (!closed) {
            EXPECT_EQ(table().state(), db::Query::State::Edit) << "Cancel keeps the row in editing";
        }
    });
    dialog->AlteraRegistro(table());
    EXPECT_EQ(closed, c.closes);
    // The Cancel case also counts one message, not two: leaving the dialog afterwards through
    // mrCancel does not ask again.
    EXPECT_EQ(screen.seam->messages().size(), c.answer ? 1u : 0u);
    if (c.answer) {
        EXPECT_EQ(messageTexts().front(), "Dados alterados. Deseja gravar o registro?");
    }
    EXPECT_EQ(stored("descricao", 1), c.stored);
    EXPECT_EQ(table().updatesPending(), c.pending);
    EXPECT_FALSE(database().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosePromptTest,
    ::testing::Values(CloseCase{"Unchanged", false, 0, true, "Lote Fazenda Santa Luzia - Nelore", false},
                      CloseCase{"Yes", true, ui::mrYes, true, "Lote alterado", false},
                      CloseCase{"No", true, ui::mrNo, true, "Lote Fazenda Santa Luzia - Nelore", false},
                      // The dialog stays; when it is left anyway, the row is cancelled unsaved.
                      CloseCase{"Cancel", true, ui::mrCancel, false, "Lote Fazenda Santa Luzia - Nelore",
                                false}));

TEST_F(DetailGrid5Test, ANewRowIsNotDroppedWithoutTheQuestionEvenWithoutTheUpdateRight) {
    // Setting this to "1" takes the update right away. A new row is an insert, so closing still
    // asks and the Yes still stores it.
    right("get_no_update", "1");
    screen.seam->answer(ui::mrYes);
    whileOpen([&] {
        set(u"id_lote", 12);
        set(u"descricao", QStringLiteral("Lote novo"));
        EXPECT_TRUE(dialog->close());
    });
    dialog->NovoRegistro(table());
    EXPECT_EQ(messageTexts(), std::vector<QString>{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_EQ(stored("descricao", 12), "Lote novo");
}

TEST_F(DetailGrid5Test, WithoutTheUpdateRightTheDialogIsViewOnlyUntilTheNextNovoRegistro) {
    right("get_no_update", "1");
    whileOpen([&] {
        for (QObject* off :
             std::initializer_list<QObject*>{dialog->B_Novo, dialog->B_Grava, dialog->Novo1, dialog->Grava1,
                                             dialog->Adiciona1, dialog->Modifica1, dialog->Exclui1}) {
            // The list mixes buttons and menu entries, so the state is read through Qt's property
            // system, which needs no common base beyond QObject.
            const bool enabled = off->property("enabled").toBool();
            EXPECT_FALSE(enabled) << off->objectName().toStdString();
        }
        EXPECT_TRUE(dialog->B_Sair->isEnabled());
        EXPECT_TRUE(dialog->Sair1->isEnabled());
        EXPECT_TRUE(dialog->DBGridHistorico->isReadOnly());
        EXPECT_TRUE(dialog->EditDescricao->isReadOnly());
        set(u"descricao", QStringLiteral("Tentativa"));
        // The value set from code just above is dropped on closing: row 1 keeps its description
        // and the query returns to Browse with nothing pending.
        EXPECT_TRUE(dialog->close()) << "no question in view-only mode";
    });
    dialog->AlteraRegistro(table());
    EXPECT_TRUE(screen.seam->messages().empty());
    EXPECT_EQ(stored("descricao", 1), "Lote Fazenda Santa Luzia - Nelore");
    EXPECT_EQ(table().state(), db::Query::State::Browse);
    EXPECT_FALSE(table().updatesPending());

    right("get_no_update", "0");
    whileOpen([&] {
        // By the time NovoRegistro shows the dialog the locked controls have their old states
        // back, so no saved state is left over.
        EXPECT_EQ(dialog->SavedObjectsCount(), 0);
        EXPECT_TRUE(dialog->B_Grava->isEnabled());
        EXPECT_TRUE(dialog->Grava1->isEnabled());
        EXPECT_TRUE(dialog->Adiciona1->isEnabled());
        EXPECT_FALSE(dialog->DBGridHistorico->isReadOnly());
        EXPECT_FALSE(dialog->EditDescricao->isReadOnly());
    });
    dialog->NovoRegistro(table());
}

TEST_F(DetailGrid5Test, ViewOnlyModeSavesAsManyControlsAsTheDialogHas) {
    right("get_no_update", "1");
    std::vector<ui::SpeedButton*> buttons;
    // Enough buttons to show that the saved states are not held to a small fixed number. The count
    // must be above 600 because the dialog's own controls are saved as well.
    for (int i = 0; i < 600; ++i)
        buttons.push_back(new ui::SpeedButton(dialog->ClientArea));
    whileOpen([&] { EXPECT_GT(dialog->SavedObjectsCount(), 600); });
    dialog->AlteraRegistro(table());
    // ASSERT stops at the first wrong button, where EXPECT could report the same failure 600
    // times.
    for (ui::SpeedButton* b : buttons)
        ASSERT_FALSE(b->isEnabled());

    right("get_no_update", "0");
    // The action has nothing to do, but it is still needed to close the dialog that NovoRegistro
    // shows.
    whileOpen([] {});
    dialog->NovoRegistro(table());
    for (ui::SpeedButton* b : buttons)
        ASSERT_TRUE(b->isEnabled());
}

// One call of ExcluiRegistro. With pergunta true the user's answer decides; with pergunta false
// the value in retorno takes its place.
struct DeleteCase {
    const char* name;
    bool pergunta;
    int retorno;
    int answer; // 0: no question expected
    bool deleted;
    friend std::ostream& operator<<(std::ostream& o, const DeleteCase& c) { return o << c.name; }
};

class ExcluiTest : public DetailGrid5Test, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(ExcluiTest, DeletesTheCurrentRowWhenTheAnswerIsYes) {
    const DeleteCase& c = GetParam();
    if (c.answer)
        screen.seam->answer(c.answer);
    dialog->ExcluiRegistro(table(), c.pergunta, c.retorno);
    EXPECT_EQ(screen.seam->messages().size(), c.answer ? 1u : 0u);
    if (c.answer) {
        EXPECT_EQ(messageTexts().front(), "Deseja excluir registro?");
    }
    EXPECT_EQ(rowCount(), c.deleted ? "2" : "3");
    // The empty vector for the declined cases shows that the hook is not called at all when
    // nothing is deleted.
    EXPECT_EQ(commits, c.deleted ? std::vector<int>{1} : std::vector<int>{});
    EXPECT_FALSE(table().updatesPending());
    EXPECT_FALSE(database().inTransaction());
}

// AskedNo passes mrYes as retorno while the user answers mrNo, and the row stays: the answer wins
// over the argument. In the two cases without a question, 6 deletes and 7 does not.
INSTANTIATE_TEST_SUITE_P(Cases, ExcluiTest,
                         ::testing::Values(DeleteCase{"AskedYes", true, 0, ui::mrYes, true},
                                           DeleteCase{"AskedNo", true, ui::mrYes, ui::mrNo, false},
                                           DeleteCase{"NotAskedYes", false, 6, 0, true},
                                           DeleteCase{"NotAskedOther", false, 7, 0, false}));

TEST_F(DetailGrid5Test, AFailingDeleteIsRolledBackAndTheRowComesBack) {
    // The hook is part of the deletion's transaction, so throwing from it makes the deletion fail
    // late. The query must then count 3 records again, just as the database does.
    dialog->OnCommit = [](int) { throw db::Error("o lote tem pesagens"); };
    EXPECT_THROW(dialog->ExcluiRegistro(table(), false, 6), db::Error);
    EXPECT_EQ(rowCount(), "3");
    EXPECT_FALSE(database().inTransaction());
    EXPECT_FALSE(table().updatesPending());
    EXPECT_EQ(table().recordCount(), 3);
}

TEST_F(DetailGrid5Test, NovoSavesTheRowAndStartsAnotherWithoutClosing) {
    // Counts the runs of the action. Exactly one shows that B_Novo went on to the next row within
    // the same showing of the dialog.
    int shows = 0;
    whileOpen([&] {
        set(u"id_lote", 20);
        set(u"descricao", QStringLiteral("Primeiro"));
        const auto before = screen.seam->messages().size();
        dialog->B_Novo->click();
        EXPECT_EQ(screen.seam->messages().size(), before) << "no error";
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(table().state(), db::Query::State::Insert);
        EXPECT_TRUE(table().field(u"id_lote").isNull());
        ++shows;
    });
    dialog->NovoRegistro(table());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(stored("descricao", 20), "Primeiro");
    EXPECT_EQ(rowCount(), "4") << "the second, empty row is cancelled on leaving";
    EXPECT_EQ(commits, std::vector<int>{0});
}

TEST_F(DetailGrid5Test, ConsultaRegistroDisablesSavingOnlyWhileShown) {
    whileOpen([&] {
        EXPECT_FALSE(dialog->B_Grava->isEnabled());
        EXPECT_FALSE(dialog->B_Novo->isEnabled());
        EXPECT_FALSE(dialog->Grava1->isEnabled());
        EXPECT_FALSE(dialog->Novo1->isEnabled());
    });
    // The buttons are off during this call and must be on again when it returns, since the same
    // dialog object is used for the next row.
    dialog->ConsultaRegistro(table());
    EXPECT_TRUE(dialog->B_Grava->isEnabled());
    EXPECT_TRUE(dialog->Novo1->isEnabled());
}

TEST_F(DetailGrid5Test, WithoutTheInsertRightNoNewRowIsStarted) {
    right("get_no_insert", "1");
    // The refusal comes before anything is started: one message, no modal form, and the query
    // still in Browse.
    EXPECT_THROW(dialog->NovoRegistro(table()), db::Abort);
    EXPECT_EQ(messageTexts(), std::vector<QString>{"Usuário sem permissão para incluir registros."});
    EXPECT_TRUE(screen.seam->modalForms().empty());
    EXPECT_EQ(table().state(), db::Query::State::Browse);

    // An existing row can still be changed, but the dialog offers no new one.
    whileOpen([&] {
        EXPECT_FALSE(dialog->B_Novo->isEnabled());
        EXPECT_FALSE(dialog->Novo1->isEnabled());
        set(u"cabecas", 50);
        // Called directly, since B_Novo is disabled. The refusal must not disturb the row being
        // edited: the 50 is still there for B_Grava to store.
        EXPECT_THROW(dialog->B_NovoClick(), db::Abort);
        dialog->B_Grava->click();
    });
    dialog->AlteraRegistro(table());
    EXPECT_EQ(stored("cabecas", 1), "50");
    EXPECT_EQ(rowCount(), "3");
}

TEST_F(DetailGrid5Test, WithoutTheUpdateRightAChangedRowIsNotSaved) {
    right("get_no_update", "1");
    whileOpen([&] {
        set(u"cabecas", 50);
        // Setting the field from code does not throw in view-only mode. It is Grava that refuses,
        // so row 1 keeps its 42.
        EXPECT_THROW(dialog->Grava(), db::Abort);
    });
    dialog->AlteraRegistro(table());
    EXPECT_EQ(messageTexts(), std::vector<QString>{"Usuário sem permissão para alterar registros."});
    EXPECT_EQ(stored("cabecas", 1), "42");
    EXPECT_FALSE(database().inTransaction());
}

TEST_F(DetailGrid5Test, WithoutTheDeleteRightNothingIsDeleted) {
    right("get_no_delete", "1");
    // With these arguments the deletion would go ahead without a question, so the missing right is
    // the one thing that stops it.
    EXPECT_THROW(dialog->ExcluiRegistro(table(), false, 6), db::Abort);
    EXPECT_EQ(messageTexts(), std::vector<QString>{"Usuário sem permissão para excluir registros."});
    EXPECT_EQ(rowCount(), "3");
    EXPECT_FALSE(table().updatesPending());
}

} // namespace
