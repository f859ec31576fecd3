/*
 * Builds the payment method dialog: the paying bank on top and one tab per bank, with sub-pages
 * for credits, slips and taxes. Tables of object names drive most of the work, and later steps
 * find the widgets of earlier ones by those names, so the build order in the constructor matters
 * and a renamed widget must be renamed in the tables too. The fields edit the caller's
 * DS_Modalidade, while the slip grids share one in-memory query, Q_Grid. The last steps collect
 * each page's bar-code controls into structures that the two controles lookups return.
 */
#include "C_Titulo_Pagar_Detalhe_Modalidade.h"
#include "LuzLeitor.h"
#include "Modalidade_Bancos.h"
#include "Modalidade_CodBarras.h"
#include "modalidade/Montagem.h"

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
#include <utility>

namespace {

// The slip sub-pages: bar-code edit, layout selector, field grid and its value edit.
struct PaginaBoleto {
    // Object name of the tab sheet, which must exist when criaPaginasBoleto runs, as pagina throws
    // on an unknown name.
    const char* subpagina;
    const char* edit; // nullptr: the page has no bar-code edit of its own
    const char* seletor;
    const char* rotulo; // the bar-code caption, which names the selector's choice
    const char* grade;
    const char* valor;
    const char* cadastro = nullptr; // its own "Cadastrar Bancos" button
};
// The row order is the order in which criaPaginasBoleto fills its lists, so the grid and value
// edit of one page are added at the same position. The four rows with no edit come last: 13 grids
// are added but 9 bar-code edits, and the first 9 positions still match. A new row with an edit
// belongs before those four.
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
    // Ending added to the base names of the page's controls: "Itau" turns dbAgForn into
    // dbAgFornItau.
    const char* sufixo;
    const char* pesquisa;
};
// The search button's name is stored whole because it cannot be derived from the suffix:
// psqBancoBradesco lacks the final 1 that the others have.
const PaginaCredito creditos[] = {
    {"TabCreditoCCBB", "BB", "psqBancoBB1"},
    {"TabCreditoCCReal", "Real", "psqBancoReal1"},
    {"TabCreditoCCUnb", "Unb", "psqBancoUnb1"},
    {"TabCreditoCCCtb", "Ctb", "psqBancoCtb1"},
    {"TabCreditoCCItau", "Itau", "psqBancoItau1"},
    {"TabCreditoCCSantander", "Santander", "psqBancoSantander1"},
    {"TabCreditoCCBradesco", "Bradesco", "psqBancoBradesco"},
};

} // namespace

using namespace montagem;

// Member initialisers run in the order the class declares the members, not in the order written
// here. Q_Grid must therefore be declared before DS_Grid, which takes it as its dataset.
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
    criaBancoPagador();
    // Must come before the steps below: they use the typed page pointers set here and look up
    // sub-pages by name, and neither exists until the bank pages do.
    criaPaginasBanco(titulo);
    criaPaginasCredito();
    criaFavorecidosNovos();
    TabItau->pnlPagadorItau = nomeia(new ui::Panel(TabItau->TabDupBancariaItau), "pnlPagadorItau");
    TabItau->montaPix(DS_Modalidade);
    TabBradescoCNAB240->montaPix(DS_Modalidade);
    tabSofisa->montaPix(DS_Modalidade);
    tabBanrisul->montaContaCorrente(DS_Modalidade);
    criaPaginasBoleto();
    criaControlesCodigoBarras();
    criaControlesFormaLancamento();
    // Wires by name the controls the steps above created, and reads RotulosLeiaute, which
    // criaPaginasBoleto fills. Moved earlier, it would search for widgets that do not exist yet.
    ligaControlesCodigoBarras();
    FirstTabField = DBEdit2;
    // Stays last because it walks the controls that exist at this moment; a data control created
    // afterwards would get no caption from the table.
    legendasColunas();
}

