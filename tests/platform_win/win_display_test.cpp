// The window layer on a real X server (xvfb-run, the xcb platform): what only a window system with
// its own focus and activation shows.
#include "win_test_support.h"

namespace {

class WinDisplay : public WinTest {};

int focusAndActivation(HWND hwnd) {
    int count = 0;
    for (const Seen& s : seen)
        if (s.hwnd == hwnd &&
            (s.message == WM_SETFOCUS || s.message == WM_KILLFOCUS || s.message == WM_ACTIVATE))
            count++;
    return count;
}

// As the bowling program in full screen: a host window and a topmost popup, each with a GL surface
// in a child window, the popup active and no focus set by the program. Left alone for a second,
// nothing changes, so no focus or activation message may arrive; a real move of the focus sends
// one message to each side.
TEST_F(WinDisplay, AnIdleProgramGetsNoFocusOrActivationMessages) {
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server (xvfb-run with QT_QPA_PLATFORM=xcb)";
    HWND host = topLevel("host", 320, 240);
    HWND hostRender = child(host, 1004, 10, 10, 200, 150);
    ASSERT_TRUE(windowGLSurface(hostRender));
    // The host's focus was on a control that has gone since (the bowling program's placeholder).
    HWND control = child(host, 1005, 220, 10, 50, 20);
    SetForegroundWindow(host);
    SetFocus(control);
    pumpFor(200);
    DestroyWindow(control);
    pumpFor(300);
    HWND popup = CreateWindowExA(0, "Test Window", "popup", WS_POPUP, 0, 0, 10, 10, host, nullptr,
                                 winInstance(), nullptr);
    HWND other = child(popup, 2, 0, 0, 10, 10);
    ASSERT_TRUE(windowGLSurface(popup));
    HWND render = popup;
    SetWindowPos(popup, HWND_TOPMOST, 0, 0, 640, 480, SWP_SHOWWINDOW);
    windowFullScreen(popup, true);
    SetForegroundWindow(popup);
    pumpFor(500);
    seen.clear();
    pumpFor(1000);
    for (HWND window : {hostRender, popup, host, other})
        EXPECT_EQ(focusAndActivation(window), 0) << window;
    SetFocus(render);
    pump([&] { return GetFocus() == render; }, 2000);
    seen.clear();
    SetFocus(other);
    pumpFor(200);
    auto lost = seenOf(render, WM_KILLFOCUS);
    auto got = seenOf(other, WM_SETFOCUS);
    ASSERT_EQ(lost.size(), 1u);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(lost[0].wParam, (WPARAM)other);
    EXPECT_EQ(got[0].wParam, (WPARAM)render);
    EXPECT_EQ(focusAndActivation(render) + focusAndActivation(other), 2);
}

} // namespace
