// State 0: the main menu. The player sets the mode, the humans, the difficulty, the computer
// level and the pointing device, and starts a game, a set-up screen, the statistics, the load
// screen or a tutorial; left alone for 59 s it starts the dynamic-style tutorial by itself.
#include "bowling/click.h"
#include "bowling/game_media.h"
#include "bowling/game_random.h"
#include "bowling/game_state.h"
#include "bowling/hit_tests.h"
#include "bowling/ball_alley_media.h"
#include "bowling/menu_media.h"
#include "bowling/menus.h"
#include "bowling/screens.h"
#include "bowling/settings_sets.h"
#include "bowling/slider.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "platform/base/constants_dinput.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Runs the main menu, from entering it to choosing the next state. This flag is nonzero while the
// menu's pictures are up: when it is zero, screenMainMenu calls menuEnter once before showing
// them. Clicks then go through cyclingHotspots for the settings and actionRows for the other
// screens, and gameStart or tutorialStart moves on to play. A positive game.tutorialSet bypasses
// the menu altogether. Idle time counts from menuIdleStart, which clicks push forward.
int32_t menuOnScreen;

namespace {

constexpr float IDLE_SECONDS = 59.0f;

// The menu's hotspots: lower-left corner and size in the 2-D view.
struct MenuHotspots {
    Hotspot difficulty, device, mode, humans, pcDown, pcUp, pcBar;
    Hotspot ballSetup, laneSetup, statistics, load, dynamicTutorial, arcadeTutorial, start;
};
const MenuHotspots MENU = {
    {{-11.8f, -6.45f}, {7.7f, 2.0f}},  {{-11.8f, 7.0f}, {7.7f, 2.0f}},   {{-11.8f, -2.0f}, {7.7f, 2.0f}},
    {{-11.8f, 2.5f}, {7.7f, 2.0f}},    {{-11.8f, -10.0f}, {1.2f, 1.2f}}, {{-5.2f, -10.0f}, {1.2f, 1.2f}},
    {{-10.45f, -10.0f}, {5.0f, 1.0f}}, {{0.95f, 6.95f}, {11.95f, 2.0f}}, {{0.95f, 4.2f}, {11.95f, 2.0f}},
    {{0.95f, 1.45f}, {11.95f, 2.0f}},  {{0.95f, -1.3f}, {11.95f, 2.0f}}, {{0.95f, -4.05f}, {5.85f, 2.0f}},
    {{7.05f, -4.05f}, {5.85f, 2.0f}},  {{7.2f, -9.8f}, {5.65f, 4.25f}},
};

// Showing and hiding also keep menuOnScreen up to date, so any path that hides the pictures on its
// way out makes the next visit run menuEnter again.
void menuPicturesShow(bool shown) {
    for (const char* file : {"IntroScrn1.lha", "IntroScrn2.lha", "IntroScrn3.lha", "IntroScrn4.lha"}) {
        Sprite* picture = gameSpriteNamed(file, 0);
        shown ? iSpriteShow(picture) : iSpriteHide(picture);
    }
    shown ? iSpriteShow(sliderBar(1)) : iSpriteHide(sliderBar(1));
    menuOnScreen = shown;
}

// musicEnabled is left alone, so the player's choice survives and menuEnter starts the music again
// on the next visit.
void musicStop(void) {
    if (!soundEnabled())
        return;
    iSoundStop(gameSounds.music);
    musicPlaying = 0;
}

void menuEnter(void) {
    iSpriteHide(pleaseWaitSprite);
    sliderSetValue(gameSliders.pcLevel, (float)game.pcLevel);
    if (game.tutorialSet == 0)
        menuIdleStart = gameTime;
    tournamentFinished = 0;
    // Music already started by the intro goes on without a break, because musicPlaying is then
    // set.
    if (!musicPlaying && musicEnabled && soundEnabled()) {
        iSoundPlay(gameSounds.music, 1);
        musicPlaying = 1;
    }
    // Right after the intro the attract tutorial starts on the next update.
    if (introStartTime == -1.0f)
        menuIdleStart = gameTime - IDLE_SECONDS;
}

void settingsPrint(void) {
    static const char* const DIFFICULTY[8] = {"1 - VERY HARD", "2 - HARD", "3 - NORMAL", "4 - EASY",
                                              "5 - VERY HARD", "6 - HARD", "7 - NORMAL", "8 - EASY"};
    static const char* const HUMANS[4] = {"ONE", "TWO", "THREE", "FOUR"};
    const int32_t d = game.difficulty;
    // Levels 1 to 4 take one line. Levels 5 to 8 repeat the four names with a second line for the
    // guided ball; any other value prints nothing.
    if (d >= 1 && d <= 4) {
        textCentred(DIFFICULTY[d - 1], -8.0f, -5.8f, 0.5f, 0.6f, 0.0f);
    } else if (d >= 5 && d <= 8) {
        textCentred(DIFFICULTY[d - 1], -8.0f, -5.35f, 0.5f, 0.6f, 0.0f);
        textCentred("GUIDED BALL", -8.0f, -6.1f, 0.5f, 0.6f, 0.0f);
    }
    if (useMouse) {
        textCentred("MOUSE [C]", -8.0f, 7.65f, 0.65f, 0.7f, 0.0f);
    } else {
        textCentred("JOYSTICK OR", -8.0f, 8.0f, 0.65f, 0.5f, 0.0f);
        textCentred("GAMEPAD [C]", -8.0f, 7.4f, 0.65f, 0.5f, 0.0f);
    }
    const char* two[3][2] = {
        {"ELIMINATION", "TOURNAMENT"}, {"CUMULATIVE", "TOURNAMENT"}, {"QUORBLEX", "CIRCUIT"}};
    switch (game.gameMode) {
    case MODE_ELIMINATION:
    case MODE_CUMULATIVE:
    case MODE_CIRCUIT: {
        // The circuit is sent to the last row and the other two modes use their number less one,
        // so elimination has to be 1 and cumulative 2.
        const char* const* lines = two[game.gameMode == MODE_CIRCUIT ? 2 : game.gameMode - 1];
        textCentred(lines[0], -8.0f, -0.95f, 0.65f, 0.5f, 0.0f);
        textCentred(lines[1], -8.0f, -1.55f, 0.65f, 0.5f, 0.0f);
        break;
    }
    case MODE_SINGLE_GAME:
        textCentred("SINGLE GAME", -8.0f, -1.35f, 0.65f, 0.7f, 0.0f);
        break;
    case MODE_PRACTICE:
        textCentred("PRACTICE", -8.0f, -1.35f, 0.65f, 0.7f, 0.0f);
        break;
    default:
        break;
    }
    if (game.humanCount >= 1 && game.humanCount <= 4)
        textCentred(HUMANS[game.humanCount - 1], -8.0f, 3.15f, 0.65f, 0.7f, 0.0f);
    char level[16];
    snprintf(level, sizeof level, "%1.1i", game.pcLevel);
    textCentred(level, -7.9f, -9.9f, 0.65f, 0.8f, 0.0f);
}

// Called on an update with a click. Each setting moves one step per click, and the limit on humans
// is checked at the end.
void cyclingHotspots(void) {
    // Difficulty counts down and wraps, so 3 becomes 2 and 1 becomes 8.
    if (pointerIn(MENU.difficulty))
        game.difficulty = game.difficulty <= 1 ? 8 : game.difficulty - 1;
    if (pointerIn(MENU.device))
        useMouse = !useMouse;
    if (pointerIn(MENU.mode)) {
        game.gameMode = game.gameMode <= 1 ? 5 : game.gameMode - 1;
        // circuitActive has to follow each mode change, or it would still describe the mode just
        // left.
        circuitActive = game.gameMode == MODE_CIRCUIT;
    }
    if (pointerIn(MENU.humans))
        game.humanCount = game.humanCount >= 4 ? 1 : game.humanCount + 1;
    if (pointerIn(MENU.pcDown)) {
        // The computer level stops at its ends, 1 and 8, and does not wrap as the other settings
        // do.
        game.pcLevel = game.pcLevel > 1 ? game.pcLevel - 1 : 1;
        sliderSetValue(gameSliders.pcLevel, (float)game.pcLevel);
    }
    if (pointerIn(MENU.pcUp)) {
        game.pcLevel = game.pcLevel < 8 ? game.pcLevel + 1 : 8;
        sliderSetValue(gameSliders.pcLevel, (float)game.pcLevel);
    }
    // Checked after both mode and humans may have changed. Practice takes one human and a single
    // game two; a count above that falls to one, so three humans switched to a single game become
    // one, not two.
    if ((game.humanCount > 1 && game.gameMode == MODE_PRACTICE) ||
        (game.humanCount > 2 && game.gameMode == MODE_SINGLE_GAME))
        game.humanCount = 1;
}

// Base is saved before the Tutorial set is loaded over the current settings, so the player's own
// values can be brought back later. The tutorial itself starts when screenMainMenu sees
// tutorialSet above zero.
void tutorialChosen(int32_t set, int32_t index) {
    menuIdleStart = gameTime;
    game.tutorialSet = set;
    game.tutorialIndex = index;
    settingsSave("Base");
    settingsLoad("Tutorial");
}

// Handles the rows that lead elsewhere. Keys work without a click, so clicked guards just the
// hotspots.
void actionRows(bool clicked) {
    if (iKeyPressed(DIK_B) || (clicked && pointerIn(MENU.ballSetup))) {
        menuIdleStart = gameTime;
        menuPicturesShow(false);
        // A return state of 0 is the main menu, and the zeros also select the first human and the
        // first ball.
        game.setupReturnState = game.customisedBowler = game.selectedBall = 0;
        ballSetupEnter();
    }
    if (iKeyPressed(DIK_N) || (clicked && pointerIn(MENU.laneSetup))) {
        menuIdleStart = gameTime;
        menuPicturesShow(false);
        iSpriteShow(gameSpriteNamed("LaneCusScrn.lha", 0));
        sliderSetValue(gameSliders.oiledValue, (float)game.oiledOil);
        sliderSetValue(gameSliders.dryValue, (float)game.dryOil);
        game.gameState = STATE_LANE_SETUP;
    }
    if (iKeyPressed(DIK_T) || (clicked && pointerIn(MENU.statistics))) {
        menuIdleStart = gameTime;
        menuPicturesShow(false);
        iSpriteShow(gameSpriteNamed("PlStats.lha", 0));
        game.setupReturnState = 0;
        game.gameState = STATE_PLAYER_STATISTICS;
    }
    if (iKeyPressed(DIK_L) || (clicked && pointerIn(MENU.load))) {
        musicStop();
        menuIdleStart = gameTime;
        settingsSave("Base");
        menuPicturesShow(false);
        iSpriteShow(gameSpriteNamed("LoadSaveBk.lha", 0));
        tournamentUnsaved = 0;
        game.gameState = STATE_LOAD;
    }
    // The idle test fires once more than 59 s have passed: with menuIdleStart at 100, the first
    // update later than 159 starts the tutorial.
    if (iKeyPressed(DIK_D) || (clicked && pointerIn(MENU.dynamicTutorial)) ||
        gameTime > menuIdleStart + IDLE_SECONDS)
        tutorialChosen(1, 3);
    if (iKeyPressed(DIK_A) || (clicked && pointerIn(MENU.arcadeTutorial)))
        tutorialChosen(2, 0);
}

// Sets up a lone human bowler in matchB. The name comes from roster entry 16, and a level of
// exactly HUMAN_LEVEL gives human number 0 wherever HUMAN_LEVEL is subtracted.
void tutorialStart(void) {
    menuPicturesShow(false);
    game.currentBowler = 1;
    memcpy(matchB.name, roster[16].name, sizeof matchB.name);
    matchB.level = HUMAN_LEVEL;
    game.gameState = STATE_TUTORIAL;
}

// Saves the settings, closes the menu and picks the first state for the mode. The tournaments
// start at match 0 with nothing to save.
void gameStart(void) {
    settingsSave("Base");
    musicStop();
    menuPicturesShow(false);
    switch (game.gameMode) {
    case MODE_CIRCUIT:
        game.gameState = STATE_CIRCUIT_START;
        break;
    case MODE_PRACTICE:
        game.gameState = STATE_PRACTICE_START;
        break;
    case MODE_SINGLE_GAME:
        game.gameState = STATE_SINGLE_GAME;
        drawDone = 0;
        break;
    case MODE_CUMULATIVE:
    case MODE_ELIMINATION:
        if (laneRandom)
            laneConditionsRandomize();
        // The hub sees the cleared flag and goes through the tournament draw before showing any
        // match.
        drawDone = 0;
        game.matchIndex = 0;
        game.saveSlot = 99;
        tournamentUnsaved = 0;
        if (game.gameMode == MODE_CUMULATIVE) {
            game.gameState = STATE_CUMULATIVE_HUB;
            // The cumulative hub treats the tournament as finished once this reaches
            // CUMULATIVE_ROUNDS.
            game.roundIndex = 0;
        } else {
            game.gameState = STATE_ELIMINATION_HUB;
            game.roundIndex = 4;
        }
        break;
    default:
        break;
    }
    humansChosen = 0;
    exitRequested = 0;
}

} // namespace

