#pragma once

#include "framework/C_DetailGrid2.h"
#include "modalidade/ControlesArrecadacao.h"
#include "modalidade/ControlesBoleto.h"
#include "modalidade/PaginaBanrisul.h"
#include "modalidade/PaginaBradesco.h"
#include "modalidade/PaginaBradescoCNAB240.h"
#include "modalidade/PaginaBrasil.h"
#include "modalidade/PaginaCitibank.h"
#include "modalidade/PaginaHSBC.h"
#include "modalidade/PaginaItau.h"
#include "modalidade/PaginaReal.h"
#include "modalidade/PaginaSafra.h"
#include "modalidade/PaginaSantander.h"
#include "modalidade/PaginaSicoob.h"
#include "modalidade/PaginaSofisa.h"
#include "modalidade/PaginaUnibanco.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct MembroArrecadacao;
struct MembroBoleto;

namespace db {
class DataSource;
class Query;
class UpdateSql;
} // namespace db

namespace ui {
class DBButtonGroupBox;
class DBComboBox;
class DBCtrlGrid;
class DBEdit;
class DBMemoBase;
class DBText;
class Edit;
class Label;
class PageControl;
class Panel;
class RadioGroup;
class SpeedButton;
class TabSheet;
} // namespace ui

// The payment-modality dialog's frame: the paying bank at the top and one
// page per paying bank, each with its own sub-pages per family of forms of
// payment. Every data control edits the current row of the modality list the
// dialog is given; the slip field grids edit the dialog's own Q_Grid.
class TCF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // modalidade: the modality list's data source; titulo: the title
    // browser's, for the one selector that edits the title row.
    TCF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner, db::DataSource* modalidade, db::DataSource* titulo);

    db::DataSource* DS_Modalidade;
    db::DataSource* DS_Titulo;

    ui::SpeedButton* B_AtualizaCadForn;
    ui::SpeedButton* B_Leitor;
    ui::Label* Label1;
    ui::DBEdit* DBEdit2;
    ui::SpeedButton* SpeedButton6;
    ui::SpeedButton* SpeedButton7;
    ui::DBText* DBText2;
    ui::PageControl* PageControl1;

    // The bank pages.
    TPaginaBradesco* TabBradesco;
    TPaginaHSBC* TabHSBC;
    TPaginaBrasil* TabBrasil;
    TPaginaReal* TabReal;
    TPaginaUnibanco* TabUnibanco;
    TPaginaCitibank* TabCitibank;
    TPaginaItau* TabItau;
    TPaginaSantander* TabSantander;
    TPaginaBradescoCNAB240* TabBradescoCNAB240;
    TPaginaSicoob* TbSSicoob;
    TPaginaSofisa* tabSofisa;
    TPaginaBanrisul* tabBanrisul;
    TPaginaSafra* tabSafra;
    // The bank pages, one a row of the banks' table, in the order of the tabs.
    const std::vector<TPaginaBanco*>& bancos() const { return bancos_; }

    // The slip pages' bar-code edits and bar-code/typeable-line selectors.
    std::vector<ui::Edit*> EditsCodigoBarra;
    std::vector<ui::RadioGroup*> SeletoresLeiaute;
    // Each slip page's layout selector with the caption of its bar code.
    std::vector<std::pair<ui::RadioGroup*, ui::Label*>> RotulosLeiaute;

    // The decoded slip fields: an in-memory list shown in every slip page's
    // control grid.
    db::Query* Q_Grid;
    db::DataSource* DS_Grid;
    db::UpdateSql* Upd_Grid;
    std::vector<ui::DBCtrlGrid*> GradesBoleto;
    std::vector<ui::DBEdit*> EditsCampoBoleto;
    // The newer banks' lists, each filtered by the paying bank.
    std::vector<db::Query*> ConsultasBanco;

    // Any control of the dialog by its name (nullptr when there is none).
    template <class T> T* controle(const QString& nome) const { return findChild<T*>(nome); }
    // A sub-page by the name a table of pages gives; a missing one is a fault
    // of the build, reported when the dialog is created.
    ui::TabSheet* pagina(const QString& nome) const;

    // The controls of a slip or collection sub-page of the bar-code tables.
    TControlesBoleto& controles(const MembroBoleto& m) const;
    TControlesArrecadacao& controles(const MembroArrecadacao& m) const;

protected:
    // A control a table names, found when the dialog is created; a missing
    // one fails the creation.
    template <class T> T* exige(const char* nome) const;
    // The bank page that holds a sub-page.
    static TPaginaBanco* bancoDe(QWidget* subpagina);
    // The page of this class among the bank pages; a missing one fails the
    // dialog's creation.
    template <class Pagina> Pagina* banco() const;

protected:
    // The dialog's parts, made in this order.
    void criaBancoPagador();
    void criaPaginasBanco(db::DataSource* titulo);
    void criaPaginasCredito();
    void criaFavorecidosNovos();
    void criaPaginasBoleto();
    void legendasColunas();
    // The bar-code pages' bank, type, reader light and clear button, laid
    // above a slip sub-page's code (captioned by the label named
    // rotuloCodigo on the newer banks' pages); then the collection
    // sub-pages' controls.
    void criaLinhasCodigoBarras(QWidget* subpagina, const char* rotuloCodigo);
    void criaControlesCodigoBarras();
    // The forms-of-payment combos of the older banks and the Santander observation.
    void criaControlesFormaLancamento();
    void criaConsultasBanco();
    // The service-type and clearing-house selectors, tax period and reference
    // fields and payee panels that the forms of payment show or hide.
    void criaPaineisFormaLancamento();
    void criaPaineisCreditoAntigos();
    void criaPaineisTributoAntigos();
    void criaPaineisTributoNovos();
    void criaPaineisFavorecidoNovos();
    void criaPaineisCreditoNovos();
    void criaPaineisPix();
    void criaControlesTributo();
    void criaPaineisTributo(QWidget* pagina, const QString& sufixo);
    void criaCamposIpva(QWidget* pagina, const QString& sufixo);

private:
    // The bar-code tables name each sub-page's controls: each is found once
    // here, and a missing one fails the dialog's creation.
    void ligaControlesCodigoBarras();
    std::vector<TPaginaBanco*> bancos_;
    std::vector<TControlesBoleto*> boletos_;
    std::vector<TControlesArrecadacao*> arrecadacoes_;
};

template <class Pagina> Pagina* TCF_Titulo_Pagar_Detalhe_Modalidade::banco() const {
    for (TPaginaBanco* p : bancos_)
        if (p->metaObject() == &Pagina::staticMetaObject)
            return static_cast<Pagina*>(p);
    throw std::logic_error(std::string("A página \"") + Pagina::staticMetaObject.className() +
                           "\" não está na tabela de bancos.");
}

template <class T> T* TCF_Titulo_Pagar_Detalhe_Modalidade::exige(const char* nome) const {
    auto* c = findChild<T*>(QString::fromLatin1(nome));
    if (!c)
        throw std::logic_error(std::string("O controle \"") + nome + "\" não existe.");
    return c;
}
