// The layout table of a mounting place (`PlaceAparatsTable`): its head with the cabinet's
// side views and mounting plate block, the cabinet entry and the device entries, and the
// edits the layout list window makes on it. The table is the module library's one
// buffer (`PlaceAparats`); rows of the device list are entries 2..count (row r is entry
// r + 2, index r + 1).
#pragma once

#include <cstddef>
#include <cstdint>

#include "pointfiles/point_records.h"

constexpr int kCabinetSideViews = 12;
constexpr int kFrontView = 1;          // view numbers: 1 the front view, n side view n - 1
constexpr int kLayoutDevicesMost = 2048;

#pragma pack(push, 1)
struct [[gnu::packed]] CabinetSideView {
  char name[64];
  int32_t page;         // of the placed view, 0 not placed
  double x;
  double y;
  double angle;
  uint8_t reserved92;
  uint8_t placedOption;  // the window's option 16034 when the view was placed
  uint8_t reserved94[63];
};
static_assert(sizeof(CabinetSideView) == 157);
static_assert(offsetof(CabinetSideView, page) == 64);
static_assert(offsetof(CabinetSideView, x) == 68);
static_assert(offsetof(CabinetSideView, y) == 76);
static_assert(offsetof(CabinetSideView, angle) == 84);
static_assert(offsetof(CabinetSideView, placedOption) == 93);

struct [[gnu::packed]] PlaceAparatHead {
  int16_t count;         // entries, at least 1: entry 1 is the cabinet
  char version[6];       // "V9.00"
  uint8_t sideViewCount;  // 0..12
  CabinetSideView views[kCabinetSideViews + 1];  // slot 0 reserved, slot j side view j
  uint8_t plateBlock[97];  // first byte: the view number of the plate cut-outs, 0 none
};
static_assert(sizeof(PlaceAparatHead) == 2147);
static_assert(offsetof(PlaceAparatHead, sideViewCount) == 8);
static_assert(offsetof(PlaceAparatHead, views) == 9);
static_assert(offsetof(PlaceAparatHead, plateBlock) == 2050);
static_assert(offsetof(modulelib::PlaceAparatTable, entries) == sizeof(PlaceAparatHead));
#pragma pack(pop)

// The fields of an entry beyond the library's names, by their offsets in the entry.
namespace layout_entry {
constexpr size_t kOwnCatalogue = 303, kSize1 = 304, kSize2 = 312, kRating = 320, kPlacedOption = 324;
double Size(const modulelib::PlaceAparatEntry& entry, int which);  // 1, 2 or 3 (the depth)
int32_t Rating(const modulelib::PlaceAparatEntry& entry);
}  // namespace layout_entry

PlaceAparatHead& LayoutTableHead();
modulelib::PlaceAparatEntry& CabinetEntry();
// Devices of the table (count - 1, at least 0) and the entry of a device row.
int LayoutDeviceCount();
modulelib::PlaceAparatEntry& LayoutDeviceEntry(int row);

// The number an added other device gets: the smallest from 1 upward that no device
// entry uses.
int16_t OtherDeviceNumberNext();
// The device of `row` moved behind the others and the count lowered by one; false for a
// row outside the devices.
bool DeviceEntryDrop(int row);
// The device of `from` moved to `to` (a row drag); false, with nothing moved, for a row
// outside the devices.
bool DeviceEntryMove(int from, int to);
// The cabinet entry's symbol, names, front view, sizes, rating digits, databases,
// status and option cleared, and the head from its side view count to its end.
void CabinetClear();

// Placed views: 1 the front view, 2..13 the side views.
bool CabinetViewPlaced(int view);
// The view list's buttons for a row (0 the front view, k side view k): place/modify
// (with its text), delete and the third button.
// A text of null leaves the button's caption as it is; texts are CP1250.
struct ViewButtons {
  bool place = false, remove = false, third = false;
  const char* placeText = nullptr;
  const char* removeText = nullptr;
};
ViewButtons ViewButtonsFor(int row);

// The placement texts of the removal questions: the cabinet symbol's name and each
// placed view's page and point; a piece that does not fit the rest of `size` becomes
// "...". `pageText` is the page word ("lap...").
void CabinetPlacementText(char* out, size_t size, const char* pageText);
void ViewPlacementText(int view, char* out, size_t size, const char* pageText);
// A placed device's text of the placement questions: designation, type and placement.
void DevicePlacementText(const modulelib::PlaceAparatEntry& entry, char* out, size_t size, const char* pageText);
// An entry's sizes, depth, rating and their valid flag cleared.
void EntrySizesClear(modulelib::PlaceAparatEntry& entry);
