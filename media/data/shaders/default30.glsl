// Unlit point-lit meshes: ambient plus the point lights (the position uses c0-c3 only, for mirror
// marking).
#include "lighting.glsl"
void shaderMain() {
    oPos = m4x4(v0, 0);
    oT0 = v7;
    oD0 = vec4(c[32].rgb + pointLights(51), 1.0);
}
