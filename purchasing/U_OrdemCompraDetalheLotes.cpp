// The lots tab of the order detail: the order's slaughter lots and their
// state, the buttons of the focused lot, the live-weight negotiation per lot,
// the packing-list print and the carcass weighing generator.
#include "U_OrdemCompraAlteraEscalaAbate.h"
#include "U_OrdemCompraDetalhe.h"

#include "ConsultaOrdemCompra.h"
#include "U_OrdemCompraDetalheRelAdiantamento.h"
#include "U_OrdemCompraLotePreco.h"
#include "U_OrdemCompraRegistro.h"
#include "U_OrdemCompraRegras.h"
#include "U_ReclassificacaoPesagens.h"
#include "framework/U_LoginFaturamento.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "purchasing/ordem/AbaFinanceiro.h"
#include "runtime/U_VORTA.h"
#include "runtime/U_VORTA_Controles.h"
#include "slaughter/RelatorioLayoutM.h"
#include "slaughter/RelatorioRomaneioAbate.h"
#include "slaughter/Romaneio.h"
#include "slaughter/U_GeraPesagemCarcaca.h"

#include <QCheckBox>
#include <QStyle>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

std::unique_ptr<db::Query> consulta(std::initializer_list<QString> linhas) {
    return ordemcompra::consulta(QStringLiteral("/*PRG# 3362*/"), linhas);
}

// Accepts a null pointer and answers false for it.
bool editando(const db::Query* q) {
    return q && (q->state() == db::Query::State::Edit || q->state() == db::Query::State::Insert);
}

// Does nothing for a row that is not being edited, so the button handlers can call it without
// checking first.
void postaAplica(db::Query& q) {
    if (!editando(&q))
        return;
    q.post();
    q.applyUpdates();
    q.commitUpdates();
}

// A closed query counts as having no lot; the open test comes first so that emptiness is asked
// only of an open one.
bool temLote(const db::Query& q) {
    return q.isOpen() && !q.isEmpty();
}

// A grid's text colour: red for the rows whose field holds the value, else black.
std::function<QVariant(int, int, int)> vermelhoQuando(db::Query& q, const char16_t* campo,
                                                      const char* valor) {
    return [&q, campo, valor](int row, int, int role) -> QVariant {
        // Roles other than the text colour get an empty value and keep the grid's default. The
        // function holds the query by reference, so the query must outlive the grid, and it reads
        // by row number without moving the current record.
        if (role != Qt::ForegroundRole || !q.isOpen())
            return {};
        db::Field* f = q.findField(campo);
        if (!f)
            return {};
        return QColor(q.valueAt(row, f->index()).asText() == QLatin1String(valor) ? Qt::red : Qt::black);
    };
}

} // namespace

