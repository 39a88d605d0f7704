// The cable analyses of a field (connection analyses layer): core marks into the cable
// files, numbering, designations, position lines and the cores' ends.
#include "cable_analysis.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "base/analysis_state.h"
#include "connections/cable_type.h"
#include "connections/field_connection_labels.h"
#include "cp1250.h"
#include "equipment/wire_trace.h"
#include "equipment/work_files.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "base/analysis_run.h"
#include "plans/error_log.h"
#include "raster/wires/raster_trace.h"
#include "record_api.h"
#include "stores/cable_end_text.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCoreMarkPart = logical::kKindCableMark2;
constexpr uint32_t kOccupied = 1u;
constexpr uint32_t kOrigin = 0x20000u;
constexpr int16_t kTouched = 63;
constexpr int32_t kSlots = 62;

// The words of a core mark's fourth raster word.
constexpr uint32_t kFixedReference = 1u << 0;
constexpr uint32_t kBreakGiven = 1u << 1;
constexpr uint32_t kCoreFixed = 1u << 2;

uint32_t Word(int plane, int32_t column, int32_t row) {
  return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
}

bool IsCoreMark(int32_t column, int32_t row) {
  const uint32_t flags = Word(1, column, row);
  return (flags & kOccupied) && (flags & kOrigin) && logical::CellContentPart(Word(3, column, row)) == kCoreMarkPart;
}

int32_t MarkBreak(uint32_t fourth) { return static_cast<int32_t>((fourth >> 3) & 0x3F); }
int32_t MarkCore(int32_t column, int32_t row) { return logical::LogicalCellCoreNumber(column, row); }
int32_t MarkReference(int32_t column, int32_t row) {
  return logical::LogicalCellCableIndex(logical::LogicalWordRef(4, column, row));
}
// The field a mark belongs to: 0 is the page's own.
int32_t MarkField(int32_t column, int32_t row) {
  int32_t field = static_cast<int32_t>((Word(4, column, row) >> 25) & 0x7F);
  if (Word(2, column, row) & 0x80000000u) field += 128;
  return field == 0 ? FieldUnit().currentField : field;
}

// The index entry's words as the analysis reads them.
int16_t EntryBreak(const CableIndexEntry& e) { return e.marks.signFixed; }
int16_t EntryNumber(const CableIndexEntry& e) { return e.marks.sign; }
int16_t EntryFull(const CableIndexEntry& e) {
  int16_t v = 0;
  std::memcpy(&v, e.marks.spare22, sizeof v);
  return v;
}
void SetEntryFull(CableIndexEntry& e, int16_t v) { std::memcpy(e.marks.spare22, &v, sizeof v); }
bool EntryUsed(const CableIndexEntry& e) { return e.offset > 0 || EntryNumber(e) == kTouched; }
bool SameEnds(const CableIndexEntry& e, int32_t p1, int32_t r1, int32_t p2, int32_t r2) {
  return e.place1 == p1 && e.rail1 == r1 && e.place2 == p2 && e.rail2 == r2;
}
void SetEnds(CableIndexEntry& e, int32_t p1, int32_t r1, int32_t p2, int32_t r2) {
  e.place1 = static_cast<int16_t>(p1);
  e.rail1 = static_cast<int16_t>(r1);
  e.place2 = static_cast<int16_t>(p2);
  e.rail2 = static_cast<int16_t>(r2);
}

std::string Text(const char* utf8) { return cp1250::FromUtf8(utf8); }
const std::string& FieldLabel() {
  static const std::string text = Text("Mező:.....");
  return text;
}
const std::string& CableLabel() {
  static const std::string text = Text("Kábel......");
  return text;
}
const std::string& CoreLabel() {
  static const std::string text = Text("Ér.......");
  return text;
}

void FieldStatus(int32_t field, int32_t position) {
  if (!WorkerShowTexts()) return;
  char text[96];
  if (position < 0)
    std::snprintf(text, sizeof text, "%s %i, %s: -", FieldLabel().c_str(), field, CableLabel().c_str());
  else
    std::snprintf(text, sizeof text, "%s %i, %s: %i.", FieldLabel().c_str(), field, CableLabel().c_str(), position);
  ProgressStatusText(text);
}
void Detail(const char* text) { HibaNaplo(kErrorContinuation, text); }
void Shown(int32_t column, int32_t row) {
  if (ProgressOption(kOptionPagesShown)) logical::LogicalCellRedraw(1, column, row);
}
bool Stopped() { return !WorkerKeepRunning(); }

std::string PlaceText(int32_t place, int32_t rail) {
  char text[64] = {};
  PlaceSignText(1, place, rail, text);
  return text;
}

// The cable files the analysis reads and writes are those in the current field's folder,
// and their faults go to the analysis error list rather than into boxes on the worker.
void CableFolderSet() {
  CableFieldFolderSet(FieldUnit().currentField);
  Cables().analysisMode = 1;
}

// The cable file of a field: one that is missing is made with an empty index.
bool CableFileOpen(int32_t field) {
  if (CableFileRead(field) == 2) return true;
  return CableFileRead(field) == 2;
}

// Phase 11 writes the cable signs: its byte in a run of all ticked phases, or the phase run
// alone, and only while the settings name a kind of cable sign.
bool CableSignsWritten() {
  const AnalysisRun& run = CurrentAnalysisRun();
  return CableSignWritingAllowed() && ((run.phase == -1 && SettingsByte(kPhase11Byte) != 0) || run.phase == 11);
}

struct ActiveFields {
  uint8_t table[255];
  ActiveFields() { CableFieldsMark(table); }
  bool Active(int32_t field) const { return field >= 1 && field <= 254 && table[field] == 2; }
};

