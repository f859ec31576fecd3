// The lots tab's totals of the focused lot: the gross value, the heads, the
// Funrural at the rate shown, the net value with the bonuses of the
// programme, the commission, and the lot's share of its settlements'
// advances.
#include "AbaLotesTotais.h"
#include "AbaLotes.h"
#include "AbaLotesGrade.h"

#include "platform/db/DataSource.h"
#include "platform/db/Decimal.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ListBox.h"
#include "purchasing/FunruralAcerto.h"
#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"
#include "purchasing/ordem/Montagem.h"
#include "runtime/U_VORTA.h"
#include "slaughter/ValorLote.h"

#include <QGridLayout>
#include <QHBoxLayout>

using namespace ordem;

// The tab is passed as QObject parent, so this object goes when the tab goes, and the form and tab
// are kept as references that must outlive it. The constructor builds nothing: criaConsultas comes
// first, then monta, whose labels bind to the data source made there, and liga needs the totals
// query to exist.
TLotesTotais::TLotesTotais(TF_OrdemCompraDetalhe& detalhe, TAbaLotes& aba)
    : QObject(&aba), d_(detalhe), aba_(aba) {}

// The focused lot's advance and totals.
void TLotesTotais::criaConsultas() {
    // The lot's share of its settlements' advances, as the statements take it.
    static const QByteArray adiantamento = [] {
        // The lot parameter is cast wherever it is spliced in, so each place it stands in the SQL
        // has an explicit numeric type, even in a bare select list.
        const QString lote = QStringLiteral("CAST(:ID_LOTE_ABATE AS numeric)");
        // The first piece takes the order that owns the lot and the second a one-row select of the
        // lot itself. Joined, they form the list of named subqueries that follows WITH, and the
        // final select reads its adiantamento_acertado.
        QString partes = acerto::FunruralAcertadoPorLote(
                             QStringLiteral("(SELECT la.id_ordem_compra_gado FROM vorta_pec.lote_abate la"
                                            " WHERE la.id_lote_abate = %1)")
                                 .arg(lote)) +
                         acerto::AdiantamentoPorLote(QStringLiteral("(SELECT %1 id_lote_abate)").arg(lote));
        // The joined text ends in a comma so that another named subquery can follow it. Here the
        // final SELECT comes next, so the last character is dropped; the totals query below keeps
        // the comma because "un AS" follows the same kind of piece.
        partes.chop(1);
        return (QStringLiteral("WITH ") + partes).toUtf8();
    }();
    // The sum is taken without grouping, so the query gives one row even when the lot has no
    // settled advance, and coalesce turns that row's null into 0.
    Q_AdiantamentoAcerto =
        consulta(&d_, "Q_AdiantamentoAcerto",
                 {adiantamento.constData(), "SELECT coalesce(sum(a.adiantamento), 0) adiantamento",
                  "  FROM adiantamento_acertado a WHERE a.id_lote_abate = CAST(:ID_LOTE_ABATE AS numeric)"});
    // The lot's totals with the bonuses of the programme; a settlement's
    // Funrural is shared among its lots as the statements share it and
    // replaces the rows' own.
    static const QByteArray funruralAcertado =
        acerto::FunruralAcertadoPorLote(QStringLiteral("CAST(:id_ordem_compra_gado AS numeric)")).toUtf8();
    // This is an SQL expression, not a figure: it refers to the aliases p and un of the query
    // below, so renaming either there breaks it. Being static, the text is built once and the
    // pointer from constData stays valid.
    static const QByteArray valorLinha =
        slaughter::sqlValorLinha(QStringLiteral("p"), QStringLiteral("un.divisor")).toUtf8();
    // The row's value expression is embedded whole in the Funrural one, so both columns of v are
    // worked out from the same value, with the rate arriving as a parameter at each opening.
    static const QByteArray funruralLinha =
        slaughter::sqlFunruralLinha(QString::fromUtf8(valorLinha),
                                    QStringLiteral("CAST(:aliquota_funrural AS numeric)"))
            .toUtf8();
    // The value is rounded once per id_especie_gado_nota and then added up: two rows of 10.004
    // give 20.01 in one group but 20.00 in two. A settlement's Funrural replaces the rows' sum
    // only when it is not 0 and imprime_inss is 1. Each bonus is taken on gross less Funrural, not
    // on top of another: gross 10000.00 and Funrural 150.00 leave 9850.00, so 1%, 2% and 0.5% add
    // 98.50, 197.00 and 49.25, a net of 10194.75. The aggregates in g, b and s keep one row, so a
    // lot without prices shows zeros.
    Q_TotalLAPreco = consulta(
        &d_, "Q_TotalLAPreco",
        {"WITH o AS (SELECT o.* FROM vorta_pec.ordem_compra_gado o",
         "            WHERE o.id_ordem_compra_gado = :id_ordem_compra_gado),",
         funruralAcertado.constData(),
         "     un AS (SELECT CASE WHEN max(pc.unidade_compra) = 'A' THEN 15 ELSE 1 END divisor",
         "              FROM vorta_pec.parametro_ordem_compra_gado pc WHERE pc.codigo_empresa = "
         ":codigo_empresa),",
         "     v AS (SELECT p.id_especie_gado_nota, ",
         valorLinha.constData(),
         " v,",
         "                  CASE WHEN coalesce(o.funrural_livre, 0) = 1 THEN 0 ELSE ",
         funruralLinha.constData(),
         " END f,",
         "                  coalesce(p.quantidade_acerto, 0) cabecas",
         "             FROM vorta_pec.lote_abate_preco p CROSS JOIN o CROSS JOIN un",
         "            WHERE p.id_lote_abate = :id_lote_abate",
         "              AND p.tipo_peso = CASE WHEN o.peso_morto = 1 THEN 'M' ELSE 'V' END),",
         "     g AS (SELECT coalesce(sum(gv), 0) total_geral, coalesce(sum(gc), 0) total_cabecas,",
         "                  coalesce(sum(gf), 0) soma_funrural",
         "             FROM (SELECT round(sum(v.v), 2) gv, sum(v.cabecas) gc, sum(v.f) gf FROM v",
         "                    GROUP BY v.id_especie_gado_nota) x),",
         "     b AS (SELECT coalesce(sum(bp.bonus_fidelidade), 0) perc_bonus_fidelidade,",
         "                  coalesce(sum(coalesce(bl.bonus_ue, 0)), 0) perc_bonus_ue,",
         "                  coalesce(sum(coalesce(bl.bonus_peso, 0) + coalesce(bl.bonus_acabamento, 0)",
         "                               + coalesce(bl.bonus_idade, 0)), 0) perc_bonus_qualidade",
         "             FROM vorta_pec.bonus_pecuarista_lote bl",
         "             JOIN vorta_pec.bonus_pecuarista bp ON bp.id_bonus_pecuarista = bl.id_bonus_pecuarista",
         "            WHERE bl.id_lote_abate = :id_lote_abate),",
         "     s AS (SELECT coalesce(sum(fl.funrural), 0) funrural FROM funrural_lote fl",
         "            WHERE fl.id_lote_abate = :id_lote_abate",
         "              AND (SELECT pa.imprime_inss FROM vorta_pec.parametros pa",
         "                    WHERE pa.codigo_empresa = :codigo_empresa) = 1),",
         "     t AS (SELECT g.total_geral, g.total_cabecas,",
         "                  CASE WHEN s.funrural <> 0 THEN s.funrural ELSE g.soma_funrural END "
         "valor_funrural,",
         "                  b.*,",
         "                  CAST(:programa_bonus AS numeric) = 1 AND CAST(:participa_programa_bonus AS "
         "numeric) = 1 "
         "programa",
         "             FROM g CROSS JOIN b CROSS JOIN s)",
         "SELECT x.*, (x.total_geral - x.valor_funrural) + x.bonus_fidelidade + x.bonus_ue + "
         "x.bonus_qualidade",
         "         valor_liquido",
         "  FROM (SELECT t.total_geral, t.total_cabecas, t.valor_funrural,",
         "               t.perc_bonus_fidelidade, t.perc_bonus_ue, t.perc_bonus_qualidade,",
         "               CASE WHEN t.programa",
         "                    THEN round((t.total_geral - t.valor_funrural) * t.perc_bonus_fidelidade / 100, "
         "2)",
         "                    ELSE 0 END bonus_fidelidade,",
         "               CASE WHEN t.programa AND CAST(:propriedade_habilitado_ue AS numeric) = 1",
         "                    THEN round((t.total_geral - t.valor_funrural) * t.perc_bonus_ue / 100, 2)",
         "                    ELSE 0 END bonus_ue,",
         "               CASE WHEN t.programa",
         "                    THEN round((t.total_geral - t.valor_funrural) * t.perc_bonus_qualidade / 100, "
         "2)",
         "                    ELSE 0 END bonus_qualidade",
         "          FROM t) x"});
    // The labels made in monta share this source, so one reopening of the query refreshes them
    // together.
    DS_TotalLAPreco = new db::DataSource(Q_TotalLAPreco, &d_);
}

