// The throw's physics-side rules.
#include "bowling/throw_physics.h"

#include "bowling/game_random.h"
#include "bowling/game_state.h"
#include "bowling/guided_path.h"
#include "bowling/lane_oil.h"
#include "bowling/scoring.h"
#include "bowling/throw_camera.h"
#include "core/random.h"
#include "physics/physics.h"

#include <cmath>
#include <cstring>

PinWobble pinWobbles[10];
ThrowTimers throwTimers;
int32_t pinsetterShown;
float deckHeight;
int32_t throwTutorial;

namespace {

constexpr float GRAVITY = -9.8f;
constexpr float PIN_BASE_HEIGHT = 0.001f;
constexpr float STANDING_CENTRE = 0.146057f;
constexpr float FIRST_CHECK_DELAY = 1.0f;
constexpr float CHECK_INTERVAL = 0.2f;
constexpr int32_t MOST_CHECKS = 20;
constexpr float SWEEP_END_Z = 18.85f;

const Vector3 ZERO = {0.0f, 0.0f, 0.0f};

Body* ballInPlay() {
    return ballBodies[game.ballInPlay & 1];
}

// Cancels whatever motion the physics gave the pin and stands it upright at its stored yaw. The
// position is left alone, so callers that move the pin set that themselves.
void pinHold(Body* pin, int32_t i) {
    iBodySetRotation(pin, 0.0f, pinYaw[i], 0.0f, "xyz");
    Vector3 zero = ZERO;
    iBodySetVelocity(pin, &zero);
    iBodySetAngularVelocity(pin, &zero);
    iBodySetSleepSpeeds(pin, 1.0f, 0.4f);
}

void wobbleReset(PinWobble* w) {
    w->amplitude = -1.0f;
    // pinModelUpdate reacts to a strength above largestImpact + 0.0001, so this start value makes
    // the first hit count from 0.00001.
    w->largestImpact = -0.00009f;
    w->turnDirection = 0;
    w->rockSign = 1;
    w->falling = w->wobbling = w->weakHit = 0;
    w->phaseTime = 0.0f;
}

// The truncated centre positions a fallen-pin check compares with.
void settlePositionsStore(int32_t i, const Vector3& c) {
    // Truncation to hundredths hides small jitter: a standing centre height of 0.146 is stored as
    // 14 and still matches at 0.149.
    game.settleX[i] = (int32_t)(c.x * 100.0f);
    game.settleY[i] = (int32_t)(c.y * 100.0f);
    game.settleZ[i] = (int32_t)(c.z * 100.0f);
}

bool humanNonArcade() {
    return bowlerIsHuman(bowlerOnLane()) && game.currentPlayStyle != 2;
}

} // namespace

// Pins marked down are skipped and so stay frozen from the previous throw, which is how the later
// checks go on counting them as down.
int32_t respotPinBodies(void) {
    int32_t placed = 0;
    for (int32_t i = 0; i < PIN_COUNT; i++) {
        if (pinsDown[i] || !pinBodies[i])
            continue;
        Body* pin = pinBodies[i];
        pinYaw[i] = (float)randomInteger(0, 359);
        // endOfThrowState froze the pins, so a standing one has to be released before it can take
        // part again.
        iBodyUnfreeze(pin);
        iBodySetRotation(pin, 0.0f, pinYaw[i], 0.0f, "xyz");
        Vector3 spot = {pinSpotX[i], PIN_BASE_HEIGHT, HEAD_PIN_Z + pinSpotDepth[i]};
        iBodySetPosition(pin, &spot);
        Vector3 zero = ZERO;
        iBodySetAngularVelocity(pin, &zero);
        iBodySetVelocity(pin, &zero);
        iBodySetSleepSpeeds(pin, 1.0f, 0.4f);
        iBodySetDamping(pin, 9.5f, 0.25f, 1500.0f, 0.7f);
        placed++;
    }
    return placed;
}

void alleyBodiesFreeze(void) {
    if (laneBody)
        iBodyFreeze(laneBody);
    if (pinsetterBody)
        iBodyFreeze(pinsetterBody);
}

void ballAndPinBodiesFreeze(void) {
    for (Body* pin : pinBodies)
        if (pin)
            iBodyFreeze(pin);
    for (Body* ball : ballBodies)
        if (ball)
            iBodyFreeze(ball);
}

