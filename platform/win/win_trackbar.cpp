// Track bars.
#include <QSlider>

#include "platform/win/win_controls_internal.h"

// Builds a QSlider for a track bar window and turns its signals into scroll messages to the
// parent, while trackBarProc answers the TBM_ messages from the same slider. A user action first
// records its scroll code in lastAction, and the valueChanged that follows sends WM_HSCROLL or
// WM_VSCROLL with that code. While trackBarProc works it raises suppress, so changes made by
// message are not reported to the parent. The signal handlers hold the HWND and look the window up
// each time, as it may be gone.
QWidget* trackBarCreate(Window* w, const CREATESTRUCTA& cs) {
    HWND hwnd = w->hwnd;
    DWORD style = (DWORD)cs.style;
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
        // Qt emits actionTriggered before the value changes, so the code is ready in time. With
        // the page step of 20, a page down from 40 stores TB_PAGEDOWN here, and valueChanged then
        // sends it with 60 in the high word.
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
        SendMessageA(parent, msg, MAKEWPARAM(TB_THUMBPOSITION, (WORD)(s2 ? s2->value() : 0)), (LPARAM)hwnd);
        // The parent may destroy the track bar while handling TB_THUMBPOSITION, so the window is
        // checked again before the closing TB_ENDTRACK.
        if (windowGet(hwnd))
            SendMessageA(parent, msg, MAKEWPARAM(TB_ENDTRACK, 0), (LPARAM)hwnd);
    });
    QObject::connect(sl, &QAbstractSlider::sliderPressed, [hwnd]() {
        if (Window* tw = windowGet(hwnd))
            stateOf(tw)->lastAction = TB_THUMBTRACK;
    });
    return sl;
}

LRESULT trackBarProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = w->hwnd;
    QWidget* c = w->client;
    ControlState* s = stateOf(w);
    auto* sl = qobject_cast<QSlider*>(c);
    if (!sl)
        return 0;
    // Range messages need this as much as TBM_SETPOS: cutting the range to 0 to 50 with the slider
    // at 80 moves it to 50 and emits valueChanged.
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
        // Lowered on this way out too, or later user moves would go unreported.
        s->suppress = false;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    // Read back because the slider clamps: TBM_SETPOS with 150 in a range of 0 to 100 leaves 100
    // here.
    s->tpos = sl->value();
    s->suppress = false;
    return r;
}
