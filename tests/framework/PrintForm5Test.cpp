#include "FrameworkTest.h"
#include "fixtures/Printers.h"
#include "fixtures/XlsxReader.h"
#include "framework/C_Print_Form5.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/report/PageViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using fixtures::XlsxReader;
using Kind = XlsxReader::Cell::Kind;

namespace {

const QString Sobrescrever = "O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?";
const QString Sucesso = "Relatório exportado com sucesso";
const QString Concluido = ".:: Processo Concluído ::.";
const QString ErroAoGerar =
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.";

// A report parameter window as a settlement report would be: its own view
// and print handlers, and parameter controls.
class TF_TesteRelatorio : public TF_Print_Form5 {
public:
    explicit TF_TesteRelatorio(QWidget* owner)
        : TF_Print_Form5(owner), Edit1(new ui::Edit(ClientArea)), Memo1(new ui::Memo(ClientArea)),
          Edit2(new ui::Edit(ClientArea)) {
        for (QWidget* w :
             {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Edit2)})
            ClientLayout->addWidget(w);
    }
    void B_VisualizaClick() override {
        ++visualizacoes;
        if (visualiza)
            visualiza();
    }
    void B_ImprimeClick() override {
        ++impressoes;
        if (imprime)
            imprime();
    }
    using TF_Print_Form5::FormCreate;

    ui::Edit* Edit1;
    ui::Memo* Memo1;
    ui::Edit* Edit2;
    std::function<void()> visualiza, imprime;
    int visualizacoes = 0, impressoes = 0;
};

// Names parameterized cases after their "name" member.
struct ByName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.name;
    }
};

class PrintForm5Test : public FrameworkTest {
protected:
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static void writeFile(const QString& path, const QByteArray& content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::unique_ptr<db::Query> query(const QString& sql) {
        auto q = std::make_unique<db::Query>();
        q->sql().setText(sql);
        q->open();
        return q;
    }
    QStringList texts() const {
        const std::vector<QString> t = screen.seam->messageTexts();
        return QStringList(t.begin(), t.end());
    }

    void SetUp() override {
        FrameworkTest::SetUp();
        form = std::make_unique<TF_TesteRelatorio>(runtime::Application());
    }
    void TearDown() override {
        form.reset();
        FrameworkTest::TearDown();
    }

    QTemporaryDir dir;
    std::unique_ptr<TF_TesteRelatorio> form;
};

// --- The window -------------------------------------------------------------------

TEST_F(PrintForm5Test, TheToolBarViewsPrintsAndLeavesAndSpeaksTheLibrarysLanguage) {
    form->show();
    EXPECT_EQ(form->windowTitle(), "Relatorio");
    EXPECT_EQ(form->size(), QSize(481, 199));
    EXPECT_TRUE(form->keyPreview());
    EXPECT_EQ(form->B_Visualiza->caption(), "&Visualiza");
    EXPECT_EQ(form->B_Visualiza->hint(), "Exibir o relatório em vídeo");
    EXPECT_EQ(form->B_Imprime->hint(), "Imprimir o relatório");
    EXPECT_EQ(form->B_Sair->hint(), "Fechar a janela");
    EXPECT_TRUE(form->B_Exportar->isHidden());
    EXPECT_TRUE(form->B_Envia->isHidden());
    EXPECT_EQ(form->B_Envia->hint(), "Enviar E-mail");

    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(ui::LanguageDispatcher::Spanish);
    EXPECT_EQ(form->windowTitle(), "Reporte");
    EXPECT_EQ(form->B_Visualiza->caption(), "&Ver");
    EXPECT_EQ(form->B_Visualiza->hint(), "Vea el informe en video");
    EXPECT_EQ(form->B_Sair->caption(), "&Salir");
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(ui::LanguageDispatcher::English);
    EXPECT_EQ(form->windowTitle(), "Report");
    EXPECT_EQ(form->B_Imprime->caption(), "&Print");
    EXPECT_EQ(form->B_Envia->hint(), "Send E-mail");
    EXPECT_EQ(form->B_Sair->caption(), "E&xit");
    EXPECT_EQ(form->B_Sair->hint(), "Close the window");

    form->B_Sair->click();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PrintForm5Test, EnterMovesOnFromAnEditAndStaysInAMemo) {
    activate(*form, form->Edit1);
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    EXPECT_TRUE(form->Memo1->hasFocus());
    QTest::keyClick(form->Memo1, Qt::Key_Return);
    EXPECT_EQ(form->Memo1->toPlainText(), "\n");
    EXPECT_TRUE(form->Memo1->hasFocus());
}

// Escape leaves through "Sair", from a field and from a memo alike.
TEST_F(PrintForm5Test, EscapeLeavesThroughTheSairButton) {
    for (QWidget* campo : {static_cast<QWidget*>(form->Edit1), static_cast<QWidget*>(form->Memo1)}) {
        int saidas = 0;
        form->B_Sair->onClick = [&] {
            ++saidas;
            form->close();
        };
        activate(*form, campo);
        QTest::keyClick(campo, Qt::Key_Escape);
        EXPECT_EQ(saidas, 1) << campo->objectName().toStdString();
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_EQ(form->visualizacoes + form->impressoes, 0);
}

TEST_F(PrintForm5Test, ThePrinterSetUpRunsThePrintDialogModally) {
    screen.seam->whileModal([](QDialog&) { return ui::mrCancel; });
    form->B_ConfiguraClick();
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"PrintDialog1"});
}

