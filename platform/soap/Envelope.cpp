/*
 * Turns calls, results and faults into SOAP envelopes and back, led by the registered descriptions
 * of operations and types. Requests and responses go through Writer, whose element(), content()
 * and object() recurse through nested values down to text; writeFault() needs no types and writes
 * directly. Reading is a single forward pass: openBody(), then the typed values, then finish().
 * Each reading step has to leave the stream at the end tag of the element it read, or the next
 * step misjudges where it is. Mismatches with the declaration end in an Error, while a received
 * fault is thrown as Fault.
 */
#include "Envelope.h"

#include "Error.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace soap {

namespace {

const QString envNs = QString::fromLatin1(kEnvelopeNs);
const QString xsiNs = QString::fromLatin1(kSchemaInstanceNs);
const QString xsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString encodingNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");

[[noreturn]] void fail(const QString& message) {
    throw Error(message.toStdString());
}

// ---- writing ----

class Writer {
public:
    // `rpc`: RPC style with SOAP encoding, where simple values carry their type.
    Writer(const Registry& r, QByteArray& out, bool rpc) : reg_(r), w_(&out), rpc_(rpc) {}

    // Namespaces written before a start element are declared on that element, so the prefixes land
    // on Envelope and hold for the whole message. The xsd prefix needs this most: it appears only
    // inside attribute values such as "xsd:long", which the XML writer treats as plain text and
    // would not declare by itself.
    void begin() {
        w_.writeStartDocument();
        w_.writeNamespace(envNs, QStringLiteral("soap"));
        w_.writeNamespace(xsiNs, QStringLiteral("xsi"));
        if (rpc_)
            w_.writeNamespace(xsdNs, QStringLiteral("xsd"));
        w_.writeStartElement(envNs, QStringLiteral("Envelope"));
        if (rpc_)
            w_.writeAttribute(envNs, QStringLiteral("encodingStyle"), encodingNs);
        w_.writeStartElement(envNs, QStringLiteral("Body"));
    }
    // Expects the operation's wrapper to be closed already; the two end tags are those of Body and
    // Envelope.
    void end() {
        w_.writeEndElement();
        w_.writeEndElement();
        w_.writeEndDocument();
    }
    QXmlStreamWriter& xml() { return w_; }

    // An element named `name` in `ns` (empty: unqualified) holding `v` of `type`.
    void element(const QString& ns, const QString& name, const TypeRef& type, const Value& v,
                 const QString& itemName) {
        w_.writeStartElement(ns, name);
        // Nil has to be tested first, because content() would read the value as its declared type.
        // The element then stays empty and carries no type, in RPC style too.
        if (v.isNil()) {
            w_.writeAttribute(xsiNs, QStringLiteral("nil"), QStringLiteral("true"));
        } else {
            // The attribute must come before content(), since attributes can only be added while
            // the start tag is still open.
            if (rpc_ && isSimple(type.kind))
                w_.writeAttribute(xsiNs, QStringLiteral("type"),
                                  QStringLiteral("xsd:") + simpleTypeOf(type.kind, v));
            content(type, v, itemName);
        }
        w_.writeEndElement();
    }

    void content(const TypeRef& type, const Value& v, const QString& itemName) {
        switch (type.kind) {
        case Kind::Contract:
            // Declared once here, so that the fields share one prefix.
            w_.writeNamespace(v.object().info().ns);
            return object(type, v.object());
        case Kind::Array: {
            // The item inherits the array's namespace and name, so each item of a contract array
            // is checked by object() against that contract. Its own item kind is None: an array of
            // arrays cannot be described this way.
            const TypeRef item{type.itemKind, type.ns, type.name, Kind::None};
            // Items live in the sequence's namespace (for simple items the
            // serialization arrays namespace the type carries).
            const QString& itemNs = type.ns;
            const QString n = itemName.isEmpty() ? type.itemXmlName() : itemName;
            // Declared on the array's element, so the items share one prefix instead of each
            // declaring its own. An empty array or unqualified items need no declaration.
            if (!v.array().empty() && !itemNs.isEmpty())
                w_.writeNamespace(itemNs);
            for (const Value& i : v.array())
                element(itemNs, n, item, i, {});
            return;
        }
        case Kind::XmlDocument:
            return document(v.document());
        default:
            w_.writeCharacters(text(type, v));
        }
    }