// Connects the tab once. The hooks and handlers read the current rows when they run, not now, so
// this may be called before any query is open.
void TF_OrdemCompraDetalhe::ligaLotes() {
    // The packing-list data asks for the lot through this function each time it needs it, and gets
    // 0 while there is none.
    dados = new slaughter::DadosRomaneio(this, [this] {
        return temLote(*Q_LoteAbate) ? Q_LoteAbate->field(u"ID_LOTE_ABATE").asInteger() : std::int64_t{0};
    });
    // The report reads which lots to print from the list that SpeedButton5Click fills just before
    // calling this hook. Rate and label are handed over before the modal run, so the report shows
    // what the form shows.
    AbreRelatorioAcerto = [this](bool reciboUnico) {
        TF_OrdemCompraDetalheRelAdiantamento relatorio(this);
        relatorio.vORDEM_COMPRA = MainTable->field(u"Número Ordem Compra").asFloat();
        relatorio.vFILTRA_LOTE_ABATE = 1;
        relatorio.vIMPRIME_RECIBO_UNICO = reciboUnico ? 1 : 0;
        relatorio.v_aliquota_funrural = v_aliquota_funrural;
        relatorio.v_rotulo_funrural = lblFunrural->text();
        relatorio.AgruparPorIdade = [this] { return AgruparPorIdade(); };
        ui::execModal(relatorio);
    };
    // Neither of the two layout hooks checks for a lot; SpeedButton3Click calls them only after
    // the print routine has asked for that layout.
    ImprimeRomaneioLayoutH = [this] {
        slaughter::ImprimeRomaneioLayoutH(this, Q_LoteAbate->field(u"ID_LOTE_ABATE").asInteger());
    };
    ImprimeRomaneioLayoutM = [this] {
        slaughter::ImprimeRomaneioLayoutM(this, Q_LoteAbate->field(u"ID_LOTE_ABATE").asInteger());
    };
    cxGrid2DBTableView1->onFocusedRecordChanged = [this] { cxGrid2DBTableView1FocusedRecordChanged(); };
    cxGrid2DBTableView1->onCellClick = [this] { cxGrid2DBTableView1CellClick(); };
    // A double click takes the same path as the button, so that method tests for itself whether
    // the button is enabled.
    cxGrid2DBTableView1->onCellDblClick = [this] { SpeedButton39Click(); };
    cxGrid1DBBandedTableView1->onCellClick = [this] { cxGrid1DBBandedTableView1CellClick(); };
    // Cancelled lots and refused prices are written in red.
    cxGrid2DBTableView1->table().dataModel().cellStyle = vermelhoQuando(*Q_LoteAbate, u"situacao_lote", "C");
    cxGrid1DBBandedTableView1->table().dataModel().cellStyle =
        vermelhoQuando(*Q_LoteAbatePreco, u"SITUACAO_APROVACAO", "R");
    Q_LoteAbate->afterPost = [this](db::Query&) { Q_LoteAbateAfterPost(); };
    // The European Union flag posts the lot at once.
    Q_LoteAbate->fieldOptions(u"HABILITADO_UE").onChange = [this](db::Field&) {
        cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged();
    };
    Q_LoteAbate->fieldOptions(u"HABILITADO_UE").onValidate = [this](db::Field&, const db::Value&) {
        // Refuses the flag for a lot whose property is not enabled for it, the same condition that
        // makes the grid's column editable.
        if (Q_LoteAbate->field(u"PROPRIEDADE_HABILITADO_UE").asInteger() != 1)
            throw db::Abort();
    };
    Q_LoteAbateNegociacao->beforePost = [this](db::Query&) { Q_LoteAbateNegociacaoBeforePost(); };
    Q_LoteAbateNegociacao->afterPost = [this](db::Query&) { Q_LoteAbateNegociacaoAfterPost(); };
    // Price rows are not typed in as new ones: the grid may change them, but a row that does not
    // exist yet comes from the database procedures.
    Q_LoteAbatePreco->beforeInsert = [](db::Query&) { throw db::Abort(); };
    Q_LoteAbatePreco->beforeOpen = [this](db::Query& q) {
        // Set at every open from the tab then in front, "M" for the dead-weight tab and "V"
        // otherwise. Changing tabs therefore shows other rows only after the query is opened
        // again.
        q.param(u"TIPO_PESO")
            .setText(PageControlPrecosLote->currentWidget() == TabSheetPesoMorto ? QStringLiteral("M")
                                                                                 : QStringLiteral("V"));
    };
    Q_LoteAbatePreco->beforePost = [this](db::Query&) { Q_LoteAbatePrecoBeforePost(); };
    Q_LoteAbatePreco->afterPost = [this](db::Query&) { Q_LoteAbatePrecoAfterPost(); };
    Q_LoteAbatePreco->afterScroll = [this](db::Query&) { Q_LoteAbatePrecoAfterScroll(); };
    Q_TotalLAPreco->afterOpen = [](db::Query& q) {
        for (const char16_t* c :
             {u"TOTAL_GERAL", u"VALOR_FUNRURAL", u"BONUS_FIDELIDADE", u"BONUS_UE", u"BONUS_QUALIDADE",
              u"VALOR_LIQUIDO", u"PERC_BONUS_FIDELIDADE", u"PERC_BONUS_UE", u"PERC_BONUS_QUALIDADE"})
            q.fieldOptions(c).displayFormat = QStringLiteral("##,###,##0.00");
    };

    SpeedButton39->onClick = [this] { SpeedButton39Click(); };
    AbreEscalaAbate = [this] { AbreAlteraEscalaAbate(*this); };
    AbreReclassificacao = [this] { AbreReclassificacaoPesagens(*this); };
    b_LiberaFaturamento->onClick = [this] { b_LiberaFaturamentoClick(); };
    CriaBotoesSituacaoLote();
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    SpeedButton4->onClick = [this] { SpeedButton4Click(); };
    SpeedButton5->onClick = [this] { SpeedButton5Click(); };
    bNegociacaoPesoVivoLote->onClick = [this] { bNegociacaoPesoVivoLoteClick(); };
    Visualizar1->onClick = [this] { Visualizar1Click(); };
    ui::on(PageControlPrecosLote, &QTabWidget::currentChanged, this,
           [this] { PageControlPrecosLoteChange(); });
    ligaPrecos();
}

db::Value TF_OrdemCompraDetalhe::codigoEmpresa() {
    // The calendar's selected company wins when a selector is set; the order's own company is the
    // fallback.
    return db::Value(Calendario.EmpresaSelecionada ? Calendario.EmpresaSelecionada()
                                                   : MainTable->field(u"Empresa").asInteger());
}

