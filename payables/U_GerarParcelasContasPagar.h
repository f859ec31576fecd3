#pragma once

#include "C_GerarParcelasContasPagar.h"
#include "platform/db/Decimal.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

class TF_Titulo_Pagar;
namespace db {
class Query;
}
class TF_Titulo_Pagar_Detalhe;

namespace payables {

// The parts of a title number the instalments are numbered from: the text
// before the first "-" (or "/"), the instalment, and what follows the second.
struct NumeroParcela {
    QString prefixo;
    QString sufixo;
    qint64 primeira = 1; // the first instalment's counter
    QString numero(qint64 contador) const;
};
NumeroParcela LeNumeroParcela(const QString& numeroTitulo);

} // namespace payables

// Creates further titles from a saved title, one per instalment, each with a
// copy of the title's cost distribution.
class TF_GerarParcelasContasPagar : public TCF_GerarParcelasContasPagar {
    Q_OBJECT
public:
    TF_GerarParcelasContasPagar(TF_Titulo_Pagar_Detalhe* detalhe, TF_Titulo_Pagar* titulos);
    ~TF_GerarParcelasContasPagar() override;

    // The number of the instalment being created, and the key of the last one.
    QString v_numero_titulo;
    std::int64_t v_new_sequencial = 0;

    // The detail's button.
    void b_parcelaClick();
    void B_OKClick();
    void VuviveRadioGroup1Click();
    void cxRadioGroup1Click();
    void EditEmpresaLocalExit();
    void B_LocalClick();
    void Edit1Exit();

protected:
    void FormShow() override;

private:
    db::Query& titulo() const;
    QDate vencimento(int parcela, const QDate& anterior) const;
    void CopiaCustoTituloPagar(const db::Value& origem, qint64 destino, const db::Decimal& valor);
    void GravaValorCarteira(std::int64_t parcela);
    // The steps of B_OKClick.
    db::Decimal restoDaNota(const db::Value& nota) const;
    void checaDistribuicao(db::Query& fonte, bool previsao) const;
    void checaPrevisao() const;
    void checaNumeroLivre(db::Query& fonte);
    // The due dates of the instalments, each within the window a title's own
    // due date keeps from its emission; refused before any is created.
    std::vector<QDate> vencimentos(qint64 quantidade, const QDate& emissao) const;
    void gravaParcela(const db::Value& chave, const QDate& vence, const db::Decimal& montante,
                      const QString& origem, bool previsao);

    TF_Titulo_Pagar_Detalhe* detalhe_;
    TF_Titulo_Pagar* titulos_;
};

extern ui::FormPointer<TF_GerarParcelasContasPagar> F_GerarParcelasContasPagar;
