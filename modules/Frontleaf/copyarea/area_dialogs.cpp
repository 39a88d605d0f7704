// The cut settings dialog, the distortion controls and the colour buttons of the
// copy-area dialogs.
#include "copyarea/area_dialogs.h"

#include "frame/previews.h"

#include <cmath>
#include <cstring>

#include "base_utils.h"
#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "paths.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr AreaScaleEntry kScales[kAreaScaleEntries] = {
    {"-", 0}, {"M=5:1", 5.0}, {"M=2:1", 2.0}, {"M=1:1", 1.0}, {"M=1:2", 0.5}, {"M=1:5", 0.2}, {"M=1:10", 0.1}};

constexpr double kDistortionMin = 0.1, kDistortionMax = 5.0, kDistortionStep = 0.5;
constexpr int32_t kScaleBox = 32014;
constexpr int32_t kXUp = 1003, kXDown = 1004, kYUp = 1006, kYDown = 1007;
constexpr int32_t kHelpButton = 2082, kCutHelpTopic = 304;

// The radio groups of the cut dialog: first button, how many, the value they set.
struct CutGroup {
  int32_t first, count;
  int32_t CopyAreaCuts::*value;
};
constexpr CutGroup kCutGroups[] = {{32101, 2, &CopyAreaCuts::line},
                                   {32103, 3, &CopyAreaCuts::text},
                                   {32106, 3, &CopyAreaCuts::group},
                                   {32109, 3, &CopyAreaCuts::symbol}};

struct CutDialogState {
  CopyAreaCuts* cuts = nullptr;
  CopyAreaCuts start{};
};

void CutHelp(HWND dialog) { AreaHelpShow(dialog, kCutHelpTopic); }

void CutDialogStart(HWND dialog, CutDialogState* state) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
  POINT cursor{};
  GetCursorPos(&cursor);
  DialogPlaceNearPoint(dialog, -40, -80, cursor.x, cursor.y, 0, 0);
  for (const CutGroup& g : kCutGroups) {
    const int32_t value = state->cuts->*g.value;
    for (int32_t i = 0; i < g.count; ++i) CheckDlgButton(dialog, g.first + i, value == i ? BST_CHECKED : BST_UNCHECKED);
  }
  state->start = *state->cuts;
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
}

// A radio button of one of the groups: its value, and OK while anything differs.
bool CutRadioClicked(HWND dialog, CutDialogState* state, int32_t id) {
  for (const CutGroup& g : kCutGroups) {
    if (id < g.first || id >= g.first + g.count) continue;
    state->cuts->*g.value = id - g.first;
    CheckRadioButton(dialog, g.first, g.first + g.count - 1, id);
    // The base's comparison answers 1 for equal bytes.
    const bool changed = IsDifferenceInThis(state->cuts, &state->start, sizeof(CopyAreaCuts)) == 0;
    EnableWindow(GetDlgItem(dialog, IDOK), changed ? TRUE : FALSE);
    return true;
  }
  return false;
}

CutDialogState* StateOf(HWND dialog) {
  return reinterpret_cast<CutDialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// The button states of the colour buttons: 1 idle, else the chooser is open.
uint8_t g_colourButtonState[8] = {1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

const AreaScaleEntry* AreaScaleTable() { return kScales; }

int32_t AreaScaleIndexOf(double distortionX, double distortionY) {
  for (int32_t i = 1; i < kAreaScaleEntries; ++i)
    if (kScales[i].distortion == distortionX && kScales[i].distortion == distortionY) return i;
  return 0;
}

INT_PTR CALLBACK AreaCutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      CutDialogStart(dialog, reinterpret_cast<CutDialogState*>(lParam));
      return TRUE;
    case WM_HELP:
      CutHelp(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      CutDialogState* state = StateOf(dialog);
      if (!state) return FALSE;
      if (CutRadioClicked(dialog, state, id)) return TRUE;
      if (id == IDOK) EndDialog(dialog, 1);
      else if (id == IDCANCEL) EndDialog(dialog, 0);
      else if (id == kHelpButton) CutHelp(dialog);
      return TRUE;
    }
    default: return FALSE;
  }
}

void AreaHelpShow(HWND dialog, int32_t topic) {
  char help[MAX_PATH] = {};
  SetSystemHelpName("CoverPage", help, sizeof help);
  HtmlHelpA(dialog, help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

int32_t AreaCutDialogRun(HWND owner, CopyAreaCuts* cuts) {
  if (!cuts) return 0;
  CopyAreaCuts edited = *cuts;
  CutDialogState state{&edited, {}};
  HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  const INT_PTR result = DialogBoxParamA(resources, "TeruletBeallDlgBox", owner, AreaCutDlgProc,
                                         reinterpret_cast<LPARAM>(&state));
  if (result != 1) return 0;
  *cuts = edited;
  return 1;
}

void DistortionButtonsUpdate(HWND dialog, int32_t selectScale, double distortionX, double distortionY) {
  struct {
    int32_t button;
    double value, step;
  } buttons[] = {{kXUp, distortionX, kDistortionStep},
                 {kXDown, distortionX, -kDistortionStep},
                 {kYUp, distortionY, kDistortionStep},
                 {kYDown, distortionY, -kDistortionStep}};
  for (const auto& b : buttons) {
    const double next = b.value + b.step;
    // Within the limits up to the rounding of the half steps.
    const bool allowed = b.step > 0 ? next <= kDistortionMax + 1e-9 : next >= kDistortionMin - 1e-9;
    EnableWindow(GetDlgItem(dialog, b.button), allowed ? TRUE : FALSE);
  }
  const int32_t entry = selectScale ? AreaScaleIndexOf(distortionX, distortionY) : 0;
  SendDlgItemMessageA(dialog, kScaleBox, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
}

bool AreaColourButtonClick(HWND dialog, int32_t button, int32_t* colour) {
  constexpr int32_t kFirstColourButton = 32301;
  const int32_t slot = button - kFirstColourButton;
  if (!colour || slot < 0 || slot >= static_cast<int32_t>(sizeof g_colourButtonState)) return false;
  if (g_colourButtonState[slot] != 1) return false;
  g_colourButtonState[slot] = 0;
  HWND control = GetDlgItem(dialog, button);
  SendMessageA(control, BM_SETSTATE, TRUE, 0);
  int32_t chosen = *colour;
  const bool changed = SetColor(dialog, &chosen, 0) == 0;
  if (changed) *colour = chosen;
  SendMessageA(control, BM_SETSTATE, FALSE, 0);
  g_colourButtonState[slot] = 1;
  SetFocus(control);
  return changed;
}

void AreaColourButtonPaint(const DRAWITEMSTRUCT* item, int32_t colour) {
  if (!item) return;
  RECT r = item->rcItem;
  PreviewButtonFrame(item->hDC, r, (item->itemState & ODS_SELECTED) != 0);
  r.left += 3;
  r.top += 3;
  r.right -= 3;
  r.bottom -= 3;
  const bool enabled = !(item->itemState & ODS_DISABLED);
  HBRUSH brush = CreateSolidBrush(enabled ? static_cast<COLORREF>(colour) : GetSysColor(COLOR_BTNFACE));
  FillRect(item->hDC, &r, brush);
  DeleteObject(brush);
}
