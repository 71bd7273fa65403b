// The Qt widgets behind windows: frames, client areas and their geometry.
#include <QMargins>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>

#include "platform/win/win_core_internal.h"

// The frame and caption of a captioned top-level window lie outside the layer's widget (the window
// system draws its own, or with none there are none); its window rectangle counts them all the same,
// as on Windows, so that its client area is the window less these.
QMargins outerFrame(DWORD style) {
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole value is compared; a
    // window with just a border gets no margins.
    if ((style & WS_CHILD) || (style & WS_CAPTION) != WS_CAPTION)
        return QMargins();
    int b = GetSystemMetrics((style & WS_THICKFRAME) ? SM_CXFRAME : SM_CXDLGFRAME);
    // With a frame of 4 and a caption of 19 the margins are 4, 23, 4 and 4, which outerFrameSize
    // adds up to 8 by 27.
    return QMargins(b, b + GetSystemMetrics(SM_CYCAPTION), b, b);
}

QSize outerFrameSize(DWORD style) {
    QMargins m = outerFrame(style);
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Asks the window for its track sizes (WM_GETMINMAXINFO) and keeps them; a top-level window also gets
// them as its minimum size. False when the window went away meanwhile.
bool queryTrackSizes(HWND hwnd) {
    MINMAXINFO mmi{};
    QScreen* screen = QGuiApplication::primaryScreen();
    QSize ss = screen ? screen->size() : QSize(1024, 768);
    mmi.ptMaxSize = {ss.width(), ss.height()};
    mmi.ptMinTrackSize = {0, 0};
    mmi.ptMaxTrackSize = {32767, 32767};
    // The window procedure may change the limits or destroy the window, so the Window is looked up
    // after this call and not before.
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    Window* w = lookup(hwnd);
    if (!w)
        return false;
    w->minTrackW = mmi.ptMinTrackSize.x;
    w->minTrackH = mmi.ptMinTrackSize.y;
    w->maxTrackW = mmi.ptMaxTrackSize.x;
    w->maxTrackH = mmi.ptMaxTrackSize.y;
    // The outer frame is not part of the widget, so it comes off the minimum: a track size of 200
    // by 100 with an outer frame of 8 by 27 leaves 192 by 73.
    if (w->frame && w->frame->isWindow()) {
        QSize nc = outerFrameSize(w->style);
        QSize minimum(std::max(0, w->minTrackW - nc.width()), std::max(0, w->minTrackH - nc.height()));
        // Set only on a difference, because a new minimum can resize the frame, and its
        // resizeEvent leads back into this function.
        if (w->frame->minimumSize() != minimum)
            w->frame->setMinimumSize(minimum);
    }
    return true;
}

// A window that erases with its class brush covers its whole client area. One without a brush erases
// nothing, and where neither it nor a child paints, what lies beneath shows: its parent's painting,
// as a parent that paints over its children's places shows on Windows, never the pixels an earlier
// child or an earlier layout left there. A top-level window has nothing beneath and always counts as
// covering.
void clientOpacityApply(const Window* w, QWidget* client) {
    bool covers = !w || !(w->style & WS_CHILD) || (w->cls && w->cls->background);
    // With this attribute Qt takes the widget to paint all its pixels and does not draw the parent
    // beneath it first. Without it the parent's painting is there when the client paints.
    client->setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

namespace {

// Hands Qt's events for a client area on to the window layer under the window's HWND. The kind
// passed by the mouse handlers is 0 for a move, 1 for a press, 2 for a release and 3 for a double
// click.
struct ClientWidget : QWidget {
    HWND hwnd;
    explicit ClientWidget(HWND h, QWidget* parent) : QWidget(parent), hwnd(h) {
        setAttribute(Qt::WA_NoSystemBackground);
        clientOpacityApply(lookup(h), this);
        // Without tracking, Qt reports moves only while a button is held down.
        setMouseTracking(true);
        // Keeps Qt from giving focus on a click or Tab; an explicit setFocus still works.
        setFocusPolicy(Qt::NoFocus);
    }
    void paintEvent(QPaintEvent* e) override { clientPaint(this, hwnd, e); }
    void mousePressEvent(QMouseEvent* e) override { mouse(e, 1); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouse(e, 2); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mouse(e, 3); }
    void mouseMoveEvent(QMouseEvent* e) override { mouse(e, 0); }
    void wheelEvent(QWheelEvent* e) override {
        windowWheelInput(hwnd, e->globalPosition().toPoint(), e->angleDelta().y(), e->buttons(),
                         e->modifiers());
    }
    void leaveEvent(QEvent*) override { windowLeaveInput(hwnd); }
    void focusInEvent(QFocusEvent*) override { focusArrived(hwnd); }
    void focusOutEvent(QFocusEvent*) override { focusLeft(hwnd); }
    void resizeEvent(QResizeEvent*) override {
        Window* w = lookup(hwnd);
        if (w && w->glContainer)
            w->glContainer->setGeometry(rect());
    }
    void mouse(QMouseEvent* e, int kind) {
        windowMouseInput(hwnd, e->position(), e->globalPosition(), e->button(), e->buttons(), e->modifiers(),
                         kind);
    }
};

// The outer widget of a window: top-level frame with the menu bar, or a child's border and sizing frame.
struct FrameWidget : QWidget {
    HWND hwnd;
    int dragEdges = 0; // 1 left, 2 top, 4 right, 8 bottom
    // The mouse position on the screen and the frame's geometry at the press; mouseMoveEvent works
    // out each new size from these two.
    QPoint dragStart;
    QRect dragGeometry;
    explicit FrameWidget(HWND h, QWidget* parent, Qt::WindowFlags f) : QWidget(parent, f), hwnd(h) {
        setMouseTracking(true);
    }
    void paintEvent(QPaintEvent*) override {
        Window* w = lookup(hwnd);
        if (!w)
            return;
        QPainter p(this);
        int b = frameBorder(w);
        if (b <= 0)
            return;
        QRect r = rect();
        QColor face = qColor(sysColor(COLOR_BTNFACE));
        QColor light = qColor(sysColor(COLOR_BTNHIGHLIGHT));
        QColor shadow = qColor(sysColor(COLOR_BTNSHADOW));
        QColor dark = qColor(sysColor(COLOR_3DDKSHADOW));
        p.fillRect(r, face);
        if (w->exStyle & WS_EX_CLIENTEDGE) {
            // The client edge takes the innermost two pixels of the border. A child with a sizing
            // frame and this edge has b 6, so the edge starts 4 pixels in.
            QRect in = r.adjusted(b - 2, b - 2, -(b - 2), -(b - 2));
            p.setPen(shadow);
            p.drawLine(in.left(), in.top(), in.right(), in.top());
            p.drawLine(in.left(), in.top(), in.left(), in.bottom());
            p.setPen(dark);
            p.drawLine(in.left() + 1, in.top() + 1, in.right() - 1, in.top() + 1);
            p.drawLine(in.left() + 1, in.top() + 1, in.left() + 1, in.bottom() - 1);
            p.setPen(light);
            p.drawLine(in.left(), in.bottom(), in.right(), in.bottom());
            p.drawLine(in.right(), in.top(), in.right(), in.bottom());
        }
        if (w->style & (WS_THICKFRAME | WS_DLGFRAME)) {
            p.setPen(light);
            p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
            p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
            p.setPen(shadow);
            p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
            p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
            p.setPen(dark);
            p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        } else if (w->style & WS_BORDER) {
            p.setPen(Qt::black);
            // With a pen one pixel wide drawRect reaches one pixel beyond the rectangle's size, so
            // the right and bottom are drawn in by one.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    // Returns the edges under the point as dragEdges bits, two of them at a corner. With b 4 and a
    // width of 100, x 97 counts as the right edge. A top-level frame gives 0, so this widget never
    // starts a sizing drag for it.
    int edgesAt(QPoint p) {
        Window* w = lookup(hwnd);
        if (!w || !(w->style & WS_THICKFRAME) || isWindow())
            return 0;
        int b = frameBorder(w);
        int e = 0;
        if (p.x() < b)
            e |= 1;
        if (p.y() < b)
            e |= 2;
        if (p.x() >= width() - b)
            e |= 4;
        if (p.y() >= height() - b)
            e |= 8;
        return e;
    }
    void mousePressEvent(QMouseEvent* e) override {
        dragEdges = e->button() == Qt::LeftButton ? edgesAt(e->position().toPoint()) : 0;
        dragStart = e->globalPosition().toPoint();
        dragGeometry = geometry();
        if (dragEdges)
            SendMessageA(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        int edges = dragEdges ? dragEdges : edgesAt(e->position().toPoint());
        // 5 is left plus right and 10 is top plus bottom.
        bool h = edges & 5, v = edges & 10;
        // Left-top (3) and right-bottom (12) lie on one diagonal, and there the two tests agree.
        // Right-top (6) and left-bottom (9) lie on the other, where they differ.
        setCursor(h && v
                      ? (((edges & 1) != 0) == ((edges & 2) != 0) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor)
                  : h ? Qt::SizeHorCursor
                  : v ? Qt::SizeVerCursor
                      : Qt::ArrowCursor);
        if (!dragEdges)
            return;
        // Measured from the press and in screen coordinates, because dragging the left or top edge
        // moves the widget itself and local positions would shift along with it.
        QPoint d = e->globalPosition().toPoint() - dragStart;
        QRect g = dragGeometry;
        if (dragEdges & 1)
            g.setLeft(g.left() + d.x());
        if (dragEdges & 2)
            g.setTop(g.top() + d.y());
        if (dragEdges & 4)
            g.setRight(g.right() + d.x());
        if (dragEdges & 8)
            g.setBottom(g.bottom() + d.y());
        SetWindowPos(hwnd, nullptr, g.x(), g.y(), g.width(), g.height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (dragEdges && e->button() == Qt::LeftButton) {
            // Cleared before the message goes out, so a mouse move that arrives while it is
            // handled no longer resizes the window.
            dragEdges = 0;
            SendMessageA(hwnd, WM_EXITSIZEMOVE, 0, 0);
        }
    }
    void resizeEvent(QResizeEvent*) override {
        Window* w = lookup(hwnd);
        if (!w)
            return;
        // The client must have its new size before reportGeometry reads it.
        layoutFrame(w);
        if (isWindow()) {
            refreshTrackSizes(w);
            // The track size query sends a message whose handler may destroy the window, so the
            // old pointer cannot be used on.
            if ((w = lookup(hwnd)))
                reportGeometry(w, true);
        }
    }
    // The track sizes may change while the window lives.
    void refreshTrackSizes(Window* w) {
        if (w->style & WS_THICKFRAME)
            queryTrackSizes(hwnd);
    }
    void moveEvent(QMoveEvent*) override {
        Window* w = lookup(hwnd);
        if (w && isWindow())
            reportGeometry(w, true);
    }
    void closeEvent(QCloseEvent* e) override {
        // Qt would otherwise hide the window by itself. Refusing the event leaves the decision to
        // whoever handles WM_CLOSE.
        e->ignore();
        if (lookup(hwnd))
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange) {
            Window* w = lookup(hwnd);
            if (!w)
                return;
            Qt::WindowStates s = windowState();
            bool mini = s & Qt::WindowMinimized, maxi = s & Qt::WindowMaximized;
            // Qt also sends this event for other state changes, which are not reported. The flags
            // are stored before WM_SIZE goes out because reportGeometry picks its size kind from
            // them and may run while the message is handled.
            if (mini != w->minimized || maxi != w->maximized) {
                w->minimized = mini;
                w->maximized = maxi;
                QSize c = w->client ? w->client->size() : size();
                SendMessageA(hwnd, WM_SIZE,
                             mini   ? SIZE_MINIMIZED
                             : maxi ? SIZE_MAXIMIZED
                                    : SIZE_RESTORED,
                             MAKELPARAM(c.width(), c.height()));
            }
        } else if (e->type() == QEvent::ActivationChange) {
            Window* w = lookup(hwnd);
            if (w && isWindow())
                activationReported(hwnd, isActiveWindow());
        }
        QWidget::changeEvent(e);
    }
};

} // namespace

QWidget* clientWidgetNew(HWND hwnd, QWidget* parent) {
    return new ClientWidget(hwnd, parent);
}

QWidget* frameWidgetNew(HWND hwnd, QWidget* parent, Qt::WindowFlags flags) {
    return new FrameWidget(hwnd, parent, flags);
}

// Gives the border width that lies inside the frame widget on each side. The sizing, dialog and
// plain borders count for a child alone and the widest one wins; the extended edge is added for
// both sorts of window. WS_THICKFRAME with WS_EX_CLIENTEDGE makes 6 on a child and 2 on a
// top-level window. Without a separate frame widget it is 0.
int frameBorder(const Window* w) {
    if (!w || !w->frame || w->frame == w->client)
        return 0;
    int b = 0;
    bool top = !(w->style & WS_CHILD);
    if (!top) {
        if (w->style & WS_THICKFRAME)
            b += 4;
        else if (w->style & WS_DLGFRAME)
            b += 3;
        else if (w->style & WS_BORDER)
            b += 1;
    }
    if (w->exStyle & WS_EX_CLIENTEDGE)
        b += 2;
    else if (w->exStyle & WS_EX_STATICEDGE)
        b += 1;
    return b;
}

// Places the menu bar, client and scroll bars in the frame's own coordinates. It reads whether the
// bars are hidden, so it has to run again after one is shown or hidden, not just after a resize.
void layoutFrame(Window* w) {
    if (!w->frame || !w->client || w->frame == w->client)
        return;
    int b = frameBorder(w);
    int top = b;
    if (w->menuBar && !w->menuBar->isHidden()) {
        int mh = w->menuBar->sizeHint().height();
        w->menuBar->setGeometry(0, 0, w->frame->width(), mh);
        top += mh;
    }
    int sw = (w->vbar && !w->vbar->isHidden()) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    int sh = (w->hbar && !w->hbar->isHidden()) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    // A frame of 300 by 200 with b 2, a menu bar 20 high and a vertical scroll bar 17 wide gives a
    // client of 279 by 176 at 2, 22. A frame too small for its parts gives 0, never a negative
    // size.
    int cw = std::max(0, w->frame->width() - 2 * b - sw);
    int ch = std::max(0, w->frame->height() - top - b - sh);
    w->client->setGeometry(b, top, cw, ch);
    if (w->vbar)
        w->vbar->setGeometry(b + cw, top, sw, ch);
    if (w->hbar)
        w->hbar->setGeometry(b, top + ch, cw, sh);
}

QPoint windowPos(const Window* w) {
    if (!w->frame)
        return QPoint();
    return w->frame->pos();
}

// Compares position and client size with the values last reported and sends WM_MOVE, then WM_SIZE,
// for what changed. The new values are stored before each message, so a nested call from a handler
// does not report the same change twice.
void reportGeometry(Window* w, bool fromUser) {
    HWND h = w->hwnd;
    QSize cs = w->client ? w->client->size() : QSize();
    QPoint pos = windowPos(w) + clientOffsetInFrame(w);
    bool top = w->frame && w->frame->isWindow();
    // Geometry events shortly after the program's own move are the window system confirming it.
    bool own = QRect(w->frame->pos(), w->frame->size()) == w->programmaticGeometry ||
               (programmaticClock.isValid() && programmaticClock.elapsed() < 200);
    // The frame's events pass fromUser as true even when the program moved the window, so the
    // check of own is what keeps those moves from starting the timer.
    if (fromUser && top && !own && w->sizeMoveTimer)
        w->sizeMoveTimer->start();
    if (pos != w->lastPos) {
        w->lastPos = pos;
        // Positions can be negative and travel as 16 bits: -8 goes out as 0xFFF8, and a signed
        // read gives -8 back.
        SendMessageA(h, WM_MOVE, 0, MAKELPARAM((WORD)(short)pos.x(), (WORD)(short)pos.y()));
    }
    // The WM_MOVE handler may have destroyed the window.
    w = lookup(h);
    if (w && cs != w->lastClientSize) {
        w->lastClientSize = cs;
        WPARAM kind = w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessageA(h, WM_SIZE, kind, MAKELPARAM(cs.width(), cs.height()));
    }
}
