// The cell window with its mouse rules and painting, the line selector strips, the select-all
// button, the thumbnail and the highlighted line.
#include "puzzle/game.h"
#include "puzzle/gameshared.h"
#include "puzzle/clues.h"

#include <algorithm>
#include <cstdlib>

// Turns mouse input on the cell window, the selector strips and the select-all button into model
// changes, and paints the outcome. A press saves the undo position and changes cells, moves with a
// button held go on according to drawstate, and the release closes the undo step. Painting comes
// back from the model: its cell notice reaches repaintcell, which invalidates the cell in both
// views, and the paint handlers then read block afresh. The window procedures share hlcol, hlrow
// and drawstate. A change can end the game, so code that makes several in a row tests playing
// again in between.
static int hposcells() {
    return ghscroll ? GetScrollPos(ghscroll, SB_CTL) : 0;
}
static int vposcells() {
    return gvscroll ? GetScrollPos(gvscroll, SB_CTL) : 0;
}

// Inside the visible part of the view, and (unlike a scrolled-past view would allow) inside the
// puzzle area.
static bool visiblecell(int x, int y) {
    // x and y count from the corner of the whole grid, not of the view, so the scroll offset comes
    // off before the comparison. gwxsize is whole cells plus 1, hence the minus 1: with 20-pixel
    // cells, 10 of them visible and the bar at 5, gwxsize is 201 and x must stay below 100 + 200 =
    // 300.
    int bs = blocksize;
    if (x < 0 || y < 0)
        return false;
    if (x - hposcells() * bs >= gwxsize - 1 || y - vposcells() * bs >= gwysize - 1)
        return false;
    return x / bs < xblocks && y / bs < yblocks;
}

