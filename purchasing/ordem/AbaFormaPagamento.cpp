// The order detail's payment terms: the term list and its rules, the
// instalments and, with the daily purchase limit, the cash still available on
// each due date.
#include "AbaFormaPagamento.h"
#include "AbaItens.h"
#include "Montagem.h"

#include "purchasing/U_OrdemCompraDetalhe.h"

#include "framework/ValorCampo.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "purchasing/ConsultaOrdemCompra.h"
#include "purchasing/U_DisponibilidadeCaixaDetalhe.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"
#include "purchasing/U_SituacaoOrdemCompra.h"
#include "purchasing/ordem/AbaLotes.h"
#include "purchasing/ordem/Montagem.h"
#include "runtime/U_VORTA.h"

#include <QColor>
#include <QGridLayout>
#include <QScopeGuard>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

namespace {

using ordem::Programa;

using ordem::consulta;

using ui::recusa;

// The grid's columns.
enum Coluna { Codigo, Descricao, Especie, Data, Percentual, ValorParcela, CaixaDisponivel, StatusCx };

// Shared by the date cell's validation and step 5 of Q_Forma_PagamentoBeforePost, so both refuse
// with the same words.
const QString DataAbateAnterior =
    QStringLiteral("A Data do Pagamento não pode ser menor do que a Data do Abate !");
// Shown in two cases: one term alone is above 100, or the term together with the order's other
// terms goes above 100.
const QString SomaAcima = QStringLiteral("Soma do Percentual não deve ultrapassar 100%");

} // namespace

// Only the value 1 turns the daily limit on. The answer decides the cash columns and their button,
// the red rows, how the due date is computed and whether its column can be typed in, and whether
// HabilitaEdicaoAlcadaCompra locks an order that is not pending.
bool TAbaFormaPagamento::AlcadaCompraAtiva() {
    return d_.parametro(u"ATIVA_ALCADA_COMPRA") == 1;
}

// The order of the calls matters: monta binds the grid to DS_Forma_Pagamento, so query and source
// must exist first, and ligaFormaPagamento then sets columns and handlers on the grid and buttons
// that monta made. Being a child of the form, this object is destroyed with it, and the query and
// its source go with this object.
TAbaFormaPagamento::TAbaFormaPagamento(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    setObjectName(QStringLiteral("abaFormaPagamento"));
    Q_Forma_Pagamento = new db::Query(this);
    Q_Forma_Pagamento->setObjectName(QStringLiteral("Q_Forma_Pagamento"));
    DS_Forma_Pagamento = new db::DataSource(Q_Forma_Pagamento, this);
    monta();
    ligaFormaPagamento();
    CriaBotoesSituacaoLote();
}

// Only the layout is made here. The cash button does not exist yet: ligaGradePagamentos creates it
// later under the same object name that is given to acolhe, so the two strings must stay equal.
void TAbaFormaPagamento::monta() {
    using namespace ordem;
    // The grid and its buttons, to which the terms add the cash availability.
    QWidget* pagina = d_.tabFormaPagamento;
    grd_FormaPagamento = nome(new ui::DBGrid(pagina), "grd_FormaPagamento");
    grd_FormaPagamento->setDataSource(DS_Forma_Pagamento);
    SpeedButton15 = botao(pagina, "SpeedButton15", QStringLiteral("Incluir"),
                          QStringLiteral("Inclui Forma de Pagamento"));
    SpeedButton16 = botao(pagina, "SpeedButton16", QStringLiteral("Excluir"),
                          QStringLiteral("Exclui Forma de Pagamento"));
    QVBoxLayout* coluna = colunaDeBotoes({SpeedButton15, SpeedButton16});
    gradeEBotoes(pagina, grd_FormaPagamento, coluna);
    acolhe(pagina, QStringLiteral("btnDisponibilidadeCaixa"), [coluna](QWidget* b) {
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Position 2 puts the cash button after Incluir and Excluir, which hold 0 and 1 in the
        // column.
        coluna->insertWidget(2, b);
    });
}

void TAbaFormaPagamento::ligaFormaPagamento() {
    ligaConsultaPagamentos();
    ligaGradePagamentos();
}

