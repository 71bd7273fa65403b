// State 4: the score sheet between throws, passed straight through unless the player asked for
// it, and the end of a game with its exit button.
#include "bowling/click.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/hit_tests.h"
#include "bowling/score_sheet_lines.h"
#include "bowling/scoring.h"
#include "bowling/screens.h"
#include "bowling/text_helpers.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sprite.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr int KEY_Q = 0x10;
constexpr int KEY_P = 0x19;
constexpr int KEY_E = 0x12;
constexpr int KEY_ESCAPE = 0x01;
const float EXIT_CORNER[2] = {9.85f, -11.6f};
const float EXIT_SIZE[2] = {5.65f, 4.25f};

bool twoBowlerSheet() {
    return game.gameMode == MODE_ELIMINATION || game.gameMode == MODE_SINGLE_GAME;
}

void sheetHide(void) {
    iSpriteHide(scoreboardSprites[0]);
    iSpriteHide(scoreboardSprites[1]);
    iSpriteHide(okSprite);
    iSpriteHide(exitSprite);
}

void cardPrint(int card, float marksY, float totalsY) {
    char marks[MARKS_LINE_LENGTH + 1], totals[TOTALS_LINE_LENGTH + 1];
    scoreMarksLine(&scoreCards[card], frameIndex, marks);
    scoreTotalsLine(&scoreCards[card], frameIndex, totals);
    textAt(marks, -13.8f, marksY, 0.75f, 0.75f, 0.6f);
    textAt(totals, -14.1f, totalsY, 0.75f, 0.75f, 0.15f);
}

} // namespace

void screenScoreSheet(void) {
    iSpriteHide(okSprite);
    iSpriteHide(exitSprite);
    if (screenSetupPending) {
        iSpriteShow(scoreboardSprites[twoBowlerSheet() ? 1 : 0]);
        screenSetupPending = 0;
        snprintf(matchA.scoreText, sizeof matchA.scoreText, "%s", scoreCards[0].totals[9]);
        snprintf(matchB.scoreText, sizeof matchB.scoreText, "%s", scoreCards[1].totals[9]);
    }
    char name[sizeof matchA.name];
    if (twoBowlerSheet()) {
        trimTrailingBlanks(matchA.name, name);
        textAt(name, -13.8f, 8.0f, 1.0f, 0.75f, 0.0f);
    }
    trimTrailingBlanks(matchB.name, name);
    textAt(name, -13.8f, 0.0f, 1.0f, 0.75f, 0.0f);
    cardPrint(0, 5.2f, 3.6f);
    cardPrint(1, -2.8f, -4.4f);
    const bool over = gameIsOver();
    if (over) {
        textCentred("FINAL SCORE", 0.0f, -8.5f, 1.2f, 0.8f, 0.0f);
        iSpriteShow(exitSprite);
        spritePlace(exitSprite, EXIT_CORNER[0], EXIT_CORNER[1], 0.0f, 1.0f, 1.0f);
    } else {
        textCentred("PRESS [P] TO CONTINUE", 0.0f, -10.0f, 0.45f, 0.5f, 0.0f);
    }
    if (!over && iKeyDown(KEY_Q)) {
        if (!askYesNo(abandonSprite))
            return;
        sheetHide();
        gameAbandon();
        return;
    }
    if (iKeyPressed(KEY_ESCAPE))
        engineRunning = 0;
    if ((!scoreSheetRequested || iKeyPressed(KEY_P)) && !over && !exitRequested) {
        sheetHide();
        screenSetupPending = 1;
        PlayerRecord* next = bowlerOnLane();
        if (bowlerIsHuman(next)) {
            int32_t style = game.playStyle[(next->level - HUMAN_LEVEL) & 3];
            game.currentPlayStyle = style;
            loadLaunchValues = 1;
            game.gameState = style == 3 ? STATE_PARAMETERS : STATE_AIM;
        } else {
            game.gameState = STATE_COMPUTER_THROW;
        }
        exitRequested = 0;
        scoreSheetRequested = 0;
        return;
    }
    const float pointer[2] = {cursorX, cursorY};
    bool exitClicked = pointInRect(EXIT_CORNER, EXIT_SIZE, pointer) && clickPressed(0);
    if ((exitClicked || iKeyPressed(KEY_E)) && over) {
        sheetHide();
        if (game.gameMode == MODE_ELIMINATION)
            game.gameState = STATE_ELIMINATION_RESULT;
        else if (game.gameMode == MODE_CUMULATIVE)
            game.gameState = STATE_CUMULATIVE_RESULT;
        else
            game.gameState = STATE_MAIN_MENU;
        resetScores();
        screenSetupPending = 1;
        exitRequested = 0;
    }
}
