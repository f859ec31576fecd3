/*
 * Builds HSBC's page, adapts it to the chosen form of payment and passes its events on. The
 * constructor creates the two sub-pages, monta fills them with data-bound controls, and liga
 * attaches handlers to those controls, so monta has to run before liga. The handlers are thin and
 * mostly hand over to helpers inherited from TPaginaBanco or to the dialog. mostraForma picks the
 * sub-page, its caption and the usable fields from the two-digit form code.
 */
#include "PaginaHSBC.h"
#include "ModalidadeAtual.h"
#include "payables/Modalidade_FormaLancamento.h"

#include "Montagem.h"
#include "runtime/U_VORTA_Controles.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

using namespace montagem;

// The base is constructed before the members, so Subpaginas already exists when PageControl3
// copies it and when subpagina() adds the sheets.
TPaginaHSBC::TPaginaHSBC(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("HSBC"), QStringLiteral("TabHSBC"),
                   QStringLiteral("PageControl3")),
      PageControl3(Subpaginas),
      TabSheet1(subpagina(QStringLiteral("TabSheet1"), QStringLiteral("Crédito em Conta Corrente"))),
      TabSheet2(subpagina(QStringLiteral("TabSheet2"),
                          QStringLiteral("Liquidação de Títulos em Carteira de Cobrança no HSBC"))) {}

