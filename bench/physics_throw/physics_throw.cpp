// Cost of simulating throws: the game's own throw (its lane, pins, balls and pairs, its set-up
// update and its per-update rules, as the throw screen drives them) on our physics, and the same
// lane triangles, pin spheres, ball and launches through Bullet, alternating in rounds on one
// thread. Prints for each engine and throw the pins down and the update in which the ball
// reached the deck; when the two engines agree on those (the throws are then the same throws),
// valid=1 and the ratio of the CPU milliseconds per simulated second. Bullet's lane carries its
// internal-edge information, so that its ball rolls over the seams between triangles instead of
// bumping on them. Where the physics is built with SSE, the same program built on the plain
// lanes is run as well and its ratio printed as ratio_scalar.
//
// Bullet's throw runs the game's course, judged on its own simulation: once the ball has reached
// the deck the pins are checked every 0.2 s; when they have settled (or after 21 checks) the
// pinsetter's bar sweeps the deck while the standing pins are held up on the deck, and once the
// bar is back ball and pins are frozen. Its pins are left to stand on their own before the deck
// phase (the game holds ours upright; resetting Bullet's resting jitter only disturbs its
// solver), and the game's damping of falling pins and rocking of lightly hit ones are not played
// there. The remaining updates of the 8 s still run, in both engines, with nothing left to move.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "tests/bowling_throw/game_throw_fixture.h"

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

// The game's course of a throw, judged on one engine's own simulation: the deck phase begins in
// the update after which the ball is beyond 17.7 m; the first fallen-pin check comes a second
// later, the next ones every 0.2 s; the pins have settled when every pin on the spot area stands
// (centre at 0.1 m or more) where it stood at the last check to the centimetre, or when all ten
// are down; after 21 checks they count as settled anyway. Then the sweep begins.
constexpr int CHECK_DELAY_UPDATES = 75;
constexpr int CHECK_PERIOD_UPDATES = 15;

struct Referee {
    int update = 0;
    int deckUpdate = -1;
    int checks = 0;
    int settleUpdate = -1;
    bool standing[10]; // left on the deck at the settle decision (centre at 0.135 m or more)
    bool allDown;
    int stored[10][3];
};

void refereeStart(Referee* referee, const Vector3 pins[10]) {
    *referee = Referee{};
    for (int i = 0; i < 10; i++) {
        referee->stored[i][0] = (int)(pins[i].x * 100.0f);
        referee->stored[i][1] = (int)(pins[i].y * 100.0f);
        referee->stored[i][2] = (int)(pins[i].z * 100.0f);
    }
}

// One fallen-pin check: how many pins are down; settled when the check found them settled.
int pinsChecked(Referee* referee, const Vector3 pins[10], bool* settled) {
    *settled = true;
    int down = 0;
    for (int i = 0; i < 10; i++) {
        const Vector3& p = pins[i];
        int at[3] = {(int)(p.x * 100.0f), (int)(p.y * 100.0f), (int)(p.z * 100.0f)};
        bool onSpots = p.x > -0.557f && p.x < 0.557f && p.z > 17.8f && p.y > -0.1f;
        if (onSpots && (memcmp(at, referee->stored[i], sizeof at) != 0 || p.y < 0.1f))
            *settled = false;
        down += onSpots ? p.y < 0.07f : p.y < 0.03f;
        memcpy(referee->stored[i], at, sizeof at);
    }
    if (down == 10)
        *settled = true;
    return down;
}

// After each update's step, with the ball's and the pins' centres of mass; true in the update
// in which the pins are found settled.
bool refereeUpdate(Referee* referee, float ballZ, const Vector3 pins[10]) {
    int now = referee->update++;
    if (referee->deckUpdate < 0 && ballZ > 17.7f)
        referee->deckUpdate = now;
    if (referee->deckUpdate < 0 || referee->settleUpdate >= 0)
        return false;
    int sinceDeck = now - referee->deckUpdate;
    if (sinceDeck < CHECK_DELAY_UPDATES || (sinceDeck - CHECK_DELAY_UPDATES) % CHECK_PERIOD_UPDATES != 0)
        return false;
    referee->checks++;
    bool settled;
    int down = pinsChecked(referee, pins, &settled);
    if (!settled && referee->checks <= 20)
        return false;
    referee->settleUpdate = now;
    referee->allDown = true;
    for (int i = 0; i < 10; i++) {
        referee->standing[i] = down < 10 && !(pins[i].y < 0.135f);
        referee->allDown = referee->allDown && !referee->standing[i];
    }
    return true;
}

// Seconds of the sweep in the current update (0 in the update of the settle decision).
float sweepTime(const Referee* referee) {
    return (float)(referee->update - 1 - referee->settleUpdate) * STEP;
}

