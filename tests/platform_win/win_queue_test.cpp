// Windows, handles and the message queue.
#include "win_test_support.h"

#include <QWidget>
#include <QGuiApplication>
#include <QScreen>

using WinQueue = WinTest;

TEST_F(WinQueue, PostedMessagesComeOutInOrderThenTheQuit) {
    HWND a = topLevel("a");
    HWND b = topLevel("b");
    PostMessageA(a, WM_USER + 1, 1, 0);
    PostMessageA(b, WM_USER + 2, 2, 0);
    // A null window posts to the calling thread's own queue, so this message comes out in turn
    // with a null hwnd and belongs to no window.
    PostMessageA(nullptr, WM_USER + 3, 3, 0);
    PostQuitMessage(7);
    std::vector<std::pair<HWND, UINT>> got;
    MSG m;
    // GetMessageA returns zero for WM_QUIT, which ends the loop with m still holding the quit and
    // its exit code in wParam. Nothing is dispatched here. The WM_USER test drops system messages
    // that creating the windows may have queued.
    while (GetMessageA(&m, nullptr, 0, 0))
        if (m.message >= WM_USER)
            got.push_back({m.hwnd, m.message});
    EXPECT_EQ(m.message, (UINT)WM_QUIT);
    EXPECT_EQ(m.wParam, 7u);
    std::vector<std::pair<HWND, UINT>> want = {{a, WM_USER + 1}, {b, WM_USER + 2}, {nullptr, WM_USER + 3}};
    EXPECT_EQ(got, want);
}

// With wParam 1, a sends 2 to b, and b sends itself 3, which answers 100. Unwinding gives 101 for
// b's outer call and 202 for a.
TEST_F(WinQueue, SendIsSynchronousAndReentrant) {
    HWND a = topLevel("a");
    HWND b = topLevel("b");
    std::vector<std::string> order;
    // The lambda holds b and order by reference, so it is valid only while this test body runs.
    hook = [&](HWND h, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
        if (msg == WM_USER + 10) {
            order.push_back("a in");
            // Nested sends run at once, inside this one, and return their result.
            LRESULT inner = SendMessageA(b, WM_USER + 11, wp + 1, 0);
            order.push_back("a out " + std::to_string(inner));
            *r = inner * 2;
            return true;
        }
        if (msg == WM_USER + 11) {
            order.push_back("b " + std::to_string(wp));
            // wParam grows by one at each level, so 3 ends the recursion.
            if (wp < 3)
                *r = SendMessageA(b, WM_USER + 11, wp + 1, 0) + 1;
            else
                *r = 100;
            return true;
        }
        return false;
    };
    EXPECT_EQ(SendMessageA(a, WM_USER + 10, 1, 0), 2 * 101);
    std::vector<std::string> want = {"a in", "b 2", "b 3", "a out 101"};
    EXPECT_EQ(order, want);
    // Sent messages go straight to the window procedure, so none of the calls above may leave an
    // entry in the queue.
    EXPECT_EQ(winQueueLength(), 0);
}

TEST_F(WinQueue, StaleAndNullHandlesAreSilentNoOps) {
    HWND w = topLevel("gone");
    HWND c = child(w, 5, 0, 0, 10, 10);
    ASSERT_TRUE(IsWindow(c));
    // Destroying the parent takes the child with it, which yields two stale handles from one call.
    ASSERT_TRUE(DestroyWindow(w));
    // Four kinds of bad handle: a destroyed top-level window, a destroyed child, null, and a
    // number that was not obtained from any creation call.
    HWND handles[] = {w, c, nullptr, (HWND)(uintptr_t)0x12345};
    for (HWND h : handles) {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
        // A null handle is legal here and means the thread's queue, so only the non-null handles
        // must be refused.
        EXPECT_FALSE(PostMessageA(h, WM_USER, 0, 0) && h);
        EXPECT_FALSE(ShowWindow(h, SW_SHOW));
        EXPECT_FALSE(MoveWindow(h, 0, 0, 5, 5, TRUE));
        EXPECT_FALSE(SetWindowTextA(h, "x"));
        EXPECT_FALSE(DestroyWindow(h));
        // 5 is the id the child had, so this also shows that a destroyed parent no longer finds
        // its former child.
        EXPECT_EQ(GetDlgItem(h, 5), nullptr);
        RECT r{1, 2, 3, 4};
        EXPECT_FALSE(GetClientRect(h, &r));
        // Null has a meaning of its own for InvalidateRect too, so its result is left open for
        // that handle.
        EXPECT_FALSE(InvalidateRect(h, nullptr, TRUE) && h);
    }
    // A new window may take the freed slot, but never the old handle value.
    HWND again = topLevel("again");
    EXPECT_NE(again, w);
    EXPECT_NE(again, c);
    EXPECT_FALSE(IsWindow(w));
    // GDI objects: a deleted brush is gone for every call.
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    // The failure values differ by call: null from SelectObject, 0 from FillRect, CLR_INVALID from
    // GetPixel once the context itself is deleted.
    EXPECT_EQ(SelectObject(dc, brush), nullptr);
    RECT r{0, 0, 2, 2};
    EXPECT_EQ(FillRect(dc, &r, brush), 0);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
}

