// Shaders: GLSL carried in comment tokens of Direct3D-8-style token streams, compiled with a
// prelude and an epilogue that give Direct3D's conventions; the fixed-function fragment stage.
#include <cstdio>
#include <cstring>
#include "platform/d3d8/d3d8_internal.h"

// The longest token stream read from a pointer alone (the device is not told its length).
constexpr size_t MAX_SHADER_WORDS = 1u << 22;

// Pasted into vertex and fragment sources alike, so both stages read one set of device values. The
// std140 layout fixes the offsets: eight 16-byte members, 128 bytes in all, and the buffer filled
// on the C++ side has to keep this order. In a stageColour vector x is the operation, y and z are
// the two arguments and w is the texture coordinate set; stageAlpha uses x, y and z the same way.
// deviceFlags.x turns fog on and deviceFlags.y adds the second colour.
static const char* deviceStateBlock = R"(
layout(std140) uniform DeviceState {
    vec4 fogColour;
    vec4 textureFactor;
    vec4 pixelOffset;
    ivec4 stageColour0;
    ivec4 stageAlpha0;
    ivec4 stageColour1;
    ivec4 stageAlpha1;
    ivec4 deviceFlags;
};
)";

// The payload defines shaderMain, and main here wraps it: outputs get defaults first, so a shader
// that leaves oFog alone yields 1.0, which means no fog. Afterwards depth is remapped, z = 0
// becoming -w and z = w staying w. The pixel offset is multiplied by w so that it survives the
// perspective divide as a constant shift. Attribute locations equal the register numbers v0 to v15
// that declarationRead stores. The closing #line makes compiler messages count lines from the
// start of the payload.
static const char* vertexPrelude = R"(
uniform vec4 c[96];
layout(location = 0) in vec4 v0;
layout(location = 1) in vec4 v1;
layout(location = 2) in vec4 v2;
layout(location = 3) in vec4 v3;
layout(location = 4) in vec4 v4;
layout(location = 5) in vec4 v5;
layout(location = 6) in vec4 v6;
layout(location = 7) in vec4 v7;
layout(location = 8) in vec4 v8;
layout(location = 9) in vec4 v9;
layout(location = 10) in vec4 v10;
layout(location = 11) in vec4 v11;
layout(location = 12) in vec4 v12;
layout(location = 13) in vec4 v13;
layout(location = 14) in vec4 v14;
layout(location = 15) in vec4 v15;
out vec4 oD0;
out vec4 oD1;
out vec4 oT0;
out vec4 oT1;
out vec4 oT2;
out vec4 oT3;
out float oFog;
vec4 oPos;
vec4 m4x4(vec4 v, int r) { return vec4(dot(v, c[r]), dot(v, c[r + 1]), dot(v, c[r + 2]), dot(v, c[r + 3])); }
vec3 m3x3(vec3 v, int r) { return vec3(dot(v, c[r].xyz), dot(v, c[r + 1].xyz), dot(v, c[r + 2].xyz)); }
void shaderMain();
void main() {
    oPos = vec4(0.0, 0.0, 0.0, 1.0);
    oD0 = vec4(0.0); oD1 = vec4(0.0);
    oT0 = vec4(0.0); oT1 = vec4(0.0); oT2 = vec4(0.0); oT3 = vec4(0.0);
    oFog = 1.0;
    shaderMain();
    oD0 = clamp(oD0, 0.0, 1.0);
    oD1 = clamp(oD1, 0.0, 1.0);
    oFog = clamp(oFog, 0.0, 1.0);
    vec4 p = oPos;
    p.z = 2.0 * p.z - p.w;             // Direct3D's depth range 0..w onto GL's -w..w
    p.xy += pixelOffset.xy * p.w;      // Direct3D's pixel centres
    gl_Position = p;
}
#line 1
)";

