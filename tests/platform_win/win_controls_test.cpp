// Scroll bars, the toolbar strip, up-down controls, track and progress bars, list box heights.
#include "win_test_support.h"

#include <QAbstractSlider>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

using WinControls = WinTest;

// The highest position is max - page + 1, so that the last page ends exactly at max: 99 - 10 + 1 =
// 90. A page of 0 takes nothing off the maximum, and a page longer than the range leaves only the
// minimum.
TEST_F(WinControls, ScrollPositionIsClampedToMaxMinusPagePlusOne) {
    HWND top = topLevel("top", 300, 200);
    HWND bar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 17, 150, top,
                               (HMENU)7, winInstance(), nullptr);
    ASSERT_TRUE(bar);
    struct Case {
        int min, max, page, setPos, want;
    } cases[] = {
        {0, 99, 10, 95, 90}, {0, 99, 10, 50, 50}, {0, 99, 0, 120, 99}, {0, 99, 100, 40, 0},
        {0, 99, 1, 99, 99},  {5, 20, 4, 0, 5},    {0, 9, 20, 5, 0},
    };
    for (const Case& k : cases) {
        // The mask leaves the position out, so the one from the previous case stays in force until
        // SetScrollPos replaces it.
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, k.min, k.max, (UINT)k.page, 0, 0};
        SetScrollInfo(bar, SB_CTL, &si, TRUE);
        SetScrollPos(bar, SB_CTL, k.setPos, TRUE);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), k.want) << k.max << " page " << k.page << " pos " << k.setPos;
    }
    // A larger page pulls the position back too.
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 90, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 90);
    // Only the page size is taken from the structure now. The limit falls to 99 - 30 + 1 = 70, and
    // the call returns the position after clamping.
    si.fMask = SIF_PAGE;
    si.nPage = 30;
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 70);
    SCROLLINFO got{sizeof(got), SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
    EXPECT_EQ(got.nMin, 0);
    EXPECT_EQ(got.nMax, 99);
    EXPECT_EQ(got.nPage, 30u);
    EXPECT_EQ(got.nPos, 70);
}

// A user's action on the bar only sends a message; the position changes when the owner sets it in
// response.
TEST_F(WinControls, ScrollBarTellsItsOwnerAndStaysWhereTheOwnerPutsIt) {
    HWND top = topLevel("top", 300, 200);
    HWND bar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 200, 17, top,
                               (HMENU)7, winInstance(), nullptr);
    // The position may run from 0 to 41, so a step of 1 or a page of 10 from 20 would stay in
    // range. The bar staying at 20 is therefore not the work of clamping.
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 50, 10, 20, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    auto* qbar = qobject_cast<QScrollBar*>(windowWidget(bar));
    ASSERT_TRUE(qbar);
    struct Case {
        QAbstractSlider::SliderAction action;
        int code;
    } cases[] = {{QAbstractSlider::SliderSingleStepAdd, SB_LINERIGHT},
                 {QAbstractSlider::SliderSingleStepSub, SB_LINELEFT},
                 {QAbstractSlider::SliderPageStepAdd, SB_PAGERIGHT},
                 {QAbstractSlider::SliderPageStepSub, SB_PAGELEFT}};
    for (const Case& k : cases) {
        seen.clear();
        // Triggers the Qt action that a click would cause, without depending on where the style
        // draws the arrows.
        qbar->triggerAction(k.action);
        auto got = seenOf(top, WM_HSCROLL);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(LOWORD(got[0].wParam), k.code);
        EXPECT_EQ(got[0].lParam, (LPARAM)bar);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 20); // nobody moved it
        EXPECT_EQ(qbar->value(), 20);
    }
    // When the owner moves it, it shows there.
    hook = [bar](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
        if (msg == WM_HSCROLL && LOWORD(wp) == SB_LINERIGHT)
            SetScrollPos(bar, SB_CTL, GetScrollPos(bar, SB_CTL) + 1, TRUE);
        return false;
    };
    qbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 21);
    // The Qt slider position is checked as well as the Windows one, since the two could drift
    // apart after an action the owner answers.
    EXPECT_EQ(qbar->sliderPosition(), 21);
}

