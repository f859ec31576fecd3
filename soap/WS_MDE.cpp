// Received-invoice server module.
// One registration per line, read by registerDescription.
#include "Bindings.h"
#include "Description.h"

namespace soapbindings {

namespace {
// clang-format off
const char* const kInterface[] = {
    "interface IKPW {6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181} urn:U_KPW-IKPW utf-8 urn:U_KPW-IKPW#%operationName%",
};
// No interface line belongs here, since withDataProvider puts kInterface and the shared operations
// ahead of these. NFeStruct is referred to by namespace and name, so the two parts must match its
// contract line exactly, in the operation's result as in the array.
const char* const kLines[] = {
    "op XmlArmazenado byte",
    "p grupo string",
    "p chave string",
    "op ConsultaNotasDestinadas a:c|urn:U_KPW|NFeStruct",
    "p grupo string",
    "p cnpj string",
    "p datainicial string",
    "p datafinal string",
    "p limit int",
    "p customwhere string",
    "contract urn:U_KPW NFeStruct NFeStruct -",
    "f chave string always",
    "f situacao string always",
    "f serie string always",
    "f dtautorizacao string always",
    "f dtemissao string always",
    "f dtcancelamento string always",
    "f docdestinatario string always",
    "f nomedestinatario string always",
    "f cnpj string always",
    "f nnf int always",
    "f codnf int always",
    "f xmldestinatario string always",
    "f eventos int always",
    "f email string always",
    "array urn:U_KPW NFeStructArray NFeStructArray a:c|urn:U_KPW|NFeStruct",
};
// clang-format on
} // namespace

void registerWS_MDE(soap::Registry& registry, const Namespaces& ns) {
    // The vector from withDataProvider is a temporary that lives until registerDescription
    // returns, which keeps the span over it valid for the whole call.
    registerDescription(registry, ns, QStringLiteral("WS_MDE"), withDataProvider(kInterface, kLines));
}

} // namespace soapbindings