// The order's terms, written through their own statements; the cells'
// rules are set on each open.
void TAbaFormaPagamento::ligaConsultaPagamentos() {
    db::Query& f = *Q_Forma_Pagamento;
    // The quoted aliases are the field names used by the grid, the handlers and the parameters of
    // the insert and update statements, so renaming one means changing all of them. The joins are
    // LEFT so that a term still appears when its form, its species or the cash row of its day is
    // absent; the cash then shows as 0.
    f.sql().setLines(
        {Programa, QStringLiteral("SELECT f.id_forma_pagamento_ordem_compra, f.id_ordem_compra_gado,"),
         QStringLiteral("       f.codigo_forma_pagamento \"Código\", fp.descricao \"Descrição\", fp.dias,"),
         QStringLiteral("       f.forma_pagamento,"),
         QStringLiteral("       CASE f.forma_pagamento WHEN 'VI' THEN 'A Vista' WHEN 'PR' THEN 'A Prazo' END"
                        " descricao_forma_pagamento,"),
         QStringLiteral("       f.data \"Data\", f.porcentagem \"Percentual\", f.sequencial_especie_titulo,"),
         QStringLiteral(
             "       et.codigo_especie especie_titulo, coalesce(f.valor_parcela, 0) valor_parcela,"),
         QStringLiteral("       coalesce(a.caixa_disponivel, 0) caixa_disponivel,"),
         QStringLiteral("       CASE WHEN coalesce(f.valor_parcela, 0) <= coalesce(f.caixa_disponivel, 0)"
                        " THEN 'OK' ELSE 'Excedido' END status_cx"),
         QStringLiteral("  FROM vorta_pec.forma_pagamento_ordem_compra f"),
         QStringLiteral("  LEFT JOIN vorta_mat.forma_pagamento fp"
                        " ON fp.codigo_forma_pagamento = f.codigo_forma_pagamento"),
         QStringLiteral("  LEFT JOIN vorta_fin.especie_titulo et"
                        " ON et.sequencial_especie_titulo = f.sequencial_especie_titulo"),
         QStringLiteral("  LEFT JOIN vorta_pec.alcada_compra_diaria a"
                        " ON a.codigo_empresa = :CODIGO_EMPRESA AND a.data = f.data"),
         QStringLiteral(" WHERE f.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"),
         QStringLiteral(" ORDER BY f.data, f.id_forma_pagamento_ordem_compra")});
    UpdForma_Pagamento = new db::UpdateSql(this);
    UpdForma_Pagamento->setObjectName(QStringLiteral("UpdForma_Pagamento"));
    // Only columns of the term's own table are written. Descrição, DIAS, ESPECIE_TITULO and
    // STATUS_CX are selected for display and for the rules, and come back from the joins and the
    // CASE when the query is opened again.
    UpdForma_Pagamento->insertSql()
        << Programa << QStringLiteral("INSERT INTO vorta_pec.forma_pagamento_ordem_compra")
        << QStringLiteral("  (CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, ID_FORMA_PAGAMENTO_ORDEM_COMPRA,"
                          " ID_ORDEM_COMPRA_GADO,")
        << QStringLiteral(
               "   SEQUENCIAL_ESPECIE_TITULO, FORMA_PAGAMENTO, DATA, VALOR_PARCELA, CAIXA_DISPONIVEL)")
        << QStringLiteral("VALUES (:\"Código\", :\"Percentual\", :ID_FORMA_PAGAMENTO_ORDEM_COMPRA,"
                          " :ID_ORDEM_COMPRA_GADO,")
        << QStringLiteral("   :SEQUENCIAL_ESPECIE_TITULO, :FORMA_PAGAMENTO, :\"Data\", :VALOR_PARCELA,"
                          " :CAIXA_DISPONIVEL)");
    // The row is found by the OLD_ value of its key, as in the delete below.
    UpdForma_Pagamento->modifySql()
        << Programa << QStringLiteral("UPDATE vorta_pec.forma_pagamento_ordem_compra")
        << QStringLiteral("   SET CODIGO_FORMA_PAGAMENTO = :\"Código\", PORCENTAGEM = :\"Percentual\",")
        << QStringLiteral("       ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO,"
                          " SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,")
        << QStringLiteral(
               "       FORMA_PAGAMENTO = :FORMA_PAGAMENTO, DATA = :\"Data\", VALOR_PARCELA = :VALOR_PARCELA,")
        << QStringLiteral("       CAIXA_DISPONIVEL = :CAIXA_DISPONIVEL")
        << QStringLiteral(" WHERE ID_FORMA_PAGAMENTO_ORDEM_COMPRA = :OLD_ID_FORMA_PAGAMENTO_ORDEM_COMPRA");
    UpdForma_Pagamento->deleteSql()
        << Programa << QStringLiteral("DELETE FROM vorta_pec.forma_pagamento_ordem_compra")
        << QStringLiteral(" WHERE ID_FORMA_PAGAMENTO_ORDEM_COMPRA = :OLD_ID_FORMA_PAGAMENTO_ORDEM_COMPRA");
    // With cached updates a post or a delete stays in memory until it is applied. That is why
    // Q_Forma_PagamentoAfterPost and SpeedButton16Click call gravaJa, and why GravaPendente also
    // looks at updatesPending.
    f.setCachedUpdates(true);
    f.setUpdateObject(UpdForma_Pagamento);
    // The company is taken from the order on each open, so the cash joined to the terms is that of
    // the order's company.
    f.beforeOpen = [this](db::Query& q) {
        q.param(u"CODIGO_EMPRESA").setValue(d_.Calendario.Registro.MainTable->field(u"Empresa").value());
    };
    f.afterOpen = [this](db::Query& q) { ligaCamposPagamento(q); };
    // Inserting into an empty list first reads the list again, which also runs the open hooks once
    // more. A list that already has rows is left as it is.
    f.beforeInsert = [](db::Query& q) {
        if (q.isEmpty()) {
            q.close();
            q.open();
        }
    };
    // The key comes from the sequence before the user types, so the row can be written and later
    // found by it. Código and Percentual are left unset on purpose: a row where both are still
    // null at the post counts as empty and is dropped. Instalment and cash start at 0 until
    // CalculaParcelaFormaPagamento fills them.
    f.afterInsert = [this](db::Query& q) {
        q.field(u"ID_FORMA_PAGAMENTO_ORDEM_COMPRA")
            .setInteger(ProximoSequencial(QStringLiteral("VORTA_PEC.SQ_FORMA_PAGAMENTO_ORDEM_COMPRA")));
        q.field(u"ID_ORDEM_COMPRA_GADO")
            .setValue(d_.Calendario.Registro.MainTable->field(u"Número Ordem Compra").value());
        q.field(u"VALOR_PARCELA").setInteger(0);
        q.field(u"CAIXA_DISPONIVEL").setInteger(0);
        grd_FormaPagamento->setSelectedColumn(Codigo);
    };
    // The rules run before the post and stop it by throwing; the write to the table happens in the
    // hook after it.
    f.beforePost = [this](db::Query&) { Q_Forma_PagamentoBeforePost(); };
    f.afterPost = [this](db::Query&) { Q_Forma_PagamentoAfterPost(); };
}

// The terms' formats and what a cell writes or refuses when it is left.
void TAbaFormaPagamento::ligaCamposPagamento(db::Query& q) {
    q.fieldOptions(u"Percentual").displayFormat = QStringLiteral("##,###,##0.00%");
    for (const char16_t* c : {u"VALOR_PARCELA", u"CAIXA_DISPONIVEL"})
        q.fieldOptions(c).displayFormat = QStringLiteral("##,###,##0.00");
    // What a cell writes when it is left.
    q.fieldOptions(u"Código").onChange = [this](db::Field& c) {
        // escolhendoForma_ is true while the class itself writes the fields. Without this test,
        // EscolheFormaPagamento would set Código, fire this handler and call itself again.
        if (!escolhendoForma_)
            EscolheFormaPagamento(c.value());
    };
    q.fieldOptions(u"Percentual").onChange = [this](db::Field&) {
        // A new percentage changes the instalment, and with it the status against the day's cash.
        if (!escolhendoForma_)
            CalculaParcelaFormaPagamento();
    };
    q.fieldOptions(u"ESPECIE_TITULO").onChange = [this](db::Field& c) {
        // The cell holds the species code, while the table stores its sequence;
        // EscolheEspecieTitulo sets both.
        if (!escolhendoForma_)
            EscolheEspecieTitulo(c.asText());
    };
    // A typed code that names no payment form is refused, the term
    // keeping the form it had.
    q.fieldOptions(u"Código").onValidate = [this](db::Field&, const db::Value& valor) {
        // Values written by the class are not checked here, and a null or blank code passes
        // without a query.
        if (escolhendoForma_ || valor.isNull() || valor.asText().trimmed().isEmpty())
            return;
        // The stored code is cast to text and compared with the trimmed entry, so letters simply
        // find no row instead of failing a conversion to a number.
        auto existe = consulta({QStringLiteral("SELECT 1 FROM vorta_mat.forma_pagamento"
                                               " WHERE CAST(codigo_forma_pagamento AS text) = :codigo")});
        existe->param(u"codigo").setText(valor.asText().trimmed());
        existe->open();
        if (existe->isEmpty())
            recusaNa(Codigo, QStringLiteral("Forma de Pagamento ") + valor.asText().trimmed() +
                                 QStringLiteral(" não cadastrada: informe o código de uma forma existente ou "
                                                "dê duplo clique no Código para escolher na lista."));
    };
    q.fieldOptions(u"Data").onValidate = [this](db::Field&, const db::Value& valor) {
        // A date written by EscolheFormaPagamento skips this check, so step 5 of
        // Q_Forma_PagamentoBeforePost applies the same two rules again.
        if (escolhendoForma_ || valor.isNull())
            return;
        // Only the date parts are compared: a term due on the day of the slaughter is accepted
        // whatever the time.
        const QDate abate = d_.Calendario.Registro.MainTable->field(u"Data Abate").asDateTime().date();
        if (valor.asDateTime().date() < abate)
            recusa(DataAbateAnterior);
        if (const QString fora = VencimentoForaDoPrazo(valor.asDateTime().date(), abate); !fora.isEmpty())
            recusa(fora);
    };
}

