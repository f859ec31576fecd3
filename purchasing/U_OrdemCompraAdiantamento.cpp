/*
 * Runs the dialog that edits one advance of a purchase order and prints it as a sheet. The row
 * belongs to the detail form, so the exit handlers, the lookups, the save and the printout all
 * work on that one shared dataset. Lookup buttons write the chosen code and then call the matching
 * exit handler, which fills in the description, so typed and picked codes take the same path.
 * Saving checks the payee's account first, then the row, and hangs the supplier update on the
 * commit callback of the save. The setting read when the form is shown decides which commitments
 * the lookup offers later.
 */
#include "U_OrdemCompraAdiantamento.h"

#include "ConsultaOrdemCompra.h"
#include "Favorecido.h"
#include "framework/U_Preview.h"
#include "ordem/OrdemCompraAtual.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusHandling.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/U_VORTA.h"

#include <QDateTime>

ui::FormPointer<TF_OrdemCompraAdiantamento> F_OrdemCompraAdiantamento;

namespace {

// Gives the queries built here one common program tag, so callers pass just their SQL lines and
// then set parameters and open the query themselves.
std::unique_ptr<db::Query> consulta(std::initializer_list<QString> linhas) {
    return ordemcompra::consulta(QStringLiteral("/*PRG# 3362*/"), linhas);
}

using ordemcompra::vazio;

// The commitments a lookup offers: the leaf ledger accounts of the company
// and of the companies listing it among their branches.
const QString CondicaoContaContabil = QStringLiteral(
    " e.ativo = 1 AND e.tipo_empenho_financeiro = 1"
    " AND EXISTS (SELECT 1 FROM vorta_fis.conta_contabil c"
    "              WHERE c.conta = e.codigo_empenho"
    "                AND (c.codigo_empresa = %1 OR c.codigo_empresa IN (SELECT f.codigo_empresa"
    "                     FROM vorta_fis.filial f WHERE f.codigo_empresa_filial = %1))"
    "                AND vorta_fis_pkg_conta_contabil.possui_filhos(c.codigo_empresa, c.conta) = 0)");

} // namespace

// The answer is whether the query finds a row. The shared condition has its company marker in two
// places, and arg fills both with the same cast parameter, so the company is bound once and tested
// both as the account's own company and as a listed branch. A null commitment equals nothing in
// SQL and therefore gives false.
bool ContaContabilValida(const db::Value& empenho, const db::Value& empresa) {
    auto q =
        consulta({QStringLiteral("SELECT 1 FROM vorta_ger.empenho e WHERE e.codigo_empenho = :empenho AND"),
                  CondicaoContaContabil.arg(QStringLiteral("CAST(:empresa AS numeric)"))});
    q->param(u"empenho").setValue(empenho);
    q->param(u"empresa").setValue(empresa);
    q->open();
    return !q->isEmpty();
}

// Hands the detail form's advance source to the base form and keeps a reference to the detail
// form, which must outlive this dialog. Each search key on an edit box shares its handler with the
// button that serves the same field, so a change to one lookup reaches both.
TF_OrdemCompraAdiantamento::TF_OrdemCompraAdiantamento(OrdemCompraAtual& detalhe)
    : TCF_OrdemCompraAdiantamento(detalhe.janela(), &detalhe.fonteAdiantamentos()), detalhe_(detalhe) {
    B_Novo->setVisible(false);
    B_Imprimir->onClick = [this] { B_ImprimirClick(); };
    // A day the order cannot pay is told as the user leaves it.
    cxDBDateEdit1->onExit = [this] {
        // A row that is not being edited is left alone, so merely passing through the date box
        // raises no complaint.
        if (adiantamento().isEditing())
            ordemcompra::exigePagamentoNaJanela(adiantamento().field(u"Data Pagamento"), detalhe_.ordem(),
                                                cxDBDateEdit1);
    };
    DBComboBox1->onExit = [this] { DBComboBox1Exit(); };
    DBEdit4->onExit = [this] { DBEdit4Exit(); };
    DBEdit4->onSearch = [this] { SpeedButton12Click(); };
    SpeedButton12->onClick = [this] { SpeedButton12Click(); };
    DBEdit2->onExit = [this] { DBEdit2Exit(); };
    DBEdit2->onSearch = [this] { SpeedButton1Click(); };
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    DBEdit9->onExit = [this] { DBEdit9Exit(); };
    DBEdit9->onSearch = [this] { SpeedButton2Click(); };
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    rdgTipoFavorecido->onClick = [this] { rdgTipoFavorecidoClick(); };
}

