/*
 * Turns a database error into a Portuguese sentence for the user and, separately, into a technical
 * text. mensagemServidor chooses the sentence by SQLSTATE, and the helpers draw the field, the
 * quoted value or the limit out of the error to fill it in. They match the server's English
 * wording; where a pattern does not match they return an empty string and the sentence is merely
 * less specific. A state without a sentence gives nullopt, so callers need a fallback of their
 * own.
 */
#include "MensagemServidor.h"

#include <QRegularExpression>
#include <QStringList>

namespace runtime {

namespace {

// Tries the sources from the most readable to the least: the caption, the column name, the key in
// the detail, then the constraint's name. An empty result makes the callers use their wording
// without a field.
QString campoDe(const db::Error& e) {
    if (!e.fieldCaption().empty())
        return QString::fromStdString(e.fieldCaption());
    if (!e.names().column.empty())
        return QString::fromStdString(e.names().column);
    // A key the server names only in its detail: "Key (codigo)=(7) ...".
    static const QRegularExpression key(QStringLiteral("^Key \\(([^)]*)\\)="));
    // A key of several columns comes back as the server lists them: "Key (a, b)=(1, 2)" gives "a,
    // b".
    if (const auto m = key.match(QString::fromStdString(e.detail())); m.hasMatch())
        return m.captured(1);
    // A check named the server's way, "<table>_<column>_check".
    const QString constraint = QString::fromStdString(e.names().constraint);
    const QString prefix = QString::fromStdString(e.names().table) + QLatin1Char('_');
    // For table "pedido", "pedido_valor_check" has 18 characters; less the prefix of 7 and the
    // suffix of 6, the 5 of "valor" remain. The size test turns away "pedido_check", whose single
    // underscore satisfies both prefix and suffix though it names no column: 12 is not above 13.
    if (!e.names().table.empty() && constraint.startsWith(prefix) && constraint.endsWith(u"_check") &&
        constraint.size() > prefix.size() + 6)
        return constraint.mid(prefix.size(), constraint.size() - prefix.size() - 6);
    return {};
}

// " no campo "X"" when the field is known.
QString noCampo(const QString& campo) {
    // The leading space belongs to the result, so the sentences put %1 directly after a word and
    // leave no gap when the field is unknown.
    return campo.isEmpty() ? QString() : QStringLiteral(" no campo \"%1\"").arg(campo);
}

// The value the server quotes at the end of its message (what was typed),
// at most its first 40 characters.
QString valorCitado(const db::Error& e) {
    // The match runs from the first colon and quote to the last quote, so quotes inside the typed
    // value are kept.
    static const QRegularExpression quoted(QStringLiteral(": \"(.*)\"$"));
    const auto m = quoted.match(QString::fromStdString(e.what()));
    if (!m.hasMatch())
        return {};
    const QString v = m.captured(1);
    return QStringLiteral(": \"%1\"").arg(v.size() > 40 ? v.left(40) + QStringLiteral("…") : v);
}

QString limiteNumerico(const db::Error& e) {
    static const QRegularExpression field(QStringLiteral("precision (\\d+), scale (\\d+)"));
    const auto m = field.match(QString::fromStdString(e.detail()));
    if (!m.hasMatch())
        return {};
    const int precisao = m.captured(1).toInt();
    const int escala = m.captured(2).toInt();
    const auto digitos = [](int n) {
        return QString::number(n) +
               (n == 1 ? QStringLiteral(" dígito inteiro") : QStringLiteral(" dígitos inteiros"));
    };
    const auto decimais = [](int n) {
        return QString::number(n) + (n == 1 ? QStringLiteral(" decimal") : QStringLiteral(" decimais"));
    };
    // Precision counts all digits, so the integer part is the difference: precision 10, scale 2
    // gives " Limite: 8 dígitos inteiros e 2 decimais.", and precision 5, scale 0 gives " Limite:
    // 5 dígitos inteiros."
    return escala > 0 ? QStringLiteral(" Limite: %1 e %2.").arg(digitos(precisao - escala), decimais(escala))
                      : QStringLiteral(" Limite: %1.").arg(digitos(precisao));
}

QString limiteTexto(const db::Error& e) {
    // Reads the length at the end of the type name: a message ending in "character varying(30)"
    // gives " (máximo de 30 caracteres)".
    static const QRegularExpression type(QStringLiteral("\\((\\d+)\\)$"));
    const auto m = type.match(QString::fromStdString(e.what()));
    return m.hasMatch() ? QStringLiteral(" (máximo de %1 caracteres)").arg(m.captured(1)) : QString();
}

} // namespace

std::optional<QString> mensagemServidor(const db::Error& e) {
    const std::string& state = e.sqlState();
    const QString campo = campoDe(e);
    const QString noCampoX = noCampo(campo);
    if (state == "22003")
        return (campo.isEmpty()
                    ? QStringLiteral("Valor numérico fora do limite permitido para o campo.")
                    : QStringLiteral("Valor numérico fora do limite permitido para o campo \"%1\".")
                          .arg(campo)) +
               limiteNumerico(e);
    if (state == "22001")
        return campo.isEmpty()
                   ? QStringLiteral("Texto maior que o tamanho permitido para o campo%1.").arg(limiteTexto(e))
                   : QStringLiteral("Texto maior que o tamanho permitido para o campo \"%1\"%2.")
                         .arg(campo, limiteTexto(e));
    if (state == "23502")
        return campo.isEmpty() ? QStringLiteral("Campo obrigatório não informado.")
                               : QStringLiteral("Campo obrigatório não informado: %1.").arg(campo);
    if (state == "23503") {
        // One state covers both directions of a foreign key. The message starts this way when the
        // row is still referred to elsewhere; otherwise the row being saved refers to a code that
        // does not exist.
        if (std::string_view(e.what()).starts_with("update or delete"))
            return QStringLiteral(
                "Este registro não pode ser alterado ou excluído porque é usado em outros cadastros.");
        return QStringLiteral("Código informado%1 não está cadastrado.").arg(noCampoX);
    }
    if (state == "23505")
        return campo.isEmpty()
                   ? QStringLiteral("Registro já cadastrado: já existe um registro com estes dados.")
                   : QStringLiteral("Registro já cadastrado: já existe um registro com este valor%1.")
                         .arg(noCampoX);
    // Takes the rest of class 23, so it must stay below the states of that class with a sentence
    // of their own.
    if (state == "23514" || state.starts_with("23"))
        return QStringLiteral("Valor inválido%1: os dados informados não atendem às regras do cadastro.")
            .arg(noCampoX);
    // Both texts go into a single arg call, so a "%1" typed by the user is shown as it is and not
    // filled in.
    if (state == "22007" || state == "22008")
        return QStringLiteral("Data inválida%1%2.").arg(noCampoX, valorCitado(e));
    if (state == "22P02")
        return QStringLiteral("Valor em formato inválido%1%2.").arg(noCampoX, valorCitado(e));
    if (state == "22012")
        return QStringLiteral("Divisão por zero.");
    // The catch-all of class 22, after its specific states for the same reason as above.
    if (state.starts_with("22"))
        return QStringLiteral("Valor inválido%1: o banco de dados não aceita o valor informado.")
            .arg(noCampoX);
    // Serialization failure and deadlock: the server gave up this transaction in favour of
    // another, so the same operation can succeed when repeated.
    if (state == "40001" || state == "40P01")
        return QStringLiteral("Registro em uso por outro usuário. Tente novamente.");
    if (state == "55P03")
        return QStringLiteral("Outro usuário está alterando este registro. Aguarde um instante e tente "
                              "novamente.");
    if (state == "57014")
        return QStringLiteral(
            "Operação cancelada: o banco de dados interrompeu o comando antes do fim. Tente "
            "novamente.");
    if (state == "42501")
        return QStringLiteral("Usuário sem permissão para esta operação.");
    return std::nullopt;
}

// Puts the state and message on the first line, then the detail and the statement when there are
// any. An error without a state shows its message alone, with no stray colon before it.
QString mensagemTecnica(const db::Error& e) {
    QStringList linhas{QString::fromStdString(e.sqlState()).isEmpty()
                           ? QString::fromUtf8(e.what())
                           : QStringLiteral("%1: %2").arg(QString::fromStdString(e.sqlState()),
                                                          QString::fromUtf8(e.what()))};
    if (!e.detail().empty())
        linhas << QString::fromStdString(e.detail());
    if (!e.statement().empty())
        linhas << QString::fromStdString(e.statement());
    return linhas.join(QLatin1Char('\n'));
}

} // namespace runtime
