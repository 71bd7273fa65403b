// The Preferences dialog 600. The settings file itself is read and written by the model.
#include "puzzle/commands.h"
#include "puzzle/vorlith.h"

namespace {

enum {
    ID_FIXTWIDTH = 603,
    ID_AUTOFONT = 604,
    ID_FONTSIZE = 605,
    ID_FONTSPIN = 606,
    ID_LINEOFF = 607,
    ID_LINEABOVE = 608,
    ID_LINEBELOW = 609,
    ID_HIGHLIGHT = 610,
    ID_FIXADD = 611,
    ID_FIXREMOVE = 612,
    ID_FIXMOVE = 613,
    ID_AUTOSIZE = 614,
    ID_SHOWTIMER = 615,
};

// The two radio groups: control ids and the setting value each stands for.
struct RADIO {
    int id, value;
};
// No button stands for a lineselpos of 0, which the settings allow: the group then opens with none
// checked, and readradio keeps the 0 unless the user picks one.
const RADIO lineradios[3] = {{ID_LINEABOVE, 1}, {ID_LINEBELOW, 2}, {ID_LINEOFF, 3}};
const RADIO fixradios[3] = {{ID_FIXADD, 1}, {ID_FIXREMOVE, 0}, {ID_FIXMOVE, 2}};

// Unchecks the other two explicitly, so the group stays exclusive without relying on the buttons'
// own style.
void checkradio(HWND dialog, const RADIO group[3], int id) {
    for (int k = 0; k < 3; k++)
        CheckDlgButton(dialog, group[k].id, group[k].id == id ? BST_CHECKED : BST_UNCHECKED);
}

// Only checks and never clears, which is enough in a newly created dialog where no radio is set
// yet.
void setradiofromvalue(HWND dialog, const RADIO group[3], int value) {
    for (int k = 0; k < 3; k++)
        if (group[k].value == value)
            CheckDlgButton(dialog, group[k].id, BST_CHECKED);
}

// The value of the checked radio; the setting stays when none is checked.
void readradio(HWND dialog, const RADIO group[3], int* setting) {
    for (int k = 0; k < 3; k++)
        if (IsDlgButtonChecked(dialog, group[k].id) == BST_CHECKED) {
            *setting = group[k].value;
            return;
        }
}

bool checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// The settings are all stored before the windows are touched, since setselbars and autosizegrid
// take no arguments and have to find the new values in the globals.
void applyoptions(HWND dialog) {
    fixtwidth = checked(dialog, ID_FIXTWIDTH);
    BOOL ok = FALSE;
    UINT size = GetDlgItemInt(dialog, ID_FONTSIZE, &ok, FALSE);
    // The edit takes three digits, so a typed 250 is cut to 99 here.
    fontsize = (int)(size > 99 ? 99 : size);
    autofontsize = checked(dialog, ID_AUTOFONT);
    autosize = checked(dialog, ID_AUTOSIZE);
    showtimer = checked(dialog, ID_SHOWTIMER);
    if (timerwnd)
        ShowWindow(timerwnd, showtimer ? SW_SHOW : SW_HIDE);
    highlight = checked(dialog, ID_HIGHLIGHT);
    readradio(dialog, lineradios, &lineselpos);
    readradio(dialog, fixradios, &fixbyadd);
    setselbars();
    // The cell size depends on where the line buttons now are.
    if (autosize)
        autosizegrid();
    if (gridwnd) {
        // SendMessageA returns once the grid window has handled the message, so the repaint is
        // requested after message 50 is done. WM_EXITSIZEMOVE is sent by hand here, without a drag
        // having ended.
        SendMessageA(gridwnd, 50, 0, 0);
        InvalidateRect(gridwnd, nullptr, TRUE);
        SendMessageA(gridwnd, WM_EXITSIZEMOVE, 0, 0);
    }
}

} // namespace

// Clicks change only the controls; the settings are written on OK, so Cancel needs nothing undone.
INT_PTR OptionsDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        HWND edit = GetDlgItem(dialog, ID_FONTSIZE);
        SendMessageA(edit, EM_LIMITTEXT, 3, 0);
        // The spin control's range of 5 to 99 binds its arrows, not typed text, which is why the
        // edit has its own length limit and a check when it loses the focus.
        CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 0, 0, dialog,
                            ID_FONTSPIN, hinst, edit, 99, 5, fontsize);
        SetDlgItemInt(dialog, ID_FONTSIZE, (UINT)fontsize, FALSE);
        CheckDlgButton(dialog, ID_FIXTWIDTH, fixtwidth ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, ID_AUTOFONT, autofontsize ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, ID_AUTOSIZE, autosize ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, ID_SHOWTIMER, showtimer ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, ID_HIGHLIGHT, highlight ? BST_CHECKED : BST_UNCHECKED);
        // A fixed size matters only without automatic sizing; the ID_AUTOFONT case repeats this
        // rule on each click.
        EnableWindow(edit, !autofontsize);
        setradiofromvalue(dialog, lineradios, lineselpos);
        setradiofromvalue(dialog, fixradios, fixbyadd);
        initdialog(dialog);
        return 0;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case ID_LINEOFF:
        case ID_LINEABOVE:
        case ID_LINEBELOW:
            checkradio(dialog, lineradios, LOWORD(wParam));
            break;
        case ID_FIXADD:
        case ID_FIXREMOVE:
        case ID_FIXMOVE:
            checkradio(dialog, fixradios, LOWORD(wParam));
            break;
        case ID_AUTOFONT:
            EnableWindow(GetDlgItem(dialog, ID_FONTSIZE), !checked(dialog, ID_AUTOFONT));
            break;
        case ID_FONTSIZE:
            // The lower bound waits until the focus leaves, because typing 12 passes through 1,
            // which would at once turn into 5. Empty text reads as 0 and so becomes 5 too.
            if (HIWORD(wParam) == EN_KILLFOCUS) {
                BOOL ok = FALSE;
                if (GetDlgItemInt(dialog, ID_FONTSIZE, &ok, FALSE) < 5)
                    SetDlgItemInt(dialog, ID_FONTSIZE, 5, FALSE);
            }
            break;
        case IDOK:
            // The controls are read before EndDialog, while the dialog still exists.
            applyoptions(dialog);
            EndDialog(dialog, IDOK);
            break;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            break;
        default:
            break;
        }
        return 0;
    default:
        return 0;
    }
}
