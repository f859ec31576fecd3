#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    const auto falha = [&](const QString& motivo) {
        return std::runtime_error("Não foi possível gravar o arquivo " + path.toStdString() + ": " +
                                  motivo.toStdString());
    };
    const QFileInfo destino(path);
    QTemporaryFile temporario(destino.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(destino.fileName())));
    if (!temporario.open())
        throw falha(temporario.errorString());
    // QTemporaryFile is private to its owner; the file keeps the mode the
    // previous one had, or the one a new file gets.
    mode_t modo = 0;
    if (struct stat anterior{}; ::stat(QFile::encodeName(path).constData(), &anterior) == 0) {
        modo = anterior.st_mode & 07777;
    } else {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        modo = 0666 & ~mascara;
    }
    // Qt's own flush errors are checked here, and fsync catches the ones a
    // file system reports only when the data reach the disk.
    if (temporario.write(bytes) != bytes.size() || !temporario.flush())
        throw falha(temporario.errorString());
    if (::fchmod(temporario.handle(), modo) != 0 || ::fsync(temporario.handle()) != 0)
        throw falha(QString::fromLocal8Bit(std::strerror(errno)));
    temporario.close();
    if (temporario.error() != QFileDevice::NoError)
        throw falha(temporario.errorString());
    if (std::rename(QFile::encodeName(temporario.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        throw falha(QString::fromLocal8Bit(std::strerror(errno)));
    temporario.setAutoRemove(false);
}

} // namespace ui
