// The shell: start-up, the main window with its layout and command table, the toolbar's status
// window, the editor's grid-size window and title, and the message loop.
#include "puzzle/commands.h"
#include "puzzle/vorlith.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

#ifndef VORLITH_WEBSITE
// Used when the build defines no address of its own. It ends without a slash because openwebpage
// appends a page that begins with one.
#define VORLITH_WEBSITE "https://www.vorlith.example"
#endif
const char* website = VORLITH_WEBSITE;

HINSTANCE hinst;
HACCEL accels;
TRACKMOUSEEVENT tme;
HWND mainwnd, intrownd, toolbar, statuswnd;
HWND backwnd, gridwnd, gridsizewnd, minigridwnd, timerwnd;
HMENU menu, playingmenu, editingmenu;
// 1 while mainlayout moves the child windows and while WM_EXITSIZEMOVE is handled. mainlayout
// clears it before calling autosizegrid, whereas WM_EXITSIZEMOVE keeps it set through that call.
int sizingmain;
// Shares of the main window's client width and height that mainlayout gives to the grid window;
// 1.0 fills the whole direction.
double gridxpct = 1.0, gridypct = 1.0;

namespace {

// Set while the shell itself writes the grid-size edits, so that their notifications do not
// record undo snapshots of their own.
bool settinggridsize;

// Gives 0 for an empty edit as well as for text that is no unsigned number, so the callers' tests
// against a minimum catch both cases at once.
UINT editvalue(HWND parent, int id) {
    BOOL ok = FALSE;
    UINT value = GetDlgItemInt(parent, id, &ok, FALSE);
    return ok ? value : 0;
}

// Not cleared when the user closes the viewer, so translateshortcut asks IsWindow before relying
// on it.
static HWND helpwnd; // the help viewer, once opened

void openhelp(const char* topic) {
    // The topics name the help file without a folder, so the program's folder has to be current
    // before the viewer looks for it.
    gotofolder(basedir);
    HWND viewer = HtmlHelpA(mainwnd, topic, HH_DISPLAY_TOPIC, 0);
    // When the viewer does not open, the handle of an earlier one is kept.
    if (viewer)
        helpwnd = viewer;
}

void repaintgrid() {
    InvalidateRect(gridwnd, nullptr, TRUE);
    InvalidateRect(minigridwnd, nullptr, TRUE);
}

// Commands 61: the toolbar's block-size edit.
void blocksizeedit(WORD notification) {
    if (notification != EN_KILLFOCUS && notification != EN_CHANGE && notification != EN_UPDATE)
        return;
    // A small value is raised to 7 when the focus leaves, not while typing: on the way to 12 the
    // edit holds 1, which is ignored below and leaves blocksize as it was until the 2 arrives.
    if (notification == EN_KILLFOCUS && editvalue(toolbar, CMD_BLOCKSIZEEDIT) < 7)
        SetDlgItemInt(toolbar, CMD_BLOCKSIZEEDIT, 7, FALSE);
    // Read after the correction above, which may have changed the text.
    UINT value = editvalue(toolbar, CMD_BLOCKSIZEEDIT);
    if (value < 7)
        return;
    if (value > 99) { // a typed size above the up-down's range would overflow the grid layout
        // Writing 99 notifies again, and that nested call stores and applies the size; this one
        // has nothing left to do.
        SetDlgItemInt(toolbar, CMD_BLOCKSIZEEDIT, 99, FALSE);
        return;
    }
    blocksize = (int)value;
    if (gridwnd) {
        SendMessageA(gridwnd, 50, 1, 0);
        InvalidateRect(backwnd, nullptr, TRUE);
        MoveWindow(gridwnd, -30, -30, 999, 999, TRUE);
        // MoveWindow does not produce this message, which normally ends a drag by the user, so it
        // is sent by hand.
        SendMessageA(gridwnd, WM_EXITSIZEMOVE, 0, 0);
    }
}

// Commands 62 and 63: the editor's grid-size edits. Setting an edit notifies again at once, which
// settles both sizes at 2 or more; every change is one undo step.
void gridsizeedit(HWND window, int id, WORD notification) {
    if (notification != EN_KILLFOCUS && notification != EN_CHANGE && notification != EN_UPDATE)
        return;
    // The shell is writing the edits itself; whoever set the flag brings the model and the windows
    // into step.
    if (settinggridsize)
        return;
    if (notification == EN_KILLFOCUS) {
        for (int edit : {ID_GRIDWIDTH, ID_GRIDHEIGHT})
            if (editvalue(window, edit) < 2)
                SetDlgItemInt(window, edit, 2, FALSE);
    }
    // The edit that changed is empty or half typed, such as the 1 of 15. The grid keeps its size
    // until the number reaches 2.
    if (editvalue(window, id) < 2)
        return;
    // Typed sizes above 99 are brought back to 99: the grids hold no more.
    settinggridsize = true;
    // With the flag set, these writes return at the guard above, and this call carries on with the
    // corrected numbers: a typed 120 becomes 99 and is stored as 99 below.
    for (int edit : {ID_GRIDWIDTH, ID_GRIDHEIGHT})
        if (editvalue(window, edit) > 99)
            SetDlgItemInt(window, edit, 99, FALSE);
    settinggridsize = false;
    // Must come before xblocks and yblocks change, so that the snapshot holds the old size;
    // checkundopos closes the step once the new size is in place.
    saveundopos();
    // The edit that did not notify may still be empty or below 2. After this loop both numbers lie
    // in 2..99.
    for (int edit : {ID_GRIDWIDTH, ID_GRIDHEIGHT})
        if (editvalue(window, edit) < 2)
            SetDlgItemInt(window, edit, 2, FALSE);
    xblocks = (int)editvalue(window, ID_GRIDWIDTH);
    yblocks = (int)editvalue(window, ID_GRIDHEIGHT);
    if (gridwnd) {
        SendMessageA(gridwnd, 50, 1, 0);
        autosizegrid();
    }
    checkundopos();
}

void savepuzzlecommand() {
    // The details are asked for when the puzzle has neither a name nor a file yet. Any result but
    // 1 abandons the save.
    if (!nononame[0] && !nonofile[0]) {
        if (DialogBoxParamA(hinst, MAKEINTRESOURCEA(1400), mainwnd, NonoInfoDialogProcedure, 0) != 1)
            return;
    }
    savepattern(false, xblocks, yblocks, block);
}

// Menu items, shortcuts and toolbar controls all arrive here by id. The notification code matters
// to the block-size edit alone.
void command(WORD id, WORD notification) {
    switch (id) {
    case CMD_TOGGLETIMER:
        if (timerwnd) {
            showtimer = !showtimer;
            ShowWindow(timerwnd, showtimer ? SW_SHOW : SW_HIDE);
        }
        break;
    case CMD_BLOCKUP:
        // The buttons change the text, not blocksize: with blocksize 20 the edit becomes 21, its
        // notification runs blocksizeedit, and that stores 21 and lays the grid out again. The
        // limits 7 and 99 are the ones blocksizeedit applies.
        if (blocksize < 99)
            SetDlgItemInt(toolbar, CMD_BLOCKSIZEEDIT, (UINT)(blocksize + 1), FALSE);
        break;
    case CMD_BLOCKDOWN:
        if (blocksize > 7)
            SetDlgItemInt(toolbar, CMD_BLOCKSIZEEDIT, (UINT)(blocksize - 1), FALSE);
        break;
    case CMD_BLOCKSIZEEDIT:
        blocksizeedit(notification);
        break;
    case CMD_LIBRARY:
    case CMD_LOADPUZZLE:
        loadpattern();
        break;
    case CMD_OPEN:
        // Open and Save act on the puzzle file in the editor and on the game elsewhere; Save does
        // nothing when no game is being solved.
        if (playing == MODEEDITING)
            loadpattern();
        else
            loadgame();
        break;
    case CMD_FROMIMAGE:
        DialogBoxParamA(hinst, MAKEINTRESOURCEA(500), mainwnd, GameFromImageDialogProcedure, 0);
        break;
    case CMD_SAVEGAME:
        if (playing == MODEEDITING)
            savepattern(false, xblocks, yblocks, block);
        else if (playing == MODESOLVING)
            savegame();
        break;
    case CMD_LOADGAME:
        loadgame();
        break;
    case CMD_EXIT:
        // Sent as a close request so that the question in WM_CLOSE is asked here too.
        SendMessageA(mainwnd, WM_CLOSE, 0, 0);
        break;
    case CMD_PREFERENCES:
        DialogBoxParamA(hinst, MAKEINTRESOURCEA(600), mainwnd, OptionsDialogProcedure, 0);
        break;
    case CMD_UNDO:
        undo();
        break;
    case CMD_REDO:
        redo();
        break;
    case CMD_REVEAL:
        if (playing == MODENONE || playing == MODESOLVING)
            reveal();
        break;
    case CMD_INFO:
        if (playing == MODESOLVING)
            DialogBoxParamA(hinst, MAKEINTRESOURCEA(1300), mainwnd, NonoInfoDialogProcedure, 0);
        else if (playing == MODEEDITING)
            DialogBoxParamA(hinst, MAKEINTRESOURCEA(1400), mainwnd, NonoInfoDialogProcedure, 0);
        break;
    case CMD_EDITNEW:
        editnew();
        break;
    case CMD_EDITTHIS:
        if (playing == MODENONE || playing == MODESOLVING)
            editthis(true);
        break;
    case CMD_SAVEPUZZLE:
        savepuzzlecommand();
        break;
    case CMD_PLAYEDITED:
        if (playing == MODEEDITING) {
            startedited();
            startgame();
        }
        break;
    case CMD_FIXAMBIGUITIES:
        if (playing == MODEEDITING) {
            // The snapshot has to precede the call, which changes block in place. The repaint is
            // needed because the model code touches cells and no windows.
            saveundopos();
            fixambiguities(xblocks, yblocks, block);
            repaintgrid();
            checkundopos();
        }
        break;
    case CMD_INVERT:
        if (playing == MODEEDITING) {
            saveundopos();
            invert(xblocks, yblocks, block);
            repaintgrid();
            checkundopos();
        }
        break;
    case CMD_CROP:
    case CMD_ADDBORDER:
        // Wrapped in an undo snapshot like the other whole-grid edits, so that the grid just
        // before the edit can be brought back.
        if (playing == MODEEDITING) {
            saveundopos();
            // Keeps size notifications that arrive during the edit from recording a second undo
            // step inside this one.
            settinggridsize = true;
            if (id == CMD_CROP)
                crop(block);
            else
                addborder(block);
            settinggridsize = false;
            // Called after the edit, when the new xblocks and yblocks are known, and before the
            // repaint, so that the grid window has its new layout when it draws.
            gridsizechanged();
            repaintgrid();
            checkundopos();
        }
        break;
    case CMD_HELP:
        openhelp("vorlith.chm");
        break;
    case CMD_HELPINTRO:
        openhelp("vorlith.chm::/whatisavorlith.htm");
        break;
    case CMD_VERSION:
        DialogBoxParamA(hinst, MAKEINTRESOURCEA(2600), mainwnd, NullDialogProcedure, 0);
        break;
    case CMD_WEBSITE:
        openwebpage("/vorlith/");
        break;
    default:
        break;
    }
}

} // namespace

