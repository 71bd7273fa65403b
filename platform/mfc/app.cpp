#include "platform/mfc/app.h"

#include "platform/win/win.h"

namespace {
CWinApp* theApplication = nullptr;
}

CWinApp::CWinApp() { theApplication = this; }
CWinApp::~CWinApp() {
    if (theApplication == this)
        theApplication = nullptr;
}
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp(void) { return theApplication; }

int AfxWinMain(int argc, char** argv) {
    if (!winApplicationCreate(&argc, argv))
        return 1;
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (!app->InitInstance())
        return app->ExitInstance();
    // A start-up override that returns TRUE would run the class library's own loop; ours has none.
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return app->ExitInstance();
}
