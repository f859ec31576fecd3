#pragma once

#include "UDeDadosParaJSON.h"

// Column-to-member maps of the bank-slip API, built when the library loads.
namespace U_MapeamentoDadosPlugBoleto {

extern TListaMapeamento* ListaTitulo;        // the title
extern TListaMapeamento* ListaTipoImpressao; // the print kind
extern TListaMapeamento* ListaCedente;       // the assignor, keyed by member
extern TListaMapeamento* ListaConta;         // the account, keyed by member
extern TListaMapeamento* ListaConvenio;      // the agreement, keyed by member

// Builds the lists once, however often it is called.
void initialization();
// Frees every list.
void finalization();

} // namespace U_MapeamentoDadosPlugBoleto
