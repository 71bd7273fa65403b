// The fixer's progress dialog and the window side of its run: while it searches, only the
// progress dialog takes input, and a quit request ends the search and is passed on afterwards.
#include "puzzle/ambiguities.h"
#include "puzzle/gameshared.h"

#include <vector>

HWND progdlg;

static std::vector<HWND> disabled; // the windows the fixer took input away from
static bool quitseen;
static int quitcode;
static uint32_t lastpump;
static uint32_t pumpcalls;
static bool pumpthrottle = true;
static WNDPROC mainprocedure; // the main window's own procedure while the fixer runs
static bool closeasked;

// Closing the program while the fixer runs stops the search first; the usual question is asked
// once it has ended.
static LRESULT CALLBACK mainwhilefixing(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CLOSE) {
        closeasked = true;
        cancel = 1;
        DestroyWindow(progdlg);
        return 0;
    }
    return CallWindowProc(mainprocedure, window, message, wparam, lparam);
}

void fixerpumpthrottle(bool on) {
    pumpthrottle = on;
}

INT_PTR CALLBACK ProgressBarDialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG: {
        HWND bar = CreateWindowEx(0, PROGRESS_CLASS, "Check Progress", WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 25,
                                  50, 255, 20, dialog, (HMENU)(intptr_t)2101, hinst, nullptr);
        SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
        initdialog(dialog);
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(dialog);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) == 1) {
            cancel = 1;
            DestroyWindow(dialog);
        }
        return 0;
    }
    return 0;
}

static void takeinput(HWND window) {
    if (window && IsWindow(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        disabled.push_back(window);
    }
}

static void fixbegin() {
    quitseen = false;
    closeasked = false;
    mainprocedure = (WNDPROC)GetWindowLongPtr(mainwnd, GWLP_WNDPROC);
    if (mainprocedure)
        SetWindowLongPtr(mainwnd, GWLP_WNDPROC, (LONG_PTR)mainwhilefixing);
    lastpump = GetTickCount() - 1000;
    // Nothing else may change the grids while they are searched.
    takeinput(mainwnd);
    takeinput(timerwnd);
    takeinput(dialogActiveModal());
    progdlg = CreateDialog(hinst, MAKEINTRESOURCE(2100), nullptr, ProgressBarDialogProcedure);
    ShowWindow(progdlg, SW_SHOW);
    UpdateWindow(progdlg);
}

void fixerpump() {
    // Handling a message costs far more than testing a position; look for one about every 10 ms.
    // Even reading the clock costs as much as a step, so it is read on every 256th call only.
    if (pumpthrottle) {
        if (++pumpcalls & 255u)
            return;
        uint32_t now = GetTickCount();
        if (now - lastpump < 10)
            return;
        lastpump = now;
    }
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        return;
    if (msg.message == WM_QUIT) {
        // The program is closing: stop searching and let the message loop end afterwards.
        quitseen = true;
        quitcode = (int)msg.wParam;
        cancel = 1;
        DestroyWindow(progdlg);
        return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

static void fixprogress(int percent) {
    SendDlgItemMessage(progdlg, 2101, PBM_SETPOS, percent, 0);
    UpdateWindow(progdlg);
}

static void fixend() {
    DestroyWindow(progdlg);
    progdlg = nullptr;
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
    disabled.clear();
    if (mainprocedure)
        SetWindowLongPtr(mainwnd, GWLP_WNDPROC, (LONG_PTR)mainprocedure);
    mainprocedure = nullptr;
    if (closeasked)
        PostMessage(mainwnd, WM_CLOSE, 0, 0);
    closeasked = false;
    if (quitseen)
        PostQuitMessage(quitcode);
    quitseen = false;
}

void fixerhooksinstall() {
    fixerhooks.begin = fixbegin;
    fixerhooks.pump = fixerpump;
    fixerhooks.progress = fixprogress;
    fixerhooks.end = fixend;
}

[[maybe_unused]] static const bool hooksinstalled = (fixerhooksinstall(), true);
