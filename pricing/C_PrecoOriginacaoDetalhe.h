#pragma once

#include "framework/C_DetailGrid5.h"

#include <array>
#include <memory>

class QGroupBox;

namespace db {
class DataSource;
class Query;
class UpdateSql;
} // namespace db

namespace report {
class DataField;
class Image;
class Label;
class Report;
} // namespace report

namespace ui {
class CxDBDateEdit;
class CxGrid;
class CxGridBandedTableView;
class DBCheckBox;
class DBEdit;
class DBMemo;
class DBSpinEdit;
class DBText;
class Label;
class Panel;
class SpeedButton;
} // namespace ui

// One origination price table: the header bound to the list's row, the
// due-day bands, the prices per species and the close and end actions.
class TCF_PrecoOriginacaoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // source: the list's data source, whose current row the header shows.
    TCF_PrecoOriginacaoDetalhe(QWidget* owner, db::DataSource* source);
    ~TCF_PrecoOriginacaoDetalhe() override;

    ui::SpeedButton* b_Fechar;
    ui::SpeedButton* b_Encerrar;

    ui::Panel* pnlTopo;
    ui::Label* lblCodigo;
    ui::DBText* DBTextCodigo;
    ui::Label* lblDescricao;
    ui::DBEdit* DBEditDescricao;
    ui::Label* lblVigencia;
    ui::CxDBDateEdit* cxDBDateEditVigenciaInicial;
    ui::Label* lblVigenciaA;
    ui::CxDBDateEdit* cxDBDateEdit1;
    ui::Panel* pnlSituacao;
    ui::DBText* txtSituacao;
    ui::DBText* DBTextUsuarioAprovacao;
    QGroupBox* grbReprovado;
    ui::DBMemo* DBMemo1;
    ui::Panel* pnlFaixas;
    ui::DBCheckBox* DBCheckBoxPrecosFaixaVencimento;
    ui::Label* lblFaixas;
    ui::DBSpinEdit* DBAdvSpinEdit1;
    ui::Label* lblPrazos;
    ui::DBEdit* DBEditPrazo1;
    ui::DBEdit* DBEditPrazo2;
    ui::DBEdit* DBEditPrazo3;
    ui::DBEdit* DBEditPrazo4;
    ui::DBEdit* DBEditPrazo5;
    ui::Label* lblDias;

    ui::Panel* pnlClient;
    ui::CxGrid* cxGrid1;
    ui::CxGridBandedTableView* cxGrid1DBBandedTableView2;
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SpeedButton6;

    db::Query* Q_ItemPreco;
    db::UpdateSql* UpdateSQLItemPreco;
    db::DataSource* DS_ItemPreco;
    db::Query* Q_ParametroOrdemCompra;
    db::Query* QFechamento;
    db::Query* QEncerramento;
    db::Query* QRelatorio;

    // The PDF of the table over QRelatorio: base prices, or prices per
    // due-day band.
    report::Report* ppRelatorio;
    report::Report* ppRelatorioPrazo;
    // Each layout's logo and footer user.
    report::Image* ppImageLogo;
    report::Image* ppImageLogoPrazo;
    report::Label* ppLabelUsuario;
    report::Label* ppLabelUsuarioPrazo;
    // Heading and value of band N of ppRelatorioPrazo, from 1.
    report::Label* ppLabelPrazo(int n) const { return labelsPrazo_.at(static_cast<std::size_t>(n - 1)); }
    report::DataField* ppDBTextPrazo(int n) const {
        return valoresPrazo_.at(static_cast<std::size_t>(n - 1));
    }
    // The tolerance of ppRelatorioPrazo, which follows the last band printed.
    report::Label* ppLabelToleranciaPrazo;
    report::DataField* ppDBTextToleranciaPrazo;

    // Band edit N and grid column N of the due-day bands, from 1.
    ui::DBEdit* editPrazo(int n) const { return prazos_.at(static_cast<std::size_t>(n - 1)); }
    static int colunaPrazo(int n) { return ColValorPrazo01 + n - 1; }

    // The item grid's columns and bands.
    enum Coluna {
        ColEspecie,
        ColDescricao,
        ColUnidade,
        ColValor,
        ColValorPrazo01,
        ColTolerancia = ColValorPrazo01 + 5,
    };
    enum Banda { BandaItem, BandaPrazos, BandaTolerancia };

private:
    // The header, the items and their columns, the statements.
    void montaCabecalho(db::DataSource* source);
    void montaSituacao();
    void montaFaixas(db::DataSource* source);
    void ligaCabecalho(db::DataSource* source);
    void montaItens();
    void montaColunasItens();
    void criaConsultas();
    void montaRelatorios();

    std::array<ui::DBEdit*, 5> prazos_;
    std::unique_ptr<report::Report> relatorio_, relatorioPrazo_;
    std::array<report::Label*, 5> labelsPrazo_{};
    std::array<report::DataField*, 5> valoresPrazo_{};
};
