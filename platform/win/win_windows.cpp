// Windows: creating and destroying them, their tree, styles, text, position and state.
#include <QApplication>
#include <QMargins>
#include <QTimer>

#include "platform/win/win_core_internal.h"

#include <cstdio>

// Win32 window calls carried out on Qt widgets: a handle is looked up to a Window record holding
// style, text, tree links and the widgets for the outer frame and the client area. Creation
// registers the record, builds widgets, links the window to its parent and sets its geometry
// before the creation messages go out; destruction flags the subtree, sends WM_DESTROY from the
// top down, then releases from the bottom up. A message handler may destroy windows, so code that
// needs a record after sending looks the handle up again. Visible and enabled state is answered
// from the style bits, which ShowWindow and EnableWindow keep in step with Qt.
static QWidget* clientOf(HWND hwnd) {
    Window* w = lookup(hwnd);
    return w ? w->client.data() : nullptr;
}

// Climbs the parent links until a window without WS_CHILD is reached, so a button inside a panel
// inside a dialog gives the dialog's frame. A broken link on the way gives null.
static QWidget* topFrameOf(HWND hwnd) {
    Window* w = lookup(hwnd);
    while (w && (w->style & WS_CHILD))
        w = lookup(w->parent);
    return w ? w->frame.data() : nullptr;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    // Qt widgets cannot be built before the application object exists, so creation fails early
    // instead of aborting inside Qt.
    if (!QApplication::instance())
        return nullptr;
    WindowClass* cls = findClass(className);
    if (!cls)
        return nullptr;
    bool child = (style & WS_CHILD) != 0;
    if (child && !lookup(parent))
        return nullptr; // a child needs a parent
    // For a top-level window the parent argument only names an owner; a dead one is dropped and
    // the window is created unowned, where a child would have failed.
    if (parent && !child && !lookup(parent))
        parent = nullptr;

    auto rec = std::make_unique<Window>();
    // The raw pointer is taken before the move, which empties rec. The record itself stays at the
    // same heap address, so w remains usable.
    Window* w = rec.get();
    HWND hwnd = (HWND)windows.add(std::move(rec));
    if (!hwnd)
        return nullptr;
    w->hwnd = hwnd;
    w->cls = cls;
    w->proc = cls->proc;
    // WS_VISIBLE is held back until the end, so that the closing ShowWindow sees a change from
    // hidden to shown and sends WM_SHOWWINDOW.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->control = cls->control;
    w->text = windowName && !IS_INTRESOURCE(windowName) ? windowName : "";
    // Extra bytes are rounded up to slots of 8 bytes, with three more added: a windowExtra of 12
    // gives 19 / 8 = 2, plus 3, so 5 zeroed slots. GetWindowLongPtrA and SetWindowLongPtrA divide
    // their byte offset by 8 to find the slot.
    w->extra.assign((size_t)(cls->windowExtra + 7) / 8 + 3, 0);
    w->cursor = cls->cursor;
    if (child) {
        w->parent = parent;
        w->id = (int)(intptr_t)menuOrId;
    } else {
        // An owner is a top-level window, so a control passed here is replaced by the root window
        // that contains it.
        w->owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    }
    // Only x is tested: when it asks for the default, y is replaced as well, whatever was passed.
    // Width and height work the same way below.
    if (x == CW_USEDEFAULT) {
        x = child ? 0 : 60;
        y = child ? 0 : 40;
    }
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : 800;
        height = child ? 0 : 600;
    }

    // The handlers of WM_NCCREATE and WM_CREATE see the requested values: the style still has
    // WS_VISIBLE, and the size is the outer one, before track limits and frame margins are
    // applied.
    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = (LONG)style;
    cs.lpszName = w->text.c_str();
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    // A child's widget goes inside its parent's client area, an owned window's goes under the
    // owner's top frame, and other windows have no parent widget.
    QWidget* qparent = child ? clientOf(parent) : (w->owner ? topFrameOf(w->owner) : nullptr);
    if (w->control != CTL_NONE) {
        if (!controlCreate(w, cs)) {
            // The window is not yet in its parent's child list, so removing the record is enough
            // to undo the registration.
            windows.remove(hwnd);
            return nullptr;
        }
        w = lookup(hwnd);
        w->frame->setParent(qparent);
        w->frame->setProperty("win_hwnd", (qulonglong)(uintptr_t)hwnd);
        if (!child)
            w->frame->setWindowFlags(Qt::Window);
    } else {
        Qt::WindowFlags flags = Qt::Widget;
        if (!child) {
            flags = Qt::Window;
            if (w->owner)
                flags = (style & WS_CAPTION) == WS_CAPTION ? Qt::Dialog : Qt::Tool;
            // WS_CAPTION is made of two bits, one of them WS_BORDER. The whole mask is compared,
            // since a test for nonzero would take a merely bordered window for one with a title
            // bar.
            if ((style & WS_CAPTION) != WS_CAPTION)
                flags |= Qt::FramelessWindowHint;
            if (exStyle & WS_EX_TOPMOST)
                flags |= Qt::WindowStaysOnTopHint;
            if ((style & WS_CAPTION) == WS_CAPTION) {
                // CustomizeWindowHint switches off Qt's default title bar buttons, so that just
                // those asked for by the style bits below are added.
                flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
                if (style & WS_SYSMENU)
                    flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
                if (style & WS_MINIMIZEBOX)
                    flags |= Qt::WindowMinimizeButtonHint;
                if (style & WS_MAXIMIZEBOX)
                    flags |= Qt::WindowMaximizeButtonHint;
            }
        }
        auto* frame = frameWidgetNew(hwnd, qparent, flags);
        frame->setProperty("win_hwnd", (qulonglong)(uintptr_t)hwnd);
        w->frame = frame;
        // A separate client widget is needed when something surrounds the client area: a top-level
        // frame, a border, an edge or scroll bars. Other children make do with one widget.
        bool needsFrame = !child || (style & (WS_THICKFRAME | WS_DLGFRAME | WS_BORDER)) ||
                          (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) ||
                          (style & (WS_HSCROLL | WS_VSCROLL));
        if (needsFrame) {
            auto* client = clientWidgetNew(hwnd, frame);
            client->setProperty("win_hwnd", (qulonglong)(uintptr_t)hwnd);
            w->client = client;
        } else {
            // A plain child: one widget is both frame and client.
            delete frame;
            auto* client = clientWidgetNew(hwnd, qparent);
            client->setProperty("win_hwnd", (qulonglong)(uintptr_t)hwnd);
            w->frame = client;
            w->client = client;
        }
        // The frame pointer is still valid here: a window that is not a child always has
        // needsFrame set, so the branch that deletes the frame was not taken.
        if (!child) {
            frame->setWindowTitle(QString::fromLatin1(w->text.c_str()));
            // Without this, Qt could end the application when its last window closes; that
            // decision is left to the program.
            frame->setAttribute(Qt::WA_QuitOnClose, false);
            auto* t = new QTimer(frame);
            t->setSingleShot(true);
            t->setInterval(250);
            w->sizeMoveTimer = t;
            // The handle is captured instead of the record, which may be gone when the timer
            // fires. While the left or right button is held the timer starts again, so
            // WM_EXITSIZEMOVE goes out at the first 250 ms tick that finds both released.
            QObject::connect(t, &QTimer::timeout, [hwnd]() {
                Window* win = lookup(hwnd);
                if (!win)
                    return;
                if (heldButtons & (Qt::LeftButton | Qt::RightButton)) {
                    win->sizeMoveTimer->start();
                    return;
                }
                SendMessageA(hwnd, WM_EXITSIZEMOVE, 0, 0);
            });
            windowIconApply(w);
        }
        if (style & (WS_HSCROLL | WS_VSCROLL))
            windowScrollBarsCreate(w);
        if (style & WS_DISABLED)
            w->frame->setEnabled(false);
    }
    if (child) {
        // Linking waits until the widgets exist, so a failed control never appears among the
        // children. Adding at the back makes the list follow creation order, which GetWindow
        // reports.
        Window* p = lookup(parent);
        p->children.push_back(hwnd);
    }
    w = lookup(hwnd);
    if (w->client && w->control == CTL_NONE)
        cursorApply(w, w->cursor);

    // Min and max track sizes first, as on Windows; they hold for sizing frames and top-level windows.
    if (!child || (style & WS_THICKFRAME)) {
        if (!queryTrackSizes(hwnd))
            return nullptr;
        w = lookup(hwnd);
        if (!child) {
            width = std::max(width, w->minTrackW);
            height = std::max(height, w->minTrackH);
        }
    }
    height = controlHeight(w, height);
    if (!child) {
        // Windows counts the title bar and borders in a window's size, while the widget covers
        // only the inside. With margins of 4 left, right and bottom and 30 on top, a window of 800
        // by 600 at 60, 40 becomes a widget of 792 by 566 at 64, 70.
        QMargins m = outerFrame(style);
        x += m.left();
        y += m.top();
        width -= m.left() + m.right();
        height -= m.top() + m.bottom();
    }
    w->programmaticGeometry = QRect(x, y, std::max(0, width), std::max(0, height));
    if (child) {
        w->frame->setGeometry(x, y, std::max(0, width), std::max(0, height));
    } else {
        w->frame->move(x, y);
        w->frame->resize(std::max(0, width), std::max(0, height));
    }
    layoutFrame(w);
    w->lastClientSize = w->client ? w->client->size() : QSize();
    w->lastPos = windowPos(w) + clientOffsetInFrame(w);
    if (w->control == CTL_NONE && cls->proc) {
        // A refusal destroys the window only if it still exists. If the handler destroyed it
        // itself, the lookup below ends creation instead, whatever the handler returned.
        if (SendMessageA(hwnd, WM_NCCREATE, 0, (LPARAM)&cs) == FALSE && lookup(hwnd)) {
            DestroyWindow(hwnd);
            return nullptr;
        }
        if (!lookup(hwnd))
            return nullptr;
        if (SendMessageA(hwnd, WM_CREATE, 0, (LPARAM)&cs) == -1) {
            DestroyWindow(hwnd);
            return nullptr;
        }
    }
    w = lookup(hwnd);
    if (!w)
        return nullptr;
    QSize cs2 = w->client ? w->client->size() : QSize();
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cs2.width(), cs2.height()));
    // The casts keep the low 16 bits of each coordinate, so a negative one survives packing: -5
    // travels as 0xFFFB and reads back as -5 when taken as a short.
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM((WORD)(short)x, (WORD)(short)y));
    w = lookup(hwnd);
    if (!w)
        return nullptr;
    // The same argument is a menu for a top-level window and a number for a child, which stored it
    // as its id above.
    if (!child && menuOrId && w->control == CTL_NONE)
        SetMenu(hwnd, menuOrId);
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    // Showing the window runs handlers too, so the handle is returned only if the window outlived
    // them.
    return lookup(hwnd) ? hwnd : nullptr;
}