// --- The click guard --------------------------------------------------------------

TEST_F(PrintForm5Test, ASecondClickOnViewOrPrintWhileTheFirstRunsDoesNothing) {
    form->visualiza = [&] {
        form->B_Visualiza->click();
        form->B_Imprime->click();
    };
    form->B_Visualiza->click();
    EXPECT_EQ(form->visualizacoes, 1);
    EXPECT_EQ(form->impressoes, 0) << "one flag serves both buttons";
    EXPECT_TRUE(screen.seam->messages().empty()) << "refused silently";
    EXPECT_FALSE(form->BotaoClicado);

    form->imprime = [&] { form->B_Imprime->click(); };
    form->B_Imprime->click();
    EXPECT_EQ(form->impressoes, 1);
}

TEST_F(PrintForm5Test, AFailingReportLeavesTheButtonsUsable) {
    form->visualiza = [&] {
        form->visualiza = nullptr;
        throw std::runtime_error("relatório falhou");
    };
    form->B_Visualiza->click();
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"F_Erro"})
        << "the failure goes on to the error form";
    EXPECT_FALSE(form->BotaoClicado);
    form->B_Visualiza->click();
    form->B_Imprime->click();
    EXPECT_EQ(form->visualizacoes, 2);
    EXPECT_EQ(form->impressoes, 1);
}

TEST_F(PrintForm5Test, TheFocusedControlFinishesItsEditBeforeTheReportRuns) {
    QStringList passos;
    form->Edit1->onExit = [&] { passos << "saída"; };
    form->visualiza = [&] { passos << "relatório"; };
    activate(*form, form->Edit1);
    form->B_Visualiza->click();
    EXPECT_EQ(passos, (QStringList{"saída", "relatório"}));

    // An exit that refuses the value keeps the focus and ends the click.
    passos.clear();
    form->Edit1->setFocus();
    form->Edit1->onExit = [&] {
        passos << "recusada";
        throw db::Abort();
    };
    form->B_Visualiza->click();
    EXPECT_EQ(passos, QStringList{"recusada"});
    EXPECT_TRUE(form->Edit1->hasFocus());
    EXPECT_FALSE(form->BotaoClicado);
}

TEST_F(PrintForm5Test, AHandlerBoundLaterIsGuardedOnlyWhenTheDescendantInstallsTheGuardAgain) {
    int cliques = 0;
    const auto reentrante = [&] {
        ++cliques;
        if (cliques < 3)
            form->B_Visualiza->click();
    };
    form->B_Visualiza->onClick = reentrante;
    form->FormCreate();
    form->FormCreate(); // twice: still one guard
    form->B_Visualiza->click();
    EXPECT_EQ(cliques, 1);

    cliques = 0;
    form->B_Visualiza->onClick = reentrante; // the descendant's own creation skips the base's
    form->B_Visualiza->click();
    EXPECT_EQ(cliques, 3);
}

// --- Spreadsheet export by the text of each value -----------------------------------

