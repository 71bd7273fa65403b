// Push buttons, check boxes, radio buttons and group boxes.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/win/win_controls_internal.h"

namespace {

struct PushButton : QPushButton {
    using QPushButton::QPushButton;
};

// The whole rectangle of a check box or radio button takes clicks, as on Windows.
struct CheckButton : QCheckBox {
    // False for BS_CHECKBOX and BS_3STATE: a click then leaves the mark alone but still emits
    // clicked, so the parent gets BN_CLICKED and can set the state itself with BM_SETCHECK.
    bool automatic = true;
    using QCheckBox::QCheckBox;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void nextCheckState() override {
        if (automatic)
            QCheckBox::nextCheckState();
    }
};

// BS_RADIOBUTTON does not check itself; BS_AUTORADIOBUTTON checks itself and clears its group.
struct RadioButton : QRadioButton {
    bool automatic = false;
    using QRadioButton::QRadioButton;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void nextCheckState() override;
};

// The radio buttons of one group: from the nearest WS_GROUP at or before this one to the next WS_GROUP.
std::vector<HWND> radioGroup(HWND hwnd) {
    // Walks back to the start of the group, then forward to its end. With children box (WS_GROUP),
    // A (WS_GROUP), B, C, OK (WS_GROUP), asking for C steps from index 3 back to 1 and returns A,
    // B, C. Without any WS_GROUP before it, the group starts at child 0. The result includes hwnd
    // itself and may hold controls that are not radio buttons; it is empty for a stale handle or a
    // window without a parent.
    std::vector<HWND> out;
    Window* w = windowGet(hwnd);
    Window* p = w ? windowGet(w->parent) : nullptr;
    if (!p)
        return out;
    auto& kids = p->children;
    auto it = std::find(kids.begin(), kids.end(), hwnd);
    if (it == kids.end())
        return out;
    size_t start = (size_t)(it - kids.begin());
    while (start > 0) {
        Window* c = windowGet(kids[start]);
        if (c && (c->style & WS_GROUP))
            break;
        --start;
    }
    for (size_t i = start; i < kids.size(); ++i) {
        Window* c = windowGet(kids[i]);
        if (!c)
            continue;
        // The first member usually carries WS_GROUP itself, so only a later one ends the group.
        if (i > start && (c->style & WS_GROUP))
            break;
        out.push_back(kids[i]);
    }
    return out;
}

void RadioButton::nextCheckState() {
    if (!automatic)
        return;
    HWND self = hwndOf(this);
    // Clears the others before checking this one. setChecked emits toggled but not clicked, so the
    // cleared buttons send no BN_CLICKED; the cast passes over push buttons and check boxes.
    for (HWND h : radioGroup(self)) {
        Window* c = windowGet(h);
        if (c && h != self && c->control == CTL_BUTTON) {
            if (auto* rb = qobject_cast<QRadioButton*>(c->client.data()))
                rb->setChecked(false);
        }
    }
    setChecked(true);
}

} // namespace

// The type is a number in the low style bits, so it is compared whole and not tested as flags.
// Types not named here become push buttons.
QWidget* buttonCreate(Window* w, const CREATESTRUCTA& cs) {
    HWND hwnd = w->hwnd;
    DWORD style = (DWORD)cs.style;
    QString text = fromText(cs.lpszName);
    QWidget* widget = nullptr;
    UINT type = style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) {
        auto* gb = new QGroupBox(text);
        // A group box usually lies over its sibling controls, so the mouse has to pass through it
        // to them.
        gb->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget = gb;
    } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) {
        auto* cb = new CheckButton(text);
        cb->automatic = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE;
        cb->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        widget = cb;
    } else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        auto* rb = new RadioButton(text);
        // Qt's own exclusivity would join all radio buttons of one parent, ignoring WS_GROUP, and
        // refuse to uncheck the checked one. RadioButton::nextCheckState does the grouping
        // instead.
        rb->setAutoExclusive(false);
        rb->automatic = type == BS_AUTORADIOBUTTON;
        widget = rb;
    } else {
        auto* pb = new PushButton(text);
        // Otherwise a push button in a QDialog would become the default on taking focus; here only
        // BS_DEFPUSHBUTTON decides.
        pb->setAutoDefault(false);
        pb->setDefault(type == BS_DEFPUSHBUTTON);
        widget = pb;
    }
    if (auto* ab = qobject_cast<QAbstractButton*>(widget)) {
        // Captures the handle, not the Window pointer: once the window is destroyed the handle no
        // longer matches and the click is dropped.
        QObject::connect(ab, &QAbstractButton::clicked, [hwnd]() {
            if (Window* bw = windowGet(hwnd))
                notifyParent(bw, BN_CLICKED);
        });
        // Plain and default push buttons take Tab focus even without WS_TABSTOP; the other types
        // need that style, else only a click focuses them.
        ab->setFocusPolicy((style & WS_TABSTOP) || type <= BS_DEFPUSHBUTTON ? Qt::StrongFocus
                                                                            : Qt::ClickFocus);
    }
    return widget;
}

// For a group box ab is null, so the check, press and click messages have no effect on it.
LRESULT buttonProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = w->hwnd;
    QWidget* c = w->client;
    auto* ab = qobject_cast<QAbstractButton*>(c);
    switch (message) {
    case BM_GETCHECK:
        // Check boxes come first because isChecked is also true for a partially checked one, which
        // would hide BST_INDETERMINATE.
        if (auto* cb = qobject_cast<QCheckBox*>(c))
            return cb->checkState() == Qt::Checked            ? BST_CHECKED
                   : cb->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                              : BST_UNCHECKED;
        return ab && ab->isCheckable() && ab->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        if (auto* cb = qobject_cast<QCheckBox*>(c)) {
            // A state set by the program is not a user action, so the widget's change signals are
            // held back.
            QSignalBlocker b(cb);
            // Qt turns a box tristate when it is set to PartiallyChecked, so a two-state box is
            // unchecked instead.
            cb->setCheckState(wParam == BST_CHECKED                             ? Qt::Checked
                              : wParam == BST_INDETERMINATE && cb->isTristate() ? Qt::PartiallyChecked
                                                                                : Qt::Unchecked);
        } else if (ab && ab->isCheckable()) {
            QSignalBlocker b(ab);
            // Changes this button alone; the rest of a radio group keeps its marks, unlike after a
            // click.
            ab->setChecked(wParam == BST_CHECKED);
        }
        return 0;
    case BM_GETSTATE: {
        // Starts from the check state and adds flags: a checked box with focus gives 1 | 8 = 9.
        LRESULT r = controlProc(w, BM_GETCHECK, 0, 0);
        if (ab && ab->isDown())
            r |= BST_PUSHED;
        if (c && c->hasFocus())
            r |= BST_FOCUS;
        return r;
    }
    case BM_SETSTATE:
        if (ab)
            ab->setDown(wParam != 0);
        return 0;
    case BM_CLICK:
        // Takes the same path as a mouse click: nextCheckState, then clicked and so BN_CLICKED.
        if (ab && ab->isEnabled())
            ab->click();
        return 0;
    case BM_SETSTYLE: {
        UINT t = (UINT)wParam & BS_TYPEMASK;
        // Replaces only the type bits, so WS_GROUP, which radioGroup reads, and the other styles
        // survive. The widget keeps the class buttonCreate gave it.
        w->style = (w->style & ~BS_TYPEMASK) | t;
        if (auto* pb = qobject_cast<QPushButton*>(c))
            pb->setDefault(t == BS_DEFPUSHBUTTON);
        return 0;
    }
    case BM_SETIMAGE:
    case BM_GETIMAGE:
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
