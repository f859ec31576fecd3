#include "CamposRomaneio.h"

namespace slaughter {

namespace {

QString abreviado(const QString& palavra, int largura) {
    if (palavra.size() <= largura)
        return palavra;
    if (largura < 2)
        return palavra.left(largura);
    return palavra.left(largura - 1) + QLatin1Char('.');
}

} // namespace

QString cabeTexto(const QString& texto, int largura) {
    const QString t = texto.simplified();
    if (t.size() <= largura)
        return t;
    if (largura <= 0)
        return {};
    const QStringList palavras = t.split(QLatin1Char(' '));
    QString resultado;
    for (const QString& p : palavras) {
        const int ocupado = resultado.isEmpty() ? 0 : static_cast<int>(resultado.size()) + 1;
        if (ocupado + p.size() <= largura) {
            resultado += (resultado.isEmpty() ? QString() : QStringLiteral(" ")) + p;
            continue;
        }
        // The word that does not fit, abbreviated in what is left: two
        // letters and the point at least; a number is never abbreviated.
        const int resta = largura - ocupado;
        if (resultado.isEmpty())
            return abreviado(p, largura);
        if (resta >= 3 && p.front().isLetter())
            resultado += QLatin1Char(' ') + abreviado(p, resta);
        break;
    }
    return resultado;
}

QStringList quebraTexto(const QString& texto, int largura, int linhas) {
    QStringList resultado;
    QString resto = texto.simplified();
    while (!resto.isEmpty() && static_cast<int>(resultado.size()) < linhas) {
        if (static_cast<int>(resultado.size()) == linhas - 1 || resto.size() <= largura) {
            resultado << cabeTexto(resto, largura);
            break;
        }
        // The longest run of whole words that fits; a word longer than the
        // line is broken where the line ends.
        qsizetype corte = resto.lastIndexOf(QLatin1Char(' '), largura);
        if (corte <= 0) {
            resultado << resto.left(largura);
            resto = resto.mid(largura).trimmed();
            continue;
        }
        resultado << resto.left(corte);
        resto = resto.mid(corte + 1).trimmed();
    }
    return resultado;
}

} // namespace slaughter
