// Lit point-lit meshes: the directional light plus the point lights in the mesh's colours c53+4n.
#include "lighting.glsl"
void shaderMain() {
    litMesh();
    oD0.rgb += pointLights(53);
}
