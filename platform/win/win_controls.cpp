// The standard controls (button, static, edit, list box, combo box, scroll bar) and the common controls
// (toolbar strip, up-down, track bar, progress bar) as Qt widgets behind window handles.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QApplication>
#include <QToolButton>
#include <qdrawutil.h>

#include "platform/win/win_internal.h"

#include <cstring>

struct ControlState {
    // edits
    int limit = 30000;
    bool multiline = false;
    bool suppress = false; // programmatic change under way: no notification from Qt's signals
    bool modified = false;
    // list and combo boxes
    bool sorted = false;
    int askedHeight = 0; // the height the program gave a list box, before it was cut to whole rows
    // scroll bars
    ScrollState scroll;
    // up-down
    int lower = 100, upper = 0, pos = 0; // Windows' defaults: range 100..0
    HWND buddy = nullptr;
    // track bar
    int tmin = 0, tmax = 100, tpos = 0, tpage = 20, tline = 1, lastAction = TB_THUMBTRACK;
    // progress
    int pmin = 0, pmax = 100, ppos = 0, pstep = 10;
    // toolbar
    std::vector<TBBUTTON> buttons;
    std::vector<QToolButton*> buttonWidgets;
    std::vector<int> imageIds; // index -> STD_* image
    int buttonW = 23, buttonH = 22;
    // static pictures
    HBITMAP image = nullptr;
};

void controlStateFree(ControlState* state) {
    delete state;
}

namespace {

std::vector<std::unique_ptr<WindowClass>> systemClasses;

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

// ---- Widgets ---------------------------------------------------------------------------------------

struct PushButton : QPushButton {
    using QPushButton::QPushButton;
};

// The whole rectangle of a check box or radio button takes clicks, as on Windows.
struct CheckButton : QCheckBox {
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

struct LineEdit : QLineEdit {
    using QLineEdit::QLineEdit;
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        notifyFrom(this, EN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::MenuBarFocusReason)
            notifyFrom(this, EN_KILLFOCUS);
    }
};

struct TextEdit : QPlainTextEdit {
    using QPlainTextEdit::QPlainTextEdit;
    void focusInEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusInEvent(e);
        notifyFrom(this, EN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusOutEvent(e);
        if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::MenuBarFocusReason)
            notifyFrom(this, EN_KILLFOCUS);
    }
};

// A click on an item notifies LBN_SELCHANGE, also when it was selected already, as on Windows.
struct ListBox : QListWidget {
    bool pressing = false;
    using QListWidget::QListWidget;
    void mousePressEvent(QMouseEvent* e) override {
        pressing = true;
        QListWidget::mousePressEvent(e);
        pressing = false;
        HWND h = hwndOf(this);
        Window* w = windowGet(h);
        if (w && (w->style & LBS_NOTIFY) && e->button() == Qt::LeftButton && itemAt(e->position().toPoint()))
            notifyParent(w, LBN_SELCHANGE);
    }
    void focusOutEvent(QFocusEvent* e) override {
        QListWidget::focusOutEvent(e);
        notifyFrom(this, LBN_KILLFOCUS);
    }
};

struct StaticFrame : QWidget {
    UINT type;
    StaticFrame(UINT t) : type(t) {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QRect r = rect();
        QColor shadow = qColor(sysColor(COLOR_BTNSHADOW)), light = qColor(sysColor(COLOR_BTNHIGHLIGHT));
        switch (type) {
        case SS_BLACKRECT:
            p.fillRect(r, Qt::black);
            break;
        case SS_GRAYRECT:
            p.fillRect(r, shadow);
            break;
        case SS_WHITERECT:
            p.fillRect(r, Qt::white);
            break;
        case SS_BLACKFRAME:
        case SS_GRAYFRAME:
        case SS_WHITEFRAME:
            p.setPen(type == SS_BLACKFRAME ? QColor(Qt::black) : type == SS_GRAYFRAME ? shadow : light);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        case SS_ETCHEDHORZ:
            p.fillRect(QRect(0, 0, width(), 1), shadow);
            p.fillRect(QRect(0, 1, width(), 1), light);
            break;
        case SS_ETCHEDVERT:
            p.fillRect(QRect(0, 0, 1, height()), shadow);
            p.fillRect(QRect(1, 0, 1, height()), light);
            break;
        default: // etched frame
            p.setPen(shadow);
            p.drawRect(r.adjusted(0, 0, -2, -2));
            p.setPen(light);
            p.drawRect(r.adjusted(1, 1, -1, -1));
            break;
        }
    }
};

struct UpDown : QWidget {
    HWND hwnd = nullptr;
    bool horizontal = false;
    int pressed = 0; // 1 up, -1 down
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent*) override {
        pressed = 0;
        update();
    }
};

struct Toolbar : QWidget {
    HWND hwnd = nullptr;
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), qColor(sysColor(COLOR_BTNFACE)));
        // The divider line along the top edge.
        p.fillRect(QRect(0, 0, width(), 1), qColor(sysColor(COLOR_BTNSHADOW)));
        p.fillRect(QRect(0, 1, width(), 1), qColor(sysColor(COLOR_BTNHIGHLIGHT)));
    }
};

ControlState* stateOf(Window* w) {
    if (!w->state)
        w->state = new ControlState();
    return w->state;
}

// The radio buttons of one group: from the nearest WS_GROUP at or before this one to the next WS_GROUP.
std::vector<HWND> radioGroup(HWND hwnd) {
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
    for (HWND h : radioGroup(self)) {
        Window* c = windowGet(h);
        if (c && h != self && c->control == CTL_BUTTON) {
            if (auto* rb = qobject_cast<QRadioButton*>(c->client.data()))
                rb->setChecked(false);
        }
    }
    setChecked(true);
}

int upDownWidth(int cx) {
    return cx > 0 ? cx : 17;
}

void upDownSetBuddyText(Window* w) {
    ControlState* s = stateOf(w);
    if (!(w->style & UDS_SETBUDDYINT) || !windowGet(s->buddy))
        return;
    char text[32];
    int v = s->pos;
    if (!(w->style & UDS_NOTHOUSANDS) && std::abs(v) >= 1000) {
        QString t = QString::number(std::abs(v));
        for (int i = t.size() - 3; i > 0; i -= 3)
            t.insert(i, QLatin1Char(','));
        snprintf(text, sizeof(text), "%s%s", v < 0 ? "-" : "", t.toLatin1().constData());
    } else {
        snprintf(text, sizeof(text), "%d", v);
    }
    SetWindowTextA(s->buddy, text);
}

int upDownClamp(const ControlState* s, int v) {
    int lo = std::min(s->lower, s->upper), hi = std::max(s->lower, s->upper);
    return std::clamp(v, lo, hi);
}

// Reads the buddy's number back (the user may have typed one); false when it is no number.
bool upDownReadBuddy(Window* w) {
    ControlState* s = stateOf(w);
    if (!(w->style & UDS_SETBUDDYINT) || !windowGet(s->buddy))
        return true;
    char text[64];
    GetWindowTextA(s->buddy, text, sizeof(text));
    QString t = QString::fromLatin1(text).remove(QLatin1Char(',')).trimmed();
    bool ok = false;
    int v = t.toInt(&ok);
    if (ok)
        s->pos = upDownClamp(s, v);
    return ok;
}

