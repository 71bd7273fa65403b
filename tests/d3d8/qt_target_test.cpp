// The device presenting into a Qt window. Needs a display with OpenGL (xvfb-run with
// QT_QPA_PLATFORM=xcb); under the offscreen platform without OpenGL it skips.
#include <epoxy/gl.h>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>
#include <clocale>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include "engine/shaders.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/present_qt.h"

namespace {
QWindow* testWindow = nullptr;

// The GL driver the window system loaded is unloaded again when the display closes, before the
// leak check at exit; its own allocations would then show as leaks of an unknown module that no
// suppression can name. Loaded once more and never unloaded, it keeps its name in the report.
void glDriversPin(void) {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (strstr(name, "_dri.so") || strstr(name, "libgallium")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
PresentTarget* windowTarget(HWND) {
    return d3d8QtTarget(testWindow);
}
} // namespace

TEST(QtTarget, PresentsIntoAWindowAndKeepsTheFrontBuffer) {
    int argc = 1;
    char name[] = "qt_target_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    QWindow window;
    window.setSurfaceType(QSurface::OpenGLSurface);
    window.resize(160, 120);
    window.show();
    testWindow = &window;
    PresentTarget* target = d3d8QtTarget(&window);
    bool current = target->makeCurrent();
    glDriversPin();
    if (!current) {
        d3d8QtTargetForget(&window);
        GTEST_SKIP() << "no OpenGL for Qt windows on this platform (" << app.platformName().toStdString()
                     << ")";
    }
    d3d8AdaptersFromQtScreens();
    IDirect3D8* probe = Direct3DCreate8(D3D_SDK_VERSION);
    D3DDISPLAYMODE desktop;
    ASSERT_EQ(probe->GetAdapterDisplayMode(0, &desktop), D3D_OK);
    EXPECT_EQ(desktop.Width,
              (UINT)(app.primaryScreen()->size().width() * app.primaryScreen()->devicePixelRatio()));
    D3DADAPTER_IDENTIFIER8 id;
    probe->GetAdapterIdentifier(0, 0, &id);
    EXPECT_NE(id.Description[0], 0);
    probe->Release();
    d3d8SetTargetProvider(windowTarget);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    pp.hDeviceWindow = reinterpret_cast<HWND>(1);
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, pp.hDeviceWindow, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp,
                                &device),
              D3D_OK);
    EXPECT_EQ(pp.BackBufferWidth, (UINT)target->width()); // windowed with no size: the window's
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF00FF00, 1.0f, 0);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    D3DDISPLAYMODE mode;
    device->GetDisplayMode(&mode);
    IDirect3DSurface8* front = nullptr;
    ASSERT_EQ(device->CreateImageSurface(mode.Width, mode.Height, D3DFMT_A8R8G8B8, &front), D3D_OK);
    ASSERT_EQ(device->GetFrontBuffer(front), D3D_OK);
    D3DLOCKED_RECT locked;
    front->LockRect(&locked, nullptr, 0);
    POINT origin = target->screenOrigin();
    uint32_t inside = ((uint32_t*)locked.pBits)[(size_t)(origin.y + 10) * (locked.Pitch / 4) + origin.x + 10];
    EXPECT_EQ(inside, 0xFF00FF00u);
    front->UnlockRect();
    front->Release();
    EXPECT_EQ(device->Release(), 0u);
    d3d->Release();
    d3d8SetTargetProvider(nullptr);
    d3d8SetAdapters(nullptr, -1);
    d3d8QtTargetForget(&window);
}
