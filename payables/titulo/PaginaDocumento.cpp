/*
 * Builds the page's data-bound widgets and reacts when the user leaves one of them. monta creates
 * and lays out the widgets, and liga then hooks F3, the search buttons and the exit handlers to
 * them. The handlers work on the current row of the title's dataset, reached through atual_, and
 * editando() guards their writes, except that DBEdit4Exit may start an edit itself to show a rate.
 * Amount handlers first settle the fields that exclude each other, then call
 * Calcula_Valor_Liquido, which takes the updated value from the database and the net value from
 * ApuraValorLiquido. Currency and bank codes pass the same exit check whether typed or picked.
 */
#include "PaginaDocumento.h"
#include "Montagem.h"
#include "TituloAtual.h"

#include "framework/U_PesquisaGlobal.h"
#include "framework/ValorCampo.h"
#include "payables/Consulta.h"
#include "platform/db/Error.h"
#include "platform/db/Money.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "runtime/U_VORTA.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using payables::consulta;
using titulo::config;
using titulo::dec;
using titulo::dia;
using titulo::edit;
using titulo::texto;

} // namespace

// The widget pointers have no initial value, so monta must fill them before liga dereferences
// them. Q_ValorAtualizado is also made before the handlers are hooked, because
// Calcula_Valor_Liquido opens it without testing the pointer. aba is the QObject parent, so the
// page object is deleted with its tab.
TPaginaDocumento::TPaginaDocumento(QWidget* aba, TituloAtual& atual, db::DataSource* fonte)
    : QObject(aba), atual_(atual) {
    monta(aba, fonte);
    // The qualified name matters: plain consulta in this file is the one from payables, brought in
    // by the using above.
    Q_ValorAtualizado = titulo::consulta(
        this, "Q_ValorAtualizado",
        {"SELECT /* PRG #4044 */ vorta_fin_pkg_titulo_pagar.valor_atualizado(t.sequencial_titulo_pagar,",
         "       CAST(current_date AS timestamp)) valor_atualizado",
         "  FROM vorta_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = :sequencial_titulo_pagar"});
    liga();
}