// The paying bank, above the bank pages.
void TCF_Titulo_Pagar_Detalhe_Modalidade::criaBancoPagador() {
    db::DataSource* ds = DS_Modalidade;
    DBEdit2 = edit(ClientArea, "DBEdit2", ds, "CODIGO_BANCO_MODALIDADE", 80);
    SpeedButton6 = botao(ClientArea, "SpeedButton6", QStringLiteral("Pesquisa Banco"));
    SpeedButton7 = botao(ClientArea, "SpeedButton7", QStringLiteral("Cadastrar Bancos"));
    SpeedButton7->setCaption(QStringLiteral("+"));
    DBText2 = nomeia(new ui::DBText(ClientArea), "DBText2");
    DBText2->setDataSource(ds);
    DBText2->setDataField(QStringLiteral("BANCO_MODALIDADE"));
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* topo = new QHBoxLayout;
    // The element type is spelled out because the list mixes labels, edits and buttons, from which
    // no common type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, DBEdit2, SpeedButton6, SpeedButton7, DBText2})
        topo->addWidget(w);
    topo->addStretch(1);
    ClientLayout->addLayout(topo);
    ui::captionFields(QStringLiteral("Banco Pagador"), {DBEdit2});
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The stretch gives the spare height to the bank pages and keeps the paying bank line at its
    // natural size.
    ClientLayout->addWidget(PageControl1, 1);
}

// The bank pages, in the order of the tabs.
void TCF_Titulo_Pagar_Detalhe_Modalidade::criaPaginasBanco(db::DataSource* titulo) {
    // Each entry of the list creates its own page on PageControl1, so the order of
    // bancosModalidade decides the order of the tabs.
    for (const BancoModalidade& b : bancosModalidade())
        bancos_.push_back(b.cria(PageControl1));
    // These typed pointers are taken after the loop, once bancos_ holds the pages. The rest of the
    // class uses them to reach the members of one particular bank.
    TabBradesco = banco<TPaginaBradesco>();
    TabHSBC = banco<TPaginaHSBC>();
    TabBrasil = banco<TPaginaBrasil>();
    TabReal = banco<TPaginaReal>();
    TabUnibanco = banco<TPaginaUnibanco>();
    TabCitibank = banco<TPaginaCitibank>();
    TabItau = banco<TPaginaItau>();
    TabSantander = banco<TPaginaSantander>();
    TabBradescoCNAB240 = banco<TPaginaBradescoCNAB240>();
    TbSSicoob = banco<TPaginaSicoob>();
    tabSofisa = banco<TPaginaSofisa>();
    tabBanrisul = banco<TPaginaBanrisul>();
    tabSafra = banco<TPaginaSafra>();

    TabBradesco->monta(DS_Modalidade, titulo);
    TabHSBC->monta(DS_Modalidade);
}

// The older banks' credit pages: the payee's bank, account and identification.
void TCF_Titulo_Pagar_Detalhe_Modalidade::criaPaginasCredito() {
    db::DataSource* ds = DS_Modalidade;
    // The seven pages bind their fields to the same columns of DS_Modalidade. They are seven views
    // of one record, so an account typed on one page is also the account on the others.
    for (const PaginaCredito& c : creditos) {
        ui::TabSheet* p = pagina(QString::fromLatin1(c.subpagina));
        const QByteArray s(c.sufixo);
        // The bank edit of the BB page carries no suffix: "BB" gives dbeCodBancoForn, while "Real"
        // gives dbeCodBancoFornReal. The page's other names do take it, as in dbAgFornBB.
        // ligaControlesCodigoBarras looks up these exact names.
        const QByteArray banco = s == "BB" ? QByteArray("dbeCodBancoForn") : "dbeCodBancoForn" + s;
        ui::DBEdit* codigoBanco = linhaBanco(p, ds, banco.constData(), c.pesquisa).banco;
        if (p == TabReal->TabCreditoCCReal)
            TabReal->dbeCodBancoFornReal = codigoBanco;
        // The joined name is a temporary that dies at the end of the return expression, so nomeia
        // must not keep the pointer. The text goes through fromUtf8 because the captions have
        // accents.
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
        // Two nested panels: hiding the outer one takes away the whole payee row, while hiding the
        // inner one removes the person type and document and leaves the name.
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
                                                   "TIPO_PESSOA_FAVORECIDO", pessoas(), codigosPessoa());
        // Just the BB and Real pages keep a pointer to their person type group; on the other pages
        // it is reached by its object name.
        if (p == TabBrasil->TabCreditoCCBB)
            TabBrasil->rgTipoPessoaBB = tipoPessoa;
        else if (p == TabReal->TabCreditoCCReal)
            TabReal->rgTipoPessoaReal = tipoPessoa;
        ld->addWidget(tipoPessoa);
        ui::DBEdit* documento = edit(dados, ("edtCnpjCpf" + s).constData(), ds, "CNPJ_CPF_FAVORECIDO", 160);
        ld->addWidget(documento);
        // These three columns are not in the table of legendasColunas, so their captions have to
        // be given here.
        ui::captionFields(QStringLiteral("Favorecido"), {nome});
        ui::captionFields(QStringLiteral("Tipo Pessoa Favorecido"), {tipoPessoa});
        ui::captionFields(QStringLiteral("CNPJ/CPF Favorecido"), {documento});
        linha(p, QString(), {favorecido});
    }
}

