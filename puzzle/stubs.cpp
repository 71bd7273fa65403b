// Weak stand-ins for the play and edit screen's functions and window procedures: they do nothing,
// so that the shell links and runs on its own; the play screen's definitions replace them.
#include "puzzle/commands.h"

#define WEAK __attribute__((weak))

WEAK int hlrow = -1;
WEAK int hlcol = -1;

WEAK void startgame() {}
WEAK void autosizegrid() {}
WEAK void setselbars() {}
WEAK void highlightclues(int, int) {}
WEAK void editnew() {}
WEAK void editthis(bool) {}
WEAK void reveal() {}

#define DEFAULT_PROCEDURE(name)                                                                              \
    WEAK LRESULT name(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {                             \
        return DefWindowProcA(window, message, wParam, lParam);                                              \
    }
DEFAULT_PROCEDURE(GridWindowProcedure)
DEFAULT_PROCEDURE(GameWindowProcedure)
DEFAULT_PROCEDURE(VClueWindowProcedure)
DEFAULT_PROCEDURE(HClueWindowProcedure)
DEFAULT_PROCEDURE(VClueDispWindowProcedure)
DEFAULT_PROCEDURE(HClueDispWindowProcedure)
DEFAULT_PROCEDURE(SelectGridWindowProcedure)
DEFAULT_PROCEDURE(VLineWindowProcedure)
DEFAULT_PROCEDURE(HLineWindowProcedure)
DEFAULT_PROCEDURE(MiniWindowProcedure)
DEFAULT_PROCEDURE(MiniGridWindowProcedure)
DEFAULT_PROCEDURE(ImageWindowProcedure)
DEFAULT_PROCEDURE(ImageMiniGridWindowProcedure)

// The picture dialog without its contents: it only closes.
WEAK INT_PTR GameFromImageDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        EndDialog(dialog, LOWORD(wParam));
    return 0;
}
