// The wire table's command and its dialog "VezetekBelyegBox": the column widths and row
// heights with their spin buttons, the line and text attributes, the built-in defaults
// and the live preview of the table as it will be placed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "singleline/element_edit_state.h"
#include "singleline/table_drawing.h"
#include "frame/module_shell.h"
#include "point_input.h"
#include "rubber_bands.h"
#include "toolbar_state.h"
#include "table_dialog.h"
#include "volmarkmain.h"
#include "singleline/wire_table.h"

using namespace modulekit;

namespace singleline {

namespace {

constexpr int32_t kPlacePrompt = 22122;

constexpr int kDefaults = 1122, kHelp = 2082, kOnlyThisPlace = 1617;
// Shown when the table is to list the place's wire types before a generation collected them.
constexpr int32_t kPlaceUsageUnknown = 22123;
constexpr int kAutoOn = 12014, kAutoOff = 12015;
constexpr int kFrameLine = 12019, kDataLine = 12020, kHeadText = 12021, kDataText = 12022;
constexpr double kMinimum = 1.0, kMaximum = 200.0;

// A real value of the settings with its edit and the spin buttons that step it.
struct RealControl {
  int edit, up, down, limit;
  // A byte offset into SinglWireTableSettings. Value and ValueSet copy sizeof(double) bytes at it,
  // so a row may name only a field of type double.
  size_t offset;
};
// ValueEnable recognises the name width by kReals[0], so that row must stay first. Filling,
// typing, stepping and the button tests loop over the table, so a further row needs no code of its
// own.
constexpr RealControl kReals[] = {
    {12041, 12042, 12043, 7, offsetof(SinglWireTableSettings, nameWidth)},
    {12016, 12017, 12018, 8, offsetof(SinglWireTableSettings, signWidth)},
    {12024, 12025, 12026, 7, offsetof(SinglWireTableSettings, headerHeight)},
    {12027, 12028, 12029, 7, offsetof(SinglWireTableSettings, dataHeight)},
};

double Value(const RealControl& c) {
  double v = 0;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&SinglWire().settings) + c.offset, sizeof v);
  return v;
}
void ValueSet(const RealControl& c, double v) {
  std::memcpy(reinterpret_cast<uint8_t*>(&SinglWire().settings) + c.offset, &v, sizeof v);
}

void PreviewRedraw(HWND dialog) {
  if (HWND preview = GetDlgItem(dialog, kSinglWirePreviewControl)) InvalidateRect(preview, nullptr, TRUE);
}

void Help(HWND dialog) { SinglWire().kind->help(dialog); }

// False both for a kind without the callback and for one whose callback says no; PlaceSwitchShow
// and Command test the pointer themselves to tell the two apart.
bool PlaceUsageKnown() {
  const WireTableKind& kind = *SinglWire().kind;
  return kind.placeUsageKnown && kind.placeUsageKnown();
}

void PlaceSwitchShow(HWND dialog) {
  if (!SinglWire().kind->placeUsageKnown) return;
  CheckDlgButton(dialog, kOnlyThisPlace, PlaceUsageKnown() && SinglWire().onlyThisPlace ? BST_CHECKED : BST_UNCHECKED);
}

// The switch goes off when on; it goes on only once a generation has collected the
// place's wire types, else the designer is told why it stays off.
void PlaceSwitchClicked(HWND dialog) {
  SinglWireData& d = SinglWire();
  const bool known = PlaceUsageKnown();
  if (d.onlyThisPlace && known) {
    d.onlyThisPlace = 0;
  } else if (known) {
    d.onlyThisPlace = 1;
  } else {
    // Reached whenever the usage is unknown, whatever the flag held, so a switch still set goes
    // off here too.
    d.onlyThisPlace = 0;
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kPlaceUsageUnknown, "", MB_ICONSTOP, 0);
  }
  PlaceSwitchShow(dialog);
  PreviewRedraw(dialog);
}

// Setting the text makes the edit send EN_CHANGE, so ValueTyped can run on the text just written.
// For 12.5 it reads "12.50" back as 12.5, finds it equal to the stored value and stops without
// another redraw.
void ValueShow(HWND dialog, const RealControl& c) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%s", Value(c), SinglWire().unitText);
  SetDlgItemTextA(dialog, c.edit, text);
}

