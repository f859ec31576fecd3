#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <cstdint>
#include <vector>

// The rules of a lot's carcass reclassification and of its weighing close.
namespace reclassificacao {

// A carcass as the user classified it.
struct Carcaca {
    db::Value id;
    db::Value especie;
    db::Value tipificacaoA;
    db::Value qualidadeA;
    db::Value tipificacaoB;
    db::Value qualidadeB;
};

// Writes each carcass and its slaughter record in a transaction of its own,
// the weight class following from species, total weight and company; band B
// is cleared unless the company classifies bands on their own. Stops at the
// first failure: the carcasses before it stay changed.
void GravaReclassificacao(const std::vector<Carcaca>& carcacas, bool bandaB, std::int64_t codigoEmpresa);

// The dead counts typed at the close against the lot's weighings and
// received heads; the refusal's text, empty when they agree.
QString ValidaMortos(std::int64_t idLoteAbate, std::int64_t codigoEmpresa, std::int64_t mortosViagem,
                     std::int64_t mortosSequestro, std::int64_t pesadas);

// Works out the typification bonuses and closes the lot's weighing, committed.
void EncerraLote(std::int64_t idLoteAbate, std::int64_t codigoEmpresa);

} // namespace reclassificacao
