// The collection of the field connect cables through the fields' page connection files.
#include "fieldcables/field_connect_tree.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cablesearch/cable_mark_search.h"
#include "raster/connections/page_wire.h"
#include "frame/ell.h"
#include "fieldcables/field_connect_switch.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "stores/cable_file.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int kMessageNoPageWire = 131;
constexpr int kMessageUnknownPageWire = 132;
constexpr int kMessageMismatch = 22527;

FieldConnectCableTree g_tree;

Ell* KeepRunningRecord() { return ModuleEll(); }
bool KeepRunning() {
  const Ell* ell = KeepRunningRecord();
  return !ell || ell->KeepRunning != 0;
}
void KeepRunningSet(int value) {
  if (Ell* ell = KeepRunningRecord()) ell->KeepRunning = value;
}
// Escape stops every later step of the refresh.
bool Stopped(HWND window) {
  if (EscapePressedCheck(window)) KeepRunningSet(0);
  return !KeepRunning();
}
void MismatchAdd() {
  if (Ell* ell = KeepRunningRecord()) ++ell->RunErrorCount;
}

bool PointInRange(const PageWireRecord& r) {
  return r.Page >= 1 && r.Page <= 512 && r.Column <= 80 && r.Row <= 49;
}

std::string FieldText(int field) {
  char text[64];
  const char* name = field >= 1 && field <= kFieldSlots ? ProjectFieldNames().designation[field - 1] : "";
  std::snprintf(text, sizeof text, "(%i.) =%.17s", field, name);
  return text;
}

int Message(HWND window, int id, int field, int type) {
  return VolmarkBoxQuestion(window, ModuleResourceInstance(), id, FieldText(field).c_str(), MB_ICONHAND, type);
}

}  // namespace

int PageWireKind(const PageWireRecord& record) { return record.State; }
int PageWireCableNumber(const PageWireRecord& record) { return record.CableIndex; }
int PageWireCableField(const PageWireRecord& record) { return record.CableFile; }
int PageWireCoreNumber(const PageWireRecord& record) { return static_cast<uint8_t>(record.Element.NameB[1]); }

FieldConnectCableTree& FieldConnectTree() { return g_tree; }

int FieldConnectTreeAdd(int drawingField, int cableFile, int cableNumber, int core, int page, int column, int row) {
  if (drawingField < 1 || drawingField > kTreeFields || cableFile < 1 || cableFile > kTreeCableFiles ||
      cableNumber < 1 || cableNumber > kTreeCables || core < 1 || core > kFieldConnectCores || page < 1 ||
      page > 512 || column < 0 || column > 80 || row < 0 || row > 49)
    return 1;
  FieldConnectCableTree& tree = g_tree;
  if (!tree.fields) {
    tree.fields = static_cast<FieldConnectCableTree::FieldLevel*>(std::calloc(kTreeFields, sizeof *tree.fields));
    if (!tree.fields) return 1;
  }
  FieldConnectCableTree::FieldLevel& field = tree.fields[drawingField - 1];
  if (!field.files) {
    field.files = static_cast<FieldConnectCableTree::CableFileLevel*>(std::calloc(kTreeCableFiles, sizeof *field.files));
    if (!field.files) return 1;
  }
  FieldConnectCableTree::CableFileLevel& file = field.files[cableFile - 1];
  if (!file.cables) {
    file.cables = static_cast<FieldConnectTreeCable*>(std::calloc(kTreeCables, sizeof *file.cables));
    if (!file.cables) return 1;
  }
  FieldConnectTreeCable& cable = file.cables[cableNumber - 1];
  if (!cable.present) {
    cable.present = true;
    ++file.count;
    ++field.count;
    cable.record.Kind = kSearchRowCable;
    cable.record.DrawingField = static_cast<uint8_t>(drawingField - 1);
    cable.record.CableField = static_cast<uint8_t>(cableFile - 1);
    cable.record.CableNumber = static_cast<int16_t>(cableNumber);
    cable.record.EndAPlace = cable.record.EndBPlace = -1;
  }
  CableSearchCore& slot = cable.record.cores[core - 1];
  slot.ArrivalPage = static_cast<int16_t>(page);
  slot.ArrivalColumn = static_cast<uint8_t>(column);
  slot.ArrivalRow = static_cast<uint8_t>(row);
  return 0;
}

