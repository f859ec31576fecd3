/*
 * Turns text descriptions of SOAP bindings into registry entries. registerDescription feeds each
 * line to a Parser, which splits it into words, picks the action by the first word, resolves types
 * with parseType and namespaces with Namespaces::expand, and registers the result. Operations and
 * contracts are collected over several lines and handed over by flush, so the order of the lines
 * matters. Shared contracts and enumerations come from a catalogue built on first use, and
 * withDataProvider puts a common set of operations between an interface line and its own lines.
 */
#include "Description.h"

#include "platform/soap/Error.h"
#include "runtime/Settings.h"

#include <optional>

namespace soapbindings {

Namespaces Namespaces::fromSettings() {
    const runtime::SoapSettings& s = runtime::settings().soap;
    // Filled by position: the values must stay in the order in which Namespaces takes them.
    return {s.namespaceRoot,         s.targetNamespace,     s.arraysNamespace,  s.messageNamespace,
            s.traceabilityNamespace, s.monitoringNamespace, s.paymentNamespace, s.restFirm};
}

// Resolves the short forms used in descriptions. "-" is no namespace, "~Abc" is the root followed
// by Abc, and "$target/x" is the target setting followed by /x; text that matches no form is
// returned unchanged.
QString Namespaces::expand(const QString& ref) const {
    if (ref == QLatin1String("-"))
        return {};
    if (ref.startsWith(QLatin1Char('~')))
        return root + ref.mid(1);
    // None of these names is the beginning of another, so the order of the table does not affect
    // the match.
    const std::pair<const char*, const QString*> settings[] = {
        {"$target", &target}, {"$arrays", &arrays},   {"$message", &message},
        {"$meat", &meat},     {"$monitor", &monitor}, {"$payment", &payment},
    };
    // The setting goes into the middle of the namespace, and mid(5) keeps what follows "$firm".
    if (ref.startsWith(QLatin1String("$firm")))
        return root + QStringLiteral("Dominio.ObjetosDeValor.WebService.Rest.") + restFirm + ref.mid(5);
    for (const auto& [name, value] : settings)
        if (ref.startsWith(QLatin1String(name)))
            return *value + ref.mid(static_cast<qsizetype>(qstrlen(name)));
    return ref;
}

namespace {

using soap::Kind;
using soap::TypeRef;

// Throws with the offending line in the message. Being noreturn, it lets parseType end in it
// without a return value.
[[noreturn]] void bad(const QString& line, const char* why) {
    throw soap::Error(std::string("Binding description: ") + why + ": " + line.toStdString());
}

// An unknown word gives an empty optional instead of an error, so the caller can report it with
// its full line. "-" is a known word and stands for no value, as in the result of an operation
// that returns nothing.
std::optional<Kind> simpleKind(const QString& t) {
    static const QHash<QString, Kind> kinds{
        {QStringLiteral("string"), Kind::String},      {QStringLiteral("int"), Kind::Int},
        {QStringLiteral("long"), Kind::Long},          {QStringLiteral("short"), Kind::Short},
        {QStringLiteral("byte"), Kind::Byte},          {QStringLiteral("boolean"), Kind::Boolean},
        {QStringLiteral("double"), Kind::Double},      {QStringLiteral("decimal"), Kind::Decimal},
        {QStringLiteral("dateTime"), Kind::DateTime},  {QStringLiteral("any"), Kind::Any},
        {QStringLiteral("xmldoc"), Kind::XmlDocument}, {QStringLiteral("variant"), Kind::Variant},
        {QStringLiteral("stream"), Kind::ByteStream},  {QStringLiteral("-"), Kind::None},
    };
    const auto it = kinds.find(t);
    return it == kinds.end() ? std::nullopt : std::optional<Kind>(*it);
}

// Reads one type word: a simple name such as "int", "c|ns|name" for a contract, "e|ns|name" for an
// enumeration, or any of these after "a:" for a sequence.
TypeRef parseType(const QString& t, const Namespaces& ns, const QString& line) {
    if (t.startsWith(QLatin1String("a:"))) {
        // The item is parsed by the same rules, so "a:c|~X|Item" is a sequence of the contract
        // Item. A sequence of sequences or of no value is refused.
        const TypeRef item = parseType(t.mid(2), ns, line);
        if (item.kind == Kind::Array || item.kind == Kind::None)
            bad(line, "bad sequence item");
        return TypeRef::arrayOf(item.kind, item.ns, item.name);
    }
    const QStringList parts = t.split(QLatin1Char('|'));
    if (parts.size() == 3) {
        const QString n = ns.expand(parts[1]);
        if (parts[0] == QLatin1String("c"))
            return TypeRef::contract(n, parts[2]);
        if (parts[0] == QLatin1String("e"))
            return TypeRef::enumeration(n, parts[2]);
        // The third part must be present but empty, as in "string|$arrays|"; a simple type has no
        // name of its own.
        if (const auto k = simpleKind(parts[0]); k && parts[2].isEmpty())
            return {*k, n, {}, Kind::None}; // a simple item with the namespace of its sequence
        bad(line, "bad type");
    }
    if (const auto k = simpleKind(t))
        return TypeRef::simple(*k);
    bad(line, "bad type");
}

// The catalogue's entries by "<ns> <xml name>": field lines or enumeration values.
const QHash<QString, QStringList>& catalogue() {
    // Built once, on the first call. Field lines are kept as text and parsed only when a
    // description uses them, since their namespaces depend on the settings passed then.
    static const QHash<QString, QStringList> entries = [] {
        QHash<QString, QStringList> r;
        QStringList* current = nullptr;
        for (const char* l : catalogueLines()) {
            const QString line = QString::fromUtf8(l);
            const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (w.size() >= 3 && w[0] == QLatin1String("contract")) {
                // The pointer leads into the hash, where a later insertion may move entries. It
                // stays usable because only field lines are added through it before it is set
                // again or cleared.
                current = &r[w[1] + QLatin1Char(' ') + w[2]];
            } else if (w.size() >= 3 && w[0] == QLatin1String("enum")) {
                r.insert(w[1] + QLatin1Char(' ') + w[2], w.mid(3));
                // Cleared so that a field line straight after an enumeration is refused instead of
                // joining the contract before it.
                current = nullptr;
            } else if (!w.isEmpty() && w[0] == QLatin1String("f") && current) {
                current->push_back(line);
            } else {
                bad(line, "unknown catalogue entry");
            }
        }
        return r;
    }();
    return entries;
}

// Looks up the namespace as written, before expansion, so a description must spell it exactly as
// the catalogue does. The line is passed only for the error message.
const QStringList& entry(const QString& ns, const QString& name, const QString& line) {
    const auto& c = catalogue();
    const auto it = c.find(ns + QLatin1Char(' ') + name);
    if (it == c.end())
        bad(line, "not in the catalogue");
    return *it;
}

// Keeps the state between lines: the current interface and the operation or contract still being
// collected. At most one of these two is pending, because flush runs before either is started.
struct Parser {
    soap::Registry& reg;
    const Namespaces& ns;
    QString iface;
    std::optional<soap::Operation> op;
    QStringList opIfaces;
    std::optional<soap::ContractInfo> contract;

