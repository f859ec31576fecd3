/*
 * Builds the data-bound fields for paying taxes on the banks' pages of the payable detail form.
 * criaControlesTributo walks the table from paginasTributo, adds the taxpayer and revenue rows,
 * then hands over to criaCamposIpva for vehicle tax or to criaPaineisTributo for the rest.
 * Controls are bound to DS_Modalidade, so the pages edit one data source rather than copies of
 * their own. The page's suffix completes most object names and also decides which rows and choices
 * a bank gets. The Unibanco block has to run after the loop because it looks up a field by name.
 */
#include "C_Titulo_Pagar_Detalhe_Modalidade.h"
#include "MaiusculasValidator.h"
#include "Modalidade_CodBarras.h"
#include "Modalidade_Tributos.h"
#include "modalidade/PaginaUnibanco.h"

#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

// Makes one bound edit with a fixed width in pixels (largura) and a limit on typed characters
// (tamanho). The caller still has to place it in a layout; until then pai is only its parent.
ui::DBEdit* campoTributo(QWidget* pai, const QString& nome, db::DataSource* ds, const char* coluna,
                         int largura, int tamanho) {
    auto* e = new ui::DBEdit(pai);
    e->setObjectName(nome);
    e->setDataSource(ds);
    e->setDataField(QString::fromLatin1(coluna));
    // Equal minimum and maximum widths stop the layout from stretching or squeezing the field.
    e->setMinimumWidth(largura);
    e->setMaximumWidth(largura);
    e->setMaxLength(tamanho);
    e->setValidator(new MaiusculasValidator(e));
    return e;
}

} // namespace

// A row of fields in a panel named for the page, as the display rules find them.
static ui::Panel* painelTributo(QWidget* p, const QString& nome, const QString& rotulo,
                                const QList<QWidget*>& campos) {
    auto* painel = new ui::Panel(p);
    painel->setObjectName(nome);
    auto* h = new QHBoxLayout(painel);
    h->setContentsMargins(0, 0, 0, 0);
    auto* r = new ui::Label(rotulo, painel);
    // The shared minimum width lines up the first field of panels stacked on a page. An empty
    // caption still takes the 230 pixels, so the service type group is indented like the fields.
    r->setMinimumWidth(230);
    h->addWidget(r);
    for (QWidget* c : campos) {
        // The fields arrive as children of the page. Moving them into the panel makes them show,
        // hide and get destroyed together with it.
        c->setParent(painel);
        h->addWidget(c);
    }
    h->addStretch(1);
    // The row gets an empty caption because the label is inside the panel: hiding the panel then
    // removes caption and fields together.
    linhaPagina(p, QString(), {painel});
    return painel;
}

