#pragma once

#include "slaughter/DadosRomaneio.h"

#include <cstdint>

class TF_OrdemCompraDetalhe;

// What the packing lists read of the order detail: its printer, the current
// lot's packing-list data, the carcass range being printed and the company.
class TRomaneioOrdem : public slaughter::OrigemRomaneio {
public:
    explicit TRomaneioOrdem(TF_OrdemCompraDetalhe& detalhe) : d_(detalhe) {}

    slaughter::DadosRomaneio* dados = nullptr;
    std::int64_t primeira_cabeca_ = 0;
    std::int64_t ultima_cabeca_ = 0;

    textprint::TextPrinter& RDprint1() override;
    slaughter::DadosRomaneio& dadosRomaneio() override { return *dados; }
    std::int64_t& primeira_cabeca() override { return primeira_cabeca_; }
    std::int64_t& ultima_cabeca() override { return ultima_cabeca_; }
    db::Value codigoEmpresa() override;

private:
    TF_OrdemCompraDetalhe& d_;
};
