// Windows, classes, the message queue, painting, timers, mouse and keyboard input.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMargins>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

#include "platform/win/win_internal.h"
#include "platform/base/hostpath.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <thread>
#include <unistd.h>

int procDepth = 0;
HWND mouseCaptureWindow = nullptr;

namespace {

HandleTable<Window> windows(KIND_WINDOW);
std::vector<std::unique_ptr<WindowClass>> classes;
std::vector<std::unique_ptr<Window>> graveyard;
std::deque<MSG> queue;
bool quitPosted = false;
int quitCode = 0;
DWORD lastMessageTime = 0;

struct NativeKey {
    QPointer<QObject> receiver;
    std::unique_ptr<QKeyEvent> event;
};
std::map<DWORD, NativeKey> nativeKeys;
DWORD nativeKeySerial = 0;
bool redelivering = false;
const MSG* dispatching = nullptr; // the message DispatchMessageA is handing out

struct TimerRec {
    HWND hwnd;
    UINT_PTR id;
    TIMERPROC proc;
    QTimer* timer;
};
std::vector<TimerRec> timers;

// The window last told it has the keyboard focus and the top-level window last told it is active.
// Qt reports focus and activation per widget and per embedded surface, and may report them again
// while nothing changed; the messages go out only on a change, as on Windows.
HWND focusTold = nullptr;
HWND focusLostBy = nullptr; // the window that lost the focus last, for the next WM_SETFOCUS
HWND activeTold = nullptr;

HWND hoverWindow = nullptr;
HWND cursorTarget = nullptr;
int cursorShowCount = 0;
RawKeyObserver keyObserver = nullptr;
RawMouseObserver mouseObserver = nullptr;
QPoint lastMouseGlobal;
HWND pointerCaptured = nullptr;
std::map<int, bool> keyDown;  // virtual key -> held
Qt::MouseButtons heldButtons; // as the layer's mouse events last reported them
QElapsedTimer programmaticClock;

Window* lookup(HWND h) {
    return windows.get(h);
}

bool isDescendant(HWND child, HWND ancestor) {
    for (Window* w = lookup(child); w; w = lookup(w->parent))
        if (w->hwnd == ancestor)
            return true;
    return false;
}

DWORD messageTime() {
    return GetTickCount();
}

QPoint clientOffsetInFrame(const Window* w) {
    if (!w->client || !w->frame || w->client == w->frame)
        return QPoint(0, 0);
    return w->client->pos();
}

} // namespace

Window::~Window() {
    dialogStateFree(dialog);
    controlStateFree(state);
}

Window* windowGet(HWND hwnd) {
    return lookup(hwnd);
}

Window* dialogOf(HWND hwnd) {
    for (Window* w = lookup(hwnd); w; w = lookup(w->parent))
        if (w->dialog)
            return w;
    return nullptr;
}

// ---- Virtual keys -----------------------------------------------------------------------------------

static int virtualKeyOf(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Plus:
        return VK_OEM_PLUS;
    case Qt::Key_Minus:
        return VK_OEM_MINUS;
    case Qt::Key_Comma:
        return VK_OEM_COMMA;
    case Qt::Key_Period:
        return VK_OEM_PERIOD;
    case Qt::Key_Slash:
        return VK_OEM_2;
    case Qt::Key_Semicolon:
        return VK_OEM_1;
    case Qt::Key_Apostrophe:
        return VK_OEM_7;
    case Qt::Key_BracketLeft:
        return VK_OEM_4;
    case Qt::Key_BracketRight:
        return VK_OEM_6;
    case Qt::Key_Backslash:
        return VK_OEM_5;
    case Qt::Key_QuoteLeft:
        return VK_OEM_3;
    case Qt::Key_Equal:
        return VK_OEM_PLUS;
    default:
        return 0;
    }
}

// ---- Queue --------------------------------------------------------------------------------------------

static bool matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
    if (hwnd == (HWND)(intptr_t)-1) {
        if (m.hwnd)
            return false;
    } else if (hwnd && m.hwnd != hwnd && !isDescendant(m.hwnd, hwnd)) {
        return false;
    }
    if (lo == 0 && hi == 0)
        return true;
    return m.message >= lo && m.message <= hi;
}

static void postRaw(const MSG& m) {
    // Like Windows, keep one pending mouse move per window, one WM_PAINT and one WM_TIMER per timer.
    if (m.message == WM_MOUSEMOVE && !queue.empty() && queue.back().message == WM_MOUSEMOVE &&
        queue.back().hwnd == m.hwnd) {
        queue.back() = m;
        return;
    }
    if (m.message == WM_PAINT || m.message == WM_TIMER) {
        for (const MSG& q : queue)
            if (q.message == m.message && q.hwnd == m.hwnd && q.wParam == m.wParam)
                return;
    }
    queue.push_back(m);
}

void postInput(const MSG& msg) {
    postRaw(msg);
}

static void dropMessagesOf(HWND hwnd) {
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->hwnd == hwnd)
            it = queue.erase(it);
        else
            ++it;
    }
}

