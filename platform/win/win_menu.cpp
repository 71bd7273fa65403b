// Menus (shown as a QMenuBar in their top-level window) and accelerator tables.
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "platform/win/win_internal.h"

#include <cstring>

namespace {

struct MenuItem {
    UINT id = 0;
    UINT flags = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP
    std::string text;
    // Set only when flags has MF_POPUP; id stays 0 then. It is a handle, so a destroyed popup is
    // noticed at lookup.
    HMENU popup = nullptr;
};

struct Menu {
    bool bar = false;
    std::vector<MenuItem> items;
};

struct AccelTable {
    std::vector<ACCEL> entries;
};

HandleTable<Menu> menus(KIND_MENU);
HandleTable<AccelTable> accels(KIND_ACCEL);
// At most one entry per window. Several windows may share one menu, and a null menu means the
// window has no bar.
std::vector<std::pair<HWND, HMENU>> attached; // window -> its menu bar

// The state flags an item stores. makeItem drops other bits, such as MF_BYPOSITION, that only
// steer a call.
const UINT stateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;

// Finds an item by command (searching popups too) or by position; returns its menu and index.
bool findItem(HMENU menu, UINT item, UINT flags, Menu** owner, size_t* index, int depth = 0) {
    Menu* m = menus.get(menu);
    // The depth limit ends the recursion if a menu holds itself through its popups. The outputs
    // are written only on success, so callers must not read them after false.
    if (!m || depth > 16)
        return false;
    // A position counts within this menu alone, separators included; popups are not searched.
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size())
            return false;
        *owner = m;
        *index = item;
        return true;
    }
    // This level is searched in full before any popup, so with duplicate ids the item nearest the
    // root wins. Popup items and separators never match by command.
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& it = m->items[i];
        if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
            *owner = m;
            *index = i;
            return true;
        }
    }
    for (size_t i = 0; i < m->items.size(); ++i)
        if (m->items[i].flags & MF_POPUP)
            if (findItem(m->items[i].popup, item, flags, owner, index, depth + 1))
                return true;
    return false;
}

bool contains(HMENU root, HMENU menu, int depth = 0) {
    // Compared before the lookup, so a menu counts as holding itself and refresh also finds the
    // bars whose root is the changed menu.
    if (root == menu)
        return true;
    Menu* m = menus.get(root);
    if (!m || depth > 16)
        return false;
    for (const MenuItem& it : m->items)
        if ((it.flags & MF_POPUP) && contains(it.popup, menu, depth + 1))
            return true;
    return false;
}

// Adds the items of a menu to a QMenuBar or QMenu, calling itself for each popup. The widgets are
// a snapshot: later changes to the records show only after another rebuild.
void fill(QWidget* target, HMENU menu, HWND hwnd, int depth) {
    Menu* m = menus.get(menu);
    if (!m || depth > 16)
        return;
    for (const MenuItem& it : m->items) {
        if (it.flags & MF_SEPARATOR) {
            // On the bar itself the cast gives null and the separator is skipped.
            if (auto* qm = qobject_cast<QMenu*>(target))
                qm->addSeparator();
            continue;
        }
        QString text = QString::fromLatin1(it.text.c_str());
        bool enabled = !(it.flags & (MF_GRAYED | MF_DISABLED));
        if (it.flags & MF_POPUP) {
            auto* sub = new QMenu(text, target);
            // Filled even when the popup's handle is stale; the submenu is then just empty.
            fill(sub, it.popup, hwnd, depth + 1);
            QAction* a = sub->menuAction();
            a->setEnabled(enabled);
            target->addAction(a);
            continue;
        }
        auto* a = new QAction(text, target);
        a->setEnabled(enabled);
        if (it.flags & MF_CHECKED) {
            // Only checked items are made checkable. Qt may flip the mark on a click, but the
            // record keeps its flag until the program calls CheckMenuItem.
            a->setCheckable(true);
            a->setChecked(true);
        }
        // The handler captures the id and the window handle by value, because the item records may
        // move or vanish before the click.
        UINT id = it.id;
        QObject::connect(a, &QAction::triggered, [hwnd, id]() {
            // Menu commands arrive through the queue, after the menu has closed.
            PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        });
        target->addAction(a);
    }
}