static bool anybutton(WPARAM keys) {
    return (keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
}

// A leave request is used up once WM_MOUSELEAVE has been delivered, so the move handlers ask again
// on every move. Without a pending request the highlight would stay on after the pointer has gone.
static void trackleave(HWND window) {
    TRACKMOUSEEVENT request;
    request.cbSize = sizeof(request);
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = window;
    request.dwHoverTime = 0;
    TrackMouseEvent(&request);
}

// Splits w - 1 by h - 1 pixels, leaving one for the closing outline, and takes the smaller scale
// for both directions unless stretch is set. In a 101 x 101 window with 10 columns and 5 rows the
// scales 10 and 20 both become 10, the grid starts at y = 25, and cell (3, 2) covers 30 to 40
// across and 45 to 55 down.
RECT minicellrect(int w, int h, int col, int row, int cols, int rows) {
    RECT r = {0, 0, 0, 0};
    if (cols < 1 || rows < 1)
        return r;
    double sx = (double)(w - 1) / cols, sy = (double)(h - 1) / rows;
    if (!stretch) {
        if (sx < sy)
            sy = sx;
        else
            sx = sy;
    }
    int ox = (int)((w - 1 - cols * sx) / 2), oy = (int)((h - 1 - rows * sy) / 2);
    // A cell's right and bottom edges use the same formula as the next cell's left and top, so
    // rounding leaves neither gap nor overlap between neighbours.
    r.left = ox + (int)ceil(col * sx);
    r.top = oy + (int)ceil(row * sy);
    r.right = ox + (int)ceil((col + 1) * sx);
    r.bottom = oy + (int)ceil((row + 1) * sy);
    return r;
}

RECT miniblockrect(HWND window, int col, int row, int cols, int rows) {
    RECT c = {0, 0, 0, 0};
    GetClientRect(window, &c);
    return minicellrect(c.right - c.left, c.bottom - c.top, col, row, cols, rows);
}

void repaintcell(int col, int row) {
    int bs = blocksize;
    RECT r = {col * bs, row * bs, (col + 1) * bs, (row + 1) * bs};
    InvalidateRect(gamewnd, &r, TRUE);
    // The area comes from minicellrect, which paintminigrid also draws with, so what is
    // invalidated matches what gets painted.
    RECT m = miniblockrect(minigridwnd, col, row, xblocks, yblocks);
    InvalidateRect(minigridwnd, &m, TRUE);
}

// Takes pixels of the cell window, not cell numbers. The editor has no marked state, so a mark
// becomes undecided there, and a point that fails visiblecell changes nothing.
void setblock(int x, int y, int value) {
    if (playing == MODEEDITING && value == CELLMARKED)
        value = CELLUNDECIDED;
    if (!visiblecell(x, y))
        return;
    // The model repaints through its cell notice, then runs the solve test and the line checks.
    setcell(x / blocksize, y / blocksize, value);
}

// The strip of a column's or row's clues in its clue display.
static void repaintcluestrip(bool vertical, int line, int extent, bool erase) {
    int bs = blocksize;
    if (vertical) {
        RECT r = {line * bs, 0, (line + 1) * bs, extent};
        InvalidateRect(vclues.disp, &r, erase);
    } else {
        RECT r = {0, line * bs, extent, (line + 1) * bs};
        InvalidateRect(hclues.disp, &r, erase);
    }
}

static bool highlighting() {
    return playing == MODESOLVING && highlight;
}

static void repaintcoordinates() {
    RECT r = {0, 1, 58, 20};
    InvalidateRect(statuswnd, &r, TRUE);
}

// Takes a point in grid pixels; -1 for a coordinate means that no line is highlighted in that
// direction. The column strip passes (x, -1), which picks a column and drops the row, while (-1,
// -1) clears both. With 20-pixel cells x = 45 gives column 2.
void highlightclues(int x, int y) {
    int bs = blocksize;
    // The old line's strips are repainted whatever the mode: the end of a game clears the highlight
    // once the mode has left solving, and what was drawn while solving must not stay on screen.
    if (highlight) {
        // This has to come before hlcol and hlrow change, because the old index is needed to find
        // the strip to repaint. A move inside the same line leaves its strip alone.
        if (hlcol >= 0 && hlcol < GRIDCELLS && (x == -1 || x / bs != hlcol))
            repaintcluestrip(true, hlcol, vclues.line[hlcol].extent, false);
        if (hlrow >= 0 && hlrow < GRIDCELLS && (y == -1 || y / bs != hlrow))
            repaintcluestrip(false, hlrow, hclues.line[hlrow].extent, false);
    }
    if (x == -1)
        hlcol = -1;
    if (y == -1)
        hlrow = -1;
    // An absent coordinate counts as 0, so it passes the range test below and the other direction
    // is still handled.
    int hx = x == -1 ? 0 : x, hy = y == -1 ? 0 : y;
    if (hx >= 0 && hy >= 0 && hx - hposcells() * bs < gwxsize - 1 && hy - vposcells() * bs < gwysize - 1) {
        // The index is tracked in the editor as well, but the clue strip is repainted only while
        // highlighting is in force.
        if (x != -1 && x / bs != hlcol && x / bs < xblocks) {
            hlcol = x / bs;
            if (highlighting())
                repaintcluestrip(true, hlcol, vclues.line[hlcol].extent, true);
        }
        if (y != -1 && y / bs != hlrow && y / bs < yblocks) {
            hlrow = y / bs;
            if (highlighting())
                repaintcluestrip(false, hlrow, hclues.line[hlrow].extent, true);
        }
    }
    repaintcoordinates();
    // Mouse movement also drives the clock, so the display can advance without waiting for the
    // next timer tick.
    checktimer();
}

static void mouseleft() {
    if (playing == MODENONE)
        return;
    if (highlighting()) {
        // Covers the longest strip of the display instead of this line's own length, then both
        // indices are dropped. After a game has ended the function returns early, because the
        // highlight is cleared on that path by highlightclues(-1, -1).
        if (hlcol >= 0)
            repaintcluestrip(true, hlcol, vclues.maxextent, false);
        if (hlrow >= 0)
            repaintcluestrip(false, hlrow, hclues.maxextent, false);
    }
    hlcol = hlrow = -1;
    repaintcoordinates();
}

// A released button ends the action's undo step; after a solve the undo states stay as the end
// of the game left them.
static void releaseorleave(UINT message) {
    if (message == WM_MOUSELEAVE)
        mouseleft();
    else if (playing != MODENONE)
        checkundopos();
}

static void fillrect(HDC dc, int left, int top, int right, int bottom, HBRUSH brush) {
    RECT r = {left, top, right, bottom};
    FillRect(dc, &r, brush);
}

// Draws a cell's symbol over a background that is already painted; x and y are the cell's corner
// and n its side. The lines and outlines use whatever pen the device context holds. A pattern
// number outside 0 to 5 draws nothing.
void drawpattern(HDC dc, int x, int y, int n, int value, int pattern) {
    switch (pattern) {
    case 0:
        fillrect(dc, x + n / 2 - 1, y + n / 2 - 1, x + n / 2 + 2, y + n / 2 + 2, miniblockbrush);
        break;
    case 1:
        fillrect(dc, x + n / 3 + 1, y + n / 3 + 1, x + 4 * n / 6 + 1, y + 4 * n / 6 + 1, miniblockbrush);
        break;
    case 2: {
        // Centre and half-diagonal of a diamond: for n = 20, c = 63 / 6 = 10 and d = 3, which puts
        // the corners at (10, 7), (13, 10), (10, 13) and (7, 10).
        int c = (3 * n + 3) / 6, d = n / 6;
        POINT p[4] = {{x + c, y + c - d}, {x + c + d, y + c}, {x + c, y + c + d}, {x + c - d, y + c}};
        HGDIOBJ old = SelectObject(dc, miniblockbrush);
        Polygon(dc, p, 4);
        SelectObject(dc, old);
        break;
    }
    case 3:
        MoveToEx(dc, x + n / 4 + 1, y + n / 4 + 1, nullptr);
        LineTo(dc, x + 3 * n / 4 + 1, y + 3 * n / 4 + 1);
        // LineTo leaves out its end point, so the second stroke starts one pixel further left to
        // mirror the first. For n = 20 both cover x = 6 to 15 and y = 6 to 15.
        MoveToEx(dc, x + 3 * n / 4, y + n / 4 + 1, nullptr);
        LineTo(dc, x + n / 4, y + 3 * n / 4 + 1);
        break;
    case 4:
        MoveToEx(dc, x + 1, y + 1, nullptr);
        LineTo(dc, x + n, y + n);
        MoveToEx(dc, x + n, y + 1, nullptr);
        LineTo(dc, x + 1, y + n);
        break;
    case 5: {
        int r = (n + 1) / 8;
        HGDIOBJ old = SelectObject(dc, miniblockbrush);
        Ellipse(dc, x + n / 2 - r, y + n / 2 - r, x + n / 2 + r + 1, y + n / 2 + r + 1);
        SelectObject(dc, old);
        break;
    }
    }
}

// Pictures for cells of type 3; no cell style uses one.
static LPPICTURE blpic[3];

void drawblock(HDC dc, int col, int row) {
    int bs = blocksize;
    int v = block[col][row];
    // An unexpected cell value is drawn as undecided, which also keeps the style arrays from being
    // read out of range.
    if (v < 0 || v > 2)
        v = 0;
    // Leaves the grid lines uncovered: FillRect excludes the right and bottom edges, so column 3
    // with 20-pixel cells fills 61 to 79, between the lines at 60 and 80.
    int l = bs * col + 1, t = bs * row + 1, r = (col + 1) * bs, b = (row + 1) * bs;
    switch (blocktype[v]) {
    case 1:
        fillrect(dc, l, t, r, b, blockbrush[v]);
        break;
    case 2:
        fillrect(dc, l, t, r, b, blockbrush[0]);
        drawpattern(dc, col * bs, row * bs, bs, v, blocktypeinfo[v]);
        break;
    case 3:
        fillrect(dc, l, t, r, b, blockbrush[0]);
        showpicture(dc, blpic[v], l, t, bs, bs);
        break;
    }
}

static void paintcells(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    int bs = blocksize;
    // Goes through the whole grid whatever was invalidated; the clipping set up by BeginPaint
    // limits what reaches the screen. Cells come first and lines after them.
    for (int x = 0; x < xblocks; x++)
        for (int y = 0; y < yblocks; y++)
            drawblock(dc, x, y);
    // The null brush keeps Rectangle from filling over the cells, so it adds just an inner border
    // line.
    HGDIOBJ oldbrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 1, 1, bs * xblocks - 1, bs * yblocks - 1);
    SelectObject(dc, oldbrush);
    MoveToEx(dc, 0, 1, nullptr);
    LineTo(dc, bs * xblocks, 1);
    for (int i = 0; i <= xblocks; i++) {
        MoveToEx(dc, bs * i, 0, nullptr);
        LineTo(dc, bs * i, bs * yblocks + 1);
        // Each fifth line gets a second line one pixel before it, which makes it two pixels thick.
        // For i = 0 that line falls at -1, outside the window.
        if (i % 5 == 0) {
            MoveToEx(dc, bs * i - 1, 0, nullptr);
            LineTo(dc, bs * i - 1, bs * yblocks + 1);
        }
    }
    for (int j = 0; j <= yblocks; j++) {
        MoveToEx(dc, 0, bs * j, nullptr);
        LineTo(dc, bs * xblocks + 1, bs * j);
        if (j % 5 == 0) {
            MoveToEx(dc, 0, bs * j - 1, nullptr);
            LineTo(dc, bs * xblocks + 1, bs * j - 1);
        }
    }
    EndPaint(window, &ps);
}