// Creates the widgets first and arranges them afterwards, so the layout can group them freely.
// Qt's default tab order follows creation order, so moving a creation line can change where the
// Tab key goes. The field names given here are the ones the handlers read and write, so renaming
// one means changing both places.
void TPaginaDocumento::monta(QWidget* aba, db::DataSource* fonte) {
    // titulo::liga is written in full because the class's own liga() would hide the name inside
    // this method.
    const auto numero = [fonte](QWidget* pai, const char* nome, const char* campo, int largura = 90) {
        return titulo::liga(new ui::CxDBCalcEdit(pai), nome, fonte, campo, largura);
    };
    const auto dataEdit = [fonte](QWidget* pai, const char* nome, const char* campo) {
        return titulo::liga(new ui::DBDateEdit(pai), nome, fonte, campo, 118);
    };
    QWidget* p = aba;
    Label6 = titulo::rotulo(p, QStringLiteral("Emissão"), "Label6");
    DBDateEdit1 = dataEdit(p, "DBDateEdit1", "DATA_EMISSAO");
    DBDateEdit2 = dataEdit(p, "DBDateEdit2", "DATA_VENCIMENTO_ORIGINAL");
    DBDateEdit3 = dataEdit(p, "DBDateEdit3", "DATA_VENCIMENTO");
    DBEdit7 = numero(p, "DBEdit7", "VALOR", 110);
    DBEdit4 = edit(p, "DBEdit4", fonte, "CODIGO_INDICE", 40);
    b_indice = titulo::botaoPesquisa(p, "b_indice", QStringLiteral("Pesquisa Moeda"));
    DBText_Indice = texto(p, "DBText_Indice", fonte, "DESCRICAO_INDICE");
    Label45 = titulo::rotulo(p, QStringLiteral("Cotação Dia"), "Label45");
    DBText28 = texto(p, "DBText28", fonte, "COTACAO_DIA");
    titulo::negrito(DBText28);
    dbMultaPerc = numero(p, "dbMultaPerc", "JUROS_MULTA", 60);
    DBEdit8 = numero(p, "DBEdit8", "MULTA");
    dbMoraPerc = numero(p, "dbMoraPerc", "JUROS_MORA", 60);
    DBEdit9 = numero(p, "DBEdit9", "MORA_DIARIA");
    DBEdit12 = numero(p, "DBEdit12", "VALOR_JUROS");
    VuviveDBCalcEdit4 = numero(p, "VuviveDBCalcEdit4", "DESCONTO");
    DBComboBox1 = titulo::liga(new ui::DBComboBox(p), "DBComboBox1", fonte, "DESC_TIPO_DESCONTO", 45);
    // These two texts are compared literally elsewhere: ApuraValorLiquido takes "%" as a
    // percentage, and DBComboBox1Exit turns "$" into the stored V. Changing an item means changing
    // both.
    DBComboBox1->setItems({QStringLiteral("%"), QStringLiteral("$")});
    DBDateEdit4 = dataEdit(p, "DBDateEdit4", "DATA_DESCONTO");
    DBEdit16 = numero(p, "DBEdit16", "DESCONTO_DIARIO");
    DBEdit14 = numero(p, "DBEdit14", "DESPESAS");
    DBText26 = texto(p, "DBText26", fonte, "ABATIMENTO");
    dbEdtTaxaBoleto = numero(p, "dbEdtTaxaBoleto", "TAXA_BOLETO");
    DBEdit11 = edit(p, "DBEdit11", fonte, "NUMERO_TITULO_BANCO", 140);
    DBText7 = texto(p, "DBText7", fonte, "VALOR_ATUALIZADO");
    titulo::negrito(DBText7);
    DBEdit10 = edit(p, "DBEdit10", fonte, "CODIGO_BANCO", 50);
    b_Banco = titulo::botaoPesquisa(p, "b_Banco", QStringLiteral("Pesquisa Banco"));
    DBText_Banco = texto(p, "DBText_Banco", fonte, "NOME_BANCO");

    // The exchange closing has a panel of its own so that MostraFechamentoCambio can show or hide
    // the caption and both edits with one call.
    pnlFechamentoCambio = new ui::Panel(p);
    pnlFechamentoCambio->setObjectName(QStringLiteral("pnlFechamentoCambio"));
    cxDBDateEdit1 = titulo::liga(new ui::CxDBDateEdit(pnlFechamentoCambio), "cxDBDateEdit1", fonte,
                                 "DATA_FECHAMENTO_CAMBIO", 118);
    DBEdit3 = numero(pnlFechamentoCambio, "DBEdit3", "VALOR_FECHAMENTO_CAMBIO");
    auto* fc = new QHBoxLayout(pnlFechamentoCambio);
    fc->setContentsMargins(0, 0, 0, 0);
    fc->addWidget(titulo::rotulo(pnlFechamentoCambio, QStringLiteral("Fechamento Câmbio")));
    fc->addWidget(cxDBDateEdit1);
    fc->addWidget(DBEdit3);
    fc->addStretch(1);

    auto* g = new QGridLayout;
    g->setVerticalSpacing(4);
    int r = 0;
    // These edits would otherwise go by a caption that does not tell them apart. The row "Multa",
    // for instance, holds both the percentage dbMultaPerc and the amount DBEdit8.
    ui::captionFields(QStringLiteral("Data Fechamento Câmbio"), {cxDBDateEdit1});
    ui::captionFields(QStringLiteral("Valor Fechamento Câmbio"), {DBEdit3});
    ui::captionFields(QStringLiteral("Multa %"), {dbMultaPerc});
    ui::captionFields(QStringLiteral("Mora Diária %"), {dbMoraPerc});
    ui::captionFields(QStringLiteral("Tipo Desconto"), {DBComboBox1});
    ui::captionFields(QStringLiteral("Data Desconto"), {DBDateEdit4});
    // Puts a label in column c and its widgets side by side in column c + 1, on the row r that it
    // captures by reference; the caller advances r between rows. Columns 0 and 1 make the left
    // half of the page, 2 and 3 the right. An existing label can be passed as lbl when the page
    // keeps a pointer to it, as with Label45, which is hidden later on.
    const auto campo = [&](int c, const QString& rotulo, std::initializer_list<QWidget*> ws,
                           QWidget* lbl = nullptr) {
        QWidget* rot = lbl ? lbl : titulo::rotulo(p, rotulo);
        titulo::nomeiaCampos(rot, ws);
        g->addWidget(rot, r, c);
        auto* l = new QHBoxLayout;
        l->setSpacing(3);
        for (QWidget* w : ws)
            l->addWidget(w);
        l->addStretch(1);
        g->addLayout(l, r, c + 1);
    };
    campo(0, {}, {DBDateEdit1}, Label6);
    campo(2, QStringLiteral("Valor"), {DBEdit7});
    ++r;
    campo(0, QStringLiteral("Vencimento Original"), {DBDateEdit2});
    campo(2, QStringLiteral("Moeda"), {DBEdit4, b_indice, DBText_Indice});
    ++r;
    campo(0, QStringLiteral("Vencimento"), {DBDateEdit3});
    campo(2, {}, {DBText28}, Label45);
    ++r;
    campo(0, QStringLiteral("Multa"), {dbMultaPerc, titulo::rotulo(p, QStringLiteral("%")), DBEdit8});
    campo(2, QStringLiteral("Desconto"),
          {VuviveDBCalcEdit4, DBComboBox1, titulo::rotulo(p, QStringLiteral("Até")), DBDateEdit4});
    ++r;
    campo(0, QStringLiteral("Mora Diária"), {dbMoraPerc, titulo::rotulo(p, QStringLiteral("%")), DBEdit9});
    campo(2, QStringLiteral("Desconto Diário"),
          {DBEdit16, titulo::rotulo(p, QStringLiteral("Até Vencimento"))});
    ++r;
    campo(0, QStringLiteral("Valor Juros"), {DBEdit12});
    campo(2, QStringLiteral("Despesas"), {DBEdit14});
    ++r;
    campo(0, QStringLiteral("Taxa de Boleto"), {dbEdtTaxaBoleto});
    campo(2, QStringLiteral("Abatimento"), {DBText26});
    ++r;
    campo(0, QStringLiteral("Nº Título Banco"), {DBEdit11});
    campo(2, QStringLiteral("Valor Atualizado"), {DBText7});
    ++r;
    campo(0, QStringLiteral("Banco"), {DBEdit10, b_Banco, DBText_Banco});
    // r is not advanced after the bank, so the panel shares row 8 with it and spans columns 2 and
    // 3, the whole right half.
    g->addWidget(pnlFechamentoCambio, r, 2, 1, 2);
    // Spare width goes to the two widget columns, leaving the label columns as narrow as their
    // texts.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    gbUsuarios = new QGroupBox(QStringLiteral("Usuários"), p);
    gbUsuarios->setObjectName(QStringLiteral("gbUsuarios"));
    auto* u = new QGridLayout(gbUsuarios);
    // Each entry is a caption with the field of the user and the field of the moment; a further
    // stamp needs just one more entry. The captions hold accented letters, hence fromUtf8 in the
    // loop.
    const std::pair<const char*, std::pair<const char*, const char*>> usuarios[] = {
        {"Criação", {"USUARIO_CRIACAO", "DATA_CRIACAO"}},
        {"Visto", {"USUARIO_VISTO", "DATA_VISTO"}},
        {"Aprovação", {"USUARIO_APROVACAO", "DATA_APROVACAO"}},
        {"Redirecionamento", {"USUARIO_REDIRECIONAMENTO", "DATA_HORA_REDIRECIONAMENTO"}}};
    int ur = 0;
    for (const auto& [rotulo, campos] : usuarios) {
        u->addWidget(titulo::rotulo(gbUsuarios, QString::fromUtf8(rotulo)), ur, 0);
        u->addWidget(texto(gbUsuarios, nullptr, fonte, campos.first), ur, 1);
        u->addWidget(texto(gbUsuarios, nullptr, fonte, campos.second), ur, 2);
        ++ur;
    }
    u->setColumnStretch(1, 1);

    pgcObservacao = new ui::PageControl(p);
    pgcObservacao->setObjectName(QStringLiteral("pgcObservacao"));
    tsObservacao = new ui::TabSheet(pgcObservacao, QStringLiteral("Observação"));
    tsObservacao->setObjectName(QStringLiteral("tsObservacao"));
    tsObservacaoPagFor = new ui::TabSheet(pgcObservacao, QStringLiteral("Observação Pagamento Eletrônico"));
    tsObservacaoPagFor->setObjectName(QStringLiteral("tsObservacaoPagFor"));
    DBMemo1 = titulo::liga(new ui::DBMemo(tsObservacao), "DBMemo1", fonte, "OBSERVACAO");
    DBMemo2 = titulo::liga(new ui::DBMemo(tsObservacaoPagFor), "DBMemo2", fonte, "OBSERVACAO_PAGFOR");
    ui::captionFields(QStringLiteral("Observação"), {DBMemo1});
    ui::captionFields(QStringLiteral("Observação Pagamento Eletrônico"), {DBMemo2});
    (new QVBoxLayout(tsObservacao))->addWidget(DBMemo1);
    (new QVBoxLayout(tsObservacaoPagFor))->addWidget(DBMemo2);

    auto* baixo = new QHBoxLayout;
    baixo->addWidget(gbUsuarios, 1);
    baixo->addWidget(pgcObservacao, 1);
    // The grid and the lower row were created without a parent; adding them to the page's own
    // layout is what gives them one. The stretch of 1 lets the lower row take the spare height, so
    // the notes grow with the window.
    auto* v = new QVBoxLayout(p);
    v->addLayout(g);
    v->addLayout(baixo, 1);
}

