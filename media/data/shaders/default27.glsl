// Particles of the second kind: v0 position, v1 colour, v2 coordinates.
void shaderMain() {
    oPos = m4x4(v0, 0);
    oT0 = v2;
    oD0 = vec4(v1.xyz, 1.0);
}
