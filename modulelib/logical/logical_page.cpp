// The logical page model: the five planes of the current page and every reading and
// writing of their bit fields.
#include "logical/logical_page.h"

#include <cstring>

#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "stores/field_records.h"
#include "moduleentry/page_grid.h"
#include "stores/places.h"

using namespace modulekit;
using namespace modulelib;

namespace logical {

namespace {

constexpr uint32_t kElementBit = 1u << 0;
constexpr uint32_t kFrameBit = 1u << 1;
constexpr uint32_t kTerminalBit = 1u << 16;
constexpr uint32_t kOriginBit = 1u << 17;
constexpr uint32_t kTurnedBit = 1u << 18;
constexpr uint32_t kReversedBit = 1u << 19;

uint32_t Word(int plane, int32_t column, int32_t row) {
  return static_cast<uint32_t>(LogicalWord(plane, column, row));
}

// Blocks are taken in this order, as the project opening always did.
constexpr int kAllocationOrder[kLogicalPlanes] = {0, 2, 3, 1, 4};

}  // namespace

LogicalPageState& LogicalPage() {
  static LogicalPageState state;
  return state;
}

bool LogicalPageAllocate() {
  LogicalPageState& page = LogicalPage();
  for (int index : kAllocationOrder) {
    if (page.plane[index]) continue;
    page.plane[index] = static_cast<int32_t*>(TarvoMemLock(&page.handle[index], kLogicalPlaneBytes));
    if (!page.plane[index]) {
      LogicalPageFree();
      return false;
    }
  }
  page.changed = kLogicalPageStored;
  return true;
}

void LogicalPageFree() {
  LogicalPageState& page = LogicalPage();
  for (int i = 0; i < kLogicalPlanes; ++i) {
    if (page.handle[i]) TarvoMemFree(&page.handle[i]);
    page.plane[i] = nullptr;
  }
}

bool LogicalPageReady() {
  for (int32_t* plane : LogicalPage().plane)
    if (!plane) return false;
  return true;
}

int32_t& LogicalPageChangedWord::Word() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->ChangeCountWord : own;
}

int32_t LogicalPageChangedWord::Value() const {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->ChangeCountWord : own;
}

void LogicalPageMarkChanged() { LogicalPage().changed = kLogicalPageChanged; }

int32_t* LogicalWordRef(int plane, int32_t column, int32_t row) {
  if (plane < 1 || plane > kLogicalPlanes || !LogicalCellInside(column, row)) return nullptr;
  int32_t* words = LogicalPage().plane[plane - 1];
  return words ? &words[row * kLogicalColumns + column] : nullptr;
}

int32_t LogicalWord(int plane, int32_t column, int32_t row) {
  const int32_t* word = LogicalWordRef(plane, column, row);
  return word ? *word : 0;
}

bool IsLogicalCellElement(int32_t column, int32_t row) { return Word(1, column, row) & kElementBit; }

int32_t LogicalCellKind(int32_t column, int32_t row) { return CellContentPart(Word(3, column, row)); }

int32_t LogicalCellElementNumber(int32_t column, int32_t row) { return CellContentElement(Word(3, column, row)); }

int32_t IsLogicalCellTerminal(int32_t column, int32_t row) {
  const uint32_t w = Word(1, column, row);
  return (w & kTerminalBit) && !(w & kElementBit) ? 1 : 0;
}

int32_t IsLogicalCellTurned(int32_t column, int32_t row) { return (Word(1, column, row) >> 18) & 1; }
int32_t IsLogicalCellReversed(int32_t column, int32_t row) { return (Word(1, column, row) >> 19) & 1; }

int32_t LogicalCellPlaceNumber(int32_t column, int32_t row, int32_t* frameBit, int32_t* rail) {
  const uint32_t w = Word(1, column, row);
  if (frameBit) *frameBit = (w & kFrameBit) ? 1 : 0;
  if (rail) *rail = static_cast<int32_t>((w >> 10) & 0x3F);
  const int32_t place = static_cast<int32_t>((w >> 2) & 0xFF);
  if (place == 0 || place > Places().count) return 1;
  return place;
}

