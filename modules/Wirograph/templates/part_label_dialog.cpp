// The part label dialog over the current label work area.
#include "templates/part_label_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "cp1250.h"
#include "devices/device_edit_state.h"
#include "dialog_place.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "stores/apparatus.h"
#include "templates/part_label_sync.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kOn = 32425, kTypeText = 32426, kSecondAttribute = 32326, kText = 32428;
constexpr int kAddName = 32430, kRemoveName = 32429, kVertical = 32432, kFirstPosition = 32401;
constexpr int kLastPosition = 32424, kPositionShown = 32431, kHelpTopic = 252;
constexpr char kSection[] = "DeviceNames";
constexpr char kNamesFile[] = "TerminalsName.Ini";
constexpr int kTextLength = 72;
constexpr int kFirstAttribute = 32433, kSecondAttributeEdit = 32434;
constexpr int kAddTip = 15001, kRemoveTip = 15002;
// The two label text attributes of the settings record: the first whole, of the second
// the colour, the three style values, the width and the height.
constexpr size_t kFirstAttributeAt = 15131, kSecondAttributeAt = 15359;
constexpr size_t kSecondWidthAt = 15375, kSecondHeightAt = 15383;

// What the dialog borrows for its life: the graphic system's current text attribute,
// which the attribute dialog edits, and the tooltips.
struct LabelDialogState {
  TextAttrib drawing{};
  bool drawingKept = false;
  ToolTipList tips{};
};
LabelDialogState& Borrowed() {
  static LabelDialogState state;
  return state;
}

// One label attribute edited with the graphic system's attribute dialog; the record is
// marked changed after OK.
void LabelAttributeEdit(HWND dialog, bool second) {
  uint8_t* record = ModuleSettingsRecord();
  BaseState* state = ModuleBaseState();
  if (!record || !state) return;
  const TextAttrib kept = state->TextAttribSetting;
  TextAttrib edited = kept;
  if (!second) {
    std::memcpy(&edited, record + kFirstAttributeAt, sizeof edited);
  } else {
    int32_t values[4] = {};
    std::memcpy(values, record + kSecondAttributeAt, sizeof values);
    edited.color = values[0], edited.italic = values[1], edited.bold = values[2], edited.underline = values[3];
    std::memcpy(&edited.width, record + kSecondWidthAt, sizeof edited.width);
    std::memcpy(&edited.height, record + kSecondHeightAt, sizeof edited.height);
  }
  state->TextAttribSetting = edited;
  const bool confirmed = SetTextAttrib(dialog) == 1;
  const TextAttrib result = state->TextAttribSetting;
  state->TextAttribSetting = kept;
  if (!confirmed) return;
  if (!second) {
    std::memcpy(record + kFirstAttributeAt, &result, sizeof result);
  } else {
    const int32_t values[4] = {result.color, result.italic, result.bold, result.underline};
    std::memcpy(record + kSecondAttributeAt, values, sizeof values);
    std::memcpy(record + kSecondWidthAt, &result.width, sizeof result.width);
    std::memcpy(record + kSecondHeightAt, &result.height, sizeof result.height);
  }
  record[0] = 1;
}

circuit::PartLabelBlock& Label() { return circuit::DeviceEdit().label; }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

std::string LabelText() { return std::string(Label().text, strnlen(Label().text, 73)); }

void LabelTextSet(const char* text) {
  if (LabelText() == text) return;
  std::memset(Label().text, 0, 73);
  std::memcpy(Label().text, text, strnlen(text, kTextLength));
}

std::string TypeText() {
  const ApparatusRecord& r = Apparatus().record;
  return std::string(r.typeText, strnlen(r.typeText, 37));
}

bool Filling(bool set = false, bool value = false) {
  static bool filling = false;
  if (set) filling = value;
  return filling;
}

}  // namespace

