// Clears, viewports, presentation, the front buffer, loss and reset, and reference counts.
#include <epoxy/gl.h>
#include "tests/d3d8/gl_fixture.h"

namespace {
// Drives a Direct3D 8 device implemented over OpenGL and checks what it draws, presents, counts
// and refuses. Most tests here set state on the fixture's device, draw a quad in one flat colour
// and compare pixels read back from the back buffer. Two plain tests create their own Direct3D
// object to follow reference counts and injected failures from start to end. Faults, counters, the
// call recorder and the present target provider are globals shared by the tests, so a test that
// changes one has to restore it or use it up before it ends.
constexpr uint32_t BLUE = 0xFF0000FF, RED = 0xFFFF0000, GREEN = 0xFF00FF00;
}

// Clears with every write mask shut, then uses the depth and stencil tests to prove that those two
// buffers took their values. The second half narrows the viewport twice and checks pixels on both
// sides of each border.
TEST_F(GlDeviceTest, ClearsIgnoreWriteMasksAndCoverOnlyTheViewport) {
    DWORD vs = passThroughShader();
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    device->SetRenderState(D3DRS_STENCILWRITEMASK, 0);
    // The masks set above apply to draws only. If the clear honoured them, none of the three
    // buffers would change and the checks below would fail.
    ASSERT_EQ(
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, BLUE, 0.25f, 3),
        D3D_OK);
    EXPECT_TRUE(colourNear(pixel(5, 5), BLUE, 0));

    // The depth and stencil clears happened too: a quad at 0.3 fails against 0.25, and the
    // stencil compares equal to 3.
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    // From here a pixel changes only if the stencil holds 3 and the quad passes the depth test, so
    // the red result further down proves both clears at once.
    device->SetRenderState(D3DRS_STENCILENABLE, TRUE);
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
    device->SetRenderState(D3DRS_STENCILREF, 3);
    device->SetVertexShader(vs);
    constant(0, 1, 0, 0, 1);
    quad(-1, -1, 1, 1, 0.3f);
    draw();
    EXPECT_TRUE(colourNear(pixel(5, 5), BLUE, 0));
    // Nearer than the cleared 0.25, so it passes where 0.3 failed. The earlier failure was
    // therefore due to depth and not to the stencil.
    quad(-1, -1, 1, 1, 0.2f);
    draw();
    EXPECT_TRUE(colourNear(pixel(5, 5), RED, 0));

    // A viewport over the left half: the clear stays inside it.
    D3DVIEWPORT8 left{0, 0, W / 2, H, 0.0f, 1.0f};
    // With a back buffer 64 pixels wide the viewport covers columns 0 to 31. The probes take
    // column 31 as the last green one and column 32 as the first that stays red.
    ASSERT_EQ(device->SetViewport(&left), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, GREEN, 1.0f, 0);
    std::vector<uint32_t> image = backBuffer();
    EXPECT_TRUE(colourNear(image[0], GREEN, 0));
    EXPECT_TRUE(colourNear(image[(H - 1) * W + W / 2 - 1], GREEN, 0));
    EXPECT_TRUE(colourNear(image[(H - 1) * W + W / 2], RED, 0));
    EXPECT_TRUE(colourNear(image[W - 1], RED, 0));

    // Rectangles are cut to the viewport too.
    D3DVIEWPORT8 corner{8, 8, 8, 8, 0.0f, 1.0f};
    // The viewport spans 8 to 15 and the rectangle 0 to 11 on both axes, so only 8 to 11 may turn
    // blue. Pixel 12 lies in the viewport but outside the rectangle, and pixel 7 the other way
    // round; both keep the green of the clear before.
    device->SetViewport(&corner);
    LONG rect[4] = {0, 0, 12, 12};
    device->Clear(1, rect, D3DCLEAR_TARGET, BLUE, 1.0f, 0);
    image = backBuffer();
    EXPECT_TRUE(colourNear(image[8 * W + 8], BLUE, 0));
    EXPECT_TRUE(colourNear(image[11 * W + 11], BLUE, 0));
    EXPECT_TRUE(colourNear(image[12 * W + 12], GREEN, 0));
    EXPECT_TRUE(colourNear(image[7 * W + 7], GREEN, 0));

    // A viewport outside the back buffer is refused.
    D3DVIEWPORT8 outside{W - 4, 0, 8, 8, 0.0f, 1.0f};
    // The right edge would be W - 4 + 8, four pixels past the back buffer.
    EXPECT_EQ(device->SetViewport(&outside), D3DERR_INVALIDCALL);
}

