// The adapters, devices and display modes the device framework can use, the search for a
// depth-stencil format, and the engine's error boxes. Needs the device layer only.
#pragma once
#include "platform/d3d8/d3d8.h"

#include <cstddef>
#include <cstdint>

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
extern int32_t minDepthBits;
extern int32_t minStencilBits;
extern int32_t stencilAvailable;
extern int32_t useDepthBuffer;

// Every usable adapter into adapters; 0, or no adapter / no windowable device.
HRESULT deviceEnumerate(void);
// deviceEnumerate with the stencil requirement first, then, when that finds nothing, without it
// (stencilAvailable then 0).
HRESULT adaptersEnumerate(void);
D3DFORMAT depthStencilFind(UINT adapter, D3DDEVTYPE type, D3DFORMAT format);
// The list of modes kept for an adapter: the standard sizes the desktop allows, without repeats,
// sorted by format (descending), width, height. Returns the count.
int modesCollect(const D3DDISPLAYMODE* available, int availableCount, const D3DDISPLAYMODE& desktop,
                 D3DDISPLAYMODE* out, int max);
// kind 1 fatal (also ends the run loop), 2 warning with the software-device line, else a plain
// warning. Returns the code.
HRESULT errorShow(HRESULT code, int kind);
// The text errorShow assembles for a code and kind.
void errorText(char* out, size_t size, HRESULT code, int kind);
