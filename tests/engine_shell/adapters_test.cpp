// Adapter, device and mode enumeration over fake adapters, the depth-stencil search and the
// engine's error boxes.
#include "engine/adapters.h"
#include "engine/engine.h"
#include "platform/base/msgbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Hand-built adapter descriptions go into the fake Direct3D 8 layer, the engine's enumeration or
// depth-stencil search runs over them, and the tests read back the engine's global adapter
// records, chosen mode and stencil flags. The fixture creates the global Direct3D object before
// each test and puts one standard adapter back afterwards. The descriptions must be installed
// before the enumeration starts. The error box test works without the fixture: it records message
// boxes in a sink and compares text, icon and the engine's running flag.
struct Size {
    UINT width, height;
};

// Every size the enumeration might keep or drop, each in a 16-bit and a 32-bit format, 640 x 480
// twice (two refresh rates).
D3D8AdapterDescription adapterWithModes(UINT desktopWidth, UINT desktopHeight) {
    D3D8AdapterDescription adapter;
    // The default fill comes first because the mode list it leaves behind is then overwritten from
    // index 0.
    d3d8DefaultAdapter(&adapter, desktopWidth, desktopHeight, D3DFMT_X8R8G8B8);
    // No expected list in the desktop size test contains 320 x 240, 1152 x 864 or 1280 x 1024,
    // even under a 1280 x 1024 desktop. They are here to prove that they are dropped.
    const Size sizes[] = {{320, 240},  {640, 480},  {800, 600},  {1024, 768},
                          {1152, 864}, {1280, 960}, {1280, 1024}};
    int count = 0;
    // Each format contributes seven sizes and one repeat, so the description ends up with 16
    // modes.
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
        for (const Size& size : sizes)
            adapter.modes[count++] = D3DDISPLAYMODE{size.width, size.height, 60, format};
        // This entry differs from the earlier 640 x 480 only in its refresh rate, so the
        // enumeration has to fold the two into one mode.
        adapter.modes[count++] = D3DDISPLAYMODE{640, 480, 85, format};
    }
    adapter.modeCount = count;
    return adapter;
}

// Replaces the depth formats of an adapter with exactly the given ones. The list must fit the
// array, as no bound is checked, and an empty list leaves an adapter that offers no depth format.
void depthFormatsSet(D3D8AdapterDescription* adapter, std::vector<D3DFORMAT> formats) {
    // Without the clearing, formats from the default fill would remain behind a shorter list and
    // be found by the search.
    memset(adapter->depthFormats, 0, sizeof adapter->depthFormats);
    for (size_t i = 0; i < formats.size(); i++)
        adapter->depthFormats[i] = formats[i];
}

class AdaptersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The depth settings are globals that the search reads, so each test starts from the same
        // request of 16 depth bits. The stencil minimum is not set here; the search test sets it
        // for each case.
        useDepthBuffer = 1;
        minDepthBits = 16;
        direct3d = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(direct3d, nullptr);
    }
    // Releases the object and reinstalls a plain adapter, because the adapter list is shared by
    // the whole process and would otherwise carry over into later tests.
    void TearDown() override {
        direct3d->Release();
        direct3d = nullptr;
        D3D8AdapterDescription standard;
        d3d8DefaultAdapter(&standard, 1024, 768, D3DFMT_X8R8G8B8);
        d3d8SetAdapters(&standard, 1);
    }
    // Installs the list and enumerates at once, so the global records describe exactly these
    // adapters. The result is 0 on success and an engine error code otherwise.
    HRESULT enumerate(std::vector<D3D8AdapterDescription> list) {
        d3d8SetAdapters(list.data(), (int)list.size());
        return adaptersEnumerate();
    }
};

