#pragma once

#include "C_Acerto.h"
#include "framework/Pesquisa.h"
#include "platform/db/Decimal.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

#include <cstdint>
#include <functional>

// The closed settlements of an order; "modify" opens one.
class TF_Acerto : public TCF_Acerto {
    Q_OBJECT
public:
    explicit TF_Acerto(QWidget* owner);
    ~TF_Acerto() override;

    std::int64_t FIdOrdemCompraGado = 0;

    void B_AlteraClick() override;
    void DBGrid1DblClick();

protected:
    void FormShow() override;

private:
    void MainTableBeforeOpen();
    void MainTableAfterOpen();
    void Formatos();
};

// One settlement with its payment forms.
class TF_AcertoDetalhe : public TCF_AcertoDetalhe {
    Q_OBJECT
public:
    TF_AcertoDetalhe(TF_Acerto& lista);

    void SpeedButton1Click(QObject* Sender);
    void Q_FormaPagamentoAfterOpen();
    void Q_FormaPagamentoBeforePost();
    void AbreFormasPagamento();

    // The lookups (tests put their own in their place): the chosen first column, null when none.
    FuncaoPesquisa Pesquisa = abrePesquisa;

protected:
    void FormShow() override;
    // A settlement whose payment forms do not add up to its net value is told
    // so before it is left.
    void FormClose(bool& accept) override;

private:
    TF_Acerto& lista_;
};

// One payment form: its due date and default commitment follow the form of payment.
class TF_AcertoDetalheItem : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
public:
    TF_AcertoDetalheItem(TF_AcertoDetalhe& acerto, TF_Acerto& lista);

    int plano_contas_unificado = 0;

    void DBEdit1Exit();
    void SpeedButton12Click();
    void DBEdit3Exit();
    void DBEdit2Exit();
    void SpeedButton1Click();

    // VR rounded to casas decimals, a half away from zero (db::roundMoney for
    // the cent).
    static db::Decimal Redonda(const db::Decimal& VR, int casas);

protected:
    void FormShow() override;

private:
    db::Query& forma() const;
    void travaVencimento(bool trava);
    TF_AcertoDetalhe& acerto_;
    TF_Acerto& lista_;
    // The form of payment the due date and commitment were last set for (the
    // stored one when changing a row): passing through the field changes
    // nothing.
    db::Value formaAplicada_;
};

extern ui::FormPointer<TF_Acerto> F_Acerto;
extern ui::FormPointer<TF_AcertoDetalhe> F_AcertoDetalhe;
extern ui::FormPointer<TF_AcertoDetalheItem> F_AcertoDetalheItem;