// Brings the Qt menu bar of a window in line with its entry in attached: created on first need,
// emptied and refilled on later calls, removed when there is no live menu.
void rebuild(HWND hwnd) {
    Window* w = windowGet(hwnd);
    if (!w || !w->frame)
        return;
    HMENU menu = nullptr;
    for (auto& a : attached)
        if (a.first == hwnd)
            menu = a.second;
    if (!menus.get(menu)) {
        if (w->menuBar) {
            w->menuBar->hide();
            // Deletion waits for the event loop, as this can run while the bar is still handling
            // an event. The pointer is cleared now, so a later rebuild makes a new bar.
            w->menuBar->deleteLater();
            w->menuBar = nullptr;
        }
        layoutFrame(w);
        return;
    }
    if (!w->menuBar) {
        w->menuBar = new QMenuBar(w->frame);
        // Keeps the bar a widget inside the frame on platforms that would otherwise move it to a
        // system-wide menu bar.
        w->menuBar->setNativeMenuBar(false);
    }
    w->menuBar->clear();
    fill(w->menuBar, menu, hwnd, 0);
    w->menuBar->show();
    layoutFrame(w);
}

// Rebuilds every shown bar that holds this menu.
void refresh(HMENU menu) {
    for (auto& a : attached)
        if (contains(a.second, menu))
            rebuild(a.first);
}

HMENU newMenu(bool bar) {
    auto m = std::make_unique<Menu>();
    m->bar = bar;
    return (HMENU)menus.add(std::move(m));
}

MenuItem makeItem(UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
    MenuItem it;
    it.flags = flags & (stateBits | MF_SEPARATOR | MF_POPUP);
    // One parameter carries either a popup handle or a command id, and MF_POPUP decides which.
    if (flags & MF_POPUP)
        it.popup = (HMENU)idOrPopup;
    else
        it.id = (UINT)idOrPopup;
    // For bitmap and owner-drawn items the argument is not a string, so it must not be read as
    // one.
    if (text && !(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)))
        it.text = text;
    return it;
}

} // namespace

HMENU CreateMenu(void) {
    return newMenu(true);
}
HMENU CreatePopupMenu(void) {
    return newMenu(false);
}

