// The SOAP service bindings register with the library's SOAP registry while
// the library loads, before its main block and before the host's first call.
#include "soap/Bindings.h"

namespace {

struct RegisterAtLoad {
    RegisterAtLoad() { soapbindings::registerAtLoad(); }
} registerAtLoad;

} // namespace