TEST_F(AdaptersTest, DesktopSizeDecidesTheModesAndEachModeAppearsOnce) {
    struct Case {
        UINT width, height;
        std::vector<Size> expected; // per format, in this order
    } cases[] = {
        {640, 480, {{640, 480}}},
        {800, 600, {{640, 480}, {800, 600}}},
        {1024, 768, {{640, 480}, {800, 600}, {1024, 768}}},
        {1280, 1024, {{640, 480}, {800, 600}, {1024, 768}, {1280, 960}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ASSERT_EQ(enumerate({adapterWithModes(c.width, c.height)}), 0);
        // The enumeration runs once per case in the same process. A count of one also shows that
        // the records of the previous case were not added to.
        ASSERT_EQ(adapterCount, 1u);
        const DeviceInfo& info = adapters[0].devices[0];
        // With an 800 x 600 desktop two sizes survive in two formats, so 4 of the 16 modes offered
        // remain.
        ASSERT_EQ(info.modeCount, 2 * c.expected.size());
        // Format descending: R5G6B5 (23) before X8R8G8B8 (22); sizes ascending within a format.
        for (size_t i = 0; i < info.modeCount; i++) {
            const ModeInfo& mode = info.modes[i];
            // The size list repeats for the second format: with three sizes, index 4 gives 4 % 3 =
            // 1, which is 800 x 600 again.
            const Size& size = c.expected[i % c.expected.size()];
            EXPECT_EQ(mode.width, size.width) << i;
            EXPECT_EQ(mode.height, size.height) << i;
            EXPECT_EQ(mode.format, i < c.expected.size() ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8) << i;
            EXPECT_EQ(mode.depthStencilFormat, D3DFMT_D24S8) << i;
        }
        EXPECT_EQ(info.currentMode, 0u); // 640 x 480 in a 16-bit format
        EXPECT_EQ(info.canWindow, 1);
        EXPECT_EQ(info.windowed, 1);
        EXPECT_STREQ(info.description, "HAL");
        EXPECT_EQ(adapterIndex, 0u);
        EXPECT_EQ(stencilAvailable, 1);
    }
}

TEST_F(AdaptersTest, DefaultModeIsTheFirst16Bit640x480OrElseTheLast640x480) {
    // Only 32-bit modes: every 640 x 480 becomes the current mode in turn, so the last one stays.
    D3D8AdapterDescription adapter;
    d3d8DefaultAdapter(&adapter, 1024, 768, D3DFMT_X8R8G8B8);
    adapter.modes[0] = D3DDISPLAYMODE{800, 600, 60, D3DFMT_X8R8G8B8};
    adapter.modes[1] = D3DDISPLAYMODE{640, 480, 60, D3DFMT_X8R8G8B8};
    adapter.modeCount = 2;
    ASSERT_EQ(enumerate({adapter}), 0);
    const DeviceInfo& info = adapters[0].devices[0];
    ASSERT_EQ(info.modeCount, 2u);
    EXPECT_EQ(info.modes[info.currentMode].width, 640u);
    // The 640 x 480 mode was offered second but sorts ahead of 800 x 600, so it is found at index
    // 0.
    EXPECT_EQ(info.currentMode, 0u);

    // Two 16-bit formats: the walk stops at the first 640 x 480 (X1R5G5B5 sorts before R5G6B5).
    adapter.modes[0] = D3DDISPLAYMODE{640, 480, 60, D3DFMT_R5G6B5};
    // Offered after R5G6B5 but with the higher format number, 24 against 23, so the sort has to
    // move it to the front.
    adapter.modes[1] = D3DDISPLAYMODE{640, 480, 60, D3DFMT_X1R5G5B5};
    adapter.modes[2] = D3DDISPLAYMODE{640, 480, 60, D3DFMT_X8R8G8B8};
    adapter.modeCount = 3;
    ASSERT_EQ(enumerate({adapter}), 0);
    const DeviceInfo& both = adapters[0].devices[0];
    ASSERT_EQ(both.modeCount, 3u);
    EXPECT_EQ(both.modes[0].format, D3DFMT_X1R5G5B5);
    EXPECT_EQ(both.currentMode, 0u);
}

// Calls the search directly, without enumerating. The cases show that its order of preference is
// its own and not the adapter's: D24S8 wins although D24X4S4 is offered first, and D24X8 wins over
// an earlier D32.
TEST_F(AdaptersTest, DepthStencilSearchFollowsTheMinimums) {
    struct Case {
        std::vector<D3DFORMAT> offered;
        // Stencil bits the format must have at least. With 4, both D24X4S4 and D24S8 qualify but
        // D15S1 does not; with 0, plain D16 is enough.
        int32_t minStencil;
        D3DFORMAT expected;
    } cases[] = {
        {{D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D32}, 4, D3DFMT_D24S8},
        {{D3DFMT_D16, D3DFMT_D24X4S4}, 4, D3DFMT_D24X4S4},
        {{D3DFMT_D24X4S4, D3DFMT_D24S8}, 4, D3DFMT_D24S8},
        {{D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24X8, D3DFMT_D32}, 4, D3DFMT_UNKNOWN},
        {{D3DFMT_D16, D3DFMT_D24S8}, 0, D3DFMT_D16},
        {{D3DFMT_D32, D3DFMT_D24X8}, 0, D3DFMT_D24X8},
        // 15 depth bits never meet the 16 asked for.
        {{D3DFMT_D32, D3DFMT_D15S1}, 0, D3DFMT_D32},
        {{D3DFMT_D15S1}, 1, D3DFMT_UNKNOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stencil " << c.minStencil << " first " << c.offered[0]);
        D3D8AdapterDescription adapter;
        d3d8DefaultAdapter(&adapter, 1024, 768, D3DFMT_X8R8G8B8);
        depthFormatsSet(&adapter, c.offered);
        d3d8SetAdapters(&adapter, 1);
        // No enumeration runs here to set this global, so each case has to set it or it would
        // search with the minimum of the case before.
        minStencilBits = c.minStencil;
        EXPECT_EQ(depthStencilFind(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8), c.expected);
    }
}

// Neither D16 nor D32 has stencil bits, so the first pass finds no mode. The second pass asks for
// none, succeeds with D16 and leaves the minimum at 0 for whoever reads it later.
TEST_F(AdaptersTest, WithoutAStencilFormatTheSecondPassDropsTheStencil) {
    D3D8AdapterDescription adapter = adapterWithModes(1024, 768);
    depthFormatsSet(&adapter, {D3DFMT_D16, D3DFMT_D32});
    ASSERT_EQ(enumerate({adapter}), 0);
    EXPECT_EQ(stencilAvailable, 0);
    EXPECT_EQ(minStencilBits, 0);
    EXPECT_EQ(adapters[0].devices[0].modes[0].depthStencilFormat, D3DFMT_D16);
}

TEST_F(AdaptersTest, FailuresAndSkippedAdapters) {
    // No adapter at all; an adapter without any depth format has no mode.
    EXPECT_EQ((uint32_t)enumerate({}), 0x82000003u);
    D3D8AdapterDescription noDepth = adapterWithModes(1024, 768);
    depthFormatsSet(&noDepth, {});
    EXPECT_EQ((uint32_t)enumerate({noDepth}), 0x82000003u);

    // Devices exist but none renders in a window.
    D3D8AdapterDescription noWindow = adapterWithModes(1024, 768);
    // Clears just the windowed rendering bit, so the modes stay usable and the error differs from
    // the one for finding no adapter.
    noWindow.caps.Caps2 &= ~(DWORD)D3DCAPS2_CANRENDERWINDOWED;
    EXPECT_EQ((uint32_t)enumerate({noWindow}), 0x82000004u);
    // The adapter still has its record although the enumeration reports failure.
    EXPECT_EQ(adapterCount, 1u);

    // An unusable first adapter leaves its record to the next one.
    D3D8AdapterDescription usable = adapterWithModes(800, 600);
    // The name tells which of the two adapters ended up in record 0.
    strcpy(usable.description, "second card");
    ASSERT_EQ(enumerate({noDepth, usable}), 0);
    EXPECT_EQ(adapterCount, 1u);
    EXPECT_STREQ(adapters[0].identifier.Description, "second card");
    EXPECT_EQ(adapterIndex, 0u);

    // The first windowable adapter is chosen.
    ASSERT_EQ(enumerate({noWindow, usable}), 0);
    // Unlike the adapter without depth formats, one that cannot render in a window keeps its
    // record, so the usable one sits at index 1.
    EXPECT_EQ(adapterCount, 2u);
    EXPECT_EQ(adapterIndex, 1u);
    EXPECT_EQ(windowed, 1);
}

TEST(ErrorShowTest, TextsKindsAndIcons) {
    struct Case {
        uint32_t code;
        // In these cases kind 1 adds the termination notice, shows the error icon and stops the
        // engine. Kind 2 adds the switch to the reference rasterizer, and kinds 0 and 3 show the
        // message alone; these three warn and let the engine run on.
        int kind;
        const char* begins;
        const char* ends;
        UINT icon;
        int32_t runningAfter;
    } cases[] = {
        {0x82000003u, 1, "Could not find any compatible Direct3D video card.\n\n",
         "driver for your video card.\n\nThis software will now terminate.", MB_ICONERROR, 0},
        {0x82000004u, 1, "This software cannot run in a desktop\nwindow",
         "anywhere and select Properties.\n\nThis software will now terminate.", MB_ICONERROR, 0},
        {0x8200000Au, 1, "A D3D object has a non-zero reference count.\n",
         "properly cleaned up.\n\nThis software will now terminate.", MB_ICONERROR, 0},
        {0x8007000Eu, 2, "Not enough memory.\n\nSwitching to the reference rasterizer,\n",
         "Direct3D feature set, but runs very slowly.", MB_ICONWARNING, 1},
        {0x8876017Cu, 3, "Not enough video memory.", "Not enough video memory.", MB_ICONWARNING, 1},
        {0x82000008u, 0, "Your video card cannot render into a window with\n", "initiaization panel.",
         MB_ICONWARNING, 1},
        {0x80004005u, 1, "Application error.\n\nPlease make sure",
         "anywhere and select Properties.\n\nThis software will now terminate.", MB_ICONERROR, 0},
    };
    messageBoxSinkEnable(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " kind " << c.kind);
        // Emptied for each case, so that one record means one box from this call.
        messageBoxSinkClear();
        // A kind 1 case leaves the flag at 0, so it must be raised again before the next case can
        // show that it stays up.
        engineRunning = 1;
        EXPECT_EQ((uint32_t)errorShow((HRESULT)c.code, c.kind), c.code);
        ASSERT_EQ(messageBoxSinkRecords().size(), 1u);
        const MessageBoxRecord& box = messageBoxSinkRecords()[0];
        EXPECT_EQ(box.caption, "Lumoxa game");
        // A reverse search limited to position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(box.text.rfind(c.begins, 0), 0u) << box.text;
        // The subtraction below is unsigned: a text shorter than the expected ending would wrap
        // around and make substr throw.
        ASSERT_GE(box.text.size(), strlen(c.ends));
        EXPECT_EQ(box.text.substr(box.text.size() - strlen(c.ends)), c.ends) << box.text;
        EXPECT_LT(box.text.size(), 512u);
        EXPECT_EQ(box.type & (MB_ICONERROR | MB_ICONWARNING), c.icon);
        EXPECT_EQ(engineRunning, c.runningAfter);
    }
    messageBoxSinkEnable(false);
}

} // namespace
