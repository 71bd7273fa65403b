// The throw's pure rules: the oil pattern, the friction mixing, the guided path and the cameras.
#include <gtest/gtest.h>

#include <cmath>

#include "bowling/guided_path.h"
#include "bowling/lane_oil.h"
#include "bowling/throw_camera.h"

namespace {

TEST(OilPattern, DryAndOiledRegions) {
    struct Case {
        int32_t pattern;
        float x, z;
        int32_t dry;
    };
    // On the tree pattern the oil narrows with distance: x = 0.5 is inside the half-width 0.578 at
    // z = 5 but outside 0.491 at z = 6. Block and reverse block swap middle and sides at 0.31, and
    // both are dry at their farthest points here.
    const Case cases[] = {
        {PATTERN_FLAT, 0.0f, 5.0f, 0},
        {PATTERN_FLAT, 0.5f, 18.0f, 0},
        {PATTERN_CHRISTMAS_TREE, 0.0f, 11.0f, 0},
        {PATTERN_CHRISTMAS_TREE, 0.0f, 11.7f, 1},
        {PATTERN_CHRISTMAS_TREE, 0.5f, 5.0f, 0}, // 0.0868 x 6.66 = 0.578
        {PATTERN_CHRISTMAS_TREE, 0.5f, 6.0f, 1}, // 0.491
        {PATTERN_CHRISTMAS_TREE, -0.5f, 6.0f, 1},
        {PATTERN_REVERSE_BLOCK, 0.0f, 5.0f, 1},
        {PATTERN_REVERSE_BLOCK, 0.31f, 5.0f, 0},
        {PATTERN_REVERSE_BLOCK, 0.31f, 11.5f, 1},
        {PATTERN_BLOCK, 0.0f, 5.0f, 0},
        {PATTERN_BLOCK, 0.31f, 5.0f, 1},
        {PATTERN_BLOCK, -0.31f, 10.9f, 1},
        {PATTERN_BLOCK, 0.0f, 11.1f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(laneIsDry(c.pattern, c.x, c.z), c.dry) << c.pattern << " " << c.x << " " << c.z;
}

TEST(Friction, LaneValuesMixWithTheBallTwoToOneTowardTheSmaller) {
    // A lane value of 0 still leaves a little friction.
    EXPECT_NEAR(laneFrictionOf(0), 0.009f, 1e-7f);
    EXPECT_NEAR(laneFrictionOf(100), 0.1f, 1e-6f);
    // (2 x 0.03 + 0.06) / 3 = 0.04. The swapped call gives the same, so the smaller value gets the
    // double weight whichever argument it is.
    EXPECT_NEAR(frictionMix(0.03f, 0.06f), 0.04f, 1e-7f);
    EXPECT_NEAR(frictionMix(0.06f, 0.03f), 0.04f, 1e-7f);
    EXPECT_NEAR(ballPinFriction(0.05f), 0.4f, 1e-6f);
}

TEST(GuidedPath, OffsetsInterpolateBetweenTheirStations) {
    float s[178];
    // The half added to odd entries makes the table zigzag, so reading a neighbouring entry by
    // mistake would miss by far more than the tolerance.
    for (int j = 0; j < 178; j++)
        s[j] = (float)j * 0.01f + (j % 2 ? 0.5f : 0.0f);
    // At the station of value j the offset is s[j]; halfway it is the mean of the neighbours.
    for (int j : {1, 10, 87, 176}) {
        // Stays just short of the station so that rounding cannot push z into the next interval.
        // The slope is about 5 per metre, so this costs some 0.0005, within the 0.002 allowed.
        float z = 0.1f * (float)(j + 1) - 1e-4f;
        EXPECT_NEAR(guidedLateral(z, 0.0f, 0.0f, 1.0f, s), s[j], 2e-3f) << j;
        float half = 0.1f * (float)j + 0.05f;
        EXPECT_NEAR(guidedLateral(half, 0.0f, 0.0f, 1.0f, s), 0.5f * (s[j] + s[j - 1]), 1e-3f) << j;
    }
    // Below 0.1 m the first value is used, never one before the table.
    EXPECT_EQ(guidedLateral(0.05f, 0.0f, 0.0f, 1.0f, s), s[0]);
    // The fourth argument scales the table's offset.
    EXPECT_EQ(guidedLateral(0.0f, 0.0f, 0.0f, 2.0f, s), 2.0f * s[0]);
    // The blend from start to target.
    float zero[178] = {};
    // A table of zeros leaves only the straight blend over 17.7 m: halfway, at 8.85, it is the
    // mean of -0.3 and 0.2, which is -0.05.
    EXPECT_NEAR(guidedLateral(0.0f, -0.3f, 0.2f, 1.0f, zero), -0.3f, 1e-6f);
    EXPECT_NEAR(guidedLateral(17.7f, -0.3f, 0.2f, 1.0f, zero), 0.2f, 1e-6f);
    EXPECT_NEAR(guidedLateral(8.85f, -0.3f, 0.2f, 1.0f, zero), -0.05f, 1e-6f);
}

TEST(ThrowCamera, ModesPlaceTheCameraByTheBall) {
    struct Case {
        int32_t mode;
        float x, z;
        Vector3 position;
        float aimZ, fov;
    };
    // Mode 4 stands still until the ball passes z = 10, then moves along with the 5 m beyond it.
    // Mode 8 trails the ball by 1.5 m at 17.3, but at 17.5 it has changed to a higher, narrower
    // view from beyond the ball.
    const Case cases[] = {
        {0, 0.2f, 8.0f, {0.0f, 0.5f, 6.5f}, 8.0f, 60.0f},
        {1, 0.2f, 8.0f, {0.2f, 0.5f, 6.5f}, 8.0f, 60.0f},
        {2, 0.2f, 8.0f, {0.0f, 0.5f, 5.5f}, 8.0f, 60.0f},
        {3, 0.2f, 8.0f, {0.5f, 0.5f, 6.5f}, 8.0f, 60.0f},
        {4, 0.2f, 5.0f, {3.0f, 4.0f, 10.0f}, 9.0f, 60.0f},
        {4, 0.2f, 15.0f, {1.0f, 4.0f - 0.389105f * 5.0f, 10.0f + 0.769231f * 5.0f}, 15.0f, 60.0f},
        {5, 0.2f, 10.0f, {0.0f, 0.5f, 6.0f}, 10.0f, 60.0f},
        {6, 0.2f, 10.0f, {-0.4f, 1.75f, 0.0f}, 10.0f, 25.0f},
        {7, 0.2f, 10.0f, {0.2f, 0.25f, 9.65f}, 11.0f, 60.0f},
        {8, 0.2f, 17.3f, {0.0f, 0.5f, 15.8f}, 17.3f, 60.0f},
        {8, 0.2f, 17.5f, {0.0f, 1.76f, 18.12f}, 18.43f, 37.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The last argument is the ball's z held at the pit edge, so it stops growing when the
        // ball goes over.
        ThrowCameraView v = throwCameraView(c.mode, c.x, c.z, fminf(c.z, PIT_EDGE_Z));
        EXPECT_NEAR(v.position.x, c.position.x, 1e-5f);
        EXPECT_NEAR(v.position.y, c.position.y, 1e-5f);
        EXPECT_NEAR(v.position.z, c.position.z, 1e-5f);
        EXPECT_NEAR(v.aimZ, c.aimZ, 1e-5f);
        EXPECT_EQ(v.fieldOfView, c.fov);
    }
    // The side view is continuous where it starts to follow the ball.
    ThrowCameraView before = throwCameraView(4, 0.0f, 10.0f, 10.0f);
    // One millimetre more of ball travel may move the camera and its aim by a centimetre at most;
    // a mismatch between the two formulas at z = 10 would show as a jump.
    ThrowCameraView after = throwCameraView(4, 0.0f, 10.001f, 10.001f);
    EXPECT_NEAR(before.position.z, after.position.z, 0.01f);
    EXPECT_NEAR(before.aimZ, after.aimZ, 0.01f);
}

} // namespace
