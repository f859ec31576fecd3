/*
 * Flattens the tax pages and FGTS pairs held in each bank's entry into single lists, and supplies
 * the taxpayer-type captions with their matching codes.
 */
#include "Modalidade_Tributos.h"
#include "Modalidade_Bancos.h"

std::vector<PaginaTributo> paginasTributo() {
    std::vector<PaginaTributo> out;
    for (const BancoModalidade& b : bancosModalidade())
        out.insert(out.end(), b.tributos.begin(), b.tributos.end());
    return out;
}

// A bank with a null first name is skipped, so positions here don't line up with the bank list.
std::vector<std::pair<const char*, const char*>> caixasFGTS() {
    std::vector<std::pair<const char*, const char*>> out;
    for (const BancoModalidade& b : bancosModalidade())
        if (b.fgts.first)
            out.push_back(b.fgts);
    return out;
}

QStringList itensContribuinte() {
    return {QStringLiteral("CNPJ"),   QStringLiteral("CPF"),       QStringLiteral("NIT / PIS / PASEP"),
            QStringLiteral("CEI"),    QStringLiteral("NB"),        QStringLiteral("Nº do Título"),
            QStringLiteral("DEBCAD"), QStringLiteral("REFERÊNCIA")};
}

// Pairs by index with itensContribuinte, so both must change together; cnpjUm swaps just the first
// two codes: CPF, index 1, gives "2" when true, "1" when false.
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
