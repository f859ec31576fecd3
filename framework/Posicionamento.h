#pragma once

#include "platform/ui/Controls.h"

#include <QString>
#include <QStyle>

namespace db {
class DataSource;
}

// Design-base helpers for screens laid out at fixed positions, as their
// designers drew them.
namespace framework {

// Names the control (its object name is the design's name) and puts it there.
template <class Control>
Control* place(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// A caption sized to its text, at the position.
inline ui::Label* label(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* l = new ui::Label(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    l->adjustSize();
    return l;
}

// Binds a data control to a field of the source.
template <class Control> Control* liga(Control* control, db::DataSource* source, const char* campo) {
    control->setDataSource(source);
    control->setDataField(QString::fromUtf8(campo));
    return control;
}

// The lookup button beside a code edit.
inline ui::SpeedButton* botaoPesquisa(QWidget* parent, const char* nome, const QString& hint, int left,
                                      int top) {
    auto* b = place(new ui::SpeedButton(QStringLiteral("..."), hint, parent), nome, left, top, 24, 24);
    b->setIcon(b->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    return b;
}

} // namespace framework
