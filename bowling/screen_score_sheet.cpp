// State 4: the score sheet between throws, passed straight through unless the player asked for
// it, and the end of a game with its exit button.
#include "bowling/click.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/hit_tests.h"
#include "bowling/players.h"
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

// Draws both bowlers' cards on each update and then decides where the game goes next. While the
// game runs and neither the sheet nor an exit was asked for, the update that draws the sheet also
// leaves it, with the bowler on the lane deciding between aiming, parameters and the computer's
// throw. A finished game stays here until its exit button or key is used. screenSetupPending marks
// the first update on the sheet and is set again on both of those ways out, so the next screen
// starts with its own setup.
constexpr int KEY_Q = 0x10;
constexpr int KEY_P = 0x19;
constexpr int KEY_E = 0x12;
constexpr int KEY_ESCAPE = 0x01;

bool twoBowlerSheet() {
    return game.gameMode == MODE_ELIMINATION || game.gameMode == MODE_SINGLE_GAME;
}

void sheetHide(void) {
    iSpriteHide(scoreboardSprites[0]);
    iSpriteHide(scoreboardSprites[1]);
    iSpriteHide(okSprite);
    iSpriteHide(exitSprite);
}

void cardPrint(int card, SheetText marksPlace, SheetText totalsPlace) {
    char marks[MARKS_LINE_LENGTH + 1], totals[TOTALS_LINE_LENGTH + 1];
    scoreMarksLine(&scoreCards[card], frameIndex, marks);
    scoreTotalsLine(&scoreCards[card], frameIndex, totals);
    textLayout(sheetTexts[marksPlace], marks);
    textLayout(sheetTexts[totalsPlace], totals);
}

} // namespace

void screenScoreSheet(void) {
    // Both are hidden anew on each update; the exit button comes back further down only when the
    // game is over.
    iSpriteHide(okSprite);
    iSpriteHide(exitSprite);
    if (screenSetupPending) {
        iSpriteShow(scoreboardSprites[twoBowlerSheet() ? 1 : 0]);
        screenSetupPending = 0;
        snprintf(matchA.scoreText, sizeof matchA.scoreText, "%s", scoreCards[0].totals[9]);
        snprintf(matchB.scoreText, sizeof matchB.scoreText, "%s", scoreCards[1].totals[9]);
    }
    char name[sizeof matchA.name];
    // Only a two-bowler sheet prints the name of A, while both cards are printed in every mode.
    if (twoBowlerSheet()) {
        trimTrailingBlanks(matchA.name, name);
        textLayout(sheetTexts[sheetNameAText], name);
    }
    trimTrailingBlanks(matchB.name, name);
    textLayout(sheetTexts[sheetNameBText], name);
    cardPrint(0, sheetMarksAText, sheetTotalsAText);
    cardPrint(1, sheetMarksBText, sheetTotalsBText);
    const bool over = gameIsOver();
    if (over) {
        textLayout(sheetTexts[sheetFinalText], "FINAL SCORE");
        iSpriteShow(exitSprite);
        const LayoutRect& exit = sheetSpots[sheetExitSpot].rect;
        spritePlace(exitSprite, exit.x, exit.y, 0.0f, 1.0f, 1.0f);
    } else {
        textLayout(sheetTexts[sheetContinueText], "PRESS [P] TO CONTINUE");
    }
    // Answering no ends this update, so passing on to the next throw is not considered until the
    // following one.
    if (!over && iKeyDown(KEY_Q)) {
        if (!askYesNo(abandonSprite))
            return;
        sheetHide();
        gameAbandon();
        return;
    }
    if (iKeyPressed(KEY_ESCAPE))
        engineRunning = 0;
    // With scoreSheetRequested at 0 this holds at once and the sheet passes in one update;
    // otherwise it waits for P.
    if ((!scoreSheetRequested || iKeyPressed(KEY_P)) && !over && !exitRequested) {
        sheetHide();
        screenSetupPending = 1;
        PlayerRecord* next = bowlerOnLane();
        if (bowlerIsHuman(next)) {
            // Levels count up from HUMAN_LEVEL, so HUMAN_LEVEL + 2 reads playStyle[2]; the mask
            // keeps the index within 0 to 3.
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
    bool exitClicked = cursorOn(sheetSpots[sheetExitSpot]) && clickPressed(0);
    if ((exitClicked || iKeyPressed(KEY_E)) && over) {
        sheetHide();
        // The match statistics are updated while the finished game's scores still stand, as
        // resetScores follows below.
        if (game.gameMode == MODE_ELIMINATION || game.gameMode == MODE_CUMULATIVE)
            matchStatsUpdate();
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
