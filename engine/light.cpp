// The light records and their setters; the frame uploads what a setter marked.
#include "engine/light.h"

// Holds the scene's lights in two globals that lightsInit fills and the setters overwrite in
// place. Each write also raises a changed flag, without which the new values would stay in memory
// only. Nothing here lowers a flag or touches the device.
DirectionalLight directionalLight;
PointLight pointLights[POINT_LIGHT_COUNT];

void lightsInit(void) {
    directionalLight.direction = {0.0f, -1.0f, 0.0f};
    directionalLight.colour = {1.0f, 1.0f, 1.0f, 1.0f};
    directionalLight.scaledColour = {0.3f, 0.3f, 0.3f, 1.0f};
    directionalLight.changed = 1;
    const ColourValue colours[POINT_LIGHT_COUNT] = {
        {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
    for (int n = 0; n < POINT_LIGHT_COUNT; n++) {
        PointLight& light = pointLights[n];
        light.position = {0.0f, 0.0f, 0.0f};
        light.positionChanged = 1;
        light.colour = colours[n];
        light.range[0] = 1.0f, light.range[1] = 0.0f, light.range[2] = 0.0f, light.range[3] = 0.0f;
        for (float& value : light.fourth)
            value = 1.0f;
        light.colourChanged = 1;
    }
}

void iLightSetDirectional(const Vector3* direction, const ColourValue* colour) {
    D3DXVec3Normalize(&directionalLight.direction, direction);
    directionalLight.colour = {colour->r, colour->g, colour->b, 1.0f};
    // The fourth component is a brightness factor, not an alpha: (0.5, 1, 0.2) with 0.5 stores a
    // scaled colour of (0.25, 0.5, 0.1), and both stored alphas stay 1.
    float k = colour->a;
    directionalLight.scaledColour = {colour->r * k, colour->g * k, colour->b * k, 1.0f};
    directionalLight.changed = 1;
}

void iLightSetPosition(int index, const Vector3* position) {
    pointLights[index].position = *position;
    pointLights[index].positionChanged = 1;
}

void iLightSetColor(int index, const ColourValue* colour) {
    PointLight& light = pointLights[index];
    light.colour = {colour->r, colour->g, colour->b, 1.0f};
    // The fourth component travels as the range in slot 1, so a colour change also replaces the
    // range.
    light.range[0] = 0.0f, light.range[1] = colour->a, light.range[2] = 0.0f, light.range[3] = 0.0f;
    light.colourChanged = 1;
}
