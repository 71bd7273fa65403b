// The present parameters the GL tests and benchmarks make their devices with: a windowed
// width x height X8R8G8B8 back buffer with a D24S8 depth-stencil buffer.
#pragma once
#include "platform/d3d8/d3d8.h"

inline D3DPRESENT_PARAMETERS windowedPresentParameters(UINT width, UINT height,
                                                       D3DMULTISAMPLE_TYPE samples = D3DMULTISAMPLE_NONE) {
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = width;
    params.BackBufferHeight = height;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferCount = 1;
    params.MultiSampleType = samples;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.Windowed = TRUE;
    params.EnableAutoDepthStencil = TRUE;
    params.AutoDepthStencilFormat = D3DFMT_D24S8;
    return params;
}
