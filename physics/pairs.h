// Collision pairs, the per-step contact lists and the passes of one physics step.
#pragma once
#include "physics/physics.h"
#include <cstdint>

#include "core/vector_math.h"
#include "physics/step.h"

struct Body;
struct Sphere;

struct PairCoefficients {
    float restitution;
    float friction;
};

struct BodyPair {
    Body* bodyA;                    // collides by its spheres
    Body* bodyB;                    // by its triangles (mesh body) or its spheres
    int32_t sleepCounter;           // bodies put to sleep by the last impact minus one
    PairCoefficients* coefficients; // bodyA.sphereCount x bodyB.sphereCount, entry iA + iB x A.sphereCount
    float kickTimer;                // seconds until the next friction kick may happen
    int32_t impacts;                // impacts resolved this step
};

struct ImpactContact {
    Body* bodyA;
    Body* bodyB;
    Vector3 pointA; // contact point minus bodyA's position at the time of impact
    Vector3 pointB; // contact point minus bodyB's position
    Vector3 normal; // from the contact toward bodyA's sphere centre
    float timeOfImpact;
    int32_t pairIndex;
    int32_t sphereA;
    int32_t sphereB; // sphere of bodyB, or the triangle material of a mesh bodyB
    float restitution;
    float friction;
};

struct RestingContact {
    Body* bodyA;
    Body* bodyB;
    Vector3 pointA;
    Vector3 pointB;
    Vector3 normal;
    int32_t sphereA;
    int32_t sphereB;
    Vector3 contactOffset; // from bodyA's sphere centre to the contact point
    float friction;
};

enum : uint32_t {
    PAIR_CAPACITY = 10000,
    IMPACT_CONTACT_CAPACITY = 500,
    RESTING_CONTACT_CAPACITY = 500,
};

struct PairTable {
    uint32_t count;
    BodyPair* pairs;
};

struct ImpactContactList {
    uint32_t count;
    ImpactContact* contacts;
};

struct RestingContactList {
    uint32_t count;
    RestingContact* contacts;
};

extern PairTable pairTable;
extern ImpactContactList impactContactList;
extern RestingContactList restingContactList;

// What the bounded lists had to refuse, and the fullest they have been since the tables were
// created. Nothing overflows: an entry that does not fit is dropped and counted here.
struct PhysicsCapacityCounters {
    uint32_t impactContactsDropped;
    uint32_t restingContactsDropped;
    uint32_t pairsRefused;
    uint32_t trianglesDropped;
    uint32_t largestImpactContactCount;
    uint32_t largestRestingContactCount;
    uint32_t largestTriangleListCount;
    uint32_t gridWalks;     // grid queries that walked the cells
    uint32_t gridCacheHits; // grid queries answered from the last list
};
extern PhysicsCapacityCounters physicsCapacityCounters;

// Two sphere bodies are first tested by their bounding spheres when set.
extern int32_t boundingTestEnabled;

void pairMatricesFree(void);

// The coefficients of one entry; an index outside the matrix gives a zero entry instead of a
// read past it (a mesh whose materials exceed its sphere count).
PairCoefficients pairCoefficientsAt(const BodyPair* pair, int32_t sphereA, int32_t sphereB);

// Appenders that keep within the capacities; null when the list is full (the drop is counted).
ImpactContact* impactContactAppend(void);
RestingContact* restingContactAppend(void);

// The ten passes of one step, in this order.
void stepStateClear(void);
void jointsSolve(void);
void bodiesStep(void);
void impactContactsDetect(void);
void impactContactsResolve(void);
void restingContactsDetect(void);
void restingContactsResolve(void);
void pairsDepenetrate(void);
void spinningSpheresUpdate(void);
void forcesClear(void);

// Detection between sphere bodies and against meshes.
int32_t pairImpactContactsDetect(int32_t pairIndex);
int32_t pairRestingContactsDetect(int32_t pairIndex);
int32_t sphereBodyCollide(Body* body, int32_t sphere, Body* other, int32_t* otherSphere,
                          Vector3* bodyPosition, Vector3* centre, Vector3* point, float* time);
int32_t sweptSphereSphere(float radiusA, float radiusB, const Vector3* start, const Vector3* end,
                          const Vector3* centre, float* time);
