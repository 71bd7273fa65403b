// Sprites: the sprite file, the table with its buffer and texture sharing, transforms, layers,
// release and restore around device resets, the sprite passes and the one-sprite present.
#include "engine/sprite.h"

#include "engine/device_buffers.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/shaders.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "engine/texture.h"
#include "platform/base/msgbox.h"
#include "platform/d3d8/d3d8.h"

#include <cctype>
#include <cstring>

// Copied whole into each new sprite by spriteLoad, so spriteTemplateInit has to run before the
// first load.
Sprite spriteTemplate;
// Shared by all sprites and set once in spriteTableCreate; spriteMatrixUpdate reads both matrices.
Matrix4 spriteView;
Matrix4 spriteProjection;
// Lets backgroundSpritesDraw skip its state changes when no sprite was found on layer 2.
int32_t backgroundSpritesPresent = 0;

namespace {

constexpr int SPRITE_VERTEX_SHADER = 24;
constexpr int SPRITE_PIXEL_SHADER = 8;
constexpr DWORD SPRITE_MATRIX_REGISTER = 8;
constexpr DWORD MATERIAL_COLOUR_REGISTER = 27;

// Truncates to PATH_SIZE - 1 characters and terminates, so out must hold PATH_SIZE bytes. memmove
// allows both pointers to overlap.
void textCopy(char* out, const char* text) {
    size_t length = strnlen(text, PATH_SIZE - 1);
    memmove(out, text, length);
    out[length] = 0;
}

// The states every sprite pass draws with, and the defaults they put back.
void spriteStatesSet(void) {
    // With the depth test passing everywhere and depth writes off, drawing order alone decides
    // which sprite is on top, and the scene's depth stays intact.
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
}

// Puts back fixed values, not the ones found on entry, so a caller that uses other states must set
// them again afterwards.
void spriteStatesRestore(void) {
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
}

// Hidden sprites on layer 2 count too, so iSpriteShow needs no update of the flag.
void backgroundFlagUpdate(void) {
    backgroundSpritesPresent = 0;
    for (uint32_t i = 0; i < spriteTable.count; i++)
        if (spriteTable.items[i]->layer == 2)
            backgroundSpritesPresent = 1;
}

} // namespace

void spriteTemplateInit(void) {
    // Zeroing gives null buffers and arrays, zero counts, layer 0 and not hidden: the state a
    // sprite keeps when its file cannot be read.
    memset(&spriteTemplate, 0, sizeof(spriteTemplate));
    textCopy(spriteTemplate.path, "cube.x");
    spriteTemplate.scaleX = 1.0f;
    spriteTemplate.scaleY = 1.0f;
    D3DXMatrixIdentity(&spriteTemplate.matrix);
    for (float& channel : spriteTemplate.colour)
        channel = 1.0f;
}

void spriteTableCreate(void) {
    spriteTable.count = 0;
    spriteTable.capacity = SPRITE_TABLE_SIZE;
    spriteTable.items = new Sprite*[SPRITE_TABLE_SIZE]();
    Matrix4 eye;
    // The eye sits at z = -5, so its inverse moves a sprite at z = 0 to depth 5, between the near
    // plane at 1 and the far plane at 10.
    D3DXMatrixTranslation(&eye, 0.0f, 0.0f, -5.0f);
    D3DXMatrixInverse(&spriteView, nullptr, &eye);
    // The screen is 32 units wide and 24 high with the origin at its centre: x runs from -16 to 16
    // and y from -12 to 12.
    D3DXMatrixOrthoLH(&spriteProjection, 32.0f, 24.0f, 1.0f, 10.0f);
    backgroundSpritesPresent = 0;
}

// Device buffers and textures are not released here, so spritesDeviceRelease has to run first.
void spriteTableFree(void) {
    for (uint32_t i = 0; i < spriteTable.count; i++) {
        geometryFree(spriteTable.items[i]);
        delete spriteTable.items[i];
    }
    delete[] spriteTable.items;
    spriteTable.items = nullptr;
    spriteTable.count = 0;
    spriteTable.capacity = 0;
}

