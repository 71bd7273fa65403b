// The elimination tournament's hub (state 10), its bracket and its match result (state 11).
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

// Runs the elimination tournament's hub: it makes sure the draw is done, loads the current pair,
// draws the bracket and offers buttons for that pair. Drawing comes before hubInput, which gets
// the same spots through this table. A finished tournament shows just an OK button, placed on the
// play spot. The result state passes straight to eliminationResultApply.
const HubLayout ELIMINATION_HUB = {
    STATE_ELIMINATION_HUB,    STATE_ELIMINATION_RESULT,  "ElimTourBk.lha",
    &elimSpots[elimPlaySpot], &elimSpots[elimWatchSpot], &elimSpots[elimSkipSpot],
    &elimSpots[elimTry1Spot], &elimSpots[elimTry2Spot],  &elimSpots[elimSaveSpot],
};

// Writes one side of the current match. The average is looked up through rosterIndex, because the
// record in the match is separate from the roster entry.
void bowlerPair(const PlayerRecord& bowler, ElimText nameText, ElimText averageText) {
    char name[17];
    trimTrailingBlanks(bowler.name, name);
    textLayout(elimTexts[nameText], name);
    char average[32];
    snprintf(average, sizeof average, "AVERAGE %i", bowlerAverage(bowler.rosterIndex));
    textLayout(elimTexts[averageText], average);
}

} // namespace

void eliminationBracketDraw(void) {
    iSpriteShow(gameSpriteNamed("ElimTourBk.lha", 0));
    iSpriteShow(circuitOverlaySprite());
    hubButtonsHide();
    // The arrays must stand in the same order as bracketColumns, because c picks both the bowlers
    // and the column they are printed in. The column's lines value bounds how far each array is
    // read.
    const PlayerRecord* const bowlers[bracketColumnCount] = {roundOf16, quarterFinalists, semiFinalists,
                                                             finalists};
    for (int c = 0; c < bracketColumnCount; c++) {
        const LayoutBracketColumn& column = bracketColumns[c];
        for (int i = 0; i < column.lines; i++) {
            const PlayerRecord& bowler = bowlers[c][i];
            // Both buffers are one byte longer than what is copied, 3 for the score and 16 for the
            // name, so the zero at the end survives a full field.
            char score[4] = {}, name[17] = {};
            memcpy(score, bowler.scoreText, 3);
            memcpy(name, bowler.name, 16);
            // Lines go down from firstY by one step each, so the line with i = 3 sits three steps
            // below the first.
            float y = column.firstY - column.step * (float)i;
            textAt(score, column.scoreX, y, bracketTextScale.x, bracketTextScale.y, 0.0f);
            textAt(name, column.nameX, y, bracketTextScale.x, bracketTextScale.y, 0.0f);
        }
    }
    char winner[17];
    trimTrailingBlanks(matchWinner.name, winner);
    textLayout(elimTexts[elimWinnerText], winner);
    textLayout(elimTexts[elimFooterText], "PRESS [Q] TO SAVE AND EXIT");
}

void eliminationToSave(void) {
    hubLeaveForSave(ELIMINATION_HUB);
}

void screenEliminationHub(void) {
    // Without a draw there are no pairs to show; the draw state uses drawReturnState to come back
    // here.
    if (!drawDone) {
        game.gameState = STATE_TOURNAMENT_DRAW;
        game.drawReturnState = STATE_ELIMINATION_HUB;
        return;
    }
    iSpriteHide(gameSpriteNamed("TourDetail.lha", 0));
    // While D is held the overlay replaces the hub, and the early return keeps hubInput from
    // acting on the buttons beneath it.
    if (iKeyDown(DIK_D)) {
        settingsOverlayDraw();
        return;
    }
    // Comes before the names and the human tests below, which read matchA and matchB.
    eliminationMatchLoad();
    eliminationBracketDraw();
    textLayout(elimTexts[elimCaptionText], captionText);
    if (!tournamentFinished) {
        bowlerPair(matchA, elimNameAText, elimAverageAText);
        bowlerPair(matchB, elimNameBText, elimAverageBText);
        const bool humanA = bowlerIsHuman(&matchA), humanB = bowlerIsHuman(&matchB);
        // One human in the pair is enough to play the match. With a human against a computer one
        // try button appears, whichever side the human is on; the second needs two humans.
        if (humanA || humanB) {
            hubButtonShow("PlaySpr.lha", elimSpots[elimPlaySpot]);
            hubButtonShow("TrySpr1.lha", elimSpots[elimTry1Spot]);
            if (humanA && humanB)
                hubButtonShow("TrySpr2.lha", elimSpots[elimTry2Spot]);
        } else {
            textLayout(elimTexts[elimVersusText], "VS");
            hubButtonShow("WatchSpr.lha", elimSpots[elimWatchSpot]);
            hubButtonShow("SkipSpr.lha", elimSpots[elimSkipSpot]);
        }
    } else {
        hubButtonShow("OkSpr.lha", elimSpots[elimPlaySpot]);
    }
    if (tournamentUnsaved)
        textLayout(elimTexts[elimUnsavedText], "*");
    hubInput(ELIMINATION_HUB);
}

void screenEliminationResult(void) {
    eliminationResultApply();
}
