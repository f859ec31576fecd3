/*
 * Builds and runs a page that lists the entry notes tied to a payable title and, for an advance,
 * the titles paid with it and how much of its amount is compensated, refunded and left. The
 * constructor makes the queries, then the widgets, then the handlers; the grids come through
 * montaGrades. Abre loads the two lists, while MostraCompensacao loads the totals and arranges the
 * page, so a change of title needs both. Opening a query runs its afterOpen handler, which sets
 * number formats and refreshes what depends on the rows. The balance is worked out in SQL; the two
 * list totals are summed here.
 */
#include "PaginaNotaEntrada.h"
#include "Montagem.h"

#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/db/DataSource.h"
#include "platform/db/Decimal.h"
#include "platform/db/Format.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace {

using titulo::consulta;
using titulo::grade;
using titulo::negrito;

// Conditions every compensation source but the payments made with the advance
// shares; "custo" asks for a cost row with a commitment.
QString condicoesAdiantamento(bool custo) {
    // Each condition starts with AND and refers to the alias t, so the text has to follow a WHERE
    // in a query that calls titulo_pagar t. The <> test also drops a title whose
    // situacao_aprovacao is null, as SQL takes that comparison as unknown.
    QString s = QStringLiteral(
        "   AND t.origem = 'A' AND t.situacao_aprovacao <> 'R'\n"
        "   AND EXISTS (SELECT 1 FROM vorta_mat.fornecedor f WHERE f.codigo_fornecedor = "
        "t.codigo_fornecedor)\n"
        "   AND EXISTS (SELECT 1 FROM vorta_fis.empresa e WHERE e.codigo_empresa = t.codigo_empresa)\n");
    // One cost row with an existing commitment is enough to keep the title. Being an EXISTS test,
    // it can't multiply the rows that consultaTotal sums, as a join to several cost rows would.
    if (custo)
        s += QStringLiteral(
            "   AND EXISTS (SELECT 1 FROM vorta_fin.custo_titulo_pagar ct\n"
            "                JOIN vorta_ger.empenho em ON em.codigo_empenho = ct.codigo_empenho\n"
            "               WHERE ct.sequencial_titulo_pagar = t.sequencial_titulo_pagar)\n");
    return s;
}

// Also needs titulo_pagar under the alias t. A title is left out as soon as one of its advance
// records is linked to a travel advance. The refund source in consultaTotal doesn't use this text:
// it tests its own joined record, af.
const char* const semViagem =
    "   AND NOT EXISTS (SELECT 1 FROM vorta_fin.adiantamento_fornecedor av\n"
    "                    JOIN vorta_ven.adiantamento_viagem v ON v.id_adiantamento_fornecedor = "
    "av.id_adiantamento_fornecedor\n"
    "                   WHERE av.sequencial_titulo_pagar = t.sequencial_titulo_pagar)\n";

// The sum of a list's column, as its footer shows it.
QString totalDaColuna(db::Query& q, const char* coluna) {
    db::Decimal total;
    const int c = q.field(QString::fromLatin1(coluna)).index();
    for (int r = 0; r < q.recordCount(); ++r) {
        const db::Value v = q.valueAt(r, c);
        // A null amount is skipped, not added: 100.00, null and 50.00 give 150.00.
        if (!v.isNull())
            total = total + v.asDecimal();
    }
    return db::formatNumber(QStringLiteral(",0.00;,0.00;,0.00"), total);
}

} // namespace

// The order matters: monta hands DS_Total to the texts of the total, and liga sets handlers on
// queries and buttons that must already exist. The page is a child of the tab widget, which
// deletes it.
TPaginaNotaEntrada::TPaginaNotaEntrada(QWidget* aba) : QObject(aba), aba_(aba) {
    consultas();
    monta(aba);
    liga();
}

