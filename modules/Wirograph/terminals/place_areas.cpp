// Mounting place areas and panels on the logical raster.
#include "terminals/place_areas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "logical/logical_page_draw.h"
#include "record_render.h"
#include "frame/frame_utils.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "moduleentry/module_boxes.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "logical/logical_output.h"
#include "user_transform.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr uint32_t kOccupiedBit = 1u << 0;
constexpr uint32_t kBorderBit = 1u << 1;
constexpr uint32_t kAddressBits = 0xFFFCu;   // bits 2-9 place, 10-15 panel
constexpr uint32_t kOriginBit = 1u << 17;
constexpr uint32_t kTurnedBit = 1u << 18;
constexpr uint32_t kReversedBit = 1u << 19;
constexpr uint32_t kKindBits = 0x1FEu;       // content bits 1-8
constexpr int kMessageWindowCutsSymbol = 129;
constexpr int kQuestionForeignCells = 575;
// The outline of a foreign run around its cells' points, as the marks are drawn.
constexpr double kForeignRunReach = 2.5;
constexpr int kQuestionPanelChange = 417;
constexpr int kRewritingText = 227;
constexpr int kSearchingText = 1203;
constexpr int kProgressText = 31006;

uint32_t Flags(int column, int row) { return static_cast<uint32_t>(logical::LogicalWord(1, column, row)); }
bool Border(int column, int row) { return (Flags(column, row) & kBorderBit) != 0; }

void FlagsSet(int column, int row, uint32_t flags) {
  if (int32_t* word = logical::LogicalWordRef(1, column, row)) *word = static_cast<int32_t>(flags);
}

void BorderSet(int column, int row, bool on) {
  const uint32_t flags = Flags(column, row);
  FlagsSet(column, row, on ? flags | kBorderBit : flags & ~kBorderBit);
  logical::LogicalPageMarkChanged();
}

void ToPage(int pageAddress, int column, int row) {
  SetLogicalCellAddress(pageAddress, pageAddress / 100, pageAddress % 100, column, row, 0);
}

bool Panelled(int kind) { return kind == 2 || kind == 4; }

bool Unnamed(const char* name) { return name[0] == 0 || name[0] == '.'; }

void PanelNameSet(PlaceRecord& place, int panel, const std::string& name) {
  char* slot = place.railName[panel - 1];
  std::memset(slot, 0, sizeof place.railName[0]);
  std::snprintf(slot, sizeof place.railName[0], "%s", name.c_str());
}

std::string Designation(int place, int panel) {
  char text[64] = "";
  PlaceSignText(1, place, panel, text);
  return text;
}

}  // namespace

int LogicalCellAddress(int column, int row) {
  int panel = 0;
  const int place = logical::LogicalCellPlaceNumber(column, row, nullptr, &panel);
  return place * 100 + panel;
}

int PageOwnAddress() { return LogicalCellAddress(0, 0); }

void SetLogicalCellAddress(int pageAddress, int place, int panel, int column, int row, int border) {
  if (border < 0 || !logical::LogicalCellInside(column, row)) return;
  uint32_t flags = Flags(column, row) & ~(kAddressBits | kBorderBit);
  flags |= (static_cast<uint32_t>(place) & 0xFF) << 2;
  flags |= (static_cast<uint32_t>(panel) & 0x3F) << 10;
  if (border == 1 && place * 100 + panel != pageAddress) flags |= kBorderBit;
  FlagsSet(column, row, flags);
  logical::LogicalPageMarkChanged();
}

