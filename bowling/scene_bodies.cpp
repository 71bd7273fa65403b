// The throw scene's bodies and pairs.
#include "bowling/scene_bodies.h"

#include "bowling/game_state.h"
#include "physics/physics.h"

// Builds the physics bodies of a throw and the contact pairs between them, and keeps their
// pointers in globals. The bodies must exist before the pairs are created, since each pair is made
// from the body pointers as they stand at that moment. A body or pair that could not be created
// stays null in its global, and the settings that would need it are skipped. Parking can follow at
// any time, as it checks each pointer before use.
void sceneBodiesCreate(void) {
    laneBody = iBodyMeshCreate("Tenvale_res\\lane_.lha", 10.0f, 1.0f);
    if (laneBody) {
        iBodySetRotation(laneBody, 0.0f, 0.0f, 0.0f, "xyz");
        Vector3 origin = {0.0f, 0.0f, 0.0f};
        iBodySetPosition(laneBody, &origin);
    }
    pinsetterBody = iBodyCreate("Tenvale_res\\pinsetter_.lha", 5.0f);
    const float ballDensities[2] = {1.0f, 0.4f};
    for (int b = 0; b < 2; b++) {
        ballBodies[b] = iBodyCreate("Tenvale_res\\ball_.lha", ballDensities[b]);
        if (ballBodies[b])
            iBodySetDepenetration(ballBodies[b], 0.5f);
    }
    // Ball 1, the one with density 0.4, starts frozen; ball 0 stays free until sceneBodiesPark.
    if (ballBodies[1])
        iBodyFreeze(ballBodies[1]);
    // The loop variable is a reference to the pointer, so the assignment fills pinBodies itself,
    // null included.
    for (Body*& pin : pinBodies) {
        pin = iBodyCreate("Tenvale_res\\pin_.lha", 0.927f);
        if (!pin)
            continue;
        iBodySetSphereDensity(pin, 3, 0.5f);
        iBodySetSleepSpeeds(pin, 1.0f, 1.0f);
        iBodySetDepenetration(pin, 0.5f);
    }
}

// Makes 4 pairs for each of the ten pins, 45 between pins and 2 for each ball: 40 + 45 + 4 = 89.
void contactPairsCreate(void) {
    for (int i = 0; i < PIN_COUNT; i++) {
        ballPinPairs[0][i] = iBodyPairCreate(ballBodies[0], pinBodies[i], 0.5f, 0.1f);
        ballPinPairs[1][i] = iBodyPairCreate(ballBodies[1], pinBodies[i], 0.5f, 0.1f);
        iBodyPairCreate(pinBodies[i], pinsetterBody, 0.9f, 0.1f);
        BodyPair* lane = iBodyPairCreate(pinBodies[i], laneBody, 0.7f, 0.45f);
        pinLanePairs[i] = lane;
        if (!lane)
            continue;
        // These entries replace the pair's general 0.7 and 0.45 for single index combinations;
        // combinations not listed keep the general values.
        iBodyPairSetCoefficients(lane, 2, 2, 0.7f, 0.4f);
        iBodyPairSetCoefficients(lane, 1, 2, 0.7f, 0.65f);
        iBodyPairSetCoefficients(lane, 1, 0, 0.7f, 0.9f);
        iBodyPairSetCoefficients(lane, 1, 1, 0.0f, 0.7f);
        iBodyPairSetCoefficients(lane, 0, 2, 0.7f, 0.6f);
    }
    for (int i = 0; i < PIN_COUNT; i++)
        for (int k = i + 1; k < PIN_COUNT; k++)
            iBodyPairCreate(pinBodies[i], pinBodies[k], 0.7f, 0.1f);
    for (int b = 0; b < 2; b++) {
        iBodyPairCreate(ballBodies[b], pinsetterBody, 0.3f, 0.05f);
        BodyPair* lane = iBodyPairCreate(ballBodies[b], laneBody, 0.3f, 0.03f);
        ballLanePairs[b] = lane;
        if (!lane)
            continue;
        iBodyPairSetCoefficients(lane, 0, 0, 0.0f, 0.1f);
        iBodyPairSetCoefficients(lane, 0, 1, 0.0f, 0.7f);
    }
}

void sceneBodiesPark(void) {
    if (ballBodies[1]) {
        Vector3 aside = {0.3f, 0.0f, 0.0f};
        iBodySetPosition(ballBodies[1], &aside);
    }
    for (Body* ball : ballBodies)
        if (ball)
            iBodyFreeze(ball);
    if (pinsetterBody)
        iBodyFreeze(pinsetterBody);
}