TEST_F(WinQueue, ChildWithoutParentFailsAndDestroyIsRecursive) {
    // WS_CHILD needs a parent, so the null parent alone must make this fail: the class is the one
    // the fixture's windows use.
    EXPECT_EQ(CreateWindowExA(0, "Test Window", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, nullptr, (HMENU)1,
                              winInstance(), nullptr),
              nullptr);
    EXPECT_EQ(CreateWindowExA(0, "No Such Class", "", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr,
                              winInstance(), nullptr),
              nullptr);
    HWND top = topLevel("top");
    HWND mid = child(top, 1, 0, 0, 50, 50);
    HWND leaf = child(mid, 2, 0, 0, 10, 10);
    // For a WS_POPUP window the parent argument names an owner. The popup is therefore not among
    // top's children, and GW_CHILD below still finds mid, yet it is destroyed along with top.
    HWND owned = CreateWindowExA(0, "Test Window", "owned", WS_POPUP, 0, 0, 20, 20, top, nullptr,
                                 winInstance(), nullptr);
    ASSERT_TRUE(owned);
    EXPECT_EQ(GetParent(leaf), mid);
    EXPECT_EQ(GetWindow(top, GW_CHILD), mid);
    EXPECT_EQ(GetAncestor(leaf, GA_ROOT), top);
    seen.clear();
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<HWND> destroyed;
    // WM_DESTROY reaches a window before its children are destroyed, so the order of these records
    // shows the order of the walk: top, then mid, then leaf.
    for (const Seen& s : seen)
        if (s.message == WM_DESTROY)
            destroyed.push_back(s.hwnd);
    // Owned windows first, then the window itself before its children.
    std::vector<HWND> want = {owned, top, mid, leaf};
    EXPECT_EQ(destroyed, want);
    for (HWND h : want)
        EXPECT_FALSE(IsWindow(h));
}

TEST_F(WinQueue, CreationSendsCreateSizeAndMoveAndCloseDestroysOnlyByDefault) {
    HWND top = topLevel("top", 200, 100);
    // Drops what top received during its own creation, leaving the child's messages to be
    // examined.
    seen.clear();
    HWND c = child(top, 3, 5, 6, 40, 30);
    ASSERT_TRUE(c);
    std::vector<UINT> kinds;
    for (const Seen& s : seen)
        if (s.hwnd == c && (s.message == WM_CREATE || s.message == WM_SIZE || s.message == WM_MOVE))
            kinds.push_back(s.message);
    std::vector<UINT> want = {WM_CREATE, WM_SIZE, WM_MOVE};
    EXPECT_EQ(kinds, want);
    // This child has no border style, so its client size equals the full 40 x 30 it was created
    // with.
    EXPECT_EQ(seenOf(c, WM_SIZE).front().lParam, MAKELPARAM(40, 30));
    // A handled WM_CLOSE keeps the window; the default handling destroys it.
    hook = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        if (h == top && msg == WM_CLOSE) {
            *r = 0;
            return true;
        }
        return false;
    };
    // The close goes through the Qt window, as a click on its close button would, and has to
    // arrive at the procedure as WM_CLOSE. The record is made even though the hook answers the
    // message.
    windowWidget(top)->window()->close();
    EXPECT_TRUE(IsWindow(top));
    EXPECT_EQ(seenOf(top, WM_CLOSE).size(), 1u);
    hook = nullptr;
    windowWidget(top)->window()->close();
    EXPECT_FALSE(IsWindow(top));
}

