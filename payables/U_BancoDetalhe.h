#pragma once

#include "C_BancoDetalhe.h"
#include "framework/Pesquisa.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

#include <functional>

class TF_Banco;

// The record dialog of a bank. It edits the register's current row; the
// cheque layout and the slip procedure edit that same row.
class TF_BancoDetalhe : public TCF_BancoDetalhe {
    Q_OBJECT
public:
    explicit TF_BancoDetalhe(TF_Banco* registro);
    ~TF_BancoDetalhe() override;

    // Saves the bank, then opens its cheque layout; the dialog closes after it.
    void B_GravaClick() override;
    void B_BoletoClick();
    void b_contaClick();
    void DBEdit4Exit();

    // The slip field map of the bank: reopened for the bank shown; each
    // button saves a bank being edited first.
    void AbreConfigBoleto();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void Q_Config_BoletoAfterInsert();
    void Q_Config_BoletoBeforePost();

    // The account lookup.
    FuncaoPesquisa PesquisaGlobal5 = abrePesquisa;

protected:
    void FormShow() override;

private:
    db::Query& banco() const;
    void gravaBanco();
};

extern ui::FormPointer<TF_BancoDetalhe> F_BancoDetalhe;
