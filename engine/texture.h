// Textures of sprites and meshes from image files: the ".jpg" preference, the caps clamp, the
// checker fallback, cube textures, the dormant dynamic textures and the picture swap.
#pragma once
#include <cstdint>
#include "core/files.h"
#include "engine/tables.h"
#include "platform/d3d8/d3d8.h"

// Loads the texture a record names. path is the record's buffer of PATH_SIZE bytes: when a ".jpg"
// of the same folder and base name exists, the path is rewritten to it. Null when the file does not
// exist; a file that exists but does not load gives system\checker.dds instead, null when that
// fails too. Pumps one window message first.
IDirect3DTexture8* textureLoad(char* path);
// The texture of a record of a family's table (sprites, meshes, particle systems): the one another
// record of the same table already holds for the same key, with one more reference, or else the
// one its path loads (null without a path). Sharing stays within the family; the device exists.
template <class Record> IDirect3DTexture8* textureOfKey(const EngineTable<Record>& table, Record* record) {
    for (uint32_t i = 0; i < table.count; i++) {
        Record* other = table.items[i];
        if (other != record && other->texture && other->textureKey == record->textureKey) {
            other->texture->AddRef();
            return other->texture;
        }
    }
    if (!record->texturePath[0])
        return nullptr;
    return textureLoad(record->texturePath);
}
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