// The whole subtree is flagged before any message is sent. A handler that calls DestroyWindow on
// one of these windows then gets FALSE instead of starting a second teardown inside the first.
static void markDestroying(Window* w) {
    w->destroying = true;
    for (HWND c : w->children)
        if (Window* cw = lookup(c))
            markDestroying(cw);
}

// Parents hear WM_DESTROY before their children, while the child windows can still be reached from
// the handler.
static void sendDestroy(HWND hwnd) {
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    Window* w = lookup(hwnd);
    if (!w)
        return;
    // A handler may add or remove children, so the loop walks a copy of the list; a handle that
    // died meanwhile is stopped by the lookup in the nested call.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids)
        sendDestroy(c);
}

// Children are released before their parent, the reverse of sendDestroy. Each one erases itself
// from the parent's list, which is why the loop needs a copy.
static void releaseWindow(HWND hwnd) {
    Window* w = lookup(hwnd);
    if (!w)
        return;
    std::vector<HWND> kids = w->children;
    for (HWND c : kids)
        releaseWindow(c);
    w = lookup(hwnd);
    if (!w)
        return;
    // The last message goes out while the handle can still be looked up. After it, timers, queued
    // messages, the menu link and the capture and hover handles are cleared, so that none of them
    // outlives the record.
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    w = lookup(hwnd);
    if (!w)
        return;
    killTimersOf(hwnd);
    dropMessagesOf(hwnd);
    menuDetachWindow(hwnd);
    if (mouseCaptureWindow == hwnd)
        mouseCaptureWindow = nullptr;
    if (hoverWindow == hwnd)
        hoverWindow = nullptr;
    if (pointerCaptured == hwnd)
        pointerCaptured = nullptr;
    if (Window* p = lookup(w->parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
    }
    std::unique_ptr<Window> rec = windows.remove(hwnd);
    if (rec) {
        QWidget* top = rec->frame ? rec->frame.data() : rec->client.data();
        if (top) {
            top->hide();
            top->setProperty("win_hwnd", QVariant());
            // This may be running inside an event of the very widget being removed, so Qt deletes
            // it later from the event loop. Until then it is hidden and no longer carries the
            // handle.
            top->deleteLater();
        }
        // The record is parked instead of freed, because callers further up the stack may still
        // hold a pointer to it.
        graveyard.push_back(std::move(rec));
    }
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = lookup(hwnd);
    if (!w || w->destroying)
        return FALSE;
    // Owned windows go first.
    std::vector<HWND> owned;
    // Handles are collected first, since destroying windows changes the table this loop walks.
    for (auto& item : windows.items)
        if (item && item->owner == hwnd)
            owned.push_back(item->hwnd);
    for (HWND o : owned)
        DestroyWindow(o);
    // Handlers of the owned windows may already have destroyed this one, or begun to, so both
    // conditions are tested again.
    w = lookup(hwnd);
    if (!w || w->destroying)
        return FALSE;
    markDestroying(w);
    if (w->frame)
        w->frame->hide();
    sendDestroy(hwnd);
    releaseWindow(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return lookup(hwnd) != nullptr;
}

// Each level up to the top-level window must have WS_VISIBLE, so a shown button in a hidden dialog
// counts as invisible. A child whose parent chain is broken does too.
BOOL IsWindowVisible(HWND hwnd) {
    for (Window* w = lookup(hwnd); w; w = lookup(w->parent)) {
        if (!(w->style & WS_VISIBLE))
            return FALSE;
        if (!(w->style & WS_CHILD))
            return TRUE;
    }
    return FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = lookup(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL IsChild(HWND parent, HWND hwnd) {
    return hwnd != parent && lookup(parent) && isDescendant(hwnd, parent);
}

BOOL IsIconic(HWND hwnd) {
    Window* w = lookup(hwnd);
    return w && w->frame && w->frame->isWindow() && w->frame->isMinimized();
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = lookup(hwnd);
    return w && w->frame && w->frame->isWindow() && w->frame->isMaximized();
}

// Raises a frame. Top-level windows marked topmost are raised again over it: without a window manager
// the stays-on-top hint does nothing, and the owner of a closed modal dialog would cover them.
static void raiseFrame(QWidget* f) {
    f->raise();
    Window* self = lookup(windowFromWidget(f));
    if (!f->isWindow() || (self && (self->exStyle & WS_EX_TOPMOST)))
        return;
    // Each raise puts a window above those before it, so among several topmost windows the last in
    // the table ends up highest.
    for (auto& item : windows.items) {
        Window* t = item.get();
        if (t && t->frame && t->frame != f && t->frame->isWindow() && (t->exStyle & WS_EX_TOPMOST) &&
            t->frame->isVisible())
            t->frame->raise();
    }
}

// The result tells whether the window was visible before, not whether the call worked.
// WM_SHOWWINDOW is sent only on a change, and before the style bit is updated, so its handler
// still finds the old state.
BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = lookup(hwnd);
    if (!w || !w->frame)
        return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
    bool show = command != SW_HIDE;
    bool change = show != (wasVisible != 0);
    if (change)
        SendMessageA(hwnd, WM_SHOWWINDOW, show, 0);
    w = lookup(hwnd);
    if (!w)
        return wasVisible;
    if (show)
        w->style |= WS_VISIBLE;
    else
        w->style &= ~WS_VISIBLE;
    QWidget* f = w->frame;
    if (!show) {
        f->hide();
    } else if (f->isWindow()) {
        switch (command) {
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            f->showMinimized();
            break;
        case SW_SHOWMAXIMIZED:
            f->showMaximized();
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
            if (f->isMinimized() || f->isMaximized())
                f->showNormal();
            else
                f->show();
            break;
        default:
            f->show();
            break;
        }
        // These four commands leave the active window alone. SW_SHOWMINIMIZED is not among them,
        // so it still raises and activates.
        if (command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
            command != SW_MINIMIZE) {
            raiseFrame(f);
            f->activateWindow();
        }
    } else {
        f->show();
    }
    return wasVisible;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = lookup(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    // A disabled child looks greyed; a disabled top-level window (the owner of a modal dialog) only stops
    // taking input and keeps its look.
    if (w->frame && !w->frame->isWindow())
        w->frame->setEnabled(enable != 0);
    // The two flags are opposites by meaning, so equal values signal a change: disabled and now
    // enabling sends WM_ENABLE, while disabled and disabling again sends nothing.
    if ((wasDisabled != 0) == (enable != 0))
        SendMessageA(hwnd, WM_ENABLE, enable != 0, 0);
    return wasDisabled;
}

// A limit of zero or less means no limit. The maximum is applied last and wins a conflict: with a
// minimum of 300 and a maximum of 200, a width of 250 first becomes 300 and then 200.
static void clampTrack(const Window* w, int* cx, int* cy) {
    if (w->minTrackW > 0 && *cx < w->minTrackW)
        *cx = w->minTrackW;
    if (w->minTrackH > 0 && *cy < w->minTrackH)
        *cy = w->minTrackH;
    if (w->maxTrackW > 0 && *cx > w->maxTrackW)
        *cx = w->maxTrackW;
    if (w->maxTrackH > 0 && *cy > w->maxTrackH)
        *cy = w->maxTrackH;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = lookup(hwnd);
    if (!w || !w->frame)
        return FALSE;
    QWidget* f = w->frame;
    // Starting from the widget's present position and size means that SWP_NOMOVE or SWP_NOSIZE
    // simply leaves that half as it was.
    QPoint pos = f->pos();
    QSize size = f->size();
    if (!(flags & SWP_NOMOVE)) {
        QMargins m = f->isWindow() ? outerFrame(w->style) : QMargins();
        pos = QPoint(x + m.left(), y + m.top());
    }
    if (!(flags & SWP_NOSIZE)) {
        cx = std::max(0, cx);
        cy = std::max(0, cy);
        if (w->style & WS_THICKFRAME) {
            // Sizing frames (and top-level windows) keep to the track sizes of WM_GETMINMAXINFO.
            if (!queryTrackSizes(hwnd))
                return FALSE;
            w = lookup(hwnd);
            clampTrack(w, &cx, &cy);
        }
        QSize nc = outerFrameSize(w->style);
        size = QSize(std::max(0, cx - nc.width()), std::max(0, controlHeight(w, cy) - nc.height()));
    }
    // HWND_TOPMOST and HWND_NOTOPMOST take effect even with SWP_NOZORDER. HWND_TOP is the null
    // handle, so a null insertAfter without that flag raises the window; the handle of another
    // window leaves the order unchanged.
    if (!(flags & SWP_NOZORDER) || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        if (f->isWindow() && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
            bool top = insertAfter == HWND_TOPMOST;
            bool was = (f->windowFlags() & Qt::WindowStaysOnTopHint) != 0;
            if (top != was) {
                bool visible = f->isVisible();
                f->setWindowFlag(Qt::WindowStaysOnTopHint, top);
                if (visible)
                    f->show(); // changing flags hides a shown window
                if (top)
                    w->exStyle |= WS_EX_TOPMOST;
                else
                    w->exStyle &= ~WS_EX_TOPMOST;
            }
        } else if (insertAfter == HWND_TOP) {
            raiseFrame(f);
        } else if (insertAfter == HWND_BOTTOM) {
            f->lower();
        }
    }
    w->programmaticGeometry = QRect(pos, size);
    programmaticClock.start();
    if (f->isWindow()) {
        f->move(pos);
        f->resize(size);
    } else {
        f->setGeometry(QRect(pos, size));
    }
    layoutFrame(w);
    reportGeometry(w, false);
    // Handlers may have destroyed the window during the steps above; the call still counts as
    // done.
    w = lookup(hwnd);
    if (!w)
        return TRUE;
    // SW_SHOWNA makes ShowWindow skip raising and activating. If both the show and hide flags are
    // given, the window ends up hidden.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL BringWindowToTop(HWND hwnd) {
    Window* w = lookup(hwnd);
    if (!w || !w->frame)
        return FALSE;
    raiseFrame(w->frame);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = lookup(hwnd);
    if (!w || !rect || !w->client)
        return FALSE;
    *rect = {0, 0, w->client->width(), w->client->height()};
    return TRUE;
}

static QPoint clientOriginOnScreen(const Window* w) {
    if (!w->client)
        return QPoint();
    return w->client->mapToGlobal(QPoint(0, 0));
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    Window* w = lookup(hwnd);
    if (!w || !rect || !w->frame)
        return FALSE;
    QPoint p;
    if (w->frame->isWindow())
        p = w->frame->pos();
    else if (w->frame->parentWidget())
        p = w->frame->parentWidget()->mapToGlobal(w->frame->pos());
    else
        p = w->frame->pos();
    // Adds back the margins that SetWindowPos took off: a top-level widget of 792 by 566 at 64,
    // 70, with margins of 4 and a top of 30, reports 60, 40, 860, 640.
    QMargins m = w->frame->isWindow() ? outerFrame(w->style) : QMargins();
    *rect = {p.x() - m.left(), p.y() - m.top(), p.x() + w->frame->width() + m.right(),
             p.y() + w->frame->height() + m.bottom()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    Window* w = lookup(hwnd);
    if (!w || !point)
        return FALSE;
    QPoint o = clientOriginOnScreen(w);
    point->x += o.x();
    point->y += o.y();
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    POINT o{0, 0};
    if (!ClientToScreen(hwnd, &o) || !point)
        return FALSE;
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// A null handle stands for the screen, whose origin is 0, 0. With client origins at 100, 50 and
// 30, 20 the shift is 70, 30, so point 5, 5 becomes 75, 35. The result packs the horizontal shift
// in the low word and the vertical one in the high word.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT a{0, 0}, b{0, 0};
    if (from)
        ClientToScreen(from, &a);
    if (to)
        ClientToScreen(to, &b);
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG((WORD)(short)dx, (WORD)(short)dy);
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect)
        return FALSE;
    // The widest border style wins, and a client edge adds to it: a child with WS_THICKFRAME and
    // WS_EX_CLIENTEDGE gets 4 + 2 = 6 on each side, besides any outer frame margins.
    int b = 0;
    if (style & WS_CHILD) {
        if (style & WS_THICKFRAME)
            b = 4;
        else if (style & WS_DLGFRAME)
            b = 3;
        else if (style & WS_BORDER)
            b = 1;
    }
    if (exStyle & WS_EX_CLIENTEDGE)
        b += 2;
    QMargins m = outerFrame(style);
    rect->left -= b + m.left();
    rect->top -= b + m.top() + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
    rect->right += b + m.right();
    rect->bottom += b + m.bottom();
    return TRUE;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    if (!lookup(hwnd))
        return FALSE;
    // The text travels as a message so that the window procedure can act on it or replace it. Null
    // is sent as an empty string.
    return (BOOL)SendMessageA(hwnd, WM_SETTEXT, 0, (LPARAM)(text ? text : ""));
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    // The buffer is terminated before the handle is checked, so a dead window yields an empty
    // string and not leftover data.
    buffer[0] = 0;
    if (!lookup(hwnd))
        return 0;
    return (int)SendMessageA(hwnd, WM_GETTEXT, (WPARAM)size, (LPARAM)buffer);
}

int GetWindowTextLengthA(HWND hwnd) {
    if (!lookup(hwnd))
        return 0;
    return (int)SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0);
}

HWND GetParent(HWND hwnd) {
    Window* w = lookup(hwnd);
    if (!w)
        return nullptr;
    return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND SetParent(HWND hwnd, HWND parent) {
    Window* w = lookup(hwnd);
    Window* p = lookup(parent);
    if (!w || !p || !(w->style & WS_CHILD) || !w->frame)
        return nullptr;
    HWND old = w->parent;
    if (Window* op = lookup(old)) {
        auto& c = op->children;
        c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
    }
    w->parent = parent;
    p->children.push_back(hwnd);
    // Qt moves a widget to 0, 0 and hides it when its parent changes, so the geometry is saved and
    // restored and a visible window is shown again.
    QRect g = w->frame->geometry();
    w->frame->setParent(p->client);
    w->frame->setGeometry(g);
    if (w->style & WS_VISIBLE)
        w->frame->show();
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = lookup(hwnd);
    if (!w)
        return nullptr;
    if (relation == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (relation == GW_OWNER)
        return w->owner;
    Window* p = lookup(w->parent);
    if (!p)
        return nullptr;
    // Siblings come in list order, which raising or lowering a window does not alter; SetParent
    // puts a moved window at the end of its new parent's list.
    auto& c = p->children;
    auto it = std::find(c.begin(), c.end(), hwnd);
    if (it == c.end())
        return nullptr;
    switch (relation) {
    case GW_HWNDFIRST:
        return c.front();
    case GW_HWNDLAST:
        return c.back();
    case GW_HWNDNEXT:
        return it + 1 == c.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == c.begin() ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    Window* w = lookup(hwnd);
    if (!w)
        return nullptr;
    if (flags == GA_PARENT)
        return (w->style & WS_CHILD) ? w->parent : nullptr;
    // A child whose parent no longer exists counts as its own root. GA_ROOTOWNER goes on from the
    // root through the owners.
    while (w && (w->style & WS_CHILD) && lookup(w->parent))
        w = lookup(w->parent);
    if (flags == GA_ROOTOWNER)
        while (w && lookup(w->owner))
            w = lookup(w->owner);
    return w ? w->hwnd : nullptr;
}

HWND GetDesktopWindow(void) {
    return nullptr;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
    for (auto& item : windows.items) {
        Window* w = item.get();
        if (!w || (w->style & WS_CHILD))
            continue;
        // The comparison gives zero for equal names, so a nonzero result skips the window. Class
        // names ignore case, while titles must match exactly.
        if (className && !IS_INTRESOURCE(className) &&
            QString::compare(w->cls->name.c_str(), className, Qt::CaseInsensitive))
            continue;
        if (windowName && w->text != windowName)
            continue;
        return w->hwnd;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = lookup(hwnd);
    return w ? w->id : 0;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    Window* w = lookup(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return (LONG_PTR)w->proc;
    case GWLP_HINSTANCE:
        return (LONG_PTR)winInstance();
    case GWLP_HWNDPARENT:
        return (LONG_PTR)GetParent(hwnd);
    case GWLP_ID:
        return w->id;
    case GWL_STYLE:
        // Going through DWORD keeps a style with the top bit set, such as WS_POPUP, from being
        // sign-extended into a negative 64-bit value.
        return (LONG_PTR)(DWORD)w->style;
    case GWL_EXSTYLE:
        return (LONG_PTR)(DWORD)w->exStyle;
    case GWLP_USERDATA:
        return w->userData;
    default:
        // Indexes from zero up are byte offsets into the extra slots, so 8 reads slot 1; an offset
        // past the end gives 0.
        if (index >= 0 && (size_t)(index / 8) < w->extra.size())
            return w->extra[(size_t)index / 8];
        return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = lookup(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        w->proc = (WNDPROC)value;
        break;
    case GWLP_ID:
        w->id = (int)value;
        break;
    case GWL_STYLE: {
        // The visible and disabled bits keep their present values whatever the caller passes. They
        // belong to ShowWindow and EnableWindow, which change the widget along with the bit.
        DWORD keep = w->style & (WS_VISIBLE | WS_DISABLED);
        w->style = ((DWORD)value & ~(WS_VISIBLE | WS_DISABLED)) | keep;
        if (w->frame)
            w->frame->update();
        break;
    }
    case GWL_EXSTYLE:
        w->exStyle = (DWORD)value;
        break;
    case GWLP_USERDATA:
        w->userData = value;
        break;
    default:
        if (index >= 0 && (size_t)(index / 8) < w->extra.size())
            w->extra[(size_t)index / 8] = value;
        break;
    }
    return old;
}

LONG GetWindowLongA(HWND hwnd, int index) {
    return (LONG)GetWindowLongPtrA(hwnd, index);
}
LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    return (LONG)SetWindowLongPtrA(hwnd, index, value);
}

HWND SetFocus(HWND hwnd) {
    HWND old = GetFocus();
    Window* w = lookup(hwnd);
    if (!w || !w->client)
        return old;
    QWidget* target = w->client;
    if (w->control != CTL_NONE && w->client->focusProxy())
        target = w->client->focusProxy();
    target->setFocus(Qt::OtherFocusReason);
    return old;
}

HWND GetFocus(void) {
    QWidget* f = QApplication::instance() ? QApplication::focusWidget() : nullptr;
    return f ? windowFromWidget(f) : nullptr;
}

HWND GetActiveWindow(void) {
    QWidget* a = QApplication::instance() ? QApplication::activeWindow() : nullptr;
    return a ? windowFromWidget(a) : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
    HWND old = GetActiveWindow();
    // A child handle activates the top-level window that contains it.
    Window* w = lookup(GetAncestor(hwnd, GA_ROOT));
    if (w && w->frame) {
        raiseFrame(w->frame);
        w->frame->activateWindow();
    }
    return old;
}

BOOL SetForegroundWindow(HWND hwnd) {
    return SetActiveWindow(hwnd) != nullptr || lookup(hwnd) != nullptr;
}
HWND GetForegroundWindow(void) {
    return GetActiveWindow();
}

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
    Window* w = lookup(hwnd);
    if (!w || !name)
        return FALSE;
    // Replacing an entry in place keeps one per name, which GetPropA relies on when it returns the
    // first match.
    for (auto& p : w->props)
        if (p.first == name) {
            p.second = data;
            return TRUE;
        }
    w->props.emplace_back(name, data);
    return TRUE;
}

HANDLE GetPropA(HWND hwnd, LPCSTR name) {
    Window* w = lookup(hwnd);
    if (!w || !name)
        return nullptr;
    for (auto& p : w->props)
        if (p.first == name)
            return p.second;
    return nullptr;
}
