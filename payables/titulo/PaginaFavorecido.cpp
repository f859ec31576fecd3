/*
 * Shows who receives the payment in place of the supplier, with the bank account to be used, and
 * checks that choice. A code typed in the edit or picked in the search ends up in
 * edtFavorecidoExit, which looks for an account linking the title's supplier to that payee, so the
 * supplier has to be filled in first. What it finds is copied into the title's current row, from
 * which the bound widgets show it. MascaraFavorecido then sets the label and input mask of the tax
 * number by the kind of person, reading the mask through Q_Aux.
 */
#include "PaginaFavorecido.h"
#include "Montagem.h"
#include "TituloAtual.h"

#include "framework/U_PesquisaGlobal5.h"
#include "payables/Consulta.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using payables::consulta;
using titulo::edit;
using titulo::texto;

} // namespace

// monta must run before the hooks, which dereference the widgets it creates. Q_Aux lives as long
// as the page and is reopened for each payee; its CASE gives a mask only for J and F, the two
// values MascaraFavorecido sends.
TPaginaFavorecido::TPaginaFavorecido(QWidget* aba, TituloAtual& atual, db::DataSource* fonte)
    : QObject(aba), atual_(atual) {
    Q_Aux = titulo::consulta(
        this, "Q_Aux",
        {"SELECT /*PRG #4044*/ CASE CAST(:TIPO_ENTIDADE AS varchar) WHEN 'J' THEN c.mascara_cnpj",
         "       WHEN 'F' THEN c.mascara_cpf END mascara", "  FROM vorta.config_vorta c"});
    monta(aba, fonte);
    titulo::pesquisaPorF3(edtFavorecido, btnFavorecido, true);
    btnFavorecido->onClick = [this] { btnFavorecidoClick(); };
    edtFavorecido->onExit = [this] { edtFavorecidoExit(); };
}

void TPaginaFavorecido::monta(QWidget* aba, db::DataSource* fonte) {
    QWidget* p = aba;
    Label_Favorecido = titulo::rotulo(p, QStringLiteral("Favorecido"), "Label_Favorecido");
    edtFavorecido = edit(p, "edtFavorecido", fonte, "CODIGO_FAVORECIDO", 70);
    btnFavorecido = titulo::botaoPesquisa(p, "btnFavorecido", QStringLiteral("Pesquisa Favorecido"));
    txtFavorecido = texto(p, "txtFavorecido", fonte, "RAZAO_FAVORECIDO");
    lblCNPJ = titulo::rotulo(p, QStringLiteral("CNPJ"), "lblCNPJ");
    // The tax number is never typed here, as it comes with the payee, but it is an edit and not a
    // plain text because MascaraFavorecido gives it an input mask.
    txtCNPJ = edit(p, "txtCNPJ", fonte, "CGC_FAVORECIDO", 160);
    txtCNPJ->setReadOnly(true);
    txtBancoFav = texto(p, "txtBancoFav", fonte, "BANCO_FAV");
    txtAgenciaFav = texto(p, "txtAgenciaFav", fonte, "CODIGO_AGENCIA_FAV");
    txtContaFav = texto(p, "txtContaFav", fonte, "CONTA_CORRENTE_FAV");
    auto* g = new QGridLayout;
    // Lays out one row: the label in column 0 and its widgets side by side in column 1, with the
    // stretch keeping them to the left.
    const auto lin = [&](int r, QWidget* l, std::initializer_list<QWidget*> ws) {
        g->addWidget(l, r, 0);
        auto* hl = new QHBoxLayout;
        for (QWidget* w : ws)
            hl->addWidget(w);
        hl->addStretch(1);
        g->addLayout(hl, r, 1);
    };
    ui::captionFields(QString(), {Label_Favorecido, edtFavorecido, lblCNPJ, txtCNPJ});
    lin(0, Label_Favorecido, {edtFavorecido, btnFavorecido});
    lin(1, titulo::rotulo(p, QStringLiteral("Razão Social")), {txtFavorecido});
    lin(2, lblCNPJ, {txtCNPJ});
    lin(3, titulo::rotulo(p, QStringLiteral("Banco")), {txtBancoFav});
    lin(4, titulo::rotulo(p, QStringLiteral("Agência")), {txtAgenciaFav});
    lin(5, titulo::rotulo(p, QStringLiteral("Conta")), {txtContaFav});
    g->setColumnStretch(1, 1);
    auto* v = new QVBoxLayout(p);
    v->addLayout(g);
    v->addStretch(1);
}

// Offers only payees that have an account registered under the title's supplier, the same link
// edtFavorecidoExit checks, so without a supplier there is nothing to search.
void TPaginaFavorecido::btnFavorecidoClick() {
    db::Query& q = atual_.titulo();
    if (q.field(u"CODIGO_FORNECEDOR").isNull())
        ui::recusa(QStringLiteral("Informe o Fornecedor!"), ui::MsgType::Error);
    edtFavorecido->setFocus();
    // The code is turned into text from an integer, so what replaces %1 in the SQL is always a
    // plain number.
    const QString fornecedor = QString::number(q.field(u"CODIGO_FORNECEDOR").asInteger());
    const db::Value favorecido = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\","
            " CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\","
            " CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\", F.CGC \"CNPJ\""
            " FROM VORTA_FIN.CONTA_CORRENTE_ENTIDADE CCE, VORTA_MAT.FORNECEDOR F, VORTA_MAT.FORNECEDOR F2"
            " WHERE CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE"
            " AND F2.CODIGO_FORNECEDOR = %1")
            .arg(fornecedor),
        1, 2, 3, pgWordSearch, QString());
    // The exit handler is handed along so that a picked payee fills in the same fields as a typed
    // one.
    titulo::escolhe(q, "CODIGO_FAVORECIDO", favorecido, [this] { edtFavorecidoExit(); });
}

