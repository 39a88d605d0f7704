// The symbol turn command.
#include "blocks/symbol_turn.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "raster/base/module_run.h"
#include "frame/frame_utils.h"
#include "raster/wires/logical_symbols.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "plans/device_placement.h"
#include "plans/symbol_data.h"
#include "record_render.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "symbols/symbol_graphics.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "window_redraw.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_symbols.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kPrompt = 428;
constexpr int32_t kPointMode = 11;
constexpr int32_t kHelpTopic = 184;
constexpr double kBoxMargin = 10.0;
constexpr double kPointTolerance = 0.01;
constexpr int32_t kGap = 4;

struct CellRect {
  int32_t firstColumn = 0, bottomRow = 0, lastColumn = 0, topRow = 0;
};

template <typename F>
void ForEachCell(const CellRect& r, F f) {
  for (int32_t row = r.topRow; row <= r.bottomRow; ++row)
    for (int32_t column = r.firstColumn; column <= r.lastColumn; ++column) f(column, row);
}

void CellsDraw(const CellRect& r, int32_t mask, bool highlight) {
  set_draw_maszk(mask);
  if (highlight) SetHighLight();
  ForEachCell(r, [](int32_t c, int32_t w) { logical::LogicalCellRedraw(3, c, w); });
  if (highlight) SetDrawLight();
  set_draw_maszk(1);
}

// The five words of every cell of a rectangle, to put them back as they were.
std::vector<int32_t> CellsKeep(const CellRect& r) {
  std::vector<int32_t> kept;
  ForEachCell(r, [&](int32_t c, int32_t w) {
    for (int p = 1; p <= logical::kLogicalPlanes; ++p) kept.push_back(logical::LogicalWord(p, c, w));
  });
  return kept;
}

void CellsRestore(const CellRect& r, const std::vector<int32_t>& kept) {
  size_t at = 0;
  ForEachCell(r, [&](int32_t c, int32_t w) {
    for (int p = 1; p <= logical::kLogicalPlanes; ++p) *logical::LogicalWordRef(p, c, w) = kept[at++];
  });
}

// The links of a cell and those of its neighbours that lead into it.
struct CellLink {
  int32_t dc, dr, bit;
};
constexpr CellLink kCellLinks[] = {{0, 0, 1},  {0, 0, 2},  {0, 0, 4},  {0, 0, 8},
                                   {0, -1, 1}, {-1, 0, 2}, {-1, -1, 4}, {-1, 1, 8}};

// The client rectangle of the main window around the cell rectangle, with a margin.
RECT ClientRectOf(const CellRect& r) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GridCellToPoint(r.firstColumn, r.bottomRow, &x1, &y1);
  GridCellToPoint(r.lastColumn, r.topRow, &x2, &y2);
  int32_t px1 = 0, py1 = 0, px2 = 0, py2 = 0;
  DrawingToWindowPoint(x1 - kBoxMargin, y1 - kBoxMargin, &px1, &py1);
  DrawingToWindowPoint(x2 + kBoxMargin, y2 + kBoxMargin, &px2, &py2);
  return RECT{std::min(px1, px2), std::min(py1, py2), std::max(px1, px2), std::max(py1, py2)};
}

HICON TurnIcon(bool stop) {
  static HICON stopIcon = nullptr, questionIcon = nullptr;
  HICON& icon = stop ? stopIcon : questionIcon;
  if (!icon) icon = LoadIconA(ModuleResourceInstance(), stop ? "IconStop" : "IconQuest");
  return icon;
}

