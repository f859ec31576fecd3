/*
 * Checks the PDF that closing a price table stores as its attachment. A test seeds a table, closes
 * it from the detail dialog, reads the stored bytes back from the database into a temporary file
 * and examines that file as text and with command-line tools. The layout cases vary the number of
 * due-day bands and expect one layout with base prices and one with a column for each band. The
 * logo cases check when the company logo is read and what a company without one gets.
 */
#include "PricingTest.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The PDF a table stores in the workflow attachments when it is closed.
class PrecoOriginacaoPdfTest : public PricingTest {
protected:
    // Closes the table through its detail and writes its attachment to a file.
    QString fecha(int id) {
        // The table must already be stored and start within the list's default period, because
        // abreLista locates it among the rows the search found.
        abreLista(id);
        noDetalhe([&] { detalhe().b_Fechar->click(); });
        EXPECT_EQ(erros(), 0) << erro().toStdString();
        EXPECT_EQ(anexos(id), "1");
        const QString path = dir.filePath(QStringLiteral("PRECO_ORIGINACAO_%1.pdf").arg(id));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The helper returns query results as text, so the PDF bytes travel as hex and are decoded
        // before they are written.
        f.write(QByteArray::fromHex(QByteArray::fromStdString(
            sql("SELECT encode(anexo, 'hex') FROM vorta_ger.workflow_anexo WHERE chave = " +
                std::to_string(id)))));
        f.close();
        // Keeps a copy for viewing when the variable is set. The name of a parameterised test
        // holds a slash, as in .../BasePrices, which would read as a directory, so it becomes an
        // underscore.
        if (const char* samples = std::getenv("VORTA_REPORT_SAMPLES"))
            QFile::copy(
                path, QString::fromLocal8Bit(samples) + QStringLiteral("/preco_") +
                          QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
                              .replace(QLatin1Char('/'), QLatin1Char('_')) +
                          QStringLiteral(".pdf"));
        return path;
    }
    static QString roda(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.start(program, arguments);
        // A program that can't start, runs over 60 seconds or exits with an error gives a message
        // instead of its output, which then fails the caller's checks on the content.
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return program + QStringLiteral(" failed: ") + QString::fromUtf8(p.readAllStandardError());
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QString dia(int dias) {
        return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
    }
    QTemporaryDir dir;
};

struct LayoutCase {
    const char* name;
    int faixas;
    std::vector<QString> presentes;
    std::vector<QString> ausentes;
};

class LayoutTest : public PrecoOriginacaoPdfTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, TheStoredPdfShowsTheTableInItsLayout) {
    const LayoutCase& c = GetParam();
    logotipo();
    tabela({.id = 1, .inicio = -5, .fim = 5, .faixas = c.faixas, .especies = {1, 2}});
    const QString path = fecha(1);

    const QString info = roda(QStringLiteral("pdfinfo"), {path});
    // The line break after the 1 keeps a count such as 10 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Tabela de Preços Originação"))) << "the document's title";
    // pdfimages -list prints two heading lines and then one line for each image, so three line
    // breaks mean one image.
    EXPECT_EQ(roda(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).count(QLatin1Char('\n')), 3)
        << "the company logo, once";

    const QString texto = reporttest::pdfText(path);
    std::vector<QString> presentes = {
        QStringLiteral("Tabela de Preços Originação"),
        QStringLiteral("Empresa: 1 - Frigorífico Vale do Araguaia Ltda"),
        QStringLiteral("Código: 1"),
        QStringLiteral("Descrição: Tabela 1"),
        "Vigência: " + dia(-5) + " à " + dia(5),
        QStringLiteral("DORVALIS Software"),
        QStringLiteral("Usuário: COMPRADOR"),
        QStringLiteral("Pag.: 1"),
    };
    presentes.insert(presentes.end(), c.presentes.begin(), c.presentes.end());
    for (const QString& esperado : presentes)
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    for (const QString& ausente : c.ausentes)
        EXPECT_FALSE(texto.contains(ausente)) << ausente.toStdString() << "\n" << texto.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Emissão: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"))
                    .match(texto)
                    .hasMatch())
        << texto.toStdString();
}

// tabela stores all five band prices, 300 to 312 in steps of 3, whatever the band count, so a
// missing price shows that the layout left it out. With 3 bands the limits are 15, 30 and 9999,
// which print as "Até 15 dias", "Até 30 dias" and "Acima de 30 dias".
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(
        LayoutCase{"BasePrices",
                   0,
                   {QStringLiteral("Espécie Unidade Preço Base Tolerância"),
                    QStringLiteral("1 Boi Gordo @ R$300,00 R$5,00"),
                    QStringLiteral("2 Vaca Gorda @ R$300,00 R$5,00")},
                   {QStringLiteral("dias"), QStringLiteral("R$303,00")}},
        // The bands the grid shows, under its captions; band 4
        // and 5 prices stay out.
        LayoutCase{"ThreeBands",
                   3,
                   {QStringLiteral("Espécie Unidade Até 15 dias Até 30 dias Acima de 30 dias Tolerância"),
                    QStringLiteral("1 Boi Gordo @ R$300,00 R$303,00 R$306,00 R$5,00"),
                    QStringLiteral("2 Vaca Gorda @ R$300,00 R$303,00 R$306,00 R$5,00")},
                   {QStringLiteral("Preço Base"), QStringLiteral("R$309,00")}},
        LayoutCase{"FiveBands",
                   5,
                   {QStringLiteral("Até 15 dias Até 30 dias Até 45 dias Até 60 dias Acima de 60 dias "
                                   "Tolerância"),
                    QStringLiteral("1 Boi Gordo @ R$300,00 R$303,00 R$306,00 R$309,00 R$312,00 R$5,00")},
                   {QStringLiteral("Preço Base")}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PrecoOriginacaoPdfTest, TheLogoIsReadOnceForTheDialogWhicheverLayoutPrints) {
    logotipo();
    tabela({.id = 1, .inicio = -5, .fim = 5, .faixas = 2});
    abreLista(1);
    noDetalhe([&] {
        detalhe().b_FecharClick();
        // Another logo meanwhile: the dialog keeps the one it read.
        sql("UPDATE vorta_fis.empresa SET logotipo = NULL");
        // By now no company has a logo, so another read would leave the pictures empty. The three
        // calls leave two attachments, so not every call stores one.
        detalhe().b_FecharClick();
        detalhe().b_FecharClick();
    });
    EXPECT_EQ(erros(), 0) << erro().toStdString();
    EXPECT_EQ(anexos(1), "2");
    EXPECT_EQ(detalhe().ppImageLogo->tag, 1);
    EXPECT_FALSE(detalhe().ppImageLogoPrazo->picture.isNull());
    EXPECT_EQ(detalhe().ppImageLogoPrazo->picture, detalhe().ppImageLogo->picture);
}

TEST_F(PrecoOriginacaoPdfTest, ACompanyWithoutALogoGetsAPdfWithoutOne) {
    tabela({.id = 1, .inicio = -5, .fim = 5});
    const QString path = fecha(1);
    // Only the two heading lines of pdfimages, so no image at all.
    EXPECT_EQ(roda(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).count(QLatin1Char('\n')), 2);
    EXPECT_TRUE(reporttest::pdfText(path).contains(QStringLiteral("1 Boi Gordo @ R$300,00 R$5,00")));
}

} // namespace
