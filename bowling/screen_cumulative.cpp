// The cumulative tournament's hub (state 20), its standings and its result (state 21).
#include "bowling/circuit.h"
#include "bowling/competition_hub.h"
#include "bowling/competition_rules.h"
#include "bowling/competition_screens.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/players.h"
#include "bowling/settings_overlay.h"
#include "bowling/text_helpers.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "platform/base/constants_dinput.h"

#include <cstdio>
#include <cstring>

namespace {

const HubLayout CUMULATIVE_HUB = {
    STATE_CUMULATIVE_HUB, STATE_CUMULATIVE_RESULT, "CumTourBk.lha", {8.95f, -8.3f},    {8.95f, -5.7f},
    {8.95f, -11.0f},      {8.95f, -11.0f},         {8.95f, -11.0f}, {-14.95f, -11.0f}, {5.85f, 1.6f},
};

} // namespace

void cumulativeStandingsDraw(void) {
    iSpriteShow(gameSpriteNamed("CumTourBk.lha", 0));
    iSpriteShow(circuitOverlaySprite());
    hubButtonsHide();
    int32_t lastRound = game.roundIndex >= CUMULATIVE_ROUNDS ? CUMULATIVE_ROUNDS - 1 : game.roundIndex;
    if (game.matchIndex == 0)
        cumulativeOrderSort(lastRound);
    textCentred("PLAYER NAME      1ST 2ND 3RD 4TH 5TH 6TH 7TH 8TH 9TH 10TH POINTS", 0.0f, 9.7f, 0.45f, 0.4f,
                0.0f);
    char line[STANDINGS_LINE_BYTES + 1];
    for (int i = 0; i < 16; i++) {
        cumulativeStandingsLine(&roundOf16[game.cumulativeOrder[i] & 15], lastRound, line);
        textCentred(line, 0.0f, 8.7f - 0.6f * (float)i, 0.45f, 0.5f, 0.0f);
    }
    textAt("PLAY ORDER & LAST 20", -14.4f, -1.5f, 0.4f, 0.4f, 0.0f);
    textAt("SCORES AVERAGE PNTS", -14.4f, -2.0f, 0.4f, 0.4f, 0.0f);
    for (int i = 0; i < 16; i++) {
        char name[17] = {};
        memcpy(name, roundOf16[i].name, 16);
        char text[64];
        snprintf(text, sizeof text, "%s%s   %i", i == game.matchIndex ? "*" : " ", name,
                 bowlerAverage(roundOf16[i].rosterIndex));
        textAt(text, -14.7f, -3.0f - 0.37f * (float)i, 0.35f, 0.35f, 0.0f);
    }
    textCentred("PRESS [Q] TO SAVE AND EXIT", 0.0f, -11.3f, 0.55f, 0.6f, 0.0f);
}

void cumulativeToSave(void) {
    hubLeaveForSave(CUMULATIVE_HUB);
}

void screenCumulativeHub(void) {
    if (!drawDone) {
        game.gameState = STATE_TOURNAMENT_DRAW;
        game.drawReturnState = STATE_CUMULATIVE_HUB;
        return;
    }
    iSpriteHide(gameSpriteNamed("TourDetail.lha", 0));
    if (iKeyDown(DIK_D)) {
        settingsOverlayDraw();
        return;
    }
    matchB = roundOf16[game.matchIndex & 15];
    cumulativeStandingsDraw();
    char name[17];
    if (game.roundIndex >= CUMULATIVE_ROUNDS) {
        tournamentFinished = 1;
        const PlayerRecord& winner = roundOf16[game.cumulativeOrder[0] & 15];
        trimTrailingBlanks(winner.name, name);
        textCentred(name, 1.5f, -6.5f, 1.0f, 1.0f, 0.0f);
        // The stored name, blank-padded, so the circuit's fixed fields keep their width.
        nameFieldCopy(lastWinner, winner.name);
        textCentred("WINS", 1.5f, -8.2f, 1.5f, 1.5f, 0.0f);
        textCentred("THE TOURNAMENT", 1.5f, -9.5f, 1.0f, 1.0f, 0.0f);
        hubButtonShow("OkSpr.lha", 8.95f, -8.3f);
    } else {
        tournamentFinished = 0;
        trimTrailingBlanks(matchB.name, name);
        textCentred(name, 1.4f, -4.2f, 0.7f, 1.1f, 0.0f);
        if (bowlerIsHuman(&matchB)) {
            hubButtonShow("PlaySpr.lha", 8.95f, -8.3f);
            hubButtonShow("TrySpr1.lha", 8.95f, -11.0f);
        } else {
            hubButtonShow("WatchSpr.lha", 8.95f, -5.7f);
            hubButtonShow("SkipSpr.lha", 8.95f, -11.0f);
        }
    }
    if (tournamentUnsaved)
        textCentred("*", -11.58f, -10.02f, 0.5f, 0.5f, 0.0f);
    hubInput(CUMULATIVE_HUB);
}

void screenCumulativeResult(void) {
    cumulativeResultApply();
}
