// The plan graphics settings box.
#include "settings/plan_graphics_box.h"

#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "settings/settings_box.h"
#include "spin_buttons.h"
#include "stores/plan_graphics_defaults.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr int kRealEdits[kPlanGraphicsRealCount] = {15323, 15326, 15329, 15332};
constexpr int kRealUp[kPlanGraphicsRealCount] = {15324, 15327, 15330, 15333};
constexpr int kRealDown[kPlanGraphicsRealCount] = {15325, 15328, 15331, 15334};
constexpr int kChoiceFirst = 32101;
constexpr int kChoiceCount = 4;
constexpr int kPreviewFirst = 32105;
constexpr int kPreviewSecond = 32107;
constexpr uint8_t kStyleOld = '-';
constexpr uint8_t kStyleBit1 = 2;

SettingsAttribLoan g_loan;
ToolTipList g_tips = {};

ProjectSettingsRecord& Record() { return CurrentProjectSettings(); }
uint8_t* Bytes(ProjectSettingsRecord& record) { return reinterpret_cast<uint8_t*>(&record); }

bool ChoiceRestricted(const ProjectSettingsRecord& record) { return (record.frameKind & kStyleBit1) != 0; }

void RealsShow(HWND dialog) {
  for (int i = 0; i < kPlanGraphicsRealCount; ++i)
    SettingsRealShow(dialog, kRealEdits[i], PlanGraphicsRealGet(Record(), i));
}

void RealsRead(HWND dialog) {
  ProjectSettingsRecord& record = Record();
  for (int i = 0; i < kPlanGraphicsRealCount; ++i) {
    const double value = SettingsRealRead(dialog, kRealEdits[i], kPlanGraphicsRealMinimum, kPlanGraphicsRealMaximum);
    if (value == PlanGraphicsRealGet(record, i)) continue;
    PlanGraphicsRealSet(record, i, value);
    SettingsRecordMark(record);
  }
}

void ChoiceShow(HWND dialog) {
  ProjectSettingsRecord& record = Record();
  PlanGraphicsStyleFix(record);
  const BOOL wide = ChoiceRestricted(record) ? FALSE : TRUE;
  EnableWindow(GetDlgItem(dialog, kChoiceFirst + 2), wide);
  EnableWindow(GetDlgItem(dialog, kChoiceFirst + 3), wide);
  CheckRadioButton(dialog, kChoiceFirst, kChoiceFirst + kChoiceCount - 1, kChoiceFirst + PlanGraphicsChoiceGet(record));
}

void PreviewsRedraw(HWND dialog) {
  for (int id : {kPreviewFirst, kPreviewSecond}) InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
}

void AllShow(HWND dialog) {
  RealsShow(dialog);
  ChoiceShow(dialog);
  PreviewsRedraw(dialog);
}

void FillPreviewPaint(HWND dialog, int control) {
  BaseState* state = ModuleBaseState();
  if (!state) return;
  const int32_t offset = control == kPreviewFirst ? 3778 : 3794;
  BrushAttrib fill;
  std::memcpy(&fill, Bytes(Record()) + offset, sizeof fill);
  PreviewRecordsBegin();
  const double frame[4] = {0.0, 0.0, 180.0, 10.0};
  std::memcpy(state->PasteFrame, frame, sizeof frame);
  const double points[10] = {-20, -20, 200, -20, 200, 24, -20, 24, -20, -20};
  const LineAttrib line = {0, fill.color, 0};
  SetLine(&line, 5, points);
  SetBrush(&fill);
  record_write(REC_FILLED_POLYLINE);
  ExamplePaint(dialog, control, 0);
  PreviewRecordsEnd();
}

const PlanGraphicsAttribute* AttributeOf(int button) {
  for (const PlanGraphicsAttribute& a : kPlanGraphicsAttributes)
    if (a.button == button) return &a;
  return nullptr;
}

void AttributeEdit(HWND dialog, const PlanGraphicsAttribute& a) {
  HWND button = GetDlgItem(dialog, a.button);
  SendMessageA(button, BM_SETSTATE, 1, 0);
  const SettingsAttribKind kind = a.kind == kPlanGraphicsLine   ? kSettingsLineAttrib
                                  : a.kind == kPlanGraphicsText ? kSettingsTextAttrib
                                                                : kSettingsFillAttrib;
  if (SettingsAttribEdit(g_loan, dialog, kind, Bytes(Record()) + a.offset)) {
    SettingsRecordMark(Record());
    if (a.button >= kPreviewFirst) PreviewsRedraw(dialog);
  }
  SendMessageA(button, BM_SETSTATE, 0, 0);
}

void Spin(HWND dialog, int index, int direction) {
  const double value = SettingsRealRead(dialog, kRealEdits[index], kPlanGraphicsRealMinimum, kPlanGraphicsRealMaximum);
  SettingsRealShow(dialog, kRealEdits[index],
                   SettingsRealStep(value, kPlanGraphicsRealStep, kPlanGraphicsRealMinimum, kPlanGraphicsRealMaximum,
                                    direction));
}

