// Dialogs built from template tables in dialog units: modal and modeless, the dialog keys, item
// helpers, directory listings, the resource registry and the test seam that answers dialogs.
#include <QApplication>
#include <QDir>

#include "platform/win/win_internal.h"
#include "platform/base/hostpath.h"

#include <climits>
#include <cstdlib>
#include <cstring>

// Builds dialogs from templates, runs them modally or modeless, and carries out the keyboard rules
// of the Windows dialog manager. createDialog makes the window, attaches a state record, adds the
// controls and sends WM_INITDIALOG; runModal then pumps messages until EndDialog has marked the
// record as ended, while a scripted run answers the dialog without a loop. Messages reach the
// program's dialog procedure first and DefDlgProcA after it. Any call into that procedure may
// destroy the dialog, so the code looks windows and records up again by handle after sending
// messages.
struct DialogState {
    DLGPROC proc = nullptr;
    LPARAM param = 0;
    bool modal = false;
    // Set by EndDialog, which does not destroy the window; runModal and runAnswered look at this
    // flag and do the destroying.
    bool ended = false;
    INT_PTR result = 0;
    int defId = -1; // set by DM_SETDEFID; -1: the BS_DEFPUSHBUTTON control
    // What dialogWndProc returns for most messages that the dialog procedure reports as handled.
    LONG_PTR msgResult = 0;
    LONG_PTR user = 0;
    HFONT font = nullptr;
    const DialogTemplate* dialogTemplate = nullptr;
    int resourceId = 0;
};

// Window's destructor calls this, so the record lives exactly as long as its window's record.
void dialogStateFree(DialogState* state) {
    delete state;
}

namespace {

struct ImageResource {
    const unsigned char* data;
    size_t size;
};
ResourceTable<const DialogTemplate*> dialogResources;
ResourceTable<ImageResource> imageResources;
ResourceTable<std::string> stringResources;
DialogAnswerHook answerHook = nullptr;
// Modal dialogs now running, the innermost last.
std::vector<HWND> modalStack;
// Fonts already made, under keys such as "Arial/8", so that dialogs with the same face and size
// share one handle.
std::vector<std::pair<std::string, HFONT>> dialogFonts;

LRESULT dialogWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

const char* dialogClassName() {
    // The flag is set only when registration succeeds, so a failed attempt is made again for the
    // next dialog.
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = dialogWndProc;
        // Windows takes a system colour's index plus one as a brush; without the added one, colour
        // 0 could not be told from no brush.
        wc.hbrBackground = (HBRUSH)(uintptr_t)(COLOR_BTNFACE + 1);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.cbWndExtra = 32;
        wc.lpszClassName = "#32770";
        registered = RegisterClassExA(&wc) != 0;
    }
    return "#32770";
}

HFONT dialogFont(const char* face, int points) {
    std::string key = std::string(face ? face : "MS Sans Serif") + "/" + std::to_string(points);
    // A cached handle counts only while it still names a live object. If the font was deleted, a
    // new one is made and added under the same key, and later searches pass over the dead entry.
    for (auto& f : dialogFonts)
        if (f.first == key && gdiObject(f.second))
            return f.second;
    HFONT h =
        CreateFontA(-MulDiv(points > 0 ? points : 8, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0,
                    0, DEFAULT_QUALITY, DEFAULT_PITCH, face ? face : "MS Sans Serif");
    dialogFonts.emplace_back(key, h);
    return h;
}

DialogState* stateOf(HWND hwnd) {
    Window* w = windowGet(hwnd);
    return w ? w->dialog : nullptr;
}

LRESULT dialogWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The record is attached only after CreateWindowExA returns, so messages sent during creation
    // find none and go straight to DefDlgProcA.
    DialogState* d = stateOf(hwnd);
    if (d && d->proc) {
        DLGPROC proc = d->proc;
        INT_PTR r = proc(hwnd, message, wParam, lParam);
        // Nonzero means handled. For the colour messages, WM_INITDIALOG and WM_GETDLGCODE the
        // procedure's return value is itself the answer; for the others it is only a yes, and the
        // answer is taken from msgResult.
        if (r) {
            switch (message) {
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSTATIC:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORSCROLLBAR:
            case WM_INITDIALOG:
            case WM_GETDLGCODE:
                return r;
            default:
                // The procedure may have destroyed the dialog, so the record is fetched again
                // before it is read.
                d = stateOf(hwnd);
                return d ? d->msgResult : r;
            }
        }
        if (!windowGet(hwnd))
            return 0;
    }
    return DefDlgProcA(hwnd, message, wParam, lParam);
}

bool isPushButton(Window* c) {
    if (!c || c->control != CTL_BUTTON)
        return false;
    UINT t = c->style & BS_TYPEMASK;
    return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON;
}

HWND buttonWithId(HWND dialog, int id) {
    return GetDlgItem(dialog, id);
}

void pressCommand(HWND dialog, int id) {
    HWND b = buttonWithId(dialog, id);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)b);
}

