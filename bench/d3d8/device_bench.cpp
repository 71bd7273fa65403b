// Figures of the device layer on the EGL context: draws per second through the shader path and
// the fixed-function path, and textures per second from an image file with a full mip chain.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>
#include "engine/shaders.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/present_target.h"
#include "platform/d3dx/d3dx_image.h"

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The tokens live only until this function returns, so the create call has to be done with them by
// then. The handle stays 0 if that call writes none.
DWORD shader(IDirect3DDevice8* device, bool pixel, const char* source) {
    std::vector<uint8_t> tokens = shaderPack(pixel, source);
    DWORD handle = 0;
    if (pixel) {
        device->CreatePixelShader((const DWORD*)tokens.data(), &handle);
    } else {
        device->CreateVertexShader(declarationA, (const DWORD*)tokens.data(), &handle, 0);
    }
    return handle;
}

// Frames of meshes drawn as the renderer does: matrices and colour per mesh, then one draw.
double drawsPerSecond(IDirect3DDevice8* device, DWORD vs, DWORD ps, int meshes, int frames) {
    uint32_t pixel[640 * 480];
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; frame++) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, 1.0f, 0);
        device->SetVertexShader(vs);
        device->SetPixelShader(ps);
        for (int m = 0; m < meshes; m++) {
            // Places mesh m on a grid of 25 columns: m = 30 is column 5 of row 1, so x = -0.54 and
            // y = -0.828. Cubes 0.1 wide stand 0.072 apart, so neighbours overlap.
            float s = 0.05f, x = -0.9f + 1.8f * (float)(m % 25) / 25, y = -0.9f + 1.8f * (float)(m / 25) / 25;
            // Each row yields one output component, so the offsets sit in the fourth column. Depth
            // runs from 0.45 to 0.55 with w at 1, inside the clip range.
            float matrix[8][4] = {{s, 0, 0, x}, {0, s, 0, y}, {0, 0, s, 0.5f}, {0, 0, 0, 1},
                                  {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0},    {0, 0, 0, 1}};
            float colour[4] = {1, (float)(m % 7) / 7, 0.5f, 1};
            device->SetVertexShaderConstant(0, matrix, 8);
            device->SetVertexShaderConstant(27, colour, 1);
            device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 24, 0, 12);
        }
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    d3d8ReadBackBuffer(device, pixel, 640, 480); // waits for the work
    // The clock is read after the readback, so the figure covers finished drawing and not just
    // submission. 625 meshes over 40 frames are 25000 draws; in 0.5 s that would give 50000.
    return (double)meshes * frames / seconds(start);
}

} // namespace