static void flushGraveyard() {
    if (procDepth > 0)
        return;
    if (!graveyard.empty())
        graveyard.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

static bool takeMessage(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!matches(*it, hwnd, lo, hi))
            continue;
        *out = *it;
        if (remove)
            queue.erase(it);
        lastMessageTime = out->time;
        return true;
    }
    if (quitPosted && (lo == 0 || (WM_QUIT >= lo && WM_QUIT <= hi))) {
        *out = MSG{};
        out->message = WM_QUIT;
        out->wParam = (WPARAM)quitCode;
        out->time = messageTime();
        if (remove)
            quitPosted = false;
        return true;
    }
    return false;
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !lookup(hwnd))
        return FALSE;
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = messageTime();
    QPoint p = QCursor::pos();
    m.pt = {p.x(), p.y()};
    queue.push_back(m);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    quitPosted = true;
    quitCode = exitCode;
}

void winProcessEvents(void) {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int winQueueLength(void) {
    return (int)queue.size();
}

BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg)
        return -1;
    for (;;) {
        flushGraveyard();
        if (takeMessage(msg, hwnd, filterMin, filterMax, true))
            return msg->message != WM_QUIT;
        if (!QCoreApplication::instance()) {
            // No event loop: nothing can ever arrive.
            *msg = MSG{};
            msg->message = WM_QUIT;
            return FALSE;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg)
        return FALSE;
    flushGraveyard();
    // Native events are fetched when the queue runs dry, and at least every 2 ms while it holds
    // messages, so that a loop that peeks one message at a time does not pay for each call.
    static QElapsedTimer sinceNative;
    if (QCoreApplication::instance() &&
        (queue.empty() || !sinceNative.isValid() || sinceNative.elapsed() >= 2)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        sinceNative.start();
    }
    return takeMessage(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WaitMessage(void) {
    if (!queue.empty() || quitPosted || !QCoreApplication::instance())
        return TRUE;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    return TRUE;
}

DWORD GetMessageTime(void) {
    return lastMessageTime;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    Window* w = lookup(msg->hwnd);
    if (!w || w->control != CTL_NONE)
        return FALSE; // controls take their characters from their native event
    auto it = nativeKeys.find(msg->lPrivate);
    if (it == nativeKeys.end() || !it->second.event)
        return FALSE;
    QString text = it->second.event->text();
    if (text.isEmpty())
        return FALSE;
    QByteArray bytes = text.toLatin1();
    // The characters come next, in their order, before anything queued after the key.
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        MSG m = *msg;
        m.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
        m.wParam = (WPARAM)(unsigned char)*it;
        m.lPrivate = 0;
        queue.push_front(m);
    }
    return TRUE;
}

LRESULT windowCall(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = lookup(hwnd);
    if (!w)
        return 0;
    WNDPROC proc = w->proc;
    ++procDepth;
    LRESULT r;
    if (proc)
        r = proc(hwnd, message, wParam, lParam);
    else if (w->control != CTL_NONE)
        r = controlProc(w, message, wParam, lParam);
    else
        r = DefWindowProcA(hwnd, message, wParam, lParam);
    --procDepth;
    return r;
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return windowCall(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc)
        return 0;
    ++procDepth;
    LRESULT r = proc(hwnd, message, wParam, lParam);
    --procDepth;
    return r;
}

// Whole-program tests count the key messages a window gets: with PLATFORM_KEY_LOG naming a file, each
// key or character message dispatched adds a line to it.
static void keyMessageLog(const MSG* msg) {
    static FILE* log = getenv("PLATFORM_KEY_LOG") ? fopen(getenv("PLATFORM_KEY_LOG"), "a") : nullptr;
    if (!log)
        return;
    const char* name = msg->message == WM_KEYDOWN      ? "keydown"
                       : msg->message == WM_KEYUP      ? "keyup"
                       : msg->message == WM_CHAR       ? "char"
                       : msg->message == WM_SYSKEYDOWN ? "syskeydown"
                       : msg->message == WM_SYSKEYUP   ? "syskeyup"
                       : msg->message == WM_SYSCHAR    ? "syschar"
                                                       : nullptr;
    if (!name)
        return;
    fprintf(log, "%s %llu %u\n", name, (unsigned long long)(uintptr_t)msg->hwnd, (unsigned)msg->wParam);
    fflush(log);
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg)
        return 0;
    keyMessageLog(msg);
    if (msg->message == WM_TIMER && msg->lParam) {
        if (!msg->hwnd || lookup(msg->hwnd)) {
            ++procDepth;
            ((TIMERPROC)msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, messageTime());
            --procDepth;
        }
        return 0;
    }
    if (!lookup(msg->hwnd))
        return 0;
    // Dialog keys work in every dialog, modeless ones too, whichever loop dispatches the message; windows
    // of the program's own classes inside a dialog (a rendering window) keep their keys.
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN || msg->message == WM_CHAR) {
        Window* dlg = dialogOf(msg->hwnd);
        Window* target = lookup(msg->hwnd);
        bool ownClass = target && target != dlg && target->control == CTL_NONE;
        if (dlg && !ownClass && dialogKey(dlg, msg))
            return 0;
    }
    const MSG* outer = dispatching;
    dispatching = msg;
    LRESULT r = windowCall(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    dispatching = outer;
    return r;
}

