#include "DBText.h"

#include "FieldText.h"
#include "platform/db/Query.h"

namespace ui {

DBText::DBText(QWidget* parent) : QLabel(parent) {}

void DBText::readField() {
    db::Field* f = field();
    setText(f ? fieldDisplayText(*f) : QString());
}

} // namespace ui
