// The device records of a field against the device cells of its logical pages.
#include "device_symbols.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "grid_checks.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "logical/logical_page_store.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/device_placement.h"
#include "plans/device_symbol_grid.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr uint32_t kOccupied = 1u, kOrigin = 0x20000u, kTurnBits = 0xF0000u;
constexpr uint32_t kBorderCell = 0x800000u, kTerminalCell = 0x400000u;
constexpr int32_t kDevicePartCodes = 248;
constexpr int32_t kFieldNumberCode = 253;
constexpr int32_t kHighestSymbol = 4096;
constexpr int kProjectSymbols = 4;
constexpr int kDeviceLevel = 3;
constexpr int kFirstPartSegment = 4, kFirstTerminalSegment = 252;
constexpr int32_t kDrawWindow = 1;
constexpr int32_t kMessagePartElsewhere = 640;
constexpr int32_t kMessagePartCorrected = 643;
constexpr int32_t kMessagePartMissing = 645;
constexpr int32_t kMessageDeviceDeleted = 646;
constexpr int32_t kMessagePartNotHeld = 647;
constexpr int32_t kMessageDeviceMoved = 450;
constexpr int32_t kTextRecordNotWritten = 5528;
constexpr int32_t kTextListNotWritten = 5529;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
void Detail(const std::string& text) { HibaNaplo(kErrorContinuation, text.c_str()); }
bool Shown() { return ProgressOption(kOptionPagesShown) != 0; }

std::string PlaceSign(int prefix, int32_t place, int32_t rail) {
  char sign[80] = "";
  PlaceSignText(prefix, place, rail, sign);
  return sign;
}

// "Készülék......: +<place> - <name>", with " /(n)" for a part when `part` is above 0.
std::string DeviceText(const ApparatusRecord& a, int32_t part) {
  std::string text = cp1250::FromUtf8("Készülék......") + ": +" + PlaceSign(0, a.place, a.rail) + " - " +
                     Bounded(a.designation, sizeof a.designation);
  if (part > 0) text += " /(" + std::to_string(part) + ")";
  return text;
}

void RecordNotWritten() {
  Detail(AnalysisText(kTextRecordNotWritten, "   -A készülék javított adatai nem kerültek be a mező adatbázisába: a "
                                             "készülék adatai a régiek maradtak."));
}

// The stored drawing of a part taken away: its segment written empty, when the element
// has it.
void PartDrawingClear(int32_t device, int segment) {
  int count = 0;
  if (DataBaseGetSegmens(FieldUnit().unit, kDeviceLevel, device, &count, nullptr, 0) != 0 || segment > count) return;
  DataBaseSegmensWrite(FieldUnit().unit, kDeviceLevel, device, segment, nullptr, 0);
}

bool OnPage(int32_t page, int32_t column, int32_t row) {
  return page >= 1 && page <= PageList().currentCount && logical::LogicalCellInside(column, row);
}

}  // namespace

void MarkDeviceSymbolCell(int32_t device, int32_t partCode, bool origin, bool border, bool terminal, int32_t rotation,
                          int32_t column, int32_t row) {
  if (!logical::LogicalCellInside(column, row)) return;
  uint32_t flags = (static_cast<uint32_t>(logical::LogicalWord(1, column, row)) & ~kTurnBits) | kOccupied |
                   (static_cast<uint32_t>(rotation & 3) << 18);
  if (origin) flags |= kOrigin;
  *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(flags);
  const uint32_t content = (border ? kBorderCell : 0u) | (terminal ? kTerminalCell : 0u) |
                           (static_cast<uint32_t>(device & 0xFFF) << 9) | (static_cast<uint32_t>(partCode & 0xFF) << 1);
  *logical::LogicalWordRef(3, column, row) = static_cast<int32_t>(content);
  logical::LogicalPageMarkChanged();
}