// Adds the panels for the taxes other than vehicle tax. The rows are created for every suffix;
// what varies is whether the panels get a name, whether the fee panel appears, and which service
// types are offered.
void TCF_Titulo_Pagar_Detalhe_Modalidade::criaPaineisTributo(QWidget* p, const QString& s) {
    db::DataSource* ds = DS_Modalidade;
    const bool antigo = !(s == u"Sicoob" || s == u"Sofisa" || s == u"Banrisul");
    // Gives the object name for a panel, or an empty one for Sicoob, Sofisa and Banrisul, whose
    // panels therefore can't be found by name. The stem pnlFGTS with Itau gives pnlFGTSItau, but
    // with Bradesco it gives Panel23, so code looking for that panel must use the odd name.
    const auto nome = [&](const char* stem) {
        const QString n = QString::fromLatin1(stem) + s;
        if (s == u"Bradesco" && n == u"pnlFGTSBradesco")
            return QStringLiteral("Panel23");
        return antigo ? n : QString();
    };
    // The seal number and its digit are separate columns, shown side by side with a dash that is
    // only a label and is not stored.
    painelTributo(
        p, nome("pnlFGTS"), QStringLiteral("Identificação do FGTS"),
        {campoTributo(p, QStringLiteral("dbeIdFGTS") + s, ds, "ID_FGTS", 180, 20),
         new ui::Label(QStringLiteral("Lacre Conectividade Social"), p),
         campoTributo(p, QStringLiteral("dbeLacre") + s, ds, "NUMERO_LACRE_CONECT_SOCIAL", 160, 20),
         new ui::Label(QStringLiteral("-"), p),
         campoTributo(p, QStringLiteral("dbeDigitoLacre") + s, ds, "DIGITO_LACRE_CONECT_SOCIAL", 30, 2)});
    painelTributo(
        p, nome("pnlParcelaTributo"), QStringLiteral("Número da Parcela / Notificação"),
        {campoTributo(p, QStringLiteral("dbeParcela") + s, ds, "NUMERO_PARCELA_NOTIFICACAO", 160, 20)});
    painelTributo(p, nome("pnlReceitaTributo"), QStringLiteral("Valor Receita Bruta Acumulada"),
                  {campoTributo(p, QStringLiteral("dbeReceitaBruta") + s, ds, "VALOR_RECEITA_BRUTA_ACUMULADA",
                                140, 18)});
    painelTributo(p, nome("pnlIeTributo"),
                  QStringLiteral("Inscrição Estadual / Cód. Município / N° Declaração"),
                  {campoTributo(p, QStringLiteral("dbeInscricao") + s, ds, "INSCRICAO_ESTADUAL", 180, 20)});
    painelTributo(
        p, nome("pnlDividaAtivaTributo"), QStringLiteral("Código Dívida Ativa / N° Etiqueta"),
        {campoTributo(p, QStringLiteral("dbeDividaAtiva") + s, ds, "CODIGO_DIVIDA_ATIVA", 220, 30)});
    painelTributo(
        p, nome("pnlValorOutrasEntidades"), QStringLiteral("Valor Outras Entidades"),
        {campoTributo(p, QStringLiteral("dbeOutrasEntidades") + s, ds, "VALOR_OUTRAS_ENTIDADES", 140, 18)});
    // The name is joined directly, without the lambda, since neither of these two banks is among
    // those whose panels stay unnamed.
    if (s == u"Itau" || s == u"Bradesco")
        painelTributo(p, QStringLiteral("pnlHonorario") + s, QStringLiteral("Valor Honorário"),
                      {campoTributo(p, QStringLiteral("dbeHonorario") + s, ds, "VALOR_HONORARIO", 140, 18)});
    if (!antigo)
        return; // the newer banks list their own purposes
    // Items and values pair up by position, so both lists must keep the same length and order.
    // Itau and Bradesco lack the enquiry entry "14": their second choice stores "90", while the
    // second choice elsewhere stores "22".
    const bool tresItens = s == u"Itau" || s == u"Bradesco";
    auto* servico = new ui::CxDBRadioGroup(p);
    servico->setObjectName(QStringLiteral("rgTipoServicoTributo") + s);
    servico->setTitle(QStringLiteral("Tipo do Serviço / Tipo do Pagamento"));
    if (tresItens) {
        servico->setItems({QStringLiteral("Pagamento de Tributos"), QStringLiteral("Pagamento Benefícios"),
                           QStringLiteral("Pagamentos Diversos")});
        servico->setValues({QStringLiteral("22"), QStringLiteral("90"), QStringLiteral("98")});
    } else {
        servico->setItems({QStringLiteral("Consulta de Tributos a pagar"),
                           QStringLiteral("Pagamento de Contas, Tributos e Impostos"),
                           QStringLiteral("Pagamento Benefícios"), QStringLiteral("Pagamentos Diversos")});
        servico->setValues(
            {QStringLiteral("14"), QStringLiteral("22"), QStringLiteral("90"), QStringLiteral("98")});
    }
    servico->setColumns(2);
    servico->setDataSource(ds);
    servico->setDataField(QStringLiteral("FINALIDADE_DOC"));
    painelTributo(p, QStringLiteral("pnlTipoServicoTributo") + s, QString(), {servico});
}

