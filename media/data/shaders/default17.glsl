// Unlit environment-mapped meshes.
#include "lighting.glsl"
void shaderMain() {
    unlitMesh();
    oT1 = environmentCoordinates();
}
