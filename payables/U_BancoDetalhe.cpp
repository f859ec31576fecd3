#include "U_BancoDetalhe.h"

#include "U_Banco.h"
#include "U_BancoDetalheCheque.h"
#include "U_BancoNomeProcedureBoleto.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "runtime/U_VORTA.h"

#include <memory>

ui::FormPointer<TF_BancoDetalhe> F_BancoDetalhe;

namespace {

bool emEdicao(const db::Query& q) {
    return q.state() == db::Query::State::Edit || q.state() == db::Query::State::Insert;
}

} // namespace

TF_BancoDetalhe::TF_BancoDetalhe(TF_Banco* registro) : TCF_BancoDetalhe(registro, registro->DS_MainTable) {
    DBEdit4->onExit = [this] { DBEdit4Exit(); };
    DBEdit4->onSearch = [this] { b_conta->click(); };
    b_conta->onClick = [this] { b_contaClick(); };
    B_Cheque->onClick = [this] { B_GravaClick(); };
    B_Boleto->onClick = [this] { B_BoletoClick(); };
    PesquisaGlobal5 = [](const QString& sql, int resultField) {
        return F_PesquisaGlobal5->Open(sql, resultField, 1, 3, pgWordSearch, QString());
    };
}

TF_BancoDetalhe::~TF_BancoDetalhe() = default;

db::Query& TF_BancoDetalhe::banco() const {
    return *DS_Banco->dataSet();
}

void TF_BancoDetalhe::FormShow() {
    TCF_BancoDetalhe::FormShow();
    PageControl1->setCurrentWidget(TabSheet1);
}

void TF_BancoDetalhe::DBEdit4Exit() {
    db::Query& q = banco();
    if (!emEdicao(q))
        return;
    q.field(u"NOME_CONTA_CORRENTE")
        .setValue(BuscaValor(QStringLiteral("VORTA_FIN.CONTA_CORRENTE"), QStringLiteral("NOME"),
                             QStringLiteral("NUMERO_CONTA"), QString(), q.field(u"NUMERO_CONTA").value()));
}

void TF_BancoDetalhe::b_contaClick() {
    DBEdit4->setFocus();
    // The lookup takes a statement text: only a whole number read from the
    // code reaches it; anything else matches no agency.
    bool numero = false;
    const qlonglong codigo = DBEdit1->text().trimmed().toLongLong(&numero);
    const QString banco_ = numero ? QString::number(codigo) : QStringLiteral("NULL");
    const QString sql =
        QStringLiteral("SELECT C.NOME \"Conta Corrente\", C.NUMERO_CONTA \"Número Conta\"\n"
                       "  FROM VORTA_FIN.Conta_Corrente C\n"
                       "  JOIN VORTA_FIN.Agencia A ON A.Sequencial_Agencia = C.Sequencial_Agencia\n"
                       " WHERE A.Codigo_Banco = %1")
            .arg(banco_);
    const db::Value conta = PesquisaGlobal5(sql, 2);
    if (conta.isNull())
        return;
    db::Query& q = banco();
    if (!emEdicao(q))
        q.edit();
    q.field(u"NUMERO_CONTA").setValue(conta);
    DBEdit4Exit();
}

void TF_BancoDetalhe::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    db::Query& q = banco();
    if (emEdicao(q)) {
        Grava();
        Altera();
    }
    // The dialog closes once the layout is gone, so that what was typed there
    // meets the close question.
    try {
        const auto cheque = std::make_unique<TF_BancoDetalheCheque>(this, DS_Banco);
        ui::execModal(*cheque);
    } catch (...) {
        close();
        throw;
    }
    close();
}

void TF_BancoDetalhe::B_BoletoClick() {
    if (emEdicao(banco())) {
        Grava();
        Altera();
    }
    const auto boleto = std::make_unique<TF_BancoNomeProcedureBoleto>(this, DS_Banco);
    ui::execModal(*boleto);
}
