// The terminal drawing box of the fitting plan graphics.
#include "settings/terminal_draw_box.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "frame/module_shell.h"
#include "record_api.h"
#include "settings/settings_box.h"
#include "spin_buttons.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr int kDrawn = 32110;
constexpr int kKindFirst = 32101;  // radios of kinds 1..3
constexpr int kPreviewFirst = 32301;
constexpr double kSpinStep = 0.05;
constexpr int kEditLength = 7;
constexpr uint32_t kCurrentBackground = 0xFFFFFF;
constexpr uint32_t kOtherBackground = 0xDCDCDC;
constexpr double kView[4] = {-42.5, -5.0, 42.5, 5.0};

// An extent: its edit and spins, its field and its partner's, the preview of its shape.
struct Extent {
  int edit, up, down;
  double TerminalDrawRecord::*value;
  double TerminalDrawRecord::*partner;
  int preview;
};
constexpr Extent kExtents[] = {
    {32104, 32204, 32304, &TerminalDrawRecord::frameAbove, &TerminalDrawRecord::frameBelow, 32302},
    {32105, 32205, 32305, &TerminalDrawRecord::frameBelow, &TerminalDrawRecord::frameAbove, 32302},
    {32106, 32206, 32306, &TerminalDrawRecord::fillAbove, &TerminalDrawRecord::fillBelow, 32303},
    {32107, 32207, 32307, &TerminalDrawRecord::fillBelow, &TerminalDrawRecord::fillAbove, 32303}};

struct Box {
  TerminalDrawRecord work{};
  char title[257] = "";
  int32_t lengthFactor = 1;
  int32_t helpTopic = 121;
  RECT button{};
  bool filling = false;
  bool painting = false;
  SettingsAttribLoan loan;
};
Box g_box;

