#pragma once

#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

// A screen's statement as the layer last sent it (its text with "$n"
// parameters and the values), fetched again by plain libpq with every value
// looked at: the server's own share of opening the screen.
namespace bench {

struct Instrucao {
    std::string sql;
    db::BoundParams valores;

    explicit Instrucao(db::Query& q)
        : sql(db::parseSql(q.sql().text()).text.toStdString()), valores(q.params()) {}
    // A statement as the layer sent it (db::watchStatements).
    Instrucao(std::string texto, const db::Params& params) : sql(std::move(texto)), valores(params) {}

    // The rows fetched (none for a command); throws the server's message on
    // failure. Sent with its text each time: the server parses and plans it
    // on every run.
    int busca(PGconn* c) const {
        return le(PQexecParams(c, sql.c_str(), valores.count(), valores.types(), valores.values(),
                               valores.lengths(), valores.formats(), 0));
    }
    // The same, prepared on the connection at its first run and run by name
    // after it: what plain libpq does at its best with a statement it runs
    // again.
    int buscaPreparada(PGconn* c) const {
        if (nome.empty()) {
            static int proximo = 0;
            nome = "bench_" + std::to_string(++proximo);
            le(PQprepare(c, nome.c_str(), sql.c_str(), valores.count(), valores.types()));
        }
        return le(PQexecPrepared(c, nome.c_str(), valores.count(), valores.values(), valores.lengths(),
                                 valores.formats(), 0));
    }

private:
    mutable std::string nome;

    static int le(PGresult* r) {
        if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
            const std::string erro = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error(erro);
        }
        std::size_t bytes = 0;
        const int linhas = PQntuples(r);
        const int colunas = PQnfields(r);
        for (int row = 0; row < linhas; ++row)
            for (int col = 0; col < colunas; ++col)
                if (!PQgetisnull(r, row, col))
                    bytes += static_cast<std::size_t>(PQgetlength(r, row, col));
        benchmark::DoNotOptimize(bytes);
        PQclear(r);
        return linhas;
    }
};

} // namespace bench
