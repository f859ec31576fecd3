#pragma once

#include "C_PesquisaGlobal5.h"
#include "platform/ui/FormPointer.h"

// The parameters of the multi-selection lookup; a default-built record is
// the reset one.
struct TParametrosPesquisa {
    QString Sql;
    int ResultField = 1;
    int DefaultField = 2;
    int DefaultOperator = 3;
    QString nomeCampoAtivo; // the active-flag column
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// The lookup of the current generation: the caller's statement in a grid,
// searched by column, operator and value; a search that finds one row
// chooses it.
class TF_PesquisaGlobal5 : public TCF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner);

    // 1 while the search panel is in use.
    int Tag = 0;

    // The value of column ResultField of the chosen row; null when cancelled.
    // The columns are counted from 1; OrderField may be empty.
    // Parametros: values of the statement's named parameters.
    db::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                   const QString& OrderField, const ParametrosPesquisa& Parametros = {});

    void B_LocalizaClick();

protected:
    void FormShow() override;
    void pesquisa() override { B_LocalizaClick(); }
    void preparaPesquisa(bool palavra) override;
};

extern ui::FormPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