// Tab stops in creation order, also inside child windows that hold controls (WS_EX_CONTROLPARENT,
// DS_CONTROL).
void tabStops(HWND parent, std::vector<HWND>& out, bool all) {
    Window* p = windowGet(parent);
    if (!p)
        return;
    for (HWND c : p->children) {
        Window* w = windowGet(c);
        if (!w)
            continue;
        bool usable = IsWindowVisible(c) && IsWindowEnabled(c);
        if ((w->exStyle & WS_EX_CONTROLPARENT) || (w->dialog && (w->style & DS_CONTROL))) {
            if (usable)
                tabStops(c, out, all);
            continue;
        }
        if (usable && (all || (w->style & WS_TABSTOP)))
            out.push_back(c);
    }
}

// Returns a dialog that is still hidden, or null if it could not be made or was destroyed while
// being set up. Showing it is the caller's part; hidden only keeps the focus from being set for a
// scripted run.
HWND createDialog(const DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM param, bool modal, int resourceId,
                  bool hidden) {
    if (!t || !QApplication::instance())
        return nullptr;
    const char* cls = dialogClassName();
    // The window is made invisible whatever the template says, so that it does not appear half
    // built; the modeless callers test the template's own WS_VISIBLE afterwards.
    DWORD style = t->style & ~WS_VISIBLE;
    bool child = (style & WS_CHILD) != 0;
    int width = dialogUnitsToPixelsX(t->cx), height = dialogUnitsToPixelsY(t->cy);
    int x = dialogUnitsToPixelsX(t->x), y = dialogUnitsToPixelsY(t->y);
    if (!child) {
        // The template gives the client area; the window takes its frame and caption around it.
        RECT r{0, 0, width, height};
        AdjustWindowRectEx(&r, style, FALSE, 0);
        width = r.right - r.left;
        height = r.bottom - r.top;
    }
    HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    // A popup's template position counts from the client area of the owner's top-level window,
    // unless DS_ABSALIGN makes it a screen position. A child dialog keeps its position relative to
    // its parent.
    if (!child && !(t->style & DS_ABSALIGN) && root) {
        POINT o{0, 0};
        ClientToScreen(root, &o);
        x += o.x;
        y += o.y;
    }
    // Centring replaces the position worked out above. It uses the owner's window when there is
    // one, else the screen: a 300 wide dialog over an owner from 100 to 900 starts at 100 + (800 -
    // 300) / 2 = 350.
    if (t->style & DS_CENTER) {
        RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (root)
            GetWindowRect(root, &r);
        x = r.left + ((r.right - r.left) - width) / 2;
        y = r.top + ((r.bottom - r.top) - height) / 2;
    }
    HWND dlg = CreateWindowExA(t->exStyle, cls, t->caption ? t->caption : "", style, x, y, width, height,
                               child ? owner : root, nullptr, winInstance(), nullptr);
    Window* w = windowGet(dlg);
    if (!w)
        return nullptr;
    auto* d = new DialogState();
    d->proc = proc;
    d->param = param;
    d->modal = modal;
    d->dialogTemplate = t;
    d->resourceId = resourceId;
    d->font = dialogFont(t->fontFace, t->fontPointSize);
    // From here on the window is a dialog: dialogWndProc starts to call the program's procedure,
    // and the window now owns the record.
    w->dialog = d;
    w->font = d->font;
    if (w->client)
        applyFont(w, d->font);
    SendMessageA(dlg, WM_SETFONT, (WPARAM)d->font, FALSE);
    // The dialog is looked up before each item because creating a control can send messages to the
    // dialog procedure, which may destroy it. An item that cannot be created is skipped.
    for (int i = 0; t->items && i < t->itemCount && windowGet(dlg); ++i) {
        const DialogItemTemplate& it = t->items[i];
        int ix = dialogUnitsToPixelsX(it.x), iy = dialogUnitsToPixelsY(it.y);
        int iw = dialogUnitsToPixelsX(it.cx), ih = dialogUnitsToPixelsY(it.cy);
        HWND c = CreateWindowExA(it.exStyle, it.className, it.text ? it.text : "", it.style | WS_CHILD, ix,
                                 iy, iw, ih, dlg, (HMENU)(intptr_t)it.id, winInstance(), nullptr);
        if (c)
            SendMessageA(c, WM_SETFONT, (WPARAM)d->font, FALSE);
    }
    if (!windowGet(dlg))
        return nullptr;
    // The stops are gathered after all items exist, and the first is offered in WM_INITDIALOG. A
    // procedure that returns 0 there keeps the focus it has chosen itself.
    std::vector<HWND> stops;
    tabStops(dlg, stops, false);
    HWND first = stops.empty() ? nullptr : stops.front();
    LRESULT r = SendMessageA(dlg, WM_INITDIALOG, (WPARAM)first, param);
    if (!windowGet(dlg))
        return nullptr;
    if (r && first && !hidden)
        SetFocus(first);
    return dlg;
}

