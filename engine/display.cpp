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

AdapterInfo adapters[10];
UINT adapterCount = 0;
UINT adapterIndex = 0;
IDirect3D8* direct3d = nullptr;
IDirect3DDevice8* device = nullptr;
D3DPRESENT_PARAMETERS presentParams;
D3DSURFACE_DESC backBufferDesc;
D3DCAPS8 deviceCaps;
DWORD deviceBehavior = 0;
int32_t minDepthBits = 16;
int32_t minStencilBits = 4;
int32_t stencilAvailable = 1;
int32_t useDepthBuffer = 1;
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

void displayWindowTargetsUse(int use) {
    windowTargetsUsed = use;
}

namespace {

bool isSixteenBit(D3DFORMAT format) {
    return format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_A1R5G5B5;
}

DeviceInfo& currentDevice(void) {
    AdapterInfo& adapter = adapters[adapterIndex];
    return adapter.devices[adapter.currentDevice];
}

bool modeLess(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
    if (a.Format != b.Format)
        return (int32_t)a.Format > (int32_t)b.Format;
    if (a.Width != b.Width)
        return a.Width < b.Width;
    return a.Height < b.Height;
}

// Hardware or mixed vertex processing needs vertex shaders 1.0; software always works.
bool deviceConfirm(const D3DCAPS8& caps, DWORD behaviour) {
    if (behaviour & (D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING))
        return caps.VertexShaderVersion >= D3DVS_VERSION(1, 0);
    return true;
}

// The behaviour flags for a format, or 0 when none is confirmed.
DWORD behaviourChoose(const D3DCAPS8& caps) {
    if (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
        if ((caps.DevCaps & D3DDEVCAPS_PUREDEVICE) &&
            deviceConfirm(caps, D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE))
            return D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;
        if (deviceConfirm(caps, D3DCREATE_HARDWARE_VERTEXPROCESSING))
            return D3DCREATE_HARDWARE_VERTEXPROCESSING;
        if (deviceConfirm(caps, D3DCREATE_MIXED_VERTEXPROCESSING))
            return D3DCREATE_MIXED_VERTEXPROCESSING;
    }
    return D3DCREATE_SOFTWARE_VERTEXPROCESSING;
}

// The rendering window keeps 4:3 of the host's client width; the right and bottom margins are not kept.
void hostChildPlace(HWND window) {
    RECT client;
    GetClientRect(hostDialog, &client);
    int width = (client.right - client.left) - 2 * hostMargins[0];
    int height = width * 75 / 100;
    MoveWindow(window, hostMargins[0], hostMargins[1], width, height, TRUE);
}

void windowsAdjust(void) {
    if (windowed) {
        if (fullScreenPopup)
            ShowWindow(fullScreenPopup, SW_HIDE);
        focusWindow = hostDialog;
        deviceWindow = renderingWindow;
    } else {
        if (IsIconic(fullScreenPopup))
            ShowWindow(fullScreenPopup, SW_RESTORE);
        ShowWindow(fullScreenPopup, SW_SHOW);
        SetWindowPos(fullScreenPopup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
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
        backBuffer->Release();
    }
}

// Releases the device; references left over are the fatal error.
HRESULT deviceReleaseChecked(void) {
    if (!device)
        return 0;
    ULONG left = device->Release();
    device = nullptr;
    if (left > 0)
        return errorShow(ERROR_RESET_FAILED_REFERENCES, 1);
    return 0;
}

} // namespace

int modesCollect(const D3DDISPLAYMODE* available, int availableCount, const D3DDISPLAYMODE& desktop,
                 D3DDISPLAYMODE* out, int max) {
    int count = 0;
    for (int i = 0; i < availableCount; i++) {
        const D3DDISPLAYMODE& m = available[i];
        bool size = (m.Width == 640 && m.Height == 480) ||
                    (m.Width == 800 && m.Height == 600 && desktop.Width >= 800 && desktop.Height >= 600) ||
                    (m.Width == 1024 && m.Height == 768 && desktop.Width >= 1024 && desktop.Height >= 768) ||
                    (m.Width == 1280 && m.Height == 960 && desktop.Width >= 1280 && desktop.Height >= 960);
        if (!size)
            continue;
        bool repeat = false;
        for (int k = 0; k < count; k++)
            repeat |= out[k].Width == m.Width && out[k].Height == m.Height && out[k].Format == m.Format;
        if (repeat || count >= max)
            continue;
        out[count] = m;
        out[count].RefreshRate = 0;
        count++;
    }
    std::stable_sort(out, out + count, modeLess);
    return count;
}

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

D3DFORMAT depthStencilFind(UINT adapter, D3DDEVTYPE type, D3DFORMAT format) {
    struct Candidate {
        D3DFORMAT format;
        int depth;
        bool allowed;
    } candidates[] = {
        {D3DFMT_D16, 16, minStencilBits == 0},     {D3DFMT_D15S1, 15, minStencilBits <= 1},
        {D3DFMT_D24X8, 24, minStencilBits == 0},   {D3DFMT_D24S8, 24, minStencilBits <= 8},
        {D3DFMT_D24X4S4, 24, minStencilBits <= 4}, {D3DFMT_D32, 32, minStencilBits == 0},
    };
    for (const Candidate& c : candidates) {
        if (!c.allowed || minDepthBits > c.depth)
            continue;
        if (SUCCEEDED(direct3d->CheckDeviceFormat(adapter, type, format, D3DUSAGE_DEPTHSTENCIL,
                                                  D3DRTYPE_SURFACE, c.format)) &&
            SUCCEEDED(direct3d->CheckDepthStencilMatch(adapter, type, format, format, c.format)))
            return c.format;
    }
    return D3DFMT_UNKNOWN;
}

HRESULT deviceEnumerate(void) {
    adapterCount = 0;
    UINT count = direct3d->GetAdapterCount();
    for (UINT a = 0; a < count && adapterCount < 10; a++) {
        AdapterInfo& adapter = adapters[adapterCount];
        memset(&adapter, 0, sizeof adapter);
        direct3d->GetAdapterIdentifier(a, 0, &adapter.identifier);
        direct3d->GetAdapterDisplayMode(a, &adapter.desktop);

        static D3DDISPLAYMODE available[512], kept[150];
        int availableCount = 0;
        UINT modeCount = direct3d->GetAdapterModeCount(a);
        for (UINT m = 0; m < modeCount && availableCount < 512; m++)
            if (SUCCEEDED(direct3d->EnumAdapterModes(a, m, &available[availableCount])))
                availableCount++;
        int keptCount = modesCollect(available, availableCount, adapter.desktop, kept, 150);

        D3DFORMAT formats[32];
        int formatCount = 0;
        formats[formatCount++] = adapter.desktop.Format;
        for (int k = 0; k < keptCount; k++) {
            bool known = false;
            for (int f = 0; f < formatCount; f++)
                known |= formats[f] == kept[k].Format;
            if (!known && formatCount < 32)
                formats[formatCount++] = kept[k].Format;
        }

        DeviceInfo& info = adapter.devices[0];
        info.deviceType = D3DDEVTYPE_HAL;
        direct3d->GetDeviceCaps(a, D3DDEVTYPE_HAL, &info.caps);
        info.description = "HAL";

        bool confirmed[32] = {};
        DWORD behaviour[32] = {};
        D3DFORMAT depth[32] = {};
        for (int f = 0; f < formatCount; f++) {
            if (FAILED(direct3d->CheckDeviceType(a, D3DDEVTYPE_HAL, formats[f], formats[f], FALSE)))
                continue;
            behaviour[f] = behaviourChoose(info.caps);
            if (useDepthBuffer) {
                depth[f] = depthStencilFind(a, D3DDEVTYPE_HAL, formats[f]);
                if (depth[f] == D3DFMT_UNKNOWN)
                    continue;
            }
            confirmed[f] = true;
        }
        for (int k = 0; k < keptCount; k++) {
            for (int f = 0; f < formatCount; f++) {
                if (formats[f] != kept[k].Format || !confirmed[f])
                    continue;
                ModeInfo& mode = info.modes[info.modeCount++];
                mode = {kept[k].Width, kept[k].Height, kept[k].Format, behaviour[f], depth[f]};
            }
        }
        for (UINT m = 0; m < info.modeCount; m++) {
            if (info.modes[m].width == 640 && info.modes[m].height == 480) {
                info.currentMode = m;
                if (isSixteenBit(info.modes[m].format))
                    break;
            }
        }
        if (confirmed[0] && (info.caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED)) {
            info.canWindow = 1;
            info.windowed = 1;
        }
        if (info.modeCount > 0)
            adapter.deviceCount = 1;
        if (adapter.deviceCount > 0)
            adapterCount++;
    }
    if (adapterCount == 0)
        return ERROR_NO_COMPATIBLE_DEVICES;
    for (UINT a = 0; a < adapterCount; a++) {
        for (UINT d = 0; d < adapters[a].deviceCount; d++) {
            if (adapters[a].devices[d].windowed) {
                adapterIndex = a;
                adapters[a].currentDevice = d;
                windowed = 1;
                return 0;
            }
        }
    }
    return ERROR_NO_WINDOWABLE_DEVICES;
}

HRESULT deviceCreate(void) {
    windowsAdjust();
    memset(&presentParams, 0, sizeof presentParams);
    presentParams.BackBufferCount = 1;
    presentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParams.EnableAutoDepthStencil = useDepthBuffer;
    presentParamsFill();
    DeviceInfo& info = currentDevice();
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
    deviceObjectsRestore();
    appActive = 1;
    return 0;
}

HRESULT deviceReset(void) {
    deviceObjectsInvalidate();
    HRESULT result = device->Reset(&presentParams);
    if (FAILED(result))
        return result;
    backBufferDescRead();
    deviceObjectsRestore();
    if (!gameActive)
        screenClear();
    return 0;
}

HRESULT fullScreenToggle(void) {
    DeviceInfo& info = currentDevice();
    if (!(windowed || info.canWindow))
        return deviceForceWindowed();
    deviceReady = 0;
    windowed = !windowed;
    info.windowed = windowed;
    windowsAdjust();
    presentParamsFill();
    HRESULT result = deviceReset();
    if (SUCCEEDED(result)) {
        if (windowed)
            deviceWindowPlace();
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

void errorText(char* out, size_t size, HRESULT code, int kind) {
    const char* text;
    switch ((uint32_t)code) {
    case 0x82000001u:
        text = "This software requires DirectX version 8.1 or greater.\n\nPlease download and install the "
               "latest DirectX version\nfrom Microsoft website\n\nYou may also want to visit your video "
               "card\nmanufacturer's website and download the latest\ndriver for your video card.";
        break;
    case 0x82000003u:
        text = "Could not find any compatible Direct3D video card.\n\nPlease visit your video card "
               "manufacturer's website and\ndownload & install the latest driver for your video card.";
        break;
    case 0x82000004u:
        text =
            "This software cannot run in a desktop\nwindow with the current display settings.\n\nPlease "
            "change your desktop settings to a\n16- or 32-bit display mode and re-run this software.\n\nTo "
            "change display settings, right click the desktop\nanywhere and select Properties.";
        break;
    case 0x82000005u:
        text = "This software requires a 3d hardware-accelerated\nvideo card.";
        break;
    case 0x82000006u:
        text = "This software requires functionality that is\nnot available on your video card.\n\nPlease "
               "visit your video card manufacturer's website and\ndownload & install the latest driver for "
               "your video card.";
        break;
    case 0x82000007u:
        text = "Your video card cannot render into a window.\n\nPlease check the 'Full Screen' option on "
               "the\ninitialization panel.";
        break;
    case 0x82000008u:
        text = "Your video card cannot render into a window with\nthe current desktop display "
               "settings.\n\nPlease check the 'Full Screen' option on the\ninitiaization panel.";
        break;
    case 0x82000009u:
        text = "This software requires functionality that is\nnot available on your video card with the "
               "current\ndesktop display settings.\n\nTo change display settings, right click the "
               "desktop\nanywhere and select Properties.";
        break;
    case 0x8200000Au:
        text = "A D3D object has a non-zero reference count.\nIt means that something was not properly "
               "cleaned up.";
        break;
    case 0x8200000Bu:
        text = "Could not load required media.";
        break;
    case 0x8200000Cu:
        text = "Could not reset the Direct3D device.";
        break;
    case 0x8200000Du:
        text = "Could not initialize DirectInput.";
        break;
    case 0x8007000Eu:
        text = "Not enough memory.";
        break;
    case 0x8876017Cu:
        text = "Not enough video memory.";
        break;
    default:
        text =
            "Application error.\n\nPlease make sure that your Windows desktop settings\nare set to a 32-bit "
            "display mode and re-run this software\n\nTo change display settings, right click the "
            "desktop\nanywhere and select Properties.";
        break;
    }
    const char* tail = "";
    if (kind == 1)
        tail = "\n\nThis software will now terminate.";
    else if (kind == 2)
        tail = "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\n"
               "Direct3D feature set, but runs very slowly.";
    snprintf(out, size, "%s%s", text, tail);
}

HRESULT errorShow(HRESULT code, int kind) {
    char text[512];
    errorText(text, sizeof text, code, kind);
    if (kind == 1) {
        MessageBoxA(nullptr, text, engineCaption, MB_ICONERROR | MB_OK);
        engineRunning = 0;
    } else {
        MessageBoxA(nullptr, text, engineCaption, MB_ICONWARNING | MB_OK);
    }
    return code;
}

void screenClear(void) {
    if (!device)
        return;
    D3DVIEWPORT8 viewport = {0, 0, backBufferDesc.Width, backBufferDesc.Height, 0.0f, 1.0f};
    device->SetViewport(&viewport);
    DWORD flags = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER;
    if (stencilAvailable)
        flags |= D3DCLEAR_STENCIL;
    device->Clear(0, nullptr, flags, 0, 1.0f, 0);
    device->Present(nullptr, nullptr, nullptr, nullptr);
}

namespace {

// Makes a window's client area the device's GL surface and hands the device its Qt target.
PresentTarget* targetForWindow(HWND window) {
    QWindow* surface = windowGLSurface(window);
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

} // namespace

int displayCreate(void) {
    LoadCursorA(nullptr, IDC_ARROW);
    INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    hostDialog = CreateDialogParamA(winInstance(), MAKEINTRESOURCE(hostDialogId), nullptr, hostDialogProc, 0);
    HWND control = GetDlgItem(hostDialog, renderControlId);
    windowClassRegister("Fullscreen Window", CS_HREDRAW | CS_VREDRAW, popupWindowProc);
    fullScreenPopup = CreateWindowExA(0, "Fullscreen Window", engineCaption, WS_POPUP, 0, 0, 10, 10,
                                      hostDialog, nullptr, winInstance(), nullptr);
    focusWindow = hostDialog;
    deviceWindow = control;
    d3d8SetTargetProvider(windowTargetsUsed ? targetForWindow : nullptr);

    direct3d = Direct3DCreate8(D3D_SDK_VERSION);
    if (!direct3d) {
        errorShow(ERROR_NO_DIRECT3D, 1);
        return 0;
    }
    minStencilBits = 4;
    stencilAvailable = 1;
    HRESULT result = deviceEnumerate();
    while (FAILED(result) && minStencilBits != 0) {
        minStencilBits = 0;
        stencilAvailable = 0;
        result = deviceEnumerate();
    }
    if (FAILED(result)) {
        direct3d->Release();
        direct3d = nullptr;
        errorShow(result, 1);
        return 0;
    }

    // The rendering window takes the place of the control.
    RECT place = {0, 0, 320, 240};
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
    deviceWindowRectRead();
    GetClientRect(deviceWindow, &clientRect);

    result = deviceCreate();
    if (FAILED(result)) {
        direct3d->Release();
        direct3d = nullptr;
        errorShow(result, 1);
        return 0;
    }
    deviceReady = 1;
    screenClear();
    return 1;
}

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
        if (fullScreenPopup)
            DestroyWindow(fullScreenPopup);
        fullScreenPopup = nullptr;
        if (renderingWindow)
            d3d8QtTargetForget(windowGLSurface(renderingWindow));
        DestroyWindow(hostDialog);
        hostDialog = nullptr;
        renderingWindow = nullptr;
    }
}

INT_PTR hostDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        hostDialog = window;
        HWND control = GetDlgItem(window, renderControlId);
        RECT client, child;
        GetClientRect(window, &client);
        GetWindowRect(control, &child);
        MapWindowPoints(nullptr, window, (POINT*)&child, 2);
        hostMargins[0] = child.left;
        hostMargins[1] = child.top;
        hostMargins[2] = client.right - child.right;
        hostMargins[3] = client.bottom - child.bottom;
        SetWindowPos(window, HWND_NOTOPMOST, dialogRect.left, dialogRect.top,
                     dialogRect.right - dialogRect.left, dialogRect.bottom - dialogRect.top, SWP_NOACTIVATE);
        hostChildPlace(control);
        SetFocus(control);
        return FALSE;
    }
    case WM_SIZE:
        if (deviceWindow && deviceWindow != fullScreenPopup) {
            hostChildPlace(deviceWindow);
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
        gameActive = 0;
        engineRunning = 0;
        closeRequested = 1;
        return TRUE;
    }
    return FALSE;
}

LRESULT renderingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        appActive = (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE) ? 0 : 1;
        break;
    case WM_PAINT:
    case WM_SETFOCUS:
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
        if (!windowed) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_SYSCOMMAND:
        if (!windowed) {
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
        if (appActive && windowed && !(GetAsyncKeyState(VK_LBUTTON) & 0x8000) &&
            !(GetAsyncKeyState(VK_RBUTTON) & 0x8000)) {
            RECT client;
            GetClientRect(window, &client);
            bool changed = client.right - client.left != clientRect.right - clientRect.left ||
                           client.bottom - client.top != clientRect.bottom - clientRect.top;
            deviceWindowRectRead();
            clientRect = client;
            if (changed && device) {
                deviceReady = 0;
                presentParams.BackBufferWidth = (UINT)(client.right - client.left);
                presentParams.BackBufferHeight = (UINT)(client.bottom - client.top);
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
    case WM_CLOSE:
        return 0;
    case WM_SETCURSOR:
        if (!windowed) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void iWindowSetTitle(const char* text) {
    if (hostDialog)
        SetWindowTextA(hostDialog, text);
}