int main() {
    if (!d3d8EglAvailable()) {
        printf("device bench: no EGL surfaceless context, nothing measured\n");
        return 0;
    }
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 640;
    pp.BackBufferHeight = 480;
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    IDirect3DDevice8* device = nullptr;
    if (d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device) !=
        D3D_OK) {
        printf("device bench: no device\n");
        return 1;
    }
    // A cube of 24 vertices and 12 triangles.
    IDirect3DVertexBuffer8* vb = nullptr;
    IDirect3DIndexBuffer8* ib = nullptr;
    device->CreateVertexBuffer(24 * 32, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &vb);
    device->CreateIndexBuffer(36 * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib);
    BYTE* bytes = nullptr;
    vb->Lock(0, 0, &bytes, 0);
    float* v = (float*)bytes;
    for (int i = 0; i < 24; i++) {
        // The low three bits of i choose the corner, so 24 vertices run through the eight corners
        // three times. i = 5 gives position (1, -1, 1) and texture coordinate (1, 0).
        float corner[8] = {(float)((i & 1) * 2 - 1),
                           (float)((i >> 1 & 1) * 2 - 1),
                           (float)((i >> 2 & 1) * 2 - 1),
                           0,
                           0,
                           -1,
                           (float)(i & 1),
                           (float)(i >> 1 & 1)};
        memcpy(v + i * 8, corner, sizeof(corner));
    }
    vb->Unlock();
    ib->Lock(0, 0, &bytes, 0);
    // 7 and 24 share no factor, so the first 24 indices reach each vertex once and the last 12
    // repeat the start. The first triangle is 0, 7, 14.
    for (int i = 0; i < 36; i++) {
        ((uint16_t*)bytes)[i] = (uint16_t)((i * 7) % 24);
    }
    ib->Unlock();
    device->SetStreamSource(0, vb, 32);
    device->SetIndices(ib, 0);
    // With culling off, the winding that the index formula happens to produce cannot drop a
    // triangle.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    DWORD vs = shader(device, false, "void shaderMain() { oPos = m4x4(v0, 0); oT0 = v7; oD0 = c[27]; }");
    DWORD ps =
        shader(device, true, "uniform sampler2D s0; void shaderMain() { oC0 = texture(s0, oT0.xy) * oD0; }");
    drawsPerSecond(device, vs, ps, 100, 3); // warm-up: compile and link
    // Pixel shader handle 0 selects the fixed-function stages. The vertex shader stays set, so the
    // two figures differ only in the pixel half.
    drawsPerSecond(device, vs, 0, 100, 3);
    double shaded = drawsPerSecond(device, vs, ps, 625, 40);
    double fixed = drawsPerSecond(device, vs, 0, 625, 40);

    // Textures from a 512 x 512 BMP with a full chain.
    std::vector<uint8_t> bmp(54 + 512 * 512 * 3);
    // The two-byte signature leaves the later header fields unaligned, so they are copied one by
    // one to their byte offsets. Pixels start at 54, after headers of 14 and 40 bytes. Rows of
    // 1536 bytes need no padding.
    uint32_t fields[] = {0x4D42, (uint32_t)bmp.size(), 0, 54, 40, 512, 512, 0x180001, 0};
    memcpy(bmp.data(), fields, 2);
    memcpy(bmp.data() + 2, fields + 1, 4);
    memcpy(bmp.data() + 10, fields + 3, 4);
    memcpy(bmp.data() + 14, fields + 4, 4);
    memcpy(bmp.data() + 18, fields + 5, 8);
    // One little-endian word fills two 16-bit fields: 1 plane at offset 26 and 24 bits per pixel
    // at 28.
    memcpy(bmp.data() + 26, fields + 7, 4);
    for (size_t i = 54; i < bmp.size(); i++) {
        bmp[i] = (uint8_t)(i * 31);
    }
    std::string path = (std::filesystem::temp_directory_path() / "device_bench.bmp").string();
    FILE* f = fopen(path.c_str(), "wb");
    fwrite(bmp.data(), 1, bmp.size(), f);
    fclose(f);
    const int loads = 20;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < loads; i++) {
        IDirect3DTexture8* t = nullptr;
        // Each pass opens and decodes the file again, so the figure includes file reading as well
        // as building the ten levels from 512 down to 1.
        D3DXCreateTextureFromFileExA(device, path.c_str(), 512, 512, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                     D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_FILTER_LINEAR, 0, nullptr, nullptr,
                                     &t);
        if (t) {
            t->Release();
        }
    }
    double textureMs = seconds(start) * 1000.0 / loads;
    std::filesystem::remove(path);

    device->DeleteVertexShader(vs);
    device->DeletePixelShader(ps);
    vb->Release();
    ib->Release();
    // Release returns the references still held on the device; anything but 0 makes the bench exit
    // with 1.
    ULONG left = device->Release();
    d3d->Release();
    printf("device bench (llvmpipe, 640 x 480, cubes of 12 triangles)\n");
    printf("draws per second, shader path:          %.0f\n", shaded);
    printf("draws per second, fixed-function path:  %.0f\n", fixed);
    printf("ms per 512 x 512 BMP texture with mips: %.2f\n", textureMs);
    return left == 0 ? 0 : 1;
}
