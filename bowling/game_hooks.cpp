// The game's four hooks, which the engine calls: gameInit builds the scene and every media object
// once and reads the data files, gameUpdate advances the game clock, moves the pointer, takes
// screenshots and runs the screen of the state, gameShutdown and gameOptionsFill.
#include "bowling/data_files.h"
#include "bowling/game_media.h"
#include "bowling/game_random.h"
#include "bowling/game_state.h"
#include "bowling/intro_timeline.h"
#include "bowling/scene_bodies.h"
#include "bowling/scoring.h"
#include "bowling/screens.h"
#include "bowling/throw_physics.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "physics/physics.h"
#include "platform/base/msgbox.h"

#include <cstdio>
#include <cstring>

namespace {

// Carries the game from start-up to shutdown through the engine's callbacks. gameInit creates the
// bodies before the visuals that attach to them, then fills roster, strikeDirection and shotValues
// from the data files. A file that fails sets quitRequested, clears engineRunning and makes
// gameInit return before the contact pairs, sounds, pointer sprites and camera exist. gameUpdate
// refreshes the pointer before it dispatches the screen, so a screen works with this frame's
// position.
constexpr int KEY_F10 = 0x44;

const char* const VISUAL_TEXTS[5] = {"LOW - Low details", "MEDIUM - Medium details", "HIGH - High details",
                                     "VERY HIGH - High details, mirrors",
                                     "BEST - High details, mirrors, shadows"};

// A data file that cannot be read stops the start-up with a message that names it.
bool dataFileFailed(const char* path) {
    char text[256];
    snprintf(text, sizeof text, "%s is missing, too short or too long!", path);
    MessageBoxA(nullptr, text, "Tenvale", 0);
    quitRequested = 1;
    engineRunning = 0;
    return false;
}

// One buffer serves the three files in turn, because each parser fills its own table before the
// next read overwrites the bytes. A negative size marks a failed read and is tested before the
// cast, which would turn -1 into a huge length.
bool dataFilesRead(void) {
    uint8_t buffer[DATA_FILE_CAPACITY];
    const char* players = "Tenvale_res\\GameSaves\\PlayersListPure.txt";
    int32_t size = dataFileRead(players, buffer);
    if (size < 0 || !playersListParse(buffer, (size_t)size, roster))
        return dataFileFailed(players);
    const char* strike = "Tenvale_res\\GameSaves\\StrikeDirection.txt";
    size = dataFileRead(strike, buffer);
    if (size < 0 || !strikeDirectionParse(buffer, (size_t)size, strikeDirection))
        return dataFileFailed(strike);
    const char* shots = "Tenvale_res\\GameSaves\\Shots.txt";
    size = dataFileRead(shots, buffer);
    if (size < 0)
        return dataFileFailed(shots);
    // Cleared first so that slots the file does not fill stay 0; the count from shotsParse is not
    // checked, so a short list does not stop the start-up.
    memset(shotValues, 0, sizeof shotValues);
    shotsParse(buffer, (size_t)size, shotValues, SHOT_VALUE_COUNT);
    return true;
}

// Each box is a one-character string: frame k has its character at 2k and its terminator at 2k +
// 1, so the last frame, k = 9, ends at index 19. A total has room for three characters.
void scoreCardTerminators(void) {
    for (ScoreCard& card : scoreCards)
        for (int k = 0; k < 10; k++) {
            card.firstBox[2 * k + 1] = card.secondBox[2 * k + 1] = card.thirdBox[2 * k + 1] = 0;
            card.totals[k][3] = 0;
        }
    firstBallDigits[20] = secondBallDigits[20] = thirdBallDigits[20] = 0;
}

} // namespace

void gameInit(void) {
    iWindowSetTitle("Tenvale v3.0");
    gameTime = 0.0f;
    iPhysicsSetBoundingTest(1);
    pinHitNext = 0;
    gameStateStartValues();
    introStartTime = -1.0f;
    throwTimers.nextFallenCheck = 0.0f;
    iPhysicsSetRate(75.0f);
    logoPresent();
    scoreCardTerminators();
    memset(firstBallDigits, ' ', SCORE_SLOTS);
    memset(secondBallDigits, ' ', SCORE_SLOTS);
    memset(thirdBallDigits, ' ', SCORE_SLOTS);
    seedGameRandom();
    sceneBodiesCreate();
    sceneVisualsCreate();
    spritesCreate();
    iMouseSetSensitivity(game.mouseSpeed);
    if (!dataFilesRead())
        return;
    contactPairsCreate();
    sceneBodiesPark();
    hideBallAndPins();
    soundsCreate();
    lightingPreset(0.32f, 0.32f, 0.32f);
    pointLitMark();
    // Must come before respotPins, whose visual step skips a pin still marked as down.
    memset(pinsDown, 0, sizeof pinsDown);
    pinSpotsFill();
    respotPins();
    pointerSpritesCreate();
    gameCameraCreate();
}

void gameUpdate(void) {
    gameTime += engineClock.frameStep;
    if (useMouse) {
        // Maps 0..1 to the view's -16..16 across and 12..-12 down, so 0.75 and 0.25 give x = 8 and
        // y = 6.
        cursorX = iMouseGetX() * 32.0f - 16.0f;
        cursorY = 12.0f - iMouseGetY() * 24.0f;
    } else {
        cursorX = iJoystickGetX(0) * 32.0f;
        cursorY = iJoystickGetY(0) * -24.0f;
    }
    spritePlace(cursorSprite, cursorX, cursorY, 0.0f, 1.0f, 1.0f);
    if (iKeyPressed(KEY_F10)) {
        char path[PATH_SIZE];
        iPathMakeAbsolute(path, "screenshot.bmp");
        iScreenshotSave(path);
    }
    screenDispatch(game.gameState);
}

void gameShutdown(void) {
    iMouseSetExclusive(0);
    // The engine frees every object after this; no pointer to one outlives it.
    gameMediaForget();
}

void gameOptionsFill(void) {
    for (int i = 0; i < 5; i++)
        visualPerformanceTexts[i] = VISUAL_TEXTS[i];
    visualPerformanceCount = 5;
    visualPerformance = 1;
    if (iSoundAvailable()) {
        audioPerformanceTexts[0] = "DISABLE";
        audioPerformanceTexts[1] = "ENABLE";
        audioPerformanceCount = 2;
        audioPerformance = 1;
    } else {
        // The only entry is index 0, and that value also makes soundEnabled return 0.
        audioPerformanceTexts[0] = "Sound system not installed!";
        audioPerformanceCount = 1;
        audioPerformance = 0;
    }
}
