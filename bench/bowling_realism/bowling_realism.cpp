// How real the game bowls: 200 computer first balls at a full rack at each level 0 to 11, and a
// straight ball released at 17 mph without spin, each thrown by the game's own throw on the real
// physics with the generated lane, pins and balls, seeded. Prints per level the strike rate, the
// mean pins of a first ball and how many balls left the lane before the pins, then the straight
// ball's time to the head pin and the share of its release speed it keeps there.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bowling/computer_bowler.h"
#include "bowling/data_files.h"
#include "tests/bowling_throw/game_throw_fixture.h"

namespace {

constexpr float STEP = 1.0f / 75.0f;
constexpr int MOST_STEPS = 20 * 75;
constexpr int BALLS_PER_LEVEL = 200;
// Past this |x| the ball's centre is over a gutter.
constexpr float LANE_HALF_WIDTH = 0.527f;

struct ThrowOutcome {
    int pinsDown;
    bool strike;
    bool leftLane;       // over a gutter before it reached the pins
    float firstContactS; // release to the first ball-pin contact; -1 without one
    float entrySpeed;    // the ball's speed just before that contact
};

float speedOf(const Vector3& v) {
    return sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
}

bool anyPinMoving() {
    for (Body* pin : pinBodies)
        if (pin && speedOf(pin->velocity) > 0.05f)
            return true;
    return false;
}

// Runs the throw of the ball already in motion until the settle decision.
ThrowOutcome throwRun() {
    ThrowOutcome out = {0, false, false, -1.0f, 0.0f};
    Body* ball = ballBodies[game.ballInPlay & 1];
    float startTime = gameTime;
    float lastSpeed = speedOf(ball->velocity);
    for (int step = 0; step < MOST_STEPS; step++) {
        physicsStep();
        gameTime += STEP;
        if (step == 0) {
            throwPhysicsSetup();
            continue;
        }
        ThrowStepResult r = throwPhysicsUpdate();
        if (out.firstContactS < 0.0f && anyPinMoving()) {
            out.firstContactS = gameTime - startTime;
            out.entrySpeed = lastSpeed;
        }
        lastSpeed = speedOf(ball->velocity);
        if (ball->position.z < HEAD_PIN_Z - 0.2f && fabsf(ball->position.x) > LANE_HALF_WIDTH)
            out.leftLane = true;
        if (r.settledNow) {
            for (int32_t down : pinsDown)
                out.pinsDown += down;
            out.strike = allPinsDown != 0;
            return out;
        }
    }
    return out;
}

// The scene as the start-up builds it, with the guided ball's path read from its data file.
bool sceneReady() {
    uint8_t buffer[DATA_FILE_CAPACITY];
    int32_t size = -1;
    if (gameThrowSceneBuild())
        size = dataFileRead("Tenvale_res\\GameSaves\\StrikeDirection.txt", buffer);
    if (size < 0 || !strikeDirectionParse(buffer, (size_t)size, strikeDirection)) {
        fprintf(stderr, "bowling_realism: the generated run tree is missing\n");
        exit(1);
    }
    return true;
}

} // namespace

int main() {
    for (int level = 0; level <= 11; level++) {
        int strikes = 0, pins = 0, leftLane = 0;
        for (int n = 0; n < BALLS_PER_LEVEL; n++) {
            sceneReady();
            gameRandomSeedWith((uint32_t)(1000 * level + n + 1));
            matchB.level = level;
            computerThrowLaunch();
            ThrowOutcome out = throwRun();
            strikes += out.strike;
            pins += out.pinsDown;
            leftLane += out.leftLane;
        }
        printf("strike_rate_L%d=%.3f\n", level, (double)strikes / BALLS_PER_LEVEL);
        printf("mean_first_ball_pins_L%d=%.2f\n", level, (double)pins / BALLS_PER_LEVEL);
        printf("left_lane_L%d=%d\n", level, leftLane);
        fflush(stdout);
    }
    sceneReady();
    const float release = 7.6f;
    gameThrowLaunch(0.0f, Vector3{0.0f, 0.0f, release}, Vector3{0.0f, 0.0f, 0.0f});
    ThrowOutcome straight = throwRun();
    printf("head_pin_s=%.3f\n", (double)straight.firstContactS);
    printf("entry_ratio=%.3f\n", (double)(straight.entrySpeed / release));
    return 0;
}
