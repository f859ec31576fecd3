/*
 * Runs the record dialog's checks on two generations of the dialog and adds some that concern just
 * one of them. cria builds the browse screen and dialog of the wanted generation and keeps common
 * pointers to the table, edit box and grid, so that one test body serves both. Tests store the
 * modal part with whileOpen, queue the answers, and then make the call that shows the dialog.
 * Deletion is called differently in each generation, which the bodies settle by testing dialog2.
 * The later tests cover a descendant's overrides and the order of exit handling, question and
 * save.
 */
#include "FrameworkTest.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/Menus.h"

#include <QTest>

namespace {

// Picks the pair of screens that cria builds: Atual the DetailGrid5 kind, Anterior the DetailGrid2
// kind.
enum class Geracao { Atual, Anterior };

// PrintToStringParamName takes the test name's suffix from this text, so the two strings must
// differ and hold nothing but letters, digits and underscores.
std::ostream& operator<<(std::ostream& o, Geracao g) {
    return o << (g == Geracao::Atual ? "DetailGrid5" : "DetailGrid2");
}

// The browse screen with its record dialog, as a business screen pairs them,
// of either generation: the previous one shares the current one's protocol.
class RecordDialogFixture : public FrameworkTest {
protected:
    // Call it once per test, after FrameworkTest::SetUp and before anything uses table() or
    // dialog. The member pointers are taken while the concrete types are still at hand, because
    // browse and dialog keep the objects under base types.
    void cria(Geracao geracao) {
        if (geracao == Geracao::Atual) {
            auto b = std::make_unique<TF_TesteBrowse>(runtime::Application());
            table_ = b->MainTable;
            auto d = std::make_unique<TF_TesteRegistro>(runtime::Application(), b->DS_MainTable);
            editDescricao = d->EditDescricao;
            gridHistorico = d->DBGridHistorico;
            browse = std::move(b);
            dialog = std::move(d);
        } else {
            auto b = std::make_unique<TF_TesteBrowse2>(runtime::Application());
            table_ = b->Q_Lote;
            auto d = std::make_unique<TF_TesteRegistro2>(runtime::Application(), b->DS_Lote);
            editDescricao = d->EditDescricao;
            gridHistorico = d->DBGridHistorico;
            // Set for the previous generation alone, so a null dialog2 is how the tests recognise
            // the current one. Taken before the move below, which empties d.
            dialog2 = d.get();
            browse = std::move(b);
            dialog = std::move(d);
        }
        browse->show();
        // A test that assigns its own OnCommit replaces this hook, and commits then stays empty
        // unless the new one fills it.
        dialog->OnCommit = [this](int what) { commits.push_back(what); };
    }
    void TearDown() override {
        // The dialog was built on the browse screen's data source and therefore goes first. The
        // plain pointers are not cleared here, so nothing may use them after this.
        dialog.reset();
        browse.reset();
        FrameworkTest::TearDown();
    }

    db::Query& table() { return *table_; }
    db::Database& database() { return table().database(); }
    // Writes to the field directly, past edit boxes and their exit handling. Tests about typing
    // use QTest::keyClicks instead.
    void set(const char16_t* field, const db::Value& value) { table().field(field).setValue(value); }
    // What another session sees: only committed rows.
    std::string stored(const std::string& column, int id) {
        return testDb.sql("SELECT " + column +
                          " FROM vorta_pec.teste_lote WHERE id_lote = " + std::to_string(id));
    }
    std::string rowCount() { return testDb.sql("SELECT count(*) FROM vorta_pec.teste_lote"); }
    // Runs the action while the dialog is modal and closes it with Cancel.
    void whileOpen(std::function<void()> action) {
        // Stored now and run when the dialog is shown, so what the action captures by reference
        // must live until the opening call has returned. The final mrCancel leaves a dialog that
        // is still open, and a row not saved by then is dropped.
        screen.seam->whileModal([action = std::move(action)](QDialog&) {
            action();
            return ui::mrCancel;
        });
    }
    // Deletes the current row as each generation's callers do: the current
    // one without asking, the previous one after its question, answered Yes.
    void excluiSemPerguntar() {
        // The two generations take different arguments: the previous one just the table, the
        // current one also whether to ask and which answer to assume. The previous one is
        // therefore called through its own type.
        if (dialog2) {
            screen.seam->answer(ui::mrYes);
            dialog2->ExcluiRegistro(table());
        } else {
            dialog->ExcluiRegistro(table(), false, 6);
        }
    }
    // The messages after the previous generation's delete question.
    std::vector<QString> messagesAfterDeleteQuestion() const {
        // Removes the first text and nothing more, so it suits a test with a single deletion and
        // no earlier message. For the current generation, which is called without a question, the
        // list comes back whole.
        std::vector<QString> texts = messageTexts();
        if (dialog2 && !texts.empty())
            texts.erase(texts.begin());
        return texts;
    }