TEST_F(WinControls, ToolbarButtonsStatesAndRelayedCommands) {
    HWND top = topLevel("main", 500, 300);
    // Created without a size: the toolbar works out its own height and takes its width from the
    // parent.
    HWND tb = CreateWindowExA(0, TOOLBARCLASSNAME, nullptr, WS_CHILD | TBSTYLE_TOOLTIPS, 0, 0, 0, 0, top,
                              (HMENU)60, winInstance(), nullptr);
    ASSERT_TRUE(tb);
    // The structure size has to be announced before buttons are added, since it tells the control
    // how to read the array.
    SendMessageA(tb, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBADDBITMAP std{HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
    // The first bitmap set starts at index 0, so the STD_ constants can serve directly as image
    // indices in the buttons below.
    EXPECT_EQ(SendMessageA(tb, TB_ADDBITMAP, 0, (LPARAM)&std), 0);
    TBBUTTON buttons[] = {
        {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
        {STD_FILEOPEN, 64, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {STD_UNDO, 220, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {STD_REDOW, 221, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    };
    SendMessageA(tb, TB_ADDBUTTONS, 4, (LPARAM)buttons);
    SendMessageA(tb, TB_AUTOSIZE, 0, 0);
    ShowWindow(tb, SW_SHOW);
    RECT r;
    GetWindowRect(tb, &r);
    EXPECT_EQ(r.bottom - r.top, 28);
    RECT cr;
    GetClientRect(top, &cr);
    EXPECT_EQ(r.right - r.left, cr.right);
    // The separator counts as a button here, but it has no QToolButton, which is why the widget
    // search below finds three. Index 1 there is the undo button with command 220.
    EXPECT_EQ(SendMessageA(tb, TB_BUTTONCOUNT, 0, 0), 4);
    EXPECT_TRUE(SendMessageA(tb, TB_SETSTATE, 220, MAKELONG(TBSTATE_INDETERMINATE, 0)));
    EXPECT_EQ(SendMessageA(tb, TB_GETSTATE, 220, 0), TBSTATE_INDETERMINATE);
    // No button has the command 999, so the call reports failure.
    EXPECT_FALSE(SendMessageA(tb, TB_SETSTATE, 999, MAKELONG(TBSTATE_ENABLED, 0)));
    auto buttonsOf = windowWidget(tb)->findChildren<QToolButton*>();
    ASSERT_EQ(buttonsOf.size(), 3);
    QToolButton* undo = buttonsOf[1];
    EXPECT_FALSE(undo->isEnabled()); // 16 lacks "enabled": greyed and not clickable
    // A click on the greyed button must produce no command; the same click after enabling produces
    // exactly one.
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_TRUE(seenOf(top, WM_COMMAND).empty());
    SendMessageA(tb, TB_SETSTATE, 220, MAKELONG(TBSTATE_ENABLED, 0));
    EXPECT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    auto cmds = seenOf(top, WM_COMMAND);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(LOWORD(cmds[0].wParam), 220);
    // Separators take room: the first button starts after it.
    EXPECT_GT(buttonsOf[0]->x(), 0);
    // The toolbar passes its children's commands to its parent.
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_NUMBER, 210, 3, 39,
                                20, tb, (HMENU)61, winInstance(), nullptr);
    seen.clear();
    SetWindowTextA(edit, "9");
    cmds = seenOf(top, WM_COMMAND);
    // Setting the text notifies twice, EN_UPDATE first and then EN_CHANGE, so the one of interest
    // is the second.
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[1].wParam, MAKEWPARAM(61, EN_CHANGE));
    EXPECT_EQ(cmds[1].lParam, (LPARAM)edit);
    EXPECT_EQ(GetDlgItem(tb, 61), edit);
}

TEST_F(WinControls, UpDownSitsInsideItsBuddyAndWritesItsNumber) {
    HWND top = topLevel("main", 400, 200);
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_NUMBER, 55, 3, 39,
                                20, top, (HMENU)62, winInstance(), nullptr);
    // The last three arguments are the upper limit, the lower limit and the start, in that order:
    // 99, 2 and 50.
    HWND ud = CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 0, 0, top,
                                  162, winInstance(), edit, 99, 2, 50);
    ASSERT_TRUE(ud);
    RECT er, ur;
    GetWindowRect(edit, &er);
    GetWindowRect(ud, &ur);
    EXPECT_EQ(ur.right, er.right + (ur.right - ur.left)); // it took the right part of the edit's room
    EXPECT_EQ(ur.left, er.right);
    EXPECT_EQ(ur.top, er.top);
    EXPECT_EQ(ur.bottom - ur.top, 20);
    // The arrows take their width out of the edit, so the two together still fill its original 39
    // pixels.
    EXPECT_EQ((er.right - er.left) + (ur.right - ur.left), 39);
    char text[16];
    GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ(text, "50");
    // The arrows step, stop at the range's ends and rewrite the buddy (which notifies EN_CHANGE).
    QWidget* w = windowWidget(ud);
    // Points just inside the top and bottom edges, one in each arrow's half.
    QPoint upper(w->width() / 2, 2), lower(w->width() / 2, w->height() - 3);
    seen.clear();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, upper);
    GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ(text, "51");
    bool changed = false;
    for (const Seen& s : seenOf(top, WM_COMMAND))
        changed |= s.wParam == MAKEWPARAM(62, EN_CHANGE);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(seenOf(top, WM_VSCROLL).empty());
    // At the upper limit, so the click that follows must leave 99 standing and not wrap round to
    // 2.
    SendMessageA(ud, UDM_SETPOS, 0, MAKELONG(99, 0));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, upper);
    GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ(text, "99");
    SendMessageA(ud, UDM_SETPOS, 0, MAKELONG(1, 0)); // below the range: held at its end
    // The position is in the low word only; the high word of the answer reports errors.
    EXPECT_EQ(LOWORD(SendMessageA(ud, UDM_GETPOS, 0, 0)), 2);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, lower);
    GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ(text, "2");
    // A number typed into the buddy is where the next step starts.
    SetWindowTextA(edit, "30");
    // Stepping down gives 29 only if the control reads the buddy first. Its own last position was
    // 2, where a step down would have stayed.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, lower);
    GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ(text, "29");
}

