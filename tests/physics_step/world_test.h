// The test fixture of the step tests: fresh tables before each test, freed after it.
#pragma once
#include <gtest/gtest.h>

#include "tests/physics_step/fixtures.h"

class PhysicsWorldTest : public ::testing::Test {
  protected:
    void SetUp() override { worldReset(); }
    void TearDown() override { worldFree(); }
};
