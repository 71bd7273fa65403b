// The engine's tables and a device on the EGL surfaceless context, set up as the device framework
// leaves them after creation (render states, shaders, constants, quad), with the run tree as the
// current folder; plus small helpers to write mesh files and pictures, to record the device calls
// of a pass and to find where a world point lands.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/adapters.h"
#include "engine/camera.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "engine/particles.h"
#include "engine/render.h"
#include "engine/sky_boxes.h"
#include "engine/tables.h"
#include "media/mesh_writer.h"
#include "platform/base/msgbox.h"
#include "platform/d3d8/present_target.h"
#include "physics/body.h"
#include "tests/engine_device.h"

inline std::string engine3dRunTree() {
    return TENVALE_RUN_DIR;
}

inline int colourChannel(uint32_t argb, int shift) {
    return (int)((argb >> shift) & 255);
}

inline int brightnessOf(uint32_t argb) {
    return (colourChannel(argb, 16) + colourChannel(argb, 8) + colourChannel(argb, 0)) / 3;
}

// A 24-bit BMP of 4 x 4 pixels; rgb(x, y) gives 0xRRGGBB with y = 0 the picture's top row.
template <class Pixel> std::vector<uint8_t> bmp4x4(Pixel rgb) {
    std::vector<uint8_t> out(54 + 4 * 12, 0);
    out[0] = 'B', out[1] = 'M', out[2] = (uint8_t)out.size(), out[10] = 54, out[14] = 40;
    out[18] = 4, out[22] = 4, out[26] = 1, out[28] = 24;
    for (int row = 0; row < 4; row++) {
        for (int x = 0; x < 4; x++) {
            uint32_t value = rgb(x, 3 - row); // rows are stored bottom-up
            size_t i = 54 + (size_t)row * 12 + (size_t)x * 3;
            out[i] = (uint8_t)value, out[i + 1] = (uint8_t)(value >> 8), out[i + 2] = (uint8_t)(value >> 16);
        }
    }
    return out;
}

inline std::vector<uint8_t> plainBmp(uint32_t rgb) {
    return bmp4x4([rgb](int, int) { return rgb; });
}

// A wall facing the camera at the origin that looks along +z: it covers the whole view.
inline MeshWriter wall(float z, const char* texture, uint32_t key) {
    MeshWriter mesh;
    mesh.textureName = texture;
    mesh.textureKey = key;
    meshBoxAdd(&mesh, 0, 0, z, 20, 20, 0.01f);
    return mesh;
}

// The device calls a piece of drawing makes, as the device records them.
template <class Draw> std::vector<std::string> recorded(Draw draw) {
    std::vector<std::string> calls;
    d3d8Recording = &calls;
    draw();
    d3d8Recording = nullptr;
    return calls;
}