// A file that cannot be read still yields a sprite, one without geometry; null means that the
// table is full or not yet created. Loading comes before the buffers because sharing compares the
// checksum that the load computes.
Sprite* iSpriteCreate(const char* path, int hidden) {
    if (!spriteTable.items || spriteTable.count >= SPRITE_TABLE_SIZE) {
        MessageBoxA(nullptr, "iSpriteCreate() error! Too many sprites defined!", nullptr,
                    MB_OK | MB_ICONERROR);
        return nullptr;
    }
    Sprite* sprite = spriteLoad(path);
    spriteBuffersCreate(sprite);
    spriteTextureAcquire(sprite);
    sprite->hidden = hidden;
    iMessagePump();
    return sprite;
}

// Appends without testing the capacity, which iSpriteCreate does beforehand. It touches no device
// object, so it also works with no device.
Sprite* spriteLoad(const char* path) {
    Sprite* sprite = new Sprite(spriteTemplate);
    char lower[PATH_SIZE];
    textCopy(lower, path);
    // The cast matters: tolower is undefined for negative values, which a signed char above 127
    // would give.
    for (char* c = lower; *c; c++)
        *c = (char)tolower((unsigned char)*c);
    iPathMakeAbsolute(sprite->path, lower);
    spriteFileRead(sprite);
    spriteMatrixUpdate(sprite);
    spriteTable.items[spriteTable.count++] = sprite;
    return sprite;
}

// On failure the sprite keeps the template's null arrays and zero counts. On success it takes over
// the arrays of the layout, and geometryFree deletes them later.
void spriteFileRead(Sprite* sprite) {
    uint8_t* bytes = nullptr;
    uint32_t size = fileReadAll(&bytes, sprite->path);
    if (!bytes)
        return;
    SpriteLayout layout;
    // A file that lies about its counts is taken as no geometry, as a missing one.
    bool read = spriteLayoutParse(bytes, size, &layout, nullptr);
    delete[] bytes;
    if (!read)
        return;
    sprite->textureKey = layout.textureKey;
    sprite->vertexCount = layout.vertexCount;
    sprite->vertices = layout.vertices;
    sprite->triangleCount = layout.triangleCount;
    sprite->triangles = layout.triangles;
    // The texture is looked for beside the sprite file. The name is appended with no separator of
    // its own and cut to the room left: after a folder of 20 characters, at most PATH_SIZE - 21.
    pathFolder(sprite->texturePath, sprite->path);
    size_t used = strlen(sprite->texturePath);
    size_t name = strnlen(layout.textureName, PATH_SIZE - 1 - used);
    memcpy(sprite->texturePath + used, layout.textureName, name);
    sprite->texturePath[used + name] = 0;
    // spriteBuffersCreate uses this to find sprites with the same geometry, so it must be computed
    // before the buffers are made.
    sprite->geometryChecksum = geometryChecksum(sprite->vertices, (int32_t)sprite->vertexCount,
                                                sprite->triangles, (int32_t)sprite->triangleCount);
}

// Must be called after each change to position, rotation or scale, since spriteDraw uses the
// stored matrix. Scaling comes first, then rotation, then translation: with scale 2, a quarter
// turn and position (3, 0), the point (1, 0) goes to (2, 0), (0, 2) and finally (3, 2).
void spriteMatrixUpdate(Sprite* sprite) {
    Matrix4 scaling, rotation, translation, local, world, view;
    // A z scale of 0 flattens the geometry, so every vertex lands at the same depth.
    D3DXMatrixScaling(&scaling, sprite->scaleX, sprite->scaleY, 0.0f);
    D3DXMatrixRotationZ(&rotation, sprite->rotation);
    D3DXMatrixTranslation(&translation, sprite->x, sprite->y, 0.0f);
    D3DXMatrixMultiply(&local, &scaling, &rotation);
    D3DXMatrixMultiply(&world, &local, &translation);
    D3DXMatrixMultiply(&view, &world, &spriteView);
    // Transposed because a vertex shader constant register holds one row, and the shader's dot
    // products need the columns of a row-vector matrix.
    D3DXMatrixMultiplyTranspose(&sprite->matrix, &view, &spriteProjection);
}

