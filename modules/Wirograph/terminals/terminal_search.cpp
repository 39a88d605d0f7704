// The terminal search and the marks of the page's terminals.
#include "terminals/terminal_search.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "cp1250.h"
#include "pointfiles/point_files.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "logical/logical_page.h"
#include "plans/place_dialogs.h"
#include "segbase.h"
#include "stores/designations.h"
#include "moduleentry/module_boxes.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "strips/model/strip_apply.h"
#include "strips/model/strip_entry_fields.h"
#include "strips/drawing/strip_rows.h"
#include "terminals/connection_point_search.h"
#include "terminals/search_position.h"
#include "terminals/strip_tables.h"
#include "terminals/terminal_data_search.h"
#include "terminals/terminal_cell_words.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "raster/wires/marks.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kCommand = IDM_WIROGRAPH_TERMINAL_SEARCH;
constexpr int kStripList = 10207, kTerminalList = 1652, kPointList = 1828;
constexpr int kPlaceChange = 1616, kGoTo = 10414, kClearMarks = 26018, kHelp = 2082, kDataSearch = 26019;
constexpr int kRestoreWidths = 1006, kHelpTopic = 128;

struct TerminalSearchState {
  HGLOBAL tableHandle = nullptr;
  ConnectionPointTable* table = nullptr;
  int32_t counts[kStripsPerPlace] = {};
  int32_t marks[kStripsPerPlace][4] = {};
  int32_t strip = -1;  // remembered across calls
  int32_t slot = 0, level = 0, point = 0;
  int32_t mode = -1;
  // The terminal shown last (strip and slot), drawn on light grey in the list.
  int32_t shownStrip = -1, shownSlot = -1;
  // The points listed in 1828: level and point of each line.
  std::vector<std::pair<int32_t, int32_t>> listed;
  HWND strips = nullptr, terminals = nullptr;
  SearchDialogPosition position{"TerminalSearch.Point.X", "TerminalSearch.Point.Y"};
  ToolTipList tips{};
};
TerminalSearchState& Search() {
  static TerminalSearchState state;
  return state;
}

ListControlDesc& StripListRecord() {
  static const int32_t widths[1] = {220};
  static ListControlDesc record = ListCtrlRecordMake("TerminalBar", 1, 20941, kStripList, widths);
  return record;
}
ListControlDesc& TerminalListRecord() {
  static const int32_t widths[9] = {30, 90, 14, 120, 90, 110, 80, 90, 90};
  static ListControlDesc record = ListCtrlRecordMake("SetTermSearch", 9, 20921, kTerminalList, widths);
  return record;
}

// The wires' flags decide the terminal picture's jumper and rail lanes.
void TableRead(int strip) { StripTableRead(strip, *Search().table, true); }

int Levels(const ConnectionPointEntry& e) { return e.subPoints > 4 ? 4 : e.subPoints < 1 ? 1 : e.subPoints; }

void MarkCell(int c, int r) {
  raster::DrawMarkLine(c, r, c + 1, r, -2.5, -2.5, 2.5, 2.5, 1, 0, 1);
  int pc = 0, pr = 0;
  if (logical::LogicalCellPartner(c, r, &pc, &pr)) raster::DrawMarkLine(pc, pr, pc + 1, pr, -2.5, -2.5, 2.5, 2.5, 1, 0, 1);
  raster::AddMarkAtRaster(5, c, r);
}

bool PageTerminal(int c, int r) { return logical::IsLogicalCellTerminal(c, r) && logical::LogicalCellTerminalSymbol(c, r) > 1; }

}  // namespace

PageTerminalSummary& PageTerminals() {
  static PageTerminalSummary summary;
  return summary;
}

