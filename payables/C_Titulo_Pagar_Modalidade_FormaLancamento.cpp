#include "C_Titulo_Pagar_Detalhe_Modalidade.h"
#include "Modalidade_CodBarras.h"
#include "Modalidade_FormaLancamento.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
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
    criaConsultasBanco();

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

void TCF_Titulo_Pagar_Detalhe_Modalidade::criaConsultasBanco() {
    // The newer banks' lists, each filtered by the paying bank.
    struct Consulta {
        const char *query, *fonte, *colunas, *visao, *ordem;
    };
    const Consulta consultas[] = {
        {"Q_ModalidadePagFor", "DS_ModalidadePagFor",
         "modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao",
         "vorta_fin.v_descricao_modalidade_pagto", " ORDER BY descricao_modalidade"},
        {"Q_FinalidadeDocPagto", "DS_FinalidadeDocPagto",
         "finalidade_doc, descricao_finalidade_doc, codigo_banco", "vorta_fin.v_finalidade_doc_pagto", ""},
        {"Q_CompTipoServicoPagto", "DS_CompTipoServicoPagto",
         "comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco",
         "vorta_fin.v_comp_tipo_servico_pagto", ""},
        {"Q_FinalidadeTedPagto", "DS_FinalidadeTedPagto",
         "finalidade_ted, descricao_finalidade_ted, codigo_banco", "vorta_fin.v_finalidade_ted_pagto", ""},
    };
    for (const Consulta& c : consultas) {
        auto* q = new db::Query(this);
        q->setObjectName(QString::fromLatin1(c.query));
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->sql().setLines({QStringLiteral("SELECT ") + QString::fromLatin1(c.colunas),
                           QStringLiteral("  FROM ") + QString::fromLatin1(c.visao),
                           QStringLiteral(" WHERE codigo_banco = CAST(:codigo_banco AS numeric)") +
                               QString::fromLatin1(c.ordem)});
        auto* ds = new db::DataSource(q, this);
        ds->setObjectName(QString::fromLatin1(c.fonte));
    }
    const auto lista = [this](QWidget* pai, const char* nome, const char* campo, const char* fonte,
                              const char* chave, const char* mostra) {
        auto* l = new ui::DBLookupComboBox(pai);
        l->setObjectName(QString::fromLatin1(nome));
        l->setListSource(findChild<db::DataSource*>(QString::fromLatin1(fonte)));
        l->setKeyField(QString::fromLatin1(chave));
        l->setListField(QString::fromLatin1(mostra));
        l->setDataSource(DS_Modalidade);
        l->setDataField(QString::fromLatin1(campo));
        l->setMinimumWidth(320);
        return l;
    };
    // The form of payment above each newer bank's sub-pages.
    const std::pair<const char*, const char*> formas[] = {{"tabBanrisul", "cmbBanrisulModalidade"},
                                                          {"tabSafra", "cmbSafraModalidade"},
                                                          {"tabSofisa", "cmbSofisaModalidade"},
                                                          {"TbSSicoob", "DBLkC_ModalidadeSicoob"}};
    for (const auto& [pag, nome] : formas) {
        ui::TabSheet* p = pagina(QString::fromLatin1(pag));
        auto* linha_ = new QHBoxLayout;
        linha_->addWidget(new ui::Label(QStringLiteral("Forma de Lançamento"), p));
        linha_->addWidget(lista(p, nome, "MODALIDADE_PAGAMENTO", "DS_ModalidadePagFor",
                                "MODALIDADE_PAGAMENTO", "DESCRICAO_MODALIDADE"),
                          1);
        static_cast<QVBoxLayout*>(p->layout())->insertLayout(0, linha_);
    }
    // Purposes, service-type complements and TED purposes of the credit sub-pages.
    struct Finalidades {
        const char *pagina, *doc, *complemento, *ted;
    };
    const Finalidades finalidades[] = {
        {"tabBanrisulContaCorrente", "cmbBanrisulTipoPagamento", "cmbBanrisulComplementoTipoServico",
         "cmbBanrisulFinalidadeTed"},
        {"tabSofisaContaCorrente", "DBLookupComboBox1", "DBLookupComboBox2", "DBLookupComboBox3"},
        {"TbSCreditoCCSicoob", "DBLookupComboBox6", "DBLookupComboBox7", "DBLookupComboBox8"},
    };
    for (const Finalidades& f : finalidades) {
        ui::TabSheet* p = pagina(QString::fromLatin1(f.pagina));
        linhaPagina(p, QStringLiteral("Finalidade"),
                    {lista(p, f.doc, "FINALIDADE_DOC", "DS_FinalidadeDocPagto", "FINALIDADE_DOC",
                           "DESCRICAO_FINALIDADE_DOC")});
        linhaPagina(p, QStringLiteral("Compl. Tipo Serviço"),
                    {lista(p, f.complemento, "COMP_TIPO_SERVICO", "DS_CompTipoServicoPagto",
                           "COMP_TIPO_SERVICO", "DESCRICAO_COMP_TIPO_SERVICO")});
        linhaPagina(p, QStringLiteral("Finalidade TED"),
                    {lista(p, f.ted, "FINALIDADE_TED", "DS_FinalidadeTedPagto", "FINALIDADE_TED",
                           "DESCRICAO_FINALIDADE_TED")});
    }
}
