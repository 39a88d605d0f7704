// The other fields' cables that end on the place: found through the field's page
// connection file (a point of the place whose partner in another field is a cable end),
// gathered once each and drawn like the place's own cables with that field's data.
#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "block_cables.h"
#include "cableentry/cable_entry_list.h"
#include "../model/potencial_list.h"
#include "cp1250.h"
#include "fitting_cables.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "page_wire_reading.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "segbase.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "win32.h"
#include "../model/wire_list.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr size_t kForeignCablesMost = 511;
constexpr int32_t kSetFullMessage = 443;
constexpr int32_t kNoPartnerMessage = 423;
constexpr int32_t kOneSidedMessage = 425;
constexpr int32_t kNoPlaceMessage = 444;
constexpr int32_t kOtherPlacesMessage = 446;
constexpr int32_t kNotOnPlaceMessage = 466;
constexpr int32_t kUnitsMessage = 433;

bool Running() { return WorkerKeepRunning(); }


void Detail(const std::string& text) { HibaNaplo(kErrorContinuation, text.c_str()); }

std::string Trimmed(const char* text, size_t size) {
  std::string s(text, strnlen(text, size));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

struct PlaceKept {
  int32_t generation = FittingGeneration().currentPlace;
  int32_t store = Places().currentPlace;
  int32_t index = Places().currentIndex;
  int16_t state = CurrentFieldState().placeNumber;
  uint8_t rail = CurrentFieldState().placeMark;
  void Back() const {
    FittingGeneration().currentPlace = generation;
    Places().currentPlace = store;
    Places().currentIndex = index;
    CurrentFieldState().placeNumber = state;
    CurrentFieldState().placeMark = rail;
  }
};

void PlaceMakeCurrent(int32_t place) {
  FittingGeneration().currentPlace = place;
  Places().currentPlace = place;
  Places().currentIndex = place - 1;
  CurrentFieldState().placeNumber = static_cast<int16_t>(place);
}

// In the field now open, the place of the designation and field number of the kept one
// (1-based), reported when not found: the only other of that designation, else place 1.
int32_t MatchingPlace(const std::string& designation, int32_t placeField, int32_t currentField, int32_t otherField) {
  const PlaceStore& places = Places();
  std::vector<int32_t> sameName;
  for (int32_t i = 0; i < places.count && static_cast<size_t>(i) < places.records.size(); ++i) {
    const PlaceRecord& p = places.records[static_cast<size_t>(i)];
    if (p.order < 1 || Trimmed(p.name, sizeof p.name) != designation) continue;
    const int32_t field = p.field == 0 ? 1 : p.field;
    if (field == placeField) return i + 1;
    sameName.push_back(i + 1);
  }
  ErrorListAddMessage(kNoPlaceMessage, -1, -1, -1);
  char line[200];
  std::snprintf(line, sizeof line, " [%i.] =%s -> (%i.) =%s+%s", currentField, FittingFieldName(currentField).c_str(),
                placeField, FittingFieldName(placeField).c_str(), designation.c_str());
  Detail(ModuleString(445) + line);
  if (!sameName.empty()) {
    ErrorListAddMessage(kOtherPlacesMessage, -1, -1, -1);
    for (int32_t p : sameName) {
      const PlaceRecord& r = places.records[static_cast<size_t>(p - 1)];
      std::snprintf(line, sizeof line, ": [%i.] =%s -> (%i.) =%s+%s", otherField, FittingFieldName(otherField).c_str(),
                    r.field == 0 ? 1 : r.field, FittingFieldName(r.field == 0 ? 1 : r.field).c_str(),
                    designation.c_str());
      Detail(line);
    }
  } else {
    std::snprintf(line, sizeof line, ": [%3i]:=%s+????? [%s]", otherField, FittingFieldName(otherField).c_str(),
                  designation.c_str());
    Detail(line);
  }
  Detail(ModuleString(435));
  if (sameName.size() == 1) return sameName[0];
  Detail(ModuleString(447));
  return 1;
}

// The set's entries of one field and cable file in cable index order, consumed as taken.
std::vector<int16_t> TakeEntries(int32_t field, int32_t cableFile) {
  std::vector<int16_t> out;
  for (ForeignCable& c : ForeignCables())
    if (c.field == field && c.cableFile == cableFile) {
      out.push_back(c.cable);
      c = ForeignCable{255, 255, -1};
    }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::vector<ForeignCable>& ForeignCables() {
  static std::vector<ForeignCable> set;
  return set;
}

int32_t AddForeignCable(int32_t field, int32_t cableFile, int32_t cable) {
  std::vector<ForeignCable>& set = ForeignCables();
  for (const ForeignCable& c : set)
    if (c.field == field && c.cableFile == cableFile && c.cable == cable) return 0;
  if (set.size() >= kForeignCablesMost) {
    ErrorListAddMessage(kSetFullMessage, -1, -1, -1);
    char line[80];
    std::snprintf(line, sizeof line, "Too many foreign kabels: %i / %i / %i !", field, cableFile, cable);
    Detail(line);
    return -1;
  }
  set.push_back(ForeignCable{static_cast<uint8_t>(field), static_cast<uint8_t>(cableFile), static_cast<int16_t>(cable)});
  return 1;
}

void CheckForeignConnection(int32_t otherField, int32_t otherPage, int32_t otherColumn, int32_t otherRow,
                            int32_t ownPage, int32_t ownColumn, int32_t ownRow) {
  const std::vector<PageWireRecord>* records = PageWireRecordsOf(otherField, ownPage, ownColumn, ownRow);
  if (!records) return;
  PageWireRecord r{};
  bool found = false;
  for (const PageWireRecord& candidate : *records)
    if (candidate.Page == otherPage && candidate.Column == otherColumn && candidate.Row == otherRow &&
        candidate.PartnerField != 0) {
      r = candidate;
      found = true;
      break;
    }
  const int32_t current = FieldUnit().currentField;
  char line[200];
  if (!found) {
    ErrorListAddMessage(kNoPartnerMessage, ownPage, ownColumn, ownRow);
    std::snprintf(line, sizeof line, " %3i:=%s: %i/%i/%i", otherField, FittingFieldName(otherField).c_str(), otherPage,
                  otherColumn, otherRow);
    Detail(line);
    return;
  }
  if (r.PartnerField != current || r.PartnerPage != ownPage || r.PartnerColumn != ownColumn ||
      r.PartnerRow != ownRow) {
    ErrorListAddMessage(kOneSidedMessage, ownPage, ownColumn, ownRow);
    std::snprintf(line, sizeof line, " %3i:=%s: %i/%i/%i -> %3i: %i/%i/%i", otherField,
                  FittingFieldName(otherField).c_str(), otherPage, otherColumn, otherRow, r.PartnerField,
                  r.PartnerPage, r.PartnerColumn, r.PartnerRow);
    Detail(line);
    return;
  }
  if (r.PlaceField >= 1 && r.PlaceField <= 255 && r.State == 1) AddForeignCable(otherField, r.CableFile, r.CableIndex);
}

namespace {

// The set of one road: the points of the place continuing in another field whose
// partner is a cable end; the plan road takes the points of strips, devices and bus
// wires, the list road those of bus wires only. False when the field's page connection
// file could not be read.
bool ForeignCablesGather(bool plan) {
  std::vector<ForeignCable>& set = ForeignCables();
  set.clear();
  set.reserve(kForeignCablesMost);
  const int32_t current = FieldUnit().currentField;
  int32_t size = 0;
  void* file = FittingPageWireOpen(current, -1, -1, -1, &size);
  if (file == INVALID_HANDLE_VALUE) {
    ErrorListAddMessage(kSetFullMessage, -1, -1, -1);
    return false;
  }
  const int32_t place = FittingGeneration().currentPlace;
  PageWireRecord r{};
  std::vector<PageWireRecord> points;
  while (FittingPageWireNext(file, size, r)) {
    if (r.PlaceNumber != place || r.Page < 1 || r.Page > 512 || r.Column > 79 || r.Row > 49) continue;
    if (r.PartnerField == 0 || r.PartnerField == current || r.PartnerPage == 0 || r.PartnerColumn == 0 ||
        r.PartnerRow == 0)
      continue;
    if (plan ? (r.State != 2 && r.State != 3 && r.State != 4 && r.State != 8) : r.State != 8) continue;
    points.push_back(r);
  }
  CloseHandle(file);
  for (const PageWireRecord& p : points) {
    if (!Running()) return false;
    CheckForeignConnection(p.PartnerField, p.PartnerPage, p.PartnerColumn, p.PartnerRow, p.Page, p.Column, p.Row);
  }
  return true;
}

struct SetEnd {
  ~SetEnd() {
    std::vector<ForeignCable>().swap(ForeignCables());
    ForeignCablesDrawnForPlan() = false;
  }
};

}  // namespace

void CollectForeignCablesForPlan(CableLayoutState* layout) {
  const SetEnd end;
  const PageWireRecordsHeld held;
  ForeignCablesDrawnForPlan() = true;
  if (ForeignCablesGather(true) && !ForeignCables().empty()) DrawForeignCables(layout);
}

void CollectForeignCablesForList() {
  const SetEnd end;
  const PageWireRecordsHeld held;
  if (ForeignCablesGather(false) && !ForeignCables().empty()) ListForeignCables();
}

// Every cable of the set in the field that owns it, with that field's data current and
// the place of the kept place's designation current: `visit` (field, cable file, cable
// from 1, side) with the record read. The units of the connection files are open as
// they were before.
void WalkForeignCables(bool unitsOpen, const std::function<void(int32_t, int32_t, int16_t, int32_t)>& visit) {
  const int32_t current = FieldUnit().currentField;
  const PlaceKept kept;
  const PlaceRecord* own = kept.generation >= 1 && static_cast<size_t>(kept.generation) <= Places().records.size()
                               ? &Places().records[static_cast<size_t>(kept.generation - 1)]
                               : nullptr;
  if (!own) return;
  const std::string designation = Trimmed(own->name, sizeof own->name);
  const int32_t placeField = own->field == 0 ? 1 : own->field;
  const CableStoreKept keptCables;
  bool switched = false;
  for (int32_t f = 1; f <= 254 && Running(); ++f) {
    if (f == current) continue;
    if (std::none_of(ForeignCables().begin(), ForeignCables().end(), [&](const ForeignCable& c) { return c.field == f; }))
      continue;
    DataBaseUnitClose(kConnectionPointsUnit);
    DataBaseUnitClose(kConnectionWiresUnit);
    switched = true;
    if (cableentry::FieldDataBaseReopen(nullptr, f, 1) != 0) continue;
    uint8_t fields[255];
    std::memset(fields, 255, sizeof fields);
    PlaceFieldsMark(fields);
    if (OpenConnectionPointsFile(kConnectionPointsUnit, 0, 0) > 0 || OpenConnectionWireFile(kConnectionWiresUnit) > 0) {
      ErrorListAddMessage(kUnitsMessage, -1, -1, -1);
      char line[120];
      std::snprintf(line, sizeof line, " %3i:=%s: ", f, FittingFieldName(f).c_str());
      Detail(line + ModuleString(kUnitsMessage));
      continue;
    }
    PlaceMakeCurrent(MatchingPlace(designation, placeField, current, f));
    CableFieldFolderSet(f);
    for (int32_t cf = 1; cf <= 254 && Running(); ++cf) {
      if (fields[cf] == 255) continue;
      std::vector<int16_t> entries = TakeEntries(f, cf);
      if (entries.empty() || CableFileRead(cf) != 2) continue;
      ReadPlaceCoreConnections(cf);
      for (int16_t cable : entries) {
        if (!Running()) break;
        if (cable < 1 || CableRecordRead(cable - 1, 2) != 2) continue;
        const CableIndexEntry& e = Cables().index[cable - 1];
        int32_t side = 1;
        if (e.place1 == FittingGeneration().currentPlace) {
          side = 2;
        } else if (e.place2 != FittingGeneration().currentPlace) {
          ErrorListAddMessage(kNotOnPlaceMessage, -1, -1, -1);
          char line[200];
          std::snprintf(line, sizeof line, " %i. =%s [(%i.) =%s] %s, %i.", f, FittingFieldName(f).c_str(), cf,
                        FittingFieldName(cf).c_str(), Trimmed(Cables().record.fieldText, 17).c_str(),
                        FittingCableNumberBase(cf) + cable - 1);
          Detail(line);
          for (int end = 0; end < 2; ++end) {
            char sign[64] = "";
            PlaceSignText(1, end == 0 ? e.place1 : e.place2, end == 0 ? e.rail1 : e.rail2, sign);
            Detail(std::string("   =") + FittingFieldName(f) + sign);
          }
          std::snprintf(line, sizeof line, " [%i.] =%s -> (%i.) =%s+%s", current, FittingFieldName(current).c_str(),
                        placeField, FittingFieldName(placeField).c_str(), designation.c_str());
          Detail(ModuleString(445) + line);
        }
        visit(f, cf, cable, side);
      }
    }
  }
  if (switched) {
    DataBaseUnitClose(kConnectionPointsUnit);
    DataBaseUnitClose(kConnectionWiresUnit);
    cableentry::FieldDataBaseReopen(nullptr, current, 1);
    if (unitsOpen) {
      OpenConnectionPointsFile(kConnectionPointsUnit, 0, 0);
      OpenConnectionWireFile(kConnectionWiresUnit);
    }
  }
  kept.Back();
}

void CollectForeignCables(const std::function<void(int32_t, int16_t, int32_t)>& take) {
  const SetEnd end;
  const PageWireRecordsHeld held;
  if (!ForeignCablesGather(true) || ForeignCables().empty()) return;
  WalkForeignCables(true, [&](int32_t, int32_t cableFile, int16_t cable, int32_t side) { take(cableFile, cable, side); });
}

void DrawForeignCables(CableLayoutState* layout) {
  WalkForeignCables(true, [&](int32_t, int32_t, int16_t cable, int32_t side) {
    int32_t& H = CableHeaderRows();
    H = 12;
    if ((FittingSettingWord(9254) & 0x2000) && (Cables().record.flags & 1)) H = (Cables().record.flags & 2) ? 19 : 16;
    if (layout) DrawFittingCables(layout->row, layout->column, layout->columnCount, cable - 1, side, 1);
  });
}

void ListForeignCoreConnection(int32_t cable, int32_t core, int32_t cableFile) {
  const CableCore& c = Cables().record.core[core - 1];
  PageWireRecord next{};
  if (!CoreContinuationFind(cableFile, cable, c.page, c.column, c.row, next)) return;
  const std::vector<PageWireRecord>* records = PageWireRecordsOf(next.PartnerField, c.page, c.column, c.row);
  if (!records) return;
  PageWireRecord partner{};
  bool found = false;
  for (const PageWireRecord& candidate : *records)
    if (candidate.Page == next.PartnerPage && candidate.Column == next.PartnerColumn &&
        candidate.Row == next.PartnerRow) {
      partner = candidate;
      found = true;
      break;
    }
  if (!found) {
    ErrorListAddMessage(kNoPartnerMessage, c.page, c.column, c.row);
    return;
  }
  if (partner.PartnerField != FieldUnit().currentField || partner.PartnerPage != c.page ||
      partner.PartnerColumn != c.column || partner.PartnerRow != c.row) {
    ErrorListAddMessage(kOneSidedMessage, c.page, c.column, c.row);
    return;
  }
  if (partner.State != 8) return;
  const std::string name(partner.DeviceText, strnlen(partner.DeviceText, sizeof partner.DeviceText));
  AppendCableWireListRow(cable + FittingCableNumberBase(cableFile), Trimmed(Cables().record.fieldText, 17).c_str(),
                         core, 255, name.c_str());
}

void ListForeignCables() {
  WalkForeignCables(false, [&](int32_t, int32_t cableFile, int16_t cable, int32_t side) {
    const CableRecord& r = Cables().record;
    for (int n = 0; n < std::min<int>(r.coreCount, kCableCoresMaximum) && Running(); ++n) {
      const int16_t kind = side == 2 ? r.core[n].end1Kind : r.core[n].end2Kind;
      if (kind == -5) ListForeignCoreConnection(cable - 1, n + 1, cableFile);
    }
  });
}

}  // namespace fittingplans
