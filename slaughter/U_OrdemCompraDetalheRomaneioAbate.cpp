/*
 * Prints the packing list of one slaughter lot. The constructor hooks the report's print events,
 * visualizarRomaneio loads the four queries through abreRomaneio and then runs the preview, and
 * the events fill the labels and logo from the session and the open queries.
 */
#include "U_OrdemCompraDetalheRomaneioAbate.h"

#include "framework/U_Preview.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/U_VORTA.h"

#include <QScopeGuard>

#include <utility>

TF_OrdemCompraDetalheRomaneioAbate::TF_OrdemCompraDetalheRomaneioAbate(QWidget* owner)
    : TCF_OrdemCompraDetalheRomaneioAbate(owner) {
    ppReport->beforePrint = [this](report::Report&) { ppReportBeforePrint(); };
    ppTitleBand2->beforePrint = [this](report::Band&) { ppTitleBand2BeforePrint(); };
    // The summary reads the lot-wide values of the last animal's row.
    ppReport->summary().beforePrint = [this](report::Band&) {
        if (!QRelatorio->isEmpty())
            QRelatorio->last();
    };
}

TF_OrdemCompraDetalheRomaneioAbate::~TF_OrdemCompraDetalheRomaneioAbate() = default;

void TF_OrdemCompraDetalheRomaneioAbate::abreRomaneio(std::int64_t id_lote_abate) {
    // The queries share one parameter name. Each is closed first so that it runs again for the new
    // lot.
    for (db::Query* q : {QRelatorio, Q_Ocorrencias, Q_ResumoAbate, Q_Negociacao}) {
        q->close();
        q->param(u"id_lote_abate").setInteger(id_lote_abate);
        q->open();
    }
}

void TF_OrdemCompraDetalheRomaneioAbate::visualizarRomaneio(std::int64_t id_lote_abate) {
    abreRomaneio(id_lote_abate);
    F_Preview = new TF_Preview(this);
    // The guard looks up F_Preview when the method ends; deleting a null pointer does nothing.
    const auto libera = qScopeGuard([] { delete F_Preview.data(); });
    F_Preview->Execute(*ppReport);
}

void TF_OrdemCompraDetalheRomaneioAbate::ppReportBeforePrint() {
    // The logo of the company the session works in, each time it prints.
    const std::unique_ptr<QImage> logo = LogotipoEmpresa();
    // Without a logo an empty image is set, so the one from an earlier print does not remain.
    ppImageLogo->picture = logo ? *logo : QImage();
    ppLabelUsuario->caption = UsuarioAtual();
}

void TF_OrdemCompraDetalheRomaneioAbate::ppTitleBand2BeforePrint() {
    const bool vazia = Q_Negociacao->isEmpty();
    ppLabelNegociacao->caption = vazia || Q_Negociacao->field(u"descricao_negociacao").isNull()
                                     ? QString()
                                     : Q_Negociacao->field(u"descricao_negociacao").asText();
    // With no negotiation or a null unit the text stays empty and the heading reads "Valor ()".
    const QString unidade = vazia || Q_Negociacao->field(u"unidade_compra").isNull()
                                ? QString()
                                : Q_Negociacao->field(u"unidade_compra").asText();
    ppLabelValorUnitario->caption = QStringLiteral("Valor (") + unidade + QStringLiteral(")");
}

VORTA_FORM(TF_OrdemCompraDetalheRomaneioAbate) {
    return new TF_OrdemCompraDetalheRomaneioAbate(owner);
}
