// Plays balls into the score records the way the throw leaves them: each ball knocks down more
// of the pins still standing in the rack, then the after-ball bookkeeping runs.
#pragma once
#include <string>
#include <vector>

#include "bowling/game_state.h"
#include "bowling/score_sheet_lines.h"
#include "bowling/scoring.h"

// A fresh game in the mode, as the mode's start screen leaves it.
inline void gameStart(int32_t mode) {
    gameStateStartValues();
    resetScores();
    game.gameMode = mode;
    game.currentBowler = mode == MODE_CUMULATIVE || mode == MODE_PRACTICE ? 1 : 0;
}

inline void bowl(int32_t pins) {
    for (int i = 0; i < PIN_COUNT && pins > 0; i++)
        if (!pinsDown[i]) {
            pinsDown[i] = 1;
            pins--;
        }
    afterBallScore();
}

inline std::string marksLine(int32_t bowler) {
    char line[MARKS_LINE_LENGTH + 1];
    scoreMarksLine(&scoreCards[bowler], frameIndex, line);
    return line;
}

inline std::string totalsLine(int32_t bowler) {
    char line[TOTALS_LINE_LENGTH + 1];
    scoreTotalsLine(&scoreCards[bowler], frameIndex, line);
    return line;
}