void AreaBordersRecompute(bool closeEdges) {
  const int page = PageOwnAddress();
  // Strips of one or two cells squeezed between other areas cannot hold anything.
  for (int pass = 0; pass < 2; ++pass) {
    const bool across = pass == 0;
    const int lines = across ? logical::kLogicalRows : logical::kLogicalColumns;
    const int length = across ? logical::kLogicalColumns : logical::kLogicalRows;
    for (int line = 1; line < lines - 1; ++line) {
      auto at = [&](int i) { return across ? LogicalCellAddress(i, line) : LogicalCellAddress(line, i); };
      auto terminal = [&](int i) { return across ? logical::IsLogicalCellTerminal(i, line) : logical::IsLogicalCellTerminal(line, i); };
      int start = 0;
      while (start < length) {
        const int address = at(start);
        int end = start;
        while (end + 1 < length && at(end + 1) == address) ++end;
        // A terminal keeps its strip in the panel bits: it is no strip of an area.
        bool holdsTerminal = false;
        for (int i = start; i <= end; ++i) holdsTerminal = holdsTerminal || terminal(i);
        if (end - start < 2 && start > 0 && end < length - 1 && at(start - 1) != address &&
            at(end + 1) != address && address != page && !holdsTerminal) {
          for (int i = start; i <= end; ++i) across ? ToPage(page, i, line) : ToPage(page, line, i);
        }
        start = end + 1;
      }
    }
  }
  for (int row = 1; row < logical::kLogicalRows - 1; ++row)
    for (int column = 1; column < logical::kLogicalColumns - 1; ++column) {
      if (!Border(column, row)) continue;
      const int address = LogicalCellAddress(column, row);
      bool inside = true;
      for (int dy = -1; dy <= 1 && inside; ++dy)
        for (int dx = -1; dx <= 1 && inside; ++dx)
          if (LogicalCellAddress(column + dx, row + dy) != address) inside = false;
      if (inside) BorderSet(column, row, false);
    }
  if (!closeEdges) return;
  for (int row = 0; row < logical::kLogicalRows; ++row)
    for (int column = 0; column < logical::kLogicalColumns; ++column) {
      const bool edge = row == 0 || row == logical::kLogicalRows - 1 || column == 0 || column == logical::kLogicalColumns - 1;
      if (edge && LogicalCellAddress(column, row) != page && !Border(column, row)) BorderSet(column, row, true);
    }
}

bool IsDeviceSymbolCell(int column, int row, bool originOnly) {
  const uint32_t flags = Flags(column, row);
  if (!(flags & kOccupiedBit)) return false;
  if (originOnly && !(flags & kOriginBit)) return false;
  return logical::LogicalCellKind(column, row) < 249;
}

namespace {

// The place and panel of a part as its record keeps them: the symbol record's place word
// at 4 and panel byte at 6, the box record's place word at 2 and panel byte at 4.
struct PartPlace {
  int place = 0, panel = 0;
  bool operator==(const PartPlace&) const = default;
};

// The device's own place when all its placed parts lie in one, else place -1.
PartPlace DevicePartsPlace(const ApparatusStore& device) {
  PartPlace common{-1, 0};
  bool any = false;
  const auto meet = [&](PartPlace p) {
    if (!any) common = p, any = true;
    else if (!(p == common)) common.place = -2;
  };
  const int symbols = std::clamp<int>(device.record.symbolCount, 0, kApparatusSymbols);
  for (int i = 0; i < symbols; ++i) {
    const ApparatusSymbolRecord& s = device.symbols.symbol[i];
    if (s.symbolNumber > 0 && s.placed >= 1) meet({s.kept4, s.kept6});
  }
  for (const TerminalPlacementRecord& b : device.terminals.placement)
    if (b.state == 2) meet({b.kept2, b.kept4});
  return common.place < 0 ? PartPlace{-1, 0} : common;
}

}  // namespace