void PageTerminalScan() {
  PageTerminalSummary& p = PageTerminals();
  p = PageTerminalSummary{};
  for (int r = 0; r < logical::kLogicalRows; ++r)
    for (int c = 0; c < logical::kLogicalColumns; ++c) {
      if (!PageTerminal(c, r)) continue;
      const uint32_t content = CellWord(kContentPlane, c, r);
      p.type[logical::LogicalCellTerminalType(c, r) & 31] = true;
      const int strip = LogicalCellFieldPart(c, r);
      if (strip >= 1 && strip <= kStripsPerPlace) p.strip[strip] = true;
      p.priority |= (content & kContentPriority) != 0;
      p.fixed |= (content & kContentFixed) != 0;
      p.r1 |= logical::LogicalTerminalR1Number(c, r) > 0;
      p.s1 |= logical::LogicalTerminalS1Number(c, r) > 0;
      p.r2 |= logical::LogicalTerminalR2Number(c, r) > 0;
      p.s2 |= logical::LogicalTerminalS2Number(c, r) > 0;
    }
}

int32_t MarkTerminalsOnPage(int32_t criterion, int32_t typeIndex, int32_t stripIndex) {
  int32_t marked = 0;
  for (int r = 0; r < logical::kLogicalRows; ++r)
    for (int c = 0; c < logical::kLogicalColumns; ++c) {
      if (!PageTerminal(c, r)) continue;
      const uint32_t content = CellWord(kContentPlane, c, r);
      const int r1 = logical::LogicalTerminalR1Number(c, r), s1 = logical::LogicalTerminalS1Number(c, r);
      const int r2 = logical::LogicalTerminalR2Number(c, r), s2 = logical::LogicalTerminalS2Number(c, r);
      int line = 0;
      bool match = false;
      switch (criterion) {
        case 2: match = logical::LogicalCellTerminalType(c, r) == typeIndex + 2; break;
        case 3: match = LogicalCellFieldPart(c, r) == stripIndex + 1; break;
        case 4: match = (content & kContentPriority) != 0; break;
        case 5: match = (content & kContentFixed) != 0; break;
        case 6: line = r1 > 0 ? 28000 + r1 : r2 > 0 ? 28000 + r2 : 0; match = line != 0; break;
        case 7: line = s1 > 0 ? 30000 + s1 : s2 > 0 ? 30000 + s2 : 0; match = line != 0; break;
        case 8: line = r1 > 0 ? 28000 + r1 : 0; match = line != 0; break;
        case 9: line = s1 > 0 ? 30000 + s1 : 0; match = line != 0; break;
        case 10: line = r2 > 0 ? 28000 + r2 : 0; match = line != 0; break;
        case 11: line = s2 > 0 ? 30000 + s2 : 0; match = line != 0; break;
        default: break;
      }
      if (!match) continue;
      MarkCell(c, r);
      // The link's line is highlighted with the cell.
      if (line) raster::AddMark(6, CurrentFieldState().pageNumber, line, 0, nullptr);
      ++marked;
    }
  WindowRedraw();
  return marked;
}

void PageTerminalSearchCommand(int32_t command) {
  PageTerminalScan();
  raster::ClearMarksAndRedraw(0);
  const PageTerminalSummary& p = PageTerminals();
  struct Direct {
    int32_t command, criterion, missing;
    bool present;
  };
  const Direct directs[] = {{22103, 4, 809, p.priority}, {22104, 6, 811, p.r1 || p.r2},
                            {22105, 7, 812, p.s1 || p.s2}, {26014, 5, 810, p.fixed}};
  for (const Direct& d : directs) {
    if (d.command != command) continue;
    if (d.present) MarkTerminalsOnPage(d.criterion, 0, 0);
    else ModuleMessageBox(ModuleMainWindow(), d.missing, "", 64, 0);
    return;
  }
  struct Dialog {
    int32_t command;
    const char* templateName;
    int32_t helpTopic;
  };
  const Dialog dialogs[] = {{22101, "SorkapLecKeresesBox", 130},
                            {22102, "SorkapTipusKeresesBox", 131},
                            {22106, "SorkapAdatKeresesBox", 129}};
  for (const Dialog& d : dialogs) {
    if (d.command != command) continue;
    const int32_t criterion = TerminalDataSearchRun(ModuleMainWindow(), d.templateName, d.helpTopic);
    const TerminalDataChoice& c = TerminalDataSearch();
    if (criterion > 0) MarkTerminalsOnPage(criterion, c.typeIndex, c.stripIndex);
    return;
  }
}