// Draws a quad with its edges exactly on the viewport's edges, the case where a wrong half-pixel
// shift would lose a row or column on one side and spill over on the other.
TEST_F(GlDeviceTest, ViewportPlacesTheSceneAndFullQuadsCoverEveryEdgePixel) {
    DWORD vs = passThroughShader();
    // Cleared before the viewport is narrowed, because a clear stops at the viewport and the
    // pixels around it must be blue as well.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLUE, 1.0f, 0);
    D3DVIEWPORT8 right{W / 2, H / 2, W / 2, H / 2, 0.0f, 1.0f};
    device->SetViewport(&right);
    device->SetVertexShader(vs);
    constant(0, 1, 0, 0, 1);
    quad(-1, -1, 1, 1, 0.5f);
    draw();
    std::vector<uint32_t> image = backBuffer();
    // Every outer row and column of the viewport is covered (the pixel-centre offset must not
    // leave a seam), and nothing outside it.
    for (UINT x = W / 2; x < W; x++) {
        EXPECT_TRUE(colourNear(image[(H / 2) * W + x], RED, 0)) << x;
        EXPECT_TRUE(colourNear(image[(H - 1) * W + x], RED, 0)) << x;
        // The row just above the viewport, where a quad shifted upwards would show.
        EXPECT_TRUE(colourNear(image[(H / 2 - 1) * W + x], BLUE, 0)) << x;
    }
    for (UINT y = H / 2; y < H; y++) {
        EXPECT_TRUE(colourNear(image[y * W + W / 2], RED, 0)) << y;
        EXPECT_TRUE(colourNear(image[y * W + W - 1], RED, 0)) << y;
        // The column just left of the viewport, the matching check for a sideways shift.
        EXPECT_TRUE(colourNear(image[y * W + W / 2 - 1], BLUE, 0)) << y;
    }
}

TEST_F(GlDeviceTest, TexturesDrawnOneToOneSampleTexelCentresAsDirect3DDoes) {
    // A 4 x 4 checker drawn over a 4 x 4 viewport, vertices on the viewport's edges: Direct3D's
    // pixel centres on whole coordinates blend each texel half with its neighbours.
    DWORD vs = passThroughShader();
    std::vector<uint32_t> checker(16);
    for (int i = 0; i < 16; i++) {
        // Texel (0, 0) is black and the colours alternate along rows and columns, so any block of
        // 2 x 2 texels holds two black and two white ones.
        checker[i] = ((i % 4 + i / 4) % 2) ? 0xFFFFFFFF : 0xFF000000;
    }
    device->SetTexture(0, texture(4, 4, D3DFMT_A8R8G8B8, checker));
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    // With wrapping, pixel (0, 0) would blend in the white texels of the opposite edges and come
    // out grey instead of black.
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    D3DVIEWPORT8 small{0, 0, 4, 4, 0.0f, 1.0f};
    device->SetViewport(&small);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLUE, 1.0f, 0);
    device->SetVertexShader(vs);
    // White diffuse leaves the texture colour unchanged when the stage multiplies the two.
    constant(0, 1, 1, 1, 1);
    quad(-1, -1, 1, 1, 0.5f);
    draw();
    // Pixel (1, 1) samples the texel corner shared by four texels: grey; pixel (0, 0) the
    // clamped corner texel: black.
    EXPECT_TRUE(colourNear(pixel(1, 1), 0xFF808080, 3));
    EXPECT_TRUE(colourNear(pixel(0, 0), 0xFF000000, 3));
}

