#pragma once

#include <cstdint>

class QWidget;
class TF_OrdemCompraDetalhe;
class TOrdemCompraRegras;
namespace ui {
class TabSheet;
}

// F_OrdemCompraDetalhe over a calendar of its own, both owned by the owner,
// for opening the detail's dialogs without the calendar on screen.
TF_OrdemCompraDetalhe* DetalheParaDialogos(QWidget* owner);

// The same on one of the first company's orders, as the calendar's change
// leaves it: the order row in edit, its items and slaughter lots read.
TF_OrdemCompraDetalhe* DetalheNaOrdem(QWidget* owner, std::int64_t ordem);

// How the calendar opens the form on its current order.
enum class TOperacaoDetalhe { Novo, Altera, Exclui };

// Creates the form into F_OrdemCompraDetalhe, runs the new, change or delete
// (with its question) of the record dialog on the calendar's order row and
// releases the form, also when the operation fails.
void AbreOrdemCompraDetalhe(TOrdemCompraRegras& calendario, TOperacaoDetalhe operacao);

// Bound to TF_OrdemCompraDetalhe::tabIsVisible for tests and the calendar.
bool AbaVisivel(const ui::TabSheet* aba);