int32_t FindDeviceSymbolCell(int32_t row, int32_t column, int32_t partIndex, int32_t device) {
  if (!logical::LogicalCellInside(column, row)) return -1;
  if (Shown()) logical::LogicalCellRedraw(kDrawWindow, column, row);
  const auto holds = [partIndex, device](int32_t c, int32_t r) {
    const uint32_t content = static_cast<uint32_t>(logical::LogicalWord(3, c, r));
    return logical::CellContentPart(content) == partIndex + 1 && logical::CellContentElement(content) == device;
  };
  if (holds(column, row)) return 1;
  for (int32_t r = 0; r < logical::kLogicalRows; ++r)
    for (int32_t c = 0; c < logical::kLogicalColumns; ++c)
      if ((static_cast<uint32_t>(logical::LogicalWord(1, c, r)) & kOrigin) && holds(c, r)) return 2;
  return -1;
}

void SymbolPartPlace(int32_t column, int32_t row, int32_t part, int32_t rotation) {
  if (part < 0 || part >= kApparatusSymbols) return;
  ApparatusSymbolRecord& symbol = Apparatus().symbols.symbol[part];
  symbol.page = static_cast<int16_t>(CurrentFieldState().pageNumber);
  symbol.column = static_cast<int16_t>(column);
  symbol.row = static_cast<int16_t>(row);
  symbol.rotation = static_cast<int16_t>(rotation & 3);
  if (SymbolFrameRecordLoad(kProjectSymbols, symbol.symbolNumber) == 0)
    FrameGeometryTake(symbol, CurrentSymbolData(), symbol.rotation);
}

void CheckDeviceSymbolCell(int32_t rowOffset, int32_t column, int32_t row) {
  const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
  const uint32_t content = static_cast<uint32_t>(logical::LogicalWord(3, column, row));
  const int32_t code = logical::CellContentPart(content), device = logical::CellContentElement(content);
  if (!(flags & kOrigin) || code < 1 || code > kDevicePartCodes || device < 1) return;
  const bool terminal = (content & kTerminalCell) != 0;
  if (ApparatusRecordRead(FieldUnit().unit, device, terminal ? 0 : 1, terminal ? 1 : 0) < 0) return;
  ApparatusStore& s = Apparatus();
  const ApparatusRecord& a = s.record;
  int32_t rail = 0;
  const int32_t place = logical::LogicalCellPlaceNumber(column, row, nullptr, &rail);
  char number[16];
  std::snprintf(number, sizeof number, " /(%i)", code);
  std::string text = cp1250::FromUtf8("Készülék......") + " +" + PlaceSign(0, place, rail) + " - " +
                     Bounded(a.designation, sizeof a.designation) + number;
  if (WorkerShowTexts()) ProgressStatusText(text.c_str());
  const int32_t page = CurrentFieldState().pageNumber;
  const int32_t index = code - 1;
  // A cell of a part the record does not hold in use goes from the page: the record
  // has nothing to take from it.
  const bool held = terminal ? a.terminalCount > 0 && s.terminals.placement[index].state > 0
                             : code <= a.symbolCount && s.symbols.symbol[index].placed > 0;
  if (!held) {
    ErrorListAddMessage(kMessagePartNotHeld, page, column, row);
    Detail(text);
    RemoveDevicePartCells(device, code, rowOffset, column, row);
    return;
  }
  if (terminal) {
    TerminalPlacementRecord& t = s.terminals.placement[index];
    if (t.page == page && t.column == column && t.row == row) return;
    t.page = static_cast<int16_t>(page);
    t.column = static_cast<int16_t>(column);
    t.row = static_cast<int16_t>(row);
    ErrorListAddMessage(kMessagePartCorrected, page, column, row);
    Detail(text);
    if (Shown()) logical::LogicalCellRedraw(kDrawWindow, column, row);
    if (ApparatusRecordWrite(FieldUnit().unit, device, 0, 0, 1) < 0) RecordNotWritten();
    return;
  }
  CheckDevicePartArea(device, index, rowOffset, column, row);
  ApparatusSymbolRecord& p = s.symbols.symbol[index];
  const int32_t rotation = static_cast<int32_t>((flags >> 18) & 3);
  if (p.page == page && p.column == column && p.row == row && p.rotation == rotation) return;
  if (p.rotation != rotation) {
    SymbolPartPlace(column, row, index, rotation);
    text += cp1250::FromUtf8(" ---> Forgatás érték javítása!");
  }
  p.page = static_cast<int16_t>(page);
  p.column = static_cast<int16_t>(column);
  p.row = static_cast<int16_t>(row);
  ErrorListAddMessage(kMessagePartCorrected, page, column, row);
  Detail(text);
  if (ApparatusRecordWrite(FieldUnit().unit, device, 0, 1, 0) < 0) RecordNotWritten();
}

