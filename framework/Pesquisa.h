#pragma once

#include "framework/C_PesquisaBase.h"
#include "platform/db/Value.h"

#include <QString>
#include <functional>

// What a form asks of the shared lookup dialog.
struct PedidoPesquisa {
    QString sql{};
    // The column of the chosen row returned, from 1.
    int resultado = 1;
    // The search column and operator first offered, from 1.
    int campoPadrao = 1;
    int operadorPadrao = 3;
    pgStyle estilo = pgWordSearch;
    // Empty: the statement's own order.
    QString campoOrdem{};
    // Values of the statement's named parameters.
    ParametrosPesquisa parametros{};
    // The previous generation's dialog: the statement filters by :WordSearch
    // itself when estilo is pgWordSearch.
    bool geracaoAnterior = false;
};

// The one lookup seam: the chosen row's column, null when nothing was chosen.
// A form holds one, the real dialogs by default; tests put their own in its place.
using FuncaoPesquisa = std::function<db::Value(const PedidoPesquisa& pedido)>;

// The real dialogs (F_PesquisaGlobal5, or F_PesquisaGlobal for the previous generation).
db::Value abrePesquisa(const PedidoPesquisa& pedido);
