/*
 * Owns the program's windows and the Direct3D device that draws into them. displayCreate builds
 * the host dialog and the popup, enumerates the adapters, replaces a dialog control with the
 * rendering window and calls deviceCreate; displayRelease undoes this. fullScreenToggle moves the
 * device between the rendering window and the popup with a reset, while deviceForceWindowed
 * rebuilds it from nothing. The window procedures pass size changes on to deviceReset. They share
 * deviceReady, which is lowered while the device is being changed so that paint messages render
 * nothing.
 */
#include "engine/display.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "platform/d3d8/present_qt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

IDirect3DDevice8* device = nullptr;
// Kept after deviceCreate because every reset passes it again; a window resize changes just the
// back buffer size in it.
D3DPRESENT_PARAMETERS presentParams;
D3DSURFACE_DESC backBufferDesc;
D3DCAPS8 deviceCaps;
DWORD deviceBehavior = 0;
// Client area of the rendering window as last measured. It sets the size of a windowed back buffer
// and is what WM_EXITSIZEMOVE compares against.
RECT clientRect;
DWORD savedWindowStyle = 0;
HWND hostDialog = nullptr;
HWND renderingWindow = nullptr;
HWND fullScreenPopup = nullptr;
HWND focusWindow = nullptr;
HWND deviceWindow = nullptr;
int32_t hostMargins[4];

namespace {
int windowTargetsUsed = 1;
}

// Takes effect in displayCreate, which installs the target provider, and is read again in
// displayRelease, so it must not change between the two.
void displayWindowTargetsUse(int use) {
    windowTargetsUsed = use;
}

