#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

// The row of a page's named handlers whose key (read by `chave`) is `nome`.
// A page without its row is a fault of the build: the dialog reports it when
// it is created rather than reading past the table's end.
template <class Tabela, class Chave>
const auto& handlersDaPagina(const Tabela& tabela, std::string_view nome, Chave chave) {
    const auto h =
        std::ranges::find_if(tabela, [&](const auto& x) { return std::string_view(chave(x)) == nome; });
    if (h == std::ranges::end(tabela))
        throw std::logic_error("A página \"" + std::string(nome) + "\" não tem seus tratadores de evento.");
    return *h;
}
