#pragma once

#include "C_Titulo_Pagar_Detalhe_Anexos.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe;

// The files attached to a payable title: the dialog that attaches one, the
// detail's attachment tab, and the list of an entry invoice's attachments.
class TF_Titulo_Pagar_Detalhe_Anexos : public TCF_Titulo_Pagar_Detalhe_Anexos {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Anexos(TF_Titulo_Pagar_Detalhe* detalhe, TF_Titulo_Pagar* titulos);
    ~TF_Titulo_Pagar_Detalhe_Anexos() override;

    // The full path of the file chosen for the row; empty when none was chosen.
    QString arquivoAnexado;

    // The detail's tab.
    void B_AdicionaAnexosClick();
    void B_ModificaAnexosClick();
    void B_ExcluiAnexosClick();
    void B_AnexosNotaEntradaClick();
    void HabilitaBotoes();

    void B_AnexoClick();
    void B_NovoClick() override;
    void Q_TituloPagarAnexosAfterInsert();
    void Q_TituloPagarAnexosBeforePost();
    void Q_TituloPagarAnexosAfterPost();

protected:
    void FormShow() override;

private:
    db::Query& titulo() const;
    db::Query& lista() const;
    void reabre();

    TF_Titulo_Pagar_Detalhe* detalhe_;
    TF_Titulo_Pagar* titulos_;
};

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TCF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* owner);
    void AbreArquivo();
};

namespace payables {

// The last part of a stored file name (after "/" and "\"); empty when
// nothing usable is left ("", "." or "..").
QString nomeDoArquivo(const QString& nomeGuardado);
// Writes a stored attachment (vorta_fin.titulo_pagar_anexos, or with
// notaEntrada vorta_mat.nota_entrada_anexos) into the private temporary
// directory under its bare name, and hands it to the desktop; programs and
// scripts are refused, and a file nothing opens is reported. Returns the path written.
QString AbreAnexo(const db::Value& id, bool notaEntrada);

} // namespace payables

extern ui::FormPointer<TF_Titulo_Pagar_Detalhe_Anexos> F_Titulo_Pagar_Detalhe_Anexos;
