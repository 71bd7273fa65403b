// Bodies: the table, the template, the two creators, mass properties, destruction and freezing.
#include "physics/lanes.h"
#include "physics/pairs.h"
#include "physics/physics.h"
#include "physics/vector_ops.h"

#include "core/smallmath.h"

#include <cfloat>
#include <cstdint>
#include <cstring>

// Owns the rigid bodies through an array of fixed capacity whose first count entries are in use,
// and computes their mass properties. The creators copy bodyTemplate, fill the copy from a file
// and append it, so bodyTemplateInit has to run before the first creation. iBodyDestroy moves the
// last body into the gap, so an index from bodyFind holds only until the next destruction.
// bodyMassUpdate derives mass, centre and inertia from the spheres and finishes by refreshing the
// world inverse inertia.
BodyTable bodyTable;
Body bodyTemplate;
int (*physicsMessagePump)(void) = nullptr;

void bodyTemplateInit(void) {
    // Zero gives null arrays, zero counts and the kind BODY_KIND_MESH; below are just the defaults
    // that differ from zero.
    memset(&bodyTemplate, 0, sizeof bodyTemplate);
    Body& t = bodyTemplate;
    t.mass = 1.0f;
    t.inverseMass = 1.0f;
    D3DXMatrixIdentity(&t.inertia);
    D3DXMatrixIdentity(&t.inverseInertia);
    D3DXMatrixIdentity(&t.worldInverseInertia);
    D3DXMatrixIdentity(&t.rotation);
    D3DXMatrixIdentity(&t.previousRotation);
    D3DXQuaternionIdentity(&t.orientation);
    D3DXQuaternionIdentity(&t.previousOrientation);
    D3DXQuaternionIdentity(&t.stepRotation);
    t.dampingFactor = 1.0f;
    t.dampingAngularFactor = 1.0f;
    t.dampingFactorY = 1.0f;
    t.dampingFactorZ = 1.0f;
    t.dampingAngularFactorY = 1.0f;
    t.dampingAngularFactorZ = 1.0f;
    t.lowSpeedFactor = 1.0f;
    t.lowAngularSpeedFactor = 1.0f;
    t.boundRadius = 1.0f;
    t.depenetrationFraction = 0.5f;
    t.frictionKickMinSpeed = 0.01f;
}

// Calling this again frees every body in the old table, so pointers to them must no longer be
// used.
void bodyTableCreate(void) {
    if (bodyTable.bodies)
        bodyTableFree();
    bodyTable.bodies = new Body*[BODY_TABLE_SIZE]();
    bodyTable.count = 0;
}

void bodyTableFree(void) {
    if (bodyTable.bodies) {
        // bodyFree leaves the table alone, so count stays valid throughout the loop.
        for (uint32_t i = 0; i < bodyTable.count; i++)
            bodyFree(bodyTable.bodies[i]);
        delete[] bodyTable.bodies;
    }
    bodyTable.bodies = nullptr;
    bodyTable.count = 0;
}

float sphereMass(float radius, float density) {
    // The constant is 4/3 pi: radius 0.5 and density 2 give 4.18879 x 0.125 x 2 = 1.0472.
    return 4.18879f * (radius * radius * radius) * density;
}

namespace {

// A world inverse inertia worked out, with the rotation and inverse inertia it came from. The
// product depends on nothing else, so the same two matrices bit for bit give it again; the
// impulses of a step ask for it many times between two turns of a body. A record still all
// zeros is right as well: the product of zero matrices is zero.
struct WorldInertiaMemo {
    Matrix4 rotation;
    Matrix4 inverseInertia;
    Matrix4 worldInverseInertia;
};
constexpr uint32_t WORLD_INERTIA_MEMO_BITS = 6;
WorldInertiaMemo worldInertiaMemos[1u << WORLD_INERTIA_MEMO_BITS];

inline WorldInertiaMemo* worldInertiaMemoOf(const Body* body) {
    uint64_t key = (uint64_t)(uintptr_t)body * 0x9E3779B97F4A7C15ull;
    return &worldInertiaMemos[key >> (64 - WORLD_INERTIA_MEMO_BITS)];
}

} // namespace

namespace {

// The two matrices the product comes from against the memo's, both compared before deciding.
inline bool memoMatches(const WorldInertiaMemo* memo, const Body* body) {
    Differences differ;
    differencesAdd(&differ, memo->rotation, body->rotation);
    differencesAdd(&differ, memo->inverseInertia, body->inverseInertia);
    return differencesNone(differ);
}

// Kept out of line: the common case, a memo that matches, then needs no frame.
__attribute__((noinline)) void worldInertiaMemoFill(WorldInertiaMemo* memo, const Body* body) {
    Matrix4 turned, transposed;
    D3DXMatrixTranspose(&transposed, &body->rotation);
    D3DXMatrixMultiply(&turned, &transposed, &body->inverseInertia);
    D3DXMatrixMultiply(&memo->worldInverseInertia, &turned, &body->rotation);
    memo->rotation = body->rotation;
    memo->inverseInertia = body->inverseInertia;
}

} // namespace