std::string DeviceSymbolPlaceUpdate(int column, int row) {
  const uint32_t flags = Flags(column, row);
  if (!(flags & kOccupiedBit) || !(flags & kOriginBit)) return {};
  const uint32_t content = static_cast<uint32_t>(logical::LogicalWord(3, column, row));
  const int index = logical::CellContentPart(content) - 1;
  const int element = logical::CellContentElement(content);
  if (index < 0 || index >= kApparatusSymbols || element < 1) return {};
  // Only a device that was read whole is written back, and only into a writable field.
  const int unit = FieldUnit().unit;
  if (!FieldUnit().fieldWritable || ApparatusRecordRead(unit, element, 1, 1) < 0) return {};
  ApparatusStore& device = Apparatus();
  if (device.number != element || device.record.version[0] == 0) return {};
  int panel = 0;
  const PartPlace cell{logical::LogicalCellPlaceNumber(column, row, nullptr, &panel), panel};
  bool symbols = false, boxes = false;
  if (content & 0x400000u) {
    TerminalPlacementRecord& b = device.terminals.placement[index];
    if (PartPlace{b.kept2, b.kept4} == cell) return {};
    b.kept2 = static_cast<int16_t>(cell.place), b.kept4 = static_cast<uint8_t>(cell.panel), boxes = true;
  } else {
    ApparatusSymbolRecord& s = device.symbols.symbol[index];
    if (PartPlace{s.kept4, s.kept6} == cell) return {};
    s.kept4 = static_cast<int16_t>(cell.place), s.kept6 = static_cast<uint8_t>(cell.panel), symbols = true;
  }
  const PartPlace common = DevicePartsPlace(device);
  bool record = false;
  if (common.place >= 0 && !(PartPlace{device.record.place, device.record.rail} == common)) {
    device.record.place = static_cast<int16_t>(common.place);
    device.record.rail = static_cast<int16_t>(common.panel);
    record = true;
    // The device's entry in the list of its designation letter follows.
    char code[5] = {};
    std::memcpy(code, device.record.letterCode, sizeof device.record.letterCode);
    int codeIndex = -1;
    SignCodesRead(unit);
    const int group = FindSignLetterGroup(code, &codeIndex);
    if (group > 0 && SignNumbersRead(unit, group) >= 0) {
      const int entry = FindDeviceListIndex(element);
      if (entry >= 0) {
        LetterLists().numbers[entry].place = common.place;
        LetterLists().numbers[entry].rail = common.panel;
        SignNumbersWrite(unit, group);
      }
    }
  }
  ApparatusRecordWrite(unit, element, record ? 1 : 0, symbols ? 1 : 0, boxes ? 1 : 0);
  return std::string(device.record.designation, strnlen(device.record.designation, sizeof device.record.designation));
}

void AreaDeviceSymbolsUpdate(int x1, int y1, int x2, int y2) {
  for (int row = std::max(0, y1); row <= std::min(logical::kLogicalRows - 1, y2); ++row)
    for (int column = std::max(0, x1); column <= std::min(logical::kLogicalColumns - 1, x2); ++column)
      if (IsDeviceSymbolCell(column, row, true)) DeviceSymbolPlaceUpdate(column, row);
}

bool NameWindowBorderCheck(int x1, int y1, int x2, int y2) {
  for (int row = y1; row <= y2; ++row)
    if (IsDeviceSymbolCell(x1, row, false) || IsDeviceSymbolCell(x2, row, false)) return true;
  for (int column = x1; column <= x2; ++column)
    if (IsDeviceSymbolCell(column, y1, false) || IsDeviceSymbolCell(column, y2, false)) return true;
  return false;
}

int NameWindowForeignRuns(int place, int panel, int x1, int y1, int x2, int y2) {
  const int window = place * 100 + panel;
  const int page = PageOwnAddress();
  int runs = 0;
  for (int row = y1; row <= y2; ++row) {
    bool inRun = false;
    for (int column = x1; column <= x2; ++column) {
      const int address = LogicalCellAddress(column, row);
      const bool foreign = address != window && address != page;
      if (foreign && !inRun) ++runs;
      inRun = foreign;
    }
  }
  return runs;
}