// Presents a red frame, starts a green one and checks that the front buffer copy still shows red.
// The copy covers the whole desktop, with the window's picture in its top left corner.
TEST_F(GlDeviceTest, PresentKeepsTheFrontBufferForScreenshots) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, RED, 1.0f, 0);
    IDirect3DSurface8* surface = nullptr;
    D3DDISPLAYMODE mode;
    ASSERT_EQ(device->GetDisplayMode(&mode), D3D_OK);
    EXPECT_EQ(mode.Width, 1024u); // windowed: the desktop
    // GetFrontBuffer takes a surface of exactly the display mode's size in A8R8G8B8, so the size
    // comes from the mode and not from the back buffer.
    ASSERT_EQ(device->CreateImageSurface(mode.Width, mode.Height, D3DFMT_A8R8G8B8, &surface), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, GREEN, 1.0f, 0); // the next frame, not presented
    ASSERT_EQ(device->GetFrontBuffer(surface), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    const uint32_t* rows = (const uint32_t*)locked.pBits;
    EXPECT_EQ(rows[0], RED);
    // Pitch counts bytes and rows is indexed in 32-bit pixels, hence the division by 4. Rows of
    // this surface are as wide as the desktop, so W cannot serve as the step.
    EXPECT_EQ(rows[(H - 1) * (locked.Pitch / 4) + W - 1], RED);
    EXPECT_EQ(rows[W], 0u); // the desktop beyond the window
    surface->UnlockRect();

    // Another size or format is refused.
    IDirect3DSurface8* wrong = nullptr;
    // The format is right here and only the size differs, so the refusal comes from the size.
    device->CreateImageSurface(W, H, D3DFMT_A8R8G8B8, &wrong);
    EXPECT_EQ(device->GetFrontBuffer(wrong), D3DERR_INVALIDCALL);
    wrong->Release();
    surface->Release();
}

// Replaces the fixture's device with a two-sample one, so that the helpers, which work through the
// same device pointer, draw to and read from a multisampled back buffer.
TEST_F(GlDeviceTest, MultisampledBackBufferResolvesOnRead) {
    device->Release();
    device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                presentParams(W, H, D3DMULTISAMPLE_2_SAMPLES), &device),
              D3D_OK);
    DWORD vs = passThroughShader();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLUE, 1.0f, 0);
    device->SetVertexShader(vs);
    constant(0, 1, 0, 0, 1);
    // Covers the left half only, with its edge at column W / 2. The probes stay well away from
    // that edge, so the resolved colours must match exactly.
    quad(-1, -1, 0, 1, 0.5f);
    draw();
    EXPECT_TRUE(colourNear(pixel(4, 4), RED, 0));
    EXPECT_TRUE(colourNear(pixel(W - 4, 4), BLUE, 0));
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // A multisample type the adapter does not offer is refused.
    IDirect3DDevice8* other = nullptr;
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                presentParams(W, H, D3DMULTISAMPLE_3_SAMPLES), &other),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(other, nullptr);
}

// Checks that size, description and viewport all come from the latest presentation parameters and
// not from the first ones.
TEST_F(GlDeviceTest, BackBufferDescriptionFollowsReset) {
    IDirect3DSurface8* back = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    D3DSURFACE_DESC desc;
    back->GetDesc(&desc);
    EXPECT_EQ(desc.Width, W);
    EXPECT_EQ(desc.Height, H);
    D3DLOCKED_RECT locked;
    // Direct3D 8 lets a back buffer be locked only if the device was created with a lockable one.
    EXPECT_EQ(back->LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL);
    // A reference to the back buffer must not be held across Reset, so it is dropped here and
    // fetched again afterwards.
    back->Release();
    ASSERT_EQ(device->Reset(presentParams(80, 60)), D3D_OK);
    device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
    back->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 80u);
    EXPECT_EQ(desc.Height, 60u);
    back->Release();
    D3DVIEWPORT8 viewport;
    device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 80u); // the viewport covers the new back buffer
    ASSERT_EQ(device->Reset(presentParams(W, H)), D3D_OK);
}