// Mouse moves arrive coalesced, so a drag also sets every cell between the last position seen and
// the new one: a straight walk over the cells, one step at a time in the longer direction.
static POINT lastmouse;
static bool lastmousevalid;

static void dragcells(int x, int y) {
    int bs = blocksize;
    if (lastmousevalid && lastmouse.x >= 0 && lastmouse.y >= 0 && x >= 0 && y >= 0) {
        int c0 = lastmouse.x / bs, r0 = lastmouse.y / bs, c1 = x / bs, r1 = y / bs;
        // One step for each cell in the longer direction. From cell (2, 3) to (6, 5) that is 4
        // steps: the loop sets (3, 4), (4, 4) and (5, 5), as lround takes halves away from zero,
        // and the call after the loop sets (6, 5). Within a single cell, or between neighbours,
        // the loop does nothing.
        int steps = std::max(std::abs(c1 - c0), std::abs(r1 - r0));
        // Setting a cell may complete the puzzle, and nothing more may be drawn once the mode is
        // MODENONE.
        for (int i = 1; i < steps && playing != MODENONE; i++) {
            int c = c0 + (int)lround((double)(c1 - c0) * i / steps);
            int r = r0 + (int)lround((double)(r1 - r0) * i / steps);
            setblock(c * bs, r * bs, drawstate);
        }
    }
    if (playing != MODENONE)
        setblock(x, y, drawstate);
}

