// The clue panes: the clue font, the clue boxes' layout and painting, crossing clues off, and the
// panes that follow the grid's scrolling.
#include "puzzle/clues.h"
#include "puzzle/game.h"
#include "puzzle/gameshared.h"

// Lays out, paints and crosses off the clue numbers in a column pane and a row pane, both served
// by the same functions with a flag for the direction. A pane holds a scroll bar and a frame, and
// the frame clips the display window that carries the numbers. WM_SIZE to a display rebuilds the
// shared font and the clue boxes; WM_SIZE to a pane places its display from the extent measured
// there, its own bar and the grid's bar, so the display has to be laid out first. Painting and
// mouse hits both use the boxes that layoutclues stored.
HWND cvscroll, chscroll;

static HFONT ownfont; // the last clue font made here (the start-up font is not ours to free)

// Measures in whatever font is selected into dc, so callers select the clue font first. The size
// stays 0 by 0 if the call fails.
static SIZE measureclue(HDC dc, const char* text) {
    SIZE size = {0, 0};
    GetTextExtentPoint32(dc, text, (int)strlen(text), &size);
    return size;
}
SIZE (*cluetextextent)(HDC dc, const char* text) = measureclue;

HFONT makecluefont(int cellsize) {
    int points = autofontsize ? cluefontpoints(cellsize) : (fontsize < 5 ? 5 : fontsize);
    HDC dc = GetDC(nullptr);
    // Points become pixels at 72 points to the inch: 9 points at 96 dots per inch give 12. The
    // minus sign asks for the character height without internal leading.
    int height = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(nullptr, dc);
    return CreateFont(height, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
}

// Room kept clear each side of a number inside a text-sized row box, so that neighbouring numbers
// read apart ("3 4 3", not "343"): a fifth of the font's height, two pixels at the least.
static int cluepadding(int textheight) {
    return textheight / 5 > 2 ? textheight / 5 : 2;
}

// Boxes are stored in display coordinates, so scrolling does not change them. All GRIDCELLS lines
// are walked, so a line beyond the puzzle's size needs a count of 0 to stay out of maxextent and
// maxcount. Unless fixtwidth is set, dc must already hold the clue font.
void layoutclues(CLUEPANEL* panel, bool vertical, int bs, HDC dc) {
    panel->maxextent = 0;
    panel->maxcount = 0;
    for (int i = 0; i < GRIDCELLS; i++) {
        CLUELINE* line = &panel->line[i];
        int p = 0;
        int count = line->count < MAXCLUES ? line->count : MAXCLUES;
        for (int j = 0; j < count; j++) {
            CLUE* clue = &line->clue[j];
            int b, step;
            SIZE ext = {0, 0};
            if (!fixtwidth) {
                char text[16];
                snprintf(text, sizeof(text), "%i", clue->len);
                ext = cluetextextent(dc, text);
            }
            if (vertical) {
                if (fixtwidth) {
                    // One cell per clue: with bs 20 the second clue of column 3 gets left 60, top
                    // 20, right 79 and bottom 39. Right and bottom are exclusive, which leaves one
                    // pixel of background between neighbours.
                    b = bs - 1;
                    step = bs;
                } else {
                    b = ext.cy - 2;
                    step = ext.cy - 1;
                }
                clue->rect = {i * bs, p, (i + 1) * bs - 1, p + b};
            } else {
                if (fixtwidth) {
                    b = bs - 1;
                    step = bs;
                } else {
                    // A number 7 wide and 15 high gets 3 pixels of padding each side, so b is 14
                    // and the next box starts at 15.
                    b = ext.cx + 1 + 2 * cluepadding(ext.cy);
                    step = b + 1;
                }
                clue->rect = {p, i * bs, p + b, (i + 1) * bs - 1};
            }
            p += step;
        }
        // The extent includes the gap after the last box: three steps of 20 give 60, while the
        // last box ends at 59.
        line->extent = p;
        if (p > panel->maxextent)
            panel->maxextent = p;
        // autosizegrid passes maxcount on when it chooses the cell size.
        if (line->count > panel->maxcount)
            panel->maxcount = line->count;
    }
}

// The widest and the tallest number of both panels in the font selected into dc.
static SIZE largestclue(HDC dc) {
    SIZE most = {0, 0};
    const CLUEPANEL* panels[2] = {&vclues, &hclues};
    // Just the lines of the present puzzle are measured, so the font is not made smaller for lines
    // outside it.
    const int lines[2] = {xblocks, yblocks};
    for (int k = 0; k < 2; k++)
        for (int i = 0; i < lines[k] && i < GRIDCELLS; i++) {
            const CLUELINE* line = &panels[k]->line[i];
            for (int j = 0; j < line->count && j < MAXCLUES; j++) {
                char text[16];
                snprintf(text, sizeof(text), "%i", line->clue[j].len);
                SIZE ext = cluetextextent(dc, text);
                if (ext.cx > most.cx)
                    most.cx = ext.cx;
            }
        }
    TEXTMETRIC tm;
    // A text extent also counts blank space above and below the digits, so the height comes from
    // the font's metrics. If they cannot be read, cy stays 0 and the width alone decides.
    if (GetTextMetrics(dc, &tm))
        most.cy = tm.tmAscent - tm.tmInternalLeading; // the height of a digit
    return most;
}

// The smallest clue font kept: below it no number reads anyway, and a number that does not fit its
// box then is cut at the box's edge rather than run into the next one.
constexpr int smallestcluepixels = 6;

// The clue font as makecluefont chooses it, made smaller where a number would not stand inside one
// cell with a pixel of background each side (the column boxes are one cell wide whatever the box
// setting, and square row boxes too): every clue of the puzzle fits its box.
static HFONT fittedcluefont(int bs) {
    HFONT font = makecluefont(bs);
    LOGFONT lf;
    if (!GetObject(font, sizeof(lf), &lf))
        return font;
    int height = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    HDC dc = GetDC(nullptr);
    // The font is taken out of dc before it may be deleted, since GDI does not delete a font that
    // is still selected. The height drops by one each pass, so the loop ends at smallestcluepixels
    // at the latest; a font that starts at or below that size is kept.
    for (;;) {
        HGDIOBJ old = SelectObject(dc, font);
        SIZE most = largestclue(dc);
        SelectObject(dc, old);
        // With bs 20 a box is 19 wide and the number may take 17 of it.
        if ((most.cx <= bs - 3 && most.cy <= bs - 3) || height <= smallestcluepixels)
            break;
        DeleteObject(font);
        height--;
        font = CreateFont(-height, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    }
    ReleaseDC(nullptr, dc);
    return font;
}

// Replaces the one font that both panels share. Any copy of the old handle is dead afterwards, so
// code should read cluefont afresh each time it draws.
static void remakefont() {
    HFONT font = fittedcluefont(blocksize);
    if (ownfont)
        DeleteObject(ownfont);
    ownfont = font;
    cluefont = font;
}

static void displaylayout(bool vertical) {
    remakefont();
    HDC dc = GetDC(nullptr);
    // Text-sized boxes are measured in the same font that paintclues draws with; without this
    // selection they would fit the default font instead.
    HGDIOBJ old = SelectObject(dc, cluefont);
    layoutclues(vertical ? &vclues : &hclues, vertical, blocksize, dc);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
}

static void invalidateclue(HWND disp, const CLUE* clue) {
    RECT r = {clue->rect.left, clue->rect.top, clue->rect.right, clue->rect.bottom};
    InvalidateRect(disp, &r, TRUE);
}

// Right and bottom are exclusive, as in the layout: a point on the gap between two boxes hits
// neither.
static bool inclue(const CLUE* clue, int x, int y) {
    return x >= clue->rect.left && x < clue->rect.right && y >= clue->rect.top && y < clue->rect.bottom;
}

// A press flips the clue and leaves its new state in drawstate, 6 for uncrossed and 7 for crossed.
// A drag gives the clues it passes that same state instead of flipping each one. Calls with press
// false need drawstate at 6 or 7, because drawstate - 6 is stored as the state.
bool crossclueat(CLUEPANEL* panel, int lines, int x, int y, bool press) {
    bool hit = false;
    for (int i = 0; i < lines && i < GRIDCELLS; i++) {
        CLUELINE* line = &panel->line[i];
        for (int j = 0; j < line->count && j < MAXCLUES; j++) {
            CLUE* clue = &line->clue[j];
            if (!inclue(clue, x, y))
                continue;
            if (press) {
                clue->crossed = !clue->crossed;
                drawstate = clue->crossed + 6;
            } else {
                // A clue that already has the drag's state is neither repainted nor counted as a
                // hit, so moving within one box does no work.
                if (clue->crossed == drawstate - 6)
                    continue;
                clue->crossed = drawstate - 6;
            }
            hit = true;
            invalidateclue(panel->disp, clue);
        }
    }
    return hit;
}

static void paintclues(HWND window, bool vertical) {
    CLUEPANEL* panel = vertical ? &vclues : &hclues;
    int lines = vertical ? xblocks : yblocks;
    int hl = vertical ? hlcol : hlrow;
    int bs = blocksize;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    HGDIOBJ oldfont = SelectObject(dc, cluefont);
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < lines && i < GRIDCELLS; i++) {
        CLUELINE* line = &panel->line[i];
        for (int j = 0; j < line->count && j < MAXCLUES; j++) {
            CLUE* clue = &line->clue[j];
            int crossed = clue->crossed ? 1 : 0;
            // hl is -1 when nothing is highlighted, which matches no line.
            HBRUSH brush = (i == hl && highlight) ? highlightbrush[crossed] : cluebrush[crossed];
            RECT r = {clue->rect.left, clue->rect.top, clue->rect.right, clue->rect.bottom};
            FillRect(dc, &r, brush);
            char text[16];
            snprintf(text, sizeof(text), "%i", clue->len);
            RECT t = {r.left, r.top + 1, r.right + 1, r.bottom};
            DrawText(dc, text, -1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        // The outline follows the last pixel inside the cell and the gap after the last clue:
        // column 0 with bs 20 and extent 60 is framed from 0 to 18 across and 0 to 59 down. A line
        // without clues has no extent to frame.
        if (showmistakes && line->wrong && line->count > 0) {
            int e = line->extent;
            if (vertical) {
                MoveToEx(dc, i * bs, 0, nullptr);
                LineTo(dc, (i + 1) * bs - 2, 0);
                LineTo(dc, (i + 1) * bs - 2, e - 1);
                LineTo(dc, i * bs, e - 1);
                LineTo(dc, i * bs, 0);
            } else {
                MoveToEx(dc, 0, i * bs, nullptr);
                LineTo(dc, 0, (i + 1) * bs - 2);
                LineTo(dc, e - 1, (i + 1) * bs - 2);
                LineTo(dc, e - 1, i * bs);
                LineTo(dc, 0, i * bs);
            }
        }
    }
    // The clue font must leave the device context here, so that remakefont can delete it later.
    SelectObject(dc, oldfont);
    EndPaint(window, &ps);
}

static LRESULT cluedisplay(bool vertical, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    CLUEPANEL* panel = vertical ? &vclues : &hclues;
    int lines = vertical ? xblocks : yblocks;
    switch (message) {
    case WM_CREATE:
        // This runs inside CreateWindow, so the display is already known and laid out when
        // cluepane gets the handle back.
        panel->disp = window;
        displaylayout(vertical);
        return 0;
    case WM_SIZE:
        displaylayout(vertical);
        return 0;
    case WM_PAINT:
        paintclues(window, vertical);
        return 0;
    case WM_LBUTTONDOWN:
        crossclueat(panel, lines, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), true);
        return 0;
    case WM_MOUSEMOVE:
        // Only the two values that a press on a clue leaves in drawstate make a drag cross clues;
        // with any other value the mouse passes over them without effect.
        if ((wparam & MK_LBUTTON) && (drawstate == 6 || drawstate == 7))
            crossclueat(panel, lines, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), false);
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

LRESULT CALLBACK VClueDispWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return cluedisplay(true, window, message, wparam, lparam);
}

LRESULT CALLBACK HClueDispWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return cluedisplay(false, window, message, wparam, lparam);
}

// Moves the display against the scrolling. Across the lines it follows the grid's bar, which
// counts cells; along them it follows the pane's own bar, which counts pixels. At grid position 3
// with bs 20 the column display sits at x -60, in step with the grid's columns.
static void panelayout(bool vertical, HWND window) {
    CLUEPANEL* panel = vertical ? &vclues : &hclues;
    HWND bar = vertical ? cvscroll : chscroll;
    RECT c = {0, 0, 0, 0};
    GetClientRect(window, &c);
    int w = c.right, h = c.bottom;
    // With lineselpos 2 a line strip shows 9 pixels wide at the pane's edge, so the bar starts
    // after it.
    int q = lineselpos == 2 ? 9 : 0;
    int bs = blocksize;
    if (vertical) {
        MoveWindow(bar, 0, 1 + q, 17, h - 1 - q, TRUE);
        setscrollbar(bar, 0, panel->maxextent, h + 1 - q, true);
        int pos = GetScrollPos(bar, SB_CTL);
        // startgame creates the panes before the grid window, so the grid's bar can still be null
        // here and counts as unscrolled.
        int hpos = ghscroll ? GetScrollPos(ghscroll, SB_CTL) : 0;
        MoveWindow(panel->disp, -hpos * bs, -pos, xblocks * bs - 1, panel->maxextent, TRUE);
    } else {
        MoveWindow(bar, 1 + q, 0, w - q - 1, 17, TRUE);
        setscrollbar(bar, 0, panel->maxextent, w + 1 - q, true);
        int pos = GetScrollPos(bar, SB_CTL);
        int vpos = gvscroll ? GetScrollPos(gvscroll, SB_CTL) : 0;
        MoveWindow(panel->disp, -pos, -vpos * bs, panel->maxextent, yblocks * bs - 1, TRUE);
    }
}

static void panescroll(bool vertical, HWND window, WPARAM wparam) {
    HWND bar = vertical ? cvscroll : chscroll;
    int pos = GetScrollPos(bar, SB_CTL);
    if (!scrollstep(wparam, 6, 100, &pos))
        return;
    // SetScrollPos limits the position to the bar's range, and the WM_SIZE makes panelayout read
    // it back, so pos needs no clamping here.
    SetScrollPos(bar, SB_CTL, pos, TRUE);
    SendMessage(window, WM_SIZE, 0, 0);
}

static LRESULT cluepane(bool vertical, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    CLUEPANEL* panel = vertical ? &vclues : &hclues;
    switch (message) {
    case WM_CREATE:
        if (vertical)
            cvscroll = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, window,
                                    nullptr, hinst, nullptr);
        else
            chscroll = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 18, 200, window,
                                    nullptr, hinst, nullptr);
        panel->pane = window;
        panel->frame = CreateWindow("General Window", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window, nullptr,
                                    hinst, nullptr);
        // The display is a child of the frame rather than of the pane, so clues scrolled out of
        // view are cut at the frame and do not run over the scroll bar.
        panel->disp = CreateWindow(vertical ? "V Cluedisp Window" : "H Cluedisp Window", "",
                                   WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, panel->frame, nullptr,
                                   hinst, nullptr);
        return 0;
    case WM_SIZE:
        panelayout(vertical, window);
        return 0;
    case WM_VSCROLL:
        if (vertical)
            panescroll(true, window, wparam);
        return 0;
    case WM_HSCROLL:
        if (!vertical)
            panescroll(false, window, wparam);
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

LRESULT CALLBACK VClueWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return cluepane(true, window, message, wparam, lparam);
}

LRESULT CALLBACK HClueWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return cluepane(false, window, message, wparam, lparam);
}
