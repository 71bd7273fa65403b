// Unlit environment-mapped meshes.
#include "lighting.glsl"
void shaderMain() {
    oPos = m4x4(v0, 0);
    oT0 = v7;
    oT1 = environmentCoordinates();
    oD0 = c[17];
}
