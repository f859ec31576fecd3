/*
 * Checks that a widget goes by the class name declared in its class info, or by its C++ name if it
 * declares none, and counts as each ancestor listed or inherited.
 */
#include "platform/ui/ClassIdentity.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class Edit : public QLineEdit {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TEdit")
    Q_CLASSINFO("vclAncestors", "TCustomEdit,TWinControl,TControl")
};

class MyEdit : public Edit {
    Q_OBJECT
};

TEST(ClassIdentity, ExactNameAndAncestors) {
    Edit edit;
    MyEdit mine;
    EXPECT_EQ(ui::className(&edit), "TEdit");
    // The vclClass entry inherited from Edit must not be taken for MyEdit's own name.
    EXPECT_EQ(ui::className(&mine), "MyEdit");
    EXPECT_TRUE(ui::inheritsClass(&mine, "TEdit"));
    EXPECT_TRUE(ui::inheritsClass(&edit, "TCustomEdit"));
    EXPECT_FALSE(ui::inheritsClass(&edit, "TMemo"));
}

} // namespace

#include "ClassIdentityTest.moc"
