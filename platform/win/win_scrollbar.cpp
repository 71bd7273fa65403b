// Scroll bar controls and the scroll bars of windows with WS_HSCROLL or WS_VSCROLL.
#include <QScrollBar>

#include "platform/win/win_controls_internal.h"

namespace {

// Any bar value other than SB_CTL and SB_HORZ lands on vbar, so callers run scrollStateOf first,
// which rejects unknown values. The result can be null, for instance when the window has no such
// bar.
QScrollBar* scrollBarWidget(Window* w, int bar) {
    if (bar == SB_CTL)
        return w->control == CTL_SCROLLBAR ? qobject_cast<QScrollBar*>(w->client.data()) : nullptr;
    return bar == SB_HORZ ? w->hbar : w->vbar;
}

// The returned pointer reaches into state kept for the window, so it must be looked up again after
// any message that could destroy the window.
ScrollState* scrollStateOf(Window* w, int bar) {
    if (bar == SB_CTL)
        return w->control == CTL_SCROLLBAR ? &stateOf(w)->scroll : nullptr;
    if (bar == SB_HORZ)
        return &w->hscroll;
    if (bar == SB_VERT)
        return &w->vscroll;
    return nullptr;
}

// Where a bar's notices go: a scroll bar control tells its parent and names itself, a window's own
// bar tells the window.
struct ScrollNotice {
    HWND target;
    UINT message;
    LPARAM from;
};
ScrollNotice scrollNotice(const Window* w, HWND hwnd, int which) {
    bool vertical = which == SB_VERT || (which == SB_CTL && (w->style & SBS_VERT));
    return {which == SB_CTL ? w->parent : hwnd, (UINT)(vertical ? WM_VSCROLL : WM_HSCROLL),
            which == SB_CTL ? (LPARAM)hwnd : 0};
}

// Connects a QScrollBar so that user actions become WM_HSCROLL/WM_VSCROLL to the owner and the bar stays
// where the owner puts it.
void scrollBarConnect(QScrollBar* bar, HWND hwnd, int which) {
    // hwnd is captured rather than the Window pointer, so each signal finds out anew whether the
    // window still exists.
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
            // SB_LINEDOWN and SB_LINERIGHT share one value, as do the other pairs, so these codes
            // serve horizontal bars too.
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
        ScrollNotice notice = scrollNotice(w, hwnd, which);
        int track = bar->sliderPosition();
        int pos = s->pos;
        // Only 16 bits of position fit in the message: 70000 arrives as 4464. GetScrollInfo with
        // SIF_TRACKPOS gives the full number during a drag.
        SendMessageA(notice.target, notice.message,
                     MAKEWPARAM(code, (WORD)(code == SB_THUMBTRACK ? track : pos)), notice.from);
        // The bar does not move by itself: it shows what the owner set (the thumb follows a drag).
        w = windowGet(hwnd);
        // The owner may have destroyed the window while handling the message, and the bar with it.
        if (!w)
            return;
        s = scrollStateOf(w, which);
        // Qt commits sliderPosition when this handler returns, so resetting it here cancels Qt's
        // own step. If the owner called SetScrollPos, s->pos already holds the new place; if it
        // ignored the notice, the thumb goes back.
        if (s && code != SB_THUMBTRACK)
            bar->setSliderPosition(s->pos);
    });
    // Releasing the thumb sends the final position and then the end notice, in that order, with a
    // check between them because the first may close the window.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, [bar, hwnd, which]() {
        Window* w = windowGet(hwnd);
        if (!w)
            return;
        ScrollNotice notice = scrollNotice(w, hwnd, which);
        SendMessageA(notice.target, notice.message, MAKEWPARAM(SB_THUMBPOSITION, (WORD)bar->sliderPosition()),
                     notice.from);
        if (!windowGet(hwnd))
            return;
        SendMessageA(notice.target, notice.message, MAKEWPARAM(SB_ENDSCROLL, 0), notice.from);
        w = windowGet(hwnd);
        ScrollState* s = w ? scrollStateOf(w, which) : nullptr;
        if (s) {
            bar->setValue(s->pos);
            bar->setSliderPosition(s->pos);
        }
    });
}

} // namespace

// The last reachable position leaves one full page in view: 0..99 with a page of 10 stops at 90,
// and a page of 0 counts as 1 and stops at 99. A page longer than the range pins the position to
// min, which also keeps the bounds for std::clamp in order.
int scrollClamp(const ScrollState& s, int pos) {
    int top = s.max - std::max(s.page, 1) + 1;
    if (top < s.min)
        top = s.min;
    return std::clamp(pos, s.min, top);
}

void scrollBarSync(QScrollBar* bar, const ScrollState& s) {
    if (!bar)
        return;
    // Without the block, setSliderPosition could raise actionTriggered and send the owner a scroll
    // message for its own update.
    QSignalBlocker block(bar);
    int top = std::max(s.min, s.max - std::max(s.page, 1) + 1);
    bar->setRange(s.min, top);
    bar->setPageStep(std::max(1, s.page));
    bar->setSingleStep(1);
    bar->setValue(s.pos);
    bar->setSliderPosition(s.pos);
}

void windowScrollBarsCreate(Window* w) {
    // The bars are children of the frame, so a window without a frame separate from its client
    // gets none.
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

// Applies range, page and position in that order, since the page is capped by the new range and
// the position clamped by both. The clamp runs even without SIF_POS: from position 90, cutting the
// range to 0..49 with a page of 10 moves it to 40. Returns the resulting position, or 0 for a null
// info or an unknown window or bar.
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
        // Differs from s->pos during a drag that the owner has not yet followed.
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
    // Unlike SetScrollInfo, the result is the position before the change.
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
    // SetScrollInfo returns a position, not success, so the target is checked here first.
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
    // Showing or hiding a bar can change the client area; the size is taken before the layout so
    // that geometry is reported only on a real change.
    QSize before = w->client ? w->client->size() : QSize();
    layoutFrame(w);
    if (w->client && w->client->size() != before)
        reportGeometry(w, false);
    return TRUE;
}

QWidget* scrollBarCreate(Window* w, const CREATESTRUCTA& cs) {
    HWND hwnd = w->hwnd;
    DWORD style = (DWORD)cs.style;
    ControlState* s = stateOf(w);
    auto* sb = new QScrollBar((style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal);
    s->scroll = ScrollState{};
    // A new control has the range 0..0 and cannot move until a range is set.
    s->scroll.max = 0;
    scrollBarConnect(sb, hwnd, SB_CTL);
    scrollBarSync(sb, s->scroll);
    sb->setFocusPolicy(Qt::NoFocus);
    return sb;
}

LRESULT scrollBarProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = w->hwnd;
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
