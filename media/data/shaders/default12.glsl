// Lit meshes with fog.
#include "lighting.glsl"
void shaderMain() {
    litMesh();
    oFog = linearFog(oPos.w);
}
