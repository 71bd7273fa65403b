// Sprites: flat textured models drawn in the fixed 2-D view over or behind the 3-D scene, with
// their table, buffer and texture sharing, transform, layers, release and restore around a device
// reset, the sprite passes of a frame and the one-sprite present of the loading and prompt screens.
#pragma once
#include <cstdint>
#include "core/files.h"
#include "engine/sprite_file.h"
#include "core/vector_math.h"

class IDirect3DVertexBuffer8;
class IDirect3DIndexBuffer8;
class IDirect3DTexture8;

// The geometry part that Sprite and Mesh both begin with.
struct Geometry {
    char path[PATH_SIZE]; // absolute, lower case
    SpriteVertex* vertices;
    uint16_t* triangles; // three indices per triangle
    uint32_t vertexCount;
    uint32_t triangleCount;
    uint32_t geometryChecksum;
    IDirect3DVertexBuffer8* vertexBuffer; // counted reference, shared by equal checksums
    IDirect3DIndexBuffer8* indexBuffer;   // counted reference, shared with the vertex buffer
    char texturePath[PATH_SIZE];          // may be rewritten to a ".jpg" sibling by textureLoad
    IDirect3DTexture8* texture;           // counted reference or null, shared by equal keys
    uint32_t textureKey;
};

struct Sprite : Geometry {
    float rotation; // radians about the view axis
    float x, y;     // position in the 2-D view
    float scaleX, scaleY;
    Matrix4 matrix;  // transposed world-view-projection: vertex-shader constants c8 to c11
    float colour[4]; // always 1, 1, 1, 1: vertex-shader constant c27
    int32_t layer;   // 2 behind the meshes, 0 over them, 1 over the texts
    int32_t hidden;  // 1: not drawn in frames
};

constexpr uint32_t SPRITE_TABLE_SIZE = 256;

// What every new sprite starts as (engineStateInit fills it).
extern Sprite spriteTemplate;
// The 2-D view: a camera at (0, 0, -5) looking along +z; the projection is 32 x 24 units between
// planes 1 and 10, so x runs from -16 to 16 and y from -12 to 12 whatever the back buffer's size.
extern Matrix4 spriteView;
extern Matrix4 spriteProjection;
// 1 while any sprite of the table has layer 2.
extern int32_t backgroundSpritesPresent;

void spriteTemplateInit(void);
// The table of 256 (spriteTable of engine/tables.h) and the 2-D projection; the free releases
// every record with its arrays (device objects were released before).
void spriteTableCreate(void);
void spriteTableFree(void);

// A sprite from a sprite file, listed and created hidden or shown; null when 256 exist.
Sprite* iSpriteCreate(const char* path, int hidden);
// Position in view units, rotation in degrees (positive turns counter-clockwise), scale of x and y.
void iSpriteSetTransform(Sprite* sprite, const float position[2], float rotation, const float scale[2]);
void iSpriteSetLayer(Sprite* sprite, int32_t layer);
// Null is ignored.
void iSpriteHide(Sprite* sprite);
void iSpriteShow(Sprite* sprite);
// A sprite not in the table is ignored.
void iSpriteDestroy(Sprite* sprite);
// Draws the one sprite alone (hidden or not) on a back buffer cleared to opaque black and presents
// it; null draws nothing but the clear.
void iSpritePresent(Sprite* sprite);

// Internal steps, also used by the fonts and the tests.
Sprite* spriteLoad(const char* path);
void spriteFileRead(Sprite* sprite);
void spriteMatrixUpdate(Sprite* sprite);
int spriteFind(const Sprite* sprite);
void spriteBuffersCreate(Sprite* sprite);
void spriteTextureAcquire(Sprite* sprite);
void spriteDeviceRelease(Sprite* sprite);
void spritesDeviceRelease(void);
void spritesDeviceRestore(void);
// Frees the vertex and triangle arrays of a sprite or a mesh.
void geometryFree(Geometry* geometry);

// Drawing. spriteDraw draws one sprite with the sprite shaders (its texture on stage 0 when it has
// one); the passes set the sprite states (depth test always, no depth writes, no mip filtering,
// clamped u and v) and put the defaults back after.
void spriteDraw(Sprite* sprite);
// The shown sprites of one layer in table order, without the state changes.
void spriteLayerDraw(int32_t layer);
// Layer 2, behind the meshes, only while backgroundSpritesPresent.
void backgroundSpritesDraw(void);
// After the meshes, shadows and particles: layer 0, the text list, layer 1.
void overlayDraw(void);
