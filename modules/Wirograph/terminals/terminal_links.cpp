// Short-circuit and rail links between logical terminals: numbers, lines, commands,
// the link choice dialog and the link level swap after a terminal edit.
#include "terminals/terminal_links.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "command_sequencer.h"
#include "dialog_place.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "line_draw.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "message_box.h"
#include "plans/device_edit.h"
#include "point_input.h"
#include "point_mouse.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/field_records.h"
#include "moduleentry/module_boxes.h"
#include "terminals/terminal_cell_words.h"
#include "toolbar_state.h"
#include "undo.h"
#include "work_area.h"
#include "raster/wires/cell_records.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_trace.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kShortCommand = IDM_WIROGRAPH_SHORT_LINK;
constexpr int32_t kRailCommand = IDM_WIROGRAPH_RAIL_LINK;
constexpr int32_t kRemoveCommand = IDM_WIROGRAPH_LINK_REMOVE;
constexpr int32_t kDoneMessage = 114;
constexpr int32_t kPromptFirst = 350, kPromptNext = 351, kPromptRemove = 366;
constexpr int32_t kNoTerminal = 23603, kBothUsed = 353, kOtherPlace = 354, kOtherStrip = 355, kOtherType = 356;
constexpr int32_t kRailBothUsed = 357, kNumbersTaken = 108, kFloorType = 394, kSecondOf = 664;
constexpr int32_t kRailSecondOf = 23604, kRailListed = 665;
constexpr int32_t kShortWord = 180, kRailWord = 181;
constexpr int32_t kNoPartner = 118, kNoLink = 117, kDeleteQuestion = 365;
constexpr uint8_t kStatusPoint = 1, kStatusBack = 101, kStatusRight = 200, kStatusRestart = 106;
// Line attributes of the settings record: short-circuit and rail links, levels 1 and 2.
constexpr size_t kShortPen[2] = {1106, 6244};
constexpr size_t kRailPen[2] = {1118, 6256};
constexpr int32_t kAnyLiveRecord = 252;
constexpr int32_t kEndAddress = 1001, kCurrentAddress = 1002;

struct ShortLinkCommand {
  int32_t sourceColumn = 0, sourceRow = 0;
  ShortLinkEnd source;
};
ShortLinkCommand& ShortState() {
  static ShortLinkCommand state;
  return state;
}

LineAttrib SettingsPen(size_t offset) {
  LineAttrib attrib{0, 1, 0};
  if (const uint8_t* settings = ModuleSettingsRecord()) std::memcpy(&attrib, settings + offset, sizeof attrib);
  return attrib;
}

HWND Main() { return ModuleMainWindow(); }

int32_t Box(int32_t id, const char* argument, int32_t type) {
  return ModuleMessageBox(Main(), id, argument ? argument : "", 16, type);
}

// A message with its second one: both texts joined under the lead text of `joinId`,
// whose first character tells the first level, the second given to the second.
int32_t BoxWithSecond(int32_t joinId, int32_t first, int32_t second, int32_t type, bool levelLead) {
  if (second == 0) return Box(first, "", type);
  std::string lead;
  if (levelLead) {
    lead = ModuleString(joinId);
    const size_t format = lead.find("%s");
    if (format != std::string::npos) lead.erase(format);
    if (!lead.empty()) lead[0] = '2';
  }
  const std::string argument = ModuleString(first) + "\n" + lead + ModuleString(second);
  return Box(joinId, argument.c_str(), type);
}

struct LineRead {
  LineAttrib attrib{};
  int32_t count = 0;
  double points[MAX_WORK_POINTS * 2] = {};
};
void ReadLine(int32_t address, LineRead* line) {
  set_record_adress(address);
  record_data_read(REC_POLYLINE);
  GetLine(&line->attrib, &line->count, line->points);
  line->count = std::clamp<int32_t>(line->count, 0, MAX_WORK_POINTS);
}

void DrawLine(int32_t address, bool erase) {
  if (erase) set_draw_maszk(0);
  DrawRecordOnTargets(3, address);
  if (erase) set_draw_maszk(1);
}

void DeleteLine(int32_t address) {
  CommandTypeChange();
  DrawLine(address, true);
  set_record_sign(0, address);
  set_command_arrow();
}

}  // namespace


namespace {

// The line of the trail as a new record of the type on the link layer, drawn.
void LinkLineWrite(int32_t graphicType, const LineAttrib& attrib) {
  const LinkTrail& trail = RunningLinkTrail();
  double points[kLinkTrailPoints * 2];
  for (int32_t i = 0; i < trail.count; ++i) points[2 * i] = trail.x[i], points[2 * i + 1] = trail.y[i];
  const int32_t layer = GetWriteLayer();
  SetWriteLayer(kLinkLayer);
  SetWriteGrafikType(graphicType);
  SetLine(&attrib, trail.count, points);
  DrawingDataAdress(1);
  CommandTypeChange();
  const int32_t address = get_record_adress(kEndAddress);
  const bool written = record_write(REC_POLYLINE) > 0;
  set_command_arrow();
  SetWriteGrafikType(0);
  SetWriteLayer(layer);
  if (written) DrawLine(address, false);
}

bool SamePlace(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  int32_t panel1 = 0, panel2 = 0;
  const int32_t p1 = logical::LogicalCellPlaceNumber(c1, r1, nullptr, &panel1);
  const int32_t p2 = logical::LogicalCellPlaceNumber(c2, r2, nullptr, &panel2);
  return p1 == p2 && panel1 == panel2;
}

int32_t FloorByte(int32_t column, int32_t row) {
  const int32_t code = logical::LogicalCellTerminalType(column, row);
  if (code < 2 || code - 2 >= kTerminalTypes) return 0;
  return FieldRecords().terminalTypes.values9[code - 2][0];
}

ShortLinkEnd EndOf(int32_t column, int32_t row) {
  return {TerminalFixedLevel(column, row), TerminalR1(column, row) > 0, TerminalR2(column, row) > 0};
}

// The partner of a short-circuit link: the first other terminal with the same number.
bool ShortPartner(int32_t level, int32_t number, int32_t column, int32_t row, int32_t* pc, int32_t* pr) {
  for (int32_t r = 0; r < logical::kLogicalRows; ++r)
    for (int32_t c = 0; c < logical::kLogicalColumns; ++c) {
      if ((c == column && r == row) || !logical::IsLogicalCellTerminal(c, r)) continue;
      if ((level == 0 ? TerminalR1(c, r) : TerminalR2(c, r)) != number) continue;
      *pc = c, *pr = r;
      return true;
    }
  return false;
}

void RailClear(int32_t level, int32_t number) {
  for (int32_t r = 0; r < logical::kLogicalRows; ++r)
    for (int32_t c = 0; c < logical::kLogicalColumns; ++c)
      if (logical::IsLogicalCellTerminal(c, r) && (level == 0 ? TerminalS1(c, r) : TerminalS2(c, r)) == number) {
        logical::LogicalCellDraw(3, c, r, 0);
        SetTerminalRailNumber(level, c, r, 0);
        logical::LogicalCellDraw(3, c, r, 0);
      }
}

void RailDraw(int32_t level, int32_t number, int32_t exceptColumn, int32_t exceptRow) {
  for (int32_t r = 0; r < logical::kLogicalRows; ++r)
    for (int32_t c = 0; c < logical::kLogicalColumns; ++c)
      if (!(c == exceptColumn && r == exceptRow) && logical::IsLogicalCellTerminal(c, r) &&
          (level == 0 ? TerminalS1(c, r) : TerminalS2(c, r)) == number)
        logical::LogicalCellDrawPair(3, c, r);
}

void TrailAppend(double x, double y) {
  LinkTrail& trail = RunningLinkTrail();
  if (trail.count >= kLinkTrailPoints) return;
  trail.x[trail.count] = x;
  trail.y[trail.count] = y;
  ++trail.count;
}

// The point of the step just finished; clears the step, the message line and the
// trail painter.
uint8_t StepStart(double* x, double* y) {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (ApplDllVezMu* host = ModuleHost()) host->CommandRedrawHook = nullptr;
  *x = history[0];
  *y = history[1];
  return status;
}

// The piece from the trail's last point to the cursor, drawn inverting.
struct RubberPiece {
  bool shown = false;
  double line[4] = {};
};
RubberPiece& Piece() {
  static RubberPiece piece;
  return piece;
}

void PieceDraw() {
  const LineAttrib attrib = SettingsPen(kShortPen[0]);
  set_draw_maszk(2);
  SetLine(&attrib, 2, Piece().line);
  LineDraw(1);
  set_draw_maszk(1);
}

void LinkRubber(int32_t flags) {
  if ((flags & 6) == 0) {
    GumiModHiba("030.016");
    return;
  }
  RubberPiece& piece = Piece();
  if ((flags & 4) && piece.shown) {
    PieceDraw();
    piece.shown = false;
  }
  if (!(flags & 2)) return;
  const LinkTrail& trail = RunningLinkTrail();
  if (trail.count < 1) return;
  rubber_no(0);
  double rubber[2] = {};
  GetRubPoint(rubber);
  piece.line[0] = trail.x[trail.count - 1], piece.line[1] = trail.y[trail.count - 1];
  piece.line[2] = rubber[0], piece.line[3] = rubber[1];
  PieceDraw();
  piece.shown = true;
}

void TrailPainter(int32_t) { LinkTrailDraw(); }

void NextPointArm(RubberBandProc rubber, CommandStepProc step, int32_t command, uint32_t bits) {
  const LinkTrail& trail = RunningLinkTrail();
  ProcessClear();
  Piece().shown = false;
  raster::StartRasterPointInput(rubber, kPromptNext, ModuleResourceInstance(), 0, 0);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  PressedToolBar(command);
  if (ApplDllVezMu* host = ModuleHost()) {
    host->CommandMenuBits |= 0x80;
    if (trail.count > 0) host->CommandMenuBits |= static_cast<int32_t>(bits);
    host->CommandRedrawHook = TrailPainter;
  }
  CommandProcessing();
}

void StartArm(CommandStepProc step, int32_t command, int32_t prompt, int32_t flags, uint32_t bits) {
  ProcessClear();
  raster::StartRasterPointInput(nullptr, prompt, ModuleResourceInstance(), flags, 0);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  PressedToolBar(command);
  if (ApplDllVezMu* host = ModuleHost()) {
    host->CommandMenuBits |= static_cast<int32_t>(bits);
    host->CommandMenuId = command;
  }
  CommandProcessing();
}

void CommandEnd() {
  RajzFrissitVirtKeprol();
  EnabledToolBarAll();
}

}  // namespace