// The mark being placed: its cell, its wire's two ends and its words.
struct CoreMark {
  int32_t page = 0, column = 0, row = 0;
  int32_t firstColumn = 0, firstRow = 0, secondColumn = 0, secondRow = 0;
  int32_t place1 = 0, rail1 = 0, place2 = 0, rail2 = 0;
  uint32_t fourth = 0;
  int32_t core = 0;
};

// The first free core among the cores given out automatically; -1 none.
int32_t FreeAutomaticCore(const CableRecord& r) {
  const int32_t usable = std::max(0, static_cast<int32_t>(r.coreCount) - static_cast<int32_t>(r.spareCores));
  for (int32_t i = 0; i < usable && i < kCableCoresMaximum; ++i)
    if (r.core[i].inUse == 0) return i;
  return -1;
}

void CoreCountLine(int32_t id, const char* fallback, int32_t a, int32_t b) {
  char line[160];
  std::snprintf(line, sizeof line, AnalysisText(id, fallback).c_str(), a, b);
  Detail(line);
}

// The entry the mark's cable takes (steps 3-5); -1 the mark is dropped.
int32_t TakeCableEntry(const CoreMark& m, int32_t* breakNumber) {
  CableStore& s = Cables();
  const uint32_t f = m.fourth;
  int32_t k = MarkBreak(f);
  if (k > 62 && !(f & (kBreakGiven | kFixedReference))) {
    ErrorListAddMessage(603, m.page, m.column, m.row);
    k = 62;
  }
  if (f & kFixedReference) {
    int32_t i = static_cast<int32_t>((f >> 15) & 0x3FF) - 1;
    if (i >= kCableIndexRead) {
      ErrorListAddMessage(603, m.page, m.column, m.row);
      i = kCableIndexRead;
    } else if (i < 0) {
      ErrorListAddMessage(603, m.page, m.column, m.row);
      i = 0;
    }
    if (i >= kCableIndexRead) i = kCableIndexRead - 1;
    CableIndexEntry& e = s.index[i];
    *breakNumber = k;
    if (!EntryUsed(e)) {
      std::memset(&e, 0, sizeof e);
      SetEnds(e, m.place1, m.rail1, m.place2, m.rail2);
      e.marks.signFixed = static_cast<int16_t>(k);
      e.marks.listMark = 1;
      return i;
    }
    if (SameEnds(e, m.place1, m.rail1, m.place2, m.rail2) && EntryFull(e) == 0 && EntryBreak(e) == k) {
      e.marks.listMark = 1;
      return i;
    }
    if (e.marks.listMark) {
      ErrorListAddMessage(604, m.page, m.column, m.row);
      return -1;
    }
    int32_t free = -1;
    for (int32_t j = 0; j < kCableIndexRead && free < 0; ++j)
      if (!EntryUsed(s.index[j])) free = j;
    if (free < 0) {
      ErrorListAddMessage(605, m.page, m.column, m.row);
      return -1;
    }
    SwapCableIndexEntries(i, free);
    // The displaced cable goes on under its new position.
    if (CableRecordRead(free, 2) == 2) CableRecordWrite(free, 2);
    CableIndexEntry& taken = s.index[i];
    std::memset(&taken, 0, sizeof taken);
    SetEnds(taken, m.place1, m.rail1, m.place2, m.rail2);
    taken.marks.signFixed = static_cast<int16_t>(k);
    taken.marks.listMark = 1;
    return i;
  }
  const int32_t wanted = (f & kBreakGiven) ? k : 0;
  *breakNumber = wanted;
  for (int32_t j = 0; j < kCableIndexRead; ++j) {
    const CableIndexEntry& e = s.index[j];
    if (EntryUsed(e) && SameEnds(e, m.place1, m.rail1, m.place2, m.rail2) && EntryFull(e) == 0 &&
        EntryBreak(e) == wanted)
      return j;
  }
  for (int32_t j = 0; j < kCableIndexRead; ++j) {
    CableIndexEntry& e = s.index[j];
    if (EntryUsed(e)) continue;
    std::memset(&e, 0, sizeof e);
    SetEnds(e, m.place1, m.rail1, m.place2, m.rail2);
    e.marks.signFixed = static_cast<int16_t>(wanted);
    return j;
  }
  ErrorListAddMessage(605, m.page, m.column, m.row);
  return -1;
}

void CoreStatus(int32_t cable, int32_t core, int32_t field, uint32_t fourth) {
  if (!WorkerShowTexts()) return;
  char text[160];
  std::snprintf(text, sizeof text, "%s=%4i, %s=%3i, %s %3i.", CableLabel().c_str(), cable, CoreLabel().c_str(), core,
                FieldLabel().c_str(), field);
  std::string line = text;
  if (fourth & kBreakGiven) line += " (" + Text("Sorszám.......") + ")";
  if (fourth & kCoreFixed) line += " (" + CoreLabel() + ")";
  ProgressStatusText(line.c_str());
}

}  // namespace

void CableFieldsMark(uint8_t* table255) {
  std::memset(table255, 255, 255);
  PlaceFieldsMark(table255);
}

namespace {

// The cables of the cable files that no core mark ever placed (entered in the cable list,
// every core without a page): the analysis neither renumbers nor drops them, so that a
// run keeps the cables the designer entered by hand.
std::set<std::pair<int32_t, int32_t>>& UnplacedCables() {
  static std::set<std::pair<int32_t, int32_t>> cables;
  return cables;
}

bool AnyCorePlaced(const CableRecord& r) {
  for (int32_t c = 0; c < r.coreCount && c < kCableCoresMaximum; ++c)
    if (r.core[c].page > 0) return true;
  return false;
}

}  // namespace

bool CableNeverPlaced(int32_t field, int32_t index) { return UnplacedCables().count({field, index}) != 0; }

