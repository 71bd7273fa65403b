// The directional light, the three point lights and the ambient colour that the vertex shaders
// read from fixed constant registers; setters mark what changed and the frame uploads it.
#pragma once
#include <cstdint>
#include "engine/render.h"
#include "core/vector_math.h"

constexpr int POINT_LIGHT_COUNT = 3;

struct DirectionalLight {
    Vector3 direction; // unit length
    ColourValue colour;
    ColourValue scaledColour;
    int32_t changed;
};

struct PointLight {
    Vector3 position;
    int32_t positionChanged;
    ColourValue colour;
    float range[4]; // (0, range, 0, 0)
    float fourth[4];
    int32_t colourChanged;
};

extern DirectionalLight directionalLight;
extern PointLight pointLights[POINT_LIGHT_COUNT];

// The engine interface. colour holds r, g, b and a fourth value: the directional light's factor,
// a point light's range. Only indices 0, 1 and 2 are valid.
void iLightSetDirectional(const Vector3* direction, const ColourValue* colour);
void iLightSetPosition(int index, const Vector3* position);
void iLightSetColor(int index, const ColourValue* colour);

// The start-up values.
void lightsInit(void);
