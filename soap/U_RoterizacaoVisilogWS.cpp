// Route-planning service.
// One registration per line, read by registerDescription.
#include "Bindings.h"
#include "Description.h"

namespace soapbindings {

namespace {
// clang-format off
const char* const kLines[] = {
    "interface VisiLog_Rotas_PRO_WSSoap {9077118E-58D1-808B-0617-66BCB229FBDB} $target utf-8 $target%operationName% document",
    "op getRotas string",
    "p SeacAut string",
    "p Lote string",
    "p status string",
    "p codRota string",
    "p date string",
    "op deletePedidosLote string",
    "p SeacAut string",
    "p Lote string",
    "p Justificativa string",
    "op getRotasPer string",
    "p SeacAut string",
    "p Lote string",
    "p status string",
    "p codRota string",
    "p dateI string",
    "p dateF string",
};
// clang-format on
} // namespace

// getRotas and getRotasPer share their first four parameters and differ in the tail: a single date
// against dateI and dateF. Parameters are declared in order, so a swap of two lines changes the
// request.
void registerU_RoterizacaoVisilogWS(soap::Registry& registry, const Namespaces& ns) {
    // kLines already opens with its interface line, so it goes in as it stands, without
    // withDataProvider.
    registerDescription(registry, ns, QStringLiteral("U_RoterizacaoVisilogWS"), kLines);
}

} // namespace soapbindings
