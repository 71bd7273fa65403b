// The shadow-volume builder: a caster's geometry rebuilt so that a vertex shader can stretch it
// into a closed volume (every triangle with its own vertices and face normal, and a zero-area
// quad on each edge between triangles of different normals).
#pragma once
#include "core/vector_math.h"

struct Mesh;

// 1 when each coordinate differs by at most 0.001.
int positionsNear(const Vector3* a, const Vector3* b);
// Replaces the mesh's vertex and triangle arrays; the geometry checksum stays the file's.
void shadowVolumeBuild(Mesh* mesh);
