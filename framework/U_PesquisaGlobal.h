#pragma once

#include "C_PesquisaGlobal.h"
#include "platform/ui/FormPointer.h"

#include <vector>

// The lookup of the previous generation: the caller writes the statement of
// Query itself, with a condition on the parameter WordSearch when it wants a
// word search ("Nome Like :WordSearch"), and sets ResultField and WordSearch.
class TF_PesquisaGlobal : public TCF_PesquisaGlobal {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner);

    int ResultField = 1; // counted from 1
    bool WordSearch = false;
    // Every column of the chosen row.
    std::vector<db::Value> Results;

    // The value of column ResultField of the chosen row; null when cancelled.
    db::Value Open();
    // A column of the chosen row, counted from 1.
    db::Value GetResults(int index) const;

    void B_PesquisaClick();
    void DBGrid1TitleClick(const ui::GridColumn& Column);

protected:
    void FormShow() override;
    void pesquisa() override { B_PesquisaClick(); }

private:
    // The parameter from the typed text, in upper case, by the search mode.
    void atribuiParametro();
};

extern ui::FormPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
