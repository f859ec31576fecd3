#include "C_Titulo_Pagar_Detalhe_Modalidade.h"
#include "Modalidade_CodBarras.h"
#include "Modalidade_FormaLancamento.h"

#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using formalancamento::Combo;

void TCF_Titulo_Pagar_Detalhe_Modalidade::criaControlesFormaLancamento() {
    // The combo above each older bank's sub-pages, on the row's description.
    struct Forma {
        const char* pagina;
        const char* combo;
        Combo itens;
    };
    const Forma formas[] = {
        {"TabBrasil", "dbFormaLancamento", Combo::Brasil},
        {"TabReal", "dbFormaLancamentoReal", Combo::Real},
        {"TabUnibanco", "dbFormaLancamentoUnb", Combo::Unibanco},
        {"TabCitibank", "dbFormaLancamentoCtb", Combo::Citibank},
        {"TabItau", "dbFormaLancamentoItau", Combo::Itau},
        {"TabSantander", "dbFormaLancamentoSantander", Combo::Santander},
        {"TabBradescoCNAB240", "DBCBFormaLancamentoBradesco", Combo::Bradesco240},
        {"TabHSBC", "DBComboBox2", Combo::HSBC},
    };
    for (const Forma& f : formas) {
        ui::TabSheet* p = pagina(QString::fromLatin1(f.pagina));
        auto* combo = new ui::DBComboBox(p);
        combo->setObjectName(QString::fromLatin1(f.combo));
        combo->setDataSource(DS_Modalidade);
        combo->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
        QStringList textos;
        for (const formalancamento::ItemForma& i : formalancamento::itens(f.itens))
            textos << QString::fromUtf8(i.texto);
        combo->setItems(textos);
        combo->setMinimumWidth(420);
        auto* linha_ = new QHBoxLayout;
        linha_->addWidget(new ui::Label(QStringLiteral("Forma de Lançamento"), p));
        linha_->addWidget(combo, 1);
        static_cast<QVBoxLayout*>(p->layout())->insertLayout(0, linha_);
    }
    QStringList bradesco;
    for (const formalancamento::ItemForma& i : formalancamento::itens(Combo::Bradesco))
        bradesco << QString::fromUtf8(i.texto);
    DBComboBox1->setItems(bradesco);

    // Santander: the title's electronic-payment observation, read-only.
    ui::TabSheet* credito = pagina(QStringLiteral("TabCreditoCCSantander"));
    auto* observacao = new ui::Panel(credito);
    observacao->setObjectName(QStringLiteral("pnlObservacao"));
    observacao->setFrameShape(QFrame::NoFrame);
    auto* lo = new QHBoxLayout(observacao);
    lo->setContentsMargins(0, 0, 0, 0);
    lo->addWidget(new ui::Label(QStringLiteral("Observação"), observacao));
    auto* texto = new ui::DBText(observacao);
    texto->setObjectName(QStringLiteral("dbtObservacaoPagfor"));
    texto->setDataSource(DS_Titulo);
    texto->setDataField(QStringLiteral("OBSERVACAO_PAGFOR"));
    lo->addWidget(texto, 1);
    linhaPagina(credito, QString(), {observacao});
}
