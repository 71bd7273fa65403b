// The Qt presentation target: one QOpenGLContext shared by every device window.
#pragma once
#include "platform/d3d8/present_target.h"

class QWindow;

// The target for a QWindow (its surface type must be OpenGL); the same window gives the same
// target. The window layer's target provider calls this for the HWND's window.
PresentTarget* d3d8QtTarget(QWindow* window);
// Forgets a window's target before the window is destroyed.
void d3d8QtTargetForget(QWindow* window);
