#include "Modalidade_CodBarras.h"

#include <QStringList>
#include <stdexcept>
#include <string>

namespace {

const BancoModalidade& bancoDaPagina(const char* pagina) {
    const BancoModalidade* b = bancoModalidade(QString::fromLatin1(pagina));
    if (!b)
        throw std::logic_error(std::string("A página \"") + pagina + "\" não está na tabela de bancos.");
    return *b;
}

// clang-format off
const MembroBoleto boletos[] = {
    {"TabBrasil", "TabDupBancariaBB", "edtCodBarBB", "rgTipoLayoutBB", "dbtTipoCodBarBB", "psqTipoCodBarBB",
     "lblTipoCodBarBB", "dbtCodBancoFornBB", "psqBancoBB", "lblBancoForn", "btnApagaCodBarBB", "30,31", false,
     "ComLed3", "lblCodBarBrasil", "cadBanco"},
    {"TabSantander", "TabDupBancariaSantander", "edtCodBarSantander", "rgTipoLayoutSantander",
     "dbtTipoCodBarSantander", "psqTipoCodBarSantander", "lblTipoCodBarSantander", "dbtCodBancoFornSantander",
     "psqBancoSantander", "lblBancoFornSantander", "SpeedButton23", "11,30,31", false, "ComLed8",
     "lblCodBarraSantander", "SpeedButton14"},
    {"tabBanrisul", "tabBanrisulTT", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout",
     "edtBanrisulTipoCodBarraTT", "btnBanrisulTipoCodigoBarra", "LblTipoCodigoBarraBanrisul",
     "edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT", "LblBancoFornBanrisul", "btnBanrisulCodBarraLimpa",
     "30, 31", true, "ComLed13", nullptr, "SpeedButton36"},
    {"TabBradesco", "TabSheet_terceiro", "ed_Codigo_Barra", "rg_Linha_Barra", "dbtTipoCodBar",
     "psqTipoCodBar", "lblTipoCodBar", "edBanco", "B_Banco_Pagfor", "lbbanco", "SpeedButton1", "31", false,
     "ComLed1", "lblCodBarBrd"},
    {"TabBradescoCNAB240", "TabDupBancariaBradesco", "edtCodBarBradesco", "rgTipoLayoutBradesco",
     "dbtTipoCodBarBradesco", "psqTipoCodBarbradesco", "lblTipoCodBarBradesco", "dbtCodBancoFornBradesco",
     "psqBancoBradesco1", "lblBancoFornBradesco", "SpeedButton26", "19,30,31", false, "ComLed9", nullptr,
     "SpeedButton25"},
    {"TabItau", "TabDupBancariaItau", "edtCodBarItau", "rgTipoLayoutItau", "dbtTipoCodBarItau",
     "psqTipoCodBarItau", "lblTipoCodBarItau", "dbtCodBancoFornItau", "psqBancoItau", "lblBancoFornItau",
     "SpeedButton22", "13,19,28,30,31", false, "ComLed7", "lblCodBarraItau", "SpeedButton21"},
    {"TabReal", "TabDupBancariaReal", "edtCodBarReal", "rgTipoLayoutReal", "dbtTipoCodBarReal",
     "psqTipoCodBarReal", "lblTipoCodBarReal", "dbtCodBancoFornReal", "psqBancoReal", "lblBancoFornReal",
     "SpeedButton16", "30,31", false, "ComLed4", "lblCodBarraReal", "SpeedButton15"},
    {"TabHSBC", "TabSheet2", "edtCodBarHSBC", "rgTipoLayoutHSBC", "dbtTipoCodBarHSBC", "psqTipoCodBarHSBC",
     "lblTipoCodBarHSBC", "DBEdit13", "SpeedButton10", "Label21", "SpeedButton12", "31", false, "ComLed2",
     "lblCodBarHSBC"},
    {"TabUnibanco", "TabDupBancariaUnb", "edtCodBarUnb", "rgTipoLayoutUnb", "dbtTipoCodBarUnb",
     "psqTipoCodBarUnb", "lblTipoCodBarUnb", "dbtCodBancoFornUnb", "psqBancoUnb", "lblBancoFornUnb",
     "SpeedButton18", "30,31", false, "ComLed5", "lblCodBarraUnb", "SpeedButton17"},
    {"tabSafra", "tabSafraTitulo", "edtSafraCodBarraTT", "rgpSafraTipoLayout", "edtSafraTipoCodBarraTT",
     "btnSafraTipoCodigoBarra", "LblTipoCodigoBarraSafra", "edtSafraBancoFornecedorTT", "btnSafraBancoTT",
     "LblBancoFornSafra", "btnSafraCodBarraLimpa", "CAB, COB", true, "ComLed14", nullptr, "SpeedButton36"},
    {"tabSofisa", "tabSofisaTT", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "edtSofisaTipoCodBarraTT",
     "btnSofisaTipoCodigoBarra", "LblTipoCodigoBarraSofisa", "edtSofisaBancoFornecedorTT", "btnSofisaBancoTT",
     "LblBancoFornSofisa", "btnSofisaCodBarraLimpa", "30, 31", true, "ComLed12", nullptr, "SpeedButton36"},
    {"TabCitibank", "TabDupBancariaCtb", "edtCodBarCtb", "rgTipoLayoutCtb", "dbtTipoCodBarCtb",
     "psqTipoCodBarCtb", "lblTipoCodBarCtb", "dbtCodBancoFornCtb", "psqBancoCtb", "lblBancoFornCtb",
     "SpeedButton20", "081", false, "ComLed6", "lblCodBarraCtb", "SpeedButton19"},
    {"TbSSicoob", "TbSDupBancariaSicoob", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "DBEdTipoCodBarSicoob",
     "SpBTipoCodigoBarraSicoob", "LblTipoCodigoBarraSicoob", "DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob",
     "LblBancoFornSicoob", "SpBCodigoBarraSicoob", "30, 31", true, "ComLedSicoob", "LblCodBarSicoob",
     "SpeedButton31"},
};

const MembroArrecadacao arrecadacoes[] = {
    {"TabBradescoCNAB240", "TabContasTributosComCodigoBarras", "edtCodBarraBradescoCtaTriComCodigoBarra",
     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
      "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
     "edtDataVencimentoCtaTriComCodigoBarra", "edtValorCtaTriComCodigoBarra",
     "rgTipoLayoutBradescoCtaTriComCodigoBarra", "SpeedButton27", "SpeedButton13", false, "ComLed10", nullptr},
    {"TabSantander", "TabContasTributosComCodigoBarrasSantander", "edtCodBarraSantanderCtaTriComCodigoBarra",
     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
      "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
     "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtValorSantanderCtaTriComCodigoBarra",
     "rgTipoLayoutSantanderCtaTriComCodigoBarra", "SpeedButton24", "SpeedButton28", false, "ComLed11", nullptr},
    {"tabBanrisul", "tabBanrisulContasTributosComCodigoBarras", "EdtCodBarraBanrisulCtaTriComCodigoBarra",
     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
      "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
     "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "edtValorBanrisulCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosBanrisul", "SpeedButton39", "btnBanrisulCodBrrasLimpaLinhaDigitavel", true, nullptr,
     nullptr},
    {"tabSofisa", "tabSofisaContasTributosComCodigoBarras", "EdtCodBarraSofisaCtaTriComCodigoBarra",
     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
      "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
     "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "edtValorSofisaCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosSofisa", "btnCodBarraSofisaCtaTriComCodigoBarra", "btnSofisaCodBrrasLimpaLinhaDigitavel",
     true, nullptr, nullptr},
    {"TbSSicoob", "TbSContasTributosComCodigoBarrasSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra",
     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
      "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
     "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "edtValorSicoobCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosSicoob", "SpeedButton30", "SpeedButton32", false, "ComLedCtoSicoob",
     "LblCodBarCtoSicoob"},
};
// clang-format on

} // namespace

std::span<const MembroBoleto> membrosBoleto() {
    return boletos;
}

std::span<const MembroArrecadacao> membrosArrecadacao() {
    return arrecadacoes;
}

const BancoModalidade& MembroBoleto::banco() const {
    return bancoDaPagina(pagina);
}

const BancoModalidade& MembroArrecadacao::banco() const {
    return bancoDaPagina(pagina);
}

const MembroBoleto* membroBoleto(long long banco, const QString& leiaute) {
    const BancoModalidade* b = bancoModalidade(banco, leiaute);
    for (const MembroBoleto& m : boletos)
        if (b && b->nome() == QLatin1String(m.pagina))
            return &m;
    return nullptr;
}

const MembroArrecadacao* membroArrecadacao(long long banco) {
    for (const MembroArrecadacao& m : arrecadacoes)
        if (m.banco().codigo == banco)
            return &m;
    return nullptr;
}

bool condicaoBoleto(const MembroBoleto& m, const QString& forma) {
    const QString condicao = QString::fromLatin1(m.condicao);
    if (m.contem)
        return !forma.isEmpty() && condicao.contains(forma);
    return condicao.split(u',').contains(forma);
}
