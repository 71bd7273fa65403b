// The Qt presentation target: one QOpenGLContext for every device window.
#include <epoxy/gl.h>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWindow>
#include <map>
#include "platform/d3d8/present_qt.h"

static QOpenGLContext* sharedContext = nullptr;

static QSurfaceFormat targetFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

class QtTarget : public PresentTarget {
  public:
    explicit QtTarget(QWindow* w) : window(w) {}
    bool makeCurrent() override {
        if (!sharedContext) {
            sharedContext = new QOpenGLContext();
            sharedContext->setFormat(targetFormat());
            if (!sharedContext->create()) {
                delete sharedContext;
                sharedContext = nullptr;
                return false;
            }
        }
        if (window->surfaceType() != QSurface::OpenGLSurface) {
            window->setSurfaceType(QSurface::OpenGLSurface);
        }
        if (!window->handle()) {
            window->setFormat(targetFormat());
            window->create();
        }
        return sharedContext->makeCurrent(window);
    }
    void swap() override {
        if (sharedContext && window->isExposed()) {
            sharedContext->swapBuffers(window);
        }
    }
    int width() override { return (int)(window->width() * window->devicePixelRatio()); }
    int height() override { return (int)(window->height() * window->devicePixelRatio()); }
    unsigned framebuffer() override { return sharedContext ? sharedContext->defaultFramebufferObject() : 0; }
    bool exposed() override { return window->isExposed(); }
    POINT screenOrigin() override {
        QPoint p = window->mapToGlobal(QPoint(0, 0));
        return POINT{p.x(), p.y()};
    }

  private:
    QWindow* window;
};

static std::map<QWindow*, QtTarget*> targets;

PresentTarget* d3d8QtTarget(QWindow* window) {
    if (!window) {
        return nullptr;
    }
    auto found = targets.find(window);
    if (found != targets.end()) {
        return found->second;
    }
    QtTarget* target = new QtTarget(window);
    targets[window] = target;
    return target;
}

void d3d8QtTargetForget(QWindow* window) {
    auto found = targets.find(window);
    if (found != targets.end()) {
        delete found->second;
        targets.erase(found);
    }
}
