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
// Scripted per scenario: called at the end of gameInit and of every gameUpdate when set.
extern void (*testGameInitHook)(void);
extern void (*testGameUpdateHook)(void);