static int cellat(int x, int y) {
    int bs = blocksize;
    // Guards the array bounds, not the puzzle's own size. A point outside reads as undecided, and
    // setblock then refuses it.
    if (x < 0 || y < 0 || x / bs >= GRIDCELLS || y / bs >= GRIDCELLS)
        return 0;
    return block[x / bs][y / bs];
}

LRESULT CALLBACK GameWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (playing != MODENONE) {
            // Left fills and right marks; with the other button held, or on a cell that already
            // holds the value, the press clears.
            bool left = message == WM_LBUTTONDOWN;
            int value = left ? 1 : 2;
            bool other = (wparam & (left ? MK_RBUTTON : MK_LBUTTON)) != 0;
            drawstate = (other || cellat(x, y) == value) ? 0 : value;
            // Saved before the first cell changes, so that undo returns to the grid as it was
            // before the press; the whole drag belongs to this step.
            saveundopos();
            setblock(x, y, drawstate);
            lastmouse = {x, y};
            lastmousevalid = true;
        }
        return 0;
    case WM_MOUSEMOVE:
        if (playing != MODENONE) {
            highlightclues(x, y);
            // Values 0 to 2 are cell drags and 3 to 5 belong to the selector strips. A button
            // still held after a strip drag therefore draws nothing here.
            if (drawstate >= 0 && drawstate <= 2 && anybutton(wparam))
                dragcells(x, y);
            lastmouse = {x, y};
            lastmousevalid = true;
            trackleave(window);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MOUSELEAVE:
        // The pointer comes back from outside wherever it likes: no walk from where it left.
        if (message == WM_MOUSELEAVE)
            lastmousevalid = false;
        releaseorleave(message);
        return 0;
    case WM_PAINT:
        paintcells(window);
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

// Row selectors (vertical = false) and column selectors (vertical = true) share one procedure.
static LRESULT linestrip(bool vertical, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
    int bs = blocksize;
    int count = vertical ? xblocks : yblocks;
    // A reference, not a copy: highlightat changes hlcol or hlrow through highlightclues, and
    // online must then see the new line.
    int& hl = vertical ? hlcol : hlrow;
    auto highlightat = [&]() {
        if (vertical)
            highlightclues(x, -1);
        else
            highlightclues(-1, y);
    };
    auto online = [&]() { return hl >= 0 && hl < count; };
    // The line under the last mouse message of this strip, -1 for none: a drag fills every line
    // between it and the new one, as the moves come coalesced.
    static int lastline[2] = {-1, -1};
    int& last = lastline[vertical ? 1 : 0];
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (playing != MODENONE) {
            saveundopos();
            highlightat();
            // The pointer may be past the last line or outside the view, which leaves no valid
            // line to fill.
            if (online()) {
                bool left = message == WM_LBUTTONDOWN;
                bool other = left ? (wparam & MK_RBUTTON) != 0 : (wparam & MK_LBUTTON) != 0;
                if (other)
                    fillline(vertical, hl, 0, true, true);
                else
                    fillline(vertical, hl, left ? 1 : 2, false, true);
            }
            last = online() ? hl : -1;
        }
        return 0;
    case WM_MOUSEMOVE:
        if (playing != MODENONE) {
            highlightat();
            // Strip drags carry the cell value plus 3, so drawstate - 3 is the value to fill with
            // and 3 itself means clearing.
            if (drawstate >= 3 && drawstate <= 5 && anybutton(wparam) && online()) {
                // Direction of the catch-up walk. With last = 2 and to = 5 the loop fills 3 and 4,
                // and the call after it fills 5. Without a previous line, or on the same one, step
                // is 0, the loop starts at its own end and just the current line is filled.
                int to = hl, step = last < 0 || last == to ? 0 : (to > last ? 1 : -1);
                for (int line = step ? last + step : to; line != to && playing != MODENONE; line += step)
                    fillline(vertical, line, drawstate - 3, drawstate == 3, true);
                if (playing != MODENONE)
                    fillline(vertical, to, drawstate - 3, drawstate == 3, true);
            }
            // Read again after the fills, because the end of a game clears the highlight and there
            // is then no line to continue from.
            last = online() ? hl : -1;
            trackleave(window);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MOUSELEAVE:
        if (message == WM_MOUSELEAVE)
            last = -1;
        releaseorleave(message);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        int k = (lineselpos != 1 && playing != MODEEDITING) ? 1 : 0;
        for (int i = 0; i < count; i++) {
            if (vertical)
                showpicture(dc, selcolpic[k], i * bs, 0, bs, 10);
            else
                showpicture(dc, selrowpic[k], 0, i * bs, 10, bs);
        }
        EndPaint(window, &ps);
        return 0;
    }
    }
    return DefWindowProc(window, message, wparam, lparam);
}

