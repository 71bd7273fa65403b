// Frame time of a busy menu screen at 1024 x 768: 88 screen sprites and 400 glyphs through the
// engine's sprite passes, and the same 488 textured quads drawn by one raw OpenGL loop (a bind, a
// matrix and a draw per quad, into a back buffer with depth and stencil, presented as the device
// presents) in the same run. Prints sprite_frame_ms=, raw_frame_ms= and
// overhead_ratio= (ours over raw).
#include <epoxy/gl.h>

#include "engine/display.h"
#include "core/files.h"
#include "engine/font.h"
#include "engine/shaders.h"
#include "engine/sprite.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "tests/engine_2d/sprite_bytes.h"
#include "tests/engine_device.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/present_target.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace {

constexpr UINT W = 1024, H = 768;
constexpr int FRAMES = 100, ROUNDS = 5;
constexpr int PICTURES = 8, COPIES = 11;    // 88 screen sprites
constexpr int TEXTS = 10, TEXT_LENGTH = 40; // 400 glyphs

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double threadSeconds(void) {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// This thread's CPU milliseconds per frame in the last measured loop of each kind.
double engineCpuMs, rawCpuMs;
// The last frame of each loop, rows top first.
std::vector<uint32_t> engineImage((size_t)W*H), rawImage((size_t)W*H);

// The engine's frame: the 2-D passes over a clear, presented.
double engineFrameMs(const std::vector<std::string>& lines) {
    auto start = std::chrono::steady_clock::now();
    double cpuStart = threadSeconds();
    for (int frame = 0; frame < FRAMES; frame++) {
        textListClear();
        for (int t = 0; t < TEXTS; t++) {
            const float position[2] = {-15.0f, 10.0f - 2.2f * (float)t}, scale[2] = {0.75f, 0.75f};
            iTextPrint(lines[t].c_str(), position, scale, 0.0f, fontTable.items[0]);
        }
        device->BeginScene();
        backBufferClear(0xFF203040);
        backgroundSpritesDraw();
        overlayDraw();
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    d3d8ReadBackBuffer(device, engineImage.data(), W, H); // waits for the work
    engineCpuMs = (threadSeconds() - cpuStart) * 1000.0 / FRAMES;
    return seconds(start) * 1000.0 / FRAMES;
}

GLuint shaderCompile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The same quads by hand: one program, one buffer pair per sprite file, a texture bind, a matrix
// and a draw per quad, into a framebuffer of the same size, presented by a blit.
struct RawScene {
    GLuint program, target, front, screen;
    GLint matrixAt, colourAt;
    std::vector<GLuint> arrays, textureOf;
    std::vector<Matrix4> matrices; // each quad's, as the engine's frame draws it
};

RawScene rawSceneMake(const std::vector<Sprite*>& quads, const std::vector<Matrix4>& matrices) {
    RawScene scene;
    scene.matrices = matrices;
    GLuint program = glCreateProgram();
    glAttachShader(program,
                   shaderCompile(GL_VERTEX_SHADER, "#version 330 core\n"
                                                   "layout(location = 0) in vec4 position;\n"
                                                   "layout(location = 7) in vec4 uv;\n"
                                                   "uniform vec4 m[4];\n uniform vec4 colour;\n"
                                                   "out vec2 t;\n out vec4 c;\n"
                                                   "void main() { gl_Position = vec4(dot(position, m[0]), "
                                                   "dot(position, m[1]), dot(position, m[2]), "
                                                   "dot(position, m[3]));\n"
                                                   // Direct3D's pixel centres, as the device shifts them
                                                   " gl_Position.xy += vec2(0.98 / 1024.0, -0.98 / 768.0) "
                                                   "* gl_Position.w; t = uv.xy; c = colour; }\n"));
    glAttachShader(program,
                   shaderCompile(GL_FRAGMENT_SHADER, "#version 330 core\n"
                                                     "in vec2 t;\n in vec4 c;\n uniform sampler2D s0;\n"
                                                     "out vec4 o;\n"
                                                     "void main() { o = texture(s0, t) * c; }\n"));
    glLinkProgram(program);
    GLint matrixAt = glGetUniformLocation(program, "m"), colourAt = glGetUniformLocation(program, "colour");

    // Copies of the engine's geometry and pictures, made once.
    std::vector<GLuint> arrays(quads.size()), buffers(quads.size() * 2), textures;
    std::vector<GLuint> textureOf(quads.size());
    std::vector<IDirect3DTexture8*> seen;
    glGenVertexArrays((GLsizei)arrays.size(), arrays.data());
    glGenBuffers((GLsizei)buffers.size(), buffers.data());
    for (size_t i = 0; i < quads.size(); i++) {
        Sprite* s = quads[i];
        glBindVertexArray(arrays[i]);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[i * 2]);
        glBufferData(GL_ARRAY_BUFFER, s->vertexCount * 32, s->vertices, GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[i * 2 + 1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, s->triangleCount * 6, s->triangles, GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, (void*)0);
        glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, 32, (void*)24);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(7);
        size_t k = 0;
        while (k < seen.size() && seen[k] != s->texture)
            k++;
        if (k == seen.size()) {
            seen.push_back(s->texture);
            D3DSURFACE_DESC desc;
            s->texture->GetLevelDesc(0, &desc);
            D3DLOCKED_RECT locked;
            s->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
            std::vector<uint32_t> argb((size_t)desc.Width * desc.Height);
            for (size_t p = 0; p < argb.size(); p++)
                argb[p] = d3d8PixelToArgb((const uint8_t*)locked.pBits + p * 4, desc.Format);
            s->texture->UnlockRect(0);
            GLuint texture;
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, (GLsizei)desc.Width, (GLsizei)desc.Height, 0, GL_BGRA,
                         GL_UNSIGNED_BYTE, argb.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            textures.push_back(texture);
        }
        textureOf[i] = textures[k];
    }
    // The device's back buffer has a depth-stencil buffer, which the frame clears with the colour.
    GLuint target, colourBuffer, depthBuffer, front, frontColour, screen, screenColour;
    glGenFramebuffers(1, &target);
    glGenRenderbuffers(1, &colourBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, W, H);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, W, H);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    // Presenting keeps the frame as the front image (for a repaint or a screenshot) and shows
    // that in the window: two copies, as the device's present makes.
    glGenFramebuffers(1, &front);
    glGenRenderbuffers(1, &frontColour);
    glBindRenderbuffer(GL_RENDERBUFFER, frontColour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, W, H);
    glBindFramebuffer(GL_FRAMEBUFFER, front);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frontColour);
    glGenFramebuffers(1, &screen);
    glGenRenderbuffers(1, &screenColour);
    glBindRenderbuffer(GL_RENDERBUFFER, screenColour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, W, H);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screenColour);
    scene.program = program;
    scene.target = target;
    scene.front = front;
    scene.screen = screen;
    scene.matrixAt = matrixAt;
    scene.colourAt = colourAt;
    scene.arrays = arrays;
    scene.textureOf = textureOf;
    return scene;
}

