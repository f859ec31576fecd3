#pragma once

#include "Types.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <variant>
#include <vector>

namespace soap {

class Object;

// A whole XML fragment held by a field; shared by every holder and released
// with the last one.
struct XmlDocument {
    QString xml;
};
using XmlDocumentHandle = std::shared_ptr<const XmlDocument>;

// An enumeration value, written as its own name.
struct EnumValue {
    QString name;
    bool operator==(const EnumValue&) const = default;
};

// A decimal held as its text ("-12.340"), never through a float.
struct DecimalValue {
    QString text;
    bool operator==(const DecimalValue&) const = default;
};

// The explicit nil of a nillable parameter.
struct Nil {
    bool operator==(const Nil&) const = default;
};

class Value;
using Array = std::vector<Value>;

// One value of a field, parameter, result or array item. A contract value owns
// its object; copying a value copies the whole tree.
class Value {
public:
    using Data = std::variant<std::monostate, Nil, QString, qint64, bool, double, DecimalValue, QDateTime,
                              EnumValue, std::unique_ptr<Object>, Array, XmlDocumentHandle, QByteArray>;

    Value() = default;
    Value(Nil n) : data_(n) {}
    Value(const char* s) : data_(QString::fromUtf8(s)) {}
    Value(QString s) : data_(std::move(s)) {}
    Value(int i) : data_(qint64{i}) {}
    Value(qint64 i) : data_(i) {}
    Value(bool b) : data_(b) {}
    Value(double d) : data_(d) {}
    Value(DecimalValue d) : data_(std::move(d)) {}
    Value(QDateTime d) : data_(std::move(d)) {}
    Value(EnumValue e) : data_(std::move(e)) {}
    Value(std::unique_ptr<Object> o);
    Value(Object o);
    Value(Array a) : data_(std::move(a)) {}
    Value(XmlDocumentHandle x) : data_(std::move(x)) {}
    Value(QByteArray bytes) : data_(std::move(bytes)) {}

    Value(const Value& other);
    Value& operator=(const Value& other);
    Value(Value&&) noexcept = default;
    Value& operator=(Value&&) noexcept = default;
    ~Value();

    bool isEmpty() const { return std::holds_alternative<std::monostate>(data_); }
    bool isNil() const { return std::holds_alternative<Nil>(data_); }
    const Data& data() const { return data_; }

    QString toString() const; // String, Decimal, Enum
    qint64 toInteger() const; // integer kinds
    bool toBool() const;
    double toDouble() const;
    QDateTime toDateTime() const;
    const Object& object() const;
    Object& object();
    const Array& array() const;
    const QByteArray& bytes() const;
    const XmlDocumentHandle& document() const;

    bool operator==(const Value& other) const;

private:
    Data data_;
};

// An instance of a data contract: one value per field, with the presence flag
// of every optional field. Fields marked always are present from the start
// with their type's empty value.
class Object {
public:
    explicit Object(const ContractInfo& info);
    Object(const Object& other);
    Object& operator=(const Object& other);
    Object(Object&&) noexcept;
    Object& operator=(Object&&) noexcept;
    ~Object();

    const ContractInfo& info() const { return *info_; }

    // Stores the value and sets the presence flag, whatever the value.
    Object& set(const QString& field, Value v);
    // The presence flag (always true for fields written always).
    bool isSet(const QString& field) const;
    bool isSet(int index) const { return present_[static_cast<size_t>(index)]; }
    const Value& get(const QString& field) const;
    const Value& get(int index) const { return values_[static_cast<size_t>(index)]; }
    Value& at(const QString& field);

    bool operator==(const Object& other) const;

    // Objects alive in this process: lets a test see that a tree was freed.
    static int liveCount();

private:
    int index(const QString& field) const;

    const ContractInfo* info_;
    std::vector<Value> values_;
    std::vector<bool> present_;
};

// The empty value of a kind (0, false, empty text) for fields written always.
Value defaultValue(const TypeRef& type);

} // namespace soap