// What ADIANTAMENTO holds in the note list depends on the source of the row: the title's own value
// when it is an advance without vencimentos_nota rows, the sum paid on the note by titles of
// origem 'A', or the acerto's valor_adiantamento. The second covers the whole note: if two
// advances pay 200.00 and 300.00 on one note, opening either title shows 500.00.
void TPaginaNotaEntrada::consultas() {
    // Three sources joined by UNION ALL and kept apart by their conditions. The first takes the
    // note written on the title itself, at its full value, provided that note has no rows in
    // vencimentos_nota. The second takes the title's own vencimentos_nota rows, with the amount of
    // each. Both skip a title found in acerto_forma_pagamento, which the third serves with the
    // notes of its acerto. Relaxing one of these NOT EXISTS tests could list a note twice and
    // inflate the total of VALOR_PAGO.
    Q_NotaEntrada = consulta(
        this, "Q_NotaEntrada",
        {"SELECT /*PRG #4044*/ n.sequencial_nota_entrada, n.nota_entrada, n.especie, n.serie, "
         "n.data_entrada,",
         "       n.data_emissao, concat(c.sequencial_categoria_entrada, ' - ', c.descricao) desc_categoria,",
         "       n.valor_total, x.valor_pago, x.adiantamento, x.ordem_compra",
         "  FROM (SELECT t.sequencial_nota_entrada nota, n.valor_total valor_pago,",
         "               CASE WHEN t.origem = 'A' AND NOT EXISTS (SELECT 1 FROM vorta_mat.vencimentos_nota v",
         "                     WHERE v.sequencial_titulo_pagar = t.sequencial_titulo_pagar)",
         "                    THEN t.valor ELSE 0 END adiantamento,",
         "               substr(vorta_mat_pkg_ordem_compra_entregue.concatena_ordem_compra(",
         "                      coalesce(t.sequencial_nota_entrada, 0)), 1, 250) ordem_compra",
         "          FROM vorta_fin.titulo_pagar t",
         "          JOIN vorta_mat.nota_entrada n ON n.sequencial_nota_entrada = t.sequencial_nota_entrada",
         "         WHERE t.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR",
         "           AND NOT EXISTS (SELECT 1 FROM vorta_mat.vencimentos_nota v",
         "                            WHERE v.sequencial_nota_entrada = t.sequencial_nota_entrada)",
         "           AND NOT EXISTS (SELECT 1 FROM vorta_pec.acerto_forma_pagamento a",
         "                            WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar)",
         "        UNION ALL",
         "        SELECT vn.sequencial_nota_entrada, vn.valor_pago,",
         "               coalesce((SELECT sum(v2.valor_pago) FROM vorta_mat.vencimentos_nota v2",
         "                           JOIN vorta_fin.titulo_pagar t2 ON t2.sequencial_titulo_pagar = "
         "v2.sequencial_titulo_pagar",
         "                          WHERE v2.sequencial_nota_entrada = vn.sequencial_nota_entrada AND "
         "t2.origem = 'A'), 0),",
         "               substr(vorta_mat_pkg_ordem_compra_entregue.concatena_ordem_compra(",
         "                      coalesce(vn.sequencial_nota_entrada, 0)), 1, 250)",
         "          FROM vorta_mat.vencimentos_nota vn",
         "         WHERE vn.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR",
         "           AND NOT EXISTS (SELECT 1 FROM vorta_pec.acerto_forma_pagamento a",
         "                            WHERE a.sequencial_titulo_pagar = vn.sequencial_titulo_pagar)",
         "        UNION ALL",
         "        SELECT an.sequencial_nota_entrada, n.valor_total, coalesce(a.valor_adiantamento, 0),",
         "               concat(a.id_ordem_compra_gado, ' - ', to_char(a.data, 'DD/MM/YYYY'))",
         "          FROM vorta_pec.acerto_forma_pagamento fp",
         "          JOIN vorta_pec.acerto a ON a.id_acerto = fp.id_acerto",
         "          JOIN vorta_pec.acerto_nota_fiscal an ON an.id_acerto = a.id_acerto",
         "          JOIN vorta_mat.nota_entrada n ON n.sequencial_nota_entrada = an.sequencial_nota_entrada",
         "         WHERE fp.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR) x",
         "  JOIN vorta_mat.nota_entrada n ON n.sequencial_nota_entrada = x.nota",
         "  LEFT JOIN vorta_mat.categoria_nota_entrada c",
         "         ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada",
         " ORDER BY n.data_entrada, n.sequencial_nota_entrada"});
    DS_NotaEntrada = new db::DataSource(Q_NotaEntrada, this);
    // Here the open title is the advance: :CHAVE is matched to sequencial_titulo_adiantamento,
    // while the number, supplier and date listed belong to the title it paid. The supplier comes
    // by a left join, so a payment whose supplier isn't found still shows and still counts in the
    // total.
    Q_TipoBaixa = consulta(
        this, "Q_TipoBaixa",
        {"SELECT /*PRG #4044*/ p.sequencial_titulo_pagar, t.numero_titulo, f.razao_social, t.data_baixa,",
         "       p.valor_pago", "  FROM vorta_fin.pagamento_tit_com_adiantamento p",
         "  JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar",
         "  LEFT JOIN vorta_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor",
         " WHERE p.sequencial_titulo_adiantamento = :CHAVE",
         " ORDER BY p.id_pagamento_tit_com_adiantamento"});
    DS_TipoBaixa = new db::DataSource(Q_TipoBaixa, this);
    // Creates Q_Total, so it has to run before DS_Total is built on it.
    consultaTotal();
    DS_Total = new db::DataSource(Q_Total, this);
}

