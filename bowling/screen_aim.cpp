// State 110: the aim-and-launch screen of the dynamic (1) and arcade (2) styles. A right click in
// the bottom strip arms the gesture, the upward stroke sets speed, start and line, leaving the
// corridor releases, and a flick after the release adds spin.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bowling/ball_alley_media.h"
#include "bowling/aim_launch.h"
#include "bowling/ball_release.h"
#include "bowling/aim_screen_parts.h"
#include "bowling/click.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/hit_tests.h"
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

// Each call of screenAim is one update: it rebuilds the scene when screenSetupPending asks for it,
// takes the keys or the tutorial's recorded pointer, advances the gesture, and then draws the HUD
// or tries the launch. The gesture is a state machine kept in these flags between updates:
// gestureArmed rises, gestureWaiting falls at the start of the stroke, gestureAiming falls at the
// release, and spinWatch and then spinTracking follow the flick until launchRequested is set.
// gestureStep fills stroke and flick, and aimLaunch hands them to aimLaunchCompute and the result
// to ballRelease. aimScreenLeave resets the flags.
int32_t gestureArmed, gestureWaiting = 1, gestureAiming = 1, paceBarRunning, spinWatch, spinTracking,
                      launchRequested;

namespace {

// These values index AimSprites.board, so their order has to match the BOARDS name table in
// aimSprites.
enum { BOARD_2, BOARD_4, BOARD_1SM, BOARD_3SM, BOARD_1AR, BOARD_3AR, BOARD_1SH };

StrokeRecord stroke;
FlickRecord flick;
float spinStartY;
float spinStartTime;

// Gives a pointer so that the A key can flip the flag in place. Pins already down select the spare
// flag, a full rack the first-ball flag. Without a set it points at a static that is zeroed on
// every call, so callers need no null test and a flip made there is gone at the next call.
int32_t* presetRevsOf(ParametricSet* set) {
    static int32_t none;
    none = 0;
    if (!set)
        return &none;
    return pinsDownBefore > 0 ? &set->presetRevsSpare : &set->presetRevsFirstBall;
}

void sliderBarsShow(bool speed, bool revs) {
    aimSpriteShow(sliderBars[0], speed);
    aimSpriteShow(sliderBars[1], revs);
    aimSpriteShow(sliderBars[2], revs);
}

void boardShowForStyle(int32_t preset) {
    const AimSprites& s = aimSprites();
    for (Sprite* tile : s.board)
        aimSpriteShow(tile, false);
    aimSpriteShow(s.board[BOARD_2], true);
    aimSpriteShow(s.board[BOARD_4], true);
    if (game.currentPlayStyle == 1) {
        aimSpriteShow(s.board[preset ? BOARD_1SM : BOARD_1SH], true);
        aimSpriteShow(s.board[BOARD_3SM], true);
    } else {
        aimSpriteShow(s.board[BOARD_1AR], true);
        aimSpriteShow(s.board[BOARD_3AR], true);
    }
}

void aimSliderValues(void) {
    sliderSetValue(gameSliders.aimSpeed, launchSpeed);
    sliderSetValue(gameSliders.aimSpinZ, spinZ);
    sliderSetValue(gameSliders.aimSpinY, spinY);
}

// The launch values are loaded only when loadLaunchValues is set too. A set-up asked for by
// screenSetupPending alone, as the P and B keys do, keeps the speed, spin and ball the player had
// chosen.
void aimSetup(ParametricSet* set) {
    if (loadLaunchValues) {
        game.ballInPlay = 0;
        loadLaunchValues = 0;
        // Has to be known before presetRevsOf is called below, because that call and the choice
        // between first-ball and spare values both depend on it.
        pinsDownBefore = pinsDownCount();
        if (set && pinsDownBefore == 0) {
            releaseX = set->releasePosition;
            releaseAngle = set->releaseDirection;
            launchSpeed = set->firstBallSpeed;
            spinZ = set->firstBallSpinZ;
            spinY = set->firstBallSpinY;
        } else if (set) {
            releaseX = RELEASE_BOARD_CENTRE;
            releaseAngle = 0.0f;
            launchSpeed = set->spareSpeed;
            spinZ = set->spareSpinZ;
            spinY = set->spareSpinY;
        }
    }
    newGame = 0;
    int32_t preset = *presetRevsOf(set);
    bowlerSkinsEnsure();
    aimSceneSetup(set);
    boardShowForStyle(preset);
    if (game.currentPlayStyle == 1) {
        aimSliderValues();
        sliderBarsShow(true, preset != 0);
    } else {
        sliderBarsShow(false, false);
    }
    scoreSheetRequested = 0;
    game.aimView = 0;
    screenSetupPending = 0;
    paceBarRunning = 0;
}

void boardAndMarksHide(void) {
    const AimSprites& s = aimSprites();
    for (Sprite* tile : s.board)
        aimSpriteShow(tile, false);
    pinMarksHide();
    sliderBarsShow(false, false);
}

// The slider under a held button, for the dynamic style.
void aimSliderDrag(int32_t preset) {
    const float point[2] = {cursorX, cursorY};
    if (heldIn(0, aimSpots[aimSpeedSliderSpot].rect)) {
        // Cuts the value to tenths, towards zero: 7.86 becomes 78.6, then 78, then 7.8. Writing it
        // back makes the slider sit on the value that is used. The pointer has to stay inside the
        // bar's rectangle, or the drag stops.
        launchSpeed = truncf(sliderValueAt(gameSliders.aimSpeed, point) * 10.0f) * 0.1f;
        sliderSetValue(gameSliders.aimSpeed, launchSpeed);
    }
    if (!preset)
        return;
    if (heldIn(0, aimSpots[aimRevsZSliderSpot].rect)) {
        spinZ = truncf(sliderValueAt(gameSliders.aimSpinZ, point) * 10.0f) * 0.1f;
        sliderSetValue(gameSliders.aimSpinZ, spinZ);
    }
    if (heldIn(0, aimSpots[aimRevsYSliderSpot].rect)) {
        spinY = truncf(sliderValueAt(gameSliders.aimSpinY, point) * 10.0f) * 0.1f;
        sliderSetValue(gameSliders.aimSpinY, spinY);
    }
}

// The keys and buttons; returns 1 when the update ends here.
int32_t aimKeys(ParametricSet* set, int32_t h) {
    const AimSprites& s = aimSprites();
    aimSpriteShow(s.tourDetail, false);
    if (tryThrow)
        textLayout(aimTexts[aimPracticeText], "PRACTICE THE LANE");
    if (iKeyDown(KEY_D)) {
        // The settings overlay stands in for this update.
        exitRequested = 0;
        settingsOverlayDraw();
        return 1;
    }
    const int32_t style = game.currentPlayStyle;
    if (iKeyDown(KEY_H) && !gestureArmed)
        iSpriteWaitAnyKey(style == 1 ? s.dynamicHelp : s.arcadeHelp);
    if (iKeyPressed(KEY_ESCAPE))
        engineRunning = 0;
    if (aimAbandonAsked()) {
        boardAndMarksHide();
        aimScreenLeave();
        return 1;
    }
    mouseSpeedAdjust();
    // Past this point a gesture in progress blocks the keys, so style, ball, grip and sliders
    // cannot change between arming and launch.
    if (gestureArmed)
        return 0;
    if (iKeyPressed(KEY_P)) {
        scoreSheetRequested = 1;
        game.gameState = STATE_SCORE_SHEET;
        exitRequested = 0;
        aimScreenLeave();
        return 1;
    }
    if (iKeyPressed(KEY_SPACE) || clickedIn(aimSpots[aimStyleSpot].rect)) {
        if (style == 1) {
            game.currentPlayStyle = 2;
            sliderBarsShow(false, false);
            aimSpriteShow(s.board[BOARD_1SM], false);
            aimSpriteShow(s.board[BOARD_3SM], false);
            aimSpriteShow(s.board[BOARD_1SH], false);
            aimSpriteShow(s.board[BOARD_1AR], true);
            aimSpriteShow(s.board[BOARD_3AR], true);
        } else {
            aimScreenLeave();
            game.currentPlayStyle = 3;
            game.gameState = STATE_PARAMETERS;
            exitRequested = 0;
            return 1;
        }
    }
    int32_t* preset = presetRevsOf(set);
    // Reads game.currentPlayStyle again instead of the local style, because the step above may
    // just have changed it to arcade.
    if (game.currentPlayStyle == 1 && (iKeyPressed(KEY_A) || clickedIn(aimSpots[aimPresetRevsSpot].rect))) {
        *preset = !*preset;
        sliderBarsShow(true, *preset != 0);
        aimSpriteShow(s.board[BOARD_1SM], *preset != 0);
        aimSpriteShow(s.board[BOARD_1SH], *preset == 0);
    }
    const int32_t ball = game.ballInPlay & 1;
    // The box of the ball already in play opens the set-up. It is tested before the loop further
    // down, where a click on the other box only puts that ball in play.
    if (iKeyPressed(KEY_B) || clickedIn(ballBox(ball))) {
        screenSetupPending = 1;
        game.setupReturnState = STATE_AIM;
        exitRequested = 0;
        // ballSetupEnter loads the skins and slider values of the chosen human and ball, so both
        // have to be stored before the call.
        game.selectedBall = game.ballInPlay;
        game.customisedBowler = h;
        boardAndMarksHide();
        ballSetupEnter();
        return 1;
    }
    // The grip keys come first so that the new angles are applied in the same update. Holding R in
    // the dynamic style shows the spin instead.
    aimGripKeys(set);
    aimBallsPreview(set, iKeyDown(KEY_R) && game.currentPlayStyle == 1, 1.0f);
    if (iKeyPressed(KEY_V)) {
        game.aimView = (game.aimView + 1) % 5;
        aimViewCamera();
    }
    for (int b = 0; b < 2; b++)
        if (clickedIn(ballBox(b)))
            game.ballInPlay = b;
    if (game.currentPlayStyle == 1)
        aimSliderDrag(*preset);
    return 0;
}

// Turns and stretches the arrow from the stroke's start towards the pointer. From (0, 0) to (3, 4)
// the length is 5, the sine is (0 - 3) / 5 = -0.6, the turn about -36.9 degrees and the length
// scale 50. The sprite itself is anchored at aimArmingTop, not at startY.
void arrowPoint(float toX, float toY) {
    const AimSprites& s = aimSprites();
    float length = hypotf(toX - stroke.startX, toY - stroke.startY);
    // A pointer still on the start point has no direction: the arrow stands upright.
    float turn = length > 0.0f ? asinf((stroke.startX - toX) / length) * 57.29579f : 0.0f;
    spritePlace(s.aimArrow, stroke.startX, aimArmingTop, turn, 0.5f, 10.0f * length);
}

void gestureStep(ParametricSet* set, int32_t h, float vref, float k, float m) {
    const AimSprites& s = aimSprites();
    const float x = cursorX, y = cursorY;
    const bool tutorial = game.tutorialSet > 0;
    if (gestureWaiting && !gestureArmed && y < aimArmingTop && clickPressed(1)) {
        gestureArmed = 1;
        game.playStyle[h & 3] = game.currentPlayStyle;
        // The slider values go into the set now, because aimLaunch later replaces spinZ and spinY
        // with those of the launched ball.
        if (game.currentPlayStyle == 1 && !tutorial && set)
            aimLaunchKeep(set, pinsDownBefore != 0);
    }
    if (gestureArmed && gestureWaiting && aimCorridorLeft < x && x < aimCorridorRight && y > aimArmingTop) {
        stroke.startX = x;
        stroke.startY = y;
        stroke.startTime = gameTime;
        gestureWaiting = 0;
        paceBarRunning = 1;
        aimSpriteShow(s.aimArrow, true);
    }
    if (paceBarRunning) {
        float scale = paceBarScale(gameTime - stroke.startTime, vref, k, m);
        spritePlace(s.paceBar, stroke.startX, aimPaceBarY, 0.0f, scale, scale);
        aimSpriteShow(s.paceBar, true);
    }
    // There is no lower limit: the pointer may drop back down without releasing, and only a side
    // line or the top ends the stroke.
    const bool inCorridor = aimCorridorLeft <= x && x <= aimCorridorRight && y <= aimCorridorTop;
    if (gestureArmed && !gestureWaiting && gestureAiming) {
        if (inCorridor) {
            arrowPoint(x, y);
        } else {
            aimSpriteShow(s.paceBar, false);
            spritePlace(s.releaseMark, x + aimReleaseMarkOffsetX, aimReleaseMarkY, 0.0f,
                        aimReleaseMarkScale.scaleX, aimReleaseMarkScale.scaleY);
            aimSpriteShow(s.releaseMark, true);
            stroke.releaseX = x;
            stroke.releaseY = y;
            stroke.releaseTime = gameTime;
            gestureAiming = 0;
            paceBarRunning = 0;
            spinWatch = 1;
            spinStartTime = gameTime;
            // Emptied here so that nothing of the last ball's flick reaches a launch that has none
            // of its own.
            flick = FlickRecord{};
            arrowPoint(x, y);
            return;
        }
    }
    // A released ball goes on whichever comes first: a left click, 1.5 seconds after the release,
    // or a finished flick. The tutorial leaves out the click.
    if (gestureArmed && !gestureAiming) {
        if (!tutorial && clickPressed(0))
            launchRequested = 1;
        if (gameTime > stroke.releaseTime + 1.5f)
            launchRequested = 1;
        // Moving more than 1.0 sideways or down begins the flick. Moving further up does not, so
        // the tail of the stroke is not taken for spin. The flick is measured from the present
        // position, not from the release point.
        if (spinWatch && (fabsf(x - stroke.releaseX) > 1.0f || y < stroke.releaseY - 1.0f)) {
            flick.startX = x;
            spinStartY = y;
            flick.startTime = spinStartTime = gameTime;
            spinWatch = 0;
            spinTracking = 1;
        }
        if (spinTracking) {
            FlickParts parts = flickPartsAt(flick.startX, spinStartY, x, y);
            if (parts.d > FLICK_LENGTH) {
                flick.ended = 1;
                flick.parts = parts;
                flick.endX = x;
                flick.endTime = gameTime;
                spinTracking = 0;
                launchRequested = 1;
            }
        }
    }
}

// Returns 1 when the ball was launched or counted as too slow.
int32_t aimLaunch(ParametricSet* set, int32_t h, float k, float m) {
    const AimSprites& s = aimSprites();
    aimSpriteShow(s.aimArrow, false);
    aimSpriteShow(s.releaseMark, false);
    aimSpriteShow(s.marker, false);
    sliderBarsShow(false, false);
    AimLaunchInput in{};
    in.style = game.currentPlayStyle;
    in.presetRevs = *presetRevsOf(set);
    in.sliderSpeed = launchSpeed;
    in.sliderSpinZ = spinZ;
    in.sliderSpinY = spinY;
    in.k = k;
    in.m = m;
    in.stroke = stroke;
    in.flick = flick;
    AimLaunch out = aimLaunchCompute(&in);
    launchLateralSpeed = out.lateralSpeed;
    guidedStart = out.guidedStart;
    if (in.style == 2) {
        guidedTarget = out.guidedTarget;
        guidedScale = out.guidedScale;
        arcadeHook = out.arcadeHook;
    }
    const int32_t b = game.ballInPlay & 1;
    // A fast enough ball goes to the throw. A slow one shows the notice until 3 seconds after the
    // release, and then the game moves on without a throw. During the notice launchRequested stays
    // set, so aimLaunch runs again on every update.
    if (out.speed >= AIM_SLOWEST) {
        Body* ball = ballBodies[b];
        if (ball) {
            // The factor is 1/15: a 15 pound ball gets density 1.0 and a 6 pound ball 0.4.
            iBodySetDensity(ball, aimBallWeight(b) * 0.06666667f);
            if (visualPerformance > 3 && gameMeshes.ballCasters[b])
                iMeshShow(gameMeshes.ballCasters[b]);
            if (set)
                iBodySetRotation(ball, set->ballAngleX, set->ballAngleY, set->ballAngleZ, "xyz");
            ballRelease(ball, guidedStart, 0.1f, {launchLateralSpeed, 0.0f, out.speed},
                        {0.0f, out.wy, out.wz});
        }
        game.gameState = STATE_THROW;
    } else if (gameTime < stroke.releaseTime + 3.0f) {
        textLayout(aimTexts[aimTooSlowText], "LAUNCH TOO SLOW");
        aimHudDraw();
        return 0;
    } else {
        game.gameState = STATE_AFTER_BALL;
    }
    aimScreenLeave();
    loadLaunchValues = 1;
    throwHudTextWrite(throwHudText, sizeof throwHudText, out.speed, in.style == 1, out.wz, out.wy);
    if (in.style == 1) {
        spinZ = out.wz;
        spinY = out.wy;
    }
    (void)h;
    return 1;
}

} // namespace