SIZE ItemSize(HWND dialog, int32_t id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void TurnBoxLayout(HWND dialog) {
  const SymbolTurnState& s = SymbolTurn();
  const bool conflicts = s.conflicts > 0;
  const int32_t icon = GetSystemMetrics(SM_CXICON);
  ShowWindow(GetDlgItem(dialog, 1106), SW_HIDE);
  ShowWindow(GetDlgItem(dialog, 10323), SW_HIDE);
  const SIZE button = ItemSize(dialog, IDOK), check = ItemSize(dialog, kSymbolTurnCutBox);
  const int32_t left = kGap + icon + kGap;
  int32_t top = kGap;
  HWND cut = GetDlgItem(dialog, kSymbolTurnCutBox);
  if (conflicts) {
    MoveWindow(cut, left, top, 3 * button.cx + 2 * kGap, check.cy, TRUE);
    CheckDlgButton(dialog, kSymbolTurnCutBox, s.cutLinks ? BST_CHECKED : BST_UNCHECKED);
    top += check.cy + kGap;
  }
  ShowWindow(cut, conflicts ? SW_SHOW : SW_HIDE);
  const int32_t ids[3] = {IDOK, kSymbolTurnSkip, IDCANCEL};
  for (int32_t i = 0; i < 3; ++i)
    MoveWindow(GetDlgItem(dialog, ids[i]), left + i * (button.cx + kGap), top, button.cx, button.cy, TRUE);
  const int32_t clientWidth = left + 3 * button.cx + 3 * kGap;
  const int32_t clientHeight = std::max(top + button.cy + kGap, kGap + icon + kGap);
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRect(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE);
  const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  // Right of the symbol, or left of it when the box would leave the main window's
  // client area; below its top edge, or above its bottom edge likewise.
  HWND main = ModuleMainWindow();
  RECT client{};
  GetClientRect(main, &client);
  POINT corner{s.symbol.right, s.symbol.top};
  if (corner.x + size.cx > client.right) corner.x = s.symbol.left - size.cx;
  if (corner.y + size.cy > client.bottom) corner.y = s.symbol.bottom - size.cy;
  ClientToScreen(main, &corner);
  MoveWindow(dialog, corner.x, corner.y, size.cx, size.cy, TRUE);
  RECT target{};
  GetWindowRect(GetDlgItem(dialog, conflicts ? kSymbolTurnSkip : IDOK), &target);
  SetCursorPos((target.left + target.right) / 2, (target.top + target.bottom) / 2);
}

}  // namespace

SymbolTurnState& SymbolTurn() {
  static SymbolTurnState state;
  return state;
}

void StartSymbolTurnCommand() { raster::RasterPickStart(kSymbolTurnCommand, kPrompt, kPointMode, SymbolTurnStep); }

int32_t SymbolTurnStep() {
  int32_t column = 0, row = 0;
  if (!raster::RasterPickedCell(kSymbolTurnCommand, &column, &row)) return 0;
  int32_t originColumn = 0, originRow = 0, box = 0, element = 0, part = 0;
  // A box is drawn by its frame, which a half turn leaves as it is.
  if (raster::RasterSymbolOrigin(column, row, &originColumn, &originRow, &box, &element, &part, 0) != 0 || element < 1 ||
      box != 0) {
    MessageBeep(0);
    StartSymbolTurnCommand();
    return 0;
  }
  if (TurnSymbolOnRaster(originColumn, originRow, element, part) == 0) {
    EnabledToolBarAll();
    return 0;
  }
  StartSymbolTurnCommand();
  return 0;
}

void SetSymbolTurnGeometry(int32_t originColumn, int32_t originRow, int32_t index, int32_t turn) {
  ApparatusStore& a = Apparatus();
  if (index < 0 || index >= a.record.symbolCount || index >= kApparatusSymbols) return;
  ApparatusSymbolRecord& s = a.symbols.symbol[index];
  const SymbolDataRecord& d = CurrentSymbolData();
  s.terminalTextCount = static_cast<int16_t>(std::clamp<int32_t>(d.terminalCount, 0, 16));
  s.column = static_cast<int16_t>(originColumn);
  s.row = static_cast<int16_t>(originRow);
  s.rotation = static_cast<int16_t>(turn & 3);
  FrameGeometryTake(s, d, turn & 3);
}

