/*
 * Runs the list of payable titles: searching, colouring, editing, checking, deleting and printing,
 * around one query, Q_TituloPagar. The search handlers set parameters and open it; its before-open
 * hook then switches blocks of the SQL on or off from those parameters and the search boxes. The
 * detail form works on the same query, so the insert, edit, post and delete hooks also cover what
 * is done there. A post first passes an ordered table of checks that fill in fields or refuse. The
 * selected rows supply the keys for the cheque request and the receipts, and the functions at the
 * end create the window.
 */
#include "U_Titulo_Pagar.h"

#include "Consulta.h"
#include "U_Relatorio_Solicitacao_Cheque.h"
#include "U_Titulo_Pagar_DataPagamento.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "framework/U_Preview.h"
#include "framework/U_Relatorio_Default.h"
#include "framework/ValorCampo.h"
#include "framework/Verificacoes.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Progress.h"
#include "platform/report/Render.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Menus.h"
#include "platform/ui/WaitCursor.h"
#include "runtime/U_VORTA.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

// Points to the window created last: AbreListaTitulos and AbreTituloChave both overwrite it. After
// AbreTituloChave the window belongs to the caller's unique_ptr, not to this pointer.
ui::FormPointer<TF_Titulo_Pagar> F_Titulo_Pagar;

namespace {

// The switchable blocks of the list's SQL. Q_TituloPagarBeforeOpen turns this whole list off
// before it turns on what it needs, so a block added to the SQL but not here would keep the state
// left by the previous open. The numbered ones follow the indexes of parametrosPesquisa.
const QStringList blocos = {
    QStringLiteral("CRITERIO-A"),  QStringLiteral("CRITERIO-B"),  QStringLiteral("CRITERIO-C"),
    QStringLiteral("CRITERIO-D"),  QStringLiteral("CRITERIO-U"),  QStringLiteral("CRITERIO-U2"),
    QStringLiteral("CRITERIO-E"),  QStringLiteral("CRITERIO-F"),  QStringLiteral("CRITERIO-R"),
    QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01"), QStringLiteral("CRITERIO-02"),
    QStringLiteral("CRITERIO-03"), QStringLiteral("CRITERIO-04"), QStringLiteral("CRITERIO-05"),
    QStringLiteral("CRITERIO-06"), QStringLiteral("CRITERIO-07"), QStringLiteral("CRITERIO-08"),
    QStringLiteral("CRITERIO-09"), QStringLiteral("CRITERIO-10"), QStringLiteral("CRITERIO-11"),
    QStringLiteral("CRITERIO-12"), QStringLiteral("CRITERIO-13")};

// The parameter of each numbered search block, by the field list's index.
const char* const parametrosPesquisa[] = {"NUMERO_TITULO",
                                          "CHAVE",
                                          "CODIGO_ESPECIE",
                                          "NUMERO_TITULO_BANCO",
                                          "FAVORECIDO",
                                          "NOME_FANTASIA",
                                          "DATA_EMISSAO",
                                          "DATA_VENCIMENTO",
                                          "DATA_BAIXA",
                                          "VALOR",
                                          "CODIGO_FORNECEDOR",
                                          "NUMERO_ORDEM_VENDA",
                                          "NUMERO_REFERENCIA_FRIGORIFICO",
                                          "NUMERO_REFERENCIA_CLIENTE"};

// These are shown to the user and also written as they stand into the SQL in place of "=", so each
// has to be a valid SQL operator.
const QStringList comparacoes = {QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                 QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};

// Field names as ComboBox1 shows them, compared case-sensitively. For these ComboBox1Change leaves
// out the three text operators, because LIKE patterns make no sense on keys, dates and amounts.
const QStringList camposNumericos = {QStringLiteral("Sequencial_Titulo_Pagar"),
                                     QStringLiteral("Data_Emissao"), QStringLiteral("Data_Vencimento"),
                                     QStringLiteral("Data_Baixa"), QStringLiteral("Valor")};

// Fields shown with two decimals; the after-open hook applies the format again at each open.
const char* const formatoValor[] = {"VALOR",
                                    "VALOR_TITULO",
                                    "Valor_Pago",
                                    "VALOR_LIQUIDO",
                                    "DESPESAS",
                                    "ABATIMENTO",
                                    "DESCONTO",
                                    "MULTA",
                                    "MORA_DIARIA",
                                    "JUROS_MULTA",
                                    "JUROS_MORA",
                                    "DESCONTO_DIARIO",
                                    "VALOR_JUROS",
                                    "VALOR_CARTEIRA",
                                    "TAXA_BOLETO",
                                    "VALOR_ATUALIZADO",
                                    "VALOR_TOTAL",
                                    "VALOR_ATUALIZADO_DOLAR",
                                    "VALOR_LIQUIDO_DOLAR"};

using payables::consulta;
using payables::vazio;

QString dataLog(const db::Field& f) {
    return f.isNull() ? QString() : f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Days back a hand-typed title may be dated; null or 0: no window.
db::Value diasEmissaoAvulso() {
    return BuscaValor(QStringLiteral("vorta_fis.parametro_contabil"), QStringLiteral("valor_n"),
                      QStringLiteral("nome"), QString(),
                      db::Value(QStringLiteral("p$dias_emissao_titulo_avulso")));
}

QString valorLog(const db::Field& f) {
    return db::formatNumber(QStringLiteral("###,###,##0.00"), f.asDecimal());
}

bool zero(db::Query& q, QStringView nome) {
    const db::Field& f = q.field(nome);
    return f.asDecimal().isZero();
}

// The user may work with a company when empresas_permitidas has a row for it. A null company
// equals no row in SQL, so it counts as not permitted.
bool permitida(const db::Value& empresa) {
    auto p = consulta(QStringLiteral("SELECT /*PRG #4043*/ 1 FROM vorta.empresas_permitidas"
                                     " WHERE codigo_empresa = :empresa"));
    p->param(u"empresa").setValue(empresa);
    p->open();
    return !p->isEmpty();
}

} // namespace

// The hooks go onto Q_TituloPagar before anything opens it, since the before-open hook completes
// the statement. Then come the two helper forms, the saved copy of the SQL and the starting
// parameters. The titles themselves are not loaded here; FormShow or one of the opening functions
// does that.
TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget* owner) : TCF_Titulo_Pagar(owner) {
    B_Pesquisa->onClick = [this] { B_PesquisaClick(); };
    Combo_Empresa->onCloseUp = [this] { Combo_EmpresaCloseUp(); };
    ComboBox1->onChange = [this] { ComboBox1Change(); };
    CB_PagFor->onClick = [this] { CB_PagForClick(); };
    CB_Liquidados->onClick = [this] { CB_LiquidadosClick(); };
    b_solicitacao->onClick = [this] { b_solicitacaoClick(); };
    B_Print->setEnabled(true);
    // Markers for the RETORNO column: Image1, grey, when the value is null or 0, and Image2,
    // orange, for other values. DBGrid1DrawColumnCell picks between them.
    Image1 = QPixmap(12, 12);
    Image1.fill(Qt::lightGray);
    Image2 = QPixmap(12, 12);
    Image2.fill(QColor(0xE0, 0x8A, 0x00));
    AoMontarGrade([this](ui::DBGrid& grade) {
        grade.dataModel().cellStyle = [this](int row, int column, int role) {
            return DBGrid1DrawColumnCell(row, column, role);
        };
        // Whole-row selection matters beyond looks: LinhasSelecionadas uses selectedRows(), which
        // reports a row when its columns are all selected. With single-cell selection the cheque
        // request and the receipts would find no titles.
        grade.setSelectionMode(QAbstractItemView::ExtendedSelection);
        grade.setSelectionBehavior(QAbstractItemView::SelectRows);
        grade.onDblClick = [this] { B_AlteraClick(); };
        grade.onTitleClick = [this](ui::GridColumn& c) { OnCliqueTitulo(c); };
    });
    Q_TituloPagar->beforeOpen = [this](db::Query& q) { Q_TituloPagarBeforeOpen(q); };
    Q_TituloPagar->afterOpen = [](db::Query& q) {
        for (const char* nome : formatoValor)
            q.fieldOptions(QString::fromLatin1(nome)).displayFormat = QStringLiteral(",0.00");
        for (const char* nome : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
            q.fieldOptions(QString::fromLatin1(nome)).displayFormat = QStringLiteral(",0.0000");
    };
    Q_TituloPagar->afterInsert = [this](db::Query& q) { Q_TituloPagarAfterInsert(q); };
    Q_TituloPagar->beforePost = [this](db::Query& q) { Q_TituloPagarBeforePost(q); };
    Q_TituloPagar->beforeDelete = [this](db::Query& q) { Q_TituloPagarBeforeDelete(q); };
    Q_TituloPagar->afterEdit = [this](db::Query& q) { Q_TituloPagarAfterEdit(q); };
    Q_TituloPagar->afterPost = [this](db::Query& q) { Q_TituloPagarAfterPost(q); };

    // FormCreate
    auto* formulario = new TF_Titulo_Pagar_Detalhe(this, DS_TituloPagar);
    // The detail form gets the same data source, and below the same MainTable, as the list. It
    // therefore edits the list's current row, and the hooks above run for its inserts, posts and
    // deletes. The pointer is shared: building another list window replaces it.
    F_Titulo_Pagar_Detalhe = formulario;
    F_Titulo_Pagar_DataPagamento = new TF_Titulo_Pagar_DataPagamento(this);
    B_Recibo->onClick = [this] { B_ReciboClick(true); };
    MainTable = Q_TituloPagar;
    formulario->MainTable = Q_TituloPagar;
    // While this is "O", Q_TituloPagarBeforeDelete does not refuse a title because of its origin.
    // FormShow changes it to "T", so a window used without being shown keeps "O".
    v_origem = QStringLiteral("O");
    vCapitalGiro = false;
    // Copy of the statement as designed. Opening the query switches blocks and can replace
    // operators in its text, so B_PesquisaClick goes back to this copy before each search.
    sql_titulo_pagar = Q_TituloPagar->sql().text();
    // The state parameters start as the boxes do: open titles.
    ParametrosEstado(false);
    // 0 stands for no restriction in both parameters: the before-open hook turns on the company
    // block or the key block when the value is not 0.
    Q_TituloPagar->param(u"EMPRESA").setInteger(0);
    Q_TituloPagar->param(u"CHAVE").setInteger(0);
    Q_BloqueiaAlteracaoTitulo->param(u"empresa").setValue(EmpresaAtual());
    Q_BloqueiaAlteracaoTitulo->open();
}

// The pointer may by now refer to a detail form built by another list window, so the form is
// deleted here only if this window is its parent. Doing it in the destructor body means the form
// goes while this window's own members still exist.
TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    if (TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe; d && d->parent() == this)
        delete d;
}