const QString Registros = "SELECT CAST('01/02/2024' AS varchar(20)) AS data_texto,"
                          "       CAST('12,5' AS varchar(20)) AS numero_texto,"
                          "       CAST('00123' AS varchar(20)) AS codigo,"
                          "       CAST('789012345678901234' AS varchar(20)) AS barras,"
                          "       CAST('Nelore' AS varchar(30)) AS raca,"
                          "       CAST(512.4 AS numeric(12,3)) AS peso,"
                          "       CAST('2026-12-15 08:30:00' AS timestamp(0)) AS abate,"
                          "       CAST(NULL AS varchar(20)) AS vazio"
                          " UNION ALL "
                          "SELECT '31/02/2024', '12.5', '0', '123456789012345', 'Cruzado Angus Nelore', NULL,"
                          "       CAST('2026-12-16' AS timestamp(0)), NULL";

TEST_F(PrintForm5Test, ExcelExportTypesEachCellByItsTextAndWidensTheColumns) {
    auto q = query(Registros);
    q->fieldOptions(u"peso").displayLabel = "Peso Médio (kg)";
    const QString path = file("registros.xlsx");
    form->exportar_excel(*q, path, 0);
    EXPECT_EQ(texts(), QStringList{Sucesso});

    const XlsxReader read(path);
    ASSERT_EQ(read.sheetNames().size(), 1);
    const QStringList titulos{"data_texto", "numero_texto",    "codigo", "barras",
                              "raca",       "Peso Médio (kg)", "abate",  "vazio"};
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(read.cell(QString(QChar(u'A' + c)) + "1")->text, titulos[c]);

    struct Esperado {
        const char* ref;
        Kind kind;
        QString text;
        double number;
    };
    for (const Esperado& e : {
             Esperado{"A2", Kind::DateTime, {}, fixtures::excelSerial(2024, 2, 1)},
             Esperado{"B2", Kind::Number, {}, 12.5},
             Esperado{"C2", Kind::Text, "00123", 0},
             Esperado{"D2", Kind::Text, "789012345678901234", 0},
             Esperado{"E2", Kind::Text, "Nelore", 0},
             Esperado{"F2", Kind::Number, {}, 512.4},
             Esperado{"G2", Kind::DateTime, {}, fixtures::excelSerial(2026, 12, 15, 8, 30)},
             Esperado{"A3", Kind::Text, "31/02/2024", 0},
             Esperado{"B3", Kind::Text, "12.5", 0},
             Esperado{"C3", Kind::Number, {}, 0},
             Esperado{"D3", Kind::Number, {}, 123456789012345},
             Esperado{"G3", Kind::DateTime, {}, fixtures::excelSerial(2026, 12, 16)},
         }) {
        const auto cell = read.cell(e.ref);
        ASSERT_TRUE(cell) << e.ref;
        EXPECT_EQ(cell->kind, e.kind) << e.ref;
        if (e.kind == Kind::Text)
            EXPECT_EQ(cell->text, e.text) << e.ref;
        else
            EXPECT_DOUBLE_EQ(cell->number, e.number) << e.ref;
    }
    EXPECT_EQ(read.cell("A2")->format, "dd/mm/yyyy");
    EXPECT_EQ(read.cell("G2")->format, "dd/mm/yyyy hh:mm:ss");
    for (const char* vazia : {"H2", "F3", "H3"})
        EXPECT_FALSE(read.cell(vazia)) << vazia;

    // Titles widen a column to their length + 3, values to theirs + 10.
    const std::vector<std::optional<int>> larguras{13, 15, std::nullopt, 28, 30, 18, 29, std::nullopt};
    for (int c = 0; c < static_cast<int>(larguras.size()); ++c) {
        const auto w = read.columnWidth(c);
        EXPECT_EQ(w ? std::optional<int>(static_cast<int>(*w)) : std::nullopt,
                  larguras[static_cast<std::size_t>(c)])
            << "column " << c;
    }
}

struct ColunasCase {
    int numeroTotalColunas;
    QStringList titulos;
    friend std::ostream& operator<<(std::ostream& o, const ColunasCase& c) {
        return o << c.numeroTotalColunas;
    }
};

class ColunasTest : public PrintForm5Test, public ::testing::WithParamInterface<ColunasCase> {};

TEST_P(ColunasTest, TheColumnCountLimitsTheExportedFields) {
    auto q = query(Registros);
    const QString path = file("colunas.xlsx");
    form->exportar_excel(*q, path, GetParam().numeroTotalColunas);
    const XlsxReader read(path);
    QStringList titulos;
    for (const QString& ref : read.cellRefs())
        if (ref.endsWith(u'1') && ref.size() == 2)
            titulos << read.cell(ref)->text;
    EXPECT_EQ(titulos, GetParam().titulos);
    const QChar seguinte(u'A' + static_cast<char16_t>(GetParam().titulos.size()));
    EXPECT_FALSE(read.cell(QString(seguinte) + "2"));
}

