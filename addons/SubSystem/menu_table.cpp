// The base menu table: one owner-drawn entry per item of the main menu's first seven
// popups and of their sub-popups, with its text, key label, widths in the menu font
// and the toolbar picture of its command. The host record keeps its block and count.
#include <cstring>

#include "menu_entry.h"
#include "message_box.h"
#include "subsystem_internal.h"
#include "toolbars.h"

namespace subsys {
namespace {

constexpr int kPopups = 7;
// The picture size of an entry whose command has no toolbar picture.
constexpr uint8_t kDefaultPicture = 16;

int ItemsOf(HMENU popup, bool nested) {
  const int n = GetMenuItemCount(popup);
  int count = n > 0 ? n : 0;
  if (!nested) return count;
  for (int i = 0; i < n; ++i)
    if (HMENU sub = GetSubMenu(popup, i)) count += ItemsOf(sub, false);
  return count;
}

int16_t TextExtent(HDC dc, const char* text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  return static_cast<int16_t>(size.cx);
}

struct TableFill {
  HDC dc;
  MenuEntry* table;
  int32_t capacity;
  int32_t next = 0;
  int32_t popups = 0;
};

void EntryMake(TableFill& f, HMENU menu, int position);

// The owner-draw entry maker for one popup: every item, depth first.
void PopupEntriesMake(TableFill& f, HMENU popup) {
  const int n = GetMenuItemCount(popup);
  for (int i = 0; i < n && f.next < f.capacity; ++i) EntryMake(f, popup, i);
}

void EntryMake(TableFill& f, HMENU menu, int position) {
  MenuEntry entry{};
  const UINT id = GetMenuItemID(menu, position);
  HMENU sub = GetSubMenu(menu, position);
  char text[84] = {};
  GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  if (char* tab = std::strchr(text, '\t')) {
    *tab = '\0';
    const char* label = tab + 1;
    while (*label == ' ') ++label;
    std::memcpy(entry.KeyLabel, label, strnlen(label, sizeof entry.KeyLabel - 1));
    entry.LabelWidth = static_cast<int16_t>(TextExtent(f.dc, entry.KeyLabel) + 2);
  }
  std::memcpy(entry.Text, text, strnlen(text, sizeof entry.Text - 1));
  entry.TextWidth = TextExtent(f.dc, entry.Text);
  entry.Id = sub ? 0 : static_cast<int16_t>(id);
  entry.PictureWidth = entry.PictureHeight = kDefaultPicture;
  HINSTANCE pictures = nullptr;
  const int32_t bitmap = entry.Id > 0 ? IsBaseToolBarMenu(entry.Id, &pictures) : 0;
  if (bitmap > 0 && pictures) {
    entry.Picture = LoadBitmapA(pictures, MAKEINTRESOURCEA(bitmap));
    BITMAP bm{};
    if (entry.Picture && GetObjectA(entry.Picture, sizeof bm, &bm)) {
      entry.PictureWidth = static_cast<uint8_t>(bm.bmWidth);
      entry.PictureHeight = static_cast<uint8_t>(bm.bmHeight);
    }
  }
  if (sub) {
    PopupEntriesMake(f, sub);
    entry.Id = static_cast<int16_t>(-(++f.popups));
    entry.Popup = sub;
  }
  if (f.next >= f.capacity) {
    if (entry.Picture) DeleteObject(entry.Picture);
    return;
  }
  MenuEntry* slot = &f.table[f.next++];
  *slot = entry;
  const UINT_PTR item = sub ? reinterpret_cast<UINT_PTR>(sub) : id;
  ModifyMenuA(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_OWNERDRAW | (sub ? MF_POPUP : 0),
              item, reinterpret_cast<LPCSTR>(slot));
}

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
    if (HMENU popup = GetSubMenu(bar, p)) count += ItemsOf(popup, true);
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
  TableFill fill{dc, table, count};
  for (int p = 0; p < kPopups; ++p)
    if (HMENU popup = GetSubMenu(bar, p)) PopupEntriesMake(fill, popup);
  if (old) SelectObject(dc, old);
  ReleaseDC(main, dc);
  host->MenuTableBlock = block;
  host->MenuTable = table;
  host->MenuTableCount = fill.next;
}

void SubSystemMenuTableFree() {
  ApplDllVezMu* host = G().host;
  if (!host || !host->MenuTableBlock) return;
  for (int32_t i = 0; i < host->MenuTableCount; ++i)
    if (host->MenuTable[i].Picture) DeleteObject(host->MenuTable[i].Picture);
  GlobalUnlock(host->MenuTableBlock);
  GlobalFree(host->MenuTableBlock);
  host->MenuTableBlock = nullptr;
  host->MenuTable = nullptr;
  host->MenuTableCount = 0;
}

}  // namespace subsys
