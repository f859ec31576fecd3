/*
 * Builds the dialog that copies a slip field map from one bank to another. From top to bottom it
 * shows the source bank, the kinds of map to copy, the target bank's code with a search button,
 * and the confirm and cancel buttons. Q_Config is prepared to read the source bank's slices but is
 * not opened here; its bank and type parameters must be set before it is.
 */
#include "C_BancoCopiaConfigBoleto.h"

#include "framework/NumEdit.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The widgets and the query take the dialog as parent, so they are destroyed with it.
TCF_BancoCopiaConfigBoleto::TCF_BancoCopiaConfigBoleto(QWidget* owner)
    : QDialog(owner), L_BancoOrigem(new ui::Label(this)), L_NomeBancoOrigem(new ui::Label(this)),
      CheckBox1(new ui::CheckBox(QStringLiteral("Código de Barras"), this)),
      CheckBox2(new ui::CheckBox(QStringLiteral("Linha Digitável"), this)), NumEdit1(new TNumEdit(this)),
      b_banco(new ui::SpeedButton(this)), Label36(new ui::Label(this)), B_Ok(new ui::PushButton(this)),
      B_Cancel(new ui::PushButton(this)), Q_Config(new db::Query(this)) {
    setObjectName(QStringLiteral("F_BancoCopiaConfigBoleto"));
    setWindowTitle(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    L_BancoOrigem->setObjectName(QStringLiteral("L_BancoOrigem"));
    L_NomeBancoOrigem->setObjectName(QStringLiteral("L_NomeBancoOrigem"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    // The target is a bank code, not an amount: whole digits with no thousands separator.
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(false);
    NumEdit1->setMaximumWidth(80);
    b_banco->setObjectName(QStringLiteral("b_banco"));
    b_banco->setText(QStringLiteral("..."));
    b_banco->setToolTip(QStringLiteral("Pesquisa Banco"));
    // Clicking the search button leaves the focus where it was, and Tab skips it.
    b_banco->setFocusPolicy(Qt::NoFocus);
    Label36->setObjectName(QStringLiteral("Label36"));
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Ok->setText(QStringLiteral("&Ok"));
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    B_Cancel->setText(QStringLiteral("&Cancela"));

    Q_Config->setObjectName(QStringLiteral("Q_Config"));
    // The value 99 for :tipo lifts the type filter: with 99 both kinds of slice come back, with 1
    // just those whose tipo is 1. A null :tipo makes both comparisons null and returns no rows.
    // Ordering by tipo and then ordem puts the bar code slices, tipo 0, first.
    Q_Config->sql().setLines(
        {QStringLiteral("SELECT ordem, nome_campo, posicao, tamanho, descricao, tipo"),
         QStringLiteral("  FROM vorta_fin.config_boleto"),
         QStringLiteral(" WHERE codigo_banco = CAST(:codigo_banco AS numeric)"),
         QStringLiteral("   AND (CAST(:tipo AS numeric) = 99 OR tipo = CAST(:tipo AS numeric))"),
         QStringLiteral(" ORDER BY tipo, ordem")});

    auto* layout = new QVBoxLayout(this);
    auto* origem = new QGroupBox(QStringLiteral("Banco Origem"), this);
    auto* lo = new QHBoxLayout(origem);
    lo->addWidget(L_BancoOrigem);
    lo->addWidget(L_NomeBancoOrigem, 1);
    layout->addWidget(origem);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo Origem"), this);
    auto* lt = new QHBoxLayout(tipo);
    lt->addWidget(CheckBox1);
    lt->addWidget(CheckBox2);
    lt->addStretch(1);
    layout->addWidget(tipo);
    auto* destino = new QGroupBox(QStringLiteral("Banco Destino"), this);
    auto* ld = new QHBoxLayout(destino);
    ld->addWidget(NumEdit1);
    ld->addWidget(b_banco);
    // The stretch gives this label the width that is left, keeping the code and its button
    // together on the left.
    ld->addWidget(Label36, 1);
    layout->addWidget(destino);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(B_Ok);
    botoes->addWidget(B_Cancel);
    // The button row was created without a parent; adding it here passes it to the dialog's
    // layout.
    layout->addLayout(botoes);
    resize(460, 240);
}
