/*
 * Declares SICOOB's page, whose sub-page pointers are fixed at construction and whose handlers
 * serve two bar-code sets, one for slips and one for bills and taxes.
 */
#pragma once

#include "PaginaBanco.h"

// SICOOB's page in the payment-modality dialog: one sub-page per family of forms of payment.
class TPaginaSicoob : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaSicoob(ui::PageControl* paginas);

    // Initialised in declaration order, starting from the base's Subpaginas; the bills and taxes
    // sheet is therefore created before the plain tax sheet.
    ui::PageControl* const PgCSicoob;
    ui::TabSheet* const TbSCreditoCCSicoob;
    ui::TabSheet* const TbSDupBancariaSicoob;
    ui::TabSheet* const TbSContasTributosComCodigoBarrasSicoob;
    ui::TabSheet* const TbSTributoSicoob;

    void liga(ModalidadeAtual& dialogo) override;
    // Reaches both light-label handlers declared at the end of the class.
    void leitorMudou(bool aceso) override;

    // The page's handlers.
    void EdtCodBarraSicoobExit();
    void DBEdTipoCodBarSicoobExit();
    void RdGTipoLayoutSicoobClick();
    void EdtCodBarraSicoobCtaTriComCodigoBarraExit();
    void EdtLinDig1SicoobCtaTriComCodigoBarraExit();
    void RdGTipoLayoutTributosSicoobClick();
    void Edt_CodigoPagamentoSicoobExit();
    void Edt_CodigoPagamentoSicoobKeyDown();
    void SpBCodigoPagamentoSicoobClick();
    void DBLkC_ModalidadeSicoobChange();
    void CkBPgtoFGTSSicoobPropertiesChange();
    void ComLedSicoobChange(bool aceso);
    void ComLedCtoSicoobChange(bool aceso);
};
