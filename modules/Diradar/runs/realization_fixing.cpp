// The cost codes to existing and the fixing passes of a realization run (plan analysis
// control): the field's device records, cable files, terminal strip tables and place
// items, then the cable-core and terminal cells of its circuit pages.
#include "realization_fixing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "appl_dll_vez_mu.h"
#include "cableentry/field_material_list.h"
#include "cp1250.h"
#include "equipment/device_references.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "phase_sequencer.h"
#include "plans/error_log.h"
#include "plans/page_context.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "realization_run.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/cable_file.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTerminalInUse = 2;
constexpr uint8_t kExisting = 1;
constexpr int8_t kTerminalFixed = 2;
constexpr uint8_t kCoreFixed = 2;
constexpr int32_t kCableCoreKind = 252;
constexpr int32_t kHostPageChanged = 2;
constexpr int32_t kLastField = 254;

// The labels and texts in buffers of their own sizes, as the string tables fill them.
struct FixTexts {
  char cable[12], core[10], device[15], terminal[17], existing[64], fixed[38];
};
FixTexts g_texts{};
RealizationFixCounts g_counts;

void TextInto(char* to, size_t size, const std::string& text) {
  std::memset(to, 0, size);
  std::memcpy(to, text.data(), std::min(text.size(), size - 1));
}

// At most `width` characters of `from` after the text already in `to`.
void Append(char* to, size_t size, const char* from, size_t width) {
  const size_t at = std::strlen(to);
  if (at + 1 < size) std::snprintf(to + at, size - at, "%.*s", static_cast<int>(width), from);
}

bool Detail() { return ProgressOption(kOptionShowTexts) != 0; }
bool Shown() { return ProgressOption(kOptionPagesShown) != 0; }

// A change as the designer follows it: the status line while the details are on, and
// the log.
void Reported(const char* line) {
  if (Detail()) ProgressStatusText(line);
  HibaNaplo(kErrorPlainText, line);
}

void CountLine(const char* label, int32_t count, const char* text) {
  if (!Detail()) return;
  char line[200];
  std::snprintf(line, sizeof line, "   ---> %s: %i. %s", label, count, text);
  HibaNaplo(kErrorPlainText, line);
}

void WriteFailed(const char* what) {
  const std::string line = "   " + std::string(what) + cp1250::FromUtf8(": a változás nem írható vissza, a régi maradt.");
  HibaNaplo(kErrorPlainText, line.c_str());
}

// A cell change counts as a change of the page, which its save then stores.
void HostPageChanged() {
  logical::LogicalPageMarkChanged();
  if (ApplDllVezMu* host = ModuleHost()) host->ChangeCountWord = kHostPageChanged;
}

void DeviceExisting(int32_t apparatus) {
  const int unit = FieldUnit().unit;
  if (ApparatusRecordRead(unit, apparatus, 0, 0) < 0) return;
  ApparatusRecord& a = Apparatus().record;
  if (a.state == kExisting) return;
  a.state = kExisting;
  ++g_counts.existingDevices;
  char place[80] = "";
  PlaceSignText(0, a.place, a.rail, place);
  char line[200];
  std::snprintf(line, sizeof line, "%s:+%s-%.*s", g_texts.device, place, static_cast<int>(sizeof a.designation),
                a.designation);
  Reported(line);
  if (ApparatusRecordWrite(unit, apparatus, 1, 0, 0) < 0) WriteFailed(line);
}

// The index entry of a cable that a page places: a record, and both ends at a place.
bool CablePlaced(const CableIndexEntry& entry) { return entry.offset != 0 && entry.place1 > 0 && entry.place2 > 0; }

