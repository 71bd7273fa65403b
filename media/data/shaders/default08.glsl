// Sprites and glyphs: texture times the sprite colour.
uniform sampler2D s0;
void shaderMain() { oC0 = texture(s0, oT0.xy) * oD0; }