// Connects the widgets that monta made, so it cannot run before it. The handlers run when the
// focus leaves a control, not at each keystroke, and by then they read the value from the dataset
// field rather than from the widget.
void TPaginaDocumento::liga() {
    titulo::pesquisaPorF3(DBEdit4, b_indice);
    titulo::pesquisaPorF3(DBEdit10, b_Banco);
    b_Banco->onClick = [this] { b_BancoClick(); };
    b_indice->onClick = [this] { b_indiceClick(); };
    DBEdit10->onExit = [this] { DBEdit10Exit(); };
    DBEdit4->onExit = [this] { DBEdit4Exit(); };
    DBDateEdit2->onExit = [this] { DBDateEdit2Exit(); };
    DBDateEdit3->onExit = [this] { DBDateEdit3Exit(); };
    DBDateEdit4->onExit = [this] { DataDescontoExit(); };
    // The fine's amount shares the handler of the discount date: that handler ends in
    // Calcula_Valor_Liquido when the date is in order, which is the part needed here.
    DBEdit8->onExit = [this] { DataDescontoExit(); };
    dbMultaPerc->onExit = [this] { dbMultaPercExit(); };
    dbMoraPerc->onExit = [this] { dbMoraPercExit(); };
    DBEdit9->onExit = [this] { Calcula_Valor_Liquido(); };
    DBEdit12->onExit = [this] { DBEdit12Exit(); };
    VuviveDBCalcEdit4->onExit = [this] { VuviveDBCalcEdit4Exit(); };
    DBComboBox1->onExit = [this] { DBComboBox1Exit(); };
    DBEdit16->onExit = [this] { DBEdit16Exit(); };
    dbEdtTaxaBoleto->onExit = [this] { dbEdtTaxaBoletoExit(); };
}

