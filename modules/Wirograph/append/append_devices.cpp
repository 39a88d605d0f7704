// The device pass of the page append.
#include "append/append_devices.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "append/append_cells.h"
#include "append/append_messages.h"
#include "append/append_state.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/record_text.h"
#include "symbols/symbol_graphics.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDeviceSegments = 499;
constexpr int32_t kLetterGroups = 256;
constexpr int32_t kGroupEntries = 256;
constexpr int32_t kTerminalPartFlag = 1 << 22;

struct ClearedBytes {
  uint16_t offset, size;
};
// The record's state fields that a copy does not take over.
constexpr ClearedBytes kCopyCleared[] = {
    {35, 2},    {45, 2},    {47, 40},   {139, 1},   {87, 52},   {13391, 36}, {271, 6},   {277, 2},
    {281, 4},   {285, 4},   {13427, 8}, {13761, 15}, {13776, 1}, {13777, 2}, {13779, 4}, {13827, 2},
    {13829, 2}, {13831, 340}, {14236, 4}, {14240, 16}, {14256, 8}, {14264, 4}};

bool Advances(char c) { return (c >= '0' && c <= '8') || (c >= 'A' && c <= 'Y') || (c >= 'a' && c <= 'y'); }

// The number that follows the letters in a designation.
int32_t DesignationNumber(const char* designation, size_t letters) {
  const size_t length = strnlen(designation, 17);
  if (length <= letters) return 0;
  return std::atoi(designation + letters);
}

int32_t FreeNumber(const char* letters, int32_t place, bool perPlace) {
  const LetterListStore& l = LetterLists();
  std::vector<bool> taken(kGroupEntries + 2);
  const size_t length = std::strlen(letters);
  for (int32_t i = 0; i < l.numberCount; ++i) {
    if (perPlace && l.numbers[i].place != place) continue;
    const int32_t n = DesignationNumber(l.numbers[i].designation, length);
    if (n >= 1 && n <= kGroupEntries) taken[n] = true;
  }
  for (int32_t n = 1; n <= kGroupEntries; ++n)
    if (!taken[n]) return n;
  return kGroupEntries + 1;
}

void DesignationSet(ApparatusRecord& r, const char* letters, int32_t number) {
  std::memset(r.designation, 0, sizeof r.designation);
  reinterpret_cast<uint8_t*>(&r)[22] = 0;
  std::snprintf(r.designation, sizeof r.designation, "%s%-i", letters, number);
}

// The designation of the copy in the work store, and its entry in the group's list:
// 0 done, 1 stop.
int32_t DesignationGive(HWND owner, int32_t device, int32_t place, int32_t rail) {
  const PageAppendOptions& o = PageAppend().options;
  ApparatusRecord& r = Apparatus().record;
  LetterListStore& lists = LetterLists();
  const int32_t unit = FieldUnit().unit;
  char letters[4] = {};
  std::memcpy(letters, r.letterCode, 3);
  for (bool retry = false;; retry = true) {
    int32_t index = -1;
    int32_t group = FindSignLetterGroup(letters, &index);
    bool keep = o.keepDesignation && !retry;
    if (group) {
      if (SignNumbersRead(unit, group) > 0) return 1;
      if (keep) {
        bool clash = false;
        for (int32_t i = 0; i < lists.numberCount; ++i)
          clash |= std::strncmp(lists.numbers[i].designation, r.designation, 17) == 0 &&
                   lists.numbers[i].place == place && lists.numbers[i].rail == rail;
        keep = !clash;
      }
      if (!keep) DesignationSet(r, letters, FreeNumber(letters, place, o.numberPerPlace != 0));
    } else {
      if (lists.codeCount >= kLetterGroups) {
        AppendMessage(owner, 100, letters);
        return 1;
      }
      int32_t element = 0;
      if (DataBaseFirstEmpty(unit, 2, 1, &element) != 0 || element < 1 || DataBaseSetSegmens(unit, 2, element, 2) != 0)
        return 1;
      SignCodeEntry& entry = lists.codes[lists.codeCount++];
      entry.group = static_cast<int16_t>(element);
      std::memset(entry.code, 0, sizeof entry.code);
      std::memcpy(entry.code, letters, 3);
      if (SignCodesWrite(unit) != 0) return 1;
      group = element;
      lists.numberCount = 0;
      if (!keep) DesignationSet(r, letters, 1);
    }
    if (lists.numberCount < kGroupEntries) {
      SignNumberEntry& e = lists.numbers[lists.numberCount++];
      e = SignNumberEntry{device, place, rail, {}};
      std::memcpy(e.designation, r.designation, 17);
      std::memset(r.letterCode, 0, sizeof r.letterCode);
      std::memcpy(r.letterCode, letters, 3);
      return SignNumbersWrite(unit, group) != 0 ? 1 : 0;
    }
    if (!DesignationLettersAdvance(letters)) {
      AppendMessage(owner, 101, letters);
      return 1;
    }
  }
}

