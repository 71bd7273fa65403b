// Dialogs from templates: keys, modality, buttons, edits, list and combo boxes, directory listings.
#include "win_test_support.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {

// One WM_COMMAND as the dialog procedure received it: the control id from the low word of wParam
// and the notification code from the high word.
struct Event {
    int id;
    int code;
};
// Both vectors collect across all dialogs of a test and grow until something clears them. SetUp
// empties them, and tests call commands.clear() before a step so that earlier notifications cannot
// satisfy the next expectation.
std::vector<Event> commands;
std::vector<UINT> dialogMessages;
INT_PTR endOn = 0; // the command id that ends the dialog with its own value

// Shared dialog procedure: it records every message, splits WM_COMMAND into an Event, and ends the
// dialog when endOn asks for it. With endOn at 0 it ends nothing, so tests can press OK or Cancel
// and keep working with the same dialog.
INT_PTR CALLBACK_dialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    dialogMessages.push_back(msg);
    if (msg == WM_COMMAND) {
        commands.push_back({LOWORD(wp), HIWORD(wp)});
        if (endOn && LOWORD(wp) == endOn && HIWORD(wp) == BN_CLICKED) {
            // The result is 100 plus the id, so OK (1) gives 101. That cannot be mistaken for the
            // plain IDCANCEL (2) or the -1 which the modal tests expect from dialogs that ended
            // another way.
            EndDialog(dlg, 100 + LOWORD(wp));
            return TRUE;
        }
    }
    // Zero reports the message as not handled, which leaves the default processing to the dialog
    // code.
    return 0;
}

// The order of the items is also the tab order. 608 lacks WS_TABSTOP and so does the group frame,
// so Tab goes 605, 607, 603, OK, Cancel and back to 605. The frame's negative y puts it partly
// above the client area, which the layout test relies on.
const DialogItemTemplate optionItems[] = {
    {"EDIT", "5", 605, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER, 0, 10, 10, 40, 12},
    {"BUTTON", "Fix", 607, WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON | WS_GROUP, 0, 10, 30, 60, 10},
    {"BUTTON", "Add", 608, WS_VISIBLE | BS_RADIOBUTTON, 0, 10, 42, 60, 10},
    {"BUTTON", "Auto", 603, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | WS_GROUP, 0, 10, 56, 60, 10},
    {"BUTTON", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 40, 80, 50, 14},
    {"BUTTON", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 100, 80, 50, 14},
    {"BUTTON", "Group", -1, WS_VISIBLE | BS_GROUPBOX, 0, 5, -12, 150, 40},
};
// The last value is the number of items and is written by hand, so it must change together with
// optionItems. The size of 200 by 100 is in dialog units, not pixels.
const DialogTemplate optionDialog = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                     0,
                                     0,
                                     0,
                                     200,
                                     100,
                                     "Options",
                                     "MS Sans Serif",
                                     8,
                                     optionItems,
                                     7};

// No default push button: Enter sends IDOK.
const DialogItemTemplate libraryItems[] = {
    {"LISTBOX", "", 1001, WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY, 0, 5, 5,
     100, 80},
    {"BUTTON", "Delete", 1009, WS_VISIBLE | WS_TABSTOP, 0, 110, 5, 50, 14},
    {"BUTTON", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 110, 25, 50, 14},
    {"COMBOBOX", "", 1005, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 110, 45, 50, 61},
    {"EDIT", "", 1008, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE, 0, 5, 90, 100, 30},
};
// As above, the closing 5 must match the number of entries in libraryItems.
const DialogTemplate libraryDialog = {WS_POPUP | WS_CAPTION, 0, 0, 0, 170, 130, "Load", nullptr, 0,
                                      libraryItems,          5};

// Creates the dialog without an owner. The templates lack WS_VISIBLE, so it has to be shown
// explicitly, and it is activated so that focus and key tests have an active window to work on.
HWND modeless(const DialogTemplate& t) {
    HWND dlg = CreateDialogIndirectParamA(winInstance(), &t, nullptr, CALLBACK_dialogProc, 0);
    ShowWindow(dlg, SW_SHOW);
    activate(dlg);
    return dlg;
}

// Sends a key press and release to the control's widget, then runs the event loop briefly so that
// the effects have arrived when the caller looks at focus or commands. Tests that fetch the
// messages themselves with PeekMessageA call QTest::keyClick directly, since pumping here would
// deliver the keys first.
void key(HWND control, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(windowWidget(control), k, mods);
    pumpFor(5);
}

// Fixture of all dialog tests. The recording state lives in file-level variables because the
// dialog procedure is a plain function with no access to the fixture, so each test has to start by
// resetting it.
class WinDialog : public WinTest {
  protected:
    // The records are cleared after the base setup, so nothing that happens there can show up in a
    // test.
    void SetUp() override {
        WinTest::SetUp();
        commands.clear();
        dialogMessages.clear();
        endOn = 0;
        dialogAnswerHookSet(nullptr);
    }
    // gtest runs this even when an ASSERT left the test early, so an answer hook set by one test
    // does not go on answering dialogs in the next.
    void TearDown() override {
        dialogAnswerHookSet(nullptr);
        WinTest::TearDown();
    }
    // Tells whether such a notification came at least once since the last clear. It says nothing
    // about order or repetition; tests that care about those walk commands themselves or use
    // clicked().
    static bool has(int id, int code) {
        for (const Event& e : commands)
            if (e.id == id && e.code == code)
                return true;
        return false;
    }
};

} // namespace

