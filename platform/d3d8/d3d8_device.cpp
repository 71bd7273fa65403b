// The device: back buffer, states, drawing, presentation, loss and reset on OpenGL 3.3 core.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "platform/d3d8/d3d8_internal.h"

// Keeps Direct3D state as plain values and turns it into GL state when a draw needs it. The Set
// methods store into the device state, and drawPrepare then selects the program and calls the
// helpers, which compare with s->sent and issue only what differs. Devices share one GL context,
// so glSentOwner and d3d8GlDeletions tell a device when its record can no longer be relied on.
// deviceSetup serves both creation and reset. Draws go to the back buffer; Present resolves it
// into a front image that d3d8FrontShow puts on the target.
static PresentTargetProvider targetProvider = nullptr;

// Declared apart from its definition to carry the format attribute, with which the compiler checks
// the arguments against the format string.
static void record(const char* format, ...) __attribute__((format(printf, 1, 2)));
static void record(const char* format, ...) {
    // Recording is off while the list pointer is null, so an ordinary call costs one test and
    // formats nothing.
    if (!d3d8Recording) {
        return;
    }
    // A longer line is cut to 159 characters and a terminator, since vsnprintf never writes past
    // the size it is given.
    char line[160];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    d3d8Recording->push_back(line);
}

// Null gives 0, so unbinding a texture or buffer appears in the recording as serial 0.
static uint32_t serialOf(const Direct3DUnknown* object) {
    return object ? object->serial() : 0;
}

// Takes effect at the next device creation or reset, when deviceSetup asks for a target. A null
// provider makes devices use a target of their own.
void d3d8SetTargetProvider(PresentTargetProvider provider) {
    targetProvider = provider;
}

// ---- Defaults ----------------------------------------------------------------------------

