// Menus from tables, item states, menu swaps and accelerators.
#include "win_test_support.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

// A flat table read depth first: MF_POPUP opens a submenu whose items follow, and MF_END marks the
// last item of its level. File holds 206, a separator and 209; Editor is the last entry of the bar
// and holds 230 and 231. The seven entries are counted by hand in the calls below.
const MenuTemplateItem fileMenu[] = {
    {MF_POPUP, 0, "&File"},
    {0, 206, "&Load Puzzle\tCtrl+L"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, 209, "E&xit\tEsc"},
    {MF_POPUP | MF_END, 0, "&Editor"},
    {0, 230, "&Create New Puzzle\tCtrl+C"},
    {MF_END, 231, "&Edit This Puzzle\tCtrl+E"},
};
const MenuTemplateItem gameMenu[] = {
    {MF_POPUP, 0, "&Game"},          {0, 220, "&Undo\tCtrl+Z"},          {MF_END, 221, "&Redo\tCtrl+Y"},
    {MF_POPUP | MF_END, 0, "&Help"}, {MF_END, 242, "&Vorlith Help\tF1"},
};
// Some commands repeat ids from the menu tables, such as 209 and 231, so the state of the menu
// item matters to them. Others, such as 65 and 52, have no item in either table.
const ACCEL accels[] = {
    {FVIRTKEY | FCONTROL, 'O', 65}, {FVIRTKEY, VK_F2, 64},           {FVIRTKEY | FCONTROL, 'Z', 220},
    {FVIRTKEY, VK_ESCAPE, 209},     {FVIRTKEY | FCONTROL, 'E', 231}, {FVIRTKEY, VK_UP, 52},
};

// Looks one level below the menu bar and returns the first item whose text starts with the prefix,
// or null. The prefix includes the "&" of the shortcut letter.
QAction* actionWithText(QWidget* top, const QString& prefix) {
    for (QMenuBar* bar : top->findChildren<QMenuBar*>())
        for (QAction* a : bar->actions())
            if (a->menu())
                for (QAction* b : a->menu()->actions())
                    if (b->text().startsWith(prefix))
                        return b;
    return nullptr;
}

} // namespace

using WinMenu = WinTest;

TEST_F(WinMenu, TemplatesBuildNestedMenus) {
    HMENU bar = LoadMenuIndirectA(fileMenu, 7);
    ASSERT_TRUE(bar);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    HMENU file = GetSubMenu(bar, 0), editor = GetSubMenu(bar, 1);
    // The separator counts as an item, so positions run 0 to 2 and the separator is at 1.
    EXPECT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemID(file, 0), 206u);
    EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(editor, 1), 231u);
    char text[64];
    // A search by command goes down into submenus: the bar itself has no item 209, its File menu
    // does.
    GetMenuStringA(bar, 209, text, sizeof(text), MF_BYCOMMAND);
    EXPECT_STREQ(text, "E&xit\tEsc");
    resourceAddMenu(100, fileMenu, 7);
    HMENU loaded = LoadMenuA(winInstance(), MAKEINTRESOURCE(100));
    EXPECT_EQ(GetMenuItemCount(loaded), 2);
    EXPECT_EQ(LoadMenuA(winInstance(), MAKEINTRESOURCE(999)), nullptr);
    DestroyMenu(bar);
    DestroyMenu(loaded);
}

