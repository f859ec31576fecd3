#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace soap {

// What a field, parameter or result holds.
enum class Kind {
    None, // no value (an operation without result)
    String,
    Int,   // 32-bit
    Long,  // 64-bit
    Short, // 16-bit
    Byte,  // unsigned 8-bit
    Boolean,
    Double,
    Decimal,     // arbitrary precision, held as text
    DateTime,    // XML dateTime
    Any,         // anyType: a simple value of any type
    XmlDocument, // a whole XML fragment, shared
    Enum,
    Contract,
    Array,
    ByteStream, // a whole file as one parameter
    Variant,    // a value of any type (RPC-style server modules)
};

// A type as fields and parameters name it. For Enum and Contract: the type's
// namespace and XML name. For Array: the item's kind, namespace and XML name
// (for simple items the namespace of the sequence and an empty name).
struct TypeRef {
    Kind kind = Kind::None;
    QString ns;
    QString name;
    Kind itemKind = Kind::None;

    static TypeRef simple(Kind k) { return {k, {}, {}, Kind::None}; }
    static TypeRef contract(QString ns, QString name) {
        return {Kind::Contract, std::move(ns), std::move(name), Kind::None};
    }
    static TypeRef enumeration(QString ns, QString name) {
        return {Kind::Enum, std::move(ns), std::move(name), Kind::None};
    }
    static TypeRef arrayOf(Kind item, QString ns = {}, QString name = {}) {
        return {Kind::Array, std::move(ns), std::move(name), item};
    }
    // XML name of a simple kind ("int", "string", "anyType"...), or the type's name.
    QString xmlName() const;
    // XML name of an array's items.
    QString itemXmlName() const;
    bool operator==(const TypeRef&) const = default;
};

// The XML schema name of a simple kind.
QString simpleXmlName(Kind k);
bool isSimple(Kind k);

struct Field {
    QString name;
    TypeRef type;
    bool always = false; // written in every case, no presence flag
    QString itemName;    // registered element name of an array's items; empty: runtime default
};

struct ContractInfo {
    QString ns;
    QString xmlName;
    QString className; // the field-carrying class
    QString twinClass; // the element twin; empty when the contract has none
    QList<Field> fields;
    int fieldIndex(const QString& name) const;
};

struct EnumInfo {
    QString ns;
    QString xmlName;
    QString typeName;
    QStringList values;
};

// A sequence type or a text type registered by name.
struct TypeInfo {
    QString ns;
    QString xmlName;
    QString typeName;
    TypeRef type; // Array for sequences, String for text types, ByteStream
};

enum class ParamMode { In, InOut, Out };

struct ParamInfo {
    QString name;
    TypeRef type;
    ParamMode mode = ParamMode::In;
    // What the registry holds about the element, when anything was registered.
    bool registered = false;
    QString ns;       // namespace attribute
    QString itemName; // ArrayItemName attribute
    bool nillable = false;
    bool unqualified = false;
};

struct Operation {
    QString name;
    QList<ParamInfo> params;
    TypeRef result;
    // Method information, when registered.
    bool registered = false;
    QString returnName;
    bool optional = false;
    bool nillable = false;
    bool unqualified = false;
    ParamInfo resultInfo; // registration of the result element
    // The element that carries the result: the registered return name, else name + "Result".
    QString resultElement() const {
        return returnName.isEmpty() ? name + QStringLiteral("Result") : returnName;
    }
    const ParamInfo* param(const QString& n) const;
};

struct Interface {
    QString name;
    QString guid;
    QString ns;
    QString encoding;
    QString defaultSoapAction; // "%operationName%" stands for the operation
    bool document = false;     // ioDocument: document/literal; else RPC/encoded
    QList<Operation> operations;
    const Operation* operation(const QString& n) const;
    Operation* operation(const QString& n);
    QString soapAction(const QString& operationName) const;
};

} // namespace soap
