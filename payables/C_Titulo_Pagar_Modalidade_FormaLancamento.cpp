/*
 * Builds the controls that choose a form of payment and those that depend on it.
 * criaControlesFormaLancamento drives the work: fixed lists for the older banks, then the database
 * lists of criaConsultasBanco, then the panels, then Santander's observation. The order counts,
 * because later steps find earlier controls and data sources by name. Many steps build nothing new
 * but move rows already laid into panels, or rename their controls. The selectors and combos edit
 * the current row of DS_Modalidade, and several share a column such as FINALIDADE_DOC, so they
 * show and change the same value.
 */
#include "C_Titulo_Pagar_Detalhe_Modalidade.h"
#include "Modalidade_Bancos.h"
#include "Modalidade_CodBarras.h"
#include "Modalidade_FormaLancamento.h"
#include "modalidade/Montagem.h"
#include "modalidade/PaginaSantander.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

// A lookup combo on a column of the row, listing one of the banks' lists.
ui::DBLookupComboBox* consulta(QWidget* pai, const char* nome, db::DataSource* ds, const char* campo,
                               db::DataSource* fonte, const char* chave, const char* mostra) {
    // Two sources meet here: fonte supplies the list, while ds holds the row being edited. The
    // value of chave from the chosen entry goes into campo, and mostra is the column the user
    // sees.
    auto* l = new ui::DBLookupComboBox(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setListSource(fonte);
    l->setKeyField(QString::fromLatin1(chave));
    l->setListField(QString::fromLatin1(mostra));
    l->setDataSource(ds);
    l->setDataField(QString::fromLatin1(campo));
    l->setMinimumWidth(320);
    return l;
}

using Itens = std::vector<std::pair<const char*, const char*>>;

// A radio group on a column of the row: its items' captions and values.
ui::DBButtonGroupBox* seletor(QWidget* pai, const char* nome, const char* titulo, db::DataSource* ds,
                              const char* campo, const Itens& itens, int colunas) {
    auto* r = new ui::CxDBRadioGroup(pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->setTitle(QString::fromUtf8(titulo));
    // The two lists run in parallel: the caption at one position stands for the value at the same
    // position, so they must be filled together. For {"TED", "018"} the user sees TED and the row
    // gets 018.
    QStringList textos, valores;
    for (const auto& [texto, valor] : itens) {
        textos << QString::fromUtf8(texto);
        valores << QString::fromLatin1(valor);
    }
    r->setItems(textos);
    r->setValues(valores);
    r->setColumns(colunas);
    r->setDataSource(ds);
    r->setDataField(QString::fromLatin1(campo));
    return r;
}

// Puts the given controls in a borderless panel, in the order of the list. Without controls it
// adds no stretch, because painelDaLinha fills the empty layout itself and closes it with its own.
ui::Panel* painel(QWidget* pai, const QString& nome, const QList<QWidget*>& controles = {}) {
    auto* p = new ui::Panel(pai);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::NoFrame);
    auto* h = new QHBoxLayout(p);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : controles) {
        // A new parent makes Qt drop the control from the layout it was in. Callers that need its
        // old position must read it before calling painel.
        c->setParent(p);
        h->addWidget(c);
    }
    if (!controles.isEmpty())
        h->addStretch(1);
    return p;
}

