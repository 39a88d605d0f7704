// The module-wide state of Qv_Dimens and the few routines every command shares: the
// host record of the running command, the module's resource library and help file,
// the command id, the last point read, the dimension settings an edit installed, and
// the ways out of a command (its end, the abort steps, the module's exit).
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "construction_solvers.h"
#include "grafik_record.h"
#include "qv_dimens.h"
#include "tarvo_export.h"
#include "win32.h"

namespace qvdimens {

struct DimensModule {
  ApplDllVezMu* host = nullptr;
  HINSTANCE resources = nullptr;
  char helpPath[260] = {};
  int16_t commandId = 0;
  uint8_t pointState = 0;
  double point[8] = {};
  // The base's settings while an edit shows a block's own.
  DimensionStyle savedStyle{};
  bool styleSwapped = false;
  // Distance between stacked dimension lines, in drawing units.
  double chainSpacing = 0;
  bool chainMode = false;
  int32_t pointCount = 0;
  // The chain total the linear dimensions add when a chain ends with "end".
  void (*chainTotal)() = nullptr;
  // The redraw hook a command installed in the host record, taken out as the module
  // leaves.
  HostIntHook redrawHook = nullptr;
  // The array command's put-back of the host's block-capture options.
  void (*arrayOptionsRestore)() = nullptr;
  // The array command's put-back of the user coordinate system its preview turned.
  void (*arrayOrthoRestore)() = nullptr;
};

DimensModule& Module();
BaseState& State();
DimensionStyle& CurrentStyle();
double DrawingScale();

// The user coordinate system's angle when it is switched on, else 0.
double UserAngle();
// An angle field: "%-7.2f" and the degree unit text of the host's text table.
void AngleFieldShow(HWND dialog, int32_t id, double degrees);
// Whether the base draws into its main window (not a preview or a module's window).
bool DrawingWindowIsMain();
// The command's steps start: the sequencer cleared, the command's toolbar button pressed.
void StepsBegin();
// Sets bits of the running command's option word.
void CommandBits(uint32_t bits);

// A command's step table, built in order and started: every point step is followed by
// the command's abort step.
class StepTable {
 public:
  explicit StepTable(CommandStepProc escape);
  // The point input starts at the current rubber-band point.
  StepTable& FromRubberPoint();
  StepTable& StartAt(Pt p);
  // A point step; flag 11 picks an element; the prompt from the module's texts unless an
  // instance is given (nullptr: the base's texts).
  StepTable& Point(int32_t prompt, RubberBandProc rubber = nullptr, int32_t flag = 0);
  StepTable& BasePoint(int32_t prompt, RubberBandProc rubber = nullptr, int32_t flag = 0);
  StepTable& Then(CommandStepProc step);
  // Sets the option bits and runs the first step.
  int32_t Run(uint32_t bits);

 private:
  StepTable& PointIn(int32_t prompt, RubberBandProc rubber, int32_t flag, HINSTANCE instance);
  CommandStepProc escape_;
};
// Reads the point input into the module (state and the eight doubles).
uint8_t ReadPoint();
Pt LastPoint();
// The point entered before the last one.
Pt PreviousPoint();
// The command ends: FunctionEnd with message 114, the module leaves, the sequencer runs.
void EndCommand();
// The one way out of the module: settings and options put back, resources freed, the
// base told (19100) and given its release routine.
void DimensModulExit();

// What DimensionMain does: false when the host record was refused or the resource
// library could not be loaded.
bool DimensionCommandStart(ApplDllVezMu* host, int32_t commandId);

}  // namespace qvdimens

extern "C" {
// The abort step after every point step of the dimension commands.
TARVO_EXPORT int32_t DimEscapeCommandProcessing(void);
// The abort step of the construction and array commands.
TARVO_EXPORT int32_t SzerkEscapeCommandProcessing(void);
// Takes the point input into the module and runs the next step.
TARVO_EXPORT int32_t PointOk(void);
}