// The balance is the advance's amount less what the sources report. With an advance of 1000.00,
// notes taking 300.00 and a refund of 200.00, T_COMPENSADO is 300.00, T_RESARCIDO 200.00 and SALDO
// 500.00. A source fills at most one of compensado and resarcido and puts zero or null in the
// other; the coalesce calls keep a null from wiping out the sum.
void TPaginaNotaEntrada::consultaTotal() {
    const QString comum = condicoesAdiantamento(true) + QString::fromLatin1(semViagem);
    // For the occurrence source alone, which counts a title even when its costs carry no
    // commitment.
    const QString semCusto = condicoesAdiantamento(false) + QString::fromLatin1(semViagem);
    // The last source of the query has only nulls to sum. It gives an advance with no note and no
    // refund a row of its own, so that SALDO shows the full amount where there would otherwise be
    // no row to show.
    Q_Total = new db::Query(this);
    Q_Total->setObjectName(QStringLiteral("Q_Total"));
    // The outer query groups by the first column, the advance's amount, so a source giving a
    // different amount there would produce a second total row. A refund counts what is settled on
    // the receivable: 500.00 with 120.00 still open gives 380.00. The occurrence source adds what
    // the notes haven't taken: 1000.00 with 300.00 in vencimentos_nota adds 700.00. For the note
    // on the title itself, least stops at the title's value: a note of 1200.00 against 1000.00
    // counts 1000.00.
    Q_Total->sql().setText(
        QStringLiteral(
            "SELECT /*PRG #4044*/ x.valor_adiantamento, sum(coalesce(x.compensado, 0)) t_compensado,\n"
            "       sum(coalesce(x.resarcido, 0)) t_resarcido,\n"
            "       x.valor_adiantamento - sum(coalesce(x.compensado, 0) + coalesce(x.resarcido, 0)) "
            "saldo\n"
            "  FROM (/* TITULOS RESARCIDOS */\n"
            "        SELECT af.valor_adiantamento, 0 compensado,\n"
            "               tr.valor - "
            "vorta_fin_pkg_titulo_receber.valor_aberto(tr.sequencial_titulo_receber,\n"
            "                                                                    sysdate()) resarcido\n"
            "          FROM vorta_fin.titulo_pagar t\n"
            "          JOIN vorta_fin.adiantamento_fornecedor af ON af.sequencial_titulo_pagar = "
            "t.sequencial_titulo_pagar\n"
            "          JOIN vorta_fin.adiantamento_resarcimento ar\n"
            "            ON ar.id_adiantamento_fornecedor = af.id_adiantamento_fornecedor\n"
            "          JOIN vorta_fin.titulo_receber tr ON tr.sequencial_titulo_receber = "
            "ar.sequencial_titulo_receber\n"
            "         WHERE t.sequencial_titulo_pagar = :CHAVE\n") +
        condicoesAdiantamento(true) +
        QStringLiteral("           AND NOT EXISTS (SELECT 1 FROM vorta_ven.adiantamento_viagem v\n"
                       "                            WHERE v.id_adiantamento_fornecedor = "
                       "af.id_adiantamento_fornecedor)\n"
                       "        UNION ALL /* COMPENSADOS */\n"
                       "        SELECT t.valor, vn.valor_pago, 0\n"
                       "          FROM vorta_fin.titulo_pagar t\n"
                       "          JOIN vorta_mat.vencimentos_nota vn ON vn.sequencial_titulo_pagar = "
                       "t.sequencial_titulo_pagar\n"
                       "          JOIN vorta_mat.nota_entrada n ON n.sequencial_nota_entrada = "
                       "vn.sequencial_nota_entrada\n"
                       "         WHERE t.sequencial_titulo_pagar = :CHAVE\n") +
        comum +
        QStringLiteral(
            "        UNION ALL /* COMPENSADO COM OCORRENCIA */\n"
            "        SELECT t.valor, t.valor - coalesce((SELECT sum(vn.valor_pago) FROM "
            "vorta_mat.vencimentos_nota vn\n"
            "                          WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar), "
            "0), 0\n"
            "          FROM vorta_fin.titulo_pagar t\n"
            "         WHERE t.sequencial_titulo_pagar = :CHAVE\n"
            "           AND EXISTS (SELECT 1 FROM vorta_fin.historico_ocorrencia h\n"
            "                         JOIN vorta_fin.parametros pa ON pa.codigo_empresa = "
            "t.codigo_empresa\n"
            "                        WHERE h.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
            "                          AND h.id_ocorrencia_pagar = pa.ocorrencia_adiantamento)\n") +
        semCusto +
        QStringLiteral("        UNION ALL /* COMPENSADOS COM UMA NOTA */\n"
                       "        SELECT t.valor, least(n.valor_total, t.valor), 0\n"
                       "          FROM vorta_fin.titulo_pagar t\n"
                       "          JOIN vorta_mat.nota_entrada n ON n.sequencial_nota_entrada = "
                       "t.sequencial_nota_entrada\n"
                       "         WHERE t.sequencial_titulo_pagar = :CHAVE\n"
                       "           AND NOT EXISTS (SELECT 1 FROM vorta_mat.vencimentos_nota vn\n"
                       "                            WHERE vn.sequencial_titulo_pagar = "
                       "t.sequencial_titulo_pagar)\n") +
        comum +
        QStringLiteral(
            "        UNION ALL /* COMPENSADOS TIPO BAIXA */\n"
            "        SELECT t.valor, p.valor_pago, 0\n"
            "          FROM vorta_fin.titulo_pagar t\n"
            "          JOIN vorta_fin.pagamento_tit_com_adiantamento p\n"
            "            ON p.sequencial_titulo_adiantamento = t.sequencial_titulo_pagar\n"
            "         WHERE t.sequencial_titulo_pagar = :CHAVE\n"
            "        UNION ALL\n"
            "        SELECT t.valor, NULL, NULL\n"
            "          FROM vorta_fin.titulo_pagar t\n"
            "         WHERE t.sequencial_titulo_pagar = :CHAVE AND t.sequencial_nota_entrada IS NULL\n"
            "           AND NOT EXISTS (SELECT 1 FROM vorta_mat.vencimentos_nota vn\n"
            "                            WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar)\n"
            "           AND NOT EXISTS (SELECT 1 FROM vorta_fin.adiantamento_fornecedor af\n"
            "                             JOIN vorta_fin.adiantamento_resarcimento ar\n"
            "                               ON ar.id_adiantamento_fornecedor = "
            "af.id_adiantamento_fornecedor\n"
            "                            WHERE af.sequencial_titulo_pagar = "
            "t.sequencial_titulo_pagar)\n") +
        comum + QStringLiteral(") x\n GROUP BY x.valor_adiantamento"));
}

