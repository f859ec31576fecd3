#pragma once

#include "C_DetailGrid5.h"

// The previous generation's record dialog: the current one's protocol, rights
// and view-only mode, with these differences. Novo and Grava are the
// operations a descendant overrides (an override calls the inherited Grava
// to save), and every save path reaches the override; Grava runs the focused
// edit box's exit handling itself; deleting always asks first; the two
// questions are always in Portuguese.
class TF_DetailGrid2 : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* owner);

    void Novo() override;
    void Grava() override;
    // Asks "Deseja excluir registro?" and deletes the current row on Yes.
    void ExcluiRegistro(db::Query& MTable);
    // Only a data-bound edit box runs its exit handling here; any other
    // focused control just writes what was typed into its field.
    void ExecutaOnExit() override;

    void B_NovoClick() override;
    void B_GravaClick() override;

protected:
    // The close question comes without the exit handling (a Yes runs it
    // through Grava); only what was typed is written to the row first.
    void beforeCloseQuestion() override;
};
