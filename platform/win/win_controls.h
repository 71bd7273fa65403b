// Structures and creation calls of the common controls: the toolbar strip, the up-down control, the
// scroll bars (controls and window bars), the track bar and the progress bar. Their messages and
// styles are in constants_win.h.
#pragma once
#include "platform/win/win_window.h"

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};

// The position is clamped to [min, max - max(page, 1) + 1] (or min when that is smaller), also when the
// range or the page changes. A bar never moves by itself: the owner gets WM_HSCROLL/WM_VSCROLL and sets it.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);

struct TBBUTTON {
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    BYTE bReserved[6];
    DWORD_PTR dwData;
    INT_PTR iString;
};
typedef TBBUTTON* LPTBBUTTON;

struct TBADDBITMAP {
    HINSTANCE hInst; // HINST_COMMCTRL for the standard images
    UINT_PTR nID;    // IDB_STD_SMALL_COLOR
};

struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};

// The up-down control with UDS_ALIGNRIGHT sits inside the right edge of its buddy, which shrinks by the
// control's width; with UDS_SETBUDDYINT the arrows write the buddy's text (which notifies EN_CHANGE).
HWND CreateUpDownControl(DWORD style, int x, int y, int cx, int cy, HWND parent, int id, HINSTANCE instance,
                         HWND buddy, int upper, int lower, int pos);
