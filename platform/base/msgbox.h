// Message boxes. The window layer installs the real dialog; tests install the recording sink,
// which never blocks and answers with a scripted button.
#pragma once
#include "platform/base/constants_win.h"
#include "platform/base/wintypes.h"

#include <string>
#include <vector>

typedef int (*MessageBoxHandler)(HWND owner, const char* text, const char* caption, UINT type);

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
#define MessageBox MessageBoxA

// The handler that shows real message boxes (installed by the window layer).
void messageBoxSetHandler(MessageBoxHandler handler);

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    UINT type;
};

// The recording sink: while enabled, every message box is recorded and answered at once with the
// next scripted answer, or with the box's first button when the script is empty.
void messageBoxSinkEnable(bool enabled);
bool messageBoxSinkEnabled(void);
void messageBoxSinkScript(const std::vector<int>& answers);
const std::vector<MessageBoxRecord>& messageBoxSinkRecords(void);
void messageBoxSinkClear(void);