void CheckPageDeviceSymbols(int32_t page) {
  (void)page;
  // What the cell routines draw goes into the paste buffer, never onto the page.
  DrawingDataAdress(0);
  const uint8_t* settings = ModuleSettingsRecord();
  const int32_t field = settings ? settings[13] : FieldUnit().currentField;
  for (int32_t row = 0; row < logical::kLogicalRows && WorkerKeepRunning(); ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns && WorkerKeepRunning(); ++column) {
      const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
      if (flags & kOccupied) CheckDeviceSymbolCell(row * logical::kLogicalColumns, column, row);
      if (logical::CellContentPart(static_cast<uint32_t>(logical::LogicalWord(3, column, row))) != kFieldNumberCode) continue;
      int32_t* fourth = logical::LogicalWordRef(4, column, row);
      int32_t* links = logical::LogicalWordRef(2, column, row);
      const uint32_t data = static_cast<uint32_t>(*fourth);
      if ((data & 0xFF80u) == 0 || (data & 0x7Fu) != 0 || (static_cast<uint32_t>(*links) & 0x80000000u)) continue;
      *fourth = static_cast<int32_t>((data & ~0x7Fu) | (static_cast<uint32_t>(field) & 0x7Fu));
      if (field & 0x80) *links = static_cast<int32_t>(static_cast<uint32_t>(*links) | 0x80000000u);
      logical::LogicalPageMarkChanged();
    }
  DrawingDataAdress(1);
  PageProgressAdvance(1);
}

