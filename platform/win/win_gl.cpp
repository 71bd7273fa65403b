// The GL-capable surface inside a window: a QWindow of OpenGL type in a widget container.
#include <QWindow>

#include "platform/win/win_internal.h"

namespace {
// Traces a surface back to its window. An entry can outlive its window until the next surface is
// created, so readers check the handle again.
std::vector<std::pair<QWindow*, HWND>> surfaces;
}

QWindow* windowGLSurface(HWND hwnd) {
    Window* w = windowGet(hwnd);
    if (!w || !w->client)
        return nullptr;
    if (w->glSurface)
        return w->glSurface;
    auto* surface = new QWindow();
    surface->setSurfaceType(QSurface::OpenGLSurface);
    // The keyboard focus stays with the window's own widget. A surface or container that took it
    // would ask the X server to activate the surface, and two top-level windows with surfaces (the
    // full-screen window and its host) then pass the activation back and forth without end.
    surface->setFlag(Qt::WindowDoesNotAcceptFocus);
    QWidget* container = QWidget::createWindowContainer(surface, w->client);
    container->setProperty("win_hwnd", (qulonglong)(uintptr_t)hwnd);
    container->setGeometry(w->client->rect());
    container->setFocusPolicy(Qt::NoFocus);
    container->show();
    w->glSurface = surface;
    w->glContainer = container;
    surfaces.erase(std::remove_if(surfaces.begin(), surfaces.end(),
                                  [](const std::pair<QWindow*, HWND>& s) { return !windowGet(s.second); }),
                   surfaces.end());
    surfaces.emplace_back(surface, hwnd);
    return surface;
}

HWND windowFromGLSurface(QWindow* surface) {
    if (!surface)
        return nullptr;
    for (auto& s : surfaces) {
        if (s.first != surface)
            continue;
        Window* w = windowGet(s.second);
        // A stale handle makes windowGet return null, and a window that no longer holds this
        // surface does not count either.
        return w && w->glSurface == surface ? s.second : nullptr;
    }
    return nullptr;
}
