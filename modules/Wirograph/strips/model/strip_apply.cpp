// The strip editors' page walks and their write-back.
#include "strips/model/strip_apply.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "cp1250.h"
#include "pointfiles/point_files.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "strips/model/strip_entry_fields.h"
#include "strips/model/strip_plans.h"
#include "strips/model/strip_texts.h"
#include "terminals/strip_tables.h"
#include "terminals/terminal_cell_words.h"

using namespace modulekit;
using namespace modulelib;

std::string ModuleStringOr(int id, const char* fallback, size_t size) {
  // The fallback is cut to the field as the loaded text is.
  const std::string text = ModuleString(id, fallback);
  const size_t room = std::min<size_t>(size > 0 ? size - 1 : 0, kModuleStringBuffer - 1);
  return text.substr(0, std::min(text.size(), room));
}

namespace {

constexpr int kPageMarks = 512;
constexpr int kSearchingText = 1203;
constexpr int kChangedCellsText = 629;

int CurrentMountingPlace() { return Places().currentPlace; }

bool CurrentPlacePanelled() {
  const PlaceRecord* place = CurrentPlaceRecord();
  return place && (place->kind == 2 || place->kind == 4);
}

// A terminal cell of the current mounting place with a type, or false.
bool CellOfCurrentPlace(int column, int row) {
  if (logical::LogicalCellPlaceNumber(column, row, nullptr, nullptr) != CurrentMountingPlace()) return false;
  if (CurrentPlacePanelled()) return false;
  return logical::LogicalCellTerminalType(column, row) >= 2;
}

int CellStrip(int column, int row) { return LogicalCellFieldPart(column, row) - 1; }
int CellNumber(uint32_t content) { return static_cast<int>((content & kContentNumber) >> kContentNumberShift); }
uint32_t WithNumber(uint32_t content, int number) {
  return (content & ~kContentNumber) | ((static_cast<uint32_t>(number) << kContentNumberShift) & kContentNumber);
}

void PageMarksFrom(std::vector<bool>& marks, const ConnectionPointEntry& e) {
  for (int w = 0; w < 4; ++w) {
    const int page = StripConnectionWord(e, 0, w);
    if (page >= 1 && page < kPageMarks) marks[static_cast<size_t>(page)] = true;
  }
}

// Reads and writes every marked page with the callback; the page shown before comes
// back afterwards. What the shown page holds unstored is stored first: the walk reads
// every page into the one grid.
int PagesWalk(HWND dialog, const std::vector<bool>& marks, TerminalCellCallback callback) {
  const std::string searching = "%i. " + ModuleStringOr(kSearchingText, "lapon keres.....", 17);
  const int current = CurrentFieldState().pageNumber;
  PageNumberRegister(current);
  if (logical::LogicalPage().page > 0 && logical::LogicalPage().changed == logical::kLogicalPageChanged) logical::LogicalPageWrite(logical::LogicalPage().page);
  int count = 0;
  const int pages = PageList().currentCount < kPageMarks ? PageList().currentCount : kPageMarks - 1;
  for (int page = 1; page <= pages; ++page) {
    if (!marks[static_cast<size_t>(page)]) continue;
    char shown[64];
    std::snprintf(shown, sizeof shown, searching.c_str(), page + PageList().firstPage);
    if (dialog) SetDlgItemTextA(dialog, kStripProgressText, shown);
    // A page whose raster cannot be read is not written over.
    if (logical::LogicalPageRead(page) != -1) continue;
    count += TerminalCellWalk(callback);
    logical::LogicalPageWrite(page);
  }
  if (current > 0) {
    logical::LogicalPageRead(current);
    CurrentPageSet(current);
  }
  return count;
}

void ResultShow(HWND dialog, int count) {
  if (!dialog) return;
  char shown[128];
  std::snprintf(shown, sizeof shown, "%s %i",
                ModuleStringOr(kChangedCellsText, "Módosított sorkapocs cellák:"_cp.c_str(), 64).c_str(), count);
  SetDlgItemTextA(dialog, kStripProgressText, shown);
  InvalidateRect(dialog, nullptr, TRUE);
}

// A table written with its exact count: from the module buffer, which the writer reads.
void TableWrite(int strip, const ConnectionPointTable& table) {
  ConnectionPointTable& buffer = ConnectionPoints();
  if (&buffer != &table) std::memcpy(&buffer, &table, sizeof buffer);
  if (buffer.count <= 0) DeleteFieldConnectionPoints(CurrentMountingPlace(), strip + 1);
  else WriteFieldConnectionPoints(CurrentMountingPlace(), strip + 1, 1);
}

void MarkSet(int strip, StripChangeMark mark) {
  if (ConnectionPointsOldLayout()) return;
  int marks[4] = {};
  ReadStripChangeMarks(CurrentMountingPlace(), strip, &marks[0], &marks[1], &marks[2], &marks[3]);
  marks[mark] = 1;
  WriteStripChangeMarks(CurrentMountingPlace(), strip, marks[0], marks[1], marks[2], marks[3]);
}

// ---- exchange ----

struct ExchangeApply {
  std::unique_ptr<ConnectionPointTable[]> tables;
};
ExchangeApply& Exchange() {
  static ExchangeApply apply;
  return apply;
}

bool Moves(const StripExchangeRecord& r, int s, int slot) {
  if (!StripSlotUsed(r.table.entries[slot]) || r.conflict[slot] || r.slotConflict[slot]) return false;
  const int g = r.targetStrip[slot], h = r.targetSlot[slot];
  (void)s;
  return g >= 1 && g <= kStripsPerPlace && h >= 1 && h <= kStripSlots;
}

// The new tables from the plan, whatever order the pages and cells come in: every
// leaving slot emptied once, then every arriving entry put into its slot. A terminal
// pushed to another slot of its own strip moves there too, so that the kept terminal
// arriving in its old slot does not wipe it out.
void ExchangeTablesBuild(StripExchangeRecord* records, ConnectionPointTable* tables) {
  for (int s = 0; s < kStripsPerPlace; ++s) std::memcpy(&tables[s], &records[s].table, sizeof tables[s]);
  for (int s = 0; s < kStripsPerPlace; ++s) {
    tables[s].count = static_cast<int16_t>(records[s].loadedCount);
    for (int i = 0; i < kStripSlots; ++i)
      if (Moves(records[s], s, i)) {
        std::memset(&tables[s].entries[i], 0, sizeof tables[s].entries[i]);
        records[s].rewritten = 1;
      }
  }
  for (int s = 0; s < kStripsPerPlace; ++s)
    for (int i = 0; i < kStripSlots; ++i) {
      if (!Moves(records[s], s, i)) continue;
      const int g = records[s].targetStrip[i] - 1, h = records[s].targetSlot[i];
      std::memcpy(&tables[g].entries[h - 1], &records[s].table.entries[i], sizeof(ConnectionPointEntry));
      if (tables[g].count < h) tables[g].count = static_cast<int16_t>(h);
      records[g].rewritten = 1;
    }
}

// ---- renumbering ----

int RenumberedSlot(const StripRenumberRecord& r, int number) {
  for (int i = 0; i < r.table.count && i < kStripSlots; ++i)
    if (r.newPosition[i] == number && i + 1 != number) return i;
  return -1;
}

}  // namespace

