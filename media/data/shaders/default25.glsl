// Shadow volumes with extrusion: faces turned from the light move by c35 x c34.
void shaderMain() {
    float away = dot(v3.xyz, c[35].xyz) > 0.0 ? 1.0 : 0.0;
    oPos = m4x4(v0 + away * c[35] * c[34], 0); // c34.w = 0 keeps w at 1
    oD0 = c[17];
}