void bodyWorldInverseInertiaUpdate(Body* body) {
    WorldInertiaMemo* memo = worldInertiaMemoOf(body);
    if (!memoMatches(memo, body))
        worldInertiaMemoFill(memo, body);
    body->worldInverseInertia = memo->worldInverseInertia;
}

namespace {

void matrixDiagonal(Matrix4* m, float upper) {
    memset(m, 0, sizeof *m);
    m->_11 = upper;
    m->_22 = upper;
    m->_33 = upper;
    // The corner stays 1 so that a 4 x 4 inversion works once the upper part is filled in.
    m->_44 = 1.0f;
}

} // namespace

void bodyMassUpdate(Body* body) {
    // Without spheres there is no mass to compute: the body keeps what it has.
    if (body->sphereCount <= 0 || !body->spheres)
        return;
    int32_t count = body->sphereCount;
    Sphere* spheres = body->spheres;

    // Undo the last centring so that the spheres are relative to the file origin again.
    for (int32_t i = 0; i < count; i++) {
        // A sphere at 3 in the file with an offset of 2 is stored at 1, and this restores the 3.
        // Without it, a repeated update would measure the new centre from the already shifted
        // origin.
        spheres[i].centre = vec3Add(&spheres[i].centre, &body->comOffset);
        spheres[i].localCentre = vec3Add(&spheres[i].localCentre, &body->comOffset);
    }

    for (int32_t i = 0; i < count; i++) {
        float density = spheres[i].density;
        // One such sphere makes the whole body immovable: zero inverse mass and zero inverse
        // inertia cancel whatever is multiplied by them. The scan stops at the first special
        // sphere, so densities 1, 0, 10 give a massless body.
        if (density >= 10.0f) {
            body->mass = FLT_MAX;
            body->inverseMass = 0.0f;
            matrixDiagonal(&body->inverseInertia, 0.0f);
            body->comOffset = Vector3{0.0f, 0.0f, 0.0f};
            body->densityClass = 10.0f;
            bodyWorldInverseInertiaUpdate(body);
            return;
        }
        if (density <= 0.0f) {
            body->mass = 0.0f;
            // Here inverseMass is not the reciprocal of mass: a massless body still has finite
            // inverses, 1 for mass and 0.1875 (1 / 5.3333335) for each axis of inertia.
            body->inverseMass = 1.0f;
            matrixDiagonal(&body->inertia, 5.3333335f);
            D3DXMatrixInverse(&body->inverseInertia, nullptr, &body->inertia);
            body->comOffset = Vector3{0.0f, 0.0f, 0.0f};
            body->densityClass = 0.0f;
            bodyWorldInverseInertiaUpdate(body);
            return;
        }
    }

    float total = 0.0f;
    Vector3 sum = {0.0f, 0.0f, 0.0f};
    for (int32_t i = 0; i < count; i++) {
        float m = spheres[i].mass;
        total += m;
        Vector3 weighted;
        D3DXVec3Scale(&weighted, &spheres[i].localCentre, m);
        sum = vec3Add(&sum, &weighted);
    }
    // Spheres without volume weigh nothing: like a body without spheres, it keeps its masses.
    if (!(total > 0.0f)) {
        // The spheres are back in file coordinates at this point, so a leftover offset would shift
        // them again at the next update.
        body->comOffset = Vector3{0.0f, 0.0f, 0.0f};
        return;
    }
    Vector3 centre;
    // Mass-weighted mean: masses 1 and 3 at x = 0 and 4 give 12 / 4 = 3, and the spheres move to x
    // = -3 and 1.
    D3DXVec3Scale(&centre, &sum, 1.0f / total);
    for (int32_t i = 0; i < count; i++) {
        spheres[i].centre = vec3Sub(&spheres[i].centre, &centre);
        spheres[i].localCentre = vec3Sub(&spheres[i].localCentre, &centre);
    }

    Matrix4 inertia;
    matrixDiagonal(&inertia, 0.0f);
    for (int32_t i = 0; i < count; i++) {
        float m = spheres[i].mass;
        float r = spheres[i].radius;
        float x = spheres[i].localCentre.x, y = spheres[i].localCentre.y, z = spheres[i].localCentre.z;
        // A solid sphere's own inertia, 2/5 m r^2, to which the parallel axis terms are added.
        // With m = 1, r = 1 and the centre at y = 2, _11 and _33 gain 4.4 and _22 gains 0.4.
        float s = m * (r * r) * 2.0f * 0.2f;
        inertia._11 += s + m * (y * y + z * z);
        inertia._22 += s + m * (x * x + z * z);
        inertia._33 += s + m * (x * x + y * y);
        // Products of inertia enter with a minus sign and go into both halves, keeping the matrix
        // symmetric.
        float xy = -m * x * y, xz = -m * x * z, yz = -m * y * z;
        inertia._12 += xy;
        inertia._21 += xy;
        inertia._13 += xz;
        inertia._31 += xz;
        inertia._23 += yz;
        inertia._32 += yz;
    }
    body->mass = total;
    body->inverseMass = 1.0f / total;
    body->inertia = inertia;
    D3DXMatrixInverse(&body->inverseInertia, nullptr, &inertia);
    body->comOffset = centre;
    body->densityClass = 1.0f;
    bodyWorldInverseInertiaUpdate(body);
}