// The source passed in is used for the commission alone; the other bound labels read the totals
// query.
void TLotesTotais::monta(db::DataSource* source) {
    QWidget* t = d_.TabSheet12;
    // Totals of the focused lot, its settlement note and the option above.
    pnlTotaisLote = nome(new ui::Panel(t), "pnlTotaisLote");
    QWidget* p = pnlTotaisLote;
    Label75 = rotulo(p, "Label75", QStringLiteral("Valor Bruto"));
    DBText15 = valor(p, "DBText15", DS_TotalLAPreco, "TOTAL_GERAL");
    auto* cabecas = rotulo(p, "Label76", QStringLiteral("Cabeças"));
    DBText18 = valor(p, "DBText18", DS_TotalLAPreco, "TOTAL_CABECAS");
    Label27 = rotulo(p, "Label27", QStringLiteral("Desconto"));
    // The text is only a starting value: ExibeFunrural writes the rate in force or hides the
    // label.
    lblFunrural = rotulo(p, "lblFunrural", QStringLiteral("2.3"));
    Label31 = rotulo(p, "Label31", QStringLiteral("%"));
    DBText20 = valor(p, "DBText20", DS_TotalLAPreco, "VALOR_FUNRURAL");
    // The lot's net before what the settlement statement takes off the whole
    // order (advance, expenses, state funds): the tab says so.
    Label26 = rotulo(p, "Label26", QStringLiteral("Valor Líquido (antes de adiant. e fundos)"));
    Label26->setToolTip(QStringLiteral("Valor do lote menos o Funrural, mais os bônus. O acerto desconta "
                                       "ainda o adiantamento, as despesas e os fundos (Fundepec/Fundesa, "
                                       "Fundeinfra)."));
    // Its parent is the tab sheet and not the totals panel, so it stays out of the grids laid out
    // below. It starts hidden until MostraCarcacasSemPreco has a text to show.
    lblCarcacasSemPreco = rotulo(t, "lblCarcacasSemPreco", QString());
    lblCarcacasSemPreco->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblCarcacasSemPreco->hide();
    DBText19 = valor(p, "DBText19", DS_TotalLAPreco, "VALOR_LIQUIDO");
    auto* comissao = rotulo(p, "Label77", QStringLiteral("Valor Comissão"));
    DBTextValorComissao = valor(p, "DBTextValorComissao", source, "VALOR_COMISSAO");
    Panel3 = nome(new ui::Panel(p), "Panel3");
    Label21 = rotulo(Panel3, "Label21", QStringLiteral("Bônus Fidelidade"));
    DBText16 = valor(Panel3, "DBText16", DS_TotalLAPreco, "BONUS_FIDELIDADE");
    // The two percentages kept in local variables need no member because hiding Panel3, their
    // parent, hides them too.
    auto* percFidelidade =
        valor(Panel3, "DBTextPercFidelidade", DS_TotalLAPreco, "PERC_BONUS_FIDELIDADE", 60);
    Label24 = rotulo(Panel3, "Label24", QStringLiteral("Bônus U.E."));
    DBText17 = valor(Panel3, "DBText17", DS_TotalLAPreco, "BONUS_UE");
    auto* percUe = valor(Panel3, "DBTextPercUE", DS_TotalLAPreco, "PERC_BONUS_UE", 60);
    Label28 = rotulo(Panel3, "Label28", QStringLiteral("Bônus Qualidade"));
    DBText21 = valor(Panel3, "DBText21", DS_TotalLAPreco, "BONUS_QUALIDADE");
    DBText22 = valor(Panel3, "DBText22", DS_TotalLAPreco, "PERC_BONUS_QUALIDADE", 60);
    Label29 = rotulo(Panel3, "Label29", QStringLiteral("%"));
    {
        auto* bonus = new QGridLayout(Panel3);
        bonus->setContentsMargins(0, 0, 0, 0);
        bonus->setVerticalSpacing(2);
        bonus->setHorizontalSpacing(8);
        // Each inner list is one row of the bonus grid, in column order: caption, amount,
        // percentage. Only the last row has a fourth cell, the percent sign.
        const std::initializer_list<std::initializer_list<QWidget*>> linhas = {
            {Label21, DBText16, percFidelidade},
            {Label24, DBText17, percUe},
            {Label28, DBText21, DBText22, Label29}};
        int r = 0;
        for (const auto& l : linhas) {
            int c = 0;
            for (QWidget* w : l)
                bonus->addWidget(w, r, c++);
            ++r;
        }
        // After the loop r is 3, one past the last row, so the empty row takes the spare height
        // and the three bonuses stay together at the top.
        bonus->setRowStretch(r, 1);

        auto* totais = new QGridLayout(p);
        totais->setContentsMargins(4, 2, 4, 2);
        totais->setVerticalSpacing(2);
        totais->setHorizontalSpacing(8);
        auto* desconto = new QHBoxLayout;
        desconto->setSpacing(4);
        desconto->addWidget(Label27);
        desconto->addStretch(1);
        desconto->addWidget(lblFunrural);
        desconto->addWidget(Label31);
        // A null caption marks the Funrural row, whose left cell is not one label but the layout
        // with the description, the rate and the percent sign.
        const std::initializer_list<std::pair<QWidget*, QWidget*>> valores = {
            {Label75, DBText15},
            {cabecas, DBText18},
            {nullptr, DBText20},
            {Label26, DBText19},
            {comissao, DBTextValorComissao}};
        // The counter still holds the bonus grid's row count, so it must go back to 0 before it
        // numbers the rows of the outer grid.
        r = 0;
        for (const auto& [caption, v] : valores) {
            if (caption)
                totais->addWidget(caption, r, 0);
            else
                totais->addLayout(desconto, r, 0);
            totais->addWidget(v, r++, 1);
        }
        totais->setColumnMinimumWidth(2, 16);
        // Here r is 5, the number of rows just added, so the bonus panel spans the full height
        // beside them. This has to stay after the loop; a row added to the list widens the span by
        // itself.
        totais->addWidget(Panel3, 0, 3, r, 1);
        // Column 4 holds nothing and takes the spare width, which keeps the figures and the
        // bonuses to the left.
        totais->setColumnStretch(4, 1);
    }
}

