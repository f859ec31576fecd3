/*
 * Validates slip codes, cuts a code into column values and converts collection codes to and from
 * typeable-line blocks. Each check returns its message as text, and an empty text means the code
 * passed. Lengths and digits are tested before any check digit, so later steps can index positions
 * freely. On the collection side, the third digit picks the modulus used for the general digit and
 * for the block digits. Nothing is kept between calls.
 */
#include "CodigoBarras.h"

#include "runtime/Rotinas.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Accepts ASCII digits alone, not the other Unicode digits. An empty text passes, so callers test
// the length or emptiness as well.
bool soDigitos(const QString& texto) {
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A whole number of cents as an amount: "0000012345" is 123.45.
db::Decimal centavos(const QString& digitos) {
    // Padding to three characters leaves a digit before the point: "5" becomes "005" and then
    // "0.05".
    QString t = digitos.rightJustified(3, u'0');
    t.insert(t.size() - 2, u'.');
    return db::Decimal::parse(t);
}

bool numerico(db::DataType tipo) {
    return tipo == db::DataType::Integer || tipo == db::DataType::Decimal || tipo == db::DataType::Float;
}

const QString QuantidadeCodigo =
    QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");

} // namespace

// Any layout other than 1 is checked as a bar code. Length and digits come first, so the
// check-digit routines receive only complete numeric texts.
QString VerificaCodigoBoleto(const QString& texto, int leiaute) {
    if (leiaute == 1) {
        if (texto.size() != 47 || !soDigitos(texto))
            return QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
        if (!ValidaLinhaDigitavel(texto))
            return QStringLiteral(
                "Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!");
        return {};
    }
    if (texto.size() != 44 || !soDigitos(texto))
        return QuantidadeCodigo;
    if (!ValidaCodigoBarras(texto))
        return QStringLiteral(
            "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!");
    return {};
}

// Ignores case and outer blanks, so a map row cannot get round the list by its spelling.
bool CampoBoletoRecusado(const QString& nomeCampo) {
    static const QStringList recusados = {QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"),
                                          QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("VALOR"),
                                          QStringLiteral("CODIGO_BANCO_MODALIDADE"),
                                          QStringLiteral("MODALIDADE_PAGAMENTO")};
    return recusados.contains(nomeCampo.trimmed(), Qt::CaseInsensitive);
}

// Works in three passes: the length the map needs, the joined text of each column, then the
// conversions. Any refusal returns with valores still empty, so a caller never gets part of a row.
// An empty map gives neither values nor an error.
CorteCodigoBoleto CortaCodigoBoleto(const std::vector<FatiaCodigoBoleto>& mapa, const QString& texto,
                                    const TipoCampoBoleto& tipoCampo) {
    CorteCodigoBoleto corte;
    if (mapa.empty())
        return corte;

    // A position below 1 reads from the first character, as the map's
    // editor has always let it be typed.
    int maxima = 0;
    // Finds the last position any row reads: a row at 20 with size 25 ends at 20 + 25 - 1 = 44, so
    // a code of 43 characters is refused.
    for (const FatiaCodigoBoleto& f : mapa)
        maxima = std::max(maxima, std::max(f.posicao, 1) + f.tamanho - 1);
    if (texto.size() < maxima) {
        corte.erro =
            QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                           "parametrização desse banco!\nExistem campos parametrizados que vão até a "
                           "posição %1 e o código de barras informado possui apenas %2 posições.")
                .arg(maxima)
                .arg(texto.size());
        return corte;
    }

    // The raw text of every column first, in map order.
    std::vector<QString> ordem;
    // The map sorts by name, so ordem keeps the order in which columns first appear.
    std::map<QString, QString> textos;
    for (const FatiaCodigoBoleto& f : mapa) {
        const QString nome = f.nomeCampo.trimmed().toUpper();
        // Refusing columns without a type here is what lets the conversion pass dereference
        // tipoCampo's answer.
        if (nome.isEmpty() || CampoBoletoRecusado(nome) || !tipoCampo(nome)) {
            corte.erro =
                QStringLiteral("Nome de Campo Inválido!\nO campo \"%1\" da parametrização do banco não "
                               "pode receber partes do código de barras.")
                    .arg(f.nomeCampo.trimmed());
            return corte;
        }
        if (!textos.contains(nome))
            ordem.push_back(nome);
        // Positions count from 1 and mid from 0. Rows of the same column append in map order, so
        // pieces "12" and "34" become "1234".
        textos[nome] += texto.mid(std::max(f.posicao, 1) - 1, std::max(f.tamanho, 0));
    }

    // Then every conversion, before anything is given back.
    std::vector<ValorCampoBoleto> valores;
    for (const QString& nome : ordem) {
        const QString& t = textos[nome];
        const db::DataType tipo = *tipoCampo(nome);
        db::Value valor;
        if (t.isEmpty()) {
            // An empty text is null, in every column.
        } else if (numerico(tipo) || nome == u"VALOR_DOCUMENTO") {
            // The size limit keeps a long joined text from reaching the decimal parser.
            // VALOR_DOCUMENTO takes this path whatever its column type, since it is read as cents.
            if (!soDigitos(t) || t.size() > db::Decimal::MaxDigits) {
                corte.erro =
                    QStringLiteral("Atenção! O campo \"%1\" recebe um número e o código de barras traz "
                                   "\"%2\" nas posições parametrizadas.")
                        .arg(nome, t);
                return corte;
            }
            valor = nome == u"VALOR_DOCUMENTO" ? centavos(t) : db::Decimal::parse(t);
        } else if (tipo == db::DataType::DateTime) {
            const QDateTime data = db::parseDateTime(t);
            if (!data.isValid()) {
                corte.erro =
                    QStringLiteral("Atenção! O campo \"%1\" recebe uma data e o código de barras traz "
                                   "\"%2\" nas posições parametrizadas.")
                        .arg(nome, t);
                return corte;
            }
            valor = data;
        } else {
            valor = t;
        }
        valores.push_back({nome, valor});
    }
    // Reached only when every column converted.
    corte.valores = std::move(valores);
    return corte;
}