// Finds the account by payee and supplier together: CCE ties the supplier's entity (F2) to the
// payee's (F), so a payee that exists but has no account under this supplier is refused. When
// there are several accounts, the first by ID_CONTA_CORRENTE_ENTIDADE is used, and the ORDER BY
// keeps that choice the same each time. A null or zero code means no payee, and nothing is looked
// up.
void TPaginaFavorecido::edtFavorecidoExit() {
    db::Query& q = atual_.titulo();
    const db::Field& codigo = q.field(u"CODIGO_FAVORECIDO");
    if (codigo.isNull() || codigo.asInteger() == 0)
        return;
    // Every value is bound: the supplier joins the condition as a parameter.
    auto r = consulta(QStringLiteral(
        "SELECT /*PRG #4044*/ F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, CCE.CODIGO_BANCO,"
        "       CCE.AGENCIA, CCE.DIGITO_AGENCIA, CCE.CONTA,"
        "       CCE.DIGITO_CONTA, B.NOME NOME_BANCO, CCE.TIPO_PESSOA_FAVORECIDO"
        "  FROM VORTA_FIN.CONTA_CORRENTE_ENTIDADE CCE, VORTA_MAT.FORNECEDOR F, VORTA_MAT.FORNECEDOR F2,"
        "       VORTA_FIN.BANCO B"
        " WHERE F.CODIGO_FORNECEDOR = :favorecido"
        "   AND (CCE.CODIGO_BANCO = B.CODIGO_BANCO AND CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE"
        "        AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE AND F2.CODIGO_FORNECEDOR = :fornecedor)"
        " ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE"));
    r->param(u"favorecido").setValue(codigo.value());
    r->param(u"fornecedor").setValue(q.field(u"CODIGO_FORNECEDOR").value());
    r->open();
    // The same eleven fields that are filled in below. A field added there belongs here too, or a
    // refused code would leave the former payee's value in it.
    const char* const campos[] = {
        "RAZAO_FAVORECIDO",           "CGC_FAVORECIDO",       "BANCO_FAV",
        "CODIGO_AGENCIA_FAV",         "CONTA_CORRENTE_FAV",   "CODIGO_BANCO_FAVORECIDO_CCE",
        "TIPO_PESSOA_FAVORECIDO_CCE", "CONTA_FAVORECIDO_CCE", "DIGITO_CONTA_FAVORECIDO_CCE",
        "AGENCIA_FAVORECIDO_CCE",     "DIGITO_AGENCIA_CCE"};
    if (r->isEmpty()) {
        // The fields are cleared before the refusal, so the title does not keep one payee's
        // account beside another's code.
        for (const char* c : campos)
            q.field(QString::fromLatin1(c)).clear();
        ui::recusa(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), ui::MsgType::Warning);
    }
    const auto t = [&](const char* c) { return r->field(QString::fromLatin1(c)).asText(); };
    q.field(u"RAZAO_FAVORECIDO").setText(t("razao_social"));
    q.field(u"CGC_FAVORECIDO").setText(t("cgc"));
    // The three fields for display join code and complement with a hyphen, so agency 1234 with
    // digit 5 reads 1234-5. The fields ending in CCE keep the same parts separate.
    q.field(u"BANCO_FAV").setText(t("codigo_banco") + QStringLiteral("-") + t("nome_banco"));
    q.field(u"CODIGO_AGENCIA_FAV").setText(t("agencia") + QStringLiteral("-") + t("digito_agencia"));
    q.field(u"CONTA_CORRENTE_FAV").setText(t("conta") + QStringLiteral("-") + t("digito_conta"));
    q.field(u"CODIGO_BANCO_FAVORECIDO_CCE").setText(t("codigo_banco"));
    q.field(u"TIPO_PESSOA_FAVORECIDO_CCE").setText(t("tipo_pessoa_favorecido"));
    q.field(u"CONTA_FAVORECIDO_CCE").setText(t("conta"));
    q.field(u"DIGITO_CONTA_FAVORECIDO_CCE").setText(t("digito_conta"));
    q.field(u"AGENCIA_FAVORECIDO_CCE").setText(t("agencia"));
    q.field(u"DIGITO_AGENCIA_CCE").setText(t("digito_agencia"));
    // Has to come after the fields are set, since it reads TIPO_PESSOA_FAVORECIDO_CCE from the
    // title.
    MascaraFavorecido();
}

// Any type other than J, an empty one included, is treated as an individual, both in the label and
// in the mask asked for.
void TPaginaFavorecido::MascaraFavorecido() {
    const QString tipo = atual_.titulo().field(u"TIPO_PESSOA_FAVORECIDO_CCE").asText();
    lblCNPJ->setText(tipo == u"J" ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    // The query is closed first because the new parameter takes effect when it is opened again.
    Q_Aux->close();
    Q_Aux->param(u"TIPO_ENTIDADE").setText(tipo == u"J" ? QStringLiteral("J") : QStringLiteral("F"));
    Q_Aux->open();
    // The configuration writes its masks with 9 for a digit, as the edit takes them.
    const QString mascara = Q_Aux->field(u"mascara").asText();
    // In a Qt input mask, what follows the semicolon is the character shown for blanks:
    // 999.999.999-99 becomes 999.999.999-99;_ and an empty edit shows underscores between the
    // dots. Without a configured mask the edit gets none, rather than a lone suffix.
    txtCNPJ->setInputMask(mascara.isEmpty() ? QString() : mascara + QStringLiteral(";_"));
}
