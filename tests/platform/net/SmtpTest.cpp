/*
 * Sends real messages through net::sendMail to a local SMTP sink and reads back what the sink
 * accepted. Envio supplies a complete server and message, and a test then changes only the
 * settings it is about. Delivery problems come back in SendResult with a reason, while line breaks
 * smuggled into the message raise net::Error. The sink's options decide whether it offers STARTTLS
 * and authentication, and a TestCa provides the certificate authority the client is told to trust.
 */
#include "platform/net/Smtp.h"
#include "fixtures/SmtpSink.h"
#include "platform/net/Http.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTemporaryDir>
#include <fstream>

namespace {

using fixtures::SmtpSink;
using fixtures::TestCa;

// Owns the temporary directory of the attachment along with the message that names it by path, so
// an Envio must live until sendMail has returned. Neither requireTls nor authenticate is set here;
// tests that depend on them set them.
struct Envio {
    QTemporaryDir dir;
    net::SmtpServer server;
    net::MailMessage message;

    explicit Envio(int port) {
        server.host = "127.0.0.1";
        server.port = port;
        server.user = "comprador@frigorifico.com.br";
        server.password = "s3nh@ secreta";
        message.from = "comprador@frigorifico.com.br";
        message.to = "pecuarista@fazenda.com.br";
        message.subject = "Referente à Ordem de Compra 1234";
        message.body = "Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo anexado";
        const std::string path = dir.filePath(QStringLiteral("ordem.pdf")).toStdString();
        // Binary mode keeps the bytes as written on every platform, and the temporary stream
        // closes the file before it is attached.
        std::ofstream(path, std::ios::binary) << "%PDF-1.4\nconteudo\n%%EOF\n";
        message.attachmentPath = path;
        // Differs from the name on disk, so a test can tell which of the two reaches the
        // recipient.
        message.attachmentName = "ORDEM_COMPRA.PDF";
    }
};

TEST(Smtp, SendsOneMessageWithBodyAndAttachmentOverStartTls) {
    // Declared before the sink, which is given a pointer to it, so it is destroyed after the sink.
    TestCa ca;
    SmtpSink sink({.tls = &ca,
                   .user = QStringLiteral("comprador@frigorifico.com.br"),
                   .password = QStringLiteral("s3nh@ secreta")});
    Envio envio(sink.port());
    // The server certificate comes from a test CA, so the client has to be pointed at its file to
    // accept it.
    envio.server.caFile = ca.caFile().toStdString();

    const net::SendResult r = net::sendMail(envio.server, envio.message);

    ASSERT_TRUE(r.ok) << r.error;
    const auto got = sink.messages();
    ASSERT_EQ(got.size(), 1U);
    const QJsonObject m = got[0];
    EXPECT_EQ(m[u"mail_from"].toString(), QStringLiteral("comprador@frigorifico.com.br"));
    // Comparing the whole array also shows that the message went to one recipient and no other.
    EXPECT_EQ(m[u"rcpt_tos"].toArray(), QJsonArray({QStringLiteral("pecuarista@fazenda.com.br")}));
    EXPECT_EQ(m[u"subject"].toString(), QStringLiteral("Referente à Ordem de Compra 1234"));
    // Carriage returns and outer blank lines may change in transport and are dropped before
    // comparing. The space after "Fornecedor" is inside the text and must survive.
    EXPECT_EQ(m[u"body"].toString().remove(QLatin1Char('\r')).trimmed(),
              QStringLiteral("Prezado Fornecedor \n\nSegue e-mail com o arquivo anexado"));
    const QJsonArray anexos = m[u"attachments"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0][u"filename"].toString(), QStringLiteral("ORDEM_COMPRA.PDF"));
    EXPECT_EQ(anexos[0][u"content_type"].toString(), QStringLiteral("application/pdf"));
    EXPECT_TRUE(anexos[0][u"head"].toString().startsWith(QStringLiteral("%PDF")));
    // Offered, so used; no AUTH unless asked for.
    EXPECT_TRUE(m[u"tls"].toBool());
    EXPECT_TRUE(m[u"auth_user"].isNull());
}