// --- the focused lot -----------------------------------------------------------------

void TF_OrdemCompraDetalhe::cxGrid2DBTableView1FocusedRecordChanged() {
    // Brings the rest of the tab in line with the focused lot. Without a lot the id is null and
    // the queries are still reopened, so that nothing of the former lot stays on screen. The
    // starting quantity is replaced only by a count above zero.
    const bool lote = temLote(*Q_LoteAbate);
    const db::Value id = lote ? Q_LoteAbate->field(u"ID_LOTE_ABATE").value() : db::Value();

    // 1. The packing list's weighings.
    const bool cabecalho = lote && dados->abreCabecalho(id.asInteger());

    // 2, 3.
    Q_AdiantamentoAcerto->close();
    // Opened before the prices, because AbrePrecosLote passes this query's ADIANTAMENTO value on
    // as a parameter.
    Q_AdiantamentoAcerto->param(u"ID_LOTE_ABATE").setValue(id);
    Q_AdiantamentoAcerto->open();
    if (Q_LoteAbate->isOpen())
        AbrePrecosLote();

    // 4. The print button only for a lot whose packing list has a header.
    AtivaBotoesLote();
    // AtivaBotoesLote can switch this button off but does not switch it on, so the result of
    // opening the header decides here, after it.
    SpeedButton3->setEnabled(cabecalho);

    // 5.
    Q_TotalLoteAbatePreco->close();
    Q_TotalLoteAbatePreco->param(u"ID_LOTE_ABATE").setValue(id);
    Q_TotalLoteAbatePreco->param(u"ID_ORDEM_COMPRA_GADO")
        .setValue(MainTable->field(u"Número Ordem Compra").value());
    Q_TotalLoteAbatePreco->open();
    AbreTotaisLote();

    // 6.
    if (Q_LoteAbatePreco->isOpen() && !Q_LoteAbatePreco->isEmpty() &&
        Q_LoteAbatePreco->field(u"QUANTIDADE_TOTAL").asFloat() > 0)
        quantidade_inicial = Q_LoteAbatePreco->field(u"QUANTIDADE_TOTAL").asFloat();

    // 7.
    // Setting a column redraws the grid, which announces its row again:
    // only a real change is set.
    ui::CxGridColumn ue = cxGrid2DBTableView1->column(9);
    // Without a lot the column is locked, since there is no property to ask.
    const bool editavel = lote && Q_LoteAbate->field(u"PROPRIEDADE_HABILITADO_UE").asInteger() == 1;
    if (ue.editable != editavel) {
        ue.editable = editavel;
        cxGrid2DBTableView1->setColumn(9, ue);
    }
}

void TF_OrdemCompraDetalhe::AbrePrecosLote() {
    const bool lote = temLote(*Q_LoteAbate);
    // The live-weight prices only for a live-weight order.
    const bool vivo =
        MainTable->field(u"Peso Morto").asInteger() == 0 && !MainTable->field(u"Peso Morto").isNull();
    // A null "Peso Morto" counts as dead weight: 0 shows the live-weight tab, while 1 and null
    // hide it.
    if (AbaVisivel(TabSheetPesoVivo) != vivo) {
        // Moves to the dead-weight tab before the other one disappears, so the open below asks for
        // type "M". The change of tab is signalled and its handler runs before the rest of this
        // method.
        if (!vivo && PageControlPrecosLote->currentWidget() == static_cast<QWidget*>(TabSheetPesoVivo))
            PageControlPrecosLote->setCurrentWidget(TabSheetPesoMorto);
        mostraAba(TabSheetPesoVivo, vivo);
    }
    // The species pick lists of the price rows, before the rows show.
    for (db::Query* lista : {Q_EspecieGado, Q_EspecieGadoPauta}) {
        lista->close();
        lista->param(u"id_ordem_compra_gado").setValue(MainTable->field(u"Número Ordem Compra").value());
        lista->open();
    }
    // Another lot's or tab's rows: no count from them may stand for this
    // lot's (the price-change mode takes it from the row again).
    quantidade_anterior = 0;
    // The weight type is not set here: the before-open handler adds it from the current tab, which
    // is why the tab had to be settled first.
    Q_LoteAbatePreco->close();
    Q_LoteAbatePreco->param(u"ID_LOTE_ABATE")
        .setValue(lote ? Q_LoteAbate->field(u"ID_LOTE_ABATE").value() : db::Value());
    // An order without an advance row sends 0 and not null.
    Q_LoteAbatePreco->param(u"ADIANTAMENTO")
        .setValue(Q_AdiantamentoAcerto->isOpen() && !Q_AdiantamentoAcerto->isEmpty()
                      ? Q_AdiantamentoAcerto->field(u"ADIANTAMENTO").value()
                      : db::Value(std::int64_t{0}));
    Q_LoteAbatePreco->param(u"ID_ORDEM_COMPRA_GADO")
        .setValue(MainTable->field(u"Número Ordem Compra").value());
    Q_LoteAbatePreco->param(u"CODIGO_EMPRESA").setValue(MainTable->field(u"Empresa").value());
    Q_LoteAbatePreco->open();
}