const QStringList Todos{"data_texto", "numero_texto", "codigo", "barras", "raca", "peso", "abate", "vazio"};

INSTANTIATE_TEST_SUITE_P(Colunas, ColunasTest,
                         ::testing::Values(ColunasCase{0, Todos},
                                           ColunasCase{3, {"data_texto", "numero_texto", "codigo"}},
                                           ColunasCase{20, Todos}));

TEST_F(PrintForm5Test, AnEmptyQueryGivesASheetWithoutTitles) {
    auto q = query(Registros + " LIMIT 0");
    const QString path = file("vazia.xlsx");
    form->exportar_excel(*q, path, 0);
    EXPECT_TRUE(XlsxReader(path).cellRefs().isEmpty());
    EXPECT_EQ(texts(), QStringList{Sucesso});
}

// --- Spreadsheet export by field type ----------------------------------------------

const QString Tipados = "SELECT CAST(7 AS integer) AS codigo, CAST('00123' AS varchar(10)) AS codigo_texto,"
                        "       CAST(512.4 AS numeric(12,3)) AS peso, CAST(1.5 AS float8) AS fator,"
                        "       CAST('2024-02-01' AS timestamp(0)) AS abate,"
                        "       CAST('01/02/2024' AS varchar(10)) AS data_texto,"
                        "       CAST(NULL AS numeric) AS sem_valor, CAST(NULL AS timestamp(0)) AS sem_data";

TEST_F(PrintForm5Test, Excel2ExportTypesEachCellByItsFieldOnTheSheetRelatorio) {
    auto q = query(Tipados);
    const QString path = file("tipados.xlsx");
    screen.seam->answer(ui::mrNo);
    form->exportar_excel2(*q, path);

    ASSERT_EQ(screen.seam->messages().size(), 1u);
    const ui::Message& pergunta = screen.seam->messages().front();
    EXPECT_EQ(pergunta.text, "Exportação concluída! \nDeseja visualizar a planilha?");
    EXPECT_EQ(pergunta.caption, Concluido);
    EXPECT_EQ(pergunta.type, ui::MsgType::Confirmation);
    EXPECT_EQ(pergunta.buttons, ui::Yes | ui::No);
    EXPECT_TRUE(screen.seam->openedDocuments().empty());
    EXPECT_FALSE(form->XLS);

    const XlsxReader read(path);
    EXPECT_EQ(read.sheetNames(), (QStringList{"Relatório", "Sheet2"}));
    EXPECT_EQ(read.cell("A1")->text, "codigo");
    EXPECT_EQ(read.cell("H1")->text, "sem_data");
    EXPECT_EQ(read.cell("A2")->kind, Kind::Number);
    EXPECT_EQ(read.cell("A2")->number, 7);
    EXPECT_EQ(read.cell("B2")->kind, Kind::Text);
    EXPECT_EQ(read.cell("B2")->text, "00123");
    EXPECT_DOUBLE_EQ(read.cell("C2")->number, 512.4);
    EXPECT_DOUBLE_EQ(read.cell("D2")->number, 1.5);
    EXPECT_EQ(read.cell("E2")->kind, Kind::DateTime);
    EXPECT_EQ(read.cell("E2")->number, fixtures::excelSerial(2024, 2, 1));
    EXPECT_EQ(read.cell("F2")->kind, Kind::Text) << "only the field's type decides";
    EXPECT_EQ(read.cell("F2")->text, "01/02/2024");
    EXPECT_FALSE(read.cell("G2"));
    EXPECT_FALSE(read.cell("H2"));
}

TEST_F(PrintForm5Test, Excel2ExportOfAnEmptyQueryKeepsTheTitles) {
    auto q = query(Tipados + " LIMIT 0");
    const QString path = file("titulos.xlsx");
    screen.seam->answer(ui::mrNo);
    form->exportar_excel2(*q, path);
    EXPECT_EQ(XlsxReader(path).cellRefs(), (QStringList{"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1"}));
}

