// Building bodies in memory and writing them as body files and collision grids: the media
// generator makes the game's bodies with it, and tests make their fixtures with it.
#pragma once
#include "physics/body.h"

#include <cstdint>
#include <vector>

// Triangles collected with their materials; the winding decides the front of each triangle.
struct MeshBuilder {
    std::vector<Vector3> vertices;
    std::vector<Triangle> triangles;
    std::vector<int32_t> materials;
};

// Adds the triangle so that its front ((v1 - v0) x (v2 - v0)) faces the side of front; a
// triangle of no area is left out.
void meshAddTriangle(MeshBuilder* mesh, Vector3 a, Vector3 b, Vector3 c, int32_t material, Vector3 front);
// The quad a, b, c, d (in order around its edge) as two triangles facing front.
void meshAddQuad(MeshBuilder* mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, int32_t material,
                 Vector3 front);

// Plane, inside test and bounds of one triangle.
TriangleData triangleDataFrom(const Vector3* v0, const Vector3* v1, const Vector3* v2, int32_t material);

// Turns body (a copy of the template) into an immovable mesh body of the builder's triangles
// with a grid of cubic cells over them and sphereCount dummy spheres (one per material at least).
void meshBodyBuild(Body* body, const MeshBuilder* mesh, float cellSize, int32_t sphereCount);
// Rebuilds the grid of a mesh body: each triangle goes into every cell its slightly enlarged
// bounds touch, in ascending triangle order.
void meshGridBuild(Body* body, float cellSize);

// Turns body (a copy of the template) into a sphere body of these spheres with one density per
// sphere: mass properties as the mass update computes them, and a bounding sphere about the
// centre of mass.
void sphereBodyBuild(Body* body, const Sphere* spheres, int32_t count, const float* densities);

// The body file and grid file bytes of a body.
std::vector<uint8_t> bodyFileBytes(const Body* body);
std::vector<uint8_t> collisionGridBytes(const Body* body, uint32_t sourceChecksum);
