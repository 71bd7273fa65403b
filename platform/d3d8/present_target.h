// Where the device presents: a GL context with a window-sized framebuffer. The programs use a Qt
// window; the tests use an EGL surfaceless context with an offscreen framebuffer.
#pragma once
#include "platform/base/wintypes.h"

class PresentTarget {
  public:
    virtual ~PresentTarget() {}
    // Makes the device's one GL context current for this target.
    virtual bool makeCurrent() = 0;
    virtual void swap() = 0;
    // The size of the area presented into, in pixels.
    virtual int width() = 0;
    virtual int height() = 0;
    // The GL framebuffer that stands for the window.
    virtual unsigned framebuffer() = 0;
    // Swapping a window that is not shown is skipped.
    virtual bool exposed() { return true; }
    // The target's top-left corner on the desktop (the front buffer holds the desktop).
    virtual POINT screenOrigin() { return POINT{0, 0}; }
};

// Chooses the target for a device window. Without a provider, or when it gives null, the device
// presents into an offscreen EGL target of the back buffer's size.
typedef PresentTarget* (*PresentTargetProvider)(HWND window);
void d3d8SetTargetProvider(PresentTargetProvider provider);

// The EGL surfaceless context (created on first use); false when the machine has none.
bool d3d8EglAvailable();
// An offscreen target of the given size on the EGL context; the caller owns it.
PresentTarget* d3d8EglTarget(int width, int height);
// Resizes an EGL target (the test's stand-in for a resized window).
void d3d8EglTargetResize(PresentTarget* target, int width, int height);