    // Fields go out in the order the contract lists them, which is the order Reader::object()
    // insists on. Fields that are not set are left out altogether.
    void object(const TypeRef& type, const Object& o) {
        const ContractInfo& info = o.info();
        // The value brings its own contract description, so it is compared with the declared type
        // by namespace and name before any field is written.
        if (type.kind == Kind::Contract && (info.ns != type.ns || info.xmlName != type.name))
            fail(QStringLiteral("Expected contract %1, got %2").arg(type.name, info.xmlName));
        for (int i = 0; i < info.fields.size(); ++i) {
            if (!o.isSet(i))
                continue;
            const Field& f = info.fields[i];
            const Value& v = o.get(i);
            // A field that holds no object (a nested contract or date-time
            // never assigned, written always) travels as nil.
            const bool nothing =
                (v.isEmpty() && f.type.kind == Kind::Contract) ||
                (f.type.kind == Kind::DateTime && !v.isEmpty() && !v.isNil() && !v.toDateTime().isValid());
            // Three outcomes for a set field: nil when it holds no object, the type's default when
            // it is empty but of another kind, and otherwise the value itself.
            element(info.ns, f.name, f.type,
                    nothing       ? Value(Nil{})
                    : v.isEmpty() ? defaultValue(f.type)
                                  : v,
                    f.itemName);
        }
    }

    // Copies the stored XML token by token into the open element; a null handle leaves that
    // element empty.
    void document(const XmlDocumentHandle& doc) {
        if (!doc)
            return;
        QXmlStreamReader r(doc->xml);
        while (!r.atEnd()) {
            r.readNext();
            // The copy lands inside a running document, where a second XML declaration would be
            // malformed and an end of document would close the envelope early.
            if (r.isStartDocument() || r.isEndDocument())
                continue;
            w_.writeCurrentToken(r);
        }
        // A parse error also makes atEnd() true, so the loop ends the same way for broken and
        // complete XML and the difference has to be asked for.
        if (r.hasError())
            fail(QStringLiteral("Malformed XML document: ") + r.errorString());
    }

