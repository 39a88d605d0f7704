// The list builder of a rail's terminal strip: rows from the connection points, the
// place's settings and the layout table's devices on the rail.
#include "terminalcatalogue/strip_list_build.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "connectionplace/connection_place.h"
#include "frame/name_lists.h"
#include "plans/error_log.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/field_records.h"
#include "stores/place_symbol_record.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "terminal_catalogue_state.h"
#include "terminalcatalogue/terminal_strip_rows.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

constexpr int32_t kJoinedDeviceText = 499, kRowLimitText = 500, kErrorIcon = 16;
constexpr int32_t kTerminalCatalogueUnit = 9, kTerminalCatalogueKind = 7;
constexpr int32_t kDeviceCatalogueUnit = 2, kDeviceCatalogueKind = 5, kSymbolUnit = 6, kSymbolKind = 3;
// The separator plate width of the project settings (double at 3540 of the record).
constexpr size_t kSeparatorWidthAt = 3540 - offsetof(ProjectSettingsRecord, module1230);
constexpr int16_t kDeviceAtRailEnd = 9999;

struct TypeSizes {
  bool loaded = false;
  double width[kTerminalTypes] = {};
  double height[kTerminalTypes] = {};
};
TypeSizes& Sizes() {
  static TypeSizes sizes;
  return sizes;
}

