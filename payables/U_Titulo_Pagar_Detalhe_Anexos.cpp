/*
 * Keeps the files attached to a payable title: a dialog edits one row of the attachment list, and
 * the detail form's attachment tab leads to it. Dialog and tab share one query owned by the
 * detail's page, so the hooks set in the constructor serve both. Choosing a file just records its
 * path and name; its bytes are read when the row is saved and written by a second statement.
 * Opening runs the other way: the stored name and bytes are checked, copied to a private temporary
 * file and handed to the desktop. A second dialog lists an entry invoice's attachments and opens
 * them the same way.
 */
#include "U_Titulo_Pagar_Detalhe_Anexos.h"

#include "Consulta.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "runtime/TempFiles.h"
#include "runtime/U_VORTA.h"
#include "titulo/PaginaAnexos.h"
#include "titulo/PaginaNotaEntrada.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

ui::FormPointer<TF_Titulo_Pagar_Detalhe_Anexos> F_Titulo_Pagar_Detalhe_Anexos;

namespace {

using payables::consulta;
using payables::vazio;

// What the desktop would run instead of showing: programs, scripts, desktop
// entries and installers, by name or by their first bytes.
bool executavel(const QString& nome, const QByteArray& bytes) {
    // Entries are lower case and without the dot, to match the suffix computed below.
    static const QStringList extensoes = {
        "desktop", "sh",  "bash", "csh",      "ksh", "zsh",     "fish",   "py",         "pyc",
        "pl",      "rb",  "php",  "exe",      "com", "bat",     "cmd",    "msi",        "scr",
        "pif",     "vbs", "vbe",  "js",       "jse", "wsf",     "ps1",    "jar",        "run",
        "bin",     "elf", "out",  "appimage", "deb", "rpm",     "apk",    "flatpakref", "lnk",
        "cpl",     "reg", "hta",  "so",       "ko",  "command", "action", "workflow",   "x86_64"};
    // Just the text after the last dot counts: "setup.tar.SH" gives "sh" and is caught. A name
    // without a dot gives an empty suffix, which is not in the list, so the first bytes decide.
    const QString sufixo = QFileInfo(nome).suffix().toLower();
    if (extensoes.contains(sufixo))
        return true;
    // The ELF mark is written as two literals because E is a hexadecimal digit: joined, the escape
    // would take it in and no longer mean the byte 7f. Empty content matches none of these marks.
    return bytes.startsWith("#!") ||
           bytes.startsWith("\x7f"
                            "ELF") ||
           bytes.startsWith("MZ") || bytes.startsWith("[Desktop Entry]");
}

} // namespace

namespace payables {

// Reduces a stored name to its last part, so that it cannot point outside the folder it is later
// joined to. Both separators count whatever the platform: "C:\docs\nota.pdf" and "docs/nota.pdf"
// both give "nota.pdf". The result is empty when nothing usable remains, as with "docs/", blanks,
// "." or "..", and the caller must test for that.
QString nomeDoArquivo(const QString& nomeGuardado) {
    QString nome = nomeGuardado;
    // A separator that does not occur gives -1, so the larger index is the last one present: for
    // "docs/nota.pdf" the pair is 4 and -1, and the name starts at 5.
    const qsizetype corte = std::max(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\')));
    if (corte >= 0)
        nome = nome.mid(corte + 1);
    if (nome.trimmed().isEmpty() || nome == u"." || nome == u"..")
        return {};
    return nome;
}

// Returns the path of the temporary copy, or an empty string when the id has no row. The flag
// picks the table, since the two kinds of attachment have separate keys. Name and content are both
// checked before anything is written to disk.
QString AbreAnexo(const db::Value& id, bool notaEntrada) {
    auto q = consulta(notaEntrada ? QStringLiteral("SELECT /*PRG #4044*/ nome_arquivo, arquivo"
                                                   "  FROM vorta_mat.nota_entrada_anexos"
                                                   " WHERE id_nota_entrada_anexos = :id")
                                  : QStringLiteral("SELECT /*PRG #4044*/ nome_arquivo, arquivo"
                                                   "  FROM vorta_fin.titulo_pagar_anexos"
                                                   " WHERE id_titulo_pagar_anexos = :id"));
    q->param(u"id").setValue(id);
    q->open();
    if (q->isEmpty())
        return {};
    const QString nome = nomeDoArquivo(q->field(u"nome_arquivo").asText());
    if (nome.isEmpty())
        ui::recusa(QStringLiteral("Operação não permitida! O nome do arquivo anexado não é válido: \"") +
                       q->field(u"nome_arquivo").asText() + QStringLiteral("\"."),
                   ui::MsgType::Error);
    // A row stored without bytes is treated as an empty file, which passes the size test below as
    // 0 equal to 0.
    const QByteArray bytes = q->field(u"arquivo").isNull() ? QByteArray() : q->field(u"arquivo").asBlob();
    if (executavel(nome, bytes))
        ui::recusa(QStringLiteral("Operação não permitida! O arquivo \"") + nome +
                       QStringLiteral("\" é um programa ou script e não será aberto."),
                   ui::MsgType::Error);
    // The copy keeps the attachment's own name, so the desktop can choose the program by its
    // extension. Another attachment of the same name replaces the earlier copy.
    const QString caminho = QDir(runtime::privateTempDir()).filePath(nome);
    QSaveFile arquivo(caminho);
    // QSaveFile puts the content under its final name at commit, so a failed or short write leaves
    // no half-written file for a program to open.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        throw db::Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                            .arg(caminho, arquivo.errorString())
                            .toStdString());
    // Done after the commit, when the file exists under this path. The owner may read and write
    // it; nobody gets the right to execute it.
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Finding no program is just a warning: the copy is already on disk and its path is still
    // returned.
    if (!ui::openDocument(caminho, ui::DocumentApp::Default))
        ui::messageDlg(QStringLiteral("Nenhum programa pôde abrir o arquivo \"") + nome +
                           QStringLiteral("\"."),
                       ui::MsgType::Warning, ui::Ok);
    return caminho;
}

} // namespace payables

