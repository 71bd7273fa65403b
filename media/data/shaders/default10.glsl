// Unlit meshes with a second texture and fog.
#include "lighting.glsl"
void shaderMain() {
    unlitMesh();
    oT1 = secondCoordinates();
    oFog = linearFog(oPos.w);
}
