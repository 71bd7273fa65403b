// Edit controls, one-line and multi-line.
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include "platform/win/win_controls_internal.h"

namespace {

// An edit's widget tells the parent when it gains or loses the focus (not to a menu or a popup).
template <class Base> struct FocusNotifying : Base {
    using Base::Base;
    // The base class runs first, so Qt's own focus handling is finished before the parent hears
    // EN_SETFOCUS and perhaps reacts by changing the control.
    void focusInEvent(QFocusEvent* e) override {
        Base::focusInEvent(e);
        notifyFrom(this, EN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* e) override {
        Base::focusOutEvent(e);
        if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::MenuBarFocusReason)
            notifyFrom(this, EN_KILLFOCUS);
    }
};
using LineEdit = FocusNotifying<QLineEdit>;
using TextEdit = FocusNotifying<QPlainTextEdit>;

// The parent may destroy the edit while it handles EN_UPDATE, so the handle is saved first and
// looked up again. EN_CHANGE goes out only if the window still exists, and w must not be used
// after the first notification.
void editNotifyChange(Window* w) {
    HWND h = w->hwnd;
    notifyParent(w, EN_UPDATE);
    if (Window* again = windowGet(h))
        notifyParent(again, EN_CHANGE);
}

} // namespace

QString editText(Window* w) {
    if (auto* le = qobject_cast<QLineEdit*>(w->client.data()))
        return le->text();
    // Qt separates lines with "\n" and callers expect "\r\n", so "a\nb" in the widget comes back
    // as four characters.
    if (auto* te = qobject_cast<QPlainTextEdit*>(w->client.data()))
        return te->toPlainText().replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return QString();
}

void editSetText(Window* w, const QString& text) {
    ControlState* s = stateOf(w);
    // setPlainText emits textChanged synchronously. The flag makes the handler connected in
    // editCreate return early; otherwise the text would count as a user edit and the parent would
    // be notified twice.
    s->suppress = true;
    if (auto* le = qobject_cast<QLineEdit*>(w->client.data()))
        le->setText(text);
    else if (auto* te = qobject_cast<QPlainTextEdit*>(w->client.data()))
        te->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    s->suppress = false;
    // Cleared before the notifications, so a parent that sends EM_GETMODIFY while handling them
    // already gets 0.
    s->modified = false;
    // Programmatic changes notify too, at once, as on Windows.
    editNotifyChange(w);
}

// Builds the Qt widget for the style bits and returns it without a Qt parent, which leaves placing
// it to the caller. The control's state must already exist, because multiline and limit are
// accessed here.
QWidget* editCreate(Window* w, const CREATESTRUCTA& cs) {
    HWND hwnd = w->hwnd;
    DWORD style = (DWORD)cs.style;
    QString text = fromText(cs.lpszName);
    ControlState* s = stateOf(w);
    QWidget* widget = nullptr;
    s->multiline = (style & ES_MULTILINE) != 0;
    bool border = (style & WS_BORDER) || (cs.dwExStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    if (s->multiline) {
        auto* te = new TextEdit();
        te->setPlainText(text);
        te->setReadOnly(style & ES_READONLY);
        te->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
        te->setLineWrapMode((style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        te->setTabChangesFocus(true);
        // Connected after the initial text is set, so creation sends no notification. The lambda
        // captures the handle rather than w and looks it up on each signal, since the window may
        // be gone by then.
        QObject::connect(te, &QPlainTextEdit::textChanged, [hwnd]() {
            Window* ew = windowGet(hwnd);
            if (!ew || !ew->state || ew->state->suppress)
                return;
            QPlainTextEdit* t = qobject_cast<QPlainTextEdit*>(ew->client.data());
            if (t && t->toPlainText().size() > ew->state->limit) {
                // Cutting the text would emit textChanged again and re-enter this handler, so
                // signals are blocked for the replacement. With a limit of 5, "abcdefg" becomes
                // "abcde"; setPlainText resets the caret, hence the move to the end.
                QSignalBlocker b(t);
                QString c = t->toPlainText().left(ew->state->limit);
                t->setPlainText(c);
                t->moveCursor(QTextCursor::End);
            }
            ew->state->modified = true;
            editNotifyChange(ew);
        });
        widget = te;
    } else {
        auto* le = new LineEdit(text);
        le->setFrame(border);
        le->setReadOnly(style & ES_READONLY);
        if (style & ES_PASSWORD)
            le->setEchoMode(QLineEdit::Password);
        // ES_CENTER wins when both alignment bits are set.
        le->setAlignment((style & ES_CENTER)  ? Qt::AlignHCenter
                         : (style & ES_RIGHT) ? Qt::AlignRight
                                              : Qt::AlignLeft);
        // The pattern also matches empty text, so the field can be cleared. The line edit is the
        // validator's parent and deletes it.
        if (style & ES_NUMBER)
            le->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), le));
        le->setMaxLength(s->limit);
        // textEdited, unlike textChanged, stays silent on setText, so editSetText does its own
        // notifying.
        QObject::connect(le, &QLineEdit::textEdited, [hwnd]() {
            Window* ew = windowGet(hwnd);
            if (!ew || !ew->state || ew->state->suppress)
                return;
            ew->state->modified = true;
            editNotifyChange(ew);
        });
        widget = le;
    }
    widget->setFocusPolicy(Qt::StrongFocus);
    return widget;
}

