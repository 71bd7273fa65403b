// State 115: the computer bowler throws in one update, without input.
#include "bowling/ball_alley_media.h"
#include "bowling/computer_bowler.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/screens.h"
#include "engine/mesh.h"
#include "engine/settings.h"

void screenComputerThrow(void) {
    ComputerLaunch launch = computerThrowLaunch();
    const int32_t b = launch.ball & 1;
    // The computer's balls always carry skins 1 and 2.
    ballSkinEnsure(b, b + 1);
    if (gameMeshes.balls[b])
        iMeshShow(gameMeshes.balls[b]);
    if (visualPerformance > 3 && gameMeshes.ballCasters[b])
        iMeshShow(gameMeshes.ballCasters[b]);
}
