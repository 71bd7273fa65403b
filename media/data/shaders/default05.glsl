// Lit meshes: texture times the lit diffuse, plus the highlight.
uniform sampler2D s0;
void shaderMain() {
    vec4 base = texture(s0, oT0.xy) * oD0;
    oC0 = vec4(base.rgb + oD1.rgb, base.a);
}
