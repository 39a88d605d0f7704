// The stamps' commands and their dialogs "KorvezetekBelyegBox" and "SzerBelyegBox":
// which entries are listed, the column count and widths, the row heights, the lines and
// texts, with the preview of the stamp as it will be placed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "dialog_place.h"
#include "drawing_settings_record.h"
#include "singleline/element_edit_state.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "packed_field.h"
#include "plans/contents_table.h"
#include "point_input.h"
#include "rubber_bands.h"
#include "singleline/stamps.h"
#include "singleline/table_drawing.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "table_dialog.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace singleline {

namespace {

constexpr int32_t kBusWireHead = 146, kMountingHead = 2;
constexpr size_t kHeadLineMost = 39;
constexpr int32_t kBusWirePrompt = 341, kMountingPrompt = 340;

constexpr int kAll = 12044, kFieldColumn = 12045, kAutoCountOn = 12009, kAutoCountOff = 12010, kCount = 12011,
              kCountUp = 12012, kCountDown = 12013, kAutoWidthOn = 12014, kAutoWidthOff = 12015;
constexpr int kFrameLine = 12019, kSeparatorLine = 12020, kHeadText = 12021, kSecondText = 12022,
              kThirdText = 12046, kHelp = 2082;
constexpr int kBusWireHelp = 105, kMountingHelp = 104;
constexpr int kMostColumns = 5;

// The working copy's fields the dialog edits, of the stamp being set.
struct Fields {
  int32_t *dialogX, *dialogY, *all, *autoCount, *autoWidth;
  int16_t* count;
  double *descriptionWidth, *nameWidth, *headerHeight, *rowHeight;
  LineAttrib *frameLine, *separatorLine;
  TextAttrib *headText, *secondText, *thirdText;
};

Fields FieldsOf(LegendStampState& st) {
  if (st.mounting) {
    MountingStampSettings& w = st.place;
    return {&w.dialogX, &w.dialogY, &w.all, &w.autoCount, &w.autoWidth, &w.count, &w.descriptionWidth,
            &w.placeWidth, &w.headerHeight, &w.rowHeight, &w.frameLine, &w.separatorLine, &w.headText, &w.usedText,
            &w.unusedText};
  }
  BusWireStampSettings& w = st.busWire;
  return {&w.dialogX, &w.dialogY, &w.all, &w.autoCount, &w.autoWidth, &w.count, &w.descriptionWidth,
          &w.nameWidth, &w.headerHeight, &w.rowHeight, &w.frameLine, &w.separatorLine, &w.headText, &w.nameText,
          &w.descriptionText};
}

// A real value with its edit, its spin buttons, their step and its least value.
struct RealControl {
  int edit, up, down;
  double step, least;
  double* Fields::*value;
};
constexpr RealControl kReals[] = {
    {12016, 12017, 12018, 5.0, 5.0, &Fields::descriptionWidth},
    {12041, 12042, 12043, 5.0, 5.0, &Fields::nameWidth},
    {12024, 12025, 12026, 0.5, 1.0, &Fields::headerHeight},
    {12027, 12028, 12029, 0.5, 1.0, &Fields::rowHeight},
};

void Changed(HWND dialog) {
  LegendStampState& st = LegendStamps();
  st.changed = true;
  if (st.previewShown) InvalidateRect(GetDlgItem(dialog, kStampPreviewControl), nullptr, TRUE);
}

void CountShow(HWND dialog) {
  char text[16];
  std::snprintf(text, sizeof text, "%3i", PackedLoad(FieldsOf(LegendStamps()).count));
  SetDlgItemTextA(dialog, kCount, text);
}

void RealShow(HWND dialog, const RealControl& c) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.2f %s", PackedLoad(FieldsOf(LegendStamps()).*c.value), TableUnitText().c_str());
  SetDlgItemTextA(dialog, c.edit, text);
}

void EnablingShow(HWND dialog) {
  const Fields f = FieldsOf(LegendStamps());
  for (int id : {kCount, kCountUp, kCountDown}) EnableWindow(GetDlgItem(dialog, id), PackedLoad(f.autoCount) ? FALSE : TRUE);
  for (const RealControl& c : {kReals[0], kReals[1]})
    for (int id : {c.edit, c.up, c.down}) EnableWindow(GetDlgItem(dialog, id), PackedLoad(f.autoWidth) ? FALSE : TRUE);
}

