// The message queue: posting, getting, peeking, sending and dispatching messages.
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include "platform/win/win_core_internal.h"

#include <cstdio>

// Keeps posted messages in one shared queue and runs window procedures. Native input enters
// through postInput and the program's own messages through PostMessageA; GetMessageA and
// PeekMessageA let Qt process events and take the first match, and DispatchMessageA hands it to
// windowCall. SendMessageA calls the window directly, without the queue. A key message's lPrivate
// leads to its entry in nativeKeys, where TranslateMessage finds the text and deliverNativeKey the
// Qt event.
static bool matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
    // The handle -1 selects only messages that have no window, while null selects those of every
    // window.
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

void postRaw(const MSG& m) {
    // Like Windows, keep one pending mouse move per window, one WM_PAINT and one WM_TIMER per timer.
    if (m.message == WM_MOUSEMOVE && !queue.empty() && queue.back().message == WM_MOUSEMOVE &&
        queue.back().hwnd == m.hwnd) {
        // Only a move at the very end is replaced. One followed by a click stays, so the order of
        // moves and clicks holds.
        queue.back() = m;
        return;
    }
    if (m.message == WM_PAINT || m.message == WM_TIMER) {
        // The older message keeps its place in the queue and the new one is dropped.
        for (const MSG& q : queue)
            if (q.message == m.message && q.hwnd == m.hwnd && q.wParam == m.wParam)
                return;
    }
    queue.push_back(m);
}

void postInput(const MSG& msg) {
    postRaw(msg);
}

void dropMessagesOf(HWND hwnd) {
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->hwnd == hwnd)
            it = queue.erase(it);
        else
            ++it;
    }
}

static void flushGraveyard() {
    // A procedure still on the stack may be using a window that was destroyed under it, so both
    // kinds of deletion wait until none is running.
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
    // Quitting is a flag and not a queue entry, so WM_QUIT comes only when no queued message
    // matches. The window filter does not hold it back, and a peek without removal leaves it set.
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
    // Appends directly, without the merging in postRaw, so two equal posts arrive as two messages.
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
        // Sleeps until Qt has something to do, then searches again, since an event need not have
        // queued a message that passes the filter.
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
    // On the first call the timer is not valid yet, so native events are fetched even if the queue
    // holds messages.
    if (QCoreApplication::instance() &&
        (queue.empty() || !sinceNative.isValid() || sinceNative.elapsed() >= 2)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        sinceNative.start();
    }
    return takeMessage(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WaitMessage(void) {
    // A pending quit counts as a message; waiting for more events then could block for good.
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
        // Without the unsigned cast, a character such as 0xE9 could be sign-extended instead of
        // arriving as 233.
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
    // The procedure may destroy the window, so w is not touched after the call.
    WNDPROC proc = w->proc;
    ++procDepth;
    LRESULT r;
    // A procedure set on the window comes first, even for a control; controlProc serves controls
    // that have none.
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
    // Counted here too, since a procedure called directly needs the same protection from
    // flushGraveyard as one reached through windowCall.
    ++procDepth;
    LRESULT r = proc(hwnd, message, wParam, lParam);
    --procDepth;
    return r;
}

// Whole-program tests count the key messages a window gets: with PLATFORM_KEY_LOG naming a file, each
// key or character message dispatched adds a line to it.
static void keyMessageLog(const MSG* msg) {
    // The static is set on the first call only, so the log is chosen once per run.
    static FILE* log = messageLogOpen("PLATFORM_KEY_LOG");
    if (!log)
        return; // every message passes here
    const char* name = msg->message == WM_KEYDOWN      ? "keydown"
                       : msg->message == WM_KEYUP      ? "keyup"
                       : msg->message == WM_CHAR       ? "char"
                       : msg->message == WM_SYSKEYDOWN ? "syskeydown"
                       : msg->message == WM_SYSKEYUP   ? "syskeyup"
                       : msg->message == WM_SYSCHAR    ? "syschar"
                                                       : nullptr;
    messageLogLine(log, name, msg->hwnd, msg->wParam);
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg)
        return 0;
    keyMessageLog(msg);
    // A timer with a callback calls it instead of the window procedure. If its window has gone
    // since the message was queued, the call is dropped.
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
        // A key that the dialog uses ends here and does not reach the window it was meant for.
        if (dlg && !ownClass && dialogKey(dlg, msg))
            return 0;
    }
    // A procedure can run a message loop of its own and dispatch inside this call. Restoring the
    // outer message lets deliverNativeKey with null still find the right one afterwards.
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
    // Moved out and erased before sending, so the event goes out at most once and a handler that
    // changes nativeKeys cannot invalidate the iterator.
    NativeKey nk = std::move(it->second);
    nativeKeys.erase(it);
    if (!nk.receiver || !nk.event)
        return;
    redelivering = true;
    // Keeps flushGraveyard from deleting anything if the event's handler runs a message loop.
    ++procDepth;
    QCoreApplication::sendEvent(nk.receiver, nk.event.get());
    --procDepth;
    redelivering = false;
}
