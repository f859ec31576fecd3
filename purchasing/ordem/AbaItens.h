#pragma once

#include "platform/db/Decimal.h"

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
class DBText;
class Label;
class Panel;
class SpeedButton;
} // namespace ui

// What the checks of an item's save share: whether the row is new or changes
// its species, and the assessor's commission type (the first check reads it).
struct TItemEmGravacao {
    bool novo = false;
    bool especieMudou = false;
    std::int64_t tipoComissao = 0;
    bool utilizaComissao = false;
};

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
    // The order's heads and value, under the items.
    ui::DBText* DBTextCabecas;
    ui::DBText* DBTextValorTotal;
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
    db::Decimal aliquotaComissaoEspecie(std::int64_t tipo, std::int64_t especie);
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
    // Runs VerificacoesItem in order on the item being saved.
    void Q_Item_Ordem_Compra_GadoBeforePost();
    // The current item row as its save sees it.
    TItemEmGravacao ItemEmGravacao();
    // The checks of the item's save, in the order they run.
    void LeComissaoDoAssessor(TItemEmGravacao& g);
    // Breed, species, heads, weight and price given; heads above zero, weight
    // and price not below it.
    void ExigeCamposDoItem(TItemEmGravacao& g);
    void ExigeRacaEEspecieCadastradas(TItemEmGravacao& g);
    // A new item, or one changing its species, takes a species the order's
    // other items do not have.
    void RecusaEspecieRepetida(TItemEmGravacao& g);
    // The breed key of the typed breed code.
    void PreencheRaca(TItemEmGravacao& g);
    // The tariff of the order's state for the species, when there is one.
    void PreenchePauta(TItemEmGravacao& g);
    // The price's situation against the origination table (or the order's
    // negotiated prices) or against the day's quota and its releases.
    void ClassificaPreco(TItemEmGravacao& g);
    // Under discount control: the species' discount tables linked to the
    // order, those of a species left unlinked.
    void VinculaTabelasDesconto(TItemEmGravacao& g);
    // The justification the item dialog asks for, except while invoicing is
    // released.
    void ExigeJustificativa(TItemEmGravacao& g);
    void ExigeClassificacaoPesagem(TItemEmGravacao& g);
    // The commission rate of the species, when the assessor's type uses one
    // and none was typed.
    void PreencheAliquotaComissao(TItemEmGravacao& g);
    using Verificacao = void (TAbaItens::*)(TItemEmGravacao&);
    static const Verificacao VerificacoesItem[11];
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
    void ligaConsultaItens();
    void ligaGradeItens();
    void ligaPrecosNegociados();
    void ligaPrecosNegociadosPagina();
    void criaValorComissao();

    TF_OrdemCompraDetalhe& d_;
};