namespace {

// What the pages show of one device, and where its parts lie.
struct DeviceOnPages {
  bool found = false;
  bool candidate = false;
  bool partsAgree = true;
  int32_t place = 0, rail = 0;
};

// The page of a part looked up loaded (its logical grid only); false when its grid does
// not read, so that nothing can be said of the parts on it.
bool PageLoaded(int32_t page, int32_t& loaded, bool& readable) {
  if (page == loaded) return readable;
  readable = logical::LogicalPageRead(page) != 2;
  CurrentFieldState().pageNumber = static_cast<int16_t>(page);
  loaded = page;
  return readable;
}

// Whether the cell a record gives a part (index 0-247) or terminal still holds it; a page
// whose grid does not read keeps what the record says of it.
bool ShownAt(int32_t device, int32_t index, int32_t page, int32_t column, int32_t row, int32_t& loaded,
             bool& readable) {
  if (!OnPage(page, column, row)) return false;
  if (!PageLoaded(page, loaded, readable)) return true;
  return FindDeviceSymbolCell(row, column, index, device) == 1;
}

// A part or terminal in use whose place or rail is not the device's: message 640, and
// the first one names the place the device may belong to.
void PlaceCompare(const ApparatusRecord& a, int32_t page, int32_t column, int32_t row, int32_t place, int32_t rail,
                  bool isTerminal, DeviceOnPages& d) {
  if (place == a.place && rail == a.rail) return;
  ErrorListAddMessage(kMessagePartElsewhere, page, column, row);
  Detail(AnalysisText(159, "Máshol elhelyezett készülékrész") + " " + PlaceSign(1, a.place, a.rail) + " (" +
         PlaceSign(1, place, rail) + "!) -" + Bounded(a.designation, sizeof a.designation));
  if (!isTerminal) d.partsAgree = false;
  if (d.candidate || (isTerminal && !d.partsAgree)) return;
  d.candidate = true;
  d.place = place;
  d.rail = rail;
}

// A part or terminal reported missing: its status line and message 645 at the place the
// record gave it.
void ReportMissing(const ApparatusRecord& a, int32_t number, int32_t page, int32_t column, int32_t row) {
  const std::string text = DeviceText(a, number);
  ErrorListAddMessage(kMessagePartMissing, OnPage(page, column, row) ? page : -1, column, row);
  Detail(text);
  if (WorkerShowTexts()) ProgressStatusText(text.c_str());
}

bool KeptWithoutParts(const ApparatusRecord& a) {
  if (a.singleLineSymbol > 0 && a.singleLinePage > 0) return true;
  if (!(a.placementBits & 0x20)) return false;
  for (int e = 0; e < 12; ++e) {
    int32_t entry = 0;
    std::memcpy(&entry, a.placedPart + 28 * e, sizeof entry);
    if (entry > 0) return true;
  }
  return false;
}

// One device of the field; true when its sign list entry changed (`entry` holds the new
// one), with `deleted` set when the device is to go.
bool CheckDeviceRecord(int32_t device, SignNumberEntry& entry, int32_t& loaded, bool& readable, bool& deleted) {
  const int unit = FieldUnit().unit;
  if (ApparatusRecordRead(unit, device, 1, 1) < 0) return false;
  ApparatusStore& s = Apparatus();
  ApparatusRecord& a = s.record;
  DeviceOnPages d;
  bool partsMissing = false;
  const int32_t parts = std::clamp<int32_t>(a.symbolCount, 0, kApparatusSymbols);
  for (int32_t p = 0; p < parts && WorkerKeepRunning(); ++p) {
    ApparatusSymbolRecord& part = s.symbols.symbol[p];
    bool missing = false;
    if (part.symbolNumber > kHighestSymbol) {
      missing = part.placed > 0;
      part.symbolNumber = 0;
      if (!missing) part.placed = 0;
    }
    if (part.placed <= 0 && !missing) continue;
    if (!missing) missing = !ShownAt(device, p, part.page, part.column, part.row, loaded, readable);
    if (!missing) {
      d.found = true;
      continue;
    }
    ReportMissing(a, p + 1, part.page, part.column, part.row);
    part.placed = 0;
    part.page = part.column = part.row = 0;
    part.kept4 = 0;
    part.kept6 = 0;
    PartDrawingClear(device, kFirstPartSegment + p);
    partsMissing = true;
  }
  bool taken = partsMissing;
  if (partsMissing && ApparatusRecordWrite(unit, device, 0, 1, 0) < 0) RecordNotWritten();
  for (int32_t p = 0; p < parts; ++p) {
    const ApparatusSymbolRecord& part = s.symbols.symbol[p];
    if (part.placed > 0) PlaceCompare(a, part.page, part.column, part.row, part.kept4, part.kept6, false, d);
  }
  if (a.terminalCount > 0) {
    bool terminalsMissing = false;
    const int32_t designations = std::clamp<int32_t>(a.terminalCount, 0, kApparatusTerminals);
    for (int32_t t = 1; t <= kApparatusSymbols && WorkerKeepRunning(); ++t) {
      TerminalPlacementRecord& terminal = s.terminals.placement[t - 1];
      if (terminal.state <= 0) continue;
      const bool missing = !ShownAt(device, t - 1, terminal.page, terminal.column, terminal.row, loaded, readable);
      if (!missing) {
        d.found = true;
        continue;
      }
      ReportMissing(a, t, terminal.page, terminal.column, terminal.row);
      terminal.state = 0;
      terminal.page = terminal.column = terminal.row = 0;
      terminal.kept2 = 0;
      terminal.kept4 = 0;
      PartDrawingClear(device, kFirstTerminalSegment - 1 + t);
      for (int32_t i = 0; i < designations; ++i) {
        TerminalPointRecord& point = s.terminals.point[i];
        if (point.placement != t) continue;
        point.placement = point.x = point.y = -1;
      }
      terminalsMissing = true;
    }
    for (int32_t t = 1; t <= kApparatusSymbols; ++t) {
      const TerminalPlacementRecord& terminal = s.terminals.placement[t - 1];
      if (terminal.state > 0)
        PlaceCompare(a, terminal.page, terminal.column, terminal.row, terminal.kept2, terminal.kept4, true, d);
    }
    taken = taken || terminalsMissing;
    if (terminalsMissing && ApparatusRecordWrite(unit, device, 0, 0, 1) < 0) RecordNotWritten();
  }
  bool changed = false;
  if (d.candidate && d.place >= 0) {
    bool all = true;
    for (int32_t p = 0; p < parts; ++p) {
      const ApparatusSymbolRecord& part = s.symbols.symbol[p];
      if (part.placed > 0 && (part.kept4 != d.place || part.kept6 != d.rail)) all = false;
    }
    for (int32_t t = 0; t < kApparatusSymbols && a.terminalCount > 0; ++t) {
      const TerminalPlacementRecord& terminal = s.terminals.placement[t];
      if (terminal.state > 0 && (terminal.kept2 != d.place || terminal.kept4 != d.rail)) all = false;
    }
    if (all) {
      a.place = static_cast<int16_t>(d.place);
      a.rail = static_cast<int16_t>(d.rail);
      ErrorListAddMessage(kMessageDeviceMoved, -1, -1, -1);
      Detail(cp1250::FromUtf8("Készülék......") + ": " + PlaceSign(1, a.place, a.rail) + "-" +
             Bounded(a.designation, sizeof a.designation));
      if (ApparatusRecordWrite(unit, device, 1, 0, 0) < 0) {
        RecordNotWritten();
      } else {
        entry.place = d.place;
        entry.rail = d.rail;
        changed = true;
      }
    }
  }
  // Only a device this pass left with nothing goes: one that had no part in use yet is
  // still waiting to be placed.
  if (!d.found && taken && !KeptWithoutParts(a)) {
    const std::string text = DeviceText(a, 0);
    ErrorListAddMessage(kMessageDeviceDeleted, -1, -1, -1);
    Detail(text);
    if (WorkerShowTexts()) ProgressStatusText(text.c_str());
    std::memset(&entry, 0, sizeof entry);
    deleted = true;
    changed = true;
  }
  return changed;
}

}  // namespace