// Uses the Funrural rate held by the form, so that rate has to be loaded before the totals are
// opened.
void TF_OrdemCompraDetalhe::AbreTotaisLote() {
    const bool lote = temLote(*Q_LoteAbate);
    Q_TotalLAPreco->close();
    Q_TotalLAPreco->param(u"id_lote_abate")
        .setValue(lote ? Q_LoteAbate->field(u"ID_LOTE_ABATE").value() : db::Value());
    Q_TotalLAPreco->param(u"id_ordem_compra_gado").setValue(MainTable->field(u"Número Ordem Compra").value());
    Q_TotalLAPreco->param(u"participa_programa_bonus")
        .setInteger(MainTable->field(u"participa_programa_bonus").asInteger());
    // Despite the parameter's name, the value is the lot's own flag and not the property's.
    // Changing the flag thus changes the totals, and they are reopened after each post of a lot.
    Q_TotalLAPreco->param(u"propriedade_habilitado_ue")
        .setInteger(lote ? Q_LoteAbate->field(u"HABILITADO_UE").asInteger() : 0);
    Q_TotalLAPreco->param(u"programa_bonus").setInteger(Calendario.ParametroCompra(u"PROGRAMA_BONUS"));
    Q_TotalLAPreco->param(u"codigo_empresa").setValue(MainTable->field(u"Empresa").value());
    Q_TotalLAPreco->param(u"aliquota_funrural").setFloat(v_aliquota_funrural);
    Q_TotalLAPreco->open();
}

// Sorts the focused lot into one of five cases: none, in a settlement, still open, closed but not
// released, and released. Each case but the last two returns early, so the order of the tests
// decides which rule wins; a settlement, for example, outweighs any closing or release date.
void TF_OrdemCompraDetalhe::AtivaBotoesLote() {
    HabilitaBotoesLoteAlcada();
    const auto liga = [](std::initializer_list<QWidget*> ws, bool on) {
        for (QWidget* w : ws)
            w->setEnabled(on);
    };
    // The commission may be typed only while the focused lot can still be
    // released for invoicing.
    if (!temLote(*Q_LoteAbate)) {
        liga({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, b_LiberaFaturamento}, false);
        HabilitaValorComissao(false);
        return;
    }
    db::Query& l = *Q_LoteAbate;
    if (l.field(u"EXISTE_ACERTO").asInteger() == 1) {
        // A settled lot can no longer be changed, so weighing, reclassification and release go off
        // while the settlement report stays available.
        liga({SpeedButton1, SpeedButton2, SpeedButton4, b_LiberaFaturamento}, false);
        liga({SpeedButton5, cbxReciboUnico}, true);
        HabilitaValorComissao(false);
        return;
    }
    liga({SpeedButton2, SpeedButton5, cbxReciboUnico}, true);
    // Reclassification follows the lot every time: an open lot allows it again.
    SpeedButton4->setEnabled(true);
    // A lot that is not dead weight needs no closing date to count as closed: PESO_MORTO 0 with no
    // date passes, while PESO_MORTO 1 with no date is still open.
    const bool encerrado = !l.field(u"DATA_ENCERRAMENTO").isNull() || l.field(u"PESO_MORTO").asInteger() != 1;
    if (!encerrado) {
        liga({SpeedButton1, b_LiberaFaturamento}, false);
        HabilitaValorComissao(false);
        return;
    }
    // The release button releases an unreleased lot and undoes the release
    // of one in no open settlement; the negotiation follows it.
    const auto liberacao = [this](bool libera) {
        b_LiberaFaturamento->setEnabled(true);
        b_LiberaFaturamento->setGlyph(
            style()->standardIcon(libera ? QStyle::SP_ArrowForward : QStyle::SP_ArrowBack));
        b_LiberaFaturamento->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b_LiberaFaturamento->setHint(
            libera ? QStringLiteral("Libera Ordem de Compra para o Faturamento.")
                   : QStringLiteral("Desfaz Liberação da Ordem de Compra para o Faturamento."));
        // Against its name, this is true while the lot still waits for release and false once it
        // is released: it tells what the button will do next. The negotiation controls open and
        // close with the same value.
        liberado_faturamento = libera;
        liberaDadosNegociacao(libera);
    };
    const bool liberado = !l.field(u"DATA_LIBERACAO_FAT").isNull();
    // Once released, a lot can have neither its button here nor its commission used until the
    // release is undone.
    SpeedButton1->setEnabled(!liberado);
    HabilitaValorComissao(!liberado);
    if (!liberado) {
        liberacao(true);
        return;
    }
    // Asked only for a released lot, since it decides whether the release may still be undone. Any
    // row found switches the button off; none leaves it on, with the arrow and hint for undoing.
    Q_VerificaAcerto->close();
    Q_VerificaAcerto->param(u"ID_LOTE_ABATE").setValue(l.field(u"ID_LOTE_ABATE").value());
    Q_VerificaAcerto->open();
    if (!Q_VerificaAcerto->isEmpty())
        b_LiberaFaturamento->setEnabled(false);
    else
        liberacao(false);
}

