// The designation signs box.
#include "settings/designation_signs_box.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "record_api.h"
#include "settings/settings_box.h"
#include "spin_buttons.h"
#include "stores/designation_sign_defaults.h"
#include "stores/plan_graphics_defaults.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr int kPrefixEdits[5] = {6001, 6002, 6003, 6004, 6005};
constexpr int kStyleFirst = 32101;
constexpr int kStyleSecond = 32102;
constexpr int kPairSwitch = 32103;
constexpr int kPairFirst = 32104;
constexpr int kPairSecond = 32105;
constexpr int kLineSwitch = 32106;
constexpr int kLineButton = 32107;
constexpr int kOffsetEdit = 32108;
constexpr int kPreview = 32109;
constexpr int kSeparatorEdit = 32110;
constexpr int kFieldMarkEdit = 32111;
constexpr int kOffsetUp = 32208;
constexpr int kOffsetDown = 32308;
constexpr uint8_t kStyleOld = '-';
constexpr int32_t kDotLineOffset = 986;
constexpr int32_t kDotRadiusOffset = 998;
constexpr uint32_t kLiveBackground = 0xFFFFFF;
constexpr uint32_t kOffBackground = 0xDCDCDC;

SettingsAttribLoan g_loan;
bool g_painting = false;

ProjectSettingsRecord& Record() { return CurrentProjectSettings(); }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

char CharRead(HWND dialog, int id) {
  char text[4] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text[0];
}

void CharShow(HWND dialog, int id, char c) {
  const char text[2] = {c, 0};
  SetDlgItemTextA(dialog, id, text);
}

void OffsetShow(HWND dialog, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%-.2f", value);
  SetDlgItemTextA(dialog, kOffsetEdit, text);
}

void Repaint(HWND dialog) { InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE); }

void DependentsEnable(HWND dialog) {
  const ProjectSettingsRecord& r = Record();
  const bool writable = SettingsProjectWritable();
  Enable(dialog, kPairFirst, writable && r.designationOption);
  Enable(dialog, kPairSecond, writable && r.designationOption);
  const bool line = writable && r.designationOption2;
  for (int id : {kLineButton, kOffsetEdit, kPreview}) Enable(dialog, id, line);
  const double offset = r.designationSize;
  Enable(dialog, kOffsetUp, line && offset < 1.0);
  Enable(dialog, kOffsetDown, line && offset > 0.0);
  CheckDlgButton(dialog, kPairSwitch, r.designationOption ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kLineSwitch, r.designationOption2 ? BST_CHECKED : BST_UNCHECKED);
}

void AllShow(HWND dialog) {
  ProjectSettingsRecord& r = Record();
  for (int i = 0; i < 5; ++i) CharShow(dialog, kPrefixEdits[i], r.designationChars[i]);
  CharShow(dialog, kSeparatorEdit, r.terminalSeparator);
  CharShow(dialog, kFieldMarkEdit, r.fieldMark);
  CharShow(dialog, kPairFirst, r.designationChar1);
  CharShow(dialog, kPairSecond, r.designationChar2);
  if (r.frameKind == kStyleOld) {
    r.frameKind = 1;
    SettingsRecordMark(r);
  }
  CheckRadioButton(dialog, kStyleFirst, kStyleSecond, (r.frameKind & 2) ? kStyleSecond : kStyleFirst);
  OffsetShow(dialog, r.designationSize);
  DependentsEnable(dialog);
  Repaint(dialog);
}

void InitDialog(HWND dialog) {
  for (int id : kPrefixEdits) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 1, 0);
  for (int id : {kSeparatorEdit, kFieldMarkEdit, kPairFirst, kPairSecond})
    SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 1, 0);
  SendDlgItemMessageA(dialog, kOffsetEdit, EM_LIMITTEXT, 6, 0);
  const bool writable = SettingsProjectWritable();
  for (int id : {IDOK, kSettingsDefaults, kSettingsUserLoad, kSeparatorEdit, kFieldMarkEdit, kStyleFirst, kStyleSecond,
                 kPairSwitch, kLineSwitch})
    Enable(dialog, id, writable);
  for (int id : kPrefixEdits) Enable(dialog, id, writable);
  AllShow(dialog);
}