void TLotesTotais::liga() {
    // The format is set in the opening handler, so it is applied again each time AbreTotaisLote
    // reopens the query. TOTAL_CABECAS is left out because it counts heads and needs no two
    // decimals.
    Q_TotalLAPreco->afterOpen = [](db::Query& q) {
        for (const char16_t* c :
             {u"TOTAL_GERAL", u"VALOR_FUNRURAL", u"BONUS_FIDELIDADE", u"BONUS_UE", u"BONUS_QUALIDADE",
              u"VALOR_LIQUIDO", u"PERC_BONUS_FIDELIDADE", u"PERC_BONUS_UE", u"PERC_BONUS_QUALIDADE"})
            q.fieldOptions(c).displayFormat = QStringLiteral("##,###,##0.00");
    };
}

// The query is closed before its parameter changes and then reopened for the given lot. A null lot
// matches no row in the final select, and the sum comes back as 0.
void TLotesTotais::AbreAdiantamento(const db::Value& lote) {
    Q_AdiantamentoAcerto->close();
    Q_AdiantamentoAcerto->param(u"ID_LOTE_ABATE").setValue(lote);
    Q_AdiantamentoAcerto->open();
}

// Callers may ask before AbreAdiantamento has run: a closed or empty query answers 0 instead of
// having its field read.
db::Value TLotesTotais::adiantamento() const {
    return Q_AdiantamentoAcerto->isOpen() && !Q_AdiantamentoAcerto->isEmpty()
               ? Q_AdiantamentoAcerto->field(u"ADIANTAMENTO").value()
               : db::Value(std::int64_t{0});
}

