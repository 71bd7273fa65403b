// The Direct3D extension library's image services: image information, textures and surfaces
// from BMP, DDS, JPEG and PNG files, and surfaces saved as BMP files.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/d3d8/d3d8.h"

typedef uint32_t D3DXIMAGE_FILEFORMAT;

struct D3DXIMAGE_INFO {
    UINT Width;
    UINT Height;
    UINT Depth;
    UINT MipLevels;
    D3DFORMAT Format;
    D3DRESOURCETYPE ResourceType;
    D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

class ID3DXRenderToEnvMap;

HRESULT D3DXGetImageInfoFromFileA(LPCSTR file, D3DXIMAGE_INFO* info);
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8* device, LPCSTR file, UINT width, UINT height,
                                     UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                     DWORD filter, DWORD mipFilter, D3DCOLOR colourKey,
                                     D3DXIMAGE_INFO* sourceInfo, void* palette, IDirect3DTexture8** texture);
HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice8* device, LPCSTR file, IDirect3DTexture8** texture);
// Cube textures are not offered by the device: always D3DERR_NOTAVAILABLE.
HRESULT D3DXCreateCubeTextureFromFileExA(IDirect3DDevice8* device, LPCSTR file, UINT size, UINT mipLevels,
                                         DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                         DWORD mipFilter, D3DCOLOR colourKey, D3DXIMAGE_INFO* sourceInfo,
                                         void* palette, IDirect3DCubeTexture8** texture);
HRESULT D3DXLoadSurfaceFromFileA(IDirect3DSurface8* surface, const void* palette, const RECT* destRect,
                                 LPCSTR file, const RECT* sourceRect, DWORD filter, D3DCOLOR colourKey,
                                 D3DXIMAGE_INFO* sourceInfo);
// Writes the surface as a 24-bit bottom-up BMP (the only format offered).
HRESULT D3DXSaveSurfaceToFileA(LPCSTR file, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface8* surface,
                               const void* palette, const RECT* sourceRect);
// Environment maps need cube render targets, which the device does not offer.
HRESULT D3DXCreateRenderToEnvMap(IDirect3DDevice8* device, UINT size, D3DFORMAT format, BOOL depthStencil,
                                 D3DFORMAT depthStencilFormat, ID3DXRenderToEnvMap** out);

// The decoded picture of an image file: A8R8G8B8 pixels, top row first.
struct D3DXDecodedImage {
    UINT width = 0, height = 0;
    bool hasAlpha = false;
    D3DXIMAGE_FILEFORMAT fileFormat = D3DXIFF_BMP;
    std::vector<uint32_t> pixels;
};

// Decodes a BMP, DDS, JPEG or PNG file held in memory; false for anything else or damage.
bool d3dxImageDecode(const uint8_t* bytes, size_t size, D3DXDecodedImage* out);
// Reads only the size and kind of an image held in memory.
bool d3dxImageInfo(const uint8_t* bytes, size_t size, D3DXIMAGE_INFO* info);
// Resamples to a new size: area averages when shrinking, bilinear when growing.
void d3dxImageResample(const D3DXDecodedImage& in, UINT width, UINT height, D3DXDecodedImage* out);