int32_t ResetCableCores() {
  CableFolderSet();
  UnplacedCables().clear();
  const ActiveFields active;
  for (int32_t field = 1; field <= 254; ++field) {
    FieldStatus(field, -1);
    if (!active.Active(field)) {
      DeleteFileA(CableFileNameMake(field).c_str());
      continue;
    }
    if (CableFileRead(field) != 2) continue;
    CableStore& s = Cables();
    for (int32_t i = 0; i < kCableIndexRead; ++i) {
      CableIndexEntry& e = s.index[i];
      if (e.offset > 0) {
        FieldStatus(field, i + 1);
        if (CableRecordRead(i, 2) == 2) {
          CableRecord& r = s.record;
          if (!AnyCorePlaced(r)) {
            UnplacedCables().insert({field, i});
            continue;
          }
          for (int32_t c = 0; c < kCableCoresMaximum; ++c) {
            char name[16];
            std::memcpy(name, r.core[c].designation, sizeof name);
            std::memset(&r.core[c], 0, sizeof r.core[c]);
            if (c < r.coreCount) std::memcpy(r.core[c].designation, name, sizeof name);
          }
          CableRecordWrite(i, 2);
        }
      }
      e.marks.sign = 0;
      SetEntryFull(e, 0);
      e.marks.listMark = 0;
    }
    if (CableFileCreate() != 2) return -1;
  }
  PageProgressAdvance(CurrentAnalysisRun().pages);
  return 2;
}

int32_t ResetCables(int32_t, int32_t) {
  ProgressInfoText(Text("Kábelek alaphelyzetbe állítása.......").c_str());
  if (ResetCableCores() == 2) return 0;
  // The cores of the old marks would be counted again by this run's marks: the run cannot
  // go on over a cable file whose index kept them.
  const std::string name = CableFileNameMake(Cables().currentFile);
  char line[400];
  std::snprintf(line, sizeof line, "%s %s", Text("A kábelfájl indexe nem írható, az elemzés leáll:").c_str(),
                name.c_str());
  HibaNaplo(-1, line);
  WorkerKeepRunningSet(0);
  return -1;
}

int32_t AnalyzePageCableMarks(int32_t page, int32_t) {
  CableFolderSet();
  ProgressInfoText(Text("Kábel elemzés.......").c_str());
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (Stopped()) return 0;
      if (IsCoreMark(column, row)) AssignCoreMark(page, 0, column, row);
    }
  PageProgressAdvance(5);
  return 0;
}

namespace {

// The mounting place and rail a wire end cell stands in (no rail in a place of kind 4).
int32_t WireEndPlace(int32_t column, int32_t row, int32_t* rail) {
  const int32_t place = logical::LogicalCellPlaceNumber(column, row, nullptr, rail);
  const PlaceStore& places = Places();
  if (place >= 1 && place <= static_cast<int32_t>(places.records.size()) && places.records[place - 1].kind == 4)
    *rail = 0;
  return place;
}

// The place and rail at the end of the mark's wire in `direction` on this page.
int32_t MarkWireEndPlace(int32_t column, int32_t row, int32_t direction, int32_t* rail) {
  *rail = 0;
  if (!raster::IsRasterDirection(direction)) return 0;
  raster::RasterFollowLine(&column, &row, direction);
  return WireEndPlace(column, row, rail);
}

}  // namespace

void AssignCoreMark(int32_t page, int32_t rowBase, int32_t column, int32_t row) {
  Shown(column, row);
  const int32_t leaving = raster::RasterNextLink(column, row, 16);
  int32_t c1 = column, r1 = row, c2 = column, r2 = row;
  if (raster::IsRasterDirection(leaving)) {
    raster::RasterFollowLine(&c1, &r1, leaving);
    const int32_t other = raster::RasterNextLink(column, row, -leaving);
    if (raster::IsRasterDirection(other)) raster::RasterFollowLine(&c2, &r2, other);
    if (ProgressOption(kOptionPagesShown)) {
      raster::RasterLineToDrawing(1, 0, column, row, leaving);
      if (raster::IsRasterDirection(other)) raster::RasterLineToDrawing(1, 0, column, row, other);
    }
  }
  int32_t rail1 = 0, rail2 = 0;
  int32_t place1 = WireEndPlace(c1, r1, &rail1), place2 = WireEndPlace(c2, r2, &rail2);
  // The smaller place is the first side; on one place the side the wire leaves by, with the
  // smaller rail first.
  if (place2 < place1 || (place1 == place2 && rail2 < rail1)) {
    std::swap(place1, place2);
    std::swap(rail1, rail2);
    std::swap(c1, c2);
    std::swap(r1, r2);
  }
  RegisterCoreMark(rowBase, column, row, page, page, page, c1, c2, r2, r1, place1, rail1, place2, rail2);
}

