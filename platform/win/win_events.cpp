// Qt's native events made into window messages: keys, mouse, focus and the layer's event filter.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWindow>

#include "platform/win/win_core_internal.h"

#include <cstdio>

void windowFullScreen(HWND hwnd, bool on) {
    Window* w = lookup(GetAncestor(hwnd, GA_ROOT));
    if (!w || !w->frame)
        return;
    if (on) {
        w->frame->showFullScreen();
        w->style |= WS_VISIBLE;
    } else if (w->frame->isFullScreen()) {
        w->frame->showNormal();
    }
}

HWND windowFromWidget(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        QVariant v = w->property("win_hwnd");
        if (v.isValid()) {
            HWND h = (HWND)(uintptr_t)v.toULongLong();
            if (lookup(h))
                return h;
        }
        if (w->isWindow())
            break;
    }
    return nullptr;
}

QWidget* windowWidget(HWND hwnd) {
    Window* w = lookup(hwnd);
    return w ? w->client.data() : nullptr;
}

static unsigned mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    unsigned f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

static void hoverChange(HWND now) {
    if (hoverWindow == now)
        return;
    Window* old = lookup(hoverWindow);
    if (old && old->trackLeave) {
        old->trackLeave = false;
        PostMessageA(old->hwnd, WM_MOUSELEAVE, 0, 0);
    }
    hoverWindow = now;
}

