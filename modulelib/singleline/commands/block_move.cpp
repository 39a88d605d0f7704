// The block move's steps: the first corner, the rectangle with the caught elements
// highlighted, the block following the cursor (across pages if the designer turns
// them), and the block put down with the device symbols' records brought up to date.
#include "singleline/block_move.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "identify.h"
#include "line_draw.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "plans/plan_pages.h"
#include "plans/technical_plan_pages.h"
#include "plandata/stamp.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_tool.h"
#include "selection_lists.h"
#include "singleline/single_line_symbols.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "singleline/table_drawing.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "view.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr char kFrameLineSection[] = "SingleLineBlockSet";
constexpr int32_t kFirstCornerPrompt = 37, kSecondCornerPrompt = 38, kTargetPrompt = 28;
constexpr int32_t kMoveParameter = 3;
constexpr int32_t kTakeWindowMode = 3, kTakeTargets = 3;
constexpr int32_t kLiveRecords = 252;
// The host's draw bits that the bands' drawing must not feed.
constexpr int32_t kBandMaskedBits = 0x2 | 0x8 | 0x10;
// The command option bits of the rectangle and of the move (read by the sequencer and
// the rubber tool window).
constexpr int32_t kRectangleOptionBit = 0x1;
constexpr int32_t kRelativeMoveBit = 0x10;

// The host's draw bits cleared while a band draws, and set back.
struct BandBits {
  int32_t kept = 0;
  BandBits() {
    if (ApplDllVezMu* host = ModuleHost()) {
      kept = host->CaptureListBits;
      host->CaptureListBits &= ~kBandMaskedBits;
    }
  }
  ~BandBits() {
    if (ApplDllVezMu* host = ModuleHost()) host->CaptureListBits = kept;
  }
  BandBits(const BandBits&) = delete;
  BandBits& operator=(const BandBits&) = delete;
};

// The rectangle of the first corner and `second`, which stays the reference point.
// The points may be fields of the packed base state: read by their bytes.
void RectangleTake(const double* firstPoint, const double* secondPoint) {
  double first[2], second[2];
  std::memcpy(first, firstPoint, sizeof first);
  std::memcpy(second, secondPoint, sizeof second);
  SingleBlockData& b = SingleBlock();
  b.rectangle[0] = std::min(first[0], second[0]);
  b.rectangle[1] = std::min(first[1], second[1]);
  b.rectangle[2] = std::max(first[0], second[0]);
  b.rectangle[3] = std::max(first[1], second[1]);
  b.reference[0] = second[0];
  b.reference[1] = second[1];
}

// The rectangle's elements copied into the emptied paste buffer relative to the
// reference point; the modification list names them.
void BlockCollect() {
  SingleBlockData& b = SingleBlock();
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  DrawingDataAdress(1);
  double x1 = b.rectangle[0], y1 = b.rectangle[1], x2 = b.rectangle[2], y2 = b.rectangle[3];
  double rx = b.reference[0], ry = b.reference[1];
  MadePaste(&x1, &y1, &x2, &y2, &rx, &ry, kTakeWindowMode, kTakeTargets);
  DrawingDataAdress(1);
}

// Page 1 and the following pages have title blocks of their own.
void PageTurn(int32_t to) {
  FieldStateRecord& state = CurrentFieldState();
  if (TitleBlockKindChanges(state.pageNumber, to)) StampFileLoad(state.pageKind, to, 1);
  CurrentPageSet(to);
}

void LineRestore() {
  if (BaseState* s = ModuleBaseState()) s->LineAttribSetting = SingleBlock().savedLine;
}

void CaughtElementsDelete() {
  // The list is read whole first: the deletes walk the drawing.
  std::vector<int32_t> caught;
  const int32_t count = GetModificationNumber();
  for (int32_t i = 0; i < count; ++i) {
    int32_t address = 0;
    int8_t flags = 0;
    GetNextModification(&address, &flags);
    if (address > 0) caught.push_back(address);
  }
  DrawingDataAdress(1);
  for (int32_t address : caught) {
    const uint8_t type = get_record_type(address);
    if (type == REC_EMPTY) continue;
    SetIndentJel(address);
    if (type == REC_GROUP_START) DbEDelFromDraw(kLiveRecords);
    else DeleteNextRecord();
    DrawingDataAdress(1);
  }
  DesignationElemListaReset();
  ModificationListaReset();
}

// Escape at the first corner ends the command as the sequencer's escape step does, and
// gives the host its own line back.
int32_t FirstCornerStep() {
  BaseState* s = ModuleBaseState();
  if (s && s->PointStatus == 1) return CommandProcessing();
  LineRestore();
  return ProcessClear();
}

void BlockPut(const double* point) {
  const ApplDllVezMu* host = ModuleHost();
  DrawingDataAdress(0);
  set_draw_maszk(1);
  double x = point[0], y = point[1];
  const double angle = 0.0;
  SetTranszform(0, &x, &y, &angle);
  ScreenON();
  PastePlaceDraw(1, kMoveParameter, 1);
  ScreenOFF();
  if (host && host->VirtualDisplayOn) {
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw(1, kMoveParameter, 0);
  }
  DrawingDataAdress(1);
}

}  // namespace

SingleBlockData& SingleBlock() {
  static SingleBlockData data;
  return data;
}

