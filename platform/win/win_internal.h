// The layer's own records: handle tables, windows, device contexts and GDI objects. Only the layer's
// sources include this header.
#pragma once
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/win/win.h"

class QMenuBar;
class QScrollBar;
class QTimer;
class QKeyEvent;

// Handle values: (generation << 16) | (kind << 12) | slot; slot 0 is never used.
enum HandleKind : uint32_t {
    KIND_WINDOW = 1,
    KIND_MENU = 2,
    KIND_ACCEL = 3,
    KIND_DC = 4,
    KIND_GDI = 5,
    KIND_ICON = 6,
};

template <class T> struct HandleTable {
    uint32_t kind;
    std::vector<std::unique_ptr<T>> items{1};
    std::vector<uint16_t> generations{1};
    std::vector<uint32_t> freeSlots;

    explicit HandleTable(uint32_t k) : kind(k) {}
    uintptr_t add(std::unique_ptr<T> item) {
        uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            if (items.size() >= 4096)
                return 0;
            slot = (uint32_t)items.size();
            items.emplace_back();
            generations.push_back(1);
        }
        items[slot] = std::move(item);
        return ((uintptr_t)generations[slot] << 16) | ((uintptr_t)kind << 12) | slot;
    }
    T* get(const void* handle) const {
        uintptr_t v = (uintptr_t)handle;
        uint32_t slot = v & 0xfff;
        if (((v >> 12) & 0xf) != kind || slot == 0 || slot >= items.size() || (v >> 32) != 0)
            return nullptr;
        if (generations[slot] != ((v >> 16) & 0xffff))
            return nullptr;
        return items[slot].get();
    }
    // Takes the item out; its handle goes stale at once.
    std::unique_ptr<T> remove(const void* handle) {
        if (!get(handle))
            return nullptr;
        uint32_t slot = (uintptr_t)handle & 0xfff;
        std::unique_ptr<T> item = std::move(items[slot]);
        uint16_t g = generations[slot] + 1;
        generations[slot] = g ? g : 1;
        freeSlots.push_back(slot);
        return item;
    }
};

// Resources registered by id (the programs' tables): a later entry with the same id replaces the earlier.
template <class T> struct ResourceTable {
    std::vector<std::pair<int, T>> entries;
    void put(int id, const T& value) {
        for (auto& e : entries)
            if (e.first == id) {
                e.second = value;
                return;
            }
        entries.emplace_back(id, value);
    }
    const T* find(int id) const {
        for (auto& e : entries)
            if (e.first == id)
                return &e.second;
        return nullptr;
    }
};

