#pragma once

#include "C_Erro.h"
#include "platform/ui/FormPointer.h"

#include <exception>
#include <functional>

// The error form: the library's exception handler shows every failure that
// leaves an event handler here, in the user's words from the database, with
// the raw message kept for the technical view.
class TF_Erro : public TCF_Erro {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner);

    QString sMensagemTecnica;

    void Translate(QObject* Sender, std::exception_ptr E);
    // Tells that the session was lost; the cause goes to the technical view.
    void MostraSessaoPerdida(QObject* Sender, const QString& texto, const QString& causa);

    // Creates the list of accounting inconsistencies (a form with the query
    // "Q_Inconsistencia"); the framework sets it at start-up.
    static std::function<QDialog*(QWidget* owner)> ListaInconsistencias;
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

private:
    void MostraMensagem(const QString& mensagem);
    void ProcessaInconsistenciaContabil(const QString& mensagem);
};

extern ui::FormPointer<TF_Erro> F_Erro;