namespace {

// The reference follows adapterIndex at the time of the call; after a change of adapter it has to
// be fetched again.
DeviceInfo& currentDevice(void) {
    AdapterInfo& adapter = adapters[adapterIndex];
    return adapter.devices[adapter.currentDevice];
}

// The rendering window keeps 4:3 of the host's client width; the right and bottom margins are not kept.
void hostChildPlace(HWND window) {
    RECT client;
    GetClientRect(hostDialog, &client);
    // The left margin is used on both sides. A client width of 660 with a margin of 10 gives a
    // window 640 wide and 640 * 75 / 100 = 480 high.
    int width = (client.right - client.left) - 2 * hostMargins[0];
    if (width < 0)
        width = 0; // a minimised host has no client area
    int height = width * 75 / 100;
    MoveWindow(window, hostMargins[0], hostMargins[1], width, height, TRUE);
}

// Must run before presentParamsFill and CreateDevice, which read the deviceWindow and focusWindow
// chosen here.
void windowsAdjust(void) {
    if (windowed) {
        if (fullScreenPopup) {
            windowFullScreen(fullScreenPopup, false);
            ShowWindow(fullScreenPopup, SW_HIDE);
        }
        focusWindow = hostDialog;
        deviceWindow = renderingWindow;
    } else {
        if (IsIconic(fullScreenPopup))
            ShowWindow(fullScreenPopup, SW_RESTORE);
        ShowWindow(fullScreenPopup, SW_SHOW);
        // A full-screen device owns the whole screen: the popup covers it (the device fits its
        // back buffer into it), also where no window manager takes the full-screen request.
        SetWindowPos(fullScreenPopup, HWND_TOPMOST, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                     GetSystemMetrics(SM_CYSCREEN), SWP_SHOWWINDOW);
        windowFullScreen(fullScreenPopup, true);
        focusWindow = fullScreenPopup;
        deviceWindow = fullScreenPopup;
    }
}

void presentParamsFill(void) {
    DeviceInfo& info = currentDevice();
    ModeInfo& mode = info.modes[info.currentMode];
    presentParams.Windowed = info.windowed;
    presentParams.MultiSampleType = info.multiSampleType;
    presentParams.AutoDepthStencilFormat = mode.depthStencilFormat;
    presentParams.hDeviceWindow = deviceWindow;
    // In a window the back buffer follows the client area and the desktop's format, as the
    // desktop's mode stays in force. In full screen the selected mode supplies size and format.
    if (info.windowed) {
        presentParams.BackBufferWidth = (UINT)(clientRect.right - clientRect.left);
        presentParams.BackBufferHeight = (UINT)(clientRect.bottom - clientRect.top);
        presentParams.BackBufferFormat = adapters[adapterIndex].desktop.Format;
    } else {
        presentParams.BackBufferWidth = mode.width;
        presentParams.BackBufferHeight = mode.height;
        presentParams.BackBufferFormat = mode.format;
    }
}

// The device window's rectangle in its parent's client coordinates (the desktop's for the popup),
// which is where deviceWindowPlace puts it back.
void deviceWindowRectRead(void) {
    RECT area;
    GetWindowRect(deviceWindow, &area);
    HWND parent = GetParent(deviceWindow);
    // GetParent also returns the owner of a popup, so the style is tested too: only a true child
    // is converted from screen to parent coordinates. The RECT is passed as two points.
    if (parent && (GetWindowLongA(deviceWindow, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, (POINT*)&area, 2);
    windowRect[0] = area.left;
    windowRect[1] = area.top;
    windowRect[2] = area.right;
    windowRect[3] = area.bottom;
}

void deviceWindowPlace(void) {
    SetWindowPos(deviceWindow, HWND_NOTOPMOST, windowRect[0], windowRect[1], windowRect[2] - windowRect[0],
                 windowRect[3] - windowRect[1], SWP_SHOWWINDOW);
}

void backBufferDescRead(void) {
    IDirect3DSurface8* backBuffer = nullptr;
    if (SUCCEEDED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) {
        backBuffer->GetDesc(&backBufferDesc);
        // GetBackBuffer adds a reference. Kept, it would make the next Reset fail and show up as a
        // leftover in deviceReleaseChecked.
        backBuffer->Release();
    }
}

// Releases the device; references left over are the fatal error.
HRESULT deviceReleaseChecked(void) {
    if (!device)
        return 0;
    // Release returns the references that remain. The pointer is cleared in either case, so the
    // old device is not used again.
    ULONG left = device->Release();
    device = nullptr;
    if (left > 0)
        return errorShow(ERROR_RESET_FAILED_REFERENCES, 1);
    return 0;
}

} // namespace
// Forgets the pointers without releasing anything, so it belongs before displayCreate or after
// displayRelease.
void displayStateInit(void) {
    adapterIndex = 0;
    adapterCount = 0;
    direct3d = nullptr;
    device = nullptr;
    hostDialog = renderingWindow = fullScreenPopup = focusWindow = deviceWindow = nullptr;
    minDepthBits = 16;
    minStencilBits = 4;
    useDepthBuffer = 1;
    memset(&presentParams, 0, sizeof presentParams);
}

// Expects the device objects to be released already. On failure device is null and the code is
// returned; on success the caller still has to set deviceReady.
HRESULT deviceCreate(void) {
    windowsAdjust();
    memset(&presentParams, 0, sizeof presentParams);
    presentParams.BackBufferCount = 1;
    presentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParams.EnableAutoDepthStencil = useDepthBuffer;
    presentParamsFill();
    DeviceInfo& info = currentDevice();
    // The flags were chosen for this mode during enumeration.
    DWORD behaviour = info.modes[info.currentMode].behaviour;
    HRESULT result = direct3d->CreateDevice(adapterIndex, info.deviceType, focusWindow, behaviour,
                                            &presentParams, &device);
    if (FAILED(result)) {
        if (info.deviceType == D3DDEVTYPE_HAL) {
            errorShow(result, 2);
            adapterIndex = 0;
        }
        device = nullptr;
        return result;
    }
    if (info.windowed)
        deviceWindowPlace();
    device->GetDeviceCaps(&deviceCaps);
    deviceBehavior = behaviour;
    backBufferDescRead();
    // Needs the new device and back buffer description in place. appActive is raised afterwards,
    // so no frame is drawn with objects that are not restored yet.
    deviceObjectsRestore();
    appActive = 1;
    return 0;
}

HRESULT deviceReset(void) {
    // Direct3D refuses a Reset while resources in the default pool exist, so they have to go
    // first. If the reset fails they stay invalidated, and the caller must leave deviceReady at 0.
    deviceObjectsInvalidate();
    HRESULT result = device->Reset(&presentParams);
    if (FAILED(result))
        return result;
    backBufferDescRead();
    deviceObjectsRestore();
    // Without a running game the new back buffer is presented black instead of with undefined
    // content.
    if (!gameActive)
        screenClear();
    return 0;
}

HRESULT fullScreenToggle(void) {
    DeviceInfo& info = currentDevice();
    // Leaving the window is always tried. Leaving full screen on a device that cannot render in a
    // window needs the search for another one in deviceForceWindowed.
    if (!(windowed || info.canWindow))
        return deviceForceWindowed();
    // The window changes below can trigger paint and focus messages, which must not render before
    // the reset is finished.
    deviceReady = 0;
    windowed = !windowed;
    info.windowed = windowed;
    windowsAdjust();
    presentParamsFill();
    HRESULT result = deviceReset();
    if (SUCCEEDED(result)) {
        if (windowed)
            deviceWindowPlace();
        // Input is made anew after the switch, when focusWindow already names the other window.
        inputRelease();
        inputCreate();
        deviceReady = 1;
        return 0;
    }
    if (!windowed)
        return E_FAIL;
    return deviceForceWindowed();
}

HRESULT deviceForceWindowed(void) {
    // If the current device cannot run in a window, the first one on any adapter that can becomes
    // current. With none, E_FAIL is returned before any state has changed.
    if (!currentDevice().canWindow) {
        bool found = false;
        for (UINT a = 0; a < adapterCount && !found; a++) {
            for (UINT d = 0; d < adapters[a].deviceCount && !found; d++) {
                if (adapters[a].devices[d].canWindow) {
                    adapterIndex = a;
                    adapters[a].currentDevice = d;
                    found = true;
                }
            }
        }
        if (!found)
            return E_FAIL;
    }
    currentDevice().windowed = 1;
    windowed = 1;
    deviceReady = 0;
    appActive = 0;
    deviceRecreating = 1;
    // Objects go before the device, because each one still holding a reference would turn the
    // release below into the fatal error.
    deviceObjectsInvalidate();
    deviceObjectsDelete();
    deviceRecreating = 0;
    HRESULT result = deviceReleaseChecked();
    if (FAILED(result))
        return result;
    result = deviceCreate();
    if (FAILED(result))
        return errorShow(result, 1);
    deviceReady = 1;
    return 0;
}

void backBufferClear(D3DCOLOR colour) {
    // Clear is limited to the viewport, so it is first set to the whole back buffer. The viewport
    // stays that way afterwards.
    D3DVIEWPORT8 viewport = {0, 0, backBufferDesc.Width, backBufferDesc.Height, 0.0f, 1.0f};
    device->SetViewport(&viewport);
    DWORD flags = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER;
    if (stencilAvailable)
        flags |= D3DCLEAR_STENCIL;
    device->Clear(0, nullptr, flags, colour, 1.0f, 0);
}

void screenClear(void) {
    if (!device)
        return;
    backBufferClear(0);
    device->Present(nullptr, nullptr, nullptr, nullptr);
}

namespace {

// Makes a window's client area the device's GL surface and hands the device its Qt target.
PresentTarget* targetForWindow(HWND window) {
    QWindow* surface = windowGLSurface(window);
    // A window without a GL surface yields no target.
    return surface ? d3d8QtTarget(surface) : nullptr;
}

void windowClassRegister(const char* name, UINT style, WNDPROC proc) {
    WNDCLASSEXA windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = winInstance();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    windowClass.lpszClassName = name;
    RegisterClassExA(&windowClass);
}

// A failed start after the Direct3D object was made: it goes again and the error is shown.
int displayCreateFail(HRESULT result) {
    // Only the Direct3D object is released here; the windows remain until displayRelease. The 0 is
    // displayCreate's failure result.
    direct3d->Release();
    direct3d = nullptr;
    errorShow(result, 1);
    return 0;
}

} // namespace

int displayCreate(void) {
    LoadCursorA(nullptr, IDC_ARROW);
    INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // WM_INITDIALOG is handled inside this call, so hostDialogProc has already measured the
    // margins and placed the control when it returns.
    hostDialog = CreateDialogParamA(winInstance(), MAKEINTRESOURCE(hostDialogId), nullptr, hostDialogProc, 0);
    HWND control = GetDlgItem(hostDialog, renderControlId);
    windowClassRegister("Fullscreen Window", CS_HREDRAW | CS_VREDRAW, popupWindowProc);
    fullScreenPopup = CreateWindowExA(0, "Fullscreen Window", engineCaption, WS_POPUP, 0, 0, 10, 10,
                                      hostDialog, nullptr, winInstance(), nullptr);
    focusWindow = hostDialog;
    deviceWindow = control;
    // Has to be installed before the device is created, so that the device can find a target for
    // its window.
    d3d8SetTargetProvider(windowTargetsUsed ? targetForWindow : nullptr);

    direct3d = Direct3DCreate8(D3D_SDK_VERSION);
    if (!direct3d) {
        errorShow(ERROR_NO_DIRECT3D, 1);
        return 0;
    }
    HRESULT result = adaptersEnumerate();
    if (FAILED(result))
        return displayCreateFail(result);

    // The rendering window takes the place of the control.
    RECT place = {0, 0, 320, 240};
    // The control only marks the position. Its rectangle is read before it is destroyed, and
    // without a control the 320 x 240 default applies.
    if (control) {
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, hostDialog, (POINT*)&place, 2);
        DestroyWindow(control);
    }
    windowClassRegister("Rendering Window", 0, renderingWindowProc);
    renderingWindow =
        CreateWindowExA(WS_EX_CLIENTEDGE, "Rendering Window", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                        place.left, place.top, place.right - place.left, place.bottom - place.top, hostDialog,
                        nullptr, winInstance(), nullptr);
    deviceWindow = renderingWindow;
    hostChildPlace(renderingWindow);

    savedWindowStyle = (DWORD)GetWindowLongA(deviceWindow, GWL_STYLE);
    // Measured after hostChildPlace, so the device starts at the final size. windowRect holds the
    // outer rectangle, clientRect the area inside the sunken edge.
    deviceWindowRectRead();
    GetClientRect(deviceWindow, &clientRect);

    result = deviceCreate();
    if (FAILED(result))
        return displayCreateFail(result);
    deviceReady = 1;
    screenClear();
    return 1;
}

// Tears down in reverse order: device objects, device, Direct3D object, window targets, windows.
// Each part is checked, so it also cleans up after a displayCreate that failed halfway.
void displayRelease(void) {
    if (device) {
        deviceObjectsInvalidate();
        deviceObjectsDelete();
        device->Release();
        device = nullptr;
    } else {
        deviceObjectsDelete();
    }
    if (direct3d) {
        direct3d->Release();
        direct3d = nullptr;
    }
    if (hostDialog) {
        if (windowTargetsUsed) {
            // The targets are looked up through their windows and must therefore be forgotten
            // before those are destroyed.
            for (HWND window : {renderingWindow, fullScreenPopup})
                if (window)
                    d3d8QtTargetForget(windowGLSurface(window));
        }
        if (fullScreenPopup)
            DestroyWindow(fullScreenPopup);
        fullScreenPopup = nullptr;
        // Destroys the rendering window as well, since that is a child of the dialog; its handle
        // merely needs clearing.
        DestroyWindow(hostDialog);
        hostDialog = nullptr;
        renderingWindow = nullptr;
    }
    focusWindow = deviceWindow = nullptr;
}

INT_PTR hostDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        SetClassLongPtrA(window, GCLP_HICON, (LONG_PTR)LoadIconA(winInstance(), MAKEINTRESOURCE(128)));
        // Set here because CreateDialogParamA has not returned yet and hostChildPlace below reads
        // hostDialog.
        hostDialog = window;
        HWND control = GetDlgItem(window, renderControlId);
        RECT client, child;
        GetClientRect(window, &client);
        GetWindowRect(control, &child);
        MapWindowPoints(nullptr, window, (POINT*)&child, 2);
        // Taken from the dialog's original layout, so this must come before the dialog is resized
        // to dialogRect.
        hostMargins[0] = child.left;
        hostMargins[1] = child.top;
        hostMargins[2] = client.right - child.right;
        hostMargins[3] = client.bottom - child.bottom;
        SetWindowPos(window, HWND_NOTOPMOST, dialogRect.left, dialogRect.top,
                     dialogRect.right - dialogRect.left, dialogRect.bottom - dialogRect.top, SWP_NOACTIVATE);
        hostChildPlace(control);
        SetFocus(control);
        // FALSE tells the dialog manager to leave the focus where SetFocus put it.
        return FALSE;
    }
    case WM_SIZE:
        // While the popup holds the device, size changes of the dialog are ignored.
        if (deviceWindow && deviceWindow != fullScreenPopup) {
            hostChildPlace(deviceWindow);
            // Maximising or restoring brings no drag that would end with WM_EXITSIZEMOVE, so one
            // is sent by hand to make the back buffer follow.
            if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED)
                SendMessageA(deviceWindow, WM_EXITSIZEMOVE, 0, 0);
        }
        return TRUE;
    case WM_EXITSIZEMOVE: {
        if (deviceWindow)
            SendMessageA(deviceWindow, WM_EXITSIZEMOVE, 0, 0);
        GetWindowRect(window, &dialogRect);
        return TRUE;
    }
    case WM_CLOSE:
        // The dialog is not destroyed here; the lowered flags let the run loop end first.
        gameActive = 0;
        engineRunning = 0;
        closeRequested = 1;
        return TRUE;
    }
    return FALSE;
}