TEST_F(WinDialog, TemplatesAreLaidOutInDialogUnits) {
    // One dialog unit is 6/4 pixel across and 13/8 pixel down. 300 units across give 300 * 6 / 4 =
    // 450, and 240 down give 240 * 13 / 8 = 390.
    EXPECT_EQ(dialogUnitsToPixelsX(4), 6);
    EXPECT_EQ(dialogUnitsToPixelsY(8), 13);
    EXPECT_EQ(dialogUnitsToPixelsX(300), 450);
    EXPECT_EQ(dialogUnitsToPixelsY(240), 390);
    HWND dlg = modeless(optionDialog);
    ASSERT_TRUE(dlg);
    RECT cr;
    GetClientRect(dlg, &cr);
    // The template size is that of the client area, without caption and frame: 200 * 6 / 4 = 300
    // and 100 * 13 / 8 = 162.5, rounded to 163.
    EXPECT_EQ(cr.right, 300);
    EXPECT_EQ(cr.bottom, 163);
    HWND ok = GetDlgItem(dlg, IDOK);
    RECT wr, dr;
    GetWindowRect(ok, &wr);
    // GetWindowRect answers in screen coordinates, so the client origin is converted to the screen
    // as well and subtracted. This keeps the checks independent of where the dialog was placed.
    POINT origin{0, 0};
    ClientToScreen(dlg, &origin);
    // OK is at 40, 80 with size 50 by 14: 40 * 6 / 4 = 60, 80 * 13 / 8 = 130, 50 * 6 / 4 = 75 and
    // 14 * 13 / 8 = 22.75, rounded to 23.
    EXPECT_EQ(wr.left - origin.x, 60);
    EXPECT_EQ(wr.top - origin.y, 130);
    EXPECT_EQ(wr.right - wr.left, 75);
    EXPECT_EQ(wr.bottom - wr.top, 23);
    (void)dr;
    // The group frame above the top edge still exists and is clipped.
    HWND group = GetDlgItem(dlg, -1);
    ASSERT_TRUE(group);
    GetWindowRect(group, &wr);
    // -12 * 13 / 8 is -19.5, and the expected -20 shows that halves round away from zero on the
    // negative side too.
    EXPECT_EQ(wr.top - origin.y, -20);
    // WM_INITDIALOG came after the controls existed; missing controls are skipped silently.
    EXPECT_NE(std::find(dialogMessages.begin(), dialogMessages.end(), (UINT)WM_INITDIALOG),
              dialogMessages.end());
    EXPECT_EQ(SendDlgItemMessageA(dlg, 4242, WM_SETTEXT, 0, (LPARAM) "x"), 0);
    EXPECT_FALSE(SetDlgItemTextA(dlg, 4242, "x"));
}

TEST_F(WinDialog, EnterEscAndTabInAModelessDialog) {
    HWND dlg = modeless(optionDialog);
    HWND edit = GetDlgItem(dlg, 605);
    SetFocus(edit);
    EXPECT_EQ(GetFocus(), edit);
    key(edit, Qt::Key_Return);
    EXPECT_TRUE(has(IDOK, BN_CLICKED)); // the default push button
    commands.clear();
    key(edit, Qt::Key_Escape);
    EXPECT_TRUE(has(IDCANCEL, BN_CLICKED));
    // Tab walks the tab stops in template order and wraps; Shift+Tab goes back.
    key(edit, Qt::Key_Tab);
    // 608 is passed over on the way from 607 to 603 because it is no tab stop.
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 607));
    key(GetFocus(), Qt::Key_Tab);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 603));
    // Two steps at once: from 603 to OK, then to Cancel.
    key(GetFocus(), Qt::Key_Tab);
    key(GetFocus(), Qt::Key_Tab);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDCANCEL));
    key(GetFocus(), Qt::Key_Tab);
    EXPECT_EQ(GetFocus(), edit);
    key(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDCANCEL));
    // Enter on a focused push button presses that button.
    commands.clear();
    // The template has a default button, but the focused push button takes precedence. The second
    // check makes sure that OK was not pressed as well.
    key(GetFocus(), Qt::Key_Return);
    EXPECT_TRUE(has(IDCANCEL, BN_CLICKED));
    EXPECT_FALSE(has(IDOK, BN_CLICKED));
    // Ending a modeless dialog only hides it.
    EXPECT_TRUE(EndDialog(dlg, 5));
    EXPECT_TRUE(IsWindow(dlg));
    EXPECT_FALSE(IsWindowVisible(dlg));
}

TEST_F(WinDialog, EnterWithoutDefaultButtonSendsIdOkAndMultiLineEditsPassIt) {
    HWND dlg = modeless(libraryDialog);
    HWND list = GetDlgItem(dlg, 1001);
    SetFocus(list);
    key(list, Qt::Key_Return);
    // The template holds no control with the id IDOK, so the command is made up by the dialog
    // keyboard handling and does not come from a button.
    EXPECT_TRUE(has(IDOK, BN_CLICKED));
    commands.clear();
    HWND memo = GetDlgItem(dlg, 1008);
    SetFocus(memo);
    key(memo, Qt::Key_Return);
    EXPECT_TRUE(has(IDOK, BN_CLICKED)); // no ES_WANTRETURN
    char text[16];
    // The empty text proves that Enter was not also inserted as a line break.
    GetWindowTextA(memo, text, sizeof(text));
    EXPECT_STREQ(text, "");
}