// Meant for a single call: a second one would build another set of controls, point the members at
// it and add another button to CadastrosBanco.
void TPaginaHSBC::monta(db::DataSource* ds) {
    DBEdit3 = edit(TabSheet1, "DBEdit3", ds, "VALOR", 120);
    linha(TabSheet1, QStringLiteral("Valor"), {DBEdit3});
    // Captions and stored codes pair up by position: Fornecedores writes 20 and Tributos 22.
    // FinalidadeHSBCExit relies on 20 being the suppliers' code.
    VuviveDBRadioGroup12 =
        escolha(TabSheet1, "VuviveDBRadioGroup12", QStringLiteral("Finalidade"), ds, "FINALIDADE_DOC",
                {QStringLiteral("Fornecedores"), QStringLiteral("Tributos")},
                {QStringLiteral("20"), QStringLiteral("22")});
    linha(TabSheet1, QString(), {VuviveDBRadioGroup12});
    const BancoFavorecido banco = linhaBanco(TabSheet1, ds, "DBEdit6", "SpeedButton8");
    DBEdit6 = banco.banco;
    SpeedButton8 = banco.pesquisa;
    // The names go in as branch, branch digit, account, account digit, which is why they are not
    // in numerical order; the result is unpacked below in the same sequence.
    const ContaFavorecido conta = linhaConta(TabSheet1, ds, {"DBEdit7", "DBEdit9", "DBEdit8", "DBEdit10"});
    DBEdit7 = conta.agencia;
    DBEdit9 = conta.digitoAgencia;
    DBEdit8 = conta.conta;
    DBEdit10 = conta.digitoConta;
    // The codes have no leading zero here, while Itaú's PIX page writes 01, 02 and 03 to the same
    // field. Savings is 2 here but 03 there, so TIPO_CONTA has to be read together with the bank.
    VuviveDBRadioGroup6 =
        escolha(TabSheet1, "VuviveDBRadioGroup6", QStringLiteral("Tipo Conta"), ds, "TIPO_CONTA",
                {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")},
                {QStringLiteral("1"), QStringLiteral("2")});
    linha(TabSheet1, QString(), {VuviveDBRadioGroup6});
    DBEdit4 = edit(TabSheet1, "DBEdit4", ds, "RAZAO_SOCIAL_FAVORECIDO");
    linha(TabSheet1, QStringLiteral("Favorecido"), {DBEdit4});
    DBEdit5 = edit(TabSheet1, "DBEdit5", ds, "CNPJ_CPF_FAVORECIDO", 160);
    linha(TabSheet1, QStringLiteral("CNPJ/CPF"),
          {escolha(TabSheet1, "VuviveDBRadioGroup7", QString(), ds, "TIPO_PESSOA_FAVORECIDO", pessoas(),
                   codigosPessoa()),
           DBEdit5});
    Label17 = nomeia(new ui::Label(QStringLiteral("Código Pagamento INSS"), TabSheet1), "Label17");
    DBEdit11 = edit(TabSheet1, "DBEdit11", ds, "CODIGO_PARAMETRO_PAG_INSS", 80);
    DBText4 = nomeia(new ui::DBText(TabSheet1), "DBText4");
    DBText4->setDataSource(ds);
    DBText4->setDataField(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
    SpeedButton9 = botao(TabSheet1, "SpeedButton9", QStringLiteral("Pesquisa Código"));
    linha(TabSheet1, QString(), {Label17, DBEdit11, SpeedButton9, DBText4});
    // These inherited pointers are what liga and the payment-code handlers use, so they must be
    // set even though the page has its own members for the same controls.
    CodigoPagamento = DBEdit11;
    PesquisaCodigoPagamento = SpeedButton9;
    DBEdit13 = edit(TabSheet2, "DBEdit13", ds, "CODIGO_BANCO_FORNECEDOR", 60);
    SpeedButton11 = botao(TabSheet2, "SpeedButton11", QStringLiteral("Cadastrar Bancos"));
    SpeedButton11->setCaption(QStringLiteral("+"));
    CadastrosBanco.push_back(SpeedButton11);
    linha(TabSheet2, QStringLiteral("Banco"),
          {DBEdit13, botao(TabSheet2, "SpeedButton10", QStringLiteral("Pesquisa Banco")), SpeedButton11});
}

// A code that is neither in the table nor 30 or 31 changes nothing, and the page keeps the state
// of the previous form.
void TPaginaHSBC::mostraForma(const QString& forma) {
    db::Query& m = dialogo().modalidade();
    struct Linha {
        const char* codigo;
        const char* titulo;
        // Stored as "may be edited", hence negated for setReadOnly: 07 leaves the purpose
        // editable, 34 locks it.
        bool finalidade;
        bool agencia;
        bool conta;
        // Shows the INSS payment code with its label, description and search button; 34 is the
        // only row that sets it.
        bool gps;
    };
    static const Linha linhas[] = {
        {"01", "Crédito em Conta Corrente", true, true, true, false},
        {"02", "Crédito Administrativo", true, true, false, false},
        {"03", "DOC - Documento de Ordem de Crédito", true, true, true, false},
        {"05", "Crédito em Conta Poupança", true, false, true, false},
        {"07", "Emissão de Cheque Salário", true, false, false, false},
        {"34", "Arrecadação de Tributos Federeais", false, false, false, true},
    };
    // The loop does not stop at a match. The codes are distinct, so at most one row applies; with
    // a repeated code the later row would win.
    for (const Linha& l : linhas) {
        if (forma != QLatin1String(l.codigo))
            continue;
        somente(PageControl3, TabSheet1, {TabSheet1, TabSheet2});
        // The titles are narrow literals with accented letters, so they need fromUtf8; the codes
        // are plain digits and can be compared as Latin-1.
        PageControl3->setTabText(PageControl3->indexOf(TabSheet1), QString::fromUtf8(l.titulo));
        VuviveDBRadioGroup12->setReadOnly(!l.finalidade);
        for (ui::DBEdit* e : {DBEdit7, DBEdit9})
            DefineSomenteLeitura(e, l.agencia);
        for (ui::DBEdit* e : {DBEdit8, DBEdit10})
            DefineSomenteLeitura(e, l.conta);
        DBEdit3->setReadOnly(false);
        // The list type is spelled out because the pointers have different widget classes and no
        // common type could be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{Label17, DBEdit11, DBText4, SpeedButton9})
            w->setVisible(l.gps);
    }
    // Neither code is in the table above, so this branch and the loop never both act on one call.
    if (forma == u"30" || forma == u"31") {
        somente(PageControl3, TabSheet2, {TabSheet1, TabSheet2});
        PageControl3->setTabText(PageControl3->indexOf(TabSheet2),
                                 forma == u"30"
                                     ? QStringLiteral("Liquidação de Títulos em Carteira de Cobrança no HSBC")
                                     : QStringLiteral("Liquidação de Títulos em Carteira em outros Bancos"));
        // The bank is checked only when the record holds a positive code; 0 counts as not filled
        // in yet.
        if (m.field(u"CODIGO_BANCO_FORNECEDOR").asInteger() > 0)
            dialogo().SlipBankCheck(DBEdit13);
    }
}

// The base is wired first, so the assignments below have the last word on these controls. The
// lambdas capture this, so the page must outlive any control that can still fire them.
void TPaginaHSBC::liga(ModalidadeAtual& dialogo) {
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { edtCodBarHSBCExit(); };
    Boleto.tipo->onExit = [this] { dbtTipoCodBarHSBCExit(); };
    Boleto.leiaute->onClick = [this] { rgTipoLayoutHSBCClick(); };
    CodigoPagamento->onExit = [this] { DBEdit11Exit(); };
    CodigoPagamento->onSearch = [this] { DBEdit11KeyDown(); };
    PesquisaCodigoPagamento->onClick = [this] { SpeedButton9Click(); };
    FormaLancamento->onChange = [this] { DBComboBox2Change(); };
    FormaLancamento->onKeyDown = [this](QKeyEvent& tecla) { return DBComboBox2KeyDown(tecla); };
    VuviveDBRadioGroup6->onExit = [this] { FinalidadeHSBCExit(); };
    DBEdit5->onExit = [this] { FinalidadeHSBCExit(); };
}

void TPaginaHSBC::leitorMudou(bool aceso) {
    ComLed2Change(aceso);
}

void TPaginaHSBC::edtCodBarHSBCExit() {
    saidaCodigo();
}

void TPaginaHSBC::dbtTipoCodBarHSBCExit() {
    saidaTipo();
}

void TPaginaHSBC::rgTipoLayoutHSBCClick() {
    leiauteBoleto();
}

// The three payment-code handlers of this page all pass true, where Itaú and SICOOB pass false;
// keep them in step.
void TPaginaHSBC::DBEdit11Exit() {
    dialogo().checaCodigoPagamento(true);
}

void TPaginaHSBC::DBEdit11KeyDown() {
    teclaCodigoPagamento(true);
}

void TPaginaHSBC::SpeedButton9Click() {
    dialogo().pesquisaCodigoPagamento(CodigoPagamento, true);
}

void TPaginaHSBC::DBComboBox2Change() {
    dialogo().mudaCombo(formalancamento::Combo::HSBC, FormaLancamento);
}

// Chosen with the mouse only: every key, pressed or typed, is swallowed.
bool TPaginaHSBC::DBComboBox2KeyDown(QKeyEvent&) {
    return true;
}

void TPaginaHSBC::ComLed2Change(bool aceso) {
    legendaLeitor(Boleto.rotuloLuz, aceso);
}

// Writes only while the dialog is editing and the purpose is null, so a choice already made, such
// as 22, survives leaving either field.
void TPaginaHSBC::FinalidadeHSBCExit() {
    if (dialogo().editando() && dialogo().modalidade().field(u"FINALIDADE_DOC").isNull())
        dialogo().modalidade().field(u"FINALIDADE_DOC").setInteger(20);
}
