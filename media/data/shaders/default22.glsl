// Lit meshes with a second texture.
#include "lighting.glsl"
void shaderMain() {
    litMesh();
    oT1 = secondCoordinates();
}
