/*
 * Builds a small form for requesting monitoring of a rural property: a property lookup, a
 * Normal/Urgente choice and a free-text note, stacked in the client area inherited from
 * TF_Single_Form5. The constructor does all the work here, wiring the lookup to its query through
 * a data source. It prepares the SQL but makes no call to open the query.
 */
#include "C_OrdemCompraDetalhePrioridadeMonitoramento.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Members are initialised in their declaration order in the class, not in the order of this list.
// pnlPropriedade must therefore be declared before its label and combo, and grpObservacao before
// edtObservacao, since each is passed as a parent.
TCF_OrdemCompraDetalhePrioridadeMonitoramento::TCF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* owner)
    : TF_Single_Form5(owner),
      btnSolicitar(addToolButton(QStringLiteral("btnSolicitar"), QStringLiteral("&Solicitar"),
                                 QStringLiteral("Solicitar o monitoramento"))),
      pnlPropriedade(new ui::Panel(ClientArea)),
      lblPropriedade(new ui::Label(QStringLiteral("Propriedade Rural"), pnlPropriedade)),
      cmbPropriedade(new ui::DBLookupComboBox(pnlPropriedade)), rdgPrioridade(new ui::RadioGroup(ClientArea)),
      grpObservacao(new QGroupBox(QStringLiteral("Observação"), ClientArea)),
      edtObservacao(new ui::Memo(grpObservacao)), Q_Propriedade(new db::Query(this)),
      DS_Propriedade(new db::DataSource(this)) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalhePrioridadeMonitoramento"));
    setWindowTitle(QStringLiteral("Prioridade Solicitação Monitoramento"));
    resize(460, 330);
    B_Sair->setCaption(QStringLiteral("&Cancelar"));
    B_Sair->setHint(QStringLiteral("Fechar sem solicitar"));

    pnlPropriedade->setObjectName(QStringLiteral("pnlPropriedade"));
    lblPropriedade->setObjectName(QStringLiteral("lblPropriedade"));
    cmbPropriedade->setObjectName(QStringLiteral("cmbPropriedade"));
    auto* linha = new QHBoxLayout(pnlPropriedade);
    linha->setContentsMargins(4, 4, 4, 4);
    linha->addWidget(lblPropriedade);
    linha->addWidget(cmbPropriedade, 1);
    ClientLayout->addWidget(pnlPropriedade);

    rdgPrioridade->setObjectName(QStringLiteral("rdgPrioridade"));
    rdgPrioridade->setTitle(QStringLiteral("Prioridade da Consulta"));
    rdgPrioridade->setItems({QStringLiteral("Normal"), QStringLiteral("Urgente")});
    rdgPrioridade->setColumns(2);
    // Index 0 is Normal and 1 is Urgente, following the item list above, so reordering that list
    // changes the default.
    rdgPrioridade->setItemIndex(0);
    ClientLayout->addWidget(rdgPrioridade);

    grpObservacao->setObjectName(QStringLiteral("grpObservacao"));
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    (new QVBoxLayout(grpObservacao))->addWidget(edtObservacao);
    // Stretch 1 gives the note the spare height when the form grows.
    ClientLayout->addWidget(grpObservacao, 1);

    // The properties the order asks about (work list key 26).
    Q_Propriedade->setObjectName(QStringLiteral("Q_Propriedade"));
    // Rows for key 26 must be in clausula_in before this query is opened; with none, it returns no
    // properties. concat_ws skips nulls, so an address without a number has no trailing comma.
    Q_Propriedade->sql().setLines({
        QStringLiteral("/*PRG# 3362*/"),
        QStringLiteral("SELECT pr.id_propriedade_rural, pr.descricao \"Descrição\", pr.cep \"Cep\","),
        QStringLiteral(
            "       concat_ws(', ', pr.endereco, pr.numero) \"Endereço\", pr.telefone \"Telefone\""),
        QStringLiteral("  FROM vorta_pec.propriedade_rural pr"),
        QStringLiteral(
            " WHERE pr.id_propriedade_rural IN (SELECT numero FROM vorta.clausula_in WHERE chave = 26)"),
        QStringLiteral(" ORDER BY pr.id_propriedade_rural"),
    });
    DS_Propriedade->setObjectName(QStringLiteral("DS_Propriedade"));
    DS_Propriedade->setDataSet(Q_Propriedade);
    cmbPropriedade->setListSource(DS_Propriedade);
    cmbPropriedade->setKeyField(QStringLiteral("id_propriedade_rural"));
    // Must match the quoted alias in the SELECT, including the accents.
    cmbPropriedade->setListField(QStringLiteral("Descrição"));
}