void RegisterCoreMark(int32_t, int32_t column, int32_t row, int32_t page, int32_t page2, int32_t page3,
                      int32_t firstColumn, int32_t secondColumn, int32_t secondRow, int32_t firstRow,
                      int32_t firstPlace, int32_t firstRail, int32_t secondPlace, int32_t secondRail) {
  CoreMark m;
  m.page = page;
  m.column = column;
  m.row = row;
  m.firstColumn = firstColumn;
  m.firstRow = firstRow;
  m.secondColumn = secondColumn;
  m.secondRow = secondRow;
  m.fourth = Word(4, column, row);
  m.core = MarkCore(column, row);
  int32_t field = MarkField(column, row);
  const ActiveFields active;
  if (!active.Active(field)) {
    ErrorListAddMessage(602, page, column, row);
    Detail(Text("Nincs olyan szereléshely, amely az eredeti mezőhöz lenne rendelve!").c_str());
    char line[128];
    std::snprintf(line, sizeof line, "   -%s =%s, [%i]", FieldLabel().c_str(), CableFieldName(field).c_str(), field);
    Detail(line);
    field = FieldUnit().currentField;
  }
  if (!CableFileOpen(field)) return;
  if (secondPlace < firstPlace) {
    std::swap(firstPlace, secondPlace);
    std::swap(firstRail, secondRail);
    std::swap(m.firstColumn, m.secondColumn);
    std::swap(m.firstRow, m.secondRow);
  }
  m.place1 = firstPlace;
  m.rail1 = firstRail;
  m.place2 = secondPlace;
  m.rail2 = secondRail;
  CableStore& s = Cables();
  // A mark may be placed more than once: a cable without free core sends it on, and a
  // fixed core displaces an automatic one, which is placed again.
  for (int guard = 0; guard < kCableIndexRead * 2; ++guard) {
    int32_t breakNumber = 0;
    const int32_t i = TakeCableEntry(m, &breakNumber);
    if (i < 0) return;
    // A cable entered by hand that a mark now takes is one of the analysis's own.
    UnplacedCables().erase({field, i});
    CableIndexEntry& e = s.index[i];
    // A new cable takes the analysis cable type: it is checked against its catalogue first.
    if (e.offset <= 0) CheckAnalysisCableType(0);
    e.marks.sign = kTouched;
    CableRecordRead(i, 2);
    CableRecord& r = s.record;
    const uint32_t f = m.fourth;
    int32_t core = -1;
    CableCore displaced{};
    bool displacing = false;
    if (f & kCoreFixed) {
      const int32_t n = m.core;
      if (n < 1 || n > r.coreCount) {
        ErrorListAddMessage(607, m.page, m.column, m.row);
        CoreCountLine(661, "   -Erek száma: %i, megadott ér: %i.", r.coreCount, n);
        CableFileCreate();
        return;
      }
      const CableCore& held = r.core[n - 1];
      if (held.inUse == 2 && held.confirmed == 4) {
        ErrorListAddMessage(606, m.page, m.column, m.row);
        CoreCountLine(661, "   -Erek száma: %i, megadott ér: %i.", r.coreCount, n);
        CableFileCreate();
        return;
      }
      if (held.inUse == 2) {
        displaced = held;
        displacing = true;
      }
      core = n - 1;
    } else {
      core = FreeAutomaticCore(r);
      if (core < 0 && (f & (kBreakGiven | kFixedReference))) {
        ErrorListAddMessage(608, m.page, m.column, m.row);
        CoreCountLine(662, "   -Erek száma: %i, tartalék erek: %i.", r.coreCount, r.spareCores);
        CableRecordWrite(i, 2);
        CableFileCreate();
        return;
      }
      if (core < 0 && e.offset <= 0) {
        // A new cable of a type without cores to give out takes no mark.
        ErrorListAddMessage(608, m.page, m.column, m.row);
        CoreCountLine(662, "   -Erek száma: %i, tartalék erek: %i.", r.coreCount, r.spareCores);
        std::memset(&e, 0, sizeof e);
        return;
      }
      if (core < 0) {
        // This cable is full: the next one of the same ends and break number, or a new one.
        SetEntryFull(e, 2);
        CableRecordWrite(i, 2);
        continue;
      }
    }
    CoreStatus(i + 1, core + 1, field, f);
    StoreCoreMarkData(core, static_cast<int32_t>(f & kCoreFixed), m.page, page2, page3, m.column, m.firstColumn,
                      m.secondColumn, m.row, m.firstRow, m.secondRow);
    CableRecordWrite(i, 2);
    CableFileCreate();
    if (!displacing) return;
    // The displaced core is placed again as a mark of no fixed reference, break or core.
    m.page = displaced.page;
    page2 = page3 = displaced.page;
    m.column = displaced.column;
    m.row = displaced.row;
    m.firstColumn = displaced.columnA;
    m.secondColumn = displaced.columnB;
    m.firstRow = displaced.rowA;
    m.secondRow = displaced.rowB;
    m.fourth = breakNumber > 0 ? (kBreakGiven | (static_cast<uint32_t>(breakNumber) << 3)) : 0u;
    m.core = 0;
  }
}

void StoreCoreMarkData(int32_t core, int32_t fixedCore, int32_t page, int32_t page2, int32_t page3, int32_t column,
                       int32_t firstColumn, int32_t secondColumn, int32_t row, int32_t firstRow, int32_t secondRow) {
  if (core < 0 || core >= kCableCoresMaximum) return;
  CableCore& c = Cables().record.core[core];
  c.inUse = 2;
  c.confirmed = static_cast<uint8_t>(fixedCore ? 4 : 0);
  c.page = static_cast<int16_t>(page);
  c.pageA = static_cast<int16_t>(page2);
  c.pageB = static_cast<int16_t>(page3);
  c.column = static_cast<uint8_t>(column);
  c.columnA = static_cast<uint8_t>(firstColumn);
  c.columnB = static_cast<uint8_t>(secondColumn);
  c.row = static_cast<uint8_t>(row);
  c.rowA = static_cast<uint8_t>(firstRow);
  c.rowB = static_cast<uint8_t>(secondRow);
}

// ---- numbering ----

int32_t NumberCables(int32_t, int32_t) {
  CableFolderSet();
  ProgressInfoText(Text("Kábel sorszámozás.......").c_str());
  DropUnmarkedCables();
  if (NumberFieldCables() == kCableRunStopped) return 0;
  ProgressInfoText(Text("Kábel Alfanumerikus azonosítók.......").c_str());
  if (AssignAlphanumericCableIds() == kCableRunStopped) return 0;
  ProgressInfoText(Text("Kábel poziciók.......").c_str());
  if (WriteCablePositionLines() == kCableRunStopped) return 0;
  const ActiveFields active;
  for (int32_t field = 1; field <= 254; ++field)
    if (active.Active(field) && CableFileRead(field) == 2) CableFileCompact(field);
  PageProgressAdvance(CurrentAnalysisRun().pages);
  return 0;
}

