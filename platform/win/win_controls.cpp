// The controls' classes, creation and message dispatch, and what every control shares: its state
// record, its text and its notifications. Each control family lives in a file of its own.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include "platform/win/win_controls_internal.h"

#include <cstring>

// Gives the built-in Windows controls their classes, creates their Qt widgets and answers the
// messages they have in common. One table ties each class name to a control kind, a creation
// function and a message procedure; the class records are built from it on first lookup, and
// controlCreate and controlProc find their family in it by kind. Messages that mean the same for
// every control, such as text, font and dialog codes, are settled in controlProc, and the rest go
// to the family's procedure. Notifications travel the other way, from a widget through its stored
// window handle to the parent as WM_COMMAND.
void controlStateFree(ControlState* state) {
    delete state;
}

namespace {

// Held by pointer so that a record keeps its address when the vector grows; systemClass hands out
// raw pointers to these records.
std::vector<std::unique_ptr<WindowClass>> systemClasses;

// Each control family: its window class, its widget for a new control and its message procedure.
struct ControlFamily {
    const char* className;
    ControlKind kind;
    QWidget* (*create)(Window* w, const CREATESTRUCTA& cs);
    LRESULT (*proc)(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
};
// A new control family needs a row here: without one systemClass does not find its name, and
// controlCreate fails for its kind.
const ControlFamily families[] = {
    {"BUTTON", CTL_BUTTON, buttonCreate, buttonProc},
    {"STATIC", CTL_STATIC, staticCreate, staticProc},
    {"EDIT", CTL_EDIT, editCreate, editProc},
    {"LISTBOX", CTL_LISTBOX, listCreate, listProc},
    {"COMBOBOX", CTL_COMBOBOX, comboCreate, comboProc},
    {"SCROLLBAR", CTL_SCROLLBAR, scrollBarCreate, scrollBarProc},
    {TOOLBARCLASSNAMEA, CTL_TOOLBAR, toolbarCreate, toolbarProc},
    {UPDOWN_CLASSA, CTL_UPDOWN, upDownCreate, upDownProc},
    {TRACKBAR_CLASSA, CTL_TRACKBAR, trackBarCreate, trackBarProc},
    {PROGRESS_CLASSA, CTL_PROGRESS, progressCreate, progressProc},
};

const ControlFamily* familyOf(ControlKind kind) {
    for (const ControlFamily& f : families)
        if (f.kind == kind)
            return &f;
    return nullptr;
}

} // namespace

// Text crosses between the Windows calls and Qt as Latin-1, one byte per character, and a null
// pointer reads as empty text.
QString fromText(const char* t) {
    return QString::fromLatin1(t ? t : "");
}

// Windows shows "&x" as an underlined x and "&&" as "&"; labels here drop the marker.
QString withoutMnemonic(const QString& s) {
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        // The character after a marker is copied unseen, which is how "&&" leaves one ampersand:
        // "&Save && E&xit" becomes "Save & Exit". An ampersand at the very end has nothing to mark
        // and stays.
        if (s[i] == QLatin1Char('&') && i + 1 < s.size()) {
            ++i;
        }
        out += s[i];
    }
    return out;
}

int copyText(const QString& s, LPARAM buffer, WPARAM size) {
    char* buf = (char*)buffer;
    if (!buf || size == 0)
        return 0;
    QByteArray b = s.toLatin1();
    // One byte is kept back for the terminator: "Hello" with size 4 copies "Hel" and returns 3.
    size_t n = std::min((size_t)b.size(), (size_t)size - 1);
    memcpy(buf, b.constData(), n);
    buf[n] = 0;
    return (int)n;
}

HWND hwndOf(QWidget* w) {
    // controlCreate stores this property after the family's create function has returned; until
    // then a widget reads as a null handle.
    return (HWND)(uintptr_t)w->property("win_hwnd").toULongLong();
}

void notifyFrom(QWidget* widget, int code) {
    Window* w = windowGet(hwndOf(widget));
    if (w)
        notifyParent(w, code);
}

// The record belongs to the window, whose destructor releases it through controlStateFree.
ControlState* stateOf(Window* w) {
    if (!w->state)
        w->state = new ControlState();
    return w->state;
}

// Edits and combo boxes are asked for their live text, because the user can change it without
// w->text being updated; the other kinds use the stored copy, which still has its "&" markers.
QString controlText(Window* w) {
    QWidget* c = w->client;
    switch (w->control) {
    case CTL_EDIT:
        return editText(w);
    case CTL_COMBOBOX:
        if (auto* cb = qobject_cast<QComboBox*>(c))
            return cb->currentText();
        return QString();
    default:
        return fromText(w->text.c_str());
    }
}

void controlSetText(Window* w, const QString& text) {
    // The text is stored with its markers even where the label shows none, since the dialog code
    // looks for mnemonics in w->text.
    w->text = text.toLatin1().toStdString();
    QWidget* c = w->client;
    switch (w->control) {
    case CTL_EDIT:
        editSetText(w, text);
        break;
    case CTL_BUTTON:
        if (auto* gb = qobject_cast<QGroupBox*>(c))
            gb->setTitle(text);
        else if (auto* ab = qobject_cast<QAbstractButton*>(c))
            ab->setText(text);
        break;
    case CTL_STATIC:
        if (auto* l = qobject_cast<QLabel*>(c))
            l->setText(((w->style & SS_NOPREFIX) ? text : withoutMnemonic(text)));
        break;
    case CTL_COMBOBOX:
        if (auto* cb = qobject_cast<QComboBox*>(c)) {
            if (cb->isEditable())
                cb->setEditText(text);
            else {
                // A list-only combo box cannot show free text, so the text selects the item that
                // equals it, ignoring case. With no such item the selection stays as it was.
                int i = cb->findText(text, Qt::MatchFixedString);
                if (i >= 0)
                    cb->setCurrentIndex(i);
            }
        }
        break;
    default:
        break;
    }
}

