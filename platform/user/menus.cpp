// Menus: menu bars and popup menus behind handles, items by command or by position,
// their states, menus loaded from a resource library, a window's menu bar, and popup
// menus and menu commands chosen by automation, owner-drawn items measured and drawn
// by the owner window.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "automation_log.h"
#include "display.h"
#include "menus.h"
#include "resource_library.h"
#include "win32_gdi.h"
#include "window_manager.h"

namespace platform::user {
namespace {

// Menus live in one process-wide table keyed by handle, and items refer to their submenus by
// handle, so a menu tree is walked by looking up each level again. Edits and queries take the
// table lock, find an item by command or by position, and read or change it in place. Window
// messages go out with no table lock taken here, since their handlers may edit the same menus;
// what is needed is copied first or looked up again afterwards. Tracking a popup and choosing a
// bar command follow one order: announce the menu loop, let the window update its items, check the
// command again, record it, then deliver it.
struct MenuItem {
  // For an item that opens a popup this is the popup's handle cut to 32 bits when set through
  // FromFlags.
  UINT id = 0;
  UINT type = MFT_STRING;  // MFT_* (string, separator, owner-draw, breaks, radio check)
  UINT state = 0;          // MFS_* (grayed, checked, default, hilite)
  std::string text;
  // A handle, not ownership through a pointer: the menu it names can be gone from the table, so it
  // goes through Find before use.
  HMENU submenu = nullptr;
  ULONG_PTR data = 0;
  // Handles are only stored and handed back; removing an item does not delete these bitmaps.
  HBITMAP checked = nullptr, unchecked = nullptr, bitmap = nullptr;
};

// An item's position is its index in the vector, so inserting or erasing shifts the later
// positions and can invalidate any MenuItem pointer held from before.
struct Menu {
  bool popup = false;
  std::vector<MenuItem> items;
};

// The lock is recursive because exported functions call each other while holding it, as
// InsertMenuItemA does with SetMenuItemInfoA. Menus sit behind unique_ptr, so a Menu pointer stays
// good when the map rehashes.
struct MenuTable {
  std::recursive_mutex lock;
  std::unordered_map<HMENU, std::unique_ptr<Menu>> menus;
  // Handles only go up and are not reused: the first menu gets 0x20010, the second 0x20014. A
  // destroyed menu's handle therefore does not come to mean a newer menu.
  uintptr_t next = 0x20010;
};

// The table is allocated once and not freed, so menu calls made while static objects are being
// destroyed still find it.
MenuTable& Menus() {
  static MenuTable* table = new MenuTable;
  return *table;
}

// The caller holds the table lock, and the pointer is good only until that menu is destroyed. A
// miss, null included, sets the last error.
Menu* Find(HMENU menu) {
  auto& t = Menus();
  auto it = t.menus.find(menu);
  if (it == t.menus.end()) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return nullptr;
  }
  return it->second.get();
}

// Takes the lock itself because CreateMenu, CreatePopupMenu and Build call it without holding it.
HMENU Make(bool popup) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  HMENU handle = reinterpret_cast<HMENU>(t.next);
  t.next += 4;
  auto m = std::make_unique<Menu>();
  m->popup = popup;
  t.menus.emplace(handle, std::move(m));
  return handle;
}

// The item named by command (searching submenus, as Windows does) or by position;
// `owner` receives the menu that holds it.
MenuItem* Locate(HMENU menu, UINT item, bool byPosition, HMENU* owner = nullptr, size_t* index = nullptr) {
  Menu* m = Find(menu);
  if (!m) return nullptr;
  // A position counts within this menu only and does not reach into submenus. One past the end,
  // such as 3 in a menu of three items, finds nothing.
  if (byPosition) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = menu;
    if (index) *index = item;
    return &m->items[item];
  }
  // The search is depth first in item order, so with duplicate commands the first one met wins,
  // even if it lies inside an earlier submenu.
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    // Items that open a submenu are passed over, since their id may be a cut-down handle that
    // could equal a real command. Separators are passed over too.
    if (!it.submenu && !(it.type & MFT_SEPARATOR) && it.id == item) {
      if (owner) *owner = menu;
      if (index) *index = i;
      return &it;
    }
    // A submenu handle no longer in the table is skipped and the search goes on with the next
    // item.
    if (it.submenu && Find(it.submenu))
      if (MenuItem* found = Locate(it.submenu, item, false, owner, index)) return found;
  }
  return nullptr;
}

