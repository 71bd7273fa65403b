// The frame: what the run loop renders when an update has run since the last frame, and the
// default render and texture-stage states the passes assume.
#pragma once
#include "platform/d3d8/d3d8.h"

struct ColourValue {
    float r, g, b, a;
};

// Black with alpha 0.
extern D3DCOLOR clearColour;
extern ColourValue ambientColour;
extern int32_t pixelShadersUsable;
extern int32_t depthTexturesUsable;
extern int32_t cubeMapsUsable;

// Capability flags and render defaults at engine creation.
void renderCapabilitiesRead(void);
void frameRender(void);
void renderStatesDefault(void);
void textureStagesDefault(void);
