/*
 * Declares a dialog that edits one row of a list it does not own, together with a payment split
 * that has its own storage. The list's data source enters through the constructor, and the
 * building methods that take a source need it to bind their controls. The split goes through a
 * separate query, update statements and data source, and is shown in a grid that reports its
 * events through callbacks. A change to the split therefore does not travel through the same data
 * source as the rest of the dialog.
 */
#pragma once

#include "framework/C_DetailGrid5.h"
#include "platform/ui/DBGrid.h"

#include <functional>

class QGroupBox;

namespace db {
// Forward declarations are enough for the pointers below, but code that calls members of these
// classes needs their full headers. DBGrid.h is included because a base class must be complete.
class DataSource;
class Query;
class UpdateSql;
} // namespace db

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class CxDBRadioGroup;
class DBText;
class Label;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
} // namespace ui

// The split grid: a data grid that also tells when its current cell leaves a
// column, when it gets the focus, and when F3 is pressed in it.
class TParametroGrid : public ui::DBGrid {
    Q_OBJECT
public:
    // The three callbacks start empty, and calling an empty std::function throws
    // std::bad_function_call.
    explicit TParametroGrid(QWidget* parent = nullptr) : ui::DBGrid(parent) {}
    std::function<void(int column)> onColExit;
    std::function<void()> onEnter;
    std::function<void()> onSearch;

protected:
    // Qt calls this for moves along a column too: going from row 0 to row 1 in column 3 gives two
    // indexes with the same column. With no earlier current cell, previous is invalid and its
    // column() is -1.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Qt also sends this event when the window becomes active again, not just on a click or a tab.
    void focusInEvent(QFocusEvent* event) override;
    // Keys that are not handed on to the base class lose their usual effect, such as moving with
    // the arrows.
    void keyPressEvent(QKeyEvent* event) override;
};

