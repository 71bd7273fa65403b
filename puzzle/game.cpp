// The play and edit screen: its window tree, the automatic cell size, the grid window's layout,
// snap and scrolling.
#include "puzzle/game.h"
#include "puzzle/gameshared.h"
#include "puzzle/clues.h"

// Builds the screen for solving or editing and keeps the grid, line strips, clue panes and
// thumbnail in step with one cell size. startgame drops the old windows and creates new ones;
// autosizegrid then chooses the cell size and sends message 50, which lays out the clues first and
// the grid after them. gridsnap trims the grid window to whole cells, and gridlayout places
// everything around the result. Scrolling slides full-size windows behind smaller views. The
// window handles are globals shared with the clue panes and are set to null when their windows go.
int gwxsize, gwysize;
// Cells shown across and down, as gridsnap last counted them. relayout multiplies them by the cell
// size to keep the same number in view.
int showx = 99, showy = 99;
int hlcol = -1, hlrow = -1;
int stretch = 0;

HWND ghscroll, gvscroll, viewwnd, gamewnd;
HWND vlineviewwnd, vlinewnd, hlineviewwnd, hlinewnd, selgridwnd;
HWND miniwnd, editortitlewnd;

// The strips sit outside the grid window while solving with them below the grid or off.
static int stripsoutside() {
    return (playing != MODEEDITING && (lineselpos == 2 || lineselpos == 3)) ? 1 : 0;
}
// The narrower case: only with lineselpos 2 do the strips lie in the clue panes, whose frames then
// give up 9 pixels to them.
static int stripsinpanes() {
    return (playing != MODEEDITING && lineselpos == 2) ? 1 : 0;
}

// Margins, bar and strip take 55 pixels of the client area, or 45 when s is 1. A client extent of
// 264 with s 0 and bs 20 leaves 209, so ten cells fit and the result is 201; the extra pixel
// matches the game window's bs * xblocks + 1. bs must not be 0.
int snapsize(int clientextent, int s, int bs) {
    int a = clientextent + 10 * s - 55;
    return bs * (a / bs) + 1;
}

static void clientsize(HWND window, int* w, int* h) {
    RECT r = {0, 0, 0, 0};
    GetClientRect(window, &r);
    *w = r.right - r.left;
    *h = r.bottom - r.top;
}

// The layout counts on a sizing frame of 3 pixels a side: the grid window's client area is its
// size less 6. A thicker frame is made up for by a larger window placed further out, so that the
// client area lies exactly where it would with 3 pixels.
static int framesurplus(HWND window) {
    RECT w = {0, 0, 0, 0}, c = {0, 0, 0, 0};
    if (!GetWindowRect(window, &w) || !GetClientRect(window, &c))
        return 0;
    // A frame of 8 pixels a side makes the difference 16, f 8 and the surplus 5.
    int f = ((w.right - w.left) - (c.right - c.left)) / 2;
    return f > 3 ? f - 3 : 0;
}

// Callers pass the size as if the frame were 3 pixels. The client area then starts at -27 in the
// background window, so cells at 43 appear at 16 there; the positions in gridlayout rest on this.
static void placegrid(HWND window, int width, int height, BOOL repaint) {
    int e = framesurplus(window);
    MoveWindow(window, -30 - e, -30 - e, width + 2 * e, height + 2 * e, repaint);
}

// A bar that does not exist yet counts as unscrolled.
static int scrollpos(HWND bar) {
    return bar ? GetScrollPos(bar, SB_CTL) : 0;
}

void autosizegrid() {
    if (autosize) {
        int W, H;
        clientsize(mainwnd, &W, &H);
        // While solving, line buttons inside the grid window (lineselpos 0 and 1) take 10 pixels of
        // the height that the size allows; the last row would otherwise need a scroll bar.
        if (playing != MODEEDITING && lineselpos < 2)
            H -= 10;
        // layoutclues stored the two clue counts, which is one reason why startgame creates the
        // clue panes before it comes here.
        blocksize = autoblocksize(W, H, playing != MODEEDITING, vclues.maxcount, hclues.maxcount);
        SetDlgItemInt(toolbar, 61, blocksize, FALSE);
    }
    // The 1 asks relayout for the largest window that gridminmax allows, so a new cell size can
    // change how many cells are shown.
    SendMessage(gridwnd, 50, 1, 0);
    SendMessage(gridwnd, WM_EXITSIZEMOVE, 0, 0);
}

