// A small game for the engine's own tests and for running the engine before the bowling game
// exists: it fills the option lists, counts its calls, shows a slowly changing clear colour, a
// line of text in the game font and a turning sprite, and quits on Escape through the quit
// prompt, or by itself after a scripted number of updates.
#include "tests/engine_shell/test_game.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/settings.h"
#include "engine/font.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "tests/engine_3d/demo_scene.h"

#include <cmath>
#include <cstdlib>

TestGameCounters testGame;
void (*testGameInitHook)(void) = nullptr;
void (*testGameUpdateHook)(void) = nullptr;

namespace {
DemoScene demoScene;

// The renderer's demonstration scene, where the generated media are beside the program; off with
// TENVALE_DEMO_SCENE=0.
void testGameDemoSceneCreate(void) {
    const char* wanted = getenv("TENVALE_DEMO_SCENE");
    if ((wanted && wanted[0] == '0') || !fileExists("Tenvale_res\\demo\\floor.lha"))
        return;
    demoSceneCreate(&demoScene, true);
}

const char* visualTexts[] = {"Lowest", "Low", "Medium", "High", "Highest"};
const char* audioTexts[] = {"No sound", "Sound effects and music"};
Font* gameFont = nullptr;
Sprite* turningSprite = nullptr;
} // namespace

void gameOptionsFill(void) {
    testGame.optionsFills++;
    for (int i = 0; i < 5; i++)
        visualPerformanceTexts[i] = visualTexts[i];
    visualPerformanceCount = 5;
    visualPerformance = 2;
    for (int i = 0; i < 2; i++)
        audioPerformanceTexts[i] = audioTexts[i];
    audioPerformanceCount = 2;
    audioPerformance = 1;
    if (const char* quit = getenv("TENVALE_TEST_QUIT_AFTER"))
        testGame.quitAfterUpdates = atoi(quit);
}

void gameInit(void) {
    testGame.inits++;
    testGame.setupModeAtInit = physicsSetupMode;
    testGame.updatesAtInit = testGame.updates;
    iWindowSetTitle("Tenvale");
    testGameDemoSceneCreate();
    gameFont = iFontCreate("Tenvale_res\\fonts2\\font.lha");
    // The font's "@" glyph, four units tall in the top-right corner.
    turningSprite = iSpriteCreate("Tenvale_res\\fonts2\\font_40.lha", 0);
    if (testGameInitHook)
        testGameInitHook();
}

void gameUpdate(void) {
    testGame.updates++;
    // One turn of the colour wheel every eight seconds of simulated time.
    float phase = (float)testGame.updates * engineClock.frameStep * 0.785398f;
    int red = (int)(96.0f + 64.0f * sinf(phase));
    int green = (int)(96.0f + 64.0f * sinf(phase + 2.094f));
    int blue = (int)(96.0f + 64.0f * sinf(phase + 4.189f));
    // The demonstration scene keeps the engine's black clear colour behind it.
    if (!demoScene.camera)
        clearColour = D3DCOLOR_XRGB(red, green, blue);
    const float textPosition[2] = {-15.0f, 9.0f}, textScale[2] = {1.0f, 1.0f};
    iTextPrint("TENVALE ENGINE", textPosition, textScale, 0.0f, gameFont);
    const float hintPosition[2] = {0.0f, -11.0f};
    float hintScale[2] = {0.75f, 0.75f};
    iTextPrintCentered("ESC TO QUIT", hintPosition, hintScale, 0.0f, gameFont, 0.0f);
    if (turningSprite) {
        const float position[2] = {11.0f, 5.0f}, scale[2] = {4.0f, 4.0f};
        iSpriteSetTransform(turningSprite, position, (float)testGame.updates * 0.4f, scale);
    }
    if (iKeyPressed(DIK_ESCAPE))
        engineRunning = 0;
    if (testGame.quitAfterUpdates > 0 && testGame.updates >= testGame.quitAfterUpdates) {
        quitRequested = 1;
        engineRunning = 0;
    }
    if (testGameUpdateHook)
        testGameUpdateHook();
}

void gameShutdown(void) {
    testGame.shutdowns++;
}