// Walks the device through the whole loss cycle: lost, ready for reset, a failed reset, a reset
// blocked by a default-pool object, and recovery. The texture and the quad's buffers are made
// before the loss, so drawing with them at the end shows that managed objects survived.
TEST_F(GlDeviceTest, LossAndResetWithFaultInjectionKeepManagedObjects) {
    DWORD vs = passThroughShader();
    IDirect3DTexture8* tex = texture(1, 1, D3DFMT_A8R8G8B8, {GREEN});
    quad(-1, -1, 1, 1, 0.5f);
    // Taken after the texture and buffers exist. Equality after the reset shows that no reference
    // was lost or left behind on the way.
    ULONG countBefore = device->referenceCount();

    // Three calls of TestCooperativeLevel report the loss before the fourth answers that a reset
    // is possible. The Present and Reset calls in between do not use up a pass, and the refused
    // Reset does not use up the injected failure either.
    d3d8Faults.lostPasses = 3;
    d3d8Faults.failingResets = 1;
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Reset(presentParams(W, H)), D3DERR_DEVICELOST); // not yet resettable
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->Reset(presentParams(W, H)), D3DERR_INVALIDCALL); // the injected failure
    // A failed reset leaves the device waiting for another one, so the caller may simply try
    // again.
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);

    // Objects of the default pool must go before a reset.
    IDirect3DVertexBuffer8* dynamic = nullptr;
    device->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &dynamic);
    // The injected failure is already spent, so this refusal is due to the live dynamic buffer
    // alone. Releasing it is all that the next Reset needs to succeed.
    EXPECT_EQ(device->Reset(presentParams(W, H)), D3DERR_INVALIDCALL);
    dynamic->Release();
    ASSERT_EQ(device->Reset(presentParams(W, H)), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(device->referenceCount(), countBefore);

    // Managed buffers and textures draw after the reset; bindings are gone and set again.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLUE, 1.0f, 0);
    device->SetVertexShader(vs);
    device->SetTexture(0, tex);
    // The reset dropped the stream binding, so the quad's buffer is bound again by hand, with the
    // 32 bytes of one test vertex as its stride.
    device->SetStreamSource(0, vertexBuffers.back(), 32);
    device->SetIndices(indexBuffers.back(), 0);
    constant(0, 1, 1, 1, 1);
    draw();
    EXPECT_TRUE(colourNear(pixel(10, 10), GREEN, 0));
}

// Creates one object of each kind and releases them step by step, comparing the returned counts
// and the global counters with what they were at the start. It runs without the fixture because
// the device itself has to reach zero.
TEST(D3d8Counts, EveryObjectCountsAndTheDeviceReachesZero) {
    if (!d3d8EglAvailable()) {
        GTEST_SKIP() << "no EGL surfaceless context on this machine: GL tests skipped";
    }
    d3d8Faults = D3D8Faults{};
    // Later checks use differences from this snapshot, so objects counted before the test do not
    // disturb them.
    D3D8Counters before = d3d8Counters;
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.Windowed = TRUE;
    pp.BackBufferWidth = 32;
    pp.BackBufferHeight = 32;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device),
        D3D_OK);
    EXPECT_EQ(pp.BackBufferFormat, (D3DFORMAT)D3DFMT_X8R8G8B8); // the desktop format for UNKNOWN
    IDirect3DTexture8* texture = nullptr;
    IDirect3DVertexBuffer8* vb = nullptr;
    IDirect3DIndexBuffer8* ib = nullptr;
    IDirect3DSurface8* level = nullptr;
    IDirect3DSurface8* back = nullptr;
    device->CreateTexture(16, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
    // Asking for 0 levels makes the full chain: 16 x 8, 8 x 4, 4 x 2, 2 x 1 and 1 x 1.
    EXPECT_EQ(texture->GetLevelCount(), 5u);
    device->CreateVertexBuffer(96, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &vb);
    device->CreateIndexBuffer(12, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib);
    texture->GetSurfaceLevel(2, &level);
    device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
    // The creator's own reference plus one each for the texture, the two buffers, the level
    // surface and the back buffer.
    EXPECT_EQ(device->referenceCount(), 6u);
    EXPECT_EQ(d3d8Counters.textures, before.textures + 1);
    // Only the two surfaces that were asked for count; the other four texture levels add nothing.
    EXPECT_EQ(d3d8Counters.surfaces, before.surfaces + 2);
    D3DSURFACE_DESC desc;
    level->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 4u);
    EXPECT_EQ(desc.Height, 2u);

    // The texture lives on while its level surface holds it.
    EXPECT_EQ(texture->Release(), 1u);
    EXPECT_EQ(d3d8Counters.textures, before.textures + 1);
    level->Release();
    EXPECT_EQ(d3d8Counters.textures, before.textures);
    vb->Release();
    ib->Release();
    back->Release();
    // Reaches zero only because every child went first, since each of them holds a reference to
    // the device.
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(d3d->Release(), 0u);
    EXPECT_EQ(d3d8Counters.devices, before.devices);
    EXPECT_EQ(d3d8Counters.surfaces, before.surfaces);
    EXPECT_EQ(d3d8Counters.vertexBuffers, before.vertexBuffers);
    EXPECT_EQ(d3d8Counters.indexBuffers, before.indexBuffers);
}

