// Unlit meshes with fog.
#include "lighting.glsl"
void shaderMain() {
    unlitMesh();
    oFog = linearFog(oPos.w);
}
