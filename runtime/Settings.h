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
//   lock_timeout_ms (VORTA_LOCK_TIMEOUT_MS) how long a statement waits for a row another
//                                          user holds before it fails, in the host's
//                                          session too; default 5000. Read at each
//                                          hand-over (lockTimeoutMs)
//
// Section [soap]: the namespaces the registered SOAP services publish. The
// defaults are the usual ones of those services; a deployment may change them.
//   namespace_root     (VORTA_SOAP_NAMESPACE_ROOT)     prefix of every data-contract namespace
//   target_namespace   (VORTA_SOAP_TARGET_NAMESPACE)   the services' default target namespace
//   arrays_namespace   (VORTA_SOAP_ARRAYS_NAMESPACE)   sequences of simple items
//   message_namespace  (VORTA_SOAP_MESSAGE_NAMESPACE)  the byte-stream type
//   traceability_namespace (VORTA_SOAP_TRACEABILITY_NAMESPACE)  the meat-traceability service
//   monitoring_namespace   (VORTA_SOAP_MONITORING_NAMESPACE)    the delivery-monitoring service
//   payment_namespace      (VORTA_SOAP_PAYMENT_NAMESPACE)       the freight-payment service
//   rest_firm          (VORTA_SOAP_REST_FIRM)          firm name ending the firm-specific REST namespace
struct SoapSettings {
    QString namespaceRoot;
    QString targetNamespace;
    QString arraysNamespace;
    QString messageNamespace;
    QString traceabilityNamespace;
    QString monitoringNamespace;
    QString paymentNamespace;
    QString restFirm;
};

// Section [cep]: the postal-code service.
//   server        (VORTA_CEP_SERVER)        scheme, host and port of the service; the
//                                            service's own path follows it
//   hash_aut      (VORTA_CEP_HASH_AUT)      the authentication value the service expects
//   session_info  (VORTA_CEP_SESSION_INFO)  the session description sent with each call
struct CepSettings {
    QString server;
    QString hashAut;
    QString sessionInfo;
};

// Section [mail]: e-mailing purchase orders to producers. Read at each use.
//   password_key  (VORTA_MAIL_PASSWORD_KEY)  base64 of 32 random bytes (for instance
//                                             "openssl rand -base64 32"): seals the mail
//                                             passwords users ask to remember, in the
//                                             company row; without it none is remembered
//   ca_file       (VORTA_MAIL_CA_FILE)       a CA bundle trusted for the mail server instead
//                                             of the system's (a private CA); the server's
//                                             certificate is always verified
struct MailSettings {
    QString passwordKey;
    QString caFile;
};
MailSettings mailSettings();

// Section [http]: every outside HTTP call (webhooks, monitoring and the
// other REST services) waits at most this long.
//   connect_timeout_ms  (VORTA_HTTP_CONNECT_TIMEOUT_MS)  to connect; default 10000
//   timeout_ms          (VORTA_HTTP_TIMEOUT_MS)          for the whole request, reply
//                                                         included; default 30000
struct HttpSettings {
    long connectTimeoutMs = 10000;
    long timeoutMs = 30000;
};

struct Settings {
    QString serverName;
    QString userName;
    QString password;
    QString rolePassword;
    SoapSettings soap;
    CepSettings cep;
};

// Read once per library, on first use.
const Settings& settings();
// Read at each call, so that a changed file or environment takes effect on
// the next request.
HttpSettings httpSettings();
// Section [database], lock_timeout_ms: read at each call.
long lockTimeoutMs();
// The file the settings come from, or empty when there is none.
QString settingsFile();
// The folder of the library this code is linked into.
QString libraryFolder();
// The folder where the tree the library was installed with keeps its data
// files (share/vorta of the same prefix); it may not exist.
QString installedDataFolder();

} // namespace runtime
