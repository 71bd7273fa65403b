// Fuzz target of the settings-set member readers: the first byte chooses the member, the rest is
// its file; every value read must come out inside its range.
#include "bowling/game_state.h"
#include "bowling/settings_sets.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    SettingsMember member = (SettingsMember)(data[0] % MEMBER_COUNT);
    gameStateStartValues();
    for (ParametricSet& set : parametricSets)
        parametricSetDefaults(&set);
    settingsMemberParse(member, data + 1, size - 1);
    bool held = game.difficulty >= 1 && game.difficulty <= 8 && game.pcLevel >= 0 && game.pcLevel <= 8 &&
                game.oiledOil <= game.dryOil && game.lanePattern >= 0 && game.lanePattern <= 3 &&
                game.mouseSpeed >= 10 && circuitEvent >= -1 && circuitEvent <= 3;
    for (const BallSet& set : ballSets)
        for (int ball = 0; ball < 2; ball++)
            held = held && set.weight[ball] >= 4.0f && set.weight[ball] <= 16.0f && set.skin[ball] >= 1;
    for (const ParametricSet& set : parametricSets)
        held = held && std::isfinite(set.ballAngleX) && set.firstBallSpeed >= 4.0f &&
               set.firstBallSpeed <= 10.0f;
    if (!held)
        __builtin_trap();
    char text[SETTINGS_TEXT_MOST + 1];
    if (settingsMemberFormat(member, text) > SETTINGS_TEXT_MOST)
        __builtin_trap();
    return 0;
}