void deliverNativeKey(const MSG* msg) {
    if (!msg)
        msg = dispatching;
    if (!msg)
        return;
    auto it = nativeKeys.find(msg->lPrivate);
    if (it == nativeKeys.end())
        return;
    NativeKey nk = std::move(it->second);
    nativeKeys.erase(it);
    if (!nk.receiver || !nk.event)
        return;
    redelivering = true;
    ++procDepth;
    QCoreApplication::sendEvent(nk.receiver, nk.event.get());
    --procDepth;
    redelivering = false;
}

// ---- Native events to messages ---------------------------------------------------------------------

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

// Sees every key event before its widget; it also keeps Qt from closing the application on its own.
// Whole-program tests count these messages: with PLATFORM_FOCUS_LOG naming a file, each one sent
// adds a line to it.
void focusMessageSend(HWND hwnd, UINT message, WPARAM wParam) {
    static FILE* log = getenv("PLATFORM_FOCUS_LOG") ? fopen(getenv("PLATFORM_FOCUS_LOG"), "a") : nullptr;
    if (log) {
        const char* name = message == WM_SETFOCUS    ? "setfocus"
                           : message == WM_KILLFOCUS ? "killfocus"
                                                     : "activate";
        fprintf(log, "%s %llu %llu\n", name, (unsigned long long)(uintptr_t)hwnd, (unsigned long long)wParam);
        fflush(log);
    }
    SendMessageA(hwnd, message, wParam, 0);
}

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

// Asks the window for its track sizes (WM_GETMINMAXINFO) and keeps them; a top-level window also gets
// them as its minimum size. False when the window went away meanwhile.
// The frame and caption of a captioned top-level window lie outside the layer's widget (the window
// system draws its own, or with none there are none); its window rectangle counts them all the same,
// as on Windows, so that its client area is the window less these.
static QMargins outerFrame(DWORD style) {
    if ((style & WS_CHILD) || (style & WS_CAPTION) != WS_CAPTION)
        return QMargins();
    int b = GetSystemMetrics((style & WS_THICKFRAME) ? SM_CXFRAME : SM_CXDLGFRAME);
    return QMargins(b, b + GetSystemMetrics(SM_CYCAPTION), b, b);
}