// The detail's attachment and invoice pages must exist before this runs, because their query and
// buttons are wired here.
TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(TF_Titulo_Pagar_Detalhe* detalhe,
                                                               TF_Titulo_Pagar* titulos)
    : TCF_Titulo_Pagar_Detalhe_Anexos(detalhe, detalhe->Anexos->DS_TituloPagarAnexos), detalhe_(detalhe),
      titulos_(titulos) {
    MainTable = detalhe->Anexos->Q_TituloPagarAnexos;
    // The dialog's own controls are wired in this callback. What follows it touches the list query
    // and the detail's pages, which are in use before the dialog is first opened.
    ui::buildOnFirstOpen(*this, [this] {
        FirstTabField = edtArquivo;
        B_Anexo->onClick = [this] { B_AnexoClick(); };
        edtArquivo->onSearch = [this] { B_Anexo->click(); };
        // Made while the detail's view-only lock may hold: locked with its others.
        detalhe_->travaComoOsOutros(ClientArea);
    });

    db::Query& q = lista();
    q.afterInsert = [this](db::Query&) { Q_TituloPagarAnexosAfterInsert(); };
    q.beforePost = [this](db::Query&) { Q_TituloPagarAnexosBeforePost(); };
    // The bytes go once the row is applied, inside the save's transaction.
    OnCommit = [this](int acao) {
        if (acao == 0)
            Q_TituloPagarAnexosAfterPost();
    };
    // Buttons follow the rows at each opening of the list, so reabre need not update them itself.
    q.afterOpen = [this](db::Query&) { HabilitaBotoes(); };

    // Buttons and menu items share handlers. The menu and the double clicks can reach a handler
    // while its button is disabled, which is why the handlers test the button again.
    detalhe->Anexos->B_AdicionaAnexos->onClick = [this] { B_AdicionaAnexosClick(); };
    detalhe->Anexos->B_ModificaAnexos->onClick = [this] { B_ModificaAnexosClick(); };
    detalhe->Anexos->B_ExcluiAnexos->onClick = [this] { B_ExcluiAnexosClick(); };
    detalhe->Anexos->MenuItem4->onClick = [this] { B_AdicionaAnexosClick(); };
    detalhe->Anexos->MenuItem5->onClick = [this] { B_ModificaAnexosClick(); };
    detalhe->Anexos->MenuItem7->onClick = [this] { B_ExcluiAnexosClick(); };
    detalhe->NotaEntrada->AoMontarGrades([this](TPaginaNotaEntrada& notas) {
        for (ui::DBGrid* g : {notas.cxGridDBTableView2, notas.DBGrid_TipoBaixa})
            g->onDblClick = [this] { B_ModificaAnexosClick(); };
    });
    detalhe->Anexos->AoMontarGrade([this](ui::DBGrid& grade) {
        grade.onDblClick = [this] { B_ModificaAnexosClick(); };
        ui::on(&grade, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
            db::Query& l = lista();
            // Columns count from 0, so this is the second one. The false flag reads the title's
            // own attachment table.
            if (i.column() == 1 && l.isOpen() && !l.isEmpty())
                payables::AbreAnexo(l.field(u"ID_TITULO_PAGAR_ANEXOS").value(), false);
        });
    });
    detalhe->NotaEntrada->B_AnexosNotaEntrada->onClick = [this] { B_AnexosNotaEntradaClick(); };
    // Changing tabs does not reopen the list, so afterOpen does not run and the buttons are set
    // here.
    ui::on(detalhe->PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (detalhe_->PageControl1->currentWidget() == detalhe_->tabAnexos) {
            detalhe_->Anexos->B_AdicionaAnexos->setEnabled(true);
            HabilitaBotoes();
        }
    });
}