// The text decides the visibility as well: an empty one hides the warning, so no separate call is
// needed to clear it.
void TLotesTotais::MostraCarcacasSemPreco(const QString& aviso) {
    lblCarcacasSemPreco->setText(aviso);
    lblCarcacasSemPreco->setVisible(!aviso.isEmpty());
}

// Parameters are read from the order, the focused lot and the form at the moment of opening, so
// the totals do not follow later changes by themselves. Whoever changes the lot, the Funrural rate
// or the bonus settings must call this again.
void TLotesTotais::AbreTotaisLote() {
    const TLotesGrade& grade = aba_.grade();
    const bool lote = grade.temLote();
    Q_TotalLAPreco->close();
    Q_TotalLAPreco->param(u"id_lote_abate").setValue(grade.loteAtual());
    Q_TotalLAPreco->param(u"id_ordem_compra_gado")
        .setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    Q_TotalLAPreco->param(u"participa_programa_bonus")
        .setInteger(d_.MainTable->field(u"participa_programa_bonus").asInteger());
    // The lot's field is read only when the grid has a lot row; without one the flag is 0, which
    // keeps the U.E. bonus at 0.
    Q_TotalLAPreco->param(u"propriedade_habilitado_ue")
        .setInteger(lote ? grade.Q_LoteAbate->field(u"HABILITADO_UE").asInteger() : 0);
    Q_TotalLAPreco->param(u"programa_bonus").setInteger(d_.Calendario.ParametroCompra(u"PROGRAMA_BONUS"));
    Q_TotalLAPreco->param(u"codigo_empresa").setValue(d_.MainTable->field(u"Empresa").value());
    // This is the rate shared through the form, so ExibeFunrural or atualizaAliquotaFunrural must
    // have set it before the opening for the figures to agree with the label.
    Q_TotalLAPreco->param(u"aliquota_funrural").setDecimal(d_.v_aliquota_funrural);
    Q_TotalLAPreco->open();
}

