// Up-down controls and their buddy windows.
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include <cstdio>

#include "platform/win/win_controls_internal.h"

namespace {

// The pair of arrow buttons. A press sinks one half and makes one step through upDownStep, and the
// release lifts it again. pressed names the half, not the direction of the value: in a horizontal
// control 1 is the left half, which steps down.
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
        // Commas go in from the right, so the positions still to come stay valid: 1234567 gets
        // them at 4 and then at 1, giving 1,234,567. The sign is added afterwards to keep it out
        // of the count.
        for (int i = t.size() - 3; i > 0; i -= 3)
            t.insert(i, QLatin1Char(','));
        snprintf(text, sizeof(text), "%s%s", v < 0 ? "-" : "", t.toLatin1().constData());
    } else {
        snprintf(text, sizeof(text), "%d", v);
    }
    SetWindowTextA(s->buddy, text);
}

// The range may run backwards, with lower above upper, and std::clamp needs its ends in order.
// With lower 10 and upper 0, 12 becomes 10.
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
    // Text that is no number leaves pos at its last value. A number outside the range is clamped:
    // "1,500" in a range of 0 to 1000 stores 1000.
    if (ok)
        s->pos = upDownClamp(s, v);
    return ok;
}

// Makes one step: takes in what the user typed, asks the parent with UDN_DELTAPOS, then stores the
// new position, rewrites the buddy and reports by scroll message. The parent's or buddy's code may
// destroy the control during these calls, so the window is looked up again after them.
void upDownStep(HWND hwnd, int direction) {
    Window* w = windowGet(hwnd);
    if (!w)
        return;
    ControlState* s = stateOf(w);
    upDownReadBuddy(w);
    // A positive direction means toward upper, so in a range with lower 10 and upper 0 it gives a
    // delta of -1.
    int delta = direction * (s->upper >= s->lower ? 1 : -1);
    NMUPDOWN nm{};
    nm.hdr.hwndFrom = hwnd;
    nm.hdr.idFrom = (UINT_PTR)w->id;
    nm.hdr.code = (UINT)UDN_DELTAPOS;
    nm.iPos = s->pos;
    nm.iDelta = delta;
    HWND parent = w->parent;
    // A nonzero answer vetoes the step. The parent may also change nm.iDelta, which is why the sum
    // further down uses it and not delta.
    if (SendMessageA(parent, WM_NOTIFY, (WPARAM)w->id, (LPARAM)&nm))
        return;
    w = windowGet(hwnd);
    if (!w)
        return;
    s = stateOf(w);
    int lo = std::min(s->lower, s->upper), hi = std::max(s->lower, s->upper);
    int v = s->pos + nm.iDelta;
    // Wrapping lands on the opposite end and drops the overshoot: in 0 to 10, position 9 with a
    // delta of 5 makes 14 and becomes 0, or 10 without UDS_WRAP.
    if (v > hi)
        v = (w->style & UDS_WRAP) ? lo : hi;
    if (v < lo)
        v = (w->style & UDS_WRAP) ? hi : lo;
    // A step against the end of the range changes nothing, so the parent gets no scroll message
    // for it.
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
    // The second half takes the odd pixel: a width of 17 splits into 8 and 9.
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
    // Comes last because the parent's handlers run inside it and may destroy this widget; no
    // member may be used after it.
    upDownStep(hwnd, dir);
}

} // namespace

QWidget* upDownCreate(Window* w, const CREATESTRUCTA& cs) {
    HWND hwnd = w->hwnd;
    DWORD style = (DWORD)cs.style;
    auto* ud = new UpDown();
    ud->hwnd = hwnd;
    ud->horizontal = (style & UDS_HORZ) != 0;
    return ud;
}

LRESULT upDownProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = w->hwnd;
    ControlState* s = stateOf(w);
    switch (message) {
    case UDM_SETRANGE:
        // The low word is the upper end and the high word the lower, both signed 16-bit values.
        // UDM_SETRANGE32 has them the other way round, lower first.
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
        // The high word is the error flag, set when the buddy's text is no number; the low word
        // then holds the last good position.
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
            // QRect::right() is the last pixel inside, hence the + 1. A buddy at x 10 with width
            // 60 has right 69, so a control 17 wide goes to 53 and the buddy shrinks to 43, ending
            // just where the control begins.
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
    // The range has to be stored before the position is clamped to it, and the buddy before its
    // text is written.
    s->pos = upDownClamp(s, pos);
    upDownSetBuddyText(w);
    return h;
}
