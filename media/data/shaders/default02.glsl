// Unlit meshes with a second texture blended in by pc1.
uniform sampler2D s0;
uniform sampler2D s1;
void shaderMain() {
    vec4 base = texture(s0, oT0.xy) * oD0;
    oC0 = vec4(mix(base.rgb, base.rgb * texture(s1, oT1.xy).rgb, pc[1].x), base.a);
}
