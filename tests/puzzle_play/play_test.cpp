// The play and edit screen driven in-process: mouse rules of the cells and strips, crossing clues,
// undo states, the play clock, the congratulation dialog and best time, reveal, the editor entries,
// the picture dialog and the fixer's progress dialog.
#include "puzzle/ambiguities.h"
#include "puzzle/clues.h"
#include "puzzle/game.h"
#include "puzzle/gameshared.h"
#include "puzzle/imagegame.h"
#include "resources/vorlith_resources.h"

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One folder per process: ctest runs the cases side by side, each in a process of its own.
std::string tempfolder() {
    // The folder is created on every call, which does no harm when it exists, so callers need no
    // set-up step of their own.
    std::string folder =
        std::filesystem::temp_directory_path().string() + "/vorlith_play_test_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    return folder;
}

// The window layer's application object does not survive the process's exit handlers on the
// offscreen platform; once every test has run, the process ends with the result and no handlers.
class EndWithoutExitHandlers : public ::testing::Environment {
  public:
    // The test framework calls this once after the last test. Since _exit skips the framework's
    // closing report and the flushing of output streams, the summary is printed here and both
    // streams are flushed by hand. The exit code carries the result to ctest.
    void TearDown() override {
        bool passed = ::testing::UnitTest::GetInstance()->Passed();
        // Passing an error code keeps remove_all from throwing when the folder is missing or in
        // use, which would end the process before the result is reported.
        std::error_code ignored;
        std::filesystem::remove_all(tempfolder(), ignored);
        printf("[  %s  ] %d tests, %d failed\n", passed ? "PASSED" : "FAILED",
               ::testing::UnitTest::GetInstance()->test_to_run_count(),
               ::testing::UnitTest::GetInstance()->failed_test_count());
        fflush(stdout);
        fflush(stderr);
        _exit(passed ? 0 : 1);
    }
};
// The pointer's initialiser runs before main, which is how the environment gets registered without
// a main function here. The framework takes ownership of the object, so nothing deletes it.
[[maybe_unused]] ::testing::Environment* const endenvironment =
    ::testing::AddGlobalTestEnvironment(new EndWithoutExitHandlers);

// The clock in milliseconds that the game reads through fakeclock. Tests add to it to let time
// pass, so no test has to wait and the times shown are exact.
uint32_t faketime = 5000;
uint32_t fakeclock() {
    return faketime;
}

// Texts the congratulation dialog showed, and how often it opened.
std::string endtext, besttext;
// Reset by SetUp, and by hand in tests that finish several games in a row.
int endshown;
// While this is -1 the answer hook leaves the Preferences dialog alone. A test that opens it sets
// a control id first and puts -1 back afterwards.
int optionslinepos = -1; // the line-button radio button that the Preferences answer checks

// The hook plays the user for dialogs that open inside a test. It reads the congratulation texts
// before it presses button 1, since the controls are gone once the dialog has closed. Without the
// press the dialog would keep waiting and the test would hang.
void answerdialog(HWND dialog, const DialogTemplate*, int id) {
    if (id == 600 && optionslinepos >= 0) {
        CheckRadioButton(dialog, 607, 609, optionslinepos);
        dialogClick(dialog, 1);
    }
    if (id == 1601) {
        char text[512];
        GetDlgItemText(dialog, 1603, text, sizeof(text));
        endtext = text;
        GetDlgItemText(dialog, 1605, text, sizeof(text));
        besttext = text;
        endshown++;
        dialogClick(dialog, 1);
    }
}