TEST_F(PrintForm5Test, Excel2ExportThatCannotWriteShowsItsFailure) {
    auto q = query(Tipados);
    form->exportar_excel2(*q, file("nao-existe/tipados.xlsx"));
    EXPECT_EQ(texts(), QStringList{ErroAoGerar});
    EXPECT_EQ(screen.seam->messages().front().type, ui::MsgType::Information);
    EXPECT_FALSE(form->XLS);
}

struct AbrirCase {
    const char* name;
    std::vector<bool> abre;
    std::vector<ui::DocumentApp> tentativas;
    bool aviso;
    friend std::ostream& operator<<(std::ostream& o, const AbrirCase& c) { return o << c.name; }
};

class AbrirTest : public PrintForm5Test, public ::testing::WithParamInterface<AbrirCase> {};

TEST_P(AbrirTest, YesOpensTheSpreadsheetWithTheDesktopOrTheOfficeSuite) {
    const AbrirCase& c = GetParam();
    auto q = query(Tipados);
    const QString path = file("abrir.xlsx");
    screen.seam->answer(ui::mrYes);
    for (bool abre : c.abre)
        screen.seam->openResult(abre);
    form->exportar_excel2(*q, path);

    std::vector<ui::DocumentApp> tentativas;
    for (const auto& aberto : screen.seam->openedDocuments()) {
        EXPECT_EQ(aberto.path, path);
        tentativas.push_back(aberto.app);
    }
    EXPECT_EQ(tentativas, c.tentativas);
    ASSERT_EQ(screen.seam->messages().size(), c.aviso ? 2u : 1u);
    if (c.aviso) {
        const ui::Message& aviso = screen.seam->messages().back();
        EXPECT_EQ(aviso.caption, ".:: Advertência ::.");
        EXPECT_EQ(aviso.type, ui::MsgType::Warning);
        EXPECT_EQ(aviso.text, "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                              "Verifique se algum destes softwares estão instalado!");
    }
}

using App = ui::DocumentApp;
INSTANTIATE_TEST_SUITE_P(
    Abrir, AbrirTest,
    ::testing::Values(AbrirCase{"Desktop", {true}, {App::Default}, false},
                      AbrirCase{"OfficeSuite", {false, true}, {App::Default, App::OfficeSuite}, false},
                      AbrirCase{"Nenhum", {false, false}, {App::Default, App::OfficeSuite}, true}),
    ByName());

// --- Replacing a file --------------------------------------------------------------

struct SobrescreverCase {
    const char* name;
    std::function<void(TF_Print_Form5&, db::Query&, const QString&)> exporta;
    bool ofereceAbrir; // asks whether to open the file
    friend std::ostream& operator<<(std::ostream& o, const SobrescreverCase& c) { return o << c.name; }
};

class SobrescreverTest : public PrintForm5Test, public ::testing::WithParamInterface<SobrescreverCase> {};

TEST_P(SobrescreverTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
    auto q = query(Tipados);
    const QString path = file("existente.xlsx");
    writeFile(path, "planilha anterior");

    screen.seam->answer(ui::mrNo);
    GetParam().exporta(*form, *q, path);
    ASSERT_EQ(screen.seam->messages().size(), 1u);
    EXPECT_EQ(screen.seam->messages().front().text, Sobrescrever);
    EXPECT_EQ(screen.seam->messages().front().type, ui::MsgType::Warning);
    EXPECT_EQ(screen.seam->messages().front().buttons, ui::Yes | ui::No);
    EXPECT_EQ(readFile(path), "planilha anterior");

    screen.seam->answer(ui::mrYes);
    screen.seam->answer(ui::mrNo); // do not open it
    GetParam().exporta(*form, *q, path);
    EXPECT_EQ(screen.seam->messages().size(), 3u) << "the question, then the outcome";
    EXPECT_EQ(XlsxReader(path).cell("A1")->text, "codigo");
}

INSTANTIATE_TEST_SUITE_P(
    Sobrescrever, SobrescreverTest,
    ::testing::Values(
        SobrescreverCase{"Excel",
                         [](TF_Print_Form5& f, db::Query& q, const QString& p) { f.exportar_excel(q, p, 0); },
                         false},
        SobrescreverCase{"Excel2",
                         [](TF_Print_Form5& f, db::Query& q, const QString& p) { f.exportar_excel2(q, p); },
                         true}),
    ByName());

// --- The export dialog ------------------------------------------------------------

TEST_F(PrintForm5Test, TheExportDialogAsksForFormatAndFileOnAReportFormOfItsOwn) {
    {
        TF_RelatorioExportar dialog(runtime::Application());
        ASSERT_TRUE(F_Print_Form5);
        EXPECT_FALSE(F_Print_Form5->isVisible());
        EXPECT_EQ(dialog.windowTitle(), "Exportar");
        EXPECT_EQ(dialog.cxComboFormaExportar->items(), (QStringList{"Excel", "PDF"}));
        EXPECT_EQ(dialog.B_Localiza->caption(), "&Salvar");
        EXPECT_EQ(dialog.B_Localiza->hint(), "Salvar");
        EXPECT_TRUE(dialog.b_detalhe->isHidden());
        EXPECT_TRUE(dialog.b_imprime->isHidden());
        dialog.cxComboFormaExportar->setItemIndex(1);
        dialog.show();
        EXPECT_EQ(dialog.cxComboFormaExportar->text(), "Excel");

        screen.seam->pickFile("/srv/relatorios/acerto.xlsx");
        dialog.b_arquivo->click();
        EXPECT_EQ(dialog.caminho->text(), "/srv/relatorios/acerto.xlsx");
        ASSERT_EQ(screen.seam->fileDialogs().size(), 1u);
        EXPECT_EQ(screen.seam->fileDialogs().front().defaultExt, "xlsx");
        screen.seam->pickFile({}); // cancelled
        dialog.b_arquivo->click();
        EXPECT_EQ(dialog.caminho->text(), "/srv/relatorios/acerto.xlsx");
    }
    EXPECT_EQ(F_Print_Form5, nullptr) << "released with the dialog";
}

TEST_F(PrintForm5Test, SavingWithoutAPathAsksForOne) {
    TF_RelatorioExportar dialog(runtime::Application());
    activate(dialog, dialog.cxComboFormaExportar);
    dialog.caminho->setText("   ");
    dialog.B_Localiza->click();
    EXPECT_EQ(texts(),
              QStringList{"Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"});
    EXPECT_EQ(screen.seam->messages().front().type, ui::MsgType::Information);
    EXPECT_TRUE(dialog.caminho->hasFocus());
}

TEST_F(PrintForm5Test, ExportarRelatorioWritesTheQueryAsTheUserChose) {
    auto q = query(Tipados);
    const QString path = file("escolhido.xlsx");
    screen.seam->whileModal([&](QDialog& shown) {
        auto& dialog = dynamic_cast<TF_RelatorioExportar&>(shown);
        EXPECT_EQ(dialog.Q_Registro, q.get());
        EXPECT_EQ(dialog.NumeroTotalColunas, 3);
        dialog.caminho->setText(path);
        dialog.B_Localiza->click();
        return ui::mrOk;
    });
    screen.seam->answer(ui::mrNo);
    form->exportar_relatorio(q.get(), nullptr, 3);
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"F_RelatorioExportar"});
    EXPECT_EQ(texts(), QStringList{"Exportação concluída! \nDeseja visualizar a planilha?"});
    EXPECT_EQ(XlsxReader(path).sheetNames().front(), "Relatório");
    EXPECT_EQ(F_RelatorioExportar, nullptr);
}

} // namespace

