// Opening documents and web pages, and the help viewer (a .chm read with chmlib in a text browser).
#pragma once
#include "platform/win/win_window.h"

// Opens a web address or document with the desktop's handler. Returns a value above 32 on success.
HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR folder, int show);
#define ShellExecute ShellExecuteA
// Test seam: every ShellExecuteA goes to the hook instead (null restores the desktop). Without a hook, the
// environment variable PLATFORM_SHELL_LOG names a file that gets one line "operation file" per call instead.
typedef void (*ShellOpenHook)(const char* operation, const char* file);
void shellOpenHookSet(ShellOpenHook hook);

// The help viewer. file is "name.chm" or "name.chm::/topic.htm" (a program path); HH_DISPLAY_TOPIC
// with a bare file shows the file's default topic. The viewer window is owned by caller (or top-level).
// A missing or unreadable file shows our own message box. Returns the viewer's window, null on failure.
HWND HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);
#define HtmlHelp HtmlHelpA
// What the viewer shows now ("" when it is not open): the topic path inside the file, e.g. "/index.htm".
const char* helpViewerTopic(void);
// The text of the shown topic as plain text (tests).
const char* helpViewerText(void);