// The help viewer's keys are its own (Esc, Ctrl+C to copy text): they must not ask to close the
// program or start a new puzzle.
bool translateshortcut(MSG* message) {
    // The focus may be in a child of the viewer, so the top-level ancestor is compared instead of
    // the message's own window.
    if (helpwnd && IsWindow(helpwnd) && message->hwnd && GetAncestor(message->hwnd, GA_ROOT) == helpwnd)
        return false;
    // True means that the key has already been sent as a command and the message loop must not
    // dispatch it again.
    return TranslateAcceleratorA(mainwnd, accels, message) != 0;
}

void openwebpage(const char* page) {
    std::string address = std::string(website) + page;
    ShellExecuteA(mainwnd, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void setgridsizeedits() {
    // The earlier value is put back instead of false, so that a call made while the flag is set
    // does not lift the caller's guard.
    bool was = settinggridsize;
    settinggridsize = true;
    SetDlgItemInt(gridsizewnd, ID_GRIDWIDTH, (UINT)xblocks, FALSE);
    SetDlgItemInt(gridsizewnd, ID_GRIDHEIGHT, (UINT)yblocks, FALSE);
    settinggridsize = was;
}

// The model changed the size (undo, redo, crop, border): the edits follow without acting again.
void gridsizechanged() {
    setgridsizeedits();
    if (gridwnd) {
        SendMessageA(gridwnd, 50, 1, 0);
        autosizegrid();
    }
    InvalidateRect(statuswnd, nullptr, TRUE);
}

// Takes the folder the program was started in as the base for pictures and games; puzzles get the
// Puzzles folder below it, or the same folder when that one cannot be entered.
void setfolders() {
    char start[PUZZLEPATH] = "";
    if (!getcwd(start, sizeof start))
        start[0] = 0;
    snprintf(basedir, sizeof basedir, "%s", start);
    snprintf(imagedir, sizeof imagedir, "%s", start);
    snprintf(gamedir, sizeof gamedir, "%s", start);
    if (chdir("Puzzles") == 0 && getcwd(nonodir, sizeof nonodir))
        ;
    else
        snprintf(nonodir, sizeof nonodir, "%s", start);
    // The test for Puzzles has moved the current folder, so it is set back.
    gotofolder(basedir);
}

void mainlayout(int W, int H) {
    sizingmain = 1;
    SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
    RECT status;
    GetWindowRect(statuswnd, &status);
    int sw = status.right - status.left, sh = status.bottom - status.top;
    // With W 800 and a status window 100 wide, it starts at 698, but at 748 in the editor, where
    // its last 48 pixels fall beyond the right edge. In a narrow window minx takes over: W 300
    // gives 198, raised to 250.
    int sx = playing == MODEEDITING ? W - sw + 48 : W - sw - 2;
    int minx = playing == MODEEDITING ? 440 : 250;
    MoveWindow(statuswnd, sx < minx ? minx : sx, 2, sw, sh, TRUE);
    if (intrownd)
        MoveWindow(intrownd, 0, 0, W, H, TRUE);
    MoveWindow(backwnd, 0, 28, W, H - 28, TRUE);
    // The extra 30 makes up for the start at -30: with both shares at 1.0 the far edges land at W
    // and H - 28, the size of backwnd.
    MoveWindow(gridwnd, -30, -30, (int)(W * gridxpct + 30), (int)(H * gridypct + 30 - 28), TRUE);
    // MoveWindow sends no WM_SIZE when the size stays the same, so one is sent in any case; its
    // zero arguments carry no dimensions.
    SendMessageA(gridwnd, WM_SIZE, 0, 0);
    sizingmain = 0;
    if (autosize)
        autosizegrid();
}

// Row and column count from 0 and are negative when there is none. The text gives the column first
// and counts from 1: row 4, column 2 reads "3 , 5", and column 2 without a row reads "3 , x".
std::string statuscoords(int row, int col) {
    char text[64] = "";
    if (row < 0 && col < 0)
        return text;
    if (col < 0)
        snprintf(text, sizeof text, "x , %i", row + 1);
    else if (row < 0)
        snprintf(text, sizeof text, "%i , x", col + 1);
    else
        snprintf(text, sizeof text, "%i , %i", col + 1, row + 1);
    return text;
}

// The menu item and the toolbar button share one id. The disabled button's state lacks the enabled
// bit, so it is greyed and takes no clicks.
void setundostate(int id, int enabled) {
    EnableMenuItem(playingmenu, (UINT)id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    SendMessageA(toolbar, TB_SETSTATE, (WPARAM)id,
                 MAKELPARAM(enabled ? TBSTATE_ENABLED : TBSTATE_INDETERMINATE, 0));
}

LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        // CreateWindowExA has not returned yet at this point, so the global is set here for code
        // that runs during creation.
        mainwnd = window;
        RECT client;
        GetClientRect(window, &client);
        intrownd = CreateWindowExA(0, "Intro Window", "", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                                   client.bottom, window, nullptr, hinst, nullptr);
        toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD, 0, 0, 0, 0, window,
                                  (HMENU)(intptr_t)ID_TOOLBAR, hinst, nullptr);
        inittoolbar();
        ShowWindow(
            toolbar,
            SW_HIDE); // hidden for sure: a child made without WS_VISIBLE can still show with its parent
        return 0;
    }
    case WM_SIZE:
        mainlayout(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_GETMINMAXINFO: {
        MINMAXINFO* info = (MINMAXINFO*)lParam;
        // The larger minimum holds while the intro window exists. Both are outer sizes, frame and
        // menu included.
        info->ptMinTrackSize.x = intrownd ? 600 : 300;
        info->ptMinTrackSize.y = intrownd ? 440 : 240;
        return 0;
    }
    case WM_EXITSIZEMOVE:
        sizingmain = 1;
        // Windows tells only the dragged window that the drag has ended, so the grid window is
        // told here.
        SendMessageA(gridwnd, WM_EXITSIZEMOVE, 0, 0);
        if (autosize)
            autosizegrid();
        sizingmain = 0;
        return 0;
    case WM_CLOSE:
        if (MessageBoxA(window, "Close Vorlith?", "Exit Program", MB_OKCANCEL) == IDOK)
            DestroyWindow(window);
        // Returning without DefWindowProcA is what lets Cancel keep the window, since the default
        // handling would destroy it.
        return 0;
    case WM_DESTROY:
        // The child windows still exist here, because a parent gets WM_DESTROY before its children
        // are destroyed.
        savesettings();
        PostQuitMessage(0);
        return 0;
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Draws the highlighted cell's coordinates in pixels 0 to 48 and the grid size in 50 to 98, so
// neither text covers the other. Whoever changes the size or the highlight has to invalidate the
// window.
LRESULT StatusWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return paintonly(window, message, wParam, lParam, [](HDC dc, RECT) {
        SetBkMode(dc, TRANSPARENT);
        HGDIOBJ old = SelectObject(dc, Arial8);
        char size[64];
        snprintf(size, sizeof size, "(%i x %i)", xblocks, yblocks);
        RECT right = {50, 1, 98, 20};
        DrawTextA(dc, size, -1, &right, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        std::string coords = statuscoords(hlrow, hlcol);
        if (!coords.empty()) {
            RECT left = {0, 1, 48, 20};
            DrawTextA(dc, coords.c_str(), -1, &left, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        SelectObject(dc, old);
    });
}

LRESULT GridSizeWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        auto child = [&](const char* cls, const char* text, DWORD style, DWORD ex, int x, int y, int w, int h,
                         int id) {
            HWND c = CreateWindowExA(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, window,
                                     (HMENU)(intptr_t)id, hinst, nullptr);
            SendMessageA(c, WM_SETFONT, (WPARAM)MSSans8, 0);
            return c;
        };
        // The up-downs write into their edits as they are created, which notifies this window
        // while the height edit may not exist yet. The flag keeps gridsizeedit from acting on
        // that.
        settinggridsize = true;
        child("STATIC", "Grid size:", 0, 0, 5, 6, 50, 20, 3);
        HWND wedit = child("EDIT", "", ES_NUMBER, WS_EX_CLIENTEDGE, 55, 3, 39, 20, ID_GRIDWIDTH);
        // Three digits fit, so 100 to 999 can be typed; gridsizeedit turns them into 99.
        SendMessageA(wedit, EM_LIMITTEXT, 3, 0);
        // Position and size are 0 because UDS_ALIGNRIGHT places the control at the edit's right
        // edge. The last numbers are the upper limit, the lower limit and the start value.
        CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 0, 0, window, 0,
                            hinst, wedit, 99, 2, xblocks);
        child("STATIC", "x", 0, 0, 100, 6, 10, 20, 4);
        HWND hedit = child("EDIT", "", ES_NUMBER, WS_EX_CLIENTEDGE, 115, 3, 39, 20, ID_GRIDHEIGHT);
        SendMessageA(hedit, EM_LIMITTEXT, 3, 0);
        CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 0, 0, window, 0,
                            hinst, hedit, 99, 2, yblocks);
        SetDlgItemInt(window, ID_GRIDWIDTH, (UINT)xblocks, FALSE);
        SetDlgItemInt(window, ID_GRIDHEIGHT, (UINT)yblocks, FALSE);
        settinggridsize = false;
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == ID_GRIDWIDTH || LOWORD(wParam) == ID_GRIDHEIGHT) {
            gridsizeedit(window, LOWORD(wParam), HIWORD(wParam));
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT EditorTitleWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return paintonly(window, message, wParam, lParam, [](HDC dc, RECT client) {
        SetBkMode(dc, TRANSPARENT);
        HGDIOBJ old = SelectObject(dc, ArialB10);
        DrawTextA(dc, "EDITOR MODE", -1, &client, DT_CENTER | DT_TOP | DT_SINGLELINE);
        SelectObject(dc, old);
    });
}

LRESULT NullWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// The order matters: folders and defaults come before loadsettings, and the loaded values are
// clamped before brushes and windows are made. Menus and window classes must be ready before
// CreateWindowExA, which runs WM_CREATE, and so creates the intro window and toolbar, before it
// returns.
HWND vorlithstartup(HINSTANCE instance) {
    tme.cbSize = 16;
    tme.dwFlags = TME_LEAVE;
    hinst = instance;
    accels = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(10));
    INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    setfolders();
    initfonts();
    initmenus();
    initpics();
    initcolours();
    loadsettings();
    clampsettings();
    initbrushes();
    initwndclasses();
    gamehooksinstall();
    mainwnd = CreateWindowExA(0, "Main Window", "Vorlith", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, instance, nullptr);
    SetMenu(mainwnd, menu); // once more now that the window is shown, so that the bar takes its room
    return mainwnd;
}

int vorlithmain(HINSTANCE instance) {
    vorlithstartup(instance);
    MSG message = {};
    // GetMessageA gives 0 for the quit message and -1 on an error; the loop ends on both.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!translateshortcut(&message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // After a normal exit this is the code given to PostQuitMessage, 0.
    return (int)message.wParam;
}