namespace {

// In full screen the pointer is hidden over the device windows; 1 when the message was handled.
int cursorHideInFullScreen(void) {
    if (windowed)
        return 0;
    // The caller then returns TRUE, which keeps the default procedure from setting the class's
    // arrow again.
    SetCursor(nullptr);
    return 1;
}

} // namespace

LRESULT renderingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // A minimised or covered window stops rendering and resets until it is shown again.
        appActive = (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE) ? 0 : 1;
        break;
    case WM_PAINT:
    case WM_SETFOCUS:
        // While the device is not ready a windowed paint repeats the last frame. Once it is ready
        // again, the line below renders a new one.
        if (message == WM_PAINT && device && !deviceReady && windowed)
            device->PresentLastFrame();
        if (appActive && deviceReady)
            frameRender();
        break;
    case WM_CLOSE:
        engineRunning = 0;
        closeRequested = 1;
        return 0;
    case WM_SETCURSOR:
        if (cursorHideInFullScreen())
            return TRUE;
        break;
    case WM_SYSCOMMAND:
        if (!windowed) {
            // The system uses the low four bits of the command itself, so they are masked off.
            // Full screen swallows moving, sizing, the keyboard menu and monitor power saving.
            switch (wParam & 0xFFF0) {
            case SC_SIZE:
            case SC_MOVE:
            case SC_MAXIMIZE:
            case SC_KEYMENU:
            case SC_MONITORPOWER:
                return 1;
            }
        }
        break;
    case WM_GETMINMAXINFO: {
        MINMAXINFO* info = (MINMAXINFO*)lParam;
        info->ptMinTrackSize.x = 100;
        info->ptMinTrackSize.y = 100;
        return 0;
    }
    case WM_EXITSIZEMOVE:
        // Size messages also arrive during a drag, so nothing is done while a mouse button is
        // down. This avoids a device reset for every step of the drag.
        if (appActive && windowed && !(GetAsyncKeyState(VK_LBUTTON) & 0x8000) &&
            !(GetAsyncKeyState(VK_RBUTTON) & 0x8000)) {
            RECT client;
            GetClientRect(window, &client);
            // Compared before clientRect is overwritten. A pure move updates the stored rectangles
            // without a reset, while growing from 640 x 480 to 800 x 600 resets the device with an
            // 800 x 600 back buffer.
            bool changed = client.right - client.left != clientRect.right - clientRect.left ||
                           client.bottom - client.top != clientRect.bottom - clientRect.top;
            deviceWindowRectRead();
            clientRect = client;
            if (changed && device) {
                deviceReady = 0;
                presentParams.BackBufferWidth = (UINT)(client.right - client.left);
                presentParams.BackBufferHeight = (UINT)(client.bottom - client.top);
                // On failure deviceReady stays 0, so nothing is rendered with the device in that
                // state.
                if (FAILED(deviceReset()))
                    return 0;
                deviceReady = 1;
            }
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT popupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Swallowed because the default procedure would destroy the popup, which the next switch to
    // full screen needs.
    case WM_CLOSE:
        return 0;
    case WM_SETCURSOR:
        if (cursorHideInFullScreen())
            return TRUE;
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void iWindowSetTitle(const char* text) {
    // A call before the dialog exists or after displayRelease has no effect.
    if (hostDialog)
        SetWindowTextA(hostDialog, text);
}