// Runs a message loop until the dialog ends. The result is the value given to EndDialog, or -1
// when the dialog vanished without it or the program is quitting.
INT_PTR runModal(HWND dlg) {
    Window* w = windowGet(dlg);
    if (!w || !w->dialog)
        return -1;
    HWND owner = w->owner;
    // Remembered so that an owner that was disabled beforehand, perhaps by an outer dialog, is not
    // enabled at the end.
    bool ownerEnabled = owner && IsWindowEnabled(owner);
    if (ownerEnabled)
        EnableWindow(owner, FALSE);
    // EndDialog may already have been called in WM_INITDIALOG; such a dialog is not shown at all,
    // and the loop ends on its first turn.
    if (!w->dialog->ended)
        ShowWindow(dlg, SW_SHOW);
    modalStack.push_back(dlg);
    INT_PTR result = -1;
    for (;;) {
        // Looked up on every turn, since any dispatched message can destroy the dialog or end it.
        DialogState* d = stateOf(dlg);
        if (!d)
            break;
        if (d->ended) {
            result = d->result;
            break;
        }
        MSG msg;
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (!got) {
            // The quit message ends the dialog and is left for the outer loop.
            PostQuitMessage((int)msg.wParam);
            break;
        }
        // IsDialogMessageA dispatches what it accepts, so only messages of windows outside the
        // dialog are dispatched here; that keeps the rest of the program running.
        if (!IsDialogMessageA(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    modalStack.erase(std::remove(modalStack.begin(), modalStack.end(), dlg), modalStack.end());
    // The owner is enabled before the dialog is destroyed, so that it can take the activation
    // back.
    if (ownerEnabled && windowGet(owner)) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    DestroyWindow(dlg);
    return result;
}

// One step of an environment answer: "ok", "cancel", an id (a click) or "id=value" (a selection, a check
// state or a text, by the kind of control), each notifying as the user's action would.
void answerStep(HWND dlg, const std::string& step) {
    if (step == "ok" || step == "cancel") {
        dialogClick(dlg, step == "ok" ? IDOK : IDCANCEL);
        return;
    }
    size_t eq = step.find('=');
    // With no "=" the whole step is read as the id. As an example, "12=2" on a combo box selects
    // its third item, as indexes count from 0, while on a check box it sets state 2.
    int id = atoi(step.substr(0, eq).c_str());
    if (eq == std::string::npos) {
        dialogClick(dlg, id);
        return;
    }
    std::string value = step.substr(eq + 1);
    HWND c = GetDlgItem(dlg, id);
    Window* w = windowGet(c);
    if (!w)
        return;
    if (w->control == CTL_COMBOBOX) {
        SendMessageA(c, CB_SETCURSEL, (WPARAM)atoi(value.c_str()), 0);
        // The notification is sent by hand, so that the dialog procedure reacts as it would to the
        // user's choice.
        notifyParent(w, CBN_SELCHANGE);
    } else if (w->control == CTL_BUTTON) {
        SendMessageA(c, BM_SETCHECK, (WPARAM)atoi(value.c_str()), 0);
        notifyParent(w, BN_CLICKED);
    } else {
        SetWindowTextA(c, value.c_str());
    }
}

// The environment's answers: dialogs separated by "|", steps by ";"; the last dialog's answer repeats.
std::vector<std::string> environmentAnswer() {
    // Counts the dialogs answered in the whole run. With "ok|12=1;ok|cancel" the first dialog gets
    // "ok", the second two steps, and the third and all later ones "cancel".
    static size_t next = 0;
    std::string all = getenv("PLATFORM_DIALOG_ANSWER") ? getenv("PLATFORM_DIALOG_ANSWER") : "cancel";
    std::vector<std::string> dialogs = textSplit(all, '|');
    std::string mine = dialogs[std::min(next, dialogs.size() - 1)];
    ++next;
    std::vector<std::string> steps;
    for (const std::string& step : textSplit(mine, ';'))
        if (!step.empty())
            steps.push_back(step);
    return steps;
}

// Answers the dialog in place, with no message loop, no showing and no disabling of the owner. The
// hook, when set, takes the place of the environment's steps.
INT_PTR runAnswered(HWND dlg, const DialogTemplate* t, int resourceId) {
    if (answerHook) {
        answerHook(dlg, t, resourceId);
    } else {
        for (const std::string& step : environmentAnswer()) {
            // A step may end or destroy the dialog; the steps left over are then dropped.
            DialogState* d = stateOf(dlg);
            if (!d || d->ended)
                break;
            answerStep(dlg, step);
        }
    }
    DialogState* d = stateOf(dlg);
    // An answer that does not end the dialog counts as Cancel, so the caller still gets a result.
    INT_PTR result = IDCANCEL;
    if (d && d->ended)
        result = d->result;
    DestroyWindow(dlg);
    return result;
}

INT_PTR dialogBox(const DialogTemplate* t, int resourceId, HWND owner, DLGPROC proc, LPARAM param) {
    // Decided before creation, because createDialog must know whether to leave the focus alone.
    bool answered = answerHook || getenv("PLATFORM_DIALOG_ANSWER");
    HWND dlg = createDialog(t, owner, proc, param, true, resourceId, answered);
    if (!dlg)
        return -1;
    if (answered)
        return runAnswered(dlg, t, resourceId);
    return runModal(dlg);
}

} // namespace

// ---- Resources -------------------------------------------------------------------------------------------

void resourceAddDialog(int id, const DialogTemplate* dialog) {
    // Only the pointer is stored, so the template has to stay alive as long as dialogs may be made
    // from it. The same holds for the bytes of an image below, while a string is copied.
    dialogResources.put(id, dialog);
}
void resourceAddImage(int id, const unsigned char* data, size_t size) {
    imageResources.put(id, {data, size});
}
void resourceAddString(int id, const char* text) {
    stringResources.put(id, text ? text : "");
}

// Decodes the stored bytes on each call, with the format recognised from the data. An unknown id
// or undecodable data gives a null image.
QImage resourceImage(int id) {
    QImage img;
    const ImageResource* r = imageResources.find(id);
    if (r && r->data)
        img.loadFromData(r->data, (int)r->size);
    return img;
}

// Dialogs are registered by number, so a textual name finds nothing.
const DialogTemplate* resourceDialog(LPCSTR name) {
    const DialogTemplate* const* t =
        IS_INTRESOURCE(name) ? dialogResources.find((int)(uintptr_t)name) : nullptr;
    return t ? *t : nullptr;
}

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    const std::string* t = stringResources.find((int)id);
    // An unknown id leaves an empty string and returns 0; a text too long for the buffer is cut,
    // and the cut length is returned.
    snprintf(buffer, (size_t)size, "%s", t ? t->c_str() : "");
    return (int)strlen(buffer);
}

// ---- Dialog units ----------------------------------------------------------------------------------------

int dialogUnitsToPixelsX(int units) {
    // Four horizontal units make one base width of 6 pixels, and below eight vertical units make
    // one base height of 13. MulDiv rounds to the nearest: 50 units across are 75 pixels, 14 down
    // are 22.75 and so 23. GetDialogBaseUnits reports the same 6 and 13, so the three have to
    // change together.
    return MulDiv(units, 6, 4);
}
int dialogUnitsToPixelsY(int units) {
    return MulDiv(units, 13, 8);
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    if (!rect || !windowGet(dialog))
        return FALSE;
    rect->left = dialogUnitsToPixelsX(rect->left);
    rect->right = dialogUnitsToPixelsX(rect->right);
    rect->top = dialogUnitsToPixelsY(rect->top);
    rect->bottom = dialogUnitsToPixelsY(rect->bottom);
    return TRUE;
}

LONG GetDialogBaseUnits(void) {
    return MAKELONG(6, 13);
}

// ---- Dialog calls
// ---------------------------------------------------------------------------------------------

INT_PTR DialogBoxIndirectParamA(HINSTANCE, const DialogTemplate* dialog, HWND owner, DLGPROC proc,
                                LPARAM param) {
    return dialogBox(dialog, 0, owner, proc, param);
}

INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    const DialogTemplate* t = resourceDialog(name);
    if (!t)
        return -1;
    return dialogBox(t, (int)(uintptr_t)name, owner, proc, param);
}

