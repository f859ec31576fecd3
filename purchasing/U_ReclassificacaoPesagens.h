#pragma once

#include "C_ReclassificacaoPesagens.h"

#include "platform/ui/FormPointer.h"

#include <cstdint>

class OrdemCompraAtual;

// Corrects the classification of a slaughter lot's carcasses and closes the
// lot's weighing. The lot is the one focused on the detail form's lots tab.
class TF_ReclassificacaoPesagens : public TCF_ReclassificacaoPesagens {
    Q_OBJECT
public:
    TF_ReclassificacaoPesagens(QWidget* owner, OrdemCompraAtual& detalhe);

    void btnEncerrarLoteClick();
    void Q_PesagensAfterOpen();
    // The lot's weighing was closed here.
    bool encerrou() const { return encerrou_; }

protected:
    void FormShow() override;
    void FormClose(bool& accept) override;

private:
    void GravaReclassificacao();
    void AbrePesagens();
    void ConfiguraBandas();
    // The six required columns (band B only while shown).
    void ligaValidacoes();
    // The company of the weighing list.
    std::int64_t empresa();

    OrdemCompraAtual& detalhe_;
    std::int64_t idLoteAbate_;
    bool bandaB_ = false;
    bool encerrou_ = false;
};

extern ui::FormPointer<TF_ReclassificacaoPesagens> F_ReclassificacaoPesagens;

// The reclassification of the detail form's focused lot, shown modally;
// refused with a message when no lot has the focus.
void AbreReclassificacaoPesagens(OrdemCompraAtual& detalhe);
