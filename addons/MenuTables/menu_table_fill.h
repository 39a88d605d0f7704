// Owner-draw menu tables of the sub-system libraries: one entry per menu item with its
// text, key label, widths in the menu font and the toolbar picture of its command,
// filled depth first, each item made owner-drawn with its entry. Compiled into the
// generic and the electrical sub-system library.
#pragma once

#include <cstdint>

#include "menu_entry.h"
#include "win32.h"

// The toolbar picture of a command: above 0 the bitmap id in *instance.
typedef int32_t (*MenuPictureLookup)(int32_t commandId, HINSTANCE* instance);

struct MenuTableFill {
  HDC dc;                       // with the menu font selected
  MenuEntry* table;
  int32_t capacity;
  MenuPictureLookup pictureOf;
  uint8_t defaultPicture = 16;  // the picture size of an entry without a picture
  bool ownerDraw = true;        // the items are changed to owner-drawn with their entry
  int32_t next = 0;
  int32_t popups = 0;           // pull-downs met so far: their entries get -1, -2, ...
};

// The items of a popup, with those of its pull-downs (all levels when nested).
int32_t MenuItemsCount(HMENU popup, bool nested);
// Every item of the popup, depth first, into the next free entries.
void MenuPopupEntriesMake(MenuTableFill& fill, HMENU popup);
// Points the items of the popup, in the same order, to the entries from *next on.
void MenuPopupEntriesAttach(HMENU popup, MenuEntry* table, int32_t count, int32_t* next);
// Deletes the entries' pictures, unlocks and frees the table's block and clears the three.
void MenuTableRelease(HGLOBAL& block, MenuEntry*& table, int32_t& count);
