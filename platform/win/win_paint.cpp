// Painting: WM_PAINT, update regions, BeginPaint and EndPaint, erasing.
#include <QPaintEvent>
#include <QWindow>

#include "platform/win/win_core_internal.h"

#include <cstring>

// Turns a Qt paint event into WM_ERASEBKGND and then WM_PAINT. clientPaint lends its painter and
// region to the Window while the messages run, and BeginPaint draws through them. InvalidateRect
// gathers the regions that decide what is erased and asks Qt for an update, while UpdateWindow
// repaints at once. A handler may destroy its window, so the handle is looked up again after each
// message.
void clientPaint(QWidget* widget, HWND hwnd, QPaintEvent* e) {
    Window* w = lookup(hwnd);
    if (!w || w->glSurface)
        return;
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QRegion region = e->region();
    // Qt's own repaints (exposure, resizing) erase like Windows does; invalidations without erase don't.
    QRegion erase = region - (w->noEraseRegion - w->eraseRegion);
    // Both regions are emptied before any message goes out, so an InvalidateRect made by a handler
    // counts for the next paint.
    w->eraseRegion = QRegion();
    w->noEraseRegion = QRegion();
    w->painter = &painter;
    w->paintRegion = region;
    if (!erase.isEmpty()) {
        // The save and restore pair keeps the erase clip from limiting what WM_PAINT can draw.
        painter.save();
        painter.setClipRegion(erase);
        HDC dc = dcForPainter(hwnd, &painter, erase);
        LRESULT erased = SendMessageA(hwnd, WM_ERASEBKGND, (WPARAM)dc, 0);
        (void)erased;
        dcRelease(dc);
        painter.restore();
    }
    w = lookup(hwnd);
    if (!w)
        return;
    SendMessageA(hwnd, WM_PAINT, 0, 0);
    dcReleaseForPainter(&painter);
    w = lookup(hwnd);
    if (w) {
        // The painter lives on this stack frame, so the window must not keep the pointer after the
        // return.
        w->painter = nullptr;
        w->paintRegion = QRegion();
    }
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    Window* w = lookup(hwnd);
    if (!w)
        return nullptr;
    // Outside clientPaint there is no painter; the region is then empty and rcPaint comes out as
    // all zeros.
    QRegion region = w->painter ? w->paintRegion : QRegion();
    HDC dc = dcForPainter(hwnd, w->painter, region);
    if (paint) {
        memset(paint, 0, sizeof(*paint));
        paint->hdc = dc;
        QRect r = region.boundingRect();
        // RECT's right and bottom are exclusive, while QRect::right() is one less: left 10 and
        // width 20 give 10 to 30.
        paint->rcPaint = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        paint->fErase = FALSE;
    }
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc)
        dcRelease(paint->hdc);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    Window* w = lookup(hwnd);
    if (!w)
        return FALSE;
    QRect r = w->paintRegion.boundingRect();
    if (rect)
        *rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return !r.isEmpty();
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Window* w = lookup(hwnd);
    if (!w || !w->client)
        return hwnd == nullptr;
    QRect r = rect ? qRect(*rect) : w->client->rect();
    if (r.isEmpty())
        return TRUE;
    // A part invalidated both ways is erased, because clientPaint subtracts eraseRegion from
    // noEraseRegion first.
    if (erase)
        w->eraseRegion += r;
    else
        w->noEraseRegion += r;
    if (w->control != CTL_NONE || w->glSurface) {
        // clientPaint skips GL surfaces, so their WM_PAINT has to come through the queue. Controls
        // update their whole frame, whatever the rectangle.
        if (w->glSurface)
            PostMessageA(hwnd, WM_PAINT, 0, 0);
        else
            w->frame->update();
        return TRUE;
    }
    w->client->update(r);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = lookup(hwnd);
    if (!w)
        return FALSE;
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = lookup(hwnd);
    if (!w || !w->client)
        return FALSE;
    if (w->client->isVisible())
        w->client->repaint();
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    if (!hwnd)
        return TRUE;
    Window* w = lookup(hwnd);
    if (!w)
        return FALSE;
    if (flags & RDW_INVALIDATE)
        InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_ALLCHILDREN) {
        // Works on a copy, since painting a child can run handlers that change the list.
        std::vector<HWND> kids = w->children;
        for (HWND c : kids)
            RedrawWindow(c, nullptr, nullptr, flags);
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow(hwnd);
    return TRUE;
}
