// Lit meshes: the directional light on the world normal.
#include "lighting.glsl"
void shaderMain() { litMesh(); }