// Injects failures into both creation steps. No device ever comes into being, so the test has no
// check for a GL context.
TEST(D3d8Faults, CreationFailuresAreReported) {
    d3d8Faults = D3D8Faults{};
    d3d8Faults.noDirect3D = 1;
    EXPECT_EQ(Direct3DCreate8(D3D_SDK_VERSION), nullptr);
    d3d8Faults.noDirect3D = 0;
    // A version number other than the header's is refused even with no fault set.
    EXPECT_EQ(Direct3DCreate8(120), nullptr);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    d3d8Faults.createFailure = D3DERR_OUTOFVIDEOMEMORY;
    D3DPRESENT_PARAMETERS pp{};
    pp.Windowed = TRUE;
    // A non-null start value that is never dereferenced. It lets the check below prove that a
    // failed CreateDevice writes null to the caller's pointer.
    IDirect3DDevice8* device = reinterpret_cast<IDirect3DDevice8*>(1);
    EXPECT_EQ(
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device),
        D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(device, nullptr);
    // The faults are global, so a failure left set here would reach the tests that follow.
    d3d8Faults = D3D8Faults{};
    // Zero shows that the failed creation left no reference on the Direct3D object.
    EXPECT_EQ(d3d->Release(), 0u);
}

namespace {

// Present targets looked up by made-up window handles, where the handle's value is the index. Slot
// 0 stays empty, so a null window has no target.
PresentTarget* windowTargets[3] = {};
// Provider callback that turns a fake handle into its target. Values of 3 and above give null
// instead of reading past the array.
PresentTarget* targetOf(HWND window) {
    uintptr_t index = reinterpret_cast<uintptr_t>(window);
    return index < 3 ? windowTargets[index] : nullptr;
}

// Reads a target's framebuffer as A8R8G8B8 rows, top first.
std::vector<uint32_t> targetPixels(PresentTarget* target) {
    int w = target->width(), h = target->height();
    std::vector<uint32_t> rows((size_t)w * h), out((size_t)w * h);
    // The target stays bound for reading afterwards. BGRA bytes read as a little-endian 32-bit
    // value give 0xAARRGGBB, the layout of the colour constants.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->framebuffer());
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    for (int y = 0; y < h; y++) {
        // OpenGL returns the bottom row first, so output row 0 is copied from row h - 1.
        memcpy(&out[(size_t)y * w], &rows[(size_t)(h - 1 - y) * w], (size_t)w * 4);
    }
    return out;
}

} // namespace