TEST_F(WinDialog, ModalDialogDisablesItsOwnerAndReturnsTheEndValue) {
    HWND owner = topLevel("owner", 400, 300);
    endOn = IDOK;
    bool ownerDisabledDuring = false, dialogUsable = false;
    // DialogBoxIndirectParamA does not return until the dialog has ended, so the checks must be
    // scheduled beforehand and run from inside the dialog's own loop. They store their findings in
    // locals, which are tested after the call has returned.
    QTimer::singleShot(50, [&]() {
        HWND dlg = dialogActiveModal();
        ownerDisabledDuring = dlg && !IsWindowEnabled(owner);
        // The dialog itself stays usable although its owner is disabled.
        dialogUsable = dlg && windowWidget(GetDlgItem(dlg, 605))->isEnabled() &&
                       windowWidget(GetDlgItem(dlg, 605))->isEnabledTo(nullptr);
        if (dlg) {
            activate(dlg);
            HWND edit = GetDlgItem(dlg, 605);
            SetFocus(edit);
            // Enter in the edit presses the default button OK. The dialog procedure finds that id
            // in endOn and ends the dialog with 101, which lets the blocked call return.
            QTest::keyClick(windowWidget(edit), Qt::Key_Return);
        }
    });
    INT_PTR r = DialogBoxIndirectParamA(winInstance(), &optionDialog, owner, CALLBACK_dialogProc, 0);
    EXPECT_EQ(r, 100 + IDOK);
    EXPECT_TRUE(ownerDisabledDuring);
    EXPECT_TRUE(dialogUsable);
    // The owner must be usable again once the call is back, and no modal dialog may remain
    // registered as active.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(dialogActiveModal(), nullptr);
    // By resource id, with the answer hook: nothing is shown and nothing blocks.
    resourceAddDialog(600, &optionDialog);
    // The hook gets the dialog, the template it was made from and the resource id. It fills in the
    // edit and clicks OK, so the dialog ends through the same dialog procedure as it would for a
    // user.
    dialogAnswerHookSet([](HWND dlg, const DialogTemplate* t, int id) {
        EXPECT_EQ(id, 600);
        EXPECT_EQ(t, &optionDialog);
        EXPECT_FALSE(IsWindowVisible(dlg));
        SetDlgItemTextA(dlg, 605, "42");
        dialogClick(dlg, IDOK);
    });
    EXPECT_EQ(DialogBoxParamA(winInstance(), MAKEINTRESOURCE(600), owner, CALLBACK_dialogProc, 0),
              100 + IDOK);
    // A hook that does nothing leaves the dialog without an end value. The call still returns,
    // with IDCANCEL, and does not wait for a user.
    dialogAnswerHookSet([](HWND, const DialogTemplate*, int) {});
    EXPECT_EQ(DialogBoxParamA(winInstance(), MAKEINTRESOURCE(600), owner, CALLBACK_dialogProc, 0), IDCANCEL);
    // No dialog was registered under 601, and a dialog that cannot be created returns -1.
    EXPECT_EQ(DialogBoxParamA(winInstance(), MAKEINTRESOURCE(601), owner, CALLBACK_dialogProc, 0), -1);
}

TEST_F(WinDialog, NonAutoRadiosStayAsTheProgramSetsThem) {
    HWND dlg = modeless(optionDialog);
    HWND fix = GetDlgItem(dlg, 607), add = GetDlgItem(dlg, 608);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 607), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 608), BST_UNCHECKED);
    // A BS_RADIOBUTTON does not check itself. The click just reports BN_CLICKED, and changing the
    // check is left to the program.
    QTest::mouseClick(windowWidget(fix), Qt::LeftButton);
    pumpFor(5);
    EXPECT_TRUE(has(607, BN_CLICKED));
    EXPECT_EQ(IsDlgButtonChecked(dlg, 607), BST_UNCHECKED); // a group may have none checked
    commands.clear();
    CheckDlgButton(dlg, 608, BST_CHECKED);
    EXPECT_TRUE(commands.empty()); // setting a check notifies nobody
    EXPECT_EQ(IsDlgButtonChecked(dlg, 608), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 607), BST_UNCHECKED);
    // Checks 607 and clears the rest of the range from 607 to 608, which takes away the check that
    // CheckDlgButton had put on 608.
    CheckRadioButton(dlg, 607, 608, 607);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 607), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 608), BST_UNCHECKED);
    // Auto check boxes toggle themselves before their BN_CLICKED.
    dialogClick(dlg, 603);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 603), BST_CHECKED);
    EXPECT_TRUE(has(603, BN_CLICKED));
    (void)add;
}

