// The engine's device as the device framework leaves it, on the EGL surfaceless context: the one
// device of the 2-D and 3-D renderer tests and of the sprite and frame benchmarks.
#pragma once
#include "engine/adapters.h"
#include "engine/display.h"
#include "engine/render.h"
#include "tests/windowed_present_parameters.h"

// A windowed width x height device with a D24S8 depth-stencil buffer in the engine's globals
// (device, presentParams, backBufferDesc, deviceCaps), or null (and no device) on failure. The
// caller releases the device and then the returned Direct3D object.
inline IDirect3D8* engineEglDeviceCreate(UINT width, UINT height) {
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    if (!d3d)
        return nullptr;
    presentParams = windowedPresentParameters(width, height);
    deviceBehavior = D3DCREATE_HARDWARE_VERTEXPROCESSING;
    if (FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, deviceBehavior, &presentParams, &device))) {
        device = nullptr;
        d3d->Release();
        return nullptr;
    }
    IDirect3DSurface8* back = nullptr;
    device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
    back->GetDesc(&backBufferDesc);
    back->Release();
    device->GetDeviceCaps(&deviceCaps);
    stencilAvailable = 1;
    pixelShadersUsable = 1;
    return d3d;
}