int32_t CheckTurnedSymbolFrame(const double* origin, int32_t index, int32_t cut, int32_t highlight) {
  const ApparatusStore& a = Apparatus();
  if (!origin || index < 0 || index >= a.record.symbolCount || index >= kApparatusSymbols) return 0;
  const ApparatusSymbolRecord& s = a.symbols.symbol[index];
  const double fx1 = origin[0] + s.frame[0], fy1 = origin[1] + s.frame[1];
  const double fx2 = origin[0] + s.frame[2], fy2 = origin[1] + s.frame[3];
  CellRect r;
  PointToGridCell(std::min(fx1, fx2), std::min(fy1, fy2), &r.firstColumn, &r.bottomRow);
  PointToGridCell(std::max(fx1, fx2), std::max(fy1, fy2), &r.lastColumn, &r.topRow);
  const int32_t points = std::clamp<int32_t>(s.terminalTextCount, 0, 16);
  auto connectionPoint = [&](int32_t c, int32_t w) {
    double x = 0, y = 0;
    GridCellToPoint(c, w, &x, &y);
    for (int32_t i = 0; i < points; ++i)
      if (std::fabs(origin[0] + s.terminalText[i].pointX - x) <= kPointTolerance &&
          std::fabs(origin[1] + s.terminalText[i].pointY - y) <= kPointTolerance)
        return true;
    return false;
  };
  int32_t count = 0;
  auto test = [&](int32_t c, int32_t w) {
    if (!logical::LogicalCellInside(c, w) || connectionPoint(c, w)) return;
    bool linked = false;
    for (const CellLink& l : kCellLinks) {
      const int32_t lc = c + l.dc, lr = w + l.dr;
      if (!logical::LogicalCellInside(lc, lr) || !(logical::LogicalWord(2, lc, lr) & l.bit)) continue;
      linked = true;
      if (cut) raster::RasterLinkRemove(lc, lr, l.bit);
    }
    if (!linked) return;
    ++count;
    if (highlight) {
      SetHighLight();
      logical::LogicalCellRedraw(3, c, w);
      SetDrawLight();
    } else if (!cut) {
      logical::LogicalCellRedraw(3, c, w);
    }
  };
  for (int32_t c = r.firstColumn; c <= r.lastColumn; ++c) {
    test(c, r.topRow);
    if (r.bottomRow != r.topRow) test(c, r.bottomRow);
  }
  for (int32_t w = r.topRow + 1; w < r.bottomRow; ++w) {
    test(r.firstColumn, w);
    if (r.lastColumn != r.firstColumn) test(r.lastColumn, w);
  }
  return count;
}

