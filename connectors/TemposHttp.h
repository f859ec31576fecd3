#pragma once

// Time-outs of the outside-service calls, in milliseconds: the [http] section
// of vorta.conf (runtime::httpSettings), read at each call so a changed file
// applies to the next request.
struct TemposHttp {
    long conexaoMs = 10000;
    long totalMs = 30000;
};
TemposHttp LeTemposHttp();
