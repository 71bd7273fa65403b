// The lane's dimensions in metres, shared by its visual meshes and its physics body so that the
// ball rolls on what the player sees. Lane axes: x across (0 on the centre line), y up, z down the
// lane from the foul line.
#pragma once

constexpr float LANE_HALF_WIDTH = 0.527f;
constexpr float GUTTER_OUTER = 0.76f;
constexpr float GUTTER_DEPTH = 0.08f;
constexpr float APPROACH_START = -3.0f;
constexpr float PIT_EDGE = 18.9f;
constexpr float PIT_FLOOR = -0.35f;
constexpr float CUSHION = 20.0f;
constexpr float KICKBACK_START = 17.2f;
constexpr float WALL_TOP = 0.6f;
constexpr float CAPPING_TOP = 0.15f;
