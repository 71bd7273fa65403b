// The mesh-file writer every 3-D family of the media generator uses. A mesh file is a 24-byte
// header (bound-sphere centre and radius, light scale, alpha; little-endian f32), then the sprite
// layout: texture key (u32), vertex count (u32), 32-byte vertices (position, normal, u, v),
// triangle count (u32), triangles (three u16 each), and a 20-byte zero-padded texture file name
// relative to the mesh file's folder.
//
// Use: fill a MeshWriter (meshVertexAdd / meshTriangleAdd or the shape helpers), set the light
// scale (0 for unlit), alpha, texture name and key, then meshFileBytes and mediaWrite. The bound
// sphere is fitted to the vertices unless boundsSet is called.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct MeshWriterVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

struct MeshWriter {
    std::vector<MeshWriterVertex> vertices;
    std::vector<uint16_t> indices; // three per triangle
    float lightScale = 1.0f;
    float alpha = 1.0f;
    uint32_t textureKey = 0;
    std::string textureName; // at most 19 characters
    bool boundsGiven = false;
    float boundCentre[3] = {0, 0, 0};
    float boundRadius = 0.0f;
};

// Returns the new vertex's index.
uint16_t meshVertexAdd(MeshWriter* mesh, float x, float y, float z, float nx, float ny, float nz, float u,
                       float v);
void meshTriangleAdd(MeshWriter* mesh, uint16_t a, uint16_t b, uint16_t c);
void meshBoundsSet(MeshWriter* mesh, float x, float y, float z, float radius);

// A flat rectangle at height y from (x0, z0) to (x1, z1), facing up, with uv 0..uScale, 0..vScale.
void meshFloorAdd(MeshWriter* mesh, float x0, float z0, float x1, float z1, float y, float uScale,
                  float vScale);
// An axis-aligned box about (cx, cy, cz) with half sizes; each face its own four vertices and normal.
void meshBoxAdd(MeshWriter* mesh, float cx, float cy, float cz, float hx, float hy, float hz);
// The same box with its eight corners shared: closed, for shadow casters.
void meshClosedBoxAdd(MeshWriter* mesh, float cx, float cy, float cz, float hx, float hy, float hz);
// A sphere of rings x segments about (cx, cy, cz); closed (shared seam and poles) when closed is
// true, else with a uv seam.
void meshSphereAdd(MeshWriter* mesh, float cx, float cy, float cz, float radius, int rings, int segments,
                   bool closed);

// The file's bytes.
std::vector<uint8_t> meshFileBytes(const MeshWriter& mesh);
