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

// Runs the lane set-up screen, testing these hotspots against the pointer on every update. Clicks
// change the pattern, the random flag and the two oil values, and the sliders are then set to
// match. Both values stay within 0 to 100 and oiledOil stays at or below dryOil, each edit being
// limited by the other value. Leaving through laneSetupLeave loads the lane reflection, hides the
// screen's sprites and saves the settings.
struct LaneSetupHotspots {
    Hotspot random;
    Hotspot pattern[4];
    Hotspot oiledDown, oiledUp, oiledDefault, oiledBar;
    Hotspot dryDown, dryUp, dryDefault, dryBar;
    Hotspot leave;
};
const LaneSetupHotspots LANE_SETUP = {
    {{-15.1f, -5.75f}, {7.7f, 2.0f}},
    {{{6.6f, 8.1f}, {7.7f, 2.0f}},
     {{6.6f, 5.4f}, {7.7f, 2.0f}},
     {{6.6f, 2.7f}, {7.7f, 2.0f}},
     {{6.6f, 0.0f}, {7.7f, 2.0f}}},
    {{-5.6f, -4.9f}, {1.2f, 1.2f}},
    {{5.3f, -4.9f}, {1.2f, 1.2f}},
    {{7.65f, -4.9f}, {5.0f, 2.0f}},
    {{-4.1f, -4.9f}, {9.2f, 1.0f}},
    {{-5.6f, -8.85f}, {1.2f, 1.2f}},
    {{5.3f, -8.85f}, {1.2f, 1.2f}},
    {{7.65f, -8.85f}, {5.0f, 2.0f}},
    {{-4.1f, -8.85f}, {9.2f, 1.0f}},
    {{-15.15f, -10.9f}, {5.65f, 4.25f}},
};

// The index is game.lanePattern, and the pattern hotspots in LANE_SETUP follow the same order.
const char* const PATTERN_LIGHTS[4] = {"FlatLight.lha", "ChTrLight.lha", "RevBLight.lha", "BlockLight.lha"};

int32_t held(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : value > high ? high : value;
}

void laneSetupLeave(void) {
    // The reflection depends on the pattern, so it is loaded once on the way out and not on each
    // click.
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
    // All four lights were hidden just before, so one at most is lit. The range test keeps an
    // unknown pattern from reading past the table.
    if (game.lanePattern >= 0 && game.lanePattern <= 3)
        iSpriteShow(gameSpriteNamed(PATTERN_LIGHTS[game.lanePattern], 0));
    iSpriteShow(sliderBar(1));
    iSpriteShow(sliderBar(2));

    // A right click blocks the left-click buttons of this update; the bars still work.
    const bool right = clickPressed(1) != 0;
    const bool left = clickPressed(0) != 0 && !right;
    if (left && pointerIn(LANE_SETUP.random))
        laneRandom = !laneRandom;
    for (int32_t p = 0; p < 4; p++)
        if (left && pointerIn(LANE_SETUP.pattern[p]))
            game.lanePattern = p;
    const float pointer[2] = {cursorX, cursorY};
    if (left && pointerIn(LANE_SETUP.oiledDown))
        game.oiledOil -= 1;
    if (left && pointerIn(LANE_SETUP.oiledUp))
        game.oiledOil += 1;
    if (left && pointerIn(LANE_SETUP.oiledDefault))
        game.oiledOil = 12;
    // Buttons may have stepped outside the range, so the value is held to 0 to 100 and then to the
    // dry value. With dry at 56, a step from 56 to 57 goes back to 56; with dry at 5, the default
    // of 12 becomes 5.
    game.oiledOil = held(held(game.oiledOil, 0, 100), 0, game.dryOil);
    sliderSetValue(gameSliders.oiledValue, (float)game.oiledOil);
    if (clickHeld(0) && pointerIn(LANE_SETUP.oiledBar)) {
        // The fraction is dropped, so 33.9 gives 33, and the dry value caps the result.
        int32_t value = (int32_t)truncf(sliderValueAt(gameSliders.oiledValue, pointer));
        game.oiledOil = value > game.dryOil ? game.dryOil : value;
        // Writing the whole, capped number back makes the slider stop at the limit while the
        // pointer goes on.
        sliderSetValue(gameSliders.oiledValue, (float)game.oiledOil);
    }
    if (left && pointerIn(LANE_SETUP.dryDown))
        game.dryOil -= 1;
    if (left && pointerIn(LANE_SETUP.dryUp))
        game.dryOil += 1;
    if (left && pointerIn(LANE_SETUP.dryDefault))
        game.dryOil = 56;
    // The dry value is bounded from below by the oiled value settled above on this update. With
    // oiled at 80, the default of 56 becomes 80.
    game.dryOil = held(held(game.dryOil, 0, 100), game.oiledOil, 100);
    sliderSetValue(gameSliders.dryValue, (float)game.dryOil);
    if (clickHeld(0) && pointerIn(LANE_SETUP.dryBar)) {
        int32_t value = (int32_t)truncf(sliderValueAt(gameSliders.dryValue, pointer));
        game.dryOil = value < game.oiledOil ? game.oiledOil : value;
        sliderSetValue(gameSliders.dryValue, (float)game.dryOil);
    }

    char text[16];
    // The number is padded to three characters, so 5 is printed with two leading blanks and the
    // percent sign stays in place.
    snprintf(text, sizeof text, "%3.1i%%", game.oiledOil);
    textCentred(text, 0.45f, -4.78f, 0.7f, 0.8f, 0.0f);
    snprintf(text, sizeof text, "%3.1i%%", game.dryOil);
    textCentred(text, 0.45f, -8.73f, 0.7f, 0.8f, 0.0f);
    textCentred(laneRandom ? "RANDOM" : "CUSTOM", -11.3f, -5.2f, 0.7f, 0.8f, 0.0f);

    if (iKeyPressed(DIK_RETURN) || iKeyPressed(DIK_Q) || (left && pointerIn(LANE_SETUP.leave))) {
        laneSetupLeave();
        return;
    }
    if (iKeyPressed(DIK_ESCAPE))
        engineRunning = 0;
}
