// A device on the EGL surfaceless context with helpers to draw small scenes and read pixels.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "engine/shaders.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/present_target.h"
#include "tests/colour_near.h"
#include "tests/windowed_present_parameters.h"

// The engine's vertex layout (declaration A).
struct TestVertex {
    // Eight floats make 32 bytes, the size and stride that bind uses for its buffers, so a new
    // field must change those figures too.
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

// The fixture owns the Direct3D object, the device, and the buffers and textures its helpers make;
// TearDownDevice gives them back. GTEST_SKIP and a failed ASSERT leave just the function they are
// in, so a derived SetUp checks IsSkipped and HasFatalFailure before it touches the device.
class GlDeviceTest : public ::testing::Test {
  public:
    // Clip x maps to pixel (x + 1) * 32 and clip y to (1 - y) * 24, so the centre is pixel (32,
    // 24) and row 0 is the top.
    static constexpr UINT W = 64, H = 48;

    void SetUp() override {
        if (!d3d8EglAvailable()) {
            GTEST_SKIP() << "no EGL surfaceless context on this machine: GL tests skipped";
        }
        // The fault settings are global and would otherwise carry over from an earlier test.
        d3d8Faults = D3D8Faults{};
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                    presentParams(W, H), &device),
                  D3D_OK);
    }

    // The result points at the member params, so it outlives the call, but the next call
    // overwrites it.
    D3DPRESENT_PARAMETERS* presentParams(UINT w, UINT h, D3DMULTISAMPLE_TYPE samples = D3DMULTISAMPLE_NONE) {
        params = windowedPresentParameters(w, h, samples);
        return &params;
    }

    void TearDown() override { TearDownDevice(); }

    // Releases what the test made, checks that the device's count reaches 0, and releases it.
    void TearDownDevice() {
        // googletest runs TearDown after a skipped or failed SetUp too, when there may be no
        // device. The pointer is also null once a test has called TearDownDevice itself.
        if (!device) {
            return;
        }
        // Resources go before the device, so that no reference they hold on it keeps its count
        // above 0.
        for (IDirect3DVertexBuffer8* vb : vertexBuffers) {
            vb->Release();
        }
        for (IDirect3DIndexBuffer8* ib : indexBuffers) {
            ib->Release();
        }
        for (IDirect3DTexture8* t : textures) {
            t->Release();
        }
        vertexBuffers.clear();
        indexBuffers.clear();
        textures.clear();
        EXPECT_EQ(device->Release(), 0u);
        d3d->Release();
        device = nullptr;
        d3d = nullptr;
    }

    // A refused shader records a failure with its GLSL and the test goes on. The handle is left to
    // the caller: TearDownDevice does not delete it.
    DWORD vertexShader(const std::string& glsl, const DWORD* declaration = declarationA) {
        std::vector<uint8_t> tokens = shaderPack(false, glsl);
        DWORD handle = 0;
        EXPECT_EQ(device->CreateVertexShader(declaration, (const DWORD*)tokens.data(), &handle, 0), D3D_OK)
            << glsl;
        return handle;
    }

    DWORD pixelShader(const std::string& glsl) {
        std::vector<uint8_t> tokens = shaderPack(true, glsl);
        DWORD handle = 0;
        EXPECT_EQ(device->CreatePixelShader((const DWORD*)tokens.data(), &handle), D3D_OK) << glsl;
        return handle;
    }

    // A vertex shader that passes v0 through as clip coordinates, with colours from c0 and c1
    // and the fog factor from c2.x.
    DWORD passThroughShader() {
        return vertexShader(
            "void shaderMain() { oPos = v0; oD0 = c[0]; oD1 = c[1]; oT0 = v7; oFog = c[2].x; }");
    }

    void constant(DWORD reg, float x, float y, float z, float w) {
        float v[4] = {x, y, z, w};
        device->SetVertexShaderConstant(reg, v, 1);
    }

    // Binds a quad from (x0, y0) to (x1, y1) in clip coordinates at depth z, wound clockwise on
    // the screen unless counterClockwise; coordinates 0..uMax.
    void quad(float x0, float y0, float x1, float y1, float z, bool counterClockwise = false,
              float uMax = 1.0f) {
        // Corners run top left, top right, bottom right, bottom left, with v growing down the
        // screen. Triangles 0 1 2 and 0 2 3 are therefore clockwise, and swapping the last two
        // indices of each turns them round.
        TestVertex v[4] = {{x0, y1, z, 0, 0, -1, 0, 0},
                           {x1, y1, z, 0, 0, -1, uMax, 0},
                           {x1, y0, z, 0, 0, -1, uMax, uMax},
                           {x0, y0, z, 0, 0, -1, 0, uMax}};
        uint16_t clockwise[6] = {0, 1, 2, 0, 2, 3};
        uint16_t anticlockwise[6] = {0, 2, 1, 0, 3, 2};
        bind(v, 4, counterClockwise ? anticlockwise : clockwise, 6);
    }

    // Makes new buffers on each call and leaves them bound for draw. Earlier ones stay in the
    // lists until teardown, so a test can bind them again; back() is the newest.
    void bind(const TestVertex* vertices, int vertexCount, const uint16_t* indices, int indexCount) {
        IDirect3DVertexBuffer8* vb = nullptr;
        IDirect3DIndexBuffer8* ib = nullptr;
        ASSERT_EQ(device->CreateVertexBuffer(vertexCount * 32, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &vb),
                  D3D_OK);
        ASSERT_EQ(device->CreateIndexBuffer(indexCount * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                            D3DPOOL_MANAGED, &ib),
                  D3D_OK);
        BYTE* p = nullptr;
        vb->Lock(0, 0, &p, 0);
        memcpy(p, vertices, (size_t)vertexCount * 32);
        vb->Unlock();
        ib->Lock(0, 0, &p, 0);
        memcpy(p, indices, (size_t)indexCount * 2);
        ib->Unlock();
        vertexBuffers.push_back(vb);
        indexBuffers.push_back(ib);
        device->SetStreamSource(0, vb, 32);
        device->SetIndices(ib, 0);
        boundVertices = (UINT)vertexCount;
        boundTriangles = (UINT)indexCount / 3;
    }

    void draw() { device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, boundVertices, 0, boundTriangles); }

    // A managed texture of w x h pixels in the format, filled from A8R8G8B8 values.
    IDirect3DTexture8* texture(UINT w, UINT h, D3DFORMAT format, const std::vector<uint32_t>& argb,
                               UINT levels = 1);

    std::vector<uint32_t> backBuffer() {
        std::vector<uint32_t> pixels((size_t)W * H);
        EXPECT_TRUE(d3d8ReadBackBuffer(device, pixels.data(), W, H));
        return pixels;
    }
    // Reads the whole frame for one pixel and does not check the range: x is 0 to 63, y is 0 to
    // 47.
    uint32_t pixel(int x, int y) { return backBuffer()[(size_t)y * W + x]; }

    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    D3DPRESENT_PARAMETERS params{};
    std::vector<IDirect3DVertexBuffer8*> vertexBuffers;
    std::vector<IDirect3DIndexBuffer8*> indexBuffers;
    std::vector<IDirect3DTexture8*> textures;
    UINT boundVertices = 0, boundTriangles = 0;
};

