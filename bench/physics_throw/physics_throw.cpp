// Cost of simulating throws: the game's lane, pins, balls and pairs through our physics, and the
// same lane triangles, pin spheres, ball and launches through Bullet, alternating in rounds on
// one thread. Prints the CPU milliseconds per simulated second of each and their ratio last.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "tests/physics_step/fixtures.h"

namespace {

constexpr float STEP = 1.0f / 75.0f;
constexpr int STEPS_PER_THROW = 8 * 75;
constexpr int ROUNDS = 5;

struct Launch {
    float x;       // release point across the lane
    Vector3 speed; // m/s
    Vector3 spin;  // degrees per second, as the aim screen passes it
};

const Launch LAUNCHES[] = {
    {0.06f, {0.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 0.0f}},
    {0.3f, {-0.03f, 0.0f, 8.5f}, {0.0f, 300.0f, -900.0f}},
    {-0.2f, {0.02f, 0.0f, 7.0f}, {0.0f, -200.0f, 600.0f}},
    {0.0f, {0.0f, 0.0f, 9.5f}, {0.0f, 0.0f, 0.0f}},
    {0.62f, {0.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 0.0f}},
    {-0.1f, {0.01f, 0.0f, 6.0f}, {0.0f, 0.0f, 1500.0f}},
    {0.2f, {-0.015f, 0.0f, 8.0f}, {0.0f, 100.0f, -300.0f}},
    {-0.35f, {0.03f, 0.0f, 7.5f}, {0.0f, 0.0f, 0.0f}},
};
constexpr int LAUNCH_COUNT = sizeof LAUNCHES / sizeof LAUNCHES[0];

double threadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

struct OurCounts {
    uint32_t impacts = 0, resting = 0, impactDrops = 0, restingDrops = 0, triangles = 0;
    uint64_t walks = 0, hits = 0;
    int pinsDown = 0;
};

// Seconds of CPU for all launches through our physics.
double oursRound(OurCounts* counts) {
    double spent = 0.0;
    for (const Launch& launch : LAUNCHES) {
        worldReset();
        ThrowScene scene{};
        if (!throwSceneBuild(&scene)) {
            fprintf(stderr, "physics_throw: the generated run tree is missing\n");
            exit(1);
        }
        throwLaunch(&scene, launch.x, launch.speed, launch.spin);
        double start = threadSeconds();
        for (int step = 0; step < STEPS_PER_THROW; step++)
            throwUpdate(&scene);
        spent += threadSeconds() - start;
        const PhysicsCapacityCounters& c = physicsCapacityCounters;
        counts->impacts = std::max(counts->impacts, c.largestImpactContactCount);
        counts->resting = std::max(counts->resting, c.largestRestingContactCount);
        counts->impactDrops += c.impactContactsDropped;
        counts->restingDrops += c.restingContactsDropped;
        counts->triangles = std::max(counts->triangles, c.largestTriangleListCount);
        counts->walks += c.gridWalks;
        counts->hits += c.gridCacheHits;
        for (Body* pin : scene.pins)
            counts->pinsDown += pinDown(pin);
    }
    return spent;
}

// The same geometry for Bullet, taken from our loaded bodies.
struct BulletGeometry {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::vector<Sphere> pinSpheres;
    float ballRadius;
};

BulletGeometry bulletGeometryTake() {
    worldReset();
    ThrowScene scene{};
    BulletGeometry g;
    if (!throwSceneBuild(&scene))
        exit(1);
    for (int i = 0; i < scene.lane->vertexCount; i++) {
        const Vector3& v = scene.lane->vertices[i];
        g.vertices.push_back(btVector3(v.x, v.y, v.z));
    }
    for (int i = 0; i < scene.lane->triangleCount; i++)
        for (int k = 0; k < 3; k++)
            g.indices.push_back((int)scene.lane->triangles[i].v[k]);
    for (int i = 0; i < scene.pins[0]->sphereCount; i++)
        g.pinSpheres.push_back(scene.pins[0]->spheres[i]);
    g.ballRadius = scene.balls[0]->spheres[0].radius;
    return g;
}

double bulletRound(const BulletGeometry& g) {
    double spent = 0.0;
    for (const Launch& launch : LAUNCHES) {
        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
        world.setGravity(btVector3(0, -9.8f, 0));

        btTriangleIndexVertexArray mesh((int)g.indices.size() / 3, const_cast<int*>(g.indices.data()),
                                        3 * sizeof(int), (int)g.vertices.size(),
                                        const_cast<btScalar*>(&g.vertices[0].x()), sizeof(btVector3));
        btBvhTriangleMeshShape laneShape(&mesh, true);
        btDefaultMotionState laneMotion;
        btRigidBody lane(btRigidBody::btRigidBodyConstructionInfo(0.0f, &laneMotion, &laneShape));
        lane.setFriction(0.45f);
        lane.setRestitution(0.5f);
        world.addRigidBody(&lane);

        btCompoundShape pinShape;
        std::vector<std::unique_ptr<btSphereShape>> pinParts;
        for (const Sphere& s : g.pinSpheres) {
            pinParts.push_back(std::make_unique<btSphereShape>(s.radius));
            btTransform at;
            at.setIdentity();
            at.setOrigin(btVector3(s.localCentre.x, s.localCentre.y, s.localCentre.z));
            pinShape.addChildShape(at, pinParts.back().get());
        }
        const float pinMass = 1.53f;
        btVector3 pinInertia;
        pinShape.calculateLocalInertia(pinMass, pinInertia);
        std::vector<std::unique_ptr<btDefaultMotionState>> motions;
        std::vector<std::unique_ptr<btRigidBody>> pins;
        for (int i = 0; i < 10; i++) {
            btTransform at;
            at.setIdentity();
            // The compound's origin is the pin's centre of mass, as our spheres are.
            at.setOrigin(btVector3(PIN_SPOT_X[i], 0.001f + 0.146f, 18.0f + PIN_SPOT_DEPTH[i]));
            motions.push_back(std::make_unique<btDefaultMotionState>(at));
            btRigidBody::btRigidBodyConstructionInfo info(pinMass, motions.back().get(), &pinShape,
                                                          pinInertia);
            info.m_friction = 0.45f;
            info.m_restitution = 0.7f;
            pins.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(pins.back().get());
        }
        btSphereShape ballShape(g.ballRadius);
        const float ballMass = 7.0f;
        btVector3 ballInertia;
        ballShape.calculateLocalInertia(ballMass, ballInertia);
        btTransform ballAt;
        ballAt.setIdentity();
        ballAt.setOrigin(btVector3(launch.x, 0.2f, 0.1f));
        btDefaultMotionState ballMotion(ballAt);
        btRigidBody::btRigidBodyConstructionInfo ballInfo(ballMass, &ballMotion, &ballShape, ballInertia);
        ballInfo.m_friction = 0.03f;
        ballInfo.m_restitution = 0.3f;
        btRigidBody ball(ballInfo);
        ball.setLinearVelocity(btVector3(launch.speed.x, launch.speed.y, launch.speed.z));
        const float toRadians = 0.017453292f;
        ball.setAngularVelocity(
            btVector3(launch.spin.x * toRadians, launch.spin.y * toRadians, launch.spin.z * toRadians));
        world.addRigidBody(&ball);

        double start = threadSeconds();
        for (int step = 0; step < STEPS_PER_THROW; step++)
            world.stepSimulation(STEP, 1, STEP);
        spent += threadSeconds() - start;

        world.removeRigidBody(&ball);
        for (auto& pin : pins)
            world.removeRigidBody(pin.get());
        world.removeRigidBody(&lane);
    }
    return spent;
}

} // namespace

