/*
 * Describes a small order service in a registry and checks what the SOAP code makes of it, with no
 * network involved. The fixture fills the registry first and then looks up the interface and the
 * Send operation, which the write and read functions take along with the values. Messages are
 * written to XML and read back against the same registry, or broken on purpose to see them
 * refused. Calls go through a fake transport that keeps the request and hands back a prepared
 * answer. Ownership is checked too: objects are copied with their whole tree, while an XML
 * document is shared.
 */
#include "platform/soap/Call.h"
#include "platform/soap/Error.h"

#include <gtest/gtest.h>

using namespace soap;

namespace {

// Three distinct namespaces: the first for the operation's own elements, the second for contracts
// and their fields, the third for the items of the string array.
const QString kNs = QStringLiteral("urn:test:service");
const QString kTypes = QStringLiteral("urn:test:types");
const QString kArrays = QStringLiteral("urn:test:arrays");

ParamInfo param(const char* name, TypeRef type) {
    ParamInfo p;
    p.name = QString::fromUtf8(name);
    p.type = std::move(type);
    return p;
}

// A small service: an order with a nested customer, a sequence of items, an
// enumeration, a date, a decimal, a sequence of strings; a nillable decimal.
class SoapTest : public ::testing::Test {
protected:
    void SetUp() override {
        reg.registerInterface(QStringLiteral("IOrders"), QStringLiteral("{0}"), kNs, QStringLiteral("utf-8"));
        // %operationName% gives way to the operation's name. Nothing separates the namespace from
        // IOrders, so Send gets urn:test:serviceIOrders/Send, the action the call test expects.
        reg.registerDefaultSoapAction(QStringLiteral("IOrders"),
                                      kNs + QStringLiteral("IOrders/%operationName%"));
        reg.registerDocumentStyle(QStringLiteral("IOrders"));
        reg.registerEnum({kTypes,
                          QStringLiteral("Status"),
                          QStringLiteral("Status"),
                          {QStringLiteral("Aberto"), QStringLiteral("Poupança")}});
        reg.registerContract({kTypes,
                              QStringLiteral("Customer"),
                              QStringLiteral("Customer2"),
                              QStringLiteral("Customer"),
                              {{QStringLiteral("Name"), TypeRef::simple(Kind::String), false, {}}}});
        reg.registerContract({kTypes,
                              QStringLiteral("Item"),
                              QStringLiteral("Item2"),
                              QStringLiteral("Item"),
                              {{QStringLiteral("Code"), TypeRef::simple(Kind::Int), false, {}},
                               {QStringLiteral("Price"), TypeRef::simple(Kind::Decimal), false, {}}}});
        // The flag after the type is true for Version alone: that field is written even when never
        // set, as 0, while the others are left out until set.
        reg.registerContract(
            {kTypes,
             QStringLiteral("Order"),
             QStringLiteral("Order2"),
             QStringLiteral("Order"),
             {{QStringLiteral("Customer"), TypeRef::contract(kTypes, QStringLiteral("Customer")), false, {}},
              {QStringLiteral("Issued"), TypeRef::simple(Kind::DateTime), false, {}},
              {QStringLiteral("Items"),
               TypeRef::arrayOf(Kind::Contract, kTypes, QStringLiteral("Item")),
               false,
               {}},
              {QStringLiteral("Seals"), TypeRef::arrayOf(Kind::String, kArrays), false, {}},
              {QStringLiteral("Status"), TypeRef::enumeration(kTypes, QStringLiteral("Status")), false, {}},
              {QStringLiteral("Total"), TypeRef::simple(Kind::Decimal), false, {}},
              {QStringLiteral("Version"), TypeRef::simple(Kind::Int), true, {}}}});
        // Item names are registered under the contract's third string, Order2, not under Order,
        // the name the type references use.
        reg.registerItemName(QStringLiteral("Order2"), QStringLiteral("Items"), QStringLiteral("Item"));
        reg.registerItemName(QStringLiteral("Order2"), QStringLiteral("Seals"), QStringLiteral("string"));
        reg.registerContract({kTypes,
                              QStringLiteral("Result"),
                              QStringLiteral("Result2"),
                              QStringLiteral("Result"),
                              {{QStringLiteral("Mensagem"), TypeRef::simple(Kind::String), false, {}},
                               {QStringLiteral("Objeto"), TypeRef::simple(Kind::Int), false, {}},
                               {QStringLiteral("Status"), TypeRef::simple(Kind::Boolean), false, {}}}});
        Operation op;
        op.name = QStringLiteral("Send");
        op.params = {param("order", TypeRef::contract(kTypes, QStringLiteral("Order"))),
                     param("discount", TypeRef::simple(Kind::Decimal)),
                     param("note", TypeRef::simple(Kind::String))};
        op.result = TypeRef::contract(kTypes, QStringLiteral("Result"));
        reg.declareOperation(QStringLiteral("IOrders"), op);
        // SendResult is the element a response must carry its result in; another name there is
        // refused.
        reg.registerMethodInfo(QStringLiteral("IOrders"), op.name, QStringLiteral("SendResult"), true, true);
        reg.registerParamInfo(QStringLiteral("IOrders"), op.name, QStringLiteral("order"), kTypes, {}, true);
        reg.registerParamInfo(QStringLiteral("IOrders"), op.name, QStringLiteral("discount"), {}, {}, true);
        reg.registerParamInfo(QStringLiteral("IOrders"), op.name, QStringLiteral("note"), {}, {}, true);
        reg.registerParamInfo(QStringLiteral("IOrders"), op.name, QStringLiteral("SendResult"), kTypes, {},
                              true);
        iface = reg.interface(QStringLiteral("IOrders"));
        send = iface->operation(QStringLiteral("Send"));
    }

