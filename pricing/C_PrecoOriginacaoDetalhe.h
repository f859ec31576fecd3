#pragma once

#include "framework/C_DetailGrid5.h"

#include <array>

class QGroupBox;

namespace db {
class DataSource;
class Query;
class UpdateSql;
} // namespace db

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
    // Where lblDias stands when every band edit it follows is shown.
    static constexpr int LeftDias = 294;

private:
    std::array<ui::DBEdit*, 5> prazos_;
};
