// Particles of the first kind: v0 centre, v1 corner offset, v2 coordinates, v3 colour, v4 motion.
void shaderMain() {
    float age = max(c[37].x - v4.w, 0.0);
    vec4 centre = vec4(v0.xyz + v4.xyz * age, 1.0);
    vec4 corner = centre + vec4(v1.xyz * c[38].x, 0.0);
    oPos = m4x4(corner, 0);
    oT0 = v2;
    oD0 = v3;
}
