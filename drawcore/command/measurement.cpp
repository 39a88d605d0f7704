// Distance and angle measurement between the last two entered points, the naming of
// a result into one of the eight slots of its kind, and the list of stored values
// that the construction dialogs and the modules' dialogs take a value from.
#include "measurement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/line_geometry.h"
#include "construction_common.h"
#include "dialog_place.h"
#include "message_box.h"
#include "packed_field.h"
#include "point_input.h"
#include "rubber_bands.h"
#include "toolbar_state.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {

// The last steps of commands 510 and 511: evaluate, then measure again.
int32_t DistanceRepeatStep();
// Both are declared ahead because SetUp queues them by name and they in turn call SetUp.
int32_t AngleRepeatStep();

namespace {

constexpr int32_t kDistanceId = 510;
constexpr int32_t kAngleId = 511;
constexpr int32_t kSlots = 8;
// One less than the 32 bytes of a name slot, so a typed name keeps its closing zero.
constexpr int32_t kNameMax = 31;
constexpr int32_t kValueField = 32001;
constexpr int32_t kNameField = 32005;
constexpr int32_t kSlotList = 32019;
constexpr uint32_t kDistanceRunning = 0x80000000u;
constexpr uint32_t kAngleRunning = 0x40000000u;

// Tells the dialog procedures which kind they work on, as the dialogs get no parameter. It must be
// set before a dialog opens; Evaluate and MeresBufferLekerdezes do so.
int32_t g_MeasureKind = 1;    // 1 distance, 0 angle
// Set while the naming dialog of a kind is open, so that a second measurement of that kind does
// not open another one.
int32_t g_NameOpen[2] = {0, 0};  // by kind
int32_t g_Chosen[2] = {0, 0};    // the slots chosen while the naming dialog runs
// The control the list dialog is placed next to, set by SetButtonToMove; null leaves the dialog
// where it opened.
HWND g_ListBeside = nullptr;

// Command measures again after each result. Dialog and Export evaluate once and then run the
// caller's return step; Export also takes a toolbar id and starts with both field variables at
// zero.
enum class Variant { Command, Dialog, Export };

// The measures are fields of the packed base state: each is read and written by value.
double* Values(int32_t kind) { return kind ? State().DistanceValues : State().AngleValues; }
double Value(int32_t kind, int32_t k) { return PackedLoad<double>(Values(kind) + k); }
void ValueSet(int32_t kind, int32_t k, double value) { PackedStore(Values(kind) + k, value); }
char (*Names(int32_t kind))[32] { return kind ? State().DistanceNames : State().AngleNames; }
double Current(int32_t kind) {
  if (kind) return State().CurrentDistance;
  return State().CurrentAngle;
}
void CurrentSet(int32_t kind, double value) {
  if (kind) State().CurrentDistance = value;
  else State().CurrentAngle = value;
}
int32_t CurrentSlot(int32_t kind) {
  if (kind) return State().CurrentDistanceSlot;
  return State().CurrentAngleSlot;
}
void CurrentSlotSet(int32_t kind, int32_t slot) {
  if (kind) State().CurrentDistanceSlot = slot;
  else State().CurrentAngleSlot = slot;
}
// A slot number outside 0 to 7 falls back to the first slot: 8 and -1 both give 0.
int32_t SlotInRange(int32_t slot) { return slot >= 0 && slot < kSlots ? slot : 0; }

std::string ValueText(int32_t kind, double value) {
  char text[96];
  std::snprintf(text, sizeof text, "%.2f %s", value, kind ? DrawingUnitText().c_str() : AngleUnitName().c_str());
  return text;
}

// The lines are added in slot order and the selected line's index is used directly as the slot
// number, so the list box must not sort its lines.
void FillSlotList(HWND dialog, int32_t kind) {
  HWND list = GetDlgItem(dialog, kSlotList);
  const int32_t tab = 60;
  SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int32_t k = 0; k < kSlots; ++k) {
    // One byte longer than the stored name, so a name that fills its 32 bytes still ends in a
    // zero.
    char name[33] = {};
    std::memcpy(name, Names(kind)[k], 32);
    const std::string line = ValueText(kind, Value(kind, k)) + "\t:" + name;
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(SlotInRange(CurrentSlot(kind))), 0);
}

// The result is -1 when nothing is selected, so callers check the range before using it as a slot.
int32_t ListSelection(HWND dialog) {
  return static_cast<int32_t>(SendDlgItemMessageA(dialog, kSlotList, LB_GETCURSEL, 0, 0));
}

