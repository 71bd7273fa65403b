// What the window layer's core files share: the window table, the class list, the message queue,
// the timers and the input state, all defined in win_core.cpp. Only those files include this header.
#pragma once
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMargins>
#include <QPointer>
#include <QTimer>

#include "platform/win/win_internal.h"

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <vector>

struct NativeKey {
    QPointer<QObject> receiver;
    std::unique_ptr<QKeyEvent> event;
};
struct TimerRec {
    HWND hwnd;
    UINT_PTR id;
    TIMERPROC proc;
    QTimer* timer;
};

extern HandleTable<Window> windows;
extern std::vector<std::unique_ptr<WindowClass>> classes;
extern std::vector<std::unique_ptr<Window>> graveyard;
extern std::deque<MSG> queue;
extern bool quitPosted;
extern int quitCode;
extern DWORD lastMessageTime;

extern std::map<DWORD, NativeKey> nativeKeys;
extern DWORD nativeKeySerial;
extern bool redelivering;
extern const MSG* dispatching; // the message DispatchMessageA is handing out

extern std::vector<TimerRec> timers;

// The window last told it has the keyboard focus and the top-level window last told it is active.
// Qt reports focus and activation per widget and per embedded surface, and may report them again
// while nothing changed; the messages go out only on a change, as on Windows.
extern HWND focusTold;
extern HWND focusLostBy; // the window that lost the focus last, for the next WM_SETFOCUS
extern HWND activeTold;

extern HWND hoverWindow;
extern HWND cursorTarget;
extern int cursorShowCount;
extern RawKeyObserver keyObserver;
extern RawMouseObserver mouseObserver;
extern QPoint lastMouseGlobal;
extern HWND pointerCaptured;
extern std::map<int, bool> keyDown; // virtual key -> held
struct HeldKey {
    HWND hwnd;
    int qtKey;
};
extern std::map<uint32_t, HeldKey> keysHeldRaw;
extern Qt::MouseButtons heldButtons; // as the layer's mouse events last reported them
extern QElapsedTimer programmaticClock;

// The shared records' helpers (win_core.cpp).
Window* lookup(HWND h);
bool isDescendant(HWND child, HWND ancestor);
DWORD messageTime();
QPoint clientOffsetInFrame(const Window* w);

// The window widgets and their geometry (win_widgets.cpp).
QWidget* clientWidgetNew(HWND hwnd, QWidget* parent);                       // a window's client area
QWidget* frameWidgetNew(HWND hwnd, QWidget* parent, Qt::WindowFlags flags); // its outer frame
void clientOpacityApply(const Window* w, QWidget* client);
QPoint windowPos(const Window* w);
QMargins outerFrame(DWORD style); // what a captioned top-level window's frame adds outside its widget
QSize outerFrameSize(DWORD style);
bool queryTrackSizes(HWND hwnd);
void clientPaint(QWidget* widget, HWND hwnd, QPaintEvent* e); // WM_ERASEBKGND and WM_PAINT (win_paint.cpp)

// The queue (win_queue.cpp), timers (win_timers.cpp) and classes (win_classes.cpp).
void postRaw(const MSG& m);
void dropMessagesOf(HWND hwnd);
void killTimersOf(HWND hwnd);
WindowClass* findClass(const char* name);

// Keys (win_keys.cpp), cursors and icons (win_icons.cpp).
int virtualKeyOf(int key);
void cursorApply(Window* w, HCURSOR cursor);
void windowIconApply(Window* w);

// Native input made into messages (win_events.cpp).
void windowMouseInput(HWND source, QPointF localPos, QPointF globalPos, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, int kind);
void windowWheelInput(HWND hwnd, QPoint global, int delta, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers mods);
void windowLeaveInput(HWND hwnd);
bool appFilterInstall(); // the layer's event filter on the application; true the first time

// The focus and activation Qt reports, told to the windows as WM_SETFOCUS, WM_KILLFOCUS and WM_ACTIVATE
// only when they change.
void focusArrived(HWND hwnd);
void focusLeft(HWND hwnd);
void activationReported(HWND hwnd, bool active);

// The whole-program tests' message logs: a file named by the environment variable, or none; each
// line is the message's name, the window and its wParam.
FILE* messageLogOpen(const char* variable);
void messageLogLine(FILE* log, const char* name, HWND hwnd, unsigned long long wParam);
