// The window layer's shared records: the window table, the class list, the queue and the input state.
#include <QElapsedTimer>

#include "platform/win/win_core_internal.h"

#include <cstdlib>
#include <deque>
#include <map>

// Puts the Win32 window and message interface on top of Qt. Qt's input, paint and timer events
// become MSG records in one queue or direct calls of a window procedure; a program loop takes
// messages with GetMessageA or PeekMessageA and returns them through DispatchMessageA, which ends
// in windowCall. A window is a Window record in a handle table, and since a procedure may destroy
// its own window, the handle is what to hold across a call. Destroyed records wait in the
// graveyard until procDepth is zero and a loop asks for its next message. winApplicationCreate has
// to come first, because windows need the QApplication.
int procDepth = 0;
HWND mouseCaptureWindow = nullptr;

HandleTable<Window> windows(KIND_WINDOW);
std::vector<std::unique_ptr<WindowClass>> classes;
// Records already taken out of the handle table but still allocated, because a function further up
// the stack may hold a Window pointer. flushGraveyard frees them.
std::vector<std::unique_ptr<Window>> graveyard;
std::deque<MSG> queue;
// Quit is a flag and not a queue entry, so takeMessage reports WM_QUIT after the queued messages
// that match the filter have been handed out.
bool quitPosted = false;
int quitCode = 0;
DWORD lastMessageTime = 0;

std::map<DWORD, NativeKey> nativeKeys;
DWORD nativeKeySerial = 0;
// Set while deliverNativeKey sends a key back to Qt. Without it AppFilter would catch the same key
// again and queue it as a new message, without end.
bool redelivering = false;
const MSG* dispatching = nullptr; // the message DispatchMessageA is handing out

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
std::map<int, bool> keyDown;             // virtual key -> held
std::map<uint32_t, HeldKey> keysHeldRaw; // native scan code -> the window and Qt key that pressed it
Qt::MouseButtons heldButtons;            // as the layer's mouse events last reported them
// Restarted by SetWindowPos. reportGeometry takes geometry events within 200 ms of it for the echo
// of the program's own move.
QElapsedTimer programmaticClock;

Window* lookup(HWND h) {
    return windows.get(h);
}

// Climbs the parent links starting at child itself, so a window counts as its own descendant here;
// IsChild rules that case out beforehand. Owner links are not followed.
bool isDescendant(HWND child, HWND ancestor) {
    for (Window* w = lookup(child); w; w = lookup(w->parent))
        if (w->hwnd == ancestor)
            return true;
    return false;
}

DWORD messageTime() {
    return GetTickCount();
}

// Zero where one widget serves as both frame and client. Otherwise it is the room taken by border
// and menu bar, and adding it to the frame position gives the client position that WM_MOVE
// reports.
QPoint clientOffsetInFrame(const Window* w) {
    if (!w->client || !w->frame || w->client == w->frame)
        return QPoint(0, 0);
    return w->client->pos();
}

// Runs when the graveyard is cleared, thus after WM_NCDESTROY, so dialog and control state can
// still be read while the last messages are handled.
Window::~Window() {
    dialogStateFree(dialog);
    controlStateFree(state);
}

Window* windowGet(HWND hwnd) {
    return lookup(hwnd);
}

// The search begins with the window itself, so a dialog finds itself, and a control in nested
// dialogs finds the innermost one.
Window* dialogOf(HWND hwnd) {
    for (Window* w = lookup(hwnd); w; w = lookup(w->parent))
        if (w->dialog)
            return w;
    return nullptr;
}

FILE* messageLogOpen(const char* variable) {
    const char* path = getenv(variable);
    return path ? fopen(path, "a") : nullptr;
}

void messageLogLine(FILE* log, const char* name, HWND hwnd, unsigned long long wParam) {
    if (!log || !name)
        return;
    fprintf(log, "%s %llu %llu\n", name, (unsigned long long)(uintptr_t)hwnd, wParam);
    fflush(log);
}
