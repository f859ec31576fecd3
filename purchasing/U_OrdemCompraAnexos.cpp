// The order's printouts for the approval workflow.
#include "U_OrdemCompra.h"

void TF_OrdemCompra::gerarAnexoParaAprovacao() {}

void TF_OrdemCompra::gravaPDFOrdemCompra(double /*idOrdemCompraGado*/) {}
