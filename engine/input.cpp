/*
 * Polls the mouse, keyboard and game controllers through DirectInput into the shared inputState,
 * and answers the game's queries from that snapshot. inputSetHost should come before inputCreate,
 * because device creation asks the host for the focus window and the window mode. inputUpdate then
 * refreshes the snapshot, and the query functions mostly just read it. The pressed-once queries
 * also set a latch per key or button, which a later update clears when it sees the input released.
 * The cursor is not read from Windows but derived from the mouse's running axis counts, a base and
 * a slack per axis.
 */
#include "engine/input.h"

#include "platform/base/msgbox.h"

#include <cstdio>
#include <cstring>

InputState inputState;
float mouseDivisor = 320.0f;

namespace {

// Starts with all entries null, so the helpers below work with their defaults until inputSetHost
// is called.
InputHost inputHost;

int backBufferWidth(void) {
    int width = inputHost.backBufferWidth ? inputHost.backBufferWidth() : 640;
    // At least 1, because iMouseGetX divides by it and cursorAxisUpdate takes size - 1 as the last
    // pixel.
    return width > 0 ? width : 1;
}

int backBufferHeight(void) {
    int height = inputHost.backBufferHeight ? inputHost.backBufferHeight() : 480;
    return height > 0 ? height : 1;
}

int hostWindowed(void) {
    return inputHost.windowed ? inputHost.windowed() : 1;
}
HWND hostFocusWindow(void) {
    return inputHost.focusWindow ? inputHost.focusWindow() : nullptr;
}

void messagePumpOnce(void) {
    if (inputHost.messagePump)
        inputHost.messagePump();
}

// The step number in the message tells which call failed. Apart from a failed device creation,
// callers carry on after the box.
void initializationFailed(int step) {
    char text[64];
    snprintf(text, sizeof text, "DirectInput initialization failed (%d)!", step);
    MessageBoxA(nullptr, text, nullptr, MB_OK);
}

// After a failed read: acquire again for as long as the device says its input was lost.
void reacquire(IDirectInputDevice8* device) {
    // Any other result ends the loop, including a refusal because the window is in the background.
    // The next failed read then tries again.
    while (device->Acquire() == DIERR_INPUTLOST) {
    }
}

// Takes the pointer by reference and nulls it, so a second call does nothing and inputUpdate skips
// the device.
void releaseDevice(IDirectInputDevice8*& device) {
    if (!device)
        return;
    device->Unacquire();
    device->Release();
    device = nullptr;
}

BOOL joystickFound(const DIDEVICEINSTANCE* instance, void* context) {
    InputState& state = inputState;
    if (state.joystickCount >= INPUT_MAX_JOYSTICKS)
        return DIENUM_STOP;
    IDirectInputDevice8* device = nullptr;
    // The count grows only on success, so a controller that cannot be created leaves no gap in the
    // array.
    if (SUCCEEDED(state.directInput->CreateDevice(instance->guidInstance, &device, nullptr)))
        state.joysticks[state.joystickCount++] = device;
    return state.joystickCount < INPUT_MAX_JOYSTICKS ? DIENUM_CONTINUE : DIENUM_STOP;
}

// Every axis reads -1000..1000 with a dead zone of a tenth of the range.
BOOL joystickAxisFound(const DIDEVICEOBJECTINSTANCE* object, void* context) {
    IDirectInputDevice8* device = (IDirectInputDevice8*)context;
    DIPROPRANGE range;
    range.diph.dwSize = sizeof(DIPROPRANGE);
    range.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    range.diph.dwHow = DIPH_BYID;
    range.diph.dwObj = object->dwType;
    // joystickAxis multiplies by 0.001 and relies on this range to arrive at -1..1.
    range.lMin = -1000;
    range.lMax = 1000;
    if (FAILED(device->SetProperty(DIPROP_RANGE, &range.diph)))
        return DIENUM_STOP;
    DIPROPDWORD zone;
    zone.diph.dwSize = sizeof(DIPROPDWORD);
    zone.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    zone.diph.dwHow = DIPH_BYID;
    zone.diph.dwObj = object->dwType;
    // DirectInput measures the dead zone in ten-thousandths, whatever the axis range, so 1000 is a
    // tenth and not the full lMax.
    zone.dwData = 1000;
    if (FAILED(device->SetProperty(DIPROP_DEADZONE, &zone.diph)))
        return DIENUM_STOP;
    return DIENUM_CONTINUE;
}

void mouseCreate(void) {
    InputState& state = inputState;
    if (FAILED(state.directInput->CreateDevice(GUID_SysMouse, &state.mouse, nullptr))) {
        state.mouse = nullptr;
        initializationFailed(2);
        return;
    }
    if (FAILED(state.mouse->SetDataFormat(&c_dfDIMouse2)))
        initializationFailed(3);
    // Full screen takes the mouse exclusively, while a window shares it with the desktop.
    // Foreground access means the device is lost when the focus window loses the focus, and reads
    // fail until it is acquired again.
    DWORD level = hostWindowed() ? DISCL_NONEXCLUSIVE | DISCL_FOREGROUND : DISCL_EXCLUSIVE | DISCL_FOREGROUND;
    state.mouse->SetCooperativeLevel(hostFocusWindow(), level);
    DIPROPDWORD mode;
    mode.diph.dwSize = sizeof(DIPROPDWORD);
    mode.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    mode.diph.dwObj = 0;
    mode.diph.dwHow = DIPH_DEVICE;
    // Absolute mode makes lX and lY running totals instead of changes since the last read.
    // mouseUpdate depends on that when it subtracts the base.
    mode.dwData = DIPROPAXISMODE_ABS;
    if (FAILED(state.mouse->SetProperty(DIPROP_AXISMODE, &mode.diph)))
        initializationFailed(5);
    // Acquired last, because the data format, cooperative level and axis mode cannot be changed on
    // an acquired device.
    state.mouse->Acquire();
}

void keyboardCreate(void) {
    InputState& state = inputState;
    if (FAILED(state.directInput->CreateDevice(GUID_SysKeyboard, &state.keyboard, nullptr))) {
        state.keyboard = nullptr;
        initializationFailed(6);
        return;
    }
    if (FAILED(state.keyboard->SetDataFormat(&c_dfDIKeyboard)))
        initializationFailed(7);
    if (FAILED(state.keyboard->SetCooperativeLevel(hostFocusWindow(), DISCL_NONEXCLUSIVE | DISCL_FOREGROUND)))
        initializationFailed(8);
    state.keyboard->Acquire();
}

void joysticksCreate(void) {
    InputState& state = inputState;
    state.joystickCount = 0;
    if (!state.directInput)
        return;
    // joystickFound runs inside this call, so joystickCount is final when the loop below starts.
    state.directInput->EnumDevices(DI8DEVCLASS_GAMECTRL, joystickFound, nullptr, DIEDFL_ATTACHEDONLY);
    for (uint32_t i = 0; i < state.joystickCount; i++) {
        IDirectInputDevice8* device = state.joysticks[i];
        device->SetDataFormat(&c_dfDIJoystick2);
        device->SetCooperativeLevel(hostFocusWindow(), DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
        // The device is passed as the context so that joystickAxisFound can set the properties of
        // each axis on it, which has to happen before Acquire.
        device->EnumObjects(joystickAxisFound, device, DIDFT_AXIS);
        device->Acquire();
    }
}

// One cursor axis: motion beyond the edges goes into the slack, so moving back leaves the edge at once.
void cursorAxisUpdate(float moved, float& cursor, float& slack, int size) {
    // moved is the whole distance since the base, not the last step. With size 640 and slack 0,
    // moved 700 gives cursor 639 and slack 61; moving back to 698 then gives 637 at once, without
    // first undoing the 61 units of overshoot.
    cursor = moved - slack;
    if (cursor < 0.0f) {
        slack = slack + cursor;
        cursor = 0.0f;
    }
    if (cursor >= (float)size) {
        slack = slack + cursor - (float)(size - 1);
        cursor = (float)(size - 1);
    }
}

// Raw axis difference with 32-bit wrap-around, as the counters themselves wrap.
int32_t rawDifference(LONG raw, int32_t base) {
    // Subtracting as unsigned avoids signed overflow: a raw value of 0x80000001 against a base of
    // 0x7FFFFFFF gives 2.
    return (int32_t)((uint32_t)raw - (uint32_t)base);
}

void mouseUpdate(void) {
    InputState& state = inputState;
    memset(&state.mouseState, 0, sizeof state.mouseState);
    // On failure the buttons read as released, but the cursor, the latches and a pending rebase
    // stay as they were for the next successful read.
    if (FAILED(state.mouse->GetDeviceState(sizeof state.mouseState, &state.mouseState))) {
        reacquire(state.mouse);
        memset(&state.mouseState, 0, sizeof state.mouseState);
        return;
    }
    if (state.rebased == 0) {
        state.baseX = state.mouseState.lX;
        state.baseY = state.mouseState.lY;
        // A negative slack acts as the starting offset. For a requested x of 320 the slack is
        // -320, and as the motion from the new base is 0, the cursor lands on 320.
        state.slackX = -state.requestedX;
        state.slackY = -state.requestedY;
        state.rebased = 1;
    }
    int width = backBufferWidth(), height = backBufferHeight();
    // Both axes use the width, so equal hand movements cover equal pixels across and down. At
    // width 640 and divisor 320, one raw unit is 2 pixels.
    float scale = (float)width / mouseDivisor;
    float mx = scale * (float)rawDifference(state.mouseState.lX, state.baseX);
    float my = scale * (float)rawDifference(state.mouseState.lY, state.baseY);
    cursorAxisUpdate(mx, state.cursorX, state.slackX, width);
    cursorAxisUpdate(my, state.cursorY, state.slackY, height);
    for (int button = 0; button < 3; button++)
        if (!(state.mouseState.rgbButtons[button] & 0x80))
            state.mouseLatches[button] = 0;
}

void keyboardUpdate(void) {
    InputState& state = inputState;
    memset(state.keyStates, 0, sizeof state.keyStates);
    if (FAILED(state.keyboard->GetDeviceState(sizeof state.keyStates, state.keyStates))) {
        reacquire(state.keyboard);
        // A lost keyboard counts as all keys released, so the loop below clears the latches too. A
        // key still held once input returns is then reported as a new press.
        memset(state.keyStates, 0, sizeof state.keyStates);
    }
    for (int key = 0; key < 256; key++)
        if (!(state.keyStates[key] & 0x80))
            state.keyLatches[key] = 0;
}

void joystickUpdate(uint32_t index) {
    InputState& state = inputState;
    IDirectInputDevice8* device = state.joysticks[index];
    DIJOYSTATE2& joystick = state.joystickStates[index];
    // Some controllers deliver no data by themselves and have to be polled before their state is
    // read.
    device->Poll();
    memset(&joystick, 0, sizeof joystick);
    if (FAILED(device->GetDeviceState(sizeof joystick, &joystick))) {
        reacquire(device);
        memset(&joystick, 0, sizeof joystick);
    }
    for (int button = 0; button < 128; button++)
        if (!(joystick.rgbButtons[button] & 0x80))
            state.joystickLatches[index][button] = 0;
}

int keyHeld(int key) {
    // DirectInput marks a held key with the top bit of its byte. An index outside 0..255, -1
    // included, reads as released.
    return key >= 0 && key < 256 && (inputState.keyStates[key] & 0x80) ? 1 : 0;
}

int anyKeyHeld(void) {
    for (int key = 0; key < 256; key++)
        if (inputState.keyStates[key] & 0x80)
            return 1;
    return 0;
}

int mouseButtonHeld(int button) {
    return button >= 0 && button < 8 && (inputState.mouseState.rgbButtons[button] & 0x80) ? 1 : 0;
}

// A pressed-once test: 1 for a held input whose latch is clear, and the latch is then set.
int pressedOnce(int held, uint8_t& latch) {
    // The latch is shared by all callers: for a key held over three updates the first query gets 1
    // and later ones 0, even within the same update. An update has to see the release before the
    // key can count again.
    if (!held || latch)
        return 0;
    latch = 1;
    return 1;
}

bool joystickIndexValid(int joystick) {
    return joystick >= 0 && joystick < INPUT_MAX_JOYSTICKS;
}

float joystickAxis(LONG raw) {
    float value = (float)raw * 0.001f;
    // The clamp also covers an axis whose range could not be set and that still reports larger
    // numbers.
    return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}

} // namespace

void inputSetHost(const InputHost& host) {
    inputHost = host;
}

int inputCreate(void) {
    InputState& state = inputState;
    // The pointers and the count are cleared first because iMouseSetPosition below already runs
    // inputUpdate, before the keyboard and controllers exist.
    memset(state.joysticks, 0, sizeof state.joysticks);
    state.joystickCount = 0;
    state.directInput = nullptr;
    state.mouse = nullptr;
    state.keyboard = nullptr;

    void* object = nullptr;
    if (FAILED(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8, &object, nullptr)))
        initializationFailed(1);
    else
        state.directInput = (IDirectInput8*)object;

