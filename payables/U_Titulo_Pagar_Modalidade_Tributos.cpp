// The payment-modality dialog's tax pages: the social-security payment code
// and the FGTS payments.
#include "Modalidade_Tributos.h"
#include "U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaTributos() {
    const auto liga = [this](ui::DBEdit* codigo, ui::SpeedButton* botao, bool hsbc) {
        codigo->onExit = [this, hsbc] { checaCodigoPagamento(hsbc); };
        botao->onClick = [this, codigo, hsbc] { pesquisaCodigoPagamento(codigo, hsbc); };
        codigo->onSearch = [botao, hsbc] {
            if (hsbc || (botao->isEnabled() && botao->isVisible()))
                botao->click();
        };
    };
    liga(DBEdit11, SpeedButton9, true);
    for (const PaginaTributo& t : paginasTributo())
        if (t.codigoPagamento)
            liga(controle<ui::DBEdit>(QString::fromLatin1(t.codigoPagamento)),
                 controle<ui::SpeedButton>(QString::fromLatin1(t.pesquisa)), false);
    for (const auto& [sub, nome] : caixasFGTS()) {
        Q_UNUSED(sub);
        controle<ui::CxDBCheckBox>(QString::fromLatin1(nome))->onClick = [this] { PagamentoFGTSAlterado(); };
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::checaCodigoPagamento(bool hsbc) {
    if (!editando())
        return;
    db::Query& m = modalidade();
    const auto limpa = [&m] {
        m.field(u"ID_PARAMETRO_PAGAMENTO_INSS").clear();
        m.field(u"DESCRICAO_PARAMETRO_PAG_INSS").clear();
    };
    std::int64_t codigo = 0;
    bool numero = true;
    try {
        codigo = m.field(u"CODIGO_PARAMETRO_PAG_INSS").asInteger();
    } catch (const db::ConversionError&) {
        numero = false;
    }
    // An emptied code leaves no parameter behind.
    if (numero && codigo == 0) {
        limpa();
        return;
    }
    bool achou = false;
    try {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.sql().setLines({QStringLiteral("SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO "),
                          QStringLiteral("  FROM VORTA_RH.PARAMETRO_PAGAMENTO_INSS "),
                          QStringLiteral(" WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS")});
        q.param(u"CODIGO_PARAMETRO_PAG_INSS").setText(QString::number(codigo));
        if (numero)
            q.open();
        if (numero && !q.isEmpty()) {
            m.field(u"ID_PARAMETRO_PAGAMENTO_INSS").setValue(q.field(u"ID_PARAMETRO_PAGAMENTO_INSS").value());
            m.field(u"DESCRICAO_PARAMETRO_PAG_INSS").setValue(q.field(u"DESCRICAO").value());
            achou = true;
        }
    } catch (const db::Error&) {
        // The row stays as it was.
        return;
    }
    if (achou)
        return;
    limpa();
    if (!hsbc)
        ui::messageDlg(QStringLiteral("Atenção! \nCódigo de Pagamento não localizado!"), ui::MsgType::Error,
                       ui::Ok);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaCodigoPagamento(ui::DBEdit* codigo, bool hsbc) {
    codigo->setFocus();
    const db::Value escolhido = Pesquisa(
        QStringLiteral("SELECT /*PRG #6018 */ codigo \"Código\", substr(descricao, 1, 250) \"Descrição\"\n"
                       "FROM VORTA_RH.PARAMETRO_PAGAMENTO_INSS WHERE \n"
                       "upper(descricao) Like :WordSearch"),
        1, true, {});
    if (escolhido.isNull() || !editando())
        return;
    modalidade().field(u"CODIGO_PARAMETRO_PAG_INSS").setValue(escolhido);
    checaCodigoPagamento(hsbc);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PagamentoFGTSAlterado() {
    if (!MainTable || !editando())
        return;
    db::Query& m = modalidade();
    if (m.state() == db::Query::State::Insert && m.field(u"PAGAMENTO_FGTS").asInteger() == 1)
        m.field(u"TIPO_CONTRIBUINTE").setText(QStringLiteral("2"));
    MostraFormaLancamento();
}
