#include "U_OrdemCompraContaFavorecido.h"

#include "ConsultaOrdemCompra.h"
#include "Favorecido.h"
#include "U_OrdemCompraDetalhe.h"
#include "framework/C_Form5.h"
#include "framework/Posicionamento.h"
#include "payables/MaiusculasValidator.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "runtime/U_VORTA_Controles.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>

using framework::label;
using framework::place;

TF_OrdemCompraContaFavorecido* F_OrdemCompraContaFavorecido = nullptr;

namespace {

ui::DBEdit* campo(QWidget* parent, db::DataSource* source, const char* nome, const char* field, int left,
                  int top, int width) {
    auto* e = place(new ui::DBEdit(parent), nome, left, top, width, 24);
    e->setDataSource(source);
    e->setDataField(QString::fromLatin1(field));
    e->setValidator(new MaiusculasValidator(e));
    return e;
}

using ordemcompra::editando;

} // namespace

TCF_OrdemCompraContaFavorecido::TCF_OrdemCompraContaFavorecido(QWidget* owner, db::DataSource* source)
    : TF_Global_Form5(owner), B_Grava(addToolButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                                                    QStringLiteral("Gravar e fechar a tela"))),
      B_Sair(addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a janela"))) {
    setObjectName(QStringLiteral("F_OrdemCompraContaFavorecido"));
    setWindowTitle(QStringLiteral("Contas Bancárias do Favorecido"));
    resize(560, 320);
    GroupBox1 = place(new QGroupBox(QStringLiteral(" Favorecido "), ClientArea), "GroupBox1", 8, 8, 540, 246);
    QWidget* g = GroupBox1;
    label(g, "lblNome", QStringLiteral("Nome"), 10, 26);
    DBEdit1 = campo(g, source, "DBEdit1", "Favorecido", 110, 22, 410);
    label(g, "lblBanco", QStringLiteral("Banco"), 10, 56);
    DBEdit3 = campo(g, source, "DBEdit3", "CODIGO_BANCO", 110, 52, 60);
    SpeedButton12 = place(new ui::SpeedButton(QStringLiteral("..."), QStringLiteral("Pesquisa Bancos"), g),
                          "SpeedButton12", 172, 52, 24, 24);
    DBText1 = place(new ui::DBText(g), "DBText1", 200, 56, 320, 18);
    DBText1->setDataSource(source);
    DBText1->setDataField(QStringLiteral("DESCRICAO"));
    label(g, "lblAgencia", QStringLiteral("Agência"), 10, 86);
    DBEdit4 = campo(g, source, "DBEdit4", "agencia", 110, 82, 80);
    label(g, "lblDigitoAgencia", QStringLiteral("Dígito"), 200, 86);
    DBEdit5 = campo(g, source, "DBEdit5", "digito_agencia", 250, 82, 30);
    label(g, "lblConta", QStringLiteral("Conta"), 10, 116);
    DBEdit6 = campo(g, source, "DBEdit6", "conta", 110, 112, 120);
    label(g, "lblDigitoConta", QStringLiteral("Dígito"), 240, 116);
    DBEdit7 = campo(g, source, "DBEdit7", "digito_conta", 290, 112, 30);
    rdgTipoConta = place(new ui::DBRadioGroup(g), "rdgTipoConta", 10, 142, 250, 58);
    rdgTipoConta->setTitle(QStringLiteral("Tipo"));
    rdgTipoConta->setColumns(2);
    rdgTipoConta->setItems({QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")});
    rdgTipoConta->setValues({QStringLiteral("1"), QStringLiteral("2")});
    rdgTipoConta->setDataSource(source);
    rdgTipoConta->setDataField(QStringLiteral("TIPO_CONTA"));
    rdgTipoFavorecido = place(new ui::DBRadioGroup(g), "rdgTipoFavorecido", 270, 142, 250, 58);
    rdgTipoFavorecido->setTitle(QStringLiteral("Tipo Favorecido"));
    rdgTipoFavorecido->setColumns(2);
    rdgTipoFavorecido->setItems({QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física")});
    rdgTipoFavorecido->setValues({QStringLiteral("J"), QStringLiteral("F")});
    rdgTipoFavorecido->setDataSource(source);
    rdgTipoFavorecido->setDataField(QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
    lblCnpjCpf = label(g, "lblCnpjCpf", QStringLiteral("CNPJ/CPF"), 10, 212);
    lblCnpjCpf->resize(90, 18);
    DBEdit8 = campo(g, source, "DBEdit8", "CNPJ_CPF_FAVORECIDO", 110, 208, 180);
    SpeedButton3 = place(new ui::SpeedButton(QStringLiteral("..."), QStringLiteral("Pesquisa Bancos"), g),
                         "SpeedButton3", 292, 196, 24, 24);
    ClientLayout->addWidget(GroupBox1);

    Q_Fornecedor = new db::Query(this);
    Q_Fornecedor->setObjectName(QStringLiteral("Q_Fornecedor"));
    Q_Fornecedor->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Aux = new db::Query(this);
    Q_Aux->setObjectName(QStringLiteral("Q_Aux"));
    Q_Aux->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Aux->sql().add(QStringLiteral("SELECT mascara_cnpj, mascara_cpf FROM vorta.config_vorta"));
}

TF_OrdemCompraContaFavorecido::TF_OrdemCompraContaFavorecido(TF_OrdemCompraDetalhe& detalhe)
    : TCF_OrdemCompraContaFavorecido(&detalhe, detalhe.DS_AcertoContasBancarias), detalhe_(detalhe) {
    setKeyPreview(true);
    OnCommit = [](int) {};
    OnCancel = [] {};
    FirstTabField = DBEdit1;
    B_Grava->onClick = [this] { B_GravaClick(); };
    B_Sair->onClick = [this] { B_SairClick(); };
    SpeedButton12->onClick = [this] { SpeedButton12Click(); };
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    DBEdit3->onExit = [this] { DBEdit3Exit(); };
    DBEdit3->onSearch = [this] { SpeedButton12Click(); };
    rdgTipoFavorecido->onClick = [this] { rdgTipoFavorecidoClick(); };
}

db::Query& TF_OrdemCompraContaFavorecido::linha() const {
    return *detalhe_.Q_AcertoContasBancarias;
}

void TF_OrdemCompraContaFavorecido::FormShow() {
    ReorganizaBarraFerramentas(ToolBar1);
    rdgTipoFavorecidoClick();
    if (FirstTabField && FirstTabField->isEnabled())
        FirstTabField->setFocus();
}

void TF_OrdemCompraContaFavorecido::rdgTipoFavorecidoClick() {
    db::Query& q = linha();
    favorecido::AplicaMascara(lblCnpjCpf, DBEdit8,
                              q.isOpen() ? q.field(u"TIPO_PESSOA_FAVORECIDO").asText() : QString());
}

void TF_OrdemCompraContaFavorecido::DBEdit3Exit() {
    favorecido::SaiBanco(linha(), QStringLiteral("CODIGO_BANCO"), QStringLiteral("DESCRICAO"));
}

void TF_OrdemCompraContaFavorecido::SpeedButton12Click() {
    const db::Value banco = detalhe_.PesquisaGlobal5(favorecido::SqlBancos());
    if (banco.isNull())
        return;
    db::Query& q = linha();
    if (!editando(q))
        q.edit();
    q.field(u"CODIGO_BANCO").setValue(banco);
    DBEdit3Exit();
}

void TF_OrdemCompraContaFavorecido::SpeedButton3Click() {
    const db::Value dono = detalhe_.MainTable->field(u"ID_ENTIDADE_PROPRIETARIO").value();
    const QString sql = favorecido::SqlContas(dono, true);
    const db::Value seq = detalhe_.PesquisaGlobal5(sql);
    if (!seq.isNull()) {
        auto contas = ordemcompra::consulta(
            QStringLiteral("/*PRG# 3362*/"),
            {QStringLiteral("SELECT x.* FROM (") + sql + QStringLiteral(") x WHERE x.\"Seq\" = :seq")});
        contas->param(u"seq").setValue(seq);
        contas->open();
        if (!contas->isEmpty()) {
            db::Query& q = linha();
            if (!editando(q))
                q.edit();
            db::Query& c = *contas;
            q.field(u"Favorecido").setValue(c.field(u"Favorecido").value());
            q.field(u"CNPJ_CPF_FAVORECIDO").setValue(c.field(u"CNPJ/CPF").value());
            q.field(u"CODIGO_BANCO").setValue(c.field(u"Banco").value());
            q.field(u"id_conta_corrente_entidade").setValue(c.field(u"ID Conta Corrente").value());
            DBEdit3Exit();
            q.field(u"agencia").setValue(c.field(u"Agência").value());
            q.field(u"digito_agencia").setValue(c.field(u"Dígito Agência").value());
            q.field(u"conta").setValue(c.field(u"Conta").value());
            q.field(u"digito_conta").setValue(c.field(u"Dígito Conta").value());
            q.field(u"tipo_conta").setValue(c.field(u"Tipo Conta").value());
            favorecido::AplicaMascara(lblCnpjCpf, DBEdit8,
                                      favorecido::TipoEntidade(c.field(u"Código Favorecido").value()));
            q.field(u"TIPO_PESSOA_FAVORECIDO").setValue(c.field(u"Tipo Pessoa").value());
        }
    }
    rdgTipoFavorecidoClick();
}

void TF_OrdemCompraContaFavorecido::B_GravaClick() {
    if (QWidget* w = focusWidget())
        ui::runExit(w);
    db::Query& q = linha();
    if (!detalhe_.ValidaContaFavorecido(detalhe_.MainTable->field(u"ID_ENTIDADE_PROPRIETARIO").value(),
                                        q.field(u"CODIGO_BANCO").value(), q.field(u"agencia").asText(),
                                        q.field(u"conta").asText())) {
        ui::messageBox(QStringLiteral("Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de "
                                      "Fornecedor! Não pode ser utilizada, por favor verifique."),
                       QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
        if (DBEdit3->isEnabled() && DBEdit3->isVisible())
            DBEdit3->setFocus();
        return;
    }
    if (editando(q)) {
        // The line, its register account and the supplier's account are
        // written together or not at all.
        db::Database& base = q.database();
        const bool propria = !base.inTransaction();
        if (propria)
            base.startTransaction();
        try {
            q.post();
            q.applyUpdates();
            OnCommit(0);
            if (propria)
                base.commit();
        } catch (...) {
            if (propria && base.inTransaction())
                base.rollback();
            // Back to the line as typed, to correct it.
            if (q.state() == db::Query::State::Browse && q.updatesPending())
                q.edit();
            throw;
        }
        q.commitUpdates();
    }
    close();
}

void TF_OrdemCompraContaFavorecido::B_SairClick() {
    close();
}

void TF_OrdemCompraContaFavorecido::FormClose(bool& /*accept*/) {
    db::Query& q = linha();
    if (q.isOpen() && editando(q)) {
        q.cancel();
        OnCancel();
    }
}