// A term is not due so long after the slaughter that it cannot be paid.
QString TAbaFormaPagamento::VencimentoForaDoPrazo(const QDate& vencimento, const QDate& abate) {
    // Returns an empty text when the due date is acceptable and the refusal message otherwise, so
    // callers test isEmpty. The last day itself is still accepted, and without a valid slaughter
    // date there is no limit. When the slaughter falls on 29 February and the limit year has no
    // such day, addYears gives 28 February.
    const QDate limite = abate.addYears(framework::AnosMaximoVencimento);
    if (!abate.isValid() || vencimento <= limite)
        return {};
    return framework::textoDataEntre(QStringLiteral("Vencimento Previsto"), abate, limite);
}

// The terms' grid with its lookups and buttons.
void TAbaFormaPagamento::ligaGradePagamentos() {
    // The order of these columns must match the enum Coluna, whose values are used as positions in
    // column, setColumn and setSelectedColumn. The three hidden columns are shown by
    // AplicaLimitesCompra, and Data starts read-only until EscolheFormaPagamento decides whether
    // it may be typed.
    grd_FormaPagamento->setColumns({
        {.fieldName = QStringLiteral("Código"), .caption = QStringLiteral("Código"), .width = 60},
        {.fieldName = QStringLiteral("Descrição"),
         .caption = QStringLiteral("Forma de Pagamento"),
         .width = 180,
         .readOnly = true},
        {.fieldName = QStringLiteral("ESPECIE_TITULO"), .caption = QStringLiteral("Espécie"), .width = 70},
        {.fieldName = QStringLiteral("Data"),
         .caption = QStringLiteral("Vencimento Previsto"),
         .width = 120,
         .readOnly = true},
        {.fieldName = QStringLiteral("Percentual"), .caption = QStringLiteral("Percentual"), .width = 90},
        {.fieldName = QStringLiteral("VALOR_PARCELA"),
         .caption = QStringLiteral("Valor da Parcela"),
         .width = 110,
         .visible = false,
         .readOnly = true},
        {.fieldName = QStringLiteral("CAIXA_DISPONIVEL"),
         .caption = QStringLiteral("Caixa Disponível"),
         .width = 110,
         .visible = false,
         .readOnly = true},
        {.fieldName = QStringLiteral("STATUS_CX"),
         .caption = QStringLiteral("Status Cx"),
         .width = 80,
         .visible = false,
         .readOnly = true},
    });
    // Terms beyond the cash of their day are drawn in red.
    grd_FormaPagamento->dataModel().cellStyle = [this](int row, int, int role) -> QVariant {
        // Only the text colour is answered. With the limit off, the query closed or another role
        // asked for, the empty value leaves the cell without a style from here.
        if (role != Qt::ForegroundRole || !Q_Forma_Pagamento->isOpen() || !AlcadaCompraAtiva())
            return {};
        // The status is read from the row being drawn, not from the current record, since the grid
        // paints rows the user is not on.
        const db::Field* s = Q_Forma_Pagamento->findField(u"STATUS_CX");
        return s && Q_Forma_Pagamento->valueAt(row, s->index()).asText() == QLatin1String("Excedido")
                   ? QColor(Qt::red)
                   : QColor(Qt::black);
    };
    // The code and species cells' lookups: a double click or F3, as the code
    // edits have them.
    grd_FormaPagamento->onDblClick = [this] { PesquisaCelula(); };
    grd_FormaPagamento->onSearch = [this] { PesquisaCelula(); };
    // This keeps F3 to the two cells that have a list. PesquisaCelula tests the column again
    // because a double click can come from another one.
    grd_FormaPagamento->searchColumn = [](int coluna) { return coluna == Codigo || coluna == Especie; };
    SpeedButton15->onClick = [this] { SpeedButton15Click(); };
    SpeedButton16->onClick = [this] { SpeedButton16Click(); };
    btnDisponibilidadeCaixa = new ui::SpeedButton(
        QStringLiteral("Caixa"), QStringLiteral("Disponibilidade de Caixa"), d_.tabFormaPagamento);
    // monta's callback waits for this name to place the button in the column, so it must not be
    // changed here alone.
    btnDisponibilidadeCaixa->setObjectName(QStringLiteral("btnDisponibilidadeCaixa"));
    btnDisponibilidadeCaixa->setGeometry(836, 66, 100, 26);
    btnDisponibilidadeCaixa->setIcon(
        btnDisponibilidadeCaixa->style()->standardIcon(QStyle::SP_FileDialogInfoView));
    btnDisponibilidadeCaixa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // It stays hidden until AplicaLimitesCompra finds the daily limit on.
    btnDisponibilidadeCaixa->hide();
    btnDisponibilidadeCaixa->onClick = [this] { btnDisponibilidadeCaixaClick(); };
}

// --- choosing -------------------------------------------------------------------------------

