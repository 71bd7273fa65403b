// Small worlds for the step tests: fresh tables, plane meshes, single-sphere bodies, the game's
// generated lane, pins and ball, and a hash of every body's state.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/clock.h"
#include "core/files.h"
#include "physics/joints.h"
#include "physics/mesh_builder.h"
#include "physics/pairs.h"
#include "physics/physics.h"
#include "physics/vector_ops.h"

// Fresh body and physics tables at 75 steps per second, as after the game's set-up.
inline void worldReset() {
    physicsTablesFree();
    bodyTableFree();
    bodyTemplateInit();
    bodyTableCreate();
    physicsTablesCreate();
    engineClock.frameStep = 1.0f / 75.0f;
    boundingTestEnabled = 1;
    physicsSetupMode = 0;
    speedReadingTimer = 1.0f;
    gridEdgeTestsEnabled = 0;
}

inline void worldFree() {
    physicsTablesFree();
    bodyTableFree();
}

inline Body* bodyAdd(Body* body) {
    bodyTable.bodies[bodyTable.count++] = body;
    return body;
}

// A square plane at height y facing up, split into cells x cells quads, one material.
inline Body* planeMesh(float half, float y, float cellSize, int32_t material = 0, int cells = 1,
                       float centreX = 0.0f, float centreZ = 0.0f) {
    MeshBuilder mesh;
    float step = 2.0f * half / (float)cells;
    for (int i = 0; i < cells; i++)
        for (int k = 0; k < cells; k++) {
            float x0 = centreX - half + step * (float)i, x1 = x0 + step;
            float z0 = centreZ - half + step * (float)k, z1 = z0 + step;
            meshAddQuad(&mesh, {x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, material,
                        {0.0f, 1.0f, 0.0f});
        }
    Body* body = new Body(bodyTemplate);
    meshBodyBuild(body, &mesh, cellSize, material + 1);
    return bodyAdd(body);
}

// A sphere body of one sphere of this radius and mass with its centre at the given point.
inline Body* ballBody(float radius, float mass, Vector3 centre, int32_t restingFriction = 0) {
    Sphere sphere;
    memset(&sphere, 0, sizeof sphere);
    sphere.radius = radius;
    sphere.skinFactor = 1.05f;
    sphere.slidingFactor = 1.0f;
    sphere.restingFriction = restingFriction;
    sphere.spinAxis = {1.0f, 0.0f, 0.0f};
    // Densities of 10 and more mean immovable: build at density 1, then set the mass by hand.
    const float density = 1.0f;
    Body* body = new Body(bodyTemplate);
    sphereBodyBuild(body, &sphere, 1, &density);
    bodyAdd(body);
    body->mass = mass;
    body->inverseMass = 1.0f / mass;
    D3DXMatrixIdentity(&body->inertia);
    body->inertia._11 = body->inertia._22 = body->inertia._33 = 0.4f * mass * radius * radius;
    D3DXMatrixInverse(&body->inverseInertia, nullptr, &body->inertia);
    bodyWorldInverseInertiaUpdate(body);
    iBodySetCenterPosition(body, &centre);
    return body;
}

inline void setVelocity(Body* body, Vector3 v) {
    body->momentum = {v.x * body->mass, v.y * body->mass, v.z * body->mass};
    bodyVelocitiesUpdate(body);
}

inline void addGravity(Body* body) {
    Vector3 g = {0.0f, -9.8f, 0.0f};
    iBodyAddAcceleration(body, &g);
}

// Points the engine's base folder at the generated run tree; false when it was not generated.
inline bool runTreeUse() {
    const char* root = getenv("RUN_ROOT");
    std::string base = root ? std::string(root) + "/tenvale/" : std::string(TENVALE_RUN_DIR) + "/";
    if (!fileExists((base + "Tenvale_res/lane_.lha").c_str()))
        return false;
    // The programs see the filesystem as drive c: with backslashes.
    std::string programBase = "c:" + base;
    for (char& c : programBase)
        if (c == '/')
            c = '\\';
    snprintf(baseFolder, PATH_SIZE, "%s", programBase.c_str());
    return true;
}

// The throw scene as the game builds it: lane, pinsetter bar, two balls, ten pins and their
// pairs in the game's order; the spare ball and the bar are frozen.
struct ThrowScene {
    Body* lane;
    Body* pinsetter;
    Body* balls[2];
    Body* pins[10];
};

constexpr float PIN_SPOT_X[10] = {0, -0.152f, 0.152f, -0.304f, 0, 0.304f, -0.456f, -0.152f, 0.152f, 0.456f};
constexpr float PIN_SPOT_DEPTH[10] = {0,      0.263f, 0.263f, 0.526f, 0.526f,
                                      0.526f, 0.789f, 0.789f, 0.789f, 0.789f};

inline void pinRespot(Body* pin, int i, float yaw) {
    iBodyUnfreeze(pin);
    iBodySetRotation(pin, 0.0f, yaw, 0.0f, "xyz");
    Vector3 spot = {PIN_SPOT_X[i], 0.001f, 18.0f + PIN_SPOT_DEPTH[i]};
    iBodySetPosition(pin, &spot);
    Vector3 zero = {0.0f, 0.0f, 0.0f};
    iBodySetAngularVelocity(pin, &zero);
    iBodySetVelocity(pin, &zero);
    iBodySetSleepSpeeds(pin, 1.0f, 0.4f);
    iBodySetDamping(pin, 9.5f, 0.25f, 1500.0f, 0.7f);
}

inline bool throwSceneBuild(ThrowScene* scene) {
    if (!runTreeUse())
        return false;
    physicsSetupMode = 1;
    iPhysicsSetBoundingTest(1);
    iPhysicsSetRate(75.0f);
    scene->lane = iBodyMeshCreate("Tenvale_res\\lane_.lha", 10.0f, 1.0f);
    Vector3 origin = {0.0f, 0.0f, 0.0f};
    iBodySetRotation(scene->lane, 0.0f, 0.0f, 0.0f, "xyz");
    iBodySetPosition(scene->lane, &origin);
    scene->pinsetter = iBodyCreate("Tenvale_res\\pinsetter_.lha", 5.0f);
    scene->balls[0] = iBodyCreate("Tenvale_res\\ball_.lha", 1.0f);
    iBodySetDepenetration(scene->balls[0], 0.5f);
    scene->balls[1] = iBodyCreate("Tenvale_res\\ball_.lha", 0.4f);
    iBodySetDepenetration(scene->balls[1], 0.5f);
    for (int i = 0; i < 10; i++) {
        scene->pins[i] = iBodyCreate("Tenvale_res\\pin_.lha", 0.927f);
        iBodySetSphereDensity(scene->pins[i], 3, 0.5f);
        iBodySetSleepSpeeds(scene->pins[i], 1.0f, 1.0f);
        iBodySetDepenetration(scene->pins[i], 0.5f);
    }
    if (scene->lane->gridCellCount <= 0 || scene->pins[9]->sphereCount != 5 ||
        scene->balls[0]->sphereCount != 1)
        return false;
    for (int i = 0; i < 10; i++) {
        iBodyPairCreate(scene->balls[0], scene->pins[i], 0.5f, 0.1f);
        iBodyPairCreate(scene->balls[1], scene->pins[i], 0.5f, 0.1f);
        iBodyPairCreate(scene->pins[i], scene->pinsetter, 0.9f, 0.1f);
        BodyPair* lanePair = iBodyPairCreate(scene->pins[i], scene->lane, 0.7f, 0.45f);
        iBodyPairSetCoefficients(lanePair, 2, 2, 0.7f, 0.4f);
        iBodyPairSetCoefficients(lanePair, 1, 2, 0.7f, 0.65f);
        iBodyPairSetCoefficients(lanePair, 1, 0, 0.7f, 0.9f);
        iBodyPairSetCoefficients(lanePair, 1, 1, 0.0f, 0.7f);
        iBodyPairSetCoefficients(lanePair, 0, 2, 0.7f, 0.6f);
    }
    for (int i = 0; i < 10; i++)
        for (int k = i + 1; k < 10; k++)
            iBodyPairCreate(scene->pins[i], scene->pins[k], 0.7f, 0.1f);
    for (int b = 0; b < 2; b++) {
        iBodyPairCreate(scene->balls[b], scene->pinsetter, 0.3f, 0.05f);
        BodyPair* lanePair = iBodyPairCreate(scene->balls[b], scene->lane, 0.3f, 0.03f);
        iBodyPairSetCoefficients(lanePair, 0, 0, 0.0f, 0.1f);
        iBodyPairSetCoefficients(lanePair, 0, 1, 0.0f, 0.7f);
    }
    Vector3 spare = {0.3f, 0.0f, 0.0f};
    iBodySetPosition(scene->balls[1], &spare);
    iBodyFreeze(scene->balls[0]);
    iBodyFreeze(scene->balls[1]);
    iBodyFreeze(scene->pinsetter);
    for (int i = 0; i < 10; i++)
        pinRespot(scene->pins[i], i, (float)((i * 37) % 360));
    physicsSetupMode = 0;
    speedReadingTimer = 1.0f;
    return true;
}

// Releases ball 0 as the aim screen does: placed at (x, 0.2, 0.1), pushed, spun (degrees/s).
inline void throwLaunch(ThrowScene* scene, float x, Vector3 velocity, Vector3 spin) {
    Body* ball = scene->balls[0];
    iBodyUnfreeze(ball);
    iBodySetRotation(ball, 0.0f, 0.0f, 0.0f, "xyz");
    Vector3 at = {x, 0.2f, 0.1f};
    iBodySetPosition(ball, &at);
    iBodySetVelocity(ball, &velocity);
    iBodySetAngularVelocity(ball, &spin);
}

// One update as the game runs it: the step, then gravity on the ball and the pins.
inline void throwUpdate(ThrowScene* scene) {
    physicsStep();
    if (!scene->balls[0]->frozen)
        addGravity(scene->balls[0]);
    for (int i = 0; i < 10; i++)
        addGravity(scene->pins[i]);
}

inline bool pinDown(const Body* pin) {
    // The pin's centre of mass stands 0.146 m up; a pin lying or gone drops well below.
    return pin->position.y < 0.135f;
}

// FNV-1a, fed field by field.
struct StateHash {
    uint64_t hash = 1469598103934665603ull;
    void operator()(const void* data, size_t size) {
        const unsigned char* bytes = (const unsigned char*)data;
        for (size_t i = 0; i < size; i++) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    }
};

// FNV-1a over the dynamic state of every body in the table.
inline uint64_t bodiesHash() {
    StateHash mix;
    for (uint32_t i = 0; i < bodyTable.count; i++) {
        const Body* b = bodyTable.bodies[i];
        mix(&b->position, sizeof b->position);
        mix(&b->orientation, sizeof b->orientation);
        mix(&b->momentum, sizeof b->momentum);
        mix(&b->angularMomentum, sizeof b->angularMomentum);
        mix(&b->asleep, sizeof b->asleep);
        mix(&b->contactFlags, sizeof b->contactFlags);
    }
    return mix.hash;
}
