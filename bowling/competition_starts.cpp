// The starts of the single game (state 30), the practice (state 29) and the circuit (state 49).
#include "bowling/circuit.h"
#include "bowling/click.h"
#include "bowling/competition_screens.h"
#include "bowling/game_media.h"
#include "bowling/game_random.h"
#include "bowling/game_state.h"
#include "bowling/hit_tests.h"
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
    int32_t index = game.chosenHumans[i & 3];
    return roster[index < 16 ? 16 : index > 19 ? 19 : index];
}

void nameAndAverage(const PlayerRecord& bowler, float nameY, float averageY) {
    char name[17];
    trimTrailingBlanks(bowler.name, name);
    textCentred(name, 0.0f, nameY, 1.2f, 1.0f, 0.0f);
    char average[32];
    snprintf(average, sizeof average, "AVERAGE %i", bowlerAverage(bowler.rosterIndex));
    textCentred(average, 0.0f, averageY, 0.8f, 0.5f, 0.0f);
}

} // namespace

void humanSelectionStart(int32_t returnState) {
    game.gameState = STATE_HUMAN_SELECTION;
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
    static const float OK_CORNER[2] = {-2.825f, -9.5f};
    static const float OK_SIZE[2] = {5.65f, 4.25f};
    if (!drawDone) {
        drawDone = 1;
        iSpriteShow(ok);
        spritePlace(ok, OK_CORNER[0], OK_CORNER[1], 0.0f, 1.0f, 1.0f);
        iSpriteShow(background);
        if (game.humanCount == 2) {
            matchA = chosenHuman(0);
            matchB = chosenHuman(1);
        } else {
            int32_t side = randomInteger(0, 1);
            int32_t opponent = randomInteger(0, 15);
            PlayerRecord& computer = side == 0 ? matchA : matchB;
            computer = roster[opponent];
            computer.level = drawLevel(roster[opponent].level);
            (side == 0 ? matchB : matchA) = chosenHuman(0);
        }
    }
    nameAndAverage(matchA, 7.3f, 6.0f);
    textCentred("VS", 0.0f, 3.7f, 0.7f, 0.6f, 0.0f);
    nameAndAverage(matchB, 0.5f, -0.8f);
    const float pointer[2] = {cursorX, cursorY};
    if (iKeyPressed(DIK_RETURN) || (clickPressed(0) && pointInRect(OK_CORNER, OK_SIZE, pointer))) {
        iSpriteHide(ok);
        iSpriteHide(background);
        aimScreenStart(game.currentBowler);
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
    game.saveSlot = NO_SAVE_SLOT;
    tournamentUnsaved = 0;
    circuitEvent = -1;
    // A finished tournament loaded before must not cost this new circuit its record.
    loadedTournamentComplete = 0;
}
