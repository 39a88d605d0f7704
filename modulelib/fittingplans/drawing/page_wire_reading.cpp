// The page connection reader: the partner of a foreign connection point in the other
// field's page connection file, its checks and the texts of the other end.
#include "page_wire_reading.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "fittingplans/fitting_place_data.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "../model/core_connections.h"
#include "../model/kept_connections.h"
#include "../model/strip_destinations.h"
#include "terminal_texts.h"
#include "../model/potencial_list.h"
#include "../model/wire_list.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "stores/field_records.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "plans/error_log.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "segbase.h"
#include "volmarkmain.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int32_t kTextLimit = 40;

std::string Trimmed(const char* text, size_t size) {
  std::string s(text, strnlen(text, size));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string ModuleText(int32_t id) {
  char text[128] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

std::string PlanText(int32_t id) {
  char text[64] = "";
  PlanString(id, text, sizeof text);
  return text;
}

// A point named in the error list: its line, and the field and grid cell it locates.
struct NamedPoint {
  std::string text;
  int32_t field, page, column, row;
};

constexpr int32_t kGridLocation = 1;

void LocationLine(const NamedPoint& point) {
  ErrorListAddLocationPoint(point.text.c_str(), kGridLocation, point.field, point.page, point.column, point.row);
}

void Detail(const std::string& text) { HibaNaplo(kErrorContinuation, text.c_str()); }

int32_t CurrentField() { return FieldUnit().currentField; }

// The page connection file in the folder of another field of the project.
std::string OtherFieldPath(int32_t field) {
  char folder[kFieldPathSize] = "";
  DataDirectoryGet(2, field, folder);
  return std::string(folder) + "PageWire.Inf";
}

// The field's designation from the field name table of the run (its number without one).
std::string FieldShortName(int32_t field) {
  if (!FittingGeneration().fieldNames || field < 1 || field > 255) return std::to_string(field);
  const std::string name = FittingFieldName(field);
  return Trimmed(name.c_str(), name.size());
}

// The other end's designations in the text attribute of connection texts to another place.
void Write(double x, double y, double angle, const std::string& text) {
  TextAttrib a = FittingSettingText(kFitForeignConnectionText);
  TextRecordWrite(&a, x, y, angle, kTextLimit, text.c_str());
}

// A point of a field as the error list names it: text, field number and name, grid
// reference.
NamedPoint PointText(int32_t textId, const char* format, int32_t field, int32_t page, int32_t column, int32_t row) {
  char reference[48] = "";
  PageGridRefFormat(page, column, row, reference);
  char line[200];
  std::snprintf(line, sizeof line, format, field, FieldShortName(field).c_str());
  return {ModuleText(textId) + line + reference, field, page, column, row};
}

// The first cable number of a field (its cable number base) from the run's field table.
int32_t FieldCableBase(int32_t field) {
  if (field < 1 || field > 255) return 0;
  const uint8_t* table = FittingGeneration().fieldNames;
  if (!table) return ProjectFieldNames().indent[field - 1];
  int32_t base = 0;
  std::memcpy(&base, table + offsetof(FieldNameTable, indent) + 4 * static_cast<size_t>(field - 1), sizeof base);
  return base;
}

// The position of the partner's wire type in the field's wire-type list; 0 without one.
int32_t WireTypeIndexOf(const PageWireRecord& partner) {
  if (partner.Wire.WireType == 0) return 0;
  const WireTypeList& list = FieldRecords().wireTypes;
  const std::string name = Trimmed(partner.Wire.WireTypeName, sizeof partner.Wire.WireTypeName);
  const int count = std::clamp<int>(list.count, 0, kWireTypesMaximum);
  for (int i = 0; i < count; ++i)
    if (Trimmed(list.entry[i].name, sizeof list.entry[i].name) == name) return i;
  return 0;
}

struct PageWireItemState {
  ConnectionItem item{};
  bool filling = false;
  bool inUse = false;
  int32_t itemOnly = 0;
};
PageWireItemState& Pending() {
  static PageWireItemState state;
  return state;
}

// A bounded copy that keeps the terminating zero.
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

}  // namespace

void PageWireItemBegin() {
  PageWireItemState& p = Pending();
  p.item = ConnectionItem{};
  p.inUse = false;
  p.filling = true;
}

void PageWireItemField(int32_t field) {
  PageWireItemState& p = Pending();
  if (!p.filling || field < 1 || field > 255) return;
  Put(p.item.placeText, FieldShortName(field));
  p.inUse = true;
}

void PageWireItemText(const char* designation, const char* point) {
  PageWireItemState& p = Pending();
  if (!p.filling) return;
  std::string text = designation ? designation : "";
  if (point && point[0]) {
    const char separator = CurrentProjectSettings().terminalSeparator;
    if (static_cast<uint8_t>(separator) > ' ') text += separator;
    text += point;
  }
  Put(p.item.extraText, text);
  p.inUse = true;
}

void PageWireItemTake(const PageWireRecord& record) {
  PageWireItemState& p = Pending();
  if (!p.filling) return;
  ConnectionItem& item = p.item;
  // The item is of the kind of what the partner end is wired to; a partner on a bus wire
  // names its bus wire by text only, so it joins the bus wires that have no number.
  item.kind = record.State > 0 && record.State < 255 ? static_cast<uint8_t>(record.State) : 9;
  item.number = item.kind == 8 ? 255 : static_cast<int16_t>(record.Number);
  item.ownerKind = 7;
  // Where the connection leaves this field and where it arrives in the other.
  const int16_t own[6] = {static_cast<int16_t>(record.PartnerField), record.PartnerPage,
                          static_cast<int16_t>(record.PartnerColumn), static_cast<int16_t>(record.PartnerRow),
                          static_cast<int16_t>(record.PartnerNumber), record.State};
  const int16_t other[6] = {record.PlaceField, static_cast<int16_t>(record.Page), static_cast<int16_t>(record.Column),
                            static_cast<int16_t>(record.Row), record.PlaceNumber, record.RailNumber};
  std::memcpy(item.pageWireKeys, own, sizeof own);
  item.kindCopy = item.kind;
  std::memcpy(item.pageWireNumbers, other, sizeof other);
  Put(item.designation, Trimmed(record.DeviceText, sizeof record.DeviceText));
  if (record.State != 8) Put(item.pointLabel, Trimmed(record.TerminalText, 16));
  p.inUse = true;
}

void PageWireItemApply(ConnectionItem& item) {
  PageWireItemState& p = Pending();
  if (!p.inUse) return;
  const ConnectionItem& from = p.item;
  // The owner's own keys stay: they are what the change marks find the item by.
  const int16_t owner[3] = {item.ownerApparatus, item.ownerPoint, item.ownerIndex};
  const int16_t terminal = item.terminalKey;
  item.kind = from.kind;
  constexpr size_t kOwnerBlock = offsetof(ConnectionItem, ownerKind);
  constexpr size_t kTargetBlock = offsetof(ConnectionItem, kindCopy);
  auto* to = reinterpret_cast<uint8_t*>(&item);
  const auto* source = reinterpret_cast<const uint8_t*>(&from);
  std::memcpy(to + kOwnerBlock, source + kOwnerBlock, kTargetBlock - kOwnerBlock);
  std::memcpy(to + kTargetBlock, source + kTargetBlock, sizeof(ConnectionItem) - kTargetBlock);
  item.ownerApparatus = owner[0];
  item.ownerPoint = owner[1];
  item.ownerIndex = owner[2];
  item.terminalKey = terminal;
  auto text = [](auto& field, const auto& pending) {
    if (pending[0]) std::memcpy(field, pending, sizeof field);
  };
  text(item.placeText, from.placeText);
  text(item.extraText, from.extraText);
  text(item.designation, from.designation);
  text(item.pointLabel, from.pointLabel);
  if (from.number == 255) item.number = 255;
  p.item = ConnectionItem{};
  p.inUse = false;
}

PageWireItemOnly::PageWireItemOnly() { ++Pending().itemOnly; }
PageWireItemOnly::~PageWireItemOnly() { --Pending().itemOnly; }

int32_t& FittingTerminalFound() {
  static int32_t found = 0;
  return found;
}

void CheckForeignTerminalCore(int32_t otherField, int32_t pointIndex, int32_t rail, int32_t placeElement) {
  if (otherField < 1 || otherField > 255 || rail > 62 || pointIndex < 1 || pointIndex > kConnectionPointsStored) return;
  FieldUnitState& unit = FieldUnit();
  const int keptField = unit.currentField;
  unit.currentField = otherField;
  const int error = OpenConnectionPointsFile(kAparatPointsUnit, 0, 0);
  if (error != -1) {
    ErrorListAddMessage(error, -1, -1, -1);
    unit.currentField = keptField;
    return;
  }
  constexpr int kWireUnit = 12;
  const bool wires = OpenConnectionWireFile(kWireUnit) == -1;
  PlaceStore& places = Places();
  // The other field's place is addressed by its element, put into the first place record
  // for the reads.
  auto withElement = [&](auto read) {
    if (places.count < 1 || places.records.empty()) return;
    const int32_t kept = places.records[0].valueA;
    places.records[0].valueA = placeElement;
    read();
    places.records[0].valueA = kept;
  };
  withElement([&] { ReadFieldConnectionPoints(kAparatPointsUnit, 1, rail); });
  const ConnectionPointTable& table = ConnectionPoints();
  if (pointIndex <= table.count && table.entries[pointIndex - 1].inUse > 0) {
    if (wires) withElement([&] { SyncKeptTerminalConnections(kWireUnit, 1, rail, 0, 0); });
    if (wires) withElement([&] { ReadFieldConnectionWires(kWireUnit, 1, rail, 0); });
    const ConnectionPointEntry& point = table.entries[pointIndex - 1];
    const FittingCableKept& cable = FittingCurrentCable();
    for (int group = 0; group < 4; ++group)
      for (int slot = 0; slot < 4; ++slot) {
        // A core as the analysis keeps it in a terminal slot: the field of the cable's
        // file (byte 1), the cable (int16 at 6) and the core (byte 28).
        const ConnectionReferenceGroup& c = point.sub[group].references[slot];
        // The slot is held by the other field's file: 0 names that field.
        if (c.head[0] != 1 || ReferencedField(c.head[1], otherField) != cable.file || c.values[1] != cable.cable ||
            reinterpret_cast<const uint8_t*>(&c)[28] != cable.core)
          continue;
        FittingTerminalFound() = 1;
        if (slot < 2) MarkCoreConnected(cable.cable, cable.core);
      }
  }
  DataBaseUnitClose(kAparatPointsUnit);
  if (wires) DataBaseUnitClose(kWireUnit);
  unit.currentField = keptField;
}

FittingPageWireResult& FittingPageWireLast() {
  static FittingPageWireResult result;
  return result;
}

void* FittingPageWireOpen(int32_t otherField, int32_t ownPage, int32_t ownColumn, int32_t ownRow, int32_t* recordSize) {
  const NamedPoint own = PointText(432, " %3i:=%s: ", CurrentField(), ownPage, ownColumn, ownRow);
  if (otherField < 1 || otherField > 255) {
    ErrorListAddMessage(424, ownPage, ownColumn, ownRow);
    char line[64];
    std::snprintf(line, sizeof line, " %i", otherField);
    LocationLine(own);
    Detail(ModuleText(433) + line);
    return INVALID_HANDLE_VALUE;
  }
  const std::string path = OtherFieldPath(otherField);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  char signature[kPageWireSignatureSize] = {};
  DWORD read = 0;
  int32_t message = 0;
  if (file == INVALID_HANDLE_VALUE || !ReadFile(file, signature, sizeof signature, &read, nullptr) || read == 0) {
    message = 421;
  } else {
    *recordSize = PageWireRecordSizeOf(signature, read);
    if (*recordSize == 0) message = 422;
  }
  if (message == 0) return file;
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  ErrorListAddMessage(message, ownPage, ownColumn, ownRow);
  char line[64];
  std::snprintf(line, sizeof line, ":  %3i:=%s", otherField, FieldShortName(otherField).c_str());
  LocationLine(own);
  Detail(ModuleText(434) + line);
  return INVALID_HANDLE_VALUE;
}

bool FittingPageWireNext(void* file, int32_t recordSize, PageWireRecord& record) {
  uint8_t bytes[kPageWireRecordSize] = {};
  DWORD read = 0;
  if (recordSize <= 0 || recordSize > kPageWireRecordSize) return false;
  if (!ReadFile(static_cast<HANDLE>(file), bytes, static_cast<DWORD>(recordSize), &read, nullptr) ||
      read < static_cast<DWORD>(recordSize))
    return false;
  PageWireRecordUpgrade(bytes, recordSize);
  std::memcpy(&record, bytes, sizeof record);
  return true;
}

void ReadFittingPageWire(int32_t draw, int32_t layout, int32_t stripRow, int32_t stripTerminal, int32_t cableIndex,
                         int32_t core, int32_t otherField, int32_t otherPage, int32_t otherColumn, int32_t otherRow,
                         double x, double y, double length, int32_t ownPage, int32_t ownColumn, int32_t ownRow,
                         double signY) {
  FittingPageWireResult& r = FittingPageWireLast();
  r = FittingPageWireResult{};
  if (layout != 1 && layout != 2) {
    ErrorListAddMessage(427, ownPage, ownColumn, ownRow);
    return;
  }
  const bool vertical = layout == 1;
  const double angle = vertical ? 90.0 : 0.0;
  const double lineOne = vertical ? x + 0.16 - 1.25 : y - 0.16 + 1.25;
  const double lineTwo = vertical ? x - 0.16 + 1.25 : y + 0.16 - 1.25;
  double deviceX = x, deviceY = y;
  double terminalX = vertical ? x : x + 22, terminalY = vertical ? y + length : y;
  const NamedPoint own = PointText(432, " %3i:=%s: ", CurrentField(), ownPage, ownColumn, ownRow);
  const NamedPoint other = PointText(435, ": %3i:=%s: ", otherField, otherPage, otherColumn, otherRow);

  const bool strip = stripRow >= 0 && stripTerminal >= 0;
  auto placeholders = [&]() {
    r.placeholder = 1;
    // The strip's terminal gets empty texts.
    if (strip) {
      ClearDesignationTexts();
      TerminalDestinationRecord(stripRow, stripTerminal, 0, "", "", 0);
    }
    if (!draw) return;
    Write(x, y, angle, PlanText(137));
    Write(terminalX, terminalY, angle, PlanText(138));
  };

  int32_t recordSize = 0;
  HANDLE file = static_cast<HANDLE>(FittingPageWireOpen(otherField, ownPage, ownColumn, ownRow, &recordSize));
  if (file == INVALID_HANDLE_VALUE) {
    placeholders();
    return;
  }
  PageWireRecord partner{};
  bool found = false;
  while (FittingPageWireNext(file, recordSize, partner)) {
    if (partner.Page < 1 || partner.Page > 512 || partner.Column > 80 || partner.Row > 49) continue;
    if (partner.Page == otherPage && partner.Column == otherColumn && partner.Row == otherRow && partner.PartnerField != 0) {
      found = true;
      break;
    }
  }
  CloseHandle(file);
  if (!found) {
    ErrorListAddMessage(423, ownPage, ownColumn, ownRow);
    LocationLine(own);
    LocationLine(other);
    placeholders();
    return;
  }
  if (partner.PartnerField != CurrentField() || partner.PartnerPage != ownPage || partner.PartnerColumn != ownColumn ||
      partner.PartnerRow != ownRow) {
    ErrorListAddMessage(425, ownPage, ownColumn, ownRow);
    LocationLine(own);
    LocationLine(other);
    if (partner.PartnerPage == 0)
      Detail(ModuleText(437));
    else
      LocationLine(PointText(436, ": %3i:=%s: ", partner.PartnerField, partner.PartnerPage, partner.PartnerColumn,
                             partner.PartnerRow));
  }
  if (partner.PlaceField < 1 || partner.PlaceField > 255) {
    placeholders();
    return;
  }
  if (layout == 2 && partner.State == 1) {
    ErrorListAddMessage(428, ownPage, ownColumn, ownRow);
    LocationLine(own);
    Detail(ModuleText(438));
    placeholders();
    return;
  }
  r.resolved = 1;
  r.partnerKind = partner.State;
  const bool itemOnly = Pending().itemOnly > 0;
  const PlaceStore& places = Places();
  const PlaceRecord* current = places.currentPlace >= 1 && places.currentPlace <= static_cast<int>(places.records.size())
                                   ? &places.records[places.currentPlace - 1]
                                   : nullptr;
  const int currentField = current ? (current->field > 0 ? current->field : 1) : CurrentField();
  bool fieldWritten = false;
  if (partner.PlaceField != currentField) {
    if (layout == 2) {
      ErrorListAddMessage(429, ownPage, ownColumn, ownRow);
      LocationLine(own);
      LocationLine(other);
      Detail(ModuleText(439) + FieldShortName(partner.PlaceField));
    }
    char field[24] = "";
    AppendFieldPrefix(field);
    std::snprintf(r.field, sizeof r.field, "%s%s", field, FieldShortName(partner.PlaceField).c_str());
    if (draw) Write(vertical ? lineOne : x, vertical ? y : lineOne, angle, r.field);
    fieldWritten = true;
    if (strip) SetFieldDesignation(partner.PlaceField);
    if (!itemOnly) PotencialListSetToField(partner.PlaceField);
    PageWireItemField(partner.PlaceField);
  }
  const std::string partnerPlace = Trimmed(partner.PlaceName, sizeof partner.PlaceName);
  const std::string ownPlace = current ? Trimmed(current->name, sizeof current->name) : std::string();
  bool placeWritten = false;
  if (partnerPlace != ownPlace) {
    if (layout == 2 && !fieldWritten) {
      ErrorListAddMessage(430, ownPage, ownColumn, ownRow);
      LocationLine(own);
      Detail(ModuleText(440));
    }
    char place[24] = "";
    AppendPlacePrefix(place);
    std::snprintf(r.place, sizeof r.place, "%s%s", place, partnerPlace.c_str());
    const double at = fieldWritten ? (vertical ? y + length : x + 22) : (vertical ? y : x);
    if (draw) Write(vertical ? lineOne : at, vertical ? at : lineOne, angle, r.place);
    placeWritten = true;
    if (strip) SetPlaceDesignationText(r.place);
    if (!itemOnly) PotencialListSetToPlaceText(r.place, Trimmed(partner.RailName, sizeof partner.RailName).c_str());
  }
  if (fieldWritten || placeWritten) {
    if (vertical) deviceX = terminalX = lineTwo;
    else deviceY = terminalY = lineTwo;
  }
  const std::string device = Trimmed(partner.DeviceText, sizeof partner.DeviceText);
  const std::string terminal = Trimmed(partner.TerminalText, 16);
  if (partner.State != 8) {
    char prefix[4] = "";
    AppendDevicePrefix(prefix);
    std::snprintf(r.device, sizeof r.device, "%s%s", prefix, device.c_str());
    char strip[4] = "";
    AppendTerminalStripPrefix(strip);
    std::snprintf(r.terminal, sizeof r.terminal, "%s%s", strip, terminal.c_str());
  } else {
    std::snprintf(r.device, sizeof r.device, "%s", device.c_str());
  }
  PageWireItemText(device.c_str(), partner.State == 8 ? "" : terminal.c_str());
  PageWireItemTake(partner);
  int32_t wireType = 0;
  bool wireTypeFound = false;
  if (draw) {
    Write(deviceX, deviceY, angle, r.device);
    if (partner.State != 8) Write(terminalX, terminalY, angle, r.terminal);
    const FittingCableKept& cable = FittingCurrentCable();
    if (partner.State == 8 && !vertical) {
      AppendCableWireListRow(cableIndex + FieldCableBase(cable.file), cable.name, core, 255, device.c_str());
    } else {
      if (partner.State == 8)
        AppendBusWireListRow(8, 255, partner.Wire.WireType, device.c_str());
      if (vertical) {
        wireType = WireTypeIndexOf(partner);
        wireTypeFound = true;
        DrawWireTypeMark(wireType, x, signY, 0);
      }
    }
  }
  if (!ForeignCablesDrawnForPlan() && !itemOnly) {
    if (!wireTypeFound && vertical) wireType = WireTypeIndexOf(partner);
    PotencialListAdd(0, r.device, partner.State == 8 ? "" : r.terminal, static_cast<uint8_t>(wireType), 0);
    if (strip) TerminalDestinationRecord(stripRow, stripTerminal, 0, r.device, partner.State == 8 ? "" : r.terminal, wireType);
  }
  if (layout == 2 && partner.State == 3) {
    FittingTerminalFound() = 0;
    CheckForeignTerminalCore(otherField, partner.ValueB, partner.FieldPart, partner.PlaceElement);
    if (!FittingTerminalFound()) {
      const FittingCableKept& cable = FittingCurrentCable();
      ErrorListAddMessage(431, ownPage, ownColumn, ownRow);
      char line[160];
      std::snprintf(line, sizeof line, "%s: %i/%i", Trimmed(cable.name, sizeof cable.name).c_str(),
                    cableIndex + FieldCableBase(cable.file), core);
      LocationLine(own);
      Detail(line);
      LocationLine(other);
      std::snprintf(line, sizeof line, " =%s+%s-%s:%s", FieldShortName(partner.PlaceField).c_str(),
                    partnerPlace.c_str(), device.c_str(), terminal.c_str());
      Detail(ModuleText(441) + line);
    }
  }
}

}  // namespace fittingplans
