#include "Value.h"

#include "Error.h"

#include <QRegularExpression>
#include <cmath>

namespace db {

namespace {

template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;

[[noreturn]] void cannot(const char* what, const QString& text) {
    throw ConversionError("'" + text.toStdString() + "' is not a valid " + what);
}

QString formatFloat(double v) {
    // Shortest text that reads back as the same float, without exponent for
    // everyday magnitudes.
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e')))
        s = QString::number(v, 'f', 15).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return s;
}

} // namespace

std::int64_t Value::asInteger() const {
    return std::visit(Overloaded{
                          [](std::monostate) -> std::int64_t { return 0; },
                          [](std::int64_t v) { return v; },
                          [](const Decimal& v) { return v.toInt64(); },
                          [](double v) { return Decimal::fromDouble(v).toInt64(); },
                          [](const QString& v) -> std::int64_t {
                              const QString t = v.trimmed();
                              if (t.isEmpty())
                                  return 0;
                              bool ok = false;
                              const qint64 n = t.toLongLong(&ok);
                              if (!ok)
                                  cannot("integer", v);
                              return n;
                          },
                          [](const QDateTime& v) -> std::int64_t { cannot("integer", v.toString()); },
                          [](const QByteArray&) -> std::int64_t { cannot("integer", QStringLiteral("(blob)")); },
                      },
                      v_);
}

Decimal Value::asDecimal() const {
    return std::visit(Overloaded{
                          [](std::monostate) { return Decimal(); },
                          [](std::int64_t v) { return Decimal(v); },
                          [](const Decimal& v) { return v; },
                          [](double v) { return Decimal::fromDouble(v); },
                          [](const QString& v) {
                              const QString t = v.trimmed();
                              if (t.isEmpty())
                                  return Decimal();
                              try {
                                  return Decimal::parse(t);
                              } catch (const ConversionError&) {
                                  cannot("number", v);
                              }
                          },
                          [](const QDateTime& v) -> Decimal { cannot("number", v.toString()); },
                          [](const QByteArray&) -> Decimal { cannot("number", QStringLiteral("(blob)")); },
                      },
                      v_);
}

double Value::asFloat() const {
    if (const auto* d = std::get_if<double>(&v_))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v_))
        return static_cast<double>(*i);
    return asDecimal().toDouble();
}

QString Value::asText() const {
    return std::visit(Overloaded{
                          [](std::monostate) { return QString(); },
                          [](std::int64_t v) { return QString::number(v); },
                          [](const Decimal& v) { return v.toString(); },
                          [](double v) { return formatFloat(v); },
                          [](const QString& v) { return v; },
                          [](const QDateTime& v) {
                              if (!v.isValid())
                                  return QString();
                              return v.time() == QTime(0, 0) ? v.toString(QStringLiteral("dd/MM/yyyy"))
                                                             : v.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                          },
                          [](const QByteArray& v) { return QString::fromUtf8(v); },
                      },
                      v_);
}

QDateTime Value::asDateTime() const {
    if (const auto* d = std::get_if<QDateTime>(&v_))
        return *d;
    if (isNull())
        return {};
    if (const auto* s = std::get_if<QString>(&v_)) {
        if (s->trimmed().isEmpty())
            return {};
        const QDateTime dt = parseDateTime(*s);
        if (!dt.isValid())
            cannot("date", *s);
        return dt;
    }
    cannot("date", asText());
}

QByteArray Value::asBlob() const {
    if (const auto* b = std::get_if<QByteArray>(&v_))
        return *b;
    return asText().toUtf8();
}

bool Value::asBoolean() const {
    if (const auto* s = std::get_if<QString>(&v_)) {
        const QString t = s->trimmed().toUpper();
        if (t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("S"))
            return true;
        if (t.isEmpty() || t == QLatin1String("FALSE") || t == QLatin1String("F") || t == QLatin1String("N"))
            return false;
    }
    return !asDecimal().isZero();
}

bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

QDateTime parseDateTime(QStringView text) {
    const QString t = text.trimmed().toString();
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,6}))?)?)?(?:[+-]\d{2}(?::?\d{2})?)?$)"));
    static const QRegularExpression local(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    int y = 0, mo = 0, d = 0;
    QRegularExpressionMatch m = iso.match(t);
    if (m.hasMatch()) {
        y = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        d = m.captured(3).toInt();
    } else {
        m = local.match(t);
        if (!m.hasMatch())
            return {};
        d = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        y = m.captured(3).toInt();
    }
    const QDate date(y, mo, d);
    const int ms = m.captured(7).isEmpty() ? 0 : m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

QDateTime localNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), now.time(), Qt::UTC);
}

} // namespace db
