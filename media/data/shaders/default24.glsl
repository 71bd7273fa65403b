// Sprites and glyphs: the sprite matrix c8-c11 and the colour c27.
void shaderMain() {
    oPos = m4x4(v0, 8);
    oT0 = v7;
    oD0 = c[27];
}
