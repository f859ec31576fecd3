/*
 * Shows the slaughter schedule of one day, company and production line, and lets the user move,
 * add and delete lots for the order open in the detail form. B_LocalizaClick is the centre: it
 * passes the chosen day and line to the list and the totals, reopens them and sets the buttons.
 * Adding and deleting run a statement, confirm it and come back to it, while moving a lot only
 * reopens the list and returns to the same lot. The buttons depend on the list having rows, on
 * weighings already made and on whether the day was exported.
 */
#include "U_OrdemCompraAlteraEscalaAbate.h"

#include "ConsultaOrdemCompra.h"
#include "ordem/OrdemCompraAtual.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Menus.h"

#include <QLocale>
#include <memory>

namespace {

// Groups digits the Brazilian way whatever the system's locale, so 1234 shows as "1.234".
QString numero(std::int64_t n) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(static_cast<qlonglong>(n));
}

} // namespace

// Connects the handlers before a query is opened and gives the parameters neutral values, so list
// and totals have something bound until the first search fills in the real ones.
TF_OrdemCompraAlteraEscalaAbate::TF_OrdemCompraAlteraEscalaAbate(QWidget* owner, OrdemCompraAtual& detalhe)
    : TCF_AlteraEscalaAbate(owner), detalhe_(detalhe) {
    MainTable->afterOpen = [this](db::Query&) { MainTableAfterOpen(); };
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    DBLookupComboBox1->onCloseUp = [this] { DBLookupComboBox1CloseUp(); };
    for (const char16_t* p : {u"DATA_ABATE", u"CODIGO_EMPRESA", u"ID_LINHA_PRODUCAO"}) {
        MainTable->param(p).setInteger(0);
        Q_Total->param(p).setInteger(0);
    }
    // The loop above gave the date an integer like the other two, so it is replaced here by a real
    // date, long before any schedule.
    MainTable->param(u"DATA_ABATE").setDateTime(QDate(1900, 1, 1).startOfDay());
    Q_Total->param(u"DATA_ABATE").setDateTime(QDate(1900, 1, 1).startOfDay());
    // The list of the lines' companies' parameters, for the first line.
    Q_Linha->open();
    // With no production line at all, company 0 is used.
    Q_Parametros->param(u"CODIGO_EMPRESA")
        .setInteger(Q_Linha->isEmpty() ? 0 : Q_Linha->field(u"codigo_empresa").asInteger());
    Q_Parametros->open();
}

// Company and line both come from the current row of Q_Linha, and 0 stands for a list that is
// closed or empty.
std::int64_t TF_OrdemCompraAlteraEscalaAbate::empresa() const {
    return Q_Linha->isOpen() && !Q_Linha->isEmpty() ? Q_Linha->field(u"codigo_empresa").asInteger() : 0;
}

std::int64_t TF_OrdemCompraAlteraEscalaAbate::linha() const {
    return Q_Linha->isOpen() && !Q_Linha->isEmpty() ? Q_Linha->field(u"id_linha_producao").asInteger() : 0;
}

// The line and the date must be set before the search at the end, which reads both. They are then
// locked, so in this dialog the user stays on the order's line and day.
void TF_OrdemCompraAlteraEscalaAbate::FormShow() {
    TCF_AlteraEscalaAbate::FormShow();
    Q_Linha->close();
    Q_Linha->open();
    db::Query& ordem = detalhe_.ordem();
    if (!ordem.isEmpty())
        DBLookupComboBox1->setKeyValue(ordem.field(u"ID_LINHA_PRODUCAO").value());
    PosicionaDataAbate();
    DBLookupComboBox1->setEnabled(false);
    VuviveDateTimeEdit1->setEnabled(false);
    B_LocalizaClick();
}

// Prefers the date of the detail form's current lot and falls back to the order's slaughter date
// when there is no lot or its date is null. With neither lot nor order the day stays an invalid
// date.
void TF_OrdemCompraAlteraEscalaAbate::PosicionaDataAbate() {
    db::Query& lotes = detalhe_.lotesAbate();
    QDate dia;
    if (lotes.isOpen() && !lotes.isEmpty() && !lotes.field(u"DATA").isNull())
        dia = lotes.field(u"DATA").asDateTime().date();
    else if (!detalhe_.ordem().isEmpty())
        dia = detalhe_.ordem().field(u"Data Abate").asDateTime().date();
    VuviveDateTimeEdit1->setDate(dia);
}