// One entry of the loaded cable file: true when its index entry changed or its record
// was converted, so that the index goes back.
bool CableEntryUpdate(const RealizationFixOptions& o, int field, int i) {
  CableIndexEntry& entry = Cables().index[i];
  bool indexChanged = false;
  if (o.cableFixed && CablePlaced(entry) && entry.marks.listMark != 1) {
    entry.marks.listMark = 1;
    ++g_counts.fixedCables;
    indexChanged = true;
  }
  const int mode = o.cableFixed ? 2 : -1;
  if (CableRecordRead(i, mode) != 2) return indexChanged;
  bool converted = CableRecordConvertedGet() != 0;
  // A converted record goes back whole, with its cores.
  if (converted && mode != 2 && CableRecordRead(i, 2) != 2) return true;
  CableRecord& r = Cables().record;
  bool costChanged = false, coresChanged = false;
  if (o.cableExisting && r.zero78 != kExisting) {
    r.zero78 = kExisting;
    ++g_counts.existingCables;
    costChanged = true;
  }
  if (o.cableFixed)
    for (int c = 0; c < r.coreCount && c < kCableCoresMaximum; ++c) {
      CableCore& core = r.core[c];
      if (core.inUse == 0 || core.confirmed >= 1) continue;
      core.confirmed = kCoreFixed;
      ++g_counts.fixedCores;
      coresChanged = true;
    }
  if (costChanged || coresChanged || converted || indexChanged) {
    char name[18] = {};
    std::memcpy(name, r.fieldText, sizeof r.fieldText);
    char designation[18] = {};
    std::memcpy(designation, ProjectFieldNames().designation[field - 1], 17);
    char line[200];
    std::snprintf(line, sizeof line, "%s: %i. -%s- [%i. =%s]", g_texts.cable, ProjectFieldNames().indent[field - 1] + i,
                  name, field, designation);
    Reported(line);
    if ((costChanged || coresChanged) && CableRecordWrite(i, (coresChanged || converted) ? 2 : -1) < 0)
      WriteFailed(line);
  }
  return indexChanged || converted;
}

}  // namespace

std::string RealizationShellText(int32_t id, const char* utf8) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(utf8);
}

RealizationFixCounts& RealizationFixCountsGet() { return g_counts; }

void RealizationFixTextsLoad() {
  TextInto(g_texts.cable, sizeof g_texts.cable, RealizationShellText(161, "Kábel"));
  TextInto(g_texts.core, sizeof g_texts.core, RealizationShellText(232, "ér"));
  TextInto(g_texts.device, sizeof g_texts.device, RealizationShellText(158, "Készülék"));
  TextInto(g_texts.terminal, sizeof g_texts.terminal, RealizationShellText(164, "Sorkapocs"));
  TextInto(g_texts.existing, sizeof g_texts.existing,
           AnalysisText(546, "darab költségkód átállítva 'Meglévő'-re!"));
  TextInto(g_texts.fixed, sizeof g_texts.fixed, AnalysisText(547, "darab rögzítve!"));
}

RealizationFixOptions RealizationFixOptionsOf(const PlanNatureRealization& w, const RealizationGroups& g) {
  RealizationFixOptions o;
  o.signs = g.signs;
  o.circuit = w.Plans[1] != 0;
  o.deviceExisting = g.costCodes && w.CostCode[1];
  o.cableExisting = g.costCodes && w.CostCode[2];
  o.terminalExisting = g.costCodes && w.CostCode[3];
  o.placeExisting = g.costCodes && w.CostCode[4];
  o.cableFixed = g.fixed && w.Fixed[1];
  o.terminalFixed = g.fixed && w.Fixed[2];
  o.markedPlacesOnly = w.Plans[8] == 1;
  return o;
}

void DevicesSetExisting(const RealizationFixOptions&) {
  g_counts.existingDevices = 0;
  ForEachFieldDevice(DeviceExisting);
  CountLine(g_texts.device, g_counts.existingDevices, g_texts.existing);
}

