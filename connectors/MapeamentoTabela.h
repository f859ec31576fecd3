#pragma once

#include "UDeDadosParaJSON.h"

#include <span>

// Builds mapping lists from tables of (key, member, kind).
namespace mapeamento {

struct Item {
    const char* chave;
    const char* membro;
    TJSONTipoCampo tipo;
};

// Keyed by the column: the mapping holds the column and the member.
inline TListaMapeamento* porColuna(std::span<const Item> itens) {
    auto* lista = new TListaMapeamento();
    for (const Item& i : itens)
        lista->Add(QString::fromUtf8(i.chave),
                   std::make_unique<TDeDadosParaJSON>(QString::fromUtf8(i.chave), QString::fromUtf8(i.membro),
                                                      i.tipo));
    return lista;
}

// Keyed by the member: the mapping holds empty names and the kind.
inline TListaMapeamento* porMembro(std::span<const Item> itens) {
    auto* lista = new TListaMapeamento();
    for (const Item& i : itens)
        lista->Add(QString::fromUtf8(i.chave),
                   std::make_unique<TDeDadosParaJSON>(QString(), QString(), i.tipo));
    return lista;
}

} // namespace mapeamento
