// The automatic cost codes of a plan nature run (plan analysis control): the element
// states from the fitting module's comparison and the three passes that write the
// changed codes of a field back and log them.
#include "diradar_cost_codes.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "equipment/device_references.h"
#include "fittingplans/fitting_place_data.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "stores/apparatus.h"
#include "stores/cable_file.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kConnectionPointsUnit = 13;
constexpr int kTerminalEntry = 2;
constexpr int32_t kTextCostCodes = 534;
constexpr int32_t kShellTerminalLabel = 164;

// The plan-nature mode of the run: 1 is a dismantling plan.
bool Dismantling() {
  const Ell* ell = ModuleEll();
  return ell && ell->PlanNature && ell->PlanNature[0] == 1;
}

bool Marked(uint8_t flags) { return (flags & fittingplans::kFitChanged) != 0; }
bool Present(const fittingplans::ConnectionItem& item) { return item.kind != 0; }
bool ItemMarked(const fittingplans::ConnectionItem& item) { return Present(item) && Marked(item.flags); }

uint8_t StateOf(uint8_t stateByte, bool marked, bool partMarked) {
  if (stateByte == kCostExcluded) return kCostExcluded;
  if (marked) return Dismantling() ? kCostDismantled : kCostNew;
  return partMarked ? kCostUsed : kCostExisting;
}

template <class Point>
bool PointMarked(const Point& point, uint8_t flags) {
  if (Marked(flags)) return true;
  for (const fittingplans::ConnectionItem& item : point.item)
    if (ItemMarked(item)) return true;
  return false;
}

// A device's sub-elements are its connection points with their wire items and ends; a
// part is no sub-element of its own.
bool DevicePartsMarked(const fittingplans::FittingDevice& device) {
  for (const fittingplans::FittingDevicePart& part : device.parts) {
    for (const fittingplans::FittingPointGroup& group : part.groups)
      for (const fittingplans::FittingDevicePoint& point : group.points)
        if (PointMarked(point, point.flags)) return true;
    for (const fittingplans::FittingSinglePoint& single : part.singles)
      if (PointMarked(single, single.Flags())) return true;
  }
  return false;
}

std::string CodeText(uint8_t code) {
  static const char* const kTexts[] = {"Új....", "Meglévő.......", "Felhasznált.......", "Bontandó........"};
  return cp1250::FromUtf8(code <= kCostDismantled ? kTexts[code] : "???");
}

// The log of one field's changes: the heading before the first of them.
struct CostLog {
  std::string heading;
  bool headed = false;
  void Line(const std::string& text, uint8_t code) {
    if (!headed && !heading.empty()) HibaNaplo(kErrorPlainText, (heading + ":").c_str());
    headed = true;
    const std::string line = text + " --->" + CodeText(code);
    HibaNaplo(kErrorPlainText, line.c_str());
    if (ProgressOption(kOptionShowTexts)) ProgressStatusText(line.c_str());
  }
  void Failed(const std::string& what) {
    HibaNaplo(kErrorPlainText,
              ("   " + what + cp1250::FromUtf8(": a költségkód nem írható vissza, a régi maradt.")).c_str());
  }
};

const fittingplans::FittingPlaceList* g_list = nullptr;
CostLog* g_log = nullptr;

void DeviceCostCode(int32_t apparatus) {
  const uint8_t state = DeviceCompareState(*g_list, apparatus);
  if (state == kCostExcluded || state == kCostNotCompared) return;
  const int unit = FieldUnit().unit;
  if (ApparatusRecordRead(unit, apparatus, 0, 0) < 0) return;
  ApparatusRecord& a = Apparatus().record;
  if (a.state == state) return;
  std::string sign;
  FieldSignAppend(sign, a.place - 1, 1);
  char place[80] = "";
  PlaceSignText(1, a.place, a.rail, place);
  char name[sizeof a.designation + 1] = {};
  std::memcpy(name, a.designation, sizeof a.designation);
  const std::string line = "   " + cp1250::FromUtf8("Készülék......") + ": " + sign + place + "-" + name;
  g_log->Line(line, state);
  a.state = state;
  if (ApparatusRecordWrite(unit, apparatus, 1, 0, 0) < 0) g_log->Failed(line);
}

