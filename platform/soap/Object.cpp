/*
 * Implements a tree of dynamically typed values: a contract Value owns an Object, whose fields are
 * Values again. Typed accessors throw Error on a mismatch, and access by field name goes through
 * Object::index, which throws for unknown names. Object's constructors and destructor share an
 * atomic count of living instances.
 */
#include "Object.h"

#include "Error.h"

#include <atomic>

namespace soap {

namespace {
std::atomic<int> live{0};

template <class T> const T& as(const Value::Data& d, const char* what) {
    if (const T* p = std::get_if<T>(&d))
        return *p;
    throw Error(std::string("Value is not ") + what);
}
} // namespace

Value::Value(std::unique_ptr<Object> o) : data_(std::move(o)) {}
Value::Value(Object o) : data_(std::make_unique<Object>(std::move(o))) {}
Value::~Value() = default;

Value::Value(const Value& other) {
    *this = other;
}

Value& Value::operator=(const Value& other) {
    if (this == &other)
        return *this;
    // A unique_ptr cannot be copied, so the Object behind it is cloned, which recurses through its
    // field Values. The clone is complete before the assignment releases the old data.
    if (const auto* o = std::get_if<std::unique_ptr<Object>>(&other.data_))
        data_ = std::make_unique<Object>(**o);
    else
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // std::visit instantiates the lambda for every alternative; without this test the
                // unique_ptr case, though handled above, would not compile.
                if constexpr (!std::is_same_v<T, std::unique_ptr<Object>>)
                    data_ = v;
            },
            other.data_);
    return *this;
}

QString Value::toString() const {
    if (const auto* d = std::get_if<DecimalValue>(&data_))
        return d->text;
    if (const auto* e = std::get_if<EnumValue>(&data_))
        return e->name;
    return as<QString>(data_, "a text");
}

qint64 Value::toInteger() const {
    return as<qint64>(data_, "an integer");
}
bool Value::toBool() const {
    return as<bool>(data_, "a boolean");
}
double Value::toDouble() const {
    return as<double>(data_, "a double");
}
QDateTime Value::toDateTime() const {
    return as<QDateTime>(data_, "a date-time");
}
const Object& Value::object() const {
    return *as<std::unique_ptr<Object>>(data_, "a contract");
}
Object& Value::object() {
    return *as<std::unique_ptr<Object>>(data_, "a contract");
}
const Array& Value::array() const {
    return as<Array>(data_, "a sequence");
}
const QByteArray& Value::bytes() const {
    return as<QByteArray>(data_, "a byte stream");
}
const XmlDocumentHandle& Value::document() const {
    return as<XmlDocumentHandle>(data_, "an XML document");
}

// The variant's own comparison would compare object and document pointers, so those two are
// compared by content first. For arrays it calls back into this operator item by item.
bool Value::operator==(const Value& other) const {
    if (data_.index() != other.data_.index())
        return false;
    if (const auto* o = std::get_if<std::unique_ptr<Object>>(&data_))
        return **o == other.object();
    // If either handle is null the pointers are compared: two nulls are equal, a null and a
    // document are not.
    if (const auto* x = std::get_if<XmlDocumentHandle>(&data_)) {
        const auto& y = other.document();
        return (*x && y) ? (*x)->xml == y->xml : *x == y;
    }
    return data_ == other.data_;
}

Value defaultValue(const TypeRef& type) {
    switch (type.kind) {
    case Kind::String:
        return QString();
    case Kind::Int:
    case Kind::Long:
    case Kind::Short:
    case Kind::Byte:
        return qint64{0};
    case Kind::Boolean:
        return false;
    case Kind::Double:
        return 0.0;
    case Kind::Decimal:
        return DecimalValue{QStringLiteral("0")};
    case Kind::DateTime:
        return QDateTime();
    case Kind::XmlDocument:
        return XmlDocumentHandle();
    case Kind::Array:
        return Array();
    // Enums, contracts and other unlisted kinds get the empty Value, so an always-present field of
    // such a kind is set yet isEmpty().
    default:
        return {};
    }
}

// The description is kept by pointer and must outlive the object. values_ and present_ run
// parallel to info.fields, so index 2 means the third field in each. The count rises last because
// a constructor that throws gets no destructor call.
Object::Object(const ContractInfo& info) : info_(&info) {
    values_.resize(static_cast<size_t>(info.fields.size()));
    present_.resize(values_.size(), false);
    for (int i = 0; i < info.fields.size(); ++i)
        if (info.fields[i].always) {
            values_[static_cast<size_t>(i)] = defaultValue(info.fields[i].type);
            present_[static_cast<size_t>(i)] = true;
        }
    ++live;
}

Object::Object(const Object& other) : info_(other.info_), values_(other.values_), present_(other.present_) {
    ++live;
}

Object& Object::operator=(const Object& other) = default;

// The source still runs its own destructor, so a move must count a new instance too.
Object::Object(Object&& other) noexcept
    : info_(other.info_), values_(std::move(other.values_)), present_(std::move(other.present_)) {
    ++live;
}

Object& Object::operator=(Object&& other) noexcept = default;

Object::~Object() {
    --live;
}

int Object::liveCount() {
    return live;
}

int Object::index(const QString& field) const {
    const int i = info_->fieldIndex(field);
    if (i < 0)
        throw Error("Contract " + info_->xmlName.toStdString() + " has no field " + field.toStdString());
    return i;
}

Object& Object::set(const QString& field, Value v) {
    const auto i = static_cast<size_t>(index(field));
    values_[i] = std::move(v);
    present_[i] = true;
    return *this;
}

bool Object::isSet(const QString& field) const {
    return present_[static_cast<size_t>(index(field))];
}

const Value& Object::get(const QString& field) const {
    return values_[static_cast<size_t>(index(field))];
}

// Marks the field present even if the caller only reads, because the returned reference can be
// written through; get leaves the flag alone.
Value& Object::at(const QString& field) {
    const auto i = static_cast<size_t>(index(field));
    present_[i] = true;
    return values_[i];
}

// Descriptions are compared by address, so objects built from two separate copies of one contract
// are unequal.
bool Object::operator==(const Object& other) const {
    return info_ == other.info_ && present_ == other.present_ && values_ == other.values_;
}

} // namespace soap
