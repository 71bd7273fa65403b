// Shared fixture of the window layer's tests: one application object, a recording window class and a
// message pump that never blocks.
#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/win/win.h"

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message a window of class "Test Window" gets, in order; the hook may answer it.
extern std::vector<Seen> seen;
extern std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> hook;

LRESULT CALLBACK_testProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class WinTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
    HWND topLevel(const char* title = "top", int w = 300, int h = 200, DWORD style = WS_OVERLAPPEDWINDOW);
    HWND child(HWND parent, int id, int x, int y, int w, int h, DWORD style = 0,
               const char* cls = "Test Window");
    std::vector<Seen> seenOf(HWND hwnd, UINT message) const;
};

// Dispatches queued messages (with the accelerator table for main, when given) until pred holds or the
// time runs out; true when pred held.
bool pump(const std::function<bool()>& pred, int timeoutMs = 1000, HWND main = nullptr,
          HACCEL accel = nullptr);
void pumpFor(int ms);
inline COLORREF toRef(QRgb p) {
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// Activates a top-level window so that it can take the keyboard focus.
void activate(HWND top);
