/*
 * Builds a row of buttons that each run one action on the query of the linked data source. Clicks
 * go through btnClick(), while notices from the link go to updateButtons(), which enables each
 * button by the query's state. The value of an Action indexes the captions, buttons_ and the
 * enabled flags, so all of them must keep the order of the enum.
 */
#include "DBNavigator.h"

#include "Controls.h"
#include "platform/db/Query.h"

#include <QHBoxLayout>

namespace ui {

namespace {

// Must match the number of Action values, since the constructor casts each index below it to an
// Action.
constexpr int ActionCount = 8;

struct ButtonText {
    const char* name;
    const char* caption;
};

// Glyph-like captions, in the order of the actions.
constexpr ButtonText Buttons[ActionCount] = {{"First", "|<"},    {"Prior", "<"},      {"Next", ">"},
                                             {"Last", ">|"},     {"Insert", "+"},     {"Delete", "-"},
                                             {"Post", "\u2713"}, {"Cancel", "\u2715"}};

std::size_t indexOf(DBNavigator::Action action) {
    return static_cast<std::size_t>(action);
}

} // namespace

DBNavigator::DBNavigator(QWidget* parent) : QFrame(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < ActionCount; ++i) {
        auto* b = new SpeedButton(QString::fromUtf8(Buttons[i].caption), {}, this);
        b->setObjectName(QStringLiteral("nb") + QString::fromLatin1(Buttons[i].name));
        b->setMinimumWidth(24);
        const auto action = static_cast<Action>(i);
        b->onClick = [this, action] { btnClick(action); };
        layout->addWidget(b);
        buttons_.push_back(b);
    }
    updateButtons();
}

void DBNavigator::setDataSource(db::DataSource* source) {
    if (!link_.set(source))
        return;
    updateButtons();
}

db::Query* DBNavigator::dataSet() const {
    return link_.dataSet();
}

// Everything is hidden first, so an empty list shows no button. The order of the list does not
// matter: the layout keeps the order of the actions.
void DBNavigator::setVisibleButtons(const std::vector<Action>& actions) {
    for (SpeedButton* b : buttons_)
        b->hide();
    for (Action a : actions)
        buttons_[indexOf(a)]->show();
}

SpeedButton* DBNavigator::button(Action action) const {
    return buttons_[indexOf(action)];
}

// A missing or closed query makes this do nothing. Whether the button is enabled is not checked,
// so a direct call still reaches the query.
void DBNavigator::btnClick(Action action) {
    db::Query* q = dataSet();
    if (!q || !q->isOpen())
        return;
    switch (action) {
    case Action::First:
        q->first();
        break;
    case Action::Prior:
        q->prior();
        break;
    case Action::Next:
        q->next();
        break;
    case Action::Last:
        q->last();
        break;
    case Action::Insert:
        q->insert();
        break;
    case Action::Delete:
        q->deleteRecord();
        break;
    case Action::Post:
        q->post();
        break;
    case Action::Cancel:
        q->cancel();
        break;
    }
}

void DBNavigator::updateButtons() {
    const db::Query* q = dataSet();
    const bool active = q && q->isOpen();
    const bool editing = active && q->isEditing();
    const bool writable = active && (q->cachedUpdates() || q->updateObject() || q->inMemory());
    const int row = active ? q->recNo() : -1;
    const int rows = active ? q->recordCount() : 0;
    // Row numbers count from 0: with 3 rows, row 2 fails 2 < 2 and turns Next and Last off. Row -1
    // turns off the four moves.
    const bool enabled[ActionCount] = {row > 0,
                                       row > 0,
                                       row >= 0 && row < rows - 1,
                                       row >= 0 && row < rows - 1,
                                       writable,
                                       writable && rows > 0,
                                       editing,
                                       editing};
    for (int i = 0; i < ActionCount; ++i)
        buttons_[static_cast<std::size_t>(i)]->setEnabled(enabled[i]);
}

} // namespace ui
