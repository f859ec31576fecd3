#pragma once

#include "ControlesArrecadacao.h"
#include "ControlesBoleto.h"
#include "platform/ui/ListBox.h"

#include <QString>

namespace ui {
class PageControl;
}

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

protected:
    // Adds a sub-page named nome as the last tab.
    ui::TabSheet* subpagina(const QString& nome, const QString& titulo);
};
