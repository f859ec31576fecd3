#include "C_Titulo_Pagar_Detalhe.h"

#include "titulo/Titulo_Modalidades.h"
#include "titulo/Montagem.h"
#include "titulo/PaginaAnexos.h"
#include "titulo/PaginaConversao.h"
#include "titulo/PaginaHistorico.h"
#include "titulo/PaginaHistoricoPagamento.h"
#include "titulo/PaginaNotaEntrada.h"
#include "titulo/PaginaOcorrencias.h"
#include "titulo/PaginaTitulosAdiantamento.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using titulo::consulta;
using titulo::grade;
using titulo::negrito;

} // namespace

TCF_Titulo_Pagar_Detalhe::TCF_Titulo_Pagar_Detalhe(QWidget* owner, db::DataSource* source)
    : TF_DetailGrid2(owner), DS_TituloPagar(source),
      b_parcela(addToolButton(QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"),
                              QStringLiteral("Gera as parcelas do título"))) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe"));
    resize(1000, 660);

    const auto liga = [source](auto* c, QWidget* pai, const char* nome, const char* campo, int largura = 0) {
        (void)pai;
        c->setObjectName(QString::fromLatin1(nome));
        c->setDataSource(source);
        c->setDataField(QString::fromLatin1(campo));
        if (largura > 0)
            c->setFixedWidth(largura);
        return c;
    };
    const auto edit = [&](QWidget* pai, const char* nome, const char* campo, int largura = 0) {
        return liga(new ui::DBEdit(pai), pai, nome, campo, largura);
    };
    const auto numero = [&](QWidget* pai, const char* nome, const char* campo, int largura = 90) {
        return liga(new ui::CxDBCalcEdit(pai), pai, nome, campo, largura);
    };
    const auto dataEdit = [&](QWidget* pai, const char* nome, const char* campo) {
        return liga(new ui::DBDateEdit(pai), pai, nome, campo, 118);
    };
    const auto texto = [&](QWidget* pai, const char* nome, const char* campo) {
        return liga(new ui::DBText(pai), pai, nome, campo);
    };
    const auto botao = [](QWidget* pai, const char* nome, const QString& dica) {
        auto* b = new ui::SpeedButton(QStringLiteral("..."), dica, pai);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };

    // Header ---------------------------------------------------------------------------
    Panel1 = new ui::Panel(ClientArea);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* h = new QGridLayout(Panel1);
    h->setContentsMargins(6, 4, 6, 4);
    h->setVerticalSpacing(3);
    DBText1 = texto(Panel1, "DBText1", "SEQUENCIAL_TITULO_PAGAR");
    negrito(DBText1);
    Label_Empresa = titulo::rotulo(Panel1, QStringLiteral("Empresa"), "Label_Empresa");
    DBEdit20 = edit(Panel1, "DBEdit20", "CODIGO_EMPRESA", 50);
    b_Empresa = botao(Panel1, "b_Empresa", QStringLiteral("Pesquisa Empresa"));
    DBText_Empresa = texto(Panel1, "DBText_Empresa", "RAZAO_SOCIAL_EMPRESA");
    Label_Local = titulo::rotulo(Panel1, QStringLiteral("Local Cobrança"), "Label_Local");
    DBEdit13 = edit(Panel1, "DBEdit13", "CODIGO_EMPRESA_LOCAL", 50);
    B_Local = botao(Panel1, "B_Local", QStringLiteral("Pesquisa Local de Cobrança"));
    DBText_Local = texto(Panel1, "DBText_Local", "RAZAO_SOCIAL_LOCAL");
    Label_Especie = titulo::rotulo(Panel1, QStringLiteral("Espécie"), "Label_Especie");
    DBEdit15 = edit(Panel1, "DBEdit15", "CODIGO_ESPECIE", 50);
    B_Especie = botao(Panel1, "B_Especie", QStringLiteral("Pesquisa Espécie"));
    DBText_Especie = texto(Panel1, "DBText_Especie", "DESCRICAO_ESPECIE_TITULO");
    Label_Numero = titulo::rotulo(Panel1, QStringLiteral("Número"), "Label_Numero");
    DBEdit1 = edit(Panel1, "DBEdit1", "NUMERO_TITULO", 140);
    Label_Fornecedor = titulo::rotulo(Panel1, QStringLiteral("Fornecedor"), "Label_Fornecedor");
    DBEdit2 = edit(Panel1, "DBEdit2", "CODIGO_FORNECEDOR", 70);
    b_Fornecedor = botao(Panel1, "b_Fornecedor", QStringLiteral("Pesquisa Fornecedor"));
    DBText_Fornecedor = texto(Panel1, "DBText_Fornecedor", "RAZAO_SOCIAL_FORNECEDOR");
    Label_CNPJ = titulo::rotulo(Panel1, QStringLiteral("CNPJ"), "Label_CNPJ");
    DBText_CNPJ = texto(Panel1, "DBText_CNPJ", "CGC_FORNECEDOR");
    Label_Contrato = titulo::rotulo(Panel1, QStringLiteral("Contrato"), "Label_Contrato");
    DBEdit18 = edit(Panel1, "DBEdit18", "ID_CONTRATO", 70);
    B_Contrato = botao(Panel1, "B_Contrato", QStringLiteral("Pesquisa Contrato"));
    Label_Documento = titulo::rotulo(Panel1, QStringLiteral("Matrícula"), "Label_Documento");
    dbdtDocumento = edit(Panel1, "dbdtDocumento", "DOCUMENTO", 70);
    b_Matricula = botao(Panel1, "b_Matricula", QStringLiteral("Pesquisa Matrícula"));
    Label32 = titulo::rotulo(Panel1, QStringLiteral("Emissão"), "Label32");
    DBText_Emissao = texto(Panel1, "DBText_Emissao", "DATA_EMISSAO");
    RG_Origem = liga(new ui::CxDBRadioGroup(Panel1), Panel1, "RG_Origem", "ORIGEM");
    RG_Origem->setTitle(QStringLiteral("Origem"));
    RG_Origem->setColumns(2);
    ui::captionFields(QStringLiteral("Origem"), {RG_Origem});

    // What a field refuses names it by the caption it is laid under.
    const auto nomeiaCampos = [](QWidget* rotulo, std::initializer_list<QWidget*> ws) {
        if (auto* l = qobject_cast<QLabel*>(rotulo))
            ui::captionFields(l->text(), QList<QWidget*>(ws));
    };
    ui::captionFields(QStringLiteral("Matrícula"), {dbdtDocumento});
    const auto linha = [h, nomeiaCampos](int r, int c, QWidget* rotulo, std::initializer_list<QWidget*> ws,
                                         int span = 1) {
        nomeiaCampos(rotulo, ws);
        h->addWidget(rotulo, r, c);
        auto* l = new QHBoxLayout;
        l->setSpacing(3);
        for (QWidget* w : ws)
            l->addWidget(w);
        l->addStretch(1);
        h->addLayout(l, r, c + 1, 1, span);
    };
    linha(0, 0, titulo::rotulo(Panel1, QStringLiteral("Chave")), {DBText1, Label32, DBText_Emissao});
    linha(1, 0, Label_Empresa, {DBEdit20, b_Empresa, DBText_Empresa});
    linha(2, 0, Label_Local, {DBEdit13, B_Local, DBText_Local});
    linha(3, 0, Label_Especie, {DBEdit15, B_Especie, DBText_Especie});
    linha(0, 2, Label_Numero, {DBEdit1});
    linha(1, 2, Label_Fornecedor, {DBEdit2, b_Fornecedor, DBText_Fornecedor});
    linha(2, 2, Label_CNPJ, {DBText_CNPJ});
    linha(3, 2, Label_Contrato, {DBEdit18, B_Contrato, Label_Documento, dbdtDocumento, b_Matricula});
    h->addWidget(RG_Origem, 0, 4, 4, 1);
    h->setColumnStretch(1, 1);
    h->setColumnStretch(3, 1);
    ClientLayout->addWidget(Panel1);

    // Tabs -----------------------------------------------------------------------------
    PageControl1 = new ui::PageControl(ClientArea);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const auto aba = [this](const char* nome, const QString& titulo) {
        auto* t = new ui::TabSheet(PageControl1, titulo);
        t->setObjectName(QString::fromLatin1(nome));
        return t;
    };
    TabSheet1 = aba("TabSheet1", QStringLiteral("Documento"));
    TabSheet2 = aba("TabSheet2", QStringLiteral("Distribuição Financeira"));
    tbFavorecido = aba("tbFavorecido", QStringLiteral("Favorecido"));
    TabSheet4 = aba("TabSheet4", QStringLiteral("Modalidade Pagamento"));
    TabSheet3 = aba("TabSheet3", QStringLiteral("Histórico Pagamento"));
    TabSheet5 = aba("TabSheet5", QStringLiteral("Ocorrências"));
    tabAnexos = aba("tabAnexos", QStringLiteral("Anexos"));
    TabSheet6 = aba("TabSheet6", QStringLiteral("Nota Entrada"));
    TabSheet7 = aba("TabSheet7", QStringLiteral("Histórico Cancelamento PagFor"));
    tbs_Conversao = aba("tbs_Conversao", QStringLiteral("Conversão"));
    tabTitulosAdiantamento = aba("tabTitulosAdiantamento", QStringLiteral("Títulos de Adiantamento"));
    tbHistoricoCancelamentoBaixa =
        aba("tbHistoricoCancelamentoBaixa", QStringLiteral("Hist. Cancelamento Baixa"));
    tbsHistoricoAprovacao = aba("tbsHistoricoAprovacao", QStringLiteral("Histórico Aprovação"));
    ClientLayout->addWidget(PageControl1, 1);

    // Documento ------------------------------------------------------------------------
    {
        QWidget* p = TabSheet1;
        Label6 = titulo::rotulo(p, QStringLiteral("Emissão"), "Label6");
        DBDateEdit1 = dataEdit(p, "DBDateEdit1", "DATA_EMISSAO");
        DBDateEdit2 = dataEdit(p, "DBDateEdit2", "DATA_VENCIMENTO_ORIGINAL");
        DBDateEdit3 = dataEdit(p, "DBDateEdit3", "DATA_VENCIMENTO");
        DBEdit7 = numero(p, "DBEdit7", "VALOR", 110);
        DBEdit4 = edit(p, "DBEdit4", "CODIGO_INDICE", 40);
        b_indice = botao(p, "b_indice", QStringLiteral("Pesquisa Moeda"));
        DBText_Indice = texto(p, "DBText_Indice", "DESCRICAO_INDICE");
        Label45 = titulo::rotulo(p, QStringLiteral("Cotação Dia"), "Label45");
        DBText28 = texto(p, "DBText28", "COTACAO_DIA");
        negrito(DBText28);
        dbMultaPerc = numero(p, "dbMultaPerc", "JUROS_MULTA", 60);
        DBEdit8 = numero(p, "DBEdit8", "MULTA");
        dbMoraPerc = numero(p, "dbMoraPerc", "JUROS_MORA", 60);
        DBEdit9 = numero(p, "DBEdit9", "MORA_DIARIA");
        DBEdit12 = numero(p, "DBEdit12", "VALOR_JUROS");
        VuviveDBCalcEdit4 = numero(p, "VuviveDBCalcEdit4", "DESCONTO");
        DBComboBox1 = liga(new ui::DBComboBox(p), p, "DBComboBox1", "DESC_TIPO_DESCONTO", 45);
        DBComboBox1->setItems({QStringLiteral("%"), QStringLiteral("$")});
        DBDateEdit4 = dataEdit(p, "DBDateEdit4", "DATA_DESCONTO");
        DBEdit16 = numero(p, "DBEdit16", "DESCONTO_DIARIO");
        DBEdit14 = numero(p, "DBEdit14", "DESPESAS");
        DBText26 = texto(p, "DBText26", "ABATIMENTO");
        dbEdtTaxaBoleto = numero(p, "dbEdtTaxaBoleto", "TAXA_BOLETO");
        DBEdit11 = edit(p, "DBEdit11", "NUMERO_TITULO_BANCO", 140);
        DBText7 = texto(p, "DBText7", "VALOR_ATUALIZADO");
        negrito(DBText7);
        DBEdit10 = edit(p, "DBEdit10", "CODIGO_BANCO", 50);
        b_Banco = botao(p, "b_Banco", QStringLiteral("Pesquisa Banco"));
        DBText_Banco = texto(p, "DBText_Banco", "NOME_BANCO");

        pnlFechamentoCambio = new ui::Panel(p);
        pnlFechamentoCambio->setObjectName(QStringLiteral("pnlFechamentoCambio"));
        cxDBDateEdit1 = liga(new ui::CxDBDateEdit(pnlFechamentoCambio), p, "cxDBDateEdit1",
                             "DATA_FECHAMENTO_CAMBIO", 118);
        DBEdit3 = numero(pnlFechamentoCambio, "DBEdit3", "VALOR_FECHAMENTO_CAMBIO");
        auto* fc = new QHBoxLayout(pnlFechamentoCambio);
        fc->setContentsMargins(0, 0, 0, 0);
        fc->addWidget(titulo::rotulo(pnlFechamentoCambio, QStringLiteral("Fechamento Câmbio")));
        fc->addWidget(cxDBDateEdit1);
        fc->addWidget(DBEdit3);
        fc->addStretch(1);

        auto* g = new QGridLayout;
        g->setVerticalSpacing(4);
        int r = 0;
        ui::captionFields(QStringLiteral("Data Fechamento Câmbio"), {cxDBDateEdit1});
        ui::captionFields(QStringLiteral("Valor Fechamento Câmbio"), {DBEdit3});
        ui::captionFields(QStringLiteral("Multa %"), {dbMultaPerc});
        ui::captionFields(QStringLiteral("Mora Diária %"), {dbMoraPerc});
        ui::captionFields(QStringLiteral("Tipo Desconto"), {DBComboBox1});
        ui::captionFields(QStringLiteral("Data Desconto"), {DBDateEdit4});
        const auto campo = [&](int c, const QString& rotulo, std::initializer_list<QWidget*> ws,
                               QWidget* lbl = nullptr) {
            QWidget* rot = lbl ? lbl : titulo::rotulo(p, rotulo);
            nomeiaCampos(rot, ws);
            g->addWidget(rot, r, c);
            auto* l = new QHBoxLayout;
            l->setSpacing(3);
            for (QWidget* w : ws)
                l->addWidget(w);
            l->addStretch(1);
            g->addLayout(l, r, c + 1);
        };
        campo(0, {}, {DBDateEdit1}, Label6);
        campo(2, QStringLiteral("Valor"), {DBEdit7});
        ++r;
        campo(0, QStringLiteral("Vencimento Original"), {DBDateEdit2});
        campo(2, QStringLiteral("Moeda"), {DBEdit4, b_indice, DBText_Indice});
        ++r;
        campo(0, QStringLiteral("Vencimento"), {DBDateEdit3});
        campo(2, {}, {DBText28}, Label45);
        ++r;
        campo(0, QStringLiteral("Multa"), {dbMultaPerc, titulo::rotulo(p, QStringLiteral("%")), DBEdit8});
        campo(2, QStringLiteral("Desconto"),
              {VuviveDBCalcEdit4, DBComboBox1, titulo::rotulo(p, QStringLiteral("Até")), DBDateEdit4});
        ++r;
        campo(0, QStringLiteral("Mora Diária"),
              {dbMoraPerc, titulo::rotulo(p, QStringLiteral("%")), DBEdit9});
        campo(2, QStringLiteral("Desconto Diário"),
              {DBEdit16, titulo::rotulo(p, QStringLiteral("Até Vencimento"))});
        ++r;
        campo(0, QStringLiteral("Valor Juros"), {DBEdit12});
        campo(2, QStringLiteral("Despesas"), {DBEdit14});
        ++r;
        campo(0, QStringLiteral("Taxa de Boleto"), {dbEdtTaxaBoleto});
        campo(2, QStringLiteral("Abatimento"), {DBText26});
        ++r;
        campo(0, QStringLiteral("Nº Título Banco"), {DBEdit11});
        campo(2, QStringLiteral("Valor Atualizado"), {DBText7});
        ++r;
        campo(0, QStringLiteral("Banco"), {DBEdit10, b_Banco, DBText_Banco});
        g->addWidget(pnlFechamentoCambio, r, 2, 1, 2);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);

        gbUsuarios = new QGroupBox(QStringLiteral("Usuários"), p);
        gbUsuarios->setObjectName(QStringLiteral("gbUsuarios"));
        auto* u = new QGridLayout(gbUsuarios);
        const std::pair<const char*, std::pair<const char*, const char*>> usuarios[] = {
            {"Criação", {"USUARIO_CRIACAO", "DATA_CRIACAO"}},
            {"Visto", {"USUARIO_VISTO", "DATA_VISTO"}},
            {"Aprovação", {"USUARIO_APROVACAO", "DATA_APROVACAO"}},
            {"Redirecionamento", {"USUARIO_REDIRECIONAMENTO", "DATA_HORA_REDIRECIONAMENTO"}}};
        int ur = 0;
        for (const auto& [rotulo, campos] : usuarios) {
            u->addWidget(titulo::rotulo(gbUsuarios, QString::fromUtf8(rotulo)), ur, 0);
            u->addWidget(texto(gbUsuarios, nullptr, campos.first), ur, 1);
            u->addWidget(texto(gbUsuarios, nullptr, campos.second), ur, 2);
            ++ur;
        }
        u->setColumnStretch(1, 1);

        pgcObservacao = new ui::PageControl(p);
        pgcObservacao->setObjectName(QStringLiteral("pgcObservacao"));
        tsObservacao = new ui::TabSheet(pgcObservacao, QStringLiteral("Observação"));
        tsObservacao->setObjectName(QStringLiteral("tsObservacao"));
        tsObservacaoPagFor =
            new ui::TabSheet(pgcObservacao, QStringLiteral("Observação Pagamento Eletrônico"));
        tsObservacaoPagFor->setObjectName(QStringLiteral("tsObservacaoPagFor"));
        DBMemo1 = liga(new ui::DBMemo(tsObservacao), p, "DBMemo1", "OBSERVACAO");
        DBMemo2 = liga(new ui::DBMemo(tsObservacaoPagFor), p, "DBMemo2", "OBSERVACAO_PAGFOR");
        ui::captionFields(QStringLiteral("Observação"), {DBMemo1});
        ui::captionFields(QStringLiteral("Observação Pagamento Eletrônico"), {DBMemo2});
        (new QVBoxLayout(tsObservacao))->addWidget(DBMemo1);
        (new QVBoxLayout(tsObservacaoPagFor))->addWidget(DBMemo2);

        auto* baixo = new QHBoxLayout;
        baixo->addWidget(gbUsuarios, 1);
        baixo->addWidget(pgcObservacao, 1);
        auto* v = new QVBoxLayout(p);
        v->addLayout(g);
        v->addLayout(baixo, 1);
    }

    // Distribuição Financeira ---------------------------------------------------------------
    Q_Custo_Titulo_Pagar = consulta(
        this, "Q_Custo_Titulo_Pagar",
        {"SELECT /*PRG #4044*/ c.id_custo_titulo_pagar, c.sequencial_titulo_pagar, c.codigo_objeto_custo,",
         "       c.codigo_empenho, c.valor, c.origem, c.observacao, c.id_historico,",
         "       CASE WHEN c.codigo_objeto_custo IS NULL THEN CAST(NULL AS varchar)",
         "            ELSE concat('(', trim(CAST(c.codigo_objeto_custo AS varchar)), ') ', "
         "trim(o.descricao))",
         "       END descricao_objeto_custo,",
         "       concat('(', trim(CAST(c.codigo_empenho AS varchar)), ') ', trim(e.descricao)) "
         "descricao_empenho,",
         "       h.codigo_historico, h.descricao descricao_historico",
         "  FROM vorta_fin.custo_titulo_pagar c",
         "  JOIN vorta_ger.empenho e ON e.codigo_empenho = c.codigo_empenho",
         "  LEFT JOIN vorta_ger.objeto_custo o ON o.codigo_objeto_custo = c.codigo_objeto_custo",
         "  LEFT JOIN vorta_fis.historico h ON h.id_historico = c.id_historico",
         " WHERE c.sequencial_titulo_pagar = :sequencial_titulo_pagar",
         " ORDER BY c.codigo_objeto_custo, c.id_custo_titulo_pagar"});
    Q_Custo_Titulo_Pagar->setCachedUpdates(true);
    Upd_Custo_Titulo_Pagar = new db::UpdateSql(this);
    Upd_Custo_Titulo_Pagar->setObjectName(QStringLiteral("Upd_Custo_Titulo_Pagar"));
    Upd_Custo_Titulo_Pagar->insertSql()
        << QStringLiteral("INSERT /*PRG #4044*/ INTO vorta_fin.custo_titulo_pagar (sequencial_titulo_pagar, "
                          "codigo_objeto_custo,"
                          " codigo_empenho, valor, id_custo_titulo_pagar, observacao, id_historico) VALUES"
                          " (:sequencial_titulo_pagar, :codigo_objeto_custo, :codigo_empenho, "
                          "coalesce(CAST(:valor AS numeric), 0),"
                          " :id_custo_titulo_pagar, :observacao, :id_historico)");
    Upd_Custo_Titulo_Pagar->modifySql()
        << QStringLiteral("UPDATE /*PRG #4044*/ vorta_fin.custo_titulo_pagar SET sequencial_titulo_pagar = "
                          ":sequencial_titulo_pagar,"
                          " codigo_objeto_custo = :codigo_objeto_custo, codigo_empenho = :codigo_empenho,"
                          " valor = coalesce(CAST(:valor AS numeric), 0), observacao = :observacao, "
                          "id_historico = :id_historico"
                          " WHERE id_custo_titulo_pagar = CAST(:OLD_id_custo_titulo_pagar AS numeric)");
    Upd_Custo_Titulo_Pagar->deleteSql()
        << QStringLiteral("DELETE /*PRG #4044*/ FROM vorta_fin.custo_titulo_pagar"
                          " WHERE id_custo_titulo_pagar = CAST(:OLD_id_custo_titulo_pagar AS numeric)");
    Q_Custo_Titulo_Pagar->setUpdateObject(Upd_Custo_Titulo_Pagar);
    Q_Custo_Titulo_Pagar->fieldOptions(u"VALOR").displayFormat = QStringLiteral("##,###,##0.00");
    DS_Custo_Titulo_Pagar = new db::DataSource(Q_Custo_Titulo_Pagar, this);
    Q_Total_Custo =
        consulta(this, "Q_Total_Custo",
                 {"SELECT /*PRG #4044*/ sum(c.valor) valor_distribuido, t.valor - sum(c.valor) a_distribuir",
                  "  FROM vorta_fin.custo_titulo_pagar c",
                  "  JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = c.sequencial_titulo_pagar",
                  " WHERE c.sequencial_titulo_pagar = :sequencial_titulo_pagar", " GROUP BY t.valor"});
    {
        QWidget* p = TabSheet2;
        b_adiciona = new ui::SpeedButton(QStringLiteral("A&diciona"), QString(), p);
        b_adiciona->setObjectName(QStringLiteral("b_adiciona"));
        b_modifica = new ui::SpeedButton(QStringLiteral("M&odifica"), QString(), p);
        b_modifica->setObjectName(QStringLiteral("b_modifica"));
        b_exclui = new ui::SpeedButton(QStringLiteral("E&xclui"), QString(), p);
        b_exclui->setObjectName(QStringLiteral("b_exclui"));
        DBGrid2 = grade(p, "DBGrid2", DS_Custo_Titulo_Pagar,
                        {{"VALOR", "Valor", 110},
                         {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 330},
                         {"DESCRICAO_EMPENHO", "Empenho", 380}});
        ui::setPopupMenu(DBGrid2, PopupMenu2);
        Panel12 = new ui::Panel(p);
        Panel12->setObjectName(QStringLiteral("Panel12"));
        Edit2 = new ui::Edit(Panel12);
        Edit2->setObjectName(QStringLiteral("Edit2"));
        Edit2->setFixedWidth(60);
        SpeedButton4 = botao(Panel12, "SpeedButton4", QStringLiteral("Pesquisa Tabela de Rateio"));
        SpeedButton5 = new ui::SpeedButton(QStringLiteral("Aplica"),
                                           QStringLiteral("Aplica a Tabela de Rateio"), Panel12);
        SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
        Label44 = titulo::rotulo(Panel12, QString(), "Label44");
        negrito(Label44);
        auto* r = new QHBoxLayout(Panel12);
        r->setContentsMargins(0, 0, 0, 0);
        r->addWidget(titulo::rotulo(Panel12, QStringLiteral("Tabela")));
        r->addWidget(Edit2);
        r->addWidget(SpeedButton4);
        r->addWidget(SpeedButton5);
        r->addWidget(Label44, 1);
        auto* bs = new QHBoxLayout;
        bs->addWidget(b_adiciona);
        bs->addWidget(b_modifica);
        bs->addWidget(b_exclui);
        bs->addWidget(Panel12, 1);
        bs->addStretch(0);
        L_ValorTituloCusto = titulo::rotulo(p, QString(), "L_ValorTituloCusto");
        L_Distribuido = titulo::rotulo(p, QString(), "L_Distribuido");
        L_A_Distribuir = titulo::rotulo(p, QString(), "L_A_Distribuir");
        auto* totais = new QHBoxLayout;
        for (auto [titulo, valor] :
             {std::pair{"Valor Título", L_ValorTituloCusto}, std::pair{"Distribuído", L_Distribuido},
              std::pair{"A Distribuir", L_A_Distribuir}}) {
            totais->addWidget(titulo::rotulo(p, QString::fromUtf8(titulo)));
            negrito(valor);
            totais->addWidget(valor);
            totais->addSpacing(24);
        }
        totais->addStretch(1);
        auto* v = new QVBoxLayout(p);
        v->addLayout(bs);
        v->addWidget(DBGrid2, 1);
        v->addLayout(totais);
    }

    // Favorecido -------------------------------------------------------------------------
    Q_Aux =
        consulta(this, "Q_Aux",
                 {"SELECT /*PRG #4044*/ CASE CAST(:TIPO_ENTIDADE AS varchar) WHEN 'J' THEN c.mascara_cnpj",
                  "       WHEN 'F' THEN c.mascara_cpf END mascara", "  FROM vorta.config_vorta c"});
    {
        QWidget* p = tbFavorecido;
        Label_Favorecido = titulo::rotulo(p, QStringLiteral("Favorecido"), "Label_Favorecido");
        edtFavorecido = edit(p, "edtFavorecido", "CODIGO_FAVORECIDO", 70);
        btnFavorecido = botao(p, "btnFavorecido", QStringLiteral("Pesquisa Favorecido"));
        txtFavorecido = texto(p, "txtFavorecido", "RAZAO_FAVORECIDO");
        lblCNPJ = titulo::rotulo(p, QStringLiteral("CNPJ"), "lblCNPJ");
        txtCNPJ = edit(p, "txtCNPJ", "CGC_FAVORECIDO", 160);
        txtCNPJ->setReadOnly(true);
        txtBancoFav = texto(p, "txtBancoFav", "BANCO_FAV");
        txtAgenciaFav = texto(p, "txtAgenciaFav", "CODIGO_AGENCIA_FAV");
        txtContaFav = texto(p, "txtContaFav", "CONTA_CORRENTE_FAV");
        auto* g = new QGridLayout;
        const auto lin = [&](int r, QWidget* l, std::initializer_list<QWidget*> ws) {
            g->addWidget(l, r, 0);
            auto* hl = new QHBoxLayout;
            for (QWidget* w : ws)
                hl->addWidget(w);
            hl->addStretch(1);
            g->addLayout(hl, r, 1);
        };
        ui::captionFields(QString(), {Label_Favorecido, edtFavorecido, lblCNPJ, txtCNPJ});
        lin(0, Label_Favorecido, {edtFavorecido, btnFavorecido});
        lin(1, titulo::rotulo(p, QStringLiteral("Razão Social")), {txtFavorecido});
        lin(2, lblCNPJ, {txtCNPJ});
        lin(3, titulo::rotulo(p, QStringLiteral("Banco")), {txtBancoFav});
        lin(4, titulo::rotulo(p, QStringLiteral("Agência")), {txtAgenciaFav});
        lin(5, titulo::rotulo(p, QStringLiteral("Conta")), {txtContaFav});
        g->setColumnStretch(1, 1);
        auto* v = new QVBoxLayout(p);
        v->addLayout(g);
        v->addStretch(1);
    }

    // Modalidade Pagamento ---------------------------------------------------------------
    // The list itself (queries, grid, portfolio panel) is the modality list's.
    Modalidades = new TTitulo_Modalidades(TabSheet4, source->dataSet());
    Modalidades->setObjectName(QStringLiteral("Modalidades"));
    Q_Titulo_Modalidade = Modalidades->Q_Titulo_Modalidade;
    DS_Titulo_Modalidade = Modalidades->DS_Titulo_Modalidade;
    Q_Total_Modalidade = Modalidades->Q_Total_Modalidade;
    DBGrid3 = Modalidades->DBGrid3;
    Panel7 = Modalidades->Panel7;
    {
        QWidget* p = TabSheet4;
        SpeedButton1 = new ui::SpeedButton(QStringLiteral("&Adiciona"), QString(), p);
        SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
        SpeedButton2 = new ui::SpeedButton(QStringLiteral("&Modifica"), QString(), p);
        SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
        SpeedButton3 = new ui::SpeedButton(QStringLiteral("E&xclui"), QString(), p);
        SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
        PopupMenu4 = new ui::PopupMenu(this);
        PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
        MenuItem1 = PopupMenu4->addItem(QStringLiteral("MenuItem1"), QStringLiteral("&Adiciona"),
                                        QStringLiteral("Insert"));
        MenuItem2 = PopupMenu4->addItem(QStringLiteral("MenuItem2"), QStringLiteral("&Modifica"),
                                        QStringLiteral("Alt+Enter"));
        MenuItem3 = PopupMenu4->addItem(QStringLiteral("MenuItem3"), QStringLiteral("E&xclui"),
                                        QStringLiteral("Ctrl+Delete"));
        ui::setPopupMenu(DBGrid3, PopupMenu4);
        auto* bs = new QHBoxLayout;
        bs->addWidget(SpeedButton1);
        bs->addWidget(SpeedButton2);
        bs->addWidget(SpeedButton3);
        bs->addStretch(1);
        auto* v = new QVBoxLayout(p);
        v->addLayout(bs);
        v->addWidget(Modalidades, 1);
    }

    // Histórico Pagamento, Ocorrências, Anexos, Nota Entrada / Compensação ---------------------
    HistoricoPagamento = new TPaginaHistoricoPagamento(TabSheet3, *this, source);
    Ocorrencias = new TPaginaOcorrencias(TabSheet5);
    Anexos = new TPaginaAnexos(tabAnexos);
    NotaEntrada = new TPaginaNotaEntrada(TabSheet6);
    Q_Baixa = HistoricoPagamento->Q_Baixa;
    b_add_ocorrencia = Ocorrencias->b_add_ocorrencia;
    b_del_ocorrencia = Ocorrencias->b_del_ocorrencia;
    cxGridAnexosDBTV = Anexos->cxGridAnexosDBTV;
    Q_NotaEntrada = NotaEntrada->Q_NotaEntrada;

    // Histórico Cancelamento PagFor ----------------------------------------------------------
    CancelamentoPagFor = paginaCancelamentoPagFor(TabSheet7, *this);

    // Conversão ----------------------------------------------------------------------------
    Conversao = new TPaginaConversao(tbs_Conversao, *this);

    // Títulos de Adiantamento ------------------------------------------------------------
    TitulosAdiantamento = new TPaginaTitulosAdiantamento(tabTitulosAdiantamento, *this);

    // Hist. Cancelamento Baixa and Histórico Aprovação ---------------------------------------
    CancelamentoBaixa = paginaCancelamentoBaixa(tbHistoricoCancelamentoBaixa, *this);
    Aprovacao = paginaAprovacao(tbsHistoricoAprovacao, *this);

    // Queries read by the rules ----------------------------------------------------------------
    Q_Cotacao = consulta(
        this, "Q_Cotacao",
        {"SELECT /*PRG #4044*/ CASE CAST(:ORIGEM AS varchar) WHEN 'T' THEN CAST(:VALOR AS numeric)",
         "       ELSE vorta_fin.valor_indice(CAST(:CODIGO_INDICE AS numeric), CAST(:HOJE AS timestamp))",
         "       END valor_cambio,",
         "       vorta_fin.valor_indice(CAST(:CODIGO_INDICE AS numeric), CAST(:HOJE AS timestamp))",
         "       cotacao_hoje", "  FROM dual"});
    Q_ValorAtualizado = consulta(
        this, "Q_ValorAtualizado",
        {"SELECT /* PRG #4044 */ vorta_fin_pkg_titulo_pagar.valor_atualizado(t.sequencial_titulo_pagar,",
         "       CAST(current_date AS timestamp)) valor_atualizado",
         "  FROM vorta_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = :sequencial_titulo_pagar"});
    Q_Parametros = consulta(
        this, "Q_Parametros",
        {"SELECT /*PRG #4044*/ max(coalesce(p.qtde_aprovacao_financeira, 1)) qtde_aprovacao_financeira",
         "  FROM vorta_fin.parametros p",
         " WHERE coalesce(CAST(:codigo_empresa AS numeric), 0) = 0 OR p.codigo_empresa = :codigo_empresa"});
    Q_Conversao =
        consulta(this, "Q_Conversao",
                 {"SELECT /*PRG #4044*/ i.sequencial_conversao FROM vorta_fin.item_conversao_pagar i",
                  " WHERE i.sequencial_titulo_destino = :chave"});

    FirstTabField = RG_Origem;
}

db::Query& TCF_Titulo_Pagar_Detalhe::titulo() const {
    return *DS_TituloPagar->dataSet();
}