int TerminalCellWalk(TerminalCellCallback callback) {
  int sum = 0;
  for (int row = 0; row < logical::kLogicalRows; ++row)
    for (int column = 0; column < logical::kLogicalColumns; ++column) {
      const uint32_t flags = CellWord(kFlagPlane, column, row);
      if (!(flags & kFlagConnectionPoint) || (flags & kFlagOccupied)) continue;
      const int symbol = logical::LogicalCellTerminalSymbol(column, row);
      if (symbol == 0 || symbol == 1) continue;
      sum += callback(column, row, row * logical::kLogicalColumns);
    }
  return sum;
}

int ExchangeTerminalCell(int column, int row, int) {
  StripExchangeRecord* records = StripEditor().exchange.get();
  if (!records || !CellOfCurrentPlace(column, row)) return 0;
  const int s = CellStrip(column, row);
  uint32_t content = CellWord(kContentPlane, column, row);
  const int number = CellNumber(content);
  if (s < 0 || s >= kStripsPerPlace || number < 1 || number > kStripSlots) return 0;
  const StripExchangeRecord& r = records[s];
  const int f = number - 1;
  if (!Moves(r, s, f)) return 0;
  const int g = r.targetStrip[f], h = r.targetSlot[f];
  content = (content & ~kContentStrip) | (static_cast<uint32_t>(g - 1) << kContentStripShift);
  if ((content & (kContentPriority | kContentFixed)) && !r.keepPosition[f])
    content &= ~(kContentPriority | kContentFixed);
  if (h != number) content = WithNumber(content, h);
  CellWordSet(kContentPlane, column, row, content);
  logical::LogicalPageMarkChanged();
  return 1;
}