TEST_F(WinControls, TrackBarAndProgressBar) {
    HWND top = topLevel("main", 500, 300);
    HWND track = CreateWindowExA(0, TRACKBAR_CLASS, "Tolerance Track", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS,
                                 280, 215, 140, 20, top, (HMENU)1, winInstance(), nullptr);
    ASSERT_TRUE(track);
    // The low word holds the minimum and the high word the maximum.
    SendMessageA(track, TBM_SETRANGE, TRUE, MAKELONG(0, 100));
    SendMessageA(track, TBM_SETTICFREQ, 10, 0);
    SendMessageA(track, TBM_SETPAGESIZE, 0, 0);
    seen.clear();
    // The program's own change must not come back as a scroll message, or an owner that sets the
    // position while handling one would be called again.
    SendMessageA(track, TBM_SETPOS, TRUE, 50);
    EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 50);
    EXPECT_TRUE(seenOf(top, WM_HSCROLL).empty()); // setting it is silent
    auto* slider = qobject_cast<QSlider*>(windowWidget(track));
    ASSERT_TRUE(slider);
    // The same Qt action as for the scroll bar, but here the control takes the step itself and
    // also tells its parent.
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    auto got = seenOf(top, WM_HSCROLL);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(LOWORD(got[0].wParam), TB_LINEDOWN);
    EXPECT_EQ(got[0].lParam, (LPARAM)track);
    EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 51); // a track bar moves by itself

    HWND progress = CreateWindowExA(0, PROGRESS_CLASS, nullptr, WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 25, 50,
                                    255, 20, top, (HMENU)2101, winInstance(), nullptr);
    // The return value is the previous range, so this shows that a new bar starts with 0 to 100.
    EXPECT_EQ(SendMessageA(progress, PBM_SETRANGE, 0, MAKELPARAM(0, 100)), MAKELONG(0, 100));
    EXPECT_EQ(SendMessageA(progress, PBM_SETPOS, 40, 0), 0);
    // PBM_SETPOS returns the position it replaces, hence 40 here; the 140 itself is held at the
    // upper limit, as the next check shows.
    EXPECT_EQ(SendMessageA(progress, PBM_SETPOS, 140, 0), 40);
    EXPECT_EQ(SendMessageA(progress, PBM_GETPOS, 0, 0), 100);
}