static QSize outerFrameSize(DWORD style) {
    QMargins m = outerFrame(style);
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

static bool queryTrackSizes(HWND hwnd) {
    MINMAXINFO mmi{};
    QScreen* screen = QGuiApplication::primaryScreen();
    QSize ss = screen ? screen->size() : QSize(1024, 768);
    mmi.ptMaxSize = {ss.width(), ss.height()};
    mmi.ptMinTrackSize = {0, 0};
    mmi.ptMaxTrackSize = {32767, 32767};
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    Window* w = lookup(hwnd);
    if (!w)
        return false;
    w->minTrackW = mmi.ptMinTrackSize.x;
    w->minTrackH = mmi.ptMinTrackSize.y;
    w->maxTrackW = mmi.ptMaxTrackSize.x;
    w->maxTrackH = mmi.ptMaxTrackSize.y;
    if (w->frame && w->frame->isWindow()) {
        QSize nc = outerFrameSize(w->style);
        QSize minimum(std::max(0, w->minTrackW - nc.width()), std::max(0, w->minTrackH - nc.height()));
        if (w->frame->minimumSize() != minimum)
            w->frame->setMinimumSize(minimum);
    }
    return true;
}

// ---- Widgets ---------------------------------------------------------------------------------------

// A window that erases with its class brush covers its whole client area. One without a brush erases
// nothing, and where neither it nor a child paints, what lies beneath shows: its parent's painting,
// as a parent that paints over its children's places shows on Windows, never the pixels an earlier
// child or an earlier layout left there. A top-level window has nothing beneath and always counts as
// covering.
static void clientOpacityApply(const Window* w, QWidget* client) {
    bool covers = !w || !(w->style & WS_CHILD) || (w->cls && w->cls->background);
    client->setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

namespace {

struct ClientWidget : QWidget {
    HWND hwnd;
    explicit ClientWidget(HWND h, QWidget* parent) : QWidget(parent), hwnd(h) {
        setAttribute(Qt::WA_NoSystemBackground);
        clientOpacityApply(lookup(h), this);
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
    }
    void paintEvent(QPaintEvent* e) override;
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
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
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
        bool h = edges & 5, v = edges & 10;
        setCursor(h && v
                      ? (((edges & 1) != 0) == ((edges & 2) != 0) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor)
                  : h ? Qt::SizeHorCursor
                  : v ? Qt::SizeVerCursor
                      : Qt::ArrowCursor);
        if (!dragEdges)
            return;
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
            dragEdges = 0;
            SendMessageA(hwnd, WM_EXITSIZEMOVE, 0, 0);
        }
    }
    void resizeEvent(QResizeEvent*) override {
        Window* w = lookup(hwnd);
        if (!w)
            return;
        layoutFrame(w);
        if (isWindow()) {
            refreshTrackSizes(w);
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
    int cw = std::max(0, w->frame->width() - 2 * b - sw);
    int ch = std::max(0, w->frame->height() - top - b - sh);
    w->client->setGeometry(b, top, cw, ch);
    if (w->vbar)
        w->vbar->setGeometry(b + cw, top, sw, ch);
    if (w->hbar)
        w->hbar->setGeometry(b, top + ch, cw, sh);
}

static QPoint windowPos(const Window* w) {
    if (!w->frame)
        return QPoint();
    return w->frame->pos();
}

void reportGeometry(Window* w, bool fromUser) {
    HWND h = w->hwnd;
    QSize cs = w->client ? w->client->size() : QSize();
    QPoint pos = windowPos(w) + clientOffsetInFrame(w);
    bool top = w->frame && w->frame->isWindow();
    // Geometry events shortly after the program's own move are the window system confirming it.
    bool own = QRect(w->frame->pos(), w->frame->size()) == w->programmaticGeometry ||
               (programmaticClock.isValid() && programmaticClock.elapsed() < 200);
    if (fromUser && top && !own && w->sizeMoveTimer)
        w->sizeMoveTimer->start();
    if (pos != w->lastPos) {
        w->lastPos = pos;
        SendMessageA(h, WM_MOVE, 0, MAKELPARAM((WORD)(short)pos.x(), (WORD)(short)pos.y()));
    }
    w = lookup(h);
    if (w && cs != w->lastClientSize) {
        w->lastClientSize = cs;
        WPARAM kind = w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessageA(h, WM_SIZE, kind, MAKELPARAM(cs.width(), cs.height()));
    }
}

// ---- Painting -----------------------------------------------------------------------------------------

void ClientWidget::paintEvent(QPaintEvent* e) {
    Window* w = lookup(hwnd);
    if (!w || w->glSurface)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QRegion region = e->region();
    // Qt's own repaints (exposure, resizing) erase like Windows does; invalidations without erase don't.
    QRegion erase = region - (w->noEraseRegion - w->eraseRegion);
    w->eraseRegion = QRegion();
    w->noEraseRegion = QRegion();
    w->painter = &painter;
    w->paintRegion = region;
    if (!erase.isEmpty()) {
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
        w->painter = nullptr;
        w->paintRegion = QRegion();
    }
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    Window* w = lookup(hwnd);
    if (!w)
        return nullptr;
    QRegion region = w->painter ? w->paintRegion : QRegion();
    HDC dc = dcForPainter(hwnd, w->painter, region);
    if (paint) {
        memset(paint, 0, sizeof(*paint));
        paint->hdc = dc;
        QRect r = region.boundingRect();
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
    if (erase)
        w->eraseRegion += r;
    else
        w->noEraseRegion += r;
    if (w->control != CTL_NONE || w->glSurface) {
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
        std::vector<HWND> kids = w->children;
        for (HWND c : kids)
            RedrawWindow(c, nullptr, nullptr, flags);
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow(hwnd);
    return TRUE;
}

// ---- Classes ----------------------------------------------------------------------------------------

static WindowClass* findClass(const char* name) {
    if (!name)
        return nullptr;
    if (IS_INTRESOURCE(name))
        return systemClass(name);
    for (auto& c : classes)
        if (!c->system && QString::compare(c->name.c_str(), name, Qt::CaseInsensitive) == 0)
            return c.get();
    return systemClass(name);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || IS_INTRESOURCE(wc->lpszClassName))
        return 0;
    for (auto& c : classes)
        if (!c->system && QString::compare(c->name.c_str(), wc->lpszClassName, Qt::CaseInsensitive) == 0)
            return 0; // already registered, as on Windows
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    c->proc = wc->lpfnWndProc;
    c->style = wc->style;
    c->background = wc->hbrBackground;
    c->cursor = wc->hCursor;
    c->icon = wc->hIcon;
    c->iconSmall = wc->hIconSm;
    c->windowExtra = std::max(0, wc->cbWndExtra);
    classes.push_back(std::move(c));
    return (ATOM)(0xC000 + classes.size());
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (!wc)
        return 0;
    WNDCLASSEXA ex{};
    ex.cbSize = sizeof(ex);
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return RegisterClassExA(&ex);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
    if (!className || IS_INTRESOURCE(className))
        return FALSE;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (!(*it)->system && QString::compare((*it)->name.c_str(), className, Qt::CaseInsensitive) == 0) {
            // Windows of the class keep their procedure; the record stays for them.
            (*it)->name = std::string("\x01") + (*it)->name;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL GetClassInfoExA(HINSTANCE, LPCSTR className, WNDCLASSEXA* out) {
    WindowClass* c = findClass(className);
    if (!c || !out)
        return FALSE;
    memset(out, 0, sizeof(*out));
    out->cbSize = sizeof(*out);
    out->style = c->style;
    out->lpfnWndProc = c->proc;
    out->hbrBackground = c->background;
    out->hCursor = c->cursor;
    out->hIcon = c->icon;
    out->hIconSm = c->iconSmall;
    out->cbWndExtra = c->windowExtra;
    out->lpszClassName = className;
    return TRUE;
}

void windowIconApply(Window* w);

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) {
    Window* w = lookup(hwnd);
    if (!w || !w->cls)
        return 0;
    switch (index) {
    case GCLP_HBRBACKGROUND:
        return (ULONG_PTR)w->cls->background;
    case GCLP_HCURSOR:
        return (ULONG_PTR)w->cls->cursor;
    case GCLP_HICON:
        return (ULONG_PTR)w->cls->icon;
    case GCLP_HICONSM:
        return (ULONG_PTR)w->cls->iconSmall;
    case GCL_STYLE:
        return w->cls->style;
    default:
        return 0;
    }
}

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = lookup(hwnd);
    if (!w || !w->cls)
        return 0;
    ULONG_PTR old = GetClassLongPtrA(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND:
        w->cls->background = (HBRUSH)value;
        for (auto& item : windows.items)
            if (item && item->cls == w->cls && item->client && item->control == CTL_NONE)
                clientOpacityApply(item.get(), item->client);
        break;
    case GCLP_HCURSOR:
        w->cls->cursor = (HCURSOR)value;
        break;
    case GCLP_HICON:
        w->cls->icon = (HICON)value;
        windowIconApply(w);
        break;
    case GCLP_HICONSM:
        w->cls->iconSmall = (HICON)value;
        windowIconApply(w);
        break;
    case GCL_STYLE:
        w->cls->style = (UINT)value;
        break;
    default:
        return 0;
    }
    return old;
}

DWORD GetClassLongA(HWND hwnd, int index) {
    return (DWORD)GetClassLongPtrA(hwnd, index);
}
DWORD SetClassLongA(HWND hwnd, int index, LONG value) {
    // Handles do not fit 32 bits here; icon and cursor values given as resource numbers still work.
    return (DWORD)SetClassLongPtrA(hwnd, index, (LONG_PTR)(uintptr_t)(DWORD)value);
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
    Window* w = lookup(hwnd);
    if (!w || !w->cls || !buffer || size <= 0)
        return 0;
    snprintf(buffer, (size_t)size, "%s", w->cls->name.c_str());
    return (int)strlen(buffer);
}

// ---- Icons and cursors -------------------------------------------------------------------------------

namespace {
struct IconRec {
    QIcon icon;
    QCursor cursor;
    bool isCursor = false;
};
HandleTable<IconRec> icons(KIND_ICON);
std::map<int, HICON> systemIcons;
std::map<int, HCURSOR> systemCursors;
} // namespace

QImage resourceImage(int id); // win_dialog.cpp

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (!IS_INTRESOURCE(name))
        return nullptr;
    int id = (int)(uintptr_t)name;
    bool system = !instance || id >= 32512;
    auto& cache = systemIcons;
    int key = system ? id : -id;
    auto it = cache.find(key);
    if (it != cache.end() && icons.get(it->second))
        return it->second;
    auto rec = std::make_unique<IconRec>();
    if (system) {
        QStyle* st = QApplication::instance() ? QApplication::style() : nullptr;
        if (st)
            rec->icon = st->standardIcon(id == IDI_HAND_ID          ? QStyle::SP_MessageBoxCritical
                                         : id == IDI_QUESTION_ID    ? QStyle::SP_MessageBoxQuestion
                                         : id == IDI_EXCLAMATION_ID ? QStyle::SP_MessageBoxWarning
                                         : id == IDI_ASTERISK_ID    ? QStyle::SP_MessageBoxInformation
                                                                    : QStyle::SP_DesktopIcon);
    } else {
        QImage img = resourceImage(id);
        if (img.isNull())
            return nullptr;
        rec->icon = QIcon(QPixmap::fromImage(img));
    }
    HICON h = (HICON)icons.add(std::move(rec));
    cache[key] = h;
    return h;
}

BOOL DestroyIcon(HICON icon) {
    return icons.get(icon) != nullptr;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
    if (!IS_INTRESOURCE(name))
        return nullptr;
    int id = (int)(uintptr_t)name;
    auto it = systemCursors.find(id);
    if (it != systemCursors.end())
        return it->second;
    Qt::CursorShape shape;
    switch (id) {
    case IDC_IBEAM_ID:
        shape = Qt::IBeamCursor;
        break;
    case IDC_WAIT_ID:
        shape = Qt::WaitCursor;
        break;
    case IDC_CROSS_ID:
        shape = Qt::CrossCursor;
        break;
    case IDC_UPARROW_ID:
        shape = Qt::UpArrowCursor;
        break;
    case IDC_SIZENWSE_ID:
        shape = Qt::SizeFDiagCursor;
        break;
    case IDC_SIZENESW_ID:
        shape = Qt::SizeBDiagCursor;
        break;
    case IDC_SIZEWE_ID:
        shape = Qt::SizeHorCursor;
        break;
    case IDC_SIZENS_ID:
        shape = Qt::SizeVerCursor;
        break;
    case IDC_SIZEALL_ID:
        shape = Qt::SizeAllCursor;
        break;
    case IDC_NO_ID:
        shape = Qt::ForbiddenCursor;
        break;
    case IDC_HAND_ID:
        shape = Qt::PointingHandCursor;
        break;
    case IDC_APPSTARTING_ID:
        shape = Qt::BusyCursor;
        break;
    case IDC_ARROW_ID:
        shape = Qt::ArrowCursor;
        break;
    default:
        return nullptr;
    }
    auto rec = std::make_unique<IconRec>();
    rec->cursor = QCursor(shape);
    rec->isCursor = true;
    HCURSOR h = (HCURSOR)icons.add(std::move(rec));
    systemCursors[id] = h;
    return h;
}

static void cursorApply(Window* w, HCURSOR cursor) {
    if (!w || !w->client)
        return;
    IconRec* r = icons.get(cursor);
    QCursor shape;
    if (!cursor || cursorShowCount < 0)
        shape = QCursor(Qt::BlankCursor);
    else if (r && r->isCursor)
        shape = r->cursor;
    else
        return;
    w->client->setCursor(shape);
    if (w->glSurface)
        w->glSurface->setCursor(shape); // the pointer is over the surface, not the widget
}

HCURSOR SetCursor(HCURSOR cursor) {
    Window* w = lookup(cursorTarget);
    HCURSOR old = w ? w->cursor : nullptr;
    if (w) {
        w->cursor = cursor;
        cursorApply(w, cursor);
    }
    return old;
}

int ShowCursor(BOOL show) {
    cursorShowCount += show ? 1 : -1;
    for (auto& item : windows.items) {
        Window* w = item.get();
        if (w && w->client && w->control == CTL_NONE)
            cursorApply(w, w->cursor);
    }
    return cursorShowCount;
}

void windowIconApply(Window* w) {
    if (!w || !w->frame || !w->frame->isWindow() || !w->cls)
        return;
    IconRec* r = icons.get(w->cls->iconSmall ? w->cls->iconSmall : w->cls->icon);
    if (r && !r->isCursor)
        w->frame->setWindowIcon(r->icon);
}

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

SHORT GetAsyncKeyState(int vk) {
    bool held = false;
    if (vk == VK_LBUTTON || vk == VK_RBUTTON || vk == VK_MBUTTON) {
        Qt::MouseButtons b = heldButtons | QGuiApplication::mouseButtons();
        held = (vk == VK_LBUTTON && (b & Qt::LeftButton)) || (vk == VK_RBUTTON && (b & Qt::RightButton)) ||
               (vk == VK_MBUTTON && (b & Qt::MiddleButton));
    } else if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
        Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
        held = (vk == VK_SHIFT && (m & Qt::ShiftModifier)) ||
               (vk == VK_CONTROL && (m & Qt::ControlModifier)) || (vk == VK_MENU && (m & Qt::AltModifier));
    } else {
        auto it = keyDown.find(vk);
        held = it != keyDown.end() && it->second;
    }
    return held ? (SHORT)0x8000 : 0;
}

SHORT GetKeyState(int vk) {
    return GetAsyncKeyState(vk);
}

void rawKeyObserverSet(RawKeyObserver observer) {
    keyObserver = observer;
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
        lastMouseGlobal = centre;
    } else {
        Window* old = lookup(pointerCaptured);
        if (old && old->client) {
            old->client->releaseMouse();
            cursorApply(old, old->cursor);
        }
        pointerCaptured = nullptr;
    }
}

// ---- Timers -------------------------------------------------------------------------------------------

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (hwnd && !lookup(hwnd))
        return 0;
    if (!QCoreApplication::instance())
        return 0;
    if (!hwnd) {
        static UINT_PTR nextId = 0x7000;
        id = ++nextId;
    }
    if (elapseMs < USER_TIMER_MINIMUM)
        elapseMs = USER_TIMER_MINIMUM;
    for (TimerRec& t : timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.proc = proc;
            t.timer->start((int)elapseMs);
            return id;
        }
    }
    QTimer* timer = new QTimer();
    TimerRec rec{hwnd, id, proc, timer};
    timers.push_back(rec);
    QObject::connect(timer, &QTimer::timeout, [hwnd, id]() {
        for (TimerRec& t : timers) {
            if (t.hwnd == hwnd && t.id == id) {
                MSG m{};
                m.hwnd = hwnd;
                m.message = WM_TIMER;
                m.wParam = id;
                m.lParam = (LPARAM)t.proc;
                m.time = messageTime();
                postRaw(m);
                return;
            }
        }
    });
    timer->start((int)elapseMs);
    return hwnd ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->hwnd == hwnd && it->id == id) {
            it->timer->stop();
            it->timer->deleteLater();
            timers.erase(it);
            for (auto q = queue.begin(); q != queue.end();) {
                if (q->message == WM_TIMER && q->hwnd == hwnd && q->wParam == id)
                    q = queue.erase(q);
                else
                    ++q;
            }
            return TRUE;
        }
    }
    return FALSE;
}