// Picks a pattern and two oil values, with the middle ranges favoured. The oiled value ends at 30
// at most and the dry value starts at 35, so the pair keeps the set-up screen's rule that oiled is
// not above dry.
void laneConditionsRandomize(void) {
    game.lanePattern = randomInteger(0, 3);
    int32_t a = randomInteger(1, 10);
    // The first draw chooses a range and the second a value in it: 1 to 3 gives 0 to 4, 4 to 8
    // gives 5 to 10, and 9 or 10 gives 11 to 30. A first draw of 7 therefore leads to a value from
    // 5 to 10.
    game.oiledOil = a <= 3 ? randomInteger(0, 4) : a <= 8 ? randomInteger(5, 10) : randomInteger(11, 30);
    int32_t b = randomInteger(1, 10);
    game.dryOil = b <= 3 ? randomInteger(35, 50) : b <= 8 ? randomInteger(51, 70) : randomInteger(70, 100);
    if (visualPerformance > 1)
        laneReflectionLoad(game.lanePattern);
}

void screenMainMenu(void) {
    // A tutorial that was skipped comes back through the menu for its next example only: nothing
    // else of the menu runs meanwhile, so the Tutorial set is never saved as Base.
    if (game.tutorialSet > 0) {
        tutorialStart();
        return;
    }
    if (!menuOnScreen) {
        // Entry is put off while iKeyDown(-1) is true, with the waiting picture up; menuEnter
        // hides that picture once the menu opens.
        if (iKeyDown(-1)) {
            iSpriteShow(pleaseWaitSprite);
            return;
        }
        menuEnter();
    }
    menuPicturesShow(true);
    if (soundEnabled())
        textAt("PRESS [P] TO STOP/PLAY THE MUSIC", 0.7f, 11.0f, 0.4f, 0.5f, 0.0f);
    settingsPrint();
    if (soundEnabled() && iKeyPressed(DIK_P)) {
        musicPlaying = 1;
        if (musicEnabled)
            iSoundStop(gameSounds.music);
        else
            iSoundPlay(gameSounds.music, 1);
        musicEnabled = !musicEnabled;
    }
    const bool clicked = clickPressed(0) != 0;
    if (clicked) {
        menuIdleStart = gameTime;
        cyclingHotspots();
    }
    if (iKeyPressed(DIK_C))
        useMouse = !useMouse;
    if (clickHeld(0) && pointerIn(MENU.pcBar)) {
        menuIdleStart = gameTime;
        const float pointer[2] = {cursorX, cursorY};
        float value = sliderValueAt(gameSliders.pcLevel, pointer);
        // Adding a half before floorf rounds to the nearest level, so 4.6 gives 5 and 4.4 gives 4.
        // The slider is then set to the whole level.
        game.pcLevel = (int32_t)floorf(value + 0.5f);
        sliderSetValue(gameSliders.pcLevel, (float)game.pcLevel);
    }
    actionRows(clicked);
    // actionRows may have chosen a tutorial on this update. It starts at once, before RETURN or
    // the start button can begin a game with the Tutorial settings loaded.
    if (game.tutorialSet > 0) {
        tutorialStart();
        return;
    }
    if (iKeyPressed(DIK_RETURN) || (clicked && pointerIn(MENU.start))) {
        gameStart();
        return;
    }
    if (iKeyPressed(DIK_ESCAPE) || iKeyPressed(DIK_Q)) {
        quitRequested = 1;
        engineRunning = 0;
    }
}
