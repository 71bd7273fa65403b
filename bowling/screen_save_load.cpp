// The save screen (state 41), the load screen (state 40) and the slot list they share.
#include "bowling/circuit.h"
#include "bowling/click.h"
#include "bowling/competition_screens.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/saved_tournaments.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "platform/base/constants_dinput.h"

#include <cstdio>

const char* loadMessage;

namespace {

char slotFlags[SAVE_SLOTS + 1];

void slotListDraw(const char* stem, char* flags) {
    textLayout(slotTexts[slotHeaderText], "FILE NAME    CREATED OR MODIFIED");
    char lines[SAVE_SLOTS][SLOT_LINE_BYTES + 1];
    slotListFill(stem, lines, flags);
    LayoutText line = slotTexts[slotListLineText];
    const float firstY = line.y;
    for (int k = 0; k < SAVE_SLOTS; k++) {
        line.y = firstY - (float)k * slotLineStep;
        textLayout(line, lines[k]);
    }
}

// The slot chosen in this update by a digit key or a click on its line, the highest when
// several are; -1 when none.
int32_t slotChoice(void) {
    static const int MAIN_KEYS[10] = {DIK_0, DIK_1, DIK_2, DIK_3, DIK_4, DIK_5, DIK_6, DIK_7, DIK_8, DIK_9};
    static const int PAD_KEYS[10] = {DIK_NUMPAD0, DIK_NUMPAD1, DIK_NUMPAD2, DIK_NUMPAD3, DIK_NUMPAD4,
                                     DIK_NUMPAD5, DIK_NUMPAD6, DIK_NUMPAD7, DIK_NUMPAD8, DIK_NUMPAD9};
    const bool click = clickPressed(0) != 0;
    int32_t chosen = -1;
    for (int k = 0; k < SAVE_SLOTS; k++) {
        if (iKeyPressed(MAIN_KEYS[k]) || iKeyPressed(PAD_KEYS[k]) || (click && cursorOn(slotSpots[k])))
            chosen = k;
    }
    return chosen;
}

int32_t hubOfMode(void) {
    return game.gameMode == MODE_CUMULATIVE ? STATE_CUMULATIVE_HUB : STATE_ELIMINATION_HUB;
}

} // namespace

void screenSave(void) {
    int32_t slot = -1;
    if (game.saveSlot == NO_SAVE_SLOT) {
        slotListDraw(SAVE_SLOT_STEM, slotFlags);
        textLayout(slotTexts[slotPromptText], "SELECT A TOURNAMENT TO SAVE (0-9)");
        textLayout(slotTexts[slotExitText], "OR [X] TO EXIT");
        slot = slotChoice();
    } else if (game.saveSlot >= 0 && game.saveSlot < SAVE_SLOTS) {
        slot = game.saveSlot;
    } else {
        // A slot number no slot has: ask again rather than save nowhere on every update.
        game.saveSlot = NO_SAVE_SLOT;
    }
    if (slot >= 0) {
        char stem[64], prefix[32];
        snprintf(stem, sizeof stem, "%s%i", SAVE_SLOT_STEM, slot);
        snprintf(prefix, sizeof prefix, "GameSaves%i", slot);
        bool saved = tournamentSave(stem);
        settingsSave(prefix);
        // The running event's opponent set is written too, so that loading this slot, which
        // reads the opponent set after the slot's own, gets back the same balls and values.
        if (const char* opponent = circuitActive ? circuitEventName(circuitEvent) : nullptr)
            ballAndParametricSave(opponent);
        if (saved)
            tournamentUnsaved = 0;
        game.saveSlot = slot;
        captionText[0] = 0;
        if (!saved)
            snprintf(captionText, sizeof captionText, "THE TOURNAMENT COULD NOT BE SAVED");
        game.gameState = hubOfMode();
        iSpriteHide(gameSpriteNamed("LoadSaveBk.lha", 0));
        return;
    }
    if (iKeyPressed(DIK_ESCAPE))
        engineRunning = 0;
    if (iKeyPressed(DIK_X)) {
        if (exitRequested) {
            exitRequested = 0;
            settingsLoad("Base");
            if (circuitActive)
                game.gameMode = MODE_CIRCUIT;
            game.gameState = STATE_MAIN_MENU;
            captionText[0] = 0;
        } else {
            game.gameState = hubOfMode();
        }
        iSpriteHide(gameSpriteNamed("LoadSaveBk.lha", 0));
    }
}

void screenLoad(void) {
    slotListDraw(SAVE_SLOT_STEM, slotFlags);
    textLayout(slotTexts[slotPromptText], "SELECT A TOURNAMENT NUMBER TO LOAD");
    textLayout(slotTexts[slotExitText], "OR [X] TO EXIT");
    if (loadMessage)
        textLayout(slotTexts[slotMessageText], loadMessage);
    int32_t slot = slotChoice();
    if (slot >= 0 && slotFlags[slot] == '1') {
        char stem[64], prefix[32];
        snprintf(stem, sizeof stem, "%s%i", SAVE_SLOT_STEM, slot);
        loadMessage = nullptr;
        // A damaged file is refused before anything of the game's state changes.
        if (!tournamentLoad(stem, &loadMessage))
            return;
        game.gameState = STATE_MAIN_MENU;
        game.saveSlot = slot;
        snprintf(prefix, sizeof prefix, "GameSaves%i", slot);
        settingsLoad(prefix);
        if (const char* opponent = circuitActive ? circuitEventName(circuitEvent) : nullptr)
            ballAndParametricLoad(opponent);
        if (game.gameMode == MODE_ELIMINATION) {
            game.gameState = STATE_ELIMINATION_HUB;
            drawDone = 1;
        } else if (game.gameMode == MODE_CUMULATIVE) {
            game.gameState = STATE_CUMULATIVE_HUB;
            drawDone = 1;
        }
        iSpriteHide(gameSpriteNamed("LoadSaveBk.lha", 0));
        return;
    }
    if (iKeyPressed(DIK_ESCAPE))
        engineRunning = 0;
    if (iKeyPressed(DIK_X)) {
        loadMessage = nullptr;
        game.gameState = STATE_MAIN_MENU;
        iSpriteHide(gameSpriteNamed("LoadSaveBk.lha", 0));
    }
}
