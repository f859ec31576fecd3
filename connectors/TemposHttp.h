#pragma once

#include <string>

// Time-outs of the outside-service calls, in milliseconds: the [http] section
// of vorta.conf (runtime::httpSettings), read at each call so a changed file
// applies to the next request.
struct TemposHttp {
    long conexaoMs = 10000;
    long totalMs = 30000;
};
TemposHttp LeTemposHttp();

// JSON answers travel as UTF-8. Valid UTF-8 reads back to the same bytes;
// other bytes would be read as replacement characters and pass for a valid
// answer, so the connectors refuse them.
bool RespostaUtf8Valida(const std::string& corpo);
