/*
 * Runs three export writers (PDF, workbook and plain text) against a folder that takes no new
 * files and against a file size limit of zero, then checks what is left on disk. The writers sit
 * in one table behind a common signature; the table is crossed with the two failures and the
 * parameterised test runs each of the six pairs. The failures are real states of the folder or the
 * process, so they are undone before the results are checked. A last test runs the same writers
 * unhindered, so a writer that never works cannot pass as one that fails well.
 */
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/xlsx/Workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace {

// Each export writes its file or fails; a failure must leave the previous file
// as it was and no part of the new one behind.
struct Exportacao {
    const char* name;
    const char* arquivo;
    // Writes the export; false (or an exception) when it failed.
    std::function<bool(const QString& path)> grava;
};

// True only means that writePdf came back without throwing; a failure reaches the test as an
// exception.
bool pdf(const QString& path) {
    report::Report r;
    r.titleBand().height = 20;
    r.titleBand().add<report::Label>("Titulo", QRectF(0, 0, 150, 8))->caption =
        QStringLiteral("Listagem de Títulos a Pagar");
    report::writePdf(r.generate(), path);
    return true;
}

bool planilha(const QString& path) {
    xlsx::Workbook w(path);
    xlsx::Worksheet& folha = w.addWorksheet(QStringLiteral("Relatório"));
    for (int linha = 0; linha < 200; ++linha)
        folha.writeText(linha, 0, QStringLiteral("Boiadeira %1").arg(linha));
    w.save();
    return true;
}

// Unlike the two writers above, this one hands on a result, so a failure can show as false without
// any message. Lines and columns are counted from 1 here, and the 60 lines stay within the 66 set
// for the page.
bool texto(const QString& path) {
    textprint::TextPrinter p;
    p.lineCount = 66;
    p.columnCount = 80;
    p.open();
    for (int linha = 1; linha <= 60; ++linha)
        p.write(linha, 1, QStringLiteral("ROMANEIO DE ABATE - LINHA %1").arg(linha));
    return p.saveText(path);
}

enum class Falha { SomenteLeitura, Cheia };

struct Caso {
    Exportacao exportacao;
    Falha falha;
};

// Also supplies the test's name, so it may hold only letters, digits and underscores: the pdf
// entry with Cheia gives "pdf_cheia".
std::ostream& operator<<(std::ostream& o, const Caso& c) {
    return o << c.exportacao.name << (c.falha == Falha::Cheia ? "_cheia" : "_somente_leitura");
}

// The folder cannot take new files: by its mode for an ordinary user, by the
// immutable attribute for root, whom modes do not stop.
bool travaPasta(const QString& pasta, bool trava) {
    // Without write permission no entry can be added, renamed or removed, yet a file already
    // inside can still be opened and overwritten. A writer that wrote straight over the old file
    // would therefore be caught by the content check.
    if (geteuid() != 0)
        return QFile::setPermissions(pasta, trava ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                  : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Only the immutable bit changes; the folder's other attributes were read first and are
        // written back as they were.
        flags = trava ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// A full disk, as the process meets it: every write beyond the limit fails
// with EFBIG instead of ending the process.
class DiscoCheio {
public:
    DiscoCheio() {
        // Must come before the limit is lowered: the default action of SIGXFSZ ends the process.
        anterior_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &limite_);
        rlimit cheio = limite_;
        // Only the soft limit drops, so an ordinary process may raise it again. At 0 even the
        // first byte fails, while an empty file can still be created, which is how a leftover
        // temporary file could appear.
        cheio.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &cheio);
    }
    ~DiscoCheio() {
        // The limit goes back before the signal handler, so the low limit is never in force with
        // the default action.
        setrlimit(RLIMIT_FSIZE, &limite_);
        std::signal(SIGXFSZ, anterior_);
    }

private:
    rlimit limite_{};
    void (*anterior_)(int) = nullptr;
};

class ExportacaoFalhaTest : public ::testing::TestWithParam<Caso> {};

TEST_P(ExportacaoFalhaTest, FailsClearlyKeepsThePreviousFileAndLeavesNoTemporaryFile) {
    const Caso& c = GetParam();
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QString::fromLatin1(c.exportacao.arquivo));
    {
        // Yesterday's file has to be written before either failure is set up.
        QFile anterior(caminho);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("exportação de ontem");
    }
    bool gravou = false;
    QString erro;
    // Brings both ways of failing together: after an exception gravou keeps its false and erro
    // holds the text.
    const auto exporta = [&] {
        try {
            gravou = c.exportacao.grava(caminho);
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    };
    if (c.falha == Falha::Cheia) {
        // The limit covers the whole process, so it lasts only for this block and is lifted before
        // the checks.
        DiscoCheio cheio;
        exporta();
    } else {
        ASSERT_TRUE(travaPasta(pasta.path(), true));
        // Setting the lock may succeed without stopping this process, so a probe file tries it. If
        // the probe opens, it is removed and the folder unlocked before the skip, so that the
        // temporary folder can be deleted.
        QFile sonda(pasta.filePath(QStringLiteral("sonda")));
        if (sonda.open(QIODevice::WriteOnly)) {
            sonda.remove();
            travaPasta(pasta.path(), false);
            GTEST_SKIP() << "this file system lets the process write into a locked folder";
        }
        exporta();
        EXPECT_TRUE(travaPasta(pasta.path(), false));
    }
    EXPECT_FALSE(gravou);
    if (!erro.isEmpty()) {
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + caminho))
            << erro.toStdString();
    }
    QFile anterior(caminho);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(anterior.readAll()), QStringLiteral("exportação de ontem"));
    // Hidden entries are listed too, so a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QString::fromLatin1(c.exportacao.arquivo)});
}

const Exportacao Exportacoes[] = {
    {"pdf", "relatorio.pdf", pdf},
    {"xlsx", "relatorio.xlsx", planilha},
    {"texto", "ROMANEIO.txt", texto},
};

std::vector<Caso> casos() {
    std::vector<Caso> v;
    for (const Exportacao& e : Exportacoes)
        for (Falha f : {Falha::SomenteLeitura, Falha::Cheia})
            v.push_back({e, f});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Exportacoes, ExportacaoFalhaTest, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& p) {
                             std::ostringstream o;
                             o << p.param;
                             return o.str();
                         });

// The same writers succeed where they can write, replacing the previous file.
TEST(ExportacaoTest, AWritableFolderGetsTheNewFileInPlaceOfThePreviousOne) {
    for (const Exportacao& e : Exportacoes) {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QString::fromLatin1(e.arquivo));
        {
            QFile anterior(caminho);
            ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
            anterior.write("exportação de ontem");
        }
        EXPECT_TRUE(e.grava(caminho)) << e.name;
        QFile novo(caminho);
        ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
        // The old text is only about 20 bytes long, so a size above 100 shows that the file was
        // replaced.
        EXPECT_GT(novo.size(), 100) << e.name;
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                  1)
            << e.name;
    }
}

} // namespace
