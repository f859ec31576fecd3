#pragma once

// The dialogs the title detail's cost, occurrence and attachment tabs open,
// created with the detail (the instalment generator when first asked for)
// and released with it.
#include "U_GerarParcelasContasPagar.h"
#include "U_Titulo_Pagar_Detalhe_Anexos.h"
#include "U_Titulo_Pagar_Detalhe_Custo.h"
#include "U_Titulo_Pagar_Detalhe_Ocorrencia.h"
