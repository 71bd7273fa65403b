// The game's throw scene on the real physics and the generated bodies, as the start-up builds it,
// for the throw tests and the throw benchmark: fresh tables, seeded generators, practice with a
// computer bowler on the lane (the lane keeps its fixed friction), ball 0 launched as an aim
// screen launches it.
#pragma once
#include <cstring>

#include "bowling/ball_release.h"
#include "bowling/game_random.h"
#include "bowling/game_state.h"
#include "bowling/scene_bodies.h"
#include "bowling/scoring.h"
#include "bowling/throw_physics.h"
#include "core/random.h"
#include "tests/physics_step/fixtures.h"

// False when the generated run tree is missing.
inline bool gameThrowSceneBuild() {
    worldReset();
    if (!runTreeUse())
        return false;
    gameStateStartValues();
    pinSpotsFill();
    resetScores();
    game.gameMode = MODE_PRACTICE;
    game.currentBowler = 1;
    strcpy(matchB.name, "TEST BOWLER");
    matchB.level = 3;
    randomSeedWith(1000);
    gameRandomSeedWith(77);
    physicsSetupMode = 1;
    sceneBodiesCreate();
    contactPairsCreate();
    sceneBodiesPark();
    memset(pinsDown, 0, sizeof pinsDown);
    respotPinBodies();
    physicsSetupMode = 0;
    speedReadingTimer = 1.0f;
    throwTutorial = 0;
    return laneBody && laneBody->gridCellCount > 0;
}

// Ball 0 at (x, 0.2, 0.1) with its velocity and spin (degrees per second).
inline void gameThrowLaunch(float x, Vector3 velocity, Vector3 spin) {
    Body* ball = ballBodies[0];
    game.ballInPlay = 0;
    iBodyUnfreeze(ball);
    iBodySetRotation(ball, 0.0f, 0.0f, 0.0f, "xyz");
    ballRelease(ball, x, 0.1f, velocity, spin);
}
