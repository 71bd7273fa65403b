// Sound levels of the throw: impact strengths to levels, the loss with distance from the camera,
// and the pinsetter motor.
#pragma once
#include "core/vector_math.h"

// x >= xHigh gives high, x <= xLow gives low, between them a curve that rises steeply above xLow.
float impactVolume(float x, float high, float low, float xHigh, float xLow, float exponent);
// 0.15 - 0.15 / distance in the y-z plane between the point and the camera.
float distanceLoss(const Vector3* point, const Vector3* camera);
// 0.85 + 0.15 / |18 - camera z|.
float motorVolumeAt(float cameraZ);
