// The toolbar strip and its standard button images.
#include <QApplication>
#include <QStyle>
#include <QToolButton>

#include "platform/win/win_controls_internal.h"

namespace {

// The painted strip behind the buttons. Its two divider lines fill rows 0 and 1, which is why
// toolbarLayout starts the buttons at y 2. The buttons are QToolButton widgets of their own, made
// by toolbarProc and tracked in the ControlState, not here.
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

// Separators are passed over even when their idCommand matches, so the messages that name a button
// by command id cannot reach one. An unknown id gives -1.
int toolbarIndexOf(ControlState* s, int id) {
    for (size_t i = 0; i < s->buttons.size(); ++i)
        if (s->buttons[i].idCommand == id && !(s->buttons[i].fsStyle & TBSTYLE_SEP))
            return (int)i;
    return -1;
}

// Rebuilds the whole row, left to right, from the TBBUTTON records and pushes their state onto the
// widgets. The records are the truth: after a change to them this has to run, or the widgets go on
// showing the old state. buttons and buttonWidgets run in parallel by index.
void toolbarLayout(Window* w) {
    ControlState* s = stateOf(w);
    int x = 0;
    for (size_t i = 0; i < s->buttons.size(); ++i) {
        const TBBUTTON& b = s->buttons[i];
        QToolButton* tb = s->buttonWidgets[i];
        bool hidden = (b.fsState & TBSTATE_HIDDEN) != 0;
        // A separator has no widget, and its iBitmap is a width in pixels, with 8 used for zero or
        // less. With buttonW 23, a button, a separator of iBitmap 0 and a second button put that
        // second button at x 31.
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
        // Checkable has to be set before checked, since Qt ignores setChecked on a button that is
        // not checkable.
        tb->setCheckable((b.fsStyle & TBSTYLE_CHECK) != 0);
        tb->setChecked((b.fsState & TBSTATE_CHECKED) != 0);
        tb->setDown((b.fsState & TBSTATE_PRESSED) != 0);
        x += s->buttonW;
    }
}

// The image number is an index into imageIds, not an STD_ value. One outside the list, such as -1,
// gives an empty icon.
QIcon toolbarIcon(ControlState* s, int image) {
    if (image < 0 || (size_t)image >= s->imageIds.size())
        return QIcon();
    QImage img = standardToolbarImage(s->imageIds[(size_t)image]);
    return QIcon(QPixmap::fromImage(img));
}

} // namespace

LRESULT toolbarProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlState* s = stateOf(w);
    HWND hwnd = w->hwnd;
    switch (message) {
    case TB_BUTTONSTRUCTSIZE:
    case TB_SETEXTENDEDSTYLE:
        return 0;
    case TB_ADDBITMAP: {
        const TBADDBITMAP* ab = (const TBADDBITMAP*)lParam;
        // The size before appending is the index of the first new image. On an empty list the
        // standard set fills 0 to STD_PRINT, so the next bitmap added gets STD_PRINT + 1.
        int first = (int)s->imageIds.size();
        if (ab && ab->hInst == HINST_COMMCTRL &&
            (ab->nID == IDB_STD_SMALL_COLOR || ab->nID == IDB_STD_LARGE_COLOR)) {
            for (int i = 0; i <= STD_PRINT; ++i)
                s->imageIds.push_back(i);
        } else {
            // Images of any other bitmap get the id -1, which standardToolbarImage answers with
            // the general file icon. The slots must still be filled, or the indexes of bitmaps
            // added later would be off.
            for (WPARAM i = 0; i < wParam; ++i)
                s->imageIds.push_back(-1);
        }
        return first;
    }
    case TB_ADDBUTTONSA:
    case TB_INSERTBUTTONA: {
        const TBBUTTON* b = (const TBBUTTON*)lParam;
        int count = message == TB_ADDBUTTONSA ? (int)wParam : 1;
        // An insert position past the end is cut back to it: wParam 9 in a row of 4 inserts at 4.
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
                // The handler keeps the HWND and looks the window up at the click, so a toolbar
                // that is gone by then is left alone. It keeps the command id because the button's
                // index can shift.
                QObject::connect(tb, &QToolButton::clicked, [hwnd, id]() {
                    Window* tw = windowGet(hwnd);
                    if (tw)
                        SendMessageA(tw->parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)hwnd);
                });
                tb->show();
            }
            // A separator gets a null entry among the widgets, so that one index serves both
            // lists.
            s->buttons.insert(s->buttons.begin() + (ptrdiff_t)(at + i), b[i]);
            s->buttonWidgets.insert(s->buttonWidgets.begin() + (ptrdiff_t)(at + i), tb);
        }
        toolbarLayout(w);
        return TRUE;
    }
    case TB_DELETEBUTTON:
        if (wParam >= s->buttons.size())
            return FALSE;
        // For a separator this deletes a null pointer, which does nothing.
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
        // The low word of lParam sets or clears the one bit and the others survive: an enabled
        // button (0x04) that gets checked (0x01) ends as 0x05.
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
            // A RECT's right and bottom are exclusive, while QRect::right() is the last pixel
            // inside, so both are computed from the size: left 23 and width 23 give right 46.
            QRect g = tb->geometry();
            *r = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
        } else {
            *r = {0, 0, 0, 0};
        }
        return TRUE;
    }
    case TB_GETRECT: {
        int i = toolbarIndexOf(s, (int)wParam);
        // This message names the button by command id and TB_GETITEMRECT by index, so the id is
        // translated and the call handed on.
        return i >= 0 ? toolbarProc(w, TB_GETITEMRECT, (WPARAM)i, lParam) : FALSE;
    }
    case TB_AUTOSIZE: {
        Window* p = windowGet(w->parent);
        if (p && p->client && !(w->style & CCS_NORESIZE)) {
            int height = 28;
            // CCS_BOTTOM has more than one bit and shares one with CCS_TOP, so a plain test for
            // nonzero would also take a top toolbar for a bottom one.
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

QWidget* toolbarCreate(Window* w, const CREATESTRUCTA&) {
    HWND hwnd = w->hwnd;
    auto* tb = new Toolbar();
    tb->hwnd = hwnd;
    return tb;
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
