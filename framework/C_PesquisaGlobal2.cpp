/*
 * Sets up the column search with the three LIKE operators listed first, so default operators 1 to
 * 3 select those.
 */
#include "C_PesquisaGlobal2.h"

TCF_PesquisaGlobal2::TCF_PesquisaGlobal2(QWidget* owner)
    : TF_PesquisaCampos(
          owner, QStringLiteral("F_PesquisaGlobal2"), Busca::Pesquisar,
          QStringList{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")} +
              OperadoresComparacao),
      B_Pesquisa(searchButton()), Pesquisar1(searchItem()) {}
