// States 111 and 112: the parameter screen, where the bowler sets speed, revs and spin side on
// sliders and buttons, places the release point on the board and turns the release direction,
// and launches into a random cone that widens with speed, weight and difficulty.
#include <cmath>
#include <cstdio>

#include "bowling/ball_alley_media.h"
#include "bowling/aim_launch.h"
#include "bowling/ball_release.h"
#include "bowling/aim_screen_parts.h"
#include "bowling/click.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/parametric.h"
#include "bowling/menus.h"
#include "bowling/screens.h"
#include "bowling/settings_overlay.h"
#include "bowling/slider.h"
#include "bowling/text_helpers.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/mesh.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "physics/physics.h"

// The cone has been shown since the screen was set up: the launch is allowed.
int32_t coneShown;

namespace {

// These two sprites are the edges of the release cone; releaseConeDraw places them, and this just
// switches them on or off.
void coneLinesShow(bool shown) {
    const AimSprites& s = aimSprites();
    aimSpriteShow(s.aimArrow, shown);
    aimSpriteShow(s.releaseMark, shown);
}

// Setting coneShown unlocks the launch in screenParameters and removes the hint texts from the
// HUD.
void coneShow(void) {
    coneShown = 1;
    coneLinesShow(true);
}

// Works from the current launchSpeed and the weight of the ball in play, so the cone has to be
// redrawn after either changes.
float spreadNow(void) {
    return releaseSpreadOf(launchSpeed, aimBallWeight(game.ballInPlay & 1));
}

void pointerTo(float x, float y) {
    const float at[2] = {x, y};
    iMouseSetPosition(at);
}

// All the arrows are hidden first, so a change of side cannot leave the old pair up. The sign of
// side picks the pair, and zero shows none.
void spinArrowsShow(float side) {
    for (Sprite* arrow : spinArrowSprites)
        aimSpriteShow(arrow, false);
    if (side < 0.0f) {
        aimSpriteShow(spinArrowSprites[SPIN_Z_NEG], true);
        aimSpriteShow(spinArrowSprites[SPIN_Y_POS], true);
    } else if (side > 0.0f) {
        aimSpriteShow(spinArrowSprites[SPIN_Z_POS], true);
        aimSpriteShow(spinArrowSprites[SPIN_Y_NEG], true);
    }
}

void parameterSliderValues(void) {
    sliderSetValue(gameSliders.parameterSpeed, launchSpeed);
    sliderSetValue(gameSliders.parameterSpinZ, spinZ);
    sliderSetValue(gameSliders.parameterSpinY, spinY);
}

// Prepares the screen on its first update after an entry. Launch values are reloaded just when
// asked for; the sprites, bodies and sliders are set each time. With no set, the current launch
// values stay as they are.
void parameterSetup(ParametricSet* set) {
    pointerTo(0.2f, 0.9f);
    game.aimView = 0;
    // A launch from this screen sets this flag, while the exits to the score sheet, the aim screen
    // and the ball set-up leave it alone. Coming back from those keeps the speed, spin and release
    // point already chosen.
    if (loadLaunchValues) {
        game.ballInPlay = 0;
        loadLaunchValues = 0;
        revsDisabled = 0;
        pinsDownBefore = pinsDownCount();
        // Pins already down mean a spare ball: it takes the spare speed and spin but starts from
        // the board's centre, straight ahead. With none down, the stored first-ball release is
        // used.
        if (set && pinsDownBefore > 0) {
            releaseX = RELEASE_BOARD_CENTRE;
            releaseAngle = 0.0f;
            launchSpeed = set->spareSpeed;
            spinZ = set->spareSpinZ;
            spinY = set->spareSpinY;
        } else if (set) {
            releaseX = set->releasePosition;
            releaseAngle = set->releaseDirection;
            launchSpeed = set->firstBallSpeed;
            spinZ = set->firstBallSpinZ;
            spinY = set->firstBallSpinY;
        }
    }
    // Clearing screenSetupPending keeps the set-up from running again on the next update and
    // wiping out the bowler's changes.
    screenSetupPending = newGame = scoreSheetRequested = 0;
    coneShown = 0;
    releaseConeDraw(spreadNow());
    bowlerSkinsEnsure();
    parameterSliderValues();
    aimSceneSetup(nullptr);
    aimBallsGrip(nullptr);
    for (Body* ball : ballBodies)
        if (ball)
            iBodySetRotation(ball, 0.0f, 0.0f, 0.0f, "xyz");
    const AimSprites& s = aimSprites();
    aimSpriteShow(s.marker, true);
    for (Sprite* bar : sliderBars)
        aimSpriteShow(bar, true);
    for (Sprite* tile : s.paramBoard)
        aimSpriteShow(tile, true);
    // The cone has been placed but stays hidden until the bowler touches the release point, the
    // direction or the lane.
    coneLinesShow(false);
    spritePlace(spinArrowSprites[SPIN_Z_NEG], paramSpinZPlace.x, paramSpinZPlace.y, 0.0f, 1.0f, 1.0f);
    spritePlace(spinArrowSprites[SPIN_Z_POS], paramSpinZPlace.x, paramSpinZPlace.y, 0.0f, 1.0f, 1.0f);
    spritePlace(spinArrowSprites[SPIN_Y_NEG], paramSpinYPlace.x, paramSpinYPlace.y, 0.0f, 1.0f, 1.0f);
    spritePlace(spinArrowSprites[SPIN_Y_POS], paramSpinYPlace.x, paramSpinYPlace.y, 0.0f, 1.0f, 1.0f);
    spinArrowsShow(set ? set->spinSide : 1.0f);
}

// Cuts the slider's value to tenths towards zero, so 8.47 becomes 84.7, then 84, then 8.4.
float sliderValueTenths(const Slider* slider) {
    const float point[2] = {cursorX, cursorY};
    return truncf(10.0f * sliderValueAt(slider, point)) / 10.0f;
}

// Stores what the bowler chose, closes the screen and throws. The flags set here make the next
// visit run the set-up and load the launch values afresh.
void parametricLaunchFromScreen(ParametricSet* set) {
    if (set) {
        aimLaunchKeep(set, pinsDownBefore > 0);
        // Release point and direction are kept for a first ball only, so aiming at a spare does
        // not replace the bowler's usual release.
        if (pinsDownBefore <= 0) {
            set->releasePosition = releaseX;
            set->releaseDirection = releaseAngle;
        }
    }
    screenSetupPending = 1;
    int32_t h = bowlerOnLane()->level - HUMAN_LEVEL;
    // The level less HUMAN_LEVEL is the human's number, so HUMAN_LEVEL + 2 uses entry 2; the mask
    // keeps it within 0 to 3.
    game.playStyle[h & 3] = game.currentPlayStyle;
    exitRequested = 0;
    loadLaunchValues = 1;
    parameterScreenLeave();
    const int32_t b = game.ballInPlay & 1;
    // parameterScreenLeave has just frozen and hidden both balls, so the one to be thrown must be
    // released and shown after that call and before the launch.
    if (ballBodies[b])
        iBodyUnfreeze(ballBodies[b]);
    if (gameMeshes.balls[b])
        iMeshShow(gameMeshes.balls[b]);
    game.gameState = STATE_THROW;
    parametricLaunch(RELEASE_BOARD_RIGHT, RELEASE_BOARD_LEFT);
}

} // namespace