namespace {

void OutlineDraw(double left, double bottom, double right, double top) {
  const LineAttrib line = PlaceAreaOutlineLine();
  logical::LogicalPageEmitLine(1, line, left, bottom, right, bottom);
  logical::LogicalPageEmitLine(1, line, right, bottom, right, top);
  logical::LogicalPageEmitLine(1, line, right, top, left, top);
  logical::LogicalPageEmitLine(1, line, left, top, left, bottom);
}

// Half the raster step: a window's outline runs along the edges of its cells.
double CellHalf() {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  GridCellToPoint(0, 0, &x0, &y0);
  GridCellToPoint(1, 0, &x1, &y1);
  return std::fabs(x1 - x0) / 2;
}

void CellsOutline(int c1, int r1, int c2, int r2, double inset) {
  double xa = 0, ya = 0, xb = 0, yb = 0;
  GridCellToPoint(c1, r1, &xa, &ya);
  GridCellToPoint(c2, r2, &xb, &yb);
  OutlineDraw(std::min(xa, xb) - inset, std::min(ya, yb) - inset, std::max(xa, xb) + inset, std::max(ya, yb) + inset);
}

// The window and, row by row, each run of its cells that belongs to another area,
// drawn inverting: a second call takes them away again.
void OverlapOutlinesDraw(int place, int panel, int x1, int y1, int x2, int y2) {
  const int window = place * 100 + panel;
  const int page = PageOwnAddress();
  set_draw_maszk(2);
  CellsOutline(x1, y1, x2, y2, CellHalf());
  for (int row = y1; row <= y2; ++row)
    for (int column = x1; column <= x2;) {
      const int address = LogicalCellAddress(column, row);
      if (address == window || address == page) {
        ++column;
        continue;
      }
      int last = column;
      while (last + 1 <= x2 && LogicalCellAddress(last + 1, row) != window && LogicalCellAddress(last + 1, row) != page)
        ++last;
      CellsOutline(column, row, last, row, kForeignRunReach);
      column = last + 1;
    }
  set_draw_maszk(1);
}

}  // namespace

int NameWindowOverlapQuestion(int place, int panel, int x1, int y1, int x2, int y2) {
  if (NameWindowForeignRuns(place, panel, x1, y1, x2, y2) == 0) return 1;
  // The designer sees which cells the question means.
  OverlapOutlinesDraw(place, panel, x1, y1, x2, y2);
  const int answer = ModuleQuestionBox3(kQuestionForeignCells);
  OverlapOutlinesDraw(place, panel, x1, y1, x2, y2);
  return answer == IDYES ? 1 : answer == IDNO ? 2 : -1;
}

void NameWindowCellsOrder(int* x1, int* y1, int* x2, int* y2) {
  if (*x1 > *x2) std::swap(*x1, *x2);
  if (*y1 > *y2) std::swap(*y1, *y2);
  if (*x1 == 0 && *y1 == 0) *x1 = 1;
}

void MountingPlaceNameWindow(int place, int panel, int x1, int y1, int x2, int y2, int mode) {
  const int window = place * 100 + panel;
  const int page = PageOwnAddress();
  // Every decision reads the cells as they were before the window.
  std::vector<int> before(logical::kLogicalCells);
  for (int row = 0; row < logical::kLogicalRows; ++row)
    for (int column = 0; column < logical::kLogicalColumns; ++column)
      before[row * logical::kLogicalColumns + column] = LogicalCellAddress(column, row);
  auto was = [&](int column, int row) {
    return logical::LogicalCellInside(column, row) ? before[row * logical::kLogicalColumns + column] : -1;
  };
  auto edgeCell = [&](int column, int row, int outX, int outY) {
    const int address = was(column, row);
    if (address == window) return;
    const bool foreign = address != page;
    if (foreign && mode == kNameWindowKeepForeign) return;
    if (foreign) {
      // The foreign area outside keeps a closed frame, and no strip one cell wide.
      const int ox = column + outX, oy = row + outY;
      if (was(ox, oy) == address) {
        if (!Border(ox, oy))
          BorderSet(ox, oy, true);
        else if (was(ox + outX, oy + outY) != address)
          ToPage(page, ox, oy);
      }
    }
    SetLogicalCellAddress(page, place, panel, column, row, 1);
  };
  for (int column = x1; column <= x2; ++column) {
    edgeCell(column, y1, 0, -1);
    if (y2 != y1) edgeCell(column, y2, 0, 1);
  }
  for (int row = y1 + 1; row < y2; ++row) {
    edgeCell(x1, row, -1, 0);
    if (x2 != x1) edgeCell(x2, row, 1, 0);
  }
  for (int row = y1 + 1; row < y2; ++row)
    for (int column = x1 + 1; column < x2; ++column) {
      const int address = was(column, row);
      if (mode == kNameWindowTakeOver) {
        SetLogicalCellAddress(page, place, panel, column, row, 0);
        continue;
      }
      if (address != window && address != page) continue;
      bool nextToForeign = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int near = was(column + dx, row + dy);
          if (near >= 0 && near != window && near != page) nextToForeign = true;
        }
      SetLogicalCellAddress(page, place, panel, column, row, nextToForeign ? 1 : 0);
    }
  AreaBordersRecompute(true);
}

