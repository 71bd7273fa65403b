// Drives the menu screens without a window or a device: keys and clicks are put into the input
// state, the pointer is placed in 2-D view units, and each update runs the screen of the state.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/menu_media.h"
#include "bowling/slider.h"
#include "bowling/menus.h"
#include "bowling/screens.h"
#include "bowling/settings_sets.h"
#include "engine/engine.h"
#include "core/files.h"
#include "engine/font.h"
#include "engine/input.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "tests/temporary_folder.h"

inline void inputClear(void) {
    memset(&inputState, 0, sizeof inputState);
}
// A key held from now on, pressed once.
inline void keyDown(int key) {
    inputState.keyStates[key] = 0x80;
    inputState.keyLatches[key] = 0;
}
inline void keyUp(int key) {
    inputState.keyStates[key] = 0;
    inputState.keyLatches[key] = 0;
}
inline void pointerAt(float x, float y) {
    cursorX = x;
    cursorY = y;
}
// A fresh press of a mouse button at the pointer (held until released).
inline void buttonDown(int button) {
    inputState.mouseState.rgbButtons[button] = 0x80;
    inputState.mouseLatches[button] = 0;
}
inline void buttonUp(int button) {
    inputState.mouseState.rgbButtons[button] = 0;
    inputState.mouseLatches[button] = 0;
}

inline void update(void) {
    textListClear();
    gameTime += 1.0f / 75.0f;
    screenDispatch(game.gameState);
}
// One update with a left click at (x, y), released after.
inline void clickAt(float x, float y, int button = 0) {
    pointerAt(x, y);
    buttonDown(button);
    update();
    buttonUp(button);
}

inline std::vector<std::string> queuedTexts(void) {
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < textCount; i++)
        texts.push_back(textList[i].text);
    return texts;
}

// A monospaced font without glyphs, so that texts are queued and centred as in the game.
inline Font* testFont(void) {
    static Font font = [] {
        Font f{};
        for (float& width : f.widths)
            width = 1.0f;
        return f;
    }();
    return &font;
}

class MenusTest : public ::testing::Test {
  protected:
    MenusTest() : folder("bowling_menus_test") {}
    void SetUp() override {
        baseFolderInit();
        inputClear();
        textPoolCreate();
        // A text list left by the test before points into the pool it freed.
        textListClear();
        gameFont = testFont();
        gameStateStartValues();
        for (int32_t m = 0; m < MEMBER_COUNT; m++)
            settingsMemberDefault((SettingsMember)m);
        game.pcLevel = 2;
        audioPerformance = 0;
        visualPerformance = 1;
        slidersCreate();
        introStartTime = -2.0f;
        menuOnScreen = 0;
        gameTime = 100.0f;
        engineRunning = 1;
        quitRequested = 0;
        game.gameState = STATE_MAIN_MENU;
    }
    void TearDown() override {
        inputClear();
        slidersDestroy();
        textPoolFree();
    }
    TemporaryCurrentFolder folder;
};