// The pieces of text between the separators, empty ones included ("" gives one empty piece): the
// environment's scripted answers and the dialogs' filter patterns are lists of this kind.
inline std::vector<std::string> textSplit(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// ---- GDI objects --------------------------------------------------------------------------------

enum GdiType { GDI_PEN = 1, GDI_BRUSH = 2, GDI_FONT = 6, GDI_BITMAP = 7 };

struct GdiObject {
    GdiType type;
    bool stock = false;
    // pen
    int penStyle = PS_SOLID;
    int penWidth = 1;
    // pen and brush
    COLORREF color = 0;
    bool null = false; // NULL_PEN, NULL_BRUSH
    // font
    QFont font;
    LOGFONTA logFont{};
    // bitmap
    QImage image;
    int selectedIn = 0; // number of memory DCs holding it
};

GdiObject* gdiObject(HGDIOBJ handle);
COLORREF sysColor(int index);
QColor qColor(COLORREF c);
inline QRect qRect(const RECT& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
COLORREF colorRef(QRgb rgb);
// The colour of a brush handle (a real brush or a COLOR_xxx + 1 value); false for none or a null brush.
bool brushColor(HBRUSH brush, QColor* out);
// Pixel size of a font of the given LOGFONT height (< 0 em height, > 0 cell height, 0 default).
QFont fontFromLogFont(const LOGFONTA& lf);
QFont defaultGuiFont(void); // MS Sans Serif 8 at 96 dpi
HFONT defaultGuiFontHandle(void);

// ---- Windows -------------------------------------------------------------------------------------

enum ControlKind {
    CTL_NONE = 0,
    CTL_BUTTON,
    CTL_STATIC,
    CTL_EDIT,
    CTL_LISTBOX,
    CTL_COMBOBOX,
    CTL_SCROLLBAR,
    CTL_TOOLBAR,
    CTL_UPDOWN,
    CTL_TRACKBAR,
    CTL_PROGRESS,
};

struct WindowClass {
    std::string name;
    WNDPROC proc = nullptr;
    UINT style = 0;
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    int windowExtra = 0;
    ControlKind control = CTL_NONE;
    bool system = false;
};

struct ScrollState {
    int min = 0, max = 100, page = 0, pos = 0;
    bool shown = true;
};

struct DialogState;
struct ControlState;

struct Window {
    HWND hwnd = nullptr;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0, exStyle = 0;
    HWND parent = nullptr, owner = nullptr;
    int id = 0;
    std::string text;
    LONG_PTR userData = 0;
    std::vector<LONG_PTR> extra;
    std::vector<HWND> children; // creation order (tab order)
    QPointer<QWidget> frame;    // outer widget: window rectangle
    QPointer<QWidget> client;   // client area: children, painting, input
    QMenuBar* menuBar = nullptr;
    HMENU menu = nullptr;
    HFONT font = nullptr;
    HCURSOR cursor = nullptr; // class cursor in use
    bool destroying = false;
    // painting
    QRegion eraseRegion, noEraseRegion;
    QPainter* painter = nullptr; // during a paint event
    QRegion paintRegion;
    // geometry
    QSize lastClientSize{-1, -1};
    QPoint lastPos{-100000, -100000};
    QRect programmaticGeometry;
    QTimer* sizeMoveTimer = nullptr;
    bool minimized = false, maximized = false;
    int minTrackW = 0, minTrackH = 0, maxTrackW = 0, maxTrackH = 0; // from WM_GETMINMAXINFO
    // mouse
    bool trackLeave = false;
    // window scroll bars (WS_HSCROLL / WS_VSCROLL)
    ScrollState hscroll, vscroll;
    QScrollBar* hbar = nullptr;
    QScrollBar* vbar = nullptr;
    // props
    std::vector<std::pair<std::string, HANDLE>> props;
    // dialogs and controls
    DialogState* dialog = nullptr;
    ControlKind control = CTL_NONE;
    ControlState* state = nullptr;
    // GL surface
    QWindow* glSurface = nullptr;
    QWidget* glContainer = nullptr;

    ~Window();
};

Window* windowGet(HWND hwnd);
// The window that is a dialog and holds hwnd (hwnd itself or an ancestor), or null.
Window* dialogOf(HWND hwnd);
// Calls the window's procedure (counts the depth so records outlive every running procedure).
LRESULT windowCall(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Sends WM_COMMAND(id, code) from a control to its parent (the toolbar relays it to its own parent).
void notifyParent(Window* control, int code);
void postInput(const MSG& msg);
// The client-area border of a window's frame (thick frame, border, client edge), per side.
int frameBorder(const Window* w);
void layoutFrame(Window* w);
// WM_SIZE / WM_MOVE when the client size or position changed since the last report.
void reportGeometry(Window* w, bool fromUser);
// The default key handling of dialogs (Enter, Esc, Tab, arrows in a group, mnemonics); true when it took
// the key.
bool dialogKey(Window* dialog, const MSG* msg);
// Whether a control of hwnd's dialog, usable or not, has the mnemonic key (a virtual key 'A'..'Z', '0'..'9').
bool dialogHasMnemonic(HWND hwnd, int key);
void applyFont(Window* w, HFONT font);
// Re-delivers a queued key message's native event to its Qt widget.
void deliverNativeKey(const MSG* msg);
bool windowIsCharacterCommand(const MSG* msg);
QImage standardToolbarImage(int index);

// Controls (win_controls.cpp, which hands each family to its own file)
bool controlCreate(Window* w, const CREATESTRUCTA& cs);
LRESULT controlProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
WindowClass* systemClass(const char* name);
int controlHeight(Window* w, int cy);
void registerSystemClasses(void);
int scrollClamp(const ScrollState& s, int pos);
void scrollBarSync(QScrollBar* bar, const ScrollState& s);
void windowScrollBarsCreate(Window* w);

// Menus (win_menu.cpp)
void menuAttach(HWND hwnd, HMENU menu);
void menuDetachWindow(HWND hwnd);

// Bitmaps (win_gdi.cpp): a new bitmap holding a copy of the image; the pixels of a bitmap (null image for a
// bad handle); drawing part of an image scaled into a context (flips when the sizes are negative).
HBITMAP bitmapFromImage(const QImage& image);
QImage bitmapImage(HBITMAP bitmap);
bool dcDrawImage(HDC dc, const QRect& target, const QImage& image, bool flipX, bool flipY);
QImage resourceImage(int id);
Qt::KeyboardModifiers messageModifiers(const MSG* msg);

// Device contexts (win_gdi.cpp)
HDC dcForPainter(HWND hwnd, QPainter* painter, const QRegion& clip);
void dcRelease(HDC dc);
void dcReleaseForPainter(QPainter* painter);
QFont dcFont(HDC dc);

// Dialog teardown (win_dialog.cpp)
void dialogStateFree(DialogState* state);
void controlStateFree(ControlState* state);

// Global state
extern int procDepth;
extern HWND mouseCaptureWindow;
