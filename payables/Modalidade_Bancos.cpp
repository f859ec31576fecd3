/*
 * Looks up the bank pages in the bancosModalidade table, by bank code with layout or by page name.
 * Lookups scan in table order and return a pointer to the entry itself, or null when none fits.
 */
#include "Modalidade_Bancos.h"

// An entry can be tied to "CNAB 240", to any layout but that one, or to none, so one bank code can
// lead to different pages.
bool BancoModalidade::mostra(std::int64_t banco, const QString& leiauteBanco) const {
    if (banco != codigo)
        return false;
    const bool cnab240 = leiauteBanco == u"CNAB 240";
    switch (leiaute) {
    case Leiaute::Cnab240:
        return cnab240;
    case Leiaute::OutroQueCnab240:
        return !cnab240;
    case Leiaute::Qualquer:
        break;
    }
    return true;
}

const BancoModalidade* bancoModalidade(std::int64_t banco, const QString& leiaute) {
    for (const BancoModalidade& b : bancosModalidade())
        if (b.mostra(banco, leiaute))
            return &b;
    return nullptr;
}

const BancoModalidade* bancoModalidade(const QString& pagina) {
    for (const BancoModalidade& b : bancosModalidade())
        if (pagina == QLatin1String(b.pagina))
            return &b;
    return nullptr;
}

QStringList paginasBancos() {
    QStringList nomes;
    for (const BancoModalidade& b : bancosModalidade())
        nomes << b.nome();
    return nomes;
}