// True while the title's dataset is in an editing state. Handlers test it before writing, since
// they also run when the user merely moves through a title open for viewing.
bool TPaginaDocumento::editando() const {
    return atual_.titulo().isEditing();
}

// Works from the fields in memory, so changes not yet saved count. The order is: value less
// rebate, plus fine and interest when late, less the discounts still valid on hoje, plus the
// boleto fee. It is static and takes the day as an argument, so it depends on nothing but the row
// and that day. A title with DATA_BAIXA filled in gives zero at once.
db::Decimal TPaginaDocumento::ApuraValorLiquido(db::Query& t, const QDate& hoje) {
    if (!t.field(u"DATA_BAIXA").isNull())
        return {};
    const db::Decimal valor = dec(t.field(u"VALOR"));
    const db::Decimal abatimento = dec(t.field(u"ABATIMENTO"));
    const db::Decimal zero;
    // The rebate comes off before the charges are added. With a value of 1000 and a rebate of 100,
    // base is 900, while a percentage discount further down is still taken on the 1000.
    const db::Decimal base = abatimento > zero ? valor - abatimento : valor;

    // Without an original due date nothing is late.
    const QDate original = dia(t.field(u"DATA_VENCIMENTO_ORIGINAL"));
    db::Decimal multa, juros;
    if (original.isValid()) {
        QDate referencia = original;
        // On a Monday, a due date that fell on a weekend is counted from the Monday after it. Due
        // on Saturday and evaluated two days later, referencia becomes today, the test below fails
        // and no fine or interest is due. On the Tuesday no shift applies, and the same title is
        // three days late.
        if (hoje.dayOfWeek() == Qt::Monday) {
            if (referencia.dayOfWeek() == Qt::Saturday)
                referencia = referencia.addDays(2);
            else if (referencia.dayOfWeek() == Qt::Sunday)
                referencia = referencia.addDays(1);
        }
        if (hoje > referencia) {
            if (dec(t.field(u"MULTA")) > zero)
                multa = dec(t.field(u"MULTA"));
            // The fine is charged once, the interest for each day after referencia: with 1.50 a
            // day and 4 days late, juros is 6.00.
            if (dec(t.field(u"MORA_DIARIA")) > zero)
                juros = db::Decimal(referencia.daysTo(hoje)) * dec(t.field(u"MORA_DIARIA"));
        }
    }
    // A fixed interest amount is added whether or not the title is late, unlike the daily interest
    // above.
    const db::Decimal valorJuros = dec(t.field(u"VALOR_JUROS")) > zero ? dec(t.field(u"VALOR_JUROS")) : zero;
    const db::Decimal bruto = base + multa + juros + valorJuros;

    db::Decimal desconto;
    const QDate limite = dia(t.field(u"DATA_DESCONTO"));
    // The limit day itself still earns the discount. Any type other than "%" is taken as an
    // amount: 5 on a value of 1000 gives 50 with "%" and 5 otherwise.
    if (limite.isValid() && limite >= hoje && dec(t.field(u"DESCONTO")) > zero)
        desconto = t.field(u"DESC_TIPO_DESCONTO").asText() == u"%"
                       ? dec(t.field(u"DESCONTO")) * db::Decimal::parse(u"0.01") * valor
                       : dec(t.field(u"DESCONTO"));
    db::Decimal diario;
    // The daily discount rewards each day before the original due date, with no weekend shift:
    // 2.00 a day, 3 days early, gives 6.00. On the due date itself it is nothing.
    if (original.isValid() && original > hoje && dec(t.field(u"DESCONTO_DIARIO")) > zero)
        diario = dec(t.field(u"DESCONTO_DIARIO")) * db::Decimal(hoje.daysTo(original));

    db::Decimal liquido;
    // Without a rebate both discounts are subtracted; with one, the daily discount counts only if
    // there is no other. For a value of 1000, desconto 50 and diario 20 the result is 930, but
    // with a rebate of 100 it is 900 - 50 = 850.
    if (!(abatimento > zero))
        liquido = bruto - desconto - diario;
    else
        liquido = desconto > zero ? bruto - desconto : bruto - diario;
    return liquido + dec(t.field(u"TAXA_BOLETO"));
}

