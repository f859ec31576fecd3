#pragma once

#include <QString>

namespace runtime {

// Deployment settings: what the original built into the code. Read from
// "vorta.conf" beside the library (else beside the host program), section
// [database]; each can be overridden by an environment variable (in brackets).
//   server_name    (VORTA_SERVER_NAME)    where the data module's own connection goes:
//                                          libpq keywords "host=... port=... dbname=..."
//   user_name      (VORTA_USER_NAME)      its user
//   password       (VORTA_PASSWORD)       its password; leave it empty to use ~/.pgpass
//   role_password  (VORTA_ROLE_PASSWORD)  the application role's password; the server
//                                          grants the role by membership, so it never
//                                          goes into a statement
struct Settings {
    QString serverName;
    QString userName;
    QString password;
    QString rolePassword;
};

// Read once per library, on first use.
const Settings& settings();
// The file the settings come from, or empty when there is none.
QString settingsFile();

} // namespace runtime
