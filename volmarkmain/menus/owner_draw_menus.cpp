// Owner-draw menu tables of the electrical shell: the 24 tables of the modules' menus
// kept in `Ell`, the host's table of the shell's menu bars, and the insertion of table
// entries into other menus. Items are made owner-drawn only while the host's second
// option word asks for owner-drawn menus (bit 0x4); the tables are built either way.
#include <cstring>

#include "cp1250.h"
#include "menu_table_fill.h"
#include "message_box.h"
#include "volmarkmain_menus_internal.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "volmark_toolbars.h"
#include "volmarkmain.h"
#include "volmarkmain_command_ids.h"

using namespace modulekit;

namespace volmark {

ShellMenuBars& MenuBars() {
  static ShellMenuBars bars;
  return bars;
}
namespace {

int32_t g_CurrentTable = -1;

int32_t ItemsAllLevels(HMENU menu) {
  const int n = GetMenuItemCount(menu);
  int32_t count = n > 0 ? n : 0;
  for (int i = 0; i < n; ++i)
    if (HMENU sub = GetSubMenu(menu, i)) count += ItemsAllLevels(sub);
  return count;
}

bool OwnerDrawOn() { return ShellHost() && (ShellHost()->MouseModeBits & 0x4) != 0; }

MenuEntry* TableOf(int32_t number) { return static_cast<MenuEntry*>(EllRecord().MenuTables[number]); }

// A table of count entries filled from the popups: block and entries, or false after the box.
bool TableAllocate(int32_t count, const char* errorAlloc, const char* errorLock, HGLOBAL* block,
                   MenuEntry** table) {
  *block = GlobalAlloc(GMEM_MOVEABLE, sizeof(MenuEntry) * static_cast<SIZE_T>(count));
  if (!*block) {
    BaseMessageBox(GetFocus(), errorAlloc, "ERROR", 16);
    return false;
  }
  *table = static_cast<MenuEntry*>(GlobalLock(*block));
  if (!*table) {
    BaseMessageBox(GetFocus(), errorLock, "ERROR", 16);
    GlobalFree(*block);
    *block = nullptr;
    return false;
  }
  std::memset(*table, 0, sizeof(MenuEntry) * static_cast<size_t>(count));
  return true;
}

MenuTableFill FillFor(HDC dc, MenuEntry* table, int32_t count) {
  MenuTableFill fill{dc, table, count, IsBaseToolBarMenu};
  fill.ownerDraw = OwnerDrawOn();
  return fill;
}

template <class F>
void WithMenuFont(F f) {
  HDC dc = GetDC(ShellMainWindow());
  HGDIOBJ old = ShellHost()->MenuFont ? SelectObject(dc, ShellHost()->MenuFont) : nullptr;
  f(dc);
  if (old) SelectObject(dc, old);
  ReleaseDC(ShellMainWindow(), dc);
}

const MenuEntry* CurrentEntry(int32_t id) {
  if (g_CurrentTable < 0) return nullptr;
  const MenuEntry* table = TableOf(g_CurrentTable);
  const int32_t count = EllRecord().MenuTableCounts[g_CurrentTable];
  for (int32_t i = 0; table && i < count; ++i)
    if (table[i].Id == id) return &table[i];
  return nullptr;
}

int32_t EntryInsert(HMENU menu, const MenuEntry* entry, int32_t id, int32_t enabled) {
  if (!menu || !entry) return 0;
  const UINT state = enabled ? MF_ENABLED : MF_GRAYED;
  if (OwnerDrawOn())
    AppendMenuA(menu, MF_OWNERDRAW | state, static_cast<UINT_PTR>(id), reinterpret_cast<LPCSTR>(entry));
  else
    AppendMenuA(menu, MF_STRING | state, static_cast<UINT_PTR>(id), entry->Text);
  return 1;
}

}  // namespace

int32_t CurrentMenuTable() { return g_CurrentTable; }
const MenuEntry* CurrentMenuEntry(int32_t id) { return CurrentEntry(id); }
bool OwnerDrawMenusOn() { return OwnerDrawOn(); }

namespace {

void HostTableAttach(HMENU menu, int* popups) {
  const ApplDllVezMu* host = ShellHost();
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    HMENU sub = GetSubMenu(menu, i);
    if (sub) {
      HostTableAttach(sub, popups);
      const int16_t id = static_cast<int16_t>(-(++*popups));
      for (int32_t k = 0; k < host->MenuTableCount; ++k) {
        if (host->MenuTable[k].Id != id) continue;
        ModifyMenuA(menu, static_cast<UINT>(i), MF_BYPOSITION | MF_OWNERDRAW | MF_POPUP,
                    reinterpret_cast<UINT_PTR>(host->MenuTable[k].Popup),
                    reinterpret_cast<LPCSTR>(&host->MenuTable[k]));
        break;
      }
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);
    for (int32_t k = 0; k < host->MenuTableCount; ++k) {
      if (host->MenuTable[k].Id <= 0 || static_cast<UINT>(host->MenuTable[k].Id) != id) continue;
      const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      ModifyMenuA(menu, static_cast<UINT>(i), MF_BYPOSITION | MF_OWNERDRAW, id,
                  reinterpret_cast<LPCSTR>(&host->MenuTable[k]));
      if (state & (MF_GRAYED | MF_DISABLED)) EnableMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | MF_GRAYED);
      break;
    }
  }
}

}  // namespace

