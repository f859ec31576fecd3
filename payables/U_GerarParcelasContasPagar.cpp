/*
 * Creates further payable titles from one stored title. b_parcelaClick saves the title, prepares
 * and runs the dialog, and then reloads the shared title query, while B_OKClick does the creating
 * in between. It reads the stored title again, checks its distribution and works out every due
 * date before the first insert, then numbers, checks and stores the instalments one at a time,
 * each through gravaParcela. v_new_sequencial links the two methods: it holds the key of the last
 * instalment stored, or 0 after a failure, and so decides which title is shown afterwards.
 */
#include "U_GerarParcelasContasPagar.h"

#include "Consulta.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/ValorCampo.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ListBox.h"
#include "runtime/U_VORTA.h"
#include "titulo/PaginaDistribuicao.h"
#include "titulo/PaginaDocumento.h"

#include <vector>

ui::FormPointer<TF_GerarParcelasContasPagar> F_GerarParcelasContasPagar;

namespace {

using payables::consulta;

// The due and issue dates go to timestamp parameters, so a plain date is given the time 00:00.
QDateTime meiaNoite(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// A whole number as typed, or the conversion error.
qint64 inteiro(const QString& texto) {
    bool ok = false;
    // Surrounding blanks are accepted, but empty text, letters, decimals and numbers too large for
    // 64 bits all leave ok false and end in the error below. Callers for which an empty box is
    // allowed must test for it first, as B_OKClick does.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw db::Error(QStringLiteral("'%1' is not a valid integer value").arg(texto).toStdString());
    return n;
}

// The columns an instalment takes from its title as they are.
const char* const copiadas =
    "codigo_empenho, codigo_fornecedor, multa, mora_diaria, desconto, tipo_desconto, data_desconto,"
    " sequencial_especie_titulo, abatimento, despesas, codigo_empresa, codigo_indice, numero_titulo_banco,"
    " codigo_objeto_custo, codigo_banco, desconto_diario, sequencial_nota_entrada, juros_multa, juros_mora,"
    " id_contrato, valor_juros, observacao, modalidade_pagamento, campo_livre, codigo_banco_fornecedor,"
    " codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, "
    "digito_conta_fornecedor,"
    " tipo_documento, finalidade_doc, tipo_conta, instrucao, carteira, fator_vencimento, digito_codigo_barra,"
    " nosso_numero";

} // namespace

namespace payables {

// The separators are fixed whatever the source title used: prefix "123", suffix "5" and counter 3
// give "123-3/5", and without a suffix "123-3".
QString NumeroParcela::numero(qint64 contador) const {
    QString n = prefixo + QLatin1Char('-') + QString::number(contador);
    if (!sufixo.isEmpty())
        n += QLatin1Char('/') + sufixo;
    return n;
}

// Splits a title number so that numbering goes on after the title's own instalment. "123-2/5"
// becomes "123-2-5" with separators at 3 and 5, which gives prefix "123", instalment "2", suffix
// "5" and a first counter of 3.
NumeroParcela LeNumeroParcela(const QString& numeroTitulo) {
    NumeroParcela p;
    QString f = numeroTitulo;
    // Both separators are one character long, so positions found in f also hold in numeroTitulo.
    // The suffix is cut from the original text and keeps its own separators: "10-2/3/4" gives the
    // suffix "3/4".
    f.replace(QLatin1Char('/'), QLatin1Char('-'));
    const qsizetype primeiro = f.indexOf(QLatin1Char('-'));
    const qsizetype segundo = primeiro < 0 ? -1 : f.indexOf(QLatin1Char('-'), primeiro + 1);
    // 0-based: the instalment starts after the first separator and ends before the second.
    const qsizetype inicio = primeiro < 0 ? 0 : primeiro + 1;
    if (primeiro >= 0)
        p.prefixo = numeroTitulo.left(primeiro);
    if (segundo > 0)
        p.sufixo = numeroTitulo.mid(segundo + 1);
    // With no second separator segundo is -1, below inicio, and the instalment runs to the end of
    // the text.
    QString parcela = segundo < inicio ? f.mid(inicio) : f.mid(inicio, segundo - inicio);
    parcela = parcela.left(100);
    // A missing instalment counts as number 1, so "123-" starts at 2. Text that is not a number,
    // as in "123-A", starts at 1 instead.
    if (parcela.isEmpty())
        parcela = QStringLiteral("1");
    parcela = parcela.trimmed();
    bool ok = false;
    const qint64 n = parcela.toLongLong(&ok);
    p.primeira = ok ? n + 1 : 1;
    return p;
}

} // namespace payables

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(TF_Titulo_Pagar_Detalhe* detalhe,
                                                         TF_Titulo_Pagar* titulos)
    : TCF_GerarParcelasContasPagar(detalhe), detalhe_(detalhe), titulos_(titulos) {
    B_OK->onClick = [this] { B_OKClick(); };
    VuviveRadioGroup1->onClick = [this] { VuviveRadioGroup1Click(); };
    cxRadioGroup1->onClick = [this] { cxRadioGroup1Click(); };
    EditEmpresaLocal->onExit = [this] { EditEmpresaLocalExit(); };
    EditEmpresaLocal->onKeyDown = [this](QKeyEvent& e) {
        if (!ui::isSearchKey(e))
            return false;
        B_Local->click();
        return true;
    };
    B_Local->onClick = [this] { B_LocalClick(); };
    Edit1->onExit = [this] { Edit1Exit(); };
}

TF_GerarParcelasContasPagar::~TF_GerarParcelasContasPagar() = default;

// This is the title list's own query and not a copy, so moving, editing or reopening it here
// changes what the list and the detail work on.
db::Query& TF_GerarParcelasContasPagar::titulo() const {
    return *titulos_->Q_TituloPagar;
}

// Runs the whole visit to the dialog, from the detail's button to the reloaded title. An empty
// amount is refused before anything is saved.
void TF_GerarParcelasContasPagar::b_parcelaClick() {
    db::Query& t = titulo();
    if (detalhe_->Documento->DBEdit7->text().trimmed().isEmpty()) {
        detalhe_->Documento->DBEdit4->setFocus();
        ui::recusa(QStringLiteral("Valor deve ser digitado !"), ui::MsgType::Error);
    }
    if (detalhe_->Distribuicao->GeraCustoTituloPagar)
        detalhe_->Distribuicao->GeraCustoTituloPagar();
    // B_OKClick copies from the stored row, so pending edits must reach the database first. A
    // title with DATA_BAIXA filled in is not saved here.
    if (detalhe_->AtivaOuDesativa && t.field(u"DATA_BAIXA").isNull() && t.isEditing())
        detalhe_->Grava();

    Edit1->setText(QStringLiteral("1"));
    Label7->setText(db::formatNumber(QStringLiteral("##,###,##0.00"), t.field(u"VALOR").isNull()
                                                                          ? db::Decimal()
                                                                          : t.field(u"VALOR").asDecimal()));
    cxDateEdit1->setDate(t.field(u"DATA_VENCIMENTO_ORIGINAL").isNull()
                             ? QDate()
                             : t.field(u"DATA_VENCIMENTO_ORIGINAL").asDateTime().date());
    VuviveRadioGroup1->setItemIndex(2);
    // The base date has to be set before this call, because the handler takes the day box from it.
    // The handler also shows the fields that belong to option 2.
    VuviveRadioGroup1Click();
    for (ui::Label* l : {Label5, Label6, Label8, DBText1})
        l->setVisible(false);
    const db::Value atual = t.field(u"SEQUENCIAL_TITULO_PAGAR").value();
    ui::execModal(*this);

    // Back on the last instalment created, or on the title itself.
    const db::Value chave = v_new_sequencial != 0 ? db::Value(v_new_sequencial) : atual;
    db::Query& q = titulo();
    // The query is about to be reopened on another key, so an unfinished edit is dropped before it
    // is closed.
    if (q.isEditing())
        q.cancel();
    q.close();
    q.sql().setText(titulos_->sql_titulo_pagar);
    q.param(u"EMPRESA").setInteger(0);
    q.param(u"USUARIO").setText(UsuarioAtual());
    q.param(u"CHAVE").setValue(chave);
    for (const char16_t* estado : {u"ABERTO", u"LIQUIDADO", u"VENCIDO"})
        q.param(estado).setText(QStringLiteral("S"));
    q.open();
    if (!q.isEmpty())
        q.edit();
    detalhe_->Distribuicao->Q_Custo_Titulo_Pagar->close();
    detalhe_->Distribuicao->Q_Custo_Titulo_Pagar->param(u"sequencial_titulo_pagar").setValue(chave);
    detalhe_->Distribuicao->Q_Custo_Titulo_Pagar->open();
    detalhe_->PageControl1->setCurrentWidget(detalhe_->TabSheet1);
    if (detalhe_->Documento->DBDateEdit3->isEnabled())
        detalhe_->Documento->DBDateEdit3->setFocus();
    detalhe_->gerou_parcela = 1;
}

void TF_GerarParcelasContasPagar::FormShow() {
    TF_Single_Form::FormShow();
    // The form is kept and shown again, so the key of an earlier run must be cleared. Otherwise
    // closing the dialog without creating anything would lead back to that earlier instalment.
    v_new_sequencial = 0;
    cxRadioGroup1->setItemIndex(0);
    Panel2->setVisible(false);
}

// Option 0 puts the title's own due date back in the base date, while options 1 and 2 keep
// whatever was typed there. The day box follows the base date: the 15th shows 15, and no valid
// date leaves it empty.
void TF_GerarParcelasContasPagar::VuviveRadioGroup1Click() {
    const int modo = VuviveRadioGroup1->itemIndex();
    if (modo == 0) {
        db::Query& t = titulo();
        cxDateEdit1->setDate(t.field(u"DATA_VENCIMENTO_ORIGINAL").isNull()
                                 ? QDate()
                                 : t.field(u"DATA_VENCIMENTO_ORIGINAL").asDateTime().date());
    }
    Label_Prazo->setVisible(modo == 2);
    Edit2->setVisible(modo == 2);
    // The day box only shows the day the instalments fall on.
    Label_DiaFixo->setVisible(modo == 1);
    edtDiaFixo->setVisible(modo == 1);
    edtDiaFixo->setText(cxDateEdit1->date().isValid() ? QString::number(cxDateEdit1->date().day())
                                                      : QString());
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click() {
    const bool previsao = cxRadioGroup1->itemIndex() == 1;
    // Read before setVisible changes the answer. The fields are filled only when the panel goes
    // from hidden to shown, so clicking the forecast option again keeps what the user typed.
    // isVisibleTo gives the panel's own state even while the form itself is hidden.
    const bool aparece = previsao && !Panel2->isVisibleTo(this);
    Panel2->setVisible(previsao);
    if (!aparece)
        return;
    db::Query& t = titulo();
    EditEmpresaLocal->setText(t.field(u"CODIGO_EMPRESA_LOCAL").asText());
    Label10->setText(t.field(u"RAZAO_SOCIAL_LOCAL").asText());
    cxDateEdit2->setDate(t.field(u"DATA_EMISSAO").isNull() ? QDate()
                                                           : t.field(u"DATA_EMISSAO").asDateTime().date());
}

// Shows the name for a typed company code. An empty code leaves the old name standing, an unknown
// one clears it, and text that is not a whole number raises the error from inteiro. Whether the
// user may use the company is checked later, in checaPrevisao.
void TF_GerarParcelasContasPagar::EditEmpresaLocalExit() {
    const QString codigo = EditEmpresaLocal->text().trimmed();
    if (codigo.isEmpty())
        return;
    const db::Value nome = BuscaValor(QStringLiteral("vorta_fis.empresa"), QStringLiteral("razao_social"),
                                      QStringLiteral("codigo_empresa"), QString(),
                                      db::Value(static_cast<std::int64_t>(inteiro(codigo))));
    Label10->setText(nome.isNull() ? QString() : nome.asText());
}

void TF_GerarParcelasContasPagar::B_LocalClick() {
    const db::Value escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT /*PRG#6123*/ e.codigo_empresa \"Código Empresa\", e.razao_social \"Razão Social\""
            "  FROM vorta_fis.empresa e"
            " WHERE e.codigo_empresa IN (SELECT p.codigo_empresa FROM vorta.empresas_permitidas p)"
            " ORDER BY e.codigo_empresa"),
        1, 2, 1, pgSingle);
    if (escolhido.isNull())
        return;
    EditEmpresaLocal->setText(escolhido.asText());
    // Setting the text from code does not leave the field, so the name lookup is run by hand.
    EditEmpresaLocalExit();
}

