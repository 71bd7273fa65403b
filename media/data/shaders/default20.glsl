// The shadow quad: v0 is already in clip coordinates; its colour multiplies shadowed pixels.
void shaderMain() {
    oPos = vec4(v0.xyz, 1.0);
    oD0 = c[29];
}
