// The Qt presentation target: one QOpenGLContext shared by every device window.
#pragma once
#include "platform/d3d8/present_target.h"

class QWindow;

// The target for a QWindow (its surface type must be OpenGL); the same window gives the same
// target. The window layer's target provider calls this for the HWND's window.
PresentTarget* d3d8QtTarget(QWindow* window);
// Forgets a window's target before the window is destroyed.
void d3d8QtTargetForget(QWindow* window);

// Describes one adapter per screen (the primary first): the screen's size as the desktop mode,
// 32-bit (X8R8G8B8) or 16-bit (R5G6B5) by the screen's depth, the OpenGL renderer's name as the
// description, and the default capabilities. Needs the Qt application object.
void d3d8AdaptersFromQtScreens();