// The dataset is asked for again on each call and not stored, so the handlers follow whatever
// dataset the detail form's source holds at that moment.
db::Query& TF_OrdemCompraAdiantamento::adiantamento() const {
    return *detalhe_.fonteAdiantamentos().dataSet();
}

// Puts the row into edit state first when it is not there yet, so a lookup can write to a row the
// user has not touched. Handlers that set several fields call this for the first one and may then
// write the rest directly.
void TF_OrdemCompraAdiantamento::escreve(const char16_t* campo, const db::Value& valor) {
    db::Query& q = adiantamento();
    if (!q.isEditing())
        q.edit();
    q.field(campo).setValue(valor);
}

// Prepares the dialog for the row's state. An Insert state means a new advance; any other state is
// treated as changing an existing one, and the enabled controls follow from that.
void TF_OrdemCompraAdiantamento::FormShow() {
    TCF_OrdemCompraAdiantamento::FormShow();
    db::Query& q = adiantamento();
    Q_Especie_Titulo->close();
    // The list of title kinds depends on the user, whose name is trimmed and put in capitals
    // before it is bound, so stray spaces or lower case do not change the value sent.
    Q_Especie_Titulo->param(u"usuario").setText(UsuarioAtual().trimmed().toUpper());
    Q_Especie_Titulo->open();
    const bool alterando = q.state() != db::Query::State::Insert;
    // For an existing advance the list is moved to the kind stored in the row. A new row has no
    // stored kind to look for.
    if (alterando)
        Q_Especie_Titulo->locate(QStringLiteral("sequencial_especie_titulo"),
                                 {q.field(u"SEQUENCIAL_ESPECIE_TITULO").value()});
    // The local company can be chosen only while the advance is being inserted, and the sheet can
    // be printed only for one that is not new.
    DBEdit9->setEnabled(!alterando);
    SpeedButton2->setEnabled(!alterando);
    B_Imprimir->setEnabled(alterando);
    // A missing setting counts as 0. Only the value 1 switches the label here and the lookup in
    // SpeedButton1Click to ledger accounts, so both must keep testing the same number.
    const db::Value plano = LeConfiguracao(QStringLiteral("plano_contas_unificado"));
    plano_contas_unificado = plano.isNull() ? 0 : static_cast<int>(plano.asInteger());
    lblEmpenho->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil")
                                                    : QStringLiteral("Empenho"));
    // Called by hand so that the CNPJ/CPF label and box match the row from the start, before the
    // user has clicked the person type.
    rdgTipoFavorecidoClick();
    cxDBDateEdit1->setFocus();
}

// Works from the person type in the row and not from the clicked control. With the dataset closed
// an empty type is passed on, so the form can be shown without a row.
void TF_OrdemCompraAdiantamento::rdgTipoFavorecidoClick() {
    db::Query& q = adiantamento();
    favorecido::AplicaMascara(lblCnpjCpf, DBEdit10,
                              q.isOpen() ? q.field(u"TIPO_PESSOA_FAVORECIDO").asText() : QString());
}

