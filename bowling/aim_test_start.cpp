// A seam for the whole-program tests: TENVALE_TEST_START names a practice game to open in place
// of the intro ("dynamic", "arcade", "parameters" for a human bowler of that style, "computer"
// for a computer bowler), entered through the score sheet as a mode start would.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bowling/game_state.h"
#include "bowling/screens.h"
#include "bowling/scoring.h"

void testStartFromEnvironment(void) {
    const char* start = getenv("TENVALE_TEST_START");
    if (!start || !*start)
        return;
    int32_t style = strcmp(start, "dynamic") == 0 ? 1 : strcmp(start, "arcade") == 0 ? 2 : 3;
    bool computer = strcmp(start, "computer") == 0;
    resetScores();
    game.gameMode = MODE_PRACTICE;
    game.currentBowler = 1;
    memset(&matchB, 0, sizeof matchB);
    snprintf(matchB.name, sizeof matchB.name, computer ? "COMPUTER" : "PLAYER ONE");
    matchB.level = computer ? 0 : HUMAN_LEVEL;
    game.playStyle[0] = style;
    game.currentPlayStyle = style;
    memset(pinsDown, 0, sizeof pinsDown);
    introStartTime = -1.0f;
    screenSetupPending = 1;
    scoreSheetRequested = 0;
    game.gameState = STATE_SCORE_SHEET;
}
