/*
 * Exercises net::perform against a fake HTTP server, plus the two helpers that prepare text for
 * it. The usual path is to fill a net::Request, perform it, and then compare both the Response and
 * what the server recorded. An HTTP error status comes back as a Response, while transport
 * failures and refused input arrive as net::Error.
 */
#include "platform/net/Http.h"
#include "fixtures/FakeHttpServer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <fstream>

namespace {

using fixtures::FakeHttpServer;

TEST(Http, SendsMethodHeadersBasicAuthAndBody) {
    FakeHttpServer server;
    server.reply(201, R"({"ok":true})");
    net::Request req;
    req.method = "PUT";
    // Encoding keeps the & inside the value of x; sent raw it would start a second query
    // parameter. The server must see a%20b%26c.
    req.url = server.url() + "/api/v1/ordem?x=" + net::percentEncode("a b&c");
    req.headers = {{"Content-Type", "application/json"}, {"X-Token", "abc"}};
    req.auth = net::BasicAuth{"usuario", "s3nh@"};
    req.body = R"({"b":1,"a":2})";

    const net::Response resp = net::perform(req);

    EXPECT_EQ(resp.status, 201);
    EXPECT_TRUE(resp.ok());
    EXPECT_EQ(resp.body, R"({"ok":true})");
    EXPECT_EQ(resp.header("content-type"), "application/json; charset=utf-8");
    const auto got = server.received();
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(got[0].method, "PUT");
    EXPECT_EQ(got[0].target, "/api/v1/ordem?x=a%20b%26c");
    EXPECT_EQ(got[0].header("x-token"), "abc");
    EXPECT_EQ(got[0].header("content-type"), "application/json");
    // Basic authentication is the base64 of user, colon and password, so the expected header is
    // built here independently of net::perform.
    const QByteArray basic = QByteArray("usuario:s3nh@").toBase64();
    EXPECT_EQ(got[0].header("authorization"), "Basic " + basic.toStdString());
    EXPECT_EQ(got[0].body, R"({"b":1,"a":2})");
    // No Expect header may be sent, so the body does not wait for an interim 100 Continue reply.
    EXPECT_EQ(got[0].header("expect"), "");
}

TEST(Http, GetAndDeleteWithBody) {
    FakeHttpServer server;
    net::Request get;
    // The method is left unset here, which must go out as GET with no body.
    get.url = server.url() + "/a";
    net::perform(get);
    net::Request del;
    del.method = "DELETE";
    del.url = server.url() + "/b";
    del.body = "{}";
    net::perform(del);
    const auto got = server.received();
    ASSERT_EQ(got.size(), 2U);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(got[0].body, "");
    EXPECT_EQ(got[1].method, "DELETE");
    EXPECT_EQ(got[1].body, "{}");
}

TEST(Http, HttpErrorStatusIsAReplyNotAFailure) {
    FakeHttpServer server;
    server.reply(403, "");
    net::Request req;
    req.url = server.url();
    const net::Response resp = net::perform(req);
    EXPECT_EQ(resp.status, 403);
    EXPECT_FALSE(resp.ok());
}

TEST(Http, MultipartSendsFieldsAndFile) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("mapa.pdf")).toStdString();
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before perform reads it.
    std::ofstream(path) << "%PDF-conteudo";
    FakeHttpServer server;
    net::Request req;
    req.method = "POST";
    req.url = server.url() + "/files";
    req.form = {{"descricao", "Mapa", "", ""}, {"file", "", path, net::mediaTypeOf(path)}};
    net::perform(req);
    const auto got = server.received();
    ASSERT_EQ(got.size(), 1U);
    EXPECT_TRUE(got[0].header("content-type").starts_with("multipart/form-data; boundary="));
    // The blank line straight after the name shows that a plain field carries no Content-Type of
    // its own.
    EXPECT_NE(got[0].body.find("name=\"descricao\"\r\n\r\nMapa"), std::string::npos);
    // Only the last part of the path is sent as the file name, not the temporary directory.
    EXPECT_NE(got[0].body.find("name=\"file\"; filename=\"mapa.pdf\"\r\nContent-Type: application/pdf"),
              std::string::npos);
    EXPECT_NE(got[0].body.find("%PDF-conteudo"), std::string::npos);
}

TEST(Http, RefusedConnectionAndTimeOutAreFailures) {
    net::Request refused;
    refused.url = "http://127.0.0.1:" + std::to_string(FakeHttpServer::closedPort()) + "/";
    try {
        net::perform(refused);
        // FAIL returns from the test, so the time-out half runs only once the refused connection
        // has thrown.
        FAIL() << "no failure";
    } catch (const net::Error& e) {
        EXPECT_EQ(e.kind(), net::Error::Kind::ConnectionRefused);
        EXPECT_NE(std::string(e.what()).find("127.0.0.1"), std::string::npos);
    }

    FakeHttpServer server;
    server.reply(FakeHttpServer::Reply{200, "", {}, true});
    net::Request slow;
    slow.url = server.url();
    slow.timeoutMs = 200;
    try {
        net::perform(slow);
        FAIL() << "no failure";
    } catch (const net::Error& e) {
        EXPECT_EQ(e.kind(), net::Error::Kind::Timeout);
    }
}

TEST(Http, RefusesHeaderInjectionAndOtherSchemes) {
    net::Request req;
    req.url = "http://127.0.0.1:1/";
    // Passed through as it stands, the CR LF would end X-A and begin a second header, X-B.
    req.headers = {{"X-A", "1\r\nX-B: 2"}};
    EXPECT_THROW(net::perform(req), net::Error);
    net::Request file;
    file.url = "file:///etc/passwd";
    EXPECT_THROW(net::perform(file), net::Error);
}

TEST(Http, PercentEncodingAndMediaTypes) {
    // Dots and hyphens stay, the slash becomes %2F, and ç becomes its two UTF-8 bytes, %C3%A7.
    EXPECT_EQ(net::percentEncode("12.345/0001-99 ç"), "12.345%2F0001-99%20%C3%A7");
    EXPECT_EQ(net::mediaTypeOf("/tmp/a.PDF"), "application/pdf");
    // The dot belongs to the directory, so the file has no extension and gets the generic type.
    EXPECT_EQ(net::mediaTypeOf("/tmp.d/semextensao"), "application/octet-stream");
}

} // namespace
