#pragma once

#include <QString>

// The mail password a user asks to remember, kept in the company row in its
// sealed form under the deployment key ([mail] password_key of vorta.conf).

// The setting's name as a user is told it.
extern const char* const ChaveSenhaEmail;

// Whether a valid key is configured.
bool ChaveSenhaEmailConfigurada();
// The stored form of the password; throws std::runtime_error naming the
// setting when no valid key is configured.
QString Encrypt(const QString& senha);
// The password back; empty when nothing readable is stored: no key, another
// key, an altered value or one of an older form.
QString Decrypt(const QString& guardada);
