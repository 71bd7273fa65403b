// The shell in-process: start screen, accelerators, menus, command routing, help and web links.
#include "tests/puzzle_ui/shell_fixture.h"

#include <Qt>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

// Shared by the tests that install recordshell. SetUp does not empty it, so a test that reads it
// must clear it first.
std::vector<std::string> shellopened;
void recordshell(const char* operation, const char* file) {
    shellopened.push_back(std::string(operation) + " " + file);
}

// GetWindowRect answers in screen coordinates, while introlayout works in the parent's client
// area. Only the top left corner is converted; the width and height are the same in both systems
// and are added back.
RECT childrect(HWND parent, HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    POINT corner = {r.left, r.top};
    ScreenToClient(parent, &corner);
    return RECT{corner.x, corner.y, corner.x + (r.right - r.left), corner.y + (r.bottom - r.top)};
}

bool samerect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(IntroLayout, LogoScaleAndColumns) {
    // Three different widths give the half widths 110, 100 and 105 used below, so a button centred
    // with another one's width is noticed.
    const SIZE2 buttons[3] = {{220, 64}, {200, 60}, {210, 50}};
    // The scale is in tenths of the logo's full size, from 10 down to 1.
    struct Case {
        int W, H, logow, logoh, scale;
    } cases[] = {
        {800, 600, 700, 100, 10},                         // 700 < 800: full size
        {600, 440, 700, 100, 8},                          // 630 is not below 600, 560 is
        {701, 440, 700, 100, 10},                         // the test is strict: 700 < 701
        {700, 440, 700, 100, 9},  {50, 300, 700, 100, 1}, // nothing fits: the smallest scale
    };
    for (const Case& c : cases) {
        INTROLAYOUT l = introlayout(c.W, c.H, SIZE2{c.logow, c.logoh}, buttons);
        EXPECT_EQ(l.logosize, c.scale) << c.W;
        // For the 600 by 440 case at scale 8 the logo is 560 by 80. Its left edge is 300 - 280 - 8
        // = 12 and its top is 88 - 40 = 48. In the 50 wide case even scale 1 gives 70, so the left
        // edge is negative: 25 - 35 - 8 = -18.
        int lw = c.logow * c.scale / 10, lh = c.logoh * c.scale / 10;
        EXPECT_EQ(l.logo.left, c.W / 2 - c.logow * c.scale / 20 - 8);
        EXPECT_EQ(l.logo.top, c.H / 5 - c.logoh * c.scale / 20);
        EXPECT_EQ(l.logo.right - l.logo.left, lw);
        EXPECT_EQ(l.logo.bottom - l.logo.top, lh);
        // The columns are centred at 7/24 and 17/24 of the width. With 800 these are 233 and 566
        // after integer division, so the first two buttons start at 123 and 466. The order of
        // multiplying and dividing matters, since each division drops its remainder.
        EXPECT_EQ(l.button[0].left, 7 * c.W / 24 - 110);
        EXPECT_EQ(l.button[1].left, 17 * c.W / 24 - 100);
        EXPECT_EQ(l.button[2].left, 17 * c.W / 24 - 105);
        EXPECT_EQ(l.button[0].top, 5 * c.H / 11);
        EXPECT_EQ(l.button[1].top, 5 * c.H / 11);
        EXPECT_EQ(l.button[2].top, 19 * c.H / 24);
        // The text takes the left column of the first button and the row of the third. It is 260
        // wide, hence the half width of 130.
        EXPECT_EQ(l.text.left, 7 * c.W / 24 - 130);
        EXPECT_EQ(l.text.top, 19 * c.H / 24);
        EXPECT_EQ(l.text.right - l.text.left, 260);
        EXPECT_EQ(l.text.bottom - l.text.top, 50); // the third picture's height
    }
}

TEST(IntroLayout, MissingPictureStaysClickable) {
    // A null picture still gets a positive size, because a child window of zero width or height
    // would leave nothing to click.
    SIZE2 size = intropicturesize(nullptr);
    EXPECT_GT(size.w, 0);
    EXPECT_GT(size.h, 0);
}

