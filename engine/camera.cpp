// The camera table, camera placement and aim, projections and pixel viewports from the back
// buffer, and view-frustum culling (switched off in this program).
#include "engine/camera.h"

#include <cctype>
#include <cmath>

#include "engine/display.h"
#include "engine/engine.h"
#include "engine/mesh.h"
#include "engine/tables.h"
#include "physics/physics.h"
#include "platform/win/win.h"

// Holds one camera's frustum at a time: viewFrustumSet overwrites it and meshInViewFrustum reads
// it.
ViewFrustum viewFrustum;
int32_t cullingEnabled = 0;

namespace {

constexpr float CAMERA_NEAR_PLANE = 0.2f;

// Each dimension falls back to the presentation parameters on its own while the back buffer
// description holds 0 for it. The result can still be 0, so a caller dividing by it must test
// first.
void backBufferSize(UINT* width, UINT* height) {
    *width = backBufferDesc.Width ? backBufferDesc.Width : presentParams.BackBufferWidth;
    *height = backBufferDesc.Height ? backBufferDesc.Height : presentParams.BackBufferHeight;
}

} // namespace

void cameraProjectionUpdate(Camera* camera) {
    UINT width, height;
    backBufferSize(&width, &height);
    // An 800 by 600 back buffer gives 1.333; a height of 0 gives 1 instead of a division by zero.
    float aspect = height ? (float)width / (float)height : 1.0f;
    D3DXMatrixPerspectiveFovLH(&camera->projection, camera->fieldOfView, aspect, camera->nearPlane,
                               camera->farPlane);
}

void cameraViewportUpdate(Camera* camera) {
    UINT width, height;
    backBufferSize(&width, &height);
    // Multiplying before dividing keeps the integer arithmetic exact until the last step, which
    // rounds down: 33 percent of 640 gives 211 pixels.
    camera->pixelViewport.X = (DWORD)camera->viewportX * width / 100u;
    camera->pixelViewport.Y = (DWORD)camera->viewportY * height / 100u;
    camera->pixelViewport.Width = (DWORD)camera->viewportWidth * width / 100u;
    camera->pixelViewport.Height = (DWORD)camera->viewportHeight * height / 100u;
    camera->pixelViewport.MinZ = 0.0f;
    camera->pixelViewport.MaxZ = 1.0f;
}

// Projection and pixel viewport both derive from the back buffer's size, so both are recomputed
// for each camera in the table once that size has changed.
void camerasProjectionRestore(void) {
    for (uint32_t i = 0; i < cameraTable.count; i++) {
        cameraProjectionUpdate(cameraTable.items[i]);
        cameraViewportUpdate(cameraTable.items[i]);
    }
}

// Returns null, after an error box, when the table is full. Otherwise the table owns the new
// camera until camerasFree deletes it.
Camera* iCameraCreate(float fieldOfViewDegrees, float farPlane) {
    if (cameraTable.count >= CAMERA_TABLE_SIZE) {
        MessageBoxA(nullptr, "iCameraCreate() error! Too many cameras defined!", nullptr,
                    MB_OK | MB_ICONERROR);
        return nullptr;
    }
    Camera* camera = new Camera();
    D3DXQuaternionIdentity(&camera->orientation);
    D3DXMatrixIdentity(&camera->rotationMatrix);
    camera->position = {0.0f, 0.0f, 0.0f};
    camera->viewportX = 0, camera->viewportY = 0, camera->viewportWidth = 100, camera->viewportHeight = 100;
    camera->fieldOfView = fieldOfViewDegrees * DEGREES_TO_RADIANS;
    camera->nearPlane = CAMERA_NEAR_PLANE;
    camera->farPlane = farPlane;
    D3DXMatrixIdentity(&camera->view);
    // Both updates read the fields set above, so the angle, planes and percentages must come
    // first.
    cameraProjectionUpdate(camera);
    cameraViewportUpdate(camera);
    // The first camera becomes the listener, and later ones leave it alone until camerasFree
    // clears the pointer.
    if (!listenerCamera)
        listenerCamera = camera;
    cameraTable.items[cameraTable.count++] = camera;
    iMessagePump();
    return camera;
}

void iCameraSetFov(Camera* camera, float degrees) {
    camera->fieldOfView = degrees * DEGREES_TO_RADIANS;
    cameraProjectionUpdate(camera);
}

// Sets the orientation only; rotationMatrix stays stale until the caller rebuilds it, as
// iCameraLookAt does. A null up means world y.
void cameraAimAlong(Camera* camera, const Vector3* direction, const Vector3* up) {
    const Vector3 origin = {0.0f, 0.0f, 0.0f};
    const Vector3 defaultUp = {0.0f, 1.0f, 0.0f};
    Matrix4 look, inverse;
    D3DXMatrixLookAtLH(&look, &origin, direction, up ? up : &defaultUp);
    // The look matrix takes world axes to camera axes, so its inverse is the camera's own
    // rotation. A singular matrix leaves the old orientation in place.
    if (!D3DXMatrixInverse(&inverse, nullptr, &look))
        return;
    D3DXQuaternionRotationMatrix(&camera->orientation, &inverse);
}

