// The device data sheet (device stamp): the table of the current mounting place's
// devices with their plan marks, types, nominal data, names and statuses, its look, the
// measuring and drawing of the table and its division onto several pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grafik_record.h"
#include "tables/placed_tables.h"
#include "win32.h"

#pragma pack(push, 1)
// One device of the sheet, as a placed sheet keeps it in "ApparatStampData".
struct [[gnu::packed]] DeviceStampEntry {
  char planMark[17];
  char typeText[37];
  char nominal[63];  // up to three values separated by tabs
  char name[31];
  char characteristic[3][21];
  int32_t status;  // 0 new, 1 existing, 2 used, 3 to be removed, 4 to be replaced
};
static_assert(sizeof(DeviceStampEntry) == 215);
static_assert(offsetof(DeviceStampEntry, name) == 117);
static_assert(offsetof(DeviceStampEntry, status) == 211);

struct [[gnu::packed]] DeviceStampListHeader {
  int32_t count;
  char title[36];
};
static_assert(sizeof(DeviceStampListHeader) == 40);

struct [[gnu::packed]] DeviceStampSettings {
  LineAttrib frame;
  LineAttrib inner;
  TextAttrib header;
  TextAttrib rows;
  double headHeight;
  double rowHeight;
  int32_t autoColumns;
  int32_t columnCount;
  int32_t autoWidths;
  double planMarkWidth;
  double typeWidth;
  double nominalWidth;
  int32_t nameShown;
  double nameWidth;
  int32_t statusShown;
  double statusWidth;
  int32_t reserved204[2];
  int32_t divided;
  uint8_t reserved216[16];
  int32_t ownSettings;
  int32_t characteristicNames;
};
static_assert(sizeof(DeviceStampSettings) == 240);
static_assert(offsetof(DeviceStampSettings, headHeight) == 128);
static_assert(offsetof(DeviceStampSettings, autoColumns) == 144);
static_assert(offsetof(DeviceStampSettings, planMarkWidth) == 156);
static_assert(offsetof(DeviceStampSettings, nameShown) == 180);
static_assert(offsetof(DeviceStampSettings, statusShown) == 192);
static_assert(offsetof(DeviceStampSettings, divided) == 212);
static_assert(offsetof(DeviceStampSettings, ownSettings) == 232);
static_assert(offsetof(DeviceStampSettings, characteristicNames) == 236);

#pragma pack(pop)

constexpr int32_t kDeviceStampGraphicType = 700010;
constexpr char kDeviceStampName[] = "ApparatStamp";
constexpr char kDeviceStampSettingsBlock[] = "ApparatStampAtribb";
constexpr char kDeviceStampPartBlock[] = "ApparatStampPart";
constexpr char kDeviceStampDataBlock[] = "ApparatStampData";

struct DeviceStampList {
  DeviceStampListHeader header{};
  std::vector<DeviceStampEntry> entries;
};

// A part of a divided sheet: where it lies (page 0: not placed) and how it stands
// (0 not placed, 1 placed and up to date, 2 placed but different).
struct DeviceSheetPart {
  int32_t page = 0, state = 0, first = 0, last = 0;
  double height = 0;
};

struct DeviceSheetState {
  DeviceStampList list;
  DeviceStampSettings current{};
  // Usable height on the first page, added height on the following ones, usable width
  // (mm), set when the command starts.
  double firstHeight = 242, nextHeight = 24, widthMost = 410;
  std::vector<DeviceSheetPart> parts;
  int32_t selectedPart = 0;
  std::vector<PlacedTable> placed;
  bool sheetsExist = false;
  // The range and height of the last build, for the rubber band's rebuild.
  int32_t builtFirst = 0, builtLast = -1;
  double builtHeight = 0, builtScale = 0;
};
DeviceSheetState& DeviceSheet();

// The look a sheet has when nothing else is known.
DeviceStampSettings DeviceStampDefaults();
// The caption of a status (0..4), "???" for any other value.
std::string DeviceStatusCaption(int32_t status);
// The place's devices of both placed-apparatus tables (the table buffer is reused, the
// module's own kept aside meanwhile): false, with the memory message shown and nothing
// read, when there is no room to keep it.
bool DeviceStampListBuild();
// The table of entries first..last built for a usable height (mm): its height in mm, or,
// with `draw`, the table written into the work drawing and 0.
double BuildDeviceDataSheet(int32_t first, int32_t last, double height, int32_t draw);
// The list divided by page height into parts, each part given the page and state of the
// placed sheet of its number; the part combo box (12006) of `dialog` filled.
void DeviceSheetPartsSplit(HWND dialog);
// The selected part (or the whole list) built for the preview and the go-to-page button.
void DeviceSheetPreviewBuild(HWND dialog);
// The list, the parts and the placed sheets forgotten.
void DeviceSheetRelease();
