// Fuzz target of the saved tournament reader: an accepted file holds only in-range indices and
// re-encodes to 1233 text bytes.
#include "bowling/game_state.h"
#include "bowling/saved_tournaments.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* message = nullptr;
    if (tournamentDecode(data, size, &message)) {
        for (const PlayerRecord& entry : roundOf16)
            if (entry.rosterIndex < 0 || entry.rosterIndex >= ROSTER_SIZE || strlen(entry.name) > 16)
                __builtin_trap();
        if (game.humanCount < 1 || game.humanCount > 4 || game.matchIndex < 0 || game.matchIndex > 15)
            __builtin_trap();
        char bytes[TOURNAMENT_FILE_BYTES];
        tournamentEncode(bytes);
        for (char c : bytes)
            if (c < 32 || c > 126)
                __builtin_trap();
    } else if (!message) {
        __builtin_trap();
    }
    return 0;
}