inline int countStarting(const std::vector<std::string>& calls, const char* prefix) {
    int n = 0;
    for (const std::string& call : calls)
        n += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// A device state and the value a pass must leave in it.
struct StateValue {
    DWORD state;
    DWORD value;
};

// Each listed render state (stage -1) or texture-stage state of a stage holds its value.
inline void statesExpect(int stage, std::initializer_list<StateValue> expected, const char* what = "") {
    for (const StateValue& e : expected) {
        DWORD value = 0;
        if (stage < 0)
            device->GetRenderState((D3DRENDERSTATETYPE)e.state, &value);
        else
            device->GetTextureStageState((DWORD)stage, (D3DTEXTURESTAGESTATETYPE)e.state, &value);
        EXPECT_EQ(value, e.value) << what << (stage < 0 ? " render state " : " stage state ") << e.state;
    }
}

// The engine tables without a device: creators list meshes and cameras but make no device objects.
class EngineTablesTest : public ::testing::Test {
  public:
    void SetUp() override {
        previous = std::filesystem::current_path();
        ASSERT_EQ(chdir(engine3dRunTree().c_str()), 0);
        baseFolderInit();
        messageBoxSinkEnable(true);
        messageBoxSinkClear();
        device = nullptr;
        presentParams = D3DPRESENT_PARAMETERS{};
        presentParams.BackBufferWidth = 200;
        presentParams.BackBufferHeight = 100;
        backBufferDesc = D3DSURFACE_DESC{};
        bodyTemplateInit();
        engineTablesCreate();
        char pattern[] = "/tmp/engine_3d_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        deviceRecreating = 0;
        deviceObjectsInvalidate();
        deviceObjectsDelete();
        messageBoxSinkEnable(false);
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    // Writes a mesh file into the test's folder and returns its absolute program path.
    std::string meshFile(const char* name, const MeshWriter& mesh) {
        std::vector<uint8_t> bytes = meshFileBytes(mesh);
        return bytesFile(name, bytes);
    }
    std::string bytesFile(const char* name, const std::vector<uint8_t>& bytes) {
        std::string path = folder + "/" + name;
        FILE* file = fopen(path.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
        std::string program = "c:" + path;
        for (char& c : program)
            c = c == '/' ? '\\' : c;
        return program;
    }
    std::filesystem::path previous;
    std::string folder;
};

// The same with a device of W x H pixels and a D24S8 depth-stencil buffer.
class EngineDeviceTest : public EngineTablesTest {
  public:
    static constexpr UINT W = 160, H = 120;

    void SetUp() override {
        if (!d3d8EglAvailable())
            GTEST_SKIP() << "no EGL surfaceless context on this machine: GL tests skipped";
        EngineTablesTest::SetUp();
        if (HasFatalFailure())
            return;
        d3d8Faults = D3D8Faults{};
        d3d8SetAdapters(nullptr, -1);
        d3d = engineEglDeviceCreate(W, H);
        ASSERT_NE(d3d, nullptr);
        deviceObjectsRestore();
    }
    void backBufferRead() {
        IDirect3DSurface8* back = nullptr;
        device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
        back->GetDesc(&backBufferDesc);
        back->Release();
    }
    void TearDown() override {
        if (!device) {
            messageBoxSinkEnable(false);
            return;
        }
        EngineTablesTest::TearDown();
        EXPECT_EQ(d3d8Counters.vertexBuffers, 0);
        EXPECT_EQ(d3d8Counters.indexBuffers, 0);
        EXPECT_EQ(d3d8Counters.textures, 0);
        EXPECT_EQ(device->Release(), 0u);
        device = nullptr;
        d3d->Release();
    }
    std::vector<uint32_t> backBuffer() {
        std::vector<uint32_t> pixels((size_t)W * H);
        EXPECT_TRUE(d3d8ReadBackBuffer(device, pixels.data(), W, H));
        return pixels;
    }
    // Draws the frame as the run loop does and reads it back before it is shown.
    std::vector<uint32_t> frame() {
        frameWithoutPresent();
        return backBuffer();
    }
    // frameRender without its Present, so that the back buffer can be read.
    void frameWithoutPresent() {
        bodyVisualsSync();
        particlesAUpdate();
        particlesBUpdate();
        lightsUpload();
        meshMatricesUpdate();
        for (uint32_t i = 0; i < cameraTable.count; i++) {
            Camera* camera = cameraTable.items[i];
            Matrix4 translation, placed;
            D3DXMatrixTranslation(&translation, camera->position.x, camera->position.y, camera->position.z);
            D3DXMatrixMultiply(&placed, &camera->rotationMatrix, &translation);
            D3DXMatrixInverse(&camera->view, nullptr, &placed);
            device->BeginScene();
            device->SetViewport(&camera->pixelViewport);
            skyBoxesDraw(camera);
            reflectionDraw(camera);
            sceneDraw(camera);
            device->EndScene();
        }
    }
    // The pixel where a world point appears through the camera (its view as of the last frame).
    static void project(const Camera* camera, Vector3 point, int* x, int* y) {
        Matrix4 full;
        D3DXMatrixMultiply(&full, &camera->view, &camera->projection);
        Vector3 clip;
        D3DXVec3TransformCoord(&clip, &point, &full);
        *x =
            (int)((clip.x * 0.5f + 0.5f) * (float)camera->pixelViewport.Width) + (int)camera->pixelViewport.X;
        *y = (int)((0.5f - clip.y * 0.5f) * (float)camera->pixelViewport.Height) +
             (int)camera->pixelViewport.Y;
    }
    uint32_t at(const std::vector<uint32_t>& pixels, int x, int y) {
        x = x < 0 ? 0 : (x >= (int)W ? (int)W - 1 : x);
        y = y < 0 ? 0 : (y >= (int)H ? (int)H - 1 : y);
        return pixels[(size_t)y * W + x];
    }
    IDirect3D8* d3d = nullptr;
};
