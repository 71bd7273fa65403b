/*
 * Runs the settings readers and writers on real files in a temporary folder, and calls the adapter
 * and mode helpers directly. Settings travel through engine globals: a test sets them, calls a
 * read or write, then compares the globals or the bytes on disk. The globals outlive each test, so
 * the table cases set them again before each read. The fixture makes the System folder and fixes
 * the screen at 1024 x 768, on which the rectangle results depend.
 */
#include "core/files.h"
#include "engine/settings.h"
#include "tests/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An inode number tells a replaced file from a rewritten one: renaming another file over the path
// changes it, truncating and writing in place does not. The struct starts zeroed, so a path that
// does not exist gives 0.
ino_t inodeOf(const fs::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ino;
}

void screen1024(int* width, int* height) {
    *width = 1024;
    *height = 768;
}

class Settings : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder / "System");
        baseFolderInit();
        settingsSetScreenSizeSource(screen1024);
    }
    // The size source is global state, so it is unset here and does not carry over into later
    // tests.
    void TearDown() override { settingsSetScreenSizeSource(nullptr); }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream out(folder / name, std::ios::binary);
        out << bytes;
    }
    // Binary mode keeps each CR LF as it is on disk. A missing file reads as an empty string.
    std::string read(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    TemporaryCurrentFolder scratch{"engine_settings"};
    // Initialised from scratch, and members are built in declaration order, so scratch has to stay
    // above it.
    fs::path folder = scratch.path;
};

