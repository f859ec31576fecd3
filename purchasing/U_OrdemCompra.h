#pragma once

#include "C_OrdemCompra.h"
#include "platform/ui/FormPointer.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <cstdint>

class TOrdemCompraRegras;

namespace db {
class Value;
}

namespace ui {
struct PlannerItem;
class PlannerRecord;
} // namespace ui

// The purchase-order calendar, main window of the purchase-order library: the
// orders of the chosen production line on their slaughter days around a base
// date, coloured by state, with the state buttons of the current order.
class TF_OrdemCompra : public TCF_OrdemCompra {
    Q_OBJECT
public:
    explicit TF_OrdemCompra(QWidget* owner);
    ~TF_OrdemCompra() override;

    // "O" once the form was shown; the order detail form reads it.
    QString form;
    // The save validation of the order row and what the detail form reads of
    // the calendar.
    TOrdemCompraRegras* Regras;

    // New, change and delete (buttons and menu items) all come here; the
    // sender tells which. The order detail form is opened from it.
    void B_NovoClick(QObject* sender);
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    // Shows the search dialog without waiting.
    void B_Pesquisa_PrincipalClick();

    // The state buttons for the order query's current row.
    void AtivaBotoes(db::Query& ordem);
    // Puts the planner on the 29 days around the base date, the base date
    // leftmost.
    void ReposicionarCalendario();
    void DBPlanner2ItemDblClick();
    void DBPlanner2ItemMove(const ui::PlannerItem& item, const QDate& dia);
    void DBPeriodSource1FieldsToItem(const ui::PlannerRecord& ordem, ui::PlannerItem& item);
    void DBLookupComboBox1CloseUp();
    void DBLookupComboBox1Change();
    // Close or reopen the current order's forecast day; move the current
    // order to a new date. The calendar searches again after each.
    void btnFecharPrevisaoClick();
    void btnReprogramarClick();
    void MainTableAfterScroll();
    void MainTableAfterOpen();
    // One approval history row of the order.
    void InsereLog(const QString& tipo, std::int64_t idOrdemCompraGado);

    // The state buttons: close, cancel, calculate (never enabled) and
    // approve, each with its undo, on a hidden order detail form.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void fecharOrdemCompraGado();
    void validaFormaPagamento(std::int64_t idOrdemCompraGado);
    bool ValidaPlanejamentos();
    bool validarParametrizacaoAprovacaoPrecoAcimaTabela();
    bool VerificaSituacao(bool recebimentoBloqueia);

    // Company and production line of the selected line (0 when none).
    std::int64_t EmpresaSelecionada() const;
    std::int64_t LinhaSelecionada() const;
    // The order the buttons act on: the one whose card is highlighted.
    bool TemOrdemAtual() const;
    // The session user may approve this company's orders.
    bool Aprovador() const;
    // The session user has an approval permission row (read at show).
    bool PermissaoAprovacao() const;

    // Previews the current order's report.
    void B_PrintClick() override;
    // E-mails the current order's report as a PDF to its producer.
    void b_enviarClick();
    // After closing an order under the approval workflow: the calendar's
    // current order's attachment report replaces the order's earlier PDFs in
    // the workflow attachments (nothing when the company does not approve).
    void gerarAnexoParaAprovacao();
    // After closing a future-market order: its report as the order's
    // acceptance PDF.
    void gravaPDFOrdemCompra(std::int64_t idOrdemCompraGado);

    // The key of the calendar's current order (0 when there is none).
    std::int64_t OrdemAtual() const;
    // Opens the report queries for the order; the advances, negotiated
    // prices and payment terms too when `todas`.
    void AbreRelatorio(std::int64_t idOrdemCompraGado, bool todas);
    void FechaRelatorio();

    // Report events (both reports unless named).
    void ppReport1BeforePrint();
    void ppHeaderBand1BeforePrint();
    void ppGroupHeaderBand2BeforePrint();
    void ppGroupFooterBand1BeforePrint();

protected:
    void FormShow() override;

private:
    void FormCreate();
    void FormDestroy();
    void ligaEstados();
    void Q_Parametro_CompraAfterOpen();
    // After the new order's form: its card is the current one, on its day
    // (the usual listing when a search showed other orders); when it was not
    // stored, the card the user had picked, or none.
    void MostraOrdemNova(const db::Value& escolhida);

    // The session user, read when the form is shown.
    QString usuario_;
    // The line whose orders the planner shows.
    std::int64_t linhaListada_ = -1;
};

// The folder the order PDFs are written to on their way: the process's private
// temporary directory.
QString PastaTemporaria();

// The calendar created last; null once it is gone.
extern ui::FormPointer<TF_OrdemCompra> F_OrdemCompra;