int32_t LogicalCellRailNumber(int32_t column, int32_t row) {
  const int32_t rail = static_cast<int32_t>((Word(1, column, row) >> 10) & 0x3F);
  if (rail) return rail;
  return static_cast<int32_t>((Word(3, column, row) >> 18) & 0x3F) + 1;
}

int32_t LogicalCellPlaceField(int32_t column, int32_t row) {
  const int32_t place = LogicalCellPlaceNumber(column, row, nullptr, nullptr);
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int32_t>(places.records.size())) return 0;
  return places.records[place - 1].field;
}

int32_t IsLogicalCellPairHalf(int32_t column, int32_t row) { return (Word(3, column, row) >> 29) & 1; }
int32_t IsLogicalCellPairFirst(int32_t column, int32_t row) { return (Word(3, column, row) >> 30) & 1; }

int32_t LogicalCellCrossReferenceEnd(int32_t column, int32_t row, int32_t direction) {
  const uint32_t w = Word(2, column, row);
  const bool vertical = (w & (1u << 7)) != 0;
  if ((direction == 1) != vertical) return 0;
  return static_cast<int32_t>(w & 16u);
}

int32_t LogicalCellPartner(int32_t column, int32_t row, int32_t* partnerColumn, int32_t* partnerRow) {
  *partnerColumn = column;
  *partnerRow = row;
  if (!IsLogicalCellPairHalf(column, row)) return 0;
  const bool turned = IsLogicalCellTurned(column, row) != 0;
  const int32_t step = IsLogicalCellPairFirst(column, row) ? 1 : -1;
  if (turned) *partnerColumn = column + step;
  else *partnerRow = row + step;
  return LogicalCellInside(*partnerColumn, *partnerRow) ? 1 : 0;
}

int32_t LogicalCellTerminalType(int32_t column, int32_t row) {
  if (!IsLogicalCellElement(column, row)) return static_cast<int32_t>((Word(3, column, row) >> 3) & 0x1F);
  if (!LogicalPage().display.connectionPoints || (Word(3, column, row) & (1u << 22))) return -1;
  return 100;
}

int32_t LogicalCellTerminalSymbol(int32_t column, int32_t row) {
  const int32_t type = LogicalCellTerminalType(column, row);
  if (type < 2 || type == 100) return type;
  const int32_t symbol = TerminalTypeSymbol(TerminalTypeEntry(type));
  return symbol < 2 ? 2 : symbol;
}

namespace {
int32_t NumberOrNone(uint32_t value) { return value ? static_cast<int32_t>(value) : -1; }
}  // namespace

int32_t LogicalTerminalR1Number(int32_t c, int32_t r) { return NumberOrNone((Word(4, c, r) >> 7) & 0x7F); }
int32_t LogicalTerminalR2Number(int32_t c, int32_t r) { return NumberOrNone((Word(4, c, r) >> 21) & 0x7F); }
int32_t LogicalTerminalS1Number(int32_t c, int32_t r) { return NumberOrNone(Word(4, c, r) & 0x7F); }
int32_t LogicalTerminalS2Number(int32_t c, int32_t r) { return NumberOrNone((Word(4, c, r) >> 14) & 0x7F); }

int32_t LogicalTerminalKind(int32_t column, int32_t row) {
  const uint32_t w = Word(4, column, row);
  if (w & (1u << 31)) return 4;
  return static_cast<int32_t>((w >> 28) & 3);
}

int32_t IsLogicalTerminalDouble(int32_t column, int32_t row) { return (Word(4, column, row) >> 30) & 1; }
int32_t LogicalTerminalS1Flag(int32_t column, int32_t row) { return Word(2, column, row) & 64u; }
int32_t LogicalTerminalS2Flag(int32_t column, int32_t row) {
  return static_cast<int32_t>(Word(3, column, row) & (1u << 28));
}
int32_t LogicalCellWireBit4(int32_t column, int32_t row) { return Word(2, column, row) & 16u; }

int32_t LogicalCellLinkStyle(int32_t column, int32_t row, int32_t direction) {
  const uint32_t links = Word(2, column, row);
  if (!(links & 16u)) return 0;
  const bool vertical = (links & 0x80u) != 0;
  if ((direction == 2 && !vertical) || (direction == 1 && vertical)) return 16;
  return 0;
}