// An item described by the MF_* flags of AppendMenu/InsertMenu/ModifyMenu.
bool FromFlags(MenuItem& item, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  // One MF_* word is split into type and state. MF_POPUP and MF_BYPOSITION are dropped: the first
  // lives on as the submenu handle, the second only says how to find the item. MF_POPUP |
  // MF_GRAYED gives type 0 and state MF_GRAYED.
  item.type = flags & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK |
                       MF_RIGHTJUSTIFY);
  item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT | MF_HILITE);
  // The check mark bitmaps are not reset here, so an item being modified keeps them.
  item.text.clear();
  item.data = 0;
  item.bitmap = nullptr;
  if (flags & MF_POPUP) {
    // By this point the item is already partly overwritten, so callers pass a new item or a copy
    // and drop it on failure.
    if (!Find(reinterpret_cast<HMENU>(idOrPopup))) return false;
    item.submenu = reinterpret_cast<HMENU>(idOrPopup);
    item.id = static_cast<UINT>(idOrPopup);
  } else {
    item.submenu = nullptr;
    item.id = static_cast<UINT>(idOrPopup);
  }
  // The text argument is a string only for plain items. For owner-drawn ones it is the
  // application's own value and for bitmap ones a handle, so it must not be read as characters.
  // Owner-draw is tested first and wins if both flags are set.
  if (item.type & MF_OWNERDRAW) {
    item.data = reinterpret_cast<ULONG_PTR>(text);
  } else if (item.type & MF_BITMAP) {
    item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(text));
  } else if (!(item.type & MF_SEPARATOR) && text) {
    item.text = text;
  }
  return true;
}

// Called with the table lock held. The entry leaves the table before its submenus are visited, so
// a menu reached a second time, through a repeated or circular reference, is simply not found and
// the recursion ends.
void DestroyTree(HMENU menu) {
  auto& t = Menus();
  auto it = t.menus.find(menu);
  if (it == t.menus.end()) return;
  std::unique_ptr<Menu> doomed = std::move(it->second);
  t.menus.erase(it);
  for (const MenuItem& item : doomed->items)
    if (item.submenu) DestroyTree(item.submenu);
}

// A submenu is built in full before its parent's item is added, because FromFlags refuses a popup
// handle that is not in the table yet.
HMENU Build(const std::vector<rc::MenuItem>& items, bool popup) {
  HMENU menu = Make(popup);
  for (const rc::MenuItem& item : items) {
    if (item.flags & MF_POPUP) {
      HMENU sub = Build(item.items, true);
      AppendMenuA(menu, item.flags, reinterpret_cast<UINT_PTR>(sub), item.text.c_str());
    } else {
      AppendMenuA(menu, item.flags, static_cast<UINT_PTR>(item.id), item.text.c_str());
    }
  }
  return menu;
}

// MF_POPUP is not kept in the item's type, so it is derived here from the submenu handle.
UINT StateFlags(const MenuItem& item) {
  UINT flags = item.type | item.state;
  if (item.submenu) flags |= MF_POPUP;
  return flags;
}

