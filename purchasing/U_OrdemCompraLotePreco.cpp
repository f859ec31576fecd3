#include "U_OrdemCompraLotePreco.h"

#include "platform/db/Money.h"
#include "slaughter/ValorLote.h"

namespace lotepreco {

namespace {

// A hundredth, exactly.
const db::Decimal centesimo = db::Decimal::fromUnscaled(1, 2);

// Enough places that only a true half of the last kept one looks like one.
constexpr int CasasQuociente = 18;

} // namespace

// Written once with ties to the even cent; it rounds as money does
// everywhere, the server's way, so that the row on the tab and the same row
// in the statements' SQL are the same cent.
db::Decimal TotalLinha(const db::Decimal& pesoLiquido, const db::Decimal& unitario, bool arroba) {
    return slaughter::valorLinha(pesoLiquido, unitario, arroba);
}

db::Decimal Percentual(const db::Decimal& a, const db::Decimal& b) {
    if (b.isZero())
        return db::Decimal(0);
    // A percent, not money: to the even neighbour, as the yield is written.
    return db::Decimal::quotient(a * db::Decimal(100), b, CasasQuociente).roundHalfEven(2);
}

db::Decimal PesoLiquidoVivo(const db::Decimal& peso, const db::Decimal& descontoAplicado,
                            const db::Decimal& aproveitamento, const db::Decimal& descontoPeso) {
    const db::Decimal semDesconto = peso - peso * descontoAplicado * centesimo;
    return semDesconto * aproveitamento * centesimo - descontoPeso;
}

db::Decimal UnitarioCalculado(const db::Decimal& negociado, const db::Decimal& desconto, char tipoBonus,
                              const db::Decimal& bonus) {
    // Written once with ties to the even cent; money's one rounding, as the
    // price query's own figure has it.
    const db::Decimal valorBonus =
        tipoBonus == 'V' ? db::roundMoney(bonus) : db::moneyAtRate(negociado, bonus);
    return negociado - db::moneyAtRate(negociado, desconto) + valorBonus;
}

std::array<bool, NumeroColunas> RegrasColunas(const EntradaRegras& e) {
    std::array<bool, NumeroColunas> r{};
    const bool vivo = !e.pesoMorto;
    const bool v = vivo && e.linhaVivo;
    const bool m = vivo && !e.linhaVivo;
    // Species of the invoice and of the tax price list.
    if (e.relogin) {
        r[EspeciePauta] = r[EspecieNota] = true;
    } else if (v) {
        r[EspeciePauta] = r[EspecieNota] = true;
    } else if (m) {
        r[EspecieNota] = true;
        r[EspeciePauta] = !e.loteLiberado;
    } else {
        r[EspeciePauta] = r[EspecieNota] = !e.loteLiberado;
    }
    r[QuantidadeAcerto] = !(v && e.condenacao);
    r[ValorFunrural] = true;
    r[DescontoAplicado] = e.controleDesconto == 0 && !(v && e.condenacao);
    r[Classificacao] = r[Tipificacao] = r[Qualidade] = v && !e.condenacao;
    if (v) {
        r[QuantidadePesada] = (e.relogin || e.pesagemItemRecebimento == 0) && !e.condenacao;
        r[PesoBruto] = e.pesagemItemRecebimento == 0;
    }
    const bool cota = e.validarCotaOc == 2 || (e.validarCotaOc == 1 && e.utilizaLiberacaoPreco == 0);
    r[UnitarioAjustado] = !cota && (vivo ? e.controleDesconto == 0 : e.permiteAlterarPrecos);
    if (vivo && e.segmentarAcertoVivoDestino == 1)
        r[Tipificacao] = r[QuantidadePesada] = r[PesoBruto] = false;
    return r;
}

} // namespace lotepreco