// Queues the whole measurement: two points, each followed by the escape step, then the evaluation.
// The old queue must be cleared before the new steps are added, and the return step comes last
// because it needs the finished value.
void SetUp(int32_t kind, Variant variant, CommandStepProc returnStep, int32_t toolbarId) {
  if (variant == Variant::Export) {
    MeasuredField = 0;
    SavedField = 0;
    ReturnToolbarId = toolbarId;
  } else {
    // The field is put aside and zeroed while measuring. Evaluate gives it back only when the
    // naming dialog ends with a positive result, so after a cancel MeasuredField stays 0.
    SavedField = MeasuredField;
    MeasuredField = 0;
  }
  ProcessClear();
  PressedToolBar(kind ? kDistanceId : kAngleId);
  if (ReturnToolbarId > 0) PressedToolBar(ReturnToolbarId);
  ProcessItem(Point, rubber_no, kind ? 103 : 105, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(Point, RubberSingleLineThick, kind ? 104 : 106, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  if (variant == Variant::Command) {
    ProcessItem(kind ? DistanceRepeatStep : AngleRepeatStep, nullptr, 0, nullptr, 0);
  } else {
    ProcessItem(kind ? DistanceCountBox : AngleCountBox, nullptr, 0, nullptr, 0);
    ProcessItem(returnStep, nullptr, 0, nullptr, 0);
  }
  Host()->InteractionBits |= static_cast<int32_t>(kind ? kDistanceRunning : kAngleRunning);
  CommandProcessing();
}

// The measured value of a kind from the last two entered points.
void Evaluate(int32_t kind) {
  BaseState& s = State();
  // The history holds x and y pairs with the newest first: elements 0 and 1 are the last point, 2
  // and 3 the one before.
  const double* last = &s.PointHistory[0];
  const double* previous = &s.PointHistory[2];
  double value = 0;
  if (kind) {
    drawgeo::PointDistance(&last[0], &last[1], &previous[0], &previous[1], &value);
  } else {
    drawgeo::ket_pont_iranyszoge(&last[0], &last[1], &previous[0], &previous[1], &value);
    // With ortho on and the view not turned, the angle is counted from the ortho direction: a
    // measured 50 with an ortho angle of 20 gives 30.
    if (s.OrthoOn && !s.OrthoViewTurned) value -= s.OrthoAngle;
  }
  // The value and the kind are set before the dialog opens because it shows them. The value stays
  // current even if the naming is cancelled.
  CurrentSet(kind, value);
  g_MeasureKind = kind;
  INT_PTR named = 0;
  if (g_NameOpen[kind]) {
    BoxMessage(121);
  } else {
    g_NameOpen[kind] = 1;
    named = DialogBoxParamA(Host()->BaseResourceInstance, "MeresNevMegadas", Host()->MainWindowHandle,
                            MeresElnevezes, 0);
    g_NameOpen[kind] = 0;
  }
  // Cancel gives 0 and a dialog that could not be opened gives -1, so only a positive result
  // counts as named.
  if (named > 0) MeasuredField = SavedField;
  EnabledToolBarExact(kind ? kDistanceId : kAngleId);
  if (ReturnToolbarId > 0) EnabledToolBarExact(ReturnToolbarId);
}

void NamingInit(HWND dialog) {
  const int32_t kind = g_MeasureKind;
  g_Chosen[kind] = SlotInRange(CurrentSlot(kind));
  FillSlotList(dialog, kind);
  SetDlgItemTextA(dialog, kValueField, ValueText(kind, Current(kind)).c_str());
  SendDlgItemMessageA(dialog, kNameField, EM_LIMITTEXT, kNameMax, 0);
  char name[33] = {};
  std::memcpy(name, Names(kind)[g_Chosen[kind]], 32);
  SetDlgItemTextA(dialog, kNameField, name);
  DialogBoxKozepre(Host()->MainWindowHandle, dialog);
}

// Stores the current value and the typed name in the chosen slot and makes that slot the current
// one. Until then the selection is held only in g_Chosen, so Cancel leaves the slots as they were.
void NamingOk(HWND dialog) {
  const int32_t kind = g_MeasureKind;
  const int32_t slot = SlotInRange(g_Chosen[kind]);
  char name[kNameMax + 1] = {};
  GetDlgItemTextA(dialog, kNameField, name, sizeof name);
  // The slot is cleared first so that nothing of a longer old name remains: "Wall" over "Corridor"
  // would otherwise read "Wallidor".
  std::memset(Names(kind)[slot], 0, 32);
  std::memcpy(Names(kind)[slot], name, std::strlen(name));
  ValueSet(kind, slot, Current(kind));
  CurrentSlotSet(kind, slot);
}

// The list dialog right of the asking control, centred on it and kept on the screen.
void PlaceBesideControl(HWND dialog) {
  if (!g_ListBeside) return;
  RECT control{}, own{};
  GetWindowRect(g_ListBeside, &control);
  GetWindowRect(dialog, &own);
  const int32_t width = own.right - own.left, height = own.bottom - own.top;
  int32_t x = control.right + 4;
  // For a control from 100 to 120 and a dialog 200 high this gives 110 - 100 = 10, so the two
  // centres are level.
  int32_t y = (control.top + control.bottom) / 2 - height / 2;
  const int32_t screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  // The inner max keeps the upper limit from going below 0, which std::clamp does not allow; a
  // dialog wider than the screen starts at its left edge.
  if (screenW > 0) x = std::clamp(x, 0, std::max(0, screenW - width));
  if (screenH > 0) y = std::clamp(y, 0, std::max(0, screenH - height));
  MoveWindow(dialog, x, y, width, height, FALSE);
}

void ListTake(HWND dialog) {
  const int32_t kind = g_MeasureKind;
  const int32_t slot = ListSelection(dialog);
  // Without a selection the current value and slot stay as they are. MeresLekerdezes still ends
  // with 1, so its caller then gets the previous current value.
  if (slot < 0 || slot >= kSlots) return;
  CurrentSet(kind, Value(kind, slot));
  CurrentSlotSet(kind, slot);
}

}  // namespace

// Evaluates the two points and queues the same command again, so measuring goes on until a step
// finds no point given; the queue is then cleared and the repetition ends.
int32_t DistanceRepeatStep() {
  if (!PointStatusGiven()) return ProcessClear();
  Evaluate(1);
  SetUp(1, Variant::Command, nullptr, 0);
  return 0;
}

int32_t AngleRepeatStep() {
  if (!PointStatusGiven()) return ProcessClear();
  Evaluate(0);
  SetUp(0, Variant::Command, nullptr, 0);
  return 0;
}

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT void MeasureCommand(int32_t commandId) {
  if (commandId != kDistanceId && commandId != kAngleId) return;
  // Cleared so that SetUp does not press the toolbar button of an earlier exported measurement.
  ReturnToolbarId = 0;
  SetUp(commandId == kDistanceId ? 1 : 0, Variant::Command, nullptr, 0);
}

TARVO_EXPORT void DistanceMeasurement(CommandStepProc returnStep, int32_t toolbarId) {
  SetUp(1, Variant::Export, returnStep, toolbarId);
}

void drawcmd::StartDialogDistance(CommandStepProc returnStep) { SetUp(1, Variant::Dialog, returnStep, 0); }
void drawcmd::StartDialogAngle(CommandStepProc returnStep) { SetUp(0, Variant::Dialog, returnStep, 0); }

// The evaluation step that SetUp queues for the Dialog and Export variants. Unlike the repeat step
// it queues nothing itself; CommandProcessing then carries on with the return step behind it.
TARVO_EXPORT int32_t DistanceCountBox(void) {
  if (!PointStatusGiven()) return 0;
  Evaluate(1);
  return CommandProcessing();
}

TARVO_EXPORT int32_t AngleCountBox(void) {
  if (!PointStatusGiven()) return 0;
  Evaluate(0);
  return CommandProcessing();
}

TARVO_EXPORT HWND SetButtonToMove(HWND dialog, int32_t controlId) {
  g_ListBeside = GetDlgItem(dialog, controlId);
  return g_ListBeside;
}

// Lets the user pick a stored value of the given kind; a nonzero kind means distance. Returns 1
// with the value written, or 0 with the caller's value untouched when the dialog is cancelled or
// cannot open. The value comes back through the kind's current value, which ListTake sets, so a
// pick also changes that and the current slot.
TARVO_EXPORT int32_t MeresBufferLekerdezes(HWND dialog, int32_t kind, double* value, int32_t controlId) {
  g_MeasureKind = kind ? 1 : 0;
  SetButtonToMove(dialog, controlId);
  const INT_PTR result =
      DialogBoxParamA(Host()->BaseResourceInstance, "MeresLekerdezes", dialog, MeresLekerdezes, 0);
  if (result != 1) return 0;
  if (value) *value = Current(g_MeasureKind);
  return 1;
}

TARVO_EXPORT INT_PTR CALLBACK MeresElnevezes(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  const int32_t kind = g_MeasureKind;
  switch (message) {
    case WM_INITDIALOG:
      NamingInit(dialog);
      return TRUE;
    case WM_HELP:
      ConstructionHelp(210);
      return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      const int32_t code = HIWORD(wParam);
      if (id == kSlotList && code == LBN_SELCHANGE) {
        const int32_t slot = ListSelection(dialog);
        if (slot < 0 || slot >= kSlots) return TRUE;
        // Only the choice is noted here and nothing is stored yet. The name field takes the slot's
        // stored name, replacing what was typed.
        g_Chosen[kind] = slot;
        char name[33] = {};
        std::memcpy(name, Names(kind)[slot], 32);
        SetDlgItemTextA(dialog, kNameField, name);
        return TRUE;
      }
      if (id == kSlotList && code == LBN_DBLCLK) {
        const int32_t slot = ListSelection(dialog);
        if (slot >= 0 && slot < kSlots) {
          // A double click stores the value at once under the name the slot already has; text
          // typed in the name field is not used.
          ValueSet(kind, slot, Current(kind));
          CurrentSlotSet(kind, slot);
        }
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (id == IDOK) {
        NamingOk(dialog);
        EndDialog(dialog, 1);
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

TARVO_EXPORT INT_PTR CALLBACK MeresLekerdezes(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      FillSlotList(dialog, g_MeasureKind);
      PlaceBesideControl(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if ((id == kSlotList && HIWORD(wParam) == LBN_DBLCLK) || id == IDOK) {
        ListTake(dialog);
        EndDialog(dialog, 1);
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
