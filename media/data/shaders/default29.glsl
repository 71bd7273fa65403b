// Created and never bound: the plain transform with the material colour.
void shaderMain() {
    oPos = m4x4(v0, 0);
    oT0 = v7;
    oD0 = c[27];
}