int ApplyStripExchange(HWND dialog) {
  StripExchangeRecord* records = StripEditor().exchange.get();
  if (!records || !ExchangePending()) return -1;
  std::vector<bool> marks(kPageMarks, false);
  for (int s = 0; s < kStripsPerPlace; ++s)
    for (int i = 0; i < kStripSlots; ++i)
      // A terminal pushed to another slot of its own strip is renumbered on its pages too.
      if (Moves(records[s], s, i)) PageMarksFrom(marks, records[s].table.entries[i]);
  ExchangeApply& apply = Exchange();
  apply.tables.reset(new (std::nothrow) ConnectionPointTable[kStripsPerPlace]);
  if (!apply.tables) return -1;
  for (int s = 0; s < kStripsPerPlace; ++s) records[s].rewritten = 0;
  ExchangeTablesBuild(records, apply.tables.get());
  const int count = PagesWalk(dialog, marks, ExchangeTerminalCell);
  for (int s = 0; s < kStripsPerPlace; ++s) {
    if (!records[s].rewritten) continue;
    ConnectionPointTable& table = apply.tables[s];
    while (table.count > 0 && table.entries[table.count - 1].inUse <= 0) --table.count;
    TableWrite(s, table);
    MarkSet(s, kStripMoved);
  }
  apply.tables.reset();
  ResultShow(dialog, count);
  return count;
}

int TypeChangeTerminalCell(int column, int row, int) {
  StripTypeChangeRecord* records = StripEditor().typeChange.get();
  if (!records || !CellOfCurrentPlace(column, row)) return 0;
  const int t = logical::LogicalCellTerminalType(column, row);
  const int s = CellStrip(column, row);
  if (t < 2 || s < 0 || s >= kStripsPerPlace) return 0;
  StripTypeChangeRecord& r = records[s];
  uint32_t content = CellWord(kContentPlane, column, row);
  const int n = CellNumber(content);
  content &= ~kContentType;
  const int replacement = t - 2 < 30 ? r.replacementType[t - 2] : 0;
  auto typed = [&](int code) {
    CellWordSet(kContentPlane, column, row, content | ((static_cast<uint32_t>(code) << kContentTypeShift) & kContentType));
    logical::LogicalPageMarkChanged();
  };
  if (n == 0 || n > kStripSlots) {
    if (replacement <= 1) return 0;
    typed(replacement);
    return 1;
  }
  int code = r.newType[n - 1];
  if (code < 2 || (r.state[n - 1] & kTypeConflicts)) {
    if (replacement < 2) return 0;
    code = replacement;
  }
  typed(code);
  r.table.entries[n - 1].typeCode = static_cast<uint8_t>(code);
  r.rewritten = 1;
  return 1;
}

int ApplyTypeChange(HWND dialog) {
  StripTypeChangeRecord* records = StripEditor().typeChange.get();
  if (!records || !TypeChangePending()) return -1;
  std::vector<bool> marks(kPageMarks, false);
  for (int s = 0; s < kStripsPerPlace; ++s) {
    const StripTypeChangeRecord& r = records[s];
    for (int i = 0; i < r.table.count && i < kStripSlots; ++i) {
      const ConnectionPointEntry& e = r.table.entries[i];
      if (!StripSlotUsed(e)) continue;
      const int type = ConnectionPointTypeIndex(e);
      if (r.newType[i] || (type >= 0 && type < 30 && r.replacementType[type] > 1)) PageMarksFrom(marks, e);
    }
  }
  for (int s = 0; s < kStripsPerPlace; ++s) records[s].rewritten = 0;
  const int count = PagesWalk(dialog, marks, TypeChangeTerminalCell);
  for (int s = 0; s < kStripsPerPlace; ++s) {
    if (!records[s].rewritten || records[s].table.count <= 0) continue;
    TableWrite(s, records[s].table);
    MarkSet(s, kStripTypeChanged);
  }
  ResultShow(dialog, count);
  return count;
}