TEST_F(ShellTest, StartScreenShowsTheShippedPictures) {
    ASSERT_TRUE(IsWindow(intrownd));
    RECT client;
    GetClientRect(intrownd, &client);
    // With more than 600 pixels of width the 520 wide logo fits at full scale.
    ASSERT_GT(client.right, 600);
    SIZE2 b[3];
    for (int k = 0; k < 3; k++) {
        ASSERT_NE(buttonpic[k], nullptr) << k;
        b[k] = SIZE2{getwidth(nullptr, buttonpic[k]), getheight(nullptr, buttonpic[k])};
        EXPECT_EQ(b[k].w, 220);
        EXPECT_EQ(b[k].h, 64);
    }
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(getwidth(nullptr, logo), 520);
    EXPECT_EQ(getheight(nullptr, logo), 140);
    for (LPPICTURE p : {selcolpic[0], selcolpic[1], selrowpic[0], selrowpic[1], selallpic})
        EXPECT_GT(getwidth(nullptr, p), 0);
    // The layout is computed again from the loaded pictures' sizes and the live client area, then
    // compared with where the child windows really are. This ties the tested formula to the
    // windows the program made.
    INTROLAYOUT l = introlayout(client.right, client.bottom, SIZE2{520, 140}, b);
    EXPECT_TRUE(samerect(childrect(intrownd, logownd), l.logo));
    for (int k = 0; k < 3; k++)
        EXPECT_TRUE(samerect(childrect(intrownd, cwnd[k]), l.button[k])) << k;
    EXPECT_TRUE(samerect(childrect(intrownd, cwnd[3]), l.text));
    char text[8];
    const char* expected[4] = {"", "-", "--", "---"};
    for (int k = 0; k < 4; k++) {
        GetWindowTextA(cwnd[k], text, sizeof text);
        EXPECT_STREQ(text, expected[k]);
    }
}