// A modeless dialog is shown only if its template has WS_VISIBLE; otherwise the caller shows it.
// Its messages go through the program's own loop, which has to call IsDialogMessageA for the
// dialog keys to work.
HWND CreateDialogIndirectParamA(HINSTANCE, const DialogTemplate* dialog, HWND owner, DLGPROC proc,
                                LPARAM param) {
    HWND dlg = createDialog(dialog, owner, proc, param, false, 0, false);
    if (dlg && dialog && (dialog->style & WS_VISIBLE))
        ShowWindow(dlg, SW_SHOW);
    return dlg;
}

HWND CreateDialogParamA(HINSTANCE, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    const DialogTemplate* t = resourceDialog(name);
    if (!t)
        return nullptr;
    HWND dlg = createDialog(t, owner, proc, param, false, (int)(uintptr_t)name, false);
    if (dlg && (t->style & WS_VISIBLE))
        ShowWindow(dlg, SW_SHOW);
    return dlg;
}

// Marks the dialog as ended and hides it, but leaves the window in place, so the procedure that
// called this can still finish its work. A modeless dialog gets no further treatment here and
// still has to be destroyed by the program.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* d = stateOf(dialog);
    if (!d)
        return FALSE;
    d->ended = true;
    d->result = result;
    Window* w = windowGet(dialog);
    if (d->modal && w && w->owner && windowGet(w->owner) && !IsWindowEnabled(w->owner)) {
        // The owner comes back at once, as on Windows; the modal loop ends at its next turn.
        EnableWindow(w->owner, TRUE);
    }
    ShowWindow(dialog, SW_HIDE);
    // GetMessageA may be waiting with an empty queue; without a message the loop would not look at
    // the ended flag until some other input came.
    if (d->modal)
        PostMessageA(dialog, WM_NULL, 0, 0); // wakes the modal loop
    return TRUE;
}

HWND dialogActiveModal(void) {
    for (auto it = modalStack.rbegin(); it != modalStack.rend(); ++it)
        if (windowGet(*it))
            return *it;
    return nullptr;
}

void dialogAnswerHookSet(DialogAnswerHook hook) {
    answerHook = hook;
}

