// Internal records of the device layer, shared by its translation units.
#pragma once
#include <epoxy/gl.h>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/present_target.h"

constexpr int D3D8_MAX_ADAPTERS = 10;
constexpr int D3D8_VERTEX_CONSTANTS = 96;
constexpr int D3D8_PIXEL_CONSTANTS = 8;
constexpr int D3D8_STAGES = 8;
constexpr int D3D8_SAMPLED_STAGES = 4;

const D3D8AdapterDescription* d3d8Adapter(UINT adapter);
bool d3d8AdapterHasDepthFormat(const D3D8AdapterDescription* adapter, D3DFORMAT format);
bool d3d8TextureFormatSupported(D3DFORMAT format);

struct D3D8Buffer {
    std::vector<uint8_t> bytes;
    GLuint gl = 0;
    bool dirty = true;
    // The highest index of the last range a draw checked, kept until the bytes change.
    bool highestValid = false;
    size_t highestStart = 0, highestCount = 0, highest = 0;
    DWORD usage = 0;
    D3DPOOL pool = D3DPOOL_MANAGED;
    bool locked = false;
};

struct D3D8Level {
    UINT width = 0, height = 0;
    std::vector<uint8_t> bytes;
};

struct D3D8Texture {
    D3DFORMAT format = D3DFMT_UNKNOWN;
    DWORD usage = 0;
    D3DPOOL pool = D3DPOOL_MANAGED;
    std::vector<D3D8Level> levels;
    GLuint gl = 0;
    bool dirty = true;
};

struct D3D8VertexAttribute {
    int reg;
    int type;
    int offset;
};

struct D3D8VertexShader {
    GLuint shader = 0;
    int attributeCount = 0;
    D3D8VertexAttribute attributes[16];
    int extent = 0; // bytes of one vertex that the declaration reads
};

struct D3D8PixelShader {
    GLuint shader = 0;
};

// The GL state that draws last set, so that a draw sends only what differs. Every other path that
// touches GL state (clears, presents, read-backs, shader work, another device on the shared
// context) forgets it.
constexpr uint32_t ATTRIBUTES_UNKNOWN = 0x10000u;

struct D3D8GlSent {
    bool valid = false;
    uint32_t deletions = 0;
    GLuint program = 0;
    GLuint vao = 0;
    GLuint fbo = 0;
    GLint viewport[4] = {};
    float depthRange[2] = {};
    bool depthTest = false;
    GLenum depthFunc = 0;
    GLboolean depthMask = GL_FALSE;
    bool blend = false;
    GLenum blendSource = 0, blendDest = 0, blendEquation = 0;
    DWORD cull = 0;
    bool stencil = false;
    GLenum stencilFunc = 0;
    GLint stencilRef = 0;
    GLuint stencilMask = 0, stencilWriteMask = 0;
    GLenum stencilOps[3] = {};
    DWORD colourMask = 0;
    bool multisample = false;
    GLenum polygonMode = 0;
    bool uniformBlocksBound = false;
    GLuint texture[D3D8_SAMPLED_STAGES] = {};
    GLuint sampler[D3D8_SAMPLED_STAGES] = {};
    GLuint arrayBuffer = 0;
    const void* attributeShader = nullptr;
    UINT attributeStride = 0;
    uint32_t attributesEnabled = ATTRIBUTES_UNKNOWN; // bit i: array i of the bound vertex array
    GLuint elementBuffer = 0;
};

// A linked program's vertex-constant array and which change of the constants it holds.
struct D3D8ProgramConstants {
    GLint location = -1;
    uint64_t serial = 0;
};

struct D3D8FrameCapture;

struct D3D8DeviceState {
    IDirect3D8* direct3d = nullptr;
    UINT adapter = 0;
    DWORD behaviour = 0;
    HWND focusWindow = nullptr; // presents there when the parameters name no device window
    D3DPRESENT_PARAMETERS params{};
    PresentTarget* target = nullptr;
    PresentTarget* ownTarget = nullptr; // the offscreen target when no provider gave one

    GLuint backFbo = 0, backColour = 0, backDepth = 0;
    GLuint frontFbo = 0, frontColour = 0;
    int width = 0, height = 0;
    bool hasDepth = false;
    bool presented = false;

