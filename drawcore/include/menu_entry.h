// One entry of the owner-drawn menus: the base menu table that the sub-system library
// builds from the main menu (its address and count in the host record) and the
// floating menus of the base. Kept in memory only, never in a file.
#pragma once

#include <cstdint>

#include "win32.h"

#pragma pack(push, 1)
struct [[gnu::packed]] MenuEntry {
  int16_t Id;               // command id; 0 separator; -k the k-th popup met
  uint8_t PictureHeight;
  uint8_t PictureWidth;
  int16_t TextWidth;        // pixels of Text in the menu font
  int16_t LabelWidth;       // pixels of KeyLabel
  char Text[64];            // the item text before its tab
  char KeyLabel[16];        // the key label after the tab, shown right-aligned
  int32_t Reserved;
  HBITMAP Picture;
  HMENU Popup;
  uint8_t DrawFlags;        // bit 0: light-grey pixels already turned into the menu colour
};
#pragma pack(pop)