void TF_GerarParcelasContasPagar::Edit1Exit() {
    if (Edit1->text().trimmed().isEmpty()) {
        Edit1->setFocus();
        ui::recusa(QStringLiteral("Digite a quantidade de parcelas !"), ui::MsgType::Error);
    }
}

// Gives the due date of one instalment according to the chosen option; outside options 1 and 2
// each instalment falls on the base date itself.
QDate TF_GerarParcelasContasPagar::vencimento(int parcela, const QDate& anterior) const {
    const QDate base = cxDateEdit1->date();
    switch (VuviveRadioGroup1->itemIndex()) {
    case 2:
        // Counted from the previous instalment, the first from the base date: 10 January 2025 with
        // 30 days gives 9 February, then 11 March. The box must hold a whole number, or inteiro
        // throws.
        return anterior.addDays(inteiro(Edit2->text()));
    case 1: {
        // Months are counted from the base date and not from the previous instalment, so a day cut
        // short by a short month does not carry over to later ones. The first instalment falls one
        // month after the base: 10 January gives 10 February.
        auto q =
            consulta(QStringLiteral("SELECT /*PRG#6123*/ add_months(CAST(:base AS timestamp), :meses) d"));
        q->param(u"base").setDateTime(meiaNoite(base));
        q->param(u"meses").setInteger(parcela);
        q->open();
        return q->field(u"d").asDateTime().date();
    }
    default:
        return base;
    }
}