// The order matters: the respot count decides whether this is a full-rack throw, and the settle
// positions can only be stored once the pins are back on their spots.
int32_t throwPhysicsSetup(void) {
    throwTimers.throwStartTime = gameTime;
    if (laneBody)
        iBodyUnfreeze(laneBody);
    // The ball counts are stored per frame with two bowlers side by side: frame index 3 and bowler
    // 1 give entry 7.
    const int32_t i = 2 * frameIndex + game.currentBowler;
    int32_t n = respotPinBodies();
    fullRackThrow = fullRackFor(n, ballInFrame, frameIndex, firstBallPins[i], secondBallPins[i]);
    if (game.currentPlayStyle != 2)
        arcadeHook = 0;
    // A negative time means the settle decision is still open, and a zero next check means the
    // check timer is not armed. throwPhysicsUpdate tests for exactly these values.
    throwTimers.settleTime = -1.0f;
    throwTimers.nextFallenCheck = 0.0f;
    for (PinWobble& w : pinWobbles)
        wobbleReset(&w);
    // The first check compares with the rack as it stands now, not with the last throw's.
    for (int32_t k = 0; k < PIN_COUNT; k++)
        if (pinBodies[k])
            settlePositionsStore(k, pinBodies[k]->position);

    const int32_t ball = game.ballInPlay & 1;
    if (humanNonArcade()) {
        // Both lane frictions are worked out once per throw, first from the oil settings and then
        // mixed with the ball's own friction. throwPhysicsUpdate then only picks one of them by
        // the ball's place on the lane.
        throwTimers.oiledFriction = laneFrictionOf(game.oiledOil);
        throwTimers.dryFriction = laneFrictionOf(game.dryOil);
        const BallSet& set = ballSets[(bowlerOnLane()->level - HUMAN_LEVEL) & 3];
        float b = (float)set.friction[ball] * 0.001f;
        throwTimers.oiledFriction = frictionMix(throwTimers.oiledFriction, b);
        throwTimers.dryFriction = frictionMix(throwTimers.dryFriction, b);
        for (BodyPair* pair : ballPinPairs[ball])
            if (pair)
                iBodyPairSetCoefficients(pair, 0, 1, 0.5f, ballPinFriction(b));
    } else {
        // These bowlers get one fixed lane friction here, since throwPhysicsUpdate changes the
        // pair only for a human outside play style 2.
        if (ballLanePairs[ball])
            iBodyPairSetCoefficients(ballLanePairs[ball], 0, 2, 0.3f, 0.03f);
        for (BodyPair* pair : ballPinPairs[ball])
            if (pair)
                iBodyPairSetCoefficients(pair, 0, 1, 0.5f, 0.1f);
    }
    if (pinsetterBody) {
        iBodySetRotation(pinsetterBody, 0.0f, 0.0f, 0.0f, "xyz");
        Vector3 start = {0.0f, 0.5f, 17.89f};
        iBodySetPosition(pinsetterBody, &start);
        Vector3 zero = ZERO;
        iBodySetVelocity(pinsetterBody, &zero);
        iBodySetAngularVelocity(pinsetterBody, &zero);
    }
    pinsetterShown = 0;
    deckHeight = 0.0f;
    return n;
}

