// The cover page's commands over the single-line symbols: the placement of a catalogue
// symbol with the entry of its element, and the pick commands that modify or delete the
// element at a point.
#include "singleline/single_line_commands.h"

#include "command_sequencer.h"
#include "singleline/element_entry_dialog.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "point_input.h"
#include "singleline/device_symbol_modify.h"
#include "singleline/single_line_symbols.h"
#include "symbols/symbol_place.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "work_area.h"
#include "singleline/single_line_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr int32_t kPlaceCommand = IDM_SINGLELINE_SYMBOL_PLACE;
constexpr int32_t kModifyCommand = IDM_SINGLELINE_ELEMENT_MODIFY;
constexpr int32_t kDeleteCommand = IDM_SINGLELINE_ELEMENT_DELETE;
constexpr int32_t kModifyPrompt = 586;
constexpr int32_t kDeletePrompt = 585;
constexpr int32_t kPointDonePrompt = 114;
constexpr int32_t kNothingThereQuestion = 402;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kOkCancel = 1;
constexpr int32_t kYesNoCancel = 3;

void PickCommandStart(int32_t command, int32_t prompt, CommandStepProc step) {
  ProcessClear();
  PressedToolBar(command);
  ProcessItem(Point, nullptr, prompt, ModuleGlobalsRecord().resource, 0);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

// The point of a pick command: false when none was entered (the command ends).
bool PickedPoint(int32_t command) {
  double point[8] = {};
  const uint8_t entered = GetPoint(point);
  ProcessClear();
  MessageLine(kPointDonePrompt, ModuleResourceInstance());
  if (entered != 1) {
    EnabledToolBarAll();
    return false;
  }
  PressedToolBar(command);
  return true;
}

// Nothing to modify or delete at the point: the question when the system asks them,
// else a beep. False when the user cancelled the command.
bool NothingPickedGoOn() {
  if (!SystemPathsWord(kPathsAskBeforeSave)) {
    MessageBeep(MB_OK);
    return true;
  }
  const int32_t answer = VolmarkBoxQuestion(ModuleMainWindow(), ModuleGlobalsRecord().resource, kNothingThereQuestion,
                                            "", kStopIcon, kOkCancel);
  if (answer != IDCANCEL) return true;
  EnabledToolBarAll();
  return false;
}

}  // namespace

int32_t SingleLineSymbolHandOver(int32_t number, double angle, const double* point) {
  return SingleLineElementEntryBox(1, 0, number, angle, point[0], point[1]);
}

void PlaceSingleLineSymbolCommand() {
  SymbolPlaceState& s = SymbolPlace();
  s.toolId = kPlaceCommand;
  PressedToolBar(kPlaceCommand);
  s.kind = kSymbolSingleLine;
  s.nameTextOn = 0;
  s.coverPageMode = 1;
  s.angleWord = 0;
  s.groupGraphicType = 0;
  s.groupDataAppend = nullptr;
  s.positionDialog = nullptr;
  s.positionStep = nullptr;
  s.pointCheck = nullptr;
  s.groupBuild = nullptr;
  SymbolCoverPageHandOver() = SingleLineSymbolHandOver;
  if (PlaceSymbolSelectViaCatpicker(ModuleMainWindow(), 1, 0, 0, 0, 1))
    SymbolPlaceCommand(0);
  else
    EnabledToolBarAll();
}

void ModifySingleLineSymbolCommand() { PickCommandStart(kModifyCommand, kModifyPrompt, ModifySingleLineSymbolStep); }

void DeleteSingleLineSymbolCommand() { PickCommandStart(kDeleteCommand, kDeletePrompt, DeleteSingleLineSymbolStep); }

int32_t ModifySingleLineSymbolStep() {
  if (!PickedPoint(kModifyCommand)) return 0;
  const int32_t kind = IdentifySingleLineElement();
  if (kind == kNoSingleLineElement) {
    if (NothingPickedGoOn()) ModifySingleLineSymbolCommand();
    return 1;
  }
  const int32_t done = kind == kDeviceSymbolElement ? ModifyDeviceSymbol(1) : ModifyPlainSingleLineSymbol(1);
  if (done == 0) {
    EnabledToolBarAll();
    return 0;
  }
  ModifySingleLineSymbolCommand();
  return 1;
}

int32_t DeleteSingleLineSymbolStep() {
  if (!PickedPoint(kDeleteCommand)) return 0;
  const int32_t kind = IdentifySingleLineElement();
  if (kind == kNoSingleLineElement) {
    if (NothingPickedGoOn()) DeleteSingleLineSymbolCommand();
    return 1;
  }
  if (DeleteSingleLineSymbolGroup(kind, kYesNoCancel, 1) == 0) {
    EnabledToolBarAll();
    return 0;
  }
  DeleteSingleLineSymbolCommand();
  return 1;
}

}  // namespace singleline