// Does two independent things once a type is chosen: proposes the owner's bank account, and
// proposes amount and commitment for the ICMS type. Each has its own test for empty fields, so one
// may act while the other does nothing.
void TF_OrdemCompraAdiantamento::DBComboBox1Exit() {
    db::Query& q = adiantamento();
    // The steps below write to fields directly, which needs a row already in edit or insert state.
    if (!q.isEditing())
        return;
    const db::Value dono = detalhe_.ordem().field(u"ID_ENTIDADE_PROPRIETARIO").value();
    // All four fields must be empty before a proposal is made. If the user has typed just the
    // bank, nothing is filled in, because mixing that bank with another account's branch and
    // number would describe an account nobody chose.
    if (vazio(q.field(u"Favorecido")) && vazio(q.field(u"Banco")) && vazio(q.field(u"Agência")) &&
        vazio(q.field(u"Conta Corrente"))) {
        // The owner may have several accounts of this type. The order by id makes the choice
        // repeatable: only the first row is read, so with ids 4 and 9 the account with id 4 is
        // proposed.
        auto c = consulta({QStringLiteral("SELECT nome, codigo_banco, agencia, conta"),
                           QStringLiteral("  FROM vorta_fin.conta_corrente_entidade"),
                           QStringLiteral(" WHERE tipo = :tipo AND id_entidade = :entidade"),
                           QStringLiteral(" ORDER BY id_conta_corrente_entidade")});
        c->param(u"tipo").setText(q.field(u"Tipo").asText());
        c->param(u"entidade").setValue(dono);
        c->open();
        // Without a matching account the fields are set to null instead of being skipped, so they
        // end up in one uniform empty state.
        const bool achou = !c->isEmpty();
        q.field(u"Favorecido").setValue(achou ? c->field(u"nome").value() : db::Value());
        q.field(u"Banco").setValue(achou ? c->field(u"codigo_banco").value() : db::Value());
        q.field(u"Agência").setValue(achou ? c->field(u"agencia").value() : db::Value());
        q.field(u"Conta Corrente").setValue(achou ? c->field(u"conta").value() : db::Value());
        // Read back from the row, so the name belongs to the bank written just above.
        q.field(u"Nome Banco").setValue(favorecido::NomeBanco(q.field(u"Banco").value()));
    }
    // Only a null amount is filled in. A typed amount, even zero, is not null and stays as it is,
    // and the commitment is then left alone too.
    if (q.field(u"Tipo").asText() == QLatin1String("ICMS COMPRA") && q.field(u"Valor").isNull()) {
        Q_AdiantamentoICMS->close();
        Q_AdiantamentoICMS->param(u"id_ordem_compra_gado")
            .setValue(detalhe_.ordem().field(u"Número Ordem Compra").value());
        Q_AdiantamentoICMS->param(u"codigo_empresa").setValue(detalhe_.ordem().field(u"Empresa").value());
        Q_AdiantamentoICMS->open();
        if (!Q_AdiantamentoICMS->isEmpty()) {
            q.field(u"Valor").setValue(Q_AdiantamentoICMS->field(u"valor").value());
            q.field(u"codigo_empenho")
                .setValue(Q_AdiantamentoICMS->field(u"empenho_adiantamento_icms").value());
            // The commitment was set by code and not typed by the user, so the step that looks up
            // its description is run here.
            DBEdit2Exit();
        }
    }
}

void TF_OrdemCompraAdiantamento::DBEdit4Exit() {
    favorecido::SaiBanco(adiantamento(), QStringLiteral("Banco"), QStringLiteral("Nome Banco"));
}

// A null answer means no bank was picked. Returning before escreve keeps the row out of edit
// state, so a cancelled search leaves no pending change.
void TF_OrdemCompraAdiantamento::SpeedButton12Click() {
    const db::Value banco = detalhe_.Pesquisa(pedidoLista(favorecido::SqlBancos()));
    if (banco.isNull())
        return;
    escreve(u"Banco", banco);
    DBEdit4Exit();
}

// Keeps the description in step with the code: an empty code clears it, any other code looks it up
// anew. It must run after each change of the code, or the row and the printed sheet would pair a
// code with another one's text.
void TF_OrdemCompraAdiantamento::DBEdit2Exit() {
    db::Query& q = adiantamento();
    if (vazio(q.field(u"codigo_empenho"))) {
        q.field(u"descricao_empenho").clear();
        return;
    }
    q.field(u"descricao_empenho")
        .setValue(BuscaValor(QStringLiteral("vorta_ger.empenho"), QStringLiteral("descricao"),
                             QStringLiteral("codigo_empenho"), QString(),
                             q.field(u"codigo_empenho").value()));
}