void TF_OrdemCompraAlteraEscalaAbate::B_LocalizaClick() {
    TCF_AlteraEscalaAbate::B_LocalizaClick();
    const QDateTime dia = VuviveDateTimeEdit1->date().startOfDay();
    // The list and the totals get identical parameters, so the labels count the same day, company
    // and line that the list shows.
    for (db::Query* q : {MainTable, Q_Total}) {
        q->close();
        q->param(u"DATA_ABATE").setDateTime(dia);
        q->param(u"CODIGO_EMPRESA").setInteger(empresa());
        q->param(u"ID_LINHA_PRODUCAO").setInteger(linha());
    }
    // Must be reopened before MainTable: opening that one runs AtivaBotoes, which reads the
    // closing parameter and would otherwise use the row of the former company.
    Q_Parametros->close();
    Q_Parametros->param(u"CODIGO_EMPRESA").setInteger(empresa());
    Q_Parametros->open();
    MainTable->open();
    Q_Total->open();
    LabelBois->setText(QStringLiteral("Bois: ") + numero(Q_Total->field(u"total_boi").asInteger()));
    LabelVacas->setText(QStringLiteral("Vacas: ") + numero(Q_Total->field(u"total_vaca").asInteger()));
    LabelTotal->setText(QStringLiteral("Total de Gado: ") +
                        numero(Q_Total->field(u"total_geral").asInteger()));
    // The planned total is read from the list's current row, so an empty list has to be answered
    // with 0 here.
    LabelPrevisto->setText(
        QStringLiteral("Total Previsto: ") +
        numero(MainTable->isEmpty() ? 0 : MainTable->field(u"quantidade_prevista_total").asInteger()));

    // The export history belongs to the INAC schema. If the database has no such user, the buttons
    // stay as the opening of the list left them.
    auto inac = ordemcompra::consulta(QStringLiteral("/*PRG# 3356*/"),
                                      {QStringLiteral("SELECT 1 FROM all_users WHERE username = 'INAC'")});
    inac->open();
    if (inac->isEmpty())
        return;
    const bool fechado = exportado();
    for (QWidget* w : std::initializer_list<QWidget*>{B_Novo, B_Exclui})
        w->setEnabled(!fechado);
    Novo1->setEnabled(!fechado);
    Altera1->setEnabled(!fechado);
    Exclui1->setEnabled(!fechado);
    // Opening the list may just have enabled the two move buttons, so an exported day must turn
    // them off again. On an open day the usual rules decide.
    if (fechado) {
        SpeedButton1->setEnabled(false);
        SpeedButton3->setEnabled(false);
    } else {
        AtivaBotoes();
    }
}

bool TF_OrdemCompraAlteraEscalaAbate::exportado() {
    // The outside system's history may be missing or unreadable: then the
    // day counts as not exported.
    try {
        // The query has a transaction of its own, and the commit is reached only if it worked. On
        // an error the object goes out of scope uncommitted.
        db::Transaction transacao(MainTable->database());
        auto q =
            ordemcompra::consulta(QStringLiteral("/*PRG# 3356*/"),
                                  {QStringLiteral("SELECT count(*) n FROM inac.historico_exportacao_escala"),
                                   QStringLiteral(" WHERE date_trunc('day', data_abate) = :dia"),
                                   QStringLiteral("   AND codigo_empresa = :empresa")});
        q->param(u"dia").setDateTime(VuviveDateTimeEdit1->date().startOfDay());
        q->param(u"empresa").setInteger(empresa());
        q->open();
        const bool sim = q->field(u"n").asInteger() > 0;
        transacao.commit();
        return sim;
    } catch (const db::ConnectionLost&) {
        // Handlers are tried in order, so this one has to stay above the general one, which would
        // answer false and hide the loss.
        throw; // the session is gone: no failure of this step
    } catch (const db::Error&) {
        return false;
    }
}

void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterOpen() {
    TCF_AlteraEscalaAbate::MainTableAfterOpen();
    AtivaBotoes();
}