// Refines the rate already in the form with the producer's own registration. Where the producer is
// not found it returns and leaves rate and label as they were, so a default must be set
// beforehand, as ExibeFunrural does.
void TLotesTotais::atualizaAliquotaFunrural() {
    // The label's own setting, not whether its tab is on screen: the rate is
    // worked out when the form is shown, whatever tab is in front.
    if (Label27->isHidden())
        return;
    auto q = consulta({QStringLiteral("SELECT DESTACA_FUNRURAL, TIPO_PESSOA, NVL(INCIDENCIA_FUNRURAL,'R') "
                                      "INCIDENCIA_FUNRURAL, NVL(ALIQUOTA_FUNRURAL,0) ALIQUOTA_FUNRURAL FROM "
                                      "vorta_pec.pecuarista p WHERE ID_ENTIDADE = :id_entidade")});
    // The order holds the producer's code while the registration is keyed by ID_ENTIDADE, so the
    // form's entity query is reopened first to translate one into the other. That query is shared
    // and stays on this producer afterwards.
    d_.Q_Entidade->close();
    d_.Q_Entidade->param(u"ENTIDADE").setValue(d_.MainTable->field(u"Código Pecuarista").value());
    d_.Q_Entidade->open();
    if (d_.Q_Entidade->isEmpty())
        return;
    q->param(u"id_entidade").setValue(d_.Q_Entidade->field(u"ID_ENTIDADE").value());
    q->open();
    if (q->isEmpty())
        return;
    // Only a producer with DESTACA_FUNRURAL 1 changes the rate. Incidence "R", also assumed for
    // null, takes the company's rate by person type: "F" gives FUNRURAL_PESSOA_FISICA and anything
    // else FUNRURAL_PESSOA_JURIDICA. Incidence "F" takes the producer's own rate, 0 when null.
    // Another incidence keeps the current rate, and the label is rewritten with it.
    if (q->field(u"DESTACA_FUNRURAL").asInteger() == 1) {
        if (q->field(u"INCIDENCIA_FUNRURAL").asText() == QLatin1String("R")) {
            const bool fisica = q->field(u"TIPO_PESSOA").asText() == QLatin1String("F");
            d_.v_aliquota_funrural =
                d_.Q_Parametros->field(fisica ? u"FUNRURAL_PESSOA_FISICA" : u"FUNRURAL_PESSOA_JURIDICA")
                    .asDecimal();
        } else if (q->field(u"INCIDENCIA_FUNRURAL").asText() == QLatin1String("F")) {
            d_.v_aliquota_funrural = q->field(u"ALIQUOTA_FUNRURAL").asDecimal();
        }
        lblFunrural->setText(db::formatNumber(QString(), d_.v_aliquota_funrural));
    }
    // This comes after the producer's rate because the order's own flag wins over it: with
    // Funrural 1 the rate goes to zero and the label is emptied, whatever was chosen above.
    if (d_.MainTable->field(u"Funrural").asInteger() == 1) {
        lblFunrural->clear();
        d_.v_aliquota_funrural = db::Decimal();
    }
}

