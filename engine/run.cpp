// Start-up, the run loop, the quit prompt, the wait-for-a-key screen and the shutdown.
#include "engine/engine.h"

#include "engine/display.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/settings.h"
#include "engine/options.h"
#include "engine/sprite.h"
#include "engine/sound.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "physics/physics.h"
#include "physics/step.h"
#include "platform/dinput/dinput.h"
#include "platform/win/win.h"

namespace {

// Set while the shutdown waits for the keys: nothing may block then, since no window may be left
// to send a message.
int pumpNeverBlocks = 0;

// One message: a non-blocking peek while the device window is active, else a blocking get.
// Returns 1 and the message when one was taken (the quit message counts as none).
int messageTake(MSG* msg) {
    if (appActive || pumpNeverBlocks)
        return PeekMessageA(msg, nullptr, 0, 0, PM_REMOVE) && msg->message != WM_QUIT;
    return GetMessageA(msg, nullptr, 0, 0) > 0;
}

// The device test of one pass: 1 when the pass may go on.
int deviceTest(void) {
    HRESULT result = device->TestCooperativeLevel();
    if (result == D3DERR_DEVICELOST)
        return 0;
    if (result == D3DERR_DEVICENOTRESET) {
        if (windowed) {
            D3DDISPLAYMODE mode;
            direct3d->GetAdapterDisplayMode(adapterIndex, &mode);
            presentParams.BackBufferFormat = mode.Format;
        }
        if (FAILED(deviceReset())) {
            engineRunning = 0;
            deviceReady = 0;
            return 0;
        }
        return 1;
    }
    if (FAILED(result)) {
        engineRunning = 0;
        deviceReady = 0;
        return 0;
    }
    return 1;
}

// One idle pass of the loop after the message test.
void loopPass(void) {
    clockTick();
    if (!deviceTest())
        return;
    if (!gameActive)
        return;
    if (firstUpdatePending) {
        firstUpdatePending = 0;
        physicsTablesCreate();
        gameStartup();
        clockRebase();
    }
    if (!engineClock.skipUpdate) {
        inputUpdate();
        audioUpdate();
        frameUpdate();
        clockUpdateDone();
    }
    if (!engineClock.skipRender && engineClock.updatedSinceRender) {
        frameRender();
        clockFrameDone();
    }
}

void waitMouseRelease(void) {
    iMouseWaitRelease(-1);
}

// The window layer's key and mouse events feed the DirectInput-shaped devices.
void rawKeyFeed(const RawKeyEvent& event) {
    dinputFeedQtKey(event.qtKey, event.scanCode, 0, event.pressed ? 1 : 0, event.repeat ? 1 : 0);
}

unsigned mouseButtonsHeld = 0;

void rawMouseFeed(const RawMouseEvent& event) {
    if (event.dx || event.dy)
        dinputFeedMouseMove(event.dx, event.dy);
    const unsigned masks[3] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};
    for (int button = 0; button < 3; button++) {
        if ((event.buttons ^ mouseButtonsHeld) & masks[button])
            dinputFeedMouseButton(button, (event.buttons & masks[button]) ? 1 : 0);
    }
    mouseButtonsHeld = event.buttons;
    if (event.wheel)
        dinputFeedWheel(event.wheel);
}

} // namespace

void inputHeldForget(void) {
    for (int key = 0; key < 256; key++)
        dinputFeedKey(key, 0);
    for (int button = 0; button < 8; button++)
        dinputFeedMouseButton(button, 0);
    mouseButtonsHeld = 0;
}

namespace {

void exclusiveMouse(HWND window, int exclusive) {
    pointerCapture(window, exclusive != 0);
}

int hostBackBufferWidth(void) {
    return (int)backBufferDesc.Width;
}
int hostBackBufferHeight(void) {
    return (int)backBufferDesc.Height;
}
int hostWindowed(void) {
    return windowed;
}
HWND hostFocusWindow(void) {
    return focusWindow;
}

// What input, sound and the physics take from the framework and the loop.
void engineHostsConnect(void) {
    InputHost input = {hostBackBufferWidth, hostBackBufferHeight, hostWindowed, hostFocusWindow,
                       iMessagePump};
    inputSetHost(input);
    SoundHost sound = {hostFocusWindow, iMessagePump};
    audioSetHost(sound);
    physicsMessagePump = iMessagePump;
    rawKeyObserverSet(rawKeyFeed);
    rawMouseObserverSet(rawMouseFeed);
    dinputSetEventPoll(winProcessEvents);
    dinputSetExclusiveHook(exclusiveMouse);
}

void screenSize(int* width, int* height) {
    *width = GetSystemMetrics(SM_CXSCREEN);
    *height = GetSystemMetrics(SM_CYSCREEN);
}

// The game's shutdown comes before its physics work tables go.
void physicsTablesRelease(void) {
    gameShutdown();
    physicsTablesFree();
}

} // namespace

