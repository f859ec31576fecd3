#pragma once

#include <array>

class LuzLeitor;
struct MembroArrecadacao;
namespace ui {
class DBDateEdit;
class DBEdit;
class Label;
class RadioGroup;
class SpeedButton;
} // namespace ui

// The controls of a "Contas e Tributos com Código de Barras" sub-page: the
// bar code, the typeable line's four blocks, the due date and amount decoded
// from them, and the reader's light.
struct TControlesArrecadacao {
    const MembroArrecadacao* membro = nullptr; // nullptr: no collection sub-page
    ui::DBEdit* codigo = nullptr;
    std::array<ui::DBEdit*, 4> blocos{};
    ui::DBDateEdit* vencimento = nullptr;
    ui::DBEdit* valor = nullptr;
    ui::RadioGroup* leiaute = nullptr;
    ui::SpeedButton* limpaCodigo = nullptr;
    ui::SpeedButton* limpaBlocos = nullptr;
    LuzLeitor* luz = nullptr;       // nullptr: the page has no light
    ui::Label* rotuloLuz = nullptr; // nullptr: the light alone
};