// kind: 0 move, 1 press, 2 release, 3 double click
void windowMouseInput(HWND source, QPointF localPos, QPointF globalPos, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, int kind) {
    HWND target = source;
    QPoint global = globalPos.toPoint();
    heldButtons = kind == 2 ? (buttons & ~button) : buttons;
    if (lookup(mouseCaptureWindow)) {
        target = mouseCaptureWindow;
    } else if (kind == 2 || (kind == 0 && buttons)) {
        // Without a capture the window under the pointer gets moves and releases (Qt grabs implicitly).
        QWidget* under = QApplication::widgetAt(global);
        HWND h = under ? windowFromWidget(under) : nullptr;
        target = h;
        if (!under)
            target = source;
    }
    Window* w = lookup(target);
    if (!w || !w->client)
        return;
    QPoint p = w->client->mapFromGlobal(global);
    if (w->glSurface && target == source)
        p = localPos.toPoint();
    if (mouseObserver) {
        RawMouseEvent e{target,
                        p.x(),
                        p.y(),
                        global.x() - lastMouseGlobal.x(),
                        global.y() - lastMouseGlobal.y(),
                        mouseKeyFlags(buttons, Qt::NoModifier) & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON),
                        0};
        mouseObserver(e);
    }
    lastMouseGlobal = global;
    if (pointerCaptured == target && w->client) {
        QPoint centre = w->client->mapToGlobal(w->client->rect().center());
        if (global != centre) {
            QCursor::setPos(centre);
            lastMouseGlobal = centre;
        }
    }
    if (w->control != CTL_NONE)
        return;
    hoverChange(target);
    UINT message = WM_MOUSEMOVE;
    if (kind != 0) {
        bool dbl = kind == 3 && (w->cls && (w->cls->style & CS_DBLCLKS));
        int base = button == Qt::LeftButton     ? WM_LBUTTONDOWN
                   : button == Qt::RightButton  ? WM_RBUTTONDOWN
                   : button == Qt::MiddleButton ? WM_MBUTTONDOWN
                                                : 0;
        if (!base)
            return;
        message = base + (kind == 2 ? 1 : dbl ? 2 : 0);
    } else {
        cursorTarget = target;
        windowCall(target, WM_SETCURSOR, (WPARAM)target, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
    MSG m{};
    m.hwnd = target;
    m.message = message;
    m.wParam = mouseKeyFlags(buttons, mods);
    m.lParam = MAKELPARAM((WORD)(short)p.x(), (WORD)(short)p.y());
    m.time = messageTime();
    m.pt = {global.x(), global.y()};
    postRaw(m);
}

void windowWheelInput(HWND hwnd, QPoint global, int delta, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers mods) {
    Window* w = lookup(hwnd);
    if (!w)
        return;
    if (mouseObserver) {
        QPoint p = w->client ? w->client->mapFromGlobal(global) : global;
        RawMouseEvent e{hwnd, p.x(), p.y(), 0, 0, mouseKeyFlags(buttons, Qt::NoModifier), delta};
        mouseObserver(e);
    }
    MSG m{};
    m.hwnd = hwnd;
    m.message = WM_MOUSEWHEEL;
    m.wParam = MAKEWPARAM(mouseKeyFlags(buttons, mods), (WORD)(short)delta);
    m.lParam = MAKELPARAM((WORD)(short)global.x(), (WORD)(short)global.y());
    m.time = messageTime();
    m.pt = {global.x(), global.y()};
    postRaw(m);
}

// While another program has the foreground the keys and buttons come up unseen; what was held counts
// as released from then on, as the real key state would say, instead of staying held until the next
// press and release.
void heldInputRelease(void) {
    std::map<uint32_t, HeldKey> held;
    held.swap(keysHeldRaw);
    keyDown.clear();
    if (keyObserver)
        for (const auto& [scanCode, key] : held)
            keyObserver(RawKeyEvent{key.hwnd, key.qtKey, scanCode, false, false});
    Qt::MouseButtons buttons = heldButtons;
    heldButtons = Qt::NoButton;
    if (buttons && mouseObserver)
        mouseObserver(RawMouseEvent{nullptr, 0, 0, 0, 0, 0, 0});
}

void windowLeaveInput(HWND hwnd) {
    if (hoverWindow == hwnd)
        hoverChange(nullptr);
}

// Key events of any window of the layer become queued messages; the native event rides along so that
// dispatching the message to a control hands it back to Qt.
bool windowKeyInput(HWND hwnd, QObject* receiver, QKeyEvent* e) {
    bool press = e->type() == QEvent::KeyPress;
    int vk = virtualKeyOf(e->key());
    if (keyObserver) {
        RawKeyEvent r{hwnd, e->key(), e->nativeScanCode(), press, e->isAutoRepeat()};
        keyObserver(r);
    }
    // X reports each repeat of a held key as a release and a new press; on Windows a held key repeats
    // its key down alone and stays held until it really comes up.
    if (!press && e->isAutoRepeat())
        return true;
    if (press)
        keysHeldRaw[e->nativeScanCode()] = {hwnd, e->key()};
    else
        keysHeldRaw.erase(e->nativeScanCode());
    if (vk)
        keyDown[vk] = press;
    if (e->key() == Qt::Key_Shift || e->key() == Qt::Key_Control || e->key() == Qt::Key_Alt) {
        // Modifiers also count as their side-specific keys for GetKeyState.
    }
    bool alt = (e->modifiers() & Qt::AltModifier) != 0;
    MSG m{};
    m.hwnd = hwnd;
    m.message = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    m.wParam = (WPARAM)vk;
    LPARAM lp = 1 | ((LPARAM)(e->nativeScanCode() > 8 ? (e->nativeScanCode() - 8) & 0xff : 0) << 16);
    if (!press)
        lp |= (LPARAM)0xC0000000u;
    else if (e->isAutoRepeat())
        lp |= (LPARAM)0x40000000u;
    m.lParam = lp;
    m.time = messageTime();
    QPoint p = QCursor::pos();
    m.pt = {p.x(), p.y()};
    DWORD serial = ++nativeKeySerial;
    if (!serial)
        serial = ++nativeKeySerial;
    m.lPrivate = serial;
    NativeKey nk;
    nk.receiver = receiver;
    nk.event.reset(static_cast<QKeyEvent*>(e->clone()));
    nativeKeys[serial] = std::move(nk);
    while (nativeKeys.size() > 512)
        nativeKeys.erase(nativeKeys.begin());
    postRaw(m);
    return true;
}

bool windowIsCharacterCommand(const MSG* msg) {
    return msg && msg->lPrivate != 0;
}

// The modifiers held when a key message was made (its native event), else the live ones.
Qt::KeyboardModifiers messageModifiers(const MSG* msg) {
    if (msg) {
        auto it = nativeKeys.find(msg->lPrivate);
        if (it != nativeKeys.end() && it->second.event)
            return it->second.event->modifiers();
    }
    return QGuiApplication::queryKeyboardModifiers();
}

namespace {

bool isUserInput(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

// Input to a window whose top-level window is disabled is dropped, as Windows does.
bool inputToDisabledTop(QWidget* widget, QEvent::Type t) {
    if (!isUserInput(t) || redelivering)
        return false;
    QWidget* top = widget->window();
    HWND h = windowFromWidget(top);
    Window* w = lookup(h);
    return w && (w->style & WS_DISABLED);
}

// Whole-program tests count these messages: with PLATFORM_FOCUS_LOG naming a file, each one sent
// adds a line to it.
void focusMessageSend(HWND hwnd, UINT message, WPARAM wParam) {
    static FILE* log = messageLogOpen("PLATFORM_FOCUS_LOG");
    const char* name = message == WM_SETFOCUS    ? "setfocus"
                       : message == WM_KILLFOCUS ? "killfocus"
                                                 : "activate";
    messageLogLine(log, name, hwnd, wParam);
    SendMessageA(hwnd, message, wParam, 0);
}

} // namespace

void focusArrived(HWND hwnd) {
    if (focusTold && !lookup(focusTold))
        focusTold = nullptr;
    if (!hwnd || hwnd == focusTold)
        return;
    HWND previous = focusTold ? focusTold : focusLostBy;
    focusTold = hwnd;
    focusLostBy = nullptr;
    focusMessageSend(hwnd, WM_SETFOCUS, (WPARAM)(lookup(previous) ? previous : nullptr));
}

// Qt has moved its focus when it reports the loss; a move within the same window is no change.
void focusLeft(HWND hwnd) {
    if (!hwnd || hwnd != focusTold)
        return;
    HWND next = GetFocus();
    if (next == hwnd)
        return;
    focusTold = nullptr;
    focusLostBy = hwnd;
    focusMessageSend(hwnd, WM_KILLFOCUS, (WPARAM)next);
}

void activationReported(HWND hwnd, bool active) {
    if (activeTold && !lookup(activeTold))
        activeTold = nullptr;
    if (active == (activeTold == hwnd))
        return;
    activeTold = active ? hwnd : nullptr;
    focusMessageSend(hwnd, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE);
}

namespace {

// Sees every key event before its widget; it also keeps Qt from closing the application on its own.
struct AppFilter : QObject {
    bool eventFilter(QObject* object, QEvent* event) override {
        QEvent::Type t = event->type();
        if (object->isWidgetType() && inputToDisabledTop(static_cast<QWidget*>(object), t))
            return true;
        if (t == QEvent::ShortcutOverride && object->isWidgetType()) {
            // Qt makes "&x" in a button's text an Alt+x shortcut of its own; the dialog's queue handles
            // mnemonics instead, so the key goes on as a key.
            auto* ke = static_cast<QKeyEvent*>(event);
            HWND h = windowFromWidget(static_cast<QWidget*>(object));
            if (h && (ke->modifiers() & Qt::AltModifier) && dialogHasMnemonic(h, virtualKeyOf(ke->key()))) {
                ke->accept();
                return true;
            }
        }
        if ((t == QEvent::KeyPress || t == QEvent::KeyRelease) && !redelivering) {
            // An open menu, and a menu bar while one of its menus is highlighted (keyboard mode), own
            // the keys they get (Esc leaves the menu, the arrows move in it): none of them reaches the
            // window as a message. A menu bar left holding the focus after its menu mode passes the
            // keys on to its window, as the window has the focus again on Windows.
            auto* bar = qobject_cast<QMenuBar*>(object);
            if (qobject_cast<QMenu*>(object) || (bar && bar->activeAction()))
                return false;
            HWND h = nullptr;
            if (object->isWidgetType())
                h = windowFromWidget(static_cast<QWidget*>(object));
            else if (QWindow* qw = qobject_cast<QWindow*>(object))
                h = windowFromGLSurface(qw);
            if (h)
                return windowKeyInput(h, object, static_cast<QKeyEvent*>(event));
        }
        if (QWindow* qw = qobject_cast<QWindow*>(object)) {
            HWND h = windowFromGLSurface(qw);
            if (h) {
                switch (t) {
                case QEvent::MouseButtonPress:
                case QEvent::MouseButtonRelease:
                case QEvent::MouseButtonDblClick:
                case QEvent::MouseMove: {
                    auto* me = static_cast<QMouseEvent*>(event);
                    int kind = t == QEvent::MouseMove            ? 0
                               : t == QEvent::MouseButtonPress   ? 1
                               : t == QEvent::MouseButtonRelease ? 2
                                                                 : 3;
                    windowMouseInput(h, me->position(), me->globalPosition(), me->button(), me->buttons(),
                                     me->modifiers(), kind);
                    return false;
                }
                case QEvent::Wheel: {
                    auto* we = static_cast<QWheelEvent*>(event);
                    windowWheelInput(h, we->globalPosition().toPoint(), we->angleDelta().y(), we->buttons(),
                                     we->modifiers());
                    return false;
                }
                case QEvent::Expose:
                    PostMessageA(h, WM_PAINT, 0, 0);
                    return false;
                case QEvent::FocusIn:
                    focusArrived(h);
                    return false;
                case QEvent::FocusOut:
                    focusLeft(h);
                    return false;
                default:
                    break;
                }
            }
        }
        return false;
    }
};
AppFilter* appFilter = nullptr;

} // namespace

bool appFilterInstall() {
    if (appFilter)
        return false;
    appFilter = new AppFilter();
    qApp->installEventFilter(appFilter);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, appFilter,
                     [](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive)
                             heldInputRelease();
                     });
    return true;
}
