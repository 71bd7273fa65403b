// Cameras: what a frame shows and where on the back buffer, the first camera as the sound
// listener, and view-frustum culling (kept switched off).
#pragma once
#include <cstdint>
#include "platform/d3d8/d3d8.h"
#include "core/vector_math.h"

struct Body;
struct Mesh;

constexpr uint32_t CAMERA_TABLE_SIZE = 10;

struct Camera {
    Quaternion orientation;
    Matrix4 rotationMatrix;
    Vector3 position;
    int32_t viewportX, viewportY, viewportWidth, viewportHeight; // percent of the back buffer
    float fieldOfView;                                           // vertical, radians
    float nearPlane;
    float farPlane;
    Matrix4 projection;
    Matrix4 view;
    D3DVIEWPORT8 pixelViewport;
};

struct ViewFrustum {
    Vector3 apex;
    Vector3 left, up, forward;
    float halfWidth, halfHeight; // at the near plane
    float nearDistance, farDistance;
};

extern Camera* listenerCamera;
extern ViewFrustum viewFrustum;
extern int32_t cullingEnabled;

// The engine interface.
Camera* iCameraCreate(float fieldOfViewDegrees, float farPlane);
void iCameraSetFov(Camera* camera, float degrees);
void iCameraLookAt(Camera* camera, const Vector3* point);
// Three angles in degrees about the axes named by three letters ("xyz", "yx"...), applied in
// that order; the caller's text is lower-cased in place.
void iCameraSetRotation(Camera* camera, float a, float b, float c, char* axes);
// With a body, the position is raised to stay 1.1 above the body's surface under it; the
// position used is written back into the caller's vector.
void iCameraSetPosition(Camera* camera, Body* body, Vector3* position);

// Engine internals.
void cameraAimAlong(Camera* camera, const Vector3* direction, const Vector3* up);
void cameraProjectionUpdate(Camera* camera);
void cameraViewportUpdate(Camera* camera);
void camerasProjectionRestore(void);
void meshesCull(Camera* camera);
void viewFrustumSet(Camera* camera);
int meshInViewFrustum(const Mesh* mesh);
float frustumDistanceSquared(const Vector3* point, const ViewFrustum* frustum);
// Every camera record; the table itself stays.
void camerasFree(void);
