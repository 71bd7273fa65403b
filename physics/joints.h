// Spring joints, spinning spheres and meshes posed by a spinning sphere. Nothing in the game
// fills these tables; their passes run over whatever a caller has put in them.
#pragma once
#include <cstdint>

#include "core/vector_math.h"
#include "physics/physics.h"

struct Body;
struct Sphere;
struct Mesh;

struct Joint {
    Body* body;          // the body pulled
    Body* other;         // tied to this body, or to a world point when null
    Vector3 anchor;      // on body, body axes relative to its centre of mass
    Vector3 otherAnchor; // on other in its axes, or a world point
    float stiffnessX, stiffnessY, stiffnessZ;
    float matchFactor;          // share of the way the momentum moves to the other's (or to rest)
    Quaternion restOrientation; // joint frame relative to the body
    int32_t power;              // response curve 1 to 5
    float maxDistance;          // the pull stops growing beyond this stretch
    int32_t disabled;
};

enum : uint32_t {
    JOINT_CAPACITY = 10,
    SPINNING_SPHERE_CAPACITY = 100,
    SPHERE_ATTACHMENT_CAPACITY = 400,
};

struct JointTable {
    uint32_t count;
    Joint* joints;
};
struct SpinningSphereList {
    uint32_t count;
    Sphere* spheres[SPINNING_SPHERE_CAPACITY];
};

extern JointTable jointTable;
extern SpinningSphereList spinningSphereList;

// A joint slot as the tables are created: no bodies, power 1, reach 5, identity frame.
void jointDefaults(Joint* joint);