TEST_F(WinQueue, MovesAndSizesReportClientGeometry) {
    HWND top = topLevel("top", 300, 200);
    HWND c = child(top, 1, 0, 0, 50, 50, WS_BORDER);
    seen.clear();
    // Position and size are those of the outer rectangle, relative to the parent's client area.
    // WM_SIZE reports the client area instead, so 60 x 40 arrives as 58 x 38.
    ASSERT_TRUE(MoveWindow(c, -10, 20, 60, 40, TRUE));
    RECT r;
    GetClientRect(c, &r);
    EXPECT_EQ(r.right, 58); // a 1-pixel border on each side
    EXPECT_EQ(r.bottom, 38);
    auto sizes = seenOf(c, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(58, 38));
    RECT wr, pr;
    GetWindowRect(c, &wr);
    GetWindowRect(top, &pr);
    POINT origin{0, 0};
    // GetWindowRect answers in screen coordinates. Subtracting the screen position of the parent's
    // client origin gives back the -10 and 20 passed to MoveWindow.
    ClientToScreen(top, &origin);
    EXPECT_EQ(wr.left - origin.x, -10);
    EXPECT_EQ(wr.top - origin.y, 20);
    EXPECT_EQ(wr.right - wr.left, 60);
    // The same size again reports nothing.
    seen.clear();
    MoveWindow(c, -10, 20, 60, 40, TRUE);
    EXPECT_TRUE(seenOf(c, WM_SIZE).empty());
}

TEST_F(WinQueue, SizingFrameKeepsToTrackSizes) {
    HWND top = topLevel("top", 400, 400);
    // The window layer asks for the limits with WM_GETMINMAXINFO, so the hook must be set before
    // the grid is created and sized.
    hook = [](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
        if (msg == WM_GETMINMAXINFO) {
            auto* mmi = (MINMAXINFO*)lp;
            mmi->ptMinTrackSize = {50, 60};
            mmi->ptMaxTrackSize = {200, 210};
            *r = 0;
            return true;
        }
        return false;
    };
    HWND grid = child(top, 9, -30, -30, 100, 100, WS_THICKFRAME);
    // Each dimension is clamped by itself: 10 x 500 has its width raised to the minimum 50 and its
    // height cut to the maximum 210. The last case sits exactly on the minimum and must pass
    // unchanged.
    struct Case {
        int w, h, wantW, wantH;
    } cases[] = {{100, 100, 100, 100}, {10, 500, 50, 210}, {999, 999, 200, 210}, {50, 60, 50, 60}};
    for (const Case& k : cases) {
        MoveWindow(grid, -30, -30, k.w, k.h, TRUE);
        RECT wr;
        GetWindowRect(grid, &wr);
        EXPECT_EQ(wr.right - wr.left, k.wantW) << k.w;
        EXPECT_EQ(wr.bottom - wr.top, k.wantH) << k.h;
    }
    // The client area sits inside the frame on every side.
    RECT cr;
    GetClientRect(grid, &cr);
    // The width is still 50 from the last case. A client rectangle starts at 0, so its right edge
    // is the width less the frame on both sides.
    EXPECT_EQ(cr.right, 50 - 2 * GetSystemMetrics(SM_CXFRAME));
}