// The record is packed: its extents are read and written by copy, never through a
// double lvalue that would assume their alignment.
double ExtentGet(double TerminalDrawRecord::*field) {
  double value;
  std::memcpy(&value, &(g_box.work.*field), sizeof value);
  return value;
}
void ExtentPut(double TerminalDrawRecord::*field, double value) {
  std::memcpy(&(g_box.work.*field), &value, sizeof value);
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void ExtentShow(HWND dialog, const Extent& e) {
  char text[32];
  std::snprintf(text, sizeof text, "%-.2f", ExtentGet(e.value));
  g_box.filling = true;
  SetDlgItemTextA(dialog, e.edit, text);
  g_box.filling = false;
}

void Repaint(HWND dialog, int preview) { InvalidateRect(GetDlgItem(dialog, preview), nullptr, TRUE); }
void RepaintAll(HWND dialog) {
  for (int p = kPreviewFirst; p < kPreviewFirst + 3; ++p) Repaint(dialog, p);
}

void ControlsShow(HWND dialog) {
  const int kind = g_box.work.kind;
  CheckDlgButton(dialog, kDrawn, kind > 0 ? BST_CHECKED : BST_UNCHECKED);
  for (int k = 1; k <= 3; ++k) {
    CheckDlgButton(dialog, kKindFirst + k - 1, kind == k ? BST_CHECKED : BST_UNCHECKED);
    Enable(dialog, kKindFirst + k - 1, kind > 0);
  }
  for (int id : {32201, 32301}) Enable(dialog, id, kind == 1);
  for (int id : {32202, 32302}) Enable(dialog, id, kind == 2);
  for (int id : {32203, 32303}) Enable(dialog, id, kind == 3);
  for (const Extent& e : kExtents)
    for (int id : {e.edit, e.up, e.down}) Enable(dialog, id, kind == (e.preview == 32302 ? 2 : 3));
}

void LineWrite(const LineAttrib& line, int count, const double* points) {
  SetLine(&line, count, points);
  record_write(REC_POLYLINE);
}

void PreviewPaint(HWND dialog, int control) {
  BaseState* state = ModuleBaseState();
  if (!state || g_box.painting) return;
  g_box.painting = true;
  const int kind = control - kPreviewFirst + 1;
  const TerminalDrawRecord& r = g_box.work;
  std::memcpy(state->PasteFrame, kView, sizeof kView);
  PreviewRecordsBegin();
  const LineAttrib strip = SettingsRecordGet<LineAttrib>(1560), ends = SettingsRecordGet<LineAttrib>(1548);
  for (double y : {0.0, 5.0, -5.0}) {
    const double points[4] = {-47.5, y, 47.5, y};
    LineWrite(strip, 2, points);
  }
  for (double x : {-37.5, 37.5}) {
    const double points[4] = {x, -15, x, 15};
    LineWrite(ends, 2, points);
  }
  const double length = 37.5 * g_box.lengthFactor;
  if (kind == 1) {
    const double points[4] = {-length, 0, length, 0};
    LineWrite(r.line, 2, points);
  } else {
    const double top = kind == 2 ? r.frameAbove : r.fillAbove, bottom = kind == 2 ? r.frameBelow : r.fillBelow;
    const double points[10] = {-length, top, -length, -bottom, length, -bottom, length, top, -length, top};
    SetLine(&r.outline, 5, points);
    if (kind == 3) {
      SetBrush(&r.fill);
      record_write(REC_FILLED_POLYLINE);
    } else {
      record_write(REC_POLYLINE);
    }
  }
  ExamplePaint(dialog, control,
               static_cast<int32_t>(kind == g_box.work.kind ? kCurrentBackground : kOtherBackground));
  PreviewRecordsEnd();
  g_box.painting = false;
}

void ExtentEdited(HWND dialog, const Extent& e) {
  char text[kEditLength + 1] = "";
  GetDlgItemTextA(dialog, e.edit, text, sizeof text);
  const double typed = std::atof(text);
  if (typed == ExtentGet(e.value)) return;
  const double value = TerminalDrawExtentClamp(typed, ExtentGet(e.partner));
  ExtentPut(e.value, value);
  if (value != typed) {
    MessageBeep(0);
    ExtentShow(dialog, e);
  }
  Repaint(dialog, e.preview);
}

void ExtentSpin(HWND dialog, const Extent& e, int direction) {
  char text[kEditLength + 1] = "";
  GetDlgItemTextA(dialog, e.edit, text, sizeof text);
  const double value = TerminalDrawExtentClamp(std::atof(text) + direction * kSpinStep, ExtentGet(e.partner));
  char shown[32];
  std::snprintf(shown, sizeof shown, "%-.2f", value);
  SetDlgItemTextA(dialog, e.edit, shown);
}

void AttributeEdit(HWND dialog, int id, SettingsAttribKind kind, uint8_t* at, int preview) {
  HWND button = GetDlgItem(dialog, id);
  SendMessageA(button, BM_SETSTATE, 1, 0);
  if (SettingsAttribEdit(g_box.loan, dialog, kind, at)) Repaint(dialog, preview);
  SendMessageA(button, BM_SETSTATE, 0, 0);
}

void InitDialog(HWND dialog) {
  if (g_box.title[0]) SetWindowTextA(dialog, g_box.title);
  RECT box{};
  GetWindowRect(dialog, &box);
  const int height = box.bottom - box.top;
  const int x = g_box.button.right, y = (g_box.button.top + g_box.button.bottom) / 2 - height / 2;
  SetWindowPos(dialog, nullptr, std::max(0, x), std::max(0, y), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  for (const Extent& e : kExtents) {
    SendDlgItemMessageA(dialog, e.edit, EM_LIMITTEXT, kEditLength, 0);
    ExtentShow(dialog, e);
  }
  ControlsShow(dialog);
}

bool Command(HWND dialog, int id, int code) {
  TerminalDrawRecord& r = g_box.work;
  for (const Extent& e : kExtents) {
    if (id == e.edit) {
      if (code == EN_CHANGE && !g_box.filling) ExtentEdited(dialog, e);
      return true;
    }
    if (id == e.up || id == e.down) {
      ExtentSpin(dialog, e, id == e.up ? 1 : -1);
      return true;
    }
  }
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kSettingsHelp: SettingsBoxHelp(g_box.helpTopic); return true;
    case kDrawn:
    case kKindFirst:
    case kKindFirst + 1:
    case kKindFirst + 2:
      r.kind = id == kDrawn ? (r.kind == 0 ? 1 : 0) : static_cast<uint8_t>(id - kKindFirst + 1);
      ControlsShow(dialog);
      RepaintAll(dialog);
      return true;
    case 32201:
    case 32301:
      AttributeEdit(dialog, id, kSettingsLineAttrib, reinterpret_cast<uint8_t*>(&r.line), 32301);
      return true;
    case 32202:
    case 32302:
      AttributeEdit(dialog, id, kSettingsLineAttrib, reinterpret_cast<uint8_t*>(&r.outline), 32302);
      return true;
    case 32203:
    case 32303:
      AttributeEdit(dialog, id, kSettingsFillAttrib, reinterpret_cast<uint8_t*>(&r.fill), 32303);
      return true;
    default: return false;
  }
}

}  // namespace