LRESULT editProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlState* s = stateOf(w);
    auto* le = qobject_cast<QLineEdit*>(w->client.data());
    auto* te = qobject_cast<QPlainTextEdit*>(w->client.data());
    switch (message) {
    case EM_LIMITTEXT:
        // Zero asks for the largest limit. The minimum is taken while the value is still a WPARAM,
        // so a huge one cannot turn negative in the cast to int.
        s->limit = wParam ? (int)std::min<WPARAM>(wParam, 0x7FFFFFFE) : 0x7FFFFFFE;
        // QLineEdit holds at most 32767 characters. Only the widget gets the capped value;
        // EM_GETLIMITTEXT still reports the limit as stored.
        if (le)
            le->setMaxLength(std::min(s->limit, 32767));
        return 0;
    case EM_GETLIMITTEXT:
        return s->limit;
    case EM_SETSEL: {
        int from = (int)(intptr_t)wParam, to = (int)(intptr_t)lParam;
        QString t = editText(w);
        if (from < 0) {
            if (le)
                le->deselect();
            return 0;
        }
        // A negative or too large end means the end of the text: in a one-line "hello", 0 and -1
        // select all five characters, and 2 and 99 select "llo".
        if (to < 0 || to > t.size())
            to = (int)t.size();
        from = std::min(from, (int)t.size());
        if (le)
            le->setSelection(from, to - from);
        else if (te) {
            QTextCursor c = te->textCursor();
            // The first call sets the anchor and the second drags only the caret, which leaves the
            // range between them selected.
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            te->setTextCursor(c);
        }
        return 0;
    }
    case EM_GETSEL: {
        int from = 0, to = 0;
        if (le) {
            // Without a selection selectionStart() gives -1, so the caret position serves as both
            // ends.
            from = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
            to = le->hasSelectedText() ? from + (int)le->selectedText().size() : from;
        } else if (te) {
            from = te->textCursor().selectionStart();
            to = te->textCursor().selectionEnd();
        }
        if (wParam)
            *(DWORD*)wParam = (DWORD)from;
        if (lParam)
            *(DWORD*)lParam = (DWORD)to;
        // The result has only 16 bits for each end, so position 70000 comes back as 4464. The
        // optional pointers above receive the full values.
        return MAKELONG(from, to);
    }
    case EM_REPLACESEL: {
        QString t = fromText((const char*)lParam);
        // Keeps the signal handlers quiet during the insertion, so the parent gets a single
        // EN_UPDATE and EN_CHANGE pair, sent below.
        s->suppress = true;
        if (le)
            le->insert(t);
        else if (te)
            te->insertPlainText(t);
        s->suppress = false;
        editNotifyChange(w);
        return 0;
    }
    case EM_GETLINECOUNT:
        return te ? te->document()->blockCount() : 1;
    case EM_SETREADONLY:
        if (le)
            le->setReadOnly(wParam != 0);
        if (te)
            te->setReadOnly(wParam != 0);
        // The style bit follows the widget, so code that reads the window's style sees the current
        // state.
        if (wParam)
            w->style |= ES_READONLY;
        else
            w->style &= ~ES_READONLY;
        return TRUE;
    case EM_GETMODIFY:
        return s->modified;
    case EM_SETMODIFY:
        s->modified = wParam != 0;
        return 0;
    case EM_SCROLLCARET:
        if (te)
            te->ensureCursorVisible();
        return TRUE;
    case EM_CANUNDO:
        return le ? le->isUndoAvailable() : (te && te->document()->isUndoAvailable());
    case EM_UNDO:
        if (le)
            le->undo();
        if (te)
            te->undo();
        return TRUE;
    default:
        return DefWindowProcA(w->hwnd, message, wParam, lParam);
    }
}
