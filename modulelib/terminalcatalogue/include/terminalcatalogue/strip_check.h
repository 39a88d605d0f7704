// The check of one terminal strip: its rows completed with the accessories the makers'
// catalogues prescribe (rail, end brackets, end plates, separators, the cuts into
// parts that fit the rail, then bridges, lamellas, busbars and fitted separators in
// the rows' accessory slots), every finding written to the strip's findings log, with
// the routines the strip editor's row edits share.
#pragma once

#include <cstdint>

#include "qualified_db.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "terminalcatalogue/terminal_data_state.h"
#include "terminalcatalogue/terminal_strip_rows.h"
#include "win32.h"

namespace terminalcatalogue {

constexpr int32_t kStripMakers = 8;
constexpr int32_t kStripCatalogues = 30;
constexpr int32_t kNoCatalogueEntry = 30;
constexpr int32_t kNoListsUnit = 9;  // the catalogue of makers without function lists
constexpr int32_t kStripOptions = 6;
constexpr int32_t kStripsOfPlace = 62;
constexpr char kNoItemText[] = " <Nincs>...";

// The function lists of a maker's catalogue that the check reads (level-0 elements).
enum StripFunctionList : int32_t {
  kBridgeList = 3,
  kLamellaList = 4,
  kBusbarList = 5,
  kEndPlateList = 6,
  kSeparatorList = 7,
  kFittedSeparatorList = 8,
  kEndBracketList = 10,
  kRailList = 11,
};

// The strip options (flag j of a strip in the strip option block): separators between
// potential groups (A), at the bounds of lamella and busbar runs (B), fitted separators
// (C), end plates between terminal types (D), in front of end brackets and at cuts (E),
// in front of device rows (F).
enum StripOption : int32_t { kOptionA, kOptionB, kOptionC, kOptionD, kOptionE, kOptionF };

// What the strip editor holds for the check: its maker and catalogue tables, each
// maker's rail choice, and the strip under check (row list, accessory record and
// connection points, its options and the names its findings log is headed with).
struct StripMakerEntry {
  int32_t catalogueUnit = -1;
  int32_t stateUnit = -1;  // the maker's terminal data state file
  ManufacturerReference database{};
  char databaseName[24] = {};  // the maker's qualified terminal database
  int32_t qualifiedSlot = -1;  // its slot among the open qualified databases
};
struct StripCatalogueEntry {
  ManufacturerReference database{};
  int32_t catalogueUnit = -1;
  int32_t stateUnit = -1;
  int32_t maker = 0;  // the maker number of the field's terminal type of this entry
};
struct StripEditorTables {
  StripMakerEntry makers[kStripMakers];
  StripCatalogueEntry catalogues[kStripCatalogues];
  RailChoiceRecord railChoice[kStripMakers] = {};
  int32_t currentMaker = 0;
  int32_t currentUnit = -1;  // the current catalogue unit; -1 none
  int32_t railMakers = 3;    // the makers 1..railMakers keep rail choice records
};
struct StripUnderCheck {
  connectionplace::TerminalStripRowList* rows = nullptr;
  StripAccessoryRecord* accessories = nullptr;
  StripConnectionPoints points;
  uint8_t options[kStripOptions] = {};
  int32_t field = 0;           // the log's field number
  const char* logBaseName = "";
  const char* fieldName = "";
  const char* placeName = "";
  const char* placeText = "";
  const char* stripName = "";
};
StripEditorTables& StripTables();
StripUnderCheck& CurrentStrip();

// The maker display names ("Egyéb gyártó", "Weidmüller", "WAGO", "Phoenix Contact",
// "Next"; empty after them).
const char* StripMakerDisplayName(int32_t maker);
// Takes the name of the other makers (maker 0) from the electrical string table (1617,
// at most 20 characters); "Egyéb gyártó" stays while the table has none.
void StripOtherMakerNameLoad();
// The catalogue-table entry of a row's catalogue (30 none), its catalogue unit (the
// entry's above 8, else the current maker's, at least 9) and its state unit.
int32_t CatalogueTableIndex(const connectionplace::TerminalStripRow& row);
int32_t RowCatalogueUnit(const connectionplace::TerminalStripRow& row);
int32_t RowStateUnit(const connectionplace::TerminalStripRow& row);

// A finding of the check: string `id` of the module's resources filled with the
// arguments, into the strip's log (-1024 a continuation line).
void StripFinding(int32_t id, ...);

// The rows of `strip` and their accessory rows, moved together: a cleared row (with a
// cleared accessory row) put at `at`, or nothing when the strip cannot grow; a row
// dropped.
bool StripRowInsert(StripUnderCheck& strip, int32_t at);
void StripRowRemove(StripUnderCheck& strip, int32_t at);

// 1 when one more row would reach 1,277 (finding 500 is written).
int32_t StripPartLimitReached(int32_t count);
// From `row` back to the nearest terminal (none when a device row or the start comes
// first): its index, and 1 when it continues into the next row.
int32_t ConnectionContinues(const connectionplace::TerminalStripRowList& rows, int32_t row, int32_t* terminal);
// 1 when the accessory item of the current catalogue has an assigned terminal whose rail
// bits hold the rail kind (bit 0 for 1, bit 1 for 2).
int32_t ItemFitsRail(int32_t item, int32_t railKind);

// The function list `element` of `unit` for a pass: read again only when the unit or
// list changed since the pass began; unit 9 an empty list. A list of another kind is
// reported once with `missing` and " -Adatbázis:" and `name` (`missing` 0: not reported,
// for the editor's row operations outside a check). True when one is loaded.
bool StripListLoad(int32_t unit, int32_t element, int32_t kind, int32_t missing, const char* name);
void StripListForget();

// The entry of the loaded item list for terminal row `row` of `rows` and its single s (0
// end plate, 1 separator, 2 fitted separator): the one its terminal's accessory record
// assigns, else the first of the row's terminal type with its colour and material, else
// the type's first; -1 when none or no list is loaded.
int32_t ItemListFind(const connectionplace::TerminalStripRowList& rows, int32_t row, int32_t single, int32_t unit);
// An item list entry's texts, elements, width and (with `height`) height into a row; a
// row whose item the catalogue lacks: " <Nincs>...", `width` and the height 40.
void StripRowFromEntry(connectionplace::TerminalStripRow& row, const FunctionItemEntry& entry, bool height);
void StripRowWithoutItem(connectionplace::TerminalStripRow& row, double width);
// The end bracket the strip's rail takes, in the module's end bracket record.
struct EndBracketRecord {
  int32_t found = 0;
  FunctionItemEntry entry{};
};
EndBracketRecord& StripEndBracket();
void EndBracketLookup();
// Row `index` of `list` made the strip's end bracket (with `append` a new row behind the
// last, nothing when the strip cannot grow): the record's item or " <Nincs>...".
void EndBracketRowMake(connectionplace::TerminalStripRowList* list, int32_t index, int32_t append, uint8_t status);
// The strip length in the accessory head: the row widths (0 <= w < 999.9) and 10 for
// every part end, in cm.
void StripLengthUpdate();

// The check of strip `strip` (0..61) made current by the strip editor; with `rebuild`
// its accessories are cleared and its rows built anew first. The findings are added to
// the electrical record's counter.
void TerminalStripCheck(HWND owner, int32_t strip, int32_t rebuild);

// The set of the loaded set list for a terminal row and `needed` rows in group g (0
// bridges, 1 lamellas, 2 busbars): the terminal's assigned set when there is one, else
// the first of its type that holds enough; `largest` the largest capacity seen.
int32_t SetListFind(int32_t row, int32_t needed, int32_t* largest, int32_t group, int32_t unit);
void StripBridgesPlace();
void StripLamellasPlace();
void StripBusbarsPlace();
void StripFittedSeparatorsPlace();
void BridgeSlotFill(int32_t row, int32_t slot, int32_t unit);
void BusbarSlotsFill(int32_t start, int32_t first, int32_t last, int32_t slot, int32_t unit);
// The rows of a lamella run and of a busbar run from its start row.
void LamellaRange(int32_t start, int32_t* first, int32_t* last);
void BusbarOneRange(int32_t start, int32_t* first, int32_t* last);
void BusbarTwoRange(int32_t start, int32_t* first, int32_t* last);
// The rows of a lamella run and of busbar runs around `row`: backwards while the row
// before continues into the next one, forwards while the row after continues from the
// previous one (a lamella with `same` only over rows with the same lamella item).
void LamellaRange(const connectionplace::TerminalStripRowList& rows, const StripAccessoryRecord* accessories, int32_t row,
                  int32_t* first, int32_t* last, int32_t same);
void BusbarOneRange(const connectionplace::TerminalStripRowList& rows, int32_t row, int32_t* first, int32_t* last);
void BusbarTwoRange(const connectionplace::TerminalStripRowList& rows, int32_t row, int32_t* first, int32_t* last);

}  // namespace terminalcatalogue
