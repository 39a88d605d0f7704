// The rail position dialogs of terminal-type devices. Both edit copies of their values
// and give them back only on OK; the position field and its spin buttons follow one set
// of rules, so that a device's rail and the default rail step alike.
#include "parts/rail_position.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "raster/base/module_texts.h"
#include "frame/dialog_pos.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "paths.h"
#include "spin_buttons.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kBeginningChoice = 500, kEndChoice = 501, kNumberChoice = 502, kPositionField = 503;
constexpr int kUpButton = 504, kDownButton = 505, kStartNumber = 506, kRailCombo = 10207;
constexpr int kDefaultsButton = 1404, kHelpButton = 2082;
constexpr int kPositionRefused = 4671, kDefaultsTip = 4670;
constexpr uint32_t kStopIcon = 0x10;
// Where the project settings keep the default of new terminal-type devices: the
// position (int32, read by its low 16 bits) and the 0-based rail index.
constexpr size_t kDefaultPositionAt = 221, kDefaultIndexAt = 225;

void Beep() { MessageBeep(MB_OK); }

std::string FieldText(HWND dialog) {
  char text[32] = "";
  GetDlgItemTextA(dialog, kPositionField, text, sizeof text);
  return text;
}

// The field shows the word of the beginning or the end for that position.
bool ShowsWord(const std::string& text, int32_t position) {
  return (position <= kRailBeginning && text == raster::CircuitTextGet(raster::kTextStart)) ||
         (position >= kRailEnd && text == raster::CircuitTextGet(raster::kTextEnd));
}

void HelpOpen(const char* file, DWORD topic) {
  char help[MAX_PATH];
  SetSystemHelpName(file, help, sizeof help);
  HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, topic);
}

void RefusalShow(HWND dialog, int32_t first, int32_t value, int32_t last) {
  char text[48];
  std::snprintf(text, sizeof text, "%i -%i- %i", first, value, last);
  ApplBoxQuestion(dialog, ModuleResourceInstance(), kPositionRefused, text, kStopIcon);
}

void RailLine(char* out, size_t size, int index) {
  std::snprintf(out, size, "%-2i.%s", index + 1, raster::CircuitTextGet(raster::kTextRail));
}

// What both dialogs share: the working position, the rail, the rail's start number and
// the guard that keeps the field's own writes from being taken as typing.
struct RailWork {
  int32_t position = 0;
  int32_t railIndex = 0;
  int32_t start = 0;
  bool showing = false;
  bool fixed = false;
  int32_t place = 0;
};

RailWork& DefaultWork() {
  static RailWork work;
  return work;
}
RailWork& DeviceWork() {
  static RailWork work;
  return work;
}

void Show(HWND dialog, RailWork& w) {
  w.showing = true;
  ShowRailPosition(dialog, w.position, w.start);
  w.showing = false;
}

void SpinEnable(HWND dialog, int32_t position) {
  EnableWindow(GetDlgItem(dialog, kDownButton), position > 1);
  EnableWindow(GetDlgItem(dialog, kUpButton), position < kRailLastNumber);
}

// The field's text while the user types: a number of the rail becomes the position.
void FieldTyped(HWND dialog, RailWork& w) {
  if (w.showing) return;
  const std::string text = FieldText(dialog);
  if (ShowsWord(text, w.position)) return;
  const int32_t value = std::atoi(text.c_str()) - w.start;
  if (value < 1 || value > kRailLastNumber) return Beep();
  w.position = value;
  SpinEnable(dialog, w.position);
}

// Leaving the field: a number off the rail is refused and taken as its nearest end.
void FieldLeft(HWND dialog, RailWork& w) {
  const std::string text = FieldText(dialog);
  if (ShowsWord(text, w.position)) return;
  const int32_t value = std::atoi(text.c_str()) - w.start;
  bool refused = false;
  const int32_t position = RailPositionTyped(value, &refused);
  if (!refused) return;
  RefusalShow(dialog, w.start + 1, value + w.start, w.start + kRailLastNumber);
  w.position = position;
  Show(dialog, w);
}