void TAbaFormaPagamento::EscolheFormaPagamento(const db::Value& codigo) {
    // Copies the payment form into the current term, works out the due date from the form's days
    // and then the instalment. It serves both a typed code and one picked from the list.
    db::Query& f = *Q_Forma_Pagamento;
    db::Query& o = *d_.Calendario.Registro.MainTable;
    {
        // The earlier value is kept and put back, instead of setting false, so a nested call does
        // not turn the handlers on while an outer one is still writing. The guard also restores it
        // when a query throws.
        const bool antes = escolhendoForma_;
        escolhendoForma_ = true;
        const auto volta = qScopeGuard([this, antes] { escolhendoForma_ = antes; });
        // 1.
        const db::Value diasAntes = f.field(u"DIAS").value();
        // The days must be read before the fields are overwritten: step 4 compares them with the
        // new form's days to decide whether the due date moves.
        if (!f.isEditing())
            f.edit();
        // 2. A typed code is bound as a number; one that does not exist leaves 0.
        auto q = consulta(
            {QStringLiteral("SELECT codigo_forma_pagamento, descricao, data, dias, tipo"),
             QStringLiteral("  FROM vorta_mat.forma_pagamento WHERE codigo_forma_pagamento = :codigo")});
        bool numero = false;
        const qlonglong valor = codigo.asText().trimmed().toLongLong(&numero);
        // Text that is not a whole number is bound as -1, so it takes the not-found branch as long
        // as no form has that code.
        q->param(u"codigo").setInteger(numero ? valor : -1);
        q->open();
        if (q->isEmpty()) {
            // The term does not keep parts of its former form: description, type and days are
            // cleared along with the code.
            f.field(u"Código").setInteger(0);
            for (const char16_t* c :
                 {u"Descrição", u"FORMA_PAGAMENTO", u"DIAS", u"DESCRICAO_FORMA_PAGAMENTO"})
                f.field(c).clear();
        } else {
            f.field(u"Código").setValue(q->field(u"codigo_forma_pagamento").value());
            f.field(u"Descrição").setValue(q->field(u"descricao").value());
            f.field(u"FORMA_PAGAMENTO").setValue(q->field(u"tipo").value());
            f.field(u"DIAS").setValue(q->field(u"dias").value());
            const QString tipo = q->field(u"tipo").asText();
            // Types other than VI and PR get no description. Step 4 of Q_Forma_PagamentoBeforePost
            // turns the description back into the type, so these texts must match the ones it
            // compares.
            f.field(u"DESCRICAO_FORMA_PAGAMENTO")
                .setValue(tipo == QLatin1String("VI")   ? db::Value(QStringLiteral("A Vista"))
                          : tipo == QLatin1String("PR") ? db::Value(QStringLiteral("A Prazo"))
                                                        : db::Value());
        }
        // 3.
        const bool alcada = AlcadaCompraAtiva();
        // column gives a copy to change and hand back through setColumn. With the limit on the due
        // date is only computed; with it off the user may type it, and the cell's date rules
        // apply.
        ui::GridColumn colunaData = grd_FormaPagamento->column(Data);
        colunaData.readOnly = alcada;
        grd_FormaPagamento->setColumn(Data, colunaData);
        // 4.
        if (f.field(u"Data").isNull() || !(diasAntes == f.field(u"DIAS").value())) {
            const QDateTime abate = o.field(u"Data Abate").asDateTime();
            const QDateTime vencimento = abate.addDays(f.field(u"DIAS").asInteger());
            if (alcada) {
                // With the limit on, slaughter date plus days is only the starting point: the date
                // stored is the one the database's dia_util returns for the company.
                auto dia = consulta({QStringLiteral("SELECT vorta_fin_pkg_financeiro.dia_util(:empresa,"
                                                    " CAST(:data AS timestamp)) dia")});
                // EmpresaSelecionada is a callable that may be unset; the current company is used
                // then. CalculaParcelaFormaPagamento chooses the company in the same way, so date
                // and cash refer to the same one.
                dia->param(u"empresa")
                    .setInteger(d_.Calendario.EmpresaSelecionada ? d_.Calendario.EmpresaSelecionada()
                                                                 : EmpresaAtual().asInteger());
                dia->param(u"data").setDateTime(vencimento);
                dia->open();
                f.field(u"Data").setValue(dia->field(u"dia").value());
            } else {
                f.field(u"Data").setDateTime(vencimento);
            }
        }
    }
    // Called after the guard's block, with the due date in place, because the cash is looked up by
    // that date. The record is already in edit, without which the call would do nothing.
    CalculaParcelaFormaPagamento();
}

void TAbaFormaPagamento::PesquisaCelula() {
    const int coluna = grd_FormaPagamento->selectedColumn();
    if (coluna != Codigo && coluna != Especie)
        return;
    // A lookup needs a current term to write to, and a read-only grid must not be changed by way
    // of the list either.
    if (!Q_Forma_Pagamento->isOpen() || Q_Forma_Pagamento->isEmpty() || grd_FormaPagamento->isReadOnly())
        return;
    // What was half typed in the cell gives way to what is chosen.
    grd_FormaPagamento->discardEdit();
    QString sql;
    if (coluna == Codigo) {
        sql =
            QStringLiteral("SELECT codigo_forma_pagamento \"Código\", descricao \"Descrição\", data \"Data\","
                           " dias \"Dias\", tipo \"Tipo\" FROM vorta_mat.forma_pagamento");
        db::Query& o = *d_.Calendario.Registro.MainTable;
        // Under the same parameters as step 8 of Q_Forma_PagamentoBeforePost, the list offers only
        // forms with at least the negotiated days, so the user does not pick one that the post
        // would refuse.
        if (d_.Calendario.ParametroCompra(u"VALIDAR_COTA_OC") == 2 &&
            d_.Calendario.ParametroCompra(u"informar_preco_tabela_oc") == 1 &&
            o.field(u"DIAS_PRAZO_NEGOCIADO").asInteger() > 0)
            sql += QStringLiteral(" WHERE dias >= :DIAS_PRAZO_NEGOCIADO");
        sql += QStringLiteral(" ORDER BY descricao");
        const db::Value v = d_.Pesquisa(pedidoLista(
            sql, {{QStringLiteral("DIAS_PRAZO_NEGOCIADO"), o.field(u"DIAS_PRAZO_NEGOCIADO").value()}}));
        // A null answer means nothing was chosen, and the term keeps its form.
        if (v.isNull())
            return;
        EscolheFormaPagamento(v);
        CalculaParcelaFormaPagamento();
    } else {
        const db::Value v = d_.Pesquisa(pedidoLista(QStringLiteral(
            "SELECT sequencial_especie_titulo \"Sequência\", codigo_especie \"Código\","
            " descricao \"Descrição\" FROM vorta_fin.especie_titulo ORDER BY codigo_especie")));
        // The list gives back the sequence, but EscolheEspecieTitulo expects the code, so
        // BuscaValor translates one into the other first.
        if (!v.isNull())
            EscolheEspecieTitulo(BuscaValor(QStringLiteral("vorta_fin.especie_titulo"),
                                            QStringLiteral("codigo_especie"),
                                            QStringLiteral("sequencial_especie_titulo"), QString(), v)
                                     .asText());
    }
}

