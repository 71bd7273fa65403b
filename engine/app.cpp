// The bowling program's application object: its start-up override runs the whole engine.
#include "engine/engine.h"
#include "platform/mfc/app.h"
#include "resources/tenvale_resources.h"

class EngineApp : public CWinApp {
  public:
    BOOL InitInstance() override;
};

EngineApp theApp;

BOOL EngineApp::InitInstance() {
    tenvaleResourcesRegister();
    engineMain();
    return FALSE;
}
