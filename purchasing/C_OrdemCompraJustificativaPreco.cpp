#include "C_OrdemCompraJustificativaPreco.h"

#include "platform/ui/Controls.h"

#include <QVBoxLayout>

TCF_OrdemCompraJustificativaPreco::TCF_OrdemCompraJustificativaPreco(QWidget* owner)
    : TF_Single_Form5(owner),
      bCancelar(addToolButton(QStringLiteral("bCancelar"), QStringLiteral("C&ancelar"),
                              QStringLiteral("Fechar a tela"))),
      MemoJustificativa(new ui::Memo(ClientArea)) {
    setObjectName(QStringLiteral("F_OrdemCompraJustificativaPreco"));
    setWindowTitle(QStringLiteral("Justifique Negociação Acima da Tabela de Preços"));
    B_Sair->setCaption(QStringLiteral("&Confirmar"));
    MemoJustificativa->setObjectName(QStringLiteral("MemoJustificativa"));
    ClientLayout->addWidget(MemoJustificativa);
    resize(520, 260);
}
