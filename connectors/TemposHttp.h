#pragma once

// Time-outs of the outside-service calls: section [http] of vorta.conf, in
// seconds (fractions allowed), each overridable by an environment variable.
//   connect_timeout (VORTA_HTTP_CONNECT_TIMEOUT)  establishing the connection; default 10
//   timeout         (VORTA_HTTP_TIMEOUT)          the whole request; default 60
// A value that is not a positive number keeps the default. Read at each call,
// so a changed file applies to the next request.
struct TemposHttp {
    long conexaoMs = 10000;
    long totalMs = 60000;
};
TemposHttp LeTemposHttp();
