#pragma once

#include "platform/db/Decimal.h"

#include <array>

// The arithmetic and the editing rules of a slaughter lot's price rows, apart
// from the form so that each can be checked by itself.
namespace lotepreco {

// Row value: net weight times unit price, per arroba (divided by 15) when the
// purchase unit is "@", to the cent (slaughter::valorLinha).
db::Decimal TotalLinha(const db::Decimal& pesoLiquido, const db::Decimal& unitario, bool arroba);

// a / b × 100 (a percent) rounded to 2 places, a half to the even neighbour;
// 0 when b is 0.
db::Decimal Percentual(const db::Decimal& a, const db::Decimal& b);

// Net weight of a live-weight row: the weight less the applied discount, at
// the yield, less the weight discount in kg.
db::Decimal PesoLiquidoVivo(const db::Decimal& peso, const db::Decimal& descontoAplicado,
                            const db::Decimal& aproveitamento, const db::Decimal& descontoPeso);

// Unit price from the negotiated one: less the typification discount, plus
// the bonus ('V' a value, else a percent of the negotiated price), each part
// to the cent.
db::Decimal UnitarioCalculado(const db::Decimal& negociado, const db::Decimal& desconto, char tipoBonus,
                              const db::Decimal& bonus);

// Columns of the price grid that the price-change mode may open.
enum Coluna {
    Especie,
    DescontoTipificacao,
    PesoLiquido,
    Total,
    EspeciePauta,
    EspecieNota,
    QuantidadeAcerto,
    ValorFunrural,
    DescontoAplicado,
    Classificacao,
    Tipificacao,
    Qualidade,
    QuantidadePesada,
    PesoBruto,
    UnitarioAjustado,
    NumeroColunas
};

struct EntradaRegras {
    bool pesoMorto = true;   // a dead-weight order
    bool linhaVivo = false;  // a 'V' row
    bool condenacao = false; // the row stands for condemned carcasses
    bool loteLiberado = false;
    bool relogin = false; // applied by the re-login itself
    int controleDesconto = 0;
    int validarCotaOc = 0;
    int utilizaLiberacaoPreco = 0;
    bool permiteAlterarPrecos = false; // the employee's right (dead weight)
    int pesagemItemRecebimento = 0;    // of the calendar's production line
    int segmentarAcertoVivoDestino = 0;
};

// Which columns may be edited in price-change mode.
std::array<bool, NumeroColunas> RegrasColunas(const EntradaRegras& e);

} // namespace lotepreco
