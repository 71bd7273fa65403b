// Unlit environment-mapped meshes with fog.
#include "lighting.glsl"
void shaderMain() {
    unlitMesh();
    oT1 = environmentCoordinates();
    oFog = linearFog(oPos.w);
}