PlaceSymbolRecord& SymbolRecord() {
  static PlaceSymbolRecord record;
  return record;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void TextPut(char* to, size_t size, const std::string& from) {
  std::memset(to, 0, size);
  std::memcpy(to, from.data(), std::min(from.size(), size - 1));
}

bool MakerUnit(int32_t unit) { return unit >= 17 && unit <= 127; }

double SeparatorWidth() {
  double width = 0.0;
  std::memcpy(&width, CurrentProjectSettings().module1230 + kSeparatorWidthAt, sizeof width);
  return width;
}

const PlaceRecord* CurrentPlaceRecord() {
  const PlaceStore& places = Places();
  const int32_t index = places.currentPlace - 1;
  if (index < 0 || static_cast<size_t>(index) >= places.records.size()) return nullptr;
  return &places.records[static_cast<size_t>(index)];
}

int32_t TerminalCount(const ConnectionPointTable& terminals) {
  return std::clamp<int32_t>(terminals.count, 0, kConnectionPointsBuffer);
}

// Two terminals joined by their first (`which` 0) or second bridge.
bool BridgeJoins(const ConnectionPointLevel& a, const ConnectionPointLevel& b, int which) {
  return which == 0 ? a.sideA > 0 && a.sideA == b.sideA && a.chainA == b.chainA
                    : a.sideB > 0 && a.sideB == b.sideB && a.chainB == b.chainB;
}

// A terminal type's catalogue unit (9 the general catalogue): -1 when it has none.
int32_t TypeCatalogueUnit(int32_t type) {
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  if (type < 0 || type >= kTerminalTypes || types.catalogueId1[type] <= 0) return -1;
  const int32_t unit = UnitNumber_From_ManufacturerName(nullptr, Bounded(types.manufacturer[type], 33).c_str(),
                                                        kTerminalCatalogueUnit, kTerminalCatalogueKind);
  return unit >= kTerminalCatalogueUnit && unit <= 127 ? unit : -1;
}

class Builder {
 public:
  Builder(HWND owner, int32_t rail, connectionplace::TerminalStripRowList& list, const ConnectionPointTable& terminals, int32_t check)
      : owner_(owner), rail_(rail), list_(list), terminals_(terminals), check_(check != 0) {}

  void Run() {
    const PlaceRecord* place = CurrentPlaceRecord();
    if (place) {
      stripName_ = Bounded(place->stripName[rail_], sizeof place->stripName[rail_]);
      numberOffset_ = place->railValue[rail_];
    }
    const FieldSettingsRecord& settings = CurrentFieldSettings();
    const int32_t reserves = std::max<int32_t>(settings.pageValue16[2][rail_], 0);
    const int32_t defaultType = settings.pageValue8[rail_];
    const bool busWireSeparators = settings.tail[0][rail_] != 0;
    const int32_t count = TerminalCount(terminals_);
    const PlaceAparatTable& devices = PlaceAparats();
    const int32_t deviceCount = std::clamp<int32_t>(devices.count, 0, kPlaceAparatsMaximum);

    for (int32_t i = 1; i < deviceCount && !full_; ++i)
      if (OnRail(devices.entries[i]) && devices.entries[i].railPosition == 0) DeviceRow(devices.entries[i]);
    bool haveWire = false;
    int16_t lastWire = 0;
    for (int32_t d = 0; d < count && !full_; ++d) {
      for (int32_t i = 1; i < deviceCount && !full_; ++i) {
        PlaceAparatEntry& device = PlaceAparats().entries[i];
        if (!OnRail(device) || device.railPosition != d + 1) continue;
        if (check_ && TerminalJoinedToPrevious(terminals_, d)) JoinedDeviceMove(device, d);
        else DeviceRow(device);
      }
      const ConnectionPointEntry& terminal = terminals_.entries[d];
      if (terminal.inUse <= 0 || full_) continue;
      const int16_t wire = terminal.sub[0].potential;
      if (busWireSeparators && (!haveWire || WireDiffers(wire, lastWire))) {
        const bool first = !haveWire;
        haveWire = true;
        lastWire = wire;
        if (!first && !JoinedToNeighbour(d) && list_.count > 0) SeparatorRow(0);
      }
      TerminalRow(d, terminal.typeCode - 2, d, wire, terminal.value7);
    }
    if (count > 0) {
      const uint8_t lastStatus = terminals_.entries[count - 1].value7;
      for (int32_t k = 0; k < reserves && !full_; ++k) {
        if (busWireSeparators && haveWire && lastWire >= 0) {
          SeparatorRow(lastStatus);
          lastWire = -1;
        }
        if (!full_) TerminalRow(-1, defaultType - 2, count + k, -1, lastStatus);
      }
    }
    for (int32_t i = 1; i < deviceCount && !full_; ++i)
      if (OnRail(devices.entries[i]) && devices.entries[i].railPosition > count) DeviceRow(devices.entries[i]);
    TerminalStripRowsLayout(&list_);
    StripRowMakersSet(terminals_, list_);
  }

 private:
  bool OnRail(const PlaceAparatEntry& device) const {
    return device.deviceNumber > 0 && device.railNumber == rail_ + 1 && device.railPosition >= 0;
  }
  static bool WireDiffers(int16_t a, int16_t b) { return (a < 0) != (b < 0) || (a >= 0 && a != b); }

  bool JoinedToNeighbour(int32_t d) const {
    const int32_t count = TerminalCount(terminals_);
    const ConnectionPointLevel& own = terminals_.entries[d].sub[0];
    for (int which = 0; which < 2; ++which) {
      if (d > 0 && BridgeJoins(own, terminals_.entries[d - 1].sub[0], which)) return true;
      if (d + 1 < count && BridgeJoins(own, terminals_.entries[d + 1].sub[0], which)) return true;
    }
    return false;
  }

  connectionplace::TerminalStripRow* NewRow() {
    if (list_.count + 5 > connectionplace::kStripRowLimit - 1) {
      if (owner_ && !full_) TellLimit();
      full_ = true;
      return nullptr;
    }
    connectionplace::TerminalStripRow& row = list_.rows[list_.count++];
    row = connectionplace::TerminalStripRow{};
    return &row;
  }
  void TellLimit() const {
    const terminalcatalogue::CatalogueGlobals& g = terminalcatalogue::Globals();
    if (g.box) g.box(owner_, g.resources, kRowLimitText, "", kErrorIcon, 0);
  }

  void JoinedDeviceMove(PlaceAparatEntry& device, int32_t d) {
    device.railPosition = kDeviceAtRailEnd;
    device.flags |= 0x01;
    // The move is the place's table's: it is stored with the table, so that the next
    // opening finds the device at the rail's end and does not ask again.
    PlaceAparatsChangedSet();
    char text[128] = "";
    std::snprintf(text, sizeof text, "%s : -%s:%i", Bounded(device.designation, sizeof device.designation).c_str(),
                  stripName_.c_str(), numberOffset_ + d + 1);
    const terminalcatalogue::CatalogueGlobals& g = terminalcatalogue::Globals();
    if (owner_) {
      if (g.box) g.box(owner_, g.resources, kJoinedDeviceText, text, kErrorIcon, 0);
      return;
    }
    char format[256] = "%s";
    if (g.resources) LoadStringA(g.resources, kJoinedDeviceText, format, sizeof format);
    char line[400] = "";
    std::snprintf(line, sizeof line, std::strstr(format, "%s") ? format : "%s", text);
    ErrorLogAppendText(line);
  }

  void DeviceRow(const PlaceAparatEntry& device) {
    connectionplace::TerminalStripRow* row = NewRow();
    if (!row) return;
    TextPut(row->designation, sizeof row->designation, "-" + Bounded(device.designation, sizeof device.designation));
    std::memcpy(&row->maker, device.manufacturer, sizeof row->maker);
    TextPut(row->typeText, sizeof row->typeText, Bounded(device.typeText, sizeof device.typeText));
    char first[64] = "", second[64] = "", third[64] = "";
    TabTextSplit3(Bounded(device.nominalText, sizeof device.nominalText).c_str(), first, second, third);
    TextPut(row->articleText, sizeof row->articleText, first);
    row->type = device.deviceNumber;
    row->device154 = device.typeElement;
    row->device156 = device.secondElement;
    row->item = DeviceSymbolRecordLoad(device.typeElement, device.secondElement,
                                       Bounded(device.manufacturer, sizeof device.manufacturer).c_str());
    row->busWire = device.railPosition;
    row->kind = connectionplace::kRowDevice;
    const PlaceSymbolRecord& symbol = SymbolRecord();
    if (symbol.outlineCount > 3) {
      double width = -10000.0, height = -10000.0;
      for (int p = 0; p < std::min<int>(symbol.outlineCount, kPlaceSymbolOutlineMost); ++p) {
        width = std::max(width, symbol.outline[p][0]);
        height = std::max(height, symbol.outline[p][1]);
      }
      row->width = width;
      row->height = height;
    }
  }

  void SeparatorRow(uint8_t status) {
    connectionplace::TerminalStripRow* row = NewRow();
    if (!row) return;
    row->kind = connectionplace::kRowSeparator;
    row->flags = connectionplace::kRowMade;
    row->width = SeparatorWidth();
    row->status = status;
  }

  // Terminal `d` of the table (-1 a reserve terminal) of type index `type`, listed as
  // connection point `number`.
  void TerminalRow(int32_t d, int32_t type, int32_t number, int16_t wire, uint8_t status) {
    connectionplace::TerminalStripRow* row = NewRow();
    if (!row) return;
    const bool typed = type >= 0 && type < kTerminalTypes;
    if (typed) {
      row->width = TerminalTypeWidth(type);
      row->height = TerminalTypeHeight(type);
    }
    std::string name = std::to_string(numberOffset_ + number + 1);
    if (d >= 0) {
      const ConnectionPointEntry& terminal = terminals_.entries[d];
      const ConnectionPointLevel& level = terminal.sub[0];
      if (terminal.nameMode > 0) name = Bounded(reinterpret_cast<const char*>(&level.value44), 5);
      row->function = terminal.value2;
      row->lamella = static_cast<uint8_t>(
          TerminalEffectiveConnectionKind(level.kind, level.continuation[0], level.continuation[1]));
      if (level.kind != 0) {
        row->wireFlagsA = static_cast<int16_t>(level.continuation[0]);
        row->wireFlagsB = static_cast<int16_t>(level.continuation[1]);
      }
      row->busbar1 = level.thirdSource;
      row->busbar2 = level.fourthSource;
      for (int k = 0; k < std::clamp<int>(terminal.subPoints, 1, 4) && !row->marking; ++k)
        row->marking = terminal.sub[k].marker;
      std::memcpy(row->iconColumns, level.slotCopy, 4);
      row->iconColumns[4] = level.duplicates;
      const int32_t count = TerminalCount(terminals_);
      for (int which = 0; which < 2; ++which) {
        uint8_t mark = 0;
        if (d + 1 < count && BridgeJoins(level, terminals_.entries[d + 1].sub[0], which)) mark = connectionplace::kBridgeToNext;
        if (d > 0 && BridgeJoins(level, terminals_.entries[d - 1].sub[0], which)) mark = connectionplace::kBridgeToPrevious;
        (which == 0 ? row->bridge1 : row->bridge2) = mark;
      }
    }
    row->status = status;
    row->busWire = wire;
    TextPut(row->designation, sizeof row->designation, "-" + stripName_ + ":" + name);
    const TerminalTypesRecord& types = FieldRecords().terminalTypes;
    if (typed) {
      std::memcpy(&row->maker, types.manufacturer[type], sizeof row->maker);
      TextPut(row->typeText, sizeof row->typeText,
              types.catalogueId1[type] > 0 ? Bounded(types.name[type], sizeof types.name[type]) : "Nincs tipusa");
      if (types.catalogueId2[type] > 0)
        TextPut(row->articleText, sizeof row->articleText, Bounded(types.article[type], sizeof types.article[type]));
      row->type = static_cast<int16_t>(types.catalogueId1[type]);
      row->item = static_cast<int16_t>(types.catalogueId2[type]);
      const int32_t unit = TypeCatalogueUnit(type);
      int16_t value = 0;
      int read = 0;
      if (unit > 0 && DataBaseSegmensRead(unit, 2, types.catalogueId1[type], 2, &value, sizeof value, &read) >= 0 &&
          read == sizeof value && value > 0)
        row->group = value;
    } else {
      TextPut(row->typeText, sizeof row->typeText, "Nincs tipusa");
    }
    row->number = static_cast<int16_t>(number);
    row->kind = connectionplace::kRowTerminal;
  }

  HWND owner_;
  int32_t rail_;
  connectionplace::TerminalStripRowList& list_;
  const ConnectionPointTable& terminals_;
  bool check_;
  bool full_ = false;
  std::string stripName_;
  int32_t numberOffset_ = 0;
};

}  // namespace

