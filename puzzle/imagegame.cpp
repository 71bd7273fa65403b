// "Create Game From Image": a picture becomes a puzzle grid, one sample per cell, previewed beside
// the picture, then played, edited or saved.
#include "puzzle/imagegame.h"
#include "puzzle/game.h"
#include "puzzle/gameshared.h"

#include <vector>

// Keeps one loaded picture with a bitmap rendering of it, and samples that bitmap into tempblock
// when a dialog setting changes. The data runs from usepicture through samplebitmap to bimage,
// then through bitmappixels and picturegrid to tempblock, which the preview paints. Size edits and
// the tolerance slider meet in the WM_HSCROLL handler, so both remake the grid the same way. Play
// and Edit need takeimage first, because it sets the puzzle size and finishes tempblock before
// startimage or editimage copies it. The picture stays loaded when the dialog closes.
LPPICTURE image;
HBITMAP bimage;
// 1 once the ambiguities of the current tempblock have been removed. Sampling the picture again
// resets it, since that discards the repaired grid.
int fixed;
HWND imagewnd, imageminigridwnd, pcttrack;

static void picturesize(int* w, int* h) {
    *w = *h = 0;
    if (!image)
        return;
    HDC dc = GetDC(nullptr);
    *w = getwidth(dc, image);
    *h = getheight(dc, image);
    ReleaseDC(nullptr, dc);
}

// A picture that reports no width or height counts as not loaded.
bool pictureloaded() {
    int w, h;
    picturesize(&w, &h);
    return w > 0 && h > 0;
}

// The bitmap that is sampled: the picture drawn on white at its natural size, so that icons
// (which have no bitmap of their own) sample like any other picture and transparent pixels count
// as white.
static HBITMAP samplebitmap() {
    // The old bitmap is deleted here, but the new one is returned and the caller must store it in
    // bimage. On failure bimage stays null, and picturegrid then reports false.
    if (bimage)
        DeleteObject(bimage);
    bimage = nullptr;
    int w, h;
    picturesize(&w, &h);
    if (w <= 0 || h <= 0)
        return nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context: a new memory context holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, w, h};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    showpicture(dc, image, 0, 0, w, h);
    // The bitmap has to leave the context before the context is deleted and before GetDIBits can
    // read it later.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// Delivers tightly packed RGB rows, top row first. The three outputs are untouched when it returns
