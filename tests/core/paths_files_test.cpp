/*
 * Checks the path text helpers, the file helpers and the small maths functions. The path tests
 * work on plain strings with backslashes and drive letters and touch no disk. The file tests run
 * in a temporary current folder from which the base folder is taken, so relative names and
 * absolute paths made from the base lead to the same files. baseFolder is global, so a path test
 * that depends on it writes its own value first.
 */
#include "core/files.h"
#include "core/smallmath.h"
#include "tests/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Gives the function a buffer of PATH_SIZE, the size the helpers write within, and returns a
// string so that EXPECT_EQ compares text and not pointers. The overload is chosen by the
// function's parameters.
std::string run(void (*fn)(char*, const char*, const char*), const char* path, const char* ext) {
    char out[PATH_SIZE];
    fn(out, path, ext);
    return out;
}

std::string run(void (*fn)(char*, const char*), const char* path) {
    char out[PATH_SIZE];
    fn(out, path);
    return out;
}

// A scratch folder that becomes the current folder for the test.
class ScratchFolder : public ::testing::Test {
  protected:
    // The members are built before SetUp runs, so the scratch folder is already current when the
    // base folder is read from it.
    void SetUp() override { baseFolderInit(); }
    void write(const std::string& name, const std::string& bytes) {
        // Creates the parent folders first, since fopen does not. Binary mode keeps carriage
        // returns and newlines as given.
        std::filesystem::create_directories((folder / name).parent_path());
        FILE* f = fopen((folder / name).c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    TemporaryCurrentFolder scratch{"engine_core"};
    std::filesystem::path folder = scratch.path;
};

} // namespace

// Only a drive letter makes a path absolute here. A leading backslash does not: the base is still
// put in front, which gives the double backslash in the third case.
TEST(Paths, MakeAbsolute) {
    strcpy(baseFolder, "c:\\games\\tenvale\\");
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"system\\settings.bin", "c:\\games\\tenvale\\system\\settings.bin"},
        {"d:\\media\\pin.lha", "d:\\media\\pin.lha"},
        {"\\tenvale_res\\a.lha", "c:\\games\\tenvale\\\\tenvale_res\\a.lha"},
        {"", "c:\\games\\tenvale\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(iPathMakeAbsolute, c.path), c.expected) << c.path;
}

// The folder ends after the last backslash or colon, and the base name stops at the first dot
// after it. So "pin.v2.lha" gives "pin", while the dot in "a.b\\c" belongs to the folder and cuts
// nothing.
TEST(Paths, FolderAndBaseName) {
    struct Case {
        const char* path;
        const char* folder;
        const char* base;
    } cases[] = {
        {"a\\b.lha", "a\\", "b"},   {"d:\\m\\pin.v2.lha", "d:\\m\\", "pin"},
        {"d:pin.lha", "d:", "pin"}, {"plain", "", "plain"},
        {"x\\y\\", "x\\y\\", ""},   {"a.b\\c", "a.b\\", "c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(pathFolder, c.path), c.folder) << c.path;
        EXPECT_EQ(run(pathBaseName, c.path), c.base) << c.path;
    }
}

// pathChangeExtension does not tell a folder's dot from a file's: "a.b\\c" becomes "a.x". It
// leaves the path alone when the path or the extension is empty. pathWithExtension builds on the
// base name, so "pin.v2.lha" loses both endings.
TEST(Paths, Extensions) {
    struct Case {
        void (*fn)(char*, const char*, const char*);
        const char* path;
        const char* ext;
        const char* expected;
    } cases[] = {
        {pathChangeExtension, "a\\b.lha", ".cgd", "a\\b.cgd"},
        {pathChangeExtension, "a\\b", ".x", "a\\b.x"},
        {pathChangeExtension, "a.b\\c", ".x", "a.x"},
        {pathChangeExtension, "", ".x", ""},
        {pathChangeExtension, "a\\b.lha", "", "a\\b.lha"},
        {pathWithExtension, "d:\\m\\pin.v2.lha", ".cgd", "d:\\m\\pin.cgd"},
        {pathWithExtension, "lane_.lha", ".cgd", "lane_.cgd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.fn, c.path, c.ext), c.expected) << c.path << " " << c.ext;
}

TEST(Paths, LongPathsStayInsideTheBuffer) {
    std::string longPath(3000, 'a');
    strcpy(baseFolder, "c:\\base\\");
    char out[PATH_SIZE + 16];
    // The buffer is longer than PATH_SIZE and filled with 'Z', so a write past the end shows up as
    // a changed byte instead of damaging the stack.
    memset(out, 'Z', sizeof out);
    iPathMakeAbsolute(out, longPath.c_str());
    EXPECT_EQ(strlen(out), (size_t)PATH_SIZE - 1);
    EXPECT_EQ(out[PATH_SIZE], 'Z');
    pathChangeExtension(out, longPath.c_str(), ".lha");
    EXPECT_EQ(strlen(out), (size_t)PATH_SIZE - 1);
}

TEST_F(ScratchFolder, BaseFolderIsLowerCaseWithBackslash) {
    std::string expected = "c:" + folder.string();
    for (char& c : expected)
        c = c == '/' ? '\\' : (char)tolower((unsigned char)c);
    EXPECT_EQ(std::string(baseFolder), expected + "\\");
}

TEST_F(ScratchFolder, FileHelpersFindMixedCaseFiles) {
    write("Tenvale_res/GameSaves/Shots.txt", "abc");
    write("empty.bin", "");
    char path[PATH_SIZE];
    // The file was written with capitals and is asked for in lower case, so the lookup has to
    // ignore case even where the file system does not.
    iPathMakeAbsolute(path, "tenvale_res\\gamesaves\\shots.txt");
    EXPECT_EQ(fileExists(path), 1);
    EXPECT_EQ(fileSize(path), 3u);
    uint8_t* data = nullptr;
    ASSERT_EQ(fileReadAll(&data, path), 3u);
    EXPECT_EQ(memcmp(data, "abc", 3), 0);
    // fileReadAll allocates the array and the caller frees it with delete[].
    delete[] data;
    EXPECT_EQ(fileCrc32(path, 0), 0xCADBBE3Du);

    struct Missing {
        const char* path;
    } missing[] = {{nullptr}, {""}, {"no\\such\\file.txt"}};
    for (const Missing& m : missing)
        EXPECT_EQ(fileExists(m.path), 0);
    EXPECT_EQ(fileSize("nothere.bin"), 0u);
    // Starts from a non-null value to prove that reading an empty file sets the pointer to null.
    data = (uint8_t*)1;
    EXPECT_EQ(fileReadAll(&data, "empty.bin"), 0u);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(fileCrc32("empty.bin", 0), 0u);
    EXPECT_EQ(fileCrc32("nothere.bin", 0), 0u);
    // With 1 as the second argument the text itself is summed, so "abc" gives the same value as
    // the file that holds abc.
    EXPECT_EQ(fileCrc32("abc", 1), 0xCADBBE3Du);
}

// The result is 1 when a carriage return ended the line and 0 at the end of the file, also when
// text was read. A newline after a carriage return is dropped, one inside a line is kept, and zero
// bytes are left out. Reading again at the end keeps giving an empty line and 0.
TEST_F(ScratchFolder, ReadLineEndsLinesAtCarriageReturns) {
    struct Case {
        std::string bytes;
        std::vector<std::pair<std::string, int>> lines;
    } cases[] = {
        {std::string("12\r\n34\r5"), {{"12", 1}, {"34", 1}, {"5", 0}}},
        {std::string("a\nb\r\nc"), {{"a\nb", 1}, {"c", 0}}},
        {std::string("x\0y\r\n", 5), {{"xy", 1}, {"", 0}}},
        {std::string("end\r"), {{"end", 1}, {"", 0}, {"", 0}}},
        {std::string("\r\r\n"), {{"", 1}, {"", 1}, {"", 0}}},
        {std::string(""), {{"", 0}}},
    };
    for (const Case& c : cases) {
        write("lines.txt", c.bytes);
        FILE* f = fileOpen("lines.txt", "rb");
        ASSERT_NE(f, nullptr);
        for (const auto& [text, result] : c.lines) {
            char out[PATH_SIZE];
            EXPECT_EQ(readLine(f, out), result) << "case " << c.bytes;
            EXPECT_EQ(std::string(out), text);
        }
        fclose(f);
    }
}

TEST_F(ScratchFolder, ReadLineKeepsLongLinesInsideTheBuffer) {
    write("long.txt", std::string(5000, 'q') + "\r\nnext\r\n");
    FILE* f = fileOpen("long.txt", "rb");
    char out[PATH_SIZE + 8];
    out[PATH_SIZE] = 'Z';
    EXPECT_EQ(readLine(f, out), 1);
    EXPECT_EQ(strlen(out), (size_t)PATH_SIZE - 1);
    EXPECT_EQ(out[PATH_SIZE], 'Z');
    // The rest of the long line was read and thrown away, so this call starts at the next line and
    // not in the middle of the q's.
    EXPECT_EQ(readLine(f, out), 1);
    EXPECT_STREQ(out, "next");
    fclose(f);
}

TEST_F(ScratchFolder, WriteTextWritesNoTerminator) {
    FILE* f = fileOpen("out.txt", "wb");
    fileWriteText(f, "ab\r\n");
    fclose(f);
    // Four characters give four bytes: no closing zero and no change to the line ending.
    EXPECT_EQ(fileSize("out.txt"), 4u);
}

// 30 lies beyond 10..20 and maps to (30 - 10) / 10 * 100 = 200 without the clamp, and to 100 with
// it. The clamp must also work when the output range runs downwards: 30 then gives 0 and 0 gives
// 100.
TEST(SmallMath, RemapClampAbs) {
    struct Case {
        float x, a, b, c, d;
        int clamp;
        float expected;
    } cases[] = {
        {15, 10, 20, 0, 100, 0, 50}, {30, 10, 20, 0, 100, 1, 100}, {30, 10, 20, 0, 100, 0, 200},
        {15, 10, 20, 100, 0, 1, 50}, {30, 10, 20, 100, 0, 1, 0},   {0, 10, 20, 100, 0, 1, 100},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(remapRange(c.x, c.a, c.b, c.c, c.d, c.clamp), c.expected) << c.x;
    EXPECT_EQ(absf(-2.5f), 2.5f);
    EXPECT_EQ(absf(3.0f), 3.0f);
    float v = -5;
    clampf(&v, 0, 1);
    EXPECT_EQ(v, 0);
    v = 7;
    clampf(&v, 0, 1);
    EXPECT_EQ(v, 1);
    Vector3 a, b;
    vec3Set(&a, 1, 2, 3);
    vec3Set(&b, 3, 2, 1);
    Vector3 sum = vec3Add(&a, &b), diff = vec3Sub(&a, &b);
    EXPECT_EQ(sum.x, 4);
    EXPECT_EQ(diff.z, 2);
    Vector3 len = {3, 4, 12};
    EXPECT_FLOAT_EQ(vec3Length(&len), 13);
}
