// Render and texture-stage states, each drawn as a tiny scene and read back.
#include <functional>
#include "tests/d3d8/gl_fixture.h"

namespace {

// Checks the fixed-function pipeline state by state, using a table of small scenes that each end
// in one expected pixel colour. For each entry the device is reset to its defaults, a common start
// is set up, the scene changes a few states and draws, and one pixel is compared. The shader
// constants carry the inputs: register 0 the diffuse colour, 1 the specular colour and 2 the fog
// factor. A separate test at the end covers the path through a pixel shader.
constexpr uint32_t BACKGROUND = 0xFF0000FF; // blue
constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00;

// One table row: a scene and the colour it must leave at the probe. The name is printed when the
// check fails.
struct StateCase {
    const char* name;
    std::function<void(GlDeviceTest&)> scene; // after a clear to blue, depth 0.5, stencil 0
    uint32_t expected;
    // The centre of the 64 x 48 back buffer. Only scenes whose colour varies across the quad need
    // another place.
    int probeX = 32, probeY = 24;
};

// Adds the common start and the full-screen quad to the device fixture, so a table entry states
// only what differs from the defaults.
class StateTable : public GlDeviceTest {
  public:
    // Sets the common start, lets the scene override it, then reads the probe pixel with a
    // tolerance of 2 per channel for rounding. The scene has to run last, or the start values
    // would undo its changes.
    void run(const StateCase& c) {
        // Depth 0.5 lies between the 0.3 of a normal quad, which passes the default less-or-equal
        // test, and the 0.7 that scenes use for a quad that must fail.
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, BACKGROUND, 0.5f, 0);
        device->SetVertexShader(vs);
        device->SetPixelShader(0);
        constant(0, 1, 0, 0, 1); // red
        constant(1, 0, 0, 0, 0);
        constant(2, 1, 0, 0, 0); // no fog
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        c.scene(*this);
        EXPECT_TRUE(colourNear(pixel(c.probeX, c.probeY), c.expected, 2)) << c.name;
    }
    // Covers the whole viewport with front faces at the given depth, in whatever colour register 0
    // holds.
    void fullQuad(float z = 0.3f) {
        quad(-1, -1, 1, 1, z);
        draw();
    }
    // Handle of the pass-through shader. The test sets it before the first run and it stays valid
    // across the resets between cases.
    DWORD vs = 0;
};

// Applies the pairs in the order given; states not listed keep their values.
void setStates(GlDeviceTest& t, std::initializer_list<std::pair<DWORD, DWORD>> states) {
    for (auto& s : states) {
        t.device->SetRenderState(s.first, s.second);
    }
}

// A 64 x 64 texture, red on level 0 and green below, shrunk 64 times.
void mipScene(GlDeviceTest& t, DWORD mipFilter) {
    // A level count of 0 asks for the full chain down to 1 x 1, seven levels in all.
    IDirect3DTexture8* tex = t.texture(64, 64, D3DFMT_A8R8G8B8, {GREEN}, 0);
    D3DLOCKED_RECT locked;
    tex->LockRect(0, &locked, nullptr, 0);
    // Writes 4096 texels in a row without looking at the pitch, which relies on rows of exactly 64
    // x 4 bytes.
    for (int i = 0; i < 64 * 64; i++) {
        ((uint32_t*)locked.pBits)[i] = RED;
    }
    tex->UnlockRect(0);
    t.device->SetTexture(0, tex);
    t.device->SetTextureStageState(0, D3DTSS_MIPFILTER, mipFilter);
    t.device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    t.constant(0, 1, 1, 1, 1);
    // Coordinates run to 64, so 64 x 64 = 4096 texels fall on 64 pixels across. That is 64 texels
    // per pixel, or level 6, the 1 x 1 one.
    t.quad(-1, -1, 1, 1, 0.3f, false, 64.0f);
    t.draw();
}

} // namespace

