// The sign point commands 14655-14657.
#include "potnumbering/sign_point_commands.h"

#include "appl_dll_vez_mu.h"
#include "potnumbering/potnumbering_command_ids.h"
#include "raster/connections/link_jump.h"
#include "raster/base/module_run.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "identify.h"
#include "logical/logical_page.h"
#include "message_box.h"
#include "plans/device_edit.h"
#include "point_input.h"
#include "point_mouse.h"
#include "potnumbering/potential_signs.h"
#include "record_api.h"
#include "rubber_bands.h"
#include "moduleentry/module_boxes.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "raster/wires/raster_trace.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace potnumbering {

namespace {

constexpr int32_t kPointCommand = IDM_POTNUMBERING_SIGN_POINT, kEditCommand = IDM_POTNUMBERING_SIGN_EDIT, kRemoveCommand = IDM_POTNUMBERING_SIGN_REMOVE;
constexpr int32_t kPickPrompt = 361, kRemovePrompt = 364, kStepPrompt = 114;
constexpr int32_t kRefused = 370, kNoSignHere = 282;
constexpr int32_t kStepFlags = 11;
constexpr int32_t kSamePlaceOption = 0x400;
constexpr uint32_t kOccupiedBit = 1u << 0, kStopBit = 1u << 16, kOriginBit = 1u << 17;
constexpr uint32_t kLinkDown = 1u << 0, kLinkRight = 1u << 1, kRunOnBit = 1u << 4;
constexpr int32_t kWireElementFirst = 800000, kWireElementLast = 800127;

uint32_t Word(int plane, int32_t column, int32_t row) {
  return logical::LogicalCellInside(column, row) ? static_cast<uint32_t>(logical::LogicalWord(plane, column, row)) : 0;
}
bool Occupied(int32_t column, int32_t row) { return Word(1, column, row) & kOccupiedBit; }
bool PotentialsOn() { return SettingsFlagTest(CurrentProjectSettings(), 0) != 0; }
bool SignAt(int32_t column, int32_t row) { return PotentialsOn() && (Word(2, column, row) & kCellPotentialSign); }

bool HasLink(int32_t column, int32_t row) {
  return (column > 0 && (Word(2, column - 1, row) & kLinkRight)) || (Word(2, column, row) & (kLinkRight | kLinkDown)) ||
         (row > 0 && (Word(2, column, row - 1) & kLinkDown));
}

bool FullCrossing(int32_t column, int32_t row) {
  return column > 0 && column < 79 && (Word(2, column - 1, row) & kLinkRight) && (Word(2, column, row) & kLinkRight) &&
         row < 49 && (Word(2, column, row) & kLinkDown) && row > 0 && (Word(2, column, row - 1) & kLinkDown);
}

bool GoesOnDiagonally(int32_t column, int32_t row) {
  for (int32_t d : {4, 8, -4, -8})
    if (raster::RasterLinkGoesOn(column, row, d) == d) return true;
  return false;
}

// An element of the drawn wire types at the last entered point.
bool WireElementAtPoint() {
  if (SearchExistItem(2) == 0) return false;
  const int32_t type = GetGrafikType();
  return type >= kWireElementFirst && type <= kWireElementLast;
}

bool SamePlaceRefused(int32_t column, int32_t row) {
  return SettingsFlagTest(CurrentProjectSettings(), kSamePlaceOption) && WireEndsInSamePlace(column, row, true) == 1;
}

void CursorShow(raster::LinkCursor kind) {
  static HCURSOR shown = nullptr;
  HCURSOR cursor = raster::LinkCursorHandle(kind);
  if (cursor && cursor != shown) {
    SetPointInputCursor(cursor);
    shown = cursor;
  }
}

// The jump a cell offers (a connector or a run-on cell with its target), shared by both
// cursors; `cursor` gets what they show when there is no jump and nothing else decides.
bool JumpOffer(int32_t column, int32_t row, bool pointCursor, raster::LinkCursor* cursor) {
  const uint32_t flags = Word(1, column, row);
  raster::RasterLinkTarget target;
  if ((flags & kOccupiedBit) && (flags & kOriginBit) && logical::LogicalCellKind(column, row) == 253) {
    target = raster::ConnectorLinkTarget(column, row);
    *cursor = pointCursor ? raster::LinkCursor::Ok : raster::LinkCursor::Bad;
  } else if (Word(2, column, row) & kRunOnBit) {
    if (Word(4, column, row) == 0) return false;
    if (!(flags & kStopBit)) target = raster::BusWireLinkTarget(column, row, raster::LinkCursor::GoLeft);
    *cursor = raster::LinkCursor::Bad;
  } else if (column > 0 && (Word(2, column - 1, row) & kRunOnBit)) {
    if (Word(4, column, row) == 0) return false;
    if (!(flags & kStopBit)) target = raster::BusWireLinkTarget(column, row, raster::LinkCursor::GoRight);
    *cursor = raster::LinkCursor::Bad;
  } else {
    return false;
  }
  if (target.found) {
    double point[2] = {};
    GetRubPoint(point);
    *cursor = target.cursor;
    raster::JumpTargetStore(target, point[0], point[1]);
  }
  return true;
}

void CursorCommon(bool pointCursor) {
  raster::JumpTargetClear();
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuBits &= ~0x40000;
  rubber_no(0);
  double point[2] = {};
  GetRubPoint(point);
  int32_t column = 0, row = 0;
  PointToGridCell(point[0], point[1], &column, &row);
  raster::LinkCursor cursor = raster::LinkCursor::Bad;
  if (pointCursor && (Word(1, column, row) & kStopBit)) {
    CursorShow(raster::LinkCursor::Bad);
    return;
  }
  if (!JumpOffer(column, row, pointCursor, &cursor) && pointCursor) {
    cursor = WirePointCheck(column, row, false) == WirePointVerdict::Accepted ? raster::LinkCursor::Ok : raster::LinkCursor::Bad;
    if (SamePlaceRefused(column, row)) cursor = raster::LinkCursor::Bad;
  }
  if (!pointCursor && SignAt(column, row)) cursor = raster::LinkCursor::Ok;
  CursorShow(cursor);
}

void Start(int32_t command, CommandStepProc step, RubberBandProc cursor, int32_t prompt, int32_t jumpOffer) {
  if (!PotentialsOn()) return;
  raster::RasterPickStart(command, step, cursor, prompt, kStepFlags, jumpOffer);
}

// The picked cell after the prompt; false when the point input ended.
bool Picked(int32_t command, int32_t* column, int32_t* row) {
  const uint8_t status = raster::RasterPickRead(column, row);
  if (ApplDllVezMu* host = ModuleHost()) MessageLine(kStepPrompt, host->BaseResourceInstance);
  if (status != 1) {
    EnabledToolBarAll();
    return false;
  }
  PressedToolBar(command);
  return true;
}

// A pick without a sign in the cell: the question, or a beep; true when the command
// starts again.
bool NoSignHere() {
  if (!DeviceQuestionSwitches().confirm) {
    MessageBeep(0);
    return true;
  }
  return VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNoSignHere, "", MB_ICONQUESTION, 1) ==
         IDOK;
}

