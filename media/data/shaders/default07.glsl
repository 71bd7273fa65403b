// Lit meshes with an environment picture added by pc1.
uniform sampler2D s0;
uniform sampler2D s1;
void shaderMain() {
    vec4 base = texture(s0, oT0.xy) * oD0;
    oC0 = vec4(base.rgb + texture(s1, oT1.xy).rgb * pc[1].x + oD1.rgb, base.a);
}
