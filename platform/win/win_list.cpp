// List boxes and combo boxes.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <functional>

#include "platform/win/win_controls_internal.h"

namespace {

// A click on an item notifies LBN_SELCHANGE, also when it was selected already, as on Windows.
struct ListBox : QListWidget {
    // True while Qt's own press handling runs. The currentRowChanged handler in listCreate then
    // stays silent, so a click that moves the row sends one LBN_SELCHANGE and not two.
    bool pressing = false;
    using QListWidget::QListWidget;
    void mousePressEvent(QMouseEvent* e) override {
        pressing = true;
        QListWidget::mousePressEvent(e);
        pressing = false;
        // The notification goes out last, with pressing cleared: the parent's handler may run any
        // code, and nothing of this object is touched after it returns.
        HWND h = hwndOf(this);
        Window* w = windowGet(h);
        // A click on the blank area below the items, or with another button, sends nothing.
        if (w && (w->style & LBS_NOTIFY) && e->button() == Qt::LeftButton && itemAt(e->position().toPoint()))
            notifyParent(w, LBN_SELCHANGE);
    }
    void focusOutEvent(QFocusEvent* e) override {
        QListWidget::focusOutEvent(e);
        notifyFrom(this, LBN_KILLFOCUS);
    }
};

// Where text goes among items kept in order (letter case aside): after every item equal to it.
int sortedPosition(const std::function<QString(int)>& itemText, int count, const QString& text) {
    // Binary search, which needs the items to be in order already. For "BEE" among "ant", "Bee",
    // "bee", "cat": mid 2 is equal, so lo becomes 3; mid 3 is greater, so hi becomes 3; the result
    // is 3, after both equal items. An empty list gives 0.
    int lo = 0, hi = count;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (QString::compare(itemText(mid), text, Qt::CaseInsensitive) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Searches circularly from the item after start, letter case aside, and looks at start itself
// last. With 5 items and start 3 the order is 4, 0, 1, 2, 3. A start of -1 or one out of range
// begins at item 0. The result is the index of the first match, or -1.
int findString(const std::function<QString(int)>& itemText, int count, int start, const QString& text,
               bool exact) {
    if (count <= 0)
        return -1;
    // For the last item as start, first equals count; the modulo below turns it into 0.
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

} // namespace

// The height of one row of a list box in its current font, as its items are laid out.
static int listRowHeight(QListWidget* lb) {
    // Asks the style to measure a sample text item, so the result includes the style's own padding
    // around the text and works for an empty list too.
    QStyleOptionViewItem opt;
    opt.initFrom(lb->viewport());
    opt.font = lb->font();
    opt.fontMetrics = QFontMetrics(lb->font());
    opt.features = QStyleOptionViewItem::HasDisplay;
    opt.text = QStringLiteral("Xg");
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // At least 1, because controlHeight divides by this value.
    return std::max(1, lb->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), lb).height());
}

// A drop-down combo box's height in its template includes the open list; closed it has its own height.
// A list box keeps to a whole number of rows unless LBS_NOINTEGRALHEIGHT: the part of the last row
// that would not fit is cut off the bottom, as on Windows.
int controlHeight(Window* w, int cy) {
    // An asked height of 120 gives 21, while a smaller one such as 15 is kept.
    if (w->control == CTL_COMBOBOX)
        return std::min(cy, 21);
    auto* lb = qobject_cast<QListWidget*>(w->client.data());
    if (w->control != CTL_LISTBOX || !lb)
        return cy;
    // The height as asked is recorded before any rounding, since the rounded value returned below
    // no longer tells it.
    stateOf(w)->askedHeight = cy;
    if (w->style & LBS_NOINTEGRALHEIGHT)
        return cy;
    int border = 2 * lb->frameWidth();
    int row = listRowHeight(lb);
    // A box too low for a single row keeps its height; rounding down would leave just the border.
    if (cy < border + row)
        return cy;
    // With a frame of 1 and rows of 16, an asked height of 100 gives 2 + 98 / 16 * 16 = 98, which
    // is six whole rows.
    return border + (cy - border) / row * row;
}

// Builds the widget without a parent and returns it to the caller. The signal handlers capture the
// window handle and not the Window pointer, and look it up each time, so they do nothing once the
// window is gone.
QWidget* listCreate(Window* w, const CREATESTRUCTA& cs) {
    HWND hwnd = w->hwnd;
    DWORD style = (DWORD)cs.style;
    ControlState* s = stateOf(w);
    auto* lb = new ListBox();
    s->sorted = (style & LBS_SORT) != 0;
    lb->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without WS_VSCROLL there is no bar at all. With it the bar appears when needed, or stays
    // visible if LBS_DISABLENOSCROLL is set.
    lb->setVerticalScrollBarPolicy(
        (style & WS_VSCROLL) ? ((style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded)
                             : Qt::ScrollBarAlwaysOff);
    lb->setFrameShape((style & WS_BORDER) || (cs.dwExStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                               : QFrame::NoFrame);
    lb->setUniformItemSizes(true);
    bool notify = (style & LBS_NOTIFY) != 0;
    // Reports row changes made by the user other than by mouse press, such as the arrow keys.
    // Changes made by listProc are silenced by suppress, and mouse presses report for themselves.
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
    return lb;
}

QWidget* comboCreate(Window* w, const CREATESTRUCTA& cs) {
    HWND hwnd = w->hwnd;
    DWORD style = (DWORD)cs.style;
    ControlState* s = stateOf(w);
    auto* cb = new QComboBox();
    // The low two bits hold the combo type. CBS_DROPDOWNLIST gets no edit field; the other two
    // types do.
    UINT type = style & 3;
    cb->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    s->sorted = (style & CBS_SORT) != 0;
    // Otherwise Qt would add the typed text to the list when Enter is pressed in the edit field.
    cb->setInsertPolicy(QComboBox::NoInsert);
    // The template height covers the closed box (21) and the open list at 16 a row: a height of
    // 120 shows 99 / 16 = 6 rows. The minimum of 1 covers templates that give the closed height
    // alone.
    cb->setMaxVisibleItems(std::max(1, (cs.cy - 21) / 16));
    // Qt emits activated for a choice by the user, also when the same item is chosen again, and
    // not for setCurrentIndex.
    QObject::connect(cb, QOverload<int>::of(&QComboBox::activated), [hwnd](int) {
        Window* cw = windowGet(hwnd);
        if (!cw)
            return;
        notifyParent(cw, CBN_SELCHANGE);
        // Looked up again because the parent may have destroyed the window while handling
        // CBN_SELCHANGE.
        if ((cw = windowGet(hwnd)))
            notifyParent(cw, CBN_SELENDOK);
    });
    // textEdited is emitted for typing and not for text set by the program, so the parent hears of
    // the user's edits alone.
    if (cb->isEditable() && cb->lineEdit())
        QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, [hwnd]() {
            if (Window* cw = windowGet(hwnd))
                notifyParent(cw, CBN_EDITCHANGE);
        });
    cb->setCurrentIndex(-1);
    return cb;
}

// Carries out the LB_ messages on the Qt list. Changes to items or selection are wrapped in
// suppress, because Qt may move the current row and emit currentRowChanged, and a program's own
// message must not come back to it as LBN_SELCHANGE. Every path that sets the flag must clear it,
// early returns included.
LRESULT listProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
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
        if (s->sorted) {
            index = sortedPosition(itemText, lb->count(), t);
            lb->insertItem(index, t);
        } else {
            lb->addItem(t);
            index = lb->count() - 1;
        }
        s->suppress = false;
        return index;
    }
    case LB_INSERTSTRING: {
        int at = (int)(intptr_t)wParam;
        // An index of -1 or past the end appends. The position is taken as given even in a sorted
        // list, so mixing this with LB_ADDSTRING can break the order that sortedPosition relies
        // on.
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
        // takeItem hands ownership of the item to the caller, so it has to be deleted here.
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
        // Index -1 is the way to clear the selection, and it returns LB_ERR although it worked, as
        // on Windows.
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
        // Qt keeps the current row and the selection apart, so a row can be current without being
        // selected; such a row does not count.
        return (i >= 0 && lb->item(i)->isSelected()) ? i : LB_ERR;
    }
    case LB_SETSEL:
        // A nonzero wParam selects item lParam. Zero clears the selection, and the LB_ERR that
        // LB_SETCURSEL gives for -1 is then turned into 0.
        return listProc(w, LB_SETCURSEL, wParam ? (WPARAM)lParam : (WPARAM)-1, 0) == LB_ERR && wParam ? LB_ERR
                                                                                                      : 0;
    case LB_GETSEL: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= lb->count())
            return LB_ERR;
        return lb->item(i)->isSelected() ? 1 : 0;
    }
    case LB_GETSELCOUNT:
        // The count is defined for multiple-selection boxes, and these lists are single-selection.
        return LB_ERR;
    case LB_GETTEXT: {
        int i = (int)(intptr_t)wParam;
        if (i < 0 || i >= lb->count() || !lParam)
            return LB_ERR;
        QByteArray b = lb->item(i)->text().toLatin1();
        // The extra byte is the terminating zero. The message carries no buffer size, so the
        // caller must provide the text length plus one.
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
        // Going through LB_SETCURSEL also scrolls the item into view and keeps the parent from
        // being notified.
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
        // An item whose data was not set yields 0.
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
        // The item at the top left corner of the visible area; an empty list has none and reports
        // 0.
        QListWidgetItem* it = lb->itemAt(0, 0);
        return it ? lb->row(it) : 0;
    }
    default:
        return DefWindowProcA(w->hwnd, message, wParam, lParam);
    }
}