void TF_OrdemCompraDetalhe::cxGrid2DBTableView1CellClick() {
    const auto linhas = cxGrid2DBTableView1->table().selectionModel()->selectedRows();
    // Remembered only for a click with exactly one row selected. SpeedButton5Click uses it to
    // return to this lot after working through several.
    if (linhas.size() == 1 && temLote(*Q_LoteAbate))
        id_lote_abate = Q_LoteAbate->field(u"ID_LOTE_ABATE").asFloat();
}

void TF_OrdemCompraDetalhe::cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged() {
    // The post itself fires Q_LoteAbateAfterPost, so the flag is stored and the totals are
    // reopened before this call returns.
    if (editando(Q_LoteAbate))
        postaAplica(*Q_LoteAbate);
}

void TF_OrdemCompraDetalhe::Q_LoteAbateAfterPost() {
    // 1. Stored at once, so the totals and the reprocess read it.
    Q_LoteAbate->applyUpdates();
    Q_LoteAbate->commitUpdates();
    // 2.
    AbreTotaisLote();
    // 3.
    const QString situacao = MainTable->field(u"Situação").asText();
    // The purchase-limit balance is recalculated only when the control is on and the order is
    // neither "PE" nor "CA". An approved order therefore runs the procedure, and an order in "PE"
    // ends with the totals above.
    if (parametro(u"ATIVA_ALCADA_COMPRA") == 1 && situacao != QLatin1String("PE") &&
        situacao != QLatin1String("CA")) {
        auto q = consulta({QStringLiteral("CALL vorta_pec_pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc("
                                          ":P_CODIGO_EMPRESA, :P_ID_ORDEM_COMPRA_GADO)")});
        q->param(u"P_CODIGO_EMPRESA").setValue(MainTable->field(u"Empresa").value());
        q->param(u"P_ID_ORDEM_COMPRA_GADO").setValue(MainTable->field(u"Número Ordem Compra").value());
        q->exec();
        db::Database& base = q->database();
        // Commits only if a transaction is open, because the procedure call may run without one.
        if (base.inTransaction())
            base.commit();
    }
}

// Called by the button handlers before they open another dialog or report, since those read the
// database and would miss a row still in edit. The lot goes before its prices.
void TF_OrdemCompraDetalhe::GravaLotePendente() {
    postaAplica(*Q_LoteAbate);
    postaAplica(*Q_LoteAbatePreco);
}

// --- negotiation lock and checks offered to the other tabs --------------------------

void TF_OrdemCompraDetalhe::liberaDadosNegociacao(bool libera) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             DBEdit1, SpeedButton12, DBEdit4, b_moeda, VuviveDBDateTimeEdit1, VuviveDBDateTimeEdit2,
             cxDBRadioGroup1, DBEdt_Procedencia, b_destino_abate, DBCheckBox2, DBCheckBox4, DBCheckBox1,
             cxDBRadioGroupNegociacao, SpeedButton15, SpeedButton16, edtPesoOrigem, edtRendimentoNegociado,
             edtLucroLote, edtReducaoCusto})
        w->setEnabled(libera);
    const bool semEscala = !Calendario.VerificaExisteEscalaAbate();
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, SpeedButton9, DBEdit3, SpeedButton10,
                                                      DBEDT_ResponsavelAbate, BTN_ResponsavelAbate})
        w->setEnabled(semEscala);
    const QColor janela = palette().color(QPalette::Base);
    const QColor menu = palette().color(QPalette::Window);
    // The colour is taken from the state the control ended up with, not from the argument, because
    // the list mixes controls of both locks. In Qt a control inside a disabled parent also reports
    // itself disabled and gets the locked colour.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit4, DBEdt_Procedencia, DBEdit2, DBEdit3,
                                                      DBEDT_ResponsavelAbate})
        ui::setColor(w, w->isEnabled() ? janela : menu);
    for (QWidget* w : std::initializer_list<QWidget*>{edtPesoOrigem, edtRendimentoNegociado, edtLucroLote,
                                                      edtReducaoCusto})
        ui::setColor(w, libera ? janela : palette().color(QPalette::Button));
    // Works the other way round from the group above: enabled only when a slaughter schedule
    // exists.
    financeiro().SpeedButton8->setEnabled(!semEscala);
}