void TerminalTypeSizesLoad() {
  TypeSizes& sizes = Sizes();
  if (sizes.loaded) return;
  sizes = TypeSizes{};
  sizes.loaded = true;
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  for (int32_t t = 0; t < kTerminalTypes; ++t) {
    if (types.catalogueId1[t] <= 0) continue;
    const int32_t unit = TypeCatalogueUnit(t);
    if (unit > 0) ApparatTypeDataRead(unit, types.catalogueId1[t]);
    else TypeDataClear();
    sizes.width[t] = CurrentTypeData().size[0];
    sizes.height[t] = CurrentTypeData().size[1];
  }
}

void TerminalTypeSizesRelease() { Sizes() = TypeSizes{}; }

double TerminalTypeWidth(int32_t type) { return type >= 0 && type < kTerminalTypes ? Sizes().width[type] : 0.0; }
double TerminalTypeHeight(int32_t type) { return type >= 0 && type < kTerminalTypes ? Sizes().height[type] : 0.0; }

int16_t DeviceSymbolRecordLoad(int16_t a, int16_t b, const char* manufacturer) {
  PlaceSymbolRecord& record = SymbolRecord();
  record = PlaceSymbolRecord{};
  const bool named = manufacturer && manufacturer[0];
  const int32_t devices =
      UnitNumber_From_ManufacturerName(nullptr, named ? manufacturer : "", kDeviceCatalogueUnit, kDeviceCatalogueKind);
  if (named && !MakerUnit(devices)) return 0;
  int16_t number = 0;
  ElementSymbolNumberRead(devices, a, b, &number);
  if (number == 5000) {
    PlaceSymbolRecordRead(devices, 3, a, 9, &record);
    return number;
  }
  if (number == 10000) {
    PlaceSymbolRecordRead(devices, 4, b, 7, &record);
    return number;
  }
  const int32_t symbols =
      UnitNumber_From_ManufacturerName(nullptr, named ? manufacturer : "", kSymbolUnit, kSymbolKind);
  if (named ? !MakerUnit(symbols) : symbols < kSymbolUnit) return number;
  if (number >= 5001 && number <= 7048) number = static_cast<int16_t>(number - 5000);
  if (number >= 1) PlaceSymbolRecordRead(symbols, 1, number, 2, &record);
  return number;
}

