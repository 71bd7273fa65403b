// Fuzz target of the roster reader.
#include "bowling/data_files.h"
#include "bowling/game_state.h"

#include <cstring>

// Hands the input bytes and a zeroed list to the parser and traps when an accepted list holds a
// name over 16 characters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PlayerRecord list[PLAYER_LIST_COUNT];
    memset(list, 0, sizeof list);
    if (playersListParse(data, size, list))
        for (const PlayerRecord& record : list)
            if (strlen(record.name) > 16)
                __builtin_trap();
    return 0;
}
