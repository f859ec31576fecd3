// Meat-traceability reader.
// One registration per line, read by registerDescription.
#include "Bindings.h"
#include "Description.h"

namespace soapbindings {

namespace {
// clang-format off
const char* const kLines[] = {
    "interface LeitorCarnesWS {A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD} $meat UTF-8 - document",
    "op xml string",
    "p xml string",
    "p codigoEmpresa string",
    "p senha string",
};
// clang-format on
} // namespace

void registerWSIntegracaoSafeTrace(soap::Registry& registry, const Namespaces& ns) {
    registerDescription(registry, ns, QStringLiteral("WSIntegracaoSafeTrace"), kLines);
}

} // namespace soapbindings
