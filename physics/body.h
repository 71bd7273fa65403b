// The rigid-body records: spheres, per-triangle collision data and the body itself, with the body
// table and the template every new body copies.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/vector_math.h"
#include "core/files.h"

// One collision sphere of a body. The body file stores this record byte for byte (176 bytes,
// little-endian), reserved words included, so it holds no pointers and no padding.
struct Sphere {
    Vector3 centre;      // kept in step with localCentre by the mass update
    Vector3 localCentre; // body axes, relative to the centre of mass
    float radius;
    uint32_t reserved28;
    float density;
    float mass;
    int32_t penetrating; // inside a mesh this step
    float impactStrength;
    Vector3 impactPoint; // world point of the last impact
    Vector3 frictionImpulse;
    Vector3 restingPoint;
    Vector3 contactNormal;
    int32_t restingFriction; // takes the resting friction and no impact kick
    float skinFactor;        // resting contacts are sought within radius x skinFactor
    uint32_t reserved104[7];
    Vector3 spinAxis; // body axes; the rolling axis of the resting friction
    float spin;
    float spinAngle;
    float rollingFactor;
    float slidingFactor;
    float spinThreshold;
    float spinContactFactor;
    float lastFriction;
    int32_t spinContact;
};

static_assert(sizeof(Sphere) == 176);
static_assert(offsetof(Sphere, centre) == 0 && offsetof(Sphere, localCentre) == 12);
static_assert(offsetof(Sphere, radius) == 24 && offsetof(Sphere, reserved28) == 28);
static_assert(offsetof(Sphere, density) == 32 && offsetof(Sphere, mass) == 36);
static_assert(offsetof(Sphere, penetrating) == 40 && offsetof(Sphere, impactStrength) == 44);
static_assert(offsetof(Sphere, impactPoint) == 48 && offsetof(Sphere, frictionImpulse) == 60);
static_assert(offsetof(Sphere, restingPoint) == 72 && offsetof(Sphere, contactNormal) == 84);
static_assert(offsetof(Sphere, restingFriction) == 96 && offsetof(Sphere, skinFactor) == 100);
static_assert(offsetof(Sphere, reserved104) == 104 && offsetof(Sphere, spinAxis) == 132);
static_assert(offsetof(Sphere, spin) == 144 && offsetof(Sphere, spinAngle) == 148);
static_assert(offsetof(Sphere, rollingFactor) == 152 && offsetof(Sphere, slidingFactor) == 156);
static_assert(offsetof(Sphere, spinThreshold) == 160 && offsetof(Sphere, spinContactFactor) == 164);
static_assert(offsetof(Sphere, lastFriction) == 168 && offsetof(Sphere, spinContact) == 172);

// The plane, inside test, bounds and material of one mesh triangle (64 bytes as stored).
struct TriangleData {
    Vector3 faceNormal; // unit, out of the solid
    Vector3 insideAxis; // (p - V0) . insideAxis is the weight of V1
    uint32_t reserved24;
    float insideScale; // weight of V2 = insideScale x faceNormal . ((p - V0) x (V1 - V0))
    float minX, maxX, minY, maxY, minZ, maxZ;
    int32_t material; // second index into a pair's coefficient matrix
    uint32_t reserved60;
};

static_assert(sizeof(TriangleData) == 64);
static_assert(offsetof(TriangleData, faceNormal) == 0 && offsetof(TriangleData, insideAxis) == 12);
static_assert(offsetof(TriangleData, reserved24) == 24 && offsetof(TriangleData, insideScale) == 28);
static_assert(offsetof(TriangleData, minX) == 32 && offsetof(TriangleData, maxX) == 36);
static_assert(offsetof(TriangleData, minY) == 40 && offsetof(TriangleData, maxY) == 44);
static_assert(offsetof(TriangleData, minZ) == 48 && offsetof(TriangleData, maxZ) == 52);
static_assert(offsetof(TriangleData, material) == 56 && offsetof(TriangleData, reserved60) == 60);

// Three vertex indices of one mesh triangle.
struct Triangle {
    uint32_t v[3];
};
static_assert(sizeof(Triangle) == 12);

constexpr int32_t BODY_KIND_MESH = 0;
constexpr int32_t BODY_KIND_SPHERES = 1;

// contactFlags values.
constexpr uint32_t CONTACT_IMPACT = 1;
constexpr uint32_t CONTACT_PENETRATING = 2;
constexpr uint32_t CONTACT_BLEND_BACK = 4;

