// Fuzz target of the PlayersStats reader: every value lands in its range and re-encodes to 600
// bytes of text.
#include "bowling/game_state.h"
#include "bowling/saved_tournaments.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    playersStatsDecode(data, size);
    for (const PlayerRecord& record : roster)
        if (record.pinTotal < 0 || record.games < 0 || record.highGame > 300 ||
            !std::isfinite(record.bestAverage))
            __builtin_trap();
    char bytes[PLAYERS_STATS_BYTES];
    playersStatsEncode(bytes);
    for (char c : bytes)
        if (c < 32 || c > 126)
            __builtin_trap();
    return 0;
}