int32_t LogicalCellWireContinues(int32_t vertical, int32_t column, int32_t row) {
  if (!LogicalCellInside(column, row)) return -1;
  const uint32_t second = Word(2, column, row);
  const bool through = (Word(3, column, row) & 4u) != 0;
  if (vertical) {
    if (row > 0 && (Word(2, column, row - 1) & 1u)) return 2;
    if (through && (second & 1u)) return 2;
    return -1;
  }
  if (second & (2u | 16u)) return 2;
  if (through && column > 0 && (Word(2, column - 1, row) & 2u)) return 2;
  return -1;
}

int32_t LogicalCellOccupancy(int32_t column, int32_t row, int32_t withLines) {
  (void)withLines;  // the drawing's own wire lines are the circuit diagram module's
  const uint32_t first = Word(1, column, row);
  if (first & kTerminalBit) return 1;
  const uint32_t second = Word(2, column, row);
  const bool wire = (second & 0xFu) || (Word(2, column, row - 1) & 1u) ||
                    (Word(2, column - 1, row) & 2u) || (Word(2, column - 1, row - 1) & 4u) ||
                    (Word(2, column - 1, row + 1) & 8u);
  if (wire) return 2;
  if (first & kElementBit) return 3;
  return 4;
}

int32_t LogicalCellBusWireIndex(const int32_t* secondWord) {
  return static_cast<int32_t>((static_cast<uint32_t>(*secondWord) >> 8) & 0xFF) - 1;
}

bool BusWirePenLookup(int32_t index, uint8_t* lineAttrib12) {
  if (index < 0 || index > 254) return false;
  const int32_t group = FieldRecords().busWires.group[index];
  if (group < 1 || group > kBusWireGroups) return false;
  const BusWireRecord& record = FieldRecords().busWires;
  if (!(record.groupOptions[group - 1] & 1)) return false;
  std::memcpy(lineAttrib12, &record.groupLine[group - 1], 12);
  return true;
}

void LogicalCellBusWireAttrib(int32_t column, int32_t row, uint8_t* lineAttrib12) {
  const int32_t* second = LogicalWordRef(2, column, row);
  if (!second) return;
  BusWirePenLookup(LogicalCellBusWireIndex(second), lineAttrib12);
}

int32_t LogicalCellCableIndex(const int32_t* fourthWord) {
  return static_cast<int32_t>((static_cast<uint32_t>(*fourthWord) >> 15) & 0x3FF);
}

int32_t LogicalCellReferenceField(int32_t column, int32_t row) {
  int32_t field = static_cast<int32_t>((Word(4, column, row) >> 25) & 0x7F);
  if (Word(2, column, row) & (1u << 31)) field += 128;
  if (field == 0) LogicalPage().lastReferencedField = LogicalPage().pageFieldIndex + 1;
  return field;
}

void LogicalCellLabelRead(int32_t column, int32_t row, char* label5, int32_t* number) {
  std::memset(label5, 0, 5);
  if (number) *number = 0;
  const uint32_t w = Word(5, column, row);
  uint8_t bytes[4] = {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8),
                      static_cast<uint8_t>(w >> 16), static_cast<uint8_t>(w >> 24)};
  if (bytes[0] == 16) {
    if (number) *number = bytes[2] | (bytes[3] << 8);
    return;
  }
  for (int i = 0; i < 4 && bytes[i]; ++i) label5[i] = static_cast<char>(bytes[i]);
}

int32_t LogicalCellCoreNumber(int32_t column, int32_t row) {
  int32_t core = static_cast<int32_t>((Word(4, column, row) >> 9) & 0x3F);
  if (Word(2, column, row) & (1u << 16)) core |= 64;
  return core;
}

void SetLogicalCellCoreNumber(int32_t column, int32_t row, int32_t core) {
  int32_t* fourth = LogicalWordRef(4, column, row);
  int32_t* second = LogicalWordRef(2, column, row);
  if (!fourth || !second) return;
  uint32_t f = static_cast<uint32_t>(*fourth) & ~(0x3Fu << 9);
  f |= (static_cast<uint32_t>(core) & 0x3Fu) << 9;
  *fourth = static_cast<int32_t>(f);
  uint32_t s = static_cast<uint32_t>(*second);
  s = (core & 64) ? (s | (1u << 16)) : (s & ~(1u << 16));
  *second = static_cast<int32_t>(s);
  LogicalPageMarkChanged();
}

