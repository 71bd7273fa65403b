// The puzzle library dialog 1000: the puzzle files of the library folder with a preview of the
// selected one; Play, Edit, Add, Delete and the web page of more puzzles.
#include "puzzle/commands.h"
#include "puzzle/vorlith.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <strings.h>

namespace {

// These numbers must agree with the controls in the dialog's template.
enum {
    ID_LIST = 1001,
    ID_NAME = 1003,
    ID_SIZE = 1004,
    ID_DIFF = 1005,
    ID_AUTHOR = 1007,
    ID_COMMENT = 1008,
    ID_BEST = 1012,
    ID_ADD = 1009,
    ID_DELETE = 1013,
    ID_WEB = 1014,
    ID_EDIT = 515,
    ID_PLAY = 516,
};

// The size must exceed 4, so a bare ".vth" is refused while "a.VTH" is accepted.
bool endswithvth(const std::string& name) {
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".vth") == 0;
}

void fillist(HWND dialog) {
    // Emptying the list also drops the selection, so after a refill preview shows blank fields
    // until a file is chosen again.
    SendDlgItemMessageA(dialog, ID_LIST, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : listpuzzles(nonodir))
        SendDlgItemMessageA(dialog, ID_LIST, LB_ADDSTRING, 0, (LPARAM)name.c_str());
}

// The selected file name; empty without a selection.
std::string selected(HWND dialog) {
    LRESULT index = SendDlgItemMessageA(dialog, ID_LIST, LB_GETCURSEL, 0, 0);
    // LB_ERR is negative, so this covers both an empty list and one without a selection.
    if (index < 0)
        return "";
    LRESULT length = SendDlgItemMessageA(dialog, ID_LIST, LB_GETTEXTLEN, (WPARAM)index, 0);
    if (length <= 0 || length > 1000)
        return "";
    // One character more than the length, because LB_GETTEXT also writes the closing null. The
    // name is cut at that null afterwards, since LB_GETTEXTLEN may report more than the text
    // really has.
    std::string name((size_t)length + 1, '\0');
    SendDlgItemMessageA(dialog, ID_LIST, LB_GETTEXT, (WPARAM)index, (LPARAM)&name[0]);
    name.resize(strlen(name.c_str()));
    return name;
}

// An empty result stands for no selection as well as for a name that librarypath turns down, so
// callers need only one test.
std::string selectedpath(HWND dialog) {
    std::string name = selected(dialog);
    char path[PUZZLEPATH + NONOTEXT];
    if (name.empty() || !librarypath(name.c_str(), path, sizeof path))
        return "";
    return path;
}

void preview(HWND dialog) {
    PREVIEWTEXTS texts;
    std::string path = selectedpath(dialog);
    // On any failure the texts are replaced by empty ones, so that the fields of the previous
    // puzzle do not stay on show.
    if (path.empty() || !previewtexts(path.c_str(), &texts))
        texts = PREVIEWTEXTS();
    SetDlgItemTextA(dialog, ID_NAME, texts.name.c_str());
    SetDlgItemTextA(dialog, ID_SIZE, texts.size.c_str());
    SetDlgItemTextA(dialog, ID_DIFF, texts.difficulty.c_str());
    SetDlgItemTextA(dialog, ID_AUTHOR, texts.author.c_str());
    SetDlgItemTextA(dialog, ID_COMMENT, texts.comment.c_str());
    SetDlgItemTextA(dialog, ID_BEST, texts.best.c_str());
}

void refill(HWND dialog) {
    fillist(dialog);
    preview(dialog);
}

// Play (516) and Edit (515).
void start(HWND dialog, bool edit) {
    std::string name = selected(dialog);
    if (name.empty())
        return;
    // Asked before anything is loaded, so that Cancel leaves the running game as it is. Cancel
    // also closes the library dialog. No question comes when undostart equals undoindex.
    if (edit && playing == MODESOLVING && undostart != undoindex) {
        if (MessageBoxA(dialog, "This will end the current game. Continue?", "Edit Current Grid",
                        MB_OKCANCEL) != IDOK) {
            EndDialog(dialog, IDCANCEL);
            return;
        }
    }
    if (!loadlibrarypuzzle(name.c_str()))
        return; // a file that cannot be read: nothing happens and the dialog stays
    // Brings the editor's size edits in line with xblocks and yblocks without their notifications
    // recording an undo step.
    setgridsizeedits();
    if (edit) {
        editthis(false);
    } else {
        playing = MODESOLVING;
        // Play starts from an emptied block, while initclues is given realblock, so clearing the
        // player's grid does not disturb the source of the clues.
        cleargrid(block);
        initclues(realblock, &vclues, &hclues, true);
        startgame();
    }
    EndDialog(dialog, IDOK);
    drawstate = -1;
    InvalidateRect(toolbar, nullptr, TRUE);
}

