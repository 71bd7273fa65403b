// What the detection reads of a body, as records that the shortcuts take from the body and later
// compare with the body bit for bit: a remembered result is replayed only while its record is the
// same. The one function that takes a record is the one list of its fields, so a detection that
// comes to read a new field gets it into the comparison by being added here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "physics/body.h"
#include "physics/lanes.h"

// The pose now and at the step's start.
struct BodyPose {
    Vector3 position, previousPosition;
    Matrix4 rotation, previousRotation;
};
static_assert(sizeof(BodyPose) == 152, "compared bit for bit: no padding");

// The pose lies in the body as two runs, each taken and compared whole, straight from the body.
static_assert(offsetof(Body, previousPosition) == offsetof(Body, position) + sizeof(Vector3) &&
              offsetof(Body, previousRotation) == offsetof(Body, rotation) + sizeof(Matrix4));
template <typename F> inline void bodyPoseRuns(F each) {
    each(offsetof(BodyPose, position), offsetof(Body, position),
         std::integral_constant<size_t, 2 * sizeof(Vector3)>{});
    each(offsetof(BodyPose, rotation), offsetof(Body, rotation),
         std::integral_constant<size_t, 2 * sizeof(Matrix4)>{});
}

inline BodyPose bodyPoseOf(const Body* body) {
    BodyPose pose;
    bodyPoseRuns([&](size_t to, size_t from, auto bytes) {
        memcpy(reinterpret_cast<char*>(&pose) + to, reinterpret_cast<const char*>(body) + from, bytes);
    });
    return pose;
}

inline bool bodyPoseSame(const BodyPose& pose, const Body* body) {
    Differences differ;
    bodyPoseRuns([&](size_t to, size_t from, auto bytes) {
        differencesAdd<decltype(bytes)::value>(&differ, reinterpret_cast<const char*>(&pose) + to,
                                               reinterpret_cast<const char*>(body) + from);
    });
    return differencesNone(differ);
}

// The grid of a mesh body.
struct GridFields {
    int32_t** cells;
    float cellSize;
    int32_t cellCount;
    int32_t countX, countY, countZ;
    Vector3 origin;
};
static_assert(sizeof(GridFields) == 40, "compared bit for bit: no padding");

inline GridFields gridFieldsOf(const Body* mesh) {
    return {mesh->gridCells,  mesh->gridCellSize, mesh->gridCellCount, mesh->gridCountX,
            mesh->gridCountY, mesh->gridCountZ,   mesh->gridOrigin};
}

// The triangles of a mesh body.
struct MeshFields {
    const Body* mesh;
    const TriangleData* data;
    const Triangle* triangles;
    const Vector3* vertices;
    int32_t triangleCount, vertexCount;
};
static_assert(sizeof(MeshFields) == 40, "compared bit for bit: no padding");

inline MeshFields meshFieldsOf(const Body* mesh) {
    return {mesh,           mesh->triangleData,  mesh->triangles,
            mesh->vertices, mesh->triangleCount, mesh->vertexCount};
}

// Everything of a body but its pose and its spheres' records: what it is made of.
struct BodyMake {
    MeshFields mesh;
    GridFields grid;
    const Sphere* spheres;
    int32_t kind, sphereCount;
    Vector3 boundCentre;
    float boundRadius;
};
static_assert(sizeof(BodyMake) == 112, "compared bit for bit: no padding");

inline BodyMake bodyMakeOf(const Body* body) {
    return {meshFieldsOf(body), gridFieldsOf(body), body->spheres,    body->kind,
            body->sphereCount,  body->boundCentre,  body->boundRadius};
}

// One sphere's part in the detection.
struct SphereMake {
    Vector3 localCentre;
    float radius;
    float skinFactor;
};
static_assert(sizeof(SphereMake) == 20, "compared bit for bit: no padding");

// The make lies in the sphere as two runs, each taken and compared straight from the sphere: a
// make put together first and then compared in wider pieces than it was written in would wait
// on its own stores.
static_assert(offsetof(Sphere, radius) == offsetof(Sphere, localCentre) + sizeof(Vector3) &&
              offsetof(SphereMake, radius) == offsetof(SphereMake, localCentre) + sizeof(Vector3));
template <typename F> inline void sphereMakeRuns(F each) {
    each(offsetof(SphereMake, localCentre), offsetof(Sphere, localCentre),
         std::integral_constant<size_t, sizeof(Vector3) + sizeof(float)>{});
    each(offsetof(SphereMake, skinFactor), offsetof(Sphere, skinFactor),
         std::integral_constant<size_t, sizeof(float)>{});
}

inline SphereMake sphereMakeOf(const Sphere& sphere) {
    SphereMake make;
    sphereMakeRuns([&](size_t to, size_t from, auto bytes) {
        memcpy(reinterpret_cast<char*>(&make) + to, reinterpret_cast<const char*>(&sphere) + from, bytes);
    });
    return make;
}

inline void sphereMakesTake(std::vector<SphereMake>* makes, const Body* body) {
    makes->resize(body->sphereCount > 0 ? (size_t)body->sphereCount : 0);
    for (size_t k = 0; k < makes->size(); k++)
        (*makes)[k] = sphereMakeOf(body->spheres[k]);
}

// Every sphere compared before deciding.
inline bool sphereMakesSame(const std::vector<SphereMake>& makes, const Body* body) {
    if (makes.size() != (size_t)(body->sphereCount > 0 ? body->sphereCount : 0))
        return false;
    Differences differ;
    for (size_t k = 0; k < makes.size(); k++)
        sphereMakeRuns([&](size_t to, size_t from, auto bytes) {
            differencesAdd<decltype(bytes)::value>(&differ, reinterpret_cast<const char*>(&makes[k]) + to,
                                                   reinterpret_cast<const char*>(&body->spheres[k]) + from);
        });
    return differencesNone(differ);
}