void CablesSetExistingOrFixed(const RealizationFixOptions& o) {
  g_counts.existingCables = g_counts.fixedCables = g_counts.fixedCores = 0;
  uint8_t marked[256] = {};
  PlaceFieldsMark(marked);
  for (int f = 1; f <= kLastField && WorkerKeepRunning(); ++f) {
    if (marked[f] != 2 || CableFileRead(f) != 2) continue;
    bool indexChanged = false;
    for (int i = 0; i < kCableIndexEntries - 1 && WorkerKeepRunning(); ++i)
      indexChanged = CableEntryUpdate(o, f, i) || indexChanged;
    if (indexChanged && CableFileCreate() < 0) WriteFailed(CableFileNameMake(f).c_str());
  }
  if (o.cableExisting) CountLine(g_texts.cable, g_counts.existingCables, g_texts.existing);
  if (o.cableFixed) {
    CountLine(g_texts.cable, g_counts.fixedCables, g_texts.fixed);
    if (Detail()) {
      char line[200];
      std::snprintf(line, sizeof line, "   ---> %s %s: %i. %s", g_texts.cable, g_texts.core, g_counts.fixedCores,
                    g_texts.fixed);
      HibaNaplo(kErrorPlainText, line);
    }
  }
}

bool TerminalStripEntriesUpdate(const RealizationFixOptions& o, ConnectionPointTable& table, int32_t base,
                                const char* strip, int32_t& existing, int32_t& fixed) {
  bool any = false;
  for (int32_t n = 0; n < table.count && n < kConnectionPointsBuffer; ++n) {
    ConnectionPointEntry& entry = table.entries[n];
    if (entry.inUse != kTerminalInUse) continue;
    bool changed = false;
    if (o.terminalExisting && entry.value7 != kExisting) {
      entry.value7 = kExisting;
      ++existing;
      changed = true;
    }
    if (o.terminalFixed && entry.positionLock != kTerminalFixed) {
      entry.positionLock = kTerminalFixed;
      ++fixed;
      changed = true;
    }
    if (!changed) continue;
    any = true;
    char line[300];
    if (entry.nameMode > 0)
      std::snprintf(line, sizeof line, "   %s: %s:%.*s", g_texts.terminal, strip,
                    static_cast<int>(strnlen(entry.sub[0].label, sizeof entry.sub[0].label)), entry.sub[0].label);
    else
      std::snprintf(line, sizeof line, "   %s: %s:%i", g_texts.terminal, strip, base + 1 + n);
    Reported(line);
  }
  return any;
}

void PlaceTerminalStripsUpdate(const RealizationFixOptions& o) {
  g_counts.existingTerminals = g_counts.fixedTerminals = 0;
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 0, 0) != -1) {
    // Without the terminal tables the run cannot be finished: it ends as broken off.
    WorkerKeepRunningSet(0);
    return;
  }
  const PlaceStore& places = Places();
  for (int32_t o1 = 0; o1 < kPlaceMaximum && WorkerKeepRunning(); ++o1) {
    const int32_t p = places.order[o1];
    if (p < 0 || p >= places.count) continue;
    const PlaceRecord& place = places.records[static_cast<size_t>(p)];
    if (place.order <= 0 || place.planned == 0) continue;
    char designation[128] = "";
    AppendFieldPrefix(designation);
    const int fieldIndex = PlaceFieldIndex(p);
    if (fieldIndex >= 0 && fieldIndex < 255)
      Append(designation, sizeof designation, ProjectFieldNames().designation[fieldIndex], 16);
    AppendPlacePrefix(designation);
    Append(designation, sizeof designation, place.name, 16);
    for (int32_t k = 1; k <= kPlaceRails && WorkerKeepRunning(); ++k) {
      if (place.kind && place.railName[k - 1][0] == '.') continue;
      ReadFieldConnectionPoints(kConnectionPointsUnit, p + 1, k);
      ConnectionPointTable& table = ConnectionPoints();
      if (table.count <= 0) continue;
      char strip[160] = "";
      std::snprintf(strip, sizeof strip, "%s", designation);
      AppendDevicePrefix(strip);
      Append(strip, sizeof strip, place.stripName[k - 1], 16);
      if (TerminalStripEntriesUpdate(o, table, place.railValue[k - 1], strip, g_counts.existingTerminals,
                                     g_counts.fixedTerminals) &&
          WriteFieldConnectionPoints(p + 1, k, 1) != 0)
        WriteFailed(strip);
    }
  }
  if (o.terminalExisting) CountLine(g_texts.terminal, g_counts.existingTerminals, g_texts.existing);
  if (o.terminalFixed) CountLine(g_texts.terminal, g_counts.fixedTerminals, g_texts.fixed);
  DataBaseUnitCloseQuiet(kConnectionPointsUnit);
}