void iCameraLookAt(Camera* camera, const Vector3* point) {
    Vector3 direction;
    D3DXVec3Subtract(&direction, point, &camera->position);
    cameraAimAlong(camera, &direction, nullptr);
    D3DXMatrixRotationQuaternion(&camera->rotationMatrix, &camera->orientation);
}

// The letters are rewritten in place, so axes must be writable, terminated text and not a string
// literal.
void iCameraSetRotation(Camera* camera, float a, float b, float c, char* axes) {
    for (char* letter = axes; *letter; letter++)
        *letter = (char)tolower((unsigned char)*letter);
    const float angles[3] = {a, b, c};
    D3DXQuaternionIdentity(&camera->orientation);
    for (int i = 0; i < 3 && axes[i]; i++) {
        Vector3 axis = {axes[i] == 'x' ? 1.0f : 0.0f, axes[i] == 'y' ? 1.0f : 0.0f,
                        axes[i] == 'z' ? 1.0f : 0.0f};
        // A letter other than x, y or z is skipped but still uses up its angle: "x-z" turns by a
        // about x, then by c about z.
        if (axis.x == 0.0f && axis.y == 0.0f && axis.z == 0.0f)
            continue;
        Quaternion turn, turned;
        D3DXQuaternionRotationAxis(&turn, &axis, angles[i] * DEGREES_TO_RADIANS);
        // The new turn goes second, so it follows the turns gathered so far and acts about the
        // fixed axes, not the already turned ones.
        D3DXQuaternionMultiply(&turned, &camera->orientation, &turn);
        camera->orientation = turned;
    }
    D3DXMatrixRotationQuaternion(&camera->rotationMatrix, &camera->orientation);
}

void iCameraSetPosition(Camera* camera, Body* body, Vector3* position) {
    if (body) {
        // The sweep covers heights from 10000 down to -10000 at the requested x and z; a body
        // outside that range is not found.
        const Vector3 start = {position->x, 10000.0f, position->z};
        const Vector3 sweep = {0.0f, -20000.0f, 0.0f};
        Vector3 hitPoint, hitNormal;
        if (bodySphereCast(body, &start, &sweep, 1.0f, &hitPoint, &hitNormal) >= 0) {
            Vector3 candidate = {hitPoint.x + 1.1f * hitNormal.x, hitPoint.y + 1.1f * hitNormal.y,
                                 hitPoint.z + 1.1f * hitNormal.z};
            // Raises but never lowers. A hit at height 5 with an upright normal gives 6.1: a
            // request at 3 becomes 6.1, one at 8 stays. On a slope x and z move too, because the
            // whole candidate is taken.
            if (candidate.y > position->y)
                *position = candidate;
        }
    }
    camera->position = *position;
}

// Reads rotationMatrix and pixelViewport, so both must be up to date before the call.
void viewFrustumSet(Camera* camera) {
    const Vector3 left = {-1.0f, 0.0f, 0.0f}, up = {0.0f, 1.0f, 0.0f}, forward = {0.0f, 0.0f, 1.0f};
    viewFrustum.apex = camera->position;
    D3DXVec3TransformNormal(&viewFrustum.left, &left, &camera->rotationMatrix);
    D3DXVec3TransformNormal(&viewFrustum.up, &up, &camera->rotationMatrix);
    D3DXVec3TransformNormal(&viewFrustum.forward, &forward, &camera->rotationMatrix);
    // Half the vertical angle gives the half height at the near plane: 90 degrees with a near
    // plane of 0.2 gives 0.2, and an 800 by 600 viewport then a half width of about 0.267.
    viewFrustum.halfHeight = tanf(camera->fieldOfView / 2.0f) * camera->nearPlane;
    float height = camera->pixelViewport.Height ? (float)camera->pixelViewport.Height : 1.0f;
    viewFrustum.halfWidth = viewFrustum.halfHeight * (float)camera->pixelViewport.Width / height;
    viewFrustum.nearDistance = camera->nearPlane;
    viewFrustum.farDistance = camera->farPlane;
}