// Moving lots needs a list with rows. If the company's closing parameter is 1, it also needs a day
// without weighings.
void TF_OrdemCompraAlteraEscalaAbate::AtivaBotoes() {
    bool ativa = MainTable->isOpen() && !MainTable->isEmpty();
    if (ativa && !Q_Parametros->isEmpty() &&
        Q_Parametros->field(u"fechamento_escala_abate").asInteger() == 1) {
        // Counts weighings of the whole company on that day, with no filter by line, so a single
        // carcass weighed on another line also blocks moving lots here.
        auto q = ordemcompra::consulta(
            QStringLiteral("/*PRG# 3356*/"),
            {QStringLiteral("SELECT count(*) n FROM vorta_pec.carcaca_pesagem p"),
             QStringLiteral("  JOIN vorta_pec.lote_abate l ON l.id_lote_abate = p.id_lote_abate"),
             QStringLiteral(
                 "  JOIN vorta_pec.ordem_compra_gado c ON c.id_ordem_compra_gado = l.id_ordem_compra_gado"),
             QStringLiteral(" WHERE date_trunc('day', l.data) = :dia AND c.codigo_empresa = :empresa")});
        q->param(u"dia").setDateTime(VuviveDateTimeEdit1->date().startOfDay());
        q->param(u"empresa").setInteger(empresa());
        q->open();
        ativa = q->field(u"n").asInteger() == 0;
    }
    SpeedButton1->setEnabled(ativa);
    SpeedButton3->setEnabled(ativa);
}

// Runs one of two stored procedures on the current lot. A procedure's name cannot be bound as a
// parameter, so it is placed in the text; the callers pass fixed names. An empty list has no lot
// to move.
void TF_OrdemCompraAlteraEscalaAbate::move(const char* procedimento) {
    if (MainTable->isEmpty())
        return;
    auto q = ordemcompra::consulta(QStringLiteral("/*PRG# 3356*/"),
                                   {QStringLiteral("CALL vorta_pec_pkg_lote_abate.%1(:ID_LOTE_ABATE, :DATA, "
                                                   ":CODIGO_EMPRESA, :ID_LINHA_PRODUCAO)")
                                        .arg(QLatin1String(procedimento))});
    q->param(u"ID_LOTE_ABATE").setValue(MainTable->field(u"ID_LOTE_ABATE").value());
    q->param(u"DATA").setDateTime(VuviveDateTimeEdit1->date().startOfDay());
    q->param(u"CODIGO_EMPRESA").setInteger(empresa());
    // The line is the order's own and not the one selected in the list, with 0 when there is no
    // order.
    q->param(u"ID_LINHA_PRODUCAO")
        .setValue(detalhe_.ordem().isEmpty() ? db::Value(std::int64_t(0))
                                             : detalhe_.ordem().field(u"ID_LINHA_PRODUCAO").value());
    ordemcompra::executaEConfirma(*q);
    Reposiciona_Registro();
}

void TF_OrdemCompraAlteraEscalaAbate::SpeedButton3Click() {
    move("adianta_abate");
}

void TF_OrdemCompraAlteraEscalaAbate::SpeedButton1Click() {
    move("retarda_abate");
}

// Remembers the lot before closing, because reopening loses the current row. Finding it again lets
// the user press a move button several times in a row for the same lot.
void TF_OrdemCompraAlteraEscalaAbate::Reposiciona_Registro() {
    const db::Value lote = MainTable->isEmpty() ? db::Value() : MainTable->field(u"ID_LOTE_ABATE").value();
    MainTable->close();
    MainTable->open();
    if (!lote.isNull())
        MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), {lote});
}

std::int64_t TF_OrdemCompraAlteraEscalaAbate::UltimaSequenciaAbate() {
    // A failure reaches the user: answering 0 would put the new lot first.
    auto q = ordemcompra::consulta(
        QStringLiteral("/*PRG# 3356*/"),
        {QStringLiteral("SELECT coalesce(max(l.sequencia), 0) sequencia FROM vorta_pec.lote_abate l"),
         QStringLiteral(
             "  JOIN vorta_pec.ordem_compra_gado c ON c.id_ordem_compra_gado = l.id_ordem_compra_gado"),
         QStringLiteral(" WHERE date_trunc('day', l.data) = :dia AND c.codigo_empresa = :empresa"),
         QStringLiteral("   AND (:linha = 0 OR c.id_linha_producao = :linha)")});
    q->param(u"dia").setDateTime(VuviveDateTimeEdit1->date().startOfDay());
    q->param(u"empresa").setInteger(empresa());
    q->param(u"linha").setInteger(linha());
    q->open();
    return q->field(u"sequencia").asInteger();
}