// Adds the vehicle rows, then the instalment choice. Here s is the whole suffix including its Ipva
// prefix, so comparisons must use names such as IpvaItau, not Itau.
void TCF_Titulo_Pagar_Detalhe_Modalidade::criaCamposIpva(QWidget* p, const QString& s) {
    db::DataSource* ds = DS_Modalidade;
    linhaPagina(p, QStringLiteral("Renavam"),
                {campoTributo(p, QStringLiteral("dbeRenavam") + s, ds, "RENAVAM", 180, 20)});
    if (s == u"IpvaSantander")
        linhaPagina(p, QStringLiteral("Novo Renavam"),
                    {campoTributo(p, QStringLiteral("dbeNovoRenavam") + s, ds, "NOVO_RENAVAM", 180, 20)});
    linhaPagina(p, QStringLiteral("Placa"),
                {campoTributo(p, QStringLiteral("dbePlaca") + s, ds, "PLACA", 100, 10),
                 new ui::Label(QStringLiteral("Unidade Federativa"), p),
                 campoTributo(p, QStringLiteral("dbeUF") + s, ds, "UNIDADE_FEDERATIVA", 40, 2),
                 new ui::Label(QStringLiteral("Código Município"), p),
                 campoTributo(p, QStringLiteral("dbeMunicipio") + s, ds, "CODIGO_MUNICIPIO", 100, 10)});
    if (s == u"IpvaSantander")
        return; // Santander's vehicle tax has no instalments
    QStringList itens;
    QStringList valores;
    // Only these two pages offer DPVAT, stored as "0", which gives them nine choices instead of
    // eight. The other values do not shift, because each is stored explicitly rather than taken
    // from its position.
    if (s == u"IpvaItau" || s == u"IpvaBradesco") {
        itens << QStringLiteral("Pagamento de DPVAT");
        valores << QStringLiteral("0");
    }
    itens << QStringLiteral("Parcela Única com Desconto") << QStringLiteral("Parcela Única sem Desconto");
    valores << QStringLiteral("1") << QStringLiteral("2");
    // Values 1 and 2 are taken by the two single payments, so instalment i is stored as i + 2: Nº
    // 1 becomes "3" and Nº 6 becomes "8". Code reading the column must subtract 2 to get the
    // instalment number.
    for (int i = 1; i <= 6; ++i) {
        itens << QStringLiteral("Parcela Nº %1").arg(i);
        valores << QString::number(i + 2);
    }
    auto* parcela = new ui::CxDBRadioGroup(p);
    parcela->setObjectName(QStringLiteral("rgParcela") + s);
    parcela->setTitle(QStringLiteral("Parcela"));
    parcela->setItems(itens);
    parcela->setValues(valores);
    parcela->setColumns(2);
    parcela->setDataSource(ds);
    // The same column holds the free-text instalment or notification number on the pages built by
    // criaPaineisTributo, so its meaning depends on the kind of tax.
    parcela->setDataField(QStringLiteral("NUMERO_PARCELA_NOTIFICACAO"));
    // Only this page wraps the group in a named panel, which lets it be found and hidden as a
    // whole; the others place the group straight in a row.
    if (s == u"IpvaReal")
        painelTributo(p, QStringLiteral("pnlParcelaIpvaReal"), QString(), {parcela});
    else
        linhaPagina(p, QString(), {parcela});
}

