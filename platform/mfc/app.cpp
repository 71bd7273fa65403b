#include "platform/mfc/app.h"

#include "platform/win/win.h"

namespace {
CWinApp* theApplication = nullptr;
} // namespace

CWinApp::CWinApp() {
    theApplication = this;
}
CWinApp::~CWinApp() {
    if (theApplication == this)
        theApplication = nullptr;
}
BOOL CWinApp::InitInstance() {
    return TRUE;
}
int CWinApp::ExitInstance() {
    return 0;
}

CWinApp* AfxGetApp(void) {
    return theApplication;
}

int AfxWinMain(int argc, char** argv) {
    // The application object keeps a reference to the count for its whole life.
    static int applicationArgc;
    applicationArgc = argc;
    if (!winDisplayPresent() || !winApplicationCreate(&applicationArgc, argv))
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