int32_t EditAndGoOn(int32_t command, int32_t column, int32_t row) {
  const bool stop = PlaceOrEditPotentialSign(column, row, 1, false) == 1;
  if (stop) {
    EnabledToolBarAll();
    return 0;
  }
  if (command == kPointCommand) SignPointCommandStart();
  else SignEditCommandStart();
  return 0;
}

}  // namespace

WirePointVerdict WirePointCheck(int32_t column, int32_t row, bool elementAtPoint) {
  if (Occupied(column, row)) {
    const int32_t code = logical::LogicalCellKind(column, row);
    return code == 251 || code == 252 || code == 253 || code == 255 ? WirePointVerdict::Accepted
                                                                       : WirePointVerdict::Refused;
  }
  if (Word(1, column, row) & kStopBit) return WirePointVerdict::Refused;
  if ((Word(2, column, row) & kRunOnBit) || (column > 0 && (Word(2, column - 1, row) & kRunOnBit)))
    return WirePointVerdict::Refused;
  if (FullCrossing(column, row)) return WirePointVerdict::Beep;
  if (GoesOnDiagonally(column, row)) return WirePointVerdict::Beep;
  if (!HasLink(column, row) && !elementAtPoint) return WirePointVerdict::Beep;
  return WirePointVerdict::Accepted;
}

void SignPointCursor(int32_t) { CursorCommon(true); }
void SignCellCursor(int32_t) { CursorCommon(false); }

void SignPointCommandStart() { Start(kPointCommand, SignPointStep, SignPointCursor, kPickPrompt, 1); }
void SignEditCommandStart() { Start(kEditCommand, SignEditStep, SignCellCursor, kPickPrompt, 1); }
void SignRemoveCommandStart() { Start(kRemoveCommand, SignRemoveStep, SignCellCursor, kRemovePrompt, 0); }

int32_t SignPointStep() {
  int32_t column = 0, row = 0;
  if (!Picked(kPointCommand, &column, &row)) return 0;
  const bool free = !Occupied(column, row);
  const WirePointVerdict verdict =
      WirePointCheck(column, row, free && !HasLink(column, row) && WireElementAtPoint());
  if (verdict == WirePointVerdict::Refused) ModuleQuestionBox(kRefused, MB_OK);
  if (verdict == WirePointVerdict::Beep) MessageBeep(0);
  if (verdict != WirePointVerdict::Accepted) {
    SignPointCommandStart();
    return 0;
  }
  return EditAndGoOn(kPointCommand, column, row);
}

int32_t SignEditStep() {
  int32_t column = 0, row = 0;
  if (!Picked(kEditCommand, &column, &row)) return 0;
  if (SignAt(column, row)) return EditAndGoOn(kEditCommand, column, row);
  if (NoSignHere()) SignEditCommandStart();
  else EnabledToolBarAll();
  return 0;
}

int32_t SignRemoveStep() {
  int32_t column = 0, row = 0;
  if (!Picked(kRemoveCommand, &column, &row)) return 0;
  if (!SignAt(column, row)) {
    if (NoSignHere()) SignRemoveCommandStart();
    else EnabledToolBarAll();
    return 0;
  }
  if (RemovePotentialSign(column, row, false) == 1) {
    EnabledToolBarAll();
    return 0;
  }
  SignRemoveCommandStart();
  return 0;
}

}  // namespace potnumbering