namespace {

struct Point3 {
    double x, y, z;
};

Point3 sub(Point3 a, Point3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(Point3 a, Point3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Point3 cross(Point3 a, Point3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Projects p onto the line and clamps t to 0..1, so points beyond an end measure to that end. A
// segment of zero length measures to a.
double segmentDistanceSquared(Point3 p, Point3 a, Point3 b) {
    Point3 ab = sub(b, a), ap = sub(p, a);
    double length = dot(ab, ab);
    double t = length > 0.0 ? dot(ap, ab) / length : 0.0;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    Point3 d = {ap.x - t * ab.x, ap.y - t * ab.y, ap.z - t * ab.z};
    return dot(d, d);
}

// Squared distance from p to a convex quad (corners in order).
double quadDistanceSquared(Point3 p, const Point3 corner[4]) {
    Point3 normal = cross(sub(corner[1], corner[0]), sub(corner[2], corner[0]));
    double length = dot(normal, normal);
    // A quad whose first three corners lie on one line has no normal and is measured by its edges
    // alone.
    if (length > 0.0) {
        bool inside = true;
        for (int i = 0; i < 4 && inside; i++) {
            Point3 edge = sub(corner[(i + 1) % 4], corner[i]);
            // The normal comes from the same corner order as the edges, so either winding works: p
            // projects inside when no edge has it on the negative side.
            double side = dot(cross(edge, sub(p, corner[i])), normal);
            inside = side >= 0.0;
        }
        if (inside) {
            double height = dot(sub(p, corner[0]), normal);
            // The normal is not unit length, so height is the distance times that length. With a
            // normal of length 2 and a distance of 3, height is 6 and 36 / 4 gives 9.
            return height * height / length;
        }
    }
    double best = segmentDistanceSquared(p, corner[0], corner[1]);
    for (int i = 1; i < 4; i++) {
        double d = segmentDistanceSquared(p, corner[i], corner[(i + 1) % 4]);
        best = d < best ? d : best;
    }
    return best;
}

} // namespace

// Returns 0 for a point inside, otherwise the squared distance to the nearest boundary face. The
// frustum is symmetric about its forward axis, so absolute values let one quadrant stand for all
// four.
float frustumDistanceSquared(const Vector3* point, const ViewFrustum* f) {
    // The point in the frustum's own frame, folded into the quadrant of non-negative left and up.
    Vector3 relative = {point->x - f->apex.x, point->y - f->apex.y, point->z - f->apex.z};
    double l = fabs((double)D3DXVec3Dot(&relative, &f->left));
    double u = fabs((double)D3DXVec3Dot(&relative, &f->up));
    double w = (double)D3DXVec3Dot(&relative, &f->forward);
    double n = f->nearDistance, far = f->farDistance;
    double nearL = f->halfWidth, nearU = f->halfHeight;
    // The cross-section grows in proportion to depth, so the far half sizes are the near ones
    // times far / near.
    double scale = n > 0.0 ? far / n : 1.0;
    double farL = nearL * scale, farU = nearU * scale;
    // Inside: between the planes and within the side faces' bounds at this depth.
    if (w >= n && w <= far && n > 0.0 && l <= nearL * w / n && u <= nearU * w / n)
        return 0.0f;
    Point3 p = {l, u, w};
    // The quadrant's piece of the boundary: near and far faces and the two outer side faces.
    Point3 nearFace[4] = {{0, 0, n}, {nearL, 0, n}, {nearL, nearU, n}, {0, nearU, n}};
    Point3 farFace[4] = {{0, 0, far}, {0, farU, far}, {farL, farU, far}, {farL, 0, far}};
    Point3 leftFace[4] = {{nearL, 0, n}, {farL, 0, far}, {farL, farU, far}, {nearL, nearU, n}};
    Point3 upFace[4] = {{0, nearU, n}, {nearL, nearU, n}, {farL, farU, far}, {0, farU, far}};
    double best = quadDistanceSquared(p, nearFace);
    for (const Point3* face : {farFace, leftFace, upFace}) {
        double d = quadDistanceSquared(p, face);
        best = d < best ? d : best;
    }
    return (float)best;
}

int meshInViewFrustum(const Mesh* mesh) {
    Vector3 centre;
    D3DXVec3Add(&centre, &mesh->position, &mesh->boundCentre);
    // Comparing squares avoids a root; a sphere just touching the frustum counts as visible.
    return frustumDistanceSquared(&centre, &viewFrustum) <= mesh->boundRadius * mesh->boundRadius ? 1 : 0;
}

// While culling is off the culled flags keep their last values; otherwise each mesh's flag is set
// afresh for this camera.
void meshesCull(Camera* camera) {
    if (cullingEnabled == 0)
        return;
    viewFrustumSet(camera);
    for (uint32_t i = 0; i < meshTable.count; i++) {
        Mesh* mesh = meshTable.items[i];
        mesh->culled = 0;
        if (meshInViewFrustum(mesh) == 0)
            mesh->culled = 1;
    }
}

void camerasFree(void) {
    for (uint32_t i = 0; i < cameraTable.count; i++) {
        delete cameraTable.items[i];
        cameraTable.items[i] = nullptr;
    }
    cameraTable.count = 0;
    // The listener pointed at a camera deleted above; clearing it also lets the next camera
    // created take its place.
    listenerCamera = nullptr;
}