void deletefile(HWND dialog) {
    std::string path = selectedpath(dialog);
    std::error_code error;
    // Folders and files that have vanished since the list was filled end here without a question.
    // The error code keeps a failed check from throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return;
    // Owned by the library dialog, so that the dialog cannot be used while the question is open.
    if (MessageBoxA(dialog, "Delete this file?", "Confirm Deletion", MB_OKCANCEL) != IDOK)
        return;
    std::filesystem::remove(path, error);
    // The folder is read again whatever remove did, so a file that could not be deleted turns up
    // in the list again.
    refill(dialog);
}

} // namespace

std::vector<std::string> listpuzzles(const char* folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With an error code, a folder that cannot be opened yields an iterator already at its end, so
    // the result is an empty list and not an exception.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        // The name is tested first, so the file type is looked up only for names that can count. A
        // folder called "x.vth" is left out.
        if (endswithvth(name) && entry.is_regular_file(error))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int order = strcasecmp(a.c_str(), b.c_str());
        // Names that differ only in case compare as equal at first; the exact comparison then puts
        // "A.vth" before "a.vth", so the order does not depend on how the folder is read.
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

bool previewtexts(const char* path, PREVIEWTEXTS* texts) {
    // Fields that the header does not match keep these markers and show empty.
    const int unset = -2147483647 - 1;
    std::unique_ptr<PUZZLEFILE> puzzle(new PUZZLEFILE());
    puzzle->width = puzzle->height = unset;
    puzzle->info.diff = unset;
    // Needs a marker of its own because 0 already means "Not completed".
    puzzle->info.completed = 0xFFFFFFFFu;
    // A failed read leaves *texts untouched, so the caller has to blank it, as preview does.
    if (!readpuzzle(path, puzzle.get(), true))
        return false;
    // The 16 extra characters leave room for prefixes such as the 8 of "Author: "; snprintf cuts
    // whatever still does not fit.
    char text[NONOTEXT + 16];
    *texts = PREVIEWTEXTS();
    texts->name = puzzle->info.name;
    // The size is shown only when both numbers were read, never half of it.
    if (puzzle->width != unset && puzzle->height != unset) {
        snprintf(text, sizeof text, "Size: %i x %i", puzzle->width, puzzle->height);
        texts->size = text;
    }
    if (puzzle->info.diff != unset) {
        snprintf(text, sizeof text, "Difficulty: %i/10", puzzle->info.diff);
        texts->difficulty = text;
    }
    snprintf(text, sizeof text, "Author: %s", puzzle->info.auth);
    texts->author = text;
    texts->comment = puzzle->info.comment;
    if (puzzle->info.completed == 0)
        texts->best = "Not completed";
    else if (puzzle->info.completed != 0xFFFFFFFFu)
        texts->best = "Best time: " + timetext(puzzle->info.completed);
    return true;
}

INT_PTR LoadNonogramDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        fillist(dialog);
        SendDlgItemMessageA(dialog, ID_NAME, WM_SETFONT, (WPARAM)ArialB10, TRUE);
        initdialog(dialog);
        SetFocus(GetDlgItem(dialog, playing == MODEEDITING ? ID_EDIT : ID_PLAY));
        // Returning 0 keeps Windows from moving the focus to the first control, which would undo
        // the SetFocus above.
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case ID_LIST:
            // A double click is sent back to the dialog as the Edit or Play command, so it runs
            // the same branch as the button.
            if (HIWORD(wParam) == LBN_DBLCLK)
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(playing == MODEEDITING ? ID_EDIT : ID_PLAY, 0),
                             0);
            else if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_SELCANCEL)
                preview(dialog);
            break;
        case ID_PLAY:
            start(dialog, false);
            break;
        case ID_EDIT:
            start(dialog, true);
            break;
        case ID_ADD:
            addfile();
            // The folder is read again in every case, since nothing here tells whether addfile
            // added a file.
            refill(dialog);
            break;
        case ID_DELETE:
            deletefile(dialog);
            break;
        case ID_WEB:
            openwebpage("/vorlith/library.htm");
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