int32_t boundsSweptTest(Body* a, Body* b);
int32_t boundsOverlap(Body* a, Body* b, float margin);

// Grid queries and sphere-against-mesh tests.
enum : uint32_t {
    TRIANGLE_LIST_CAPACITY = 45000,
    EDGE_LIST_CAPACITY = 5000,
    VERTEX_LIST_CAPACITY = 5000,
};
struct TriangleList {
    uint32_t count;
    int32_t indices[TRIANGLE_LIST_CAPACITY];
};
struct EdgeList {
    uint32_t count;
    Vector3 ends[EDGE_LIST_CAPACITY][2];
};
struct VertexList {
    uint32_t count;
    Vector3 vertices[VERTEX_LIST_CAPACITY];
};
extern TriangleList triangleList;
extern EdgeList edgeList;
extern VertexList vertexList;
// Edge and vertex sweeps; never switched on in the game.
extern int32_t gridEdgeTestsEnabled;
// Forgets the last grid query and every remembered detection, so that the next ones compute
// afresh (tables created or freed, a grid replaced).
void gridQueryCacheInvalidate(void);
// Works out the per-triangle data the sphere tests use for a mesh body now, as it is loaded,
// instead of in its first query.
void meshQueriesPrepare(const Body* mesh);
void detectionMemosClear(void);
// Remembered grid lists and detections of bodies at rest, and the runs of a long body's spheres
// passed over whole (on by default); they never change a result, only save recomputing it.
extern int32_t detectionMemosEnabled;

// A sphere as the grid queries see it: its centre in the mesh body's axes and its radius.
struct QuerySphere {
    Vector3 centre;
    float radius;
};

float pointTriangleDistance(const Vector3* p, Vector3 v0, Vector3 v1, Vector3 v2);
// The point's terms of the distance that depend on the triangle alone, worked out once.
struct TriangleTerms {
    Vector3 v0, e0, e1; // e0 = v1 - v0, e1 = v2 - v0
    float a, b, c, det; // e0.e0, e0.e1, e1.e1, |ac - b^2|
    float inverseDet;   // 1 / det
    Vector3 unitNormal; // normalise(e0 x e1), for the sign behind the face
};
TriangleTerms triangleTermsOf(const Vector3& v0, const Vector3& v1, const Vector3& v2);
float pointTriangleDistanceOf(const Vector3* p, const TriangleTerms& terms);
int32_t gridSweptQuery(const QuerySphere* start, const QuerySphere* end, Body* mesh);
int32_t sphereMeshPenetration(const QuerySphere* sphere, Body* mesh, Vector3* normal, Vector3* penetration,
                              int32_t* material);
int32_t sweptSphereTriangles(Body* mesh, float radius, const Vector3* start, const Vector3* end,
                             Vector3* centre, Vector3* point, float* time, int32_t* material);
float pointLineDistance(const Vector3* p, const Vector3 edge[2], Vector3* perpendicular);
int32_t sweptSphereEdge(float radius, const Vector3* start, const Vector3* end, const Vector3 edge[2],
                        Vector3* centre, float* time, Vector3* edgePoint);
int32_t sweptSphereVertex(float radius, const Vector3* start, const Vector3* end, const Vector3* vertex,
                          Vector3* centre, float* time);
int32_t sphereStaticCollide(Body* body, int32_t sphere, Body* mesh, int32_t* material, Vector3* bodyPosition,
                            Vector3* centre, Vector3* point, float* time);
// The resting test of one sphere without appending: contact point and normal in world axes.
int32_t sphereStaticRestingFind(Body* body, int32_t sphere, Body* mesh, Vector3* point, Vector3* normal,
                                int32_t* material);
int32_t sphereStaticRestingContacts(Body* body, int32_t sphere, Body* mesh, int32_t pairIndex);

// Depenetration.
int32_t bodyStaticDepenetrate(Body* body, Body* mesh, float margin);
int32_t bodiesDepenetrate(Body* body, Body* other, float margin);

// Integration.
extern float speedReadingTimer;
void bodyIntegrate(Body* body);
void bodyVelocitiesUpdate(Body* body);
void perAxisScale(Vector3* out, const Vector3* in, const Quaternion* orientation, float fx, float fy,
                  float fz);
// Lays a body to rest where it stands: momenta and velocities zero, previous pose := current pose.
void bodySleep(Body* body);
