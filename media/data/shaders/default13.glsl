// Lit meshes with a second texture and fog.
#include "lighting.glsl"
void shaderMain() {
    litMesh();
    oT1 = secondCoordinates();
    oFog = linearFog(oPos.w);
}
