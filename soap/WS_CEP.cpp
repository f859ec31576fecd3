// Postal-code service: the address of a postal code, or the codes of an address.
// One registration per line, read by registerDescription.
#include "Bindings.h"
#include "Description.h"

namespace soapbindings {

namespace {
// clang-format off
const char* const kInterface[] = {
    "interface IKPWCep {3C9E6A15-7F0B-4D2E-9A41-5B8C2D7E6F13} urn:U_KPW-IKPWCep utf-8 urn:U_KPW-IKPWCep#%operationName%",
};
const char* const kLines[] = {
    "op ConsultaCep a:c|urn:ActionWebService|CepStruct",
    "p pHashAut string",
    "p cep string",
    "p pInfo string",
    "op ConsultaEndereco a:c|urn:ActionWebService|CepStruct",
    "p pHashAut string",
    "p endereco string",
    "p bairro string",
    "p nome_munic string",
    "p uf string",
    "p limit int",
    "p pInfo string",
    "contract urn:ActionWebService CepStruct CepStruct -",
    "f cod_munic string always",
    "f cep string always",
    "f endereco string always",
    "f uf string always",
    "f nome_munic string always",
    "f bairro string always",
    "array urn:ActionWebService CepStructArray CepStructArray a:c|urn:ActionWebService|CepStruct",
};
// clang-format on
} // namespace

void registerWS_CEP(soap::Registry& registry, const Namespaces& ns) {
    registerDescription(registry, ns, QStringLiteral("WS_CEP"), withDataProvider(kInterface, kLines));
}

} // namespace soapbindings
