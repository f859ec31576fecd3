#include "C_Titulo_Pagar_Detalhe_Modalidade.h"
#include "LuzLeitor.h"
#include "Modalidade_CodBarras.h"
#include "modalidade/PaginaBanrisul.h"
#include "modalidade/PaginaBradesco.h"
#include "modalidade/PaginaBradescoCNAB240.h"
#include "modalidade/PaginaBrasil.h"
#include "modalidade/PaginaCitibank.h"
#include "modalidade/PaginaHSBC.h"
#include "modalidade/PaginaItau.h"
#include "modalidade/PaginaReal.h"
#include "modalidade/PaginaSafra.h"
#include "modalidade/PaginaSantander.h"
#include "modalidade/PaginaSicoob.h"
#include "modalidade/PaginaSofisa.h"
#include "modalidade/PaginaUnibanco.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <stdexcept>
#include <string>

namespace {

// The slip sub-pages: bar-code edit, layout selector, field grid and its value edit.
struct PaginaBoleto {
    const char* subpagina;
    const char* edit; // nullptr: the page has no bar-code edit of its own
    const char* seletor;
    const char* rotulo; // the bar-code caption, which names the selector's choice
    const char* grade;
    const char* valor;
    const char* cadastro = nullptr; // its own "Cadastrar Bancos" button
};
const PaginaBoleto boletos[] = {
    {"TabSheet_terceiro", "ed_Codigo_Barra", "rg_Linha_Barra", "lb_Linha_Barra", "DBCtrlGrid1",
     "dbeCampoBoletoBrd"},
    {"TabSheet2", "edtCodBarHSBC", "rgTipoLayoutHSBC", "Label20", "DBCtrlGrid2", "dbeCampoBoletoHSBC"},
    {"TabDupBancariaBB", "edtCodBarBB", "rgTipoLayoutBB", "lblCodBarBB", "DBCtrlGrid3", "dbeCampoBoletoBB"},
    {"TabDupBancariaReal", "edtCodBarReal", "rgTipoLayoutReal", "lblCodBarReal", "DBCtrlGrid4",
     "dbeCampoBoletoReal"},
    {"TabDupBancariaUnb", "edtCodBarUnb", "rgTipoLayoutUnb", "lblCodBarUnb", "dbCtrlGrdUnb",
     "dbeCampoBoletoUnb"},
    {"TabDupBancariaCtb", "edtCodBarCtb", "rgTipoLayoutCtb", "lblCodBarCtb", "dbCtrlGrdCtb",
     "dbeCampoBoletouCtb"},
    {"TabDupBancariaItau", "edtCodBarItau", "rgTipoLayoutItau", "lblCodBarItau", "DBCtrlGrid5",
     "dbeCampoBoletoItau"},
    {"TabDupBancariaSantander", "edtCodBarSantander", "rgTipoLayoutSantander", "lblCodBarSantander",
     "DBCtrlGrid6", "dbeCampoBoletoSantander"},
    {"TabDupBancariaBradesco", "edtCodBarBradesco", "rgTipoLayoutBradesco", "Label230", "DBCtrlGrid7",
     "DBEdit157"},
    {"TbSDupBancariaSicoob", nullptr, "RdGTipoLayoutSicoob", "Label296", "DBCtrlGrid8", "DBEdit184",
     "SpeedButton31"},
    {"tabSofisaTT", nullptr, "rgpSofisaTipoLayout", "lblSofisaCodBarras", "DBCtrlGrid9",
     "edtSofisaCampoCodBarraTT", "btnSofisaCadastrarBancos"},
    {"tabBanrisulTT", nullptr, "rgpBanrisulTipoLayout", "lblBanrisulCodBarras", "DBCtrlGrid10",
     "edtBanrisulCampoCodBarraTT", "btnBanrisulCadastrarBancos"},
    {"tabSafraTitulo", nullptr, "rgpSafraTipoLayout", "lblSafraCodBarras", "grdSafraCodigoBarras",
     "edtSafraCampoCodBarraTT", "btnSafraCadastrarBancos"},
};

// Bar-code/typeable-line selectors of the tax pages with bar code.
const std::pair<const char*, const char*> seletoresTributo[] = {
    {"TbSContasTributosComCodigoBarrasSicoob", "RdGTipoLayoutTributosSicoob"},
    {"TabContasTributosComCodigoBarrasSantander", "rgTipoLayoutSantanderCtaTriComCodigoBarra"},
    {"TabContasTributosComCodigoBarras", "rgTipoLayoutBradescoCtaTriComCodigoBarra"},
};

// Credit sub-pages of the older banks: payee bank edit and lookup, payee
// panel and identification panel.
struct PaginaCredito {
    const char* subpagina;
    const char* sufixo;
    const char* pesquisa;
};
const PaginaCredito creditos[] = {
    {"TabCreditoCCBB", "BB", "psqBancoBB1"},
    {"TabCreditoCCReal", "Real", "psqBancoReal1"},
    {"TabCreditoCCUnb", "Unb", "psqBancoUnb1"},
    {"TabCreditoCCCtb", "Ctb", "psqBancoCtb1"},
    {"TabCreditoCCItau", "Itau", "psqBancoItau1"},
    {"TabCreditoCCSantander", "Santander", "psqBancoSantander1"},
    {"TabCreditoCCBradesco", "Bradesco", "psqBancoBradesco"},
};

const QStringList tiposChave = {QStringLiteral("Telefone"), QStringLiteral("E-mail"),
                                QStringLiteral("CPF/CNPJ"), QStringLiteral("Chave Aleatória")};
const QStringList codigosChave = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                  QStringLiteral("04")};

