// Unlit meshes with fog.
#include "lighting.glsl"
void shaderMain() {
    oPos = m4x4(v0, 0);
    oT0 = v7;
    oD0 = c[17];
    oFog = linearFog(oPos.w);
}