// --- Reports: preview and PDF -----------------------------------------------------

namespace {

// A one-page report with a title line.
struct RelatorioSimples {
    RelatorioSimples() {
        report.titleBand().height = 20;
        report.titleBand().add<report::Label>("Titulo", QRectF(0, 0, 150, 8))->caption =
            QStringLiteral("Acerto de Compra de Gado");
    }
    report::Report report;
};

} // namespace

TEST_F(PrintForm5Test, PreviewShowsTheReportInThePreviewWindowAndFreesIt) {
    RelatorioSimples r;
    screen.seam->whileModal([](QDialog& shown) {
        auto& preview = dynamic_cast<TF_Preview&>(shown);
        EXPECT_EQ(F_Preview, &preview);
        EXPECT_TRUE(preview.Executed);
        return ui::mrOk;
    });
    form->Preview(r.report);
    EXPECT_EQ(screen.seam->modalForms().size(), 1u);
    EXPECT_EQ(F_Preview, nullptr);
}

TEST_F(PrintForm5Test, PdfExportWritesTheReportAndAsksBeforeReplacingAFile) {
    RelatorioSimples r;
    const QString path = file("acerto.pdf");
    form->exportar_pdf(r.report, path);
    EXPECT_EQ(texts(), QStringList{"Relatório exportado com sucesso"});
    EXPECT_TRUE(reporttest::pdfText(path).contains("Acerto de Compra de Gado"));

    screen.seam->answer(ui::mrNo);
    writeFile(path, "anterior");
    form->exportar_pdf(r.report, path);
    EXPECT_EQ(readFile(path), "anterior");
}

