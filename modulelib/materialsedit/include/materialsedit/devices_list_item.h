// The item of every hand-made materials list (the mounting places' device and terminal
// lists, the facility's device list ".Kes" and other-material list ".Mis"): 176 bytes,
// its kind told by its kind mark.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qualified_db.h"

namespace materialsedit {

// 0 new, 1 existing, 2 used, 3 to be dismantled, 4 to be replaced.
enum ItemStatus : uint8_t { kItemNew, kItemExisting, kItemUsed, kItemDismantled, kItemReplaced };
constexpr int kItemStatusCount = 5;

#pragma pack(push, 1)
struct [[gnu::packed]] DevicesListItem {
  int16_t origin;                  // 0 by hand; 1, 2 by the automatic collection
  char kindMark[17];               // "K: %3i", ":Sorkapocs.." or "!Egyéb.."
  ManufacturerReference maker;     // the catalogue database; its last byte goes with it to the logo
  char type[37];                   // other items: the name, running on over `data1`
  char data1[21];
  char data2[21];                  // terminals: their data text; other items: the code, over `data3`
  char data3[21];
  char unit[11];
  uint8_t status;                  // ItemStatus
  double quantity;
  int16_t number1;                 // the device type, terminal type or first material number
  int16_t number2;                 // the device data record, second terminal number or material
};
#pragma pack(pop)
static_assert(sizeof(DevicesListItem) == 176);
static_assert(offsetof(DevicesListItem, kindMark) == 2);
static_assert(offsetof(DevicesListItem, maker) == 19);
static_assert(offsetof(DevicesListItem, type) == 52);
static_assert(offsetof(DevicesListItem, data1) == 89);
static_assert(offsetof(DevicesListItem, data2) == 110);
static_assert(offsetof(DevicesListItem, data3) == 131);
static_assert(offsetof(DevicesListItem, unit) == 152);
static_assert(offsetof(DevicesListItem, status) == 163);
static_assert(offsetof(DevicesListItem, quantity) == 164);
static_assert(offsetof(DevicesListItem, number1) == 172);
static_assert(offsetof(DevicesListItem, number2) == 174);

enum class ListItemKind { kDevice, kTerminal, kOther };
// By the kind mark against the loaded marks (the terminal and other-material texts).
ListItemKind ListItemKindOf(const DevicesListItem& item, const char* terminalMark, const char* otherMark);

}  // namespace materialsedit
