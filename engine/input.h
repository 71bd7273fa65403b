// Keyboard, mouse and game controllers, polled once per update step.
#pragma once
#include "platform/base/wintypes.h"
#include "platform/dinput/dinput.h"

#include <cstdint>

constexpr int INPUT_MAX_JOYSTICKS = 8;

struct InputState {
    uint8_t joystickLatches[INPUT_MAX_JOYSTICKS][128];
    DIJOYSTATE2 joystickStates[INPUT_MAX_JOYSTICKS];
    uint32_t joystickCount;
    IDirectInputDevice8* joysticks[INPUT_MAX_JOYSTICKS];
    uint8_t keyLatches[256];
    uint8_t keyStates[256];
    IDirectInputDevice8* keyboard;
    int32_t rebased; // 0: the next mouse update takes the raw position as its base
    float cursorX, cursorY;
    float slackX, slackY;
    float requestedX, requestedY;
    int32_t baseX, baseY;
    uint8_t mouseLatches[8];
    DIMOUSESTATE2 mouseState;
    IDirectInputDevice8* mouse;
    IDirectInput8* directInput;
};

extern InputState inputState;
// Back-buffer pixels per raw mouse unit = back-buffer width / this.
extern float mouseDivisor;

// What input takes from the device framework and the run loop; the engine shell fills it in.
// Missing entries read as a 640 x 480 windowed back buffer, no focus window and no messages.
struct InputHost {
    int (*backBufferWidth)(void);
    int (*backBufferHeight)(void);
    int (*windowed)(void);
    HWND (*focusWindow)(void);
    int (*messagePump)(void);
};
void inputSetHost(const InputHost& host);

int inputCreate(void);
void inputRelease(void);
void inputUpdate(void);

int iKeyDown(int key);
int iKeyPressed(int key);
void iKeyWaitRelease(int key);
int iMouseButtonDown(int button);
int iMouseButtonPressed(int button);
void iMouseWaitRelease(int button);
float iMouseGetX(void);
float iMouseGetY(void);
void iMouseSetPosition(const float* position);
void iMouseSetSensitivity(int divisor);
int iMouseSetExclusive(int exclusive);
int iJoystickButtonDown(int joystick, int button);
int iJoystickButtonPressed(int joystick, int button);
float iJoystickGetX(int joystick);
float iJoystickGetY(int joystick);
