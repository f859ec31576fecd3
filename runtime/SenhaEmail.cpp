/*
 * Seals and opens a remembered mail password with a key read from the mail settings at each call,
 * so a changed key applies from the next call on.
 */
#include "SenhaEmail.h"

#include "Settings.h"
#include "platform/net/Secret.h"

#include <optional>
#include <stdexcept>

const char* const ChaveSenhaEmail = "password_key da seção [mail] do vorta.conf (VORTA_MAIL_PASSWORD_KEY)";

namespace {

// Blanks around the configured key do not count.
std::optional<std::string> chave() {
    return net::secretKeyFromBase64(runtime::mailSettings().passwordKey.trimmed().toStdString());
}

} // namespace

bool ChaveSenhaEmailConfigurada() {
    return chave().has_value();
}

QString Encrypt(const QString& senha) {
    const auto k = chave();
    if (!k)
        throw std::runtime_error(std::string("A senha não pode ser lembrada sem a chave ") + ChaveSenhaEmail +
                                 ".");
    return QString::fromStdString(net::sealSecret(senha.toStdString(), *k));
}

QString Decrypt(const QString& guardada) {
    const auto k = chave();
    // Unlike Encrypt, a missing key is no error here: the caller gets an empty password.
    if (!k || guardada.isEmpty())
        return {};
    const auto aberta = net::openSecret(guardada.toStdString(), *k);
    return aberta ? QString::fromStdString(*aberta) : QString();
}