    if (state.directInput)
        mouseCreate();
    // Set before the cursor is placed, since the update inside iMouseSetPosition scales by it.
    mouseDivisor = 320.0f;
    const float centre[2] = {0.5f, 0.5f};
    iMouseSetPosition(centre);
    if (state.directInput)
        keyboardCreate();
    memset(state.keyLatches, 0, sizeof state.keyLatches);
    joysticksCreate();
    // The result is 0 even when devices are missing. Failures show up only as message boxes and
    // null pointers.
    return 0;
}

void inputRelease(void) {
    InputState& state = inputState;
    // The devices go before the DirectInput object that created them.
    for (uint32_t i = 0; i < state.joystickCount; i++)
        releaseDevice(state.joysticks[i]);
    state.joystickCount = 0;
    releaseDevice(state.keyboard);
    releaseDevice(state.mouse);
    if (state.directInput)
        state.directInput->Release();
    state.directInput = nullptr;
    // Without devices every key and button reads as released.
    memset(state.keyStates, 0, sizeof state.keyStates);
    memset(&state.mouseState, 0, sizeof state.mouseState);
    memset(state.joystickStates, 0, sizeof state.joystickStates);
}

void inputUpdate(void) {
    InputState& state = inputState;
    if (state.mouse)
        mouseUpdate();
    if (state.keyboard)
        keyboardUpdate();
    for (uint32_t i = 0; i < state.joystickCount; i++)
        joystickUpdate(i);
}

