// What the test game counts, for the engine's tests.
#pragma once

struct TestGameCounters {
    int optionsFills;
    int inits;
    int updates;
    int shutdowns;
    int setupModeAtInit;
    int updatesAtInit;
    int quitAfterUpdates; // 0: never quits by itself
};

extern TestGameCounters testGame;