// The instalment's distribution: the title's rows, the last one taking the
// difference so that they add up to the instalment's amount.
void TF_GerarParcelasContasPagar::CopiaCustoTituloPagar(const db::Value& origem, qint64 destino,
                                                        const db::Decimal& valor) {
    auto existe = consulta(QStringLiteral("SELECT /*PRG#6123*/ 1 FROM vorta_fin.custo_titulo_pagar"
                                          " WHERE sequencial_titulo_pagar = :destino"));
    existe->param(u"destino").setInteger(destino);
    existe->open();
    // An instalment that already has distribution rows keeps them; copying again would count its
    // cost twice.
    if (!existe->isEmpty())
        return;
    // The window functions compare each row with the title's whole distribution in a single
    // statement. With rows of 60 and 40 and an instalment of 80, the row with the highest id
    // becomes 40 + (80 - 100) = 20, and the copies add up to 80. checaDistribuicao repeats this
    // sum, so the two must change together.
    auto c = consulta(QStringLiteral(
        "INSERT /*PRG#6123*/ INTO vorta_fin.custo_titulo_pagar (id_custo_titulo_pagar, "
        "sequencial_titulo_pagar,"
        " codigo_objeto_custo, codigo_empenho, origem, id_historico, valor)"
        " SELECT nextval('vorta_fin.sq_custo_titulo_pagar'), CAST(:destino AS numeric), "
        "c.codigo_objeto_custo,"
        "        c.codigo_empenho, c.origem, c.id_historico,"
        "        CASE WHEN c.id_custo_titulo_pagar = max(c.id_custo_titulo_pagar) OVER ()"
        "             THEN c.valor + (CAST(:valor AS numeric) - sum(c.valor) OVER ()) ELSE c.valor END"
        "   FROM vorta_fin.custo_titulo_pagar c WHERE c.sequencial_titulo_pagar = :origem"));
    c->param(u"destino").setInteger(destino);
    c->param(u"valor").setDecimal(valor);
    c->param(u"origem").setValue(origem);
    c->exec();
}

