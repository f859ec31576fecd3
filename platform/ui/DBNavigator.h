#pragma once

#include "SourceLink.h"

#include <QFrame>
#include <vector>

namespace db {
class Query;
}

namespace ui {

class SpeedButton;

// A row of buttons that move through and change the rows of a query. Only
// the buttons asked for are shown; each is enabled when its action makes
// sense for the query's state. Delete removes the row at once, without
// asking.
class DBNavigator : public QFrame, private db::DataLink {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TDBNavigator")
    Q_CLASSINFO("vclAncestors", "TCustomPanel,TCustomControl,TWinControl,TControl")
public:
    enum class Action { First, Prior, Next, Last, Insert, Delete, Post, Cancel };

    explicit DBNavigator(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return link_.source(); }
    void setVisibleButtons(const std::vector<Action>& actions);
    SpeedButton* button(Action action) const;
    // Runs an action as a click of its button does; a failure passes on.
    void btnClick(Action action);

private:
    void activeChanged(bool) override { updateButtons(); }
    void dataSetChanged() override { updateButtons(); }
    void stateChanged() override { updateButtons(); }
    void updateButtons();
    db::Query* dataSet() const;

    SourceLink link_{*this};
    std::vector<SpeedButton*> buttons_; // by action
};

} // namespace ui
