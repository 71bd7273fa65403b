// Shadow volumes without extrusion.
void shaderMain() {
    oPos = m4x4(v0, 0);
    oD0 = c[17];
}