// Can be null, so the code that runs during a check or after a post tests it before use.
TituloPagarEdicao* TF_Titulo_Pagar::detalhe() const {
    return F_Titulo_Pagar_Detalhe;
}

QWidget* TF_Titulo_Pagar::controle(QStringView campo) const {
    return detalhe() ? detalhe()->ControleDoCampo(campo) : nullptr;
}

QString TF_Titulo_Pagar::SqlTitulos() const {
    return sql_titulo_pagar;
}

bool TF_Titulo_Pagar::ListaVisivel() const {
    return isVisible();
}

bool TF_Titulo_Pagar::AbertoDaOrdemCompra() const {
    return titulo;
}

// Reads whichever company Q_BloqueiaAlteracaoTitulo was last opened for: the current company at
// first, then the company of the last approved or endorsed title that B_AlteraClick looked up.
// With no row the answer is yes; with a row, a null or 0 flag means no.
bool TF_Titulo_Pagar::PermiteAlterarTitulo() const {
    if (!Q_BloqueiaAlteracaoTitulo->isOpen() || Q_BloqueiaAlteracaoTitulo->isEmpty())
        return true;
    const db::Field& f = Q_BloqueiaAlteracaoTitulo->field(u"ALTERA_TITULO_PAGAR");
    return !f.isNull() && f.asInteger() != 0;
}

bool TF_Titulo_Pagar::HabilitaDataEmissao(db::Query& linha) const {
    return habilitarDataEmissao(linha);
}

// The boxes and the search text are set before the click, because the click runs B_PesquisaClick,
// which reads them. Open alone gives the state "SNN" in the before-open hook.
void TF_Titulo_Pagar::PesquisaAbertos() {
    Q_TituloPagar->close();
    Q_TituloPagar->param(u"CHAVE").setInteger(0);
    CB_Abertos->setChecked(true);
    CB_Liquidados->setChecked(false);
    CB_Vencidos->setChecked(false);
    ComboBox1->setItemIndex(0);
    ComboBox2->setItemIndex(0);
    Word_Search->clear();
    B_Pesquisa->click();
}

// The company list is reopened before the combo is set to 0, which means no company filter.
// ComboBox1Change is called by hand because the operators in ComboBox2 depend on the chosen field,
// and both must be ready before the first search.
void TF_Titulo_Pagar::FormShow() {
    Q_Empresa->close();
    Q_Empresa->open();
    Combo_Empresa->setKeyValue(db::Value(0));
    ComboBox1->setItemIndex(0);
    ComboBox1Change();
    B_PesquisaClick();
    B_Recibo->setVisible(LeConfiguracao(QStringLiteral("Recibo_Titulo_Pagar")).asText() == u"1");
    titulo = false;
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    // From here on, deleting titles of origin M, T, A or O is refused in
    // Q_TituloPagarBeforeDelete.
    v_origem = QStringLiteral("T");
    TF_EntryGrid2::FormShow();
}

bool TF_Titulo_Pagar::FormKeyPress(QKeyEvent& event) {
    if (event.key() == Qt::Key_F9 && event.modifiers() == Qt::NoModifier) {
        ui::guard(this, [this] { B_PesquisaClick(); });
        return true;
    }
    return TF_EntryGrid2::FormKeyPress(event);
}

// Turns the three state boxes into S or N, which the before-open hook joins into one code. With
// comRetorno false, RETORNO_PAGFOR keeps its earlier value, or stays unset if no search has run
// yet.
void TF_Titulo_Pagar::ParametrosEstado(bool comRetorno) {
    const auto sn = [](const ui::CheckBox* c) {
        return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    };
    Q_TituloPagar->param(u"ABERTO").setText(sn(CB_Abertos));
    Q_TituloPagar->param(u"LIQUIDADO").setText(sn(CB_Liquidados));
    Q_TituloPagar->param(u"VENCIDO").setText(sn(CB_Vencidos));
    if (comRetorno)
        Q_TituloPagar->param(u"RETORNO_PAGFOR").setInteger(CB_PagFor->isChecked() ? 1 : 0);
}

// The full search, run by the button, F9 and FormShow. It sets the parameters and opens; the typed
// text and the operator are read later, in Q_TituloPagarBeforeOpen.
void TF_Titulo_Pagar::B_PesquisaClick() {
    ui::WaitCursor espera;
    Q_TituloPagar->close();
    // Without this, a second search on the same field would meet the operator of the first. After
    // a search with "<" the line no longer holds the "=" that the before-open hook looks for, so
    // choosing ">" would change nothing.
    Q_TituloPagar->sql().setText(sql_titulo_pagar);
    const db::Value empresa = Q_Empresa->isOpen() ? Combo_Empresa->keyValue() : db::Value();
    Q_TituloPagar->param(u"EMPRESA").setInteger(empresa.isNull() ? 0 : empresa.asInteger());
    Q_TituloPagar->param(u"USUARIO").setText(UsuarioAtual());
    // A search by typed key leaves its number in CHAVE, and a nonzero CHAVE makes the before-open
    // hook ignore the state boxes and the search text. Resetting it lets the new search count.
    Q_TituloPagar->param(u"CHAVE").setInteger(0);
    ParametrosEstado(true);
    Q_TituloPagar->open();
}

void TF_Titulo_Pagar::Combo_EmpresaCloseUp() {
    Q_TituloPagar->close();
    const db::Value empresa = Combo_Empresa->keyValue();
    Q_TituloPagar->param(u"EMPRESA").setInteger(empresa.isNull() ? 0 : empresa.asInteger());
    Q_TituloPagar->param(u"USUARIO").setText(UsuarioAtual());
    Q_TituloPagar->param(u"CHAVE").setInteger(0);
    ParametrosEstado(false);
    Q_TituloPagar->open();
}

// Rebuilds the operators for the chosen field and selects the first: "Contendo" for a text field,
// "=" for one of camposNumericos. The before-open hook recognises the operator by its text, so
// these words must match the ones tested there.
void TF_Titulo_Pagar::ComboBox1Change() {
    QStringList operadores;
    if (!camposNumericos.contains(ComboBox1->text()))
        operadores << QStringLiteral("Contendo") << QStringLiteral("Iniciado")
                   << QStringLiteral("Finalizado");
    operadores << comparacoes;
    ComboBox2->setItems(operadores);
    ComboBox2->setItemIndex(0);
}

// CB_PagFor and CB_Liquidados exclude each other, and each click handler clears the other box.
// Checking this one also sets open and overdue, the state "SNS". Unchecking it leaves the other
// boxes as they are.
void TF_Titulo_Pagar::CB_PagForClick() {
    if (CB_PagFor->isChecked()) {
        CB_Abertos->setChecked(true);
        CB_Vencidos->setChecked(true);
        CB_Liquidados->setChecked(false);
    }
}

void TF_Titulo_Pagar::CB_LiquidadosClick() {
    if (CB_Liquidados->isChecked())
        CB_PagFor->setChecked(false);
}

