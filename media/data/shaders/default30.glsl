// Unlit point-lit meshes: ambient plus the point lights (the position uses c0-c3 only, for mirror
// marking).
#include "lighting.glsl"
void shaderMain() {
    unlitMesh();
    oD0 = vec4(c[32].rgb + pointLights(51), 1.0);
}