static void statesDefault(D3D8DeviceState* s) {
    DWORD* rs = s->renderStates;
    // Everything not named below starts at 0, so the list holds only the states with another
    // default.
    memset(rs, 0, sizeof(s->renderStates));
    // Depth testing starts on only when the device is given a depth buffer of its own.
    rs[D3DRS_ZENABLE] = s->params.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
    rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    rs[D3DRS_ZWRITEENABLE] = TRUE;
    rs[D3DRS_LASTPIXEL] = TRUE;
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_STENCILFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILZFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_STENCILMASK] = 0xFFFFFFFF;
    rs[D3DRS_STENCILWRITEMASK] = 0xFFFFFFFF;
    rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFF;
    rs[D3DRS_CLIPPING] = TRUE;
    rs[D3DRS_LIGHTING] = TRUE;
    rs[D3DRS_COLORVERTEX] = TRUE;
    rs[D3DRS_MULTISAMPLEANTIALIAS] = TRUE;
    rs[D3DRS_MULTISAMPLEMASK] = 0xFFFFFFFF;
    rs[D3DRS_COLORWRITEENABLE] = 0xF;
    rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    // Only stage 0 starts active, modulating the texture with the current colour; the later stages
    // are disabled until the caller sets them up. Each stage reads the coordinate set of its own
    // number.
    for (int stage = 0; stage < D3D8_STAGES; stage++) {
        DWORD* ts = s->stageStates[stage];
        memset(ts, 0, sizeof(s->stageStates[stage]));
        ts[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        ts[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        ts[D3DTSS_TEXCOORDINDEX] = (DWORD)stage;
        ts[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
        ts[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
        ts[D3DTSS_ADDRESSW] = D3DTADDRESS_WRAP;
        ts[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
        ts[D3DTSS_MINFILTER] = D3DTEXF_POINT;
        ts[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
        ts[D3DTSS_MAXANISOTROPY] = 1;
    }
    // Covers the whole back buffer, so s->width and s->height must be set before this function
    // runs.
    s->viewport = D3DVIEWPORT8{0, 0, (DWORD)s->width, (DWORD)s->height, 0.0f, 1.0f};
}

// ---- Back buffer -------------------------------------------------------------------------

static void backBufferFree(D3D8DeviceState* s) {
    // backFbo stands for the whole group: backBufferCreate makes it first, so a group that was
    // only partly usable is still freed. The depth buffer is tested apart because a device may
    // have none.
    if (s->backFbo) {
        glDeleteFramebuffers(1, &s->backFbo);
        glDeleteRenderbuffers(1, &s->backColour);
        if (s->backDepth) {
            glDeleteRenderbuffers(1, &s->backDepth);
        }
        glDeleteFramebuffers(1, &s->frontFbo);
        glDeleteRenderbuffers(1, &s->frontColour);
    }
    // Zeroed names make a second call do nothing, which matters as backBufferCreate calls this
    // before every build.
    s->backFbo = s->backColour = s->backDepth = s->frontFbo = s->frontColour = 0;
}

// Builds the framebuffer that draws go to, possibly multisampled, and a single-sampled front image
// of the same size that keeps the last presented picture. False means GL found one of them
// incomplete. On return the back buffer is bound.
static bool backBufferCreate(D3D8DeviceState* s) {
    backBufferFree(s);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The multisample type is used as a sample count. Types 0 and 1 mean no multisampling, and a
    // count above GL's limit is lowered: 16 on a driver that allows 8 gives 8.
    GLsizei samples = (GLsizei)s->params.MultiSampleType;
    if (samples < 2) {
        samples = 0;
    }
    if (samples > maxSamples) {
        samples = maxSamples;
    }
    glGenFramebuffers(1, &s->backFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s->backFbo);
    glGenRenderbuffers(1, &s->backColour);
    glBindRenderbuffer(GL_RENDERBUFFER, s->backColour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, s->width, s->height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s->backColour);
    s->hasDepth = s->params.EnableAutoDepthStencil != 0;
    if (s->hasDepth) {
        glGenRenderbuffers(1, &s->backDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, s->backDepth);
        // Colour and depth take the same sample count, since a framebuffer whose attachments
        // differ in it is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, s->width, s->height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s->backDepth);
    }
    // The check looks at the framebuffer bound now, so it has to come before the front one is
    // bound.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenFramebuffers(1, &s->frontFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s->frontFbo);
    glGenRenderbuffers(1, &s->frontColour);
    glBindRenderbuffer(GL_RENDERBUFFER, s->frontColour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, s->width, s->height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s->frontColour);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Gives the front image defined contents, opaque black, for a read before the first Present.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, s->backFbo);
    // The new front image holds no frame yet, so PresentLastFrame refuses until Present has run
    // once.
    s->presented = false;
    return complete;
}

// Chooses the target and sizes the back buffer for the presentation parameters.
static bool deviceSetup(D3D8DeviceState* s, D3DPRESENT_PARAMETERS* pp, HWND focus) {
    // The device window has precedence and the focus window is the fallback. Without a provider,
    // or when it returns null, the device draws into its own target below.
    PresentTarget* target =
        targetProvider ? targetProvider(pp->hDeviceWindow ? pp->hDeviceWindow : focus) : nullptr;
    int width = (int)pp->BackBufferWidth, height = (int)pp->BackBufferHeight;
    if (target) {
        // A windowed device that leaves either dimension 0 takes both from the target. Full screen
        // with a 0 gets no such help and is refused by the size test further down.
        if (pp->Windowed && (width == 0 || height == 0)) {
            width = target->width();
            height = target->height();
        }
    } else {
        if (width == 0 || height == 0) {
            // Each missing dimension is filled in on its own: 800 by 0 becomes 800 by 480.
            width = width ? width : 640;
            height = height ? height : 480;
        }
        // The device's own target is made once and only resized after that, so a Reset keeps it.
        if (!s->ownTarget) {
            if (!d3d8EglAvailable()) {
                return false;
            }
            s->ownTarget = d3d8EglTarget(width, height);
        } else {
            d3d8EglTargetResize(s->ownTarget, width, height);
        }
        target = s->ownTarget;
    }
    // The target must be current before any GL call is made, which is why this test stands ahead
    // of all object creation.
    if (width <= 0 || height <= 0 || !target->makeCurrent()) {
        return false;
    }
    s->target = target;
    // From here on pp is both input and output: the caller gets back the format, size and buffer
    // count actually used, and s->params keeps the same values.
    if (pp->BackBufferFormat == D3DFMT_UNKNOWN) {
        const D3D8AdapterDescription* a = d3d8Adapter(s->adapter);
        pp->BackBufferFormat = a ? a->desktop.Format : D3DFMT_X8R8G8B8;
    }
    pp->BackBufferWidth = (UINT)width;
    pp->BackBufferHeight = (UINT)height;
    if (pp->BackBufferCount == 0) {
        pp->BackBufferCount = 1;
    }
    s->params = *pp;
    s->width = width;
    s->height = height;
    // These objects are made at the first set-up and outlive resets; the vertex array's name shows
    // whether they exist, here and in the destructor.
    if (!s->vao) {
        glGenVertexArrays(1, &s->vao);
        glGenBuffers(3, s->uniformBuffers);
        glGenSamplers(D3D8_SAMPLED_STAGES, s->samplers);
        glGenTextures(1, &s->whiteTexture);
        glBindTexture(GL_TEXTURE_2D, s->whiteTexture);
        // One opaque white texel, which samplersApply binds for a stage without a usable texture,
        // so that sampling it reads 1 in every channel.
        const uint32_t white = 0xFFFFFFFF;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
        // With the level range ending at 0 the single level makes the texture complete, even under
        // a sampler that asks for mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        if (!d3d8ShadersInit(s)) {
            return false;
        }
    }
    glBindVertexArray(s->vao);
    if (!backBufferCreate(s)) {
        return false;
    }
    // Needs the new width and height for the viewport, so it comes after they are stored. A reset
    // thereby puts every render state and stage state back to its default.
    statesDefault(s);
    d3d8GlStateForget(s);
    // The lines from here make each cached upload look outdated: no program's serial matches any
    // more, the pixel constants are dirty, a block size of 0 equals no real block, and each
    // sampler's parameters are set afresh.
    s->vertexConstantsSerial++;
    s->pixelConstantsDirty = true;
    s->stateBlockSize = 0;
    for (bool& valid : s->samplerValid) {
        valid = false;
    }
    return true;
}

// Makes no GL call; deviceSetup does that part. The reference taken on the IDirect3D8 object keeps
// it alive as long as the device and is given back in the destructor.
IDirect3DDevice8::IDirect3DDevice8(IDirect3D8* direct3d, UINT adapter) : state(new D3D8DeviceState) {
    state->direct3d = direct3d;
    state->adapter = adapter;
    direct3d->AddRef();
    d3d8Counters.devices++;
}

// Also cleans up after a set-up that failed early: without a target or a vertex array the GL parts
// are skipped.
IDirect3DDevice8::~IDirect3DDevice8() {
    D3D8DeviceState* s = state;
    if (s->target) {
        // GL deletes objects of the current context, so the target is made current before any name
        // is freed.
        s->target->makeCurrent();
    }
    if (s->vao) {
        d3d8ShadersShutdown(s);
        backBufferFree(s);
        glDeleteVertexArrays(1, &s->vao);
        glDeleteBuffers(3, s->uniformBuffers);
        glDeleteSamplers(D3D8_SAMPLED_STAGES, s->samplers);
        glDeleteTextures(1, &s->whiteTexture);
    }
    // Deleted after the GL objects, which need its context. Only the device's own target is freed;
    // one from the provider is left alone.
    delete s->ownTarget;
    s->direct3d->Release();
    delete s;
    d3d8Counters.devices--;
}

HRESULT IDirect3D8::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** out) {
    if (!out || !params) {
        return D3DERR_INVALIDCALL;
    }
    *out = nullptr;
    // A test can force a chosen error code here; 0 lets the creation go on.
    if (d3d8Faults.createFailure) {
        return d3d8Faults.createFailure;
    }
    const D3D8AdapterDescription* a = d3d8Adapter(adapter);
    // Accepts a known adapter, the HAL device type and at most one back buffer. A count of 0
    // passes and is raised to 1 by deviceSetup.
    if (!a || type != D3DDEVTYPE_HAL || params->BackBufferCount > 1) {
        return D3DERR_INVALIDCALL;
    }
    // At least one of the three vertex processing modes has to be named.
    if (!(behaviour & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                       D3DCREATE_MIXED_VERTEXPROCESSING))) {
        return D3DERR_INVALIDCALL;
    }
    // A window must use the desktop's format or leave it unknown, with A8R8G8B8 also accepted on
    // an X8R8G8B8 desktop. Full screen asks CheckDeviceType, where an A8R8G8B8 back buffer is
    // paired with an X8R8G8B8 display format.
    D3DFORMAT format = params->BackBufferFormat;
    if (params->Windowed) {
        if (format != D3DFMT_UNKNOWN &&
            !(format == a->desktop.Format ||
              (a->desktop.Format == D3DFMT_X8R8G8B8 && format == D3DFMT_A8R8G8B8))) {
            return D3DERR_INVALIDCALL;
        }
    } else if (CheckDeviceType(adapter, type, format == D3DFMT_A8R8G8B8 ? D3DFMT_X8R8G8B8 : format, format,
                               FALSE) != D3D_OK) {
        return D3DERR_INVALIDCALL;
    }
    if (CheckDeviceMultiSampleType(adapter, type, format, params->Windowed, params->MultiSampleType) !=
        D3D_OK) {
        return D3DERR_INVALIDCALL;
    }
    if (params->EnableAutoDepthStencil && !d3d8AdapterHasDepthFormat(a, params->AutoDepthStencilFormat)) {
        return D3DERR_INVALIDCALL;
    }
    IDirect3DDevice8* device = new IDirect3DDevice8(this, adapter);
    device->state->behaviour = behaviour;
    device->state->focusWindow = focusWindow;
    if (!deviceSetup(device->state, params, focusWindow)) {
        // Drops the device that could not be set up; the out pointer stays null, as set at the
        // start.
        device->Release();
        return D3DERR_NOTAVAILABLE;
    }
    *out = device;
    return D3D_OK;
}

// ---- Loss and reset ----------------------------------------------------------------------

HRESULT IDirect3DDevice8::TestCooperativeLevel() {
    // Plays out a simulated loss. With d3d8Faults.lostPasses at 2, this call marks the device lost
    // and returns D3DERR_DEVICELOST, the next one does so again, and those after it return
    // D3DERR_DEVICENOTRESET until a Reset succeeds.
    D3D8DeviceState* s = state;
    if (!s->lost && d3d8Faults.lostPasses > 0) {
        s->lost = true;
        s->lostPasses = d3d8Faults.lostPasses;
        // The request is consumed, so one setting causes one loss and not another after the reset.
        d3d8Faults.lostPasses = 0;
    }
    if (!s->lost) {
        return D3D_OK;
    }
    if (s->lostPasses > 0) {
        s->lostPasses--;
        return D3DERR_DEVICELOST;
    }
    return D3DERR_DEVICENOTRESET;
}

// Sets the device up anew with the given parameters. The refusals come first and leave the current
// set-up standing; only a failure inside deviceSetup happens after things have begun to change.
// Success returns default states and empty bindings, so the caller has to set everything again.
HRESULT IDirect3DDevice8::Reset(D3DPRESENT_PARAMETERS* params) {
    D3D8DeviceState* s = state;
    if (!params) {
        return D3DERR_INVALIDCALL;
    }
    // Too early: TestCooperativeLevel must first have counted the lost passes down to 0.
    if (s->lost && s->lostPasses > 0) {
        return D3DERR_DEVICELOST;
    }
    if (d3d8Faults.failingResets > 0) {
        d3d8Faults.failingResets--;
        s->lost = true; // a failed reset leaves the device waiting for another
        s->lostPasses = 0;
        return D3DERR_INVALIDCALL;
    }
    // Objects in the default pool must be released before a reset, as on Direct3D.
    if (s->defaultPoolObjects > 0) {
        return D3DERR_INVALIDCALL;
    }
    const D3D8AdapterDescription* a = d3d8Adapter(s->adapter);
    if (params->EnableAutoDepthStencil && a &&
        !d3d8AdapterHasDepthFormat(a, params->AutoDepthStencilFormat)) {
        return D3DERR_INVALIDCALL;
    }
    if (!deviceSetup(s, params, s->focusWindow)) {
        // The old back buffer may already be gone, so the device is marked lost and draws nothing
        // until a later Reset succeeds. With no passes left, that Reset may be tried at once.
        s->lost = true;
        s->lostPasses = 0;
        return D3DERR_NOTAVAILABLE;
    }
    // The binding pointers hold no references, so they are simply dropped and nothing is released.
    // Shader handles go back to 0 as well.
    for (auto& texture : s->textures) {
        texture = nullptr;
    }
    s->stream = nullptr;
    s->indices = nullptr;
    s->vertexShader = s->pixelShader = 0;
    s->lost = false;
    return D3D_OK;
}

// ---- Information ------------------------------------------------------------------------

HRESULT IDirect3DDevice8::GetDeviceCaps(D3DCAPS8* caps) {
    // An adapter without a description gets the default capabilities. The ordinal is written
    // afterwards in either case, so it is this device's own whatever the copied record says.
    const D3D8AdapterDescription* a = d3d8Adapter(state->adapter);
    if (!caps) {
        return D3DERR_INVALIDCALL;
    }
    if (a) {
        *caps = a->caps;
    } else {
        d3d8DefaultCaps(caps);
    }
    caps->AdapterOrdinal = state->adapter;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetDisplayMode(D3DDISPLAYMODE* mode) {
    if (!mode) {
        return D3DERR_INVALIDCALL;
    }
    const D3D8AdapterDescription* a = d3d8Adapter(state->adapter);
    // A window reports the desktop's mode, or its own size at 60 Hz if the adapter is unknown.
    // Full screen reports the back buffer's size and format with a refresh rate of 0.
    if (state->params.Windowed || !a) {
        *mode = a ? a->desktop : D3DDISPLAYMODE{(UINT)state->width, (UINT)state->height, 60, D3DFMT_X8R8G8B8};
    } else {
        *mode = D3DDISPLAYMODE{(UINT)state->width, (UINT)state->height, 0, state->params.BackBufferFormat};
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetDirect3D(IDirect3D8** direct3d) {
    if (!direct3d) {
        return D3DERR_INVALIDCALL;
    }
    *direct3d = state->direct3d;
    // The caller receives a reference of its own and must release it.
    state->direct3d->AddRef();
    return D3D_OK;
}

UINT IDirect3DDevice8::GetAvailableTextureMem() {
    // A fixed answer of 256 MiB, 268,435,456 bytes, that does not go down as textures are made.
    return 256u << 20;
}

HRESULT IDirect3DDevice8::GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface) {
    if (!surface || index != 0) {
        return D3DERR_INVALIDCALL;
    }
    D3D8DeviceState* s = state;
    // The surface object is made on demand and reused while its size fits. Dropping the pointer
    // releases nothing, because the device took no reference for it; the holders of the old
    // surface keep it.
    if (s->backBufferSurface &&
        (s->backBufferSurface->width != (UINT)s->width || s->backBufferSurface->height != (UINT)s->height)) {
        // A surface from before a reset keeps its old description; give a new one.
        s->backBufferSurface = nullptr;
    }
    if (s->backBufferSurface) {
        s->backBufferSurface->AddRef();
    } else {
        s->backBufferSurface = new IDirect3DSurface8(this, nullptr, 0, (UINT)s->width, (UINT)s->height,
                                                     s->params.BackBufferFormat, true);
    }
    *surface = s->backBufferSurface;
    return D3D_OK;
}

// ---- States ------------------------------------------------------------------------------

HRESULT IDirect3DDevice8::SetRenderState(D3DRENDERSTATETYPE type, DWORD value) {
    // The array has 256 entries, so the type is checked before it is used as an index. The value
    // is stored as given; GL learns of it at the next draw, so setting a state several times
    // between draws costs no GL call.
    if (type >= 256) {
        return D3DERR_INVALIDCALL;
    }
    record("RS %u %u", type, value);
    state->renderStates[type] = value;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetRenderState(D3DRENDERSTATETYPE type, DWORD* value) {
    if (type >= 256 || !value) {
        return D3DERR_INVALIDCALL;
    }
    *value = state->renderStates[type];
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    // Both indexes are bounded before use. The filter and address values reach GL in
    // samplersApply, the colour and alpha stages in stateBlockUpload.
    if (stage >= D3D8_STAGES || type >= 32) {
        return D3DERR_INVALIDCALL;
    }
    record("TSS %u %u %u", stage, type, value);
    state->stageStates[stage][type] = value;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
    if (stage >= D3D8_STAGES || type >= 32 || !value) {
        return D3DERR_INVALIDCALL;
    }
    *value = state->stageStates[stage][type];
    return D3D_OK;
}

// Bound textures, streams and indices are not counted references on this device, as the engine
// releases what it binds only after unbinding or replacing it; a destroyed object unbinds itself.
HRESULT IDirect3DDevice8::SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) {
    if (stage >= D3D8_STAGES) {
        return D3DERR_INVALIDCALL;
    }
    record("TEX %u %u", stage, serialOf(texture));
    // Null is allowed and unbinds the stage, which then samples the white texture.
    state->textures[stage] = texture;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTexture(DWORD stage, IDirect3DBaseTexture8** texture) {
    if (stage >= D3D8_STAGES || !texture) {
        return D3DERR_INVALIDCALL;
    }
    *texture = state->textures[stage];
    // The caller gets a counted reference, though the binding itself is not counted. An empty
    // stage returns null with D3D_OK.
    if (*texture) {
        (*texture)->AddRef();
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
    // The device has a single vertex stream, number 0.
    if (stream != 0) {
        return D3DERR_INVALIDCALL;
    }
    record("STREAM %u %u", serialOf(buffer), stride);
    state->stream = buffer;
    state->stride = stride;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertexIndex) {
    record("INDICES %u %u", serialOf(buffer), baseVertexIndex);
    state->indices = buffer;
    // Added to each index at the draw, through the base vertex argument of
    // glDrawElementsBaseVertex.
    state->baseVertex = baseVertexIndex;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetViewport(const D3DVIEWPORT8* viewport) {
    // The viewport must lie inside the back buffer and have an area: with a back buffer 640 wide,
    // X 600 and Width 40 pass, Width 41 does not. stateBlockUpload divides by both dimensions, so
    // a zero must not get in.
    if (!viewport || viewport->X + viewport->Width > (DWORD)state->width ||
        viewport->Y + viewport->Height > (DWORD)state->height || viewport->Width == 0 ||
        viewport->Height == 0) {
        return D3DERR_INVALIDCALL;
    }
    state->viewport = *viewport;
    record("VIEWPORT %u %u %u %u", viewport->X, viewport->Y, viewport->Width, viewport->Height);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetViewport(D3DVIEWPORT8* viewport) {
    if (!viewport) {
        return D3DERR_INVALIDCALL;
    }
    *viewport = state->viewport;
    return D3D_OK;
}

// Copies count registers of four floats between a constant file of size registers and the caller.
static HRESULT constantsCopy(void* to, const void* from, DWORD size, DWORD reg, DWORD count) {
    // The first range test guards the second: with reg no larger than size, size - reg cannot wrap
    // round. For a file of 96 registers, reg 90 with count 6 passes and count 7 is refused. A null
    // on either side is refused too.
    if (!to || !from || reg > size || count > size - reg) {
        return D3DERR_INVALIDCALL;
    }
    // A register is four floats of 4 bytes, hence 16.
    memcpy(to, from, count * 16);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetVertexShaderConstant(DWORD reg, const void* data, DWORD count) {
    record("VSC %u %u", reg, count);
    // Raised on each call, so a program whose recorded serial is older gets the constants again at
    // its next draw. A refused call costs no more than a needless upload.
    state->vertexConstantsSerial++;
    // The remainder keeps the address inside the array while constantsCopy has yet to check reg. A
    // reg equal to the file's size gives register 0, but then passes only with a count of 0 and
    // copies nothing.
    return constantsCopy(state->vertexConstants[reg % D3D8_VERTEX_CONSTANTS], data, D3D8_VERTEX_CONSTANTS,
                         reg, count);
}

HRESULT IDirect3DDevice8::GetVertexShaderConstant(DWORD reg, void* data, DWORD count) {
    return constantsCopy(data, state->vertexConstants[reg % D3D8_VERTEX_CONSTANTS], D3D8_VERTEX_CONSTANTS,
                         reg, count);
}

HRESULT IDirect3DDevice8::SetPixelShaderConstant(DWORD reg, const void* data, DWORD count) {
    record("PSC %u %u", reg, count);
    // One flag is enough here, where the vertex constants need a serial: the pixel constants live
    // in one buffer that all programs read.
    state->pixelConstantsDirty = true;
    return constantsCopy(state->pixelConstants[reg % D3D8_PIXEL_CONSTANTS], data, D3D8_PIXEL_CONSTANTS, reg,
                         count);
}

HRESULT IDirect3DDevice8::GetPixelShaderConstant(DWORD reg, void* data, DWORD count) {
    return constantsCopy(data, state->pixelConstants[reg % D3D8_PIXEL_CONSTANTS], D3D8_PIXEL_CONSTANTS, reg,
                         count);
}

HRESULT IDirect3DDevice8::CreateVertexShader(const DWORD* declaration, const DWORD* function, DWORD* handle,
                                             DWORD usage) {
    return d3d8CreateVertexShader(state, declaration, function, handle);
}
HRESULT IDirect3DDevice8::CreatePixelShader(const DWORD* function, DWORD* handle) {
    return d3d8CreatePixelShader(state, function, handle);
}
HRESULT IDirect3DDevice8::DeleteVertexShader(DWORD handle) {
    return d3d8DeleteVertexShader(state, handle);
}
HRESULT IDirect3DDevice8::DeletePixelShader(DWORD handle) {
    return d3d8DeletePixelShader(state, handle);
}

// The handle is stored unchecked. If no program or vertex shader comes of it, drawPrepare returns
// false and the draw is left out.
HRESULT IDirect3DDevice8::SetVertexShader(DWORD handle) {
    record("VS %u", handle);
    state->vertexShader = handle;
    return D3D_OK;
}
HRESULT IDirect3DDevice8::GetVertexShader(DWORD* handle) {
    if (!handle) {
        return D3DERR_INVALIDCALL;
    }
    *handle = state->vertexShader;
    return D3D_OK;
}
// Stored unchecked like the vertex shader handle. The two are combined into one GL program only
// when a draw asks for it.
HRESULT IDirect3DDevice8::SetPixelShader(DWORD handle) {
    record("PS %u", handle);
    state->pixelShader = handle;
    return D3D_OK;
}
HRESULT IDirect3DDevice8::GetPixelShader(DWORD* handle) {
    if (!handle) {
        return D3DERR_INVALIDCALL;
    }
    *handle = state->pixelShader;
    return D3D_OK;
}

// ---- Applying the state to GL -------------------------------------------------------------

static GLenum glCompare(DWORD cmp) {
    // Indexed by the Direct3D comparison value, 1 to 8: 4, less or equal, gives GL_LEQUAL. Entry 0
    // and anything above 8 compare as always.
    static const GLenum table[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return cmp <= 8 ? table[cmp] : GL_ALWAYS;
}

static GLenum glBlend(DWORD blend) {
    // Values without an equivalent become GL_ONE. The two values that set source and destination
    // together also end there, and rasterApply replaces them.
    switch (blend) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_ONE:
        return GL_ONE;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    default:
        return GL_ONE;
    }
}

static GLenum glStencilOperation(DWORD op) {
    // Indexed by the operation, 1 to 8. Direct3D's saturating steps map to GL_INCR and GL_DECR,
    // its plain ones to the wrapping forms. Entry 0 and larger values keep the stencil.
    static const GLenum table[] = {GL_KEEP, GL_KEEP,   GL_ZERO,      GL_REPLACE,  GL_INCR,
                                   GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return op <= 8 ? table[op] : GL_KEEP;
}

// Anything that is not one of the four cases, addition included, adds.
static GLenum glBlendOperation(DWORD op) {
    switch (op) {
    case D3DBLENDOP_SUBTRACT:
        return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
        return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
        return GL_MIN;
    case D3DBLENDOP_MAX:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

// Splits a colour packed as ARGB into red, green, blue, alpha from 0 to 1: 0x80FF0000 gives 1, 0,
// 0 and 128 / 255, about 0.502.
static void colourToFloats(D3DCOLOR c, float* out) {
    out[0] = (float)((c >> 16) & 255) / 255.0f;
    out[1] = (float)((c >> 8) & 255) / 255.0f;
    out[2] = (float)(c & 255) / 255.0f;
    out[3] = (float)(c >> 24) / 255.0f;
}

// Uploads a texture's levels when its CPU copy changed; X8 and X1 formats read alpha as 1.
static void textureUpload(D3D8Texture* t) {
    // Leaves at once when the GL texture exists and the CPU copy is unchanged. Otherwise it binds
    // to whichever unit is active, so the caller has to select the stage's unit first.
    if (t->gl && !t->dirty) {
        return;
    }
    if (!t->gl) {
        glGenTextures(1, &t->gl);
    }
    glBindTexture(GL_TEXTURE_2D, t->gl);
    // In memory a little-endian ARGB pixel is blue, green, red, alpha, which GL reads as BGRA
    // bytes. The 16-bit cases below change the packing, and R5G6B5 the channel order too.
    GLenum format = GL_BGRA, type = GL_UNSIGNED_BYTE;
    switch (t->format) {
    case D3DFMT_R5G6B5:
        format = GL_RGB, type = GL_UNSIGNED_SHORT_5_6_5;
        break;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
        // The reversed packing puts alpha in the top bit, followed by red, green and blue, which
        // is how these two formats lie in their 16 bits.
        type = GL_UNSIGNED_SHORT_1_5_5_5_REV;
        break;
    case D3DFMT_A4R4G4B4:
        type = GL_UNSIGNED_SHORT_4_4_4_4_REV;
        break;
    default:
        break;
    }
    // Rows are taken as tightly packed. GL's default alignment of 4 would look for padding after a
    // 16-bit row of odd width, such as a 2-byte row in a level 1 texel wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < t->levels.size(); i++) {
        const D3D8Level& l = t->levels[i];
        glTexImage2D(GL_TEXTURE_2D, (GLint)i, GL_RGBA8, (GLsizei)l.width, (GLsizei)l.height, 0, format, type,
                     l.bytes.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Limits sampling to the levels supplied. Under GL's default range a texture with a short mip
    // chain would be incomplete when a mipmap filter is used.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, (GLint)t->levels.size() - 1);
    // The X bits may hold anything, so alpha is taken as the constant 1 at sampling time and the
    // pixels need no rewriting.
    bool noAlpha = t->format == D3DFMT_X8R8G8B8 || t->format == D3DFMT_X1R5G5B5 || t->format == D3DFMT_R5G6B5;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, noAlpha ? GL_ONE : GL_ALPHA);
    t->dirty = false;
}

static GLenum glAddress(DWORD address) {
    // Wrap and any value not listed here repeat the texture.
    switch (address) {
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

static void samplersApply(D3D8DeviceState* s) {
    D3D8GlSent& sent = s->sent;
    for (int stage = 0; stage < D3D8_SAMPLED_STAGES; stage++) {
        const DWORD* ts = s->stageStates[stage];
        IDirect3DBaseTexture8* texture = s->textures[stage];
        GLuint name = s->whiteTexture;
        bool upload = false;
        // Only a plain texture that has levels is used; an empty stage, another resource type or a
        // texture without levels falls back to the white one.
        if (texture && texture->type == D3DRTYPE_TEXTURE && !texture->data->levels.empty()) {
            upload = !texture->data->gl || texture->data->dirty;
            // May still be 0 if the texture has never been uploaded. In that case upload is true
            // and the name is read again once textureUpload has made it.
            name = texture->data->gl;
        }
        GLuint sampler = s->samplers[stage];
        if (upload || !sent.valid || sent.texture[stage] != name) {
            // Comes before the upload, because textureUpload binds the texture: on another unit
            // that would replace another stage's binding.
            glActiveTexture(GL_TEXTURE0 + stage);
            if (upload) {
                textureUpload(texture->data);
                name = texture->data->gl;
            }
            glBindTexture(GL_TEXTURE_2D, name);
            sent.texture[stage] = name;
        }
        if (!sent.valid || sent.sampler[stage] != sampler) {
            glBindSampler((GLuint)stage, sampler);
            sent.sampler[stage] = sampler;
        }
        // The six settings that the sampler calls below depend on, gathered so that one memcmp
        // decides whether those calls are needed.
        const int32_t wanted[6] = {(int32_t)ts[D3DTSS_ADDRESSU],    (int32_t)ts[D3DTSS_ADDRESSV],
                                   (int32_t)ts[D3DTSS_BORDERCOLOR], (int32_t)ts[D3DTSS_MAGFILTER],
                                   (int32_t)ts[D3DTSS_MINFILTER],   (int32_t)ts[D3DTSS_MIPFILTER]};
        // Parameters belong to the sampler object and survive a change of bindings, so they have a
        // valid flag of their own and need no resending when sent.valid is false.
        if (s->samplerValid[stage] && memcmp(wanted, s->samplerSent[stage], sizeof(wanted)) == 0) {
            continue;
        }
        memcpy(s->samplerSent[stage], wanted, sizeof(wanted));
        s->samplerValid[stage] = true;
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, (GLint)glAddress(ts[D3DTSS_ADDRESSU]));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, (GLint)glAddress(ts[D3DTSS_ADDRESSV]));
        float border[4];
        colourToFloats(ts[D3DTSS_BORDERCOLOR], border);
        glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
        // Every filter from linear upwards counts as linear; point and none count as nearest.
        bool magLinear = ts[D3DTSS_MAGFILTER] >= D3DTEXF_LINEAR;
        bool minLinear = ts[D3DTSS_MINFILTER] >= D3DTEXF_LINEAR;
        GLenum minFilter;
        // GL folds minification and mipmap filter into one value. Linear minification with point
        // mipmaps, for instance, gives GL_LINEAR_MIPMAP_NEAREST, and without mipmaps plain
        // GL_LINEAR, which reads the base level only.
        switch (ts[D3DTSS_MIPFILTER]) {
        case D3DTEXF_NONE:
            minFilter = minLinear ? GL_LINEAR : GL_NEAREST;
            break;
        case D3DTEXF_POINT:
            minFilter = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
            break;
        default:
            minFilter = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
            break;
        }
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, (GLint)minFilter);
    }
}

// The block every program sees besides the constants: fog, texture factor, the pixel-centre
// offset and the fixed-function stage settings.
struct DeviceStateBlock {
    // All members are made of rows of four 4-byte values, so std140 rules add no padding and the
    // struct can be uploaded as it stands. Its size is 3 * 16 + 64 + 16 = 128 bytes.
    float fogColour[4];
    float textureFactor[4];
    float pixelOffset[4];
    int32_t stages[4][4]; // per stage 0 and 1: colour op, arg 1, arg 2, coordinate index; then alpha
    int32_t flags[4];     // fog, specular
};

static void stateBlockUpload(D3D8DeviceState* s) {
    const DWORD* rs = s->renderStates;
    // Zeroed because the block is compared byte by byte: slots that are not filled in, such as the
    // last one of each alpha row, must be the same each time.
    DeviceStateBlock block{};
    colourToFloats(rs[D3DRS_FOGCOLOR], block.fogColour);
    colourToFloats(rs[D3DRS_TEXTUREFACTOR], block.textureFactor);
    // Direct3D puts pixel centres on whole coordinates: move everything right and down by a
    // shade less than half a pixel (2 / size is one pixel). Edges that fall on pixel centres then
    // lie just above and left of them, which gives Direct3D's top-left fill rule: a quad over the
    // whole viewport covers its outer rows and columns.
    block.pixelOffset[0] = 0.98f / (float)s->viewport.Width;
    // Negative because clip space points up while the shift goes down. At a height of 480 it is
    // about -0.00204, against 2 / 480 or 0.00417 for one pixel: 0.49 of a pixel.
    block.pixelOffset[1] = -0.98f / (float)s->viewport.Height;
    for (int stage = 0; stage < 2; stage++) {
        const DWORD* ts = s->stageStates[stage];
        // Each stage takes two rows, colour then alpha: stage 0 fills rows 0 and 1, stage 1 rows 2
        // and 3.
        block.stages[stage * 2][0] = (int32_t)ts[D3DTSS_COLOROP];
        block.stages[stage * 2][1] = (int32_t)ts[D3DTSS_COLORARG1];
        block.stages[stage * 2][2] = (int32_t)ts[D3DTSS_COLORARG2];
        // The low half is the coordinate set; Direct3D keeps its coordinate generation flags in
        // the high half, which is dropped.
        block.stages[stage * 2][3] = (int32_t)(ts[D3DTSS_TEXCOORDINDEX] & 0xFFFF);
        block.stages[stage * 2 + 1][0] = (int32_t)ts[D3DTSS_ALPHAOP];
        block.stages[stage * 2 + 1][1] = (int32_t)ts[D3DTSS_ALPHAARG1];
        block.stages[stage * 2 + 1][2] = (int32_t)ts[D3DTSS_ALPHAARG2];
    }
    block.flags[0] = rs[D3DRS_FOGENABLE] ? 1 : 0;
    block.flags[1] = rs[D3DRS_SPECULARENABLE] ? 1 : 0;
    static_assert(sizeof(block) <= sizeof(s->stateBlockSent), "the state block outgrew its copy");
    // The size is part of the test so that setting it to 0, as deviceSetup does, forces an upload
    // even if the bytes agree.
    if (s->stateBlockSize == sizeof(block) && memcmp(s->stateBlockSent, &block, sizeof(block)) == 0) {
        return;
    }
    // This copy is also what d3d8CaptureDraw records, so it must follow each upload.
    memcpy(s->stateBlockSent, &block, sizeof(block));
    s->stateBlockSize = sizeof(block);
    glBindBuffer(GL_UNIFORM_BUFFER, s->uniformBuffers[2]);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(block), &block, GL_STREAM_DRAW);
}

static void constantsUpload(D3D8DeviceState* s, GLuint program) {
    D3D8ProgramConstants& constants = s->programConstants[program];
    // GL keeps uniform values per program, so each one remembers the serial of the constants it
    // last received. Switching between two programs with unchanged constants sends nothing.
    if (constants.serial != s->vertexConstantsSerial) {
        if (constants.location >= 0) {
            // glUniform4fv writes to the program in use, so drawPrepare calls glUseProgram before
            // it comes here.
            glUniform4fv(constants.location, D3D8_VERTEX_CONSTANTS, &s->vertexConstants[0][0]);
        }
        constants.serial = s->vertexConstantsSerial;
    }
    // The two binding points belong to the context and not to a program. They are set once and
    // again only when the known state was lost, because refilling a buffer keeps its binding.
    const bool rebind = !s->sent.valid || !s->sent.uniformBlocksBound;
    if (rebind) {
        glBindBufferBase(GL_UNIFORM_BUFFER, 1, s->uniformBuffers[1]);
        glBindBufferBase(GL_UNIFORM_BUFFER, 2, s->uniformBuffers[2]);
        s->sent.uniformBlocksBound = true;
    }
    if (s->pixelConstantsDirty) {
        glBindBuffer(GL_UNIFORM_BUFFER, s->uniformBuffers[1]);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(s->pixelConstants), s->pixelConstants, GL_STREAM_DRAW);
        s->pixelConstantsDirty = false;
    }
}

// Counts deletions of GL objects. GL may give a freed name to a new object, and a cached name
// would then match an object that was never bound; drawPrepare resends everything when the count
// differs from the one it last saw.
uint32_t d3d8GlDeletions = 0;

namespace {
// The device whose draws last set the shared context's state.
D3D8DeviceState* glSentOwner = nullptr;
} // namespace

// To be called by code that changes GL state outside the draw path, as Clear, d3d8FrontShow,
// deviceSetup and the capture replay do. It issues no GL call itself; the cost falls on the next
// draw.
void d3d8GlStateForget(D3D8DeviceState* s) {
    s->sent.valid = false;
    // Devices share the context: whichever draws next sends its whole state.
    glSentOwner = nullptr;
}

// Each piece of raster state is sent when it differs from what the last draw sent.
static void rasterApply(D3D8DeviceState* s) {
    const DWORD* rs = s->renderStates;
    D3D8GlSent& sent = s->sent;
    // drawPrepare sets valid only at its end, so during a first draw this stays true for the whole
    // function.
    const bool all = !sent.valid;
    if (all || sent.fbo != s->backFbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, s->backFbo);
        sent.fbo = s->backFbo;
    }
    const D3DVIEWPORT8& v = s->viewport;
    // Direct3D counts rows from the top and GL from the bottom. In a back buffer 480 high, a
    // viewport at Y 10 with height 100 gets 480 - 110 = 370 as its lower edge.
    const GLint viewport[4] = {(GLint)v.X, s->height - (GLint)(v.Y + v.Height), (GLint)v.Width,
                               (GLint)v.Height};
    if (all || memcmp(viewport, sent.viewport, sizeof viewport) != 0) {
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        memcpy(sent.viewport, viewport, sizeof viewport);
    }
    if (all || sent.depthRange[0] != v.MinZ || sent.depthRange[1] != v.MaxZ) {
        glDepthRange(v.MinZ, v.MaxZ);
        sent.depthRange[0] = v.MinZ, sent.depthRange[1] = v.MaxZ;
    }
    if (all) {
        // Draws never use the scissor. Clear switches it on for its own use and off again, so this
        // is needed only when the state is unknown.
        glDisable(GL_SCISSOR_TEST);
    }
    // A depth test of ALWAYS stays enabled while it writes (GL writes no depth with the test
    // off); one that neither rejects nor writes is turned off, which spares the rasteriser the
    // depth buffer.
    const bool depthTest =
        rs[D3DRS_ZENABLE] && s->hasDepth && !(rs[D3DRS_ZFUNC] == D3DCMP_ALWAYS && !rs[D3DRS_ZWRITEENABLE]);
    const GLenum depthFunc = glCompare(rs[D3DRS_ZFUNC]);
    // Follows the depth test, so a draw without the test also has its depth writes closed.
    const GLboolean depthMask = depthTest && rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE;
    if (all || sent.depthTest != depthTest) {
        depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        sent.depthTest = depthTest;
    }
    if (depthTest && (all || sent.depthFunc != depthFunc)) {
        glDepthFunc(depthFunc);
        sent.depthFunc = depthFunc;
    }
    if (all || sent.depthMask != depthMask) {
        glDepthMask(depthMask);
        sent.depthMask = depthMask;
    }
    const bool blend = rs[D3DRS_ALPHABLENDENABLE] != 0;
    if (all || sent.blend != blend) {
        blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        sent.blend = blend;
    }
    if (blend) {
        GLenum source = glBlend(rs[D3DRS_SRCBLEND]), dest = glBlend(rs[D3DRS_DESTBLEND]);
        // These two source values fix both factors at once, so whatever destination factor was set
        // is overridden.
        if (rs[D3DRS_SRCBLEND] == D3DBLEND_BOTHSRCALPHA) {
            source = GL_SRC_ALPHA, dest = GL_ONE_MINUS_SRC_ALPHA;
        } else if (rs[D3DRS_SRCBLEND] == D3DBLEND_BOTHINVSRCALPHA) {
            source = GL_ONE_MINUS_SRC_ALPHA, dest = GL_SRC_ALPHA;
        }
        if (all || sent.blendSource != source || sent.blendDest != dest) {
            glBlendFunc(source, dest);
            sent.blendSource = source, sent.blendDest = dest;
        }
        GLenum equation = glBlendOperation(rs[D3DRS_BLENDOP]);
        if (all || sent.blendEquation != equation) {
            glBlendEquation(equation);
            sent.blendEquation = equation;
        }
    }
    // Reduced to three values, with anything unknown treated as counter-clockwise, so that the
    // cached value is always one of them.
    const DWORD cull = rs[D3DRS_CULLMODE] == D3DCULL_NONE ? D3DCULL_NONE
                       : rs[D3DRS_CULLMODE] == D3DCULL_CW ? D3DCULL_CW
                                                          : D3DCULL_CCW;
    if (all || sent.cull != cull) {
        if (cull == D3DCULL_NONE) {
            glDisable(GL_CULL_FACE);
        } else {
            // Clockwise faces on the screen are GL's back faces with CCW in front.
            glEnable(GL_CULL_FACE);
            glFrontFace(cull == D3DCULL_CW ? GL_CCW : GL_CW);
            glCullFace(GL_BACK);
        }
        sent.cull = cull;
    }
    // A stencil test that passes everything and changes nothing is off for the same reason.
    const bool stencilKeeps =
        rs[D3DRS_STENCILFUNC] == D3DCMP_ALWAYS &&
        (rs[D3DRS_STENCILWRITEMASK] == 0 ||
         (rs[D3DRS_STENCILFAIL] == D3DSTENCILOP_KEEP && rs[D3DRS_STENCILZFAIL] == D3DSTENCILOP_KEEP &&
          rs[D3DRS_STENCILPASS] == D3DSTENCILOP_KEEP));
    // The stencil bits share the depth buffer's storage, so a device without a depth buffer has no
    // stencil either.
    const bool stencil = rs[D3DRS_STENCILENABLE] && s->hasDepth && !stencilKeeps;
    if (all || sent.stencil != stencil) {
        stencil ? glEnable(GL_STENCIL_TEST) : glDisable(GL_STENCIL_TEST);
        sent.stencil = stencil;
    }
    if (stencil) {
        const GLenum func = glCompare(rs[D3DRS_STENCILFUNC]);
        if (all || sent.stencilFunc != func || sent.stencilRef != (GLint)rs[D3DRS_STENCILREF] ||
            sent.stencilMask != rs[D3DRS_STENCILMASK]) {
            glStencilFunc(func, (GLint)rs[D3DRS_STENCILREF], rs[D3DRS_STENCILMASK]);
            sent.stencilFunc = func, sent.stencilRef = (GLint)rs[D3DRS_STENCILREF];
            sent.stencilMask = rs[D3DRS_STENCILMASK];
        }
        const GLenum ops[3] = {glStencilOperation(rs[D3DRS_STENCILFAIL]),
                               glStencilOperation(rs[D3DRS_STENCILZFAIL]),
                               glStencilOperation(rs[D3DRS_STENCILPASS])};
        // The three operations go to GL in one call, so they are compared and stored as a group.
        if (all || memcmp(ops, sent.stencilOps, sizeof ops) != 0) {
            glStencilOp(ops[0], ops[1], ops[2]);
            memcpy(sent.stencilOps, ops, sizeof ops);
        }
        if (all || sent.stencilWriteMask != rs[D3DRS_STENCILWRITEMASK]) {
            glStencilMask(rs[D3DRS_STENCILWRITEMASK]);
            sent.stencilWriteMask = rs[D3DRS_STENCILWRITEMASK];
        }
    }
    // Only the four channel bits count; without the mask, stray higher bits would look like a
    // change and cause a needless call.
    const DWORD mask = rs[D3DRS_COLORWRITEENABLE] & 15;
    if (all || sent.colourMask != mask) {
        glColorMask((mask & D3DCOLORWRITEENABLE_RED) != 0, (mask & D3DCOLORWRITEENABLE_GREEN) != 0,
                    (mask & D3DCOLORWRITEENABLE_BLUE) != 0, (mask & D3DCOLORWRITEENABLE_ALPHA) != 0);
        sent.colourMask = mask;
    }
    const bool multisample = rs[D3DRS_MULTISAMPLEANTIALIAS] != 0;
    if (all || sent.multisample != multisample) {
        multisample ? glEnable(GL_MULTISAMPLE) : glDisable(GL_MULTISAMPLE);
        sent.multisample = multisample;
    }
    const GLenum polygon = rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                           : rs[D3DRS_FILLMODE] == D3DFILL_POINT   ? GL_POINT
                                                                   : GL_FILL;
    if (all || sent.polygonMode != polygon) {
        glPolygonMode(GL_FRONT_AND_BACK, polygon);
        sent.polygonMode = polygon;
    }
}

// Uploads the vertex buffer if its bytes changed and describes its layout to GL. The device's
// vertex array must be bound, which drawPrepare sees to, and the stream must not be null, which it
// has tested.
static void attributesApply(D3D8DeviceState* s, const D3D8VertexShader* vs) {
    D3D8GlSent& sent = s->sent;
    D3D8Buffer* vb = s->stream->data;
    if (!vb->gl) {
        glGenBuffers(1, &vb->gl);
    }
    const bool upload = vb->dirty;
    // The layout depends on the buffer, the shader's declaration and the stride. If all three
    // match the last draw and the bytes are clean, GL has everything already.
    if (!upload && sent.valid && sent.arrayBuffer == vb->gl && sent.attributeShader == vs &&
        sent.attributeStride == s->stride) {
        return;
    }
    // Needed even without an upload: each glVertexAttribPointer below takes its buffer from this
    // binding.
    glBindBuffer(GL_ARRAY_BUFFER, vb->gl);
    if (upload) {
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)vb->bytes.size(), vb->bytes.data(),
                     (vb->usage & D3DUSAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        vb->dirty = false;
    }
    // Only the arrays whose use changed are switched: with a buffer per sprite, switching all
    // sixteen at every draw was most of the draw's calls.
    uint32_t enabled = 0;
    for (int i = 0; i < vs->attributeCount; i++) {
        // One bit per register used: registers 0, 3 and 5 give 0x29.
        enabled |= 1u << (vs->attributes[i].reg & 15);
    }
    // When the enabled set is unknown, the complement of the wanted one stands in for it, so that
    // every bit differs and all sixteen arrays are switched: 0x0029 against 0xFFD6 gives 0xFFFF.
    // When it is known, 0x0009 against 0x0029 gives 0x0020, and only array 5 is touched.
    const uint32_t known =
        sent.valid && sent.attributesEnabled <= 0xFFFFu ? sent.attributesEnabled : ~enabled & 0xFFFFu;
    for (GLuint i = 0; i < 16; i++) {
        if (((known ^ enabled) >> i) & 1u) {
            (enabled >> i) & 1u ? glEnableVertexAttribArray(i) : glDisableVertexAttribArray(i);
        }
    }
    sent.attributesEnabled = enabled;
    for (int i = 0; i < vs->attributeCount; i++) {
        const D3D8VertexAttribute& a = vs->attributes[i];
        const void* offset = (const void*)(uintptr_t)a.offset;
        GLuint location = (GLuint)a.reg;
        switch (a.type) {
        case D3DVSDT_D3DCOLOR:
            // The size GL_BGRA reorders the bytes of a packed colour so that the shader sees red,
            // green, blue, alpha; GL requires the normalised form with it, which gives values from
            // 0 to 1.
            glVertexAttribPointer(location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, (GLsizei)s->stride, offset);
            break;
        case D3DVSDT_UBYTE4:
            // Not normalised, so the shader receives the whole numbers 0 to 255 as floats.
            glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_FALSE, (GLsizei)s->stride, offset);
            break;
        case D3DVSDT_SHORT2:
        case D3DVSDT_SHORT4:
            glVertexAttribPointer(location, a.type == D3DVSDT_SHORT2 ? 2 : 4, GL_SHORT, GL_FALSE,
                                  (GLsizei)s->stride, offset);
            break;
        default:
            // The float types are numbered from 0 for one component, so the type plus 1 is the
            // count: D3DVSDT_FLOAT3 is 2 and gives 3.
            glVertexAttribPointer(location, a.type + 1, GL_FLOAT, GL_FALSE, (GLsizei)s->stride, offset);
            break;
        }
    }
    sent.arrayBuffer = vb->gl;
    sent.attributeShader = vs;
    sent.attributeStride = s->stride;
}

// Brings GL in line with the device state before a draw. False means there is nothing to draw
// with, because the device is lost or lacks a program, vertex shader or stream, and the draw
// methods then return D3D_OK without drawing.
static bool drawPrepare(D3D8DeviceState* s) {
    if (s->lost) {
        return false;
    }
    GLuint program = d3d8CurrentProgram(s);
    const D3D8VertexShader* vs = d3d8CurrentVertexShader(s);
    if (!program || !vs || !s->stream) {
        return false;
    }
    D3D8GlSent& sent = s->sent;
    // The record in s->sent is good only if this device was the last to set the context's state
    // and no GL object has been deleted since. Otherwise all of it is sent again.
    if (glSentOwner != s || sent.deletions != d3d8GlDeletions) {
        sent.valid = false;
        glSentOwner = s;
    }
    if (!sent.valid || sent.program != program) {
        glUseProgram(program);
        sent.program = program;
    }
    rasterApply(s);
    constantsUpload(s, program);
    stateBlockUpload(s);
    samplersApply(s);
    // Enabled arrays and the element buffer are part of the vertex array object. After a bind
    // their state is taken as unknown, so that attributesApply and the indexed draw set them
    // afresh.
    if (!sent.valid || sent.vao != s->vao) {
        glBindVertexArray(s->vao);
        sent.vao = s->vao;
        sent.attributesEnabled = ATTRIBUTES_UNKNOWN;
        sent.arrayBuffer = 0;
        sent.elementBuffer = 0;
    }
    attributesApply(s, vs);
    if (!sent.valid) {
        sent.elementBuffer = 0;
    }
    sent.deletions = d3d8GlDeletions;
    // Set last, because the helpers above read it to decide whether to send everything.
    // d3d8CaptureDraw copies s->sent after this point, so captured draws hold a valid record.
    sent.valid = true;
    return true;
}

// Returns the GL mode and turns a primitive count into a vertex count. Ten triangles take 30
// vertices as a list but 12 as a strip or fan; ten lines take 20 as a list and 11 as a strip. An
// unknown type is drawn as a triangle list.
static GLenum glPrimitive(D3DPRIMITIVETYPE type, UINT count, GLsizei* vertices) {
    switch (type) {
    case D3DPT_POINTLIST:
        *vertices = (GLsizei)count;
        return GL_POINTS;
    case D3DPT_LINELIST:
        *vertices = (GLsizei)count * 2;
        return GL_LINES;
    case D3DPT_LINESTRIP:
        *vertices = (GLsizei)count + 1;
        return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
        *vertices = (GLsizei)count + 2;
        return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        *vertices = (GLsizei)count + 2;
        return GL_TRIANGLE_FAN;
    default:
        *vertices = (GLsizei)count * 3;
        return GL_TRIANGLES;
    }
}

HRESULT IDirect3DDevice8::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
    // A count of 0, a lost device or a missing shader is not an error: the draw is silently left
    // out.
    if (primitiveCount == 0 || !drawPrepare(state)) {
        return D3D_OK;
    }
    GLsizei vertices;
    GLenum mode = glPrimitive(type, primitiveCount, &vertices);
    D3D8DeviceState* s = state;
    // The last vertex must lie in the stream's buffer. With 100 vertices, a strip of two triangles
    // may start at 96 but not at 97. The sum is made in size_t so that it is not cut to the width
    // of the arguments.
    if (startVertex + (size_t)vertices > d3d8StreamVertices(s)) {
        return D3DERR_INVALIDCALL;
    }
    record("DRAW %u %u %u %u", type, primitiveCount, s->vertexShader, s->pixelShader);
    // Comes after drawPrepare, whose results it records, and after the range test, so a refused
    // draw is not captured.
    if (s->capture) {
        d3d8CaptureDraw(s, mode, vertices, 0, 0, 0, 0, (GLint)startVertex);
    }
    glDrawArrays(mode, (GLint)startVertex, vertices);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount,
                                               UINT startIndex, UINT primitiveCount) {
    D3D8DeviceState* s = state;
    // The order matters: drawPrepare binds the device's vertex array, and the element buffer bound
    // below becomes part of that array.
    if (primitiveCount == 0 || !s->indices || !drawPrepare(s)) {
        return D3D_OK;
    }
    D3D8Buffer* ib = s->indices->data;
    if (!ib->gl) {
        glGenBuffers(1, &ib->gl);
    }
    // The element binding belongs to the vertex array object, which only draws change.
    if (ib->dirty || s->sent.elementBuffer != ib->gl) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->gl);
        s->sent.elementBuffer = ib->gl;
    }
    // glBufferData fills the buffer bound to the target, which is why a dirty buffer was bound
    // above even if it was the current one already.
    if (ib->dirty) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)ib->bytes.size(), ib->bytes.data(), GL_STATIC_DRAW);
        ib->dirty = false;
    }
    GLsizei vertices;
    GLenum mode = glPrimitive(type, primitiveCount, &vertices);
    size_t indexBytes = s->indices->format == D3DFMT_INDEX32 ? 4 : 2;
    // Must pass before the scan below, which reads these bytes on the CPU. With 600 bytes of
    // 16-bit indices, start 270 and 30 indices just fit, as 300 * 2 = 600; three more are refused.
    if ((startIndex + (size_t)vertices) * indexBytes > ib->bytes.size()) {
        return D3DERR_INVALIDCALL;
    }
    // Indices from damaged files must not reach past the vertex buffer: GL leaves that undefined.
    size_t available = d3d8StreamVertices(s);
    // Finding the highest index means reading them all, so the result is kept for one range per
    // buffer and reused while start and count stay the same. It is right only as long as
    // highestValid is cleared whenever the index bytes change.
    if (!ib->highestValid || ib->highestStart != startIndex || ib->highestCount != (size_t)vertices) {
        size_t highest = 0;
        const uint8_t* first = ib->bytes.data() + startIndex * indexBytes;
        for (GLsizei i = 0; i < vertices; i++) {
            size_t index = indexBytes == 4 ? ((const uint32_t*)first)[i] : ((const uint16_t*)first)[i];
            highest = index > highest ? index : highest;
        }
        ib->highest = highest, ib->highestStart = startIndex, ib->highestCount = (size_t)vertices;
        ib->highestValid = true;
    }
    size_t highest = ib->highest;
    // Both terms count from 0, so the sum has to stay below the vertex count: with 100 vertices
    // and base 40, a highest index of 59 passes and 60 is refused.
    if (s->baseVertex + highest >= available) {
        return D3DERR_INVALIDCALL;
    }
    record("DRAWI %u %u %u %u", type, primitiveCount, s->vertexShader, s->pixelShader);
    if (s->capture) {
        d3d8CaptureDraw(s, mode, vertices, indexBytes == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                        startIndex * indexBytes, (GLint)s->baseVertex, ib->gl, 0);
    }
    // GL takes the start as a byte offset into the element buffer, passed in the shape of a
    // pointer: index 270 of 16 bits becomes 540.
    glDrawElementsBaseVertex(mode, vertices, indexBytes == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                             (const void*)(uintptr_t)(startIndex * indexBytes), (GLint)s->baseVertex);
    return D3D_OK;
}

