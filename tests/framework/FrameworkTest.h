#pragma once

#include "TesteBrowse.h"
#include "fixtures/ModuleSession.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "runtime/Modulo.h"
#include "runtime/U_DataModule_Library.h"
#include "runtime/U_VORTA.h"

#include <QApplication>
#include <gtest/gtest.h>

// A buyer's host session taken over by the module, with the test table.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        testDb.sql(TesteLoteSql);
        fixtures::takeOverSession(host.get());
    }
    void TearDown() override { fixtures::releaseSession(); }
    // Replaces the rights function of the test database by a constant.
    void right(const char* function, const char* value) {
        testDb.sql(std::string("CREATE OR REPLACE FUNCTION vorta_pkg_vorta.") + function +
                   "() RETURNS numeric LANGUAGE sql AS 'SELECT CAST(" + value + " AS numeric)'");
    }
    // The texts of the messages shown so far.
    std::vector<QString> messageTexts() const { return screen.seam->messageTexts(); }
    static void activate(QWidget& form, QWidget* focus) {
        form.show();
        QApplication::setActiveWindow(&form);
        focus->setFocus();
    }

    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
};
