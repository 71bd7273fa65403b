// Geometric tests of the screens and the oil pattern: a button rectangle with its 1 % margin and
// a half-space test.
#pragma once
#include <cstdint>

#include "bowling/layout.h"
#include "core/vector_math.h"

// corner, size and point in 2-D view units; the edges are widened by 1 % of the size and count
// as inside.
int32_t pointInRect(const float corner[2], const float size[2], const float point[2]);
// The same test on a layout rectangle.
int32_t pointInLayoutRect(const LayoutRect& rect, float x, float y);
// 1 when (p - a) . d > 0.
int32_t pointInFront(const Vector3* a, const Vector3* d, const Vector3* p);