ui::Label* rotulo(QWidget* pai, const char* nome, const char* texto) {
    auto* l = new ui::Label(QString::fromUtf8(texto), pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// The widest caption of a page's first column, so a row made a panel keeps
// its controls in line with the others.
int larguraRotulos(QGridLayout* g) {
    // With captions 80, 120 and 95 pixels wide the result is 120. Callers measure before they move
    // a caption, since one that has left the grid no longer counts, and give the result to the
    // moved captions as their minimum width.
    int largura = 0;
    for (int r = 0; r < g->rowCount(); ++r)
        if (QLayoutItem* it = g->itemAtPosition(r, 0); it && it->widget())
            largura = std::max(largura, it->widget()->sizeHint().width());
    return largura;
}

// The row of a page that holds `membro` becomes a panel: its caption (named
// `nomeRotulo` when given) and its controls, so a rule can hide them together.
ui::Panel* painelDaLinha(QWidget* pagina, QWidget* membro, const QString& nome,
                         const QString& nomeRotulo = {}) {
    auto* g = qobject_cast<QGridLayout*>(pagina->layout());
    for (int i = 0; g && i < g->count(); ++i) {
        // Just the rows laid as box layouts directly in the grid can match. When none holds the
        // control, the page is left as it was and the result is null.
        auto* caixa = qobject_cast<QBoxLayout*>(g->itemAt(i)->layout());
        if (!caixa || caixa->indexOf(membro) < 0)
            continue;
        int linha_ = 0, coluna = 0, linhas = 0, colunas = 0;
        g->getItemPosition(i, &linha_, &coluna, &linhas, &colunas);
        // Taken while the row's own caption is still in the grid, so that it is measured too.
        const int largura = larguraRotulos(g);
        ui::Panel* p = painel(pagina, nome);
        auto* h = static_cast<QHBoxLayout*>(p->layout());
        // A row without a caption is accepted: its panel then starts with the first control.
        if (QLayoutItem* it = g->itemAtPosition(linha_, 0); it && it->widget()) {
            QWidget* r = it->widget();
            g->removeWidget(r);
            r->setParent(p);
            r->setMinimumWidth(largura);
            if (!nomeRotulo.isEmpty())
                r->setObjectName(nomeRotulo);
            h->addWidget(r);
        }
        // takeAt hands over the layout item, which must be deleted here; the widget it wraps
        // belongs to its parent and lives on in the panel. Old stretches go with their items, and
        // one new stretch closes the row.
        while (QLayoutItem* it = caixa->takeAt(0)) {
            if (QWidget* w = it->widget()) {
                w->setParent(p);
                h->addWidget(w);
            }
            delete it;
        }
        h->addStretch(1);
        // removeItem detaches the box without deleting it, so it is deleted here, empty by now.
        // The grid's item positions have changed after this, which is why the function returns
        // instead of going on with the loop.
        g->removeItem(caixa);
        delete caixa;
        // The panel takes the old row's place across both columns, since it now holds the caption
        // as well.
        g->addWidget(p, linha_, 0, 1, 2);
        return p;
    }
    return nullptr;
}

// The rows of a page that hold `membros` move, captions and all, into one
// panel in the place of the first of them.
ui::Panel* agrupaLinhas(QWidget* pagina, const QList<QWidget*>& membros, const QString& nome) {
    // The page must already have a grid with at least one of the members in a row of it, because
    // the first row found decides where the panel goes.
    auto* g = static_cast<QGridLayout*>(pagina->layout());
    const int largura = larguraRotulos(g);
    auto* p = new ui::Panel(pagina);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::NoFrame);
    auto* pg = new QGridLayout(p);
    pg->setContentsMargins(0, 0, 0, 0);
    pg->setColumnStretch(1, 1);
    // Members found in page rows 2, 4 and 5 become rows 0, 1 and 2 of the panel, and the panel
    // goes in page row 2. The order inside the panel is that of membros, not that of the page.
    int primeira = -1;
    int n = 0;
    for (QWidget* m : membros)
        for (int i = 0; i < g->count(); ++i) {
            // A member that shares a row with an earlier one is no longer found, because that row
            // has already left the page's grid. It moved along with the first, so nothing is added
            // twice.
            auto* caixa = qobject_cast<QBoxLayout*>(g->itemAt(i)->layout());
            if (!caixa || caixa->indexOf(m) < 0)
                continue;
            int linha_ = 0, coluna = 0, linhas = 0, colunas = 0;
            g->getItemPosition(i, &linha_, &coluna, &linhas, &colunas);
            if (primeira < 0)
                primeira = linha_;
            if (QLayoutItem* it = g->itemAtPosition(linha_, 0); it && it->widget()) {
                QWidget* r = it->widget();
                g->removeWidget(r);
                r->setParent(p);
                r->setMinimumWidth(largura);
                pg->addWidget(r, n, 0);
            }
            g->removeItem(caixa);
            // Qt refuses to add a layout that still has a parent. Once added, the box brings its
            // widgets under the panel, so they need no new parent one by one as in painelDaLinha.
            caixa->setParent(nullptr);
            pg->addLayout(caixa, n, 1);
            ++n;
            // Removing the row shifted the grid's item positions, so the search for the next
            // member starts again from the beginning.
            break;
        }
    g->addWidget(p, primeira, 0, 1, 2);
    g->setColumnMinimumWidth(0, largura); // the page's other rows stay in line with the panel's
    return p;
}

// The caption label just before a control in its row.
QWidget* anterior(QWidget* w) {
    // The control must still be in a row of its page. One that comes first in its row, or that
    // already sits in a panel's own row, gives null, so callers ask for the caption before they
    // regroup the row.
    QWidget* pagina = w->parentWidget();
    QLayout* g = pagina ? pagina->layout() : nullptr;
    for (int i = 0; g && i < g->count(); ++i)
        if (auto* caixa = qobject_cast<QBoxLayout*>(g->itemAt(i)->layout()); caixa && caixa->indexOf(w) > 0)
            return caixa->itemAt(caixa->indexOf(w) - 1)->widget();
    return nullptr;
}

// Service types of the credit forms (Itaú's and Santander's list).
const Itens servicos = {{"Dividendos", "10"},
                        {"Debêntures ", "15"},
                        {"Fornecedores", "20"},
                        {"Tributos", "22"},
                        {"Salários", "30"},
                        {"Fundos De Investimentos", "40"},
                        {"Sinistros De Seguros", "50"},
                        {"Despesas Viajante Em Trânsito", "60"},
                        {"Representantes Autorizados", "80"},
                        {"Benefícios", "90"},
                        {"Diversos", "98"}};
// The order matters beyond the display: criaPaineisPix takes the first seven entries as the PIX
// purposes, so an entry added or moved before 08 changes that list too. The codes are not
// continuous: 13 is followed by 16.
const Itens servicosBradesco = {{" Crédito em Conta", "01"},
                                {"Pagamento de Aluguel/Condomínio", "02"},
                                {"Pagamento de Duplicata/Títulos", "03"},
                                {"Pagamento de Dividendos", "04"},
                                {"Pagamento de Mensalidade Escolar", "05"},
                                {"Pagamento de Salários", "06"},
                                {"Pagamento a Fornecedores", "07"},
                                {"Operações de Câmbios/Fundos/Bolsa de Valores", "08"},
                                {"Repasse de Arrecadação/Pagamento de Tributos", "09"},
                                {"Transferência Internacional em Real", "10"},
                                {"DOC para Poupança", "11"},
                                {"DOC para Depósito Judicial", "12"},
                                {"Outros", "13"},
                                {"Pagamento de bolsa auxílio", "16"},
                                {"Remuneração à cooperado", "17"},
                                {"Pagamento de honorários", "18"},
                                {"Pagamento de prebenda (Remuneração a padres e sacerdotes)", "19"}};
// The slip pages offer three of the codes in servicos, with Tributos last.
const Itens servicosDup = {
    {"Pagamento Fornecedores", "20"}, {"Pagamentos Diversos", "98"}, {"Tributos", "22"}};
// Shared by the Banco do Brasil, Sofisa and Sicoob credit pages. Unibanco, Safra and Santander
// have lists of their own because their codes or choices differ.
const Itens camaraDocTed = {{"DOC", "700"}, {"TED", "018"}};
// These values have two digits, while Santander's selector writes 1 and 2 to the same TIPO_CONTA
// column, so the two lists are not interchangeable.
const Itens tiposConta = {{"Conta Corrente", "01"}, {"Conta Pagamento", "02"}, {"Conta Poupança", "03"}};

} // namespace