// The parts of the copy: on a selected page renumbered to its new page, elsewhere
// unplaced (kept in a typed device) or cleared.
void PartsRenumber(int32_t element, int32_t place, int32_t rail, int32_t previousNewPage, int32_t sourcePage) {
  ApparatusStore& a = Apparatus();
  const PageAppendState& s = PageAppend();
  auto newPage = [&](int32_t page) {
    return previousNewPage + 1 + AppendSelectedBefore(page) - AppendSelectedBefore(sourcePage);
  };
  const bool typed = a.record.typeNumber > 0;
  const int32_t symbols = a.record.symbolCount < 0 ? 0 : std::min<int32_t>(a.record.symbolCount, kApparatusSymbols);
  for (int32_t i = 0; i < symbols; ++i) {
    ApparatusSymbolRecord& p = a.symbols.symbol[i];
    if (p.symbolNumber <= 0 || p.placed <= 0) continue;
    if (p.page >= 1 && p.page <= kAppendPages && s.pageSelection[p.page - 1]) {
      p.kept4 = static_cast<int16_t>(place);
      p.kept6 = static_cast<uint8_t>(rail);
      p.page = static_cast<int16_t>(newPage(p.page));
      // The copy's element has no graphics yet: the part's own are drawn for it.
      ApparatusSymbolDraw(element, i);
    } else if (typed) {
      p.placed = p.kept4 = 0;
      p.kept6 = 0;
      p.page = p.column = p.row = 0;
    } else {
      std::memset(&p, 0, sizeof p);
    }
  }
  for (int32_t i = 0; i < kApparatusSymbols; ++i) {
    TerminalPlacementRecord& t = a.terminals.placement[i];
    if (t.state <= 0) continue;
    if (t.page >= 1 && t.page <= kAppendPages && s.pageSelection[t.page - 1]) {
      t.kept4 = static_cast<uint8_t>(rail);
      t.kept2 = static_cast<int16_t>(place);
      t.page = static_cast<int16_t>(newPage(t.page));
      ApparatusSymbolGraphicsStore(element, i);
      continue;
    }
    for (TerminalPointRecord& point : a.terminals.point)
      if (point.placement == i + 1) point.placement = point.x = point.y = 0;
    std::memset(&t, 0, sizeof t);
  }
}

}  // namespace

bool DesignationLettersAdvance(char* letters) {
  char* c = letters;
  if (!c[0]) return false;
  if (!c[1]) {
    c[1] = 'A';
    return true;
  }
  if (!c[2]) {
    c[2] = 'A';
    return true;
  }
  for (int at : {2, 0, 1})
    if (Advances(c[at])) {
      ++c[at];
      return true;
    }
  const int last = c[2] ? 2 : c[1] ? 1 : 0;
  if (c[last] == '9') c[last] = 'A';
  else if (c[last] == 'Z') c[last] = 'a';
  else if (c[last] == 'z') c[last] = '0';
  else return false;
  return true;
}

void DeviceRecordCopyReset(bool otherProject) {
  ApparatusRecord& r = Apparatus().record;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&r);
  for (const ClearedBytes& c : kCopyCleared) std::memset(bytes + c.offset, 0, c.size);
  if (!otherProject) return;
  static const std::string kWithoutType = "Típus nélkül"_cp.c_str();
  // A type of the other project's own catalogue cannot come along.
  if (r.manufacturer[0] == 0 && r.typeNumber > 0) {
    RecordTextSet(r.typeText, kWithoutType.c_str());
    r.typeNumber = r.secondNumber = -1;
    std::memset(r.manufacturer, 0, sizeof r.manufacturer);
    for (int i = 0; i < kApparatusGroups; ++i)
      if (r.groupType[i] > 0) {
        RecordTextSet(r.groupTypeText[i], kWithoutType.c_str());
        r.groupType[i] = r.groupSecond[i] = -1;
      }
  }
  int32_t kept = 0;
  for (int i = 0; i < 12; ++i) {
    double amount = 0;
    std::memcpy(&amount, bytes + offsetof(ApparatusRecord, extraValue) + 8 * i, 8);
    if (amount <= 0) break;
    uint8_t* reference = bytes + offsetof(ApparatusRecord, zero12886) + 33 * i;
    if (r.extraNumber[i] > 0 && reference[0] == 0) continue;
    if (kept != i) {
      std::memcpy(bytes + offsetof(ApparatusRecord, extraValue) + 8 * kept, &amount, 8);
      std::memcpy(r.extraShort[kept], r.extraShort[i], 15);
      std::memcpy(r.extraLong[kept], r.extraLong[i], 41);
      r.extraNumber[kept] = r.extraNumber[i];
      std::memcpy(bytes + offsetof(ApparatusRecord, zero12886) + 33 * kept, reference, 33);
    }
    ++kept;
  }
  for (int i = kept; i < 12; ++i) {
    std::memset(bytes + offsetof(ApparatusRecord, extraValue) + 8 * i, 0, 8);
    std::memset(r.extraShort[i], 0, 15);
    std::memset(r.extraLong[i], 0, 41);
    r.extraNumber[i] = 0;
    std::memset(bytes + offsetof(ApparatusRecord, zero12886) + 33 * i, 0, 33);
  }
}

