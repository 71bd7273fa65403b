// Lit meshes: the directional light on the world normal.
#include "lighting.glsl"
void shaderMain() {
    oPos = m4x4(v0, 0);
    oT0 = v7;
    vec3 n = worldNormal();
    oD0 = directionalDiffuse(n);
    oD1 = directionalSpecular(n);
}