void PlaceItemsSetExisting(const char* text, bool markedPlacesOnly) {
  if (cableentry::FieldMaterialListAlloc() != 0 || !FieldUnit().fieldOpen) {
    cableentry::FieldMaterialListFree();
    WorkerKeepRunningSet(0);
    return;
  }
  const PlaceStore& places = Places();
  const std::string label = cp1250::FromUtf8("Szereléshelyek szekrényei és egyéb anyagai");
  for (int32_t o1 = 0; o1 < kPlaceMaximum && WorkerKeepRunning(); ++o1) {
    const int32_t p = places.order[o1];
    if (p < 0 || p >= places.count) continue;
    const PlaceRecord& place = places.records[static_cast<size_t>(p)];
    if (place.order <= 0 || place.planned == 0) continue;
    if (markedPlacesOnly && !place.PlaceGenerationMark) continue;
    char designation[80] = "";
    PlaceSignText(1, p + 1, 0, designation);
    if (Detail()) {
      char line[160];
      std::snprintf(line, sizeof line, cp1250::FromUtf8("Szereléshely: %s").c_str(), designation);
      ProgressStatusText(line);
    }
    cableentry::FieldMaterialListRead(p + 1);
    cableentry::FieldMaterialList* list = cableentry::FieldMaterials().list;
    if (!list) continue;
    int32_t changed = 0;
    for (int e = 0; e < list->count && e < cableentry::kFieldMaterialMost; ++e)
      if (list->entries[e].status != kExisting) {
        list->entries[e].status = kExisting;
        ++changed;
      }
    if (changed == 0) continue;
    // A list that could not be stored keeps its old codes: it is reported, not counted.
    if (cableentry::FieldMaterialListWrite(p + 1) != 0) {
      WriteFailed((std::string(designation) + cp1250::FromUtf8(" anyaglistája")).c_str());
      continue;
    }
    CountLine(label.c_str(), changed, text);
  }
  cableentry::FieldMaterialListFree();
}

bool CableCoreCellsFix() {
  bool any = false;
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      const uint32_t w1 = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
      const uint32_t w3 = static_cast<uint32_t>(logical::LogicalWord(3, column, row));
      if ((w1 & 1u) == 0 || (w1 & (1u << 17)) == 0 || logical::CellContentPart(w3) != kCableCoreKind) continue;
      int32_t* w4 = logical::LogicalWordRef(4, column, row);
      if (!w4 || (*w4 & 5) == 5) continue;
      *w4 |= 5;
      any = true;
      HostPageChanged();
      if (Detail()) {
        const uint32_t word4 = static_cast<uint32_t>(*w4);
        const int32_t core = static_cast<int32_t>((word4 >> 9) & 0x3F) +
                             ((static_cast<uint32_t>(logical::LogicalWord(2, column, row)) & (1u << 16)) ? 64 : 0);
        char line[120];
        std::snprintf(line, sizeof line, "%s=%i, %s=%i.", g_texts.cable, static_cast<int32_t>((word4 >> 15) & 0x3FF),
                      g_texts.core, core);
        ProgressStatusText(line);
      }
      if (Shown()) logical::LogicalCellDrawCableCore(1, column, row);
    }
  return any;
}

