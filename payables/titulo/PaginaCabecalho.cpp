/*
 * Lays the header panel of a title and applies its rules as the user leaves each edit: permitted
 * company and place of collection, species granted to the user, active supplier, contract of that
 * supplier. The controls and the rules work on one shared row, reached through atual_.titulo(). A
 * lookup writes its pick into that row, and most of them then call the edit's own exit handler, so
 * typed and picked codes meet the same checks. monta must run before liga, and the origin group
 * has no choices until MontaOrigens is called.
 */
#include "PaginaCabecalho.h"
#include "Montagem.h"
#include "TituloAtual.h"

#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/ValorCampo.h"
#include "payables/Consulta.h"
#include "platform/db/Error.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "runtime/U_VORTA.h"

#include <QBoxLayout>
#include <QGridLayout>

namespace {

using payables::consulta;
using titulo::botaoPesquisa;
using titulo::edit;
using titulo::texto;

// Serves both the company and the place of collection lookups, offering the same permitted
// companies that VerificaEmpresaPermitida accepts.
const char* const sqlEmpresas =
    "SELECT codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" FROM vorta_fis.empresa"
    " WHERE codigo_empresa IN (SELECT codigo_empresa FROM vorta.empresas_permitidas) ORDER BY codigo_empresa";

// The company's name, for a company code of the title.
db::Value razaoSocial(const db::Field& empresa) {
    return BuscaValor(QStringLiteral("vorta_fis.empresa"), QStringLiteral("razao_social"),
                      QStringLiteral("codigo_empresa"), QString(), empresa.value());
}

// Origins in the order of the radio group, with and without the academic one.
QStringList origens(bool academico) {
    // These codes pair by position with the captions in MontaOrigens: "C" is sixth, where
    // "Acadêmico" is inserted. A change to one list needs the same change in the other, or a
    // caption would store another origin's code.
    return academico ? QStringList{"M", "T", "A", "D", "P", "C", "O", "L"}
                     : QStringList{"M", "T", "A", "D", "P", "O", "L"};
}

} // namespace

// The layout must already belong to a widget, since that widget becomes the parent of both this
// object and the panel. liga follows the pointers that monta sets, so their order is fixed.
TPaginaCabecalho::TPaginaCabecalho(QBoxLayout* onde, TituloAtual& atual, db::DataSource* fonte)
    : QObject(onde->parentWidget()), atual_(atual) {
    monta(onde, fonte);
    liga();
}

