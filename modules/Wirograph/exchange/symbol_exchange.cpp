// The symbol exchange command, its page walk and the worker behind the progress dialog.
#include "exchange/symbol_exchange.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "devices/symbol_position.h"
#include "frame/module_shell.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "plans/symbol_data.h"
#include "record_render.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "window_redraw.h"
#include "raster/wires/marks.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_symbols.h"
#include "raster/wires/raster_trace.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCommand = IDM_WIROGRAPH_SYMBOL_EXCHANGE;
constexpr int32_t kPrompt = 405;
constexpr int32_t kStepFlags = 11;
constexpr int32_t kSymbolUnit = 4;
constexpr int32_t kAllPagesQuestion = 215, kThisOneQuestion = 216;
constexpr int32_t kTitle = 217, kShowPagesText = 218, kSoFar = 219, kDoneCount = 220, kNoneDone = 221;
constexpr int32_t kPageText = 101, kLoadingText = 149, kStoringText = 150, kCloseText = 153;
constexpr int32_t kQuestionIcon = MB_ICONQUESTION;
constexpr int32_t kYesNoCancel = 3, kYesNo = 4;
constexpr uint32_t kOriginBit = 1u << 17;
constexpr uint32_t kContentBox = 0x400000;
constexpr double kMarkOffset = 2.5;
constexpr char kSection[] = "SzimbolChange";

struct Texts {
  bool loaded = false;
  char storing[16] = "";
  char loading[18] = "";
  char page[7] = "";
  char soFar[19] = "";
};
Texts& T() {
  static Texts texts;
  return texts;
}

void TextsLoad() {
  Texts& t = T();
  if (t.loaded) return;
  t.loaded = true;
  ElSysString(kStoringText, t.storing, sizeof t.storing);
  ElSysString(kLoadingText, t.loading, sizeof t.loading);
  ElSysString(kPageText, t.page, sizeof t.page);
  LoadStringA(ModuleResourceInstance(), kSoFar, t.soFar, sizeof t.soFar);
}

uint32_t Flags(int32_t column, int32_t row) { return static_cast<uint32_t>(logical::LogicalWord(1, column, row)); }
uint32_t Content(int32_t column, int32_t row) { return static_cast<uint32_t>(logical::LogicalWord(3, column, row)); }

// The origin cell of a plain symbol (part code 0, no box bit) of symbol number `symbol`.
bool PlainSymbolOriginOf(int32_t column, int32_t row, int32_t symbol) {
  const uint32_t flags = Flags(column, row);
  if (!(flags & 1) || !(flags & kOriginBit)) return false;
  const uint32_t content = Content(column, row);
  return !(content & kContentBox) && logical::LogicalCellKind(column, row) == 0 &&
         logical::LogicalCellElementNumber(column, row) == symbol;
}

struct CellRect {
  int32_t firstColumn = 0, bottomRow = 0, lastColumn = 0, topRow = 0;
};

bool Extent(int32_t symbol, int32_t column, int32_t row, CellRect* r) {
  return raster::RasterSymbolExtent(symbol, 0, column, row, &r->firstColumn, &r->bottomRow, &r->lastColumn, &r->topRow) == 0;
}

void RectDraw(const CellRect& r, int32_t mask) {
  set_draw_maszk(mask);
  for (int32_t row = r.topRow; row <= r.bottomRow; ++row)
    for (int32_t column = r.firstColumn; column <= r.lastColumn; ++column) logical::LogicalCellRedraw(3, column, row);
  set_draw_maszk(1);
}

void Mark(const CellRect& r, int32_t column, int32_t row) {
  raster::DrawMarkLine(r.firstColumn, r.bottomRow, r.lastColumn, r.topRow, -kMarkOffset, -kMarkOffset, kMarkOffset,
               kMarkOffset, 1, 0, 0);
  SetHighLight();
  logical::LogicalCellRedraw(3, column, row);
  SetDrawLight();
}

void NewFrameLoad() { SymbolFrameRecordLoad(kSymbolUnit, SymbolExchange().newSymbol); }

void GraphicsRead() {
  SymbolExchangeState& s = SymbolExchange();
  if (s.graphicsRead) return;
  s.graphicsRead = true;
  SettingIntRead(kSection, "Grafika", &s.graphics, &s.graphicsSaved, 0, 1);
}