// ---- Scenes, clears and presentation ---------------------------------------------------

HRESULT IDirect3DDevice8::BeginScene() {
    // The flag only keeps BeginScene and EndScene in pairs; the draw methods here do not look at
    // it.
    if (state->inScene) {
        return D3DERR_INVALIDCALL;
    }
    state->inScene = true;
    record("BEGIN");
    return D3D_OK;
}

HRESULT IDirect3DDevice8::EndScene() {
    if (!state->inScene) {
        return D3DERR_INVALIDCALL;
    }
    state->inScene = false;
    record("END");
    return D3D_OK;
}

// The layout the caller's rectangles are read in, in back buffer coordinates from the top left.
// The right and bottom edges lie outside the area, so a rectangle with x1 equal to x2 is empty.
struct ClearRect {
    LONG x1, y1, x2, y2;
};

// Clears cover the viewport only and ignore the colour, depth and stencil write masks.
HRESULT IDirect3DDevice8::Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR colour, float z,
                                DWORD stencil) {
    D3D8DeviceState* s = state;
    // Asking for depth or stencil on a device without them refuses the whole call, its colour part
    // included.
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !s->hasDepth) {
        return D3DERR_INVALIDCALL;
    }
    record("CLEAR %u %08X %g %u", flags, colour, (double)z, stencil);
    if (s->lost) {
        return D3D_OK;
    }
    // The clear changes the framebuffer binding, the write masks and the clear values, so the next
    // draw has to send its state in full.
    d3d8GlStateForget(s);
    glBindFramebuffer(GL_FRAMEBUFFER, s->backFbo);
    GLbitfield bits = 0;
    if (flags & D3DCLEAR_TARGET) {
        float c[4];
        colourToFloats(colour, c);
        glClearColor(c[0], c[1], c[2], c[3]);
        // glClear obeys GL's write masks, so the mask of each buffer to be cleared is opened
        // first. The same is done for depth and stencil below.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        glClearDepth(z);
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_STENCIL) {
        glClearStencil((GLint)stencil);
        glStencilMask(0xFFFFFFFF);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (!bits) {
        return D3D_OK;
    }
    const D3DVIEWPORT8& v = s->viewport;
    // The viewport as edges instead of sizes, the form in which rectangles can be clipped with min
    // and max.
    ClearRect area{(LONG)v.X, (LONG)v.Y, (LONG)(v.X + v.Width), (LONG)(v.Y + v.Height)};
    glEnable(GL_SCISSOR_TEST);
    // Clips a rectangle to the viewport, then clears it through the scissor, which glClear
    // respects although it ignores the GL viewport. A rectangle from 600 to 700 in a viewport 640
    // wide is cleared from 600 to 640.
    auto clearArea = [&](ClearRect r) {
        r.x1 = std::max(r.x1, area.x1), r.y1 = std::max(r.y1, area.y1);
        r.x2 = std::min(r.x2, area.x2), r.y2 = std::min(r.y2, area.y2);
        // Nothing is left inside the viewport, or the edges came in reversed. glScissor would
        // reject a negative size and keep its previous rectangle, and the clear would then hit
        // that.
        if (r.x1 >= r.x2 || r.y1 >= r.y2) {
            return;
        }
        // Flips to GL's bottom-up rows: the rectangle's bottom edge y2 gives the lower side.
        glScissor(r.x1, s->height - r.y2, r.x2 - r.x1, r.y2 - r.y1);
        glClear(bits);
        if (s->capture) {
            float c[4];
            colourToFloats(colour, c);
            const GLint scissor[4] = {r.x1, s->height - r.y2, r.x2 - r.x1, r.y2 - r.y1};
            // Records the clipped and flipped rectangle, so the replay can pass it to glScissor as
            // it is.
            d3d8CaptureClear(s, bits, c, z, (GLint)stencil, scissor);
        }
    };
    // A count of 0 or a null list clears the whole viewport.
    if (count && rects) {
        const ClearRect* list = (const ClearRect*)rects;
        for (DWORD i = 0; i < count; i++) {
            clearArea(list[i]);
        }
    } else {
        clearArea(area);
    }
    // Left on, the scissor would also cut the blits and draws that follow.
    glDisable(GL_SCISSOR_TEST);
    return D3D_OK;
}

