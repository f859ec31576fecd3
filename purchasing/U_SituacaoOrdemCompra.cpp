/*
 * Keeps the fixed table of order states and finds a state by its code. DescricaoSituacao asks
 * SituacaoOrdemCompra, which scans the table in order.
 */
#include "U_SituacaoOrdemCompra.h"

#include <array>

std::span<const TSituacaoOrdemCompra> SituacoesOrdemCompra() {
    // Built at the first call and kept until the program ends, so the span and the pointers handed
    // out stay valid.
    static const std::array<TSituacaoOrdemCompra, 6> situacoes = {{
        {"PE", QStringLiteral("Pendente"), QStringLiteral("Pendentes"), QColor(0x00, 0x00, 0x00)},
        {"FE", QStringLiteral("Fechada"), QStringLiteral("Fechadas"), QColor(0xFF, 0x00, 0x00)},
        {"AP", QStringLiteral("Aprovada"), QStringLiteral("Aprovadas"), QColor(0x00, 0x00, 0xFF)},
        {"RE", QStringLiteral("Recebida"), QStringLiteral("Recebidas"), QColor(0x00, 0x80, 0x00)},
        {"AC", QStringLiteral("Calculada"), QStringLiteral("Calculadas"), QColor(0x80, 0x00, 0x80)},
        {"CA", QStringLiteral("Cancelada"), QStringLiteral("Canceladas"), QColor(0xFF, 0x00, 0xFF)},
    }};
    return situacoes;
}

const TSituacaoOrdemCompra* SituacaoOrdemCompra(const QString& codigo) {
    // The match is exact: "PE" is found, "pe" is not.
    for (const TSituacaoOrdemCompra& s : SituacoesOrdemCompra())
        if (codigo == QLatin1String(s.codigo))
            return &s;
    return nullptr;
}

QString DescricaoSituacao(const QString& codigo) {
    const TSituacaoOrdemCompra* s = SituacaoOrdemCompra(codigo);
    return s ? s->texto : QString();
}
