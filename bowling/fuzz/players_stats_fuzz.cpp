// Fuzz target of the PlayersStats reader: every roster value lands in its range and re-encodes to
// 600 bytes of text.
#include "bowling/game_state.h"
#include "bowling/settings_sets.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    settingsMemberParse(MEMBER_PLAYERS_STATS, data, size);
    for (const PlayerRecord& record : roster)
        if (record.pinTotal < 0 || record.games < 0 || record.highGame < 0 || record.highGame > 300 ||
            !std::isfinite(record.bestAverage))
            __builtin_trap();
    char text[SETTINGS_TEXT_MOST + 1];
    if (settingsMemberFormat(MEMBER_PLAYERS_STATS, text) != 600)
        __builtin_trap();
    for (int i = 0; i < 600; i++)
        if (text[i] < 32 || text[i] > 126)
            __builtin_trap();
    return 0;
}
