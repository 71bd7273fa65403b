/*
 * A smoke test that passes once the Direct3D header compiles and links.
 */
#include <gtest/gtest.h>
#include "platform/d3d8/d3d8.h"
TEST(D3d8, Builds) { EXPECT_TRUE(true); }
