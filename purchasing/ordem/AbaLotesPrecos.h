#pragma once

#include "platform/db/Decimal.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class TAbaLotes;
class TF_OrdemCompraDetalhe;

namespace db {
class DataSource;
class Query;
class UpdateSql;
class Value;
} // namespace db

namespace ui {
class CxGrid;
class CxGridBandedTableView;
class CxGridTableView;
} // namespace ui

// The lots tab's price rows of the focused lot, on the page of the weight
// type shown: the price-change mode after a re-login with its column rules,
// the net weight, total and Funrural of a row as it is typed, the checks of
// its save, and the lookups of a live-weight order's row.
class TLotesPrecos : public QObject {
    Q_OBJECT
public:
    TLotesPrecos(TF_OrdemCompraDetalhe& detalhe, TAbaLotes& aba);

    // The tab builds its parts step by step, in the order of its controls.
    void criaConsultas();
    void criaGrade();
    void montaColunas();
    void liga();

    // The prices' grid, on the page of the weight type shown.
    ui::CxGrid* cxGrid1;
    ui::CxGridTableView* cxGrid1DBTableView1;
    ui::CxGridBandedTableView* cxGrid1DBBandedTableView1;

    db::Query* Q_LoteAbatePreco;
    db::DataSource* DS_LoteAbatePreco;
    db::UpdateSql* Upd_LoteAbatePreco;
    db::Query* Q_TotalLoteAbatePreco;
    db::Query* Q_BuscaPeso;
    db::Query* Q_ValorNegociado;
    db::Query* Q_LoteAbatePrecoLiberado;
    db::Query* Q_AtualizaItem;
    db::Query* Q_EspecieGado;
    db::Query* Q_EspecieGadoPauta;

    // The price-change mode after a re-login, and that user's right to
    // adjust unit prices.
    bool login_alteracao_LoteAbatePreco = false;
    bool permite_alterar_precos_lote = false;
    // The focused lot's weighed heads, and the current price row's stored
    // settled heads (quantidade_anterior := LembraQuantidadeAnterior).
    double quantidade_inicial = 0;
    double quantidade_anterior = 0;

    // The focused lot's price rows; nothing without a lot row.
    void AbrePrecosLote();
    // The lot's settled and weighed heads (Q_TotalLoteAbatePreco).
    void AbreCabecasLote(const db::Value& lote);
    // quantidade_inicial := the weighed heads of the rows on show, when they have any.
    void LembraQuantidadeInicial();
    void BloqueiaEdicaoPrecosLote();
    // The row's Funrural column, as the company's parameter says.
    void ExibeColunaFunrural();

    void PageControlPrecosLoteChange();
    void SpeedButton1Click();
    void Q_LoteAbatePrecoBeforePost();
    // Refuses the price row's field at its column: a negative value, or what
    // texto says of its caption.
    [[noreturn]] void recusaValorPreco(const char16_t* campo,
                                       const std::function<QString(const QString&)>& texto = {});
    // The caption of a price column, or the field's name when the grid lacks it.
    QString rotuloPreco(const char16_t* campo) const;
    // The price row being edited had a value or its save refused: leaving
    // the order drops its changes rather than saving them unasked.
    bool precoRecusado() const { return precoRecusado_; }
    void Q_LoteAbatePrecoAfterPost();
    void Q_LoteAbatePrecoAfterScroll();
    // quantidade_anterior := the current price row's stored settled heads.
    void LembraQuantidadeAnterior();
    void cxGrid1DBBandedTableView1CellClick();
    void AtualizaPesoLiquido();
    // The row's Funrural: at the rate the tab shows when the company types
    // it per row, else what the row holds.
    db::Decimal CalculaFunrural();
    // Lookups of a live-weight order's price row (also F3 in the grid).
    void cxGrid1DBBandedTableView1CLASSIFICACAOPropertiesButtonClick();
    void cxGrid1DBBandedTableView1TIPIFICACAOPropertiesButtonClick();
    void cxGrid1DBBandedTableView1DESCRICAOPropertiesButtonClick();
    // The employee right to adjust unit prices, for a user name.
    bool PermiteAlterarPrecosLote(const QString& usuario);
    // Applies the price-change column rules to the current price row.
    void AplicaRegrasColunas(bool relogin);
    // The justification of a unit-price change: true when one was given
    // (and stored for the price row).
    std::function<bool(std::int64_t id_lote_abate_preco)> PedeJustificativa;
    bool temLoteLiberado();
    std::int64_t pesagemItemRecebimento();
    bool compraArroba();
    QString parametroCompraTexto(const char16_t* coluna);

private:
    void criaConsultaPrecos();
    void criaConsultasApoio();
    // The price cells recompute the row as they change.
    void ligaPrecos();
    void ligaPesquisasPreco();
    db::Value pesquisaPreco(const QString& sql);
    void calculaTotalLinha();
    bool comoLida();

    TF_OrdemCompraDetalhe& d_;
    TAbaLotes& aba_;
    bool recalculando_ = false;
    bool transacaoPreco_ = false;
    bool precoRecusado_ = false;
};
