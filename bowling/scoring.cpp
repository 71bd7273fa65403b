// Ten-pin scoring and after-ball bookkeeping over the score records.
#include "bowling/scoring.h"

#include "bowling/game_state.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Turns the set of fallen pins into ball counts, marks, frame scores and running totals, then
// selects the next ball, frame or bowler. afterBallScore drives this: it stores the ball's count,
// has the frame marked, refreshes the totals and only then moves on. The marking helpers read the
// current bowler, frame and ball number from globals, so these must not change until marking and
// totals are done. A frame score of 0 stands for a frame not yet settled, and strikes and spares
// get their score when later balls are marked.
constexpr int LAST_FRAME = 9;

// The two bowlers' values alternate within each frame: frame 3 of bowler 1 is at 2 * 3 + 1 = 7.
int32_t slot(int32_t frame) {
    return 2 * frame + game.currentBowler;
}

int32_t& frameScore(int32_t frame) {
    return game.frameScores[slot(frame)];
}

// Returns just the first character, so it suits counts 0 to 9; 10 would give '1', which is why the
// callers skip it.
char digitOf(int32_t count) {
    char text[16];
    snprintf(text, sizeof text, "%.1i", count);
    return text[0];
}

ScoreCard& card() {
    return scoreCards[game.currentBowler];
}

// Each frame owns two characters, the mark and a terminator, so every cell can be read as a string
// of its own.
void cellSet(char* box, int32_t frame, char mark) {
    box[2 * frame] = mark;
    box[2 * frame + 1] = 0;
}

char cell(const char* box, int32_t frame) {
    return box[2 * frame];
}

void emptyCellsBlank(int32_t frame) {
    ScoreCard& c = card();
    for (char* box : {c.firstBox, c.secondBox, c.thirdBox})
        if (cell(box, frame) == 0)
            cellSet(box, frame, ' ');
}

} // namespace

// Expects ballInFrame to count the ball just thrown and its pins to be stored already. The second
// count is still 0 on the first ball, so a + b == 10 without a strike means a spare.
void markFrame(void) {
    const int32_t f = frameIndex;
    const int32_t a = firstBallPins[slot(f)];
    const int32_t b = secondBallPins[slot(f)];
    ScoreCard& c = card();
    auto strikeAt = [&](int32_t k) { return firstBallPins[slot(k)] == 10; };
    if (a == 10) {
        cellSet(c.firstBox, f, ' ');
        cellSet(c.secondBox, f, 'X');
        cellSet(c.thirdBox, f, ' ');
        // Three strikes in a row settle the first of them at 30. With just one strike before this
        // one, that frame has to wait for another ball.
        if (f >= 2 && strikeAt(f - 1) && strikeAt(f - 2))
            frameScore(f - 2) = 30;
        if (f >= 1 && cell(c.secondBox, f - 1) == '/')
            frameScore(f - 1) = 20;
    } else if (a + b == 10) {
        cellSet(c.firstBox, f, firstBallDigits[slot(f)]);
        cellSet(c.secondBox, f, '/');
        cellSet(c.thirdBox, f, ' ');
        if (f >= 1 && cell(c.secondBox, f - 1) == 'X')
            frameScore(f - 1) = 20;
    } else if (ballInFrame == 1) {
        // The first ball is all the bonus a spare needs: 7 pins after a spare settle it at 17. It
        // also completes a double, so two strikes and then a 7 settle the earlier strike at 27.
        if (f >= 1 && cell(c.secondBox, f - 1) == '/')
            frameScore(f - 1) = a + 10;
        if (f >= 2 && strikeAt(f - 1) && strikeAt(f - 2))
            frameScore(f - 2) = a + 20;
        cellSet(c.firstBox, f, firstBallDigits[slot(f)]);
    } else {
        // An open frame settles a strike before it: 4 and 3 give the strike 17 and this frame 7.
        if (f >= 1 && cell(c.secondBox, f - 1) == 'X')
            frameScore(f - 1) = a + b + 10;
        frameScore(f) = a + b;
        cellSet(c.secondBox, f, secondBallDigits[slot(f)]);
    }
    emptyCellsBlank(f);
}