void TAbaFormaPagamento::EscolheEspecieTitulo(const QString& codigo) {
    // Sets the species from its code, writing the sequence that is stored and the code that is
    // shown. A code that is not found is refused only after the fields have been reset.
    db::Query& f = *Q_Forma_Pagamento;
    {
        const bool antes = escolhendoForma_;
        escolhendoForma_ = true;
        const auto volta = qScopeGuard([this, antes] { escolhendoForma_ = antes; });
        if (!f.isEditing())
            f.edit();
        auto q = consulta({QStringLiteral("SELECT sequencial_especie_titulo, codigo_especie"),
                           QStringLiteral("  FROM vorta_fin.especie_titulo WHERE codigo_especie = :codigo")});
        // The entry is trimmed and put in capitals: " dup " finds DUP.
        q->param(u"codigo").setText(codigo.trimmed().toUpper());
        q->open();
        if (q->isEmpty()) {
            // The 0 is what the check after this block looks for, and the cleared code makes step
            // 6 of Q_Forma_PagamentoBeforePost refuse the term if it is posted all the same.
            f.field(u"SEQUENCIAL_ESPECIE_TITULO").setInteger(0);
            f.field(u"ESPECIE_TITULO").clear();
        } else {
            f.field(u"SEQUENCIAL_ESPECIE_TITULO").setValue(q->field(u"sequencial_especie_titulo").value());
            f.field(u"ESPECIE_TITULO").setValue(q->field(u"codigo_especie").value());
        }
    }
    // A code that names no species says what the cell wants.
    if (ordemcompra::zeroOuNulo(f.field(u"SEQUENCIAL_ESPECIE_TITULO")))
        recusa(codigo.trimmed().isEmpty()
                   ? QStringLiteral("Atenção, Espécie é um campo necessário")
                   : QStringLiteral("Atenção! Espécie \"%1\" não cadastrada. Informe o código da espécie do "
                                    "título (por exemplo DUP) ou pesquise com F3.")
                         .arg(codigo.trimmed()));
}

// --- instalments ---------------------------------------------------------------------------

void TAbaFormaPagamento::CalculaParcelaFormaPagamento() {
    // Fills the term's cash, instalment and status from its date, its percentage and the order's
    // total. It writes to the record, so it does nothing unless the term is being edited or
    // inserted.
    db::Query& f = *Q_Forma_Pagamento;
    if (!f.isEditing())
        return;
    {
        const bool antes = escolhendoForma_;
        // Keeps the writes below from firing the cell handlers, as in EscolheFormaPagamento.
        escolhendoForma_ = true;
        const auto volta = qScopeGuard([this, antes] { escolhendoForma_ = antes; });
        auto q = consulta(
            {QStringLiteral("SELECT coalesce(caixa_disponivel, 0) caixa_disponivel"),
             QStringLiteral("  FROM vorta_pec.alcada_compra_diaria"),
             QStringLiteral(" WHERE codigo_empresa = :empresa AND data = CAST(:data AS timestamp)")});
        q->param(u"empresa")
            .setInteger(d_.Calendario.EmpresaSelecionada ? d_.Calendario.EmpresaSelecionada()
                                                         : EmpresaAtual().asInteger());
        q->param(u"data").setValue(f.field(u"Data").value());
        q->open();
        // A day without a limit row, or a term without a date, counts as 0 cash, so any instalment
        // above zero is then marked Excedido.
        const db::Decimal caixa = q->isEmpty() ? db::Decimal(0) : q->field(u"caixa_disponivel").asDecimal();
        f.field(u"CAIXA_DISPONIVEL").setDecimal(caixa);
        // The product is computed by the database as numeric, with the same expression that
        // AtualizaParcelasFormaPagamento stores, so both give the same amount. For example, 30
        // percent of 1500.00 gives 450.00.
        auto parcela = consulta(
            {QStringLiteral("SELECT CAST(:percentual AS numeric) * CAST(:total AS numeric) / 100 v")});
        parcela->param(u"percentual").setDecimal(f.field(u"Percentual").asDecimal());
        parcela->param(u"total").setDecimal(
            d_.Calendario.Registro.MainTable->field(u"Valor Total").asDecimal());
        parcela->open();
        f.field(u"VALOR_PARCELA").setValue(parcela->field(u"v").value());
        // The instalment must be set before this line, which reads it back. Equal amounts still
        // pass, as in the query's CASE: an instalment of 450.00 is OK with 450.00 of cash and
        // Excedido with 449.99.
        f.field(u"STATUS_CX")
            .setText(caixa >= f.field(u"VALOR_PARCELA").asDecimal() ? QStringLiteral("OK")
                                                                    : QStringLiteral("Excedido"));
    }
}

void TAbaFormaPagamento::AtualizaParcelasFormaPagamento() {
    // Recomputes the instalments of the order's stored terms from its present total: a term of 40
    // percent goes from 400 to 600 when the total goes from 1000 to 1500. The table is updated
    // directly, so the posting rules and hooks of the terms do not run.
    db::Query& f = *Q_Forma_Pagamento;
    if (!f.isOpen())
        return;
    db::Query& o = *d_.Calendario.Registro.MainTable;
    {
        // The walk moves the current record from term to term, and the controls are held still
        // meanwhile. The guard turns them on again even if an update throws, and its block ends
        // before the query is reopened below.
        f.disableControls();
        const auto liga = qScopeGuard([&f] { f.enableControls(); });
        for (f.first(); !f.eof(); f.next()) {
            // A row without a key has no stored term to update.
            if (f.field(u"ID_FORMA_PAGAMENTO_ORDEM_COMPRA").isNull())
                continue;
            auto q = consulta(
                {QStringLiteral("UPDATE vorta_pec.forma_pagamento_ordem_compra"),
                 QStringLiteral(
                     "   SET valor_parcela = CAST(:percentual AS numeric) * CAST(:total AS numeric) / 100,"),
                 QStringLiteral("       caixa_disponivel = :caixa"),
                 QStringLiteral(
                     " WHERE id_forma_pagamento_ordem_compra = :id AND id_ordem_compra_gado = :ordem")});
            q->param(u"percentual").setDecimal(f.field(u"Percentual").asDecimal());
            q->param(u"total").setDecimal(o.field(u"Valor Total").asDecimal());
            // The term's stored cash, as it was last computed.
            auto guardado = consulta(
                {QStringLiteral("SELECT caixa_disponivel FROM vorta_pec.forma_pagamento_ordem_compra"),
                 QStringLiteral(" WHERE id_forma_pagamento_ordem_compra = :id")});
            guardado->param(u"id").setValue(f.field(u"ID_FORMA_PAGAMENTO_ORDEM_COMPRA").value());
            guardado->open();
            // The cash is written back as it was read, null included, so only the instalment
            // changes.
            q->param(u"caixa").setValue(guardado->isEmpty() ? db::Value()
                                                            : guardado->field(u"caixa_disponivel").value());
            q->param(u"id").setValue(f.field(u"ID_FORMA_PAGAMENTO_ORDEM_COMPRA").value());
            q->param(u"ordem").setValue(o.field(u"Número Ordem Compra").value());
            q->exec();
        }
    }
    // The updates went past the query, so it must be read again to show the new instalments.
    f.close();
    f.open();
}