    GLuint vao = 0;
    GLuint uniformBuffers[3] = {0, 0, 0};
    // The vertex constants are each program's own uniforms, sent to a program when they changed
    // since it last drew: a buffer block rebound at every draw made the driver renew every
    // stage's constants at every draw.
    uint64_t vertexConstantsSerial = 1;
    std::map<GLuint, D3D8ProgramConstants> programConstants;
    GLuint samplers[D3D8_SAMPLED_STAGES] = {0, 0, 0, 0};
    GLuint whiteTexture = 0;
    GLuint fixedFunctionShader = 0;
    float vertexConstants[D3D8_VERTEX_CONSTANTS][4] = {};
    float pixelConstants[D3D8_PIXEL_CONSTANTS][4] = {};
    bool pixelConstantsDirty = true;
    // What was last given to GL, so that unchanged state is not sent again (size 0: nothing yet).
    uint8_t stateBlockSent[128] = {};
    size_t stateBlockSize = 0;
    int32_t samplerSent[D3D8_SAMPLED_STAGES][6] = {};
    bool samplerValid[D3D8_SAMPLED_STAGES] = {};

    DWORD renderStates[256] = {};
    DWORD stageStates[D3D8_STAGES][32] = {};
    IDirect3DBaseTexture8* textures[D3D8_STAGES] = {};
    IDirect3DVertexBuffer8* stream = nullptr;
    UINT stride = 0;
    IDirect3DIndexBuffer8* indices = nullptr;
    UINT baseVertex = 0;
    D3DVIEWPORT8 viewport{};

    DWORD vertexShader = 0, pixelShader = 0;
    std::vector<D3D8VertexShader*> vertexShaders; // handle = index + 1
    std::vector<D3D8PixelShader*> pixelShaders;   // handle = index + 1
    std::map<uint64_t, GLuint> programs;

    bool lost = false;
    int lostPasses = 0;
    int defaultPoolObjects = 0;
    bool inScene = false;
    IDirect3DSurface8* backBufferSurface = nullptr;
    D3D8GlSent sent;
    D3D8FrameCapture* capture = nullptr; // while set, draws, clears and presents are recorded
};

// The capture's steps (d3d8_capture.cpp), called by the device with the GL state just sent.
void d3d8CaptureDraw(D3D8DeviceState* state, GLenum mode, GLsizei count, GLenum indexType, size_t indexOffset,
                     GLint baseVertex, GLuint elementBuffer, GLint firstVertex);
void d3d8CaptureClear(D3D8DeviceState* state, GLbitfield bits, const float colour[4], float z, GLint stencil,
                      const GLint scissor[4]);
void d3d8CapturePresent(D3D8DeviceState* state);
// Shows the front image in the device's target (the second half of a Present).
void d3d8FrontShow(D3D8DeviceState* state);

// Forgets what draws sent to GL; the next draw sends its whole state again.
void d3d8GlStateForget(D3D8DeviceState* state);
// Counts deletions of GL buffers and textures: a new object may reuse a deleted one's name, so
// what draws sent is forgotten when this moves.
extern uint32_t d3d8GlDeletions;

// Shader creation, programs and the fixed-function fragment stage (d3d8_shaders.cpp).
bool d3d8ShadersInit(D3D8DeviceState* state);
void d3d8ShadersShutdown(D3D8DeviceState* state);
HRESULT d3d8CreateVertexShader(D3D8DeviceState* state, const DWORD* declaration, const DWORD* function,
                               DWORD* handle);
HRESULT d3d8CreatePixelShader(D3D8DeviceState* state, const DWORD* function, DWORD* handle);
HRESULT d3d8DeleteVertexShader(D3D8DeviceState* state, DWORD handle);
HRESULT d3d8DeletePixelShader(D3D8DeviceState* state, DWORD handle);
// The program for the current shaders, or 0 when the draw must not happen.
GLuint d3d8CurrentProgram(D3D8DeviceState* state);
const D3D8VertexShader* d3d8CurrentVertexShader(D3D8DeviceState* state);
// How many whole vertices of the current stream the current declaration can read.
size_t d3d8StreamVertices(D3D8DeviceState* state);

// The GL context used when no window provides one.
bool d3d8EglMakeCurrent();