void TPaginaNotaEntrada::monta(QWidget* p) {
    gbNotaEntrada = new QGroupBox(QStringLiteral("Nota Entrada"), p);
    gbNotaEntrada->setObjectName(QStringLiteral("gbNotaEntrada"));
    PopupMenu6 = titulo::menu(p, "PopupMenu6");
    Vencimentos1 = PopupMenu6->addItem(QStringLiteral("Vencimentos1"), QStringLiteral("&Vencimentos"),
                                       QStringLiteral("Alt+V"));
    SpeedButton6 = titulo::botao(gbNotaEntrada, "SpeedButton6", QStringLiteral("&Vencimentos"));
    B_AnexosNotaEntrada = titulo::botao(gbNotaEntrada, "B_AnexosNotaEntrada", QStringLiteral(" &Anexos"));
    Label_TotalPagoNota = titulo::rotulo(gbNotaEntrada, QString(), "Label_TotalPagoNota");
    negrito(Label_TotalPagoNota, Qt::black);
    auto* nb = new QHBoxLayout;
    nb->addWidget(SpeedButton6);
    nb->addWidget(B_AnexosNotaEntrada);
    nb->addStretch(1);
    nb->addWidget(Label_TotalPagoNota);
    auto* nv = new QVBoxLayout(gbNotaEntrada);
    nv->addLayout(nb);

    gbTipoBaixa = new QGroupBox(QStringLiteral("Tipo Baixa"), p);
    gbTipoBaixa->setObjectName(QStringLiteral("gbTipoBaixa"));
    Label_TotalTipoBaixa = titulo::rotulo(gbTipoBaixa, QString(), "Label_TotalTipoBaixa");
    negrito(Label_TotalTipoBaixa, Qt::black);
    auto* tv = new QVBoxLayout(gbTipoBaixa);
    tv->addWidget(Label_TotalTipoBaixa, 0, Qt::AlignRight);
    // Has to come before the page's layout is filled, which takes p_Total.
    montaTotal(p);

    auto* v = new QVBoxLayout(p);
    v->addWidget(gbNotaEntrada);
    // The stretch gives this group the spare height while the notes are capped; when it is hidden,
    // the notes take the room.
    v->addWidget(gbTipoBaixa, 1);
    v->addWidget(p_Total);
    // The grids are left to this callback, so cxGridDBTableView2 and DBGrid_TipoBaixa can't be
    // counted on until montaGrades has run. Code that needs them goes through AoMontarGrades.
    titulo::montaAoMostrar(p, [this] { montaGrades(); });
}