double rawFrameMs(const RawScene& scene, const std::vector<Sprite*>& quads) {
    const std::vector<GLuint>& arrays = scene.arrays;
    const std::vector<GLuint>& textureOf = scene.textureOf;
    GLuint target = scene.target, front = scene.front, screen = scene.screen;
    GLint matrixAt = scene.matrixAt, colourAt = scene.colourAt;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, W, H);
    glUseProgram(scene.program);
    glActiveTexture(GL_TEXTURE0);
    const float white[4] = {1, 1, 1, 1};
    auto start = std::chrono::steady_clock::now();
    double cpuStart = threadSeconds();
    for (int frame = 0; frame < FRAMES; frame++) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glClearColor(0.125f, 0.19f, 0.25f, 1.0f);
        glClearDepth(1.0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        for (size_t i = 0; i < quads.size(); i++) {
            glBindTexture(GL_TEXTURE_2D, textureOf[i]);
            glUniform4fv(matrixAt, 4, &scene.matrices[i]._11);
            glUniform4fv(colourAt, 1, white);
            glBindVertexArray(arrays[i]);
            glDrawElements(GL_TRIANGLES, (GLsizei)quads[i]->triangleCount * 3, GL_UNSIGNED_SHORT, nullptr);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, front);
        glBlitFramebuffer(0, 0, W, H, 0, 0, W, H, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, front);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
        glBlitFramebuffer(0, 0, W, H, 0, 0, W, H, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glFlush();
    }
    std::vector<uint32_t> pixels((size_t)W * H);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen);
    glReadPixels(0, 0, W, H, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    for (UINT y = 0; y < H; y++)
        memcpy(&rawImage[(size_t)y * W], &pixels[(size_t)(H - 1 - y) * W], W * 4);
    double ms = seconds(start) * 1000.0 / FRAMES;
    rawCpuMs = (threadSeconds() - cpuStart) * 1000.0 / FRAMES;
    // Back to what the device expects bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    return ms;
}

} // namespace

