/*
 * Links the paying banks' table with the slip and collection pages, in both directions: from a
 * bank to its member, and from a member back to the row that names it. Nothing is stored here;
 * each lookup walks the table again.
 */
#include "Modalidade_CodBarras.h"

#include <QStringList>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The row whose page has this member.
template <class Membro>
const BancoModalidade& bancoDoMembro(const Membro* m, const Membro* BancoModalidade::*campo) {
    // Compares addresses, not contents, so a copy of a member is not found and ends in the throw.
    for (const BancoModalidade& b : bancosModalidade())
        if (b.*campo == m)
            return b;
    throw std::logic_error("O membro não está na tabela de bancos.");
}

template <class Membro>
std::vector<std::reference_wrapper<const Membro>> membros(const Membro* BancoModalidade::*campo) {
    // References to the rows' own members, not copies; rows without one are skipped.
    std::vector<std::reference_wrapper<const Membro>> out;
    for (const BancoModalidade& b : bancosModalidade())
        if (b.*campo)
            out.emplace_back(*(b.*campo));
    return out;
}

} // namespace

std::vector<std::reference_wrapper<const MembroBoleto>> membrosBoleto() {
    return membros(&BancoModalidade::boleto);
}

std::vector<std::reference_wrapper<const MembroArrecadacao>> membrosArrecadacao() {
    return membros(&BancoModalidade::arrecadacao);
}

const BancoModalidade& MembroBoleto::banco() const {
    return bancoDoMembro(this, &BancoModalidade::boleto);
}

const BancoModalidade& MembroArrecadacao::banco() const {
    return bancoDoMembro(this, &BancoModalidade::arrecadacao);
}

const MembroBoleto* membroBoleto(long long banco, const QString& leiaute) {
    const BancoModalidade* b = bancoModalidade(banco, leiaute);
    return b ? b->boleto : nullptr;
}

const MembroArrecadacao* membroArrecadacao(long long banco) {
    for (const BancoModalidade& b : bancosModalidade())
        if (b.codigo == banco && b.arrecadacao)
            return b.arrecadacao;
    return nullptr;
}

bool condicaoBoleto(const MembroBoleto& m, const QString& forma) {
    const QString condicao = QString::fromLatin1(m.condicao);
    // Without the isEmpty() test an empty form would be found in any text. The other way compares
    // whole pieces between commas, blanks included.
    if (m.contem)
        return !forma.isEmpty() && condicao.contains(forma);
    return condicao.split(u',').contains(forma);
}
