// The base menu table: one owner-drawn entry per item of the main menu's first seven
// popups and of their sub-popups, with its text, key label, widths in the menu font
// and the toolbar picture of its command. The host record keeps its block and count.
#include <cstring>

#include "menu_table_fill.h"
#include "message_box.h"
#include "subsystem_internal.h"
#include "toolbars.h"

namespace subsys {
namespace {

constexpr int kPopups = 7;

}  // namespace

void SubSystemMenuTableMake() {
  ApplDllVezMu* host = G().host;
  HWND main = G().mainWindow;
  host->MenuTableCount = 0;
  host->MenuTableBlock = nullptr;
  host->MenuTable = nullptr;
  HMENU bar = GetMenu(main);
  if (!bar) return;
  int count = 0;
  for (int p = 0; p < kPopups; ++p)
    if (HMENU popup = GetSubMenu(bar, p)) count += MenuItemsCount(popup, true);
  if (count <= 0) return;
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, sizeof(MenuEntry) * static_cast<SIZE_T>(count));
  if (!block) {
    BaseMessageBox(GetFocus(), "Menu Memory Allocation Error:1", "ERROR", 16);
    return;
  }
  auto* table = static_cast<MenuEntry*>(GlobalLock(block));
  if (!table) {
    BaseMessageBox(GetFocus(), "Menu Memory Allocation Error:2", "ERROR", 16);
    GlobalFree(block);
    return;
  }
  std::memset(table, 0, sizeof(MenuEntry) * static_cast<size_t>(count));
  HDC dc = GetDC(main);
  HGDIOBJ old = host->MenuFont ? SelectObject(dc, host->MenuFont) : nullptr;
  MenuTableFill fill{dc, table, count, IsBaseToolBarMenu};
  for (int p = 0; p < kPopups; ++p)
    if (HMENU popup = GetSubMenu(bar, p)) MenuPopupEntriesMake(fill, popup);
  if (old) SelectObject(dc, old);
  ReleaseDC(main, dc);
  host->MenuTableBlock = block;
  host->MenuTable = table;
  host->MenuTableCount = fill.next;
}

void SubSystemMenuTableFree() {
  ApplDllVezMu* host = G().host;
  if (!host || !host->MenuTableBlock) return;
  MenuTableRelease(host->MenuTableBlock, host->MenuTable, host->MenuTableCount);
}

}  // namespace subsys