void BuildTerminalStripList(HWND owner, int32_t rail, connectionplace::TerminalStripRowList* list, const ConnectionPointTable& terminals,
                            int32_t check) {
  if (!list || rail < 0 || rail >= kPlaceRails) return;
  TerminalTypeSizesLoad();
  std::memset(list, 0, sizeof *list);
  std::memcpy(list->version, connectionplace::kStripRowListVersion, sizeof connectionplace::kStripRowListVersion);
  Builder(owner, rail, *list, terminals, check).Run();
}

void StripRowMakersSet(const ConnectionPointTable& terminals, connectionplace::TerminalStripRowList& list) {
  const int32_t count = TerminalCount(terminals);
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  for (int32_t r = 0; r < std::clamp(list.count, 0, connectionplace::kStripRowListMost); ++r) {
    connectionplace::TerminalStripRow& row = list.rows[r];
    if (row.kind != connectionplace::kRowTerminal) continue;
    if (row.number >= 0 && row.number < count) {
      const int32_t type = terminals.entries[row.number].typeCode - 2;
      if (type < 0 || type >= kTerminalTypes) continue;
      // A type no longer in use has no manufacturer of its own.
      const int32_t maker =
          TerminalTypeInUse(types, type) ? connectionplace::TerminalMakerIndex(Bounded(types.manufacturer[type], 33).c_str()) : 0;
      if (maker < 8) row.makerNumber = static_cast<uint8_t>(maker);
    } else if (row.type > 0) {
      row.makerNumber = static_cast<uint8_t>(connectionplace::TerminalMakerIndex(Bounded(row.maker.Name, 33).c_str()));
    }
  }
}