void TF_GerarParcelasContasPagar::B_OKClick() {
    const QString textoQuantidade = Edit1->text().trimmed();
    // Called only for its error, so that a mistyped quantity is reported before the user is asked
    // to confirm.
    if (!textoQuantidade.isEmpty())
        inteiro(textoQuantidade);
    if (ui::messageDlg(QStringLiteral("Confirma a criação das parcelas?"), ui::MsgType::Information,
                       ui::Yes | ui::No) != ui::mrYes)
        return;
    db::Query& t = titulo();
    if (detalhe_->AtivaOuDesativa && t.field(u"DATA_BAIXA").isNull() && t.isEditing())
        detalhe_->Grava();
    // An empty box counts as 0 and is refused together with zero and negative quantities.
    const qint64 quantidade = textoQuantidade.isEmpty() ? 0 : inteiro(textoQuantidade);
    if (quantidade < 1) {
        Edit1->setFocus();
        ui::recusa(QStringLiteral("Digite a quantidade de parcelas !"), ui::MsgType::Error);
    }
    const bool previsao = cxRadioGroup1->itemIndex() == 1;
    const db::Value chave = t.field(u"SEQUENCIAL_TITULO_PAGAR").value();
    // The title as stored: everything is copied from it.
    auto fonte = consulta(QStringLiteral(
        "SELECT /*PRG#6123*/ t.valor, t.origem, t.numero_titulo, t.codigo_empresa, "
        "t.sequencial_especie_titulo,"
        "       t.codigo_fornecedor, t.sequencial_nota_entrada, t.data_emissao, t.codigo_empresa_local,"
        "       (SELECT coalesce(sum(c.valor), 0) FROM vorta_fin.custo_titulo_pagar c"
        "         WHERE c.sequencial_titulo_pagar = t.sequencial_titulo_pagar) custo,"
        "       (SELECT c.valor FROM vorta_fin.custo_titulo_pagar c"
        "         WHERE c.sequencial_titulo_pagar = t.sequencial_titulo_pagar"
        "         ORDER BY c.id_custo_titulo_pagar DESC LIMIT 1) ultimo_custo"
        "  FROM vorta_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = :chave"));
    fonte->param(u"chave").setValue(chave);
    fonte->open();
    if (fonte->isEmpty())
        return;
    // Both checks come before the loop, since instalments already stored are not undone by a later
    // refusal. checaPrevisao must also precede vencimentos, which skips its window check when the
    // issue date is invalid.
    checaDistribuicao(*fonte, previsao);
    if (previsao)
        checaPrevisao();

    // The window starts at the issue date the new titles will carry: the one typed for a forecast,
    // otherwise the title's own.
    const std::vector<QDate> datas = vencimentos(
        quantidade, previsao ? cxDateEdit2->date() : fonte->field(u"data_emissao").asDateTime().date());

    const payables::NumeroParcela numero = payables::LeNumeroParcela(fonte->field(u"numero_titulo").asText());
    const db::Value nota = fonte->field(u"sequencial_nota_entrada").value();
    for (qint64 i = 1; i <= quantidade; ++i) {
        const QDate& vence = datas[static_cast<std::size_t>(i - 1)];
        if (detalhe_->Distribuicao->Verifica_Rateio) {
            try {
                detalhe_->Distribuicao->Verifica_Rateio();
            } catch (...) {
                // The key may still be that of the previous instalment, so it is cleared before
                // the error goes on.
                v_new_sequencial = 0;
                throw;
            }
        }
        db::Decimal montante = fonte->field(u"valor").asDecimal();
        // Each instalment takes the title's full amount, not a share of it; only the last one of a
        // title tied to an entry note takes what is left of the note. With a note of 1000, a title
        // of 300 as its only one so far and 3 instalments, the titles reach 900 after the second,
        // and the last gets 100. If nothing is left, it keeps 300.
        if (!previsao && i == quantidade && !nota.isNull()) {
            const db::Decimal resto = restoDaNota(nota);
            if (resto > db::Decimal()) {
                montante = resto;
                Label7->setText(db::formatNumber(QStringLiteral("##,###,##0.00"), resto));
            }
        }
        // The counter moves on with i: a title "123-2/5" and 3 instalments give "123-3/5",
        // "123-4/5" and "123-5/5".
        v_numero_titulo = numero.numero(numero.primeira + i - 1);
        checaNumeroLivre(*fonte);
        gravaParcela(chave, vence, montante,
                     previsao ? QStringLiteral("P") : fonte->field(u"origem").asText(), previsao);
    }
    ui::messageDlg(QStringLiteral("Parcelas geradas com sucesso !"), ui::MsgType::Information, ui::Ok);
    Edit1->setFocus();
}

