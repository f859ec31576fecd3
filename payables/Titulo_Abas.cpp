/*
 * Builds the dialogs behind the title detail's tabs and ties their buttons and callbacks to it.
 * conectaAbas creates the cost, occurrence and attachment dialogs at once, while GeradorParcelas
 * creates the instalment generator on first use.
 */
#include "Titulo_Abas.h"

#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "platform/ui/Controls.h"

#include <stdexcept>

void TF_Titulo_Pagar_Detalhe::conectaAbas(TF_Titulo_Pagar* titulos) {
    F_Titulo_Pagar_Detalhe_Custo = new TF_Titulo_Pagar_Detalhe_Custo(this, titulos);
    F_Titulo_Pagar_Detalhe_Ocorrencia = new TF_Titulo_Pagar_Detalhe_Ocorrencia(this, titulos);
    F_Titulo_Pagar_Detalhe_Anexos = new TF_Titulo_Pagar_Detalhe_Anexos(this, titulos);
    b_parcela->onClick = [this] { GeradorParcelas().b_parcelaClick(); };
    // A distribution that does not add up stops the instalments.
    F_Titulo_Pagar_Detalhe_Custo->RateioNaoConfere = [this] {
        // Without a generator there are no instalments under way to stop.
        if (gerador_)
            gerador_->v_new_sequencial = 0;
    };
}

TF_GerarParcelasContasPagar& TF_Titulo_Pagar_Detalhe::GeradorParcelas() {
    if (!gerador_) {
        // If listaAberta throws, gerador_ stays null and a later call tries again.
        gerador_ = new TF_GerarParcelasContasPagar(this, &listaAberta());
        F_GerarParcelasContasPagar = gerador_.data();
    }
    return *gerador_;
}

TF_Titulo_Pagar& TF_Titulo_Pagar_Detalhe::listaAberta() const {
    if (!titulos_)
        throw std::logic_error("A lista de títulos deste formulário já foi fechada.");
    return *titulos_;
}