void registerSystemClasses(void) {
    // The table is turned into records once; later calls return here, so systemClass can call this
    // before every lookup.
    if (!systemClasses.empty())
        return;
    for (const ControlFamily& f : families) {
        auto c = std::make_unique<WindowClass>();
        c->name = f.className;
        c->control = f.kind;
        c->system = true;
        c->cursor = LoadCursorA(nullptr, IDC_ARROW);
        systemClasses.push_back(std::move(c));
    }
}

// Accepts a class name in any case or a predefined atom, which is first turned into its name so
// that both take the same search. Other numbers, zero among them, give null.
WindowClass* systemClass(const char* name) {
    registerSystemClasses();
    if (IS_INTRESOURCE(name)) {
        // The predefined class atoms of dialog templates.
        switch ((uintptr_t)name) {
        case 0x80:
            name = "BUTTON";
            break;
        case 0x81:
            name = "EDIT";
            break;
        case 0x82:
            name = "STATIC";
            break;
        case 0x83:
            name = "LISTBOX";
            break;
        case 0x84:
            name = "SCROLLBAR";
            break;
        case 0x85:
            name = "COMBOBOX";
            break;
        default:
            return nullptr;
        }
    }
    for (auto& c : systemClasses)
        if (QString::compare(c->name.c_str(), name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

// A handle that is not a live font leaves the widget's font alone, although the callers here have
// already stored the handle in w->font.
void applyFont(Window* w, HFONT font) {
    GdiObject* f = gdiObject(font);
    if (!w->client || !f || f->type != GDI_FONT)
        return;
    w->client->setFont(f->font);
}

bool controlCreate(Window* w, const CREATESTRUCTA& cs) {
    HWND hwnd = w->hwnd;
    DWORD style = (DWORD)cs.style;
    // This has to come before the family's create function, which may already fill in the record.
    stateOf(w); // every control has its state record from the start
    const ControlFamily* family = familyOf(w->control);
    if (!family)
        return false;
    QWidget* widget = family->create(w, cs);
    // A control has no separate frame: both pointers name one widget, and clientOffsetInFrame
    // relies on that to answer (0, 0).
    w->frame = widget;
    w->client = widget;
    widget->setProperty("win_hwnd", (qulonglong)(uintptr_t)hwnd);
    widget->setFont(defaultGuiFont());
    if (style & WS_DISABLED)
        widget->setEnabled(false);
    if (w->control == CTL_STATIC && (style & SS_TYPEMASK) == SS_BITMAP)
        static_cast<QLabel*>(widget)->setScaledContents(false);
    return true;
}

void notifyParent(Window* control, int code) {
    if (!control)
        return;
    HWND parent = control->parent;
    if (!windowGet(parent))
        return;
    // The low word carries the control's id and the high word the code: id 5 with CBN_SELCHANGE,
    // which is 1, arrives as 0x00010005. The call returns only after the parent has handled it, so
    // the control may be gone by then.
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(control->id, (WORD)code), (LPARAM)control->hwnd);
}

LRESULT controlProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = w->hwnd;
    QWidget* c = w->client;
    switch (message) {
    case WM_SETTEXT:
        controlSetText(w, fromText((const char*)lParam));
        return TRUE;
    case WM_GETTEXT:
        return copyText(controlText(w), lParam, wParam);
    case WM_GETTEXTLENGTH:
        return controlText(w).toLatin1().size();
    case WM_SETFONT:
        w->font = (HFONT)wParam;
        applyFont(w, (HFONT)wParam);
        // The row height changes with the font, so the list box is sized again from the height the
        // program first asked for. Starting from the present height, already cut to whole rows,
        // would let the box shrink with each font change.
        if (w->control == CTL_LISTBOX && !(w->style & LBS_NOINTEGRALHEIGHT))
            SetWindowPos(hwnd, nullptr, 0, 0, c->width(), stateOf(w)->askedHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case WM_GETFONT:
        return (LRESULT)w->font;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        // Keys go on through deliverNativeKey and do not reach the family's procedure; the WM_CHAR
        // below is dropped.
        deliverNativeKey(nullptr);
        return 0;
    case WM_CHAR:
        return 0;
    // dialogKey asks this before it uses a key. An edit keeps letters and arrows, and a multiline
    // edit with ES_WANTRETURN keeps every key, so Return does not press the default button there.
    case WM_GETDLGCODE:
        if (w->control == CTL_EDIT)
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
                   (stateOf(w)->multiline && (w->style & ES_WANTRETURN) ? DLGC_WANTALLKEYS : 0);
        if (w->control == CTL_BUTTON) {
            UINT t = w->style & BS_TYPEMASK;
            if (t == BS_DEFPUSHBUTTON)
                return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            if (t == BS_PUSHBUTTON)
                return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            if (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON)
                return DLGC_BUTTON | DLGC_RADIOBUTTON;
            if (t == BS_GROUPBOX)
                return DLGC_STATIC;
            return DLGC_BUTTON;
        }
        if (w->control == CTL_STATIC)
            return DLGC_STATIC;
        if (w->control == CTL_LISTBOX || w->control == CTL_COMBOBOX)
            return DLGC_WANTARROWS | DLGC_WANTCHARS; // letters pick items
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
        if (c)
            c->setFocus(Qt::OtherFocusReason);
        return 0;
    // Stopping here keeps a control's WM_PAINT away from the BeginPaint and EndPaint pair in
    // DefWindowProcA.
    case WM_PAINT:
        return 0;
    default:
        break;
    }
    if (const ControlFamily* family = familyOf(w->control))
        return family->proc(w, message, wParam, lParam);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
