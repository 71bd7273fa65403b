// The puzzle program started in-process on the offscreen platform, in a scratch copy of its run
// tree; message boxes go to the recording sink and dialogs to scripted hooks.
#pragma once
#include "puzzle/vorlith.h"
#include "resources/vorlith_resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Handles what the queue holds, as the program's loop does (accelerators first).
void pump();
// Sends a key press and release to the window's widget and pumps.
void presskey(HWND window, int qtkey, int qtmodifiers = 0);

// Runs `body` inside every modal dialog opened until the returned guard is gone; records the ids.
struct DialogScript {
    explicit DialogScript(std::function<void(HWND dialog, int id)> body);
    ~DialogScript();
    std::vector<int> opened;
};

// A folder of its own for each test: the run tree's pictures, help and an empty Puzzles folder.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a puzzle file into the library folder.
    void writepuzzle(const std::string& name, const char* title, int w, int h, int diff, uint32_t completed);
    std::string folder;
};
