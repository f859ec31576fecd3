#pragma once

#include "ControlesArrecadacao.h"
#include "ControlesBoleto.h"
#include "platform/ui/ListBox.h"

#include <QString>

namespace ui {
class CxDBCheckBox;
class DBComboBox;
class DBLookupComboBox;
class DBEdit;
class PageControl;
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

protected:
    // Adds a sub-page named nome as the last tab.
    ui::TabSheet* subpagina(const QString& nome, const QString& titulo);
};