// What a user's opening of a menu sends to its window: owner-drawn items are
// measured, then drawn into a device context of the menu's size, as Windows gives
// one for every WM_DRAWITEM.
void SendOwnerDraw(HWND owner, HMENU menu) {
  // The items are copied under the lock and the messages sent after it is released, so a handler
  // can change the menu without disturbing this loop. Such changes do not show in this round of
  // drawing.
  std::vector<MenuItem> items;
  {
    auto& t = Menus();
    std::lock_guard<std::recursive_mutex> guard(t.lock);
    if (Menu* m = Find(menu)) items = m->items;
  }
  std::vector<std::pair<MenuItem, MEASUREITEMSTRUCT>> drawn;
  int width = 1, height = 0;
  for (const MenuItem& item : items) {
    if (!(item.type & MFT_OWNERDRAW)) continue;
    // Width and height start at zero, so an owner that does not answer adds nothing to the
    // surface.
    MEASUREITEMSTRUCT mi{ODT_MENU, 0, item.id, 0, 0, item.data};
    SendMessageA(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mi));
    // The widest item sets the width and the heights add up. Items of 80x20 and 120x18 give a
    // 120x38 surface, with rectangles from y 0 to 20 and from 20 to 38, both 120 wide.
    width = std::max(width, static_cast<int>(mi.itemWidth));
    height += static_cast<int>(mi.itemHeight);
    drawn.emplace_back(item, mi);
  }
  if (drawn.empty()) return;
  HDC dc = CreateCompatibleDC(nullptr);
  // The height is at least 1, because measured items may all have height zero.
  HBITMAP surface = CreateBitmap(width, std::max(height, 1), 1, 32, nullptr);
  HGDIOBJ old = dc && surface ? SelectObject(dc, surface) : nullptr;
  int y = 0;
  for (const auto& [item, mi] : drawn) {
    // For menu items the window handle field carries the menu's handle. MFS_GRAYED covers both the
    // grayed and the disabled bit, so either one is reported as grayed.
    DRAWITEMSTRUCT di{ODT_MENU, 0, item.id, ODA_DRAWENTIRE,
                      ((item.state & MFS_GRAYED) ? static_cast<UINT>(ODS_GRAYED) : 0u) |
                          ((item.state & MFS_CHECKED) ? static_cast<UINT>(ODS_CHECKED) : 0u),
                      reinterpret_cast<HWND>(menu), dc,
                      {0, y, width, y + static_cast<LONG>(mi.itemHeight)},
                      item.data};
    y += static_cast<int>(mi.itemHeight);
    SendMessageA(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&di));
  }
  // The bitmap has to be out of the device context before it is deleted, since GDI does not delete
  // a bitmap that is still selected.
  if (old) SelectObject(dc, old);
  if (surface) DeleteObject(surface);
  if (dc) DeleteDC(dc);
}

}  // namespace
}  // namespace platform::user

using namespace platform::user;

TARVO_EXPORT HMENU CreateMenu(void) { return Make(false); }
TARVO_EXPORT HMENU CreatePopupMenu(void) { return Make(true); }

TARVO_EXPORT BOOL DestroyMenu(HMENU hMenu) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  // DestroyTree ignores unknown handles, so this check is what gives the caller FALSE and an error
  // code.
  if (!Find(hMenu)) return FALSE;
  DestroyTree(hMenu);
  return TRUE;
}

TARVO_EXPORT BOOL IsMenu(HMENU hMenu) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  // Counts the key instead of calling Find, so asking about an unknown handle leaves the last
  // error alone.
  return t.menus.count(hMenu) != 0;
}

TARVO_EXPORT HMENU LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName) {
  auto set = ModuleResources(hInstance);
  // A module without resources, a null name and a name not in the script all end in the same error
  // below.
  const rc::Menu* menu = set && lpMenuName ? set->script.FindMenu(lpMenuName) : nullptr;
  if (!menu) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return Build(menu->items, false);
}

TARVO_EXPORT BOOL InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem,
                              LPCSTR lpNewItem) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  Menu* m = Find(hMenu);
  if (!m) return FALSE;
  MenuItem item;
  // The item is prepared before a place is sought, so a bad popup handle leaves the menu
  // unchanged.
  if (!FromFlags(item, uFlags, uIDNewItem, lpNewItem)) return FALSE;
  HMENU owner = hMenu;
  size_t at = m->items.size();
  // Position -1 means the end, whatever the flags say; AppendMenuA relies on this.
  if (uPosition != static_cast<UINT>(-1)) {
    if (uFlags & MF_BYPOSITION) {
      // Positions past the end are clamped: 9 in a menu of three items inserts at 3, after the
      // last.
      at = std::min<size_t>(uPosition, m->items.size());
    } else if (!Locate(hMenu, uPosition, false, &owner, &at)) {
      at = m->items.size();  // no such command: appended, as Windows does
      owner = hMenu;
    }
  }
  // When the command was found in a submenu, owner is that submenu, so the new item goes there,
  // just before the one named.
  auto& items = Find(owner)->items;
  items.insert(items.begin() + static_cast<ptrdiff_t>(at), std::move(item));
  return TRUE;
}