void TerminalDrawDefaults(ProjectSettingsRecord& record) {
  for (int i = 0; i < 3; ++i) {
    TerminalDrawRecord r{};
    r.kind = static_cast<uint8_t>(i + 1);
    r.line = {0, 3, 6};
    r.outline = {0, 3, 2};
    r.frameAbove = r.frameBelow = 0.25;
    r.fill = {0, 3, 0, 0};
    r.fillAbove = r.fillBelow = 0.3;
    std::memcpy(reinterpret_cast<uint8_t*>(&record) + kTerminalDrawSlots[i].offset, &r, sizeof r);
  }
}

double TerminalDrawExtentClamp(double value, double partner) {
  return std::clamp(value, -partner, kTerminalDrawExtentMaximum);
}

INT_PTR TerminalDrawSettings(HWND owner, int button, int32_t titleId, TerminalDrawRecord* record,
                             int32_t lengthFactor) {
  if (!record) return 0;
  g_box.work = *record;
  const TerminalDrawRecord snapshot = *record;
  g_box.lengthFactor = lengthFactor;
  g_box.helpTopic = 121;
  for (const TerminalDrawSlot& s : kTerminalDrawSlots)
    if (s.title == titleId) g_box.helpTopic = s.helpTopic;
  HWND pressed = GetDlgItem(owner, button);
  g_box.button = RECT{};
  if (pressed) GetWindowRect(pressed, &g_box.button);
  g_box.title[0] = '\0';
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(titleId), g_box.title, sizeof g_box.title);
  SettingsAttribLoanBegin(g_box.loan);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "SetTerminalDrawBox", owner, TerminalDrawDlgProc, 0);
  SettingsAttribLoanEnd(g_box.loan);
  if (pressed) SendMessageA(pressed, BM_SETSTATE, 0, 0);
  if (result == 0 || std::memcmp(&g_box.work, &snapshot, sizeof snapshot) == 0) return 0;
  *record = g_box.work;
  SettingsRecordMark(CurrentProjectSettings());
  return 1;
}

INT_PTR TerminalDrawSlotSettings(HWND owner, int button) {
  for (const TerminalDrawSlot& s : kTerminalDrawSlots) {
    if (s.button != button) continue;
    auto* record = reinterpret_cast<TerminalDrawRecord*>(SettingsRecordBytes() + s.offset);
    TerminalDrawRecord work;
    std::memcpy(&work, record, sizeof work);
    const INT_PTR result = TerminalDrawSettings(owner, button, s.title, &work, s.lengthFactor);
    if (result) std::memcpy(record, &work, sizeof work);
    return result;
  }
  return 0;
}

INT_PTR CALLBACK TerminalDrawDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_HELP: SettingsBoxHelp(g_box.helpTopic); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      const int id = static_cast<int>(item->CtlID);
      if (id >= kPreviewFirst && id < kPreviewFirst + 3) PreviewPaint(dialog, id);
      for (const Extent& e : kExtents) {
        if (id == e.up) CheckIncrementButton(item, 1, dialog);
        if (id == e.down) CheckIncrementButton(item, 2, dialog);
      }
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