// The deck's height while the sweep holds the standing pins.
float deckHeight(float t) {
    return fminf(fabsf(1.0f - 2.0f * t) * 0.4f, 0.4f);
}

// The bar's drive in the sweep: still for half a second, down at 1.5 m/s to 0.02 m, then back.
Vector3 barVelocity(float t, float barY) {
    if (!(t > 0.5f))
        return {0.0f, 0.0f, 0.0f};
    return barY > 0.02f ? Vector3{0.0f, -1.5f, 0.0f} : Vector3{0.0f, 0.0f, 1.0f};
}
constexpr float BAR_START_Y = 0.5f, BAR_START_Z = 17.89f, BAR_BACK_Z = 18.85f;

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

// What one engine's throws came to: per throw the pins down and the update in which the ball
// reached the deck, and the simulated seconds until the throws ended, summed.
struct ThrowOutcomes {
    int pinsDown[LAUNCH_COUNT] = {};
    int deckUpdate[LAUNCH_COUNT] = {};
    double endSeconds = 0.0;
};

int totalPinsDown(const ThrowOutcomes& outcomes) {
    int total = 0;
    for (int down : outcomes.pinsDown)
        total += down;
    return total;
}

// The two engines threw the same throws: in every throw the ball reached the deck within
// DECK_UPDATE_TOLERANCE updates (40 ms) of the other engine's ball, and over all throws the pins
// down differ by at most TOTAL_PINS_DOWN_TOLERANCE (a tenth of the pins). How the pins of one
// throw scatter is chaotic in both engines, so a single throw's count is shown but not held to.
constexpr int DECK_UPDATE_TOLERANCE = 3;
constexpr int TOTAL_PINS_DOWN_TOLERANCE = 10 * LAUNCH_COUNT / 10;

bool sameThrows(const ThrowOutcomes& a, const ThrowOutcomes& b) {
    for (int i = 0; i < LAUNCH_COUNT; i++)
        if (a.deckUpdate[i] < 0 || b.deckUpdate[i] < 0 ||
            abs(a.deckUpdate[i] - b.deckUpdate[i]) > DECK_UPDATE_TOLERANCE)
            return false;
    return abs(totalPinsDown(a) - totalPinsDown(b)) <= TOTAL_PINS_DOWN_TOLERANCE;
}

struct OurCounts {
    uint32_t impacts = 0, resting = 0, impactDrops = 0, restingDrops = 0, triangles = 0;
    uint64_t walks = 0, hits = 0;
    ThrowOutcomes outcomes;
};

// Seconds of CPU for all launches through our physics, thrown by the game's own throw: its
// bodies and pairs, its set-up update, then its per-update rules (held pins, the standing-pin
// model, the fallen-pin checks, the settle decision, the sweep and gravity) until the sweep ends
// the throw, which freezes ball, pins, bar and lane.
double oursRound(OurCounts* counts) {
    double spent = 0.0;
    for (int throwIndex = 0; throwIndex < LAUNCH_COUNT; throwIndex++) {
        const Launch& launch = LAUNCHES[throwIndex];
        if (!gameThrowSceneBuild()) {
            fprintf(stderr, "physics_throw: the generated run tree is missing\n");
            exit(1);
        }
        gameThrowLaunch(launch.x, launch.speed, launch.spin);
        int ended = STEPS_PER_THROW;
        int deckUpdate = -1;
        bool over = false;
        double start = threadSeconds();
        for (int step = 0; step < STEPS_PER_THROW; step++) {
            physicsStep();
            gameTime += STEP;
            // The deck is judged as the referee judges Bullet's: on the ball after the step.
            if (deckUpdate < 0 && ballBodies[0]->position.z > DECK_Z)
                deckUpdate = step;
            if (step == 0) {
                throwPhysicsSetup();
            } else if (!over && throwPhysicsUpdate().sweepDone) {
                endOfThrowState();
                over = true;
                ended = step + 1;
            }
        }
        spent += threadSeconds() - start;
        counts->outcomes.endSeconds += ended * STEP;
        counts->outcomes.deckUpdate[throwIndex] = deckUpdate;
        const PhysicsCapacityCounters& c = physicsCapacityCounters;
        counts->impacts = std::max(counts->impacts, c.largestImpactContactCount);
        counts->resting = std::max(counts->resting, c.largestRestingContactCount);
        counts->impactDrops += c.impactContactsDropped;
        counts->restingDrops += c.restingContactsDropped;
        counts->triangles = std::max(counts->triangles, c.largestTriangleListCount);
        counts->walks += c.gridWalks;
        counts->hits += c.gridCacheHits;
        // The game's own count, taken at its settle decision.
        for (int32_t down : pinsDown)
            counts->outcomes.pinsDown[throwIndex] += down;
    }
    return spent;
}

