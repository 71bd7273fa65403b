// The Direct3D object over described adapters: modes, checks and capabilities (no GL needed).
#include <gtest/gtest.h>
#include <cstring>
#include <set>
#include <tuple>
#include "platform/d3d8/d3d8.h"

namespace {

// Each test calls use() before anything else, because d3d stays null until then and modes() calls
// through it without a check.
class Enumeration : public ::testing::Test {
  public:
    // gtest runs this even after a failed ASSERT, so one test's adapters do not reach the next.
    // The count -1 keeps this call distinct from an empty list, which use() passes as count 0.
    // Release must give 0, so a test that keeps an extra reference to the object fails here.
    void TearDown() override {
        d3d8SetAdapters(nullptr, -1);
        if (d3d) {
            EXPECT_EQ(d3d->Release(), 0u);
        }
    }
    // Installs the descriptions before creating the object that reports them. Call it once per
    // test: a second call would overwrite d3d without releasing the first object.
    void use(const std::vector<D3D8AdapterDescription>& adapters) {
        d3d8SetAdapters(adapters.data(), (int)adapters.size());
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
    }
    // Leaves out the refresh rate and collapses repeats, so two modes that differ only in rate
    // become one entry. A test that cares about repeats must compare GetAdapterModeCount as well.
    std::set<std::tuple<UINT, UINT, D3DFORMAT>> modes(UINT adapter) {
        std::set<std::tuple<UINT, UINT, D3DFORMAT>> out;
        for (UINT i = 0; i < d3d->GetAdapterModeCount(adapter); i++) {
            D3DDISPLAYMODE m;
            EXPECT_EQ(d3d->EnumAdapterModes(adapter, i, &m), D3D_OK);
            out.insert({m.Width, m.Height, m.Format});
        }
        return out;
    }
    IDirect3D8* d3d = nullptr;
};

// Starts from the defaults for a desktop mode, so a test changes just the fields it is about
// before passing the result to use().
D3D8AdapterDescription adapter(UINT w, UINT h, D3DFORMAT format) {
    D3D8AdapterDescription a;
    d3d8DefaultAdapter(&a, w, h, format);
    return a;
}

} // namespace

TEST_F(Enumeration, StandardModesThatFitTheDesktopPlusItsOwn) {
    // The first desktop is itself a standard size, while 1366 x 768 is not, so the two adapters
    // show the list without and with an extra entry.
    use({adapter(1024, 768, D3DFMT_X8R8G8B8), adapter(1366, 768, D3DFMT_R5G6B5)});
    ASSERT_EQ(d3d->GetAdapterCount(), 2u);
    std::set<std::tuple<UINT, UINT, D3DFORMAT>> expected;
    // Three sizes in two formats give six modes, and all of them fit both desktops.
    for (D3DFORMAT f : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
        expected.insert({640, 480, f});
        expected.insert({800, 600, f});
        expected.insert({1024, 768, f});
    }
    EXPECT_EQ(modes(0), expected);
    EXPECT_EQ(d3d->GetAdapterModeCount(0), 6u); // the desktop mode is not listed twice
    // The odd desktop size joins in its own format only, so adapter 1 has seven modes and no 1366
    // x 768 in X8R8G8B8.
    expected.insert({1366, 768, D3DFMT_R5G6B5});
    EXPECT_EQ(modes(1), expected);
    D3DDISPLAYMODE desktop;
    ASSERT_EQ(d3d->GetAdapterDisplayMode(1, &desktop), D3D_OK);
    EXPECT_EQ(desktop.Width, 1366u);
    EXPECT_EQ(desktop.Format, (D3DFORMAT)D3DFMT_R5G6B5);
    // Adapter 0 has modes 0 to 5, so index 6 is the first one past the end.
    EXPECT_EQ(d3d->EnumAdapterModes(0, 6, &desktop), D3DERR_INVALIDCALL);
    EXPECT_EQ(d3d->GetAdapterModeCount(2), 0u);
}

TEST_F(Enumeration, DescribedModesAndIdentifiersComeThrough) {
    D3D8AdapterDescription a = adapter(800, 600, D3DFMT_X8R8G8B8);
    strcpy(a.description, "Test adapter");
    // Described modes replace the derived list: an 800 x 600 desktop would otherwise give two
    // sizes in two formats, four modes in all.
    a.modeCount = 3;
    a.modes[0] = {640, 480, 60, D3DFMT_X8R8G8B8};
    a.modes[1] = {640, 480, 75, D3DFMT_X8R8G8B8};
    a.modes[2] = {800, 600, 60, D3DFMT_X8R8G8B8};
    use({a});
    EXPECT_EQ(d3d->GetAdapterModeCount(0), 3u); // repeats by refresh rate are the caller's to drop
    D3DDISPLAYMODE m;
    // Modes keep the order of the description, so index 1 is the 75 Hz entry.
    d3d->EnumAdapterModes(0, 1, &m);
    EXPECT_EQ(m.RefreshRate, 75u);
    D3DADAPTER_IDENTIFIER8 id;
    ASSERT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    EXPECT_STREQ(id.Description, "Test adapter");
    EXPECT_EQ(d3d->GetAdapterIdentifier(1, 0, &id), D3DERR_INVALIDCALL);
}