// The payee's bank and name on the newer banks' credit pages.
void TCF_Titulo_Pagar_Detalhe_Modalidade::criaFavorecidosNovos() {
    db::DataSource* ds = DS_Modalidade;
    ui::TabSheet* p = TbSSicoob->TbSCreditoCCSicoob;
    // Sicoob gets its bank line here, under the names that ligaControlesCodigoBarras looks up
    // later. For Sofisa and Safra this method adds the payee's name alone, so their bank edits
    // must come from another step before that lookup.
    linhaBanco(p, ds, "DBEdit156", "SpeedButton29");
    linha(p, QStringLiteral("Favorecido"), {edit(p, "edtSicoobFavorecido", ds, "RAZAO_SOCIAL_FAVORECIDO")});
    ui::TabSheet* sofisa = tabSofisa->tabSofisaContaCorrente;
    linha(sofisa, QStringLiteral("Favorecido"),
          {edit(sofisa, "edtSofisaFavorecido", ds, "RAZAO_SOCIAL_FAVORECIDO")});
    ui::TabSheet* safra = tabSafra->tabSafraContaCorrente;
    linha(safra, QStringLiteral("Favorecido"),
          {edit(safra, "edtSafraFavorecido", ds, "RAZAO_SOCIAL_FAVORECIDO")});
}

