// The windows of the bowling program and its Direct3D device: the host dialog with its rendering
// window, the full-screen popup, enumeration of adapters, devices and modes, device creation,
// reset, the switch to and from full screen, and the engine's error boxes.
#pragma once
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/present_target.h"
#include "platform/win/win.h"

struct ModeInfo {
    UINT width;
    UINT height;
    D3DFORMAT format;
    DWORD behaviour;
    D3DFORMAT depthStencilFormat;
};

struct DeviceInfo {
    D3DDEVTYPE deviceType;
    D3DCAPS8 caps;
    const char* description;
    int32_t canWindow;
    UINT modeCount;
    ModeInfo modes[150];
    UINT currentMode;
    int32_t windowed;
    D3DMULTISAMPLE_TYPE multiSampleType;
};

struct AdapterInfo {
    D3DADAPTER_IDENTIFIER8 identifier;
    D3DDISPLAYMODE desktop;
    UINT deviceCount;
    DeviceInfo devices[5];
    UINT currentDevice;
};

constexpr HRESULT ERROR_NO_DIRECT3D = (HRESULT)0x82000001u;
constexpr HRESULT ERROR_NO_COMPATIBLE_DEVICES = (HRESULT)0x82000003u;
constexpr HRESULT ERROR_NO_WINDOWABLE_DEVICES = (HRESULT)0x82000004u;
constexpr HRESULT ERROR_RESET_FAILED_REFERENCES = (HRESULT)0x8200000Au;

extern AdapterInfo adapters[10];
extern UINT adapterCount;
extern UINT adapterIndex;
extern IDirect3D8* direct3d;
extern IDirect3DDevice8* device;
extern D3DPRESENT_PARAMETERS presentParams;
extern D3DSURFACE_DESC backBufferDesc;
extern D3DCAPS8 deviceCaps;
extern DWORD deviceBehavior;
extern int32_t minDepthBits;
extern int32_t minStencilBits;
extern int32_t stencilAvailable;
extern int32_t useDepthBuffer;
extern RECT clientRect;
extern DWORD savedWindowStyle;
extern HWND hostDialog;
extern HWND renderingWindow;
extern HWND fullScreenPopup;
extern HWND focusWindow;
extern HWND deviceWindow;
extern int32_t hostMargins[4];

// Framework defaults, from engineStateInit.
void displayStateInit(void);
int displayCreate(void);
HRESULT deviceEnumerate(void);
D3DFORMAT depthStencilFind(UINT adapter, D3DDEVTYPE type, D3DFORMAT format);
HRESULT deviceCreate(void);
HRESULT deviceReset(void);
HRESULT fullScreenToggle(void);
HRESULT deviceForceWindowed(void);
// kind 1 fatal, 2 warning with the software-device line, else a plain warning.
HRESULT errorShow(HRESULT code, int kind);
// The text errorShow assembles for a code and kind.
void errorText(char* out, size_t size, HRESULT code, int kind);
void screenClear(void);
// The device, the Direct3D object and the windows, at shutdown.
void displayRelease(void);
// Whether device windows present into their Qt windows (1, the program) or into offscreen EGL
// targets (0, the tests).
void displayWindowTargetsUse(int use);

// The list of modes kept for an adapter: the standard sizes the desktop allows, without repeats,
// sorted by format (descending), width, height. Returns the count.
int modesCollect(const D3DDISPLAYMODE* available, int availableCount, const D3DDISPLAYMODE& desktop,
                 D3DDISPLAYMODE* out, int max);

INT_PTR hostDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT renderingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT popupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