// A top-level window's size is the whole window's: a captioned one's client area is that less its frame
// and caption, and GetWindowRect, GetClientRect and AdjustWindowRectEx agree on it.
TEST_F(WinQueue, TopLevelSizesIncludeFrameAndCaption) {
    // In the first case 80 wide leaves 74, so the frame takes 3 on each side, and 51 high leaves
    // 26, which is 6 of frame and 19 of caption. The overlapped window loses 8 and 27, again 19
    // for the caption. A bare popup loses nothing.
    struct Case {
        DWORD style;
        int w, h, clientW, clientH;
    } cases[] = {
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 80, 51, 74, 26},
        {WS_OVERLAPPEDWINDOW, 300, 200, 292, 173},
        {WS_POPUP, 80, 51, 80, 51},
    };
    for (const Case& k : cases) {
        HWND top = topLevel("frame", k.w, k.h, k.style);
        ASSERT_TRUE(top);
        // Pass 0 checks the size given at creation, pass 1 the size set later. The frame is
        // constant, so growing the window by 40 x 30 must grow the client area by exactly as much.
        for (int pass = 0; pass < 2; ++pass) {
            int w = k.w + 40 * pass, h = k.h + 30 * pass;
            if (pass)
                SetWindowPos(top, nullptr, 10, 20, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
            RECT wr, cr;
            ASSERT_TRUE(GetWindowRect(top, &wr));
            ASSERT_TRUE(GetClientRect(top, &cr));
            EXPECT_EQ(wr.right - wr.left, w) << k.style;
            EXPECT_EQ(wr.bottom - wr.top, h) << k.style;
            EXPECT_EQ(cr.right, k.clientW + 40 * pass) << k.style;
            EXPECT_EQ(cr.bottom, k.clientH + 30 * pass) << k.style;
            // AdjustWindowRectEx works the other way, from client to window. As the client
            // rectangle starts at 0, 0, the adjusted left and top become negative, and their
            // magnitudes are the left frame width and the frame plus caption height.
            RECT adjusted = cr;
            ASSERT_TRUE(AdjustWindowRectEx(&adjusted, k.style, FALSE, 0));
            EXPECT_EQ(adjusted.right - adjusted.left, w) << k.style;
            EXPECT_EQ(adjusted.bottom - adjusted.top, h) << k.style;
            // The client area lies within the frame, below the caption (and within whatever edge the
            // window system itself puts around the window).
            QWidget* window = windowWidget(top)->window();
            // In Qt geometry() leaves out the window system's frame and pos() includes it, so the
            // difference is the thickness of that edge, or zero where there is none.
            QPoint edge = window->geometry().topLeft() - window->pos();
            POINT origin{0, 0};
            ClientToScreen(top, &origin);
            EXPECT_EQ(origin.x - wr.left, -adjusted.left + edge.x()) << k.style;
            EXPECT_EQ(origin.y - wr.top, -adjusted.top + edge.y()) << k.style;
            // The position is known only after SetWindowPos, so the first pass does not check it.
            if (pass) {
                EXPECT_EQ(wr.left, 10);
                EXPECT_EQ(wr.top, 20);
            }
        }
        DestroyWindow(top);
    }
}

TEST_F(WinQueue, QuickSecondClickIsAPressUnlessTheClassTakesDoubleClicks) {
    HWND top = topLevel("top", 300, 200);
    HWND plain = child(top, 1, 0, 0, 100, 100);
    HWND dbl = child(top, 2, 150, 0, 100, 100, 0, "Test Dblclk Window");
    // Both windows get the same input: a full click, then a double-click event and its release.
    // The class of the window alone decides whether the second press arrives as WM_LBUTTONDOWN or
    // WM_LBUTTONDBLCLK.
    for (HWND h : {plain, dbl}) {
        QWidget* w = windowWidget(h);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
        QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
    }
    // Mouse input is queued, and messages are recorded when they reach the procedure, so they must
    // be pumped before counting.
    pumpFor(20);
    auto downs = [&](HWND h, UINT m) { return seenOf(h, m).size(); };
    EXPECT_EQ(downs(plain, WM_LBUTTONDOWN), 2u);
    EXPECT_EQ(downs(plain, WM_LBUTTONDBLCLK), 0u);
    EXPECT_EQ(downs(dbl, WM_LBUTTONDOWN), 1u);
    EXPECT_EQ(downs(dbl, WM_LBUTTONDBLCLK), 1u);
    auto first = seenOf(plain, WM_LBUTTONDOWN).front();
    EXPECT_EQ(first.lParam, MAKELPARAM(10, 12));
    EXPECT_TRUE(first.wParam & MK_LBUTTON);
}

