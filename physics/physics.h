// The physics' public interface: creating bodies from their files, placing, turning, pushing,
// tuning, freezing and reading them; physics/step.h adds the work tables and the step. The engine
// and the game include these two and nothing else of physics/; physics/ itself includes only
// core/ and its own headers, nothing of platform/ or engine/.
#pragma once
#include "core/smallmath.h"
#include "physics/body.h"

// 1 only while the game's initialisation runs: the velocity setters then write momenta directly.
extern int32_t physicsSetupMode;
// Pairs of two sphere bodies are first tested by their bounding spheres.
extern int32_t boundingTestEnabled;

// Creation and mass (the lane is a mesh body, everything else a sphere body).
Body* iBodyMeshCreate(const char* path, float densityClass, float gridCellSize);
Body* iBodyCreate(const char* path, float density);
void iBodySetDensity(Body* body, float density);
void iBodyDestroy(Body* body);
void iBodyFreeze(Body* body);
void iBodyUnfreeze(Body* body);

// Engine switches.
void iPhysicsSetRate(float rate);
void iPhysicsSetBoundingTest(int32_t flag);

// Pose. Positions are the reference point (the body file's origin) unless the name says centre.
// The axes text names three turns ("xyz" in any case); it is never written to.
void iBodySetRotation(Body* body, float angle1, float angle2, float angle3, const char* axes);
void iBodySetOrientation(Body* body, const Quaternion* q);
void iBodySetPosition(Body* body, const Vector3* p);
void iBodySetCenterPosition(Body* body, const Vector3* p);
void iBodyGetPosition(const Body* body, Vector3* out);
float iBodyGetSpeedKmh(const Body* body);

// Motion; movable bodies only. In play the setters replace this update's force or torque, so
// the velocity shows after the next step.
void iBodySetVelocity(Body* body, const Vector3* v);
// w in degrees per second, converted to radians in the caller's vector.
void iBodySetAngularVelocity(Body* body, Vector3* w);
void iBodyAddAcceleration(Body* body, const Vector3* a);

// Tuning.
void iBodySetDamping(Body* body, float speed, float factor, float angularSpeed, float angularFactor);
void iBodySetSleepSpeeds(Body* body, float speed, float angularSpeed);
void iBodySetDepenetration(Body* body, float fraction);
void iBodySetSphereDensity(Body* body, int32_t index, float density);

// Meshes posed by a spinning sphere of a body: the engine's visuals read this table each frame.
struct Mesh;
struct SphereAttachment {
    Mesh* mesh;
    Sphere* sphere;
    Body* body;
};
struct SphereAttachmentTable {
    uint32_t count;
    SphereAttachment* attachments;
};
extern SphereAttachmentTable sphereAttachmentTable;

// The turn taking direction from toward to, scaled by fraction; identity when they are parallel.
void quaternionBetween(Quaternion* out, const Vector3* from, const Vector3* to, float fraction);

// A sphere of the radius swept from start along sweep onto the body's triangles: 1 with the first
// hit's point and normal, 0 when it meets none.
int32_t bodySphereCast(Body* body, const Vector3* start, const Vector3* sweep, float radius,
                       Vector3* hitPoint, Vector3* hitNormal);

// Collision pairs: the bodies that can touch, with their restitution and friction per sphere pair.
struct BodyPair;
// Null when the pair table is full or not created.
BodyPair* iBodyPairCreate(Body* bodyA, Body* bodyB, float restitution, float friction);
// Returns the entry index written; an index outside the matrix writes nothing.
int32_t iBodyPairSetCoefficients(BodyPair* pair, int32_t sphereA, int32_t sphereB, float restitution,
                                 float friction);
int32_t iBodyPairGetImpacts(BodyPair* pair);
float iSphereGetImpact(Sphere* sphere, Vector3* point);
