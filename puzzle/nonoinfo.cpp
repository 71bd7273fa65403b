// The puzzle information dialogs 1300 (read-only, while solving) and 1400 (the editor's), and the
// version dialog 2600.
#include "puzzle/vorlith.h"

#include <cstdio>

namespace {

enum {
    ID_NAMEEDIT = 1003,
    ID_SIZE = 1004,
    ID_DIFFLIST = 1005,
    ID_AUTHOR = 1007,
    ID_COMMENT = 1008,
    ID_NAMETITLE = 1010,
    ID_DIFFTEXT = 1011,
    ID_BEST = 1012,
    ID_RESET = 1301,
};

// Sets a control's text when the dialog has that control.
void settext(HWND dialog, int id, const char* text) {
    HWND control = GetDlgItem(dialog, id);
    if (control)
        SetWindowTextA(control, text);
}

// The text starts out empty, so a control that the dialog lacks gives an empty field.
void readtext(HWND dialog, int id, char field[NONOTEXT]) {
    char text[NONOTEXT] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    setheadertext(field, text);
}

// Fills both information dialogs: settext passes over the controls that the one at hand does not
// have.
void initinfo(HWND dialog) {
    initdialog(dialog);
    settext(dialog, ID_NAMEEDIT, nononame);
    settext(dialog, ID_NAMETITLE, nononame);
    // WM_SETFONT does not hand over the font, so ArialB10 must outlive the dialog.
    SendDlgItemMessageA(dialog, ID_NAMETITLE, WM_SETFONT, (WPARAM)ArialB10, TRUE);
    // The header lines of a puzzle file hold at most 253 characters.
    for (int id : {ID_NAMEEDIT, ID_AUTHOR, ID_COMMENT})
        SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, MAXHEADERTEXT, 0);
    char text[64];
    snprintf(text, sizeof text, "%i x %i", xblocks, yblocks);
    settext(dialog, ID_SIZE, text);
    snprintf(text, sizeof text, "%i/10", nonodiff);
    settext(dialog, ID_DIFFTEXT, text);
    settext(dialog, ID_AUTHOR, nonoauth);
    settext(dialog, ID_COMMENT, nonocomment);
    // A nonocompleted of 0 stands for a puzzle not yet solved; other values are shown as the best
    // time. The first letter of these texts matters, because the OK branch reads it back.
    if (nonocompleted == 0) {
        settext(dialog, ID_BEST, "Not completed");
        ShowWindow(GetDlgItem(dialog, ID_RESET), SW_HIDE);
    } else {
        settext(dialog, ID_BEST, ("Best time:   " + timetext(nonocompleted)).c_str());
    }
    HWND list = GetDlgItem(dialog, ID_DIFFLIST);
    if (list) {
        SendMessageA(list, CB_RESETCONTENT, 0, 0);
        for (int k = 1; k <= 10; k++) {
            snprintf(text, sizeof text, "%i/10", k);
            SendMessageA(list, CB_ADDSTRING, 0, (LPARAM)text);
        }
        // The list index is the difficulty less one: 7/10 sits at index 6, and OK adds the one
        // again. This holds only while the list keeps the order of insertion; sorted as text,
        // 10/10 would come before 2/10.
        SendMessageA(list, CB_SETCURSEL, (WPARAM)(nonodiff - 1), 0);
    }
}

} // namespace

INT_PTR NonoInfoDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        initinfo(dialog);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        // Reset changes only what the dialog shows. The stored time is cleared on OK, so Cancel
        // still keeps it.
        case ID_RESET:
            settext(dialog, ID_BEST, "Not Completed");
            ShowWindow(GetDlgItem(dialog, ID_RESET), SW_HIDE);
            break;
        case IDOK: {
            if (!GetDlgItem(dialog, ID_NAMEEDIT))
                break; // the read-only dialog has no OK of id 1
            readtext(dialog, ID_NAMEEDIT, nononame);
            // With nothing selected CB_GETCURSEL gives -1, which stores a difficulty of 0.
            nonodiff = (int)SendDlgItemMessageA(dialog, ID_DIFFLIST, CB_GETCURSEL, 0, 0) + 1;
            readtext(dialog, ID_AUTHOR, nonoauth);
            readtext(dialog, ID_COMMENT, nonocomment);
            char best[64] = "";
            GetDlgItemTextA(dialog, ID_BEST, best, sizeof best);
            // The displayed text carries the reset: "Not completed" and "Not Completed" start with
            // N, "Best time:" does not. Rewording either text must keep that difference.
            if (best[0] == 'N')
                nonocompleted = 0;
            EndDialog(dialog, 1);
            break;
        }
        case IDCANCEL:
            EndDialog(dialog, 2);
            break;
        default:
            break;
        }
        return 0;
    default:
        return 0;
    }
}

// Serves a dialog that has nothing to read back; the id of the closing button becomes the dialog's
// result.
INT_PTR NullDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        initdialog(dialog);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, LOWORD(wParam));
        return 0;
    default:
        return 0;
    }
}
