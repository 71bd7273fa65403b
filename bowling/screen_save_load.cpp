// The save screen (state 41), the load screen (state 40) and the slot list they share.
#include "bowling/circuit.h"
#include "bowling/click.h"
#include "bowling/competition_screens.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/hit_tests.h"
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
    textAt("FILE NAME    CREATED OR MODIFIED", -8.0f, 6.5f, 0.5f, 0.4f, 0.0f);
    char lines[SAVE_SLOTS][SLOT_LINE_BYTES + 1];
    slotListFill(stem, lines, flags);
    for (int k = 0; k < SAVE_SLOTS; k++)
        textAt(lines[k], -8.0f, 5.5f - (float)k, 0.5f, 0.4f, 0.0f);
}

// The slot chosen in this update by a digit key or a click on its line, the highest when
// several are; -1 when none.
int32_t slotChoice(void) {
    static const int MAIN_KEYS[10] = {DIK_0, DIK_1, DIK_2, DIK_3, DIK_4, DIK_5, DIK_6, DIK_7, DIK_8, DIK_9};
    static const int PAD_KEYS[10] = {DIK_NUMPAD0, DIK_NUMPAD1, DIK_NUMPAD2, DIK_NUMPAD3, DIK_NUMPAD4,
                                     DIK_NUMPAD5, DIK_NUMPAD6, DIK_NUMPAD7, DIK_NUMPAD8, DIK_NUMPAD9};
    static const float LINE_Y[10] = {5.15f, 4.15f, 3.15f, 2.15f, 1.2f, 0.2f, -0.8f, -1.8f, -2.8f, -3.75f};
    static const float SIZE[2] = {16.9f, 1.0f};
    const bool click = clickPressed(0) != 0;
    const float pointer[2] = {cursorX, cursorY};
    int32_t chosen = -1;
    for (int k = 0; k < SAVE_SLOTS; k++) {
        const float corner[2] = {-8.4f, LINE_Y[k]};
        if (iKeyPressed(MAIN_KEYS[k]) || iKeyPressed(PAD_KEYS[k]) ||
            (click && pointInRect(corner, SIZE, pointer)))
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
        textCentred("SELECT A TOURNAMENT TO SAVE (0-9)", 0.0f, -8.0f, 0.8f, 0.8f, 0.0f);
        textCentred("OR [X] TO EXIT", 0.0f, -9.0f, 0.5f, 0.5f, 0.0f);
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
    textCentred("SELECT A TOURNAMENT NUMBER TO LOAD", 0.0f, -8.0f, 0.8f, 0.8f, 0.0f);
    textCentred("OR [X] TO EXIT", 0.0f, -9.0f, 0.5f, 0.5f, 0.0f);
    if (loadMessage)
        textCentred(loadMessage, 0.0f, -10.5f, 0.5f, 0.5f, 0.0f);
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