void HostMenuTableBuild(HMENU bar) {
  ApplDllVezMu* host = ShellHost();
  HostMenuTableFree();
  const int popups = bar ? GetMenuItemCount(bar) : 0;
  int32_t count = 0;
  for (int p = 1; p <= popups - 3; ++p)
    if (HMENU popup = GetSubMenu(bar, p)) count += MenuItemsCount(popup, true);
  if (count <= 0) return;
  HGLOBAL block = nullptr;
  MenuEntry* table = nullptr;
  if (!TableAllocate(count, "Menu Memory Allocation Error:1", "Menu Memory Allocation Error:2", &block, &table))
    return;
  int32_t filled = 0;
  WithMenuFont([&](HDC dc) {
    MenuTableFill fill = FillFor(dc, table, count);
    for (int p = 1; p <= popups - 3; ++p)
      if (HMENU popup = GetSubMenu(bar, p)) MenuPopupEntriesMake(fill, popup);
    filled = fill.next;
  });
  host->MenuTableBlock = block;
  host->MenuTable = table;
  host->MenuTableCount = filled;
}

void HostMenuTableFree() {
  ApplDllVezMu* host = ShellHost();
  if (!host || !host->MenuTableBlock) return;
  MenuTableRelease(host->MenuTableBlock, host->MenuTable, host->MenuTableCount);
}

void OwnerDrawMenusBuild() {
  if (MenuBars().volmark) {
    DeleteMenu(MenuBars().volmark, IDM_VOLMARK_PAGE_TOOL, MF_BYCOMMAND);
    HostMenuTableBuild(MenuBars().volmark);
  }
  if (!OwnerDrawOn()) return;
  for (HMENU bar : {MenuBars().root, MenuBars().sec, MenuBars().minSec})
    if (bar) MadeSecondOwnerDrawMenu(bar);
}

void OwnerDrawMenusFree() {
  CloseVOLMARKOwnerDrawMenu();
  HostMenuTableFree();
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT void MadeVOLMARKOwnerDrawMenu(HMENU menu, int32_t number) {
  if (number < 0 || number >= ELL_MENU_TABLES) {
    BaseMessageBox(GetFocus(), "System Menü error! (Menü ID NUMBER WRONG)"_cp.c_str(), "TarvoCAD VOLMARK V10.0 system ERROR:",
                   16);
    return;
  }
  if (!menu || !ShellHost()) return;
  g_CurrentTable = number;
  Ell& ell = EllRecord();
  if (ell.MenuTableCounts[number] > 0) {
    if (!OwnerDrawOn()) return;
    int32_t next = 0;
    MenuPopupEntriesAttach(menu, TableOf(number), ell.MenuTableCounts[number], &next);
    return;
  }
  const int32_t count = ItemsAllLevels(menu);
  HGLOBAL block = nullptr;
  MenuEntry* table = nullptr;
  if (!TableAllocate(count, "Menu Memory Allocation Error:3", "Menu Memory Allocation Error:4", &block, &table))
    return;
  int32_t filled = 0;
  WithMenuFont([&](HDC dc) {
    MenuTableFill fill = FillFor(dc, table, count);
    MenuPopupEntriesMake(fill, menu);
    filled = fill.next;
  });
  ell.MenuTables[number] = table;
  ell.MenuTableMemory[number] = block;
  ell.MenuTableCounts[number] = filled;
}

TARVO_EXPORT void CloseVOLMARKOwnerDrawMenu(void) {
  Ell& ell = EllRecord();
  for (int32_t i = 0; i < ELL_MENU_TABLES; ++i) {
    if (!ell.MenuTableMemory[i]) continue;
    MenuEntry* table = TableOf(i);
    // The record is packed: its slots go through copies.
    HGLOBAL block = ell.MenuTableMemory[i];
    int32_t count = ell.MenuTableCounts[i];
    MenuTableRelease(block, table, count);
    ell.MenuTableMemory[i] = block;
    ell.MenuTableCounts[i] = count;
    ell.MenuTables[i] = nullptr;
  }
  g_CurrentTable = -1;
}

TARVO_EXPORT int32_t AddVOLMARKMenu(HMENU menu, int32_t id, int32_t enabled) {
  return EntryInsert(menu, CurrentEntry(id), id, enabled);
}

TARVO_EXPORT int32_t AddVOLMARKMenuChanged(HMENU menu, int32_t id, int32_t newId, int32_t enabled) {
  return EntryInsert(menu, CurrentEntry(id), newId, enabled);
}

TARVO_EXPORT int32_t GetVOLMARKMenuItembyId(int32_t id, MenuEntry* out) {
  const MenuEntry* entry = CurrentEntry(id);
  if (!entry || !out) return 0;
  *out = *entry;
  return 1;
}

TARVO_EXPORT int32_t MadeSecondOwnerDrawMenu(HMENU bar) {
  if (!bar || !ShellHost() || !ShellHost()->MenuTable) return 0;
  int popups = 0;
  const int n = GetMenuItemCount(bar);
  for (int p = 0; p < n - 1; ++p)
    if (HMENU popup = GetSubMenu(bar, p)) HostTableAttach(popup, &popups);
  return 1;
}
