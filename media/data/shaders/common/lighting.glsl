// World-space normal from the inverse world rows c4-c6 (the inverse transpose for row vectors).
vec3 worldNormal() {
    vec3 n = m3x3(v3.xyz, 4);
    float len = length(n);
    return len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
}

// The directional light: c24 points at the light, c27 is the lit material, c32 the ambient.
vec4 directionalDiffuse(vec3 n) {
    float lambert = max(dot(n, normalize(c[24].xyz)), c[22].x);
    vec3 light = c[32].rgb + (vec3(1.0) - c[32].rgb) * lambert;
    return vec4(c[27].rgb * light, c[27].w);
}

// A small highlight of the directional light towards the eye (c25 looks from the eye).
vec4 directionalSpecular(vec3 n) {
    vec3 halfway = normalize(normalize(c[24].xyz) - c[25].xyz);
    float highlight = pow(max(dot(n, halfway), 0.0), 16.0);
    return vec4(c[26].rgb * highlight * c[29].x, 0.0);
}

// Point light k at c50+4k with colour register colourReg; a range (c52+4k).y of 0 or less gives nothing.
vec3 pointLight(int k, vec3 position, vec3 normal, int colourReg) {
    float range = c[52 + 4 * k].y;
    if (range <= 0.0) return vec3(0.0);
    vec3 d = c[50 + 4 * k].xyz - position;
    float distance = length(d);
    float attenuation = max(0.0, 1.0 - distance / range);
    float lambert = distance > 0.0 ? max(dot(normal, d / distance), 0.0) : 1.0;
    return c[colourReg].rgb * attenuation * lambert;
}

// The three point lights in world space from the world matrix c12-c15.
vec3 pointLights(int firstColourReg) {
    vec3 position = m4x4(v0, 12).xyz;
    vec3 normal = m3x3(v3.xyz, 12);
    float len = length(normal);
    normal = len > 0.0 ? normal / len : vec3(0.0, 1.0, 0.0);
    vec3 sum = vec3(0.0);
    for (int k = 0; k < 3; k++) sum += pointLight(k, position, normal, firstColourReg + 4 * k);
    return sum;
}

// Linear vertex fog from the view depth: 1 at c31.x, 0 at c31.y.
float linearFog(float depth) {
    float span = c[31].y - c[31].x;
    if (span == 0.0) return depth < c[31].x ? 1.0 : 0.0;
    return (c[31].y - depth) / span;
}

// Coordinates of the second texture, scaled by c30.xy (a scale of 0 keeps the first coordinates).
vec4 secondCoordinates() {
    vec2 scale = vec2(c[30].x != 0.0 ? c[30].x : 1.0, c[30].y != 0.0 ? c[30].y : 1.0);
    return vec4(v7.xy * scale, 0.0, 1.0);
}

// An environment lookup: the eye direction reflected at the world normal, folded into 0..1.
vec4 environmentCoordinates() {
    vec3 n = m3x3(v3.xyz, 12);
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
    vec3 r = reflect(c[25].xyz, n);
    return vec4(r.xy * 0.5 + 0.5, r.z, 1.0);
}

// The unlit mesh: position, coordinates and full brightness (c17).
void unlitMesh() {
    oPos = m4x4(v0, 0);
    oT0 = v7;
    oD0 = c[17];
}

// The lit mesh: position, coordinates, the directional light and its highlight.
void litMesh() {
    oPos = m4x4(v0, 0);
    oT0 = v7;
    vec3 n = worldNormal();
    oD0 = directionalDiffuse(n);
    oD1 = directionalSpecular(n);
}
