/*
 * Registers the SOAP binding units into one registry, in a fixed order and with the same
 * namespaces.
 */
#include "Bindings.h"

#include "Description.h"

namespace soapbindings {

void registerBindings(soap::Registry& registry, const Namespaces& ns) {
    // The postal-code binding of the connectors comes before the eleven.
    registerWS_CEP(registry, ns);
    registerWSIntegracaoRavex(registry, ns);
    registerWSIntegracaoSafeTrace(registry, ns);
    registerWSCargas(registry, ns);
    registerWSNFe(registry, ns);
    registerWSCTe(registry, ns);
    registerWSMDFe(registry, ns);
    registerInvoiceCareServices1(registry, ns);
    registerWS_MDE(registry, ns);
    registerU_RoterizacaoVisilogWS(registry, ns);
    registerWS_PamCard(registry, ns);
    registerU_AverbacaoSeguroATM(registry, ns);
}

void registerAtLoad() {
    // The namespaces are read from the settings at this moment, so the settings must be ready when
    // the library loads.
    registerBindings(soap::registry(), Namespaces::fromSettings());
}

} // namespace soapbindings