int main() {
    if (!d3d8EglAvailable()) {
        printf("sprites bench: no EGL surfaceless context, nothing measured\n");
        return 0;
    }
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("sprites_bench_" + std::to_string(getpid()));
    fs::create_directories(folder / "fonts2");
    fs::copy(std::string(TENVALE_RUN_DIR) + "/system", folder / "system", fs::copy_options::recursive);
    fs::copy(std::string(TENVALE_RUN_DIR) + "/Tenvale_res/fonts2", folder / "fonts2",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::current_path(folder);
    baseFolderInit();

    direct3d = engineEglDeviceCreate(W, H);
    if (!direct3d) {
        printf("sprites bench: no device\n");
        return 1;
    }
    spriteTemplateInit();
    engineTablesCreate();
    textPoolCreate();
    deviceObjectsRestore();

    // Eight pictures, each shown eleven times as 4 x 2 tiles across the screen.
    std::vector<Sprite*> quads;
    for (int p = 0; p < PICTURES; p++) {
        char picture[32], sprite[32];
        snprintf(picture, sizeof(picture), "tile%d.dds", p);
        snprintf(sprite, sizeof(sprite), "tile%d.lha", p);
        ddsWrite(picture, 256, 256, 0xFF000000u | (uint32_t)(0x204060 + p * 0x141008));
        bytesWrite(sprite, quadSpriteBytes(100 + (uint32_t)p, 0, 0, 4, 2, picture));
        for (int c = 0; c < COPIES; c++) {
            Sprite* s = iSpriteCreate(sprite, 0);
            int n = p * COPIES + c;
            const float position[2] = {-16.0f + 4.0f * (float)(n % 8), -12.0f + 2.0f * (float)(n / 8)};
            const float scale[2] = {1, 1};
            iSpriteSetTransform(s, position, 0, scale);
            quads.push_back(s);
        }
    }
    iSpriteSetLayer(quads[0], 1);
    Font* font = iFontCreate("fonts2\\font.lha");
    std::vector<std::string> lines;
    for (int t = 0; t < TEXTS; t++) {
        std::string line;
        for (int k = 0; k < TEXT_LENGTH; k++)
            line += (char)('!' + (t * TEXT_LENGTH + k) % 94);
        lines.push_back(line);
    }
    engineFrameMs(lines); // warm-up
    // The raw loop's quads in the engine's drawing order: layer 0, the glyphs placed as the text
    // pass places them (one glyph sprite serves every copy of its code), then layer 1.
    std::vector<Sprite*> rawQuads(quads.begin() + 1, quads.end());
    std::vector<Matrix4> matrices;
    for (Sprite* s : rawQuads)
        matrices.push_back(s->matrix);
    for (int t = 0; t < TEXTS; t++) {
        float pen = 0.0f;
        for (char c : lines[t]) {
            Sprite* glyph = font->glyphs[(unsigned char)c];
            glyph->x = -15.0f + pen;
            glyph->y = 10.0f - 2.2f * (float)t;
            glyph->scaleX = glyph->scaleY = 0.75f;
            spriteMatrixUpdate(glyph);
            rawQuads.push_back(glyph);
            matrices.push_back(glyph->matrix);
            pen += font->widths[(unsigned char)c] * 0.75f;
        }
    }
    rawQuads.push_back(quads[0]);
    matrices.push_back(quads[0]->matrix);
    RawScene scene = rawSceneMake(rawQuads, matrices);
    rawFrameMs(scene, rawQuads); // warm-up
    // Rounds taken in turn, the best of each kept: the machine's other work shows in both alike.
    double ours = 1e9, raw = 1e9, oursCpu = 1e9, rawCpu = 1e9;
    for (int round = 0; round < ROUNDS; round++) {
        ours = std::min(ours, engineFrameMs(lines));
        oursCpu = std::min(oursCpu, engineCpuMs);
        raw = std::min(raw, rawFrameMs(scene, rawQuads));
        rawCpu = std::min(rawCpu, rawCpuMs);
    }
    // The raw loop draws the same picture (the device's back buffer has no alpha to compare).
    size_t differing = 0;
    for (size_t i = 0; i < engineImage.size(); i++)
        differing += ((engineImage[i] ^ rawImage[i]) & 0xFFFFFFu) != 0 ? 1 : 0;
    printf("sprites=%zu glyphs=%d\n", quads.size(), TEXTS * TEXT_LENGTH);
    printf("raw_pixels_differing=%zu\n", differing);
    printf("raw_cpu_ms=%.3f\n", rawCpu);
    printf("sprite_cpu_ms=%.3f\n", oursCpu);
    printf("raw_frame_ms=%.3f\n", raw);
    printf("sprite_frame_ms=%.3f\n", ours);
    printf("overhead_ratio=%.3f\n", raw > 0 ? ours / raw : 0.0);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    fflush(stdout);
    _exit(0); // the GL objects of the raw loop are not the device's: leave them to the process end
}
