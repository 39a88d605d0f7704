// The logical page of the current circuit diagram page: a grid of 80 x 50 cells with
// five 32-bit words per cell (occupation and place, wire segments, element or terminal,
// numbers, label or potential), its accessors and setters, the empty page, the
// cross-reference address of a grid position and the terminal bridge rule.
#pragma once

#include <cstdint>

#include "win32.h"

namespace logical {

constexpr int32_t kLogicalColumns = 80;
constexpr int32_t kLogicalRows = 50;
constexpr int32_t kLogicalCells = kLogicalColumns * kLogicalRows;
constexpr int32_t kLogicalPlaneBytes = kLogicalCells * 4;
constexpr int32_t kLogicalPlanes = 5;

// Element kinds of the third word of an element cell.
constexpr int32_t kKindCableMark1 = 251;
constexpr int32_t kKindCableMark2 = 252;
constexpr int32_t kKindPageConnector = 253;
constexpr int32_t kKindFieldName = 254;
constexpr int32_t kKindBusWireLabel = 255;

// The part code (bits 1-8) and the element number (bits 9-20) of a content word, of the
// current page or of any other copy of the planes.
constexpr int32_t CellContentPart(uint32_t content) { return static_cast<int32_t>((content >> 1) & 0xFF); }
constexpr int32_t CellContentElement(uint32_t content) { return static_cast<int32_t>((content >> 9) & 0xFFF); }

// Changed word values: the grid equals the stored page, or it was changed since.
constexpr int32_t kLogicalPageStored = -1;
constexpr int32_t kLogicalPageChanged = 2;

// Which parts of the logical page are shown (the graphic base's display switches).
struct LogicalPageDisplay {
  int32_t markerGrid = 0;
  int32_t connectionPoints = 1;
  int32_t terminalNumbers = 1;
  int32_t cableMarks = 1;
  int32_t fieldNames = 1;
  int32_t crossReferences = 1;
  int32_t busWireColours = 1;
  int32_t placeNumbering = 1;
  int32_t bareCoreText = 1;
  int32_t crossedKind3 = 0;
};

// The changed word of the logical page is the host record's (ChangeCountWord), which the
// shell's page-changed test and the toolbar's save button read; without a host record (a
// part of the module tested alone) it is kept here.
struct LogicalPageChangedWord {
  int32_t own = kLogicalPageStored;
  int32_t& Word();
  int32_t Value() const;
  operator int32_t() const { return Value(); }
  LogicalPageChangedWord& operator=(int32_t value) {
    Word() = value;
    return *this;
  }
};

struct LogicalPageState {
  // Plane n (1-5) is plane[n - 1]: 4000 words in cell order, row x 80 + column.
  int32_t* plane[kLogicalPlanes] = {};
  HGLOBAL handle[kLogicalPlanes] = {};
  LogicalPageChangedWord changed;
  // The page the grid was read as or last written under: stored under another number,
  // the grid is a moved page's and goes there whole.
  int32_t page = 0;
  // Set while a grid read from an older version has not been rewritten.
  int32_t oldFormat = 0;
  // The current page's mounting place, rail and field index (from cell (0,0)).
  int32_t pagePlace = 1;
  int32_t pageRail = 0;
  int32_t pageFieldIndex = 0;
  int32_t lastReferencedField = 0;
  LogicalPageDisplay display;
};
LogicalPageState& LogicalPage();

// The five planes as named global blocks, in the order 1, 3, 4, 2, 5; false (after
// the allocation's own message) when one failed, with every block freed again.
bool LogicalPageAllocate();
void LogicalPageFree();
bool LogicalPageReady();
void LogicalPageMarkChanged();

// The word of plane 1-5 of a cell; cells outside the grid read as 0.
int32_t LogicalWord(int plane, int32_t column, int32_t row);
int32_t* LogicalWordRef(int plane, int32_t column, int32_t row);
inline bool LogicalCellInside(int32_t column, int32_t row) {
  return column >= 0 && column < kLogicalColumns && row >= 0 && row < kLogicalRows;
}
bool IsLogicalCellElement(int32_t column, int32_t row);
int32_t LogicalCellKind(int32_t column, int32_t row);
int32_t LogicalCellElementNumber(int32_t column, int32_t row);

int32_t IsLogicalCellTerminal(int32_t column, int32_t row);
int32_t IsLogicalCellTurned(int32_t column, int32_t row);
int32_t IsLogicalCellReversed(int32_t column, int32_t row);
int32_t LogicalCellPlaceNumber(int32_t column, int32_t row, int32_t* frameBit, int32_t* rail);
int32_t LogicalCellRailNumber(int32_t column, int32_t row);
int32_t LogicalCellPlaceField(int32_t column, int32_t row);
int32_t IsLogicalCellPairHalf(int32_t column, int32_t row);
int32_t IsLogicalCellPairFirst(int32_t column, int32_t row);
int32_t LogicalCellCrossReferenceEnd(int32_t column, int32_t row, int32_t direction);
int32_t LogicalCellPartner(int32_t column, int32_t row, int32_t* partnerColumn, int32_t* partnerRow);
int32_t LogicalCellTerminalType(int32_t column, int32_t row);
int32_t LogicalCellTerminalSymbol(int32_t column, int32_t row);
int32_t LogicalTerminalR1Number(int32_t column, int32_t row);
int32_t LogicalTerminalR2Number(int32_t column, int32_t row);
int32_t LogicalTerminalS1Number(int32_t column, int32_t row);
int32_t LogicalTerminalS2Number(int32_t column, int32_t row);
int32_t LogicalTerminalKind(int32_t column, int32_t row);
int32_t IsLogicalTerminalDouble(int32_t column, int32_t row);
int32_t LogicalTerminalS1Flag(int32_t column, int32_t row);
int32_t LogicalTerminalS2Flag(int32_t column, int32_t row);
int32_t LogicalCellWireBit4(int32_t column, int32_t row);
// 16 when the bus-wire bit belongs to the straight link 2 or 1 asked for, else 0.
int32_t LogicalCellLinkStyle(int32_t column, int32_t row, int32_t direction);
// 2 when a wire continues through the cell in the direction, -1 otherwise.
int32_t LogicalCellWireContinues(int32_t vertical, int32_t column, int32_t row);
// 1 terminal or box tab, 2 wire, 3 element, 4 free.
int32_t LogicalCellOccupancy(int32_t column, int32_t row, int32_t withLines);
int32_t LogicalCellBusWireIndex(const int32_t* secondWord);
void LogicalCellBusWireAttrib(int32_t column, int32_t row, uint8_t* lineAttrib12);
// The pen of bus wire `index` (number - 1) when its group has one of its own.
bool BusWirePenLookup(int32_t index, uint8_t* lineAttrib12);
int32_t LogicalCellCableIndex(const int32_t* fourthWord);
int32_t LogicalCellReferenceField(int32_t column, int32_t row);
void LogicalCellLabelRead(int32_t column, int32_t row, char* label5, int32_t* number);
void SetLogicalCellCoreNumber(int32_t column, int32_t row, int32_t core);
void SetLogicalCellCableIndex(int32_t* fourthWord, int32_t cableIndex);
int32_t LogicalCellCoreNumber(int32_t column, int32_t row);
void ClearLogicalPage();

// The cross-reference address of a grid position in the project's format; `out` holds
// at least 32 bytes.
void CrossReferenceText(int32_t page, int32_t column, int32_t row, char* out);

// The terminal the terminal at (column, row) is bridged to, scanning right (across
// non-zero) or down; true with its cell when there is one.
bool LogicalTerminalBridge(int32_t column, int32_t row, bool across, int32_t* toColumn,
                           int32_t* toRow);

// The entry of a terminal type code (2..31) in the field's terminal types; codes 0 and 1
// (junction and screw points) have none.
int32_t TerminalTypeEntry(int32_t type);
// The per-type data of the field's terminal types that the drawing reads, by entry (0..29).
int32_t TerminalTypeSymbol(int32_t entry);
int32_t TerminalTypeBridgeKind(int32_t entry);
int32_t TerminalTypeLevelCount(int32_t entry);

// The mounting place of the current logical page, taken from its cells: the place
// number (1-based), 0 when the page names none.
int32_t LogicalCellFieldNumber();

}  // namespace logical