LinkTrail& RunningLinkTrail() {
  static LinkTrail trail;
  return trail;
}

RailTrail& RunningRailTrail() {
  static RailTrail trail;
  return trail;
}

int32_t TerminalR1(int32_t c, int32_t r) { return std::max(0, logical::LogicalTerminalR1Number(c, r)); }
int32_t TerminalR2(int32_t c, int32_t r) { return std::max(0, logical::LogicalTerminalR2Number(c, r)); }
int32_t TerminalS1(int32_t c, int32_t r) { return std::max(0, logical::LogicalTerminalS1Number(c, r)); }
int32_t TerminalS2(int32_t c, int32_t r) { return std::max(0, logical::LogicalTerminalS2Number(c, r)); }
bool TerminalHasLinks(int32_t c, int32_t r) {
  return TerminalR1(c, r) || TerminalR2(c, r) || TerminalS1(c, r) || TerminalS2(c, r);
}

namespace {
void SetNumberField(int32_t column, int32_t row, int shift, int32_t number) {
  int32_t* word = logical::LogicalWordRef(kNumberPlane, column, row);
  if (!word) return;
  uint32_t value = static_cast<uint32_t>(*word) & ~(0x7Fu << shift);
  if (number > 0) value |= (static_cast<uint32_t>(number) & 0x7Fu) << shift;
  *word = static_cast<int32_t>(value);
  logical::LogicalPageMarkChanged();
}
}  // namespace

void SetTerminalShortNumber(int32_t level, int32_t column, int32_t row, int32_t number) {
  SetNumberField(column, row, level == 0 ? 7 : 21, number);
}

void SetTerminalRailNumber(int32_t level, int32_t column, int32_t row, int32_t number) {
  SetNumberField(column, row, level == 0 ? 0 : 14, number);
}

int32_t TerminalFixedLevel(int32_t column, int32_t row) {
  if (!RasterContentBit29(column, row)) return 0;
  const bool first = RasterContentBit30(column, row) != 0;
  const bool reversed = logical::IsLogicalCellReversed(column, row) != 0;
  return first == reversed ? 2 : 1;
}

int32_t LinkNumberFree(int32_t baseType) {
  bool seen[kMostLinks + 1] = {};
  raster::ForEachPolyline([&](int32_t, int32_t type) {
    if (type > baseType && type <= baseType + kMostLinks) seen[type - baseType] = true;
    return true;
  });
  for (int32_t n = 1; n <= kMostLinks; ++n)
    if (!seen[n]) return n;
  return 0;
}

int32_t ShortLinkSourceMessage(const ShortLinkEnd& s) {
  if (s.r1Used && s.r2Used) return kBothUsed;
  if (s.fixedLevel == 1 && s.r1Used) return 659;
  if (s.fixedLevel == 2 && s.r2Used) return 660;
  return 0;
}

LinkCheck ShortLinkTargetCheck(const ShortLinkEnd& s, const ShortLinkEnd& t, bool sameCell) {
  if (sameCell) return {-1, 663, 0};
  if (t.r1Used && t.r2Used) return {-1, kBothUsed, 0};
  if (t.fixedLevel == 1 && t.r1Used) return {-1, 659, 0};
  if (t.fixedLevel == 2 && t.r2Used) return {-1, 660, 0};
  if (s.fixedLevel && t.fixedLevel) {
    if (s.fixedLevel != t.fixedLevel) return {-1, 656, 0};
    return {s.fixedLevel - 1, 0, 0};
  }
  if (s.fixedLevel == 1) return t.r1Used ? LinkCheck{-1, 657, 661} : LinkCheck{0, 0, 0};
  if (s.fixedLevel == 2) return t.r2Used ? LinkCheck{-1, 662, 0} : LinkCheck{1, 0, 0};
  if (t.fixedLevel == 1) return s.r1Used ? LinkCheck{-1, 661, 657} : LinkCheck{0, 0, 0};
  if (t.fixedLevel == 2) return s.r2Used ? LinkCheck{-1, 662, 658} : LinkCheck{1, 0, 0};
  if (!s.r1Used && !t.r1Used) return {0, 0, 0};
  if (!s.r2Used && !t.r2Used) return {1, 0, 0};
  return s.r1Used ? LinkCheck{-1, 661, 662} : LinkCheck{-1, 662, 661};
}

uint8_t RailEntryFlags(int32_t column, int32_t row) {
  uint8_t flags = 0;
  if (TerminalS1(column, row)) flags |= kRailS1Used;
  if (TerminalS2(column, row)) flags |= kRailS2Used;
  const int32_t fixed = TerminalFixedLevel(column, row);
  if (fixed) flags |= kRailFixed;
  if (fixed == 2) flags |= kRailS1Used | kRailFixedTwo;
  if (fixed == 1) flags |= kRailS2Used;
  return flags;
}