// Each grid takes the room of its group left by the buttons and the total.
void TPaginaNotaEntrada::montaGrades() {
    cxGridDBTableView2 = grade(gbNotaEntrada, "cxGridDBTableView2", DS_NotaEntrada,
                               {{"NOTA_ENTRADA", "Nota Entrada"},
                                {"ESPECIE", "Espécie"},
                                {"SERIE", "Série"},
                                {"DATA_ENTRADA", "Data Entrada"},
                                {"DATA_EMISSAO", "Data Emissão"},
                                {"DESC_CATEGORIA", "Categoria"},
                                {"VALOR_TOTAL", "Valor Total"},
                                {"VALOR_PAGO", "Valor Pago"},
                                {"ADIANTAMENTO", "Valor Adiantamento"},
                                {"ORDEM_COMPRA", "Ordem Compra"}});
    ui::setPopupMenu(cxGridDBTableView2, PopupMenu6);
    // The cast relies on monta having given the group a QVBoxLayout, so the layout's type can't be
    // changed there alone. Appended, the grid lands under the row of buttons.
    static_cast<QVBoxLayout*>(gbNotaEntrada->layout())->addWidget(cxGridDBTableView2, 1);
    DBGrid_TipoBaixa = grade(gbTipoBaixa, "DBGrid_TipoBaixa", DS_TipoBaixa,
                             {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                              {"NUMERO_TITULO", "Número"},
                              {"RAZAO_SOCIAL", "Fornecedor"},
                              {"DATA_BAIXA", "Data Baixa"},
                              {"VALOR_PAGO", "Valor Pago"}});
    // Index 0 puts the grid above the total's label, which monta has already placed in this
    // layout.
    static_cast<QVBoxLayout*>(gbTipoBaixa->layout())->insertWidget(0, DBGrid_TipoBaixa, 1);
    // Comes last, so that whatever was registered through AoMontarGrades finds both grids made.
    aoMontar_.montou(*this);
}

// Passes the page when the grids exist and null when they don't. Testing one grid is enough,
// because montaGrades makes both in the same run. The parameter hides the member function liga
// here.
void TPaginaNotaEntrada::AoMontarGrades(std::function<void(TPaginaNotaEntrada&)> liga) {
    aoMontar_.liga(cxGridDBTableView2 ? this : nullptr, std::move(liga));
}

void TPaginaNotaEntrada::montaTotal(QWidget* p) {
    // Reads p_Total when called, not when defined, so the panel must be created before the first
    // text, which becomes its child.
    const auto texto = [this](const char* nome, const char* campo) {
        auto* t = new ui::DBText(p_Total);
        t->setObjectName(QString::fromLatin1(nome));
        t->setDataField(QString::fromLatin1(campo));
        return t;
    };
    p_Total = new ui::Panel(p);
    p_Total->setObjectName(QStringLiteral("p_Total"));
    // The field names are the column aliases written in consultaTotal, T_RESARCIDO with its single
    // S included. Renaming one there means changing it here and in FormataTotal.
    txtValorTitulo = texto("txtValorTitulo", "VALOR_ADIANTAMENTO");
    txtCompensado = texto("txtCompensado", "T_COMPENSADO");
    txtRessarcido = texto("txtRessarcido", "T_RESARCIDO");
    txtSaldo = texto("txtSaldo", "SALDO");
    auto* tl = new QHBoxLayout(p_Total);
    // Sets the order on the panel from left to right. The texts find their figures by field name,
    // so this order is free of the query's.
    const std::pair<const char*, ui::DBText*> totais[] = {{"Valor Título", txtValorTitulo},
                                                          {"Compensado", txtCompensado},
                                                          {"Ressarcido", txtRessarcido},
                                                          {"Saldo", txtSaldo}};
    for (const auto& [rotulo, t] : totais) {
        t->setDataSource(DS_Total);
        negrito(t);
        // The caption is read as UTF-8 because of the accent in "Valor Título"; fromLatin1, used
        // for the plain names, would garble it.
        tl->addWidget(titulo::rotulo(p_Total, QString::fromUtf8(rotulo)));
        tl->addWidget(t);
        tl->addSpacing(24);
    }
    tl->addStretch(1);
}