// The inputs must keep the names and types of the vertex prelude's outputs, because the linker
// matches them by name. Pixel constants sit in a uniform block, whereas the vertex constants are a
// plain uniform array. In the fog mix an oFog of 1 keeps the shader's colour and 0 gives pure fog
// colour. The fixed-function source runs under this same prelude, so fog and clamping are the same
// with or without a pixel shader.
static const char* pixelPrelude = R"(
layout(std140) uniform PixelConstants { vec4 pc[8]; };
in vec4 oD0;
in vec4 oD1;
in vec4 oT0;
in vec4 oT1;
in vec4 oT2;
in vec4 oT3;
in float oFog;
vec4 oC0;
layout(location = 0) out vec4 fragmentColour;
void shaderMain();
void main() {
    oC0 = vec4(0.0);
    shaderMain();
    vec4 colour = clamp(oC0, 0.0, 1.0);
    // Vertex fog comes after the pixel shader and leaves alpha alone.
    if (deviceFlags.x != 0) colour.rgb = mix(fogColour.rgb, colour.rgb, oFog);
    fragmentColour = colour;
}
#line 1
)";

// The fixed-function stages 0 and 1 with the operations and arguments the engine uses.
static const char* fixedFunctionSource = R"(
uniform sampler2D s0;
uniform sampler2D s1;
vec4 coordinate(int index) {
    if (index == 1) return oT1;
    if (index == 2) return oT2;
    if (index == 3) return oT3;
    return oT0;
}
vec4 argument(int a, vec4 current, vec4 tex) {
    int select = a & 15;
    vec4 r = current;
    if (select == 0) r = oD0;
    else if (select == 2) r = tex;
    else if (select == 3) r = textureFactor;
    else if (select == 4) r = oD1;
    if ((a & 16) != 0) r = vec4(1.0) - r;
    if ((a & 32) != 0) r = vec4(r.a);
    return r;
}
vec4 operation(int op, vec4 a1, vec4 a2) {
    if (op == 2) return a1;
    if (op == 3) return a2;
    if (op == 5) return 2.0 * a1 * a2;
    if (op == 6) return 4.0 * a1 * a2;
    if (op == 7) return a1 + a2;
    if (op == 8) return a1 + a2 - vec4(0.5);
    if (op == 9) return 2.0 * (a1 + a2 - vec4(0.5));
    if (op == 10) return a1 - a2;
    if (op == 11) return a1 + a2 - a1 * a2;
    return a1 * a2;
}
vec4 stage(ivec4 colourOp, ivec4 alphaOp, vec4 current, vec4 tex) {
    vec3 rgb = operation(colourOp.x, argument(colourOp.y, current, tex), argument(colourOp.z, current, tex)).rgb;
    float alpha = current.a;
    if (alphaOp.x != 1) alpha = operation(alphaOp.x, argument(alphaOp.y, current, tex), argument(alphaOp.z, current, tex)).a;
    return clamp(vec4(rgb, alpha), 0.0, 1.0);
}
void shaderMain() {
    vec4 current = oD0;
    vec4 t0 = texture(s0, coordinate(stageColour0.w).xy);
    vec4 t1 = texture(s1, coordinate(stageColour1.w).xy);
    if (stageColour0.x != 1) {
        current = stage(stageColour0, stageAlpha0, current, t0);
        if (stageColour1.x != 1) current = stage(stageColour1, stageAlpha1, current, t1);
    }
    if (deviceFlags.y != 0) current.rgb += oD1.rgb;
    oC0 = current;
}
)";

