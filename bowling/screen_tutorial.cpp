// State 200 and the tutorial's playback: each example sets its play style, speed and revs, reads
// its recording and runs the real aim screen on the recorded pointer.
#include "bowling/aim_screen_parts.h"
#include "bowling/click.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/menus.h"
#include "bowling/parametric.h"
#include "bowling/scoring.h"
#include "bowling/screens.h"
#include "bowling/settings_sets.h"
#include "bowling/tutorial_recording.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "platform/base/constants_dinput.h"

#include <cstdio>

// Plays recorded examples by handing a stored pointer to the aim screen. screenTutorial moves to
// the next example, applies its presets, reads its recording and switches to aiming; tutorialPlay
// then gives out one recorded position per update. tutorialFrame picks the entry and also paces
// the playback against tutorialStartTime. Ending and skipping both go to the main menu through
// tutorialLeave, but only ending reloads the base settings and clears tutorialSet.
float tutorialStartTime, tutorialBlinkTime;

namespace {

TutorialEntry tutorialRecording[TUTORIAL_TABLE_SIZE];
// The example's recording was missing: it is skipped as K would skip it.
int32_t recordingMissing;

// Metres per mile times hours per second: 10.1 mph becomes about 4.51 m/s.
constexpr float MPH_TO_MS = 1609.3f * 0.00027777778f;
// One turn a minute is 360 / 60 degrees a second, so 501.4 rpm becomes 3008.4.
constexpr float RPM_TO_DEGREES = 6.0f;

// The presets of the examples 1 to 13 for the first human.
struct ExamplePreset {
    int32_t style;
    float mph;
    // Zero is a real value here and sets that spin to 0; only a negative one keeps the spin
    // already in the set.
    float spinZRpm, spinYRpm; // below 0: unchanged
    int32_t presetRevs;       // below 0: unchanged
};
// Entry 0 is a filler, which lets the example number serve as the index.
const ExamplePreset PRESETS[14] = {
    {0, 0, 0, 0, 0},
    {2, 10.1f, -1, -1, -1},
    {2, 10.1f, -1, -1, -1},
    {2, 10.1f, -1, -1, -1},
    {1, 10.1f, 501.4f, 0.0f, 1},
    {1, 18.1f, 501.4f, 0.0f, 0},
    {1, 18.1f, 501.4f, 0.0f, 0},
    {1, 18.1f, 501.4f, 0.0f, 0},
    {1, 18.1f, 501.4f, 0.0f, 0},
    {1, 18.1f, 501.4f, 0.0f, 0},
    {1, 18.1f, 501.4f, 0.0f, 1},
    {1, 18.1f, 0.0f, 501.4f, 1},
    {1, 18.1f, 501.4f, 501.4f, 1},
    {1, 18.1f, 501.4f, 501.4f, 1},
};

const char* const TITLES[14] = {"",
                                "STRAIGHTER RELEASE",
                                "HOOK RELEASE",
                                "LEFT HAND HOOK RELEASE",
                                "STRAIGHTER RELEASE",
                                "LOW REV FULL-ROLLER RELEASE",
                                "HIGH REV FULL-ROLLER RELEASE",
                                "SPINNER RELEASE",
                                "SEMI-ROLLER RELEASE",
                                "LEFT HAND SEMI-ROLLER RELEASE",
                                "PRESET REV FULL-ROLLER RELEASE",
                                "PRESET REV SPINNER RELEASE",
                                "PRESET REV SEMI-ROLLER RELEASE",
                                "PRESET REV LEFT HAND SEMI-ROLLER RELEASE"};

void presetsApply(int32_t example) {
    if (example < 1 || example > 13)
        return;
    const ExamplePreset& p = PRESETS[example];
    ParametricSet& set = parametricSets[0];
    game.currentPlayStyle = p.style;
    game.playStyle[0] = p.style;
    // Speed has no "unchanged" value, so it is written for each example from 1 to 13.
    set.firstBallSpeed = p.mph * MPH_TO_MS;
    if (p.spinZRpm >= 0.0f)
        set.firstBallSpinZ = p.spinZRpm * RPM_TO_DEGREES;
    if (p.spinYRpm >= 0.0f)
        set.firstBallSpinY = p.spinYRpm * RPM_TO_DEGREES;
    if (p.presetRevs >= 0)
        set.presetRevsFirstBall = p.presetRevs;
}

void tutorialLeave(float out[2]) {
    exitRequested = 0;
    screenSetupPending = newGame = loadLaunchValues = 1;
    game.gameState = STATE_MAIN_MENU;
    resetScores();
    aimScreenLeave();
    // Ended during its aim, the example's ball would stay on the menu.
    hideBallAndPins();
    iSpriteHide(tutorialCursorSprite);
    iSpriteHide(aimSprites().marker);
    iSpriteShow(cursorSprite);
    // tutorialPlay holds the real pointer in a corner, so it is put back in the middle before the
    // normal cursor is used again.
    const float middle[2] = {0.5f, 0.5f};
    iMouseSetPosition(middle);
    out[0] = out[1] = 0.0f;
}

} // namespace