// The commands of the position group; false for any other control.
bool PositionCommand(HWND dialog, RailWork& w, int id, int code) {
  bool beep = false;
  switch (id) {
    case kBeginningChoice: w.position = kRailBeginning; break;
    case kEndChoice: w.position = kRailEnd; break;
    case kNumberChoice: w.position = RailPositionNumbered(w.position); break;
    case kUpButton: w.position = RailPositionUp(w.position, &beep); break;
    case kDownButton: w.position = RailPositionDown(w.position, &beep); break;
    case kPositionField:
      if (code == EN_CHANGE) FieldTyped(dialog, w);
      if (code == EN_KILLFOCUS) FieldLeft(dialog, w);
      return true;
    default: return false;
  }
  if (beep) Beep();
  Show(dialog, w);
  return true;
}

// WM_DRAWITEM and WM_TIMER of the spin buttons, and their timer's end.
bool SpinMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM && (wParam == kUpButton || wParam == kDownButton)) {
    CheckIncrementButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), wParam == kUpButton ? 1 : 2, dialog);
    return true;
  }
  if (message == WM_TIMER && wParam == INCREMENT_BUTTON_TIMER) {
    IncrementButtonTimer(nullptr, dialog);
    return true;
  }
  if (message == WM_DESTROY) KillTimer(dialog, INCREMENT_BUTTON_TIMER);
  return false;
}

int32_t RailIndexChosen(HWND dialog) {
  return static_cast<int32_t>(SendDlgItemMessageA(dialog, kRailCombo, CB_GETCURSEL, 0, 0));
}

INT_PTR CALLBACK DefaultRailDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  RailWork& w = DefaultWork();
  if (SpinMessage(dialog, message, wParam, lParam)) return TRUE;
  if (message == WM_INITDIALOG) {
    DialogPlaceRightOfAnchor(dialog);
    for (int i = 0; i < kRailCount; ++i) {
      char line[40];
      RailLine(line, sizeof line, i);
      SendDlgItemMessageA(dialog, kRailCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    }
    w = RailWork{};
    w.position = DefaultRailPosition();
    w.railIndex = DefaultRailIndex();
    SendDlgItemMessageA(dialog, kRailCombo, CB_SETCURSEL, static_cast<WPARAM>(w.railIndex), 0);
    SendDlgItemMessageA(dialog, kPositionField, EM_LIMITTEXT, 5, 0);
    Show(dialog, w);
    return TRUE;
  }
  if (message == WM_HELP) return HelpOpen("Analyze", 100), TRUE;
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (PositionCommand(dialog, w, id, code)) return TRUE;
  switch (id) {
    case kRailCombo: {
      if (code == CBN_DBLCLK) return EndDialog(dialog, 1), TRUE;
      if (code != CBN_SELCHANGE) return TRUE;
      const int32_t index = RailIndexChosen(dialog);
      if (index < 0 || index >= kRailCount) Beep();
      else w.railIndex = index;
      Show(dialog, w);
      return TRUE;
    }
    case IDOK: {
      ProjectSettingsRecord& settings = CurrentProjectSettings();
      if (w.position != DefaultRailPosition() || w.railIndex != DefaultRailIndex()) {
        const int32_t position = w.position;
        const uint8_t index = static_cast<uint8_t>(w.railIndex);
        std::memcpy(reinterpret_cast<uint8_t*>(&settings) + kDefaultPositionAt, &position, sizeof position);
        std::memcpy(reinterpret_cast<uint8_t*>(&settings) + kDefaultIndexAt, &index, sizeof index);
        settings.changed = 1;
      }
      EndDialog(dialog, 1);
      return TRUE;
    }
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case kHelpButton: HelpOpen("Analyze", 100); return TRUE;
  }
  return FALSE;
}

