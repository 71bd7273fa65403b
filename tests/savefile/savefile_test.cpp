// The shared safe save: the old file stays whole until the new one is complete, even when the
// process dies mid-save, and temporaries left by such a death go with the next good save.
#include "core/savefile.h"
#include "tests/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool save(const fs::path& path, const std::string& bytes) {
    SaveFile file;
    if (!saveFileBegin(&file, path.c_str()))
        return false;
    fwrite(bytes.data(), 1, bytes.size(), file.file);
    return saveFileFinish(&file);
}

std::vector<std::string> names(const fs::path& folder) {
    std::vector<std::string> out;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

ino_t inode(const fs::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ino;
}

class SaveFileTest : public ::testing::Test {
  protected:
    TemporaryCurrentFolder scratch{"savefile"};
    fs::path target = scratch.path / "settings.bin";
};

TEST_F(SaveFileTest, ReplacesTheOldFileByRenameAndLeavesNoTemporary) {
    writeAll(target, "old bytes");
    ino_t before = inode(target);
    ASSERT_TRUE(save(target, "new"));
    EXPECT_EQ(readAll(target), "new");
    EXPECT_NE(inode(target), before); // a new file took the name: nothing was written in place
    EXPECT_EQ(names(scratch.path), std::vector<std::string>{"settings.bin"});
    // A relative name in the current folder works alike.
    ASSERT_TRUE(save("plain.ini", "v1"));
    EXPECT_EQ(readAll(scratch.path / "plain.ini"), "v1");
}

TEST_F(SaveFileTest, AProcessKilledMidSaveKeepsTheOldFileAndTheNextSaveClearsUp) {
    writeAll(target, "the choices saved before");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveFile file;
        if (saveFileBegin(&file, target.c_str())) {
            fputs("half of", file.file);
            fflush(file.file);
        }
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(readAll(target), "the choices saved before");
    std::string left = "settings.bin." + std::to_string(child) + ".part";
    EXPECT_EQ(names(scratch.path), (std::vector<std::string>{"settings.bin", left}));
    // Files that only look alike are no temporaries of this file and stay.
    const char* others[] = {"settings.binx.1.part", "other.bin.7.part", "settings.bin.7.partial",
                            "settings.bin.7x.part"};
    for (const char* other : others)
        writeAll(scratch.path / other, "x");
    writeAll(scratch.path / "settings.bin.part", "an older build's temporary");
    ASSERT_TRUE(save(target, "new choices"));
    EXPECT_EQ(readAll(target), "new choices");
    std::vector<std::string> expected(std::begin(others), std::end(others));
    expected.push_back("settings.bin");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(scratch.path), expected);
}

TEST_F(SaveFileTest, FailuresKeepTheOldFileAndRemoveTheTemporary) {
    SaveFile file;
    EXPECT_FALSE(saveFileBegin(&file, (scratch.path / "missing" / "x.bin").c_str()));
    EXPECT_EQ(file.file, nullptr);
    EXPECT_FALSE(saveFileBegin(&file, ""));
    EXPECT_FALSE(saveFileBegin(&file, nullptr));
    EXPECT_FALSE(saveFileBegin(&file, std::string(1200, 'a').c_str()));
    EXPECT_FALSE(saveFileFinish(&file));
    // The name is taken by a folder: the rename fails and the folder stays.
    fs::create_directories(target);
    writeAll(target / "inside", "kept");
    EXPECT_FALSE(save(target, "new"));
    EXPECT_EQ(readAll(target / "inside"), "kept");
    EXPECT_EQ(names(scratch.path), std::vector<std::string>{"settings.bin"});
}

} // namespace
