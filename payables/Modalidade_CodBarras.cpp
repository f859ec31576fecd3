#include "Modalidade_CodBarras.h"

#include <QStringList>
#include <array>

namespace {

// clang-format off
const std::array<MembroBoleto, 13> boletos = {{
    {1, -1, "TabDupBancariaBB", "edtCodBarBB", "rgTipoLayoutBB", "dbtTipoCodBarBB", "psqTipoCodBarBB",
     "lblTipoCodBarBB", "dbtCodBancoFornBB", "psqBancoBB", "lblBancoForn", "btnApagaCodBarBB", "30,31", false,
     false, "ComLed3", "lblCodBarBrasil"},
    {33, -1, "TabDupBancariaSantander", "edtCodBarSantander", "rgTipoLayoutSantander", "dbtTipoCodBarSantander",
     "psqTipoCodBarSantander", "lblTipoCodBarSantander", "dbtCodBancoFornSantander", "psqBancoSantander",
     "lblBancoFornSantander", "SpeedButton23", "11,30,31", false, false, "ComLed8", "lblCodBarraSantander"},
    {41, -1, "tabBanrisulTT", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", "edtBanrisulTipoCodBarraTT",
     "btnBanrisulTipoCodigoBarra", "LblTipoCodigoBarraBanrisul", "edtBanrisulBancoFornecedorTT",
     "btnBanrisulBancoTT", "LblBancoFornBanrisul", "btnBanrisulCodBarraLimpa", "30, 31", true, true, "ComLed13",
     nullptr},
    {237, 0, "TabSheet_terceiro", "ed_Codigo_Barra", "rg_Linha_Barra", "dbtTipoCodBar", "psqTipoCodBar",
     "lblTipoCodBar", "edBanco", "B_Banco_Pagfor", "lbbanco", "SpeedButton1", "31", false, false, "ComLed1",
     "lblCodBarBrd"},
    {237, 1, "TabDupBancariaBradesco", "edtCodBarBradesco", "rgTipoLayoutBradesco", "dbtTipoCodBarBradesco",
     "psqTipoCodBarbradesco", "lblTipoCodBarBradesco", "dbtCodBancoFornBradesco", "psqBancoBradesco1",
     "lblBancoFornBradesco", "SpeedButton26", "19,30,31", false, false, "ComLed9", nullptr},
    {341, -1, "TabDupBancariaItau", "edtCodBarItau", "rgTipoLayoutItau", "dbtTipoCodBarItau", "psqTipoCodBarItau",
     "lblTipoCodBarItau", "dbtCodBancoFornItau", "psqBancoItau", "lblBancoFornItau", "SpeedButton22",
     "13,19,28,30,31", false, false, "ComLed7", "lblCodBarraItau"},
    {356, -1, "TabDupBancariaReal", "edtCodBarReal", "rgTipoLayoutReal", "dbtTipoCodBarReal", "psqTipoCodBarReal",
     "lblTipoCodBarReal", "dbtCodBancoFornReal", "psqBancoReal", "lblBancoFornReal", "SpeedButton16", "30,31",
     false, false, "ComLed4", "lblCodBarraReal"},
    {399, -1, "TabSheet2", "edtCodBarHSBC", "rgTipoLayoutHSBC", "dbtTipoCodBarHSBC", "psqTipoCodBarHSBC",
     "lblTipoCodBarHSBC", "DBEdit13", "SpeedButton10", "Label21", "SpeedButton12", "31", false, false, "ComLed2",
     "lblCodBarHSBC"},
    {409, -1, "TabDupBancariaUnb", "edtCodBarUnb", "rgTipoLayoutUnb", "dbtTipoCodBarUnb", "psqTipoCodBarUnb",
     "lblTipoCodBarUnb", "dbtCodBancoFornUnb", "psqBancoUnb", "lblBancoFornUnb", "SpeedButton18", "30,31", false,
     false, "ComLed5", "lblCodBarraUnb"},
    {422, -1, "tabSafraTitulo", "edtSafraCodBarraTT", "rgpSafraTipoLayout", "edtSafraTipoCodBarraTT",
     "btnSafraTipoCodigoBarra", "LblTipoCodigoBarraSafra", "edtSafraBancoFornecedorTT", "btnSafraBancoTT",
     "LblBancoFornSafra", "btnSafraCodBarraLimpa", "CAB, COB", true, true, "ComLed14", nullptr},
    {637, -1, "tabSofisaTT", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "edtSofisaTipoCodBarraTT",
     "btnSofisaTipoCodigoBarra", "LblTipoCodigoBarraSofisa", "edtSofisaBancoFornecedorTT", "btnSofisaBancoTT",
     "LblBancoFornSofisa", "btnSofisaCodBarraLimpa", "30, 31", true, true, "ComLed12", nullptr},
    {745, -1, "TabDupBancariaCtb", "edtCodBarCtb", "rgTipoLayoutCtb", "dbtTipoCodBarCtb", "psqTipoCodBarCtb",
     "lblTipoCodBarCtb", "dbtCodBancoFornCtb", "psqBancoCtb", "lblBancoFornCtb", "SpeedButton20", "081", false,
     false, "ComLed6", "lblCodBarraCtb"},
    {756, -1, "TbSDupBancariaSicoob", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "DBEdTipoCodBarSicoob",
     "SpBTipoCodigoBarraSicoob", "LblTipoCodigoBarraSicoob", "DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob",
     "LblBancoFornSicoob", "SpBCodigoBarraSicoob", "30, 31", true, true, "ComLedSicoob", "LblCodBarSicoob"},
}};

const std::array<MembroArrecadacao, 5> arrecadacoes = {{
    {237, "TabContasTributosComCodigoBarras", "edtCodBarraBradescoCtaTriComCodigoBarra",
     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
      "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
     "edtDataVencimentoCtaTriComCodigoBarra", "edtValorCtaTriComCodigoBarra",
     "rgTipoLayoutBradescoCtaTriComCodigoBarra", "SpeedButton27", "SpeedButton13", false, "ComLed10", nullptr},
    {33, "TabContasTributosComCodigoBarrasSantander", "edtCodBarraSantanderCtaTriComCodigoBarra",
     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
      "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
     "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtValorSantanderCtaTriComCodigoBarra",
     "rgTipoLayoutSantanderCtaTriComCodigoBarra", "SpeedButton24", "SpeedButton28", false, "ComLed11", nullptr},
    {41, "tabBanrisulContasTributosComCodigoBarras", "EdtCodBarraBanrisulCtaTriComCodigoBarra",
     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
      "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
     "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "edtValorBanrisulCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosBanrisul", "SpeedButton39", "btnBanrisulCodBrrasLimpaLinhaDigitavel", true, nullptr,
     nullptr},
    {637, "tabSofisaContasTributosComCodigoBarras", "EdtCodBarraSofisaCtaTriComCodigoBarra",
     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
      "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
     "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "edtValorSofisaCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosSofisa", "btnCodBarraSofisaCtaTriComCodigoBarra", "btnSofisaCodBrrasLimpaLinhaDigitavel",
     true, nullptr, nullptr},
    {756, "TbSContasTributosComCodigoBarrasSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra",
     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
      "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
     "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "edtValorSicoobCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosSicoob", "SpeedButton30", "SpeedButton32", false, "ComLedCtoSicoob",
     "LblCodBarCtoSicoob"},
}};
// clang-format on

} // namespace

std::span<const MembroBoleto> membrosBoleto() {
    return boletos;
}

std::span<const MembroArrecadacao> membrosArrecadacao() {
    return arrecadacoes;
}

const MembroBoleto* membroBoleto(long long banco, bool cnab240) {
    for (const MembroBoleto& m : boletos)
        if (m.banco == banco && (m.cnab240 < 0 || (m.cnab240 == 1) == cnab240))
            return &m;
    return nullptr;
}

const MembroArrecadacao* membroArrecadacao(long long banco) {
    for (const MembroArrecadacao& m : arrecadacoes)
        if (m.banco == banco)
            return &m;
    return nullptr;
}

bool condicaoBoleto(const MembroBoleto& m, const QString& forma) {
    const QString condicao = QString::fromLatin1(m.condicao);
    if (m.contem)
        return !forma.isEmpty() && condicao.contains(forma);
    return condicao.split(u',').contains(forma);
}
