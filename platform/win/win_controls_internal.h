// What the control families share: the state record of a control, its text helpers, and the creation
// and message procedure of each family, which win_controls.cpp dispatches to.
#pragma once
#include "platform/win/win_internal.h"

#include <QString>

class QToolButton;

struct ControlState {
    // edits
    int limit = 30000;
    bool multiline = false;
    bool suppress = false; // programmatic change under way: no notification from Qt's signals
    bool modified = false;
    // list and combo boxes
    bool sorted = false;
    int askedHeight = 0; // the height the program gave a list box, before it was cut to whole rows
    // scroll bars
    ScrollState scroll;
    // up-down
    int lower = 100, upper = 0, pos = 0; // Windows' defaults: range 100..0
    HWND buddy = nullptr;
    // track bar
    int tmin = 0, tmax = 100, tpos = 0, tpage = 20, tline = 1, lastAction = TB_THUMBTRACK;
    // progress
    int pmin = 0, pmax = 100, ppos = 0, pstep = 10;
    // toolbar
    std::vector<TBBUTTON> buttons;
    std::vector<QToolButton*> buttonWidgets;
    std::vector<int> imageIds; // index -> STD_* image
    int buttonW = 23, buttonH = 22;
    // static pictures
    HBITMAP image = nullptr;
};

ControlState* stateOf(Window* w); // made on first use

QString fromText(const char* t);
// Windows shows "&x" as an underlined x and "&&" as "&"; labels here drop the marker.
QString withoutMnemonic(const QString& s);
// Copies s into the caller's buffer of size bytes, cut to fit; the length copied.
int copyText(const QString& s, LPARAM buffer, WPARAM size);
HWND hwndOf(QWidget* w);                    // the handle a control's widget belongs to
void notifyFrom(QWidget* widget, int code); // notifyParent from the control of a widget

QString editText(Window* w);
void editSetText(Window* w, const QString& text);

// Each family's widget for a new control (null for none) and its message procedure.
QWidget* buttonCreate(Window* w, const CREATESTRUCTA& cs);
QWidget* staticCreate(Window* w, const CREATESTRUCTA& cs);
QWidget* editCreate(Window* w, const CREATESTRUCTA& cs);
QWidget* listCreate(Window* w, const CREATESTRUCTA& cs);
QWidget* comboCreate(Window* w, const CREATESTRUCTA& cs);
QWidget* scrollBarCreate(Window* w, const CREATESTRUCTA& cs);
QWidget* toolbarCreate(Window* w, const CREATESTRUCTA& cs);
QWidget* upDownCreate(Window* w, const CREATESTRUCTA& cs);
QWidget* trackBarCreate(Window* w, const CREATESTRUCTA& cs);
QWidget* progressCreate(Window* w, const CREATESTRUCTA& cs);
LRESULT buttonProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT staticProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT editProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT listProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT comboProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT scrollBarProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT toolbarProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT upDownProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT trackBarProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT progressProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