// Clicks a control as a user would: a disabled button does nothing, and a visible one takes the
// focus first. An id that is not a button's goes to the dialog as a command, so IDCANCEL works
// even in a dialog without a Cancel button.
void dialogClick(HWND dialog, int id) {
    HWND c = GetDlgItem(dialog, id);
    Window* w = windowGet(c);
    if (w && w->control == CTL_BUTTON) {
        if (!IsWindowEnabled(c))
            return;
        if (IsWindowVisible(c))
            SetFocus(c);
        // Moving the focus runs handlers that may destroy the button, hence the second lookup.
        if ((w = windowGet(c)))
            SendMessageA(c, BM_CLICK, 0, 0);
        return;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)c);
}

namespace {

// Moves the focus as the dialog manager does; an edit reached this way has its text selected.
void dialogFocus(HWND control) {
    SetFocus(control);
    Window* w = windowGet(control);
    if (w && w->control == CTL_EDIT)
        SendMessageA(control, EM_SETSEL, 0, (LPARAM)-1);
}

bool isStaticLike(const Window* w) {
    return w->control == CTL_STATIC || (w->control == CTL_BUTTON && (w->style & BS_TYPEMASK) == BS_GROUPBOX);
}

// The upper-case letter or digit after the first lone "&" of a button's or label's text ("&&" is a
// literal ampersand), or 0.
int controlMnemonic(const Window* w) {
    if (w->control == CTL_STATIC) {
        UINT type = w->style & SS_TYPEMASK;
        bool text = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
                    type == SS_LEFTNOWORDWRAP;
        if (!text || (w->style & SS_NOPREFIX))
            return 0;
    } else if (w->control != CTL_BUTTON) {
        return 0;
    }
    const std::string& t = w->text;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != '&')
            continue;
        if (t[i + 1] == '&') {
            ++i;
            continue;
        }
        unsigned char c = (unsigned char)t[i + 1];
        return isalnum(c) ? toupper(c) : 0;
    }
    return 0;
}

// The usable control of the dialog whose mnemonic is key, searched from the one after the focus on
// (so that equal mnemonics take turns), or null.
HWND mnemonicControl(HWND dlg, int key, HWND focus) {
    std::vector<HWND> all;
    tabStops(dlg, all, true);
    size_t n = all.size();
    size_t from = (size_t)(std::find(all.begin(), all.end(), focus) - all.begin());
    // With four controls and the focus at index 2 the order is 3, 0, 1, 2, so the focused control
    // comes last and is found again only when no other has the key.
    for (size_t k = 1; k <= n; ++k) {
        HWND c = all[(from + k) % n];
        if (controlMnemonic(windowGet(c)) == key)
            return c;
    }
    return nullptr;
}

// A push button notifies its owner as a click does; a check box or radio button takes the focus and is
// clicked; a label or group frame hands the focus to the next tab stop after it.
void mnemonicActivate(HWND dlg, HWND c) {
    Window* w = windowGet(c);
    if (isStaticLike(w)) {
        std::vector<HWND> all;
        // All usable controls are listed because the label itself is normally no tab stop and must
        // be found before the search can go on from it. There is no wrap: a label with no tab stop
        // after it does nothing.
        tabStops(dlg, all, true);
        size_t at = (size_t)(std::find(all.begin(), all.end(), c) - all.begin());
        for (size_t i = at + 1; i < all.size(); ++i) {
            Window* n = windowGet(all[i]);
            if ((n->style & WS_TABSTOP) && !isStaticLike(n)) {
                dialogFocus(all[i]);
                return;
            }
        }
        return;
    }
    if (isPushButton(w)) {
        notifyParent(w, BN_CLICKED);
        return;
    }
    SetFocus(c);
    if (windowGet(c))
        SendMessageA(c, BM_CLICK, 0, 0);
}

bool isMnemonicKey(int vk) {
    return (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
}

} // namespace

// Tells whether a control anywhere below the nearest enclosing dialog carries this mnemonic.
// Unlike mnemonicControl it also counts hidden and disabled controls, as it does not filter
// through tabStops.
bool dialogHasMnemonic(HWND hwnd, int key) {
    Window* dlg = dialogOf(hwnd);
    if (!dlg || !isMnemonicKey(key))
        return false;
    std::vector<HWND> pending(dlg->children.begin(), dlg->children.end());
    while (!pending.empty()) {
        Window* w = windowGet(pending.back());
        pending.pop_back();
        if (!w)
            continue;
        if (controlMnemonic(w) == key)
            return true;
        pending.insert(pending.end(), w->children.begin(), w->children.end());
    }
    return false;
}

