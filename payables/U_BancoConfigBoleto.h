#pragma once

#include "C_BancoConfigBoleto.h"
#include "framework/Pesquisa.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

#include <functional>

class TF_BancoDetalhe;

// Edits one slice of the bank's slip field map; each slice is saved by
// itself, apart from the bank.
class TF_BancoConfigBoleto : public TCF_BancoConfigBoleto {
    Q_OBJECT
public:
    explicit TF_BancoConfigBoleto(TF_BancoDetalhe* banco);
    ~TF_BancoConfigBoleto() override;

    void B_CampoClick();
    void DBEdit2Exit();

    // The column lookup.
    FuncaoPesquisa PesquisaCampo = abrePesquisa;

protected:
    void FormClose(bool& accept) override;

private:
    TF_BancoDetalhe* banco_;
};

// A slice's column: a column of the payable title that the modality row also
// has, and none that scanned text must not reach (keys, the amount, the
// paying bank, the form of payment). Compared ignoring case; looked up in the
// catalogue with the name bound.
bool CampoMapaValido(const QString& nome);
// The statement that lists those columns, under "Nome do Campo".
QString SqlCamposMapa();

extern ui::FormPointer<TF_BancoConfigBoleto> F_BancoConfigBoleto;
