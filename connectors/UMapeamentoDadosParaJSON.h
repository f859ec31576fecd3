#pragma once

#include "UDeDadosParaJSON.h"

// Column-to-member maps of the slaughter traceability API, built when the
// library loads.
namespace UMapeamentoDadosParaJSON {

extern TListaMapeamento* ListaEscalaAbate;        // slaughter schedule
extern TListaMapeamento* ListaNotaProdutor;       // producer invoice
extern TListaMapeamento* ListaPesagemCarcacaLote; // carcass weighing with lot
extern TListaMapeamento* ListaPesagemCarcaca;     // carcass weighing
extern TListaMapeamento* ListaCarcacaLote;        // carcass with lot
extern TListaMapeamento* ListaIntegracaoCarcaca;  // carcass integration
extern TListaMapeamento* ListaValidacaoEscala;    // schedule validation
extern TListaMapeamento* ListaLadoCarcaca;        // carcass side

void initialization();
void finalization();

} // namespace UMapeamentoDadosParaJSON
