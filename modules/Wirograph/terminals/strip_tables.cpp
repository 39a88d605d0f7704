// The strip editors' tables of the current mounting place.
#include "terminals/strip_tables.h"

#include <cstring>
#include <new>

#include "pointfiles/field_settings.h"
#include "frame/list_ctrl.h"
#include "pointfiles/point_files.h"
#include "segbase.h"
#include "stores/places.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

int CurrentMountingPlace() { return Places().currentPlace; }

template <typename Record>
bool Allocate(std::unique_ptr<Record[]>& records, int count = kStripsPerPlace) {
  records.reset(new (std::nothrow) Record[count]());
  return records != nullptr;
}

}  // namespace

int32_t StripTableRead(int strip, ConnectionPointTable& table, bool settings) {
  const int place = CurrentMountingPlace();
  ReadFieldConnectionPoints(kConnectionPointsUnit, place, strip + 1);
  ConnectionPointTable& read = ConnectionPoints();
  const int32_t count = read.count;
  if (count > 0) {
    if (settings) LoadFieldSettingsRecord(place);
    ReadFieldConnectionWires(kConnectionWiresUnit, place, strip + 1, 1);
    MergeWireFlagsIntoPoints();
  }
  std::memcpy(&table, &read, sizeof table);
  return count;
}

namespace {

void MarksRead(int strip, uint8_t marks[4]) {
  int values[4] = {};
  ReadStripChangeMarks(CurrentMountingPlace(), strip, &values[0], &values[1], &values[2], &values[3]);
  for (int i = 0; i < 4; ++i) marks[i] = static_cast<uint8_t>(values[i]);
}

void CurrentTableSet() {
  if (ConnectionPointTable* table = StripTable(StripEditor().currentStrip))
    std::memcpy(&ConnectionPoints(), table, sizeof *table);
}

// The per-strip part of a record (everything before its table) made empty.
template <typename Record>
void RecordClear(Record& record) {
  std::memset(static_cast<void*>(&record), 0, offsetof(Record, table));
}

template <typename Record>
void LoadStrips(std::unique_ptr<Record[]>& records, void (*after)(Record&, int32_t)) {
  StripEditorState& editor = StripEditor();
  editor.currentStrip = 0;
  if (!records) return;
  LoadFieldSettingsRecord(CurrentMountingPlace());
  bool chosen = false;
  for (int s = 0; s < kStripsPerPlace; ++s) {
    Record& record = records[s];
    RecordClear(record);
    const int32_t count = StripTableRead(s, record.table, false);
    if (count > 0 && !chosen) {
      editor.currentStrip = s;
      chosen = true;
    }
    MarksRead(s, record.marks);
    after(record, count);
  }
  CurrentTableSet();
}

}  // namespace

const PlaceRecord* CurrentPlaceRecord() {
  const PlaceStore& places = Places();
  const int place = places.currentPlace;
  if (place < 1 || place > static_cast<int>(places.records.size())) return nullptr;
  return &places.records[place - 1];
}

StripEditorState& StripEditor() {
  static StripEditorState state;
  return state;
}

bool StripEditorAllocate(StripEditorKind kind) {
  StripEditorFree();
  StripEditorState& editor = StripEditor();
  editor.kind = kind;
  const bool done = kind == StripEditorKind::Exchange     ? Allocate(editor.exchange)
                    : kind == StripEditorKind::TypeChange ? Allocate(editor.typeChange)
                                                          : Allocate(editor.renumber, kRenumberRecords);
  if (!done) StripEditorFree();
  return done;
}

void StripEditorFree() {
  StripEditorState& editor = StripEditor();
  editor.exchange.reset();
  editor.typeChange.reset();
  editor.renumber.reset();
  editor.currentStrip = 0;
}

ConnectionPointTable* StripTable(int strip) {
  if (strip < 0 || strip >= kStripsPerPlace) return nullptr;
  StripEditorState& editor = StripEditor();
  if (editor.exchange) return &editor.exchange[strip].table;
  if (editor.typeChange) return &editor.typeChange[strip].table;
  if (editor.renumber) return &editor.renumber[strip].table;
  return nullptr;
}

void LoadStripsForExchange() {
  LoadStrips<StripExchangeRecord>(StripEditor().exchange, [](StripExchangeRecord& record, int32_t count) {
    if (count > 0) record.loadedCount = count;
  });
}

void LoadStripsForTypeChange() {
  LoadStrips<StripTypeChangeRecord>(StripEditor().typeChange, [](StripTypeChangeRecord& record, int32_t count) {
    for (int32_t i = 0; i < count && i < kStripSlots; ++i) {
      const ConnectionPointEntry& entry = record.table.entries[i];
      const int type = ConnectionPointTypeIndex(entry);
      if (entry.inUse > 0 && type >= 0 && type < 30) record.typePresent[type] = 1;
    }
  });
}