BOOL DestroyMenu(HMENU menu) {
    // The menu leaves the table before its popups are destroyed, so a menu that contains itself
    // ends the recursion: the second call finds a stale handle.
    std::unique_ptr<Menu> m = menus.remove(menu);
    if (!m)
        return FALSE;
    for (MenuItem& it : m->items)
        if (it.flags & MF_POPUP)
            DestroyMenu(it.popup);
    // The entries stay with a null menu, so the next rebuild of such a window removes its bar.
    for (auto& a : attached)
        if (a.second == menu)
            a.second = nullptr;
    return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
    Menu* m = menus.get(menu);
    if (!m)
        return FALSE;
    m->items.push_back(makeItem(flags, idOrPopup, text));
    refresh(menu);
    return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
    Menu* m = menus.get(menu);
    if (!m)
        return FALSE;
    Menu* owner = m;
    size_t index = m->items.size();
    // The all-ones position means append. Otherwise the new item goes before the one found, which
    // by command may lie in a nested popup, so owner can change. If nothing is found, it is
    // appended to the given menu.
    if (position != 0xFFFFFFFFu) {
        if (!findItem(menu, position, flags & MF_BYPOSITION, &owner, &index))
            owner = m, index = m->items.size();
    }
    owner->items.insert(owner->items.begin() + (ptrdiff_t)index,
                        makeItem(flags & ~MF_BYPOSITION, idOrPopup, text));
    refresh(menu);
    return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
    Menu* owner;
    size_t index;
    if (!findItem(menu, position, flags, &owner, &index))
        return FALSE;
    // Replaces the whole item, so a check or grey mark not repeated in flags is lost.
    owner->items[index] = makeItem(flags & ~MF_BYPOSITION, idOrPopup, text);
    refresh(menu);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    Menu* owner;
    size_t index;
    if (!findItem(menu, position, flags, &owner, &index))
        return FALSE;
    // A popup on the removed item is not destroyed; its handle stays valid for the caller to reuse
    // or destroy.
    owner->items.erase(owner->items.begin() + (ptrdiff_t)index);
    refresh(menu);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    Menu* owner;
    size_t index;
    if (!findItem(menu, position, flags, &owner, &index))
        return FALSE;
    // Read before the erase, which invalidates the item. The popup and everything below it are
    // destroyed too, unlike in RemoveMenu.
    HMENU popup = (owner->items[index].flags & MF_POPUP) ? owner->items[index].popup : nullptr;
    owner->items.erase(owner->items.begin() + (ptrdiff_t)index);
    if (popup)
        DestroyMenu(popup);
    refresh(menu);
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    Menu* owner;
    size_t index;
    // flags serves twice: it selects the lookup mode here and carries the new check state below.
    // All ones reports a missing item, since 0 is a valid old state.
    if (!findItem(menu, item, flags, &owner, &index))
        return 0xFFFFFFFFu;
    MenuItem& it = owner->items[index];
    DWORD old = it.flags & MF_CHECKED;
    it.flags = (it.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    refresh(menu);
    return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    Menu* owner;
    size_t index;
    if (!findItem(menu, item, flags, &owner, &index))
        return -1;
    MenuItem& it = owner->items[index];
    BOOL old = (BOOL)(it.flags & (MF_GRAYED | MF_DISABLED));
    // Both bits are replaced together, so flags with neither of them enables the item.
    it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    refresh(menu);
    return old;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    Menu* owner;
    size_t index;
    if (!findItem(menu, item, flags, &owner, &index))
        return 0xFFFFFFFFu;
    const MenuItem& it = owner->items[index];
    UINT s = it.flags & (stateBits | MF_SEPARATOR);
    if (it.flags & MF_POPUP) {
        Menu* sub = menus.get(it.popup);
        // For a popup the item count goes above the low byte: three items add 0x300. A stale popup
        // counts as 0.
        s |= MF_POPUP | ((sub ? (UINT)sub->items.size() : 0u) << 8);
    }
    return s;
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = menus.get(menu);
    return m ? (int)m->items.size() : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    Menu* m = menus.get(menu);
    if (!m || position < 0 || (size_t)position >= m->items.size())
        return 0xFFFFFFFFu;
    const MenuItem& it = m->items[(size_t)position];
    // A popup has no command id, so it gives the same all-ones value as a bad position.
    return (it.flags & MF_POPUP) ? 0xFFFFFFFFu : it.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Menu* m = menus.get(menu);
    if (!m || position < 0 || (size_t)position >= m->items.size())
        return nullptr;
    const MenuItem& it = m->items[(size_t)position];
    return (it.flags & MF_POPUP) ? it.popup : nullptr;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
    Menu* owner;
    size_t index;
    if (!findItem(menu, item, flags, &owner, &index))
        return 0;
    const std::string& t = owner->items[index].text;
    // The copy is cut to fit and always terminated. Without a buffer the call only reports the
    // text's length.
    if (buffer && size > 0)
        snprintf(buffer, (size_t)size, "%s", t.c_str());
    return (int)t.size();
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    Window* w = windowGet(hwnd);
    // Child windows cannot have a menu bar. A null menu is accepted below and takes the bar away,
    // while a stale handle is refused.
    if (!w || (w->style & WS_CHILD))
        return FALSE;
    if (menu && !menus.get(menu))
        return FALSE;
    bool found = false;
    for (auto& a : attached)
        if (a.first == hwnd) {
            a.second = menu;
            found = true;
        }
    if (!found)
        attached.emplace_back(hwnd, menu);
    w->menu = menu;
    // Laying out the frame again can resize the client area, so the old size is kept for
    // comparison and reportGeometry runs only on a change.
    QSize before = w->client ? w->client->size() : QSize();
    rebuild(hwnd);
    // Looked up again so that a window destroyed during the rebuild is not touched.
    w = windowGet(hwnd);
    if (w && w->client && w->client->size() != before)
        reportGeometry(w, false);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    for (auto& a : attached)
        if (a.first == hwnd)
            return menus.get(a.second) ? a.second : nullptr;
    return nullptr;
}

BOOL DrawMenuBar(HWND hwnd) {
    if (!windowGet(hwnd))
        return FALSE;
    // Also picks up changes that do not refresh by themselves, such as a destroyed popup.
    rebuild(hwnd);
    return TRUE;
}

void menuAttach(HWND hwnd, HMENU menu) {
    SetMenu(hwnd, menu);
}

// Forgets which menu the window had; the menu itself is not destroyed.
void menuDetachWindow(HWND hwnd) {
    attached.erase(std::remove_if(attached.begin(), attached.end(),
                                  [hwnd](const std::pair<HWND, HMENU>& a) { return a.first == hwnd; }),
                   attached.end());
}

HMENU LoadMenuIndirectA(const MenuTemplateItem* items, int count) {
    if (!items || count <= 0)
        return nullptr;
    HMENU bar = CreateMenu();
    // Stack of open levels; MF_END closes the level its item belongs to (after a popup's own items).
    std::vector<HMENU> stack{bar};
    // Runs parallel to stack: true means the level's last item was a popup, so the level ends as
    // soon as that popup does.
    std::vector<bool> closeAfterPopup{false};
    for (int i = 0; i < count && !stack.empty(); ++i) {
        const MenuTemplateItem& t = items[i];
        HMENU current = stack.back();
        bool last = (t.flags & MF_END) != 0;
        if (t.flags & MF_POPUP) {
            HMENU sub = CreatePopupMenu();
            // MF_END is removed because the Windows headers give it the same value as MF_HILITE,
            // which makeItem would store as a state.
            AppendMenuA(current, (t.flags & ~MF_END) | MF_POPUP, (UINT_PTR)sub, t.text);
            if (last)
                closeAfterPopup.back() = true;
            stack.push_back(sub);
            closeAfterPopup.push_back(false);
            continue;
        }
        AppendMenuA(current, t.flags & ~MF_END, t.id, t.text);
        if (last) {
            // Close this level and every enclosing one whose popup item was its last.
            stack.pop_back();
            closeAfterPopup.pop_back();
            // Example: the bar's last popup has MF_END and holds Open and Exit, Exit with MF_END.
            // Exit closes the popup, then the bar's mark is true and closes the bar too. The empty
            // stack ends the loop, ignoring any further items.
            while (!stack.empty() && closeAfterPopup.back()) {
                stack.pop_back();
                closeAfterPopup.pop_back();
            }
        }
    }
    return bar;
}

struct MenuResource {
    // Only the pointer is stored, so the registered array must outlive every later load. The same
    // holds for AccelResource.
    const MenuTemplateItem* items;
    int count;
};
struct AccelResource {
    const ACCEL* entries;
    int count;
};
static ResourceTable<MenuResource> menuResources;
static ResourceTable<AccelResource> accelResources;

void resourceAddMenu(int id, const MenuTemplateItem* items, int count) {
    menuResources.put(id, {items, count});
}

void resourceAddAccelerators(int id, const ACCEL* entries, int count) {
    accelResources.put(id, {entries, count});
}

HMENU LoadMenuA(HINSTANCE, LPCSTR name) {
    // Only integer ids are supported; a string name gives null. Each successful load builds a new
    // menu that the caller owns.
    const MenuResource* r = IS_INTRESOURCE(name) ? menuResources.find((int)(uintptr_t)name) : nullptr;
    return r ? LoadMenuIndirectA(r->items, r->count) : nullptr;
}

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count) {
    if (!entries || count <= 0)
        return nullptr;
    auto t = std::make_unique<AccelTable>();
    // The entries are copied, so the caller's array may go away afterwards.
    t->entries.assign(entries, entries + count);
    return (HACCEL)accels.add(std::move(t));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    return accels.remove(table) != nullptr;
}

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
    const AccelResource* r = IS_INTRESOURCE(name) ? accelResources.find((int)(uintptr_t)name) : nullptr;
    return r ? CreateAcceleratorTableA(r->entries, r->count) : nullptr;
}