void markTenthFrame(void) {
    const int32_t f = LAST_FRAME;
    const int32_t t1 = firstBallPins[slot(f)];
    const int32_t t2 = secondBallPins[slot(f)];
    const int32_t t3 = thirdBallPins[slot(f)];
    // f8 and f9 are the first balls of the eighth and ninth frames, at indexes 7 and 8.
    const int32_t f8 = firstBallPins[slot(7)];
    const int32_t f9 = firstBallPins[slot(8)];
    ScoreCard& c = card();
    if (ballInFrame == 1) {
        cellSet(c.firstBox, f, firstBallDigits[slot(f)]);
        // The strike's bonuses; an open first ball settles them below.
        if (t1 == 10) {
            cellSet(c.firstBox, f, 'X');
            if (f8 + f9 == 20)
                frameScore(7) = 30;
            if (cell(c.secondBox, 8) == '/')
                frameScore(8) = 20;
        }
    } else if (ballInFrame == 2) {
        cellSet(c.secondBox, f, secondBallDigits[slot(f)]);
        if (t2 == 10) {
            cellSet(c.secondBox, f, 'X');
            if (t1 + f9 == 20)
                frameScore(8) = 30;
        }
    } else {
        cellSet(c.thirdBox, f, thirdBallDigits[slot(f)]);
    }
    // The test t1 < 10 keeps a strike followed by 0 from passing as a spare, as 10 + 0 is also 10.
    const bool spareFirstTwo = t1 < 10 && t1 + t2 == 10;
    if (t3 == 10)
        cellSet(c.thirdBox, f, 'X');
    // Runs after the 'X' above on purpose: 0 and then 10 is a spare, so the '/' has to replace the
    // 'X'.
    if (spareFirstTwo)
        cellSet(c.secondBox, f, '/');
    // Covers a spare made with balls two and three after a strike, such as 10, 3, 7. For 10, 0, 10
    // it replaces the 'X' just set with '/'.
    if (t2 < 10 && !spareFirstTwo && t2 + t3 == 10)
        cellSet(c.thirdBox, f, '/');
    if (ballInFrame == 1 && t1 < 10) {
        if (cell(c.secondBox, 8) == '/')
            frameScore(8) = t1 + 10;
        if (f8 + f9 == 20)
            frameScore(7) = t1 + 20;
    } else if (ballInFrame == 2) {
        // The ninth frame's strike takes both balls as its bonus: 7 and 2 give 19, two strikes
        // give 30.
        if (f9 == 10)
            frameScore(8) = t1 + t2 + 10;
        if (t1 + t2 < 10)
            frameScore(9) = t1 + t2;
    } else if (ballInFrame == 3) {
        frameScore(9) = t1 + t2 + t3;
    }
    emptyCellsBlank(f);
}

// Adds up all ten frames after each ball, but writes a total only for a settled frame. Two '0'
// marks tell a frame that truly scored 0 from one that is still waiting for its bonus.
void runningTotals(void) {
    ScoreCard& c = card();
    int32_t sum = 0;
    for (int32_t k = 0; k <= LAST_FRAME; k++) {
        sum += frameScore(k);
        bool twoMisses = cell(c.firstBox, k) == '0' && cell(c.secondBox, k) == '0';
        if (frameScore(k) != 0 || twoMisses)
            snprintf(c.totals[k], sizeof c.totals[k], "%3.i", sum);
    }
}

void afterBallScore(void) {
    const int32_t f = frameIndex;
    const int32_t p = game.currentBowler;
    const int32_t i = 2 * f + p;
    int32_t n = 0;
    // pinsDown keeps the pins of earlier balls on the same rack, so n is the number down so far
    // and not this ball's own count.
    for (int32_t down : pinsDown)
        n += down ? 1 : 0;
    ballInFrame += 1;
    const bool tenth = f == LAST_FRAME;
    if (ballInFrame == 3) {
        const int32_t t1 = firstBallPins[i], t2 = secondBallPins[i];
        int32_t count = n;
        // After a strike and a non-strike the rack was not renewed, so the second ball's pins are
        // taken off: with 3 from the second ball and n = 10, the third counts 7. In the other
        // cases the rack is fresh and n is the count.
        if (t1 == 10 && t2 < 10)
            count = n - t2;
        thirdBallPins[i] = count;
        if (count != 10)
            thirdBallDigits[i] = digitOf(count);
    } else if (ballInFrame == 2) {
        // Normally the first ball is subtracted, so 4 and then n = 9 give 5. After a strike in the
        // tenth the rack is fresh and n counts in full.
        int32_t count = tenth && firstBallPins[i] == 10 ? n : n - firstBallPins[i];
        secondBallPins[i] = count;
        if (count != 10)
            secondBallDigits[i] = digitOf(count);
    } else if (ballInFrame == 1) {
        firstBallPins[i] = n;
        if (n != 10)
            firstBallDigits[i] = digitOf(n);
    }
    if (tenth)
        markTenthFrame();
    else
        markFrame();
    runningTotals();

    if (!tenth)
        game.frameDone = (ballInFrame == 1 && firstBallPins[i] == 10) || ballInFrame >= 2;
    else
        game.frameDone = (ballInFrame == 2 && firstBallPins[i] + secondBallPins[i] < 10) || ballInFrame >= 3;
    // Clears the rack after a strike or spare in the tenth, so that the next ball counts from
    // zero.
    if (tenth && n == 10)
        memset(pinsDown, 0, sizeof pinsDown);
    // Changing the bowler comes last because marking and totals use game.currentBowler. The frame
    // index moves on when bowler 1 finishes; after the tenth it stays and newGame is set instead.
    if (game.frameDone) {
        if (p == 1) {
            if (tenth)
                newGame = 1;
            else
                frameIndex += 1;
        }
        ballInFrame = 0;
        bool bowlerBOnly = game.gameMode == MODE_CUMULATIVE || game.gameMode == MODE_PRACTICE;
        game.currentBowler = bowlerBOnly ? 1 : 1 - p;
        game.frameDone = 0;
        memset(pinsDown, 0, sizeof pinsDown);
    }
}

