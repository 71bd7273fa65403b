// The Qt presentation target: one QOpenGLContext for every device window.
#include <epoxy/gl.h>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QScreen>
#include <QSurfaceFormat>
#include <QWindow>
#include <cstring>
#include <map>
#include <vector>
#include <string>
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/present_qt.h"

// Presents into Qt windows through one OpenGL 3.3 core context that is created on the first
// makeCurrent and then moved from window to window. A map keeps one target per window until it is
// forgotten, so repeated requests give the same pointer. Separately, the screens are turned into
// the device's adapter list, with a renderer name taken from a temporary context.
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
                // Back to null, so the next makeCurrent tries again instead of using a context
                // that failed.
                sharedContext = nullptr;
                return false;
            }
        }
        if (window->surfaceType() != QSurface::OpenGLSurface) {
            window->setSurfaceType(QSurface::OpenGLSurface);
        }
        if (!window->handle()) {
            // Format and surface type take effect when the native window is created, so both are
            // set before create().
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
    // Qt sizes are in logical units: 800 wide at a ratio of 1.5 is 1200 pixels, the unit the
    // device renders in.
    int width() override { return (int)(window->width() * window->devicePixelRatio()); }
    int height() override { return (int)(window->height() * window->devicePixelRatio()); }
    // Asked of Qt rather than assumed to be 0, since some platforms draw windows through a
    // framebuffer object.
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

// Pointers handed out for this window dangle afterwards. Skipping the call would leave an entry
// that a later window at the same address could pick up.
void d3d8QtTargetForget(QWindow* window) {
    auto found = targets.find(window);
    if (found != targets.end()) {
        delete found->second;
        targets.erase(found);
    }
}

// The renderer's name, read once from a short-lived context.
static std::string rendererName() {
    static std::string name;
    if (!name.empty()) {
        return name;
    }
    // Set before the attempt, so a failed context also leaves a lasting answer and is not tried
    // again.
    name = "OpenGL 3.3 device";
    QOffscreenSurface surface;
    surface.setFormat(targetFormat());
    surface.create();
    QOpenGLContext context;
    context.setFormat(targetFormat());
    if (context.create() && context.makeCurrent(&surface)) {
        const char* renderer = (const char*)glGetString(GL_RENDERER);
        if (renderer && *renderer) {
            name = renderer;
        }
        // Released before context and surface go out of scope. A context that was current before
        // this call has to be made current again.
        context.doneCurrent();
    }
    return name;
}

void d3d8AdaptersFromQtScreens() {
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    // Adapter 0 is the default one, so the primary screen moves to the front.
    if (primary) {
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    std::vector<D3D8AdapterDescription> adapters;
    std::string description = rendererName();
    for (QScreen* screen : screens) {
        if ((int)adapters.size() >= 10) {
            break;
        }
        QSize size = screen->size() * screen->devicePixelRatio();
        D3D8AdapterDescription a;
        d3d8DefaultAdapter(&a, (UINT)size.width(), (UINT)size.height(),
                           screen->depth() == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8);
        strncpy(a.description, description.c_str(), sizeof(a.description) - 1);
        // Adding a half rounds to the nearest whole rate: 59.94 becomes 60 rather than 59.
        a.desktop.RefreshRate = (UINT)(screen->refreshRate() + 0.5);
        adapters.push_back(a);
    }
    // With no screens the adapter list already in place is kept.
    if (!adapters.empty()) {
        d3d8SetAdapters(adapters.data(), (int)adapters.size());
    }
}
