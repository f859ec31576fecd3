#pragma once

#include "platform/soap/Registry.h"

namespace soapbindings {

struct Namespaces;

// Each binding unit's registration routine.
void registerWSIntegracaoRavex(soap::Registry& registry, const Namespaces& ns);
void registerWSIntegracaoSafeTrace(soap::Registry& registry, const Namespaces& ns);
void registerWSCargas(soap::Registry& registry, const Namespaces& ns);
void registerWSNFe(soap::Registry& registry, const Namespaces& ns);
void registerWSCTe(soap::Registry& registry, const Namespaces& ns);
void registerWSMDFe(soap::Registry& registry, const Namespaces& ns);
void registerInvoiceCareServices1(soap::Registry& registry, const Namespaces& ns);
void registerWS_MDE(soap::Registry& registry, const Namespaces& ns);
void registerU_RoterizacaoVisilogWS(soap::Registry& registry, const Namespaces& ns);
void registerWS_PamCard(soap::Registry& registry, const Namespaces& ns);
void registerU_AverbacaoSeguroATM(soap::Registry& registry, const Namespaces& ns);
void registerWS_CEP(soap::Registry& registry, const Namespaces& ns);

// Every binding, in the order the libraries register them at load.
void registerBindings(soap::Registry& registry, const Namespaces& ns);

// What a library's load runs: every binding into the library's own registry,
// with the namespaces of the deployment settings.
void registerAtLoad();

} // namespace soapbindings
