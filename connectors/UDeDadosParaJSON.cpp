/*
 * Finds a mapping's position by exact, case-sensitive key, and frees a list together with the
 * mappings it owns.
 */
#include "UDeDadosParaJSON.h"

int TListaMapeamento::IndexOf(const QString& chave) const {
    for (std::size_t i = 0; i < itens_.size(); ++i)
        if (itens_[i].first == chave)
            return static_cast<int>(i);
    return -1;
}

void LiberaListaObjetos(TListaMapeamento*& lista) {
    if (!lista)
        return;
    for (auto& item : lista->itens_)
        item.second.reset();
    delete lista;
    lista = nullptr;
}
