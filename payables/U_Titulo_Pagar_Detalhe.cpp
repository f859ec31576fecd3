#include "U_Titulo_Pagar_Detalhe.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QVBoxLayout>

ui::FormPointer<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* owner)
    : TF_DetailGrid2(owner), b_parcela(addToolButton(QStringLiteral("b_parcela"), QStringLiteral("&Parcelas"),
                                                     QStringLiteral("Gera as parcelas do título"))),
      Q_Total(new db::Query(this)), Q_CustoTituloPagar(new db::Query(this)),
      RG_Origem(new ui::RadioGroup(ClientArea)), DBEdit_DataEmissao(new ui::DBEdit(ClientArea)),
      DBEdit_DataDesconto(new ui::DBEdit(ClientArea)), DBEdit_CodigoEspecie(new ui::DBEdit(ClientArea)),
      DBEdit_Empresa(new ui::DBEdit(ClientArea)), B_Empresa(new ui::SpeedButton(ClientArea)) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título a Pagar"));
    Q_Total->setObjectName(QStringLiteral("Q_Total"));
    Q_Total->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Total->sql().add(QStringLiteral("SELECT /*PRG #4044*/ t.valor, coalesce(t.valor_pago, 0) valor_pago,"));
    Q_Total->sql().add(
        QStringLiteral("       vorta_fin_pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar,"
                       " current_date) valor_aberto"));
    Q_Total->sql().add(
        QStringLiteral("  FROM vorta_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = :Chave"));
    Q_CustoTituloPagar->setObjectName(QStringLiteral("Q_CustoTituloPagar"));
    Q_CustoTituloPagar->setDatabaseName(QStringLiteral("Data_Base"));
    RG_Origem->setObjectName(QStringLiteral("RG_Origem"));
    RG_Origem->setTitle(QStringLiteral("Origem"));
    RG_Origem->setItems({QStringLiteral("Notas de Entrada"), QStringLiteral("Contratos"),
                         QStringLiteral("Adiantamento"), QStringLiteral("Despesas Diversas"),
                         QStringLiteral("Previsão"), QStringLiteral("Acadêmico"), QStringLiteral("Conversão"),
                         QStringLiteral("Folha Pagamento")});
    RG_Origem->setColumns(4);
    ClientLayout->addWidget(RG_Origem);
    const std::initializer_list<std::pair<ui::DBEdit*, const char*>> edits = {
        {DBEdit_Empresa, "DBEdit_Empresa"},
        {DBEdit_CodigoEspecie, "DBEdit_CodigoEspecie"},
        {DBEdit_DataEmissao, "DBEdit_DataEmissao"},
        {DBEdit_DataDesconto, "DBEdit_DataDesconto"}};
    for (const auto& [edit, name] : edits) {
        edit->setObjectName(QString::fromLatin1(name));
        ClientLayout->addWidget(edit);
    }
    B_Empresa->setObjectName(QStringLiteral("B_Empresa"));
    ClientLayout->addWidget(B_Empresa);
}

void TF_Titulo_Pagar_Detalhe::setAtivaOuDesativa(bool ativa) {
    ativa_ = ativa;
    ClientArea->setEnabled(ativa);
}

int TF_Titulo_Pagar_Detalhe::QuantidadeCustos() const {
    return Q_CustoTituloPagar->isOpen() ? Q_CustoTituloPagar->recordCount() : 0;
}