// false.
bool bitmappixels(HBITMAP bitmap, std::vector<uint8_t>* rgb, int* width, int* height) {
    BITMAP info;
    if (!bitmap || !GetObject(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return false;
    int w = info.bmWidth, h = info.bmHeight;
    BITMAPINFO bi;
    memset(&bi, 0, sizeof(bi));
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h; // rows top to bottom
    bi.bmiHeader.biPlanes = 1;
    // With 32 bits a pixel a row is exactly w * 4 bytes. At 24 bits rows are padded to a multiple
    // of 4, so 5 pixels would take 16 bytes instead of 15.
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<uint8_t> bgrx((size_t)w * h * 4);
    HDC dc = GetDC(nullptr);
    int lines = GetDIBits(dc, bitmap, 0, h, bgrx.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (lines <= 0)
        return false;
    rgb->resize((size_t)w * h * 3);
    // The system delivers blue, green, red and an unused byte; the loop swaps the order and drops
    // the fourth.
    for (size_t i = 0; i < (size_t)w * h; i++) {
        (*rgb)[i * 3] = bgrx[i * 4 + 2];
        (*rgb)[i * 3 + 1] = bgrx[i * 4 + 1];
        (*rgb)[i * 3 + 2] = bgrx[i * 4];
    }
    *width = w;
    *height = h;
    return true;
}

static int clampsize(int v) {
    return v < 2 ? 2 : (v > MAXBLOCKS ? MAXBLOCKS : v);
}

// A size edit's number, always a usable puzzle side.
static int editsize(HWND dialog, int id) {
    // An empty or unreadable edit gives 0, which becomes 2, so a half-typed number never reaches
    // the sampler as it stands.
    return clampsize((int)GetDlgItemInt(dialog, id, nullptr, FALSE));
}

bool picturegrid(int grid[GRIDCELLS][GRIDCELLS], int w, int h, int tol, int invert) {
    std::vector<uint8_t> rgb;
    int pw = 0, ph = 0;
    if (!bitmappixels(bimage, &rgb, &pw, &ph))
        return false;
    // The pixel view borrows the vector's memory, so it is valid only inside this call. Rows are
    // pw * 3 bytes apart.
    PICTUREPIXELS pixels = {rgb.data(), pw, ph, pw * 3};
    makegridfromimage(&pixels, grid, clampsize(w), clampsize(h), tol, invert);
    return true;
}

bool usepicture(const char* path) {
    LPPICTURE loaded = nullptr;
    // Loading goes into a separate pointer first, so a file that can't be read leaves the current
    // picture in place.
    if (!loadpicture(path, &loaded))
        return false;
    if (image)
        image->Release();
    image = loaded;
    // samplebitmap draws from image, so the new picture must already be assigned.
    bimage = samplebitmap();
    return true;
}

static void remakegrid(HWND dialog) {
    if (!pictureloaded())
        return;
    picturegrid(tempblock, editsize(dialog, 301), editsize(dialog, 302),
                (int)SendMessage(pcttrack, TBM_GETPOS, 0, 0), IsDlgButtonChecked(dialog, 511) ? 1 : 0);
    InvalidateRect(imageminigridwnd, nullptr, TRUE);
    // A new sample may be ambiguous again, so the repair button and the check box come back into
    // use.
    ShowWindow(GetDlgItem(dialog, 507), SW_SHOW);
    EnableWindow(GetDlgItem(dialog, 308), TRUE);
    fixed = 0;
}

static void originalratio(HWND dialog) {
    int pw, ph;
    picturesize(&pw, &ph);
    if (pw <= 0 || ph <= 0)
        return;
    // Both sizes are read and adjusted before either edit is written. Writing an edit sends a
    // change notice that remakes the grid at once, with the other edit still at its old number.
    int w = editsize(dialog, 301), h = editsize(dialog, 302);
    sizeratio(pw, ph, &w, &h);
    SetDlgItemInt(dialog, 302, h, FALSE);
    SetDlgItemInt(dialog, 301, w, FALSE);
}

static void enableuse(HWND dialog, bool enable) {
    EnableWindow(GetDlgItem(dialog, 1), enable);
    EnableWindow(GetDlgItem(dialog, 515), enable);
    EnableWindow(GetDlgItem(dialog, 514), enable);
}

// The first line lists every kind the picture reader takes, PNG and the long JPEG name too.
static const char pictureFilter[] = "Supported File Types(*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.ico;*.emf;*.wmf)\0"
                                    "*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.ico;*.emf;*.wmf\0"
                                    "Bitmaps (*.bmp)\0*.bmp\0"
                                    "GIF Files (*.gif)\0*.gif\0"
                                    "JPEG Files (*.jpg;*.jpeg)\0*.jpg;*.jpeg\0"
                                    "Icons (*.ico)\0*.ico\0"
                                    "Enhanced Metafiles (*.emf)\0*.emf\0"
                                    "Windows Metafiles (*.wmf)\0*.wmf\0"
                                    "PNG Files (*.png)\0*.png\0";

static void loadimage(HWND dialog) {
    char path[256] = "";
    OPENFILENAME ofn;
    memset(&ofn, 0, sizeof(ofn));
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = dialog;
    ofn.lpstrFilter = pictureFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path;
    ofn.nMaxFile = 255;
    ofn.lpstrInitialDir = imagedir;
    ofn.lpstrTitle = "Open Picture File";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (GetOpenFileName(&ofn))
        usepicture(path);
    // The file dialog can change the current directory; keeping it makes the next one open in the
    // same place.
    GetCurrentDirectory(sizeof(imagedir), imagedir);
    // Still true after a cancelled dialog or a failed load if an earlier picture is there. The
    // size is fitted before the grid is made, so that the sample has the picture's proportions.
    if (pictureloaded()) {
        InvalidateRect(imagewnd, nullptr, TRUE);
        originalratio(dialog);
        remakegrid(dialog);
        enableuse(dialog, true);
    } else {
        InvalidateRect(imagewnd, nullptr, TRUE);
    }
}

void startimage() {
    // The player starts on an empty grid, while the picture's grid goes into realblock as the
    // solution and the clues are computed from it.
    cleargrid(block);
    // Nothing of an earlier solution stays outside the new area (a reveal shows blanks there).
    cleargrid(realblock);
    for (int x = 0; x < xblocks; x++)
        for (int y = 0; y < yblocks; y++)
            realblock[x][y] = tempblock[x][y];
    playing = MODESOLVING;
    initclues(realblock, &vclues, &hclues, true);
    startgame();
}

void editimage() {
    // Here the picture goes into block itself, because in the editor the drawn cells are the
    // puzzle.
    cleargrid(block);
    for (int x = 0; x < xblocks; x++)
        for (int y = 0; y < yblocks; y++)
            block[x][y] = tempblock[x][y];
    openeditor();
}

// Play and Edit: the dialog's choices become the puzzle and the settings.
static void takeimage(HWND dialog) {
    clearnonoinfo();
    xblocks = editsize(dialog, 301);
    yblocks = editsize(dialog, 302);
    // Tolerance and the check box are kept in globals, from which the dialog sets its controls the
    // next time it opens.
    tolerance = (int)SendMessage(pcttrack, TBM_GETPOS, 0, 0);
    fixambigs = IsDlgButtonChecked(dialog, 308) ? 1 : 0;
    // Skipped if the repair button has already treated this grid.
    if (fixambigs && !fixed)
        fixambiguities(xblocks, yblocks, tempblock);
    // Takes the play screen's child windows down with it. The handle is cleared so that it isn't
    // used again.
    DestroyWindow(backwnd);
    backwnd = nullptr;
}

// Saving the picture's grid leaves the puzzle being played behind the dialog as it was: its
// information and file name are kept aside while the information dialog and the save run.
static void saveimage(HWND dialog) {
    PUZZLEINFO kept;
    getpuzzleinfo(&kept);
    char keptfile[NONOTEXT];
    memcpy(keptfile, nonofile, sizeof(keptfile));
    clearnonoinfo();
    if (DialogBox(hinst, MAKEINTRESOURCE(1400), dialog, NonoInfoDialogProcedure) != IDCANCEL)
        savepattern(false, editsize(dialog, 301), editsize(dialog, 302), tempblock);
    // Runs after a cancel as well, because the information was already cleared before the dialog
    // opened.
    setpuzzleinfo(&kept);
    memcpy(nonofile, keptfile, sizeof(keptfile));
}

static void sizeedit(HWND dialog, int id, int code) {
    // The number is corrected only when the edit loses focus. Doing it while typing would turn the
    // 1 of 15 into 2; until then editsize clamps what is read.
    if (code == EN_KILLFOCUS) {
        UINT v = GetDlgItemInt(dialog, id, nullptr, FALSE);
        if (v < 2)
            SetDlgItemInt(dialog, id, 2, FALSE);
        else if (v > MAXBLOCKS)
            SetDlgItemInt(dialog, id, MAXBLOCKS, FALSE);
    }
    // Poses as a slider message, so each notice from a size edit refreshes the label and samples
    // the picture again.
    SendMessage(dialog, WM_HSCROLL, 0, (LPARAM)pcttrack);
}

INT_PTR CALLBACK GameFromImageDialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG: {
        fixed = 0;
        ShowWindow(GetDlgItem(dialog, 507), SW_HIDE);
        // The slider has to exist before the size edits are filled below, because their change
        // notices read its position.
        pcttrack = CreateWindowEx(0, TRACKBAR_CLASS, "Tolerance Track", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS,
                                  280, 215, 140, 20, dialog, nullptr, hinst, nullptr);
        SendMessage(pcttrack, TBM_SETRANGE, TRUE, MAKELONG(0, 100));
        SendMessage(pcttrack, TBM_SETTICFREQ, 10, 0);
        SendMessage(pcttrack, TBM_SETPAGESIZE, 0, 0);
        SendMessage(pcttrack, TBM_SETPOS, TRUE, tolerance);
        imagewnd = CreateWindow("Image Window", "", WS_CHILD | WS_VISIBLE, 30, 70, 151, 151, dialog, nullptr,
                                hinst, nullptr);
        imageminigridwnd = CreateWindow("Image Mini Grid Window", "", WS_CHILD | WS_VISIBLE, 300, 90, 101,
                                        101, dialog, nullptr, hinst, nullptr);
        // The last three arguments are the upper limit, the lower limit and the start value, so
        // the arrows stay within 2 to MAXBLOCKS.
        CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 0, 0, dialog, 0,
                            hinst, GetDlgItem(dialog, 301), MAXBLOCKS, 2, xblocks);
        CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 0, 0, dialog, 0,
                            hinst, GetDlgItem(dialog, 302), MAXBLOCKS, 2, yblocks);
        CheckDlgButton(dialog, 308, fixambigs ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemInt(dialog, 301, xblocks, FALSE);
        SetDlgItemInt(dialog, 302, yblocks, FALSE);
        // Sets the tolerance label and, when a picture is still loaded from before, makes its
        // grid.
        SendMessage(dialog, WM_HSCROLL, 0, (LPARAM)pcttrack);
        if (!pictureloaded())
            enableuse(dialog, false);
        initdialog(dialog);
        return 0;
    }
    case WM_HSCROLL:
        // The second test matters when an edit sends its notice while no slider exists: both
        // handles are null then and would compare equal.
        if ((HWND)lparam == pcttrack && pcttrack) {
            char text[32];
            snprintf(text, sizeof(text), "Tolerance: %i%%", (int)SendMessage(pcttrack, TBM_GETPOS, 0, 0));
            SetDlgItemText(dialog, 506, text);
            remakegrid(dialog);
        }
        return 0;
    case WM_COMMAND: {
        int id = LOWORD(wparam), code = HIWORD(wparam);
        switch (id) {
        case 301:
        case 302:
            sizeedit(dialog, id, code);
            break;
        case 511:
            remakegrid(dialog);
            break;
        case 505:
            loadimage(dialog);
            break;
        case 512:
            originalratio(dialog);
            break;
        case 507: {
            // Repairs the previewed grid in place; fixed then keeps takeimage from doing it a
            // second time.
            fixambiguities(editsize(dialog, 301), editsize(dialog, 302), tempblock);
            ShowWindow(GetDlgItem(dialog, 507), SW_HIDE);
            EnableWindow(GetDlgItem(dialog, 308), FALSE);
            fixed = 1;
            InvalidateRect(imageminigridwnd, nullptr, TRUE);
            break;
        }
        case 1:
            // The dialog's controls must be read before the game starts and the dialog ends.
            takeimage(dialog);
            startimage();
            EndDialog(dialog, 1);
            break;
        case 515:
            takeimage(dialog);
            // Needs the sizes that takeimage has just set, and leaves them unchanged.
            showgridsize();
            editimage();
            EndDialog(dialog, 515);
            break;
        case 514:
            saveimage(dialog);
            break;
        case 2:
            EndDialog(dialog, 2);
            break;
        }
        return 0;
    }
    case WM_DESTROY:
        // The windows are going away, and a later WM_HSCROLL then no longer matches a slider.
        imagewnd = imageminigridwnd = pcttrack = nullptr;
        return 0;
    }
    return 0;
}