TEST_F(PrintForm5Test, TheExportDialogWritesAPdfAddingTheExtensionOnlyWhenMissing) {
    RelatorioSimples r;
    for (const char* typed : {"sem_extensao", "com_extensao.PDF"}) {
        screen.seam->whileModal([&](QDialog& shown) {
            auto& dialog = dynamic_cast<TF_RelatorioExportar&>(shown);
            dialog.cxComboFormaExportar->setItemIndex(1);
            dialog.caminho->setText(file(typed));
            dialog.B_Localiza->click();
            return ui::mrOk;
        });
        form->exportar_relatorio(nullptr, &r.report, 0);
    }
    EXPECT_TRUE(QFile::exists(file("sem_extensao.pdf")));
    EXPECT_TRUE(QFile::exists(file("com_extensao.PDF")));
    EXPECT_FALSE(QFile::exists(file("com_extensao.PDF.pdf")));
}

// --- Long reports -------------------------------------------------------------------

namespace {

// A listing of well over 200 pages, one line per row.
struct Listagem {
    explicit Listagem(db::Query* linhas) {
        report.setDataSet(linhas);
        report.detail().height = 10;
        report.detail().add<report::DataField>("g", QRectF(0, 0, 40, 8))->fieldName = QStringLiteral("g");
    }
    report::Report report;
};

// Watches for the generation's progress dialog; cancels it once it counted
// past the given page when asked to.
struct Vigia {
    explicit Vigia(int cancelaNaPagina = 0) {
        timer.setInterval(5);
        ui::on(&timer, &QTimer::timeout, &timer, [this, cancelaNaPagina] {
            auto* dialogo = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!dialogo || dialogo->objectName() != "ProgressoRelatorio")
                return;
            visto = true;
            rotulo = dialogo->labelText();
            if (cancelaNaPagina > 0 && rotulo.section(' ', -1).toInt() >= cancelaNaPagina)
                dialogo->cancel();
        });
        timer.start();
    }
    QTimer timer;
    bool visto = false;
    QString rotulo;
};

} // namespace

TEST_F(PrintForm5Test, ALongExportShowsItsProgressAndCancellingWritesNoFile) {
    auto linhas = query("SELECT g FROM generate_series(1, 6000) g");
    Listagem l(linhas.get());
    const QString path = file("listagem.pdf");
    {
        Vigia vigia(20);
        form->exportar_pdf(l.report, path);
        EXPECT_TRUE(vigia.visto);
        EXPECT_TRUE(vigia.rotulo.startsWith("Gerando relatório... página ")) << vigia.rotulo.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Not cancelled, the whole listing is written and the dialog goes away.
    {
        Vigia vigia;
        form->exportar_pdf(l.report, path);
        EXPECT_TRUE(vigia.visto);
    }
    EXPECT_EQ(texts(), QStringList{Sucesso});
    EXPECT_GE(reporttest::pdfPageCount(path), 200);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PrintForm5Test, AShortReportShowsNoProgressDialog) {
    auto linhas = query("SELECT g FROM generate_series(1, 40) g");
    Listagem l(linhas.get());
    Vigia vigia;
    form->exportar_pdf(l.report, file("curta.pdf"));
    EXPECT_FALSE(vigia.visto);
    EXPECT_EQ(texts(), QStringList{Sucesso});
}

TEST_F(PrintForm5Test, ACancelledPreviewOpensNoWindow) {
    auto linhas = query("SELECT g FROM generate_series(1, 6000) g");
    Listagem l(linhas.get());
    Vigia vigia(10);
    bool vazio = false;
    screen.seam->whileModal([&](QDialog& shown) {
        vazio = dynamic_cast<TF_Preview&>(shown).ppViewer1->document() == nullptr;
        return ui::mrCancel;
    });
    form->Preview(l.report);
    EXPECT_TRUE(vigia.visto);
    EXPECT_TRUE(vazio);
    EXPECT_EQ(F_Preview, nullptr);
}