void upDownStep(HWND hwnd, int direction) {
    Window* w = windowGet(hwnd);
    if (!w)
        return;
    ControlState* s = stateOf(w);
    upDownReadBuddy(w);
    int delta = direction * (s->upper >= s->lower ? 1 : -1);
    NMUPDOWN nm{};
    nm.hdr.hwndFrom = hwnd;
    nm.hdr.idFrom = (UINT_PTR)w->id;
    nm.hdr.code = (UINT)UDN_DELTAPOS;
    nm.iPos = s->pos;
    nm.iDelta = delta;
    HWND parent = w->parent;
    if (SendMessageA(parent, WM_NOTIFY, (WPARAM)w->id, (LPARAM)&nm))
        return;
    w = windowGet(hwnd);
    if (!w)
        return;
    s = stateOf(w);
    int lo = std::min(s->lower, s->upper), hi = std::max(s->lower, s->upper);
    int v = s->pos + nm.iDelta;
    if (v > hi)
        v = (w->style & UDS_WRAP) ? lo : hi;
    if (v < lo)
        v = (w->style & UDS_WRAP) ? hi : lo;
    if (v == s->pos && !(w->style & UDS_WRAP))
        return;
    s->pos = v;
    upDownSetBuddyText(w);
    w = windowGet(hwnd);
    if (!w)
        return;
    UINT msg = (w->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    SendMessageA(parent, msg, MAKEWPARAM(SB_THUMBPOSITION, (WORD)(short)v), (LPARAM)hwnd);
    if (windowGet(hwnd))
        SendMessageA(parent, msg, MAKEWPARAM(SB_ENDSCROLL, (WORD)(short)v), (LPARAM)hwnd);
}

void UpDown::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect a = horizontal ? QRect(0, 0, width() / 2, height()) : QRect(0, 0, width(), height() / 2);
    QRect b = horizontal ? QRect(width() / 2, 0, width() - width() / 2, height())
                         : QRect(0, height() / 2, width(), height() - height() / 2);
    QStyleOption opt;
    opt.initFrom(this);
    for (int i = 0; i < 2; ++i) {
        QRect r = i == 0 ? a : b;
        bool down = (i == 0 && pressed == 1) || (i == 1 && pressed == -1);
        p.fillRect(r, qColor(sysColor(COLOR_BTNFACE)));
        qDrawWinButton(&p, r, palette(), down);
        opt.rect = r.adjusted(2, 2, -2, -2);
        QStyle::PrimitiveElement pe =
            horizontal ? (i == 0 ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight)
                       : (i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown);
        style()->drawPrimitive(pe, &opt, &p, this);
    }
}

void UpDown::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !isEnabled())
        return;
    QPoint p = e->position().toPoint();
    bool first = horizontal ? p.x() < width() / 2 : p.y() < height() / 2;
    // Up (or right) moves toward the upper end of the range.
    int dir = horizontal ? (first ? -1 : 1) : (first ? 1 : -1);
    pressed = first ? 1 : -1;
    update();
    upDownStep(hwnd, dir);
}

int toolbarIndexOf(ControlState* s, int id) {
    for (size_t i = 0; i < s->buttons.size(); ++i)
        if (s->buttons[i].idCommand == id && !(s->buttons[i].fsStyle & TBSTYLE_SEP))
            return (int)i;
    return -1;
}

void toolbarLayout(Window* w) {
    ControlState* s = stateOf(w);
    int x = 0;
    for (size_t i = 0; i < s->buttons.size(); ++i) {
        const TBBUTTON& b = s->buttons[i];
        QToolButton* tb = s->buttonWidgets[i];
        bool hidden = (b.fsState & TBSTATE_HIDDEN) != 0;
        if (b.fsStyle & TBSTYLE_SEP) {
            if (!hidden)
                x += b.iBitmap > 0 ? b.iBitmap : 8;
            continue;
        }
        if (!tb)
            continue;
        tb->setVisible(!hidden);
        if (hidden)
            continue;
        tb->setGeometry(x, 2, s->buttonW, s->buttonH);
        tb->setEnabled((b.fsState & TBSTATE_ENABLED) && !(b.fsState & TBSTATE_INDETERMINATE));
        tb->setCheckable((b.fsStyle & TBSTYLE_CHECK) != 0);
        tb->setChecked((b.fsState & TBSTATE_CHECKED) != 0);
        tb->setDown((b.fsState & TBSTATE_PRESSED) != 0);
        x += s->buttonW;
    }
}

QIcon toolbarIcon(ControlState* s, int image) {
    if (image < 0 || (size_t)image >= s->imageIds.size())
        return QIcon();
    QImage img = standardToolbarImage(s->imageIds[(size_t)image]);
    return QIcon(QPixmap::fromImage(img));
}