const PlaceRecord* PlaceOf(int32_t place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int32_t>(places.records.size())) return nullptr;
  return &places.records[static_cast<size_t>(place - 1)];
}

int32_t RailStartNumber(int32_t place, int32_t index) {
  const PlaceRecord* p = PlaceOf(place);
  if (!p || index < 0 || index >= kRailCount) return 0;
  return p->railValue[index];
}

void StartNumberShow(HWND dialog, const RailWork& w) {
  char text[16];
  std::snprintf(text, sizeof text, "%i.", w.start + 1);
  SetDlgItemTextA(dialog, kStartNumber, text);
}

// A line of the rail combo: the rail, its name on the place and its text when it has one.
std::string PlaceRailLine(int32_t place, int index) {
  char line[40];
  RailLine(line, sizeof line, index);
  std::string text = line;
  const PlaceRecord* p = PlaceOf(place);
  text += ":  ";
  if (!p) return text;
  text.append(p->stripName[index], strnlen(p->stripName[index], sizeof p->stripName[index]));
  const char* railText = reinterpret_cast<const char*>(p->railEntry[index]);
  const size_t length = strnlen(railText, sizeof p->railEntry[index]);
  if (length) text.append(" -").append(railText, length);
  return text;
}

struct DeviceRailResult {
  int16_t position = -1;
  uint8_t railNumber = 0;
  int32_t fixedRail = 0;
  ToolTipList tips{};
};
DeviceRailResult& DeviceRailChoice() {
  static DeviceRailResult result;
  return result;
}

void RailSelect(HWND dialog, RailWork& w) {
  SendDlgItemMessageA(dialog, kRailCombo, CB_SETCURSEL, static_cast<WPARAM>(w.railIndex), 0);
  w.start = RailStartNumber(w.place, w.railIndex);
  Show(dialog, w);
  StartNumberShow(dialog, w);
}

INT_PTR CALLBACK RailPositionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  RailWork& w = DeviceWork();
  DeviceRailResult& r = DeviceRailChoice();
  if (DialogToolTipMessage(&r.tips, dialog, message, wParam, lParam)) return TRUE;
  if (SpinMessage(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      DialogPlaceRightOfAnchor(dialog);
      w.position = r.position;
      w.railIndex = r.fixedRail > 0 ? r.fixedRail - 1 : r.railNumber - 1;
      if (w.railIndex < 0 || w.railIndex >= kRailCount) w.railIndex = 0;
      w.fixed = r.fixedRail > 0;
      for (int i = 0; i < kRailCount; ++i)
        SendDlgItemMessageA(dialog, kRailCombo, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(PlaceRailLine(w.place, i).c_str()));
      EnableWindow(GetDlgItem(dialog, kRailCombo), !w.fixed);
      SendDlgItemMessageA(dialog, kPositionField, EM_LIMITTEXT, 5, 0);
      RailSelect(dialog, w);
      SetToolTipWindow(&r.tips, dialog, kDefaultsButton, kDefaultsTip, 0);
      return TRUE;
    }
    case WM_HELP: LogicalHelpShow(GetDesktopWindow(), 267); return TRUE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (PositionCommand(dialog, w, id, code)) return TRUE;
  switch (id) {
    case kRailCombo: {
      if (code == CBN_DBLCLK) {
        r.position = static_cast<int16_t>(w.position);
        r.railNumber = static_cast<uint8_t>(w.railIndex + 1);
        return EndDialog(dialog, 1), TRUE;
      }
      if (code != CBN_SELCHANGE) return TRUE;
      const int32_t index = RailIndexChosen(dialog);
      if (index < 0 || index >= kRailCount) return Beep(), TRUE;
      if (index != w.railIndex) {
        w.railIndex = index;
        RailSelect(dialog, w);
      }
      return TRUE;
    }
    case kDefaultsButton:
      DialogAnchorControl() = GetDlgItem(dialog, kDefaultsButton);
      if (DefaultRailDlg(dialog, GetDlgItem(dialog, kDefaultsButton)) == 1) {
        w.position = DefaultRailPosition();
        if (!w.fixed) w.railIndex = DefaultRailIndex();
        RailSelect(dialog, w);
      }
      return TRUE;
    case IDOK:
      r.position = static_cast<int16_t>(w.position);
      r.railNumber = static_cast<uint8_t>(w.railIndex + 1);
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case kHelpButton: LogicalHelpShow(GetDesktopWindow(), 267); return TRUE;
  }
  return FALSE;
}

}  // namespace

