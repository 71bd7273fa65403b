// The pointer: its position, the capture of its messages, leave tracking, and the raw capture that
// hides it and keeps it in a window.
#include <QCursor>

#include "platform/win/win_core_internal.h"

// Answers pointer questions from QCursor and a few shared handles. mouseCaptureWindow and
// pointerCaptured hold handles, not pointers, and go through lookup before use, so a handle that
// no longer resolves counts as none. Leave tracking is a flag on the window, set by
// TrackMouseEvent.
BOOL GetCursorPos(POINT* point) {
    if (!point)
        return FALSE;
    QPoint p = QCursor::pos();
    *point = {p.x(), p.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    QCursor::setPos(x, y);
    return TRUE;
}

BOOL ClipCursor(const RECT*) {
    return TRUE;
}

HWND SetCapture(HWND hwnd) {
    // A captured window that no longer exists is reported as null, not as a stale handle.
    HWND old = lookup(mouseCaptureWindow) ? mouseCaptureWindow : nullptr;
    mouseCaptureWindow = lookup(hwnd) ? hwnd : nullptr;
    return old;
}

BOOL ReleaseCapture(void) {
    mouseCaptureWindow = nullptr;
    return TRUE;
}

HWND GetCapture(void) {
    return lookup(mouseCaptureWindow) ? mouseCaptureWindow : nullptr;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (!track)
        return FALSE;
    Window* w = lookup(track->hwndTrack);
    if (!w)
        return FALSE;
    if (track->dwFlags & TME_CANCEL) {
        w->trackLeave = false;
        return TRUE;
    }
    if (!(track->dwFlags & TME_LEAVE))
        return TRUE;
    bool over = hoverWindow == track->hwndTrack;
    // With no hovered window recorded, the real pointer position decides. If another window is
    // recorded, this one does not count as hovered, even when the pointer lies in its rectangle.
    if (!over && w->client && w->client->isVisible())
        over = w->client->rect().contains(w->client->mapFromGlobal(QCursor::pos())) && hoverWindow == nullptr;
    if (!over) {
        // The pointer is not over the window: the leave comes at once.
        PostMessageA(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    w->trackLeave = true;
    return TRUE;
}

void rawMouseObserverSet(RawMouseObserver observer) {
    mouseObserver = observer;
}

void pointerCapture(HWND hwnd, bool capture) {
    Window* w = lookup(hwnd);
    if (capture && w && w->client) {
        pointerCaptured = hwnd;
        w->client->setCursor(Qt::BlankCursor);
        w->client->grabMouse();
        QPoint centre = w->client->mapToGlobal(w->client->rect().center());
        QCursor::setPos(centre);
        // Stores the same point the cursor was just moved to, so the remembered position matches
        // the jump.
        lastMouseGlobal = centre;
    } else {
        // Releases the window recorded in pointerCaptured, whatever hwnd was passed. A capture
        // request for an unknown window also lands here and ends the current capture.
        Window* old = lookup(pointerCaptured);
        if (old && old->client) {
            old->client->releaseMouse();
            cursorApply(old, old->cursor);
        }
        pointerCaptured = nullptr;
    }
}
