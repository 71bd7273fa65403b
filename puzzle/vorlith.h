// The puzzle program's shell: its windows, menus, GDI resources and pictures, and the procedures
// of the main window, the start screen and the small dialogs. The shell builds on the model
// (puzzle/model/), the window layer (platform/win/) and its dialog resources (resources/).
#pragma once
#include "platform/win/win.h"
#include "puzzle/model/model.h"

#include <string>
#include <vector>

// ---- Command ids (menus, accelerators, toolbar, start screen) ----
enum {
    CMD_TOGGLETIMER = 51,
    CMD_BLOCKUP = 52,
    CMD_BLOCKDOWN = 53,
    CMD_BLOCKSIZEEDIT = 61,
    CMD_LIBRARY = 64,
    CMD_OPEN = 65,
    CMD_FROMIMAGE = 202,
    CMD_LOADPUZZLE = 206,
    CMD_SAVEGAME = 207,
    CMD_LOADGAME = 208,
    CMD_EXIT = 209,
    CMD_PREFERENCES = 211,
    CMD_UNDO = 220,
    CMD_REDO = 221,
    CMD_REVEAL = 222,
    CMD_INFO = 224,
    CMD_EDITNEW = 230,
    CMD_EDITTHIS = 231,
    CMD_SAVEPUZZLE = 232,
    CMD_PLAYEDITED = 233,
    CMD_FIXAMBIGUITIES = 234,
    CMD_INVERT = 235,
    CMD_CROP = 236,
    CMD_ADDBORDER = 237,
    CMD_HELP = 242,
    CMD_HELPINTRO = 243,
    CMD_VERSION = 244,
    CMD_WEBSITE = 245,
};

// Child ids on the toolbar and the grid-size window.
enum { ID_TOOLBAR = 60, ID_GRIDWIDTH = 62, ID_GRIDHEIGHT = 63, ID_INTROPART = 1701 };

// The web site behind "/vorlith/" and "/vorlith/library.htm".
extern const char* website;

// ---- Shell (main.cpp) ----
extern HINSTANCE hinst;
extern HACCEL accels;
extern TRACKMOUSEEVENT tme;
extern HWND mainwnd, intrownd, toolbar, statuswnd;
extern HWND backwnd, gridwnd, gridsizewnd, minigridwnd, timerwnd;
extern HMENU menu, playingmenu, editingmenu;
extern int sizingmain;
extern double gridxpct, gridypct;

int vorlithmain(HINSTANCE instance);     // WinMain's body: start-up, then the message loop
HWND vorlithstartup(HINSTANCE instance); // start-up up to the main window, which it returns
// The message loop's shortcut step: true when the message became a command of the main window.
bool translateshortcut(MSG* message);
LRESULT WindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT StatusWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT GridSizeWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT EditorTitleWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT NullWindowProcedure(HWND, UINT, WPARAM, LPARAM);
void setfolders();                           // basedir, imagedir, gamedir and nonodir from the current folder
void mainlayout(int w, int h);               // the main window's WM_SIZE layout
void setundostate(int command, int enabled); // menu item and toolbar button of undo or redo
// Shows xblocks and yblocks in the grid-size window's edits without their notifications acting.
void setgridsizeedits();
void gridsizechanged();             // the model's size-change hook: edits, re-layout and status
void openwebpage(const char* page); // the shell's "open" of a page below the web site
// Status window text for the highlighted line (left part) and the size (right part).
std::string statuscoords(int row, int col);

// ---- Start-up resources (init.cpp) ----
extern HFONT Arial8, MSSans8, Arial10, ArialB10, ArialB12, Impact32, Impact24, cluefont;
extern COLORREF colour[3];
extern int blocktype[3], blocktypeinfo[3];
extern HBRUSH blockbrush[3];
extern HBRUSH whitebrush, blackbrush, wgreybrush, miniblockbrush, linebackbrush, gridbackbrush;
extern HBRUSH cluebrush[2], highlightbrush[2], backbrush[2];
extern HPEN blackpen;
extern LPPICTURE selcolpic[2], selrowpic[2], selallpic;
extern HBITMAP logo, buttonpic[3];

