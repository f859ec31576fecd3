/*
 * Tells the user once that the host's session was lost and closes the library's forms. The flag
 * avisada silences repeated failures until EsqueceSessaoPerdida clears it, yet the forms are
 * closed at each call.
 */
#include "SessaoPerdida.h"

#include "Modulo.h"
#include "U_Erro.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace runtime {

namespace {

bool avisada = false;

// Innermost first, so that each modal loop ends before the one around it;
// then the forms non-modal exports left open.
void fechaTelas() {
    // Guarded pointers, because closing one form may destroy another in the list; those are then
    // skipped.
    std::vector<QPointer<QWidget>> telas;
    const std::vector<QDialog*> modais = ui::openModalForms();
    for (auto f = modais.rbegin(); f != modais.rend(); ++f)
        telas.emplace_back(*f);
    if (QWidget* app = Application())
        for (QWidget* w : app->findChildren<QWidget*>())
            if (w->isWindow() && w->isVisible() && std::find(telas.begin(), telas.end(), w) == telas.end())
                telas.emplace_back(w);
    for (const QPointer<QWidget>& w : telas)
        if (w && w->isVisible())
            w->close();
}

} // namespace

bool AvisaSessaoPerdida(QObject* sender, const QString& causa) {
    const bool avisar = !avisada;
    // Set before the message appears, so that another failure arriving while it is open does not
    // bring up a second one.
    avisada = true;
    if (avisar && F_Erro)
        F_Erro->MostraSessaoPerdida(sender, QString::fromStdString(db::ConnectionLost::unsavedText()), causa);
    else if (avisar)
        ui::messageDlg(QString::fromStdString(db::ConnectionLost::unsavedText()), ui::MsgType::Warning,
                       ui::Ok);
    fechaTelas();
    return avisar;
}

bool SessaoPerdidaAvisada() {
    return avisada;
}

void EsqueceSessaoPerdida() {
    avisada = false;
}

} // namespace runtime