// Creates the tax controls and stores pointers to some of them in the bank page objects. The pages
// and TabUnibanco must already exist, and a second call would add a second set of controls.
void TCF_Titulo_Pagar_Detalhe_Modalidade::criaControlesTributo() {
    db::DataSource* ds = DS_Modalidade;
    for (const PaginaTributo& t : paginasTributo()) {
        QWidget* p = pagina(QString::fromLatin1(t.subpagina));
        const QString s = QString::fromLatin1(t.sufixo);
        auto* contribuinte = new ui::CxDBRadioGroup(p);
        contribuinte->setObjectName(QStringLiteral("rgTipoContribuinte") + s);
        contribuinte->setTitle(QStringLiteral("Tipo de Identificação do Contribuinte"));
        contribuinte->setItems(itensContribuinte());
        // The captions are the same for each page, but the stored values depend on the cnpjUm
        // flag, so one choice can be saved differently from bank to bank.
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
        const bool ipva = s.startsWith(QStringLiteral("Ipva"));
        linhaPagina(p, ipva ? QStringLiteral("Exercício/Ano Base (AAAA)") : QStringLiteral("Exercício"),
                    {campoTributo(p, QStringLiteral("dbeExercicio") + s, ds, "EXERCICIO", 100, 8)});
        // Vehicle pages end here, so a payment code given for one in the table would have no
        // effect.
        if (ipva) {
            criaCamposIpva(p, s);
            continue;
        }
        criaPaineisTributo(p, s);
        // A null codigoPagamento in the table means the page has no payment code row.
        if (!t.codigoPagamento)
            continue;
        auto* painel = new ui::Panel(p);
        painel->setObjectName(QString::fromLatin1(t.painel ? t.painel : ""));
        auto* h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new ui::Label(QStringLiteral("Código Pagamento"), painel));
        // Built directly rather than through campoTributo, so it has no uppercase validator or
        // length limit, and its width is capped but not fixed.
        auto* codigo = new ui::DBEdit(painel);
        codigo->setObjectName(QString::fromLatin1(t.codigoPagamento));
        codigo->setDataSource(ds);
        codigo->setDataField(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
        codigo->setMaximumWidth(80);
        h->addWidget(codigo);
        auto* botao = new ui::SpeedButton(QStringLiteral("..."), QStringLiteral("Pesquisa Código"), painel);
        botao->setObjectName(QString::fromLatin1(t.pesquisa));
        // Without focus, the button is skipped by the Tab key and a click leaves the cursor in the
        // field being edited.
        botao->setFocusPolicy(Qt::NoFocus);
        h->addWidget(botao);
        auto* descricao = new ui::DBText(painel);
        descricao->setDataSource(ds);
        descricao->setDataField(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
        h->addWidget(descricao, 1);
        linhaPagina(p, QString(), {painel});
        // The bank's page object keeps the edit and its search button, so other code can reach
        // them without a lookup by name. The panel still owns both widgets.
        TPaginaBanco* banco = bancoDe(p);
        banco->CodigoPagamento = codigo;
        banco->PesquisaCodigoPagamento = botao;
    }

    // Unibanco: the GPS payment code and the document type from its list.
    {
        QWidget* p = TabUnibanco->TabTributoUnb;
        // Buttons start as children of the page; adding one to a panel's layout later moves it to
        // that panel.
        const auto botao = [p](const char* nome, const QString& dica) {
            auto* b = new ui::SpeedButton(QStringLiteral("..."), dica, p);
            b->setObjectName(QString::fromLatin1(nome));
            b->setFocusPolicy(Qt::NoFocus);
            return b;
        };
        QBoxLayout* receita = nullptr;
        QLayout* g = p->layout();
        auto* codigo = exige<ui::DBEdit>("dbeCodReceitaUnb");
        TabUnibanco->dbeCodReceitaUnb = codigo;
        // Looks for the row layout that holds the revenue code. Items that are plain widgets have
        // no layout and fail the cast, indexOf gives -1 when the field is elsewhere, and the
        // search ends at the first match. Only layouts placed directly in the page's layout are
        // examined.
        for (int i = 0; g && i < g->count() && !receita; ++i)
            if (auto* caixa = qobject_cast<QBoxLayout*>(g->itemAt(i)->layout());
                caixa && caixa->indexOf(codigo) >= 0)
                receita = caixa;
        TabUnibanco->psqCodPagGPSUnb = botao("psqCodPagGPSUnb", QStringLiteral("Pesquisa Código GPS"));
        // Puts the search button right after the code and ahead of the reference label: with the
        // field at index 1, the button goes in at 2 and the rest move along.
        receita->insertWidget(receita->indexOf(codigo) + 1, TabUnibanco->psqCodPagGPSUnb);
        auto* painel = new ui::Panel(p);
        painel->setObjectName(QStringLiteral("pnlTipoDocumentoTribUnb"));
        auto* h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new ui::Label(QStringLiteral("Tipo Documento"), painel));
        // The document type is a single character, normally picked with the button beside it.
        auto* tipo = campoTributo(painel, QStringLiteral("dbeTipoDocUnb"), ds, "TIPO_DOCUMENTO", 40, 1);
        h->addWidget(tipo);
        TabUnibanco->dbeTipoDocUnb = tipo;
        TabUnibanco->psqTipoDocUnb = botao("psqTipoDocUnb", QStringLiteral("Pesquisa Tipo Documento"));
        h->addWidget(TabUnibanco->psqTipoDocUnb);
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
        bancoDe(p)->PagamentoFGTS = caixa;
    }
}