namespace {

// A link code of the terminal (`t`) against the row's (`o`): the terminal's start, end
// and middle codes always hold, and a row's own run code gives way to the terminal's
// matching one; another difference is the user's and asks for a rebuild.
bool LinkRefresh(uint8_t t, uint8_t& o, uint8_t& changed) {
  const bool taken = (t >= 1 && t <= 3) || (t == 10 && o == 1) || (t == 20 && o == 2) || (t == 30 && o == 3) ||
                     ((o == 10 || o == 20 || o == 30) && t != o);
  if (taken) {
    o = t;
    changed = 1;
    return false;
  }
  return t != o;
}

// The terminal's own marks of a row as a build makes them.
void MarksCorrect(connectionplace::TerminalStripRow& row, const connectionplace::TerminalStripRow& f, uint8_t& changed) {
  const bool differs = row.function != f.function || row.marking != f.marking || row.status != f.status ||
                       row.busWire != f.busWire || row.lamella != f.lamella || row.wireFlagsA != f.wireFlagsA ||
                       row.wireFlagsB != f.wireFlagsB ||
                       std::memcmp(row.iconColumns, f.iconColumns, sizeof row.iconColumns) != 0;
  if (!differs) return;
  row.function = f.function;
  row.marking = f.marking;
  row.status = f.status;
  row.busWire = f.busWire;
  row.lamella = f.lamella;
  row.wireFlagsA = f.wireFlagsA;
  row.wireFlagsB = f.wireFlagsB;
  std::memcpy(row.iconColumns, f.iconColumns, sizeof row.iconColumns);
  changed = 1;
}

// The catalogue data of a terminal row against its type's: a different type or maker
// (a reserve terminal's type only) takes the type's sizes and texts anew, a different
// accessory its article.
bool TypeRefresh(connectionplace::TerminalStripRow& row, const connectionplace::TerminalStripRow& fresh, bool reserve, uint8_t& changed) {
  bool differs = false;
  if (row.type != fresh.type || (!reserve && std::memcmp(&row.maker, &fresh.maker, sizeof row.maker) != 0)) {
    row.maker = fresh.maker;
    row.type = fresh.type;
    row.width = fresh.width;
    row.height = fresh.height;
    std::memcpy(row.typeText, fresh.typeText, sizeof row.typeText);
    std::memcpy(row.articleText, fresh.articleText, sizeof row.articleText);
    differs = true;
  }
  if (row.item != fresh.item) {
    row.item = fresh.item;
    std::memcpy(row.articleText, fresh.articleText, sizeof row.articleText);
    differs = true;
  }
  if (differs) changed = 1;
  return differs;
}

}  // namespace

