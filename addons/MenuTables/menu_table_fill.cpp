// The filling of owner-draw menu tables shared by the sub-system libraries.
#include "menu_table_fill.h"

#include <cstring>

namespace {

// Width in the font currently selected into dc. The SIZE starts zeroed, so a failed measurement
// gives a width of 0.
int16_t TextExtent(HDC dc, const char* text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  return static_cast<int16_t>(size.cx);
}

// Makes one item's entry. A pull-down's items are entered before the pull-down itself, so a popup
// A, B (holding C and D), E fills the table as A, C, D, B, E. MenuPopupEntriesAttach relies on
// this order.
void EntryMake(MenuTableFill& f, HMENU menu, int position) {
  MenuEntry entry{};
  const UINT id = GetMenuItemID(menu, position);
  HMENU sub = GetSubMenu(menu, position);
  char text[84] = {};
  GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  // The key label stands after the tab: "Open\tCtrl+O" is cut into the text "Open" and the label
  // "Ctrl+O".
  if (char* tab = std::strchr(text, '\t')) {
    *tab = '\0';
    const char* label = tab + 1;
    while (*label == ' ') ++label;
    // The entry starts zeroed, so copying at most one byte less than the field leaves a terminated
    // string.
    std::memcpy(entry.KeyLabel, label, strnlen(label, sizeof entry.KeyLabel - 1));
    entry.LabelWidth = static_cast<int16_t>(TextExtent(f.dc, entry.KeyLabel) + 2);
  }
  std::memcpy(entry.Text, text, strnlen(text, sizeof entry.Text - 1));
  entry.TextWidth = TextExtent(f.dc, entry.Text);
  // A pull-down keeps 0 here, which makes the test below skip the picture lookup; its negative
  // number comes later.
  entry.Id = sub ? 0 : static_cast<int16_t>(id);
  entry.PictureWidth = entry.PictureHeight = f.defaultPicture;
  HINSTANCE pictures = nullptr;
  const int32_t bitmap = entry.Id > 0 && f.pictureOf ? f.pictureOf(entry.Id, &pictures) : 0;
  if (bitmap > 0 && pictures) {
    entry.Picture = LoadBitmapA(pictures, MAKEINTRESOURCEA(bitmap));
    BITMAP bm{};
    if (entry.Picture && GetObjectA(entry.Picture, sizeof bm, &bm)) {
      entry.PictureWidth = static_cast<uint8_t>(bm.bmWidth);
      entry.PictureHeight = static_cast<uint8_t>(bm.bmHeight);
    }
  }
  if (sub) {
    MenuPopupEntriesMake(f, sub);
    // Numbered after the recursion, so an inner pull-down gets its number first: the inner one -1,
    // the one holding it -2.
    entry.Id = static_cast<int16_t>(-(++f.popups));
    entry.Popup = sub;
  }
  // The recursion may have used the last free entry. No entry will then own the bitmap, so it is
  // deleted here.
  if (f.next >= f.capacity) {
    if (entry.Picture) DeleteObject(entry.Picture);
    return;
  }
  MenuEntry* slot = &f.table[f.next++];
  *slot = entry;
  if (!f.ownerDraw) return;
  // With MF_POPUP, ModifyMenuA takes the submenu's handle in place of an id. The entry's address
  // becomes the item's data, so the table must not move while the menu uses it.
  const UINT_PTR item = sub ? reinterpret_cast<UINT_PTR>(sub) : id;
  ModifyMenuA(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_OWNERDRAW | (sub ? MF_POPUP : 0), item,
              reinterpret_cast<LPCSTR>(slot));
}

}  // namespace

int32_t MenuItemsCount(HMENU popup, bool nested) {
  const int n = GetMenuItemCount(popup);
  // GetMenuItemCount gives -1 on failure, which counts as no items.
  int32_t count = n > 0 ? n : 0;
  if (!nested) return count;
  for (int i = 0; i < n; ++i)
    if (HMENU sub = GetSubMenu(popup, i)) count += MenuItemsCount(sub, false);
  return count;
}

void MenuPopupEntriesMake(MenuTableFill& f, HMENU popup) {
  const int n = GetMenuItemCount(popup);
  for (int i = 0; i < n && f.next < f.capacity; ++i) EntryMake(f, popup, i);
}

void MenuPopupEntriesAttach(HMENU popup, MenuEntry* table, int32_t count, int32_t* next) {
  const int n = GetMenuItemCount(popup);
  for (int i = 0; i < n && *next < count; ++i) {
    HMENU sub = GetSubMenu(popup, i);
    if (sub) MenuPopupEntriesAttach(sub, table, count, next);
    // The pull-down's own items may have taken the last entries.
    if (*next >= count) return;
    MenuEntry* slot = &table[(*next)++];
    const UINT_PTR item = sub ? reinterpret_cast<UINT_PTR>(sub) : GetMenuItemID(popup, i);
    ModifyMenuA(popup, static_cast<UINT>(i), MF_BYPOSITION | MF_OWNERDRAW | (sub ? MF_POPUP : 0), item,
                reinterpret_cast<LPCSTR>(slot));
  }
}

// The pictures go first because their handles stand in the block. The three variables are cleared
// at the end, so a second call does nothing.
void MenuTableRelease(HGLOBAL& block, MenuEntry*& table, int32_t& count) {
  for (int32_t i = 0; table && i < count; ++i)
    if (table[i].Picture) DeleteObject(table[i].Picture);
  if (block) {
    GlobalUnlock(block);
    GlobalFree(block);
  }
  block = nullptr;
  table = nullptr;
  count = 0;
}