void SetDeviceCostCodes() { ForEachFieldDevice(DeviceCostCode); }

void SetCableCostCodes(const fittingplans::FittingPlaceList& list, CostLog& log) {
  uint8_t marked[256] = {};
  PlaceFieldsMark(marked);
  const int32_t field = FieldUnit().currentField;
  // The cable files of the field lie in its own folder; a missing one holds no cable to
  // set, and reading it makes none.
  const CableStoreKept kept;
  CableFieldFolderSet(field);
  for (int f = 1; f <= 254 && WorkerKeepRunning(); ++f) {
    if (!marked[f] || GetFileAttributesA(CableFileNameMake(f).c_str()) == INVALID_FILE_ATTRIBUTES ||
        CableFileRead(f) != 2)
      continue;
    bool indexChanged = false;
    for (int i = 0; i < kCableIndexEntries - 1 && WorkerKeepRunning(); ++i) {
      const uint8_t state = CableCompareState(list, field, f, i + 1);
      if (state == kCostExcluded || state == kCostNotCompared) continue;
      if (CableRecordRead(i, -1) != 2 || Cables().record.zero78 == state) continue;
      // A record of an older layout goes back whole, with its cores.
      const bool whole = CableRecordConvertedGet() != 0;
      if (whole && CableRecordRead(i, 2) != 2) continue;
      CableRecord& r = Cables().record;
      char line[200];
      char designations[18] = {};
      std::memcpy(designations, ProjectFieldNames().designation[f - 1], 17);
      std::snprintf(line, sizeof line, "   %s: %i. -%.*s- [%i. =%s]", cp1250::FromUtf8("Kábel......").c_str(),
                    ProjectFieldNames().indent[f - 1] + i,
                    static_cast<int>(sizeof r.fieldText), r.fieldText, f, designations);
      log.Line(line, state);
      r.zero78 = state;
      if (CableRecordWrite(i, whole ? 2 : -1) < 0) log.Failed(line);
      indexChanged = indexChanged || whole;
    }
    if (indexChanged && CableFileCreate() < 0) log.Failed(cp1250::FromUtf8("Kábellista"));
  }
}

void SetTerminalCostCodes(const fittingplans::FittingPlaceList& list, CostLog& log) {
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 0, 0) != -1) return;
  char label[24] = "";
  ElSysString(kShellTerminalLabel, label, 20);
  const std::string terminalLabel = label[0] ? std::string(label) : cp1250::FromUtf8("Sorkapocs.........");
  const PlaceStore& places = Places();
  for (int32_t p = 0; p < places.count && WorkerKeepRunning(); ++p) {
    const PlaceRecord& place = places.records[p];
    if (place.planned == 0 || place.order <= 0) continue;
    char designation[128] = "";
    AppendFieldPrefix(designation);
    const int fieldIndex = PlaceFieldIndex(p);
    auto append = [&designation](const char* text) {
      const size_t at = std::strlen(designation);
      std::snprintf(designation + at, sizeof designation - at, "%.16s", text);
    };
    if (fieldIndex >= 0 && fieldIndex < 255) append(ProjectFieldNames().designation[fieldIndex]);
    AppendPlacePrefix(designation);
    append(place.name);
    for (int32_t j = 1; j <= kPlaceRails && WorkerKeepRunning(); ++j) {
      if (place.kind && place.railName[j - 1][0] == '.') continue;
      ReadFieldConnectionPoints(kConnectionPointsUnit, p + 1, j);
      ConnectionPointTable& table = ConnectionPoints();
      if (table.count <= 0) continue;
      char strip[160] = "";
      std::snprintf(strip, sizeof strip, "%s", designation);
      AppendDevicePrefix(strip);
      const size_t at = std::strlen(strip);
      std::snprintf(strip + at, sizeof strip - at, "%.16s", place.stripName[j - 1]);
      bool changed = false;
      for (int32_t e = 0; e < table.count && e < kConnectionPointsBuffer; ++e) {
        ConnectionPointEntry& entry = table.entries[e];
        if (entry.inUse != kTerminalEntry) continue;
        const uint8_t state = TerminalCompareState(list, p + 1, j - 1, e);
        if (state == kCostExcluded || state == kCostNotCompared || state == entry.value7) continue;
        entry.value7 = state;
        changed = true;
        char line[300];
        if (entry.nameMode > 0) {
          char own[sizeof entry.sub[0].label + 1] = {};
          std::memcpy(own, entry.sub[0].label, sizeof entry.sub[0].label);
          std::snprintf(line, sizeof line, "   %s: %s:%s", terminalLabel.c_str(), strip, own);
        } else {
          std::snprintf(line, sizeof line, "   %s: %s:%i", terminalLabel.c_str(), strip,
                        place.railValue[j - 1] + 1 + e);
        }
        log.Line(line, state);
      }
      if (changed && WriteFieldConnectionPoints(p + 1, j, 1) != 0) log.Failed(strip);
    }
  }
  DataBaseUnitCloseQuiet(kConnectionPointsUnit);
}

}  // namespace