void TCF_Titulo_Pagar_Detalhe_Modalidade::criaControlesFormaLancamento() {
    // The combo above each older bank's sub-pages, on the row's description;
    // a page that lays it itself gets its list.
    for (const BancoModalidade& b : bancosModalidade()) {
        // Banks without a fixed list are passed over here; criaConsultasBanco gives the newer
        // banks a combo filled from the database.
        if (!b.itens)
            continue;
        ui::TabSheet* p = pagina(b.nome());
        QStringList textos;
        for (const formalancamento::ItemForma& i : formalancamento::itens(*b.itens))
            textos << QString::fromUtf8(i.texto);
        const QString nome = QString::fromLatin1(b.formaLancamento);
        // A page that made its own combo keeps its place and binding and receives just the list.
        // Either way the bank page's FormaLancamento points to the combo that is in use.
        if (auto* proprio = p->findChild<ui::DBComboBox*>(nome)) {
            proprio->setItems(textos);
            bancoDe(p)->FormaLancamento = proprio;
            continue;
        }
        auto* combo = new ui::DBComboBox(p);
        combo->setObjectName(nome);
        combo->setDataSource(DS_Modalidade);
        // The combo is bound to the description and not to a code, so the texts of the list have
        // to agree with the descriptions held in the rows.
        combo->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
        combo->setItems(textos);
        combo->setMinimumWidth(420);
        bancoDe(p)->FormaLancamento = combo;
        auto* linha_ = new QHBoxLayout;
        linha_->addWidget(new ui::Label(QStringLiteral("Forma de Lançamento"), p));
        linha_->addWidget(combo, 1);
        // Position 0 puts the combo above what the page already holds. The page's layout must be a
        // vertical box, as the cast does not check it.
        static_cast<QVBoxLayout*>(p->layout())->insertLayout(0, linha_);
    }
    // The lists come first: criaPaineisTributoNovos finds DS_FinalidadeDocPagto by name and binds
    // its combos to it.
    criaConsultasBanco();
    criaPaineisFormaLancamento();

    // Santander: the title's electronic-payment observation, read-only.
    ui::TabSheet* credito = TabSantander->TabCreditoCCSantander;
    // The caption and the text share a panel so that one call can show or hide both.
    auto* observacao = new ui::Panel(credito);
    observacao->setObjectName(QStringLiteral("pnlObservacao"));
    observacao->setFrameShape(QFrame::NoFrame);
    auto* lo = new QHBoxLayout(observacao);
    lo->setContentsMargins(0, 0, 0, 0);
    lo->addWidget(new ui::Label(QStringLiteral("Observação"), observacao));
    auto* texto = new ui::DBText(observacao);
    texto->setObjectName(QStringLiteral("dbtObservacaoPagfor"));
    // This text reads the title's row, unlike the controls around it, which work on the
    // modality's.
    texto->setDataSource(DS_Titulo);
    texto->setDataField(QStringLiteral("OBSERVACAO_PAGFOR"));
    lo->addWidget(texto, 1);
    linhaPagina(credito, QString(), {observacao});
}

