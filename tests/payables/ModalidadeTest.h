#pragma once

#include "PayablesTest.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titulo/Titulo_Modalidades.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QApplication>
#include <functional>

// A title of supplier 501 (bank data and a PIX key in its register), open for
// change in the browser's query, with its modality list and the modality
// dialog as the detail form owns them. Banks 1, 41, 237 (CNAB 240), 341, 399
// and 756 take electronic payment files; 104 does not.
class ModalidadeTest : public PayablesTest {
protected:
    void SetUp() override {
        PayablesTest::SetUp();
        sql("INSERT INTO vorta_fin.banco (codigo_banco, nome) VALUES (41, 'BANRISUL'), (399, 'HSBC')");
        sql("UPDATE vorta_fin.banco SET remessa_pagamento_eletronico = 1, leiaute_pagfor = 'PADRAO'"
            " WHERE codigo_banco IN (1, 41, 237, 341, 399, 756)");
        sql("UPDATE vorta_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237");
        sql("UPDATE vorta_fin.banco SET leiaute_pagfor = 'SEM REMESSA' WHERE codigo_banco = 104");
        sql("UPDATE vorta_mat.fornecedor SET codigo_banco = 341, codigo_agencia = 901, digito_agencia = '3',"
            " conta_corrente_fornecedor = '20771', digito_conta_corrente = '1', tipo_conta = '2', tipo_chave "
            "= '02',"
            " chave_pix = 'PIX@BOIADEIRA.COM.BR' WHERE codigo_fornecedor = 501");
        modalidades = std::make_unique<TTitulo_Modalidades>(nullptr, lista->Q_TituloPagar);
        F_Titulo_Pagar_Detalhe_Modalidade =
            new TF_Titulo_Pagar_Detalhe_Modalidade(runtime::Application(), lista.get(), modalidades.get());
        dialogo.reset(F_Titulo_Pagar_Detalhe_Modalidade);
    }
    void TearDown() override {
        dialogo.reset();
        modalidades.reset();
        PayablesTest::TearDown();
    }

    // Stores a title and opens it for change, with its modality list.
    void abre(const Titulo& t) {
        titulo(t);
        abreGuardado(t.chave);
    }
    // Opens a stored title for change, read again, with its modality list.
    void abreGuardado(int chave) {
        if (titulos().isOpen() && titulos().isEditing())
            titulos().cancel();
        lista->CB_Liquidados->setChecked(true);
        lista->CB_Vencidos->setChecked(true);
        lista->B_PesquisaClick();
        ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}));
        detalhe().MainTable = &titulos();
        titulos().edit();
        modalidades->Abre();
    }
    // A stored modality of the title.
    void modalidade(int id, int titulo, const std::string& valor, const std::string& forma = "01",
                    int banco = 341) {
        sql("INSERT INTO vorta_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, "
            "sequencial_titulo_pagar,"
            " valor, modalidade_pagamento, descricao_modalidade, codigo_banco_modalidade) VALUES (" +
            std::to_string(id) + ", " + std::to_string(titulo) + ", " + valor + ", '" + forma + "', 'X', " +
            std::to_string(banco) + ")");
    }
    // Sofisa takes electronic payment files too.
    void comSofisa() {
        sql("INSERT INTO vorta_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
            " VALUES (637, 'BANCO SOFISA', 1, 'PADRAO') ON CONFLICT (codigo_banco) DO NOTHING");
    }
    db::Query& linhas() { return *modalidades->Q_Titulo_Modalidade; }
    db::Field& campo(const char* nome) { return linhas().field(QString::fromLatin1(nome)); }
    std::string daModalidade(const std::string& col, int id) {
        return sql("SELECT " + col +
                   " FROM vorta_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = " +
                   std::to_string(id));
    }
    // Runs the action while the dialog is on screen; it closes with Cancel.
    void enquanto(std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)> action) {
        screen.seam->whileModal([this, action = std::move(action)](QDialog& f) {
            QApplication::setActiveWindow(&f);
            action(*dialogo);
            return ui::mrCancel;
        });
    }
    QString ultima() const {
        const auto m = mensagens();
        return m.empty() ? QString() : m.back();
    }

    std::unique_ptr<TTitulo_Modalidades> modalidades;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Modalidade> dialogo;
};