TEST_F(Enumeration, DeviceFormatDepthAndMultisampleChecks) {
    D3D8AdapterDescription plain = adapter(1024, 768, D3DFMT_X8R8G8B8);
    D3D8AdapterDescription limited = adapter(1024, 768, D3DFMT_R5G6B5);
    // Clearing the whole array first leaves D16 as the only depth format. The cleared multisample
    // list leaves nothing but D3DMULTISAMPLE_NONE, which must still be accepted.
    memset(limited.depthFormats, 0, sizeof(limited.depthFormats));
    limited.depthFormats[0] = D3DFMT_D16;
    memset(limited.multiSampleTypes, 0, sizeof(limited.multiSampleTypes));
    use({plain, limited});
    // The result is computed while the table is built, so use() has to come before the table, and
    // the name tells which row failed.
    struct Check {
        const char* name;
        HRESULT result, expected;
    };
    // Adapter 0 is the plain one and adapter 1 the limited one. Several rows come in pairs that
    // differ in one argument: R5G6B5 passes full screen on adapter 0 but fails windowed, because
    // that adapter's desktop is X8R8G8B8.
    const Check checks[] = {
        {"32-bit full screen",
         d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, FALSE), D3D_OK},
        {"16-bit full screen", d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, FALSE),
         D3D_OK},
        {"windowed in the desktop format",
         d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, TRUE), D3D_OK},
        {"windowed in another format",
         d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, TRUE), D3DERR_NOTAVAILABLE},
        {"an alpha display format",
         d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8, FALSE),
         D3DERR_NOTAVAILABLE},
        {"the reference device",
         d3d->CheckDeviceType(0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, FALSE),
         D3DERR_INVALIDCALL},
        {"D24S8 as depth surface",
         d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                D3DFMT_D24S8),
         D3D_OK},
        {"D24X4S4 is not offered",
         d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                D3DFMT_D24X4S4),
         D3DERR_NOTAVAILABLE},
        {"no depth textures",
         d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_TEXTURE,
                                D3DFMT_D16),
         D3DERR_NOTAVAILABLE},
        {"a described depth list",
         d3d->CheckDeviceFormat(1, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                D3DFMT_D24S8),
         D3DERR_NOTAVAILABLE},
        {"a depth match",
         d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_D24S8),
         D3D_OK},
        {"no depth match",
         d3d->CheckDepthStencilMatch(1, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, D3DFMT_D24S8),
         D3DERR_NOTAVAILABLE},
        {"texture format",
         d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4),
         D3D_OK},
        {"no compressed textures",
         d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT1),
         D3DERR_NOTAVAILABLE},
        {"no multisampling always works",
         d3d->CheckDeviceMultiSampleType(1, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, TRUE, D3DMULTISAMPLE_NONE),
         D3D_OK},
        {"two samples",
         d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, FALSE, D3DMULTISAMPLE_2_SAMPLES),
         D3D_OK},
        {"three samples are not offered",
         d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, FALSE, D3DMULTISAMPLE_3_SAMPLES),
         D3DERR_NOTAVAILABLE},
        {"an adapter without multisampling",
         d3d->CheckDeviceMultiSampleType(1, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, FALSE, D3DMULTISAMPLE_2_SAMPLES),
         D3DERR_NOTAVAILABLE},
    };
    for (const Check& c : checks) {
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
        EXPECT_EQ(c.result, c.expected) << c.name;
    }
}

TEST_F(Enumeration, CapabilitiesCanBeOverridden) {
    D3D8AdapterDescription noPixelShaders = adapter(1024, 768, D3DFMT_X8R8G8B8);
    noPixelShaders.caps.PixelShaderVersion = 0;
    // Clears this one bit and keeps the other Caps2 bits from the defaults.
    noPixelShaders.caps.Caps2 &= ~(DWORD)D3DCAPS2_CANRENDERWINDOWED;
    use({adapter(1024, 768, D3DFMT_X8R8G8B8), noPixelShaders});
    D3DCAPS8 caps;
    ASSERT_EQ(d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_EQ(caps.VertexShaderVersion, (DWORD)D3DVS_VERSION(1, 1));
    EXPECT_EQ(caps.PixelShaderVersion, (DWORD)D3DPS_VERSION(1, 1));
    EXPECT_NE(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT, 0u);
    EXPECT_NE(caps.DevCaps & D3DDEVCAPS_PUREDEVICE, 0u);
    EXPECT_NE(caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED, 0u);
    // The first two bits are restrictions and the third is an ability, so 0 means that textures
    // need be neither square nor a power of two, and that there are no cube maps.
    EXPECT_EQ(
        caps.TextureCaps & (D3DPTEXTURECAPS_SQUAREONLY | D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_CUBEMAP), 0u);
    EXPECT_GE(caps.MaxVertexShaderConst, 96u);
    // This overwrites caps, so the checks on adapter 0 must stay above it.
    ASSERT_EQ(d3d->GetDeviceCaps(1, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_EQ(caps.PixelShaderVersion, 0u);
    EXPECT_EQ(caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED, 0u);
    EXPECT_EQ(caps.AdapterOrdinal, 1u);
}

TEST_F(Enumeration, NoAdapters) {
    // An empty list means a machine with no adapters, not a return to the default ones.
    use({});
    EXPECT_EQ(d3d->GetAdapterCount(), 0u);
    D3DDISPLAYMODE m;
    EXPECT_EQ(d3d->GetAdapterDisplayMode(0, &m), D3DERR_INVALIDCALL);
}