// Compares addresses without reading through the pointer, so null or a pointer not in the table
// simply gives -1.
int spriteFind(const Sprite* sprite) {
    for (uint32_t i = 0; i < spriteTable.count; i++)
        if (spriteTable.items[i] == sprite)
            return (int)i;
    return -1;
}

void spriteBuffersCreate(Sprite* sprite) {
    for (uint32_t i = 0; i < spriteTable.count; i++) {
        Sprite* other = spriteTable.items[i];
        // The sprite itself is in the table already, but its own vertexBuffer is still null at
        // this point, so it does not match itself.
        if (other->vertexBuffer && other->geometryChecksum == sprite->geometryChecksum) {
            sprite->vertexBuffer = other->vertexBuffer;
            sprite->indexBuffer = other->indexBuffer;
            // Each sharer holds its own reference, so releasing one sprite leaves the buffers
            // alive for the others.
            sprite->vertexBuffer->AddRef();
            if (sprite->indexBuffer)
                sprite->indexBuffer->AddRef();
            return;
        }
    }
    // A sprite without geometry gets no buffers: the device makes none of zero bytes.
    if (!device || sprite->vertexCount == 0 || sprite->triangleCount == 0)
        return;
    IDirect3DVertexBuffer8* vertexBuffer =
        managedVertexBufferCreate(sprite->vertices, sprite->vertexCount * (UINT)sizeof(SpriteVertex));
    // Three 16-bit indices make 6 bytes per triangle; a quad of two triangles takes 12.
    IDirect3DIndexBuffer8* indexBuffer =
        managedIndexBufferCreate(sprite->triangles, sprite->triangleCount * 6);
    // Keeps both buffers or neither, so that a sprite found by the sharing search has a complete
    // pair.
    if (!vertexBuffer || !indexBuffer) {
        deviceObjectRelease(vertexBuffer);
        deviceObjectRelease(indexBuffer);
        return;
    }
    sprite->vertexBuffer = vertexBuffer;
    sprite->indexBuffer = indexBuffer;
}

// A sprite whose file did not open names no texture.
void spriteTextureAcquire(Sprite* sprite) {
    // With no device the texture waits for spritesDeviceRestore.
    if (device)
        sprite->texture = textureOfKey(spriteTable, sprite);
}

void spriteDeviceRelease(Sprite* sprite) {
    deviceObjectRelease(sprite->indexBuffer);
    deviceObjectRelease(sprite->vertexBuffer);
    deviceObjectRelease(sprite->texture);
}

// All sprites must let go before any is restored: spriteBuffersCreate shares whatever non-null
// vertexBuffer it meets, and one from before the reset would be passed on.
void spritesDeviceRelease(void) {
    for (uint32_t i = 0; i < spriteTable.count; i++)
        spriteDeviceRelease(spriteTable.items[i]);
}

// Rebuilds from the arrays kept in memory, without reading the sprite files again. The first
// sprite with a given geometry makes the buffers, and later ones share them.
void spritesDeviceRestore(void) {
    for (uint32_t i = 0; i < spriteTable.count; i++) {
        spriteBuffersCreate(spriteTable.items[i]);
        spriteTextureAcquire(spriteTable.items[i]);
    }
}

