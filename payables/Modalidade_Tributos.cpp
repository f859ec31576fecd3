#include "Modalidade_Tributos.h"

namespace {

// clang-format off
const PaginaTributo paginas[] = {
    {"TabTributoBB", "BB", true, nullptr, nullptr, nullptr},
    {"TabTributoReal", "Real", true, nullptr, nullptr, nullptr},
    {"TabIpvaReal", "IpvaReal", true, nullptr, nullptr, nullptr},
    {"TabTributoUnb", "Unb", false, nullptr, nullptr, nullptr},
    {"TabTributoItau", "Itau", false, "dbtCodigoPagamentoItau", "psqCodigoPagamentoItau", "pnlCodigoPagamento"},
    {"TabIpvaItau", "IpvaItau", true, nullptr, nullptr, nullptr},
    {"TabTributoSantander", "Santander", false, nullptr, nullptr, nullptr},
    {"TabIpvaSantander", "IpvaSantander", true, nullptr, nullptr, nullptr},
    {"TabTributoBradesco", "Bradesco", true, "dbtCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco",
     "pnlCodigoPagamentoBradesco"},
    {"TabIpvaBradeco", "IpvaBradesco", true, nullptr, nullptr, nullptr},
    {"TbSTributoSicoob", "Sicoob", false, "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", nullptr},
    {"tabSofisaTributo", "Sofisa", false, "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", nullptr},
    {"tabBanrisulTributo", "Banrisul", false, "edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento",
     nullptr},
};

const std::pair<const char*, const char*> fgts[] = {
    {"TabDupBancariaBB", "ckPagFGTSBB"},
    {"TabDupBancariaReal", "ckPagFGTSReal"},
    {"TbSContasTributosComCodigoBarrasSicoob", "CkBPgtoFGTSSicoob"},
    {"tabSofisaContasTributosComCodigoBarras", "cxDBCheckBox1"},
    {"tabBanrisulContasTributosComCodigoBarras", "cxDBCheckBox2"},
};
// clang-format on

} // namespace

std::span<const PaginaTributo> paginasTributo() {
    return paginas;
}

QStringList itensContribuinte() {
    return {QStringLiteral("CNPJ"),   QStringLiteral("CPF"),       QStringLiteral("NIT / PIS / PASEP"),
            QStringLiteral("CEI"),    QStringLiteral("NB"),        QStringLiteral("Nº do Título"),
            QStringLiteral("DEBCAD"), QStringLiteral("REFERÊNCIA")};
}

QStringList valoresContribuinte(bool cnpjUm) {
    return {cnpjUm ? QStringLiteral("1") : QStringLiteral("2"),
            cnpjUm ? QStringLiteral("2") : QStringLiteral("1"),
            QStringLiteral("3"),
            QStringLiteral("4"),
            QStringLiteral("6"),
            QStringLiteral("7"),
            QStringLiteral("8"),
            QStringLiteral("9")};
}

std::span<const std::pair<const char*, const char*>> caixasFGTS() {
    return fgts;
}