// True means the caller may go on: either the rule is switched off for the company or no lot of
// the order is closed. Otherwise the user is told and the answer is false.
bool TF_OrdemCompraDetalhe::validarLoteEncerradoComNegociacaoOC() {
    if (parametro(u"VALIDAR_ESPECIE_NEGOCIADA_OC") != 1)
        return true;
    auto q = consulta(
        {QStringLiteral(" SELECT max(1) encerrado FROM vorta_pec.lote_abate"),
         QStringLiteral("  WHERE id_ordem_compra_gado = :id"),
         QStringLiteral("    AND data_encerramento IS NOT NULL AND usuario_encerramento IS NOT NULL")});
    q->param(u"id").setValue(MainTable->field(u"Número Ordem Compra").value());
    q->open();
    // An aggregate without grouping returns one row even when no lot matches, so the test is for
    // null and not for an empty result. A lot counts as closed only with both date and user
    // filled.
    if (q->field(u"encerrado").isNull())
        return true;
    ui::messageBox(QStringLiteral("Atenção!! O Lote já foi encerrado."), QStringLiteral("Atenção"),
                   ui::MsgType::Warning, ui::Ok);
    return false;
}

// Only checks and writes nothing: 1 lets the caller create the order's first lot, 0 means a
// message was shown and it must not.
int TF_OrdemCompraDetalhe::LancarLoteAbatePreco(double v_idOrdemCompraGado) {
    const db::Value ordem(db::Decimal::fromDouble(v_idOrdemCompraGado));
    auto recebido = consulta({QStringLiteral("SELECT 1 FROM vorta_pec.item_recebimento_gado i"),
                              QStringLiteral("  JOIN vorta_pec.recebimento_gado r"),
                              QStringLiteral("    ON r.id_recebimento_gado = i.id_recebimento_gado"),
                              QStringLiteral(" WHERE r.id_ordem_compra_gado = :id LIMIT 1")});
    recebido->param(u"id").setValue(ordem);
    recebido->open();
    // Receipt is tested before the existing lot, so an order with both gets the message that sends
    // the user to the schedule program at once, not the one that tells them to wait for the
    // receipt.
    if (!recebido->isEmpty()) {
        ui::messageBox(
            QStringLiteral("Esta Ordem de Compra já foi recebida.\nCaso deseje incluir um novo lote, "
                           "faça através do programa \"Altera Escala do Abate\""),
            QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
        return 0;
    }
    auto lote =
        consulta({QStringLiteral("SELECT 1 FROM vorta_pec.lote_abate WHERE id_ordem_compra_gado = :id"),
                  QStringLiteral(" LIMIT 1")});
    lote->param(u"id").setValue(ordem);
    lote->open();
    if (!lote->isEmpty()) {
        ui::messageBox(
            QStringLiteral("Já existe um Lote Abate lançado para esta Ordem de Compra\nCaso deseje "
                           "incluir um novo lote, somente será possível após o Recebimento do Gado, "
                           "através do programa \"Altera Escala do Abate\""),
            QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
        return 0;
    }
    return 1;
}

// --- lot buttons ----------------------------------------------------------------------

void TF_OrdemCompraDetalhe::SpeedButton39Click() {
    // Needed because the grid's double click calls this method directly, past the button's own
    // enabled state.
    if (!SpeedButton39->isEnabled())
        return;
    // The order is stored before the schedule opens, so that both work on the same data, and then
    // put back into edit so the user can go on typing.
    if (emEdicao()) {
        Grava();
        Altera();
    }
    const auto rele = [this] {
        AbreLotes();
        AbrePrecosLote();
    };
    try {
        if (AbreEscalaAbate)
            AbreEscalaAbate();
    } catch (...) {
        // Lots and prices are read again on failure too, because the schedule may have stored part
        // of its changes before the error.
        rele();
        throw;
    }
    rele();
}

void TF_OrdemCompraDetalhe::SpeedButton2Click() {
    GravaLotePendente();
    // Tested after the pending rows are stored, since posting may reload data.
    if (!temLote(*Q_LoteAbate))
        return;
    // The dialog works on the form's own lot and order sources. Prices and buttons are read again
    // afterwards, as new weighings can change both.
    AbreGeraPesagemCarcaca(this, DS_LoteAbate, Calendario.Registro.DS_MainTable,
                           MainTable->field(u"Empresa").asInteger());
    AbrePrecosLote();
    AtivaBotoesLote();
}

void TF_OrdemCompraDetalhe::SpeedButton3Click() {
    GravaLotePendente();
    // The routine either prints by itself or answers that the lot needs one of two special
    // layouts, which are started here. Printed and no data both end without a further step.
    switch (slaughter::ImprimeRomaneioLote(*this)) {
    case slaughter::ResultadoImpressao::LayoutH:
        if (ImprimeRomaneioLayoutH)
            ImprimeRomaneioLayoutH();
        break;
    case slaughter::ResultadoImpressao::LayoutM:
        if (ImprimeRomaneioLayoutM)
            ImprimeRomaneioLayoutM();
        break;
    case slaughter::ResultadoImpressao::Impresso:
    case slaughter::ResultadoImpressao::SemDados:
        break;
    }
}

void TF_OrdemCompraDetalhe::SpeedButton4Click() {
    GravaLotePendente();
    if (AbreReclassificacao)
        AbreReclassificacao();
    // Read again even when no hook is set, so the grid also shows what the pending post above
    // changed.
    AbrePrecosLote();
}

void TF_OrdemCompraDetalhe::SpeedButton5Click() {
    GravaLotePendente();
    const bool unico = cbxReciboUnico->isChecked();
    const auto selecionadas = cxGrid2DBTableView1->table().selectionModel()->selectedRows();
    std::vector<db::Value> lotes;
    db::Query& l = *Q_LoteAbate;
    if (temLote(l)) {
        // The tick box and the selection choose the lots. In an order with three lots, ticked with
        // one row selected takes all three, ticked with two selected takes those two, and unticked
        // takes the focused lot alone, whatever is selected.
        if (unico && selecionadas.size() < 2) {
            l.disableControls();
            // The walk moves the current record, so the place is marked first and the controls are
            // disabled; otherwise each step would announce a newly focused lot and reload the
            // whole tab.
            const db::Bookmark marca = l.bookmark();
            for (l.first(); !l.eof(); l.next())
                lotes.push_back(l.field(u"ID_LOTE_ABATE").value());
            l.gotoBookmark(marca);
            l.enableControls();
        } else if (unico) {
            db::Field& id = l.field(u"ID_LOTE_ABATE");
            // Read by row number, so the current lot stays where it is.
            for (const QModelIndex& i : selecionadas)
                lotes.push_back(l.valueAt(i.row(), id.index()));
        } else {
            lotes.push_back(l.field(u"ID_LOTE_ABATE").value());
        }
    }
    // Emptied before filling, or the lots of the previous report would be printed again.
    LimpaClausulaIn(1);
    std::set<std::int64_t> inseridos;
    const auto insere = [&](const db::Value& v) {
        // Lots can share a settlement and then turn up more than once. If lots 7 and 8 are both
        // chosen and each brings back 7 and 8, the list still gets two entries, not four.
        if (inseridos.insert(v.asInteger()).second)
            InsereClausulaIn(1, v);
    };
    for (const db::Value& lote : lotes) {
        Q_AdiantamentoAcerto->close();
        Q_AdiantamentoAcerto->param(u"ID_LOTE_ABATE").setValue(lote);
        Q_AdiantamentoAcerto->open();
        Q_AcertoLote->close();
        Q_AcertoLote->param(u"ID_LOTE_ABATE").setValue(lote);
        Q_AcertoLote->open();
        // A lot without a settlement stands for itself; one with a settlement is replaced by the
        // lots the settlement query returns, which may include some the user did not select.
        if (Q_AcertoLote->isEmpty())
            insere(lote);
        for (Q_AcertoLote->first(); !Q_AcertoLote->eof(); Q_AcertoLote->next())
            insere(Q_AcertoLote->field(u"ID_LOTE_ABATE").value());
    }
    // Returns to the lot last clicked, so the grid and the form agree again when the report opens.
    if (unico && !selecionadas.isEmpty() && id_lote_abate != 0)
        l.locate(QStringLiteral("ID_LOTE_ABATE"), {db::Value(db::Decimal::fromDouble(id_lote_abate))});
    if (AbreRelatorioAcerto)
        AbreRelatorioAcerto(unico);
}

void TF_OrdemCompraDetalhe::DefineAtalhoVisualizar(const QString& funcao) {
    // An empty or unknown key leaves the item without a short cut.
    try {
        // Blanks around the key name are removed first, since a padded name would not be
        // recognised.
        Visualizar1->setShortCut(funcao.trimmed());
    } catch (const std::invalid_argument&) {
        Visualizar1->setShortCut(QString());
    }
}

void TF_OrdemCompraDetalhe::Visualizar1Click() {
    auto login = std::make_unique<TF_LoginFaturamento>(this);
    ui::execModal(*login);
    // Each successful login switches the weighing button's visibility over: the first shows a
    // hidden button, the next hides it again. A failed or cancelled login changes nothing.
    if (login->conectou)
        SpeedButton2->setVisible(!SpeedButton2->isVisible());
}

// --- the live-weight negotiation per lot --------------------------------------------

void TF_OrdemCompraDetalhe::bNegociacaoPesoVivoLoteClick() {
    // Only puts the row into edit; the checks and the calculation wait for its post.
    if (temLote(*Q_LoteAbateNegociacao))
        Q_LoteAbateNegociacao->edit();
}

void TF_OrdemCompraDetalhe::Q_LoteAbateNegociacaoBeforePost() {
    db::Query& n = *Q_LoteAbateNegociacao;
    db::Field& fazenda = n.field(u"PESO_FAZENDA");
    // For an edited row the farm weight decides whether there is anything to store: if it equals
    // its old value, the other edits are cancelled and the post is stopped without a message.
    if (n.state() == db::Query::State::Edit && fazenda.value() == fazenda.oldValue()) {
        // A changed yield alone is not kept.
        n.cancel();
        throw db::Abort();
    }
    // The release date is read from the database and not from the lot grid, because the lot may
    // have been released after the grid was loaded.
    auto q = consulta({QStringLiteral("SELECT data_liberacao_fat FROM vorta_pec.lote_abate"),
                       QStringLiteral(" WHERE id_lote_abate = :id")});
    q->param(u"id").setValue(n.field(u"ID_LOTE_ABATE").value());
    q->open();
    if (!q->isEmpty() && !q->field(u"data_liberacao_fat").isNull()) {
        ui::messageDlg(QStringLiteral("Atenção! Operção não permitida, os dados da negociação não podem ser "
                                      "alterados com o Lote Liberado para Faturamento!"),
                       ui::MsgType::Warning, ui::Ok);
        throw db::Abort();
    }
    const db::Decimal zero(0);
    const db::Decimal pesoFazenda = fazenda.asDecimal();
    const db::Decimal pesoAbate = n.field(u"PESO_ABATE").asDecimal();
    // The net weight is the farm weight less the discount: 500 with a discount of 20 gives 480.
    // Without a farm weight it is 0 and not a negative discount.
    const db::Decimal liquido =
        pesoFazenda > zero ? pesoFazenda - n.field(u"DESCONTO_QUILOS").asDecimal() : zero;
    n.field(u"PESO_FAZENDA_LIQUIDO").setDecimal(liquido);
    // The yield sets the slaughter weight against the net farm weight, for example 250 against
    // 480. If either the farm or the slaughter weight is missing it is 0, which avoids dividing by
    // nothing.
    n.field(u"RENDIMENTO")
        .setDecimal(pesoFazenda > zero && pesoAbate > zero ? lotepreco::Percentual(pesoAbate, liquido)
                                                           : zero);
}

void TF_OrdemCompraDetalhe::Q_LoteAbateNegociacaoAfterPost() {
    db::Query& n = *Q_LoteAbateNegociacao;
    // The weights must be stored before the procedure runs, because it receives only the lot's id
    // and has to read the rest from the tables.
    n.applyUpdates();
    n.commitUpdates();
    auto q = consulta({QStringLiteral(" CALL vorta_pec_pkg_ordem_compra_gado.gerar_lote_abate_preco_lote("
                                      ":id_lote_abate) ")});
    q->param(u"id_lote_abate").setValue(n.field(u"ID_LOTE_ABATE").value());
    q->exec();
    // The procedure changes the price rows in the database, so an open grid is loaded again; a
    // closed one will read them when it is opened.
    if (Q_LoteAbatePreco->isOpen())
        AbrePrecosLote();
}

// The carcass weighing lives below purchasing and takes the lot and order
// rows this form holds, so it is registered here.
VORTA_FORM(TF_GeraPesagemCarcaca) {
    // The weighing dialog uses data sources that belong to the detail form, so that form must be
    // found from the owner and must stay alive as long as the dialog.
    TF_OrdemCompraDetalhe* detalhe = DetalheNaOrdem(owner, 5001);
    return new TF_GeraPesagemCarcaca(owner, detalhe->DS_LoteAbate, detalhe->Calendario.Registro.DS_MainTable,
                                     EmpresaAtual().asInteger());
}