LRESULT CALLBACK HLineWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return linestrip(false, window, message, wparam, lparam);
}

LRESULT CALLBACK VLineWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return linestrip(true, window, message, wparam, lparam);
}

LRESULT CALLBACK SelectGridWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (playing != MODENONE) {
            bool left = message == WM_LBUTTONDOWN;
            bool other = left ? (wparam & MK_RBUTTON) != 0 : (wparam & MK_LBUTTON) != 0;
            saveundopos();
            if (other)
                fillall(0, true);
            else
                fillall(left ? 1 : 2, false);
            // A click here is a complete action without a drag, so its undo step closes at once.
            // If the fill ended the game, the undo states set at that point must stay.
            if (playing != MODENONE)
                checkundopos();
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        // Only the first picture is ever loaded.
        if (!(lineselpos == 0 && playing != MODEEDITING))
            showpicture(dc, selallpic, 0, 0, 10, 10);
        EndPaint(window, &ps);
        return 0;
    }
    }
    return DefWindowProc(window, message, wparam, lparam);
}

LRESULT CALLBACK MiniWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        minigridwnd = CreateWindow("Mini Grid Window", "", WS_CHILD | WS_VISIBLE, 0, 0, 101, 101, window,
                                   nullptr, hinst, nullptr);
        ShowWindow(minigridwnd, SW_SHOW);
        return 0;
    case WM_SIZE: {
        RECT c = {0, 0, 0, 0};
        GetClientRect(window, &c);
        int w = c.right, h = c.bottom;
        // Keeps the 101-pixel grid window in the middle: a client width of 161 puts it at 80 - 50
        // = 30.
        MoveWindow(minigridwnd, w / 2 - 50, h / 2 - 50, 101, 101, TRUE);
        return 0;
    }
    }
    return DefWindowProc(window, message, wparam, lparam);
}