// Searches a commitment and writes it to the row. The company goes into the SQL text as the digits
// of an integer, since both lists are passed on as plain text without parameters.
void TF_OrdemCompraAdiantamento::SpeedButton1Click() {
    const QString empresa = QString::number(detalhe_.ordem().field(u"Empresa").asInteger());
    QString sql;
    // With the value 1 the list uses the same condition as ContaContabilValida, so what is offered
    // here also passes that test for the same company. Otherwise it offers active financial
    // commitments of the company whose cost object is assigned to the employee logged on to the
    // database. One commitment can be reached through several cost objects, hence the DISTINCT.
    if (plano_contas_unificado == 1)
        sql = QStringLiteral(
                  "SELECT DISTINCT e.codigo_empenho \"Código Conta Contábil\", e.descricao \"Descrição\""
                  "  FROM vorta_ger.empenho e WHERE") +
              CondicaoContaContabil.arg(empresa);
    else
        sql = QStringLiteral(
                  "SELECT DISTINCT e.codigo_empenho \"Código Empenho\", e.descricao \"Descrição\""
                  "  FROM vorta_ger.empenho e"
                  "  JOIN vorta_ger.empenho_conta ec ON ec.codigo_empenho = e.codigo_empenho AND "
                  "ec.codigo_empresa = %1"
                  "  JOIN vorta_ger.objeto_custo_funcionario o ON o.codigo_objeto_custo = "
                  "ec.codigo_objeto_custo"
                  "  JOIN vorta_rh.funcionario f ON f.codigo_funcionario = o.codigo_funcionario"
                  "  LEFT JOIN vorta_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho"
                  " WHERE f.username = upper(session_user) AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1")
                  .arg(empresa);
    const db::Value empenho = detalhe_.Pesquisa(pedidoLista(sql));
    if (empenho.isNull())
        return;
    escreve(u"codigo_empenho", empenho);
    DBEdit2Exit();
}

// An empty company code writes a null name, and any other code has its name looked up, so the name
// never outlives the code it came from.
void TF_OrdemCompraAdiantamento::DBEdit9Exit() {
    db::Query& q = adiantamento();
    q.field(u"razao_social_empresa")
        .setValue(vazio(q.field(u"codigo_empresa_local"))
                      ? db::Value()
                      : BuscaValor(QStringLiteral("vorta_fis.empresa"), QStringLiteral("razao_social"),
                                   QStringLiteral("codigo_empresa"), QString(),
                                   q.field(u"codigo_empresa_local").value()));
}

void TF_OrdemCompraAdiantamento::SpeedButton2Click() {
    const db::Value empresa = detalhe_.Pesquisa(pedidoLista(QStringLiteral(
        "SELECT codigo_empresa \"Código\", razao_social \"Razão Social\" FROM vorta_fis.empresa")));
    if (empresa.isNull())
        return;
    escreve(u"codigo_empresa_local", empresa);
    DBEdit9Exit();
}

// Lets the user pick one of the owner's registered accounts and copies it whole into the row:
// payee, document, bank, branch, account, check digits and types. Unlike the proposal in
// DBComboBox1Exit, it replaces what is already there.
void TF_OrdemCompraAdiantamento::SpeedButton3Click() {
    const db::Value dono = detalhe_.ordem().field(u"ID_ENTIDADE_PROPRIETARIO").value();
    const QString sql = favorecido::SqlContas(dono, false);
    const db::Value seq = detalhe_.Pesquisa(pedidoLista(sql));
    if (seq.isNull())
        return;
    // The search returns just the sequence number, so the same SELECT is wrapped and filtered by
    // it to get the other columns. Both uses must share one SQL text, or the number could point to
    // a different account.
    auto c =
        consulta({QStringLiteral("SELECT x.* FROM (") + sql + QStringLiteral(") x WHERE x.\"Seq\" = :seq")});
    c->param(u"seq").setValue(seq);
    c->open();
    // If the account can no longer be found when it is read again, the row stays untouched.
    if (c->isEmpty())
        return;
    // This first write goes through escreve because it brings the row into edit state; the direct
    // writes below depend on that.
    escreve(u"Favorecido", c->field(u"Favorecido").value());
    db::Query& q = adiantamento();
    q.field(u"cnpj_cpf_favorecido").setValue(c->field(u"CNPJ/CPF").value());
    q.field(u"Banco").setValue(c->field(u"Banco").value());
    // Has to follow the write of the bank, since it works from the code now in the row.
    DBEdit4Exit();
    q.field(u"Agência").setValue(c->field(u"Agência").value());
    q.field(u"digito_agencia").setValue(c->field(u"Dígito Agência").value());
    q.field(u"Conta Corrente").setValue(c->field(u"Conta").value());
    q.field(u"digito_conta_corrente").setValue(c->field(u"Dígito Conta").value());
    q.field(u"tipo_conta").setValue(c->field(u"Tipo Conta").value());
    q.field(u"tipo_pessoa_favorecido").setValue(c->field(u"Tipo Pessoa").value());
    favorecido::AplicaMascara(lblCnpjCpf, DBEdit10,
                              favorecido::TipoEntidade(c->field(u"Código Favorecido").value()));
}

