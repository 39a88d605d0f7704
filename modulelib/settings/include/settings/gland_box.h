// The cable gland selection box "SetTomszelenceModBox" (from the plan analysis box): the
// required IP rating of the automatic gland choice with its two comparison switches,
// and optionally a fixed catalogue material picked with the catalogue selection
// library. The keys of section "PlaceCables": the IP rating in the user's file, the
// selection in the user's file and, overriding it, in the project's "UserSettings.ini".
#pragma once

#include <cstdint>

#include "qualified_db.h"
#include "win32.h"

namespace settings {

struct GlandSelection {
  int32_t ipMatch;
  int32_t dataBaseSet;                  // "Select.DataBaseSet": use a catalogue material
  ManufacturerReference manufacturer;   // "Select.DataName", "Select.Version"
  int32_t groupId;                      // 1-64
  int32_t subGroupId;                   // 1-2048: the material number
  int32_t materialId;                   // 1-8192
  int32_t groupSet;
  int32_t subGroupSet;
  char groupName[41];
  char subGroupName[41];
  int32_t projectDataSet;
  int32_t ipCompare;
  int32_t ipComparePlus;
  int16_t further1;
  uint8_t further2;
};

struct GlandSettings {
  bool loaded = false;
  GlandSelection defaults{};
  GlandSelection current{};
  GlandSelection stored{};
  bool ipRead = false;
  int32_t ip = 0;          // packed IEC 60529 rating: byte 0 "Ip.Solid", byte 1 "Ip.Liquid"
  int32_t ipStored = 0;
};
GlandSettings& Gland();

void GlandSelectRecordInit(GlandSelection& record);
// The selection keys of the current settings file into the current record.
void PlaceCablesSelectRead();
// Those that differ from the stored record (every one while writing is forced).
void PlaceCablesSelectWrite();
void PlaceCablesSelectSaveForced();
void PlaceCablesIpRead();
void PlaceCablesIpWrite();

// Picks a catalogue material into the record: 0 when one was stored or the library
// could not be loaded, else non-zero. With `check` a material of another property kind
// than the glands' is refused with a question that offers another pick.
// What a pick gives of the material itself: its properties (segment 4 of its element,
// the kind at 6), its name and its material number.
struct GlandMaterialPicked {
  uint8_t properties[270];
  char name[41];
  char number[16];
};
int GlandMaterialPick(HWND owner, GlandSelection& record, int check, GlandMaterialPicked* picked = nullptr);

// The IP rating and the selection, once: the user's file, then the project's
// "UserSettings.ini" over it.
void GlandSettingsLoad();
// The selection keys that changed into the project's "UserSettings.ini".
void GlandSettingsProjectWrite();

// 1 on OK, with the IP rating in the user's file and the selection in the project's.
INT_PTR TomszelenceModBoxOpen(HWND owner);
INT_PTR CALLBACK SetTomszelenceModDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