// The spin buttons of a value stand disabled at its limits; the name width's whole row
// while the width follows the names.
void ValueEnable(HWND dialog, const RealControl& c) {
  const bool automatic = c.edit == kReals[0].edit && SinglWire().settings.autoNameWidth;
  const double v = Value(c);
  EnableWindow(GetDlgItem(dialog, c.edit), automatic ? FALSE : TRUE);
  // The tolerance takes a value a rounding error short of the limit for the limit: 199.9999999999
  // + 1e-9 exceeds 200, so the up button is disabled.
  EnableWindow(GetDlgItem(dialog, c.up), !automatic && v + 1e-9 < kMaximum ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, c.down), !automatic && v - 1e-9 > kMinimum ? TRUE : FALSE);
}

// Needed after a change that does not come from the edits, such as the reset to the defaults,
// because the settings do not update the controls by themselves.
void ControlsShow(HWND dialog) {
  CheckRadioButton(dialog, kAutoOn, kAutoOff, SinglWire().settings.autoNameWidth ? kAutoOn : kAutoOff);
  for (const RealControl& c : kReals) {
    ValueShow(dialog, c);
    ValueEnable(dialog, c);
  }
  PlaceSwitchShow(dialog);
}

void DialogPlace(HWND dialog) {
  const SinglWireTableSettings& s = SinglWire().settings;
  DialogPlaceInDrawing(dialog, s.dialogX, s.dialogY, POINT{76, 82});
}

// The position joins the other settings in memory; WireTableCommand writes them only after IDOK.
void PositionRemember(HWND dialog) {
  const POINT at = DialogPointInDrawing(dialog);
  SinglWireTableSettings& s = SinglWire().settings;
  s.dialogX = at.x;
  s.dialogY = at.y;
}

// A typed value is taken while it lies within the limits; leaving the edit shows the
// value as it stands.
void ValueTyped(HWND dialog, const RealControl& c, int code) {
  if (code == EN_KILLFOCUS) {
    ValueShow(dialog, c);
    return;
  }
  if (code != EN_CHANGE) return;
  char text[32] = {};
  GetDlgItemTextA(dialog, c.edit, text, sizeof text);
  // atof stops at the first character that cannot belong to a number, so the unit behind the value
  // does no harm. Empty text reads as 0: a clamping kind takes that as 1, any other kind finds it
  // below the minimum and keeps the old value.
  double typed = std::atof(text);
  if (SinglWire().kind->clampValues) typed = std::clamp(typed, kMinimum, kMaximum);
  if (typed < kMinimum || typed > kMaximum || typed == Value(c)) return;
  ValueSet(c, typed);
  ValueEnable(dialog, c);
  PreviewRedraw(dialog);
}

void ValueStepped(HWND dialog, const RealControl& c, double step) {
  double next = Value(c) + step;
  // From 199.8 with a step of 0.5 a clamping kind goes to 200; any other kind gets 200.3, beeps
  // and stays at 199.8.
  if (SinglWire().kind->clampValues) next = std::clamp(next, kMinimum, kMaximum);
  if (next < kMinimum - 1e-9 || next > kMaximum + 1e-9) {
    MessageBeep(MB_OK);
    return;
  }
  // Cuts off the 1e-9 that the test above lets through, so the stored value lies within the
  // limits.
  ValueSet(c, std::clamp(next, kMinimum, kMaximum));
  ValueShow(dialog, c);
  ValueEnable(dialog, c);
  PreviewRedraw(dialog);
}

// Claims the id even when ValueTyped ignores the notification code, so Command looks no further.
bool RealCommand(HWND dialog, int id, int code) {
  const double step = SinglWire().spinStep;
  for (const RealControl& c : kReals) {
    if (id == c.edit) ValueTyped(dialog, c, code);
    else if (id == c.up) ValueStepped(dialog, c, step);
    else if (id == c.down) ValueStepped(dialog, c, -step);
    else continue;
    return true;
  }
  return false;
}