static void killTimersOf(HWND hwnd) {
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->hwnd == hwnd) {
            it->timer->stop();
            it->timer->deleteLater();
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- Creating and destroying ---------------------------------------------------------------------------

static QWidget* clientOf(HWND hwnd) {
    Window* w = lookup(hwnd);
    return w ? w->client.data() : nullptr;
}

static QWidget* topFrameOf(HWND hwnd) {
    Window* w = lookup(hwnd);
    while (w && (w->style & WS_CHILD))
        w = lookup(w->parent);
    return w ? w->frame.data() : nullptr;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    if (!QApplication::instance())
        return nullptr;
    WindowClass* cls = findClass(className);
    if (!cls)
        return nullptr;
    bool child = (style & WS_CHILD) != 0;
    if (child && !lookup(parent))
        return nullptr; // a child needs a parent
    if (parent && !child && !lookup(parent))
        parent = nullptr;

    auto rec = std::make_unique<Window>();
    Window* w = rec.get();
    HWND hwnd = (HWND)windows.add(std::move(rec));
    if (!hwnd)
        return nullptr;
    w->hwnd = hwnd;
    w->cls = cls;
    w->proc = cls->proc;
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->control = cls->control;
    w->text = windowName && !IS_INTRESOURCE(windowName) ? windowName : "";
    w->extra.assign((size_t)(cls->windowExtra + 7) / 8 + 3, 0);
    w->cursor = cls->cursor;
    if (child) {
        w->parent = parent;
        w->id = (int)(intptr_t)menuOrId;
    } else {
        w->owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    }
    if (x == CW_USEDEFAULT) {
        x = child ? 0 : 60;
        y = child ? 0 : 40;
    }
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : 800;
        height = child ? 0 : 600;
    }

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

    QWidget* qparent = child ? clientOf(parent) : (w->owner ? topFrameOf(w->owner) : nullptr);
    if (w->control != CTL_NONE) {
        if (!controlCreate(w, cs)) {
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
            if ((style & WS_CAPTION) != WS_CAPTION)
                flags |= Qt::FramelessWindowHint;
            if (exStyle & WS_EX_TOPMOST)
                flags |= Qt::WindowStaysOnTopHint;
            if ((style & WS_CAPTION) == WS_CAPTION) {
                flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
                if (style & WS_SYSMENU)
                    flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
                if (style & WS_MINIMIZEBOX)
                    flags |= Qt::WindowMinimizeButtonHint;
                if (style & WS_MAXIMIZEBOX)
                    flags |= Qt::WindowMaximizeButtonHint;
            }
        }
        auto* frame = new FrameWidget(hwnd, qparent, flags);
        frame->setProperty("win_hwnd", (qulonglong)(uintptr_t)hwnd);
        w->frame = frame;
        bool needsFrame = !child || (style & (WS_THICKFRAME | WS_DLGFRAME | WS_BORDER)) ||
                          (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) ||
                          (style & (WS_HSCROLL | WS_VSCROLL));
        if (needsFrame) {
            auto* client = new ClientWidget(hwnd, frame);
            client->setProperty("win_hwnd", (qulonglong)(uintptr_t)hwnd);
            w->client = client;
        } else {
            // A plain child: one widget is both frame and client.
            delete frame;
            auto* client = new ClientWidget(hwnd, qparent);
            client->setProperty("win_hwnd", (qulonglong)(uintptr_t)hwnd);
            w->frame = client;
            w->client = client;
        }
        if (!child) {
            frame->setWindowTitle(QString::fromLatin1(w->text.c_str()));
            frame->setAttribute(Qt::WA_QuitOnClose, false);
            auto* t = new QTimer(frame);
            t->setSingleShot(true);
            t->setInterval(250);
            w->sizeMoveTimer = t;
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
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM((WORD)(short)x, (WORD)(short)y));
    w = lookup(hwnd);
    if (!w)
        return nullptr;
    if (!child && menuOrId && w->control == CTL_NONE)
        SetMenu(hwnd, menuOrId);
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return lookup(hwnd) ? hwnd : nullptr;
}

static void markDestroying(Window* w) {
    w->destroying = true;
    for (HWND c : w->children)
        if (Window* cw = lookup(c))
            markDestroying(cw);
}

static void sendDestroy(HWND hwnd) {
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    Window* w = lookup(hwnd);
    if (!w)
        return;
    std::vector<HWND> kids = w->children;
    for (HWND c : kids)
        sendDestroy(c);
}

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
            top->deleteLater();
        }
        graveyard.push_back(std::move(rec));
    }
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = lookup(hwnd);
    if (!w || w->destroying)
        return FALSE;
    // Owned windows go first.
    std::vector<HWND> owned;
    for (auto& item : windows.items)
        if (item && item->owner == hwnd)
            owned.push_back(item->hwnd);
    for (HWND o : owned)
        DestroyWindow(o);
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
    for (auto& item : windows.items) {
        Window* t = item.get();
        if (t && t->frame && t->frame != f && t->frame->isWindow() && (t->exStyle & WS_EX_TOPMOST) &&
            t->frame->isVisible())
            t->frame->raise();
    }
}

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
    if ((wasDisabled != 0) == (enable != 0))
        SendMessageA(hwnd, WM_ENABLE, enable != 0, 0);
    return wasDisabled;
}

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
    w = lookup(hwnd);
    if (!w)
        return TRUE;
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
    return (BOOL)SendMessageA(hwnd, WM_SETTEXT, 0, (LPARAM)(text ? text : ""));
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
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
        return (LONG_PTR)(DWORD)w->style;
    case GWL_EXSTYLE:
        return (LONG_PTR)(DWORD)w->exStyle;
    case GWLP_USERDATA:
        return w->userData;
    default:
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