TARVO_EXPORT BOOL AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  return InsertMenuA(hMenu, static_cast<UINT>(-1), uFlags | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

TARVO_EXPORT BOOL InsertMenuItemA(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOA lpmi) {
  // A structure shorter by one HBITMAP is accepted too, 72 bytes instead of 80 on 64-bit, because
  // the bitmap member at the end is not read when the item is filled in.
  if (!lpmi || lpmi->cbSize < sizeof(MENUITEMINFOA) - sizeof(HBITMAP)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  Menu* m = Find(hmenu);
  if (!m) return FALSE;
  HMENU owner = hmenu;
  size_t at = m->items.size();
  if (fByPosition) {
    at = std::min<size_t>(item, m->items.size());
  } else if (!Locate(hmenu, item, false, &owner, &at)) {
    owner = hmenu;
    at = m->items.size();
  }
  auto& items = Find(owner)->items;
  // A blank item goes in first and is then filled by position in its owner. It could not be
  // addressed by command, as its id is still 0.
  items.insert(items.begin() + static_cast<ptrdiff_t>(at), MenuItem{});
  SetMenuItemInfoA(owner, static_cast<UINT>(at), TRUE, lpmi);
  return TRUE;
}

TARVO_EXPORT BOOL ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem,
                              LPCSTR lpNewItem) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  MenuItem* item = Locate(hMnu, uPosition, (uFlags & MF_BYPOSITION) != 0);
  if (!item) return FALSE;
  HMENU oldSub = item->submenu;
  // The change is made on a copy, so a failure in FromFlags leaves the item, its text and its
  // submenu as they were.
  MenuItem changed = *item;
  if (!FromFlags(changed, uFlags, uIDNewItem, lpNewItem)) return FALSE;
  // The item's string is its own, apart from its type: made owner-drawn, it keeps it,
  // as SetMenuItemInfoA with MIIM_FTYPE does, and the menu still knows how wide it is.
  if ((changed.type & MF_OWNERDRAW) && !(changed.type & MF_SEPARATOR)) changed.text = item->text;
  // A submenu replaced by something else is destroyed, as Windows does.
  if (oldSub && oldSub != changed.submenu) DestroyTree(oldSub);
  *item = std::move(changed);
  return TRUE;
}

namespace {

// Works on the menu that really holds the item, which for a command can be a submenu of hMenu.
// With destroy unset, a detached submenu stays in the table.
BOOL Remove(HMENU hMenu, UINT uPosition, UINT uFlags, bool destroy) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  HMENU owner = nullptr;
  size_t index = 0;
  MenuItem* item = Locate(hMenu, uPosition, (uFlags & MF_BYPOSITION) != 0, &owner, &index);
  if (!item) return FALSE;
  // Read before the erase, which invalidates the item pointer.
  HMENU sub = item->submenu;
  auto& items = Find(owner)->items;
  items.erase(items.begin() + static_cast<ptrdiff_t>(index));
  if (destroy && sub) DestroyTree(sub);
  return TRUE;
}

}  // namespace

// A popup taken off this way keeps its handle, so the caller can attach it elsewhere or must
// destroy it.
TARVO_EXPORT BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
  return Remove(hMenu, uPosition, uFlags, false);
}

TARVO_EXPORT BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
  return Remove(hMenu, uPosition, uFlags, true);
}

TARVO_EXPORT BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  MenuItem* item = Locate(hMenu, uIDEnableItem, (uEnable & MF_BYPOSITION) != 0);
  // A missing item gives -1, since 0 already means that the item was enabled.
  if (!item) return -1;
  const UINT previous = item->state & (MF_GRAYED | MF_DISABLED);
  // Only the two enabling bits are replaced. A checked and grayed item (0x9) set to MF_ENABLED
  // becomes 0x8, and the call returns 1, the old grayed bit.
  item->state = (item->state & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) |
                (uEnable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(previous);
}

TARVO_EXPORT DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  MenuItem* item = Locate(hMenu, uIDCheckItem, (uCheck & MF_BYPOSITION) != 0);
  if (!item) return static_cast<DWORD>(-1);
  const DWORD previous = item->state & MF_CHECKED;
  // Other bits in uCheck are ignored, so the item's grayed or default state survives.
  item->state = (item->state & ~static_cast<UINT>(MF_CHECKED)) | (uCheck & MF_CHECKED);
  return previous;
}