// Tries the entries in table order and acts on the first match. A nonzero result means the key was
// taken and the caller should not dispatch the message further.
int TranslateAcceleratorA(HWND hwnd, HACCEL table, MSG* msg) {
    AccelTable* t = accels.get(table);
    if (!t || !msg || !windowGet(hwnd))
        return 0;
    bool keyMsg = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool charMsg = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!keyMsg && !charMsg)
        return 0;
    Qt::KeyboardModifiers mods = messageModifiers(msg);
    bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier, alt = mods & Qt::AltModifier;
    for (const ACCEL& a : t->entries) {
        if (a.fVirt & FVIRTKEY) {
            if (!keyMsg || msg->wParam != a.key)
                continue;
            // All three modifiers must match exactly: an entry for Ctrl+S does not fire on
            // Ctrl+Shift+S.
            if (((a.fVirt & FCONTROL) != 0) != ctrl || ((a.fVirt & FSHIFT) != 0) != shift ||
                ((a.fVirt & FALT) != 0) != alt)
                continue;
        } else {
            if (!charMsg || msg->wParam != a.key)
                continue;
            // Shift and Ctrl are not compared because the character code already reflects them.
            if (((a.fVirt & FALT) != 0) != alt)
                continue;
        }
        // A greyed item of the window's menu blocks its accelerator; the key is still taken.
        Menu* owner;
        size_t index;
        HMENU bar = GetMenu(hwnd);
        // A command that is not in the menu is still sent; only a greyed or disabled item stops
        // it.
        if (bar && findItem(bar, a.cmd, MF_BYCOMMAND, &owner, &index) &&
            (owner->items[index].flags & (MF_GRAYED | MF_DISABLED)))
            return 1;
        // Sent at once, not posted as for a menu click, with 1 in the high word to mark an
        // accelerator. The return must follow directly, since the handler may destroy the table
        // being walked.
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}

// Acts like a click on the item: the same WM_COMMAND is posted, and a missing, greyed or disabled
// item is refused with false.
bool menuPick(HWND hwnd, UINT id) {
    HMENU bar = GetMenu(hwnd);
    Menu* owner;
    size_t index;
    if (!bar || !findItem(bar, id, MF_BYCOMMAND, &owner, &index))
        return false;
    if (owner->items[index].flags & (MF_GRAYED | MF_DISABLED))
        return false;
    PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return true;
}