// ---- Default procedure ------------------------------------------------------------------------------

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = lookup(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls ? w->cls->background : nullptr;
        QColor c;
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

// ---- Application -----------------------------------------------------------------------------------------

namespace {
// The application object lives until the process ends: destroying it among the static destructors
// would run after the layer's own tables are gone.
QApplication* ownApp = nullptr;
int appArgc = 1;
char appName[] = "platform";
char* appArgv[] = {appName, nullptr};
} // namespace

int realMessageBox(HWND owner, const char* text, const char* caption, UINT type); // win_shell.cpp

bool winDisplayPresent(void) {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return true;
    fprintf(stderr, "no display: set DISPLAY or run under a desktop session\n");
    return false;
}

bool winApplicationCreate(int* argc, char** argv) {
    if (!QApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY") &&
            !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (argc && argv)
            ownApp = new QApplication(*argc, argv);
        else
            ownApp = new QApplication(appArgc, appArgv);
    }
    // Qt sets the process locale from the environment; every file is read and written in the C locale.
    setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    if (!appFilter) {
        appFilter = new AppFilter();
        qApp->installEventFilter(appFilter);
        if (QStyle* st = QStyleFactory::create("Windows"))
            QApplication::setStyle(st);
        QApplication::setFont(defaultGuiFont());
        QApplication::setDoubleClickInterval(500);
        registerSystemClasses();
        messageBoxSetHandler(realMessageBox);
    }
    return true;
}

HINSTANCE winInstance(void) {
    return (HINSTANCE)(uintptr_t)0x400000;
}
HINSTANCE GetModuleHandleA(LPCSTR) {
    return winInstance();
}

void InitCommonControls(void) {}
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*) {
    return TRUE;
}