int main() {
    BulletGeometry geometry = bulletGeometryTake();
    const double simulated = (double)LAUNCH_COUNT * STEPS_PER_THROW * STEP;
    std::vector<double> ours, bullet;
    OurCounts counts;
    for (int round = 0; round < ROUNDS; round++) {
        OurCounts roundCounts;
        ours.push_back(oursRound(&roundCounts) * 1000.0 / simulated);
        bullet.push_back(bulletRound(geometry) * 1000.0 / simulated);
        counts = roundCounts;
        printf("round %d: ours %.3f ms, bullet %.3f ms per simulated second\n", round + 1, ours.back(),
               bullet.back());
    }
    worldFree();
    printf("lane triangles %zu, pin spheres %zu, throws %d x %d s, step 1/75 s\n",
           geometry.indices.size() / 3, geometry.pinSpheres.size(), LAUNCH_COUNT, STEPS_PER_THROW / 75);
    printf("pins down over the throws: %d of %d\n", counts.pinsDown, 10 * LAUNCH_COUNT);
    printf("largest impact contacts per step: %u (dropped %u)\n", counts.impacts, counts.impactDrops);
    printf("largest resting contacts per step: %u (dropped %u)\n", counts.resting, counts.restingDrops);
    printf("largest triangle list: %u; grid walks %llu, cache hits %llu\n", counts.triangles,
           (unsigned long long)counts.walks, (unsigned long long)counts.hits);
    double o = median(ours), b = median(bullet);
    printf("ours_ms_per_sim_s=%.4f\n", o);
    printf("bullet_ms_per_sim_s=%.4f\n", b);
    printf("ratio=%.4f\n", o / b);
    return 0;
}
