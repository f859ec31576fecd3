/*
 * Builds the dialog that edits one row of a title's cost distribution. The constructor prepares
 * the ledger account query right away and leaves the controls to a callback that runs at the first
 * opening. Fields and description texts are bound to the caller's data source and follow its
 * current row, while the ledger account and the two totals are plain labels that stay empty until
 * code sets their text. The query needs :codigo_empenho and :codigo_empresa bound before it is
 * opened.
 */
#include "C_Titulo_Pagar_Detalhe_Custo.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

// DS_Custo and Q_ContaContabil are set as soon as the object exists, but the controls stay null
// until the first opening, so code that runs earlier must not touch them. The callback holds the
// source pointer, which has to remain valid until then.
TCF_Titulo_Pagar_Detalhe_Custo::TCF_Titulo_Pagar_Detalhe_Custo(QWidget* owner, db::DataSource* source)
    : TF_DetailGrid2(owner), DS_Custo(source) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    setWindowTitle(QStringLiteral("Distribuição Financeira"));
    resize(640, 420);
    // Most titles are opened and closed without adding a cost row.
    ui::buildOnFirstOpen(*this, [this, source] { montaComponentes(source); });

    // The ledger account of a commitment (unified chart), in the company or a
    // company it is a branch of.
    Q_ContaContabil = new db::Query(this);
    Q_ContaContabil->setObjectName(QStringLiteral("Q_ContaContabil"));
    // POSSUI_OBJETO_CUSTO is a count, not a flag. CODIGO_OBJETO_CUSTO is filled when the account
    // has exactly one cost object: with 0 or 3 links it is NULL, though with 3 DESCRICAO still
    // brings the one with the lowest code. If company 5 is a branch of 2, accounts of both are
    // candidates and the lowest CODIGO_CONTA_CONTABIL wins, whichever company owns it. The cast
    // needs CONTA to hold a number.
    Q_ContaContabil->sql().setText(QStringLiteral(
        "SELECT /*PRG #4046*/ CAST(c.conta AS numeric) codigo_empenho, c.possui_centro_custo,\n"
        "       (SELECT count(*) FROM vorta_fis.conta_contabil_objeto_custo x\n"
        "         WHERE x.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo,\n"
        "       CASE WHEN (SELECT count(*) FROM vorta_fis.conta_contabil_objeto_custo x\n"
        "                   WHERE x.codigo_conta_contabil = c.codigo_conta_contabil) = 1\n"
        "            THEN (SELECT x.codigo_objeto_custo FROM vorta_fis.conta_contabil_objeto_custo x\n"
        "                   WHERE x.codigo_conta_contabil = c.codigo_conta_contabil) END "
        "codigo_objeto_custo,\n"
        "       c.codigo_conta_contabil, c.conta,\n"
        "       (SELECT o.descricao FROM vorta_fis.conta_contabil_objeto_custo x\n"
        "          JOIN vorta_ger.objeto_custo o ON o.codigo_objeto_custo = x.codigo_objeto_custo\n"
        "         WHERE x.codigo_conta_contabil = c.codigo_conta_contabil\n"
        "         ORDER BY x.codigo_objeto_custo LIMIT 1) descricao\n"
        "  FROM vorta_fis.conta_contabil c\n"
        " WHERE c.conta = :codigo_empenho\n"
        "   AND (c.codigo_empresa = :codigo_empresa\n"
        "        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM vorta_fis.filial f\n"
        "                                 WHERE f.codigo_empresa_filial = :codigo_empresa))\n"
        " ORDER BY c.codigo_conta_contabil LIMIT 1"));
}

