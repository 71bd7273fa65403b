// The frame: what the run loop renders when an update has run since the last frame (every camera's
// clear, mirror reflection, mesh passes, stencil shadow volumes and 2-D overlay), the constant
// registers the shaders read, the default render and texture-stage states the passes assume, and
// the screenshot.
#pragma once
#include "platform/d3d8/d3d8.h"

struct Camera;
struct Mesh;

struct ColourValue {
    float r, g, b, a;
};

// Black with alpha 0.
extern D3DCOLOR clearColour;
extern ColourValue ambientColour;
extern int32_t pixelShadersUsable;
extern int32_t depthTexturesUsable;
extern int32_t cubeMapsUsable;
extern int32_t frameCaptureEnabled;

// The quad that covers the viewport (the shadow darkening pass).
extern IDirect3DVertexBuffer8* quadVertexBuffer;
extern IDirect3DIndexBuffer8* quadIndexBuffer;

// Vertex-shader constant registers filled by the engine.
enum : DWORD {
    VSC_WORLD_VIEW_PROJECTION = 0,
    VSC_INVERSE_WORLD = 4,
    VSC_SPRITE_MATRIX = 8,
    VSC_WORLD = 12,
    VSC_ONES = 17,
    VSC_LIGHT_HELPERS = 22,
    VSC_DIRECTIONAL_SCALED = 23,
    VSC_LIGHT_DIRECTION = 24,
    VSC_EYE_DIRECTION = 25,
    VSC_DIRECTIONAL_COLOUR = 26,
    VSC_MATERIAL = 27,
    VSC_CAMERA_POSITION = 28,
    VSC_SHADOW_FACTOR = 29,
    VSC_SECOND_TEXTURE = 30,
    VSC_FOG = 31,
    VSC_AMBIENT = 32,
    VSC_EXTRUSION = 34,
    VSC_MODEL_LIGHT_DIRECTION = 35,
    VSC_POINT_LIGHTS = 50, // 4 registers per light: position, colour, range, lit colour
};

// True when the depth-stencil format carries a stencil.
bool depthHasStencil(void);

// The engine interface: the front buffer as a 24-bit BMP file; nothing is written on failure.
void iScreenshotSave(const char* path);

// Capability flags and render defaults at engine creation.
void renderCapabilitiesRead(void);
void frameRender(void);
void renderStatesDefault(void);
void textureStagesDefault(void);
void deviceConstantsSet(void);
void quadBuffersCreate(void);
void quadBuffersRelease(void);

// The frame's passes, for tests that draw one camera's scene.
void meshMatricesUpdate(void);
void meshesViewUpdate(Camera* camera);
void sceneDraw(Camera* camera);
void meshesDraw(Camera* camera, int pass);
void shadowVolumesDraw(void);
void shadowCasterConstantsSet(Mesh* mesh);
void reflectionDraw(Camera* camera);
void mirrorStencilMark(void);
void lightsUpload(void);