void DropUnmarkedCables() {
  const ActiveFields active;
  for (int32_t field = 1; field <= 254; ++field) {
    if (!active.Active(field) || CableFileRead(field) != 2) continue;
    bool dropped = false;
    for (int32_t i = 0; i < kCableIndexRead; ++i) {
      CableIndexEntry& e = Cables().index[i];
      if (EntryNumber(e) != 0 || (e.offset == 0 && e.place1 == 0) || CableNeverPlaced(field, i)) continue;
      std::memset(&e, 0, sizeof e);
      dropped = true;
    }
    if (dropped) CableFileCreate();
  }
}

namespace {

// The rails of a place the numbering walks: every rail in use of a place with rails, else 0.
template <typename Visit>
bool ForEachRail(int32_t place, int32_t firstRail, Visit visit) {
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int32_t>(places.records.size())) return true;
  const PlaceRecord& record = places.records[place - 1];
  if (record.kind != 2) return firstRail > 0 || visit(0);
  for (int32_t rail = std::max(1, firstRail); rail <= kPlaceRails; ++rail)
    if (record.railName[rail - 1][0] != '.' && !visit(rail)) return false;
  return true;
}

int32_t PlaceAtOrder(int32_t position) {
  if (position < 0 || position >= kPlaceMaximum) return 0;
  const int32_t index = Places().order[position];
  return index >= 0 ? index + 1 : 0;
}

}  // namespace

namespace {
int32_t g_numberedField = 0;
// An entry the running position passes over: a fixed cable, or one entered by hand.
bool StaysInPlace(int32_t i) {
  return Cables().index[i].marks.listMark != 0 || CableNeverPlaced(g_numberedField, i);
}
}  // namespace

int32_t NumberFieldCables() {
  // The places are walked by their order numbers: the order table is built from the
  // place records here, as nothing before this phase needs to have built it.
  PlaceOrderIndexBuild();
  const ActiveFields active;
  for (int32_t field = 1; field <= 254; ++field) {
    if (Stopped()) return kCableRunStopped;
    if (!active.Active(field) || CableFileRead(field) != 2) continue;
    g_numberedField = field;
    if (WorkerShowTexts()) {
      char text[64];
      std::snprintf(text, sizeof text, "%s %i.", FieldLabel().c_str(), field);
      ProgressStatusText(text);
    }
    int32_t position = 0;
    for (int32_t j = 0; j < kPlaceMaximum; ++j) {
      const int32_t place = PlaceAtOrder(j);
      if (place == 0) continue;
      bool stopped = false;
      ForEachRail(place, 0, [&](int32_t rail) {
        stopped = NumberCablesFromPlace(&position, j, rail) == kCableRunStopped;
        return !stopped;
      });
      if (stopped) return kCableRunStopped;
    }
    CableFileCreate();
  }
  return -1;
}

int32_t NumberCablesFromPlace(int32_t* position, int32_t orderIndex, int32_t rail) {
  const int32_t place = PlaceAtOrder(orderIndex);
  for (int32_t k = orderIndex; k < kPlaceMaximum; ++k) {
    if (Stopped()) return kCableRunStopped;
    const int32_t other = PlaceAtOrder(k);
    if (other == 0) continue;
    // On the place itself the pairs start at its own rail, so that no pair is numbered twice.
    ForEachRail(other, k == orderIndex ? rail : 0, [&](int32_t otherRail) {
      NumberCablesBetweenPlaces(position, place, rail, other, otherRail);
      return true;
    });
  }
  return -1;
}

int32_t NumberCablesBetweenPlaces(int32_t* position, int32_t placeA, int32_t railA, int32_t placeB, int32_t railB) {
  if (placeB < placeA) {
    std::swap(placeA, placeB);
    std::swap(railA, railB);
  }
  CableStore& s = Cables();
  int32_t slot[kSlots];
  std::fill(std::begin(slot), std::end(slot), -1);
  bool any = false;
  for (int32_t i = 0; i < kCableIndexRead; ++i) {
    const CableIndexEntry& e = s.index[i];
    const int32_t k = EntryBreak(e);
    if (e.offset <= 0 || !SameEnds(e, placeA, railA, placeB, railB) || k < 1 || k > kSlots) continue;
    if (CableNeverPlaced(g_numberedField, i)) continue;
    if (slot[k - 1] < 0) slot[k - 1] = i;
    any = true;
  }
  for (int32_t i = 0; i < kCableIndexRead; ++i) {
    const CableIndexEntry& e = s.index[i];
    if (e.offset <= 0 || !SameEnds(e, placeA, railA, placeB, railB) || CableNeverPlaced(g_numberedField, i)) continue;
    const int32_t k = EntryBreak(e);
    if (k >= 1 && k <= kSlots && slot[k - 1] == i) continue;
    any = true;
    int32_t* empty = std::find(std::begin(slot), std::end(slot), -1);
    if (empty == std::end(slot)) {
      if (!e.marks.listMark) ErrorListAddMessage(609, -1, -1, -1);
      continue;
    }
    *empty = i;
  }
  if (!any) return -1;
  for (int32_t n = 0; n < kSlots; ++n) {
    if (slot[n] < 0) continue;
    s.index[slot[n]].marks.sign = static_cast<int16_t>(n + 1);
    if (s.index[slot[n]].marks.listMark) slot[n] = -1;
  }
  for (int32_t n = 0; n < kSlots; ++n) {
    if (slot[n] < 0) continue;
    while (*position < kCableIndexRead && StaysInPlace(*position)) ++*position;
    if (*position >= kCableIndexRead) break;
    if (slot[n] != *position) {
      SwapCableIndexEntries(slot[n], *position);
      for (int32_t later = n + 1; later < kSlots; ++later)
        if (slot[later] == *position) slot[later] = slot[n];
    }
    if (WorkerShowTexts()) {
      char text[160];
      std::snprintf(text, sizeof text, "%s=%s - %s=%s, %s=%4i.", Text("Honnan.....").c_str(),
                    PlaceText(placeA, railA).c_str(), Text("Hová......").c_str(), PlaceText(placeB, railB).c_str(),
                    CableLabel().c_str(), *position);
      ProgressStatusText(text);
    }
    ++*position;
  }
  return -1;
}

