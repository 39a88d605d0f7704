// The dialog "SetUp" that edits the strip editor's check options, the hover time and the
// colours of the settings dialogs, and the help file the editor's dialogs open.
#include "terminalcatalogue/strip_editor_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/frame_tools.h"
#include "frame/user_settings.h"
#include "moduleentry/dialog_tips.h"
#include "plans/error_log.h"
#include "spin_buttons.h"
#include "../model/terminal_catalogue_state.h"
#include "volmarkmain.h"

using namespace modulelib;

namespace terminalcatalogue {

namespace {

// The dialog's controls.
enum : int32_t {
  kMapWrite = 32101,
  kSign = 32102,
  kMapAlways = 32104,
  kMapFound = 32105,
  kMapNever = 32106,
  kSumma = 11801,
  kSummaOptions = 11803,
  kWorkArea = 32111,
  kWorkTime = 32112,
  kTimeUp = 32212,
  kTimeDown = 32312,
  kTimeLeast = 32113,
  kTimeMost = 32114,
  kDefaultsButton = 32125,
  kBackBox = 32220,
  kBackNoBox = 32221,
  kTypeBox = 32222,
  kAttribBox = 32223,
  kColourSecond = 100,  // 32320..32323: the second button of each box
  kHelpButton = 2082,
};
constexpr int32_t kHelpTopic = 304;
constexpr int32_t kTimeLow = 10, kTimeHigh = 10000, kTimeStep = 5;

const char*& HelpFile() {
  static const char* helpFile = nullptr;
  return helpFile;
}

void HelpShow(HWND dialog) { StripEditorHelpShow(dialog, kHelpTopic); }

struct CheckControl {
  int32_t id;
  int32_t TerminalStateValues::*value;
};
const CheckControl kChecks[] = {
    {kMapWrite, &TerminalStateValues::errMapWrite},
    {kSign, &TerminalStateValues::errSign},
    {kSumma, &TerminalStateValues::errSzumma},
    {32127, &TerminalStateValues::errTypeBonto},
    {32128, &TerminalStateValues::errTypeRovid},
    {32129, &TerminalStateValues::errTypeRovidNo},
    {32115, &TerminalStateValues::errNormalTypeBonto},
    {32116, &TerminalStateValues::errNormalTypeRovid},
    {32126, &TerminalStateValues::errNormalRovid},
    {32117, &TerminalStateValues::errTypeVegLap},
    {32118, &TerminalStateValues::errTypeValasz},
    {32119, &TerminalStateValues::errTypeKisVal},
    {kWorkArea, &TerminalStateValues::isWorkArea},
};
// The values the dialog edits besides the check boxes.
int32_t TerminalStateValues::*const kDialogOthers[] = {
    &TerminalStateValues::errMapMod,       &TerminalStateValues::backColor,
    &TerminalStateValues::textColorType,   &TerminalStateValues::textColorAttrib,
    &TerminalStateValues::backNoColor,     &TerminalStateValues::workTime,
};
static_assert(std::size(kChecks) + std::size(kDialogOthers) == 19);

struct ColourBox {
  int32_t id;
  int32_t TerminalStateValues::*fill;
  int32_t TerminalStateValues::*text;  // null: black
};
const ColourBox kColourBoxes[] = {
    {kBackBox, &TerminalStateValues::backColor, nullptr},
    {kBackNoBox, &TerminalStateValues::backNoColor, nullptr},
    {kTypeBox, &TerminalStateValues::backColor, &TerminalStateValues::textColorType},
    {kAttribBox, &TerminalStateValues::backColor, &TerminalStateValues::textColorAttrib},
};
// Which value a click on a box chooses.
int32_t TerminalStateValues::*const kBoxChooses[] = {
    &TerminalStateValues::backColor, &TerminalStateValues::backNoColor, &TerminalStateValues::textColorType,
    &TerminalStateValues::textColorAttrib};

struct SetupDialogState {
  TerminalStateValues copy{};
  ToolTipList tips{};
};
SetupDialogState& Setup() {
  static SetupDialogState state;
  return state;
}

void Enable(HWND dialog, int32_t id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void EnablingSet(HWND dialog) {
  const TerminalStateValues& v = Setup().copy;
  for (int32_t id : {kSign, kMapAlways, kMapFound, kMapNever, kSumma}) Enable(dialog, id, v.errMapWrite != 0);
  Enable(dialog, 32103, v.errMapWrite != 0);  // the frame of the three radio buttons
  Enable(dialog, kSummaOptions, v.errMapWrite != 0 && v.errSzumma != 0);
  for (int32_t id : {kWorkTime, kTimeUp, kTimeDown, kTimeLeast, kTimeMost}) Enable(dialog, id, v.isWorkArea != 0);
}

void WorkTimeShow(HWND dialog) {
  char text[32];
  std::snprintf(text, sizeof text, "%i [msec]", Setup().copy.workTime);
  SetDlgItemTextA(dialog, kWorkTime, text);
}

// The typed time, held to its range with a beep.
void WorkTimeTake(HWND dialog) {
  char text[32] = {};
  GetDlgItemTextA(dialog, kWorkTime, text, sizeof text);
  int32_t value = std::atoi(text);
  if (value < kTimeLow || value > kTimeHigh) {
    value = value < kTimeLow ? kTimeLow : kTimeHigh;
    MessageBeep(0);
  }
  Setup().copy.workTime = value;
  WorkTimeShow(dialog);
}

void WorkTimeStep(HWND dialog, int32_t step) {
  TerminalStateValues& v = Setup().copy;
  const int32_t next = v.workTime + step;
  if (next < kTimeLow || next > kTimeHigh) {
    v.workTime = next < kTimeLow ? kTimeLow : kTimeHigh;
    MessageBeep(0);
  } else {
    v.workTime = next;
  }
  WorkTimeShow(dialog);
}

void ColourBoxesRedraw(HWND dialog) {
  for (const ColourBox& box : kColourBoxes) InvalidateRect(GetDlgItem(dialog, box.id), nullptr, TRUE);
}

void ColourChoose(HWND dialog, int32_t box) {
  TerminalStateValues& v = Setup().copy;
  int32_t colour = v.*kBoxChooses[box];
  if (SetColor(dialog, &colour, 0) != 0) return;
  v.*kBoxChooses[box] = colour & 0xFFFFFF;
  if (box == 0) {
    ColourBoxesRedraw(dialog);
  } else {
    InvalidateRect(GetDlgItem(dialog, kColourBoxes[box].id), nullptr, TRUE);
  }
}

void ToolTipsSet(HWND dialog) {
  Setup().tips = ToolTipList{};
  const int32_t controls[] = {kMapWrite, kSign,    kMapAlways, kMapFound, kMapNever, kSumma,    kSummaOptions,
                              32127,     32128,    32129,      32115,     32116,     32126,     32117,
                              32118,     32119,    kWorkArea,  kWorkTime, kTimeUp,   kTimeDown, kTimeLeast,
                              kTimeMost, kBackBox, kBackNoBox, kTypeBox,  kAttribBox, kDefaultsButton};
  for (int32_t id : controls) SetToolTipWindow(&Setup().tips, dialog, id, id, 0);
}

bool Command(HWND dialog, int32_t id, int32_t code) {
  TerminalStateValues& v = Setup().copy;
  for (const CheckControl& c : kChecks) {
    if (c.id != id) continue;
    v.*c.value = IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
    EnablingSet(dialog);
    return true;
  }
  if (id >= kMapAlways && id <= kMapNever) {
    v.errMapMod = id - kMapAlways;
    return true;
  }
  for (int32_t box = 0; box < 4; ++box) {
    if (id == kColourBoxes[box].id || id == kColourBoxes[box].id + kColourSecond) {
      ColourChoose(dialog, box);
      return true;
    }
  }
  switch (id) {
    case kWorkTime:
      if (code == EN_KILLFOCUS) WorkTimeTake(dialog);
      return true;
    case kTimeUp: WorkTimeStep(dialog, kTimeStep); return true;
    case kTimeDown: WorkTimeStep(dialog, -kTimeStep); return true;
    case kTimeLeast:
      v.workTime = kTimeLow;
      WorkTimeShow(dialog);
      return true;
    case kTimeMost:
      v.workTime = kTimeHigh;
      WorkTimeShow(dialog);
      return true;
    case kSummaOptions: OpenErrorSumBox(dialog); return true;
    case kDefaultsButton:
      TerminalSetupControlsSet(dialog, TerminalStateDefaults());
      ColourBoxesRedraw(dialog);
      return true;
    case kHelpButton: HelpShow(dialog); return true;
    case IDOK: {
      WorkTimeTake(dialog);
      TerminalStateValues& current = TerminalState().current;
      for (const CheckControl& c : kChecks) current.*c.value = v.*c.value;
      for (auto field : kDialogOthers) current.*field = v.*field;
      EndDialog(dialog, IDOK);
      return true;
    }
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return true;
    default: return false;
  }
}

bool ColourBoxDraw(HWND dialog, const DRAWITEMSTRUCT* item) {
  const TerminalStateValues& v = Setup().copy;
  for (const ColourBox& box : kColourBoxes) {
    if (static_cast<int32_t>(item->CtlID) != box.id) continue;
    const COLORREF text = box.text ? static_cast<COLORREF>(v.*box.text) : 0;
    ColourBoxPaint(dialog, box.id, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)),
                   static_cast<COLORREF>(v.*box.fill), text);
    return true;
  }
  return false;
}

}  // namespace