TEST_F(WinControls, WindowScrollBarsTakeRoomAndClampLikeControls) {
    HWND top = topLevel("top", 300, 200);
    HWND pane = child(top, 3, 0, 0, 200, 100, WS_VSCROLL | WS_HSCROLL);
    RECT cr;
    GetClientRect(pane, &cr);
    EXPECT_EQ(cr.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(cr.bottom, 100 - GetSystemMetrics(SM_CYHSCROLL));
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 49, 20, 45, 0};
    // 49 - 20 + 1 = 30 is the furthest position, so the 45 asked for is pulled back.
    EXPECT_EQ(SetScrollInfo(pane, SB_VERT, &si, TRUE), 30);
    EXPECT_EQ(GetScrollPos(pane, SB_VERT), 30);
    // The horizontal bar keeps its own values, untouched by what is set on the vertical one.
    EXPECT_EQ(GetScrollPos(pane, SB_HORZ), 0);
    // Hiding a bar gives its room back and reports the new size.
    seen.clear();
    ShowScrollBar(pane, SB_HORZ, FALSE);
    GetClientRect(pane, &cr);
    EXPECT_EQ(cr.bottom, 100);
    auto sizes = seenOf(pane, WM_SIZE);
    // Exactly one WM_SIZE, carrying the new client size: the width still lacks the vertical bar,
    // while the height is whole again.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(200 - GetSystemMetrics(SM_CXVSCROLL), 100));
    // The bar's own actions reach the window itself, with no control in lParam.
    auto bars = windowWidget(pane)->parentWidget()->findChildren<QScrollBar*>();
    QScrollBar* vertical = nullptr;
    for (QScrollBar* b : bars)
        if (b->orientation() == Qt::Vertical)
            vertical = b;
    ASSERT_TRUE(vertical);
    vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
    auto got = seenOf(pane, WM_VSCROLL);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(LOWORD(got[0].wParam), SB_PAGEUP);
    EXPECT_EQ(got[0].lParam, 0);
}

// Without LBS_NOINTEGRALHEIGHT a list box is cut to its borders and a whole number of rows, at creation,
// when it is sized and when its font changes; the rows follow the font.
TEST_F(WinControls, ListBoxKeepsToWholeRowsUnlessTold) {
    HWND top = topLevel("top", 400, 400);
    // A negative height asks for characters 26 pixels high, enough to make the rows differ from
    // those of the default font.
    HFONT big = CreateFontA(-26, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    struct Case {
        DWORD style;
        int height, resized;
    } cases[] = {{WS_BORDER | WS_VSCROLL, 100, 151},
                 {WS_BORDER, 57, 203},
                 {0, 83, 121},
                 {WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 100, 151}};
    // Each style goes through creation, a resize and a font change, since the cutting to whole
    // rows has to be done anew at each of them.
    for (const Case& k : cases) {
        HWND list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | k.style, 5, 5, 150, k.height,
                                    top, (HMENU)9, winInstance(), nullptr);
        ASSERT_TRUE(list);
        auto* qlist = qobject_cast<QListWidget*>(windowWidget(list));
        ASSERT_TRUE(qlist);
        // Without an item there is no row 0, and its size hint could not serve as the row height.
        SendMessageA(list, LB_ADDSTRING, 0, (LPARAM) "row");
        bool whole = !(k.style & LBS_NOINTEGRALHEIGHT);
        // Row height and border are read afresh at each call, because the font change alters the
        // row. The height must be the largest one that fits: with rows of 16 and borders of 2
        // pixels together, 100 asked gives 2 + 6 * 16 = 98.
        auto check = [&](int asked, const char* when) {
            RECT r;
            ASSERT_TRUE(GetWindowRect(list, &r));
            int h = r.bottom - r.top, row = qlist->sizeHintForRow(0), border = 2 * qlist->frameWidth();
            ASSERT_GT(row, 0);
            if (!whole) {
                EXPECT_EQ(h, asked) << when;
                return;
            }
            EXPECT_EQ((h - border) % row, 0) << when << ": height " << h << ", row " << row;
            EXPECT_LE(h, asked) << when;
            EXPECT_GT(h, asked - row) << when;
        };
        check(k.height, "created");
        MoveWindow(list, 5, 5, 150, k.resized, TRUE);
        check(k.resized, "moved");
        SendMessageA(list, WM_SETFONT, (WPARAM)big, TRUE);
        // Measured against the height last asked for, not the one already cut down, so that
        // repeated font changes cannot shrink the list bit by bit.
        check(k.resized, "new font");
        DestroyWindow(list);
    }
    // Deleted only after the last list that used the font is gone.
    DeleteObject(big);
}