TEST_F(WinDialog, EditNotifiesChangesAtOnceAndLosesFocusBeforeTheClick) {
    HWND dlg = modeless(optionDialog);
    HWND edit = GetDlgItem(dlg, 605);
    SetDlgItemInt(dlg, 605, 17, FALSE);
    // Creating the dialog may already have notified, so only the last two entries are looked at:
    // EN_UPDATE comes first, then EN_CHANGE.
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[commands.size() - 2].code, EN_UPDATE);
    EXPECT_EQ(commands.back().code, EN_CHANGE);
    BOOL ok = FALSE;
    EXPECT_EQ(GetDlgItemInt(dlg, 605, &ok, FALSE), 17u);
    EXPECT_TRUE(ok);
    // Text and the expected result of GetDlgItemInt. Leading spaces are skipped, but an empty
    // text, a trailing letter or a number too large for 32 bits fails, which gives the value 0 and
    // sets the flag to FALSE.
    struct Case {
        const char* text;
        UINT value;
        BOOL ok;
    } cases[] = {{"", 0, FALSE}, {"  42", 42, TRUE}, {"4x", 0, FALSE}, {"99999999999", 0, FALSE}};
    for (const Case& k : cases) {
        // ES_NUMBER keeps the user from typing letters; the program can still set them.
        SetDlgItemTextA(dlg, 605, k.text);
        EXPECT_EQ(GetDlgItemInt(dlg, 605, &ok, FALSE), k.value) << k.text;
        EXPECT_EQ(ok, k.ok) << k.text;
    }
    SetDlgItemTextA(dlg, 605, "");
    SetFocus(edit);
    // Typed input passes the ES_NUMBER filter, so the 7 arrives and the a is dropped.
    QTest::keyClicks(windowWidget(edit), "7a");
    pumpFor(5);
    char text[8];
    GetDlgItemTextA(dlg, 605, text, sizeof(text));
    EXPECT_STREQ(text, "7");
    commands.clear();
    // endOn is 0 here, so the dialog procedure does not end the dialog on this click and the edit
    // can be used again below.
    QTest::mouseClick(windowWidget(GetDlgItem(dlg, IDCANCEL)), Qt::LeftButton);
    pumpFor(5);
    // Positions of the first EN_KILLFOCUS of the edit and the first click of Cancel, with -1 for
    // not seen. A program that validates an edit when it loses focus depends on the first coming
    // before the second.
    int kill = -1, click = -1;
    for (size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].id == 605 && commands[i].code == EN_KILLFOCUS && kill < 0)
            kill = (int)i;
        if (commands[i].id == IDCANCEL && commands[i].code == BN_CLICKED && click < 0)
            click = (int)i;
    }
    ASSERT_GE(kill, 0);
    ASSERT_GE(click, 0);
    EXPECT_LT(kill, click);
    // A limit keeps longer input out.
    SendDlgItemMessageA(dlg, 605, EM_LIMITTEXT, 3, 0);
    // The click on Cancel took the focus away, so it is given back before typing.
    SetFocus(edit);
    SetDlgItemTextA(dlg, 605, "");
    QTest::keyClicks(windowWidget(edit), "123456");
    pumpFor(5);
    GetDlgItemTextA(dlg, 605, text, sizeof(text));
    EXPECT_STREQ(text, "123");
}

TEST_F(WinDialog, SortedListBoxAndDropDownList) {
    HWND dlg = modeless(libraryDialog);
    HWND list = GetDlgItem(dlg, 1001);
    for (const char* s : {"beta.vth", "Alpha.vth", "gamma.vth", "alpha2.vth"})
        SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)s);
    // Case does not separate the two alpha names: they are equal up to the sixth character, where
    // the dot sorts before the 2.
    const char* want[] = {"Alpha.vth", "alpha2.vth", "beta.vth", "gamma.vth"};
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 4);
    for (int i = 0; i < 4; ++i) {
        char text[32];
        // LB_GETTEXT returns the length without the terminating zero.
        EXPECT_EQ(SendMessageA(list, LB_GETTEXT, i, (LPARAM)text), (LRESULT)strlen(want[i]));
        EXPECT_STREQ(text, want[i]);
    }
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    commands.clear();
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 2, 0), 2);
    // Index 9 is out of range with four entries. The call fails and also removes the selection of
    // entry 2, as the next line confirms.
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 9, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    // A start index of -1 searches from the top. The whole string must match, but case is ignored,
    // so BETA.VTH finds beta.vth at index 2.
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "BETA.VTH"), 2);
    EXPECT_TRUE(commands.empty()); // programmatic selection does not notify
    // The user's selection and double click notify.
    QWidget* lw = windowWidget(list);
    // Item rectangles are relative to the viewport of the list widget, so the simulated clicks
    // below go to the viewport and not to the widget itself.
    QListWidget* qlist = qobject_cast<QListWidget*>(lw);
    ASSERT_TRUE(qlist);
    QRect item1 = qlist->visualItemRect(qlist->item(1));
    QTest::mouseClick(qlist->viewport(), Qt::LeftButton, Qt::NoModifier, item1.center());
    QTest::mouseDClick(qlist->viewport(), Qt::LeftButton, Qt::NoModifier, item1.center());
    pumpFor(5);
    EXPECT_TRUE(has(1001, LBN_SELCHANGE));
    EXPECT_TRUE(has(1001, LBN_DBLCLK));
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    // A click on the item the program selected notifies once, with that item selected.
    SendMessageA(list, LB_SETCURSEL, 3, 0);
    commands.clear();
    QTest::mouseClick(qlist->viewport(), Qt::LeftButton, Qt::NoModifier,
                      qlist->visualItemRect(qlist->item(3)).center());
    // Counting is needed here because has() would accept a doubled notification.
    int changes = 0;
    for (const Event& e : commands)
        changes += e.id == 1001 && e.code == LBN_SELCHANGE;
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
    // And a click on another item notifies once too.
    commands.clear();
    QTest::mouseClick(qlist->viewport(), Qt::LeftButton, Qt::NoModifier,
                      qlist->visualItemRect(qlist->item(0)).center());
    changes = 0;
    for (const Event& e : commands)
        changes += e.id == 1001 && e.code == LBN_SELCHANGE;
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);

    HWND combo = GetDlgItem(dlg, 1005);
    RECT cr;
    GetWindowRect(combo, &cr);
    // 61 units would be about 99 pixels, yet the closed box may take at most 24.
    EXPECT_LE(cr.bottom - cr.top, 24); // the template height includes the open list
    commands.clear();
    // The combo box has no sort style, so the entries stay in the order added: index 4 is "5/10",
    // and the valid indexes run from 0 to 9.
    for (int i = 1; i <= 10; ++i) {
        char t[8];
        snprintf(t, sizeof(t), "%i/10", i);
        SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)t);
    }
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 4, 0), 4);
    SendMessageA(combo, CB_SETITEMDATA, 4, 77);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 4, 0), 77);
    // Index 10 is one past the end. As in the list box, this fails and clears the selection.
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 10, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(commands.empty());
}

