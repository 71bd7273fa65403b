// The Win32-shaped window layer on Qt 6 Widgets, shared by both programs. It includes only
// platform/base/ and Qt; nothing of the programs.
//
// Handles. HWND, HMENU, HACCEL, HDC, HICON, HCURSOR and the GDI objects (HBRUSH, HPEN, HFONT, HBITMAP)
// are opaque values that encode a slot in a table of their kind and a generation:
//     value = (generation << 16) | (kind << 12) | slot
// Destroying an object bumps its slot's generation, so a stale handle no longer matches and, like a null
// handle, makes every call a silent no-op that returns 0 / FALSE / null. Each kind holds 4095 slots.
// (HBRUSH)(COLOR_xxx + 1) values below 64 are the system colour brushes, as on Windows.
//
// Windows. One QWidget per HWND, placed at absolute positions inside its parent's client area; children
// may be larger than the parent or at negative positions and are clipped by it. Registered classes carry
// their procedure, style (CS_DBLCLKS decides whether a quick second click is WM_LBUTTONDBLCLK or a second
// WM_LBUTTONDOWN), background brush (erases on InvalidateRect with erase; none means no erase) and cursor.
// The system classes BUTTON, STATIC, EDIT, LISTBOX, COMBOBOX, SCROLLBAR and the common controls wrap Qt
// widgets. A WS_CHILD window with a null parent fails. WS_THICKFRAME on a child gives it our own sizing
// frame; moves of such a window (the program's too) are held to its WM_GETMINMAXINFO track sizes.
//
// Messages. Our own queue holds posted messages, input (mouse, keys), timers and WM_QUIT; SendMessageA calls
// the procedure at once. GetMessageA blocks in Qt's event processing until a message arrives. Painting
// happens inside Qt's paint events: WM_PAINT is sent to the procedure there and BeginPaint gives a DC on
// the widget. Qt's close request becomes WM_CLOSE; only DefWindowProcA's WM_CLOSE destroys the window.
// A top-level window gets WM_EXITSIZEMOVE once its user resizing or moving has been quiet for 250 ms with
// no mouse button held.
//
// Dialog templates. Dialogs are C++ tables (see DialogTemplate and DialogItemTemplate in win_dialog.h),
// sizes in dialog units converted at 6 x 13 pixels per 4 x 8 units (MS Sans Serif 8 at 96 dpi):
//     static const DialogItemTemplate optionsItems[] = {
//         {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 40, 150, 50, 14},
//         {"EDIT", "", 605, ES_NUMBER | WS_BORDER | WS_VISIBLE | WS_TABSTOP, 0, 100, 20, 30, 12},
//     };
//     static const DialogTemplate optionsDialog = {
//         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 200, 172, "Options",
//         "MS Sans Serif", 8, optionsItems, 2};
//     resourceAddDialog(600, &optionsDialog);   // then DialogBox(inst, MAKEINTRESOURCE(600), owner, proc)
// Menus are MenuTemplateItem tables (win_menu.h) and accelerators ACCEL tables, registered the same way.
//
// Test seams. Message boxes: the recording sink of platform/base/msgbox.h (PLATFORM_MESSAGEBOX_SINK), else
// a real Qt box. Dialogs: dialogAnswerHookSet, or PLATFORM_DIALOG_ANSWER ("1005=2;ok|cancel"). File
// dialogs: fileDialogScript, or PLATFORM_FILEDIALOG_ANSWER ("path|cancel"). Shell: shellOpenHookSet, or
// PLATFORM_SHELL_LOG (a file that gets one line per open). Menus: menuPick. Time: tickSourceSet. Qt side:
// windowWidget/windowFromWidget to deliver QTest input, winQueueLength, winProcessEvents.
#pragma once
#include "platform/base/constants.h"
#include "platform/base/msgbox.h"
#include "platform/base/tick.h"
#include "platform/base/wintypes.h"
#include "platform/win/win_window.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_commdlg.h"
#include "platform/win/win_picture.h"
#include "platform/win/win_shell.h"
#include "platform/win/win_host.h"
