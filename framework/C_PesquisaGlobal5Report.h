#pragma once

#include "C_PesquisaGlobal5.h"

namespace ui {
class CheckBox;
class PushButton;
} // namespace ui

// Components of the multi-selection lookup: the current lookup's search
// panel, the selection buttons and the active and inactive filter.
class TCF_PesquisaGlobal5Report : public TCF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TCF_PesquisaGlobal5Report(QWidget* owner);

    ui::Panel* Panel_Selecao;
    ui::PushButton* b_SelecionarTodos;
    ui::PushButton* b_DesmarcarTodos;
    ui::PushButton* b_InverterSelecao;
    ui::Panel* Panel_Situacao;
    ui::CheckBox* chkAtivos;
    ui::CheckBox* chkInativos;
};