// --- saving a term --------------------------------------------------------------------------

void TAbaFormaPagamento::Q_Forma_PagamentoBeforePost() {
    // 1.
    if (d_.v_atualizando_situacao)
        return;
    // Checks the term step by step; a refusal keeps it from being posted. The steps also fill
    // fields: the type in step 4, and the cash, instalment and status in the last one. Everything
    // is skipped while the form is updating the order's situation.
    db::Query& f = *Q_Forma_Pagamento;
    db::Query& o = *d_.Calendario.Registro.MainTable;
    // A row left empty is not checked: it is dropped after the post.
    if (f.field(u"Código").isNull() && f.field(u"Percentual").isNull())
        return;

    // 2.
    if (d_.lotes().Q_LoteAbate->isOpen() && !d_.lotes().Q_LoteAbate->isEmpty()) {
        // The terms are frozen once the current lot belongs to a settlement that is closed and not
        // cancelled. A null cancelado counts as not cancelled.
        auto q = consulta({QStringLiteral("SELECT 1 FROM vorta_pec.acerto a"),
                           QStringLiteral("  JOIN vorta_pec.acerto_lote al ON al.id_acerto = a.id_acerto"),
                           QStringLiteral(" WHERE al.id_lote_abate = :lote AND a.encerrado = 1"
                                          " AND coalesce(a.cancelado, 0) = 0")});
        q->param(u"lote").setValue(d_.lotes().Q_LoteAbate->field(u"ID_LOTE_ABATE").value());
        q->open();
        if (!q->isEmpty()) {
            ui::messageDlg(QStringLiteral("Operação não Permitida!\nOrdem de Compra Faturada!"),
                           ui::MsgType::Warning, ui::Ok);
            // The edit is dropped as well as refused, so the term shows its stored values again.
            // The message is already on screen, and Abort only has to stop the post.
            f.cancel();
            throw db::Abort();
        }
    }

    // 3.
    if (!f.field(u"Código").isNull()) {
        const db::Decimal percentual = f.field(u"Percentual").asDecimal();
        // Zero is treated like a missing percentage, so an accepted term has more than 0 and at
        // most 100.
        if (f.field(u"Percentual").isNull() || percentual.isZero())
            recusaNa(Percentual, QStringLiteral("Atenção, Percentual é um campo necessário"));
        if (percentual < db::Decimal(0))
            recusaNa(Percentual, framework::textoNaoNegativo(QStringLiteral("Percentual")));
        if (percentual > db::Decimal(100))
            recusaNa(Percentual, SomaAcima);
        // The sum comes from the table, which does not yet contain the change being posted.
        auto soma = consulta({QStringLiteral("SELECT coalesce(sum(porcentagem), 0) total"),
                              QStringLiteral("  FROM vorta_pec.forma_pagamento_ordem_compra"),
                              QStringLiteral(" WHERE id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO")});
        soma->setObjectName(QStringLiteral("Q_Porcentagem"));
        soma->param(u"ID_ORDEM_COMPRA_GADO").setValue(o.field(u"Número Ordem Compra").value());
        soma->open();
        db::Decimal total = soma->field(u"total").asDecimal();
        // When a stored term is edited, its old percentage is still in the sum and must come out
        // first. With 60 and 40 stored, changing 40 to 30 gives 100 - 40 + 30 = 90 and passes,
        // while changing it to 50 gives 110 and is refused. A new term is not in the sum, so
        // nothing is taken off.
        if (f.state() == db::Query::State::Edit)
            total = total - f.field(u"Percentual").oldValue().asDecimal();
        if (total + percentual > db::Decimal(100))
            recusaNa(Percentual, SomaAcima);
    }

    // 4.
    const QString descricao = f.field(u"DESCRICAO_FORMA_PAGAMENTO").asText();
    // Any other description leaves the type as it is. This must come before step 7, which chooses
    // the configuration by the type.
    if (descricao == QLatin1String("A Vista"))
        f.field(u"FORMA_PAGAMENTO").setText(QStringLiteral("VI"));
    else if (descricao == QLatin1String("A Prazo"))
        f.field(u"FORMA_PAGAMENTO").setText(QStringLiteral("PR"));

    // 5.
    if (!f.field(u"Data").isNull() &&
        f.field(u"Data").asDateTime().date() < o.field(u"Data Abate").asDateTime().date())
        recusaNa(Data, DataAbateAnterior);
    // A long form can pass the limit without the user typing a date, because dates computed from
    // the form's days skip the cell's validation. This is where such a term is stopped.
    if (!f.field(u"Data").isNull())
        if (const QString fora = VencimentoForaDoPrazo(f.field(u"Data").asDateTime().date(),
                                                       o.field(u"Data Abate").asDateTime().date());
            !fora.isEmpty())
            recusaNa(Data, fora);

    // 6.
    if (f.field(u"ESPECIE_TITULO").isNull())
        recusaNa(Especie, QStringLiteral("Informe a espécie corretamente !"));

    // 7.
    const std::int64_t dias = f.field(u"DIAS").asInteger();
    // Decides which empenho gives the minimum number of days. A transfer purchase takes it from
    // its own parameter, where 0 means none; other orders take one configuration for type VI and
    // another for every other type. If it stays null, the minimum is not checked at all.
    db::Value empenho;
    if (o.field(u"compra_transferencia").asInteger() == 1) {
        if (d_.parametro(u"EMPENHO_TRANSFERENCIA") != 0)
            empenho = db::Value(d_.parametro(u"EMPENHO_TRANSFERENCIA"));
    } else {
        empenho = LeConfiguracao(f.field(u"FORMA_PAGAMENTO").asText() == QLatin1String("VI")
                                     ? QStringLiteral("EMPENHO_A_VISTA")
                                     : QStringLiteral("EMPENHO_A_PRAZO"));
    }
    if (!empenho.isNull()) {
        // The LEFT JOIN returns the company's general minimum even when the empenho has none of
        // its own. A company without a row in parametros has no minimum to meet.
        auto q = consulta(
            {QStringLiteral("SELECT p.dias_minimo_vencimento padrao, e.dias_minimo_vencimento empenho"),
             QStringLiteral("  FROM vorta_fin.parametros p"),
             QStringLiteral("  LEFT JOIN vorta_fin.parametros_empenho e"
                            " ON e.id_parametro = p.id_parametro AND e.codigo_empenho = :empenho"),
             QStringLiteral(" WHERE p.codigo_empresa = :empresa")});
        q->param(u"empenho").setValue(empenho);
        q->param(u"empresa").setValue(o.field(u"Empresa").value());
        q->open();
        if (!q->isEmpty()) {
            const auto caixa = [this](const QString& texto) {
                ui::recusa(QStringLiteral("A forma de pagamento nao será gravada!\r") + texto,
                           ui::MsgType::Error, d_.windowTitle());
            };
            // The empenho's own minimum replaces the general one, even when it is lower. With 10
            // in general and 5 for the empenho, a term of 7 days passes; without the 5 it would be
            // refused. A term with exactly the minimum passes.
            if (!q->field(u"empenho").isNull()) {
                if (q->field(u"empenho").asInteger() > dias)
                    caixa(QStringLiteral("Para a conta contabil ") + empenho.asText() +
                          QStringLiteral(" a data informada deverá ser de no mínimo ") +
                          q->field(u"empenho").asText() +
                          QStringLiteral(
                              " dias! Por favor, verifique a configuração nos Parametros Financeiros, "
                              "Guia Vencimentos!"));
            } else if (!q->field(u"padrao").isNull() && q->field(u"padrao").asInteger() > dias) {
                caixa(QStringLiteral("A data informada deverá ser de no mínimo ") +
                      q->field(u"padrao").asText() +
                      QStringLiteral(
                          " dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia "
                          "Vencimentos! "));
            }
        }
    }

    // 8.
    const std::int64_t negociado = o.field(u"DIAS_PRAZO_NEGOCIADO").asInteger();
    // Applies only with both parameters set and a negotiated term above zero. With 30 days
    // negotiated, a form of 28 days is refused and one of 30 passes.
    if (d_.Calendario.ParametroCompra(u"VALIDAR_COTA_OC") == 2 &&
        d_.Calendario.ParametroCompra(u"informar_preco_tabela_oc") == 1 && negociado > 0 && negociado > dias)
        recusa(QStringLiteral("Atenção! Forma de Pagamento não permitida. Esta forma de pagamento possui ") +
               QString::number(dias) + QStringLiteral(" dias de prazo e o Prazo Mínimo negociado é de ") +
               QString::number(negociado) + QStringLiteral(" dias"));

    // 9.
    CalculaParcelaFormaPagamento();
}

