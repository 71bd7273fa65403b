/*
 * Smoke test expecting winApplicationCreate to succeed with two null arguments.
 */
#include <gtest/gtest.h>

#include "platform/win/win.h"

TEST(WinSmoke, Creates) {
    EXPECT_TRUE(winApplicationCreate(nullptr, nullptr));
}