void TF_OrdemCompraAlteraEscalaAbate::B_NovoClick() {
    db::Query& ordem = detalhe_.ordem();
    if (ordem.isEmpty())
        return;
    const db::Value idOrdem = ordem.field(u"ID_ORDEM_COMPRA_GADO").value();
    // A result of 0 ends the step before anything is inserted.
    if (detalhe_.lancaLoteAbatePreco(idOrdem.asInteger()) == 0)
        return;
    // An empty list starts at 1 without asking the database.
    const std::int64_t sequencia = MainTable->isEmpty() ? 1 : UltimaSequenciaAbate() + 1;
    // Two counts are at work: the sequence places the lot within the day, while the lot number
    // counts within the order. The latter is worked out inside the statement, so an order with
    // lots 1 and 2 gets 3, and one without lots gets 1.
    auto q = ordemcompra::consulta(
        QStringLiteral("/*PRG# 3356*/"),
        {QStringLiteral(
             "INSERT INTO vorta_pec.lote_abate (id_lote_abate, sequencia, data, id_ordem_compra_gado,"),
         QStringLiteral("  numero_lote, rastreado)"),
         QStringLiteral("SELECT nextval('vorta_pec.sq_lote_abate'), :sequencia, :data, :ordem,"),
         QStringLiteral("       coalesce((SELECT max(l.numero_lote) FROM vorta_pec.lote_abate l"),
         QStringLiteral("                  WHERE l.id_ordem_compra_gado = :ordem), 0) + 1, 0")});
    q->param(u"sequencia").setInteger(sequencia);
    q->param(u"data").setDateTime(VuviveDateTimeEdit1->date().startOfDay());
    q->param(u"ordem").setValue(idOrdem);
    ordemcompra::executaEConfirma(*q);
    AtivaBotoes();
    // Runs the search again so that the list, the totals and the buttons include the new lot.
    B_LocalizaClick();
}

// Deletes the current lot unless pens are allocated to it; in that case the user is told where to
// look and nothing changes.
void TF_OrdemCompraAlteraEscalaAbate::B_ExcluiClick() {
    if (MainTable->isEmpty())
        return;
    const db::Value lote = MainTable->field(u"ID_LOTE_ABATE").value();
    auto currais = ordemcompra::consulta(
        QStringLiteral("/*PRG# 3356*/"),
        {QStringLiteral("SELECT 1 FROM vorta_pec.lote_abate_curral WHERE id_lote_abate = :lote LIMIT 1")});
    currais->param(u"lote").setValue(lote);
    currais->open();
    if (!currais->isEmpty()) {
        ui::messageBox(
            QStringLiteral(
                "O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais"),
            QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
        return;
    }
    auto q = ordemcompra::consulta(
        QStringLiteral("/*PRG# 3356*/"),
        {QStringLiteral("DELETE FROM vorta_pec.lote_abate WHERE id_lote_abate = :lote")});
    q->param(u"lote").setValue(lote);
    ordemcompra::executaEConfirma(*q);
    AtivaBotoes();
    B_LocalizaClick();
    // The detail form keeps a lot list of its own, which still holds the deleted lot. It has to be
    // reopened before the date is set, because PosicionaDataAbate reads its current row.
    detalhe_.lotesAbate().close();
    detalhe_.lotesAbate().open();
    PosicionaDataAbate();
}

void TF_OrdemCompraAlteraEscalaAbate::DBLookupComboBox1CloseUp() {
    B_LocalizaClick();
}

void TF_OrdemCompraAlteraEscalaAbate::VuviveDateTimeEdit1Change() {
    B_LocalizaClick();
}

// The dialog lives for this call only and is destroyed when the modal run ends.
void AbreAlteraEscalaAbate(OrdemCompraAtual& detalhe) {
    auto dialogo = std::make_unique<TF_OrdemCompraAlteraEscalaAbate>(detalhe.janela(), detalhe);
    ui::execModal(*dialogo);
}

VORTA_FORM(TF_OrdemCompraAlteraEscalaAbate) {
    return new TF_OrdemCompraAlteraEscalaAbate(owner, OrdemCompraNaOrdem(owner, 5010));
}