    // Hands over the pending item once its lines are complete. An operation is declared on each
    // interface in opIfaces, and resetting it prevents a second declaration.
    void flush() {
        if (op) {
            for (const QString& i : opIfaces)
                reg.declareOperation(i, *op);
            op.reset();
        }
        if (contract) {
            reg.registerContract(*contract);
            contract.reset();
        }
    }

    static void need(const QStringList& w, qsizetype n, const QString& line) {
        if (w.size() < n)
            bad(line, "missing words");
    }

    void line(const QString& text) {
        const QStringList w = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.isEmpty())
            return;
        const QString& k = w[0];
        if (k == QLatin1String("p")) {
            need(w, 3, text);
            if (!op)
                bad(text, "parameter outside an operation");
            soap::ParamInfo p;
            p.name = w[1];
            p.type = parseType(w[2], ns, text);
            // A fourth word other than "out" means in-out; without one the default mode of
            // ParamInfo is kept.
            if (w.size() > 3)
                p.mode = w[3] == QLatin1String("out") ? soap::ParamMode::Out : soap::ParamMode::InOut;
            op->params.push_back(p);
            return;
        }
        if (k == QLatin1String("f")) {
            need(w, 3, text);
            if (!contract)
                bad(text, "field outside a contract");
            contract->fields.push_back(
                {w[1], parseType(w[2], ns, text), w.size() > 3 && w[3] == QLatin1String("always"), {}});
            return;
        }
        // Any line other than a parameter or a field ends the item being collected, so it is
        // registered before the new line is handled.
        flush();
        if (k == QLatin1String("interface")) {
            need(w, 6, text);
            // Remembered for the operation, method and parameter lines that follow, so the
            // interface line must come before them.
            iface = w[1];
            reg.registerInterface(iface, w[2], ns.expand(w[3]),
                                  w[4] == QLatin1String("-") ? QString() : w[4]);
            reg.registerDefaultSoapAction(iface, ns.expand(w[5]));
            if (w.size() > 6 && w[6] == QLatin1String("document"))
                reg.registerDocumentStyle(iface);
        } else if (k == QLatin1String("op")) {
            need(w, 3, text);
            op = soap::Operation{};
            op->name = w[1];
            op->result = parseType(w[2], ns, text);
            // A fourth word lists the interfaces, separated by commas: "op Ping string IA,IB"
            // declares Ping on both. Without it the operation belongs to the current interface.
            opIfaces = w.size() > 3 ? w[3].split(QLatin1Char(',')) : QStringList{iface};
        } else if (k == QLatin1String("minfo")) {
            need(w, 4, text);
            // Flags may come in any order, and words not asked for here are ignored.
            const QStringList flags = w[3].split(QLatin1Char(','));
            reg.registerMethodInfo(iface, w[1], w[2], flags.contains(QLatin1String("optional")),
                                   flags.contains(QLatin1String("nillable")),
                                   flags.contains(QLatin1String("unqualified")));
        } else if (k == QLatin1String("pinfo")) {
            need(w, 6, text);
            const QStringList flags = w[5].split(QLatin1Char(','));
            reg.registerParamInfo(
                iface, w[1], w[2], ns.expand(w[3]), w[4] == QLatin1String("-") ? QString() : w[4],
                flags.contains(QLatin1String("nillable")), flags.contains(QLatin1String("unqualified")));
        } else if (k == QLatin1String("contract")) {
            need(w, 5, text);
            contract = soap::ContractInfo{
                ns.expand(w[1]), w[2], w[3], w[4] == QLatin1String("-") ? QString() : w[4], {}};
        } else if (k == QLatin1String("use")) {
            need(w, 5, text);
            // Starts the contract as a "contract" line does, but takes its fields from the
            // catalogue.
            contract = soap::ContractInfo{
                ns.expand(w[1]), w[2], w[3], w[4] == QLatin1String("-") ? QString() : w[4], {}};
            // The stored lines all begin with "f", so running them through line() only adds fields
            // to this contract and does not flush it early.
            for (const QString& f : entry(w[1], w[2], text))
                line(f);
            // Copied first because flush clears the contract while its fields are still needed
            // below. A field line after "use" is refused, since no contract is pending by then.
            const soap::ContractInfo info = *contract;
            flush();
            // Every sequence field names its items after the item type.
            for (const soap::Field& f : info.fields)
                if (f.type.kind == Kind::Array)
                    reg.registerItemName(info.className, f.name, f.type.itemXmlName());
        } else if (k == QLatin1String("useenum")) {
            need(w, 4, text);
            reg.registerEnum({ns.expand(w[1]), w[2], w[3], entry(w[1], w[2], text)});
        } else if (k == QLatin1String("item")) {
            need(w, 4, text);
            reg.registerItemName(w[1], w[2], w[3]);
        } else if (k == QLatin1String("enum")) {
            need(w, 4, text);
            // The values are the words from the fifth on, while "useenum" takes them from the
            // catalogue.
            reg.registerEnum({ns.expand(w[1]), w[2], w[3], w.mid(4)});
        } else if (k == QLatin1String("array")) {
            need(w, 5, text);
            reg.registerType({ns.expand(w[1]), w[2], w[3], parseType(w[4], ns, text)});
        } else if (k == QLatin1String("text")) {
            need(w, 3, text);
            // The same word serves for both names of the type, unlike "array", which gives them
            // separately.
            reg.registerType({ns.expand(w[1]), w[2], w[2], TypeRef::simple(Kind::String)});
        } else if (k == QLatin1String("bytes")) {
            need(w, 3, text);
            reg.registerType({ns.expand(w[1]), w[2], w[2], TypeRef::simple(Kind::ByteStream)});
        } else {
            bad(text, "unknown registration");
        }
    }
};

} // namespace

