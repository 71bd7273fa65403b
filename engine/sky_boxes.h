// Sky boxes: six textured faces drawn around the camera in place of the viewport's clear, their
// table of 3, device release and restore. Nothing in the bowling game creates one; the creator
// here is the engine's own (it is not part of the i interface).
#pragma once
#include <cstdint>
#include "core/files.h"
#include "engine/sprite_file.h"

class IDirect3DVertexBuffer8;
class IDirect3DIndexBuffer8;
class IDirect3DTexture8;
struct Camera;

constexpr uint32_t SKY_BOX_TABLE_SIZE = 3;
constexpr int SKY_BOX_FACE_COUNT = 6;

// Face order: +x, -x, +y, -y, +z, -z (the direction the camera looks to see the face).
enum SkyBoxFaceIndex {
    SKY_FACE_POSITIVE_X,
    SKY_FACE_NEGATIVE_X,
    SKY_FACE_POSITIVE_Y,
    SKY_FACE_NEGATIVE_Y,
    SKY_FACE_POSITIVE_Z,
    SKY_FACE_NEGATIVE_Z
};

struct SkyBoxFace {
    SpriteVertex* vertices;
    uint16_t* triangles; // three indices per triangle
    uint32_t vertexCount;
    uint32_t triangleCount;
    IDirect3DVertexBuffer8* vertexBuffer; // managed, one per face
    IDirect3DIndexBuffer8* indexBuffer;
    char texturePath[PATH_SIZE]; // absolute; may be rewritten to a ".jpg" sibling by textureLoad
    IDirect3DTexture8* texture;  // counted reference or null
};

struct SkyBox {
    SkyBoxFace faces[SKY_BOX_FACE_COUNT];
    float colour[4]; // vertex-shader constant c27 for every face
    int32_t hidden;
};

// A sky box of six inward-facing unit squares about the origin (the frame scales them to the
// camera's far plane) with one picture per face, in the face order above, listed shown or hidden.
// Null when three exist. With a device its buffers and textures are made at once.
SkyBox* skyBoxCreate(const char* const facePaths[SKY_BOX_FACE_COUNT], const float colour[4], int hidden);
// Every sky box's arrays and record; the table itself stays.
void skyBoxesFree(void);
void skyBoxesDeviceRelease(void);
// Managed buffers per face and each face's texture through textureLoad, in table order.
void skyBoxesDeviceRestore(void);
// The viewport's clear when no sky box is shown; otherwise every shown sky box drawn around the
// camera, which leaves the target uncleared and writes depth and a zero stencil where it draws.
void skyBoxesDraw(Camera* camera);
