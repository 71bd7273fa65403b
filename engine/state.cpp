// The run state that the loop, the window procedures, the device framework and the game share.
#include "engine/engine.h"

int32_t engineRunning = 0;
int32_t quitRequested = 0;
int32_t gameActive = 0;
int32_t closeRequested = 0;
int32_t appActive = 0;
int32_t deviceReady = 0;
int32_t windowed = 1;
int32_t firstUpdatePending = 0;
int32_t deviceRecreating = 0;
Sprite* quitPromptSprite = nullptr;
const char* engineCaption = "Lumoxa game";
int32_t windowRect[4] = {0, 0, 319, 239};
int32_t hostDialogId = 0;
int32_t renderControlId = 0;
