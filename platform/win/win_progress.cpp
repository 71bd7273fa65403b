// Progress bars.
#include <QProgressBar>

#include "platform/win/win_controls_internal.h"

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
