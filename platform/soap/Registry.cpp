/*
 * Stores descriptions of SOAP interfaces, operations and data types and finds them again by name.
 * Registration appends to a container and puts the element's address into lookup maps, so those
 * containers must keep element addresses stable. An interface must be registered before its
 * operations are declared, and an operation declared before its method or parameter details are
 * added; otherwise Error is thrown.
 */
#include "Registry.h"

#include "Error.h"

namespace soap {

QString simpleXmlName(Kind k) {
    switch (k) {
    case Kind::String:
        return QStringLiteral("string");
    case Kind::Int:
        return QStringLiteral("int");
    case Kind::Long:
        return QStringLiteral("long");
    case Kind::Short:
        return QStringLiteral("short");
    case Kind::Byte:
        return QStringLiteral("unsignedByte");
    case Kind::Boolean:
        return QStringLiteral("boolean");
    case Kind::Double:
        return QStringLiteral("double");
    case Kind::Decimal:
        return QStringLiteral("decimal");
    case Kind::DateTime:
        return QStringLiteral("dateTime");
    case Kind::Any:
        return QStringLiteral("anyType");
    case Kind::Variant:
        return QStringLiteral("anyType");
    case Kind::ByteStream:
        return QStringLiteral("base64Binary");
    default:
        return {};
    }
}

// The kinds ruled out here have no case in simpleXmlName, which returns an empty name for them. A
// new kind counts as simple until listed here, so it needs a case there.
bool isSimple(Kind k) {
    return k != Kind::None && k != Kind::Enum && k != Kind::Contract && k != Kind::Array &&
           k != Kind::XmlDocument;
}

// For an array, name belongs to the item type: items of Kind::Int give ArrayOfint, contract items
// named Order give ArrayOfOrder.
QString TypeRef::xmlName() const {
    if (kind == Kind::Array)
        return QStringLiteral("ArrayOf") + itemXmlName();
    if (kind == Kind::Enum || kind == Kind::Contract)
        return name;
    return simpleXmlName(kind);
}

QString TypeRef::itemXmlName() const {
    return (itemKind == Kind::Enum || itemKind == Kind::Contract) ? name : simpleXmlName(itemKind);
}

// Object uses this index for its value and presence vectors, so the order of fields must not
// change while Objects exist.
int ContractInfo::fieldIndex(const QString& n) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name == n)
            return i;
    return -1;
}

const ParamInfo* Operation::param(const QString& n) const {
    for (const ParamInfo& p : params)
        if (p.name == n)
            return &p;
    return nullptr;
}

const Operation* Interface::operation(const QString& n) const {
    for (const Operation& o : operations)
        if (o.name == n)
            return &o;
    return nullptr;
}

Operation* Interface::operation(const QString& n) {
    for (Operation& o : operations)
        if (o.name == n)
            return &o;
    return nullptr;
}

// The replacement works on a copy, so the stored pattern stays reusable: urn:x/%operationName%
// with Add gives urn:x/Add. A pattern without the placeholder comes back unchanged.
QString Interface::soapAction(const QString& operationName) const {
    QString a = defaultSoapAction;
    return a.replace(QStringLiteral("%operationName%"), operationName);
}

Interface& Registry::iface(const QString& name) {
    Interface* i = interfaceByName_.value(name);
    // A missing key yields a null pointer; turning it into an Error here lets the register methods
    // use the reference unchecked.
    if (!i)
        throw Error("Interface not registered: " + name.toStdString());
    return *i;
}

void Registry::registerInterface(const QString& name, const QString& guid, const QString& ns,
                                 const QString& encoding) {
    // Registering a name again refreshes these three fields in place. Declared operations, the
    // default action and the document flag are kept, and the counter does not move.
    if (interfaceByName_.contains(name)) {
        Interface& i = iface(name);
        i.guid = guid;
        i.ns = ns;
        i.encoding = encoding;
        return;
    }
    interfaces_.push_back(Interface{name, guid, ns, encoding, {}, false, {}});
    interfaceByName_.insert(name, &interfaces_.back());
    ++counts_.interfaces;
}

void Registry::registerDefaultSoapAction(const QString& interfaceName, const QString& action) {
    iface(interfaceName).defaultSoapAction = action;
}

void Registry::registerDocumentStyle(const QString& interfaceName) {
    iface(interfaceName).document = true;
}

void Registry::declareOperation(const QString& interfaceName, Operation op) {
    Interface& i = iface(interfaceName);
    if (i.operation(op.name))
        throw Error("Operation declared twice: " + interfaceName.toStdString() + "." + op.name.toStdString());
    i.operations.push_back(std::move(op));
    ++counts_.operations;
}

void Registry::registerMethodInfo(const QString& interfaceName, const QString& operationName,
                                  const QString& returnName, bool optional, bool nillable, bool unqualified) {
    Operation* op = iface(interfaceName).operation(operationName);
    if (!op)
        throw Error("Operation not declared: " + interfaceName.toStdString() + "." +
                    operationName.toStdString());
    op->registered = true;
    op->returnName = returnName;
    op->optional = optional;
    op->nillable = nillable;
    op->unqualified = unqualified;
    ++counts_.methodInfos;
}