LRESULT toolbarProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlState* s = stateOf(w);
    HWND hwnd = w->hwnd;
    switch (message) {
    case TB_BUTTONSTRUCTSIZE:
    case TB_SETEXTENDEDSTYLE:
        return 0;
    case TB_ADDBITMAP: {
        const TBADDBITMAP* ab = (const TBADDBITMAP*)lParam;
        int first = (int)s->imageIds.size();
        if (ab && ab->hInst == HINST_COMMCTRL &&
            (ab->nID == IDB_STD_SMALL_COLOR || ab->nID == IDB_STD_LARGE_COLOR)) {
            for (int i = 0; i <= STD_PRINT; ++i)
                s->imageIds.push_back(i);
        } else {
            for (WPARAM i = 0; i < wParam; ++i)
                s->imageIds.push_back(-1);
        }
        return first;
    }
    case TB_ADDBUTTONSA:
    case TB_INSERTBUTTONA: {
        const TBBUTTON* b = (const TBBUTTON*)lParam;
        int count = message == TB_ADDBUTTONSA ? (int)wParam : 1;
        size_t at =
            message == TB_ADDBUTTONSA ? s->buttons.size() : std::min((size_t)wParam, s->buttons.size());
        for (int i = 0; b && i < count; ++i) {
            QToolButton* tb = nullptr;
            if (!(b[i].fsStyle & TBSTYLE_SEP)) {
                tb = new QToolButton(w->client);
                tb->setAutoRaise(true);
                tb->setIcon(toolbarIcon(s, b[i].iBitmap));
                tb->setIconSize(QSize(16, 16));
                tb->setFocusPolicy(Qt::NoFocus);
                int id = b[i].idCommand;
                QObject::connect(tb, &QToolButton::clicked, [hwnd, id]() {
                    Window* tw = windowGet(hwnd);
                    if (tw)
                        SendMessageA(tw->parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)hwnd);
                });
                tb->show();
            }
            s->buttons.insert(s->buttons.begin() + (ptrdiff_t)(at + i), b[i]);
            s->buttonWidgets.insert(s->buttonWidgets.begin() + (ptrdiff_t)(at + i), tb);
        }
        toolbarLayout(w);
        return TRUE;
    }
    case TB_DELETEBUTTON:
        if (wParam >= s->buttons.size())
            return FALSE;
        delete s->buttonWidgets[wParam];
        s->buttons.erase(s->buttons.begin() + (ptrdiff_t)wParam);
        s->buttonWidgets.erase(s->buttonWidgets.begin() + (ptrdiff_t)wParam);
        toolbarLayout(w);
        return TRUE;
    case TB_BUTTONCOUNT:
        return (LRESULT)s->buttons.size();
    case TB_COMMANDTOINDEX:
        return toolbarIndexOf(s, (int)wParam);
    case TB_GETBUTTON:
        if (wParam >= s->buttons.size() || !lParam)
            return FALSE;
        *(TBBUTTON*)lParam = s->buttons[wParam];
        return TRUE;
    case TB_SETSTATE: {
        int i = toolbarIndexOf(s, (int)wParam);
        if (i < 0)
            return FALSE;
        s->buttons[(size_t)i].fsState = (BYTE)LOWORD(lParam);
        toolbarLayout(w);
        return TRUE;
    }
    case TB_GETSTATE: {
        int i = toolbarIndexOf(s, (int)wParam);
        return i < 0 ? -1 : s->buttons[(size_t)i].fsState;
    }
    case TB_ENABLEBUTTON:
    case TB_HIDEBUTTON:
    case TB_CHECKBUTTON:
    case TB_PRESSBUTTON:
    case TB_INDETERMINATE: {
        int i = toolbarIndexOf(s, (int)wParam);
        if (i < 0)
            return FALSE;
        BYTE bit = message == TB_ENABLEBUTTON  ? TBSTATE_ENABLED
                   : message == TB_HIDEBUTTON  ? TBSTATE_HIDDEN
                   : message == TB_CHECKBUTTON ? TBSTATE_CHECKED
                   : message == TB_PRESSBUTTON ? TBSTATE_PRESSED
                                               : TBSTATE_INDETERMINATE;
        BYTE& st = s->buttons[(size_t)i].fsState;
        st = LOWORD(lParam) ? (BYTE)(st | bit) : (BYTE)(st & ~bit);
        toolbarLayout(w);
        return TRUE;
    }
    case TB_ISBUTTONENABLED: {
        int i = toolbarIndexOf(s, (int)wParam);
        return i >= 0 && (s->buttons[(size_t)i].fsState & TBSTATE_ENABLED);
    }
    case TB_SETBUTTONSIZE:
        s->buttonW = std::max(1, (int)LOWORD(lParam));
        s->buttonH = std::max(1, (int)HIWORD(lParam));
        toolbarLayout(w);
        return TRUE;
    case TB_SETBITMAPSIZE:
        return TRUE;
    case TB_GETITEMRECT: {
        RECT* r = (RECT*)lParam;
        if (!r || wParam >= s->buttons.size())
            return FALSE;
        QWidget* tb = s->buttonWidgets[wParam];
        if (tb) {
            QRect g = tb->geometry();
            *r = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
        } else {
            *r = {0, 0, 0, 0};
        }
        return TRUE;
    }
    case TB_GETRECT: {
        int i = toolbarIndexOf(s, (int)wParam);
        return i >= 0 ? toolbarProc(w, TB_GETITEMRECT, (WPARAM)i, lParam) : FALSE;
    }
    case TB_AUTOSIZE: {
        Window* p = windowGet(w->parent);
        if (p && p->client && !(w->style & CCS_NORESIZE)) {
            int height = 28;
            int y = (w->style & CCS_BOTTOM) == CCS_BOTTOM ? p->client->height() - height : 0;
            SetWindowPos(hwnd, nullptr, 0, y, p->client->width(), height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    }
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The toolbar passes its children's notifications on to its own parent.
        return SendMessageA(w->parent, message, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void listInsertSorted(QListWidget* list, const QString& text, int* index) {
    int lo = 0, hi = list->count();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (QString::compare(list->item(mid)->text(), text, Qt::CaseInsensitive) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    list->insertItem(lo, text);
    *index = lo;
}

int comboInsertSorted(QComboBox* combo, const QString& text) {
    int lo = 0, hi = combo->count();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (QString::compare(combo->itemText(mid), text, Qt::CaseInsensitive) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    combo->insertItem(lo, text);
    return lo;
}

int findString(const std::function<QString(int)>& itemText, int count, int start, const QString& text,
               bool exact) {
    if (count <= 0)
        return -1;
    int first = (start < -1 || start >= count) ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        int i = (first + n) % count;
        QString t = itemText(i);
        bool hit = exact ? QString::compare(t, text, Qt::CaseInsensitive) == 0
                         : t.startsWith(text, Qt::CaseInsensitive);
        if (hit)
            return i;
    }
    return -1;
}

void editNotifyChange(Window* w) {
    HWND h = w->hwnd;
    notifyParent(w, EN_UPDATE);
    if (Window* again = windowGet(h))
        notifyParent(again, EN_CHANGE);
}

QString editText(Window* w) {
    if (auto* le = qobject_cast<QLineEdit*>(w->client.data()))
        return le->text();
    if (auto* te = qobject_cast<QPlainTextEdit*>(w->client.data()))
        return te->toPlainText().replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return QString();
}

void editSetText(Window* w, const QString& text) {
    ControlState* s = stateOf(w);
    s->suppress = true;
    if (auto* le = qobject_cast<QLineEdit*>(w->client.data()))
        le->setText(text);
    else if (auto* te = qobject_cast<QPlainTextEdit*>(w->client.data()))
        te->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    s->suppress = false;
    s->modified = false;
    // Programmatic changes notify too, at once, as on Windows.
    editNotifyChange(w);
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

QScrollBar* scrollBarWidget(Window* w, int bar) {
    if (bar == SB_CTL)
        return w->control == CTL_SCROLLBAR ? qobject_cast<QScrollBar*>(w->client.data()) : nullptr;
    return bar == SB_HORZ ? w->hbar : w->vbar;
}

ScrollState* scrollStateOf(Window* w, int bar) {
    if (bar == SB_CTL)
        return w->control == CTL_SCROLLBAR ? &stateOf(w)->scroll : nullptr;
    if (bar == SB_HORZ)
        return &w->hscroll;
    if (bar == SB_VERT)
        return &w->vscroll;
    return nullptr;
}

// Connects a QScrollBar so that user actions become WM_HSCROLL/WM_VSCROLL to the owner and the bar stays
// where the owner puts it.
void scrollBarConnect(QScrollBar* bar, HWND hwnd, int which) {
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [bar, hwnd, which](int action) {
        Window* w = windowGet(hwnd);
        if (!w)
            return;
        ScrollState* s = scrollStateOf(w, which);
        if (!s)
            return;
        int code = -1;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        case QAbstractSlider::SliderMove:
            code = SB_THUMBTRACK;
            break;
        default:
            return;
        }
        bool vertical = which == SB_VERT || (which == SB_CTL && (w->style & SBS_VERT));
        HWND target = which == SB_CTL ? w->parent : hwnd;
        LPARAM from = which == SB_CTL ? (LPARAM)hwnd : 0;
        int track = bar->sliderPosition();
        int pos = s->pos;
        SendMessageA(target, vertical ? WM_VSCROLL : WM_HSCROLL,
                     MAKEWPARAM(code, (WORD)(code == SB_THUMBTRACK ? track : pos)), from);
        // The bar does not move by itself: it shows what the owner set (the thumb follows a drag).
        w = windowGet(hwnd);
        if (!w)
            return;
        s = scrollStateOf(w, which);
        if (s && code != SB_THUMBTRACK)
            bar->setSliderPosition(s->pos);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, [bar, hwnd, which]() {
        Window* w = windowGet(hwnd);
        if (!w)
            return;
        bool vertical = which == SB_VERT || (which == SB_CTL && (w->style & SBS_VERT));
        HWND target = which == SB_CTL ? w->parent : hwnd;
        LPARAM from = which == SB_CTL ? (LPARAM)hwnd : 0;
        UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
        SendMessageA(target, msg, MAKEWPARAM(SB_THUMBPOSITION, (WORD)bar->sliderPosition()), from);
        if (!windowGet(hwnd))
            return;
        SendMessageA(target, msg, MAKEWPARAM(SB_ENDSCROLL, 0), from);
        w = windowGet(hwnd);
        ScrollState* s = w ? scrollStateOf(w, which) : nullptr;
        if (s) {
            bar->setValue(s->pos);
            bar->setSliderPosition(s->pos);
        }
    });
}

} // namespace

int scrollClamp(const ScrollState& s, int pos) {
    int top = s.max - std::max(s.page, 1) + 1;
    if (top < s.min)
        top = s.min;
    return std::clamp(pos, s.min, top);
}

void scrollBarSync(QScrollBar* bar, const ScrollState& s) {
    if (!bar)
        return;
    QSignalBlocker block(bar);
    int top = std::max(s.min, s.max - std::max(s.page, 1) + 1);
    bar->setRange(s.min, top);
    bar->setPageStep(std::max(1, s.page));
    bar->setSingleStep(1);
    bar->setValue(s.pos);
    bar->setSliderPosition(s.pos);
}

void windowScrollBarsCreate(Window* w) {
    if (!w->frame || w->frame == w->client)
        return;
    if (w->style & WS_HSCROLL) {
        w->hbar = new QScrollBar(Qt::Horizontal, w->frame);
        scrollBarConnect(w->hbar, w->hwnd, SB_HORZ);
        scrollBarSync(w->hbar, w->hscroll);
        w->hbar->show();
    }
    if (w->style & WS_VSCROLL) {
        w->vbar = new QScrollBar(Qt::Vertical, w->frame);
        scrollBarConnect(w->vbar, w->hwnd, SB_VERT);
        scrollBarSync(w->vbar, w->vscroll);
        w->vbar->show();
    }
}

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    Window* w = windowGet(hwnd);
    if (!w || !info)
        return 0;
    ScrollState* s = scrollStateOf(w, bar);
    if (!s)
        return 0;
    if (info->fMask & SIF_RANGE) {
        s->min = info->nMin;
        s->max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        s->page = (int)std::min<UINT>(info->nPage, (UINT)(s->max - s->min + 1));
    if (info->fMask & SIF_POS)
        s->pos = info->nPos;
    s->pos = scrollClamp(*s, s->pos);
    scrollBarSync(scrollBarWidget(w, bar), *s);
    return s->pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    Window* w = windowGet(hwnd);
    if (!w || !info)
        return FALSE;
    ScrollState* s = scrollStateOf(w, bar);
    if (!s)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = (UINT)s->page;
    if (info->fMask & SIF_POS)
        info->nPos = s->pos;
    if (info->fMask & SIF_TRACKPOS) {
        QScrollBar* qb = scrollBarWidget(w, bar);
        info->nTrackPos = qb ? qb->sliderPosition() : s->pos;
    }
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    Window* w = windowGet(hwnd);
    if (!w)
        return 0;
    ScrollState* s = scrollStateOf(w, bar);
    if (!s)
        return 0;
    int old = s->pos;
    s->pos = scrollClamp(*s, pos);
    scrollBarSync(scrollBarWidget(w, bar), *s);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    Window* w = windowGet(hwnd);
    ScrollState* s = w ? scrollStateOf(w, bar) : nullptr;
    return s ? s->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    SCROLLINFO si{sizeof(si), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    Window* w = windowGet(hwnd);
    if (!w || !scrollStateOf(w, bar))
        return FALSE;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    Window* w = windowGet(hwnd);
    ScrollState* s = w ? scrollStateOf(w, bar) : nullptr;
    if (!s)
        return FALSE;
    if (minPos)
        *minPos = s->min;
    if (maxPos)
        *maxPos = s->max;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    Window* w = windowGet(hwnd);
    if (!w)
        return FALSE;
    if (bar == SB_CTL)
        return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    if ((bar == SB_HORZ || bar == SB_BOTH) && w->hbar)
        w->hbar->setVisible(show != 0);
    if ((bar == SB_VERT || bar == SB_BOTH) && w->vbar)
        w->vbar->setVisible(show != 0);
    QSize before = w->client ? w->client->size() : QSize();
    layoutFrame(w);
    if (w->client && w->client->size() != before)
        reportGeometry(w, false);
    return TRUE;
}

// ---- Classes and creation ----------------------------------------------------------------------------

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

// The height of one row of a list box in its current font, as its items are laid out.
static int listRowHeight(QListWidget* lb) {
    QStyleOptionViewItem opt;
    opt.initFrom(lb->viewport());
    opt.font = lb->font();
    opt.fontMetrics = QFontMetrics(lb->font());
    opt.features = QStyleOptionViewItem::HasDisplay;
    opt.text = QStringLiteral("Xg");
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    return std::max(1, lb->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), lb).height());
}

// A drop-down combo box's height in its template includes the open list; closed it has its own height.
// A list box keeps to a whole number of rows unless LBS_NOINTEGRALHEIGHT: the part of the last row
// that would not fit is cut off the bottom, as on Windows.
int controlHeight(Window* w, int cy) {
    if (w->control == CTL_COMBOBOX)
        return std::min(cy, 21);
    auto* lb = qobject_cast<QListWidget*>(w->client.data());
    if (w->control != CTL_LISTBOX || !lb)
        return cy;
    stateOf(w)->askedHeight = cy;
    if (w->style & LBS_NOINTEGRALHEIGHT)
        return cy;
    int border = 2 * lb->frameWidth();
    int row = listRowHeight(lb);
    if (cy < border + row)
        return cy;
    return border + (cy - border) / row * row;
}

bool controlCreate(Window* w, const CREATESTRUCTA& cs) {
    HWND hwnd = w->hwnd;
    DWORD style = (DWORD)cs.style;
    QString text = fromText(cs.lpszName);
    QWidget* widget = nullptr;
    ControlState* s = stateOf(w);
    switch (w->control) {
    case CTL_BUTTON: {
        UINT type = style & BS_TYPEMASK;
        if (type == BS_GROUPBOX) {
            auto* gb = new QGroupBox(text);
            gb->setAttribute(Qt::WA_TransparentForMouseEvents);
            widget = gb;
        } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                   type == BS_AUTO3STATE) {
            auto* cb = new CheckButton(text);
            cb->automatic = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE;
            cb->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
            widget = cb;
        } else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
            auto* rb = new RadioButton(text);
            rb->setAutoExclusive(false);
            rb->automatic = type == BS_AUTORADIOBUTTON;
            widget = rb;
        } else {
            auto* pb = new PushButton(text);
            pb->setAutoDefault(false);
            pb->setDefault(type == BS_DEFPUSHBUTTON);
            widget = pb;
        }
        if (auto* ab = qobject_cast<QAbstractButton*>(widget)) {
            QObject::connect(ab, &QAbstractButton::clicked, [hwnd]() {
                if (Window* bw = windowGet(hwnd))
                    notifyParent(bw, BN_CLICKED);
            });
            ab->setFocusPolicy((style & WS_TABSTOP) || type <= BS_DEFPUSHBUTTON ? Qt::StrongFocus
                                                                                : Qt::ClickFocus);
        }
        break;
    }
    case CTL_STATIC: {
        UINT type = style & SS_TYPEMASK;
        if ((type >= SS_BLACKRECT && type <= SS_WHITEFRAME) ||
            (type >= SS_ETCHEDHORZ && type <= SS_ETCHEDFRAME)) {
            widget = new StaticFrame(type);
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        } else {
            auto* l = new QLabel((style & SS_NOPREFIX) ? text : withoutMnemonic(text));
            Qt::Alignment a = type == SS_CENTER  ? Qt::AlignHCenter
                              : type == SS_RIGHT ? Qt::AlignRight
                                                 : Qt::AlignLeft;
            a |= (style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
            l->setAlignment(a);
            l->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
            l->setTextFormat(Qt::PlainText);
            if (!(style & SS_NOTIFY))
                l->setAttribute(Qt::WA_TransparentForMouseEvents);
            widget = l;
        }
        break;
    }
    case CTL_EDIT: {
        s->multiline = (style & ES_MULTILINE) != 0;
        bool border = (style & WS_BORDER) || (cs.dwExStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
        if (s->multiline) {
            auto* te = new TextEdit();
            te->setPlainText(text);
            te->setReadOnly(style & ES_READONLY);
            te->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
            te->setLineWrapMode((style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                         : QPlainTextEdit::WidgetWidth);
            te->setTabChangesFocus(true);
            QObject::connect(te, &QPlainTextEdit::textChanged, [hwnd]() {
                Window* ew = windowGet(hwnd);
                if (!ew || !ew->state || ew->state->suppress)
                    return;
                QPlainTextEdit* t = qobject_cast<QPlainTextEdit*>(ew->client.data());
                if (t && t->toPlainText().size() > ew->state->limit) {
                    QSignalBlocker b(t);
                    QString c = t->toPlainText().left(ew->state->limit);
                    t->setPlainText(c);
                    t->moveCursor(QTextCursor::End);
                }
                ew->state->modified = true;
                editNotifyChange(ew);
            });
            widget = te;
        } else {
            auto* le = new LineEdit(text);
            le->setFrame(border);
            le->setReadOnly(style & ES_READONLY);
            if (style & ES_PASSWORD)
                le->setEchoMode(QLineEdit::Password);
            le->setAlignment((style & ES_CENTER)  ? Qt::AlignHCenter
                             : (style & ES_RIGHT) ? Qt::AlignRight
                                                  : Qt::AlignLeft);
            if (style & ES_NUMBER)
                le->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), le));
            le->setMaxLength(s->limit);
            QObject::connect(le, &QLineEdit::textEdited, [hwnd]() {
                Window* ew = windowGet(hwnd);
                if (!ew || !ew->state || ew->state->suppress)
                    return;
                ew->state->modified = true;
                editNotifyChange(ew);
            });
            widget = le;
        }
        widget->setFocusPolicy(Qt::StrongFocus);
        break;
    }
    case CTL_LISTBOX: {
        auto* lb = new ListBox();
        s->sorted = (style & LBS_SORT) != 0;
        lb->setSelectionMode(QAbstractItemView::SingleSelection);
        lb->setVerticalScrollBarPolicy(
            (style & WS_VSCROLL)
                ? ((style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded)
                : Qt::ScrollBarAlwaysOff);
        lb->setFrameShape((style & WS_BORDER) || (cs.dwExStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                                   : QFrame::NoFrame);
        lb->setUniformItemSizes(true);
        bool notify = (style & LBS_NOTIFY) != 0;
        QObject::connect(lb, &QListWidget::currentRowChanged, [hwnd, notify, lb](int) {
            Window* lw = windowGet(hwnd);
            if (!lw || !lw->state || lw->state->suppress || !notify || lb->pressing)
                return;
            notifyParent(lw, LBN_SELCHANGE);
        });
        QObject::connect(lb, &QListWidget::itemDoubleClicked, [hwnd, notify](QListWidgetItem*) {
            Window* lw = windowGet(hwnd);
            if (lw && notify)
                notifyParent(lw, LBN_DBLCLK);
        });
        widget = lb;
        break;
    }
    case CTL_COMBOBOX: {
        auto* cb = new QComboBox();
        UINT type = style & 3;
        cb->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
        s->sorted = (style & CBS_SORT) != 0;
        cb->setInsertPolicy(QComboBox::NoInsert);
        cb->setMaxVisibleItems(std::max(1, (cs.cy - 21) / 16));
        QObject::connect(cb, QOverload<int>::of(&QComboBox::activated), [hwnd](int) {
            Window* cw = windowGet(hwnd);
            if (!cw)
                return;
            notifyParent(cw, CBN_SELCHANGE);
            if ((cw = windowGet(hwnd)))
                notifyParent(cw, CBN_SELENDOK);
        });
        if (cb->isEditable() && cb->lineEdit())
            QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, [hwnd]() {
                if (Window* cw = windowGet(hwnd))
                    notifyParent(cw, CBN_EDITCHANGE);
            });
        cb->setCurrentIndex(-1);
        widget = cb;
        break;
    }
    case CTL_SCROLLBAR: {
        auto* sb = new QScrollBar((style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal);
        s->scroll = ScrollState{};
        s->scroll.max = 0;
        scrollBarConnect(sb, hwnd, SB_CTL);
        scrollBarSync(sb, s->scroll);
        sb->setFocusPolicy(Qt::NoFocus);
        widget = sb;
        break;
    }
    case CTL_TOOLBAR: {
        auto* tb = new Toolbar();
        tb->hwnd = hwnd;
        widget = tb;
        break;
    }
    case CTL_UPDOWN: {
        auto* ud = new UpDown();
        ud->hwnd = hwnd;
        ud->horizontal = (style & UDS_HORZ) != 0;
        widget = ud;
        break;
    }
    case CTL_TRACKBAR: {
        auto* sl = new QSlider((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal);
        sl->setRange(0, 100);
        sl->setPageStep(20);
        sl->setTickPosition((style & TBS_NOTICKS) ? QSlider::NoTicks
                            : (style & TBS_BOTH)  ? QSlider::TicksBothSides
                            : (style & TBS_TOP)   ? QSlider::TicksAbove
                                                  : QSlider::TicksBelow);
        sl->setTickInterval((style & TBS_AUTOTICKS) ? 1 : 0);
        QObject::connect(sl, &QAbstractSlider::actionTriggered, [hwnd](int action) {
            Window* tw = windowGet(hwnd);
            if (!tw)
                return;
            int code = action == QAbstractSlider::SliderSingleStepAdd   ? TB_LINEDOWN
                       : action == QAbstractSlider::SliderSingleStepSub ? TB_LINEUP
                       : action == QAbstractSlider::SliderPageStepAdd   ? TB_PAGEDOWN
                       : action == QAbstractSlider::SliderPageStepSub   ? TB_PAGEUP
                       : action == QAbstractSlider::SliderToMinimum     ? TB_TOP
                       : action == QAbstractSlider::SliderToMaximum     ? TB_BOTTOM
                                                                        : TB_THUMBTRACK;
            stateOf(tw)->lastAction = code;
        });
        QObject::connect(sl, &QAbstractSlider::valueChanged, [hwnd](int v) {
            Window* tw = windowGet(hwnd);
            if (!tw || !tw->state || tw->state->suppress)
                return;
            tw->state->tpos = v;
            UINT msg = (tw->style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
            SendMessageA(tw->parent, msg, MAKEWPARAM(tw->state->lastAction, (WORD)v), (LPARAM)hwnd);
        });
        QObject::connect(sl, &QAbstractSlider::sliderReleased, [hwnd]() {
            Window* tw = windowGet(hwnd);
            if (!tw)
                return;
            QSlider* s2 = qobject_cast<QSlider*>(tw->client.data());
            UINT msg = (tw->style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
            HWND parent = tw->parent;
            SendMessageA(parent, msg, MAKEWPARAM(TB_THUMBPOSITION, (WORD)(s2 ? s2->value() : 0)),
                         (LPARAM)hwnd);
            if (windowGet(hwnd))
                SendMessageA(parent, msg, MAKEWPARAM(TB_ENDTRACK, 0), (LPARAM)hwnd);
        });
        QObject::connect(sl, &QAbstractSlider::sliderPressed, [hwnd]() {
            if (Window* tw = windowGet(hwnd))
                stateOf(tw)->lastAction = TB_THUMBTRACK;
        });
        widget = sl;
        break;
    }
    case CTL_PROGRESS: {
        auto* pb = new QProgressBar();
        pb->setRange(0, 100);
        pb->setValue(0);
        pb->setTextVisible(false);
        pb->setOrientation((style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
        widget = pb;
        break;
    }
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

static LRESULT listProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* lb = qobject_cast<QListWidget*>(w->client.data());
    ControlState* s = stateOf(w);
    if (!lb)
        return LB_ERR;
    auto itemText = [lb](int i) { return lb->item(i)->text(); };
    switch (message) {
    case LB_ADDSTRING: {
        QString t = fromText((const char*)lParam);
        int index;
        s->suppress = true;
        if (s->sorted)
            listInsertSorted(lb, t, &index);
        else {
            lb->addItem(t);
            index = lb->count() - 1;
        }
        s->suppress = false;
        return index;
    }
    case LB_INSERTSTRING: {
        int at = (int)(intptr_t)wParam;
        if (at < 0 || at > lb->count())
            at = lb->count();
        s->suppress = true;
        lb->insertItem(at, fromText((const char*)lParam));
        s->suppress = false;
        return at;
    }
    case LB_DELETESTRING: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= lb->count())
            return LB_ERR;
        s->suppress = true;
        delete lb->takeItem(i);
        s->suppress = false;
        return lb->count();
    }
    case LB_RESETCONTENT:
        s->suppress = true;
        lb->clear();
        lb->setCurrentRow(-1);
        s->suppress = false;
        return 0;
    case LB_SETCURSEL: {
        int i = (int)(intptr_t)wParam;
        s->suppress = true;
        if (i < 0 || i >= lb->count()) {
            lb->setCurrentRow(-1);
            lb->clearSelection();
            s->suppress = false;
            return LB_ERR;
        }
        lb->setCurrentRow(i);
        lb->scrollToItem(lb->item(i));
        s->suppress = false;
        return i;
    }
    case LB_GETCURSEL: {
        int i = lb->currentRow();
        return (i >= 0 && lb->item(i)->isSelected()) ? i : LB_ERR;
    }
    case LB_SETSEL:
        return listProc(w, LB_SETCURSEL, wParam ? (WPARAM)lParam : (WPARAM)-1, 0) == LB_ERR && wParam ? LB_ERR
                                                                                                      : 0;
    case LB_GETSEL: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= lb->count())
            return LB_ERR;
        return lb->item(i)->isSelected() ? 1 : 0;
    }
    case LB_GETSELCOUNT:
        return LB_ERR;
    case LB_GETTEXT: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= lb->count() || !lParam)
            return LB_ERR;
        QByteArray b = lb->item(i)->text().toLatin1();
        memcpy((char*)lParam, b.constData(), (size_t)b.size() + 1);
        return b.size();
    }
    case LB_GETTEXTLEN: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= lb->count())
            return LB_ERR;
        return lb->item(i)->text().size();
    }
    case LB_GETCOUNT:
        return lb->count();
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        int i = findString(itemText, lb->count(), (int)(intptr_t)wParam, fromText((const char*)lParam),
                           message == LB_FINDSTRINGEXACT);
        return i < 0 ? LB_ERR : i;
    }
    case LB_SELECTSTRING: {
        int i =
            findString(itemText, lb->count(), (int)(intptr_t)wParam, fromText((const char*)lParam), false);
        if (i < 0)
            return LB_ERR;
        return listProc(w, LB_SETCURSEL, (WPARAM)i, 0);
    }
    case LB_SETITEMDATA: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= lb->count())
            return LB_ERR;
        lb->item(i)->setData(Qt::UserRole, (qlonglong)lParam);
        return 0;
    }
    case LB_GETITEMDATA: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= lb->count())
            return LB_ERR;
        return (LRESULT)lb->item(i)->data(Qt::UserRole).toLongLong();
    }
    case LB_SETTOPINDEX: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= lb->count())
            return LB_ERR;
        lb->scrollToItem(lb->item(i), QAbstractItemView::PositionAtTop);
        return 0;
    }
    case LB_GETTOPINDEX: {
        QListWidgetItem* it = lb->itemAt(0, 0);
        return it ? lb->row(it) : 0;
    }
    default:
        return DefWindowProcA(w->hwnd, message, wParam, lParam);
    }
}