TEST_F(WinMenu, ItemStatesChangeOnMenusThatAreNotShownAndShowAfterTheSwap) {
    HWND top = topLevel("main", 400, 300);
    HMENU a = LoadMenuIndirectA(fileMenu, 7);
    HMENU b = LoadMenuIndirectA(gameMenu, 5);
    ASSERT_TRUE(SetMenu(top, a));
    RECT withMenu;
    GetClientRect(top, &withMenu);
    EXPECT_LT(withMenu.bottom, 300); // the bar takes room from the client area
    // Items of the menu that is not on the window change too.
    EXPECT_EQ(EnableMenuItem(b, 220, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    // The return value is the state before the call: enabled the first time, greyed the second. An
    // id that is not in the menu gives -1.
    EXPECT_EQ(EnableMenuItem(b, 220, MF_BYCOMMAND | MF_GRAYED), (BOOL)MF_GRAYED);
    EXPECT_EQ(CheckMenuItem(b, 221, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(EnableMenuItem(b, 777, MF_BYCOMMAND | MF_GRAYED), -1);
    EXPECT_TRUE(GetMenuState(b, 220, MF_BYCOMMAND) & MF_GRAYED);
    QWidget* frame = windowWidget(top)->window();
    EXPECT_TRUE(actionWithText(frame, "&Load"));
    EXPECT_FALSE(actionWithText(frame, "&Undo"));
    ASSERT_TRUE(SetMenu(top, b));
    EXPECT_EQ(GetMenu(top), b);
    QAction* undo = actionWithText(frame, "&Undo");
    QAction* redo = actionWithText(frame, "&Redo");
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isChecked());
    EXPECT_FALSE(actionWithText(frame, "&Load"));
    // Changing a shown menu updates the bar.
    EnableMenuItem(b, 220, MF_BYCOMMAND | MF_ENABLED);
    // Looked up afresh, since a change to a shown menu may rebuild the bar's actions and leave the
    // earlier pointer stale.
    undo = actionWithText(frame, "&Undo");
    ASSERT_TRUE(undo);
    EXPECT_TRUE(undo->isEnabled());
    // A picked item arrives as WM_COMMAND with HIWORD 0, through the queue.
    undo->trigger();
    EXPECT_TRUE(seenOf(top, WM_COMMAND).empty());
    pumpFor(10);
    auto cmds = seenOf(top, WM_COMMAND);
    ASSERT_EQ(cmds.size(), 1u);
    // The high word tells the sources apart: 0 for a menu pick, 1 for an accelerator.
    EXPECT_EQ(cmds[0].wParam, MAKEWPARAM(220, 0));
    EXPECT_FALSE(menuPick(top, 206)); // not on the current bar
    EnableMenuItem(b, 221, MF_BYCOMMAND | MF_GRAYED);
    // The item is on the bar this time but greyed, which is reason enough to refuse the pick.
    EXPECT_FALSE(menuPick(top, 221));
    // Takes the bar off before the menus are destroyed, so the window does not hold a dead handle;
    // the client area gets the bar's room back.
    SetMenu(top, nullptr);
    RECT without;
    GetClientRect(top, &without);
    EXPECT_GT(without.bottom, withMenu.bottom);
    DestroyMenu(a);
    DestroyMenu(b);
}

TEST_F(WinMenu, AcceleratorsReachTheMainWindowFromAnyWindow) {
    HWND top = topLevel("main", 400, 300);
    HMENU bar = LoadMenuIndirectA(fileMenu, 7);
    SetMenu(top, bar);
    // Greys the item behind Ctrl+E. The accelerator for 231 must then send no command, though the
    // key is in the table.
    EnableMenuItem(bar, 231, MF_BYCOMMAND | MF_GRAYED);
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "12", WS_CHILD | WS_VISIBLE | ES_NUMBER, 10, 10, 60,
                                20, top, (HMENU)61, winInstance(), nullptr);
    HACCEL table = CreateAcceleratorTableA(accels, 6);
    activate(top);
    // The focus is on the child while the table is translated for the main window, so the commands
    // must arrive at the parent.
    SetFocus(edit);
    QWidget* ew = windowWidget(edit);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int command; // 0: no command
    } cases[] = {
        {Qt::Key_O, Qt::ControlModifier, 65},
        {Qt::Key_F2, Qt::NoModifier, 64},
        {Qt::Key_Up, Qt::NoModifier, 52},
        {Qt::Key_Escape, Qt::NoModifier, 209},
        {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, 0}, // modifiers must match exactly
        {Qt::Key_E, Qt::ControlModifier, 0},                     // its menu item is greyed
        {Qt::Key_5, Qt::NoModifier, 0},
    };
    for (const Case& k : cases) {
        seen.clear();
        QTest::keyClick(ew, k.key, k.mods);
        pump(nullptr, 10, top, table);
        std::vector<Seen> cmds;
        // The edit also tells its parent about its own changes through WM_COMMAND, with other
        // codes in the high word. Just the accelerator commands, code 1, are kept.
        for (const Seen& s : seenOf(top, WM_COMMAND))
            if (HIWORD(s.wParam) == 1)
                cmds.push_back(s);
        if (k.command) {
            ASSERT_EQ(cmds.size(), 1u) << k.key;
            EXPECT_EQ(cmds[0].wParam, MAKEWPARAM(k.command, 1));
            EXPECT_EQ(cmds[0].lParam, 0);
        } else {
            EXPECT_TRUE(cmds.empty()) << k.key;
        }
    }
    // Keys the table does not take reach the edit.
    char text[16];
    // The edit began with "12" and took the 5; none of the other keys left a character.
    GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ(text, "125");
    DestroyAcceleratorTable(table);
    EXPECT_EQ(TranslateAcceleratorA(top, table, nullptr), 0);
}

TEST_F(WinMenu, KeysAMenuTakesNeverReachTheWindow) {
    HWND top = topLevel("main", 400, 300);
    SetMenu(top, LoadMenuIndirectA(fileMenu, 7));
    HACCEL table = CreateAcceleratorTableA(accels, 6);
    activate(top);
    QMenuBar* bar = windowWidget(top)->window()->findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    QMenu* file = bar->actions().at(0)->menu();
    ASSERT_TRUE(file);
    // Sends Esc to one widget and returns how many commands reached the window. The table maps Esc
    // to 209, so an Esc that no menu takes gives 1.
    auto escape = [&](QWidget* receiver) {
        seen.clear();
        QTest::keyClick(receiver, Qt::Key_Escape);
        pump(nullptr, 10, top, table);
        return seenOf(top, WM_COMMAND).size();
    };
    // Esc to an open menu, then to the menu bar while its item is still highlighted: the menu takes
    // them, and the window sees no key and no Esc command.
    for (QWidget* receiver : {(QWidget*)file, (QWidget*)bar}) {
        // Set again for each receiver, because the Esc of the round before may have ended the
        // highlight.
        bar->setActiveAction(bar->actions().at(0));
        ASSERT_TRUE(bar->activeAction());
        EXPECT_EQ(escape(receiver), 0u) << receiver->metaObject()->className();
        EXPECT_TRUE(seenOf(top, WM_KEYDOWN).empty()) << receiver->metaObject()->className();
    }
    // Out of the menu, the bar may still hold the focus: Esc is the window's again.
    bar->setActiveAction(nullptr);
    EXPECT_EQ(escape(bar), 1u);
    DestroyAcceleratorTable(table);
}

TEST_F(WinMenu, AHiddenWindowsMenuBarTakesRoomBeforeItIsShown) {
    // For a window without WS_CHILD the menu argument is a real menu, attached from the start with
    // no SetMenu call. The client area must already allow for it, so that a layout worked out
    // before ShowWindow still fits afterwards.
    HWND top = CreateWindowExA(0, "Test Window", "hidden", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                               LoadMenuIndirectA(fileMenu, 7), winInstance(), nullptr);
    ASSERT_TRUE(top);
    EXPECT_FALSE(IsWindowVisible(top));
    RECT hidden;
    GetClientRect(top, &hidden);
    EXPECT_LT(hidden.bottom, 300);
    ShowWindow(top, SW_SHOW);
    RECT shown;
    GetClientRect(top, &shown);
    EXPECT_EQ(shown.bottom, hidden.bottom);
}