// One rigid body. Held only in memory (it owns arrays); the body file is read field by field.
struct Body {
    int32_t kind;   // BODY_KIND_MESH (only ever the second body of a pair) or BODY_KIND_SPHERES
    int32_t frozen; // not integrated; its pairs are skipped by detection, sleep and depenetration
    Vector3* vertices;
    int32_t vertexCount;
    Triangle* triangles;
    int32_t triangleCount;
    TriangleData* triangleData; // parallel to triangles
    int32_t** gridCells;        // gridCellCount entries, each null or a list ended by -1
    float gridCellSize;
    int32_t gridCellCount;
    int32_t gridCountX, gridCountY, gridCountZ; // cell (ix, iy, iz) is ix + nx x (iy + ny x iz)
    Sphere* spheres;
    int32_t sphereCount;
    char path[PATH_SIZE]; // the creator's path, made absolute
    float densityClass;   // 1 normal, 10 immovable, 0 massless
    float mass;
    float inverseMass; // 0: immovable
    Matrix4 inertia;   // body axes about the centre of mass; upper 3 x 3, [3][3] = 1
    Matrix4 inverseInertia;
    Vector3 position; // world position of the centre of mass
    Vector3 previousPosition;
    Quaternion orientation;
    Quaternion previousOrientation;
    Vector3 momentum;
    Vector3 previousMomentum;
    Vector3 angularMomentum; // world axes
    Vector3 previousAngularMomentum;
    Matrix4 worldInertia;
    Matrix4 worldInverseInertia; // transpose(rotation) x inverseInertia x rotation
    Matrix4 rotation;
    Matrix4 previousRotation;
    Vector3 velocity;
    Vector3 angularVelocity; // rad/s, world axes
    Quaternion stepRotation;
    Vector3 force;  // accumulated during one step, cleared at its end
    Vector3 torque; // the same
    uint32_t contactFlags;
    int32_t asleep;
    int32_t sleepRequest;
    float sleepSpeed; // m/s; 0: never falls asleep
    float sleepAngularSpeed;
    Vector3 sleepForce;
    Vector3 sleepTorque;
    float speedReading;
    float angularSpeedReading;
    float dampingSpeed;
    float dampingFactor;
    float dampingAngularSpeed;
    float dampingAngularFactor;
    uint32_t dampingAxisFlags; // 1 linear, 2 angular damping per body axis
    float dampingFactorY, dampingFactorZ;
    float dampingAngularFactorY, dampingAngularFactorZ;
    float lowSpeed, lowSpeedFactor;
    float lowAngularSpeed, lowAngularSpeedFactor;
    Vector3 boundCentre; // added to position without turning
    float boundRadius;
    Vector3 gridOrigin; // minimum corner of the grid, body axes
    Vector3 gridFarCorner;
    Vector3 comOffset; // centre of mass relative to the file origin, body axes
    float blendFactor;
    float depenetrationFraction;
    float frictionKickMinSpeed;
    uint64_t stepClearPass; // the step-state clearing pass that last cleared the body
};

constexpr int32_t BODY_TABLE_SIZE = 100;

struct BodyTable {
    uint32_t count;
    Body** bodies; // BODY_TABLE_SIZE entries
};

extern BodyTable bodyTable;
extern Body bodyTemplate;

// The template of every new body; part of the engine state's initialisation.
void bodyTemplateInit(void);
// Allocates the empty body table / frees every body and the table.
void bodyTableCreate(void);
void bodyTableFree(void);

// 4.18879 x r^3 x density.
float sphereMass(float radius, float density);
// Mass, centre of mass and inertia from the spheres; the first immovable or massless sphere decides.
void bodyMassUpdate(Body* body);
// Index in bodyTable, or -1.
int32_t bodyFind(const Body* body);
// Frees what the body owns, leaving the record.
void bodyDestroy(Body* body);
// bodyDestroy, then the record.
void bodyFree(Body* body);
// worldInverseInertia := transpose(rotation) x inverseInertia x rotation.
void bodyWorldInverseInertiaUpdate(Body* body);

// Body files (.lha) and collision grids (.cgd).
void bodyFileRead(Body* body);
void bodySpheresFileRead(Body* body, float density);
void collisionGridRead(Body* body, float cellSize);

// The same readers over bytes already in memory, for tools and fuzzing. False when the bytes are
// too short or inconsistent; the body is then left as it was (apart from a grid, which stays empty).
bool bodyFileParse(Body* body, const uint8_t* bytes, size_t size);
bool bodySpheresParse(Body* body, const uint8_t* bytes, size_t size);
// modelPresent: a source model exists beside the grid, with checksum modelChecksum.
bool collisionGridParse(Body* body, const uint8_t* bytes, size_t size, float cellSize, bool modelPresent,
                        uint32_t modelChecksum);
// Frees the body's grid, leaving it with none.
void collisionGridFree(Body* body);

// Handles one window message; the engine points it at its message pump. Null: nothing to pump.
extern int (*physicsMessagePump)(void);