void SwapCableIndexEntries(int32_t a, int32_t b) {
  if (a == b || a < 0 || b < 0 || a >= kCableIndexEntries || b >= kCableIndexEntries) return;
  std::swap(Cables().index[a], Cables().index[b]);
}

int32_t AssignAlphanumericCableIds() {
  const ActiveFields active;
  for (int32_t field = 1; field <= 254; ++field) {
    if (Stopped()) return kCableRunStopped;
    if (!active.Active(field)) continue;
    FieldStatus(field, -1);
    if (CableFileRead(field) != 2) continue;
    const int32_t base = ProjectFieldNames().indent[field - 1];
    for (int32_t j = 0; j < kCableIndexRead; ++j) {
      if (Stopped()) return kCableRunStopped;
      if (Cables().index[j].offset <= 0 || CableNeverPlaced(field, j)) continue;
      FieldStatus(field, j + 1);
      if (CableRecordRead(j, 2) != 2) continue;
      CableRecord& r = Cables().record;
      if (r.markChar != '*') continue;
      char printed[16];
      std::snprintf(printed, sizeof printed, "%4i", base + j);
      for (int i = 0; i < 3; ++i)
        if (printed[i] == ' ') printed[i] = '0';
      for (int i = 0; i < 5; ++i)
        if (r.fieldText[i] == 0) r.fieldText[i] = ' ';
      r.fieldText[5] = printed[1];
      r.fieldText[6] = printed[2];
      r.fieldText[7] = printed[3];
      CableRecordWrite(j, 2);
    }
    CableFileCreate();
  }
  return -1;
}

int32_t WriteCablePositionLines() {
  const ActiveFields active;
  for (int32_t field = 1; field <= 254; ++field) {
    if (Stopped()) return kCableRunStopped;
    if (!active.Active(field) || CableFileRead(field) != 2) continue;
    FieldStatus(field, -1);
    for (int32_t j = 0; j < kCableIndexRead; ++j) {
      if (Cables().index[j].offset <= 0) continue;
      const int32_t result = AppendCableWorkLines(field, j);
      if (result == kCableRunStopped) return result;
    }
  }
  return -1;
}

int32_t AppendCableWorkLines(int32_t field, int32_t cableIndex) {
  if (Stopped()) return kCableRunStopped;
  FieldStatus(field, cableIndex + 1);
  if (CableRecordRead(cableIndex, 2) != 2) return -1;
  const CableRecord& r = Cables().record;
  const int32_t number = EntryNumber(Cables().index[cableIndex]);
  static const std::string format =
      Text("\nKod=%3i Mezö=%3i Kábel=%4i Törés=%3i Ér=%3i Áramut=%3i Pozicio=%3i ");
  for (int32_t i = 0; i < r.coreCount && i < kCableCoresMaximum; ++i) {
    const CableCore& c = r.core[i];
    if (c.inUse == 0 || c.page < 1) continue;
    char line[160];
    const int length = std::snprintf(line, sizeof line, format.c_str(), 1, field, cableIndex + 1, number, i + 1,
                                      static_cast<int>(c.column), static_cast<int>(c.row));
    if (!AppendPageWorkLine(c.page, line, static_cast<size_t>(length))) return 0;
  }
  return -1;
}

// ---- references ----