// Shows the front image in the target: stretched in a window, fitted with its aspect full screen.
void d3d8FrontShow(D3D8DeviceState* s) {
    // The steps below change bindings, colour mask and clear colour. Present depends on this call
    // as well, having rebound the framebuffers just before.
    d3d8GlStateForget(s);
    PresentTarget* t = s->target;
    t->makeCurrent();
    int tw = t->width(), th = t->height();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t->framebuffer());
    // Clears and blits are both cut by the scissor, so it has to be off for the whole target to be
    // written.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    // Paints the whole target black, which is what remains as bars where the fitted picture does
    // not reach.
    glClear(GL_COLOR_BUFFER_BIT);
    int x = 0, y = 0, w = tw, h = th;
    if (!s->params.Windowed && tw > 0 && th > 0) {
        // Compares the two aspect ratios by cross products, in 64 bits so that large sizes cannot
        // overflow. For 640 by 480 on 1920 by 1080, 921600 exceeds 691200: the target is wider, so
        // the width becomes 1440 with 240 on either side.
        if ((int64_t)tw * s->height > (int64_t)th * s->width) {
            w = (int)((int64_t)th * s->width / s->height);
            x = (tw - w) / 2;
        } else {
            // The target is narrower or of equal shape. On 1280 by 1024 the same picture becomes
            // 960 high, with bars of 32 rows above and below.
            h = (int)((int64_t)tw * s->height / s->width);
            y = (th - h) / 2;
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s->frontFbo);
    // At equal size each pixel is copied unchanged; linear filtering is used only when the picture
    // is really scaled.
    glBlitFramebuffer(0, 0, s->width, s->height, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                      (w == s->width && h == s->height) ? GL_NEAREST : GL_LINEAR);
    if (t->exposed()) {
        t->swap();
    }
    // Leaves the back buffer bound for both reading and drawing, in place of the target's
    // framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, s->backFbo);
}

