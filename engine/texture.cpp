// Textures from image files through the extension library's image services.
#include "engine/texture.h"

#include "engine/device_buffers.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/tables.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3dx/d3dx_image.h"

#include <cstring>

namespace {

IDirect3DTexture8* textureFromFile(const char* path, UINT width, UINT height) {
    IDirect3DTexture8* texture = nullptr;
    // Asks for a full mip chain and the file's own format. The managed pool lets Direct3D keep a
    // system-memory copy and reload the texture after a reset.
    HRESULT result = D3DXCreateTextureFromFileExA(device, path, width, height, D3DX_DEFAULT, 0,
                                                  D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT,
                                                  D3DX_FILTER_LINEAR, 0, nullptr, nullptr, &texture);
    return SUCCEEDED(result) ? texture : nullptr;
}

} // namespace

IDirect3DTexture8* textureLoad(char* path) {
    iMessagePump();
    char jpeg[PATH_SIZE];
    pathWithExtension(jpeg, path, ".jpg");
    // Writes into the caller's buffer, so a later load of the same record starts from the ".jpg"
    // name. This happens before the device test, so the path can change even when null is
    // returned.
    if (fileExists(jpeg))
        memcpy(path, jpeg, strlen(jpeg) + 1);
    if (!fileExists(path) || !device)
        return nullptr;
    // An image whose size cannot be read is taken as one that does not load.
    D3DXIMAGE_INFO info;
    IDirect3DTexture8* texture = nullptr;
    if (SUCCEEDED(D3DXGetImageInfoFromFileA(path, &info))) {
        // Each side is clamped on its own, so an image of 4096 x 1024 under a limit of 2048 is
        // loaded as 2048 x 1024 and loses its proportions.
        UINT width = info.Width < deviceCaps.MaxTextureWidth ? info.Width : deviceCaps.MaxTextureWidth;
        UINT height = info.Height < deviceCaps.MaxTextureHeight ? info.Height : deviceCaps.MaxTextureHeight;
        // Square-only devices get the larger side twice: 256 x 128 becomes 256 x 256.
        if (deviceCaps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY)
            width = height = width > height ? width : height;
        texture = textureFromFile(path, width, height);
    }
    if (texture)
        return texture;
    // The fallback keeps its own size.
    char checker[PATH_SIZE];
    iPathMakeAbsolute(checker, "system\\checker.dds");
    return textureFromFile(checker, D3DX_DEFAULT, D3DX_DEFAULT);
}

IDirect3DCubeTexture8* cubeTextureLoad(const char* path, uint32_t size, uint32_t mipLevels) {
    // The device test comes first because deviceCaps describes a device that exists.
    if (!device || !(deviceCaps.TextureCaps & D3DPTEXTURECAPS_CUBEMAP))
        return nullptr;
    IDirect3DCubeTexture8* texture = nullptr;
    HRESULT result = D3DXCreateCubeTextureFromFileExA(
        device, path, size, mipLevels, 0, presentParams.BackBufferFormat, D3DPOOL_MANAGED, D3DX_DEFAULT,
        D3DX_DEFAULT, 0, nullptr, nullptr, &texture);
    return SUCCEEDED(result) ? texture : nullptr;
}

void iTextureLoadImage(IDirect3DTexture8* texture, const char* path) {
    if (!texture || !fileExists(path))
        return;
    for (DWORD level = 0; level < texture->GetLevelCount(); level++) {
        IDirect3DSurface8* surface = nullptr;
        // GetSurfaceLevel adds a reference to the surface, which the Release below gives back; a
        // level that cannot be fetched keeps its old picture.
        if (FAILED(texture->GetSurfaceLevel(level, &surface)))
            continue;
        D3DXLoadSurfaceFromFileA(surface, nullptr, nullptr, path, nullptr, D3DX_DEFAULT, 0, nullptr);
        surface->Release();
    }
    // A null rectangle marks the whole texture as changed, so the managed copy is uploaded again
    // before its next use.
    texture->AddDirtyRect(nullptr);
}

void dynamicTexturesRestore(void) {
    for (uint32_t i = 0; i < dynamicTextureTable.count; i++) {
        DynamicTexture* dynamic = dynamicTextureTable.items[i];
        // An empty path marks a record with nothing to restore.
        if (!dynamic || !dynamic->cubeTexturePath[0])
            continue;
        D3DXCreateRenderToEnvMap(device, dynamic->size, presentParams.BackBufferFormat, TRUE, D3DFMT_D16,
                                 &dynamic->renderToEnvMap);
        // The cube is loaded at the renderer's edge size, so both share one size.
        dynamic->cubeTexture = cubeTextureLoad(dynamic->cubeTexturePath, dynamic->size, dynamic->mipLevels);
    }
}

void dynamicTexturesRelease(void) {
    for (uint32_t i = 0; i < dynamicTextureTable.count; i++) {
        DynamicTexture* dynamic = dynamicTextureTable.items[i];
        if (!dynamic)
            continue;
        deviceObjectRelease(dynamic->cubeTexture);
        // The extension library never hands out an environment-map renderer on this device.
        dynamic->renderToEnvMap = nullptr;
    }
}