// Works out the complete list before any insert, so a bad date on the fifth instalment leaves
// nothing stored. Each date is passed on as the starting point of the next, which option 2 needs.
std::vector<QDate> TF_GerarParcelasContasPagar::vencimentos(qint64 quantidade, const QDate& emissao) const {
    std::vector<QDate> datas;
    QDate anterior = cxDateEdit1->date();
    const QDate fim = emissao.addYears(framework::AnosMaximoVencimento);
    for (qint64 i = 1; i <= quantidade; ++i) {
        const QDate vence = vencimento(static_cast<int>(i), anterior);
        anterior = vence;
        // Both ends of the window are allowed. Without a valid issue date there is nothing to
        // measure from, and the dates pass unchecked.
        if (emissao.isValid() && (!vence.isValid() || vence < emissao || vence > fim)) {
            // The days apart moved it out when the base date itself is inside.
            const bool prazo = VuviveRadioGroup1->itemIndex() == 2 && cxDateEdit1->date().isValid() &&
                               cxDateEdit1->date() >= emissao && cxDateEdit1->date() <= fim;
            const QString& formato = db::formatSettings().shortDateFormat;
            // Points at the field that caused the refusal. With an issue date of 10 January, a
            // base of 15 January and -10 days, the first date is 5 January; the base itself is
            // inside the window, so the days are blamed.
            framework::recusaCampo(
                prazo ? static_cast<QWidget*>(Edit2) : static_cast<QWidget*>(cxDateEdit1),
                QStringLiteral(
                    "Atenção! A parcela %1 venceria em %2: o vencimento de cada parcela deve estar "
                    "entre %3 e %4. Corrija o campo \"%5\".")
                    .arg(QString::number(i), vence.isValid() ? vence.toString(formato) : QStringLiteral("?"),
                         emissao.toString(formato), fim.toString(formato),
                         prazo ? QStringLiteral("Prazo") : QStringLiteral("Data Base")));
        }
        datas.push_back(vence);
    }
    return datas;
}