// Runs within the constructor, before Abre or MostraCompensacao can open a query, so the first
// opening already gets its formats and totals.
void TPaginaNotaEntrada::liga() {
    SpeedButton6->onClick = [this] { SpeedButton6Click(); };
    // Goes through the button, so disabling the button also stops the menu item and its Alt+V
    // shortcut.
    Vencimentos1->onClick = [this] {
        if (SpeedButton6->isEnabled())
            SpeedButton6->click();
    };
    Q_NotaEntrada->afterOpen = [this](db::Query& q) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"})
            q.fieldOptions(QString::fromLatin1(c)).displayFormat = QStringLiteral(",0.00");
        // Decided again at each opening: a title without notes turns the button off and the next
        // one with notes turns it back on.
        B_AnexosNotaEntrada->setEnabled(!q.isEmpty());
        Label_TotalPagoNota->setText(totalDaColuna(q, "VALOR_PAGO"));
    };
    Q_TipoBaixa->afterOpen = [this](db::Query& q) {
        q.fieldOptions(u"VALOR_PAGO").displayFormat = QStringLiteral(",0.00");
        Label_TotalTipoBaixa->setText(totalDaColuna(q, "VALOR_PAGO"));
    };
    Q_Total->afterOpen = [this](db::Query&) { FormataTotal(); };
}

void TPaginaNotaEntrada::FormataTotal() {
    // With the query closed there is nothing to format; opening it calls this method again through
    // afterOpen.
    if (!Q_Total->isOpen())
        return;
    for (const char* c : {"SALDO", "VALOR_ADIANTAMENTO", "T_RESARCIDO", "T_COMPENSADO"})
        Q_Total->fieldOptions(QString::fromLatin1(c)).displayFormat = QStringLiteral("##,###,##0.00");
}

// Q_Total is opened whether or not the title is an advance; the flag only decides what is visible.
// A later call with the other value undoes the arrangement, so one page can serve both kinds of
// title in turn.
void TPaginaNotaEntrada::MostraCompensacao(const db::Value& chave, bool adiantamento) {
    titulo::abre(Q_Total, "CHAVE", chave);
    p_Total->setVisible(adiantamento);
    gbTipoBaixa->setVisible(adiantamento);
    // QWIDGETSIZE_MAX is Qt's value for no limit. Without setting it back, the notes would stay at
    // 132 pixels after an advance had been shown.
    gbNotaEntrada->setMaximumHeight(adiantamento ? 132 : QWIDGETSIZE_MAX);
}

// Both lists get the same key in different roles: for the notes it is the title they belong to,
// for the payments it is the advance that was used to pay.
void TPaginaNotaEntrada::Abre(const db::Value& chave) {
    titulo::abre(Q_NotaEntrada, "SEQUENCIAL_TITULO_PAGAR", chave);
    titulo::abre(Q_TipoBaixa, "CHAVE", chave);
}

void TPaginaNotaEntrada::SpeedButton6Click() {
    // The tests run from left to right, so the field is read only from an open query that has a
    // row. A null key or one below 1 ends the click without a message.
    if (!Q_NotaEntrada->isOpen() || Q_NotaEntrada->isEmpty() ||
        Q_NotaEntrada->field(u"SEQUENCIAL_NOTA_ENTRADA").isNull() ||
        Q_NotaEntrada->field(u"SEQUENCIAL_NOTA_ENTRADA").asInteger() < 1)
        return;
    // Held by a unique_ptr, the dialog is destroyed when the click ends instead of staying until
    // its parent window goes.
    auto vencimentos = std::make_unique<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(aba_->window());
    // Set before execModal, because the dialog has already run by the time that call returns.
    vencimentos->pb_Sequencial_Nota_Entrada =
        static_cast<int>(Q_NotaEntrada->field(u"SEQUENCIAL_NOTA_ENTRADA").asInteger());
    ui::execModal(*vencimentos);
}
