/*
 * Gives tests real windows and records what those windows receive. Messages dispatched by pump
 * reach CALLBACK_testProc, which appends them to seen before offering them to hook; tests then
 * filter the record with seenOf. Both globals outlive a single test, so SetUp and TearDown reset
 * them. SetUpTestSuite has to register the window classes before topLevel can create a window.
 */
#include "win_test_support.h"

#include <QWidget>

std::vector<Seen> seen;
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> hook;

LRESULT CALLBACK_testProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    seen.push_back({hwnd, message, wParam, lParam});
    LRESULT r = 0;
    // When hook returns false, whatever it stored in r is dropped and default handling runs.
    if (hook && hook(hwnd, message, wParam, lParam, &r))
        return r;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void WinTest::SetUpTestSuite() {
    winApplicationCreate(nullptr, nullptr);
    // Suite setup can run once per derived fixture, and registering the same class name twice
    // would fail.
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = CALLBACK_testProc;
        wc.hbrBackground = (HBRUSH)(uintptr_t)(COLOR_BTNFACE + 1);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = "Test Window";
        ASSERT_NE(RegisterClassExA(&wc), 0);
        // Windows sends double-click messages only to classes with this style.
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = "Test Dblclk Window";
        ASSERT_NE(RegisterClassExA(&wc), 0);
        registered = true;
    }
}

void WinTest::SetUp() {
    messageBoxSinkEnable(true);
    messageBoxSinkClear();
    seen.clear();
    hook = nullptr;
}

void WinTest::TearDown() {
    hook = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        HWND h = windowFromWidget(w);
        if (h)
            DestroyWindow(h);
    }
    // Drain what is left so that no test sees another's messages.
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
    // Cleared last, because DestroyWindow itself sends messages that get recorded.
    seen.clear();
}

HWND WinTest::topLevel(const char* title, int w, int h, DWORD style) {
    HWND hwnd = CreateWindowExA(0, "Test Window", title, style, 10, 10, w, h, nullptr, nullptr, winInstance(),
                                nullptr);
    EXPECT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

HWND WinTest::child(HWND parent, int id, int x, int y, int w, int h, DWORD style, const char* cls) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, (HMENU)(intptr_t)id,
                           winInstance(), nullptr);
}

std::vector<Seen> WinTest::seenOf(HWND hwnd, UINT message) const {
    std::vector<Seen> out;
    for (const Seen& s : seen)
        if (s.hwnd == hwnd && s.message == message)
            out.push_back(s);
    return out;
}

bool pump(const std::function<bool()>& pred, int timeoutMs, HWND main, HACCEL accel) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT)
                continue;
            // A translated accelerator has already been delivered as a command, so the key must
            // not be dispatched too.
            if (main && accel && TranslateAcceleratorA(main, accel, &m))
                continue;
            TranslateMessage(&m);
            DispatchMessageA(&m);
            // Testing after each dispatch leaves later messages queued once pred holds.
            if (pred && pred())
                return true;
        }
        if (pred && pred())
            return true;
        // The timeout is checked only when the queue is empty.
        if (t.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
}

void pumpFor(int ms) {
    // Without a predicate, pump runs until the time is up.
    pump(nullptr, ms);
}

void activate(HWND top) {
    QWidget* w = windowWidget(top);
    if (!w)
        return;
    QWidget* win = w->window();
    win->show();
    win->raise();
    win->activateWindow();
    (void)QTest::qWaitForWindowActive(win, 1000);
}