// What is left of the entry note's total once its titles are counted; zero when nothing is.
db::Decimal TF_GerarParcelasContasPagar::restoDaNota(const db::Value& nota) const {
    // Instalments copy sequencial_nota_entrada, so those already stored in the same run count here
    // too, and the result must be asked for again when needed. It is negative when the titles
    // exceed the note, and callers test for more than zero.
    auto r =
        consulta(QStringLiteral("SELECT /*PRG#6123*/ n.valor_total - (SELECT coalesce(sum(t.valor), 0) FROM "
                                "vorta_fin.titulo_pagar t"
                                "                                      WHERE t.sequencial_nota_entrada = "
                                "n.sequencial_nota_entrada) resto"
                                "  FROM vorta_mat.nota_entrada n WHERE n.sequencial_nota_entrada = :nota"));
    r->param(u"nota").setValue(nota);
    r->open();
    return r->isEmpty() || r->field(u"resto").isNull() ? db::Decimal() : r->field(u"resto").asDecimal();
}

// A distribution that an instalment's amount cannot hold is refused before anything is created.
void TF_GerarParcelasContasPagar::checaDistribuicao(db::Query& fonte, bool previsao) const {
    // A title without distribution rows has nothing to adjust.
    if (fonte.field(u"ultimo_custo").isNull())
        return;
    const db::Decimal valor = fonte.field(u"valor").asDecimal();
    const db::Value nota = fonte.field(u"sequencial_nota_entrada").value();
    std::vector<db::Decimal> valores{valor};
    if (!previsao && !nota.isNull() && restoDaNota(nota) > db::Decimal())
        valores.push_back(restoDaNota(nota));
    const db::Decimal soma = fonte.field(u"custo").asDecimal();
    // The last row absorbs the whole difference and must not fall below zero. With rows of 60 and
    // 40, an amount of 80 leaves it 20 and passes, while 50 would leave it 40 + (50 - 100) = -10
    // and is refused.
    for (const db::Decimal& v : valores)
        if (fonte.field(u"ultimo_custo").asDecimal() + (v - soma) < db::Decimal())
            ui::recusa(QStringLiteral(
                           "Operação não permitida! A distribuição financeira do título não cabe no valor "
                           "da parcela (") +
                           db::formatNumber(QStringLiteral("##,###,##0.00"), v) + QStringLiteral(")."),
                       ui::MsgType::Error);
}