// A one-character field: `keepEmpty` stores an emptied field as 0.
void CharStore(HWND dialog, int id, char& field, bool keepEmpty) {
  const char c = CharRead(dialog, id);
  if ((c == 0 && !keepEmpty) || c == field) return;
  field = c;
  SettingsRecordMark(Record());
  Repaint(dialog);
}

void OffsetLeave(HWND dialog) {
  ProjectSettingsRecord& r = Record();
  char text[8] = "";
  GetDlgItemTextA(dialog, kOffsetEdit, text, 5);
  const double value = std::atof(text);
  if (value < 0.0 || value > 1.0) {
    OffsetShow(dialog, value < 0.0 ? 0.0 : 1.0);
    MessageBeep(0);
    return;
  }
  if (value != r.designationSize) {
    r.designationSize = value;
    SettingsRecordMark(r);
  }
  DependentsEnable(dialog);
  Repaint(dialog);
}

void OffsetSpin(HWND dialog, int direction) {
  ProjectSettingsRecord& r = Record();
  char text[16] = "";
  GetDlgItemTextA(dialog, kOffsetEdit, text, sizeof text);
  double value = std::atof(text) + direction * kDesignationOffsetStep;
  // The step of a hundredth-rounded value is kept on the hundredths.
  value = static_cast<double>(static_cast<long long>(value * 100.0 + (value >= 0 ? 0.5 : -0.5))) / 100.0;
  if (value >= 1.0) {
    if (value > 1.0 + 1e-9) MessageBeep(0);
    value = 1.0;
  } else if (value <= 0.0) {
    if (value < -1e-9) MessageBeep(0);
    value = 0.0;
  }
  OffsetShow(dialog, value);
  if (value != r.designationSize) {
    r.designationSize = value;
    SettingsRecordMark(r);
  }
  DependentsEnable(dialog);
  Repaint(dialog);
}

void LineEdit(HWND dialog) {
  HWND button = GetDlgItem(dialog, kLineButton);
  SendMessageA(button, BM_SETSTATE, 1, 0);
  uint8_t* at = reinterpret_cast<uint8_t*>(&Record()) + offsetof(ProjectSettingsRecord, designationValues);
  if (SettingsAttribEdit(g_loan, dialog, kSettingsLineAttrib, at)) {
    SettingsRecordMark(Record());
    Repaint(dialog);
  }
  SendMessageA(button, BM_SETSTATE, 0, 0);
}

bool Command(HWND dialog, int id, int code) {
  ProjectSettingsRecord& r = Record();
  for (int i = 0; i < 5; ++i)
    if (id == kPrefixEdits[i]) {
      if (code == EN_CHANGE) CharStore(dialog, id, r.designationChars[i], false);
      return true;
    }
  switch (id) {
    case kPairFirst:
      if (code == EN_CHANGE) CharStore(dialog, id, r.designationChar1, true);
      return true;
    case kPairSecond:
      if (code == EN_CHANGE) CharStore(dialog, id, r.designationChar2, true);
      return true;
    case kSeparatorEdit:
      if (code == EN_CHANGE) CharStore(dialog, id, r.terminalSeparator, true);
      return true;
    case kFieldMarkEdit:
      if (code == EN_CHANGE) CharStore(dialog, id, r.fieldMark, false);
      return true;
    case kStyleFirst:
    case kStyleSecond:
      DesignationStyleSet(r, id == kStyleFirst ? 0 : 1);
      Repaint(dialog);
      return true;
    case kPairSwitch:
      r.designationOption = r.designationOption ? 0 : 1;
      SettingsRecordMark(r);
      DependentsEnable(dialog);
      return true;
    case kLineSwitch:
      r.designationOption2 = r.designationOption2 ? 0 : 1;
      SettingsRecordMark(r);
      DependentsEnable(dialog);
      Repaint(dialog);
      return true;
    case kOffsetEdit:
      if (code == EN_KILLFOCUS) OffsetLeave(dialog);
      return true;
    case kOffsetUp: OffsetSpin(dialog, 1); return true;
    case kOffsetDown: OffsetSpin(dialog, -1); return true;
    case kLineButton:
    case kPreview: LineEdit(dialog); return true;
    case kSettingsDefaults:
      DesignationSignDefaults(r);
      SettingsRecordMark(r);
      AllShow(dialog);
      return true;
    case kSettingsUserSave: SettingsUserDefaultSave(r); return true;
    case kSettingsUserLoad:
      if (SettingsUserDefaultLoad(r)) AllShow(dialog);
      return true;
    case kSettingsHelp: SettingsBoxHelp(kDesignationSignsHelpTopic); return true;
    case IDOK:
      if (DesignationSignsConfirm(r)) MessageBeep(0);
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    default: return false;
  }
}

}  // namespace

