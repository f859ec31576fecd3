// Freight-payment transaction service.
// One registration per line, read by registerDescription.
#include "Bindings.h"
#include "Description.h"

namespace soapbindings {

namespace {
// clang-format off
const char* const kLines[] = {
    "interface WSTransacional {A6A849BF-5D18-B19D-674A-39B261FB9539} $payment - - document",
    "op execute a:c|$payment|fieldTO",
    "p arg0 c|$payment|requestTO",
    "minfo execute return optional,unqualified",
    "pinfo execute arg0 - - unqualified",
    "pinfo execute return - fields unqualified",
    "array $payment responseTO responseTO a:c|$payment|fieldTO",
    "contract $payment requestTO requestTO -",
    "f context string",
    "f fields a:c|$payment|fieldTO",
    "item requestTO fields fields",
    "contract $payment fieldTO fieldTO -",
    "f key string",
    "f value string",
};
// clang-format on
} // namespace

// The minfo and pinfo lines refer to execute, arg0 and return by name, so renaming a parameter
// means changing both places. The item name "fields" is given twice: once for the returned
// sequence, once for the sequence inside requestTO.
void registerWS_PamCard(soap::Registry& registry, const Namespaces& ns) {
    // ns supplies $payment for the interface and its types alike.
    registerDescription(registry, ns, QStringLiteral("WS_PamCard"), kLines);
}

} // namespace soapbindings