LinkCheck RailLinkTerminalCheck(bool first, uint8_t blocked, uint8_t flags) {
  const bool fixed = flags & kRailFixed, two = flags & kRailFixedTwo;
  const bool fixedOne = fixed && !two, fixedTwo = fixed && two;
  // The terminal's own numbers, apart from what its fixed level blocks.
  const bool s1 = flags & kRailS1Used, s2 = flags & kRailS2Used;
  if (first) {
    if (!fixed && s1 && s2) return {-1, kRailBothUsed, 0};
    if (fixedOne && s1) return {-1, 670, 0};
    if (fixedTwo && s2) return {-1, 671, 0};
    return {0, 0, 0};
  }
  const bool blocksOne = blocked & kRailS1Used, blocksTwo = blocked & kRailS2Used;
  if (blocksOne) {
    if (!fixed && s2) return {-1, 676, 673};
    if (fixedTwo && s2) return {-1, 676, 669};
    if (fixedOne) return {-1, 676, 666};
  } else if (!blocksTwo) {
    if (!fixed && s1 && s2) return {-1, 674, 0};
    if (fixedOne && s1) return {-1, 668, 0};
    if (fixedTwo && s2) return {-1, 669, 0};
  } else {
    if (!fixed && s1) return {-1, 675, 672};
    if (fixedTwo) return {-1, 675, 667};
    if (fixedOne && s1) return {-1, 675, 668};
  }
  return {0, 0, 0};
}

int32_t ShortLinkCreate(int32_t level, int32_t sc, int32_t sr, int32_t tc, int32_t tr) {
  const bool two = level != 0;
  const auto used = [two](int32_t c, int32_t r) { return two ? TerminalR2(c, r) : TerminalR1(c, r); };
  if (!logical::IsLogicalCellTerminal(sc, sr) || !logical::IsLogicalCellTerminal(tc, tr) || used(sc, sr) || used(tc, tr) ||
      !SamePlace(sc, sr, tc, tr)) {
    MessageBeep(0);
    return 1;
  }
  const int32_t number = LinkNumberFree(kShortLinkType);
  if (number == 0) {
    Box(kNumbersTaken, "", 0);
    return 1;
  }
  SetTerminalShortNumber(level, sc, sr, number);
  SetTerminalShortNumber(level, tc, tr, number);
  LinkLineWrite(kShortLinkType + number, SettingsPen(kShortPen[two ? 1 : 0]));
  logical::LogicalCellDrawPair(3, sc, sr);
  logical::LogicalCellDrawPair(3, tc, tr);
  return 0;
}

int32_t RailLinkCreate(int32_t level) {
  const RailTrail& rail = RunningRailTrail();
  const bool two = level != 0;
  const auto used = [two](int32_t c, int32_t r) { return two ? TerminalS2(c, r) : TerminalS1(c, r); };
  if (rail.count < 1) return 1;
  const RailTrailEntry& head = rail.entry[0];
  bool sound = head.column >= 0 && logical::IsLogicalCellTerminal(head.column, head.row) && !used(head.column, head.row);
  for (int32_t i = 1; sound && i < rail.count; ++i) {
    const RailTrailEntry& e = rail.entry[i];
    if (e.column < 0) continue;
    const bool repeat = e.column == rail.entry[i - 1].column && e.row == rail.entry[i - 1].row;
    if (repeat) continue;
    sound = logical::IsLogicalCellTerminal(e.column, e.row) && !used(e.column, e.row) &&
            SamePlace(head.column, head.row, e.column, e.row);
  }
  if (!sound) {
    MessageBeep(0);
    return 1;
  }
  const int32_t number = LinkNumberFree(kRailLinkType);
  if (number == 0) {
    Box(kNumbersTaken, "", 0);
    return 1;
  }
  for (int32_t i = 0; i < rail.count; ++i) {
    const RailTrailEntry& e = rail.entry[i];
    if (e.column < 0) continue;
    SetTerminalRailNumber(level, e.column, e.row, number);
    logical::LogicalCellDraw(3, e.column, e.row, 0);
  }
  LinkLineWrite(kRailLinkType + number, SettingsPen(kRailPen[two ? 1 : 0]));
  return 0;
}

int32_t LinkLineFind(int32_t graphicType, int32_t del) {
  const int32_t address = raster::LineOfType(graphicType);
  if (address == 0) return 0;
  DrawLine(address, false);
  if (del) DeleteLine(address);
  return 1;
}

// ---- the link choice dialog and its removal ----

TerminalLinkChoice& CurrentLinkChoice() {
  static TerminalLinkChoice choice;
  return choice;
}

void TerminalLinksDraw(int32_t x1, int32_t y1) {
  const TerminalLinkChoice& k = CurrentLinkChoice();
  for (int level = 0; level < 2; ++level) {
    if (k.number[level] <= 0) continue;
    logical::LogicalCellDrawPair(3, level == 0 ? x1 : k.x2, level == 0 ? y1 : k.y2);
    if (k.partnerFound[level]) logical::LogicalCellDrawPair(3, k.partnerColumn[level], k.partnerRow[level]);
    LinkLineFind(k.lineType[level], 0);
  }
  for (int level = 0; level < 2; ++level) {
    if (k.number[2 + level] <= 0) continue;
    LinkLineFind(k.lineType[2 + level], 0);
    RailDraw(level, k.number[2 + level], x1, y1);
  }
}

void TerminalLinkChoiceApply(const TerminalLinkChoice& k) {
  for (int level = 0; level < 2; ++level) {
    if (!k.chosen[level] || k.number[level] <= 0) continue;
    LinkLineFind(k.lineType[level], 1);
    SetTerminalShortNumber(level, level == 0 ? k.x1 : k.x2, level == 0 ? k.y1 : k.y2, 0);
    if (k.partnerFound[level]) SetTerminalShortNumber(level, k.partnerColumn[level], k.partnerRow[level], 0);
  }
  for (int level = 0; level < 2; ++level) {
    if (!k.chosen[2 + level] || k.number[2 + level] <= 0) continue;
    LinkLineFind(k.lineType[2 + level], 1);
    RailClear(level, k.number[2 + level]);
  }
}

int32_t TerminalAddDeleteDlg(int32_t offerRemoval, int32_t x1, int32_t y1, int32_t levelTwoCell, int32_t x2,
                             int32_t y2) {
  TerminalLinkChoice& k = CurrentLinkChoice();
  k = TerminalLinkChoice{};
  k.x1 = x1, k.y1 = y1;
  k.levelTwoCell = levelTwoCell != 0;
  k.x2 = k.levelTwoCell ? x2 : x1;
  k.y2 = k.levelTwoCell ? y2 : y1;
  k.offerRemoval = offerRemoval != 0;
  k.number[0] = TerminalR1(x1, y1);
  k.number[1] = TerminalR2(k.x2, k.y2);
  k.number[2] = TerminalS1(x1, y1);
  k.number[3] = TerminalS2(k.x2, k.y2);
  for (int level = 0; level < 2; ++level) {
    if (k.number[level] <= 0) continue;
    const int32_t c = level == 0 ? x1 : k.x2, r = level == 0 ? y1 : k.y2;
    k.partnerFound[level] = ShortPartner(level, k.number[level], c, r, &k.partnerColumn[level], &k.partnerRow[level]);
    if (!k.partnerFound[level]) ModuleErrorBox(kNoPartner);
    k.lineType[level] = kShortLinkType + k.number[level];
  }
  for (int level = 0; level < 2; ++level)
    if (k.number[2 + level] > 0) k.lineType[2 + level] = kRailLinkType + k.number[2 + level];
  if (ApplDllVezMu* host = ModuleHost()) DrawColorsSetAll(host->ModificationColor2);
  TerminalLinksDraw(x1, y1);
  TerminalCellRedrawTrace(x1, y1, 0, 0);
  if (k.levelTwoCell) TerminalCellRedrawTrace(k.x2, k.y2, 0, 0);
  SetDrawLight();
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "TerminalAddDeleteBox", Main(), TerminalAddDeleteDlgProc, 0);
  TerminalLinksDraw(x1, y1);
  TerminalCellRedrawTrace(x1, y1, 0, 0);
  if (k.levelTwoCell) TerminalCellRedrawTrace(k.x2, k.y2, 0, 0);
  if (result != IDOK) return 1;
  TerminalLinkChoiceApply(k);
  return k.removeTerminal ? 0 : 1;
}

