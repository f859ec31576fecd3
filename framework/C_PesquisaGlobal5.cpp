/*
 * Gives a search window its comparison operators and keeps its search button disabled while the
 * search box is empty.
 */
#include "C_PesquisaGlobal5.h"

#include "platform/ui/Controls.h"
#include "platform/ui/ExceptionGuard.h"

TCF_PesquisaGlobal5::TCF_PesquisaGlobal5(QWidget* owner, const QString& name)
    : TF_PesquisaCampos(
          owner, name, Busca::Localizar,
          QStringList{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo")} +
              OperadoresComparacao),
      B_Localiza(searchButton()), Localizar1(searchItem()) {
    ui::on(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
    // Run once by hand: textChanged fires on later edits only, so this sets the starting state.
    Word_SearchChange();
}

void TCF_PesquisaGlobal5::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}