namespace {

// The x offsets of the five lanes from the cell's left edge.
constexpr int kLaneX[5] = {11, 31, 61, 21, 51};

void Stripe(HDC dc, HDC glyphs, int x, const RECT& rect, int glyph, int width, bool combine = false) {
  const int height = rect.bottom - rect.top;
  BitBlt(dc, x, rect.top + (height - 16) / 2, width, 16, glyphs, glyph, 0, combine ? SRCAND : SRCCOPY);
}

uint16_t Word(const uint8_t* level, int offset) {
  uint16_t v = 0;
  std::memcpy(&v, level + offset, sizeof v);
  return v;
}

int RailGlyph(int code) {
  switch (code) {
    case 4: return 80;
    case 2: return 90;
    case 10: return 100;
    case 30: return 110;
    case 20: return 120;
    case 3: return 70;
    default: return 60;
  }
}

}  // namespace

void TerminalPictureCellPaint(const ConnectionPointTable& table, int32_t slot, const RECT& rect, HDC dc, HDC glyphs) {
  if (!dc || !glyphs || slot < 0 || slot >= table.count || slot >= kConnectionPointsBuffer) return;
  const ConnectionPointEntry& e = table.entries[slot];
  if (!StripSlotUsed(e)) return;
  const uint8_t* level = reinterpret_cast<const uint8_t*>(&e.sub[0]);
  const ConnectionPointEntry* next = slot + 1 < table.count ? &table.entries[slot + 1] : nullptr;
  const uint8_t* nextLevel = next ? reinterpret_cast<const uint8_t*>(&next->sub[0]) : nullptr;
  const int x = rect.left;
  // A jumper of side 1 or 2: it ends here when the next terminal has another jumper, or
  // the same one on another page.
  auto jumper = [&](int numberOffset, int lane, int pageOffset) {
    const int number = static_cast<int8_t>(level[numberOffset]);
    if (number <= 0 || lane > 4) return;
    const bool ends = !nextLevel || static_cast<int8_t>(nextLevel[numberOffset]) != number ||
                      Word(nextLevel, pageOffset) != Word(level, pageOffset);
    const bool outer = lane == 0 || lane == 3;
    Stripe(dc, glyphs, x + kLaneX[lane], rect, outer ? (ends ? 763 : 753) : (ends ? 20 : 10), 10);
  };
  auto rail = [&](int codeOffset, int lane) {
    if (level[codeOffset] == 0 || lane > 4) return;
    Stripe(dc, glyphs, x + kLaneX[lane], rect, RailGlyph(level[codeOffset]), 10);
  };
  jumper(2, level[127] & 0x0F, 131);
  rail(7, level[126] & 0x0F);
  // The block: its end pieces from the two shape words, its state in its lane.
  if (const int marker = level[6]) {
    static constexpr int kPieceX[2][2] = {{0, 5}, {72, 77}};
    for (int w = 0; w < 2; ++w) {
      const uint16_t shape = Word(level, 122 + 2 * w);
      const int low = shape & 7, high = shape & 0x38;
      const int lowPiece = low == 3 ? 0 : low == 5 ? 1 : low == 7 ? 2 : -1;
      const int highPiece = high == 0x18 ? 3 : high == 0x28 ? 4 : high == 0x38 ? 5 : -1;
      if (lowPiece >= 0) Stripe(dc, glyphs, x + kPieceX[w][0], rect, 693 + 5 * (lowPiece + 6 * w), 5);
      if (highPiece >= 0) Stripe(dc, glyphs, x + kPieceX[w][1], rect, 693 + 5 * (highPiece + 6 * w), 5);
    }
    const int lane = level[129] & 0x0F;
    if (marker >= 1 && marker <= 3 && lane <= 4) Stripe(dc, glyphs, x + kLaneX[lane], rect, 20 + 10 * marker, 10);
  }
  // The terminal itself: a short line where its symbol stands.
  bool symbol = level[43] != 0;
  for (int k = 1; k < Levels(e) && !symbol; ++k)
    symbol = reinterpret_cast<const uint8_t*>(&e.sub[k])[43] != 0 && StripConnectionWord(e, k, 0) > 0;
  if (symbol) {
    const int y = (rect.top + rect.bottom) / 2;
    MoveToEx(dc, x + 41, y, nullptr);
    LineTo(dc, x + 51, y);
  }
  if (Levels(e) > 1) Stripe(dc, glyphs, x + 11, rect, 823, 24);
  rail(8, level[126] >> 4);
  jumper(3, level[127] >> 4, 133);
  static constexpr int kMaskBits[5] = {1, 4, 16, 2, 8};
  for (int lane = 0; lane < 5; ++lane)
    if (level[130] & kMaskBits[lane]) Stripe(dc, glyphs, x + kLaneX[lane], rect, 773, 10, true);
}