    QString text(const TypeRef& type, const Value& v) {
        switch (type.kind) {
        case Kind::String:
            return v.toString();
        case Kind::Int:
        case Kind::Long:
        case Kind::Short:
        case Kind::Byte:
            return QString::number(v.toInteger());
        case Kind::Boolean:
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case Kind::Double:
            // Seventeen significant digits let a finite double read back to the same value; 0.1
            // goes out as 0.10000000000000001.
            return QString::number(v.toDouble(), 'g', 17);
        case Kind::Decimal: {
            // Decimals stay text and never pass through a double, so no digit is lost. The pattern
            // takes -12.50 and refuses 1e3, .5 and +1.
            const QString t = v.toString();
            if (!QRegularExpression(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$")).match(t).hasMatch())
                fail(QStringLiteral("Not a decimal: ") + t);
            return t;
        }
        case Kind::DateTime:
            return v.toDateTime().toString(Qt::ISODateWithMs);
        case Kind::Enum: {
            const QString name = v.toString();
            // An enumeration missing from the registry fails with the same message as a value that
            // is not in its list.
            const EnumInfo* e = reg_.enumeration(type.ns, type.name);
            if (!e || !e->values.contains(name))
                fail(QStringLiteral("%1 is not a value of %2").arg(name, type.name));
            return name;
        }
        case Kind::ByteStream:
            return QString::fromLatin1(v.bytes().toBase64());
        case Kind::Any:
        case Kind::Variant:
            return anyText(v);
        default:
            fail(QStringLiteral("Cannot write a value of type ") + type.xmlName());
        }
    }

    // The schema type of a simple value; a value of any type by what it holds.
    static QString simpleTypeOf(Kind k, const Value& v) {
        if (k != Kind::Any && k != Kind::Variant)
            return simpleXmlName(k);
        // Keep these tests in step with those in anyText(): the type label and the text are chosen
        // separately, and a held type known to just one of them would be sent under the wrong
        // label.
        const auto& d = v.data();
        if (std::holds_alternative<qint64>(d))
            return QStringLiteral("long");
        if (std::holds_alternative<bool>(d))
            return QStringLiteral("boolean");
        if (std::holds_alternative<double>(d))
            return QStringLiteral("double");
        if (std::holds_alternative<QDateTime>(d))
            return QStringLiteral("dateTime");
        return QStringLiteral("string");
    }

    static QString anyText(const Value& v) {
        const auto& d = v.data();
        if (std::holds_alternative<qint64>(d))
            return QString::number(v.toInteger());
        if (std::holds_alternative<bool>(d))
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        if (std::holds_alternative<double>(d))
            return QString::number(v.toDouble(), 'g', 17);
        if (std::holds_alternative<QDateTime>(d))
            return v.toDateTime().toString(Qt::ISODateWithMs);
        return v.toString();
    }

private:
    // Held by reference, like the output array behind w_, so both have to outlive the Writer.
    const Registry& reg_;
    QXmlStreamWriter w_;
    bool rpc_;
};

// The namespace of an operation's wrapper children: the service's in document
// style, none in RPC style or when registered unqualified.
QString paramNs(const Interface& iface, const ParamInfo& p) {
    // Writing and reading both ask here, so the namespace a request or response is written with is
    // the one its reader demands.
    return (!iface.document || p.unqualified) ? QString() : iface.ns;
}

// ---- reading ----

class Reader {
public:
    Reader(const Registry& r, const QByteArray& xml) : reg_(r), r_(xml) {}

    // Positions on the first element inside Body, handling faults.
    void openBody() {
        // Each step goes one level or one sibling further, which fixes the order: Envelope, an
        // optional Header, Body. The Header is skipped unread. An empty Body fails, because
        // nextElement() meets its end tag.
        nextElement();
        expect(envNs, QStringLiteral("Envelope"));
        nextElement();
        if (r_.namespaceUri() == envNs && r_.name() == QLatin1String("Header")) {
            r_.skipCurrentElement();
            nextElement();
        }
        expect(envNs, QStringLiteral("Body"));
        nextElement();
        // fault() always throws, so a caller gets past openBody() only when the first element in
        // Body is something else.
        if (r_.namespaceUri() == envNs && r_.name() == QLatin1String("Fault"))
            fault();
    }

    // Checks the element the reader stands on and does not move it.
    void expect(const QString& ns, const QString& name) {
        if (!r_.isStartElement() || r_.namespaceUri() != ns || r_.name() != name)
            fail(QStringLiteral("Expected element %1, found %2").arg(name, r_.name().toString()));
    }

    // Next start element, or fails; text other than white space is an error.
    void nextElement() {
        // For places where an element is required: unlike in nextChild(), an end tag is an error.
        // White space, comments and processing instructions are passed over.
        while (!r_.atEnd()) {
            r_.readNext();
            if (r_.isStartElement())
                return;
            if (r_.isCharacters() && !r_.isWhitespace())
                fail(QStringLiteral("Unexpected text: ") + r_.text().toString());
            if (r_.isEndElement())
                fail(QStringLiteral("Unexpected end of element ") + r_.name().toString());
        }
        // Malformed XML ends the loop as well, so the parser's own message is tried before the
        // general one.
        checkError();
        fail(QStringLiteral("Unexpected end of message"));
    }

    // Next child start element of the current element, or false at its end.
    bool nextChild() {
        // The previous child must have been read up to its end tag. Otherwise that tag would be
        // taken for the end of the parent, and the remaining children would be lost.
        while (!r_.atEnd()) {
            r_.readNext();
            if (r_.isStartElement())
                return true;
            if (r_.isEndElement())
                return false;
            if (r_.isCharacters() && !r_.isWhitespace())
                fail(QStringLiteral("Unexpected text: ") + r_.text().toString());
        }
        checkError();
        fail(QStringLiteral("Unexpected end of message"));
    }

    void checkError() {
        if (r_.hasError())
            fail(QStringLiteral("Malformed message: ") + r_.errorString());
    }

    // Must be called on the end tag of the operation's wrapper, where nextChild() has just
    // returned false. The first round then reaches the end of Body, the second the end of
    // Envelope.
    void finish() {
        // Closing Body and Envelope, then nothing else.
        for (int i = 0; i < 2; ++i)
            if (nextChild())
                fail(QStringLiteral("Unexpected element ") + r_.name().toString());
        while (!r_.atEnd()) {
            r_.readNext();
            if (r_.isStartElement())
                fail(QStringLiteral("Unexpected element ") + r_.name().toString());
        }
        checkError();
    }

    // Children are matched by local name in any order, and unknown ones are skipped. Parts that
    // are absent leave their text empty. Markup inside the detail is flattened:
    // <detail><code>7</code></detail> gives "7".
    [[noreturn]] void fault() {
        QString code, text, detail;
        while (nextChild()) {
            const QString n = r_.name().toString();
            if (n == QLatin1String("faultcode"))
                code = r_.readElementText();
            else if (n == QLatin1String("faultstring"))
                text = r_.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (n == QLatin1String("detail"))
                detail = r_.readElementText(QXmlStreamReader::IncludeChildElements);
            else
                r_.skipCurrentElement();
        }
        checkError();
        throw Fault(text.toStdString(), code.toStdString(), detail.toStdString());
    }

    bool isNil() { return r_.attributes().value(xsiNs, QStringLiteral("nil")) == QLatin1String("true"); }

    // The current element's value of `type`; leaves the reader at its end.
    Value value(const TypeRef& type, const QString& itemName) {
        // Nil is settled before the type is looked at, so it is accepted for every kind. Skipping
        // moves to the end tag, as the callers need.
        if (isNil()) {
            r_.skipCurrentElement();
            return Nil{};
        }
        switch (type.kind) {
        case Kind::Contract:
            return object(type);
        case Kind::Array: {
            const TypeRef item{type.itemKind, type.ns, type.name, Kind::None};
            // The same choice of item name as in Writer::content(), so an array written there is
            // accepted here. No items at all gives an empty Array, not Nil.
            const QString n = itemName.isEmpty() ? type.itemXmlName() : itemName;
            Array items;
            while (nextChild()) {
                if (r_.name() != n || r_.namespaceUri() != type.ns)
                    fail(QStringLiteral("Unexpected item %1, expected %2").arg(r_.name().toString(), n));
                items.push_back(value(item, {}));
            }
            return items;
        }
        case Kind::XmlDocument:
            return document();
        default:
            // Nested elements are not allowed in a simple value; readElementText() then sets the
            // reader's error, which simple() checks first.
            return simple(type, r_.readElementText());
        }
    }

    Value object(const TypeRef& type) {
        const ContractInfo* info = reg_.contract(type.ns, type.name);
        if (!info)
            fail(QStringLiteral("Contract not registered: ") + type.name);
        Object o(*info);
        // Index of the last field read. Fields may be missing but not repeated or swapped: after
        // fields 0 and 2, another 2 or a late 1 is refused.
        int last = -1;
        while (nextChild()) {
            const QString n = r_.name().toString();
            const int i = info->fieldIndex(n);
            if (i < 0 || r_.namespaceUri() != info->ns)
                fail(QStringLiteral("Unexpected element %1 in %2").arg(n, info->xmlName));
            if (i <= last)
                fail(QStringLiteral("Element %1 out of order in %2").arg(n, info->xmlName));
            last = i;
            const Field& f = info->fields[i];
            Value v = value(f.type, f.itemName);
            // A nil element is read but not stored, so its field stays as the new Object had it,
            // just as if the element were absent.
            if (!v.isNil())
                o.set(n, std::move(v));
        }
        return o;
    }

    Value document() {
        QString xml;
        QXmlStreamWriter w(&xml);
        // Counts the open inner elements. For content <a><b/></a> it goes 1, 2, 1, 0; the next end
        // tag, met at 0, belongs to the enclosing element, so it ends the loop and is not copied.
        int depth = 0;
        while (!r_.atEnd()) {
            r_.readNext();
            if (r_.isEndElement() && depth == 0)
                break;
            if (r_.isStartElement())
                ++depth;
            if (r_.isEndElement())
                --depth;
            w.writeCurrentToken(r_);
        }
        checkError();
        return XmlDocumentHandle(std::make_shared<XmlDocument>(XmlDocument{xml}));
    }

    Value simple(const TypeRef& type, const QString& t) {
        // Comes before any conversion, so that broken XML is reported as such and not as a bad
        // number or date.
        checkError();
        bool ok = true;
        switch (type.kind) {
        case Kind::String:
            return t;
        case Kind::Int:
        case Kind::Long:
        case Kind::Short:
        case Kind::Byte: {
            // Empty text, trailing characters and values beyond 64 bits all clear ok.
            const qint64 i = t.trimmed().toLongLong(&ok);
            if (!ok)
                fail(QStringLiteral("Not an integer: ") + t);
            return i;
        }
        case Kind::Boolean:
            // Words and digits are both valid in XML Schema, though Writer sends only the words.
            // The match is exact, so "True" fails.
            if (t == QLatin1String("true") || t == QLatin1String("1"))
                return true;
            if (t == QLatin1String("false") || t == QLatin1String("0"))
                return false;
            fail(QStringLiteral("Not a boolean: ") + t);
        case Kind::Double: {
            const double d = t.trimmed().toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("Not a number: ") + t);
            return d;
        }
        case Kind::Decimal:
            // The same pattern as in Writer::text(), so a decimal read here can be written again.
            // It is kept as text: 1.10 does not become 1.1.
            if (!QRegularExpression(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$")).match(t.trimmed()).hasMatch())
                fail(QStringLiteral("Not a decimal: ") + t);
            return DecimalValue{t.trimmed()};
        case Kind::DateTime: {
            const QDateTime d = QDateTime::fromString(t.trimmed(), Qt::ISODateWithMs);
            if (!d.isValid())
                fail(QStringLiteral("Not a date-time: ") + t);
            return d;
        }
        case Kind::Enum: {
            const EnumInfo* e = reg_.enumeration(type.ns, type.name);
            if (!e || !e->values.contains(t))
                fail(QStringLiteral("%1 is not a value of %2").arg(t, type.name));
            return EnumValue{t};
        }
        case Kind::ByteStream:
            // fromBase64() skips characters outside its alphabet by default, so line breaks within
            // the data do not matter.
            return QByteArray::fromBase64(t.toLatin1());
        case Kind::Any:
        case Kind::Variant:
            // The xsi:type attribute is not consulted: a number sent for such a parameter arrives
            // as its text.
            return t;
        default:
            fail(QStringLiteral("Cannot read a value of type ") + type.xmlName());
        }
    }

    QXmlStreamReader& xml() { return r_; }

private:
    const Registry& reg_;
    QXmlStreamReader r_;
};

} // namespace

QByteArray writeRequest(const Registry& registry, const Interface& iface, const Operation& op,
                        const std::vector<Value>& args) {
    // Arguments match parameters by position. There may be fewer, and the rest are then not sent;
    // more would index past op.params below.
    if (args.size() > static_cast<size_t>(op.params.size()))
        fail(QStringLiteral("Too many arguments for ") + op.name);
    QByteArray out;
    Writer w(registry, out, !iface.document);
    w.begin();
    w.xml().writeStartElement(iface.ns, op.name);
    for (size_t i = 0; i < args.size(); ++i) {
        const ParamInfo& p = op.params[static_cast<qsizetype>(i)];
        // An Out parameter keeps its slot in args, so that later positions still match, but is not
        // sent. An empty value omits the element, whereas Nil sends it marked as nil.
        if (p.mode == ParamMode::Out || args[i].isEmpty())
            continue;
        // Where the operation's elements are registered, only those marked
        // nillable may travel as nil.
        if (args[i].isNil() && op.registered && !(p.registered && p.nillable))
            fail(QStringLiteral("Parameter %1 of %2 is not nillable").arg(p.name, op.name));
        w.element(paramNs(iface, p), p.name, p.type, args[i], p.itemName);
    }
    w.xml().writeEndElement();
    w.end();
    return out;
}

QByteArray writeResponse(const Registry& registry, const Interface& iface, const Operation& op,
                         const Value& result) {
    QByteArray out;
    Writer w(registry, out, !iface.document);
    w.begin();
    w.xml().writeStartElement(iface.ns, op.name + QStringLiteral("Response"));
    // Without a result the wrapper stays empty, and readResponse() turns that into a default
    // Value.
    if (op.result.kind != Kind::None && !result.isEmpty()) {
        w.element(paramNs(iface, op.resultInfo), op.resultElement(), op.result, result,
                  op.resultInfo.itemName);
    }
    w.xml().writeEndElement();
    w.end();
    return out;
}

QByteArray writeFault(const QString& faultCode, const QString& faultString, const QString& detail) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(envNs, QStringLiteral("soap"));
    w.writeStartElement(envNs, QStringLiteral("Envelope"));
    w.writeStartElement(envNs, QStringLiteral("Body"));
    w.writeStartElement(envNs, QStringLiteral("Fault"));
    // The children of Fault are unqualified in SOAP 1.1, unlike Fault itself.
    w.writeTextElement(QStringLiteral("faultcode"), faultCode);
    w.writeTextElement(QStringLiteral("faultstring"), faultString);
    if (!detail.isEmpty())
        w.writeTextElement(QStringLiteral("detail"), detail);
    // Also closes the elements still open: Fault, Body and Envelope.
    w.writeEndDocument();
    return out;
}

Value readResponse(const Registry& registry, const Interface& iface, const Operation& op,
                   const QByteArray& xml) {
    Reader r(registry, xml);
    r.openBody();
    r.expect(iface.ns, op.name + QStringLiteral("Response"));
    Value result;
    // The wrapper may hold one child at most, and it has to be the declared result; for an
    // operation without a result, any child is an error.
    if (r.nextChild()) {
        const QString expected = op.resultElement();
        if (op.result.kind == Kind::None || r.xml().name() != expected ||
            r.xml().namespaceUri() != paramNs(iface, op.resultInfo))
            fail(QStringLiteral("Unexpected element %1 in the response of %2")
                     .arg(r.xml().name().toString(), op.name));
        result = r.value(op.result, op.resultInfo.itemName);
        // value() stopped at the end of the result, so this looks for a second child. When there
        // is none, it also brings the reader to the wrapper's end tag, where finish() has to
        // start.
        if (r.nextChild())
            fail(QStringLiteral("Unexpected element %1 in the response of %2")
                     .arg(r.xml().name().toString(), op.name));
    }
    r.finish();
    return result;
}

std::vector<Value> readRequest(const Registry& registry, const Interface& iface, const Operation& op,
                               const QByteArray& xml) {
    Reader r(registry, xml);
    r.openBody();
    r.expect(iface.ns, op.name);
    // One slot for each parameter, sent or not; those missing from the request stay default
    // values, so positions always match op.params.
    std::vector<Value> args(static_cast<size_t>(op.params.size()));
    int last = -1;
    while (r.nextChild()) {
        const QString n = r.xml().name().toString();
        int i = -1;
        for (int k = 0; k < op.params.size(); ++k)
            if (op.params[k].name == n)
                i = k;
        // The test for i < 0 must come first, as the last one indexes op.params with i. Parameters
        // may be left out but have to keep their order: the third followed by the first fails,
        // since 0 <= 2.
        if (i < 0 || i <= last || r.xml().namespaceUri() != paramNs(iface, op.params[i]))
            fail(QStringLiteral("Unexpected element %1 in the request of %2").arg(n, op.name));
        last = i;
        args[static_cast<size_t>(i)] = r.value(op.params[i].type, op.params[i].itemName);
    }
    r.finish();
    return args;
}

} // namespace soap