// Carries out the CB_ messages on the Qt combo box, with sortedPosition and findString shared with
// the list boxes.
LRESULT comboProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* cb = qobject_cast<QComboBox*>(w->client.data());
    ControlState* s = stateOf(w);
    if (!cb)
        return CB_ERR;
    auto itemText = [cb](int i) { return cb->itemText(i); };
    // Silences the combo's signals until the function returns, on every path. This does the work
    // that suppress does in listProc.
    QSignalBlocker block(cb);
    switch (message) {
    case CB_ADDSTRING: {
        QString t = fromText((const char*)lParam);
        int cur = cb->currentIndex();
        int index;
        if (s->sorted) {
            index = sortedPosition(itemText, cb->count(), t);
            cb->insertItem(index, t);
        } else {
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
        // Qt selects the first item put into an empty box, so the empty selection has to be
        // restored.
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
            // As with list boxes, -1 clears the selection and still returns CB_ERR.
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
        // Copies the terminating zero as well; the caller's buffer must hold the text length plus
        // one.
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
        // The index comes from findString and is in range, so it needs no further check.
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
        // A limit of 0 means the default, which is 32767 here. A box without an edit field has
        // nothing to limit but still returns TRUE.
        if (cb->lineEdit())
            cb->lineEdit()->setMaxLength(wParam ? (int)wParam : 32767);
        return TRUE;
    default:
        return DefWindowProcA(w->hwnd, message, wParam, lParam);
    }
}
