// Ten-pin scoring: the after-ball bookkeeping that turns the pins down into ball counts, marks,
// bonuses, running totals and the next bowler. Works on the records of game_state.h only.
#pragma once
#include <cstdint>

// Steps 1-9 of the after-ball screen: score the ball just thrown and move on to the next ball,
// frame or bowler. The screen itself then enters the score sheet.
void afterBallScore(void);
// State 3: afterBallScore, then the score sheet.
void screenAfterBall(void);
void markFrame(void);
void markTenthFrame(void);
void runningTotals(void);
void resetScores(void);
// The player abandoned the game: its humans score "  0" in a tournament, the mode's result screen
// (or the main menu outside tournaments) comes next with its set-up, and the scores are reset.
void gameAbandon(void);
// The card's tenth total of bowler B has been written: the game is over.
int32_t gameIsOver(void);
// The tenth frame's rule for whether the coming ball meets ten standing pins of a fresh rack
// (first ball of any frame, or a fresh rack in the tenth frame). pinsStanding is what the respot
// placed; t1 and t2 are the tenth frame's first two balls.
int32_t fullRackFor(int32_t pinsStanding, int32_t ballsThrown, int32_t frame, int32_t t1, int32_t t2);
