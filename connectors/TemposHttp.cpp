#include "TemposHttp.h"

#include "runtime/Settings.h"

TemposHttp LeTemposHttp() {
    const runtime::HttpSettings h = runtime::httpSettings();
    return {h.connectTimeoutMs, h.timeoutMs};
}