// Places the marker at the release point and an edge line half the spread to either side. An angle
// of 4 with a spread of 3 puts the lines at 5.5 and 2.5.
void releaseConeDraw(float spread) {
    const AimSprites& s = aimSprites();
    const float lineX = releaseX + paramConeLineOffsetX;
    const float sx = paramConeLineScale.scaleX, sy = paramConeLineScale.scaleY;
    spritePlace(s.marker, releaseX, paramMarkerY, releaseAngle, 1.0f, 1.0f);
    spritePlace(s.aimArrow, lineX, paramMarkerY, releaseAngle + spread / 2.0f, sx, sy);
    spritePlace(s.releaseMark, lineX, paramMarkerY, releaseAngle - spread / 2.0f, sx, sy);
}

// Gives the ball in play its density, rotation, velocity and spin from the current launch values.
// The spread comes from the same speed and weight as in spreadNow, so it matches the cone on the
// screen.
void parametricLaunch(float boardRight, float boardLeft) {
    const int32_t b = game.ballInPlay & 1;
    const float weight = aimBallWeight(b);
    float spread = releaseSpreadOf(launchSpeed, weight);
    releaseLateralSpeed(boardRight, boardLeft, spread);
    guidedStart = guidedStartOfBoard(releaseX);
    ParametricSet* set = parametricSetOfBowler();
    const float side = set ? set->spinSide : 1.0f;
    if (Body* ball = ballBodies[b]) {
        // The factor is one fifteenth, so a weight of 15 gives a density of about 1.
        iBodySetDensity(ball, weight * 0.06666667f);
        if (visualPerformance > 3 && gameMeshes.ballCasters[b])
            iMeshShow(gameMeshes.ballCasters[b]);
        if (set)
            iBodySetRotation(ball, set->ballAngleX, set->ballAngleY, set->ballAngleZ, "xyz");
        // The side turns both axes together, and they carry opposite signs. With spinY 30, spinZ
        // 60 and side -1 the spin is 30 about y and -60 about z; disabled revs give no spin but
        // leave the slider values as they are.
        Vector3 spin = revsDisabled ? Vector3{0.0f, 0.0f, 0.0f} : Vector3{0.0f, -spinY * side, spinZ * side};
        ballRelease(ball, guidedStart, 0.0f, {launchLateralSpeed, 0.0f, launchSpeed}, spin);
    }
    throwHudTextWrite(throwHudText, sizeof throwHudText, launchSpeed, !revsDisabled, spinZ, spinY);
}

