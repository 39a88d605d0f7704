// The ready-terminal setting and its box.
#include "ready_terminal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "moduleframe/module_frame.h"
#include "spin_buttons.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kPositionWord = 221, kRailByte = 225;
constexpr int kRails = 62;
constexpr int kSummary = 502;
// A number outside its range, with "least -given- greatest" (the library keeps 442 for
// another message).
constexpr int kRangeMessage = 4964;
constexpr int kRailList = 10207, kBeginning = 500, kEnd = 501, kAt = 502, kNumber = 503, kUp = 504, kDown = 505;

std::string ShellWord(int32_t id, const char* utf8) {
  char text[64] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(utf8);
}
std::string RailWord() { return ShellWord(180, "léc"); }
std::string BeginningWord() { return ShellWord(229, "eleje"); }
std::string EndWord() { return ShellWord(230, "vége"); }

std::string RailText(int32_t rail) {
  char text[48];
  std::snprintf(text, sizeof text, "%-2i.%s", rail + 1, RailWord().c_str());
  return text;
}

struct BoxState {
  int32_t rail = 0;
  int32_t position = 0;
  bool changed = false;
  bool showing = false;
};
BoxState g_box;

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void ShowReadyTerminalPosition(HWND dialog) {
  const int32_t p = g_box.position;
  const int radio = p <= 0 ? kBeginning : p <= kReadyTerminalLast ? kAt : kEnd;
  CheckRadioButton(dialog, kBeginning, kAt, radio);
  g_box.showing = true;
  if (radio == kAt) {
    SetDlgItemInt(dialog, kNumber, static_cast<UINT>(p), FALSE);
  } else {
    SetDlgItemTextA(dialog, kNumber, (radio == kBeginning ? BeginningWord() : EndWord()).c_str());
  }
  g_box.showing = false;
  Enable(dialog, kNumber, radio == kAt);
  Enable(dialog, kDown, p > 1);
  Enable(dialog, kUp, p < kReadyTerminalLast);
}

void InitBox(HWND dialog) {
  for (int32_t r = 0; r < kRails; ++r)
    SendDlgItemMessageA(dialog, kRailList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RailText(r).c_str()));
  SendDlgItemMessageA(dialog, kRailList, CB_SETCURSEL, static_cast<WPARAM>(g_box.rail), 0);
  SendDlgItemMessageA(dialog, kNumber, EM_LIMITTEXT, 3, 0);
  ShowReadyTerminalPosition(dialog);
}

// The typed text: the two words stand for their ends, a number must lie in 1-1022.
void NumberTyped(HWND dialog) {
  if (g_box.showing) return;
  char text[16] = "";
  GetDlgItemTextA(dialog, kNumber, text, sizeof text);
  if ((g_box.position <= 0 && BeginningWord() == text) || (g_box.position >= kReadyTerminalEnd && EndWord() == text))
    return;
  const long n = std::strtol(text, nullptr, 10);
  if (n < 1 || n > kReadyTerminalLast) {
    MessageBeep(MB_OK);
    return;
  }
  g_box.position = static_cast<int32_t>(n);
  g_box.changed = true;
}

void NumberLeft(HWND dialog) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kNumber, text, sizeof text);
  const long n = std::strtol(text, nullptr, 10);
  if (n >= 1 && n <= kReadyTerminalLast) return;
  char range[64];
  std::snprintf(range, sizeof range, "1 -%li- %i", n, kReadyTerminalLast);
  VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kRangeMessage, range, 64, 0);
  g_box.position = n <= 0 ? 0 : kReadyTerminalEnd;
  g_box.changed = true;
  ShowReadyTerminalPosition(dialog);
}

void Step(HWND dialog, bool up) {
  if (!(up ? ReadyTerminalStepUp(g_box.position) : ReadyTerminalStepDown(g_box.position))) {
    MessageBeep(MB_OK);
    return;
  }
  g_box.changed = true;
  ShowReadyTerminalPosition(dialog);
}

}  // namespace

bool ReadyTerminalStepUp(int32_t& position) {
  if (position >= kReadyTerminalEnd) return false;
  if (position <= 0) position = 1;
  else if (position < kReadyTerminalLast) ++position;
  else position = kReadyTerminalEnd;
  return true;
}

bool ReadyTerminalStepDown(int32_t& position) {
  if (position <= 0) return false;
  if (position > kReadyTerminalLast) position = kReadyTerminalLast;
  else if (position > 1) --position;
  else position = 0;
  return true;
}

std::string ReadyTerminalSummaryText(int32_t rail, int32_t position) {
  std::string text = RailText(rail) + "/";
  if (position <= 0) return text + BeginningWord();
  if (position >= kReadyTerminalEnd) return text + EndWord();
  char number[16];
  std::snprintf(number, sizeof number, "%4i.", position);
  return text + number;
}

void ShowReadyTerminalSummary(HWND dialog) {
  SetDlgItemTextA(dialog, kSummary, ReadyTerminalSummaryText(SettingsByte(kRailByte), SettingsWord(kPositionWord)).c_str());
}

void OpenReadyTerminalBox(HWND dialog) {
  g_box = BoxState{};
  g_box.rail = SettingsByte(kRailByte) < kRails ? SettingsByte(kRailByte) : 0;
  g_box.position = SettingsWord(kPositionWord);
  if (g_box.position > kReadyTerminalLast) g_box.position = kReadyTerminalEnd;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "VizazaveSorkapocsKeszBox", dialog,
                                         ReadyTerminalDlgProc, 0);
  if (result != IDOK || !g_box.changed) return;
  SettingsByteSet(kRailByte, static_cast<uint8_t>(g_box.rail));
  SettingsWordSet(kPositionWord, g_box.position);
  if (uint8_t* s = ModuleSettingsRecord()) s[0] = 1;
  ShowReadyTerminalSummary(dialog);
}

INT_PTR CALLBACK ReadyTerminalDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitBox(dialog); return TRUE;
    case WM_HELP: ModuleHelpTopicShow(dialog, 100); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == kUp) CheckIncrementButton(item, 1, dialog);
      if (item && item->CtlID == kDown) CheckIncrementButton(item, 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY: KillTimer(dialog, INCREMENT_BUTTON_TIMER); return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      switch (id) {
        case kBeginning: g_box.position = 0; g_box.changed = true; ShowReadyTerminalPosition(dialog); return TRUE;
        case kEnd: g_box.position = kReadyTerminalEnd; g_box.changed = true; ShowReadyTerminalPosition(dialog); return TRUE;
        case kAt:
          if (g_box.position <= 0 || g_box.position > kReadyTerminalLast)
            g_box.position = g_box.position <= 0 ? 1 : kReadyTerminalLast;
          g_box.changed = true;
          ShowReadyTerminalPosition(dialog);
          return TRUE;
        case kNumber:
          if (code == EN_CHANGE) NumberTyped(dialog);
          if (code == EN_KILLFOCUS) NumberLeft(dialog);
          return TRUE;
        case kUp: Step(dialog, true); return TRUE;
        case kDown: Step(dialog, false); return TRUE;
        case kRailList: {
          if (code == CBN_DBLCLK) {
            EndDialog(dialog, IDOK);
            return TRUE;
          }
          if (code != CBN_SELCHANGE) return TRUE;
          const LRESULT choice = SendDlgItemMessageA(dialog, kRailList, CB_GETCURSEL, 0, 0);
          if (choice < 0 || choice >= kRails) {
            MessageBeep(MB_OK);
            return TRUE;
          }
          g_box.rail = static_cast<int32_t>(choice);
          g_box.changed = true;
          return TRUE;
        }
        case IDOK: EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}