bool IsPlaceIdentifierCell(int column, int row) {
  return (Flags(column, row) & kOccupiedBit) &&
         (static_cast<uint32_t>(logical::LogicalWord(3, column, row)) & kKindBits) == (logical::kKindFieldName << 1);
}

namespace {

// A symbol of the settings at a cell's point, in draw mask `mask` (1 draws, 0 erases, 2
// inverts), on screen and virtual display.
void CellSymbolDraw(const PlaceSymbolSetting& symbol, int32_t mask, int column, int row) {
  double position[2] = {};
  GridCellToPoint(column, row, &position[0], &position[1]);
  const double angle = 0, zero = 0;
  SetSymbol(&symbol.attrib, position, &angle);
  set_draw_maszk(mask);
  SetTranszform(0, &zero, &zero, &zero);
  if (logical::LogicalOutput().symbol) logical::LogicalOutput().symbol(3);
  set_draw_maszk(1);
}

// The identifier's place name, and its symbol when the settings show one, drawn (mask
// 1) or erased (mask 0).
void PlaceIdentifierDraw(int32_t mask, int column, int row) {
  set_draw_maszk(mask);
  logical::LogicalCellDrawFieldName(3, column, row);
  set_draw_maszk(1);
  const PlaceSymbolSetting symbol = PlaceIdentifierSymbol();
  if (symbol.on) CellSymbolDraw(symbol, mask, column, row);
}

PlaceSymbolSetting PlaceSymbolAt(size_t offset) {
  PlaceSymbolSetting symbol;
  const uint8_t* settings = ModuleSettingsRecord();
  if (!settings) return symbol;
  int32_t on = 0;
  std::memcpy(&on, settings + offset, sizeof on);
  std::memcpy(&symbol.attrib, settings + offset + sizeof on, sizeof symbol.attrib);
  symbol.on = on != 0;
  return symbol;
}

}  // namespace

LineAttrib PlaceAreaOutlineLine() {
  LineAttrib line{0, 1, 0};
  if (const uint8_t* settings = ModuleSettingsRecord()) std::memcpy(&line, settings + kSettingsAreaFrameLine, sizeof line);
  return line;
}

PlaceSymbolSetting PlaceIdentifierSymbol() { return PlaceSymbolAt(kSettingsIdentifierSymbol); }
PlaceSymbolSetting PlaceMarkerSymbol() { return PlaceSymbolAt(kSettingsMarkerSymbol); }

void PlaceIdentifierMarkersDraw(int32_t mode) {
  const PlaceSymbolSetting marker = PlaceMarkerSymbol();
  if (!marker.on || !logical::LogicalPageReady()) return;
  for (int row = 0; row < logical::kLogicalRows; ++row)
    for (int column = 0; column < logical::kLogicalColumns; ++column)
      if (IsPlaceIdentifierCell(column, row)) CellSymbolDraw(marker, mode, column, row);
}

void PlaceIdentifierSet(int column, int row) {
  int32_t* content = logical::LogicalWordRef(3, column, row);
  if (!content) return;
  FlagsSet(column, row, (Flags(column, row) | kOccupiedBit) & ~(kTurnedBit | kReversedBit));
  *content = static_cast<int32_t>((static_cast<uint32_t>(*content) & ~kKindBits) | (logical::kKindFieldName << 1));
  logical::LogicalPageMarkChanged();
  PlaceIdentifierDraw(1, column, row);
}