TEST_F(WinDialog, DirectoryListMatchesWithoutCaseAndMovesTheCurrentFolder) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QDir(tmp.path()).mkdir("Puzzles");
    // Three names match *.vth in differing case. d.vthx shows that the pattern must cover the
    // whole name and not just its beginning.
    for (const char* name : {"b.vth", "A.VTH", "c.Vth", "notes.txt", "d.vthx"}) {
        QFile f(tmp.path() + "/Puzzles/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder whose name matches the pattern: it must not appear, because DDL_READWRITE asks for
    // plain files.
    QDir(tmp.path() + "/Puzzles").mkdir("sub.vth");
    // The current folder belongs to the whole process and DlgDirListA changes it, so it is saved
    // here and restored at the end of the test.
    char oldCwd[4096];
    ASSERT_TRUE(getcwd(oldCwd, sizeof(oldCwd)));
    ASSERT_EQ(chdir(tmp.path().toLocal8Bit().constData()), 0);
    HWND dlg = modeless(libraryDialog);
    // The buffer must be writable: DlgDirListA enters the folder and cuts the path down to the
    // bare pattern. The lower case "puzzles" has to find the folder Puzzles.
    char spec[64] = "puzzles/*.vth";
    EXPECT_EQ(DlgDirListA(dlg, spec, 1001, 0, DDL_READWRITE), 1);
    EXPECT_STREQ(spec, "*.vth");
    HWND list = GetDlgItem(dlg, 1001);
    std::vector<std::string> names;
    for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
        char t[64];
        SendMessageA(list, LB_GETTEXT, i, (LPARAM)t);
        names.push_back(t);
    }
    std::vector<std::string> want = {"A.VTH", "b.vth", "c.Vth"};
    EXPECT_EQ(names, want);
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof(cwd)));
    EXPECT_EQ(QDir(cwd).dirName(), QString("Puzzles"));
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    char chosen[64];
    // FALSE means that the selected entry is a file and not a folder; the name is copied to the
    // buffer either way.
    EXPECT_FALSE(DlgDirSelectExA(dlg, chosen, sizeof(chosen), 1001));
    EXPECT_STREQ(chosen, "b.vth");
    // A missing folder lists nothing and leaves the current folder.
    char missing[64] = "nowhere/*.vth";
    EXPECT_EQ(DlgDirListA(dlg, missing, 1001, 0, DDL_READWRITE), 0);
    ASSERT_TRUE(getcwd(cwd, sizeof(cwd)));
    EXPECT_EQ(QDir(cwd).dirName(), QString("Puzzles"));
    ASSERT_EQ(chdir(oldCwd), 0);
}

TEST_F(WinDialog, EnvironmentAnswersDialogsInTurn) {
    endOn = IDOK;
    // A bar separates the answers for successive dialogs, and semicolons separate the steps within
    // one. The first dialog gets 603 checked, 42 written to 605 and OK pressed; the second is
    // cancelled.
    setenv("PLATFORM_DIALOG_ANSWER", "603=1;605=42;ok|cancel", 1);
    // Static so that the lambda below can use it without a capture, which it must not have to
    // serve as a dialog procedure. A static outlives the test, hence the clear when the test is
    // repeated.
    static std::vector<std::string> states;
    states.clear();
    // Reads the controls when OK arrives, before passing the message on, because
    // CALLBACK_dialogProc ends the dialog.
    auto proc = [](HWND dlg, UINT msg, WPARAM wp, LPARAM lp) -> INT_PTR {
        if (msg == WM_COMMAND && LOWORD(wp) == IDOK) {
            char t[8];
            GetDlgItemTextA(dlg, 605, t, sizeof(t));
            states.push_back(std::to_string(IsDlgButtonChecked(dlg, 603)) + " " + t);
        }
        return CALLBACK_dialogProc(dlg, msg, wp, lp);
    };
    EXPECT_EQ(DialogBoxIndirectParamA(winInstance(), &optionDialog, nullptr, proc, 0), 100 + IDOK);
    EXPECT_TRUE(has(603, BN_CLICKED));
    EXPECT_TRUE(has(605, EN_CHANGE));
    // One entry, "1 42", shows that the steps before ok had taken effect and that the cancelled
    // dialogs never reached IDOK.
    EXPECT_EQ(states, std::vector<std::string>{"1 42"});
    EXPECT_EQ(DialogBoxIndirectParamA(winInstance(), &optionDialog, nullptr, proc, 0), IDCANCEL);
    // The list of answers is used up by now, and a further dialog is cancelled instead of waiting
    // for input.
    EXPECT_EQ(DialogBoxIndirectParamA(winInstance(), &optionDialog, nullptr, proc, 0), IDCANCEL);
    // The environment outlives the test, so a leftover value would answer dialogs in later tests.
    unsetenv("PLATFORM_DIALOG_ANSWER");
}

