#pragma once

#include <libpq-fe.h>

#include <stdexcept>
#include <string>

// The benchmarks' own connection (PG* environment), opened once, a statement
// run on it that must succeed, and a value read on it.
namespace bench {

inline PGconn* conn() {
    static PGconn* c = [] {
        PGconn* opened = PQconnectdb("");
        if (PQstatus(opened) != CONNECTION_OK)
            throw std::runtime_error(std::string("cannot connect: ") + PQerrorMessage(opened));
        return opened;
    }();
    return c;
}

inline void run(const std::string& statement) {
    PGresult* r = PQexec(conn(), statement.c_str());
    const ExecStatusType s = PQresultStatus(r);
    const std::string error = PQresultErrorMessage(r);
    PQclear(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        throw std::runtime_error(statement + ": " + error);
}

// The first value of a statement's result; empty without rows or on failure.
inline std::string valor(const std::string& statement) {
    PGresult* r = PQexec(conn(), statement.c_str());
    const std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

} // namespace bench