void TPaginaCabecalho::monta(QBoxLayout* onde, db::DataSource* fonte) {
    // Qt's default Tab order is the order in which controls are created, not their place in the
    // grid. Moving a creation line below therefore changes how the keyboard walks the panel.
    Panel1 = new ui::Panel(onde->parentWidget());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* h = new QGridLayout(Panel1);
    h->setContentsMargins(6, 4, 6, 4);
    h->setVerticalSpacing(3);
    DBText1 = texto(Panel1, "DBText1", fonte, "SEQUENCIAL_TITULO_PAGAR");
    titulo::negrito(DBText1);
    Label_Empresa = titulo::rotulo(Panel1, QStringLiteral("Empresa"), "Label_Empresa");
    DBEdit20 = edit(Panel1, "DBEdit20", fonte, "CODIGO_EMPRESA", 50);
    b_Empresa = botaoPesquisa(Panel1, "b_Empresa", QStringLiteral("Pesquisa Empresa"));
    DBText_Empresa = texto(Panel1, "DBText_Empresa", fonte, "RAZAO_SOCIAL_EMPRESA");
    Label_Local = titulo::rotulo(Panel1, QStringLiteral("Local Cobrança"), "Label_Local");
    DBEdit13 = edit(Panel1, "DBEdit13", fonte, "CODIGO_EMPRESA_LOCAL", 50);
    B_Local = botaoPesquisa(Panel1, "B_Local", QStringLiteral("Pesquisa Local de Cobrança"));
    DBText_Local = texto(Panel1, "DBText_Local", fonte, "RAZAO_SOCIAL_LOCAL");
    Label_Especie = titulo::rotulo(Panel1, QStringLiteral("Espécie"), "Label_Especie");
    DBEdit15 = edit(Panel1, "DBEdit15", fonte, "CODIGO_ESPECIE", 50);
    B_Especie = botaoPesquisa(Panel1, "B_Especie", QStringLiteral("Pesquisa Espécie"));
    DBText_Especie = texto(Panel1, "DBText_Especie", fonte, "DESCRICAO_ESPECIE_TITULO");
    Label_Numero = titulo::rotulo(Panel1, QStringLiteral("Número"), "Label_Numero");
    DBEdit1 = edit(Panel1, "DBEdit1", fonte, "NUMERO_TITULO", 140);
    Label_Fornecedor = titulo::rotulo(Panel1, QStringLiteral("Fornecedor"), "Label_Fornecedor");
    DBEdit2 = edit(Panel1, "DBEdit2", fonte, "CODIGO_FORNECEDOR", 70);
    b_Fornecedor = botaoPesquisa(Panel1, "b_Fornecedor", QStringLiteral("Pesquisa Fornecedor"));
    DBText_Fornecedor = texto(Panel1, "DBText_Fornecedor", fonte, "RAZAO_SOCIAL_FORNECEDOR");
    Label_CNPJ = titulo::rotulo(Panel1, QStringLiteral("CNPJ"), "Label_CNPJ");
    DBText_CNPJ = texto(Panel1, "DBText_CNPJ", fonte, "CGC_FORNECEDOR");
    Label_Contrato = titulo::rotulo(Panel1, QStringLiteral("Contrato"), "Label_Contrato");
    DBEdit18 = edit(Panel1, "DBEdit18", fonte, "ID_CONTRATO", 70);
    B_Contrato = botaoPesquisa(Panel1, "B_Contrato", QStringLiteral("Pesquisa Contrato"));
    Label_Documento = titulo::rotulo(Panel1, QStringLiteral("Matrícula"), "Label_Documento");
    dbdtDocumento = edit(Panel1, "dbdtDocumento", fonte, "DOCUMENTO", 70);
    b_Matricula = botaoPesquisa(Panel1, "b_Matricula", QStringLiteral("Pesquisa Matrícula"));
    Label32 = titulo::rotulo(Panel1, QStringLiteral("Emissão"), "Label32");
    DBText_Emissao = texto(Panel1, "DBText_Emissao", fonte, "DATA_EMISSAO");
    RG_Origem = titulo::liga(new ui::CxDBRadioGroup(Panel1), "RG_Origem", fonte, "ORIGEM");
    RG_Origem->setTitle(QStringLiteral("Origem"));
    RG_Origem->setColumns(2);
    ui::captionFields(QStringLiteral("Origem"), {RG_Origem});

    ui::captionFields(QStringLiteral("Matrícula"), {dbdtDocumento});
    // Puts the label in column c and its controls, packed to the left, in column c + 1. For
    // example linha(1, 2, ...) uses row 1, with the label in column 2 and the controls in column
    // 3.
    const auto linha = [h](int r, int c, QWidget* rotulo, std::initializer_list<QWidget*> ws, int span = 1) {
        titulo::nomeiaCampos(rotulo, ws);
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
    // The group stands beside the four rows, so its row span must grow if a row is added.
    h->addWidget(RG_Origem, 0, 4, 4, 1);
    // Columns 1 and 3 hold the edits and share the spare width equally; the label columns keep
    // their natural size.
    h->setColumnStretch(1, 1);
    h->setColumnStretch(3, 1);
    onde->addWidget(Panel1);
}

void TPaginaCabecalho::liga() {
    titulo::pesquisaPorF3(DBEdit20, b_Empresa);
    titulo::pesquisaPorF3(DBEdit15, B_Especie);
    titulo::pesquisaPorF3(DBEdit2, b_Fornecedor);
    titulo::pesquisaPorF3(DBEdit13, B_Local);
    titulo::pesquisaPorF3(DBEdit18, B_Contrato);
    // The enrolment edit alone respects a disabled button; for the others F3 is passed on without
    // that test.
    titulo::pesquisaPorF3(dbdtDocumento, b_Matricula, true);
    b_Empresa->onClick = [this] { b_EmpresaClick(); };
    B_Local->onClick = [this] { B_LocalClick(); };
    B_Especie->onClick = [this] { B_EspecieClick(); };
    b_Fornecedor->onClick = [this] { b_FornecedorClick(); };
    B_Contrato->onClick = [this] { B_ContratoClick(); };
    b_Matricula->onClick = [this] { b_MatriculaClick(); };
    DBEdit20->onExit = [this] { DBEdit20Exit(); };
    DBEdit13->onExit = [this] { DBEdit13Exit(); };
    DBEdit15->onExit = [this] { DBEdit15Exit(); };
    DBEdit1->onExit = [this] { DBEdit1Exit(); };
    DBEdit2->onExit = [this] { DBEdit2Exit(); };
    DBEdit18->onExit = [this] { DBEdit18Exit(); };
    // Notes the choice as focus enters, so the origin held before the user's change can still be
    // compared afterwards.
    RG_Origem->onEnter = [this] { oldOrigem = RG_Origem->itemIndex(); };
    RG_Origem->onExit = [this] {
        db::Query& t = atual_.titulo();
        // The open test comes first so that no field is read from a closed query. Focus then jumps
        // to the contract only for origin T with CONTRATO_CAMBIO at 0 and the contract edit
        // visible; otherwise it goes where the user sent it.
        if (t.isOpen() && t.field(u"ORIGEM").asText() == u"T" &&
            t.field(u"CONTRATO_CAMBIO").asInteger() == 0 && DBEdit18->isVisible())
            DBEdit18->setFocus();
    };
}

bool TPaginaCabecalho::editando() const {
    return atual_.titulo().isEditing();
}

// Fills the group's captions and stored codes together. The academic origin appears only when the
// configuration value is exactly "1", which makes eight choices instead of seven.
void TPaginaCabecalho::MontaOrigens(bool adiantamento) {
    const bool academico = LeConfiguracao(QStringLiteral("utiliza_academico")).asText() == u"1";
    QStringList itens = {QStringLiteral("Notas de Entradas"), QStringLiteral("Contratos"),
                         QStringLiteral("Adiantamento"), QStringLiteral("Outras Despesas"),
                         QStringLiteral("Previsões")};
    if (academico)
        itens << QStringLiteral("Acadêmico");
    itens << QStringLiteral("Conversão") << QStringLiteral("Folha Pagamento");
    RG_Origem->setItems(itens);
    RG_Origem->setValues(origens(academico));
    // Index 2 is "Adiantamento" in both lists, because the optional entry is inserted after it.
    // The button is looked up after setItems, so it belongs to the new set of choices.
    RG_Origem->button(2)->setEnabled(adiantamento);
}

// Replaces characters one for one, so the length never changes, and leaves any character outside
// the table as it is. For example "Nº 7/É" becomes "N. 7/E": º is in the first group and turns
// into a point, É turns into E, and the rest matches nothing.
QString TPaginaCabecalho::SanitizaNumero(const QString& numero) {
    static const std::pair<const char*, char> tabela[] = {
        {"$@^~ª´º`", '.'}, {"ÀÁÂÃÄ", 'A'}, {"ÈÉÊË", 'E'}, {"ÌÍÎÏ", 'I'},  {"ÒÓÔÕÖ", 'O'}, {"ÙÚÛÜ", 'U'},
        {"àáâãä", 'a'},    {"èéêë", 'e'},  {"ìíîï", 'i'}, {"òóôõö", 'o'}, {"ùúûü", 'u'}};
    QString s = numero;
    for (QChar& c : s)
        for (const auto& [de, para] : tabela)
            if (QString::fromUtf8(de).contains(c)) {
                c = QLatin1Char(para);
                break;
            }
    return s;
}

void TPaginaCabecalho::DBEdit1Exit() {
    db::Query& q = atual_.titulo();
    if (!editando() || q.field(u"NUMERO_TITULO").isNull())
        return;
    const QString limpo = SanitizaNumero(q.field(u"NUMERO_TITULO").asText());
    // The row is written only when the cleaned number differs, so leaving the edit with a clean
    // number does not touch the field.
    if (limpo != q.field(u"NUMERO_TITULO").asText())
        q.field(u"NUMERO_TITULO").setText(limpo);
}

// Returns quietly for a permitted company and throws otherwise, which also stops the rest of the
// calling handler. A null company is refused too, since a comparison with NULL matches no row.
void TPaginaCabecalho::VerificaEmpresaPermitida(const db::Value& empresa, QWidget* controle) {
    auto p = consulta(
        QStringLiteral("SELECT /*PRG #4044*/ 1 FROM vorta.empresas_permitidas WHERE codigo_empresa = "
                       "CAST(:empresa AS numeric)"));
    p->param(u"empresa").setValue(empresa);
    p->open();
    if (!p->isEmpty())
        return;
    // Focus is moved before the throw because nothing after it would run. A null `controle` skips
    // the move and still refuses.
    if (controle)
        controle->setFocus();
    throw db::Error("Empresa não permitida!");
}

// A blank edit, or a row not being edited, is left alone. Otherwise the code must be a number and
// a permitted company before the place of collection and the company's name are updated; a refusal
// throws, so neither is changed for a refused code.
void TPaginaCabecalho::DBEdit20Exit() {
    db::Query& q = atual_.titulo();
    if (DBEdit20->text().trimmed().isEmpty() || !editando())
        return;
    bool ok = false;
    // The whole text must be a number: " 12 " is trimmed and gives 12, while "12a" sets ok to
    // false and is refused.
    const qlonglong codigo = DBEdit20->text().trimmed().toLongLong(&ok);
    if (!ok)
        throw db::Error(("'" + DBEdit20->text().trimmed() + "' is not a valid integer value").toStdString());
    VerificaEmpresaPermitida(db::Value(static_cast<std::int64_t>(codigo)), DBEdit20);
    DefineLocalCobranca();
    q.field(u"RAZAO_SOCIAL_EMPRESA").setValue(razaoSocial(q.field(u"CODIGO_EMPRESA")));
}

void TPaginaCabecalho::DBEdit13Exit() {
    db::Query& q = atual_.titulo();
    if (DBEdit13->text().trimmed().isEmpty() || !editando())
        return;
    // Unlike the company edit, this one checks the code held in the row and not the text on
    // screen. The name is written only if the check does not throw.
    VerificaEmpresaPermitida(q.field(u"CODIGO_EMPRESA_LOCAL").value(), DBEdit13);
    q.field(u"RAZAO_SOCIAL_LOCAL").setValue(razaoSocial(q.field(u"CODIGO_EMPRESA_LOCAL")));
}

// Applies the place of collection set for the title's company and the database user. It acts only
// on origin M; for other origins it returns before touching the row or the enabled state of the
// edit.
void TPaginaCabecalho::DefineLocalCobranca() {
    db::Query& q = atual_.titulo();
    if (q.field(u"ORIGEM").asText() != u"M")
        return;
    auto p = consulta(
        QStringLiteral("SELECT /*PRG #4044*/ p.codigo_empresa_local, e.razao_social FROM "
                       "vorta_fin.parametro_local_cobranca p"
                       "  JOIN vorta_fis.empresa e ON e.codigo_empresa = p.codigo_empresa_local"
                       " WHERE p.codigo_empresa = :empresa AND upper(p.usuario) = upper(session_user)"));
    p->param(u"empresa").setValue(q.field(u"CODIGO_EMPRESA").value());
    p->open();
    const bool tem = !p->isEmpty();
    // A new title takes the configured place, and an existing one only if its own is 0. With 3
    // configured, a saved title at 5 keeps 5, while one at 0 becomes 3.
    if (tem && (q.state() == db::Query::State::Insert || q.field(u"CODIGO_EMPRESA_LOCAL").asInteger() == 0)) {
        // The row may not be in editing when this is called, so the edit is started here, and only
        // when there is something to write.
        if (!editando())
            q.edit();
        q.field(u"CODIGO_EMPRESA_LOCAL").setValue(p->field(u"codigo_empresa_local").value());
        q.field(u"RAZAO_SOCIAL_LOCAL").setValue(p->field(u"razao_social").value());
    }
    // A configured place locks the edit and its button even when the title kept a different one;
    // without a configuration both are open.
    DBEdit13->setEnabled(!tem);
    B_Local->setEnabled(!tem);
    // The colour follows the enabled state, so it is set after the state changes.
    titulo::corDeFundo(DBEdit13);
}

void TPaginaCabecalho::DBEdit15Exit() {
    db::Query& q = atual_.titulo();
    // A title only looked at keeps its species.
    if (!editando())
        return;
    // Stays null for a blank edit, an unknown code and a species not granted to the user, so one
    // refusal below covers all three. Blank is therefore not skipped here as it is in the company
    // and supplier edits.
    db::Value descricao;
    if (!DBEdit15->text().trimmed().isEmpty()) {
        auto e = consulta(QStringLiteral(
            "SELECT /*PRG #4044*/ e.descricao FROM vorta_fin.especie_titulo e"
            " WHERE e.codigo_especie = :codigo AND EXISTS (SELECT 1 FROM vorta_fin.especie_titulo_usuario u"
            "   WHERE u.id_especie_titulo = e.sequencial_especie_titulo AND u.usuario = :usuario)"));
        e->param(u"codigo").setValue(q.field(u"CODIGO_ESPECIE").value());
        // The user name is trimmed and put in upper case before the comparison, so grants must be
        // stored in that form to match.
        e->param(u"usuario").setText(UsuarioAtual().trimmed().toUpper());
        e->open();
        if (!e->isEmpty())
            descricao = e->field(u"descricao").value();
    }
    if (descricao.isNull()) {
        // The edit and both fields are emptied before the message, so the row no longer holds the
        // refused species when the user reads it.
        DBEdit15->clear();
        q.field(u"CODIGO_ESPECIE").clear();
        q.field(u"DESCRICAO_ESPECIE_TITULO").clear();
        ui::recusa(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                   ui::MsgType::Information);
    }
    q.field(u"DESCRICAO_ESPECIE_TITULO").setValue(descricao);
}

// Looks the code up among active suppliers and copies the name, document and person type into the
// title. The copies are made before the entity and blocking checks, so the row already shows the
// supplier a message is about.
void TPaginaCabecalho::DBEdit2Exit() {
    db::Query& q = atual_.titulo();
    if (DBEdit2->text().trimmed().isEmpty() || !editando())
        return;
    auto f = consulta(QStringLiteral(
        "SELECT /*PRG #4044*/ codigo_fornecedor, razao_social, cgc,"
        "       vorta_mat.situacao_fornecedor(codigo_fornecedor) situacao, tipo_pessoa, id_entidade"
        "  FROM vorta_mat.fornecedor WHERE codigo_fornecedor = :codigo AND situacao = 'A'"));
    f->param(u"codigo").setValue(q.field(u"CODIGO_FORNECEDOR").value());
    f->open();
    if (f->isEmpty()) {
        // An inactive supplier keeps its code but loses its name here, and the handler ends
        // without a message. The second lookup ignores the status, which is how an unknown code is
        // told from an inactive one.
        q.field(u"RAZAO_SOCIAL_FORNECEDOR").clear();
        // A code of no supplier is told here; an inactive one at the save.
        if (BuscaValor(QStringLiteral("vorta_mat.fornecedor"), QStringLiteral("codigo_fornecedor"),
                       QStringLiteral("codigo_fornecedor"), QString(), q.field(u"CODIGO_FORNECEDOR").value())
                .isNull()) {
            // For an unknown code the name's old value is put back before the refusal, undoing the
            // clear above.
            q.field(u"RAZAO_SOCIAL_FORNECEDOR").setValue(q.field(u"RAZAO_SOCIAL_FORNECEDOR").oldValue());
            framework::recusaCodigo(DBEdit2, QStringLiteral("Fornecedor"), q.field(u"CODIGO_FORNECEDOR"));
        }
        return;
    }
    q.field(u"RAZAO_SOCIAL_FORNECEDOR").setValue(f->field(u"razao_social").value());
    q.field(u"CGC_FORNECEDOR").setValue(f->field(u"cgc").value());
    q.field(u"TIPO_PESSOA_FORNECEDOR").setValue(f->field(u"tipo_pessoa").value());
    // Reads the person type from the row, so it has to follow the line that writes it.
    LegendaDocumentoFornecedor();
    // A supplier without an entity skips this check; one with an entity is reported when
    // EntidadeAtiva gives 0.
    if (!f->field(u"id_entidade").isNull() && EntidadeAtiva(f->field(u"id_entidade").asInteger()) == 0)
        ui::recusa(QStringLiteral(
                       "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                       "Entidades! "),
                   ui::MsgType::Error);
    // This is the result of the function situacao_fornecedor under the alias, while the WHERE
    // above tests the table's own column. The two can differ, so a row that passed as 'A' may
    // still be refused here as "B".
    if (f->field(u"situacao").asText() == u"B") {
        ui::recusa(QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"),
                   ui::MsgType::Warning, QStringLiteral("Fornecedor bloqueado"), DBEdit2);
    }
}

void TPaginaCabecalho::LegendaDocumentoFornecedor() {
    // Only person type "F" shows CPF; any other value, null included, shows CNPJ.
    Label_CNPJ->setText(atual_.titulo().field(u"TIPO_PESSOA_FORNECEDOR").asText() == u"F"
                            ? QStringLiteral("CPF")
                            : QStringLiteral("CNPJ"));
}

void TPaginaCabecalho::DBEdit18Exit() {
    db::Query& q = atual_.titulo();
    // The contract is checked only for origin T; under another origin, or when blank, it is left
    // as it is.
    if (q.field(u"ORIGEM").asText() != u"T" || DBEdit18->text().trimmed().isEmpty())
        return;
    auto c = consulta(QStringLiteral(
        "SELECT /*PRG #4044*/ 1 FROM vorta_fin.contrato c"
        "  JOIN vorta_fin.tipo_contrato t ON t.id_tipo_contrato = c.id_tipo_contrato"
        " WHERE c.id_contrato = :contrato AND t.tipo IN ('FO', 'DP', 'CG')"
        "   AND coalesce(c.codigo_fornecedor, CAST(:fornecedor AS numeric)) = CAST(:fornecedor AS numeric)"));
    // A contract with no supplier fits any: for title supplier 40, coalesce(NULL, 40) = 40 passes,
    // while a contract of supplier 12 gives 12 = 40 and is refused. If the title has no supplier
    // yet, the comparison is with NULL, so no contract passes.
    c->param(u"contrato").setValue(q.field(u"ID_CONTRATO").value());
    c->param(u"fornecedor").setValue(q.field(u"CODIGO_FORNECEDOR").value());
    c->open();
    if (c->isEmpty()) {
        ui::recusa(QStringLiteral("Este contrato não pertence a este fornecedor !"), ui::MsgType::Warning, {},
                   DBEdit18);
    }
}

// Lookups ------------------------------------------------------------------------------------

void TPaginaCabecalho::b_EmpresaClick() {
    DBEdit20->setFocus();
    // The exit handler reads the edit's text, so it relies on the edit already showing the code
    // that escolhe wrote to the row. A cancelled search returns null and runs neither.
    titulo::escolhe(atual_.titulo(), "CODIGO_EMPRESA",
                    F_PesquisaGlobal5->Open(QString::fromUtf8(sqlEmpresas), 1, 2, 1, pgWordSearch, QString()),
                    [this] { DBEdit20Exit(); });
}

void TPaginaCabecalho::B_LocalClick() {
    DBEdit13->setFocus();
    titulo::escolhe(atual_.titulo(), "CODIGO_EMPRESA_LOCAL",
                    F_PesquisaGlobal5->Open(QString::fromUtf8(sqlEmpresas), 1, 2, 1, pgWordSearch, QString()),
                    [this] { DBEdit13Exit(); });
}

void TPaginaCabecalho::B_EspecieClick() {
    DBEdit15->setFocus();
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    // The search form is shared and keeps its last statement, so it is closed and cleared before
    // the new lines are added; otherwise they would be appended to the earlier text.
    p.Query->close();
    p.Query->sql().clear();
    p.Query->sql().add(QStringLiteral("SELECT E.descricao \"Descrição\", E.Codigo_especie \"Código\""));
    p.Query->sql().add(QStringLiteral("  FROM VORTA_FIN.ESPECIE_TITULO E"));
    p.Query->sql().add(QStringLiteral(" WHERE EXISTS (SELECT 1 FROM vorta_fin.especie_titulo_usuario u"));
    p.Query->sql().add(QStringLiteral("   WHERE u.id_especie_titulo = e.sequencial_especie_titulo"));
    p.Query->sql().add(QStringLiteral("     AND u.usuario = upper(trim(session_user)))"));
    p.Query->sql().add(QStringLiteral(" ORDER BY descricao"));
    // The description comes first in this SELECT, so the code to return is column 2. Reordering
    // the columns means changing this number.
    p.ResultField = 2;
    p.WordSearch = false;
    titulo::escolhe(atual_.titulo(), "CODIGO_ESPECIE", p.Open(), [this] { DBEdit15Exit(); });
}

void TPaginaCabecalho::b_FornecedorClick() {
    DBEdit2->setFocus();
    // The inner join to entidade leaves out suppliers with no entity. Such a code can still be
    // typed, since the exit handler only needs an active supplier.
    titulo::escolhe(atual_.titulo(), "CODIGO_FORNECEDOR",
                    F_PesquisaGlobal5->Open(
                        QStringLiteral("SELECT F.razao_social \"Nome\", F.codigo_fornecedor \"Código\","
                                       " F.cgc \"CNPJ\", F.nome_fantasia \"Nome Fantasia\""
                                       " FROM VORTA_MAT.Fornecedor F"
                                       " JOIN vorta_ven.entidade e ON e.id_entidade = F.id_entidade"
                                       " WHERE F.situacao = 'A'"),
                        2, 1, 1, pgWordSearch, QString()),
                    [this] { DBEdit2Exit(); });
}

void TPaginaCabecalho::B_ContratoClick() {
    DBEdit18->setFocus();
    // Only a whole number read from the row reaches the statement.
    const db::Field& f = atual_.titulo().field(u"CODIGO_FORNECEDOR");
    // Without a supplier the text becomes "= NULL", which matches nothing, so only contracts open
    // to any supplier are listed. With supplier 40, the list holds the contracts of 40 and the
    // open ones, and an open contract shows 40 as its supplier. One arg() call fills both %1
    // places.
    const QString fornecedor = f.isNull() ? QStringLiteral("NULL") : QString::number(f.asInteger());
    const db::Value contrato = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT C.id_contrato \"Contrato\", C.descricao \"Descrição\","
            " NVL(C.codigo_fornecedor, %1) \"Fornecedor\""
            " FROM vorta_fin.contrato C JOIN vorta_fin.tipo_contrato T ON T.id_tipo_contrato = "
            "C.id_tipo_contrato"
            " WHERE T.tipo IN ('FO', 'DP', 'CG') AND (C.codigo_fornecedor = %1 OR C.codigo_fornecedor IS "
            "NULL) ORDER BY C.id_contrato")
            .arg(fornecedor),
        1, 2, 1, pgWordSearch, QString());
    // No exit rule is passed because the list already applies the contract types and supplier test
    // of DBEdit18Exit. That handler still runs when the user leaves the edit, which was given the
    // focus above.
    titulo::escolhe(atual_.titulo(), "ID_CONTRATO", contrato, nullptr);
}