static LRESULT comboProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* cb = qobject_cast<QComboBox*>(w->client.data());
    ControlState* s = stateOf(w);
    if (!cb)
        return CB_ERR;
    auto itemText = [cb](int i) { return cb->itemText(i); };
    QSignalBlocker block(cb);
    switch (message) {
    case CB_ADDSTRING: {
        QString t = fromText((const char*)lParam);
        int cur = cb->currentIndex();
        int index;
        if (s->sorted)
            index = comboInsertSorted(cb, t);
        else {
            cb->addItem(t);
            index = cb->count() - 1;
        }
        // Adding never selects: keep "no selection" when there was none.
        if (cur < 0)
            cb->setCurrentIndex(-1);
        return index;
    }
    case CB_INSERTSTRING: {
        int at = (int)(intptr_t)wParam;
        if (at < 0 || at > cb->count())
            at = cb->count();
        int cur = cb->currentIndex();
        cb->insertItem(at, fromText((const char*)lParam));
        if (cur < 0)
            cb->setCurrentIndex(-1);
        return at;
    }
    case CB_DELETESTRING: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= cb->count())
            return CB_ERR;
        cb->removeItem(i);
        return cb->count();
    }
    case CB_RESETCONTENT:
        cb->clear();
        cb->setCurrentIndex(-1);
        return CB_OKAY;
    case CB_SETCURSEL: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= cb->count()) {
            cb->setCurrentIndex(-1);
            return CB_ERR;
        }
        cb->setCurrentIndex(i);
        return i;
    }
    case CB_GETCURSEL:
        return cb->currentIndex() < 0 ? CB_ERR : cb->currentIndex();
    case CB_GETLBTEXT: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= cb->count() || !lParam)
            return CB_ERR;
        QByteArray b = cb->itemText(i).toLatin1();
        memcpy((char*)lParam, b.constData(), (size_t)b.size() + 1);
        return b.size();
    }
    case CB_GETLBTEXTLEN: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= cb->count())
            return CB_ERR;
        return cb->itemText(i).size();
    }
    case CB_GETCOUNT:
        return cb->count();
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
        int i = findString(itemText, cb->count(), (int)(intptr_t)wParam, fromText((const char*)lParam),
                           message == CB_FINDSTRINGEXACT);
        return i < 0 ? CB_ERR : i;
    }
    case CB_SELECTSTRING: {
        int i =
            findString(itemText, cb->count(), (int)(intptr_t)wParam, fromText((const char*)lParam), false);
        if (i < 0)
            return CB_ERR;
        cb->setCurrentIndex(i);
        return i;
    }
    case CB_SETITEMDATA: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= cb->count())
            return CB_ERR;
        cb->setItemData(i, (qlonglong)lParam);
        return CB_OKAY;
    }
    case CB_GETITEMDATA: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= cb->count())
            return CB_ERR;
        return (LRESULT)cb->itemData(i).toLongLong();
    }
    case CB_SHOWDROPDOWN:
        if (wParam)
            cb->showPopup();
        else
            cb->hidePopup();
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return cb->view() && cb->view()->isVisible();
    case CB_LIMITTEXT:
        if (cb->lineEdit())
            cb->lineEdit()->setMaxLength(wParam ? (int)wParam : 32767);
        return TRUE;
    default:
        return DefWindowProcA(w->hwnd, message, wParam, lParam);
    }
}