    Object contract(const char* name) const { return Object(*reg.contract(kTypes, QString::fromUtf8(name))); }

    // Builds an equal order on each call, so a test can compare what it read with a fresh one.
    // Version stays unset.
    Object order() const {
        Object customer = contract("Customer");
        customer.set(QStringLiteral("Name"), QStringLiteral("Frigorífico <Sul> & \"Filhos\" 'Ltda'"));
        Array items;
        for (int i = 1; i <= 2; ++i) {
            Object item = contract("Item");
            item.set(QStringLiteral("Code"), i)
                .set(QStringLiteral("Price"), DecimalValue{QStringLiteral("12.50")});
            items.emplace_back(std::move(item));
        }
        Object o = contract("Order");
        o.set(QStringLiteral("Customer"), std::move(customer))
            .set(QStringLiteral("Issued"), QDateTime(QDate(2026, 3, 1), QTime(8, 30), Qt::UTC))
            .set(QStringLiteral("Items"), std::move(items))
            .set(QStringLiteral("Seals"), Array{Value(QStringLiteral("A1")), Value(QString())})
            .set(QStringLiteral("Status"), EnumValue{QStringLiteral("Poupança")})
            .set(QStringLiteral("Total"), DecimalValue{QStringLiteral("-1234567890123.4567")});
        return o;
    }

    QByteArray response(const QString& body) const {
        return (QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>") +
                body + QStringLiteral("</s:Body></s:Envelope>"))
            .toUtf8();
    }

