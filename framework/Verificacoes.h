#pragma once

#include <QStringList>
#include <span>
#include <utility>

namespace framework {

// One step of a rule function (a before-post, a save): it tells and aborts
// (ui::recusa) when it refuses and may fill fields of the row when it passes.
// Its name is the member's, so a test can run it alone or list the order.
template <class Alvo, class... Args> struct Verificacao {
    const char* nome;
    void (Alvo::*executa)(Args...);
};

// Runs the checks in order; the first refusal ends the run.
template <class Alvo, class... Args, class... Valores>
void verificaEmOrdem(std::span<const Verificacao<Alvo, Args...>> lista, Alvo& alvo, Valores&&... valores) {
    for (const Verificacao<Alvo, Args...>& v : lista)
        (alvo.*v.executa)(valores...);
}

// The same shape for a sequence that checks nothing: a form's show or its
// making, step by step, each step a member named for what it does.
template <class Alvo, class... Args> using Passo = Verificacao<Alvo, Args...>;

template <class Alvo, class... Args, class... Valores>
void executaEmOrdem(std::span<const Passo<Alvo, Args...>> lista, Alvo& alvo, Valores&&... valores) {
    verificaEmOrdem(lista, alvo, std::forward<Valores>(valores)...);
}

// The names of the checks, in the order they run.
template <class Alvo, class... Args> QStringList nomes(std::span<const Verificacao<Alvo, Args...>> lista) {
    QStringList n;
    for (const Verificacao<Alvo, Args...>& v : lista)
        n << QString::fromLatin1(v.nome);
    return n;
}

} // namespace framework
