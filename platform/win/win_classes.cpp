// Window classes: registering, unregistering, finding and reading them.

#include "platform/win/win_core_internal.h"

#include <cstdio>
#include <cstring>

// Keeps the program's window classes as records in the shared list and serves the Windows calls
// that add, retire, read and change them. A lookup by name tries the program's own classes first,
// ignoring case, and then systemClass for the built-in controls, so a program class hides a
// control class of the same name; a numeric name goes straight to systemClass. Windows point at
// their class record instead of holding a copy, so a record has to outlive its unregistering, and
// a change made through one window reaches the others of its class.
WindowClass* findClass(const char* name) {
    if (!name)
        return nullptr;
    if (IS_INTRESOURCE(name))
        return systemClass(name);
    for (auto& c : classes)
        if (!c->system && QString::compare(c->name.c_str(), name, Qt::CaseInsensitive) == 0)
            return c.get();
    return systemClass(name);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || IS_INTRESOURCE(wc->lpszClassName))
        return 0;
    for (auto& c : classes)
        if (!c->system && QString::compare(c->name.c_str(), wc->lpszClassName, Qt::CaseInsensitive) == 0)
            return 0; // already registered, as on Windows
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    c->proc = wc->lpfnWndProc;
    c->style = wc->style;
    c->background = wc->hbrBackground;
    c->cursor = wc->hCursor;
    c->icon = wc->hIcon;
    c->iconSmall = wc->hIconSm;
    // A negative extra size is taken as none.
    c->windowExtra = std::max(0, wc->cbWndExtra);
    classes.push_back(std::move(c));
    // The number comes from the list's length after the push: the first class gets 0xC001.
    // UnregisterClassA renames records instead of erasing them, so the length does not drop and a
    // number is not handed out twice.
    return (ATOM)(0xC000 + classes.size());
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (!wc)
        return 0;
    WNDCLASSEXA ex{};
    ex.cbSize = sizeof(ex);
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return RegisterClassExA(&ex);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
    if (!className || IS_INTRESOURCE(className))
        return FALSE;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (!(*it)->system && QString::compare((*it)->name.c_str(), className, Qt::CaseInsensitive) == 0) {
            // Windows of the class keep their procedure; the record stays for them.
            (*it)->name = std::string("\x01") + (*it)->name;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL GetClassInfoExA(HINSTANCE, LPCSTR className, WNDCLASSEXA* out) {
    WindowClass* c = findClass(className);
    if (!c || !out)
        return FALSE;
    memset(out, 0, sizeof(*out));
    out->cbSize = sizeof(*out);
    out->style = c->style;
    out->lpfnWndProc = c->proc;
    out->hbrBackground = c->background;
    out->hCursor = c->cursor;
    out->hIcon = c->icon;
    out->hIconSm = c->iconSmall;
    out->cbWndExtra = c->windowExtra;
    // This is the caller's own pointer, good only as long as the caller's string, and not the
    // spelling under which the class was registered.
    out->lpszClassName = className;
    return TRUE;
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) {
    Window* w = lookup(hwnd);
    if (!w || !w->cls)
        return 0;
    switch (index) {
    case GCLP_HBRBACKGROUND:
        return (ULONG_PTR)w->cls->background;
    case GCLP_HCURSOR:
        return (ULONG_PTR)w->cls->cursor;
    case GCLP_HICON:
        return (ULONG_PTR)w->cls->icon;
    case GCLP_HICONSM:
        return (ULONG_PTR)w->cls->iconSmall;
    case GCL_STYLE:
        return w->cls->style;
    default:
        return 0;
    }
}

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = lookup(hwnd);
    if (!w || !w->cls)
        return 0;
    // The old value has to be read before the switch overwrites it, since it is what the call
    // returns.
    ULONG_PTR old = GetClassLongPtrA(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND:
        // The brush belongs to the shared record, so every plain window of the class, not just
        // this one, has its client's opacity worked out again.
        w->cls->background = (HBRUSH)value;
        for (auto& item : windows.items)
            if (item && item->cls == w->cls && item->client && item->control == CTL_NONE)
                clientOpacityApply(item.get(), item->client);
        break;
    case GCLP_HCURSOR:
        w->cls->cursor = (HCURSOR)value;
        break;
    case GCLP_HICON:
        w->cls->icon = (HICON)value;
        windowIconApply(w);
        break;
    case GCLP_HICONSM:
        w->cls->iconSmall = (HICON)value;
        windowIconApply(w);
        break;
    case GCL_STYLE:
        w->cls->style = (UINT)value;
        break;
    default:
        return 0;
    }
    return old;
}

DWORD GetClassLongA(HWND hwnd, int index) {
    return (DWORD)GetClassLongPtrA(hwnd, index);
}
DWORD SetClassLongA(HWND hwnd, int index, LONG value) {
    // Handles do not fit 32 bits here; icon and cursor values given as resource numbers still work.
    return (DWORD)SetClassLongPtrA(hwnd, index, (LONG_PTR)(uintptr_t)(DWORD)value);
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
    Window* w = lookup(hwnd);
    if (!w || !w->cls || !buffer || size <= 0)
        return 0;
    // snprintf cuts the name to fit and reports the uncut length, so the result is measured from
    // the buffer: "EDIT" with size 4 gives "EDI" and 3.
    snprintf(buffer, (size_t)size, "%s", w->cls->name.c_str());
    return (int)strlen(buffer);
}
