// The application object and process-wide services: the instance, message boxes, system metrics, sleep.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

#include "platform/win/win_core_internal.h"

#include <clocale>
#include <thread>

namespace {
// The application object lives until the process ends: destroying it among the static destructors
// would run after the layer's own tables are gone.
QApplication* ownApp = nullptr;
// Qt keeps references to argc and argv for as long as the application object lives, so this
// stand-by argument list has static storage. The name is a writable array because argv holds plain
// char pointers.
int appArgc = 1;
char appName[] = "platform";
char* appArgv[] = {appName, nullptr};
} // namespace

int realMessageBox(HWND owner, const char* text, const char* caption, UINT type); // win_shell.cpp

// AfxWinMain asks this before winApplicationCreate and exits with 1 on false, so it never reaches
// the offscreen fallback there. Only the presence of a variable counts, not its value.
bool winDisplayPresent(void) {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return true;
    fprintf(stderr, "no display: set DISPLAY or run under a desktop session\n");
    return false;
}

bool winApplicationCreate(int* argc, char** argv) {
    if (!QApplication::instance()) {
        // The platform plugin is chosen while QApplication is constructed, so the variable has to
        // be set before that. Callers that skip winDisplayPresent get a working application
        // without a screen this way.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY") &&
            !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (argc && argv)
            ownApp = new QApplication(*argc, argv);
        else
            ownApp = new QApplication(appArgc, appArgv);
    }
    // Qt sets the process locale from the environment; every file is read and written in the C locale.
    setlocale(LC_NUMERIC, "C");
    // Closing the last window must not end Qt's event processing; the end of the program comes
    // from WM_QUIT in the message queue.
    QApplication::setQuitOnLastWindowClosed(false);
    if (appFilterInstall()) {
        if (QStyle* st = QStyleFactory::create("Windows"))
            QApplication::setStyle(st);
        QApplication::setFont(defaultGuiFont());
        QApplication::setDoubleClickInterval(500);
        registerSystemClasses();
        messageBoxSetHandler(realMessageBox);
    }
    return true;
}

// The same non-null value for the whole process; GetModuleHandleA ignores the module name and
// returns it too, so the two compare equal.
HINSTANCE winInstance(void) {
    return (HINSTANCE)(uintptr_t)0x400000;
}
HINSTANCE GetModuleHandleA(LPCSTR) {
    return winInstance();
}

void InitCommonControls(void) {}
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*) {
    return TRUE;
}

// Blocks the calling thread outright: on the main thread no input, timer or paint is handled until
// it returns.
void Sleep(DWORD ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Computes number * numerator / denominator through a 64-bit product, which two ints cannot
// overflow. The failure value -1 is also a possible true result, so callers cannot tell them
// apart.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    int64_t p = (int64_t)number * numerator;
    // Rounds half away from zero, as Windows does.
    int64_t half = std::abs((int64_t)denominator) / 2;
    // Half the divisor is added with the sign of p, and the division then truncates toward zero.
    // For 7 * 1 / 2, half is 1 and (7 + 1) / 2 gives 4; for -7 it is (-7 - 1) / 2 = -4.
    int64_t r = ((p < 0) != (denominator < 0)) ? (p - ((p < 0) ? half : -half)) / denominator
                                               : (p + ((p < 0) ? -half : half)) / denominator;
    // A quotient outside int fails instead of wrapping: 100000 * 100000 / 1 gives -1.
    if (r > INT32_MAX || r < INT32_MIN)
        return -1;
    return (int)r;
}

int GetSystemMetrics(int index) {
    // May be called before the application exists or with no screen attached; 1024 x 768 is then
    // assumed. The frame, caption and icon sizes below are constants, independent of the Qt style.
    QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    QSize ss = s ? s->size() : QSize(1024, 768);
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return ss.width();
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
        return ss.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 17;
    case SM_CYCAPTION:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CYMENU:
        return 19;
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        return 0;
    }
}
