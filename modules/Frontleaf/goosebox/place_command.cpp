// Command 14645: the preview of a new GOOSE message built into the paste buffer from the
// emptied work areas, kept at the cursor by the point input whose pick opens the GOOSE
// creation box.
#include "appl_dll_vez_mu.h"
#include "menu/frontleaf_command_ids.h"
#include "command_sequencer.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "goose/goose_place.h"
#include "iec/goose_records.h"
#include "goosebox/goose_boxes.h"
#include "goosebox/publisher_work.h"
#include "gooseconfig/goose_selection.h"
#include "point_input.h"
#include "toolbar_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPlaceCommand = IDM_FRONTLEAF_GOOSE_PLACE, kPointPrompt = 2011;
constexpr int32_t kOptionPageFrame = 0x10000;
constexpr double kFramedRowTop = 205;

// With a page frame of its own the inputs stand above the frame of the later pages.
void InputRowDistanceSet() {
  const ApplDllVezMu* host = ModuleHost();
  const StampAreaRecord* frame = host ? host->StampArea : nullptr;
  if (frame && ((host->SystemOptionBits & kOptionPageFrame) || (frame->Flags & 1)))
    GooseInputRowDistance() = kFramedRowTop - frame->FollowY;
}

}  // namespace

int32_t GooseMessagePlaceCommand() {
  ProcessClear();
  PressedToolBar(kPlaceCommand);
  GooseWorkAreaClearAll();
  InputWorkAreaClearAll();
  GoosePlaceholdersSet();
  InputRowDistanceSet();
  GooseBoxState& b = GooseBoxes();
  GooseGraphicsState& g = GooseGraphics();
  // Only inputs: one placeholder subscriber stands for the inputs to come.
  if (b.inputPage) g.inputEntries.push_back(GoosePlaceholderInputEntry());
  double size[2] = {0, 0};
  GooseMessagePreviewBuild(size, true, b.inputPage != 0);
  b.placeFlag = 0;
  ProcessItem(Point, RubberBandStep, kPointPrompt, ModuleResourceInstance(), 0);
  ProcessItem(GooseMessagePlaceStep, nullptr, 0, nullptr, 0);
  return CommandProcessing();
}