namespace {

constexpr int kLabelIds[4] = {10312, 10332, 10311, 10331};
constexpr int kChoiceIds[4] = {32101, 32102, 32103, 32104};
constexpr int kRemoveLabel = 1108, kRemoveChoice = 32105;

void Copy(char* to, const char* from) { std::memcpy(to, from, std::strlen(from) + 1); }

struct ChoiceTexts {
  bool loaded = false;
  char link[4][48] = {};
  char ask[24] = {};
  char sure[24] = {};
  ChoiceTexts() {
    Copy(link[0], "Rövidzárt!.............................."_cp);
    Copy(link[1], "Rövidzárt!.............................."_cp);
    Copy(link[2], "Sínezett................................"_cp);
    Copy(link[3], "Sínezett..............................."_cp);
    Copy(ask, "Törlés?........"_cp);
    Copy(sure, "Törlés !!!........"_cp);
  }
};
ChoiceTexts& Texts() {
  static ChoiceTexts texts;
  return texts;
}

void TextLoad(int id, char* buffer, size_t defaultLength) {
  char loaded[64] = {};
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), loaded, sizeof loaded) <= 0) return;
  std::strncpy(buffer, loaded, defaultLength);
  buffer[defaultLength] = '\0';
}

bool AllChosen(const TerminalLinkChoice& k) {
  for (int i = 0; i < 4; ++i)
    if (k.number[i] > 0 && !k.chosen[i]) return false;
  return true;
}

bool RemovalEffective(const TerminalLinkChoice& k) { return k.offerRemoval && AllChosen(k) && k.removeTerminal; }

void ChoiceRefresh(HWND dialog) {
  ChoiceTexts& t = Texts();
  if (!t.loaded) {
    t.loaded = true;
    const int ids[4] = {182, 206, 211, 212};
    for (int i = 0; i < 4; ++i) TextLoad(ids[i], t.link[i], std::strlen(t.link[i]));
    TextLoad(213, t.ask, std::strlen(t.ask));
    TextLoad(214, t.sure, std::strlen(t.sure));
  }
  const TerminalLinkChoice& k = CurrentLinkChoice();
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    const bool exists = k.number[i] > 0;
    HWND label = GetDlgItem(dialog, kLabelIds[i]);
    HWND choice = GetDlgItem(dialog, kChoiceIds[i]);
    EnableWindow(label, exists);
    EnableWindow(choice, exists);
    if (!exists) continue;
    SetWindowTextA(label, t.link[i]);
    CheckDlgButton(dialog, kLabelIds[i], BST_CHECKED);
    SetWindowTextA(choice, k.chosen[i] ? t.sure : t.ask);
    CheckDlgButton(dialog, kChoiceIds[i], k.chosen[i] ? BST_CHECKED : BST_UNCHECKED);
    any = any || k.chosen[i];
  }
  EnableWindow(GetDlgItem(dialog, IDOK), any);
  HWND removeLabel = GetDlgItem(dialog, kRemoveLabel), removeChoice = GetDlgItem(dialog, kRemoveChoice);
  if (!k.offerRemoval) {
    ShowWindow(removeLabel, SW_HIDE);
    ShowWindow(removeChoice, SW_HIDE);
    return;
  }
  const bool all = AllChosen(k);
  EnableWindow(removeLabel, all);
  EnableWindow(removeChoice, all);
  CheckDlgButton(dialog, kRemoveLabel, BST_CHECKED);
  const bool removal = RemovalEffective(k);
  SetWindowTextA(removeChoice, removal ? t.sure : t.ask);
  CheckDlgButton(dialog, kRemoveChoice, removal ? BST_CHECKED : BST_UNCHECKED);
}

void RemovalShow(bool removal) {
  const TerminalLinkChoice& k = CurrentLinkChoice();
  if (removal) SetHighLight();
  else if (ApplDllVezMu* host = ModuleHost()) DrawColorsSetAll(host->ModificationColor2);
  TerminalCellRedrawTrace(k.x1, k.y1, 0, 0);
  if (k.levelTwoCell) TerminalCellRedrawTrace(k.x2, k.y2, 0, 0);
  SetDrawLight();
}

}  // namespace

