// Progress bars.
#include <QProgressBar>

#include "platform/win/win_controls_internal.h"

// Creates a QProgressBar and answers the PBM messages for it. Range, position and step live in the
// ControlState; a handler changes them there and apply() copies range and position to the widget,
// which is not read back.
QWidget* progressCreate(Window*, const CREATESTRUCTA& cs) {
    DWORD style = (DWORD)cs.style;
    auto* pb = new QProgressBar();
    pb->setRange(0, 100);
    pb->setValue(0);
    pb->setTextVisible(false);
    pb->setOrientation((style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    return pb;
}

LRESULT progressProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = w->hwnd;
    QWidget* c = w->client;
    ControlState* s = stateOf(w);
    auto* pb = qobject_cast<QProgressBar*>(c);
    auto apply = [&]() {
        if (pb) {
            pb->setRange(s->pmin, std::max(s->pmin, s->pmax));
            pb->setValue(s->ppos);
        }
    };
    // std::clamp needs its low bound not above the high one, so a range of 50 to 10 is treated as
    // 50 to 50.
    auto clamped = [s](int pos) { return std::clamp(pos, s->pmin, std::max(s->pmin, s->pmax)); };
    switch (message) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        LRESULT old = MAKELONG((WORD)s->pmin, (WORD)s->pmax);
        bool wide = message == PBM_SETRANGE32;
        // The short form packs two signed 16-bit limits into lParam; without the cast, -5 would
        // arrive as 65531.
        s->pmin = wide ? (int)wParam : (short)LOWORD(lParam);
        s->pmax = wide ? (int)lParam : (short)HIWORD(lParam);
        s->ppos = clamped(s->ppos);
        apply();
        return old;
    }
    case PBM_SETPOS: {
        int old = s->ppos;
        s->ppos = clamped((int)wParam);
        apply();
        return old;
    }
    case PBM_DELTAPOS: {
        int old = s->ppos;
        s->ppos = clamped(s->ppos + (int)wParam);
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
        // Stepping past the end wraps round: in 0 to 100, a step of 10 from 95 gives 105 and then
        // 5. Landing on 100 exactly stays there.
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