void PlaceIdentifierClear(int column, int row) {
  int32_t* content = logical::LogicalWordRef(3, column, row);
  if (!content) return;
  PlaceIdentifierDraw(0, column, row);
  FlagsSet(column, row, Flags(column, row) & ~kOccupiedBit);
  *content = static_cast<int32_t>(static_cast<uint32_t>(*content) & ~kKindBits);
  logical::LogicalPageMarkChanged();
}

void PlaceIdentifierTurn(int column, int row) {
  PlaceIdentifierDraw(0, column, row);
  const uint32_t flags = Flags(column, row);
  const bool upright = !(flags & (kTurnedBit | kReversedBit));
  FlagsSet(column, row, upright ? flags | kTurnedBit : flags & ~(kTurnedBit | kReversedBit));
  logical::LogicalPageMarkChanged();
  PlaceIdentifierDraw(1, column, row);
}

int PlaceIdentifierToggle(int column, int row) {
  if (!logical::LogicalCellInside(column, row)) return -1;
  if (IsPlaceIdentifierCell(column, row)) {
    PlaceIdentifierClear(column, row);
    return 1;
  }
  if ((Flags(column, row) & kOccupiedBit) || logical::IsLogicalCellTerminal(column, row) ||
      logical::LogicalCellOccupancy(column, row, 1) != 4) {
    MessageBeep(0);
    return -1;
  }
  PlaceIdentifierSet(column, row);
  return 0;
}

std::string PanelAutoLetters(int panel) {
  if (panel < 1) return {};
  if (panel <= 26) return std::string(1, static_cast<char>('A' + panel - 1));
  if (panel <= 52) return std::string("A") + static_cast<char>('A' + panel - 27);
  return std::string("B") + static_cast<char>('A' + panel - 53);
}

std::vector<PanelChangeRecord> PanelChangeRecordsMake() {
  const PlaceStore& places = Places();
  const int count = std::min<int>(places.count, static_cast<int>(places.records.size()));
  std::vector<PanelChangeRecord> records(static_cast<size_t>(std::max(count, 0)));
  for (int p = 0; p < count; ++p) {
    const PlaceRecord& place = places.records[p];
    PanelChangeRecord& record = records[p];
    record.oldKind = Panelled(place.kind) ? place.kind : 0;
    record.newKind = record.oldKind;
    for (int i = 0; i < 62; ++i) {
      record.oldNumber[i] = Unnamed(place.railName[i]) ? 0 : static_cast<uint8_t>(i + 1);
      record.newNumber[i] = record.oldNumber[i];
    }
  }
  return records;
}

bool PanelChangePlaceChanged(const PanelChangeRecord& record) {
  if (record.newKind != record.oldKind) return true;
  if (!Panelled(record.oldKind) || record.newKind == 0) return false;
  for (int i = 0; i < 62; ++i)
    if (record.oldNumber[i] != 0 && record.newNumber[i] != record.oldNumber[i]) return true;
  return false;
}

void PanelChangePlacesApply(const std::vector<PanelChangeRecord>& records) {
  PlaceStore& places = Places();
  for (size_t p = 0; p < records.size() && p < places.records.size(); ++p) {
    const PanelChangeRecord& record = records[p];
    PlaceRecord& place = places.records[p];
    if (Panelled(record.oldKind) && record.newKind != 0) {
      for (int j = 0; j < 62; ++j) {
        const int moved = record.newNumber[j];
        if (moved == record.oldNumber[j]) continue;
        if (moved >= 1 && moved <= 62 && Unnamed(place.railName[moved - 1]))
          PanelNameSet(place, moved, PanelAutoLetters(moved));
        bool stillTaken = false;
        for (int k = 0; k < 62; ++k) stillTaken = stillTaken || record.newNumber[k] == j + 1;
        // A leading "." keeps a left panel counting as unnamed.
        if (!stillTaken) PanelNameSet(place, j + 1, "./" + PanelAutoLetters(j + 1));
      }
    } else if (Panelled(record.oldKind)) {
      place.kind = 0;
      for (int j = 0; j < 62; ++j) PanelNameSet(place, j + 1, "./" + PanelAutoLetters(j + 1));
    } else if (record.newKind != 0) {
      place.kind = record.newKind;
      const int first = record.newNumber[0];
      if (first >= 1 && first <= 62) PanelNameSet(place, first, PanelAutoLetters(first));
    }
  }
}

