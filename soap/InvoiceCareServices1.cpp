// Invoice-retrieval service.
// One registration per line, read by registerDescription.
#include "Bindings.h"
#include "Description.h"

namespace soapbindings {

namespace {
// clang-format off
const char* const kLines[] = {
    "interface InvoiceCareServicesSoap {FD8528D2-28B5-6B58-DB7B-2B480F856475} $target utf-8 $target%operationName% document",
    "op ObterDadosNFe string",
    "p userName string",
    "p Password string",
    "p chaveNFe string",
    "op ObterListagemNFe string",
    "p userName string",
    "p Password string",
    "p tipoNfe int",
    "p PeriodoMesAno string",
    "text $target ObterDadosNFeResult",
    "text $target ObterListagemNFeResult",
};
// clang-format on
} // namespace

// Both operations take the same userName and Password pair, yet repeat it, because a "p" line
// belongs to the "op" line above it. Moving one changes a different request.
void registerInvoiceCareServices1(soap::Registry& registry, const Namespaces& ns) {
    // $target stands in the interface line and in both text lines, so one value in ns moves them
    // together.
    registerDescription(registry, ns, QStringLiteral("InvoiceCareServices1"), kLines);
}

} // namespace soapbindings