// Presents into two windows of other sizes than the back buffer: one with the same shape, which is
// filled, and a wider full-screen one, which gets bars. Reset switches from one window to the
// next.
TEST_F(GlDeviceTest, PresentScalesIntoTheWindowAndFollowsANewDeviceWindow) {
    windowTargets[1] = d3d8EglTarget(128, 96); // a window twice the back buffer's size
    windowTargets[2] = d3d8EglTarget(200, 96); // a wider full-screen window
    d3d8SetTargetProvider(targetOf);
    D3DPRESENT_PARAMETERS* pp = presentParams(W, H);
    pp->hDeviceWindow = reinterpret_cast<HWND>(1);
    ASSERT_EQ(device->Reset(pp), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, RED, 1.0f, 0);
    D3DVIEWPORT8 left{0, 0, W / 2, H, 0.0f, 1.0f};
    device->SetViewport(&left);
    // Leaves the frame green on the left and red on the right, so a mirrored or shifted copy would
    // show.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, GREEN, 1.0f, 0);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    std::vector<uint32_t> window = targetPixels(windowTargets[1]);
    // At twice the size the colours meet at window column 64. Columns 60 and 68 come from back
    // buffer columns 30 and 34, far enough from the border that filtering cannot mix them.
    EXPECT_EQ(window[0], GREEN);
    EXPECT_EQ(window[60], GREEN); // the back buffer's left half fills the window's left half
    EXPECT_EQ(window[68], RED);
    EXPECT_EQ(window[95 * 128 + 127], RED);

    // Full screen on the wider window: the picture keeps its 4:3 shape between black bars.
    pp = presentParams(W, H);
    pp->Windowed = FALSE;
    pp->hDeviceWindow = reinterpret_cast<HWND>(2);
    ASSERT_EQ(device->Reset(pp), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, RED, 1.0f, 0);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    window = targetPixels(windowTargets[2]);
    // A 4:3 picture 96 high is 128 wide, which leaves (200 - 128) / 2 = 36 black columns on each
    // side. Columns 10 and 189 lie in the bars and column 100 in the picture.
    EXPECT_EQ(window[48 * 200 + 10], 0xFF000000u);
    EXPECT_EQ(window[48 * 200 + 100], RED);
    EXPECT_EQ(window[48 * 200 + 189], 0xFF000000u);
    D3DDISPLAYMODE mode;
    device->GetDisplayMode(&mode);
    EXPECT_EQ(mode.Width, W); // full screen: the mode is the back buffer's

    // Must come before the provider is removed and the targets are deleted, because until then the
    // device presents into the second one.
    ASSERT_EQ(device->Reset(presentParams(W, H)), D3D_OK); // back to the device's own target
    d3d8SetTargetProvider(nullptr);
    delete windowTargets[1];
    delete windowTargets[2];
    windowTargets[1] = windowTargets[2] = nullptr;
}