std::vector<std::string> PanelChangeCellsRewrite(const std::vector<PanelChangeRecord>& records) {
  std::vector<std::string> pairs;
  std::vector<int> seen;
  for (int row = 0; row < logical::kLogicalRows; ++row)
    for (int column = 0; column < logical::kLogicalColumns; ++column) {
      int panel = 0;
      const int place = logical::LogicalCellPlaceNumber(column, row, nullptr, &panel);
      if (place < 1 || place > static_cast<int>(records.size())) continue;
      const PanelChangeRecord& record = records[place - 1];
      int moved = panel;
      if (Panelled(record.oldKind) && record.newKind != 0) {
        if (panel < 1 || panel > 62 || record.newNumber[panel - 1] == record.oldNumber[panel - 1]) continue;
        moved = record.newNumber[panel - 1];
      } else if (Panelled(record.oldKind)) {
        moved = 0;
      } else if (record.newKind != 0) {
        moved = record.newNumber[0];
      } else {
        continue;
      }
      if (moved == panel) continue;
      const uint32_t flags = Flags(column, row) & ~(0x3Fu << 10);
      FlagsSet(column, row, flags | ((static_cast<uint32_t>(moved) & 0x3F) << 10));
      logical::LogicalPageMarkChanged();
      const int pair = (place * 100 + panel) * 100 + moved;
      const std::string change = Designation(place, panel) + " --> " + Designation(place, moved);
      if (std::find(seen.begin(), seen.end(), pair) == seen.end()) {
        seen.push_back(pair);
        pairs.push_back(change);
      }
      if (IsDeviceSymbolCell(column, row, true)) {
        const std::string device = DeviceSymbolPlaceUpdate(column, row);
        if (!device.empty()) pairs.push_back(change + " --> -" + device);
      }
    }
  return pairs;
}

int PanelChangeApply(HWND dialog, const std::vector<PanelChangeRecord>& records) {
  bool changed = false;
  for (const PanelChangeRecord& record : records) changed = changed || PanelChangePlaceChanged(record);
  if (records.empty() || !changed) return 7;
  const int answer = ModuleQuestionBox3(kQuestionPanelChange);
  if (answer != IDYES) return answer == IDCANCEL ? 2 : 7;
  PanelChangePagesRewrite(dialog, records);
  return 1;
}

void PanelChangePagesRewrite(HWND dialog, const std::vector<PanelChangeRecord>& records) {
  char searching[32] = "lapon keres.....";
  if (HINSTANCE resources = ModuleResourceInstance()) {
    char text[256] = "";
    if (LoadStringA(resources, kRewritingText, text, sizeof text) > 0) SetDlgItemTextA(dialog, kProgressText, text);
    LoadStringA(resources, kSearchingText, searching, sizeof searching);
  }
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  PanelChangePlacesApply(records);
  PlacesWrite(1);
  const int current = logical::LogicalPage().page;
  // The walk reads every page into the one grid: what the shown page holds unstored
  // would be lost.
  if (current > 0 && logical::LogicalPage().changed == logical::kLogicalPageChanged) logical::LogicalPageWrite(current);
  const int pages = PageList().currentCount;
  for (int page = 1; page <= pages; ++page) {
    logical::LogicalPageRead(page);
    char shown[64];
    std::snprintf(shown, sizeof shown, "%i. %s", page + PageList().firstPage, searching);
    SetDlgItemTextA(dialog, kProgressText, shown);
    // The designer reads in the box what each page moved from where to where.
    for (const std::string& change : PanelChangeCellsRewrite(records)) SetDlgItemTextA(dialog, kProgressText, change.c_str());
    AreaBordersRecompute(true);
    logical::LogicalPageWrite(page);
  }
  if (current > 0) {
    logical::LogicalPageRead(current);
    CurrentPageSet(current);
  }
  SetCursor(previous);
  WindowRedraw();
}