void TCF_Titulo_Pagar_Detalhe_Modalidade::criaConsultasBanco() {
    // The newer banks' lists, each filtered by the paying bank.
    struct Consulta {
        // query and fonte are the object names of the query and its data source; the other three
        // are pieces of the SQL text.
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
        // For Q_FinalidadeTedPagto this gives a select of the three columns from
        // vorta_fin.v_finalidade_ted_pagto for one codigo_banco. The bank is a parameter, cast so
        // that a value bound as text still compares as a number. It needs a value before the query
        // is opened, and nothing here opens it. ordem begins with a space because it is joined to
        // the end of the condition.
        q->sql().setLines({QStringLiteral("SELECT ") + QString::fromLatin1(c.colunas),
                           QStringLiteral("  FROM ") + QString::fromLatin1(c.visao),
                           QStringLiteral(" WHERE codigo_banco = CAST(:codigo_banco AS numeric)") +
                               QString::fromLatin1(c.ordem)});
        // Keeping the four queries together lets a change of paying bank be applied to them in one
        // loop.
        ConsultasBanco.push_back(q);
        auto* ds = new db::DataSource(q, this);
        ds->setObjectName(QString::fromLatin1(c.fonte));
    }
    // Finds the list's data source by its name, so it works just after the loop above has created
    // and named them.
    const auto lista = [this](QWidget* pai, const char* nome, const char* campo, const char* fonte,
                              const char* chave, const char* mostra) {
        return consulta(pai, nome, DS_Modalidade, campo,
                        findChild<db::DataSource*>(QString::fromLatin1(fonte)), chave, mostra);
    };
    // The form of payment above each newer bank's sub-pages.
    for (const BancoModalidade& b : bancosModalidade()) {
        // A newer bank whose table row names no combo gets none.
        if (!b.novo || !b.formaLancamento)
            continue;
        ui::TabSheet* p = pagina(b.nome());
        auto* linha_ = new QHBoxLayout;
        linha_->addWidget(new ui::Label(QStringLiteral("Forma de Lançamento"), p));
        ui::DBLookupComboBox* combo =
            lista(p, b.formaLancamento, "MODALIDADE_PAGAMENTO", "DS_ModalidadePagFor", "MODALIDADE_PAGAMENTO",
                  "DESCRICAO_MODALIDADE");
        // The newer banks store the code in MODALIDADE_PAGAMENTO, where the older banks' combos
        // work on the description. That is why the bank page keeps them in two separate members.
        bancoDe(p)->ModalidadePagamento = combo;
        linha_->addWidget(combo, 1);
        static_cast<QVBoxLayout*>(p->layout())->insertLayout(0, linha_);
    }
    // Purposes, service-type complements and TED purposes of the credit sub-pages.
    for (const BancoModalidade& b : bancosModalidade()) {
        // Banks without a set of purposes in the table get none of these three rows.
        if (!b.finalidades)
            continue;
        const FinalidadesCredito& f = *b.finalidades;
        ui::TabSheet* p = pagina(QString::fromLatin1(f.subpagina));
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

void TCF_Titulo_Pagar_Detalhe_Modalidade::criaPaineisFormaLancamento() {
    // These builders are meant to run once per dialog. Some look a control up by its first name
    // and then rename it, as with dbeReferenciaTributoSofisa, so a second run would not find it
    // again.
    criaPaineisCreditoAntigos();
    criaPaineisTributoAntigos();
    criaPaineisTributoNovos();
    criaPaineisFavorecidoNovos();
    criaPaineisCreditoNovos();
    criaPaineisPix();
}

// The older banks' credit and slip pages: clearing houses, service types,
// the payee name's width and Citibank's branch.
void TCF_Titulo_Pagar_Detalhe_Modalidade::criaPaineisCreditoAntigos() {
    db::DataSource* ds = DS_Modalidade;
    // The two helpers differ on a missing name: p goes through pagina, which reports it as a fault
    // when the dialog is created, while c just returns null.
    const auto p = [this](const char* nome) { return pagina(QString::fromLatin1(nome)); };
    const auto c = [this](const char* nome) { return findChild<QWidget*>(QString::fromLatin1(nome)); };
    // Banco do Brasil: clearing house and service type of the credit forms;
    // the service type of the slips.
    {
        ui::TabSheet* cc = p("TabCreditoCCBB");
        TabBrasil->rgCamaraCompensacaoBB = seletor(cc, "rgCamaraCompensacaoBB", "Câmara de Compensação", ds,
                                                   "CODIGO_COMPENSACAO", camaraDocTed, 2);
        linhaPagina(cc, QString(), {TabBrasil->rgCamaraCompensacaoBB});
        // With a single service there is one item. The group's own title stays empty because the
        // label in the same panel already serves as caption, and both can be hidden together.
        TabBrasil->rgTipoServicoBB =
            seletor(cc, "rgTipoServicoBB", "", ds, "FINALIDADE_DOC", {{"Pagamento Fornecedor", "20"}}, 1);
        linhaPagina(cc, QString(),
                    {painel(cc, QStringLiteral("pnlTipoServPagBB"),
                            {rotulo(cc, "lblTipoServPagBB", "Tipo do Serviço / Tipo do Pagamento"),
                             TabBrasil->rgTipoServicoBB})});
    }
    for (const auto& [sub, nome] : {std::pair{"TabDupBancariaBB", "rgTipoServicoDupBB"},
                                    std::pair{"TabDupBancariaReal", "rgTipoServicoDupReal"},
                                    std::pair{"TabDupBancariaItau", "rgTipoServicoDupItau"},
                                    std::pair{"TabDupBancariaBradesco", "rgTipoServicoDupBradesco"}}) {
        // One list serves the four banks. The groups write the same FINALIDADE_DOC column but have
        // their own names, so each can be found on its own.
        ui::TabSheet* dup = p(sub);
        linhaPagina(dup, QString(),
                    {seletor(dup, nome, "Tipo do Serviço", ds, "FINALIDADE_DOC", servicosDup, 3)});
    }

    // Unibanco: clearing house and service type.
    {
        ui::TabSheet* cc = p("TabCreditoCCUnb");
        // Unibanco's codes are its own: DOC is 5 here and 700 in the shared list, so camaraDocTed
        // cannot be used.
        linhaPagina(cc, QString(),
                    {seletor(cc, "rgCamaraCompensacaoUnb", "Câmara de Compensação", ds, "CODIGO_COMPENSACAO",
                             {{"DOC", "5"}, {"TED", "7"}, {"TED Especial", "8"}}, 3)});
        linhaPagina(cc, QString(),
                    {seletor(cc, "rgTipoServicoUnb", "Tipo do Serviço", ds, "FINALIDADE_DOC",
                             {{"Pagamento Salários", "1"},
                              {"Pagamento de Fornecedores", "2"},
                              {"Pagamento de Terceiros", "3"},
                              {"Seviços", "4"},
                              {"Ordem de Pagamento", "7"},
                              {"Cheque Administrativo", "8"}},
                             3)});
    }

    // Itaú and Bradesco CNAB 240: the service type of the credit forms.
    linhaPagina(p("TabCreditoCCItau"), QString(),
                {seletor(p("TabCreditoCCItau"), "rgTipoServicoItau", "Tipo do Serviço", ds, "FINALIDADE_DOC",
                         servicos, 4)});
    linhaPagina(p("TabCreditoCCBradesco"), QString(),
                {seletor(p("TabCreditoCCBradesco"), "rgTipoServicoBradesco", "Tipo do Serviço", ds,
                         "FINALIDADE_DOC", servicosBradesco, 3)});

    // Santander: account type and clearing house of the transfers, and the
    // service type of every credit form.
    {
        ui::TabSheet* cc = p("TabCreditoCCSantander");
        // The account type and the clearing house sit side by side in one row, each in its own
        // panel, so one can be hidden while the other stays.
        linhaPagina(cc, QString(),
                    {painel(cc, QStringLiteral("pnlTipoContaSantander"),
                            {seletor(cc, "rgTipoContaSantander", "Tipo de Conta", ds, "TIPO_CONTA",
                                     {{"Conta Corrente", "1"}, {"Conta Poupança", "2"}}, 2)}),
                     painel(cc, QStringLiteral("pnlCamaraCompensacaoSantander"),
                            {seletor(cc, "rgCamaraCompensacaoSantander", "Câmara de Compensação", ds,
                                     "CODIGO_COMPENSACAO",
                                     {{"Santander", "000"}, {"DOC", "700"}, {"TED", "018"}}, 3)})});
        linhaPagina(cc, QString(),
                    {painel(cc, QStringLiteral("pnlTipoServicoSantander"),
                            {seletor(cc, "rgTipoServicoSantander", "Tipo do Serviço", ds, "FINALIDADE_DOC",
                                     servicos, 4)})});
    }

    // The payee names of HSBC and of Bradesco's other layouts.
    TabHSBC->DBEdit4->setMinimumWidth(320);
    TabBradesco->DBEdit32->setMinimumWidth(320);

    // Citibank: the branch, only for the administrative cheque.
    painelDaLinha(p("TabCreditoCCCtb"), c("dbeFilialCitiBank"), QStringLiteral("pnlFilialCCCtb"));
}

// The older banks' tax pages: the period and the reference in panels, and
// the contributor's data grouped.
void TCF_Titulo_Pagar_Detalhe_Modalidade::criaPaineisTributoAntigos() {
    const auto c = [this](const char* nome) { return findChild<QWidget*>(QString::fromLatin1(nome)); };
    for (const char* s : {"BB", "Real", "Unb", "Itau", "Santander", "Bradesco"}) {
        const QString sufixo = QString::fromLatin1(s);
        // Real's page has four names without the suffix: the year's panel and caption, and the
        // reference's edit and caption. BB gets pnlDataExercicioBB where Real gets
        // pnlDataExercicio; its other panels keep the suffix.
        const bool real = sufixo == u"Real";
        QWidget* exercicio = c(("dbeExercicio" + sufixo).toLatin1().constData());
        // The page must be read before painelDaLinha runs. Afterwards the edit's parent is the new
        // panel, and the page could no longer be reached this way.
        QWidget* tributo = exercicio->parentWidget();
        painelDaLinha(tributo, exercicio,
                      real ? QStringLiteral("pnlDataExercicio") : QStringLiteral("pnlDataExercicio") + sufixo,
                      real ? QStringLiteral("lblExercicio") : QStringLiteral("lblExercicio") + sufixo);
        auto* referencia = findChild<QWidget*>(QStringLiteral("dbeReferenciaTributo") + sufixo);
        // The caption is found by its place just before the edit, so it has to be taken while both
        // are still in the page's row.
        QWidget* legenda = anterior(referencia);
        if (real)
            referencia->setObjectName(QStringLiteral("dbeReferenciaTributo"));
        legenda->setObjectName(real ? QStringLiteral("lblReferenciaTributo")
                                    : QStringLiteral("lblReferenciaTributo") + sufixo);
        if (sufixo != u"Unb") { // Unibanco's reference is its edit alone
            QBoxLayout* caixa = nullptr;
            QLayout* g = tributo->layout();
            // Searches for the row that holds the reference, as the new panel must take its place
            // inside that row and not become a row of its own.
            for (int i = 0; g && i < g->count() && !caixa; ++i)
                if (auto* b = qobject_cast<QBoxLayout*>(g->itemAt(i)->layout());
                    b && b->indexOf(referencia) >= 0)
                    caixa = b;
            // Read before painel takes the caption out of the row. In a row of code, caption,
            // reference and stretch the caption is at 1, and the panel with both goes in at 1,
            // between the code and the stretch.
            const int onde = caixa->indexOf(legenda);
            caixa->insertWidget(onde, painel(tributo,
                                             sufixo == u"BB" ? QStringLiteral("Panel5")
                                                             : QStringLiteral("pnlNumReferencia") + sufixo,
                                             {legenda, referencia}));
        }
        // The contributor, its identification, name, revenue code and reference.
        QList<QWidget*> dados;
        for (const char* base :
             {"rgTipoContribuinte", "dbeIdContribuinte", "dbeNomeContribuinte", "dbeCodReceita"})
            dados << c((QString::fromLatin1(base) + sufixo).toLatin1().constData());
        // Grouping comes last because it takes rows out of the page's grid, where the steps above
        // look for them. What shares a row with one of these controls moves along with it.
        agrupaLinhas(tributo, dados,
                     sufixo == u"Bradesco" ? QStringLiteral("Panel21")
                                           : QStringLiteral("pnlDadosTributo") + sufixo);
    }
    // Unibanco's reference is typed only for the forms that have one.
    for (const char* nome : {"lblReferenciaTributoUnb", "dbeReferenciaTributoUnb"})
        c(nome)->setEnabled(false);
}

void TCF_Titulo_Pagar_Detalhe_Modalidade::criaPaineisTributoNovos() {
    db::DataSource* ds = DS_Modalidade;
    const auto p = [this](const char* nome) { return pagina(QString::fromLatin1(nome)); };
    const auto c = [this](const char* nome) { return findChild<QWidget*>(QString::fromLatin1(nome)); };
    // Tax pages of the newer banks: the names their display routines use.
    struct Novo {
        // referencia and exercicio are final names, given to edits first found under the common
        // prefix and the suffix. codigo is different: the edit already bears that name and is
        // looked up by it.
        const char *sufixo, *lblReferencia, *referencia, *lblCodigo, *codigo, *descricao, *lblExercicio,
            *exercicio, *servico;
    };
    const Novo novos[] = {
        {"Banrisul", "lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia",
         "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento",
         "LblExercicioBanrisul", "edtExercicioBanrisul", "cmBanrisulTributoTipoPagamento"},
        {"Sofisa", "lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia",
         "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento",
         "LblExercicioSofisa", "edtExercicioSofisa", "DBLookupComboBox10"},
        {"Sicoob", "Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob", "DBText25",
         "LblExercicioSicoob", "DBEditExercicioSicoob", "DBLookupComboBox5"},
    };
    // Made by criaConsultasBanco, which has to run first. The combos below, on both kinds of tax
    // page, share this one list.
    auto* finalidades = findChild<db::DataSource*>(QStringLiteral("DS_FinalidadeDocPagto"));
    for (const Novo& n : novos) {
        const QString s = QString::fromLatin1(n.sufixo);
        QWidget* referencia = findChild<QWidget*>(QStringLiteral("dbeReferenciaTributo") + s);
        anterior(referencia)->setObjectName(QString::fromLatin1(n.lblReferencia));
        // For Sicoob, dbeReferenciaTributoSicoob becomes DBEdit189 and the label before it
        // Label310. From here on the first name finds nothing.
        referencia->setObjectName(QString::fromLatin1(n.referencia));
        QWidget* codigo = c(n.codigo);
        // The names go to the label and the bound text beside the code, among the direct children
        // of its parent. That parent should hold one of each, since a second label would get the
        // same name.
        for (QObject* o : codigo->parentWidget()->children()) {
            if (auto* d = qobject_cast<ui::DBText*>(o))
                d->setObjectName(QString::fromLatin1(n.descricao));
            else if (auto* l = qobject_cast<ui::Label*>(o))
                l->setObjectName(QString::fromLatin1(n.lblCodigo));
        }
        QWidget* exercicio = findChild<QWidget*>(QStringLiteral("dbeExercicio") + s);
        QWidget* tributo = exercicio->parentWidget();
        auto* g = static_cast<QGridLayout*>(tributo->layout());
        // Finds the year's row and names the caption in its first column. Unlike on the older
        // banks' pages, the row stays in the grid and gets no panel.
        for (int i = 0; i < g->count(); ++i)
            if (auto* b = qobject_cast<QBoxLayout*>(g->itemAt(i)->layout());
                b && b->indexOf(exercicio) >= 0) {
                int r = 0, col = 0, rs = 0, cs = 0;
                g->getItemPosition(i, &r, &col, &rs, &cs);
                if (QLayoutItem* it = g->itemAtPosition(r, 0); it && it->widget())
                    it->widget()->setObjectName(QString::fromLatin1(n.lblExercicio));
                break;
            }
        exercicio->setObjectName(QString::fromLatin1(n.exercicio));
        // The purpose's code is both the key of the list and the value written to the row; the
        // user sees its description.
        linhaPagina(tributo, QStringLiteral("Tipo Serviço / Tipo do Pagamento"),
                    {consulta(tributo, n.servico, ds, "FINALIDADE_DOC", finalidades, "FINALIDADE_DOC",
                              "DESCRICAO_FINALIDADE_DOC")});
    }
    // The service type of the newer banks' bills and taxes with bar code.
    for (const auto& [sub, nome] :
         {std::pair{"tabBanrisulContasTributosComCodigoBarras", "ckb_Banrisul_tipo_do_pagamento"},
          std::pair{"tabSofisaContasTributosComCodigoBarras", "DBLookupComboBox9"},
          std::pair{"TbSContasTributosComCodigoBarrasSicoob", "DBLookupComboBox4"}}) {
        // The same choice as on the tax pages above, on the same column, so a row keeps one
        // service type whichever page shows it.
        ui::TabSheet* t = p(sub);
        linhaPagina(t, QStringLiteral("Tipo Serviço / Tipo do Pagamento"),
                    {consulta(t, nome, ds, "FINALIDADE_DOC", finalidades, "FINALIDADE_DOC",
                              "DESCRICAO_FINALIDADE_DOC")});
    }
}

void TCF_Titulo_Pagar_Detalhe_Modalidade::criaPaineisFavorecidoNovos() {
    db::DataSource* ds = DS_Modalidade;
    const auto p = [this](const char* nome) { return pagina(QString::fromLatin1(nome)); };
    const auto c = [this](const char* nome) { return findChild<QWidget*>(QString::fromLatin1(nome)); };
    // The newer banks' payee panels sit above the sub-pages: every form shows
    // them but the taxes.
    const auto pessoa = [&](QWidget* pai, const char* nome) {
        return seletor(pai, nome, "", ds, "TIPO_PESSOA_FAVORECIDO", {{"Física", "F"}, {"Jurídica", "J"}}, 2);
    };
    for (const BancoModalidade& b : bancosModalidade()) {
        // Just the banks with a payee line in the table have their name row moved up.
        if (!b.linhaFavorecido)
            continue;
        const LinhaFavorecido& f = *b.linhaFavorecido;
        QWidget* nome = c(f.nome);
        // Read before the row becomes a panel, as the name's parent changes then. The credit page
        // is still needed to take the panel out of its grid.
        QWidget* credito = nome->parentWidget();
        ui::Panel* pf = painelDaLinha(credito, nome, QString::fromLatin1(f.painel));
        // painelDaLinha has put the panel in the credit page's grid, in the name's old row. It is
        // taken out there and given to the bank page, so it stays in view when another sub-page is
        // chosen.
        static_cast<QGridLayout*>(credito->layout())->removeWidget(pf);
        ui::TabSheet* banco = p(b.pagina);
        pf->setParent(banco);
        nome->setMinimumWidth(320);
        auto* h = static_cast<QHBoxLayout*>(pf->layout());
        delete h->takeAt(h->count() - 1); // the stretch goes after the document
        QWidget* tipo = pessoa(pf, f.pessoa);
        QWidget* documento = montagem::edit(pf, f.documento, ds, "CNPJ_CPF_FAVORECIDO", 160);
        // Where the table names a panel for them, the person type and the document can be hidden
        // apart from the name. Otherwise they join the name's row directly.
        if (f.dados)
            h->addWidget(painel(pf, QString::fromLatin1(f.dados), {tipo, documento}));
        else {
            h->addWidget(tipo);
            h->addWidget(documento);
        }
        h->addStretch(1);
        // Position 1 is right below the form-of-payment combo, which criaConsultasBanco put at 0,
        // and above the sub-pages. Without that combo in place first, the payee would land under
        // the sub-pages.
        static_cast<QVBoxLayout*>(banco->layout())->insertWidget(1, pf);
    }
}

void TCF_Titulo_Pagar_Detalhe_Modalidade::criaPaineisCreditoNovos() {
    db::DataSource* ds = DS_Modalidade;
    const auto p = [this](const char* nome) { return pagina(QString::fromLatin1(nome)); };
    // The newer banks' credit pages: payee account and clearing house.
    for (const auto& [sub, prefixo] :
         {std::pair{"tabSafraContaCorrente", "edtSafra"}, std::pair{"tabSofisaContaCorrente", "edtSofisa"},
          std::pair{"TbSCreditoCCSicoob", "edtSicoob"}}) {
        montagem::linhaConta(p(sub), ds, QByteArray(prefixo));
    }
    {
        ui::TabSheet* cc = p("tabSafraContaCorrente");
        // Safra numbers the clearing houses 01 and 02 and adds credit in account as a third
        // choice. The panel allows the group to be hidden as a whole.
        linhaPagina(cc, QString(),
                    {painel(cc, QStringLiteral("pnlSafraCamaraCompensacao"),
                            {seletor(cc, "rgpSafraCamaraCompensacao", "Câmara de Compensação", ds,
                                     "CODIGO_COMPENSACAO",
                                     {{"DOC", "01"}, {"TED", "02"}, {"Crédito em Conta", "03"}}, 3)})});
    }
    linhaPagina(p("tabSofisaContaCorrente"), QString(),
                {seletor(p("tabSofisaContaCorrente"), "rgpSofisaCamaraCompensacao", "Câmara de Compensação",
                         ds, "CODIGO_COMPENSACAO", camaraDocTed, 2)});
    linhaPagina(p("TbSCreditoCCSicoob"), QString(),
                {seletor(p("TbSCreditoCCSicoob"), "cxDBRadioGroup28", "Câmara de Compensação", ds,
                         "CODIGO_COMPENSACAO", camaraDocTed, 2)});

    // Safra: the document type and occurrence of the payment file, on both pages.
    const Itens documentos = {{"Nota Fiscal", "NF"}, {"Fatura", "FAT"}, {"Duplicata", "DUP"},
                              {"Contrato", "CTR"},   {"Recibo", "REC"}, {"Outros", "OUT"}};
    // These values go to INDICATIVO_FORMA_PAGAMENTO, although the group's title speaks of the
    // occurrence.
    const Itens ocorrencias = {{"Inclusão", "01"}, {"Alteração", "02"}, {"Exclusão", "03"}};
    for (const auto& [sub, tipo, ocorrencia] :
         {std::tuple{"tabSafraContaCorrente", "rgSafraTipoDocumento", "rgSafraCodigoOcorrencia"},
          std::tuple{"tabSafraTitulo", "rgSafraTipoDocumentoTT", "rgSafraCodigoOcorrenciaTT"}}) {
        // Both pages edit the same two columns of the row, so a document type chosen on one shows
        // on the other. The names ending in TT keep the slip page's groups apart from those of the
        // credit page.
        ui::TabSheet* t = p(sub);
        linhaPagina(t, QString(),
                    {seletor(t, tipo, "Tipo de Documento", ds, "TIPO_DOCUMENTO", documentos, 3),
                     seletor(t, ocorrencia, "Ocorrência", ds, "INDICATIVO_FORMA_PAGAMENTO", ocorrencias, 1)});
    }
}

void TCF_Titulo_Pagar_Detalhe_Modalidade::criaPaineisPix() {
    db::DataSource* ds = DS_Modalidade;
    const auto p = [this](const char* nome) { return pagina(QString::fromLatin1(nome)); };
    // PIX purposes and the Banrisul PIX account type.
    const Itens pagamentosPix(servicosBradesco.begin(), servicosBradesco.begin() + 7);
    // The PIX list holds the first seven of Bradesco's service types, codes 01 to 07, from credit
    // in account to payment of suppliers. Sofisa's PIX page uses the same copy.
    linhaPagina(TabBradescoCNAB240->TabPix, QString(),
                {seletor(TabBradescoCNAB240->TabPix, "cxDBRG_tipo_do_pagamento", "Tipo do Pagamento", ds,
                         "FINALIDADE_DOC", pagamentosPix, 4)});
    linhaPagina(p("tabSofisaPIX"), QString(),
                {seletor(p("tabSofisaPIX"), "ckb_sofisa_tipo_do_pagamento", "Tipo do Pagamento", ds,
                         "FINALIDADE_DOC", pagamentosPix, 4)});
    // The panel and its layout must exist already; the group joins what is there instead of
    // getting a new row. The assignment inside the call keeps the pointer in the bank page as
    // well.
    tabBanrisul->pnlBanrisulPix->layout()->addWidget(
        tabBanrisul->ckb_Banrisul_tipo_conta_pix =
            seletor(tabBanrisul->pnlBanrisulPix, "ckb_Banrisul_tipo_conta_pix", "Tipo de Conta", ds,
                    "TIPO_CONTA", tiposConta, 3));
}