// Returns true when the key has been used up and must not be dispatched. The order of the tests
// matters: the key must be one the dialog knows, then the focused control may claim it, and only
// then is it tried as a mnemonic, an arrow, Tab, Return or Escape.
bool dialogKey(Window* dialog, const MSG* msg) {
    HWND dlg = dialog->hwnd;
    int vk = (int)msg->wParam;
    if (msg->message == WM_CHAR)
        return vk == '\t' || vk == '\r' || vk == 27;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
        return false;
    Qt::KeyboardModifiers mods = messageModifiers(msg);
    bool alt = msg->message == WM_SYSKEYDOWN;
    bool arrow = !alt && (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN);
    // With Ctrl held a letter is a shortcut, not a mnemonic.
    bool letter = isMnemonicKey(vk) && !(mods & Qt::ControlModifier);
    // Of the Alt keys only mnemonics are the dialog's; Alt+F4 and the rest pass on.
    if (alt ? !letter : vk != VK_TAB && vk != VK_RETURN && vk != VK_ESCAPE && !arrow && !letter)
        return false;
    HWND target = msg->hwnd;
    Window* tw = windowGet(target);
    bool control = tw && tw->control != CTL_NONE;
    // Windows of the program's own classes keep their arrows and plain letters.
    if (!alt && (arrow || letter) && !control && target != dlg)
        return false;
    LRESULT code = 0;
    if (control) {
        // The control is asked first, so that an edit can keep its letters and arrows.
        // DLGC_WANTALLKEYS keeps even Alt letters and Escape from the dialog.
        code = SendMessageA(target, WM_GETDLGCODE, (WPARAM)vk, (LPARAM)msg);
        if (code & DLGC_WANTALLKEYS)
            return false;
    }
    if (letter) {
        // A plain letter is a mnemonic unless the focused control types it.
        if (!alt && (code & DLGC_WANTCHARS))
            return false;
        HWND c = mnemonicControl(dlg, vk, GetFocus());
        if (!c)
            return false;
        mnemonicActivate(dlg, c);
        return true;
    }
    if (arrow) {
        // Arrows walk the focused control's group and wrap; an auto radio button reached is clicked.
        if (!control || (code & DLGC_WANTARROWS))
            return false;
        // Left and Up go back, Right and Down go forward. If the group has no other usable control
        // the key is still used up, so it does not reach the control.
        HWND next = GetNextDlgGroupItem(dlg, target, vk == VK_LEFT || vk == VK_UP);
        if (!next || next == target)
            return true;
        dialogFocus(next);
        Window* nw = windowGet(next);
        if (nw && nw->control == CTL_BUTTON && (nw->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessageA(next, BM_CLICK, 0, 0);
        return true;
    }
    switch (vk) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB)
            return false;
        bool back = (mods & Qt::ShiftModifier) != 0;
        HWND focus = GetFocus();
        // A focus outside the dialog is dropped, and Tab then starts at the first stop, or at the
        // last with Shift.
        if (!IsChild(dlg, focus))
            focus = nullptr;
        HWND next = GetNextDlgTabItem(dlg, focus, back);
        if (next)
            dialogFocus(next);
        return true;
    }
    case VK_RETURN: {
        HWND focus = GetFocus();
        Window* fw = windowGet(focus);
        // A focused push button is pressed by Return in preference to the default button.
        if (fw && IsChild(dlg, focus) && isPushButton(fw)) {
            SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(fw->id, BN_CLICKED), (LPARAM)focus);
            return true;
        }
        LRESULT def = SendMessageA(dlg, DM_GETDEFID, 0, 0);
        // Without a default button Return stands for IDOK, even if no control has that id. When
        // the button exists but is disabled, the key is used up and no command is sent.
        int id = HIWORD(def) == DC_HASDEFID ? (int)LOWORD(def) : IDOK;
        HWND b = GetDlgItem(dlg, id);
        if (b && !IsWindowEnabled(b))
            return true;
        SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)b);
        return true;
    }
    case VK_ESCAPE:
        pressCommand(dlg, IDCANCEL);
        return true;
    default:
        return false;
    }
}

