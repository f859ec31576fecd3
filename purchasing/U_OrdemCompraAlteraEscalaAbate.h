#pragma once

#include "C_OrdemCompraAlteraEscalaAbate.h"

#include <QDate>
#include <cstdint>

class OrdemCompraAtual;

// Changes the slaughter schedule of the order's day and line: a new lot for
// the order, deleting a lot without pens, moving a lot in the day's sequence.
class TF_OrdemCompraAlteraEscalaAbate : public TCF_AlteraEscalaAbate {
    Q_OBJECT
public:
    TF_OrdemCompraAlteraEscalaAbate(QWidget* owner, OrdemCompraAtual& detalhe);

    void B_LocalizaClick() override;
    void B_NovoClick() override;
    void B_ExcluiClick() override;
    void SpeedButton1Click();
    void SpeedButton3Click();
    void MainTableAfterOpen();
    void AtivaBotoes();
    void Reposiciona_Registro();
    void DBLookupComboBox1CloseUp();
    void VuviveDateTimeEdit1Change();

protected:
    void FormShow() override;

private:
    // The highest sequence of the day's lots of the company and line; 0 when
    // the day has none.
    std::int64_t UltimaSequenciaAbate();
    void PosicionaDataAbate();
    std::int64_t empresa() const;
    std::int64_t linha() const;
    void move(const char* procedimento);
    // The day's schedule went to the outside system (only when it exists).
    bool exportado();

    OrdemCompraAtual& detalhe_;
    bool localizando_ = false;
};

// The schedule dialog of the detail form's order, shown modally.
void AbreAlteraEscalaAbate(OrdemCompraAtual& detalhe);