namespace {

// The end a traced side reached, stored in the core (end 0 or 1).
struct SideResult {
  int32_t kind = -1;
  int32_t valueA = -1, valueB = -1, place = 0;
  char nameA[17] = {};
  char nameB[9] = {};
  int32_t device = -1;
};

SideResult TraceSide(int32_t column, int32_t row, int32_t direction, int32_t page, int32_t followPages) {
  SideResult side;
  if (!raster::IsRasterDirection(direction)) return side;
  int32_t fourth = 0;
  side.kind = TraceWireFromCell(column, row, direction, &side.valueA, &side.valueB, side.nameA, side.nameB, page,
                                &fourth, followPages);
  // A stop at a page connection that was not followed.
  if (!followPages && (side.kind == kTraceFieldConnector || side.kind == kTraceConnectorUnresolved)) side.kind = 9;
  side.place = fourth;
  side.device = CurrentWireTrace().device;
  return side;
}

uint8_t* CoreBytes(CableCore& core) { return reinterpret_cast<uint8_t*>(&core); }

void StoreEnd(CableCore& core, int end, const SideResult& side) {
  uint8_t* bytes = CoreBytes(core);
  const size_t nameAt = end == 0 ? 48 : 65;
  const size_t labelAt = end == 0 ? 82 : 91;
  int16_t code = -1;
  switch (side.kind) {
    case kTraceDevicePoint: {
      code = -3;
      const int16_t device = static_cast<int16_t>(side.device >= 0 ? side.device : side.valueB);
      if (end == 0) core.end1Value = device; else core.end2Value = device;
      std::memcpy(bytes + nameAt, side.nameA, 17);
      std::memcpy(bytes + labelAt, side.nameB, 9);
      break;
    }
    case 3:  // a terminal: its value B, with its field part, label kind and level in the name
      code = static_cast<int16_t>(side.valueB);
      std::memcpy(bytes + nameAt, side.nameA, 17);
      std::memcpy(bytes + labelAt, side.nameB, 9);
      break;
    case 8:  // a connection point of terminal type 1
      code = -4;
      std::memcpy(bytes + nameAt, side.nameA, 17);
      bytes[labelAt] = static_cast<uint8_t>(side.valueA);
      break;
    case 9:
      code = -5;
      std::memcpy(bytes + nameAt, side.nameA, 17);
      break;
    case kTraceFieldConnector:
    case kTraceConnectorUnresolved:
      code = -6;
      break;
    case 4:
      code = -7;
      break;
    case kTraceError:
      code = -64;
      break;
    default:
      code = -1;
  }
  if (end == 0) core.end1Kind = code; else core.end2Kind = code;
}

void Crossing(int32_t page, int32_t column, int32_t row) {
  const FollowedConnector& c = LastFollowedConnector();
  if (c.page != page || c.targetPlace <= 0) return;
  const int32_t found = logical::LogicalCellPlaceNumber(c.column, c.row, nullptr, nullptr);
  if (found == c.targetPlace) return;
  ErrorListAddMessage(695, page, column, row);
  char reference[40] = {};
  PageGridRefFormat(c.page, c.column, c.row, reference);
  char line[200];
  std::snprintf(line, sizeof line, "%s %s :%s", AnalysisText(456, "Lapcsatlakozó helye......:").c_str(), reference,
                PlaceText(found, 0).c_str());
  ErrorListAddLocationPoint(line, 1, FieldUnit().currentField, c.page, c.column, c.row);
  std::string target = Text("- (?/?) Lapot/mezőt elhagyó!!!.......");
  if (c.targetPage > 0) {
    PageGridRefFormat(c.targetPage, c.targetColumn, c.targetRow, reference);
    target = reference;
  }
  std::snprintf(line, sizeof line, "%s %s :%s", AnalysisText(457, "Lapcsatlakozó célja......:").c_str(),
                target.c_str(), PlaceText(c.targetPlace, c.targetRail).c_str());
  if (c.targetPage > 0)
    ErrorListAddLocationPoint(line, 1, FieldUnit().currentField, c.targetPage, c.targetColumn, c.targetRow);
  else
    Detail(line);
}

}  // namespace

int32_t AnalyzePageCableReferences(int32_t page, int32_t) {
  CableFolderSet();
  ProgressInfoText(Text("Kábel referencia elemzés.......").c_str());
  DrawingDataAdress(1);
  const bool signs = CableSignsWritten();
  // The check labels of the last run would stand beside marks this run finds sound.
  if (signs) DeleteCableCheckLabels();
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (Stopped()) return 0;
      if (IsCoreMark(column, row)) AnalyzeCables(page, 0, column, row, 1);
    }
  const AnalysisRun& run = CurrentAnalysisRun();
  if ((run.phase == -1 && SettingsWord(46) != 0) || run.phase == 10) PageProgressAdvance(5);
  // A run over the field connections checks the foreign marks itself, after their labels.
  if (signs && !(MultiOption(3838) || run.mode == 17)) {
    CheckFieldConnectionCoreMarks(page, 0);
    PageProgressAdvance(2);
  }
  return 0;
}

int32_t AnalyzeCables(int32_t page, int32_t, int32_t column, int32_t row, int32_t followPages) {
  const int32_t d = MarkReference(column, row);
  const int32_t n = MarkCore(column, row);
  if (CableSignsWritten()) {
    // The signs are written anew: the mark keeps neither potential nor joined number.
    int32_t* link = logical::LogicalWordRef(2, column, row);
    *link = static_cast<int32_t>(static_cast<uint32_t>(*link) & ~((0xFFu << 8) | (0xFFFu << 17)));
    logical::LogicalPageMarkChanged();
  }
  if (d == 0 || n == 0) return -1;
  CableFolderSet();
  const int32_t markBreak = MarkBreak(Word(4, column, row));
  const int32_t field = MarkField(column, row);
  Shown(column, row);
  if (CableFileRead(field) != 2 || CableRecordRead(d - 1, 2) != 2) return -1;
  if (followPages && CableSignsWritten()) {
    const int32_t flags = CoreMarkCableCheck(column, row, field, d, n, 0);
    if (CableFileRead(field) != 2 || CableRecordRead(d - 1, 2) != 2) return -1;
    if (flags) {
      ErrorListAddMessage(776, page, column, row);
      char designation[sizeof Cables().record.fieldText + 1] = {};
      std::memcpy(designation, Cables().record.fieldText, sizeof Cables().record.fieldText);
      const int32_t base = field >= 1 && field <= 254 ? ProjectFieldNames().indent[field - 1] : 0;
      CoreMarkCheckLines(flags, field, designation, d + base, n);
    }
  }
  CableStore& s = Cables();
  if (n > kCableCoresMaximum) return -1;
  CableCore& core = s.record.core[n - 1];
  const int32_t leaving = raster::RasterNextLink(column, row, 16);
  const int32_t other = raster::IsRasterDirection(leaving) ? raster::RasterNextLink(column, row, -leaving) : 0;
  SideResult sides[2];
  LastFollowedConnector() = FollowedConnector{};
  sides[0] = TraceSide(column, row, leaving, page, followPages);
  Crossing(page, column, row);
  LastFollowedConnector() = FollowedConnector{};
  sides[1] = TraceSide(column, row, other, page, followPages);
  Crossing(page, column, row);
  if (followPages && (core.page != page || core.column != column || core.row != row)) {
    core.page = core.pageA = core.pageB = static_cast<int16_t>(page);
    core.column = static_cast<uint8_t>(column);
    core.row = static_cast<uint8_t>(row);
  }
  const CableIndexEntry& entry = s.index[d - 1];
  // The first end belongs to the cable's first place and rail: between two rails of one
  // place the place alone does not tell the ends apart.
  int32_t rails[2] = {};
  const int32_t places[2] = {MarkWireEndPlace(column, row, leaving, &rails[0]),
                             MarkWireEndPlace(column, row, other, &rails[1])};
  const bool firstIsSecondSide = entry.place1 == places[1] && entry.rail1 == rails[1];
  const bool firstIsFirstSide = entry.place1 == places[0] && entry.rail1 == rails[0];
  if (firstIsSecondSide && !firstIsFirstSide) std::swap(sides[0], sides[1]);
  core.end1Kind = core.end2Kind = -1;
  std::memset(CoreBytes(core) + 48, 0, 34 + 18);
  for (int end = 0; end < 2; ++end) {
    const SideResult& side = sides[end];
    if (side.kind == kTraceCableCore) {
      const int32_t foundCable = side.valueB;
      const int32_t foundBreak = static_cast<uint8_t>(side.nameB[0]);
      const int32_t foundCore = static_cast<uint8_t>(side.nameB[1]);
      int32_t error = 0;
      if (foundCable != d) error = 696;
      else if (foundCore != n) error = 697;
      else if (foundBreak != markBreak) error = 698;
      if (error) {
        if (end == 0) core.end1Kind = -64; else core.end2Kind = -64;
        ReportCoreMarkMismatch(error, page, column, row, d - 1, n - 1, foundCable, foundCore, foundBreak);
      }
      continue;
    }
    StoreEnd(core, end, side);
  }
  CoreStatus(d, n, field, 0);
  if (followPages) CableRecordWrite(d - 1, 2);
  return n - 1;
}