// Clears away the screen's balls and sprites before another state takes over. The change to
// STATE_RELEASE_DIRECTION skips it, because that state goes on drawing the same board and HUD.
void parameterScreenLeave(void) {
    for (int b = 0; b < 2; b++) {
        if (ballBodies[b])
            iBodyFreeze(ballBodies[b]);
        if (gameMeshes.balls[b])
            iMeshHide(gameMeshes.balls[b]);
    }
    const AimSprites& s = aimSprites();
    for (Sprite* tile : s.paramBoard)
        aimSpriteShow(tile, false);
    pinMarksHide();
    aimSpriteShow(s.marker, false);
    coneLinesShow(false);
    for (Sprite* bar : sliderBars)
        aimSpriteShow(bar, false);
    for (Sprite* arrow : spinArrowSprites)
        aimSpriteShow(arrow, false);
    aimSpriteShow(s.revsOff, false);
}

// Draws the arrows, balls and texts for both the parameter screen and the release direction state,
// from the current launch values.
void parameterHudDraw(void) {
    ParametricSet* set = parametricSetOfBowler();
    const float side = set ? set->spinSide : 1.0f;
    const AimSprites& s = aimSprites();
    for (Sprite* arrow : spinArrowSprites)
        aimSpriteShow(arrow, false);
    // With revs off, bars 1 and 2 go and no arrow is shown; bar 0 is not touched.
    if (revsDisabled) {
        aimSpriteShow(s.revsOff, true);
        aimSpriteShow(sliderBars[1], false);
        aimSpriteShow(sliderBars[2], false);
    } else {
        aimSpriteShow(s.revsOff, false);
        aimSpriteShow(sliderBars[1], true);
        aimSpriteShow(sliderBars[2], true);
        spinArrowsShow(side);
    }
    if (iKeyDown(KEY_R))
        aimBallsPreview(set, 1, side);
    else
        aimBallsGrip(set);
    aimCommonHud(set, aimBallWeight(0), aimBallWeight(1));
    char text[40];
    char name[sizeof bowlerOnLane()->name];
    trimTrailingBlanks(bowlerOnLane()->name, name);
    textLayout(paramTexts[paramNameText], name);
    // Turns metres per second into miles per hour, so a speed of 8 is printed as 17.9 MPH.
    snprintf(text, sizeof text, "%.1f MPH", (double)(launchSpeed * 3600.0f * 0.00062138814f));
    textLayout(paramTexts[paramSpeedText], text);
    // Spin is in degrees per second, and dividing by 6 gives turns per minute: 360 is one turn a
    // second, or 60 a minute.
    snprintf(text, sizeof text, "%.1f/MIN", (double)(spinZ / 6.0f));
    textLayout(paramTexts[paramRevsZText], text);
    snprintf(text, sizeof text, "%.1f/MIN", (double)(spinY / 6.0f));
    textLayout(paramTexts[paramRevsYText], text);
    textLayout(paramTexts[paramSpinSideText], side >= 0.0f ? "RIGHT" : "LEFT");
    if (game.difficulty > 4)
        textLayout(paramTexts[paramGuidedHintText], "ARROWS OR BUTTONS TO CHANGE BALL DIRECTION");
    if (!coneShown) {
        textLayout(paramTexts[paramHint1Text], "CLICK HERE TO");
        textLayout(paramTexts[paramHint2Text], "USE CURRENT");
        textLayout(paramTexts[paramHint3Text], "RELEASE DIRECTION");
    }
}