int iKeyDown(int key) {
    if (key != -1)
        return keyHeld(key);
    // For -1 the answer comes from the old snapshot, and the refresh afterwards serves the next
    // call. A loop on iKeyDown(-1) therefore makes progress without calling inputUpdate itself.
    int held = anyKeyHeld();
    inputUpdate();
    return held;
}

int iKeyPressed(int key) {
    if (key < 0 || key > 255)
        return 0;
    return pressedOnce(keyHeld(key), inputState.keyLatches[key]);
}

void iKeyWaitRelease(int key) {
    // Polls without a pause until the release. A failed keyboard read clears the key states, so
    // losing the focus ends the wait as well. Messages are pumped once, afterwards.
    while (key == -1 ? anyKeyHeld() : keyHeld(key))
        inputUpdate();
    messagePumpOnce();
}

int iMouseButtonDown(int button) {
    return mouseButtonHeld(button);
}

int iMouseButtonPressed(int button) {
    if (button < 0 || button > 7)
        return 0;
    return pressedOnce(mouseButtonHeld(button), inputState.mouseLatches[button]);
}

void iMouseWaitRelease(int button) {
    // Here -1 stands for the first three buttons, not all eight that the state holds.
    while (button == -1 ? mouseButtonHeld(0) || mouseButtonHeld(1) || mouseButtonHeld(2)
                        : mouseButtonHeld(button))
        inputUpdate();
    messagePumpOnce();
}