void CheckDeviceRecords() {
  ProgressInfoText(AnalysisText(415, "Készülék adatok egyeztetése a lapokkal...").c_str());
  const int unit = FieldUnit().unit;
  LetterListStore& lists = LetterLists();
  SignCodesRead(unit);
  const std::vector<SignCodeEntry> codes(lists.codes, lists.codes + std::clamp<int>(lists.codeCount, 0, kSignEntries));
  int32_t loaded = -1;
  bool readable = false;
  for (const SignCodeEntry& code : codes) {
    if (!WorkerKeepRunning()) return;
    SignNumbersRead(unit, code.group);
    const int32_t count = std::clamp<int32_t>(lists.numberCount, 0, kSignEntries);
    std::vector<SignNumberEntry> numbers(lists.numbers, lists.numbers + count);
    std::vector<int32_t> deleted;
    bool changed = false;
    for (SignNumberEntry& entry : numbers) {
      if (!WorkerKeepRunning()) break;
      if (entry.apparatus <= 0) continue;
      const int32_t device = entry.apparatus;
      bool gone = false;
      if (CheckDeviceRecord(device, entry, loaded, readable, gone)) changed = true;
      if (gone) deleted.push_back(device);
    }
    if (changed) {
      lists.numberCount = count;
      std::copy(numbers.begin(), numbers.end(), lists.numbers);
      // The devices go only with the list that no longer names them: a list that could
      // not be written still names devices that must still be there.
      if (SignNumbersWrite(unit, code.group) != 0) {
        Detail(AnalysisText(kTextListNotWritten, "   -A készülékjelek listája nem írható vissza a mező adatbázisába: a "
                                                 "készülékek a régiek maradtak."));
      } else {
        for (int32_t device : deleted) DataBaseDeleteElem(unit, kDeviceLevel, device);
      }
    }
    PageProgressAdvance(1);
  }
}