// Slip pages: the bar code or typeable line, and the fields decoded from it.
void TCF_Titulo_Pagar_Detalhe_Modalidade::criaPaginasBoleto() {
    Q_Grid->setObjectName(QStringLiteral("Q_Grid"));
    // The rows live in memory and edits are held as cached updates. Since the slip grids of all
    // the banks read this one dataset through DS_Grid, filling it for one page changes what the
    // others show, and they share the current row.
    Q_Grid->setInMemory(true);
    Q_Grid->setCachedUpdates(true);
    Q_Grid->setUpdateObject(Upd_Grid);
    Q_Grid->addFieldDef(QStringLiteral("DESCRICAO_CAMPO"), db::DataType::Text);
    Q_Grid->addFieldDef(QStringLiteral("VALOR_CAMPO"), db::DataType::Text);
    // Not shown by the grids, which bind the description and the value; it lets code tell which
    // field a row stands for.
    Q_Grid->addFieldDef(QStringLiteral("NOME_CAMPO"), db::DataType::Text);
    Upd_Grid->setObjectName(QStringLiteral("Upd_Grid"));
    DS_Grid->setObjectName(QStringLiteral("DS_Grid"));
    // The position is the meaning: index 0 is the bar code and 1 the typeable line. Code that
    // reads a selector's index depends on this order.
    const QStringList leiautes = {QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")};
    for (const PaginaBoleto& b : boletos) {
        ui::TabSheet* p = pagina(QString::fromLatin1(b.subpagina));
        auto* seletor = nomeia(new ui::RadioGroup(p), b.seletor);
        seletor->setItems(leiautes);
        seletor->setColumns(2);
        seletor->setItemIndex(0);
        // Keeps the selector itself from taking the focus, so moving through the page does not
        // stop on it.
        seletor->setFocusPolicy(Qt::NoFocus);
        SeletoresLeiaute.push_back(seletor);
        criaLinhasCodigoBarras(p, b.rotulo);
        if (b.edit) {
            // Starts with the first layout's text to agree with the selector, which was set to
            // index 0 above.
            auto* rotulo = nomeia(new ui::Label(leiautes.front(), p), b.rotulo);
            auto* codigo = nomeia(new ui::Edit(p), b.edit);
            codigo->setMinimumWidth(380);
            EditsCodigoBarra.push_back(codigo);
            linha(p, QString(), {seletor, rotulo, codigo});
        } else {
            linha(p, QString(), {seletor});
        }
        // Pairs the selector with the label that names its choice. On pages with no edit of their
        // own the label must already exist under this name, because findChild returns null
        // otherwise and ligaControlesCodigoBarras would copy that null.
        RotulosLeiaute.emplace_back(seletor, findChild<ui::Label*>(QString::fromLatin1(b.rotulo)));
        if (b.cadastro) {
            auto* cadastro = botao(p, b.cadastro, QStringLiteral("Cadastrar Bancos"));
            cadastro->setCaption(QStringLiteral("Cadastrar Bancos"));
            // The button goes on the sub-page but is listed on the bank page that contains it,
            // which bancoDe finds by climbing the parents.
            bancoDe(p)->CadastrosBanco.push_back(cadastro);
            linha(p, QString(), {cadastro});
        }
        auto* g = nomeia(new ui::DBCtrlGrid(p), b.grade);
        g->setRowCount(5);
        g->setDataSource(DS_Grid);
        // Controls placed on the grid's panel are repeated for its rows, so one text and one edit
        // serve every decoded field.
        auto* descricao = new ui::DBText(g->panel());
        descricao->setObjectName(QString::fromLatin1(b.grade) + QStringLiteral("_Descricao"));
        descricao->setDataSource(DS_Grid);
        descricao->setDataField(QStringLiteral("DESCRICAO_CAMPO"));
        // Fixed positions within the panel: the description runs from x 4 to 224 and the value
        // from 230 to 450, inside the minimum width of 480 set below.
        descricao->setGeometry(4, 4, 220, 20);
        auto* valor = nomeia(new ui::DBEdit(g->panel()), b.valor);
        valor->setDataSource(DS_Grid);
        valor->setDataField(QStringLiteral("VALOR_CAMPO"));
        valor->setGeometry(230, 2, 220, 22);
        // Tall enough for the five rows set above, plus 4 pixels: a panel height of 26 gives 5 *
        // 26 + 4 = 134. The 5 must change together with setRowCount.
        g->setMinimumSize(480, 5 * g->panelHeight() + 4);
        GradesBoleto.push_back(g);
        EditsCampoBoleto.push_back(valor);
        linha(p, QString(), {g});
    }
    // The tax selectors join SeletoresLeiaute behind those of the slip pages. They get no entry in
    // RotulosLeiaute, so no label is paired with them.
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
}

// Columns whose controls are laid with no row caption of their own.
void TCF_Titulo_Pagar_Detalhe_Modalidade::legendasColunas() {
    // Matched by column and not by control, so one line covers the column on whichever bank pages
    // show it. A column missing here keeps the caption it was given elsewhere, if it has one.
    const std::pair<const char*, const char*> legendas[] = {
        {"CODIGO_BANCO_MODALIDADE", "Banco Pagador"},
        {"DESCRICAO_MODALIDADE", "Modalidade"},
        {"MODALIDADE_PAGAMENTO", "Forma de Lançamento"},
        {"VALOR_CAMPO", "Valor do Campo"},
        {"TIPO_CONTRIBUINTE", "Tipo Contribuinte"},
        {"NUMERO_PARCELA_NOTIFICACAO", "Nº Parcela/Notificação"},
        {"VALOR_RECEITA_BRUTA_ACUMULADA", "Receita Bruta Acumulada"},
        {"VALOR_OUTRAS_ENTIDADES", "Valor Outras Entidades"},
        {"NUMERO_LACRE_CONECT_SOCIAL", "Lacre Conectividade Social"},
        {"DIGITO_LACRE_CONECT_SOCIAL", "Dígito Lacre Conectividade Social"},
        {"INSCRICAO_ESTADUAL", "Inscrição Estadual"},
        {"ID_FGTS", "Identificador FGTS"},
        {"CODIGO_DIVIDA_ATIVA", "Dívida Ativa/Nº Etiqueta"},
        {"TIPO_CONTA", "Tipo Conta"},
        {"CODIGO_COMPENSACAO", "Câmara de Compensação"},
        {"PAGAMENTO_FGTS", "Pagamento FGTS"},
        {"TIPO_CHAVE", "Tipo Chave PIX"},
        {"VALOR_HONORARIO", "Valor Honorário"},
        {"INDICATIVO_FORMA_PAGAMENTO", "Forma de Pagamento"},
        {"CAMPO_LIVRE", "Campo Livre"},
        {"RECONHECIMENTO_DIVIDA", "Reconhecimento Dívida"},
        {"MOEDA", "Moeda"},
        {"FINALIDADE_DOC", "Finalidade DOC"},
        {"DIGITO_CODIGO_BARRA", "Dígito Código Barra"},
        {"CODIGO_MOTIVO_ALEGACAO", "Motivo Alegação"},
    };
    for (QWidget* w : findChildren<QWidget*>()) {
        // DataControl is reached by a cross-cast from QWidget. Widgets that are not data controls,
        // such as layout panels, give null and are skipped.
        const auto* c = dynamic_cast<const ui::DataControl*>(w);
        if (!c)
            continue;
        // Each column appears once in the table, so at most one caption applies and the loop needs
        // no early exit. A caption set earlier for a listed column is replaced by this one.
        for (const auto& [coluna, legenda] : legendas)
            if (c->dataField().compare(QLatin1String(coluna), Qt::CaseInsensitive) == 0)
                ui::captionFields(QString::fromUtf8(legenda), {w});
    }
}

// Finds a sub-page at any depth below the dialog. Throwing instead of returning null makes a wrong
// name in one of the tables stop the construction with that name in the message, rather than fail
// later on a null pointer.
ui::TabSheet* TCF_Titulo_Pagar_Detalhe_Modalidade::pagina(const QString& nome) const {
    auto* p = findChild<ui::TabSheet*>(nome);
    if (!p)
        throw std::logic_error("A subpágina \"" + nome.toStdString() + "\" não existe.");
    return p;
}

// Climbs from a widget to the bank page around it, through however many panels and tab containers
// lie between. The widget itself counts if it is a bank page. A null argument, or a widget outside
// the bank pages, ends in the exception.
TPaginaBanco* TCF_Titulo_Pagar_Detalhe_Modalidade::bancoDe(QWidget* w) {
    while (w && !qobject_cast<TPaginaBanco*>(w))
        w = w->parentWidget();
    if (!w)
        throw std::logic_error("Subpágina fora das páginas dos bancos.");
    // The loop stopped on a widget that passed qobject_cast, so the plain cast cannot fail here.
    return static_cast<TPaginaBanco*>(w);
}

// Fills the per-bank structures with pointers to controls already built, so that other code can
// handle any bank through the same members. The local creditos table hides the one of the same
// name at the top of the file.
void TCF_Titulo_Pagar_Detalhe_Modalidade::ligaControlesCodigoBarras() {
    // The payee's bank of each credit sub-page, and how its page checks it:
    // a bank that is not in the register keeps the focus on the newer banks.
    const struct {
        const char* edit;
        const char* pesquisa;
        RegraBancoCredito regra;
    } creditos[] = {
        {"DBEdit156", "SpeedButton29", RegraBancoCredito::Estrita},
        {"edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor", RegraBancoCredito::Estrita},
        {"edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor", RegraBancoCredito::Estrita},
        {"edtSafraBancoFornecedor", "btnSafraBancoFornecedor", RegraBancoCredito::Estrita},
        {"dbeCodBancoForn", "psqBancoBB1", RegraBancoCredito::BancoDoBrasil},
        {"dbeCodBancoFornReal", "psqBancoReal1", RegraBancoCredito::Branda},
        {"dbeCodBancoFornUnb", "psqBancoUnb1", RegraBancoCredito::Branda},
        {"dbeCodBancoFornCtb", "psqBancoCtb1", RegraBancoCredito::Branda},
        {"dbeCodBancoFornItau", "psqBancoItau1", RegraBancoCredito::Branda},
        {"dbeCodBancoFornSantander", "psqBancoSantander1", RegraBancoCredito::Branda},
        {"dbeCodBancoFornBradesco", "psqBancoBradesco", RegraBancoCredito::Bradesco240},
        {"DBEdit6", "SpeedButton8", RegraBancoCredito::HSBC},
    };
    // The bank page is found from the edit itself, so the table names no page. A bank page has a
    // single BancoCredito: a second row leading to the same bank would overwrite the first.
    for (const auto& c : creditos) {
        auto* edit = exige<ui::DBEdit>(c.edit);
        TPaginaBanco* banco = bancoDe(edit);
        banco->BancoCredito = edit;
        banco->PesquisaBancoCredito = exige<ui::SpeedButton>(c.pesquisa);
        banco->RegraCredito = c.regra;
    }
    // Both pointers kept here need stable targets: c lives inside the bank page, and m must be an
    // element of a list that outlives the dialog, because controles later compares its address.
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
        // The lamp's caption is optional: where the table has no name the pointer is null, and
        // users of it must check.
        c.rotuloLuz = m.rotuloLuz ? exige<ui::Label>(m.rotuloLuz) : nullptr;
        // Compares selectors by address. If none matches, rotuloLeiaute keeps the value it had.
        for (const auto& [seletor, rotulo] : RotulosLeiaute)
            if (seletor == c.leiaute)
                c.rotuloLeiaute = rotulo;
        boletos_.push_back(&c);
    }
    for (const MembroArrecadacao& m : membrosArrecadacao()) {
        TControlesArrecadacao& c = bancoDe(pagina(QString::fromLatin1(m.subpagina)))->Arrecadacao;
        c.membro = &m;
        c.codigo = exige<ui::DBEdit>(m.codigo);
        // The size of blocos sets how many names are read, so each table entry must supply that
        // many.
        for (std::size_t i = 0; i < c.blocos.size(); ++i)
            c.blocos[i] = exige<ui::DBEdit>(m.blocos[i]);
        c.vencimento = exige<ui::DBDateEdit>(m.vencimento);
        c.valor = exige<ui::DBEdit>(m.valor);
        c.leiaute = exige<ui::RadioGroup>(m.leiaute);
        c.limpaCodigo = exige<ui::SpeedButton>(m.limpaCodigo);
        c.limpaBlocos = exige<ui::SpeedButton>(m.limpaBlocos);
        // Unlike on the slip pages, the lamp itself may be missing here as well as its caption.
        c.luz = m.luz ? exige<LuzLeitor>(m.luz) : nullptr;
        c.rotuloLuz = m.rotuloLuz ? exige<ui::Label>(m.rotuloLuz) : nullptr;
        arrecadacoes_.push_back(&c);
    }
}

// Looks the page up by the address of its table entry, not by its contents. The argument must be
// the element of membrosBoleto itself; a copy with equal names matches nothing and throws.
TControlesBoleto& TCF_Titulo_Pagar_Detalhe_Modalidade::controles(const MembroBoleto& m) const {
    for (TControlesBoleto* c : boletos_)
        if (c->membro == &m)
            return *c;
    throw std::logic_error("A página de boleto não está no diálogo.");
}

// Same lookup by address for the tax collection pages, over the list that
// ligaControlesCodigoBarras filled. Called before that step, it finds an empty list and throws.
TControlesArrecadacao& TCF_Titulo_Pagar_Detalhe_Modalidade::controles(const MembroArrecadacao& m) const {
    for (TControlesArrecadacao* c : arrecadacoes_)
        if (c->membro == &m)
            return *c;
    throw std::logic_error("A página de arrecadação não está no diálogo.");
}
