// The engine's chief header: the run state that the game and the engine share, the game's four
// hooks, and the engine interface of the start-up and run loop. The engine builds on core/, on the
// physics' two public headers (physics/physics.h, physics/step.h), on resources/ and on the
// platform's Windows-shaped layers; the game includes it and the engine's other headers.
#pragma once
#include "core/clock.h"
#include "core/files.h"
#include "core/random.h"
#include "core/smallmath.h"

#include <cstdint>

struct Sprite;

// Run state.
extern int32_t engineRunning;  // the run loop runs while it is 1
extern int32_t quitRequested;  // set by the game with engineRunning = 0 to quit without asking
extern int32_t gameActive;     // updates and the first-update set-up run only while it is 1
extern int32_t closeRequested; // a window was closed
extern int32_t appActive;      // the device window is neither minimised nor hidden
extern int32_t deviceReady;    // the device may be used for frames
extern int32_t windowed;       // 1 windowed, 0 full screen
extern int32_t firstUpdatePending;
extern int32_t deviceRecreating;
extern Sprite* quitPromptSprite;
extern const char* engineCaption;
extern int32_t windowRect[4];
extern int32_t hostDialogId;
extern int32_t renderControlId;
extern int32_t physicsSetupMode;
extern float speedReadingTimer;

// The game's hooks.
void gameInit(void);
void gameUpdate(void);
void gameShutdown(void);
void gameOptionsFill(void);

// Start-up, run loop and quit prompt.
void engineRun(int32_t hostDialog, int32_t renderControl);
int engineCreate(void);
void engineStateInit(void);
void gameStartup(void);
void frameUpdate(void);
int quitConfirm(void);
// Quits as the quit prompt's Escape does, from wherever the program waits (the Game Options
// dialog, the game, a prompt); for Ctrl+C and termination requests.
void engineQuitRequest(void);
void iSpriteWaitAnyKey(Sprite* sprite);
int iMessagePump(void);
void engineShutdown(void);
// The whole program: the start-up steps around engineRun. Returns the process exit code.
int engineMain(void);

void iWindowSetTitle(const char* text);
// Forgets the keys and buttons held: their releases went to a window that has closed since.
void inputHeldForget(void);
