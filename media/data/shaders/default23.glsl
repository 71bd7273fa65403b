// Lit environment-mapped meshes.
#include "lighting.glsl"
void shaderMain() {
    litMesh();
    oT1 = environmentCoordinates();
}
