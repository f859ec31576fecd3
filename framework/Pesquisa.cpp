/*
 * Hands a lookup request to one of two shared dialogs and returns what its Open gives. The newer
 * takes everything as arguments; the previous one is prepared through its query and fields first,
 * and campoPadrao, operadorPadrao and campoOrdem play no part there.
 */
#include "Pesquisa.h"

#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"

#include "platform/db/Query.h"

db::Value abrePesquisa(const PedidoPesquisa& pedido) {
    if (!pedido.geracaoAnterior)
        return F_PesquisaGlobal5->Open(pedido.sql, pedido.resultado, pedido.campoPadrao, pedido.operadorPadrao,
                                       pedido.estilo, pedido.campoOrdem, pedido.parametros);
    db::Query& q = *F_PesquisaGlobal->Query;
    q.close();
    q.sql().setText(pedido.sql);
    for (const auto& [nome, valor] : pedido.parametros)
        q.param(nome).setValue(valor);
    F_PesquisaGlobal->ResultField = pedido.resultado;
    F_PesquisaGlobal->WordSearch = pedido.estilo == pgWordSearch;
    return F_PesquisaGlobal->Open();
}