// Takes a pin through three conditions: held still on its spot, rocking by formula, or falling
// freely under the physics. Falling is final until throwPhysicsSetup resets the record. Runs only
// once the ball is past DECK_Z.
void pinModelUpdate(int32_t i) {
    Body* pin = pinBodies[i];
    PinWobble& w = pinWobbles[i];
    if (!pin || pin->frozen || pin->sphereCount < 5)
        return;
    // The same impact counts for more on a later sphere: a raw 0.0002 stays 0.0002 on sphere 0 and
    // does nothing lasting, but becomes 0.00032 on sphere 4, which is enough to make the pin fall.
    const float weights[5] = {1.0f, 1.2f, 1.3f, 1.4f, 1.6f};
    float strength[5];
    Vector3 points[5];
    for (int k = 0; k < 5; k++) {
        strength[k] = iSphereGetImpact(&pin->spheres[k], &points[k]) * weights[k];
        // The base's touch of the deck it stands on is no hit.
        if (k == 0 && points[0].y <= 0.005f)
            strength[0] = 0.0f;
    }
    // Strengths above 0.00025 and up to 0.000315 mark a weak hit, which rocks first and topples
    // later; anything stronger releases the pin at once.
    for (float s : strength)
        if (s > 0.00025f) {
            if (s <= 0.000315f)
                w.weakHit = 1;
            else
                w.falling = 1;
        }
    if (!w.falling) {
        // A new hit must beat the largest one so far by 0.0001 to restart the rocking, so lasting
        // light contact does not start it over in every update. The phase time of -1 asks for the
        // restart below.
        for (float s : strength)
            if (s > w.largestImpact + 0.0001f) {
                w.largestImpact = s;
                w.wobbling = 1;
                w.phaseTime = -1.0f;
            }
    } else {
        iBodySetSleepSpeeds(pin, 0.0f, 0.0f);
        // Lying means that spheres 1 and 3 both touch something at floor level. Below speed 0.08
        // the second damping value then follows the speed, for example 0.5 at 0.04. A lying pin
        // that moves faster keeps the damping it had.
        bool lying =
            strength[1] > 1e-08f && strength[3] > 1e-08f && points[1].y < 0.001f && points[3].y < 0.001f;
        float speed = sqrtf(pin->velocity.x * pin->velocity.x + pin->velocity.y * pin->velocity.y +
                            pin->velocity.z * pin->velocity.z);
        if (lying && speed < 0.08f)
            iBodySetDamping(pin, 0.0f, 12.5f * speed, 1500.0f, 0.7f);
        else if (!lying)
            iBodySetDamping(pin, 9.5f, 0.25f, 1500.0f, 0.7f);
    }
    const float centreY = pin->position.y;
    // An untouched pin is held again in every update, so the solver's small pushes cannot tip it
    // or make it drift.
    if (!w.falling && (!w.wobbling || centreY >= 0.16f))
        pinHold(pin, i);
    if (!(w.wobbling && centreY < 0.16f))
        return;
    // Rocking on its base: a tilt that swings from side to side with a shrinking amplitude.
    if (w.phaseTime < 0.0001f) {
        w.startTime = w.phaseTime = gameTime;
        // A hit of 0.0003 gives about 13.4 degrees.
        w.amplitude = w.largestImpact * 44776.0f;
        w.turnDirection = (int32_t)iRandomInt(0, 2) - 1;
        // The rocking offsets are measured from this place, so they do not add up from update to
        // update.
        w.restX = pin->position.x;
        w.restZ = pin->position.z;
    }
    float elapsed = gameTime - w.startTime;
    // The amplitude halves after one second and is a fifth after two. The period shrinks with it,
    // and the rocking stops once a is below 1.5 degrees: for a start of 13.4 after about 2.8
    // seconds.
    float a = w.amplitude / (elapsed * elapsed + 1.0f);
    float period = a / 30.0f;
    if (period < 0.05f) {
        w.rockSign = 1;
        w.wobbling = 0;
        w.amplitude = -1.0f;
        w.largestImpact = -0.00009f;
        w.turnDirection = 0;
        pinHold(pin, i);
    }
    if (w.phaseTime + period / 2.0f < gameTime) {
        // The phase time is put in the middle of the coming half swing, so delta runs from minus
        // to plus half a period and the tilt passes through upright. At the change both delta and
        // rockSign flip, so the angle carries on without a jump.
        w.phaseTime = gameTime + period / 2.0f;
        w.rockSign = -w.rockSign;
        // A weakly hit pin gives way when the sign returns to +1, which is the second change for a
        // pin that started at +1. From then on pinModelUpdate no longer holds it and the spin set
        // here tips it over.
        if (w.rockSign == 1 && w.weakHit) {
            w.falling = 1;
            w.wobbling = 0;
            iBodySetSleepSpeeds(pin, 0.0f, 0.0f);
            Vector3 zero = ZERO;
            iBodySetVelocity(pin, &zero);
            float yaw = pinYaw[i] * DEGREES_TO_RADIANS;
            Vector3 topple = {-20.0f * sinf(yaw), 0.0f, -20.0f * cosf(yaw)};
            iBodySetAngularVelocity(pin, &topple);
        }
    }
    float delta = gameTime - w.phaseTime;
    float sign = delta > 0.0f ? 1.0f : delta < 0.0f ? -1.0f : 0.0f;
    float angle = sign * sqrtf(fabsf(delta)) * (float)w.rockSign * a;
    pinYaw[i] += a / 7.0f * (float)w.turnDirection;
    float yaw = pinYaw[i] * DEGREES_TO_RADIANS;
    iBodySetRotation(pin, angle, pinYaw[i], 0.0f, "zyx");
    // The centre rises and shifts sideways with the tilt, as if the pin rolled on the rim of its
    // base: 5 degrees lift it by 0.005 and move it by about 0.0135.
    Vector3 centre = {w.restX - cosf(yaw) * angle / 370.0f, 0.146057f + 0.001f * fabsf(angle),
                      w.restZ + sinf(yaw) * angle / 370.0f};
    (void)STANDING_CENTRE;
    iBodySetCenterPosition(pin, &centre);
}

