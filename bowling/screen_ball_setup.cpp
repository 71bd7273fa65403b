// State 60: the ball set-up. One of a human's two balls turns in front of the camera; the player
// picks the human and the ball, steps through the skins and sets weight and friction.
#include "bowling/aim_screen_parts.h"
#include "bowling/ball_alley_media.h"
#include "bowling/click.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/hit_tests.h"
#include "bowling/menu_media.h"
#include "bowling/menus.h"
#include "bowling/settings_sets.h"
#include "bowling/slider.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "physics/physics.h"
#include "platform/base/constants_dinput.h"

#include <cmath>
#include <cstdio>

namespace {

// Edits the weight, friction and skin of one ball directly in ballSets, so each change counts at
// once and leaving does not undo it. The caller first sets game.customisedBowler,
// game.selectedBall and game.setupReturnState, then calls ballSetupEnter, which loads the skins
// and changes the state. screenBallSetup then runs once per update: it shows the chosen ball,
// handles clicks and drags and writes the texts. On OK, ballSetupLeave hides everything and goes
// to the return state.
const char* const PLAYER_LIGHTS[4] = {"Plr1Light.lha", "Plr2Light.lha", "Plr3Light.lha", "Plr4Light.lha"};
const char* const SCREENS[3] = {"BlCusScrn1.lha", "BlCusScrn2.lha", "BlCusScrn3.lha"};
const char* const BALL_LIGHTS[2] = {"Ball1Light.lha", "Ball2Light.lha"};

bool pointerIn(int32_t spot) {
    return cursorOn(ballSetupSpots[spot]) != 0;
}

// Returns a reference, so the writes below reach the stored set. The mask keeps the index within 0
// to 3.
BallSet& editedSet(void) {
    return ballSets[game.customisedBowler & 3];
}
int32_t editedBall(void) {
    return game.selectedBall & 1;
}

// Showing is repeated on every update: the ball is put back to the same place with no speed and a
// constant spin, so it turns on the spot. Hiding also freezes the body, which keeps it still while
// unseen.
void ballPut(int32_t ball, bool shown) {
    Body* body = ballBodies[ball];
    if (shown) {
        iMeshShow(gameMeshes.balls[ball]);
        if (!body)
            return;
        iBodyUnfreeze(body);
        Vector3 zero = {0.0f, 0.0f, 0.0f}, place = {-0.22f, 0.17f, 0.0f}, spin = {0.0f, 55.0f, 20.0f};
        iBodySetVelocity(body, &zero);
        iBodySetPosition(body, &place);
        iBodySetAngularVelocity(body, &spin);
    } else {
        iMeshHide(gameMeshes.balls[ball]);
        if (body)
            iBodyFreeze(body);
    }
}

void humanSkinsLoad(void) {
    ballSkinLoad(0, editedSet().skin[0]);
    ballSkinLoad(1, editedSet().skin[1]);
}

void highlightsShow(void) {
    // Every highlight is hidden first, so that only the chosen ones stay.
    for (int b = 0; b < 2; b++)
        iSpriteHide(gameSpriteNamed(BALL_LIGHTS[b], 0));
    for (const char* light : PLAYER_LIGHTS)
        iSpriteHide(gameSpriteNamed(light, 0));
    iSpriteShow(gameSpriteNamed(BALL_LIGHTS[editedBall()], 0));
    iSpriteShow(gameSpriteNamed(PLAYER_LIGHTS[game.customisedBowler & 3], 0));
    iSpriteShow(sliderBar(1));
    iSpriteShow(sliderBar(2));
}

void ballSetupLeave(void) {
    ballPut(editedBall(), false);
    for (const char* screen : SCREENS)
        iSpriteHide(gameSpriteNamed(screen, 0));
    iSpriteHide(sliderBar(1));
    iSpriteHide(sliderBar(2));
    for (const char* light : BALL_LIGHTS)
        iSpriteHide(gameSpriteNamed(light, 0));
    for (const char* light : PLAYER_LIGHTS)
        iSpriteHide(gameSpriteNamed(light, 0));
    lightingPreset(0.32f, 0.32f, 0.32f);
    // Only a visit that returns to state 0 saves the settings here. From other screens the player
    // has the SHIFT and S chord for the balls.
    if (game.setupReturnState == 0)
        settingsSave("Base");
    game.gameState = game.setupReturnState;
}

int32_t saveChordLatch;

} // namespace

void ballSetupEnter(void) {
    iSpritePresent(pleaseWaitSprite);
    humanSkinsLoad();
    // Clears the grip angles that the aim screen gave the bodies, so the ball turns from a neutral
    // pose.
    for (Body* body : ballBodies)
        if (body)
            iBodySetRotation(body, 0.0f, 0.0f, 0.0f, "xyz");
    for (const char* screen : SCREENS)
        iSpriteShow(gameSpriteNamed(screen, 0));
    sliderSetValue(gameSliders.ballWeight, editedSet().weight[editedBall()]);
    sliderSetValue(gameSliders.ballFriction, (float)editedSet().friction[editedBall()]);
    if (visualPerformance > 1)
        aimLightsSetup();
    saveChordLatch = 0;
    game.gameState = STATE_BALL_SETUP;
}