// TRUE means the message was fully dealt with, dispatching included, so the caller must not
// dispatch it again. FALSE is returned only for a null message, a dead dialog or a window outside
// it.
BOOL IsDialogMessageA(HWND dialog, MSG* msg) {
    if (!msg || !windowGet(dialog))
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    Window* d = windowGet(dialog);
    if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN || msg->message == WM_CHAR) && d &&
        dialogKey(d, msg))
        return TRUE;
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = windowGet(dialog);
    if (!w)
        return 0;
    DialogState* d = w->dialog;
    switch (message) {
    case WM_CLOSE:
        // Closing a dialog is its Cancel.
        pressCommand(dialog, IDCANCEL);
        return 0;
    case DM_GETDEFID: {
        // An id set by DM_SETDEFID wins; otherwise the first direct child drawn as the default
        // button is taken. The DC_HASDEFID in the high word tells a real answer from the plain 0
        // for none.
        if (d && d->defId >= 0)
            return MAKELONG(d->defId, DC_HASDEFID);
        for (HWND c : w->children) {
            Window* cw = windowGet(c);
            if (cw && cw->control == CTL_BUTTON && (cw->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                return MAKELONG(cw->id, DC_HASDEFID);
        }
        return 0;
    }
    case DM_SETDEFID:
        if (d)
            d->defId = (int)wParam;
        // Restyles the dialog's push buttons so that only those with the new id look like the
        // default; check boxes, radio buttons and frames are left as they are.
        for (HWND c : w->children) {
            Window* cw = windowGet(c);
            if (cw && isPushButton(cw))
                SendMessageA(c, BM_SETSTYLE, cw->id == (int)wParam ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        }
        return TRUE;
    case WM_NEXTDLGCTL: {
        // A nonzero lParam means that wParam is the handle of the control to focus; otherwise
        // wParam is a direction, nonzero for the previous tab stop.
        HWND next = lParam ? (HWND)wParam : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
        if (next)
            SetFocus(next);
        return 0;
    }
    case WM_SETFONT:
        // Only the record changes here; createDialog sends WM_SETFONT to each control by itself.
        if (d)
            d->font = (HFONT)wParam;
        w->font = (HFONT)wParam;
        return 0;
    case WM_GETFONT:
        return (LRESULT)(d ? d->font : w->font);
    case WM_INITDIALOG:
        return 0;
    default:
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

// Searches direct children in order, so the first control wins if an id is used twice, and
// controls inside a nested container are not found.
HWND GetDlgItem(HWND dialog, int id) {
    Window* w = windowGet(dialog);
    if (!w)
        return nullptr;
    for (HWND c : w->children) {
        Window* cw = windowGet(c);
        if (cw && cw->id == id)
            return c;
    }
    return nullptr;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
    // Emptied first, so that a missing control leaves empty text and not the buffer's old
    // contents.
    if (buffer && size > 0)
        buffer[0] = 0;
    return (UINT)GetWindowTextA(GetDlgItem(dialog, id), buffer, size);
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SetWindowTextA(c, text) : FALSE;
}

// Reads the control's text as a whole number. A return of 0 can be a value or a failure, and only
// translated tells them apart: it is set to FALSE at the start and to TRUE once the whole text has
// been accepted, so "12abc" fails.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated)
        *translated = FALSE;
    HWND c = GetDlgItem(dialog, id);
    if (!c)
        return 0;
    char text[64];
    GetWindowTextA(c, text, sizeof(text));
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    // A sign is accepted only in signed mode; for an unsigned read "-12" fails at the digit test
    // below.
    if (isSigned && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    if (*p < '0' || *p > '9')
        return 0;
    uint64_t v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (uint64_t)(*p - '0');
        // Tested after every digit, so v stays far below the limit of 64 bits however long the
        // text is.
        if (v > 0xFFFFFFFFull)
            return 0;
        ++p;
    }
    while (*p == ' ')
        ++p;
    if (*p)
        return 0;
    if (isSigned) {
        // The negative side reaches one further than the positive: "-2147483648" is accepted and
        // "2147483648" is not. A negative value comes back as its 32-bit pattern, -12 as
        // 4294967284.
        if ((!negative && v > (uint64_t)INT_MAX) || (negative && v > (uint64_t)INT_MAX + 1))
            return 0;
        if (translated)
            *translated = TRUE;
        return negative ? (UINT)(-(int64_t)v) : (UINT)v;
    }
    if (translated)
        *translated = TRUE;
    return (UINT)v;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[24];
    if (isSigned)
        snprintf(text, sizeof(text), "%d", (int)value);
    else
        snprintf(text, sizeof(text), "%u", value);
    return SetDlgItemTextA(dialog, id, text);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND c = GetDlgItem(dialog, id);
    if (!c)
        return FALSE;
    SendMessageA(c, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND c = GetDlgItem(dialog, id);
    return c ? (UINT)SendMessageA(c, BM_GETCHECK, 0, 0) : 0;
}

// Both ends of the range are included, and ids without a control are passed over. A checkId
// outside the range leaves every button in it unchecked.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    if (!windowGet(dialog))
        return FALSE;
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(dialog, id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SendMessageA(c, message, wParam, lParam) : 0;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> stops;
    tabStops(dialog, stops, false);
    if (stops.empty())
        return nullptr;
    auto it = std::find(stops.begin(), stops.end(), control);
    // A control that is no usable tab stop, or none at all, starts the walk at an end of the list.
    if (it == stops.end())
        return previous ? stops.back() : stops.front();
    size_t i = (size_t)(it - stops.begin());
    size_t n = stops.size();
    // Adding n before subtracting keeps the unsigned index from passing below zero: with three
    // stops, going back from 0 gives (0 + 3 - 1) % 3 = 2.
    return stops[previous ? (i + n - 1) % n : (i + 1) % n];
}

// The group is the run of siblings from the nearest WS_GROUP control at or before the control up to the
// next WS_GROUP one, hidden and disabled controls included; the result skips those and the labels and
// frames, and is the control itself when the group has no other.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    Window* c = IsChild(dialog, control) ? windowGet(control) : nullptr;
    Window* p = c ? windowGet(c->parent) : nullptr;
    // With a control that does not belong to the dialog there is no group to walk, so the answer
    // is the dialog's first usable control.
    if (!p) {
        std::vector<HWND> all;
        tabStops(dialog, all, true);
        return all.empty() ? nullptr : all.front();
    }
    const std::vector<HWND>& kids = p->children;
    size_t i = (size_t)(std::find(kids.begin(), kids.end(), control) - kids.begin());
    auto grouped = [&](size_t k) {
        Window* w = windowGet(kids[k]);
        return w && (w->style & WS_GROUP);
    };
    size_t start = i, end = i;
    while (start > 0 && !grouped(start))
        --start;
    while (end + 1 < kids.size() && !grouped(end + 1))
        ++end;
    size_t n = end - start + 1;
    for (size_t step = 1; step < n; ++step) {
        // Positions are counted within the group and wrap there. For a group at 2 to 4 and the
        // control at 3, n is 3: forward gives 2 + (1 + 1) % 3 = 4 and then 2, backward gives 2 +
        // (1 + 3 - 1) % 3 = 2.
        size_t k = start + (previous ? (i - start + n - step) : (i - start + step)) % n;
        Window* w = windowGet(kids[k]);
        if (w && !isStaticLike(w) && IsWindowVisible(kids[k]) && IsWindowEnabled(kids[k]))
            return kids[k];
    }
    return control;
}

// ---- Directory listings
// ---------------------------------------------------------------------------------------

int DlgDirListA(HWND dialog, LPSTR pathSpec, int listId, int staticPathId, UINT fileType) {
    // Fills a list box with the matching files, folders and drives, and changes the program's
    // current folder when the path names one. The result is 0 for a dead dialog or a folder that
    // cannot be entered; a missing list box is no failure.
    if (!windowGet(dialog))
        return 0;
    std::string given = pathSpec && *pathSpec ? pathSpec : "*.*";
    // Splits at the last slash of either kind: "DATA\*.TXT" gives the folder "DATA" and the
    // pattern "*.TXT".
    size_t cut = given.find_last_of("/\\");
    std::string folder = cut == std::string::npos ? "" : given.substr(0, cut);
    std::string pattern = cut == std::string::npos ? given : given.substr(cut + 1);
    if (pattern.empty())
        pattern = "*.*";
    if (!folder.empty() && !SetCurrentDirectoryA(folder.c_str()))
        return 0;
    if (pathSpec)
        memmove(pathSpec, pattern.c_str(), pattern.size() + 1);
    QDir dir(QDir::currentPath());
    QString qpattern = QString::fromLatin1(pattern.c_str());
    // Qt takes the dot in "*.*" literally and would leave out files without an extension, which
    // the Windows pattern includes.
    if (qpattern == QLatin1String("*.*"))
        qpattern = QStringLiteral("*");
    QStringList names;
    bool exclusive = (fileType & DDL_EXCLUSIVE) != 0;
    // DDL_EXCLUSIVE drops the plain files only if folders or drives were asked for; on its own it
    // still lists files.
    if (!exclusive || !(fileType & (DDL_DIRECTORY | DDL_DRIVES))) {
        names +=
            dir.entryList({qpattern}, QDir::Files | (fileType & DDL_HIDDEN ? QDir::Hidden : QDir::Filters()),
                          QDir::Name | QDir::IgnoreCase);
    }
    if (fileType & DDL_DIRECTORY) {
        // Folders are not filtered by the pattern. NoDot leaves out "." but keeps "..", which is
        // listed as "[..]" so the user can go up.
        for (const QString& d : dir.entryList(QDir::Dirs | QDir::NoDot, QDir::Name | QDir::IgnoreCase))
            names += QLatin1Char('[') + d + QLatin1Char(']');
    }
    if (fileType & DDL_DRIVES)
        names += QStringLiteral("[-c-]");
    HWND list = GetDlgItem(dialog, listId);
    if (list) {
        SendMessageA(list, LB_RESETCONTENT, 0, 0);
        for (const QString& n : names) {
            // The byte array has to live until SendMessageA returns, because the message carries
            // only a pointer into it.
            QByteArray b = n.toLatin1();
            SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)b.constData());
        }
    }
    if (staticPathId) {
        std::string cur = hostCurrentFolder();
        SetDlgItemTextA(dialog, staticPathId, cur.c_str());
    }
    return 1;
}

// Reads the selection of a list filled by DlgDirListA. TRUE means a folder or drive; FALSE means a
// file, or no selection at all, in which case the buffer is empty.
BOOL DlgDirSelectExA(HWND dialog, LPSTR buffer, int size, int listId) {
    if (!buffer || size <= 0)
        return FALSE;
    buffer[0] = 0;
    HWND list = GetDlgItem(dialog, listId);
    int sel = list ? (int)SendMessageA(list, LB_GETCURSEL, 0, 0) : LB_ERR;
    if (sel == LB_ERR)
        return FALSE;
    int len = (int)SendMessageA(list, LB_GETTEXTLEN, (WPARAM)sel, 0);
    // One byte more than the reported length leaves room for the terminator that LB_GETTEXT
    // writes, and an error length counts as 0.
    std::string text((size_t)std::max(len, 0) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, (WPARAM)sel, (LPARAM)text.data());
    text.resize(strlen(text.c_str()));
    // The brackets tell folders and drives from files: "[DATA]" becomes "DATA\", and "[-c-]" loses
    // its dashes and becomes "c:\".
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        std::string name = text.substr(1, text.size() - 2);
        if (name.size() == 3 && name[0] == '-' && name[2] == '-')
            name = std::string(1, name[1]) + ":";
        name += "\\";
        snprintf(buffer, (size_t)size, "%s", name.c_str());
        return TRUE;
    }
    snprintf(buffer, (size_t)size, "%s", text.c_str());
    return FALSE;
}
