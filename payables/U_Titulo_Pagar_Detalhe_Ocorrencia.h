#pragma once

#include "C_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

#include <memory>
#include <optional>

class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe;

// The occurrences of a payable title: the dialog that records one, its
// rules, and the detail's occurrence tab (add, delete, the note viewer).
class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TCF_Titulo_Pagar_Detalhe_Ocorrencia {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Ocorrencia(TF_Titulo_Pagar_Detalhe* detalhe, TF_Titulo_Pagar* titulos);
    ~TF_Titulo_Pagar_Detalhe_Ocorrencia() override;

    // The detail's tab.
    void b_add_ocorrenciaClick();
    void b_del_ocorrenciaClick();
    void MostraObservacao(int coluna);

    void Q_HistoricoOcorrenciaAfterInsert();
    void Q_HistoricoOcorrenciaBeforePost();
    void Q_HistoricoOcorrenciaBeforeDelete();
    void DBEdit1Exit();
    void b_ocorrenciaClick();
    void B_NovoClick() override;

protected:
    void FormShow() override;

private:
    void ligaComponentes();
    db::Query& titulo() const;
    db::Query& lista() const;
    void reabre();
    // The kind of the row, with the user's permission; null when there is none.
    std::unique_ptr<db::Query> tipo(const db::Value& id) const;
    [[noreturn]] void semPermissao(const QString& descricao);

    TF_Titulo_Pagar_Detalhe* detalhe_;
    TF_Titulo_Pagar* titulos_;
    // The kind asks for a date: the complement keeps only its digits.
    bool complementoData_ = false;
    // The kind the complement was prepared for.
    std::optional<QString> tipoCarregado_;
};

class TF_Titulo_Pagar_Ocorrencia : public TCF_Titulo_Pagar_Ocorrencia {
    Q_OBJECT
public:
    using TCF_Titulo_Pagar_Ocorrencia::TCF_Titulo_Pagar_Ocorrencia;
};

extern ui::FormPointer<TF_Titulo_Pagar_Detalhe_Ocorrencia> F_Titulo_Pagar_Detalhe_Ocorrencia;
