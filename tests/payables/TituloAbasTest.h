#pragma once

#include "PayablesTest.h"

#include <QDialog>
#include <functional>

// The title detail opened as the purchase order opens an existing title, with
// the buyer as an employee allowed to change the distribution and to delete
// occurrences, commitments, cost objects and grants.
class TituloAbasTest : public PayablesTest {
protected:
    void SetUp() override {
        PayablesTest::SetUp();
        sql("INSERT INTO vorta_rh.funcionario (codigo_funcionario, nome, username, "
            "permite_excluir_ocorrencia)"
            " VALUES (77, 'COMPRADOR DE GADO', " +
            usuario() + ", 1)");
        sql("INSERT INTO vorta_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES"
            " (1, 'DESPESAS', 'D'), (2, 'NAO OPERACIONAIS', 'I'), (3, 'RECEITAS', 'R')");
        sql("INSERT INTO vorta_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) VALUES"
            " (3101, 'COMPRA DE BOVINOS', 1), (3102, 'FRETES', 2), (3199, 'VENDAS', 3)");
        sql("INSERT INTO vorta_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES"
            " (10, 'ABATE'), (20, 'DESOSSA'), (30, 'ADMINISTRATIVO')");
        sql("INSERT INTO vorta_ger.objeto_custo_funcionario (codigo_funcionario, codigo_objeto_custo) VALUES"
            " (77, 10), (77, 20)");
        sql("INSERT INTO vorta_ger.empenho_conta (codigo_empenho, codigo_empresa, codigo_objeto_custo) VALUES"
            " (3101, 1, 10), (3101, 1, 20), (3102, 1, 10), (3199, 1, 10), (3101, 1, 30)");
    }

    // Shows the stored title through the browser's Altera and runs the action while it is on screen.
    void abre(int chave, const std::function<void()>& acao) {
        lista->CB_Abertos->setChecked(true);
        lista->CB_Liquidados->setChecked(true);
        lista->CB_Vencidos->setChecked(true);
        lista->B_PesquisaClick();
        ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}));
        screen.seam->whileModal([&](QDialog&) {
            acao();
            return ui::mrCancel;
        });
        lista->B_Altera->click();
    }
    // The next modal dialog runs the action.
    void noDialogo(std::function<void(QDialog&)> acao) {
        screen.seam->whileModal([acao = std::move(acao)](QDialog& d) {
            acao(d);
            return ui::mrCancel;
        });
    }
    std::string soma(int chave) {
        return sql("SELECT coalesce(sum(valor), 0)::numeric(15,2) FROM vorta_fin.custo_titulo_pagar"
                   " WHERE sequencial_titulo_pagar = " +
                   std::to_string(chave));
    }
};
