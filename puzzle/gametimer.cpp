// The play clock's window, the congratulation dialog, reveal, and the window side of the model's
// change notices (cells, check flags, solve, undo states, restored grids and sizes).
#include "puzzle/clues.h"
#include "puzzle/game.h"
#include "puzzle/gameshared.h"

// Runs the play clock and carries out the model's notices on the windows. Opening the timer dialog
// sets starttime; checktimer, called from timer ticks, mouse movement and the solve, refreshes
// timer, and the texts are built from the difference. On a solve the clock is read, its window
// closed and the congratulation dialog shown, in that order. gamehooksinstall must run before the
// model's first change, or these notices are not connected.
uint32_t disptime;
int timerx = -1, timery = -1;

// Turns milliseconds into hours, minutes and seconds, dropping the fraction: 3725999 gives
// 01:02:05. Hours are not wrapped at 24.
static void elapsedtext(char* text, int size, uint32_t e) {
    snprintf(text, size, "%.2i:%.2i:%.2i", (int)(e / 3600000u), (int)((e / 60000u) % 60),
             (int)((e / 1000u) % 60));
}

void checktimer() {
    timer = GetTickCount();
    // Unsigned subtraction gives the right span even when the tick count wraps round to zero
    // during a game.
    uint32_t e = timer - starttime;
    // The text is written only when the whole second changes, so frequent calls from mouse moves
    // don't make it flicker. timer itself is refreshed on every call, in the editor too.
    if (playing < MODEEDITING && e / 1000u != disptime) {
        char text[32];
        elapsedtext(text, sizeof(text), e);
        SetDlgItemText(timerwnd, 1501, text);
        disptime = e / 1000u;
    }
}

INT_PTR CALLBACK TimerDialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG: {
        starttime = GetTickCount();
        SetTimer(dialog, 3000, 1000, nullptr);
        int x = timerx, y = timery;
        // No position is remembered yet, so the window goes just inside the main window's right
        // edge: with that edge at 1000 it covers 919 to 999.
        if (x == -1 && y == -1) {
            RECT m = {0, 0, 0, 0};
            GetWindowRect(mainwnd, &m);
            x = m.right - 81;
            y = m.top + 70;
        }
        SetWindowPos(dialog, HWND_TOPMOST, x, y, 80, 51, 0);
        disptime = 0;
        checktimer();
        // checktimer writes nothing while the second still equals disptime, which is 0 here, so
        // the first text has to be set directly.
        char text[32];
        elapsedtext(text, sizeof(text), timer - starttime);
        SetDlgItemText(dialog, 1501, text);
        return 0;
    }
    case WM_TIMER:
        checktimer();
        return 0;
    case WM_PAINT:
        ValidateRect(dialog, nullptr);
        return 0;
    case WM_CLOSE:
        showtimer = 0;
        KillTimer(dialog, 3000);
        EndDialog(dialog, 0);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) == 1)
            EndDialog(dialog, 0);
        return 0;
    case WM_DESTROY: {
        // Runs for each way of closing, including the DestroyWindow calls in reveal and onsolved,
        // so the next timer window opens where this one stood.
        RECT r = {0, 0, 0, 0};
        if (GetWindowRect(dialog, &r)) {
            timerx = r.left;
            timery = r.top;
        }
        return 0;
    }
    }
    return 0;
}

INT_PTR CALLBACK EndGameDialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessage(dialog, 1602, WM_SETFONT, (WPARAM)Impact24, TRUE);
        SetDlgItemText(dialog, 1602, "Grid Complete!");
        if (playing == MODESOLVING) {
            // Uses the reading that onsolved took just before opening the dialog, not a new one.
            uint32_t e = timer - starttime;
            char clock[32];
            elapsedtext(clock, sizeof(clock), e);
            char text[NONOTEXT + 64];
            if (!nonofile[0]) {
                snprintf(text, sizeof(text), "Completed in a time of %s.", clock);
            } else {
                snprintf(text, sizeof(text), "%s completed in a time of %s.", nononame, clock);
                // A stored time of 0 means that none has been recorded. Otherwise the new one must
                // be strictly shorter: against 95000, 94999 is a new best and 95000 is not.
                if (nonocompleted == 0 || e < nonocompleted)
                    SetDlgItemText(dialog, 1605, "That's a new best time for this puzzle!");
            }
            SetDlgItemText(dialog, 1603, text);
        }
        initdialog(dialog);
        return 0;
    case WM_CLOSE:
        EndDialog(dialog, 1);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) == 1)
            EndDialog(dialog, 1);
        return 0;
    }
    return 0;
}