bool TerminalCellsSetExistingOrFixed(const RealizationFixOptions& o) {
  bool any = false;
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      const uint32_t w1 = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
      if ((w1 & (1u << 16)) == 0 || (w1 & 1u) != 0) continue;
      int32_t* w3 = logical::LogicalWordRef(3, column, row);
      int32_t* w4 = logical::LogicalWordRef(4, column, row);
      if (!w3 || !w4) continue;
      const int32_t number = static_cast<int32_t>((static_cast<uint32_t>(*w3) >> 8) & 0x3FF);
      const int32_t symbol = logical::LogicalCellTerminalSymbol(column, row);
      if (number == 0 || symbol == 0 || symbol == 1) continue;
      bool changed = false;
      if (o.terminalFixed && (*w3 & 3) != 3) {
        *w3 |= 3;
        changed = true;
      }
      if (o.terminalExisting && logical::LogicalTerminalKind(column, row) != 1) {
        uint32_t word = static_cast<uint32_t>(*w4);
        word = (word & ~(3u << 28) & ~(1u << 31)) | (1u << 28);
        *w4 = static_cast<int32_t>(word);
        changed = true;
      }
      if (!changed) continue;
      any = true;
      HostPageChanged();
      if (Detail()) {
        int32_t frame = 0, strip = 0;
        const int32_t place = logical::LogicalCellPlaceNumber(column, row, &frame, &strip);
        // A cell without its strip in the first word keeps it in the third, from 0.
        if (strip == 0) strip = static_cast<int32_t>((static_cast<uint32_t>(*w3) >> 18) & 0x3F) + 1;
        char designation[80] = "";
        PlaceSignText(0, place, 0, designation);
        const PlaceStore& places = Places();
        const char* stripName = place >= 1 && place <= places.count && strip >= 1 && strip <= kPlaceRails
                                    ? places.records[static_cast<size_t>(place - 1)].stripName[strip - 1]
                                    : "";
        char line[200];
        std::snprintf(line, sizeof line, "%s:+%s-%.16s:%i", g_texts.terminal, designation, stripName, number);
        ProgressStatusText(line);
      }
      if (Shown()) logical::LogicalCellDraw(1, column, row, 0);
    }
  return any;
}

void CostCodeFixCircuitPages(const RealizationFixOptions& o) {
  const bool signs = o.circuit && o.signs;
  if (signs) PageTitlesLoad();
  PageCountsLoad();
  const int32_t pages = PageList().currentCount;
  Worker().total += pages;
  PageProgressAdvance(0);
  if (o.deviceExisting && WorkerKeepRunning()) DevicesSetExisting(o);
  if ((o.cableFixed || o.cableExisting) && WorkerKeepRunning()) CablesSetExistingOrFixed(o);
  if ((o.terminalFixed || o.terminalExisting) && WorkerKeepRunning()) {
    TextInto(g_texts.terminal, sizeof g_texts.terminal, RealizationShellText(164, "Sorkapocs"));
    PlaceTerminalStripsUpdate(o);
  }
  if (o.placeExisting && WorkerKeepRunning()) PlaceItemsSetExisting(g_texts.existing, o.markedPlacesOnly);
  const bool cells = o.cableFixed || o.terminalFixed || o.terminalExisting;
  if (!signs && !cells) return;
  CurrentAnalysisRun().pages = pages;
  bool signsChanged = false;
  for (int32_t page = 1; page <= pages && WorkerKeepRunning(); ++page) {
    AnalysisPageLoadProgress(page, signs ? 1 : 0, 0);
    if (signs && RealizationPageSignsDelete()) {
      signsChanged = true;
      if (Shown()) {
        SetDrawLight();
        FastWindowRedraw();
        SetHighLight();
      }
    }
    if (o.cableFixed) CableCoreCellsFix();
    if (o.terminalFixed || o.terminalExisting) TerminalCellsSetExistingOrFixed(o);
    AnalysisPageSaveProgress(page, signs ? 1 : 0);
  }
  if (signs && signsChanged) SaveMarkerContextList();
}
