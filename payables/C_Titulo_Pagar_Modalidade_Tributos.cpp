#include "C_Titulo_Pagar_Detalhe_Modalidade.h"
#include "MaiusculasValidator.h"
#include "Modalidade_CodBarras.h"
#include "Modalidade_Tributos.h"

#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

ui::DBEdit* campoTributo(QWidget* pai, const QString& nome, db::DataSource* ds, const char* coluna,
                         int largura, int tamanho) {
    auto* e = new ui::DBEdit(pai);
    e->setObjectName(nome);
    e->setDataSource(ds);
    e->setDataField(QString::fromLatin1(coluna));
    e->setMinimumWidth(largura);
    e->setMaximumWidth(largura);
    e->setMaxLength(tamanho);
    e->setValidator(new MaiusculasValidator(e));
    return e;
}

} // namespace

void TCF_Titulo_Pagar_Detalhe_Modalidade::criaControlesTributo() {
    db::DataSource* ds = DS_Modalidade;
    for (const PaginaTributo& t : paginasTributo()) {
        QWidget* p = pagina(QString::fromLatin1(t.subpagina));
        const QString s = QString::fromLatin1(t.sufixo);
        auto* contribuinte = new ui::CxDBRadioGroup(p);
        contribuinte->setObjectName(QStringLiteral("rgTipoContribuinte") + s);
        contribuinte->setTitle(QStringLiteral("Tipo de Identificação do Contribuinte"));
        contribuinte->setItems(itensContribuinte());
        contribuinte->setValues(valoresContribuinte(t.cnpjUm));
        contribuinte->setColumns(2);
        contribuinte->setDataSource(ds);
        contribuinte->setDataField(QStringLiteral("TIPO_CONTRIBUINTE"));
        linhaPagina(p, QString(), {contribuinte});
        linhaPagina(
            p, QStringLiteral("Identificação Contribuinte"),
            {campoTributo(p, QStringLiteral("dbeIdContribuinte") + s, ds, "ID_CONTRIBUINTE", 180, 18)});
        linhaPagina(
            p, QStringLiteral("Nome Contribuinte"),
            {campoTributo(p, QStringLiteral("dbeNomeContribuinte") + s, ds, "NOME_CONTRIBUINTE", 400, 100)});
        linhaPagina(
            p, QStringLiteral("Código Receita (Tributo)"),
            {campoTributo(p, QStringLiteral("dbeCodReceita") + s, ds, "CODIGO_RECEITA_TRIBUTO", 80, 6),
             new ui::Label(QStringLiteral("Nº Referência (Tributo)"), p),
             campoTributo(p, QStringLiteral("dbeReferenciaTributo") + s, ds, "NUMERO_REFERENCIA_TRIBUTO", 200,
                          30)});
        linhaPagina(p, QStringLiteral("Exercício"),
                    {campoTributo(p, QStringLiteral("dbeExercicio") + s, ds, "EXERCICIO", 100, 8)});
        if (!t.codigoPagamento)
            continue;
        auto* painel = new ui::Panel(p);
        painel->setObjectName(QString::fromLatin1(t.painel ? t.painel : ""));
        auto* h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new ui::Label(QStringLiteral("Código Pagamento"), painel));
        auto* codigo = new ui::DBEdit(painel);
        codigo->setObjectName(QString::fromLatin1(t.codigoPagamento));
        codigo->setDataSource(ds);
        codigo->setDataField(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
        codigo->setMaximumWidth(80);
        h->addWidget(codigo);
        auto* botao = new ui::SpeedButton(QStringLiteral("..."), QStringLiteral("Pesquisa Código"), painel);
        botao->setObjectName(QString::fromLatin1(t.pesquisa));
        botao->setFocusPolicy(Qt::NoFocus);
        h->addWidget(botao);
        auto* descricao = new ui::DBText(painel);
        descricao->setDataSource(ds);
        descricao->setDataField(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
        h->addWidget(descricao, 1);
        linhaPagina(p, QString(), {painel});
    }

    // Unibanco: the GPS payment code and the document type from its list.
    {
        QWidget* p = pagina(QStringLiteral("TabTributoUnb"));
        const auto botao = [p](const char* nome, const QString& dica) {
            auto* b = new ui::SpeedButton(QStringLiteral("..."), dica, p);
            b->setObjectName(QString::fromLatin1(nome));
            b->setFocusPolicy(Qt::NoFocus);
            return b;
        };
        QBoxLayout* receita = nullptr;
        QLayout* g = p->layout();
        auto* codigo = findChild<ui::DBEdit*>(QStringLiteral("dbeCodReceitaUnb"));
        for (int i = 0; g && i < g->count() && !receita; ++i)
            if (auto* caixa = qobject_cast<QBoxLayout*>(g->itemAt(i)->layout());
                caixa && caixa->indexOf(codigo) >= 0)
                receita = caixa;
        receita->insertWidget(receita->indexOf(codigo) + 1,
                              botao("psqCodPagGPSUnb", QStringLiteral("Pesquisa Código GPS")));
        auto* painel = new ui::Panel(p);
        painel->setObjectName(QStringLiteral("pnlTipoDocumentoTribUnb"));
        auto* h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new ui::Label(QStringLiteral("Tipo Documento"), painel));
        auto* tipo = campoTributo(painel, QStringLiteral("dbeTipoDocUnb"), ds, "TIPO_DOCUMENTO", 40, 1);
        h->addWidget(tipo);
        h->addWidget(botao("psqTipoDocUnb", QStringLiteral("Pesquisa Tipo Documento")));
        h->addStretch(1);
        linhaPagina(p, QString(), {painel});
    }

    // "Pagamento de FGTS" on the slip pages of Banco do Brasil and Real and on
    // the collection pages of Sicoob, Sofisa and Banrisul.
    for (const auto& [sub, nome] : caixasFGTS()) {
        QWidget* p = pagina(QString::fromLatin1(sub));
        auto* caixa = new ui::CxDBCheckBox(p);
        caixa->setObjectName(QString::fromLatin1(nome));
        caixa->setText(QStringLiteral("Pagamento de FGTS"));
        caixa->setValueChecked(QStringLiteral("1"));
        caixa->setValueUnchecked(QStringLiteral("0"));
        caixa->setDataSource(ds);
        caixa->setDataField(QStringLiteral("PAGAMENTO_FGTS"));
        linhaPagina(p, QString(), {caixa});
    }
}