// The grid drawn square-celled and centred in a w x h thumbnail; shared with the picture
// dialog's preview.
void paintminigrid(HDC dc, int w, int h, int cols, int rows, const int grid[GRIDCELLS][GRIDCELLS],
                   bool fillback) {
    if (cols < 1 || rows < 1)
        return;
    // Without fillback the margins around the grid keep what the window's erase left there.
    if (fillback) {
        RECT all = {0, 0, w, h};
        FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    }
    double sx = (double)w / cols, sy = (double)h / rows;
    if (sx < sy)
        sy = sx;
    else
        sx = sy;
    int ox = (int)((w - 1 - cols * sx) / 2), oy = (int)((h - 1 - rows * sy) / 2);
    int gw = (int)(cols * sx), gh = (int)(rows * sy);
    fillrect(dc, ox, oy, ox + gw, oy + gh, whitebrush);
    // Filled cells alone are drawn; marked and undecided ones both show the white ground.
    for (int x = 0; x < cols; x++)
        for (int y = 0; y < rows; y++)
            if (grid[x][y] == 1) {
                RECT r = minicellrect(w, h, x, y, cols, rows);
                FillRect(dc, &r, miniblockbrush);
            }
    // Keeps the outline inside the window. With w = 101 and 10 columns gw is 101, which is cut to
    // 100, so the right edge is drawn at pixel 100, the last one.
    int ow = gw < w - 1 ? gw : w - 1, oh = gh < h - 1 ? gh : h - 1;
    HGDIOBJ oldbrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, ox, oy, ox + ow + 1, oy + oh + 1);
    SelectObject(dc, oldbrush);
}

LRESULT CALLBACK MiniGridWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT c;
        GetClientRect(window, &c);
        paintminigrid(dc, c.right, c.bottom, xblocks, yblocks, block, false);
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}