// Builds the strips anew, because lineselpos and the mode decide which windows hold them. Strips
// are destroyed before the views around them, while their handles are still valid. The new strips
// and views have no size until the next gridlayout.
void setselbars() {
    DestroyWindow(vlinewnd);
    DestroyWindow(hlinewnd);
    DestroyWindow(vlineviewwnd);
    DestroyWindow(hlineviewwnd);
    DestroyWindow(selgridwnd);
    vlinewnd = hlinewnd = vlineviewwnd = hlineviewwnd = selgridwnd = nullptr;
    bool solving = playing != MODEEDITING;
    HWND rowparent = gridwnd, colparent = gridwnd;
    // The clue panes must exist by now, since they become the parents of the strips.
    if (lineselpos == 2 && solving) {
        rowparent = hclues.pane;
        colparent = vclues.pane;
    }
    vlineviewwnd = CreateWindow("General Window", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, rowparent, nullptr,
                                hinst, nullptr);
    vlinewnd = CreateWindow("V Line Window", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, vlineviewwnd, nullptr,
                            hinst, nullptr);
    hlineviewwnd = CreateWindow("General Window", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, colparent, nullptr,
                                hinst, nullptr);
    hlinewnd = CreateWindow("H Line Window", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hlineviewwnd, nullptr,
                            hinst, nullptr);
    if (!(lineselpos == 3 && solving))
        selgridwnd = CreateWindow("Select Grid Window", "", WS_CHILD | WS_VISIBLE, 43, 43, 10, 10, gridwnd,
                                  nullptr, hinst, nullptr);
}