// A code shorter than three characters has no identifier and falls to modulus 11.
int ModuloArrecadacao(const QString& codigo) {
    const QChar identificador = codigo.size() >= 3 ? codigo[2] : QChar();
    return identificador == u'6' || identificador == u'7' ? 10 : 11;
}

// Gives nullopt for a malformed code, for eight digits that form no calendar date, and for a date
// before emission. A due date equal to the emission date is accepted.
std::optional<QDate> VencimentoCodBar(const QString& codigo, const QDate& emissao) {
    if (codigo.size() != 44 || !soDigitos(codigo))
        return std::nullopt;
    // The free field starts at 20, or at 24 for segment 6, whose 16 to 23
    // hold the payee's CNPJ root.
    const qsizetype inicio = codigo[1] == u'6' ? 23 : 19;
    const QDate data = QDate::fromString(codigo.mid(inicio, 8), QStringLiteral("yyyyMMdd"));
    if (!data.isValid() || (emissao.isValid() && emissao > data))
        return std::nullopt;
    return data;
}

bool VerificaVencimentoCodBar(const QString& codigo, const QDate& emissao) {
    return VencimentoCodBar(codigo, emissao).has_value();
}

// The record is cleared first, so a refused code leaves it empty rather than holding the previous
// reading.
QString DecodificaCodBarArrecadacao(const QString& codigo, const QDate& emissao, TCodBarFEBRABAN& resultado) {
    resultado = TCodBarFEBRABAN();
    if (codigo.size() != 44 || !soDigitos(codigo))
        return QuantidadeCodigo;
    const int modulo = ModuloArrecadacao(codigo);
    // The fourth digit is the general check digit. It is computed over the other 43, so it has to
    // be cut out before the calculation.
    if (DigitoVerificador(codigo.left(3) + codigo.mid(4), modulo) != codigo[3].digitValue())
        return QStringLiteral("Atenção! Dígito Verificador não confere!");

    resultado.codigoBarra = codigo;
    QString* blocos[] = {&resultado.linhaDigitavelBloco1, &resultado.linhaDigitavelBloco2,
                         &resultado.linhaDigitavelBloco3, &resultado.linhaDigitavelBloco4};
    // Four runs of 11 digits cover the 44. Each gains its own check digit under the same modulus,
    // giving blocks of 12 and a line of 48.
    for (int i = 0; i < 4; ++i) {
        const QString bloco = codigo.mid(i * 11, 11);
        *blocos[i] = bloco + QString::number(DigitoVerificador(bloco, modulo));
    }
    // Positions 5 to 15 hold the amount in cents: "00000012345" gives 123.45.
    resultado.Valor = centavos(codigo.mid(4, 11));
    // A code without an acceptable date is still decoded; DataVencimento just stays null.
    if (const std::optional<QDate> data = VencimentoCodBar(codigo, emissao))
        resultado.DataVencimento = *data;
    return {};
}

// The value identifier sits in block 1, so the modulus for any block comes from there and block 1
// must be complete first. Only a wrong check digit sets erro; the other two failures stay
// warnings.
ChecagemBloco VerificaBlocoArrecadacao(const QString& bloco, const QString& bloco1) {
    ChecagemBloco c;
    if (bloco.size() != 12 || !soDigitos(bloco)) {
        c.falha = ChecagemBloco::Falha::Tamanho;
        c.mensagem = QStringLiteral(
            "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.");
        return c;
    }
    if (bloco1.size() < 12) {
        c.falha = ChecagemBloco::Falha::Bloco1;
        c.mensagem =
            QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. "
                           "Por favor verifique.");
        return c;
    }
    if (DigitoVerificador(bloco.left(11), ModuloArrecadacao(bloco1)) != bloco[11].digitValue()) {
        c.falha = ChecagemBloco::Falha::Digito;
        c.mensagem = QStringLiteral("Atenção! Dígito Verificardo não confere!");
        c.erro = true;
    }
    return c;
}

// Drops the twelfth character of each block, its check digit, to rebuild the 4 x 11 digits. Only
// lengths are tested here, not the digits themselves.
QString CodigoDosBlocos(const QString& b1, const QString& b2, const QString& b3, const QString& b4) {
    for (const QString* b : {&b1, &b2, &b3, &b4})
        if (b->size() != 12)
            return {};
    return b1.left(11) + b2.left(11) + b3.left(11) + b4.left(11);
}
