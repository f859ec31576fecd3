/*
 * Lays a workstation's stored reader parameters over the port settings in force and supplies the
 * message for a failed setup. The work is done on a copy, so an exception leaves the caller's
 * settings as they were. Numbers arrive as loose values and are used only when they are whole and
 * within the accepted set.
 */
#include "LeitorCodBar.h"

#include "platform/db/Error.h"

#include <optional>

namespace {

// The row's number when it is a whole number; nullopt for anything else.
std::optional<std::int64_t> inteiro(const db::Value& v) {
    // 9600 passes, while 9600.5 differs from its integer form and is treated as absent.
    if (v.isNull())
        return std::nullopt;
    try {
        const db::Decimal d = v.asDecimal();
        if (d != db::Decimal(d.toInt64()))
            return std::nullopt;
        return d.toInt64();
    } catch (const db::ConversionError&) {
        return std::nullopt;
    }
}

} // namespace

serial::Settings ConfiguracaoLeitor(const serial::Settings& atual, const ParametroLeitor& p) {
    serial::Settings s = atual;
    // Called for its exception alone: an unusable port name stops here, before it is stored.
    serial::devicePath(p.porta_leitor);
    s.portName = p.porta_leitor;

    if (const auto taxa = inteiro(p.bits_segundos_leitor)) {
        // A rate outside this list leaves the current one in place.
        for (const std::int64_t t : {2400, 4800, 9600, 14400, 19200, 38400})
            if (*taxa == t)
                s.baudRate = static_cast<int>(t);
    }
    if (const auto bits = inteiro(p.bits_dados_leitor); bits && *bits >= 5 && *bits <= 8)
        s.dataBits = static_cast<int>(*bits);

    // Unlike the rate and data bits, stop bits do not fall back to the current setting: anything
    // other than 1 or 1.5 means two.
    db::Decimal parada;
    try {
        parada = p.Bits_Parada_leitor.asDecimal();
    } catch (const db::ConversionError&) {
        // Not a number: neither 1 nor 1.5, so two.
        parada = db::Decimal(2);
    }
    if (parada == db::Decimal(1))
        s.stopBits = serial::StopBits::One;
    else if (parada == db::Decimal::parse(u"1.5"))
        throw serial::Error("one and a half stop bits are not available on this system");
    else
        s.stopBits = serial::StopBits::Two;

    // Names must match exactly, accents included. Any other text, even an empty one, selects Space
    // parity instead of keeping the current one.
    const QString paridade = p.Paridade_leitor;
    if (paridade == u"Nenhum")
        s.parity = serial::Parity::None;
    else if (paridade == u"Par")
        s.parity = serial::Parity::Even;
    else if (paridade == u"Ímpar")
        s.parity = serial::Parity::Odd;
    else if (paridade == u"Marca")
        s.parity = serial::Parity::Mark;
    else
        s.parity = serial::Parity::Space;

    const QString fluxo = p.Controle_Fluxo_leitor;
    if (fluxo == u"Nenhum")
        s.flowControl = serial::FlowControl::None;
    else if (fluxo == u"Hardware")
        s.flowControl = serial::FlowControl::Hardware;
    else if (fluxo == u"Software")
        s.flowControl = serial::FlowControl::Software;
    return s;
}

QString MensagemFalhaLeitor() {
    return QStringLiteral(
        "Problemas ao abrir conexão com o leitor de CodBar!\nVerifique as suas configurações no "
        "cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");
}