// A range must fit as a whole: 96 vertex registers and 8 pixel registers of four floats each.
// Starting at 94 two registers just fit, while starting at 95 the second would be number 96.
TEST_F(GlDeviceTest, ConstantRegistersStayInTheirFiles) {
    float four[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(device->SetVertexShaderConstant(94, four, 2), D3D_OK);
    EXPECT_EQ(device->SetVertexShaderConstant(95, four, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetVertexShaderConstant(96, four, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetPixelShaderConstant(7, four, 1), D3D_OK);
    EXPECT_EQ(device->SetPixelShaderConstant(7, four, 2), D3DERR_INVALIDCALL);
    float back[8] = {};
    ASSERT_EQ(device->GetVertexShaderConstant(94, back, 2), D3D_OK);
    // The last float of register 95. Had the refused call starting at 95 written its first
    // register, this would read 4 instead of 8.
    EXPECT_EQ(back[7], 8.0f);
    ASSERT_EQ(device->GetPixelShaderConstant(7, back, 1), D3D_OK);
    EXPECT_EQ(back[0], 1.0f);
}

// Checks that a draw is refused as a whole when any index or vertex it uses lies outside the bound
// buffers, and that the same buffers still serve a draw that stays inside them.
TEST_F(GlDeviceTest, DrawsReachingPastTheirBuffersAreRefused) {
    DWORD vs = passThroughShader();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLUE, 1.0f, 0);
    device->SetVertexShader(vs);
    constant(0, 1, 0, 0, 1);
    TestVertex v[4] = {{-1, 1, 0.5f, 0, 0, -1, 0, 0},
                       {1, 1, 0.5f, 0, 0, -1, 1, 0},
                       {1, -1, 0.5f, 0, 0, -1, 1, 1},
                       {-1, -1, 0.5f, 0, 0, -1, 0, 1}};
    uint16_t damaged[6] = {0, 1, 2, 0, 2, 4}; // vertex 4 does not exist
    bind(v, 4, damaged, 6);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3DERR_INVALIDCALL);
    // Three triangles need nine indices and the buffer holds six.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 3),
              D3DERR_INVALIDCALL);              // past the indices
    // The base is added to each index, so the otherwise valid first triangle 0, 1, 2 now reaches
    // vertex 4.
    device->SetIndices(indexBuffers.back(), 2); // base vertex 2
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 1), D3DERR_INVALIDCALL);
    // Without indices the triangle would use vertices 2, 3 and 4.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 2, 1), D3DERR_INVALIDCALL);
    EXPECT_TRUE(colourNear(pixel(32, 24), BLUE, 0));
    // A declaration that reads 64 bytes per vertex cannot use the last vertices of 32-byte ones.
    device->SetIndices(indexBuffers.back(), 0);
    device->SetVertexShader(vertexShader("void shaderMain() { oPos = v0; oD0 = c[0]; }", declarationC));
    // The buffer holds 4 x 32 = 128 bytes. Vertex 2 starts at byte 64 and reads 64, which just
    // fits; in the next draw vertex 3 starts at 96 and would read up to 160.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1), D3DERR_INVALIDCALL);
    device->SetVertexShader(vs);
    // The accepted draw above may have left pixels, so the frame is cleared before the last check.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLUE, 1.0f, 0);
    // The sound first triangle draws.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 1), D3D_OK);
    // Triangle 0, 1, 2 covers the upper right half, so the probe sits near that corner. The bad
    // index lies in the second triangle, which this draw does not use.
    EXPECT_TRUE(colourNear(pixel(60, 2), RED, 0));
}

// Compares the recorder's text lines with the calls made, one line for each recorded call in the
// order of the calls.
TEST_F(GlDeviceTest, TheRecorderListsCallsInOrder) {
    DWORD vs = passThroughShader();
    quad(-1, -1, 1, 1, 0.5f);
    IDirect3DTexture8* tex = texture(1, 1, D3DFMT_A8R8G8B8, {GREEN});
    std::vector<std::string> lines;
    // Set only after the shader, quad and texture exist, so the calls that made them do not enter
    // the list.
    d3d8Recording = &lines;
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTexture(0, tex);
    device->SetVertexShader(vs);
    constant(27, 1, 1, 1, 1);
    draw();
    device->SetVertexShader(0);
    draw(); // no shader: not drawn, not listed
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    // The recorder points at a local vector, so it has to be switched off before the vector goes
    // out of scope.
    d3d8Recording = nullptr;
    char texLine[32], vsLine[32], drawLine[32];
    // Texture serials and shader handles depend on what was created before, so the expected lines
    // are built from the live values.
    snprintf(texLine, sizeof(texLine), "TEX 0 %u", tex->serial());
    snprintf(vsLine, sizeof(vsLine), "VS %u", vs);
    snprintf(drawLine, sizeof(drawLine), "DRAWI 4 2 %u 0", vs);
    // Flags and states appear as their Direct3D numbers: 1 is the target flag of Clear, and RS 22
    // 1 is the cull mode set to none.
    const std::vector<std::string> expected = {
        "BEGIN",  "CLEAR 1 00000000 1 0", "RS 22 1", texLine, vsLine, "VSC 27 1", drawLine, "VS 0", "END",
        "PRESENT"};
    EXPECT_EQ(lines, expected);
}
