// The device tables of a field on its device-table pages: the rows of the listed
// devices collected, ordered (field, place order, catalogue order) and joined, then
// drawn group by group: the place, the count, the type cell and the parts chart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)
struct [[gnu::packed]] DeviceTableRow {
  int16_t field;
  int16_t place;              // 1-based mounting place of the sign-number entry
  int16_t apparatus;
  int16_t typeElement;        // 0 or less: no catalogue type
  int16_t nominalElement;
  int16_t orderKey;           // -1 after collection
  char manufacturer[24];
  uint8_t variant;
  char name[17];
  int16_t itemType[48];
  int16_t itemNominal[48];
  char itemManufacturer[48][24];
  char itemGroupName[48][7];
  uint8_t itemFlag[48];
  uint8_t listByte;
};
#pragma pack(pop)
static_assert(sizeof(DeviceTableRow) == 1783);
static_assert(offsetof(DeviceTableRow, manufacturer) == 12);
static_assert(offsetof(DeviceTableRow, variant) == 36);
static_assert(offsetof(DeviceTableRow, name) == 37);
static_assert(offsetof(DeviceTableRow, itemType) == 54);
static_assert(offsetof(DeviceTableRow, itemManufacturer) == 246);
static_assert(offsetof(DeviceTableRow, itemGroupName) == 1398);
static_assert(offsetof(DeviceTableRow, listByte) == 1782);

// The project's apparatus catalogue, open as this unit while the device tables are built.
constexpr int kDeviceCatalogueUnit = 2;
constexpr int kDeviceTableRowsMaximum = 3207;
// The error-list code of a field with more listed devices than the table holds.
constexpr int kDeviceTableFullCode = 812;

// Code 810 with the manufacturer line (module string 441, " -", electrical text 1672,
// ": [", the manufacturer, "] -", the device), then module string `followId`.
void ManufacturerUnavailableReport(const std::string& manufacturer, const std::string& device, int followId);
// Code 804 for every placed symbol part and terminal placement of the current device
// that lies in another place than the row's or the device's own, or on another rail than
// the device's: the part's page and grid cell, module string 159 with both places and
// the device, and module string 451 with the row's place when that differs too.
void PartsElsewhereReport(int rowPlace);

// The progress words "Készülék..." and "Típus..." of the run, from the electrical strings.
const char* DeviceTableWord();
const char* TypeTableWord();

struct DeviceTableState {
  std::vector<DeviceTableRow> rows;   // room for 3207, taken by DeviceTableBuffersTake
  bool buffersTaken = false;
  int used = -1;                      // units taken from the top; -1 no page loaded yet
  int pending = 0;
  int bodyHeight = 250;
  int pageNumber = 0;
  int currentPlace = -1;
  bool placeListed = false;
  // Where the page's automatic title texts go on; each new page starts again at the
  // position remembered when the run's first page was loaded.
  double titleTextX = 10.0;
  double titleTextHome = 10.0;
  // The table's left edge and place text; a side title block moves both right of it.
  double left = -8;
  double placeTextX = -6.5;
  bool sideBlock = false;
  double sideBlockWidth = 0;
};
DeviceTableState& DeviceTables();

bool DeviceTableBuffersTake();
void DeviceTableBuffersFree();

void GenerateDeviceTables();
// The table's left edge, place text and body height from the host's title-block frame:
// a side title block (bit 0 of the frame's flags) stands left of the table.
void DeviceTableGeometrySet();
void CollectDeviceTableRows();
void OrderDeviceTableRows();
void JoinIdenticalDeviceRows();
void DrawDeviceTableGroups();
// 2 when it started a new page, -1 otherwise.
int EnsureTableRoom(int height, int extra);
void DrawPlaceHeader(int place, int listValue);
void DrawTableSeparator(int mode);
void DrawGroupCountAndType(int count, int manufacturerUnit);
// 1 at the first of the 48 items that differs from the group's, 0 when all agree.
int GroupItemsDiffer(const DeviceTableRow& row, const DeviceTableRow& group);
// Stable move of row `from` in front of row `to` (from > to), the rows between shifting down.
void DeviceRowMove(int from, int to);
void ShowSortProgress(const char* text1, const char* text2);

// Bit 0 of the current device's point-name mode: the charts check its point names.
constexpr uint8_t kPointNamesChecked = 1;
// The device tables' duplicate point name check: nothing unless the device's point-name
// mode has bit 0 alone; then the shared check of the device's connection names (mode 1
// answers at once, mode 0 reports every equal pair through report).
int32_t DevicePointNamesTwice(int32_t mode, void (*report)(int32_t, const char*), int32_t device);
