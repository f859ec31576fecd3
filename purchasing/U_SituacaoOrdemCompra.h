#pragma once

#include <QColor>
#include <QString>
#include <span>

// The states of a purchase order (SITUACAO): the text the screens write into
// the row after an action, the calendar legend's plural caption and the
// colour of the order's item on the calendar.
struct TSituacaoOrdemCompra {
    const char* codigo;
    QString texto;
    QString legenda;
    QColor cor;
};

inline const QString SituacaoPendente = QStringLiteral("PE");
inline const QString SituacaoFechada = QStringLiteral("FE");
inline const QString SituacaoAprovada = QStringLiteral("AP");
inline const QString SituacaoRecebida = QStringLiteral("RE");
inline const QString SituacaoCalculada = QStringLiteral("AC");
inline const QString SituacaoCancelada = QStringLiteral("CA");

// Every state, in the legend's order.
std::span<const TSituacaoOrdemCompra> SituacoesOrdemCompra();
// The state of the code; null for a code that is no state.
const TSituacaoOrdemCompra* SituacaoOrdemCompra(const QString& codigo);
// The state's text ("Pendente" ...); empty for a code that is no state.
QString DescricaoSituacao(const QString& codigo);
