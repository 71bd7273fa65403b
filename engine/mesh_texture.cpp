// A plain texture load for meshes until the shared texture loader is in the tree.
#include "engine/display.h"
#include "engine/mesh_texture.h"
#include "platform/d3dx/d3dx_image.h"

IDirect3DTexture8* textureLoad(char* path) {
    IDirect3DTexture8* texture = nullptr;
    if (!device || FAILED(D3DXCreateTextureFromFileA(device, path, &texture)))
        return nullptr;
    return texture;
}