void InitDialog(HWND dialog) {
  for (int id : kRealEdits) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 10, 0);
  SettingsWritableButtons(dialog);
  RealsShow(dialog);
  ChoiceShow(dialog);
  g_tips = {};
  for (int id : {kPreviewFirst, kPreviewFirst + 1}) SetToolTipWindow(&g_tips, dialog, id, 6056, 0);
  for (int id : {kPreviewSecond, kPreviewSecond + 1}) SetToolTipWindow(&g_tips, dialog, id, 6057, 0);
}

bool Command(HWND dialog, int id) {
  ProjectSettingsRecord& record = Record();
  for (int i = 0; i < kPlanGraphicsRealCount; ++i) {
    if (id == kRealUp[i]) Spin(dialog, i, 1);
    if (id == kRealDown[i]) Spin(dialog, i, -1);
    if (id == kRealUp[i] || id == kRealDown[i]) return true;
  }
  if (id >= kChoiceFirst && id < kChoiceFirst + kChoiceCount) {
    if (!PlanGraphicsChoiceSet(record, id - kChoiceFirst)) ChoiceShow(dialog);
    return true;
  }
  if (const PlanGraphicsAttribute* a = AttributeOf(id)) {
    AttributeEdit(dialog, *a);
    return true;
  }
  switch (id) {
    case IDOK:
      RealsRead(dialog);
      EndDialog(dialog, IDOK);
      return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kSettingsDefaults:
      PlanGraphicsDefaults(record);
      SettingsRecordMark(record);
      AllShow(dialog);
      return true;
    case kSettingsUserSave:
      RealsRead(dialog);
      SettingsUserDefaultSave(record);
      return true;
    case kSettingsUserLoad:
      if (SettingsUserDefaultLoad(record)) AllShow(dialog);
      return true;
    case kSettingsHelp: SettingsBoxHelp(kPlanGraphicsHelpTopic); return true;
    default: return false;
  }
}

}  // namespace

bool PlanGraphicsStyleFix(ProjectSettingsRecord& record) {
  bool changed = false;
  if (record.frameKind == kStyleOld) {
    record.frameKind = 1;
    changed = true;
  }
  if (ChoiceRestricted(record) && record.gridReferenceMode > 1) {
    record.gridReferenceMode = 1;
    changed = true;
  }
  if (changed) SettingsRecordMark(record);
  return changed;
}

int32_t PlanGraphicsChoiceGet(const ProjectSettingsRecord& record) {
  const int32_t choice = record.gridReferenceMode;
  return choice >= 0 && choice < kChoiceCount ? choice : 0;
}

bool PlanGraphicsChoiceSet(ProjectSettingsRecord& record, int32_t choice) {
  if (choice < 0 || choice >= kChoiceCount) return false;
  if (choice > 1 && ChoiceRestricted(record)) return false;
  if (record.gridReferenceMode != choice) {
    record.gridReferenceMode = choice;
    SettingsRecordMark(record);
  }
  return true;
}

INT_PTR SetTervGrafBoxRun(HWND owner) { return SetTervGrafBoxRunWith(owner, SetTervGrafDlg); }

INT_PTR SetTervGrafBoxRunWith(HWND owner, DLGPROC proc) {
  ProjectSettingsRecord& record = Record();
  auto copy = std::make_unique<ProjectSettingsRecord>();
  std::memcpy(copy.get(), &record, sizeof record);
  SettingsAttribLoanBegin(g_loan);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetTervGrafBox", owner, proc, 0);
  SettingsAttribLoanEnd(g_loan);
  if (result == 0 && SettingsRecordEdited(record)) std::memcpy(&record, copy.get(), sizeof record);
  return result;
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK SetTervGrafDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SettingsBoxHelp(kPlanGraphicsHelpTopic); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if ((item->CtlID == kPreviewFirst || item->CtlID == kPreviewSecond) && (item->itemAction & ODA_DRAWENTIRE)) {
        FillPreviewPaint(dialog, static_cast<int>(item->CtlID));
        return TRUE;
      }
      for (int i = 0; i < kPlanGraphicsRealCount; ++i) {
        if (static_cast<int>(item->CtlID) == kRealUp[i]) CheckIncrementButton(item, 1, dialog);
        if (static_cast<int>(item->CtlID) == kRealDown[i]) CheckIncrementButton(item, 2, dialog);
      }
      return TRUE;
    }
    default: {
      // The spin timer and the tooltip timer share WM_TIMER; both end with the box.
      INT_PTR result = FALSE;
      if (message == WM_DESTROY) SettingsTipMessage(g_tips, dialog, message, wParam, lParam, result);
      if (message != WM_DESTROY && (message != WM_TIMER || wParam == TOOLTIP_TIMER) &&
          SettingsTipMessage(g_tips, dialog, message, wParam, lParam, result))
        return result;
      SettingsSpinMessage(dialog, message, wParam, result);
      return result;
    }
  }
}

}  // namespace settings
