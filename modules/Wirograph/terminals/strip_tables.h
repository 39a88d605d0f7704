// The terminal strip tables of the current mounting place as the three strip editors
// hold them: one working record per strip (62) with the strip's table, their loading
// from the connection-points and connection-wire files, the current strip and its list,
// and the edited marks that the terminal modify operation leaves on its strips.
#pragma once

#include <cstdint>
#include <memory>

#include "list_control.h"
#include "pointfiles/point_records.h"
#include "win32.h"

constexpr int kStripsPerPlace = 62;
constexpr int kStripSlots = modulelib::kConnectionPointsStored;
// The renumbering editor keeps one more record: the scratch strip of its sort dialog.
constexpr int kRenumberRecords = kStripsPerPlace + 1;

// The order of the change marks in a record and in the place's characteristic.
enum StripChangeMark { kStripEdited, kStripTypeChanged, kStripMoved, kStripRenumbered };

struct StripExchangeRecord {
  int32_t pending;              // of the first record: some strip has pending moves
  uint8_t rewritten;
  uint8_t marks[4];
  uint8_t moveState;            // 1 out to other strips, 2 within the strip, 3 both
  uint8_t receives;
  uint8_t targetStrip[kStripSlots];
  int16_t targetSlot[kStripSlots];
  uint8_t conflict[kStripSlots];
  uint8_t keepPosition[kStripSlots];
  uint8_t slotConflict[kStripSlots];
  uint8_t arrivalStrip[kStripSlots];
  int16_t arrivalSlot[kStripSlots];
  int32_t loadedCount;
  modulelib::ConnectionPointTable table;
};

struct StripTypeChangeRecord {
  int32_t pending;
  uint8_t replacementPending;
  uint8_t marks[4];
  uint8_t newTypesPending;
  uint8_t rewritten;
  uint8_t state[kStripSlots];   // 1 jumper, 2 rail, 4 block conflict, 8 changed, 16 repaint
  uint8_t newType[kStripSlots];
  uint8_t typePresent[30];
  uint8_t replacementType[30];
  modulelib::ConnectionPointTable table;
};

struct StripRenumberRecord {
  int32_t pending;
  uint8_t rewritten;
  uint8_t renumberPending;
  uint8_t marks[4];
  int16_t newPosition[kStripSlots];  // 1-based; negative an empty slot to insert
  uint8_t flag[kStripSlots];
  int32_t loadedCount;
  modulelib::ConnectionPointTable table;
};

namespace modulekit {
struct PlaceRecord;
}  // namespace modulekit
// The record of the current mounting place; null without one.
const modulekit::PlaceRecord* CurrentPlaceRecord();

enum class StripEditorKind { Exchange, TypeChange, Renumbering };

// The records of the editor that runs, and the current strip with what its list shows.
struct StripEditorState {
  StripEditorKind kind = StripEditorKind::Exchange;
  std::unique_ptr<StripExchangeRecord[]> exchange;
  std::unique_ptr<StripTypeChangeRecord[]> typeChange;
  std::unique_ptr<StripRenumberRecord[]> renumber;
  int currentStrip = 0;         // 0-61
  int stripBaseNumber = 0;
  char stripLabel[17] = "";
  int firstUsedSlot = 0;
};
StripEditorState& StripEditor();

// All 62 records of the editor or none; false when the memory is not there.
bool StripEditorAllocate(StripEditorKind kind);
void StripEditorFree();
// The table of strip index s of the running editor; null without one.
modulelib::ConnectionPointTable* StripTable(int strip);

// The loaders read units 13 and 10 of the current mounting place, which the editor
// command has opened.
// Reads strip `strip` of the current mounting place into `table`; a strip with terminals
// gets its connection wires and their flags merged in, and the field's settings record
// first on request. The entry count.
int32_t StripTableRead(int strip, modulelib::ConnectionPointTable& table, bool settings);
void LoadStripsForExchange();
void LoadStripsForTypeChange();
void LoadStripsForRenumbering();
void LoadStripForRenumbering(int strip);

// Makes the current strip's table the one the list shows.
void StripListRefresh(HWND list, ListControlDesc* record);
// A strip chosen in the editor's strip list; an index above 61 only beeps (false).
bool StripListChoose(HWND list, ListControlDesc* record, int strip);

// The connection-points file (unit 13) and the connection-wire file (unit 10) opened for
// a strip command, the openers telling of a failure (false, nothing left open); and
// closed again.
bool StripConnectionFilesOpen();
void StripConnectionFilesClose();
// The current mounting place taken from the page and field record, the field's places
// read when the module has not read them.
void StripPlaceFromPage();

// Sets the edited mark of two strips of a place (index from 0); each strip once per
// module run.
void MarkStripsEdited(int placeIndex, int stripA, int stripB);
// Forgets the strips marked and a failed opening (a new module run).
void MarkStripsEditedReset();