// Adds a caption and the controls on the next row of the page; the rows
// stay at the top of the page.
void linha(QWidget* pagina, const QString& rotulo, std::initializer_list<QWidget*> controles) {
    linhaPagina(pagina, rotulo, QList<QWidget*>(controles));
}

template <class T> T* nomeia(T* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

ui::DBEdit* edit(QWidget* pai, const char* nome, db::DataSource* ds, const char* campo, int largura = 0) {
    auto* e = nomeia(new ui::DBEdit(pai), nome);
    e->setDataSource(ds);
    e->setDataField(QString::fromLatin1(campo));
    if (largura)
        e->setMaximumWidth(largura);
    return e;
}

ui::DBMemoBase* memo(QWidget* pai, const char* nome, db::DataSource* ds, const char* campo) {
    auto* m = nomeia(new ui::CxDBMemo(pai), nome);
    m->setDataSource(ds);
    m->setDataField(QString::fromLatin1(campo));
    m->setMaximumHeight(48);
    return m;
}

ui::DBButtonGroupBox* escolha(QWidget* pai, const char* nome, const QString& titulo, db::DataSource* ds,
                              const char* campo, const QStringList& itens, const QStringList& valores,
                              int colunas = 0) {
    auto* r = nomeia(new ui::CxDBRadioGroup(pai), nome);
    r->setTitle(titulo);
    r->setItems(itens);
    r->setValues(valores);
    r->setColumns(colunas ? colunas : static_cast<int>(itens.size()));
    r->setDataSource(ds);
    r->setDataField(QString::fromLatin1(campo));
    return r;
}

// Lookup and clear buttons never take the focus, so the edit's own exit check
// runs only when the user leaves it.
ui::SpeedButton* botao(QWidget* pai, const char* nome, const QString& dica) {
    auto* b = nomeia(new ui::SpeedButton(QStringLiteral("..."), dica, pai), nome);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

const QStringList pessoas = {QStringLiteral("Física"), QStringLiteral("Jurídica")};
const QStringList codigosPessoa = {QStringLiteral("F"), QStringLiteral("J")};

} // namespace

TCF_Titulo_Pagar_Detalhe_Modalidade::TCF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner,
                                                                         db::DataSource* modalidade,
                                                                         db::DataSource* titulo)
    : TF_DetailGrid2(owner), DS_Modalidade(modalidade), DS_Titulo(titulo),
      B_AtualizaCadForn(addToolButton(QStringLiteral("B_AtualizaCadForn"),
                                      QStringLiteral("&Atualizar Fornecedor"),
                                      QStringLiteral("Grava os dados bancários no cadastro do fornecedor"))),
      B_Leitor(addToolButton(QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"),
                             QStringLiteral("Leitor de código de barras"))),
      Label1(new ui::Label(QStringLiteral("Banco"), ClientArea)),
      PageControl1(new ui::PageControl(ClientArea)), Q_Grid(new db::Query(this)),
      DS_Grid(new db::DataSource(Q_Grid, this)), Upd_Grid(new db::UpdateSql(this)) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    setWindowTitle(QStringLiteral("Modalidade de Pagamento"));
    resize(900, 600);
    db::DataSource* ds = modalidade;

    // The paying bank.
    DBEdit2 = edit(ClientArea, "DBEdit2", ds, "CODIGO_BANCO_MODALIDADE", 80);
    SpeedButton6 = botao(ClientArea, "SpeedButton6", QStringLiteral("Pesquisa Banco"));
    SpeedButton7 = botao(ClientArea, "SpeedButton7", QStringLiteral("Cadastrar Bancos"));
    SpeedButton7->setCaption(QStringLiteral("+"));
    DBText2 = nomeia(new ui::DBText(ClientArea), "DBText2");
    DBText2->setDataSource(ds);
    DBText2->setDataField(QStringLiteral("BANCO_MODALIDADE"));
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* topo = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, DBEdit2, SpeedButton6, SpeedButton7, DBText2})
        topo->addWidget(w);
    topo->addStretch(1);
    ClientLayout->addLayout(topo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    ClientLayout->addWidget(PageControl1, 1);

    // The bank pages, in the order of the tabs.
    TabBradesco = new TPaginaBradesco(PageControl1);
    TabHSBC = new TPaginaHSBC(PageControl1);
    TabBrasil = new TPaginaBrasil(PageControl1);
    TabReal = new TPaginaReal(PageControl1);
    TabUnibanco = new TPaginaUnibanco(PageControl1);
    TabCitibank = new TPaginaCitibank(PageControl1);
    TabItau = new TPaginaItau(PageControl1);
    TabSantander = new TPaginaSantander(PageControl1);
    TabBradescoCNAB240 = new TPaginaBradescoCNAB240(PageControl1);
    TbSSicoob = new TPaginaSicoob(PageControl1);
    tabSofisa = new TPaginaSofisa(PageControl1);
    tabBanrisul = new TPaginaBanrisul(PageControl1);
    tabSafra = new TPaginaSafra(PageControl1);
    PageControl2 = TabBradesco->PageControl2;
    PageControl3 = TabHSBC->PageControl3;
    TabSheet_cc = TabBradesco->TabSheet_cc;
    TabSheet_doc = TabBradesco->TabSheet_doc;
    TabSheet_terceiro = TabBradesco->TabSheet_terceiro;
    TabSheet_ChequeOp = TabBradesco->TabSheet_ChequeOp;
    TabDDA = TabBradesco->TabDDA;
    TabSheet1 = TabHSBC->TabSheet1;
    TabSheet2 = TabHSBC->TabSheet2;
    tbPIX = TabItau->tbPIX;
    TabPix = TabBradescoCNAB240->TabPix;
    tabSofisaPIX = tabSofisa->tabSofisaPIX;
    tabBanrisulContaCorrente = tabBanrisul->tabBanrisulContaCorrente;

    // Bradesco: amount and form of payment above the sub-pages.
    {
        auto* cabecalho = new QHBoxLayout;
        DBEdit1 = edit(TabBradesco, "DBEdit1", ds, "VALOR", 120);
        DBComboBox1 = nomeia(new ui::DBComboBox(TabBradesco), "DBComboBox1");
        DBComboBox1->setDataSource(ds);
        DBComboBox1->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
        cabecalho->addWidget(new ui::Label(QStringLiteral("Valor"), TabBradesco));
        cabecalho->addWidget(DBEdit1);
        cabecalho->addWidget(new ui::Label(QStringLiteral("Modalidade"), TabBradesco));
        cabecalho->addWidget(DBComboBox1, 1);
        static_cast<QVBoxLayout*>(TabBradesco->layout())->insertLayout(0, cabecalho);
    }
    DBEdit19 = edit(TabSheet_cc, "DBEdit19", ds, "CODIGO_BANCO_FORNECEDOR", 60);
    SpeedButton2 = botao(TabSheet_cc, "SpeedButton2", QStringLiteral("Pesquisa Banco"));
    linha(TabSheet_cc, QStringLiteral("Banco"), {DBEdit19, SpeedButton2});
    linha(TabSheet_cc, QStringLiteral("Agência"),
          {edit(TabSheet_cc, "DBEdit20", ds, "CODIGO_AGENCIA_FORNECEDOR", 80),
           edit(TabSheet_cc, "DBEdit21", ds, "DIGITO_AGENCIA_FORNECEDOR", 30),
           new ui::Label(QStringLiteral("Conta"), TabSheet_cc),
           edit(TabSheet_cc, "DBEdit22", ds, "CONTA_CORRENTE_FORNECEDOR", 120),
           edit(TabSheet_cc, "DBEdit23", ds, "DIGITO_CONTA_FORNECEDOR", 30)});
    DBEdit32 = edit(TabSheet_cc, "DBEdit32", ds, "RAZAO_SOCIAL_FAVORECIDO");
    linha(TabSheet_cc, QStringLiteral("Favorecido"), {DBEdit32});
    linha(TabSheet_cc, QStringLiteral("CNPJ/CPF"),
          {escolha(TabSheet_cc, "rgTipoPessoaBrd", QString(), ds, "TIPO_PESSOA_FAVORECIDO", pessoas,
                   codigosPessoa),
           edit(TabSheet_cc, "DBEdit33", ds, "CNPJ_CPF_FAVORECIDO", 160)});
    Label45 = nomeia(new ui::Label(QStringLiteral("Tipo Documento"), TabSheet_cc), "Label45");
    VuviveRadioGroup5 = escolha(TabSheet_cc, "VuviveRadioGroup5", QString(), ds, "TIPO_DOCUMENTO",
                                {QStringLiteral("01 - Nota Fiscal"), QStringLiteral("02 - Fatura"),
                                 QStringLiteral("03 - Duplicata"), QStringLiteral("04 - Outros"),
                                 QStringLiteral("05 - Crédito")},
                                {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                 QStringLiteral("04"), QStringLiteral("05")});
    linha(TabSheet_cc, QString(), {Label45, VuviveRadioGroup5});
    Label3 = nomeia(new ui::Label(QStringLiteral("Hora Consulta Saldo"), TabSheet_cc), "Label3");
    VuviveDBDateTimeEdit1 = edit(TabSheet_cc, "VuviveDBDateTimeEdit1", ds, "HORA_CONSULTA_SALDO", 140);
    linha(TabSheet_cc, QString(), {Label3, VuviveDBDateTimeEdit1});

    DBEdit26 = edit(TabSheet_doc, "DBEdit26", ds, "CODIGO_BANCO_FORNECEDOR", 60);
    SpeedButton3 = botao(TabSheet_doc, "SpeedButton3", QStringLiteral("Pesquisa Banco"));
    linha(TabSheet_doc, QStringLiteral("Banco"), {DBEdit26, SpeedButton3});
    VuviveRadioGroup2 =
        escolha(TabSheet_doc, "VuviveRadioGroup2", QStringLiteral("Tipo DOC/TED"), ds, "CAMPO_LIVRE",
                {QStringLiteral("C (Outra Titularidade)"), QStringLiteral("D (Mesma Titularidade)")},
                {QStringLiteral("C"), QStringLiteral("D")});
    QStringList finalidades, codigosFinalidade;
    for (int i = 1; i <= 14; ++i) {
        finalidades << QString::number(i);
        codigosFinalidade << QString::number(i);
    }
    finalidades << QStringLiteral("99");
    codigosFinalidade << QStringLiteral("99");
    VuviveRadioGroup3 = escolha(TabSheet_doc, "VuviveRadioGroup3", QStringLiteral("Finalidade"), ds,
                                "FINALIDADE_DOC", finalidades, codigosFinalidade, 8);
    // The second purpose selector edits the title row.
    VuviveRadioGroup4 =
        escolha(TabSheet_doc, "VuviveRadioGroup4", QStringLiteral("Finalidade"), titulo, "FINALIDADE_DOC",
                {QStringLiteral("Crédito em Conta Corrente"), QStringLiteral("DOC para Depósito Judicial")},
                {QStringLiteral("1"), QStringLiteral("12")});
    VuviveDBRadioGroup1 =
        escolha(TabSheet_doc, "VuviveDBRadioGroup1", QStringLiteral("Tipo Conta"), ds, "TIPO_CONTA",
                {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")},
                {QStringLiteral("01"), QStringLiteral("02")});
    Label2 = nomeia(new ui::Label(QStringLiteral("Hora Consulta Saldo"), TabSheet_doc), "Label2");
    VuviveDBDateTimeEdit4 = edit(TabSheet_doc, "VuviveDBDateTimeEdit4", ds, "HORA_CONSULTA_SALDO", 140);
    linha(TabSheet_doc, QString(), {VuviveRadioGroup2, VuviveDBRadioGroup1});
    linha(TabSheet_doc, QString(), {VuviveRadioGroup3});
    linha(TabSheet_doc, QString(), {VuviveRadioGroup4});
    linha(TabSheet_doc, QString(), {Label2, VuviveDBDateTimeEdit4});

    // The payment order's instruction goes with the "Cheque OP" form only.
    Edit1 = edit(TabSheet_ChequeOp, "Edit1", ds, "INSTRUCAO");
    Edit1->setMaxLength(40);
    linha(TabSheet_ChequeOp, QStringLiteral("Instrução"), {Edit1});

    edBanco = edit(TabSheet_terceiro, "edBanco", ds, "CODIGO_BANCO_FORNECEDOR", 60);
    SpeedButton5 = botao(TabSheet_terceiro, "SpeedButton5", QStringLiteral("Cadastrar Bancos"));
    SpeedButton5->setCaption(QStringLiteral("+"));
    linha(TabSheet_terceiro, QStringLiteral("Banco"), {edBanco, SpeedButton5});

    // Bradesco DDA: account and document types of a tracked slip.
    cxDBRadioGroup10 = escolha(TabDDA, "cxDBRadioGroup10", QStringLiteral("Tipo Conta"), ds, "TIPO_CONTA",
                               {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")},
                               {QStringLiteral("1"), QStringLiteral("2")});
    cxDBRadioGroup18 =
        escolha(TabDDA, "cxDBRadioGroup18", QStringLiteral("Tipo Documento"), ds, "TIPO_DOCUMENTO",
                {QStringLiteral("01 - Nota Fiscal"), QStringLiteral("02 - Fatura"),
                 QStringLiteral("03 - Duplicata"), QStringLiteral("04 - Outros")},
                {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")});
    linha(TabDDA, QString(), {cxDBRadioGroup10, cxDBRadioGroup18});

    // HSBC.
    DBEdit3 = edit(TabSheet1, "DBEdit3", ds, "VALOR", 120);
    linha(TabSheet1, QStringLiteral("Valor"), {DBEdit3});
    VuviveDBRadioGroup12 =
        escolha(TabSheet1, "VuviveDBRadioGroup12", QStringLiteral("Finalidade"), ds, "FINALIDADE_DOC",
                {QStringLiteral("Fornecedores"), QStringLiteral("Tributos")},
                {QStringLiteral("20"), QStringLiteral("22")});
    linha(TabSheet1, QString(), {VuviveDBRadioGroup12});
    DBEdit6 = edit(TabSheet1, "DBEdit6", ds, "CODIGO_BANCO_FORNECEDOR", 60);
    SpeedButton8 = botao(TabSheet1, "SpeedButton8", QStringLiteral("Pesquisa Banco"));
    linha(TabSheet1, QStringLiteral("Banco"), {DBEdit6, SpeedButton8});
    DBEdit7 = edit(TabSheet1, "DBEdit7", ds, "CODIGO_AGENCIA_FORNECEDOR", 80);
    DBEdit9 = edit(TabSheet1, "DBEdit9", ds, "DIGITO_AGENCIA_FORNECEDOR", 30);
    DBEdit8 = edit(TabSheet1, "DBEdit8", ds, "CONTA_CORRENTE_FORNECEDOR", 120);
    DBEdit10 = edit(TabSheet1, "DBEdit10", ds, "DIGITO_CONTA_FORNECEDOR", 30);
    linha(TabSheet1, QStringLiteral("Agência"),
          {DBEdit7, DBEdit9, new ui::Label(QStringLiteral("Conta"), TabSheet1), DBEdit8, DBEdit10});
    VuviveDBRadioGroup6 =
        escolha(TabSheet1, "VuviveDBRadioGroup6", QStringLiteral("Tipo Conta"), ds, "TIPO_CONTA",
                {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")},
                {QStringLiteral("1"), QStringLiteral("2")});
    linha(TabSheet1, QString(), {VuviveDBRadioGroup6});
    DBEdit4 = edit(TabSheet1, "DBEdit4", ds, "RAZAO_SOCIAL_FAVORECIDO");
    linha(TabSheet1, QStringLiteral("Favorecido"), {DBEdit4});
    DBEdit5 = edit(TabSheet1, "DBEdit5", ds, "CNPJ_CPF_FAVORECIDO", 160);
    linha(TabSheet1, QStringLiteral("CNPJ/CPF"),
          {escolha(TabSheet1, "VuviveDBRadioGroup7", QString(), ds, "TIPO_PESSOA_FAVORECIDO", pessoas,
                   codigosPessoa),
           DBEdit5});
    Label17 = nomeia(new ui::Label(QStringLiteral("Código Pagamento INSS"), TabSheet1), "Label17");
    DBEdit11 = edit(TabSheet1, "DBEdit11", ds, "CODIGO_PARAMETRO_PAG_INSS", 80);
    DBText4 = nomeia(new ui::DBText(TabSheet1), "DBText4");
    DBText4->setDataSource(ds);
    DBText4->setDataField(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
    SpeedButton9 = botao(TabSheet1, "SpeedButton9", QStringLiteral("Pesquisa Código"));
    linha(TabSheet1, QString(), {Label17, DBEdit11, SpeedButton9, DBText4});
    TabHSBC->CodigoPagamento = DBEdit11;
    TabHSBC->PesquisaCodigoPagamento = SpeedButton9;
    DBEdit13 = edit(TabSheet2, "DBEdit13", ds, "CODIGO_BANCO_FORNECEDOR", 60);
    SpeedButton11 = botao(TabSheet2, "SpeedButton11", QStringLiteral("Cadastrar Bancos"));
    SpeedButton11->setCaption(QStringLiteral("+"));
    linha(TabSheet2, QStringLiteral("Banco"),
          {DBEdit13, botao(TabSheet2, "SpeedButton10", QStringLiteral("Pesquisa Banco")), SpeedButton11});

    // Credit pages of the older banks.
    for (const PaginaCredito& c : creditos) {
        ui::TabSheet* p = pagina(QString::fromLatin1(c.subpagina));
        const QByteArray s(c.sufixo);
        const QByteArray banco = s == "BB" ? QByteArray("dbeCodBancoForn") : "dbeCodBancoForn" + s;
        ui::DBEdit* codigoBanco = edit(p, banco.constData(), ds, "CODIGO_BANCO_FORNECEDOR", 60);
        if (p == TabReal->TabCreditoCCReal)
            TabReal->dbeCodBancoFornReal = codigoBanco;
        linha(p, QStringLiteral("Banco"),
              {codigoBanco, botao(p, c.pesquisa, QStringLiteral("Pesquisa Banco"))});
        const auto rotulo = [&](const char* base, const char* texto) {
            return nomeia(new ui::Label(QString::fromUtf8(texto), p), (base + s).constData());
        };
        linha(p, QString(),
              {rotulo("lblAgForn", "Agência"),
               edit(p, ("dbAgForn" + s).constData(), ds, "CODIGO_AGENCIA_FORNECEDOR", 80),
               rotulo("lblDigAgForn", "Dígito"),
               edit(p, ("dbDigAgForn" + s).constData(), ds, "DIGITO_AGENCIA_FORNECEDOR", 30),
               rotulo("lblContaForn", "Conta"),
               edit(p, ("dbCcForn" + s).constData(), ds, "CONTA_CORRENTE_FORNECEDOR", 120),
               rotulo("lblDigContaForn", "Dígito"),
               edit(p, ("dbDigCcForn" + s).constData(), ds, "DIGITO_CONTA_FORNECEDOR", 30)});
        auto* favorecido = nomeia(new ui::Panel(p), ("pnlFavorecido" + s).constData());
        favorecido->setFrameShape(QFrame::NoFrame);
        auto* dados = nomeia(new ui::Panel(favorecido), ("pnlDadosFavorecido" + s).constData());
        dados->setFrameShape(QFrame::NoFrame);
        auto* lf = new QHBoxLayout(favorecido);
        lf->setContentsMargins(0, 0, 0, 0);
        lf->addWidget(new ui::Label(QStringLiteral("Favorecido"), favorecido));
        auto* nome = edit(favorecido, ("edtFavorecido" + s).constData(), ds, "RAZAO_SOCIAL_FAVORECIDO");
        nome->setMinimumWidth(320);
        lf->addWidget(nome, 1);
        lf->addWidget(dados);
        auto* ld = new QHBoxLayout(dados);
        ld->setContentsMargins(0, 0, 0, 0);
        ui::DBButtonGroupBox* tipoPessoa = escolha(dados, ("rgTipoPessoa" + s).constData(), QString(), ds,
                                                   "TIPO_PESSOA_FAVORECIDO", pessoas, codigosPessoa);
        if (p == TabBrasil->TabCreditoCCBB)
            TabBrasil->rgTipoPessoaBB = tipoPessoa;
        else if (p == TabReal->TabCreditoCCReal)
            TabReal->rgTipoPessoaReal = tipoPessoa;
        ld->addWidget(tipoPessoa);
        ld->addWidget(edit(dados, ("edtCnpjCpf" + s).constData(), ds, "CNPJ_CPF_FAVORECIDO", 160));
        linha(p, QString(), {favorecido});
    }
    {
        ui::TabSheet* p = TbSSicoob->TbSCreditoCCSicoob;
        linha(p, QStringLiteral("Banco"),
              {edit(p, "DBEdit156", ds, "CODIGO_BANCO_FORNECEDOR", 60),
               botao(p, "SpeedButton29", QStringLiteral("Pesquisa Banco"))});
        linha(p, QStringLiteral("Favorecido"),
              {edit(p, "edtSicoobFavorecido", ds, "RAZAO_SOCIAL_FAVORECIDO")});
        ui::TabSheet* sofisa = tabSofisa->tabSofisaContaCorrente;
        linha(sofisa, QStringLiteral("Favorecido"),
              {edit(sofisa, "edtSofisaFavorecido", ds, "RAZAO_SOCIAL_FAVORECIDO")});
        ui::TabSheet* safra = tabSafra->tabSafraContaCorrente;
        linha(safra, QStringLiteral("Favorecido"),
              {edit(safra, "edtSafraFavorecido", ds, "RAZAO_SOCIAL_FAVORECIDO")});
    }
    pnlPagadorItau = nomeia(new ui::Panel(TabItau->TabDupBancariaItau), "pnlPagadorItau");

    // PIX: Itaú.
    cxTipoChave = escolha(tbPIX, "cxTipoChave", QStringLiteral("Tipo de Chave"), ds, "TIPO_CHAVE", tiposChave,
                          codigosChave);
    memoChave = memo(tbPIX, "memoChave", ds, "CHAVE_PIX");
    memoQRCode = memo(tbPIX, "memoQRCode", ds, "PIX_QRCODE");
    rgTipoConta = escolha(tbPIX, "rgTipoConta", QStringLiteral("Tipo de Conta"), ds, "TIPO_CONTA",
                          {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Pagamento"),
                           QStringLiteral("Conta Poupança")},
                          {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")});
    cxDBRG_itau_pix = escolha(
        tbPIX, "cxDBRG_itau_pix", QStringLiteral("Finalidade"), ds, "FINALIDADE_DOC",
        {QStringLiteral("Dividendos"), QStringLiteral("Debêntures "), QStringLiteral("Fornecedores"),
         QStringLiteral("Tributos"), QStringLiteral("Salários"), QStringLiteral("Fundos De Investimentos"),
         QStringLiteral("Sinistros De Seguros"), QStringLiteral("Despesas Viajante Em Trânsito"),
         QStringLiteral("Representantes Autorizados"), QStringLiteral("Benefícios"),
         QStringLiteral("Diversos")},
        {QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("22"),
         QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60"),
         QStringLiteral("80"), QStringLiteral("90"), QStringLiteral("98")},
        4);
    linha(tbPIX, QString(), {cxTipoChave, rgTipoConta});
    linha(tbPIX, QStringLiteral("Chave"), {memoChave});
    linha(tbPIX, QStringLiteral("QR-Code"), {memoQRCode});
    linha(tbPIX, QString(), {cxDBRG_itau_pix});

    // PIX: Bradesco CNAB 240.
    cxDBRG_tipo_chave_pix = escolha(TabPix, "cxDBRG_tipo_chave_pix", QStringLiteral("Tipo de Chave"), ds,
                                    "TIPO_CHAVE", tiposChave, codigosChave);
    DBM_chave_pix = memo(TabPix, "DBM_chave_pix", ds, "CHAVE_PIX");
    DBM_pix_qrcode = memo(TabPix, "DBM_pix_qrcode", ds, "PIX_QRCODE");
    linha(TabPix, QString(), {cxDBRG_tipo_chave_pix});
    linha(TabPix, QStringLiteral("Chave"), {DBM_chave_pix});
    linha(TabPix, QStringLiteral("QR-Code"), {DBM_pix_qrcode});
    linha(TabPix, QString(),
          {escolha(TabPix, "cxDBRG_tipo_conta_pix", QStringLiteral("Tipo de Conta"), ds, "TIPO_CONTA",
                   {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")},
                   {QStringLiteral("01"), QStringLiteral("02")})});

    // PIX: Sofisa.
    ckb_Sofisa_tipo_chave_pix =
        escolha(tabSofisaPIX, "ckb_Sofisa_tipo_chave_pix", QStringLiteral("Tipo de Chave"), ds, "TIPO_CHAVE",
                tiposChave, codigosChave);
    edt_Sofisa_chave_pix = memo(tabSofisaPIX, "edt_Sofisa_chave_pix", ds, "CHAVE_PIX");
    edt_sofisa_pix_qrcode = memo(tabSofisaPIX, "edt_sofisa_pix_qrcode", ds, "PIX_QRCODE");
    linha(tabSofisaPIX, QString(), {ckb_Sofisa_tipo_chave_pix});
    linha(tabSofisaPIX, QStringLiteral("Chave"), {edt_Sofisa_chave_pix});
    linha(tabSofisaPIX, QStringLiteral("QR-Code"), {edt_sofisa_pix_qrcode});

    // Banrisul: credit page with its PIX panel.
    {
        ui::TabSheet* p = tabBanrisulContaCorrente;
        rgpBanrisulCamaraCompensacao = escolha(
            p, "rgpBanrisulCamaraCompensacao", QStringLiteral("Câmara de Compensação"), ds,
            "CODIGO_COMPENSACAO", {QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("PIX")},
            {QStringLiteral("700"), QStringLiteral("018"), QStringLiteral("009")});
        linha(p, QString(), {rgpBanrisulCamaraCompensacao});
        edtBanrisulBancoFornecedor = edit(p, "edtBanrisulBancoFornecedor", ds, "CODIGO_BANCO_FORNECEDOR", 60);
        btnBanrisulBancoFornecedor = botao(p, "btnBanrisulBancoFornecedor", QStringLiteral("Pesquisa Banco"));
        linha(p, QStringLiteral("Banco"), {edtBanrisulBancoFornecedor, btnBanrisulBancoFornecedor});
        edtBanrisulAgenciaFornecedor =
            edit(p, "edtBanrisulAgenciaFornecedor", ds, "CODIGO_AGENCIA_FORNECEDOR", 80);
        edtBanrisulDigitoAgenciaFornecedor =
            edit(p, "edtBanrisulDigitoAgenciaFornecedor", ds, "DIGITO_AGENCIA_FORNECEDOR", 30);
        edtBanrisulContaCorrenteFornecedor =
            edit(p, "edtBanrisulContaCorrenteFornecedor", ds, "CONTA_CORRENTE_FORNECEDOR", 120);
        edtBanrisulDigitoContaCorrenteFornecedor =
            edit(p, "edtBanrisulDigitoContaCorrenteFornecedor", ds, "DIGITO_CONTA_FORNECEDOR", 30);
        linha(p, QStringLiteral("Agência"),
              {edtBanrisulAgenciaFornecedor, edtBanrisulDigitoAgenciaFornecedor,
               new ui::Label(QStringLiteral("Conta"), p), edtBanrisulContaCorrenteFornecedor,
               edtBanrisulDigitoContaCorrenteFornecedor});
        linha(p, QStringLiteral("Favorecido"),
              {edit(p, "edtBanrisulFavorecido", ds, "RAZAO_SOCIAL_FAVORECIDO")});
        pnlBanrisulPix = nomeia(new ui::Panel(p), "pnlBanrisulPix");
        ckb_Banrisul_tipo_chave_pix =
            escolha(pnlBanrisulPix, "ckb_Banrisul_tipo_chave_pix", QStringLiteral("Tipo PIX"), ds,
                    "TIPO_CHAVE", tiposChave + QStringList{QStringLiteral("Dados Bancários")},
                    codigosChave + QStringList{QStringLiteral("05")});
        edt_Banrisul_chave_pix = memo(pnlBanrisulPix, "edt_Banrisul_chave_pix", ds, "CHAVE_PIX");
        auto* lp = new QVBoxLayout(pnlBanrisulPix);
        lp->addWidget(ckb_Banrisul_tipo_chave_pix);
        lp->addWidget(edt_Banrisul_chave_pix);
        linha(p, QString(), {pnlBanrisulPix});
    }

    // Slip pages: the bar code or typeable line, and the fields decoded from it.
    Q_Grid->setObjectName(QStringLiteral("Q_Grid"));
    Q_Grid->setInMemory(true);
    Q_Grid->setCachedUpdates(true);
    Q_Grid->setUpdateObject(Upd_Grid);
    Q_Grid->addFieldDef(QStringLiteral("DESCRICAO_CAMPO"), db::DataType::Text);
    Q_Grid->addFieldDef(QStringLiteral("VALOR_CAMPO"), db::DataType::Text);
    Q_Grid->addFieldDef(QStringLiteral("NOME_CAMPO"), db::DataType::Text);
    Upd_Grid->setObjectName(QStringLiteral("Upd_Grid"));
    DS_Grid->setObjectName(QStringLiteral("DS_Grid"));
    const QStringList leiautes = {QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")};
    for (const PaginaBoleto& b : boletos) {
        ui::TabSheet* p = pagina(QString::fromLatin1(b.subpagina));
        auto* seletor = nomeia(new ui::RadioGroup(p), b.seletor);
        seletor->setItems(leiautes);
        seletor->setColumns(2);
        seletor->setItemIndex(0);
        seletor->setFocusPolicy(Qt::NoFocus);
        SeletoresLeiaute.push_back(seletor);
        criaLinhasCodigoBarras(p, b.rotulo);
        if (b.edit) {
            auto* rotulo = nomeia(new ui::Label(leiautes.front(), p), b.rotulo);
            auto* codigo = nomeia(new ui::Edit(p), b.edit);
            codigo->setMinimumWidth(380);
            EditsCodigoBarra.push_back(codigo);
            linha(p, QString(), {seletor, rotulo, codigo});
        } else {
            linha(p, QString(), {seletor});
        }
        RotulosLeiaute.emplace_back(seletor, findChild<ui::Label*>(QString::fromLatin1(b.rotulo)));
        if (b.cadastro) {
            auto* cadastro = botao(p, b.cadastro, QStringLiteral("Cadastrar Bancos"));
            cadastro->setCaption(QStringLiteral("Cadastrar Bancos"));
            linha(p, QString(), {cadastro});
        }
        auto* g = nomeia(new ui::DBCtrlGrid(p), b.grade);
        g->setRowCount(5);
        g->setDataSource(DS_Grid);
        auto* descricao = new ui::DBText(g->panel());
        descricao->setObjectName(QString::fromLatin1(b.grade) + QStringLiteral("_Descricao"));
        descricao->setDataSource(DS_Grid);
        descricao->setDataField(QStringLiteral("DESCRICAO_CAMPO"));
        descricao->setGeometry(4, 4, 220, 20);
        auto* valor = nomeia(new ui::DBEdit(g->panel()), b.valor);
        valor->setDataSource(DS_Grid);
        valor->setDataField(QStringLiteral("VALOR_CAMPO"));
        valor->setGeometry(230, 2, 220, 22);
        g->setMinimumSize(480, 5 * g->panelHeight() + 4);
        GradesBoleto.push_back(g);
        EditsCampoBoleto.push_back(valor);
        linha(p, QString(), {g});
    }
    for (const auto& [subpagina, nome] : seletoresTributo) {
        ui::TabSheet* p = pagina(QString::fromLatin1(subpagina));
        auto* seletor = nomeia(new ui::RadioGroup(p), nome);
        seletor->setItems(leiautes);
        seletor->setColumns(2);
        seletor->setItemIndex(0);
        seletor->setFocusPolicy(Qt::NoFocus);
        SeletoresLeiaute.push_back(seletor);
        linha(p, QString(), {seletor});
    }

    criaControlesCodigoBarras();
    criaControlesFormaLancamento();
    ligaControlesCodigoBarras();
    FirstTabField = DBEdit2;
}

std::array<TPaginaBanco*, 13> TCF_Titulo_Pagar_Detalhe_Modalidade::bancos() const {
    return {TabBradesco, TabHSBC,      TabBrasil,          TabReal,   TabUnibanco, TabCitibank,
            TabItau,     TabSantander, TabBradescoCNAB240, TbSSicoob, tabSofisa,   tabBanrisul,
            tabSafra};
}

ui::TabSheet* TCF_Titulo_Pagar_Detalhe_Modalidade::pagina(const QString& nome) const {
    auto* p = findChild<ui::TabSheet*>(nome);
    if (!p)
        throw std::logic_error("A subpágina \"" + nome.toStdString() + "\" não existe.");
    return p;
}

TPaginaBanco* TCF_Titulo_Pagar_Detalhe_Modalidade::bancoDe(QWidget* w) {
    while (w && !qobject_cast<TPaginaBanco*>(w))
        w = w->parentWidget();
    if (!w)
        throw std::logic_error("Subpágina fora das páginas dos bancos.");
    return static_cast<TPaginaBanco*>(w);
}

void TCF_Titulo_Pagar_Detalhe_Modalidade::ligaControlesCodigoBarras() {
    for (const MembroBoleto& m : membrosBoleto()) {
        TControlesBoleto& c = bancoDe(pagina(QString::fromLatin1(m.subpagina)))->Boleto;
        c.membro = &m;
        c.codigo = exige<ui::Edit>(m.codigo);
        c.leiaute = exige<ui::RadioGroup>(m.leiaute);
        c.tipo = exige<ui::DBEdit>(m.tipo);
        c.pesquisaTipo = exige<ui::SpeedButton>(m.pesquisaTipo);
        c.rotuloTipo = exige<ui::Label>(m.rotuloTipo);
        c.bancoForn = exige<ui::DBEdit>(m.bancoForn);
        c.pesquisaBanco = exige<ui::SpeedButton>(m.pesquisaBanco);
        c.rotuloBanco = exige<ui::Label>(m.rotuloBanco);
        c.limpa = exige<ui::SpeedButton>(m.limpa);
        c.luz = exige<LuzLeitor>(m.luz);
        c.rotuloLuz = m.rotuloLuz ? exige<ui::Label>(m.rotuloLuz) : nullptr;
        for (const auto& [seletor, rotulo] : RotulosLeiaute)
            if (seletor == c.leiaute)
                c.rotuloLeiaute = rotulo;
        boletos_.push_back(&c);
    }
    for (const MembroArrecadacao& m : membrosArrecadacao()) {
        TControlesArrecadacao& c = bancoDe(pagina(QString::fromLatin1(m.subpagina)))->Arrecadacao;
        c.membro = &m;
        c.codigo = exige<ui::DBEdit>(m.codigo);
        for (std::size_t i = 0; i < c.blocos.size(); ++i)
            c.blocos[i] = exige<ui::DBEdit>(m.blocos[i]);
        c.vencimento = exige<ui::DBDateEdit>(m.vencimento);
        c.valor = exige<ui::DBEdit>(m.valor);
        c.leiaute = exige<ui::RadioGroup>(m.leiaute);
        c.limpaCodigo = exige<ui::SpeedButton>(m.limpaCodigo);
        c.limpaBlocos = exige<ui::SpeedButton>(m.limpaBlocos);
        c.luz = m.luz ? exige<LuzLeitor>(m.luz) : nullptr;
        c.rotuloLuz = m.rotuloLuz ? exige<ui::Label>(m.rotuloLuz) : nullptr;
        arrecadacoes_.push_back(&c);
    }
}

TControlesBoleto& TCF_Titulo_Pagar_Detalhe_Modalidade::controles(const MembroBoleto& m) const {
    return *boletos_.at(static_cast<std::size_t>(&m - membrosBoleto().data()));
}

TControlesArrecadacao& TCF_Titulo_Pagar_Detalhe_Modalidade::controles(const MembroArrecadacao& m) const {
    return *arrecadacoes_.at(static_cast<std::size_t>(&m - membrosArrecadacao().data()));
}
