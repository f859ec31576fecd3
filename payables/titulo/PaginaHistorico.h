#pragma once

#include "platform/ui/DBGrid.h"

#include <QObject>
#include <initializer_list>
#include <vector>

class TituloAtual;
class QWidget;

namespace db {
class Query;
} // namespace db

// A page of the title detail that only lists what was recorded of the
// title ("Histórico Cancelamento PagFor", "Hist. Cancelamento Baixa",
// "Histórico Aprovação"): one statement opened by the title's key, one
// read-only grid over it.
class TPaginaHistorico : public QObject {
    Q_OBJECT
public:
    struct Desenho {
        const char* consulta; // the statement's object name
        std::initializer_list<const char*> sql;
        const char* parametro; // the statement's parameter that takes the title's key
        const char* grade;     // the grid's object name
        std::vector<ui::GridColumn> colunas;
        QString moldura = {}; // a frame around the grid, by its caption; empty: none
    };
    TPaginaHistorico(QWidget* aba, TituloAtual& atual, const Desenho& desenho);

    db::Query* Lista;
    // Made the first time the page shows.
    ui::DBGrid* Grade = nullptr;

    // Opens the list of the title; true when it has rows.
    bool Abre();

private:
    void monta(QWidget* aba, const char* grade, const std::vector<ui::GridColumn>& colunas,
               const QString& moldura);

    TituloAtual& atual_;
    const char* parametro_;
};

// The pages as the detail lays them.
TPaginaHistorico* paginaCancelamentoPagFor(QWidget* aba, TituloAtual& atual);
TPaginaHistorico* paginaCancelamentoBaixa(QWidget* aba, TituloAtual& atual);
TPaginaHistorico* paginaAprovacao(QWidget* aba, TituloAtual& atual);
