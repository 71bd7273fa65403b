// The frame capture of the benchmarks: the device's draws recorded with the GL state they ran
// with, and replayed with plain GL calls so that a benchmark can set the device layer's cost
// against a bare OpenGL loop issuing the same draws.
#include <ctime>
#include <cstring>
#include <vector>

#include "platform/d3d8/d3d8_internal.h"

namespace {

// Copies the device's draws, clears and presents into a list while a capture runs, then reissues
// that list with direct GL calls and times it. d3d8CaptureStart hangs an empty list on the device
// state, the recording functions append to it, and d3d8CaptureStop detaches it and hands it to the
// caller, who ends with d3d8CaptureFree. d3d8CaptureReplay sets up its GL objects before the clock
// starts and walks the list once per frame, with stateSend leaving out repeated calls. Draws hold
// GL object names, not contents, so those objects must still exist at replay.
enum class CapturedKind { draw, clear, present };

// One record serves all three kinds: kind tells which group of fields holds data, and the rest
// stay zero because the recording functions start from an empty record. Constants and attributes
// are held by value, so later changes to the device state do not reach a captured draw.
struct CapturedCall {
    CapturedKind kind;
    // Draws.
    D3D8GlSent sent;
    int attributeCount;
    D3D8VertexAttribute attributes[16];
    GLenum mode;
    GLsizei count;
    GLenum indexType; // 0: not indexed
    size_t indexOffset;
    GLint baseVertex;
    GLint firstVertex;
    GLuint elementBuffer;
    float vertexConstants[D3D8_VERTEX_CONSTANTS][4];
    float pixelConstants[D3D8_PIXEL_CONSTANTS][4];
    // The bytes of the device's last uploaded state block. They match DeviceStateBlock: three
    // vectors of 16 bytes, a 64-byte stage table and 16 bytes of flags make 128.
    uint8_t block[128];
    size_t blockSize;
    // Clears.
    GLbitfield bits;
    float colour[4];
    float z;
    GLint stencil;
    // In glScissor order: x, y, width, height, with y counted from the bottom of the back buffer.
    // Clear has already clipped and flipped it.
    GLint scissor[4];
};

// Reads a clock as seconds. Only the difference of two readings of the same clock means anything
// to the replay.
double secondsOf(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

} // namespace

struct D3D8FrameCapture {
    std::vector<CapturedCall> calls;
};

// Must run after drawPrepare has succeeded, since it copies s->sent and s->stateBlockSent, which
// then describe what GL was given for this very draw. s->capture must not be null; the draw
// methods test it first. An indexed draw passes firstVertex 0, a plain one indexType 0, and the
// replay picks its GL call by that.
void d3d8CaptureDraw(D3D8DeviceState* s, GLenum mode, GLsizei count, GLenum indexType, size_t indexOffset,
                     GLint baseVertex, GLuint elementBuffer, GLint firstVertex) {
    const D3D8VertexShader* vs = d3d8CurrentVertexShader(s);
    CapturedCall call{};
    call.kind = CapturedKind::draw;
    call.sent = s->sent;
    call.attributeCount = vs ? vs->attributeCount : 0;
    if (vs)
        memcpy(call.attributes, vs->attributes, sizeof call.attributes);
    call.mode = mode, call.count = count, call.indexType = indexType, call.indexOffset = indexOffset;
    call.baseVertex = baseVertex, call.elementBuffer = elementBuffer, call.firstVertex = firstVertex;
    memcpy(call.vertexConstants, s->vertexConstants, sizeof call.vertexConstants);
    memcpy(call.pixelConstants, s->pixelConstants, sizeof call.pixelConstants);
    // Copies the bytes last sent to GL and not the render states, so a replayed draw sees the same
    // block as the recorded one.
    memcpy(call.block, s->stateBlockSent, sizeof call.block);
    call.blockSize = s->stateBlockSize;
    s->capture->calls.push_back(call);
}

// Called once for each rectangle that is left after clipping, so one Clear with three visible
// rectangles gives three records.
void d3d8CaptureClear(D3D8DeviceState* s, GLbitfield bits, const float colour[4], float z, GLint stencil,
                      const GLint scissor[4]) {
    CapturedCall call{};
    call.kind = CapturedKind::clear;
    call.bits = bits;
    memcpy(call.colour, colour, sizeof call.colour);
    call.z = z, call.stencil = stencil;
    memcpy(call.scissor, scissor, sizeof call.scissor);
    s->capture->calls.push_back(call);
}

void d3d8CapturePresent(D3D8DeviceState* s) {
    CapturedCall call{};
    call.kind = CapturedKind::present;
    s->capture->calls.push_back(call);
}

void d3d8CaptureStart(IDirect3DDevice8* device) {
    // A capture still running is thrown away; deleting null does nothing when there is none.
    delete device->state->capture;
    device->state->capture = new D3D8FrameCapture();
}

// Ends the recording and passes ownership to the caller. The result is null if no capture was
// running, and d3d8CaptureReplay answers such a capture with false.
D3D8FrameCapture* d3d8CaptureStop(IDirect3DDevice8* device) {
    D3D8FrameCapture* capture = device->state->capture;
    device->state->capture = nullptr;
    return capture;
}

// Reads through the pointer without a test, so capture must not be null. Clears and presents are
// left out of the count.
int d3d8CaptureDrawCount(const D3D8FrameCapture* capture) {
    int draws = 0;
    for (const CapturedCall& call : capture->calls)
        draws += call.kind == CapturedKind::draw ? 1 : 0;
    return draws;
}

void d3d8CaptureFree(D3D8FrameCapture* capture) {
    delete capture;
}

// Waits until GL has carried out everything issued so far. A null or lost device is passed over
// without a GL call.
void d3d8Finish(IDirect3DDevice8* device) {
    if (device && !device->state->lost)
        glFinish();
}

namespace {

// What a hand-written GL loop keeps track of to skip repeated calls.
void stateSend(const D3D8GlSent& want, D3D8GlSent& have) {
    // With have.valid false nothing is known about GL's state, so every comparison below is
    // bypassed and the value is sent.
    const bool all = !have.valid;
    if (all || have.program != want.program)
        glUseProgram(want.program);
    if (all || have.fbo != want.fbo)
        glBindFramebuffer(GL_FRAMEBUFFER, want.fbo);
    if (all || memcmp(have.viewport, want.viewport, sizeof want.viewport) != 0)
        glViewport(want.viewport[0], want.viewport[1], want.viewport[2], want.viewport[3]);
    if (all || have.depthRange[0] != want.depthRange[0] || have.depthRange[1] != want.depthRange[1])
        glDepthRange(want.depthRange[0], want.depthRange[1]);
    if (all || have.depthTest != want.depthTest)
        want.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    if (all || have.depthFunc != want.depthFunc)
        glDepthFunc(want.depthFunc);
    if (all || have.depthMask != want.depthMask)
        glDepthMask(want.depthMask);
    if (all || have.blend != want.blend)
        want.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    if (all || have.blendSource != want.blendSource || have.blendDest != want.blendDest)
        glBlendFunc(want.blendSource, want.blendDest);
    // The device records an equation only once a draw blends, so a captured draw may still hold 0
    // here, which is not a GL equation; addition stands in for it.
    if (all || have.blendEquation != want.blendEquation)
        glBlendEquation(want.blendEquation ? want.blendEquation : GL_FUNC_ADD);
    if (all || have.cull != want.cull) {
        if (want.cull == D3DCULL_NONE) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glFrontFace(want.cull == D3DCULL_CW ? GL_CCW : GL_CW);
        }
    }
    if (all || have.stencil != want.stencil)
        want.stencil ? glEnable(GL_STENCIL_TEST) : glDisable(GL_STENCIL_TEST);
    // Function, operations and write mask have no effect while the test is off, so they are
    // compared only for draws that use it.
    if (want.stencil) {
        if (all || have.stencilFunc != want.stencilFunc || have.stencilRef != want.stencilRef ||
            have.stencilMask != want.stencilMask)
            glStencilFunc(want.stencilFunc, want.stencilRef, want.stencilMask);
        if (all || memcmp(have.stencilOps, want.stencilOps, sizeof want.stencilOps) != 0)
            glStencilOp(want.stencilOps[0], want.stencilOps[1], want.stencilOps[2]);
        if (all || have.stencilWriteMask != want.stencilWriteMask)
            glStencilMask(want.stencilWriteMask);
    }
    if (all || have.colourMask != want.colourMask)
        glColorMask((want.colourMask & 1) != 0, (want.colourMask & 2) != 0, (want.colourMask & 4) != 0,
                    (want.colourMask & 8) != 0);
    for (int stage = 0; stage < D3D8_SAMPLED_STAGES; stage++) {
        if (all || have.texture[stage] != want.texture[stage]) {
            // The unit must be made active first, because glBindTexture acts on the active unit.
            // Samplers name their unit in the call and need no such step.
            glActiveTexture(GL_TEXTURE0 + stage);
            glBindTexture(GL_TEXTURE_2D, want.texture[stage]);
        }
        if (all || have.sampler[stage] != want.sampler[stage])
            glBindSampler((GLuint)stage, want.sampler[stage]);
    }
    // The whole wanted state becomes the known one, whatever was left out above, and later draws
    // are compared with it.
    have = want;
    have.valid = true;
}

} // namespace