HRESULT IDirect3DDevice8::Present(const RECT* source, const RECT* dest, HWND window, const void* dirty) {
    D3D8DeviceState* s = state;
    if (s->lost) {
        return D3DERR_DEVICELOST;
    }
    record("PRESENT");
    // Recorded only for a device that is not lost, so a refused Present leaves no trace in the
    // capture.
    if (s->capture) {
        d3d8CapturePresent(s);
    }
    // Resolve the back buffer into the front image (a scaled blit from multisamples is not allowed).
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s->backFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s->frontFbo);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, s->width, s->height, 0, 0, s->width, s->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The front image now holds a frame that PresentLastFrame can show again.
    s->presented = true;
    d3d8FrontShow(s);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::PresentLastFrame() {
    // Shows the kept front image without touching the back buffer, so it can be called while the
    // next frame is half drawn. After a reset it refuses until a new Present.
    if (state->lost || !state->presented) {
        return D3DERR_INVALIDCALL;
    }
    d3d8FrontShow(state);
    return D3D_OK;
}

// Reads a framebuffer as A8R8G8B8 rows, top first.
static void framebufferRead(GLuint fbo, int width, int height, uint32_t* out) {
    // No device is passed in to forget its state, so the owner is cleared instead, and whichever
    // device draws next sends everything.
    glSentOwner = nullptr;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    // Rows of 4-byte pixels are already aligned to 4, so GL writes them without gaps and they fit
    // the vector exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<uint32_t> rows((size_t)width * height);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    // GL delivers the bottom row first. With a height of 3, output row 0 is taken from row 2, row
    // 1 from itself and row 2 from row 0.
    for (int y = 0; y < height; y++) {
        memcpy(out + (size_t)y * width, rows.data() + (size_t)(height - 1 - y) * width, (size_t)width * 4);
    }
}

