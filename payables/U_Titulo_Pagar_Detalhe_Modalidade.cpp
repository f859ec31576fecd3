/*
 * Drives the dialog that edits one payment modality of a payable title. The constructor wires the
 * pages, PIX keys and slip grid; FormShow then prepares each showing in numbered steps, because
 * the dialog is reused and keeps state from the last title. The paying bank typed in DBEdit2 sets
 * leiaute_pagfor, which the choice of sub-page and the PIX check at saving also read. Slip values
 * go from the record into Q_Grid and back through SetaValorCampoBoleto. Grava runs its checks
 * first and hands over to the base class's save last.
 */
#include "U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modalidade/PaginaBradescoCNAB240.h"

#include "Modalidade_Tributos.h"
#include "U_Banco.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "framework/ValorCampo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Money.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ListBox.h"
#include "runtime/Modulo.h"
#include "runtime/U_VORTA.h"
#include "runtime/U_VORTA_Controles.h"
#include "titulo/Titulo_Modalidades.h"

#include <QLineEdit>
#include <QPalette>
#include <QTextCursor>
#include <memory>

ui::FormPointer<TF_Titulo_Pagar_Detalhe_Modalidade> F_Titulo_Pagar_Detalhe_Modalidade;

namespace {

// The supplier register's bank columns a new modality starts from.
struct ColunaFornecedor {
    // Column of the modality row that FormShow fills when it is still null.
    const char* modalidade;
    // Column read from VORTA_MAT.FORNECEDOR. The two names can differ: DIGITO_CONTA_FORNECEDOR is
    // filled from DIGITO_CONTA_CORRENTE.
    const char* fornecedor;
};
const ColunaFornecedor colunasFornecedor[] = {
    {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO"},
    {"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"},
    {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE"},
    {"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA"},
    {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA"},
};

// The payee columns a fixed payee on the title locks.
const char* const colunasFavorecido[] = {"CODIGO_BANCO_FORNECEDOR",   "CODIGO_AGENCIA_FORNECEDOR",
                                         "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
                                         "RAZAO_SOCIAL_FAVORECIDO",   "CONTA_CORRENTE_FORNECEDOR",
                                         "CNPJ_CPF_FAVORECIDO"};
// Every page's payee-bank lookup: the newer banks' and Bradesco's DOC lookup
// too, or the lock would stop at the older pages.
const char* const pesquisasFavorecido[] = {"SpeedButton29",
                                           "SpeedButton2",
                                           "SpeedButton8",
                                           "psqBancoBB1",
                                           "psqBancoReal1",
                                           "psqBancoUnb1",
                                           "psqBancoCtb1",
                                           "psqBancoItau1",
                                           "psqBancoSantander1",
                                           "psqBancoBradesco",
                                           "SpeedButton3",
                                           "btnSofisaBancoFornecedor",
                                           "btnBanrisulBancoFornecedor",
                                           "btnSafraBancoFornecedor"};

// Passed with the Banrisul refusals in Grava that concern the PIX launch form.
const QString OpcaoNaoDisponivel = QStringLiteral(".:: Opção Não Disponível ::.");

} // namespace

// Both the title list and the modality list are kept as plain pointers and used by later handlers,
// so they must outlive the dialog.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner,
                                                                       TF_Titulo_Pagar* titulos,
                                                                       TTitulo_Modalidades* lista)
    : TCF_Titulo_Pagar_Detalhe_Modalidade(owner, lista->DS_Titulo_Modalidade, titulos->DS_TituloPagar),
      titulos_(titulos), lista_(lista) {
    MainTable = lista->Q_Titulo_Modalidade;
    // Leaving the field and picking a bank in the search end in the same DBEdit2Exit, so a typed
    // and a chosen bank follow one path.
    DBEdit2->onExit = [this] { DBEdit2Exit(); };
    DBEdit2->onSearch = [this] { SpeedButton6->click(); };
    SpeedButton6->onClick = [this] { SpeedButton6Click(); };
    // The button and its handler carry different numbers: SpeedButton7 opens the bank register
    // through SpeedButton5Click.
    SpeedButton7->onClick = [this] { SpeedButton5Click(); };
    // The lookup buttons are resolved by name once, here; TravaFavorecido later walks the resolved
    // list. A button renamed on a page must be renamed in the table too.
    for (const char* nome : pesquisasFavorecido)
        pesquisasFavorecido_.push_back(exige<ui::SpeedButton>(nome));

    // Each of these edits runs FavorecidoExit, which derives the person type from the payee's
    // document once a payee name is present.
    for (const char* nome :
         {"DBEdit4", "DBEdit32", "edtSofisaFavorecido", "edtBanrisulFavorecido", "edtSafraFavorecido"})
        exige<ui::DBEdit>(nome)->onExit = [this] { FavorecidoExit(); };

    // PIX: the selector and key of each page that takes a key.
    for (TPaginaBanco* pagina : bancos()) {
        ui::DBButtonGroupBox* const tipo = pagina->TipoChavePix;
        ui::DBMemoBase* const chave = pagina->MemoChavePix;
        // A page without a key editor is left out of tiposChave_ and gets no key handlers. Grava
        // tests the same pointer before it picks a page.
        if (!chave)
            continue;
        // The key editor is the lookup key for its type selector; TamanhoMaximo uses this map to
        // find the length that applies at the moment of typing.
        tiposChave_[chave] = tipo;
        // The returned flag tells the editor whether the key was swallowed: true drops it, false
        // lets the editor insert it.
        chave->onKeyDown = [this, tipo, chave](QKeyEvent& tecla) {
            bool engolida = false;
            filtroChave(tipo, chave, tecla, engolida);
            return engolida;
        };
        chave->onExit = [this, tipo, chave] { ChecaChavePix(tipo, chave); };
        tipo->onClick = [this, tipo, chave] { tamanhoChave(tipo, chave); };
    }

    // The grid's rows come from the slip configuration, so an insert is aborted unless
    // CarregaGridCamposBoleto is the one adding them.
    Q_Grid->beforeInsert = [this](db::Query&) {
        if (!carregandoGrid_)
            throw db::Abort();
    };
    // The row being left is written to the record before the move, and the row arrived at is
    // passed through the same routine after it, where an unchanged value writes nothing.
    Q_Grid->beforeScroll = [this](db::Query&) { SetaValorCampoBoleto(false); };
    Q_Grid->afterScroll = [this](db::Query&) { SetaValorCampoBoleto(false); };
    for (ui::DBEdit* valor : EditsCampoBoleto)
        valor->onExit = [this] { SetaValorCampoBoleto(false); };

    // Tells whether the entry invoice behind the title is closed. It holds just for a title of
    // origin "M" with an invoice number; other titles return false without a query. FormShow
    // disables the pages when it returns true.
    NotaEntradaFechado = [this] {
        db::Query& t = titulo();
        if (t.field(u"ORIGEM").asText() != u"M" || t.field(u"SEQUENCIAL_NOTA_ENTRADA").isNull())
            return false;
        const db::Value situacao =
            BuscaValor(QStringLiteral("VORTA_MAT.NOTA_ENTRADA"), QStringLiteral("SITUACAO"),
                       QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), QString(),
                       t.field(u"SEQUENCIAL_NOTA_ENTRADA").value());
        return situacao.asText() == u"F";
    };
    // SpeedButton6Click searches through this member instead of calling abrePesquisa directly, so
    // the search can be replaced without touching the handler.
    PesquisaBanco = abrePesquisa;
    FormCreate();
    ligaCodigoBarras();
    ligaFormaLancamento();
    for (TPaginaBanco* p : bancos())
        p->liga(*this);
    indexaNomeados();
}

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() {}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate() {
    // The three aliases match the fields that CarregaGridCamposBoleto fills. The casts give the
    // null columns a text type, since the grid holds numbers as formatted text too.
    SQL_Boleto =
        QStringLiteral("SELECT CAST(NULL AS varchar) descricao_campo, CAST(NULL AS varchar) valor_campo,"
                       " CAST(NULL AS varchar) nome_campo");
}

// The query belongs to the title list; the dialog reads its current row, so the values follow the
// title selected there.
db::Query& TF_Titulo_Pagar_Detalhe_Modalidade::titulo() const {
    return *titulos_->Q_TituloPagar;
}

// False as well when there is no main table, so callers can use it as their one guard before
// writing to the record.
bool TF_Titulo_Pagar_Detalhe_Modalidade::editando() const {
    return MainTable && MainTable->isEditing();
}

// Writes a column if the record is in edit and otherwise does nothing, without a message.
// DBEdit2Exit relies on this when the field is left on a record that is merely being viewed.
void TF_Titulo_Pagar_Detalhe_Modalidade::escreve(const char* campo, const db::Value& valor) {
    if (editando())
        modalidade().field(QString::fromLatin1(campo)).setValue(valor);
}

// The numbered steps depend on their order: old locks are lifted before the page rules run,
// defaults are filled before PIX clears what it does not use, and the payee lock comes after the
// rules that may enable controls.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow() {
    // 1.
    FirstTabField = DBEdit2;
    MainTable = lista_->Q_Titulo_Modalidade;
    db::Query& m = modalidade();
    const bool inserindo = m.state() == db::Query::State::Insert;
    // A stored row is shown as it stands: its form's change rules ran when it
    // was chosen. A new row has had none.
    V_ModalidadePagamento.clear();
    // Bank and form as shown. It stays empty for a new row, so DBEdit2Exit takes the first bank
    // typed as a change; for a stored row, leaving the field with the same bank code changes no
    // payee data.
    formaMostrada_.reset();
    if (!inserindo)
        formaMostrada_ = std::pair{m.field(u"CODIGO_BANCO_MODALIDADE").asInteger(),
                                   m.field(u"MODALIDADE_PAGAMENTO").asText()};
    // 2.
    B_Novo->setEnabled(titulos_->utiliza_devolucao == 0);
    // 3. A new row keeps the last layout until its paying bank is typed.
    if (!inserindo)
        leiaute_pagfor = m.field(u"LEIAUTE_PAGFOR").asText();
    // The dialog is reused: what the last title locked is unlocked before the
    // page rules run, so what they make read-only stays so.
    if (fechado_)
        HabilitaControles(PageControl1, true);
    // Cleared before the remaining steps and set again in step 13, so the flag tells whether the
    // pages were disabled by a closed invoice at the last showing.
    fechado_ = false;
    // Must precede the page rules: run later, it would reopen controls that those rules had just
    // made read-only for the new title.
    destravaFavorecido();
    // 4.
    TabItau->pnlPagadorItau->setVisible(false);
    // Sets which bank pages are visible; subpaginasBradescoHSBC in step 7 reads that visibility.
    MostraTabBanco();
    TCF_Titulo_Pagar_Detalhe_Modalidade::FormShow();
    Q_Grid->close();
    // 5.
    const QString forma = m.field(u"MODALIDADE_PAGAMENTO").asText();
    if (forma != u"45" && forma != u"47" && !TabBradesco->DBEdit19->text().isEmpty())
        TabBradesco->DBEdit19Exit();
    // 6.
    for (ui::Edit* e : EditsCodigoBarra)
        e->clear();
    for (ui::RadioGroup* r : SeletoresLeiaute)
        r->setItemIndex(0);
    // The label takes the first option's text, in step with the index 0 just set on the selector.
    for (const auto& [r, rotulo] : RotulosLeiaute)
        rotulo->setCaption(r->items().front());
    mostraCodigoGuardado();
    // 7.
    subpaginasBradescoHSBC();
    // 8.
    TabBradescoCNAB240->pgFormaLancBradesco->setTabVisible(
        TabBradescoCNAB240->pgFormaLancBradesco->indexOf(TabBradescoCNAB240->TabPix), false);
    AjustaCamposModalidade();
    MostraFormaLancamento();
    // 9. A new modality starts from the supplier's bank data.
    if (inserindo) {
        const db::Value fornecedor = titulo().field(u"CODIGO_FORNECEDOR").value();
        for (const ColunaFornecedor& c : colunasFornecedor) {
            db::Field& f = m.field(QString::fromLatin1(c.modalidade));
            // A column that already has a value is kept, so the supplier's data fills gaps and
            // overwrites nothing.
            if (!f.isNull())
                continue;
            try {
                // Each column has its own lookup and its own handler: if one read fails, the
                // remaining columns are still tried.
                f.setValue(BuscaValor(QStringLiteral("VORTA_MAT.FORNECEDOR"),
                                      QString::fromLatin1(c.fornecedor), QStringLiteral("CODIGO_FORNECEDOR"),
                                      QString(), fornecedor));
            } catch (const db::ConnectionLost&) {
                throw; // the session is gone: no failure of this step
            } catch (const std::exception&) {
                // A failed read leaves the column empty, without a message.
            }
        }
    }
    // 10. PIX pays by key or QR code, not to an account; Banrisul's key type
    // "Dados Bancários" pays to the account, which stays.
    const bool dadosBancarios = m.field(u"TIPO_CHAVE").asText() == u"05";
    // Needs a record in edit, since it changes columns. Form 45 with key type "05" keeps the
    // account; form 47 clears it on a stored row but not on a new one, which keeps the supplier
    // data from step 9.
    if (editando() && ((forma == u"45" && !dadosBancarios) || (forma == u"47" && !inserindo))) {
        for (const char* c :
             {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            m.field(QString::fromLatin1(c)).clear();
        // The two forms exclude each other's data: 45 keeps the key and drops the QR code, 47
        // drops the key and its type and keeps the QR code.
        if (forma == u"45")
            m.field(u"PIX_QRCODE").clear();
        else {
            m.field(u"TIPO_CHAVE").clear();
            m.field(u"CHAVE_PIX").clear();
        }
    }
    // 11.
    const std::int64_t favorecido = titulo().field(u"CODIGO_FAVORECIDO").asInteger();
    // The write-back changes the supplier register: not in view-only mode.
    B_AtualizaCadForn->setEnabled(favorecido == 0 && !NO_Update);
    // 12.
    ConfiguraLeitor();
    // 13.
    const bool fechado = NotaEntradaFechado();
    if (fechado)
        HabilitaControles(PageControl1, false);
    fechado_ = fechado;
    // These controls are set in both directions at each showing, so a title with an open invoice
    // gets back what a closed one disabled before it.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, SpeedButton6, SpeedButton7, B_Grava, B_Leitor})
        w->setEnabled(!fechado);
    if (fechado) {
        // Disabled here without a matching enable, because steps 2 and 11 set both buttons afresh
        // at each showing.
        B_Novo->setEnabled(false);
        B_AtualizaCadForn->setEnabled(false);
    }
    // Skipped for a closed invoice, whose pages were disabled a few lines above.
    if (!fechado)
        tabBanrisul->ckb_Banrisul_tipo_chave_pixClick();
    // 14. After every page rule of the showing.
    TravaFavorecido();
    // 15.
    NovoCodBanco = m.field(u"CODIGO_BANCO_FORNECEDOR").asInteger();
}

// Which sub-page the Bradesco (other layouts) and HSBC pages open on.
void TF_Titulo_Pagar_Detalhe_Modalidade::subpaginasBradescoHSBC() {
    const QString forma = modalidade().field(u"MODALIDADE_PAGAMENTO").asText();
    // Bradesco is taken first, and just when its page is visible and the layout is not "CNAB 240".
    // Otherwise HSBC is tried, and with neither page visible nothing happens.
    if (PageControl1->isTabVisible(PageControl1->indexOf(TabBradesco)) && leiaute_pagfor != u"CNAB 240")
        TabBradesco->mostraForma(forma);
    else if (PageControl1->isTabVisible(PageControl1->indexOf(TabHSBC)))
        TabHSBC->mostraForma(forma);
}

// A payee fixed on the title: its bank, account, name, document and person
// type are read-only and its bank lookups disabled; a slip's bank is not
// the payee's and stays open. Run after every page
// rule, since a rule may enable what it shows; only what the lock itself
// changed is given back when the dialog moves to a title without one.
void TF_Titulo_Pagar_Detalhe_Modalidade::TravaFavorecido() {
    // Without a current title, or with a payee code of zero or null, nothing is locked. FormShow
    // has already lifted the earlier lock by then.
    if (!titulo().isOpen() || titulo().isEmpty() || titulo().field(u"CODIGO_FAVORECIDO").asInteger() <= 0)
        return;
    // Records a control once, however often the lock runs. Only controls that were open are
    // recorded, so unlocking does not open what a page rule had closed.
    const auto travou = [this](QWidget* w) {
        if (std::find(travados_.begin(), travados_.end(), w) == travados_.end())
            travados_.emplace_back(w);
    };
    for (ui::SpeedButton* b : pesquisasFavorecido_)
        if (b->isEnabled()) {
            b->setEnabled(false);
            travou(b);
        }
    // Searches every data edit of the dialog, so an edit added to a page is locked without being
    // listed here, provided it is bound to DS_Modalidade and one of the payee columns.
    for (ui::DBLineEdit* e : findChildren<ui::DBLineEdit*>()) {
        if (e->dataSource() == DS_Modalidade && colunaFavorecido(e->dataField()) && !e->isReadOnly() &&
            !bancoDoBoleto(e)) {
            e->setReadOnly(true);
            travou(e);
        }
        // Runs for each edit found, locked here or not, so those a page rule made read-only get
        // the same colour.
        pintaSomenteLeitura(e);
    }
    for (ui::DBButtonGroupBox* r : findChildren<ui::DBButtonGroupBox*>())
        if (r->dataField().compare(QLatin1String("TIPO_PESSOA_FAVORECIDO"), Qt::CaseInsensitive) == 0 &&
            !r->isReadOnly()) {
            r->setReadOnly(true);
            travou(r);
        }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::destravaFavorecido() {
    // The list holds QPointer, which turns null when a widget is destroyed; each cast then fails
    // and the entry is passed over.
    for (const QPointer<QWidget>& w : travados_) {
        if (auto* b = qobject_cast<ui::SpeedButton*>(w.data()))
            b->setEnabled(true);
        else if (auto* e = qobject_cast<ui::DBLineEdit*>(w.data())) {
            e->setReadOnly(false);
            pintaSomenteLeitura(e);
        } else if (auto* r = qobject_cast<ui::DBButtonGroupBox*>(w.data()))
            r->setReadOnly(false);
    }
    travados_.clear();
}

// The bank of a slip is the bank that issued it, not the payee's: it is
// typed or looked up whoever the payee is.
bool TF_Titulo_Pagar_Detalhe_Modalidade::bancoDoBoleto(const QWidget* edit) {
    const QString nome = edit->objectName();
    if (nome == u"DBEdit115") // Bradesco's slip tracking (DDA)
        return true;
    for (const MembroBoleto& m : membrosBoleto())
        if (nome == QLatin1String(m.bancoForn))
            return true;
    return false;
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::colunaFavorecido(const QString& campo) {
    for (const char* c : colunasFavorecido)
        if (campo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Read-only edits look like the buttons around them.
void TF_Titulo_Pagar_Detalhe_Modalidade::pintaSomenteLeitura(QLineEdit* e) const {
    QPalette p = e->palette();
    // The writable colour comes from the form's palette, not from the edit's own, which an earlier
    // call may have changed. The method can therefore run any number of times and also undo
    // itself.
    p.setColor(QPalette::Base,
               e->isReadOnly() ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
    e->setPalette(p);
}

// The payee bank a modality starts from: the one stored for it, else the
// supplier's, else the bank of the supplier entity's first active account.
std::optional<db::Value> TF_Titulo_Pagar_Detalhe_Modalidade::bancoFornecedorPadrao() {
    // coalesce takes the first source that is not null. On a new row with no modality id the first
    // subquery matches nothing, so the supplier's bank is tried and then the lowest-numbered
    // active account. If all three give nothing, the one row returned holds null, so callers must
    // test the value as well as the optional.
    db::Query& m = modalidade();
    db::Query padrao;
    padrao.sql().setLines(
        {QStringLiteral("SELECT coalesce("),
         QStringLiteral("  (SELECT m.codigo_banco_fornecedor FROM vorta_fin.titulo_pagar_modalidade m"
                        " WHERE m.id_titulo_pagar_modalidade = CAST(:modalidade AS numeric)),"),
         QStringLiteral("  (SELECT f.codigo_banco FROM vorta_fin.titulo_pagar t JOIN vorta_mat.fornecedor f"
                        " ON f.codigo_fornecedor = t.codigo_fornecedor"
                        " WHERE t.sequencial_titulo_pagar = CAST(:titulo AS numeric)),"),
         QStringLiteral("  (SELECT c.codigo_banco FROM vorta_fin.titulo_pagar t JOIN vorta_mat.fornecedor f"
                        " ON f.codigo_fornecedor = t.codigo_fornecedor"
                        " JOIN vorta_fin.conta_corrente_entidade c ON c.id_entidade = f.id_entidade"
                        " AND c.ativa = 1 WHERE t.sequencial_titulo_pagar = CAST(:titulo AS numeric)"
                        " ORDER BY c.id_conta_corrente_entidade LIMIT 1)) codigo_banco_fornecedor")});
    padrao.param(u"modalidade").setValue(m.field(u"ID_TITULO_PAGAR_MODALIDADE").value());
    padrao.param(u"titulo").setValue(m.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    padrao.open();
    if (padrao.isEmpty())
        return std::nullopt;
    return padrao.fieldAt(0).value();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit() {
    db::Query& m = modalidade();
    const db::Field& pagador = m.field(u"CODIGO_BANCO_MODALIDADE");
    if (!pagador.isNull() && pagador.asInteger() != 0) {
        // Leaving the field without changing the bank keeps the payee bank
        // as typed.
        const bool bancoMudou = !formaMostrada_ || formaMostrada_->first != pagador.asInteger();
        // Runs before the paying bank itself is checked, so the payee bank may already be replaced
        // when the bank is refused further down.
        if (editando() && bancoMudou) {
            const std::optional<db::Value> padrao = bancoFornecedorPadrao();
            db::Field& favorecido = m.field(u"CODIGO_BANCO_FORNECEDOR");
            const db::Value banco = padrao ? *padrao : db::Value();
            // On a stored row in edit, a new paying bank replaces the payee bank; on a row being
            // inserted it fills an empty one and keeps what is there. A null default or a
            // read-only column changes nothing.
            if (!banco.isNull() && !favorecido.options().readOnly &&
                (m.state() == db::Query::State::Edit || favorecido.isNull()))
                favorecido.setValue(banco);
            // Looked up from the column as it now stands, so the name matches the payee bank
            // whether or not it was replaced.
            m.field(u"BANCO_CREDITO")
                .setValue(BuscaValor(QStringLiteral("VORTA_FIN.BANCO"), QStringLiteral("NOME"),
                                     QStringLiteral("CODIGO_BANCO"), QString(), favorecido.value()));
        }
        // A bank without electronic payment files counts as not found.
        const QString condicao = QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL");
        // The condition makes both lookups return null for a bank without electronic files, which
        // leaves the layout empty and leads to the refusal below.
        const db::Value nome = BuscaValor(QStringLiteral("VORTA_FIN.BANCO"), QStringLiteral("NOME"),
                                          QStringLiteral("CODIGO_BANCO"), condicao, pagador.value());
        escreve("BANCO_MODALIDADE", nome);
        leiaute_pagfor = BuscaValor(QStringLiteral("VORTA_FIN.BANCO"), QStringLiteral("LEIAUTE_PAGFOR"),
                                    QStringLiteral("CODIGO_BANCO"), condicao, pagador.value())
                             .asText();
        // An unknown bank, one without electronic files and one with a blank layout all end here.
        // The pages are hidden before the message, so none of the previous bank's stays open.
        if (leiaute_pagfor.trimmed().isEmpty()) {
            for (int i = 0; i < PageControl1->count(); ++i)
                PageControl1->setTabVisible(i, false);
            ui::recusa(QStringLiteral("Banco não Localizado! Por favor, verifique!"), ui::MsgType::Error);
        }
    }
    MostraTabBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click() {
    DBEdit2->setFocus();
    PedidoPesquisa pedido;
    pedido.sql = QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM VORTA_FIN.BANCO\n"
                                " WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL\n"
                                "   AND upper(NOME) LIKE :WordSearch\n"
                                " ORDER BY NOME");
    // Selects the second column of the query, CODIGO_BANCO, which is the value stored below.
    pedido.resultado = 2;
    pedido.geracaoAnterior = true;
    const db::Value banco = PesquisaBanco(pedido);
    // A cancelled search leaves the record as it was; edit mode is entered after a bank has been
    // chosen.
    if (banco.isNull())
        return;
    db::Query& m = modalidade();
    if (!editando())
        m.edit();
    m.field(u"CODIGO_BANCO_MODALIDADE").setValue(banco);
    // Called directly so that the chosen bank gets its name, layout, payee default and page as a
    // typed one does.
    DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton5Click() {
    // Released also when showing it fails.
    std::unique_ptr<TF_Banco> banco(new TF_Banco(runtime::Application()));
    // F_Banco refers to the dialog while the local unique_ptr owns it, so the object is gone once
    // this method ends.
    F_Banco = banco.get();
    ui::execModal(*banco);
}

// The checks come before the base class's save. ChecaChavePix may also rewrite the key in
// capitals, so it has to run before the record is stored.
void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    db::Query& m = modalidade();
    const QString forma = m.field(u"MODALIDADE_PAGAMENTO").asText();
    if (m.field(u"CODIGO_BANCO_MODALIDADE").asInteger() == 41) {
        // The third option of the clearing selector is accepted with form "45" alone.
        if (tabBanrisul->rgpBanrisulCamaraCompensacao->itemIndex() == 2 && forma != u"45")
            ui::recusa(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = "
                                      "\"Transferências via PIX\""),
                       ui::MsgType::Information, OpcaoNaoDisponivel);
        if (forma == u"45") {
            const int tipo = tabBanrisul->ckb_Banrisul_tipo_chave_pix->itemIndex();
            if (tipo < 0)
                ui::recusa(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é "
                                          "obrigatório o campo \"Tipo PIX\" prenchido! Por favor verifique"),
                           ui::MsgType::Information, OpcaoNaoDisponivel);
            // The first four key types need a key text; a later type, such as the one that pays to
            // bank data, passes here without one.
            if (tipo <= 3 && tabBanrisul->edt_Banrisul_chave_pix->text().trimmed().isEmpty())
                ui::recusa(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é "
                                          "obrigatório o campo \"CHAVE PIX\" prenchido! Por favor verifique"),
                           ui::MsgType::Information, OpcaoNaoDisponivel);
        }
    }
    // Every road to a save checks a PIX key, not only "&Grava", on the key of
    // the paying bank's page.
    // A bank whose page takes no key is checked on Bradesco CNAB 240's, as ever.
    if (forma == u"45") {
        const BancoModalidade* banco =
            bancoModalidade(m.field(u"CODIGO_BANCO_MODALIDADE").asInteger(), leiaute_pagfor);
        // The starting value is the fallback. It is replaced when the paying bank's page is found
        // by object name and has a key editor; a bank that bancoModalidade does not know keeps it.
        TPaginaBanco* pagina = TabBradescoCNAB240;
        for (TPaginaBanco* p : bancos())
            if (banco && p->objectName() == banco->nome() && p->MemoChavePix)
                pagina = p;
        ChecaChavePix(pagina->TipoChavePix, pagina->MemoChavePix);
    }
    BoletoInformado();
    ChecaFavorecido();
    TCF_Titulo_Pagar_Detalhe_Modalidade::Grava();
}

// Only what the user typed or changed on the page shown is checked: a stored
// value, or one of a fixed payee nobody can change here, saves as it is.
void TF_Titulo_Pagar_Detalhe_Modalidade::ChecaFavorecido() {
    db::Query& m = modalidade();
    // Compares with the value the record had before editing, so a column typed over and set back
    // to its old content counts as unchanged.
    const auto mudou = [&m](const char* coluna) {
        const db::Field& f = m.field(QString::fromLatin1(coluna));
        return !(f.value() == f.oldValue());
    };
    // Returns the control where the user can correct the value, or null when there is none or it
    // is read-only; a null skips the check.
    const auto editavel = [this](const char* coluna) -> QWidget* {
        auto* e = qobject_cast<QLineEdit*>(framework::controleDoCampo(this, QString::fromLatin1(coluna)));
        return e && !e->isReadOnly() ? e : nullptr;
    };
    for (const char* coluna : {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                               "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}) {
        QWidget* controle = mudou(coluna) ? editavel(coluna) : nullptr;
        if (!controle)
            continue;
        const QString recusa = formalancamento::recusaContaFavorecido(
            QString::fromLatin1(coluna), m.field(QString::fromLatin1(coluna)).asText());
        if (!recusa.isEmpty())
            framework::recusaCampo(controle, recusa);
    }
    // The person type counts too, because the document is judged together with it: changing just
    // the type checks an otherwise unchanged document again.
    if (!mudou("CNPJ_CPF_FAVORECIDO") && !mudou("TIPO_PESSOA_FAVORECIDO"))
        return;
    if (QWidget* documento = editavel("CNPJ_CPF_FAVORECIDO")) {
        const QString recusa = formalancamento::recusaDocumentoFavorecido(
            m.field(u"TIPO_PESSOA_FAVORECIDO").asText(), m.field(u"CNPJ_CPF_FAVORECIDO").asText());
        if (!recusa.isEmpty())
            framework::recusaCampo(documento, recusa);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick() {
    TCF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick();
}

// Builds the 44-digit bar code from the 47-digit typed line, given without dots or spaces. Indexes
// 9, 20 and 31, the check digits of the three fields, are dropped; the general check digit at 32
// and the 14 digits from 33 move forward. The lengths are 3 + 1 + 1 + 14 + 5 + 10 + 10 = 44.
QString TF_Titulo_Pagar_Detalhe_Modalidade::ConverteLinhaDigitavelCodBarra(const QString& linha) {
    return linha.mid(0, 3) + linha.mid(3, 1) + linha.mid(32, 1) + linha.mid(33, 14) + linha.mid(4, 5) +
           linha.mid(10, 10) + linha.mid(21, 10);
}

// PIX ------------------------------------------------------------------------

int TF_Titulo_Pagar_Detalhe_Modalidade::TamanhoChavePix(int item) {
    // The number is the selector's position, not the stored key type. The default also covers -1,
    // when no type is chosen.
    switch (item) {
    case 0:
    case 2:
        return 14;
    case 1:
        return 77;
    default:
        return 40;
    }
}

// Read from the selector as it stands, so a type that came with the stored
// row or from the supplier sets the length as a chosen one does.
int TF_Titulo_Pagar_Detalhe_Modalidade::TamanhoMaximo(const QWidget* memo) const {
    const auto it = tiposChave_.find(memo);
    // An editor without a registered selector gives 0, and filtroChave then swallows every
    // printable key in it.
    return it == tiposChave_.end() ? 0 : TamanhoChavePix(it->second->itemIndex());
}

// Sets no length itself: the limit is read from the selector at each key. What it does is clear
// Itaú's key, in the editor and, while editing, in the record, so that both agree.
void TF_Titulo_Pagar_Detalhe_Modalidade::tamanhoChave(ui::DBButtonGroupBox* tipo, ui::DBMemoBase* chave) {
    // Itaú starts a new key whenever its type changes.
    if (tipo == TabItau->cxTipoChave) {
        chave->clear();
        if (editando())
            modalidade().field(u"CHAVE_PIX").clear();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::filtroChave(ui::DBButtonGroupBox* tipo, ui::DBMemoBase* chave,
                                                     QKeyEvent& tecla, bool& engolida) {
    const QString texto = tecla.text();
    const bool backspace = tecla.key() == Qt::Key_Backspace;
    const bool caractere = !texto.isEmpty() && texto[0].isPrint();
    // Keys without a printable character, such as the arrows, pass untouched, and so does
    // Backspace, which must still work when the key is at full length.
    if (!caractere || backspace)
        return;
    if (chave->text().size() >= TamanhoMaximo(chave)) {
        engolida = true;
        return;
    }
    const int item = tipo->itemIndex();
    if (item != 0 && item != 2)
        return;
    // Types 0 and 2 accept the digits 0 to 9 and nothing else. A typed "+" is dropped too; for
    // type 0 the prefix is added below.
    if (texto.size() != 1 || !(texto[0] >= u'0' && texto[0] <= u'9')) {
        engolida = true;
        return;
    }
    const QString atual = chave->text();
    // Adds the country prefix at the second digit. With "1" in the editor and another "1" typed,
    // the text becomes "+551", and the key, not swallowed, makes it "+5511". Three prefix
    // characters and 11 digits fill the limit of 14.
    if (item == 0 && atual.size() == 1 && atual[0] >= u'0' && atual[0] <= u'9') {
        chave->setPlainText(QStringLiteral("+55") + atual);
        // setPlainText puts the cursor at the start; without this move the digit being typed would
        // land before the "+".
        chave->moveCursor(QTextCursor::End);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChecaChavePix(ui::DBButtonGroupBox* tipo, ui::DBMemoBase* chave) {
    // The length is measured on the raw text and the content on the trimmed one. A 14-character
    // key of type 0 with a trailing space has 15 characters and is refused for its length.
    const QString texto = chave->text();
    const QString limpo = texto.trimmed();
    const int item = tipo->itemIndex();
    // Typing stops at the key type's length; a paste does not.
    if (const int maximo = TamanhoChavePix(item); texto.size() > maximo)
        ui::recusa(QStringLiteral("A Chave PIX deste tipo tem no máximo ") + QString::number(maximo) +
                       QStringLiteral(" caracteres!\nFavor verificar."),
                   ui::MsgType::Error, {}, chave);
    // Every key type is checked as the save checks it: typed, pasted or read.
    if (const QString recusa =
            formalancamento::recusaChavePix(item >= 0 ? tipo->valueOf(item) : QString(), limpo);
        !recusa.isEmpty())
        ui::recusa(recusa, ui::MsgType::Error, {}, chave);
    // Written to the editor and, while editing, to the record as well, so a save that follows the
    // check stores the capitals.
    const QString maiusculas = texto.toUpper();
    if (maiusculas != texto) {
        chave->setPlainText(maiusculas);
        if (editando())
            modalidade().field(u"CHAVE_PIX").setText(maiusculas);
    }
}

// Small field handlers -------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::FavorecidoExit() {
    // A payee with a company's document stays a company.
    if (editando() && !modalidade().field(u"RAZAO_SOCIAL_FAVORECIDO").asText().isEmpty())
        modalidade()
            .field(u"Tipo_Pessoa_Favorecido")
            .setText(formalancamento::tipoPessoaDocumento(modalidade().field(u"CNPJ_CPF_FAVORECIDO").asText(),
                                                          QStringLiteral("F")));
}

// The slip field grid ---------------------------------------------------------

QString TF_Titulo_Pagar_Detalhe_Modalidade::FormataCampoBoleto(const db::Value& valor) {
    // A null number is shown as "0". SetaValorCampoBoleto compares against this same text, so a
    // null column the user did not touch is not turned into a stored zero.
    if (valor.isNull())
        return QStringLiteral("0");
    QString texto = db::roundMoney(valor.asDecimal()).toString();
    // Trailing zeros go only when there is a decimal point, or 100 would shrink to 1. So "12.50"
    // becomes "12,5", and "100.00" becomes "100".
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
    }
    if (texto == u"-0")
        texto = QStringLiteral("0");
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

db::Decimal TF_Titulo_Pagar_Detalhe_Modalidade::LeCampoBoleto(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return db::Decimal();
    // A point is refused rather than read as a thousands mark: "1.234,56" raises the error, while
    // "1234,56" is parsed as 1234.56.
    if (t.contains(QLatin1Char('.')))
        throw db::ConversionError("'" + texto.toStdString() + "' is not a valid number");
    return db::Decimal::parse(t.replace(QLatin1Char(','), QLatin1Char('.')));
}

QString TF_Titulo_Pagar_Detalhe_Modalidade::TextoCampoBoleto(const db::Field& coluna) {
    const db::DataType tipo = coluna.dataType();
    if (tipo == db::DataType::Decimal || tipo == db::DataType::Float || tipo == db::DataType::Integer)
        return FormataCampoBoleto(coluna.value());
    // An empty text is shown as one blank. This function also serves the comparison in
    // SetaValorCampoBoleto, so a change to the format here applies to both sides.
    return coluna.asText().isEmpty() ? QStringLiteral(" ") : coluna.asText();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CarregaGridCamposBoleto() {
    const MembroBoleto* membro = membroDaLinha();
    // With no matching slip page or no bar code type, the method leaves before touching Q_Grid, so
    // the grid keeps the state it had.
    if (!membro)
        return;
    db::Query& m = modalidade();
    if (m.field(u"ID_TIPO_CODBAR").asText().isEmpty())
        return;
    const int tipo = controles(*membro).leiaute->itemIndex();

    db::Query campos;
    // Configuration rows without a bar code type count as type 0. The second filter is the
    // position of the layout selector on the slip page.
    campos.sql().setLines(
        {QStringLiteral("SELECT /*PRG #6018 */ DISTINCT descricao, nome_campo"),
         QStringLiteral("  FROM vorta_fin.v_config_boleto"),
         QStringLiteral(" WHERE coalesce(id_tipo_codbar, 0) = CAST(:id_tipo_codbar AS numeric)"),
         QStringLiteral("   AND tipo = CAST(:tipo AS numeric)")});
    campos.param(u"id_tipo_codbar").setValue(m.field(u"ID_TIPO_CODBAR").value());
    campos.param(u"tipo").setInteger(tipo);
    campos.open();

    Q_Grid->close();
    if (campos.isEmpty())
        return;
    // Set before the grid opens. While it is set, the insert block lets the appended rows through
    // and SetaValorCampoBoleto ignores the scrolling they cause.
    carregandoGrid_ = true;
    Q_Grid->open();
    Q_Grid->disableControls();
    try {
        for (campos.first(); !campos.eof(); campos.next()) {
            const QString nome = campos.field(u"nome_campo").asText();
            // The configuration's nome_campo is used directly as a column name of the modality
            // query, so each configured field must exist there.
            const QString valor = TextoCampoBoleto(m.field(nome));
            Q_Grid->append();
            Q_Grid->field(u"DESCRICAO_CAMPO").setText(campos.field(u"descricao").asText());
            Q_Grid->field(u"NOME_CAMPO").setText(nome);
            Q_Grid->field(u"VALOR_CAMPO").setText(valor);
            Q_Grid->post();
        }
        // Goes back to the first row while the loading flag is still set, so this move writes
        // nothing to the record.
        Q_Grid->first();
    } catch (...) {
        // Undoes the loading state before passing the error on. A flag left set would allow
        // inserts by hand and stop grid edits from reaching the record; closing the grid discards
        // a half-loaded list.
        carregandoGrid_ = false;
        Q_Grid->enableControls();
        Q_Grid->close();
        throw;
    }
    carregandoGrid_ = false;
    Q_Grid->enableControls();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todos) {
    if (carregandoGrid_ || !editando() || !Q_Grid->isOpen() || Q_Grid->recNo() < 0)
        return;
    db::Query& m = modalidade();
    const auto escreveLinha = [&](const QString& nome, const QString& valor) {
        if (nome.isEmpty())
            return;
        // The comparison uses the shown text, so a number that was rounded for display is not
        // written back rounded unless the user changes it.
        db::Field& coluna = m.field(nome);
        // A value still as the grid showed it leaves the column alone: an
        // empty text shown as a blank stays empty, an empty number stays empty.
        if (valor == TextoCampoBoleto(coluna))
            return;
        const db::DataType tipo = coluna.dataType();
        if (tipo == db::DataType::Decimal || tipo == db::DataType::Float || tipo == db::DataType::Integer)
            coluna.setDecimal(LeCampoBoleto(valor));
        else
            coluna.setText(valor);
    };
    // Posts a row still being edited, so the value just typed is the one read below.
    if (Q_Grid->state() == db::Query::State::Edit)
        Q_Grid->post();
    const int nome = Q_Grid->field(u"NOME_CAMPO").index();
    const int valor = Q_Grid->field(u"VALOR_CAMPO").index();
    if (todos) {
        // Rows are read by number and the loop does not move the grid's current row, so the user
        // stays where they were.
        for (int r = 0; r < Q_Grid->recordCount(); ++r)
            escreveLinha(Q_Grid->valueAt(r, nome).asText(), Q_Grid->valueAt(r, valor).asText());
    } else {
        escreveLinha(Q_Grid->field(u"NOME_CAMPO").asText(), Q_Grid->field(u"VALOR_CAMPO").asText());
    }
}

// The PIX modality of the demo advance split over the banks (with its bank's
// page), opened from the title's modality list.
VORTA_FORM(TF_Titulo_Pagar_Detalhe_Modalidade) {
    db::Query& titulos = *AbreListaTitulos(owner)->Q_TituloPagar;
    TTitulo_Modalidades& modalidades = *F_Titulo_Pagar_Detalhe->Modalidades;
    // Each step depends on the record before it: if the title or the modality is not found, no
    // modality is opened.
    if (titulos.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {std::int64_t{1101}})) {
        F_Titulo_Pagar_Detalhe->MainTable = &titulos;
        modalidades.Abre();
        db::Query& modalidade = *modalidades.Q_Titulo_Modalidade;
        if (modalidade.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), {std::int64_t{1003}})) {
            F_Titulo_Pagar_Detalhe->ModalidadeAlteraRegistro(modalidade);
        }
    }
    // No form is handed back in any case, because the dialog is opened through the title detail's
    // own ModalidadeAlteraRegistro.
    return nullptr;
}
