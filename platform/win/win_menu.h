// Menus and accelerator tables. Menus are built with CreateMenu/AppendMenuA or from a template table;
// a menu bar shows in its top-level window after SetMenu. Item states can be changed on any menu,
// shown or not. Accelerators come from tables and reach the window given to TranslateAcceleratorA as
// WM_COMMAND with HIWORD(wParam) = 1.
#pragma once
#include "platform/win/win_window.h"

struct ACCEL {
    BYTE fVirt; // FVIRTKEY | FCONTROL | FSHIFT | FALT
    WORD key;   // virtual key (with FVIRTKEY) or character
    WORD cmd;
};

// One entry of a menu template, in order, depth first: an item with MF_POPUP opens a submenu whose items
// follow it; MF_END marks the last item of its level (of the bar, too). Separators are MF_SEPARATOR with
// no text. Texts keep their "&" mnemonics; a "\t" part is a label only.
struct MenuTemplateItem {
    UINT flags; // MF_POPUP, MF_END, MF_SEPARATOR, MF_GRAYED, MF_CHECKED
    UINT id;
    const char* text;
};

HMENU CreateMenu(void);
HMENU CreatePopupMenu(void);
BOOL DestroyMenu(HMENU menu);
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);
HMENU LoadMenuIndirectA(const MenuTemplateItem* items, int count);
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name); // from the resource registry
#define AppendMenu AppendMenuA
#define InsertMenu InsertMenuA
#define ModifyMenu ModifyMenuA
#define LoadMenu LoadMenuA
#define LoadMenuIndirect LoadMenuIndirectA

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name); // from the resource registry
int TranslateAcceleratorA(HWND hwnd, HACCEL table, MSG* msg);
#define CreateAcceleratorTable CreateAcceleratorTableA
#define LoadAccelerators LoadAcceleratorsA
#define TranslateAccelerator TranslateAcceleratorA

// Test seam: the command of a menu item as if the user picked it (posted WM_COMMAND, HIWORD 0); false when
// the item is missing, greyed or its menu is not the window's bar (or a popup of it).
bool menuPick(HWND hwnd, UINT id);
