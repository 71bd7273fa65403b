// Rectangle and half-space hit tests.
#include "bowling/hit_tests.h"

// Tests points against rectangles and a plane, returning 1 or 0; pointInLayoutRect unpacks its
// rectangle for pointInRect. A width of 10 admits points up to 0.1 beyond either side.
int32_t pointInRect(const float corner[2], const float size[2], const float point[2]) {
    float mx = 0.01f * size[0], my = 0.01f * size[1];
    bool inX = corner[0] - mx <= point[0] && point[0] <= corner[0] + size[0] + mx;
    bool inY = corner[1] - my <= point[1] && point[1] <= corner[1] + size[1] + my;
    return inX && inY ? 1 : 0;
}

int32_t pointInLayoutRect(const LayoutRect& rect, float x, float y) {
    const float corner[2] = {rect.x, rect.y}, size[2] = {rect.width, rect.height}, point[2] = {x, y};
    return pointInRect(corner, size, point);
}

int32_t pointInFront(const Vector3* a, const Vector3* d, const Vector3* p) {
    // d need not have unit length, as the sign alone decides; a point on the plane itself gives 0.
    float dot = (p->x - a->x) * d->x + (p->y - a->y) * d->y + (p->z - a->z) * d->z;
    return dot > 0.0f ? 1 : 0;
}