TEST_F(WinQueue, RightButtonHeldShowsInTheFlagsOfALeftPress) {
    HWND top = topLevel("top", 300, 200);
    HWND c = child(top, 1, 0, 0, 100, 100);
    QWidget* w = windowWidget(c);
    // Built by hand so that the button state can include the right button while the left one is
    // the button going down.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    pumpFor(10);
    auto downs = seenOf(c, WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    // An exact comparison, so a missing flag and an extra one both fail.
    EXPECT_EQ(downs[0].wParam, (WPARAM)(MK_LBUTTON | MK_RBUTTON | MK_SHIFT));
}

TEST_F(WinQueue, MouseLeaveComesOnceAfterTracking) {
    HWND top = topLevel("top", 300, 200);
    HWND c = child(top, 1, 0, 0, 100, 100);
    QWidget* w = windowWidget(c);
    QTest::mouseMove(w, QPoint(20, 20));
    pumpFor(10);
    // A tracking request is good for one WM_MOUSELEAVE and is then used up. The second Leave event
    // sent below finds no request and must add nothing.
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, c, 0};
    EXPECT_TRUE(TrackMouseEvent(&tme));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
    QApplication::sendEvent(w, &leave);
    pumpFor(10);
    EXPECT_EQ(seenOf(c, WM_MOUSELEAVE).size(), 1u);
}

TEST_F(WinQueue, TimersPostWmTimerUntilKilled) {
    HWND top = topLevel("top");
    ASSERT_EQ(SetTimer(top, 3000, 20, nullptr), 1u);
    // Waiting for two ticks shows that the timer repeats; the two-second limit only bounds a
    // failing run.
    EXPECT_TRUE(pump([&] { return seenOf(top, WM_TIMER).size() >= 2; }, 2000));
    EXPECT_EQ(seenOf(top, WM_TIMER).front().wParam, 3000u);
    EXPECT_TRUE(KillTimer(top, 3000));
    EXPECT_FALSE(KillTimer(top, 3000));
    // Counted after the kill. The 80 ms that follow are four periods of 20 ms, so a timer still
    // running would raise the count.
    size_t n = seenOf(top, WM_TIMER).size();
    pumpFor(80);
    EXPECT_EQ(seenOf(top, WM_TIMER).size(), n);
}

TEST_F(WinQueue, GetMessageWaitsForATimerWithoutSpinning) {
    HWND top = topLevel("top");
    SetTimer(top, 1, 60, nullptr);
    QElapsedTimer t;
    t.start();
    // clock() measures processor time while QElapsedTimer measures real time. A wait that spins
    // would bring the two close together; a sleeping one keeps the first near zero.
    clock_t cpu0 = clock();
    MSG m;
    ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
    // Other messages, such as those from creating the window, may come out before the timer's.
    while (m.message != WM_TIMER)
        ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
    double cpuMs = 1000.0 * (double)(clock() - cpu0) / CLOCKS_PER_SEC;
    // The bound is below the 60 ms period to leave room for timer inaccuracy, yet high enough to
    // catch a timer that fires at once.
    EXPECT_GE(t.elapsed(), 40);
    EXPECT_LT(cpuMs, 0.5 * (double)t.elapsed());
    KillTimer(top, 1);
}

TEST_F(WinQueue, UserResizeOfATopLevelEndsWithOneExitSizeMove) {
    HWND top = topLevel("top", 300, 200);
    // Lets the events of showing the window settle, so that they are not taken for part of the
    // resize.
    pumpFor(300);
    seen.clear();
    QWidget* frame = windowWidget(top)->window();
    // Resizing the Qt window directly bypasses MoveWindow, so it counts as the user's doing. Two
    // steps in quick succession must merge into one end of sizing.
    frame->resize(320, 210);
    frame->resize(340, 220);
    EXPECT_TRUE(pump([&] { return !seenOf(top, WM_EXITSIZEMOVE).empty(); }, 2000));
    // Keeps pumping after the first WM_EXITSIZEMOVE, since a second one that came late would
    // otherwise be missed.
    pumpFor(400);
    EXPECT_EQ(seenOf(top, WM_EXITSIZEMOVE).size(), 1u);
    auto sizes = seenOf(top, WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().lParam, MAKELPARAM(340, 220));
    // The program's own moves do not count as the user's.
    seen.clear();
    MoveWindow(top, 20, 20, 250, 150, TRUE);
    pumpFor(400);
    EXPECT_TRUE(seenOf(top, WM_EXITSIZEMOVE).empty());
}

