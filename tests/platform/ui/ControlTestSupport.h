#pragma once

#include "fixtures/ScriptedSeam.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace controltest {

// A window shown offscreen and made active, so that focus changes and keys
// behave as on screen. Controls go into it top to bottom.
class Form : public QWidget {
public:
    Form() : layout_(new QVBoxLayout(this)) {}
    template <class Control> Control* add(Control* control) {
        layout_->addWidget(control);
        return control;
    }
    void showActive() {
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        for (int i = 0; i < 100 && !isActiveWindow(); ++i)
            QApplication::processEvents();
    }

private:
    QVBoxLayout* layout_;
};

// A data control bound to the field, put into the form.
template <class Control>
Control* bound(Form& form, db::DataSource& source, Control* control, const char* field) {
    form.add(control);
    control->setDataSource(&source);
    control->setDataField(QString::fromLatin1(field));
    return control;
}

// A key pressed and released on the control, as the window system delivers it.
inline void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &up);
}

// Typing into the control that has the focus.
inline void type(const QString& text) {
    for (const QChar c : text) {
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        press(QApplication::focusWidget(), key, Qt::NoModifier, QString(c));
    }
}

// Rows that live only in the query: no server needed.
inline std::unique_ptr<db::Query>
memoryQuery(std::initializer_list<std::pair<const char*, db::DataType>> fields) {
    auto q = std::make_unique<db::Query>();
    q->setInMemory(true);
    q->setCachedUpdates(true);
    for (const auto& [name, type] : fields)
        q->addFieldDef(QString::fromLatin1(name), type);
    q->open();
    return q;
}

inline void addRow(db::Query& q, std::initializer_list<db::Value> values) {
    q.append();
    int column = 0;
    for (const db::Value& v : values)
        q.fieldAt(column++).setValue(v);
    q.post();
}

// Test names from the cases' name member.
struct {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
} inline constexpr caseName;

} // namespace controltest
