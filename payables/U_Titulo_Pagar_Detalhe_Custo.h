#pragma once

#include "C_Titulo_Pagar_Detalhe_Custo.h"
#include "framework/Verificacoes.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

#include <cstdint>
#include <functional>

class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe;

// The cost distribution of a payable title: the row dialog, the rules of a
// row, and the detail's cost tab (its buttons, totals, the regeneration from
// an entry invoice, the apportionment table and the check that the rows add
// up to the title's value).
class TF_Titulo_Pagar_Detalhe_Custo : public TCF_Titulo_Pagar_Detalhe_Custo {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe* detalhe, TF_Titulo_Pagar* titulos);
    ~TF_Titulo_Pagar_Detalhe_Custo() override;

    // The configuration's unified chart of accounts, as read when the dialog was shown.
    int plano_contas_unificado = 0;
    // Loads the account facts of the commitment and applies its cost-object rule.
    void verifica_conta_contabil(std::int64_t codigo_empenho);

    // The detail's cost tab.
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void SpeedButton5Click();
    void GeraCustoTituloPagar();
    void Verifica_Rateio();
    void AbreTotais();
    void reabre();
    // Called when the distribution check fails (the instalment generator's reset).
    std::function<void()> RateioNaoConfere;

    // The row.
    void Q_Custo_Titulo_PagarAfterInsert();
    // The checks below, in order.
    void Q_Custo_Titulo_PagarBeforePost();
    static std::span<const framework::Verificacao<TF_Titulo_Pagar_Detalhe_Custo>> Verificacoes();
    // The checks of a post of the row, each runnable alone; a refusal tells
    // and aborts.
    void EmpenhoPermitidoAoUsuario();
    void EmpenhoDoObjetoCusto();
    void ObjetoCustoPermitidoAoUsuario();
    void EmpenhoDeDespesa();
    void PrazoMinimoDeVencimento();
    void ContaContabilDoPlanoUnificado();
    void DistribuicaoDaNota();
    void ChaveDoHistorico();
    void Q_Custo_Titulo_PagarBeforeDelete();
    void DBEdit2Exit();
    void DBEdit3Exit();
    void DBEdit4Exit();
    void b_objetoClick();
    void b_empenhoClick();
    void btn_historicoClick();
    void B_GravaClick() override;

protected:
    void FormShow() override;
    void FormClose(bool& accept) override;

private:
    void ligaComponentes();
    static const framework::Verificacao<TF_Titulo_Pagar_Detalhe_Custo> verificacoes_[];
    qint64 concessoes(bool doObjeto) const;
    db::Query& titulo() const;
    db::Query& custo() const;
    bool unificadoDetalhe() const;
    bool valorAlterado() const;
    bool travadoPelaNota() const;
    void mostraContaContabil(bool porEmpenhoConta);
    qint64 possuiObjetoCusto() const;
    void geraCusto();

    TF_Titulo_Pagar_Detalhe* detalhe_;
    TF_Titulo_Pagar* titulos_;
    bool gerando_ = false;
};

extern ui::FormPointer<TF_Titulo_Pagar_Detalhe_Custo> F_Titulo_Pagar_Detalhe_Custo;