void ReportCoreMarkMismatch(int32_t error, int32_t page, int32_t column, int32_t row, int32_t cableIndex,
                            int32_t core, int32_t foundCable, int32_t foundCore, int32_t foundBreak) {
  ErrorListAddMessage(error, page, column, row);
  const CableIndexEntry& e = Cables().index[cableIndex];
  char own[8] = {}, found[8] = {};
  NumberToLetterCode(EntryNumber(e), 0, own, sizeof own);
  NumberToLetterCode(foundBreak, 0, found, sizeof found);
  char line[256];
  std::snprintf(line, sizeof line, "%s: =%s <---> =%s;  %i/%i (%s) <---> %i/%i (%s)", CableLabel().c_str(),
                PlaceText(e.place1, e.rail1).c_str(), PlaceText(e.place2, e.rail2).c_str(), cableIndex + 1, core + 1,
                own, foundCable, foundCore, found);
  Detail(line);
}

int32_t CheckCableEnds(int32_t, int32_t) {
  CableFolderSet();
  const ActiveFields active;
  for (int32_t field = 1; field <= 254; ++field) {
    FieldStatus(field, -1);
    if (!active.Active(field) || CableFileRead(field) != 2) continue;
    for (int32_t j = 0; j < kCableIndexRead; ++j) {
      if (Cables().index[j].offset <= 0) continue;
      if (CheckCableEndsOfCable(field, j) == kCableRunStopped) return 0;
    }
  }
  PageProgressAdvance(10);
  return 0;
}

int32_t CheckCableEndsOfCable(int32_t field, int32_t cableIndex) {
  if (Stopped()) return kCableRunStopped;
  const int32_t base = ProjectFieldNames().indent[field - 1];
  if (WorkerShowTexts()) {
    char text[96];
    std::snprintf(text, sizeof text, "%s%i, %s:%i.", FieldLabel().c_str(), field, CableLabel().c_str(),
                  base + cableIndex);
    ProgressStatusText(text);
  }
  CableStore& s = Cables();
  if (CableRecordRead(cableIndex, 2) != 2) return -1;
  // A cable no core mark placed has no traced end to check.
  if (!AnyCorePlaced(s.record)) return -1;
  s.cableChanged = 0;
  CableEnd1SignFromCores();
  CableEnd2SignFromCores();
  const CableRecord& r = s.record;
  const CableIndexEntry& e = s.index[cableIndex];
  const std::string from = PlaceText(e.place1, e.rail1), to = PlaceText(e.place2, e.rail2);
  const bool firstBad = r.end1Defined && r.end1State != 1;
  const bool secondBad = r.end2Defined && r.end2State != 1;
  if (firstBad || secondBad) {
    ErrorListAddMessage(677, -1, -1, -1);
    const char* designation = r.fieldText;
    char line[256];
    for (int end = 0; end < 2; ++end) {
      if (!(end == 0 ? firstBad : secondBad)) continue;
      const uint8_t state = end == 0 ? r.end1State : r.end2State;
      const std::string label = state == 0 ? AnalysisText(678, "   -A kábelvég egyik ere sem ér készülékre:")
                                           : AnalysisText(679, "   -A kábelvég erei különböző készülékekre érnek:");
      Detail((label + " " + (end == 0 ? from : to)).c_str());
      std::snprintf(line, sizeof line, end == 0 ? "%s%i, %s:%i. [%.17s] %s%s - %s%s" : "%s%i, %s:%i. [%.17s] %s%s -  %s%s",
                    FieldLabel().c_str(), field, CableLabel().c_str(), base + cableIndex, designation,
                    Text("Honnan.....").c_str(), from.c_str(), Text("Hová......").c_str(), to.c_str());
      Detail(line);
    }
  }
  if (s.cableChanged) CableRecordWrite(cableIndex, 2);
  return -1;
}