void gameStartup(void) {
    physicsSetupMode = 1;
    gameInit();
    physicsSetupMode = 0;
    speedReadingTimer = 1.0f;
}

void frameUpdate(void) {
    // The ten physics passes in their fixed order, then the game with a fresh text list.
    physicsStep();
    textListClear();
    gameUpdate();
}

int iMessagePump(void) {
    MSG msg;
    if (!messageTake(&msg))
        return 0;
    TranslateMessage(&msg);
    return (int)DispatchMessageA(&msg);
}

int quitConfirm(void) {
    closeRequested = 0;
    iKeyWaitRelease(-1);
    soundsPause();
    inputUpdate();
    if (iKeyDown(DIK_ESCAPE))
        return 1;
    for (;;) {
        if (quitRequested)
            return 1;
        // Left Alt is read from the same input state as the count of held keys: read after the
        // refresh, a released Alt would resume the prompt (Alt+Tab).
        int leftAltHeld = iKeyDown(DIK_LMENU);
        if (iKeyDown(-1) && !leftAltHeld) {
            gameActive = 1;
            engineRunning = 1;
            iKeyWaitRelease(-1);
            soundsResume();
            return 0;
        }
        iSpritePresent(quitPromptSprite);
        iMessagePump();
        if (closeRequested)
            return 1;
        inputUpdate();
        if (iKeyDown(DIK_ESCAPE))
            return 1;
    }
}

void engineQuitRequest(void) {
    quitRequested = 1;
    engineRunning = 0;
    closeRequested = 1;
    // Ends a modal dialog's loop; the run loop's own waits take it as no message.
    PostQuitMessage(0);
}

void iSpriteWaitAnyKey(Sprite* sprite) {
    closeRequested = 0;
    iKeyWaitRelease(-1);
    waitMouseRelease();
    while (!(iKeyDown(-1) || iMouseButtonDown(0) || iJoystickButtonDown(0, 0) || closeRequested)) {
        iSpritePresent(sprite);
        iMessagePump();
    }
    iKeyWaitRelease(-1);
    waitMouseRelease();
}

void engineRun(int32_t hostDialog, int32_t renderControl) {
    HWND previousForeground = GetForegroundWindow();
    firstUpdatePending = 1;
    deviceRecreating = 0;
    engineRunning = 1;
    quitRequested = 0;
    hostDialogId = hostDialog;
    renderControlId = renderControl;

    if (engineCreate() && optionsDialogRun()) {
        SetForegroundWindow(focusWindow);
        if (!windowed && fullScreenPopup) {
            SetWindowPos(fullScreenPopup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            ShowWindow(fullScreenPopup, SW_SHOW);
        }
        gameActive = 1;
        closeRequested = 0;
        quitPromptSprite = iSpriteCreate("system\\areyousure.lha", 1);
        for (;;) {
            while (engineRunning) {
                MSG msg;
                if (messageTake(&msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageA(&msg);
                    continue;
                }
                if (appActive && deviceReady)
                    loopPass();
            }
            if (quitConfirm())
                break;
        }
        // A quit before the first update: the game never started and has nothing to shut down.
        if (!firstUpdatePending)
            physicsTablesRelease();
    }
    engineShutdown();
    if (previousForeground)
        SetForegroundWindow(previousForeground);
}

int engineCreate(void) {
    engineStateInit();
    engineHostsConnect();
    if (!displayCreate())
        return 0;
    inputCreate();
    audioCreate();
    renderCapabilitiesRead();
    return 1;
}

void engineStateInit(void) {
    baseFolderInit();
    displayStateInit();
    engineCaption = "Lumoxa game";
    windowRect[0] = 0;
    windowRect[1] = 0;
    windowRect[2] = 319;
    windowRect[3] = 239;
    appActive = 0;
    deviceReady = 0;
    clockInit();
    physicsSetupMode = 0;
    speedReadingTimer = 0.0f;
    antialiasEnabled = 0;
    bodyTemplateInit();
    spriteTemplateInit();
    engineTablesCreate();
}

void engineShutdown(void) {
    pumpNeverBlocks = 1;
    iKeyWaitRelease(-1);
    pumpNeverBlocks = 0;
    appActive = 0;
    deviceReady = 0;
    if (device) {
        device->SetTexture(0, nullptr);
        device->SetTexture(1, nullptr);
        device->SetTexture(2, nullptr);
    }
    audioRelease();
    inputRelease();
    displayRelease();
}

int engineMain(void) {
    baseFolderInit();
    randomSeedDefault();
    textPoolCreate();
    settingsSetScreenSizeSource(screenSize);
    settingsIniRead();
    engineRun(102, 1004);
    settingsIniWrite();
    textPoolFree();
    return 0;
}