void SingleBlockMoveCommand() {
  SingleBlockData& b = SingleBlock();
  if (!b.settingsRead) {
    b.settingsRead = true;
    LineAttrib line = b.frameLine, read = b.frameLineRead;
    LineAttribSettingsRead(kFrameLineSection, &line, &read);
    b.frameLine = line;
    b.frameLineRead = read;
  }
  ProcessClear();
  PressedToolBar(kSingleBlockMoveCommand);
  ProcessItem(Point, nullptr, kFirstCornerPrompt, nullptr, 0);
  ProcessItem(FirstCornerStep, nullptr, 0, nullptr, 0);
  ProcessItem(Point, SingleBlockFrameRubber, kSecondCornerPrompt, nullptr, 0);
  ProcessItem(SingleBlockFrameStep, nullptr, 0, nullptr, 0);
  if (BaseState* s = ModuleBaseState()) {
    b.savedLine = s->LineAttribSetting;
    s->LineAttribSetting = b.frameLine;
  }
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuBits |= kRectangleOptionBit;
  CommandProcessing();
}

void ModificationListHighlight() {
  if (GetModificationNumber() > 0) ModificationRedraw(1);
  DesignationElemListaReset();
}

void SingleBlockFrameRubber(int32_t flags) {
  if (flags & 4) PasteRubberReDraw(flags);
  if (!(flags & 2)) return;
  BaseState* s = ModuleBaseState();
  if (!s) return;
  const double first[2] = {s->PointHistory[0], s->PointHistory[1]};
  double rubber[2] = {};
  GetRubPoint(rubber);
  RectangleTake(first, rubber);
  const SingleBlockData& b = SingleBlock();
  BandBits bits;
  const double* r = b.rectangle;
  const double outline[10] = {r[0], r[1], r[2], r[1], r[2], r[3], r[0], r[3], r[0], r[1]};
  SetLine(&s->LineAttribSetting, 5, outline);
  set_draw_maszk(1);
  ScreenON();
  LineDrawScreen();
  ScreenOFF();
  const std::string unit = TableUnitText();
  char text[160];
  std::snprintf(text, sizeof text, "dX=%.2f %s\ndY=%.2f %s", r[2] - r[0], unit.c_str(), r[3] - r[1], unit.c_str());
  SetPointRubberToolText(text);
  BlockCollect();
  ModificationListHighlight();
}

int32_t SingleBlockFrameStep() {
  SingleBlockData& b = SingleBlock();
  BaseState* s = ModuleBaseState();
  double point[8] = {};
  const uint8_t entered = GetPoint(point);
  ProcessClear();
  if (entered != 1 || !s) {
    LineRestore();
    return 0;
  }
  // A line the designer chose during the rectangle is the frame line from now on.
  if (std::memcmp(&s->LineAttribSetting, &b.frameLine, sizeof b.frameLine) != 0) {
    b.frameLine = s->LineAttribSetting;
    const LineAttrib read = b.frameLineRead, line = b.frameLine;
    LineAttribSettingsWrite(kFrameLineSection, &read, &line);
    b.frameLineRead = b.frameLine;
  }
  LineRestore();
  // The second corner is the last point given, the first the one before it.
  RectangleTake(&s->PointHistory[2], &s->PointHistory[0]);
  BlockCollect();
  b.sourcePage = CurrentFieldState().pageNumber;
  PressedToolBar(kSingleBlockMoveCommand);
  ProcessItem(Point, SingleBlockMoveRubber, kTargetPrompt, nullptr, 0);
  ProcessItem(SingleBlockPlaceStep, nullptr, 0, nullptr, 0);
  ProcessParam(kMoveParameter);
  if (ApplDllVezMu* host = ModuleHost()) host->InteractionBits |= kRelativeMoveBit;
  CommandProcessing();
  return 1;
}

void SingleBlockMoveRubber(int32_t flags) {
  if (flags & 4) PasteRubberReDraw(flags);
  if (!(flags & 2)) return;
  const SingleBlockData& b = SingleBlock();
  double rubber[2] = {};
  GetRubPoint(rubber);
  const int32_t page = CurrentFieldState().pageNumber;
  const bool sourcePage = page == b.sourcePage;
  if (sourcePage) {
    SetPointDeltaRubberToolText(b.reference[0], b.reference[1], rubber[0], rubber[1]);
  } else {
    char text[128];
    std::snprintf(text, sizeof text, "A blokk áthelyezve a %i. lapról a %i. lapra!!!"_cp.c_str(), b.sourcePage, page);
    SetPointRubberToolText(text);
  }
  BandBits bits;
  if (sourcePage) ModificationRedraw(1);
  PasteBlockRubberDraw(rubber[0], rubber[1], 0.0);
  DrawingDataAdress(1);
}

int32_t SingleBlockPlaceStep() {
  const SingleBlockData& b = SingleBlock();
  double point[8] = {};
  const uint8_t entered = GetPoint(point);
  ProcessClear();
  const int32_t target = CurrentFieldState().pageNumber, source = b.sourcePage;
  if (entered != 1) {
    ModificationListaReset();
    if (target != source) {
      PageTurn(source);
      ViewSet();
      SetSrollButtom();
      WindowRedraw();
      SetPageToolbarButtons();
    }
    return 0;
  }
  if (target == source) {
    CommandTypeChange();
  } else {
    // The block is taken again from the source page as it is stored.
    PageTurn(source);
    BlockCollect();
  }
  CaughtElementsDelete();
  if (target != source) {
    PageNumberRegister(source);
    PageTurn(target);
  }
  BlockPut(point);
  PlacedSymbolPositionsUpdate();
  if (target != source) {
    ViewSet();
    SetSrollButtom();
    WindowRedraw();
    SetPageToolbarButtons();
  }
  SingleBlockMoveCommand();
  return 1;
}

}  // namespace singleline
