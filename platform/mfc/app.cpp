#include "platform/mfc/app.h"

#include "platform/win/win.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>

namespace {
CWinApp* theApplication = nullptr;

// Ends the process once the program is done. Destroyed windows are deleted by the next event loop,
// and none runs any more; the window layer's application object is left to the system, since
// destroying it among the exit handlers, after Qt's own per-thread data, crashes.
[[noreturn]] void processEnd(int code) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::fflush(nullptr);
    std::_Exit(code);
}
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
    if (!winApplicationCreate(&applicationArgc, argv))
        return 1;
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (!app->InitInstance())
        processEnd(app->ExitInstance());
    // A start-up override that returns TRUE would run the class library's own loop; ours has none.
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    processEnd(app->ExitInstance());
}