void screenBallSetup(void) {
    highlightsShow();
    if (gameCamera) {
        Vector3 at = {0.0f, 0.0f, -3.7f}, ahead = {0.0f, 0.0f, 100.0f};
        iCameraSetPosition(gameCamera, nullptr, &at);
        iCameraLookAt(gameCamera, &ahead);
        iCameraSetFov(gameCamera, 10.0f);
    }
    ballPut(editedBall(), true);

    const bool left = clickPressed(0) != 0, right = clickPressed(1) != 0;
    if (left && pointerIn(ballSetupBall0Spot)) {
        // Only the other ball is hidden here. The newly chosen one appears through ballPut at the
        // next update.
        game.selectedBall = 0;
        ballPut(1, false);
    }
    if (left && pointerIn(ballSetupBall1Spot)) {
        game.selectedBall = 1;
        ballPut(0, false);
    }
    for (int32_t h = 0; h < 4; h++)
        if (left && pointerIn(ballSetupPlayer1Spot + h)) {
            // Hidden before the choice changes, since editedBall would otherwise name the new ball
            // and could leave the old one on screen.
            ballPut(editedBall(), false);
            game.customisedBowler = h;
            game.selectedBall = 0;
            humanSkinsLoad();
        }
    // Taken after the clicks above, so the edits below go to the new choice.
    BallSet& set = editedSet();
    const int32_t ball = editedBall();
    if ((left || right) && pointerIn(ballSetupSkinSpot)) {
        int32_t& skin = set.skin[ball];
        skin += left ? 1 : -1;
        if (skin < 1)
            skin = 1;
        // A number past the end, or one that fails to load, steps back: from 5, a left click tries
        // 6 and returns to 5. The tests against 1 keep the lowest skin from dropping further.
        if (skin > SKIN_NUMBER_MOST || !ballSkinLoad(ball, skin))
            skin -= 1;
        if (skin < 1)
            skin = 1;
    }
    float& weight = set.weight[ball];
    if (left && pointerIn(ballSetupWeightDownSpot))
        weight -= 0.1f;
    if (left && pointerIn(ballSetupWeightUpSpot))
        weight += 0.1f;
    if (left && pointerIn(ballSetupWeightDefaultSpot))
        weight = ball == 0 ? 15.0f : 6.0f;
    // Buttons change the weight by 0.1 and the clamp keeps it from 4 to 16. The bar below writes
    // after it, so a dragged value meets the clamp on the next update. Dragging cuts to tenths:
    // 12.37 becomes 12.3.
    weight = weight < 4.0f ? 4.0f : weight > 16.0f ? 16.0f : weight;
    sliderSetValue(gameSliders.ballWeight, weight);
    const float pointer[2] = {cursorX, cursorY};
    if (clickHeld(0) && pointerIn(ballSetupWeightBarSpot)) {
        weight = truncf(10.0f * sliderValueAt(gameSliders.ballWeight, pointer)) * 0.1f;
        sliderSetValue(gameSliders.ballWeight, weight);
    }
    int32_t& friction = set.friction[ball];
    if (left && pointerIn(ballSetupFrictionDownSpot))
        friction -= 1;
    if (left && pointerIn(ballSetupFrictionUpSpot))
        friction += 1;
    if (left && pointerIn(ballSetupFrictionDefaultSpot))
        friction = 50;
    friction = friction < 0 ? 0 : friction > 100 ? 100 : friction;
    sliderSetValue(gameSliders.ballFriction, (float)friction);
    if (clickHeld(0) && pointerIn(ballSetupFrictionBarSpot)) {
        // Friction is kept as a whole number, so a bar value of 63.8 is cut to 63.
        friction = (int32_t)truncf(sliderValueAt(gameSliders.ballFriction, pointer));
        sliderSetValue(gameSliders.ballFriction, (float)friction);
    }
    // The save acts once per press of the chord, not on every update it is held.
    const bool chord = shiftHeld() && iKeyDown(DIK_S);
    if (chord && !saveChordLatch)
        ballSetsSave("Base");
    // Letting go of either key clears the latch and allows another save.
    saveChordLatch = chord;

    char text[32];
    snprintf(text, sizeof text, "%4.1f", (double)weight);
    textLayout(ballSetupTexts[ballSetupWeightText], text);
    snprintf(text, sizeof text, "%3.1i%%", friction);
    textLayout(ballSetupTexts[ballSetupFrictionText], text);
    textLayout(ballSetupTexts[ballSetupSkinText], "CLICK TO CHANGE SKIN");
    // The hint disappears while the chord is held, which shows the player that the press was
    // taken.
    if (game.setupReturnState != 0 && !chord)
        textLayout(ballSetupTexts[ballSetupFooterText],
                   "PRESS [SHIFT][S] TO SET CURRENT CUSTOMIZED BALLS AS DEFAULT");

    if (iKeyPressed(DIK_RETURN) || iKeyPressed(DIK_Q) || (left && pointerIn(ballSetupOkSpot))) {
        ballSetupLeave();
        return;
    }
    if (iKeyPressed(DIK_ESCAPE))
        engineRunning = 0;
}