int32_t SymbolExchangePick() {
  int32_t column = 0, row = 0;
  if (!raster::RasterPickedCell(kCommand, &column, &row)) return 0;
  int32_t originColumn = 0, originRow = 0, box = 0, element = 0, part = 0;
  if (raster::RasterSymbolOrigin(column, row, &originColumn, &originRow, &box, &element, &part, 0) != 0 || part != 0 ||
      box != 0 || element <= 0) {
    MessageBeep(0);
    SymbolExchangeStart();
    return 0;
  }
  SymbolExchangeAt(originColumn, originRow, element, 1);
  return 0;
}

// The end of an exchange that made nothing: the toolbar back, the window refreshed.
int32_t NothingExchanged() {
  EnabledToolBarAll();
  WindowRedraw();
  return 0;
}

}  // namespace

SymbolExchangeState& SymbolExchange() {
  static SymbolExchangeState state;
  return state;
}

void SymbolExchangeStart() { raster::RasterPickStart(kCommand, kPrompt, kStepFlags, SymbolExchangePick); }

int32_t SymbolReplaceAt(int32_t column, int32_t row, int32_t newSymbol) {
  const int32_t oldSymbol = logical::LogicalCellElementNumber(column, row);
  CellRect r;
  if (!Extent(oldSymbol, column, row, &r)) return 0;
  const int32_t rotation = static_cast<int32_t>((Flags(column, row) & raster::kCellRotationMask) >> raster::kCellRotationShift);
  // What the cells held, to put the old symbol back exactly when the new one misfits.
  std::vector<int32_t> kept;
  for (int32_t y = r.topRow; y <= r.bottomRow; ++y)
    for (int32_t x = r.firstColumn; x <= r.lastColumn; ++x) {
      kept.push_back(logical::LogicalWord(1, x, y));
      kept.push_back(logical::LogicalWord(3, x, y));
    }
  raster::RasterAreaClear(r.firstColumn, r.bottomRow, r.lastColumn, r.topRow);
  // The extent of the old symbol loaded its frame: the new one's again.
  NewFrameLoad();
  if (raster::RasterSymbolPlaceCheck(CurrentSymbolData(), rotation, column, row) != 0) {
    size_t at = 0;
    for (int32_t y = r.topRow; y <= r.bottomRow; ++y)
      for (int32_t x = r.firstColumn; x <= r.lastColumn; ++x) {
        *logical::LogicalWordRef(1, x, y) = kept[at++];
        *logical::LogicalWordRef(3, x, y) = kept[at++];
      }
    return 0;
  }
  raster::RasterSymbolOccupy(CurrentSymbolData(), newSymbol, 0, rotation, column, row, 1);
  logical::LogicalPageMarkChanged();
  return 1;
}

int32_t SymbolExchangeAt(int32_t column, int32_t row, int32_t symbol, int32_t fromCommand) {
  SymbolExchangeState& s = SymbolExchange();
  CellRect r;
  if (!Extent(symbol, column, row, &r)) return 0;
  PressedToolBar(kCommand);
  if (!fromCommand) WindowRedraw();
  Mark(r, column, row);
  // The catalogue choice starts from the symbol placing's last symbol and leaves the
  // chosen one there.
  if (!PickCircuitSymbolViaCatpicker(ModuleMainWindow())) return NothingExchanged();
  s.newSymbol = SymbolPosition().symbol;
  if (s.newSymbol <= 0 || s.newSymbol == symbol) return NothingExchanged();
  RectDraw(r, 0);
  raster::RasterErrorParentSet(ModuleMainWindow());
  if (SymbolReplaceAt(column, row, s.newSymbol) == 0) {
    RectDraw(r, 1);
    return NothingExchanged();
  }
  CellRect placed;
  if (!Extent(s.newSymbol, column, row, &placed)) return NothingExchanged();
  RectDraw(placed, 1);
  Mark(placed, column, row);
  const int32_t answer = VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kAllPagesQuestion, "",
                                            kQuestionIcon, fromCommand ? kYesNoCancel : kYesNo);
  if (answer == IDYES) {
    s.startColumn = column;
    s.startRow = row;
    s.oldSymbol = symbol;
    SymbolExchangeAllPages();
    EnabledToolBarAll();
    // The marks of the picked symbol go with the page drawn again.
    WindowRedraw();
    return 1;
  }
  EnabledToolBarAll();
  WindowRedraw();
  if (answer == IDNO && fromCommand) SymbolExchangeStart();
  return 1;
}

void SymbolExchangeAllPages() {
  SymbolExchangeState& s = SymbolExchange();
  GraphicsRead();
  if (s.running) {
    MessageBeep(0);
    return;
  }
  ProgressOptionSet(kOptionShowPages, s.graphics);
  PageJobRun(ModuleMainWindow(), "TukorGeneralasBox", SymbolExchangeWorker, PageProgressDlgProc);
  s.graphics = ProgressOption(kOptionShowPages) ? 1 : 0;
  SettingIntWrite(kSection, "Grafika", s.graphicsSaved, s.graphics);
  s.graphicsSaved = s.graphics;
}