void TCF_Titulo_Pagar_Detalhe_Custo::montaComponentes(db::DataSource* source) {
    // Names a control, binds it to a column and returns it with its own type, so one expression
    // can create the widget and fill a typed member.
    const auto liga = [source](auto* c, const char* nome, const char* campo) {
        c->setObjectName(QString::fromLatin1(nome));
        c->setDataSource(source);
        c->setDataField(QString::fromLatin1(campo));
        return c;
    };
    const auto rotulo = [](const QString& texto, QWidget* pai, const char* nome) {
        auto* l = new ui::Label(texto, pai);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    const auto botao = [](QWidget* pai, const char* nome, const QString& dica) {
        auto* b = new ui::SpeedButton(QStringLiteral("..."), dica, pai);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    // Works on copies of the font and palette, which take effect only when set back. WindowText is
    // the colour role that label-like widgets draw their text with.
    const auto marinho = [](QWidget* w) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        w->setPalette(p);
    };

    Label1 = rotulo(QStringLiteral("Valor"), ClientArea, "Label1");
    DBEdit1 = liga(new ui::CxDBCalcEdit(ClientArea), "DBEdit1", "VALOR");
    DBEdit1->setFixedWidth(130);
    auto* valor = new QHBoxLayout;
    valor->addWidget(Label1);
    valor->addWidget(DBEdit1);
    valor->addStretch(1);
    ClientLayout->addLayout(valor);

    // The widgets of this group take the box as parent, so hiding or disabling it covers them
    // together.
    GroupBox1 = new QGroupBox(QStringLiteral("Destino"), ClientArea);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label2 = rotulo(QStringLiteral("Objeto Custo"), GroupBox1, "Label2");
    DBEdit2 = liga(new ui::DBEdit(GroupBox1), "DBEdit2", "CODIGO_OBJETO_CUSTO");
    DBEdit2->setFixedWidth(90);
    b_objeto = botao(GroupBox1, "b_objeto", QStringLiteral("Pesquisa Objeto de Custo"));
    DBText2 = liga(new ui::DBText(GroupBox1), "DBText2", "DESCRICAO_OBJETO_CUSTO");
    Label3 = rotulo(QStringLiteral("Empenho"), GroupBox1, "Label3");
    DBEdit3 = liga(new ui::DBEdit(GroupBox1), "DBEdit3", "CODIGO_EMPENHO");
    DBEdit3->setFixedWidth(90);
    b_empenho = botao(GroupBox1, "b_empenho", QStringLiteral("Pesquisa Empenho"));
    DBText3 = liga(new ui::DBText(GroupBox1), "DBText3", "DESCRICAO_EMPENHO");
    L_Conta_Contabil = rotulo(QString(), GroupBox1, "L_Conta_Contabil");
    // The casts give the list a single element type; the mixed pointer types could not be deduced
    // without them.
    for (QWidget* w : {static_cast<QWidget*>(DBText2), static_cast<QWidget*>(DBText3),
                       static_cast<QWidget*>(L_Conta_Contabil)})
        marinho(w);
    auto* g = new QGridLayout(GroupBox1);
    g->addWidget(Label2, 0, 0);
    g->addWidget(DBEdit2, 0, 1);
    g->addWidget(b_objeto, 0, 2);
    g->addWidget(DBText2, 0, 3);
    g->addWidget(Label3, 1, 0);
    g->addWidget(DBEdit3, 1, 1);
    g->addWidget(b_empenho, 1, 2);
    g->addWidget(DBText3, 1, 3);
    // The account label sits on row 2 and spans columns 1 to 3, below the edit, the button and the
    // description, which leaves room for a long text.
    g->addWidget(L_Conta_Contabil, 2, 1, 1, 3);
    g->setColumnStretch(3, 1);
    ClientLayout->addWidget(GroupBox1);

    Label4 = rotulo(QStringLiteral("Observaçâo"), ClientArea, "Label4");
    DBMemo1 = liga(new ui::DBMemo(ClientArea), "DBMemo1", "OBSERVACAO");
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ClientLayout->addWidget(Label4);
    // This is the only stretch given to ClientLayout in this method, so the note takes the height
    // gained when the dialog grows.
    ClientLayout->addWidget(DBMemo1, 1);

    // Caption, edit, button and description share one panel, so hiding the panel removes the whole
    // accounting history row.
    Panelhistorico = new ui::Panel(ClientArea);
    Panelhistorico->setObjectName(QStringLiteral("Panelhistorico"));
    DBEdit4 = liga(new ui::DBEdit(Panelhistorico), "DBEdit4", "CODIGO_HISTORICO");
    DBEdit4->setFixedWidth(90);
    btn_historico = botao(Panelhistorico, "btn_historico", QStringLiteral("Pesquisa Histórico Contábil"));
    DBText4 = liga(new ui::DBText(Panelhistorico), "DBText4", "DESCRICAO_HISTORICO");
    marinho(DBText4);
    auto* h = new QHBoxLayout(Panelhistorico);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new ui::Label(QStringLiteral("Histórico Contábil"), Panelhistorico));
    h->addWidget(DBEdit4);
    h->addWidget(btn_historico);
    h->addWidget(DBText4, 1);
    ClientLayout->addWidget(Panelhistorico);
    // What a field refuses names it by its caption.
    ui::captionFields(QStringLiteral("Valor"), {DBEdit1});
    ui::captionFields(QStringLiteral("Objeto Custo"), {DBEdit2});
    ui::captionFields(QStringLiteral("Empenho"), {DBEdit3});
    ui::captionFields(QStringLiteral("Observação"), {DBMemo1});
    ui::captionFields(QStringLiteral("Histórico Contábil"), {DBEdit4});

    // The totals have no data field: their text does not follow an edit of VALOR by itself and
    // must be set from code.
    L_Distribuido = rotulo(QString(), ClientArea, "L_Distribuido");
    L_A_Distribuir = rotulo(QString(), ClientArea, "L_A_Distribuir");
    marinho(L_Distribuido);
    marinho(L_A_Distribuir);
    auto* t = new QHBoxLayout;
    t->addWidget(new ui::Label(QStringLiteral("Distribuído"), ClientArea));
    t->addWidget(L_Distribuido);
    t->addSpacing(24);
    t->addWidget(new ui::Label(QStringLiteral("A Distribuir"), ClientArea));
    t->addWidget(L_A_Distribuir);
    t->addStretch(1);
    ClientLayout->addLayout(t);
}
