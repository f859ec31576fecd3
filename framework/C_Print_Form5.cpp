/*
 * Runs the common part of a report parameter window: guarded view and print clicks, the preview,
 * and exports to spreadsheet and PDF. A click on view or print first passes through a guard that
 * makes the focused control finish its edit, drops the click if another guarded one is running,
 * and then calls the stored handler. The exports share the overwrite question; the two spreadsheet
 * exports differ in whether the value's text or the field's type picks the cell kind. Handlers
 * must be bound before FormCreate wraps them, and bound again only if FormCreate is called
 * afterwards.
 */
#include "C_Print_Form5.h"

#include "Exportacao.h"
#include "U_Preview.h"
#include "U_RelatorioExportar.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/report/Progress.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Translations.h"
#include "platform/ui/WaitCursor.h"
#include "platform/xlsx/Workbook.h"
#include "runtime/Modulo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScopeGuard>
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

ui::FormPointer<TF_Print_Form5> F_Print_Form5;

namespace {

using Texts = ui::Translations::Texts;

void mensagemSucesso() {
    ui::messageDlg(QStringLiteral("Relatório exportado com sucesso"), ui::MsgType::Information, ui::Ok);
}

// A value whose text decides its cell.
void escreveTexto(xlsx::Worksheet& folha, int linha, int coluna, const QString& texto) {
    // The text is classified once, and the result picks the write call. Text that is neither
    // number nor date is written unchanged.
    const framework::TextCell cell = framework::textCell(texto);
    switch (cell.kind) {
    case framework::TextCell::Kind::Number:
        folha.writeNumber(linha, coluna, cell.number);
        break;
    case framework::TextCell::Kind::DateTime:
        folha.writeDateTime(linha, coluna, cell.dateTime, framework::dateTimeFormat(cell.dateTime));
        break;
    case framework::TextCell::Kind::Text:
        folha.writeText(linha, coluna, texto);
        break;
    }
}

// A value whose field type decides its cell; a null leaves the cell empty.
void escreveCampo(xlsx::Worksheet& folha, int linha, int coluna, db::Field& campo) {
    if (campo.isNull())
        return;
    switch (campo.dataType()) {
    case db::DataType::Integer:
        folha.writeInteger(linha, coluna, campo.asInteger());
        return;
    case db::DataType::Decimal:
    case db::DataType::Float:
        folha.writeNumber(linha, coluna, campo.asFloat());
        return;
    case db::DataType::DateTime:
        // A date the sheet cannot hold leaves the switch through the break below and is written as
        // display text instead, so the value still appears in the sheet.
        if (const QDateTime d = campo.asDateTime(); xlsx::Worksheet::holdsDate(d)) {
            folha.writeDateTime(linha, coluna, d, framework::dateTimeFormat(d));
            return;
        }
        break;
    default:
        break;
    }
    folha.writeText(linha, coluna, ui::fieldDisplayText(campo));
}

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* owner)
    : TF_Global_Form5(owner),
      B_Visualiza(addToolButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                QStringLiteral("Exibir o relatório em vídeo"))),
      B_Imprime(addToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir o relatório"))),
      B_Exportar(addToolButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                               QStringLiteral("Exportar"))),
      B_Envia(addToolButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                            QStringLiteral("Enviar E-mail"))),
      B_Sair(addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a janela"))),
      PrintDialog1(new ui::PrintDialog(this)) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setFixedSize(481, 199);
    setKeyPreview(true);
    // These two buttons exist for descendants to show; here they are hidden and get no click
    // handler.
    B_Exportar->hide();
    B_Envia->hide();
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1->pageRangeSelection = true;

    // The lambdas call virtual methods, which are resolved at the time of the click. A
    // descendant's override therefore runs although the binding is made in this base constructor.
    B_Visualiza->onClick = [this] { B_VisualizaClick(); };
    B_Imprime->onClick = [this] { B_ImprimeClick(); };
    B_Sair->onClick = [this] { B_SairClick(); };

    ui::Translations* t = translations();
    t->addCaption(objectName(),
                  {QStringLiteral("Relatorio"), QStringLiteral("Reporte"), QStringLiteral("Report")});
    // Each set of texts is ordered Portuguese, Spanish, English, and the first field is the name
    // given to the button when it was added.
    const struct {
        const char* button;
        Texts captions;
        Texts hints;
    } textos[] = {
        {"B_Visualiza",
         {QStringLiteral("&Visualiza"), QStringLiteral("&Ver"), QStringLiteral("&View")},
         {QStringLiteral("Exibir o relatório em vídeo"), QStringLiteral("Vea el informe en video"),
          QStringLiteral("View the report on video")}},
        {"B_Imprime",
         {QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print")},
         {QStringLiteral("Imprimir o relatório"), QStringLiteral("Imprimir el informe"),
          QStringLiteral("Print the report")}},
        {"B_Envia",
         {QStringLiteral("&Envia"), QStringLiteral("&Envia"), QStringLiteral("&Send")},
         {QStringLiteral("Enviar E-mail"), QStringLiteral("Enviar correo"), QStringLiteral("Send E-mail")}},
        {"B_Sair",
         {QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit")},
         {QStringLiteral("Fechar a janela"), QStringLiteral("Cierre la ventana"),
          QStringLiteral("Close the window")}},
    };
    for (const auto& texto : textos) {
        t->addCaption(QString::fromLatin1(texto.button), texto.captions);
        t->addHint(QString::fromLatin1(texto.button), texto.hints);
    }
    // Must come after the onClick assignments above: it moves those handlers into the guard.
    // Assigning onClick later would overwrite the guard until FormCreate runs again.
    FormCreate();
}

TF_Print_Form5::~TF_Print_Form5() = default;

// --- The click guard ------------------------------------------------------------

void TF_Print_Form5::FormCreate() {
    QCoreApplication::processEvents();
    protege(B_Visualiza, &TF_Print_Form5::EventoVisualizaFilho, &TF_Print_Form5::VisualizaProtegido);
    protege(B_Imprime, &TF_Print_Form5::EventoImprimeFilho, &TF_Print_Form5::ImprimeProtegido);
    BotaoClicado = false;
}

// Stores the button's current handler in the given member and puts the guard in its place. If the
// button already holds the guard, the stored handler is kept. Storing the guard itself would make
// it call itself: the outer call sets BotaoClicado, the inner one finds it set and returns, and
// the click would do nothing.
void TF_Print_Form5::protege(ui::SpeedButton* button, std::function<void()> TF_Print_Form5::*evento,
                             void (TF_Print_Form5::*wrapper)()) {
    // Installed again: the guard stays, around a handler bound since.
    if (!button->onClick.target<Protegido>())
        this->*evento = button->onClick;
    button->onClick = Protegido{this, wrapper};
}

void TF_Print_Form5::VisualizaProtegido() {
    executaProtegido(EventoVisualizaFilho);
}

void TF_Print_Form5::ImprimeProtegido() {
    executaProtegido(EventoImprimeFilho);
}

// The handler is taken by value, so the copy being run stays alive even if the stored one is
// replaced meanwhile.
void TF_Print_Form5::executaProtegido(std::function<void()> handler) {
    // The focused control finishes its edit first; a refused exit keeps the
    // focus there and ends the click (its failure has been shown).
    if (QWidget* ativo = focusWidget()) {
        // Clearing the focus makes the control handle its focus loss now, before the report reads
        // its value. This happens before BotaoClicado is set, so an abort here leaves the flag
        // untouched.
        ativo->clearFocus();
        if (focusWidget() == ativo)
            throw db::Abort();
    }
    // One flag serves both buttons: while a view is running, a click on print is dropped as well,
    // without a message.
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    // Clears the flag also when the handler throws; otherwise both buttons would ignore clicks
    // from then on.
    const auto libera = qScopeGuard([this] { BotaoClicado = false; });
    // Calling an empty std::function throws, so a button without a handler simply does nothing.
    if (handler)
        handler();
}

// --- Buttons and keys -----------------------------------------------------------

void TF_Print_Form5::B_SairClick() {
    close();
}

void TF_Print_Form5::B_ConfiguraClick() {
    PrintDialog1->execute();
}

void TF_Print_Form5::ToolButton6Click() {
    close();
}

bool TF_Print_Form5::FormKeyPress(QKeyEvent& event) {
    // Escape leaves, as it leaves the other framework windows.
    if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier) {
        // Goes through the button instead of calling close directly, so a handler that a
        // descendant binds to it also applies to Escape.
        B_Sair->click();
        return true;
    }
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    return framework::enterAsTab(this, true);
}

// --- Preview and exports --------------------------------------------------------

void TF_Print_Form5::Preview(report::Report& report) {
    // The preview window belongs to the application and is freed also on failure.
    F_Preview = new TF_Preview(runtime::Application());
    // The pointer is read when the method ends, not here. If the window has already gone and the
    // pointer is null, the delete has no effect.
    const auto libera = qScopeGuard([] { delete F_Preview.data(); });
    F_Preview->Execute(report);
}

// Asks only when a file is already at the path; a missing path or a folder returns true without a
// question. Any answer other than yes counts as a refusal, and the callers then return before
// writing anything.
bool TF_Print_Form5::sobrescreve(const QString& caminho) {
    const QFileInfo arquivo(caminho);
    if (!arquivo.exists() || arquivo.isDir())
        return true;
    return ui::messageDlg(
               QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"),
               ui::MsgType::Warning, ui::Yes | ui::No) == ui::mrYes;
}

// Goes through the query once, writing cells and measuring column widths together, then applies
// the widths at the end. The query is left past its last row. With no rows the sheet has no titles
// either, because they are written along with the first row.
void TF_Print_Form5::exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas) {
    if (!sobrescreve(caminho))
        return;
    xlsx::Workbook planilha(caminho);
    xlsx::Worksheet& folha = planilha.addWorksheet();
    // 0 stands for every field; never more than the query has.
    const int colunas = NumeroTotalColunas == 0 ? Q_Registro.fieldCount()
                                                : std::clamp(NumeroTotalColunas, 0, Q_Registro.fieldCount());
    {
        ui::WaitCursor ampulheta;
        // Every width starts at the default, which later also marks the columns that need no width
        // of their own.
        std::vector<double> larguras(static_cast<std::size_t>(colunas), xlsx::DefaultColumnWidth);
        // Row 0 holds the titles, written with the first row of data.
        int linha = 1;
        for (Q_Registro.first(); !Q_Registro.eof(); Q_Registro.next(), ++linha) {
            for (int c = 0; c < colunas; ++c) {
                db::Field& campo = Q_Registro.fieldAt(c);
                double& largura = larguras[static_cast<std::size_t>(c)];
                if (linha == 1) {
                    const QString titulo = campo.displayLabel();
                    // A width grows only when the text is longer than it, and then with some room
                    // to spare. If the default is below 20, a title of 20 characters gives 23; a
                    // value of 30 then gives 40, and a later one of 38 changes nothing.
                    if (largura < static_cast<double>(titulo.size()))
                        largura = static_cast<double>(titulo.size() + 3);
                    folha.writeText(0, c, titulo);
                }
                const QString texto = ui::fieldEditText(campo);
                if (!campo.isNull() && largura < static_cast<double>(texto.size()))
                    largura = static_cast<double>(texto.size() + 10);
                escreveTexto(folha, linha, c, texto);
            }
        }
        for (int c = 0; c < colunas; ++c)
            if (const double largura = larguras[static_cast<std::size_t>(c)];
                largura != xlsx::DefaultColumnWidth)
                folha.setColumnWidth(c, largura);
    }
    planilha.save();
    // Reached only if saving did not throw, so success is not reported for a failed save.
    mensagemSucesso();
}

