// The legends ("stamps") of the field's bus wires (command 13610, "KorvezetekBelyegBox")
// and mounting places (13609, "SzerBelyegBox"): a framed table of names and descriptions
// in one or more columns, set in its dialog with a live preview and placed by its lower
// left corner with one point. Their settings are fields of the system state record
// ("System.Sta"), which the shell stores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grafik_record.h"
#include "win32.h"
#include "singleline/single_line_command_ids.h"

namespace singleline {

constexpr int32_t kMountingStampCommand = IDM_SINGLELINE_MOUNTING_STAMP;
constexpr int32_t kBusWireStampCommand = IDM_SINGLELINE_BUS_WIRE_STAMP;
constexpr int32_t kStampPreviewControl = 1673;
constexpr int kBusWireStampOffset = 582;
constexpr int kMountingStampOffset = 332;

#pragma pack(push, 1)
// The bus-wire stamp's fields of the system state record, from its byte 582.
struct [[gnu::packed]] BusWireStampSettings {
  int32_t dialogX, dialogY;   // relative to the drawing window
  int32_t all;                // every bus wire, or only those with a description
  int32_t autoCount;
  int16_t count;              // fixed column count 1..5
  int32_t autoWidth;
  double descriptionWidth;    // fixed, at least 5
  double nameWidth;
  LineAttrib frameLine;
  LineAttrib separatorLine;
  TextAttrib headText;
  TextAttrib nameText;
  TextAttrib descriptionText;
  double headerHeight;        // at least 1
  double rowHeight;
};
static_assert(sizeof(BusWireStampSettings) == 234);
static_assert(offsetof(BusWireStampSettings, count) == 598 - kBusWireStampOffset);
static_assert(offsetof(BusWireStampSettings, autoWidth) == 600 - kBusWireStampOffset);
static_assert(offsetof(BusWireStampSettings, nameWidth) == 612 - kBusWireStampOffset);
static_assert(offsetof(BusWireStampSettings, frameLine) == 620 - kBusWireStampOffset);
static_assert(offsetof(BusWireStampSettings, headText) == 644 - kBusWireStampOffset);
static_assert(offsetof(BusWireStampSettings, descriptionText) == 748 - kBusWireStampOffset);
static_assert(offsetof(BusWireStampSettings, headerHeight) == 800 - kBusWireStampOffset);
static_assert(offsetof(BusWireStampSettings, rowHeight) == 808 - kBusWireStampOffset);

// The mounting-place stamp's fields, from byte 332.
struct [[gnu::packed]] MountingStampSettings {
  int32_t dialogX, dialogY;
  int32_t fieldColumn;        // the field's designation in a column of its own
  int32_t all;                // every place, or only the places in use
  int32_t autoCount;
  int16_t count;
  int32_t autoWidth;
  double descriptionWidth;
  double placeWidth;
  LineAttrib frameLine;
  LineAttrib separatorLine;
  TextAttrib headText;
  TextAttrib usedText;        // places in use
  TextAttrib unusedText;      // places not in use
  double headerHeight;
  double rowHeight;
};
static_assert(sizeof(MountingStampSettings) == 238);
static_assert(offsetof(MountingStampSettings, fieldColumn) == 340 - kMountingStampOffset);
static_assert(offsetof(MountingStampSettings, count) == 352 - kMountingStampOffset);
static_assert(offsetof(MountingStampSettings, descriptionWidth) == 358 - kMountingStampOffset);
static_assert(offsetof(MountingStampSettings, placeWidth) == 366 - kMountingStampOffset);
static_assert(offsetof(MountingStampSettings, headText) == 398 - kMountingStampOffset);
static_assert(offsetof(MountingStampSettings, unusedText) == 502 - kMountingStampOffset);
static_assert(offsetof(MountingStampSettings, headerHeight) == 554 - kMountingStampOffset);
static_assert(offsetof(MountingStampSettings, rowHeight) == 562 - kMountingStampOffset);
#pragma pack(pop)

// The stamp being set: which one, the dialog's working copies, its head line.
struct LegendStampState {
  bool mounting = false;
  BusWireStampSettings busWire{};
  MountingStampSettings place{};
  std::string headLine;
  bool changed = false;
  bool previewShown = false;
  // The last stamp drawn: width and height (upwards).
  double width = 0, height = 0;
  int columns = 0, rows = 0;
};
LegendStampState& LegendStamps();

// The settings from and to the system state record (a module without one keeps its
// own copy).
void StampSettingsLoad();
void StampSettingsStore();

void BusWireStampBuild();
void MountingStampBuild();
void BusWireStampPreview(HWND dialog, int32_t control);
void MountingStampPreview(HWND dialog, int32_t control);
int32_t StampPlaceStep();
void BusWireStampCommand();
void MountingStampCommand();
INT_PTR CALLBACK StampDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace singleline