void registerDescription(soap::Registry& registry, const Namespaces& ns, const QString& unit,
                         std::span<const char* const> lines) {
    // Starts the unit before any line is parsed, since lines register as they are read.
    registry.beginUnit(unit);
    Parser parser{registry, ns, {}, {}, {}, {}};
    for (const char* l : lines)
        parser.line(QString::fromUtf8(l));
    // The last operation or contract has no line after it to trigger the flush; without this call
    // it would be lost.
    parser.flush();
}

namespace {
// clang-format off
const char* const kDataProvider[] = {
    "op AS_ApplyUpdates variant",
    "p ProviderName string",
    "p Delta variant",
    "p MaxErrors int",
    "p OwnerData variant in-out",
    "p ErrorCount int out",
    "op AS_GetRecords variant",
    "p ProviderName string",
    "p Count int",
    "p Options int",
    "p CommandText string",
    "p Params variant in-out",
    "p OwnerData variant in-out",
    "p RecsOut int out",
    "op AS_DataRequest variant",
    "p ProviderName string",
    "p Data variant",
    "op AS_GetProviderNames variant",
    "op AS_GetParams variant",
    "p ProviderName string",
    "p OwnerData variant in-out",
    "op AS_RowRequest variant",
    "p ProviderName string",
    "p Row variant",
    "p RequestType int",
    "p OwnerData variant in-out",
    "op AS_Execute -",
    "p ProviderName string",
    "p CommandText string",
    "p Params variant in-out",
    "p OwnerData variant in-out",
};
// clang-format on
} // namespace

// The interface line goes first because the shared operations name no interface and so attach to
// the current one. The own lines go last and should begin with a new item: a leading parameter
// line would join the last shared operation, AS_Execute.
std::vector<const char*> withDataProvider(std::span<const char* const> interfaceLine,
                                          std::span<const char* const> own) {
    // Only the pointers are copied, so the texts must outlive the returned list, as string
    // literals do.
    std::vector<const char*> lines(interfaceLine.begin(), interfaceLine.end());
    lines.insert(lines.end(), std::begin(kDataProvider), std::end(kDataProvider));
    lines.insert(lines.end(), own.begin(), own.end());
    return lines;
}

} // namespace soapbindings
