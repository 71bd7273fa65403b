// Coloured meshes and sky boxes: the colour register c27.
void shaderMain() {
    oPos = m4x4(v0, 0);
    oT0 = v7;
    oD0 = c[27];
}
