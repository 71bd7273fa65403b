// The Preferences, library and information dialogs, driven in-process through the dialog hook.
#include "tests/puzzle_ui/shell_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Drives the program's dialogs inside the test process and checks them through their controls. A
// test sets the program's globals or writes puzzle files, constructs a DialogScript, and then
// opens the dialog. The script's body runs while the modal call is still in progress, so the
// script must exist before the open. Once the call returns, the test compares globals, files and
// the return value with what the body did. Message boxes and file dialogs take answers queued
// beforehand and are recorded for later checks. Control ids belong to one dialog: 1005 is a text
// in the library but a combo box in the editor's information.
std::string itemtext(HWND dialog, int id) {
    char text[512] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Reads the list box back row by row, so the result has the order shown on screen. A count of zero
// or an error value below zero gives an empty vector.
std::vector<std::string> listitems(HWND dialog) {
    std::vector<std::string> items;
    int count = (int)SendDlgItemMessageA(dialog, 1001, LB_GETCOUNT, 0, 0);
    for (int k = 0; k < count; k++) {
        // LB_GETTEXT is given no buffer size, so a row may have at most 255 characters.
        char text[256] = "";
        SendDlgItemMessageA(dialog, 1001, LB_GETTEXT, (WPARAM)k, (LPARAM)text);
        items.push_back(text);
    }
    return items;
}

// Selects a row as a user would. LB_SETCURSEL sends no notification of its own, so the
// LBN_SELCHANGE that makes the dialog refresh its preview is sent by hand. The start index -1
// searches the list from the top.
void selectitem(HWND dialog, const char* name) {
    LRESULT index = SendDlgItemMessageA(dialog, 1001, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name);
    SendDlgItemMessageA(dialog, 1001, LB_SETCURSEL, (WPARAM)index, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1001, LBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, 1001));
}