FieldConnectTreeCable* FieldConnectTreeCableAt(int drawingField, int cableFile, int cableNumber) {
  if (!g_tree.fields || drawingField < 1 || drawingField > kTreeFields || cableFile < 1 ||
      cableFile > kTreeCableFiles || cableNumber < 1 || cableNumber > kTreeCables)
    return nullptr;
  const FieldConnectCableTree::FieldLevel& field = g_tree.fields[drawingField - 1];
  if (!field.files || !field.files[cableFile - 1].cables) return nullptr;
  FieldConnectTreeCable& cable = field.files[cableFile - 1].cables[cableNumber - 1];
  return cable.present ? &cable : nullptr;
}

void FieldConnectTreeFree() {
  if (g_tree.fields) {
    for (int f = 0; f < kTreeFields; ++f) {
      FieldConnectCableTree::FieldLevel& field = g_tree.fields[f];
      if (!field.files) continue;
      for (int c = 0; c < kTreeCableFiles; ++c) std::free(field.files[c].cables);
      std::free(field.files);
    }
    std::free(g_tree.fields);
  }
  g_tree = FieldConnectCableTree{};
}

void TracePageConnections(HWND window) {
  KeepRunningSet(1);
  if (Ell* ell = KeepRunningRecord()) ell->RunErrorCount = 0;
  const int current = FieldUnit().currentField;
  raster::PageWireFile file;
  const int opened = raster::PageWireFileOpen(current, false, file);
  if (opened != 0) {
    Message(window, opened == kMessageUnknownPageWire ? kMessageUnknownPageWire : kMessageNoPageWire, current, MB_OK);
    return;
  }
  PageWireRecord record;
  while (!Stopped(window) && raster::PageWireRecordNext(file, record)) {
    const int target = record.PartnerField;
    if (!PointInRange(record) || target == 0 || record.PartnerPage == 0 || PageWireKind(record) == 1 ||
        target == current || target > kFieldSlots || ProjectFieldTitles().flag[target - 1] != 2)
      continue;
    ReadPageConnectionInfo(window, record);
  }
  raster::PageWireFileClose(file);
}

void ReadPageConnectionInfo(HWND window, PageWireRecord origin) {
  const int current = FieldUnit().currentField;
  const int target = origin.PartnerField;
  raster::PageWireFile file;
  const int opened = raster::PageWireFileOpen(target, false, file);
  if (opened == kMessageNoPageWire) {
    char folder[MAX_PATH] = "";
    DataDirectoryGet(2, target, folder);
    const bool missing = GetFileAttributesA((std::string(folder) + "PageWire.Inf").c_str()) == INVALID_FILE_ATTRIBUTES;
    // An empty file is only told; one that cannot be opened may stop the whole refresh.
    if (Message(window, kMessageNoPageWire, target, missing ? MB_OKCANCEL : MB_OK) == IDCANCEL) KeepRunningSet(0);
    return;
  }
  if (opened != 0) {
    if (Message(window, kMessageUnknownPageWire, target, MB_OKCANCEL) == IDCANCEL) KeepRunningSet(0);
    return;
  }
  PageWireRecord r;
  while (!Stopped(window) && raster::PageWireRecordNext(file, r)) {
    if (!PointInRange(r) || r.PartnerField == 0 || r.PartnerField == target) continue;
    const bool pointsBack = r.PartnerField == current && r.PartnerPage == origin.Page &&
                            r.PartnerColumn == origin.Column && r.PartnerRow == origin.Row;
    const bool sitsThere = r.Page == origin.PartnerPage && r.Column == origin.PartnerColumn &&
                           r.Row == origin.PartnerRow;
    if (!pointsBack && !sitsThere) continue;
    if (!(pointsBack && sitsThere)) MismatchAdd();
    if (PageWireKind(r) == 1)
      FieldConnectTreeAdd(target, PageWireCableField(r), PageWireCableNumber(r), PageWireCoreNumber(r), origin.Page,
                          origin.Column, origin.Row);
    break;
  }
  raster::PageWireFileClose(file);
}

void CableSearchRecordBuild(int fieldIndex, int cableFileIndex, int cableIndex) {
  FieldConnectTreeCable* cable = FieldConnectTreeCableAt(fieldIndex + 1, cableFileIndex + 1, cableIndex + 1);
  if (!cable) return;
  FieldConnectCableFill(cableIndex, cable->record.data, cable->record.cores);
}

void FieldConnectTreeLoadFile(HWND window, int fieldIndex, int cableFileIndex) {
  const FieldConnectCableTree::FieldLevel& field = g_tree.fields[fieldIndex];
  const FieldConnectCableTree::CableFileLevel& file = field.files[cableFileIndex];
  CableFieldFolderSet(fieldIndex + 1);
  // A field without that cable file has none of its cables; reading makes no file there.
  if (GetFileAttributesA(CableFileNameMake(cableFileIndex + 1).c_str()) == INVALID_FILE_ATTRIBUTES) return;
  if (CableFileRead(cableFileIndex + 1) == -1) return;
  for (int c = 0; c < kTreeCables; ++c) {
    if (!file.cables[c].present) continue;
    if (Stopped(window)) return;
    if (CableRecordRead(c, 2) == 2) CableSearchRecordBuild(fieldIndex, cableFileIndex, c);
  }
}