static void indeterminateundo() {
    // Setting the state replaces the whole set of flags, so the buttons lose TBSTATE_ENABLED too
    // and take no clicks.
    SendMessage(toolbar, TB_SETSTATE, 221, MAKELONG(TBSTATE_INDETERMINATE, 0));
    SendMessage(toolbar, TB_SETSTATE, 220, MAKELONG(TBSTATE_INDETERMINATE, 0));
}

void reveal() {
    if (playing == MODEEDITING)
        return;
    if (MessageBox(mainwnd, "Reveal solution?", "Quitter Alert!", MB_YESNO) != IDYES)
        return;
    revealgrid();
    InvalidateRect(gamewnd, nullptr, TRUE);
    InvalidateRect(minigridwnd, nullptr, TRUE);
    SetMenu(mainwnd, menu);
    // From here on the mouse handlers ignore input, so the revealed grid can't be drawn on.
    playing = MODENONE;
    DestroyWindow(timerwnd);
    timerwnd = nullptr;
    indeterminateundo();
}

// ---- The model's change notices ----

static void oncellchanged(int col, int row) {
    repaintcell(col, row);
}

static void onlinewrongchanged(int vertical, int line) {
    int bs = blocksize;
    if (vertical) {
        RECT r = {line * bs, 0, (line + 1) * bs, vclues.line[line].extent};
        InvalidateRect(vclues.disp, &r, TRUE);
    } else {
        RECT r = {0, line * bs, hclues.line[line].extent, (line + 1) * bs};
        InvalidateRect(hclues.disp, &r, TRUE);
    }
}

static void onsolved() {
    // The time of the solve is the clock at this moment, not its last once-a-second reading.
    checktimer();
    // Closing the timer first also stops its ticks, which would otherwise keep moving timer on
    // while the modal dialog runs.
    DestroyWindow(timerwnd);
    timerwnd = nullptr;
    DialogBox(hinst, MAKEINTRESOURCE(1601), mainwnd, EndGameDialogProcedure);
}

static void ongameended() {
    SetMenu(mainwnd, menu);
    highlightclues(-1, -1);
    indeterminateundo();
}

// The editor's grid-size edits show the restored size without their handler taking it as a
// change of its own.
void showgridsize() {
    if (!gridsizewnd)
        return;
    // Whatever the edits' handler writes to the two sizes during the call is overwritten by these
    // copies.
    int xb = xblocks, yb = yblocks;
    setgridsizeedits();
    xblocks = xb;
    yblocks = yb;
}

static void ongridrestored() {
    InvalidateRect(gamewnd, nullptr, TRUE);
    InvalidateRect(minigridwnd, nullptr, TRUE);
    // Wrong-line flags may differ in the restored grid, and they are visible in the clues only
    // with this setting on.
    if (showmistakes) {
        InvalidateRect(vclues.disp, nullptr, TRUE);
        InvalidateRect(hclues.disp, nullptr, TRUE);
    }
}

// The window side of every model change notice; called once at start-up.
void gamehooksinstall() {
    modelhooks.cellchanged = oncellchanged;
    modelhooks.linewrongchanged = onlinewrongchanged;
    modelhooks.solved = onsolved;
    modelhooks.gameended = ongameended;
    modelhooks.undostate = setundostate;
    modelhooks.sizechanged = gridsizechanged;
    modelhooks.gridrestored = ongridrestored;
}