void LoadStripForRenumbering(int strip) {
  StripEditorState& editor = StripEditor();
  if (!editor.renumber || strip < 0 || strip >= kStripsPerPlace) return;
  StripRenumberRecord& record = editor.renumber[strip];
  record.rewritten = 0;
  std::memset(record.marks, 0, sizeof record.marks);
  record.loadedCount = 0;
  std::memset(record.flag, 0, sizeof record.flag);
  std::memset(record.newPosition, 0, sizeof record.newPosition);
  const int32_t count = StripTableRead(strip, record.table, true);
  if (count > 0) record.loadedCount = count;
  for (int32_t i = 0; i < count && i < kStripSlots; ++i) record.newPosition[i] = static_cast<int16_t>(i + 1);
  MarksRead(strip, record.marks);
}

void LoadStripsForRenumbering() {
  StripEditorState& editor = StripEditor();
  editor.currentStrip = 0;
  if (!editor.renumber) return;
  bool chosen = false;
  for (int s = 0; s < kStripsPerPlace; ++s) {
    LoadStripForRenumbering(s);
    if (!chosen && editor.renumber[s].table.count > 0) {
      editor.currentStrip = s;
      chosen = true;
    }
  }
  CurrentTableSet();
}

bool StripConnectionFilesOpen() {
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 1, 1) != -1) return false;
  if (OpenConnectionWireFile(kConnectionWiresUnit) != -1) {
    DataBaseUnitClose(kConnectionPointsUnit);
    return false;
  }
  return true;
}

void StripConnectionFilesClose() {
  DataBaseUnitClose(kConnectionWiresUnit);
  DataBaseUnitClose(kConnectionPointsUnit);
}

void StripPlaceFromPage() {
  PlaceStore& places = Places();
  if (places.count == 0) PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
  const int place = CurrentFieldState().placeNumber;
  if (place >= 1 && place <= static_cast<int>(places.records.size())) places.currentPlace = place;
}

void StripListRefresh(HWND list, ListControlDesc* record) {
  StripEditorState& editor = StripEditor();
  const int strip = editor.currentStrip;
  editor.stripBaseNumber = 0;
  editor.stripLabel[0] = 0;
  if (const PlaceRecord* place = CurrentPlaceRecord()) {
    editor.stripBaseNumber = place->railValue[strip];
    std::memcpy(editor.stripLabel, place->stripName[strip], sizeof editor.stripLabel - 1);
    editor.stripLabel[sizeof editor.stripLabel - 1] = 0;
  }
  const ConnectionPointTable* table = StripTable(strip);
  const int count = table ? table->count : 0;
  editor.firstUsedSlot = 0;
  for (int i = 0; i < count; ++i)
    if (table->entries[i].inUse > 0) {
      editor.firstUsedSlot = i;
      break;
    }
  if (list && record) ListCtrlRowsReset(list, record, count, editor.firstUsedSlot);
}

bool StripListChoose(HWND list, ListControlDesc* record, int strip) {
  if (strip < 0 || strip >= kStripsPerPlace) {
    MessageBeep(0);
    return false;
  }
  StripEditor().currentStrip = strip;
  CurrentTableSet();
  StripListRefresh(list, record);
  return true;
}

namespace {

struct EditedMarks {
  bool openFailed = false;
  uint32_t marked[kPlaceMaximum] = {};
};

EditedMarks& Edited() {
  static EditedMarks marks;
  return marks;
}

}  // namespace

void MarkStripsEditedReset() { Edited() = EditedMarks{}; }

void MarkStripsEdited(int placeIndex, int stripA, int stripB) {
  EditedMarks& edited = Edited();
  if (edited.openFailed || placeIndex < 0 || placeIndex >= kPlaceMaximum) return;
  uint32_t& marked = edited.marked[placeIndex];
  const uint32_t bitA = 1u << (static_cast<unsigned>(stripA) % 32);
  const uint32_t bitB = 1u << (static_cast<unsigned>(stripB) % 32);
  if ((marked & bitA) && (marked & bitB)) return;
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 1, 1) != -1) {
    edited.openFailed = true;
    return;
  }
  // A file still in its V6.0 layout keeps no marks.
  const bool keepsMarks = !ConnectionPointsOldLayout();
  if (!(marked & bitA)) {
    if (keepsMarks) WriteStripChangeMarks(placeIndex + 1, stripA, 1, 0, 0, 0);
    marked |= bitA;
  }
  if (!(marked & bitB) && stripB != stripA) {
    if (keepsMarks) WriteStripChangeMarks(placeIndex + 1, stripB, 1, 0, 0, 0);
    marked |= bitB;
  }
  DataBaseUnitClose(kConnectionPointsUnit);
}