// Saves in a fixed order: account check, required payee fields, row checks, then the save itself.
// An early return leaves the dialog open with the user's entries intact.
void TF_OrdemCompraAdiantamento::B_GravaClick() {
    ExecutaOnExit();
    db::Query& q = adiantamento();
    const db::Value dono = detalhe_.ordem().field(u"ID_ENTIDADE_PROPRIETARIO").value();
    // Checked whether or not the supplier is to be updated, so an inactive account stops every
    // save made here.
    if (!favorecido::ContaAtiva(dono, q.field(u"Banco").value(), q.field(u"Agência").asText(),
                                q.field(u"Conta Corrente").asText())) {
        ui::messageBox(QStringLiteral("Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de "
                                      "Fornecedor! Não pode ser utilizada, por favor verifique."),
                       QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
        if (DBEdit4->isEnabled() && DBEdit4->isVisible())
            DBEdit4->setFocus();
        return;
    }
    // Read once and copied into the commit callback, so the fields required below and the later
    // supplier update follow the same answer.
    const bool atualiza = chkAtualizaFornecedor->isChecked();
    if (atualiza) {
        const struct {
            const char16_t* campo;
            const char* texto;
            QWidget* foco;
        } exigidos[] = {
            {u"Favorecido", "Atenção! Nome do Favorecido não informado!", DBEdit3},
            {u"Banco", "Atenção! Banco do Favorecido não informado!", DBEdit4},
            {u"Agência", "Atenção! Agência do Favorecido não informado!", DBEdit5},
            {u"Conta Corrente", "Atenção! Conta Corrente do Favorecido não informado!", DBEdit7},
        };
        // The table's order is the order of the messages, and the first gap ends the save. With
        // bank and branch both empty the user is told about the bank only, and about the branch at
        // the next attempt.
        for (const auto& e : exigidos)
            if (vazio(q.field(e.campo))) {
                ui::messageBox(QString::fromUtf8(e.texto), QStringLiteral("Atenção"), ui::MsgType::Warning,
                               ui::Ok);
                if (e.foco->isEnabled() && e.foco->isVisible())
                    e.foco->setFocus();
                return;
            }
    }
    // The row's checks, then the question, then the save's transaction:
    // nothing is held open while the user answers.
    if (q.isEditing()) {
        detalhe_.checaAdiantamento();
    }
    // The supplier's account and the person type are written in the save's
    // own transaction: a refused or failed save leaves them as they were.
    OnCommit = [this, atualiza, dono](int operacao) {
        // The callback acts for operation 0 alone, and just when the user asked for the supplier
        // to be updated.
        if (operacao != 0 || !atualiza)
            return;
        // The row is read when the callback runs and not when it is set, so the supplier receives
        // the values as they stand at that point of the save.
        db::Query& a = adiantamento();
        // Name, document, person type and type are passed empty here. The person type is written
        // by the separate step below.
        favorecido::AtualizaFornecedor(dono, {.banco = a.field(u"Banco").value(),
                                              .agencia = a.field(u"Agência").asText(),
                                              .digitoAgencia = a.field(u"digito_agencia").asText(),
                                              .conta = a.field(u"Conta Corrente").asText(),
                                              .digitoConta = a.field(u"digito_conta_corrente").asText(),
                                              .tipoConta = a.field(u"tipo_conta").value(),
                                              .nome = {},
                                              .cnpjCpf = {},
                                              .tipoPessoa = {},
                                              .tipo = {}});
        // Looks for the account record by the same bank, branch and number just sent to the
        // supplier, and so has to come after that update.
        const std::int64_t conta = favorecido::ContaRegistro(
            dono, a.field(u"Banco").value(), a.field(u"Conta Corrente").value(), a.field(u"Agência").value());
        // Without a positive record number there is no account to carry the person type, and the
        // step is skipped.
        if (conta > 0)
            favorecido::GravaTipoPessoa(conta, a.field(u"tipo_pessoa_favorecido").asText());
    };
    try {
        Grava();
    } catch (...) {
        // The callback is emptied on failure as well as on success. Left in place, it would run at
        // a later save with the owner and the tick box answer of this one.
        OnCommit = [](int) {};
        detalhe_.esqueceRegistroConta();
        // Passing the error on also skips the close below, so the dialog stays open with the row
        // for another try.
        throw;
    }
    OnCommit = [](int) {};
    detalhe_.esqueceRegistroConta();
    close();
}

// Builds the sheet from the row, the order and, for the payment date and the CNPJ/CPF, the text
// shown on screen. A new report is created each time, so labels from an earlier printout do not
// pile up.
void TF_OrdemCompraAdiantamento::PreparaFicha() {
    db::Query& q = adiantamento();
    db::Query& o = detalhe_.ordem();
    ppReport1 = std::make_unique<report::Report>();
    report::Report& r = *ppReport1;
    r.title = QStringLiteral("Adiantamento Ordem Compra Matéria-Prima");
    report::Band& t = r.titleBand();
    t.height = 150;
    // Returns the label so the caller can still adjust it, as the title does with its larger font
    // and greater height.
    auto texto = [&t](const QString& nome, const QString& valor, double x, double y, double w,
                      bool negrito = false) {
        auto* l = t.add<report::Label>(nome, {x, y, w, 5});
        l->caption = valor;
        l->font.setBold(negrito);
        return l;
    };
    // Without a company logo the image is left out and the title keeps its position.
    if (auto logo = LogotipoEmpresa()) {
        auto* img = t.add<report::Image>(QStringLiteral("ppImage1"), {0, 0, 30, 15});
        img->picture = *logo;
        img->scale = report::Image::Scale::Proportional;
    }
    auto* titulo = texto(QStringLiteral("ppLabelTitulo"), r.title, 35, 4, 150, true);
    titulo->font.setPointSize(12);
    titulo->geometry.setHeight(8);
    // Joins code and name, such as "12 - Name". The dash is printed even when one side is empty.
    const auto par = [](const db::Field& a, const db::Field& b) {
        return a.asText() + QStringLiteral(" - ") + b.asText();
    };
    const QString formaValor = QStringLiteral("##,###,##0.00");
    // A null amount prints as blank and not as zero, so an advance without a value can be told
    // from one of 0.
    const QString valor =
        q.field(u"Valor").isNull() ? QString() : db::formatNumber(formaValor, q.field(u"Valor").asDecimal());
    const QString tipoConta = q.field(u"tipo_conta").asInteger() == 2 ? QStringLiteral("Conta Poupança")
                                                                      : QStringLiteral("Conta Corrente");
    // The order of the tests matters: locate is tried only on an open list with rows, and the
    // description is read only if it found the row's kind. Otherwise the line stays blank. The
    // search also moves the list's current row.
    const QString especie = Q_Especie_Titulo->isOpen() && !Q_Especie_Titulo->isEmpty() &&
                                    Q_Especie_Titulo->locate(QStringLiteral("sequencial_especie_titulo"),
                                                             {q.field(u"SEQUENCIAL_ESPECIE_TITULO").value()})
                                ? Q_Especie_Titulo->field(u"descricao").asText()
                                : QString();
    const struct {
        const char* rotulo;
        QString valor;
    } linhas[] = {
        {"Adiantamento da Ordem de Compra:", o.field(u"Número Ordem Compra").asText()},
        {"Assessor Pecuário:", par(o.field(u"Código Assessor"), o.field(u"Assessor Pecuário"))},
        {"Pecuarista:", par(o.field(u"Código Pecuarista"), o.field(u"Pecuarista"))},
        {"Propriedade:", par(o.field(u"ID_PROPRIEDADE_RURAL"), o.field(u"Propriedade Rural"))},
        {"Data Pagamentoto:", cxDBDateEdit1->text()},
        {"Local:", par(q.field(u"codigo_empresa_local"), q.field(u"razao_social_empresa"))},
        {"Tipo:", q.field(u"Tipo").asText()},
        {"Valor:", valor},
        {"Espécie Título:", especie},
        {"Conta Contábil:", par(q.field(u"codigo_empenho"), q.field(u"descricao_empenho"))},
    };
    // Ten rows of 7 starting at 22 bring y to 92. The payee heading then goes at 94 and its first
    // line at 101. An added row pushes everything below it down by 7.
    double y = 22;
    int i = 0;
    for (const auto& l : linhas) {
        // The counter rises in the label's name and is reused in the value's, giving pairs such as
        // ppLabel1 and ppValor1.
        texto(QStringLiteral("ppLabel%1").arg(++i), QString::fromUtf8(l.rotulo), 0, y, 60, true);
        texto(QStringLiteral("ppValor%1").arg(i), l.valor, 62, y, 128);
        y += 7;
    }
    texto(QStringLiteral("ppLabelFavorecido"), QStringLiteral("Favorecido"), 0, y + 2, 60, true);
    y += 9;
    // Each digit prints beside its number, on the same line.
    const struct {
        const char* rotulo;
        QString valor;
        double x;
        bool avanca;
    } favorecidos[] = {
        {"Nome:", q.field(u"Favorecido").asText(), 0, true},
        {"Banco:", par(q.field(u"Banco"), q.field(u"Nome Banco")), 0, true},
        {"Agência:", q.field(u"Agência").asText(), 0, false},
        {"Dígito:", q.field(u"digito_agencia").asText(), 95, true},
        {"Conta:", q.field(u"Conta Corrente").asText(), 0, false},
        {"Dígito:", q.field(u"digito_conta_corrente").asText(), 95, true},
        {"Tipo:", tipoConta, 0, true},
        {"CNPJ/CPF:", DBEdit10->text(), 0, true},
    };
    // Numbering continues from the block above, so the first name here is ppLabel11 and no name
    // repeats. Six of the eight entries advance y, which puts the last line at 136 and its lower
    // edge at 141, inside the band's height of 150. A longer list needs a taller band.
    for (const auto& f : favorecidos) {
        texto(QStringLiteral("ppLabel%1").arg(++i), QString::fromUtf8(f.rotulo), f.x, y, 25, true);
        texto(QStringLiteral("ppValor%1").arg(i), f.valor, f.x + 27, y, 65);
        if (f.avanca)
            y += 7;
    }
    // The footer parts share one line and end at 190, the same right edge as the values in the
    // first block; widening one means moving those after it.
    report::Band& rodape = r.pageFooter();
    rodape.height = 8;
    auto* empresa = rodape.add<report::Label>(QStringLiteral("ppLabelRodape"), {0, 1, 80, 5});
    empresa->caption = QStringLiteral("VORTA - Sistemas Corporativos");
    auto* usuario = rodape.add<report::Label>(QStringLiteral("ppLabelUsuario"), {80, 1, 40, 5});
    usuario->caption = UsuarioAtual();
    auto* emissao = rodape.add<report::Label>(QStringLiteral("ppLabelEmissao"), {120, 1, 15, 5});
    emissao->caption = QStringLiteral("Emissão");
    auto* dataHora = rodape.add<report::SystemField>(QStringLiteral("ppSystemVariable1"), {135, 1, 35, 5});
    dataHora->kind = report::SystemField::Kind::DateTime;
    auto* pagina = rodape.add<report::SystemField>(QStringLiteral("ppSystemVariable2"), {172, 1, 18, 5});
    pagina->kind = report::SystemField::Kind::PageNumber;
}

// Rebuilds the sheet on each click, so it shows the row as it is now. F_Preview points to a form
// that this method owns and destroys right after Execute returns.
void TF_OrdemCompraAdiantamento::B_ImprimirClick() {
    PreparaFicha();
    auto preview = std::make_unique<TF_Preview>(this);
    F_Preview = preview.get();
    preview->Execute(*ppReport1);
    preview.reset();
    // An open row that is not being edited is put into edit state after the preview, so the user
    // can go on changing it.
    db::Query& q = adiantamento();
    if (q.isOpen() && !q.isEditing())
        q.edit();
}

VORTA_FORM(TF_OrdemCompraAdiantamento) {
    return new TF_OrdemCompraAdiantamento(OrdemCompraParaDialogos(owner));
}
