// The aim screens' shared set-up, views, HUD lines and keys.
#include "bowling/aim_screen_parts.h"

#include <cstdio>

#include "bowling/aim_launch.h"
#include "bowling/click.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/hit_tests.h"
#include "bowling/parametric.h"
#include "bowling/scoring.h"
#include "bowling/settings_sets.h"
#include "bowling/text_helpers.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "physics/physics.h"

namespace {

// Sets up and refreshes what the aim screens have in common, working on the globals for balls,
// pins, camera and cursor. aimSceneSetup builds the start of a visit, and aimCommonHud then puts
// the balls in their places for the current view each time the HUD is drawn. The views hang
// together through viewIndex: camera, ball positions and name come from parallel tables read with
// the same index. Spin and grip come from the launch values and the ParametricSet, which
// aimLaunchKeep and aimGripKeys write to.
AimSprites sprites;

const char* const VIEW_NAMES[5] = {"FRONT VIEW", "TOP VIEW", "BACK VIEW", "RIGHT VIEW", "LEFT VIEW"};
const Vector3 VIEW_POSITIONS[5] = {
    {0.0f, 0.0f, -7.8f}, {0.0f, 7.8f, 0.0f}, {0.0f, 0.0f, 7.8f}, {7.8f, 0.0f, 0.0f}, {-7.8f, 0.0f, 0.0f}};
const float VIEW_ROTATIONS[5][3] = {{0, 0, 0}, {90, 0, 0}, {0, 180, 0}, {0, -90, 0}, {0, 90, 0}};
// Places the two balls at the same spot of the picture in every view, 0.69 to the right of the
// centre and 0.11 or 0.5 below it. In the top view, for example, down on the screen is -z, so the
// offsets move from y to z.
const Vector3 VIEW_BALLS[5][2] = {{{0.69f, -0.11f, 0.0f}, {0.69f, -0.5f, 0.0f}},
                                  {{0.69f, 0.0f, -0.11f}, {0.69f, 0.0f, -0.5f}},
                                  {{-0.69f, -0.11f, 0.0f}, {-0.69f, -0.5f, 0.0f}},
                                  {{0.0f, -0.11f, 0.69f}, {0.0f, -0.5f, 0.69f}},
                                  {{0.0f, -0.11f, -0.69f}, {0.0f, -0.5f, -0.69f}}};

// An aimView outside 0 to 4 falls back to the front view, so the tables are not read out of range.
int32_t viewIndex() {
    int32_t v = game.aimView;
    return v >= 0 && v < 5 ? v : 0;
}

} // namespace

// Looks every name up again on each call and refills the one shared record, to which all returned
// references point. The ten pin marks are entries 0 to 9 under one name, and the arrow and the
// release mark are entries 0 and 1 under another.
const AimSprites& aimSprites(void) {
    static const char* const BOARDS[7] = {"LaunchBrd2.lha",   "LaunchBrd4.lha",   "LaunchBrd1Sm.lha",
                                          "LaunchBrd3Sm.lha", "LaunchBrd1Ar.lha", "LaunchBrd3Ar.lha",
                                          "LaunchBrd1Sh.lha"};
    AimSprites& s = sprites;
    for (int k = 0; k < 7; k++)
        s.board[k] = gameSpriteNamed(BOARDS[k], 0);
    const char* params[4] = {"ParamLnc1.lha", "ParamLnc2.lha", "ParamLnc3.lha", "ParamLnc4.lha"};
    for (int k = 0; k < 4; k++)
        s.paramBoard[k] = gameSpriteNamed(params[k], 0);
    for (int k = 0; k < 10; k++)
        s.pinMarks[k] = gameSpriteNamed("SprPin.lha", k);
    s.aimArrow = gameSpriteNamed("Slide.lha", 0);
    s.releaseMark = gameSpriteNamed("Slide.lha", 1);
    s.paceBar = gameSpriteNamed("SpeedDrive.lha", 0);
    s.marker = gameSpriteNamed("AprcArrow.lha", 0);
    s.revsOff = gameSpriteNamed("RevsDisLgt.lha", 0);
    s.dynamicHelp = gameSpriteNamed("DynamicInstr.lha", 0);
    s.arcadeHelp = gameSpriteNamed("ArcadeInstr.lha", 0);
    s.parameterHelp = gameSpriteNamed("ParamInstr.lha", 0);
    s.tourDetail = gameSpriteNamed("TourDetail.lha", 0);
    return s;
}

int32_t shiftHeld(void) {
    return iKeyDown(KEY_LSHIFT) || iKeyDown(KEY_RSHIFT) ? 1 : 0;
}

const LayoutRect& ballBox(int32_t ball) {
    return aimSpots[ball == 1 ? aimBallBox1Spot : aimBallBox0Spot].rect;
}