TEST_F(WinDialog, ADisabledOwnerKeepsItsLookButTakesNoInput) {
    HWND owner = topLevel("owner", 300, 200);
    HWND button = CreateWindowExA(0, "BUTTON", "Go", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, owner, (HMENU)9,
                                  winInstance(), nullptr);
    HWND pane = child(owner, 5, 100, 10, 50, 50);
    EnableWindow(owner, FALSE);
    EXPECT_FALSE(IsWindowEnabled(owner));
    // The disabled state belongs to the owner alone. Its children still report themselves enabled,
    // although mouse input no longer reaches them.
    EXPECT_TRUE(IsWindowEnabled(button));
    EXPECT_TRUE(windowWidget(button)->isEnabled()); // not greyed
    QTest::mouseClick(windowWidget(button), Qt::LeftButton);
    QTest::mouseClick(windowWidget(pane), Qt::LeftButton);
    pumpFor(5);
    EXPECT_TRUE(seenOf(owner, WM_COMMAND).empty());
    EXPECT_TRUE(seenOf(pane, WM_LBUTTONDOWN).empty());
    EnableWindow(owner, TRUE);
    QTest::mouseClick(windowWidget(button), Qt::LeftButton);
    QTest::mouseClick(windowWidget(pane), Qt::LeftButton);
    pumpFor(5);
    // Exactly one of each: the clicks made while the owner was disabled were dropped, not kept and
    // delivered after it was enabled.
    EXPECT_EQ(seenOf(owner, WM_COMMAND).size(), 1u);
    EXPECT_EQ(seenOf(pane, WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(WinDialog, AWindowOfTheProgramsOwnClassInADialogKeepsItsKeys) {
    HWND dlg = modeless(optionDialog);
    HWND render = child(dlg, 1004, 5, 5, 50, 40);
    SetFocus(render);
    windowWidget(render)->setFocusPolicy(Qt::StrongFocus);
    windowWidget(render)->setFocus();
    // Cleared after the focus changes, so that just the two keys below are recorded.
    seen.clear();
    commands.clear();
    key(render, Qt::Key_Escape);
    key(render, Qt::Key_Return);
    EXPECT_TRUE(commands.empty());
    std::vector<WPARAM> downs;
    for (const Seen& s : seenOf(render, WM_KEYDOWN))
        downs.push_back(s.wParam);
    EXPECT_EQ(downs, (std::vector<WPARAM>{VK_ESCAPE, VK_RETURN}));
    // Through IsDialogMessage, as a dialog's own loop does, the dialog takes them.
    QTest::keyClick(windowWidget(render), Qt::Key_Escape);
    MSG m;
    // The usual loop of a modeless dialog: what IsDialogMessageA has handled must not be
    // translated and dispatched again. Here it turns Escape into the IDCANCEL command, which the
    // plain key presses above did not cause.
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        if (!IsDialogMessageA(dlg, &m)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    EXPECT_TRUE(has(IDCANCEL, BN_CLICKED));
}

namespace {

// Two groups of auto radio buttons (the second led by a disabled one), a pair the program checks
// itself, check boxes, push buttons and a labelled edit, most with mnemonics.
constexpr DWORD VT = WS_VISIBLE | WS_TABSTOP;
// A group runs from one WS_GROUP item up to the next, so the order of the entries decides what the
// arrows reach: 711 to 713, 721 to 723, 751 and 752, 731 to 733, and the push buttons. The label
// must stand directly before the edit, since its mnemonic passes the focus to the control that
// follows.
const DialogItemTemplate keyItems[] = {
    {"STATIC", "&Name:", -1, WS_VISIBLE | SS_LEFT, 0, 5, 5, 30, 10},
    {"EDIT", "", 701, VT | WS_BORDER | ES_AUTOHSCROLL, 0, 40, 5, 60, 12},
    {"BUTTON", "&Small", 711, VT | WS_GROUP | BS_AUTORADIOBUTTON, 0, 5, 20, 50, 10},
    {"BUTTON", "&Medium", 712, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 5, 30, 50, 10},
    {"BUTTON", "&Large", 713, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 5, 40, 50, 10},
    {"BUTTON", "&Red", 721, VT | WS_GROUP | WS_DISABLED | BS_AUTORADIOBUTTON, 0, 60, 20, 50, 10},
    {"BUTTON", "&Green", 722, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 60, 30, 50, 10},
    {"BUTTON", "&Blue", 723, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 60, 40, 50, 10},
    {"BUTTON", "Up", 751, VT | WS_GROUP | BS_RADIOBUTTON, 0, 115, 20, 40, 10},
    {"BUTTON", "Down", 752, WS_VISIBLE | BS_RADIOBUTTON, 0, 115, 30, 40, 10},
    {"BUTTON", "&Wrap", 731, VT | WS_GROUP | BS_AUTOCHECKBOX, 0, 5, 55, 50, 10},
    {"BUTTON", "&&Tea", 732, VT | BS_AUTOCHECKBOX, 0, 60, 55, 50, 10},
    {"BUTTON", "Salt && &Pepper", 733, VT | BS_AUTOCHECKBOX, 0, 115, 55, 60, 10},
    {"BUTTON", "&OK", IDOK, VT | WS_GROUP | BS_DEFPUSHBUTTON, 0, 5, 70, 40, 14},
    {"BUTTON", "&Cancel", IDCANCEL, VT | BS_PUSHBUTTON, 0, 50, 70, 40, 14},
    {"BUTTON", "&Apply", 741, VT | WS_DISABLED | BS_PUSHBUTTON, 0, 95, 70, 40, 14},
    {"BUTTON", "Page &2", 742, VT | BS_PUSHBUTTON, 0, 140, 70, 40, 14},
};
const DialogTemplate keyDialog = {
    WS_POPUP | WS_CAPTION | DS_MODALFRAME,        0, 0, 0, 190, 90, "Keys", nullptr, 0, keyItems,
    (int)(sizeof(keyItems) / sizeof(keyItems[0]))};
// The radio buttons and check boxes in template order. checkedIn returns ids in this order, and
// the expected lists are compared element by element.
const int checkable[] = {711, 712, 713, 721, 722, 723, 751, 752, 731, 732, 733};

// Ids of the clicked buttons in order of arrival, with repeats kept, so a button that notifies
// twice fails the comparison.
std::vector<int> clicked() {
    std::vector<int> out;
    for (const Event& e : commands)
        if (e.code == BN_CLICKED)
            out.push_back(e.id);
    return out;
}

std::vector<int> checkedIn(HWND dlg) {
    std::vector<int> out;
    for (int id : checkable)
        if (IsDlgButtonChecked(dlg, id) == BST_CHECKED)
            out.push_back(id);
    return out;
}

} // namespace

TEST_F(WinDialog, ArrowsWalkTheFocusedControlsGroup) {
    // One key press and its expected outcome. Down from 723, for instance, wraps to the leader
    // 721, finds it disabled and goes on to 722, which as an auto radio button gets checked and
    // reports a click.
    struct Case {
        int from;
        Qt::Key key;
        int to;                  // the focus after the key
        std::vector<int> checks; // the checked buttons after it, from none checked
        std::vector<int> clicks;
    } cases[] = {
        {711, Qt::Key_Down, 712, {712}, {712}},
        {712, Qt::Key_Right, 713, {713}, {713}},
        {713, Qt::Key_Down, 711, {711}, {711}}, // wraps and stays in the group
        {711, Qt::Key_Up, 713, {713}, {713}},
        {713, Qt::Key_Left, 712, {712}, {712}},
        {722, Qt::Key_Down, 723, {723}, {723}},
        {723, Qt::Key_Down, 722, {722}, {722}}, // skips the disabled leader, not into the group before
        {722, Qt::Key_Up, 723, {723}, {723}},
        {751, Qt::Key_Down, 752, {}, {}},  // a radio button the program checks moves only the focus
        {731, Qt::Key_Right, 732, {}, {}}, // and so does a check box
        {733, Qt::Key_Down, 731, {}, {}},
        {IDOK, Qt::Key_Right, IDCANCEL, {}, {}},
        {IDCANCEL, Qt::Key_Right, 742, {}, {}}, // past the disabled button
        {742, Qt::Key_Right, IDOK, {}, {}},
        {701, Qt::Key_Down, 701, {}, {}}, // an edit keeps its arrows
    };
    for (const Case& c : cases) {
        // Each case gets its own dialog, because the expected checks assume that nothing was
        // checked before the key.
        HWND dlg = modeless(keyDialog);
        HWND from = GetDlgItem(dlg, c.from);
        SetFocus(from);
        commands.clear();
        key(from, c.key);
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, c.to)) << c.from << " key " << c.key;
        EXPECT_EQ(checkedIn(dlg), c.checks) << c.from << " key " << c.key;
        EXPECT_EQ(clicked(), c.clicks) << c.from << " key " << c.key;
        DestroyWindow(dlg);
    }
    // In the edit the arrow moved the caret.
    HWND dlg = modeless(keyDialog);
    HWND edit = GetDlgItem(dlg, 701);
    SetDlgItemTextA(dlg, 701, "abc");
    SetFocus(edit);
    // The caret is put behind the c at position 3, so one Left must leave it at 2.
    SendMessageA(edit, EM_SETSEL, 3, 3);
    key(edit, Qt::Key_Left);
    DWORD from = 0;
    SendMessageA(edit, EM_GETSEL, (WPARAM)&from, 0);
    EXPECT_EQ(from, 2u);
    // The group of a control is found through hidden and disabled members too.
    EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, 722), TRUE), GetDlgItem(dlg, 723));
    // TRUE asks for the previous member and FALSE for the next, wrapping within the group. Before
    // 722 comes the disabled 721, so the search goes on to 723; after 752 it returns to 751.
    EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, 752), FALSE), GetDlgItem(dlg, 751));
    ShowWindow(GetDlgItem(dlg, 752), SW_HIDE);
    EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, 751), FALSE), GetDlgItem(dlg, 751)); // alone now
}

