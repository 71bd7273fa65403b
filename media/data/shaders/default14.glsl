// Lit environment-mapped meshes with fog.
#include "lighting.glsl"
void shaderMain() {
    litMesh();
    oT1 = environmentCoordinates();
    oFog = linearFog(oPos.w);
}
