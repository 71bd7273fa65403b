// The table of game states and their screens. Screens that are not built yet have no entry and
// their states run nothing.
#include "bowling/screens.h"

#include "bowling/competition_screens.h"
#include "bowling/game_state.h"
#include "bowling/menus.h"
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
    {STATE_ELIMINATION_HUB, screenEliminationHub},
    {STATE_ELIMINATION_RESULT, screenEliminationResult},
    {STATE_CUMULATIVE_HUB, screenCumulativeHub},
    {STATE_CUMULATIVE_RESULT, screenCumulativeResult},
    {STATE_PRACTICE_START, screenPracticeStart},
    {STATE_SINGLE_GAME, screenSingleGame},
    {STATE_LOAD, screenLoad},
    {STATE_SAVE, screenSave},
    {STATE_CIRCUIT_START, screenCircuitStart},
    {STATE_CIRCUIT_STEP, screenCircuitStep},
    {STATE_PLAYER_STATISTICS, screenPlayerStatistics},
    {STATE_CIRCUIT_STATISTICS, screenCircuitStatistics},
    {STATE_TOURNAMENT_DRAW, screenTournamentDraw},
    {STATE_HUMAN_SELECTION, screenHumanSelection},
    {STATE_MAIN_MENU, screenMainMenu},
    {STATE_BALL_SETUP, screenBallSetup},
    {STATE_LANE_SETUP, screenLaneSetup},
    {STATE_TUTORIAL, screenTutorial},
    {STATE_AIM, screenAim},
    {STATE_PARAMETERS, screenParameters},
    {STATE_RELEASE_DIRECTION, screenReleaseDirection},
    {STATE_COMPUTER_THROW, screenComputerThrow},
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