// Counts the fallen pins and reports whether the rack has come to rest, meaning that no pin in the
// deck area changed its truncated position since the previous check. Pins outside that area cannot
// delay settling.
FallenCheckResult fallenCheckRun(void) {
    game.fallenChecks += 1;
    FallenCheckResult result = {1, 0};
    for (int32_t i = 0; i < PIN_COUNT; i++) {
        Body* pin = pinBodies[i];
        if (!pin || pin->frozen) {
            result.down++;
            continue;
        }
        const Vector3 c = pin->position;
        bool onSpotArea = -0.557f < c.x && c.x < 0.557f && c.z > 17.8f && c.y > -0.1f;
        if (onSpotArea) {
            bool unchanged = game.settleX[i] == (int32_t)(c.x * 100.0f) &&
                             game.settleY[i] == (int32_t)(c.y * 100.0f) &&
                             game.settleZ[i] == (int32_t)(c.z * 100.0f);
            // A low pin on the deck blocks settling even when it lies still, and so does one that
            // is rocking or weakly hit. The check limit in throwPhysicsUpdate ends such a wait.
            if (!unchanged || c.y < 0.1f || pinWobbles[i].wobbling || pinWobbles[i].weakHit)
                result.settled = 0;
        }
        if ((onSpotArea && c.y < 0.07f) || (!onSpotArea && c.y < 0.03f))
            result.down++;
        settlePositionsStore(i, c);
    }
    // With all ten down there is nothing left to wait for, even if some still roll.
    if (result.down == PIN_COUNT)
        result.settled = 1;
    return result;
}

void settleDecide(int32_t countedTen) {
    int32_t down = 0;
    for (int32_t i = 0; i < PIN_COUNT; i++) {
        Body* pin = pinBodies[i];
        // A standing centre is near 0.146, so anything under 0.135 has tipped or dropped. Pins
        // from an earlier ball are still frozen and stay down. countedTen overrides the heights,
        // so a pin thrown up at this moment still counts as down.
        pinsDown[i] = countedTen || !pin || pin->frozen || pin->position.y < 0.135f ? 1 : 0;
        down += pinsDown[i];
    }
    allPinsDown = down == PIN_COUNT ? 1 : 0;
    // Setting this time closes the decision and starts the sweep's clock.
    throwTimers.settleTime = gameTime;
    if (pinsetterBody)
        iBodyUnfreeze(pinsetterBody);
    pinsetterShown = 1;
}

// The bar waits half a second, comes down, then moves along z towards the pit. Meanwhile the deck
// descends to the standing pins and lifts them out of the way.
void pinsetterSweep(void) {
    float t = gameTime - throwTimers.settleTime;
    if (pinsetterBody) {
        if (t > 0.5f) {
            Vector3 at;
            iBodyGetPosition(pinsetterBody, &at);
            // The bar starts at height 0.5 and must be nearly down before it moves forward.
            Vector3 drive = at.y > 0.02f ? Vector3{0.0f, -1.5f, 0.0f} : Vector3{0.0f, 0.0f, 1.0f};
            iBodySetVelocity(pinsetterBody, &drive);
        }
        iBodySetRotation(pinsetterBody, 0.0f, 0.0f, 0.0f, "xyz");
    }
    if (allPinsDown)
        return;
    // The height falls from 0.4 at t = 0 to 0 at t = 0.5 and climbs back to 0.4 at t = 1, where it
    // is capped. The pins follow only on the way up.
    deckHeight = fminf(fabsf(1.0f - 2.0f * t) * 0.4f, 0.4f);
    if (t <= 0.5f)
        return;
    for (int32_t i = 0; i < PIN_COUNT; i++) {
        if (pinsDown[i] || !pinBodies[i])
            continue;
        Vector3 spot = {pinSpotX[i], deckHeight, HEAD_PIN_Z + pinSpotDepth[i]};
        pinHold(pinBodies[i], i);
        iBodySetPosition(pinBodies[i], &spot);
    }
}