void PartLabelControlsUpdate(HWND dialog) {
  const uint8_t flags = PartLabelFlags(Label());
  const bool on = flags & kLabelOn, type = on && (flags & kLabelTypeText);
  Check(dialog, kOn, on);
  Check(dialog, kTypeText, flags & kLabelTypeText);
  Check(dialog, kSecondAttribute, flags & kLabelSecondAttribute);
  const bool vertical = PartLabelAngle(Label()) > 0.0f;
  Check(dialog, kVertical, vertical);
  SetDlgItemTextA(dialog, kVertical, vertical ? "Függőleges irányú.."_cp.c_str() : "Vízszintes irányú.."_cp.c_str());
  for (int id = 32427; id <= 32430; ++id) Enable(dialog, id, on && !type);
  for (const int id : {kTypeText, kPositionShown, kVertical}) Enable(dialog, id, on);
  Enable(dialog, kSecondAttribute, type);
  Enable(dialog, kFirstAttribute, on);
  Enable(dialog, kSecondAttributeEdit, type && (flags & kLabelSecondAttribute));
  for (int id = kFirstPosition; id <= kLastPosition; ++id) Enable(dialog, id, on);
  char position[32];
  std::snprintf(position, sizeof position, "%s %i", "Hely:", PartLabelPosition(Label()));
  SetDlgItemTextA(dialog, kPositionShown, position);
  Filling(true, true);
  SetDlgItemTextA(dialog, kText, type ? TypeText().c_str() : on ? LabelText().c_str() : "");
  Filling(true, false);
}

INT_PTR CALLBACK PartLabelDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  LabelDialogState& borrowed = Borrowed();
  if (DialogToolTipMessage(&borrowed.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DialogPlaceRightOfAnchor(dialog);
      if (BaseState* state = ModuleBaseState()) {
        borrowed.drawing = state->TextAttribSetting;
        borrowed.drawingKept = true;
      }
      SetModulRc(ModuleResourceInstance());
      SetToolTipWindow(&borrowed.tips, dialog, kAddName, kAddTip, 0);
      SetToolTipWindow(&borrowed.tips, dialog, kRemoveName, kRemoveTip, 0);
      SendDlgItemMessageA(dialog, kText, CB_LIMITTEXT, kTextLength, 0);
      ComboTextHistoryLoad(dialog, kText, kSection, kNamesFile);
      PartLabelControlsUpdate(dialog);
      return TRUE;
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), kHelpTopic);
      return TRUE;
    case WM_DESTROY:
      if (BaseState* state = ModuleBaseState(); state && borrowed.drawingKept) state->TextAttribSetting = borrowed.drawing;
      borrowed.drawingKept = false;
      return FALSE;
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  const uint8_t flags = PartLabelFlags(Label());
  const bool on = flags & kLabelOn;
  switch (id) {
    case IDOK:
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    case kText: {
      if (Filling() || !on || (flags & kLabelTypeText)) return TRUE;
      char text[80] = {};
      if (code == CBN_SELCHANGE) {
        const LRESULT row = SendDlgItemMessageA(dialog, kText, CB_GETCURSEL, 0, 0);
        if (row >= 0 && SendDlgItemMessageA(dialog, kText, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0) < 80)
          SendDlgItemMessageA(dialog, kText, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
      } else if (code == CBN_EDITCHANGE) {
        GetDlgItemTextA(dialog, kText, text, kTextLength + 1);
      } else {
        return TRUE;
      }
      LabelTextSet(text);
      return TRUE;
    }
    case kAddName:
      if (on && !(flags & kLabelTypeText))
        ComboTextHistoryAdd(dialog, kText, kSection, kNamesFile, kTextLength, nullptr);
      return TRUE;
    case kRemoveName:
      if (on && !(flags & kLabelTypeText))
        ComboTextHistoryStore(dialog, kText, kSection, kNamesFile, kTextLength, nullptr);
      return TRUE;
    case kOn:
      PartLabelFlagsSet(Label(), flags ^ kLabelOn);
      break;
    case kTypeText:
      if (on) PartLabelFlagsSet(Label(), flags ^ kLabelTypeText);
      break;
    case kSecondAttribute:
      if (on && (flags & kLabelTypeText)) PartLabelFlagsSet(Label(), flags ^ kLabelSecondAttribute);
      break;
    case kFirstAttribute:
      if (on) LabelAttributeEdit(dialog, false);
      return TRUE;
    case kSecondAttributeEdit:
      if (on && (flags & kLabelTypeText) && (flags & kLabelSecondAttribute)) LabelAttributeEdit(dialog, true);
      return TRUE;
    case kVertical:
      if (on) PartLabelAngleSet(Label(), PartLabelAngle(Label()) > 0.0f ? 0.0f : 90.0f);
      break;
    default:
      if (id >= kFirstPosition && id <= kLastPosition) {
        if (on) PartLabelPositionSet(Label(), static_cast<int16_t>(id - kFirstPosition));
        break;
      }
      return FALSE;
  }
  PartLabelControlsUpdate(dialog);
  return TRUE;
}
