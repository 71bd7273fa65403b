// A roster of sixteen computer bowlers and four humans with blank-padded names, a seeded random
// generator, and a fresh save folder as the base folder.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>

#include "bowling/circuit.h"
#include "bowling/game_random.h"
#include "bowling/game_state.h"
#include "core/files.h"
#include "tests/temporary_folder.h"

// Puts the game's shared globals into a known starting condition for a test. competitionStart
// resets the settings, refills the roster, picks the humans and reseeds the generator, whose ticks
// come from fixedTicks, 7 apart. The tick count is static, so it runs on from one start to the
// next. Tests that read or write saves hold a SaveFolder and look at its files through host and
// fileText.
inline uint32_t fixedTicks(void) {
    static uint32_t tick = 1000;
    return tick += 7;
}

inline void rosterFill(void) {
    for (int i = 0; i < ROSTER_SIZE; i++) {
        PlayerRecord& record = roster[i];
        memset(&record, 0, sizeof record);
        char name[17];
        snprintf(name, sizeof name, i < 16 ? "COMPUTER %02i" : "HUMAN %i", i < 16 ? i : i - 15);
        nameFieldCopy(record.name, name);
        // Computer levels cycle through 0 to 11, so index 12 starts again at 0; index 16 gets
        // HUMAN_LEVEL itself.
        record.level = i < 16 ? i % 12 : HUMAN_LEVEL + i - 16;
        record.rosterIndex = i;
    }
}

inline void competitionStart(int32_t mode, int32_t humans) {
    gameStateStartValues();
    settingsMemberDefault(MEMBER_CIRCUIT_DATA);
    memset(lastWinner, 0, sizeof lastWinner);
    loadedTournamentComplete = 0;
    rosterFill();
    game.gameMode = mode;
    game.humanCount = humans;
    game.pcLevel = 4;
    // With two humans the slots hold 16, 17, -1, -1.
    for (int i = 0; i < 4; i++)
        game.chosenHumans[i] = i < humans ? 16 + i : -1;
    humansChosen = 1;
    gameRandomTickSourceSet(fixedTicks);
    gameRandomSeedWith(12345);
}

// The base folder is a fresh temporary folder for the fixture's life.
struct SaveFolder {
    // The folder member is built before this body runs, so baseFolderInit finds the temporary
    // folder in place.
    explicit SaveFolder(const std::string& name) : folder(name) { baseFolderInit(); }
    std::string host(const std::string& relative) const { return (folder.path / relative).string(); }
    TemporaryCurrentFolder folder;
};

inline std::string fileText(const std::string& path) {
    std::string text;
    // A file that cannot be opened reads as empty text, which lets a caller try another spelling
    // of its path.
    if (FILE* file = fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t size;
        while ((size = fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, size);
        fclose(file);
    }
    return text;
}

inline void fileWrite(const std::string& path, const std::string& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}
