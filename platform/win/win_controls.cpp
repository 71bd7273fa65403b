// The controls' classes, creation and message dispatch, and what every control shares: its state
// record, its text and its notifications. Each control family lives in a file of its own.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include "platform/win/win_controls_internal.h"

#include <cstring>

void controlStateFree(ControlState* state) {
    delete state;
}

namespace {

std::vector<std::unique_ptr<WindowClass>> systemClasses;

} // namespace

QString fromText(const char* t) {
    return QString::fromLatin1(t ? t : "");
}

// Windows shows "&x" as an underlined x and "&&" as "&"; labels here drop the marker.
QString withoutMnemonic(const QString& s) {
    QString out;
    for (int i = 0; i < s.size(); ++i) {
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
    size_t n = std::min((size_t)b.size(), (size_t)size - 1);
    memcpy(buf, b.constData(), n);
    buf[n] = 0;
    return (int)n;
}

HWND hwndOf(QWidget* w) {
    return (HWND)(uintptr_t)w->property("win_hwnd").toULongLong();
}

void notifyFrom(QWidget* widget, int code) {
    Window* w = windowGet(hwndOf(widget));
    if (w)
        notifyParent(w, code);
}

ControlState* stateOf(Window* w) {
    if (!w->state)
        w->state = new ControlState();
    return w->state;
}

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
    if (!systemClasses.empty())
        return;
    struct Def {
        const char* name;
        ControlKind kind;
    } defs[] = {
        {"BUTTON", CTL_BUTTON},           {"STATIC", CTL_STATIC},      {"EDIT", CTL_EDIT},
        {"LISTBOX", CTL_LISTBOX},         {"COMBOBOX", CTL_COMBOBOX},  {"SCROLLBAR", CTL_SCROLLBAR},
        {TOOLBARCLASSNAMEA, CTL_TOOLBAR}, {UPDOWN_CLASSA, CTL_UPDOWN}, {TRACKBAR_CLASSA, CTL_TRACKBAR},
        {PROGRESS_CLASSA, CTL_PROGRESS}};
    for (const Def& d : defs) {
        auto c = std::make_unique<WindowClass>();
        c->name = d.name;
        c->control = d.kind;
        c->system = true;
        c->cursor = LoadCursorA(nullptr, IDC_ARROW);
        systemClasses.push_back(std::move(c));
    }
}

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

void applyFont(Window* w, HFONT font) {
    GdiObject* f = gdiObject(font);
    if (!w->client || !f || f->type != GDI_FONT)
        return;
    w->client->setFont(f->font);
}

bool controlCreate(Window* w, const CREATESTRUCTA& cs) {
    HWND hwnd = w->hwnd;
    DWORD style = (DWORD)cs.style;
    stateOf(w); // every control has its state record from the start
    QWidget* widget = nullptr;
    switch (w->control) {
    case CTL_BUTTON:
        widget = buttonCreate(w, cs);
        break;
    case CTL_STATIC:
        widget = staticCreate(w, cs);
        break;
    case CTL_EDIT:
        widget = editCreate(w, cs);
        break;
    case CTL_LISTBOX:
        widget = listCreate(w, cs);
        break;
    case CTL_COMBOBOX:
        widget = comboCreate(w, cs);
        break;
    case CTL_SCROLLBAR:
        widget = scrollBarCreate(w, cs);
        break;
    case CTL_TOOLBAR:
        widget = toolbarCreate(w, cs);
        break;
    case CTL_UPDOWN:
        widget = upDownCreate(w, cs);
        break;
    case CTL_TRACKBAR:
        widget = trackBarCreate(w, cs);
        break;
    case CTL_PROGRESS:
        widget = progressCreate(w, cs);
        break;
    default:
        return false;
    }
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
        deliverNativeKey(nullptr);
        return 0;
    case WM_CHAR:
        return 0;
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
    case WM_PAINT:
        return 0;
    default:
        break;
    }
    switch (w->control) {
    case CTL_BUTTON:
        return buttonProc(w, message, wParam, lParam);
    case CTL_STATIC:
        return staticProc(w, message, wParam, lParam);
    case CTL_EDIT:
        return editProc(w, message, wParam, lParam);
    case CTL_LISTBOX:
        return listProc(w, message, wParam, lParam);
    case CTL_COMBOBOX:
        return comboProc(w, message, wParam, lParam);
    case CTL_SCROLLBAR:
        return scrollBarProc(w, message, wParam, lParam);
    case CTL_TOOLBAR:
        return toolbarProc(w, message, wParam, lParam);
    case CTL_UPDOWN:
        return upDownProc(w, message, wParam, lParam);
    case CTL_TRACKBAR:
        return trackBarProc(w, message, wParam, lParam);
    case CTL_PROGRESS:
        return progressProc(w, message, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