TARVO_EXPORT BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  const bool byPosition = (flags & MF_BYPOSITION) != 0;
  bool found = false;
  // The second condition stops the loop when i wraps to 0 after the largest UINT. A range with
  // first above last touches nothing and returns FALSE.
  for (UINT i = first; i <= last && i >= first; ++i) {
    MenuItem* item = Locate(hmenu, i, byPosition);
    // Gaps in the command numbers are allowed. For 10 to 12 with 11 chosen, 11 is checked and 10
    // and 12, where they exist, are cleared.
    if (!item) continue;
    const bool on = i == check;
    found = found || on;
    item->state = on ? (item->state | MF_CHECKED) : (item->state & ~static_cast<UINT>(MF_CHECKED));
    // Only the chosen item gains the radio type; one cleared later keeps it.
    if (on) item->type |= MFT_RADIOCHECK;
  }
  return found;
}

TARVO_EXPORT int GetMenuItemCount(HMENU hMenu) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  Menu* m = Find(hMenu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

TARVO_EXPORT UINT GetMenuItemID(HMENU hMenu, int nPos) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  MenuItem* item = nPos < 0 ? nullptr : Locate(hMenu, static_cast<UINT>(nPos), true);
  // An item with a submenu has no command to report and answers -1, as a missing position does,
  // while a separator answers 0.
  if (!item || item->submenu) return static_cast<UINT>(-1);
  return (item->type & MFT_SEPARATOR) ? 0 : item->id;
}

TARVO_EXPORT HMENU GetSubMenu(HMENU hMenu, int nPos) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  MenuItem* item = nPos < 0 ? nullptr : Locate(hMenu, static_cast<UINT>(nPos), true);
  // Null stands both for a missing position and for an item that opens no submenu.
  return item ? item->submenu : nullptr;
}

TARVO_EXPORT int GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  MenuItem* item = Locate(hMenu, uIDItem, (flags & MF_BYPOSITION) != 0);
  if (!item) return 0;
  // Without a usable buffer the full text length is returned, terminator not counted, so a caller
  // can size one.
  if (!lpString || cchMax <= 0) return static_cast<int>(item->text.size());
  // cchMax includes the terminator: "Open" with room for 3 copies "Op" and returns 2.
  const size_t n = std::min(item->text.size(), static_cast<size_t>(cchMax - 1));
  std::memcpy(lpString, item->text.data(), n);
  lpString[n] = 0;
  return static_cast<int>(n);
}

TARVO_EXPORT UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  MenuItem* item = Locate(hMenu, uId, (uFlags & MF_BYPOSITION) != 0);
  if (!item) return static_cast<UINT>(-1);
  // A grayed popup item (0x11) whose submenu has 5 items comes out as 0x511. This happens only by
  // position, because a search by command passes over submenu items.
  UINT state = StateFlags(*item);
  // A popup's state carries its item count in the high byte.
  if (item->submenu)
    if (Menu* sub = Find(item->submenu)) state = (state & 0xFF) | (static_cast<UINT>(sub->items.size()) << 8);
  return state;
}

TARVO_EXPORT BOOL GetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOA lpmii) {
  if (!lpmii) return FALSE;
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  MenuItem* it = Locate(hmenu, item, fByPosition != FALSE);
  if (!it) return FALSE;
  // Only members named in the mask are written. MIIM_TYPE asks for type and text together,
  // MIIM_FTYPE for the type alone.
  if (lpmii->fMask & (MIIM_TYPE | MIIM_FTYPE)) lpmii->fType = it->type;
  if (lpmii->fMask & MIIM_STATE) lpmii->fState = it->state;
  if (lpmii->fMask & MIIM_ID) lpmii->wID = it->id;
  if (lpmii->fMask & MIIM_SUBMENU) lpmii->hSubMenu = it->submenu;
  if (lpmii->fMask & MIIM_CHECKMARKS) {
    lpmii->hbmpChecked = it->checked;
    lpmii->hbmpUnchecked = it->unchecked;
  }
  if (lpmii->fMask & MIIM_DATA) lpmii->dwItemData = it->data;
  if (lpmii->fMask & (MIIM_STRING | MIIM_TYPE)) {
    // cch is the buffer size on the way in and the copied length on the way out. With a null
    // buffer or a zero size it becomes the full text length instead.
    if (lpmii->dwTypeData && lpmii->cch > 0) {
      const size_t n = std::min(it->text.size(), static_cast<size_t>(lpmii->cch - 1));
      std::memcpy(lpmii->dwTypeData, it->text.data(), n);
      lpmii->dwTypeData[n] = 0;
      lpmii->cch = static_cast<UINT>(n);
    } else {
      lpmii->cch = static_cast<UINT>(it->text.size());
    }
  }
  return TRUE;
}