class Play : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Qt keeps referring to argc and argv for as long as the application object lives, so they
        // are static and outlast this function.
        static int argc = 1;
        static char name[] = "play_test";
        static char* argv[] = {name, nullptr};
        winApplicationCreate(&argc, argv);
        messageBoxSinkEnable(true);
        // The false clock is in place before any window or game exists, so every start time that a
        // game takes comes from faketime.
        tickSourceSet(fakeclock);
        vorlithresources();
        hinst = winInstance();
        setfolders();
        initfonts();
        initmenus();
        initpics();
        initcolours();
        defaultsettings();
        initbrushes();
        initwndclasses();
        gamehooksinstall();
        // The start screen is not under test here: its picture buttons become plain windows.
        UnregisterClass("Intro Part Window", hinst);
        // The name is the one just unregistered, and the class has to be registered again before
        // the main window is created, so that windows asked for under this name still come up but
        // do nothing of their own.
        WNDCLASSEX plain = {};
        plain.cbSize = sizeof(plain);
        plain.lpfnWndProc = DefWindowProc;
        plain.hInstance = hinst;
        plain.lpszClassName = "Intro Part Window";
        RegisterClassEx(&plain);
        mainwnd = CreateWindowEx(0, "Main Window", "Vorlith", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900,
                                 700, nullptr, menu, hinst, nullptr);
        // The hook goes in before any test opens a dialog. Tests that swap it for one of their own
        // must put answerdialog back.
        dialogAnswerHookSet(answerdialog);
        fixerpumpthrottle(false);
    }

    // Every window goes before the application object does at exit.
    static void TearDownTestSuite() {
        DestroyWindow(timerwnd);
        timerwnd = nullptr;
        DestroyWindow(mainwnd);
        mainwnd = nullptr;
        winProcessEvents();
    }

    // Settings, texts and recorded message boxes are globals shared by the whole suite, so each
    // test gets them back in a known state. With autosize off and cells of 20 pixels, the mouse
    // positions worked out below hold. The font settings are not among those reset here.
    void SetUp() override {
        messageBoxSinkClear();
        messageBoxSinkScript({});
        autosize = 0;
        blocksize = 20;
        lineselpos = 1;
        highlight = 1;
        showtimer = 1;
        fixtwidth = 1;
        endshown = 0;
        endtext.clear();
        besttext.clear();
        clearnonoinfo();
        snprintf(nonodir, sizeof(nonodir), "%s", tempfolder().c_str());
    }

    // Starts solving a puzzle drawn as rows of '#' (filled) and '.' (white).
    static void solve(const std::vector<std::string>& rows) {
        // The width comes from the first row, so there must be at least one row and all must be
        // equally long. Size, solution, mode and clues are set before startgame, which builds the
        // screen from them.
        yblocks = (int)rows.size();
        xblocks = (int)rows[0].size();
        cleargrid(realblock);
        for (int y = 0; y < yblocks; y++)
            for (int x = 0; x < xblocks; x++)
                realblock[x][y] = rows[y][x] == '#';
        cleargrid(block);
        playing = MODESOLVING;
        initclues(realblock, &vclues, &hclues, true);
        startgame();
        winProcessEvents();
    }

    static void edit(int w, int h) {
        // The editor needs no solution and no clues, so realblock and the clue lines keep what an
        // earlier game left in them.
        xblocks = w;
        yblocks = h;
        cleargrid(block);
        playing = MODEEDITING;
        startgame();
    }

    static LPARAM at(int x, int y) { return MAKELPARAM(x, y); }
    // The middle of a cell is clear of its grid lines: with 20-pixel cells, cell 2 gives 2 * 20 +
    // 10 = 50.
    static int mid(int cell) { return cell * blocksize + blocksize / 2; }
    static void cellpress(UINT message, int col, int row, WPARAM keys) {
        SendMessage(gamewnd, message, keys, at(mid(col), mid(row)));
    }
    // As in real mouse messages, the pressed button is part of the key flags on the way down and
    // gone from them on release. Further keys can be passed to act as a second button being held.
    static void click(UINT down, int col, int row, WPARAM keys = 0) {
        cellpress(down, col, row, keys | (down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON));
        cellpress(down == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP, col, row, 0);
    }
    // Menu items are looked up by command and not by position.
    static bool greyed(HMENU m, int id) { return (GetMenuState(m, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
    static int toolstate(int id) { return (int)SendMessage(toolbar, TB_GETSTATE, id, 0); }
    static std::string itemtext(HWND dialog, int id) {
        char text[256] = "";
        GetDlgItemText(dialog, id, text, sizeof(text));
        return text;
    }
};

TEST_F(Play, CellPressesFollowTheButtonRules) {
    // The keys hold all buttons down at the moment of the press, the pressed one included. When
    // the other button is among them, the press clears the cell whatever it held.
    struct Case {
        const char* what;
        int start;
        UINT message;
        WPARAM keys;
        int mode;
        int cell;
    };
    const Case cases[] = {
        {"left fills an undecided cell", 0, WM_LBUTTONDOWN, MK_LBUTTON, MODESOLVING, 1},
        {"left clears a filled cell", 1, WM_LBUTTONDOWN, MK_LBUTTON, MODESOLVING, 0},
        {"left fills a marked cell", 2, WM_LBUTTONDOWN, MK_LBUTTON, MODESOLVING, 1},
        {"left with the right held clears", 2, WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MODESOLVING, 0},
        {"right marks an undecided cell", 0, WM_RBUTTONDOWN, MK_RBUTTON, MODESOLVING, 2},
        {"right clears a marked cell", 2, WM_RBUTTONDOWN, MK_RBUTTON, MODESOLVING, 0},
        {"right marks a filled cell", 1, WM_RBUTTONDOWN, MK_RBUTTON, MODESOLVING, 2},
        {"right with the left held clears", 1, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MODESOLVING, 0},
        {"the editor's right press stores white", 1, WM_RBUTTONDOWN, MK_RBUTTON, MODEEDITING, 0},
        {"the editor's left press fills", 0, WM_LBUTTONDOWN, MK_LBUTTON, MODEEDITING, 1},
    };
    for (const Case& c : cases) {
        if (c.mode == MODESOLVING)
            solve({"#.#..", ".....", "#####", ".....", "....."});
        else
            edit(5, 5);
        // The start value is written directly into the grid of a new game, so the outcome depends
        // on this one press and not on the case before it.
        block[1][1] = c.start;
        cellpress(c.message, 1, 1, c.keys);
        EXPECT_EQ(block[1][1], c.cell) << c.what;
        // In a solving game the value given to the cell is kept in drawstate, which a drag then
        // goes on painting with.
        if (c.mode == MODESOLVING) {
            EXPECT_EQ(drawstate, c.cell) << c.what;
        }
    }
}

// Qt mouse events on a window's widget, then the messages they became handled.
void pumpmessages() {
    // Handling a message can raise new Qt events and the other way round, so both queues are
    // emptied three times in turn.
    for (int round = 0; round < 3; round++) {
        winProcessEvents();
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}
// This takes the whole way from a Qt event through the window layer to the window procedure, which
// SendMessage would skip. The held buttons include the pressed one on a press and leave it out on
// a release.
void qtmouse(HWND window, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* widget = windowWidget(window);
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_NE(widget, nullptr);
    QPointF at(x, y);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    pumpmessages();
}

TEST_F(Play, RealMouseInputReachesTheCells) {
    solve({"#.#..", ".....", "#####", ".....", "....."});
    auto press = [&](int col, int row, Qt::MouseButton b) {
        qtmouse(gamewnd, QEvent::MouseButtonPress, mid(col), mid(row), b, b);
    };
    auto release = [&](int col, int row, Qt::MouseButton b) {
        qtmouse(gamewnd, QEvent::MouseButtonRelease, mid(col), mid(row), b, Qt::NoButton);
    };
    press(0, 0, Qt::LeftButton);
    // A move has no button of its own, so the left button is passed as held, and that is what
    // makes it a drag.
    qtmouse(gamewnd, QEvent::MouseMove, mid(1), mid(0), Qt::NoButton, Qt::LeftButton);
    qtmouse(gamewnd, QEvent::MouseMove, mid(2), mid(0), Qt::NoButton, Qt::LeftButton);
    release(2, 0, Qt::LeftButton);
    EXPECT_EQ(block[0][0], 1);
    EXPECT_EQ(block[1][0], 1);
    EXPECT_EQ(block[2][0], 1);
    EXPECT_EQ(hlcol, 2);
    EXPECT_EQ(hlrow, 0);
    // A quick second click is a second press: the cell is marked and then cleared again.
    press(4, 4, Qt::RightButton);
    release(4, 4, Qt::RightButton);
    // Qt sends a double-click event in place of the second press. If the window layer did not pass
    // it on as a press, the cell would stay marked.
    qtmouse(gamewnd, QEvent::MouseButtonDblClick, mid(4), mid(4), Qt::RightButton, Qt::RightButton);
    release(4, 4, Qt::RightButton);
    EXPECT_EQ(block[4][4], 0);
    // Each press is one step, and the whole drag is one.
    undo();
    EXPECT_EQ(block[4][4], 2);
    undo();
    EXPECT_EQ(block[4][4], 0);
    EXPECT_EQ(block[1][0], 1);
    undo();
    EXPECT_EQ(block[0][0], 0);
    EXPECT_EQ(block[2][0], 0);
}

TEST_F(Play, CellsPaintFilledMarkedAndGridLines) {
    // With 7-pixel cells the grid lines lie at multiples of 7, so each pixel checked below can be
    // worked out: cell 1 starts at 7 and cell 2 at 14.
    blocksize = 7;
    solve(std::vector<std::string>(6, std::string(6, '#')));
    block[0][0] = 1;
    block[1][1] = 2;
    InvalidateRect(gamewnd, nullptr, TRUE);
    winProcessEvents();
    QImage cells = windowWidget(gamewnd)->grab().toImage();
    // The limits of 60 and 200 on a scale of 0 to 255 separate dark from light without asking for
    // exact colours.
    auto grey = [&](int x, int y) { return qGray(cells.pixel(x, y)); };
    // A filled cell is dark inside its lines.
    EXPECT_LT(grey(3, 3), 60);
    // A marked 7-pixel cell: white with a 3 x 3 dot at its middle (cell origin 7: pixels 9..11).
    for (int d = 9; d <= 11; d++)
        EXPECT_LT(grey(d, 10), 60) << d;
    EXPECT_GT(grey(8, 10), 200);
    EXPECT_GT(grey(12, 10), 200);
    EXPECT_GT(grey(10, 8), 200);
    // An undecided cell is white; the lines between cells are black, every fifth one doubled.
    EXPECT_GT(grey(17, 17), 200);
    // Pixel 14 is the line in front of cell 2. Pixel 13 beside it must be light, so this line is
    // one pixel thick, while the line at 5 * 7 = 35 takes pixel 34 as well.
    EXPECT_LT(grey(14, 17), 60);
    EXPECT_GT(grey(13, 17), 200);
    EXPECT_LT(grey(35, 17), 60);
    EXPECT_LT(grey(34, 17), 60) << "the fifth line is doubled";
    // The outer edge is two pixels thick.
    EXPECT_LT(grey(17, 0), 60);
    EXPECT_LT(grey(17, 1), 60);
    EXPECT_LT(grey(0, 17), 60);
    EXPECT_LT(grey(1, 17), 60);
    blocksize = 20;
}

TEST_F(Play, DragPaintsWithThePressValueOnlyWhileAButtonIsHeld) {
    solve({"#.#..", ".....", "#####", ".....", "....."});
    // A mark in the path of the drag, which has to be replaced by the fill.
    block[2][0] = 2;
    cellpress(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
    cellpress(WM_MOUSEMOVE, 1, 0, MK_LBUTTON);
    cellpress(WM_MOUSEMOVE, 2, 0, MK_LBUTTON);
    cellpress(WM_LBUTTONUP, 2, 0, 0);
    // The release has ended the drag, so this move carries no button and (3, 0) must stay
    // undecided.
    cellpress(WM_MOUSEMOVE, 3, 0, 0);
    EXPECT_EQ(block[0][0], 1);
    EXPECT_EQ(block[1][0], 1);
    EXPECT_EQ(block[2][0], 1) << "a drag overwrites marks with its value";
    EXPECT_EQ(block[3][0], 0) << "moving without a button changes nothing";

    // A press on a filled cell makes the drag clear.
    cellpress(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
    // The press found (0, 0) filled and cleared it, so the move must clear (1, 0) too, though a
    // press of its own might have given another value.
    cellpress(WM_MOUSEMOVE, 1, 0, MK_LBUTTON);
    cellpress(WM_LBUTTONUP, 1, 0, 0);
    EXPECT_EQ(block[0][0], 0);
    EXPECT_EQ(block[1][0], 0);
}

TEST_F(Play, AFastDragSetsEveryCellAndLineItPassesInOneUndoStep) {
    solve(std::vector<std::string>(8, std::string(8, '#')));
    // One coalesced move from (0, 0) to (6, 3): the cells of the straight walk between are set too.
    cellpress(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
    // The mouse reports no position between the two ends, so the game has to fill in the walk
    // itself.
    cellpress(WM_MOUSEMOVE, 6, 3, MK_LBUTTON);
    cellpress(WM_LBUTTONUP, 6, 3, 0);
    // One cell for each column, with the row at half the column and halves rounded up: column 1
    // gives 0.5 and so row 1, column 3 gives row 2, column 5 gives row 3.
    const int walked[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}};
    // Counting the filled cells of the whole grid shows that no cell beside the walk was set as
    // well.
    int filled = 0;
    for (int x = 0; x < 8; x++)
        for (int y = 0; y < 8; y++)
            filled += block[x][y] == 1;
    EXPECT_EQ(filled, 7);
    for (const auto& c : walked)
        EXPECT_EQ(block[c[0]][c[1]], 1) << c[0] << "," << c[1];
    // Back up along a column with the right button: marks on the way, the same value as the press.
    cellpress(WM_RBUTTONDOWN, 7, 7, MK_RBUTTON);
    // From row 7 up to row 2 in one move: six cells in the direction of falling row numbers.
    cellpress(WM_MOUSEMOVE, 7, 2, MK_RBUTTON);
    cellpress(WM_RBUTTONUP, 7, 2, 0);
    for (int y = 2; y < 8; y++)
        EXPECT_EQ(block[7][y], 2) << y;
    undo();
    EXPECT_EQ(block[7][4], 0) << "the whole drag is one step";
    undo();
    EXPECT_EQ(block[3][2], 0);

    // The row strip: from row 1 to row 5 in one move fills rows 1 to 5.
    int bs = blocksize;
    // The strip takes its row from the y position alone: 1 * 20 + 3 = 23 lies in row 1. Both drags
    // have been undone by now, so rows outside 1 to 5 must still be undecided.
    SendMessage(vlinewnd, WM_LBUTTONDOWN, MK_LBUTTON, at(5, 1 * bs + 3));
    SendMessage(vlinewnd, WM_MOUSEMOVE, MK_LBUTTON, at(5, 5 * bs + 3));
    SendMessage(vlinewnd, WM_LBUTTONUP, 0, at(5, 5 * bs + 3));
    for (int y = 0; y < 8; y++)
        EXPECT_EQ(block[3][y], (y >= 1 && y <= 5) ? 1 : 0) << "row " << y;
    undo();
    EXPECT_EQ(block[3][3], 0);
}

TEST_F(Play, NoCellOutsideThePuzzleOrThePicturedPartIsEverSet) {
    solve({"#.#..", ".....", "#####", ".....", "....."});
    int bs = blocksize;
    // The last pixel column and row of the visible part belong to the frame line.
    SendMessage(gamewnd, WM_LBUTTONDOWN, MK_LBUTTON, at(gwxsize - 1, 5));
    // The same for the bottom edge, followed by the first point past the last cell in both
    // directions.
    SendMessage(gamewnd, WM_LBUTTONDOWN, MK_LBUTTON, at(5, gwysize - 1));
    SendMessage(gamewnd, WM_LBUTTONDOWN, MK_LBUTTON, at(bs * xblocks, bs * yblocks));
    for (int x = 0; x < GRIDCELLS; x++)
        for (int y = 0; y < GRIDCELLS; y++)
            ASSERT_EQ(block[x][y], 0) << x << "," << y;

    // Scrolled as far as the bars go, no press reaches a cell beyond the puzzle.
    MoveWindow(gridwnd, -30, -30, 3 * bs + 56 + 10, 3 * bs + 56 + 10, TRUE);
    // The message stands for the end of resizing by mouse, upon which the grid window lays itself
    // out anew; at this small size the puzzle needs its scroll bars.
    SendMessage(gridwnd, WM_EXITSIZEMOVE, 0, 0);
    // Ten steps are more than a 5 x 5 puzzle can scroll, so the bars end at their limit.
    for (int i = 0; i < 10; i++) {
        SendMessage(gridwnd, WM_HSCROLL, SB_LINEDOWN, (LPARAM)ghscroll);
        SendMessage(gridwnd, WM_VSCROLL, SB_LINEDOWN, (LPARAM)gvscroll);
    }
    // Scroll positions count cells, and mouse positions in gamewnd count from the puzzle's first
    // cell, so the visible part starts at hpos * bs. The check that hpos is above 0 makes sure
    // something was scrolled at all.
    int hpos = GetScrollPos(ghscroll, SB_CTL), vpos = GetScrollPos(gvscroll, SB_CTL);
    EXPECT_GT(hpos, 0);
    // Steps of 3 pixels try every visible cell several times, its edges and the closing frame line
    // included.
    for (int x = hpos * bs; x < hpos * bs + gwxsize; x += 3)
        for (int y = vpos * bs; y < vpos * bs + gwysize; y += 3) {
            SendMessage(gamewnd, WM_LBUTTONDOWN, MK_LBUTTON, at(x, y));
            SendMessage(gamewnd, WM_LBUTTONUP, 0, at(x, y));
            SendMessage(gamewnd, WM_MOUSEMOVE, 0, at(x, y));
            ASSERT_LT(hlcol, xblocks) << "the highlight stays on the puzzle's lines";
            ASSERT_LT(hlrow, yblocks);
        }
    // The whole array is searched, not just the neighbourhood of the puzzle, since a wrong index
    // could land anywhere in it.
    for (int x = 0; x < GRIDCELLS; x++)
        for (int y = 0; y < GRIDCELLS; y++)
            if (x >= xblocks || y >= yblocks) {
                ASSERT_EQ(block[x][y], 0) << x << "," << y;
            }
}

TEST_F(Play, StripsFillMarkAndClearWholeLines) {
    solve({"#.#..", ".....", "#####", ".....", "....."});
    int bs = blocksize;
    // This mark has to survive the plain left press on its row and go with the press that clears.
    block[1][2] = 2;
    // Row strip: left fills the undecided cells of row 2, keeping the mark.
    SendMessage(vlinewnd, WM_LBUTTONDOWN, MK_LBUTTON, at(5, 2 * bs + 3));
    SendMessage(vlinewnd, WM_LBUTTONUP, 0, at(5, 2 * bs + 3));
    EXPECT_EQ(block[0][2], 1);
    EXPECT_EQ(block[1][2], 2);
    EXPECT_EQ(block[4][2], 1);
    // Left with the right held clears the row, marks included.
    SendMessage(vlinewnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, at(5, 2 * bs + 3));
    // All five cells are undecided again, so clearing overwrites both fills and marks.
    for (int x = 0; x < 5; x++)
        EXPECT_EQ(block[x][2], 0);
    // Column strip: right marks column 3, and a drag carries on into column 4.
    SendMessage(hlinewnd, WM_RBUTTONDOWN, MK_RBUTTON, at(3 * bs + 2, 5));
    // The button is still down from the press on column 3, so column 4 gets the same value.
    SendMessage(hlinewnd, WM_MOUSEMOVE, MK_RBUTTON, at(4 * bs + 2, 5));
    SendMessage(hlinewnd, WM_RBUTTONUP, 0, at(4 * bs + 2, 5));
    for (int y = 0; y < 5; y++) {
        EXPECT_EQ(block[3][y], 2);
        EXPECT_EQ(block[4][y], 2);
        // Column 2 lies next to the marked ones and must be untouched.
        EXPECT_EQ(block[2][y], 0);
    }
    // A press past the last column does nothing.
    SendMessage(hlinewnd, WM_LBUTTONDOWN, MK_LBUTTON, at(5 * bs + 1, 5));
    // The strip was pressed at 5 * bs + 1, one pixel past the line that ends the last column, and
    // a fill would have shown in row 0.
    EXPECT_EQ(block[0][0], 0);
}

TEST_F(Play, SelectAllAndStripsFollowTheSelectorSetting) {
    lineselpos = 3;
    solve({"##", "##"});
    EXPECT_EQ(selgridwnd, nullptr) << "no select-all button while solving with the strips off";
    // The same setting, but now in the editor, where filling the whole grid stays possible.
    edit(4, 4);
    EXPECT_NE(selgridwnd, nullptr) << "the editor always has it";
    SendMessage(selgridwnd, WM_LBUTTONDOWN, MK_LBUTTON, at(3, 3));
    for (int x = 0; x < 4; x++)
        for (int y = 0; y < 4; y++)
            EXPECT_EQ(block[x][y], 1);
    lineselpos = 1;
}

TEST_F(Play, SelectAllSolvesAFullPuzzleAndTheDialogShowsTheTime) {
    solve({"###", "###"});
    // The game took its start time inside solve, so moving the clock afterwards makes the play
    // last 3600 + 120 + 5 seconds.
    faketime += 3725000;
    // Every cell of this puzzle is filled, so a single press on select-all completes it.
    SendMessage(selgridwnd, WM_LBUTTONDOWN, MK_LBUTTON, at(3, 3));
    EXPECT_EQ(endshown, 1);
    EXPECT_EQ(endtext, "Completed in a time of 01:02:05.");
    EXPECT_EQ(besttext, "") << "no new-best line without a puzzle file";
    EXPECT_EQ(playing, MODENONE);
    // The end of the game takes down the clock window and brings back the main menu.
    EXPECT_EQ(timerwnd, nullptr);
    EXPECT_EQ(GetMenu(mainwnd), menu);
    EXPECT_EQ(toolstate(220), TBSTATE_INDETERMINATE);
    EXPECT_EQ(toolstate(221), TBSTATE_INDETERMINATE);
    // The solved grid ignores the mouse.
    click(WM_LBUTTONDOWN, 0, 0);
    // The mode is none by now; a press that still worked would have cleared this filled cell.
    EXPECT_EQ(block[0][0], 1);
}

TEST_F(Play, ABestTimeReachesThePuzzleFileOnlyWhenFaster) {
    struct Case {
        uint32_t stored, taken;
        bool newbest;
    };
    // A stored time of 0 means that the puzzle has not been completed yet, so any time is a new
    // best. An equal time is not.
    const Case cases[] = {{0, 4000, true}, {9000, 4000, true}, {4000, 4000, false}, {3000, 4000, false}};
    for (const Case& c : cases) {
        std::string path = tempfolder() + "/best.vth";
        snprintf(nononame, sizeof(nononame), "Bars");
        snprintf(nonofile, sizeof(nonofile), "best.vth");
        // The file is written with the time held in nonocompleted, so this is what makes the
        // case's stored time the one on disk.
        nonocompleted = c.stored;
        int solution[GRIDCELLS][GRIDCELLS] = {};
        solution[0][0] = solution[1][1] = 1;
        xblocks = yblocks = 2;
        ASSERT_TRUE(autosavepattern(path.c_str(), 2, 2, solution));
        // The puzzle's name and file name are copied before solve and put back after it, so that
        // the game ends as one loaded from best.vth whatever starting it does to these globals.
        char keepname[NONOTEXT], keepfile[NONOTEXT];
        memcpy(keepname, nononame, sizeof(keepname));
        memcpy(keepfile, nonofile, sizeof(keepfile));
        solve({"#.", ".#"});
        memcpy(nononame, keepname, sizeof(keepname));
        memcpy(nonofile, keepfile, sizeof(keepfile));
        // The time to beat is set again, once the game has started and before the solving click
        // compares with it.
        nonocompleted = c.stored;
        endshown = 0;
        // The clock moves after the start, so the play lasts exactly c.taken milliseconds.
        faketime += c.taken;
        // Any grid that fits the clues wins: the other diagonal does not; this one does.
        click(WM_LBUTTONDOWN, 0, 0);
        click(WM_RBUTTONDOWN, 1, 0);
        click(WM_RBUTTONDOWN, 0, 1);
        // One cell is undecided still, so the dialog must not have opened before the last click.
        EXPECT_EQ(endshown, 0);
        click(WM_LBUTTONDOWN, 1, 1);
        EXPECT_EQ(endshown, 1);
        EXPECT_EQ(endtext, "Bars completed in a time of 00:00:04.");
        EXPECT_EQ(besttext, c.newbest ? "That's a new best time for this puzzle!" : "");
        PUZZLEFILE read;
        ASSERT_TRUE(readpuzzle(path.c_str(), &read, true));
        // The file is read back to prove the rule on disk: a faster time replaces the stored one,
        // a slower or equal time leaves it.
        EXPECT_EQ(read.info.completed, c.newbest ? c.taken : c.stored) << c.stored;
    }
}

TEST_F(Play, UndoAndRedoStatesFollowTheRing) {
    solve({"#.#..", ".....", "#####", ".....", "....."});
    // A new game starts with an empty ring, so there is neither a step to undo nor one to redo.
    EXPECT_TRUE(greyed(playingmenu, 220));
    EXPECT_TRUE(greyed(playingmenu, 221));
    click(WM_LBUTTONDOWN, 0, 0);
    click(WM_LBUTTONDOWN, 1, 0);
    EXPECT_FALSE(greyed(playingmenu, 220));
    EXPECT_EQ(toolstate(220), TBSTATE_ENABLED);
    EXPECT_TRUE(greyed(playingmenu, 221));
    // A press that changes nothing (filling a filled row) takes no step.
    SendMessage(vlinewnd, WM_LBUTTONDOWN, MK_LBUTTON, at(5, 2 * blocksize + 2));
    // The first press on the strip fills row 2 and is a step; the second finds the row full.
    // Together with the two clicks this makes three steps, which the three undos and three redos
    // below rely on.
    SendMessage(vlinewnd, WM_LBUTTONUP, 0, at(5, 2));
    SendMessage(vlinewnd, WM_LBUTTONDOWN, MK_LBUTTON, at(5, 2 * blocksize + 2));
    SendMessage(vlinewnd, WM_LBUTTONUP, 0, at(5, 2));
    undo();
    EXPECT_EQ(block[0][2], 0) << "one undo takes back the row fill";
    EXPECT_EQ(block[1][0], 1);
    EXPECT_FALSE(greyed(playingmenu, 221));
    EXPECT_EQ(toolstate(221), TBSTATE_ENABLED);
    undo();
    undo();
    EXPECT_EQ(block[0][0], 0);
    EXPECT_TRUE(greyed(playingmenu, 220));
    // The menu and the toolbar are set apart from each other, so both are checked. A greyed
    // command shows as indeterminate on the toolbar.
    EXPECT_EQ(toolstate(220), TBSTATE_INDETERMINATE);
    redo();
    redo();
    redo();
    EXPECT_EQ(block[0][2], 1);
    EXPECT_TRUE(greyed(playingmenu, 221));
    EXPECT_FALSE(greyed(playingmenu, 220));
}

TEST_F(Play, UndoInTheEditorRestoresAnotherSizeWithoutTakingSteps) {
    edit(6, 4);
    // The bottom right cell of the 6 x 4 grid, so its return also shows that the old size came
    // back.
    click(WM_LBUTTONDOWN, 5, 3);
    // The steps of a size edit in their order: snapshot, new width, texts and layout, then the
    // check that keeps the snapshot because the width differs.
    saveundopos();
    xblocks = 9;
    showgridsize();
    SendMessage(gridwnd, 50, 1, 0);
    checkundopos();
    // Undo and redo rewrite the size shown in the edit controls. If their change handlers took
    // that for typing, extra snapshots would move undoindex, so after one undo and one redo it
    // must be back at this value.
    int index = undoindex;
    undo();
    EXPECT_EQ(xblocks, 6);
    EXPECT_EQ(yblocks, 4);
    // The control has to show the restored width, not just the model.
    EXPECT_EQ(itemtext(gridsizewnd, 62), "6");
    EXPECT_EQ(block[5][3], 1);
    redo();
    EXPECT_EQ(xblocks, 9);
    EXPECT_EQ(itemtext(gridsizewnd, 62), "9");
    EXPECT_EQ(undoindex, index);
}

TEST_F(Play, CluesCrossOffByClickAndDrag) {
    fixtwidth = 1;
    solve({"#.#.#", ".....", "#####", ".....", "....."});
    int bs = blocksize;
    // Row 0 has the clues 1 1 1; boxes are bs - 1 wide with a one-pixel gap.
    ASSERT_EQ(hclues.line[0].count, 3);
    SendMessage(hclues.disp, WM_LBUTTONDOWN, MK_LBUTTON, at(2, 2));
    EXPECT_EQ(hclues.line[0].clue[0].crossed, 1);
    // The press chooses between crossing and uncrossing and keeps the choice in drawstate, 7 for
    // crossing and 6 for uncrossing. The drag applies it to the boxes it enters and does not
    // toggle each of them.
    EXPECT_EQ(drawstate, 7);
    SendMessage(hclues.disp, WM_MOUSEMOVE, MK_LBUTTON, at(bs + 2, 2));
    SendMessage(hclues.disp, WM_MOUSEMOVE, MK_LBUTTON, at(2 * bs + 2, 2));
    EXPECT_EQ(hclues.line[0].clue[1].crossed, 1);
    EXPECT_EQ(hclues.line[0].clue[2].crossed, 1);
    // The gap between two boxes crosses nothing; a second click uncrosses.
    SendMessage(hclues.disp, WM_LBUTTONDOWN, MK_LBUTTON, at(bs - 1, 2));
    // The press at bs - 1 = 19 falls on the pixel between the boxes, so both neighbours keep their
    // crossing.
    EXPECT_EQ(hclues.line[0].clue[0].crossed, 1);
    EXPECT_EQ(hclues.line[0].clue[1].crossed, 1);
    SendMessage(hclues.disp, WM_LBUTTONDOWN, MK_LBUTTON, at(2, 2));
    EXPECT_EQ(hclues.line[0].clue[0].crossed, 0);
    EXPECT_EQ(drawstate, 6);
    // Column 0's clues (1, 1) go downward from the grid.
    SendMessage(vclues.disp, WM_LBUTTONDOWN, MK_LBUTTON, at(2, bs + 2));
    // Column clues are stacked, so y picks the clue: bs + 2 lies in the second box.
    EXPECT_EQ(vclues.line[0].clue[1].crossed, 1);
    EXPECT_EQ(vclues.line[0].clue[0].crossed, 0);
}

TEST_F(Play, CluePanesFollowTheGridAndScrollByTheirOwnBars) {
    std::vector<std::string> rows;
    // Even rows are filled and odd rows white, so each column of the 25 rows has 13 runs of 1.
    // That makes the column clues 13 boxes high and 45 columns wide, too large for their panes.
    for (int r = 0; r < 25; r++)
        rows.push_back(std::string(45, r % 2 ? '.' : '#'));
    solve(rows);
    ASSERT_EQ(vclues.maxextent, 13 * blocksize);
    // Positions are compared in screen coordinates, since the windows have different parents.
    auto rect = [](HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return r;
    };
    RECT before = rect(vclues.disp);
    // One line step of the grid's bar moves the view by one cell, while the clue pane's own bar
    // counts pixels and moves 6 for each line step.
    SendMessage(gridwnd, WM_HSCROLL, SB_LINEDOWN, (LPARAM)ghscroll);
    ASSERT_EQ(GetScrollPos(ghscroll, SB_CTL), 1);
    EXPECT_EQ(rect(vclues.disp).left, before.left - blocksize) << "the column clues move with the grid";
    EXPECT_EQ(rect(gamewnd).left + 1, rect(vclues.disp).left) << "clue boxes line up with the cells' insides";
    SendMessage(vclues.pane, WM_VSCROLL, SB_LINEDOWN, (LPARAM)cvscroll);
    EXPECT_EQ(rect(vclues.disp).top, before.top - 6);
    SendMessage(vclues.pane, WM_VSCROLL, SB_PAGEDOWN, (LPARAM)cvscroll);
    int pos = GetScrollPos(cvscroll, SB_CTL);
    EXPECT_GT(pos, 6);
    // A page step adds at most 100 to the 6 already scrolled.
    EXPECT_LE(pos, 106);
    EXPECT_EQ(rect(vclues.disp).top, before.top - pos);
    // The two page steps back would go past the top; the position has to stop at 0 and the window
    // return exactly to where it started.
    SendMessage(vclues.pane, WM_VSCROLL, SB_PAGEUP, (LPARAM)cvscroll);
    SendMessage(vclues.pane, WM_VSCROLL, SB_PAGEUP, (LPARAM)cvscroll);
    EXPECT_EQ(rect(vclues.disp).top, before.top);
}

TEST_F(Play, TextSizedClueBoxesGrowWithTheirNumbers) {
    // With fixtwidth off a box is as wide as its number needs, so the box for 12 must come out
    // wider than the one for 1.
    fixtwidth = 0;
    std::string wide(12, '#');
    solve({wide + "." + "#", std::string(14, '.')});
    const CLUELINE& row = hclues.line[0];
    ASSERT_EQ(row.count, 2);
    int w12 = row.clue[0].rect.right - row.clue[0].rect.left;
    int w1 = row.clue[1].rect.right - row.clue[1].rect.left;
    EXPECT_GT(w12, w1);
    // One pixel lies between neighbouring boxes, and the line's extent counts that pixel after the
    // last box too.
    EXPECT_EQ(row.clue[1].rect.left, row.clue[0].rect.right + 1);
    EXPECT_EQ(row.extent, row.clue[1].rect.right + 1);
    fixtwidth = 1;
}

// Runs of the given lengths in one row, each after a white cell.
std::string runsrow(const std::vector<int>& runs) {
    // The white cell behind the last run stays in the row: the runs 10, 13, 13 give 11 + 14 + 14 =
    // 39 columns.
    std::string row;
    for (int n : runs)
        row += std::string(n, '#') + ".";
    return row;
}

TEST_F(Play, NeighbouringCluesStandApartInsideTheirBoxes) {
    // The cases pair square and text-sized boxes with fixed and automatic fonts. Two-digit numbers
    // in small boxes leave the least room, and there one clear pixel each side is enough.
    struct Case {
        const char* what;
        int square, autofont, points, bs;
        std::vector<int> runs;
        int margin; // pixels of background each side of a number inside its box
    } cases[] = {
        {"fixed 14 points in square boxes", 1, 0, 14, 14, {10, 13, 13}, 1},
        {"automatic size in 12-pixel cells", 1, 1, 8, 12, {32, 32}, 1},
        {"text-sized boxes", 0, 1, 8, 20, {3, 4, 3, 6, 6}, 2},
        {"text-sized boxes, two digits", 0, 0, 14, 16, {10, 13, 13}, 2},
    };
    for (const Case& c : cases) {
        fixtwidth = c.square;
        autofontsize = c.autofont;
        fontsize = c.points;
        blocksize = c.bs;
        std::string row = runsrow(c.runs);
        // A second, white row is added because a puzzle needs at least two rows; the clues looked
        // at belong to row 0.
        solve({row, std::string(row.size(), '.')});
        const CLUELINE& line = hclues.line[0];
        ASSERT_EQ(line.count, (int)c.runs.size()) << c.what;
        QImage shot = windowWidget(hclues.disp)->grab().toImage();
        // Tells whether pixel column x has a dark pixel within the height of the first row's
        // boxes. Columns outside the image count as empty, so the margin checks may run up to its
        // edge.
        auto ink = [&](int x) {
            for (int y = 0; y < c.bs - 1; y++)
                if (x >= 0 && x < shot.width() && qGray(shot.pixel(x, y)) < 128)
                    return true;
            return false;
        };
        for (int j = 0; j < line.count; j++) {
            const auto& box = line.clue[j].rect;
            // Without this check an empty box would pass both margin checks.
            bool drawn = false;
            for (int x = box.left; x < box.right; x++)
                drawn = drawn || ink(x);
            EXPECT_TRUE(drawn) << c.what << ": clue " << j << " shows no number";
            for (int x = box.left; x < box.left + c.margin; x++)
                EXPECT_FALSE(ink(x)) << c.what << ": clue " << j << " touches its box's left edge at " << x;
            // The range includes box.right itself, the gap to the next box, so a number that
            // spills out of its box is caught as well.
            for (int x = box.right - c.margin; x <= box.right; x++)
                EXPECT_FALSE(ink(x)) << c.what << ": clue " << j << " touches its box's right edge at " << x;
        }
    }
    // SetUp does not restore the two font settings, so a test that changes them has to put them
    // back for those that follow.
    fixtwidth = 1;
    autofontsize = 1;
    fontsize = 8;
    blocksize = 20;
}

// The colour on screen (the main window's backing store) at (x, y) of a window, after the pending
// repaints (queued messages, such as the mouse-leave notice a moved pointer asks for, stay queued).
QRgb onscreen(HWND window, int x, int y) {
    // One layout or repaint can call for another, so the events are processed three times before
    // the grab.
    for (int round = 0; round < 3; round++)
        winProcessEvents();
    QWidget* top = windowWidget(mainwnd)->window();
    QImage shot = QGuiApplication::primaryScreen()->grabWindow(top->winId()).toImage();
    // The grab covers the whole top-level window, so the point is first moved from the child
    // window's coordinates to those of that window.
    QPoint p = windowWidget(window)->mapTo(top, QPoint(x, y));
    return shot.pixel(p);
}

TEST_F(Play, TheHighlightedLinesGoWhenThePuzzleIsSolved) {
    solve({"##", ".#"});
    // A move without a button highlights row 0 and column 0 and changes no cell.
    SendMessage(gamewnd, WM_MOUSEMOVE, 0, at(mid(0), mid(0)));
    // These refer to the live clue boxes. The point one pixel inside the corner shows the box's
    // background and stays clear of the number.
    const auto& rowbox = hclues.line[0].clue[0].rect;
    const auto& colbox = vclues.line[0].clue[0].rect;
    QRgb lit = onscreen(hclues.disp, rowbox.left + 1, rowbox.top + 1);
    EXPECT_EQ(lit, QColor(191, 111, 111).rgb()) << "the row under the mouse is highlighted";
    // The solution is filled at (0, 0), (1, 0) and (1, 1); the mark at (0, 1) is needed because an
    // undecided cell would hold the game open. The mouse does not leave the grid, so the solve
    // itself has to remove the highlight.
    click(WM_LBUTTONDOWN, 0, 0);
    click(WM_LBUTTONDOWN, 1, 0);
    click(WM_RBUTTONDOWN, 0, 1);
    click(WM_LBUTTONDOWN, 1, 1);
    ASSERT_EQ(endshown, 1);
    ASSERT_EQ(playing, MODENONE);
    EXPECT_EQ(onscreen(hclues.disp, rowbox.left + 1, rowbox.top + 1), QColor(Qt::white).rgb());
    EXPECT_EQ(onscreen(vclues.disp, colbox.left + 1, colbox.top + 1), QColor(Qt::white).rgb());
}

TEST_F(Play, TheClockShowsWholeSecondsAndItsCloseBoxTurnsItOff) {
    solve({"##", ".#"});
    ASSERT_NE(timerwnd, nullptr);
    EXPECT_TRUE(IsWindowVisible(timerwnd));
    RECT main, clock;
    GetWindowRect(mainwnd, &main);
    GetWindowRect(timerwnd, &clock);
    EXPECT_EQ(clock.right - clock.left, 80);
    EXPECT_EQ(clock.bottom - clock.top, 51);
    // The default place applies while no position has been stored, which -1 stands for. It puts
    // the 80 pixels wide window one pixel inside the main window's right edge.
    if (timerx == -1) {
        EXPECT_EQ(clock.left, main.right - 81);
        EXPECT_EQ(clock.top, main.top + 70);
    }
    EXPECT_EQ(itemtext(timerwnd, 1501), "00:00:00");
    // The box around the time lies whole inside the client area that the 80 x 51 window leaves.
    RECT client, box;
    GetClientRect(timerwnd, &client);
    HWND frame = GetWindow(timerwnd, GW_CHILD);
    // The clock has a text control, 1501, and a box around it; the search skips the text and stops
    // at the first other child.
    while (frame && GetDlgCtrlID(frame) == 1501)
        frame = GetWindow(frame, GW_HWNDNEXT);
    ASSERT_NE(frame, nullptr);
    GetWindowRect(frame, &box);
    // The box comes in screen coordinates and is moved to client ones, because the client area is
    // what cuts it off.
    POINT corner = {box.left, box.top};
    ScreenToClient(timerwnd, &corner);
    EXPECT_GE(corner.x, 0);
    EXPECT_GE(corner.y, 0);
    EXPECT_LE(corner.x + (box.right - box.left), client.right) << "the box is cut at the right";
    EXPECT_LE(corner.y + (box.bottom - box.top), client.bottom) << "the box is cut at the bottom";
    // Parts of a second are dropped: 999 ms still shows 0, and the one millisecond added next
    // makes it 1.
    faketime += 999;
    checktimer();
    EXPECT_EQ(itemtext(timerwnd, 1501), "00:00:00");
    faketime += 1;
    // The same update, this time by way of the window's timer message and not by a direct call.
    SendMessage(timerwnd, WM_TIMER, 3000, 0);
    EXPECT_EQ(itemtext(timerwnd, 1501), "00:00:01");
    faketime += 100u * 3600000u;
    checktimer();
    EXPECT_EQ(itemtext(timerwnd, 1501), "100:00:01");
    // The tick count wraps: the elapsed time stays right.
    starttime = 0xFFFFF000u;
    // The unsigned difference survives the wrap: 0x800 - 0xFFFFF000 = 0x1800, which is 6144 ms or
    // 6 whole seconds.
    faketime = 0x00000800u;
    checktimer();
    EXPECT_EQ(itemtext(timerwnd, 1501), "00:00:06");

    // The clock is moved and then closed, so the next game must place its clock here even though
    // it stays hidden.
    SetWindowPos(timerwnd, nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessage(timerwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(showtimer, 0);
    EXPECT_FALSE(IsWindowVisible(timerwnd));
    solve({"##", ".#"});
    RECT r;
    GetWindowRect(timerwnd, &r);
    EXPECT_EQ(r.left, 123);
    EXPECT_EQ(r.top, 77);
    EXPECT_FALSE(IsWindowVisible(timerwnd)) << "SHOW TIMER stays off";
    // The close box switched the setting itself off, not just this window.
    showtimer = 1;
}

TEST_F(Play, RevealShowsTheSolutionAndEndsTheGame) {
    solve({"#.", ".#"});
    // The scripted No answers the question that reveal asks; the game must go on as if nothing had
    // been pressed.
    messageBoxSinkScript({IDNO});
    reveal();
    EXPECT_EQ(playing, MODESOLVING);
    messageBoxSinkScript({IDYES});
    reveal();
    EXPECT_EQ(playing, MODENONE);
    EXPECT_EQ(block[0][0], 1);
    EXPECT_EQ(block[1][0], 2);
    EXPECT_EQ(block[50][50], 2) << "cells outside the puzzle become marks too";
    EXPECT_EQ(timerwnd, nullptr);
    EXPECT_EQ(GetMenu(mainwnd), menu);
}

TEST_F(Play, EditorEntriesAskOnlyWhenAGameWouldBeLost) {
    solve({"#.", ".#"});
    // The grid is undecided still, so there is no progress to lose. The editor receives the
    // solution with plain white cells, 0 and not 2, where the puzzle is blank.
    editthis(true);
    EXPECT_EQ(messageBoxSinkRecords().size(), 0u) << "no move yet: no question";
    EXPECT_EQ(playing, MODEEDITING);
    EXPECT_EQ(block[0][0], 1);
    EXPECT_EQ(block[1][0], 0);
    EXPECT_EQ(GetMenu(mainwnd), editingmenu);

    solve({"#.", ".#"});
    // A single move, even a wrong one, makes the game worth asking about.
    click(WM_LBUTTONDOWN, 1, 0);
    messageBoxSinkScript({IDCANCEL});
    editthis(true);
    EXPECT_EQ(playing, MODESOLVING) << "Cancel keeps the game";
    EXPECT_EQ(block[1][0], 1);

    // The records are cleared so that the count below covers editnew alone.
    messageBoxSinkClear();
    messageBoxSinkScript({IDCANCEL});
    editnew();
    ASSERT_EQ(messageBoxSinkRecords().size(), 1u);
    EXPECT_EQ(messageBoxSinkRecords()[0].text, "This will erase the current grid. Continue?");
    EXPECT_EQ(playing, MODESOLVING);
    messageBoxSinkScript({IDOK});
    editnew();
    EXPECT_EQ(playing, MODEEDITING);
    EXPECT_EQ(block[0][0], 0);
    // A new puzzle starts with difficulty 5, and the grid of the cancelled game is gone.
    EXPECT_EQ(nonodiff, 5);
}

TEST_F(Play, LayoutSnapsToWholeCellsAndKeepsThemWhenSnappedAgain) {
    solve(std::vector<std::string>(12, std::string(15, '#')));
    for (int bs : {7, 12, 20, 33}) {
        blocksize = bs;
        SendMessage(gridwnd, 50, 1, 0);
        // The widths are no multiples of the cell sizes, so the layout has to round in nearly
        // every round of the loop.
        for (int w = 100; w < 600; w += 37) {
            MoveWindow(gridwnd, -30, -30, w, w, TRUE);
            SendMessage(gridwnd, WM_EXITSIZEMOVE, 0, 0);
            // The counts after the first snap are kept and compared with those after a second one.
            // If the rounding lost a little each time, the grid would shrink whenever it was
            // touched.
            int sx = showx, sy = showy;
            // The view is a whole number of cells plus the one closing line, hence the minus 1.
            EXPECT_EQ((gwxsize - 1) % bs, 0);
            SendMessage(gridwnd, WM_EXITSIZEMOVE, 0, 0);
            EXPECT_EQ(showx, sx) << bs << " " << w;
            EXPECT_EQ(showy, sy) << bs << " " << w;
            // However small the window is, two columns stay visible; however large, not more than
            // the puzzle's 15.
            EXPECT_GE(showx, 2);
            EXPECT_LE(showx, 15);
        }
    }
    blocksize = 20;
}

TEST_F(Play, TheViewShowsWholeCellsInsideTheGridWindow) {
    for (int mode : {MODESOLVING, MODEEDITING})
        for (int pos : {0, 1, 2, 3}) {
            // All four places of the line buttons are tried in both modes, since the strips and
            // clue panes take different room around the view.
            lineselpos = pos;
            autosize = 1;
            if (mode == MODESOLVING)
                solve(std::vector<std::string>(37, std::string(50, '#')));
            else
                edit(50, 37);
            RECT client, view;
            GetClientRect(gridwnd, &client);
            GetWindowRect(viewwnd, &view);
            // Both corners are moved into the client area of the window they are compared with;
            // first that is the grid window, then backwnd behind it.
            POINT corner = {view.left, view.top};
            ScreenToClient(gridwnd, &corner);
            int w = view.right - view.left, h = view.bottom - view.top;
            EXPECT_EQ((w - 1) % blocksize, 0) << mode << " " << pos;
            EXPECT_EQ((h - 1) % blocksize, 0) << mode << " " << pos;
            EXPECT_LE(corner.x + w, client.right) << mode << " " << pos;
            EXPECT_LE(corner.y + h, client.bottom) << mode << " " << pos;
            RECT back;
            GetClientRect(backwnd, &back);
            // The grid window itself may reach below the visible area, so the view's lower edge is
            // checked against backwnd too.
            POINT inback = {view.left, view.bottom};
            ScreenToClient(backwnd, &inback);
            EXPECT_LE(inback.y, back.bottom) << "the last row is on screen " << mode << " " << pos;
        }
    lineselpos = 1;
    autosize = 0;
}

// With automatic cell size every row and column is on screen, whichever side the line buttons are on:
// no scroll bar and no row cut off.
TEST_F(Play, AutomaticCellSizeShowsTheWholeGrid) {
    struct Case {
        int cols, rows;
        const char* pattern; // one row, repeated; '#' filled
    };
    const Case cases[] = {
        {10, 10, "##########"},
        {20, 20, "#.##.###.##.#.##.#.#"},
        {30, 22, "##.#.###.#.#.##.#..#.#.#.##.##"},
        {15, 37, "#.#.#.#.#.#.#.#"},
    };
    for (const Case& c : cases)
        for (int pos : {0, 1, 2, 3}) {
            lineselpos = pos;
            autosize = 1;
            // The same row repeated makes each column one single run or empty, while the rows
            // carry up to 12 or more clues, so the width is where the cells have to give way.
            solve(std::vector<std::string>(c.rows, std::string(c.pattern)));
            EXPECT_EQ(showy, yblocks) << c.cols << "x" << c.rows << " line buttons " << pos;
            EXPECT_EQ(showx, xblocks) << c.cols << "x" << c.rows << " line buttons " << pos;
        }
    // Moving the buttons from below the grid to above it in the Preferences sizes the cells anew.
    lineselpos = 2;
    // The game starts with the buttons below the grid, and the cell size is worked out for that
    // layout.
    solve(std::vector<std::string>(20, std::string(cases[1].pattern)));
    // The hook checks the second of the three radio buttons, 607 to 609, which stands for position
    // 1, and confirms the dialog. The open game has to be laid out again at once.
    optionslinepos = 608;
    DialogBox(hinst, MAKEINTRESOURCE(600), mainwnd, OptionsDialogProcedure);
    // Back to -1, so that the hook no longer answers this dialog for later tests.
    optionslinepos = -1;
    EXPECT_EQ(lineselpos, 1);
    EXPECT_EQ(showy, yblocks) << "after the Preferences";
    lineselpos = 1;
    autosize = 0;
}

TEST(PlayArithmetic, ThumbnailCellsStayInsideTheirBox) {
    for (int cols : {2, 7, 20, 99})
        for (int rows : {2, 10, 99}) {
            // A box of 101 pixels has the coordinates 0 to 100. The last cell is where a cell size
            // rounded up would run over the edge, and the first is where a negative offset would
            // show.
            RECT last = minicellrect(101, 101, cols - 1, rows - 1, cols, rows);
            EXPECT_LE(last.right, 100);
            EXPECT_LE(last.bottom, 100);
            RECT first = minicellrect(101, 101, 0, 0, cols, rows);
            EXPECT_GE(first.left, 0);
            EXPECT_GE(first.top, 0);
        }
    // A 20 x 10 grid is centred vertically with square cells of 5 pixels.
    RECT r = minicellrect(101, 101, 0, 0, 20, 10);
    // The width decides the size: 100 / 20 = 5 pixels. The ten rows take 50 of the 100 pixels in
    // height, which leaves (100 - 50) / 2 = 25 above them.
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 25);
    EXPECT_EQ(r.right, 5);
    EXPECT_EQ(r.bottom, 30);
}

TEST(PlayArithmetic, PictureFitsItsPreview) {
    RECT wide = fitpicture(151, 151, 400, 100);
    // The frame takes one pixel on each side, so 149 are left. The height follows the ratio: 149 *
    // 100 / 400 = 37, and what remains is split above and below.
    EXPECT_EQ(wide.right - wide.left, 149);
    EXPECT_EQ(wide.bottom - wide.top, 37);
    EXPECT_EQ(wide.top, (150 - 37) / 2 + 1);
    // A picture without size must give an empty rectangle and no division by zero.
    RECT none = fitpicture(151, 151, 0, 0);
    EXPECT_EQ(none.right, 0);
}

// ---- The picture dialog ----

// A 24-bit BMP of w x h pixels whose left half is black and right half white.
std::string writehalfbmp(int w, int h) {
    std::string path = tempfolder() + "/half.bmp";
    // BMP rows are padded to a multiple of 4 bytes: two pixels take 6 bytes and are stored in 8.
    // The pixels begin after 54 bytes, the 14-byte file header and the 40-byte information header.
    int stride = (w * 3 + 3) & ~3;
    std::vector<uint8_t> bytes(54 + stride * h, 0);
    // BMP fields are little-endian, so the bytes are written one by one and do not depend on the
    // machine's own order.
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; i++)
            bytes[at + i] = (uint8_t)(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, (uint32_t)bytes.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, stride * h);
    // BMP stores its rows from the bottom up when the height is positive. All rows are equal here,
    // so the order makes no difference.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t v = x < w / 2 ? 0 : 255;
            for (int k = 0; k < 3; k++)
                bytes[54 + y * stride + x * 3 + k] = v;
        }
    std::ofstream(path, std::ios::binary).write((const char*)bytes.data(), bytes.size());
    return path;
}

std::string picturepath;
std::vector<std::string> picturelog;
// The button that ends the picture dialog; the test sets it before opening the dialog.
int pictureaction;
// The dialog blocks its caller, so the steps of the test run in here and leave their findings in
// picturelog for checking afterwards. Other dialogs that open meanwhile, such as the
// congratulation, go on to the usual hook.
void drivepicturedialog(HWND dialog, const DialogTemplate*, int id) {
    if (id != 500) {
        answerdialog(dialog, nullptr, id);
        return;
    }
    // The dialog runs hidden here: a control's own visibility is its style.
    auto visible = [&](int item) {
        return (GetWindowLong(GetDlgItem(dialog, item), GWL_STYLE) & WS_VISIBLE) ? "shown" : "hidden";
    };
    auto enabled = [&](int item) { return IsWindowEnabled(GetDlgItem(dialog, item)) ? "on" : "off"; };
    auto text = [&](int item) {
        char t[64] = "";
        GetDlgItemText(dialog, item, t, sizeof(t));
        return std::string(t);
    };
    picturelog.push_back(std::string("open: fix ") + visible(507) + ", play " + enabled(1) + ", " +
                         text(506));
    // The width is typed before the picture is loaded, so the height that appears afterwards shows
    // the picture's ratio at work: 400 x 100 at 40 columns gives 10 rows.
    SetDlgItemInt(dialog, 301, 40, FALSE);
    // The file to choose is scripted before button 505 opens the file dialog, which takes its
    // answer from the script.
    fileDialogScript({{true, picturepath, 0}});
    dialogClick(dialog, 505);
    picturelog.push_back("loaded: " + text(301) + "x" + text(302) + ", fix " + visible(507) + ", play " +
                         enabled(1));
    dialogClick(dialog, 507);
    picturelog.push_back(std::string("fixed: fix ") + visible(507) + ", fix box " + enabled(308));
    // The switch to inverted makes a new grid, so the earlier fix no longer holds and its button
    // has to return.
    dialogClick(dialog, 511);
    picturelog.push_back(std::string("inverted: fix ") + visible(507));
    dialogClick(dialog, pictureaction);
}

TEST_F(Play, PictureDialogMakesAGridFromAPicture) {
    picturepath = writehalfbmp(400, 100);
    dialogAnswerHookSet(drivepicturedialog);
    picturelog.clear();
    pictureaction = 1;
    DialogBox(hinst, MAKEINTRESOURCE(500), mainwnd, GameFromImageDialogProcedure);
    // The common hook is put back before the checks, so a failed assertion cannot leave this one
    // in place for the next test.
    dialogAnswerHookSet(answerdialog);
    ASSERT_EQ(picturelog.size(), 4u);
    // The comparison stops after "play ", because the state of that button before a picture is
    // loaded is left open.
    EXPECT_EQ(picturelog[0].rfind("open: fix hidden, play ", 0), 0u) << picturelog[0];
    EXPECT_NE(picturelog[0].find("Tolerance: "), std::string::npos);
    EXPECT_EQ(picturelog[1], "loaded: 40x10, fix shown, play on");
    EXPECT_EQ(picturelog[2], "fixed: fix hidden, fix box off");
    EXPECT_EQ(picturelog[3], "inverted: fix shown");
    // The default filter offers every kind of picture that loads.
    ASSERT_FALSE(fileDialogRequests().empty());
    ASSERT_FALSE(fileDialogRequests().back().filters.empty());
    const std::string& all = fileDialogRequests().back().filters[0];
    for (const char* pattern : {"*.bmp", "*.gif", "*.jpg", "*.jpeg", "*.png", "*.ico"})
        EXPECT_NE(all.find(pattern), std::string::npos) << pattern << " missing from " << all;
    // Played inverted: the left half white, the right half black.
    EXPECT_EQ(playing, MODESOLVING);
    EXPECT_EQ(xblocks, 40);
    EXPECT_EQ(yblocks, 10);
    EXPECT_EQ(realblock[0][0], 0);
    EXPECT_EQ(realblock[39][9], 1);
    // A grid made from a picture belongs to no puzzle file, so no best time can be written to one.
    EXPECT_EQ(nonofile[0], 0);
}

TEST_F(Play, PicturesOfEveryKindSampleAlike) {
    // Top half clear (transparent where the format keeps it, else white), bottom half black.
    struct Case {
        const char* format;
        bool alpha;
    };
    const Case cases[] = {{"png", true}, {"ico", true}, {"bmp", false}, {"jpg", false}};
    for (const Case& c : cases) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        // The clear half is black with alpha 0. A reader that dropped the alpha would see black
        // there and fill the upper cells, so the case shows that transparent counts as white.
        picture.fill(c.alpha ? QColor(0, 0, 0, 0) : QColor(Qt::white));
        for (int y = 8; y < 16; y++)
            for (int x = 0; x < 16; x++)
                picture.setPixelColor(x, y, Qt::black);
        std::string path = tempfolder() + "/kind." + c.format;
        ASSERT_TRUE(picture.save(QString::fromStdString(path), c.format)) << c.format;
        ASSERT_TRUE(usepicture(path.c_str())) << c.format;
        ASSERT_TRUE(pictureloaded()) << c.format;
        int grid[GRIDCELLS][GRIDCELLS] = {};
        // Two cells over 16 pixels sample positions 4 and 12, well away from the edge at 8, so the
        // slight blur of a jpg cannot change the result.
        ASSERT_TRUE(picturegrid(grid, 2, 2, 50, 0)) << c.format;
        EXPECT_EQ(grid[0][0], 0) << c.format;
        EXPECT_EQ(grid[1][0], 0) << c.format;
        EXPECT_EQ(grid[0][1], 1) << c.format;
        EXPECT_EQ(grid[1][1], 1) << c.format;
    }
    // A file that is no picture leaves none loaded.
    std::string junk = tempfolder() + "/junk.gif";
    std::ofstream(junk) << "not a picture";
    // The call still returns true for a file that is no picture; whether one is loaded has to be
    // asked of pictureloaded.
    EXPECT_TRUE(usepicture(junk.c_str()));
    EXPECT_FALSE(pictureloaded());
}

TEST_F(Play, SavingFromThePictureDialogLeavesTheGameBehindItAlone) {
    solve({"#.", ".#"});
    snprintf(nononame, sizeof(nononame), "Diagonal");
    snprintf(nonofile, sizeof(nonofile), "diagonal.vth");
    // One move, so that the game behind the dialog has a state that could be lost.
    click(WM_LBUTTONDOWN, 0, 0);
    picturepath = writehalfbmp(40, 40);
    // A file left by an earlier run is removed, so the one read below must have been written by
    // this save.
    for (const auto& entry : std::filesystem::directory_iterator(tempfolder()))
        if (entry.path().string().ends_with("frompicture.vth"))
            std::filesystem::remove(entry.path());
    // Dialog 1400 opens while the picture dialog is still handling button 514, so the same hook is
    // entered again and tells the two apart by id.
    dialogAnswerHookSet([](HWND dialog, const DialogTemplate*, int id) {
        if (id == 500) {
            // Two answers, used in order: the first for opening the picture, the second for
            // choosing where to save.
            fileDialogScript({{true, picturepath, 0}, {true, tempfolder() + "/frompicture.vth", 1}});
            dialogClick(dialog, 505);
            dialogClick(dialog, 514);
            dialogClick(dialog, 2);
        } else if (id == 1400) {
            SetDlgItemText(dialog, 1003, "Half");
            dialogClick(dialog, 1);
        }
    });
    DialogBox(hinst, MAKEINTRESOURCE(500), mainwnd, GameFromImageDialogProcedure);
    dialogAnswerHookSet(answerdialog);
    // The file is read into a structure of its own, so checking it does not touch the running
    // game.
    PUZZLEFILE saved;
    ASSERT_TRUE(readpuzzle((tempfolder() + "/frompicture.vth").c_str(), &saved, false))
        << "the picture's grid was saved";
    EXPECT_STREQ(saved.info.name, "Half");
    EXPECT_EQ(saved.width, 2);
    EXPECT_EQ(saved.solution[0][0], 1) << "the black left half";
    EXPECT_EQ(saved.solution[1][0], 0);
    // Name, file name, mode, cells and size are all globals that the save could have overwritten
    // with those of the picture's grid.
    EXPECT_STREQ(nononame, "Diagonal");
    EXPECT_STREQ(nonofile, "diagonal.vth");
    EXPECT_EQ(playing, MODESOLVING);
    EXPECT_EQ(block[0][0], 1);
    EXPECT_EQ(xblocks, 2);
}

// ---- The fixer's progress dialog ----

TEST_F(Play, FixerTakesInputAwayAndEndsCleanlyWhenTheProgramQuits) {
    int grid[GRIDCELLS][GRIDCELLS] = {};
    // The 2 x 2 diagonal fits the same clues as the other diagonal, so the fixer has something to
    // repair.
    grid[0][0] = grid[1][1] = 1;
    // This takes the place of the usual progress hook and looks at the main window while the
    // search runs; fixerhooksinstall puts the usual one back afterwards.
    fixerhooks.progress = [](int) { EXPECT_FALSE(IsWindowEnabled(mainwnd)); };
    fixambiguities(2, 2, grid);
    fixerhooksinstall();
    EXPECT_TRUE(IsWindowEnabled(mainwnd));
    // The grid starts with two filled cells, so toggling one leaves 1 or 3, and any total but 2
    // proves a change.
    EXPECT_EQ(grid[0][0] + grid[1][0] + grid[0][1] + grid[1][1] != 2, true) << "one cell was toggled";

    // A quit request during the search cancels it and is passed on afterwards.
    int big[GRIDCELLS][GRIDCELLS] = {};
    for (int x = 0; x < 30; x++)
        for (int y = 0; y < 30; y++)
            big[x][y] = ((x * 7 + y * 3) % 5) < 2;
    // The quit request is already waiting when the search begins, so the fixer meets it in its own
    // message loop. Had it been swallowed there, the program would go on running.
    PostQuitMessage(3);
    fixambiguities(30, 30, big);
    EXPECT_EQ(cancel, 1);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    // The exit code has to come through the fixer unchanged.
    EXPECT_EQ((int)msg.wParam, 3);
    EXPECT_TRUE(IsWindowEnabled(mainwnd));
    EXPECT_FALSE(IsWindow(progdlg));
}

TEST_F(Play, ClosingTheProgramDuringAFixStopsItAndAsksAfterwards) {
    int grid[GRIDCELLS][GRIDCELLS] = {};
    for (int x = 0; x < 20; x++)
        for (int y = 0; y < 20; y++)
            grid[x][y] = ((x * 5 + y * 11) % 7) < 3;
    static int calls;
    calls = 0;
    fixerhooks.progress = [](int) {
        // The close request comes with the second progress report, when the search is surely under
        // way. The lambda has no captures, hence the static counter.
        if (++calls == 2)
            SendMessage(mainwnd, WM_CLOSE, 0, 0);
    };
    fixambiguities(20, 20, grid);
    fixerhooksinstall();
    EXPECT_EQ(cancel, 1);
    // A question at this point would open on top of the running search, so the request only stops
    // the search and is kept for later.
    EXPECT_TRUE(messageBoxSinkRecords().empty()) << "no question while the search runs";
    EXPECT_TRUE(IsWindow(mainwnd));
    MSG msg;
    // The message filter is limited to WM_CLOSE for the main window, so other waiting messages
    // cannot take its place.
    ASSERT_TRUE(PeekMessage(&msg, mainwnd, WM_CLOSE, WM_CLOSE, PM_REMOVE))
        << "the close request waits for the loop";
    EXPECT_EQ(msg.message, (UINT)WM_CLOSE);
    // Once the fixer is done, the main window has to answer to its own procedure again, or the
    // waiting close request would not be handled as usual.
    EXPECT_EQ(GetWindowLongPtr(mainwnd, GWLP_WNDPROC), (LONG_PTR)WindowProcedure);
}

TEST_F(Play, FixerCancelButtonStopsTheSearch) {
    int grid[GRIDCELLS][GRIDCELLS] = {};
    for (int x = 0; x < 20; x++)
        for (int y = 0; y < 20; y++)
            grid[x][y] = ((x * 5 + y * 11) % 7) < 3;
    static int calls;
    calls = 0;
    fixerhooks.progress = [](int percent) {
        // Progress is a percentage and must not run past its end.
        EXPECT_LE(percent, 100);
        if (++calls == 2)
            SendMessage(progdlg, WM_COMMAND, 1, 0);
    };
    fixambiguities(20, 20, grid);
    fixerhooksinstall();
    EXPECT_EQ(cancel, 1);
    // A cancelled search must clean up like a finished one: the dialog is gone and the main window
    // takes input again.
    EXPECT_FALSE(IsWindow(progdlg));
    EXPECT_TRUE(IsWindowEnabled(mainwnd));
}

} // namespace
