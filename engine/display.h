// The windows of the bowling program and its Direct3D device: the host dialog with its rendering
// window, the full-screen popup, enumeration of adapters, devices and modes, device creation,
// reset, the switch to and from full screen, and the engine's error boxes.
#pragma once
#include "engine/adapters.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/present_target.h"
#include "platform/win/win.h"

extern IDirect3DDevice8* device;
extern D3DPRESENT_PARAMETERS presentParams;
extern D3DSURFACE_DESC backBufferDesc;
extern D3DCAPS8 deviceCaps;
extern DWORD deviceBehavior;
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
HRESULT deviceCreate(void);
HRESULT deviceReset(void);
HRESULT fullScreenToggle(void);
HRESULT deviceForceWindowed(void);
void screenClear(void);
// The whole back buffer as the viewport, cleared to the colour: target, depth and, where there is
// one, stencil.
void backBufferClear(D3DCOLOR colour);
// The device, the Direct3D object and the windows, at shutdown.
void displayRelease(void);
// Whether device windows present into their Qt windows (1, the program) or into offscreen EGL
// targets (0, the tests).
void displayWindowTargetsUse(int use);

INT_PTR hostDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT renderingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT popupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
