#pragma once

#include "Value.h"

#include <QStringList>
#include <string>
#include <vector>

namespace db {

// A named statement parameter. Numbers, dates and blobs bind with their type;
// a text binds untyped, so the server converts it to what the statement needs
// (as the original database did), and an empty text binds as null.
class Param {
public:
    explicit Param(QString name = {}) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    const Value& value() const { return value_; }
    bool isNull() const {
        return value_.isNull() || (value_.type() == DataType::Text && value_.asText().isEmpty());
    }

    void setValue(const Value& v) { value_ = v; }
    void setText(const QString& v) { value_ = Value(v); }
    void setInteger(std::int64_t v) { value_ = Value(v); }
    void setDecimal(const Decimal& v) { value_ = Value(v); }
    void setFloat(double v) { value_ = Value(v); }
    void setDateTime(const QDateTime& v) { value_ = v.isValid() ? Value(v) : Value(); }
    void setBlob(const QByteArray& v) { value_ = Value(v); }
    void clear() { value_ = Value(); }

private:
    QString name_;
    Value value_;
};

class Params {
public:
    Params() = default;
    explicit Params(const QStringList& names);

    qsizetype size() const { return static_cast<qsizetype>(list_.size()); }
    Param& operator[](qsizetype i) { return list_[static_cast<std::size_t>(i)]; }
    const Param& operator[](qsizetype i) const { return list_[static_cast<std::size_t>(i)]; }

    Param* find(QStringView name);
    // Throws when the statement has no such parameter.
    Param& byName(QStringView name);
    // Keeps the values of the parameters that exist in both lists.
    void assignValues(const Params& from);

private:
    std::vector<Param> list_;
};

// Parameters in the form libpq takes them.
class BoundParams {
public:
    explicit BoundParams(const Params& params);
    // The pointers point into the strings kept here: moving keeps them, copying would not.
    BoundParams(BoundParams&&) = default;
    BoundParams& operator=(BoundParams&&) = default;
    BoundParams(const BoundParams&) = delete;
    BoundParams& operator=(const BoundParams&) = delete;

    int count() const { return static_cast<int>(oids_.size()); }
    const unsigned* types() const { return oids_.data(); }
    const char* const* values() const { return pointers_.data(); }
    const int* lengths() const { return lengths_.data(); }
    const int* formats() const { return formats_.data(); }

private:
    std::vector<unsigned> oids_;
    std::vector<std::string> storage_;
    std::vector<const char*> pointers_;
    std::vector<int> lengths_;
    std::vector<int> formats_;
};

} // namespace db