TARVO_EXPORT BOOL SetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFOA lpmii) {
  if (!lpmii) return FALSE;
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  MenuItem* it = Locate(hmenu, item, fByPositon != FALSE);
  if (!it) return FALSE;
  if (lpmii->fMask & (MIIM_TYPE | MIIM_FTYPE)) it->type = lpmii->fType;
  if (lpmii->fMask & MIIM_STATE) it->state = lpmii->fState;
  if (lpmii->fMask & MIIM_ID) it->id = lpmii->wID;
  if (lpmii->fMask & MIIM_SUBMENU) {
    if (lpmii->hSubMenu && !Find(lpmii->hSubMenu)) return FALSE;
    // The previous submenu is only detached here, unlike in ModifyMenuA, which destroys the one it
    // replaces.
    it->submenu = lpmii->hSubMenu;
  }
  if (lpmii->fMask & MIIM_CHECKMARKS) {
    it->checked = lpmii->hbmpChecked;
    it->unchecked = lpmii->hbmpUnchecked;
  }
  if (lpmii->fMask & MIIM_DATA) it->data = lpmii->dwItemData;
  // With MIIM_TYPE the data pointer is a string only for plain text items; for the other types it
  // may hold a handle or an application value, and copying it as text would read arbitrary memory.
  // MIIM_STRING states outright that it is a string.
  const bool textType = (lpmii->fMask & MIIM_TYPE) && !(lpmii->fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW));
  if (((lpmii->fMask & MIIM_STRING) || textType) && lpmii->dwTypeData) it->text = lpmii->dwTypeData;
  return TRUE;
}

