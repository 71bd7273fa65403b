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

const HubLayout ELIMINATION_HUB = {
    STATE_ELIMINATION_HUB, STATE_ELIMINATION_RESULT, "ElimTourBk.lha", {-2.8f, -11.15f}, {3.2f, -11.15f},
    {9.2f, -11.15f},       {-9.45f, -9.2f},          {3.9f, -9.2f},    {-14.9f, -9.9f},  {5.05f, 2.85f},
};

struct BracketColumn {
    PlayerRecord* bowlers;
    int32_t count;
    float scoreX, nameX, firstY, step;
};

void bowlerPair(const PlayerRecord& bowler, float x) {
    char name[17];
    trimTrailingBlanks(bowler.name, name);
    textCentred(name, x, -5.0f, 0.75f, 0.75f, 0.0f);
    char average[32];
    snprintf(average, sizeof average, "AVERAGE %i", bowlerAverage(bowler.rosterIndex));
    textCentred(average, x, -6.0f, 0.5f, 0.5f, 0.0f);
}

} // namespace

void eliminationBracketDraw(void) {
    iSpriteShow(gameSpriteNamed("ElimTourBk.lha", 0));
    iSpriteShow(circuitOverlaySprite());
    hubButtonsHide();
    const BracketColumn columns[4] = {
        {roundOf16, 16, -14.8f, -13.6f, 9.0f, 0.7f},
        {quarterFinalists, 8, -8.7352f, -7.5352f, 8.65f, 1.4f},
        {semiFinalists, 4, -2.6704f, -1.4704f, 7.95f, 2.8f},
        {finalists, 2, 3.3944f, 4.5944f, 6.55f, 5.6f},
    };
    for (const BracketColumn& column : columns)
        for (int i = 0; i < column.count; i++) {
            const PlayerRecord& bowler = column.bowlers[i];
            char score[4] = {}, name[17] = {};
            memcpy(score, bowler.scoreText, 3);
            memcpy(name, bowler.name, 16);
            float y = column.firstY - column.step * (float)i;
            textAt(score, column.scoreX, y, 0.3f, 0.5f, 0.0f);
            textAt(name, column.nameX, y, 0.3f, 0.5f, 0.0f);
        }
    char winner[17];
    trimTrailingBlanks(matchWinner.name, winner);
    textCentred(winner, 12.0f, 3.75f, 0.37f, 0.7f, 0.0f);
    textAt("PRESS [Q] TO SAVE AND EXIT", -14.8f, -11.1f, 0.4f, 0.65f, 0.0f);
}

void eliminationToSave(void) {
    hubLeaveForSave(ELIMINATION_HUB);
}

void screenEliminationHub(void) {
    if (!drawDone) {
        game.gameState = STATE_TOURNAMENT_DRAW;
        game.drawReturnState = STATE_ELIMINATION_HUB;
        return;
    }
    iSpriteHide(gameSpriteNamed("TourDetail.lha", 0));
    if (iKeyDown(DIK_D)) {
        settingsOverlayDraw();
        return;
    }
    eliminationMatchLoad();
    eliminationBracketDraw();
    textCentred(captionText, 0.0f, -1.0f, 0.7f, 1.0f, 0.0f);
    if (!tournamentFinished) {
        bowlerPair(matchA, -8.5f);
        bowlerPair(matchB, 8.5f);
        const bool humanA = bowlerIsHuman(&matchA), humanB = bowlerIsHuman(&matchB);
        if (humanA || humanB) {
            hubButtonShow("PlaySpr.lha", -2.8f, -11.15f);
            hubButtonShow("TrySpr1.lha", -9.45f, -9.2f);
            if (humanA && humanB)
                hubButtonShow("TrySpr2.lha", 3.9f, -9.2f);
        } else {
            textCentred("VS", 0.0f, -5.5f, 0.45f, 0.45f, 0.0f);
            hubButtonShow("WatchSpr.lha", 3.2f, -11.15f);
            hubButtonShow("SkipSpr.lha", 9.2f, -11.15f);
        }
    } else {
        hubButtonShow("OkSpr.lha", -2.8f, -11.15f);
    }
    if (tournamentUnsaved)
        textCentred("*", -10.8f, -7.9f, 0.5f, 0.5f, 0.0f);
    hubInput(ELIMINATION_HUB);
}

void screenEliminationResult(void) {
    eliminationResultApply();
}
