// State 70: the lane set-up. The oil pattern, the oiled and dry values (oiled never above dry)
// and whether tournaments draw random lane conditions.
#include "bowling/ball_alley_media.h"
#include "bowling/click.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/hit_tests.h"
#include "bowling/menu_media.h"
#include "bowling/menus.h"
#include "bowling/settings_sets.h"
#include "bowling/slider.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "platform/base/constants_dinput.h"

#include <cmath>
#include <cstdio>

namespace {

const char* const PATTERN_LIGHTS[4] = {"FlatLight.lha", "ChTrLight.lha", "RevBLight.lha", "BlockLight.lha"};

bool pointerIn(int32_t spot) {
    return cursorOn(laneSetupSpots[spot]) != 0;
}

int32_t held(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : value > high ? high : value;
}

void laneSetupLeave(void) {
    if (visualPerformance > 1)
        laneReflectionLoad(game.lanePattern);
    iSpriteHide(gameSpriteNamed("LaneCusScrn.lha", 0));
    iSpriteHide(sliderBar(1));
    iSpriteHide(sliderBar(2));
    for (const char* light : PATTERN_LIGHTS)
        iSpriteHide(gameSpriteNamed(light, 0));
    settingsSave("Base");
    game.gameState = STATE_MAIN_MENU;
}

} // namespace

void screenLaneSetup(void) {
    for (const char* light : PATTERN_LIGHTS)
        iSpriteHide(gameSpriteNamed(light, 0));
    if (game.lanePattern >= 0 && game.lanePattern <= 3)
        iSpriteShow(gameSpriteNamed(PATTERN_LIGHTS[game.lanePattern], 0));
    iSpriteShow(sliderBar(1));
    iSpriteShow(sliderBar(2));

    // A right click blocks the left-click buttons of this update; the bars still work.
    const bool right = clickPressed(1) != 0;
    const bool left = clickPressed(0) != 0 && !right;
    if (left && pointerIn(laneSetupRandomSpot))
        laneRandom = !laneRandom;
    for (int32_t p = 0; p < 4; p++)
        if (left && pointerIn(laneSetupFlatSpot + p))
            game.lanePattern = p;
    const float pointer[2] = {cursorX, cursorY};
    if (left && pointerIn(laneSetupOiledDownSpot))
        game.oiledOil -= 1;
    if (left && pointerIn(laneSetupOiledUpSpot))
        game.oiledOil += 1;
    if (left && pointerIn(laneSetupOiledDefaultSpot))
        game.oiledOil = 12;
    game.oiledOil = held(held(game.oiledOil, 0, 100), 0, game.dryOil);
    sliderSetValue(gameSliders.oiledValue, (float)game.oiledOil);
    if (clickHeld(0) && pointerIn(laneSetupOiledBarSpot)) {
        int32_t value = (int32_t)truncf(sliderValueAt(gameSliders.oiledValue, pointer));
        game.oiledOil = value > game.dryOil ? game.dryOil : value;
        sliderSetValue(gameSliders.oiledValue, (float)game.oiledOil);
    }
    if (left && pointerIn(laneSetupDryDownSpot))
        game.dryOil -= 1;
    if (left && pointerIn(laneSetupDryUpSpot))
        game.dryOil += 1;
    if (left && pointerIn(laneSetupDryDefaultSpot))
        game.dryOil = 56;
    game.dryOil = held(held(game.dryOil, 0, 100), game.oiledOil, 100);
    sliderSetValue(gameSliders.dryValue, (float)game.dryOil);
    if (clickHeld(0) && pointerIn(laneSetupDryBarSpot)) {
        int32_t value = (int32_t)truncf(sliderValueAt(gameSliders.dryValue, pointer));
        game.dryOil = value < game.oiledOil ? game.oiledOil : value;
        sliderSetValue(gameSliders.dryValue, (float)game.dryOil);
    }

    char text[16];
    snprintf(text, sizeof text, "%3.1i%%", game.oiledOil);
    textLayout(laneSetupTexts[laneSetupOiledText], text);
    snprintf(text, sizeof text, "%3.1i%%", game.dryOil);
    textLayout(laneSetupTexts[laneSetupDryText], text);
    textLayout(laneSetupTexts[laneSetupRandomText], laneRandom ? "RANDOM" : "CUSTOM");

    if (iKeyPressed(DIK_RETURN) || iKeyPressed(DIK_Q) || (left && pointerIn(laneSetupOkSpot))) {
        laneSetupLeave();
        return;
    }
    if (iKeyPressed(DIK_ESCAPE))
        engineRunning = 0;
}