inline IDirect3DTexture8* GlDeviceTest::texture(UINT w, UINT h, D3DFORMAT format,
                                                const std::vector<uint32_t>& argb, UINT levels) {
    IDirect3DTexture8* t = nullptr;
    EXPECT_EQ(device->CreateTexture(w, h, levels, 0, format, D3DPOOL_MANAGED, &t), D3D_OK);
    if (!t) {
        return nullptr;
    }
    // A levels value of 0 asks Direct3D for the full mip chain, so the count is taken from the
    // texture.
    for (UINT level = 0; level < t->GetLevelCount(); level++) {
        D3DSURFACE_DESC desc;
        t->GetLevelDesc(level, &desc);
        D3DLOCKED_RECT locked;
        t->LockRect(level, &locked, nullptr, 0);
        // Any format but these two is taken as 16 bits a pixel, so compressed or 8-bit formats do
        // not fit here.
        UINT bytes = format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8 ? 4 : 2;
        for (UINT y = 0; y < desc.Height; y++) {
            for (UINT x = 0; x < desc.Width; x++) {
                // Takes the nearest source pixel: at level 1 of an 8 x 8 texture, pixel (1, 1)
                // reads row 2, column 2, which is argb[18]. The modulo repeats a short list, so
                // {RED} fills a whole texture; the list must not be empty.
                uint32_t value = argb[((size_t)(y * h / desc.Height) * w + x * w / desc.Width) % argb.size()];
                d3d8PixelFromArgb((uint8_t*)locked.pBits + (size_t)y * locked.Pitch + x * bytes, format,
                                  value);
            }
        }
        t->UnlockRect(level);
    }
    textures.push_back(t);
    return t;
}