void FieldConnectTreeLoad(HWND window) {
  if (!g_tree.fields) return;
  const int remembered = FieldUnit().currentField;
  const CableStoreKept kept;
  for (int f = 0; f < kTreeFields; ++f) {
    const FieldConnectCableTree::FieldLevel& field = g_tree.fields[f];
    if (field.count == 0 || !field.files) continue;
    if (Stopped(window)) break;
    if (FieldConnectFieldSwitch(f + 1) != 0) break;
    bool stopped = false;
    for (int c = 0; c < kTreeCableFiles && !stopped; ++c) {
      if (field.files[c].count == 0) continue;
      if (Stopped(window)) {
        stopped = true;
        break;
      }
      FieldConnectTreeLoadFile(window, f, c);
    }
    if (stopped) break;
  }
  FieldConnectFieldSwitch(remembered);
}

int FieldConnectTreeWalk(HWND window, int mode, int* firstField, std::vector<CableSearchRecord>* rows,
                         std::vector<FieldConnectCableEntry>* entries) {
  if (firstField) *firstField = 0;
  if (!g_tree.fields) return 0;
  int count = 0;
  for (int f = 0; f < kTreeFields; ++f) {
    const FieldConnectCableTree::FieldLevel& field = g_tree.fields[f];
    if (field.count == 0 || !field.files) continue;
    if (firstField && *firstField == 0) *firstField = f + 1;
    if (mode == 0) ++count;
    if (mode == 1) {
      CableSearchRecord heading{};
      heading.Kind = kSearchRowHeading;
      heading.DrawingField = static_cast<uint8_t>(f);
      rows->push_back(heading);
    }
    for (int c = 0; c < kTreeCableFiles; ++c) {
      const FieldConnectCableTree::CableFileLevel& file = field.files[c];
      if (file.count == 0 || !file.cables) continue;
      for (int n = 0; n < kTreeCables; ++n) {
        const FieldConnectTreeCable& cable = file.cables[n];
        if (!cable.present) continue;
        if (Stopped(window)) return 0;
        ++count;
        if (mode == 1) {
          CableSearchRecord row{};
          row.Kind = kSearchRowCable;
          row.DrawingField = static_cast<uint8_t>(f);
          row.CableField = static_cast<uint8_t>(c);
          row.CableNumber = static_cast<int16_t>(n + 1);
          row.EndAPlace = row.EndBPlace = -1;
          row.data = cable.record.data;
          std::memcpy(row.cores, cable.record.cores, sizeof(CableSearchCore) * row.data.CoreCount);
          rows->push_back(row);
        } else if (mode == 2) {
          FieldConnectCableEntry entry{};
          entry.DrawingField = static_cast<uint8_t>(f);
          entry.CableField = static_cast<uint8_t>(c);
          entry.CableNumber = static_cast<int16_t>(n + 1);
          entry.data = cable.record.data;
          entries->push_back(entry);
        }
      }
    }
  }
  return count;
}

void FieldConnectListRefresh(HWND dialog) {
  FieldConnectCableList& list = FieldConnectCables();
  list.rows.clear();
  list.loaded = true;
  WaitCursorBegin();
  TracePageConnections(dialog);
  if (KeepRunning()) FieldConnectTreeLoad(dialog);
  int first = 0;
  if (KeepRunning()) {
    const int count = FieldConnectTreeWalk(dialog, 0, &first);
    try {
      list.rows.reserve(static_cast<size_t>(count));
      if (KeepRunning()) FieldConnectTreeWalk(dialog, 1, &first, &list.rows);
    } catch (const std::bad_alloc&) {
      list.rows.clear();
    }
    if (list.searchField <= 0 && first > 0) list.searchField = first;
    CablePlaceMatch(dialog, list.rows);
  }
  const Ell* ell = KeepRunningRecord();
  if (ell && ell->RunErrorCount > 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%i", ell->RunErrorCount);
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kMessageMismatch, text, MB_ICONHAND, MB_OK);
  }
  if (KeepRunning()) WriteFieldConnectCables(dialog);
  FieldConnectTreeFree();
  FieldConnectSearchFieldSettle(list, first, list.searchField, false);
  FieldConnectSearchFieldShow(dialog, list.searchField);
  WaitCursorEnd();
}

}  // namespace circuit