// Leaves the counts as they were, so the geometry must not be used afterwards. Clearing the
// pointers makes a second call harmless.
void geometryFree(Geometry* geometry) {
    delete[] geometry->vertices;
    delete[] geometry->triangles;
    geometry->vertices = nullptr;
    geometry->triangles = nullptr;
}

// Takes the rotation in degrees and stores radians: 90 becomes about 1.5708. Both arrays need two
// elements, and the sprite must not be null.
void iSpriteSetTransform(Sprite* sprite, const float position[2], float rotation, const float scale[2]) {
    sprite->x = position[0];
    sprite->y = position[1];
    sprite->rotation = rotation * DEGREES_TO_RADIANS;
    sprite->scaleX = scale[0];
    sprite->scaleY = scale[1];
    spriteMatrixUpdate(sprite);
}

void iSpriteSetLayer(Sprite* sprite, int32_t layer) {
    sprite->layer = layer;
    backgroundFlagUpdate();
}

void iSpriteHide(Sprite* sprite) {
    if (sprite)
        sprite->hidden = 1;
}

void iSpriteShow(Sprite* sprite) {
    if (sprite)
        sprite->hidden = 0;
}

// Null or a sprite not in the table is ignored.
void iSpriteDestroy(Sprite* sprite) {
    int index = spriteFind(sprite);
    if (index < 0)
        return;
    spriteDeviceRelease(sprite);
    geometryFree(sprite);
    spriteTable.count--;
    // The last sprite fills the gap: destroying B in A, B, C, D leaves A, D, C. The table stays
    // dense, but D now draws before C when they share a layer. If the destroyed sprite is the last
    // one, it is copied onto itself and then cleared.
    spriteTable.items[index] = spriteTable.items[spriteTable.count];
    spriteTable.items[spriteTable.count] = nullptr;
    delete sprite;
}

// Relies on the caller for the depth and texture states and for an open scene, and does not look
// at the hidden flag.
void spriteDraw(Sprite* sprite) {
    if (sprite->texture)
        device->SetTexture(0, sprite->texture);
    device->SetVertexShaderConstant(MATERIAL_COLOUR_REGISTER, sprite->colour, 1);
    device->SetVertexShader(shaderHandles[SPRITE_VERTEX_SHADER]);
    device->SetPixelShader(shaderHandles[SPRITE_PIXEL_SHADER]);
    if (!sprite->vertexBuffer || !sprite->indexBuffer)
        return;
    device->SetStreamSource(0, sprite->vertexBuffer, sizeof(SpriteVertex));
    device->SetIndices(sprite->indexBuffer, 0);
    // The four rows fill registers 8 to 11.
    device->SetVertexShaderConstant(SPRITE_MATRIX_REGISTER, &sprite->matrix, 4);
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, sprite->vertexCount, 0, sprite->triangleCount);
}

// Draws in table order, so within a layer a later entry covers an earlier one.
void spriteLayerDraw(int32_t layer) {
    for (uint32_t i = 0; i < spriteTable.count; i++) {
        Sprite* sprite = spriteTable.items[i];
        if (!sprite->hidden && sprite->layer == layer)
            spriteDraw(sprite);
    }
}

void backgroundSpritesDraw(void) {
    if (!backgroundSpritesPresent)
        return;
    spriteStatesSet();
    spriteLayerDraw(2);
    spriteStatesRestore();
}

// With the depth test off in effect, the order of calls is the stacking: layer 0 lies under the
// text and layer 1 over it.
void overlayDraw(void) {
    spriteStatesSet();
    spriteLayerDraw(0);
    textListDraw();
    spriteLayerDraw(1);
    spriteStatesRestore();
}

// Runs a complete frame of its own, so it must not be called between another BeginScene and
// EndScene. The sprite appears even when hidden, and null presents a frame with no sprite.
void iSpritePresent(Sprite* sprite) {
    if (!device)
        return;
    backBufferClear(0xFF000000u);
    device->BeginScene();
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    if (sprite)
        spriteDraw(sprite);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
}