HRESULT IDirect3DDevice8::GetFrontBuffer(IDirect3DSurface8* surface) {
    D3D8DeviceState* s = state;
    D3DDISPLAYMODE mode;
    GetDisplayMode(&mode);
    // Accepts only a plain A8R8G8B8 surface of the display mode's size, neither a texture level
    // nor the back buffer. The size matters because the loops below write into its bits by the
    // mode's width and height.
    if (!surface || surface->texture || surface->backBuffer || surface->format != D3DFMT_A8R8G8B8 ||
        surface->width != mode.Width || surface->height != mode.Height) {
        return D3DERR_INVALIDCALL;
    }
    if (s->lost) {
        return D3DERR_DEVICELOST;
    }
    std::vector<uint32_t> image((size_t)s->width * s->height);
    framebufferRead(s->frontFbo, s->width, s->height, image.data());
    glBindFramebuffer(GL_FRAMEBUFFER, s->backFbo);
    uint32_t* out = (uint32_t*)surface->bits;
    // Whatever the window does not cover stays 0, alpha included.
    memset(out, 0, (size_t)mode.Width * mode.Height * 4);
    // In a window the front buffer is the desktop, with the window's picture at its place.
    int x0 = 0, y0 = 0, w = s->width, h = s->height;
    if (s->params.Windowed) {
        // The picture takes the window's place and size on the desktop, which may differ from the
        // back buffer's size.
        POINT origin = s->target->screenOrigin();
        x0 = origin.x, y0 = origin.y, w = s->target->width(), h = s->target->height();
    }
    for (int y = 0; y < h; y++) {
        int dy = y0 + y;
        // A window may hang over the edge of the screen; its rows and columns out there have no
        // place in the surface.
        if (dy < 0 || dy >= (int)mode.Height) {
            continue;
        }
        // Picks the nearest source row without filtering: row 100 of a window 960 high shows row
        // 50 of a picture 480 high. A height of 0 never gets here, so there is no division by
        // zero.
        int sy = (int)((int64_t)y * s->height / h);
        for (int x = 0; x < w; x++) {
            int dx = x0 + x;
            if (dx < 0 || dx >= (int)mode.Width) {
                continue;
            }
            int sx = (int)((int64_t)x * s->width / w);
            // Forces alpha to 255, so that the picture is opaque whatever the draws left in the
            // alpha channel.
            out[(size_t)dy * mode.Width + dx] = image[(size_t)sy * s->width + sx] | 0xFF000000u;
        }
    }
    return D3D_OK;
}

bool d3d8ReadBackBuffer(IDirect3DDevice8* device, uint32_t* out, UINT width, UINT height) {
    D3D8DeviceState* s = device->state;
    // The size must equal the back buffer's, since out is filled with width times height pixels
    // and nothing is scaled.
    if (s->lost || width != (UINT)s->width || height != (UINT)s->height) {
        return false;
    }
    // Resolve through the front image's twin so that multisampled back buffers read too.
    GLuint fbo = 0, colour = 0;
    // A temporary framebuffer takes the resolve. Using the front image itself would overwrite the
    // last presented frame, which PresentLastFrame and GetFrontBuffer still need.
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, s->width, s->height);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s->backFbo);
    // An enabled scissor would cut the blit and leave part of the temporary image undefined.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, s->width, s->height, 0, 0, s->width, s->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    framebufferRead(fbo, s->width, s->height, out);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colour);
    // Deleting a framebuffer that is bound drops the binding to 0, so the back buffer is bound
    // again before returning.
    glBindFramebuffer(GL_FRAMEBUFFER, s->backFbo);
    return true;
}
