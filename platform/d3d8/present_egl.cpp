// The EGL surfaceless context (no display needed) and its offscreen presentation targets.
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include "platform/d3d8/d3d8_internal.h"

// Creates one OpenGL 3.3 core context without a window or EGL surface and lends it to offscreen
// framebuffers. The public functions go through eglStart, directly or by way of
// d3d8EglMakeCurrent, and it does its work on the first call and then repeats the stored answer.
// Targets share the context, so each makes it current before touching its own GL objects.
static EGLDisplay eglDisplay = EGL_NO_DISPLAY;
static EGLContext eglContext = EGL_NO_CONTEXT;
static int eglState = 0; // 0 untried, 1 ready, -1 unavailable

static bool eglStart() {
    if (eglState != 0) {
        return eglState > 0;
    }
    // Marked unavailable before the attempt, so an early return below counts as final and is not
    // retried.
    eglState = -1;
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        return false;
    }
    eglDisplay = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (eglDisplay == EGL_NO_DISPLAY || !eglInitialize(eglDisplay, nullptr, nullptr)) {
        return false;
    }
    // Must precede eglCreateContext, because EGL otherwise creates contexts for OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    eglChooseConfig(eglDisplay, configAttributes, &config, 1, &configs);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    eglContext =
        eglCreateContext(eglDisplay, configs ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (eglContext == EGL_NO_CONTEXT) {
        return false;
    }
    if (!eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext)) {
        return false;
    }
    eglState = 1;
    return true;
}

bool d3d8EglAvailable() {
    return eglStart();
}

// A repeated eglStart binds nothing, so the context is made current here again, for instance after
// another context took its place.
bool d3d8EglMakeCurrent() {
    return eglStart() && eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext);
}

// A window stand-in: a framebuffer of the window's size on the shared context.
class EglTarget : public PresentTarget {
  public:
    EglTarget(int w, int h) { resize(w, h); }
    ~EglTarget() override {
        if (fbo && d3d8EglMakeCurrent()) {
            glDeleteFramebuffers(1, &fbo);
            glDeleteRenderbuffers(1, &colour);
        }
    }
    // Keeps the same GL names and replaces the storage, so framebuffer() stays valid across a
    // resize but the old pixels do not. Without a context the size is still recorded and fbo stays
    // 0. Leaves fbo bound.
    void resize(int w, int h) {
        w_ = w, h_ = h;
        if (!d3d8EglMakeCurrent()) {
            return;
        }
        if (!fbo) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &colour);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    }
    bool makeCurrent() override { return d3d8EglMakeCurrent(); }
    // There is no second buffer to exchange, so pending commands are just sent on.
    void swap() override { glFlush(); }
    int width() override { return w_; }
    int height() override { return h_; }
    unsigned framebuffer() override { return fbo; }

  private:
    int w_ = 0, h_ = 0;
    GLuint fbo = 0, colour = 0;
};

PresentTarget* d3d8EglTarget(int width, int height) {
    if (!eglStart()) {
        return nullptr;
    }
    return new EglTarget(width, height);
}

// The cast is unchecked: target must come from d3d8EglTarget, not from another provider.
void d3d8EglTargetResize(PresentTarget* target, int width, int height) {
    static_cast<EglTarget*>(target)->resize(width, height);
}