static LRESULT editProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlState* s = stateOf(w);
    auto* le = qobject_cast<QLineEdit*>(w->client.data());
    auto* te = qobject_cast<QPlainTextEdit*>(w->client.data());
    switch (message) {
    case EM_LIMITTEXT:
        s->limit = wParam ? (int)std::min<WPARAM>(wParam, 0x7FFFFFFE) : 0x7FFFFFFE;
        if (le)
            le->setMaxLength(std::min(s->limit, 32767));
        return 0;
    case EM_GETLIMITTEXT:
        return s->limit;
    case EM_SETSEL: {
        int from = (int)(intptr_t)wParam, to = (int)(intptr_t)lParam;
        QString t = editText(w);
        if (from < 0) {
            if (le)
                le->deselect();
            return 0;
        }
        if (to < 0 || to > t.size())
            to = (int)t.size();
        from = std::min(from, (int)t.size());
        if (le)
            le->setSelection(from, to - from);
        else if (te) {
            QTextCursor c = te->textCursor();
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            te->setTextCursor(c);
        }
        return 0;
    }
    case EM_GETSEL: {
        int from = 0, to = 0;
        if (le) {
            from = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
            to = le->hasSelectedText() ? from + (int)le->selectedText().size() : from;
        } else if (te) {
            from = te->textCursor().selectionStart();
            to = te->textCursor().selectionEnd();
        }
        if (wParam)
            *(DWORD*)wParam = (DWORD)from;
        if (lParam)
            *(DWORD*)lParam = (DWORD)to;
        return MAKELONG(from, to);
    }
    case EM_REPLACESEL: {
        QString t = fromText((const char*)lParam);
        s->suppress = true;
        if (le)
            le->insert(t);
        else if (te)
            te->insertPlainText(t);
        s->suppress = false;
        editNotifyChange(w);
        return 0;
    }
    case EM_GETLINECOUNT:
        return te ? te->document()->blockCount() : 1;
    case EM_SETREADONLY:
        if (le)
            le->setReadOnly(wParam != 0);
        if (te)
            te->setReadOnly(wParam != 0);
        if (wParam)
            w->style |= ES_READONLY;
        else
            w->style &= ~ES_READONLY;
        return TRUE;
    case EM_GETMODIFY:
        return s->modified;
    case EM_SETMODIFY:
        s->modified = wParam != 0;
        return 0;
    case EM_SCROLLCARET:
        if (te)
            te->ensureCursorVisible();
        return TRUE;
    case EM_CANUNDO:
        return le ? le->isUndoAvailable() : (te && te->document()->isUndoAvailable());
    case EM_UNDO:
        if (le)
            le->undo();
        if (te)
            te->undo();
        return TRUE;
    default:
        return DefWindowProcA(w->hwnd, message, wParam, lParam);
    }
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
    case CTL_BUTTON: {
        auto* ab = qobject_cast<QAbstractButton*>(c);
        switch (message) {
        case BM_GETCHECK:
            if (auto* cb = qobject_cast<QCheckBox*>(c))
                return cb->checkState() == Qt::Checked            ? BST_CHECKED
                       : cb->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                                  : BST_UNCHECKED;
            return ab && ab->isCheckable() && ab->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            if (auto* cb = qobject_cast<QCheckBox*>(c)) {
                QSignalBlocker b(cb);
                cb->setCheckState(wParam == BST_CHECKED                             ? Qt::Checked
                                  : wParam == BST_INDETERMINATE && cb->isTristate() ? Qt::PartiallyChecked
                                                                                    : Qt::Unchecked);
            } else if (ab && ab->isCheckable()) {
                QSignalBlocker b(ab);
                ab->setChecked(wParam == BST_CHECKED);
            }
            return 0;
        case BM_GETSTATE: {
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
            if (ab && ab->isEnabled())
                ab->click();
            return 0;
        case BM_SETSTYLE: {
            UINT t = (UINT)wParam & BS_TYPEMASK;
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
    case CTL_STATIC:
        if (message == STM_SETIMAGE || message == STM_SETICON) {
            ControlState* s = stateOf(w);
            HBITMAP old = s->image;
            s->image = (HBITMAP)lParam;
            GdiObject* b = gdiObject(s->image);
            if (auto* l = qobject_cast<QLabel*>(c)) {
                if (b && b->type == GDI_BITMAP)
                    l->setPixmap(QPixmap::fromImage(b->image));
                else
                    l->clear();
            }
            return (LRESULT)old;
        }
        if (message == STM_GETIMAGE)
            return (LRESULT)stateOf(w)->image;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case CTL_EDIT:
        return editProc(w, message, wParam, lParam);
    case CTL_LISTBOX:
        return listProc(w, message, wParam, lParam);
    case CTL_COMBOBOX:
        return comboProc(w, message, wParam, lParam);
    case CTL_SCROLLBAR: {
        ControlState* s = stateOf(w);
        switch (message) {
        case SBM_SETPOS:
            return SetScrollPos(hwnd, SB_CTL, (int)wParam, (BOOL)lParam);
        case SBM_GETPOS:
            return s->scroll.pos;
        case SBM_SETRANGE:
            SetScrollRange(hwnd, SB_CTL, (int)wParam, (int)lParam, FALSE);
            return s->scroll.pos;
        case SBM_GETRANGE:
            if (wParam)
                *(int*)wParam = s->scroll.min;
            if (lParam)
                *(int*)lParam = s->scroll.max;
            return 0;
        case SBM_SETSCROLLINFO:
            return SetScrollInfo(hwnd, SB_CTL, (const SCROLLINFO*)lParam, (BOOL)wParam);
        case SBM_GETSCROLLINFO:
            return GetScrollInfo(hwnd, SB_CTL, (SCROLLINFO*)lParam);
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
        }
    }
    case CTL_TOOLBAR:
        return toolbarProc(w, message, wParam, lParam);
    case CTL_UPDOWN: {
        ControlState* s = stateOf(w);
        switch (message) {
        case UDM_SETRANGE:
            s->upper = (short)LOWORD(lParam);
            s->lower = (short)HIWORD(lParam);
            s->pos = upDownClamp(s, s->pos);
            return 0;
        case UDM_SETRANGE32:
            s->lower = (int)wParam;
            s->upper = (int)lParam;
            s->pos = upDownClamp(s, s->pos);
            return 0;
        case UDM_GETRANGE:
            return MAKELONG((WORD)(short)s->upper, (WORD)(short)s->lower);
        case UDM_GETRANGE32:
            if (wParam)
                *(int*)wParam = s->lower;
            if (lParam)
                *(int*)lParam = s->upper;
            return 0;
        case UDM_SETPOS:
        case UDM_SETPOS32: {
            int old = s->pos;
            int v = message == UDM_SETPOS ? (short)LOWORD(lParam) : (int)lParam;
            s->pos = upDownClamp(s, v);
            upDownSetBuddyText(w);
            return old;
        }
        case UDM_GETPOS: {
            bool ok = upDownReadBuddy(w);
            return MAKELONG((WORD)(short)stateOf(w)->pos, ok ? 0 : 1);
        }
        case UDM_GETPOS32: {
            bool ok = upDownReadBuddy(w);
            if (lParam)
                *(BOOL*)lParam = !ok;
            return stateOf(w)->pos;
        }
        case UDM_SETBUDDY: {
            HWND old = s->buddy;
            s->buddy = (HWND)wParam;
            return (LRESULT)old;
        }
        case UDM_GETBUDDY:
            return (LRESULT)s->buddy;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
        }
    }
    case CTL_TRACKBAR: {
        ControlState* s = stateOf(w);
        auto* sl = qobject_cast<QSlider*>(c);
        if (!sl)
            return 0;
        s->suppress = true;
        LRESULT r = 0;
        switch (message) {
        case TBM_GETPOS:
            r = sl->value();
            break;
        case TBM_SETPOS:
            sl->setValue((int)lParam);
            break;
        case TBM_SETRANGE:
            sl->setRange((short)LOWORD(lParam), (short)HIWORD(lParam));
            break;
        case TBM_SETRANGEMIN:
            sl->setMinimum((int)lParam);
            break;
        case TBM_SETRANGEMAX:
            sl->setMaximum((int)lParam);
            break;
        case TBM_GETRANGEMIN:
            r = sl->minimum();
            break;
        case TBM_GETRANGEMAX:
            r = sl->maximum();
            break;
        case TBM_SETTICFREQ:
            if (w->style & TBS_AUTOTICKS)
                sl->setTickInterval((int)wParam);
            break;
        case TBM_SETPAGESIZE:
            r = sl->pageStep();
            sl->setPageStep((int)lParam);
            break;
        case TBM_GETPAGESIZE:
            r = sl->pageStep();
            break;
        case TBM_SETLINESIZE:
            r = sl->singleStep();
            sl->setSingleStep((int)lParam);
            break;
        default:
            s->suppress = false;
            return DefWindowProcA(hwnd, message, wParam, lParam);
        }
        s->tpos = sl->value();
        s->suppress = false;
        return r;
    }
    case CTL_PROGRESS: {
        ControlState* s = stateOf(w);
        auto* pb = qobject_cast<QProgressBar*>(c);
        auto apply = [&]() {
            if (pb) {
                pb->setRange(s->pmin, std::max(s->pmin, s->pmax));
                pb->setValue(s->ppos);
            }
        };
        switch (message) {
        case PBM_SETRANGE: {
            LRESULT old = MAKELONG((WORD)s->pmin, (WORD)s->pmax);
            s->pmin = (short)LOWORD(lParam);
            s->pmax = (short)HIWORD(lParam);
            s->ppos = std::clamp(s->ppos, s->pmin, std::max(s->pmin, s->pmax));
            apply();
            return old;
        }
        case PBM_SETRANGE32: {
            LRESULT old = MAKELONG((WORD)s->pmin, (WORD)s->pmax);
            s->pmin = (int)wParam;
            s->pmax = (int)lParam;
            s->ppos = std::clamp(s->ppos, s->pmin, std::max(s->pmin, s->pmax));
            apply();
            return old;
        }
        case PBM_SETPOS: {
            int old = s->ppos;
            s->ppos = std::clamp((int)wParam, s->pmin, std::max(s->pmin, s->pmax));
            apply();
            return old;
        }
        case PBM_DELTAPOS: {
            int old = s->ppos;
            s->ppos = std::clamp(s->ppos + (int)wParam, s->pmin, std::max(s->pmin, s->pmax));
            apply();
            return old;
        }
        case PBM_SETSTEP: {
            int old = s->pstep;
            s->pstep = (int)wParam;
            return old;
        }
        case PBM_STEPIT: {
            int old = s->ppos;
            s->ppos += s->pstep;
            if (s->ppos > s->pmax)
                s->ppos = s->pmin + (s->ppos - s->pmax);
            apply();
            return old;
        }
        case PBM_GETPOS:
            return s->ppos;
        case PBM_GETRANGE:
            return wParam ? s->pmin : s->pmax;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
        }
    }
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

HWND CreateUpDownControl(DWORD style, int x, int y, int cx, int cy, HWND parent, int id, HINSTANCE instance,
                         HWND buddy, int upper, int lower, int pos) {
    Window* b = windowGet(buddy);
    int width = upDownWidth(cx);
    if (b && b->frame && (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) {
        // Sits inside the buddy's rectangle, which gives up the room.
        QRect g = b->frame->geometry();
        y = g.top();
        cy = g.height();
        if (style & UDS_ALIGNRIGHT) {
            x = g.right() + 1 - width;
            SetWindowPos(buddy, nullptr, g.left(), g.top(), std::max(0, g.width() - width), g.height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            x = g.left();
            SetWindowPos(buddy, nullptr, g.left() + width, g.top(), std::max(0, g.width() - width),
                         g.height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    HWND h = CreateWindowExA(0, UPDOWN_CLASSA, "", style | WS_CHILD, x, y, width, cy, parent,
                             (HMENU)(intptr_t)id, instance, nullptr);
    Window* w = windowGet(h);
    if (!w)
        return nullptr;
    ControlState* s = stateOf(w);
    s->buddy = buddy;
    s->upper = upper;
    s->lower = lower;
    s->pos = upDownClamp(s, pos);
    upDownSetBuddyText(w);
    return h;
}

QImage standardToolbarImage(int index) {
    QStyle* st = QApplication::style();
    QStyle::StandardPixmap sp;
    switch (index) {
    case STD_FILEOPEN:
        sp = QStyle::SP_DialogOpenButton;
        break;
    case STD_FILESAVE:
        sp = QStyle::SP_DialogSaveButton;
        break;
    case STD_UNDO:
        sp = QStyle::SP_ArrowBack;
        break;
    case STD_REDOW:
        sp = QStyle::SP_ArrowForward;
        break;
    case STD_FILENEW:
        sp = QStyle::SP_FileIcon;
        break;
    case STD_DELETE:
        sp = QStyle::SP_TrashIcon;
        break;
    case STD_HELP:
        sp = QStyle::SP_DialogHelpButton;
        break;
    default:
        sp = QStyle::SP_FileIcon;
        break;
    }
    return st ? st->standardIcon(sp).pixmap(16, 16).toImage() : QImage();
}
