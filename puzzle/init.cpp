// Start-up resources shared by the whole program: fonts, menus, pictures, cell colours, brushes,
// the window classes and the toolbar. Made once; the end of the process releases them.
#include "puzzle/commands.h"
#include "puzzle/vorlith.h"

// Fills the shared handles and tables that the windows draw with. The functions depend on one
// another's results: initcolours must run before initbrushes, which makes a brush from each
// colour; initbrushes before initwndclasses, which hands brushes to the window classes; and
// initfonts and initwndclasses before inittoolbar, whose children use a font and the status window
// class. hinst, basedir and the toolbar window have to be set beforehand. Some handles are shared
// under two names, so they cannot each be deleted on their own.
HFONT Arial8, MSSans8, Arial10, ArialB10, ArialB12, Impact32, Impact24, cluefont;
COLORREF colour[3];
int blocktype[3], blocktypeinfo[3];
HBRUSH blockbrush[3];
HBRUSH whitebrush, blackbrush, wgreybrush, miniblockbrush, linebackbrush, gridbackbrush;
HBRUSH cluebrush[2], highlightbrush[2], backbrush[2];
HPEN blackpen;
LPPICTURE selcolpic[2], selrowpic[2], selallpic;
HBITMAP logo, buttonpic[3];

namespace {

// A negative height asks for the character height rather than the cell height. 8 points at 96 dots
// per inch is 8 * 96 / 72 = 10.67, which MulDiv rounds to 11, so the font is made with -11.
HFONT makefont(HDC dc, const char* face, int points) {
    int height = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    return CreateFontA(height, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

// Background choices of the class table.
enum { BG_NONE, BG_WHITE, BG_BACK0, BG_BACK1, BG_WGREY };

// The table holds choice numbers because the brushes do not exist yet when it is initialised; the
// handle is looked up only at registration. A null brush means Windows does not erase the
// background, so such a window has to paint its whole area itself.
HBRUSH classbrush(int background) {
    switch (background) {
    case BG_WHITE:
        return whitebrush;
    case BG_BACK0:
        return backbrush[0];
    case BG_BACK1:
        return backbrush[1];
    case BG_WGREY:
        return wgreybrush;
    default:
        return nullptr; // linebackbrush and gridbackbrush hold no brush yet
    }
}

} // namespace

// The style carries over from one registration to the next in the program; the table spells out
// the value each class ends up with.
const WNDCLASSROW wndclasstable[23] = {
    {"Main Window", WindowProcedure, BG_WHITE, 0, false},
    {"Intro Window", IntroWindowProcedure, BG_WHITE, 0, false},
    {"Intro Part Window", IntroPartWindowProcedure, BG_WHITE, 0, true},
    {"Intro Text Window", IntroTextWindowProcedure, BG_WHITE, 0, false},
    {"Grid Window", GridWindowProcedure, BG_BACK1, 0, false},
    {"Game Window", GameWindowProcedure, BG_NONE, 0, false},
    {"V Clue Window", VClueWindowProcedure, BG_BACK0, CS_OWNDC, false},
    {"H Clue Window", HClueWindowProcedure, BG_BACK0, CS_OWNDC, false},
    {"V Cluedisp Window", VClueDispWindowProcedure, BG_BACK0, CS_OWNDC, false},
    {"H Cluedisp Window", HClueDispWindowProcedure, BG_BACK0, CS_OWNDC, false},
    {"Select Grid Window", SelectGridWindowProcedure, BG_BACK1, CS_OWNDC, false},
    {"H Line Window", VLineWindowProcedure, BG_NONE, CS_OWNDC, false},
    {"V Line Window", HLineWindowProcedure, BG_NONE, CS_OWNDC, false},
    {"Mini Window", MiniWindowProcedure, BG_BACK0, CS_DBLCLKS, false},
    {"Mini Grid Window", MiniGridWindowProcedure, BG_BACK0, CS_DBLCLKS, false},
    {"Image Window", ImageWindowProcedure, BG_WHITE, CS_DBLCLKS, false},
    {"Image Mini Grid Window", ImageMiniGridWindowProcedure, BG_NONE, CS_DBLCLKS, false},
    {"Background Window", NullWindowProcedure, BG_BACK0, CS_DBLCLKS, false},
    {"Logo Window", LogoWindowProcedure, BG_WHITE, CS_DBLCLKS, false},
    {"Status Window", StatusWindowProcedure, BG_WGREY, CS_DBLCLKS, false},
    {"Editor Title Window", EditorTitleWindowProcedure, BG_BACK0, CS_DBLCLKS, false},
    {"Grid Size Window", GridSizeWindowProcedure, BG_NONE, CS_DBLCLKS, false},
    {"General Window", NullWindowProcedure, BG_NONE, CS_DBLCLKS, false},
};

void initfonts() {
    HDC dc = GetDC(nullptr);
    Arial8 = makefont(dc, "Arial", 8);
    MSSans8 = makefont(dc, "MS Sans Serif", 8);
    Arial10 = makefont(dc, "Arial", 10);
    ArialB10 = makefont(dc, "Arial Bold", 10);
    ArialB12 = makefont(dc, "Arial Bold", 12);
    Impact32 = makefont(dc, "Impact", 32);
    Impact24 = makefont(dc, "Impact", 24);
    ReleaseDC(nullptr, dc);
    // An alias of Arial8, not a font of its own: deleting either would take away both.
    cluefont = Arial8;
}

void initmenus() {
    menu = LoadMenuA(hinst, MAKEINTRESOURCEA(100));
    playingmenu = LoadMenuA(hinst, MAKEINTRESOURCEA(101));
    editingmenu = LoadMenuA(hinst, MAKEINTRESOURCEA(102));
    EnableMenuItem(menu, CMD_EDITTHIS, MF_BYCOMMAND | MF_GRAYED);
}

void initpics() {
    // The paths below are relative, so the current directory has to be set first.
    gotofolder(basedir);
    loadpicture("Resources/selcol.gif", &selcolpic[0]);
    loadpicture("Resources/selrow.gif", &selrowpic[0]);
    loadpicture("Resources/selall.gif", &selallpic);
    loadpicture("Resources/selcol2.gif", &selcolpic[1]);
    loadpicture("Resources/selrow2.gif", &selrowpic[1]);
    logo = loadtobitmap("Resources/Vorlith.jpg");
    buttonpic[0] = loadtobitmap("Resources/Startgame.jpg");
    buttonpic[1] = loadtobitmap("Resources/Howtoplay.jpg");
    buttonpic[2] = loadtobitmap("Resources/Website.jpg");
}

// initbrushes copies these colours into blockbrush, so changing an entry later needs a new brush
// as well.
void initcolours() {
    colour[0] = RGB(255, 255, 255);
    colour[1] = RGB(31, 31, 31);
    colour[2] = RGB(159, 159, 159);
    blocktype[0] = 1;
    blocktype[1] = 1;
    blocktype[2] = 2;
    blocktypeinfo[0] = blocktypeinfo[1] = blocktypeinfo[2] = 0;
}

void initbrushes() {
    whitebrush = CreateSolidBrush(RGB(255, 255, 255));
    blackbrush = CreateSolidBrush(RGB(0, 0, 0));
    blackpen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    // Not a brush object but a system colour number plus one, the form a window class accepts as
    // its background; it is not to be deleted as a brush.
    wgreybrush = (HBRUSH)(intptr_t)(COLOR_BTNFACE + 1);
    miniblockbrush = CreateSolidBrush(RGB(31, 31, 31));
    // Shares whitebrush, as backbrush[1] below shares backbrush[0]; replacing one entry must not
    // delete a brush the other name still uses.
    cluebrush[0] = whitebrush;
    cluebrush[1] = CreateSolidBrush(RGB(159, 159, 159));
    highlightbrush[0] = CreateSolidBrush(RGB(191, 111, 111));
    highlightbrush[1] = CreateSolidBrush(RGB(111, 47, 47));
    backbrush[0] = CreateSolidBrush(RGB(151, 183, 255));
    for (int k = 0; k < 3; k++)
        blockbrush[k] = CreateSolidBrush(colour[k]);
    gotofolder(basedir);
    backbrush[1] = backbrush[0];
}

int initwndclasses() {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.hInstance = hinst;
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hIconSm = LoadIconA(hinst, MAKEINTRESOURCEA(20));
    int registered = 0;
    for (const WNDCLASSROW& row : wndclasstable) {
        wc.lpszClassName = row.name;
        wc.lpfnWndProc = row.procedure;
        wc.hbrBackground = classbrush(row.background);
        wc.style = row.style;
        wc.hCursor = LoadCursorA(nullptr, row.hand ? IDC_HAND : IDC_ARROW);
        // Stops at the first class that fails, for example a name registered already, so the
        // result is 23 only when the whole table went through; a smaller number is the index of
        // the failing row.
        if (!RegisterClassExA(&wc))
            break;
        registered++;
    }
    return registered;
}

void inittoolbar() {
    // The control has to know the size of TBBUTTON before any button is added.
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBADDBITMAP images = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
    SendMessageA(toolbar, TB_ADDBITMAP, 0, (LPARAM)&images);
    TBBUTTON buttons[10] = {};
    buttons[0] = {STD_FILEOPEN, CMD_OPEN, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0};
    buttons[1] = {STD_FILESAVE, CMD_SAVEGAME, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0};
    // The six separators from 2 to 7 move Undo and Redo to the right and leave a gap for the New
    // button, which is laid over the bar at x 52 to 88.
    for (int k = 2; k < 8; k++)
        buttons[k] = {0, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0};
    // State 0 leaves out TBSTATE_ENABLED, so both start disabled until a later TB_SETSTATE enables
    // them.
    buttons[8] = {STD_UNDO, CMD_UNDO, 0, BTNS_BUTTON, {}, 0, 0};
    buttons[9] = {STD_REDOW, CMD_REDO, 0, BTNS_BUTTON, {}, 0, 0};
    SendMessageA(toolbar, TB_ADDBUTTONS, 10, (LPARAM)buttons);
    auto child = [](const char* cls, const char* text, DWORD style, DWORD ex, int x, int y, int w, int h,
                    int id) {
        HWND c = CreateWindowExA(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, toolbar,
                                 (HMENU)(intptr_t)id, hinst, nullptr);
        SendMessageA(c, WM_SETFONT, (WPARAM)MSSans8, 0);
        return c;
    };
    child("BUTTON", "New", BS_PUSHBUTTON, 0, 52, 2, 36, 22, CMD_LIBRARY);
    child("STATIC", "Block size:", 0, 0, 155, 6, 55, 20, 3);
    HWND edit = child("EDIT", "", ES_NUMBER, WS_EX_CLIENTEDGE, 210, 3, 39, 20, CMD_BLOCKSIZEEDIT);
    // Limits the typed length only; the range 7 to 99 belongs to the up-down control, which also
    // writes the present blocksize into the edit.
    SendMessageA(edit, EM_LIMITTEXT, 3, 0);
    CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 0, 0, toolbar, 0,
                        hinst, edit, 99, 7, blocksize);
    statuswnd = child("Status Window", "", 0, 0, 0, 2, 100, 22, 0);
}
