// The starts of the single game (state 30), the practice (state 29) and the circuit (state 49).
#include "bowling/circuit.h"
#include "bowling/click.h"
#include "bowling/competition_screens.h"
#include "bowling/game_media.h"
#include "bowling/game_random.h"
#include "bowling/game_state.h"
#include "bowling/players.h"
#include "bowling/saved_tournaments.h"
#include "bowling/text_helpers.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "platform/base/constants_dinput.h"

#include <cstdio>

namespace {

// The roster record of the i-th chosen human; a value a damaged settings file left outside
// 16-19 is held to the humans.
const PlayerRecord& chosenHuman(int i) {
    // humanSelectionStart leaves -1 in the slots, which the clamp turns into roster entry 16.
    int32_t index = game.chosenHumans[i & 3];
    return roster[index < 16 ? 16 : index > 19 ? 19 : index];
}

void nameAndAverage(const PlayerRecord& bowler, SingleText nameText, SingleText averageText) {
    char name[17];
    trimTrailingBlanks(bowler.name, name);
    textLayout(singleTexts[nameText], name);
    char average[32];
    // The average is looked up by rosterIndex, so it belongs to the roster entry even when the
    // bowler passed in is a match copy.
    snprintf(average, sizeof average, "AVERAGE %i", bowlerAverage(bowler.rosterIndex));
    textLayout(singleTexts[averageText], average);
}

} // namespace

void humanSelectionStart(int32_t returnState) {
    game.gameState = STATE_HUMAN_SELECTION;
    // Each start screen passes its own state here and returns at once, so its setup does not run
    // until humansChosen is set.
    game.selectionReturnState = returnState;
    for (int32_t& human : game.chosenHumans)
        human = -1;
}

void screenSingleGame(void) {
    if (!humansChosen) {
        humanSelectionStart(STATE_SINGLE_GAME);
        return;
    }
    Sprite* ok = gameSpriteNamed("OkSpr.lha", 0);
    Sprite* background = gameSpriteNamed("BackGround.lha", 0);
    const LayoutHotspot& okSpot = singleSpots[singleOkSpot];
    // The screen function runs repeatedly while it is shown. Without this guard the random
    // opponent, side and level would be drawn again on every call.
    if (!drawDone) {
        drawDone = 1;
        iSpriteShow(ok);
        spritePlace(ok, okSpot.rect.x, okSpot.rect.y, 0.0f, 1.0f, 1.0f);
        iSpriteShow(background);
        // With two humans the order of choice decides the sides: the first is matchA, the second
        // matchB.
        if (game.humanCount == 2) {
            matchA = chosenHuman(0);
            matchB = chosenHuman(1);
        } else {
            // Side 0 puts the computer in matchA and the human in matchB; side 1 swaps them. The
            // opponent comes from roster entries 0-15, below the humans at 16-19.
            int32_t side = randomInteger(0, 1);
            int32_t opponent = randomInteger(0, 15);
            PlayerRecord& computer = side == 0 ? matchA : matchB;
            computer = roster[opponent];
            // The drawn level goes into the match copy only, so the roster keeps its own level for
            // later games.
            computer.level = drawLevel(roster[opponent].level);
            (side == 0 ? matchB : matchA) = chosenHuman(0);
        }
    }
    nameAndAverage(matchA, singleNameAText, singleAverageAText);
    textLayout(singleTexts[singleVersusText], "VS");
    nameAndAverage(matchB, singleNameBText, singleAverageBText);
    if (iKeyPressed(DIK_RETURN) || (clickPressed(0) && cursorOn(okSpot))) {
        iSpriteHide(ok);
        iSpriteHide(background);
        aimScreenStart(game.currentBowler);
        // Cleared on leaving so that the next single game shows its sprites and draws its bowlers
        // anew.
        drawDone = 0;
    }
    if (iKeyPressed(DIK_ESCAPE))
        engineRunning = 0;
}

void screenPracticeStart(void) {
    if (!humansChosen) {
        humanSelectionStart(STATE_PRACTICE_START);
        return;
    }
    // The practising bowler goes into matchB because aimScreenStart is called for bowler 1; matchA
    // is left as it was.
    matchB = chosenHuman(0);
    aimScreenStart(1);
}

void screenCircuitStart(void) {
    if (!humansChosen) {
        humanSelectionStart(STATE_CIRCUIT_START);
        return;
    }
    game.gameState = STATE_CIRCUIT_STEP;
    settingsSave("Base");
    // The new circuit starts detached from any save slot used earlier, and with nothing marked as
    // unsaved.
    game.saveSlot = NO_SAVE_SLOT;
    tournamentUnsaved = 0;
    circuitEvent = -1;
    // A finished tournament loaded before must not cost this new circuit its record.
    loadedTournamentComplete = 0;
}
