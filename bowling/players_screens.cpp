// The human selection (state 260), the tournament draw (state 250) and the circuit step
// (state 50).
#include "bowling/circuit.h"
#include "bowling/click.h"
#include "bowling/competition_screens.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/players.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "platform/base/constants_dinput.h"

namespace {

const char* const CHOSEN_PICTURES[4] = {"ChPlOne.lha", "ChPlTwo.lha", "ChPlThree.lha", "ChPlFour.lha"};

void selectionPicturesHide(void) {
    iSpriteHide(gameSpriteNamed("BackGround.lha", 0));
    iSpriteHide(gameSpriteNamed("ChPlButtons.lha", 0));
    for (const char* file : CHOSEN_PICTURES)
        iSpriteHide(gameSpriteNamed(file, 0));
}

bool humanChosen(int32_t human) {
    for (int32_t chosen : game.chosenHumans)
        if (chosen == human)
            return true;
    return false;
}

} // namespace

void screenHumanSelection(void) {
    int32_t needed = game.humanCount < 1 ? 1 : game.humanCount > 4 ? 4 : game.humanCount;
    // With all four humans playing there is nothing to choose, so the state moves on without
    // showing the screen.
    if (needed == 4) {
        for (int i = 0; i < 4; i++)
            game.chosenHumans[i] = 16 + i;
        humansChosen = 1;
        game.gameState = game.selectionReturnState;
        return;
    }
    iSpriteShow(gameSpriteNamed("BackGround.lha", 0));
    iSpriteShow(gameSpriteNamed("ChPlButtons.lha", 0));
    for (const char* file : CHOSEN_PICTURES)
        iSpriteHide(gameSpriteNamed(file, 0));
    textLayout(selectTexts[selectTitle1Text],
               needed == 1 ? "SELECT THE HUMAN PLAYER THAT" : "SELECT THE HUMAN PLAYERS THAT");
    textLayout(selectTexts[selectTitle2Text], "WILL PLAY THE NEXT EVENT");
    // -1 marks an open slot. Slots fill from the front, one choice per update at most.
    int32_t freeSlot = -1;
    for (int i = 0; i < 4 && freeSlot < 0; i++)
        if (game.chosenHumans[i] == -1)
            freeSlot = i;
    int32_t choice = -1;
    static const int KEYS[4] = {DIK_1, DIK_2, DIK_3, DIK_4};
    // Keys 1 to 4 and the four hotspots both stand for roster entries 16 to 19. If several are hit
    // in one update the last test wins, so a click overrides a key.
    for (int i = 0; i < 4; i++)
        if (iKeyPressed(KEYS[i]))
            choice = 16 + i;
    if (clickPressed(0))
        for (int i = 0; i < selectSpotCount; i++)
            if (cursorOn(selectSpots[i]))
                choice = 16 + i;
    // A human already chosen is ignored, which keeps the entries distinct for tournamentDrawPlace.
    if (choice >= 0 && freeSlot >= 0 && !humanChosen(choice))
        game.chosenHumans[freeSlot] = choice;
    for (int i = 0; i < 4; i++)
        if (humanChosen(16 + i))
            iSpriteShow(gameSpriteNamed(CHOSEN_PICTURES[i], 0));
    // Since slots fill in order, the last needed one being set means all before it are set: for
    // two players, slot 1 is enough to test.
    if (game.chosenHumans[needed - 1] != -1) {
        selectionPicturesHide();
        game.gameState = game.selectionReturnState;
        humansChosen = 1;
    }
    if (iKeyPressed(DIK_ESCAPE))
        engineRunning = 0;
    // Tested after the completed selection, so Q leads to the main menu even in the update that
    // fills the last slot.
    if (iKeyPressed(DIK_Q)) {
        game.gameState = STATE_MAIN_MENU;
        selectionPicturesHide();
    }
}

void screenTournamentDraw(void) {
    // Outside a circuit the draw needs its humans first, so it hands over to the selection and
    // places nothing in this update. Once humansChosen is set, a later call goes on to the draw.
    if (!humansChosen && !circuitActive) {
        humanSelectionStart(STATE_TOURNAMENT_DRAW);
        return;
    }
    tournamentDrawPlace();
    drawDone = 1;
    // Any return state other than the cumulative hub leads to the elimination hub.
    game.gameState =
        game.drawReturnState == STATE_CUMULATIVE_HUB ? STATE_CUMULATIVE_HUB : STATE_ELIMINATION_HUB;
}

void screenCircuitStep(void) {
    // The result is an index into CIRCUIT_EVENT_TABLE; a negative one means no event to show, and
    // the table is then not read.
    int32_t shown = circuitStepApply();
    // Without its picture (no media) there is nothing to wait on.
    if (Sprite* picture = shown >= 0 ? gameSpriteNamed(CIRCUIT_EVENT_TABLE[shown].picture, 0) : nullptr)
        iSpriteWaitAnyKey(picture);
}
