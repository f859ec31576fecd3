/*
 * Extends the search window with a row of three selection buttons and a row with two status check
 * boxes. The constructor creates, names and places the controls but binds no handlers to them. It
 * also switches the query to cached updates, so edits to its rows stay in memory.
 */
#include "C_PesquisaGlobal5Report.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

#include <QVBoxLayout>

TCF_PesquisaGlobal5Report::TCF_PesquisaGlobal5Report(QWidget* owner)
    : TCF_PesquisaGlobal5(owner, QStringLiteral("F_PesquisaGlobal5Report")),
      Panel_Selecao(new ui::Panel(ClientArea)),
      b_SelecionarTodos(new ui::PushButton(QStringLiteral("Selecionar Todos"), Panel_Selecao)),
      b_DesmarcarTodos(new ui::PushButton(QStringLiteral("Desmarcar Todos"), Panel_Selecao)),
      b_InverterSelecao(new ui::PushButton(QStringLiteral("Inverter Seleção"), Panel_Selecao)),
      Panel_Situacao(new ui::Panel(ClientArea)),
      chkAtivos(new ui::CheckBox(QStringLiteral("Ativos"), Panel_Situacao)),
      chkInativos(new ui::CheckBox(QStringLiteral("Inativos"), Panel_Situacao)) {
    // The selection flag is written only into the query's cached rows.
    Query->setCachedUpdates(true);
    Panel_Selecao->setObjectName(QStringLiteral("Panel_Selecao"));
    b_SelecionarTodos->setObjectName(QStringLiteral("b_SelecionarTodos"));
    b_DesmarcarTodos->setObjectName(QStringLiteral("b_DesmarcarTodos"));
    b_InverterSelecao->setObjectName(QStringLiteral("b_InverterSelecao"));
    Panel_Situacao->setObjectName(QStringLiteral("Panel_Situacao"));
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos->setObjectName(QStringLiteral("chkInativos"));

    emLinha({b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}, Panel_Selecao);
    emLinha({chkAtivos, chkInativos}, Panel_Situacao);
    // Index 1 puts this row after the first item already in the layout. The next call uses index
    // 2, which keeps the check boxes directly below the buttons.
    ClientLayout->insertWidget(1, Panel_Selecao);
    ClientLayout->insertWidget(2, Panel_Situacao);
}
