#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

class TF_OrdemCompraDetalhe;
struct TComissaoEspecie;

namespace db {
class DataSource;
class Query;
class UpdateSql;
class Value;
} // namespace db

namespace ui {
class CxGrid;
class CxGridTableView;
class DBEdit;
class DBGrid;
class Label;
class Panel;
class SpeedButton;
} // namespace ui

// The order's items and negotiated prices: the "&Itens" and "Preços
// Negociados" pages of the order detail, the item list and its rules, the
// price situation against the quota or the origination price table, the
// order's totals and taxes, the assessor's commission and the discount-table
// links of the items' species.
class TAbaItens : public QObject {
    Q_OBJECT
public:
    explicit TAbaItens(TF_OrdemCompraDetalhe& detalhe);

    // "Preços Negociados"
    ui::Panel* pnlPrecoNegociadoDiasPrazo;
    ui::DBEdit* DBEdit5;
    ui::CxGrid* cxGridPrecoNegociado;
    ui::CxGridTableView* cxGridDBTableView1;
    ui::SpeedButton* cxButtonAlteraPrecoNegociado;

    // "&Itens"
    ui::DBGrid* DBGrid13;
    ui::SpeedButton* SpeedButton6;
    ui::SpeedButton* SpeedButton11;
    ui::SpeedButton* SpeedButton13;
    // The order's commission value is typed when the assessor's type is a
    // fixed value (digita_comissao).
    ui::Label* lb_Comissao;
    ui::DBEdit* DBE_Comissao;

    db::Query* Q_Item_Ordem_Compra_Gado;
    db::DataSource* DS_Item_Ordem_Compra_Gado;
    db::UpdateSql* Upd_Item_Ordem_Compra;
    db::Query* QNegociacaoEspecie;
    db::DataSource* DS_NegociacaoEspecie;
    db::UpdateSql* UpdNegociacaoEspecie;
    db::Query* QPrecoOriginacao;
    db::DataSource* DS_PrecoOriginacao;

    void ComissaoEspecie(const QString& assessor, TComissaoEspecie& comissao);
    double aliquotaComissaoEspecie(std::int64_t tipo, std::int64_t especie);
    void CalculaTotais();
    // Inside an item's save or delete: the order's totals and instalments
    // follow the item in the same transaction, the order row written with it.
    void GravaTotaisDaOrdem();
    // After that transaction: committed, the order row is saved and edited
    // again; failed, the row goes back to what the database holds.
    void ConfirmaTotaisDaOrdem(bool gravou);
    bool AgruparPorIdade();
    void DigitaValorComissao();
    void HabilitaValorComissao(bool habilita);
    void AtualizaComissaoItens();
    void AtualizaPautaItens();
    void InsereTabelaDescontoEspecie(const db::Value& ordem, const db::Value& especie,
                                     const db::Value& empresa);
    void RemoveTabelaDescontoEspecie(const db::Value& item, const db::Value& ordem, const db::Value& especie,
                                     const db::Value& empresa);
    // Over the lot-price list: aborts, leaving every item 'A', when a lot
    // price breaks the quota or its release.
    void ValidaCotaLiberacaoFaturamento();
    void AtualizaSituacaoItens(const QString& situacao);
    void Q_Item_Ordem_Compra_GadoBeforePost();
    void Q_Item_Ordem_Compra_GadoBeforeDelete();
    void SpeedButton6Click();
    void SpeedButton11Click();
    void SpeedButton13Click();
    void AbrePrecosNegociados();
    void QNegociacaoEspecieBeforePost();
    void cxButtonAlteraPrecoNegociadoClick();

private:
    void monta();
    // The items' statements, events and buttons.
    void ligaItens();

    TF_OrdemCompraDetalhe& d_;
};