int32_t TurnSymbolOnRaster(int32_t originColumn, int32_t originRow, int32_t element, int32_t partCode) {
  ApparatusStore& a = Apparatus();
  const int32_t unit = FieldUnit().unit;
  const bool plain = partCode < 1;
  const int32_t index = plain ? 0 : partCode - 1;
  // An element without a symbol table gets one symbol in the current device for the
  // turn; the device's own are put back afterwards.
  const int16_t keptCount = a.record.symbolCount;
  const ApparatusSymbolRecord keptFirst = a.symbols.symbol[0];
  auto releasePlain = [&] {
    if (!plain) return;
    a.record.symbolCount = keptCount;
    a.symbols.symbol[0] = keptFirst;
  };
  int32_t turn = 0;
  if (plain) {
    turn = (logical::LogicalWord(1, originColumn, originRow) >> raster::kCellRotationShift) & 3;
    a.record.symbolCount = 1;
    a.symbols.symbol[0] = ApparatusSymbolRecord{};
    a.symbols.symbol[0].symbolNumber = static_cast<int16_t>(element);
    a.symbols.symbol[0].placed = 1;
    a.symbols.symbol[0].rotation = static_cast<int16_t>(turn);
  } else {
    if (ApparatusRecordRead(unit, element, 1, 0) < 0 || index >= a.record.symbolCount ||
        index >= kApparatusSymbols)
      return 0;
    turn = a.symbols.symbol[index].rotation & 3;
  }
  const ApparatusSymbolRecord keptSymbol = a.symbols.symbol[index];
  const int32_t newTurn = (turn + 2) % 4;
  SymbolFrameRecordLoad(raster::kLogicalSymbolUnit, plain ? element : a.symbols.symbol[index].symbolNumber);
  CellRect r;
  if (raster::RasterSymbolExtent(element, plain ? 0 : partCode, originColumn, originRow, &r.firstColumn, &r.bottomRow,
                         &r.lastColumn, &r.topRow) != 0) {
    releasePlain();
    return 0;
  }
  // Finding the extent loads frames of its own: the symbol's is loaded again.
  SymbolFrameRecordLoad(raster::kLogicalSymbolUnit, plain ? element : a.symbols.symbol[index].symbolNumber);
  const std::vector<int32_t> kept = CellsKeep(r);
  CellsDraw(r, 0, false);
  // The new origin is the old one mirrored through the centre of the symbol's cells.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, ox = 0, oy = 0;
  GridCellToPoint(r.firstColumn, r.bottomRow, &x1, &y1);
  GridCellToPoint(r.lastColumn, r.topRow, &x2, &y2);
  GridCellToPoint(originColumn, originRow, &ox, &oy);
  double origin[2] = {x1 + x2 - ox, y1 + y2 - oy};
  int32_t newColumn = 0, newRow = 0;
  PointToGridCell(origin[0], origin[1], &newColumn, &newRow);
  GridCellToPoint(newColumn, newRow, &origin[0], &origin[1]);
  SetSymbolTurnGeometry(newColumn, newRow, index, newTurn);
  raster::RasterAreaClear(r.firstColumn, r.bottomRow, r.lastColumn, r.topRow);
  raster::RasterSymbolOccupy(CurrentSymbolData(), element, plain ? 0 : partCode, newTurn, newColumn, newRow, 0);
  CellsDraw(r, 1, true);
  SymbolTurnState& s = SymbolTurn();
  s.conflicts = CheckTurnedSymbolFrame(origin, index, 0, 1);
  s.symbol = ClientRectOf(r);
  s.turnChosen = 0;
  const INT_PTR answer =
      DialogBoxParamA(ModuleResourceInstance(), "SzimbolForg", ModuleMainWindow(), SymbolTurnDlgProc, 0);
  if (answer == 1 && s.turnChosen) {
    if (s.cutLinks && s.conflicts > 0) CheckTurnedSymbolFrame(origin, index, 1, 0);
    if (!plain) {
      ApparatusSymbolRecordsWrite(unit, element);
      // The device's stored picture of the symbol, which the plans draw, takes the turn.
      ApparatusSymbolDraw(element, index);
    }
    logical::LogicalPageMarkChanged();
  } else {
    CellsRestore(r, kept);
    a.symbols.symbol[index] = keptSymbol;
  }
  releasePlain();
  WindowRedraw();
  return answer == 1 ? 1 : 0;
}

INT_PTR CALLBACK SymbolTurnDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  SymbolTurnState& s = SymbolTurn();
  switch (message) {
    case WM_INITDIALOG:
      TurnBoxLayout(dialog);
      return FALSE;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(dialog, &paint);
      if (HICON icon = TurnIcon(s.conflicts > 0)) DrawIcon(dc, kGap, kGap, icon);
      EndPaint(dialog, &paint);
      return TRUE;
    }
    case WM_HELP:
      HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, kHelpTopic);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          s.turnChosen = 1;
          EndDialog(dialog, 1);
          return TRUE;
        case kSymbolTurnSkip:
          s.turnChosen = 0;
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kSymbolTurnCutBox:
          s.cutLinks = s.cutLinks ? 0 : 1;
          CheckDlgButton(dialog, kSymbolTurnCutBox, s.cutLinks ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace circuit
