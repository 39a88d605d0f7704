// The command sequencer: the one table of steps through which every interactive
// command of the base and of the modules runs, and the standard steps that end or
// check a command. A step that needs a point hands over to point input, which runs
// the next step when the user has answered.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

#define COMMAND_STEP_CAPACITY 12

// A step function runs when its step becomes current; callers ignore its result.
typedef int32_t (*CommandStepProc)(void);
// A rubber-band callback: 4 erase the band drawn last, 2 draw it at the moving point,
// 6 both.
typedef void (*RubberBandProc)(int32_t flags);

// The running command. Only one exists in the process; it lives in memory only.
struct CommandProcess {
  CommandStepProc StepFunctions[COMMAND_STEP_CAPACITY];
  RubberBandProc RubberBands[COMMAND_STEP_CAPACITY];
  int32_t PromptIds[COMMAND_STEP_CAPACITY];       // 0 or below: message 2
  HINSTANCE ResourceInstances[COMMAND_STEP_CAPACITY];
  int8_t Flags[COMMAND_STEP_CAPACITY];            // point-input flag of the step; 11 pick
  int32_t CurrentStep;                            // -1 while no command runs
  int32_t Parameter;
  int32_t StepCount;                              // 0 while no command is set up
  // The id of the command that set up the steps, for set-ups that fill the slots
  // directly.
  int32_t CommandId;
};

// Ends and clears the command (toolbar enabled again, hooks told, host command fields
// reset). Returns 0: the cleared hook of the host has no result.
TARVO_EXPORT int32_t ProcessClear(void);
// Appends a step; a zero argument (for the flag: a zero low byte) keeps the cleared
// default of its slot. A thirteenth step is refused (nothing is stored).
TARVO_EXPORT CommandProcess* ProcessItem(CommandStepProc step, RubberBandProc rubber,
                                         int32_t promptId, HINSTANCE instance, int32_t flag);
TARVO_EXPORT CommandProcess* ProcessParam(int32_t value);
// The running command's parameter; the line and fill commands keep their drawing bits
// in it (0x1 line, 0x2 fill), which the modules' floating menus show.
TARVO_EXPORT int32_t ProcessParamGet(void);
// Runs the next step; past the last one the command is cleared. Returns the step's
// result, 0 when no command is set up.
TARVO_EXPORT int32_t CommandProcessing(void);

// Standard steps.
TARVO_EXPORT int32_t NoFunction(void);
TARVO_EXPORT int32_t FunctionEnd(void);
TARVO_EXPORT int32_t EscapeCommandProcessing(void);
TARVO_EXPORT int32_t EscapeCommandProcessing_Blokk(void);
