#pragma once

#include "platform/db/Decimal.h"

#include <QObject>
#include <QString>

class TituloAtual;
class QWidget;

namespace db {
class DataSource;
class Query;
class Value;
} // namespace db

namespace ui {
class DBGrid;
class DBText;
class Label;
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
} // namespace ui

// The title detail's "Histórico Pagamento" page: every settlement of the
// title, the summary of its amounts in each currency and the printout. The
// modality list reads the settlements without a modality through it.
class TPaginaHistoricoPagamento : public QObject {
    Q_OBJECT
public:
    // "fonte" is the title row's data source, which the summary's figures show.
    TPaginaHistoricoPagamento(QWidget* aba, TituloAtual& atual, db::DataSource* fonte);

    db::Query* Q_Baixa;
    db::DataSource* DSQ_Baixa;
    db::Query* Q_ConfigVorta;
    db::Query* Q_Resumo;
    db::DataSource* DS_Resumo;
    db::Query* Q_Cifras;
    // Made the first time the page shows.
    ui::DBGrid* DBGrid1 = nullptr;
    ui::PopupMenu* PopupMenu5;
    ui::MenuItem* MenuItem6;
    ui::SpeedButton* b_imprimir;
    ui::Panel* Panel3;
    ui::Panel* pnlLegenda;
    ui::Panel* pnlNacional;
    ui::Panel* pnlCotacao;
    ui::Panel* pnlEstrangeira;
    ui::Label* lbMoedaNacional;
    ui::Label* lbCotacao;
    ui::Label* lbMoedaEstrangeira;
    ui::Label* Label_Original;
    ui::Label* Label_Atualizado;
    ui::Label* LbNacional;
    ui::Label* LbEstrangeira1;
    ui::Label* LbEstrangeira2;
    ui::Label* Label42;
    ui::DBText* txtOriginalN;
    ui::DBText* txtAtualizadoN;
    ui::DBText* txtLiquidadoN;
    ui::DBText* txtLiquidado1N;
    ui::DBText* txtLiquidado2N;
    ui::Label* txtAbertoN;
    ui::DBText* txtOriginalC;
    ui::DBText* txtAtualizadoC;
    ui::DBText* txtAbertoC;
    ui::DBText* txtOriginalE;
    ui::DBText* txtAtualizadoE;
    ui::DBText* txtLiquidadoE;
    ui::DBText* txtLiquidado1E;
    ui::DBText* txtLiquidado2E;
    ui::DBText* txtAbertoE;

    // The settlements as designed, read again for the title; the open amount below them.
    void CarregaBaixas();
    // The settled gross amount not tied to a payment modality. It leaves the
    // list filtered: its caller loads it again.
    db::Decimal SomaBaixasSemModalidade();
    // The summary in each currency of the title's settlements.
    void AbreResumo(const db::Value& chave);
    QString BuscaCifraMoeda(const db::Value& indice);
    // The quotation and foreign columns only for a title not in the national currency.
    void PaineisMoeda();
    // The summary's captions, rebuilt from their base texts at every show.
    void LegendasMoeda();
    // Entering the page: the currency columns and the foreign symbol.
    void Mostra();
    // The captions as designed, when the dialog closes.
    void RestauraLegendas();
    void b_imprimirClick();

private:
    void consultas();
    void monta(db::DataSource* fonte);
    void montaGrade();
    void montaResumo(db::DataSource* fonte);
    void liga();
    void reabreBaixas(const QString& filtro);

    QWidget* aba_;
    TituloAtual& atual_;
    // The settlements' statement as designed, set back before every read.
    QString sql_baixa;
};