void RasterSymbolReassign(int32_t column, int32_t row, int32_t device) {
  const AppendCell origin = AppendCellAt(column, row);
  const uint32_t identity = origin.Word(3) & ((0xFFu << 1) | (0xFFFu << 9) | kTerminalPartFlag);
  std::vector<bool> seen(logical::kLogicalCells);
  std::vector<std::pair<int32_t, int32_t>> todo{{column, row}};
  while (!todo.empty()) {
    auto [c, r] = todo.back();
    todo.pop_back();
    if (!logical::LogicalCellInside(c, r) || seen[r * logical::kLogicalColumns + c]) continue;
    seen[r * logical::kLogicalColumns + c] = true;
    const AppendCell cell = AppendCellAt(c, r);
    if (!(cell.Word(1) & 1) || (cell.Word(3) & ((0xFFu << 1) | (0xFFFu << 9) | kTerminalPartFlag)) != identity) continue;
    cell.Set(3, (cell.Word(3) & ~(0xFFFu << 9)) | (static_cast<uint32_t>(device) & 0xFFF) << 9);
    for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) todo.push_back({c + dc, r + dr});
  }
  logical::LogicalPageMarkChanged();
}

void DeviceReferenceReassign(int32_t device, int32_t column, int32_t row) {
  if (device < 1 || device > kAppendDevices) return;
  const int32_t copy = PageAppend().deviceMap[device - 1];
  if (copy) RasterSymbolReassign(column, row, copy);
}

int32_t DeviceCopyFromSource(HWND owner, int32_t sourceUnit, int32_t device, int32_t column, int32_t row,
                             int32_t previousNewPage) {
  PageAppendState& s = PageAppend();
  const int32_t unit = FieldUnit().unit;
  int32_t element = 0;
  if (DataBaseFirstEmpty(unit, 3, 1, &element) != 0 || element < 1 || element > kAppendDevices ||
      DataBaseSetSegmens(unit, 3, element, kDeviceSegments) != 0) {
    WorkerKeepRunningSet(0);
    return 1;
  }
  s.deviceMap[device - 1] = static_cast<int16_t>(element);
  const AppendCell cell = AppendCellAt(column, row);
  const int32_t place = AppendCellPlace(cell, 255), rail = AppendCellRail(cell);
  if (ApparatusRecordRead(sourceUnit, device, 1, 1) < 0) {
    WorkerKeepRunningSet(0);
    return 1;
  }
  ApparatusRecord& r = Apparatus().record;
  r.place = static_cast<int16_t>(place);
  r.rail = static_cast<int16_t>(rail);
  if (DesignationGive(owner, element, place, rail) != 0) {
    WorkerKeepRunningSet(0);
    return 1;
  }
  DeviceRecordCopyReset(s.otherProject != 0);
  // The page of the part standing on this cell is the page being copied.
  const int32_t part = AppendCellPart(cell);
  const int32_t sourcePage = AppendCellTerminalPart(cell) ? Apparatus().terminals.placement[part - 1].page
                                                          : Apparatus().symbols.symbol[part - 1].page;
  PartsRenumber(element, place, rail, previousNewPage, sourcePage);
  if (ApparatusRecordWrite(unit, element, 1, 1, 1) != 0) {
    WorkerKeepRunningSet(0);
    return 1;
  }
  RasterSymbolReassign(column, row, element);
  return 0;
}

void AppendDevicesPass(HWND owner, int32_t sourceUnit, int32_t previousNewPage) {
  PageAppendState& s = PageAppend();
  for (int32_t row = 0; row < logical::kLogicalRows && WorkerKeepRunning(); ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns && WorkerKeepRunning(); ++column) {
      const AppendCell cell = AppendCellAt(column, row);
      if (!AppendCellIsOrigin(cell)) continue;
      const int32_t part = AppendCellPart(cell), device = AppendCellElementNumber(cell);
      if (part < 1 || part > 248 || device < 1 || device > kAppendDevices) continue;
      if (s.deviceMap[device - 1]) DeviceReferenceReassign(device, column, row);
      else DeviceCopyFromSource(owner, sourceUnit, device, column, row, previousNewPage);
    }
}
