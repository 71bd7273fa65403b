// The default window procedure.

#include "platform/win/win_core_internal.h"

#include <cstdio>
#include <cstring>

// Gives the standard answer to messages that a window's own procedure leaves alone, working on the
// window's record and its Qt frame. Text, font and cursor are kept in the record, and an unknown
// window or message yields 0.
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = lookup(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        // DestroyWindow may have ended the record, so w is not touched after it.
        return 0;
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls ? w->cls->background : nullptr;
        QColor c;
        // Without a brush that yields a colour nothing is filled, and the 0 tells the sender that
        // the background is not erased.
        if (!brushColor(brush, &c))
            return 0;
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect((HDC)wParam, &r, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        const char* t = (const char*)lParam;
        w->text = t ? t : "";
        // Only a top-level frame has a title bar to update; a child window just keeps the text.
        if (w->frame && w->frame->isWindow())
            w->frame->setWindowTitle(QString::fromLatin1(w->text.c_str()));
        return TRUE;
    }
    case WM_GETTEXT: {
        char* buf = (char*)lParam;
        int size = (int)wParam;
        if (!buf || size <= 0)
            return 0;
        snprintf(buf, (size_t)size, "%s", w->text.c_str());
        return (LRESULT)strlen(buf);
    }
    case WM_GETTEXTLENGTH:
        return (LRESULT)w->text.size();
    case WM_SETCURSOR:
        // The class cursor applies only when the pointer is over this window's own client area,
        // not over a child that passed the message up.
        if ((HWND)wParam == hwnd && LOWORD(lParam) == HTCLIENT) {
            w->cursor = w->cls ? w->cls->cursor : nullptr;
            cursorApply(w, w->cursor);
            return TRUE;
        }
        return FALSE;
    case WM_SETFONT:
        w->font = (HFONT)wParam;
        applyFont(w, (HFONT)wParam);
        return 0;
    case WM_GETFONT:
        return (LRESULT)w->font;
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_COMMAND:
    case WM_NOTIFY:
        return 0;
    case WM_MOUSEACTIVATE:
        return 1;
    case WM_NCHITTEST:
        return HTCLIENT;
    default:
        return 0;
    }
}