void StripEditorHelpFileBind(const char* helpFile) { HelpFile() = helpFile; }
const char* StripEditorHelpFile() { return HelpFile(); }

void StripEditorHelpShow(HWND dialog, int32_t topic) {
  const char* helpFile = HelpFile();
  if (!helpFile || !*helpFile) {
    MessageBeep(0);
    return;
  }
  HtmlHelpA(dialog, helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

void TerminalSetupControlsSet(HWND dialog, const TerminalStateValues& values) {
  TerminalStateValues& v = Setup().copy;
  for (const CheckControl& c : kChecks) {
    v.*c.value = values.*c.value;
    CheckDlgButton(dialog, c.id, v.*c.value ? BST_CHECKED : BST_UNCHECKED);
  }
  for (auto field : kDialogOthers) v.*field = values.*field;
  CheckRadioButton(dialog, kMapAlways, kMapNever, kMapAlways + (v.errMapMod >= 0 && v.errMapMod <= 2 ? v.errMapMod : 0));
  WorkTimeShow(dialog);
  EnablingSet(dialog);
}

void ColourBoxPaint(HWND dialog, int32_t control, HFONT font, COLORREF fill, COLORREF text) {
  HWND box = GetDlgItem(dialog, control);
  if (!box) return;
  RECT r{};
  GetClientRect(box, &r);
  HDC dc = GetDC(box);
  HBRUSH black = CreateSolidBrush(0);
  FillRect(dc, &r, black);
  DeleteObject(black);
  RECT inside{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  HBRUSH brush = CreateSolidBrush(fill);
  FillRect(dc, &inside, brush);
  DeleteObject(brush);
  char caption[64] = {};
  GetWindowTextA(box, caption, sizeof caption);
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  DrawTextA(dc, caption, -1, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(box, dc);
}

INT_PTR CALLBACK TerminalSetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&Setup().tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      ToolTipsSet(dialog);
      TerminalSetupControlsSet(dialog, TerminalState().current);
      return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (ColourBoxDraw(dialog, item)) return TRUE;
      if (wParam != kTimeUp && wParam != kTimeDown) return FALSE;
      CheckIncrementButton(item, wParam == kTimeUp ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP: HelpShow(dialog); return TRUE;
    case WM_DESTROY: KillTimer(dialog, INCREMENT_BUTTON_TIMER); return FALSE;
    default: return FALSE;
  }
}

INT_PTR TerminalSetupDialog(HWND owner) {
  return DialogBoxParamA(terminalcatalogue::Globals().resources, "SetUp", owner, TerminalSetupDlgProc, 0);
}

}  // namespace terminalcatalogue