// Builds one GL shader from the version line, the device block, the prelude for the stage and the
// body, which must define shaderMain. The version line has to come first, as GLSL demands. Gives 0
// after printing the log when compilation fails, so callers can test the result as a truth value.
static GLuint compile(GLenum kind, const std::string& body) {
    std::string source = "#version 330 core\n";
    source += deviceStateBlock;
    source += kind == GL_VERTEX_SHADER ? vertexPrelude : pixelPrelude;
    source += body;
    source += "\n";
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        fprintf(stderr, "shader compilation failed: %s\n", log);
        // A failed shader object still exists in GL and would leak if only 0 were returned.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Walks a function token stream; count is the number of words available (or the cap). Gives the
// joined GLSL payloads and the number of words used, or false.
static bool tokensRead(const DWORD* tokens, size_t count, bool pixel, std::string* source) {
    // The shortest valid stream is two words, a version and an end token.
    if (!tokens || count < 2) {
        return false;
    }
    DWORD version = tokens[0];
    // The upper half of the version word tells the stage, then come major and minor bytes. Major
    // must be 1; minor may reach 4 for pixel shaders and 1 for vertex shaders, so 0xFFFE0101
    // (vs.1.1) passes and 0xFFFE0200 does not.
    DWORD kind = pixel ? 0xFFFF0000u : 0xFFFE0000u;
    if ((version & 0xFFFF0000u) != kind || ((version >> 8) & 0xFF) != 1 ||
        (version & 0xFF) > (pixel ? 4u : 1u)) {
        return false;
    }
    size_t i = 1;
    while (i < count) {
        DWORD token = tokens[i];
        if (token == D3DSIO_END) {
            return true;
        }
        // Bit 31 marks a parameter token, so a word with that bit set is refused even if its low
        // half looks like a comment opcode.
        if ((token & 0xFFFF) != D3DSIO_COMMENT || (token & 0x80000000u)) {
            return false; // instructions are not read by this device
        }
        // The length counts the words after the comment token and leaves the token itself out.
        size_t words = (token & D3DSI_COMMENTSIZE_MASK) >> D3DSI_COMMENTSIZE_SHIFT;
        // Since i is below count here, the subtraction cannot wrap. With count 10 and i 4, at most
        // 5 payload words are accepted.
        if (words > count - i - 1) {
            return false;
        }
        const char* payload = (const char*)(tokens + i + 1);
        // A null source means validation without collecting text. Comments with another tag are
        // stepped over, and the check for one word keeps memcmp inside the payload.
        if (source && words >= 1 && memcmp(payload, "GLSL", 4) == 0) {
            size_t bytes = words * 4 - 4;
            const char* text = payload + 4;
            // The text is padded to whole words, so it may end in zero bytes. A comment of 3 words
            // has 12 bytes: 4 for the tag and up to 8 of text, cut at the first zero.
            size_t length = strnlen(text, bytes);
            source->append(text, length);
        }
        i += 1 + words;
    }
    // The words ran out before an end token was met.
    return false;
}

// Checks the structure of the stream alone; the GLSL inside is not compiled, so a stream accepted
// here can still fail at creation.
HRESULT d3d8CheckShaderTokens(const DWORD* tokens, size_t count, bool pixelShader) {
    return tokensRead(tokens, count, pixelShader, nullptr) ? D3D_OK : D3DERR_INVALIDCALL;
}

// Turns a vertex declaration into attributes with byte offsets, plus the extent, the end of the
// furthest attribute. A three-float position followed by a colour gives offsets 0 and 12 and an
// extent of 16. On false, out may already hold some attributes, so the caller discards it.
static bool declarationRead(const DWORD* declaration, D3D8VertexShader* out) {
    if (!declaration) {
        return false;
    }
    int offset = 0;
    // The declaration comes without a length, so the walk is capped at 256 words; skipped constant
    // data counts towards the cap.
    for (int i = 0; i < 256; i++) {
        DWORD token = declaration[i];
        DWORD type = token >> 29;
        // Must be tested before the type, because the end token has its top bits set as well and
        // would be refused as an unknown type.
        if (token == D3DVSD_END()) {
            return true;
        }
        if (type == D3DVSD_TOKEN_STREAM) {
            if ((token & 0xF) != 0) {
                return false; // one stream
            }
            offset = 0;
        } else if (type == D3DVSD_TOKEN_STREAMDATA) {
            if (token & 0x10000000) {
                // Moves the offset without touching extent, so skipped bytes at the end of a
                // vertex are not demanded from the buffer.
                offset += (int)((token >> 16) & 0xF) * 4; // skipped words
                continue;
            }
            int dataType = (int)((token >> 16) & 0xF);
            int reg = (int)(token & 0x1F);
            // Byte sizes in the order of the D3DVSDT codes: one to four floats, colour, four
            // bytes, two shorts, four shorts. The check below must precede the lookup, as the code
            // comes from four bits and can reach 15.
            static const int sizes[] = {4, 8, 12, 16, 4, 4, 4, 8};
            if (dataType > D3DVSDT_SHORT4 || reg >= 16 || out->attributeCount >= 16) {
                return false;
            }
            out->attributes[out->attributeCount++] = D3D8VertexAttribute{reg, dataType, offset};
            offset += sizes[dataType];
            out->extent = offset > out->extent ? offset : out->extent;
        } else if (type == 4) {
            // Constants loaded with the declaration: skip their data.
            i += (int)((token >> 25) & 0xF) * 4;
        } else if (type != 0) {
            // Type 0 is a no-operation token and passes; the remaining types end the reading.
            return false;
        }
    }
    return false;
}

// Compiles the fragment stage that d3d8CurrentProgram falls back to when no pixel shader is bound.
// A GL context must be current.
bool d3d8ShadersInit(D3D8DeviceState* s) {
    s->fixedFunctionShader = compile(GL_FRAGMENT_SHADER, fixedFunctionSource);
    return s->fixedFunctionShader != 0;
}

// Programs go first: GL keeps a deleted shader alive while a program still has it attached. Needs
// the GL context current. Slots of shaders deleted earlier are null and are skipped, so the
// counters drop once per shader.
void d3d8ShadersShutdown(D3D8DeviceState* s) {
    for (auto& entry : s->programs) {
        glDeleteProgram(entry.second);
        d3d8GlDeletions++;
    }
    s->programs.clear();
    for (D3D8VertexShader*& vs : s->vertexShaders) {
        if (vs) {
            glDeleteShader(vs->shader);
            delete vs;
            vs = nullptr;
            d3d8Counters.vertexShaders--;
        }
    }
    for (D3D8PixelShader*& ps : s->pixelShaders) {
        if (ps) {
            glDeleteShader(ps->shader);
            delete ps;
            ps = nullptr;
            d3d8Counters.pixelShaders--;
        }
    }
    if (s->fixedFunctionShader) {
        glDeleteShader(s->fixedFunctionShader);
        s->fixedFunctionShader = 0;
    }
}

HRESULT d3d8CreateVertexShader(D3D8DeviceState* s, const DWORD* declaration, const DWORD* function,
                               DWORD* handle) {
    if (!handle || !function) {
        return D3DERR_INVALIDCALL;
    }
    std::string source;
    D3D8VertexShader* vs = new D3D8VertexShader;
    // The order matters: compile runs last, so when an earlier step fails there is no GL shader to
    // release and deleting the record is enough.
    if (!declarationRead(declaration, vs) || !tokensRead(function, MAX_SHADER_WORDS, false, &source) ||
        !(vs->shader = compile(GL_VERTEX_SHADER, source))) {
        delete vs;
        return D3DERR_INVALIDCALL;
    }
    // Appending before reading the size makes handles start at 1, which leaves 0 free to mean no
    // shader.
    s->vertexShaders.push_back(vs);
    *handle = (DWORD)s->vertexShaders.size();
    d3d8Counters.vertexShaders++;
    return D3D_OK;
}

HRESULT d3d8CreatePixelShader(D3D8DeviceState* s, const DWORD* function, DWORD* handle) {
    if (!handle || !function) {
        return D3DERR_INVALIDCALL;
    }
    std::string source;
    D3D8PixelShader* ps = new D3D8PixelShader;
    // As with vertex shaders, the stream is checked before GL is involved, and the record enters
    // the table only once its shader exists.
    if (!tokensRead(function, MAX_SHADER_WORDS, true, &source) ||
        !(ps->shader = compile(GL_FRAGMENT_SHADER, source))) {
        delete ps;
        return D3DERR_INVALIDCALL;
    }
    s->pixelShaders.push_back(ps);
    *handle = (DWORD)s->pixelShaders.size();
    d3d8Counters.pixelShaders++;
    return D3D_OK;
}

// Drops the cached programs linked from one shader. The map key holds the vertex handle in the
// upper 32 bits and the pixel handle in the lower, so pixel picks the half to compare.
static void programsForget(D3D8DeviceState* s, DWORD handle, bool pixel) {
    for (auto it = s->programs.begin(); it != s->programs.end();) {
        DWORD vs = (DWORD)(it->first >> 32), ps = (DWORD)(it->first & 0xFFFFFFFF);
        if ((pixel ? ps : vs) == handle) {
            glDeleteProgram(it->second);
            d3d8GlDeletions++;
            // Erasing invalidates the iterator, so the walk goes on from the one erase returns.
            it = s->programs.erase(it);
        } else {
            ++it;
        }
    }
}

// Deletes one shader of a table: its programs, its GL shader and its record; a bound handle
// becomes 0.
template <typename Shader>
static HRESULT shaderDelete(D3D8DeviceState* s, std::vector<Shader*>& table, DWORD* bound, int* counter,
                            DWORD handle, bool pixel) {
    // Handles are indices plus one; a null slot is a shader already deleted, so a second delete is
    // refused.
    if (handle == 0 || handle > table.size() || !table[handle - 1]) {
        return D3DERR_INVALIDCALL;
    }
    programsForget(s, handle, pixel);
    glDeleteShader(table[handle - 1]->shader);
    delete table[handle - 1];
    // The slot is emptied, not removed, so the other handles keep their meaning and this one is
    // not given out again.
    table[handle - 1] = nullptr;
    if (*bound == handle) {
        *bound = 0;
    }
    (*counter)--;
    return D3D_OK;
}

HRESULT d3d8DeleteVertexShader(D3D8DeviceState* s, DWORD handle) {
    return shaderDelete(s, s->vertexShaders, &s->vertexShader, &d3d8Counters.vertexShaders, handle, false);
}

HRESULT d3d8DeletePixelShader(D3D8DeviceState* s, DWORD handle) {
    return shaderDelete(s, s->pixelShaders, &s->pixelShader, &d3d8Counters.pixelShaders, handle, true);
}

// Null when no vertex shader is bound or its slot has been emptied.
const D3D8VertexShader* d3d8CurrentVertexShader(D3D8DeviceState* s) {
    DWORD h = s->vertexShader;
    if (h == 0 || h > s->vertexShaders.size()) {
        return nullptr;
    }
    return s->vertexShaders[h - 1];
}

// Counts the whole vertices the bound stream can supply. The last one needs extent bytes, not a
// full stride: 100 bytes with extent 24 and stride 32 give (100 - 24) / 32 + 1 = 3.
size_t d3d8StreamVertices(D3D8DeviceState* s) {
    const D3D8VertexShader* vs = d3d8CurrentVertexShader(s);
    if (!vs || !s->stream || s->stride == 0) {
        return 0;
    }
    size_t bytes = s->stream->data->bytes.size();
    // The comparison comes first because the unsigned subtraction would wrap for a buffer shorter
    // than one vertex.
    return bytes < (size_t)vs->extent ? 0 : (bytes - (size_t)vs->extent) / s->stride + 1;
}

// Gives the program for the bound pair of shaders, linking it on first use and finding it in the
// cache afterwards; 0 means that nothing can be drawn with this pair.
GLuint d3d8CurrentProgram(D3D8DeviceState* s) {
    const D3D8VertexShader* vs = d3d8CurrentVertexShader(s);
    if (!vs) {
        return 0;
    }
    GLuint fragment = s->fixedFunctionShader;
    DWORD ps = s->pixelShader;
    if (ps) {
        if (ps > s->pixelShaders.size() || !s->pixelShaders[ps - 1]) {
            return 0;
        }
        fragment = s->pixelShaders[ps - 1]->shader;
    }
    // Vertex handle 3 with pixel handle 2 gives 0x0000000300000002. Pixel handle 0 stands for the
    // fixed-function stage.
    uint64_t key = (uint64_t)s->vertexShader << 32 | ps;
    auto found = s->programs.find(key);
    if (found != s->programs.end()) {
        return found->second;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs->shader);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        fprintf(stderr, "shader link failed: %s\n", log);
        glDeleteProgram(program);
        d3d8GlDeletions++;
        program = 0;
    } else {
        static const char* blocks[] = {"PixelConstants", "DeviceState"};
        for (GLuint b = 0; b < 2; b++) {
            GLuint index = glGetUniformBlockIndex(program, blocks[b]);
            if (index != GL_INVALID_INDEX) {
                // PixelConstants goes to binding point 1 and DeviceState to 2; the uniform buffers
                // must be bound at the same points. A block the linker dropped has no index and is
                // passed over.
                glUniformBlockBinding(program, index, b + 1);
            }
        }
        // A name GL may have given to an earlier, deleted program starts with nothing sent.
        s->programConstants[program] = D3D8ProgramConstants{glGetUniformLocation(program, "c"), 0};
        // glUniform1i writes to the program in use, so the new program has to be made current
        // before the samplers are set.
        glUseProgram(program);
        d3d8GlStateForget(s);
        static const char* samplers[] = {"s0", "s1", "s2", "s3"};
        for (int i = 0; i < D3D8_SAMPLED_STAGES; i++) {
            GLint location = glGetUniformLocation(program, samplers[i]);
            // A sampler the shader does not use has location -1.
            if (location >= 0) {
                glUniform1i(location, i);
            }
        }
    }
    // A failed link is stored too, as 0, so the same pair is not linked and reported again at each
    // draw.
    s->programs[key] = program;
    return program;
}
