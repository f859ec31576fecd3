#include "Titulo_Abas.h"

#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"

void TF_Titulo_Pagar_Detalhe::conectaAbas(TF_Titulo_Pagar* titulos) {
    F_Titulo_Pagar_Detalhe_Custo = new TF_Titulo_Pagar_Detalhe_Custo(this, titulos);
    F_Titulo_Pagar_Detalhe_Ocorrencia = new TF_Titulo_Pagar_Detalhe_Ocorrencia(this, titulos);
    F_Titulo_Pagar_Detalhe_Anexos = new TF_Titulo_Pagar_Detalhe_Anexos(this, titulos);
    F_GerarParcelasContasPagar = new TF_GerarParcelasContasPagar(this, titulos);
    // A distribution that does not add up stops the instalments.
    F_Titulo_Pagar_Detalhe_Custo->RateioNaoConfere = [] {
        if (F_GerarParcelasContasPagar)
            F_GerarParcelasContasPagar->v_new_sequencial = 0;
    };
}