TARVO_EXPORT BOOL SetMenu(HWND hWnd, HMENU hMenu) {
  auto w = RequireWindow(hWnd);
  if (!w) return FALSE;
  // A null menu is accepted and takes the bar off the window.
  if (hMenu && !IsMenu(hMenu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  {
    // The lock covers just the style check and the store, and is released before SetWindowPos
    // sends its messages.
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    if (w->style & WS_CHILD) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    // The menu that was set before is not destroyed and remains the caller's to reuse or destroy.
    w->menu = hMenu;
  }
  // The menu bar takes its row off the client area.
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

TARVO_EXPORT HMENU GetMenu(HWND hWnd) {
  auto w = RequireWindow(hWnd);
  if (!w) return nullptr;
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  return (w->style & WS_CHILD) ? nullptr : w->menu;
}

TARVO_EXPORT BOOL DrawMenuBar(HWND hWnd) {
  if (!RequireWindow(hWnd)) return FALSE;
  // A display shows the bar's items as they are now.
  DisplayWindowPainted(hWnd);
  return TRUE;
}

TARVO_EXPORT BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS) {
  if (!IsMenu(hMenu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (!RequireWindow(hwnd)) return FALSE;
  const bool notify = !(uFlags & TPM_NONOTIFY);
  if (notify) {
    SendMessageA(hwnd, WM_ENTERMENULOOP, TRUE, 0);
  }
  // On a display the user answers unless a script has the answer ready; the menu loop
  // has sent WM_INITMENUPOPUP itself then.
  const bool user = DisplayTakesInput() && !AutomationPopupAnswerQueued();
  // Sent before the owner-draw messages, so items the handler adds or changes are the ones
  // measured and drawn.
  if (notify && !user) SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
  SendOwnerDraw(hwnd, hMenu);
  UINT chosen = user ? MenuPopupTrack(hwnd, hMenu, uFlags, POINT{x, y}) : AutomationNextPopupAnswer();
  std::string text;
  {
    auto& t = Menus();
    std::lock_guard<std::recursive_mutex> guard(t.lock);
    // The handlers may have changed the menu by now, so the answer is looked up afresh. Zero means
    // nothing was chosen and is not searched for.
    MenuItem* item = chosen ? Locate(hMenu, chosen, false) : nullptr;
    // Only an enabled command of this menu can be chosen.
    if (!item || item->submenu || (item->state & MFS_GRAYED)) {
      chosen = 0;
    } else {
      text = item->text;
    }
  }
  // A menu closed without a valid choice is recorded too, with empty text and command 0.
  AutomationRecord(AUTOMATION_MENU, "", "", text, uFlags, static_cast<INT_PTR>(chosen));
  if (notify) SendMessageA(hwnd, WM_EXITMENULOOP, TRUE, 0);
  // The caller gets the command as the result here and no WM_COMMAND follows.
  if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // Posted, not sent, so the owner handles the command only after this call has returned to it.
  if (chosen && notify) PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}

TARVO_EXPORT BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
  return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

namespace platform::user {

MenuBarPath MenuBarPathTo(HWND window, UINT commandId) {
  MenuBarPath path;
  // Fetched before the table lock is taken, so this function does not hold the window manager's
  // lock and the table's together.
  HMENU bar = GetMenu(window);
  if (!bar) return path;
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  HMENU owner = nullptr;
  MenuItem* item = Locate(bar, commandId, false, &owner);
  if (!item || item->submenu) return path;
  path.text = item->text;
  path.grayed = (item->state & MFS_GRAYED) != 0;
  // Items do not know their parents, so the path is built from the bottom up, scanning the table
  // for the item that opens each menu. For an item in Recent under File, the list grows from
  // Recent to File, Recent, and the bar goes in front last. An item directly on the bar skips the
  // loop.
  for (HMENU m = owner; m && m != bar;) {
    path.menus.insert(path.menus.begin(), m);
    HMENU parent = nullptr;
    for (auto& [handle, menu] : t.menus)
      for (const MenuItem& it : menu->items)
        if (it.submenu == m) parent = handle;
    m = parent;
  }
  path.menus.insert(path.menus.begin(), bar);
  return path;
}

void MenuBarPathOpen(HWND window, const MenuBarPath& path) {
  if (path.menus.empty()) return;
  SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(path.menus[0]), 0);
  // Outer popups come first, as when a user opens them. If a handler destroys a later one,
  // SendOwnerDraw finds no items for it and sends nothing.
  for (size_t i = 1; i < path.menus.size(); ++i) {
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(path.menus[i]), 0);
    SendOwnerDraw(window, path.menus[i]);
  }
}

bool MenuBarCommandEnabled(HWND window, UINT commandId) {
  // A window without a menu gives a null handle, which is not in the table, so the state is -1 and
  // the answer is false.
  const UINT state = GetMenuState(GetMenu(window), commandId, MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && !(state & MFS_GRAYED);
}

}  // namespace platform::user

TARVO_EXPORT BOOL AutomationChooseMenuCommand(HWND window, UINT commandId) {
  const MenuBarPath path = MenuBarPathTo(window, commandId);
  // A command that is absent or already grayed is refused before the window gets any message.
  if (path.menus.empty() || path.grayed) return FALSE;
  // FALSE marks a loop on the menu bar, where TrackPopupMenuEx passes TRUE for a popup.
  SendMessageA(window, WM_ENTERMENULOOP, FALSE, 0);
  MenuBarPathOpen(window, path);
  SendMessageA(window, WM_EXITMENULOOP, FALSE, 0);
  // The handlers of WM_INITMENU* may have grayed the item since.
  const bool enabled = MenuBarCommandEnabled(window, commandId);
  // Recorded before WM_COMMAND, so the entry precedes whatever the handler records. If the item
  // was disabled meanwhile, the entry has command 0 and the text read at the start.
  AutomationRecord(AUTOMATION_MENU, "", "", path.text, 0, enabled ? static_cast<INT_PTR>(commandId) : 0);
  if (!enabled) return FALSE;
  // Sent, not posted, so the window has handled the command by the time TRUE is returned.
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
  return TRUE;
}