void SetLogicalCellCableIndex(int32_t* fourthWord, int32_t cableIndex) {
  uint32_t f = static_cast<uint32_t>(*fourthWord) & ~(0x3FFu << 15);
  f |= (static_cast<uint32_t>(cableIndex) & 0x3FFu) << 15;
  *fourthWord = static_cast<int32_t>(f);
  LogicalPageMarkChanged();
}

void ClearLogicalPage() {
  LogicalPageState& page = LogicalPage();
  if (!LogicalPageReady()) return;
  const int32_t first = (page.pageRail << 10) | (page.pagePlace << 2);
  for (int32_t i = 0; i < kLogicalCells; ++i) page.plane[0][i] = first;
  for (int p = 1; p < kLogicalPlanes; ++p) std::memset(page.plane[p], 0, kLogicalPlaneBytes);
  page.plane[0][0] |= static_cast<int32_t>(kElementBit);
  page.plane[2][0] = kKindFieldName << 1;
  page.changed = kLogicalPageStored;
}

void CrossReferenceText(int32_t page, int32_t column, int32_t row, char* out) {
  double x, y;
  GridCellToPoint(column < 0 ? 0 : column > 79 ? 79 : column, row < 0 ? 0 : row > 49 ? 49 : row, &x, &y);
  FormatPageGridReference(page, x, y, out);
}

namespace {

bool BridgeFree(int32_t column, int32_t row) {
  const uint32_t first = Word(1, column, row);
  if (first & (kElementBit | kFrameBit | kTerminalBit)) return false;
  if (Word(2, column, row) & 0xEu) return false;
  if ((Word(2, column, row) & 1u) || (Word(2, column, row - 1) & 1u)) return false;
  return true;
}

}  // namespace

bool LogicalTerminalBridge(int32_t column, int32_t row, bool across, int32_t* toColumn,
                           int32_t* toRow) {
  if (!IsLogicalCellTerminal(column, row)) return false;
  const uint32_t third = Word(3, column, row);
  const int32_t type = static_cast<int32_t>((third >> 3) & 0x1F);
  if (TerminalTypeBridgeKind(TerminalTypeEntry(type)) < 2) return false;
  int32_t c = column, r = row;
  for (;;) {
    if (across) ++c;
    else ++r;
    if (!LogicalCellInside(c, r)) return false;
    if (IsLogicalCellTerminal(c, r)) break;
    if (!BridgeFree(c, r)) return false;
  }
  const uint32_t other = Word(3, c, r);
  if (((other >> 8) & 0x3FF) != ((third >> 8) & 0x3FF)) return false;
  if (((other >> 3) & 0x1F) != static_cast<uint32_t>(type)) return false;
  if (LogicalCellRailNumber(c, r) != LogicalCellRailNumber(column, row)) return false;
  if (IsLogicalCellPairHalf(c, r) && !IsLogicalCellPairFirst(c, r)) return false;
  *toColumn = c;
  *toRow = r;
  return true;
}

int32_t TerminalTypeEntry(int32_t type) { return type - 2; }

// The drawing symbol, bridge kind and level count of a terminal type are kept in the
// low three bytes of the extension word of the type's entry.
int32_t TerminalTypeSymbol(int32_t entry) {
  if (entry < 0 || entry >= kTerminalTypes) return 0;
  return FieldRecords().terminalTypes.further[entry] & 0xFF;
}

int32_t TerminalTypeBridgeKind(int32_t entry) {
  if (entry < 0 || entry >= kTerminalTypes) return 0;
  return (FieldRecords().terminalTypes.further[entry] >> 8) & 0xFF;
}

int32_t TerminalTypeLevelCount(int32_t entry) {
  if (entry < 0 || entry >= kTerminalTypes) return 0;
  return (FieldRecords().terminalTypes.further[entry] >> 16) & 0xFF;
}

// Every cell of a page carries the page's place; the first one is read, as the page's
// read does. Without a grid the page names no place.
int32_t LogicalCellFieldNumber() { return LogicalPageReady() ? LogicalCellPlaceNumber(0, 0, nullptr, nullptr) : 0; }

}  // namespace logical