ThrowStepResult throwPhysicsUpdate(void) {
    ThrowStepResult result = {};
    Body* ball = ballInPlay();
    if (!ball)
        return result;
    const int32_t b = game.ballInPlay & 1;
    float x = ball->position.x, y = ball->position.y, z = ball->position.z;
    if (humanNonArcade() && ballLanePairs[b]) {
        float friction =
            laneIsDry(game.lanePattern, x, z) ? throwTimers.dryFriction : throwTimers.oiledFriction;
        iBodyPairSetCoefficients(ballLanePairs[b], 0, 2, 0.3f, friction);
    }
    if (z >= PIT_EDGE_Z)
        iBodySetDamping(ball, 6.3f, 0.75f, 10000.0f, 1.0f);
    // The guided path replaces only the sideways position; height and progress stay with the
    // physics. A ball at or beyond 0.49 to either side is no longer steered back.
    if (z < GUIDED_END_Z && -0.49f < x && x < 0.49f && (guidedBall || arcadeHook)) {
        Vector3 at = {guidedLateral(z, guidedStart, guidedTarget, guidedScale, strikeDirection), y, z};
        iBodySetCenterPosition(ball, &at);
        x = at.x;
    }
    if (gameTime - throwTimers.throwStartTime > THROW_TIME_LIMIT)
        z = 20.0f;
    result.ballX = x;
    result.ballY = y;
    result.ballZ = z;
    if (z <= DECK_Z) {
        for (int32_t i = 0; i < PIN_COUNT; i++)
            if (pinBodies[i])
                iBodySetRotation(pinBodies[i], 0.0f, pinYaw[i], 0.0f, "xyz");
    } else {
        for (int32_t i = 0; i < PIN_COUNT; i++)
            pinModelUpdate(i);
        // In the tutorial the rack counts as settled from the start, so the decision falls in the
        // first deck update.
        FallenCheckResult check = {throwTutorial ? 1 : 0, 0};
        bool checked = false;
        // The first check comes a second after the ball reaches the deck and later ones at least
        // 0.2 seconds apart. The limit trips on check 21, about 5 seconds in at the earliest.
        if (throwTimers.nextFallenCheck == 0.0f)
            throwTimers.nextFallenCheck = gameTime + FIRST_CHECK_DELAY;
        else if (gameTime > throwTimers.nextFallenCheck) {
            check = fallenCheckRun();
            if (throwTutorial)
                check.settled = 1;
            checked = true;
            throwTimers.nextFallenCheck = gameTime + CHECK_INTERVAL;
        }
        // The negative settle time lets this happen once per throw. The sweep below then starts in
        // the same update with t = 0.
        if (throwTimers.settleTime < 0.0f && (check.settled || game.fallenChecks > MOST_CHECKS)) {
            settleDecide(checked && check.down == PIN_COUNT);
            result.settledNow = 1;
            result.strike = fullRackThrow && allPinsDown ? 1 : 0;
        }
        if (throwTimers.settleTime > 0.0f) {
            pinsetterSweep();
            if (pinsetterShown && pinsetterBody && pinsetterBody->position.z > SWEEP_END_Z)
                result.sweepDone = 1;
        }
    }
    Vector3 gravity = {0.0f, GRAVITY, 0.0f};
    iBodyAddAcceleration(ball, &gravity);
    for (Body* pin : pinBodies)
        if (pin)
            iBodyAddAcceleration(pin, &gravity);
    return result;
}

// Tutorial and trial throws clear pinsDown so that the next throw starts with a full rack. After
// an ordinary ball the array is kept, as it holds the result and tells the next respot which pins
// still stand.
int32_t endOfThrowState(void) {
    Body* ball = ballInPlay();
    if (ball)
        iBodySetDamping(ball, 12.0f, 1.0f, 5000.0f, 1.0f);
    alleyBodiesFreeze();
    ballAndPinBodiesFreeze();
    pinsetterShown = 0;
    captionText[0] = 0;
    guidedBall = 0;
    screenSetupPending = 1;
    revsDisabled = 0;
    game.fallenChecks = 0;
    if (throwTutorial) {
        tryThrow = 0;
        memset(pinsDown, 0, sizeof pinsDown);
        return STATE_TUTORIAL;
    }
    if (tryThrow) {
        tryThrow = 0;
        memset(pinsDown, 0, sizeof pinsDown);
        return game.gameMode == MODE_ELIMINATION ? STATE_ELIMINATION_HUB : STATE_CUMULATIVE_HUB;
    }
    return STATE_AFTER_BALL;
}