bool d3d8CaptureReplay(IDirect3DDevice8* device, const D3D8FrameCapture* capture, int frames,
                       double* wallSeconds, double* cpuSeconds) {
    D3D8DeviceState* s = device->state;
    if (!capture || s->lost)
        return false;
    // Set-up outside the timing: one vertex array object per draw, as a GL program keeps per mesh.
    std::vector<GLuint> arrays(capture->calls.size(), 0);
    for (size_t i = 0; i < capture->calls.size(); i++) {
        const CapturedCall& call = capture->calls[i];
        if (call.kind != CapturedKind::draw)
            continue;
        glGenVertexArrays(1, &arrays[i]);
        glBindVertexArray(arrays[i]);
        // glVertexAttribPointer ties the attribute to the buffer bound at that moment, so this
        // bind has to come before the loop.
        glBindBuffer(GL_ARRAY_BUFFER, call.sent.arrayBuffer);
        for (int a = 0; a < call.attributeCount; a++) {
            const D3D8VertexAttribute& attribute = call.attributes[a];
            glEnableVertexAttribArray((GLuint)attribute.reg);
            glVertexAttribPointer((GLuint)attribute.reg, attribute.type + 1, GL_FLOAT, GL_FALSE,
                                  (GLsizei)call.sent.attributeStride,
                                  (const void*)(uintptr_t)attribute.offset);
        }
        // The element buffer binding is stored in the vertex array object, so it is made while
        // that array is bound and comes back with it in the timed loop.
        if (call.indexType)
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, call.elementBuffer);
    }
    GLuint blocks[3];
    glGenBuffers(3, blocks);
    // Blocks use binding points 1 and 2, as in constantsUpload. Rewriting a buffer's data later
    // keeps these bindings, so the loop never repeats them.
    for (GLuint b = 1; b < 3; b++) {
        glBindBufferBase(GL_UNIFORM_BUFFER, b, blocks[b]);
        glBufferData(GL_UNIFORM_BUFFER, 512, nullptr, GL_STREAM_DRAW);
    }
    // Each draw's vertex-constant array, found before the loop as a hand-written program would.
    std::vector<GLint> constantsAt(capture->calls.size(), -1);
    for (size_t i = 0; i < capture->calls.size(); i++) {
        // Looked up with find so that a clear's program 0, or a program without an entry, adds
        // nothing to the map. Such calls keep -1 and send no constants.
        auto found = s->programConstants.find(capture->calls[i].sent.program);
        if (found != s->programConstants.end())
            constantsAt[i] = found->second.location;
    }
    // Drains the set-up work, so that the clocks started next do not pay for it.
    glFinish();

    double wallStart = secondsOf(CLOCK_MONOTONIC), cpuStart = secondsOf(CLOCK_THREAD_CPUTIME_ID);
    for (int frame = 0; frame < frames; frame++) {
        // Starts each frame with nothing known, so every frame costs the same number of state
        // calls as the first.
        D3D8GlSent have{};
        const CapturedCall* previous = nullptr;
        for (size_t i = 0; i < capture->calls.size(); i++) {
            const CapturedCall& call = capture->calls[i];
            if (call.kind == CapturedKind::clear) {
                glBindFramebuffer(GL_FRAMEBUFFER, s->backFbo);
                glEnable(GL_SCISSOR_TEST);
                glScissor(call.scissor[0], call.scissor[1], call.scissor[2], call.scissor[3]);
                // glClear obeys the colour, depth and stencil write masks, so they are opened for
                // whatever the last draw left set.
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glDepthMask(GL_TRUE);
                glStencilMask(0xFFFFFFFF);
                glClearColor(call.colour[0], call.colour[1], call.colour[2], call.colour[3]);
                glClearDepth(call.z);
                glClearStencil(call.stencil);
                glClear(call.bits);
                glDisable(GL_SCISSOR_TEST);
                // The clear changed the framebuffer binding and the masks behind have's back; the
                // next draw must send its whole state.
                have.valid = false;
                continue;
            }
            if (call.kind == CapturedKind::present) {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, s->backFbo);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s->frontFbo);
                glBlitFramebuffer(0, 0, s->width, s->height, 0, 0, s->width, s->height, GL_COLOR_BUFFER_BIT,
                                  GL_NEAREST);
                d3d8FrontShow(s);
                have.valid = false;
                continue;
            }
            stateSend(call.sent, have);
            // Uniforms belong to the program: a program met again after another one is sent them.
            if ((!previous || previous->sent.program != call.sent.program ||
                 memcmp(previous->vertexConstants, call.vertexConstants, sizeof call.vertexConstants)) &&
                constantsAt[i] >= 0)
                glUniform4fv(constantsAt[i], D3D8_VERTEX_CONSTANTS, &call.vertexConstants[0][0]);
            // The pixel constants sit in a buffer shared by all programs, so a change of program
            // alone does not resend them, unlike the vertex constants above.
            if (!previous ||
                memcmp(previous->pixelConstants, call.pixelConstants, sizeof call.pixelConstants)) {
                glBindBuffer(GL_UNIFORM_BUFFER, blocks[1]);
                glBufferData(GL_UNIFORM_BUFFER, sizeof call.pixelConstants, call.pixelConstants,
                             GL_STREAM_DRAW);
            }
            if (!previous || memcmp(previous->block, call.block, sizeof call.block)) {
                glBindBuffer(GL_UNIFORM_BUFFER, blocks[2]);
                glBufferData(GL_UNIFORM_BUFFER, (GLsizeiptr)call.blockSize, call.block, GL_STREAM_DRAW);
            }
            previous = &call;
            glBindVertexArray(arrays[i]);
            if (call.indexType)
                glDrawElementsBaseVertex(call.mode, call.count, call.indexType,
                                         (const void*)(uintptr_t)call.indexOffset, call.baseVertex);
            else
                glDrawArrays(call.mode, call.firstVertex, call.count);
        }
        // Makes the wall time cover the GPU's work on the frame and not merely the issuing of its
        // calls.
        glFinish();
    }
    *wallSeconds = secondsOf(CLOCK_MONOTONIC) - wallStart;
    *cpuSeconds = secondsOf(CLOCK_THREAD_CPUTIME_ID) - cpuStart;

    for (GLuint array : arrays)
        if (array)
            glDeleteVertexArrays(1, &array);
    glDeleteBuffers(3, blocks);
    // GL may hand out the deleted names again, and a device comparing names would then take a new
    // object for the old one. Raising the count makes every device resend its state.
    d3d8GlDeletions++;
    // The replay left its own program, bindings and uniform blocks in GL, so what the device
    // believes it sent no longer holds.
    d3d8GlStateForget(s);
    glBindVertexArray(s->vao);
    return true;
}
