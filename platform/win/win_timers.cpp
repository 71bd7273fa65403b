// Timers: SetTimer and KillTimer, delivered as WM_TIMER through the queue.
#include <QApplication>
#include <QTimer>

#include "platform/win/win_core_internal.h"

// Keeps a QTimer for each window and id pair in the shared timers list and turns its timeouts into
// WM_TIMER messages on the shared queue. SetTimer adds or re-arms an entry, KillTimer removes one,
// and killTimersOf drops those of a whole window. The timeout handler looks its entry up again by
// window and id, so it reports the procedure set last and posts nothing once the entry is gone.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (hwnd && !lookup(hwnd))
        return 0;
    if (!QCoreApplication::instance())
        return 0;
    if (!hwnd) {
        static UINT_PTR nextId = 0x7000;
        // A windowless timer ignores the caller's id and takes a fresh one, the first being
        // 0x7001, so such a call adds a timer instead of re-arming one.
        id = ++nextId;
    }
    if (elapseMs < USER_TIMER_MINIMUM)
        elapseMs = USER_TIMER_MINIMUM;
    for (TimerRec& t : timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.proc = proc;
            t.timer->start((int)elapseMs);
            return id;
        }
    }
    QTimer* timer = new QTimer();
    TimerRec rec{hwnd, id, proc, timer};
    timers.push_back(rec);
    QObject::connect(timer, &QTimer::timeout, [hwnd, id]() {
        for (TimerRec& t : timers) {
            if (t.hwnd == hwnd && t.id == id) {
                MSG m{};
                m.hwnd = hwnd;
                m.message = WM_TIMER;
                m.wParam = id;
                m.lParam = (LPARAM)t.proc;
                m.time = messageTime();
                postRaw(m);
                return;
            }
        }
    });
    timer->start((int)elapseMs);
    return hwnd ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->hwnd == hwnd && it->id == id) {
            it->timer->stop();
            it->timer->deleteLater();
            timers.erase(it);
            // A tick posted before the kill must not be delivered after it.
            for (auto q = queue.begin(); q != queue.end();) {
                if (q->message == WM_TIMER && q->hwnd == hwnd && q->wParam == id)
                    q = queue.erase(q);
                else
                    ++q;
            }
            return TRUE;
        }
    }
    return FALSE;
}

void killTimersOf(HWND hwnd) {
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->hwnd == hwnd) {
            it->timer->stop();
            it->timer->deleteLater();
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
}