int32_t RefreshTerminalStripList(connectionplace::TerminalStripRowList* list, const ConnectionPointTable& terminals, int32_t rail,
                                 uint8_t* changedOut, uint8_t* typesChangedOut, int32_t rebuildSilently) {
  if (!list || rail < 0 || rail >= kPlaceRails) return 1;
  // The rows as a build would make them now: each terminal row is held against the one
  // of its number.
  auto fresh = std::make_unique<connectionplace::TerminalStripRowList>();
  BuildTerminalStripList(nullptr, rail, fresh.get(), terminals, 0);
  std::vector<int32_t> freshOf(connectionplace::kStripRowListMost + kConnectionPointsBuffer, -1);
  for (int32_t r = 0; r < std::clamp(fresh->count, 0, connectionplace::kStripRowListMost); ++r) {
    const connectionplace::TerminalStripRow& row = fresh->rows[r];
    if (row.kind == connectionplace::kRowTerminal && row.number >= 0 && static_cast<size_t>(row.number) < freshOf.size())
      freshOf[static_cast<size_t>(row.number)] = r;
  }
  uint8_t changed = 0, typesChanged = 0;
  int32_t result = 0;
  const int32_t count = TerminalCount(terminals);
  int32_t inUse = 0;
  for (int32_t d = 0; d < count; ++d) inUse += terminals.entries[d].inUse > 0 ? 1 : 0;
  const int32_t reserves = inUse > 0 ? std::max<int32_t>(CurrentFieldSettings().pageValue16[2][rail], 0) : 0;
  const uint8_t lastStatus = count > 0 ? terminals.entries[count - 1].value7 : 0;
  PlaceAparatTable& devices = PlaceAparats();
  const int32_t deviceCount = std::clamp<int32_t>(devices.count, 0, kPlaceAparatsMaximum);
  std::vector<bool> seen(static_cast<size_t>(deviceCount), false);
  int32_t terminalRows = 0, reserveRows = 0;
  for (int32_t r = 0; r < std::clamp(list->count, 0, connectionplace::kStripRowListMost); ++r) {
    connectionplace::TerminalStripRow& row = list->rows[r];
    if (row.kind == connectionplace::kRowTerminal) {
      const bool reserve = row.number >= count;
      (reserve ? reserveRows : terminalRows) += 1;
      const int32_t at =
          row.number >= 0 && static_cast<size_t>(row.number) < freshOf.size() ? freshOf[static_cast<size_t>(row.number)] : -1;
      if (at < 0) continue;
      const connectionplace::TerminalStripRow& f = fresh->rows[at];
      if (TypeRefresh(row, f, reserve, changed)) {
        if (rebuildSilently) result = 1;
        else typesChanged = 1;
      }
      if (std::strncmp(row.designation, f.designation, sizeof row.designation) != 0) {
        std::memcpy(row.designation, f.designation, sizeof row.designation);
        changed = 1;
      }
      if (reserve) {
        if (row.status != lastStatus) row.status = lastStatus, changed = 1;
        continue;
      }
      MarksCorrect(row, f, changed);
      if (LinkRefresh(f.busbar1, row.busbar1, changed)) result = 1;
      if (LinkRefresh(f.busbar2, row.busbar2, changed)) result = 1;
    } else if (row.kind == connectionplace::kRowDevice) {
      for (int32_t i = 1; i < deviceCount; ++i) {
        const PlaceAparatEntry& device = devices.entries[i];
        if (device.deviceNumber != row.type) continue;
        if (device.railNumber != rail + 1) {
          result = 1;
          continue;
        }
        seen[static_cast<size_t>(i)] = true;
        if (device.railPosition != row.busWire ||
            std::strncmp(device.typeText, row.typeText, std::min(sizeof device.typeText, sizeof row.typeText)) != 0 ||
            (row.item > 2048 && row.device154 != 0 &&
             (device.typeElement != row.device154 || device.secondElement != row.device156)))
          result = 1;
        char designation[sizeof row.designation] = {};
        TextPut(designation, sizeof designation, "-" + Bounded(device.designation, sizeof device.designation));
        if (std::memcmp(designation, row.designation, sizeof designation) != 0) {
          std::memcpy(row.designation, designation, sizeof designation);
          changed = 1;
        }
      }
    }
  }
  for (int32_t i = 1; i < deviceCount; ++i) {
    const PlaceAparatEntry& device = devices.entries[i];
    if (device.deviceNumber > 0 && device.railNumber == rail + 1 && device.railPosition >= 0 && !seen[static_cast<size_t>(i)])
      result = 1;
  }
  if (terminalRows != inUse || reserveRows != reserves) result = 1;
  if (changedOut && changed) *changedOut = 1;
  if (typesChangedOut && typesChanged) *typesChangedOut = 1;
  return result;
}

bool TerminalTypeInUse(const TerminalTypesRecord& types, int32_t type) {
  if (type < 0 || type >= kTerminalTypes || types.typeNumber[type] < 1) return false;
  int32_t item = 0;
  std::memcpy(&item, &types.catalogueId1[type], sizeof item);
  return item >= 1;
}

}  // namespace terminalcatalogue
