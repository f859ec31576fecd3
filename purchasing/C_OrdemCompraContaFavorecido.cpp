#include "C_OrdemCompraContaFavorecido.h"

#include "framework/Posicionamento.h"
#include "payables/MaiusculasValidator.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

#include <QGroupBox>
#include <QVBoxLayout>

using framework::label;
using framework::place;

namespace {

ui::DBEdit* campo(QWidget* parent, db::DataSource* source, const char* nome, const char* field, int left,
                  int top, int width) {
    auto* e = place(new ui::DBEdit(parent), nome, left, top, width, 24);
    e->setDataSource(source);
    e->setDataField(QString::fromLatin1(field));
    e->setValidator(new MaiusculasValidator(e));
    return e;
}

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