void ControlsShow(HWND dialog) {
  const LegendStampState& st = LegendStamps();
  const Fields f = FieldsOf(LegendStamps());
  CheckDlgButton(dialog, kAll, PackedLoad(f.all) ? BST_CHECKED : BST_UNCHECKED);
  if (st.mounting) CheckDlgButton(dialog, kFieldColumn, st.place.fieldColumn ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(dialog, kAutoCountOn, kAutoCountOff, PackedLoad(f.autoCount) ? kAutoCountOn : kAutoCountOff);
  CheckRadioButton(dialog, kAutoWidthOn, kAutoWidthOff, PackedLoad(f.autoWidth) ? kAutoWidthOn : kAutoWidthOff);
  CountShow(dialog);
  for (const RealControl& c : kReals) RealShow(dialog, c);
  EnablingShow(dialog);
}

void CountStep(HWND dialog, int step) {
  int16_t* count = FieldsOf(LegendStamps()).count;
  const int next = PackedLoad(count) + step;
  if (next < 1 || next > kMostColumns) {
    MessageBeep(MB_OK);
    return;
  }
  PackedStore(count, static_cast<int16_t>(next));
  CountShow(dialog);
  Changed(dialog);
}

void CountTyped(HWND dialog) {
  int16_t* count = FieldsOf(LegendStamps()).count;
  char text[16] = {};
  GetDlgItemTextA(dialog, kCount, text, sizeof text);
  const int typed = std::atoi(text);
  const int taken = std::clamp(typed, 1, kMostColumns);
  if (taken != typed) MessageBeep(MB_OK);
  if (taken != PackedLoad(count)) {
    PackedStore(count, static_cast<int16_t>(taken));
    Changed(dialog);
  }
  CountShow(dialog);
}

void RealTyped(HWND dialog, const RealControl& c) {
  double* value = FieldsOf(LegendStamps()).*c.value;
  char text[32] = {};
  GetDlgItemTextA(dialog, c.edit, text, sizeof text);
  double typed = std::atof(text);
  if (typed < c.least) {
    MessageBeep(MB_OK);
    typed = c.least;
  }
  if (typed != PackedLoad(value)) {
    PackedStore(value, typed);
    Changed(dialog);
  }
  RealShow(dialog, c);
}

void RealStep(HWND dialog, const RealControl& c, double step) {
  double* value = FieldsOf(LegendStamps()).*c.value;
  if (PackedLoad(value) + step < c.least - 1e-9) {
    MessageBeep(MB_OK);
    return;
  }
  PackedStore(value, std::max(PackedLoad(value) + step, c.least));
  RealShow(dialog, c);
  Changed(dialog);
}

void DialogPlace(HWND dialog) {
  const Fields f = FieldsOf(LegendStamps());
  POINT at{PackedLoad(f.dialogX), PackedLoad(f.dialogY)};
  if (HWND main = ModuleMainWindow()) ClientToScreen(main, &at);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN), bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (at.x < left || at.y < top || at.x >= right || at.y >= bottom) at = POINT{left + 80, top + 80};
  RECT r{};
  GetWindowRect(dialog, &r);
  int32_t x = at.x, y = at.y;
  MoveDialogBoxToPoint(&x, &y, r.right - r.left, r.bottom - r.top);
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// The place the designer moved the dialog to is kept even when it is cancelled.
void PositionRemember(HWND dialog) {
  LegendStampState& st = LegendStamps();
  const Fields f = FieldsOf(st);
  const POINT at = DialogPointInDrawing(dialog);
  if (PackedLoad(f.dialogX) == at.x && PackedLoad(f.dialogY) == at.y) return;
  PackedStore(f.dialogX, at.x);
  PackedStore(f.dialogY, at.y);
  Ell* ell = ModuleEll();
  if (!ell || !ell->SystemPaths) return;
  const int offset = st.mounting ? kMountingStampOffset : kBusWireStampOffset;
  std::memcpy(ell->SystemPaths + offset, f.dialogX, sizeof(int32_t));
  std::memcpy(ell->SystemPaths + offset + 4, f.dialogY, sizeof(int32_t));
  ell->SystemPaths[0] = 1;
}

void Help(HWND dialog) { SingleLineElementHelp(dialog, LegendStamps().mounting ? kMountingHelp : kBusWireHelp); }

// A value typed and confirmed with Enter: its edit still has the focus and has not
// handed the value over.
void FocusedValueTake(HWND dialog) {
  const HWND focus = GetFocus();
  if (!focus || GetParent(focus) != dialog) return;
  const int id = GetDlgCtrlID(focus);
  if (id == kCount) {
    CountTyped(dialog);
    return;
  }
  for (const RealControl& c : kReals)
    if (id == c.edit) RealTyped(dialog, c);
}

bool RealCommand(HWND dialog, int id, int code) {
  for (const RealControl& c : kReals) {
    if (id == c.edit) {
      if (code == EN_KILLFOCUS) RealTyped(dialog, c);
    } else if (id == c.up) {
      RealStep(dialog, c, c.step);
    } else if (id == c.down) {
      RealStep(dialog, c, -c.step);
    } else {
      continue;
    }
    return true;
  }
  return false;
}

INT_PTR Command(HWND dialog, int id, int code) {
  if (RealCommand(dialog, id, code)) return TRUE;
  LegendStampState& st = LegendStamps();
  const Fields f = FieldsOf(st);
  if (TableAttribCommand(dialog, id,
                         {{kFrameLine, f.frameLine, nullptr, 0},
                          {kSeparatorLine, f.separatorLine, nullptr, 0},
                          {kHeadText, nullptr, f.headText, 4},
                          {kSecondText, nullptr, f.secondText, 3},
                          {kThirdText, nullptr, f.thirdText, 3}},
                         Changed))
    return TRUE;
  switch (id) {
    case IDOK:
      // The stamp placed is the one the settings give now.
      FocusedValueTake(dialog);
      if (st.mounting) MountingStampBuild();
      else BusWireStampBuild();
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case kHelp:
      Help(dialog);
      return TRUE;
    case kAll:
      PackedStore(f.all, IsDlgButtonChecked(dialog, kAll) == BST_CHECKED ? 1 : 0);
      Changed(dialog);
      return TRUE;
    case kFieldColumn:
      if (!st.mounting) return FALSE;
      st.place.fieldColumn = IsDlgButtonChecked(dialog, kFieldColumn) == BST_CHECKED ? 1 : 0;
      Changed(dialog);
      return TRUE;
    case kAutoCountOn:
    case kAutoCountOff:
      PackedStore(f.autoCount, id == kAutoCountOn ? 1 : 0);
      EnablingShow(dialog);
      Changed(dialog);
      return TRUE;
    case kAutoWidthOn:
    case kAutoWidthOff:
      PackedStore(f.autoWidth, id == kAutoWidthOn ? 1 : 0);
      EnablingShow(dialog);
      Changed(dialog);
      return TRUE;
    case kCount:
      if (code == EN_KILLFOCUS) CountTyped(dialog);
      return TRUE;
    case kCountUp:
      CountStep(dialog, 1);
      return TRUE;
    case kCountDown:
      CountStep(dialog, -1);
      return TRUE;
  }
  return FALSE;
}

bool IsUpButton(UINT id) { return id == kCountUp || id == 12017 || id == 12042 || id == 12025 || id == 12028; }

void Preview(HWND dialog) {
  if (LegendStamps().mounting) MountingStampPreview(dialog, kStampPreviewControl);
  else BusWireStampPreview(dialog, kStampPreviewControl);
  LegendStamps().previewShown = true;
}

constexpr TableDialogFaces kFaces{kStampPreviewControl, Preview, IsUpButton, PositionRemember, Help, Command};

void StampCommand(bool mounting) {
  LegendStampState& st = LegendStamps();
  st.mounting = mounting;
  const int32_t command = mounting ? kMountingStampCommand : kBusWireStampCommand;
  PressedToolBar(command);
  BaseState* s = ModuleBaseState();
  double frame[4] = {};
  if (s) std::memcpy(frame, s->PasteFrame, sizeof frame);
  LineAttrib line{};
  TextAttrib text{};
  if (s) {
    line = s->LineAttribSetting;
    text = s->TextAttribSetting;
  }
  StampSettingsLoad();
  // The field's records as the module holds them; read when it holds none yet, and
  // never over changes it has not stored.
  if (mounting && Places().records.empty()) PlacesRead(Places().currentPlace, Places().selectionMark);
  if (!mounting && !FieldRecords().busWiresChanged) BusWireDataRead();
  char head[64] = {};
  PlanString(mounting ? kMountingHead : kBusWireHead, head, sizeof head);
  st.headLine.assign(head, strnlen(head, kHeadLineMost));
  st.changed = false;
  st.previewShown = false;
  INT_PTR result = 0;
  {
    TablePlotScalesOne scales;
    result = DialogBoxParamA(ModuleResourceInstance(), mounting ? "SzerBelyegBox" : "KorvezetekBelyegBox",
                             ModuleMainWindow(), StampDlgProc, 0);
  }
  if (s) {
    s->LineAttribSetting = line;
    s->TextAttribSetting = text;
  }
  if (result != IDOK) {
    if (s) std::memcpy(s->PasteFrame, frame, sizeof frame);
    EnabledToolBarAll();
    return;
  }
  if (st.changed) StampSettingsStore();
  ProcessClear();
  PressedToolBar(command);
  ProcessItem(Point, rubber_paste, mounting ? kMountingPrompt : kBusWirePrompt, ModuleResourceInstance(), 0);
  ProcessItem(StampPlaceStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

}  // namespace

INT_PTR CALLBACK StampDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG) return TableDialogMessage(dialog, message, wParam, lParam, kFaces);
  DialogPlace(dialog);
  ControlsShow(dialog);
  return TRUE;
}

void BusWireStampCommand() { StampCommand(false); }

void MountingStampCommand() { StampCommand(true); }

}  // namespace singleline
