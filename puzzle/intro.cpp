// The start screen: the logo, three picture buttons and a line about the web site, on white.
#include "puzzle/vorlith.h"

#include <cstring>

// Filled in when the start screen gets WM_CREATE and cleared again in its WM_DESTROY. Entries 0 to
// 2 of cwnd are the picture buttons and entry 3 is the text.
HWND logownd, cwnd[4];
// Scale of the logo in tenths: 10 draws it at full size, 5 at half. WM_SIZE stores it and
// LogoWindowProcedure reads it at paint time.
int logosize = 10;

namespace {

// Each picture button tells which one it is by its window text.
int buttonindex(HWND window) {
    // The length of the text is the number: "" is 0, "-" is 1 and "--" is 2. A text of three or
    // more characters gives -1, which callers take as no button.
    char text[8] = "";
    GetWindowTextA(window, text, sizeof text);
    int n = (int)strlen(text);
    return n < 3 ? n : -1;
}

// Indexed by buttonindex, so the order must match the texts given in WM_CREATE and the order of
// buttonpic.
const int buttoncommand[3] = {CMD_LIBRARY, CMD_HELPINTRO, CMD_WEBSITE};

RECT rectat(int x, int y, int w, int h) {
    return RECT{x, y, x + w, y + h};
}

} // namespace

SIZE2 intropicturesize(HBITMAP picture) {
    // A missing picture keeps the size of the pictures we ship, so that the button still takes clicks.
    if (!picture)
        return SIZE2{220, 64};
    return SIZE2{getwidth(nullptr, picture), getheight(nullptr, picture)};
}

INTROLAYOUT introlayout(int W, int H, SIZE2 lg, const SIZE2 b[3]) {
    INTROLAYOUT out;
    int s = 1;
    // Tries the largest scale first and takes the first one narrower than the window. A logo 600
    // wide in a window of 400 gives 420 at k = 7 and 360 at k = 6, so s becomes 6. If not even a
    // tenth fits, s stays 1.
    for (int k = 10; k >= 1; k--)
        if (lg.w * k / 10 < W) {
            s = k;
            break;
        }
    out.logosize = s;
    // s counts tenths, so dividing by 20 gives half the scaled size. The logo is centred a fifth
    // of the way down, 8 pixels left of the middle.
    out.logo = rectat(W / 2 - lg.w * s / 20 - 8, H / 5 - lg.h * s / 20, lg.w * s / 10, lg.h * s / 10);
    // The two columns are centred at 7/24 and 17/24 of the width, equally far from the middle.
    // With W = 960 and a picture 220 wide, the left button starts at 280 - 110 = 170.
    out.button[0] = rectat(7 * W / 24 - b[0].w / 2, 5 * H / 11, b[0].w, b[0].h);
    out.button[1] = rectat(17 * W / 24 - b[1].w / 2, 5 * H / 11, b[1].w, b[1].h);
    out.button[2] = rectat(17 * W / 24 - b[2].w / 2, 19 * H / 24, b[2].w, b[2].h);
    // The width of 260 is also that of the box in IntroTextWindowProcedure, so the two must change
    // together.
    out.text = rectat(7 * W / 24 - 130, 19 * H / 24, 260, b[2].h);
    return out;
}

LRESULT IntroWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        auto child = [&](const char* cls, const char* text) {
            return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window,
                                   (HMENU)(intptr_t)ID_INTROPART, hinst, nullptr);
        };
        // The children start without a size; WM_SIZE gives them their places.
        logownd = child("Logo Window", "");
        cwnd[0] = child("Intro Part Window", "");
        cwnd[1] = child("Intro Part Window", "-");
        cwnd[2] = child("Intro Part Window", "--");
        cwnd[3] = child("Intro Text Window", "---");
        return 0;
    }
    case WM_SIZE: {
        SIZE2 lg = logo ? SIZE2{getwidth(nullptr, logo), getheight(nullptr, logo)} : SIZE2{0, 0};
        SIZE2 b[3] = {intropicturesize(buttonpic[0]), intropicturesize(buttonpic[1]),
                      intropicturesize(buttonpic[2])};
        INTROLAYOUT l = introlayout(LOWORD(lParam), HIWORD(lParam), lg, b);
        if (l.logosize != logosize)
            InvalidateRect(logownd, nullptr, TRUE);
        // Stored before the logo window is moved, because moving it can repaint it and the
        // painting reads logosize.
        logosize = l.logosize;
        auto place = [](HWND w, const RECT& r) {
            MoveWindow(w, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        };
        place(logownd, l.logo);
        for (int k = 0; k < 3; k++)
            place(cwnd[k], l.button[k]);
        place(cwnd[3], l.text);
        return 0;
    }
    case WM_DESTROY:
        // A null intrownd tells the main window that the start screen is gone: mainlayout stops
        // resizing it and the minimum window size drops.
        if (window == intrownd)
            intrownd = nullptr;
        logownd = nullptr;
        for (HWND& w : cwnd)
            w = nullptr;
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT LogoWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return paintonly(window, message, wParam, lParam, [](HDC dc, RECT) {
        showbitmap(dc, logo, 0, 0, getwidth(dc, logo) * logosize / 10, getheight(dc, logo) * logosize / 10);
    });
}

LRESULT IntroPartWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The window text is read only for the messages that need it (reading it is a message too).
    if (message == WM_LBUTTONDOWN) {
        int k = buttonindex(window);
        // The click goes to the main window as WM_COMMAND with notification 0, the form a menu
        // choice has, so the same command table serves both.
        if (k >= 0)
            SendMessageA(mainwnd, WM_COMMAND, MAKEWPARAM(buttoncommand[k], 0), 0);
    }
    return paintonly(window, message, wParam, lParam, [window](HDC dc, RECT) {
        int k = buttonindex(window);
        if (k >= 0)
            showbitmap(dc, buttonpic[k], 0, 0);
    });
}

LRESULT IntroTextWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return paintonly(window, message, wParam, lParam, [](HDC dc, RECT) {
        SetBkMode(dc, TRANSPARENT);
        HGDIOBJ old = SelectObject(dc, Arial8);
        RECT box = {0, 3, 260, getheight(dc, buttonpic[2])};
        DrawTextA(dc,
                  "Check out the World of Vorlith web site for more Vorlith software, a library of extra "
                  "puzzles to "
                  "play and other links and information!",
                  -1, &box, DT_CENTER | DT_WORDBREAK);
        SelectObject(dc, old);
    });
}