int32_t clickedIn(const LayoutRect& rect) {
    return pointInLayoutRect(rect, cursorX, cursorY) && clickPressed(0) ? 1 : 0;
}

int32_t heldIn(int32_t button, const LayoutRect& rect) {
    return pointInLayoutRect(rect, cursorX, cursorY) && clickHeld(button) ? 1 : 0;
}

void aimViewCamera(void) {
    if (!gameCamera)
        return;
    int32_t v = viewIndex();
    Vector3 at = VIEW_POSITIONS[v];
    iCameraSetPosition(gameCamera, nullptr, &at);
    char axes[] = "xyz";
    iCameraSetRotation(gameCamera, VIEW_ROTATIONS[v][0], VIEW_ROTATIONS[v][1], VIEW_ROTATIONS[v][2], axes);
}

void aimLightsSetup(void) {
    Vector3 direction = {0.1f, -1.0f, 0.2f};
    ColourValue grey = {0.47f, 0.47f, 0.47f, 0.15f};
    iLightSetDirectional(&direction, &grey);
    const Vector3 places[3] = {{-2.0f, -1.0f, 4.0f}, {-1.0f, 2.0f, -4.5f}, {2.0f, -1.35f, -4.0f}};
    const float ranges[3] = {0.11f, 0.15f, 0.09f};
    for (int k = 0; k < 3; k++) {
        iLightSetPosition(k, &places[k]);
        ColourValue colour = {0.32f, 0.32f, 0.32f, ranges[k]};
        iLightSetColor(k, &colour);
    }
}

// Stores speed and spin where the aim screen's set-up loads them from, separately for first ball
// and spare. Release position and direction are left alone.
void aimLaunchKeep(ParametricSet* set, bool spare) {
    if (spare) {
        set->spareSpeed = launchSpeed;
        set->spareSpinZ = spinZ;
        set->spareSpinY = spinY;
    } else {
        set->firstBallSpeed = launchSpeed;
        set->firstBallSpinZ = spinZ;
        set->firstBallSpinY = spinY;
    }
}

void aimSpriteShow(Sprite* sprite, bool shown) {
    if (!sprite)
        return;
    if (shown)
        iSpriteShow(sprite);
    else
        iSpriteHide(sprite);
}

void aimSceneSetup(const ParametricSet* set) {
    if (visualPerformance > 1)
        aimLightsSetup();
    if (gameCamera) {
        Vector3 at = {0.0f, 0.0f, -7.8f};
        iCameraSetPosition(gameCamera, nullptr, &at);
        Vector3 look = {0.0f, 0.0f, 100.0f};
        iCameraLookAt(gameCamera, &look);
        iCameraSetFov(gameCamera, 10.0f);
    }
    for (int b = 0; b < 2; b++) {
        Body* ball = ballBodies[b];
        if (!ball)
            continue;
        // The ball not in play was frozen and hidden when the aim screen was last left, so both
        // are woken here, and any movement left from the last throw is stopped.
        iBodyUnfreeze(ball);
        if (gameMeshes.balls[b])
            iMeshShow(gameMeshes.balls[b]);
        if (set)
            iBodySetRotation(ball, set->ballAngleX, set->ballAngleY, set->ballAngleZ, "xyz");
        Vector3 zero = {0.0f, 0.0f, 0.0f};
        iBodySetVelocity(ball, &zero);
        iBodySetAngularVelocity(ball, &zero);
    }
    const AimSprites& s = aimSprites();
    for (int i = 0; i < PIN_COUNT; i++) {
        spritePlace(s.pinMarks[i], pinSpotX[i] * pinDiagramScale + pinDiagramCentre.x,
                    pinSpotDepth[i] * pinDiagramScale + pinDiagramCentre.y, 0.0f, 1.0f, 1.0f);
        if (!s.pinMarks[i])
            continue;
        if (pinsDown[i])
            iSpriteHide(s.pinMarks[i]);
        else
            iSpriteShow(s.pinMarks[i]);
    }
    if (cursorSprite)
        iSpriteShow(cursorSprite);
}

void pinMarksHide(void) {
    for (Sprite* mark : aimSprites().pinMarks)
        if (mark)
            iSpriteHide(mark);
}

void aimBallsPreview(const ParametricSet* set, int32_t preview, float side) {
    if (!preview) {
        aimBallsGrip(set);
        return;
    }
    // Scales the spin so that the larger part turns at 300 and the ratio is kept. With spinZ 600
    // and spinY 300 the result is (0, -150, 300) for a side of 1, and a side of -1 reverses both.
    // Near zero the division would fail, so a slow fixed turn is used.
    float s = spinZ > spinY ? spinZ : spinY;
    Vector3 w = s > 0.0001f ? Vector3{0.0f, -spinY * 300.0f / s * side, spinZ * 300.0f / s * side}
                            : Vector3{0.0f, -1.0f, 1.0f};
    for (Body* ball : ballBodies)
        if (ball)
            iBodySetAngularVelocity(ball, &w);
}

