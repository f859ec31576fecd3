/*
 * Opens the slaughter schedule, forecast and reprogramming dialogs on the demonstration data,
 * checks what they load or return and hands each to foto. The first test goes through the order's
 * lots tab, so the schedule runs as a modal dialog inside a handler set beforehand. The second
 * builds its two dialogs directly instead of through a button, and so fills in the fields and the
 * caption itself.
 */
#include "OrdemCompraDetalheTest.h"

#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "purchasing/U_OrdemCompraAlteraEscalaAbate.h"
#include "purchasing/U_OrdemCompraFecharPrevisaoEscala.h"
#include "purchasing/U_OrdemCompraReprogramar.h"

namespace {

// The demonstration data set, as the buyer of plant 1 opens it.
using OrdemCompraEscalaDemoTest = OrdemCompraDetalheDemoTest;

TEST_F(OrdemCompraEscalaDemoTest, TheDaysScheduleOpensFromTheLotsTabWithItsLotsInSequence) {
    empresa = 1;
    linha = 1;
    abre();
    std::vector<std::int64_t> lotes;
    altera(6702, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        // The handler must be in place before SpeedButton39 is clicked, because that click opens
        // the dialog and waits for it.
        screen.seam->whileModal([&](QDialog& dialogo) {
            auto& e = static_cast<TF_OrdemCompraAlteraEscalaAbate&>(dialogo);
            for (e.MainTable->first(); !e.MainTable->eof(); e.MainTable->next())
                lotes.push_back(e.MainTable->field(u"ID_LOTE_ABATE").asInteger());
            // Lot 7303's early cattle per kind, and its bulls' pen note.
            EXPECT_TRUE(e.MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), {7303}));
            EXPECT_EQ(e.MainTable->field(u"QUANTIDADE_TOURO").asInteger(), 6);
            EXPECT_EQ(e.MainTable->field(u"QUANTIDADE_BOI").asInteger(), 34);
            EXPECT_EQ(e.MainTable->field(u"QUANTIDADE_VACA").asInteger(), 20);
            EXPECT_EQ(e.MainTable->field(u"QUANTIDADE_VACA_TOTAL").asInteger(), 20);
            EXPECT_EQ(e.MainTable->field(u"OBSERVACAO_RECEBIMENTO").asText(),
                      "CURRAL 21: TOUROS BRAVOS, MANEJO SEPARADO");
            e.MainTable->first();
            foto(e, QStringLiteral("escala-abate"));
            return ui::mrCancel;
        });
        d.lotes().SpeedButton39->click();
        ordens().cancel();
    });
    // Compared after the handler has run, so a dialog that never opened fails here too: lotes
    // would still be empty.
    EXPECT_EQ(lotes, (std::vector<std::int64_t>{7301, 7302, 7303}));
}

TEST_F(OrdemCompraEscalaDemoTest, ForecastAndReprogrammingDialogs) {
    empresa = 2;
    linha = 3;
    abre();
    TF_OrdemCompraFecharPrevisaoEscala previsao(nullptr);
    previsao.vDataAbate = DataHoraServidor().date();
    previsao.vIdLinhaProducao = 3;
    // Set by hand, since the caption decides whether the button closes or reopens the day.
    previsao.btnFechar->setCaption(QStringLiteral("&Reabrir Previsão Abate"));
    previsao.show();
    foto(previsao, QStringLiteral("fechar-previsao"));
    TF_OrdemCompraReprogramar reprograma(nullptr, 6037);
    reprograma.show();
    reprograma.edtDataAbate->setDate(DataHoraServidor().date().addDays(5));
    // Boarding one day before the slaughter stays inside the range the dialog accepts.
    reprograma.edtDataEmbarque->setDate(DataHoraServidor().date().addDays(4));
    foto(reprograma, QStringLiteral("reprogramar"));
    // Order 6037's new days have the cash: it moves.
    screen.seam->answer(ui::mrYes);
    reprograma.btnReprogramar->click();
    EXPECT_EQ(reprograma.result(), ui::mrOk) << ultimaMensagem().toStdString();
}

} // namespace