int TerminalRenumberCell(int column, int row, int) {
  StripRenumberRecord* records = StripEditor().renumber.get();
  if (!records || !CellOfCurrentPlace(column, row)) return 0;
  const int s = CellStrip(column, row);
  if (s < 0 || s >= kStripsPerPlace) return 0;
  StripRenumberRecord& r = records[s];
  const uint32_t content = CellWord(kContentPlane, column, row);
  const int n = CellNumber(content);
  if (n == 0 || n > r.loadedCount) return 0;
  const int i = RenumberedSlot(r, n);
  if (i < 0) return 0;
  CellWordSet(kContentPlane, column, row, WithNumber(content, i + 1) | kContentPriority);
  logical::LogicalPageMarkChanged();
  r.table.entries[i].positionLock = 2;
  r.rewritten = 1;
  return 1;
}

int TerminalRenumberPages(HWND dialog) {
  StripRenumberRecord* records = StripEditor().renumber.get();
  if (!records || !RenumberPending()) return -1;
  std::vector<bool> marks(kPageMarks, false);
  for (int s = 0; s < kStripsPerPlace; ++s) {
    const StripRenumberRecord& r = records[s];
    for (int k = 0; k < r.table.count && k < kStripSlots; ++k)
      if (StripSlotUsed(r.table.entries[k]) && r.newPosition[k] > 0 && r.newPosition[k] != k + 1)
        PageMarksFrom(marks, r.table.entries[k]);
  }
  for (int s = 0; s < kStripsPerPlace; ++s) records[s].rewritten = 0;
  const int count = PagesWalk(dialog, marks, TerminalRenumberCell);
  for (int s = 0; s < kStripsPerPlace; ++s) {
    StripRenumberRecord& r = records[s];
    // Slots inserted or removed change the table even where no cell was renumbered.
    if (!r.rewritten && !RenumberStripPending(r)) continue;
    if (r.table.count <= 0) continue;
    TableWrite(s, r.table);
    MarkSet(s, kStripRenumbered);
  }
  ResultShow(dialog, count);
  return count;
}

std::string StripChangeMarksText(int edited, int typeChanged, int moved, int renumbered, bool oldLayout) {
  if (!(edited || typeChanged || moved || renumbered || oldLayout)) return "";
  if (oldLayout)
    return ModuleStringOr(651,
                          "A sorkapocs adatfájl régi formátumú (V6.0)! A változtatások nem menthetők, "
                          "a sorkapocs elemzés végrehajtása szükséges!"_cp.c_str(),
                          241);
  std::string list;
  auto add = [&](int id, const char* fallback, size_t size) {
    if (!list.empty()) list += ", ";
    list += ModuleStringOr(id, fallback, size);
  };
  if (edited) add(633, " szerkesztések..."_cp.c_str(), 18);
  if (moved) add(631, "áthelyezések..."_cp.c_str(), 16);
  if (typeChanged) add(632, "típus cserék..."_cp.c_str(), 16);
  if (renumbered) add(655, "átsorszámozások..."_cp.c_str(), 19);
  if (list.size() > 72) list.resize(72);
  const std::string format = ModuleStringOr(
      630,
      "A sorkapocslécen %s történtek! A módosítások után az elemzés még nem történt meg! A sorkapocs "
      "elemzés végrehajtása ajánlott, a léc kialakítása csak ezután lesz helyes!....."_cp.c_str(),
      173);
  char text[242];
  std::snprintf(text, sizeof text, format.c_str(), list.c_str());
  return text;
}

void ShowStripChangeMarks(HWND dialog, int edited, int typeChanged, int moved, int renumbered, bool oldLayout) {
  const std::string text = StripChangeMarksText(edited, typeChanged, moved, renumbered, oldLayout);
  const int show = text.empty() ? SW_HIDE : SW_SHOW;
  ShowWindow(GetDlgItem(dialog, kStripMarksHint), show);
  ShowWindow(GetDlgItem(dialog, kStripMarksNote), show);
  SetDlgItemTextA(dialog, kStripMarksHint, text.c_str());
}
