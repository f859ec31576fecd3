#pragma once

#include <QString>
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
    double empresa = 0;
    double ordem = 0;
    double especie = 0;
    double classificacao = 0;
    double tipificacao = 0;
    double qualidade = 0;
};

// The insert linking a company row to the order, stamped at creation;
// the caller runs and commits it.
std::unique_ptr<db::Query> Vinculo(const db::Value& ordem, const db::Value& tabela,
                                   const db::Value& percentual);
// How many company rows match the filters and are not linked to the order yet.
int Conta(const Filtro& filtro);
// Links every matching row in order, each insert committed on its own so a
// failure keeps the rows before it; answers how many were linked.
int Gera(const Filtro& filtro);
// Generation as the dialog confirms it: warns when there is nothing to add,
// asks before adding; answers how many were linked.
int ConfirmaGeracao(const Filtro& filtro);
// Stores the order row's new percent with the change stamps, committed.
void AlteraPercentual(double idOcTabelaDesconto, const QString& percentual);

} // namespace tabeladesconto