// Applies one density to all spheres; null and mesh bodies are ignored. A density of 10 or more
// makes the body immovable, and zero or less makes it massless.
void iBodySetDensity(Body* body, float density) {
    if (!body || body->kind != BODY_KIND_SPHERES)
        return;
    for (int32_t i = 0; i < body->sphereCount; i++) {
        body->spheres[i].density = density;
        // Must precede bodyMassUpdate, which sums the stored sphere masses and does not derive
        // them from density.
        body->spheres[i].mass = sphereMass(body->spheres[i].radius, density);
    }
    bodyMassUpdate(body);
}

// Compares addresses without reading the body, so a pointer that is not in the table simply gives
// -1.
int32_t bodyFind(const Body* body) {
    if (!bodyTable.bodies)
        return -1;
    for (uint32_t i = 0; i < bodyTable.count; i++)
        if (bodyTable.bodies[i] == body)
            return (int32_t)i;
    return -1;
}

// Pointers and counts are cleared along with the arrays, so the record can be filled again or
// destroyed a second time.
void bodyDestroy(Body* body) {
    delete[] body->vertices;
    delete[] body->triangles;
    delete[] body->triangleData;
    body->vertices = nullptr;
    body->triangles = nullptr;
    body->triangleData = nullptr;
    body->vertexCount = 0;
    body->triangleCount = 0;
    collisionGridFree(body);
    delete[] body->spheres;
    body->spheres = nullptr;
    body->sphereCount = 0;
}

// Does not remove the table entry; for a body in the table, use iBodyDestroy.
void bodyFree(Body* body) {
    if (!body)
        return;
    bodyDestroy(body);
    delete body;
}

void iBodyDestroy(Body* body) {
    int32_t index = bodyFind(body);
    if (index < 0)
        return;
    bodyFree(body);
    bodyTable.count--;
    // With five bodies, removing index 1 moves entry 4 there and clears slot 4. Removing the last
    // body copies the entry onto itself before clearing it.
    bodyTable.bodies[index] = bodyTable.bodies[bodyTable.count];
    bodyTable.bodies[bodyTable.count] = nullptr;
}

void iBodyFreeze(Body* body) {
    // Momentum and velocity are kept, so the body still has them when it is unfrozen.
    body->frozen = 1;
}

namespace {

// The next step's swept tests start from the current state; the speed readings start again.
void previousStateReset(Body* body) {
    body->speedReading = 0.0f;
    body->angularSpeedReading = 0.0f;
    body->previousPosition = body->position;
    body->previousOrientation = body->orientation;
    body->previousRotation = body->rotation;
    body->previousMomentum = body->momentum;
    body->previousAngularMomentum = body->angularMomentum;
}

} // namespace

void iBodyUnfreeze(Body* body) {
    body->frozen = 0;
    // Otherwise a body moved while frozen would keep an older previous position as the start of
    // its sweep.
    previousStateReset(body);
}

namespace {

// A fresh body from the template; null when the table is full (the caller keeps within 100).
Body* bodyNew(const char* path) {
    if (!bodyTable.bodies)
        bodyTableCreate();
    if (bodyTable.count >= (uint32_t)BODY_TABLE_SIZE)
        return nullptr;
    // A plain member copy; the template's array pointers are null, so bodies share no storage.
    Body* body = new Body(bodyTemplate);
    previousStateReset(body);
    // The file readers are given only the body, so its path has to be set before they run.
    iPathMakeAbsolute(body->path, path);
    return body;
}

Body* bodyAppend(Body* body) {
    // Relies on the capacity check in bodyNew. The body enters the table only after loading, and
    // before the pump runs.
    bodyTable.bodies[bodyTable.count++] = body;
    if (physicsMessagePump)
        physicsMessagePump();
    return body;
}

} // namespace

// The kind stays BODY_KIND_MESH from the template. Null means only a full table: the reader
// reports no result, so a returned body does not prove that its file was read.
Body* iBodyMeshCreate(const char* path, float densityClass, float gridCellSize) {
    Body* body = bodyNew(path);
    if (!body)
        return nullptr;
    body->gridCellSize = gridCellSize;
    body->densityClass = densityClass;
    bodyFileRead(body);
    meshQueriesPrepare(body);
    return bodyAppend(body);
}

Body* iBodyCreate(const char* path, float density) {
    Body* body = bodyNew(path);
    if (!body)
        return nullptr;
    // The template's kind is mesh, and iBodySetDensity would ignore the body without this.
    body->kind = BODY_KIND_SPHERES;
    bodySpheresFileRead(body, density);
    return bodyAppend(body);
}