// Puts away the ball that is not in play and leaves the other one alone, since a launch may just
// have set it rolling. Raising screenSetupPending makes the next visit build the scene anew.
void aimScreenLeave(void) {
    const int32_t other = (game.ballInPlay & 1) ^ 1;
    if (ballBodies[other])
        iBodyFreeze(ballBodies[other]);
    if (gameMeshes.balls[other])
        iMeshHide(gameMeshes.balls[other]);
    boardAndMarksHide();
    gestureArmed = spinWatch = launchRequested = spinTracking = 0;
    gestureWaiting = gestureAiming = 1;
    screenSetupPending = 1;
    spinStartTime = 0.0f;
    paceBarRunning = 0;
    const AimSprites& s = aimSprites();
    aimSpriteShow(s.paceBar, false);
    aimSpriteShow(s.aimArrow, false);
    aimSpriteShow(s.releaseMark, false);
}

void aimHudDraw(void) {
    ParametricSet* set = parametricSetOfBowler();
    aimCommonHud(set, aimBallWeight(0), aimBallWeight(1));
    char text[40];
    if (game.currentPlayStyle == 1) {
        // Metres per second become miles per hour: a launchSpeed of 7.0 gives 15.7 MPH. The spins
        // go from degrees per second to turns per minute, so 360 shows as 60.0.
        snprintf(text, sizeof text, "%2.1f MPH", (double)(launchSpeed * 3600.0f * 0.00062138814f));
        textLayout(aimTexts[aimSpeedText], text);
        if (*presetRevsOf(set)) {
            snprintf(text, sizeof text, "%2.1f/MIN", (double)(spinZ / 6.0f));
            textLayout(aimTexts[aimRevsZText], text);
            snprintf(text, sizeof text, "%2.1f/MIN", (double)(spinY / 6.0f));
            textLayout(aimTexts[aimRevsYText], text);
        } else {
            textLayout(aimTexts[aimRevsZText], "DYNAMIC");
            textLayout(aimTexts[aimRevsYText], "DYNAMIC");
        }
    }
    textLayout(aimTexts[aimStyleText], game.currentPlayStyle == 1 ? "DYNAMIC" : "ARCADE");
    char name[sizeof bowlerOnLane()->name];
    trimTrailingBlanks(bowlerOnLane()->name, name);
    textLayout(aimTexts[aimNameText], name);
    if (game.difficulty >= 5)
        textLayout(aimTexts[aimGuidedHintText], "USE ARROWS OR BUTTONS TO CHANGE BALL DIRECTION");
}

void screenAim(void) {
    PlayerRecord* bowler = bowlerOnLane();
    const int32_t h = bowler->level - HUMAN_LEVEL;
    ParametricSet* set = parametricSetOfBowler();
    const float k = skillFactor(game.difficulty);
    const float m = ballFactor(aimBallWeight(game.ballInPlay & 1));
    if (screenSetupPending)
        aimSetup(set);
    // Taken after aimSetup, which may have just loaded launchSpeed. The pace bar follows the
    // slider's speed in the dynamic style and a fixed 7.0 in arcade.
    const float vref = game.currentPlayStyle == 1 ? launchSpeed : 7.0f;
    if (game.tutorialSet <= 0 && aimKeys(set, h))
        return;
    if (game.tutorialSet > 0) {
        // The tutorial's recorded pointer drives the gesture; its end leaves the screen at once.
        float recorded[2];
        tutorialPlay(recorded);
        if (game.gameState != STATE_AIM)
            return;
        cursorX = recorded[0];
        cursorY = recorded[1];
    }
    gestureStep(set, h, vref, k, m);
    if (!launchRequested) {
        aimHudDraw();
        return;
    }
    aimLaunch(set, h, k, m);
}