// playing must be set before the call: it decides between the editor's windows and the clue panes
// with the timer. The puzzle's size and cells must be in place too, as the lines are checked and
// the windows sized from them.
void startgame() {
    DestroyWindow(timerwnd);
    timerwnd = nullptr;
    DestroyWindow(gridsizewnd);
    gridsizewnd = nullptr;
    DestroyWindow(backwnd);
    backwnd = nullptr;
    // Everything below the background window went with it.
    gridwnd = ghscroll = gvscroll = viewwnd = gamewnd = nullptr;
    vlineviewwnd = vlinewnd = hlineviewwnd = hlinewnd = selgridwnd = nullptr;
    miniwnd = minigridwnd = editortitlewnd = nullptr;
    // relayout tests vclues.pane and panelayout tests the grid's bars, so an old handle left here
    // would be taken for a live window.
    vclues.pane = vclues.disp = vclues.frame = nullptr;
    hclues.pane = hclues.disp = hclues.frame = nullptr;
    cvscroll = chscroll = nullptr;

    ShowWindow(toolbar, SW_SHOW);
    checkalllines();
    showmistakes = 0;
    emptyundo();
    EnableMenuItem(menu, 231, MF_BYCOMMAND | (playing == MODEEDITING ? MF_GRAYED : MF_ENABLED));
    EnableMenuItem(playingmenu, 220, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(playingmenu, 221, MF_BYCOMMAND | MF_GRAYED);
    SendMessage(toolbar, TB_SETSTATE, 221, MAKELONG(TBSTATE_INDETERMINATE, 0));
    SendMessage(toolbar, TB_SETSTATE, 220, MAKELONG(TBSTATE_INDETERMINATE, 0));

    if (playing == MODEEDITING) {
        // The edits' start-up notices must not change the size.
        int xb = xblocks, yb = yblocks;
        gridsizewnd = CreateWindow("Grid Size Window", "", WS_CHILD | WS_VISIBLE, 265, 0, 160, 26, toolbar,
                                   nullptr, hinst, nullptr);
        xblocks = xb;
        yblocks = yb;
    }
    backwnd = CreateWindow("Background Window", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, mainwnd, nullptr,
                           hinst, nullptr);
    {
        int W, H;
        clientsize(mainwnd, &W, &H);
        // The background window starts at 0 by 0, yet gridminmax and gridlayout measure it. The
        // main window is therefore sent its own size again before the grid is built.
        SendMessage(mainwnd, WM_SIZE, 0, MAKELPARAM(W, H));
    }
    if (playing == MODEEDITING) {
        editortitlewnd = CreateWindow("Editor Title Window", "EDITOR MODE", WS_CHILD | WS_VISIBLE, 300, 0, 60,
                                      60, backwnd, nullptr, hinst, nullptr);
    } else {
        vclues.pane = CreateWindow("V Clue Window", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 200, 0, 100,
                                   200, backwnd, nullptr, hinst, nullptr);
        hclues.pane = CreateWindow("H Clue Window", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 200, 200,
                                   100, backwnd, nullptr, hinst, nullptr);
        timer = 0;
        timerwnd = CreateDialog(hinst, MAKEINTRESOURCE(1500), mainwnd, TimerDialogProcedure);
        ShowWindow(timerwnd, showtimer ? SW_SHOW : SW_HIDE);
        BringWindowToTop(timerwnd);
        UpdateWindow(timerwnd);
    }
    gridwnd = CreateWindow("Grid Window", "", WS_CHILD | WS_VISIBLE | WS_THICKFRAME, -30, -30, 210, 210,
                           backwnd, nullptr, hinst, nullptr);
    // Comes after gridwnd is assigned, because the strips or the corner window are created as its
    // children.
    setselbars();
    miniwnd = CreateWindow("Mini Window", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 101, 101,
                           backwnd, nullptr, hinst, nullptr);
    DestroyWindow(intrownd);
    intrownd = nullptr;
    SetMenu(mainwnd, playing == MODESOLVING ? playingmenu : menu);
    InvalidateRect(statuswnd, nullptr, TRUE);
    autosizegrid();
    SendMessage(gridwnd, WM_EXITSIZEMOVE, 0, 0);
    highlightclues(-1, -1);
}

// Strips, scroll bars, view, clue frames and panes, editor title and thumbnail for the grid
// window's present size.
static void gridlayout(HWND window) {
    int bs = blocksize;
    int W, H, BW, BH;
    clientsize(window, &W, &H);
    clientsize(backwnd, &BW, &BH);
    int s = stripsoutside(), s2 = stripsinpanes();
    // The view is cut to whole cells here as well, so no partial cell shows while the frame is
    // still being dragged.
    gwxsize = snapsize(W, s, bs);
    gwysize = snapsize(H, s, bs);
    int hpos = scrollpos(ghscroll), vpos = scrollpos(gvscroll);

    // Strips before the cells: the bars take 26 to 43, the strips 43 to 53, and the cells start at
    // 53.
    if (playing == MODEEDITING || lineselpos == 1) {
        MoveWindow(vlineviewwnd, 43, 53, 10, gwysize, TRUE);
        MoveWindow(hlineviewwnd, 53, 43, gwxsize, 10, TRUE);
        MoveWindow(ghscroll, 53, 26, gwxsize, 17, TRUE);
        MoveWindow(gvscroll, 26, 53, 17, gwysize, TRUE);
        MoveWindow(viewwnd, 53, 53, gwxsize, gwysize, TRUE);
    } else {
        // Strips after the cells: the cells start at 43 and the strips begin where the view ends.
        if (lineselpos == 0) {
            MoveWindow(vlineviewwnd, gwxsize + 43, 43, 10, gwysize, TRUE);
            MoveWindow(hlineviewwnd, 43, gwysize + 43, gwxsize, 10, TRUE);
            MoveWindow(selgridwnd, gwxsize + 43, gwysize + 43, 10, 10, TRUE);
        } else {
            // With lineselpos 2 these are positions inside the clue panes, where one pixel is cut
            // off and 9 show. With lineselpos 3 the parent is the grid window, whose client area
            // starts at -27 in the background window, so the strips fall outside it and are
            // clipped away.
            MoveWindow(vlineviewwnd, -1, 17, 10, gwysize, TRUE);
            MoveWindow(hlineviewwnd, 17, -1, gwxsize, 10, TRUE);
            MoveWindow(selgridwnd, 32, 32, 10, 10, TRUE);
        }
        MoveWindow(ghscroll, 43, 26, gwxsize, 17, TRUE);
        MoveWindow(gvscroll, 26, 43, 17, gwysize, TRUE);
        MoveWindow(viewwnd, 43, 43, gwxsize, gwysize, TRUE);
    }
    // The bars count cells, not pixels: a width of 201 with bs 20 makes a page of 10.
    setscrollbar(ghscroll, 0, xblocks - 1, gwxsize / bs, true);
    setscrollbar(gvscroll, 0, yblocks - 1, gwysize / bs, true);
    // The bars may have clamped their positions to the new page.
    hpos = scrollpos(ghscroll);
    vpos = scrollpos(gvscroll);
    MoveWindow(hlinewnd, -hpos * bs, 0, bs * xblocks + 1, 11, TRUE);
    MoveWindow(vlinewnd, 0, -vpos * bs, 11, bs * yblocks + 1, TRUE);

    if (playing == MODEEDITING) {
        MoveWindow(editortitlewnd, ((BW - W) + 24) / 2 + W - 74, (BH - 100) / 2 - 20, 100, 40, TRUE);
    } else if (vclues.pane && hclues.pane) {
        // Brings the clues level with the cells. Cells at 53 in the grid window lie at 26 in the
        // background window, and the clue frame starts one pixel further on; cells at 43 give 17
        // in the same way.
        int y0 = lineselpos == 1 ? 27 : 17;
        MoveWindow(hclues.frame, 9 * s2 + 1, y0, (BW - W) - 10 * s2 + 22, gwysize - 1, TRUE);
        MoveWindow(vclues.frame, y0, 9 * s2 + 1, gwxsize - 1, (BH - H) - 10 * s2 + 22, TRUE);
        // The pane starts at W - 24, the grid window's outer edge. It takes the room up to 2
        // pixels before the background's edge or the length of the longest line, whichever is
        // less.
        int hw = (BW - W) + 22, hm = hclues.maxextent + 9 * s + 1;
        MoveWindow(hclues.pane, W - 24, 0, hw < hm ? hw : hm, gwysize + 27, TRUE);
        int vh = (BH - H) + 22, vm = vclues.maxextent + 9 * s + 1;
        MoveWindow(vclues.pane, 0, H - 24, gwxsize + 27, vh < vm ? vh : vm, TRUE);
    }
    // Centres the thumbnail between the grid window's edge and the background's. With BW 600 and W
    // 255 the free space runs from 231 to 600 and mx is 365, which puts the middle at 415.
    int mx = ((BW - W) + 24) / 2 + W - 74;
    int my = ((BH - H) + 24) / 2 + H - 74;
    // A thumbnail that would reach too low is moved up until it ends 3 pixels above the
    // background's bottom.
    if (BH - 3 < ((BH - H) + 24) / 2 + H + 26)
        my = BH - 104;
    MoveWindow(miniwnd, mx, my, 101, 101, TRUE);
    MoveWindow(minigridwnd, 0, 0, 101, 101, TRUE);
    MoveWindow(gamewnd, -hpos * bs, -vpos * bs, bs * xblocks + 1, bs * yblocks + 1, TRUE);
}

static void gridminmax(HWND window, MINMAXINFO* info) {
    int bs = blocksize, s = stripsoutside();
    int BW, BH;
    clientsize(backwnd, &BW, &BH);
    // Two cells are the least and the whole puzzle the most: ten cells of 20 with s 0 give 261,
    // the size gridsnap picks for them. Windows applies these limits to MoveWindow as well as to
    // dragging, and relayout relies on that.
    int minimum = 2 * bs - 9 * s + 61;
    info->ptMinTrackSize.x = minimum;
    info->ptMinTrackSize.y = minimum;
    int mw = bs * xblocks - 10 * s + 61;
    // The window starts at -30, so this cap leaves 111 pixels of the background free beside it.
    info->ptMaxTrackSize.x = mw < BW - 81 ? mw : BW - 81;
    int mh, lim;
    if (playing == MODEEDITING) {
        mh = bs * yblocks + 61;
        // No column clues lie below the grid while editing, so the window may reach down to one
        // pixel before the background's bottom.
        lim = BH + 29;
    } else {
        mh = bs * yblocks - 10 * s + 61;
        lim = BH - 81;
    }
    info->ptMaxTrackSize.y = mh < lim ? mh : lim;
    // The limits apply to the whole window with its frame, so they grow by the same amount that
    // placegrid adds.
    int e = 2 * framesurplus(window);
    info->ptMinTrackSize.x += e;
    info->ptMinTrackSize.y += e;
    info->ptMaxTrackSize.x += e;
    info->ptMaxTrackSize.y += e;
}

// Snapping again changes nothing, so repeated WM_EXITSIZEMOVE messages do no harm: 201 pixels of
// cells give a window of 261 and a client area of 255, from which snapsize gets 201 again.
static void gridsnap(HWND window) {
    int bs = blocksize, s = stripsoutside();
    int W, H;
    clientsize(window, &W, &H);
    gwxsize = snapsize(W, s, bs);
    gwysize = snapsize(H, s, bs);
    showx = gwxsize / bs;
    showy = gwysize / bs;
    placegrid(window, gwxsize - 10 * s + 60, gwysize - 10 * s + 60, TRUE);
}

static void relayout(HWND window, WPARAM large) {
    InvalidateRect(gamewnd, nullptr, TRUE);
    // The displays come first because their WM_SIZE recomputes maxextent, which the panes and
    // gridlayout then use. With playing at MODENONE the clue panes can still be on screen, and
    // they are laid out too.
    if (playing == MODESOLVING || (playing == MODENONE && vclues.pane)) {
        SendMessage(vclues.disp, WM_SIZE, 0, 0);
        SendMessage(hclues.disp, WM_SIZE, 0, 0);
        SendMessage(vclues.pane, WM_SIZE, 0, 0);
        SendMessage(hclues.pane, WM_SIZE, 0, 0);
        InvalidateRect(vclues.disp, nullptr, TRUE);
        InvalidateRect(hclues.disp, nullptr, TRUE);
        InvalidateRect(vclues.pane, nullptr, TRUE);
        InvalidateRect(hclues.pane, nullptr, TRUE);
    }
    InvalidateRect(vlinewnd, nullptr, TRUE);
    InvalidateRect(hlinewnd, nullptr, TRUE);
    InvalidateRect(vlineviewwnd, nullptr, TRUE);
    InvalidateRect(hlineviewwnd, nullptr, TRUE);
    int bs = blocksize;
    int t = (lineselpos < 2 || playing == MODEEDITING) ? 1 : 0;
    // Asks for 5 pixels more than the cells need, which the snap trims. Ten cells of 20 with t 1
    // make 266, a client area of 260, and snapsize finds ten cells again.
    int w = showx * bs + 10 * t + 56, h = showy * bs + 10 * t + 56;
    // 999 is a request, not a final size: gridminmax cuts it down to the largest window allowed.
    if (large == 1)
        w = h = 999;
    placegrid(window, w, h, FALSE);
    SendMessage(window, WM_EXITSIZEMOVE, 0, 0);
    InvalidateRect(minigridwnd, nullptr, TRUE);
    InvalidateRect(statuswnd, nullptr, TRUE);
    InvalidateRect(backwnd, nullptr, TRUE);
    // Called directly because MoveWindow brings a WM_SIZE only when the size changes, and a new
    // cell size can leave the window as large as before.
    gridlayout(window);
}

// Thumb codes set the position outright; the others move it by line or page. Any other code, such
// as SB_ENDSCROLL, returns false and leaves pos alone. The result is not limited to the bar's
// range, which callers leave to SetScrollPos.
bool scrollstep(WPARAM wparam, int line, int page, int* pos) {
    switch (LOWORD(wparam)) {
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        *pos = HIWORD(wparam);
        return true;
    case SB_LINEUP:
        *pos -= line;
        return true;
    case SB_LINEDOWN:
        *pos += line;
        return true;
    case SB_PAGEUP:
        *pos -= page;
        return true;
    case SB_PAGEDOWN:
        *pos += page;
        return true;
    }
    return false;
}

static void gridscroll(HWND window, bool vertical, WPARAM wparam) {
    HWND bar = vertical ? gvscroll : ghscroll;
    int bs = blocksize;
    int W, H;
    clientsize(window, &W, &H);
    // A page is the number of whole cells in view: a client extent of 255 with bs 20 gives 10.
    int page = ((vertical ? H : W) - 45) / bs;
    int pos = GetScrollPos(bar, SB_CTL);
    if (!scrollstep(wparam, 1, page, &pos))
        return;
    SetScrollPos(bar, SB_CTL, pos, TRUE);
    // Read back from the bars, since SetScrollPos may have limited the new position.
    int hpos = scrollpos(ghscroll), vpos = scrollpos(gvscroll);
    MoveWindow(gamewnd, -hpos * bs, -vpos * bs, bs * xblocks + 1, bs * yblocks + 1, TRUE);
    if (vertical) {
        // The row clues move with the rows: the pane's WM_SIZE makes panelayout read gvscroll, so
        // the bar must hold its new position by now.
        SendMessage(hclues.pane, WM_SIZE, 0, 0);
        MoveWindow(vlinewnd, 0, -vpos * bs, bs, bs * yblocks + 1, TRUE);
    } else {
        SendMessage(vclues.pane, WM_SIZE, 0, 0);
        MoveWindow(hlinewnd, -hpos * bs, 0, bs * xblocks + 1, bs, TRUE);
    }
}

LRESULT CALLBACK GridWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE: {
        int bs = blocksize;
        ghscroll = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 43, 26, 200, 18, window,
                                nullptr, hinst, nullptr);
        gvscroll = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 26, 43, 18, 190, window,
                                nullptr, hinst, nullptr);
        viewwnd = CreateWindow("General Window", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window, nullptr,
                               hinst, nullptr);
        // The game window has the size of the whole puzzle and is moved inside viewwnd, which
        // clips it to the visible cells.
        gamewnd = CreateWindow("Game Window", "", WS_CHILD | WS_VISIBLE, 0, 0, bs * xblocks + 1,
                               bs * yblocks + 1, viewwnd, nullptr, hinst, nullptr);
        return 0;
    }
    case WM_GETMINMAXINFO:
        gridminmax(window, (MINMAXINFO*)lparam);
        return 0;
    // Comes from Windows when the user lets go of the frame, and from autosizegrid, startgame and
    // relayout when they want the same snap.
    case WM_EXITSIZEMOVE:
        gridsnap(window);
        return 0;
    // This window's own message for a full layout: wparam 1 asks for the largest size, any other
    // value keeps showx by showy cells.
    case 50:
        relayout(window, wparam);
        return 0;
    case WM_SIZE:
        gridlayout(window);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        gridscroll(window, message == WM_VSCROLL, wparam);
        return 0;
    case WM_PAINT: {
        // The grid window does not clip its children: a repaint of it covers the cells and the
        // strips, which then paint themselves again.
        PAINTSTRUCT ps;
        // The pair marks the area as painted; without it WM_PAINT would keep coming.
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        InvalidateRect(gamewnd, nullptr, FALSE);
        InvalidateRect(vlinewnd, nullptr, FALSE);
        InvalidateRect(hlinewnd, nullptr, FALSE);
        InvalidateRect(selgridwnd, nullptr, FALSE);
        return 0;
    }
    }
    return DefWindowProc(window, message, wparam, lparam);
}