bool DesignationStyleSet(ProjectSettingsRecord& record, int style) {
  const uint8_t bit = style == 0 ? 1 : 2;
  if (record.frameKind & bit) return false;
  record.frameKind = static_cast<uint8_t>((record.frameKind & ~3) | bit);
  if (style == 0 && record.gridReferenceMode > 1) record.gridReferenceMode = 1;
  SettingsRecordMark(record);
  return true;
}

bool DesignationSignsConfirm(ProjectSettingsRecord& record) {
  bool corrected = false;
  if (record.designationChar1 == 0 && record.designationChar2 == 0 && record.designationOption) {
    record.designationOption = 0;
    SettingsRecordMark(record);
  }
  const double offset = record.designationSize;
  if (offset < 0.0 || offset > 1.0) {
    record.designationSize = offset < 0.0 ? 0.0 : 1.0;
    SettingsRecordMark(record);
    corrected = true;
  }
  return corrected;
}

void AlfaExamplePaint(HWND dialog, int32_t controlId) {
  BaseState* state = ModuleBaseState();
  if (!state || g_painting) return;
  g_painting = true;
  ProjectSettingsRecord& r = Record();
  const double scales[2] = {state->XScale, state->YScale};
  state->XScale = state->YScale = 1.0;
  const double frame[4] = {-6.2, -1.2, 6.2, 1.2};
  std::memcpy(state->PasteFrame, frame, sizeof frame);
  PreviewRecordsBegin();
  LineAttrib line;
  std::memcpy(&line, r.designationValues, sizeof line);
  const double offset = r.designationSize;
  const double upper[4] = {-5, offset, 5, offset};
  SetLine(&line, 2, upper);
  record_write(REC_POLYLINE);
  if (offset > 0.05) {
    const double lower[4] = {-5, -offset, 5, -offset};
    SetLine(&line, 2, lower);
    record_write(REC_POLYLINE);
  }
  LineAttrib dot;
  std::memcpy(&dot, reinterpret_cast<const uint8_t*>(&r) + kDotLineOffset, sizeof dot);
  double radius = 0.0;
  std::memcpy(&radius, reinterpret_cast<const uint8_t*>(&r) + kDotRadiusOffset, sizeof radius);
  BrushAttrib fill{};
  fill.kind = 3;
  for (double x : {-5.0, 5.0}) {
    const double arc[8] = {x - radius, -radius, x + radius, radius, x + radius, 0, x + radius, 0};
    SetArc(&dot, arc);
    SetBrush(&fill);
    record_write(REC_FILLED_ARC);
    record_write(REC_ARC);
  }
  DrawingDataAdress(1);
  // A line that is off, or a project that cannot be changed, shows on grey.
  const uint32_t background = state->PreviewBackgroundColor;
  state->PreviewBackgroundColor = SettingsProjectWritable() && r.designationOption2 ? kLiveBackground : kOffBackground;
  BlokkExamplePaint(dialog, controlId, 0);
  state->PreviewBackgroundColor = background;
  state->XScale = scales[0];
  state->YScale = scales[1];
  g_painting = false;
}

INT_PTR SetAlfaBoxRun(HWND owner) {
  SettingsAttribLoanBegin(g_loan);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetAlfaBox", owner, SetAlfaDlg, 0);
  SettingsAttribLoanEnd(g_loan);
  return result;
}

INT_PTR CALLBACK SetAlfaDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SettingsBoxHelp(kDesignationSignsHelpTopic); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (item->CtlID == kPreview) AlfaExamplePaint(dialog, kPreview);
      else if (item->CtlID == kOffsetUp) CheckIncrementButton(item, 1, dialog);
      else if (item->CtlID == kOffsetDown) CheckIncrementButton(item, 2, dialog);
      return TRUE;
    }
    default: {
      INT_PTR result = FALSE;
      SettingsSpinMessage(dialog, message, wParam, result);
      return result;
    }
  }
}

}  // namespace settings