// Gives both balls the same grip angles. It has to run on updates without a preview, or the spin
// of the last preview would go on.
void aimBallsGrip(const ParametricSet* set) {
    Vector3 zero = {0.0f, 0.0f, 0.0f};
    for (Body* ball : ballBodies) {
        if (!ball)
            continue;
        iBodySetAngularVelocity(ball, &zero);
        if (set)
            iBodySetRotation(ball, set->ballAngleX, set->ballAngleY, set->ballAngleZ, "xyz");
    }
}

void aimGripKeys(ParametricSet* set) {
    if (!set)
        return;
    // The keys act while held, a step of 1.0 per update, and the angles are not wrapped at 360.
    float step = shiftHeld() ? -1.0f : 1.0f;
    if (iKeyDown(KEY_X))
        set->ballAngleX += step;
    if (iKeyDown(KEY_Y))
        set->ballAngleY += step;
    if (iKeyDown(KEY_Z))
        set->ballAngleZ += step;
}

float aimBallWeight(int32_t ball) {
    int32_t h = bowlerOnLane()->level - HUMAN_LEVEL;
    // Bowlers without a ball set of their own get fixed weights, 15 and 6 pounds.
    if (h < 0 || h > 3)
        return ball == 1 ? 6.0f : 15.0f;
    return ballSets[h].weight[ball & 1];
}

int32_t pinsDownCount(void) {
    int32_t n = 0;
    for (int32_t down : pinsDown)
        n += down ? 1 : 0;
    return n;
}

void aimCommonHud(const ParametricSet* set, float weight0, float weight1) {
    int32_t v = viewIndex();
    // The positions are written again on every call, which holds the spinning bodies in place and
    // moves them when the view changes.
    for (int b = 0; b < 2; b++)
        if (ballBodies[b]) {
            Vector3 at = VIEW_BALLS[v][b];
            iBodySetPosition(ballBodies[b], &at);
        }
    textLayout(aimTexts[aimBall1Text], "BALL 1");
    textLayout(aimTexts[aimBall2Text], "BALL 2");
    textLayout(aimTexts[aimView0Text], VIEW_NAMES[v]);
    textLayout(aimTexts[aimView1Text], VIEW_NAMES[v]);
    // The weight lines give way while a grip key is held, and only the ball in play gets them. A
    // 15 pound ball reads 15.0 POUNDS and 6.8 KG.
    if (!iKeyDown(KEY_X) && !iKeyDown(KEY_Y) && !iKeyDown(KEY_Z)) {
        char text[32];
        bool second = game.ballInPlay == 1;
        float weight = second ? weight1 : weight0;
        snprintf(text, sizeof text, "%2.1f POUNDS", (double)weight);
        textLayout(aimTexts[second ? aimPounds1Text : aimPounds0Text], text);
        snprintf(text, sizeof text, "%2.1f KG", (double)(weight * 0.453f));
        textLayout(aimTexts[second ? aimKilograms1Text : aimKilograms0Text], text);
    }
    char frame[32];
    snprintf(frame, sizeof frame, "FRAME %.2i/%.1i", (int)(frameIndex + 1), (int)(ballInFrame + 1));
    textLayout(aimTexts[aimFrameText], frame);
    (void)set;
}

void mouseSpeedAdjust(void) {
    if (!shiftHeld())
        return;
    if (iKeyDown(KEY_W))
        game.mouseSpeed += 1;
    if (iKeyDown(KEY_E))
        game.mouseSpeed -= 1;
    // Held keys change the speed by 1 per update and the clamp keeps it from 10 to 3000. Shift
    // alone is enough to apply and show the value.
    game.mouseSpeed = game.mouseSpeed < 10 ? 10 : game.mouseSpeed > 3000 ? 3000 : game.mouseSpeed;
    iMouseSetSensitivity(game.mouseSpeed);
    char text[16];
    snprintf(text, sizeof text, "%i", (int)mouseSpeedPercent(game.mouseSpeed));
    textLayout(aimTexts[aimMouseSpeedText], text);
}

int32_t aimAbandonAsked(void) {
    // The question is asked only after Q was pressed, because || stops at the first true test.
    if (!iKeyPressed(KEY_Q) || !askYesNo(abandonSprite))
        return 0;
    loadLaunchValues = 1;
    // Read before gameAbandon, so that the circuit case can put the state back whatever that call
    // leaves in it.
    const int32_t state = game.gameState;
    gameAbandon();
    // A circuit game starts over on the same screen.
    if (game.gameMode == MODE_CIRCUIT)
        game.gameState = state;
    if (game.gameMode == MODE_SINGLE_GAME || game.gameMode == MODE_PRACTICE)
        settingsSave("Base");
    return 1;
}