// playing is set first because startgame chooses the windows by it. The menu is set last because
// startgame puts up its own, and it has no case for the editing menu.
void openeditor() {
    playing = MODEEDITING;
    startgame();
    InvalidateRect(gridwnd, nullptr, TRUE);
    InvalidateRect(minigridwnd, nullptr, TRUE);
    SetMenu(mainwnd, editingmenu);
}

void editnew() {
    // The question also comes while editing, as any mode but MODENONE has a grid to lose. After
    // Cancel nothing has been changed.
    if (playing != MODENONE && MessageBox(mainwnd, "This will erase the current grid. Continue?",
                                          "Edit New Grid", MB_OKCANCEL) != IDOK)
        return;
    cleargrid(block);
    clearnonoinfo();
    openeditor();
}

void editthis(bool ask) {
    // The two undo positions differ once there are moves to lose; with none, the editor opens
    // without a question.
    if (ask && playing != MODENONE && playing != MODEEDITING && undostart != undoindex &&
        MessageBox(mainwnd, "This will end the current game. Continue?", "Edit Current Grid", MB_OKCANCEL) !=
            IDOK)
        return;
    // The editor's cells come from realblock, where anything but 1 becomes 0. This overwrites what
    // the player had in block, so it must come after the question.
    for (int x = 0; x < GRIDCELLS; x++)
        for (int y = 0; y < GRIDCELLS; y++)
            block[x][y] = realblock[x][y] == 1 ? 1 : 0;
    restartundo();
    openeditor();
}
