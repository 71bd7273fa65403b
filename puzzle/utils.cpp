// Small helpers shared by the windows and dialogs: folders, number texts, scroll bars, dialog
// centring, outlines and time texts.
#include "puzzle/vorlith.h"

#include <cstdio>
#include <unistd.h>

bool gotofolder(const char* folder) {
    return folder && folder[0] && chdir(folder) == 0;
}

char* int2txt(int n) {
    // The caller owns the buffer and must release it with delete[]. The longest value,
    // -2147483648, takes 11 characters plus the terminator, so 20 is enough.
    char* text = new char[20];
    snprintf(text, 20, "%i", n);
    return text;
}

void setscrollbar(HWND bar, int min, int max, int page, bool autohide) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = min;
    info.nMax = max;
    info.nPage = (UINT)page;
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    if (!autohide)
        return;
    // Positions count from min to max inclusive: with min 0 and max 9, a page of 10 shows
    // everything and hides the bar, a page of 9 keeps it.
    if ((unsigned)max < (unsigned)page)
        ShowWindow(bar, SW_HIDE);
    else if (!IsWindowVisible(bar))
        ShowWindow(bar, SW_SHOW);
}

void initdialog(HWND dialog) {
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (!owner)
        owner = GetDesktopWindow();
    // Over the screen when the owner's rectangle is not known; where it stands when its own is not
    // (a rectangle that was never filled in would place it anywhere).
    RECT o{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, d{};
    if (owner)
        GetWindowRect(owner, &o);
    if (GetWindowRect(dialog, &d)) {
        int x = o.left + ((o.right - o.left) - (d.right - d.left)) / 2;
        int y = o.top + ((o.bottom - o.top) - (d.bottom - d.top)) / 2;
        SetWindowPos(dialog, nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    HWND ok = GetDlgItem(dialog, 1);
    if (ok)
        SetFocus(ok);
}

// LineTo leaves out its end point, so each side begins with the corner the previous one omitted.
// Unlike FillRect, the right and bottom coordinates are drawn on.
void DrawRect(HDC dc, RECT* rect) {
    MoveToEx(dc, rect->left, rect->top, nullptr);
    LineTo(dc, rect->left, rect->bottom);
    LineTo(dc, rect->right, rect->bottom);
    LineTo(dc, rect->right, rect->top);
    LineTo(dc, rect->left, rect->top);
}

std::string timetext(uint32_t ms) {
    char text[32];
    // 3661000 ms gives 01:01:01; part seconds are dropped.
    snprintf(text, sizeof text, "%02i:%02i:%02i", (int)(ms / 3600000u), (int)((ms / 60000u) % 60u),
             (int)((ms / 1000u) % 60u));
    return text;
}
