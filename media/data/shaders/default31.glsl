// Lit point-lit meshes: the directional light plus the point lights in the mesh's colours c53+4n.
#include "lighting.glsl"
void shaderMain() {
    oPos = m4x4(v0, 0);
    oT0 = v7;
    vec3 n = worldNormal();
    vec4 diffuse = directionalDiffuse(n);
    oD0 = vec4(diffuse.rgb + pointLights(53), diffuse.a);
    oD1 = directionalSpecular(n);
}