// Writes the titles before visiting the rows, so an empty query still gives a sheet with its
// heading row. All fields are exported, and nulls leave their cells empty.
void TF_Print_Form5::exportar_excel2(db::Query& Q_Registro, const QString& caminho) {
    if (!sobrescreve(caminho))
        return;
    try {
        {
            ui::WaitCursor ampulheta;
            XLS = std::make_unique<xlsx::Workbook>(caminho);
            xlsx::Worksheet& folha = XLS->addWorksheet(QStringLiteral("Relatório"));
            // Adds a second sheet that receives no data.
            XLS->addWorksheet();
            for (int c = 0; c < Q_Registro.fieldCount(); ++c)
                folha.writeText(0, c, Q_Registro.fieldAt(c).displayLabel());
            int linha = 1;
            for (Q_Registro.first(); !Q_Registro.eof(); Q_Registro.next(), ++linha)
                for (int c = 0; c < Q_Registro.fieldCount(); ++c)
                    escreveCampo(folha, linha, c, Q_Registro.fieldAt(c));
            XLS->save();
            // The workbook is released before the user is asked about opening the file, so this
            // object no longer exists when another program loads it.
            XLS.reset();
        }
        if (ui::messageBox(QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"),
                           QStringLiteral(".:: Processo Concluído ::."), ui::MsgType::Confirmation,
                           ui::Yes | ui::No) == ui::mrYes)
            AbrePlanilha(caminho);
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of this step
    } catch (...) {
        // Releases a workbook left over from a failed export; if the failure came after the save,
        // it is already empty and this does nothing.
        XLS.reset();
        ui::messageDlg(
            QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                           "Office ou OpenOffice."),
            ui::MsgType::Information, ui::Ok);
    }
}