TEST_F(WinDialog, MnemonicsActivateTheirControls) {
    // Radio buttons and check boxes take the focus and are checked and clicked, while push buttons
    // are clicked without taking it. In the edit a mnemonic needs Alt, because a plain letter is
    // text; on a button the letter alone will do. Control with a letter is no mnemonic.
    struct Case {
        int focus;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int to; // the focus after the key
        std::vector<int> checks;
        std::vector<int> clicks;
        const char* typed; // what the edit holds after
    } cases[] = {
        {711, Qt::Key_N, Qt::AltModifier, 701, {}, {}, ""}, // a label hands on to its edit
        {711, Qt::Key_N, Qt::NoModifier, 701, {}, {}, ""},  // a radio button takes no letters
        {701, Qt::Key_L, Qt::AltModifier, 713, {713}, {713}, ""},
        {701, Qt::Key_L, Qt::NoModifier, 701, {}, {}, "l"}, // the edit types it
        {711, Qt::Key_W, Qt::NoModifier, 731, {731}, {731}, ""},
        {IDOK, Qt::Key_P, Qt::ShiftModifier, 733, {733}, {733}, ""},
        {701, Qt::Key_C, Qt::AltModifier, 701, {}, {IDCANCEL}, ""}, // a push button keeps the focus where it
                                                                    // was
        {711, Qt::Key_O, Qt::NoModifier, 711, {}, {IDOK}, ""},
        {711, Qt::Key_2, Qt::AltModifier, 711, {}, {742}, ""},
        {711, Qt::Key_T, Qt::NoModifier, 711, {}, {}, ""}, // "&&" is an ampersand
        {711, Qt::Key_T, Qt::AltModifier, 711, {}, {}, ""},
        {711, Qt::Key_A, Qt::AltModifier, 711, {}, {}, ""}, // disabled
        {711, Qt::Key_R, Qt::NoModifier, 711, {}, {}, ""},
        {711, Qt::Key_W, Qt::ControlModifier, 711, {}, {}, ""},
        {711, Qt::Key_Z, Qt::AltModifier, 711, {}, {}, ""},
    };
    for (const Case& c : cases) {
        HWND dlg = modeless(keyDialog);
        HWND focus = GetDlgItem(dlg, c.focus);
        SetFocus(focus);
        commands.clear();
        // Fresh dialog, focus, cleared records and then the key: clearing last keeps notifications
        // from the setup out of clicked().
        key(focus, c.key, c.mods);
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, c.to)) << c.focus << " key " << c.key;
        EXPECT_EQ(checkedIn(dlg), c.checks) << c.focus << " key " << c.key;
        EXPECT_EQ(clicked(), c.clicks) << c.focus << " key " << c.key;
        char text[8];
        GetDlgItemTextA(dlg, 701, text, sizeof(text));
        EXPECT_STREQ(text, c.typed) << c.focus << " key " << c.key;
        DestroyWindow(dlg);
    }
}