TEST_F(ShellTest, StartScreenButtonsSendTheirCommands) {
    shellOpenHookSet(recordshell);
    shellopened.clear();
    DialogScript script([](HWND, int) {});
    // All three clicks are sent before anything is checked. They end in three different places, a
    // dialog, the help viewer and the shell hook, so each can be told apart afterwards.
    for (int k = 0; k < 3; k++)
        SendMessageA(cwnd[k], WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    pump();
    // Removed before the checks, because a failing ASSERT returns at once and would leave the hook
    // set for later tests.
    shellOpenHookSet(nullptr);
    EXPECT_EQ(script.opened, std::vector<int>({1000}));     // the library
    EXPECT_STREQ(helpViewerTopic(), "/whatisavorlith.htm"); // the introduction in the help file
    ASSERT_EQ(shellopened.size(), 1u);
    EXPECT_EQ(shellopened[0], std::string("open ") + website + "/vorlith/");
}

TEST_F(ShellTest, HelpOpensTheDefaultTopic) {
    SendMessageA(mainwnd, WM_COMMAND, CMD_HELP, 0);
    pump();
    EXPECT_STREQ(helpViewerTopic(), "/index.htm");
    // The topic name alone would not show that the page was read, so its text is searched too.
    EXPECT_NE(strstr(helpViewerText(), "Vorlith"), nullptr);
}

// Keys typed in the help viewer stay there: Esc does not ask to close the program, Ctrl+C (copy)
// does not start a new puzzle; the main window's shortcuts still work afterwards.
TEST_F(ShellTest, HelpViewerKeysAreNotShortcuts) {
    SendMessageA(mainwnd, WM_COMMAND, CMD_HELP, 0);
    pump();
    // The viewer is already open; this call is made for the window handle it returns, which the
    // key presses below need.
    HWND viewer = HtmlHelpA(mainwnd, "vorlith.chm", HH_DISPLAY_TOPIC, 0);
    ASSERT_NE(viewer, nullptr);
    // Answers are ready in case a key does reach the main window, so a failure shows up as a
    // recorded box or dialog id.
    messageBoxSinkScript({IDCANCEL, IDCANCEL});
    DialogScript script([](HWND dialog, int) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    presskey(viewer, Qt::Key_Escape);
    presskey(viewer, Qt::Key_C, Qt::ControlModifier);
    presskey(viewer, Qt::Key_F10);
    EXPECT_TRUE(messageBoxSinkRecords().empty());
    EXPECT_TRUE(script.opened.empty());
    EXPECT_EQ(playing, MODENONE);
    // The same key on the main window gives exactly one question, which shows that the empty
    // records above came from the viewer holding the key and not from a dead shortcut.
    presskey(mainwnd, Qt::Key_Escape);
    ASSERT_EQ(messageBoxSinkRecords().size(), 1u);
    EXPECT_EQ(messageBoxSinkRecords()[0].text, "Close Vorlith?");
}

TEST_F(ShellTest, ArrowKeysChangeTheBlockSizeWithinItsRange) {
    // From the 14 set in SetUp, one step up gives 15 and two steps down give 13.
    presskey(mainwnd, Qt::Key_Up);
    EXPECT_EQ(blocksize, 15);
    presskey(mainwnd, Qt::Key_Down);
    presskey(mainwnd, Qt::Key_Down);
    EXPECT_EQ(blocksize, 13);
    // At either end of the range, 99 or 7, a further step leaves the size where it is.
    SetDlgItemInt(toolbar, CMD_BLOCKSIZEEDIT, 99, FALSE);
    pump();
    presskey(mainwnd, Qt::Key_Up);
    EXPECT_EQ(blocksize, 99);
    SetDlgItemInt(toolbar, CMD_BLOCKSIZEEDIT, 7, FALSE);
    pump();
    presskey(mainwnd, Qt::Key_Down);
    EXPECT_EQ(blocksize, 7);
}

TEST_F(ShellTest, BlockSizeEditSettlesOnLeavingIt) {
    SetDlgItemInt(toolbar, CMD_BLOCKSIZEEDIT, 3, FALSE); // 0 to 6 change nothing while typed
    EXPECT_EQ(blocksize, 14);
    // Leaving the field settles the 3 at the lowest size, 7. Until then a small number may be the
    // first digit of a larger one, as in 35.
    SendMessageA(mainwnd, WM_COMMAND, MAKEWPARAM(CMD_BLOCKSIZEEDIT, EN_KILLFOCUS), 0);
    EXPECT_EQ(blocksize, 7);
    SetDlgItemInt(toolbar, CMD_BLOCKSIZEEDIT, 500, FALSE); // above the up-down's range
    // Too large a number is limited at once, without a focus change, since more digits could only
    // make it larger.
    EXPECT_EQ(blocksize, 99);
}

TEST_F(ShellTest, EscapeAsksAndCancelKeepsTheProgram) {
    messageBoxSinkScript({IDCANCEL});
    presskey(mainwnd, Qt::Key_Escape);
    const std::vector<MessageBoxRecord>& boxes = messageBoxSinkRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Close Vorlith?");
    EXPECT_EQ(boxes[0].caption, "Exit Program");
    // The mask drops icon and default button flags, so only the set of buttons is compared.
    EXPECT_EQ(boxes[0].type & MB_TYPEMASK, MB_OKCANCEL);
    EXPECT_TRUE(IsWindow(mainwnd));
    // The menu item asks the same question.
    messageBoxSinkScript({IDCANCEL});
    ASSERT_TRUE(menuPick(mainwnd, CMD_EXIT));
    pump();
    // Setting a new script keeps the earlier record, so the count goes from one to two.
    EXPECT_EQ(messageBoxSinkRecords().size(), 2u);
    EXPECT_TRUE(IsWindow(mainwnd));
}

TEST_F(ShellTest, MenusFollowTheirTables) {
    EXPECT_EQ(GetMenu(mainwnd), menu);
    EXPECT_TRUE(GetMenuState(menu, CMD_EDITTHIS, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(menuPick(mainwnd, CMD_EDITTHIS)); // greyed until there is a puzzle
    char text[64];
    GetMenuStringA(editingmenu, CMD_EXIT, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "E&xit\tCtrl+Esc");
    // GetMenuState answers -1 for an item the menu does not have.
    EXPECT_EQ(GetMenuState(editingmenu, CMD_UNDO, MF_BYCOMMAND), (UINT)-1); // the editor has no Undo item
    // Undo and redo states reach a menu that is not the bar.
    setundostate(CMD_UNDO, 1);
    EXPECT_FALSE(GetMenuState(playingmenu, CMD_UNDO, MF_BYCOMMAND) & MF_GRAYED);
    setundostate(CMD_UNDO, 0);
    EXPECT_TRUE(GetMenuState(playingmenu, CMD_UNDO, MF_BYCOMMAND) & MF_GRAYED);
    // One call to setundostate changes the toolbar button as well as the menu item, so both are
    // checked after it.
    EXPECT_EQ(SendMessageA(toolbar, TB_GETSTATE, CMD_UNDO, 0) & TBSTATE_ENABLED, 0);
    DialogScript script([](HWND, int) {});
    ASSERT_TRUE(menuPick(mainwnd, CMD_PREFERENCES));
    pump();
    EXPECT_EQ(script.opened, std::vector<int>({600}));
}

// What each command opens, by mode: a dialog, a file dialog (by title) or nothing.
TEST_F(ShellTest, CommandsActOnlyInTheirModes) {
    // A dialog of 0 means that no dialog opens, and a null title that no file dialog is asked for.
    // CMD_OPEN shows why the mode matters: it opens dialog 1000 while editing and the Load Game
    // file dialog in the other two modes.
    struct Case {
        int command, mode, dialog;
        const char* filetitle;
    } cases[] = {
        {CMD_LIBRARY, MODENONE, 1000, nullptr},        {CMD_LOADPUZZLE, MODESOLVING, 1000, nullptr},
        {CMD_OPEN, MODEEDITING, 1000, nullptr},        {CMD_OPEN, MODENONE, 0, "Load Game"},
        {CMD_OPEN, MODESOLVING, 0, "Load Game"},       {CMD_LOADGAME, MODEEDITING, 0, "Load Game"},
        {CMD_SAVEGAME, MODENONE, 0, nullptr},          {CMD_SAVEGAME, MODESOLVING, 0, "Save Game"},
        {CMD_SAVEGAME, MODEEDITING, 0, "Save Puzzle"}, {CMD_INFO, MODENONE, 0, nullptr},
        {CMD_INFO, MODESOLVING, 1300, nullptr},        {CMD_INFO, MODEEDITING, 1400, nullptr},
        {CMD_SAVEPUZZLE, MODEEDITING, 1400, nullptr},  {CMD_FROMIMAGE, MODENONE, 500, nullptr},
        {CMD_PREFERENCES, MODEEDITING, 600, nullptr},  {CMD_VERSION, MODESOLVING, 2600, nullptr},
    };
    for (const Case& c : cases) {
        playing = c.mode;
        // The file dialog script and the dialog script are renewed for each case, so requests and
        // ids from one command are not counted for the next.
        fileDialogScript({});
        DialogScript script([](HWND, int) {});
        SendMessageA(mainwnd, WM_COMMAND, (WPARAM)c.command, 0);
        pump();
        std::vector<int> expected;
        if (c.dialog)
            expected.push_back(c.dialog);
        // The whole list is compared, so a second dialog or an unwanted one fails as well as a
        // missing one.
        EXPECT_EQ(script.opened, expected) << c.command << " in mode " << c.mode;
        const std::vector<FileDialogRequest>& requests = fileDialogRequests();
        if (c.filetitle) {
            ASSERT_EQ(requests.size(), 1u) << c.command << " in mode " << c.mode;
            EXPECT_EQ(requests[0].title, c.filetitle);
        } else {
            EXPECT_TRUE(requests.empty()) << c.command << " in mode " << c.mode;
        }
        fileDialogScriptOff();
    }
    playing = MODENONE;
}

TEST_F(ShellTest, SavePuzzleAsksForTheInformationOnlyWithoutNameOrFile) {
    playing = MODEEDITING;
    struct Case {
        const char *name, *file;
        bool asks;
    } cases[] = {{"", "", true}, {"Named", "", false}, {"", "file.vth", false}};
    for (const Case& c : cases) {
        setheadertext(nononame, c.name);
        setheadertext(nonofile, c.file);
        fileDialogScript({});
        // The information dialog is accepted, so saving goes on to the file dialog, which each
        // case must reach exactly once.
        DialogScript script([](HWND dialog, int) { SendMessageA(dialog, WM_COMMAND, IDOK, 0); });
        SendMessageA(mainwnd, WM_COMMAND, CMD_SAVEPUZZLE, 0);
        pump();
        EXPECT_EQ(script.opened.size(), c.asks ? 1u : 0u) << c.name << "/" << c.file;
        ASSERT_EQ(fileDialogRequests().size(), 1u);
        // A file name wins over the puzzle's name: with file.vth set that is proposed, and with
        // only the name set, Named is proposed.
        EXPECT_EQ(fileDialogRequests()[0].proposedName, c.file[0] ? c.file : c.name);
        fileDialogScriptOff();
    }
    playing = MODENONE;
}

TEST_F(ShellTest, MissingPicturesAreEachReportedOnce) {
    std::filesystem::remove_all(folder + "/Resources");
    // Exactly nine boxes are counted below, so earlier records must go first.
    messageBoxSinkClear();
    initpics();
    // The order is part of the check: box k must name file k, so a change in the order in which
    // initpics loads its pictures has to be made here too.
    const char* files[9] = {"Resources/selcol.gif",    "Resources/selrow.gif",    "Resources/selall.gif",
                            "Resources/selcol2.gif",   "Resources/selrow2.gif",   "Resources/Vorlith.jpg",
                            "Resources/Startgame.jpg", "Resources/Howtoplay.jpg", "Resources/Website.jpg"};
    const std::vector<MessageBoxRecord>& boxes = messageBoxSinkRecords();
    ASSERT_EQ(boxes.size(), 9u);
    for (int k = 0; k < 9; k++) {
        EXPECT_EQ(boxes[(size_t)k].text, std::string("File '") + files[k] + "' not found");
        EXPECT_EQ(boxes[(size_t)k].caption, "Error");
    }
    // A failed load leaves null and does not keep the picture loaded before.
    EXPECT_EQ(logo, nullptr);
    // Put the shipped pictures back for the tests that follow.
    std::filesystem::copy(std::string(VORLITH_RUN_TREE) + "/Resources", folder + "/Resources",
                          std::filesystem::copy_options::recursive);
    // Startup runs once per process and SetUp does not load pictures, so without this call the
    // null pictures would remain in later tests.
    initpics();
    EXPECT_NE(logo, nullptr);
}

TEST_F(ShellTest, StatusTextNamesTheHighlightedLine) {
    // The column comes first in the call but second in the text. Both count from 0 and are shown
    // from 1, so (4, 2) reads 3 , 5, and -1 stands for no line.
    EXPECT_EQ(statuscoords(-1, -1), "");
    EXPECT_EQ(statuscoords(4, -1), "x , 5");
    EXPECT_EQ(statuscoords(-1, 2), "3 , x");
    EXPECT_EQ(statuscoords(4, 2), "3 , 5");
}

TEST_F(ShellTest, GridSizeEditsSettleAtTwoToNinetyNine) {
    playing = MODEEDITING;
    // The sizes are set before the window is created because its edit fields take their first
    // values from them.
    xblocks = 10;
    yblocks = 8;
    gridsizewnd = CreateWindowExA(0, "Grid Size Window", "", WS_CHILD | WS_VISIBLE, 265, 0, 160, 26, toolbar,
                                  nullptr, hinst, nullptr);
    ASSERT_TRUE(IsWindow(gridsizewnd));
    EXPECT_EQ(xblocks, 10); // making the window changes no size
    EXPECT_EQ(yblocks, 8);
    auto edit = [](int id) {
        BOOL ok = FALSE;
        return (int)GetDlgItemInt(gridsizewnd, id, &ok, FALSE);
    };
    EXPECT_EQ(edit(ID_GRIDWIDTH), 10);
    EXPECT_EQ(edit(ID_GRIDHEIGHT), 8);
    // The cases build on each other, since the size is not reset between them. The height typed as
    // 1 stays 8 until the focus leaves and then becomes 2, while a width of 150 becomes 99 at
    // once.
    struct Case {
        int id;
        const char* typed;
        bool killfocus;
        int w, h;
    } cases[] = {
        {ID_GRIDWIDTH, "12", false, 12, 8},
        {ID_GRIDHEIGHT, "1", false, 12, 8}, // 1 waits for the focus to leave
        {ID_GRIDHEIGHT, "1", true, 12, 2},
        {ID_GRIDWIDTH, "0", true, 2, 2},
        {ID_GRIDWIDTH, "150", false, 99, 2},
        {ID_GRIDHEIGHT, "99", false, 99, 99},
    };
    for (const Case& c : cases) {
        SetDlgItemTextA(gridsizewnd, c.id, c.typed);
        if (c.killfocus)
            SendMessageA(gridsizewnd, WM_COMMAND, MAKEWPARAM(c.id, EN_KILLFOCUS), 0);
        pump();
        EXPECT_EQ(xblocks, c.w) << c.typed;
        EXPECT_EQ(yblocks, c.h) << c.typed;
        // The field itself must show the corrected number too, not just the stored size: after 0
        // it reads at least 2 and after 150 at most 99.
        EXPECT_GE(edit(ID_GRIDWIDTH), 2);
        EXPECT_LE(edit(ID_GRIDWIDTH), 99);
    }
    // Each size change can be undone.
    EXPECT_TRUE(canundo());
    // The last change took the height from 2 to 99, so one undo restores 2 and leaves the width at
    // 99.
    undo();
    EXPECT_EQ(xblocks, 99);
    EXPECT_EQ(yblocks, 2);
    DestroyWindow(gridsizewnd);
    // The handle is a global that outlives the test, so it must not keep naming a destroyed
    // window.
    gridsizewnd = nullptr;
    playing = MODENONE;
}

// Every command in every mode, with every dialog and question cancelled: none may crash or close
// the program, and the mode stays one of the three.
TEST_F(ShellTest, EveryCommandInEveryModeIsSafe) {
    const int commands[] = {51,  52,  53,  64,  65,  202, 206, 207, 208, 209, 211, 220, 221, 222,
                            224, 230, 231, 232, 233, 234, 235, 236, 237, 242, 243, 244, 245, 999};
    shellOpenHookSet(recordshell);
    for (int mode : {MODENONE, MODESOLVING, MODEEDITING}) {
        for (int command : commands) {
            // Set again for each command, because the one before may have changed the mode.
            playing = mode;
            messageBoxSinkScript({IDCANCEL, IDCANCEL, IDCANCEL});
            fileDialogScript({});
            DialogScript script([](HWND dialog, int) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
            SendMessageA(mainwnd, WM_COMMAND, (WPARAM)command, 0);
            pump();
            // Stops the test at the first loss of the main window, since the remaining commands
            // are sent to it.
            ASSERT_TRUE(IsWindow(mainwnd)) << command << " in mode " << mode;
            EXPECT_TRUE(playing == MODENONE || playing == MODESOLVING || playing == MODEEDITING);
            EXPECT_GE(xblocks, 1);
            EXPECT_LE(xblocks, 99);
            EXPECT_GE(blocksize, 7);
            EXPECT_LE(blocksize, 99);
            fileDialogScriptOff();
        }
    }
    shellOpenHookSet(nullptr);
    playing = MODENONE;
}

// The accelerator table reaches the main window whichever window has the key, as in the loop.
TEST_F(ShellTest, AcceleratorsOpenTheirDialogs) {
    struct Case {
        int key, modifiers, mode, dialog;
    } cases[] = {
        {Qt::Key_F10, 0, MODENONE, 600},
        {Qt::Key_F2, 0, MODENONE, 1000},
        {Qt::Key_L, Qt::ControlModifier, MODESOLVING, 1000},
        {Qt::Key_O, Qt::ControlModifier, MODEEDITING, 1000}, // Ctrl+O in the editor: the library
        {Qt::Key_I, Qt::ControlModifier, MODESOLVING, 1300},
        {Qt::Key_I, Qt::ControlModifier, MODEEDITING, 1400},
        {Qt::Key_I, Qt::ControlModifier, MODENONE, 0}, // no puzzle: nothing
        {Qt::Key_S, Qt::ControlModifier, MODENONE, 0},
    };
    // The block size field is the second target. A shortcut typed there must act just as it does
    // in the main window, which works because pump tries the accelerators before the field gets
    // the key.
    HWND edit = GetDlgItem(toolbar, CMD_BLOCKSIZEEDIT);
    for (const Case& c : cases) {
        for (HWND target : {mainwnd, edit}) {
            playing = c.mode;
            fileDialogScript({});
            DialogScript script([](HWND dialog, int) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
            presskey(target, c.key, c.modifiers);
            std::vector<int> expected;
            if (c.dialog)
                expected.push_back(c.dialog);
            EXPECT_EQ(script.opened, expected) << c.key << " in mode " << c.mode;
            // No case may ask for a file: Ctrl+O while editing goes to dialog 1000 instead, and
            // Ctrl+S without a puzzle does nothing.
            EXPECT_TRUE(fileDialogRequests().empty()) << c.key;
            fileDialogScriptOff();
        }
    }
    playing = MODENONE;
}
