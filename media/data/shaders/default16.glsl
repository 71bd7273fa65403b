// Unlit meshes with a second texture.
#include "lighting.glsl"
void shaderMain() {
    unlitMesh();
    oT1 = secondCoordinates();
}