TEST_F(WinDialog, AltKeysThatAreNoMnemonicPassOn) {
    HWND dlg = modeless(keyDialog);
    HWND render = child(dlg, 1004, 5, 5, 50, 40);
    windowWidget(render)->setFocusPolicy(Qt::StrongFocus);
    SetFocus(render);
    windowWidget(render)->setFocus();
    seen.clear();
    commands.clear();
    // F4 and Z belong to no control of the dialog, whereas N is the mnemonic of the label. The
    // keys are not pumped here, so that the loop below can offer them to IsDialogMessageA first.
    for (Qt::Key k : {Qt::Key_F4, Qt::Key_Z, Qt::Key_N})
        QTest::keyClick(windowWidget(render), k, Qt::AltModifier);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        if (!IsDialogMessageA(dlg, &m)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    std::vector<WPARAM> downs;
    // Alt itself also arrives as WM_SYSKEYDOWN, with VK_MENU, and is left out so that just the
    // keys pressed with it are compared.
    for (const Seen& s : seenOf(render, WM_SYSKEYDOWN))
        if (s.wParam != VK_MENU)
            downs.push_back(s.wParam);
    EXPECT_EQ(downs, (std::vector<WPARAM>{VK_F4, 'Z'}));
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 701)); // Alt+N was the label's
    // Without IsDialogMessage the program's own window keeps even its letters.
    SetFocus(render);
    // Alt+N had moved the focus to the edit, so the window needs it back before the plain N is
    // sent.
    windowWidget(render)->setFocus();
    seen.clear();
    key(render, Qt::Key_N);
    EXPECT_EQ(GetFocus(), render);
    EXPECT_EQ(seenOf(render, WM_KEYDOWN).size(), 1u);
}