TEST_F(WinQueue, EraseUsesTheClassBrush) {
    HWND top = topLevel("top", 100, 80);
    HWND c = child(top, 1, 0, 0, 40, 30);
    // grab() renders the widget at once, which runs the erase and paint steps without waiting for
    // the screen.
    QImage shot = windowWidget(c)->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(toRef(shot.pixel(5, 5)), GetSysColor(COLOR_BTNFACE));
    // A paint handler that draws over the erased background.
    hook = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        if (msg != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        // FillRect leaves out the right and bottom edges, so this covers pixels 2 to 5. That is
        // why 5, 5 is red below while 6, 6 keeps the background colour.
        RECT cell{2, 2, 6, 6};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &cell, red);
        DeleteObject(red);
        EndPaint(h, &ps);
        *r = 0;
        return true;
    };
    shot = windowWidget(c)->grab().toImage();
    EXPECT_EQ(toRef(shot.pixel(2, 2)), RGB(255, 0, 0));
    EXPECT_EQ(toRef(shot.pixel(5, 5)), RGB(255, 0, 0));
    EXPECT_EQ(toRef(shot.pixel(6, 6)), GetSysColor(COLOR_BTNFACE));
}

TEST_F(WinQueue, KeysBecomeQueuedMessagesAndTranslateAddsCharacters) {
    HWND top = topLevel("top", 200, 100);
    // Focus can only go to a window that is active, so this comes before SetFocus.
    activate(top);
    SetFocus(top);
    QWidget* w = windowWidget(top);
    QTest::keyClick(w, Qt::Key_A);
    QTest::keyClick(w, Qt::Key_F2);
    // Four is a press and a release for each of two keys. WM_CHAR is not among them yet, because
    // it is added by translation while pumping.
    EXPECT_EQ(winQueueLength(), 4); // nothing reaches the procedure before it is dispatched
    pumpFor(5);
    std::vector<std::pair<UINT, WPARAM>> keys;
    for (const Seen& s : seen)
        if (s.hwnd == top && s.message >= WM_KEYFIRST && s.message <= WM_KEYLAST)
            keys.push_back({s.message, s.wParam});
    // Key messages carry the virtual key code, 'A' whatever the shift state, while WM_CHAR carries
    // the typed character 'a'. F2 produces no character, so it has only its press and release.
    std::vector<std::pair<UINT, WPARAM>> want = {
        {WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}, {WM_KEYDOWN, VK_F2}, {WM_KEYUP, VK_F2}};
    EXPECT_EQ(keys, want);
}

TEST_F(WinQueue, APaintContextLeftOpenEndsWithItsPaint) {
    HWND top = topLevel("top", 100, 80);
    HWND c = child(top, 1, 0, 0, 40, 30);
    // Static, so that the lambda can store the context without capturing anything and it can be
    // tried after the paint is over.
    static HDC kept = nullptr;
    hook = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        if (msg != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        kept = BeginPaint(h, &ps); // and no EndPaint
        *r = 0;
        return true;
    };
    windowWidget(c)->grab();
    ASSERT_TRUE(kept);
    RECT r{0, 0, 5, 5};
    // Both calls return 0 on failure, which shows that the context ended with the paint although
    // EndPaint was never called.
    EXPECT_EQ(FillRect(kept, &r, (HBRUSH)GetStockObject(BLACK_BRUSH)), 0);
    EXPECT_EQ(SetBkMode(kept, TRANSPARENT), 0);
}

