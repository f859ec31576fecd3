// Units of this library that build state when it loads and free it when it
// is unloaded.
#include "connectors/UMapeamentoDadosParaJSON.h"
#include "connectors/U_MapeamentoDadosPlugBoleto.h"

namespace {

struct Units {
    Units() {
        UMapeamentoDadosParaJSON::initialization();
        U_MapeamentoDadosPlugBoleto::initialization();
    }
    ~Units() {
        U_MapeamentoDadosPlugBoleto::finalization();
        UMapeamentoDadosParaJSON::finalization();
    }
    Units(const Units&) = delete;
    Units& operator=(const Units&) = delete;
} units;

} // namespace