void screenTutorial(void) {
    iSpriteHide(cursorSprite);
    iSpriteShow(tutorialCursorSprite);
    game.tutorialIndex += 1;
    game.tutorialFrame = 0;
    tutorialStartTime = tutorialBlinkTime = gameTime;
    presetsApply(game.tutorialIndex);
    // Past the last example a failed read is no missing recording; tutorialPlay recognises the
    // same limits as the end of the set.
    const bool pastTheSet = (game.tutorialSet == 2 && game.tutorialIndex > 3) || game.tutorialIndex > 13;
    recordingMissing = tutorialRecordingRead(game.tutorialIndex, tutorialRecording) < 0 && !pastTheSet;
    game.gameState = STATE_AIM;
    loadLaunchValues = 1;
    screenSetupPending = 1;
}

void tutorialPlay(float out[2]) {
    const float corner[2] = {0.0f, 1.0f};
    // Parks the real pointer on each update, so that moving the mouse does not disturb the
    // recorded one.
    iMouseSetPosition(corner);
    const int32_t example = game.tutorialIndex;
    const char* title = example >= 1 && example <= 13 ? TITLES[example] : "";
    Sprite* arrow = aimSprites().marker;
    // From example 5 on, the arrow changes to its second place after 3 units of game time.
    const bool toSwitch = example >= 5 && gameTime > tutorialStartTime + 3.0f;
    const LayoutPlacement& at = toSwitch ? tutorialArrowPresetPlace : tutorialArrowStripPlace;
    spritePlace(arrow, at.x, at.y, tutorialArrowRotation, at.scaleX, at.scaleY);
    if (gameTime < tutorialStartTime + 6.0f) {
        textLayout(aimTexts[aimTutorialTitleText], title);
        if (gameTime > tutorialBlinkTime) {
            const bool hidden = !arrow || arrow->hidden;
            hidden ? iSpriteShow(arrow) : iSpriteHide(arrow);
            // The arrow blinks with 0.7 shown and 0.3 hidden, during the first 6 units only.
            tutorialBlinkTime = gameTime + (hidden ? 0.7f : 0.3f);
        }
    }
    // At most one entry per update, starting after 6. The integer division holds each hundred back
    // for its own second: frame 250 needs more than 8 since the start. Slow updates delay the
    // playback but skip no entry.
    if (gameTime > tutorialStartTime + 6.0f + (float)(game.tutorialFrame / 100))
        game.tutorialFrame += 1;
    // A frame beyond the table falls back to entry 0 instead of reading past the end.
    const TutorialEntry& e =
        tutorialRecording[game.tutorialFrame < TUTORIAL_TABLE_SIZE ? game.tutorialFrame : 0];
    spritePlace(tutorialCursorSprite, e.x, e.y, 0.0f, 1.0f, 1.0f);
    if (e.click == 1) {
        // The recorded click arms the gesture only while one is awaited and the pointer's y is
        // below aimArmingTop.
        if (gestureWaiting && e.y < aimArmingTop)
            gestureArmed = 1;
        // Printed at the recorded pointer, in the table's scale.
        LayoutText at = aimTexts[aimTutorialClickText];
        at.x = e.x;
        at.y = e.y;
        textLayout(at, "RIGHT CLICK");
    }
    const bool attract = introStartTime == -1.0f;
    const bool end = iKeyPressed(DIK_Q) || (attract && (iKeyDown(-1) || clickPressed(0))) ||
                     game.tutorialFrame > 997 || (game.tutorialSet == 2 && example > 3) ||
                     (game.tutorialSet == 1 && example > 13);
    const bool skip = iKeyPressed(DIK_K) || recordingMissing;
    // Tested before skip, so when both hold the tutorial stops altogether.
    if (end) {
        settingsLoad("Base");
        game.tutorialSet = 0;
        introStartTime = -2.0f;
        tutorialLeave(out);
        return;
    }
    if (skip) {
        tutorialLeave(out);
        return;
    }
    if (iKeyPressed(DIK_ESCAPE))
        engineRunning = 0;
    char text[40];
    // Set 1 is numbered from example 4: example 4 shows as 1 and example 13 as 10.
    snprintf(text, sizeof text, "EXAMPLE NUMBER %.1i", game.tutorialSet == 1 ? example - 3 : example);
    textLayout(aimTexts[aimTutorialExampleText], text);
    textLayout(aimTexts[aimTutorialQuitText], "PRESS [Q] TO QUIT");
    textLayout(aimTexts[aimTutorialSkipText], "PRESS [K] TO SKIP");
    out[0] = e.x;
    out[1] = e.y;
}
