// What both tournament hubs share: the six buttons, the start of a bowler's throw and the input
// table (play, watch, skip, try, statistics, save, quit, leave, save and exit, done).
#include "bowling/circuit.h"
#include "bowling/click.h"
#include "bowling/competition_hub.h"
#include "bowling/competition_screens.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/players.h"
#include "bowling/saved_tournaments.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "platform/base/constants_dinput.h"

#include <cstdio>

namespace {

// Carries out one update of input for either tournament hub, with HubLayout supplying the
// hotspots, background and states that differ. hubInput tests the inputs in a fixed order and
// returns after most actions, so an earlier match wins over a later one. Leaving takes two passes:
// one sets exitRequested, perhaps going by way of the save screen, and a later call finds it set
// and changes to the menu or the circuit step.
const char* const HUB_BUTTONS[6] = {"OkSpr.lha",   "PlaySpr.lha", "WatchSpr.lha",
                                    "SkipSpr.lha", "TrySpr1.lha", "TrySpr2.lha"};

// A null hotspot counts as not hit, so a layout may leave a button out.
bool hit(const LayoutHotspot* spot) {
    return spot && cursorOn(*spot) != 0;
}

} // namespace

void hubButtonsHide(void) {
    for (const char* file : HUB_BUTTONS)
        iSpriteHide(gameSpriteNamed(file, 0));
}

// Event 2 gives AlleysMap\04\TourWrite.lha, the same + 2 as the event's alley number.
Sprite* circuitOverlaySprite(void) {
    if (!circuitActive || circuitEvent < 0 || circuitEvent > 3)
        return nullptr;
    char file[64];
    snprintf(file, sizeof file, "AlleysMap\\%02i\\TourWrite.lha", circuitEvent + 2);
    return gameSpriteNamed(file, 0);
}

void hubButtonShow(const char* file, const LayoutHotspot& spot) {
    Sprite* sprite = gameSpriteNamed(file, 0);
    iSpriteShow(sprite);
    spritePlace(sprite, spot.rect.x, spot.rect.y, 0.0f, 1.0f, 1.0f);
}

void aimScreenStart(int32_t bowler) {
    game.currentBowler = bowler;
    const PlayerRecord* record = bowler ? &matchB : &matchA;
    if (bowlerIsHuman(record)) {
        // The mask keeps the index within the four human play styles.
        game.currentPlayStyle = game.playStyle[(record->level - HUMAN_LEVEL) & 3];
        loadLaunchValues = 1;
        game.gameState = game.currentPlayStyle == 3 ? STATE_PARAMETERS : STATE_AIM;
    } else {
        game.gameState = STATE_COMPUTER_THROW;
    }
}

void hubHide(const HubLayout& hub) {
    iSpriteHide(gameSpriteNamed(hub.background, 0));
    iSpriteHide(circuitOverlaySprite());
    hubButtonsHide();
}

void hubLeaveForSave(const HubLayout& hub) {
    game.gameState = STATE_SAVE;
    hubHide(hub);
    iSpriteShow(gameSpriteNamed("LoadSaveBk.lha", 0));
}

void hubInput(const HubLayout& hub) {
    const bool click = clickPressed(0) != 0;
    const bool finished = tournamentFinished != 0;
    const bool elimination = hub.hubState == STATE_ELIMINATION_HUB;
    // Bowler A counts only in the elimination hub; in the other one only matchB bowls. Play needs
    // a human at stake, while watch and skip need none, so they exclude each other.
    const bool humanA = elimination && bowlerIsHuman(&matchA);
    const bool humanB = bowlerIsHuman(&matchB) != 0;
    const bool humanAtStake = humanA || humanB;
    const bool playSpot = click && hit(hub.play);
    if (!finished && humanAtStake && (iKeyPressed(DIK_P) || playSpot)) {
        hubHide(hub);
        captionText[0] = 0;
        // An elimination match starts with bowler 0 even when only B is human; aimScreenStart then
        // opens the computer's throw.
        aimScreenStart(elimination ? 0 : 1);
        return;
    }
    if (!finished && !humanAtStake && (iKeyPressed(DIK_W) || (click && hit(hub.watch)))) {
        hubHide(hub);
        captionText[0] = 0;
        game.currentBowler = elimination ? 0 : 1;
        game.gameState = STATE_COMPUTER_THROW;
        return;
    }
    if (!finished && !humanAtStake && (iKeyPressed(DIK_K) || (click && hit(hub.skip)))) {
        pcScoresSimulate();
        captionText[0] = 0;
        game.gameState = hub.resultState;
        return;
    }
    // Which human a try is for; hidden try hotspots stay live, also after the tournament ended.
    int32_t tryBowler = -1;
    const bool firstTry = iKeyPressed(DIK_R) || (click && hit(hub.firstTry));
    if (elimination) {
        const bool secondTry = iKeyPressed(DIK_C) || (click && hit(hub.secondTry));
        // The first try goes to A if human, otherwise to B. The second is for B alone and wins
        // when both are asked for in the same update.
        if (firstTry)
            tryBowler = humanA ? 0 : humanB ? 1 : -1;
        if (secondTry && humanB)
            tryBowler = 1;
    } else if (firstTry && humanB) {
        tryBowler = 1;
    }
    if (tryBowler >= 0) {
        game.currentBowler = tryBowler;
        // Clears the pins knocked down earlier so that the try begins with none down.
        for (int32_t& pin : pinsDown)
            pin = 0;
        captionText[0] = 0;
        tryThrow = 1;
        hubHide(hub);
        aimScreenStart(tryBowler);
        return;
    }
    if (iKeyPressed(DIK_T)) {
        hubHide(hub);
        iSpriteShow(gameSpriteNamed("PlStats.lha", 0));
        game.setupReturnState = hub.hubState;
        game.gameState = STATE_PLAYER_STATISTICS;
        return;
    }
    if (iKeyPressed(DIK_S) || (click && hit(hub.save))) {
        hubLeaveForSave(hub);
        return;
    }
    if (iKeyPressed(DIK_ESCAPE))
        engineRunning = 0;
    if (exitRequested) {
        drawDone = 0;
        // In a circuit, circuitStepApply decides from tournamentFinished and saveAndExit whether
        // to go on or stop, and loads the Base settings itself when it stops. Outside one, that
        // load has to happen here.
        if (circuitActive) {
            game.gameState = STATE_CIRCUIT_STEP;
        } else {
            game.gameState = STATE_MAIN_MENU;
            settingsLoad("Base");
        }
        exitRequested = 0;
        captionText[0] = 0;
        hubHide(hub);
        return;
    }
    const bool q = iKeyPressed(DIK_Q) != 0;
    if (!finished && q) {
        exitRequested = 1;
        saveAndExit = 1;
        hubLeaveForSave(hub);
        return;
    }
    // Once the tournament is finished the play button serves as done, since the play test above no
    // longer takes it.
    if (finished && (q || iKeyPressed(DIK_RETURN) || playSpot)) {
        exitRequested = 1;
        saveAndExit = 0;
        // Without a save slot only the statistics are saved and the state stays as it is; the next
        // update leaves through the exitRequested branch.
        if (game.saveSlot != NO_SAVE_SLOT)
            hubLeaveForSave(hub);
        else
            playersStatsSave();
    }
}