bool checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// Shown as far as the control itself goes (the dialog driven by the hook is not on screen).
bool shown(HWND dialog, int id) {
    // IsWindowVisible would also demand visible parents and so report a control of this dialog as
    // hidden; the style bit belongs to the control alone.
    return (GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

// Blocks until the dialog has ended and returns the value it ended with. The current DialogScript
// does its work during this call, so results can be checked only afterwards.
INT_PTR opendialog(int id, DLGPROC procedure) {
    return DialogBoxParamA(hinst, MAKEINTRESOURCEA(id), mainwnd, procedure, 0);
}

} // namespace

// ---- Preferences ----

TEST_F(ShellTest, PreferencesCheckTheRadioOfEachValue) {
    // Pairs the stored values with the radio expected for them. The ids don't follow the values:
    // lineselpos 1, 2, 3 map to 608, 609, 607, and fixbyadd 0, 1, 2 map to 612, 611, 613. The last
    // row holds two values outside these ranges.
    struct Case {
        int lineselpos, fixbyadd;
        int lineradio, fixradio; // 0: none checked
    } cases[] = {
        {1, 1, 608, 611}, {2, 0, 609, 612}, {3, 2, 607, 613}, {0, 7, 0, 0}, // 0 comes only from the file
    };
    for (const Case& c : cases) {
        lineselpos = c.lineselpos;
        fixbyadd = c.fixbyadd;
        // The guard lives for one round of the loop, so the next round installs a script that sees
        // its own case.
        DialogScript script([&](HWND dialog, int) {
            for (int id : {607, 608, 609})
                EXPECT_EQ(checked(dialog, id), id == c.lineradio) << id;
            for (int id : {611, 612, 613})
                EXPECT_EQ(checked(dialog, id), id == c.fixradio) << id;
            dialogClick(dialog, IDOK);
        });
        EXPECT_EQ(opendialog(600, OptionsDialogProcedure), IDOK);
        EXPECT_EQ(lineselpos, c.lineselpos); // OK with none checked keeps the value
        EXPECT_EQ(fixbyadd, c.fixbyadd);
    }
}

TEST_F(ShellTest, PreferencesRadiosAreExclusiveWithinTheirGroup) {
    // These values open the dialog with 609 and 612 checked, the two radios that later clicks must
    // clear.
    lineselpos = 2;
    fixbyadd = 0;
    DialogScript script([](HWND dialog, int) {
        dialogClick(dialog, 608);
        EXPECT_TRUE(checked(dialog, 608));
        EXPECT_FALSE(checked(dialog, 609));
        dialogClick(dialog, 608); // clicking a checked one keeps it checked
        EXPECT_TRUE(checked(dialog, 608));
        dialogClick(dialog, 613);
        EXPECT_TRUE(checked(dialog, 608)); // the other group is untouched
        EXPECT_FALSE(checked(dialog, 612));
        dialogClick(dialog, IDOK);
    });
    opendialog(600, OptionsDialogProcedure);
    // The way back from radio to value: 608 stores 1 and 613 stores 2.
    EXPECT_EQ(lineselpos, 1);
    EXPECT_EQ(fixbyadd, 2);
}

TEST_F(ShellTest, PreferencesPointSize) {
    // With "Auto" off the edit starts enabled, so the first click on 604 has something to grey.
    autofontsize = 0;
    fontsize = 8;
    DialogScript script([](HWND dialog, int) {
        HWND edit = GetDlgItem(dialog, 605);
        EXPECT_TRUE(IsWindowEnabled(edit));
        EXPECT_EQ(itemtext(dialog, 605), "8");
        dialogClick(dialog, 604); // "Auto" greys the point size at once
        EXPECT_FALSE(IsWindowEnabled(edit));
        dialogClick(dialog, 604);
        EXPECT_TRUE(IsWindowEnabled(edit));
        SetDlgItemTextA(dialog, 605, "3");
        EXPECT_EQ(itemtext(dialog, 605), "3"); // typing changes nothing yet
        // Setting the text by message moves no focus, so the notification that triggers the range
        // check is sent by hand.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(605, EN_KILLFOCUS), (LPARAM)edit);
        EXPECT_EQ(itemtext(dialog, 605), "5"); // leaving the edit raises a size below 5
        // The third click on 604: on, off, and now on again, which is why autofontsize ends as 1.
        dialogClick(dialog, 604);
        dialogClick(dialog, IDOK);
    });
    opendialog(600, OptionsDialogProcedure);
    EXPECT_EQ(fontsize, 5);
    EXPECT_EQ(autofontsize, 1); // OK with "Auto" checked still stores the size shown
}

// Changes controls and then cancels. The starting values differ from what the clicks would store:
// 607 stands for 3, so a lineselpos still at 2 shows that the click was dropped.
TEST_F(ShellTest, PreferencesCancelChangesNothing) {
    highlight = 1;
    lineselpos = 2;
    showtimer = 0;
    DialogScript script([](HWND dialog, int) {
        dialogClick(dialog, 610);
        dialogClick(dialog, 607);
        dialogClick(dialog, 615);
        dialogClick(dialog, IDCANCEL);
    });
    EXPECT_EQ(opendialog(600, OptionsDialogProcedure), IDCANCEL);
    EXPECT_EQ(highlight, 1);
    EXPECT_EQ(lineselpos, 2);
    EXPECT_EQ(showtimer, 0);
}

// ---- Library ----

TEST_F(ShellTest, LibraryListsPuzzleFilesSortedWithoutRegardToCase) {
    // The names are written out of order and with mixed case in the extension. "c.VTH" must be
    // listed, while the text file and the folder named like a puzzle must not.
    writepuzzle("b.vth", "B", 5, 5, 1, 0);
    writepuzzle("A.vth", "A", 5, 5, 1, 0);
    writepuzzle("c.VTH", "C", 5, 5, 1, 0);
    writepuzzle("notes.txt", "N", 5, 5, 1, 0);
    std::filesystem::create_directories(folder + "/Puzzles/d.vth");
    std::vector<std::string> expected = {"A.vth", "b.vth", "c.VTH"};
    // The directory listing is checked by itself first, so a failure here tells a wrong listing
    // from a wrongly filled list box.
    EXPECT_EQ(listpuzzles(nonodir), expected);
    // The body closes nothing; a dialog still open when its script ends is cancelled.
    DialogScript script([&](HWND dialog, int) { EXPECT_EQ(listitems(dialog), expected); });
    opendialog(1000, LoadNonogramDialogProcedure);
    EXPECT_EQ(script.opened, std::vector<int>({1000}));
}

TEST_F(ShellTest, LibraryPreviewTexts) {
    // The completed time is in milliseconds: 3723000 is 3723 seconds, or 1 hour, 2 minutes and 3
    // seconds. 360000000 is exactly 100 hours and shows that the hours may grow to three digits.
    // Zero means never completed.
    struct Case {
        const char* file;
        int w, h, diff;
        uint32_t completed;
        const char *size, *difficulty, *best;
    } cases[] = {
        {"one.vth", 15, 10, 3, 3723000u, "Size: 15 x 10", "Difficulty: 3/10", "Best time: 01:02:03"},
        {"two.vth", 5, 5, 10, 0, "Size: 5 x 5", "Difficulty: 10/10", "Not completed"},
        {"three.vth", 99, 99, 1, 360000000u, "Size: 99 x 99", "Difficulty: 1/10", "Best time: 100:00:00"},
    };
    for (const Case& c : cases)
        writepuzzle(c.file, c.file, c.w, c.h, c.diff, c.completed);
    DialogScript script([&](HWND dialog, int) {
        for (const Case& c : cases) {
            selectitem(dialog, c.file);
            EXPECT_EQ(itemtext(dialog, 1003), c.file);
            EXPECT_EQ(itemtext(dialog, 1004), c.size);
            EXPECT_EQ(itemtext(dialog, 1005), c.difficulty);
            // The title passed to writepuzzle is the file name here, so the author line ends in
            // the file name too.
            EXPECT_EQ(itemtext(dialog, 1007), std::string("Author: Author of ") + c.file);
            EXPECT_EQ(itemtext(dialog, 1008), "A comment");
            EXPECT_EQ(itemtext(dialog, 1012), c.best);
        }
        // A file that is gone empties the preview.
        std::filesystem::remove(folder + "/Puzzles/one.vth");
        // The file was removed behind the dialog's back, so the dialog learns of it when it tries
        // to read the file for the preview.
        selectitem(dialog, "one.vth");
        for (int id : {1003, 1004, 1005, 1007, 1008, 1012})
            EXPECT_EQ(itemtext(dialog, id), "") << id;
    });
    opendialog(1000, LoadNonogramDialogProcedure);
}

TEST_F(ShellTest, LibraryDeleteAsksFirst) {
    writepuzzle("keep.vth", "Keep", 5, 5, 1, 0);
    writepuzzle("other.vth", "Other", 5, 5, 1, 0);
    // Answers are used in order: the first question gets Cancel, the second OK.
    messageBoxSinkScript({IDCANCEL, IDOK});
    DialogScript script([&](HWND dialog, int) {
        selectitem(dialog, "keep.vth");
        dialogClick(dialog, 1013);
        EXPECT_TRUE(std::filesystem::exists(folder + "/Puzzles/keep.vth")); // Cancel keeps it
        EXPECT_EQ(listitems(dialog).size(), 2u);
        dialogClick(dialog, 1013);
        EXPECT_FALSE(std::filesystem::exists(folder + "/Puzzles/keep.vth"));
        EXPECT_EQ(listitems(dialog), std::vector<std::string>({"other.vth"}));
        dialogClick(dialog, 1013); // nothing selected now: no question
    });
    opendialog(1000, LoadNonogramDialogProcedure);
    const std::vector<MessageBoxRecord>& boxes = messageBoxSinkRecords();
    // Three clicks on 1013 but two questions, as the last click had no selection. The assertion
    // also guards the indexing below.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Delete this file?");
    EXPECT_EQ(boxes[0].caption, "Confirm Deletion");
}

TEST_F(ShellTest, LibraryAddReplacesAFileOfTheSameName) {
    writepuzzle("same.vth", "Old", 5, 5, 1, 0);
    // The source lies beside the library folder, not in it, so the dialog has to copy the file in.
    std::string outside = folder + "/outside";
    std::filesystem::create_directories(outside);
    {
        // The inner scope closes the stream, so the whole file is on disk before the dialog reads
        // it.
        std::ofstream out(outside + "/same.vth", std::ios::binary);
        // The header is one item per line, followed by one byte per cell, here 2 x 2 = 4. The
        // explicit length is needed because the cells contain zero bytes: without it the string
        // would end after the first cell.
        out << "New\r\nGRIDSIZE= 2 x 2\r\nDIFFICULTY= 4\r\nSomeone\r\nNew one\r\nCOMPLETED= 0\r\n"
            << std::string("\x01\x00\x00\x01", 4) << "\r\n";
    }
    fileDialogScript({{true, outside + "/same.vth", 0}});
    DialogScript script([&](HWND dialog, int) {
        dialogClick(dialog, 1009);
        // One row, not two: the added file took the place of the old one.
        EXPECT_EQ(listitems(dialog), std::vector<std::string>({"same.vth"}));
        selectitem(dialog, "same.vth");
        // The new title proves that the contents were replaced, which the unchanged file name
        // can't show.
        EXPECT_EQ(itemtext(dialog, 1003), "New");
    });
    opendialog(1000, LoadNonogramDialogProcedure);
    ASSERT_EQ(fileDialogRequests().size(), 1u);
    EXPECT_EQ(fileDialogRequests()[0].title, "Load Puzzle");
}

// Checks Enter in three ways: no button of the template is a default button, a real key press on
// the list does nothing, and neither does the IDOK command sent directly.
TEST_F(ShellTest, LibraryEnterDoesNothing) {
    writepuzzle("p.vth", "P", 5, 5, 1, 0);
    const DialogTemplate* library = resourceDialog(MAKEINTRESOURCEA(1000));
    ASSERT_NE(library, nullptr);
    for (int k = 0; k < library->itemCount; k++) {
        if (strcmp(library->items[k].className, "BUTTON") == 0) {
            // The button kind sits in the low style bits beside unrelated flags, so it is masked
            // out before the comparison.
            EXPECT_NE(library->items[k].style & BS_TYPEMASK, (DWORD)BS_DEFPUSHBUTTON) << k;
        }
    }
    DialogScript script([&](HWND dialog, int) {
        selectitem(dialog, "p.vth");
        QWidget* widget = windowWidget(GetDlgItem(dialog, 1001));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The event goes straight to the list's widget, past the program's message loop; pump then
        // handles whatever it left in the queue.
        QApplication::sendEvent(widget, &press);
        pump();
        SendMessageA(dialog, WM_COMMAND, IDOK, 0); // what Enter sends without a default button
    });
    // Still running when the script ends, so it is cancelled; nothing was started.
    EXPECT_EQ(opendialog(1000, LoadNonogramDialogProcedure), IDCANCEL);
    EXPECT_EQ(playing, MODENONE);
}

// Follows a puzzle from the library into play. The file's data must reach the globals, with the
// solution in realblock and the player's own grid in block.
TEST_F(ShellTest, LibraryPlayLoadsTheSelectedPuzzle) {
    writepuzzle("play.vth", "Play me", 6, 4, 2, 1000);
    DialogScript script([](HWND dialog, int) {
        dialogClick(dialog, 516); // nothing selected: nothing happens, the dialog stays
        EXPECT_EQ(playing, MODENONE);
        selectitem(dialog, "play.vth");
        dialogClick(dialog, 516);
    });
    EXPECT_EQ(opendialog(1000, LoadNonogramDialogProcedure), IDOK);
    EXPECT_EQ(playing, MODESOLVING);
    EXPECT_STREQ(nonofile, "play.vth");
    EXPECT_STREQ(nononame, "Play me");
    EXPECT_EQ(xblocks, 6);
    EXPECT_EQ(yblocks, 4);
    EXPECT_EQ(nonocompleted, 1000u);
    // The first index is the column, the second the row. These three cells of the top row tell a
    // loaded solution from an empty or a full grid.
    EXPECT_EQ(realblock[0][0], 1);
    EXPECT_EQ(realblock[1][0], 0);
    EXPECT_EQ(realblock[3][0], 1);
    // Filled in the solution but empty here: the player starts from a blank grid.
    EXPECT_EQ(block[0][0], 0);
    EXPECT_EQ(drawstate, -1);
}

// ---- Information dialogs ----

TEST_F(ShellTest, ReadOnlyInformationShowsTheBestTime) {
    setheadertext(nononame, "Heart");
    setheadertext(nonoauth, "Me");
    nonodiff = 4;
    xblocks = 15;
    yblocks = 10;
    // 3725000 milliseconds are 3725 seconds, or 01:02:05. The label has three spaces after the
    // colon, unlike the library's, and the text is compared exactly.
    struct Case {
        uint32_t completed;
        const char* best;
        bool reset;
    } cases[] = {{3725000u, "Best time:   01:02:05", true}, {0, "Not completed", false}};
    for (const Case& c : cases) {
        nonocompleted = c.completed;
        DialogScript script([&](HWND dialog, int) {
            EXPECT_EQ(itemtext(dialog, 1010), "Heart");
            EXPECT_EQ(itemtext(dialog, 1004), "15 x 10");
            EXPECT_EQ(itemtext(dialog, 1011), "4/10");
            EXPECT_EQ(itemtext(dialog, 1007), "Me");
            EXPECT_EQ(itemtext(dialog, 1012), c.best);
            EXPECT_EQ(GetDlgItem(dialog, 1), nullptr); // the only button is OK with id 2
            EXPECT_EQ(itemtext(dialog, 2), "OK");
            dialogClick(dialog, 2);
        });
        // 2 is the value of IDCANCEL, so this OK button ends the dialog with the cancel result.
        EXPECT_EQ(opendialog(1300, NonoInfoDialogProcedure), 2);
        // Looking at the information must not alter the best time.
        EXPECT_EQ(nonocompleted, c.completed);
    }
}

// Edits made in the dialog stay in its controls until OK copies them to the globals, and that
// includes the reset of the best time.
TEST_F(ShellTest, EditorInformationStoresOnlyOnOk) {
    struct Case {
        int diff;
        bool reset;
        int button;
        uint32_t completedafter;
        int diffafter;
        const char* nameafter;
    } cases[] = {
        {4, true, IDCANCEL, 5000u, 4, "Old"},   // Reset then Cancel keeps the best time
        {4, true, IDOK, 0u, 4, "New name"},     // Reset then OK clears it
        {0, false, IDOK, 5000u, 0, "New name"}, // no difficulty selected stores 0
        {11, false, IDOK, 5000u, 0, "New name"},
    };
    for (const Case& c : cases) {
        // The globals are set anew in each round, because a round that ends with OK overwrites
        // them.
        setheadertext(nononame, "Old");
        nonodiff = c.diff;
        nonocompleted = 5000u;
        DialogScript script([&](HWND dialog, int) {
            EXPECT_EQ(itemtext(dialog, 1003), "Old");
            EXPECT_EQ(SendDlgItemMessageA(dialog, 1005, CB_GETCOUNT, 0, 0), 10);
            // The ten entries stand for difficulties 1 to 10, so the index is one less: 4 selects
            // 3. For 0 and 11 no entry fits and the index is -1.
            EXPECT_EQ(SendDlgItemMessageA(dialog, 1005, CB_GETCURSEL, 0, 0),
                      c.diff >= 1 && c.diff <= 10 ? c.diff - 1 : -1);
            EXPECT_TRUE(shown(dialog, 1301));
            if (c.reset) {
                dialogClick(dialog, 1301);
                // Spelled with a capital C, unlike the text for a puzzle that was never completed
                // in the read-only dialog.
                EXPECT_EQ(itemtext(dialog, 1012), "Not Completed");
                EXPECT_FALSE(shown(dialog, 1301));
            }
            // The name is changed in the Cancel round too, so that "Old" afterwards proves the
            // edit was discarded.
            SetDlgItemTextA(dialog, 1003, "New name");
            dialogClick(dialog, c.button);
        });
        EXPECT_EQ(opendialog(1400, NonoInfoDialogProcedure), c.button == IDOK ? 1 : 2);
        EXPECT_EQ(nonocompleted, c.completedafter);
        EXPECT_EQ(nonodiff, c.diffafter);
        EXPECT_STREQ(nononame, c.nameafter);
    }
}

// Puzzle files keep one header item per line, so a line break inside the comment would shift the
// items after it. The 400 characters show that an overlong author is cut to at most 253.
TEST_F(ShellTest, EditorInformationKeepsTextsOnOneLine) {
    DialogScript script([](HWND dialog, int) {
        SetDlgItemTextA(dialog, 1008, "two\r\nlines");
        SetDlgItemTextA(dialog, 1007, std::string(400, 'a').c_str());
        dialogClick(dialog, IDOK);
    });
    opendialog(1400, NonoInfoDialogProcedure);
    EXPECT_EQ(strchr(nonocomment, '\n'), nullptr);
    EXPECT_EQ(strchr(nonocomment, '\r'), nullptr);
    EXPECT_LE(strlen(nonoauth), 253u);
}

TEST_F(ShellTest, VersionDialog) {
    DialogScript script([](HWND dialog, int) {
        RECT r;
        GetWindowRect(dialog, &r);
        // Dialog units scale with the font, so the minimum width of 150 units is converted to
        // pixels before comparing.
        EXPECT_EQ(r.right - r.left >= dialogUnitsToPixelsX(150), true);
        dialogClick(dialog, IDOK);
    });
    EXPECT_EQ(opendialog(2600, NullDialogProcedure), IDOK);
}

// ---- Saved games and saving a puzzle ----

TEST_F(ShellTest, SavedGameRoundTripThroughTheDialogs) {
    writepuzzle("saved.vth", "Saved", 6, 4, 2, 0);
    // Loading fills the solution and the puzzle's information. The lines below set the mode, the
    // empty grid and the clues, as a game in progress would have them.
    ASSERT_TRUE(loadlibrarypuzzle("saved.vth"));
    playing = MODESOLVING;
    cleargrid(block);
    initclues(realblock, &vclues, &hclues, true);
    // Two different cell values, so the round trip must keep the value and not just whether a cell
    // was touched.
    block[2][3] = 1;
    block[4][1] = 2;
    timer = 100000u;
    // Elapsed time is the difference of the two globals, here 65 seconds. Starting timer at 100000
    // keeps the subtraction above zero.
    starttime = timer - 65000u;
    std::filesystem::create_directories(folder + "/games");
    // The chosen name has no extension; the save adds ".sav".
    fileDialogScript({{true, folder + "/games/mine", 0}});
    SendMessageA(mainwnd, WM_COMMAND, CMD_SAVEGAME, 0);
    ASSERT_TRUE(std::filesystem::exists(folder + "/games/mine.sav"));
    EXPECT_EQ(std::string(gamedir), folder + "/games");
    EXPECT_EQ(drawstate, -1);

    // A damaged file leaves the game as it is.
    {
        std::ofstream bad(folder + "/games/bad.sav", std::ios::binary);
        // The header breaks off after a grid size of 500 x 3. Loading must reject it before it
        // writes to the running game.
        bad << "12\r\nGAMETYPE= 2\r\nGRIDSIZE= 500 x 3\r\n";
    }
    fileDialogScript({{true, folder + "/games/bad.sav", 0}});
    SendMessageA(mainwnd, WM_COMMAND, CMD_LOADGAME, 0);
    EXPECT_EQ(block[2][3], 1);
    EXPECT_STREQ(nonofile, "saved.vth");

    // Wipes the game from memory, so the values checked below can come only from the file.
    cleargrid(block);
    clearnonoinfo();
    playing = MODENONE;
    fileDialogScript({{true, folder + "/games/mine.sav", 0}});
    SendMessageA(mainwnd, WM_COMMAND, CMD_OPEN, 0); // Ctrl+O outside the editor loads a game
    EXPECT_EQ(playing, MODESOLVING);
    EXPECT_STREQ(nonofile, "saved.vth");
    EXPECT_STREQ(nononame, "Saved");
    EXPECT_EQ(xblocks, 6);
    EXPECT_EQ(block[2][3], 1);
    EXPECT_EQ(block[4][1], 2);
    // The difference is compared, not the two values, since the clock may stand elsewhere after
    // loading. The upper limit leaves one second for the load itself.
    uint32_t elapsed = timer - starttime;
    EXPECT_GE(elapsed, 65000u);
    EXPECT_LT(elapsed, 66000u);
}

TEST_F(ShellTest, SavePuzzleAsPuzzleOrBitmap) {
    // The mode decides what the shared commands do: the same CMD_SAVEGAME that wrote a game in the
    // test above writes a puzzle here.
    playing = MODEEDITING;
    xblocks = 3;
    yblocks = 2;
    cleargrid(block);
    // Two opposite corners of a 3 x 2 grid, so swapped or mirrored axes would show up when the
    // file is read back.
    block[0][0] = block[2][1] = 1;
    setheadertext(nononame, "Tiny");
    std::filesystem::create_directories(folder + "/out");
    fileDialogScript({{true, folder + "/out/tiny", 2}}); // the bitmap type
    SendMessageA(mainwnd, WM_COMMAND, CMD_SAVEPUZZLE, 0);
    EXPECT_TRUE(std::filesystem::exists(folder + "/out/tiny.bmp"));
    EXPECT_STREQ(nonofile, ""); // a bitmap is no puzzle file
    ASSERT_EQ(fileDialogRequests().size(), 1u);
    EXPECT_EQ(fileDialogRequests()[0].title, "Save Puzzle");
    // The file dialog is offered the puzzle's title as the name.
    EXPECT_EQ(fileDialogRequests()[0].proposedName, "Tiny");
    fileDialogScript({{true, folder + "/out/tiny", 1}});
    SendMessageA(mainwnd, WM_COMMAND, CMD_SAVEGAME, 0); // Ctrl+S in the editor saves the puzzle
    EXPECT_TRUE(std::filesystem::exists(folder + "/out/tiny.vth"));
    EXPECT_STREQ(nonofile, "tiny.vth"); // the bare name, though saved outside the library
    PUZZLEFILE* read = new PUZZLEFILE();
    ASSERT_TRUE(readpuzzle((folder + "/out/tiny.vth").c_str(), read, false));
    EXPECT_STREQ(read->info.name, "Tiny");
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->solution[0][0], 1);
    EXPECT_EQ(read->solution[2][1], 1);
    EXPECT_EQ(read->solution[1][0], 0);
    delete read;
    // The mode is a global that outlives this test body, so editing is ended here.
    playing = MODENONE;
}