    Registry reg;
    const Interface* iface = nullptr;
    const Operation* send = nullptr;
};

TEST_F(SoapTest, RequestRoundTripsNestedContractsSequencesEnumsDatesDecimalsAndNil) {
    // discount is given as Nil, which must come back as a nil argument in its place and not as a
    // gap: three arguments in, three out.
    const QByteArray xml = writeRequest(reg, *iface, *send, {order(), Nil{}, QStringLiteral("a < b & c")});
    // Text is escaped by the writer; nothing breaks out of its element.
    EXPECT_TRUE(xml.contains("Frigorífico &lt;Sul&gt; &amp; &quot;Filhos&quot; 'Ltda'")) << xml.constData();
    EXPECT_TRUE(xml.contains("a &lt; b &amp; c"));
    EXPECT_TRUE(xml.contains("xsi:nil=\"true\""));
    EXPECT_TRUE(xml.contains("Poupança"));

    const std::vector<Value> args = readRequest(reg, *iface, *send, xml);
    ASSERT_EQ(args.size(), 3u);
    // Version was never set but is written as 0, and the order read back must still equal the one
    // without it.
    EXPECT_EQ(args[0], Value(order()));
    EXPECT_TRUE(args[1].isNil());
    EXPECT_EQ(args[2].toString(), QStringLiteral("a < b & c"));
    const Object& o = args[0].object();
    // Decimals must travel as text. This one has 17 digits; as a double it would be rounded to a
    // multiple of 1/4096 and print with four places as -1234567890123.4568.
    EXPECT_EQ(o.get(QStringLiteral("Total")).toString(), QStringLiteral("-1234567890123.4567"));
    EXPECT_EQ(o.get(QStringLiteral("Items")).array().size(), 2u);
    EXPECT_EQ(o.get(QStringLiteral("Seals")).array()[1].toString(), QString());
}

TEST_F(SoapTest, FreshContractWritesOnlyAlwaysFieldsAndAnySetFieldEvenEmpty) {
    Object o = contract("Order");
    QByteArray xml = writeRequest(reg, *iface, *send, {o});
    EXPECT_TRUE(xml.contains("Version")) << xml.constData();
    EXPECT_EQ(readRequest(reg, *iface, *send, xml)[0].object().get(QStringLiteral("Version")).toInteger(), 0);
    EXPECT_FALSE(xml.contains("Seals"));
    EXPECT_FALSE(xml.contains("Customer"));

    // Setting an empty array still counts as setting the field: the element is written without
    // items and reads back as set, unlike a field left alone.
    o.set(QStringLiteral("Seals"), Array{});
    xml = writeRequest(reg, *iface, *send, {o});
    EXPECT_TRUE(xml.contains("Seals")) << xml.constData();
    EXPECT_TRUE(readRequest(reg, *iface, *send, xml)[0].object().isSet(QStringLiteral("Seals")));
}

TEST_F(SoapTest, WritingRefusesValuesThatDoNotMatchTheDescription) {
    Object o = contract("Order");
    // Fechado is not among the names registered for Status. set() lets it through, and the
    // mismatch is found when the request is written.
    o.set(QStringLiteral("Status"), EnumValue{QStringLiteral("Fechado")});
    EXPECT_THROW(writeRequest(reg, *iface, *send, {o}), Error);
    Object p = contract("Order");
    // The same goes for an exponent, which XML Schema's decimal does not allow.
    p.set(QStringLiteral("Total"), DecimalValue{QStringLiteral("1e5")});
    EXPECT_THROW(writeRequest(reg, *iface, *send, {p}), Error);
    // An unknown field name, by contrast, already fails in set().
    EXPECT_THROW(contract("Order").set(QStringLiteral("Unknown"), 1), Error);
}

TEST_F(SoapTest, ResponsesAreReadStrictly) {
    // The default namespace covers SendResponse and SendResult, while the fields need the t prefix
    // and the order in which Result registers them.
    const QString ok =
        QStringLiteral("<SendResponse xmlns=\"urn:test:service\"><SendResult xmlns:t=\"urn:test:types\">"
                       "<t:Mensagem>ok &amp; done</t:Mensagem><t:Objeto>42</t:Objeto>"
                       "<t:Status>true</t:Status></SendResult></SendResponse>");
    // The intact text has to read first; that ties each refusal below to the one change its row
    // makes.
    const Value r = readResponse(reg, *iface, *send, response(ok));
    EXPECT_EQ(r.object().get(QStringLiteral("Mensagem")).toString(), QStringLiteral("ok & done"));
    EXPECT_EQ(r.object().get(QStringLiteral("Objeto")).toInteger(), 42);
    EXPECT_TRUE(r.object().get(QStringLiteral("Status")).toBool());

    // Each row swaps from for to in the good response. Dropping the prefix puts Objeto in the
    // service's namespace, and changing SendResult hits the opening and the closing tag alike, so
    // that body stays well formed and fails on the name only.
    const struct {
        const char* what;
        QString from, to;
    } broken[] = {
        {"unknown field", QStringLiteral("<t:Objeto>42</t:Objeto>"), QStringLiteral("<t:Outro>42</t:Outro>")},
        {"wrong namespace", QStringLiteral("<t:Objeto>42</t:Objeto>"), QStringLiteral("<Objeto>42</Objeto>")},
        {"not an integer", QStringLiteral(">42<"), QStringLiteral(">4x2<")},
        {"not a boolean", QStringLiteral(">true<"), QStringLiteral(">yes<")},
        {"out of order", QStringLiteral("<t:Mensagem>ok &amp; done</t:Mensagem><t:Objeto>42</t:Objeto>"),
         QStringLiteral("<t:Objeto>42</t:Objeto><t:Mensagem>x</t:Mensagem>")},
        {"unexpected result", QStringLiteral("SendResult"), QStringLiteral("OtherResult")},
        {"malformed", QStringLiteral("</SendResponse>"), QStringLiteral("</SendResponse")},
        {"stray text", QStringLiteral("<t:Status>"), QStringLiteral("junk<t:Status>")},
    };
    for (const auto& b : broken) {
        QString body = ok;
        // A row whose from text no longer occurs leaves the body intact, nothing throws and the
        // check fails, so a stale row is noticed.
        body.replace(b.from, b.to);
        EXPECT_THROW(readResponse(reg, *iface, *send, response(body)), Error) << b.what;
    }
}

TEST_F(SoapTest, FaultBecomesAnExceptionWithItsText) {
    // Caught by hand to look at the text and the code. An exception of an unrelated type leaves
    // the test body, and gtest reports that as a failure.
    try {
        readResponse(reg, *iface, *send,
                     writeFault(QStringLiteral("s:Server"), QStringLiteral("Carga não encontrada <1>")));
        FAIL() << "no fault raised";
    } catch (const Fault& f) {
        EXPECT_STREQ(f.what(), "Carga não encontrada <1>");
        EXPECT_EQ(f.code(), "s:Server");
    }
}

// Keeps the last request for the test to inspect and answers with next, which stays in place until
// the test replaces it.
class FakeTransport : public Transport {
public:
    Response post(const QUrl& url, const Headers& headers, const QByteArray& body) override {
        lastUrl = url;
        lastHeaders = headers;
        lastBody = body;
        return next;
    }
    QUrl lastUrl;
    Headers lastHeaders;
    QByteArray lastBody;
    Response next;
};

TEST_F(SoapTest, CallPostsTheEnvelopeWithItsActionAndReadsTheAnswer) {
    FakeTransport t;
    Object result = contract("Result");
    result.set(QStringLiteral("Status"), true).set(QStringLiteral("Objeto"), 7);
    t.next = {200, writeResponse(reg, *iface, *send, result)};
    const QUrl url(QStringLiteral("http://127.0.0.1:1/Orders.svc"));

    const Value r = call(t, url, reg, QStringLiteral("IOrders"), QStringLiteral("Send"), {order()});
    EXPECT_EQ(r, Value(result));
    EXPECT_EQ(t.lastUrl, url);
    // ASSERT, because the next line takes the second header. The action is sent in double quotes.
    ASSERT_EQ(t.lastHeaders.size(), 2);
    EXPECT_EQ(t.lastHeaders[1].second, QByteArray("\"urn:test:serviceIOrders/Send\""));
    EXPECT_EQ(readRequest(reg, *iface, *send, t.lastBody)[0], Value(order()));

    // The status alone does not decide the error: a 500 with a fault in its body raises Fault,
    // while a 503 without a body raises TransportError.
    t.next = {500, writeFault(QStringLiteral("s:Client"), QStringLiteral("recusado"))};
    EXPECT_THROW(call(t, url, reg, QStringLiteral("IOrders"), QStringLiteral("Send"), {}), Fault);
    t.next = {503, {}};
    EXPECT_THROW(call(t, url, reg, QStringLiteral("IOrders"), QStringLiteral("Send"), {}), TransportError);
    EXPECT_THROW(call(t, url, reg, QStringLiteral("IOrders"), QStringLiteral("Nope"), {}), Error);
}

TEST_F(SoapTest, ContractOwnsItsTreeAndFreesItOnce) {
    const int before = Object::liveCount();
    {
        Object o = order();
        EXPECT_EQ(Object::liveCount() - before, 4); // order, customer, two items
        // Copying a Value copies its whole tree, so four more objects take the count from 4 to 8.
        // Sharing would leave it at 4 and fail.
        Value copy(o);
        EXPECT_EQ(Object::liveCount() - before, 8);
    }
    EXPECT_EQ(Object::liveCount(), before);
}

TEST_F(SoapTest, XmlDocumentFieldIsSharedAndWrittenAsElements) {
    reg.registerContract({kTypes,
                          QStringLiteral("Dataset"),
                          QStringLiteral("Dataset"),
                          {},
                          {{QStringLiteral("schema"), TypeRef::simple(Kind::XmlDocument), true, {}}}});
    Operation op;
    op.name = QStringLiteral("Put");
    op.params = {param("d", TypeRef::contract(kTypes, QStringLiteral("Dataset")))};
    // The interface was looked up in SetUp, yet it also finds Put, declared later. Put has no
    // method or parameter info registered, so writing and reading its request do without.
    reg.declareOperation(QStringLiteral("IOrders"), op);
    const Operation* put = iface->operation(QStringLiteral("Put"));

    auto doc = std::make_shared<const XmlDocument>(XmlDocument{QStringLiteral("<x a=\"1\">t &amp; u</x>")});
    {
        Object d(*reg.contract(kTypes, QStringLiteral("Dataset")));
        d.set(QStringLiteral("schema"), XmlDocumentHandle(doc));
        // The field holds a second reference to the same document; a copy of the document would
        // leave the count at 1.
        EXPECT_EQ(doc.use_count(), 2);
        const QByteArray xml = writeRequest(reg, *iface, *put, {d});
        // The document goes out as markup, unchanged: its tags stay tags and the escaped ampersand
        // is not escaped a second time.
        EXPECT_TRUE(xml.contains("<x a=\"1\">t &amp; u</x>")) << xml.constData();
        const Value back = readRequest(reg, *iface, *put, xml)[0];
        EXPECT_TRUE(back.object()
                        .get(QStringLiteral("schema"))
                        .document()
                        ->xml.contains(QStringLiteral("t &amp; u")));
    }
    // Back to the test's own reference, so neither writing nor reading kept one after the object
    // was destroyed.
    EXPECT_EQ(doc.use_count(), 1);
}

} // namespace
