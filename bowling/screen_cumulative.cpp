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

// Runs the cumulative tournament's hub and hands its input to the shared hub code, which reads
// this table for states, background and hotspots. The hub leaves for the draw state until drawDone
// is set, then copies the bowler whose turn it is into matchB, prints the tables and shows the
// buttons that suit a human, a computer or a finished tournament. Standings go through
// game.cumulativeOrder, while the play order reads roundOf16 directly. The nullptr stands where
// the elimination hub has its second try button, since one bowler plays at a time here.
const HubLayout CUMULATIVE_HUB = {
    STATE_CUMULATIVE_HUB,    STATE_CUMULATIVE_RESULT, "CumTourBk.lha",       &cumSpots[cumPlaySpot],
    &cumSpots[cumWatchSpot], &cumSpots[cumSkipSpot],  &cumSpots[cumTrySpot], nullptr,
    &cumSpots[cumSaveSpot],
};

} // namespace

void cumulativeStandingsDraw(void) {
    iSpriteShow(gameSpriteNamed("CumTourBk.lha", 0));
    iSpriteShow(circuitOverlaySprite());
    hubButtonsHide();
    // Once roundIndex reaches CUMULATIVE_ROUNDS the tournament is over, and the clamp keeps the
    // sort and the standings lines on the last round that exists.
    int32_t lastRound = game.roundIndex >= CUMULATIVE_ROUNDS ? CUMULATIVE_ROUNDS - 1 : game.roundIndex;
    // Sorting waits for the first bowler's turn, so the ranking stays put while the rest of the
    // round is played.
    if (game.matchIndex == 0)
        cumulativeOrderSort(lastRound);
    textLayout(cumTexts[cumHeaderText], "PLAYER NAME      1ST 2ND 3RD 4TH 5TH 6TH 7TH 8TH 9TH 10TH POINTS");
    // This is a copy of the layout entry, so moving its y down line by line leaves cumTexts
    // unchanged for the next update.
    LayoutText standing = cumTexts[cumStandingsText];
    const float standingsTop = standing.y;
    char line[STANDINGS_LINE_BYTES + 1];
    for (int i = 0; i < 16; i++) {
        cumulativeStandingsLine(&roundOf16[game.cumulativeOrder[i] & 15], lastRound, line);
        standing.y = standingsTop - cumStandingsStep * (float)i;
        textLayout(standing, line);
    }
    textLayout(cumTexts[cumOrderHeader1Text], "PLAY ORDER & LAST 20");
    textLayout(cumTexts[cumOrderHeader2Text], "SCORES AVERAGE PNTS");
    LayoutText order = cumTexts[cumOrderText];
    const float orderTop = order.y;
    for (int i = 0; i < 16; i++) {
        // The stored name fills 16 bytes and need not end in a zero; the zeroed 17th byte ends the
        // string for snprintf.
        char name[17] = {};
        memcpy(name, roundOf16[i].name, 16);
        char text[64];
        // The star marks the bowler at matchIndex, whose turn is next.
        snprintf(text, sizeof text, "%s%s   %i", i == game.matchIndex ? "*" : " ", name,
                 bowlerAverage(roundOf16[i].rosterIndex));
        order.y = orderTop - cumOrderStep * (float)i;
        textLayout(order, text);
    }
    textLayout(cumTexts[cumFooterText], "PRESS [Q] TO SAVE AND EXIT");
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
    // The mask keeps the index within 0 to 15, so a matchIndex of 16 would read entry 0.
    matchB = roundOf16[game.matchIndex & 15];
    cumulativeStandingsDraw();
    char name[17];
    if (game.roundIndex >= CUMULATIVE_ROUNDS) {
        tournamentFinished = 1;
        // The sorted order puts the leader first, so entry 0 is the winner when no rounds remain.
        const PlayerRecord& winner = roundOf16[game.cumulativeOrder[0] & 15];
        trimTrailingBlanks(winner.name, name);
        textLayout(cumTexts[cumWinnerText], name);
        // The stored name, blank-padded, so the circuit's fixed fields keep their width.
        nameFieldCopy(lastWinner, winner.name);
        textLayout(cumTexts[cumWinsText], "WINS");
        textLayout(cumTexts[cumTournamentText], "THE TOURNAMENT");
        hubButtonShow("OkSpr.lha", cumSpots[cumPlaySpot]);
    } else {
        tournamentFinished = 0;
        trimTrailingBlanks(matchB.name, name);
        textLayout(cumTexts[cumNameText], name);
        if (bowlerIsHuman(&matchB)) {
            hubButtonShow("PlaySpr.lha", cumSpots[cumPlaySpot]);
            hubButtonShow("TrySpr1.lha", cumSpots[cumTrySpot]);
        } else {
            hubButtonShow("WatchSpr.lha", cumSpots[cumWatchSpot]);
            hubButtonShow("SkipSpr.lha", cumSpots[cumSkipSpot]);
        }
    }
    if (tournamentUnsaved)
        textLayout(cumTexts[cumUnsavedText], "*");
    hubInput(CUMULATIVE_HUB);
}

void screenCumulativeResult(void) {
    cumulativeResultApply();
}