float iMouseGetX(void) {
    // Runs from 0 to just below 1, as cursorAxisUpdate keeps the cursor under the back-buffer
    // width.
    return inputState.cursorX / (float)backBufferWidth();
}
float iMouseGetY(void) {
    return inputState.cursorY / (float)backBufferHeight();
}

// position holds fractions of the back buffer, so 0.5, 0.5 is the centre. The update at the end
// applies the request at once and also refreshes the keyboard and controllers. If the mouse cannot
// be read, the request waits for a later update.
void iMouseSetPosition(const float* position) {
    inputState.requestedX = (float)backBufferWidth() * position[0];
    inputState.requestedY = (float)backBufferHeight() * position[1];
    inputState.rebased = 0;
    inputUpdate();
}

// A divisor of 0 or less would make the cursor infinite; such a call is ignored.
void iMouseSetSensitivity(int divisor) {
    if (divisor > 0)
        mouseDivisor = (float)divisor;
}

int iMouseSetExclusive(int exclusive) {
    InputState& state = inputState;
    // Full screen keeps the exclusive access chosen in mouseCreate, so the call changes nothing
    // there. That case and a missing mouse return 0; otherwise the result is that of Acquire.
    if (!hostWindowed() || !state.mouse)
        return 0;
    // The cooperative level can only be changed while the device is not acquired.
    state.mouse->Unacquire();
    DWORD level = exclusive ? DISCL_EXCLUSIVE | DISCL_FOREGROUND : DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;
    state.mouse->SetCooperativeLevel(hostFocusWindow(), level);
    HRESULT result = state.mouse->Acquire();
    // The next mouse update takes a new base, which puts the cursor back at the last requested
    // position.
    state.rebased = 0;
    return result;
}

int iJoystickButtonDown(int joystick, int button) {
    if (!joystickIndexValid(joystick) || button < 0 || button > 127)
        return 0;
    // A valid index with no controller behind it reads a zeroed state, so its buttons are up.
    return (inputState.joystickStates[joystick].rgbButtons[button] & 0x80) ? 1 : 0;
}

int iJoystickButtonPressed(int joystick, int button) {
    if (!joystickIndexValid(joystick) || button < 0 || button > 127)
        return 0;
    return pressedOnce(iJoystickButtonDown(joystick, button), inputState.joystickLatches[joystick][button]);
}

float iJoystickGetX(int joystick) {
    // An invalid index reads as a centred stick.
    return joystickIndexValid(joystick) ? joystickAxis(inputState.joystickStates[joystick].lX) : 0.0f;
}

float iJoystickGetY(int joystick) {
    return joystickIndexValid(joystick) ? joystickAxis(inputState.joystickStates[joystick].lY) : 0.0f;
}
