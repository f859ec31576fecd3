/*
 * Binds a spin box to a whole-number field, with one extra step below the range standing for null.
 * Row values come in through readField; the user's changes go out through changed and storeChoice.
 * loading_ keeps the first path from setting off the second.
 */
#include "DBSpinEdit.h"

#include "ExceptionGuard.h"
#include "platform/db/Query.h"

namespace ui {

DBSpinEdit::DBSpinEdit(QWidget* parent) : FocusControl<QSpinBox>(parent) {
    // The value below the range stands for an empty field.
    setSpecialValueText(QStringLiteral(" "));
    setLimits(0, 99);
    connect(this, &QSpinBox::valueChanged, this, [this](int v) { changed(v); });
}

void DBSpinEdit::setLimits(int minValue, int maxValue) {
    loading_ = true;
    // With limits 0 and 99 the box runs from -1 to 99, and -1 is the blank.
    setRange(minValue - 1, maxValue);
    loading_ = false;
    readField();
}

void DBSpinEdit::readField() {
    db::Field* f = field();
    const int v = f && !f->isNull() ? static_cast<int>(f->asInteger()) : minimum();
    if (v == value())
        return;
    loading_ = true;
    setValue(v);
    loading_ = false;
    if (onChange)
        guard(this, onChange);
}

void DBSpinEdit::writeField(db::Field& field) {
    if (isEmpty())
        field.clear();
    else
        field.setInteger(value());
}

void DBSpinEdit::changed(int /*value*/) {
    if (loading_)
        return;
    if (!storeChoice(this, [this](db::Field& f) { writeField(f); }))
        return;
    if (onChange)
        guard(this, onChange);
}

} // namespace ui
