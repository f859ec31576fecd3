/*
 * Builds the title detail's history pages from a description: one query, its key parameter, and
 * the grid's columns with an optional frame. The query is made in the constructor, while the grid
 * waits until the page first shows, so Abre can fill the list before there is a grid. Three
 * factory functions supply the descriptions, and each SQL statement must name its parameter
 * exactly as its description does.
 */
#include "PaginaHistorico.h"
#include "Montagem.h"
#include "TituloAtual.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QGroupBox>
#include <QVBoxLayout>

TPaginaHistorico::TPaginaHistorico(QWidget* aba, TituloAtual& atual, const Desenho& desenho)
    : QObject(aba), atual_(atual), parametro_(desenho.parametro) {
    Lista = titulo::consulta(this, desenho.consulta, desenho.sql);
    // The lambda copies what it needs, because desenho is a temporary of the factory's call and is
    // gone when the page first shows. The SQL list is read above, at once, since an
    // initializer_list's array lives no longer than that call. grade is copied only as a pointer,
    // so it must point to text that outlives the page, such as a literal.
    titulo::montaAoMostrar(aba, [this, aba, grade = desenho.grade, colunas = desenho.colunas,
                                 moldura = desenho.moldura] { monta(aba, grade, colunas, moldura); });
}

void TPaginaHistorico::monta(QWidget* aba, const char* grade, const std::vector<ui::GridColumn>& colunas,
                             const QString& moldura) {
    QWidget* dono = aba;
    if (!moldura.isEmpty())
        dono = new QGroupBox(moldura, aba);
    Grade = titulo::grade(dono, grade, new db::DataSource(Lista, this), colunas);
    if (dono != aba) {
        (new QVBoxLayout(dono))->addWidget(Grade);
        (new QVBoxLayout(aba))->addWidget(dono);
    } else {
        (new QVBoxLayout(aba))->addWidget(Grade);
    }
}

bool TPaginaHistorico::Abre() {
    // Takes the key from the current title at the time of the call, so it has to be called again
    // when the title changes.
    titulo::abre(Lista, parametro_, atual_.titulo().field(u"SEQUENCIAL_TITULO_PAGAR").value());
    return !Lista->isEmpty();
}

// RETORNO comes out null for a code other than E, O, R and F, as the CASE has no ELSE. The left
// joins keep a cancellation that has no matching payment or modality.
TPaginaHistorico* paginaCancelamentoPagFor(QWidget* aba, TituloAtual& atual) {
    return new TPaginaHistorico(
        aba, atual,
        {"Q_HistoricoCancelamentoPagFor",
         {"SELECT /*PRG #4044*/ h.sequencial_pagamento, pe.numero_pagamento, pe.data_pagamento,",
          "       m.modalidade_pagamento,",
          "       CASE h.retorno WHEN 'E' THEN 'Enviado' WHEN 'O' THEN 'OK' WHEN 'R' THEN 'Rejeitado'",
          "                      WHEN 'F' THEN 'Finalizado' END retorno,",
          "       h.data_baixa, h.usuario_cancelamento, h.data_cancelamento",
          "  FROM vorta_fin.historico_cancelamento_pagfor h",
          "  LEFT JOIN vorta_fin.pagamento_eletronico pe ON pe.sequencial_pagamento = h.sequencial_pagamento",
          "  LEFT JOIN vorta_fin.titulo_pagar_modalidade m",
          "         ON m.id_titulo_pagar_modalidade = h.id_titulo_pagar_modalidade",
          " WHERE h.sequencial_titulo_pagar = :sequencial_titulo_pagar",
          " ORDER BY h.data_cancelamento DESC"},
         "sequencial_titulo_pagar",
         "DBGrid_CancelamentoPagFor",
         {{"SEQUENCIAL_PAGAMENTO", "Chave"},
          {"NUMERO_PAGAMENTO", "Número Pagamento"},
          {"DATA_PAGAMENTO", "Data Pagamento"},
          {"MODALIDADE_PAGAMENTO", "Modalidade"},
          {"RETORNO", "Retorno"},
          {"DATA_BAIXA", "Data Baixa"},
          {"USUARIO_CANCELAMENTO", "Usuário"},
          {"DATA_CANCELAMENTO", "Data"}},
         QStringLiteral("Cancelamento")});
}

TPaginaHistorico* paginaCancelamentoBaixa(QWidget* aba, TituloAtual& atual) {
    auto* p = new TPaginaHistorico(
        aba, atual,
        {"Q_HistoricoCancelamento",
         {"SELECT /*PRG #4044*/ h.data_criacao, h.usuario, h.data, h.valor",
          "  FROM vorta_fin.historico_cancelamento_liquida h",
          " WHERE h.tipo = 'P' AND h.id_documento = :sequencial_titulo", " ORDER BY h.data_criacao DESC"},
         "sequencial_titulo",
         "DBGrid_HistoricoCancelamento",
         {{"DATA_CRIACAO", "Cancelamento"}, {"USUARIO", "Usuário"}, {"DATA", "Baixa"}, {"VALOR", "Valor"}}});
    // Setting the callback after construction is early enough, as the constructor makes the query
    // but doesn't open it.
    p->Lista->afterOpen = [](db::Query& q) {
        q.fieldOptions(u"VALOR").displayFormat = QStringLiteral("##,###,##0.00");
    };
    return p;
}

// The creation row carries ordem 1 and the approvals ordem 2, so creation comes first whatever the
// dates, and the approvals follow by id. The union's column names come from its first branch, and
// the grid binds to those names.
TPaginaHistorico* paginaAprovacao(QWidget* aba, TituloAtual& atual) {
    return new TPaginaHistorico(
        aba, atual,
        {"Q_HistoricoAprovacao",
         {"SELECT /*PRG #4044*/ x.tipo, x.descricao, x.usuario, x.data FROM (",
          "  SELECT 'C' tipo, 'Criação' descricao, t.usuario_criacao usuario, t.data_criacao data, 1 ordem,",
          "         0 id_titulo_pagar_aprovacao",
          "    FROM vorta_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = :sequencial_titulo_pagar",
          "  UNION ALL", "  SELECT a.tipo, CASE a.tipo WHEN 'V' THEN 'Visto' WHEN 'A' THEN 'Aprovação'",
          "                 WHEN 'R' THEN 'Redirecionada' WHEN 'N' THEN 'Não Aprovado' ELSE 'Pendente' END,",
          "         a.usuario, a.data, 2, a.id_titulo_pagar_aprovacao",
          "    FROM vorta_fin.titulo_pagar_aprovacao a",
          "   WHERE a.sequencial_titulo_pagar = :sequencial_titulo_pagar) x",
          " ORDER BY x.ordem, x.id_titulo_pagar_aprovacao, x.data"},
         "sequencial_titulo_pagar",
         "DBGrid_HistoricoAprovacao",
         {{"DESCRICAO", "Tipo"}, {"USUARIO", "Usuário"}, {"DATA", "Data"}}});
}