// A forecast needs a local company the user may use and an issue date.
void TF_GerarParcelasContasPagar::checaPrevisao() const {
    if (EditEmpresaLocal->text().trimmed().isEmpty())
        ui::recusa(QStringLiteral("É necessário informar a Empresa Local!  "), ui::MsgType::Error);
    if (!cxDateEdit2->date().isValid())
        ui::recusa(QStringLiteral("É necessário informar data de Emissão!  "), ui::MsgType::Error);
    // The lookup list offers only permitted companies, but a code can also be typed, so the
    // permission is checked again here.
    auto p = consulta(QStringLiteral("SELECT /*PRG#6123*/ 1 FROM vorta.empresas_permitidas"
                                     " WHERE codigo_empresa = :empresa"));
    p->param(u"empresa").setInteger(inteiro(EditEmpresaLocal->text()));
    p->open();
    if (p->isEmpty())
        ui::recusa(QStringLiteral("Local de Cobrança não permitido para este usuário! "), ui::MsgType::Error);
}

// Refuses an instalment whose number the supplier already has for the same kind and company.
void TF_GerarParcelasContasPagar::checaNumeroLivre(db::Query& fonte) {
    // Asked just before each insert, so a clash on a later number stops the run with the earlier
    // instalments already stored.
    auto dup = consulta(
        QStringLiteral("SELECT /*PRG#6123*/ sequencial_titulo_pagar FROM vorta_fin.titulo_pagar"
                       " WHERE numero_titulo = :numero AND codigo_empresa = :empresa"
                       "   AND sequencial_especie_titulo = :especie AND codigo_fornecedor = :fornecedor"));
    dup->param(u"numero").setText(v_numero_titulo);
    dup->param(u"empresa").setValue(fonte.field(u"codigo_empresa").value());
    dup->param(u"especie").setValue(fonte.field(u"sequencial_especie_titulo").value());
    dup->param(u"fornecedor").setValue(fonte.field(u"codigo_fornecedor").value());
    dup->open();
    if (!dup->isEmpty()) {
        v_new_sequencial = 0;
        ui::recusa(
            QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, "
                           "fornecedor, espécie e empresa!"),
            ui::MsgType::Warning);
    }
}

