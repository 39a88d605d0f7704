// The fitted device rows and the take-over of the edits into a placed-apparatus entry.
#include "fitdevices/fit_device_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "devices/device_lists.h"
#include "frame/name_lists.h"
#include "packed_field.h"
#include "qualified_db.h"
#include "stores/designations.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// A text field written only when it differs; its bytes after the text are cleared.
bool TextStore(char* field, size_t size, const char* value) {
  char wanted[64] = {};
  std::memcpy(wanted, value, strnlen(value, size - 1));
  if (std::memcmp(field, wanted, size) == 0) return false;
  std::memcpy(field, wanted, size);
  return true;
}

template <typename T>
bool Store(T* field, T value) {
  if (PackedLoad(field) == value) return false;
  PackedStore(field, value);
  return true;
}

}  // namespace

int32_t FitDeviceRowCount(const PlaceAparatTable& table) {
  return std::clamp<int32_t>(table.count - 1, 0, kPlaceAparatsMaximum - 1);
}

PlaceAparatEntry* FitDeviceRowEntry(PlaceAparatTable& table, int32_t row) {
  if (row < 0 || row >= FitDeviceRowCount(table)) return nullptr;
  return &table.entries[row + 1];
}

std::string FitDevicePositionText(const PlaceAparatEntry& entry, const PlaceRecord* place) {
  const int32_t rail = entry.railNumber;
  const bool known = place != nullptr && rail >= 1 && rail <= kPlaceRails;
  if (entry.railPosition < 0 && rail > 0) {
    std::string text = "Panel:......"_cp.c_str();
    if (known) text += Text(place->railName[rail - 1], sizeof place->railName[0]);
    return text;
  }
  std::string text = "Sorkapocsléc:......"_cp.c_str();
  if (known) text += Text(place->stripName[rail - 1], sizeof place->stripName[0]);
  text += "/";
  if (entry.railPosition == kRailPositionEnd) {
    text += "vége........"_cp.c_str();
    if (entry.flags & 1) text += "*";
  } else if (entry.railPosition > 0) {
    char number[16];
    const int32_t first = known ? place->railValue[rail - 1] : 0;
    std::snprintf(number, sizeof number, "%4i.", first + entry.railPosition);
    text += number;
  } else if (entry.railPosition == 0) {
    text += "eleje......."_cp.c_str();
  }
  return text;
}

void FitDeviceRowCells(const PlaceAparatEntry& entry, const PlaceRecord* place, int32_t placeNumber,
                       std::string cells[kFitDeviceColumns]) {
  char prefix[4] = "";
  AppendDevicePrefix(prefix);
  cells[0] = DeviceFieldSign(placeNumber) + DevicePlaceSign(placeNumber, 0) + prefix +
             Text(entry.designation, sizeof entry.designation);
  ManufacturerReference reference{};
  static_assert(sizeof reference == sizeof entry.manufacturer);
  std::memcpy(&reference, entry.manufacturer, sizeof reference);
  char maker[80] = "";
  GetManufacturerNameText(reference, entry.typeElement, maker, sizeof maker);
  cells[1] = maker;
  cells[2] = Text(entry.typeText, sizeof entry.typeText);
  cells[3] = Text(entry.name, sizeof entry.name);
  char nominal[sizeof entry.nominalText + 1] = {};
  std::memcpy(nominal, entry.nominalText, sizeof entry.nominalText);
  char values[3][64] = {};
  TabTextSplit3(nominal, values[0], values[1], values[2]);
  for (int32_t i = 0; i < 3; ++i) cells[4 + i] = std::strcmp(values[i], "?") == 0 ? "" : values[i];
  cells[7] = DeviceListStateWord(entry.state);
  cells[8] = entry.cablable > 0 ? DeviceListCabledText() : "";
  cells[9] = FitDevicePositionText(entry, place);
}

void FitDeviceRowColours(const PlaceAparatEntry* entry, bool selected, bool disabled, COLORREF* back,
                         COLORREF* text) {
  if (selected) {
    *back = RGB(0, 0, 127);
    *text = RGB(255, 255, 255);
  } else if (disabled) {
    *back = RGB(127, 127, 127);
    *text = RGB(0, 0, 0);
  } else if (entry == nullptr) {
    *back = RGB(192, 192, 192);
    *text = RGB(255, 0, 0);
  } else if (entry->deviceNumber < 0) {
    *back = GetSysColor(COLOR_WINDOW);
    *text = RGB(0, 0, 0);
  } else {
    *back = entry->flags & 1 ? RGB(255, 107, 127) : RGB(214, 214, 255);
    *text = RGB(0, 0, 0);
  }
}

int32_t FitDeviceClickCommand(int32_t column) {
  if (column >= 4 && column <= 6) return 1106;
  if (column == 8) return 10406;
  if (column == 9) return 1108;
  return 0;
}

DevicePlanClick DevicePlanClickAction(int32_t column) {
  switch (column) {
    case 5: return kPlanClickName;
    case 6: case 7: case 8: return kPlanClickNominal;
    case 9: return kPlanClickState;
    case 10: return kPlanClickCabled;
    case 11: return kPlanClickTerminal;
    default: return kPlanClickNone;
  }
}

bool FitEntryTakeOver(PlaceAparatEntry& entry, const FitEntryEdits& edits) {
  bool changed = false;
  if (edits.terminalType) {
    const uint8_t rail = edits.railNumber > 0 ? edits.railNumber : static_cast<uint8_t>(edits.defaultRail + 1);
    changed |= Store(&entry.railPosition, edits.railPosition);
    changed |= Store(&entry.railNumber, rail);
  } else {
    changed |= Store(&entry.railPosition, kRailPositionNone);
    changed |= Store(&entry.railNumber, edits.railNumber);
  }
  changed |= TextStore(entry.nominalText, sizeof entry.nominalText, edits.nominal);
  changed |= TextStore(entry.name, sizeof entry.name, edits.name);
  changed |= Store(&entry.cablable, static_cast<int8_t>(edits.cablable));
  changed |= Store(&entry.state, edits.state);
  return changed;
}

}  // namespace circuit
