/*
 * Builds the window where a payee's bank account is edited. The edits, radio groups and bank
 * description are bound to the data source passed in, so the window shows and changes the current
 * row of the caller's data and keeps no copy of it. That source must therefore outlive the
 * window's use. The constructor creates the controls, arranges them in one grid and then prepares
 * its queries.
 */
#include "C_OrdemCompraContaFavorecido.h"

#include "framework/Disposicao.h"
#include "payables/MaiusculasValidator.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using framework::nomeia;
using framework::rotulo;

namespace {

// Creates an edit bound to one field of the source. A width of 0 leaves the size to the layout, as
// for the name; the short codes pass theirs, such as 60 for the bank.
ui::DBEdit* campo(QWidget* parent, db::DataSource* source, const char* nome, const char* field,
                  int width = 0) {
    auto* e = framework::nomeia(new ui::DBEdit(parent), nome);
    if (width > 0)
        e->setFixedWidth(width);
    e->setDataSource(source);
    e->setDataField(QString::fromLatin1(field));
    // The edit is the validator's parent, so Qt deletes them together.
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
    resize(580, 340);
    GroupBox1 = nomeia(new QGroupBox(QStringLiteral(" Favorecido "), ClientArea), "GroupBox1");
    QWidget* g = GroupBox1;
    auto* nome = rotulo(g, "lblNome", QStringLiteral("Nome"));
    DBEdit1 = campo(g, source, "DBEdit1", "Favorecido");
    auto* banco = rotulo(g, "lblBanco", QStringLiteral("Banco"));
    DBEdit3 = campo(g, source, "DBEdit3", "CODIGO_BANCO", 60);
    SpeedButton12 = framework::pesquisa(g, "SpeedButton12", QStringLiteral("Pesquisa Bancos"));
    DBText1 = nomeia(new ui::DBText(g), "DBText1");
    DBText1->setDataSource(source);
    DBText1->setDataField(QStringLiteral("DESCRICAO"));
    auto* agencia = rotulo(g, "lblAgencia", QStringLiteral("Agência"));
    DBEdit4 = campo(g, source, "DBEdit4", "agencia", 80);
    auto* digitoAgencia = rotulo(g, "lblDigitoAgencia", QStringLiteral("Dígito"));
    DBEdit5 = campo(g, source, "DBEdit5", "digito_agencia", 40);
    auto* conta = rotulo(g, "lblConta", QStringLiteral("Conta"));
    DBEdit6 = campo(g, source, "DBEdit6", "conta", 120);
    auto* digitoConta = rotulo(g, "lblDigitoConta", QStringLiteral("Dígito"));
    DBEdit7 = campo(g, source, "DBEdit7", "digito_conta", 40);
    rdgTipoConta = nomeia(new ui::DBRadioGroup(g), "rdgTipoConta");
    rdgTipoConta->setTitle(QStringLiteral("Tipo"));
    rdgTipoConta->setColumns(2);
    rdgTipoConta->setItems({QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")});
    // Values pair with items by position: choosing "Conta Poupança", the second, stores "2". Both
    // lists must keep the same order.
    rdgTipoConta->setValues({QStringLiteral("1"), QStringLiteral("2")});
    rdgTipoConta->setDataSource(source);
    rdgTipoConta->setDataField(QStringLiteral("TIPO_CONTA"));
    rdgTipoFavorecido = nomeia(new ui::DBRadioGroup(g), "rdgTipoFavorecido");
    rdgTipoFavorecido->setTitle(QStringLiteral("Tipo Favorecido"));
    rdgTipoFavorecido->setColumns(2);
    rdgTipoFavorecido->setItems({QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física")});
    // Paired by position as well: "J" for a company, "F" for a person.
    rdgTipoFavorecido->setValues({QStringLiteral("J"), QStringLiteral("F")});
    rdgTipoFavorecido->setDataSource(source);
    rdgTipoFavorecido->setDataField(QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
    lblCnpjCpf = rotulo(g, "lblCnpjCpf", QStringLiteral("CNPJ/CPF"));
    DBEdit8 = campo(g, source, "DBEdit8", "CNPJ_CPF_FAVORECIDO", 180);
    SpeedButton3 = framework::pesquisa(g, "SpeedButton3", QStringLiteral("Pesquisa Bancos"));

    auto* grade = new QGridLayout(GroupBox1);
    framework::linha(grade, 0, nome, {DBEdit1}, true);
    framework::linha(grade, 1, banco, {DBEdit3, SpeedButton12, DBText1}, true);
    framework::linha(grade, 2, agencia, {DBEdit4, digitoAgencia, DBEdit5});
    framework::linha(grade, 3, conta, {DBEdit6, digitoConta, DBEdit7});
    auto* tipos = new QHBoxLayout;
    tipos->addWidget(rdgTipoConta, 1);
    tipos->addWidget(rdgTipoFavorecido, 1);
    // The two groups have no caption in column 0, so they span both columns and share the width
    // equally.
    grade->addLayout(tipos, 4, 0, 1, 2);
    framework::linha(grade, 5, lblCnpjCpf, {DBEdit8, SpeedButton3});
    grade->setColumnStretch(1, 1);
    // Row 6 is empty and takes the spare height, which keeps the rows above packed at the top.
    grade->setRowStretch(6, 1);
    ClientLayout->addWidget(GroupBox1, 1);

    Q_Fornecedor = new db::Query(this);
    Q_Fornecedor->setObjectName(QStringLiteral("Q_Fornecedor"));
    Q_Aux = new db::Query(this);
    Q_Aux->setObjectName(QStringLiteral("Q_Aux"));
    // Reads the masks of both documents, since the one edit takes either a CNPJ or a CPF.
    Q_Aux->sql().add(QStringLiteral("SELECT mascara_cnpj, mascara_cpf FROM vorta.config_vorta"));
}