// Hiding Panel3 takes its children along, and the labels are also set one by one so that their own
// state agrees with the panel's.
void TLotesTotais::ExibeBonus(bool programaBonus) {
    Panel3->setVisible(programaBonus);
    for (QWidget* w : std::initializer_list<QWidget*>{Label21, Label24, Label28, Label29, DBText16, DBText17,
                                                      DBText21, DBText22})
        w->setVisible(programaBonus);
    // The net is shown when something can separate it from the gross: the bonus programme or the
    // Funrural of IMPRIME_INSS. With neither, only the gross remains and its caption becomes
    // "Valor Total".
    const bool liquido = programaBonus || d_.parametro(u"IMPRIME_INSS") == 1;
    Label26->setVisible(liquido);
    DBText19->setVisible(liquido);
    Label75->setText(programaBonus ? QStringLiteral("Valor Bruto") : QStringLiteral("Valor Total"));
}

// Settles both what is visible and the rate in the form, in that order, since the later steps
// depend on the labels' state.
void TLotesTotais::ExibeFunrural() {
    const auto mostra = [this](bool v) {
        for (QWidget* w : std::initializer_list<QWidget*>{Label27, Label31, DBText20, lblFunrural})
            w->setVisible(v);
    };
    // When the company does not use Funrural the labels are hidden and the method ends here,
    // leaving the form's rate untouched.
    if (d_.parametro(u"IMPRIME_INSS") != 1) {
        mostra(false);
        return;
    }
    mostra(true);
    // An order with this flag set has no Funrural to show: the shared rate is zeroed, so that the
    // next opening of the totals calculates with 0, and the labels are hidden again.
    if (d_.MainTable->field(u"Funrural").asInteger() != 0) {
        lblFunrural->setText(QStringLiteral("0"));
        d_.v_aliquota_funrural = db::Decimal();
        Label27->clear();
        mostra(false);
        return;
    }
    // The rate shown is the rate every figure of the lot is worked out at.
    d_.v_aliquota_funrural = d_.Q_Parametros->field(u"FUNRURAL_PESSOA_FISICA").asDecimal();
    lblFunrural->setText(
        db::formatNumber(QString(), d_.Q_Parametros->field(u"FUNRURAL_PESSOA_FISICA").asDecimal()));
    Label27->setText(d_.Q_Parametros->field(u"DESCRICAO_FUNRURAL").asText());
    // The call must follow mostra(true): it returns at once while Label27 is hidden, and the
    // producer's rate would never be applied.
    atualizaAliquotaFunrural();
    // The focused lot's totals may have been worked out before the rate was known.
    if (Q_TotalLAPreco->isOpen())
        AbreTotaisLote();
}
