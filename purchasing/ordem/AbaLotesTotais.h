#pragma once

#include <QObject>
#include <QString>

class TAbaLotes;
class TF_OrdemCompraDetalhe;

namespace db {
class DataSource;
class Query;
class Value;
} // namespace db

namespace ui {
class DBText;
class Label;
class Panel;
} // namespace ui

// The lots tab's totals of the focused lot, as its settlement takes them:
// the gross value and heads, the Funrural at the rate the tab shows, the
// bonuses of the programme, the net value and the commission; and the lot's
// share of its settlements' advances.
class TLotesTotais : public QObject {
    Q_OBJECT
public:
    TLotesTotais(TF_OrdemCompraDetalhe& detalhe, TAbaLotes& aba);

    // The tab builds its parts step by step, in the order of its controls.
    void criaConsultas();
    // The totals' panel and the warning of carcasses without price under it.
    void monta(db::DataSource* source);
    void liga();

    ui::Panel* pnlTotaisLote;
    ui::Label* Label75;
    ui::DBText* DBText15;
    ui::DBText* DBText18;
    ui::Label* Label27;
    ui::Label* lblFunrural;
    // Says when the focused lot has weighed carcasses its prices leave out.
    ui::Label* lblCarcacasSemPreco;
    ui::Label* Label31;
    ui::DBText* DBText20;
    ui::Label* Label21;
    ui::DBText* DBText16;
    ui::Label* Label24;
    ui::DBText* DBText17;
    ui::Label* Label28;
    ui::DBText* DBText21;
    ui::Label* Label29;
    ui::DBText* DBText22;
    ui::Panel* Panel3;
    ui::Label* Label26;
    ui::DBText* DBText19;
    ui::DBText* DBTextValorComissao;

    db::Query* Q_AdiantamentoAcerto;
    db::Query* Q_TotalLAPreco;
    db::DataSource* DS_TotalLAPreco;

    // Reopens the focused lot's totals with the bonuses.
    void AbreTotaisLote();
    // The lot's share of its settlements' advances, and what was read (0 without a row).
    void AbreAdiantamento(const db::Value& lote);
    db::Value adiantamento() const;
    void MostraCarcacasSemPreco(const QString& aviso);
    // What the show arranges on the totals.
    void ExibeBonus(bool programaBonus);
    void ExibeFunrural();
    void atualizaAliquotaFunrural();

private:
    TF_OrdemCompraDetalhe& d_;
    TAbaLotes& aba_;
};