void Registry::registerParamInfo(const QString& interfaceName, const QString& operationName,
                                 const QString& elementName, const QString& ns, const QString& itemName,
                                 bool nillable, bool unqualified) {
    Operation* op = iface(interfaceName).operation(operationName);
    if (!op)
        throw Error("Operation not declared: " + interfaceName.toStdString() + "." +
                    operationName.toStdString());
    ParamInfo* p = nullptr;
    for (ParamInfo& candidate : op->params)
        if (candidate.name == elementName)
            p = &candidate;
    // The result is described through the same call: its element name is tried when no parameter
    // matches, so a parameter of that name takes precedence.
    if (!p && elementName == op->resultElement())
        p = &op->resultInfo;
    if (!p)
        throw Error("Unknown parameter " + elementName.toStdString() + " of " + operationName.toStdString());
    p->registered = true;
    p->ns = ns;
    p->itemName = itemName;
    p->nillable = nillable;
    p->unqualified = unqualified;
    // A parameter already carries this name, but the result was matched through resultElement(),
    // so its name is stored here.
    if (p == &op->resultInfo)
        p->name = elementName;
    ++counts_.paramInfos;
}

void Registry::registerContract(const ContractInfo& contract) {
    contracts_.push_back(contract);
    ContractInfo* c = &contracts_.back();
    const QString k = key(c->ns, c->xmlName);
    // For one namespace and XML name the first registration stays the answer to contract(). The
    // class map below instead takes the latest one for the same unit and class name.
    if (!contractByKey_.contains(k))
        contractByKey_.insert(k, c);
    contractByClass_.insert(key(unit_, c->className), c);
    ++counts_.classes;
    // Both class names lead to the same ContractInfo, so an item name registered through one also
    // shows through the other. With a twin, classes rises by 2 and contracts by 1.
    if (!c->twinClass.isEmpty()) {
        contractByClass_.insert(key(unit_, c->twinClass), c);
        ++counts_.classes;
    }
    ++counts_.contracts;
}

// Changes the stored copy, not the caller's ContractInfo, so it must follow registerContract with
// the same unit_ in force. An unknown class and an unknown field both end as -1 and raise the same
// Error.
void Registry::registerItemName(const QString& className, const QString& fieldName, const QString& itemName) {
    ContractInfo* c = contractByClass_.value(key(unit_, className));
    const int i = c ? c->fieldIndex(fieldName) : -1;
    if (i < 0)
        throw Error("Unknown field " + fieldName.toStdString() + " of class " + className.toStdString());
    c->fields[i].itemName = itemName;
    ++counts_.itemNames;
}

// As with contracts, the first registration wins by namespace and XML name, the latest by unit and
// type name.
void Registry::registerEnum(const EnumInfo& e) {
    enums_.push_back(e);
    const EnumInfo* p = &enums_.back();
    const QString k = key(p->ns, p->xmlName);
    if (!enumByKey_.contains(k))
        enumByKey_.insert(k, p);
    enumByName_.insert(key(unit_, p->typeName), p);
    ++counts_.enums;
}

void Registry::registerType(const TypeInfo& t) {
    types_.push_back(t);
    const TypeInfo* p = &types_.back();
    const QString k = key(p->ns, p->xmlName);
    if (!typeByKey_.contains(k))
        typeByKey_.insert(k, p);
    typeByName_.insert(key(unit_, p->typeName), p);
    ++counts_.types;
}

const Interface* Registry::interface(const QString& name) const {
    return interfaceByName_.value(name);
}

QStringList Registry::interfaceNames() const {
    QStringList r;
    for (const Interface& i : interfaces_)
        r << i.name;
    return r;
}

const ContractInfo* Registry::contract(const QString& ns, const QString& xmlName) const {
    return contractByKey_.value(key(ns, xmlName));
}

// The caller names the unit here, while registration used the current unit_; the two must be equal
// for a match.
const ContractInfo* Registry::contractByClass(const QString& unit, const QString& className) const {
    return contractByClass_.value(key(unit, className));
}

const EnumInfo* Registry::enumeration(const QString& ns, const QString& xmlName) const {
    return enumByKey_.value(key(ns, xmlName));
}

const EnumInfo* Registry::enumByTypeName(const QString& unit, const QString& typeName) const {
    return enumByName_.value(key(unit, typeName));
}

const TypeInfo* Registry::type(const QString& ns, const QString& xmlName) const {
    return typeByKey_.value(key(ns, xmlName));
}

const TypeInfo* Registry::typeByName(const QString& unit, const QString& typeName) const {
    return typeByName_.value(key(unit, typeName));
}

// Created on the first call, so code in other source files can register during static
// initialisation whatever order it runs in.
Registry& registry() {
    static Registry r;
    return r;
}

} // namespace soap