// Selects the cell concerned before refusing, so the user returns to the value to correct. The
// column is a value of the enum Coluna.
void TAbaFormaPagamento::recusaNa(int coluna, const QString& texto) {
    grd_FormaPagamento->setSelectedColumn(coluna);
    recusa(texto, ui::MsgType::Warning, {}, grd_FormaPagamento);
}

// Runs the posting rules on a term still being edited, without posting it. It is more than a test:
// the rules may fill the type and the instalment, and on a settled lot they cancel the edit.
void TAbaFormaPagamento::VerificaPendente() {
    db::Query& f = *Q_Forma_Pagamento;
    if (f.isOpen() && f.isEditing())
        Q_Forma_PagamentoBeforePost();
}

// Leaves no term unsaved. One still being edited is posted, which runs the rules and, through the
// hook after the post, writes it; one already posted but still in the cache is written directly. A
// closed query has nothing to save.
void TAbaFormaPagamento::GravaPendente() {
    db::Query& f = *Q_Forma_Pagamento;
    if (!f.isOpen())
        return;
    if (f.isEditing())
        f.post();
    else if (f.updatesPending())
        ordemcompra::gravaJa(f);
}

void TAbaFormaPagamento::Q_Forma_PagamentoAfterPost() {
    // This test must stay the same as the one at the start of Q_Forma_PagamentoBeforePost: a row
    // let through there unchecked has to be discarded here, or it would be written without code or
    // percentage.
    db::Query& f = *Q_Forma_Pagamento;
    if (f.field(u"Código").isNull() && f.field(u"Percentual").isNull()) {
        // An empty row is discarded.
        f.cancelUpdates();
    } else {
        ordemcompra::gravaJa(f);
    }
    // Reading again brings the joined columns, the status and the order by date up to date for the
    // row just written.
    f.close();
    f.open();
}

// --- buttons --------------------------------------------------------------------------------

void TAbaFormaPagamento::SpeedButton15Click() {
    d_.setPagamentoEditavel(true);
    if (!d_.Calendario.VerificaSituacao(false))
        return;
    // A term carries its order's number, so an order still being inserted is saved first and then
    // put back into editing before the term is added.
    if (d_.MainTable->state() == db::Query::State::Insert) {
        d_.Grava();
        d_.Altera();
    }
    // The hooks on insert give the new row its key and its order before the user reaches the code
    // cell.
    Q_Forma_Pagamento->append();
    grd_FormaPagamento->setFocus();
    grd_FormaPagamento->setSelectedColumn(Codigo);
}

void TAbaFormaPagamento::SpeedButton16Click() {
    if (!d_.Calendario.VerificaSituacao(false) || !Q_Forma_Pagamento->isOpen() ||
        Q_Forma_Pagamento->isEmpty())
        return;
    Q_Forma_Pagamento->deleteRecord();
    // The delete is only in the cache until this call sends it to the table.
    ordemcompra::gravaJa(*Q_Forma_Pagamento);
}

// --- the daily purchase limit ---------------------------------------------------------------

void TAbaFormaPagamento::AplicaLimitesCompra() {
    // The show learns the assessor's commission method after its items.
    d_.itens().DigitaValorComissao();
    const bool alcada = AlcadaCompraAtiva();
    // These columns only have a meaning with the daily limit on. Their visibility is set both
    // ways, so a column shown earlier is hidden again when the limit is off.
    for (int c : {ValorParcela, CaixaDisponivel, StatusCx}) {
        ui::GridColumn coluna = grd_FormaPagamento->column(c);
        coluna.visible = alcada;
        grd_FormaPagamento->setColumn(c, coluna);
    }
    btnDisponibilidadeCaixa->setVisible(alcada);
    HabilitaEdicaoAlcadaCompra();
}

void TAbaFormaPagamento::HabilitaEdicaoAlcadaCompra() {
    // With the limit off, nothing is locked or unlocked here, and the controls keep the state they
    // already had.
    if (!AlcadaCompraAtiva())
        return;
    // Under the daily limit only a pending order can be changed. The items' grid and buttons, the
    // payment terms and the negotiated value are switched together, so that none stays open while
    // the rest is locked.
    const bool pendente = d_.Calendario.Registro.MainTable->field(u"Situação").asText() == SituacaoPendente;
    d_.itens().DBGrid13->setReadOnly(!pendente);
    d_.setPagamentoEditavel(pendente);
    for (QWidget* w : std::initializer_list<QWidget*>{d_.itens().SpeedButton6, d_.itens().SpeedButton11,
                                                      d_.itens().SpeedButton13, SpeedButton15, SpeedButton16,
                                                      d_.itens().cxButtonAlteraPrecoNegociado})
        w->setEnabled(pendente);
    d_.setValorNegociadoEditavel(pendente);
}

