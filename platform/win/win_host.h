// The application object, the GL-capable child window of the bowling program, the raw input observers
// the input layer uses, and the test helpers that reach the Qt side of a window.
#pragma once
#include "platform/win/win_window.h"

class QWidget;
class QWindow;

// Creates the application object (once; later calls return true), sets LC_NUMERIC back to "C", the
// classic style, the 96-dpi default font, and installs the real message box (the recording sink still
// wins when it is enabled). Programs call it first in main; tests call it from their fixture.
bool winApplicationCreate(int* argc, char** argv);
// For a program's entry, before winApplicationCreate: true when there is a display to show windows on
// (DISPLAY or WAYLAND_DISPLAY set) or a platform was asked for by QT_QPA_PLATFORM (the tests' offscreen
// seam); otherwise prints "no display: set DISPLAY or run under a desktop session" and returns false,
// so that a program does not run unseen on the offscreen fallback.
bool winDisplayPresent(void);
// The instance handle the programs pass around (any non-null value; the layer ignores it).
HINSTANCE winInstance(void);

// Makes the client area of hwnd a GL surface: a QWindow of OpenGL surface type in a widget container
// that fills the client area and follows its size. Mouse, key and expose events of that surface become
// messages of hwnd (an expose posts WM_PAINT). Returns the QWindow (the same one on later calls), null
// for a bad handle.
QWindow* windowGLSurface(HWND hwnd);
// The window whose GL surface this is, or null.
HWND windowFromGLSurface(QWindow* surface);

// Raw input observers: every key and mouse event of any window of the layer, before it becomes a
// message. The key observer gets Qt's key code, the native scan code and whether it was pressed
// (auto-repeats are reported as presses with repeat set). The mouse observer gets the position in the
// window's client area, the buttons held (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON) and the wheel delta.
struct RawKeyEvent {
    HWND hwnd;
    int qtKey;
    uint32_t scanCode;
    bool pressed;
    bool repeat;
};
struct RawMouseEvent {
    HWND hwnd;
    int x, y;
    int dx, dy; // motion since the last event (also while the pointer is captured and held in place)
    unsigned buttons;
    int wheel;
};
typedef void (*RawKeyObserver)(const RawKeyEvent& event);
typedef void (*RawMouseObserver)(const RawMouseEvent& event);
void rawKeyObserverSet(RawKeyObserver observer);
void rawMouseObserverSet(RawMouseObserver observer);
// Every key and mouse button held counts as released: the observers get their releases (the mouse
// observer one event with no buttons), GetAsyncKeyState reads them up; no window message is sent.
// Called when the program loses the foreground.
void heldInputRelease(void);
// Captures the pointer for hwnd: hidden, confined to its client area and kept at its centre, so motion
// is reported as deltas only. false releases it.
void pointerCapture(HWND hwnd, bool capture);

// Shows the top-level window of hwnd full screen on its screen (on) or back in its normal place.
void windowFullScreen(HWND hwnd, bool on);

// The widget of a window (its client area), for tests that deliver Qt input; null for a bad handle.
QWidget* windowWidget(HWND hwnd);
// The window of a widget (or of its nearest ancestor that is one).
HWND windowFromWidget(QWidget* widget);
// Lets Qt deliver its pending events without waiting and moves what they produce into the queue.
void winProcessEvents(void);
// Test seam: the number of messages waiting in the queue.
int winQueueLength(void);