// Edges are first brought onto the screen: with 1024 x 768, a right edge of 5000 becomes 1023 and
// a bottom of 768 becomes 767. If left is then not below right, or top not below bottom, the whole
// rectangle falls back to 0, 0, 639, 504. In "minus zero is zero" the right edge 0 lies left of
// 12, so the default comes back. Without CR LF the whole text counts as the ignored first line.
TEST_F(Settings, IniRectangleIsClampedToTheScreen) {
    struct Case {
        const char* name;
        const char* contents; // null: no file
        RECT expected;
    } cases[] = {
        {"missing file", nullptr, {0, 0, 639, 504}},
        {"plain", "v1\r\n10\r\n20\r\n300\r\n400\r\n", {10, 20, 300, 400}},
        {"first line ignored", "v9 whatever\r\n1\r\n2\r\n3\r\n4\r\n", {1, 2, 3, 4}},
        {"off the left and top", "v1\r\n-50\r\n-7\r\n300\r\n400\r\n", {0, 0, 300, 400}},
        {"larger than the screen", "v1\r\n5\r\n6\r\n5000\r\n768\r\n", {5, 6, 1023, 767}},
        {"inverted", "v1\r\n300\r\n20\r\n10\r\n400\r\n", {0, 0, 639, 504}},
        {"empty", "v1\r\n10\r\n20\r\n300\r\n20\r\n", {0, 0, 639, 504}},
        {"off the screen entirely", "v1\r\n2000\r\n0\r\n3000\r\n100\r\n", {0, 0, 639, 504}},
        {"minus zero is zero", "v1\r\n  +12px\r\n\t7\r\n-0\r\n400\r\n", {0, 0, 639, 504}},
        {"blanks and signs", "v1\r\n  +12px\r\n\t7\r\n 900 \r\n400 x\r\n", {12, 7, 900, 400}},
        {"no digits give 0", "v1\r\nleft\r\n8\r\n100\r\n200\r\n", {0, 8, 100, 200}},
        {"short file", "v1\r\n10\r\n20\r\n", {0, 0, 639, 504}},
        {"LF only is one line", "v1\n10\n20\n300\n400\n", {0, 0, 639, 504}},
        {"huge numbers stop at the ends", "v1\r\n99999999999\r\n0\r\n99999999999\r\n5\r\n", {0, 0, 639, 504}},
        {"empty file", "", {0, 0, 639, 504}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's file, so that null contents really mean a missing one.
        fs::remove(folder / "System" / "settings.ini");
        if (c.contents)
            write("System/settings.ini", c.contents);
        // No case expects this rectangle, so a read that leaves dialogRect untouched fails.
        dialogRect = {1, 1, 1, 1};
        settingsIniRead();
        EXPECT_EQ(dialogRect.left, c.expected.left);
        EXPECT_EQ(dialogRect.top, c.expected.top);
        EXPECT_EQ(dialogRect.right, c.expected.right);
        EXPECT_EQ(dialogRect.bottom, c.expected.bottom);
    }
}

// The writer stores the rectangle as it stands, here with a top of -3; the clamp belongs to the
// reader, which brings the same file back with a top of 0.
TEST_F(Settings, IniIsWrittenWithCrLfAndReadBack) {
    dialogRect = {12, -3, 800, 600};
    settingsIniWrite();
    EXPECT_EQ(read("System/settings.ini"), "v1\r\n12\r\n-3\r\n800\r\n600\r\n");
    settingsIniRead();
    EXPECT_EQ(dialogRect.left, 12);
    EXPECT_EQ(dialogRect.top, 0);
    EXPECT_EQ(dialogRect.right, 800);
    // No system folder: nothing is written and nothing fails.
    fs::remove_all(folder / "System");
    settingsIniWrite();
    EXPECT_FALSE(fs::exists(folder / "System"));
}

// Lays the values out as little-endian 32-bit integers: 4915200 is 0x004B0000 and gives 00 00 4B
// 00. Going through uint32_t makes a negative value shift as its two's complement bits.
std::string binImage(const std::vector<int32_t>& values) {
    std::string bytes;
    for (int32_t v : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back((char)((uint32_t)v >> shift));
    return bytes;
}

// The file order is that of the got vector below. A value counts only when all four of its bytes
// are there: 10 bytes hold two values and half of the third, which keeps its old 7. Performance
// indices go to the nearest end of their list, so 9 of 5 becomes 4 and -8 becomes 0, and bytes
// after the seventh value are ignored.
TEST_F(Settings, BinFileReadsSevenValuesWithTheirClamps) {
    struct Case {
        const char* name;
        std::string contents; // "-" for no file
        int32_t visualCount, audioCount;
        std::vector<int32_t> expected;
    } cases[] = {
        {"missing file", "-", 8, 8, {7, 7, 7, 7, 1, 7, 7}},
        {"all seven", binImage({1, 2, 25165824, 2, 0, 3, 1}), 5, 2, {1, 2, 25165824, 2, 0, 3, 1}},
        {"short file keeps the rest", binImage({0, 0, 4915200}).substr(0, 10), 8, 8, {0, 0, 7, 7, 1, 7, 7}},
        {"indices above their lists",
         binImage({0, 0, 4915200, 0, 1, 9, 5}),
         5,
         2,
         {0, 0, 4915200, 0, 1, 4, 1}},
        {"one audio entry without a device", binImage({0, 0, 0, 0, 1, 0, 1}), 5, 1, {0, 0, 0, 0, 1, 0, 0}},
        {"negative indices", binImage({0, 0, 4915200, 0, 1, -1, -8}), 5, 2, {0, 0, 4915200, 0, 1, 0, 0}},
        {"any full-screen value but 0 is on", binImage({0, 0, 0, 0, 5, 0, 0}), 5, 2, {0, 0, 0, 0, 1, 0, 0}},
        {"longer file", binImage({3, 0, 1, 2, 0, 1, 0, 99}), 5, 2, {3, 0, 1, 2, 0, 1, 0}},
        {"empty file", "", 8, 8, {7, 7, 7, 7, 1, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(folder / "System" / "settings.bin");
        if (c.contents != "-")
            write("System/settings.bin", c.contents);
        // 7 marks a value the file did not supply. The cases that expect it back use lists of 8,
        // where 7 is a valid index and no clamp can change it.
        optionAdapter = optionDevice = modeKey = optionAntialias = 7;
        optionFullScreen = 1;
        visualPerformance = audioPerformance = 7;
        visualPerformanceCount = c.visualCount;
        audioPerformanceCount = c.audioCount;
        settingsBinRead();
        std::vector<int32_t> got = {optionAdapter,    optionDevice,      modeKey,         optionAntialias,
                                    optionFullScreen, visualPerformance, audioPerformance};
        EXPECT_EQ(got, c.expected);
    }
}

// Seven values of four bytes each. The audio index of -2 reaches the file unchanged, so clamping
// is left to the read.
TEST_F(Settings, BinFileIsWrittenAsTwentyEightBytes) {
    optionAdapter = 1;
    optionDevice = 0;
    modeKey = 4915200;
    optionAntialias = 2;
    optionFullScreen = 0;
    visualPerformance = 4;
    audioPerformance = -2;
    settingsBinWrite();
    EXPECT_EQ(read("System/settings.bin"), binImage({1, 0, 4915200, 2, 0, 4, -2}));
    // The mode key is the third value, at offset 8. The explicit length is needed because the
    // literal begins with a zero byte, which would otherwise end the string at once.
    EXPECT_EQ(read("System/settings.bin").substr(8, 4), std::string("\x00\x00\x4B\x00", 4));
}

// Both files are replaced through a temporary one, never truncated in place, and a temporary an
// earlier killed process left behind goes with the next save.
TEST_F(Settings, FilesAreReplacedNotRewrittenInPlace) {
    write("System/settings.bin", std::string(28, 'x'));
    write("System/settings.ini", "v1\r\n1\r\n2\r\n3\r\n4\r\n");
    write("System/settings.bin.999999.part", "left by a killed save");
    // Taken before the saves, while the first files still exist, for the comparison below.
    ino_t binBefore = inodeOf(folder / "System" / "settings.bin");
    ino_t iniBefore = inodeOf(folder / "System" / "settings.ini");
    settingsBinWrite();
    settingsIniWrite();
    EXPECT_NE(inodeOf(folder / "System" / "settings.bin"), binBefore);
    EXPECT_NE(inodeOf(folder / "System" / "settings.ini"), iniBefore);
    EXPECT_EQ(read("System/settings.bin").size(), 28u);
    // Just settings.bin and settings.ini remain: the stale .part file is gone and the saves left
    // no temporary of their own.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "System"), {}), 2);
}

// An adapter outside the list goes back to the first one, not to the nearest: 2 of 2 gives 0,
// unlike the performance indices, which stop at the last entry.
TEST(SettingsOptions, AdapterClampAndModeKeys) {
    struct AdapterCase {
        int32_t stored, count, expected;
    } adapters[] = {{0, 1, 0}, {1, 2, 1}, {2, 2, 0}, {5, 1, 0}, {-1, 3, 0}};
    for (const AdapterCase& c : adapters) {
        optionAdapter = c.stored;
        settingsOptionAdapterClamp(c.count);
        EXPECT_EQ(optionAdapter, c.expected) << c.stored << " of " << c.count;
    }
    // The keys are width x height x bits per pixel: 640 x 480 x 16 is 4915200 and 1024 x 768 x 32
    // is 25165824. R8G8B8 counts as 32 bits, so 1280 x 960 gives 39321600.
    const int32_t R5G6B5 = 23, X1R5G5B5 = 24, R8G8B8 = 20, A8R8G8B8 = 21, X8R8G8B8 = 22;
    EXPECT_EQ(settingsModeKey(640, 480, R5G6B5), MODE_KEY_DEFAULT);
    EXPECT_EQ(settingsModeKey(640, 480, X1R5G5B5), 4915200);
    EXPECT_EQ(settingsModeKey(1024, 768, X8R8G8B8), 25165824);
    EXPECT_EQ(settingsModeKey(800, 600, A8R8G8B8), 15360000);
    EXPECT_EQ(settingsModeKey(1280, 960, R8G8B8), 39321600);
}

// A key that is not in the list sets modeIndex to the entry count, here 6, which stands for no
// selection. Turning such an index back into a key leaves modeKey alone, so a stored mode the
// device lacks is not lost.
TEST(SettingsOptions, ModeListLookUp) {
    const int32_t modes[] = {4915200, 7680000, 9830400, 12582912, 25165824, 25165824};
    struct Case {
        int32_t key, index, keyAfter;
    } cases[] = {
        {4915200, 0, 4915200},   // the default 640 x 480 x 16
        {25165824, 4, 25165824}, // 1024 x 768 x 32: the first such entry
        {39321600, 6, 39321600}, // no match: no selection, the key stays
        {0, 6, 0},
    };
    for (const Case& c : cases) {
        modeKey = c.key;
        settingsModeIndexFind(modes, 6);
        EXPECT_EQ(modeIndex, c.index) << c.key;
        settingsModeKeyFromIndex(modes, 6);
        EXPECT_EQ(modeKey, c.keyAfter) << c.key;
    }
    modeIndex = 2;
    settingsModeKeyFromIndex(modes, 6);
    EXPECT_EQ(modeKey, 9830400);
    // An index below the list is no selection either, so the key from index 2 stays.
    modeIndex = -1;
    settingsModeKeyFromIndex(modes, 6);
    EXPECT_EQ(modeKey, 9830400);
    // With an empty list the entry count is 0, so 0 here means no selection, not the first entry.
    settingsModeIndexFind(modes, 0);
    EXPECT_EQ(modeIndex, 0);
}

} // namespace