void TAbaFormaPagamento::btnDisponibilidadeCaixaClick() {
    std::unique_ptr<TF_DisponibilidadeCaixaDetalhe> viewer(new TF_DisponibilidadeCaixaDetalhe(&d_));
    F_DisponibilidadeCaixaDetalhe = viewer.get();
    // The company and the date must be set before Localiza, which looks up with them. The date is
    // that of the current term; without a term or a due date the viewer keeps the date it starts
    // with.
    viewer->vCodigoEmpresa = d_.Calendario.Registro.MainTable->field(u"Empresa").asInteger();
    if (Q_Forma_Pagamento->isOpen() && !Q_Forma_Pagamento->isEmpty() &&
        !Q_Forma_Pagamento->field(u"Data").isNull())
        viewer->setDataBase(Q_Forma_Pagamento->field(u"Data").asDateTime().date());
    viewer->Localiza();
    ui::execModal(*viewer);
}

// --- the lot buttons of the daily purchase limit ----------------------------------------------

void TAbaFormaPagamento::CriaBotoesSituacaoLote() {
    const auto cria = [this](const char* nome, const QString& texto, const QString& dica, int y) {
        auto* b = new ui::SpeedButton(texto, dica, d_.TabSheet12);
        b->setObjectName(QLatin1String(nome));
        b->setGeometry(836, y, 150, 26);
        b->hide();
        return b;
    };
    // Both buttons take the same place on the lots' page and start hidden, since
    // HabilitaBotoesLoteAlcada shows at most one of them.
    btnCancelaLote = cria("btnCancelaLote", QStringLiteral("Cancelar Lote"),
                          QStringLiteral("Cancelar o Lote para o faturamento"), 304);
    btnRetornaLote = cria("btnRetornaLote", QStringLiteral("Retornar Lote"),
                          QStringLiteral("Retornar o Lote para o faturamento"), 304);
    btnCancelaLote->onClick = [this] { btnCancelaLoteClick(); };
    btnRetornaLote->onClick = [this] { btnRetornaLoteClick(); };
}

void TAbaFormaPagamento::HabilitaBotoesLoteAlcada() {
    // Hides both buttons and then shows the one that fits the current lot, so a lot that leaves
    // early through any of the returns is left with none.
    if (!btnCancelaLote)
        return;
    btnCancelaLote->hide();
    btnRetornaLote->hide();
    if (!d_.lotes().Q_LoteAbate->isOpen() || d_.lotes().Q_LoteAbate->isEmpty() || d_.MainTable->isEmpty())
        return;
    // The limit is read here for the order's own company, and a company without parameters counts
    // as off. A lot without a situation counts as 'A', that is, not cancelled.
    auto q = ordemcompra::consulta(
        Programa, {QStringLiteral("SELECT coalesce(p.ativa_alcada_compra, 0) ativa_alcada_compra,"),
                   QStringLiteral("       coalesce(l.situacao, 'A') situacao,"),
                   QStringLiteral("       (SELECT count(*) FROM vorta_pec.lote_abate_preco lp"),
                   QStringLiteral("         WHERE lp.id_lote_abate = l.id_lote_abate) precos"),
                   QStringLiteral("  FROM vorta_pec.lote_abate l"),
                   QStringLiteral("  LEFT JOIN vorta_pec.parametros p ON p.codigo_empresa = :empresa"),
                   QStringLiteral(" WHERE l.id_lote_abate = :lote")});
    q->param(u"empresa").setValue(d_.MainTable->field(u"Empresa").value());
    q->param(u"lote").setValue(d_.lotes().Q_LoteAbate->field(u"ID_LOTE_ABATE").value());
    q->open();
    if (q->isEmpty() || q->field(u"ativa_alcada_compra").asInteger() != 1)
        return;
    // Only a lot with no quantity and no prices can change situation. For the others the button is
    // shown but disabled.
    const bool livre =
        d_.lotes().Q_LoteAbate->field(u"QUANTIDADE").asInteger() == 0 && q->field(u"precos").asInteger() == 0;
    // Situation C offers the return; any other offers the cancelling.
    ui::SpeedButton* botao =
        q->field(u"situacao").asText() == QLatin1String("C") ? btnRetornaLote : btnCancelaLote;
    botao->show();
    botao->setEnabled(livre);
}

void TAbaFormaPagamento::MudaSituacaoLote(const QString& texto, const QString& situacao) {
    if (d_.lotes().Q_LoteAbate->isEmpty())
        return;
    // The lot's number is joined to the question, and any answer but Yes changes nothing.
    if (ui::messageDlg(texto + d_.lotes().Q_LoteAbate->field(u"NUMERO_LOTE").asText() + QStringLiteral("?"),
                       ui::MsgType::Confirmation, ui::Yes | ui::No) != ui::mrYes)
        return;
    auto q = ordemcompra::consulta(Programa,
                                   {QStringLiteral("UPDATE vorta_pec.lote_abate SET situacao = :situacao"),
                                    QStringLiteral(" WHERE id_lote_abate = :lote")});
    q->param(u"situacao").setText(situacao);
    q->param(u"lote").setValue(d_.lotes().Q_LoteAbate->field(u"ID_LOTE_ABATE").value());
    q->exec();
    const QString estado = d_.MainTable->field(u"Situação").asText();
    // For an order in neither of these two states the daily balance is worked out again. It must
    // follow the lot's update, so that the procedure finds the new situation, and come before the
    // commit below.
    if (estado != QLatin1String("PE") && estado != QLatin1String("CA")) {
        auto saldo = ordemcompra::consulta(
            Programa, {QStringLiteral("CALL vorta_pec_pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc("
                                      ":P_CODIGO_EMPRESA, :P_ID_ORDEM_COMPRA_GADO)")});
        saldo->param(u"P_CODIGO_EMPRESA").setValue(d_.MainTable->field(u"Empresa").value());
        saldo->param(u"P_ID_ORDEM_COMPRA_GADO").setValue(d_.MainTable->field(u"Número Ordem Compra").value());
        saldo->exec();
    }
    db::Database& base = q->database();
    // The commit is made only when a transaction is open. It comes before the lots are read again.
    if (base.inTransaction())
        base.commit();
    d_.lotes().AbreLotes();
}

void TAbaFormaPagamento::btnCancelaLoteClick() {
    // HabilitaBotoesLoteAlcada recognises a cancelled lot by this C and then offers its return.
    MudaSituacaoLote(QStringLiteral("Confirma o cancelamento do Lote "), QStringLiteral("C"));
}

void TAbaFormaPagamento::btnRetornaLoteClick() {
    // A is also what a lot without a stored situation counts as, so a returned lot is treated like
    // one that was never cancelled.
    MudaSituacaoLote(QStringLiteral("Confirma o retono do Lote "), QStringLiteral("A"));
}