void screenAfterBall(void) {
    afterBallScore();
    game.gameState = STATE_SCORE_SHEET;
}

void resetScores(void) {
    memset(firstBallPins, 0, sizeof firstBallPins);
    memset(secondBallPins, 0, sizeof secondBallPins);
    memset(thirdBallPins, 0, sizeof thirdBallPins);
    memset(game.frameScores, 0, sizeof game.frameScores);
    memset(pinsDown, 0, sizeof pinsDown);
    for (char* digits : {firstBallDigits, secondBallDigits, thirdBallDigits}) {
        memset(digits, ' ', SCORE_SLOTS);
        digits[SCORE_SLOTS] = 0;
    }
    game.currentBowler = 0;
    ballInFrame = 0;
    frameIndex = 0;
    game.frameDone = 0;
    newGame = 1;
    for (ScoreCard& c : scoreCards) {
        for (int k = 0; k < 10; k++) {
            // Clearing the first character is enough to empty a cell or a total. For bowler 1's
            // tenth total it also makes gameIsOver return 0 again.
            c.firstBox[2 * k] = c.secondBox[2 * k] = c.thirdBox[2 * k] = 0;
            c.totals[k][0] = 0;
        }
    }
}

// The "  0" texts go into the match records, which resetScores does not touch, so they are still
// there for the result screen.
void gameAbandon(void) {
    screenSetupPending = 1;
    newGame = 1;
    if (game.gameMode == MODE_ELIMINATION) {
        for (PlayerRecord* bowler : {&matchA, &matchB})
            if (bowlerIsHuman(bowler))
                snprintf(bowler->scoreText, sizeof bowler->scoreText, "  0");
        game.gameState = STATE_ELIMINATION_RESULT;
    } else if (game.gameMode == MODE_CUMULATIVE) {
        if (bowlerIsHuman(&matchB))
            snprintf(matchB.scoreText, sizeof matchB.scoreText, "  0");
        game.gameState = STATE_CUMULATIVE_RESULT;
    } else {
        game.gameState = STATE_MAIN_MENU;
    }
    resetScores();
}

// Tests for any first character, not for a digit: a total of 95 is stored as " 95" and its leading
// blank already counts as written.
int32_t gameIsOver(void) {
    return scoreCards[1].totals[LAST_FRAME][0] != 0 ? 1 : 0;
}

// Ten standing pins alone are not enough: after a first ball that hit nothing the same rack still
// stands, and the result is 0. In the tenth, 3 and 7 before the third ball give 1, while 10 and 0
// give 0.
int32_t fullRackFor(int32_t pinsStanding, int32_t ballsThrown, int32_t frame, int32_t t1, int32_t t2) {
    if (pinsStanding != 10)
        return 0;
    if (ballsThrown == 0)
        return 1;
    if (frame != LAST_FRAME)
        return 0;
    if (ballsThrown == 1)
        return t1 == 10 ? 1 : 0;
    // Only a strike or a spare before the third ball clears the rack; X-0 leaves the same one.
    if (ballsThrown == 2)
        return t2 == 10 || (t1 < 10 && t1 + t2 == 10) ? 1 : 0;
    return 0;
}