// Changes go straight into SinglWire().settings while the dialog is open. Cancel does not restore
// them: they stay unwritten, and the next WireTableCommand reads the settings anew.
INT_PTR Command(HWND dialog, int id, int code) {
  if (RealCommand(dialog, id, code)) return TRUE;
  SinglWireTableSettings& s = SinglWire().settings;
  if (TableAttribCommand(dialog, id,
                         {{kFrameLine, &s.frameLine, nullptr, 0},
                          {kDataLine, &s.dataLine, nullptr, 0},
                          {kHeadText, nullptr, &s.headText, 4},
                          {kDataText, nullptr, &s.dataText, 3}},
                         PreviewRedraw))
    return TRUE;
  switch (id) {
    case IDOK:
      // The table placed is the one these settings give.
      SinglWireTableBuild();
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case kOnlyThisPlace:
      if (!SinglWire().kind->placeUsageKnown) return FALSE;
      PlaceSwitchClicked(dialog);
      return TRUE;
    case kDefaults:
      SinglWireBuiltInReset();
      ControlsShow(dialog);
      PreviewRedraw(dialog);
      return TRUE;
    case kHelp:
      Help(dialog);
      return TRUE;
    case kAutoOn:
    case kAutoOff:
      s.autoNameWidth = id == kAutoOn ? 1 : 0;
      ControlsShow(dialog);
      PreviewRedraw(dialog);
      return TRUE;
  }
  return FALSE;
}

bool IsUpButton(UINT id) {
  for (const RealControl& c : kReals)
    if (static_cast<UINT>(c.up) == id) return true;
  return false;
}

bool IsDownButton(UINT id) {
  for (const RealControl& c : kReals)
    if (static_cast<UINT>(c.down) == id) return true;
  return false;
}

void Preview(HWND dialog) { SinglWirePreview(dialog, kSinglWirePreviewControl); }

// Initialised by position: IsUpButton and IsDownButton have the same signature, so exchanging them
// would still compile.
constexpr TableDialogFaces kFaces{kSinglWirePreviewControl, Preview, IsUpButton, PositionRemember, Help, Command,
                                   IsDownButton};

}  // namespace

INT_PTR CALLBACK SinglWireDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG) return TableDialogMessage(dialog, message, wParam, lParam, kFaces);
  DialogPlace(dialog);
  // EM_LIMITTEXT bounds what is typed, not text set by the program, so ValueShow can still write a
  // longer text with its unit.
  for (const RealControl& c : kReals) SendDlgItemMessageA(dialog, c.edit, EM_LIMITTEXT, c.limit, 0);
  ControlsShow(dialog);
  return TRUE;
}

void SinglWireTableCommand() { WireTableCommand(SingleLineWireTable()); }

void WireTableCommand(const WireTableKind& kind) {
  SinglWireData& d = SinglWire();
  // Set before the dialog opens, because its functions reach the callbacks through this pointer.
  // Only the address is kept, so the kind must outlive the command.
  d.kind = &kind;
  PressedToolBar(kSinglWireTableCommand);
  if (!SinglWireTypesTake()) {
    EnabledToolBarAll();
    return;
  }
  SinglWireSettingsRead();
  // The dialog steps by this copy; it goes back into valueDelta after IDOK, just before the
  // settings are written.
  d.spinStep = d.settings.valueDelta;
  const std::string unit = TableUnitText();
  std::memset(d.unitText, 0, sizeof d.unitText);
  // Copies at most one byte less than the buffer holds, so the zero fill above leaves a terminator
  // even for a long unit.
  std::memcpy(d.unitText, unit.data(), std::min(unit.size(), sizeof d.unitText - 1));
  BaseState* st = ModuleBaseState();
  LineAttrib line{};
  TextAttrib text{};
  // The module's current line and text attributes are saved here and put back however the dialog
  // closes.
  if (st) {
    line = st->LineAttribSetting;
    text = st->TextAttribSetting;
  }
  // The call is modal and returns once the dialog has ended. Any result but IDOK, including the -1
  // of a failed creation, ends the command after the clean-up below.
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "VezetekBelyegBox", ModuleMainWindow(), SinglWireDlgProc, 0);
  if (st) {
    st->LineAttribSetting = line;
    st->TextAttribSetting = text;
  }
  std::memset(d.unitText, 0, sizeof d.unitText);
  SinglWireTypesFree();
  EnabledToolBarAll();
  if (result != IDOK) return;
  d.settings.valueDelta = d.spinStep;
  SinglWireSettingsWrite();
  ProcessClear();
  // Pressed a second time because EnabledToolBarAll has run since the first.
  PressedToolBar(kSinglWireTableCommand);
  ProcessItem(Point, rubber_paste, kPlacePrompt, ModuleResourceInstance(), 0);
  ProcessItem(SinglWirePlaceStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

}  // namespace singleline
