/*
 * Builds the form that asks for a written reason when a negotiated price is above the table. The
 * button inherited as B_Sair is captioned as confirm, and a cancel button is added beside it. The
 * constructor connects neither of them and does not read the memo.
 */
#include "C_OrdemCompraJustificativaPreco.h"

#include "platform/ui/Controls.h"

#include <QVBoxLayout>

TCF_OrdemCompraJustificativaPreco::TCF_OrdemCompraJustificativaPreco(QWidget* owner)
    : TF_Single_Form5(owner), bCancelar(nullptr),
      LabelInstrucao(new ui::Label(
          QStringLiteral("Informe por que o preço negociado está acima da tabela de preços:"), ClientArea)),
      MemoJustificativa(new ui::Memo(ClientArea)) {
    setObjectName(QStringLiteral("F_OrdemCompraJustificativaPreco"));
    setWindowTitle(QStringLiteral("Justifique Negociação Acima da Tabela de Preços"));
    // The caption first, so that the next button goes beside its new width.
    B_Sair->setCaption(QStringLiteral("&Confirmar"));
    B_Sair->adjustSize();
    bCancelar = addToolButton(QStringLiteral("bCancelar"), QStringLiteral("C&ancelar"),
                              QStringLiteral("Fechar a tela"));
    // Starts where the confirm button ends: at x 4 with width 90, this one goes to 94.
    bCancelar->move(B_Sair->x() + B_Sair->width(), bCancelar->y());
    LabelInstrucao->setObjectName(QStringLiteral("LabelInstrucao"));
    ClientLayout->addWidget(LabelInstrucao);
    MemoJustificativa->setObjectName(QStringLiteral("MemoJustificativa"));
    ClientLayout->addWidget(MemoJustificativa);
    resize(520, 260);
}
