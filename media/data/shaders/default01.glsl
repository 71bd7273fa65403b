// Unlit meshes: texture times diffuse.
uniform sampler2D s0;
void shaderMain() { oC0 = texture(s0, oT0.xy) * oD0; }