int32_t RailPositionUp(int32_t position, bool* beep) {
  *beep = false;
  if (position < 1) return 1;
  if (position > kRailEnd - 1) return *beep = true, kRailEnd;
  if (position < kRailLastNumber) return position + 1;
  return kRailEnd;
}

int32_t RailPositionDown(int32_t position, bool* beep) {
  *beep = false;
  if (position < 1) return *beep = true, kRailBeginning;
  if (position > kRailLastNumber) return kRailLastNumber;
  if (position > 1) return position - 1;
  return kRailBeginning;
}

int32_t RailPositionNumbered(int32_t position) {
  if (position < 1) return 1;
  return position > kRailLastNumber ? kRailLastNumber : position;
}

int32_t RailPositionTyped(int32_t value, bool* refused) {
  *refused = value < 1 || value > kRailLastNumber;
  if (value < 1) return kRailBeginning;
  return value > kRailLastNumber ? kRailEnd : value;
}

void ShowRailPosition(HWND dialog, int32_t position, int32_t offset) {
  const bool beginning = position <= kRailBeginning, end = position >= kRailEnd;
  const bool numbered = !beginning && !end;
  CheckDlgButton(dialog, kBeginningChoice, beginning ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kEndChoice, end ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kNumberChoice, numbered ? BST_CHECKED : BST_UNCHECKED);
  char text[16];
  if (numbered) std::snprintf(text, sizeof text, "%i", position + offset);
  SetDlgItemTextA(dialog, kPositionField, numbered ? text : raster::CircuitTextGet(beginning ? raster::kTextStart : raster::kTextEnd));
  EnableWindow(GetDlgItem(dialog, kPositionField), numbered);
  SpinEnable(dialog, position);
}

int16_t DefaultRailPosition() {
  int32_t position = 0;
  std::memcpy(&position, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kDefaultPositionAt,
              sizeof position);
  return static_cast<int16_t>(position & 0xFFFF);
}

uint8_t DefaultRailIndex() {
  uint8_t index = 0;
  std::memcpy(&index, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kDefaultIndexAt, sizeof index);
  return index < kRailCount ? index : 0;
}

int32_t DefaultRailDlg(HWND owner, HWND anchor) {
  DialogAnchorControl() = anchor;
  return static_cast<int32_t>(
      DialogBoxParamA(ModuleResourceInstance(), "NewVizazaveSorkapocsKeszBox", owner, DefaultRailDlgProc, 0));
}

int32_t PlaceFixedRail(int32_t place, int32_t cellRail) {
  const PlaceRecord* p = PlaceOf(place);
  if (!p || (p->kind != 2 && p->kind != 4)) return 0;
  return cellRail >= 1 && cellRail <= kRailCount ? cellRail : 0;
}

int32_t RailPositionDlg(HWND owner, HWND anchor, int32_t place, int32_t fixedRail, int16_t& position,
                        uint8_t& railNumber) {
  DeviceRailResult& r = DeviceRailChoice();
  r = DeviceRailResult{};
  r.position = position;
  r.railNumber = railNumber;
  r.fixedRail = fixedRail;
  DeviceWork() = RailWork{};
  DeviceWork().place = place;
  DialogAnchorControl() = anchor;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "VizazaveSorkapocsKeszBox", owner, RailPositionDlgProc, 0);
  if (result != 1) return 0;
  position = r.position;
  railNumber = r.railNumber;
  return 1;
}