INT_PTR CALLBACK TerminalAddDeleteDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  TerminalLinkChoice& k = CurrentLinkChoice();
  switch (message) {
    case WM_INITDIALOG: {
      POINT cursor{};
      GetCursorPos(&cursor);
      DialogBoxPontMelleIgazit(dialog, &cursor, nullptr, nullptr);
      ChoiceRefresh(dialog);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      for (int i = 0; i < 4; ++i) {
        if (id != kChoiceIds[i]) continue;
        if (k.number[i] <= 0) return TRUE;
        const bool before = RemovalEffective(k);
        k.chosen[i] = !k.chosen[i];
        ChoiceRefresh(dialog);
        if (k.chosen[i]) SetHighLight();
        LinkLineFind(k.lineType[i], 0);
        SetDrawLight();
        if (before != RemovalEffective(k)) RemovalShow(RemovalEffective(k));
        return TRUE;
      }
      if (id == kRemoveChoice) {
        if (!k.offerRemoval) return TRUE;
        const bool before = RemovalEffective(k);
        k.removeTerminal = !k.removeTerminal;
        ChoiceRefresh(dialog);
        if (before != RemovalEffective(k)) RemovalShow(RemovalEffective(k));
        return TRUE;
      }
      if (id == IDOK) {
        k.removeTerminal = RemovalEffective(k);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

void TerminalCellRedrawTrace(int32_t column, int32_t row, int32_t trace, int32_t direction) {
  logical::LogicalCellDraw(3, column, row, 0);
  if (trace == 1 && direction != 0) raster::RasterLineToDrawing(3, 0, column, row, direction);
}

void RailTerminalsHighlight(int32_t on) {
  const RailTrail& rail = RunningRailTrail();
  if (on) SetHighLight();
  else SetDrawLight();
  set_draw_maszk(1);
  for (int32_t i = 0; i < rail.count; ++i) {
    const RailTrailEntry& e = rail.entry[i];
    if (logical::LogicalCellInside(e.column, e.row) && logical::IsLogicalCellTerminal(e.column, e.row))
      logical::LogicalCellDrawPair(3, e.column, e.row);
  }
  SetDrawLight();
}

void ShortLinkEndsHighlight(int32_t on, int32_t xa, int32_t ya, int32_t xb, int32_t yb) {
  if (on) SetHighLight();
  else SetDrawLight();
  set_draw_maszk(1);
  if (logical::LogicalCellInside(xa, ya) && logical::IsLogicalCellTerminal(xa, ya)) logical::LogicalCellDrawPair(3, xa, ya);
  if (logical::LogicalCellInside(xb, yb) && logical::IsLogicalCellTerminal(xb, yb)) logical::LogicalCellDrawPair(3, xb, yb);
  SetDrawLight();
}

void LinkTrailDraw() {
  const LinkTrail& trail = RunningLinkTrail();
  const LineAttrib attrib = SettingsPen(kShortPen[0]);
  set_draw_maszk(2);
  for (int32_t i = 0; i + 1 < trail.count; ++i)
    logical::LogicalPageEmitLine(1, attrib, trail.x[i], trail.y[i], trail.x[i + 1], trail.y[i + 1]);
  set_draw_maszk(1);
}

void LinkTrailEnd() {
  RajzFrissitVirtKeprol();
  RunningLinkTrail().count = 0;
}

// ---- removal at a point and of a terminal ----

namespace {

// The terminals of a link highlighted (or drawn normally again).
void LinkTerminalsShow(int32_t kind, int32_t number, int32_t column, int32_t row, int32_t partnerColumn,
                       int32_t partnerRow, bool partner) {
  if (kind < 2) {
    logical::LogicalCellDrawPair(3, column, row);
    if (partner) logical::LogicalCellDrawPair(3, partnerColumn, partnerRow);
  } else {
    RailDraw(kind - 2, number, -1, -1);
  }
}

// Clears link kind (0 R1, 1 R2, 2 S1, 3 S2) of number from its terminals.
void LinkNumbersClear(int32_t kind, int32_t number, int32_t column, int32_t row, int32_t partnerColumn,
                      int32_t partnerRow, bool partner) {
  if (kind < 2) {
    SetTerminalShortNumber(kind, column, row, 0);
    if (partner) SetTerminalShortNumber(kind, partnerColumn, partnerRow, 0);
    logical::LogicalCellDrawPair(3, column, row);
    if (partner) logical::LogicalCellDrawPair(3, partnerColumn, partnerRow);
    return;
  }
  RailClear(kind - 2, number);
}

// One link of a terminal: the question, then its numbers and line go.
void SingleLinkRemove(int32_t kind, int32_t number, int32_t column, int32_t row, int32_t address) {
  int32_t pc = column, pr = row;
  bool partner = false;
  if (kind < 2) {
    partner = ShortPartner(kind, number, column, row, &pc, &pr);
    if (!partner) ModuleErrorBox(kNoPartner);
  }
  if (ApplDllVezMu* host = ModuleHost()) DrawColorsSetAll(host->ModificationColor2);
  if (address) DrawLine(address, false);
  LinkTerminalsShow(kind, number, column, row, pc, pr, partner);
  SetDrawLight();
  const bool rejected = ConfirmRejected(Main(), kDeleteQuestion);
  if (address) DrawLine(address, false);
  LinkTerminalsShow(kind, number, column, row, pc, pr, partner);
  if (rejected) return;
  if (address) DeleteLine(address);
  LinkNumbersClear(kind, number, column, row, pc, pr, partner);
}

}  // namespace

int32_t LinkLineRemoveAtPoint(double x, double y) {
  int32_t found = 0, foundType = 0;
  LineRead line;
  raster::ForEachPolyline([&](int32_t address, int32_t type) {
    const bool link = (type > kShortLinkType && type <= kShortLinkType + kMostLinks) ||
                      (type > kRailLinkType && type <= kRailLinkType + kMostLinks);
    if (!link) return true;
    ReadLine(address, &line);
    if (!PointOnPolyline(x, y)) return true;
    found = address, foundType = type;
    return false;
  });
  if (!found || line.count < 1) return 0;
  int32_t column = 0, row = 0;
  PointToGridCell(line.points[0], line.points[1], &column, &row);
  const int32_t numbers[4] = {TerminalR1(column, row), TerminalR2(column, row), TerminalS1(column, row),
                              TerminalS2(column, row)};
  const int32_t types[4] = {kShortLinkType + numbers[0], kShortLinkType + numbers[1], kRailLinkType + numbers[2],
                            kRailLinkType + numbers[3]};
  for (int32_t kind = 0; kind < 4; ++kind)
    if (numbers[kind] > 0 && types[kind] == foundType) {
      SingleLinkRemove(kind, numbers[kind], column, row, found);
      return 1;
    }
  // A line whose first terminal lost its number: the line alone goes after the question.
  if (ApplDllVezMu* host = ModuleHost()) DrawColorsSetAll(host->ModificationColor2);
  DrawLine(found, false);
  SetDrawLight();
  const bool rejected = ConfirmRejected(Main(), kDeleteQuestion);
  DrawLine(found, false);
  if (!rejected) DeleteLine(found);
  return 1;
}

void TerminalLinkRemove(int32_t column, int32_t row) {
  const int32_t numbers[4] = {TerminalR1(column, row), TerminalR2(column, row), TerminalS1(column, row),
                              TerminalS2(column, row)};
  int32_t set = 0, kind = -1;
  for (int32_t i = 0; i < 4; ++i)
    if (numbers[i] > 0) ++set, kind = i;
  if (set > 1) {
    TerminalAddDeleteDlg(0, column, row, 0, column, row);
    return;
  }
  if (set == 0) {
    ModuleErrorBox(kNoLink);
    return;
  }
  const int32_t type = (kind < 2 ? kShortLinkType : kRailLinkType) + numbers[kind];
  SingleLinkRemove(kind, numbers[kind], column, row, raster::LineOfType(type));
}

// ---- the commands ----

namespace {

// What the short-circuit and the rail command share of their steps.
struct LinkCommandKind {
  void (*start)();
  void (*next)();
  int32_t command;
  int32_t word;  // the link's name in the messages
};

void RailTrailCut();

// The statuses other than a point: true when the step is done with them.
bool LinkStatusHandled(uint8_t status, const LinkCommandKind& kind) {
  LinkTrail& trail = RunningLinkTrail();
  if (status == kStatusBack || status == kStatusRight) {
    if (trail.count > 1) {
      --trail.count;
      RailTrailCut();
      RajzFrissitVirtKeprol();
      LinkTrailDraw();
      kind.next();
    } else {
      kind.start();
    }
    return true;
  }
  if (status == kStatusRestart) {
    kind.start();
    return true;
  }
  if (status != kStatusPoint) {
    trail.count = 0;
    RunningRailTrail().count = 0;
    CommandEnd();
    return true;
  }
  return false;
}

// A point on no terminal: with an empty trail the message (OK starts again), else a
// route point appended by `append` while there is room.
template <class Append>
void LinkRoutePoint(const LinkCommandKind& kind, Append append) {
  const LinkTrail& trail = RunningLinkTrail();
  if (trail.count == 0) {
    if (Box(kNoTerminal, ModuleString(kind.word).c_str(), 1) == IDOK) kind.start();
    else CommandEnd();
    return;
  }
  if (trail.count + 1 < kLinkTrailPoints) {
    append();
    LinkTrailDraw();
  } else {
    MessageBeep(0);
  }
  kind.next();
}

const LinkCommandKind kShortKind{ShortLinkCommandStart, ShortLinkNextPoint, kShortCommand, kShortWord};
const LinkCommandKind kRailKind{RailLinkCommandStart, RailLinkNextPoint, kRailCommand, kRailWord};

}  // namespace


void ShortLinkCommandStart() {
  RunningLinkTrail().count = 0;
  StartArm(ShortLinkStep, kShortCommand, kPromptFirst, 0, 0x80);
}

void ShortLinkNextPoint() {
  NextPointArm(LinkRubber, ShortLinkStep, kShortCommand, 0x80000000u | 0x1000000u | 0x400000u | 0x100u);
}

int32_t ShortLinkStep() {
  double x = 0, y = 0;
  const uint8_t status = StepStart(&x, &y);
  if (LinkStatusHandled(status, kShortKind)) return 0;
  LinkTrail& trail = RunningLinkTrail();
  ShortLinkCommand& s = ShortState();
  PressedToolBar(kShortCommand);
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  double cx = x, cy = y;
  GridCellToPoint(column, row, &cx, &cy);
  if (!logical::IsLogicalCellTerminal(column, row)) {
    LinkRoutePoint(kShortKind, [x, y] { TrailAppend(x, y); });
    return 0;
  }
  if (trail.count == 0) {
    const ShortLinkEnd source = EndOf(column, row);
    const int32_t message = FloorByte(column, row) ? kFloorType : ShortLinkSourceMessage(source);
    if (message == 0) {
      TrailAppend(cx, cy);
      s.sourceColumn = column, s.sourceRow = row, s.source = source;
      ShortLinkNextPoint();
      return 0;
    }
    ShortLinkEndsHighlight(1, column, row, -1, -1);
    const int32_t answer = Box(message, "", 1);
    ShortLinkEndsHighlight(0, column, row, -1, -1);
    if (answer == IDOK) ShortLinkCommandStart();
    else CommandEnd();
    return 0;
  }
  LinkCheck check = ShortLinkTargetCheck(s.source, EndOf(column, row),
                                         column == s.sourceColumn && row == s.sourceRow);
  if (check.message == 0 && FloorByte(column, row)) check = {-1, kFloorType, 0};
  if (check.message) {
    LinkTrailDraw();
    ShortLinkEndsHighlight(1, s.sourceColumn, s.sourceRow, column, row);
    const int32_t answer = BoxWithSecond(kSecondOf, check.message, check.second, 1, true);
    ShortLinkEndsHighlight(0, s.sourceColumn, s.sourceRow, column, row);
    if (answer == IDOK) {
      ShortLinkNextPoint();
    } else {
      LinkTrailEnd();
      EnabledToolBarAll();
    }
    return 0;
  }
  if (!SamePlace(s.sourceColumn, s.sourceRow, column, row)) {
    if (Box(kOtherPlace, ModuleString(kShortWord).c_str(), 1) == IDOK) {
      ShortLinkNextPoint();
    } else {
      LinkTrailEnd();
      EnabledToolBarAll();
    }
    return 0;
  }
  const std::pair<int32_t, bool> asks[2] = {
      {kOtherStrip, LogicalCellFieldPart(s.sourceColumn, s.sourceRow) != LogicalCellFieldPart(column, row)},
      {kOtherType, logical::LogicalCellTerminalType(s.sourceColumn, s.sourceRow) != logical::LogicalCellTerminalType(column, row)}};
  for (const auto& [id, differs] : asks) {
    if (!differs) continue;
    const int32_t answer = Box(id, "", 3);
    if (answer == IDCANCEL) {
      LinkTrailEnd();
      EnabledToolBarAll();
      return 0;
    }
    if (answer == IDNO) {
      ShortLinkNextPoint();
      return 0;
    }
  }
  TrailAppend(cx, cy);
  ShortLinkCreate(check.level, s.sourceColumn, s.sourceRow, column, row);
  LinkTrailEnd();
  ShortLinkCommandStart();
  return 0;
}

void RailLinkCommandStart() {
  RunningLinkTrail().count = 0;
  RunningRailTrail().count = 0;
  StartArm(RailLinkStep, kRailCommand, kPromptFirst, 0, 0x80u | 0x80000000u);
}

void RailLinkNextPoint() {
  NextPointArm(LinkRubber, RailLinkStep, kRailCommand, 0x80000000u | 0x1000000u | 0x200000u | 0x100u);
}

namespace {

void RailAppend(double x, double y, int32_t column, int32_t row, uint8_t flags) {
  RailTrail& rail = RunningRailTrail();
  if (rail.count >= kLinkTrailPoints) return;
  TrailAppend(x, y);
  rail.entry[rail.count] = {static_cast<int16_t>(column), static_cast<int16_t>(row), flags};
  ++rail.count;
}

// The rail list follows the trail when its last point is taken back.
void RailTrailCut() {
  RailTrail& rail = RunningRailTrail();
  rail.count = static_cast<int16_t>(std::min<int32_t>(rail.count, RunningLinkTrail().count));
}

const RailTrailEntry* FirstRailTerminal() {
  const RailTrail& rail = RunningRailTrail();
  for (int32_t i = 0; i < rail.count; ++i)
    if (rail.entry[i].column >= 0) return &rail.entry[i];
  return nullptr;
}

const RailTrailEntry* LastRailTerminal() {
  const RailTrail& rail = RunningRailTrail();
  for (int32_t i = rail.count - 1; i >= 0; --i)
    if (rail.entry[i].column >= 0) return &rail.entry[i];
  return nullptr;
}

uint8_t RailBlocked() {
  const RailTrail& rail = RunningRailTrail();
  uint8_t blocked = 0;
  for (int32_t i = 0; i < rail.count; ++i)
    if (rail.entry[i].column >= 0) blocked |= rail.entry[i].flags & (kRailS1Used | kRailS2Used);
  return blocked;
}

// A refusal box of the rail step: OK back to picking, Cancel ends. With a question box
// (type 3) also Yes goes on (true).
bool RailAnswer(int32_t answer) {
  if (answer == IDYES) return true;
  if (answer == IDOK || answer == IDNO) {
    if (RunningLinkTrail().count == 0) RailLinkCommandStart();
    else RailLinkNextPoint();
    return false;
  }
  LinkTrailEnd();
  EnabledToolBarAll();
  return false;
}

}  // namespace

int32_t RailLinkStep() {
  double x = 0, y = 0;
  const uint8_t status = StepStart(&x, &y);
  if (LinkStatusHandled(status, kRailKind)) return 0;
  RailTrail& rail = RunningRailTrail();
  PressedToolBar(kRailCommand);
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  double cx = x, cy = y;
  GridCellToPoint(column, row, &cx, &cy);
  if (!logical::IsLogicalCellTerminal(column, row)) {
    LinkRoutePoint(kRailKind, [x, y] { RailAppend(x, y, -1, -1, 0); });
    return 0;
  }
  const RailTrailEntry* head = FirstRailTerminal();
  const RailTrailEntry* last = LastRailTerminal();
  const bool repeatOfLast = last && last->column == column && last->row == row;
  if (head) {
    int32_t question = 0, type = 1;
    const char* argument = "";
    const std::string railWord = ModuleString(kRailWord);
    if (!SamePlace(head->column, head->row, column, row)) {
      question = kOtherPlace, argument = railWord.c_str();
    } else if (LogicalCellFieldPart(head->column, head->row) != LogicalCellFieldPart(column, row)) {
      question = kOtherStrip, type = 3;
    } else if (logical::LogicalCellTerminalType(head->column, head->row) != logical::LogicalCellTerminalType(column, row)) {
      question = kOtherType, type = 3;
    } else if (!repeatOfLast) {
      for (int32_t i = 0; i < rail.count && !question; ++i)
        if (rail.entry[i].column == column && rail.entry[i].row == row) question = kRailListed;
    }
    if (question && !repeatOfLast) {
      RailTerminalsHighlight(1);
      ShortLinkEndsHighlight(1, column, row, -1, -1);
      const int32_t answer = Box(question, argument, type);
      RailTerminalsHighlight(0);
      ShortLinkEndsHighlight(0, column, row, -1, -1);
      if (!RailAnswer(answer)) return 0;
    }
  }
  const uint8_t flags = RailEntryFlags(column, row);
  const uint8_t blocked = RailBlocked();
  LinkCheck check = RailLinkTerminalCheck(head == nullptr, blocked, flags);
  if (check.message == 0 && FloorByte(column, row)) check = {-1, kFloorType, 0};
  if (check.message && !repeatOfLast) {
    RailTerminalsHighlight(1);
    const int32_t answer = BoxWithSecond(kRailSecondOf, check.message, check.second, 1, false);
    RailTerminalsHighlight(0);
    RailAnswer(answer == IDOK ? IDOK : IDCANCEL);
    return 0;
  }
  if (rail.count > 1 && repeatOfLast) {
    const bool levelTwo = (blocked & kRailS1Used) && !(blocked & kRailS2Used) && !(flags & kRailS2Used);
    RailLinkCreate(levelTwo ? 1 : 0);
    LinkTrailEnd();
    RailLinkCommandStart();
    return 0;
  }
  if (repeatOfLast) {
    RailLinkNextPoint();
    return 0;
  }
  RailAppend(cx, cy, column, row, flags);
  LinkTrailDraw();
  RailLinkNextPoint();
  return 0;
}

void LinkRemoveCommandStart() { StartArm(LinkRemoveStep, kRemoveCommand, kPromptRemove, 11, 0); }

int32_t LinkRemoveStep() {
  double x = 0, y = 0;
  const uint8_t status = StepStart(&x, &y);
  if (status != kStatusPoint) {
    CommandEnd();
    return 0;
  }
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  if (!logical::IsLogicalCellTerminal(column, row) || !TerminalHasLinks(column, row)) {
    if (!LinkLineRemoveAtPoint(x, y)) MessageBeep(0);
  } else {
    TerminalLinkRemove(column, row);
  }
  LinkRemoveCommandStart();
  return 0;
}

// ---- the level swap after a terminal edit ----

LinkSwapRequest& CurrentLinkSwap() {
  static LinkSwapRequest request;
  return request;
}

namespace {

constexpr uint8_t kVisitShort = 1, kVisitRail = 2, kVisitErase = 4, kVisitRedraw = 8, kVisitFlip = 16;

struct SwapShown {
  bool shortShown = false, railShown = false;
};
SwapShown& Shown() {
  static SwapShown shown;
  return shown;
}

uint8_t& Visit(uint8_t* visit, int32_t column, int32_t row) { return visit[row * logical::kLogicalColumns + column]; }

// A terminal's number of the kind, from the cell or, when it has none, its partner.
int32_t NumberAt(int32_t kind, int32_t column, int32_t row) {
  const auto get = [kind](int32_t c, int32_t r) {
    switch (kind) {
      case 0: return TerminalR1(c, r);
      case 1: return TerminalR2(c, r);
      case 2: return TerminalS1(c, r);
      default: return TerminalS2(c, r);
    }
  };
  int32_t n = get(column, row);
  int32_t pc = 0, pr = 0;
  if (n == 0 && logical::LogicalCellPartner(column, row, &pc, &pr)) n = get(pc, pr);
  return n;
}

// Redraws (apply: rewrites with the other level's pen) the line of the group.
void GroupLine(int32_t graphicType, int32_t apply, const LineAttrib& swappedPen, LineRead* line) {
  const int32_t address = raster::LineOfType(graphicType);
  line->count = 0;
  if (!address) return;
  ReadLine(address, line);
  DrawLine(address, false);
  if (!apply) return;
  DeleteLine(address);
  LinkTrail& trail = RunningLinkTrail();
  const LinkTrail saved = trail;
  trail.count = std::min<int32_t>(line->count, kLinkTrailPoints);
  for (int32_t i = 0; i < trail.count; ++i) trail.x[i] = line->points[2 * i], trail.y[i] = line->points[2 * i + 1];
  LinkLineWrite(graphicType, swappedPen);
  trail = saved;
}

void WalkOnFrom(int32_t column, int32_t row, uint8_t* visit, int32_t apply) {
  if (!logical::LogicalCellInside(column, row)) return;
  int32_t pc = 0, pr = 0;
  const bool partner = logical::LogicalCellPartner(column, row, &pc, &pr) != 0;
  for (int32_t k = 0; k < 2; ++k) {
    const int32_t c = k == 0 ? column : pc, r = k == 0 ? row : pr;
    if (k == 1 && !partner) break;
    if (Visit(visit, c, r) & kVisitRail) continue;
    if (const int32_t s1 = TerminalS1(c, r)) RailLinkGroupRebuild(s1, visit, apply, 0);
    if (const int32_t s2 = TerminalS2(c, r)) RailLinkGroupRebuild(s2, visit, apply, 1);
  }
}

}  // namespace

void ShortLinkGroupRebuild(int32_t number, uint8_t* visit, int32_t apply, int32_t levelFlag) {
  if (number <= 0) return;
  LineRead line;
  GroupLine(kShortLinkType + number, apply, SettingsPen(kShortPen[levelFlag == 0 ? 1 : 0]), &line);
  if (line.count < 2) return;
  int32_t ends[2][2] = {};
  PointToGridCell(line.points[0], line.points[1], &ends[0][0], &ends[0][1]);
  PointToGridCell(line.points[2 * line.count - 2], line.points[2 * line.count - 1], &ends[1][0], &ends[1][1]);
  const bool asR1 = NumberAt(0, ends[0][0], ends[0][1]) == number && NumberAt(0, ends[1][0], ends[1][1]) == number;
  const bool asR2 = NumberAt(1, ends[0][0], ends[0][1]) == number && NumberAt(1, ends[1][0], ends[1][1]) == number;
  for (const auto& end : ends) {
    const int32_t c = end[0], r = end[1];
    if (!logical::LogicalCellInside(c, r) || (Visit(visit, c, r) & kVisitShort)) continue;
    Visit(visit, c, r) |= kVisitShort;
    if (!apply) logical::LogicalCellDrawPair(3, c, r);
    if (asR1) ShortLinkGroupRebuild(NumberAt(1, c, r), visit, apply, 1);
    else if (asR2) ShortLinkGroupRebuild(NumberAt(0, c, r), visit, apply, 0);
  }
  for (const auto& end : ends) WalkOnFrom(end[0], end[1], visit, apply);
}

void RailLinkGroupRebuild(int32_t number, uint8_t* visit, int32_t apply, int32_t levelFlag) {
  if (number <= 0) return;
  LineRead line;
  GroupLine(kRailLinkType + number, apply, SettingsPen(kRailPen[levelFlag == 0 ? 1 : 0]), &line);
  for (int32_t i = 0; i < line.count; ++i) {
    int32_t c = 0, r = 0;
    PointToGridCell(line.points[2 * i], line.points[2 * i + 1], &c, &r);
    if (!logical::LogicalCellInside(c, r) || !logical::IsLogicalCellTerminal(c, r) || (Visit(visit, c, r) & kVisitRail)) continue;
    Visit(visit, c, r) |= kVisitRail;
    if (!apply) logical::LogicalCellDrawPair(3, c, r);
    if (levelFlag == 0) RailLinkGroupRebuild(NumberAt(3, c, r), visit, apply, 1);
    else RailLinkGroupRebuild(NumberAt(2, c, r), visit, apply, 0);
    if (!(Visit(visit, c, r) & kVisitShort)) {
      Visit(visit, c, r) |= kVisitShort;
      ShortLinkGroupRebuild(TerminalR1(c, r), visit, apply, 0);
      ShortLinkGroupRebuild(TerminalR2(c, r), visit, apply, 1);
    }
  }
}

void LinkLevelSwapApply(uint8_t* visit) {
  for (int32_t r = 0; r < logical::kLogicalRows; ++r)
    for (int32_t c = 0; c < logical::kLogicalColumns; ++c) {
      uint8_t& mark = Visit(visit, c, r);
      if (!logical::IsLogicalCellTerminal(c, r) || !(mark & (kVisitShort | kVisitRail))) continue;
      int32_t pc = 0, pr = 0;
      const bool partner = logical::LogicalCellPartner(c, r, &pc, &pr) != 0;
      const auto swapCell = [](int32_t x, int32_t y, bool shortLinks, bool railLinks) {
        if (shortLinks) {
          const int32_t r1 = TerminalR1(x, y), r2 = TerminalR2(x, y);
          SetTerminalShortNumber(0, x, y, r2);
          SetTerminalShortNumber(1, x, y, r1);
        }
        if (railLinks) {
          const int32_t s1 = TerminalS1(x, y), s2 = TerminalS2(x, y);
          const bool m1 = CellWord(kLinkPlane, x, y) & kLinkRailMark;
          const bool m2 = CellWord(kContentPlane, x, y) & kContentRailMark;
          SetTerminalRailNumber(0, x, y, s2);
          SetTerminalRailNumber(1, x, y, s1);
          CellBits(kLinkPlane, x, y, kLinkRailMark, m2);
          CellBits(kContentPlane, x, y, kContentRailMark, m1);
        }
      };
      const bool shortLinks = mark & kVisitShort, railLinks = mark & kVisitRail;
      swapCell(c, r, shortLinks, railLinks);
      mark = static_cast<uint8_t>((mark & ~(kVisitShort | kVisitRail)) | kVisitRedraw);
      if (partner) {
        swapCell(pc, pr, shortLinks, railLinks);
        mark |= kVisitErase | kVisitFlip;
        Visit(visit, pc, pr) = 0;
      }
    }
  for (int32_t r = 0; r < logical::kLogicalRows; ++r)
    for (int32_t c = 0; c < logical::kLogicalColumns; ++c) {
      const uint8_t mark = Visit(visit, c, r);
      if (!logical::IsLogicalCellTerminal(c, r)) continue;
      if (mark & kVisitErase) {
        set_draw_maszk(0);
        logical::LogicalCellDrawPair(3, c, r);
        set_draw_maszk(1);
      }
      if (mark & kVisitFlip) {
        int32_t pc = 0, pr = 0;
        const bool partner = logical::LogicalCellPartner(c, r, &pc, &pr) != 0;
        CellBits(kFlagPlane, c, r, kFlagReversed, !(CellWord(kFlagPlane, c, r) & kFlagReversed));
        if (partner) CellBits(kFlagPlane, pc, pr, kFlagReversed, !(CellWord(kFlagPlane, pc, pr) & kFlagReversed));
      }
      if (mark & kVisitRedraw) logical::LogicalCellDrawPair(3, c, r);
    }
  logical::LogicalPageMarkChanged();
}

void TerminalLinkLevelSwap(int32_t apply) {
  const LinkSwapRequest& q = CurrentLinkSwap();
  SwapShown& shown = Shown();
  uint8_t visit[logical::kLogicalCells] = {};
  bool rebuilt = false;
  const auto group = [&](bool maySwap, bool chosen, bool& isShown, uint8_t bit, bool rail) {
    if (!maySwap) return;
    const bool wanted = chosen || q.reversalChanged;
    if (!(wanted != isShown || apply)) return;
    if (!(wanted || !apply)) return;
    if (!apply && wanted) {
      if (ApplDllVezMu* host = ModuleHost()) DrawColorsSetAll(host->ModificationColor2);
    }
    Visit(visit, q.column, q.row) |= bit;
    if (q.partner) Visit(visit, q.partnerColumn, q.partnerRow) |= bit;
    const int32_t c2 = q.partner ? q.partnerColumn : q.column, r2 = q.partner ? q.partnerRow : q.row;
    if (rail) {
      RailLinkGroupRebuild(NumberAt(2, q.column, q.row), visit, apply, 0);
      RailLinkGroupRebuild(NumberAt(3, c2, r2), visit, apply, 1);
    } else {
      ShortLinkGroupRebuild(NumberAt(0, q.column, q.row), visit, apply, 0);
      ShortLinkGroupRebuild(NumberAt(1, c2, r2), visit, apply, 1);
    }
    if (!apply) SetDrawLight();
    isShown = wanted;
    rebuilt = true;
  };
  group(q.shortMaySwap, q.shortChosen, shown.shortShown, kVisitShort, false);
  group(q.railMaySwap, q.railChosen, shown.railShown, kVisitRail, true);
  if (apply && rebuilt) LinkLevelSwapApply(visit);
  if (apply) shown = SwapShown{};
}

// ---- the lines a moved terminal takes along ----

namespace {

void StoreShape(const LineRead& line, double ox, double oy, logical::CollectedPolyline* shape) {
  shape->attrib = line.attrib;
  shape->count = line.count;
  for (int32_t i = 0; i < line.count; ++i) {
    shape->points[2 * i] = line.points[2 * i] - ox;
    shape->points[2 * i + 1] = line.points[2 * i + 1] - oy;
  }
}

template <class Take>
void CollectLines(int32_t column, int32_t row, int32_t newColumn, int32_t newRow, int32_t most, int32_t* count,
                  logical::CollectedPolyline* shapes, Take take) {
  *count = 0;
  double tx = 0, ty = 0, nx = 0, ny = 0;
  GridCellToPoint(column, row, &tx, &ty);
  GridCellToPoint(newColumn, newRow, &nx, &ny);
  LineRead line;
  raster::ForEachPolyline([&](int32_t address, int32_t type) {
    if (*count >= most) return false;
    ReadLine(address, &line);
    if (line.count < 2 || !take(type, line, tx, ty)) return true;
    StoreShape(line, nx, ny, &shapes[*count]);
    ++*count;
    return true;
  });
}

bool Near(double ax, double ay, double bx, double by, double reach) {
  return std::fabs(ax - bx) < reach && std::fabs(ay - by) < reach;
}

}  // namespace

void TerminalLinkLinesCollect(int32_t column, int32_t row, int32_t newColumn, int32_t newRow, int32_t most,
                              int32_t* count, logical::CollectedPolyline* shapes) {
  // A rail line passes the terminal within 1.25 connection dot radii of its point.
  const double reach = 1.25 * logical::LogicalDotRadius();
  CollectLines(column, row, newColumn, newRow, most, count, shapes,
               [reach](int32_t type, const LineRead& line, double tx, double ty) {
                 const int32_t last = line.count - 1;
                 if (type >= kShortLinkType && type <= kShortLinkType + kMostLinks)
                   return Near(line.points[0], line.points[1], tx, ty, reach) ||
                          Near(line.points[2 * last], line.points[2 * last + 1], tx, ty, reach);
                 if (type >= kRailLinkType && type <= kRailLinkType + kMostLinks) {
                   for (int32_t i = 0; i < line.count; ++i)
                     if (Near(line.points[2 * i], line.points[2 * i + 1], tx, ty, reach)) return true;
                 }
                 return false;
               });
}

int32_t LeaderLinesAt(int32_t column, int32_t row) {
  double tx = 0, ty = 0;
  GridCellToPoint(column, row, &tx, &ty);
  int32_t count = 0;
  LineRead line;
  raster::ForEachPolyline([&](int32_t address, int32_t type) {
    if (type < 800000 || type > 800127) return true;
    ReadLine(address, &line);
    if (line.count < 2) return true;
    const int32_t last = line.count - 1;
    if (Near(line.points[0], line.points[1], tx, ty, 0.01) ||
        Near(line.points[2 * last], line.points[2 * last + 1], tx, ty, 0.01))
      ++count;
    return true;
  });
  return count;
}