TEST_F(WinQueue, DraggingTheSizingFrameResizesWithinTheTrackSizesAndEndsTheMove) {
    HWND top = topLevel("top", 500, 500);
    hook = [](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
        if (msg == WM_GETMINMAXINFO) {
            auto* mmi = (MINMAXINFO*)lp;
            mmi->ptMinTrackSize = {80, 80};
            mmi->ptMaxTrackSize = {300, 300};
            *r = 0;
            return true;
        }
        return false;
    };
    HWND grid = child(top, 9, -30, -30, 200, 200, WS_THICKFRAME);
    // The sizing border is a widget of its own around the grid, so the mouse events must go to the
    // grid's parent widget.
    QWidget* frame = windowWidget(grid)->parentWidget();
    ASSERT_TRUE(frame);
    seen.clear();
    // Two pixels in from the bottom right lies on the border's corner, where a drag changes width
    // and height together.
    QPoint corner(frame->width() - 2, frame->height() - 2);
    QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, corner);
    QTest::mouseMove(frame, corner + QPoint(40, 30));
    // 200 + 300 would be 500, which the maximum track size holds at 300.
    QTest::mouseMove(frame, corner + QPoint(300, 300)); // beyond the maximum
    RECT wr;
    GetWindowRect(grid, &wr);
    EXPECT_EQ(wr.right - wr.left, 300);
    EXPECT_EQ(wr.bottom - wr.top, 300);
    // The size follows the distance from the press point, not the sum of the moves: coming back to
    // 40, 30 gives 240 x 230 even though the drag had hit the limit.
    QTest::mouseMove(frame, corner + QPoint(40, 30));
    QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, corner + QPoint(40, 30));
    GetWindowRect(grid, &wr);
    EXPECT_EQ(wr.right - wr.left, 240);
    EXPECT_EQ(wr.bottom - wr.top, 230);
    // One enter and one exit for the whole drag, however many moves lie between them.
    EXPECT_EQ(seenOf(grid, WM_ENTERSIZEMOVE).size(), 1u);
    EXPECT_EQ(seenOf(grid, WM_EXITSIZEMOVE).size(), 1u);
    EXPECT_FALSE(seenOf(grid, WM_SIZE).empty());
    // The left and top edges stay where they were (out of sight at -30).
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    EXPECT_EQ(wr.left - origin.x, -30);
}

TEST_F(WinQueue, RawMouseObserverSeesMotionAndCaptureHidesThePointer) {
    HWND top = topLevel("top", 300, 200);
    HWND c = child(top, 1, 0, 0, 200, 150);
    // Static because the observer lambda captures nothing. It outlives the test body, hence the
    // clear on the next line.
    static std::vector<RawMouseEvent> events;
    events.clear();
    rawMouseObserverSet([](const RawMouseEvent& e) { events.push_back(e); });
    QWidget* w = windowWidget(c);
    QTest::mouseMove(w, QPoint(10, 10));
    QTest::mouseMove(w, QPoint(25, 14));
    QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, QPoint(25, 14));
    QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, QPoint(25, 14));
    // Removed before the checks, so that later mouse events do not add to the list while it is
    // being read.
    rawMouseObserverSet(nullptr);
    ASSERT_GE(events.size(), 3u);
    // events[0] is the move to 10, 10. This second one reports its position and the step from
    // there: 25 - 10 = 15 and 14 - 10 = 4.
    const RawMouseEvent& moved = events[1];
    EXPECT_EQ(moved.hwnd, c);
    EXPECT_EQ(moved.x, 25);
    EXPECT_EQ(moved.y, 14);
    EXPECT_EQ(moved.dx, 15);
    EXPECT_EQ(moved.dy, 4);
    // The press happens without motion and must still reach the observer, with the right button
    // already in its state.
    EXPECT_EQ(events[2].buttons, (unsigned)MK_RBUTTON);
    pointerCapture(c, true);
    EXPECT_EQ(w->cursor().shape(), Qt::BlankCursor);
    pointerCapture(c, false);
    EXPECT_NE(w->cursor().shape(), Qt::BlankCursor);
}

namespace {

// The window's pixels as they stand on screen (the top-level's backing store), after the pending
// repaints.
QImage onScreen(HWND top) {
    // Repaints are queued, so without pumping first the picture could show the state before the
    // last change.
    pumpFor(50);
    QWidget* frame = windowWidget(top)->window();
    return QGuiApplication::primaryScreen()->grabWindow(frame->winId()).toImage();
}

COLORREF screenAt(HWND top, HWND hwnd, int x, int y) {
    QImage shot = onScreen(top);
    // The picture covers the whole Qt window, so a point in hwnd's own coordinates is mapped to
    // that window first.
    QPoint p = windowWidget(hwnd)->mapTo(windowWidget(top)->window(), QPoint(x, y));
    return toRef(shot.pixel(p));
}

// Leaves everything to the default handling, so that erasing depends on the class brush alone.
LRESULT plainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProcA(h, m, w, l);
}