// Stores one instalment, its portfolio amount and its distribution together;
// those before stay. Inside a caller's transaction the instalment joins it,
// and a failure undoes the instalment only.
void TF_GerarParcelasContasPagar::gravaParcela(const db::Value& chave, const QDate& vence,
                                               const db::Decimal& montante, const QString& origem,
                                               bool previsao) {
    const qint64 nova = ProximoSequencial(QStringLiteral("VORTA_FIN.SQ_TITULO_PAGAR"));
    // Set before the work starts and put back to 0 in the handler below, so it never keeps the key
    // of an instalment that was rolled back.
    v_new_sequencial = nova;
    try {
        db::Transaction trabalho(titulo().database());
        // The same column list fills both places of %1, which keeps the insert and the select in
        // step. A column added to copiadas must not also be named in this statement, because an
        // insert cannot name a column twice.
        auto ins = consulta(
            QStringLiteral("INSERT /*PRG#6123*/ INTO vorta_fin.titulo_pagar (sequencial_titulo_pagar, %1,"
                           " data_vencimento_original, data_vencimento, valor, numero_titulo, origem,"
                           " codigo_usuario, usuario_criacao, data_emissao, codigo_empresa_local)"
                           " SELECT CAST(:nova AS numeric), %1, :vencimento, :vencimento, :valor, :numero,"
                           "        :origem, uid(), upper(session_user),"
                           "        coalesce(CAST(:emissao AS timestamp), t.data_emissao),"
                           "        coalesce(CAST(:local AS numeric), t.codigo_empresa_local)"
                           "   FROM vorta_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = :chave")
                .arg(QString::fromLatin1(copiadas)));
        ins->param(u"nova").setInteger(nova);
        ins->param(u"vencimento").setDateTime(meiaNoite(vence));
        ins->param(u"valor").setDecimal(montante);
        ins->param(u"numero").setText(v_numero_titulo);
        ins->param(u"origem").setText(origem);
        // Outside a forecast this and the local company are null, and coalesce falls back to the
        // title's own values. The casts in the statement give those null parameters a type.
        ins->param(u"emissao").setValue(previsao ? db::Value(meiaNoite(cxDateEdit2->date())) : db::Value());
        ins->param(u"local").setValue(
            previsao ? db::Value(static_cast<std::int64_t>(inteiro(EditEmpresaLocal->text()))) : db::Value());
        ins->param(u"chave").setValue(chave);
        ins->exec();
        // Needs the row inserted just above, because it reads the instalment back by its key.
        GravaValorCarteira(nova);
        CopiaCustoTituloPagar(chave, nova, montante);
        trabalho.commit();
    } catch (...) {
        v_new_sequencial = 0;
        throw;
    }
}

// An instalment is stored with its portfolio amount as its first opening
// works it out: its whole net value, no modality covering any of it yet.
void TF_GerarParcelasContasPagar::GravaValorCarteira(std::int64_t parcela) {
    const std::unique_ptr<db::Query> linha = detalhe_->LeTitulo(db::Value(parcela));
    if (linha->isEmpty())
        return;
    // The row is put in edit state only so that the deductions can be worked out on it. cancel
    // then drops those changes, and the statement below stores just valor_carteira.
    linha->edit();
    titulos_->AbatimentoDasOcorrencias(*linha);
    const db::Decimal carteira = TPaginaDocumento::ApuraValorLiquido(*linha, QDate::currentDate());
    linha->cancel();
    auto u =
        consulta(QStringLiteral("UPDATE /*PRG#6123*/ vorta_fin.titulo_pagar SET valor_carteira = :carteira"
                                " WHERE sequencial_titulo_pagar = :parcela"));
    // A negative net value is stored as zero.
    u->param(u"carteira").setDecimal(carteira.isNegative() ? db::Decimal() : carteira);
    u->param(u"parcela").setInteger(parcela);
    u->exec();
}

// Made by the title detail when first asked for.
VORTA_FORM(TF_GerarParcelasContasPagar) {
    // Must come first, because the next line goes through F_Titulo_Pagar_Detalhe. The form
    // returned belongs to the detail and is not a new one.
    AbreListaTitulos(owner);
    return &F_Titulo_Pagar_Detalhe->GeradorParcelas();
}