// Refreshes both derived fields. The updated value is computed by the database from the stored
// row, so changes not yet saved do not reach it, whereas the net value uses the row in memory. The
// query is reopened even for a title only being viewed; the return comes before the writes. No row
// found leaves VALOR_ATUALIZADO null.
void TPaginaDocumento::Calcula_Valor_Liquido() {
    db::Query& q = atual_.titulo();
    titulo::abre(Q_ValorAtualizado, "sequencial_titulo_pagar", q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    if (!editando())
        return;
    q.field(u"VALOR_ATUALIZADO")
        .setValue(Q_ValorAtualizado->isEmpty() ? db::Value()
                                               : Q_ValorAtualizado->field(u"valor_atualizado").value());
    q.field(u"VALOR_LIQUIDO").setDecimal(ApuraValorLiquido(q, QDate::currentDate()));
}

// Derives the fine from its percentage. With a percentage of zero the typed MULTA stays, so the
// fine can also be entered directly as an amount.
void TPaginaDocumento::dbMultaPercExit() {
    db::Query& q = atual_.titulo();
    if (editando() && dec(q.field(u"JUROS_MULTA")) > db::Decimal())
        q.field(u"MULTA").setDecimal(db::moneyAtRate(dec(q.field(u"VALOR")), dec(q.field(u"JUROS_MULTA"))));
    Calcula_Valor_Liquido();
}

// Derives the daily interest from its percentage: 0.2 on a value of 1500 gives 3.00 a day. Without
// a percentage MORA_DIARIA stays as typed.
void TPaginaDocumento::dbMoraPercExit() {
    db::Query& q = atual_.titulo();
    if (editando()) {
        // The interest of a day is kept to the four decimals of its column,
        // which the field rounds to as the server would: once, from the exact
        // product.
        if (dec(q.field(u"JUROS_MORA")) > db::Decimal())
            q.field(u"MORA_DIARIA")
                .setDecimal(dec(q.field(u"JUROS_MORA")) * dec(q.field(u"VALOR")) *
                            db::Decimal::parse(u"0.01"));
        // Daily interest and the fixed VALOR_JUROS exclude each other, as ApuraValorLiquido would
        // add both. The one being left wins: here the fixed amount gives way, in DBEdit12Exit the
        // daily one.
        if (!dec(q.field(u"MORA_DIARIA")).isZero() && !dec(q.field(u"VALOR_JUROS")).isZero())
            q.field(u"VALOR_JUROS").setInteger(0);
    }
    Calcula_Valor_Liquido();
}

void TPaginaDocumento::DBEdit12Exit() {
    db::Query& q = atual_.titulo();
    if (editando() && !dec(q.field(u"VALOR_JUROS")).isZero() && !dec(q.field(u"MORA_DIARIA")).isZero()) {
        q.field(u"MORA_DIARIA").setInteger(0);
        // The percentage must go along with the amount: if it stayed, the next exit from
        // dbMoraPerc would derive MORA_DIARIA again and zero the VALOR_JUROS just typed.
        q.field(u"JUROS_MORA").setInteger(0);
    }
    Calcula_Valor_Liquido();
}

// The limit date and the type make sense only with a discount, so they are enabled by a non-zero
// one and disabled by zero, which also clears the date. A non-zero discount displaces the daily
// discount; DBEdit16Exit does the reverse.
void TPaginaDocumento::VuviveDBCalcEdit4Exit() {
    db::Query& q = atual_.titulo();
    if (editando()) {
        if (!dec(q.field(u"DESCONTO")).isZero()) {
            DBDateEdit4->setEnabled(true);
            DBComboBox1->setEnabled(true);
            titulo::corDeFundo(DBComboBox1);
            if (!dec(q.field(u"DESCONTO_DIARIO")).isZero())
                q.field(u"DESCONTO_DIARIO").setInteger(0);
        } else {
            q.field(u"DATA_DESCONTO").clear();
            DBDateEdit4->setEnabled(false);
            DBComboBox1->setEnabled(false);
            titulo::corDeFundo(DBComboBox1);
        }
    }
    Calcula_Valor_Liquido();
}

void TPaginaDocumento::DBComboBox1Exit() {
    db::Query& q = atual_.titulo();
    if (editando()) {
        if (!dec(q.field(u"DESCONTO")).isZero()) {
            DBDateEdit4->setEnabled(true);
            if (!dec(q.field(u"DESCONTO_DIARIO")).isZero())
                q.field(u"DESCONTO_DIARIO").setInteger(0);
        } else {
            q.field(u"DATA_DESCONTO").clear();
            DBDateEdit4->setEnabled(false);
        }
        // The combo edits the descriptive field; the code kept beside it is derived here, V for
        // "$" and P for anything else, a blank included.
        q.field(u"TIPO_DESCONTO")
            .setText(q.field(u"DESC_TIPO_DESCONTO").asText() == u"$" ? QStringLiteral("V")
                                                                     : QStringLiteral("P"));
    }
    Calcula_Valor_Liquido();
}

void TPaginaDocumento::DBEdit16Exit() {
    db::Query& q = atual_.titulo();
    if (editando() && dec(q.field(u"DESCONTO_DIARIO")) > db::Decimal() &&
        dec(q.field(u"DESCONTO")) > db::Decimal()) {
        // The discount's limit date goes with it, or a date would remain for a discount that no
        // longer exists.
        q.field(u"DESCONTO").setInteger(0);
        q.field(u"DATA_DESCONTO").clear();
    }
    Calcula_Valor_Liquido();
}

void TPaginaDocumento::dbEdtTaxaBoletoExit() {
    if (editando() && !dec(atual_.titulo().field(u"TAXA_BOLETO")).isZero())
        Calcula_Valor_Liquido();
}

// Values the currency at midnight of the server's date, so a wrong clock on the workstation does
// not change the rate asked for.
db::Value TPaginaDocumento::BuscaValorIndice(const db::Value& indice) {
    auto v = consulta(
        QStringLiteral("SELECT vorta_fin.valor_indice(CAST(:INDICE AS numeric), CAST(:DATA AS timestamp))"
                       " valor FROM dual"));
    v->param(u"INDICE").setValue(indice);
    v->param(u"DATA").setDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    v->open();
    return v->field(u"valor").value();
}

// Checks the currency code, then adapts the page to it: number formats, the day's rate, the
// exchange closing and the payment history's panels. The part after the check does not depend on
// editing, so it also serves a title being viewed.
void TPaginaDocumento::DBEdit4Exit() {
    db::Query& q = atual_.titulo();
    if (editando()) {
        if (!DBEdit4->text().trimmed().isEmpty()) {
            // The code is looked up by itself to test that it exists. Judging by the description
            // would refuse a currency whose description is null.
            const db::Value existe =
                BuscaValor(QStringLiteral("vorta_fin.indice"), QStringLiteral("codigo_indice"),
                           QStringLiteral("codigo_indice"), QString(), q.field(u"CODIGO_INDICE").value());
            q.field(u"DESCRICAO_INDICE")
                .setValue(BuscaValor(QStringLiteral("vorta_fin.indice"), QStringLiteral("descricao"),
                                     QStringLiteral("codigo_indice"), QString(),
                                     q.field(u"CODIGO_INDICE").value()));
            if (existe.isNull()) {
                // The description was already overwritten by the lookup, so it is put back before
                // the code is refused.
                q.field(u"DESCRICAO_INDICE").setValue(q.field(u"DESCRICAO_INDICE").oldValue());
                framework::recusaCodigo(DBEdit4, QStringLiteral("Moeda"), q.field(u"CODIGO_INDICE"));
            }
        } else {
            ui::messageDlg(QStringLiteral("Moeda Inválida"), ui::MsgType::Warning, ui::Ok);
            DBEdit4->setFocus();
        }
        // The other amounts copy whatever display format VALOR has at this point, so VALOR's must
        // be set beforehand.
        const QString formato = q.fieldOptions(u"VALOR").displayFormat;
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            q.fieldOptions(QString::fromLatin1(c)).displayFormat = formato;
    }
    const db::Value indice = q.field(u"CODIGO_INDICE").value();
    // Only a currency that is set and is neither of the two configured ones shows a rate. The text
    // joins today's date and the rate with three decimals and a comma: 5.25 reads 5,250.
    const bool estrangeira = !indice.isNull() && indice.asText() != config("MOEDA_NACIONAL") &&
                             indice.asText() != config("MOEDA_ESTRANGEIRA1");
    if (estrangeira) {
        auto c = consulta(QStringLiteral("SELECT concat(to_char(current_date, 'DD/MM/YYYY'), ' - ',"
                                         " replace(to_char(vorta_fin.valor_indice(CAST(:indice AS numeric), "
                                         "CAST(current_date AS timestamp)),"
                                         " 'FM9990D000'), '.', ',')) cotacao_dia FROM dual"));
        c->param(u"indice").setValue(indice);
        c->open();
        // COTACAO_DIA is a field of the dataset, which must be editing to take a value, so a title
        // being viewed is put in edit first.
        if (!editando())
            q.edit();
        q.field(u"COTACAO_DIA").setValue(c->field(u"cotacao_dia").value());
    }
    Label45->setVisible(estrangeira);
    DBText28->setVisible(estrangeira);
    MostraFechamentoCambio();
    // The form may not have filled the callback in, and calling an empty std::function throws.
    if (PaineisMoeda)
        PaineisMoeda();
}

void TPaginaDocumento::MostraFechamentoCambio() {
    db::Query& q = atual_.titulo();
    bool mostra = false;
    // Handlers are tried in order, so the one for ConnectionLost has to stay above the general
    // one, which would hide the panel and carry on.
    try {
        auto c = consulta(QStringLiteral("SELECT /*PRG #4044*/ moeda_nacional FROM vorta.config_vorta"));
        c->open();
        if (!c->isEmpty())
            mostra = q.field(u"CODIGO_INDICE").asText() != c->field(u"moeda_nacional").asText();
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of this step
    } catch (const db::Error&) {
        // The panel only informs: a failed read hides it and changes nothing.
        pnlFechamentoCambio->setVisible(false);
        // mostra is still false here, so going on would clear the exchange closing of a foreign
        // title just because the configuration could not be read.
        return;
    }
    pnlFechamentoCambio->setVisible(mostra);
    // A national title has no exchange closing; a view-only title is left as stored.
    if (!mostra && editando()) {
        if (!q.field(u"DATA_FECHAMENTO_CAMBIO").isNull())
            q.field(u"DATA_FECHAMENTO_CAMBIO").clear();
        if (!dec(q.field(u"VALOR_FECHAMENTO_CAMBIO")).isZero())
            q.field(u"VALOR_FECHAMENTO_CAMBIO").setInteger(0);
    }
}

// Checks the bank code as DBEdit4Exit does the currency: the name is written first, existence is
// tested on the code itself, and the former name is restored before a refusal. An empty code is
// accepted, since a title need not have a bank.
void TPaginaDocumento::DBEdit10Exit() {
    db::Query& q = atual_.titulo();
    if (DBEdit10->text().trimmed().isEmpty() || !editando())
        return;
    q.field(u"NOME_BANCO")
        .setValue(BuscaValor(QStringLiteral("vorta_fin.banco"), QStringLiteral("nome"),
                             QStringLiteral("codigo_banco"), QString(), q.field(u"CODIGO_BANCO").value()));
    if (BuscaValor(QStringLiteral("vorta_fin.banco"), QStringLiteral("codigo_banco"),
                   QStringLiteral("codigo_banco"), QString(), q.field(u"CODIGO_BANCO").value())
            .isNull()) {
        q.field(u"NOME_BANCO").setValue(q.field(u"NOME_BANCO").oldValue());
        framework::recusaCodigo(DBEdit10, QStringLiteral("Banco"), q.field(u"CODIGO_BANCO"));
    }
}

// Proposes the original due date as the due date, only while the latter is empty and its edit is
// enabled. A due date already given is not overwritten when the original changes later.
void TPaginaDocumento::DBDateEdit2Exit() {
    db::Query& q = atual_.titulo();
    if (!editando() || !DBDateEdit3->isEnabled() || !q.field(u"DATA_VENCIMENTO").isNull())
        return;
    if (!q.field(u"DATA_VENCIMENTO_ORIGINAL").isNull())
        q.field(u"DATA_VENCIMENTO").setValue(q.field(u"DATA_VENCIMENTO_ORIGINAL").value());
}

void TPaginaDocumento::DBDateEdit3Exit() {
    db::Query& q = atual_.titulo();
    if (q.field(u"DATA_VENCIMENTO").isNull()) {
        ui::recusa(QStringLiteral("Atenção! Informe a data de vencimento! "), ui::MsgType::Information, {},
                   DBDateEdit3);
    }
    DataDescontoExit();
}

// The discount's last day may not pass the due date: it is cleared, the user goes on.
void TPaginaDocumento::DataDescontoExit() {
    db::Query& q = atual_.titulo();
    const QDate limite = dia(q.field(u"DATA_DESCONTO"));
    const QDate vencimento = dia(q.field(u"DATA_VENCIMENTO"));
    // Equal dates pass: a discount valid up to the due date itself is accepted, one day more is
    // not.
    if (limite.isValid() && vencimento.isValid() && vencimento < limite) {
        ui::messageDlg(
            QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de "
                           "Vencimento do Título!"),
            ui::MsgType::Information, ui::Ok);
        if (editando())
            q.field(u"DATA_DESCONTO").clear();
        // When DBDateEdit4 takes the focus, leaving it runs this method again, and with the date
        // cleared or corrected it reaches the calculation skipped by the return.
        if (DBDateEdit4->isEnabled() && DBDateEdit4->isVisible())
            DBDateEdit4->setFocus();
        return;
    }
    Calcula_Valor_Liquido();
}

