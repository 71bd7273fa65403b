// The throw's nine camera modes: where the camera stands, which point on the lane's centre line
// it looks at and its field of view, from the ball's position.
#pragma once
#include <cstdint>

#include "core/vector_math.h"

constexpr int32_t CAMERA_MODE_COUNT = 9;
// The pit edge: the camera's aim stops here.
constexpr float PIT_EDGE_Z = 18.9f;

struct ThrowCameraView {
    Vector3 position;
    float aimZ; // looks at (0, 0, aimZ)
    float fieldOfView;
};

// ballZ is the ball's z as the throw treats it; aimZ is the pit-clamped one.
ThrowCameraView throwCameraView(int32_t mode, float ballX, float ballZ, float aimZ);