    // Held as a plain QWidget because the two browse screens are just shown and destroyed here. A
    // test that needs the data source casts back to TF_TesteBrowse2.
    std::unique_ptr<QWidget> browse;
    std::unique_ptr<TF_DetailGrid5> dialog;
    // The same object as dialog, which owns it, seen through the previous generation's type.
    TF_TesteRegistro2* dialog2 = nullptr;
    // Belongs to the browse screen and is good only as long as that one lives; the same goes for
    // the two control pointers below and the dialog.
    db::Query* table_ = nullptr;
    ui::DBEdit* editDescricao = nullptr;
    ui::DBGrid* gridHistorico = nullptr;
    std::vector<int> commits;
};

// A test on this fixture runs twice, once per generation. Its body must hold for both, or branch
// on dialog2 where they differ.
class DetailGridTest : public RecordDialogFixture, public ::testing::WithParamInterface<Geracao> {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        cria(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Geracoes, DetailGridTest, ::testing::Values(Geracao::Atual, Geracao::Anterior),
                         ::testing::PrintToStringParamName());

TEST_P(DetailGridTest, GravaStoresTheNewRowInOneTransactionAndCallsOnCommitOnce) {
    std::string seenByOthersAtCommit;
    bool inTransactionAtCommit = false;
    // Replaces the hook from cria and takes over its push_back. Both samples are taken during the
    // save, when the transaction is open and another session still counts 3 rows.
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
    // Runs the stored action. Before this line the three locals still have their initial values.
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

// What a save tells once it has begun writing (its commit hook runs after
// the row was written) waits for the end of its transaction: a refusal for
// the rollback, a notice for the commit, in the order told. While either is
// shown the session holds nothing, and a refused row is back in editing as
// typed.
TEST_P(DetailGridTest, WhatTheSaveTellsAfterItsFirstWriteIsShownOnceItsTransactionEnded) {
    // A second connection is needed to look at the session from outside while a message holds up
    // the save.
    const fixtures::Connection outra = testDb.connect();
    // With recusa the hook refuses after giving its notice. guardado and estado are the stored
    // description and the query's mode expected while a message is on screen.
    struct Caso {
        const char* nome;
        bool recusa;
        const char* guardado;
        const char* estado;
    };
    const Caso casos[] = {{"refused", true, "Lote Fazenda Santa Luzia - Nelore", "editing"},
                          {"stored", false, "Lote conferido", "browse"}};
    // Both cases work on row 1 in the same dialog. The refused one comes first because it must
    // still find the original description, which the stored one replaces for good.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Tells a notice first and then, in the refused case, a refusal that makes Grava end in
        // db::Abort. Both are raised inside the save, though they are expected on screen only
        // after it has ended.
        dialog->OnCommit = [&](int) {
            ui::messageDlg(QStringLiteral("Lote conferido na balança."), ui::MsgType::Information, ui::Ok);
            if (c.recusa)
                ui::recusa(QStringLiteral("O lote já foi abatido."));
        };
        std::vector<std::string> vistos;
        // Handed to the seam with the answers, so it runs while a message is up. An entry joins
        // what the session holds, what is stored and the query's mode, for example "idle/0 Lote
        // conferido browse".
        const auto registra = [&] {
            vistos.push_back(fixtures::sessionHolds(outra.get(), host.get()) + " " + stored("descricao", 1) +
                             " " + (table().isEditing() ? "editing" : "browse"));
        };
        // One answer for each expected message, both recording what they see: the notice takes the
        // first, the refusal the second.
        screen.seam->answer(ui::mrOk, registra);
        if (c.recusa)
            screen.seam->answer(ui::mrOk, registra);
        // Messages pile up over the loop. The refused case leaves 2 texts behind, so the second
        // pass has to skip those before it compares its own.
        const std::size_t antes = messageTexts().size();
        whileOpen([&] {
            set(u"descricao", QStringLiteral("Lote conferido"));
            if (c.recusa) {
                EXPECT_THROW(dialog->Grava(), db::Abort);
                EXPECT_EQ(table().field(u"descricao").asText(), "Lote conferido") << "the typing is kept";
            } else {
                dialog->Grava();
            }
        });
        dialog->AlteraRegistro(table());
        std::vector<QString> textos = messageTexts();
        textos.erase(textos.begin(), textos.begin() + static_cast<std::ptrdiff_t>(antes));
        std::vector<QString> esperados{QStringLiteral("Lote conferido na balança.")};
        if (c.recusa)
            esperados.push_back(QStringLiteral("O lote já foi abatido."));
        EXPECT_EQ(textos, esperados);
        const std::string visto = std::string("idle/0 ") + c.guardado + " " + c.estado;
        // One equal entry is expected per message, so two for the refused case and one for the
        // stored. Even the notice of the refused save must already see the old description, since
        // the rollback came before it.
        EXPECT_EQ(vistos, std::vector<std::string>(esperados.size(), visto));
        EXPECT_EQ(stored("descricao", 1), c.guardado);
        EXPECT_FALSE(database().inTransaction());
    }
}

// A deletion's checks run before its first write: a refusal of theirs waits
// with nothing held, and the row stays.
TEST_P(DetailGridTest, ADeletionsRefusalWaitsWithNothingHeld) {
    const fixtures::Connection outra = testDb.connect();
    // Set on the query rather than on the dialog, so the same check serves both generations.
    table().beforeDelete = [](db::Query&) { ui::recusa(QStringLiteral("O lote tem pesagens.")); };
    std::string naRecusa;
    // The order of queueing matters: in the previous generation the delete question takes the
    // first answer and the refusal the next. The current one raises the refusal alone.
    if (dialog2)
        screen.seam->answer(ui::mrYes);
    screen.seam->answer(ui::mrOk, [&] { naRecusa = fixtures::sessionHolds(outra.get(), host.get()); });
    if (dialog2) {
        EXPECT_THROW(dialog2->ExcluiRegistro(table()), db::Abort);
    } else {
        EXPECT_THROW(dialog->ExcluiRegistro(table(), false, 6), db::Abort);
    }
    EXPECT_EQ(messagesAfterDeleteQuestion(), std::vector<QString>{QStringLiteral("O lote tem pesagens.")});
    // The same text the save test expects from a session that holds nothing, taken here while the
    // refusal was on screen.
    EXPECT_EQ(naRecusa, "idle/0");
    EXPECT_EQ(rowCount(), "3");
    EXPECT_FALSE(database().inTransaction());
}

TEST_P(DetailGridTest, AFailingValidationBeforePostLeavesNoTransactionAndKeepsEditing) {
    // Refuses an empty description before the row is posted. The save therefore ends before a
    // transaction is left behind and before the hook, and the row stays open for correction.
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

TEST_P(DetailGridTest, AUniqueViolationRollsBackKeepsTheChangesAndACorrectedSaveCommits) {
    whileOpen([&] {
        set(u"id_lote", 1);
        set(u"descricao", QStringLiteral("Lote repetido"));
        // Row 1 already exists, so the database refuses the insert. The exception must reach the
        // caller only after the rollback, as the next line checks.
        EXPECT_THROW(dialog->Grava(), db::Error);
        EXPECT_FALSE(database().inTransaction());
        // The row was begun as an insert but is in Edit after the failure, with its update still
        // pending. The corrected save can then write it as row 11, which makes 4 rows.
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

TEST_P(DetailGridTest, GravaCommitsWorkTheSessionAlreadyHadPending) {
    // An open transaction with a change to row 3 is already there when the dialog saves row 1.
    // Grava commits that transaction instead of leaving it open, so both values become visible to
    // another session.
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

// One way of closing the dialog and what must follow: the result of close(), the description
// stored in row 1, and whether the query is left with pending updates.
struct CloseCase {
    const char* name;
    bool change;
    int answer; // 0: no question expected
    bool closes;
    const char* stored;
    bool pending;
    // Lets GoogleTest show the case's name when a test fails, instead of the bytes of the struct.
    friend std::ostream& operator<<(std::ostream& o, const CloseCase& c) { return o << c.name; }
};

// Pairs a generation with a closing case. It builds on RecordDialogFixture and not on
// DetailGridTest, because the latter already brings a parameter of another type and GetParam would
// be ambiguous.
class ClosePromptTest : public RecordDialogFixture,
                        public ::testing::WithParamInterface<std::tuple<Geracao, CloseCase>> {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        cria(std::get<0>(GetParam()));
    }
};

TEST_P(ClosePromptTest, ClosingAsksOnlyWhenTheRowChanged) {
    const CloseCase& c = std::get<1>(GetParam());
    if (c.answer)
        screen.seam->answer(c.answer);
    bool closed = false;
    whileOpen([&] {
        if (c.change) {
            // Typed, not yet written to the field: the close writes it.
            activate(*dialog, editDescricao);
            editDescricao->selectAll();
            QTest::keyClicks(editDescricao, "Lote alterado");
        }
        // Writes the typed text to the field, asks, and saves on a Yes, all before it returns. For
        // a row left unchanged there is no question and the result is true.
        closed = dialog->close();
        if (!closed) {
            EXPECT_EQ(table().state(), db::Query::State::Edit) << "Cancel keeps the row in editing";
        }
    });
    dialog->AlteraRegistro(table());
    EXPECT_EQ(closed, c.closes);
    // Leaving the dialog after a Cancel must not ask a second time, so one message is right for
    // that case too.
    EXPECT_EQ(screen.seam->messages().size(), c.answer ? 1u : 0u);
    if (c.answer) {
        EXPECT_EQ(messageTexts().front(), "Dados alterados. Deseja gravar o registro?");
    }
    EXPECT_EQ(stored("descricao", 1), c.stored);
    EXPECT_EQ(table().updatesPending(), c.pending);
    EXPECT_FALSE(database().inTransaction());
}

// Combine crosses the 2 generations with the 4 closing cases, which gives 8 tests.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClosePromptTest,
    ::testing::Combine(
        ::testing::Values(Geracao::Atual, Geracao::Anterior),
        ::testing::Values(CloseCase{"Unchanged", false, 0, true, "Lote Fazenda Santa Luzia - Nelore", false},
                          CloseCase{"Yes", true, ui::mrYes, true, "Lote alterado", false},
                          CloseCase{"No", true, ui::mrNo, true, "Lote Fazenda Santa Luzia - Nelore", false},
                          // The dialog stays; when it is left anyway, the row is cancelled unsaved.
                          CloseCase{"Cancel", true, ui::mrCancel, false, "Lote Fazenda Santa Luzia - Nelore",
                                    false})));

TEST_P(DetailGridTest, ANewRowIsNotDroppedWithoutTheQuestionEvenWithoutTheUpdateRight) {
    // The missing right concerns existing rows. A row begun by NovoRegistro is still offered for
    // saving on close, and the Yes inserts it.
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

TEST_P(DetailGridTest, WithoutTheUpdateRightTheDialogIsViewOnlyUntilTheNextNovoRegistro) {
    right("get_no_update", "1");
    whileOpen([&] {
        for (QObject* off :
             std::initializer_list<QObject*>{dialog->B_Novo, dialog->B_Grava, dialog->Novo1, dialog->Grava1,
                                             dialog->Adiciona1, dialog->Modifica1, dialog->Exclui1}) {
            // Buttons and menu entries are of different classes, so enabled is read as a Qt
            // property. That way one loop covers both, and the object's name tells which one
            // failed.
            const bool enabled = off->property("enabled").toBool();
            EXPECT_FALSE(enabled) << off->objectName().toStdString();
        }
        EXPECT_TRUE(dialog->B_Sair->isEnabled());
        EXPECT_TRUE(dialog->Sair1->isEnabled());
        EXPECT_TRUE(gridHistorico->isReadOnly());
        EXPECT_TRUE(editDescricao->isReadOnly());
        set(u"descricao", QStringLiteral("Tentativa"));
        // The row was changed from code just before, yet it closes at once. The change is then
        // dropped, as the stored description and the Browse state show after the call.
        EXPECT_TRUE(dialog->close()) << "no question in view-only mode";
    });
    dialog->AlteraRegistro(table());
    EXPECT_TRUE(screen.seam->messages().empty());
    EXPECT_EQ(stored("descricao", 1), "Lote Fazenda Santa Luzia - Nelore");
    EXPECT_EQ(table().state(), db::Query::State::Browse);
    EXPECT_FALSE(table().updatesPending());

    right("get_no_update", "0");
    whileOpen([&] {
        // The lock's saved states are used up when the controls are restored, which has already
        // happened when NovoRegistro shows the dialog.
        EXPECT_EQ(dialog->SavedObjectsCount(), 0);
        EXPECT_TRUE(dialog->B_Grava->isEnabled());
        EXPECT_TRUE(dialog->Grava1->isEnabled());
        EXPECT_TRUE(dialog->Adiciona1->isEnabled());
        EXPECT_FALSE(gridHistorico->isReadOnly());
        EXPECT_FALSE(editDescricao->isReadOnly());
    });
    dialog->NovoRegistro(table());
}

// An editable grid made while the dialog is shown (a page's grid made on the
// page's first show) is locked with the others while the view-only lock
// holds them, and freed with them; made when nothing is locked, it stays as
// made.
TEST_P(DetailGridTest, AGridMadeWhileTheDialogIsViewOnlyIsLockedAndFreedWithTheOthers) {
    right("get_no_update", "1");
    // Filled in by the action and checked after it, so it has to live outside the lambda. The grid
    // itself is a child of the dialog's ClientArea.
    ui::DBGrid* tarde = nullptr;
    whileOpen([&] {
        tarde = new ui::DBGrid(dialog->ClientArea);
        // Made editable on purpose: the read-only state found after the next call must then come
        // from the lock.
        tarde->setReadOnly(false);
        dialog->travaComoOsOutros(tarde);
        EXPECT_TRUE(tarde->isReadOnly());
        EXPECT_TRUE(gridHistorico->isReadOnly());
    });
    dialog->AlteraRegistro(table());
    // A null pointer would mean that the action did not run. ASSERT ends the test before the next
    // line uses it.
    ASSERT_NE(tarde, nullptr);
    EXPECT_TRUE(tarde->isReadOnly()) << "locked until the next NovoRegistro, as the others";

    right("get_no_update", "0");
    ui::DBGrid* livre = nullptr;
    whileOpen([&] {
        // The late grid was not there when the lock was first applied. That it is free now shows
        // that travaComoOsOutros also noted it for the release.
        EXPECT_FALSE(tarde->isReadOnly());
        EXPECT_FALSE(gridHistorico->isReadOnly());
        livre = new ui::DBGrid(dialog->ClientArea);
        livre->setReadOnly(false);
        dialog->travaComoOsOutros(livre);
        EXPECT_FALSE(livre->isReadOnly()) << "nothing is locked now";
    });
    dialog->NovoRegistro(table());
    ASSERT_NE(livre, nullptr);
    EXPECT_FALSE(livre->isReadOnly());
}

TEST_P(DetailGridTest, ViewOnlyModeSavesAsManyControlsAsTheDialogHas) {
    right("get_no_update", "1");
    std::vector<ui::SpeedButton*> buttons;
    // So many extra buttons show that the saved states grow with the dialog. More than 600 are
    // expected because its own controls are counted too.
    for (int i = 0; i < 600; ++i)
        buttons.push_back(new ui::SpeedButton(dialog->ClientArea));
    whileOpen([&] { EXPECT_GT(dialog->SavedObjectsCount(), 600); });
    dialog->AlteraRegistro(table());
    // Still disabled after the dialog has closed: the lock lasts beyond the showing, until the
    // next NovoRegistro.
    for (ui::SpeedButton* b : buttons)
        ASSERT_FALSE(b->isEnabled());

    right("get_no_update", "0");
    // Nothing to check while the dialog is shown, but an action is needed to close it again.
    whileOpen([] {});
    dialog->NovoRegistro(table());
    for (ui::SpeedButton* b : buttons)
        ASSERT_TRUE(b->isEnabled());
}

// Arguments for one call of ExcluiRegistro and the expected outcome. retorno stands in for the
// user's answer when pergunta is false.
struct DeleteCase {
    const char* name;
    bool pergunta;
    int retorno;
    int answer; // 0: no question expected
    bool deleted;
    friend std::ostream& operator<<(std::ostream& o, const DeleteCase& c) { return o << c.name; }
};

// Fixed to the current generation, because pergunta and retorno are arguments of its
// ExcluiRegistro and the previous one is called with the table alone.
class ExcluiTest : public RecordDialogFixture, public ::testing::WithParamInterface<DeleteCase> {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        cria(Geracao::Atual);
    }
};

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
    // Compares the whole list, so a declined deletion that still called the hook would fail here.
    EXPECT_EQ(commits, c.deleted ? std::vector<int>{1} : std::vector<int>{});
    EXPECT_FALSE(table().updatesPending());
    EXPECT_FALSE(database().inTransaction());
}

// AskedNo sets retorno to mrYes against an answer of mrNo, which shows that retorno does not count
// once the user is asked. NotAskedYes and NotAskedOther differ only in retorno: 6 deletes, 7
// leaves the row.
INSTANTIATE_TEST_SUITE_P(Cases, ExcluiTest,
                         ::testing::Values(DeleteCase{"AskedYes", true, 0, ui::mrYes, true},
                                           DeleteCase{"AskedNo", true, ui::mrYes, ui::mrNo, false},
                                           DeleteCase{"NotAskedYes", false, 6, 0, true},
                                           DeleteCase{"NotAskedOther", false, 7, 0, false}));

TEST_P(DetailGridTest, AFailingDeleteIsRolledBackAndTheRowComesBack) {
    // Fails the deletion from within its own transaction. The rollback must bring the row back in
    // the database, and the query must show it again too, hence the two counts of 3.
    dialog->OnCommit = [](int) { throw db::Error("o lote tem pesagens"); };
    EXPECT_THROW(excluiSemPerguntar(), db::Error);
    EXPECT_EQ(rowCount(), "3");
    EXPECT_FALSE(database().inTransaction());
    EXPECT_FALSE(table().updatesPending());
    EXPECT_EQ(table().recordCount(), 3);
}

TEST_P(DetailGridTest, NovoSavesTheRowAndStartsAnotherWithoutClosing) {
    int shows = 0;
    whileOpen([&] {
        set(u"id_lote", 20);
        set(u"descricao", QStringLiteral("Primeiro"));
        // An error during a click is looked for as a new message, not as an exception, so the
        // count is taken before and compared after.
        const auto before = screen.seam->messages().size();
        dialog->B_Novo->click();
        EXPECT_EQ(screen.seam->messages().size(), before) << "no error";
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(table().state(), db::Query::State::Insert);
        EXPECT_TRUE(table().field(u"id_lote").isNull());
        // One run in total shows that the second new row was started inside the same showing, not
        // by opening the dialog again.
        ++shows;
    });
    dialog->NovoRegistro(table());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(stored("descricao", 20), "Primeiro");
    EXPECT_EQ(rowCount(), "4") << "the second, empty row is cancelled on leaving";
    EXPECT_EQ(commits, std::vector<int>{0});
}

TEST_P(DetailGridTest, ConsultaRegistroDisablesSavingOnlyWhileShownAndRestoresTheStatesItFound) {
    // A descendant had switched new rows off; looking at a row does not switch them on.
    dialog->B_Novo->setEnabled(false);
    whileOpen([&] {
        EXPECT_FALSE(dialog->B_Grava->isEnabled());
        EXPECT_FALSE(dialog->B_Novo->isEnabled());
        EXPECT_FALSE(dialog->Grava1->isEnabled());
        EXPECT_FALSE(dialog->Novo1->isEnabled());
    });
    dialog->ConsultaRegistro(table());
    EXPECT_TRUE(dialog->B_Grava->isEnabled());
    EXPECT_TRUE(dialog->Grava1->isEnabled());
    EXPECT_TRUE(dialog->Novo1->isEnabled());
    // B_Novo was off before the call and stays off, while Novo1, which was on, comes back on. The
    // states must therefore be kept per control and not simply switched on together at the end.
    EXPECT_FALSE(dialog->B_Novo->isEnabled());
}

TEST_P(DetailGridTest, WithoutTheInsertRightNoNewRowIsStarted) {
    right("get_no_insert", "1");
    // The right is checked before the dialog opens and before the query leaves Browse, so there is
    // nothing to undo after the Abort.
    EXPECT_THROW(dialog->NovoRegistro(table()), db::Abort);
    EXPECT_EQ(messageTexts(), std::vector<QString>{"Usuário sem permissão para incluir registros."});
    EXPECT_TRUE(screen.seam->modalForms().empty());
    EXPECT_EQ(table().state(), db::Query::State::Browse);

    // An existing row can still be changed, but the dialog offers no new one.
    whileOpen([&] {
        EXPECT_FALSE(dialog->B_Novo->isEnabled());
        EXPECT_FALSE(dialog->Novo1->isEnabled());
        set(u"cabecas", 50);
        // Goes past the disabled button by calling its handler. The handler must refuse too, and
        // leave the edited row as it is, so that B_Grava can still store the 50.
        EXPECT_THROW(dialog->B_NovoClick(), db::Abort);
        dialog->B_Grava->click();
    });
    dialog->AlteraRegistro(table());
    EXPECT_EQ(stored("cabecas", 1), "50");
    EXPECT_EQ(rowCount(), "3");
}

TEST_P(DetailGridTest, WithoutTheUpdateRightAChangedRowIsNotSaved) {
    right("get_no_update", "1");
    whileOpen([&] {
        set(u"cabecas", 50);
        // The view-only state covers the controls, while this covers a direct call: Grava checks
        // the right itself, tells the user and stops before writing, so row 1 keeps 42.
        EXPECT_THROW(dialog->Grava(), db::Abort);
    });
    dialog->AlteraRegistro(table());
    EXPECT_EQ(messageTexts(), std::vector<QString>{"Usuário sem permissão para alterar registros."});
    EXPECT_EQ(stored("cabecas", 1), "42");
    EXPECT_FALSE(database().inTransaction());
}

TEST_P(DetailGridTest, WithoutTheDeleteRightNothingIsDeleted) {
    right("get_no_delete", "1");
    EXPECT_THROW(excluiSemPerguntar(), db::Abort);
    // In the previous generation the question comes first and the refusal follows the Yes. Without
    // the question's text both generations give the same list.
    EXPECT_EQ(messagesAfterDeleteQuestion(),
              std::vector<QString>{"Usuário sem permissão para excluir registros."});
    EXPECT_EQ(rowCount(), "3");
    EXPECT_FALSE(table().updatesPending());
}

// A payable-title-like dialog: its Novo gives defaults, its Grava refuses a
// lot without heads and otherwise saves through the base.
class TF_TesteRegistroRegras : public TF_TesteRegistro2 {
public:
    using TF_TesteRegistro2::TF_TesteRegistro2;
    // The base runs first so that there is a new row to take the default. Expect this for each row
    // started, by NovoRegistro as well as by B_Novo.
    void Novo() override {
        TF_TesteRegistro2::Novo();
        MainTable->field(u"cabecas").setInteger(1);
    }
    void Grava() override {
        // Comes before the check, so cabecas is read as it stands after the exit handling.
        ExecutaOnExit();
        // Zero and negative values are refused; 1, the default given by Novo, is the smallest that
        // passes.
        if (MainTable->field(u"cabecas").asInteger() <= 0) {
            ui::messageDlg(QStringLiteral("Informe as cabeças."), ui::MsgType::Warning, ui::Ok);
            // The Abort keeps the base's Grava from running, so nothing is written, and it tells
            // the caller that the save did not take place.
            throw db::Abort();
        }
        TF_TesteRegistro2::Grava();
    }
};

// For behaviour of the previous generation alone. dialog2 is set in these tests and can be used
// without a check.
class DetailGrid2Test : public RecordDialogFixture {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        cria(Geracao::Anterior);
    }
};

TEST_F(DetailGrid2Test, DeletingAlwaysAsksFirst) {
    screen.seam->answer(ui::mrNo);
    dialog2->ExcluiRegistro(table());
    EXPECT_EQ(rowCount(), "3");
    // Queued only now, so that the first question could not take it. The same row is offered
    // twice: the No leaves 3 rows, the Yes 2, and the hook is called for the second alone.
    screen.seam->answer(ui::mrYes);
    dialog2->ExcluiRegistro(table());
    EXPECT_EQ(rowCount(), "2");
    EXPECT_EQ(messageTexts(), (std::vector<QString>{"Deseja excluir registro?", "Deseja excluir registro?"}));
    EXPECT_EQ(commits, std::vector<int>{1});
}

TEST_F(DetailGrid2Test, TheQuestionsArePortugueseInEveryLanguage) {
    // Changed before either question is raised, so a text that followed the active language would
    // differ from the Portuguese one expected below.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(2);
    screen.seam->answer(ui::mrNo);
    dialog2->ExcluiRegistro(table());
    screen.seam->answer(ui::mrNo);
    whileOpen([&] {
        set(u"cabecas", 43);
        // Answered No: the dialog closes and the 43 is given up.
        EXPECT_TRUE(dialog->close());
    });
    dialog->AlteraRegistro(table());
    EXPECT_EQ(messageTexts(), (std::vector<QString>{"Deseja excluir registro?",
                                                    "Dados alterados. Deseja gravar o registro?"}));
}

TEST_F(DetailGrid2Test, EverySavePathReachesTheDescendantsGravaAndNovo) {
    // A second dialog on the fixture's browse screen, used in place of the fixture's own, which is
    // not shown here. It is a local and so is gone before TearDown destroys the browse screen. The
    // fixture's hook is not set on it, so commits says nothing in this test.
    TF_TesteRegistroRegras regras(runtime::Application(),
                                  static_cast<TF_TesteBrowse2*>(browse.get())->DS_Lote);
    whileOpen([&] {
        EXPECT_EQ(table().field(u"cabecas").asInteger(), 1) << "NovoRegistro ran the override of Novo";
        set(u"id_lote", 30);
        set(u"cabecas", 0);
        // With cabecas at 0 both clicks end in the descendant's warning. The Abort does not come
        // out of click(), so the action goes on and the dialog stays open with the row in Insert.
        regras.B_Grava->click();
        regras.B_Novo->click();
        // Queued after the two clicks, so that their warnings cannot use it up.
        screen.seam->answer(ui::mrYes); // the close question
        EXPECT_FALSE(regras.close());
        EXPECT_TRUE(regras.isVisible()) << "refused from B_Grava, B_Novo and the close question";
        EXPECT_EQ(table().state(), db::Query::State::Insert);

        set(u"cabecas", 5);
        // With 5 the rule is met: row 30 is saved and the next row begins with the default of 1.
        regras.B_Novo->click();
        EXPECT_EQ(table().field(u"cabecas").asInteger(), 1) << "B_Novo ran the override of Novo";
    });
    regras.NovoRegistro(table());
    // One warning for each click, then the close question and the warning its Yes led to. The save
    // with 5 adds no message.
    EXPECT_EQ(messageTexts(),
              (std::vector<QString>{"Informe as cabeças.", "Informe as cabeças.",
                                    "Dados alterados. Deseja gravar o registro?", "Informe as cabeças."}));
    EXPECT_EQ(stored("cabecas", 30), "5");
    // The 3 rows from the start and row 30. The row that B_Novo began is dropped on leaving.
    EXPECT_EQ(rowCount(), "4");
}

TEST_F(DetailGrid2Test, GravaWritesTheFocusedEditBoxAndRunsItsExitHandlingFirst) {
    int exits = 0;
    editDescricao->onExit = [&] { ++exits; };
    whileOpen([&] {
        activate(*dialog, editDescricao);
        editDescricao->selectAll();
        QTest::keyClicks(editDescricao, "Lote digitado");
        // Called while the box still has the focus, so nothing but Grava itself could have written
        // the typed text to the field.
        dialog->Grava();
        // The exit handling ran without the box really losing the focus, so the user can go on
        // typing.
        EXPECT_TRUE(editDescricao->hasFocus());
    });
    dialog->AlteraRegistro(table());
    // Exactly one: Grava runs the handler once, and leaving the dialog afterwards does not run it
    // again.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(stored("descricao", 1), "Lote digitado");
}

TEST_F(DetailGrid2Test, ClosingWritesWhatWasTypedInAFocusedMemoBeforeAsking) {
    // Bound to the same column as the dialog's edit box, but a control of another class, which the
    // save treats differently. As a child of ClientArea it goes away with the dialog.
    auto* memo = new ui::DBMemo(dialog->ClientArea);
    memo->setDataSource(static_cast<TF_TesteBrowse2*>(browse.get())->DS_Lote);
    memo->setDataField("descricao");
    dialog->ClientLayout->addWidget(memo);
    int exits = 0;
    memo->onExit = [&] { ++exits; };
    screen.seam->answer(ui::mrYes);
    whileOpen([&] {
        activate(*dialog, memo);
        memo->selectAll();
        QTest::keyClicks(memo, "Lote do memo");
        // The typed text has to reach the field before the dialog can see the row as changed.
        // Otherwise there would be no question and the text would be lost.
        EXPECT_TRUE(dialog->close());
    });
    dialog->AlteraRegistro(table());
    EXPECT_EQ(messageTexts(), std::vector<QString>{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_EQ(stored("descricao", 1), "Lote do memo");
    EXPECT_EQ(exits, 0) << "only an edit box runs its exit handling for the save";
}

// The close question comes before the exit handling: a failing exit handler
// neither hides it nor loses what was typed; a Yes runs it through Grava.
struct CloseWithFailingExit {
    const char* name;
    int answer;
    // False for Yes: the handler's Abort stops the save, so the dialog must stay open with the
    // typed text.
    bool closes;
    const char* stored;
};

class DetailGrid2CloseTest : public DetailGrid2Test,
                             public ::testing::WithParamInterface<CloseWithFailingExit> {};

TEST_P(DetailGrid2CloseTest, TheQuestionIsAskedWithWhatWasTyped) {
    const CloseWithFailingExit& c = GetParam();
    int exits = 0;
    // Stands for an exit handler that refuses. It counts first and then throws, so a refused run
    // is still counted.
    editDescricao->onExit = [&] {
        ++exits;
        throw db::Abort();
    };
    screen.seam->answer(c.answer);
    // Starts as true so that the Yes case, which expects false, cannot pass unless close() really
    // returned false.
    bool closed = true;
    whileOpen([&] {
        activate(*dialog, editDescricao);
        editDescricao->selectAll();
        QTest::keyClicks(editDescricao, "Lote digitado");
        closed = dialog->close();
        // A No gives the row up without running the handler. A Yes runs it once, on the way
        // through Grava.
        EXPECT_EQ(exits, c.answer == ui::mrYes ? 1 : 0);
        // Removed before the dialog is left, so that moving the focus on closing cannot throw or
        // touch the local counter.
        editDescricao->onExit = {};
    });
    dialog->AlteraRegistro(table());
    EXPECT_EQ(messageTexts(), std::vector<QString>{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(stored("descricao", 1), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DetailGrid2CloseTest,
    ::testing::Values(CloseWithFailingExit{"No", ui::mrNo, true, "Lote Fazenda Santa Luzia - Nelore"},
                      CloseWithFailingExit{"Yes", ui::mrYes, false, "Lote Fazenda Santa Luzia - Nelore"}),
    [](const auto& c) { return std::string(c.param.name); });

} // namespace
