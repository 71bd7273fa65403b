// The table of game states and their screens. Screens that are not built yet have no entry and
// their states run nothing.
#include "bowling/screens.h"

#include "bowling/game_state.h"
#include "bowling/scoring.h"

namespace {

struct StateScreen {
    int32_t state;
    ScreenFunction screen;
};

const StateScreen STATE_SCREENS[] = {
    {STATE_INTRO, screenIntro},
    {STATE_THROW, screenThrow},
    {STATE_AFTER_BALL, screenAfterBall},
    {STATE_SCORE_SHEET, screenScoreSheet},
};

} // namespace

ScreenFunction screenOf(int32_t state) {
    for (const StateScreen& entry : STATE_SCREENS)
        if (entry.state == state)
            return entry.screen;
    return nullptr;
}

void screenDispatch(int32_t state) {
    if (ScreenFunction screen = screenOf(state))
        screen();
}