void TPaginaCabecalho::b_MatriculaClick() {
    dbdtDocumento->setFocus();
    // Enrolments in courses of the title's company; only a whole number read from the row reaches the
    // statement.
    db::Query& t = atual_.titulo();
    const db::Field& f = t.field(u"CODIGO_EMPRESA");
    // A title with no company compares with NULL and gets an empty list, not the enrolments of
    // every company.
    const QString empresa = f.isNull() ? QStringLiteral("NULL") : QString::number(f.asInteger());
    const db::Value matricula = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT M.numero_matricula \"Matricula\", M.nome_aluno \"Aluno\", S.descricao \"Série\","
            " C.descricao \"Curso\""
            " FROM vorta_acad.matricula M JOIN vorta_acad.serie S ON S.id_serie = M.id_serie"
            " JOIN vorta_acad.curso C ON C.id_curso = S.id_curso"
            " WHERE C.codigo_empresa = %1 ORDER BY M.nome_aluno, M.numero_matricula")
            .arg(empresa),
        1, 2, 1, pgWordSearch, QString());
    // Returning here on a cancelled search keeps the row out of editing. The steps mirror escolhe,
    // but the number is written as text and no exit rule follows.
    if (matricula.isNull())
        return;
    if (!editando())
        t.edit();
    t.field(u"DOCUMENTO").setText(QString::number(matricula.asInteger()));
}
