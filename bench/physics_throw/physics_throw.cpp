// Cost of simulating throws: the game's own throw (its lane, pins, balls and pairs, its set-up
// update and its per-update rules, as the throw screen drives them) on our physics, and the same
// scene through Bullet, alternating in rounds on one thread. Bullet gets the game's bodies as the
// throw sets them up: the lane's triangles, the spheres, masses and inertias, and for every
// contact the restitution and friction of the game's pair entry for the spheres (or the sphere
// and the triangle's material) that touch. Bullet's lane carries its internal-edge information,
// so that its ball rolls over the seams between triangles instead of bumping on them. Prints for
// each engine and throw the pins down and the update in which the ball reached the deck; when the
// two engines agree on those (the throws are then the same throws), valid=1 and the ratio of the
// CPU milliseconds per simulated second. Where the physics is built with SSE, the same program
// built on the plain lanes is run as well and its ratio printed as ratio_scalar.
//
// Bullet's throw runs the game's course, judged on its own simulation: once the ball has reached
// the deck the pins are checked every 0.2 s; when they have settled (or after 21 checks) the
// pinsetter's bar sweeps the deck while the standing pins are held up on the deck, and once the
// bar is back ball and pins are frozen. Its pins stand with their turning locked until a hit as
// strong as the one that makes the game's pins fall; the game's damping of falling pins and
// rocking of lightly hit ones are not played there. The remaining updates of the 8 s still run,
// in both engines, with nothing left to move.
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
    float deckBallX = 0.0f; // how far from the centre line the ball was then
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
bool refereeUpdate(Referee* referee, const Vector3& ball, const Vector3 pins[10]) {
    int now = referee->update++;
    if (referee->deckUpdate < 0 && ball.z > 17.7f) {
        referee->deckUpdate = now;
        referee->deckBallX = fabsf(ball.x);
    }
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

// Where a round's CPU time goes: the throw's phases, the ball on the lane until it reaches the
// deck, the pins until the settle decision, the sweep until it ends the throw, and the updates
// left after that. The clock is read only when the phase changes.
enum ThrowPhase { PHASE_LANE, PHASE_PINS, PHASE_SWEEP, PHASE_AFTER, PHASE_COUNT };
const char* const PHASE_NAMES[PHASE_COUNT] = {"ball on the lane", "pins", "sweep", "after"};

struct PhaseTimes {
    double seconds[PHASE_COUNT] = {};
    int updates[PHASE_COUNT] = {};
};

struct PhaseClock {
    PhaseTimes* times;
    int phase = -1;
    double since = 0.0;
};

// The update about to run belongs to phase; the time since the last change goes to the phase then.
void phaseEnter(PhaseClock* clock, int phase) {
    clock->times->updates[phase]++;
    if (phase == clock->phase)
        return;
    double now = threadSeconds();
    if (clock->phase >= 0)
        clock->times->seconds[clock->phase] += now - clock->since;
    clock->phase = phase;
    clock->since = now;
}

void phaseStop(PhaseClock* clock) {
    if (clock->phase >= 0)
        clock->times->seconds[clock->phase] += threadSeconds() - clock->since;
    clock->phase = -1;
}

// What one engine's throws came to: per throw the pins down and the update in which the ball
// reached the deck, and the simulated seconds until the throws ended, summed.
struct ThrowOutcomes {
    int pinsDown[LAUNCH_COUNT] = {};
    int deckUpdate[LAUNCH_COUNT] = {};
    bool inGutter[LAUNCH_COUNT] = {}; // the ball reached the deck beside the lane
    double endSeconds = 0.0;
    PhaseTimes phases;
};

int totalPinsDown(const ThrowOutcomes& outcomes) {
    int total = 0;
    for (int down : outcomes.pinsDown)
        total += down;
    return total;
}

// The two engines threw the same throws: in every throw the ball reached the deck on the same
// side of the lane's edge, within DECK_UPDATE_TOLERANCE updates (40 ms) of the other engine's
// ball, and over all throws the pins down differ by at most TOTAL_PINS_DOWN_TOLERANCE (a tenth
// of the pins). How the pins of one throw scatter is chaotic in both engines, so a single throw's
// count is shown but not held to. A ball in the gutter is held to GUTTER_DECK_UPDATE_TOLERANCE
// (0.16 s of its 2.3 s): ours rests on the gutter in one contact whose friction is that of the
// last triangle within its skin, and its skin reaches the capping beside the gutter by a fraction
// of a millimetre, so which friction it meets, the gutter's or the capping's three times
// smaller, flips with its sideways jitter from step to step; Bullet, given the same rule, finds
// its ball a millimetre or two further in. Its time down the gutter is set by that jitter, not
// by anything Bullet can be given.
constexpr int DECK_UPDATE_TOLERANCE = 3;
constexpr int GUTTER_DECK_UPDATE_TOLERANCE = 12;
constexpr int TOTAL_PINS_DOWN_TOLERANCE = 10 * LAUNCH_COUNT / 10;
constexpr float LANE_EDGE_X = 0.527f;

bool sameThrows(const ThrowOutcomes& a, const ThrowOutcomes& b) {
    for (int i = 0; i < LAUNCH_COUNT; i++) {
        int tolerance = a.inGutter[i] ? GUTTER_DECK_UPDATE_TOLERANCE : DECK_UPDATE_TOLERANCE;
        if (a.deckUpdate[i] < 0 || b.deckUpdate[i] < 0 || a.inGutter[i] != b.inGutter[i] ||
            abs(a.deckUpdate[i] - b.deckUpdate[i]) > tolerance)
            return false;
    }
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
        PhaseClock phases{&counts->outcomes.phases};
        double start = threadSeconds();
        for (int step = 0; step < STEPS_PER_THROW; step++) {
            phaseEnter(&phases, over                         ? PHASE_AFTER
                                : deckUpdate < 0             ? PHASE_LANE
                                : throwTimers.settleTime > 0 ? PHASE_SWEEP
                                                             : PHASE_PINS);
            physicsStep();
            gameTime += STEP;
            // The deck is judged as the referee judges Bullet's: on the ball after the step.
            if (deckUpdate < 0 && ballBodies[0]->position.z > DECK_Z) {
                deckUpdate = step;
                counts->outcomes.inGutter[throwIndex] = fabsf(ballBodies[0]->position.x) > LANE_EDGE_X;
            }
            if (step == 0) {
                throwPhysicsSetup();
            } else if (!over && throwPhysicsUpdate().sweepDone) {
                endOfThrowState();
                over = true;
                ended = step + 1;
            }
        }
        phaseStop(&phases);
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

// Bullet's bodies are told apart by their user index: the lane, the ball, the ten pins, the bar.
enum : int { BULLET_LANE, BULLET_BALL, BULLET_FIRST_PIN, BULLET_BAR = BULLET_FIRST_PIN + 10, BULLET_BODIES };

// One of the game's pairs in Bullet's indices, with its restitution and friction per sphere (or
// triangle material) pair, entry a + b x countA as in our pairs.
struct BulletPairCoefficients {
    int a = -1, b = -1, countA = 0, countB = 0;
    std::vector<PairCoefficients> entries;
};

// The same scene for Bullet, taken from the game's loaded bodies and pairs as the throw sets them
// up: the lane's triangles and materials, the spheres, masses and principal inertias, and every
// pair's coefficients.
struct BulletGeometry {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::vector<int> materials; // per triangle
    std::vector<Sphere> pinSpheres;
    std::vector<Sphere> barSpheres;
    float ballRadius;
    float ballSkin;        // the reach of its resting contacts
    float pinCentreHeight; // of the centre of mass above the pin's base
    float ballMass, pinMass;
    btVector3 ballInertia, pinInertia;
    BulletPairCoefficients pairs[BULLET_BODIES][BULLET_BODIES]; // by the two indices in either order
};

btVector3 principalInertia(const Body* body) {
    return btVector3(body->inertia.m[0][0], body->inertia.m[1][1], body->inertia.m[2][2]);
}

BulletGeometry bulletGeometryTake() {
    if (!gameThrowSceneBuild()) {
        fprintf(stderr, "physics_throw: the generated run tree is missing\n");
        exit(1);
    }
    throwPhysicsSetup();
    BulletGeometry g;
    for (int i = 0; i < laneBody->vertexCount; i++) {
        const Vector3& v = laneBody->vertices[i];
        g.vertices.push_back(btVector3(v.x, v.y, v.z));
    }
    for (int i = 0; i < laneBody->triangleCount; i++) {
        for (int k = 0; k < 3; k++)
            g.indices.push_back((int)laneBody->triangles[i].v[k]);
        g.materials.push_back(laneBody->triangleData[i].material);
    }
    const Body* pin = pinBodies[0];
    g.pinSpheres.assign(pin->spheres, pin->spheres + pin->sphereCount);
    g.barSpheres.assign(pinsetterBody->spheres, pinsetterBody->spheres + pinsetterBody->sphereCount);
    g.pinCentreHeight = pin->comOffset.y;
    g.ballRadius = ballBodies[0]->spheres[0].radius;
    g.ballSkin = g.ballRadius * ballBodies[0]->spheres[0].skinFactor;
    g.ballMass = ballBodies[0]->mass;
    g.pinMass = pin->mass;
    g.ballInertia = principalInertia(ballBodies[0]);
    g.pinInertia = principalInertia(pin);
    auto indexOf = [](const Body* body) {
        if (body == laneBody)
            return (int)BULLET_LANE;
        if (body == ballBodies[0])
            return (int)BULLET_BALL;
        if (body == pinsetterBody)
            return (int)BULLET_BAR;
        for (int i = 0; i < 10; i++)
            if (body == pinBodies[i])
                return BULLET_FIRST_PIN + i;
        return -1;
    };
    for (uint32_t p = 0; p < pairTable.count; p++) {
        const BodyPair& pair = pairTable.pairs[p];
        int a = indexOf(pair.bodyA), b = indexOf(pair.bodyB);
        if (a < 0 || b < 0)
            continue;
        BulletPairCoefficients c;
        c.a = a;
        c.b = b;
        c.countA = pair.bodyA->sphereCount;
        c.countB = pair.bodyB->sphereCount;
        c.entries.assign(pair.coefficients, pair.coefficients + c.countA * c.countB);
        g.pairs[a][b] = g.pairs[b][a] = c;
    }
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

// The scene the contact callback reads: Bullet passes it no context of its own.
const BulletGeometry* contactScene;

// Which sphere of a body (or which material of the lane) a contact's part names.
int contactPart(const btCollisionObjectWrapper* wrap, int index) {
    if (wrap->getCollisionObject()->getUserIndex() == BULLET_LANE)
        return contactScene->materials[(size_t)index];
    return index < 0 ? 0 : index;
}

// Our ball meets the lane in one resting contact, whose friction is the pair's entry for the
// material of the last triangle within the ball's skin (the capping beside a gutter, say), where
// Bullet has a point per triangle touched. Before each of Bullet's steps that material is found
// for Bullet's ball by our own query on our lane, and the ball's lane contacts take its friction.
int ballRestingMaterial = -1;

void ballRestingMaterialFind(btDynamicsWorld* world, btScalar) {
    const btRigidBody* ball = static_cast<const btRigidBody*>(world->getWorldUserInfo());
    const btVector3& at = ball->getCenterOfMassPosition();
    QuerySphere skin = {{at.x(), at.y(), at.z()}, contactScene->ballSkin};
    int32_t material;
    Vector3 normal;
    ballRestingMaterial = sphereMeshPenetration(&skin, laneBody, &normal, nullptr, &material) ? material : -1;
}

// The ball's friction on the lane is ours by rate: each step it takes m mu |vt| dt from the
// sliding at the contact, whatever presses the ball down, where Bullet's Coulomb friction takes
// at most mu' N dt. With the ball's weight for N, the coefficient that takes the same is
// mu |vt| / g, set afresh from the contact's sliding speed whenever Bullet refreshes the point.
float ballLaneFriction(const btManifoldPoint& point, float friction, const btCollisionObjectWrapper* ballWrap,
                       bool ballIsA) {
    const btRigidBody* ball = btRigidBody::upcast(ballWrap->getCollisionObject());
    const btVector3 at = ballIsA ? point.getPositionWorldOnA() : point.getPositionWorldOnB();
    const btVector3 v = ball->getVelocityInLocalPoint(at - ball->getCenterOfMassPosition());
    const btVector3& n = point.m_normalWorldOnB;
    return friction * (v - n * v.dot(n)).length() * fabsf(n.y()) / 9.8f;
}

// Every contact takes the restitution and friction of the game's pair entry for the two spheres
// (or the sphere and the triangle's material) that touch, where Bullet would combine the two
// bodies' own. Contacts with the lane are turned to the normals of the surface the triangles
// make together where they touch at a seam between two triangles.
bool contactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                  const btCollisionObjectWrapper* wrap1, int part1, int index1) {
    if (wrap1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1);
    else if (wrap0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, wrap0, wrap1, part0, index0);
    const int body0 = wrap0->getCollisionObject()->getUserIndex();
    const int body1 = wrap1->getCollisionObject()->getUserIndex();
    const BulletPairCoefficients& pair = contactScene->pairs[body0][body1];
    if (pair.entries.empty())
        return true;
    int sphere0 = contactPart(wrap0, index0), sphere1 = contactPart(wrap1, index1);
    const bool ballOnLane =
        (body0 == BULLET_BALL && body1 == BULLET_LANE) || (body0 == BULLET_LANE && body1 == BULLET_BALL);
    if (ballOnLane && ballRestingMaterial >= 0)
        (body0 == BULLET_LANE ? sphere0 : sphere1) = ballRestingMaterial;
    int a = pair.a == body0 ? sphere0 : sphere1, b = pair.a == body0 ? sphere1 : sphere0;
    if (a < 0 || a >= pair.countA || b < 0 || b >= pair.countB)
        return true;
    const PairCoefficients& c = pair.entries[(size_t)(a + b * pair.countA)];
    point.m_combinedFriction = c.friction;
    point.m_combinedRestitution = c.restitution;
    if (ballOnLane)
        point.m_combinedFriction =
            ballLaneFriction(point, c.friction, body0 == BULLET_BALL ? wrap0 : wrap1, body0 == BULLET_BALL);
    return true;
}

// The game keeps a standing pin upright until a hit on it is strong enough to make it fall (an
// impulse above 0.00025 in our units of mass); Bullet's pins stand with their turning locked
// until a contact with the ball, another pin or the bar pushes that hard.
constexpr float PIN_FALLING_IMPULSE = 0.00025f;

void pinsReleaseWhenHit(btDispatcher* dispatcher) {
    for (int m = 0; m < dispatcher->getNumManifolds(); m++) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject* bodies[2] = {manifold->getBody0(), manifold->getBody1()};
        if (bodies[0]->getUserIndex() == BULLET_LANE || bodies[1]->getUserIndex() == BULLET_LANE)
            continue;
        bool hit = false;
        for (int p = 0; p < manifold->getNumContacts(); p++)
            hit = hit || manifold->getContactPoint(p).getAppliedImpulse() > PIN_FALLING_IMPULSE;
        if (!hit)
            continue;
        for (const btCollisionObject* body : bodies) {
            int index = body->getUserIndex();
            if (index >= BULLET_FIRST_PIN && index < BULLET_BAR)
                const_cast<btRigidBody*>(btRigidBody::upcast(body))->setAngularFactor(1.0f);
        }
    }
}

double bulletRound(const BulletGeometry& g, ThrowOutcomes* outcomes) {
    double spent = 0.0;
    contactScene = &g;
    gContactAddedCallback = contactAdded;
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
        lane.setUserIndex(BULLET_LANE);
        lane.setCollisionFlags(lane.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        world.addRigidBody(&lane);

        btCompoundShape pinShape;
        std::vector<std::unique_ptr<btSphereShape>> pinParts;
        sphereCompound(g.pinSpheres, &pinShape, &pinParts);
        std::vector<std::unique_ptr<btDefaultMotionState>> motions;
        std::vector<std::unique_ptr<btRigidBody>> pins;
        for (int i = 0; i < 10; i++) {
            btTransform at;
            at.setIdentity();
            // The compound's origin is the pin's centre of mass, as our spheres are.
            at.setOrigin(btVector3(PIN_SPOT_X[i], 0.001f + g.pinCentreHeight, 18.0f + PIN_SPOT_DEPTH[i]));
            motions.push_back(std::make_unique<btDefaultMotionState>(at));
            btRigidBody::btRigidBodyConstructionInfo info(g.pinMass, motions.back().get(), &pinShape,
                                                          g.pinInertia);
            pins.push_back(std::make_unique<btRigidBody>(info));
            pins.back()->setUserIndex(BULLET_FIRST_PIN + i);
            pins.back()->setAngularFactor(0.0f);
            pins.back()->setCollisionFlags(pins.back()->getCollisionFlags() |
                                           btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
            world.addRigidBody(pins.back().get());
        }
        btSphereShape ballShape(g.ballRadius);
        btTransform ballAt;
        ballAt.setIdentity();
        ballAt.setOrigin(btVector3(launch.x, 0.2f, 0.1f));
        btDefaultMotionState ballMotion(ballAt);
        btRigidBody ball(
            btRigidBody::btRigidBodyConstructionInfo(g.ballMass, &ballMotion, &ballShape, g.ballInertia));
        ball.setUserIndex(BULLET_BALL);
        ball.setLinearVelocity(btVector3(launch.speed.x, launch.speed.y, launch.speed.z));
        const float toRadians = 0.017453292f;
        ball.setAngularVelocity(
            btVector3(launch.spin.x * toRadians, launch.spin.y * toRadians, launch.spin.z * toRadians));
        world.addRigidBody(&ball);
        world.setInternalTickCallback(ballRestingMaterialFind, &ball, true);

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
        bar.setUserIndex(BULLET_BAR);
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
        PhaseClock phases{&outcomes->phases};
        double start = threadSeconds();
        for (int step = 0; step < STEPS_PER_THROW; step++) {
            phaseEnter(&phases, over                        ? PHASE_AFTER
                                : referee.deckUpdate < 0    ? PHASE_LANE
                                : referee.settleUpdate >= 0 ? PHASE_SWEEP
                                                            : PHASE_PINS);
            world.stepSimulation(STEP, 1, STEP);
            if (over)
                continue;
            pinsReleaseWhenHit(&dispatcher);
            centresTake();
            const btVector3& ballAt = ball.getWorldTransform().getOrigin();
            if (refereeUpdate(&referee, {ballAt.x(), ballAt.y(), ballAt.z()}, centres)) {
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
        phaseStop(&phases);
        spent += threadSeconds() - start;
        outcomes->endSeconds += ended * STEP;
        outcomes->deckUpdate[throwIndex] = referee.deckUpdate;
        outcomes->inGutter[throwIndex] = referee.deckBallX > LANE_EDGE_X;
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
    printf("%-7s CPU ms by phase in the last round (updates):", "");
    for (int phase = 0; phase < PHASE_COUNT; phase++)
        printf("%s %s %.2f (%d)", phase ? "," : "", PHASE_NAMES[phase],
               outcomes.phases.seconds[phase] * 1000.0, outcomes.phases.updates[phase]);
    printf("\n");
}

// Ours against Bullet per phase, CPU per update, since the phases' lengths differ a little.
void phaseRatiosPrint(const PhaseTimes& ours, const PhaseTimes& bullet) {
    printf("ours against bullet by phase, CPU per update:");
    for (int phase = 0; phase < PHASE_COUNT; phase++) {
        double o = ours.seconds[phase] / std::max(ours.updates[phase], 1);
        double b = bullet.seconds[phase] / std::max(bullet.updates[phase], 1);
        printf("%s %s %.2f", phase ? "," : "", PHASE_NAMES[phase], b > 0.0 ? o / b : 0.0);
    }
    printf("\n");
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
    phaseRatiosPrint(counts.outcomes.phases, bulletOutcomes.phases);
    printf("the same throws when the balls reach the deck on the same side of the lane's edge, within %d "
           "updates of each other in every throw (%d in the gutter), and the pins down differ by at most %d "
           "in all\n",
           DECK_UPDATE_TOLERANCE, GUTTER_DECK_UPDATE_TOLERANCE, TOTAL_PINS_DOWN_TOLERANCE);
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
