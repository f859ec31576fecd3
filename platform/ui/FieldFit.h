#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QValidator>
#include <functional>
#include <optional>

namespace db {
class Field;
struct FieldLimits;
} // namespace db

// What the user types is judged against the field's column before it is
// stored, so a value the database cannot hold is refused at the field, with
// the field named, instead of failing every later save.
namespace ui {

// What the user typed as a message quotes it: at most its first 40
// characters (an emoji is one), line breaks as blanks, "…" when cut.
QString quotedInput(const QString& typed);

// The refusal of a value the limits do not take, naming the caption and the
// limit and quoting what was typed; nothing when it fits.
std::optional<QString> limitMessage(const QString& caption, const db::FieldLimits& limits,
                                    const db::Value& value, const QString& typed);
// Tells the refusal and ends the operation (db::Abort) when the field's
// column cannot hold the value; caption names the field when given.
void requireFits(const db::Field& field, const db::Value& value, const QString& typed,
                 const QString& caption = {});

// What was typed into a numeric field, as a number (null when empty); more
// digits than any number holds is told as the field's limit, not as a text
// that is no number.
db::Value typedNumber(const db::Field& field, const QString& typed);

// The refusal of a text with more than a number in it, for a numeric field.
QString onlyNumbersMessage(const QString& caption, const QString& typed);
// A character that can be part of a typed number.
bool isNumberChar(QChar c);
// A text that is a number or the start of one: one sign at most, in front,
// then digits and separators.
bool canFormNumber(const QString& text);

// Lets into an edit only texts that can form a number (canFormNumber) while
// active() says so; a paste or a drop that would bring in
// anything else is refused whole and told to refused(), with the text it
// would have made.
class NumberCharsValidator : public QValidator {
    Q_OBJECT
public:
    explicit NumberCharsValidator(QObject* parent) : QValidator(parent) {}
    std::function<bool()> active;
    std::function<void(const QString&)> refused;
    State validate(QString& input, int& position) const override;
};

} // namespace ui