void initfonts();
void initmenus();
void initpics();
void initcolours();
void initbrushes();
int initwndclasses(); // number of classes registered
void inittoolbar();

struct WNDCLASSROW {
    const char* name;
    WNDPROC procedure;
    int background; // index into the brush choices of init.cpp
    UINT style;
    bool hand;
};
extern const WNDCLASSROW wndclasstable[23];

// ---- Start screen (intro.cpp) ----
extern HWND logownd, cwnd[4];
extern int logosize;
LRESULT IntroWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT LogoWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT IntroPartWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT IntroTextWindowProcedure(HWND, UINT, WPARAM, LPARAM);

struct INTROLAYOUT {
    int logosize;
    RECT logo, button[3], text; // left, top, right, bottom
};
struct SIZE2 {
    int w, h;
};
// The start screen's layout for a client size, the logo's and the buttons' natural sizes.
INTROLAYOUT introlayout(int W, int H, SIZE2 logosz, const SIZE2 buttons[3]);
// The natural size a start-screen picture is laid out with; a missing picture keeps a clickable size.
SIZE2 intropicturesize(HBITMAP picture);

// ---- Helpers (utils.cpp, picutils.cpp) ----
bool gotofolder(const char* folder); // the current folder := folder; false when it cannot be entered
char* int2txt(int n);
void setscrollbar(HWND bar, int min, int max, int page, bool autohide);
void initdialog(HWND dialog);
void DrawRect(HDC dc, RECT* rect);
std::string timetext(uint32_t ms); // "hh:mm:ss", hours not limited to 24

bool loadpicture(const char* path, LPPICTURE* picture);
HBITMAP loadtobitmap(const char* path);
HBITMAP pictobitmap(LPPICTURE picture);
int getwidth(HDC dc, LPPICTURE picture);
int getheight(HDC dc, LPPICTURE picture);
int getwidth(HDC dc, HBITMAP bitmap);
int getheight(HDC dc, HBITMAP bitmap);
bool showpicture(HDC dc, LPPICTURE picture, int x, int y, int w, int h);
bool showpicture(HDC dc, LPPICTURE picture, int x, int y);
void showbitmap(HDC dc, HBITMAP bitmap, int x, int y, int w, int h);
void showbitmap(HDC dc, HBITMAP bitmap, int x, int y);

// A window that only paints: WM_PAINT runs draw(dc, client) between BeginPaint and EndPaint; every
// other message goes to the default procedure.
template <class DRAW> LRESULT paintonly(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DRAW draw) {
    if (message != WM_PAINT)
        return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    draw(dc, client);
    EndPaint(window, &paint);
    return 0;
}

// ---- Preferences (savesettings.cpp) ----
INT_PTR OptionsDialogProcedure(HWND, UINT, WPARAM, LPARAM);

// ---- File dialogs and saved games (savepattern.cpp) ----
void loadpattern();
void loadgame();
void savegame();
void savepattern(bool asbitmap, int w, int h, int grid[GRIDCELLS][GRIDCELLS]);
bool addfile();

// ---- Library dialog (library.cpp) ----
INT_PTR LoadNonogramDialogProcedure(HWND, UINT, WPARAM, LPARAM);
// The puzzle files of a folder: plain files ending in .vth (any case), sorted without regard to case.
std::vector<std::string> listpuzzles(const char* folder);
// The six preview texts of a puzzle header (name, size, difficulty, author, comment, best time).
struct PREVIEWTEXTS {
    std::string name, size, difficulty, author, comment, best;
};
bool previewtexts(const char* path, PREVIEWTEXTS* texts);

// ---- Information and version dialogs (nonoinfo.cpp) ----
INT_PTR NonoInfoDialogProcedure(HWND, UINT, WPARAM, LPARAM);
INT_PTR NullDialogProcedure(HWND, UINT, WPARAM, LPARAM);
