// Dialogs from C++ template tables in dialog units, the standard controls' messages, the resource
// registry and the test seam that answers dialogs without showing them.
#pragma once
#include "platform/win/win_window.h"

// One control of a dialog template. className is "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX",
// "SCROLLBAR", a common control class (TRACKBAR_CLASS, PROGRESS_CLASS, UPDOWN_CLASS) or a registered class.
// WS_CHILD is implied; WS_VISIBLE must be given, as in a resource script. Coordinates are dialog units.
struct DialogItemTemplate {
    const char* className;
    const char* text;
    int id;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
};

// A dialog: style (WS_POPUP | WS_CAPTION | DS_MODALFRAME ...), rectangle of the client area in dialog
// units, caption (null: none), font face and point size (null: "MS Sans Serif" 8), the controls.
struct DialogTemplate {
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    const char* caption;
    const char* fontFace;
    WORD fontPointSize;
    const DialogItemTemplate* items;
    int itemCount;
};

// The resource registry: the programs' resources/ tables register themselves under their ids; the
// Load*/DialogBox* calls that take a resource name (MAKEINTRESOURCE(id)) look them up here.
void resourceAddDialog(int id, const DialogTemplate* dialog);
struct MenuTemplateItem;
struct ACCEL;
void resourceAddMenu(int id, const MenuTemplateItem* items, int count);
void resourceAddAccelerators(int id, const ACCEL* entries, int count);
// An icon or bitmap as the bytes of an image file (ICO, PNG, BMP); the bytes must stay valid.
void resourceAddImage(int id, const unsigned char* data, size_t size);
void resourceAddString(int id, const char* text);
const DialogTemplate* resourceDialog(LPCSTR name);
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);
#define LoadString LoadStringA

// Dialog units to pixels at the fixed base units of MS Sans Serif 8 at 96 dpi (6 x 13 per 4 x 8 units).
int dialogUnitsToPixelsX(int units);
int dialogUnitsToPixelsY(int units);
BOOL MapDialogRect(HWND dialog, RECT* rect);
LONG GetDialogBaseUnits(void);

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, const DialogTemplate* dialog, HWND owner, DLGPROC proc,
                                LPARAM param);
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
#define DialogBoxA(inst, name, owner, proc) DialogBoxParamA(inst, name, owner, proc, 0)
#define DialogBox DialogBoxA
#define DialogBoxParam DialogBoxParamA
#define DialogBoxIndirectParam DialogBoxIndirectParamA
HWND CreateDialogIndirectParamA(HINSTANCE instance, const DialogTemplate* dialog, HWND owner, DLGPROC proc,
                                LPARAM param);
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
#define CreateDialogA(inst, name, owner, proc) CreateDialogParamA(inst, name, owner, proc, 0)
#define CreateDialog CreateDialogA
#define CreateDialogParam CreateDialogParamA
#define CreateDialogIndirectParam CreateDialogIndirectParamA
BOOL EndDialog(HWND dialog, INT_PTR result); // a modeless dialog is only hidden
BOOL IsDialogMessageA(HWND dialog, MSG* msg);
#define IsDialogMessage IsDialogMessageA
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND dialog, int id);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
#define GetDlgItemText GetDlgItemTextA
#define SetDlgItemText SetDlgItemTextA
#define SendDlgItemMessage SendDlgItemMessageA

// Directory listing into a list box: the files matching pathSpec's pattern (case-insensitive), sorted
// without regard to case. The folder part of pathSpec becomes the current folder and pathSpec keeps
// only the pattern, as on Windows.
int DlgDirListA(HWND dialog, LPSTR pathSpec, int listId, int staticPathId, UINT fileType);
BOOL DlgDirSelectExA(HWND dialog, LPSTR buffer, int size, int listId);
#define DlgDirList DlgDirListA
#define DlgDirSelectEx DlgDirSelectExA

// Test seam. While a hook is set, DialogBox* builds the dialog hidden, sends WM_INITDIALOG, then calls
// the hook, which drives the dialog (dialogClick, SetDlgItemText, SendDlgItemMessage ...). If the hook
// leaves the dialog running it is ended with IDCANCEL. Nothing ever blocks. With no hook, the environment
// variable PLATFORM_DIALOG_ANSWER answers the modal dialogs in turn: answers of successive dialogs are
// separated by "|" (the last one repeats), steps by ";": "ok", "cancel", an id (a click) or "id=value"
// (a combo box selection, a button's check state or an edit's text, notified as the user's), e.g.
// "1005=2;1006=0;ok|cancel".
typedef void (*DialogAnswerHook)(HWND dialog, const DialogTemplate* dialogTemplate, int resourceId);
void dialogAnswerHookSet(DialogAnswerHook hook);
// Clicks a control as the user would: an auto check box toggles, a push button sends BN_CLICKED,
// focus moves to the control first (so an edit that loses it notifies EN_KILLFOCUS before).
void dialogClick(HWND dialog, int id);
// The dialog a modal loop runs now (innermost), or null.
HWND dialogActiveModal(void);
