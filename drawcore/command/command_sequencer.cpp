// The command sequencer of the command loop: the step table of the running command,
// its set-up calls and the standard steps. Everything runs on the window thread;
// steps and point input call back into CommandProcessing recursively until a point
// step returns and the chain unwinds.
#include "command_sequencer.h"
#include "rubber_bands.h"

#include "../base/base_messages.h"
#include "../base/context.h"
#include "message_box.h"
#include "point_input.h"
#include "selection_lists.h"
#include "toolbar_state.h"
#include "../base/base.h"
#include "command.h"

// The default rubber band of every step is built with the other rubber bands.

namespace drawcmd {
namespace {

constexpr int32_t kDefaultPrompt = 2;
constexpr int32_t kCommandEndedMessage = 114;
constexpr int32_t kFirstPointTakenStep = 2;
constexpr int32_t kFirstPointTakenBit = 0x100;
// Bits of the interaction word that belong to one command: 4, a previous point exists
// (16), and the two top bits.
constexpr uint32_t kCommandInteractionBits = 0x4u | 0x80000000u | 0x40000000u | 0x10u;

CommandProcess g_Process = [] {
  CommandProcess p{};
  p.CurrentStep = -1;
  return p;
}();

int32_t PromptOrDefault(int32_t id) { return id > 0 ? id : kDefaultPrompt; }

// Ends the command after a refused point; the block variant also drops the elements it
// marked for modification.
int32_t EscapeStep(bool block) {
  const uint8_t status = drawbase::State().PointStatus;
  if (status != 1 && status != 200) {
    ProcessClear();
    if (block) ModificationListaReset();
    ApplDllVezMu* host = drawbase::Host();
    host->PastePlaceState = 0;
    MessageLine(kCommandEndedMessage, host->BaseResourceInstance);
  }
  return CommandProcessing();
}

}  // namespace

CommandProcess& Process() { return g_Process; }

bool CurrentStepValid() {
  return g_Process.CurrentStep >= 0 && g_Process.CurrentStep < COMMAND_STEP_CAPACITY;
}

void CommandInProgressEnd() {
  // The steps go first, so that the point input, ended below as at Escape (its rubber
  // band taken off), has no step left to start again.
  ProcessClear();
  if (IsPointInputFlag()) {
    PointInputStateRecord()->PointResult = POINT_RESULT_CANCEL;
    PointInputFinish();
    ProcessClear();
  }
  // A marked selection and a placement waiting for its point go with the command.
  ModificationListaReset();
  drawbase::Host()->PastePlaceState = 0;
}

}  // namespace drawcmd

using drawcmd::g_Process;

TARVO_EXPORT int32_t ProcessClear(void) {
  ApplDllVezMu* host = drawbase::Host();
  EnabledToolBarAll();
  const int32_t hadSteps = g_Process.StepCount;
  if (host->ActiveWindowRef && *host->ActiveWindowRef == host->MainWindowHandle &&
      host->CommandRedrawHook)
    host->CommandRedrawHook(0);

  g_Process.StepCount = 0;
  g_Process.CurrentStep = -1;
  g_Process.Parameter = 0;
  g_Process.CommandId = 0;
  for (int i = 0; i < COMMAND_STEP_CAPACITY; ++i) {
    g_Process.StepFunctions[i] = NoFunction;
    g_Process.RubberBands[i] = rubber_no;
    g_Process.ResourceInstances[i] = host->BaseResourceInstance;
    g_Process.Flags[i] = 0;
    g_Process.PromptIds[i] = 0;
  }
  drawbase::State().PointStatus = 0;
  host->PastePlaceState = 0;
  host->CommandMenuBits = 0;
  host->CommandMenuId = 0;
  host->CommandRedrawHook = nullptr;
  host->InteractionBits = static_cast<int32_t>(static_cast<uint32_t>(host->InteractionBits) &
                                               ~drawcmd::kCommandInteractionBits);
  if (hadSteps != 0 && host->CommandClearedHook) host->CommandClearedHook();
  return 0;
}

TARVO_EXPORT CommandProcess* ProcessItem(CommandStepProc step, RubberBandProc rubber,
                                         int32_t promptId, HINSTANCE instance, int32_t flag) {
  const int32_t i = g_Process.StepCount;
  // A step beyond the table would overwrite the fields after it.
  if (i < 0 || i >= COMMAND_STEP_CAPACITY) return &g_Process;
  if (step) g_Process.StepFunctions[i] = step;
  if (rubber) g_Process.RubberBands[i] = rubber;
  if (promptId) g_Process.PromptIds[i] = promptId;
  if (instance) g_Process.ResourceInstances[i] = instance;
  if (flag & 0xFF) g_Process.Flags[i] = static_cast<int8_t>(flag & 0xFF);
  g_Process.StepCount = i + 1;
  return &g_Process;
}

TARVO_EXPORT CommandProcess* ProcessParam(int32_t value) {
  g_Process.Parameter = value;
  return &g_Process;
}

TARVO_EXPORT int32_t ProcessParamGet(void) { return g_Process.Parameter; }

TARVO_EXPORT int32_t CommandProcessing(void) {
  if (g_Process.StepCount == 0) return 0;
  ++g_Process.CurrentStep;
  if (g_Process.CurrentStep >= g_Process.StepCount) return ProcessClear();
  drawcmd::PointInput().PromptPending = 1;
  ApplDllVezMu* host = drawbase::Host();
  if (g_Process.CurrentStep == drawcmd::kFirstPointTakenStep)
    host->CommandMenuBits |= drawcmd::kFirstPointTakenBit;
  if ((host->CommandMenuBits & drawcmd::kFirstPointTakenBit) && host->StepHook)
    host->StepHook(1);
  // A set-up that filled the slots directly may have left one empty.
  CommandStepProc step = g_Process.StepFunctions[g_Process.CurrentStep];
  return step ? step() : NoFunction();
}

TARVO_EXPORT int32_t NoFunction(void) {
  const int32_t id = drawcmd::CurrentStepValid() ? g_Process.PromptIds[g_Process.CurrentStep] : 0;
  BoxMessage(drawcmd::PromptOrDefault(id));
  return ProcessClear();
}

TARVO_EXPORT int32_t FunctionEnd(void) {
  int32_t id = 0;
  HINSTANCE instance = drawbase::Host()->BaseResourceInstance;
  if (drawcmd::CurrentStepValid()) {
    id = g_Process.PromptIds[g_Process.CurrentStep];
    instance = g_Process.ResourceInstances[g_Process.CurrentStep];
  }
  MessageLine(drawcmd::PromptOrDefault(id), instance);
  return ProcessClear();
}

TARVO_EXPORT int32_t EscapeCommandProcessing(void) { return drawcmd::EscapeStep(false); }

TARVO_EXPORT int32_t EscapeCommandProcessing_Blokk(void) { return drawcmd::EscapeStep(true); }
