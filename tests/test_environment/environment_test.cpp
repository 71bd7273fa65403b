/*
 * Checks the environment variables the test process starts with.
 */
#include <gtest/gtest.h>
#include <cstdlib>
TEST(Env, AllVariablesArrive) {
    ASSERT_NE(getenv("QT_QPA_PLATFORM"), nullptr);
    ASSERT_NE(getenv("RUN_ROOT"), nullptr);
    ASSERT_NE(getenv("PROJECT_SOURCE_DIR"), nullptr);
    // An unset variable fails here too, as EXPECT_STREQ accepts null.
    EXPECT_STREQ(getenv("ALSOFT_DRIVERS"), "null");
}