// One company's purchase-order parameters, bound to the list's current row:
// the upper panel of switches and the tabs of payment split, pricing,
// monitoring, cattle receiving and future-market acceptance.
class TCF_ParametroDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // source: the list's data source, whose current row the dialog edits.
    TCF_ParametroDetalhe(QWidget* owner, db::DataSource* source);

    // The class declares no destructor that deletes these raw pointers, so each object needs
    // another owner, such as a Qt parent.
    ui::Panel* Panel1;
    ui::Label* lblEmpresa;
    ui::DBLookupComboBox* DBLookupComboBoxEmpresa;
    ui::Label* lblEspecieTitulo;
    ui::DBLookupComboBox* DBLookupComboBoxEspecieTitulo;
    ui::Label* lblUnidadeCompra;
    ui::DBComboBox* DBComboBoxUnidadeCompra;
    QGroupBox* grbNotasFrete;
    ui::Label* lblCategoriaEntrada;
    ui::DBLookupComboBox* DBLookupComboBoxCategoria;
    ui::Label* lblNaturezaOperacao;
    ui::DBEdit* DBEdit3;
    ui::SpeedButton* SpeedButton12;
    ui::DBText* DBTextNaturezaOperacao;
    ui::DBCheckBox* chkVisualizaCompraTransferencia;
    ui::DBCheckBox* chkUtilizaLiberacaoPreco;
    ui::DBCheckBox* chkProgramaBonus;
    ui::DBCheckBox* chkValidaCadastroAmbiental;
    ui::DBCheckBox* chkInformarComprador;
    ui::DBCheckBox* chkControleDesconto;
    ui::DBCheckBox* chkContaBancariaFavorecido;
    ui::DBCheckBox* chkUtilizaFechamentoPrevisao;
    ui::DBCheckBox* chkVisualizaNegociacaoPesoVivo;
    ui::DBCheckBox* chkNegociacaoPesoVivoLote;
    ui::DBCheckBox* chkSegmentarAcertoVivoDestino;
    ui::DBCheckBox* chkAcertoPorIdadeAnimal;
    ui::DBCheckBox* chkWorkflowTabelaPreco;
    ui::DBCheckBox* chkInformarGuiaRecolhimento;

    ui::PageControl* PageControl1;
    ui::TabSheet* tsFormaPagamento;
    // Coluna numbers its columns from 0, so ColCodigo is 0 and ColPorcentagem is 4; inserting a
    // name in the middle shifts those after it.
    TParametroGrid* DBGrid1;
    ui::Panel* Panel2;
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SpeedButton6;

    ui::TabSheet* tsPrecificacao;
    ui::PageControl* PageControl2;
    ui::TabSheet* tsGeral;
    ui::CxDBRadioGroup* cxDBRadioGroupValidacaoPreco;
    ui::DBRadioGroup* rgDataValidacaoCota;
    ui::DBRadioGroup* rgMetodoValidacaoCota;
    ui::Label* lblNoFechamento;
    ui::DBCheckBox* chkAprovacaoAutomatica;
    ui::DBCheckBox* chkPrecificacaoOrdemCompra;

    ui::TabSheet* tsNicePlanet;
    ui::DBCheckBox* chkUtilizaNicePlanet;
    ui::Label* lblApi;
    ui::DBEdit* DBEditNicePlanetAPI;
    ui::SpeedButton* bNicePlanetApi;
    ui::DBText* DBTextNicePlanetNomeAPI;
    ui::DBCheckBox* chkNotificacaoPropriedadeBloqueada;
    ui::Label* lblAutoTextoPropriedade;
    ui::DBEdit* edtAutoTextoPropriedadeBloqueada;
    ui::SpeedButton* btnAutoTextoPropriedadeBloqueada;
    ui::DBText* DBTextAutoTextoPropriedade;
    ui::Label* lblDestinatarios;
    ui::DBMemo* DBMemoDestinatarios;

    ui::TabSheet* tsRecebimento;
    ui::DBRadioGroup* rgExibicaoAssessor;

    ui::TabSheet* tsMercadoFuturo;
    ui::DBCheckBox* chkAceiteNegociacaoFutura;
    ui::Label* lblAutoTextoAceite;
    ui::DBEdit* edtAutoTextoAceiteFornecedor;
    ui::SpeedButton* btnAutoTextoAceiteFornecedor;
    ui::DBText* DBTextAutoTextoAceite;
    ui::Label* lblUrlCriptografia;
    ui::DBEdit* DBEditUrlCriptografia;
    ui::Label* lblUrlAplicacaoWeb;
    ui::DBEdit* DBEditUrlAplicacaoWeb;
    ui::Label* lblTermoAceite;
    ui::DBMemo* DBMemoTermoAceite;

    db::Query* Q_Empresa;
    db::DataSource* DS_Empresa;
    db::Query* Q_EspecieTitulo;
    db::DataSource* DS_EspecieTitulo;
    db::Query* Q_Categoria;
    db::DataSource* DS_Categoria;
    db::Query* Q_Pagamento;
    db::UpdateSql* UpdateSQL1;
    db::DataSource* DS_Pagamento;
    // Unlike the queries above, this one has no data source beside it.
    db::Query* Q_Porcentagem;

    // The split grid's columns.
    enum Coluna { ColCodigo, ColFormaPagamento, ColEspecie, ColDias, ColPorcentagem };

private:
    // The upper panel, then each tab in its tab order.
    void montaPainelSuperior(db::DataSource* source);
    void montaNotasFrete(db::DataSource* source);
    void montaChaves(db::DataSource* source);
    // Takes no source, unlike the other tab builders, because the split has DS_Pagamento.
    void montaFormaPagamento();
    void montaPrecificacao(db::DataSource* source);
    void montaNicePlanet(db::DataSource* source);
    void montaRecebimento(db::DataSource* source);
    void montaMercadoFuturo(db::DataSource* source);
    // The look-up lists and the split's statements.
    void criaListas();
    void criaPagamento();
};
