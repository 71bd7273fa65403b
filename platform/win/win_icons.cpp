// Icons and cursors, the system ones and those loaded from resources.
#include <QApplication>
#include <QCursor>
#include <QStyle>
#include <QWindow>

#include "platform/win/win_core_internal.h"

#include <map>

namespace {
// Icons and cursors share one table and handle kind, so isCursor alone tells which of the two
// members holds the picture.
struct IconRec {
    QIcon icon;
    QCursor cursor;
    bool isCursor = false;
};
HandleTable<IconRec> icons(KIND_ICON);
// Keyed by id for system icons and by the negated id for resource icons, so resource 101 sits at
// -101 and cannot collide with system id 101.
std::map<int, HICON> systemIcons;
std::map<int, HCURSOR> systemCursors;
} // namespace

QImage resourceImage(int id); // win_dialog.cpp

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (!IS_INTRESOURCE(name))
        return nullptr;
    int id = (int)(uintptr_t)name;
    // A null instance asks for a system icon, and ids from 32512 up count as system ones even when
    // an instance is given.
    bool system = !instance || id >= 32512;
    auto& cache = systemIcons;
    int key = system ? id : -id;
    auto it = cache.find(key);
    // When the table is full, add gives 0 and that null handle is cached. It does not resolve
    // here, so the next call tries again.
    if (it != cache.end() && icons.get(it->second))
        return it->second;
    auto rec = std::make_unique<IconRec>();
    if (system) {
        QStyle* st = QApplication::instance() ? QApplication::style() : nullptr;
        if (st)
            rec->icon = st->standardIcon(id == IDI_HAND_ID          ? QStyle::SP_MessageBoxCritical
                                         : id == IDI_QUESTION_ID    ? QStyle::SP_MessageBoxQuestion
                                         : id == IDI_EXCLAMATION_ID ? QStyle::SP_MessageBoxWarning
                                         : id == IDI_ASTERISK_ID    ? QStyle::SP_MessageBoxInformation
                                                                    : QStyle::SP_DesktopIcon);
    } else {
        QImage img = resourceImage(id);
        if (img.isNull())
            return nullptr;
        rec->icon = QIcon(QPixmap::fromImage(img));
    }
    HICON h = (HICON)icons.add(std::move(rec));
    cache[key] = h;
    return h;
}

BOOL DestroyIcon(HICON icon) {
    // Reports whether the handle is live but keeps the record, because LoadIconA hands the same
    // cached handle to later callers.
    return icons.get(icon) != nullptr;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
    if (!IS_INTRESOURCE(name))
        return nullptr;
    int id = (int)(uintptr_t)name;
    auto it = systemCursors.find(id);
    if (it != systemCursors.end())
        return it->second;
    Qt::CursorShape shape;
    switch (id) {
    case IDC_IBEAM_ID:
        shape = Qt::IBeamCursor;
        break;
    case IDC_WAIT_ID:
        shape = Qt::WaitCursor;
        break;
    case IDC_CROSS_ID:
        shape = Qt::CrossCursor;
        break;
    case IDC_UPARROW_ID:
        shape = Qt::UpArrowCursor;
        break;
    case IDC_SIZENWSE_ID:
        shape = Qt::SizeFDiagCursor;
        break;
    case IDC_SIZENESW_ID:
        shape = Qt::SizeBDiagCursor;
        break;
    case IDC_SIZEWE_ID:
        shape = Qt::SizeHorCursor;
        break;
    case IDC_SIZENS_ID:
        shape = Qt::SizeVerCursor;
        break;
    case IDC_SIZEALL_ID:
        shape = Qt::SizeAllCursor;
        break;
    case IDC_NO_ID:
        shape = Qt::ForbiddenCursor;
        break;
    case IDC_HAND_ID:
        shape = Qt::PointingHandCursor;
        break;
    case IDC_APPSTARTING_ID:
        shape = Qt::BusyCursor;
        break;
    case IDC_ARROW_ID:
        shape = Qt::ArrowCursor;
        break;
    default:
        // An unknown id returns before a record is made, so it takes no slot in the table.
        return nullptr;
    }
    auto rec = std::make_unique<IconRec>();
    rec->cursor = QCursor(shape);
    rec->isCursor = true;
    HCURSOR h = (HCURSOR)icons.add(std::move(rec));
    systemCursors[id] = h;
    return h;
}

// A null cursor or a negative show count gives a blank pointer. A handle that is stale or belongs
// to an icon leaves the present shape alone.
void cursorApply(Window* w, HCURSOR cursor) {
    if (!w || !w->client)
        return;
    IconRec* r = icons.get(cursor);
    QCursor shape;
    if (!cursor || cursorShowCount < 0)
        shape = QCursor(Qt::BlankCursor);
    else if (r && r->isCursor)
        shape = r->cursor;
    else
        return;
    w->client->setCursor(shape);
    if (w->glSurface)
        w->glSurface->setCursor(shape); // the pointer is over the surface, not the widget
}

HCURSOR SetCursor(HCURSOR cursor) {
    Window* w = lookup(cursorTarget);
    HCURSOR old = w ? w->cursor : nullptr;
    if (w) {
        // Stored even while the pointer is hidden, so that ShowCursor can bring back the right
        // shape later.
        w->cursor = cursor;
        cursorApply(w, cursor);
    }
    return old;
}

int ShowCursor(BOOL show) {
    // The calls nest: from 0, two hides give -2, and the pointer stays blank until two shows bring
    // the count back to 0.
    cursorShowCount += show ? 1 : -1;
    for (auto& item : windows.items) {
        Window* w = item.get();
        if (w && w->client && w->control == CTL_NONE)
            cursorApply(w, w->cursor);
    }
    return cursorShowCount;
}

void windowIconApply(Window* w) {
    if (!w || !w->frame || !w->frame->isWindow() || !w->cls)
        return;
    // The class's small icon is preferred, and the large one is used when there is no small one. A
    // child window has returned above, since a title bar icon needs a top-level frame.
    IconRec* r = icons.get(w->cls->iconSmall ? w->cls->iconSmall : w->cls->icon);
    if (r && !r->isCursor)
        w->frame->setWindowIcon(r->icon);
}
