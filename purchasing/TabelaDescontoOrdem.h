#pragma once

#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class Query;
class Value;
} // namespace db

// The order's copy of the company's discount rows: bulk generation and the
// negotiated percent.
namespace tabeladesconto {

// Each filter of 0 means every value.
struct Filtro {
    std::int64_t empresa = 0;
    std::int64_t ordem = 0;
    std::int64_t especie = 0;
    std::int64_t classificacao = 0;
    std::int64_t tipificacao = 0;
    std::int64_t qualidade = 0;
};

// What a dialog follows of a generation: how many rows it is about to link,
// then the count after each row linked (and committed).
struct Progresso {
    std::function<void(int total)> inicio;
    std::function<void(int linkadas)> avanca;
};

// The insert linking a company row to the order, stamped at creation;
// the caller runs and commits it.
std::unique_ptr<db::Query> Vinculo(const db::Value& ordem, const db::Value& tabela,
                                   const db::Value& percentual);
// How many company rows match the filters and are not linked to the order yet.
int Conta(const Filtro& filtro);
// Links every matching row in order, each insert committed on its own so a
// failure keeps the rows before it; answers how many were linked.
int Gera(const Filtro& filtro, const Progresso& progresso = {});
// Generation as the dialog confirms it: warns when there is nothing to add,
// asks before adding; answers how many were linked. progresso.inicio runs
// only once the user said yes.
int ConfirmaGeracao(const Filtro& filtro, const Progresso& progresso = {});
// The update of the order row's percent with the change stamps, by the row's
// :OLD_ID_OC_TABELA_DESCONTO, to :PERCENTUAL_DESCONTO; the order list's
// update statement too.
QStringList SqlAlteraPercentual();
// Stores the order row's new percent with the change stamps, committed.
void AlteraPercentual(std::int64_t idOcTabelaDesconto, const QString& percentual);

} // namespace tabeladesconto