// A class without a background brush, and one that erases red.
void registerPaintClasses() {
    // A class name can be registered only once, so later calls return early.
    static bool done = false;
    if (done)
        return;
    done = true;
    // Zeroed, which leaves the background brush null for the first class. The same structure then
    // gets a brush and a new name for the second. That brush is not deleted, as the class goes on
    // using it.
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = plainProc;
    wc.lpszClassName = "No Brush Window";
    RegisterClassExA(&wc);
    wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
    wc.lpszClassName = "Red Window";
    RegisterClassExA(&wc);
}

} // namespace

// A window without a background brush erases nothing: where neither it nor a child paints, what lies
// beneath it (its parent's background) shows, never what an earlier child left there.
TEST_F(WinQueue, AWindowWithoutABrushShowsItsParentWhereNothingPaints) {
    registerPaintClasses();
    HWND top = topLevel("top", 200, 150);
    ShowWindow(top, SW_SHOW);
    HWND holder = CreateWindowExA(0, "No Brush Window", "", WS_CHILD | WS_VISIBLE, 10, 10, 120, 100, top,
                                  nullptr, winInstance(), nullptr);
    HWND red = CreateWindowExA(0, "Red Window", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 80, holder, nullptr,
                               winInstance(), nullptr);
    // Establishes that the red child really covers the point at 50, 50; otherwise the later checks
    // for its absence would prove nothing.
    ASSERT_EQ(screenAt(top, holder, 50, 50), RGB(255, 0, 0));
    // The child shrinks, then goes: its old place shows the parent's face colour again.
    MoveWindow(red, 0, 0, 20, 20, TRUE);
    EXPECT_EQ(screenAt(top, holder, 50, 50), GetSysColor(COLOR_BTNFACE)) << "after the child shrank";
    DestroyWindow(red);
    // 10, 10 lay inside the 20 x 20 that the child still covered, so only its destruction can
    // uncover this point.
    EXPECT_EQ(screenAt(top, holder, 10, 10), GetSysColor(COLOR_BTNFACE)) << "after the child went";
    // Minimised and restored, it is still so.
    ShowWindow(top, SW_MINIMIZE);
    ShowWindow(top, SW_RESTORE);
    EXPECT_EQ(screenAt(top, holder, 50, 50), GetSysColor(COLOR_BTNFACE)) << "after a restore";

    // On a toolbar, such a window holding a label shows the toolbar's face around and behind the
    // label, also after the toolbar grew.
    HWND bar = CreateWindowExA(0, "ToolbarWindow32", "", WS_CHILD | WS_VISIBLE, 0, 0, 150, 30, top, nullptr,
                               winInstance(), nullptr);
    // At 60 and 120 wide, the group reaches to 180 and is cut off by the toolbar's 150 until the
    // toolbar grows to 200.
    HWND group = CreateWindowExA(0, "No Brush Window", "", WS_CHILD | WS_VISIBLE, 60, 2, 120, 24, bar,
                                 nullptr, winInstance(), nullptr);
    CreateWindowExA(0, "STATIC", "Grid size:", WS_CHILD | WS_VISIBLE, 0, 2, 60, 20, group, nullptr,
                    winInstance(), nullptr);
    MoveWindow(bar, 0, 0, 200, 30, TRUE);
    // 100 in the group is 160 on the toolbar, in the part that only the growth brought into view.
    EXPECT_EQ(screenAt(top, group, 100, 12), GetSysColor(COLOR_BTNFACE)) << "beside the label";
    // The label spans 0 to 60 across and 2 to 22 down, so this point lies inside it, near its
    // bottom right corner and away from the start of the text.
    EXPECT_EQ(screenAt(top, group, 58, 20), GetSysColor(COLOR_BTNFACE)) << "behind the label";
}