// How the two flags meet the server's offers.
TEST(Smtp, TlsAndAuthenticationByTheFlags) {
    // The first four flags set up the server and the client; the last three are the expected
    // outcome: sent, over TLS, authenticated.
    struct Caso {
        const char* nome;
        bool serverTls;
        bool serverAuth;
        bool requireTls;
        bool authenticate;
        bool enviado;
        bool tls;
        bool autenticou;
    };
    // The second row is the one refusal: TLS is required, the server does not offer it, and
    // nothing may be sent in clear. In the fourth TLS is used although not required, because it is
    // offered.
    const Caso casos[] = {
        {"plain server, nothing asked", false, false, false, false, true, false, false},
        {"plain server, TLS required", false, false, true, false, false, false, false},
        {"STARTTLS offered, TLS required", true, false, true, false, true, true, false},
        {"authentication on", true, true, false, true, true, true, true},
        {"authentication off on a server offering it", true, true, true, false, true, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestCa ca;
        SmtpSink::Options o;
        if (c.serverTls)
            o.tls = &ca;
        if (c.serverAuth) {
            o.user = QStringLiteral("comprador@frigorifico.com.br");
            o.password = QStringLiteral("s3nh@ secreta");
        }
        SmtpSink sink(o);
        Envio envio(sink.port());
        envio.server.caFile = ca.caFile().toStdString();
        envio.server.requireTls = c.requireTls;
        envio.server.authenticate = c.authenticate;
        const net::SendResult r = net::sendMail(envio.server, envio.message);
        EXPECT_EQ(r.ok, c.enviado) << r.error;
        const auto got = sink.messages();
        // An assertion rather than an expectation, since got[0] below needs the message to exist.
        ASSERT_EQ(got.size(), c.enviado ? 1U : 0U);
        if (c.enviado) {
            EXPECT_EQ(got[0][u"tls"].toBool(), c.tls);
            // Without authentication the sink reports null, which toString turns into an empty
            // string, equal to the QString() expected.
            EXPECT_EQ(got[0][u"auth_user"].toString(),
                      c.autenticou ? QStringLiteral("comprador@frigorifico.com.br") : QString());
        }
    }
}

// Each failure is a result with the reason, never the password.
TEST(Smtp, FailuresReportTheReasonWithoutThePassword) {
    TestCa ca;
    TestCa outra;
    struct Caso {
        const char* nome;
        SmtpSink::Options servidor;
        const TestCa* confia; // the CA the client trusts
        const char* senha;
        bool autentica;
        const char* motivo; // in the error
    };
    // 550 and 535 are the SMTP reply codes for a refused mailbox and for rejected credentials, so
    // the server's own answer must reach the error text. In the last row the server's certificate
    // comes from outra while the client trusts ca.
    const Caso casos[] = {
        {"recipient refused", {.tls = &ca, .refuseRecipients = true}, &ca, "s3nh@ secreta", false, "550"},
        {"wrong password",
         {.tls = &ca,
          .user = QStringLiteral("comprador@frigorifico.com.br"),
          .password = QStringLiteral("outra")},
         &ca,
         "s3nh@ secreta",
         true,
         "535"},
        {"certificate of an unknown CA", {.tls = &outra}, &ca, "s3nh@ secreta", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SmtpSink sink(c.servidor);
        Envio envio(sink.port());
        envio.server.caFile = c.confia->caFile().toStdString();
        envio.server.authenticate = c.autentica;
        envio.server.password = c.senha;
        const net::SendResult r = net::sendMail(envio.server, envio.message);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        EXPECT_NE(r.error.find(c.motivo), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find(c.senha), std::string::npos) << r.error;
        EXPECT_TRUE(sink.messages().empty());
    }
    // With nobody listening the failure is still a result, not an exception.
    Envio semServidor(fixtures::closedPort());
    const net::SendResult r = net::sendMail(semServidor.server, semServidor.message);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

TEST(Smtp, HeadersCannotBeInjected) {
    // The port is closed, and the test above shows that this alone gives a result. The exception
    // expected here therefore comes from the check of the message.
    Envio envio(fixtures::closedPort());
    envio.message.subject = "Ordem\r\nBcc: outro@exemplo.com";
    EXPECT_THROW(net::sendMail(envio.server, envio.message), net::Error);
    Envio destino(fixtures::closedPort());
    // Placed between the angle brackets of RCPT TO, this text would close the first address and
    // complete a second command for another recipient.
    destino.message.to = "a@b.com>\r\nRCPT TO:<c@d.com";
    EXPECT_THROW(net::sendMail(destino.server, destino.message), net::Error);
}

} // namespace
