#include "platform/base/constants.h"
#include "platform/base/hostpath.h"
#include "platform/base/msgbox.h"
#include "platform/base/tick.h"
#include "tests/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class HostPath : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root / "Tenvale_res" / "AlleysMap");
        fs::create_directories(root / "system");
        std::ofstream(root / "Tenvale_res" / "AlleysMap" / "Lane1.JPG") << "x";
        std::ofstream(root / "system" / "settings.ini") << "x";
        // This name differs from the one above only in case, so the two are separate files only on
        // a case-sensitive filesystem.
        std::ofstream(root / "system" / "Settings.INI") << "x";
    }
    // Declared before root, which is initialised from it; members are initialised in the order of
    // their declaration.
    TemporaryCurrentFolder scratch{"hostpath"};
    fs::path root = scratch.path;
};
} // namespace

TEST_F(HostPath, MapsProgramPathsToTheFilesystem) {
    std::string base = hostCurrentFolder();
    std::string lowerBase = base;
    // Lower-casing the whole base shows that the folders above the test's own are matched without
    // regard to case too. The cast keeps negative char values out of tolower.
    for (char& c : lowerBase)
        c = (char)tolower((unsigned char)c);
    // A relative program path gives a relative result and a full one an absolute result.
    struct Case {
        std::string programPath;
        fs::path expected;
    } cases[] = {
        {"tenvale_res\\alleysmap\\lane1.jpg", "Tenvale_res/AlleysMap/Lane1.JPG"},
        {lowerBase + "\\tenvale_res\\alleysmap\\lane1.jpg", root / "Tenvale_res/AlleysMap/Lane1.JPG"},
        // An exact match wins over a case-insensitive one.
        {"system\\settings.ini", "system/settings.ini"},
        {"SYSTEM\\Settings.INI", "system/Settings.INI"},
        // Missing components stay as written, so new files can be created.
        {"system\\new.bin", "system/new.bin"},
        {"tenvale_res\\GameSaves\\x.txt", "Tenvale_res/GameSaves/x.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fs::path(hostPath(c.programPath.c_str())), c.expected) << c.programPath;
    EXPECT_EQ(hostPath(nullptr), "");
    EXPECT_EQ(hostOpen("", "rb"), nullptr);
    FILE* f = hostOpen("TENVALE_RES\\ALLEYSMAP\\LANE1.jpg", "rb");
    ASSERT_NE(f, nullptr);
    fclose(f);
}

TEST_F(HostPath, CurrentFolderUsesTheProgramForm) {
    std::string folder = hostCurrentFolder();
    // Both substr and back below rely on the string having characters.
    ASSERT_GE(folder.size(), 3u);
    EXPECT_EQ(folder.substr(0, 3), "c:\\");
    EXPECT_EQ(folder.find('/'), std::string::npos);
    EXPECT_NE(folder.back(), '\\');
}

namespace {
uint32_t ticks = 42;
uint32_t fakeTicks() { return ticks; }
int realHandlerCalls = 0;
// Answers with cancel, which the recording sink does not give to a plain OK box, so the answer
// tells who handled the call.
int realHandler(HWND, const char*, const char*, UINT) {
    realHandlerCalls++;
    return IDCANCEL;
}
} // namespace

TEST(Tick, InjectableSource) {
    uint32_t before = GetTickCount();
    tickSourceSet(fakeTicks);
    EXPECT_EQ(GetTickCount(), 42u);
    // Close to the top of the 32-bit range, to show that large values pass through unchanged.
    ticks = 0xFFFFFFF0u;
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    tickSourceSet(nullptr);
    EXPECT_GE(GetTickCount(), before);
}

TEST(MessageBoxSink, RecordsAndAnswersWithoutBlocking) {
    messageBoxSetHandler(realHandler);
    messageBoxSinkEnable(true);
    messageBoxSinkClear();
    struct Case {
        UINT type;
        int expected;
    } cases[] = {{MB_OK | MB_ICONERROR, IDOK},
                 {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
                 {MB_YESNO, IDYES},
                 {MB_YESNOCANCEL | MB_ICONEXCLAMATION, IDYES}};
    for (const Case& c : cases)
        EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", c.type), c.expected);
    // Scripted answers are used up in order, one per call, in place of the default answers tested
    // above.
    messageBoxSinkScript({IDCANCEL, IDNO});
    EXPECT_EQ(MessageBoxA(nullptr, "Close?", "Vorlith", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "Save?", "Vorlith", MB_YESNO), IDNO);
    const auto& records = messageBoxSinkRecords();
    // Four default calls and two scripted ones: setting a script leaves the earlier records in
    // place, so the first scripted call is record 4.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[4].text, "Close?");
    EXPECT_EQ(records[4].caption, "Vorlith");
    EXPECT_EQ(records[0].type & MB_ICONMASK, MB_ICONERROR);
    EXPECT_EQ(realHandlerCalls, 0);

    messageBoxSinkEnable(false);
    // With the sink off, the call reaches the installed handler.
    EXPECT_EQ(MessageBoxA(nullptr, "real", "x", MB_OK), IDCANCEL);
    EXPECT_EQ(realHandlerCalls, 1);
    messageBoxSetHandler(nullptr);
}

TEST(WinTypes, PackingMacros) {
    EXPECT_EQ(LOWORD(0x12345678), 0x5678);
    EXPECT_EQ(HIWORD(0x12345678), 0x1234);
    // Minus five is packed as 0xFFFB and must come back with its sign, without disturbing the 7 in
    // the upper half.
    EXPECT_EQ(GET_X_LPARAM(MAKELPARAM(-5, 7)), -5);
    EXPECT_EQ(GET_Y_LPARAM(MAKELPARAM(-5, 7)), 7);
    // Red lies in the lowest byte: 1 + 2 * 256 + 3 * 65536 is 0x030201.
    EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
    EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}
