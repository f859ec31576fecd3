#pragma once

class LuzLeitor;
struct MembroBoleto;
namespace ui {
class DBEdit;
class Edit;
class Label;
class RadioGroup;
class SpeedButton;
} // namespace ui

// The controls of a bank-slip sub-page: the bar code or typeable line, the
// bar-code type, the slip's bank and the reader's light.
struct TControlesBoleto {
    const MembroBoleto* membro = nullptr; // its row of the bar-code tables; nullptr: no slip sub-page
    ui::Edit* codigo = nullptr;
    ui::RadioGroup* leiaute = nullptr;
    ui::Label* rotuloLeiaute = nullptr; // the bar code's caption, naming the layout chosen
    ui::DBEdit* tipo = nullptr;
    ui::SpeedButton* pesquisaTipo = nullptr;
    ui::Label* rotuloTipo = nullptr;
    ui::DBEdit* bancoForn = nullptr;
    ui::SpeedButton* pesquisaBanco = nullptr;
    ui::Label* rotuloBanco = nullptr;
    ui::SpeedButton* limpa = nullptr;
    LuzLeitor* luz = nullptr;
    ui::Label* rotuloLuz = nullptr; // nullptr: the light alone
};