TF_Titulo_Pagar_Detalhe_Anexos::~TF_Titulo_Pagar_Detalhe_Anexos() = default;

// The title browser's own query, not a copy: an edit or save started here acts on the row the
// detail form is showing.
db::Query& TF_Titulo_Pagar_Detalhe_Anexos::titulo() const {
    return *titulos_->Q_TituloPagar;
}

db::Query& TF_Titulo_Pagar_Detalhe_Anexos::lista() const {
    return *detalhe_->Anexos->Q_TituloPagarAnexos;
}

// Adding needs no existing row, so its button is left out here.
void TF_Titulo_Pagar_Detalhe_Anexos::HabilitaBotoes() {
    const bool linhas = lista().isOpen() && !lista().isEmpty();
    detalhe_->Anexos->B_ModificaAnexos->setEnabled(linhas);
    detalhe_->Anexos->B_ExcluiAnexos->setEnabled(linhas);
}

// Reads the list afresh for the browser's current title. The current row is lost in the process,
// so a caller that wants to stay on it must note its key first.
void TF_Titulo_Pagar_Detalhe_Anexos::reabre() {
    db::Query& q = lista();
    q.close();
    q.param(u"sequencial_titulo_pagar").setValue(titulo().field(u"SEQUENCIAL_TITULO_PAGAR").value());
    q.open();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AdicionaAnexosClick() {
    db::Query& t = titulo();
    if (detalhe_->Anexos->B_AdicionaAnexos->isEnabled() && t.isEditing()) {
        // A new title is stored before its first attachment, so that the attachment row refers to
        // a title that exists. The edit is then resumed for the user to carry on.
        if (t.state() == db::Query::State::Insert) {
            detalhe_->Grava();
            t.edit();
        }
        NovoRegistro(lista());
    }
    if (!t.isEditing())
        t.edit();
    reabre();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_ModificaAnexosClick() {
    if (!detalhe_->Anexos->B_ModificaAnexos->isEnabled() || !lista().isOpen() || lista().isEmpty())
        return;
    db::Query& t = titulo();
    if (t.state() == db::Query::State::Insert) {
        detalhe_->Grava();
        t.edit();
    }
    // Noted before the dialog opens, because reabre closes the query; the locate at the end uses
    // it to return to the same row.
    const db::Value atual = lista().field(u"ID_TITULO_PAGAR_ANEXOS").value();
    AlteraRegistro(lista());
    reabre();
    lista().locate(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), {atual});
}

// Deleting a file needs the delete right and a title open for editing.
void TF_Titulo_Pagar_Detalhe_Anexos::B_ExcluiAnexosClick() {
    if (!detalhe_->Anexos->B_ExcluiAnexos->isEnabled() || !lista().isOpen() || lista().isEmpty())
        return;
    if (!detalhe_->AtivaOuDesativa || detalhe_->NO_Update || !titulo().isEditing())
        ui::recusa(QStringLiteral("Operação não permitida! O título está aberto somente para consulta."),
                   ui::MsgType::Warning);
    // The failure is held back so that the list is reopened whether or not the deletion worked,
    // then thrown again for the caller to report.
    std::exception_ptr falhou;
    try {
        ExcluiRegistro(lista(), true, 0);
    } catch (...) {
        falhou = std::current_exception();
    }
    reabre();
    if (falhou)
        std::rethrow_exception(falhou);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexosNotaEntradaClick() {
    if (!detalhe_->NotaEntrada->B_AnexosNotaEntrada->isEnabled())
        return;
    db::Query& notas = *detalhe_->NotaEntrada->Q_NotaEntrada;
    if (!notas.isOpen() || notas.isEmpty())
        return;
    // Lives just for this click. Its list is opened before the dialog is shown, so an invoice
    // without attachments gets a message instead of an empty window.
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada f(detalhe_);
    f.Q_NotaEntradaAnexos->param(u"SEQUENCIAL_NOTA_ENTRADA")
        .setValue(notas.field(u"SEQUENCIAL_NOTA_ENTRADA").value());
    f.Q_NotaEntradaAnexos->open();
    if (f.Q_NotaEntradaAnexos->isEmpty()) {
        ui::messageDlg(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."),
                       ui::MsgType::Warning, ui::Ok);
        return;
    }
    ui::execModal(f);
}

// The dialog -----------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow() {
    // The dialog object is reused, so a file chosen in an earlier, abandoned opening would
    // otherwise be written to the row shown now.
    arquivoAnexado.clear();
    FirstTabField = edtArquivo;
    TF_DetailGrid5::FormShow();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick() {
    edtArquivo->setFocus();
    TF_DetailGrid5::B_NovoClick();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick() {
    ui::FileDialogOptions opcoes;
    opcoes.title = QStringLiteral("Anexar arquivo");
    opcoes.filter = QStringLiteral("*.*");
    const QString escolhido = ui::openFileName(opcoes);
    if (escolhido.isEmpty())
        return;
    // The path alone is kept; the content is read when the row is saved, so the file must still be
    // there then. Cancelling the choice returns earlier and leaves path and row as they were.
    arquivoAnexado = escolhido;
    db::Query& q = lista();
    if (!q.isEditing())
        q.edit();
    // The name first: the file edit must not write back what it showed before.
    q.field(u"NOME_ARQUIVO").setText(QFileInfo(escolhido).fileName());
    edtDescricao->setFocus();
}

// The key is drawn at insertion rather than at saving, so it is known when the later update looks
// for the row to receive the bytes.
void TF_Titulo_Pagar_Detalhe_Anexos::Q_TituloPagarAnexosAfterInsert() {
    db::Query& q = lista();
    q.field(u"ID_TITULO_PAGAR_ANEXOS")
        .setInteger(ProximoSequencial(QStringLiteral("VORTA_FIN.SQ_TITULO_PAGAR_ANEXOS")));
    q.field(u"SEQUENCIAL_TITULO_PAGAR").setValue(titulo().field(u"SEQUENCIAL_TITULO_PAGAR").value());
}

// A row already stored has its name, so its description can be changed without choosing the file
// again.
void TF_Titulo_Pagar_Detalhe_Anexos::Q_TituloPagarAnexosBeforePost() {
    db::Query& q = lista();
    if (vazio(q.field(u"NOME_ARQUIVO")))
        ui::recusa(
            QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."),
            ui::MsgType::Error);
    if (vazio(q.field(u"DESCRICAO")))
        ui::recusa(
            QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor "
                           "verifique."),
            ui::MsgType::Error);
}

// The row first, then its bytes by a statement of their own, in the dialog's
// save transaction: both are stored or neither.
void TF_Titulo_Pagar_Detalhe_Anexos::Q_TituloPagarAnexosAfterPost() {
    db::Query& q = lista();
    // No file was chosen in this opening, as when just the description changed: the stored bytes
    // stay as they are.
    if (arquivoAnexado.isEmpty())
        return;
    QFile arquivo(arquivoAnexado);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                            .arg(arquivoAnexado, arquivo.errorString())
                            .toStdString());
    const QByteArray bytes = arquivo.readAll();
    // readAll returns whatever it managed to read even after an error; without this test a
    // truncated file would be stored as if complete.
    if (arquivo.error() != QFileDevice::NoError)
        throw db::Error(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                            .arg(arquivoAnexado, arquivo.errorString())
                            .toStdString());
    auto u =
        consulta(QStringLiteral("UPDATE /*PRG #4044*/ vorta_fin.titulo_pagar_anexos SET arquivo = :arquivo"
                                " WHERE id_titulo_pagar_anexos = :id"));
    u->param(u"arquivo").setValue(db::Value(bytes));
    u->param(u"id").setValue(q.field(u"ID_TITULO_PAGAR_ANEXOS").value());
    u->exec();
    // Cleared once the update has succeeded, so a later save in the same opening does not write
    // the file again, while a failed one keeps the path for another try.
    arquivoAnexado.clear();
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* owner)
    : TCF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(owner) {
    ui::on(cxGrid1DBTableView1, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 2)
            AbreArquivo();
    });
}

// The list mixes two sources, and TIPO tells which table ID_ANEXO belongs to: with "N", id 15 is
// read from nota_entrada_anexos; with another value, from titulo_pagar_anexos.
void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreArquivo() {
    db::Query& q = *Q_NotaEntradaAnexos;
    if (!q.isOpen() || q.isEmpty())
        return;
    payables::AbreAnexo(q.field(u"ID_ANEXO").value(), q.field(u"TIPO").asText() == u"N");
}

VORTA_FORM(TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada) {
    // Runs before the detail pointer is read on the next line as the new form's owner.
    AbreListaTitulos(owner);
    return new TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(F_Titulo_Pagar_Detalhe);
}

// A tab of the title detail, built with it.
VORTA_FORM(TF_Titulo_Pagar_Detalhe_Anexos) {
    AbreListaTitulos(owner);
    // Hands back the existing dialog instead of making one: a second would replace the hooks the
    // first set on the shared query and buttons.
    return F_Titulo_Pagar_Detalhe_Anexos;
}
