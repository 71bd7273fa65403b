// The application object of the class library the bowling program is written against: one global
// object whose start-up override runs the whole program. main() creates the window layer's
// application, calls the override once and ends the process when it returns.
#pragma once
#include "platform/base/wintypes.h"

class CWinApp {
  public:
    CWinApp();
    virtual ~CWinApp();
    // The program's start-up; returning FALSE ends the process without a message loop.
    virtual BOOL InitInstance();
    virtual int ExitInstance();
};

// The one application object (the last one constructed).
CWinApp* AfxGetApp(void);
// Runs the application object as main() does: the window layer first, then the override.
int AfxWinMain(int argc, char** argv);