// The picture fitted into w x h with its aspect ratio, centred inside the one-pixel outline.
RECT fitpicture(int W, int H, int pw, int ph) {
    RECT r = {0, 0, 0, 0};
    if (pw <= 0 || ph <= 0)
        return r;
    int width = W - 2, height = H - 2;
    // The longer side fills the box and the other is scaled down. For a 200 x 100 picture in 151 x
    // 151 the height is 0.5 * 149 = 74 and the rectangle runs from (1, 39) to (150, 113), clear of
    // the outline at 0 and 150. The proportions hold for a square box, as the image window is.
    if (ph < pw)
        height = (int)((double)ph / pw * (H - 2));
    else if (pw < ph)
        width = (int)((double)pw / ph * (W - 2));
    r.left = (W - 1 - width) / 2 + 1;
    r.top = (H - 1 - height) / 2 + 1;
    r.right = r.left + width;
    r.bottom = r.top + height;
    return r;
}

LRESULT CALLBACK ImageWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT c;
        GetClientRect(window, &c);
        HGDIOBJ oldbrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, 0, 0, c.right, c.bottom);
        SelectObject(dc, oldbrush);
        int pw, ph;
        picturesize(&pw, &ph);
        if (pw <= 0 || ph <= 0) {
            HGDIOBJ oldfont = SelectObject(dc, Arial10);
            SetBkMode(dc, TRANSPARENT);
            DrawText(dc, "No Image Loaded", -1, &c, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            SelectObject(dc, oldfont);
        } else {
            RECT r = fitpicture(c.right, c.bottom, pw, ph);
            showpicture(dc, image, r.left, r.top, r.right - r.left, r.bottom - r.top);
        }
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

LRESULT CALLBACK ImageMiniGridWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        HWND dialog = GetParent(window);
        RECT c;
        GetClientRect(window, &c);
        // Takes the size from the parent dialog's edits with the same clamping that remakegrid
        // uses, so it fits the grid last sampled into tempblock.
        paintminigrid(dc, c.right, c.bottom, editsize(dialog, 301), editsize(dialog, 302), tempblock, true);
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}