std::string TerminalSearchStripText(int32_t strip) {
  const TerminalSearchState& s = Search();
  std::string text = StripRowTitle(strip);
  const int count = strip >= 0 && strip < kStripsPerPlace ? s.counts[strip] : 0;
  const int32_t* m = strip >= 0 && strip < kStripsPerPlace ? s.marks[strip] : nullptr;
  const bool marked = m && (m[0] || m[1] || m[2] || m[3]);
  char shown[64] = "";
  if (count > 0) std::snprintf(shown, sizeof shown, " (%i %s.)", count, "db......");
  else if (marked) std::snprintf(shown, sizeof shown, " -");
  text += shown;
  if (marked) {
    std::string dots = "....";
    for (int i = 0; i < 4; ++i)
      if (m[i]) dots[static_cast<size_t>(i)] = '!';
    text += " " + dots;
  }
  return text;
}

void StripCountsRead() {
  TerminalSearchState& s = Search();
  for (int strip = 0; strip < kStripsPerPlace; ++strip) {
    ReadFieldConnectionPoints(kConnectionPointsUnit, Places().currentPlace, strip + 1);
    s.counts[strip] = ConnectionPoints().count;
    int32_t* m = s.marks[strip];
    ReadStripChangeMarks(Places().currentPlace, strip, &m[0], &m[1], &m[2], &m[3]);
  }
}

void StripListFill(HWND) {
  TerminalSearchState& s = Search();
  StripCountsRead();
  if (s.strip < 0 || s.strip >= kStripsPerPlace || s.counts[s.strip] <= 0)
    for (int strip = 0; strip < kStripsPerPlace; ++strip)
      if (s.counts[strip] > 0) {
        s.strip = strip;
        break;
      }
  if (s.strip < 0) s.strip = 0;
  if (s.strips) ListCtrlRowsReset(s.strips, &StripListRecord(), kStripsPerPlace, s.strip);
}

void TerminalListFill(HWND dialog) {
  TerminalSearchState& s = Search();
  TableRead(s.strip);
  StripEditorState& labels = StripEditor();
  labels.currentStrip = s.strip;
  const PlaceRecord* place = CurrentPlaceRecord();
  labels.stripBaseNumber = place ? place->railValue[s.strip] : 0;
  std::memset(labels.stripLabel, 0, sizeof labels.stripLabel);
  if (place) std::memcpy(labels.stripLabel, place->stripName[s.strip], sizeof labels.stripLabel - 1);
  if (dialog) {
    const int32_t* m = s.marks[s.strip];
    ShowStripChangeMarks(dialog, m[kStripEdited], m[kStripTypeChanged], m[kStripMoved], m[kStripRenumbered],
                         ConnectionPointsOldLayout());
  }
  const ConnectionPointTable& t = *s.table;
  if (s.slot < 0 || s.slot >= t.count || !StripSlotUsed(t.entries[s.slot])) {
    s.slot = 0;
    for (int i = 0; i < t.count; ++i)
      if (StripSlotUsed(t.entries[i])) {
        s.slot = i;
        break;
      }
  }
  if (s.terminals) ListCtrlRowsReset(s.terminals, &TerminalListRecord(), t.count, s.slot);
}

