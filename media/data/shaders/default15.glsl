// Unlit meshes (and mirror marking: the position uses c0-c3 only).
void shaderMain() {
    oPos = m4x4(v0, 0);
    oT0 = v7;
    oD0 = c[17];
}