// The same geometry for Bullet, taken from our loaded bodies.
struct BulletGeometry {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::vector<Sphere> pinSpheres;
    std::vector<Sphere> barSpheres;
    float ballRadius;
    float pinCentreHeight; // of the centre of mass above the pin's base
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
    for (int i = 0; i < scene.pinsetter->sphereCount; i++)
        g.barSpheres.push_back(scene.pinsetter->spheres[i]);
    g.pinCentreHeight = scene.pins[0]->comOffset.y;
    g.ballRadius = scene.balls[0]->spheres[0].radius;
    return g;
}

// A compound of a body's spheres about its centre of mass; parts keeps the child shapes alive.
void sphereCompound(const std::vector<Sphere>& spheres, btCompoundShape* shape,
                    std::vector<std::unique_ptr<btSphereShape>>* parts) {
    for (const Sphere& sphere : spheres) {
        parts->push_back(std::make_unique<btSphereShape>(sphere.radius));
        btTransform at;
        at.setIdentity();
        at.setOrigin(btVector3(sphere.localCentre.x, sphere.localCentre.y, sphere.localCentre.z));
        shape->addChildShape(at, parts->back().get());
    }
}

// Contacts with the lane are turned to the normals of the surface the triangles make together
// where they touch at a seam between two triangles.
bool laneContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                      const btCollisionObjectWrapper* wrap1, int part1, int index1) {
    if (wrap1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1);
    else if (wrap0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, wrap0, wrap1, part0, index0);
    return true;
}