// Runs inside each open of the query and decides what the statement filters by. It starts with the
// listed blocks off and turns on the ones for user, company, return, state and search text, so the
// result depends on the current parameters and boxes rather than on the previous open.
void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(db::Query& q) {
    AlternaSecoesSQL(q, blocos, false);
    // The server's date at midnight, so that the SQL compares whole days and does not depend on
    // the workstation's clock.
    q.param(u"HOJE").setDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    const QString usuario = UsuarioAtual().trimmed();
    q.param(u"USUARIO").setText(usuario);

    auto func =
        consulta(QStringLiteral("SELECT /*PRG #4043*/ visualizar_titulo_pagar FROM vorta_rh.funcionario"
                                " WHERE username = :usuario"));
    func->param(u"usuario").setText(usuario);
    func->open();
    // Missing data counts as no permission: a user without an employee row, or with a null or 0
    // flag, gets CRITERIO-U. A nonzero flag is the one way to leave it off. CRITERIO-U2 below goes
    // on for everyone.
    const bool proprios = func->isEmpty() || func->field(u"visualizar_titulo_pagar").isNull() ||
                          func->field(u"visualizar_titulo_pagar").asInteger() == 0;
    if (proprios)
        AlternaSecoesSQL(q, {QStringLiteral("CRITERIO-U")}, true);
    AlternaSecoesSQL(q, {QStringLiteral("CRITERIO-U2")}, true);
    if (q.param(u"EMPRESA").value().asInteger() != 0)
        AlternaSecoesSQL(q, {QStringLiteral("CRITERIO-E")}, true);
    // The null test is needed because the constructor sets the state parameters without this one,
    // so an open before the first search finds it unset.
    if (!q.param(u"RETORNO_PAGFOR").value().isNull() && q.param(u"RETORNO_PAGFOR").value().asInteger() == 1)
        AlternaSecoesSQL(q, {QStringLiteral("CRITERIO-R")}, true);

    // A key beats the rest: CRITERIO-01 goes on, and neither the state boxes nor the search text
    // are looked at. AbreTituloChave relies on this to reach a title whatever its state.
    if (!q.param(u"CHAVE").value().isNull() && q.param(u"CHAVE").value().asInteger() != 0) {
        AlternaSecoesSQL(q, {QStringLiteral("CRITERIO-01")}, true);
    } else {
        // The letters stand for open, settled and overdue, in that order: open and overdue checked
        // gives "SNS", which turns on CRITERIO-A. "SSS" and "NNN" match no branch, so no state
        // block goes on and titles of any state are listed.
        const QString estado = q.param(u"ABERTO").value().asText() + q.param(u"LIQUIDADO").value().asText() +
                               q.param(u"VENCIDO").value().asText();
        QStringList ligar;
        if (estado == u"SNN")
            ligar = {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")};
        else if (estado == u"SSN")
            ligar = {QStringLiteral("CRITERIO-F")};
        else if (estado == u"SNS")
            ligar = {QStringLiteral("CRITERIO-A")};
        else if (estado == u"NSN")
            ligar = {QStringLiteral("CRITERIO-D")};
        else if (estado == u"NSS")
            ligar = {QStringLiteral("CRITERIO-C")};
        else if (estado == u"NNS")
            ligar = {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")};
        AlternaSecoesSQL(q, ligar, true);

        const QString texto = Word_Search->text();
        const int n = ComboBox1->itemIndex();
        // With no text, or no valid field chosen, the search ends here with the filters set so
        // far.
        if (texto.isEmpty() || n < 0 || n >= static_cast<int>(std::size(parametrosPesquisa)))
            return;
        // The sales orders behind these columns are not in this database: say
        // so rather than find nothing.
        if (n >= 11 && n <= 13)
            ui::recusa(QStringLiteral("Não há dados de ordens de venda para pesquisar por este campo!"),
                       ui::MsgType::Information);
        // The field's index gives the block's number, padded to two digits: index 7,
        // DATA_VENCIMENTO, gives "CRITERIO-07". The field list, parametrosPesquisa and the
        // numbered SQL blocks must therefore keep the same order.
        const QString bloco = QStringLiteral("CRITERIO-%1").arg(n, 2, 10, QLatin1Char('0'));
        AlternaSecoesSQL(q, {bloco}, true);
        const QString operador = ComboBox2->text();
        const bool like = operador == u"Contendo" || operador == u"Iniciado" || operador == u"Finalizado";
        QStringList linhas = q.sql().lines();
        // The operator cannot be a bound parameter, so it is written into the text. It affects
        // lines that carry the block's marker, and there it replaces every "=". In the SQL, the
        // condition and its marker must share a line, and no other "=" may stand on it.
        for (QString& linha : linhas)
            if (linha.contains(bloco))
                linha.replace(QLatin1Char('='), like ? QStringLiteral("LIKE") : operador);
        q.sql().setLines(linhas);

        QString valor = texto.trimmed();
        // Index 0 searches in capitals, 1 in small letters, and another choice takes the text as
        // typed. The wildcards are added afterwards: "abc" with "Iniciado" and capitals becomes
        // "ABC%".
        if (RG_Caixa->itemIndex() == 0)
            valor = valor.toUpper();
        else if (RG_Caixa->itemIndex() == 1)
            valor = valor.toLower();
        if (operador == u"Contendo")
            valor = QLatin1Char('%') + valor + QLatin1Char('%');
        else if (operador == u"Iniciado")
            valor += QLatin1Char('%');
        else if (operador == u"Finalizado")
            valor = QLatin1Char('%') + valor;

        db::Param& p = q.param(QString::fromLatin1(parametrosPesquisa[n]));
        // These are positions in parametrosPesquisa: 1 and 9 are the key and the amount, 6 to 8
        // the three dates, and the rest are bound as text. Inserting a field in that table shifts
        // these numbers too, as well as the 11 to 13 refused above.
        if (n == 1 || n == 9)
            p.setValue(ui::parseNumber(valor));
        else if (n >= 6 && n <= 8)
            p.setDateTime(QDateTime(ui::parseDate(valor), QTime(0, 0)));
        else
            p.setText(valor);
    }
}

// A settled title returns an invalid colour, which the caller takes as the grid's default. A title
// that falls due today is still blue; it turns red the day after. One without a due date is blue.
QColor TF_Titulo_Pagar::CorLinha(const db::Value& dataVencimento, const db::Value& dataBaixa,
                                 const QDate& hoje) {
    if (!dataBaixa.isNull())
        return {};
    if (!dataVencimento.isNull() && dataVencimento.asDateTime().date() < hoje)
        return QColor(Qt::red);
    return QColor(Qt::blue);
}

// Supplies the colour and the marker for a cell. It reads the row through valueAt and not through
// the current record, so painting does not move the query. An empty result leaves the grid's own
// style in place.
QVariant TF_Titulo_Pagar::DBGrid1DrawColumnCell(int row, int column, int role) const {
    db::Query& q = *Q_TituloPagar;
    if (!q.isOpen())
        return {};
    const auto valor = [&](QStringView nome) { return q.valueAt(row, q.field(nome).index()); };
    if (role == Qt::ForegroundRole) {
        const QColor cor = CorLinha(valor(u"DATA_VENCIMENTO"), valor(u"DATA_BAIXA"), QDate::currentDate());
        return cor.isValid() ? QVariant(cor) : QVariant();
    }
    if (role == Qt::DecorationRole && DBGrid1 && DBGrid1->column(column).fieldName == u"RETORNO") {
        const db::Value retorno = valor(u"RETORNO");
        return !retorno.isNull() && retorno.asInteger() != 0 ? Image2 : Image1;
    }
    return {};
}

// Describes the current row for the audit log, so it has to be called before the row is changed or
// removed. A deletion is identified by the title's number; a change by its key, with the billing
// place added at the end.
QString TF_Titulo_Pagar::TextoLog(bool exclusao) const {
    db::Query& q = *Q_TituloPagar;
    QString texto;
    if (exclusao)
        texto = QStringLiteral("Número: ") + q.field(u"NUMERO_TITULO").asText() + QStringLiteral("; ");
    else
        texto =
            QStringLiteral("Chave: ") + q.field(u"SEQUENCIAL_TITULO_PAGAR").asText() + QStringLiteral("; ");
    texto += QStringLiteral("Emissao: ") + dataLog(q.field(u"DATA_EMISSAO")) +
             QStringLiteral("; Vencimento: ") + dataLog(q.field(u"DATA_VENCIMENTO")) +
             QStringLiteral("; Valor: ") + valorLog(q.field(u"VALOR")) + QStringLiteral("; Baixa: ") +
             dataLog(q.field(u"DATA_BAIXA")) + QStringLiteral("; Valor Pago: ") +
             valorLog(q.field(u"VALOR_PAGO"));
    if (!exclusao)
        texto += QStringLiteral("; Local de cobrança: ") + q.field(u"CODIGO_EMPRESA_LOCAL").asText();
    return texto;
}

void TF_Titulo_Pagar::B_NovoClick() {
    detalhe()->NovoTitulo(*Q_TituloPagar);
}

// Opens the current title for editing, or for viewing when it already has an approval or an
// endorsement and its company does not allow changes to such titles.
void TF_Titulo_Pagar::B_AlteraClick() {
    db::Query& q = *Q_TituloPagar;
    if (!q.isOpen() || q.isEmpty())
        return;
    // The log text is taken first, so that it holds the values as they were before the user could
    // alter them.
    const auto abreParaAlterar = [&] {
        Log = TextoLog(false);
        TF_EntryGrid2::B_AlteraClick();
        detalhe()->AlteraTitulo(q);
    };
    if (q.field(u"EXISTE_APROVACAO").asInteger() <= 0 && q.field(u"EXISTE_VISTO").asInteger() <= 0) {
        abreParaAlterar();
    } else {
        // Reloads the setting for the title's own company, which may differ from the one loaded
        // when the window was built.
        Q_BloqueiaAlteracaoTitulo->close();
        Q_BloqueiaAlteracaoTitulo->param(u"empresa").setValue(q.field(u"CODIGO_EMPRESA").value());
        Q_BloqueiaAlteracaoTitulo->open();
        const db::Field& altera = Q_BloqueiaAlteracaoTitulo->field(u"ALTERA_TITULO_PAGAR");
        // A company without parameters keeps the lock off: the title opens view-only.
        if (!Q_BloqueiaAlteracaoTitulo->isEmpty() && !altera.isNull() && altera.asInteger() != 0) {
            abreParaAlterar();
        } else {
            detalhe()->MostraTitulo();
        }
    }
    // Runs on both paths, so a title opened for viewing gets its total as well.
    detalhe()->ReabreTotal(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
}

void TF_Titulo_Pagar::AbreNovoTituloAdiantamento() {
    detalhe()->MostraNovoAdiantamento();
}

// The detail form is prepared before the click, because the click is what opens it. Returns false,
// with nothing opened, when there is no current title.
bool TF_Titulo_Pagar::AbreTituloAdiantamento() {
    db::Query& q = *Q_TituloPagar;
    if (!q.isOpen() || q.isEmpty())
        return false;
    detalhe()->PreparaAdiantamento();
    B_Altera->click();
    return true;
}

// The log text has to be taken while the row still exists; after the deletion the current record
// would be another title or none.
void TF_Titulo_Pagar::B_ExcluiClick() {
    db::Query& q = *Q_TituloPagar;
    if (!q.isOpen() || q.isEmpty())
        return;
    Log = TextoLog(true);
    TF_EntryGrid2::B_ExcluiClick();
    detalhe()->ExcluiTitulo(q);
}

// Empties the caller's text once it is written, so the same entry is not recorded again by a later
// call.
void TF_Titulo_Pagar::Registra_Log_Vorta(QString& Texto, const QString& Acao, const QString& Formulario) {
    GravaLogAuditoria(Texto, Acao, Formulario);
    Texto.clear();
}

void TF_Titulo_Pagar::InserirTituloPagar() {
    ui::messageDlg(QStringLiteral("Teste"), ui::MsgType::Information, ui::Ok);
}

// The issue date may be typed when three things hold: the row is being inserted, its origin starts
// with D, and the parameter gives more than 0 days. Q_TituloPagarAfterInsert sets the origin to
// "D", so a title typed here qualifies by origin.
bool TF_Titulo_Pagar::habilitarDataEmissao(db::Query& DataSet) const {
    if (DataSet.state() != db::Query::State::Insert || !DataSet.field(u"ORIGEM").asText().startsWith(u'D'))
        return false;
    const db::Value dias = diasEmissaoAvulso();
    return dias.asDecimal() > db::Decimal();
}

// Fills a new title with its defaults. The key is drawn from the sequence now and not at the post,
// because checks that run before the post look up data by it. A cancelled insert therefore leaves
// a gap in the numbering.
void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(db::Query& q) {
    q.field(u"SEQUENCIAL_TITULO_PAGAR")
        .setInteger(ProximoSequencial(QStringLiteral("vorta_fin.sq_titulo_pagar")));
    const db::Value escolhida = Q_Empresa->isOpen() ? Combo_Empresa->keyValue() : db::Value();
    // The company chosen in the combo is used; with none chosen, or 0 for no filter, it is the
    // user's current company.
    const db::Value empresa = !escolhida.isNull() && escolhida.asInteger() != 0 ? escolhida : EmpresaAtual();
    const auto razao = [](const db::Value& codigo) {
        return BuscaValor(QStringLiteral("vorta_fis.empresa"), QStringLiteral("razao_social"),
                          QStringLiteral("codigo_empresa"), QString(), codigo);
    };
    q.field(u"CODIGO_EMPRESA").setValue(empresa);
    q.field(u"RAZAO_SOCIAL_EMPRESA").setValue(razao(empresa));

    // The default billing place comes from the parameters of the current company, even when
    // another company was chosen for the title. Without a setting it is the current company
    // itself.
    db::Value local =
        BuscaValor(QStringLiteral("vorta_fin.parametros"), QStringLiteral("codigo_empresa_local_tit_pagar"),
                   QStringLiteral("codigo_empresa"), QString(), EmpresaAtual());
    if (local.isNull())
        local = EmpresaAtual();
    q.field(u"CODIGO_EMPRESA_LOCAL").setValue(local);
    q.field(u"RAZAO_SOCIAL_LOCAL").setValue(razao(local));

    q.field(u"CODIGO_USUARIO").setInteger(CodigoUsuarioAtual());
    q.field(u"ORIGEM").setText(QStringLiteral("D"));
    q.field(u"USUARIO_CRIACAO").setText(UsuarioAtual());
    q.field(u"MODALIDADE_PAGAMENTO").setText(QStringLiteral("00"));
    for (const char* nome : {"Valor", "Valor_Pago", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO",
                             "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO",
                             "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        q.field(QString::fromLatin1(nome)).setInteger(0);
    // These two fields say the same thing and must agree: TipoDoDesconto derives the first from
    // the second before each post.
    q.field(u"TIPO_DESCONTO").setText(QStringLiteral("P"));
    q.field(u"DESC_TIPO_DESCONTO").setText(QStringLiteral("%"));

    // Proposes a kind of title the user is allowed to use: DUP if there is one, otherwise TIT,
    // otherwise the lowest key. A user allowed TIT with key 3 and DUP with key 9 gets DUP. The
    // user name is trimmed and put in capitals to match the table, as in
    // EspeciePermitidaAoUsuario.
    auto especie = consulta(
        QStringLiteral("SELECT /*PRG #4043*/ e.sequencial_especie_titulo, e.codigo_especie, e.descricao"
                       "  FROM vorta_fin.especie_titulo e JOIN vorta_fin.especie_titulo_usuario u"
                       "    ON u.id_especie_titulo = e.sequencial_especie_titulo"
                       " WHERE u.usuario = :usuario"
                       " ORDER BY CASE e.codigo_especie WHEN 'DUP' THEN 0 WHEN 'TIT' THEN 1 ELSE 2 END,"
                       "          e.sequencial_especie_titulo"));
    especie->param(u"usuario").setText(UsuarioAtual().trimmed().toUpper());
    especie->open();
    // A user with no allowed kind still gets a row to fill in, with key 0 and no code; the kind is
    // checked when the title is posted.
    if (especie->isEmpty()) {
        q.field(u"SEQUENCIAL_ESPECIE_TITULO").setInteger(0);
        q.field(u"CODIGO_ESPECIE").setValue(db::Value());
        q.field(u"DESCRICAO_ESPECIE_TITULO").setValue(db::Value());
    } else {
        q.field(u"SEQUENCIAL_ESPECIE_TITULO").setValue(especie->field(u"sequencial_especie_titulo").value());
        q.field(u"CODIGO_ESPECIE").setValue(especie->field(u"codigo_especie").value());
        q.field(u"DESCRICAO_ESPECIE_TITULO").setValue(especie->field(u"descricao").value());
    }

    // The index follows the title's company, not the user's current one. Without an index the
    // description is null too, and the second lookup is skipped.
    const db::Value indice = BuscaValor(QStringLiteral("vorta_fis.empresa"), QStringLiteral("codigo_indice"),
                                        QStringLiteral("codigo_empresa"), QString(), empresa);
    q.field(u"CODIGO_INDICE").setValue(indice);
    q.field(u"DESCRICAO_INDICE")
        .setValue(indice.isNull()
                      ? db::Value()
                      : BuscaValor(QStringLiteral("vorta_fin.indice"), QStringLiteral("descricao"),
                                   QStringLiteral("codigo_indice"), QString(), indice));
    const QString formato = q.fieldOptions(u"VALOR").displayFormat;
    for (const char* nome : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        q.fieldOptions(QString::fromLatin1(nome)).displayFormat = formato;
    q.field(u"DATA_EMISSAO").setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

// Builds a table entry from a method name, using it both as the text and as the pointer, so the
// two cannot drift apart.
#define VERIFICACAO(nome)                                                                                    \
    framework::Verificacao<TF_Titulo_Pagar, db::Query&> {                                                    \
#nome, &TF_Titulo_Pagar::nome                                                                        \
    }
// The checks run in this order, and some depend on it: ChaveDaEspecie looks up the key that
// EspeciePermitidaAoUsuario then tests, so it must stay ahead of it. Several entries also write
// fields, among them ModalidadePadrao, DescricaoDoFavorecido, AbatimentoDasOcorrencias,
// TipoDoDesconto and ContaDoFavorecido.
const framework::Verificacao<TF_Titulo_Pagar, db::Query&> TF_Titulo_Pagar::verificacoes_[] = {
    VERIFICACAO(ModalidadePadrao),
    VERIFICACAO(FornecedorInformado),
    VERIFICACAO(ValidaValores),
    VERIFICACAO(ValorDoAdiantamento),
    VERIFICACAO(VencimentoOriginalAposEmissao),
    VERIFICACAO(ChaveDaEspecie),
    VERIFICACAO(DescricaoDoFavorecido),
    VERIFICACAO(MatriculaDaEmpresa),
    VERIFICACAO(VencimentoFuturoLimitado),
    VERIFICACAO(FornecedorAtivo),
    VERIFICACAO(ContratoDoFornecedor),
    VERIFICACAO(AbatimentoDasOcorrencias),
    VERIFICACAO(EmpresaPermitida),
    VERIFICACAO(LocalCobrancaPermitido),
    VERIFICACAO(DataLimiteDoDesconto),
    VERIFICACAO(EspeciePermitidaAoUsuario),
    VERIFICACAO(TipoDoDesconto),
    VERIFICACAO(ValidaDataEmissao),
    VERIFICACAO(ContaDoFavorecido),
};
#undef VERIFICACAO

std::span<const framework::Verificacao<TF_Titulo_Pagar, db::Query&>> TF_Titulo_Pagar::Verificacoes() {
    return verificacoes_;
}

void TF_Titulo_Pagar::Q_TituloPagarBeforePost(db::Query& q) {
    // A refused post leaves the row as the user left it: what the checks
    // before the refusal filled in goes back, so nothing looks typed.
    std::vector<db::Value> antes;
    // Snapshot of the row by field position, taken before the first check can write to it.
    antes.reserve(static_cast<std::size_t>(q.fieldCount()));
    for (int i = 0; i < q.fieldCount(); ++i)
        antes.push_back(q.fieldAt(i).value());
    try {
        framework::verificaEmOrdem(Verificacoes(), *this, q);
    } catch (...) {
        // Fields are written back only where they differ, so untouched ones are not assigned for
        // nothing. The exception is then thrown on, because that is what stops the post.
        if (q.isEditing())
            for (int i = 0; i < q.fieldCount(); ++i)
                if (!(q.fieldAt(i).value() == antes[static_cast<std::size_t>(i)]))
                    q.fieldAt(i).setValue(antes[static_cast<std::size_t>(i)]);
        throw;
    }
}

void TF_Titulo_Pagar::ModalidadePadrao(db::Query& q) {
    if (vazio(q.field(u"MODALIDADE_PAGAMENTO")))
        q.field(u"MODALIDADE_PAGAMENTO").setText(QStringLiteral("00"));
}

// Tests the supplier's name and not the code, so a code for which no name was found is refused as
// well.
void TF_Titulo_Pagar::FornecedorInformado(db::Query& q) {
    if (vazio(q.field(u"RAZAO_SOCIAL_FORNECEDOR")))
        ui::recusa(QStringLiteral("Fornecedor inexistente ou inativo!"), ui::MsgType::Error);
}

// Derives the key again from the code at each post, so the stored key follows the code the user
// sees even if the two had come apart.
void TF_Titulo_Pagar::ChaveDaEspecie(db::Query& q) {
    q.field(u"SEQUENCIAL_ESPECIE_TITULO")
        .setValue(BuscaValor(QStringLiteral("vorta_fin.especie_titulo"),
                             QStringLiteral("sequencial_especie_titulo"), QStringLiteral("codigo_especie"),
                             QString(), q.field(u"CODIGO_ESPECIE").value()));
}

// The text comes from a database function that is given the title's key, and it replaces whatever
// FAVORECIDO held. It is cut to its first 40 characters; a null result clears the field.
void TF_Titulo_Pagar::DescricaoDoFavorecido(db::Query& q) {
    auto d =
        consulta(QStringLiteral("SELECT /*PRG #4043*/ vorta_fin.descricao_titulo(CAST(:chave AS numeric))"
                                " descricao"));
    d->param(u"chave").setValue(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    d->open();
    const db::Value descricao = d->field(u"descricao").value();
    q.field(u"FAVORECIDO")
        .setValue(descricao.isNull() ? db::Value() : db::Value(descricao.asText().left(40)));
}

// A school title's enrolment belongs to the title's company.
void TF_Titulo_Pagar::MatriculaDaEmpresa(db::Query& q) {
    if (q.field(u"ORIGEM").asText() != u"C")
        return;
    // The document field holds the enrolment number as text. If it yields no number, 0 is looked
    // up, and finding no such enrolment leads to the refusal below.
    const db::Value matricula = ui::parseNumber(q.field(u"DOCUMENTO").asText().trimmed());
    auto m =
        consulta(QStringLiteral("SELECT /*PRG #4043*/ 1 FROM vorta_acad.matricula m"
                                "  JOIN vorta_acad.serie s ON s.id_serie = m.id_serie"
                                "  JOIN vorta_acad.curso c ON c.id_curso = s.id_curso"
                                " WHERE m.numero_matricula = :matricula AND c.codigo_empresa = :empresa"));
    m->param(u"matricula").setInteger(matricula.isNull() ? 0 : matricula.asInteger());
    m->param(u"empresa").setValue(q.field(u"CODIGO_EMPRESA").value());
    m->open();
    if (m->isEmpty())
        ui::recusa(QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"),
                   ui::MsgType::Error);
}

// A title with cost rows is due within the collection place's days.
void TF_Titulo_Pagar::VencimentoFuturoLimitado(db::Query& q) {
    if (!detalhe() || !detalhe()->PossuiCusto())
        return;
    const db::Value dias =
        BuscaValor(QStringLiteral("vorta_fin.parametros"), QStringLiteral("dias_vencimento_futuro_pagar"),
                   QStringLiteral("codigo_empresa"), QString(), q.field(u"CODIGO_EMPRESA_LOCAL").value());
    // A limit that is null, 0 or negative means there is no limit, and a missing date leaves
    // nothing to measure.
    if (dias.isNull() || dias.asInteger() <= 0 || q.field(u"DATA_EMISSAO").isNull() ||
        q.field(u"DATA_VENCIMENTO").isNull())
        return;
    const qint64 prazo =
        q.field(u"DATA_EMISSAO").asDateTime().date().daysTo(q.field(u"DATA_VENCIMENTO").asDateTime().date());
    // The last permitted day is included: with a limit of 30, a title issued on 1 March may fall
    // due on 31 March, but 1 April is 31 days away and is refused.
    if (prazo > dias.asInteger())
        ui::recusa(QStringLiteral("Data vencimento maior que ") + dias.asText() + QStringLiteral(" dias!"),
                   ui::MsgType::Information);
}

// Looks in two places: the supplier's own status and, if it is linked to an entity, whether that
// entity is active. A title without a supplier code, or with one not in the table, passes here;
// FornecedorInformado is the check that demands a supplier.
void TF_Titulo_Pagar::FornecedorAtivo(db::Query& q) {
    if (q.field(u"CODIGO_FORNECEDOR").isNull())
        return;
    auto f = consulta(QStringLiteral("SELECT /*PRG #4043*/ situacao, id_entidade FROM vorta_mat.fornecedor"
                                     " WHERE codigo_fornecedor = :codigo"));
    f->param(u"codigo").setValue(q.field(u"CODIGO_FORNECEDOR").value());
    f->open();
    if (f->isEmpty())
        return;
    if (f->field(u"situacao").asText() == u"I")
        ui::recusa(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"), ui::MsgType::Error);
    if (!f->field(u"id_entidade").isNull() && EntidadeAtiva(f->field(u"id_entidade").asInteger()) == 0)
        ui::recusa(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                                  "Cadastro de Entidades! "),
                   ui::MsgType::Error);
}

// A contract title outside exchange names a contract of its supplier.
void TF_Titulo_Pagar::ContratoDoFornecedor(db::Query& q) {
    if (q.field(u"ORIGEM").asText() != u"T" || !zero(q, u"CONTRATO_CAMBIO") ||
        !zero(q, u"ID_CONTRATO_CAMBIO"))
        return;
    if (zero(q, u"ID_CONTRATO"))
        ui::recusa(QStringLiteral("É necessário informar o contrato !"), ui::MsgType::Warning);
    // A contract that names no supplier is accepted for whichever supplier the title has; one that
    // names a supplier must match. The contract's type has to be FO, DP or CG.
    auto c = consulta(
        QStringLiteral("SELECT /*PRG #4043*/ 1 FROM vorta_fin.contrato c"
                       "  JOIN vorta_fin.tipo_contrato tc ON tc.id_tipo_contrato = c.id_tipo_contrato"
                       " WHERE c.id_contrato = :contrato AND tc.tipo IN ('FO', 'DP', 'CG')"
                       "   AND (c.codigo_fornecedor IS NULL OR c.codigo_fornecedor = :fornecedor)"));
    c->param(u"contrato").setValue(q.field(u"ID_CONTRATO").value());
    c->param(u"fornecedor").setValue(q.field(u"CODIGO_FORNECEDOR").value());
    c->open();
    if (c->isEmpty())
        ui::recusa(QStringLiteral("Este contrato não pertence a este fornecedor !"), ui::MsgType::Warning);
}

// The rebate is the sum of the occurrences that update it.
void TF_Titulo_Pagar::AbatimentoDasOcorrencias(db::Query& q) {
    // Runs at each post and overwrites ABATIMENTO, so a value typed there does not last. Two
    // qualifying occurrences of 10.00 and 2.50 give 12.50, and coalesce makes it 0 when there are
    // none.
    auto a = consulta(QStringLiteral(
        "SELECT /*PRG #4043*/ coalesce(sum(CAST(h.complemento AS numeric)), 0) abatimento"
        "  FROM vorta_fin.historico_ocorrencia h"
        "  JOIN vorta_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar"
        " WHERE h.sequencial_titulo_pagar = :chave AND o.tipo_complemento = 'N'"
        "   AND o.campo_modificacao = 'A' AND o.tipo_modificacao = 'A' AND o.atualiza_titulo = 1"));
    a->param(u"chave").setValue(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    a->open();
    q.field(u"ABATIMENTO").setValue(a->field(u"abatimento").value());
}

void TF_Titulo_Pagar::EmpresaPermitida(db::Query& q) {
    if (!permitida(q.field(u"CODIGO_EMPRESA").value()))
        ui::recusa(QStringLiteral("Empresa não permitida para este usuário! "), ui::MsgType::Error);
}

void TF_Titulo_Pagar::LocalCobrancaPermitido(db::Query& q) {
    if (!permitida(q.field(u"CODIGO_EMPRESA_LOCAL").value()))
        ui::recusa(QStringLiteral("Local de Cobrança não permitido para este usuário! "), ui::MsgType::Error);
}

// A discount other than 0 needs a date until which it holds. The refusal is given the date's
// control in the detail form, which is null when that form does not exist.
void TF_Titulo_Pagar::DataLimiteDoDesconto(db::Query& q) {
    if (zero(q, u"DESCONTO") || !q.field(u"DATA_DESCONTO").isNull())
        return;
    ui::recusa(QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data "
                              "Limite do Desconto. Por favor, verifique!"),
               ui::MsgType::Error, {}, controle(u"DATA_DESCONTO"));
}

// Uses the key that ChaveDaEspecie looked up earlier in the same post, so a kind typed by code is
// tested as it will be stored.
void TF_Titulo_Pagar::EspeciePermitidaAoUsuario(db::Query& q) {
    auto e = consulta(QStringLiteral("SELECT /*PRG #4043*/ 1 FROM vorta_fin.especie_titulo_usuario"
                                     " WHERE id_especie_titulo = :especie AND usuario = :usuario"));
    e->param(u"especie").setValue(q.field(u"SEQUENCIAL_ESPECIE_TITULO").value());
    e->param(u"usuario").setText(UsuarioAtual().trimmed().toUpper());
    e->open();
    if (e->isEmpty())
        ui::recusa(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                   ui::MsgType::Error, {}, controle(u"CODIGO_ESPECIE"));
}

// The user chooses the description and the code is derived from it: "%" gives P, and other texts
// give V. The cheque request reads this code: with V a DESCONTO of 5 is an amount of 5, with P it
// is 5 percent of the title.
void TF_Titulo_Pagar::TipoDoDesconto(db::Query& q) {
    q.field(u"TIPO_DESCONTO")
        .setText(q.field(u"DESC_TIPO_DESCONTO").asText() == u"%" ? QStringLiteral("P") : QStringLiteral("V"));
}

// The payee's account with the supplier; an approved title keeps its payee.
void TF_Titulo_Pagar::ContaDoFavorecido(db::Query& q) {
    const db::Field& favorecido = q.field(u"CODIGO_FAVORECIDO");
    // Without a payee there is no account to point to, so one left from an earlier payee is
    // cleared.
    if (favorecido.asDecimal() <= db::Decimal()) {
        q.field(u"ID_CONTA_CORRENTE_ENTIDADE").setValue(db::Value());
        return;
    }
    // Supplier and payee are both supplier codes, and the account table knows entities, so each
    // code is first turned into its entity. When several accounts link the two, the lowest key is
    // taken, which makes the choice repeatable.
    auto c = consulta(QStringLiteral(
        "SELECT /*PRG #4043*/ c.id_conta_corrente_entidade FROM vorta_fin.conta_corrente_entidade c"
        " WHERE c.id_entidade = (SELECT f.id_entidade FROM vorta_mat.fornecedor f"
        "                         WHERE f.codigo_fornecedor = :fornecedor)"
        "   AND c.id_entidade_favorecido = (SELECT f.id_entidade FROM vorta_mat.fornecedor f"
        "                                    WHERE f.codigo_fornecedor = :favorecido)"
        " ORDER BY c.id_conta_corrente_entidade LIMIT 1"));
    c->param(u"fornecedor").setValue(q.field(u"CODIGO_FORNECEDOR").value());
    c->param(u"favorecido").setValue(favorecido.value());
    c->open();
    q.field(u"ID_CONTA_CORRENTE_ENTIDADE")
        .setValue(c->isEmpty() ? db::Value() : c->field(u"id_conta_corrente_entidade").value());
    // The approval test below compares with the stored title, so it concerns edits; a title being
    // inserted has nothing stored yet.
    if (q.state() != db::Query::State::Edit)
        return;
    // Read from the table because the query already holds the new payee. A title whose stored
    // status is A may be posted only with the payee it was approved with.
    auto s = consulta(QStringLiteral("SELECT /*PRG #4043*/ codigo_favorecido, situacao_aprovacao"
                                     "  FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar = :chave"));
    s->param(u"chave").setValue(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    s->open();
    if (!s->isEmpty() && s->field(u"situacao_aprovacao").asText() == u"A" &&
        s->field(u"codigo_favorecido").asText() != favorecido.asText())
        ui::recusa(QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso "
                                  "necessário desfaça o processo de aprovação!"),
                   ui::MsgType::Error);
}

void TF_Titulo_Pagar::ValidaValores(db::Query& q) {
    // No amount, fine, fee or discount of a title is below zero.
    const struct {
        const char16_t* campo;
        const char* rotulo;
    } valores[] = {
        {u"VALOR", "Valor"},
        {u"JUROS_MULTA", "Multa %"},
        {u"MULTA", "Multa"},
        {u"JUROS_MORA", "Mora Diária %"},
        {u"MORA_DIARIA", "Mora Diária"},
        {u"VALOR_JUROS", "Valor Juros"},
        {u"DESCONTO", "Desconto"},
        {u"DESCONTO_DIARIO", "Desconto Diário"},
        {u"DESPESAS", "Despesas"},
        {u"TAXA_BOLETO", "Taxa de Boleto"},
    };
    for (const auto& v : valores)
        framework::exigeNaoNegativo(q.field(v.campo), QString::fromUtf8(v.rotulo), controle(v.campo));
    // A title is not due before it is issued (by day: the emission carries the time).
    const db::Field& emissao = q.field(u"DATA_EMISSAO");
    const db::Field& vencimento = q.field(u"DATA_VENCIMENTO");
    if (!emissao.isNull() && !vencimento.isNull() &&
        vencimento.asDateTime().date() < emissao.asDateTime().date())
        framework::recusaCampo(controle(u"DATA_VENCIMENTO"),
                               QStringLiteral("Atenção! O campo \"Vencimento\" não pode ser anterior à "
                                              "data de Emissão."));
    // The lower limit was handled just above; this adds the upper one, and applies it only when a
    // date has changed.
    vencimentoNoPrazo(q, u"DATA_VENCIMENTO", QStringLiteral("Vencimento"));
}

// Nor due so long after it that no payment can be made of it; checked when
// either date changes, so that a title stored as it is (approved, its dates
// locked) still saves.
void TF_Titulo_Pagar::vencimentoNoPrazo(db::Query& q, const char16_t* campo, const QString& rotulo) {
    const db::Field& emissao = q.field(u"DATA_EMISSAO");
    // A date counts as changed when its day differs, so another time on the same day does not. A
    // missing old value also counts as changed, which means the dates of a new title are checked.
    const auto mudou = [](const db::Field& f) {
        const db::Value antes = f.oldValue();
        return antes.isNull() || f.isNull() || antes.asDateTime().date() != f.asDateTime().date();
    };
    if (emissao.isNull() || (!mudou(emissao) && !mudou(q.field(campo))))
        return;
    const QDate dia = emissao.asDateTime().date();
    // The permitted range runs from the issue date to the same date AnosMaximoVencimento years
    // later.
    framework::exigeDataEntre(q.field(campo), rotulo, controle(campo), dia,
                              dia.addYears(framework::AnosMaximoVencimento));
}

// The title of an order's advance pays what the advance says. A title
// stored with its amount as it is still saves: its amount cannot be typed.
void TF_Titulo_Pagar::ValorDoAdiantamento(db::Query& q) {
    // Leaves early when there is no amount or key, or when the amount equals the stored one. An
    // amount with no stored value goes on to the comparison with the advance.
    const db::Field& valor = q.field(u"VALOR");
    if (valor.isNull() || q.field(u"SEQUENCIAL_TITULO_PAGAR").isNull() ||
        (!valor.oldValue().isNull() && valor.asDecimal() == valor.oldValue().asDecimal()))
        return;
    auto a = consulta(QStringLiteral("SELECT /*PRG #4043*/ a.valor, a.id_ordem_compra_gado"
                                     "  FROM vorta_pec.adiantamento_compra_gado a"
                                     " WHERE a.sequencial_titulo_pagar = :chave"));
    a->param(u"chave").setValue(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    a->open();
    // A title that no advance points to, or whose advance has no amount, is free to have its own
    // value.
    if (a->isEmpty() || a->field(u"valor").isNull() || a->field(u"valor").asDecimal() == valor.asDecimal())
        return;
    framework::recusaCampo(
        controle(u"VALOR"),
        QStringLiteral("Atenção! O campo \"Valor\" deste título deve ser R$ %1, o valor do adiantamento da "
                       "Ordem de Compra %2 que o gerou.")
            .arg(db::formatNumber(QStringLiteral("##,###,##0.00"), a->field(u"valor").asDecimal()),
                 a->field(u"id_ordem_compra_gado").asText()));
}

// The original due date, like the due date, is not before the emission.
void TF_Titulo_Pagar::VencimentoOriginalAposEmissao(db::Query& q) {
    const db::Field& emissao = q.field(u"DATA_EMISSAO");
    const db::Field& original = q.field(u"DATA_VENCIMENTO_ORIGINAL");
    if (!emissao.isNull() && !original.isNull() && original.asDateTime().date() < emissao.asDateTime().date())
        framework::recusaCampo(
            controle(u"DATA_VENCIMENTO_ORIGINAL"),
            QStringLiteral("Atenção! O campo \"Vencimento Original\" não pode ser anterior à "
                           "data de Emissão."));
    vencimentoNoPrazo(q, u"DATA_VENCIMENTO_ORIGINAL", QStringLiteral("Vencimento Original"));
}

// Checks the issue date of a title typed by hand; for rows where habilitarDataEmissao says no,
// nothing is tested. With 5 days allowed and today the 20th, dates from the 15th to the 20th pass,
// both ends included, and future dates are refused.
void TF_Titulo_Pagar::ValidaDataEmissao(db::Query& q) {
    if (!habilitarDataEmissao(q))
        return;
    const db::Value dias = diasEmissaoAvulso();
    const qint64 n = dias.asInteger();
    const QDate hoje = QDate::currentDate();
    const QDate inicio = hoje.addDays(-n);
    // A null field becomes an invalid date, which fails the test below and so is refused like a
    // date outside the window.
    const QDate emissao =
        q.field(u"DATA_EMISSAO").isNull() ? QDate() : q.field(u"DATA_EMISSAO").asDateTime().date();
    if (emissao.isValid() && emissao >= inicio && emissao <= hoje) {
        // Once the date is accepted, the detail form locks it.
        if (detalhe())
            detalhe()->TravaDataEmissao();
        return;
    }
    ui::recusa(QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre ") +
                   inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ") +
                   hoje.toString(QStringLiteral("dd/MM/yyyy")),
               ui::MsgType::Warning, QStringLiteral("Atenção"));
}

// Two barriers stand before a deletion. The first is the origin: titles that come from entry
// notes, contracts, advances or conversions are to be deleted in their own windows. The second is
// the approval history, and it applies where the configuration uses payment approval.
void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(db::Query& q) {
    const QString origem = q.field(u"ORIGEM").asText();
    // v_origem is "O" until FormShow sets it to "T", so this refusal applies to windows that have
    // been shown.
    if (v_origem != u"O" && (origem == u"M" || origem == u"T" || origem == u"A" || origem == u"O"))
        ui::recusa(
            QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
                           "Adiantamentos e Conversão por suas respectivas Telas!"),
            ui::MsgType::Information);
    if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).asText() != u"1")
        return;
    // One read counts the approvals (A), endorsements (V) and rejections (R). An aggregate without
    // GROUP BY returns one row even for a title with no history, so the counts can be read without
    // an empty test.
    auto a = consulta(QStringLiteral(
        "SELECT /*PRG #4043*/ count(*) FILTER (WHERE tipo = 'A') a, count(*) FILTER (WHERE tipo = 'V') v,"
        "       count(*) FILTER (WHERE tipo = 'R') r"
        "  FROM vorta_fin.titulo_pagar_aprovacao WHERE sequencial_titulo_pagar = :chave"));
    a->param(u"chave").setValue(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    a->open();
    if (a->field(u"a").asInteger() > 0)
        ui::recusa(QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!"),
                   ui::MsgType::Information);
    if (a->field(u"v").asInteger() > 0)
        ui::recusa(QStringLiteral("Atenção! Não é permitido excluir um título já vistado!"),
                   ui::MsgType::Information);
    if (a->field(u"r").asInteger() > 0)
        ui::recusa(QStringLiteral("Atenção! Não é permitido excluir um título reprovado!"),
                   ui::MsgType::Information);
}

void TF_Titulo_Pagar::RestringeOrigem() {
    if (detalhe())
        detalhe()->RestringeOrigem(Q_TituloPagar->field(u"ORIGEM").asText());
}

// The list may have been loaded some time ago, so the approval status and the due date are read
// again from the table when editing starts. This way the user does not edit on top of a status or
// date changed elsewhere in the meantime.
void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(db::Query& q) {
    q.fieldOptions(u"VALOR_LIQUIDO").displayFormat = QStringLiteral("##,###,##0.00");
    RestringeOrigem();
    auto s = consulta(QStringLiteral("SELECT /*PRG #4043*/ situacao_aprovacao, data_vencimento"
                                     "  FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar = :chave"));
    s->param(u"chave").setValue(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    s->open();
    if (s->isEmpty())
        return;
    const QString situacao = s->field(u"situacao_aprovacao").asText();
    q.field(u"SITUACAO_APROVACAO").setText(situacao);
    // A status other than V, A or R, including an empty one, is shown as pending.
    q.field(u"SITUACAO")
        .setText(situacao == u"V"   ? QStringLiteral("Vistado")
                 : situacao == u"A" ? QStringLiteral("Aprovado")
                 : situacao == u"R" ? QStringLiteral("Não Aprovado")
                                    : QStringLiteral("Pendente"));
    // Assigned only when it differs, so that starting an edit does not by itself touch the due
    // date.
    if (s->field(u"data_vencimento").asText() != q.field(u"DATA_VENCIMENTO").asText())
        q.field(u"DATA_VENCIMENTO").setValue(s->field(u"data_vencimento").value());
}

// Runs once the title is saved, and then has the detail form regenerate the cost rows for its key.
// The company is locked when the configuration says data is replicated and the title has one.
// Without a detail form these steps are skipped.
void TF_Titulo_Pagar::Q_TituloPagarAfterPost(db::Query& q) {
    if (detalhe() && LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).asText() == u"1" &&
        !q.field(u"CODIGO_EMPRESA").isNull())
        detalhe()->TravaEmpresa();
    if (detalhe())
        detalhe()->RegeneraCusto(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    RestringeOrigem();
}

QList<int> TF_Titulo_Pagar::LinhasSelecionadas() const {
    QList<int> linhas;
    // A list never shown has nothing selected.
    if (const QItemSelectionModel* sel = DBGrid1 ? DBGrid1->selectionModel() : nullptr)
        for (const QModelIndex& i : sel->selectedRows())
            linhas << i.row();
    // The selection lists rows in its own order, which can follow the user's clicks. Sorting makes
    // the keys follow the order of the list.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// Reads the keys by row number and leaves the query's current record where it is, which
// B_ReciboClick depends on afterwards.
std::vector<db::Value> TF_Titulo_Pagar::ChavesSelecionadas() const {
    db::Query& q = *Q_TituloPagar;
    std::vector<db::Value> chaves;
    const int coluna = q.field(u"SEQUENCIAL_TITULO_PAGAR").index();
    for (int linha : LinhasSelecionadas())
        chaves.push_back(q.valueAt(linha, coluna));
    return chaves;
}

// Prints the cheque request for the selected titles and then marks them. The printer is chosen
// first, so cancelling that dialog leaves both the list and the data untouched.
void TF_Titulo_Pagar::b_solicitacaoClick() {
    db::Query& q = *Q_TituloPagar;
    if (!q.isOpen() || q.isEmpty())
        throw db::Abort();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialogo(&printer, this);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    if (ui::execModal(dialogo) != QDialog::Accepted)
        return;

    QStringList chaves;
    q.disableControls();
    {
        for (const db::Value& chave : ChavesSelecionadas())
            chaves << chave.asText();
        q.first();
    }
    q.enableControls();
    // Gives text such as "7,12", the form that string_to_array takes apart both in
    // SelecionaTitulos and in the update below.
    const QString lista = chaves.join(QLatin1Char(','));

    if (lista.isEmpty())
        return;
    {
        // The report and its query live only in this block, so they are gone before the update
        // starts.
        TF_Relatorio_Solicitacao_Cheque relatorio(this);
        relatorio.SelecionaTitulos(lista);
        relatorio.Query1->open();
        const auto paginas = report::generateWithProgress(*relatorio.QuickRep1, this);
        if (!paginas)
            return; // cancelled: nothing printed, nothing marked
        report::print(*paginas, printer);
    }
    // Only a request that printed marks its titles, and the mark is stored at once.
    db::Database& banco = q.database();
    db::Transaction transacao(banco);
    // Uses the same key list and the same cast as the report's query, so the titles marked are
    // those asked for in the report.
    auto marca = consulta(QStringLiteral(
        "UPDATE /*PRG# 3895*/ vorta_fin.titulo_pagar SET pedido_cheque = 1"
        " WHERE sequencial_titulo_pagar = ANY (CAST(string_to_array(:chaves, ',') AS numeric[]))"));
    marca->param(u"chaves").setText(lista);
    marca->exec();
    transacao.commit();
}

// Produces receipts for the selected titles: on screen when naTela is true, otherwise through the
// print dialog. The configured layout decides which report and which query are used, and whether a
// payment date is asked for.
void TF_Titulo_Pagar::B_ReciboClick(bool naTela) {
    db::Query& q = *Q_TituloPagar;
    if (!q.isOpen() || q.isEmpty())
        throw db::Abort();
    const QList<int> linhas = LinhasSelecionadas();
    // The current row must be among the selected ones, because the company, the last payment date
    // and the title number in the message are taken from it and not from the selection.
    if (linhas.isEmpty() || !linhas.contains(q.recNo())) {
        ui::messageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"),
                       ui::MsgType::Information, ui::Ok);
        if (DBGrid1)
            DBGrid1->setFocus();
        return;
    }
    // List 0 is emptied first so that titles from an earlier receipt are not mixed with these.
    LimpaClausulaIn(0);
    for (const db::Value& chave : ChavesSelecionadas())
        InsereClausulaIn(0, chave);

    TF_Titulo_Pagar_DataPagamento& r = *F_Titulo_Pagar_DataPagamento;
    r.MontaRelatorios();
    for (db::Query* e : {r.Q_Empresa_Report, r.Q_Firma}) {
        e->close();
        e->param(u"empresa").setValue(q.field(u"CODIGO_EMPRESA").value());
        e->open();
    }
    const QString layout = LeConfiguracao(QStringLiteral("IMPRIME_RECIBO_PAGAR")).asText().trimmed();
    r.Layout = layout;
    // Layouts C and D ask for a payment date; B, E and F do not. Any other setting, including a
    // blank one, falls back to layout A.
    const bool comData = layout == u"LAYOUT_C" || layout == u"LAYOUT_D";
    const bool layoutA = !comData && layout != u"LAYOUT_B" && layout != u"LAYOUT_E" && layout != u"LAYOUT_F";
    if (comData) {
        // Finds the last payment of the current title in both payment tables, counting settlement
        // types B, C and D that belong to payables. max() returns one row even without payments,
        // with a null date, which is why null and not emptiness is tested.
        auto ultimo = consulta(QStringLiteral(
            "SELECT /*PRG #4043*/ max(p.data_pagamento) data"
            "  FROM (SELECT sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento"
            "          FROM vorta_fin.pagamento_titulo"
            "        UNION ALL SELECT sequencial_titulo_pagar, codigo_tipo_baixa, data"
            "          FROM vorta_fin.pagamento_fatura) p"
            "  JOIN vorta_fin.tipo_baixa b ON b.codigo_tipo_baixa = p.codigo_tipo_baixa"
            " WHERE p.sequencial_titulo_pagar = :chave AND b.pagar = 1 AND b.tipo IN ('B', 'C', 'D')"));
        ultimo->param(u"chave").setValue(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
        ultimo->open();
        if (ultimo->field(u"data").isNull()) {
            ui::messageDlg(QStringLiteral("Não existe Pagamento nesta data!"), ui::MsgType::Warning, ui::Ok);
            return;
        }
        r.DataPagamento->setDate(ultimo->field(u"data").asDateTime().date());
        if (ui::execModal(r) != QDialog::Accepted)
            return;
    } else {
        // The form is kept between receipts, so the date of an earlier one has to be cleared here.
        r.DataPagamento->setDate(QDate());
    }
    report::Report* relatorio = r.ppReport4.get();
    // The layouts other than A need a payment behind each receipt and stop with a message if one
    // is missing. Layout A just opens its query.
    if (!layoutA) {
        r.Q_Recibo->close();
        r.Q_Recibo->open();
        if (r.Q_Recibo->isEmpty()) {
            ui::messageDlg(QStringLiteral("Não existe pagamento para o título ") +
                               q.field(u"NUMERO_TITULO").asText() + QStringLiteral("!"),
                           ui::MsgType::Warning, ui::Ok);
            return;
        }
        // Every supplier's receipt needs a payment, not only the first one's.
        for (r.Q_Recibo->first(); !r.Q_Recibo->eof(); r.Q_Recibo->next())
            if (r.ValorPago(r.Q_Recibo->field(u"CODIGO_FORNECEDOR").value()) <= db::Decimal()) {
                ui::messageDlg(QStringLiteral("Não existe pagamento para o título ") +
                                   r.Q_Recibo->field(u"NUMERO_TITULO").asText() + QStringLiteral("!"),
                               ui::MsgType::Warning, ui::Ok);
                return;
            }
        // The loop above left the query past its last row, so it goes back to the start for the
        // report.
        r.Q_Recibo->first();
        // The layout's receipt of one supplier a page.
        relatorio = &r.Relatorio();
    } else {
        r.Q_Recibo_layoutA->close();
        r.Q_Recibo_layoutA->open();
    }
    r.CarregaLogotipo();
    if (!naTela) {
        if (const auto paginas = report::generateWithProgress(*relatorio, this))
            report::printWithDialog(*paginas, this);
        return;
    }
    const std::unique_ptr<TF_Preview> preview = std::make_unique<TF_Preview>(this);
    preview->Execute(*relatorio);
}

// Previews a listing of the titles as loaded in the list. The report reads Q_TituloPagar itself,
// so it shows what the last search found, while the boxes printed at the top show their present
// state.
void TF_Titulo_Pagar::B_PrintClick() {
    db::Query& q = *Q_TituloPagar;
    // The listing of the titles in the list, with the state boxes and the company chosen.
    TF_Relatorio_Default ppRelatorio(this);
    ppRelatorio.setObjectName(QStringLiteral("ppRelatorio"));
    report::Band* cabecalho = nullptr;
    report::Band* detalhe = nullptr;
    framework::moldaListagem(ppRelatorio, cabecalho, detalhe, 70, 18, 14);
    ppRelatorio.QRLabel1->caption = QStringLiteral("Listagem de Títulos a Pagar");
    report::Band& topo = *ppRelatorio.QRBand2;
    double x = 0;
    // The labels are 30 wide and placed 32 apart, so the four start at 0, 32, 64 and 96.
    for (const ui::CheckBox* c : {CB_Abertos, CB_Liquidados, CB_Vencidos, CB_PagFor}) {
        auto* l = topo.add<report::Label>(QStringLiteral("ppCheck_") + c->objectName(),
                                          {x, framework::unidades(44), 30, 4});
        l->caption = (c->isChecked() ? QStringLiteral("[X] ") : QStringLiteral("[  ] ")) + c->text();
        x += 32;
    }
    auto* empresa =
        topo.add<report::Label>(QStringLiteral("ppLabelEmpresa"), {0, framework::unidades(56), 180, 4});
    empresa->caption = QStringLiteral("Empresa: ") + (Q_Empresa->isOpen() && !Q_Empresa->isEmpty()
                                                          ? Q_Empresa->field(u"RAZAO_SOCIAL").asText()
                                                          : QString());
    const QString valor = QStringLiteral("##,##0.00");
    const Qt::Alignment esq = Qt::AlignLeft, dir = Qt::AlignRight;
    framework::criaColunas(
        ppRelatorio, *cabecalho, *detalhe,
        {{QStringLiteral("Emp."), QStringLiteral("CODIGO_EMPRESA"), {}, 30, esq, esq},
         {QStringLiteral("Chave"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {}, 45, esq, esq},
         {QStringLiteral("Esp."), QStringLiteral("CODIGO_ESPECIE"), {}, 30, esq, esq},
         {QStringLiteral("Número"), QStringLiteral("NUMERO_TITULO"), {}, 60, esq, esq},
         {QStringLiteral("Favorecido"), QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), {}, 150, esq, esq},
         {QStringLiteral("Emissão"), QStringLiteral("DATA_EMISSAO"), QStringLiteral("dd/mm/yyyy"), 50, esq,
          esq},
         {QStringLiteral("Vencimento"), QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("dd/mm/yyyy"), 50,
          esq, esq},
         {QStringLiteral("Vr. Original"), QStringLiteral("VALOR"), valor, 60, dir, dir},
         {QStringLiteral("Vr. Aberto"), QStringLiteral("VALOR_ABERTO"), valor, 60, dir, dir},
         {QStringLiteral("Vr. Atualizado"), QStringLiteral("VALOR_ATUALIZADO"), valor, 60, dir, dir},
         {QStringLiteral("Vr.Pago"), QStringLiteral("VALOR_PAGO"), valor, 60, dir, dir}});
    report::Report& r = ppRelatorio.relatorio();
    r.setDataSet(&q);
    report::Band& total = r.summary();
    total.height = 6;
    auto* rotulo = total.add<report::Label>(QStringLiteral("ppLabelTotal"), {0, 1, 30, 4});
    rotulo->caption = QStringLiteral("Total");
    rotulo->font.setBold(true);
    // Each total takes its position and width from the detail column with the same field, so it
    // follows if the column widths above change. A field without a column gets no total.
    for (const char* nome : {"VALOR", "VALOR_ABERTO", "VALOR_ATUALIZADO", "VALOR_PAGO"}) {
        const report::DataField* coluna = nullptr;
        for (const auto& e : detalhe->elements())
            if (const auto* d = dynamic_cast<const report::DataField*>(e.get()); d && d->fieldName == nome)
                coluna = d;
        if (!coluna)
            continue;
        auto* soma = total.add<report::CalcField>(QStringLiteral("ppTotal_") + QString::fromLatin1(nome),
                                                  {coluna->geometry.left(), 1, coluna->geometry.width(), 4});
        soma->fieldName = QString::fromLatin1(nome);
        soma->displayFormat = valor;
        soma->alignment = Qt::AlignRight | Qt::AlignTop;
        soma->font.setBold(true);
    }
    // The report steps through the same query the grid displays; with the controls disabled the
    // grid does not follow each step. They are enabled again on both ways out, since otherwise an
    // error in the preview would leave the list frozen.
    q.disableControls();
    try {
        const auto preview = std::make_unique<TF_Preview>(this);
        preview->Execute(r);
    } catch (...) {
        q.enableControls();
        throw;
    }
    q.enableControls();
}

// Opens the list with the three state boxes checked, the state "SSS", for which the before-open
// hook adds no state block. The boxes are set before the search because B_PesquisaClick reads
// them.
TF_Titulo_Pagar* AbreListaTitulos(QWidget* owner) {
    F_Titulo_Pagar = new TF_Titulo_Pagar(owner);
    F_Titulo_Pagar->CB_Abertos->setChecked(true);
    F_Titulo_Pagar->CB_Liquidados->setChecked(true);
    F_Titulo_Pagar->CB_Vencidos->setChecked(true);
    F_Titulo_Pagar->B_PesquisaClick();
    return F_Titulo_Pagar;
}

// Builds a list window holding the one title with this key, and the caller owns it. The query is
// opened directly, since B_PesquisaClick would set CHAVE back to 0. Company 0 means no company
// filter, while the blocks that depend on the user still apply, so the result can be empty.
std::unique_ptr<TF_Titulo_Pagar> AbreTituloChave(QWidget* owner, const db::Value& chave) {
    std::unique_ptr<TF_Titulo_Pagar> browser(new TF_Titulo_Pagar(owner));
    F_Titulo_Pagar = browser.get();
    browser->Q_Empresa->close();
    browser->Q_Empresa->open();
    db::Query& t = *browser->Q_TituloPagar;
    t.close();
    t.param(u"CHAVE").setValue(chave);
    t.param(u"EMPRESA").setInteger(0);
    t.param(u"USUARIO").setText(UsuarioAtual());
    for (const char16_t* estado : {u"ABERTO", u"LIQUIDADO", u"VENCIDO"})
        t.param(estado).setText(QStringLiteral("S"));
    t.open();
    return browser;
}

VORTA_FORM(TF_Titulo_Pagar) {
    return AbreListaTitulos(owner);
}