// Holds the table and runs it. Expected colours are worked out from the blend, stage and fog
// equations, and many scenes are built so that the wrong behaviour would leave another colour
// instead of the same one.
TEST_F(StateTable, RenderAndStageStatesDrawAsDirect3DDoes) {
    vs = passThroughShader();
    ASSERT_NE(vs, 0u);
    // Scenes receive the base fixture, which has no fullQuad, so they reach it through this
    // lambda.
    auto full = [this](float z) { fullQuad(z); };
    const StateCase cases[] = {
        {"defaults draw the diffuse colour", [&](GlDeviceTest&) { full(0.3f); }, RED},
        {"source alpha blending",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_ALPHABLENDENABLE, TRUE},
                           {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                           {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
             // By default the stage takes its alpha from the texture, which reads as 1 when none
             // is bound. Choosing diffuse makes the 0.5 below count, and half red over half blue
             // gives 80 00 7F.
             t.device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
             t.constant(0, 1, 0, 0, 0.5f);
             full(0.3f);
         },
         0xFF80007F},
        {"an untextured stage reads alpha 1",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_ALPHABLENDENABLE, TRUE},
                           {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                           {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
             // Diffuse alpha is 0, yet the quad comes out solid red, because the stage does not
             // look at it.
             t.constant(0, 1, 0, 0, 0.0f);
             full(0.3f);
         },
         RED},
        {"additive blending",
         [&](GlDeviceTest& t) {
             // Red plus the blue background gives magenta.
             setStates(t, {{D3DRS_ALPHABLENDENABLE, TRUE},
                           {D3DRS_SRCBLEND, D3DBLEND_ONE},
                           {D3DRS_DESTBLEND, D3DBLEND_ONE}});
             full(0.3f);
         },
         0xFFFF00FF},
        {"destination colour multiplies the frame",
         [&](GlDeviceTest& t) {
             // Clears the colour only, so the depth stays at 0.5 and the quad still passes. 0xC8
             // is 200, and 200 x 0.4 = 80 = 0x50.
             t.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFC8C8C8, 1.0f, 0);
             setStates(t, {{D3DRS_ALPHABLENDENABLE, TRUE},
                           {D3DRS_SRCBLEND, D3DBLEND_DESTCOLOR},
                           {D3DRS_DESTBLEND, D3DBLEND_ZERO}});
             t.constant(0, 0.4f, 0.4f, 0.4f, 0.4f);
             full(0.3f);
         },
         0xFF505050},
        {"zero and one keep the colour",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_ALPHABLENDENABLE, TRUE},
                           {D3DRS_SRCBLEND, D3DBLEND_ZERO},
                           {D3DRS_DESTBLEND, D3DBLEND_ONE}});
             full(0.3f);
         },
         BACKGROUND},
        {"colour writes off",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_COLORWRITEENABLE, 0}});
             full(0.3f);
         },
         BACKGROUND},
        {"colour writes of red only",
         [&](GlDeviceTest& t) {
             // The blue already in the frame is kept and only the red channel is added.
             setStates(t, {{D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED}});
             full(0.3f);
         },
         0xFFFF00FF},
        {"less-or-equal rejects a farther quad", [&](GlDeviceTest&) { full(0.7f); }, BACKGROUND},
        {"depth test off draws a farther quad",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_ZENABLE, D3DZB_FALSE}});
             full(0.7f);
         },
         RED},
        {"an always depth test still writes depth",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_ZFUNC, D3DCMP_ALWAYS}});
             // Stores 0.9 although 0.5 was nearer. The green quad at 0.8 then passes the less
             // test; had the depth stayed at 0.5, it would fail and leave red.
             full(0.9f);
             setStates(t, {{D3DRS_ZFUNC, D3DCMP_LESS}});
             t.constant(0, 0, 1, 0, 1);
             full(0.8f);
         },
         GREEN},
        {"depth writes off leave the depth",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_ZWRITEENABLE, FALSE}});
             // Draws red but leaves the depth at 0.5, so green at 0.4 passes. With 0.3 stored it
             // would be rejected.
             full(0.3f);
             setStates(t, {{D3DRS_ZWRITEENABLE, TRUE}});
             t.constant(0, 0, 1, 0, 1);
             full(0.4f);
         },
         GREEN},
        {"z = 0 lands on the near plane",
         [&](GlDeviceTest& t) {
             // Direct3D depth runs from 0 to 1 and OpenGL clip space from -1 to 1. Without the
             // conversion z = 0 would land at 0.5 and fail against 0.25.
             t.device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.25f, 0);
             setStates(t, {{D3DRS_ZFUNC, D3DCMP_LESS}});
             full(0.0f);
         },
         RED},
        {"z below 0 is clipped",
         [&](GlDeviceTest& t) {
             // With the depth test off, only clipping can remove the quad. OpenGL's own near plane
             // at -1 would let -0.1 through.
             setStates(t, {{D3DRS_ZENABLE, D3DZB_FALSE}});
             full(-0.1f);
         },
         BACKGROUND},
        {"z = w lands on the far plane",
         [&](GlDeviceTest& t) {
             t.device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
             // Equal to the cleared depth, so it passes less-or-equal as long as it is neither
             // clipped nor rounded beyond 1.
             full(1.0f);
         },
         RED},
        {"counter-clockwise culling keeps clockwise faces", [&](GlDeviceTest&) { full(0.3f); }, RED},
        {"counter-clockwise culling removes counter-clockwise faces",
         [&](GlDeviceTest& t) {
             // The last argument reverses the winding, and the default cull mode removes such
             // faces.
             t.quad(-1, -1, 1, 1, 0.3f, true);
             t.draw();
         },
         BACKGROUND},
        {"clockwise culling removes clockwise faces",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_CULLMODE, D3DCULL_CW}});
             full(0.3f);
         },
         BACKGROUND},
        {"no culling draws counter-clockwise faces",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_CULLMODE, D3DCULL_NONE}});
             t.quad(-1, -1, 1, 1, 0.3f, true);
             t.draw();
         },
         RED},
        {"stencil replace, then equal",
         [&](GlDeviceTest& t) {
             // The first pass only marks the stencil with 1, with colour writes off.
             setStates(t, {{D3DRS_STENCILENABLE, TRUE},
                           {D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE},
                           {D3DRS_STENCILREF, 1},
                           {D3DRS_COLORWRITEENABLE, 0}});
             full(0.3f);
             // The second pass leaves the depth test always passing, so the stencil comparison
             // with 1 alone decides whether green appears.
             setStates(t, {{D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
                           {D3DRS_STENCILFUNC, D3DCMP_EQUAL},
                           {D3DRS_COLORWRITEENABLE, 0xF},
                           {D3DRS_ZFUNC, D3DCMP_ALWAYS}});
             t.constant(0, 0, 1, 0, 1);
             full(0.3f);
         },
         GREEN},
        {"stencil not-equal skips unmarked pixels",
         [&](GlDeviceTest& t) {
             // The reference is still 0 and so is the cleared stencil, so not-equal fails
             // everywhere.
             setStates(t, {{D3DRS_STENCILENABLE, TRUE}, {D3DRS_STENCILFUNC, D3DCMP_NOTEQUAL}});
             full(0.3f);
         },
         BACKGROUND},
        {"depth-fail increments saturate upwards",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_STENCILENABLE, TRUE},
                           {D3DRS_STENCILZFAIL, D3DSTENCILOP_INCRSAT},
                           {D3DRS_ZFUNC, D3DCMP_LESS},
                           {D3DRS_COLORWRITEENABLE, 0}});
             // Both quads fail the depth test against 0.5, and each failure adds one: 0, 1, 2.
             full(0.7f);
             full(0.7f);
             // Green shows only where the stencil is exactly 2, so a missed or doubled increment
             // would leave the background.
             setStates(t, {{D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
                           {D3DRS_STENCILFUNC, D3DCMP_EQUAL},
                           {D3DRS_STENCILREF, 2},
                           {D3DRS_ZFUNC, D3DCMP_ALWAYS},
                           {D3DRS_COLORWRITEENABLE, 0xF}});
             t.constant(0, 0, 1, 0, 1);
             full(0.3f);
         },
         GREEN},
        {"depth-fail decrements saturate at 0",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_STENCILENABLE, TRUE},
                           {D3DRS_STENCILZFAIL, D3DSTENCILOP_DECRSAT},
                           {D3DRS_ZFUNC, D3DCMP_LESS},
                           {D3DRS_COLORWRITEENABLE, 0}});
             // One failure at stencil 0. A wrapping decrement would store 255, and the comparison
             // with 0 below would then fail.
             full(0.7f);
             setStates(t, {{D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
                           {D3DRS_STENCILFUNC, D3DCMP_EQUAL},
                           {D3DRS_STENCILREF, 0},
                           {D3DRS_ZFUNC, D3DCMP_ALWAYS},
                           {D3DRS_COLORWRITEENABLE, 0xF}});
             t.constant(0, 0, 1, 0, 1);
             full(0.3f);
         },
         GREEN},
        {"full vertex fog gives the fog colour",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_FOGENABLE, TRUE}, {D3DRS_FOGCOLOR, 0x0000FF00}});
             // The factor is the share of the object's own colour: 1 means no fog and 0 nothing
             // but fog.
             t.constant(2, 0, 0, 0, 0);
             full(0.3f);
         },
         GREEN},
        {"half vertex fog mixes",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_FOGENABLE, TRUE}, {D3DRS_FOGCOLOR, 0x0000FF00}});
             // Half red plus half green fog gives 80 80 00.
             t.constant(2, 0.5f, 0, 0, 0);
             full(0.3f);
         },
         0xFF808000},
        {"fog off ignores the factor",
         [&](GlDeviceTest& t) {
             // Sets the fog colour but not the enable state, so a factor of 0 must have no effect.
             setStates(t, {{D3DRS_FOGCOLOR, 0x0000FF00}});
             t.constant(2, 0, 0, 0, 0);
             full(0.3f);
         },
         RED},
        {"texture factor as the first argument",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_TEXTUREFACTOR, 0xFF00FF00}});
             t.device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
             t.device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
             full(0.3f);
         },
         GREEN},
        {"select the second argument",
         [&](GlDeviceTest& t) {
             // The green texture is bound only to show that the second argument, the red diffuse
             // colour, wins over it.
             t.device->SetTexture(0, t.texture(1, 1, D3DFMT_A8R8G8B8, {GREEN}));
             t.device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
             t.device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
             full(0.3f);
         },
         RED},
        {"specular is added when enabled",
         [&](GlDeviceTest& t) {
             // The specular colour is added after the stages: half red plus half green gives 80 80
             // 00.
             setStates(t, {{D3DRS_SPECULARENABLE, TRUE}});
             t.constant(0, 0.5f, 0, 0, 1);
             t.constant(1, 0, 0.5f, 0, 0);
             full(0.3f);
         },
         0xFF808000},
        {"specular is not added when disabled",
         [&](GlDeviceTest& t) {
             // The same two colours as in the case before, without the enable state, so only the
             // red half remains.
             t.constant(0, 0.5f, 0, 0, 1);
             t.constant(1, 0, 0.5f, 0, 0);
             full(0.3f);
         },
         0xFF800000},
        {"a disabled first stage passes the diffuse colour",
         [&](GlDeviceTest& t) {
             t.device->SetTexture(0, t.texture(1, 1, D3DFMT_A8R8G8B8, {GREEN}));
             // Disabling stage 0 ends the chain before its texture is used, so the green must not
             // show.
             t.device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
             full(0.3f);
         },
         RED},
        {"modulate texture and diffuse",
         [&](GlDeviceTest& t) {
             t.device->SetTexture(0, t.texture(1, 1, D3DFMT_A8R8G8B8, {0xFF808080}));
             // 0x80 multiplied by 1, 0.5 and 1 gives 80 40 80.
             t.constant(0, 1, 0.5f, 1, 1);
             full(0.3f);
         },
         0xFF804080},
        {"stage 1 modulates its texture with the current colour",
         [&](GlDeviceTest& t) {
             // Stage 0 has no texture and passes the red diffuse colour on; stage 1 then
             // multiplies it by 0x80. Its operation has to be set because stages after the first
             // are disabled by default.
             t.device->SetTexture(1, t.texture(1, 1, D3DFMT_A8R8G8B8, {0xFF808080}));
             t.device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
             t.device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
             t.device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
             full(0.3f);
         },
         0xFF800000},
        {"an X8 texture's alpha reads as 1",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_ALPHABLENDENABLE, TRUE},
                           {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                           {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
             IDirect3DTexture8* tex = t.texture(1, 1, D3DFMT_X8R8G8B8, {0xFFFF0000});
             D3DLOCKED_RECT locked;
             // Clears the fourth byte, where A8R8G8B8 would keep alpha. If the sampler read it,
             // the quad would be transparent and leave the background.
             tex->LockRect(0, &locked, nullptr, 0);
             ((uint8_t*)locked.pBits)[3] = 0; // the unused byte carries nothing
             tex->UnlockRect(0);
             t.device->SetTexture(0, tex);
             t.constant(0, 1, 1, 1, 1);
             full(0.3f);
         },
         RED},
        {"an A8 texture's alpha 0 is transparent",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_ALPHABLENDENABLE, TRUE},
                           {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                           {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
             t.device->SetTexture(0, t.texture(1, 1, D3DFMT_A8R8G8B8, {0x00FF0000}));
             t.constant(0, 1, 1, 1, 1);
             full(0.3f);
         },
         BACKGROUND},
        {"a 5-6-5 texture keeps its channels",
         [&](GlDeviceTest& t) {
             // Green 0x84 becomes 33 in 6 bits, and 33 x 255 / 63 is about 134 = 0x86, hence the
             // changed value in the expected colour.
             t.device->SetTexture(0, t.texture(1, 1, D3DFMT_R5G6B5, {0xFFFF8400}));
             t.constant(0, 1, 1, 1, 1);
             full(0.3f);
         },
         0xFFFF8600},
        {"an X1R5G5B5 texture's alpha reads as 1",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_ALPHABLENDENABLE, TRUE},
                           {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                           {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
             IDirect3DTexture8* tex = t.texture(1, 1, D3DFMT_X1R5G5B5, {0xFF00FF00});
             D3DLOCKED_RECT locked;
             // The unused bit is the top one of the 16-bit texel, so on a little-endian machine it
             // sits in the second byte.
             tex->LockRect(0, &locked, nullptr, 0);
             ((uint8_t*)locked.pBits)[1] &= 0x7F; // the unused bit carries nothing
             tex->UnlockRect(0);
             t.device->SetTexture(0, tex);
             t.constant(0, 1, 1, 1, 1);
             full(0.3f);
         },
         GREEN},
        {"an A4R4G4B4 texture blends by its alpha",
         [&](GlDeviceTest& t) {
             setStates(t, {{D3DRS_ALPHABLENDENABLE, TRUE},
                           {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                           {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
             // Four bits hold 0x8, which widens to 0x88 = 136. Red gets 136 and the blue behind it
             // 255 - 136 = 119 = 0x77.
             t.device->SetTexture(0, t.texture(1, 1, D3DFMT_A4R4G4B4, {0x88FF0000}));
             t.constant(0, 1, 1, 1, 1);
             full(0.3f);
         },
         0xFF880077},
        {"wrapped coordinates repeat the texture",
         [&](GlDeviceTest& t) {
             t.device->SetTexture(0, t.texture(2, 1, D3DFMT_A8R8G8B8, {RED, GREEN}));
             t.constant(0, 1, 1, 1, 1);
             // Coordinates run to 2, so pixel 40 of 64 samples at 1.25. Wrapping takes that to
             // 0.25, the middle of the red texel.
             t.quad(-1, -1, 1, 1, 0.3f, false, 2.0f);
             t.draw();
         },
         RED, 40, 24},
        {"clamped coordinates stop at the edge",
         [&](GlDeviceTest& t) {
             t.device->SetTexture(0, t.texture(2, 1, D3DFMT_A8R8G8B8, {RED, GREEN}));
             // At the same probe 1.25 now stops at 1, which is the green texel.
             t.device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
             t.constant(0, 1, 1, 1, 1);
             t.quad(-1, -1, 1, 1, 0.3f, false, 2.0f);
             t.draw();
         },
         GREEN, 40, 24},
        {"no mip filtering samples the first level", [](GlDeviceTest& t) { mipScene(t, D3DTEXF_NONE); }, RED},
        {"linear mip filtering samples the small levels",
         [](GlDeviceTest& t) { mipScene(t, D3DTEXF_LINEAR); }, GREEN},
    };
    // The reset before each run also drops textures and bindings, so cases do not depend on their
    // order and a new one can go anywhere in the table.
    for (const StateCase& c : cases) {
        // Every case starts from the device's defaults.
        ASSERT_EQ(device->Reset(presentParams(W, H)), D3D_OK);
        run(c);
    }
}

// Draws the same quad twice through a pixel shader, first without and then with fog, to show where
// clamping and fog sit around the shader.
TEST_F(GlDeviceTest, PixelShaderPathClampsColoursAndAppliesFogAfterTheShader) {
    DWORD vs = passThroughShader();
    DWORD ps = pixelShader("void shaderMain() { oC0 = vec4(oD0.rgb * 0.5, 1.0); }");
    ASSERT_NE(ps, 0u);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
    device->SetVertexShader(vs);
    device->SetPixelShader(ps);
    constant(0, 2.0f, 0.5f, -1.0f, 1); // oD0 is clamped to 0..1 before the pixel shader
    constant(2, 1, 0, 0, 0);
    quad(-1, -1, 1, 1, 0.5f);
    draw();
    // Clamping turns (2, 0.5, -1) into (1, 0.5, 0), and halving that gives 80 40 00. Without the
    // clamp red would reach FF.
    EXPECT_TRUE(colourNear(pixel(32, 24), 0xFF804000, 1));
    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    device->SetRenderState(D3DRS_FOGCOLOR, 0x000000FF);
    // A quarter of the shader's result plus three quarters of blue fog: 128 / 4 = 0x20, 64 / 4 =
    // 0x10 and 255 x 0.75 = 0xBF.
    constant(2, 0.25f, 0, 0, 0);
    // Needs no new clear: the quad has the same depth as the one already stored, and less-or-equal
    // accepts it.
    draw();
    EXPECT_TRUE(colourNear(pixel(32, 24), 0xFF2010BF, 1));
    device->DeletePixelShader(ps);
}
