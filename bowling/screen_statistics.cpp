// The player statistics page (state 90) and the circuit results page (state 91), paged.
#include "bowling/click.h"
#include "bowling/competition_screens.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/score_histories.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "platform/base/constants_dinput.h"

#include <cstdio>
#include <cstring>

namespace {

// Two pages of text lines, redrawn on each update, with the roster page leading to the circuit
// results and those back to setupReturnState. The pages share statsPage, which is set to 0 on
// entering the circuit results and is the only paging position kept between updates.
const char FOOTER[] = "[T] OR CLICK FOR NEXT PAGE        [Q] TO EXIT";

} // namespace

void screenPlayerStatistics(void) {
    char line[128];
    LayoutText place = statsTexts[statsLineText];
    const float top = place.y;
    for (int k = 0; k < ROSTER_SIZE; k++) {
        playerStatisticsLine(roster[k], line, sizeof line);
        place.y = top - statsLineStep * (float)k;
        textLayout(place, line);
    }
    textLayout(statsTexts[statsFooterText], FOOTER);
    if (clickPressed(0) || iKeyPressed(DIK_T)) {
        iSpriteHide(gameSpriteNamed("PlStats.lha", 0));
        iSpriteShow(gameSpriteNamed("CircuitStats.lha", 0));
        statsPage = 0;
        game.gameState = STATE_CIRCUIT_STATISTICS;
        return;
    }
    if (iKeyPressed(DIK_Q)) {
        iSpriteHide(gameSpriteNamed("PlStats.lha", 0));
        game.gameState = game.setupReturnState;
    }
    if (iKeyPressed(DIK_ESCAPE))
        engineRunning = 0;
}

void screenCircuitStatistics(void) {
    CircuitPage page;
    circuitPageRead(statsPage, &page);
    // The 16 extra bytes cover the number, at most 11 characters for a 32-bit int, the two blanks
    // and the terminator.
    char line[CIRCUIT_RECORD_BYTES + 16];
    LayoutText place = statsTexts[circuitLineText];
    const float top = place.y;
    for (int i = 0; i < page.lineCount; i++) {
        snprintf(line, sizeof line, "%5.1i  %s", page.numbers[i], page.records[i]);
        place.y = top - circuitLineStep * (float)i;
        textLayout(place, line);
    }
    textLayout(statsTexts[circuitFooterText], FOOTER);
    if (clickPressed(0) || iKeyPressed(DIK_T)) {
        // A page with remaining at 0 or 1 is the last and the next click leaves; from 2 on,
        // statsPage moves and the next update reads the new page.
        if (page.remaining < 2) {
            iSpriteHide(gameSpriteNamed("CircuitStats.lha", 0));
            game.gameState = game.setupReturnState;
        } else {
            statsPage += 1;
        }
        return;
    }
    if (iKeyPressed(DIK_Q)) {
        iSpriteHide(gameSpriteNamed("CircuitStats.lha", 0));
        game.gameState = game.setupReturnState;
    }
    if (iKeyPressed(DIK_ESCAPE))
        engineRunning = 0;
}
