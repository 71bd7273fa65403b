// The bowling program's application object: its start-up override runs the whole engine.
#include "engine/engine.h"
#include "platform/d3d8/d3d8.h"
#include "platform/win/win.h"
#include "platform/mfc/app.h"
#include "platform/mfc/signals.h"
#include "resources/tenvale_resources.h"

class EngineApp : public CWinApp {
  public:
    BOOL InitInstance() override;
};

EngineApp theApp;

BOOL EngineApp::InitInstance() {
    appQuitOnSignals(engineQuitRequest);
    tenvaleResourcesRegister();
    // The device offers the modes that fit the screen the program runs on.
    D3D8AdapterDescription screen;
    d3d8DefaultAdapter(&screen, (UINT)GetSystemMetrics(SM_CXSCREEN), (UINT)GetSystemMetrics(SM_CYSCREEN),
                       D3DFMT_X8R8G8B8);
    d3d8SetAdapters(&screen, 1);
    engineMain();
    return FALSE;
}
