// The order detail form's payment terms and the daily purchase limit.
#include "U_OrdemCompraDetalhe.h"

void TF_OrdemCompraDetalhe::ligaFormaPagamento() {}
void TF_OrdemCompraDetalhe::AtualizaParcelasFormaPagamento() {}
void TF_OrdemCompraDetalhe::AplicaLimitesCompra() {}