// The overwrite question comes first, so a refusal costs no report generation. An empty result
// from the generation ends the export silently, leaving the file unwritten.
void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho) {
    if (!sobrescreve(caminho))
        return;
    const std::optional<report::Document> paginas = report::generateWithProgress(ppRelatorio, this);
    if (!paginas)
        return;
    {
        ui::WaitCursor ampulheta;
        report::writePdf(*paginas, caminho);
    }
    mensagemSucesso();
}

void TF_Print_Form5::exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio,
                                        int NumeroTotalColunas) {
    // The dialog is owned here and destroyed on return. It receives plain pointers, so the query
    // and the report must stay alive while it is open, and its fields must be set before it is
    // run.
    std::unique_ptr<TF_RelatorioExportar> form(new TF_RelatorioExportar(runtime::Application()));
    F_RelatorioExportar = form.get();
    form->Q_Registro = Q_Registro;
    form->ppRelatorio = ppRelatorio;
    form->NumeroTotalColunas = NumeroTotalColunas;
    ui::execModal(*form);
}

// --- Opening an exported file -------------------------------------------------

void TF_Print_Form5::AbrePlanilha(const QString& caminho) {
    // The second attempt is made only when the first returns false, and the warning appears only
    // when both do.
    if (AbreNoExcel(caminho) || AbreNoOpenOffice(caminho))
        return;
    ui::messageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                                  "Verifique se algum destes softwares estão instalado!"),
                   QStringLiteral(".:: Advertência ::."), ui::MsgType::Warning, ui::Ok);
}

// The desktop's application for spreadsheets.
bool TF_Print_Form5::AbreNoExcel(const QString& caminho) {
    return ui::openDocument(caminho, ui::DocumentApp::Default);
}

// The office suite, when the desktop has no application for the file.
bool TF_Print_Form5::AbreNoOpenOffice(const QString& caminho) {
    return ui::openDocument(caminho, ui::DocumentApp::OfficeSuite);
}
