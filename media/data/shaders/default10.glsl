// Unlit meshes with a second texture and fog.
#include "lighting.glsl"
void shaderMain() {
    oPos = m4x4(v0, 0);
    oT0 = v7;
    oT1 = secondCoordinates();
    oD0 = c[17];
    oFog = linearFog(oPos.w);
}