// One update of the parameter screen. Requests that leave are tested first and return at once,
// after parameterScreenLeave has cleared the sprites. Then come the edits to release point, speed,
// spin, ball and side, next the launch, and last the HUD, which shows the values just changed.
void screenParameters(void) {
    ParametricSet* set = parametricSetOfBowler();
    if (screenSetupPending)
        parameterSetup(set);
    const AimSprites& s = aimSprites();
    // The settings overlay shown while D was held goes on the first update without it.
    aimSpriteShow(s.tourDetail, false);
    if (iKeyDown(KEY_D)) {
        exitRequested = 0;
        settingsOverlayDraw();
        return;
    }
    if (iKeyDown(KEY_H))
        iSpriteWaitAnyKey(s.parameterHelp);
    if (tryThrow)
        textLayout(aimTexts[aimPracticeText], "PRACTICE THE LANE");
    if (iKeyPressed(KEY_P)) {
        scoreSheetRequested = 1;
        game.gameState = STATE_SCORE_SHEET;
        // The next visit has to rebuild the sprites that parameterScreenLeave hides;
        // loadLaunchValues is untouched, so the chosen values remain.
        screenSetupPending = 1;
        exitRequested = 0;
        parameterScreenLeave();
        return;
    }
    if (iKeyPressed(KEY_ESCAPE))
        engineRunning = 0;
    if (aimAbandonAsked()) {
        parameterScreenLeave();
        return;
    }
    mouseSpeedAdjust();
    if (iKeyPressed(KEY_SPACE) || clickedIn(paramSpots[paramDynamicSpot].rect)) {
        screenSetupPending = 1;
        game.gameState = STATE_AIM;
        game.currentPlayStyle = 1;
        exitRequested = 0;
        parameterScreenLeave();
        return;
    }
    const int32_t ball = game.ballInPlay & 1;
    if (iKeyPressed(KEY_B) || clickedIn(ballBox(ball))) {
        parameterScreenLeave();
        screenSetupPending = 1;
        game.setupReturnState = STATE_PARAMETERS;
        exitRequested = 0;
        game.selectedBall = game.ballInPlay;
        game.customisedBowler = bowlerOnLane()->level - HUMAN_LEVEL;
        ballSetupEnter();
        return;
    }
    aimGripKeys(set);
    if (iKeyPressed(KEY_V)) {
        // The view runs from 0 to 4 and then starts over, so 4 is followed by 0.
        game.aimView = (game.aimView + 1) % 5;
        aimViewCamera();
    }
    // While button 1 is held on the board the release point follows the pointer, and the cone is
    // redrawn with it.
    if (heldIn(1, paramSpots[paramReleaseBoardSpot].rect)) {
        coneShow();
        releaseX = cursorX;
        releaseConeDraw(spreadNow());
    }
    LayoutRect grab = paramSpots[paramMarkerGrabSpot].rect;
    // The grab area is laid out relative to the release point, so it has to be moved along with
    // the marker.
    grab.x += releaseX;
    if (heldIn(0, grab)) {
        coneShow();
        if (cursorSprite)
            iSpriteHide(cursorSprite);
        // The pointer goes to the middle of the view, where cursorX is about 0, so the direction
        // starts out straight and not with a jump.
        pointerTo(0.5f, 0.5f);
        game.gameState = STATE_RELEASE_DIRECTION;
    }
    // Holding the button on the lane accepts the present direction and so allows the launch.
    if (heldIn(0, paramSpots[paramLaneSpot].rect))
        coneShow();
    if (heldIn(0, paramSpots[paramSpeedSliderSpot].rect)) {
        launchSpeed = sliderValueTenths(gameSliders.parameterSpeed);
        sliderSetValue(gameSliders.parameterSpeed, launchSpeed);
        // The spread depends on the speed, so the cone has to change along with the slider.
        releaseConeDraw(spreadNow());
    }
    if (heldIn(0, paramSpots[paramRevsZSliderSpot].rect)) {
        // Moving either rev slider switches the revs back on, so the new value counts.
        revsDisabled = 0;
        spinZ = sliderValueTenths(gameSliders.parameterSpinZ);
        sliderSetValue(gameSliders.parameterSpinZ, spinZ);
    }
    if (heldIn(0, paramSpots[paramRevsYSliderSpot].rect)) {
        revsDisabled = 0;
        spinY = sliderValueTenths(gameSliders.parameterSpinY);
        sliderSetValue(gameSliders.parameterSpinY, spinY);
    }
    if (clickedIn(paramSpots[paramRevsOffSpot].rect))
        revsDisabled = !revsDisabled;
    for (int b = 0; b < 2; b++)
        if (clickedIn(ballBox(b))) {
            game.ballInPlay = b;
            // The other ball may have another weight, which changes the spread.
            releaseConeDraw(spreadNow());
        }
    // The side is kept in the bowler's set as a sign, so the change lasts beyond this screen;
    // without a set the side stays at 1.
    if (set && clickedIn(paramSpots[paramSpinSideSpot].rect))
        set->spinSide = -set->spinSide;
    if (coneShown && (iKeyPressed(KEY_RETURN) || clickedIn(paramSpots[paramLaunchSpot].rect))) {
        parametricLaunchFromScreen(set);
        return;
    }
    parameterHudDraw();
}

// Turns the release direction while button 0 is held. The angle is minus twice the pointer's x, so
// 3 to the right gives -6.
void screenReleaseDirection(void) {
    releaseAngle = cursorX * -2.0f;
    releaseConeDraw(spreadNow());
    if (!clickHeld(0)) {
        // Puts the pointer back at the marker's x, mapping -16 to 16 onto 0 to 1: a releaseX of 4
        // gives 0.625.
        pointerTo((releaseX + 16.0f) * 0.03125f, 0.89375f);
        if (cursorSprite)
            iSpriteShow(cursorSprite);
        game.gameState = STATE_PARAMETERS;
    }
    parameterHudDraw();
}