uint8_t DeviceCompareState(const fittingplans::FittingPlaceList& list, int32_t device) {
  for (const fittingplans::FittingPlaceData& place : list)
    for (const fittingplans::FittingDevice& d : place.devices)
      if (d.apparatus == device) return StateOf(d.secondKindByte, Marked(d.flags), DevicePartsMarked(d));
  return kCostNotCompared;
}

uint8_t CableCompareState(const fittingplans::FittingPlaceList& list, int32_t field, int32_t scannedField, int32_t cable) {
  for (const fittingplans::FittingPlaceData& place : list)
    for (const fittingplans::FittingCable& c : place.cables) {
      if (c.currentField != field || c.cableField != scannedField || c.number != cable) continue;
      bool coreMarked = false;
      for (const fittingplans::FittingCore& core : c.cores) coreMarked = coreMarked || (core.coreByte != 0 && Marked(core.flags));
      return StateOf(c.state, Marked(c.flags), coreMarked);
    }
  return kCostNotCompared;
}

uint8_t TerminalCompareState(const fittingplans::FittingPlaceList& list, int32_t place, int32_t strip, int32_t terminal) {
  for (const fittingplans::FittingPlaceData& p : list) {
    if (p.place != place) continue;
    for (const fittingplans::FittingStrip& s : p.strips) {
      if (s.rail != strip) continue;
      for (const fittingplans::FittingTerminal& t : s.terminals) {
        if (t.pointIndex != terminal) continue;
        bool endMarked = false;
        for (const fittingplans::FittingTerminalLevel& level : t.levels)
          for (const fittingplans::ConnectionItem& item : level.item) endMarked = endMarked || ItemMarked(item);
        return StateOf(t.terminalKind, Marked(t.flags) || Marked(s.flags), endMarked);
      }
      return kCostNotCompared;
    }
    return kCostNotCompared;
  }
  return kCostNotCompared;
}

void SetCostCodesOfField(const fittingplans::FittingPlaceList& list, const std::string& heading) {
  ProgressStatusText(AnalysisText(kTextCostCodes, "A készülékek, kábelek és sorkapcsok költségkódjának automatikus beállítása").c_str());
  CostLog log{heading};
  g_list = &list;
  g_log = &log;
  if (WorkerKeepRunning()) SetDeviceCostCodes();
  if (WorkerKeepRunning()) SetCableCostCodes(list, log);
  if (WorkerKeepRunning()) SetTerminalCostCodes(list, log);
  g_list = nullptr;
  g_log = nullptr;
}