// ---- Placing a dialog ----

TEST_F(ShellTest, DialogsAreCentredOverTheirOwnerOrElseTheScreen) {
    // A template without controls, 80 x 40 dialog units in size, is enough, since only the
    // position is tested.
    static const DialogTemplate small = {
        WS_POPUP | WS_CAPTION, 0, 0, 0, 80, 40, "Small", nullptr, 0, nullptr, 0};
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT ownerRect{};
    ASSERT_TRUE(GetWindowRect(mainwnd, &ownerRect));
    struct Case {
        HWND owner;
        RECT over;
    } cases[] = {{mainwnd, ownerRect}, {nullptr, screen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner ? "owned" : "without owner");
        // Created modeless and without a procedure, so the test can measure the dialog before and
        // after it calls initdialog itself.
        HWND dialog = CreateDialogIndirectParamA(hinst, &small, c.owner, nullptr, 0);
        ASSERT_NE(dialog, nullptr);
        RECT d{};
        ASSERT_TRUE(GetWindowRect(dialog, &d));
        initdialog(dialog);
        RECT placed{};
        ASSERT_TRUE(GetWindowRect(dialog, &placed));
        // Half of the spare room goes to the left: in an area from 0 to 800, a dialog 200 wide
        // lands at 300. A dialog wider than the area gives a negative offset, such as -50 for 300
        // over 200.
        int x = c.over.left + ((c.over.right - c.over.left) - (d.right - d.left)) / 2;
        int y = c.over.top + ((c.over.bottom - c.over.top) - (d.bottom - d.top)) / 2;
        // A position left of or above the screen is raised to 0, so the caption stays within
        // reach.
        EXPECT_EQ(placed.left, x < 0 ? 0 : x);
        EXPECT_EQ(placed.top, y < 0 ? 0 : y);
        EXPECT_EQ(placed.right - placed.left, d.right - d.left) << "the size stays";
        // No modal loop ends this dialog, so it is destroyed before the next round.
        DestroyWindow(dialog);
    }
}
