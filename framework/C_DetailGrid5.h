#pragma once

#include "C_Form5.h"

#include <QPointer>
#include <functional>
#include <vector>

namespace db {
class Query;
}

// One control state saved by view-only mode.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    bool OnShow = false; // entry 0: the form's show handler was on
};

// The record dialog every screen saves and deletes through: it edits the
// current row of the caller's cached-update query in place.
class TF_DetailGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* owner);

    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Grava1;
    ui::MenuItem* Sair1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui1;

    db::Query* MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    QWidget* FirstTabField = nullptr;
    // Called inside the save (0) and delete (1) transactions.
    std::function<void(int)> OnCommit;
    std::function<void()> OnCancel;
    bool SaveObjectsNow = false;
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount() const { return static_cast<int>(SavedObjects.size()); }
    // A control made while the form is shown (a page's grid made on the
    // page's first show, a dialog's controls made at its first opening):
    // while the view-only lock holds the others, it and what it holds are
    // taken as the lock would have taken them, and freed with the others.
    void travaComoOsOutros(QObject* controle);

    void NovoRegistro(db::Query& MTable);
    void AlteraRegistro(db::Query& MTable);
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);
    void ConsultaRegistro(db::Query& MTable);
    // The previous generation's dialogs override these three.
    virtual void Grava();
    virtual void Novo();
    void Altera();
    void Cancela();
    virtual void ExecutaOnExit();
    void CliqueTitulo(db::Query& query, const QString& fieldName);

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();

protected:
    void FormCreate();
    void FormShow() override;
    virtual void FormActivate();
    void FormClose(bool& accept) override;
    bool FormKeyPress(QKeyEvent& event) override;
    void showEvent(QShowEvent* event) override;
    // Refuses, with its message, when the user may not insert.
    void requireInsert() const;
    // The form's show handler again, unless view-only mode took it off.
    void runShowHandler();
    // What runs before the close question: the focused control's exit
    // handling, so that what was typed is judged with the row.
    virtual void beforeCloseQuestion();
    // The rows being typed in the form's editable grids that hold a change:
    // leaving asks about them as about the record's own fields.
    std::vector<db::Query*> linhasPendentes() const;

private:
    void LeDireitos();
    void restoreSavedObjects();
    void saveAndLock(QObject* object);
    // What the view-only lock takes: every action button and menu item but
    // leaving, every grid and every editor that is not part of another control.
    bool travavel(QObject* object) const;

    bool showHandler_ = true;
};