void Sleep(DWORD ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    int64_t p = (int64_t)number * numerator;
    // Rounds half away from zero, as Windows does.
    int64_t half = std::abs((int64_t)denominator) / 2;
    int64_t r = ((p < 0) != (denominator < 0)) ? (p - ((p < 0) ? half : -half)) / denominator
                                               : (p + ((p < 0) ? -half : half)) / denominator;
    if (r > INT32_MAX || r < INT32_MIN)
        return -1;
    return (int)r;
}

int GetSystemMetrics(int index) {
    QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    QSize ss = s ? s->size() : QSize(1024, 768);
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return ss.width();
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
        return ss.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 17;
    case SM_CYCAPTION:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CYMENU:
        return 19;
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        return 0;
    }
}

// ---- Rectangles ----------------------------------------------------------------------------------------

BOOL SetRect(RECT* r, int left, int top, int right, int bottom) {
    if (!r)
        return FALSE;
    *r = {left, top, right, bottom};
    return TRUE;
}
BOOL SetRectEmpty(RECT* r) {
    return SetRect(r, 0, 0, 0, 0);
}
BOOL CopyRect(RECT* dst, const RECT* src) {
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}
BOOL InflateRect(RECT* r, int dx, int dy) {
    if (!r)
        return FALSE;
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
    return TRUE;
}
BOOL OffsetRect(RECT* r, int dx, int dy) {
    if (!r)
        return FALSE;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return TRUE;
}
BOOL IsRectEmpty(const RECT* r) {
    return !r || r->right <= r->left || r->bottom <= r->top;
}
BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
BOOL PtInRect(const RECT* r, POINT p) {
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b)
        return FALSE;
    RECT r = {std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
              std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b)
        return FALSE;
    if (IsRectEmpty(a)) {
        *dst = IsRectEmpty(b) ? RECT{0, 0, 0, 0} : *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(dst);
}

// ---- Files and folders ----------------------------------------------------------------------------------

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    std::string cur = hostCurrentFolder();
    if (!buffer || size <= cur.size())
        return (DWORD)cur.size() + 1;
    memcpy(buffer, cur.c_str(), cur.size() + 1);
    return (DWORD)cur.size();
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
    if (!path || !*path)
        return FALSE;
    return chdir(hostPath(path).c_str()) == 0;
}

BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists) {
    if (!from || !to)
        return FALSE;
    std::string src = hostPath(from), dst = hostPath(to);
    if (QFile::exists(QString::fromLocal8Bit(dst.c_str()))) {
        if (failIfExists)
            return FALSE;
        if (src == dst)
            return TRUE;
        QFile::remove(QString::fromLocal8Bit(dst.c_str()));
    }
    return QFile::copy(QString::fromLocal8Bit(src.c_str()), QString::fromLocal8Bit(dst.c_str()));
}

BOOL DeleteFileA(LPCSTR path) {
    if (!path)
        return FALSE;
    return unlink(hostPath(path).c_str()) == 0;
}
