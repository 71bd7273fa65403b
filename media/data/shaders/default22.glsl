// Lit meshes with a second texture.
#include "lighting.glsl"
void shaderMain() {
    oPos = m4x4(v0, 0);
    oT0 = v7;
    oT1 = secondCoordinates();
    vec3 n = worldNormal();
    oD0 = directionalDiffuse(n);
    oD1 = directionalSpecular(n);
}
