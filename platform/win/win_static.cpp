// Static controls: labels, pictures, and the plain and etched rectangles and frames.
#include <QLabel>

#include "platform/win/win_controls_internal.h"

namespace {

// Paints the shapes that need no text or image. Colours are fetched on every paint, so a repaint
// picks up changed system colours.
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
            // drawRect reaches one pixel past the given width and height, so a 20 by 10 control
            // needs 19 by 9 to keep its right and bottom edges inside.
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
            // Two outlines one pixel apart give the groove: on 20 by 10, shadow covers columns 0
            // to 18 and light 1 to 19. Light goes last and wins where they cross.
            p.setPen(shadow);
            p.drawRect(r.adjusted(0, 0, -2, -2));
            p.setPen(light);
            p.drawRect(r.adjusted(1, 1, -1, -1));
            break;
        }
    }
};

} // namespace

QWidget* staticCreate(Window*, const CREATESTRUCTA& cs) {
    DWORD style = (DWORD)cs.style;
    QString text = fromText(cs.lpszName);
    QWidget* widget = nullptr;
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
        // Other text types, such as SS_LEFTNOWORDWRAP, are not wrapped.
        l->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
        // Text that looks like markup is shown as typed instead of being rendered by QLabel.
        l->setTextFormat(Qt::PlainText);
        // Without SS_NOTIFY the label lets mouse events through to its parent.
        if (!(style & SS_NOTIFY))
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget = l;
    }
    return widget;
}

LRESULT staticProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = w->hwnd;
    QWidget* c = w->client;
    if (message == STM_SETIMAGE || message == STM_SETICON) {
        ControlState* s = stateOf(w);
        // The previous handle goes back to the caller; neither bitmap is deleted here, so
        // ownership stays outside the control.
        HBITMAP old = s->image;
        s->image = (HBITMAP)lParam;
        GdiObject* b = gdiObject(s->image);
        // A null handle or one that is no bitmap empties the label. On a StaticFrame the handle is
        // only stored.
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
}
