#pragma once

#include "ControlesArrecadacao.h"
#include "ControlesBoleto.h"
#include "ModalidadeAtual.h"
#include "platform/ui/ListBox.h"

#include <QString>
#include <initializer_list>
#include <vector>

class QKeyEvent;
namespace db {
class DataSource;
}
// The controls the bank pages hold.
namespace ui {
class CxDBCheckBox;
class DBButtonGroupBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBMemoBase;
class DBText;
class Label;
class PageControl;
class Panel;
class SpeedButton;
} // namespace ui

// A paying bank's page of the payment-modality dialog: its sub-pages per
// family of forms of payment, and the bar-code controls of its slip and
// collection sub-pages as the dialog lays them (empty where the bank has none).
class TPaginaBanco : public ui::TabSheet {
    Q_OBJECT
public:
    TPaginaBanco(ui::PageControl* paginas, const QString& titulo, const QString& nome,
                 const QString& controle);

    ui::PageControl* const Subpaginas;
    TControlesBoleto Boleto;
    TControlesArrecadacao Arrecadacao;
    // The form of payment above the sub-pages: the older banks' fixed list,
    // the newer banks' list of the paying bank.
    ui::DBComboBox* FormaLancamento = nullptr;
    ui::DBLookupComboBox* ModalidadePagamento = nullptr;
    // The tax sub-page's social-security payment code and its lookup.
    ui::DBEdit* CodigoPagamento = nullptr;
    ui::SpeedButton* PesquisaCodigoPagamento = nullptr;
    // "Pagamento de FGTS" of a slip or collection sub-page.
    ui::CxDBCheckBox* PagamentoFGTS = nullptr;
    // The credit sub-page's payee bank and its lookup, checked by the page's rule.
    ui::DBEdit* BancoCredito = nullptr;
    ui::SpeedButton* PesquisaBancoCredito = nullptr;
    RegraBancoCredito RegraCredito = RegraBancoCredito::Estrita;
    // The "Cadastrar Bancos" buttons of its sub-pages.
    std::vector<ui::SpeedButton*> CadastrosBanco;
    // The PIX key's type selector and the key a save checks (nullptr: the
    // page takes no key of its own).
    ui::DBButtonGroupBox* TipoChavePix = nullptr;
    ui::DBMemoBase* MemoChavePix = nullptr;

    // Wires the page's controls to its handlers and the dialog's shared
    // rules; the dialog calls it once, when every control is made.
    virtual void liga(ModalidadeAtual& dialogo);
    // The bar-code reader was opened or closed: a page whose light has a
    // status text tells it.
    virtual void leitorMudou(bool aceso);

protected:
    // Adds a sub-page named nome as the last tab.
    ui::TabSheet* subpagina(const QString& nome, const QString& titulo);
    ModalidadeAtual& dialogo() const;
    // A reader light's status text.
    static void legendaLeitor(ui::Label* rotulo, bool aceso);
    // Shows only one of a page control's sub-pages, and makes it current.
    static void somente(ui::PageControl* paginas, ui::TabSheet* mostra,
                        std::initializer_list<ui::TabSheet*> todas);
    // A page's radio groups shown in the regular font.
    static void fonteNormal(std::initializer_list<QWidget*> grupos);

    // The shared rules run with this page's slip, collection and tax controls.
    void saidaCodigo();
    void saidaTipo();
    // The bar-code caption follows the layout chosen; the field grid is reloaded.
    void leiauteBoleto();
    void saidaArrecadacao();
    void saidaBloco1();
    // One bar code or four blocks.
    void leiauteArrecadacao();
    // F3 in the payment-code edit: its lookup always, or only while shown.
    void teclaCodigoPagamento(bool sempre);

private:
    ModalidadeAtual* dialogo_ = nullptr;
};
