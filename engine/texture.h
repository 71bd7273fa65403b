// Textures of sprites and meshes from image files: the ".jpg" preference, the caps clamp, the
// checker fallback, cube textures, the dormant dynamic textures and the picture swap.
#pragma once
#include <cstdint>
#include "core/files.h"

class IDirect3DTexture8;
class IDirect3DCubeTexture8;

// Loads the texture a record names. path is the record's buffer of PATH_SIZE bytes: when a ".jpg"
// of the same folder and base name exists, the path is rewritten to it. Null when the file does not
// exist; a file that exists but does not load gives system\checker.dds instead, null when that
// fails too. Pumps one window message first.
IDirect3DTexture8* textureLoad(char* path);
// Null without cube-map support or when the file does not load.
IDirect3DCubeTexture8* cubeTextureLoad(const char* path, uint32_t size, uint32_t mipLevels);
// Loads the picture of the file into every level of the existing texture, scaled to each; every
// record that shares the texture changes with it. Nothing for a null texture or a missing file.
// The picture lasts until the next device reset re-creates the texture from its record's path.
void iTextureLoadImage(IDirect3DTexture8* texture, const char* path);

class ID3DXRenderToEnvMap;

// A dynamic (environment-map) texture: a table of 10 that nothing fills in this program.
struct DynamicTexture {
    char cubeTexturePath[PATH_SIZE];
    ID3DXRenderToEnvMap* renderToEnvMap;
    IDirect3DCubeTexture8* cubeTexture;
    uint32_t size;
    uint32_t mipLevels;
};
void dynamicTexturesRestore(void);
void dynamicTexturesRelease(void);