void PointListFill(HWND dialog) {
  TerminalSearchState& s = Search();
  SendDlgItemMessageA(dialog, kPointList, LB_RESETCONTENT, 0, 0);
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  EnableWindow(GetDlgItem(dialog, kGoTo), FALSE);
  s.listed.clear();
  const ConnectionPointTable& t = *s.table;
  if (s.slot < 0 || s.slot >= t.count || !StripSlotUsed(t.entries[s.slot])) return;
  const ConnectionPointEntry& e = t.entries[s.slot];
  const int levels = Levels(e);
  int selected = -1;
  for (int level = 0; level < levels; ++level)
    for (int point = 0; point < 4; ++point) {
      const ConnectionPointLevel& l = e.sub[level];
      if (l.values9[point] <= 0) continue;
      char reference[40] = "";
      PageGridRefFormat(l.values9[point] + PageList().firstPage, l.values17[point], l.values21[point], reference);
      std::string line = reference;
      if (levels > 1) {
        line += "\t[";
        for (int k = 0; k < levels; ++k) line += k == level ? StripLevelLetter(k) : '-';
        line += "]";
      }
      if (level == s.level && point == s.point) selected = static_cast<int>(s.listed.size());
      s.listed.emplace_back(level, point);
      SendDlgItemMessageA(dialog, kPointList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
  if (s.listed.empty()) return;
  if (selected < 0) {
    selected = 0;
    s.level = s.listed[0].first;
    s.point = s.listed[0].second;
  }
  SendDlgItemMessageA(dialog, kPointList, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
  EnableWindow(GetDlgItem(dialog, kGoTo), TRUE);
}

int32_t GoToTerminalLevelPoint(int32_t slot, int32_t point, int32_t level) {
  TerminalSearchState& s = Search();
  if (!s.table || slot < 0 || slot >= s.table->count || level < 0 || level > 3 || point < 0 || point > 3) return 1;
  const ConnectionPointEntry& e = s.table->entries[slot];
  if (!StripSlotUsed(e)) return 1;
  const ConnectionPointLevel& l = e.sub[level];
  const int page = l.values9[point];
  bool samePage = false;
  for (int k = 0; k < Levels(e); ++k)
    for (int p = 0; p < 4; ++p)
      if ((k != level || p != point) && e.sub[k].values9[p] == page) samePage = true;
  s.shownStrip = s.strip;
  s.shownSlot = slot;
  if (s.terminals) InvalidateRect(s.terminals, nullptr, FALSE);
  return GoToTerminal(page, l.values17[point], l.values21[point], samePage ? 1 : 0);
}

void TerminalSearchRowPaint(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (!item || !record) return;
  const TerminalSearchState& s = Search();
  const int row = static_cast<int>(item->itemData);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  if (record == &StripListRecord()) {
    StripRow shown;
    shown.cells.resize(1);
    shown.background = selected ? RGB(0, 0, 127) : RGB(255, 255, 255);
    shown.cells[0].colour = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
    shown.cells[0].text = TerminalSearchStripText(row);
    StripRowPaint(item, record, shown);
    return;
  }
  if (row == LIST_MODULE_PLACEHOLDER_ROW || !s.table || row < 0 || row >= s.table->count) {
    StripRowPaint(item, record, StripPlaceholderRow());
    return;
  }
  StripRowPaint(item, record, TerminalSearchRow(*s.table, row, selected));
}

StripRow TerminalSearchRow(const ConnectionPointTable& table, int32_t row, bool selected) {
  if (row < 0 || row >= table.count) return StripPlaceholderRow();
  const ConnectionPointEntry& e = table.entries[row];
  StripRow shown;
  shown.cells.resize(kStripRowColumns);
  const TerminalSearchState& s = Search();
  const bool shownLast = s.shownSlot == row && s.shownStrip == s.strip;
  shown.background = selected ? RGB(0, 0, 127) : shownLast ? RGB(192, 192, 192) : RGB(255, 255, 255);
  for (StripRowCell& cell : shown.cells) cell.colour = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  StripTerminalColumns(shown, table, row, selected);
  if (StripSlotUsed(e)) {
    static const char* const kStates[5] = {"Új........"_cp.c_str(), "Meglévő......."_cp.c_str(),
                                           "Felhasznált......."_cp.c_str(), "Bontandó........"_cp.c_str(),
                                           "Cserélendő........"_cp.c_str()};
    shown.cells[7].text = kStates[e.value7 < 5 ? e.value7 : 0];
    shown.cells[8].text = StripTerminalReference(e);
    // The list has no column of its own for the connection bar: it closes the reference.
    shown.cells[8].endGlyph = StripConnectionBar(e);
    shown.pictureTable = &table;
    shown.pictureSlot = row;
  }
  return shown;
}

namespace {

void StripChosen(HWND dialog, intptr_t strip) {
  if (strip < 0 || strip >= kStripsPerPlace) {
    MessageBeep(0);
    return;
  }
  Search().strip = static_cast<int32_t>(strip);
  TerminalListFill(dialog);
  PointListFill(dialog);
}

void TerminalChosen(HWND dialog, intptr_t slot) {
  TerminalSearchState& s = Search();
  if (slot < 0 || slot >= s.table->count) {
    MessageBeep(0);
    return;
  }
  s.slot = static_cast<int32_t>(slot);
  s.level = s.point = 0;
  // A multi-level terminal starts at its first connected point.
  const ConnectionPointEntry& e = s.table->entries[slot];
  if (Levels(e) > 1) {
    bool found = false;
    for (int level = 0; level < Levels(e) && !found; ++level)
      for (int point = 0; point < 4 && !found; ++point)
        if (e.sub[level].values9[point] > 0) {
          s.level = level, s.point = point;
          found = true;
        }
  }
  PointListFill(dialog);
}

void Fill(HWND dialog) {
  StripListFill(dialog);
  TerminalListFill(dialog);
  PlaceTitleShow(dialog);
  PointListFill(dialog);
}

void PositionRestore(HWND dialog) { SearchPositionRestore(Search().position, dialog); }
void PositionSave() { SearchPositionSave(Search().position); }

}  // namespace

INT_PTR CALLBACK TerminalSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  TerminalSearchState& s = Search();
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      PositionRestore(dialog);
      s.strips = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &StripListRecord(), kUserList);
      s.terminals = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &TerminalListRecord(), kUserList);
      Fill(dialog);
      SetModulRc(ModuleResourceInstance());
      s.tips = ToolTipList{};
      SetToolTipWindow(&s.tips, dialog, kClearMarks, 4801, 0);
      SetToolTipWindow(&s.tips, dialog, kPlaceChange, 4802, 0);
      SetToolTipWindow(&s.tips, dialog, kGoTo, 4825, 0);
      return TRUE;
    case WM_MOVE:
      SearchPositionFollow(s.position, dialog);
      return FALSE;
    case WM_SETCURSOR:
      CallToolTipWindow(&s.tips, dialog, wParam, lParam);
      return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&s.tips, dialog);
      return FALSE;
    case WM_MOUSEACTIVATE:
      CloseToolTipWindow(&s.tips, dialog);
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != kRestoreWidths && wParam != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
      ListCtrlColumnWidthsSet(s.strips, StripListRecord().storedWidths, StripListRecord().columnCount);
      ListCtrlColumnWidthsSet(s.terminals, TerminalListRecord().storedWidths, TerminalListRecord().columnCount);
      return TRUE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      TerminalSearchRowPaint(item, static_cast<int>(item->CtlID) == kStripList ? &StripListRecord()
                                                                               : &TerminalListRecord());
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n) return FALSE;
      if (static_cast<int>(n->idFrom) == kStripList)
        ListControlNotify(dialog, kStripList, n, &StripListRecord(), StripChosen, nullptr, nullptr, nullptr, nullptr, 0);
      else if (static_cast<int>(n->idFrom) == kTerminalList)
        ListControlNotify(dialog, kTerminalList, n, &TerminalListRecord(), TerminalChosen, nullptr, nullptr, nullptr,
                          nullptr, 0);
      return TRUE;
    }
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), kHelpTopic);
      return TRUE;
    case WM_DESTROY:
      DestroyToolTipWindow(&s.tips, dialog);
      ListCtrlColumnWidthsSave(&s.strips, &StripListRecord(), kUserList);
      ListCtrlColumnWidthsSave(&s.terminals, &TerminalListRecord(), kUserList);
      PositionSave();
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kPointList: {
          const LRESULT line = SendDlgItemMessageA(dialog, kPointList, LB_GETCURSEL, 0, 0);
          if (line < 0 || line >= static_cast<LRESULT>(s.listed.size())) {
            if (HIWORD(wParam) == LBN_SELCHANGE) MessageBeep(0);
            return TRUE;
          }
          s.level = s.listed[static_cast<size_t>(line)].first;
          s.point = s.listed[static_cast<size_t>(line)].second;
          if (HIWORD(wParam) == LBN_DBLCLK) {
            s.mode = 1;
            EndDialog(dialog, IDOK);
          }
          return TRUE;
        }
        case IDOK:
          if (s.listed.empty()) {
            MessageBeep(0);
            return TRUE;
          }
          s.mode = 1;
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kGoTo: GoToTerminalLevelPoint(s.slot, s.point, s.level); return TRUE;
        case kClearMarks: raster::ClearMarksAndRedraw(1); return TRUE;
        case kPlaceChange:
          if (SelectMountingPlaceBox(dialog) != 0) Fill(dialog);
          return TRUE;
        case kHelp: LogicalHelpShow(GetDesktopWindow(), kHelpTopic); return TRUE;
        case kDataSearch: {
          const int32_t criterion = TerminalDataSearchDlg(dialog);
          if (criterion > 0) {
            s.mode = criterion;
            EndDialog(dialog, IDOK);
          }
          return TRUE;
        }
      }
      return FALSE;
    default:
      return FALSE;
  }
}

void TerminalSearchCommand() {
  PressedToolBar(kCommand);
  raster::ClearMarksAndRedraw(0);
  if (!StripConnectionFilesOpen()) {
    EnabledToolBarAll();
    return;
  }
  TerminalSearchState& s = Search();
  StripPlaceFromPage();
  s.table = static_cast<ConnectionPointTable*>(TarvoMemLock(&s.tableHandle, sizeof(ConnectionPointTable)));
  s.mode = -1;
  s.shownStrip = s.shownSlot = -1;
  if (s.table &&
      DialogBoxParamA(ModuleResourceInstance(), "SorkapocsKeresBox", ModuleMainWindow(), TerminalSearchDlgProc, 0) ==
          IDOK) {
    const TerminalDataChoice& c = TerminalDataSearch();
    if (s.mode == 1) GoToTerminalLevelPoint(s.slot, s.point, s.level);
    else if (s.mode > 1) MarkTerminalsOnPage(s.mode, c.typeIndex, c.stripIndex);
  }
  TarvoMemFree(&s.tableHandle);
  s.table = nullptr;
  StripConnectionFilesClose();
  EnabledToolBarAll();
}