// The search form is shared, so its previous SQL is cleared and both options are set on each use.
// ResultField 2 is the column "Código", the value that goes into CODIGO_BANCO. DBEdit10Exit is
// handed along so that a picked code gets the same check and name lookup as a typed one.
void TPaginaDocumento::b_BancoClick() {
    DBEdit10->setFocus();
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().clear();
    p.Query->sql().add(QStringLiteral("SELECT Nome \"Banco\", Codigo_Banco \"Código\" FROM VORTA_FIN.Banco"));
    p.Query->sql().add(QStringLiteral(" WHERE Nome LIKE :WordSearch ORDER BY Nome"));
    p.ResultField = 2;
    p.WordSearch = true;
    titulo::escolhe(atual_.titulo(), "CODIGO_BANCO", p.Open(), [this] { DBEdit10Exit(); });
}

// Works like b_BancoClick, but WordSearch is switched off because this SQL has no :WordSearch
// parameter; the bank search may have left it on.
void TPaginaDocumento::b_indiceClick() {
    DBEdit4->setFocus();
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().clear();
    p.Query->sql().add(
        QStringLiteral("SELECT descricao \"Descricao\", codigo_indice \"Código\" FROM VORTA_FIN.Indice"));
    p.ResultField = 2;
    p.WordSearch = false;
    titulo::escolhe(atual_.titulo(), "CODIGO_INDICE", p.Open(), [this] { DBEdit4Exit(); });
}