double bulletRound(const BulletGeometry& g, ThrowOutcomes* outcomes) {
    double spent = 0.0;
    gContactAddedCallback = laneContactAdded;
    for (int throwIndex = 0; throwIndex < LAUNCH_COUNT; throwIndex++) {
        const Launch& launch = LAUNCHES[throwIndex];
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
        btTriangleInfoMap laneEdges;
        btGenerateInternalEdgeInfo(&laneShape, &laneEdges);
        btDefaultMotionState laneMotion;
        btRigidBody lane(btRigidBody::btRigidBodyConstructionInfo(0.0f, &laneMotion, &laneShape));
        lane.setCollisionFlags(lane.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        lane.setFriction(0.45f);
        lane.setRestitution(0.5f);
        world.addRigidBody(&lane);

        btCompoundShape pinShape;
        std::vector<std::unique_ptr<btSphereShape>> pinParts;
        sphereCompound(g.pinSpheres, &pinShape, &pinParts);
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

        // The sweep bar: moved by the sweep, so kinematic; in the world from the settle decision.
        btCompoundShape barShape;
        std::vector<std::unique_ptr<btSphereShape>> barParts;
        sphereCompound(g.barSpheres, &barShape, &barParts);
        btTransform barAt;
        barAt.setIdentity();
        barAt.setOrigin(btVector3(0.0f, BAR_START_Y, BAR_START_Z));
        btDefaultMotionState barMotion(barAt);
        btRigidBody bar(btRigidBody::btRigidBodyConstructionInfo(0.0f, &barMotion, &barShape));
        bar.setCollisionFlags(bar.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        bar.setActivationState(DISABLE_DEACTIVATION);
        bar.setFriction(0.1f);
        bool barIn = false;

        Referee referee;
        Vector3 centres[10];
        auto centresTake = [&]() {
            for (int i = 0; i < 10; i++) {
                const btVector3& o = pins[i]->getWorldTransform().getOrigin();
                centres[i] = {o.x(), o.y(), o.z()};
            }
        };
        centresTake();
        refereeStart(&referee, centres);
        int ended = STEPS_PER_THROW;
        bool over = false;
        double start = threadSeconds();
        for (int step = 0; step < STEPS_PER_THROW; step++) {
            world.stepSimulation(STEP, 1, STEP);
            if (over)
                continue;
            centresTake();
            if (refereeUpdate(&referee, ball.getWorldTransform().getOrigin().z(), centres)) {
                world.addRigidBody(&bar);
                barIn = true;
            }
            if (referee.settleUpdate < 0)
                continue;
            // The same sweep: the bar driven kinematically, the standing pins held on the deck.
            float t = sweepTime(&referee);
            barMotion.getWorldTransform(barAt);
            Vector3 drive = barVelocity(t, barAt.getOrigin().y());
            barAt.setOrigin(barAt.getOrigin() + btVector3(drive.x, drive.y, drive.z) * STEP);
            barMotion.setWorldTransform(barAt);
            if (!referee.allDown && t > 0.5f) {
                float h = deckHeight(t);
                for (int i = 0; i < 10; i++) {
                    if (!referee.standing[i])
                        continue;
                    btTransform held;
                    held.setIdentity();
                    held.setOrigin(
                        btVector3(PIN_SPOT_X[i], h + g.pinCentreHeight, 18.0f + PIN_SPOT_DEPTH[i]));
                    pins[i]->setWorldTransform(held);
                    pins[i]->getMotionState()->setWorldTransform(held);
                    pins[i]->setLinearVelocity(btVector3(0, 0, 0));
                    pins[i]->setAngularVelocity(btVector3(0, 0, 0));
                    pins[i]->activate();
                }
            }
            if (barAt.getOrigin().z() > BAR_BACK_Z) {
                over = true;
                ended = step + 1;
                ball.forceActivationState(DISABLE_SIMULATION);
                for (auto& pin : pins)
                    pin->forceActivationState(DISABLE_SIMULATION);
                world.removeRigidBody(&bar);
                barIn = false;
            }
        }
        spent += threadSeconds() - start;
        outcomes->endSeconds += ended * STEP;
        outcomes->deckUpdate[throwIndex] = referee.deckUpdate;
        for (auto& pin : pins)
            outcomes->pinsDown[throwIndex] += pin->getWorldTransform().getOrigin().y() < 0.135f;

        if (barIn)
            world.removeRigidBody(&bar);
        world.removeRigidBody(&ball);
        for (auto& pin : pins)
            world.removeRigidBody(pin.get());
        world.removeRigidBody(&lane);
    }
    return spent;
}

void outcomesPrint(const char* engine, const ThrowOutcomes& outcomes) {
    printf("%-7s pins down", engine);
    for (int down : outcomes.pinsDown)
        printf(" %2d", down);
    printf(" (%d of %d); ball on the deck in update", totalPinsDown(outcomes), 10 * LAUNCH_COUNT);
    for (int update : outcomes.deckUpdate)
        printf(" %d", update);
    printf("; throws ended after %.2f s on average\n", outcomes.endSeconds / LAUNCH_COUNT);
}

#ifdef PHYSICS_THROW_SCALAR_PROGRAM
// The ratio the same program built with the plain lanes prints, or a negative number.
double scalarRatio(void) {
    FILE* program = popen(PHYSICS_THROW_SCALAR_PROGRAM, "r");
    if (!program)
        return -1.0;
    double ratio = -1.0;
    char line[512];
    while (fgets(line, sizeof line, program))
        sscanf(line, "ratio=%lf", &ratio);
    pclose(program);
    return ratio;
}
#endif

} // namespace

int main() {
    BulletGeometry geometry = bulletGeometryTake();
    const double simulated = (double)LAUNCH_COUNT * STEPS_PER_THROW * STEP;
    std::vector<double> ours, bullet;
    OurCounts counts;
    ThrowOutcomes bulletOutcomes;
    for (int round = 0; round < ROUNDS; round++) {
        OurCounts roundCounts;
        ours.push_back(oursRound(&roundCounts) * 1000.0 / simulated);
        bulletOutcomes = ThrowOutcomes{};
        bullet.push_back(bulletRound(geometry, &bulletOutcomes) * 1000.0 / simulated);
        counts = roundCounts;
        printf("round %d: ours %.3f ms, bullet %.3f ms per simulated second\n", round + 1, ours.back(),
               bullet.back());
    }
    worldFree();
    printf("lane triangles %zu, pin spheres %zu, throws %d x %d s, step 1/75 s\n",
           geometry.indices.size() / 3, geometry.pinSpheres.size(), LAUNCH_COUNT, STEPS_PER_THROW / 75);
    outcomesPrint("ours", counts.outcomes);
    outcomesPrint("bullet", bulletOutcomes);
    printf("the same throws when the balls reach the deck within %d updates of each other in every throw "
           "and the pins down differ by at most %d in all\n",
           DECK_UPDATE_TOLERANCE, TOTAL_PINS_DOWN_TOLERANCE);
    printf("largest impact contacts per step: %u (dropped %u)\n", counts.impacts, counts.impactDrops);
    printf("largest resting contacts per step: %u (dropped %u)\n", counts.resting, counts.restingDrops);
    printf("largest triangle list: %u; grid walks %llu, cache hits %llu\n", counts.triangles,
           (unsigned long long)counts.walks, (unsigned long long)counts.hits);
    const bool valid = sameThrows(counts.outcomes, bulletOutcomes);
    double o = median(ours), b = median(bullet);
    printf("ours_ms_per_sim_s=%.4f\n", o);
    printf("bullet_ms_per_sim_s=%.4f\n", b);
    printf("valid=%d\n", valid ? 1 : 0);
    if (!valid)
        return 0;
    printf("ratio=%.4f\n", o / b);
#ifdef PHYSICS_THROW_SCALAR_PROGRAM
    const double scalar = scalarRatio();
    if (scalar >= 0.0)
        printf("ratio_scalar=%.4f\n", scalar);
#elif !PHYSICS_SIMD
    // This program is itself on the plain lanes.
    printf("ratio_scalar=%.4f\n", o / b);
#endif
    return 0;
}
