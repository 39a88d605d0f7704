// The field connect cables file of a field (its layout in stores/field_connect_record.h):
// the readers of the three versions (older entries converted in memory) into the search
// list of the cable search dialog, and the writer of the newest version from the
// collected cable tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "stores/field_connect_record.h"
#include "win32.h"

namespace circuit {

#pragma pack(push, 1)

// One row of the field connect list of the search dialog: a cable (Kind 1) or the
// heading of a drawing field's group (Kind 2, only DrawingField set; Kind 0 the row that
// says the list was not loaded).
struct [[gnu::packed]] CableSearchRecord {
  uint8_t Kind;
  uint8_t CableField;            // field number - 1
  uint8_t DrawingField;          // field number - 1
  int16_t CableNumber;
  int32_t EndAPlace;             // 1-based place of the current place list, -1 not found
  int32_t EndBPlace;
  modulekit::FieldConnectCableData data;
  modulekit::CableSearchCore cores[modulekit::kFieldConnectCores];
};

#pragma pack(pop)

constexpr uint8_t kSearchRowNone = 0;
constexpr uint8_t kSearchRowCable = 1;
constexpr uint8_t kSearchRowHeading = 2;

// The field connect list while the search dialog is open, and its search field (the
// field of the field filter: 1-based, 0 none set).
struct FieldConnectCableList {
  std::vector<CableSearchRecord> rows;
  bool loaded = false;
  int searchField = 0;
};
FieldConnectCableList& FieldConnectCables();
void FieldConnectCablesFree();

// The path of the current field's file.
std::string FieldConnectCablesPath();

// Reads the current field's file into the list. 0 the list (possibly empty) is settled,
// 1 memory for it was lacking. A missing file asks (22526) whether the cable lists module
// should make it.
int ReadFieldConnectCables(HWND window);
// The entry readers of the older layouts: the entry's V10.0 form.
void ReadFieldConnectCablesV840(const uint8_t* entry, modulekit::FieldConnectCableEntry& out);
void ReadFieldConnectCablesV900(const uint8_t* entry, modulekit::FieldConnectCableEntry& out);
// Writes the collected cable tree to the current field's file in the V10.0 layout.
void WriteFieldConnectCables(HWND window);

// The 1-based positions of the cable ends' places in the current place list (-1 none);
// false when Escape stopped it.
bool CablePlaceMatch(HWND window, std::vector<CableSearchRecord>& rows);
// The search field after a list was built: `firstListed` the field of the first group
// (0 none), `old` true for a list of an older file or an empty one.
void FieldConnectSearchFieldSettle(FieldConnectCableList& list, int firstListed, int inForceAtFirst, bool old);
// Control 10202: the field prefix and the search field's name.
void FieldConnectSearchFieldShow(HWND window, int field);

}  // namespace circuit