DWORD WINAPI SymbolExchangeWorker(void*) {
  SymbolExchangeState& s = SymbolExchange();
  WorkerState& worker = Worker();
  HWND dialog = worker.progressDialog;
  char text[160] = "";
  LoadStringA(ModuleResourceInstance(), kTitle, text, sizeof text);
  SetWindowTextA(dialog, text);
  LoadStringA(ModuleResourceInstance(), kShowPagesText, text, sizeof text);
  SetDlgItemTextA(dialog, kProgressShowPagesItem, text);
  s.running = 1;
  TextsLoad();
  const Texts& t = T();
  s.startPage = CurrentFieldState().pageNumber;
  s.exchanged = 0;
  PageNumberRegister(s.startPage);
  const int32_t count = PageList().currentCount;
  worker.count = 0;
  worker.total = 3 * std::max(count, 1);
  bool stopped = false;
  for (int32_t page = 1; page <= count && WorkerKeepRunning(); ++page) {
    std::snprintf(text, sizeof text, "%3i. %s", page + PageList().firstPage, t.page);
    SetDlgItemTextA(dialog, kProgressPageItem, text);
    if (s.exchanged > 0) std::snprintf(text, sizeof text, "%s. %s: %i.", t.loading, t.soFar, s.exchanged);
    else std::snprintf(text, sizeof text, "%s", t.loading);
    SetDlgItemTextA(dialog, kProgressInfoItem, text);
    CurrentPageSet(page);
    if (ProgressOption(kOptionShowPages)) {
      ViewSet();
      FastWindowRedraw();
    }
    PageProgressAdvance(1);
    if (SymbolExchangePage(dialog) != 0) {
      WindowRedraw();
      stopped = true;
      break;
    }
    PageProgressAdvance(1);
    if (logical::LogicalPage().changed == logical::kLogicalPageChanged) {
      SetDlgItemTextA(dialog, kProgressInfoItem, t.storing);
      PageNumberRegister(page);
    }
    PageProgressAdvance(1);
  }
  if (!stopped && WorkerKeepRunning()) {
    if (s.exchanged == 0) {
      LoadStringA(ModuleResourceInstance(), kNoneDone, text, sizeof text);
    } else {
      char format[160] = "";
      LoadStringA(ModuleResourceInstance(), kDoneCount, format, sizeof format);
      std::snprintf(text, sizeof text, format, s.exchanged);
    }
    SetDlgItemTextA(dialog, kProgressInfoItem, text);
  }
  ElSysString(kCloseText, text, sizeof text);
  if (text[0]) SetDlgItemTextA(dialog, IDCANCEL, text);
  // The page the walk stopped on keeps what it exchanged so far.
  if (stopped && logical::LogicalPage().changed == logical::kLogicalPageChanged) PageNumberRegister(CurrentFieldState().pageNumber);
  CurrentPageSet(s.startPage);
  ViewSet();
  WindowRedraw();
  MessageBeep(MB_ICONWARNING);
  s.running = 0;
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

int32_t SymbolExchangePage(HWND owner) {
  SymbolExchangeState& s = SymbolExchange();
  const bool startPage = CurrentFieldState().pageNumber == s.startPage;
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (!WorkerKeepRunning()) return 0;
      if (startPage && column == s.startColumn && row == s.startRow) continue;
      if (!PlainSymbolOriginOf(column, row, s.oldSymbol)) continue;
      CellRect r;
      if (!Extent(s.oldSymbol, column, row, &r)) return 1;
      const bool graphics = ProgressOption(kOptionShowPages) != 0;
      if (graphics) {
        Mark(r, column, row);
        const int32_t answer =
            VolmarkBoxQuestion(owner, ModuleResourceInstance(), kThisOneQuestion, "", kQuestionIcon, kYesNoCancel);
        if (answer == IDCANCEL) return 1;
        if (answer != IDYES) {
          RectDraw(r, 1);
          continue;
        }
        RectDraw(r, 0);
      }
      raster::RasterErrorParentSet(owner);
      if (SymbolReplaceAt(column, row, s.newSymbol) == 0) {
        if (graphics) RectDraw(r, 1);
        return 1;
      }
      if (graphics) {
        CellRect placed;
        if (Extent(s.newSymbol, column, row, &placed)) RectDraw(placed, 1);
      }
      ++s.exchanged;
    }
  return 0;
}
